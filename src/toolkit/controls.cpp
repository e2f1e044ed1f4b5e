/*
 * Builds the design's controls on Qt widgets and passes what the operator does to optional
 * callbacks through one guarded helper. Where a Qt signal also reports changes made in code, a
 * flag raised around the program's own changes keeps the callback quiet; elsewhere signals tied to
 * operator actions are used, while the spin edit reports both kinds. Captions and lines go through
 * ToQ on their way into Qt and through FromQ on their way out. In the status bar, the memo and the
 * lists, an index out of range reads as empty or is ignored.
 */
#include "toolkit/controls.h"

#include <QButtonGroup>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QRadioButton>
#include <QTextBlock>
#include <QTextCursor>
#include <algorithm>

#include "platform/drives.h"
#include "platform/files.h"
#include "toolkit/colors.h"
#include "toolkit/errors.h"
#include "toolkit/qtext.h"

namespace {

// An unset callback is skipped, so controls need no handler. A set one runs inside
// errors::Guarded, since the call comes from Qt's event handling.
template <typename Event, typename... Args>
void Fire(const Event& event, Args&&... args) {
  if (event) errors::Guarded([&] { event(std::forward<Args>(args)...); });
}

// QColor::name() gives "#rrggbb", a form style sheets accept: clNavy (0x800000) becomes "#000080".
QString CssColor(std::int32_t color) { return ToQColor(color).name(); }

}  // namespace

// --- TTabSet ---

TTabSet::TTabSet(QWidget* parent) : QTabBar(parent) {
  setDrawBase(false);
  // Qt emits currentChanged for changes made in code too; the flag tells them from the operator's.
  connect(this, &QTabBar::currentChanged, this, [this](int index) {
    if (!settingByProgram_) Fire(OnChange, index);
  });
}

// Removing the current tab and adding the first one both move the current index, so the flag must
// cover both loops. Afterwards the first tab, if any, is current.
void TTabSet::SetTabs(const std::vector<std::string>& captions) {
  settingByProgram_ = true;
  while (count() > 0) removeTab(0);
  for (const std::string& caption : captions) addTab(ToQ(caption));
  settingByProgram_ = false;
}

void TTabSet::SetTabIndex(int index) {
  settingByProgram_ = true;
  setCurrentIndex(index);
  settingByProgram_ = false;
}

void TTabSet::SetColors(std::int32_t selectedColor, std::int32_t backgroundColor) {
  setStyleSheet(QString("QTabBar { background: %1; } QTabBar::tab:selected { background: %2; }")
                    .arg(CssColor(backgroundColor), CssColor(selectedColor)));
}

// --- TStatusBar ---

TStatusBar::TStatusBar(QWidget* parent) : QWidget(parent) {}

// Rebuilding drops the old panel texts, so widths must be set before texts.
void TStatusBar::SetPanels(const std::vector<int>& widths) {
  panels_.clear();
  for (int width : widths) panels_.push_back(Panel{width, {}});
  update();
}

std::string TStatusBar::PanelText(int index) const {
  return index >= 0 && index < PanelCount() ? panels_[index].text : std::string();
}

void TStatusBar::SetPanelText(int index, std::string_view text) {
  if (index < 0 || index >= PanelCount()) return;
  panels_[index].text = std::string(text);
  update();
}

void TStatusBar::SetFont(const TFont& font) {
  font_ = font;
  update();
}

void TStatusBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setFont(ToQFont(font_));
  painter.setPen(ToQColor(font_.Color));
  int x = 0;
  for (const Panel& panel : panels_) {
    // The frame is 2 pixels narrower than the panel while x advances by the full width, which
    // leaves a gap: widths 100 and 50 give frames at x 0 (98 wide) and x 100 (48 wide).
    const QRect r(x, 1, panel.width - 2, height() - 2);
    // The frame's pen must not replace the font colour set above, which draws the text.
    painter.save();
    painter.setPen(palette().mid().color());
    // A one-pixel outline extends one pixel past the rectangle's size, hence the -1 on the right
    // and bottom.
    painter.drawRect(r.adjusted(0, 0, -1, -1));
    painter.restore();
    painter.drawText(r.adjusted(3, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, ToQ(panel.text));
    x += panel.width;
  }
}

