// Drive letters of the design mapped onto folders: X: is the folder named by the
// environment variable GLRDYN_DRIVE_X; C: defaults to "/". A letter without a folder
// does not exist.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace drives {

// The folder (Windows-1251, no trailing delimiter except for "/") that a letter maps to.
std::optional<std::string> DriveFolder(char letter);

// The letter of the drive that holds a path: a path that starts with "X:" names its letter;
// otherwise the drive whose mapped folder holds the path (the longest match wins), else 'C'.
char DriveLetter(std::string_view path);

// The drive root of a path as the program writes it: the letter, ':' and PathDelim ("D:/"),
// so that DriveRoot(p) + "Sylvar13_11" names a folder on that drive.
std::string DriveRoot(std::string_view path);

// The system's drive type codes, with their values.
enum class DriveKind : int {
  Unknown = 0,    // the type cannot be determined
  NoRoot = 1,     // no such drive, or its folder is missing
  Removable = 2,  // removable disk
  Fixed = 3,      // fixed disk
  Network = 4,    // network share
  Optical = 5,    // CD or DVD
  Ram = 6,        // RAM file system
};

// The type of a drive, judged from the file system that holds its mapped folder.
DriveKind DriveType(char letter);

// The type that a mounted file system gives: its type name from the mount table
// ("ext4", "iso9660", "tmpfs", "nfs4", "fuse.sshfs", ...) and whether its block device
// reports removable media.
DriveKind DriveKindOfFileSystem(std::string_view fsType, bool removableDevice);

// The letters, 'A' to 'Z', whose mapped folder exists.
std::vector<char> ExistingDrives();

}  // namespace drives
