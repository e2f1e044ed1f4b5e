/*
 * Exercises the grid through an owner that keeps the cell texts itself, as opposed to a string
 * grid, which stores its own. Keys go to the grid or to its open editor; the grid asks the owner
 * for the text to edit, reports changes back, and passes on key presses, so that the owner decides
 * what Enter accepts. The tests compare these reports with the current cell and the editor state.
 * Drawing is checked on a recording canvas, which lists the calls with the brush and font in
 * force.
 */
#include "toolkit/draw_grid.h"

#include <gtest/gtest.h>

#include <QScrollBar>
#include <QTest>

#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/scripted_dialogs.h"

namespace {

// One call of OnSetEditText: the cell and the text reported for it. The defaulted comparison lets
// whole lists be checked at once.
struct Report {
  int col;
  int row;
  std::string text;
  bool operator==(const Report&) const = default;
};

// A grid wired as the main window wires its grid: the cell texts live with the owner, Enter
// with an open editor accepts the text last reported.
class GridOwner {
 public:
  GridOwner() {
    grid.resize(400, 200);
    grid.SetColCount(6);
    grid.SetRowCount(5);
    grid.SetDefaultColWidth(50);
    grid.SetDefaultRowHeight(20);
    grid.SetOptions(goEditing | goTabs | goColSizing);
    // The handlers pass the column first, while cells is indexed by row first.
    grid.OnGetEditText = [this](int c, int r, std::string& value) { value = cells[r][c]; };
    grid.OnSetEditText = [this](int c, int r, const std::string& value) { reports.push_back({c, r, value}); };
    grid.OnSelectCell = [this](int c, int, bool& can) { can = c != refusedCol; };
    grid.OnKeyPress = [this](char& key) {
      keys.push_back(key);
      // With the editor closed, Enter is only recorded, as there is no edited text to accept.
      if (key == '\r' && grid.EditorMode()) {
        // Raised before the cell is written, so a failed accept leaves the old text in place.
        if (failAccept) throw std::runtime_error("File access denied");
        // The equals sign tells an accepted text from one that was merely typed or reported.
        cells[reports.back().row][reports.back().col] = "=" + reports.back().text;
      }
    };
    grid.OnKeyDown = [this](int& key, Qt::KeyboardModifiers) {
      if (key == Qt::Key_F4) ++f4Presses;
    };
    grid.show();
  }
  void Type(const char* utf8) {
    // The target is chosen anew after each character: the first one goes to the grid and opens the
    // editor, and the following ones have to go to that editor.
    QWidget* target = grid.EditorMode() ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid;
    for (const QChar ch : QString::fromUtf8(utf8)) {
      QTest::sendKeyEvent(QTest::Click, target, Qt::Key_unknown, QString(ch), Qt::NoModifier);
      target = grid.EditorMode() ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid;
    }
  }
  void Key(Qt::Key key) {
    QWidget* target = grid.EditorMode() ? static_cast<QWidget*>(grid.InplaceEditor()) : &grid;
    QTest::keyClick(target, key);
  }
  QPoint Middle(int col, int row) const {
    // Cells are separated by a line one pixel wide, so with columns of 50 and rows of 20 cell 3,3
    // spans 153 to 203 and 63 to 83, and its middle is 178,73.
    const TRect r = grid.CellRect(col, row);
    return QPoint((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }

  TDrawGrid grid;
  // Sized for the 5 rows and 6 columns set in the constructor; a test that edits cells beyond them
  // needs a larger array.
  std::string cells[5][6] = {};
  std::vector<Report> reports;
  std::vector<char> keys;
  // -1 matches no column, so by default no cell is refused.
  int refusedCol = -1;
  int f4Presses = 0;
  bool failAccept = false;
};

TEST(DrawGridTest, TypingOpensTheEditorWhichReportsEveryTextAndEnterAcceptsIt) {
  GridOwner owner;
  owner.cells[1][1] = "12.5";
  owner.Type("7,5");
  EXPECT_TRUE(owner.grid.EditorMode());
  EXPECT_EQ(owner.grid.InplaceEditor()->text(), "7,5");
  owner.Key(Qt::Key_Return);
  EXPECT_FALSE(owner.grid.EditorMode());
  // Opening reports the old text 12.5 first. The typed 7 then replaces that text instead of being
  // added to it.
  const std::vector<Report> expected{{1, 1, "12.5"}, {1, 1, "7"}, {1, 1, "7,"}, {1, 1, "7,5"}, {1, 1, "7,5"}};
  EXPECT_EQ(owner.reports, expected) << "opening, each change, and closing are reported";
  EXPECT_EQ(owner.keys, (std::vector<char>{'7', ',', '5', '\r'}));
  EXPECT_EQ(owner.cells[1][1], "=7,5");
}

TEST(DrawGridTest, EnterWithoutAnEditorOnlyOpensItAndF2KeepsTheText) {
  GridOwner owner;
  owner.cells[1][1] = "3";
  // The owner must not see an open editor during this Enter, or it would accept a text and put an
  // equals sign into the cell.
  owner.Key(Qt::Key_Return);
  EXPECT_TRUE(owner.grid.EditorMode());
  EXPECT_EQ(owner.cells[1][1], "3") << "nothing accepted";
  owner.Key(Qt::Key_Escape);
  EXPECT_FALSE(owner.grid.EditorMode());
  // F2 opens the editor on the existing text, so the 4 is added to the 3, whereas typing on the
  // closed grid starts a new text.
  owner.Key(Qt::Key_F2);
  owner.Type("4");
  EXPECT_EQ(owner.grid.InplaceEditor()->text(), "34");
}

TEST(DrawGridTest, LeavingTheEditorByArrowOrClickAcceptsNothingAndTheClickComesAfterTheMove) {
  GridOwner owner;
  std::vector<std::string> order;
  owner.grid.OnMouseDown = [&](Qt::MouseButton, Qt::KeyboardModifiers, int x, int y) {
    int c, r;
    owner.grid.MouseToCell(x, y, c, r);
    // Records the current cell at the moment of the press, which shows whether the grid had
    // already moved there and closed its editor.
    order.push_back("down " + std::to_string(c) + "," + std::to_string(r) + " current " +
                    std::to_string(owner.grid.Col()) + "," + std::to_string(owner.grid.Row()) +
                    (owner.grid.EditorMode() ? " editing" : ""));
  };
  owner.Type("9");
  owner.Key(Qt::Key_Down);
  EXPECT_FALSE(owner.grid.EditorMode());
  EXPECT_EQ(owner.grid.Row(), 2);
  owner.Type("8");
  QTest::mouseClick(owner.grid.viewport(), Qt::LeftButton, {}, owner.Middle(3, 3));
  EXPECT_EQ(order, std::vector<std::string>{"down 3,3 current 3,3"});
  EXPECT_EQ(owner.keys, (std::vector<char>{'9', '8'})) << "no Enter, nothing accepted";
  // The text was reported for row 2, where the arrow had led, although nothing accepted it.
  EXPECT_EQ(owner.reports.back(), (Report{1, 2, "8"}));

  order.clear();
  // The cells take up 6 * 51 = 306 by 5 * 21 = 105 pixels, so this point lies outside them. The
  // handler is still called, with -1,-1, and the current cell stays.
  QTest::mouseClick(owner.grid.viewport(), Qt::LeftButton, {}, QPoint(390, 190));  // beside the cells
  EXPECT_EQ(order, std::vector<std::string>{"down -1,-1 current 3,3"});
}

TEST(DrawGridTest, ARefusedCellDoesNotBecomeCurrentByKeyClickOrProgram) {
  GridOwner owner;
  owner.refusedCol = 2;
  owner.Key(Qt::Key_Right);
  EXPECT_EQ(owner.grid.Col(), 1);
  QTest::mouseClick(owner.grid.viewport(), Qt::LeftButton, {}, owner.Middle(2, 2));
  EXPECT_EQ(owner.grid.Col(), 1);
  EXPECT_EQ(owner.grid.Row(), 1);
  owner.grid.SetCol(2);
  EXPECT_EQ(owner.grid.Col(), 1);
  // Only the cell aimed at is asked about, so the refused column 2 does not stand in the way from
  // 1 to 4.
  owner.grid.SetCol(4);
  EXPECT_EQ(owner.grid.Col(), 4);
  owner.Key(Qt::Key_Tab);
  EXPECT_EQ(owner.grid.Col(), 5);
  QTest::mouseClick(owner.grid.viewport(), Qt::LeftButton, {}, owner.Middle(0, 3));  // a fixed cell
  EXPECT_EQ(owner.grid.Col(), 5);
}

TEST(DrawGridTest, KeyDownReachesTheOwnerFromTheEditorAndCyrillicArrivesAsWindows1251) {
  GridOwner owner;
  owner.Type("д");
  // The letter arrives as a single char, although it takes two bytes in UTF-8.
  EXPECT_EQ(owner.keys, std::vector<char>{"д"_w[0]});
  owner.Key(Qt::Key_F4);
  EXPECT_EQ(owner.f4Presses, 1);
  EXPECT_TRUE(owner.grid.EditorMode());
}

TEST(DrawGridTest, AnAcceptThatRaisesShowsTheErrorBoxAndLeavesTheEditorOpen) {
  dialogs::ScriptedDialogs script;
  GridOwner owner;
  owner.failAccept = true;
  owner.Type("5");
  // The exception leaves OnKeyPress in the middle of a Qt key event; it has to end up as a
  // message, with a full stop added, and not in the test.
  owner.Key(Qt::Key_Return);
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0].text, "File access denied.");
  EXPECT_TRUE(owner.grid.EditorMode());
}

TEST(DrawGridTest, EachCellStartsFromTheGridsFillAndFontBeforeTheOwnerDraws) {
  GridOwner owner;
  owner.grid.SetFixedColor(vcl::cl3DLight);
  owner.grid.OnDrawCell = [&](int c, int r, const TRect& rect, TGridDrawState state) {
    // Canvas() has to be the canvas given to DrawCell, since the texts drawn through it turn up in
    // the recording.
    TCanvas& canvas = owner.grid.Canvas();
    if (c == 1 && r == 1) {
      canvas.Font.Italic = true;
      canvas.Font.Color = vcl::clRed;
    }
    canvas.TextOut(rect.Left, rect.Top, (state.Fixed ? "f" : "d") + std::to_string(c) + std::to_string(r));
  };
  TRecordingCanvas canvas;
  owner.grid.DrawCell(canvas, 0, 1);
  owner.grid.DrawCell(canvas, 1, 1);
  owner.grid.DrawCell(canvas, 2, 1);
  // Two calls for each of the three cells: the grid's fill at 0, 2 and 4, the owner's text at 1, 3
  // and 5.
  ASSERT_EQ(canvas.calls.size(), 6u);
  EXPECT_EQ(canvas.calls[0].kind, CanvasCall::FillRect);
  EXPECT_EQ(canvas.calls[0].brush.Color, vcl::cl3DLight);
  // Row 1 starts below the 20 pixels of row 0 and the line of one pixel, at 21, and ends at 41.
  EXPECT_EQ(canvas.calls[0].rect, (TRect{0, 21, 50, 41}));
  EXPECT_EQ(canvas.calls[2].brush.Color, vcl::clWindow);
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"f01", "d11", "d21"}));
  EXPECT_TRUE(canvas.calls[3].font.Italic);
  EXPECT_FALSE(canvas.calls[5].font.Italic) << "the next cell starts with the grid's font";
  EXPECT_EQ(canvas.calls[5].font.Color, 0);
}

