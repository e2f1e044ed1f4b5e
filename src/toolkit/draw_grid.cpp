/*
 * Lays out, paints and edits a matrix of cells from two size lists and the first scrolled column
 * and row. ColLeft and RowTop turn these into pixels, and CellRect, hit testing, painting and
 * editor placement build on them. Keys pass the owner's OnKeyDown, then cell movement, then
 * OnKeyPress, whether the grid or its editor has the focus. Cell moves by key or mouse go through
 * FocusCell, which asks the owner, closes the editor and scrolls. The string grid plugs its stored
 * texts into the same steps through three overrides.
 */
#include "toolkit/draw_grid.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QToolTip>
#include <algorithm>
#include <utility>

#include "toolkit/colors.h"
#include "toolkit/errors.h"
#include "toolkit/qtext.h"

namespace {

constexpr int kLine = 1;         // grid line width
constexpr int kSizingMargin = 3;  // how near a border the mouse starts a resize

// The character a key event types, in Windows-1251; 0 for none.
char TypedChar(const QKeyEvent* e) {
  if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) return '\r';
  const QString text = e->text();
  if (text.size() != 1 || text[0] < QChar(' ')) return 0;
  const std::string bytes = FromQ(text);
  return bytes.size() == 1 ? bytes[0] : 0;
}

bool IsNavigationKey(int key) {
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return true;
    default:
      return false;
  }
}

}  // namespace

// The parent is the viewport, so the editor's geometry uses the same coordinates as CellRect.
TInplaceEdit::TInplaceEdit(TDrawGrid* grid) : QLineEdit(grid->viewport()), grid_(grid) {
  setFrame(false);
  hide();
}

void TInplaceEdit::keyPressEvent(QKeyEvent* e) {
  e->accept();
  if (grid_->KeyDownEvent(e)) return;
  const int key = e->key();
  // Up, Down, the page keys and Tab move the current cell; Left and Right stay in the text.
  if (IsNavigationKey(key) && key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Home &&
      key != Qt::Key_End) {
    // A refused move also counts as handled: the editor then stays open with its text. Tab without
    // goTabs is the one key here that comes back unhandled.
    if (grid_->MoveByKey(e)) return;
  }
  if (key == Qt::Key_Escape) {
    setText(ToQ(grid_->GetEditText(grid_->editCol_, grid_->editRow_)));
    grid_->HideEditor();
    return;
  }
  // False means that no character was typed or that the handler left it unchanged; the line edit
  // then processes the key itself.
  if (grid_->KeyPressEvent(e, true)) return;
  QLineEdit::keyPressEvent(e);
  e->accept();  // the grid has seen the key already
}

TDrawGrid::TDrawGrid(QWidget* parent)
    : QAbstractScrollArea(parent), fixedColor_(vcl::clBtnFace), color_(vcl::clWindow), editor_(new TInplaceEdit(this)) {
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, moves arrive only while a button is down, and the resize cursor could not
  // appear on hovering.
  viewport()->setMouseTracking(true);
  colWidths_.assign(5, defaultColWidth_);
  rowHeights_.assign(5, defaultRowHeight_);
  // Changes made while no edit is running are not reported. The guard keeps an exception of the
  // owner's handler from passing through Qt's signal code.
  connect(editor_, &QLineEdit::textChanged, this, [this](const QString& text) {
    if (editing_) errors::Guarded([&] { SetEditText(editCol_, editRow_, FromQ(text)); });
  });
}

// At least one free column always remains: with one fixed column, a count of 0 gives 2 columns.
// The editor closes first, so its text is reported while its cell still exists. The current cell
// is pulled back into range without asking OnSelectCell.
void TDrawGrid::SetColCount(int count) {
  HideEditor();
  colWidths_.resize(std::max(count, fixedCols_ + 1), defaultColWidth_);
  col_ = std::min(col_, ColCount() - 1);
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, ColCount() - 1));
  UpdateScrollBars();
  Repaint();
}

void TDrawGrid::SetRowCount(int count) {
  HideEditor();
  rowHeights_.resize(std::max(count, fixedRows_ + 1), defaultRowHeight_);
  row_ = std::min(row_, RowCount() - 1);
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, RowCount() - 1));
  UpdateScrollBars();
  Repaint();
}

