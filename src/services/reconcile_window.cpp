/*
 * Offers five commands that change the model's tables directly, then refreshes the main window's
 * grid. The chosen cause column is kept in the shared DiscrepancyTarget[0], which the reconciling
 * and clearing buttons read. Each button handler ends in ShowChangedTables, so the main window
 * learns of the change and redraws.
 */
#include "services/reconcile_window.h"

#include <QCloseEvent>
#include <QEvent>

#include "model/checks.h"
#include "model/table_store.h"
#include "platform/text.h"
#include "services/tool_window_parts.h"
#include "toolkit/draw_grid.h"
#include "toolkit/qtext.h"
#include "ui/main_window.h"

TForm18* Form18 = nullptr;

TForm18::TForm18(QWidget* parent) : TForm(parent) {
  SetCaption("Увязка"_w);
  SetUpToolWindow(this, Qt::Tool, 258, 61);

  Label1 = new QLabel(ToQ("Графа"_w), this);
  Label1->setGeometry(4, 6, 40, 20);
  // Only the four cause columns: a code beyond them selects no column of any table.
  ComboBox1 = new QComboBox(this);
  for (const std::string& item :
       {"Уточн. при лесоустройстве"_w, "Принято"_w, "Передано"_w, "Другие причины"_w})
    ComboBox1->addItem(ToQ(item));
  ComboBox1->setGeometry(48, 4, 206, 22);

  SpeedButton1 = AddSpeedButton(this, 0, 32, "=", "Увязать текущую таблицу"_w, SpeedButtonLook::Bold);
  SpeedButton3 = AddSpeedButton(this, 1, 32, "=5", "Увязать все таблицы"_w);
  SpeedButton5 = AddSpeedButton(this, 2, 32, "K5", "Установить  правильные знаки чисел"_w);
  SpeedButton2 = AddSpeedButton(this, 3, 32, "Х"_w, "Очистить указанную графу"_w, SpeedButtonLook::RedBold);
  SpeedButton4 =
      AddSpeedButton(this, 4, 32, "X0", "Обнулить поля, закрытые для ввода  "_w, SpeedButtonLook::RedBold);

  // Connected after the items are added, so filling the box does not yet run ComboBox1Change.
  connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TForm18::ComboBox1Change);
  connect(SpeedButton1, &QToolButton::clicked, this, &TForm18::SpeedButton1Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm18::SpeedButton3Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TForm18::SpeedButton5Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm18::SpeedButton2Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TForm18::SpeedButton4Click);
}

void TForm18::FormCreate() {
  ComboBox1->setCurrentIndex(0);
  // Set by hand because setCurrentIndex sends no signal when the index is already 0, as it is once
  // the first item has been added; the target could otherwise keep an older value.
  DiscrepancyTarget[0] = 0;
}

void TForm18::FormActivate() { Form1->SkipNextActivate = 1; }

// The form may also run FormActivate for the same activation; setting the flag twice is
// the same as once.
bool TForm18::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) errors::Guarded([this] { FormActivate(); });
  return TForm::event(e);
}

void TForm18::closeEvent(QCloseEvent* e) {
  // The base class decides first: a close that was refused leaves the reconciliation running.
  // Form1 is tested because this window may close when there is no main window.
  TForm::closeEvent(e);
  if (e->isAccepted() && Form1 != nullptr) errors::Guarded([] { Form1->EndReconciliation(); });
}

void TForm18::ComboBox1Change() { DiscrepancyTarget[0] = ComboBox1->currentIndex(); }

// The order matters: the chosen column is emptied before the check, so the check works on a row
// without the amount settled there earlier. ReconcileMode must be 1 before CheckTable runs.
void TForm18::SpeedButton1Click() {
  ReconcileMode = 1;
  ClearRightColumn(CurrentTableType, DiscrepancyTarget[0]);
  CheckTable(CurrentTableType);
  ShowChangedTables();
}

void TForm18::SpeedButton3Click() {
  ReconcileMode = 1;
  // Table types count from 1. Each table is cleared and checked in turn, all with the same target
  // column; CurrentTableType plays no part.
  for (int t = 1; t <= TableTypeCount; ++t) {
    ClearRightColumn(t, DiscrepancyTarget[0]);
    CheckTable(t);
  }
  ShowChangedTables();
}

void TForm18::SpeedButton2Click() {
  ClearRightColumn(CurrentTableType, DiscrepancyTarget[0]);
  ShowChangedTables();
}

// Takes neither the current table nor the chosen column, unlike the clearing button.
void TForm18::SpeedButton4Click() {
  ZeroInapplicableCells();
  ShowChangedTables();
}

void TForm18::SpeedButton5Click() {
  NormalizeSigns();
  ShowChangedTables();
}

void TForm18::ShowChangedTables() {
  Form1->DataChanged = 1;
  // The grid is filled from the model before it is repainted; the other way round it would draw
  // the old values.
  Form1->FillGrid();
  Form1->DrawGrid1->Repaint();
}
