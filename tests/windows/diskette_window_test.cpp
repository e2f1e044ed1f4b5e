// The copy to diskette driven as an operator, onto drive letters mapped to temporary
// folders: the drive list and its types, the level boxes, the plain copy without the
// archiver, the archive with it, and the failures of the target drive.
#include "services/diskette_window.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <thread>

#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "program_ended.h"
#include "seen_messages.h"
#include "services/diskette_window_copy.h"
#include "support/program_dir.h"
#include "support/waiting_file.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"

namespace {

// Sets environment variables for one test and puts the old values back after it.
class ScopedEnvironment {
 public:
  // An empty optional stands for a variable that did not exist, so it is removed again rather than
  // set to an empty string.
  ~ScopedEnvironment() {
    for (const auto& [name, value] : saved_)
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
  }
  void Set(const std::string& name, const std::optional<std::string>& value) {
    // Only the first Set of a name records the old value. GLRDYN_DRIVE_A, for example, is unset
    // and then mapped in SetUp and unset again in one test; recording each time would restore a
    // value of the test itself. The text is copied at once because a later setenv may invalidate
    // the pointer from getenv.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name.c_str());
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name.c_str(), value->c_str(), 1);
    else
      ::unsetenv(name.c_str());
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// A work file's worth of bytes that differ from file to file.
std::string WorkBytes(char fill) { return std::string(5376, fill); }

// What "arj l" lists of an archive, once the archiver (not waited for) has written it.
std::string ArchiveListing(const std::string& archive) {
  // Polls up to 200 times, 25 ms apart, so it gives up after about 5 seconds plus the time of the
  // listings. The empty string returned then makes the caller's searches for file names fail.
  for (int i = 0; i < 200; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    std::string out;
    // The shell needs the path in UTF-8. Input comes from /dev/null so that the archiver cannot
    // sit waiting for an answer.
    FILE* pipe = ::popen(("arj l '" + text::Cp1251ToUtf8(archive) + "' </dev/null 2>/dev/null").c_str(), "r");
    char buffer[512];
    while (pipe != nullptr && std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
    // Both a zero exit code and the summary word are required, so an archive still being written
    // is tried again. pclose stands before the text search so that the pipe is closed on every
    // round, whatever was read.
    if (pipe != nullptr && ::pclose(pipe) == 0 && out.find("files") != std::string::npos) return out;
  }
  return std::string();
}

// Each test gets its own program folder, with drive letters mapped to subfolders through
// GLRDYN_DRIVE_ variables and a REZ folder holding both files to copy and files to leave out. The
// form is driven without being shown, except in the test of the running copy, so visibility is
// mostly read with isHidden(), which does not depend on the parent window as isVisible() does.
class DisketteWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsForTesting();
    // Letters mapped in the caller's environment would change the drive list. C: is left alone,
    // and it is the third entry the opening test counts.
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      if (letter != 'C') env_.Set(std::string("GLRDYN_DRIVE_") + letter, std::nullopt);
    MapDrive('A');
    MapDrive('B');
    Settings.RezDir = rez_;
    Settings.ObjectCode = "11070000";
    files::CreateDir(rez_);
    // Three of these carry the year's extension and must be copied. The ".012" file belongs to
    // another extension, while ".hidden.013" and the folder "folder.013" below end in the right
    // one and must still be left out. The fill letters differ so that swapped contents would show.
    for (const auto& [name, fill] : {std::pair{"11070101.013", 'a'}, {"11070102.013", 'b'}, {"070101.013", 'c'},
                                     {"11070101.012", 'd'}, {".hidden.013", 'e'}})
      files::WriteFileAtomic(files::JoinPath(rez_, name), WorkBytes(fill));
    files::CreateDir(files::JoinPath(rez_, "folder.013"));
    MakeForm();
  }
  void TearDown() override {
    // The form is deleted through form_, so the global must be nulled to keep it from pointing at
    // freed memory.
    form_.reset();
    Form12 = nullptr;
    ResetSettingsForTesting();
  }

