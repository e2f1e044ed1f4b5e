// The code catalogue "wkol2013.txt" as free text for its editor: the entry count N and the
// values per entry M of its first two lines, then seven value lines per entry, each kept
// exactly as written.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int CatalogueRowValues = 7;
// More entries than a catalogue can sensibly hold (the sampling takes at most 100 of each
// of its three kinds); a count above it is taken as a broken first line.
inline constexpr std::int64_t MaxCatalogueEntries = 10000;

struct CatalogueCells {
  std::int64_t EntryCount = 0;                                       // N
  std::int64_t ValuesPerEntry = 0;                                   // M: kept and written back, not used
  std::vector<std::array<std::string, CatalogueRowValues>> Entries;  // N entries
};

// Reads N and M as whole numbers (the rest of each line skipped), then seven lines per
// entry; a file that ends early leaves the rest empty. A first or second line that is no
// number, or an N outside 0 to MaxCatalogueEntries, raises "Invalid numeric input"; a
// missing file raises "File not found".
CatalogueCells CatalogueCellsFromText(std::string content);
CatalogueCells ReadCatalogueCells(std::string_view path);

// N and M in decimal, then every value of the N entries, one per line, lines ending in CR LF.
std::string CatalogueText(const CatalogueCells& cells);
// Writes the text with the safe save.
void WriteCatalogueCells(std::string_view path, const CatalogueCells& cells);
