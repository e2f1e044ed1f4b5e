// TForm1's lifecycle: creation, the refresh at activation, the object list of each level,
// the switch of the current object, and closing with the saving steps of "Выход".
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <utility>

#include "model/grid_colors.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/errors.h"
#include "toolkit/qtext.h"
#include "ui/hints_window.h"
#include "ui/main_window.h"
#include "ui/year_window.h"

void TForm1::FormCreate() {
  ProgramDir = files::GetCurrentDir();
  ::ProgramDir = ProgramDir;
  TabSet1->show();
  SkipNextActivate = 0;
  ReconcileMode = 0;
  ForestryIndex = 0;
  ObjectCount = 0;
  const std::string colorFile = files::JoinPath(ProgramDir, ColorFileName);
  // A colour file that cannot be read is reported; the window then starts with the default
  // colours and goes on with its set-up.
  if (!files::FileExists(colorFile) || !errors::Guarded([&] { LoadColors(colorFile); }))
    GridColors = DefaultColors;
  StockMode = 0;
  Level = 2;
  ModelLevel = 2;
  UnitCaption = "площадь в тыс.га"_w;
  TableNo = 1;
  SettingsPath = files::JoinPath(ProgramDir, SettingsFileName);
  // A settings file that cannot be read is reported and then treated as missing, so that the
  // window is still set up whole and the work files keep the program's REZ folder.
  bool settingsMissing = true;
  errors::Guarded([&] { settingsMissing = LoadSettings(SettingsPath); });
  if (settingsMissing) {
    SetDefaultSettings(ProgramDir);
    Settings.Level = 2;
    Settings.YearYY = Form3->YearYY;
    Settings.HideDosSummary = Form3->TableSetCode;
    Settings.ObjectIndex = 0;
    Edit1->show();
    ComboBox1->hide();
  } else if (Settings.Level == 1) {
    Level = 1;
    UnitCaption = "площадь в га"_w;
    ModelLevel = 1;
    ForestryIndex = Settings.ObjectIndex;
    FillObjectList(1);
    Edit1->hide();
    ComboBox1->show();
  } else {
    ForestryIndex = Settings.ObjectIndex;
    FillObjectList(2);
  }
  if (!settingsMissing) {
    Settings.RezDir = files::JoinPath(ProgramDir, "REZ");
    Settings.TxtDir = files::JoinPath(ProgramDir, "TXT");
  }
  LesobjList = std::make_unique<TLesobjList>();
  EditOptions = DrawGrid1->Options();
  ReadOnlyOptions = EditOptions & ~goEditing;
  SetupGridLayout();
  HeadingRowHeight = 16;
  FillGrid();
  InitColWidths();
  CheckMode = 0;
  SetPanelText(0, "Загружено объектов "_w + std::to_string(ObjectCount));
  MarkLevel();
  if (LoadColWidths()) ApplyColWidths(1);
}

void TForm1::FormActivate() {
  if (ReconcileMode == 1 || CheckMode == 1) return;
  if (SkipNextActivate == 1) {
    SkipNextActivate = 0;
    return;
  }
  if (Settings.NoStartHints == 1) Form26->CheckBox1->setChecked(true);
  Settings.Year = Year;
  WorkFileExt = ".0" + Form3->YearYY;
  Settings.PrevYear = Year - 1;
  Settings.HideDosSummary = 1;
  if (Settings.Level == 1) {
    Level = 1;
    SetPanelText(1, "Уровень - лесничество"_w);
  } else if (Settings.Level == 2) {
    Level = 2;
    SetPanelText(1, "Уровень - область"_w);
  }
  MarkLevel();
  RefreshFromWorkFile();
  FillObjectList(Level);
  NsiDir = Form3->NsiDir;
  YearCaption2 = Form3->YearText + " года"_w;
  YearCaption1 = Form3->PrevYearText + " года"_w;
  FillGrid();
  if (GridCols > 6) DrawGrid1->SetCol(6);
  if (!Form26->CheckBox1->isChecked()) {
    Form26->ShowModal();
    if (Form26->CheckBox1->isChecked()) Settings.NoStartHints = 1;
  }
}

// Tables changed but not written are offered for saving before the work file replaces them.
// The current object's work file is where its values go also before it exists: the first
// autosave creates it.
void TForm1::RefreshFromWorkFile() {
  const std::string path = ObjectWorkFile(Settings.ObjectCode);
  WorkFilePath = path;
  if (!files::FileExists(path)) return;
  if (DataChanged == 1) {
    FillGrid();  // the question comes with the grid showing the tables it is about
    AskToSaveChanges(path, Settings.ObjectName);
    DataChanged = 0;
  }
  ReadObjectWorkFile(path);
}

void TForm1::ReadObjectWorkFile(const std::string& path) {
  if (!ReadWorkFile(path)) ShowShortWorkFileMessage(path);
}

void TForm1::ShowShortWorkFileMessage(const std::string& path) {
  dialogs::MessageDlg(ShortWorkFileMessage(path), dialogs::MsgType::Information, dialogs::MsgButtons::Ok);
}

std::string TForm1::ObjectWorkFile(const std::string& code) const {
  return ::WorkFilePath(Settings.RezDir, code.empty() ? std::string("temp") : code, WorkFileExt);
}