void TDrawGrid::SetFixedCols(int count) {
  if (count == fixedCols_) return;
  HideEditor();
  fixedCols_ = count;
  if (ColCount() <= count) colWidths_.resize(count + 1, defaultColWidth_);
  // The current column moves without asking OnSelectCell; the row stays as it was.
  col_ = leftCol_ = count;
  UpdateScrollBars();
  Repaint();
}

void TDrawGrid::SetFixedRows(int count) {
  if (count == fixedRows_) return;
  HideEditor();
  fixedRows_ = count;
  if (RowCount() <= count) rowHeights_.resize(count + 1, defaultRowHeight_);
  row_ = topRow_ = count;
  UpdateScrollBars();
  Repaint();
}

void TDrawGrid::SetDefaultColWidth(int width) {
  defaultColWidth_ = width;
  std::fill(colWidths_.begin(), colWidths_.end(), width);
  UpdateScrollBars();
  Repaint();
}

void TDrawGrid::SetDefaultRowHeight(int height) {
  defaultRowHeight_ = height;
  std::fill(rowHeights_.begin(), rowHeights_.end(), height);
  UpdateScrollBars();
  Repaint();
}

int TDrawGrid::ColWidth(int col) const { return col >= 0 && col < ColCount() ? colWidths_[col] : 0; }

void TDrawGrid::SetColWidth(int col, int width) {
  if (col < 0 || col >= ColCount()) return;
  // Dragging a border left past the column's own start gives a negative width, which becomes 0.
  colWidths_[col] = std::max(0, width);
  // This can change the first visible column or row, so the editor is placed after it.
  UpdateScrollBars();
  PlaceEditor();
  Repaint();
}

int TDrawGrid::RowHeight(int row) const { return row >= 0 && row < RowCount() ? rowHeights_[row] : 0; }

void TDrawGrid::SetRowHeight(int row, int height) {
  if (row < 0 || row >= RowCount()) return;
  rowHeights_[row] = std::max(0, height);
  UpdateScrollBars();
  PlaceEditor();
  Repaint();
}

void TDrawGrid::SetOptions(GridOptions options) {
  options_ = options;
  if (!(options_ & goEditing)) HideEditor();
}

void TDrawGrid::SetFixedColor(std::int32_t color) {
  fixedColor_ = color;
  Repaint();
}

void TDrawGrid::SetColor(std::int32_t color) {
  color_ = color;
  Repaint();
}

// The cell is allowed unless the handler clears the flag; a handler that raises counts as a
// refusal.
bool TDrawGrid::CanSelect(int col, int row) {
  bool canSelect = true;
  if (OnSelectCell && !errors::Guarded([&] { OnSelectCell(col, row, canSelect); })) return false;
  return canSelect;
}

// Targets outside the free cells are clamped, so callers may overshoot: row -5 becomes the first
// free row. The current cell itself succeeds without asking the owner or closing the editor. The
// owner is asked before anything changes, so a refusal leaves an open editor alone.
bool TDrawGrid::FocusCell(int col, int row) {
  col = std::clamp(col, fixedCols_, ColCount() - 1);
  row = std::clamp(row, fixedRows_, RowCount() - 1);
  if (col == col_ && row == row_) return true;
  if (!CanSelect(col, row)) return false;
  HideEditor();
  col_ = col;
  row_ = row;
  ScrollIntoView(col, row);
  Repaint();
  return true;
}

std::string TDrawGrid::GetEditText(int col, int row) {
  std::string value;
  if (OnGetEditText) OnGetEditText(col, row, value);
  return value;
}

void TDrawGrid::SetEditText(int col, int row, const std::string& value) {
  if (OnSetEditText) OnSetEditText(col, row, value);
}

void TDrawGrid::ShowEditor() {
  if (editing_ || !(options_ & goEditing)) return;
  std::string text;
  if (!errors::Guarded([&] { text = GetEditText(col_, row_); })) return;
  // The edited cell is remembered apart from the current one, so that later texts go to the cell
  // where editing began.
  editCol_ = col_;
  editRow_ = row_;
  editing_ = true;
  editor_->setFont(ToQFont(font_));
  {
    // Clearing silently makes the next setText a real change. If the last edit also ended with
    // "5", setting "5" again would otherwise emit no signal, and the owner would miss the first
    // text.
    const QSignalBlocker quiet(editor_);
    editor_->clear();
  }
  editor_->setText(ToQ(text));  // reported as the editor's first text
  // Setting an empty text in an empty editor emits nothing, so it is reported by hand.
  if (text.empty()) errors::Guarded([&] { SetEditText(editCol_, editRow_, text); });
  editor_->selectAll();
  PlaceEditor();
  editor_->show();
  editor_->setFocus();
}

