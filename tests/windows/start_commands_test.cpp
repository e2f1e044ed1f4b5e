// The main menu's "Конфигурация", "О программе" and "Справка" on the program's windows.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>
#include <filesystem>
#include <tuple>

#include "database/sampling.h"
#include "demo_installation.h"
#include "help_file.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "services/check_window.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "table_cells.h"
#include "toolkit/controls.h"
#include "toolkit/help_viewer.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"
#include "ui/hints_window.h"
#include "ui/main_window.h"
#include "ui/main_window_rules.h"
#include "ui/run_program.h"
#include "ui/settings_dialog.h"
#include "ui/year_window.h"

namespace {

const std::string kSettingsDialog = "Настройка программы"_w;

// In the settings dialog, the operator chooses a line of the subject list.
void ChooseSubject(int index) {
  Form4->ComboBox2->setCurrentIndex(index);
  emit Form4->ComboBox2->activated(index);
}

// In the settings dialog, the operator applies subject 1150 with its forestries.
void ApplySubjectWithForestries(QWidget*) {
  Form4->CheckBox3->click();
  ChooseSubject(1);
  Form4->CheckBox4->click();
  Form4->Button1->click();
}

// The program's windows in a program folder beside the demo installation (three
// forestries), the main window as the year window leaves it for 2013.
class StartCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    demo::DemoOptions options;
    options.Forestries = 3;
    demo::MakeDemoInstallation(dir_.File("root"), options);
    CreateProgramWindows();
    Form1->Year = 2013;
    Form1->WorkFileExt = ".013";
    Form1->NsiDir = dir_.File("root/Sylvar13_11/NSI13_11");
    Form3->YearYY = "13";
    Form3->YearText = "2013";
    Form3->PrevYearText = "2012";
    Form3->NsiDir = Form1->NsiDir;
    Form26->CheckBox1->setChecked(true);  // no hints at the refresh
  }
  void TearDown() override {
    DestroyProgramWindowsForTesting();
    ResetSettingsForTesting();
  }

  // "Конфигурация" with subject 1150 and its forestries applied, then the level switch to
  // the forestries, which makes the first one (whose work file holds one value) current.
  void ConfigureForestryLevel() {
    WriteWorkFileWithOneValue("11500101");
    operator_.On(kSettingsDialog, ApplySubjectWithForestries);
    Form1->N11->trigger();
    Form1->StatusBar1MouseDown(200);
    dialogs_.messages.clear();
  }
  // A work file of the object whose tables hold one value; the tables in memory are empty.
  void WriteWorkFileWithOneValue(const std::string& code) {
    WorkingSet.Right(1).At(2, 3) = 77;
    WriteWorkFile(dir_.File("REZ/" + code + ".013"));
    ClearAllTables();
  }
  // The object the selector names ("" for none); it is the current object, whose work file
  // the next save writes, or none.
  static std::string SelectorCode() { return LineObjectCode(FromQ(Form1->ComboBox1->currentText())); }
  void ExpectCurrentObject(const std::string& code) {
    EXPECT_EQ(Settings.ObjectCode, code);
    EXPECT_EQ(Form1->WorkFilePath, dir_.File("REZ/" + code + ".013"));
    EXPECT_TRUE(SelectorCode() == code || SelectorCode().empty()) << SelectorCode();
  }

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  ModalOperator operator_;
};

TEST_F(StartCommandsTest, ConfigurationMakesTheAppliedSubjectTheCurrentObject) {
  operator_.On(kSettingsDialog, ApplySubjectWithForestries);
  Form1->N11->trigger();
  ASSERT_EQ(operator_.shown, std::vector<std::string>{kSettingsDialog});
  EXPECT_EQ(Form4->NsiDir, Form1->NsiDir);
  EXPECT_EQ(Form4->ProgramDir, dir_.Path());
  EXPECT_EQ(Settings.ObjectCode, "11500000");
  const std::string workFile = dir_.File("REZ/11500000.013");
  EXPECT_EQ(Form1->WorkFilePath, workFile);
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, workFile + " Данных нет. Следует произвести выборку из БД ГЛР"_w);
  EXPECT_TRUE(Form1->Edit1->isHidden());
  EXPECT_FALSE(Form1->ComboBox1->isHidden());
  EXPECT_EQ(Form1->ComboBox1->count(), 1);
  EXPECT_EQ(SampleKeyField, "LX");
  EXPECT_TRUE(files::FileExists(dir_.File("mnc2000.cnf")));
}

TEST_F(StartCommandsTest, ConfigurationCancelledWithoutAValidCodeReportsTheMissingConfiguration) {
  operator_.On(kSettingsDialog, [](QWidget*) { Form4->Button2->click(); });
  Form1->N11->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "Настройка не произведена! "_w);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Information);
  EXPECT_FALSE(Form1->Edit1->isHidden());
  EXPECT_TRUE(Form1->ComboBox1->isHidden());
  EXPECT_EQ(Form1->WorkFilePath, dir_.File("REZ/temp.013"));
}

