// TForm1's status-bar switches (level, reconciliation window, check window), the lock of
// the object selector and the items of the popup menu.
#include <QComboBox>

#include "model/settings.h"
#include "model/table_store.h"
#include "platform/text.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"
#include "ui/main_window.h"

void TForm1::StatusBar1MouseDown(int x) {
  switch (StatusSwitchAt(x)) {
    case StatusSwitch::Level: SwitchLevel(); break;
    case StatusSwitch::Reconcile: SwitchReconcileWindow(); break;
    case StatusSwitch::Check: SwitchCheckWindow(); break;
    case StatusSwitch::None: break;
  }
}

// The new level is whole (settings record, status panel) before the object switch, which
// can fail on a work file. The current object's line becomes current again when the new list
// holds it, else the line at the level's kept position; the selector shows that object once
// it is current, so that a failed switch leaves it on no object but the current one.
void TForm1::SwitchLevel() {
  const int selected = ComboBox1->currentIndex();
  const bool toForestries = Level == 2;
  if (toForestries && selected >= 0) SubjectIndex = selected;
  if (!toForestries && selected >= 0) {
    ForestryIndex = selected;
    Settings.ObjectIndex = selected;
  }
  Level = toForestries ? 1 : 2;
  ModelLevel = Level;
  ToggleAreaStock();
  Settings.Level = Level;
  SetPanelText(1, toForestries ? "Уровень - лесничеств"_w : "Уровень - Обл."_w);
  FillObjectList(Level);
  const int line = ComboBox1->currentIndex() >= 0
                       ? ComboBox1->currentIndex()
                       : KeptObjectLine(Level, ObjectCount, ForestryIndex, SubjectIndex);
  SelectObject(line >= 0 ? FromQ(ComboBox1->itemText(line)) : std::string());
  SelectCurrentObjectLine();
}

void TForm1::SwitchReconcileWindow() {
  if (ReconcileOpen == 1) {
    EndReconciliation();
    return;
  }
  ReconcileOpen = 1;
  ReconcileMode = 1;
  ShowReconcileWindow(ShownType());
  SetPanelText(2, "Увязка -  Да"_w);
  SelectCurrentObjectLine();
}

// The window's closing calls this again; by then the reconciliation has ended already.
void TForm1::EndReconciliation() {
  if (ReconcileOpen == 0) return;
  ReconcileOpen = 0;
  ReconcileMode = 0;
  SetPanelText(2, "Увязка - Нет"_w);
  CloseReconcileWindow();
  SelectCurrentObjectLine();
}

void TForm1::SwitchCheckWindow() {
  if (CheckMode == 1) {
    EndChecking();
    return;
  }
  ShowCheckWindow();
  CheckMode = 1;
  N17->SetChecked(true);
  SetPanelText(3, "Проверка - Да"_w);
  DrawGrid1->Repaint();
}

// The mode goes off before the window closes, whose closing calls this again.
void TForm1::EndChecking() {
  if (CheckMode == 0) return;
  CheckMode = 0;
  CloseCheckWindow();
  SelectCurrentObjectLine();
  N17->SetChecked(false);
  SetPanelText(3, "Проверка - Нет"_w);
  DrawGrid1->Repaint();
}

void TForm1::N34Click() {
  if (ComboBox1->isEnabled()) {
    N34->SetChecked(true);
    SaveSettings(SettingsPath);
    ComboBox1->setEnabled(false);
  } else {
    ComboBox1->setEnabled(true);
    N34->SetChecked(false);
  }
}

namespace {

// Moves the level check mark of the popup to item unless it is there already.
bool TakeLevelMark(TMenuItem* item, TMenuItem* other) {
  if (item->Checked()) return false;
  item->SetChecked(true);
  other->SetChecked(false);
  return true;
}

}  // namespace

void TForm1::N7Click() {
  if (!TakeLevelMark(N7, N8)) return;
  Level = 2;
  ToggleAreaStock();
  FillObjectList(Level);
}

void TForm1::N8Click() {
  if (!TakeLevelMark(N8, N7)) return;
  Level = 1;
  ToggleAreaStock();
  FillObjectList(Level);
}

void TForm1::N10Click() { LesobjList->GetCurrentObjectName(); }

void TForm1::N6Click() { SaveColWidths(); }

void TForm1::TEXT1Click() { dialogs::PrintDialog(); }
