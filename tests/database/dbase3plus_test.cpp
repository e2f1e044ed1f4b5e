/*
 * Runs TDBase3Plus, the table class that works on the file itself, against small tables written
 * into the test's folder. What it writes is checked twice, in the raw bytes of the file and by
 * opening the file again with TDBaseN. Failing opens must raise the run-time error or the format
 * refusal and leave the table closed. The last test covers the component the data module owns.
 */
#include "database/dbase3plus.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "database/data_module.h"
#include "database/dbase_reader.h"
#include "platform/files.h"
#include "support/program_dir.h"
#include "table_bytes.h"

namespace {

class DBase3PlusTest : public ::testing::Test {
 protected:
  std::string ThreeRecords() {
    demo::DbfWriter t = test_tables::CharTable({4, 2});
    for (const char* v : {"aaaa", "bbbb", "cccc"}) t.AddRecord({v, "x"});
    const std::string path = dir_.File("t.dbf");
    test_tables::WriteFile(path, t.Bytes());
    return path;
  }
  ScopedProgramDir dir_;
};

TEST_F(DBase3PlusTest, WritesAndAppendReachTheFile) {
  const std::string path = ThreeRecords();
  {
    TDBase3Plus table;
    table.SetFileName(path);
    table.Open();
    EXPECT_EQ(table.Values[1], "aaaa");
    table.Values[1] = "dd";
    table.Values[2] = "yyy";
    table.WriteRecord(1);
    table.Append();
    EXPECT_EQ(table.RecNo, 3);
    EXPECT_EQ(table.Values[1], "    ");
    // Destroyed while open: closed first.
  }
  const std::string bytes = test_tables::ReadFile(path);
  // The records start after 32 bytes of head, 32 for each of the two fields and one closing byte,
  // at 97. Each takes 7 bytes: the deletion flag, 4 and 2.
  const std::size_t hl = 32 + 2 * 32 + 1;
  EXPECT_EQ(bytes[4], 4);
  // The end-of-file byte gives way to the new record; none is written after it.
  EXPECT_EQ(bytes.substr(hl), std::string(" aaaax ") + " dd  yy" + " ccccx " + "       ");

  TDBaseN reader;
  reader.SetFileName(path);
  reader.Open();
  EXPECT_EQ(reader.RecordCount(), 4);
  reader.ReadRecord(1);
  EXPECT_EQ(reader.Values[1], "dd  ");
}

TEST_F(DBase3PlusTest, FileFailuresRaiseTheRunTimeError) {
  const std::string readOnly = ThreeRecords();
  ::chmod(files::SystemPath(readOnly).c_str(), 0444);
  std::vector<std::pair<std::string, std::string>> cases = {{dir_.File("missing.dbf"), "File not found"}};
  if (::geteuid() != 0) cases.push_back({readOnly, "File access denied"});  // root may write anything
  for (const auto& [path, text] : cases) {
    TDBase3Plus table;
    table.SetFileName(path);
    try {
      table.Open();
      ADD_FAILURE() << path << ": no error";
    } catch (const EInOutError& e) {
      EXPECT_EQ(std::string(e.what()), text);
    }
    // A failed Open must not leave the table marked as open, whichever error ended it.
    EXPECT_EQ(table.Active, 0);
  }
}

// The reader on the file checks the head as the reader in memory does.
TEST_F(DBase3PlusTest, MalformedTablesAreRefusedOrServedAsInMemory) {
  const std::string path = dir_.File("m.dbf");
  for (const test_tables::MalformedTable& c : test_tables::MalformedTables()) {
    SCOPED_TRACE(c.what);
    test_tables::WriteFile(path, c.bytes);
    TDBase3Plus table;
    test_tables::OpenAsTheCaseSays(table, path, c);
  }
}

TEST_F(DBase3PlusTest, DataModuleOwnsOneMoreComponent) {
  TDataModule2 module;
  ASSERT_NE(module.DBase3Plus1, nullptr);
  EXPECT_EQ(module.DBase3Plus1->FileName, "");
  EXPECT_EQ(module.DBase3Plus1->OwnedCount(), 0u);
  module.DataModule2Create();
  EXPECT_EQ(module.DBase3Plus1->OwnedCount(), 1u);
}

}  // namespace
