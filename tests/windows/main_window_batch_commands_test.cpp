// The main menu's batch sampling, catalogue and restore commands on the program's windows,
// with the demo region's forestries in the object selector.
#include <gtest/gtest.h>

#include <QComboBox>
#include <algorithm>

#include "database/forms/batch_sampling_window.h"
#include "database/forms/catalogue_editor_window.h"
#include "database/sampling.h"
#include "demo_installation.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "services/change_load_window.h"
#include "services/dos_export_window.h"
#include "services/restore_window.h"
#include "services/text_report_window.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"
#include "ui/main_window.h"
#include "ui/run_program.h"

namespace {

// The modal operator finds its action by window caption and records the captions shown, so these
// must match the windows' captions exactly.
const std::string kBatchWindow = "Пакетная выборка из БД ТОМРИ"_w;
const std::string kRestoreWindow = "Восстановление файла"_w;

// The program's windows in a program folder beside a demo region of two forestries; the
// main window at forestry level for 2013 with the forestries in its selector, the first one
// current.
class BatchCommandsTest : public ::testing::Test {
 protected:
  // Order matters: the catalogue and REZ are on disk before the windows are created, Form1 can be
  // used only after CreateProgramWindows, and FillObjectList comes last, when the forestry list,
  // the current code and the level are set. Year and WorkFileExt are set separately and have to
  // agree: 2013 goes with ".013".
  void SetUp() override {
    demo::DemoOptions options;
    options.Forestries = 2;
    demo::MakeDemoInstallation(dir_.File("root"), options);
    files::WriteFileAtomic(dir_.File("wkol2013.txt"), demo::CatalogueText());
    files::CreateDir(dir_.File("REZ"));
    CreateProgramWindows();
    const demo::DemoSubject subject = demo::DemoSubjects(options)[0];
    for (const demo::DemoObject& f : subject.Forestries)
      Settings.ForestryList.push_back({1, f.Code, f.Kind, f.Name});
    Settings.SubjectFolder = subject.Folder();
    Settings.BaseDir1 = dir_.File("root/Sylvar12_11");
    Settings.BaseDir2 = dir_.File("root/Sylvar13_11");
    Settings.ObjectCode = subject.Forestries[0].Code;
    Form1->Year = 2013;
    Form1->WorkFileExt = ".013";
    Form1->Level = 1;
    Form1->FillObjectList(1);
  }
  // The windows are destroyed first, while the settings, sampling state and tables they work on
  // still hold their values; the globals are reset after that.
  void TearDown() override {
    DestroyProgramWindowsForTesting();
    ResetSettingsForTesting();
    ResetSamplingForTesting();
    ResetTableStoreForTesting();
  }
  std::string Selector() const { return FromQ(Form1->ComboBox1->currentText()); }
  // Gives the tables in memory in work-file form, so they can be compared byte for byte with a
  // file in REZ.
  std::string WorkingBytes() const { return WorkFileBytes(WorkingSet); }

  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  ModalOperator operator_;
};

TEST_F(BatchCommandsTest, BatchSamplingRunsOverTheSelectorsLinesAndReloadsTheCurrentObject) {
  // Two demo forestries give three selector lines, the third with code 11507601, as the file names
  // expected below show.
  ASSERT_EQ(Form1->ComboBox1->count(), 3);
  ASSERT_EQ(Selector().substr(0, 8), "11500101");
  std::vector<std::string> listed;
  std::vector<bool> ticks;
  // The action runs while trigger() is still inside the modal window, so it only collects the
  // lines and ticks, copied before the batch starts, and the checks follow once the command has
  // returned.
  operator_.On(kBatchWindow, [&](QWidget*) {
    listed = Form10->CheckListBox1->Items();
    for (int i = 0; i < Form10->CheckListBox1->Count(); ++i)
      ticks.push_back(Form10->CheckListBox1->Checked(i));
    Form10->Button1->click();
    Form10->Button2->click();
  });
  Form1->N23->trigger();
  EXPECT_EQ(operator_.shown, std::vector<std::string>{kBatchWindow});
  EXPECT_EQ(BatchFileExt, ".013");
  std::vector<std::string> selectorLines;
  for (int i = 0; i < Form1->ComboBox1->count(); ++i)
    selectorLines.push_back(FromQ(Form1->ComboBox1->itemText(i)));
  EXPECT_EQ(listed, selectorLines);
  EXPECT_EQ(ticks, std::vector<bool>(3, true));
  EXPECT_EQ(files::FindFiles(dir_.File("REZ"), "*.013"),
            (std::vector<std::string>{"11500101.013", "11500102.013", "11507601.013"}));
  // The batch ends with the last forestry in the tables; the command loads the current one.
  EXPECT_EQ(WorkingBytes(), files::ReadFileBytes(dir_.File("REZ/11500101.013")));
  EXPECT_EQ(Settings.ObjectCode, "11500101");
  EXPECT_TRUE(dialogs_.messages.empty());
}

// The batch works in the tables in memory: unsaved changes of the current object are
// offered before it, never after it, when the tables hold another forestry.
TEST_F(BatchCommandsTest, UnsavedChangesAreOfferedBeforeTheBatchAndKeptByIt) {
  // The edit exists only in memory, and DataChanged is what makes the command offer to save it.
  // The answer is queued before the trigger because the question comes up inside the command.
  WorkingSet.Right(1).At(1, 1) = 55;
  Form1->DataChanged = 1;
  dialogs_.Answer(dialogs::MsgResult::Yes);
  operator_.On(kBatchWindow, [](QWidget*) {
    Form10->Button1->click();
    Form10->Button2->click();
  });
  Form1->N23->trigger();
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].buttons, dialogs::MsgButtons::YesNo);
  EXPECT_EQ(Form1->DataChanged, 0);
  TableSet current;
  FillFromWorkFileBytes(current, files::ReadFileBytes(dir_.File("REZ/11500101.013")));
  // The edit in the right table was saved by the Yes and survives the sampling, while the left
  // table holds a sampled figure. A batch that rewrote the whole file would lose the 55.
  EXPECT_EQ(current.Right(1).At(1, 1), 55);
  EXPECT_GT(current.Left(1).At(1, 1), 0);
  EXPECT_EQ(WorkingBytes(), WorkFileBytes(current));
}

