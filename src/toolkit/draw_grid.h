// The design's draw grid: a matrix of cells with fixed rows and columns at the top and left,
// painted cell by cell by the owner (OnDrawCell), a current cell that the owner may refuse
// (OnSelectCell), and an in-place editor that reports its text (OnGetEditText, OnSetEditText).
// Key and mouse events reach the owner as the design describes them: OnKeyDown with the key
// code before the grid acts on it (also from the editor), OnKeyPress with the character
// (Windows-1251; Enter is '\r'), OnMouseDown after the grid has closed the editor and, for the
// left button, moved the current cell. Every event runs guarded; an event that raises ends
// the grid's own handling of that key or click.
#pragma once

#include <QAbstractScrollArea>
#include <QLineEdit>
#include <QPointer>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/canvas.h"

enum GridOption : unsigned {
  goEditing = 1,    // the in-place editor opens on typing, Enter or F2
  goTabs = 2,       // Tab and Shift+Tab move between cells
  goColSizing = 4,  // column borders in the fixed rows can be dragged
  goRowSizing = 8,  // row borders in the fixed columns can be dragged
};
using GridOptions = unsigned;

struct TGridDrawState {
  bool Selected = false;  // the current cell
  bool Fixed = false;
};

class TDrawGrid;

// The in-place editor; its keys go through the grid's events first.
class TInplaceEdit : public QLineEdit {
 public:
  explicit TInplaceEdit(TDrawGrid* grid);

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  TDrawGrid* grid_;
};

class TDrawGrid : public QAbstractScrollArea {
  Q_OBJECT

 public:
  explicit TDrawGrid(QWidget* parent = nullptr);

  int ColCount() const { return static_cast<int>(colWidths_.size()); }
  void SetColCount(int count);
  int RowCount() const { return static_cast<int>(rowHeights_.size()); }
  void SetRowCount(int count);
  int FixedCols() const { return fixedCols_; }
  // A new number of fixed columns or rows puts the current cell at the first free cell.
  void SetFixedCols(int count);
  int FixedRows() const { return fixedRows_; }
  void SetFixedRows(int count);
  int DefaultColWidth() const { return defaultColWidth_; }
  void SetDefaultColWidth(int width);  // also sets every column
  int DefaultRowHeight() const { return defaultRowHeight_; }
  void SetDefaultRowHeight(int height);  // also sets every row
  int ColWidth(int col) const;
  void SetColWidth(int col, int width);
  int RowHeight(int row) const;
  void SetRowHeight(int row, int height);
  GridOptions Options() const { return options_; }
  void SetOptions(GridOptions options);
  std::int32_t FixedColor() const { return fixedColor_; }
  void SetFixedColor(std::int32_t color);
  std::int32_t Color() const { return color_; }
  void SetColor(std::int32_t color);
  // The grid's font; every cell starts painting with it.
  TFont& Font() { return font_; }

  // The current cell. Setting it asks OnSelectCell; a refused cell leaves it where it was.
  int Col() const { return col_; }
  int Row() const { return row_; }
  void SetCol(int col) { FocusCell(col, row_); }
  void SetRow(int row) { FocusCell(col_, row); }
  bool FocusCell(int col, int row);
  int TopRow() const { return topRow_; }
  int LeftCol() const { return leftCol_; }

  bool EditorMode() const { return editing_; }
  void ShowEditor();
  void HideEditor();
  TInplaceEdit* InplaceEditor() const { return editor_; }

  // A cell's rectangle in the grid's client area (empty when it is scrolled out of view),
  // and the cell under a client point (-1 beside or below the cells).
  TRect CellRect(int col, int row) const;
  void MouseToCell(int x, int y, int& col, int& row) const;
  // Paints one cell onto a canvas as the grid paints it: its own fill and font, then OnDrawCell.
  void DrawCell(TCanvas& canvas, int col, int row);
  // The canvas the cell being painted draws on (valid inside OnDrawCell).
  TCanvas& Canvas() { return *canvas_; }

  std::string Hint() const { return hint_; }
  void SetHint(std::string_view hint) { hint_ = std::string(hint); }
  void Repaint() { viewport()->update(); }

  std::function<void(int col, int row, const TRect& rect, TGridDrawState state)> OnDrawCell;
  std::function<void(int col, int row, bool& canSelect)> OnSelectCell;
  std::function<void(int col, int row, std::string& value)> OnGetEditText;
  std::function<void(int col, int row, const std::string& value)> OnSetEditText;
  std::function<void(char& key)> OnKeyPress;
  std::function<void(int& key, Qt::KeyboardModifiers shift)> OnKeyDown;
  std::function<void(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y)> OnMouseDown;
  std::function<void(Qt::KeyboardModifiers shift, int x, int y)> OnMouseMove;

 protected:
  virtual std::string GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const std::string& value);
  // What the grid itself draws after its fill and before OnDrawCell.
  virtual void DrawCellContent(TCanvas&, int, int, const TRect&) {}

  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  bool viewportEvent(QEvent* e) override;
  void scrollContentsBy(int dx, int dy) override;
  bool focusNextPrevChild(bool next) override;

 private:
  friend class TInplaceEdit;

  // Steps shared by the grid's and the editor's key handling; each returns whether the key
  // was dealt with.
  bool KeyDownEvent(QKeyEvent* e);
  bool MoveByKey(QKeyEvent* e);
  bool KeyPressEvent(QKeyEvent* e, bool fromEditor);

  bool CanSelect(int col, int row);
  int ColLeft(int col) const;  // -1 when not visible
  int RowTop(int row) const;
  int LastVisibleCol() const;
  int LastVisibleRow() const;
  int MaxTopRow() const;
  int MaxLeftCol() const;
  void ScrollIntoView(int col, int row);
  void UpdateScrollBars();
  void PlaceEditor();
  // The column border (in the fixed rows) or row border (in the fixed columns) under a point.
  int SizingColAt(int x, int y) const;
  int SizingRowAt(int x, int y) const;

  std::vector<int> colWidths_;
  std::vector<int> rowHeights_;
  int fixedCols_ = 1;
  int fixedRows_ = 1;
  int defaultColWidth_ = 64;
  int defaultRowHeight_ = 24;
  GridOptions options_ = 0;
  std::int32_t fixedColor_;
  std::int32_t color_;
  TFont font_;
  int col_ = 1;
  int row_ = 1;
  int topRow_ = 1;
  bool updatingScrollBars_ = false;
  int leftCol_ = 1;
  bool editing_ = false;
  int editCol_ = 0;
  int editRow_ = 0;
  TInplaceEdit* editor_;
  TCanvas* canvas_ = nullptr;
  std::string hint_;
  int sizingCol_ = -1;
  int sizingRow_ = -1;
};

// A draw grid that keeps a text per cell, draws it, and edits it.
class TStringGrid : public TDrawGrid {
  Q_OBJECT

 public:
  explicit TStringGrid(QWidget* parent = nullptr) : TDrawGrid(parent) {}
  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, std::string_view value);

 protected:
  std::string GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const std::string& value) override;
  void DrawCellContent(TCanvas& canvas, int col, int row, const TRect& rect) override;

 private:
  std::vector<std::vector<std::string>> cells_;  // [row][col], grown on demand
};
