/*
 * Turns worksheet XML into cells that can be read and written by row and column. A sheet is parsed
 * once and its rows and cells are indexed in ascending order; the index holds node handles into
 * the document, so a write edits the tree that Serialize later puts out. Reading picks the text by
 * the cell's type and shows numbers with the caller's separator. Writing finds or creates the row
 * and the cell, clears it, and stores a number or an inline string. Document and index must change
 * together, or later lookups and insertions go astray.
 */
#include "platform/workbook_sheet.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The cast is needed because isxdigit is undefined for negative char values, which UTF-8 bytes can
// be.
bool IsHex(char ch) { return std::isxdigit(static_cast<unsigned char>(ch)) != 0; }

// True when text[i] begins an escape of the form _xHHHH_.
bool IsEscapeAt(std::string_view text, std::size_t i) {
  return i + 7 <= text.size() && text[i] == '_' && text[i + 1] == 'x' && IsHex(text[i + 2]) && IsHex(text[i + 3]) &&
         IsHex(text[i + 4]) && IsHex(text[i + 5]) && text[i + 6] == '_';
}

// An escape has four hex digits, so cp is at most 0xFFFF and three bytes suffice. 0x41F takes the
// second branch and gives D0 9F.
void AppendUtf8(std::string& out, unsigned cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Decoded characters are not scanned again: "_x005F_x0041_" becomes "_x0041_", not "A", which is
// what EscapeText relies on.
std::string DecodeEscapes(std::string_view text) {
  if (text.find("_x") == std::string_view::npos) return std::string(text);
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (IsEscapeAt(text, i)) {
      AppendUtf8(out, static_cast<unsigned>(std::stoul(std::string(text.substr(i + 2, 4)), nullptr, 16)));
      i += 7;
    } else {
      out += text[i++];
    }
  }
  return out;
}

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
};

}  // namespace

namespace workbook_xml {

// load_buffer works on its own copy, so xml need not outlive the call.
void Parse(pugi::xml_document& doc, std::string_view xml, std::string_view partName) {
  const pugi::xml_parse_result result = doc.load_buffer(xml.data(), xml.size(), kParseOptions, pugi::encoding_utf8);
  if (!result) throw EOleException("Workbook part " + std::string(partName) + " is damaged: " + result.description());
}

std::string Serialize(const pugi::xml_document& doc) {
  StringWriter writer;
  // Raw format adds no indentation or line breaks, and pugixml puts no declaration of its own in
  // front.
  doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  return std::move(writer.out);
}

std::string_view LocalName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

// Gives a null node when there is no such element. Calls on a null node are harmless in pugixml
// and yield empty results, so lookups can be chained without checks.
pugi::xml_node Child(const pugi::xml_node& node, std::string_view localName) {
  for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
    if (child.type() == pugi::node_element && LocalName(child) == localName) return child;
  return {};
}

// Joins the plain t and the t of each rich text run r in document order. Other children, such as
// phonetic runs, are passed over.
std::string StringItemText(const pugi::xml_node& item) {
  std::string out;
  for (pugi::xml_node part = item.first_child(); part; part = part.next_sibling()) {
    if (LocalName(part) == "t") out += part.text().get();
    if (LocalName(part) == "r") out += Child(part, "t").text().get();
  }
  return DecodeEscapes(out);
}

}  // namespace workbook_xml

