// Where the reconciliation and check windows open beside the main window's grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QRect>
#include <ostream>

#include "tool_windows_fixture.h"
#include "ui/main_window_rules.h"

// Points as x,y in failure messages (found by argument-dependent lookup in Qt's namespace).
static void PrintTo(const QPoint& point, std::ostream* os) { *os << point.x() << "," << point.y(); }

namespace {

class ToolWindowsPlaceTest : public ToolWindowsTest {
 protected:
  // The current row across the grid's cells, on the screen.
  QRect CurrentRow() const {
    const TDrawGrid* grid = form_->DrawGrid1;
    const TRect cell = grid->CellRect(0, grid->Row());
    const QPoint origin = grid->viewport()->mapToGlobal(QPoint(0, 0));
    return QRect(origin.x(), origin.y() + cell.Top, grid->viewport()->width(), cell.Height());
  }
  // The grid's cells on the screen.
  QRect Cells() const {
    const QWidget* cells = form_->DrawGrid1->viewport();
    return QRect(cells->mapToGlobal(QPoint(0, 0)), cells->size());
  }
  // The main window moved and resized as the window manager does it, the grid laid out anew.
  void PlaceMainWindow(const QRect& geometry) {
    form_->setGeometry(geometry);
    QApplication::sendPostedEvents();
  }
  // Makes the lowest row fully in view the current one, at a cell that may be selected.
  void GoToLowestRowInView() {
    TDrawGrid* grid = form_->DrawGrid1;
    int row = grid->RowCount() - 1;
    while (grid->CellRect(0, row).Height() == 0 || grid->CellRect(0, row).Bottom > grid->viewport()->height())
      --row;
    for (int col = 2; col < grid->ColCount(); ++col)
      if (GridSignCode(form_->TableNo, row, col) != 0) {
        ASSERT_TRUE(grid->FocusCell(col, row));
        return;
      }
    FAIL() << "no cell to select in row " << row;
  }
};

TEST_F(ToolWindowsPlaceTest, BothOpenBesideEachOtherOverTheGridAndLeaveTheCurrentRowInView) {
  for (const bool lowestRow : {false, true}) {
    SCOPED_TRACE(lowestRow ? "current row at the bottom" : "current row at the top");
    Start();
    ChooseTab(1);
    if (lowestRow) GoToLowestRowInView();
    PressStatusBar(300);
    PressStatusBar(400);
    ASSERT_TRUE(Form18->isVisible() && Form19->isVisible());
    const QRect reconcile = Form18->frameGeometry();
    const QRect check = Form19->frameGeometry();
    EXPECT_FALSE(reconcile.intersects(check)) << "reconciliation window hides the check window";
    EXPECT_LT(reconcile.right(), check.left());
    EXPECT_FALSE(reconcile.intersects(CurrentRow()));
    EXPECT_FALSE(check.intersects(CurrentRow()));
    const QRect main = form_->frameGeometry();
    EXPECT_TRUE(main.contains(reconcile)) << "outside the main window";
    EXPECT_TRUE(main.contains(check)) << "outside the main window";
    TearDown();
    SetUp();
  }
}

// Opened and closed while the main window is as large as the screen, then with the main
// window back at its size and elsewhere: each time both stand in the grid's bottom corners.
TEST_F(ToolWindowsPlaceTest, EachOpensOverTheGridsBottomCornersWhereverTheGridNowIs) {
  Start();
  const QRect restored = form_->geometry();
  const QRect mainPlaces[] = {QRect(0, 0, 1024, 740), restored, restored.translated(60, 25)};
  for (const QRect& main : mainPlaces) {
    SCOPED_TRACE("main window at " + std::to_string(main.x()) + "," + std::to_string(main.y()));
    PlaceMainWindow(main);
    PressStatusBar(300);
    PressStatusBar(400);
    ASSERT_TRUE(Form18->isVisible() && Form19->isVisible());
    EXPECT_EQ(Form18->geometry().bottomLeft(), Cells().bottomLeft());
    EXPECT_EQ(Form19->geometry().bottomRight(), Cells().bottomRight());
    PressStatusBar(300);
    PressStatusBar(400);
    ASSERT_FALSE(Form18->isVisible() || Form19->isVisible());
  }
}

// A window the operator moved opens where they left it, at every opening after, wherever
// the main window goes; the other one still follows the grid.
TEST_F(ToolWindowsPlaceTest, AWindowTheOperatorMovedOpensAgainWhereTheyLeftIt) {
  Start();
  PressStatusBar(300);
  PressStatusBar(400);
  const QPoint reconcileMoved = Form18->pos() + QPoint(30, -120);
  Form18->move(reconcileMoved);
  PressStatusBar(300);
  PressStatusBar(400);
  ASSERT_FALSE(Form18->isVisible() || Form19->isVisible());
  for (const QPoint shift : {QPoint(40, 20), QPoint(-40, -20)}) {
    PlaceMainWindow(form_->geometry().translated(shift));
    ChooseTab(2);  // another tab and current row change nothing
    PressStatusBar(400);
    PressStatusBar(300);
    EXPECT_EQ(Form18->pos(), reconcileMoved);
    EXPECT_EQ(Form19->geometry().bottomRight(), Cells().bottomRight());
    PressStatusBar(300);
    PressStatusBar(400);
  }
}

TEST(ToolWindowPlaceRuleTest, BottomCornersUnlessTheCurrentRowIsThere) {
  const ScreenBox cells{100, 50, 700, 400};  // cells from y 50 to 450
  struct Case {
    int rowTop, rowBottom;
    GridCorner corner;
    int left, top;
  } const cases[] = {
      {70, 90, GridCorner::Left, 100, 389},    // a row at the top: bottom left
      {70, 90, GridCorner::Right, 542, 389},   // bottom right, ending at the cells' right edge
      {368, 389, GridCorner::Left, 100, 389},  // a row just above the band
      {371, 391, GridCorner::Left, 100, 50},   // its last line in the band: top instead
      {430, 450, GridCorner::Right, 542, 50},  // the lowest row
      {50, 50, GridCorner::Left, 100, 389},    // the row out of view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("row " + std::to_string(c.rowTop) + "-" + std::to_string(c.rowBottom));
    const ScreenBox place = ToolWindowPlace(cells, c.rowTop, c.rowBottom, 258, 61, c.corner);
    EXPECT_EQ(place.Left, c.left);
    EXPECT_EQ(place.Top, c.top);
    EXPECT_EQ(place.Width, 258);
    EXPECT_EQ(place.Height, 61);
  }
}

}  // namespace
