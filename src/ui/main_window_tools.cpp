// TForm1's side of the reconciliation window TForm18 and the check window TForm19. The
// main window can exist without them (tests of the main window alone), so each is used
// only once it has been created.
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
  Form18->Show();
}

void TForm1::CloseReconcileWindow() {
  if (Form18 != nullptr) Form18->Close();
}

void TForm1::ShowCheckWindow() {
  if (Form19 != nullptr) Form19->Show();
}

void TForm1::CloseCheckWindow() {
  if (Form19 != nullptr) Form19->Close();
}