void TStatusBar::mousePressEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  Fire(OnMouseDown, e->button(), e->modifiers(), p.x(), p.y());
}

// --- TMemo ---

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {}

void TMemo::Clear() {
  clear();
  hasLines_ = false;
}

// The first line fills the single block an empty document already has; inserting a block there
// would leave an empty line on top. Later lines go in through a cursor of their own.
void TMemo::Add(std::string_view line) {
  if (Count() == 0) {
    setPlainText(ToQ(line));
  } else {
    QTextCursor end(document());
    end.movePosition(QTextCursor::End);
    end.insertBlock();
    end.insertText(ToQ(line));
  }
  hasLines_ = true;
}

// A QTextDocument has at least one block even when empty, so blockCount() alone cannot tell no
// lines from one empty line. After Clear() this gives 0, after Add("") it gives 1, and text typed
// by the operator counts even with the flag unset.
int TMemo::Count() const { return hasLines_ || !document()->isEmpty() ? document()->blockCount() : 0; }

std::string TMemo::Line(int index) const {
  if (index < 0 || index >= Count()) return {};
  return FromQ(document()->findBlockByNumber(index).text());
}

std::vector<std::string> TMemo::Lines() const {
  std::vector<std::string> lines;
  for (int i = 0; i < Count(); ++i) lines.push_back(Line(i));
  return lines;
}

void TMemo::SetLines(const std::vector<std::string>& lines) {
  QStringList text;
  for (const std::string& line : lines) text << ToQ(line);
  setPlainText(text.join('\n'));
  // Both {} and {""} join to an empty text; the flag keeps them apart as 0 lines and 1 line.
  hasLines_ = !lines.empty();
}

void TMemo::LoadFromFile(std::string_view path) {
  std::string content;
  // The file is read in full before the memo is touched, so a failed read leaves the old lines in
  // place.
  try {
    content = files::ReadFileBytes(path);
  } catch (const EInOutError& e) {
    throw EFOpenError("Cannot open file \"" + std::string(path) + "\". " + e.what());
  }
  std::vector<std::string> lines;
  std::size_t start = 0;
  // A line end closes a line and does not open another: "a\r\n\r\nb\n" gives "a", "" and "b", with
  // no empty line at the end.
  while (start < content.size()) {
    const std::size_t end = content.find_first_of("\r\n", start);
    if (end == std::string::npos) {
      lines.push_back(content.substr(start));
      break;
    }
    lines.push_back(content.substr(start, end - start));
    // CR LF is one line end; skipping just the CR would add an empty line after each such line.
    start = end + (content.compare(end, 2, "\r\n") == 0 ? 2 : 1);
  }
  SetLines(lines);
}

void TMemo::SetWordWrap(bool wrap) { setLineWrapMode(wrap ? WidgetWidth : NoWrap); }

void TMemo::SetFont(const TFont& font) {
  QFont q = ToQFont(font);
  setFont(q);
  // A QFont carries no colour, so the font's colour goes in through the palette.
  QPalette p = palette();
  p.setColor(QPalette::Text, ToQColor(font.Color));
  setPalette(p);
}

// --- menus ---

TMenuItem::TMenuItem(std::string_view caption, QObject* parent) : QAction(ToQ(caption), parent) {
  connect(this, &QAction::triggered, this, [this] {
    // A checkable action has flipped its mark already; the program decides the mark.
    if (isCheckable()) {
      // Putting the mark back would emit toggled for a change the program never made. This happens
      // before OnClick, so the handler can read the old mark and set a new one.
      const QSignalBlocker quiet(this);
      setChecked(checked_);
    }
    Fire(OnClick);
  });
}

// checked_ is what a click puts back, so marks must be set here and not through setChecked()
// directly. An item becomes checkable at its first call, even with false.
void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  setCheckable(true);
  setChecked(checked);
}

bool IsMenuShortcut(const QWidget* window, const QKeyEvent& key) {
  const QKeySequence pressed(key.keyCombination());
  // The search is recursive, so items of menus nested under the window count too. The whole
  // combination must match: Ctrl+Shift+A does not match an item with Ctrl+A.
  for (const TMenuItem* item : window->findChildren<TMenuItem*>())
    if (item->isEnabled() && !item->shortcut().isEmpty() && item->shortcut() == pressed) return true;
  return false;
}

