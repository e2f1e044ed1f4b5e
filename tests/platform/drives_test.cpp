/*
 * Checks how paths turn into drive letters, how drives are classified and which drives are listed.
 * A mapping is an environment variable named GLRDYN_DRIVE_ plus the letter, and it exists only
 * while its ScopedDrive object lives, so a test keeps that object in scope while it queries.
 * Tables of cases cover path matching and file system names; the mount and listing tests use real
 * folders.
 */
#include "platform/drives.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "support/program_dir.h"

namespace {

// Maps a drive letter to a folder for one test.
class ScopedDrive {
 public:
  // The full variable name is kept in var_ because the destructor needs it again to unset the same
  // variable.
  ScopedDrive(char letter, const std::string& folder) : var_(std::string("GLRDYN_DRIVE_") + letter) {
    ::setenv(var_.c_str(), folder.c_str(), 1);
  }
  ~ScopedDrive() { ::unsetenv(var_.c_str()); }

 private:
  std::string var_;
};

TEST(DriveRootTest, TheLongestMappedFolderHoldingThePathWins) {
  ScopedDrive d('D', "/srv/data");
  // The trailing slash here must not matter. /srv/data/usb/REZ lies under both D and E, and E wins
  // because its folder is longer.
  ScopedDrive e('E', "/srv/data/usb/");
  ScopedDrive f('F', "/srv/dat");
  const struct {
    const char* path;
    const char* root;
  } cases[] = {
      {"/srv/data/prog", "D:/"},
      {"/srv/data", "D:/"},
      {"/srv/data/usb/REZ", "E:/"},
      {"/srv/database/x", "C:/"},  // a name that only starts like a mapped folder
      {"/srv/dat/x", "F:/"},
      {"/home/user", "C:/"},
      {"e:\\Sylvar13_11", "E:/"},  // a path with a letter names its drive
      {"relative/dir", "C:/"},
  };
  for (const auto& c : cases) EXPECT_EQ(drives::DriveRoot(c.path), c.root) << c.path;
  // The root ends in a slash, so a folder name can be appended without a separator.
  EXPECT_EQ(drives::DriveRoot("/srv/data/prog") + "Sylvar13_11", "D:/Sylvar13_11");
}

TEST(DriveTypeTest, FileSystemsGiveTheDesignsDriveTypes) {
  const struct {
    const char* fsType;
    bool removable;
    drives::DriveKind kind;
  } cases[] = {
      {"ext4", false, drives::DriveKind::Fixed},      {"overlay", false, drives::DriveKind::Fixed},
      {"vfat", true, drives::DriveKind::Removable},   {"iso9660", true, drives::DriveKind::Optical},
      {"udf", false, drives::DriveKind::Optical},     {"tmpfs", false, drives::DriveKind::Ram},
      {"nfs4", false, drives::DriveKind::Network},    {"cifs", false, drives::DriveKind::Network},
      {"fuse.sshfs", false, drives::DriveKind::Network},
  };
  // The file system decides before the removable flag does: iso9660 is Optical although it is
  // marked removable.
  for (const auto& c : cases)
    EXPECT_EQ(drives::DriveKindOfFileSystem(c.fsType, c.removable), c.kind) << c.fsType;
}

TEST(DriveTypeTest, MappedFoldersAreJudgedByTheirMountAndMissingOnesHaveNoRoot) {
  ScopedProgramDir dir;
  ScopedDrive a('A', dir.Path());
  ScopedDrive b('B', dir.Path() + "/missing");
  EXPECT_EQ(drives::DriveType('B'), drives::DriveKind::NoRoot);
  EXPECT_EQ(drives::DriveType('Q'), drives::DriveKind::NoRoot);  // not mapped
  // The lower-case letter finds the mapping made for 'A'. The temporary folder may be on a disk or
  // in memory, so both kinds pass.
  const drives::DriveKind temp = drives::DriveType('a');
  EXPECT_TRUE(temp == drives::DriveKind::Fixed || temp == drives::DriveKind::Ram) << static_cast<int>(temp);
  if (std::filesystem::is_directory("/dev/shm")) {
    ScopedDrive r('R', "/dev/shm");
    EXPECT_EQ(drives::DriveType('R'), drives::DriveKind::Ram);
  }
}

TEST(DriveListTest, OnlyLettersWithAnExistingFolderAreListed) {
  ScopedProgramDir dir;
  ScopedDrive a('A', dir.Path());
  ScopedDrive d('D', dir.Path() + "/gone");
  ScopedDrive z('Z', "/");
  // C is listed without a mapping, D is left out because its folder does not exist, and the
  // letters come in alphabetical order.
  const std::vector<char> expected{'A', 'C', 'Z'};
  EXPECT_EQ(drives::ExistingDrives(), expected);
}

}  // namespace