TEST(DrawGridTest, ColumnBordersInTheFixedRowDragAndTheLayoutFollows) {
  GridOwner owner;
  const TRect before = owner.grid.CellRect(2, 0);
  QTest::mousePress(owner.grid.viewport(), Qt::LeftButton, {}, QPoint(before.Right, 5));
  // Built by hand so that the move carries the held left button, which makes it a drag.
  QMouseEvent move(QEvent::MouseMove, QPointF(before.Right + 30, 5), QPointF(), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(owner.grid.viewport(), &move);
  QTest::mouseRelease(owner.grid.viewport(), Qt::LeftButton, {}, QPoint(before.Right + 30, 5));
  EXPECT_EQ(owner.grid.ColWidth(2), 80);
  // The 30 pixels of the drag widen column 2 from 50 to 80, and column 3 begins one line width
  // after its new right edge.
  EXPECT_EQ(owner.grid.CellRect(3, 0).Left, before.Right + 30 + 1);
  int c, r;
  owner.grid.MouseToCell(before.Right + 31, 25, c, r);
  EXPECT_EQ(c, 3);
  EXPECT_EQ(r, 1);
}

TEST(DrawGridTest, ChangingTheFixedCountsResetsTheCurrentCellAndShrinkingKeepsItInside) {
  GridOwner owner;
  owner.grid.SetCol(5);
  owner.grid.SetRow(4);
  owner.grid.SetFixedCols(1);  // unchanged: nothing moves
  EXPECT_EQ(owner.grid.Col(), 5);
  // The current cell was 5,4; with 4 columns and 3 rows it is pulled back to the last ones, 3,2.
  owner.grid.SetColCount(4);
  owner.grid.SetRowCount(3);
  EXPECT_EQ(owner.grid.Col(), 3);
  EXPECT_EQ(owner.grid.Row(), 2);
  // Row 2 is now the first row that is not fixed. The column keeps its 3 until the fixed columns
  // change as well, which takes it to 2.
  owner.grid.SetFixedRows(2);
  EXPECT_EQ(owner.grid.Row(), 2);
  EXPECT_EQ(owner.grid.Col(), 3);
  owner.grid.SetFixedCols(2);
  EXPECT_EQ(owner.grid.Col(), 2);
  EXPECT_EQ(owner.grid.Row(), 2);
}

TEST(StringGridTest, EditedTextStaysInTheCellAndIsDrawn) {
  TStringGrid grid;
  grid.resize(300, 150);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  grid.SetOptions(goEditing);
  grid.SetCells(1, 0, "Тип"_w);
  grid.show();
  // No cell was selected, so the text goes into 1,1, the first cell that is not fixed.
  QTest::sendKeyEvent(QTest::Click, &grid, Qt::Key_unknown, "4", Qt::NoModifier);
  QTest::keyClick(grid.InplaceEditor(), Qt::Key_Return);
  EXPECT_EQ(grid.Cells(1, 1), "4");
  TRecordingCanvas canvas;
  grid.DrawCell(canvas, 1, 0);
  grid.DrawCell(canvas, 1, 1);
  EXPECT_EQ(canvas.Texts(), (std::vector<std::string>{"Тип"_w, "4"}));
}

}  // namespace

TEST(DrawGridTest, TheScrollBarsAppearAndHideAsTheCountsChange) {
  GridOwner owner;  // 6 columns of 50 and 5 rows of 20 fit into 400 x 200
  QApplication::processEvents();
  EXPECT_FALSE(owner.grid.verticalScrollBar()->isVisible());
  // 40 rows need 40 * 21 = 840 pixels and 20 columns 20 * 51 = 1020, more than the 200 and 400 of
  // the grid. The events are processed before each look, so that the bars have been shown or
  // hidden by then.
  owner.grid.SetRowCount(40);
  owner.grid.SetColCount(20);
  QApplication::processEvents();
  EXPECT_TRUE(owner.grid.verticalScrollBar()->isVisible()) << "rows below the view must be reachable";
  EXPECT_TRUE(owner.grid.horizontalScrollBar()->isVisible());
  owner.grid.SetRowCount(5);
  owner.grid.SetColCount(6);
  QApplication::processEvents();
  EXPECT_FALSE(owner.grid.verticalScrollBar()->isVisible());
  EXPECT_FALSE(owner.grid.horizontalScrollBar()->isVisible());
}