void TDrawGrid::HideEditor() {
  if (!editing_) return;
  // Cleared before anything else, so that a handler calling HideEditor again returns at once and
  // sees EditorMode as false.
  editing_ = false;
  const std::string text = FromQ(editor_->text());
  // Read before hiding, because hiding a focused widget takes its focus away; the grid must get it
  // back to go on receiving keys.
  const bool hadFocus = editor_->hasFocus();
  editor_->hide();
  if (hadFocus) setFocus();
  errors::Guarded([&] { SetEditText(editCol_, editRow_, text); });
  Repaint();
}

void TDrawGrid::PlaceEditor() {
  if (!editing_) return;
  const TRect r = CellRect(editCol_, editRow_);
  editor_->setGeometry(r.Left, r.Top, r.Width(), r.Height());
  // When the cell is scrolled out of view its rectangle is empty; the editor is hidden but editing
  // goes on, and it reappears when the cell does.
  editor_->setVisible(r.Width() > 0 && r.Height() > 0);
}

// Columns scrolled away behind the fixed ones give -1, but those beyond the right edge still get a
// position. With one fixed column, widths of 64 and leftCol_ 3, column 0 starts at 0, column 2
// gives -1, column 3 starts at 65 and column 4 at 130.
int TDrawGrid::ColLeft(int col) const {
  if (col < 0 || col >= ColCount() || (col >= fixedCols_ && col < leftCol_)) return -1;
  int x = 0;
  for (int c = 0; c < fixedCols_ && c < col; ++c) x += colWidths_[c] + kLine;
  for (int c = std::max(leftCol_, fixedCols_); c < col; ++c) x += colWidths_[c] + kLine;
  return x;
}

int TDrawGrid::RowTop(int row) const {
  if (row < 0 || row >= RowCount() || (row >= fixedRows_ && row < topRow_)) return -1;
  int y = 0;
  for (int r = 0; r < fixedRows_ && r < row; ++r) y += rowHeights_[r] + kLine;
  for (int r = std::max(topRow_, fixedRows_); r < row; ++r) y += rowHeights_[r] + kLine;
  return y;
}

// The rectangle leaves out the grid line and may reach past the viewport's edge when the cell is
// partly visible.
TRect TDrawGrid::CellRect(int col, int row) const {
  const int x = ColLeft(col);
  const int y = RowTop(row);
  if (x < 0 || y < 0 || x >= viewport()->width() || y >= viewport()->height()) return TRect{};
  return TRect{x, y, x + colWidths_[col], y + rowHeights_[row]};
}

// The line to the right of or below a cell belongs to that cell. Column and row are found
// separately, so a point below the last row can still give a column.
void TDrawGrid::MouseToCell(int x, int y, int& col, int& row) const {
  col = row = -1;
  for (int c = 0; c < ColCount(); ++c) {
    const int left = ColLeft(c);
    if (left >= 0 && x >= left && x < left + colWidths_[c] + kLine) col = c;
  }
  for (int r = 0; r < RowCount(); ++r) {
    const int top = RowTop(r);
    if (top >= 0 && y >= top && y < top + rowHeights_[r] + kLine) row = r;
  }
}

// Counts whole columns, without their right line. In a viewport 200 wide with one fixed column,
// widths of 64 and no scrolling, column 2 ends at 194 and column 3 at 259, so the result is 2. If
// no free column fits, the last fixed one is returned.
int TDrawGrid::LastVisibleCol() const {
  int last = fixedCols_ - 1;
  for (int c = leftCol_; c < ColCount(); ++c)
    if (ColLeft(c) + colWidths_[c] <= viewport()->width()) last = c;
  return last;
}

int TDrawGrid::LastVisibleRow() const {
  int last = fixedRows_ - 1;
  for (int r = topRow_; r < RowCount(); ++r)
    if (RowTop(r) + rowHeights_[r] <= viewport()->height()) last = r;
  return last;
}

// Walks up from the last row while whole rows fit, giving the furthest useful scroll position.
// With height 130, one fixed row and ten rows of 24, 105 pixels remain; rows 9 to 6 use them up to
// 5, so the result is 6. If not even the last row fits, the last row is the limit.
int TDrawGrid::MaxTopRow() const {
  int space = viewport()->height();
  for (int r = 0; r < fixedRows_; ++r) space -= rowHeights_[r] + kLine;
  int top = RowCount();
  while (top > fixedRows_ && space >= rowHeights_[top - 1]) space -= rowHeights_[--top] + kLine;
  return std::min(top, RowCount() - 1);
}