// Asks whether to write the changed tables of the named object to the work file at path,
// and writes them on Yes.
void TForm1::AskToSaveChanges(const std::string& path, const std::string& objectName) {
  const dialogs::MsgResult answer = dialogs::MessageDlg(
      UnsavedChangesQuestion(objectName, path), dialogs::MsgType::Information, dialogs::MsgButtons::YesNo);
  if (answer == dialogs::MsgResult::Yes) WriteWorkFile(path);
}

void TForm1::FillObjectList(int level) {
  ComboBox1->clear();
  const ObjectListing listing = ObjectListOf(level, SubjectIndex, Settings.ObjectCode);
  for (const std::string& line : listing.Lines) ComboBox1->addItem(ToQ(line));
  SubjectIndex = listing.SubjectIndex;
  SelectSelectorLine(listing.Selected);
  ObjectCount = ComboBox1->count();
  Edit1->setVisible(ObjectCount == 0);
  ComboBox1->setVisible(ObjectCount != 0);
  SetPanelText(0, "Загружено объектов "_w + std::to_string(ObjectCount));
}

void TForm1::SelectObject(const std::string& line) {
  ClearDiscrepancies();
  OfferUnsavedChanges();
  // The new object's work file is read before the object becomes current: a file that
  // cannot be read leaves the current object, its tables and its line as they were, so no
  // later save writes one object's tables into another's file.
  const std::string code = LineObjectCode(line);
  const std::string path = ObjectWorkFile(code);
  const bool exists = files::FileExists(path);
  TableSet loaded;
  bool whole = true;
  try {
    if (exists) whole = LoadFromWorkFileBytes(loaded, files::ReadFileBytes(path));
  } catch (...) {
    SelectCurrentObjectLine();
    throw;
  }
  Settings.ObjectCode = code;
  Settings.ObjectName = LineObjectName(line);
  WorkFilePath = path;
  if (exists) {
    WorkingSet = loaded;
    if (!whole) ShowShortWorkFileMessage(path);
  } else {
    dialogs::MessageDlg(NoWorkFileMessage(WorkFilePath), dialogs::MsgType::Information,
                        dialogs::MsgButtons::Ok);
    ClearAllTables();
  }
  FillGrid();
  DrawGrid1->Repaint();
}

// The selector shows the current object again while the switch asks about its unsaved
// changes, and the chosen object once it is current. The kept position of the level follows
// the choice, so that a later refill selects the current object again.
void TForm1::ComboBox1Change() {
  const std::string chosen = SelectorText();
  SelectCurrentObjectLine();
  SelectObject(chosen);
  SelectCurrentObjectLine();
  Settings.ObjectIndex = ComboBox1->currentIndex();
  if (Level == 1)
    ForestryIndex = Settings.ObjectIndex;
  else
    SubjectIndex = Settings.ObjectIndex;
  SaveSettings(SettingsPath);
}

namespace {

enum class ExitStepResult { Saved, EndProgram, StayOpen };

// Runs one saving step of "Выход". A failure shows the error box with the run-time text and
// the file concerned, then the operator chooses: end the program without the remaining
// steps, or stay with everything as it is. Staying is the default, so that Enter loses nothing.
ExitStepResult RunExitStep(const std::string& file, const std::function<void()>& save) {
  std::string error;
  try {
    save();
    return ExitStepResult::Saved;
  } catch (...) {
    error = errors::CurrentExceptionText();
  }
  dialogs::ShowErrorBox(ExitStepErrorText(error, file));
  const dialogs::MsgResult answer =
      dialogs::MessageDlg(EndWithoutSavingQuestion(), dialogs::MsgType::Confirmation,
                          dialogs::MsgButtons::YesNo, dialogs::MsgDefault::No);
  return answer == dialogs::MsgResult::Yes ? ExitStepResult::EndProgram : ExitStepResult::StayOpen;
}

}  // namespace

bool TForm1::SaveBeforeExit() {
  const std::string colorFile = files::JoinPath(ProgramDir, ColorFileName);
  const std::string code = Settings.ObjectCode.empty() ? std::string("temp") : Settings.ObjectCode;
  const std::pair<std::string, std::function<void()>> steps[] = {
      {colorFile, [&] { SaveColors(colorFile); }},
      {files::JoinPath(ProgramDir, ColWidthsFileName), [this] { SaveColWidths(); }},
      {files::JoinPath(Settings.RezDir, code + WorkFileExt),
       [&] {
         if (DataChanged != 1) return;
         WriteWorkFile(ObjectWorkFile(code));
         DataChanged = 0;
       }},
      {files::JoinPath(Settings.RezDir, "*" + WorkFileExt),  // the archive takes every work file of the year
       [this] {
         if (Settings.AutoArchive == 1) ArchiveOnExit();
       }},
      {SettingsPath, [this] { SaveSettings(SettingsPath); }},
  };
  for (const auto& [file, save] : steps) {
    const ExitStepResult result = RunExitStep(file, save);
    if (result != ExitStepResult::Saved) return result == ExitStepResult::EndProgram;
  }
  return true;
}

// Closing the window by its close button runs the saving steps of "Выход" too, with the
// same choice when one of them fails.
void TForm1::closeEvent(QCloseEvent* e) {
  if (!exiting_ && !SaveBeforeExit()) {
    e->ignore();
    return;
  }
  exiting_ = false;
  TForm::closeEvent(e);
}
