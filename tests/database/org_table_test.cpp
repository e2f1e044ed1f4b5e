/*
 * Checks how the subject list and the forestry list are drawn from an organisation table. Each
 * test writes a table, lets org_table read it through a shared TDBaseN and compares the lines or
 * records that come out. Both lists are filled by position and not by field name, so the tables
 * are built with the used columns in fixed places. The expected texts keep the blanks that fill up
 * the name column.
 */
#include "database/org_table.h"

#include <gtest/gtest.h>

#include "demo_installation.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"
#include "table_bytes.h"

namespace {

// One row's used columns; Table fills the others with fixed or empty values.
struct Org {
  std::string Code, Kind, Type, Subject, Name;
};

class OrgTableTest : public ::testing::Test {
 protected:
  // Settings is shared by the whole program, so it is reset before and after each test to keep one
  // test's values out of the next.
  void SetUp() override { ResetSettingsForTesting(); }
  void TearDown() override { ResetSettingsForTesting(); }

  // An organisation table with the used fields at positions 3, 4, 7, 8 and 12.
  std::string Table(const std::vector<Org>& rows, std::uint8_t typeWidth = 3) {
    demo::DbfWriter t = test_tables::CharTable({5, 2, 8, 2, 11, 10, typeWidth, 4, 10, 5, 5, 30});
    // The name is stored in the DOS code page, while the tests expect it back in the Windows one,
    // so the conversion on reading is covered by every comparison of names.
    for (const Org& o : rows) t.AddRecord({"1", "01", o.Code, o.Kind, "", "", o.Type, o.Subject, "", "", "", demo::WinToDos(o.Name)});
    const std::string path = dir_.File("slv_org_11.dbf");
    test_tables::WriteFile(path, t.Bytes());
    return path;
  }
  std::vector<std::string> Subjects(const std::string& path) {
    // The list starts with a line in it, which no expected result holds: filling must replace the
    // list, not add to it.
    std::vector<std::string> lines = {"old line"};
    org_table::FillSubjectList(reader_, path, lines);
    return lines;
  }
  std::vector<std::string> Forestries(const std::string& path, const std::string& subject) {
    org_table::LoadForestryList(reader_, path, subject, forestries_);
    std::vector<std::string> out;
    for (const LSHrec& f : forestries_) out.push_back(f.Code + "|" + f.Kind + "|" + f.Name);
    return out;
  }
  // The text must not be longer than the width, or the unsigned difference wraps round to a huge
  // count.
  static std::string Pad(const std::string& s, std::size_t width) { return s + std::string(width - s.size(), ' '); }

