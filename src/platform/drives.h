// Drive letters of the design mapped onto folders: X: is the folder named by the
// environment variable GLRDYN_DRIVE_X; C: defaults to "/". A letter without a folder
// does not exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drives {

// The folder (Windows-1251, no trailing delimiter except for "/") that a letter maps to.
std::optional<std::string> DriveFolder(char letter);

}  // namespace drives
