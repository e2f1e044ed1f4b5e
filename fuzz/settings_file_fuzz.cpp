// The settings file reader on arbitrary content: a record or the run-time error, nothing else.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/settings.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)SettingsFromText(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const EInOutError&) {
  }
  return 0;
}
