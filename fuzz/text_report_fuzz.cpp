// The text report's template reader on arbitrary content: report lines or the conversion
// error of a "$" line, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "services/text_report.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ResetTextReportForTesting();
  try {
    (void)BuildReportLines(std::string(reinterpret_cast<const char*>(data), size),
                           {"11500101", " x", "2012", "2013", 1});
  } catch (const EConvertError&) {
  }
  return 0;
}
