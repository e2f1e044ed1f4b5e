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

void TForm1::SwitchLevel() { SwitchToLevel(Level == 2 ? 1 : 2); }

// Unsaved changes are offered for saving before anything on the screen changes. The new
// level is then whole (settings record, model, status panel, popup marks, scale) before the
// object switch, which can fail on a work file. The current object's line becomes current
// again when the new list holds it, else the line at the level's kept position; the
// selector shows that object once it is current, so that a failed switch leaves it on no
// object but the current one.
void TForm1::SwitchToLevel(int level) {
  OfferUnsavedChanges();
  const int selected = ComboBox1->currentIndex();
  if (Level == 2 && selected >= 0) SubjectIndex = selected;
  if (Level == 1 && selected >= 0) {
    ForestryIndex = selected;
    Settings.ObjectIndex = selected;
  }
  Level = level;
  ModelLevel = Level;
  ToggleAreaStock();
  Settings.Level = static_cast<std::uint8_t>(Level);
  SetPanelText(1, Level == 1 ? "Уровень - лесничеств"_w : "Уровень - Обл."_w);
  MarkLevel();
  FillObjectList(Level);
  const int line = ComboBox1->currentIndex() >= 0
                       ? ComboBox1->currentIndex()
                       : KeptObjectLine(Level, ObjectCount, ForestryIndex, SubjectIndex);
  SelectObject(line >= 0 ? FromQ(ComboBox1->itemText(line)) : std::string());
  SelectCurrentObjectLine();
}

void TForm1::StandAtSubjectLevel() {
  if (Level == 1 && ComboBox1->currentIndex() >= 0) ForestryIndex = ComboBox1->currentIndex();
  Level = 2;
  ModelLevel = Level;
  Settings.Level = 2;
  SetPanelText(1, "Уровень - Обл."_w);
  MarkLevel();
  ShowLevelScale();
}

void TForm1::MarkLevel() {
  N7->SetChecked(Level == 2);
  N8->SetChecked(Level == 1);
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

// The popup's level items switch the level as the status bar does; the item of the level
// the window stands at does nothing.
void TForm1::N7Click() {
  if (Level != 2) SwitchToLevel(2);
}

void TForm1::N8Click() {
  if (Level != 1) SwitchToLevel(1);
}

void TForm1::N10Click() { LesobjList->GetCurrentObjectName(); }

void TForm1::N6Click() { SaveColWidths(); }

void TForm1::TEXT1Click() { dialogs::PrintDialog(); }
