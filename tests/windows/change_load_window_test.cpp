// The change-load window driven as an operator: a small change file loaded into the work
// files of the forestries it names, whatever the ticks say, and the import's protocol.
#include "services/change_load_window.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "services/protocol_window.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"

namespace {

// A "*" line names the forestry and "=" the table; the next line gives a row and its values from
// column 1 on. So "1 5 7" under =1 puts 5 and 7 into row 1, columns 1 and 2, and "2 3" under =5
// puts 3 into row 2, column 1.
const std::string kChanges =
    "изменения\r\n5\r\n*11500101 Боровое\r\n=1\r\n1 5 7\r\n*11500102 Сосновское\r\n=5\r\n2 3\r\n"_w;

// Two windows take part: Form15 loads the changes and Form13 shows the protocol. Both are created
// through their globals and owned by the fixture, which clears the globals after deleting them.
class ChangeLoadWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTableStoreForTesting();
    files::CreateDir("REZ");
    files::WriteFileAtomic("CHANGES.ZGT", kChanges);
    CreateForm(Form13);
    protocol_.reset(Form13);
    CreateForm(Form15);
    form_.reset(Form15);
    // What "Пакетная загрузка изменений" sets before it shows the window.
    form_->ProgramDir = dir_.Path();
    form_->RezDir = dir_.File("REZ");
    form_->WorkFileExt = ".013";
    form_->CheckListBox1->SetItems({"11500101 Боровое лесничество"_w, "11500102 Сосновское лесничество"_w});
    form_->CheckAllForestries();
    // Called by hand because the window is never shown here and so gets no activation of its own.
    form_->FormActivate();
  }
  void TearDown() override {
    form_.reset();
    protocol_.reset();
    Form15 = nullptr;
    Form13 = nullptr;
    ResetTableStoreForTesting();
  }
  // Reads the file into a separate set, so the checks see what reached the disk and not what is
  // left in the working set.
  static std::int32_t WrittenRight(const std::string& file, int type, int row, int col) {
    TableSet set;
    FillFromWorkFileBytes(set, files::ReadFileBytes(file));
    return set.Right(type).At(row, col);
  }

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  std::unique_ptr<TForm13> protocol_;
  std::unique_ptr<TForm15> form_;
};

TEST_F(ChangeLoadWindowTest, ControlsCarryTheirCaptions) {
  const std::pair<QString, std::string> captions[] = {
      {form_->windowTitle(), "Загрузка изменений"},
      {form_->Label1->text(), "Список лесничеств,\nпо которым вводятся изменения"},
      {form_->Label2->text(), "Загружаемый\nтекстовый файл"},
      {form_->Button3->text(), "Просмотреть протокол"},
      {form_->Button1->text(), "Загрузить"},
      {form_->Button2->text(), "Отмена"},
  };
  for (const auto& [shown, expected] : captions) EXPECT_EQ(shown.toStdString(), expected);
  // The box starts with a single blank, which does not count as a file, so loading is disabled.
  EXPECT_EQ(form_->FilenameEdit1->Text(), " ");
  EXPECT_FALSE(form_->Button1->isEnabled());
  // No answer is queued, so this is a cancel, but the request is still recorded with its filter
  // and start folder.
  form_->FilenameEdit1->Browse();
  ASSERT_EQ(dialogs_.fileRequests.size(), 1u);
  EXPECT_EQ(dialogs_.fileRequests[0].filter, "Файлы изменений (*.ZGT)|*.ZGT"_w);
  EXPECT_EQ(dialogs_.fileRequests[0].initialDir, dir_.Path());
}

TEST_F(ChangeLoadWindowTest, LoadingWritesEveryForestryOfTheFileWhateverIsTicked) {
  for (int i = 0; i < 2; ++i) form_->CheckListBox1->SetChecked(i, false);
  form_->FilenameEdit1->SetText(dir_.File("MISSING.ZGT"));
  // A name alone is not enough: loading is enabled only once the file exists.
  EXPECT_FALSE(form_->Button1->isEnabled());
  form_->FilenameEdit1->SetText(dir_.File("CHANGES.ZGT"));
  ASSERT_TRUE(form_->Button1->isEnabled());
  form_->Button1->click();
  EXPECT_TRUE(dialogs_.messages.empty());
  // This list follows the ticks and not the file: it is empty here although two forestries are
  // loaded, and holds 11500102 below once that line is ticked.
  EXPECT_TRUE(ChangeLoadCodes.empty());
  EXPECT_EQ(files::FindFiles("REZ", "*"), (std::vector<std::string>{"11500101.013", "11500102.013"}));
  EXPECT_EQ(WrittenRight("REZ/11500101.013", 1, 1, 1), 5);
  EXPECT_EQ(WrittenRight("REZ/11500101.013", 1, 1, 2), 7);
  EXPECT_EQ(WrittenRight("REZ/11500102.013", 5, 2, 1), 3);
  // A finished load disables the button until another file name is set.
  EXPECT_FALSE(form_->Button1->isEnabled());

  form_->CheckListBox1->SetChecked(1, true);
  // Adding a blank and removing it again changes the text twice, which enables the button for the
  // same file.
  form_->FilenameEdit1->SetText(dir_.File("CHANGES.ZGT") + " ");
  form_->FilenameEdit1->SetText(dir_.File("CHANGES.ZGT"));
  form_->Button1->click();
  EXPECT_EQ(ChangeLoadCodes, std::vector<std::string>{"11500102"});
}

TEST_F(ChangeLoadWindowTest, TheProtocolIsShownUnderItsOwnCaptionAndGivesItBack) {
  // Filled directly, so the window has a protocol to show before any load has run.
  CheckProtocol = {"от последней проверки"_w};
  form_->Button3->click();
  EXPECT_EQ(protocol_->Memo1->Lines(), std::vector<std::string>{"от последней проверки"_w});
  EXPECT_EQ(protocol_->Caption(), "Протокол ввода изменений"_w);
  // Leaving the protocol window restores its usual caption, since the same window also serves the
  // error protocol.
  protocol_->N2Click();
  EXPECT_EQ(protocol_->Caption(), "Протокол ошибок"_w);

  form_->FilenameEdit1->SetText(dir_.File("CHANGES.ZGT"));
  form_->Button1->click();
  form_->Button3->click();
  // The load replaced the line left by the check instead of adding to it.
  EXPECT_EQ(protocol_->Memo1->Lines(), std::vector<std::string>{"найден лесхоз  11500101"_w});
  protocol_->N2Click();
}

}  // namespace
