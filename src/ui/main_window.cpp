// TForm1's controls as the window's resource lays them out, and their wiring.
#include "ui/main_window.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "model/grid_colors.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/qtext.h"
#include "ui/window_position.h"

// Builds the main window's controls and joins them to its handlers. The constructor creates the
// controls and menus, stacks them in a layout, and wires events last, because the wiring
// dereferences the control pointers. Grid events pass through lambdas that drop unused arguments
// and hand results back to the grid. The remaining methods read or move the object selector and
// gather the window's state into one snapshot.
TForm1* Form1 = nullptr;

// DrawGrid1SetEditText writes these three together; on Enter DrawGrid1KeyPress takes the text and
// AcceptCellValue the cell. Row and column count from the grid's first heading, not from the first
// data cell.
std::string EditText;
std::int32_t EditRow = 0;
std::int32_t EditCol = 0;

namespace {

// Returns a changed copy, which the caller must hand to setPalette. Both pairs of roles are set
// because a frame paints with Window and WindowText, a line edit with Base and Text.
QPalette Coloured(QWidget* widget, std::int32_t background, std::int32_t text) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(background));
  palette.setColor(QPalette::Base, ToQColor(background));
  palette.setColor(QPalette::Text, ToQColor(text));
  palette.setColor(QPalette::WindowText, ToQColor(text));
  return palette;
}

}  // namespace

TForm1::TForm1(QWidget* parent) : TForm(parent) {
  SetCaption("КВЕЛИНОРД  2012"_w);
  resize(798, 568);
  CentreOnScreen(this);
  BuildControls();
  BuildMainMenu();
  BuildPopupMenu();
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->setMenuBar(MainMenu1);
  layout->addWidget(Panel1);
  layout->addWidget(TabSet1);
  layout->addWidget(DrawGrid1, 1);
  layout->addWidget(StatusBar1);
  WireControls();
  WireGrid();
  WireMenus();
}

TForm1::~TForm1() {
  // Form1 may name another instance, so it is cleared only when it points to this one.
  if (Form1 == this) Form1 = nullptr;
}

void TForm1::BuildControls() {
  Panel1 = new QFrame(this);
  Panel1->setFixedHeight(24);
  Panel1->setAutoFillBackground(true);
  Panel1->setPalette(Coloured(Panel1, clInfoBk, vcl::clBlack));
  auto* panelLayout = new QHBoxLayout(Panel1);
  panelLayout->setContentsMargins(0, 0, 0, 0);

  ComboBox1 = new QComboBox(Panel1);
  ComboBox1->setFixedWidth(281);
  ComboBox1->setToolTip(ToQ("Переключение уровня внизу щелчком мыши на \"Уровень Обл/лесхоз\""_w));
  panelLayout->addWidget(ComboBox1);

  Edit1 = new QLineEdit(ToQ("Настройка не произведена"_w), Panel1);
  Edit1->setFixedWidth(281);
  Edit1->setReadOnly(true);
  Edit1->setPalette(Coloured(Edit1, vcl::clRed, vcl::clWhite));
  QFont bold = Edit1->font();
  bold.setBold(true);
  Edit1->setFont(bold);
  panelLayout->addWidget(Edit1);

  Label1 = new QLabel(Panel1);
  panelLayout->addWidget(Label1, 1);

  TabSet1 = new TTabSet(this);
  // TabSet1Change turns tab positions 0 to 4 into TableNo 1 to 5; InitColWidths runs over the same
  // five.
  TabSet1->SetTabs({"01", "02", "03", "04", "05"});
  TabSet1->SetColors(vcl::clYellow, 16776176);
  // An explicitly hidden child stays hidden when its parent is shown, so the tabs need a show() of
  // their own.
  TabSet1->hide();

  DrawGrid1 = new TDrawGrid(this);
  DrawGrid1->SetDefaultRowHeight(20);
  DrawGrid1->SetFixedColor(vcl::cl3DLight);
  DrawGrid1->SetOptions(goEditing | goTabs | goColSizing | goRowSizing);

  StatusBar1 = new TStatusBar(this);
  StatusBar1->setFixedHeight(32);
  TFont statusFont;
  statusFont.Name = "Arial Narrow";
  statusFont.Size = 7;  // the longest panel text, "Уровень - лесничеств", fits its 100 pixels
  statusFont.Italic = true;
  statusFont.Color = vcl::clNavy;
  StatusBar1->SetFont(statusFont);
  // The widths add up to right edges at 150, 250, 330 and 420. StatusBar1MouseDown receives only
  // x, so these sums decide which panel a click falls in.
  StatusBar1->SetPanels({150, 100, 80, 90});
  StatusBar1->SetPanelText(0, "Загружено объектов:"_w);
  StatusBar1->SetPanelText(1, "Уровень - ОБЛ."_w);
  StatusBar1->SetPanelText(2, "Увязка - Нет"_w);
  StatusBar1->SetPanelText(3, "Проверка - Нет"_w);
}

