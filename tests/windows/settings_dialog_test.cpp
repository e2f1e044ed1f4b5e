/*
 * Drives the settings dialog as an operator would, by clicks and list choices, and compares three
 * places that must not be confused: the dialog's own lists, the global Settings record and the
 * file mnc2000.cnf in the program folder. Reading a subject or its forestries changes only the
 * dialog. Button1 copies the choice into Settings and writes the file, while Button2 closes the
 * window without either. The fixture points the global window pointers at its own members and
 * builds a demo installation, so each test starts from a fresh table and a reset record. Messages
 * go to a scripted double, whose list the tests compare exactly. The last test calls the
 * line-splitting rules directly, without any window.
 */
#include "ui/settings_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <filesystem>

#include "database/forms/org_table_window.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/controls.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"
#include "ui/settings_dialog_rules.h"

namespace {

namespace fs = std::filesystem;

// A name of the organisation table as the reader gives it: blank-padded to the field's 60.
std::string Padded(const std::string& name) { return name + std::string(60 - name.size(), ' '); }

// Padded subtracts the byte length from an unsigned 60, so a name must hold one byte per character
// and at most 60 of them. This one has 39 characters and gets 21 blanks; as UTF-8 it would take 75
// bytes and the subtraction would wrap round.
const std::string kAgency = "Федеральное агентство лесного хозяйства"_w;
const std::string kRegion = "Лесная область"_w;

// The settings dialog and the reader window as the program creates them, opened by the
// main window on the demo installation's NSI folder of 2013 with three forestries.
class SettingsDialogTest : public ::testing::Test {
 protected:
  // The global pointers are set before FormCreate runs. The two folders are assigned directly
  // here, as no main window exists in these tests to pass them on; a test may still replace NsiDir
  // before it ticks a box, because the table is looked up only then.
  void SetUp() override {
    demo::DemoOptions options;
    options.Forestries = 3;
    demo::MakeDemoInstallation(dir_.File("root"), options);
    Form8 = &reader_;
    Form4 = &dialog_;
    dialog_.FormCreate();
    dialog_.NsiDir = dir_.File("root/Sylvar13_11/NSI13_11");
    dialog_.ProgramDir = dir_.Path();
  }
  // Runs before the fixture's members are destroyed, so the global pointers never outlive the
  // windows they point to. Settings is global too and would carry one test's choice into the next
  // without the reset.
  void TearDown() override {
    Form4 = nullptr;
    Form8 = nullptr;
    ResetSettingsForTesting();
  }
  std::vector<std::string> Lines(const QComboBox* list) const {
    std::vector<std::string> lines;
    for (int i = 0; i < list->count(); ++i) lines.push_back(FromQ(list->itemText(i)));
    return lines;
  }
  // The operator picks a line of the subject list.
  void ChooseSubject(int index) {
    // Qt emits activated only for a choice by the user, not for setCurrentIndex, so the signal is
    // sent by hand. Without it the line would count as one that the program selected, and ticking
    // the forestry box would read nothing.
    dialog_.ComboBox2->setCurrentIndex(index);
    emit dialog_.ComboBox2->activated(index);
  }
  // The codes of the settings record's forestry list.
  static std::vector<std::string> ForestryCodes() {
    std::vector<std::string> codes;
    for (const LSHrec& item : Settings.ForestryList) codes.push_back(item.Code);
    return codes;
  }
  // The forestries the dialog's list shows.
  std::vector<std::string> ShownForestryCodes() const {
    std::vector<std::string> codes;
    // A line starts with the eight-character code, so "11500101 Боровое..." gives "11500101".
    for (int i = 0; i < dialog_.ComboBox3->count(); ++i) codes.push_back(FromQ(dialog_.ComboBox3->itemText(i)).substr(0, 8));
    return codes;
  }
  // Uses click and not setChecked, so that the clicked signal is sent as for an operator. A box
  // already in the wanted state is left alone and no handler runs; to have a list read again, a
  // test must untick the box and then tick it.
  void Tick(QCheckBox* box, bool ticked) {
    if (box->isChecked() != ticked) box->click();
  }
  // The record gets a path of its own, apart from mnc2000.cnf, whose absence or unchanged content
  // the tests check.
  std::string RecordBytes() const { return SettingsRecordBytes(dir_.File("record.cnf")); }

