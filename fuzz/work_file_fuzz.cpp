// The work-file readers of both layouts on arbitrary content.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "model/work_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static TableSet set;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  FillFromWorkFileBytes(set, bytes);
  FillFromOldWorkFileBytes(set, bytes);
  return 0;
}
