// The summary of several years driven as an operator: the object chosen in the browse
// dialog, the years counted back across the century, the protocol and the working tables.
#include "services/years_summary_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/date_time.h"
#include "platform/files.h"
#include "platform/text.h"
#include "protocol_lines.h"
#include "services/protocol_window.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"

namespace {

// Drives the summary form with real work files in a REZ folder of its own. Form13 holds the
// protocol that a run writes, and the table store is global, so both are renewed for each test.
class YearsSummaryWindowTest : public ::testing::Test {
 protected:
  // The clock and the REZ folder are ready before the forms are created, because Form22 takes its
  // last year, 2013 here, and its starting folder at creation.
  void SetUp() override {
    ResetTableStoreForTesting();
    datetime::SetNowForTesting(datetime::DateTime{2013, 11, 2, 10, 0, 0});
    files::CreateDir(rez_);
    form13_.reset(CreateForm(Form13));
    form_.reset(CreateForm(Form22));
  }
  // The globals do not own the forms, so they are set to null once the forms are gone, and the
  // shared store is cleared for the next test.
  void TearDown() override {
    form_.reset();
    form13_.reset();
    Form22 = nullptr;
    Form13 = nullptr;
    datetime::SetNowForTesting(std::nullopt);
    ResetTableStoreForTesting();
  }

  // A work file of the object for a two-digit year: left columns 1 and 2 of type 1's first
  // row and one right cell carry the value.
  void PutYear(const std::string& yy, std::int32_t value) {
    TableSet set;
    set.Left(1).At(1, 1) = value;
    set.Left(1).At(1, 2) = 2 * value;
    set.Left(1).At(1, 5) = 1;  // typed by the operator; emptied by the derivation
    set.Right(2).At(4, 3) = value;
    // The year is the last two digits of the extension: "01" gives 11070101.001 and "99" gives
    // 11070101.099.
    files::WriteFileAtomic(files::JoinPath(rez_, "11070101.0" + yy), WorkFileBytes(set));
  }
  // The answer is queued before the dialog opens. The named file need not exist, since choosing it
  // only supplies the folder and the object name.
  void ChooseObject(const std::string& name) {
    script_.NextFileName(files::JoinPath(rez_, name));
    form_->FilenameEdit1->Browse();
  }
  // An object must have been chosen first: until then Button1 is disabled and a click on it does
  // nothing.
  void Run(int lastYear, int years) {
    form_->SpinEdit1->SetValue(lastYear);
    form_->SpinEdit2->SetValue(years);
    form_->Button1->click();
  }
  std::string RezUtf8(const std::string& name) const { return text::Cp1251ToUtf8(files::JoinPath(rez_, name)); }