  // Members are destroyed in reverse order: the windows go first, then the message double, and the
  // program folder last, so both outlast the windows that use them.
  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  TForm8 reader_;
  TForm4 dialog_;
};

TEST_F(SettingsDialogTest, SetUpStates) {
  EXPECT_EQ(dialog_.Caption(), "Настройка программы"_w);
  EXPECT_FALSE(dialog_.CheckBox1->isEnabled());
  EXPECT_FALSE(dialog_.CheckBox2->isEnabled());
  EXPECT_EQ(dialog_.ComboBox4->count(), 11);
  EXPECT_EQ(FromQ(dialog_.ComboBox4->currentText()), "11. Российская Федерация"_w);
  EXPECT_EQ(FromQ(dialog_.ComboBox1->currentText()), "41. Центральный"_w);
  // isHidden asks whether the list itself was hidden. isVisible would be false for every child
  // here, since the dialog has not been shown.
  for (const QComboBox* list : {dialog_.ComboBox4, dialog_.ComboBox1, dialog_.ComboBox2, dialog_.ComboBox3})
    EXPECT_TRUE(list->isHidden());
  // Item 1 is stored as SummaryInObjectUnits 0 and item 0 as 1, the reverse of the index.
  EXPECT_EQ(dialog_.RadioGroup1->ItemIndex(), 1);
  EXPECT_EQ(dialog_.RadioGroup2->ItemIndex(), 1);
  EXPECT_FALSE(dialog_.RadioGroup2->isEnabled());
  EXPECT_TRUE(dialog_.CheckBox9->isChecked());
  EXPECT_TRUE(dialog_.CheckBox8->isChecked());
  EXPECT_EQ(FromQ(dialog_.CheckBox5->text()), "Свод по управлению (ЕСТЬ)"_w);
  // The caption follows the state of the box even when it is changed by setChecked, without a
  // click.
  dialog_.CheckBox5->setChecked(false);
  EXPECT_EQ(FromQ(dialog_.CheckBox5->text()), "Свод по управлению (НЕТ)"_w);
  EXPECT_EQ(reader_.Caption(), "Выбираются данные из БД ТОМРИ"_w);
}

TEST_F(SettingsDialogTest, TheForestryListIsReadOnlyOnceTheOperatorHasChosenASubject) {
  // A code of none of the demo's subjects: if reading a list touched the record, the comparison of
  // its bytes below would show it.
  Settings.ForestryList = {LSHrec{1, "11990101", '1', "old"}};
  const std::string record = RecordBytes();
  Tick(dialog_.CheckBox4, true);  // no subject chosen yet: shown, nothing read
  EXPECT_FALSE(dialog_.ComboBox3->isHidden());
  EXPECT_EQ(dialog_.ComboBox3->count(), 0);

  Tick(dialog_.CheckBox3, true);
  EXPECT_FALSE(dialog_.ComboBox2->isHidden());
  // A line is the four-character subject code, a blank, the eight-character code, a blank and the
  // padded name. Storing the choice relies on these positions.
  const std::vector<std::string> subjects = {"1100 11000000 "_w + Padded(kAgency),
                                             "1150 11500000 "_w + Padded(kRegion),
                                             "1160 11600000 "_w + Padded("Озёрный край"_w)};
  EXPECT_EQ(Lines(dialog_.ComboBox2), subjects);
  EXPECT_EQ(dialog_.ComboBox2->currentIndex(), 0);
  // SubjectCode already follows the line that the program selected; only SubjectChosen tells it
  // from a choice of the operator, and it decides whether the forestries are read.
  EXPECT_EQ(dialog_.SubjectCode, "1100");
  EXPECT_EQ(dialog_.SubjectChosen, 0);
  Tick(dialog_.CheckBox4, false);
  Tick(dialog_.CheckBox4, true);  // the first line was selected by the program, not chosen
  EXPECT_EQ(dialog_.ComboBox3->count(), 0);

  ChooseSubject(1);
  EXPECT_EQ(dialog_.SubjectCode, "1150");
  EXPECT_EQ(dialog_.SubjectChosen, 1);
  Tick(dialog_.CheckBox4, false);
  EXPECT_TRUE(dialog_.ComboBox3->isHidden());
  Tick(dialog_.CheckBox4, true);
  // Four of the five forestries that Button1 stores below: 11500201 is missing from the lines.
  EXPECT_EQ(Lines(dialog_.ComboBox3),
            (std::vector<std::string>{"11500101 "_w + Padded("Боровое лесничество"_w),
                                      "11500102 "_w + Padded("Сосновское лесничество"_w),
                                      "11500103 "_w + Padded("Еловское лесничество"_w),
                                      "11507601 "_w + Padded("Военное лесничество"_w)}));
  EXPECT_EQ(dialog_.ComboBox3->currentIndex(), 0);
  EXPECT_EQ(FromQ(reader_.Label1->text()), "Выбираются данные из "_w + dialog_.NsiDir + "/slv_org_11.dbf");
  EXPECT_EQ(RecordBytes(), record);  // the dialog keeps what it reads until "Применить"

  // Codes ending in 00 (the subject, its administration) are left out; the national park
  // (kind 5) is stored in the record but is not listed.
  dialog_.Button1->click();
  EXPECT_EQ(ForestryCodes(),
            (std::vector<std::string>{"11500101", "11500102", "11500103", "11500201", "11507601"}));
  EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(SettingsDialogTest, ApplyStoresTheChosenSubjectAndTheOptionsAndWritesTheFile) {
  // A leftover entry, there to show that applying a subject empties this list. Level and BaseDir1
  // are set for the opposite reason: the dialog has to leave them alone.
  Settings.ThirdOrgList = {Oblrec{1, "11990000", "third"}};
  Settings.Level = 1;
  Settings.BaseDir1 = "D:/Sylvar12_11";
  Tick(dialog_.CheckBox3, true);
  ChooseSubject(1);
  Tick(dialog_.CheckBox4, true);
  dialog_.Button1->click();

  EXPECT_EQ(Settings.ObjectCode, "11500000");
  EXPECT_EQ(Settings.ObjectName, " "_w + Padded(kRegion));  // keeps the blank before the name
  // The folder is the third and fourth characters of the subject code followed by "00": 1150 gives
  // "50" and so "5000".
  EXPECT_EQ(Settings.SubjectFolder, "5000");
  ASSERT_EQ(Settings.SubjectList.size(), 1u);
  EXPECT_EQ(Settings.SubjectList[0].Code, "11500000");
  EXPECT_TRUE(Settings.ThirdOrgList.empty());
  EXPECT_EQ(Settings.AutoSave, 1);
  EXPECT_EQ(Settings.AutoArchive, 1);
  EXPECT_EQ(Settings.SummaryInObjectUnits, 0);
  EXPECT_EQ(Settings.Level, 1);  // left as it was
  EXPECT_EQ(Settings.BaseDir1, "D:/Sylvar12_11");

  // Parsed back from the file, since the checks above would pass even if nothing had been written.
  const CntrlRecord saved = SettingsFromText(files::ReadFileBytes(dir_.File("mnc2000.cnf")));
  EXPECT_EQ(saved.ObjectCode, "11500000");
  EXPECT_EQ(saved.SubjectFolder, "5000");
  EXPECT_EQ(saved.SubjectList.size(), 1u);
  EXPECT_EQ(saved.ForestryList.size(), 5u);

  // The boxes keep their states; cleared boxes and "сводимых объектов" are stored as such.
  Tick(dialog_.CheckBox9, false);
  Tick(dialog_.CheckBox8, false);
  ClickRadioItem(dialog_.RadioGroup1, 0);
  dialog_.Button1->click();
  EXPECT_EQ(Settings.AutoSave, 0);
  EXPECT_EQ(Settings.AutoArchive, 0);
  EXPECT_EQ(Settings.SummaryInObjectUnits, 1);
  EXPECT_TRUE(dialog_.CheckBox3->isChecked());
  EXPECT_EQ(dialog_.ComboBox2->currentIndex(), 1);
}

TEST_F(SettingsDialogTest, TheForestriesFollowEveryChoiceOfASubjectSoTheAppliedPairBelongsTogether) {
  // Includes 11500201, which is stored but not listed; that is why the list counts 4 lines below
  // while the record gets 5 codes. For subject 1160 both numbers are 3.
  const std::vector<std::string> forestriesOf1150 = {"11500101", "11500102", "11500103", "11500201",
                                                     "11507601"};
  Tick(dialog_.CheckBox3, true);
  ChooseSubject(1);
  Tick(dialog_.CheckBox4, true);
  dialog_.Button1->click();
  ASSERT_EQ(ForestryCodes(), forestriesOf1150);

  ChooseSubject(2);  // "лесничество" ticked: the new subject's forestries replace them
  EXPECT_EQ(dialog_.ComboBox3->count(), 3);
  dialog_.Button1->click();
  EXPECT_EQ(ForestryCodes(), (std::vector<std::string>{"11600111", "11600112", "11600113"}));
  ChooseSubject(1);
  EXPECT_EQ(dialog_.ComboBox3->count(), 4);
  dialog_.Button1->click();
  EXPECT_EQ(ForestryCodes(), forestriesOf1150);

  Tick(dialog_.CheckBox4, false);
  ChooseSubject(0);  // not ticked: the list is emptied, nothing is read
  EXPECT_EQ(dialog_.ComboBox3->count(), 0);
  dialog_.Button1->click();
  // The stored list has to become empty. Keeping the five codes of 1150 would pair them with
  // subject 1100.
  EXPECT_EQ(ForestryCodes(), std::vector<std::string>{});
  const CntrlRecord saved = SettingsFromText(files::ReadFileBytes(dir_.File("mnc2000.cnf")));
  EXPECT_EQ(saved.ObjectCode, "11000000");
  EXPECT_TRUE(saved.ForestryList.empty());
  EXPECT_TRUE(dialogs_.messages.empty());
}

// "Применить" right after the subject list was read stores its first line, which the program
// selected: the forestries in the list are stored with it only when they are that subject's.
enum class Before { FileOfAnotherSubject, ReadForAChoiceThenSubjectsReadAgain, FileOfTheFirstSubject };
// One state before the subject list is read, with the forestry codes that the record must hold
// after Button1.
struct FirstLineCase {
  const char* what;
  Before before;
  std::vector<std::string> stored;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name instead of the
// bytes of the struct.
void PrintTo(const FirstLineCase& c, std::ostream* os) { *os << c.what; }

// The fixture already derives from Test, so only the parameter interface is added; TestWithParam
// would bring in Test a second time.
class ApplyWithoutAChoice : public SettingsDialogTest, public ::testing::WithParamInterface<FirstLineCase> {};

TEST_P(ApplyWithoutAChoice, StoresTheFirstSubjectWithItsForestriesOnly) {
  switch (GetParam().before) {
    case Before::FileOfAnotherSubject:
      Settings.SubjectList = {Oblrec{1, "11500000", "Лесная область"_w}};
      Settings.ForestryList = {LSHrec{1, "11500101", '1', "Боровое"_w}};
      break;
    // The forestry list is filled for 1150, then the box is unticked so that the tick after the
    // switch reads the subjects again and selects the first line, 1100. The forestries in the
    // dialog then belong to another subject and must not be stored.
    case Before::ReadForAChoiceThenSubjectsReadAgain:
      Tick(dialog_.CheckBox3, true);
      ChooseSubject(1);
      Tick(dialog_.CheckBox4, true);
      Tick(dialog_.CheckBox3, false);
      break;
    // The record's subject is the very line that gets selected, so its forestry 11000101 is kept
    // although no forestries were read in the dialog.
    case Before::FileOfTheFirstSubject:
      Settings.SubjectList = {Oblrec{1, "11000000", "Агентство"_w}};
      Settings.ForestryList = {LSHrec{1, "11000101", '1', "Своё"_w}};
      break;
  }
  Tick(dialog_.CheckBox3, true);
  ASSERT_EQ(dialog_.ComboBox2->currentIndex(), 0);
  dialog_.Button1->click();
  EXPECT_EQ(Settings.ObjectCode, "11000000");
  EXPECT_EQ(ForestryCodes(), GetParam().stored);
  const CntrlRecord saved = SettingsFromText(files::ReadFileBytes(dir_.File("mnc2000.cnf")));
  EXPECT_EQ(saved.ForestryList.size(), GetParam().stored.size());
  // The third case is left out, as its code comes from the record and says nothing about the lines
  // of the dialog's list.
  if (GetParam().stored.empty()) {
    EXPECT_EQ(dialog_.ComboBox3->count(), 0);
  }
}

// The case name becomes part of the test name, so it must be unique and consist of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(
    Cases, ApplyWithoutAChoice,
    ::testing::Values(
        FirstLineCase{"FileOfAnotherSubject", Before::FileOfAnotherSubject, {}},
        FirstLineCase{"ReadForAChoiceThenSubjectsReadAgain", Before::ReadForAChoiceThenSubjectsReadAgain, {}},
        FirstLineCase{"FileOfTheFirstSubject", Before::FileOfTheFirstSubject, {"11000101"}}),
    [](const ::testing::TestParamInfo<FirstLineCase>& info) { return std::string(info.param.what); });

TEST_F(SettingsDialogTest, AMissingOrganisationTableIsReportedAndTheListStaysEmpty) {
  // A folder for another year, which the demo installation does not have. The file name in the
  // message still ends in 11, so it does not follow the folder's year.
  dialog_.NsiDir = dir_.File("root/Sylvar14_11/NSI14_11");
  Tick(dialog_.CheckBox3, true);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Нет файла "_w + dialog_.NsiDir + "/slv_org_11.dbf");
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_FALSE(dialog_.ComboBox2->isHidden());
  EXPECT_EQ(dialog_.ComboBox2->count(), 0);
}

TEST_F(SettingsDialogTest, ATableGoneBeforeTheForestriesAreReadLeavesTheForestryListEmpty) {
  Tick(dialog_.CheckBox3, true);
  ChooseSubject(1);
  const std::string table = dialog_.NsiDir + "/slv_org_11.dbf";
  // Deleted between the two readings: the subjects are already in their list, and only the
  // forestry reading meets the missing table. Its message is the one for a failed open, not the
  // "Нет файла" of the subject reading.
  files::DeleteFile(table);
  Settings.ForestryList = {LSHrec{1, "11990101", '1', "old"}};
  Tick(dialog_.CheckBox4, true);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Cannot open file \"" + table + "\". File not found.");
  EXPECT_EQ(ForestryCodes(), std::vector<std::string>{"11990101"});  // the record's until "Применить"
  // The dialog's list, emptied by the failed reading, replaces the record's old entry; the old
  // forestry does not survive under the new subject.
  dialog_.Button1->click();
  EXPECT_TRUE(Settings.ForestryList.empty());
}

// The demo's table holds 13 records of 191 bytes after a header of 417 (12 fields): the
// forestries of 1150 are records 3 to 7. A table holding fewer records than it counts gives
// the lines of those it holds, and a warning names it; a header that does not fit the file
// is refused in the error box: the forestry list is emptied, the subject list keeps the
// lines read before, as for a table that cannot be opened. Both readings: the forestries
// read for the subject chosen before the damage, and the subjects read again.
TEST_F(SettingsDialogTest, ADamagedOrganisationTableIsNamedByBothReadings) {
  const std::string table = dialog_.NsiDir + "/slv_org_11.dbf";
  const std::string whole = files::ReadFileBytes(table);
  // 417 + 2483 + 1 = 2901 bytes, the last one being the end-of-file mark. The offsets and the
  // messages below are fixed numbers, so a change in the demo table must stop the test here.
  ASSERT_EQ(whole.size(), 417u + 13 * 191 + 1);
  const std::string notATable = "\"" + table + "\" is not a dBase table: ";
  // Overwrites bytes in a copy without changing its length. In a dBase header the record count is
  // at offset 4 and the header length at offset 8, both little-endian.
  auto withBytes = [&whole](std::size_t at, std::string_view bytes) {
    return std::string(whole).replace(at, bytes.size(), bytes);
  };
  // The expected lists follow from record numbers counted from 0. The cut at 417 + 5 * 191 + 95
  // leaves records 0 to 4 whole and half of record 5, so of the forestries in records 3 to 7 only
  // two remain, and two of the three subjects. A record count that is too high loses nothing: the
  // 13 records present are all read.
  struct Case {
    const char* what;
    std::string bytes;
    std::string message;
    dialogs::MsgType type;
    std::size_t subjects;
    std::vector<std::string> forestries;
  } const cases[] = {
      {"cut inside its records",
       whole.substr(0, 417 + 5 * 191 + 95),
       "Таблица "_w + table + " повреждена: записей 5 из 13"_w,
       dialogs::MsgType::Warning,
       2,
       {"11500101", "11500102"}},
      {"record count 0xFFFFFFFF",
       withBytes(4, "\xFF\xFF\xFF\xFF"),
       "Таблица "_w + table + " повреждена: записей 13 из 4294967295"_w,
       dialogs::MsgType::Warning,
       3,
       {"11500101", "11500102", "11500103", "11507601"}},
      {"header cut inside its descriptors",
       whole.substr(0, 200),
       notATable + "its header length 417 lies beyond the end of the file (200 bytes)",
       dialogs::MsgType::Error,
       3,
       {}},
      {"header length beyond the file",
       withBytes(8, "\xFF\xFF"),
       notATable + "its header length 65535 lies beyond the end of the file (2901 bytes)",
       dialogs::MsgType::Error,
       3,
       {}},
      {"field length 255 in every descriptor",
       [&] {
         std::string bytes = whole;
         // Field descriptors are 32 bytes each after a 32-byte start, with the field length at
         // offset 16. The loop visits 48, 80 and so on to 400, which is 12 fields; the bound
         // leaves out the terminator at 416. The sum in the message is 1 + 12 * 255 = 3061.
         for (std::size_t at = 32 + 16; at < 417 - 1; at += 32) bytes[at] = '\xFF';
         return bytes;
       }(),
       notATable + "its record length is 191 while its deletion flag and fields take 3061.",
       dialogs::MsgType::Error,
       3,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case starts from the whole table, and both boxes are cleared so that ticking reads
    // again. The subject is chosen while the forestry box is clear, so no forestries are read
    // until the damaged bytes are in place.
    files::WriteFileAtomic(table, whole);
    Tick(dialog_.CheckBox3, false);
    Tick(dialog_.CheckBox4, false);
    Tick(dialog_.CheckBox3, true);
    ChooseSubject(1);
    // Drops the messages of the case before; the count of 2 below then means exactly one for each
    // reading of the damaged table.
    dialogs_.messages.clear();
    files::WriteFileAtomic(table, c.bytes);
    Tick(dialog_.CheckBox4, true);
    // Compared before the subjects are read again, so that it shows the result of the forestry
    // reading alone.
    EXPECT_EQ(ShownForestryCodes(), c.forestries);
    Tick(dialog_.CheckBox3, false);
    Tick(dialog_.CheckBox3, true);
    // After a warning the list holds the subjects found in the damaged table; after an error it
    // still holds the 3 read from the whole one.
    EXPECT_EQ(dialog_.ComboBox2->count(), static_cast<int>(c.subjects));
    ASSERT_EQ(dialogs_.messages.size(), 2u);
    for (const auto& message : dialogs_.messages) {
      EXPECT_EQ(message.text, c.message);
      EXPECT_EQ(message.type, c.type);
    }
  }
}

// The window keeps what the operator chose and read from one opening to the next; the
// settings record takes it only with "Применить".
TEST_F(SettingsDialogTest, CancelLeavesTheRecordAsItWasAndTheWindowKeepsWhatItRead) {
  // The current object is a forestry, not the subject itself, so a cancel that stored the
  // subject's code would also change the record's bytes.
  Settings.ObjectCode = "11500101";
  Settings.SubjectList = {Oblrec{1, "11500000", kRegion}};
  Settings.ForestryList = {LSHrec{1, "11500101", '1', "Боровое"_w}};
  const std::string record = RecordBytes();
  // Shown for real, because the test checks that Button2 closes the window and that it can be
  // opened again.
  dialog_.Show();
  Tick(dialog_.CheckBox3, true);
  ChooseSubject(2);
  Tick(dialog_.CheckBox4, true);
  Tick(dialog_.CheckBox9, false);
  EXPECT_EQ(RecordBytes(), record);
  dialog_.Button2->click();
  EXPECT_FALSE(dialog_.isVisible());
  EXPECT_EQ(dialog_.Applied, 0);
  EXPECT_EQ(RecordBytes(), record);
  EXPECT_FALSE(files::FileExists(dir_.File("mnc2000.cnf")));

  // Nothing is chosen or ticked after reopening: Button1 stores subject 1160, its three forestries
  // and the cleared CheckBox9 from what the window kept.
  dialog_.Show();
  EXPECT_EQ(dialog_.ComboBox3->count(), 3);
  dialog_.Button1->click();
  EXPECT_EQ(Settings.ObjectCode, "11600000");
  EXPECT_EQ(ForestryCodes(), (std::vector<std::string>{"11600111", "11600112", "11600113"}));
  EXPECT_EQ(Settings.AutoSave, 0);
}

TEST_F(SettingsDialogTest, AFailedSaveKeepsTheDialogOpen) {
  // The known content proves that the failed save neither replaced nor emptied the file.
  files::WriteFileAtomic(dir_.File("mnc2000.cnf"), "old");
  fs::permissions(dir_.FsPath() / "mnc2000.cnf", fs::perms::owner_read);
  dialog_.Show();
  dialog_.Button1->click();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "File access denied.");
  EXPECT_TRUE(dialog_.isVisible());
  EXPECT_EQ(files::ReadFileBytes(dir_.File("mnc2000.cnf")), "old");
  // Closes the window, which the failed save left open, before the fixture is taken down.
  dialog_.Button2->click();
}

// Counted from 0, the code takes positions 5 to 12 and the name starts at 13, with its blank. A
// short line gives what it has: "1150 1150" yields the code "1150" and an empty name, and an empty
// line yields the folder "00", the suffix alone.
TEST(SettingsDialogRulesTest, ApplyTakesTheLineApartByCharacterPositions) {
  const struct {
    std::string line, code, name, folder;
  } cases[] = {
      {"1101 11010000 Край"_w, "11010000", " Край"_w, "0100"},
      {"", "", "", "00"},
      {"1150 1150", "1150", "", "5000"},
  };
  for (const auto& c : cases) {
    CntrlRecord record;
    settings_dialog::StoreChoice(record, c.line, {});
    EXPECT_EQ(record.ObjectCode, c.code) << c.line;
    EXPECT_EQ(record.ObjectName, c.name) << c.line;
    EXPECT_EQ(record.SubjectFolder, c.folder) << c.line;
    // One subject entry is stored even for an empty line, with an empty code.
    ASSERT_EQ(record.SubjectList.size(), 1u);
    EXPECT_EQ(record.SubjectList[0].Code, c.code);
  }
  EXPECT_EQ(settings_dialog::SubjectCodeOf("1150 11500000 X"), "1150");
}

}  // namespace
