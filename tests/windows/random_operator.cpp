/*
 * Drives the program's real windows through a sequence of pseudo-random user actions and checks
 * after each step that the window, tables, settings file and work files still agree. DrawSequence
 * turns a seed into steps, RunSequence plays them in one OperatorRun, and Shrink replays shortened
 * copies to find a smaller sequence with the same kind of failure. Each run works in its own
 * program folder, copied from a demo installation that is built once per process. A step makes its
 * draws from its own seed, and these also decide the answers to messages and what happens in modal
 * windows, so a step can be dropped without changing the draws of the others. The run works on the
 * program's global windows, settings and tables, which its destructor resets, so runs must follow
 * one another and not overlap.
 */
#include "random_operator.h"

#include <unistd.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWindow>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "database/forms/batch_sampling_window.h"
#include "database/sampling.h"
#include "demo_installation.h"
#include "model/grid_colors.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/table_types.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "random_operator_ledger.h"
#include "services/check_window.h"
#include "services/excel_window.h"
#include "services/reconcile_window.h"
#include "services/restore_window.h"
#include "services/summary_window.h"
#include "support/program_dir.h"
#include "toolkit/dialogs.h"
#include "toolkit/draw_grid.h"
#include "toolkit/qtext.h"
#include "ui/hints_window.h"
#include "ui/main_window.h"
#include "ui/main_window_rules.h"
#include "ui/run_program.h"
#include "ui/settings_dialog.h"
#include "ui/year_window.h"

namespace random_operator {

namespace {

using Rng = std::mt19937;

// Draws from 0 to count - 1. The count must be at least 1, as the distribution needs a range that
// isn't reversed; callers drawing from a widget's list test it for emptiness first. The standard
// leaves the distribution's algorithm to the library, so one seed may give other values under
// another standard library.
int Pick(Rng& rng, int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng); }
// True for draws below percent: 30 accepts 0 to 29, 0 accepts none and 100 accepts all.
bool Chance(Rng& rng, int percent) { return Pick(rng, 100) < percent; }

// The weight is a share of the table's total, not a percentage: the weights add up to 121, so Type
// with 30 makes up about a quarter of the steps and Exit with 1 about one in 121.
struct ActInfo {
  Act act;
  const char* name;
  int weight;
};

// DrawSequence picks by position in this table, so adding, moving or reweighting an entry changes
// the steps that a seed gives. A sequence written out by SequenceText names its acts and keeps
// them. The names must be spelled as the enumerators, since that text puts them after "Act::".
constexpr ActInfo kActs[] = {
    {Act::Type, "Type", 30},
    {Act::Tab, "Tab", 6},
    {Act::AreaStock, "AreaStock", 3},
    {Act::Selector, "Selector", 8},
    {Act::SelectorKey, "SelectorKey", 3},
    {Act::StatusLevel, "StatusLevel", 8},
    {Act::StatusReconcile, "StatusReconcile", 3},
    {Act::StatusCheck, "StatusCheck", 3},
    {Act::CheckShortcut, "CheckShortcut", 2},
    {Act::PopupRegion, "PopupRegion", 2},
    {Act::PopupForestry, "PopupForestry", 2},
    {Act::PopupObject, "PopupObject", 1},
    {Act::Configure, "Configure", 8},
    {Act::Sampling, "Sampling", 2},
    {Act::YearColumn, "YearColumn", 2},
    {Act::Summary, "Summary", 2},
    {Act::Diskette, "Diskette", 2},
    {Act::Excel, "Excel", 2},
    {Act::Batch, "Batch", 2},
    {Act::Restore, "Restore", 2},
    {Act::SaveTables, "SaveTables", 2},
    {Act::CheckButton, "CheckButton", 2},
    {Act::ReconcileButton, "ReconcileButton", 2},
    {Act::CloseToolWindow, "CloseToolWindow", 3},
    {Act::Activation, "Activation", 5},
    {Act::CheckKey, "CheckKey", 1},
    {Act::FixSelector, "FixSelector", 1},
    {Act::Colour, "Colour", 1},
    {Act::KeepWidths, "KeepWidths", 1},
    {Act::Archive, "Archive", 1},
    {Act::ViewLog, "ViewLog", 1},
    {Act::ViewSettings, "ViewSettings", 1},
    {Act::ClearLog, "ClearLog", 1},
    {Act::About, "About", 1},
    {Act::SampleList, "SampleList", 1},
    {Act::SideColumn, "SideColumn", 1},
    {Act::AutoScale, "AutoScale", 1},
    {Act::Dump, "Dump", 1},
    {Act::Exit, "Exit", 1},
};

// The extension under which the ledger names the work files; it goes with the year 2013 that
// OpenWindows sets.
constexpr const char* kYearExt = ".013";

// ---- The demo installation, made once per process ----

struct Region {
  std::filesystem::path root;  // a folder that lives as long as the process
  std::string rootText;        // the same, Windows-1251
  std::vector<demo::DemoSubject> subjects;
};

// Built on the first call and kept for later runs. Each run copies the demo program folder out of
// it, while the settings point to the two database folders in place, so those are shared by all
// runs of the process.
const Region& DemoRegion() {
  static const Region region = [] {
    Region r;
    r.root =
        std::filesystem::temp_directory_path() / ("glrdyn-random-operator-" + std::to_string(::getpid()));
    // A process id can come round again, so a folder left under the same name is removed before
    // the new installation is made.
    std::filesystem::remove_all(r.root);
    std::filesystem::create_directories(r.root);
    r.rootText = text::Utf8ToCp1251(r.root.string());
    demo::DemoOptions options;
    options.Forestries = 3;
    options.RecordsPerForestry = 200;
    demo::MakeDemoInstallation(r.rootText, options);
    r.subjects = demo::DemoSubjects(options);
    return r;
  }();
  return region;
}

// The code of the subject as a whole: "1107" becomes "11070000".
std::string SubjectObject(const demo::DemoSubject& subject) { return subject.Code + "0000"; }

// True for "11070101", false for "11070000". The length is tested first because compare throws
// when its start lies past the end of the string.
bool IsForestryCode(const std::string& code) { return code.size() == 8 && code.compare(4, 4, "0000") != 0; }

// ---- Dialog answers ----

// Answers every message at random from the running step's draws; a question is also a
// moment at which the operator looks at the window, so the rule is checked then.
class RandomDialogs : public dialogs::DialogProvider {
 public:
  // Registers itself for as long as it lives, so only one may exist at a time: a second would take
  // over the messages, and its end would leave no provider at all.
  RandomDialogs() { dialogs::SetProvider(this); }
  ~RandomDialogs() override { dialogs::SetProvider(nullptr); }

