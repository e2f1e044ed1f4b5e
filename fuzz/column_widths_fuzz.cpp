// The column widths "collst.txt" on arbitrary content: the widths or the run-time error,
// nothing else; no tab gains or loses a column.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "scratch_folder.h"
#include "ui/main_window_rules.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFile(ColWidthsFileName, data, size);
  ColWidthSet widths;
  for (int tab = 1; tab <= 5; ++tab) widths[tab - 1] = DefaultColWidths(tab, 64);
  const ColWidthSet before = widths;
  try {
    ReadColWidths(path, widths);
  } catch (const EInOutError&) {
  }
  for (std::size_t tab = 0; tab < widths.size(); ++tab)
    if (widths[tab].size() != before[tab].size()) std::abort();
  return 0;
}
