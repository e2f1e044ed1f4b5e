// Writing the workbooks of a whole region in one run: the program's engine against the same
// filling done by openpyxl. The region is made here: 40 forestries whose work files have a
// non-zero value in every cell, the heaviest case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "model/work_files.h"
#include "platform/files.h"
#include "services/excel_output_core.h"

namespace {

constexpr int kForestries = 40;

struct Region {
  std::filesystem::path dir;
  std::vector<std::string> lines;
  ExcelRunSettings run;
};

Region& DemoRegion() {
  static Region region = [] {
    Region r;
    r.dir = std::filesystem::temp_directory_path() / ("glrdyn-excel-bench-" + std::to_string(::getpid()));
    std::filesystem::remove_all(r.dir);
    std::filesystem::create_directories(r.dir / "REZ");
    std::filesystem::create_directories(r.dir / "TXT");
    std::filesystem::copy_file(GLRDYN_TEMPLATE, r.dir / "zap2012.xlsx");
    std::mt19937 random(2013);
    std::uniform_int_distribution<std::int32_t> value(1, 250000);
    for (int i = 1; i <= kForestries; ++i) {
      char code[9];
      std::snprintf(code, sizeof code, "1%07d", i);
      TableSet set;
      for (int block = 1; block <= BlockCount; ++block) {
        const Block b = set.Get(block);
        for (int cell = 0; cell < b.CellCount(); ++cell) b.Cells()[cell] = value(random);
      }
      files::WriteFileAtomic((r.dir / "REZ" / (std::string(code) + ".013")).string(), WorkFileBytes(set));
      r.lines.push_back(std::string(code) + " Forestry " + std::to_string(i));
    }
    r.run = {r.dir.string(), 1, ".013", "2012", "2013", false};
    SetExcelUnits(1);
    return r;
  }();
  return region;
}

void WriteRegion() {
  Region& r = DemoRegion();
  ExcelApp = CreateExcelApplication();
  WriteExcelWorkbooks(*ExcelApp, r.lines, r.run, [](const std::string&) {});
  ExcelApp->Quit();
  ExcelApp.reset();
}

void BM_EngineWritesRegion(benchmark::State& state) {
  for (auto _ : state) WriteRegion();
  state.SetItemsProcessed(state.iterations() * kForestries);
}
BENCHMARK(BM_EngineWritesRegion)->Unit(benchmark::kMillisecond);

void BM_OpenpyxlWritesRegion(benchmark::State& state) {
  Region& r = DemoRegion();
  WriteRegion();  // the values openpyxl writes are those of the engine's results
  std::filesystem::create_directories(r.dir / "PY");
  const std::string command = "/usr/bin/python3 " GLRDYN_BENCH_DIR "/excel_output_fill.py '" +
                              (r.dir / "zap2012.xlsx").string() + "' '" + (r.dir / "TXT").string() + "' '" +
                              (r.dir / "PY").string() + "'";
  for (auto _ : state) {
    double seconds = 0;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
      if (std::fscanf(pipe, "%lf", &seconds) != 1) seconds = 0;
      ::pclose(pipe);
    }
    if (seconds <= 0) state.SkipWithError("openpyxl run failed");
    state.SetIterationTime(seconds);
  }
  state.SetItemsProcessed(state.iterations() * kForestries);
}
BENCHMARK(BM_OpenpyxlWritesRegion)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