TEST_F(StartCommandsTest, ConfigurationCancelledKeepsTheCurrentObjectItsTablesAndTheSelector) {
  WriteWorkFileWithOneValue("11500000");
  operator_.On(kSettingsDialog, [](QWidget*) {
    Form4->CheckBox3->click();
    ChooseSubject(1);
    Form4->Button1->click();
  });
  Form1->N11->trigger();
  ASSERT_EQ(Settings.ObjectCode, "11500000");
  const std::map<std::string, std::int32_t> tables = NonZeroCells(WorkingSet);
  ASSERT_EQ(tables.size(), 1u);
  const std::string settingsFile = files::ReadFileBytes(dir_.File("mnc2000.cnf"));

  // The operator chooses another subject, has its forestries read, and cancels (an operator
  // of its own: the first one has handled the dialog already).
  ModalOperator cancelling;
  cancelling.On(kSettingsDialog, [](QWidget*) {
    ChooseSubject(2);
    Form4->CheckBox4->click();
    Form4->Button2->click();
  });
  Form1->N11->trigger();
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().text;
  EXPECT_EQ(LineObjectCode(FromQ(Form1->ComboBox1->currentText())), "11500000");
  EXPECT_EQ(Settings.ObjectCode, "11500000");
  EXPECT_EQ(Form1->WorkFilePath, dir_.File("REZ/11500000.013"));
  EXPECT_EQ(NonZeroCells(WorkingSet), tables);
  EXPECT_EQ(files::ReadFileBytes(dir_.File("mnc2000.cnf")), settingsFile);
}

// What the operator may do in the settings dialog as ConfigureForestryLevel left it
// ("область, край, респ." and "лесничество" ticked, subject 1150 chosen) before leaving it.
struct Fiddling {
  const char* what;
  void (*steps)();
};
void PrintTo(const Fiddling& f, std::ostream* os) { *os << f.what; }
const Fiddling kFiddlings[] = {
    {"OtherSubjectWithForestriesTicked", [] { ChooseSubject(2); }},
    {"OtherSubjectWithForestriesUnticked",
     [] {
       Form4->CheckBox4->click();
       ChooseSubject(2);
     }},
    {"OtherSubjectThenForestriesTickedAgain",
     [] {
       Form4->CheckBox4->click();
       ChooseSubject(2);
       Form4->CheckBox4->click();
     }},
    {"OptionsAndBothListsReadAgain",
     [] {
       Form4->CheckBox9->click();
       Form4->CheckBox8->click();
       ClickRadioItem(Form4->RadioGroup1, 0);
       Form4->CheckBox3->click();
       Form4->CheckBox3->click();
       Form4->CheckBox4->click();
       Form4->CheckBox4->click();
     }},
};

// The ways of leaving the dialog without "Применить". Escape does not close it: the dialog
// is then closed by its close button.
enum class Leaving { Cancel, CloseButton, Escape };
const char* const kLeavingNames[] = {"Cancel", "CloseButton", "Escape"};
void PrintTo(Leaving leaving, std::ostream* os) { *os << kLeavingNames[static_cast<int>(leaving)]; }

class ConfigurationLeftWithoutApply : public StartCommandsTest,
                                      public ::testing::WithParamInterface<std::tuple<Fiddling, Leaving>> {
 protected:
  std::string RecordBytes() const { return SettingsRecordBytes(dir_.File("record.cnf")); }
  std::string SettingsFile() const { return files::ReadFileBytes(dir_.File("mnc2000.cnf")); }
  // The settings file names the subject 1150 with its own forestries and the given object.
  void ExpectSavedWithItsOwnForestries(const std::string& objectCode) const {
    const CntrlRecord saved = SettingsFromText(SettingsFile());
    EXPECT_EQ(saved.ObjectCode, objectCode);
    ASSERT_EQ(saved.SubjectList.size(), 1u);
    EXPECT_EQ(saved.SubjectList[0].Code, "11500000");
    std::vector<std::string> codes;
    for (const LSHrec& item : saved.ForestryList) codes.push_back(item.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"11500101", "11500102", "11500103", "11500201", "11507601"}));
  }
};