void TForm1::WireControls() {
  // This signal comes from the operator's choice, even of the line already current. Setting the
  // index in SelectSelectorLine does not raise it, so moving the selector from code does not run
  // ComboBox1Change.
  connect(ComboBox1, &QComboBox::activated, this, &TForm1::ComboBox1Change);
  TabSet1->OnChange = [this](int newTab) { TabSet1Change(newTab); };
  StatusBar1->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int) {
    StatusBar1MouseDown(x);
  };
}

void TForm1::WireGrid() {
  DrawGrid1->OnDrawCell = [this](int col, int row, const TRect& rect, TGridDrawState) {
    DrawGrid1DrawCell(col, row, rect);
  };
  DrawGrid1->OnSelectCell = [this](int col, int row, bool& canSelect) {
    canSelect = DrawGrid1SelectCell(col, row);
  };
  DrawGrid1->OnGetEditText = [this](int col, int row, std::string& value) {
    value = DrawGrid1GetEditText(col, row);
  };
  DrawGrid1->OnSetEditText = [this](int col, int row, const std::string& value) {
    DrawGrid1SetEditText(col, row, value);
  };
  // The key goes by reference so that DrawGrid1KeyPress can zero an Enter it has taken;
  // DrawGrid1KeyDown gets a copy.
  DrawGrid1->OnKeyPress = [this](char& key) { DrawGrid1KeyPress(key); };
  DrawGrid1->OnKeyDown = [this](int& key, Qt::KeyboardModifiers) { DrawGrid1KeyDown(key); };
  DrawGrid1->OnMouseDown = [this](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    DrawGrid1MouseDown(x, y);
  };
  DrawGrid1->OnMouseMove = [this](Qt::KeyboardModifiers, int x, int y) { DrawGrid1MouseMove(x, y); };
}

// The level is read from the window, the settings and the model separately, and again as panel
// text and popup marks, so a level switch has to bring all of them into step. The menus must exist
// by then.
WindowAgreement TForm1::AgreementState() const {
  WindowAgreement state;
  state.Level = Level;
  state.SettingsLevel = Settings.Level;
  state.ModelLevel = ModelLevel;
  state.LevelPanel = StatusBar1->PanelText(1);
  state.RegionMarked = N7->Checked();
  state.ForestryMarked = N8->Checked();
  state.ObjectCode = Settings.ObjectCode;
  state.SelectorLines = SelectorLines();
  state.SelectorIndex = ComboBox1->currentIndex();
  state.Tab = TableNo;
  state.StockMode = StockMode;
  state.DecimalsMode = DecimalsMode;
  state.UnitCaption = UnitCaption;
  state.GridCells = Cells;
  state.YearCaption1 = YearCaption1;
  state.YearCaption2 = YearCaption2;
  return state;
}

void TForm1::SetPanelText(int panel, const std::string& text) { StatusBar1->SetPanelText(panel, text); }

std::string TForm1::SelectorText() const { return FromQ(ComboBox1->currentText()); }

std::string TForm1::CurrentObjectLine() const {
  return Settings.ObjectCode.empty() ? std::string() : SelectorLine(Settings.ObjectCode, Settings.ObjectName);
}

std::vector<std::string> TForm1::SelectorLines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < ComboBox1->count(); ++i) lines.push_back(FromQ(ComboBox1->itemText(i)));
  return lines;
}

std::string TForm1::SelectorCode() const { return LineObjectCode(SelectorText()); }

// An index outside the list clears the selection: with 5 lines, 4 selects the last and 5 becomes
// -1, after which SelectorText is empty.
void TForm1::SelectSelectorLine(int index) {
  ComboBox1->setCurrentIndex(index >= 0 && index < ComboBox1->count() ? index : -1);
}

void TForm1::SelectCurrentObjectLine() {
  SelectSelectorLine(LastLineOfObject(SelectorLines(), Settings.ObjectCode));
}