  void MapDrive(char letter) {
    const std::string folder = dir_.File(std::string("disk") + letter);
    files::CreateDir(folder);
    env_.Set(std::string("GLRDYN_DRIVE_") + letter, text::Cp1251ToUtf8(folder));
  }
  std::string DriveFolder(char letter) const { return dir_.File(std::string("disk") + letter); }
  // With a search path that leads nowhere the archiver cannot be found, which selects the plain
  // copy. The old PATH comes back when env_ is destroyed.
  void WithoutArchiver() { env_.Set("PATH", "/nonexistent"); }
  // Created and shown as the program does: once at start, then by "Запись на дискету".
  void MakeForm() {
    // The old form goes first: in the next line CreateForm runs before reset() deletes anything,
    // so two forms would otherwise exist at once.
    form_.reset();
    form_.reset(CreateForm(Form12));
    form_->ProgramDir = dir_.Path();
    form_->WorkFileExt = ".013";
    form_->FormActivate();
  }
  void ChooseDrive(int index) {
    // setCurrentIndex does not emit activated(), which Qt keeps for a choice by the user, so the
    // signal is sent by hand.
    form_->DriveComboBox1->setCurrentIndex(index);
    emit form_->DriveComboBox1->activated(index);
  }
  std::vector<std::string> Copied(char letter) const {
    return files::FindFiles(files::JoinPath(DriveFolder(letter), "REZ"), "*");
  }

