// TForm1's side of the reconciliation window TForm18 and the check window TForm19. The
// main window can exist without them (tests of the main window alone), so each is used
// only once it has been created.
#include <QWidget>

#include "services/check_window.h"
#include "services/reconcile_window.h"
#include "ui/main_window.h"

void TForm1::SetToolWindowsTableType(int type) {
  if (Form18 != nullptr) Form18->CurrentTableType = type;
  if (Form19 != nullptr) Form19->CurrentTableType = type;
}

void TForm1::ShowReconcileWindow(int tableType) {
  if (Form18 == nullptr) return;
  Form18->CurrentTableType = tableType;
  PlaceToolWindowOnce(Form18, GridCorner::Left);
  Form18->Show();
}

void TForm1::CloseReconcileWindow() {
  if (Form18 != nullptr) Form18->Close();
}

void TForm1::ShowCheckWindow() {
  if (Form19 == nullptr) return;
  PlaceToolWindowOnce(Form19, GridCorner::Right);
  Form19->Show();
}

void TForm1::CloseCheckWindow() {
  if (Form19 != nullptr) Form19->Close();
}

// A window that was never placed has no explicit position (Qt::WA_Moved) yet.
void TForm1::PlaceToolWindowOnce(QWidget* window, GridCorner corner) {
  if (window->testAttribute(Qt::WA_Moved)) return;
  const QWidget* cells = DrawGrid1->viewport();
  const QPoint origin = cells->mapToGlobal(QPoint(0, 0));
  const TRect row = DrawGrid1->CellRect(0, DrawGrid1->Row());
  const ScreenBox place =
      ToolWindowPlace({origin.x(), origin.y(), cells->width(), cells->height()}, origin.y() + row.Top,
                      origin.y() + row.Bottom, window->width(), window->height(), corner);
  window->setGeometry(place.Left, place.Top, place.Width, place.Height);
}
