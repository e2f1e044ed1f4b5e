// The main window TForm1: the tables grid with its tabs, the object selector, the status
// bar, the main menu and the popup. Its code is split by concern over several files:
//   main_window.cpp            construction of the controls and their wiring
//   main_window_grid.cpp       layout, filling and painting of the grid, tabs, column widths
//   main_window_entry.cpp      cell selection and entry, F4, the sampling commands
//   main_window_lifecycle.cpp  creation, activation refresh, object list and switch, closing
//   main_window_status.cpp     status-bar switches, selector lock, popup items
//   main_window_tools.cpp      the reconciliation and check windows beside it
//   main_window_menu.cpp       the main menu, and with main_window_*commands.cpp its commands
// The rules that need no widget are in main_window_rules.h.
#pragma once

#include <QPoint>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "toolkit/controls.h"
#include "toolkit/draw_grid.h"
#include "toolkit/form.h"
#include "ui/main_window_rules.h"

class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;

// The in-place editor's last reported text and the grid row and column of its cell.
extern std::string EditText;
extern std::int32_t EditRow;
extern std::int32_t EditCol;

class TForm1 : public TForm {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);
  ~TForm1() override;

  void FormCreate() override;
  void FormActivate() override;

  // ---- Grid (main_window_grid.cpp) ----
  void SetupGridLayout();
  void FillGrid();
  void DrawGrid1DrawCell(int col, int row, const TRect& rect);
  void TabSet1Change(int newTab);
  void ToggleAreaStock();
  // The captions and the decimals of typed values follow the shown table at the level, and
  // the grid shows the tables at its scale.
  void ShowLevelScale();
  void N4Click();  // "Боковик"
  void InitColWidths();
  bool LoadColWidths();
  void SaveColWidths();
  void KeepColWidths(int tab);
  void ApplyColWidths(int tab);
  void DrawGrid1MouseMove(int x, int y);

  // ---- Cell entry and sampling (main_window_entry.cpp) ----
  bool DrawGrid1SelectCell(int col, int row);
  std::string DrawGrid1GetEditText(int col, int row);
  void DrawGrid1SetEditText(int col, int row, const std::string& text);
  // A character key in the grid or its editor; Enter ('\r') while the editor is open
  // accepts the edited value and, with autosave on, writes the current object's work file.
  void DrawGrid1KeyPress(char& key);
  void AcceptCellValue(const std::string& typed);
  void DrawGrid1KeyDown(int key);
  void DrawGrid1MouseDown(int x, int y);
  void N12Click();  // "Выборка из БД Сильвар"

  // The window's state as its rule of agreement (BrokenAgreement) reads it.
  WindowAgreement AgreementState() const;

  // ---- Lifecycle and objects (main_window_lifecycle.cpp) ----
  void FillObjectList(int level);
  void SelectObject(const std::string& line);
  void ComboBox1Change();
  // The saving steps of "Выход": colours, column widths, a changed work file, the archive
  // when it is switched on, the settings. Closing the window by any means runs them.
  // A failed step shows its error and asks whether to end the program without the
  // remaining steps; returns whether the window may close.
  bool SaveBeforeExit();

  // ---- Status bar, selector lock, popup (main_window_status.cpp) ----
  void StatusBar1MouseDown(int x);
  // The state the status-bar switch of the reconciliation / check window leaves when it turns
  // the window off; the windows call them too when they are closed any other way.
  void EndReconciliation();
  void EndChecking();
  void N34Click();  // "Фиксировать лесничество"
  void N7Click();
  void N8Click();
  void N10Click();
  void N6Click();
  void TEXT1Click();

  // ---- Main menu (main_window_menu.cpp) ----
  void N3Click();
  void N11Click();
  void Wdtn1Click();
  void N20Click();
  void Selected1Click();
  void N24Click();
  void N29Click();
  void N33Click();
  void N17Click();
  void N13Click();
  void N18Click();
  void EXCEL2Click();
  void TEXT2Click();
  void N23Click();
  void N22Click();
  void N26Click();
  void EXCEL3Click();
  void N25Click();
  void N28Click();
  void N27Click();
  void N30Click();
  void N31Click();
  void N32Click();
  void N15Click();
  void N16Click();
  bool ArhivateREZ();  // whether the archiver was started
  void Word1Click();

  // ---- Controls ----
  QFrame* Panel1 = nullptr;
  QComboBox* ComboBox1 = nullptr;
  QLineEdit* Edit1 = nullptr;
  QLabel* Label1 = nullptr;
  TTabSet* TabSet1 = nullptr;
  TDrawGrid* DrawGrid1 = nullptr;
  TStatusBar* StatusBar1 = nullptr;

  QMenuBar* MainMenu1 = nullptr;
  QMenu* SettingsMenu = nullptr;  // "Настройка"
  QMenu* WorkMenu = nullptr;      // "Работа"
  QMenu* PrintMenu = nullptr;     // "Печать"
  QMenu* ServiceMenu = nullptr;   // "Сервис"
  QMenu* HelpMenu = nullptr;      // "Помощь"
  QMenu* ExitMenu = nullptr;      // "Выход"
  TMenuItem* N4 = nullptr;
  TMenuItem* N11 = nullptr;
  TMenuItem* Wdtn1 = nullptr;
  TMenuItem* N20 = nullptr;
  TMenuItem* Selected1 = nullptr;
  TMenuItem* N24 = nullptr;
  TMenuItem* N29 = nullptr;
  TMenuItem* N33 = nullptr;
  TMenuItem* N34 = nullptr;
  TMenuItem* N12 = nullptr;
  TMenuItem* N17 = nullptr;
  TMenuItem* N13 = nullptr;
  TMenuItem* N18 = nullptr;
  TMenuItem* EXCEL2 = nullptr;
  TMenuItem* TEXT2 = nullptr;
  TMenuItem* N23 = nullptr;
  TMenuItem* N22 = nullptr;
  TMenuItem* N26 = nullptr;
  TMenuItem* EXCEL3 = nullptr;
  TMenuItem* N25 = nullptr;
  TMenuItem* N28 = nullptr;
  TMenuItem* N27 = nullptr;
  TMenuItem* N30 = nullptr;
  TMenuItem* N31 = nullptr;
  TMenuItem* N32 = nullptr;
  TMenuItem* N15 = nullptr;
  TMenuItem* N16 = nullptr;
  TMenuItem* N3 = nullptr;

  QMenu* PopupMenu1 = nullptr;
  TMenuItem* N7 = nullptr;  // "область"
  TMenuItem* N8 = nullptr;  // "лесничество"
  TMenuItem* N10 = nullptr;
  TMenuItem* N6 = nullptr;
  TMenuItem* EXCEL1 = nullptr;
  TMenuItem* TEXT1 = nullptr;

  // ---- Grid state ----
  std::int32_t TableNo = 0;
  std::uint8_t StockMode = 0;
  std::uint8_t DecimalsMode = 0;
  std::uint8_t CheckMode = 0;
  std::uint8_t CellKind = 0;
  std::string UnitCaption;
  Matrix1 Cells;
  std::int32_t GridFixedRows = 0;
  std::int32_t GridFixedCols = 0;
  std::int32_t GridRows = 0;
  std::int32_t GridCols = 0;
  std::int32_t HeadingRowHeight = 0;
  ColWidthSet StoredColWidths;
  GridOptions ReadOnlyOptions = 0;
  GridOptions EditOptions = 0;

  // ---- Window state ----
  std::string ProgramDir;
  std::string SettingsPath;
  std::int32_t Level = 0;
  std::int32_t ForestryIndex = 0;
  std::int32_t SubjectIndex = 0;
  std::int32_t ObjectCount = 0;
  std::int32_t Year = 0;
  std::string WorkFileExt;
  std::string WorkFilePath;
  std::string NsiDir;
  std::string YearCaption1;
  std::string YearCaption2;
  std::uint8_t DataChanged = 0;
  std::uint8_t SkipNextActivate = 0;
  std::uint8_t ReconcileOpen = 0;

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  void BuildControls();
  void BuildMainMenu();
  void BuildPopupMenu();
  void WireControls();
  void WireMenus();
  void WireGrid();

  // The shown tab's table type (6 for tab "02" in stock view).
  int ShownType() const { return ShownTableType(TableNo, StockMode); }
  void SetPanelText(int panel, const std::string& text);
  // The reconciliation window TForm18 and the check window TForm19, shown beside this one.
  void SetToolWindowsTableType(int type);  // their CurrentTableType
  void ShowReconcileWindow(int tableType);
  void CloseReconcileWindow();
  void ShowCheckWindow();
  void CloseCheckWindow();
  // Each time it opens a tool window is placed over a bottom corner of the grid, unless the
  // operator moved it away from where it was placed last: then it opens where they left it.
  void PlaceToolWindow(QWidget* window, GridCorner corner, std::optional<QPoint>& placedAt);
  std::optional<QPoint> reconcilePlacedAt_;  // where the reconciliation window was placed last
  std::optional<QPoint> checkPlacedAt_;      // the same for the check window
  // The work file of an object in the REZ folder for the accounting year. The tables of no
  // object are kept in "temp", where "Выход" saves them too.
  std::string ObjectWorkFile(const std::string& code) const;
  // The object code of the selector's current line (its first 8 characters).
  std::string SelectorCode() const;
  std::string SelectorText() const;
  // The current object's line as the selector lists it; empty without an object code.
  std::string CurrentObjectLine() const;
  std::vector<std::string> SelectorLines() const;
  void SelectSelectorLine(int index);
  // Selects the line of the current object (Settings.ObjectCode), none when the selector
  // does not list it.
  void SelectCurrentObjectLine();
  void AskToSaveChanges(const std::string& path, const std::string& objectName);
  // Offers changed tables for saving to the current object's work file before a command
  // replaces the tables in memory or the work file under them.
  void OfferUnsavedChanges();
  void NameNoObject();
  // The applied subject stands at subject level: the level, its panel, marks and scale.
  void StandAtSubjectLevel();
  void RefreshFromWorkFile();
  // Reads an existing work file of the current object; a file shorter than a work file is
  // reported, its missing cells read as 0.
  void ReadObjectWorkFile(const std::string& path);
  void ShowShortWorkFileMessage(const std::string& path);
  void SwitchLevel();
  void SwitchToLevel(int level);
  // The popup's level marks name the level the window stands at.
  void MarkLevel();
  void SwitchReconcileWindow();
  void SwitchCheckWindow();
  void SetSamplingPass(int column, const std::string& objectCode);
  void ArchiveOnExit();

  bool exiting_ = false;  // set by "Выход" once its saving steps have run
  // The work files the last archive of "Выход" took, so that a retried exit does not
  // archive them again unchanged.
  std::optional<std::size_t> exitArchiveFingerprint_;
};

extern TForm1* Form1;
