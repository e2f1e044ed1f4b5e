// The main menu's "Свод", "Запись на дискету" and "Свод годовых записок": the fields each
// hands to its window, and what "Свод" does with the tables after its window has closed.
#include <gtest/gtest.h>

#include <QComboBox>

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "services/diskette_window.h"
#include "services/protocol_window.h"
#include "services/summary_window.h"
#include "services/years_summary_window.h"
#include "table_cells.h"
#include "tool_windows_fixture.h"
#include "toolkit/qtext.h"

namespace {

const std::string kSubject = "11070000";
const std::string kPart = "11070100";

// A work file whose type-1 rows carry one left and one right value.
std::string WorkFile(std::int32_t left1, std::int32_t left2, std::int32_t right) {
  TableSet set;
  set.Left(1).At(1, 1) = left1;
  set.Left(1).At(1, 2) = left2;
  set.Right(1).At(1, 1) = right;
  return WorkFileBytes(set);
}

class SummaryCommandsTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    windows_ = {CreateForm(FormSvod), CreateForm(Form12), CreateForm(Form22)};
  }
  void TearDown() override {
    for (TForm* form : windows_) delete form;
    FormSvod = nullptr;
    Form12 = nullptr;
    Form22 = nullptr;
    ToolWindowsTest::TearDown();
  }
  // The main window at a level, on the subject "11070000", with two forestries.
  void StartAtLevel(int level, std::uint8_t inObjectUnits = 0) {
    Settings.Level = static_cast<std::uint8_t>(level);
    Settings.SummaryInObjectUnits = inObjectUnits;
    Settings.ObjectCode = level == 2 ? kSubject : "11070101";
    Settings.SubjectList = {{1, kSubject, "Область"_w}, {1, kPart, "Часть области"_w}};
    Settings.ForestryList = {{1, "11070101", '1', "Северное"_w}, {1, "11070102", '1', "Южное"_w}};
    WriteSettingsFile();
    Put("11070101.013", WorkFile(10, 30, 12340));
    Put("11070102.013", WorkFile(5, 1, 10));
    Start();
  }
  void Put(const std::string& name, const std::string& bytes) { files::WriteFileAtomic(dir_.File("REZ/" + name), bytes); }
  // In the summary window: the result object (or none), the forestries ticked by hand, the run.
  void RunSummary(int resultIndex) {
    InModalWindow(FormSvod, [resultIndex] {
      FormSvod->CheckBox4->setChecked(false);
      if (resultIndex >= 0) {
        FormSvod->ComboBox1->setCurrentIndex(resultIndex);
        emit FormSvod->ComboBox1->activated(resultIndex);
      }
      for (int i = 0; i < FormSvod->CheckListBox1->Count(); ++i)
        FormSvod->CheckListBox1->item(i)->setCheckState(Qt::Checked);
      FormSvod->Button1->click();
    });
    form_->N13->trigger();
  }

  std::vector<TForm*> windows_;
};

TEST_F(SummaryCommandsTest, SummaryAtForestryLevelIsRefused) {
  StartAtLevel(1);
  form_->N13->trigger();
  EXPECT_EQ(Seen(dialogs_).back(), "information ok: Сохраните все файлы лесничеств и переключите уровень на ОБЛ ,"
                                   "а затем снова выберите СВОД");
  EXPECT_EQ(form_->DataChanged, 0);
  EXPECT_EQ(FormSvod->ObjectIndex, 0);
  EXPECT_TRUE(FormSvod->WorkFileExt.empty());
}

TEST_F(SummaryCommandsTest, SummaryGetsItsFieldsFromTheMainWindow) {
  StartAtLevel(2, 1);
  form_->ComboBox1->setCurrentIndex(1);
  InModalWindow(FormSvod, [this] {
    EXPECT_EQ(FormSvod->InObjectUnits, 1);
    EXPECT_EQ(FormSvod->WorkFileExt, ".013");
    EXPECT_EQ(FromQ(FormSvod->Edit2->text()), dir_.File("REZ"));
    EXPECT_EQ(FormSvod->ObjectIndex, 1);
    EXPECT_EQ(FormSvod->ResultReady, 0);
  });
  form_->N13->trigger();
  EXPECT_EQ(form_->DataChanged, 1);  // whatever happened in the window
}

