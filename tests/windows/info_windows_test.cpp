// The what's-new window, the hints window, the About box and the object chooser.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <string>
#include <vector>

#include "model/settings.h"
#include "platform/files.h"
#include "platform/text.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/controls.h"
#include "toolkit/qtext.h"
#include "ui/about_box.h"
#include "ui/hints_window.h"
#include "ui/object_chooser.h"
#include "ui/whats_new_window.h"

namespace {

// These windows write their results to the global Settings, which TearDown clears so that a ticked
// box or a chosen object does not carry over into the next test.
class InfoWindowsTest : public ::testing::Test {
 protected:
  void TearDown() override { ResetSettingsForTesting(); }
  ScopedProgramDir dir_;
};

// The box works one way: closing with it ticked sets NoStartHints to 1, and closing with it clear
// leaves the setting as it was. The same form is shown three times, so each step starts from the
// setting and the tick left by the step before.
TEST_F(InfoWindowsTest, WhatsNewTicksItsBoxFromTheSettingsAndClosingTickedSwitchesTheStartWindowsOff) {
  {
    Settings.NoStartHints = 1;
    TForm28 form;
    form.FormCreate();
    EXPECT_TRUE(form.CheckBox1->isChecked());
  }
  Settings.NoStartHints = 0;
  TForm28 form;
  form.FormCreate();
  EXPECT_FALSE(form.CheckBox1->isChecked());
  form.Show();
  form.Button1->click();
  EXPECT_EQ(Settings.NoStartHints, 0);
  form.Show();
  form.CheckBox1->click();
  // Closing by the frame must store the tick just as Button1 does, so both ways out are exercised.
  form.close();  // the window's close button
  EXPECT_FALSE(form.isVisible());
  EXPECT_EQ(Settings.NoStartHints, 1);
  form.Show();
  form.CheckBox1->click();  // clearing the box does not switch them on again
  form.Button1->click();
  EXPECT_EQ(Settings.NoStartHints, 1);
}

// FormCreate is not called here: the text is in place once the window is constructed. The
// comparison is exact, so trailing spaces count, and an empty line differs from a line holding one
// space.
TEST_F(InfoWindowsTest, TheHintsWindowHoldsTheFixedHints) {
  TForm26 form;
  EXPECT_EQ(form.Caption(), "Подсказки"_w);
  const std::vector<std::string> expected = {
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
  EXPECT_EQ(form.RichEdit1->Lines(), expected);
}

TEST_F(InfoWindowsTest, TheAboutBoxShowsTheProductAndItsVersion) {
  TAboutBox box;
  box.FormCreate();
  EXPECT_EQ(box.Caption(), "О программе"_w);
  EXPECT_EQ(FromQ(box.Label1->text()), "Версия 6.06.#10  12/02/2013"_w);
  EXPECT_EQ(FromQ(box.ProductName->text()), "Получение таблиц \nдинамики форм 1.5,1.9 \nГЛР"_w);
  EXPECT_TRUE(box.ProductName->font().italic());
  box.Show();
  box.OKButton->click();
  EXPECT_FALSE(box.isVisible());
}

// A line is split into code and name: "11500101 Боровое лесничество" gives ObjectCode "11500101"
// and the name without the space between them.
TEST_F(InfoWindowsTest, TheObjectChooserTakesTheChosenLinesCodeAndName) {
  TForm14 form;
  form.ListBox1->addItem(ToQ("11500101 Боровое лесничество"_w));
  form.ListBox1->addItem(ToQ("11500102"_w));
  form.FormActivate();
  EXPECT_FALSE(form.Button1->isEnabled());
  form.ListBox1->setCurrentRow(0);
  // setCurrentRow only moves the selection and is no mouse click, so the click handler, which
  // enables the button, is called by hand.
  form.ListBox1Click();
  EXPECT_TRUE(form.Button1->isEnabled());
  form.Button1->click();
  EXPECT_EQ(form.Chosen, 1);
  EXPECT_EQ(Settings.ObjectCode, "11500101");
  EXPECT_EQ(Settings.ObjectName, "Боровое лесничество"_w);

  // A second activation clears Chosen, so an earlier choice is not taken for a new one when the
  // window is reused.
  form.FormActivate();
  EXPECT_EQ(form.Chosen, 0);
  form.ListBox1->setCurrentRow(1);
  form.ListBox1Click();
  form.Button1->click();
  EXPECT_EQ(Settings.ObjectCode, "11500102");
  // A line with a code alone stores an empty name; keeping the old one would pair code 11500102
  // with the first forestry's name.
  EXPECT_EQ(Settings.ObjectName, "");
}

}  // namespace
