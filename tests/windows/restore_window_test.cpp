// The restore window driven as an operator: the saved version replaces the work file, which
// becomes the backup; a missing saved version or work file, and a failing copy.
#include "services/restore_window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"

namespace {

// One starting state of the three files and the result of a single click on Button1. The saved
// file has no expected value of its own, because in every case it must come out as it went in.
struct RestoreCase {
  const char* name;
  std::optional<std::string> work, saved, backup;  // the files before, absent when nullopt
  int failWrite;                                   // FailNthWriteForTesting
  std::vector<std::string> seen;
  std::optional<std::string> workAfter, backupAfter;
  bool enabledAfter;
};

// Must stay equal to the literal that the parameterised test passes to Put and Content for the
// saved file; the window gets it through SavedPath.
const std::string kSavedPath = "REZ/CDEFGH.013";

// In the first row "saved" moves into the work file and "current" into the backup, so "older" is
// lost. In CopyFails the first write fails: the work file still reads "current", but the old
// backup is gone, hence nullopt. The button stays enabled after an error, yet goes disabled after
// the information message about a missing saved version.
const RestoreCase kCases[] = {
    {"Restored", "current", "saved", "older", 0, {}, "saved", "current", false},
    {"RestoredWithoutBackup", "current", "saved", std::nullopt, 0, {}, "saved", "current", false},
    {"SavedVersionMissing",
     "current",
     std::nullopt,
     "older",
     0,
     {"information ok:  Данный файл не сохранен и отсутствует в REZ/CDEFGH.013"},
     "current",
     "older",
     false},
    {"WorkFileMissing",
     std::nullopt,
     "saved",
     "older",
     0,
     {"error ok: File not found."},
     std::nullopt,
     "older",
     true},
    {"CopyFails", "current", "saved", "older", 1, {"error ok: Disk full."}, "current", std::nullopt, true},
};

class RestoreWindowTest : public ::testing::TestWithParam<RestoreCase> {
 protected:
  // The paths in this fixture are relative, so they rely on dir_, which is constructed before
  // SetUp runs.
  void SetUp() override {
    files::CreateDir("REZ");
    CreateForm(Form27);
    // form_ takes ownership of the window that CreateForm left in the global pointer. TearDown
    // therefore deletes it through form_ and then clears Form27, so that the global does not
    // dangle.
    form_.reset(Form27);
  }
  void TearDown() override {
    // Repeated here because an exception leaving the click would skip the reset in the test body
    // and let the failure reach the next test.
    files::FailNthWriteForTesting(0);
    form_.reset();
    Form27 = nullptr;
  }
  // What "Восстановить рабочий файл из сохраненного" sets before it shows the window.
  void Open(const std::string& objectText) {
    form_->ObjectText = objectText;
    form_->SavedPath = kSavedPath;
    // Comes after both fields are set, since activation is what brings them into Edit1 and Edit2.
    form_->FormActivate();
  }
  static void Put(const char* path, const std::optional<std::string>& content) {
    if (content) files::WriteFileAtomic(path, *content);
  }
  // A missing file gives nullopt and an empty one gives "", so a comparison tells the two apart.
  static std::optional<std::string> Content(const char* path) {
    if (!files::FileExists(path)) return std::nullopt;
    return files::ReadFileBytes(path);
  }

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  std::unique_ptr<TForm27> form_;
};

TEST_P(RestoreWindowTest, RestoresOnceAndReportsWhatFailed) {
  const RestoreCase& c = GetParam();
  Put("REZ/ABCDEFGH.013", c.work);
  Put("REZ/CDEFGH.013", c.saved);
  Put("REZ/~BCDEFGH.013", c.backup);
  // The text before the blank names the work file: "ABCDEFGH" gives REZ/ABCDEFGH.013. The backup
  // has the same name with "~" in place of its first character, REZ/~BCDEFGH.013.
  Open("ABCDEFGH Северное лесничество"_w);
  EXPECT_EQ(FromQ(form_->Edit1->text()), "ABCDEFGH Северное лесничество"_w);
  EXPECT_EQ(FromQ(form_->Edit2->text()), kSavedPath);
  // Armed only after the Put calls, which write files themselves and would otherwise use up the
  // count.
  files::FailNthWriteForTesting(c.failWrite);
  form_->Button1->click();
  files::FailNthWriteForTesting(0);
  EXPECT_EQ(Seen(dialogs_), c.seen);
  EXPECT_EQ(Content("REZ/ABCDEFGH.013"), c.workAfter);
  EXPECT_EQ(Content("REZ/~BCDEFGH.013"), c.backupAfter);
  EXPECT_EQ(Content("REZ/CDEFGH.013"), c.saved);
  EXPECT_EQ(form_->Button1->isEnabled(), c.enabledAfter);
  // A new activation makes the button usable again, whatever the click left behind.
  form_->FormActivate();
  EXPECT_TRUE(form_->Button1->isEnabled());
}

// The case names become part of the test names, so they must be unique and free of blanks and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, RestoreWindowTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RestoreWindow, ControlsCarryTheirCaptions) {
  TForm27 form;
  const std::pair<QString, std::string> captions[] = {
      {form.windowTitle(), "Восстановление файла"},
      {form.Label1->text(), "Рабочий файл"},
      {form.Label2->text(), "будет восстановлен из сохраненного"},
      {form.Label3->text(),
       "ВНИМАНИЕ!  Данные по этому лесничеству в рабочем файле,\n которые вы видите в экранных формах, будут "
       "утрачены"},
      {form.Button1->text(), "Восстановить"},
      {form.Button2->text(), "Закрыть окно"},
  };
  // These literals carry no _w because toStdString returns UTF-8, the encoding they are compared
  // in.
  for (const auto& [shown, expected] : captions) EXPECT_EQ(shown.toStdString(), expected);
}

// The code before the blank becomes part of a path, and "../CDEFGH" would lead out of REZ. The
// click must end in one error message with the work file untouched; the listing also proves that
// no backup or stray file was left in the folder.
TEST(RestoreWindow, ACodeThatCannotNameAFileIsRefused) {
  ScopedProgramDir dir;
  dialogs::ScriptedDialogs dialogs;
  files::CreateDir("REZ");
  files::WriteFileAtomic("REZ/CDEFGH.013", "saved");
  files::WriteFileAtomic("REZ/ABCDEFGH.013", "current");
  TForm27 form;
  form.ObjectText = "../CDEFGH"_w;
  form.SavedPath = kSavedPath;
  form.FormActivate();
  form.Button1->click();
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].type, dialogs::MsgType::Error);
  EXPECT_EQ(files::ReadFileBytes("REZ/ABCDEFGH.013"), "current");
  EXPECT_EQ(files::FindFiles("REZ", "*"), (std::vector<std::string>{"ABCDEFGH.013", "CDEFGH.013"}));
}

}  // namespace