  // Must be set before a question or a colour choice comes, as both draw without a null test. Go
  // points it at the run's generator first and at the step's own during a step.
  Rng* rng = nullptr;
  // Called before the answer is drawn, while the program still waits for it.
  std::function<void(const std::string&)> onQuestion;
  // Grows through the whole run; a caller notes its size beforehand and takes what lies beyond as
  // the messages of its own action.
  std::vector<std::string> shown;

  dialogs::MsgResult ShowMessage(const dialogs::Message& message) override {
    shown.push_back(message.text);
    // A plain notice returns before any draw, so an additional one doesn't shift the answers to
    // later questions.
    if (message.buttons == dialogs::MsgButtons::Ok) return dialogs::MsgResult::Ok;
    if (onQuestion) onQuestion(message.text);
    // Draws 0 to 4 give Yes, 5 to 8 No and 9 Cancel: 50, 40 and 10 percent.
    const int answer = Pick(*rng, 10);
    return answer < 5   ? dialogs::MsgResult::Yes
           : answer < 9 ? dialogs::MsgResult::No
                        : dialogs::MsgResult::Cancel;
  }
  std::optional<dialogs::ColorValue> ChooseColor(dialogs::ColorValue) override {
    if (Chance(*rng, 50)) return std::nullopt;
    return static_cast<dialogs::ColorValue>(Pick(*rng, 0xFFFFFF));
  }
  // File, folder and printer choices come back as if the user had cancelled, so actions that ask
  // for them take that path.
  std::optional<std::string> OpenFileName(const dialogs::FileRequest&) override { return std::nullopt; }
  std::optional<std::string> ChooseFolder(std::string_view) override { return std::nullopt; }
  bool PrintDialog() override { return false; }
  bool PrinterSetupDialog() override { return false; }
};

// Handles every window shown modally, by its caption, with the running step's draws; a
// window that stays open after its handling is closed as by the window manager.
class ModalHands : public QObject {
 public:
  ModalHands() {
    // A timer of interval 0 fires whenever the event loop has nothing else to do, including the
    // nested loop of a modal window. That lets a window be handled while the click or menu action
    // that opened it has yet to return.
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, this, &ModalHands::Look);
    timer_.start();
  }
  // Null between steps; a modal window that appears then is closed without running its action.
  Rng* rng = nullptr;
  // Keyed by caption in Windows-1251, the form in which Look reads it from the window. A caption
  // with no entry gets its window closed.
  std::map<std::string, std::function<void(QWidget*, Rng&)>> actions;
  std::vector<std::string> shown;
  // A new step: every window may be handled again.
  void NewStep() { handled_.clear(); }

