// TForm1's cell entry: which cells may become current, the in-place editor and the value
// accepted with Enter, the check of the shown table (F4), and the two sampling commands.
#include <QComboBox>
#include <QGuiApplication>

#include "database/sampling.h"
#include "model/checks.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/busy.h"
#include "toolkit/dialogs.h"
#include "ui/main_window.h"
#include "ui/wait_window.h"

bool TForm1::DrawGrid1SelectCell(int col, int row) {
  CellKind = GridSignCode(TableNo, row, col);
  if (TableNo == 1 || TableNo == 3 || TableNo == 5) DecimalsMode = AreaDecimalsMode(Level);
  return CellKind != 0;
}

std::string TForm1::DrawGrid1GetEditText(int col, int row) {
  if (row >= static_cast<int>(Cells.size()) || col >= static_cast<int>(Cells[row].size())) return "";
  return Cells[row][col];
}

void TForm1::DrawGrid1SetEditText(int col, int row, const std::string& text) {
  EditText = text;
  EditRow = row;
  EditCol = col;
}

// The editor closes before the value is taken, so that whatever follows (a number refused
// because it does not fit, a failed autosave) leaves the grid showing the cell as it stands.
// The grid then shows the tables as they stand: the value as stored (a text without digits
// leaves the cell's value), and the cause cell the row balance settled.
void TForm1::DrawGrid1KeyPress(char& key) {
  if (key != '\r' || !DrawGrid1->EditorMode()) return;
  key = 0;
  DrawGrid1->HideEditor();
  AcceptCellValue(text::Trim(EditText));
  FillGrid();
  DrawGrid1->Repaint();
  if (Settings.AutoSave == 1) WriteWorkFile(WorkFilePath);
}

void TForm1::AcceptCellValue(const std::string& typed) {
  CellKind = GridSignCode(TableNo, EditRow, EditCol);
  const std::string value = NormalisedCellText(typed, DecimalsMode, CellKind);
  const int type = ShownType();
  const int row = EditRow - 2;
  SetCellFromText(value, type, row, EditCol - 1);
  DataChanged = 1;
  SetToolWindowsTableType(type);
  if (ReconcileMode == 1) {
    // The row's chosen cause cell is emptied first, as the reconciliation window empties the
    // whole column, so that it receives the amount that balances the row.
    const int causeCol = CauseColumn(type, DiscrepancyTarget[0]);
    const Block right = WorkingSet.Right(type);
    if (causeCol > 0 && right.Contains(row, causeCol)) right.At(row, causeCol) = 0;
  }
  CheckRowBalance(type, row);
}

// F4 checks the shown table; in the reconciliation the check settles its rows, which
// changes the tables.
void TForm1::DrawGrid1KeyDown(int key) {
  if (key != Qt::Key_F4) return;
  CheckTable(ShownType());
  if (ReconcileMode == 1) DataChanged = 1;
  FillGrid();
  DrawGrid1->Repaint();
}

// The sampling parameters of one pass: the object's key and the folder of the pass's year.
void TForm1::SetSamplingPass(int column, const std::string& objectCode) {
  SampleColumn = static_cast<std::uint8_t>(column);
  const std::string& baseDir = column == 1 ? Settings.BaseDir1 : Settings.BaseDir2;
  std::string& passDir = column == 1 ? SampleDir1 : SampleDir2;
  if (Level == 1) {
    SampleKeyField = "LX";
    SampleKeyValue = objectCode;
    FileSet = 1;
    passDir = files::JoinPath(baseDir, Settings.SubjectFolder);
  } else {
    SampleKeyField = "UNIK_KOD";
    SampleKeyValue = "999" + Settings.SubjectFolder + "002";
    FileSet = 2;
    passDir = files::JoinPath(baseDir, "9999");
  }
}

namespace {

void ShowNoObjectError() {
  dialogs::MessageDlg("Не задан объект"_w, dialogs::MsgType::Error, dialogs::MsgButtons::Ok);
}

// Once a sampling command has ended: what its runs could not sample, when there was anything.
void ReportSampleProblems() {
  if (!SampleProblems.empty())
    dialogs::MessageDlg(SampleProblemsMessage(SampleProblems), dialogs::MsgType::Information,
                        dialogs::MsgButtons::Ok);
}

// The hourglass for as long as it lives.
class WaitCursor {
 public:
  WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

void TForm1::DrawGrid1MouseDown(int x, int y) {
  int col = -1;
  int row = -1;
  DrawGrid1->MouseToCell(x, y, col, row);
  if (col < 0 || row < 0) col = row = -1;  // beside or below the cells
  if (TableNo == 2 && col == 1 && row == 2) {
    ToggleAreaStock();
    return;
  }
  if (col == 0 || col > 3) return;
  SkipNextActivate = 1;
  const std::string code = SelectorCode();
  if (code.empty()) {
    ShowNoObjectError();
    return;
  }
  SampleKeyValue = code;
  if (col == 1 || col == -1) return;
  const dialogs::MsgResult answer = dialogs::MessageDlg(
      "Обновление колонки из базы ГЛР. Да, нет"_w, dialogs::MsgType::Information, dialogs::MsgButtons::YesNo);
  if (answer == dialogs::MsgResult::No) return;
  {
    const WaitWindowShown wait;
    SkipNextActivate = 1;
    SampleProblems.clear();
    busy::RunWorking(Form9->Animate1, [&] {
      SetSamplingPass(col == 2 ? 1 : 2, code);
      SampleDatabase();
      ComputeDifferences();
      WriteWorkFile(ObjectWorkFile(code));
    });
  }
  FillGrid();
  DrawGrid1->Repaint();
  ReportSampleProblems();
}

void TForm1::N12Click() {
  SkipNextActivate = 1;
  const std::string code = SelectorCode();
  if (code.empty()) {
    ShowNoObjectError();
    return;
  }
  {
    const WaitWindowShown wait;
    const WaitCursor hourglass;
    SampleProblems.clear();
    busy::RunWorking(Form9->Animate1, [&] {
      SetSamplingPass(1, code);
      SampleDatabase();
      SetSamplingPass(2, code);
      SampleDatabase();
      ComputeDifferences();
      WriteWorkFile(ObjectWorkFile(code));
    });
  }
  FillGrid();
  DrawGrid1->Repaint();
  ReportSampleProblems();
}
