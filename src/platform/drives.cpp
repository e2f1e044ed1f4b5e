/*
 * Gives paths drive letters on a system that has none. DriveFolder is the single source of the
 * mapping, read from the environment at each call, and the other functions build on it:
 * DriveLetter searches it backwards from path to letter, and DriveType follows it to a mounted
 * file system. The files module calls DriveFolder to resolve paths and is called from here in
 * turn, so DriveFolder itself must not use files::SystemPath.
 */
#include "platform/drives.h"

#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "platform/files.h"
#include "platform/text.h"

namespace drives {

namespace {

// The cast matters because toupper is undefined for the negative values that Windows-1251 letters
// have in a signed char.
char Upper(char letter) { return static_cast<char>(std::toupper(static_cast<unsigned char>(letter))); }

bool HasDriveLetter(std::string_view path) {
  return path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
}

// Path text with '/' as the only separator and no trailing separator (except the root).
std::string Normalized(std::string_view path) {
  std::string p(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// Whether folder holds path, compared by whole path components.
bool FolderHolds(const std::string& folder, const std::string& path) {
  // The root needs its own case: the component test below would look for a second '/' right after
  // it.
  if (folder == "/") return !path.empty() && path[0] == '/';
  // "/mnt/d" holds "/mnt/d" and "/mnt/d/rez" but not "/mnt/data", where the next character is 'a'.
  return path.compare(0, folder.size(), folder) == 0 && (path.size() == folder.size() || path[folder.size()] == '/');
}

std::string RealPath(const std::string& systemPath) {
  char buffer[PATH_MAX];
  return ::realpath(systemPath.c_str(), buffer) != nullptr ? std::string(buffer) : std::string();
}

// The mount table writes blanks and other bytes in names as \ooo.
std::string UnescapeMountName(const std::string& s) {
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    // "\040" is octal for 32, a blank; the three digits are skipped together with the backslash.
    if (s[i] == '\\' && i + 3 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]))) {
      out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 3), nullptr, 8)));
      i += 3;
    } else {
      out.push_back(s[i]);
    }
  }
  return out;
}

struct Mount {
  std::string device;  // "major:minor"
  std::string mountPoint;
  std::string fsType;
};

// The mount that holds a real path: the longest mount point; of equal ones the latest.
std::optional<Mount> MountHolding(const std::string& realPath) {
  std::ifstream table("/proc/self/mountinfo");
  if (!table) return std::nullopt;
  std::optional<Mount> best;
  std::string line;
  while (std::getline(table, line)) {
    std::istringstream fields(line);
    std::string id, parent, device, root, mountPoint, field;
    fields >> id >> parent >> device >> root >> mountPoint;
    // A line has a varying number of optional fields, ended by "-"; the file system type is the
    // first field after it.
    while (fields >> field && field != "-") {
    }
    Mount m{device, UnescapeMountName(mountPoint), ""};
    fields >> m.fsType;
    if (m.fsType.empty() || !FolderHolds(m.mountPoint, realPath)) continue;
    // With >= a later line wins over an equal one, because a mount made on top of another hides
    // it.
    if (!best || m.mountPoint.size() >= best->mountPoint.size()) best = m;
  }
  return best;
}

bool ReadsOne(const std::string& file) {
  std::ifstream in(file);
  int value = 0;
  return in >> value && value == 1;
}

// Whether the block device "major:minor" (or the disk its partition lies on) has removable media.
bool RemovableDevice(const std::string& device) {
  // The entry is a symbolic link into the device tree, and its resolved path is needed to reach a
  // partition's parent. File systems without a block device have no entry and count as not
  // removable.
  std::string dir = RealPath("/sys/dev/block/" + device);
  if (dir.empty()) return false;
  struct stat st {};
  // The "removable" file belongs to the whole disk, one folder above the partition: ".../sda/sda1"
  // becomes ".../sda".
  if (::stat((dir + "/partition").c_str(), &st) == 0) dir = dir.substr(0, dir.rfind('/'));
  return ReadsOne(dir + "/removable");
}

}  // namespace

std::optional<std::string> DriveFolder(char letter) {
  const char upper = Upper(letter);
  if (upper < 'A' || upper > 'Z') return std::nullopt;
  const std::string var = std::string("GLRDYN_DRIVE_") + upper;
  const char* value = std::getenv(var.c_str());
  // An empty variable counts as unset, so C: falls back to the root.
  if (value != nullptr && *value != '\0') {
    std::string folder = text::Utf8ToCp1251(value);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  if (upper == 'C') return std::string("/");
  return std::nullopt;
}

char DriveLetter(std::string_view path) {
  // A letter written in the path is taken as it is, even when no folder is mapped to it.
  if (HasDriveLetter(path)) return Upper(path[0]);
  const std::string p = Normalized(path);
  char letter = 'C';
  std::size_t longest = 0;
  for (char l = 'A'; l <= 'Z'; ++l) {
    const auto folder = DriveFolder(l);
    if (!folder) continue;
    const std::string f = Normalized(*folder);
    // With C: at "/" and D: at "/mnt/d", the path "/mnt/d/rez" fits both and 6 beats 1, giving D.
    // On equal lengths the earlier letter stays.
    if (FolderHolds(f, p) && f.size() > longest) {
      letter = l;
      longest = f.size();
    }
  }
  return letter;
}

std::string DriveRoot(std::string_view path) { return std::string{DriveLetter(path), ':', PathDelim}; }

DriveKind DriveKindOfFileSystem(std::string_view fsType, bool removableDevice) {
  static constexpr std::array<std::string_view, 2> optical{"iso9660", "udf"};
  static constexpr std::array<std::string_view, 2> ram{"tmpfs", "ramfs"};
  static constexpr std::array<std::string_view, 9> network{"nfs",  "nfs4", "cifs", "smb3",      "smbfs",
                                                           "9p",   "afs",  "ceph", "fuse.sshfs"};
  const auto in = [fsType](const auto& names) { return std::find(names.begin(), names.end(), fsType) != names.end(); };
  // The file system type decides before the removable flag, so a disc in a removable drive is
  // Optical.
  if (in(optical)) return DriveKind::Optical;
  if (in(ram)) return DriveKind::Ram;
  if (in(network)) return DriveKind::Network;
  return removableDevice ? DriveKind::Removable : DriveKind::Fixed;
}

DriveKind DriveType(char letter) {
  const auto folder = DriveFolder(letter);
  if (!folder || !files::DirectoryExists(*folder)) return DriveKind::NoRoot;
  // Mount points are listed as real paths, so symbolic links in the mapped folder must be resolved
  // before the comparison.
  const std::string real = RealPath(files::SystemPath(*folder));
  const auto mount = real.empty() ? std::nullopt : MountHolding(real);
  if (!mount) return DriveKind::Unknown;
  return DriveKindOfFileSystem(mount->fsType, RemovableDevice(mount->device));
}

std::vector<char> ExistingDrives() {
  std::vector<char> letters;
  for (char l = 'A'; l <= 'Z'; ++l) {
    const auto folder = DriveFolder(l);
    if (folder && files::DirectoryExists(*folder)) letters.push_back(l);
  }
  return letters;
}

}  // namespace drives
