// Small stand-ins for the design's controls: tab set, status bar with panels, memo view,
// menu items with check marks, check-list box, spin edit, pie gauge, animation, drive list
// and radio group. Texts are Windows-1251. Each On... event runs guarded (standard error box) and
// fires only for what the operator does, unless its comment says otherwise.
#pragma once

#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTabBar>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "toolkit/canvas.h"

class QButtonGroup;
class QGridLayout;
class QKeyEvent;
class QMenu;
class QMenuBar;

// Tabs in a row; OnChange(new tab index) when the operator picks another tab.
class TTabSet : public QTabBar {
  Q_OBJECT

 public:
  explicit TTabSet(QWidget* parent = nullptr);
  void SetTabs(const std::vector<std::string>& captions);
  int TabIndex() const { return currentIndex(); }
  void SetTabIndex(int index);  // does not fire OnChange
  void SetColors(std::int32_t selectedColor, std::int32_t backgroundColor);
  std::function<void(int newTab)> OnChange;

 private:
  bool settingByProgram_ = false;
};

// Panels of fixed widths from the left; OnMouseDown with the x of a press in the bar.
class TStatusBar : public QWidget {
  Q_OBJECT

 public:
  explicit TStatusBar(QWidget* parent = nullptr);
  void SetPanels(const std::vector<int>& widths);
  int PanelCount() const { return static_cast<int>(panels_.size()); }
  std::string PanelText(int index) const;
  void SetPanelText(int index, std::string_view text);
  void SetFont(const TFont& font);
  std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;

 private:
  struct Panel {
    int width;
    std::string text;
  };
  std::vector<Panel> panels_;
  TFont font_;
};

// A text view of lines (memo and rich-edit view).
class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);
  void Clear();
  void Add(std::string_view line);
  int Count() const;
  std::string Line(int index) const;
  std::vector<std::string> Lines() const;
  void SetLines(const std::vector<std::string>& lines);
  // Replaces the lines with a text file's (CR LF, LF or CR line ends). A file that cannot be
  // read raises EFOpenError "Cannot open file "<path>". <reason>".
  void LoadFromFile(std::string_view path);
  void SetWordWrap(bool wrap);
  void SetFont(const TFont& font);

 private:
  bool hasLines_ = false;  // an empty document may still hold one empty line
};

// A menu item as the design's: its check mark changes only when the program sets it, so a
// handler finds the mark as it was before the click.
class TMenuItem : public QAction {
  Q_OBJECT

 public:
  TMenuItem(std::string_view caption, QObject* parent);
  bool Checked() const { return isChecked(); }
  void SetChecked(bool checked);
  std::function<void()> OnClick;

 private:
  bool checked_ = false;
};

// Whether a key is the shortcut of an enabled menu item of the window: such a key goes to
// the menu before the focused control (an editor does not keep Ctrl+A or Ctrl+Z for itself).
bool IsMenuShortcut(const QWidget* window, const QKeyEvent& key);

// Adds an item ("Ctrl+A" style shortcut optional) or a submenu to a menu.
TMenuItem* AddMenuItem(QMenu* menu, std::string_view caption, std::string_view shortcut = {});
// Adds an item straight onto a menu bar: a command of its own, without a submenu.
TMenuItem* AddMenuItem(QMenuBar* bar, std::string_view caption);
QMenu* AddSubMenu(QWidget* menuOrMenuBar, std::string_view caption);

// A list of lines with a check box each. OnClickCheck fires when the operator ticks or
// clears a box; the program's own Add, SetItems and SetChecked do not fire it.
class TCheckListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit TCheckListBox(QWidget* parent = nullptr);
  void Clear() { clear(); }
  void Add(std::string_view line, bool checked = false);
  void SetItems(const std::vector<std::string>& lines);
  int Count() const { return count(); }
  std::string Item(int index) const;
  std::vector<std::string> Items() const;
  bool Checked(int index) const;
  void SetChecked(int index, bool checked);
  int ItemIndex() const { return currentRow(); }
  void SetItemIndex(int index) { setCurrentRow(index); }
  std::function<void()> OnClickCheck;

 private:
  bool settingByProgram_ = false;
};

// A number box whose arrows keep MinValue to MaxValue while typed numbers are taken as they
// are; a text that is no number reads as MinValue. OnChange at every change of the text.
class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT

 public:
  explicit TSpinEdit(QWidget* parent = nullptr);
  int MinValue() const { return min_; }
  int MaxValue() const { return max_; }
  void SetRange(int minValue, int maxValue);
  int Value() const;
  void SetValue(int value);  // kept within the range; fires OnChange when the text changes
  std::string Text() const;
  void SetText(std::string_view text);  // as typed: not kept within the range
  int Increment() const { return increment_; }
  void SetIncrement(int increment) { increment_ = increment; }  // the step of one arrow press
  std::function<void()> OnChange;
  // The focus moves on to another control of the window (not when the window loses it).
  std::function<void()> OnExit;
  void stepBy(int steps) override;
  QValidator::State validate(QString& input, int& pos) const override;

 protected:
  StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
  void focusOutEvent(QFocusEvent* e) override;

 private:
  int Clamped(int value) const;
  int min_ = 0;
  int max_ = 100;
  int increment_ = 1;
};

// A pie that fills with the progress between MinValue and MaxValue, with the percentage.
class TGauge : public QWidget {
  Q_OBJECT

 public:
  explicit TGauge(QWidget* parent = nullptr);
  void SetRange(int minValue, int maxValue);
  int Progress() const { return progress_; }
  void SetProgress(int progress);
  void AddProgress(int step) { SetProgress(progress_ + step); }
  int PercentDone() const;

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  int min_ = 0;
  int max_ = 100;
  int progress_ = 0;
};

// The stand-in for the system's animations (the file copy's, ...): a bar that runs while it
// is active.
class TAnimate : public QProgressBar {
  Q_OBJECT

 public:
  explicit TAnimate(QWidget* parent = nullptr);
  bool Active() const { return active_; }
  void SetActive(bool active);

 private:
  bool active_ = false;
};

// The existing drive letters as "A:", "C:", ...; OnChange when the operator picks one.
class TDriveComboBox : public QComboBox {
  Q_OBJECT

 public:
  explicit TDriveComboBox(QWidget* parent = nullptr);
  void Refresh();
  char Drive() const;  // 0 when nothing is selected
  std::function<void()> OnChange;
};

// Radio buttons in a titled box, in columns; OnClick when the operator picks one.
class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(std::string_view caption, const std::vector<std::string>& items, int columns = 1,
              QWidget* parent = nullptr);
  int ItemIndex() const;
  void SetItemIndex(int index);  // -1 clears the choice; does not fire OnClick
  std::function<void()> OnClick;

 private:
  QButtonGroup* group_;
};
