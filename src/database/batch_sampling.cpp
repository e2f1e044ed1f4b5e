#include "database/batch_sampling.h"

#include <exception>
#include <future>

#include "database/sampling.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"

namespace {

// Loads what the forestry's work file keeps besides the sampled columns: its own work file,
// or only the changes of an old-layout file.
void LoadKeptParts(const std::string& code, const BatchSamplingOptions& options) {
  if (options.OldFormatChanges) {
    ClearAllTables();
    ReadOldWorkFile(WorkFilePath(options.OldFormatDir, code, BatchFileExt));
    return;
  }
  const std::string path = BatchWorkFile(code);
  if (files::FileExists(path))
    ReadWorkFile(path);
  else
    ClearAllTables();
}

// Both years of the batch, each read once for all its forestries.
struct BatchPasses {
  TSamplePass PreviousYear;
  TSamplePass AccountingYear;
};

// The two years lie in different folders and their passes share nothing while they read,
// so the previous year is read on a thread of its own beside the accounting year. An
// error of either is raised here, the previous year's first.
void ReadBothYears(BatchPasses& passes) {
  std::future<void> previousYear =
      std::async(std::launch::async, &TSamplePass::ReadTables, &passes.PreviousYear);
  std::exception_ptr accountingYearError;
  try {
    passes.AccountingYear.ReadTables();
  } catch (...) {
    accountingYearError = std::current_exception();
  }
  previousYear.get();
  if (accountingYearError) std::rethrow_exception(accountingYearError);
}

// The codes of the lines that the batch samples, in list order.
std::vector<std::string> SampledCodes(const std::vector<BatchLine>& lines) {
  std::vector<std::string> codes;
  for (const BatchLine& line : lines)
    if (line.Ticked && IsSampledCode(LineObjectCode(line.Text))) codes.push_back(LineObjectCode(line.Text));
  return codes;
}

void SampleForestry(const std::string& code, const BatchSamplingOptions& options, const BatchPasses& passes) {
  LoadKeptParts(code, options);
  passes.PreviousYear.FinishRun(code);
  SampleColumn = 2;
  passes.AccountingYear.FinishRun(code);
  ComputeDifferences();
  WriteWorkFile(BatchWorkFile(code));
}

}  // namespace

bool IsSampledCode(const std::string& code) { return !code.empty() && code != " "; }

std::string BatchWorkFile(const std::string& code) { return WorkFilePath(Settings.RezDir, code, BatchFileExt); }

bool BatchWorkFileExists(std::string_view line) {
  const std::string code = LineObjectCode(line);
  return IsSafeFileCode(code) && files::FileExists(BatchWorkFile(code));
}

void SetBatchSamplingParameters() {
  SampleDir1 = files::JoinPath(Settings.BaseDir1, Settings.SubjectFolder);
  SampleDir2 = files::JoinPath(Settings.BaseDir2, Settings.SubjectFolder);
  FileSet = 1;
  SampleFileCount = 4;
  SampleKeyField = "LX";
}

void SampleForestryBatch(const std::vector<BatchLine>& lines, const BatchSamplingOptions& options,
                         const std::function<void()>& lineDone) {
  SetBatchSamplingParameters();
  const std::vector<std::string> codes = SampledCodes(lines);
  BatchPasses passes{TSamplePass(1, codes), TSamplePass(2, codes)};
  ReadBothYears(passes);
  for (const BatchLine& line : lines) {
    SampleColumn = 1;
    if (line.Ticked) {
      SampleKeyValue = LineObjectCode(line.Text);
      if (IsSampledCode(SampleKeyValue)) SampleForestry(SampleKeyValue, options, passes);
    }
    lineDone();
  }
}
