// The code catalogue as its editor reads and writes it: counts, seven values per entry
// whatever the second line says, short files, broken counts, and a byte-exact write-back.
#include "database/catalogue_cells.h"

#include <gtest/gtest.h>

#include <optional>

#include "demo_installation.h"
#include "platform/files.h"

namespace {

using Entry = std::array<std::string, CatalogueRowValues>;

// n and m are the counts expected from the first two lines of text.
struct ReadCase {
  const char* name;
  std::string text;
  std::int64_t n, m;
  std::vector<Entry> entries;
};

// Values are kept as text, " 3 " and "12x" included, while a count may have text behind it: "5
// values" gives 5. Even then seven values, a to g, make the entry and h is ignored. Lines missing
// at the end become empty values.
const ReadCase kReadCases[] = {
    {"TwoEntries",
     "2\r\n7\r\n1\r\n0\r\n11\r\n1\r\n1\r\n1\r\n1\r\n 3 \r\n\r\n12x\r\n4\r\n3\r\n5\r\n2\r\n",
     2,
     7,
     {{"1", "0", "11", "1", "1", "1", "1"}, {" 3 ", "", "12x", "4", "3", "5", "2"}}},
    {"CountsWithTrailingText",
     "1 entry\n5 values\na\nb\nc\nd\ne\nf\ng\nh\n",
     1,
     5,
     {{"a", "b", "c", "d", "e", "f", "g"}}},
    {"FileEndsEarly", "2\n7\na\nb\n", 2, 7, {{"a", "b", "", "", "", "", ""}, {"", "", "", "", "", "", ""}}},
    {"Empty", "", 0, 0, {}},
};

TEST(CatalogueCells, ReadsSevenValuesPerEntry) {
  for (const ReadCase& c : kReadCases) {
    SCOPED_TRACE(c.name);
    const CatalogueCells cells = CatalogueCellsFromText(c.text);
    EXPECT_EQ(cells.EntryCount, c.n);
    EXPECT_EQ(cells.ValuesPerEntry, c.m);
    EXPECT_EQ(cells.Entries, c.entries);
  }
}

TEST(CatalogueCells, ABrokenCountIsAnInputError) {
  // Covers text without leading digits, a negative count, 10001 and a count too large for 32 bits.
  for (const char* text : {"x\n7\n", "2\nseven\n", "-1\n7\n", "10001\n7\n", "99999999999\n7\n"}) {
    SCOPED_TRACE(text);
    try {
      CatalogueCellsFromText(text);
      ADD_FAILURE() << "no error";
    } catch (const EInOutError& e) {
      EXPECT_STREQ(e.what(), "Invalid numeric input");
    }
  }
}

TEST(CatalogueCells, WritesBackWhatItReadByteForByte) {
  // The other read cases could not come back unchanged: they have bare line feeds, or no count
  // lines at all.
  const std::string texts[] = {kReadCases[0].text, demo::CatalogueText()};
  for (const std::string& text : texts) EXPECT_EQ(CatalogueText(CatalogueCellsFromText(text)), text);
  // The 9 is kept as read, yet seven value lines are written: a, b and five empty ones.
  EXPECT_EQ(CatalogueText(CatalogueCellsFromText("1\n9\na\nb\n")),
            "1\r\n9\r\na\r\nb\r\n\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(CatalogueText(CatalogueCells{}), "0\r\n0\r\n");
}

}  // namespace