int TDrawGrid::MaxLeftCol() const {
  int space = viewport()->width();
  for (int c = 0; c < fixedCols_; ++c) space -= colWidths_[c] + kLine;
  int left = ColCount();
  while (left > fixedCols_ && space >= colWidths_[left - 1]) space -= colWidths_[--left] + kLine;
  return std::min(left, ColCount() - 1);
}

void TDrawGrid::ScrollIntoView(int col, int row) {
  if (row < topRow_) topRow_ = row;
  while (row > LastVisibleRow() && topRow_ < std::min(row, MaxTopRow())) ++topRow_;
  if (col < leftCol_) leftCol_ = col;
  while (col > LastVisibleCol() && leftCol_ < std::min(col, MaxLeftCol())) ++leftCol_;
  UpdateScrollBars();
  PlaceEditor();
}

// The scroll bars' signals stay live, so that the scroll area shows and hides each bar as its
// range changes; scrollContentsBy ignores the values set here.
void TDrawGrid::UpdateScrollBars() {
  // Showing or hiding a bar can resize the viewport and enter this method again. Restoring the
  // former value, not false, keeps the outer call protected until it ends.
  const bool wasUpdating = std::exchange(updatingScrollBars_, true);
  topRow_ = std::clamp(topRow_, fixedRows_, std::max(fixedRows_, MaxTopRow()));
  leftCol_ = std::clamp(leftCol_, fixedCols_, std::max(fixedCols_, MaxLeftCol()));
  verticalScrollBar()->setRange(0, std::max(0, MaxTopRow() - fixedRows_));
  // The bars count from 0, the grid from its first free row and column.
  verticalScrollBar()->setValue(topRow_ - fixedRows_);
  horizontalScrollBar()->setRange(0, std::max(0, MaxLeftCol() - fixedCols_));
  horizontalScrollBar()->setValue(leftCol_ - fixedCols_);
  updatingScrollBars_ = wasUpdating;
}

// Runs for scrolling by the user. The position is taken from the bars' values, which count rows
// and columns, so the distances passed in are not needed.
void TDrawGrid::scrollContentsBy(int, int) {
  if (updatingScrollBars_) return;
  topRow_ = fixedRows_ + verticalScrollBar()->value();
  leftCol_ = fixedCols_ + horizontalScrollBar()->value();
  PlaceEditor();
  Repaint();
}

void TDrawGrid::resizeEvent(QResizeEvent* e) {
  QAbstractScrollArea::resizeEvent(e);
  UpdateScrollBars();
  PlaceEditor();
}

void TDrawGrid::DrawCell(TCanvas& canvas, int col, int row) {
  const TRect rect = CellRect(col, row);
  const TGridDrawState state{col == col_ && row == row_, col < fixedCols_ || row < fixedRows_};
  // Font and brush are set anew for each cell, so what a handler changes in them does not carry
  // over to the next one.
  canvas.Font = font_;
  canvas.Brush.Color = state.Fixed ? fixedColor_ : color_;
  canvas.FillRect(rect);
  canvas_ = &canvas;
  DrawCellContent(canvas, col, row, rect);
  // The guard returns normally after an exception, so the canvas pointer is still cleared below.
  if (OnDrawCell) errors::Guarded([&] { OnDrawCell(col, row, rect, state); });
  canvas_ = nullptr;
}

void TDrawGrid::paintEvent(QPaintEvent*) {
  QPainter painter(viewport());
  painter.fillRect(viewport()->rect(), ToQColor(color_));
  TPainterCanvas canvas(painter);
  for (int row = 0; row < RowCount(); ++row) {
    for (int col = 0; col < ColCount(); ++col) {
      const TRect r = CellRect(col, row);
      // Both sizes must be empty to skip: a column of width 0 still has a height and keeps its
      // one-pixel line.
      if (r.Width() <= 0 && r.Height() <= 0) continue;
      // Grey is laid one pixel wider and higher than the cell. The clip then holds the cell's
      // drawing inside its rectangle, and the uncovered strip is the grid line.
      painter.fillRect(r.Left, r.Top, r.Width() + kLine, r.Height() + kLine, QColor(160, 160, 160));
      painter.save();
      painter.setClipRect(r.Left, r.Top, r.Width(), r.Height());
      DrawCell(canvas, col, row);
      painter.restore();
    }
  }
  const TRect current = CellRect(col_, row_);
  if (!editing_ && current.Width() > 0) {
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    // A one-pixel pen covers one pixel more than the given size, so 63 frames a cell of 64.
    painter.drawRect(current.Left, current.Top, current.Width() - 1, current.Height() - 1);
  }
}

