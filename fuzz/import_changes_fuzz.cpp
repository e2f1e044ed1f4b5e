// Fuzz target for the import of change files: any bytes as a change file, imported into a
// scratch REZ folder. Run-time I/O errors are the reader's answer to bad input; anything
// else escaping, a crash, or a file written outside the folder is a fault.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "model/import_changes.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path root = ScratchFolder();
  const std::filesystem::path rez = root / "REZ" / "inner";
  std::filesystem::create_directories(rez);
  const std::filesystem::path changeFile = root / "changes.zgt";
  std::ofstream(changeFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  try {
    ImportChangesText(rez.string(), changeFile.string(), ".013");
  } catch (const EInOutError&) {
  }
  // Work files go into the REZ folder only: nothing may appear beside it or below it.
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    const bool expected = entry.path() == changeFile || entry.path() == root / "REZ" || entry.path() == rez ||
                          (entry.path().parent_path() == rez && entry.is_regular_file());
    if (!expected) std::abort();
  }
  std::filesystem::remove_all(rez);
  CheckProtocol.clear();
  return 0;
}
