// The main menu's "EXCEL": the settings and the changed tables saved first, then the Excel
// window with the fields the command hands it.
#include <gtest/gtest.h>

#include <QComboBox>

#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "services/excel_window.h"
#include "tool_windows_fixture.h"
#include "toolkit/qtext.h"

namespace {

class ExcelCommandTest : public ToolWindowsTest {
 protected:
  void SetUp() override {
    ToolWindowsTest::SetUp();
    CreateForm(Form24);
  }
  void TearDown() override {
    delete Form24;
    Form24 = nullptr;
    ToolWindowsTest::TearDown();
  }
  // "EXCEL" with the Excel window closed by the operator once it is up; what it held then.
  void RunExcelCommand() {
    InModalWindow(Form24, [this] {
      seenObjectText_ = Form24->ObjectText;
      seenObjects_ = Form24->Objects;
      seenEdit2_ = FromQ(Form24->Edit2->text());
    });
    form_->EXCEL2->trigger();
  }
  std::string seenObjectText_ = "unset";
  std::vector<std::string> seenObjects_;
  std::string seenEdit2_;
};

// The operator's answer to the question about the changed tables decides whether the work
// file is written; the settings are saved and the window gets its fields either way.
class ExcelCommandAnswerTest : public ExcelCommandTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ExcelCommandAnswerTest, ChangedTablesAreOfferedAndSavedOnYes) {
  const bool yes = GetParam();
  StartWithObject("11070000", "Область"_w);
  form_->YearCaption1 = "2012 года"_w;
  form_->YearCaption2 = "2013 года"_w;
  WorkingSet.Right(1).At(1, 1) = 77;
  const std::string tables = WorkFileBytes(WorkingSet);
  form_->DataChanged = 1;
  Settings.SampleDump = 1;  // a change in memory that only a save of the settings keeps
  dialogs_.Answer(yes ? dialogs::MsgResult::Yes : dialogs::MsgResult::No);
  RunExcelCommand();

  const std::string workFile = dir_.File("REZ/11070000.013");
  ASSERT_FALSE(Seen(dialogs_).empty());
  EXPECT_EQ(Seen(dialogs_)[0], "information yes/no: Текущий объект 11070000 Область редактировался и не "
                               "сохранен. Сохранить? да, нет ");
  EXPECT_EQ(files::FileExists(workFile), yes);
  if (yes) {
    EXPECT_EQ(files::ReadFileBytes(workFile), tables);
  }
  EXPECT_EQ(form_->DataChanged, yes ? 0 : 1);
  Settings.SampleDump = 0;
  ASSERT_FALSE(LoadSettings(form_->SettingsPath));
  EXPECT_EQ(Settings.SampleDump, 1) << "the settings were saved by the command";

  EXPECT_EQ(Form24->Level, 2);
  EXPECT_EQ(Form24->WorkFileExt, ".013");
  EXPECT_EQ(Form24->Year1, "2012");
  EXPECT_EQ(Form24->Year2, "2013");
  EXPECT_EQ(seenEdit2_, " СВОДЫ"_w);
  EXPECT_EQ(seenObjectText_, "11070000 Область"_w);
  EXPECT_EQ(seenObjects_, std::vector<std::string>{"11070000 Область"_w});
}

INSTANTIATE_TEST_SUITE_P(YesAndNo, ExcelCommandAnswerTest, ::testing::Bool());

TEST_F(ExcelCommandTest, AnEmptySelectorSavesAndAsksNothing) {
  Start();
  ASSERT_TRUE(FromQ(form_->ComboBox1->currentText()).empty());
  const bool settingsExisted = files::FileExists(form_->SettingsPath);
  form_->DataChanged = 1;
  RunExcelCommand();
  EXPECT_TRUE(Seen(dialogs_).empty());
  EXPECT_EQ(files::FileExists(form_->SettingsPath), settingsExisted);
  EXPECT_EQ(form_->DataChanged, 1);
  EXPECT_EQ(seenObjectText_, "");
  EXPECT_TRUE(seenObjects_.empty());
}

}  // namespace