 private:
  // The first sight of a window in a step runs its action, and a later one closes it. Only the
  // topmost modal window is looked at, so one opened from another is dealt with before the one
  // below it.
  void Look() {
    QWidget* modal = QApplication::activeModalWidget();
    // An action may itself run an event loop, in which the timer calls Look again. Without the
    // test of running_ that call would close the window under its own handler.
    if (modal == nullptr || !modal->isVisible() || running_.count(modal) != 0) return;
    if (handled_.count(modal) != 0) {
      modal->close();
      return;
    }
    // Both marks are set before the action starts, since the nested calls have to see them.
    handled_.insert(modal);
    running_.insert(modal);
    const std::string caption = FromQ(modal->windowTitle());
    shown.push_back(caption);
    const auto action = actions.find(caption);
    if (action != actions.end() && rng != nullptr)
      action->second(modal, *rng);
    else
      modal->close();
    // The pointer serves only as a key here; the window isn't touched again after its action.
    running_.erase(modal);
  }
  QTimer timer_;
  // Holds addresses. The program's windows are created once per run and shown again and again, so
  // the same address returns in later steps and the set has to be emptied between them.
  std::set<QWidget*> handled_;
  std::set<QWidget*> running_;  // windows whose handling is under way
};

// Closes a window as the window manager's close button does.
void CloseByWindowManager(QWidget* window) {
  // Closing through the native window takes the route of a close request from outside. A widget
  // has such a handle only once its native window was created, hence the fallback.
  if (window->windowHandle() != nullptr)
    window->windowHandle()->close();
  else
    window->close();
}

// ---- One run ----

class OperatorRun {
 public:
  // Keeps a reference to the sequence, which must outlive the run. The first run of a process also
  // pays for building the demo installation.
  explicit OperatorRun(const Sequence& sequence) : sequence_(sequence), region_(DemoRegion()) {}
  // The windows go first, then the state they work on, so that the next run starts afresh. The
  // body runs before the members are destroyed, so the program folder and the dialog provider are
  // still there while the windows close.
  ~OperatorRun() {
    DestroyProgramWindowsForTesting();
    ResetSettingsForTesting();
    ResetTableStoreForTesting();
    ResetGridColorsForTesting();
    ResetSamplingForTesting();
  }

  std::optional<Failure> Go();

 private:
  void MakeProgramFolder(Rng& rng);
  void WriteStartingWorkFile(Rng& rng, const std::string& code);
  void OpenWindows();
  void SetUpModalHands();
  void Perform(const Step& step, Rng& rng);
  void Type(Rng& rng);
  void Configure(QWidget* dialog, Rng& rng);
  void ToolWindowButton(QWidget* window, Rng& rng);

  // Checks; each returns the failed check's text, empty when it holds.
  std::string CheckAgreement(const char* when);
  std::string CheckSettingsFile();
  std::string WorkFileOf(const std::string& code) const { return ledger_.WorkFileOf(code); }
  void Note(const std::string& line) { trace_ << "      " << line << "\n"; }
  // Keeps the first failure and ignores those that follow from it. Empty text changes nothing, so
  // the result of a check can be passed in directly.
  void Fail(std::string what) {
    if (failure_.empty()) failure_ = std::move(what);
  }

  const Sequence& sequence_;
  const Region& region_;
  // Has to be declared before ledger_, whose initialiser asks it for the path.
  ScopedProgramDir dir_;
  RandomDialogs dialogs_;
  ModalHands hands_;
  // What was done so far, step by step, handed over with the failure.
  std::ostringstream trace_;
  std::string failure_;
  bool ended_ = false;  // "Выход" closed the window

  Ledger ledger_{files::JoinPath(dir_.Path(), "REZ"), kYearExt};
};

// Uses the program's own working tables as scratch space, which is why they are cleared before
// filling and again at the end. Must not be called once the windows are open.
void OperatorRun::WriteStartingWorkFile(Rng& rng, const std::string& code) {
  const int kind = Pick(rng, 4);  // whole with values, whole empty, short, none
  if (kind == 3) return;
  ClearAllTables();
  if (kind == 0)  // values in cells open for entry, as an operator leaves them
    for (int type : {1, 2, 3, 5, 6})
      for (int i = 0; i < 6; ++i) {
        // Six draws for each of five table types give at most 30 values; fewer when a draw hits a
        // closed cell or the same cell twice.
        const Block right = WorkingSet.Right(type);
        const int row = 1 + Pick(rng, right.Rows());
        const int col = 1 + Pick(rng, right.Cols());
        const std::uint8_t sign = SignTable(type, row, LeftCols(type) + col);
        // The sign follows the cell's rule: a cell for negative values gets -1 to -900, other open
        // cells 1 to 900.
        if (sign != scNone) right.At(row, col) = (sign == scNegative ? -1 : 1) * (1 + Pick(rng, 900));
      }
  const std::string path = WorkFileOf(code);
  WriteWorkFile(path);
  // Cuts the file to between 64 and 3840 bytes in steps of 64. A file no longer than the drawn
  // length stays whole.
  if (kind == 2) files::WriteFileAtomic(path, files::ReadFileBytes(path).substr(0, 64 * (1 + Pick(rng, 60))));
  ClearAllTables();
}

