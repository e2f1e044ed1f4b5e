/*
 * Builds a window with a fixed block of hint text, a checkbox and a closing button. The
 * constructor fills the text once and connects the button to the form's Close; the checkbox has no
 * handler here, its state simply stays in the control for others to read.
 */
#include "ui/hints_window.h"

#include <QCheckBox>
#include <QPushButton>
#include <string>
#include <vector>

#include "platform/text.h"
#include "toolkit/controls.h"
#include "toolkit/qtext.h"
#include "ui/note_window_layout.h"

TForm26* Form26 = nullptr;

namespace {

// Each element becomes one line of the memo. Both "" and " " show as blank lines and serve as
// spacing between the blocks.
std::vector<std::string> HintLines() {
  return {
      "НАСТРОЙКА на ВАШ объект:"_w,
      "При первом запуске вы видите объект \"Алтайский край\","_w,
      "если это так, то можете приступить к настройке (п.1)."_w,
      "Если вы видите надпись НАСТРОЙКА  НЕ ПРОИЗВЕДЕНА,"_w,
      "то скорее всего программа распаковалась неправильно, или вы "_w,
      "запустили исполняемый файл из архива, или из архива был извлечен"_w,
      "только исполняемый файл (Tarvel.exe). Каталог программы Pelko13"_w,
      "должен содержать те же файлы, что и архив Pelko13.zip."_w,
      "Подкаталоги ARH,REZ,TXT программа создает сама после первого запуска."_w,
      "",
      " ",
      "1. пункт меню НАСТРОЙКА---->КОНФИГУРАЦИЯ"_w,
      "1) в открывшемся окне  выбрать (щелкнуть мышкой на белом квадратике) "_w,
      " \"Область,край,респ.\","_w,
      "2)  в появившемся списке выбрать требуемый субъект; "_w,
      "3) щелкнуть мышкой на белом квадратике \"Лесничества\""_w,
      "4) нажать кнопку \"Применить\"."_w,
      "",
      " ",
      "",
  };
}

}  // namespace

TForm26::TForm26(QWidget* parent)
    : TForm(parent),
      RichEdit1(new TMemo(this)),
      CheckBox1(new QCheckBox(ToQ("Не показывать в дальнейшем это окно"_w), this)),
      Button1(new QPushButton(ToQ("Закрыть"_w), this)) {
  SetCaption("Подсказки"_w);
  RichEdit1->setReadOnly(true);
  RichEdit1->SetLines(HintLines());
  resize(580, 420);
  // The helper arranges controls that already exist, so it comes after the initialiser list has
  // created all three.
  LayOutNoteWindow(this, RichEdit1, CheckBox1, Button1);
  connect(Button1, &QPushButton::clicked, this, &TForm26::Button1Click);
}

void TForm26::Button1Click() { Close(); }