// The menu is the item's parent and deletes it; callers must not.
TMenuItem* AddMenuItem(QMenu* menu, std::string_view caption, std::string_view shortcut) {
  auto* item = new TMenuItem(caption, menu);
  if (!shortcut.empty()) item->setShortcut(QKeySequence(QString::fromLatin1(shortcut.data(), shortcut.size())));
  menu->addAction(item);
  return item;
}

TMenuItem* AddMenuItem(QMenuBar* bar, std::string_view caption) {
  auto* item = new TMenuItem(caption, bar);
  bar->addAction(item);
  return item;
}

// The widget must be a QMenuBar or a QMenu, which owns the new submenu.
QMenu* AddSubMenu(QWidget* menuOrMenuBar, std::string_view caption) {
  if (auto* bar = qobject_cast<QMenuBar*>(menuOrMenuBar)) return bar->addMenu(ToQ(caption));
  return qobject_cast<QMenu*>(menuOrMenuBar)->addMenu(ToQ(caption));
}

// --- TCheckListBox ---

TCheckListBox::TCheckListBox(QWidget* parent) : QListWidget(parent) {
  connect(this, &QListWidget::itemChanged, this, [this] {
    if (!settingByProgram_) Fire(OnClickCheck);
  });
}

void TCheckListBox::Add(std::string_view line, bool checked) {
  // The item joins the list on construction, so setting its flags and check state would each emit
  // itemChanged; the flag covers both.
  settingByProgram_ = true;
  auto* item = new QListWidgetItem(ToQ(line), this);
  item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
  item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  settingByProgram_ = false;
}

void TCheckListBox::SetItems(const std::vector<std::string>& lines) {
  clear();
  for (const std::string& line : lines) Add(line);
}

std::string TCheckListBox::Item(int index) const {
  const QListWidgetItem* it = item(index);
  return it != nullptr ? FromQ(it->text()) : std::string();
}

std::vector<std::string> TCheckListBox::Items() const {
  std::vector<std::string> lines;
  for (int i = 0; i < count(); ++i) lines.push_back(Item(i));
  return lines;
}

bool TCheckListBox::Checked(int index) const {
  const QListWidgetItem* it = item(index);
  return it != nullptr && it->checkState() == Qt::Checked;
}

void TCheckListBox::SetChecked(int index, bool checked) {
  QListWidgetItem* it = item(index);
  if (it == nullptr) return;
  settingByProgram_ = true;
  it->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
  settingByProgram_ = false;
}

// --- TSpinEdit ---

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  connect(lineEdit(), &QLineEdit::textChanged, this, [this] { Fire(OnChange); });
}

void TSpinEdit::SetRange(int minValue, int maxValue) {
  min_ = minValue;
  max_ = maxValue;
}

// Equal bounds mean no limit: after SetRange(0, 0) any value passes. Otherwise the minimum must be
// below the maximum, as std::clamp requires.
int TSpinEdit::Clamped(int value) const { return max_ != min_ ? std::clamp(value, min_, max_) : value; }

// Typed numbers are not clamped: with a maximum of 100, "500" reads as 500. An empty text or a
// lone "-" reads as the minimum.
int TSpinEdit::Value() const {
  bool ok = false;
  const int value = text().toInt(&ok);
  return ok ? value : min_;
}

void TSpinEdit::SetValue(int value) { lineEdit()->setText(QString::number(Clamped(value))); }

std::string TSpinEdit::Text() const { return FromQ(text()); }

void TSpinEdit::SetText(std::string_view text) { lineEdit()->setText(ToQ(text)); }

// Starts from the value as read and clamps the result: 98 with an increment of 5 and a maximum of
// 100 steps to 100.
void TSpinEdit::stepBy(int steps) { SetValue(Value() + steps * increment_); }

void TSpinEdit::focusOutEvent(QFocusEvent* e) {
  QAbstractSpinBox::focusOutEvent(e);
  // Switching to another window or opening a popup such as the context menu takes the focus only
  // for a while, so neither counts as leaving.
  if (e->reason() != Qt::ActiveWindowFocusReason && e->reason() != Qt::PopupFocusReason) Fire(OnExit);
}