// Whatever was chosen, ticked or read in the dialog, leaving it without "Применить" leaves
// the settings record and its file as they were, also while the dialog is open; the next
// saves write the current forestry's subject with that subject's forestries.
TEST_P(ConfigurationLeftWithoutApply, LeavesTheRecordAndTheFileAsTheyWere) {
  const auto& [fiddling, leaving] = GetParam();
  ConfigureForestryLevel();
  ASSERT_EQ(SelectorCode(), "11500101");
  const std::map<std::string, std::int32_t> tables = NonZeroCells(WorkingSet);
  const std::string record = RecordBytes();
  const std::string file = SettingsFile();

  ModalOperator leavingOperator;
  leavingOperator.On(kSettingsDialog, [&, fiddling = fiddling, leaving = leaving](QWidget* dialog) {
    fiddling.steps();
    EXPECT_EQ(RecordBytes(), record) << "seen while the dialog is open";
    switch (leaving) {
      case Leaving::Cancel: Form4->Button2->click(); break;
      case Leaving::Escape:
        QTest::keyClick(dialog->focusWidget() != nullptr ? dialog->focusWidget() : dialog, Qt::Key_Escape);
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(RecordBytes(), record);
        [[fallthrough]];
      case Leaving::CloseButton: dialog->windowHandle()->close(); break;
    }
  });
  Form1->N11->trigger();
  ASSERT_EQ(leavingOperator.shown, std::vector<std::string>{kSettingsDialog});
  EXPECT_FALSE(Form4->isVisible());
  EXPECT_EQ(RecordBytes(), record);
  EXPECT_EQ(SettingsFile(), file);
  ExpectCurrentObject("11500101");
  EXPECT_EQ(NonZeroCells(WorkingSet), tables);

  Form1->FormActivate();  // back from another window: the refresh refills the selector
  std::vector<std::string> lines;
  for (int i = 0; i < Form1->ComboBox1->count(); ++i)
    lines.push_back(LineObjectCode(FromQ(Form1->ComboBox1->itemText(i))));
  EXPECT_EQ(lines, (std::vector<std::string>{"11500101", "11500102", "11500103", "11507601"}));
  EXPECT_EQ(SelectorCode(), "11500101");
  EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().text;

  Form1->ComboBox1->setCurrentIndex(1);  // the operator chooses the next forestry: a save
  emit Form1->ComboBox1->activated(1);
  ExpectSavedWithItsOwnForestries("11500102");
  Form1->N3->trigger();  // "Выход" saves again
  EXPECT_FALSE(Form1->isVisible());
  ExpectSavedWithItsOwnForestries("11500102");
}