// All draws here come from the sequence's seed in a fixed order. A draw added in the middle
// changes the starting files and settings for every recorded sequence.
void OperatorRun::MakeProgramFolder(Rng& rng) {
  std::filesystem::copy(text::Cp1251ToUtf8(demo::DemoProgramFolder(region_.rootText)), dir_.FsPath(),
                        std::filesystem::copy_options::recursive);
  for (const char* folder : {"REZ", "TXT", "ARH"}) files::CreateDir(dir_.File(folder));
  std::filesystem::copy_file(GLRDYN_BINARY_DIR "/tools/zap2012.xlsx", dir_.FsPath() / "zap2012.xlsx");
  // Every object of every subject gets a starting file or none, not just those of the chosen
  // subject, since the actions may move to another one.
  for (const demo::DemoSubject& subject : region_.subjects) {
    WriteStartingWorkFile(rng, SubjectObject(subject));
    for (const demo::DemoObject& forestry : subject.Forestries) WriteStartingWorkFile(rng, forestry.Code);
  }
  const demo::DemoSubject& subject = region_.subjects[Pick(rng, 2)];
  // Level 1 starts on the subject's first forestry and level 2 on the subject itself. Level, code
  // and name are set together, because the agreement between them is checked before the first
  // step.
  Settings.Level = static_cast<std::uint8_t>(1 + Pick(rng, 2));
  Settings.ObjectCode = Settings.Level == 1 ? subject.Forestries[0].Code : SubjectObject(subject);
  Settings.ObjectName = Settings.Level == 1 ? subject.Forestries[0].Name : subject.Name;
  Settings.SubjectFolder = subject.Folder();
  Settings.SubjectList.push_back({1, SubjectObject(subject), subject.Name});
  for (const demo::DemoObject& f : subject.Forestries)
    Settings.ForestryList.push_back({1, f.Code, f.Kind, f.Name});
  Settings.AutoSave = Chance(rng, 50) ? 1 : 0;
  Settings.BaseDir1 = files::JoinPath(region_.rootText, "Sylvar12_11");
  Settings.BaseDir2 = files::JoinPath(region_.rootText, "Sylvar13_11");
  Settings.RezDir = dir_.File("REZ");
  Settings.TxtDir = dir_.File("TXT");
  // The global settings were filled only to write this file, and are reset before OpenWindows
  // creates the windows.
  SaveSettings(dir_.File(SettingsFileName));
  ResetSettingsForTesting();
}

void OperatorRun::OpenWindows() {
  CreateProgramWindows();
  Form26->CheckBox1->setChecked(true);  // no hints
  // The year is given directly to both windows, without going through the year window. Its forms
  // "13", "2013" and 2013 must stay in line with one another and with kYearExt.
  Form3->YearYY = "13";
  Form3->YearText = "2013";
  Form3->PrevYearText = "2012";
  Form3->NsiDir = files::JoinPath(region_.rootText, "Sylvar13_11/NSI13_11");
  Form1->Year = 2013;
  // A fixed size, because the status bar steps click at fixed x positions up to 400.
  Form1->resize(798, 568);
  Form1->setAttribute(Qt::WA_ShowWithoutActivating);
  Form1->show();
  // Called by hand, as the window was just shown without being activated.
  Form1->FormActivate();
}

// In the settings dialog: a few choices, then "Применить", "Отмена", the close button or Esc.
void OperatorRun::Configure(QWidget* dialog, Rng& rng) {
  const int choices = Pick(rng, 4);
  // Makes 0 to 3 choices and stops early if one of them closed the dialog.
  for (int i = 0; i < choices && dialog->isVisible(); ++i) {
    switch (Pick(rng, 4)) {
      case 0:
        Form4->CheckBox3->click();
        Note("dialog: region box " + std::string(Form4->CheckBox3->isChecked() ? "ticked" : "unticked"));
        break;
      case 1:
        if (Form4->ComboBox2->count() > 0) {
          const int line = Pick(rng, Form4->ComboBox2->count());
          // setCurrentIndex doesn't emit activated, which Qt keeps for a choice made by the user,
          // so the signal is sent by hand to reach the dialog's handler.
          Form4->ComboBox2->setCurrentIndex(line);
          emit Form4->ComboBox2->activated(line);
          Note("dialog: subject line " + std::to_string(line));
        }
        break;
      case 2:
        Form4->CheckBox4->click();
        Note("dialog: forestry box " + std::string(Form4->CheckBox4->isChecked() ? "ticked" : "unticked"));
        break;
      default:
        Form4->CheckBox9->click();
        Note("dialog: autosave toggled");
        break;
    }
  }
  if (!dialog->isVisible()) return;
  // Apply in half of the cases, Cancel and the close button in a quarter each.
  switch (Pick(rng, 4)) {
    case 0:
    case 1:
      Note("dialog: Apply");
      Form4->Button1->click();
      break;
    case 2:
      Note("dialog: Cancel");
      Form4->Button2->click();
      break;
    default:
      Note("dialog: closed by the window manager");
      CloseByWindowManager(dialog);
      break;
  }
}