// The handler swallows a key by setting it to 0. Another value has no effect, because the later
// steps read the event itself.
bool TDrawGrid::KeyDownEvent(QKeyEvent* e) {
  int key = e->key();
  if (OnKeyDown && !errors::Guarded([&] { OnKeyDown(key, e->modifiers()); })) return true;
  return key == 0;
}

bool TDrawGrid::MoveByKey(QKeyEvent* e) {
  const bool ctrl = e->modifiers() & Qt::ControlModifier;
  // One row less than the visible ones, so a page keeps a row in common: with rows 1 to 4 visible
  // the step is 3.
  const int pageRows = std::max(1, LastVisibleRow() - topRow_);
  int col = col_;
  int row = row_;
  switch (e->key()) {
    case Qt::Key_Up: --row; break;
    case Qt::Key_Down: ++row; break;
    case Qt::Key_Left: --col; break;
    case Qt::Key_Right: ++col; break;
    case Qt::Key_PageUp: row -= pageRows; break;
    case Qt::Key_PageDown: row += pageRows; break;
    case Qt::Key_Home:
      col = fixedCols_;
      if (ctrl) row = fixedRows_;
      break;
    case Qt::Key_End:
      col = ColCount() - 1;
      if (ctrl) row = RowCount() - 1;
      break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      if (!(options_ & goTabs)) return false;
      const bool back = e->key() == Qt::Key_Backtab || (e->modifiers() & Qt::ShiftModifier);
      col += back ? -1 : 1;
      if (col >= ColCount()) col = fixedCols_, ++row;
      if (col < fixedCols_) col = ColCount() - 1, --row;
      // Stops at the ends of the grid. FocusCell would clamp the row and jump from the last cell
      // to the start of the last row.
      if (row >= RowCount() || row < fixedRows_) return true;
      break;
    }
    default: return false;
  }
  FocusCell(col, row);
  return true;
}

// The handler may swallow the character with 0 or replace it, for example a comma by a point.
// Enter toggles the editor only if it is still '\r' afterwards.
bool TDrawGrid::KeyPressEvent(QKeyEvent* e, bool fromEditor) {
  const char typed = TypedChar(e);
  if (typed == 0) return false;
  char key = typed;
  if (OnKeyPress && !errors::Guarded([&] { OnKeyPress(key); })) return true;
  if (key == 0) return true;
  if (typed == '\r') {
    if (key == '\r') editing_ ? HideEditor() : ShowEditor();
    return true;
  }
  if (fromEditor) {
    if (key == typed) return false;  // the editor types it
    editor_->insert(ToQ(std::string(1, key)));
    return true;
  }
  if (!(options_ & goEditing)) return true;
  ShowEditor();
  // ShowEditor has selected the whole text, so the character replaces it. The test is needed
  // because the editor stays closed when fetching the text raises.
  if (editing_) editor_->insert(ToQ(std::string(1, key)));
  return true;
}

void TDrawGrid::keyPressEvent(QKeyEvent* e) {
  e->accept();
  if (KeyDownEvent(e)) return;
  if (MoveByKey(e)) return;
  if (e->key() == Qt::Key_F2) {
    ShowEditor();
    // Opened by F2, the text is not selected, so typing adds to it instead of replacing it.
    editor_->deselect();
    return;
  }
  if (KeyPressEvent(e, false)) return;
  QAbstractScrollArea::keyPressEvent(e);
}

bool TDrawGrid::focusNextPrevChild(bool next) {
  // Refusing the focus change makes Qt deliver Tab as an ordinary key press, which reaches
  // MoveByKey.
  if (options_ & goTabs) return false;  // Tab moves between cells
  return QAbstractScrollArea::focusNextPrevChild(next);
}

