/*
 * Drives the main window for the tests: global program state is reset around each test, the window
 * is built in a temporary program folder, and real key and mouse events go to its widgets. A test
 * that wants its settings read from disk calls WriteSettingsFile first, then CreateWindow, then
 * Activate. The typing and clicking helpers work through form_, so they need CreateWindow to have
 * run. Some tests call TearDown and SetUp themselves between cases, so both have to be repeatable.
 */
#include "main_window_fixture.h"

#include <QCheckBox>
#include <QTest>

#include "database/sampling.h"
#include "model/grid_colors.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "toolkit/qtext.h"
#include "ui/hints_window.h"
#include "ui/year_window.h"

namespace {

void ResetProgramState() {
  ResetSettingsForTesting();
  ResetTableStoreForTesting();
  ResetGridColorsForTesting();
  ResetSamplingForTesting();
}

}  // namespace

void TypeText(QWidget* widget, const std::string& cp1251) {
  // The character travels in the event's text, so Cyrillic needs no key code of its own.
  for (const QChar ch : ToQ(cp1251))
    QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(ch), Qt::NoModifier);
}

void MainWindowTest::SetUp() {
  ResetProgramState();
  files::CreateDir(dir_.File("REZ"));
}

namespace {

template <typename T>
void Destroy(T*& global) {
  delete global;
  // Clearing the pointer lets TearDown run again, or run when no window was created, since
  // deleting null does nothing.
  global = nullptr;
}

}  // namespace

void MainWindowTest::TearDown() {
  Destroy(Form9);
  Destroy(Form26);
  Destroy(Form1);
  Destroy(Form3);
  ResetProgramState();
}

void MainWindowTest::WriteSettingsFile() {
  SaveSettings(dir_.File(SettingsFileName));
  // From here the test's values exist only in the file, so the window has to load them from there.
  ResetSettingsForTesting();
}

void MainWindowTest::CreateWindow() {
  CreateForm(Form3);
  form_ = CreateForm(Form1);
  CreateForm(Form9);
  CreateForm(Form26);
  Form26->CheckBox1->setChecked(true);  // no hints unless a test asks for them
  form_->resize(798, 568);
  form_->setAttribute(Qt::WA_ShowWithoutActivating);
  form_->show();
}

void MainWindowTest::Activate(int year) {
  // Takes the last two digits of a four-digit year: 2013 gives "13", and the previous year becomes
  // "2012".
  Form3->YearYY = std::to_string(year).substr(2, 2);
  Form3->YearText = std::to_string(year);
  Form3->PrevYearText = std::to_string(year - 1);
  Form3->NsiDir = dir_.File("NSI13_11");
  form_->Year = year;
  form_->FormActivate();
}

std::string MainWindowTest::TypeIntoCell(int col, int row, const std::string& text) {
  TDrawGrid* grid = form_->DrawGrid1;
  EXPECT_TRUE(grid->FocusCell(col, row)) << "cell " << col << "," << row << " refused";
  QTest::keyClick(grid, Qt::Key_Return);  // opens the editor on the cell
  EXPECT_TRUE(grid->EditorMode());
  QWidget* editor = grid->InplaceEditor();
  QTest::keyClick(editor, Qt::Key_Backspace);  // the editor opens with its text selected
  TypeText(editor, text);
  QTest::keyClick(editor, Qt::Key_Return);
  // Cells is indexed row first, while the grid's own calls take the column first.
  return form_->Cells[row][col];
}

void MainWindowTest::PressStatusBar(int x) {
  QTest::mouseClick(form_->StatusBar1, Qt::LeftButton, Qt::NoModifier, QPoint(x, 10));
}

void MainWindowTest::ClickCell(int col, int row, Qt::MouseButton button) {
  const TRect r = form_->DrawGrid1->CellRect(col, row);
  // A failure here leaves only this helper; the calling test goes on.
  ASSERT_GT(r.Width(), 0) << "cell " << col << "," << row << " not in view";
  QTest::mouseClick(form_->DrawGrid1->viewport(), button, Qt::NoModifier,
                    QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
}

void MainWindowTest::ChooseTab(int index) {
  const QRect r = form_->TabSet1->tabRect(index);
  QTest::mouseClick(form_->TabSet1, Qt::LeftButton, Qt::NoModifier, r.center());
}

void MainWindowTest::WriteWorkFileOf(const std::string& code, const std::string& ext) {
  WriteWorkFile(WorkFilePath(dir_.File("REZ"), code, ext));
}

std::string MainWindowTest::Panel(int index) const { return form_->StatusBar1->PanelText(index); }
