// Where the reconciliation and check windows open beside the main window's grid.
#include <gtest/gtest.h>

#include <QRect>

#include "tool_windows_fixture.h"
#include "ui/main_window_rules.h"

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

TEST_F(ToolWindowsPlaceTest, EachOpensAgainWhereTheOperatorMovedIt) {
  Start();
  PressStatusBar(300);
  PressStatusBar(400);
  const QPoint reconcileMoved = Form18->pos() + QPoint(30, -120);
  const QPoint checkMoved = Form19->pos() + QPoint(-40, -200);
  Form18->move(reconcileMoved);
  Form19->move(checkMoved);
  PressStatusBar(300);
  PressStatusBar(400);
  ASSERT_FALSE(Form18->isVisible() || Form19->isVisible());
  ChooseTab(2);  // another tab and current row change nothing
  PressStatusBar(400);
  PressStatusBar(300);
  EXPECT_EQ(Form18->pos(), reconcileMoved);
  EXPECT_EQ(Form19->pos(), checkMoved);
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
