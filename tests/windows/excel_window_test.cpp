/*
 * Drives the workbook output window through its widgets and handlers, and checks the files it
 * leaves in TXT, the dialogs it raises and the global state it changes. After the caption test,
 * every test first calls Open, which hands over the level, file suffix, years, object lines and
 * current object and then activates the window. A run turns checked rows into workbooks, taking
 * each source from REZ. Form24, CodeStart, OutName and ExcelApp are globals that outlive a window,
 * so the fixture resets output state around every test.
 */
#include "services/excel_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "model/work_files.h"
#include "platform/files.h"
#include "platform/locale_info.h"
#include "platform/text.h"
#include "platform/workbook_reader.h"
#include "services/excel_output_core.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"
#include "windows/excel_program_folder.h"
#include "windows/program_ended.h"

namespace {

// A line is an eight-digit code, a space and the name. The code gives the file names: North reads
// REZ/10100001.013 and writes TXT/10100001_2013.xlsx.
const std::string kNorth = "10100001 Северное"_w;
const std::string kSouth = "10100002 Южное"_w;
const std::string kEast = "10100003 Восточное"_w;

// The window as the "EXCEL" command opens it, in a fresh program folder with the template,
// work files of North and East (and a saved version of East) and an empty TXT folder.
class ExcelWindowTest : public ::testing::Test {
 protected:
  // The program folder comes first because it creates REZ, which the writes below go into. East
  // also gets 100003.013, named by the last six digits of 10100003; South gets no file, so tests
  // can use it as the object to pass over.
  void SetUp() override {
    SetDecimalSeparatorForTesting(',');
    ResetExcelOutputForTesting();
    MakeExcelProgramFolder(dir_);
    TableSet set;
    set.Left(1).At(1, 1) = 1234;
    files::WriteFileAtomic(dir_.File("REZ/10100001.013"), WorkFileBytes(set));
    files::WriteFileAtomic(dir_.File("REZ/10100003.013"), WorkFileBytes(set));
    files::WriteFileAtomic(dir_.File("REZ/100003.013"), WorkFileBytes(set));
    CreateForm(Form24);
    // CreateForm leaves the window in the global Form24; from here the fixture owns it.
    form_.reset(Form24);
  }
  // The window is destroyed while the output state still exists, and Form24 is cleared so that it
  // does not point at a deleted window.
  void TearDown() override {
    form_.reset();
    Form24 = nullptr;
    ResetExcelOutputForTesting();
    SetDecimalSeparatorForTesting(0);
  }
  // May be called again on the same window: the list, selection and marks are then those of the
  // new call. An empty current object selects nothing.
  void Open(const std::vector<std::string>& lines, const std::string& current, std::uint8_t level = 1) {
    form_->SetUpFromMainWindow(level, ".013", "2012 года"_w, "2013 года"_w, lines, current);
    form_->FormActivate();
  }
  std::vector<bool> Checks() const {
    std::vector<bool> out;
    for (int i = 0; i < form_->CheckListBox1->count(); ++i) out.push_back(form_->Checked(i));
    return out;
  }
  std::vector<std::string> Results() const {
    std::vector<std::string> out;
    for (const auto& entry : std::filesystem::directory_iterator(dir_.FsPath() / "TXT"))
      out.push_back(entry.path().filename().string());
    // Directory iteration has no defined order, so the names are sorted to compare with a fixed
    // list.
    std::sort(out.begin(), out.end());
    return out;
  }
  std::string Edit1() const { return FromQ(form_->Edit1->text()); }

