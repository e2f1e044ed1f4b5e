// The workbook engine on an arbitrary file as its template: open it, read and write cells
// of every worksheet, save it. Every failure must be the automation error.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/workbook.h"

namespace {

// A folder for the input and the saved workbook, removed when the run ends.
struct ScratchFolder {
  ScratchFolder() : path(std::filesystem::temp_directory_path() / ("glrdyn-workbook-fuzz-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::filesystem::path path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder scratch;
  const std::string dir = scratch.path.string();
  const std::string book = dir + "/in.xlsx";
  files::WriteFileAtomic(book, std::string_view(reinterpret_cast<const char*>(data), size));
  auto app = CreateExcelApplication();
  try {
    ExcelWorkbook& workbook = app->Workbooks().Open(book);
    for (int s = 1; s <= workbook.WorksheetCount(); ++s) {
      app->WorkSheets(s).Activate();
      ExcelWorksheet sheet = app->ActiveSheet();
      const int last = sheet.LastUsedRow();
      for (int row = 1; row <= std::min(last, 70); ++row)
        for (int col = 1; col <= 20; ++col) static_cast<void>(sheet.Cells(row, col).Text());
      sheet.Cells(last + 1, 3) = "1,5";
      sheet.Cells(2, 2) = "text";
    }
    workbook.SaveAs(dir + "/out.xlsx");
  } catch (const EOleException&) {
  }
  app->Quit();
  return 0;
}
