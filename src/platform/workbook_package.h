// A workbook package (a zip of XML parts) as the engine holds it: what the file holds (its
// bytes, the worksheets in tab order with their XML, the shared strings), and the
// worksheets parsed so far.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook.h"
#include "platform/workbook_sheet.h"

// The content of a workbook file, read once and shared by every workbook opened from the
// same bytes (a template opened once per object is inflated only once).
struct ExcelPackageContent {
  struct Sheet {
    std::string name;
    std::string partName;
    std::string xml;
  };
  std::string bytes;
  std::vector<Sheet> sheets;
  std::vector<std::string> sharedStrings;  // UTF-8
};

struct ExcelWorkbook::Package {
  // Reads the workbook file, or takes lastRead when the file holds the same bytes, and
  // leaves what it read in lastRead. A missing, unreadable or malformed file raises
  // EOleException.
  Package(std::string_view path, std::shared_ptr<const ExcelPackageContent>& lastRead);

  const ExcelPackageContent::Sheet& SheetInfo(int index) const { return content->sheets[static_cast<std::size_t>(index - 1)]; }
  ExcelSheetData& SheetData(int index);
  // The package with every changed worksheet part replaced; all other entries are copied
  // as stored.
  std::string SavedBytes();

  std::string path;
  std::shared_ptr<const ExcelPackageContent> content;
  std::vector<std::unique_ptr<ExcelSheetData>> parsed;  // by sheet, null until first used
};
