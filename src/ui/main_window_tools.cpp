// TForm1's side of the reconciliation window TForm18 and the check window TForm19.
#include "services/check_window.h"
#include "services/reconcile_window.h"
#include "ui/main_window.h"

void TForm1::SetToolWindowsTableType(int type) {
  if (Form18 != nullptr) Form18->CurrentTableType = type;
  if (Form19 != nullptr) Form19->CurrentTableType = type;
}

void TForm1::ShowReconcileWindow(int tableType) {
  Form18->CurrentTableType = tableType;
  Form18->Show();
}

void TForm1::CloseReconcileWindow() { Form18->Close(); }

void TForm1::ShowCheckWindow() { Form19->Show(); }

void TForm1::CloseCheckWindow() { Form19->Close(); }