  ScopedProgramDir dir_;
  TDBaseN reader_;
  std::vector<LSHrec> forestries_;  // the list the reader fills
};

// The order matters. Record 0 is no "Sub" row and still belongs in the subject list; the last row
// is one, so a loop that stops a record early loses it. One code ends in "00", one row has kind 5,
// and one forestry belongs to another subject.
const std::vector<Org> kRegion = {
    {"11000000", "9", "Fed", "1100", "Агентство"_w},
    {"11500000", "1", "Sub", "1150", "Лесная область"_w},
    {"11500100", "1", "Upr", "1150", "Управление"_w},
    {"11500101", "1", "Les", "1150", "Боровое"_w},
    {"11500201", "5", "Les", "1150", "Парк Ёлки"_w},
    {"11507601", "2", "Les", "1150", "Военное"_w},
    {"11600101", "1", "Les", "1160", "Чужое"_w},
    {"11600000", "1", "Sub", "1160", "Озёрный край"_w},
};

TEST_F(OrgTableTest, SubjectLinesStartWithRecordZeroAndTakeEverySubject) {
  const std::vector<std::string> lines = Subjects(Table(kRegion));
  const std::vector<std::string> expected = {
      "1100 11000000 " + Pad("Агентство"_w, 30),
      "1150 11500000 " + Pad("Лесная область"_w, 30),
      "1160 11600000 " + Pad("Озёрный край"_w, 30),
  };
  EXPECT_EQ(lines, expected);
}

TEST_F(OrgTableTest, SubjectTypeMustFillTheWholeField) {
  // In a field of 4 the type reads "Sub" and a blank, which does not equal "Sub". What is left is
  // the one line of record 0, taken without a look at its type.
  EXPECT_EQ(Subjects(Table(kRegion, /*typeWidth=*/4)).size(), 1u);
}

TEST_F(OrgTableTest, SmallTablesAreReadCompletely) {
  struct Case {
    std::vector<Org> rows;
    std::size_t subjects;
    // A single "Les" row counts as a subject because it is record 0. Put before a "Sub" row it
    // gives two subjects; with the "Sub" row first there is only one, so record 0 is not listed
    // twice.
    std::size_t forestries;
  } cases[] = {
      {{}, 0, 0},
      {{kRegion[3]}, 1, 1},
      {{kRegion[3], kRegion[1]}, 2, 1},
      {{kRegion[1], kRegion[3]}, 1, 1},
  };
  for (const Case& c : cases) {
    const std::string path = Table(c.rows);
    EXPECT_EQ(Subjects(path).size(), c.subjects) << c.rows.size();
    EXPECT_EQ(Forestries(path, "1150").size(), c.forestries) << c.rows.size();
    // The reader is handed in by the caller but closed again after each load, also for an empty
    // table.
    EXPECT_EQ(reader_.Active, 0);
  }
}

TEST_F(OrgTableTest, ForestryListTakesTheSubjectsForestriesButNotCodesEndingInDoubleZero) {
  const std::string path = Table(kRegion);
  const std::vector<std::string> expected = {
      "11500101|1|" + Pad("Боровое"_w, 30),
      "11500201|5|" + Pad("Парк Ёлки"_w, 30),
      "11507601|2|" + Pad("Военное"_w, 30),
  };
  EXPECT_EQ(Forestries(path, "1150"), expected);
  EXPECT_EQ(Forestries(path, "1160"), std::vector<std::string>{"11600101|1|" + Pad("Чужое"_w, 30)});
  // The subject must match as a whole: "115" is the beginning of "1150" and still finds nothing.
  // The list filled by the call before is emptied all the same.
  EXPECT_TRUE(Forestries(path, "115").empty());
  EXPECT_EQ(forestries_.size(), 0u);
  EXPECT_TRUE(Settings.ForestryList.empty());  // the settings record is not the reader's

  std::vector<std::string> lines;
  Forestries(path, "1150");
  AddForestryLines(forestries_, lines);
  // The row of kind 5 is in the loaded list but gets no line here, so line numbers and list
  // positions differ from there on.
  EXPECT_EQ(lines, (std::vector<std::string>{"11500101 " + Pad("Боровое"_w, 30),
                                             "11507601 " + Pad("Военное"_w, 30)}));
}

TEST_F(OrgTableTest, AMissingTableLeavesTheForestryListEmpty) {
  // Loads a good table first, so that the empty list after the error shows that the old entries
  // were dropped and not merely that none were added.
  Forestries(Table(kRegion), "1150");
  ASSERT_FALSE(forestries_.empty());
  EXPECT_THROW(org_table::LoadForestryList(reader_, dir_.File("missing.dbf"), "1150", forestries_),
               EFOpenError);
  EXPECT_TRUE(forestries_.empty());
}

TEST_F(OrgTableTest, ProgressCountsTheRecords) {
  std::vector<std::int32_t> starts;
  int steps = 0;
  const org_table::Progress progress{[&](std::int32_t n) { starts.push_back(n); }, [&] { ++steps; }};
  const std::string path = Table(kRegion);
  std::vector<std::string> lines;
  org_table::FillSubjectList(reader_, path, lines, progress);
  org_table::LoadForestryList(reader_, path, "1150", forestries_, progress);
  EXPECT_EQ(starts, (std::vector<std::int32_t>{8, 8}));
  // Both loads announce 8 records, but the subject list takes record 0 before it starts counting
  // steps and reports 7; the forestry list reports all 8.
  EXPECT_EQ(steps, 7 + 8);
  EXPECT_EQ(org_table::LoadingCaption(path), "Выбираются данные из "_w + path);
}

TEST_F(OrgTableTest, ATableWithFewerFieldsGivesEmptyValuesForTheMissingOnes) {
  // The wide table is read first with the same reader, so its type, subject and name would show up
  // below if they outlived the second open.
  Subjects(Table(kRegion));
  demo::DbfWriter narrow = test_tables::CharTable({1, 1, 8, 1});
  narrow.AddRecord({"1", "1", "11500101", "1"});
  const std::string path = dir_.File("narrow.dbf");
  test_tables::WriteFile(path, narrow.Bytes());
  // The line is subject, blank, code, blank, name; with only four fields the subject and the name
  // are empty and both blanks remain.
  EXPECT_EQ(Subjects(path), std::vector<std::string>{" 11500101 "});
}

TEST_F(OrgTableTest, DemoOrganisationTableGivesTheSubjectsAndTheirForestries) {
  demo::DemoOptions options;
  options.Years = {2013};
  options.Forestries = 3;
  demo::MakeDemoInstallation(dir_.Path(), options);
  const std::string path = dir_.File("Sylvar13_11/NSI13_11/slv_org_11.dbf");
  const std::vector<std::string> subjects = Subjects(path);
  ASSERT_EQ(subjects.size(), 3u);
  EXPECT_EQ(subjects[1], "1150 11500000 " + Pad("Лесная область"_w, 60));
  const std::vector<std::string> forestries = Forestries(path, "1150");
  // Three forestries were asked for; the demo table adds the park and the one with code 11507601,
  // which makes five for the subject.
  ASSERT_EQ(forestries.size(), 5u);
  EXPECT_EQ(forestries[3], "11500201|5|" + Pad("Национальный парк \"Озёрный\""_w, 60));
  EXPECT_EQ(forestries[4].substr(0, 10), "11507601|1");
}

}  // namespace