void OperatorRun::SetUpModalHands() {
  hands_.actions["Настройка программы"_w] = [this](QWidget* w, Rng& rng) { Configure(w, rng); };
  // A window whose work the operator runs now and then, and leaves by its close button.
  const auto runOrLeave = [this](const std::string& caption, int percent, const char* what,
                                 std::vector<QPushButton*> run, QPushButton* leave) {
    // The buttons and the text are captured by value, since the handler runs long after runOrLeave
    // has returned.
    hands_.actions[caption] = [this, percent, what, run, leave](QWidget* w, Rng& rng) {
      if (Chance(rng, percent)) {
        Note(what);
        for (QPushButton* button : run) button->click();
      }
      // The run may have closed the window already, in which case there is nothing left to leave.
      if (w->isVisible()) leave->click();
    };
  };
  runOrLeave("Пакетная выборка из БД ТОМРИ"_w, 60, "batch: run", {Form10->Button1}, Form10->Button2);
  runOrLeave("Восстановление файла"_w, 60, "restore: run", {Form27->Button1}, Form27->Button2);
  runOrLeave("Запись в книгу Excel"_w, 50, "excel: all lines with a source, run",
             {Form24->Button3, Form24->Button1}, Form24->Button2);
  runOrLeave("Свод таблиц"_w, 60, "summary: run", {FormSvod->Button1}, FormSvod->Button2);
}

// The operator makes a random editable cell of the shown tab current, types a text and
// presses Enter; the value stored is the text at the scale of the current object's level.
void OperatorRun::Type(Rng& rng) {
  TDrawGrid* grid = Form1->DrawGrid1;
  const int tab = Form1->TableNo;
  if (tab == 4) return;
  std::vector<std::pair<int, int>> editable;
  // Entry cells begin at grid row 3 and column 2. The pairs are stored as column, row, the order
  // that FocusCell takes.
  for (int r = 3; r < grid->RowCount(); ++r)
    for (int c = 2; c < grid->ColCount(); ++c)
      if (GridSignCode(tab, r, c) != 0) editable.emplace_back(c, r);
  if (editable.empty()) return;
  const auto [col, row] = editable[Pick(rng, static_cast<int>(editable.size()))];
  std::string typed;
  // Whole numbers, numbers with a comma or a point, negative ones, text that isn't a number, and
  // values from 3000000000 up, which exceed the 32-bit maximum of 2147483647.
  switch (Pick(rng, 6)) {
    case 0: typed = std::to_string(1000 + Pick(rng, 900000)); break;
    case 1: typed = std::to_string(100 + Pick(rng, 9000)) + "," + std::to_string(Pick(rng, 100)); break;
    case 2: typed = std::to_string(100 + Pick(rng, 9000)) + "." + std::to_string(Pick(rng, 10)); break;
    case 3: typed = "-" + std::to_string(1000 + Pick(rng, 90000)); break;
    case 4: typed = Chance(rng, 50) ? "abc" : "1x2"; break;
    default: typed = std::to_string(3000000000LL + Pick(rng, 1000000)); break;
  }
  const int type = ShownTableType(tab, Form1->StockMode);
  // Grid row 3, column 2 is row 1, column 1 of the table.
  const Cell cell{type, row - 2, col - 1};
  // Tables of no object are saved as those of "temp".
  const std::string object = Settings.ObjectCode.empty() ? std::string("temp") : Settings.ObjectCode;
  const std::int32_t before = CellOf(WorkingSet, cell);
  // The window may refuse the cell; that is noted and doesn't count as a failure.
  if (!grid->FocusCell(col, row)) {
    Note("cell " + std::to_string(col) + "," + std::to_string(row) + " refused");
    return;
  }
  QTest::keyClick(grid, Qt::Key_Return);
  if (!grid->EditorMode())
    return Fail("typing: no editor opened on cell " + std::to_string(col) + "," + std::to_string(row));
  QWidget* editor = grid->InplaceEditor();
  // The expected value is worked out from the typed text alone, so the old content must be gone
  // before the characters are sent.
  QTest::keyClick(editor, Qt::Key_Backspace);
  for (const QChar ch : ToQ(typed))
    QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  // Counted just before Enter, so that only messages raised by the entry itself can mark it as
  // refused.
  const std::size_t messages = dialogs_.shown.size();
  QTest::keyClick(editor, Qt::Key_Return);
  // The value the text stands for at the scale of the object's own level.
  const int objectLevel = Settings.ObjectCode.empty() ? Form1->Level : IsForestryCode(object) ? 1 : 2;
  const std::uint8_t decimals = ShownDecimalsMode(tab, Form1->StockMode, objectLevel);
  std::string digits;
  // Keeps the sign and the digits and drops separators, as the tables hold whole numbers: a
  // normalised "123,45" is compared as 12345.
  for (const char ch : NormalisedCellText(typed, decimals, GridSignCode(tab, row, col)))
    if (ch == '-' || (ch >= '0' && ch <= '9')) digits += ch;
  // Stays empty when no digits remain or the value doesn't fit 32 bits; the stored value is then
  // not compared.
  std::optional<std::int32_t> expected;
  if (!digits.empty() && digits != "-") {
    const long long value = std::stoll(digits);
    if (value >= INT32_MIN && value <= INT32_MAX) expected = static_cast<std::int32_t>(value);
  }
  const std::int32_t stored = CellOf(WorkingSet, cell);
  Note("typed \"" + typed + "\" into " + CellText(cell) + " of " + (object.empty() ? "no object" : object) +
       ": stored " + std::to_string(stored));
  // In the reconciliation the row's balance may settle into the typed cell itself.
  const bool refused = dialogs_.shown.size() > messages && stored == before;
  // The ledger takes the tables as they now are, and the typed value isn't compared.
  if (Form1->ReconcileOpen == 1) return ledger_.Rebase();
  if (expected && stored != *expected && !refused)
    return Fail("typing: \"" + typed + "\" stored " + std::to_string(stored) + " for " +
                std::to_string(*expected) + " at level " + std::to_string(objectLevel) + " of " + object);
  // An entry that left the cell as it was isn't recorded as a change.
  if (stored != before) ledger_.Typed(object, cell, stored);
}