  // Declared before the window, so the folder is destroyed after it.
  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
  std::unique_ptr<TForm24> form_;
};

TEST_F(ExcelWindowTest, ControlsCarryTheirCaptions) {
  const std::pair<QString, std::string> captions[] = {
      {form_->windowTitle(), "Запись в книгу Excel"},
      {form_->Label4->text(), "Уровень:   "},
      {form_->CheckBox1->text(), "Вывод визуально"},
      {form_->RadioGroup1->title(), " "},
      {form_->RadioGroup1Items[0]->text(), "сохр. файлы"},
      {form_->RadioGroup1Items[1]->text(), "рабочие файлы"},
      {form_->Label1->text(), "Список объектов, доступных для вывода"},
      {form_->Button3->text(), "Выделить все"},
      {form_->Button4->text(), "Снять выделение"},
      {form_->Edit3->text(), "Выполняется..."},
      {form_->Button1->text(), "Заполнение таблиц"},
      {form_->Label2->text(), "Внимание: будут сформированы таблицы в EXCEL\nдля всех объектов из списка, отмеченных "
                              "\"галочками\",\nесли существуют соответствующие файлы в REZ"},
      {form_->Label3->text(), "Результат: подкаталог и имя файла"},
      {form_->Button2->text(), "Закрыть окно"},
  };
  for (const auto& [shown, expected] : captions) EXPECT_EQ(shown.toStdString(), expected);
  EXPECT_EQ(form_->RadioGroup1ItemIndex(), 1);
  EXPECT_FALSE(form_->CheckBox1->isChecked());
  EXPECT_TRUE(form_->Button1->isEnabled());
  EXPECT_TRUE(form_->Edit3->isHidden());
  EXPECT_EQ(form_->StartDir, dir_.Path());
}

TEST_F(ExcelWindowTest, OpeningFillsTheFieldsAndChecksTheCurrentObjectWhenItsFileExists) {
  Open({kNorth, kSouth, kEast}, kNorth, 2);
  EXPECT_EQ(FromQ(form_->Edit2->text()), " СВОДЫ"_w);
  EXPECT_EQ(form_->Year1, "2012");
  EXPECT_EQ(form_->Year2, "2013");
  EXPECT_EQ(form_->SelectedIndex, 0);
  EXPECT_EQ(form_->SourcePath, dir_.File("REZ/10100001.013"));
  EXPECT_EQ(Edit1(), dir_.File("TXT/10100001_2013.xlsx"));
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, false}));

  // South is still selected at index 1 although it cannot be checked: selection follows the list,
  // the mark follows the file. The mark North had from the first opening is gone too.
  Open({kNorth, kSouth, kEast}, kSouth);  // no work file: nothing checked
  EXPECT_EQ(FromQ(form_->Edit2->text()), " ЛЕСНИЧЕСТВО"_w);
  EXPECT_EQ(form_->SelectedIndex, 1);
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false}));

  Open({kNorth}, "");  // the "EXCEL" command with an empty selector
  EXPECT_EQ(form_->SelectedIndex, -1);
  EXPECT_EQ(Checks(), std::vector<bool>{false});
}

TEST_F(ExcelWindowTest, SavedVersionsNameTheSourceAndResultByTheLastSixCharacters) {
  Open({kNorth, kSouth, kEast}, kEast);
  form_->RadioGroup1Items[0]->click();
  // Counted from one, so characters 3 to 8 of "10100003" give "100003"; a start of 1 takes the
  // whole code.
  EXPECT_EQ(CodeStart, 3);
  EXPECT_EQ(Edit1(), dir_.File("TXT/100003_2013.xlsx"));
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, true}));  // the marks stay
  // Activating again in this mode looks East up under its short name, and it stays checked for the
  // run that follows.
  form_->FormActivate();
  EXPECT_EQ(form_->SourcePath, dir_.File("REZ/100003.013"));
  form_->Button1Click();
  EXPECT_EQ(Results(), std::vector<std::string>{"100003_2013.xlsx"});
  form_->RadioGroup1Items[1]->click();
  EXPECT_EQ(CodeStart, 1);
  EXPECT_EQ(Edit1(), dir_.File("TXT/10100003_2013.xlsx"));
}

TEST_F(ExcelWindowTest, SelectAllChecksTheObjectsWithWorkFilesAndOnlyTheOperatorsClickEnablesTheRun) {
  Open({kNorth, kSouth, kEast}, kSouth);
  // South has no work file, so nothing is checked; even such a run leaves the button disabled.
  form_->Button1Click();
  EXPECT_FALSE(form_->Button1->isEnabled());
  form_->Button3->click();
  EXPECT_EQ(Checks(), (std::vector<bool>{true, false, true}));
  form_->Button4->click();
  EXPECT_EQ(Checks(), (std::vector<bool>{false, false, false}));
  form_->FormActivate();
  EXPECT_FALSE(form_->Button1->isEnabled());
  // Changes the item itself rather than going through Button3 or Button4, whose changes of marks
  // left the run disabled.
  form_->CheckListBox1->item(1)->setCheckState(Qt::Checked);  // the operator's click on a box
  EXPECT_TRUE(form_->Button1->isEnabled());
}