// Only the characters are checked, with a sign allowed in first place: "-5" passes and "5-" is
// refused. Empty text is accepted so that the operator can clear the box while typing.
QValidator::State TSpinEdit::validate(QString& input, int&) const {
  for (int i = 0; i < input.size(); ++i)
    if (!input[i].isDigit() && !(i == 0 && (input[i] == '-' || input[i] == '+'))) return QValidator::Invalid;
  return QValidator::Acceptable;
}

// --- TGauge ---

TGauge::TGauge(QWidget* parent) : QWidget(parent) {}

void TGauge::SetRange(int minValue, int maxValue) {
  min_ = minValue;
  max_ = maxValue;
  update();
}

void TGauge::SetProgress(int progress) {
  progress_ = std::clamp(progress, min_, max_);
  update();
}

// Multiplies before dividing, as integer division would otherwise give 0 until the end; 2 of 3
// gives 66. An empty range gives 0.
int TGauge::PercentDone() const { return max_ > min_ ? (progress_ - min_) * 100 / (max_ - min_) : 0; }

void TGauge::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const int side = std::min(width(), height()) - 2;
  const QRect circle((width() - side) / 2, (height() - side) / 2, side, side);
  painter.setPen(Qt::black);
  painter.setBrush(Qt::white);
  painter.drawEllipse(circle);
  painter.setBrush(QColor(0, 0, 128));
  // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The pie starts
  // at twelve and the negative span runs clockwise: 25% gives -1440, a quarter turn.
  painter.drawPie(circle, 90 * 16, -PercentDone() * 360 * 16 / 100);
  painter.setPen(Qt::black);
  painter.drawText(rect(), Qt::AlignCenter, QString::number(PercentDone()) + "%");
}

// --- TAnimate ---

TAnimate::TAnimate(QWidget* parent) : QProgressBar(parent) {
  setTextVisible(false);
  SetActive(false);
}

void TAnimate::SetActive(bool active) {
  active_ = active;
  setRange(0, active ? 0 : 1);  // an empty range makes the bar run
  setValue(0);
}

// --- TDriveComboBox ---

TDriveComboBox::TDriveComboBox(QWidget* parent) : QComboBox(parent) {
  Refresh();
  // activated reports only the operator's picks, so refilling the list in Refresh() does not fire
  // OnChange.
  connect(this, &QComboBox::activated, this, [this] { Fire(OnChange); });
}

void TDriveComboBox::Refresh() {
  clear();
  for (char letter : drives::ExistingDrives()) addItem(QString(QChar(letter)) + ":");
}

char TDriveComboBox::Drive() const {
  const QString item = currentText();
  return item.isEmpty() ? 0 : static_cast<char>(item[0].toLatin1());
}

// --- TRadioGroup ---

TRadioGroup::TRadioGroup(std::string_view caption, const std::vector<std::string>& items, int columns,
                         QWidget* parent)
    : QGroupBox(ToQ(caption), parent), group_(new QButtonGroup(this)) {
  auto* layout = new QGridLayout(this);
  // Rounds up, and the buttons fill column by column: 5 items in 2 columns make 3 rows, so item 3
  // lands in row 0 of column 1.
  const int rows = (static_cast<int>(items.size()) + columns - 1) / std::max(1, columns);
  for (int i = 0; i < static_cast<int>(items.size()); ++i) {
    auto* button = new QRadioButton(ToQ(items[i]));
    // The item's index is its button id, which is what ItemIndex() returns; Qt gives -1 when no
    // button is checked.
    group_->addButton(button, i);
    layout->addWidget(button, i % rows, i / rows);
  }
  connect(group_, &QButtonGroup::idClicked, this, [this] { Fire(OnClick); });
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int index) {
  if (index < 0) {
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted for
    // that moment.
    group_->setExclusive(false);
    if (QAbstractButton* b = group_->checkedButton()) b->setChecked(false);
    group_->setExclusive(true);
  } else if (QAbstractButton* b = group_->button(index)) {
    b->setChecked(true);
  }
}
