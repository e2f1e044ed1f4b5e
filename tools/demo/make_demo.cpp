// make_demo <folder> [--years 2012,2013] [--forestries N] [--records N] [--seed N]
// Writes the demo installation into the folder (the root of the drive that holds the
// forest-fund databases); the program folder is <folder>/GLR.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <sstream>
#include <string>

#include "demo_installation.h"
#include "platform/text.h"

namespace {

int Usage() {
  std::fprintf(stderr, "usage: make_demo <folder> [--years 2012,2013] [--forestries N] [--records N] [--seed N]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Usage();
  demo::DemoOptions options;
  for (int i = 2; i < argc; i += 2) {
    if (i + 1 >= argc) return Usage();
    const std::string option = argv[i], value = argv[i + 1];
    if (option == "--years") {
      options.Years.clear();
      std::stringstream list(value);
      for (std::string year; std::getline(list, year, ',');) options.Years.push_back(std::atoi(year.c_str()));
    } else if (option == "--forestries") {
      options.Forestries = std::atoi(value.c_str());
    } else if (option == "--records") {
      options.RecordsPerForestry = std::atoi(value.c_str());
    } else if (option == "--seed") {
      options.Seed = static_cast<unsigned>(std::strtoul(value.c_str(), nullptr, 10));
    } else {
      return Usage();
    }
  }
  for (int year : options.Years)
    if (year < 1000 || year > 9999) return Usage();
  try {
    demo::MakeDemoInstallation(text::Utf8ToCp1251(argv[1]), options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "make_demo: %s\n", e.what());
    return 1;
  }
  return 0;
}