void OperatorRun::ToolWindowButton(QWidget* window, Rng& rng) {
  // Disabled buttons take part in the draw too; drawing one is noted but clicks nothing.
  const QList<QToolButton*> buttons = window->findChildren<QToolButton*>();
  if (buttons.isEmpty()) return;
  QToolButton* button = buttons[Pick(rng, static_cast<int>(buttons.size()))];
  Note("tool button " + FromQ(button->toolTip()));
  if (button->isEnabled()) button->click();
}

// Works through clicks, keys and menu actions, so the program's own handlers run. A step whose
// control is hidden or disabled mostly passes without effect. Menu actions that open a modal
// window return only after ModalHands has dealt with it.
void OperatorRun::Perform(const Step& step, Rng& rng) {
  switch (step.act) {
    case Act::Type: Type(rng); break;
    case Act::Tab: {
      const int tab = Pick(rng, 5);
      QTest::mouseClick(Form1->TabSet1, Qt::LeftButton, Qt::NoModifier,
                        Form1->TabSet1->tabRect(tab).center());
      Note("tab " + std::to_string(tab + 1));
      break;
    }
    case Act::AreaStock:
      // The cell is clicked only while table 2 is shown; on other tabs the step does nothing.
      if (Form1->TableNo == 2) {
        const TRect r = Form1->DrawGrid1->CellRect(1, 2);
        QTest::mouseClick(Form1->DrawGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
      }
      break;
    case Act::Selector:
      // The count is tested first, since Pick can't draw from an empty list.
      if (Form1->ComboBox1->count() > 0 && Form1->ComboBox1->isEnabled() && Form1->ComboBox1->isVisible()) {
        const int line = Pick(rng, Form1->ComboBox1->count());
        Note("selector line " + std::to_string(line) + ": " + FromQ(Form1->ComboBox1->itemText(line)));
        // As in the settings dialog, the index alone wouldn't count as a user's choice.
        Form1->ComboBox1->setCurrentIndex(line);
        emit Form1->ComboBox1->activated(line);
      }
      break;
    case Act::SelectorKey: {
      // A choice by the keyboard: the arrows, Home and End in the focused selector.
      const Qt::Key keys[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Home, Qt::Key_End};
      const Qt::Key key = keys[Pick(rng, 4)];
      Note("selector key " + std::to_string(static_cast<int>(key)));
      Form1->ComboBox1->setFocus();
      QTest::keyClick(Form1->ComboBox1, key);
      break;
    }
    case Act::StatusLevel:
      QTest::mouseClick(Form1->StatusBar1, Qt::LeftButton, Qt::NoModifier, QPoint(200, 10));
      break;
    case Act::StatusReconcile:
      QTest::mouseClick(Form1->StatusBar1, Qt::LeftButton, Qt::NoModifier, QPoint(300, 10));
      break;
    case Act::StatusCheck:
      QTest::mouseClick(Form1->StatusBar1, Qt::LeftButton, Qt::NoModifier, QPoint(400, 10));
      break;
    case Act::CheckShortcut: {
      // The shortcut acts in the active window, from whichever control has the focus.
      Form1->activateWindow();
      if (!QTest::qWaitForWindowActive(Form1)) return Fail("the main window does not become active");
      QWidget* focused = QApplication::focusWidget();
      QTest::keyClick(focused != nullptr ? focused : Form1, Qt::Key_A, Qt::ControlModifier);
      break;
    }
    case Act::PopupRegion: Form1->N7->trigger(); break;
    case Act::PopupForestry: Form1->N8->trigger(); break;
    case Act::PopupObject: Form1->N10->trigger(); break;
    case Act::Configure: Form1->N11->trigger(); break;
    case Act::Sampling: Form1->N12->trigger(); break;
    case Act::YearColumn: {
      const int col = 2 + Pick(rng, 2);
      const TRect r = Form1->DrawGrid1->CellRect(col, 3 + Pick(rng, 3));
      // An empty rectangle has no point to click, so the step is passed over.
      if (r.Width() > 0)
        QTest::mouseClick(Form1->DrawGrid1->viewport(), Qt::LeftButton, Qt::NoModifier,
                          QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2));
      break;
    }
    case Act::Summary: Form1->N13->trigger(); break;
    case Act::Diskette: Form1->N18->trigger(); break;
    case Act::Excel: Form1->EXCEL2->trigger(); break;
    case Act::Batch: Form1->N23->trigger(); break;
    case Act::Restore: Form1->N25->trigger(); break;
    case Act::SaveTables:
      if (Form19->isVisible()) Form19->SpeedButton5->click();
      break;
    case Act::CheckButton:
      if (Form19->isVisible()) ToolWindowButton(Form19, rng);
      break;
    case Act::ReconcileButton:
      if (Form18->isVisible()) ToolWindowButton(Form18, rng);
      ledger_.Rebase();  // settling, clearing and forcing signs change the tables as designed
      break;
    case Act::CloseToolWindow: {
      QWidget* window = Chance(rng, 50) ? static_cast<QWidget*>(Form18) : Form19;
      if (window->isVisible()) {
        Note(std::string("closed ") + (window == Form18 ? "the reconciliation" : "the check") + " window");
        CloseByWindowManager(window);
      }
      break;
    }
    case Act::Activation: Form1->FormActivate(); break;
    case Act::CheckKey:
      QTest::keyClick(Form1->DrawGrid1, Qt::Key_F4);
      // Outside the reconciliation the tables are not taken over, so a change made by the check
      // would show up in CheckTables.
      if (ReconcileMode == 1) ledger_.Rebase();  // the check settled the rows
      break;
    case Act::FixSelector: Form1->N34->trigger(); break;
    case Act::Colour: Form1->N20->trigger(); break;
    case Act::KeepWidths: Form1->N6->trigger(); break;
    case Act::Archive: Form1->N26->trigger(); break;
    case Act::ViewLog: Form1->N30->trigger(); break;
    case Act::ViewSettings: Form1->N31->trigger(); break;
    case Act::ClearLog: Form1->N32->trigger(); break;
    case Act::About: Form1->N15->trigger(); break;
    case Act::SampleList: Form1->N24->trigger(); break;
    case Act::SideColumn: Form1->N4->trigger(); break;
    case Act::AutoScale: Form1->N29->trigger(); break;
    case Act::Dump: Form1->N33->trigger(); break;
    case Act::Exit:
      Form1->N3->trigger();
      // The user may have answered a question so that the window stays; the run then goes on.
      ended_ = !Form1->isVisible();
      break;
  }
}