  // The order matters: rez_ is initialised from dir_, and members are destroyed in reverse, so the
  // form goes before the dialogs, the environment and the folder it uses.
  ScopedProgramDir dir_;
  ScopedEnvironment env_;
  std::string rez_ = dir_.File("REZ");
  dialogs::ScriptedDialogs script_;
  std::unique_ptr<TForm12> form_;
};

TEST(DisketteDriveTypeTest, TextsAndWhetherTheCopyMayGoThere) {
  using drives::DriveKind;
  struct Case {
    DriveKind Kind;
    const char* Text;
    bool Writable;
  };
  // Optical is the only kind refused. A missing root counts as writable, so that failure surfaces
  // during the write itself, and a value outside the enumeration gives an empty text and is
  // allowed.
  for (const Case& c : {Case{DriveKind::Unknown, "не поддается опpеделению", true},
                        {DriveKind::NoRoot, "не существует", true},
                        {DriveKind::Removable, "съемный диск", true},
                        {DriveKind::Fixed, "несъемный диск", true},
                        {DriveKind::Network, "сетевой диск", true},
                        {DriveKind::Optical, "CD or DVD - ЗАПИСЬ НЕВОЗМОЖНА", false},
                        {DriveKind::Ram, "виртуальный диск", true},
                        {static_cast<DriveKind>(7), "", true}}) {
    EXPECT_EQ(text::Cp1251ToUtf8(diskette::DriveTypeText(c.Kind)), c.Text) << static_cast<int>(c.Kind);
    EXPECT_EQ(diskette::CanWriteTo(c.Kind), c.Writable);
  }
  // With one byte per character the first two words and their spaces take 3 + 10 = 13 bytes, so
  // the last word starts at index 13 and its third letter is at 15.
  EXPECT_EQ(diskette::DriveTypeText(DriveKind::Unknown)[15], 'p');  // a Latin letter in the last word
}

TEST_F(DisketteWindowTest, OpensOnTheFirstDriveWithBothLevelsAndWriteEnabled) {
  EXPECT_EQ(form_->Caption(), "Запись  на дискету"_w);
  EXPECT_EQ(FromQ(form_->DriveComboBox1->currentText()), "A:");
  EXPECT_EQ(form_->DriveComboBox1->count(), 3);  // A:, B: and C:
  EXPECT_EQ(FromQ(form_->Edit1->text()), " ");
  EXPECT_TRUE(form_->CheckBox2->isChecked());
  EXPECT_TRUE(form_->CheckBox3->isChecked());
  // The numbers in the set are those of CheckBox2 and CheckBox3.
  EXPECT_EQ(form_->LevelSelection, (std::set<int>{2, 3}));
  EXPECT_TRUE(form_->Button1->isEnabled());
  EXPECT_TRUE(form_->Animate1->isHidden());
  EXPECT_TRUE(form_->Edit2->isHidden());
}

TEST_F(DisketteWindowTest, LevelBoxesDecideOnlyWhetherWriteMayBePressed) {
  struct Step {
    QCheckBox* Box;
    std::set<int> Selection;
    bool Enabled;
  };
  // The steps build on each other from {2, 3}: the first click leaves {3}, the second leaves
  // nothing and disables the button, the third brings back {2} and enables it.
  for (const Step& s : {Step{form_->CheckBox2, {3}, true}, Step{form_->CheckBox3, {}, false},
                        Step{form_->CheckBox2, {2}, true}}) {
    s.Box->click();
    EXPECT_EQ(form_->LevelSelection, s.Selection);
    EXPECT_EQ(form_->Button1->isEnabled(), s.Enabled);
  }
}

TEST_F(DisketteWindowTest, WithoutArchiverTheYearsWorkFilesAreCopiedWhole) {
  WithoutArchiver();
  files::CreateDir(files::JoinPath(DriveFolder('A'), "REZ"));
  // A shorter file of the same name already on the target shows that the copy replaces old
  // contents completely.
  files::WriteFileAtomic(files::JoinPath(DriveFolder('A'), "REZ/11070101.013"), "old copy");
  form_->Button1->click();

  EXPECT_EQ(Seen(script_),
            std::vector<std::string>{"information ok: Не найден архиватор arj.Запись будет произведена без упаковки"});
  EXPECT_EQ(Copied('A'), (std::vector<std::string>{"070101.013", "11070101.013", "11070102.013"}));
  for (const auto& [name, fill] : {std::pair{"11070101.013", 'a'}, {"11070102.013", 'b'}, {"070101.013", 'c'}})
    EXPECT_EQ(files::ReadFileBytes(files::JoinPath(DriveFolder('A'), std::string("REZ/") + name)), WorkBytes(fill));
  EXPECT_EQ(FromQ(form_->Edit2->text()), "Результат в A:/REZ/"_w);
  EXPECT_FALSE(form_->Edit2->isHidden());
  EXPECT_TRUE(form_->Animate1->isHidden());
  EXPECT_FALSE(form_->Animate1->Active());
  EXPECT_FALSE(form_->Button1->isEnabled());

  form_->FormActivate();  // shown again
  EXPECT_TRUE(form_->Button1->isEnabled());
}

// The write goes to the drive the list shows: the chosen one, and the first listed one
// also when that is not A:.
TEST_F(DisketteWindowTest, WritesToTheDriveTheListShows) {
  WithoutArchiver();
  ChooseDrive(1);
  form_->Button1->click();
  EXPECT_EQ(Copied('B').size(), 3u);
  EXPECT_FALSE(files::DirectoryExists(files::JoinPath(DriveFolder('A'), "REZ")));
  EXPECT_EQ(FromQ(form_->Edit2->text()), "Результат в B:/REZ/"_w);

  // A new form is made so that the drives are read again without A:. Removing REZ from B: first
  // means that the three files counted below can only come from the second write.
  env_.Set("GLRDYN_DRIVE_A", std::nullopt);
  std::filesystem::remove_all(dir_.FsPath() / "diskB" / "REZ");
  MakeForm();
  EXPECT_EQ(FromQ(form_->DriveComboBox1->currentText()), "B:");
  form_->Button1->click();
  EXPECT_EQ(Copied('B').size(), 3u);
  EXPECT_EQ(script_.messages.size(), 2u);  // only the two notes on the missing archiver
}

TEST_F(DisketteWindowTest, DriveWithoutMediumShowsItsTypeAndFailsTheWrite) {
  WithoutArchiver();
  std::filesystem::remove_all(dir_.FsPath() / "diskB");  // the medium taken out after the list was read
  // The type is determined when the drive is chosen, not taken from the time the list was filled.
  // A missing root does not block the button, so the error comes from the write.
  ChooseDrive(1);
  EXPECT_EQ(FromQ(form_->Edit1->text()), "не существует"_w);
  EXPECT_TRUE(form_->Button1->isEnabled());

  form_->Button1->click();
  EXPECT_EQ(Seen(script_),
            (std::vector<std::string>{"information ok: Не найден архиватор arj.Запись будет произведена без упаковки",
                                      "error ok: File not found."}));
  EXPECT_FALSE(form_->Animate1->isHidden());  // until "Выход"
  EXPECT_TRUE(form_->Edit2->isHidden());

  // This button also puts the window back to its resting state: animation and result hidden,
  // result text back to one space.
  form_->Button2->click();
  EXPECT_TRUE(form_->Animate1->isHidden());
  EXPECT_TRUE(form_->Edit2->isHidden());
  EXPECT_EQ(FromQ(form_->Edit2->text()), " ");
}

TEST_F(DisketteWindowTest, CopyOntoAReadOnlyFileFailsWithTheRunTimeError) {
  WithoutArchiver();
  const std::filesystem::path target = dir_.FsPath() / "diskA" / "REZ";
  std::filesystem::create_directories(target);
  files::WriteFileAtomic(files::JoinPath(DriveFolder('A'), "REZ/11070101.013"), "protected");
  // The folder stays writable, so only the permission of this one file can stop the copy. A
  // process running as root ignores that permission and would not see the error.
  std::filesystem::permissions(target / "11070101.013", std::filesystem::perms::owner_read);
  form_->Button1->click();
  // The note on the missing archiver comes first, hence back().
  EXPECT_EQ(Seen(script_).back(), "error ok: File access denied.");
  EXPECT_EQ(files::ReadFileBytes(files::JoinPath(DriveFolder('A'), "REZ/11070101.013")), "protected");
}

TEST_F(DisketteWindowTest, WithArchiverTheWorkFilesGoIntoTheObjectsArchive) {
  // Needs a real arj on the PATH; without one the note on the missing archiver would appear and
  // the next check would fail. The click returns before the archive is finished, so ArchiveListing
  // has to wait for it.
  form_->Button1->click();
  EXPECT_TRUE(script_.messages.empty());
  EXPECT_EQ(FromQ(form_->Edit2->text()), "Результат в A:/REZ/"_w);
  const std::string listing = ArchiveListing(files::JoinPath(DriveFolder('A'), "REZ/11070000.arj"));
  for (const char* name : {"11070101.013", "11070102.013", "070101.013"})
    EXPECT_NE(listing.find(name), std::string::npos) << name << "\n" << listing;
  EXPECT_EQ(listing.find("11070101.012"), std::string::npos);
}

TEST_F(DisketteWindowTest, ObjectCodeThatCannotNameTheArchiveIsRefused) {
  // As a file name this would lead out of the REZ folder. The refusal comes before the target
  // folder is created and leaves no animation showing.
  Settings.ObjectCode = "../x";
  form_->Button1->click();
  EXPECT_EQ(Seen(script_),
            std::vector<std::string>{"error ok: Недопустимый код объекта для имени файла: ../x."});
  EXPECT_FALSE(files::DirectoryExists(files::JoinPath(DriveFolder('A'), "REZ")));
  EXPECT_TRUE(form_->Animate1->isHidden());
}

// A slow diskette: one work file comes only when the test lets it. Meanwhile the window
// goes on painting with its animation running, every control but the animation is
// disabled and the window does not close; afterwards the window is as after any copy.
TEST_F(DisketteWindowTest, WhileCopyingTheWindowLivesWithItsAnimationRunningAndOnlyThat) {
  WithoutArchiver();
  // A fourth file with the year's extension; its contents are held back until Release(), which
  // keeps the copy busy while the window is examined.
  WaitingFile slow(files::JoinPath(rez_, "11070103.013"), WorkBytes('f'));
  // isVisible() is true only when the top window is shown too, so this test cannot work on an
  // unshown form.
  form_->show();
  bool looked = false;
  // The timer fires the next time events are processed. The click below returns only after the
  // copy, so this runs during the copy only if the copy processes events itself. Release() comes
  // last so that every check is made while the file is still awaited.
  QTimer::singleShot(0, form_.get(), [&] {
    looked = true;
    EXPECT_TRUE(form_->Animate1->isVisible());
    EXPECT_TRUE(form_->Animate1->Active());
    EXPECT_TRUE(form_->Animate1->isEnabled());
    for (QWidget* control : std::initializer_list<QWidget*>{form_->DriveComboBox1, form_->CheckBox2,
                                                            form_->CheckBox3, form_->Button1, form_->Button2})
      EXPECT_FALSE(control->isEnabled());
    // close() returns false when the form ignores the close event.
    EXPECT_FALSE(form_->close());
    EXPECT_TRUE(form_->isVisible());
    slow.Release();
  });
  form_->Button1->click();

  // Without this check a timer that never fired would skip all the expectations inside it
  // unnoticed.
  EXPECT_TRUE(looked) << "nothing ran while copying";
  EXPECT_EQ(files::ReadFileBytes(files::JoinPath(DriveFolder('A'), "REZ/11070103.013")), WorkBytes('f'));
  EXPECT_EQ(Copied('A').size(), 4u);
  EXPECT_TRUE(form_->Animate1->isHidden());
  EXPECT_FALSE(form_->Button1->isEnabled());  // until the drive is chosen again
  for (QWidget* control : std::initializer_list<QWidget*>{form_->DriveComboBox1, form_->CheckBox2,
                                                          form_->CheckBox3, form_->Button2})
    EXPECT_TRUE(control->isEnabled());
  EXPECT_TRUE(form_->close());
}

// The display connection breaks while a work file is read: Qt ends the program from the event
// loop. The copy goes on to its end first: the diskette holds what a copy not ended writes.
TEST_F(DisketteWindowTest, AProgramEndedDuringACopyEndsOnlyOnceEveryFileIsCopied) {
  WithoutArchiver();
  ProgramEnded ended(dir_);
  EXPECT_EXIT(ended.During(files::JoinPath(rez_, "11070102.013"), [&] { form_->Button1->click(); }),
              testing::ExitedWithCode(1), ended.Report());
  form_->Button1->click();
  const std::string copies = files::JoinPath(DriveFolder('A'), "REZ");
  ASSERT_EQ(files::FindFiles(ended.File(copies), "*"), Copied('A'));
  for (const std::string& name : Copied('A'))
    EXPECT_EQ(files::ReadFileBytes(ended.File(files::JoinPath(copies, name))),
              files::ReadFileBytes(files::JoinPath(copies, name)))
        << name;
}

}  // namespace