  ScopedProgramDir dir_;
  std::string rez_ = dir_.File("REZ");
  dialogs::ScriptedDialogs script_;
  std::unique_ptr<TForm13> form13_;
  std::unique_ptr<TForm22> form_;
};

TEST_F(YearsSummaryWindowTest, CreationTakesTheYearAndTheProgramFolder) {
  EXPECT_EQ(form_->SpinEdit1->Value(), 2013);
  EXPECT_EQ(form_->SpinEdit2->Value(), 5);
  EXPECT_EQ(FromQ(form_->Edit1->text()), ".p13");  // no object chosen yet, and no folder shown
  EXPECT_EQ(form_->FilenameEdit1->Text(), " ");
  EXPECT_EQ(form_->FilenameEdit1->InitialDir(), rez_);
  EXPECT_FALSE(form_->Button1->isEnabled());
  EXPECT_FALSE(form_->Button3->isEnabled());

  datetime::SetNowForTesting(datetime::DateTime{2026, 1, 1, 0, 0, 0});
  // A second form goes into a local pointer, while the fixture keeps its own form in form_.
  TForm22* later = nullptr;
  std::unique_ptr<TForm22> owner(CreateForm(later));
  EXPECT_EQ(later->SpinEdit1->Value(), 2020);  // the box keeps 1999 to 2020
  EXPECT_EQ(FromQ(later->Edit1->text()), ".p20");
  Form22 = form_.get();
}

TEST_F(YearsSummaryWindowTest, ChosenFileGivesTheFolderAndTheObjectName) {
  form_->FilenameEdit1->Browse();  // cancelled
  EXPECT_FALSE(form_->Button1->isEnabled());
  EXPECT_EQ(FromQ(form_->Label1->text()), "Найти объект "_w);
  EXPECT_EQ(script_.fileRequests.back().filter, " файлы (??????00.00?)|??????00.00?"_w);

  ChooseObject("11070101.012");
  // The name is the part before the dot. The chosen extension .012 does not set the year: Edit1
  // ends in .p13 because SpinEdit1 still reads 2013.
  EXPECT_EQ(form_->ObjectName, "11070101");
  EXPECT_EQ(FromQ(form_->Edit1->text()), rez_ + "/11070101.p13");
  EXPECT_EQ(FromQ(form_->Label1->text()), "Найден объект"_w);
  EXPECT_TRUE(form_->Button1->isEnabled());
  form_->SpinEdit1->SetValue(2001);
  EXPECT_EQ(FromQ(form_->Edit1->text()), rez_ + "/11070101.p01");
}

// Five years back from 2001 are 2001, 2000, 1999, 1998 and 1997, so the two-digit part runs from
// 01 through 00 to 99. Two of them have no file and are reported without stopping the sum.
TEST_F(YearsSummaryWindowTest, SumsTheYearsBackAcrossTheCentury) {
  PutYear("01", 10);
  PutYear("99", 200);
  PutYear("97", 3000);
  PutYear("96", 40000);  // a year before the five summed
  ChooseObject("11070101.001");
  WorkingSet.Right(1).At(1, 1) = 5;  // the tables before the summary
  Run(2001, 5);

  EXPECT_EQ(ProtocolLines(), (std::vector<std::string>{
                            "11070101.001 " + RezUtf8("11070101.001"),
                            "11070101.000  файл не найден",
                            "11070101.099 " + RezUtf8("11070101.099"),
                            "11070101.098  файл не найден",
                            "11070101.097 " + RezUtf8("11070101.097"),
                        }));
  // The three files found give 10 + 200 + 3000 = 3210, and column 2 gives twice that. Column 3 is
  // column 2 less column 1: 6420 - 3210 = 3210. The 5 put into the right table beforehand must be
  // gone.
  TableSet expected;
  expected.Left(1).At(1, 1) = 3210;
  expected.Left(1).At(1, 2) = 6420;
  expected.Left(1).At(1, 3) = 3210;  // the increase derived again; column 5 emptied
  expected.Right(2).At(4, 3) = 3210;
  EXPECT_EQ(WorkFileBytes(WorkingSet), WorkFileBytes(expected));
  EXPECT_TRUE(form_->Button3->isEnabled());
}

TEST_F(YearsSummaryWindowTest, OneYearDoesNothingButClear) {
  // The file exists, so it is the count of one year, not a missing file, that keeps the sum from
  // being made.
  PutYear("13", 10);
  ChooseObject("11070101.013");
  Form13->Memo1->SetLines({"старый протокол"_w});
  AccumulatorSet.Right(1).At(1, 1) = 7;
  WorkingSet.Right(1).At(1, 1) = 5;
  Run(2013, 1);
  // The old protocol and the accumulator are emptied, but the working tables keep their 5 and
  // Button3 stays disabled.
  EXPECT_EQ(Form13->Memo1->Count(), 0);
  EXPECT_EQ(AccumulatorSet.Right(1).At(1, 1), 0);
  EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 5);
  EXPECT_FALSE(form_->Button3->isEnabled());
}

TEST_F(YearsSummaryWindowTest, NoFileFoundGivesEmptyTables) {
  ChooseObject("11070101.013");
  WorkingSet.Right(1).At(1, 1) = 5;
  WorkingSet.Left(2).At(3, 1) = 9;
  Run(2013, 2);
  EXPECT_EQ(ProtocolLines(), (std::vector<std::string>{"11070101.013  файл не найден", "11070101.012  файл не найден"}));
  // Two years were asked for, so the run does take place, and its empty sum replaces the earlier 5
  // and 9.
  EXPECT_EQ(WorkFileBytes(WorkingSet), WorkFileBytes(*std::make_unique<TableSet>()));
}

TEST_F(YearsSummaryWindowTest, ShortFileIsAddedWithItsMissingCellsAsZeroAndReported) {
  // Twelve bytes fill just three four-byte cells, each reading 0x01010101 in either byte order.
  // The third is derived again as column 2 less column 1, which gives 0.
  files::WriteFileAtomic(files::JoinPath(rez_, "11070101.013"), std::string(12, '\1'));
  ChooseObject("11070101.013");
  Run(2013, 2);
  EXPECT_EQ(ProtocolLines(), (std::vector<std::string>{
                            "11070101.013 " + RezUtf8("11070101.013"),
                            "11070101.013  файл короче рабочего файла, недостающие ячейки приняты за 0",
                            "11070101.012  файл не найден",
                        }));
  EXPECT_EQ(WorkingSet.Left(1).At(1, 1), 0x01010101);
  EXPECT_EQ(WorkingSet.Left(1).At(1, 2), 0x01010101);
  EXPECT_EQ(WorkingSet.Left(1).At(1, 3), 0);  // derived again from columns 1 and 2
  EXPECT_EQ(WorkingSet.Left(1).At(2, 1), 0);  // beyond the file's end
}

}  // namespace
