// TForm1's side of the reconciliation window TForm18 and the check window TForm19.
#include "ui/main_window.h"

void TForm1::SetToolWindowsTableType(int) {}
void TForm1::ShowReconcileWindow(int) {}
void TForm1::CloseReconcileWindow() {}
void TForm1::ShowCheckWindow() {}
void TForm1::CloseCheckWindow() {}