// Three names belong to one object: 11500101.013 is its work file, 500101.013 the saved version
// without the first two digits, and ~1500101.013 the backup with "~" for the first digit. Yes
// writes the 55 to the work file, the restore moves that content to the backup, and the saved
// version with 200 takes its place in the file and in the tables.
TEST_F(BatchCommandsTest, UnsavedChangesOfferedBeforeARestoreBecomeItsBackup) {
  TableSet saved;
  saved.Left(1).At(1, 1) = 200;
  files::WriteFileAtomic(dir_.File("REZ/11500101.013"), WorkFileBytes(saved));
  files::WriteFileAtomic(dir_.File("REZ/500101.013"), WorkFileBytes(saved));
  WorkingSet.Right(1).At(1, 1) = 55;
  Form1->DataChanged = 1;
  dialogs_.Answer(dialogs::MsgResult::Yes);
  operator_.On(kRestoreWindow, [](QWidget*) {
    Settle();
    Form27->Button1->click();
    Form27->Button2->click();
  });
  Form1->N25->trigger();
  EXPECT_EQ(dialogs_.messages.size(), 1u);
  TableSet backup;
  FillFromWorkFileBytes(backup, files::ReadFileBytes(dir_.File("REZ/~1500101.013")));
  EXPECT_EQ(backup.Right(1).At(1, 1), 55);
  EXPECT_EQ(files::ReadFileBytes(dir_.File("REZ/11500101.013")), WorkFileBytes(saved));
  EXPECT_EQ(WorkingBytes(), WorkFileBytes(saved));
}

// The refusal comes before the window opens, so no window is recorded and REZ stays empty.
TEST_F(BatchCommandsTest, BatchSamplingIsRefusedAtSubjectLevel) {
  Form1->Level = 2;
  Form1->N23->trigger();
  EXPECT_TRUE(operator_.shown.empty());
  EXPECT_EQ(Seen(dialogs_),
            std::vector<std::string>{"information ok:  На уровне \"Область\" функция не поддерживается"});
  EXPECT_TRUE(files::FindFiles(dir_.File("REZ"), "*").empty());
}

TEST_F(BatchCommandsTest, RestoreLoadsTheSavedVersionOfTheCurrentObject) {
  TableSet current, saved;
  // 100 and 200 tell the versions apart: after the restore the backup must hold the 100, and the
  // work file's content in the tables the 200.
  current.Left(1).At(1, 1) = 100;
  saved.Left(1).At(1, 1) = 200;
  files::WriteFileAtomic(dir_.File("REZ/11500101.013"), WorkFileBytes(current));
  files::WriteFileAtomic(dir_.File("REZ/500101.013"), WorkFileBytes(saved));
  operator_.On(kRestoreWindow, [&](QWidget*) {
    Settle();  // the window's activation fills its boxes
    Form27->Button1->click();
    Form27->Button2->click();
  });
  Form1->N25->trigger();
  EXPECT_EQ(operator_.shown, std::vector<std::string>{kRestoreWindow});
  EXPECT_EQ(FromQ(Form27->Edit1->text()), Selector());
  EXPECT_EQ(FromQ(Form27->Edit2->text()), Settings.RezDir + "/500101.013");
  EXPECT_EQ(WorkingBytes(), WorkFileBytes(saved));
  EXPECT_EQ(files::ReadFileBytes(dir_.File("REZ/~1500101.013")), WorkFileBytes(current));
  EXPECT_TRUE(dialogs_.messages.empty());
}