TEST_F(ExcelWindowTest, ARunWritesOneWorkbookPerCheckedObjectWithAFileAndEndsTheApplication) {
  Open({kNorth, kSouth, kEast}, kNorth);
  form_->Button3->click();
  // Select all leaves South out, so it is checked here directly to show that the run itself also
  // copes with a missing file.
  form_->SetChecked(1, true);  // South has no work file: passed over
  form_->Button1->click();
  EXPECT_EQ(Results(), (std::vector<std::string>{"10100001_2013.xlsx", "10100003_2013.xlsx"}));
  // The field and OutName keep the last workbook written, which is East because rows are taken in
  // list order.
  EXPECT_EQ(Edit1(), dir_.File("TXT/10100003_2013.xlsx"));
  EXPECT_EQ(OutName, "10100003_2013");
  EXPECT_EQ(ExcelApp, nullptr);
  EXPECT_TRUE(form_->Edit3->isHidden());
  EXPECT_FALSE(form_->Button1->isEnabled());
  EXPECT_TRUE(dialogs_.messages.empty());
  // The text cell is what follows the code in East's line, leading space included; 1234 is the
  // value SetUp stored in the work file.
  const std::vector<std::string> cells = workbook_reader::Cells((dir_.FsPath() / "TXT" / "10100003_2013.xlsx").string());
  EXPECT_NE(std::find(cells.begin(), cells.end(), "1\t1\t2\ts\t Восточное"), cells.end());
  EXPECT_NE(std::find(cells.begin(), cells.end(), "1\t9\t3\tn\t1234"), cells.end());
}

TEST_F(ExcelWindowTest, AnEmptyListStartsTheApplicationAndClosingTheWindowEndsIt) {
  Open({}, "");
  // With no rows there is nothing to write, and unlike a run that wrote workbooks this one leaves
  // the application for the close button to end.
  form_->Button1->click();
  EXPECT_NE(ExcelApp, nullptr);
  EXPECT_TRUE(Results().empty());
  form_->Button2->click();
  EXPECT_EQ(ExcelApp, nullptr);
}

TEST_F(ExcelWindowTest, AMissingTemplateEndsTheRunWithTheAutomationErrorAndKeepsTheApplication) {
  std::filesystem::remove(dir_.FsPath() / "zap2012.xlsx");
  Open({kNorth}, kNorth);
  form_->Button1->click();
  // Asserted rather than expected, since the next lines index the first message.
  ASSERT_EQ(dialogs_.messages.size(), 1u);
  EXPECT_EQ(dialogs_.messages[0].type, dialogs::MsgType::Error);
  EXPECT_EQ(dialogs_.messages[0].text, "Workbook " + dir_.File("zap2012.xlsx") + " not found.");
  // The failed run stops before its closing steps: the progress text stays visible and the
  // application stays up until the window is closed.
  EXPECT_FALSE(form_->Edit3->isHidden());
  EXPECT_NE(ExcelApp, nullptr);
  form_->Button2->click();
  EXPECT_EQ(ExcelApp, nullptr);
  EXPECT_TRUE(Results().empty());
}

// The display connection breaks during a run over many objects: Qt ends the program from the
// event loop while the run goes on (its reads cannot be held: a source that is not an ordinary
// file is passed over). The run goes on to its end first: every workbook is written, the last
// as a run not ended writes it.
TEST_F(ExcelWindowTest, AProgramEndedDuringARunEndsOnlyOnceEveryWorkbookIsWritten) {
  const std::string work = files::ReadFileBytes(dir_.File("REZ/10100001.013"));
  std::vector<std::string> lines;
  // Forty objects, 10200010 to 10200049, all with North's bytes; the last code names the workbook
  // compared at the end.
  for (int k = 10; k < 50; ++k) {
    const std::string code = "102000" + std::to_string(k);
    files::WriteFileAtomic(dir_.File("REZ/" + code + ".013"), work);
    lines.push_back(code + " Лесничество"_w);
  }
  Open(lines, lines[0]);
  form_->Button3->click();
  ProgramEnded ended(dir_);
  // The death test runs the click in a child process, so this process's window has not run yet.
  // The same click below then gives the uninterrupted result to compare with.
  EXPECT_EXIT(ended.During([&] { form_->Button1->click(); }), testing::ExitedWithCode(1), ended.Report());
  form_->Button1->click();
  // The sets of names must match before the last workbook's contents are worth comparing.
  ASSERT_EQ(files::FindFiles(ended.File(dir_.File("TXT")), "*"), files::FindFiles(dir_.File("TXT"), "*"));
  const std::string last = dir_.File("TXT/10200049_2013.xlsx");
  EXPECT_EQ(workbook_reader::DifferingParts(text::Cp1251ToUtf8(ended.File(last)), text::Cp1251ToUtf8(last)),
            "");
}

}  // namespace
