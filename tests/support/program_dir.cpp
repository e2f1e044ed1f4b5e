/*
 * Gives each test object its own folder under the system's temporary directory; the constructor
 * enters it, and the destructor returns to the previous directory before deleting it.
 */
#include "support/program_dir.h"

#include <unistd.h>

#include <atomic>

#include "platform/files.h"
#include "platform/text.h"

namespace {
std::atomic<int> g_counter{0};
}

ScopedProgramDir::ScopedProgramDir() {
  previous_ = std::filesystem::current_path();
  // The process id separates test programs running at once, the counter objects within one:
  // process 812 gets glrdyn-test-812-0, then glrdyn-test-812-1.
  dir_ = std::filesystem::temp_directory_path() /
         ("glrdyn-test-" + std::to_string(::getpid()) + "-" + std::to_string(g_counter++));
  // Process ids are reused, so a killed run may have left a folder of this name.
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
}

void RemoveTestFolder(const std::filesystem::path& dir) {
  std::error_code ec;
  // Tests may leave read-only files or folders behind; make everything removable first.
  for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  // The iterator yields only what lies below dir, not dir itself.
  std::filesystem::permissions(dir, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                               ec);
  std::filesystem::remove_all(dir, ec);
}

ScopedProgramDir::~ScopedProgramDir() {
  std::error_code ec;
  // With ec a vanished previous folder cannot make the destructor throw.
  std::filesystem::current_path(previous_, ec);
  RemoveTestFolder(dir_);
}

std::string ScopedProgramDir::Path() const { return text::Utf8ToCp1251(dir_.string()); }

std::string ScopedProgramDir::File(const std::string& name) const { return files::JoinPath(Path(), name); }