// A saved version cut short is restored as it is; loading it gives zeros where it ends, not
// the figures the tables held, and names the file.
TEST_F(BatchCommandsTest, ARestoredShortFileReadsAsZerosWhereItEndsAndIsNamed) {
  TableSet current, saved;
  // Every cell gets a figure other than 0, so a zero after the restore can only come from the
  // missing part of the file, a 7 only from the old tables and a 5 only from the saved version.
  std::fill_n(current.Get(1).Cells(), SetCellCount, 7);
  std::fill_n(saved.Get(1).Cells(), SetCellCount, 5);
  const std::string cut = WorkFileBytes(saved).substr(0, 100);
  files::WriteFileAtomic(dir_.File("REZ/11500101.013"), WorkFileBytes(current));
  files::WriteFileAtomic(dir_.File("REZ/500101.013"), cut);
  // Loads the sevens into memory first. Without this the tables might hold zeros already, and
  // figures left over from before the short read would go unnoticed.
  Form1->SelectObject(Selector());
  ASSERT_EQ(WorkingBytes(), WorkFileBytes(current));
  operator_.On(kRestoreWindow, [](QWidget*) {
    Settle();
    Form27->Button1->click();
    Form27->Button2->click();
  });
  Form1->N25->trigger();
  EXPECT_EQ(Seen(dialogs_),
            std::vector<std::string>{"information ok: " + text::Cp1251ToUtf8(dir_.File("REZ/11500101.013")) +
                                     " короче рабочего файла, недостающие ячейки приняты за 0. "
                                     "Следует произвести выборку из БД ГЛР"});
  // The expected bytes are the 100 that were kept, followed by zeros up to the full WorkFileSize.
  EXPECT_EQ(WorkingBytes(), cut + std::string(WorkFileSize - cut.size(), '\0'));
}

TEST_F(BatchCommandsTest, CatalogueListShowsTheEditorOfTheStartUpCatalogue) {
  Form1->N24->trigger();
  EXPECT_EQ(operator_.shown, std::vector<std::string>{"Список выборки"_w});
  EXPECT_EQ(Form17->StringGrid1->RowCount(), Form17->EntryCount + 1);
  // Guards the row check above, which an empty catalogue would also pass with 0 entries and one
  // row.
  EXPECT_GT(Form17->EntryCount, 0);
}

TEST_F(BatchCommandsTest, ExportCommandsShowTheirWindowsForTheCurrentObject) {
  operator_.On("Экспорт данных в ДОС-формат"_w, [](QWidget*) { Form23->Button2->click(); });
  // Both menu items are disabled; their handlers still open the windows.
  EXPECT_FALSE(Form1->N28->isEnabled());
  EXPECT_FALSE(Form1->EXCEL3->isEnabled());
  // Triggering a disabled menu action does nothing in Qt, so the handlers are called directly,
  // here and in the tests below.
  Form1->N28Click();
  EXPECT_EQ(Form23->ObjectCode, "11500101");
  Form1->EXCEL3Click();
  EXPECT_EQ(operator_.shown, (std::vector<std::string>{"Экспорт данных в ДОС-формат"_w, "Экспорт данных"_w}));
}

TEST_F(BatchCommandsTest, TextReportGetsTheSelectorsObjectAndTheYears) {
  EXPECT_FALSE(Form1->TEXT2->isEnabled());
  Form1->YearCaption1 = "2012 года"_w;
  Form1->YearCaption2 = "2013 года"_w;
  Form1->TEXT2Click();
  EXPECT_EQ(operator_.shown, std::vector<std::string>{"Печать в текстовом формате"_w});
  EXPECT_EQ(Form5->ObjectCode, "11500101");
  // The code takes the first 8 characters and the name is all that follows, so it keeps the space
  // between them; the object chooser, by contrast, drops it.
  EXPECT_EQ(Form5->ObjectName, Selector().substr(8));
  EXPECT_EQ(Form5->ObjectName[0], ' ');
  EXPECT_EQ(Form5->CheckListBox1->Items(), std::vector<std::string>{Form5->ObjectName});
  EXPECT_TRUE(Form5->CheckListBox1->Checked(0));
  EXPECT_EQ(Form5->YearCaption2, "2013 года"_w);
  EXPECT_EQ(Form5->Level, 1);
  EXPECT_EQ(Form5->ProgramDir, dir_.Path());
}

// The window works from its own copies of the lines, folders and extension, so each must be handed
// over before it is shown; a missed one would leave it with the values of an earlier opening.
TEST_F(BatchCommandsTest, ChangeLoadGetsTheSelectorsLinesAllTickedAndTheFolders) {
  EXPECT_FALSE(Form1->N22->isEnabled());
  Form1->N22Click();
  EXPECT_EQ(operator_.shown, std::vector<std::string>{"Загрузка изменений"_w});
  EXPECT_EQ(Form15->CheckListBox1->Count(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Form15->CheckListBox1->Checked(i));
  EXPECT_EQ(Form15->CheckListBox1->Item(2), FromQ(Form1->ComboBox1->itemText(2)));
  EXPECT_EQ(Form15->RezDir, Settings.RezDir);
  EXPECT_EQ(Form15->ProgramDir, dir_.Path());
  EXPECT_EQ(Form15->WorkFileExt, ".013");
}

}  // namespace
