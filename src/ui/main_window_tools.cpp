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
  PlaceToolWindow(Form18, GridCorner::Left, reconcilePlacedAt_);
  Form18->Show();
}

void TForm1::CloseReconcileWindow() {
  if (Form18 != nullptr) Form18->Close();
}

void TForm1::ShowCheckWindow() {
  if (Form19 == nullptr) return;
  PlaceToolWindow(Form19, GridCorner::Right, checkPlacedAt_);
  Form19->Show();
}

void TForm1::CloseCheckWindow() {
  if (Form19 != nullptr) Form19->Close();
}

// A window no longer where it was placed last has been moved by the operator. The grid may
// have moved since (the main window moved, resized, maximised or restored), so a window
// still in its place is placed anew.
void TForm1::PlaceToolWindow(QWidget* window, GridCorner corner, std::optional<QPoint>& placedAt) {
  if (placedAt.has_value() && window->geometry().topLeft() != *placedAt) return;
  const QWidget* cells = DrawGrid1->viewport();
  const QPoint origin = cells->mapToGlobal(QPoint(0, 0));
  const TRect row = DrawGrid1->CellRect(0, DrawGrid1->Row());
  const ScreenBox place =
      ToolWindowPlace({origin.x(), origin.y(), cells->width(), cells->height()}, origin.y() + row.Top,
                      origin.y() + row.Bottom, window->width(), window->height(), corner);
  window->setGeometry(place.Left, place.Top, place.Width, place.Height);
  placedAt = window->geometry().topLeft();
}
