// Writing the workbooks of a whole region in one run: the program's engine against the same
// filling done by openpyxl. Two regions: the demo region, every forestry sampled from its
// databases into a work file as the program does it; and 40 forestries whose work files have
// a non-zero value in every cell, the heaviest case.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/excel_output_core.h"

namespace {

constexpr int kHeavyForestries = 40;

struct Region {
  std::filesystem::path dir;  // the program folder
  std::vector<std::string> lines;
  ExcelRunSettings run;
};

// A program folder with the template, REZ and TXT.
Region NewRegion(const std::filesystem::path& programDir) {
  Region r;
  r.dir = programDir;
  std::filesystem::create_directories(r.dir / "REZ");
  std::filesystem::create_directories(r.dir / "TXT");
  std::filesystem::copy_file(GLRDYN_TEMPLATE, r.dir / "zap2012.xlsx");
  r.run = {text::Utf8ToCp1251(r.dir.string()), 1, ".013", "2012", "2013", false};
  return r;
}

// The regions live in memory when the system has a RAM folder, so that the figures measure
// the writers and not the disk's flushes (the engine's safe save syncs every workbook).
std::filesystem::path BenchBase() {
  const std::filesystem::path base = std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  return base / ("glrdyn-excel-bench-" + std::to_string(::getpid()));
}

std::filesystem::path BenchRoot(const std::string& name) {
  const auto root = BenchBase() / name;
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  return root;
}

// Every forestry of the demo region, both years sampled from its databases, the differences
// derived, written as its work file.
Region& DemoRegion() {
  static Region region = [] {
    const std::filesystem::path root = BenchRoot("demo");
    const std::string rootPath = text::Utf8ToCp1251(root.string());
    const demo::DemoOptions options;
    demo::MakeDemoInstallation(rootPath, options);
    ProgramDir = demo::DemoProgramFolder(rootPath);
    Region r = NewRegion(text::Cp1251ToUtf8(ProgramDir));
    for (const demo::DemoSubject& subject : demo::DemoSubjects(options)) {
      for (const demo::DemoObject& forestry : subject.Forestries) {
        WorkingSet.Clear();
        SampleKeyField = "LX";
        SampleKeyValue = forestry.Code;
        FileSet = 1;
        SampleDir1 = files::JoinPath(rootPath, "Sylvar12_11/" + subject.Folder());
        SampleDir2 = files::JoinPath(rootPath, "Sylvar13_11/" + subject.Folder());
        for (std::uint8_t column : {1, 2}) {
          SampleColumn = column;
          SampleDatabase();
        }
        ComputeDifferences();
        WriteWorkFile(files::JoinPath(r.run.StartDir, "REZ/" + forestry.Code + ".013"));
        r.lines.push_back(forestry.Code + " " + forestry.Name);
      }
    }
    return r;
  }();
  return region;
}

// 40 forestries with a non-zero value in every cell.
Region& HeavyRegion() {
  static Region region = [] {
    Region r = NewRegion(BenchRoot("heavy"));
    std::mt19937 random(2013);
    std::uniform_int_distribution<std::int32_t> value(1, 250000);
    for (int i = 1; i <= kHeavyForestries; ++i) {
      char code[9];
      std::snprintf(code, sizeof code, "1%07d", i);
      TableSet set;
      for (int block = 1; block <= BlockCount; ++block) {
        const Block b = set.Get(block);
        for (int cell = 0; cell < b.CellCount(); ++cell) b.Cells()[cell] = value(random);
      }
      files::WriteFileAtomic(files::JoinPath(r.run.StartDir, "REZ/" + std::string(code) + ".013"), WorkFileBytes(set));
      r.lines.push_back(std::string(code) + " Forestry " + std::to_string(i));
    }
    return r;
  }();
  return region;
}

void WriteRegion(Region& r) {
  SetExcelUnits(1);
  ExcelApp = CreateExcelApplication();
  WriteExcelWorkbooks(*ExcelApp, r.lines, r.run, [](const std::string&) {});
  ExcelApp->Quit();
  ExcelApp.reset();
}

void EngineWritesRegion(benchmark::State& state, Region& (*region)()) {
  Region& r = region();
  for (auto _ : state) WriteRegion(r);
  state.counters["workbooks"] = static_cast<double>(r.lines.size());
}

// openpyxl fills the template with the values of the engine's results, timed by the script.
void OpenpyxlWritesRegion(benchmark::State& state, Region& (*region)()) {
  Region& r = region();
  WriteRegion(r);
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
  state.counters["workbooks"] = static_cast<double>(r.lines.size());
}

BENCHMARK_CAPTURE(EngineWritesRegion, demo_region, DemoRegion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenpyxlWritesRegion, demo_region, DemoRegion)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);
BENCHMARK_CAPTURE(EngineWritesRegion, heavy_region, HeavyRegion)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenpyxlWritesRegion, heavy_region, HeavyRegion)
    ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(2);

// The regions' folders go when the benchmarks end.
struct RemoveBenchFolders {
  ~RemoveBenchFolders() {
    std::error_code ec;
    std::filesystem::remove_all(BenchBase(), ec);
  }
} g_removeBenchFolders;

}  // namespace

BENCHMARK_MAIN();
