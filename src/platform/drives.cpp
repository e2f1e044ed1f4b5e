#include "platform/drives.h"

#include <cctype>
#include <cstdlib>

#include "platform/text.h"

namespace drives {

std::optional<std::string> DriveFolder(char letter) {
  const char upper = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  const std::string var = std::string("GLRDYN_DRIVE_") + upper;
  const char* value = std::getenv(var.c_str());
  if (value != nullptr && *value != '\0') {
    std::string folder = text::Utf8ToCp1251(value);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  if (upper == 'C') return std::string("/");
  return std::nullopt;
}

}  // namespace drives
