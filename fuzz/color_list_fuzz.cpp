// The colour file "color.lst" on arbitrary content: the colours or the run-time error,
// nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/grid_colors.h"
#include "platform/files.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFile(ColorFileName, data, size);
  ResetGridColorsForTesting();
  try {
    LoadColors(path);
  } catch (const EInOutError&) {
  }
  return 0;
}
