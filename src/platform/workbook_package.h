// A workbook package (a zip of XML parts) as the engine holds it: the file's bytes, the
// worksheets in tab order, the shared strings, and the worksheet parts loaded so far.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook.h"
#include "platform/workbook_sheet.h"

struct ExcelWorkbook::Package {
  struct Sheet {
    std::string name;
    std::string partName;
    std::unique_ptr<ExcelSheetData> data;  // loaded when first used
  };

  // Reads the workbook file; a missing, unreadable or malformed file raises EOleException.
  explicit Package(std::string_view path);

  ExcelSheetData& SheetData(int index);
  // The package with every changed worksheet part replaced; all other entries are copied
  // as stored.
  std::string SavedBytes();

  std::string path;
  std::string bytes;
  std::vector<Sheet> sheets;
  std::vector<std::string> sharedStrings;  // UTF-8
};
