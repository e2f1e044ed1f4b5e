/*
 * Drives the model's table checks from five tool buttons and repaints the main window's grid after
 * each check or clearing. The checks work on tables and a protocol held by the model, so the
 * window itself keeps just the current table type. A full check makes the protocol button
 * available, and clearing the discrepancies takes it away again. Form1 and Form13 must exist
 * before the buttons that use them are clicked.
 */
#include "services/check_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QStyle>

#include "model/checks.h"
#include "model/links.h"
#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/text.h"
#include "services/protocol_window.h"
#include "services/tool_window_parts.h"
#include "toolkit/dialogs.h"
#include "toolkit/draw_grid.h"
#include "toolkit/qtext.h"
#include "ui/main_window.h"

TForm19* Form19 = nullptr;

TForm19::TForm19(QWidget* parent) : TForm(parent) {
  SetCaption("Проверка"_w);
  SetUpToolWindow(this, Qt::Dialog, 203, 57);

  CheckBox1 = new QCheckBox(ToQ("По столбцам"_w), this);
  CheckBox1->setGeometry(4, 4, 96, 20);
  CheckBox2 = new QCheckBox(ToQ("по строкам"_w), this);
  CheckBox2->setGeometry(104, 4, 96, 20);

  SpeedButton1 = AddSpeedButton(this, 0, 28, "=", "Проверить текущую таблицу"_w);
  SpeedButton2 = AddSpeedButton(this, 1, 28, "5=", "Проверить все таблицы"_w);
  SpeedButton3 = AddSpeedButton(this, 2, 28, "X", "Очистить массив невязок"_w, SpeedButtonLook::RedBold);
  SpeedButton4 = AddSpeedButton(this, 3, 28, "", "Протокол ошибок"_w);
  SpeedButton4->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
  SpeedButton5 = AddSpeedButton(this, 4, 28, " ", "Сохранить таблицы"_w);
  SpeedButton5->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));

  connect(SpeedButton1, &QToolButton::clicked, this, &TForm19::SpeedButton1Click);
  connect(SpeedButton2, &QToolButton::clicked, this, &TForm19::SpeedButton2Click);
  connect(SpeedButton3, &QToolButton::clicked, this, &TForm19::SpeedButton3Click);
  connect(SpeedButton4, &QToolButton::clicked, this, &TForm19::SpeedButton4Click);
  connect(SpeedButton5, &QToolButton::clicked, this, &TForm19::SpeedButton5Click);
}

void TForm19::FormCreate() {
  // A valid type from the start, so the single-table button works before another type is set.
  CurrentTableType = 1;
  // Both boxes stay ticked and disabled; no handler here reads them.
  CheckBox1->setChecked(true);
  CheckBox1->setEnabled(false);
  CheckBox2->setChecked(true);
  CheckBox2->setEnabled(false);
  SpeedButton4->setEnabled(false);
}

void TForm19::closeEvent(QCloseEvent* e) {
  TForm::closeEvent(e);
  // The base handler runs first because it may refuse the close; check mode then stays on.
  if (e->isAccepted() && Form1 != nullptr) errors::Guarded([] { Form1->EndChecking(); });
}

void TForm19::SpeedButton1Click() {
  // Reset even when the type test below ends the click without a check.
  ReconcileMode = 0;
  if (!IsTableType(CurrentTableType)) return;
  CheckTable(CurrentTableType);
  Form1->DrawGrid1->Repaint();
}

void TForm19::SpeedButton2Click() {
  ReconcileMode = 0;
  // Cleared once before the loop, not per table, so one run's tables share a protocol.
  CheckProtocol.clear();
  for (int t = 1; t <= TableTypeCount; ++t) CheckTable(t);
  CheckInterTableLinks();
  Form1->DrawGrid1->Repaint();
  SpeedButton4->setEnabled(true);
}

void TForm19::SpeedButton3Click() {
  ClearDiscrepancies();
  Form1->DrawGrid1->Repaint();
  // The protocol can be opened from here again only after another full check.
  SpeedButton4->setEnabled(false);
}

void TForm19::SpeedButton4Click() {
  // Set before the protocol window is shown, as showing it can already move the activation.
  Form1->SkipNextActivate = 1;
  Form13->Portrait = 1;
  std::vector<std::string> lines;
  CopyProtocol(lines);
  Form13->Memo1->SetLines(lines);
  Form13->ShowWithCaption("Протокол ошибок"_w);
}

// The saved version of the selector's object; without one nothing is written.
void TForm19::SpeedButton5Click() {
  const std::string selector = FromQ(Form1->ComboBox1->currentText());
  if (LineObjectCode(selector).empty()) {
    dialogs::MessageDlg("Не задан объект"_w, dialogs::MsgType::Error, dialogs::MsgButtons::Ok);
    return;
  }
  // Reached only with a non-empty object code, which becomes part of the file name along with the
  // year.
  WriteWorkFile(SavedVersionFile(Settings.RezDir, LineObjectCode(selector), Settings.Year));
  dialogs::MessageDlg("Файл сохранен = "_w + selector, dialogs::MsgType::Information,
                      dialogs::MsgButtons::Ok);
}