int TDrawGrid::SizingColAt(int x, int y) const {
  if (!(options_ & goColSizing) || RowTop(fixedRows_) < 0 || y >= RowTop(fixedRows_)) return -1;
  for (int c = 0; c < ColCount(); ++c) {
    const int left = ColLeft(c);
    // A border at 64 is caught from 61 to 67; where two borders are that close, the left one wins.
    if (left >= 0 && std::abs(x - (left + colWidths_[c])) <= kSizingMargin) return c;
  }
  return -1;
}

int TDrawGrid::SizingRowAt(int x, int y) const {
  if (!(options_ & goRowSizing) || ColLeft(fixedCols_) < 0 || x >= ColLeft(fixedCols_)) return -1;
  for (int r = 0; r < RowCount(); ++r) {
    const int top = RowTop(r);
    if (top >= 0 && std::abs(y - (top + rowHeights_[r])) <= kSizingMargin) return r;
  }
  return -1;
}

void TDrawGrid::mousePressEvent(QMouseEvent* e) {
  setFocus();
  const int x = e->position().toPoint().x();
  const int y = e->position().toPoint().y();
  if (e->button() == Qt::LeftButton) {
    sizingCol_ = SizingColAt(x, y);
    sizingRow_ = sizingCol_ < 0 ? SizingRowAt(x, y) : -1;
    // A resize leaves the editor open and does not reach OnMouseDown.
    if (sizingCol_ >= 0 || sizingRow_ >= 0) return;
  }
  HideEditor();
  int col = -1;
  int row = -1;
  MouseToCell(x, y, col, row);
  // Fixed cells do not become current, but the click is still reported below.
  if (e->button() == Qt::LeftButton && col >= fixedCols_ && row >= fixedRows_) FocusCell(col, row);
  if (OnMouseDown) errors::Guarded([&] { OnMouseDown(e->button(), e->modifiers(), x, y); });
}

void TDrawGrid::mouseMoveEvent(QMouseEvent* e) {
  const int x = e->position().toPoint().x();
  const int y = e->position().toPoint().y();
  if (sizingCol_ >= 0) {
    SetColWidth(sizingCol_, x - ColLeft(sizingCol_));
    return;
  }
  if (sizingRow_ >= 0) {
    SetRowHeight(sizingRow_, y - RowTop(sizingRow_));
    return;
  }
  viewport()->setCursor(SizingColAt(x, y) >= 0   ? Qt::SplitHCursor
                        : SizingRowAt(x, y) >= 0 ? Qt::SplitVCursor
                                                 : Qt::ArrowCursor);
  if (OnMouseMove) errors::Guarded([&] { OnMouseMove(e->modifiers(), x, y); });
}

void TDrawGrid::mouseReleaseEvent(QMouseEvent* e) {
  sizingCol_ = sizingRow_ = -1;
  QAbstractScrollArea::mouseReleaseEvent(e);
}

bool TDrawGrid::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    const auto* help = static_cast<QHelpEvent*>(e);
    if (hint_.empty())
      QToolTip::hideText();
    else
      QToolTip::showText(help->globalPos(), ToQ(hint_), viewport());
    return true;
  }
  return QAbstractScrollArea::viewportEvent(e);
}

std::string TStringGrid::Cells(int col, int row) const {
  // Cells never written read as empty. Storage does not follow the grid's counts, so each row's
  // own length is checked.
  if (row < 0 || row >= static_cast<int>(cells_.size()) || col < 0 || col >= static_cast<int>(cells_[row].size()))
    return {};
  return cells_[row][col];
}

void TStringGrid::SetCells(int col, int row, std::string_view value) {
  if (row < 0 || col < 0) return;
  // On an empty store, writing column 3 of row 2 makes three rows, of which the last has four
  // entries and the others none.
  if (row >= static_cast<int>(cells_.size())) cells_.resize(row + 1);
  if (col >= static_cast<int>(cells_[row].size())) cells_[row].resize(col + 1);
  cells_[row][col] = std::string(value);
  Repaint();
}

std::string TStringGrid::GetEditText(int col, int row) {
  std::string value = Cells(col, row);
  // The handler receives the stored text and may change what the editor shows.
  if (OnGetEditText) OnGetEditText(col, row, value);
  return value;
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
  // Stored first, so that the handler already reads the new text from Cells.
  SetCells(col, row, value);
  TDrawGrid::SetEditText(col, row, value);
}

void TStringGrid::DrawCellContent(TCanvas& canvas, int col, int row, const TRect& rect) {
  const std::string text = Cells(col, row);
  if (!text.empty()) canvas.TextOut(rect.Left + 2, rect.Top + 2, text);
}
