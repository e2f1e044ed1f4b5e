/*
 * Drives TDBaseN, the reader that holds a whole table in memory, through one member reader that
 * tests open again and again without closing it. The tables come from the demo writer, from
 * hand-made bytes for heads no writer would produce, and from ogr2ogr as a writer that shares no
 * code with the program. Values are compared with their blanks, since the reader serves the stored
 * bytes untrimmed. Failures are checked by their full text, and by the reader staying closed
 * afterwards.
 */
#include "database/dbase_reader.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"
#include "table_bytes.h"

namespace {

using test_tables::CharTable;
using test_tables::RawTable;

class DBaseReaderTest : public ::testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = dir_.File(name);
    test_tables::WriteFile(path, bytes);
    return path;
  }
  // Sets a new name and opens without a Close before it, so a second call in one test also checks
  // that nothing of the table before is left.
  void OpenFile(const std::string& path) {
    reader_.SetFileName(path);
    reader_.Open();
  }
  // A table written by GDAL's ogr2ogr from a CSV whose .csvt gives the field widths; its
  // path, or empty when ogr2ogr failed.
  std::string WriteWithOgr2ogr() {
    {
      // Both streams live in this inner block so that they are flushed and closed before ogr2ogr
      // reads the files.
      std::ofstream csv(dir_.FsPath() / "forest.csv", std::ios::binary);
      csv << "LX,KZ,P1,NAME\n11500101,12,12.7,Боровое\n115001,-5,,Ёлки-палки\n";
      std::ofstream csvt(dir_.FsPath() / "forest.csvt", std::ios::binary);
      csvt << "\"String(10)\",\"Integer(4)\",\"Real(8.1)\",\"String(12)\"\n";
    }
    const std::string command =
        "cd '" + dir_.FsPath().string() +
        "' && ogr2ogr -f 'ESRI Shapefile' -lco ENCODING=CP1251 out forest.csv 2>/dev/null";
    // A missing ogr2ogr gives a non-zero status and so an empty path; the callers assert on that,
    // so their tests fail instead of being skipped.
    return std::system(command.c_str()) == 0 ? dir_.File("out/forest.dbf") : std::string();
  }
  ScopedProgramDir dir_;
  TDBaseN reader_;
};

TEST_F(DBaseReaderTest, ValuesAreTheStoredBytesWithBlanksAndDeletedRecordsAreRead) {
  demo::DbfWriter t({{"LX", 'C', 10}, {"KZ", 'N', 4}, {"P1", 'N', 6}});
  t.AddRecord({"11500101", "12", "12.7"});
  t.AddRecord({"11500102", "", "-5"}, /*deleted=*/true);
  OpenFile(Write("t.dbf", t.Bytes()));

  ASSERT_EQ(reader_.RecordCount(), 2);
  ASSERT_EQ(reader_.FieldCount, 3);
  EXPECT_EQ(reader_.RecNo, 0);
  EXPECT_EQ(reader_.Values[1], "11500101  ");
  EXPECT_EQ(reader_.Values[2], "  12");
  EXPECT_EQ(reader_.Values[3], "  12.7");
  // The buffer is the whole record with the deletion flag in front: 1 + 10 + 4 + 6 = 21
  // characters, the numbers set to the right.
  EXPECT_EQ(reader_.RecordBuffer, " 11500101    12  12.7");
  reader_.Next();
  EXPECT_EQ(reader_.RecNo, 1);
  // Next steps onto a deleted record like any other; only the first byte of the buffer tells that
  // it is deleted.
  EXPECT_EQ(reader_.RecordBuffer[0], '*');
  EXPECT_EQ(reader_.Values[1], "11500102  ");
  EXPECT_EQ(reader_.Values[2], "    ");
  EXPECT_EQ(reader_.FieldByName("P1"), "    -5");
}

