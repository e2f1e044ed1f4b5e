// One worksheet part of a workbook package, held as an XML document with its cells indexed
// by row and column. Texts here are UTF-8, as the package stores them.
#pragma once

#include <pugixml.hpp>

#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <vector>

#include "platform/workbook.h"

namespace workbook_xml {

// pugixml options that keep a text of blanks only (a cell reading " ") and the declaration.
inline constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_declaration;

// Parses a package part; a part that is not well-formed XML raises EOleException.
void Parse(pugi::xml_document& doc, std::string_view xml, std::string_view partName);
std::string Serialize(const pugi::xml_document& doc);

// The element name without its namespace prefix.
std::string_view LocalName(const pugi::xml_node& node);
// The first child element with that local name.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName);

// The text of a string item (<si> or <is>): its <t> and the <t> of its runs, without the
// phonetic runs, with the _xHHHH_ escapes decoded.
std::string StringItemText(const pugi::xml_node& item);

}  // namespace workbook_xml

struct ExcelSheetData {
  // sharedStrings: the workbook's shared string table, read by string cells.
  ExcelSheetData(std::string_view xml, std::string partName, const std::vector<std::string>& sharedStrings);

  // Numbers read with the decimal separator given; an empty cell gives the empty text.
  std::string Read(int row, int column, char decimalSeparator) const;
  // A text that reads as a number with the decimal separator becomes a number cell; the
  // empty text empties the cell; any other text becomes an inline string cell.
  void Write(int row, int column, std::string_view text, char decimalSeparator);
  int LastUsedRow() const { return rows_.empty() ? 0 : rows_.rbegin()->first; }

  std::string partName;
  bool changed = false;
  pugi::xml_document doc;

 private:
  struct Row {
    pugi::xml_node node;
    std::vector<std::pair<int, pugi::xml_node>> cells;  // by column, ascending
    // The first cell at or after a column.
    std::vector<std::pair<int, pugi::xml_node>>::const_iterator At(int column) const;
  };
  void IndexCells();
  Row& RowAt(int row);
  pugi::xml_node CellAt(Row& row, int rowNumber, int column);
  std::string NewCellStyle(const Row& row, int column) const;

  const std::vector<std::string>& sharedStrings_;
  pugi::xml_node sheetData_;
  std::map<int, Row> rows_;
};
