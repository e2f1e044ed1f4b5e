// Sampling benchmark, all in one run on one demo region: the time to read every table of
// the region once (cat through a small buffer, the physical floor), the batch sampling over
// every forestry (work files in a folder on /dev/shm, so that the syncs of their safe saves
// do not hide the sampling), one forestry for both years as the main window samples it,
// and every forestry sampled alone one after another (the batch as it ran before it read
// each table once). Each measurement runs in a fresh process of its own, so that its peak
// memory is its own; wall and CPU time are those of its best repeat. The batch reads its two
// years on two threads at once, so its CPU time exceeds its wall time: both are set against
// those of the read.
//
//   sampling_bench [demo root] [repeats]   (default: a region generated once under /tmp)
//
// Larger regions: make_demo <root> --forestries 40 --records 50000 (or --forestries 160).
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "database/batch_sampling.h"
#include "database/dbase_reader.h"
#include "database/org_table.h"
#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"

namespace {

const char* kTables[] = {"f100s.dbf", "f200s.dbf", "f301s.dbf", "f304s.dbf"};
const char* kModes[] = {"idle", "read", "one", "batch", "alone"};

struct Measure {
  double Wall = 0;  // seconds of the best repeat
  double Cpu = 0;   // user + system seconds of that repeat
  double PeakMb = 0;
};

double WallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

double CpuNow() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

std::vector<std::string> TablePaths(const std::string& root) {
  std::vector<std::string> paths;
  for (const char* year : {"Sylvar12_11", "Sylvar13_11"})
    for (const char* name : kTables)
      paths.push_back(files::JoinPath(root, std::string(year) + "/5000/" + name));
  return paths;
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

std::vector<std::string> ForestryLines(const std::string& root) {
  TDBaseN reader;
  org_table::LoadForestryList(reader, files::JoinPath(root, "Sylvar13_11/NSI13_11/slv_org_11.dbf"), "1150",
                              Settings.ForestryList);
  std::vector<std::string> lines;
  for (const LSHrec& f : Settings.ForestryList) lines.push_back(f.Code + " " + f.Name);
  return lines;
}

// The settings of a batch over the main subject, work files into rezDir.
void SetRegion(const std::string& root, const std::string& rezDir) {
  ProgramDir = demo::DemoProgramFolder(root);
  Settings.BaseDir1 = files::JoinPath(root, "Sylvar12_11");
  Settings.BaseDir2 = files::JoinPath(root, "Sylvar13_11");
  Settings.SubjectFolder = "5000";
  Settings.RezDir = rezDir;
  BatchFileExt = ".013";
}

// What the main window's sampling command does for one forestry.
void SampleOneForestry(const std::string& code) {
  SampleKeyField = "LX";
  SampleKeyValue = code;
  FileSet = 1;
  for (std::uint8_t column : {1, 2}) {
    SampleColumn = column;
    SampleDatabase();
  }
  ComputeDifferences();
  WriteWorkFile(WorkFilePath(Settings.RezDir, code, BatchFileExt));
}

void RunBatch(const std::vector<std::string>& lines) {
  std::vector<BatchLine> batch;
  for (const std::string& line : lines) batch.push_back({line, true});
  SampleForestryBatch(batch, {}, [] {});
}

// The work of one mode, done once.
void Work(const std::string& mode, const std::string& root, const std::vector<std::string>& lines) {
  if (mode == "read") ReadOnce(TablePaths(root));
  if (mode == "one") {
    SetBatchSamplingParameters();
    SampleOneForestry(LineObjectCode(lines.front()));
  }
  if (mode == "batch") RunBatch(lines);
  if (mode == "alone") {
    SetBatchSamplingParameters();
    for (const std::string& line : lines) SampleOneForestry(LineObjectCode(line));
  }
}

// The child: repeats the mode and writes the best wall time and its CPU time to stdout.
int MeasureMode(const std::string& mode, const std::string& root, int repeats) {
  const std::string rez = files::JoinPath("/dev/shm", "sampling_bench_" + std::to_string(::getpid()));
  files::ForceDirectories(rez);
  const std::vector<std::string> lines = ForestryLines(root);
  SetRegion(root, rez);
  Measure best{1e9, 0, 0};
  for (int i = 0; i < repeats; ++i) {
    const double wall = WallNow(), cpu = CpuNow();
    Work(mode, root, lines);
    if (WallNow() - wall < best.Wall) best = {WallNow() - wall, CpuNow() - cpu, 0};
  }
  std::filesystem::remove_all(files::SystemPath(rez));
  std::printf("%.9f %.9f\n", best.Wall, best.Cpu);
  return 0;
}

// Runs the mode in a fresh process; its best times and its peak memory.
Measure InChild(const std::string& mode, const std::string& root, int repeats) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(1);
  const std::string count = std::to_string(repeats);
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(fds[1], 1);
    ::execl("/proc/self/exe", "sampling_bench", "--measure", mode.c_str(), root.c_str(), count.c_str(),
            nullptr);
    std::_Exit(127);
  }
  ::close(fds[1]);
  char text[128] = {};
  const ssize_t got = ::read(fds[0], text, sizeof text - 1);
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  Measure m;
  if (got <= 0 || std::sscanf(text, "%lf %lf", &m.Wall, &m.Cpu) != 2 || status != 0) {
    std::fprintf(stderr, "measuring %s failed\n", mode.c_str());
    std::exit(1);
  }
  m.PeakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
  return m;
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

void Print(const char* what, const Measure& m, const Measure& read) {
  std::printf("%-40s %9.2f ms wall %9.2f ms cpu  peak %7.1f MB  read x %6.2f wall %6.2f cpu\n", what,
              m.Wall * 1e3, m.Cpu * 1e3, m.PeakMb, m.Wall / read.Wall, m.Cpu / read.Cpu);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::string(argv[1]) == "--measure")
    return MeasureMode(argv[2], argv[3], std::atoi(argv[4]));
  const std::string root = argc > 1 ? argv[1] : DefaultRoot();
  const int repeats = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
  const std::vector<std::string> paths = TablePaths(root);
  std::int64_t total = 0, largest = 0;
  for (const std::string& path : paths) {
    total += files::FileSize(path);
    largest = std::max(largest, files::FileSize(path));
  }
  const std::size_t forestries = ForestryLines(root).size();
  std::printf("region %s: %zu forestries, 8 tables %.1f MB, largest %.1f MB\n", root.c_str(), forestries,
              total / 1e6, largest / 1e6);

  ReadOnce(paths);  // warm the page cache
  std::vector<Measure> m;
  for (const char* mode : kModes)
    m.push_back(InChild(mode, root, std::string(mode) == "alone" ? 1 : repeats));
  const Measure &idle = m[0], &read = m[1], &one = m[2], &batch = m[3], &alone = m[4];
  std::printf("%-40s %9s    %9s       peak %7.1f MB\n", "process doing nothing", "", "", idle.PeakMb);
  Print("read every table once (cat)", read, read);
  Print("one forestry, both years", one, read);
  Print(("batch over all " + std::to_string(forestries) + " forestries").c_str(), batch, read);
  Print("every forestry sampled alone", alone, read);
  std::printf("batch: %.2f ms per MB of tables; peak %.2fx that of one forestry\n",
              batch.Wall * 1e3 / (total / 1e6), batch.PeakMb / one.PeakMb);
  return 0;
}