TEST_F(DBaseReaderTest, FieldByNameIsExactAndCaseSensitive) {
  RawTable raw;
  raw.Count = 1;
  // The second name is stored with control characters and blanks around it. The lookup finds it as
  // "KZ", so the ends of the stored name are trimmed, while the case of the letters still counts:
  // "kc" is found and "KC" is not.
  raw.Fields = {{"LX", 3}, {"\x01 KZ \x1f", 2}, {"kc", 1}};
  raw.Records = " abc12x";
  OpenFile(Write("t.dbf", raw.Bytes()));
  struct Case {
    const char* name;
    // A name that is not in the table gives an empty value and no error, so a caller cannot tell
    // it from a missing record by the value alone.
    const char* value;
  } cases[] = {{"LX", "abc"}, {"KZ", "12"}, {"kc", "x"}, {"lx", ""}, {"KC", ""}, {"P1", ""}, {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(reader_.FieldByName(c.name), c.value) << c.name;
  EXPECT_EQ(TDBaseN::GetDescriptorName(reader_.Fields[2]), "KZ");
}

TEST_F(DBaseReaderTest, ReopeningGivesFreshFieldsAndTheSameFirstRecord) {
  // Twelve fields first, then five: "F9" exists only in the wide table, so a value found for it
  // after the second open would be left over from the first.
  demo::DbfWriter wide = CharTable({1, 1, 1, 1, 1, 1, 1, 1, 2, 1, 1, 1});
  wide.AddRecord({"a", "b", "c", "d", "e", "f", "g", "h", "F9", "j", "k", "l"});
  demo::DbfWriter narrow = CharTable({3, 3, 3, 3, 3});
  narrow.AddRecord({"1", "2", "3", "4", "5"});
  narrow.AddRecord({"6", "7", "8", "9", "0"});
  const std::string widePath = Write("wide.dbf", wide.Bytes());
  const std::string narrowPath = Write("narrow.dbf", narrow.Bytes());

  OpenFile(widePath);
  ASSERT_EQ(reader_.FieldCount, 12);
  EXPECT_EQ(reader_.FieldByName("F9"), "F9");
  OpenFile(narrowPath);
  EXPECT_EQ(reader_.FieldCount, 5);
  EXPECT_EQ(reader_.FieldByName("F9"), "");
  EXPECT_EQ(reader_.FieldByName("F5"), "5  ");
  reader_.Last();
  EXPECT_EQ(reader_.Values[1], "6  ");
  // The same name is opened again while the reader stands on the last record; it must come back to
  // record 0 and load its values.
  OpenFile(narrowPath);
  EXPECT_EQ(reader_.RecNo, 0);
  EXPECT_EQ(reader_.Values[1], "1  ");
}

TEST_F(DBaseReaderTest, WritesAndAppendChangeOnlyTheCopy) {
  demo::DbfWriter t = CharTable({4, 2});
  for (const char* v : {"aaaa", "bbbb", "cccc"}) t.AddRecord({v, "x"});
  const std::string path = Write("t.dbf", t.Bytes());
  const std::string before = test_tables::ReadFile(path);
  OpenFile(path);

  // One value too long and one too short for widths 4 and 2: the first is stored as "tool", the
  // second as "y" and a blank.
  reader_.Values[1] = "toolong";
  reader_.Values[2] = "y";
  reader_.WriteRecord(1);
  // Reads the record back because Values still holds what was assigned; only the read shows what
  // was stored.
  reader_.ReadRecord(1);
  EXPECT_EQ(reader_.Values[1], "tool");
  EXPECT_EQ(reader_.Values[2], "y ");
  EXPECT_EQ(reader_.RecordBuffer, " tooly ");

  reader_.Append();
  EXPECT_EQ(reader_.RecordCount(), 4);
  // The count is kept in the header bytes as well as in the reader, and both must move together on
  // an append.
  EXPECT_EQ(dbf::RecordCountOf(reader_.Header), 4u);
  EXPECT_EQ(reader_.RecNo, 3);
  EXPECT_EQ(reader_.Values[1], "    ");
  EXPECT_EQ(reader_.Values[2], "  ");
  reader_.ReadRecord(2);
  EXPECT_EQ(reader_.Values[1], "cccc");
  // The file must still hold the bytes it had before the open, since writes and the append touch
  // memory alone.
  EXPECT_EQ(test_tables::ReadFile(path), before);
}

TEST_F(DBaseReaderTest, RecordsThatDoNotExistGiveEmptyValues) {
  demo::DbfWriter empty = CharTable({3});
  OpenFile(Write("empty.dbf", empty.Bytes()));
  EXPECT_EQ(reader_.Active, 1);
  EXPECT_EQ(reader_.RecordCount(), 0);
  EXPECT_EQ(reader_.Values[1], "");

  demo::DbfWriter one = CharTable({3});
  one.AddRecord({"abc"});
  OpenFile(Write("one.dbf", one.Bytes()));
  // The numbers are one before the first record, one past the last, and two far beyond. With
  // records of 4 bytes the last one lies at an offset that does not fit in 32 bits, so the range
  // has to be settled without overflowing. RecNo still takes the number asked for.
  for (std::int32_t n : {-1, 1, 1000000, 2147483647}) {
    reader_.ReadRecord(n);
    EXPECT_EQ(reader_.RecNo, n);
    EXPECT_EQ(reader_.Values[1], "") << n;
  }
  reader_.Values[1] = "zzz";
  // Writing to a record that does not exist must neither add one nor spill into record 0, which is
  // read back unchanged.
  reader_.WriteRecord(5);
  reader_.ReadRecord(0);
  EXPECT_EQ(reader_.Values[1], "abc");
}

TEST_F(DBaseReaderTest, OpenEmptyGivesATableWithoutFieldsOrRecords) {
  reader_.OpenEmpty();
  EXPECT_EQ(reader_.Active, 1);
  EXPECT_EQ(reader_.FieldCount, 0);
  EXPECT_EQ(reader_.RecordCount(), 0);
  // A table without fields can still grow: the record added has no values, and looking up a field
  // gives an empty text.
  reader_.Append();
  EXPECT_EQ(reader_.RecordCount(), 1);
  EXPECT_EQ(reader_.FieldByName("LX"), "");
  reader_.Close();
  EXPECT_EQ(reader_.Active, 0);
}

TEST_F(DBaseReaderTest, AMissingFileRaisesTheStreamErrorAndLeavesTheReaderClosed) {
  const std::string path = dir_.File("нет.dbf"_w);
  reader_.SetFileName(path);
  try {
    reader_.Open();
    FAIL() << "no error";
  } catch (const EFOpenError& e) {
    EXPECT_EQ(std::string(e.what()), "Cannot open file \"" + path + "\". File not found");
  }
  EXPECT_EQ(reader_.Active, 0);
}

TEST_F(DBaseReaderTest, AFileThatIsNoTableRaisesAnErrorNamingIt) {
  RawTable zeroLength;
  zeroLength.Count = 3;
  zeroLength.Fields = {{"A", 1}};
  std::string zeroBytes = zeroLength.Bytes();
  // Bytes 10 and 11 hold the record length, low byte first. One field of 1 and the deletion flag
  // need 2, which is the figure the message names.
  zeroBytes[10] = zeroBytes[11] = 0;
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  } cases[] = {
      {"empty file", "", "is not a dBase table"},
      {"shorter than a header", std::string("\x03\x01\x02", 3), "is not a dBase table"},
      {"a text file", "Forest inventory of 2013, all forestries\r\n",
       "is not a dBase table: its header length 30318 lies beyond the end of the file (42 bytes)"},
      {"record length 0", zeroBytes,
       "is not a dBase table: its record length is 0 while its deletion flag and fields take 2"},
  };
  // The text file's header length comes from its bytes 8 and 9, "n" and "v": 0x6E + 256 * 0x76 =
  // 30318, far beyond its 42 bytes.
  for (const Case& c : cases) {
    const std::string path = Write("bad.dbf", c.bytes);
    reader_.SetFileName(path);
    try {
      reader_.Open();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const EDBaseFormatError& e) {
      EXPECT_EQ(std::string(e.what()), "\"" + path + "\" " + c.message) << c.what;
    }
    EXPECT_EQ(reader_.Active, 0) << c.what;
  }
}

// A header that does not fit its descriptors or the file is refused with the reason; a file
// that holds fewer records than its header counts serves the whole records it holds and
// says so.
TEST_F(DBaseReaderTest, MalformedTablesAreRefusedWithTheReasonOrServeTheWholeRecordsTheyHold) {
  for (const test_tables::MalformedTable& c : test_tables::MalformedTables()) {
    SCOPED_TRACE(c.what);
    const std::string path = Write("m.dbf", c.bytes);
    if (!test_tables::OpenAsTheCaseSays(reader_, path, c)) continue;
    EXPECT_EQ(reader_.MissingRecordsNote(), test_tables::MissingRecordsNoteOf(path, c));
    // Goes one past the last record on purpose: in a cut table that is the first record the header
    // counts but the file does not hold.
    for (std::int32_t n = 0; n <= c.records; ++n) reader_.ReadRecord(n);
    reader_.Append();
    EXPECT_EQ(reader_.RecordCount(), c.records + 1);
    // After an append the note is empty, even for a table that opened with fewer records than its
    // header counts.
    EXPECT_EQ(reader_.MissingRecordsNote(), "");
  }
}

TEST_F(DBaseReaderTest, ReadsATableWrittenByAnIndependentWriter) {
  const std::string path = WriteWithOgr2ogr();
  ASSERT_FALSE(path.empty());
  OpenFile(path);

  ASSERT_EQ(reader_.RecordCount(), 2);
  ASSERT_EQ(reader_.FieldCount, 4);
  const char* names[] = {"LX", "KZ", "P1", "NAME"};
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(TDBaseN::GetDescriptorName(reader_.Fields[k]), names[k - 1]);
  // The empty P1 of the second line is stored by ogr2ogr as asterisks over the whole width of 8,
  // and the reader hands them on unchanged instead of turning them into a blank or zero.
  const std::vector<std::vector<std::string>> expected = {
      {"11500101  ", "  12", "    12.7", "Боровое     "_w},
      {"115001    ", "  -5", "********", "Ёлки-палки  "_w},
  };
  for (std::int32_t n = 0; n < 2; ++n) {
    reader_.ReadRecord(n);
    for (int k = 1; k <= 4; ++k) EXPECT_EQ(reader_.Values[k], expected[n][k - 1]) << n << "," << k;
  }
}

// The version byte is not read: a table of any version opens when its head fits the file,
// and is refused with the same reason when it does not.
TEST_F(DBaseReaderTest, TheVersionByteIsNotRead) {
  const std::string path = WriteWithOgr2ogr();
  ASSERT_FALSE(path.empty());
  const std::string written = test_tables::ReadFile(path);
  ASSERT_EQ(written[0], 0x03);
  std::string oneOver = written;
  // The fields take 10 + 4 + 8 + 12 = 34 and the flag 1, so the low byte goes from 35 to 36
  // without a carry into byte 11.
  ++oneOver[10];  // the record length one more than the deletion flag and the fields
  for (const unsigned char version : {0x00, 0x01, 0x03, 0x06, 0x44, 0x8C, 0xFF}) {
    std::string bytes = written;
    // Both copies get the same version byte, so each version is tried on a head that fits and on
    // one that does not.
    bytes[0] = oneOver[0] = static_cast<char>(version);
    OpenFile(Write("v.dbf", bytes));
    EXPECT_EQ(reader_.RecordCount(), 2) << int(version);
    EXPECT_EQ(reader_.FieldCount, 4) << int(version);
    reader_.ReadRecord(1);
    EXPECT_EQ(reader_.Values[4], "Ёлки-палки  "_w) << int(version);

    const std::string other = Write("other.dbf", oneOver);
    reader_.SetFileName(other);
    try {
      reader_.Open();
      ADD_FAILURE() << int(version) << ": no error";
    } catch (const EDBaseFormatError& e) {
      EXPECT_EQ(std::string(e.what()),
                "\"" + other +
                    "\" is not a dBase table: its record length is 36 while its deletion "
                    "flag and fields take 35")
          << int(version);
    }
  }
}

}  // namespace