// Adds the moment of the check to the text, since the same rule is tested at the start, during
// questions and after steps.
std::string OperatorRun::CheckAgreement(const char* when) {
  const std::string broken = BrokenAgreement(Form1->AgreementState());
  return broken.empty() ? broken : broken + " (" + when + ")";
}

// Judges only a file that exists and can be parsed; a missing one, or one whose reading throws,
// yields no failure.
std::string OperatorRun::CheckSettingsFile() {
  const std::string path = dir_.File(SettingsFileName);
  if (!files::FileExists(path)) return "";
  try {
    const std::string broken = BrokenSettingsPairing(SettingsFromText(files::ReadFileBytes(path)));
    return broken.empty() ? broken : broken + " in the settings file";
  } catch (...) {
    return "";
  }
}

std::optional<Failure> OperatorRun::Go() {
  // This generator serves the preparation and any question asked outside a step; within a step the
  // step's own takes its place.
  Rng start(sequence_.seed);
  MakeProgramFolder(start);
  dialogs_.rng = &start;
  // A question asked over the main window itself shows it as the operator decides.
  dialogs_.onQuestion = [this](const std::string& text) {
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || modal == Form1)
      Fail(CheckAgreement(("while asking \"" + text.substr(0, 60) + "\"").c_str()));
    ledger_.NoteOfferedSave(text);
  };
  OpenWindows();
  SetUpModalHands();  // its handlers hold the windows' buttons
  ledger_.Rebase();
  Fail(CheckAgreement("at the start"));
  Fail(ledger_.CheckTables(Form1->DataChanged == 1));
  for (std::size_t i = 0; i < sequence_.steps.size() && failure_.empty() && !ended_; ++i) {
    const Step& step = sequence_.steps[i];
    trace_ << "  " << i << ": " << ActName(step.act) << " " << step.seed << "\n";
    // A fresh generator from the step's seed makes its draws independent of how many the earlier
    // steps used. Shrink depends on this.
    Rng rng(step.seed);
    dialogs_.rng = &rng;
    hands_.rng = &rng;
    hands_.NewStep();
    const std::size_t messages = dialogs_.shown.size();
    // Taken before the step, so that the file checks can tell what the step wrote.
    const FileSnapshot before = ledger_.WorkFiles();
    Perform(step, rng);
    for (std::size_t m = messages; m < dialogs_.shown.size(); ++m)
      Note("message: " + dialogs_.shown[m].substr(0, 120));
    // These three may replace the tables as a whole, so the ledger starts again from their present
    // content.
    if (step.act == Act::Sampling || step.act == Act::YearColumn || step.act == Act::Summary)
      ledger_.Rebase();
    // After the exit there is no window left to compare with, but the files it wrote are still
    // checked.
    if (!ended_) Fail(CheckAgreement("after the step"));
    if (!ended_ && failure_.empty()) Fail(ledger_.CheckTables(Form1->DataChanged == 1));
    if (failure_.empty())
      Fail(ledger_.CheckWrittenFiles(before, step.act == Act::Summary || step.act == Act::Restore));
    if (failure_.empty()) Fail(CheckSettingsFile());
    // These steps can write work files as their own job, so the check of offered saves is told not
    // to treat the files as untouched by anything else.
    const bool rewrites = step.act == Act::Batch || step.act == Act::Restore || step.act == Act::Summary ||
                          step.act == Act::Sampling || step.act == Act::YearColumn;
    if (failure_.empty()) Fail(ledger_.CheckOfferedSaves(before, !rewrites));
    // The summary derives the differences again after it wrote its result.
    if (!ended_ && failure_.empty() && step.act != Act::Summary) Fail(ledger_.CheckCurrentFile(before));
    hands_.rng = nullptr;
    // The step's generator ends with this pass of the loop, so the pointer must be moved off it.
    dialogs_.rng = &start;
    if (!failure_.empty()) return Failure{i, failure_, trace_.str()};
  }
  // Reached when a check failed before the first step, as the loop then didn't run; step 0 stands
  // in for the start.
  if (!failure_.empty()) return Failure{0, failure_, trace_.str()};
  return std::nullopt;
}

}  // namespace

