// The forward reading of a table serves, record by record and field by field, what the
// reader in memory serves, across blocks and for malformed tables, and fails as it does.
#include "database/dbf_scan.h"

#include <gtest/gtest.h>

#include "database/dbase_reader.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"
#include "table_bytes.h"

namespace {

// Turns a table into one flat list of values by each reader, so that two lists can be compared
// whole. Asking also for field 0 and the field past the last puts the edges of the field range
// into the comparison.
class DbfScanTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& bytes) {
    const std::string path = dir_.File("t.dbf");
    test_tables::WriteFile(path, bytes);
    return path;
  }
  // Every value of every record, fields 0 to one past the last, by each reader.
  static std::vector<std::string> InMemory(const std::string& path) {
    // Values is indexed only for fields 1 to FieldCount; for the two outside, the empty text the
    // scan must give is put in by hand.
    TDBaseN reader;
    reader.SetFileName(path);
    reader.Open();
    std::vector<std::string> values;
    for (std::int32_t n = 0; n < reader.RecordCount(); ++n) {
      reader.ReadRecord(n);
      for (int k = 0; k <= reader.FieldCount + 1; ++k)
        values.push_back(k >= 1 && k <= reader.FieldCount ? reader.Values[k] : "");
    }
    return values;
  }
  static std::vector<std::string> Scanned(const std::string& path, int fieldCount) {
    // NextBlock comes before any Field, and the record index starts again at 0 in each block, so
    // the running record number has to be kept by whoever needs it.
    TDbfScan scan(path);
    std::vector<std::string> values;
    while (scan.NextBlock())
      for (std::int32_t i = 0; i < scan.BlockRecords(); ++i)
        for (int k = 0; k <= fieldCount + 1; ++k) values.emplace_back(scan.Field(i, scan.Span(k)));
    return values;
  }
  ScopedProgramDir dir_;
};

TEST_F(DbfScanTest, ServesWhatTheReaderInMemoryServes) {
  std::vector<test_tables::MalformedTable> cases = test_tables::MalformedTables();
  demo::DbfWriter large({{"LX", 'C', 8}, {"KZ", 'N', 4}, {"P1", 'N', 10}});
  for (int i = 0; i < 30000; ++i)
    large.AddRecord({"115001" + std::to_string(i % 97), std::to_string(i), "7"});
  // 30000 records of 23 bytes make 690000 bytes after the header.
  cases.push_back({"several blocks", large.Bytes(), "", 30000, 30000, 3, "         7"});
  // A header of 129 bytes and records of 23: 8690 whole records in 200000 bytes.
  cases.push_back({"several blocks, cut", large.Bytes().substr(0, 200000), "", 8690, 30000, 3, "         7"});
  cases.push_back({"no records", test_tables::CharTable({3, 4}).Bytes(), "", 0, 0, 2, ""});
  for (const test_tables::MalformedTable& c : cases) {
    // Tables that must be refused have no values to compare; the next test takes them.
    if (!c.refusal.empty()) continue;
    SCOPED_TRACE(c.what);
    const std::string path = Write(c.bytes);
    const std::vector<std::string> scanned = Scanned(path, c.fields);
    // The expected size is counted from the case, so two readers that both stop early do not pass
    // as equal. 30000 records of 3 fields give 30000 * 5 = 150000 values.
    EXPECT_EQ(scanned.size(), static_cast<std::size_t>(c.records * (c.fields + 2)));
    EXPECT_TRUE(scanned == InMemory(path));
    EXPECT_EQ(TDbfScan(path).MissingRecordsNote(), test_tables::MissingRecordsNoteOf(path, c));
    TDBaseN reader;
    reader.SetFileName(path);
    reader.Open();
    // Names the table lacks are asked for too, along with a lower-case and an empty one: both
    // readers must answer alike for a miss as well as for a hit.
    for (const char* name : {"A", "B", "F2", "F64", "KZ", "P1", "b", ""})
      EXPECT_EQ(TDbfScan(path).FieldNumber(name), reader.FieldNumber(name)) << name;
  }
}

TEST_F(DbfScanTest, FailsWithTheErrorsOfTheReaderInMemory) {
  const std::string missing = dir_.File("нет.dbf"_w);
  try {
    TDbfScan scan(missing);
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + missing + "\". File not found");
  }
  std::vector<test_tables::MalformedTable> cases = test_tables::MalformedTables();
  // The refusal "?" is never compared with a message; it only has to be non-empty so that the loop
  // below keeps the case.
  for (const std::string& bytes : {std::string(), std::string("\x03\x01\x02", 3), std::string(40, 'x')})
    cases.push_back({"no table", bytes, "?"});
  for (const test_tables::MalformedTable& c : cases) {
    if (c.refusal.empty()) continue;
    SCOPED_TRACE(c.what);
    const std::string path = Write(c.bytes);
    TDBaseN reader;
    reader.SetFileName(path);
    // Stays as it is if the reader in memory accepts the table; the scan's message then differs
    // from it and the test fails.
    std::string inMemory = "no error";
    try {
      reader.Open();
    } catch (const EDBaseFormatError& e) {
      inMemory = e.what();
    }
    try {
      // The constructor alone must throw, before any block is asked for.
      TDbfScan scan(path);
      ADD_FAILURE() << "no error";
    } catch (const EDBaseFormatError& e) {
      EXPECT_EQ(std::string(e.what()), inMemory);
    }
  }
}

}  // namespace