std::string CaseName(const ::testing::TestParamInfo<std::tuple<Fiddling, Leaving>>& info) {
  return std::string(std::get<0>(info.param).what) + kLeavingNames[static_cast<int>(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(Cases, ConfigurationLeftWithoutApply,
                         ::testing::Combine(::testing::ValuesIn(kFiddlings),
                                            ::testing::Values(Leaving::Cancel, Leaving::CloseButton,
                                                              Leaving::Escape)),
                         CaseName);

// "Применить" after the same kind of fiddling stores what the dialog shows: the record and
// the file hold the other subject, its forestries and the options as last set.
TEST_F(StartCommandsTest, ConfigurationAppliedAfterFiddlingStoresWhatTheDialogShows) {
  operator_.On(kSettingsDialog, ApplySubjectWithForestries);
  Form1->N11->trigger();
  ModalOperator applying;
  applying.On(kSettingsDialog, [](QWidget*) {
    Form4->CheckBox4->click();
    ChooseSubject(2);
    Form4->CheckBox9->click();
    Form4->CheckBox4->click();
    Form4->Button1->click();
  });
  Form1->N11->trigger();
  EXPECT_EQ(Form4->Applied, 1);
  EXPECT_EQ(Settings.ObjectCode, "11600000");
  const CntrlRecord saved = SettingsFromText(files::ReadFileBytes(dir_.File("mnc2000.cnf")));
  for (const CntrlRecord* record : {static_cast<const CntrlRecord*>(&Settings), &saved}) {
    ASSERT_EQ(record->SubjectList.size(), 1u);
    EXPECT_EQ(record->SubjectList[0].Code, "11600000");
    std::vector<std::string> codes;
    for (const LSHrec& item : record->ForestryList) codes.push_back(item.Code);
    EXPECT_EQ(codes, (std::vector<std::string>{"11600111", "11600112", "11600113"}));
    EXPECT_EQ(record->AutoSave, 0);
  }
  EXPECT_EQ(saved.ObjectCode, "11600000");
}

// At forestry level the applied subject becomes current and the window stands at subject
// level with it: its level, panel, selector and scale, so that a figure typed then is stored
// at the subject's scale, and "EXCEL", "Сохранить таблицы", the batch and the restore take the
// subject.
TEST_F(StartCommandsTest, ConfigurationAppliedAtForestryLevelStandsAtSubjectLevelOnTheSubject) {
  ConfigureForestryLevel();
  ModalOperator applying;
  applying.On(kSettingsDialog, [](QWidget*) {
    ChooseSubject(2);
    Form4->Button1->click();
  });
  Form1->N11->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text,
            dir_.File("REZ/11600000.013") + " Данных нет. Следует произвести выборку из БД ГЛР"_w);
  EXPECT_EQ(Form1->Level, 2);
  EXPECT_EQ(Settings.Level, 2);
  EXPECT_EQ(ModelLevel, 2);
  EXPECT_EQ(Form1->StatusBar1->PanelText(1), "Уровень - Обл."_w);
  EXPECT_EQ(Form1->Cells[2][1], "площадь в тыс.га"_w);
  EXPECT_EQ(SelectorCode(), "11600000");
  ExpectCurrentObject("11600000");
  EXPECT_EQ(BrokenAgreement(Form1->AgreementState()), "");
  Form1->FormActivate();
  ExpectCurrentObject("11600000");
  EXPECT_EQ(SelectorCode(), "11600000");

  // 5 typed into "Принято" of tab 01 is 5,0 thousand hectares.
  Settings.AutoSave = 1;
  const int received = LeftCols(1) + 1;
  ASSERT_TRUE(Form1->DrawGrid1->FocusCell(received + 1, 3));
  QTest::keyClick(Form1->DrawGrid1, Qt::Key_Return);
  QTest::keyClicks(Form1->DrawGrid1->InplaceEditor(), "5");
  QTest::keyClick(Form1->DrawGrid1->InplaceEditor(), Qt::Key_Return);
  TableSet written;
  ASSERT_TRUE(ReadWorkFileInto(written, dir_.File("REZ/11600000.013")));
  EXPECT_EQ(written.Right(1).At(1, 1), 50);
  EXPECT_FALSE(files::FileExists(dir_.File("REZ/11600111.013")));
  ExpectCurrentObject("11600000");

  // The batch sampling (a subject-level message) and the restore keep the subject current.
  Form1->DataChanged = 0;
  Form1->N23->trigger();
  ExpectCurrentObject("11600000");
  Form1->N25->trigger();
  ExpectCurrentObject("11600000");
}

// "Применить" has stored the choice in the settings record before the file failed; the
// dialog then stays open, and closing it makes the stored subject current all the same, also
// when another subject was chosen after the failed "Применить".
void ApplyFailingThenCancel(bool choosingAgain, const ScopedProgramDir& dir, dialogs::ScriptedDialogs& dialogs,
                            ModalOperator& applying) {
  files::WriteFileAtomic(dir.File("mnc2000.cnf"), "old");
  std::filesystem::permissions(dir.FsPath() / "mnc2000.cnf", std::filesystem::perms::owner_read);
  applying.On(kSettingsDialog, [choosingAgain](QWidget*) {
    Form4->CheckBox3->click();
    ChooseSubject(1);
    Form4->Button1->click();
    if (choosingAgain) ChooseSubject(2);
    Form4->Button2->click();
  });
  Form1->N11->trigger();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages[0].text, "File access denied.");
  EXPECT_EQ(Settings.ObjectCode, "11500000");
  EXPECT_EQ(Settings.SubjectList.front().Code, "11500000");
  EXPECT_EQ(LineObjectCode(FromQ(Form1->ComboBox1->currentText())), "11500000");
  EXPECT_EQ(BrokenAgreement(Form1->AgreementState()), "");
  EXPECT_EQ(Form1->WorkFilePath, dir.File("REZ/11500000.013"));
  EXPECT_EQ(files::ReadFileBytes(dir.File("mnc2000.cnf")), "old");
}

TEST_F(StartCommandsTest, ConfigurationCancelledAfterAFailedApplyMakesTheStoredSubjectCurrent) {
  ApplyFailingThenCancel(false, dir_, dialogs_, operator_);
}

TEST_F(StartCommandsTest, ConfigurationCancelledAfterAFailedApplyAndAnotherChoiceMakesTheStoredSubjectCurrent) {
  ApplyFailingThenCancel(true, dir_, dialogs_, operator_);
}

TEST_F(StartCommandsTest, AboutShowsTheAboutBoxAndHelpTheProgramFoldersHelpFile) {
  Form1->N15->trigger();
  EXPECT_EQ(operator_.shown, std::vector<std::string>{"О программе"_w});

  Form1->N16->trigger();  // no help file in the program folder
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].text, "File not found.");

  files::WriteFileAtomic(dir_.File("h2.hlp"), demo::HelpFileText());
  Form1->N16->trigger();
  ASSERT_NE(help::ViewerText(), nullptr);
  const std::string shown = FromQ(help::ViewerText()->toPlainText());
  EXPECT_EQ(shown.rfind("Получение таблиц динамики форм 1.5 и 1.9 ГЛР"_w, 0), 0u) << shown.substr(0, 80);
  EXPECT_NE(shown.find("Отметьте «область, край, респ.» и выберите свой субъект в списке."_w), std::string::npos);
}

}  // namespace
