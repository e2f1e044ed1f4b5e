// make_demo <folder> [--years 2012,2013] [--forestries N] [--records N] [--seed N]
// Writes the demo installation into the folder (the root of the drive that holds the
// forest-fund databases); the program folder is <folder>/GLR. make_demo --help tells more.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "demo_installation.h"
#include "platform/text.h"

namespace {

const char kSynopsis[] =
    "usage: make_demo <folder> [--years Y,Y...] [--forestries N] [--records N] [--seed N]\n"
    "       make_demo --help\n";

// The text of --help; the defaults fill the %s, %d and %u.
const char kHelp[] =
    "\n"
    "Writes a demo installation into <folder>, the root of the drive that holds the forest-fund\n"
    "databases: a synthetic region of two subjects, 1150 with its forestries, a national park and\n"
    "a forestry of group 76, and the small 1160. For each year yy:\n"
    "  <folder>/Sylvar<yy>_11/<subject>/   the tables of the subject's forestries (f100s.dbf ...)\n"
    "  <folder>/Sylvar<yy>_11/9999/        the tables of the subjects (v100s.dbf ...)\n"
    "  <folder>/Sylvar<yy>_11/NSI<yy>_11/  the organisation table slv_org_11.dbf\n"
    "and once:\n"
    "  <folder>/GLR/   the program folder: the code catalogue wkol2013.txt, the report template\n"
    "                  shbln09.txt, the what's-new text readme.txt and the help file h2.hlp\n"
    "\n"
    "options:\n"
    "  --years Y,Y...   the accounting years, four digits each (default %s)\n"
    "  --forestries N   the ordinary forestries of subject 1150 (default %d)\n"
    "  --records N      the records of each forestry in f200s.dbf, an eighth of it in the other\n"
    "                   tables; fewer than the code catalogue reads give just those (default %d)\n"
    "  --seed N         the seed of the synthetic values (default %u)\n"
    "  --help           prints this text and makes nothing\n";

void PrintHelp() {
  // The defaults come from a fresh DemoOptions, so the help follows any change to the struct. The
  // years are joined with commas, 2012 and 2013 giving "2012,2013".
  const demo::DemoOptions defaults;
  std::string years;
  for (int year : defaults.Years) years += (years.empty() ? "" : ",") + std::to_string(year);
  std::fputs(kSynopsis, stdout);
  // The arguments must keep the order and types of the placeholders in kHelp: %s, %d, %d, %u.
  std::printf(kHelp, years.c_str(), defaults.Forestries, defaults.RecordsPerForestry, defaults.Seed);
}

// Refuses the command line: nothing is made.
int Refuse(const std::string& why) {
  // Goes to stderr with the synopsis, while requested help goes to stdout. Status 2 marks a
  // refused command line, and status 1 in main a failed run.
  std::fprintf(stderr, "make_demo: %s\n%s", why.c_str(), kSynopsis);
  return 2;
}

void SetYears(demo::DemoOptions& options, const std::string& value) {
  // The given list replaces the default years instead of adding to them.
  options.Years.clear();
  std::stringstream list(value);
  // Text that is not a number becomes 0, as does an empty item: "2012,,2013" gives 2012, 0, 2013.
  // The range check in main then refuses the 0.
  for (std::string year; std::getline(list, year, ',');) options.Years.push_back(std::atoi(year.c_str()));
}

void SetForestries(demo::DemoOptions& options, const std::string& value) {
  options.Forestries = std::atoi(value.c_str());
}

void SetRecords(demo::DemoOptions& options, const std::string& value) {
  options.RecordsPerForestry = std::atoi(value.c_str());
}

void SetSeed(demo::DemoOptions& options, const std::string& value) {
  options.Seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
}

using OptionSetter = void (*)(demo::DemoOptions&, const std::string&);

// Main looks options up here, and each entry takes exactly one value. A new option needs an entry
// here and its own lines in kSynopsis and kHelp, which are separate text. --help takes no value,
// so main handles it before this table is used.
const std::map<std::string, OptionSetter> kOptions = {
    {"--years", SetYears}, {"--forestries", SetForestries}, {"--records", SetRecords}, {"--seed", SetSeed}};

bool IsOption(const std::string& arg) { return arg.starts_with("-"); }

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  // The whole line is searched first, so --help wins wherever it stands, even after an unknown
  // option, and nothing is written.
  for (const std::string& arg : args)
    if (arg == "--help") {
      PrintHelp();
      return 0;
    }
  if (args.empty()) return Refuse("no folder given");
  // The first argument must be the folder. A known option here gets a message about the order, any
  // other dashed word one about an unknown option.
  if (IsOption(args[0]))
    return Refuse(kOptions.count(args[0]) ? "the folder comes before the options"
                                          : "unknown option " + args[0]);
  demo::DemoOptions options;
  // Options come in name and value pairs after the folder, hence the start at 1 and the step of 2.
  // For "out --seed 7", i = 1 reads args[2] as the value, then i = 3 ends the loop. A repeated
  // option overwrites the earlier value.
  for (std::size_t i = 1; i < args.size(); i += 2) {
    const auto option = kOptions.find(args[i]);
    if (option == kOptions.end())
      return Refuse(IsOption(args[i]) ? "unknown option " + args[i] : "unexpected argument " + args[i]);
    // Must come before args[i + 1] is read, since a name at the end of the line has no value after
    // it.
    if (i + 1 == args.size()) return Refuse("no value for " + args[i]);
    option->second(options, args[i + 1]);
  }
  // Checked after all options are read, so it sees the final list, and before anything is written.
  for (int year : options.Years)
    if (year < 1000 || year > 9999) return Refuse("a year has four digits");
  try {
    // The folder is converted because MakeDemoInstallation expects a Windows-1251 path. The
    // conversion stands inside the try, so a standard exception from it is reported the same way
    // as one from the writing.
    demo::MakeDemoInstallation(text::Utf8ToCp1251(args[0]), options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
