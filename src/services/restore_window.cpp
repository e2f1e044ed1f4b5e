/*
 * Asks the operator to confirm putting a saved version back over the work file. The opener sets
 * ObjectText and SavedPath, activation shows them, and the restore button hands them to
 * RestoreWorkFile.
 */
#include "services/restore_window.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/text.h"
#include "services/work_file_restore.h"
#include "toolkit/dialogs.h"
#include "toolkit/qtext.h"

TForm27* Form27 = nullptr;

TForm27::TForm27(QWidget* parent) : TForm(parent) {
  SetCaption("Восстановление файла"_w);
  // The widgets are made without a parent; the layout installed on this window gives them one, and
  // with it an owner.
  Label1 = new QLabel(ToQ("Рабочий файл"_w));
  Edit1 = new QLineEdit;
  Label2 = new QLabel(ToQ("будет восстановлен из сохраненного"_w));
  Edit2 = new QLineEdit;
  Label3 =
      new QLabel(ToQ("ВНИМАНИЕ!  Данные по этому лесничеству в рабочем файле,\n"
                     " которые вы видите в экранных формах, будут утрачены"_w));
  Label3->setStyleSheet("color: red;");
  Button1 = new QPushButton(ToQ("Восстановить"_w));
  Button2 = new QPushButton(ToQ("Закрыть окно"_w));

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  auto* layout = new QVBoxLayout(this);
  for (QWidget* w :
       {static_cast<QWidget*>(Label1), static_cast<QWidget*>(Edit1), static_cast<QWidget*>(Label2),
        static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Label3)})
    layout->addWidget(w);
  layout->addLayout(buttons);
  resize(460, 220);

  connect(Button1, &QPushButton::clicked, this, &TForm27::Button1Click);
  connect(Button2, &QPushButton::clicked, this, &TForm27::Button2Click);
}

// Each activation makes the restore button usable again and overwrites whatever was typed into the
// fields.
void TForm27::FormActivate() {
  Edit1->setText(ToQ(ObjectText));
  Edit2->setText(ToQ(SavedPath));
  Button1->setEnabled(true);
}

// Works from the two strings, not from the text in the fields, so typing there changes nothing.
// The button goes grey after either result, until the next activation.
void TForm27::Button1Click() {
  if (RestoreWorkFile(ObjectText, SavedPath) == RestoreResult::SavedVersionMissing)
    dialogs::MessageDlg(" Данный файл не сохранен и отсутствует в "_w + SavedPath,
                        dialogs::MsgType::Information, dialogs::MsgButtons::Ok);
  Button1->setEnabled(false);
}

void TForm27::Button2Click() { Close(); }
