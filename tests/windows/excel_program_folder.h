// Test helper: a program folder for the workbook output, with the generated template
// "zap2012.xlsx" and empty REZ and TXT folders.
#pragma once

#include <filesystem>
#include <string>

#include "support/program_dir.h"

inline const std::string kTemplate = GLRDYN_BINARY_DIR "/tools/zap2012.xlsx";

inline void MakeExcelProgramFolder(const ScopedProgramDir& dir) {
  std::filesystem::copy_file(kTemplate, dir.FsPath() / "zap2012.xlsx");
  std::filesystem::create_directory(dir.FsPath() / "REZ");
  std::filesystem::create_directory(dir.FsPath() / "TXT");
}