// Gives "?" for an act that has no entry in kActs.
const char* ActName(Act act) {
  for (const ActInfo& info : kActs)
    if (info.act == act) return info.name;
  return "?";
}

Sequence DrawSequence(std::uint32_t seed, int count) {
  Rng rng(seed);
  std::vector<int> weights;
  for (const ActInfo& info : kActs) weights.push_back(info.weight);
  std::discrete_distribution<int> pick(weights.begin(), weights.end());
  Sequence sequence{seed, {}};
  // The act is drawn before the step's seed, an order that braces guarantee. Asking for more steps
  // with the same seed therefore only extends the sequence.
  for (int i = 0; i < count; ++i)
    sequence.steps.push_back({kActs[pick(rng)].act, static_cast<std::uint32_t>(rng())});
  return sequence;
}

// Each call builds and tears down a whole program, so the result doesn't depend on earlier
// sequences.
std::optional<Failure> RunSequence(const Sequence& sequence) {
  OperatorRun run(sequence);
  return run.Go();
}

namespace {

// The kind of a failure, its text up to the first ':'.
std::string KindOf(const std::string& what) { return what.substr(0, what.find(':')); }

}  // namespace

// Drops single steps from the end towards the start and repeats the pass until nothing more can
// go. Every attempt is a complete run, so the time grows quickly with the length.
Sequence Shrink(const Sequence& sequence, const Failure& failure) {
  Sequence best = sequence;
  // Steps after the failing one played no part: a failure at step 7 of 40 leaves steps 0 to 7.
  best.steps.resize(std::min(best.steps.size(), failure.step + 1));
  bool dropped = true;
  while (dropped) {
    dropped = false;
    for (std::size_t i = best.steps.size(); i-- > 0;) {
      Sequence shorter = best;
      shorter.steps.erase(shorter.steps.begin() + static_cast<std::ptrdiff_t>(i));
      const std::optional<Failure> again = RunSequence(shorter);
      // Only the kind has to match, because the details change as steps go: two failures beginning
      // with "typing:" count as the same.
      if (again && KindOf(again->what) == KindOf(failure.what)) {
        // The steps before i are unchanged and passed earlier, so a repeatable run fails at i or
        // later and the cut leaves the indices still to be tried in range.
        shorter.steps.resize(std::min(shorter.steps.size(), again->step + 1));
        best = shorter;
        dropped = true;
      }
    }
  }
  return best;
}

// Writes the sequence as a C++ initialiser that can be pasted into a test, such as {7u,
// {{Act::Type, 12u}, {Act::Tab, 5u}}}.
std::string SequenceText(const Sequence& sequence) {
  std::ostringstream out;
  out << "{" << sequence.seed << "u, {";
  for (std::size_t i = 0; i < sequence.steps.size(); ++i)
    out << (i ? ", " : "") << "{Act::" << ActName(sequence.steps[i].act) << ", " << sequence.steps[i].seed
        << "u}";
  out << "}}";
  return out.str();
}

}  // namespace random_operator
