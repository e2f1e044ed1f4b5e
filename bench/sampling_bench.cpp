// Sampling benchmark: one forestry for both years from a large demo region, and every
// forestry of the region one after another (as the batch sampling runs), beside the time
// to read the same table files once (the physical floor). Each measurement runs in its own
// child process so that its peak memory is its own.
//
//   sampling_bench [demo root]   (default: a region generated once under /tmp)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "database/dbase_reader.h"
#include "database/org_table.h"
#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "platform/files.h"

namespace {

constexpr int kRepeats = 5;
const char* kTables[] = {"f100s.dbf", "f200s.dbf", "f301s.dbf", "f304s.dbf"};

struct Measure {
  double Seconds = 0;  // the best of the repeats
  long PeakKb = 0;
};

double Now() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Runs work kRepeats times in a child process; the best time and the child's peak memory.
Measure InChild(const std::function<void()>& work, int repeats = kRepeats) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(1);
  const pid_t pid = ::fork();
  if (pid == 0) {
    double best = 1e9;
    for (int i = 0; i < repeats; ++i) {
      const double start = Now();
      work();
      best = std::min(best, Now() - start);
    }
    if (::write(fds[1], &best, sizeof best) != sizeof best) std::_Exit(1);
    std::_Exit(0);
  }
  Measure m;
  if (::read(fds[0], &m.Seconds, sizeof m.Seconds) != sizeof m.Seconds) std::exit(1);
  ::close(fds[0]);
  ::close(fds[1]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  m.PeakKb = usage.ru_maxrss;
  return m;
}

// cat to /dev/null: every byte read once through a small buffer.
void ReadOnce(const std::vector<std::string>& paths) {
  static char buffer[1 << 16];
  for (const std::string& path : paths) {
    FILE* f = std::fopen(files::SystemPath(path).c_str(), "rb");
    while (f && std::fread(buffer, 1, sizeof buffer, f) > 0) {
    }
    if (f) std::fclose(f);
  }
}

void SampleForestry(const std::string& root, const std::string& code) {
  SampleKeyField = "LX";
  SampleKeyValue = code;
  FileSet = 1;
  SampleDir1 = files::JoinPath(root, "Sylvar12_11/5000");
  SampleDir2 = files::JoinPath(root, "Sylvar13_11/5000");
  for (std::uint8_t column : {1, 2}) {
    SampleColumn = column;
    SampleDatabase();
  }
}

std::string DefaultRoot() {
  const std::string root = "/tmp/glrdyn-bench-region";
  if (!files::DirectoryExists(files::JoinPath(root, "GLR"))) {
    std::printf("generating the demo region into %s ...\n", root.c_str());
    demo::DemoOptions options;
    options.Forestries = 40;
    options.RecordsPerForestry = 12500;
    demo::MakeDemoInstallation(root, options);
  }
  return root;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string root = argc > 1 ? argv[1] : DefaultRoot();
  ProgramDir = demo::DemoProgramFolder(root);
  std::vector<std::string> paths;
  std::int64_t largest = 0, total = 0;
  for (const char* year : {"Sylvar12_11", "Sylvar13_11"})
    for (const char* name : kTables) {
      paths.push_back(files::JoinPath(root, std::string(year) + "/5000/" + name));
      largest = std::max(largest, files::FileSize(paths.back()));
      total += files::FileSize(paths.back());
    }
  TDBaseN reader;
  org_table::LoadForestryList(reader, files::JoinPath(root, "Sylvar13_11/NSI13_11/slv_org_11.dbf"), "1150");
  std::vector<std::string> codes;
  for (const LSHrec& f : Settings.ForestryList) codes.push_back(f.Code);
  TDBaseN f200s;
  f200s.SetFileName(paths[1]);
  f200s.Open();
  std::printf("region: %zu forestries, f200s.dbf %d records, 8 tables %.1f MB, largest %.1f MB\n", codes.size(),
              f200s.RecordCount(), total / 1e6, largest / 1e6);
  f200s.Close();

  ReadOnce(paths);  // warm the page cache
  const Measure idle = InChild([] {});
  const Measure floor = InChild([&] { ReadOnce(paths); });
  const Measure one = InChild([&] { SampleForestry(root, codes.front()); });
  const Measure all = InChild([&] {
    for (const std::string& code : codes) SampleForestry(root, code);
  }, 1);
  auto extraMb = [&](const Measure& m) { return (m.PeakKb - idle.PeakKb) / 1024.0; };
  std::printf("%-44s %9.2f ms  peak +%6.1f MB\n", "read the 8 tables once (cat floor)", floor.Seconds * 1e3,
              extraMb(floor));
  std::printf("%-44s %9.2f ms  peak +%6.1f MB  %.2fx floor\n", "sample one forestry, both years", one.Seconds * 1e3,
              extraMb(one), one.Seconds / floor.Seconds);
  std::printf("%-44s %9.2f ms  peak +%6.1f MB  %.2fx floor per forestry (%.2f ms each)\n",
              ("sample all " + std::to_string(codes.size()) + " forestries one after another").c_str(),
              all.Seconds * 1e3, extraMb(all), all.Seconds / codes.size() / floor.Seconds,
              all.Seconds / codes.size() * 1e3);
  std::printf("largest table %.1f MB; memory target: largest table plus a small constant\n", largest / 1048576.0);
  return 0;
}