// The result written for the current object is what the main window reads back.
TEST_F(SummaryCommandsTest, ResultOfTheCurrentObjectIsReadBack) {
  StartAtLevel(2);
  RunSummary(0);
  const std::string result = files::ReadFileBytes(dir_.File("REZ/11070000.013"));
  TableSet expected;
  expected.Right(1).At(1, 1) = 124;  // 12350 in subject units
  EXPECT_EQ(result, WorkFileBytes(expected));
  EXPECT_EQ(NonZeroCells(WorkingSet), NonZeroCells(expected));
  EXPECT_EQ(form_->DataChanged, 1);
  EXPECT_TRUE(Seen(dialogs_).empty());
}

// A result written for another object: the current object's own work file comes back when
// there is one; without one the summary's result stays, its differences derived.
TEST_F(SummaryCommandsTest, ResultOfAnotherObjectReloadsTheCurrentOnesFile) {
  struct Case {
    bool CurrentFileExists;
  };
  for (const Case& c : {Case{true}, Case{false}}) {
    TearDown();
    SetUp();
    if (c.CurrentFileExists)
      Put("11070000.013", WorkFile(1, 2, 3));
    else
      files::DeleteFile(dir_.File("REZ/11070000.013"));
    StartAtLevel(2, 1);
    RunSummary(1);
    EXPECT_EQ(files::ReadFileBytes(dir_.File("REZ/11070100.013")), WorkFile(15, 31, 12350));
    TableSet expected;
    expected.Left(1).At(1, 1) = c.CurrentFileExists ? 1 : 15;
    expected.Left(1).At(1, 2) = c.CurrentFileExists ? 2 : 31;
    expected.Left(1).At(1, 3) = c.CurrentFileExists ? 0 : 16;  // the increase, derived
    expected.Right(1).At(1, 1) = c.CurrentFileExists ? 3 : 12350;
    EXPECT_EQ(NonZeroCells(WorkingSet), NonZeroCells(expected)) << c.CurrentFileExists;
    EXPECT_TRUE(Seen(dialogs_).empty()) << c.CurrentFileExists;
  }
}

TEST_F(SummaryCommandsTest, SummaryWithoutResultObjectStaysInTheTables) {
  Put("11070000.013", WorkFile(1, 2, 3));
  StartAtLevel(2, 1);
  RunSummary(-1);
  TableSet expected;
  expected.Left(1).At(1, 1) = 15;
  expected.Left(1).At(1, 2) = 31;
  expected.Left(1).At(1, 3) = 16;
  expected.Right(1).At(1, 1) = 12350;
  EXPECT_EQ(NonZeroCells(WorkingSet), NonZeroCells(expected));
  EXPECT_EQ(files::ReadFileBytes(dir_.File("REZ/11070000.013")), WorkFile(1, 2, 3));
  EXPECT_EQ(form_->DataChanged, 1);
}

TEST_F(SummaryCommandsTest, DisketteCopyAndYearsSummaryOpenTheirWindows) {
  StartAtLevel(2);
  InModalWindow(Form12, [this] {
    EXPECT_EQ(Form12->WorkFileExt, ".013");
    EXPECT_EQ(Form12->ProgramDir, dir_.Path());
    Form12->Button2->click();
  });
  form_->N18->trigger();
  EXPECT_FALSE(Form12->isVisible());

  bool shown = false;
  InModalWindow(Form22, [&shown] { shown = Form22->isVisible(); });
  form_->N27->setEnabled(true);  // disabled in the menu; the command still opens its window
  form_->N27->trigger();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(Form22->isVisible());
}

}  // namespace
