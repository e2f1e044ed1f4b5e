// Batch sampling of many forestries of the configured subject: for each ticked line of a
// forestry list, the forestry's work file is loaded (or the tables cleared), both years are
// sampled into the "на 01.01" columns, the differences derived and the work file written.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct BatchLine {
  std::string Text;  // object code (characters 1 to 8), a blank, the name
  bool Ticked = false;
};

struct BatchSamplingOptions {
  // The changes (right parts) come from old-layout work files in OldFormatDir instead of
  // the forestry's own work file.
  bool OldFormatChanges = false;
  std::string OldFormatDir;
};

// Whether a line with this code is sampled: a code that is empty or a single blank is
// passed by.
bool IsSampledCode(const std::string& code);

// The forestry's work file: Settings.RezDir + "/" + code + BatchFileExt.
std::string BatchWorkFile(const std::string& code);

// Whether the line's forestry has a work file: Settings.RezDir + "/" + characters 1 to 8 of
// the line + BatchFileExt. A code that cannot name a file has none.
bool BatchWorkFileExists(std::string_view line);

// Sets the sampling parameters for the forestry tables of Settings.SubjectFolder.
void SetBatchSamplingParameters();

// Samples every ticked line in list order; lineDone runs after each line, ticked or not.
// Each year's tables are read once for all the ticked forestries, the two years at the same
// time on two threads; each forestry's work file, log lines and error are then those of
// sampling its line alone, written on the calling thread in list order.
// A line whose code is empty or a single blank is passed by. A file error raises
// EInOutError and ends the batch at that line, the lines before it written.
void SampleForestryBatch(const std::vector<BatchLine>& lines, const BatchSamplingOptions& options,
                         const std::function<void()>& lineDone);