namespace {

using workbook_xml::Child;
using workbook_xml::LocalName;

// The sheet limits of the format; column 16384 is XFD.
constexpr int kMaxRows = 1048576;
constexpr int kMaxColumns = 16384;

// "C7" -> column 3, row 7; false for anything else.
bool ParseCellReference(std::string_view ref, int& row, int& column) {
  std::size_t i = 0;
  // Letters count in base 26 with A = 1: "AB7" gives 1, then 1 * 26 + 2 = 28. The loop stops once
  // the column passes the limit, so a long run of letters cannot overflow; the checks below then
  // reject it.
  column = 0;
  while (i < ref.size() && ref[i] >= 'A' && ref[i] <= 'Z' && column <= kMaxColumns) column = column * 26 + (ref[i++] - 'A' + 1);
  if (i == 0 || i == ref.size()) return false;
  const auto [end, err] = std::from_chars(ref.data() + i, ref.data() + ref.size(), row);
  // The digits must reach the end of the text, so "C7x" fails, and the lower bound also rejects a
  // negative row.
  return err == std::errc() && end == ref.data() + ref.size() && row >= 1 && column <= kMaxColumns;
}

std::string CellReference(int row, int column) {
  std::string letters;
  // The inverse of the parsing above. There is no zero digit, hence c - 1: 28 gives 27 % 26 = 1,
  // B, then 27 / 26 = 1, A, so "AB".
  for (int c = column; c > 0; c = (c - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
  return letters + std::to_string(row);
}

// A number as the package stores it and as a cell shows it: fixed notation, as few digits
// as give the value back exactly.
std::string NumberText(double value) {
  char buffer[400];
  const double magnitude = std::fabs(value);
  // Zero is tested by itself because it lies below the lower bound. From 1e15 up, and below 1e-9,
  // the text is scientific, as in "1e+15", which avoids long runs of zeros.
  const bool fixed = magnitude == 0 || (magnitude >= 1e-9 && magnitude < 1e15);
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                    fixed ? std::chars_format::fixed : std::chars_format::scientific);
  return std::string(buffer, result.ptr);
}

// The package's text of a number typed with the locale's separator: an optional sign,
// digits with at most one separator, an optional exponent. False for any other text.
bool ParseLocaleNumber(std::string_view text, char separator, std::string& stored) {
  // With a comma as separator, "+1,50" is collected as "+1.50", read as 1.5 and stored as "1.5".
  // Blanks are not skipped, so " 12" stays a text.
  std::string plain;
  std::size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
  int digits = 0;
  bool seenSeparator = false;
  for (; i < text.size(); ++i) {
    const char ch = text[i];
    if (ch >= '0' && ch <= '9') {
      plain += ch;
      ++digits;
    } else if (ch == separator && !seenSeparator) {
      plain += '.';
      seenSeparator = true;
    } else {
      break;
    }
  }
  // Rejects the empty text, a lone sign and a lone separator; past this point plain is not empty.
  if (digits == 0) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    plain += text[i++];
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) plain += text[i++];
    const std::size_t exponentStart = plain.size();
    while (i < text.size() && text[i] >= '0' && text[i] <= '9') plain += text[i++];
    // An exponent needs a digit, so "5e" and "5e-" are texts.
    if (plain.size() == exponentStart) return false;
  }
  if (i != text.size()) return false;
  double value = 0;
  // from_chars accepts a leading minus but no plus, so the plus is stepped over.
  const char* begin = plain.data() + (plain[0] == '+' ? 1 : 0);
  const auto [end, err] = std::from_chars(begin, plain.data() + plain.size(), value);
  // A value out of range for double, such as 1e999, is refused here, so the caller keeps it as a
  // string.
  if (err != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return false;
  stored = NumberText(value);
  return true;
}

// A text as a string cell stores it: control characters that XML cannot carry, and a
// literal "_x" escape look-alike, become _xHHHH_ escapes.
std::string EscapeText(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    const bool control = ch < 0x20 && ch != '\t' && ch != '\n' && ch != '\r';
    // For a look-alike only its underscore is escaped: "_x0041_" becomes "_x005F_x0041_", and
    // DecodeEscapes restores the original.
    if (control || IsEscapeAt(text, i)) {
      // Seven characters and the terminating zero fill the buffer exactly; ch is below 0x20 or an
      // underscore, so four hex digits are enough.
      char escape[8];
      std::snprintf(escape, sizeof escape, "_x%04X_", ch);
      out += escape;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

// Runs before any lookup, so a bad position raises an error before Write has created a row or
// cell.
void CheckCellPosition(int row, int column) {
  if (row < 1 || row > kMaxRows || column < 1 || column > kMaxColumns)
    throw EOleException("Cell (" + std::to_string(row) + ", " + std::to_string(column) +
                        ") is outside the worksheet");
}

// The s attribute stays, so the cell keeps its format. The old type has to go, or a new number
// could be read as a shared string index.
void ClearCellContent(pugi::xml_node cell) {
  cell.remove_attribute("t");
  while (pugi::xml_node child = cell.first_child()) cell.remove_child(child);
}

// A new element named like its siblings (with their namespace prefix, if any).
std::string ElementName(const pugi::xml_node& parent, std::string_view localName) {
  // Under a parent named "x:sheetData", "row" becomes "x:row"; without a prefix the name is used
  // as it is.
  const std::string_view name = parent.name();
  const std::size_t colon = name.find(':');
  return colon == std::string_view::npos ? std::string(localName)
                                         : std::string(name.substr(0, colon + 1)) + std::string(localName);
}

}  // namespace

ExcelSheetData::ExcelSheetData(std::string_view xml, std::string part, const std::vector<std::string>& sharedStrings)
    : partName(std::move(part)), sharedStrings_(sharedStrings) {
  workbook_xml::Parse(doc, xml, partName);
  sheetData_ = Child(doc.document_element(), "sheetData");
  if (LocalName(doc.document_element()) != "worksheet" || !sheetData_)
    throw EOleException("Workbook part " + partName + " is not a worksheet");
  IndexCells();
}

void ExcelSheetData::IndexCells() {
  int rowNumber = 0;
  for (pugi::xml_node rowNode = sheetData_.first_child(); rowNode; rowNode = rowNode.next_sibling()) {
    if (LocalName(rowNode) != "row") continue;
    // A row without a number follows the one before it; the first such row is 1.
    rowNumber = rowNode.attribute("r").as_int(rowNumber + 1);
    if (rowNumber < 1 || rowNumber > kMaxRows) throw EOleException("Workbook part " + partName + " has a bad row number");
    Row& row = rows_[rowNumber];
    row.node = rowNode;
    int column = 0;
    for (pugi::xml_node cell = rowNode.first_child(); cell; cell = cell.next_sibling()) {
      if (LocalName(cell) != "c") continue;
      int refRow = rowNumber;
      const pugi::xml_attribute ref = cell.attribute("r");
      if (!ref) {
        // A cell without a reference stands right of the previous one: after C7 it is column 4. A
        // parsed reference resets the counter through column.
        ++column;
      } else if (!ParseCellReference(ref.value(), refRow, column) || refRow != rowNumber) {
        throw EOleException("Workbook part " + partName + " has a bad cell reference");
      }
      row.cells.emplace_back(column, cell);
    }
    const auto byColumn = [](const auto& a, const auto& b) { return a.first < b.first; };
    // At searches by halving and needs ascending columns. Files usually have them already, so the
    // sort is skipped then; a stable sort keeps equal columns in document order.
    if (!std::is_sorted(row.cells.begin(), row.cells.end(), byColumn))
      std::stable_sort(row.cells.begin(), row.cells.end(), byColumn);
  }
}

// The first cell at or right of column, or the end. Callers must compare the column themselves;
// CellAt also uses the result as its insertion point.
std::vector<std::pair<int, pugi::xml_node>>::const_iterator ExcelSheetData::Row::At(int column) const {
  return std::lower_bound(cells.begin(), cells.end(), column, [](const auto& cell, int c) { return cell.first < c; });
}

std::string ExcelSheetData::Read(int row, int column, char decimalSeparator) const {
  CheckCellPosition(row, column);
  const auto rowIt = rows_.find(row);
  if (rowIt == rows_.end()) return "";
  const auto cellIt = rowIt->second.At(column);
  if (cellIt == rowIt->second.cells.end() || cellIt->first != column) return "";
  const pugi::xml_node cell = cellIt->second;
  // A missing attribute gives the empty text, which is treated below like "n", a number.
  const std::string_view type = cell.attribute("t").value();
  if (type == "inlineStr") return workbook_xml::StringItemText(Child(cell, "is"));
  const std::string value = Child(cell, "v").text().get();
  if (type == "s") {
    const std::size_t index = std::strtoul(value.c_str(), nullptr, 10);
    // The value is an index counted from 0 into the shared strings; an empty one would otherwise
    // read as 0.
    if (value.empty() || index >= sharedStrings_.size())
      throw EOleException("Workbook part " + partName + " names a missing shared string");
    return sharedStrings_[index];
  }
  // Other types, such as formula strings, booleans and errors, give their stored value unchanged.
  if (!type.empty() && type != "n") return value;
  double number = 0;
  const auto [end, err] = std::from_chars(value.data(), value.data() + value.size(), number);
  // Covers a formatted cell without a value, which reads as empty, and a value that is no complete
  // number, which is returned as stored.
  if (value.empty() || err != std::errc() || end != value.data() + value.size()) return value;
  // Formatting the number again drops noise digits: a stored 0.10000000000000001 is read as "0.1",
  // or "0,1" where the separator is a comma.
  std::string out = NumberText(number);
  for (char& ch : out)
    if (ch == '.') ch = decimalSeparator;
  return out;
}

void ExcelSheetData::Write(int row, int column, std::string_view text, char decimalSeparator) {
  CheckCellPosition(row, column);
  pugi::xml_node cell = CellAt(RowAt(row), row, column);
  ClearCellContent(cell);
  changed = true;
  // The cell element stays, with its format but without content.
  if (text.empty()) return;
  std::string number;
  if (ParseLocaleNumber(text, decimalSeparator, number)) {
    cell.append_child(ElementName(cell, "v").c_str()).text().set(number.c_str());
    return;
  }
  // The text goes into the cell itself, so the shared strings part needs no change and saving
  // replaces worksheets alone.
  cell.append_attribute("t").set_value("inlineStr");
  pugi::xml_node t = cell.append_child(ElementName(cell, "is").c_str()).append_child(ElementName(cell, "t").c_str());
  const std::string escaped = EscapeText(text);
  // Without this attribute, programs that read the file may drop blanks at the ends of the text.
  if (!escaped.empty() && (escaped.front() == ' ' || escaped.back() == ' ' || escaped.find('\n') != std::string::npos))
    t.append_attribute("xml:space").set_value("preserve");
  t.text().set(escaped.c_str());
}

ExcelSheetData::Row& ExcelSheetData::RowAt(int row) {
  // Finds the row or the next one below it. With rows 2 and 5 present, a new row 3 goes in before
  // 5, so the document stays in row order.
  const auto it = rows_.lower_bound(row);
  if (it != rows_.end() && it->first == row) return it->second;
  const std::string name = ElementName(sheetData_, "row");
  pugi::xml_node node = it == rows_.end() ? sheetData_.append_child(name.c_str())
                                          : sheetData_.insert_child_before(name.c_str(), it->second.node);
  node.append_attribute("r").set_value(row);
  Row& entry = rows_[row];
  entry.node = node;
  return entry;
}

pugi::xml_node ExcelSheetData::CellAt(Row& row, int rowNumber, int column) {
  // it serves as the place for the new node and, further down, for the new index entry, so the
  // cells must not change in between.
  const auto it = row.At(column);
  if (it != row.cells.end() && it->first == column) return it->second;
  const std::string name = ElementName(row.node, "c");
  pugi::xml_node cell = it == row.cells.end() ? row.node.append_child(name.c_str())
                                              : row.node.insert_child_before(name.c_str(), it->second);
  cell.append_attribute("r").set_value(CellReference(rowNumber, column).c_str());
  const std::string style = NewCellStyle(row, column);
  if (!style.empty()) cell.append_attribute("s").set_value(style.c_str());
  // The row's span of columns is only a hint; a new cell may lie outside it.
  row.node.remove_attribute("spans");
  // Inserting at the same place keeps the columns ascending, as At requires.
  row.cells.insert(it, {column, cell});
  return cell;
}

// A new cell takes the row's format when the row has one, else its column's.
std::string ExcelSheetData::NewCellStyle(const Row& row, int column) const {
  // The row's s attribute counts only together with customFormat.
  if (row.node.attribute("customFormat").as_bool()) return row.node.attribute("s").value();
  const pugi::xml_node cols = Child(doc.document_element(), "cols");
  // Each col covers the columns from min to max, both included: min 2 and max 4 match 2, 3 and 4.
  // The first match decides, and without one the cell gets no format.
  for (pugi::xml_node col = cols.first_child(); col; col = col.next_sibling())
    if (LocalName(col) == "col" && col.attribute("min").as_int() <= column && column <= col.attribute("max").as_int())
      return col.attribute("style").value();
  return "";
}
