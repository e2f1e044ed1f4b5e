/*
 * Converts the catalogue between its text form and editable cells. The two path functions only
 * wrap file access around the two text functions, so the format itself lives in one reader and one
 * writer.
 */
#include "database/catalogue_cells.h"

#include "platform/files.h"

CatalogueCells CatalogueCellsFromText(std::string content) {
  TextReader in(std::move(content));
  CatalogueCells cells;
  cells.EntryCount = in.ReadIntegerLine();
  cells.ValuesPerEntry = in.ReadIntegerLine();
  // Tested before the resize, so a count such as -1 or 10001 raises the error instead of sizing
  // the vector; 0 and 10000 pass.
  if (cells.EntryCount < 0 || cells.EntryCount > MaxCatalogueEntries)
    files::RaiseIoError(ioInvalidNumericInput);
  cells.Entries.resize(static_cast<std::size_t>(cells.EntryCount));
  for (auto& entry : cells.Entries)
    for (std::string& value : entry) value = in.ReadLine();
  return cells;
}

CatalogueCells ReadCatalogueCells(std::string_view path) {
  return CatalogueCellsFromText(files::ReadFileBytes(path));
}

std::string CatalogueText(const CatalogueCells& cells) {
  TextWriter out;
  out.WriteNumberLine(cells.EntryCount);
  out.WriteNumberLine(cells.ValuesPerEntry);
  // The value lines follow Entries while the first line follows EntryCount, so whoever adds or
  // removes an entry must change both.
  for (const auto& entry : cells.Entries)
    for (const std::string& value : entry) out.WriteLine(value);
  return out.Content();
}

void WriteCatalogueCells(std::string_view path, const CatalogueCells& cells) {
  files::WriteFileAtomic(path, CatalogueText(cells));
}
