/*
 * Checks the life of a form: its creation through a global pointer, when it counts as activated,
 * how modal and modeless windows share the input, and what Enter and Escape do. The second half
 * makes handlers throw and expects an error box in place of a crash, with the program running on.
 * Tests that need a visible window show it and let the events settle before they look. A modal
 * window blocks its caller, so whatever closes it is put on a timer first.
 */
#include "toolkit/form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/files.h"
#include "platform/text.h"
#include "support/qt_events.h"
#include "toolkit/scripted_dialogs.h"

namespace {

class CountingForm;
CountingForm* FormA = nullptr;

// Counts the calls of the two form events and notes whether the global already pointed to this
// form when FormCreate ran.
class CountingForm : public TForm {
 public:
  void FormCreate() override {
    ++creates;
    sawItsGlobal = FormA == this;
  }
  void FormActivate() override { ++activations; }
  int creates = 0;
  int activations = 0;
  bool sawItsGlobal = false;
};

TEST(FormTest, CreateFormSetsTheGlobalBeforeFormCreateAndRunsItOnce) {
  // The global has to be set before FormCreate, because code called from there may reach the form
  // through it.
  CreateForm(FormA);
  EXPECT_TRUE(FormA->sawItsGlobal);
  EXPECT_EQ(FormA->creates, 1);
  EXPECT_EQ(FormA->activations, 0);  // not shown yet
  // CreateForm leaves the form to the test, which deletes it and clears the global so that no
  // dangling pointer remains.
  delete FormA;
  FormA = nullptr;
}

TEST(FormTest, ActivationComesWhenShownAndBackFromModelessWindowsOnly) {
  CountingForm main;
  CountingForm modeless;
  CountingForm modal;
  main.Show();
  Settle();
  EXPECT_EQ(main.activations, 1);

  modeless.Show();
  Settle();
  EXPECT_EQ(modeless.activations, 1);
  EXPECT_EQ(main.activations, 1);
  modeless.Close();
  Settle();
  EXPECT_EQ(main.activations, 2) << "focus back from a modeless window";

  // The form is the timer's context, and the timer fires inside the loop of ShowModal, which would
  // otherwise not return.
  QTimer::singleShot(50, &modal, [&] { modal.Close(); });
  modal.ShowModal();
  Settle();
  EXPECT_EQ(modal.activations, 1);
  EXPECT_EQ(main.activations, 2) << "closing a modal window does not activate";

  QMessageBox box(QMessageBox::Information, "", "x", QMessageBox::Ok, &main);
  QTimer::singleShot(50, &box, [&] { box.accept(); });
  box.exec();
  Settle();
  EXPECT_EQ(main.activations, 2) << "closing a message box does not activate";

  modeless.Show();
  Settle();
  main.activateWindow();  // the operator clicks into the main window
  Settle();
  // Both counts rise by one: the modeless window by its second showing, the main one because the
  // operator went back to it while the other stayed open.
  EXPECT_EQ(modeless.activations, 2);
  EXPECT_EQ(main.activations, 3);
  main.Close();
  modeless.Close();
}

TEST(FormTest, AWindowShownModelessFromAModalOneTakesTheMouse) {
  TForm modal;
  TForm tool;  // created before the modal one runs, as the program creates all its windows
  auto* button = new QPushButton("=", &tool);
  button->setGeometry(0, 0, 60, 30);
  int clicks = 0;
  QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
  // Runs inside the loop of the modal window, so the tool window opens while the modal one is
  // blocking the rest.
  QTimer::singleShot(0, &modal, [&] {
    tool.Show();
    Settle();
    // through the window system, where a modal window blocks the others
    QTest::mouseClick(tool.windowHandle(), Qt::LeftButton, {}, QPoint(30, 15));
    tool.Close();
    // Ends ShowModal below; without it the test would not go on.
    modal.Close();
  });
  modal.ShowModal();
  EXPECT_EQ(clicks, 1) << "the modal window must not block the window it opened";
}

TEST(FormTest, EscapeDoesNotCloseAndEnterClicksOnlyTheDefaultButton) {
  TForm form;
  auto* layout = new QVBoxLayout(&form);
  auto* edit = new QLineEdit;
  auto* other = new QPushButton("other");
  auto* ok = new QPushButton("ok");
  layout->addWidget(edit);
  layout->addWidget(other);
  layout->addWidget(ok);
  int okClicks = 0;
  int otherClicks = 0;
  QObject::connect(ok, &QPushButton::clicked, [&] { ++okClicks; });
  QObject::connect(other, &QPushButton::clicked, [&] { ++otherClicks; });
  form.Show();
  Settle();
  // A plain QDialog would close on Escape.
  QTest::keyClick(&form, Qt::Key_Escape);
  EXPECT_TRUE(form.isVisible());

  edit->setFocus();
  // A plain QDialog would also let Enter press one of its push buttons, even with none set as
  // default.
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(okClicks + otherClicks, 0) << "no default button: Enter does nothing";
  form.SetDefaultButton(ok);
  QTest::keyClick(edit, Qt::Key_Return);
  EXPECT_EQ(okClicks, 1);
  EXPECT_EQ(otherClicks, 0);
  other->setFocus();
  QTest::keyClick(other, Qt::Key_Return);
  EXPECT_EQ(otherClicks, 1) << "a focused button takes Enter";
  EXPECT_EQ(okClicks, 1);
  form.Close();
}

TEST(FormTest, CaptionTextsAreWindows1251) {
  TForm form;
  form.SetCaption("Год учета"_w);
  EXPECT_EQ(form.windowTitle(), QString::fromUtf8("Год учета"));
  EXPECT_EQ(form.Caption(), "Год учета"_w);
}

class RaisingForm : public TForm {
 public:
  RaisingForm() {
    auto* layout = new QVBoxLayout(this);
    Button1 = new QPushButton("1");
    SpinEdit1 = new QSpinBox;
    SpinEdit1->setRange(0, 100);
    layout->addWidget(Button1);
    layout->addWidget(SpinEdit1);
    connect(Button1, &QPushButton::clicked, this, &RaisingForm::Button1Click);
    connect(SpinEdit1, &QSpinBox::valueChanged, this, &RaisingForm::SpinEdit1Change);
  }
  void Button1Click() {
    // Counted before and after the possible error, so started 1 with finished 0 shows that the
    // handler was left at the throw.
    ++started;
    if (failNext) files::RaiseIoError(ioFileNotFound);
    ++finished;
  }
  void SpinEdit1Change(int value) {
    // 13 is refused before it is stored, so lastValue still shows the number accepted before it.
    if (value == 13) throw std::runtime_error("Ошибка года"_w);
    lastValue = value;
  }
  QPushButton* Button1;
  QSpinBox* SpinEdit1;
  bool failNext = true;
  int started = 0;
  int finished = 0;
  // Outside the spin box's range of 0 to 100, so it means that no change has been stored yet.
  int lastValue = -1;
};

TEST(ErrorBoxTest, AnExceptionInAHandlerShowsTheErrorBoxEndsTheHandlerAndTheProgramGoesOn) {
  dialogs::ScriptedDialogs script;
  RaisingForm form;
  form.Show();
  Settle();
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  ASSERT_EQ(script.messages.size(), 1u);
  // The caption is the application's title, unlike that of an error message shown through
  // MessageDlg, which is named after its type.
  EXPECT_EQ(script.messages[0], (dialogs::Message{dialogs::MsgType::Error, "File not found.", dialogs::MsgButtons::Ok,
                                                  dialogs::ApplicationTitle()}));
  EXPECT_EQ(form.started, 1);
  EXPECT_EQ(form.finished, 0);

  form.failNext = false;
  QTest::mouseClick(form.Button1, Qt::LeftButton);
  EXPECT_EQ(form.finished, 1);
  // Still the one box from the first click: a handler that succeeds shows nothing.
  EXPECT_EQ(script.messages.size(), 1u);

  // setValue calls the handler before it returns. The error has to be caught on the way, or it
  // would leave the test here and 14 would never be set.
  form.SpinEdit1->setValue(13);  // a handler that takes the signal's argument
  form.SpinEdit1->setValue(14);
  ASSERT_EQ(script.messages.size(), 2u);
  EXPECT_EQ(script.messages[1].text, "Ошибка года."_w);
  EXPECT_EQ(form.lastValue, 14);
  form.Close();
}

TEST(ErrorBoxTest, TheApplicationCatchesWhatAnUnguardedHandlerRaises) {
  dialogs::ScriptedDialogs script;
  QPushButton button;
  // Connected without any form, so the exception passes out of the slot and is left for the
  // application object to catch.
  QObject::connect(&button, &QPushButton::clicked, [] { throw std::runtime_error("Disk full"); });
  button.show();
  QTest::mouseClick(&button, Qt::LeftButton);
  ASSERT_EQ(script.messages.size(), 1u);
  EXPECT_EQ(script.messages[0].text, "Disk full.");
}

TEST(ErrorBoxTest, AFullStopIsAddedOnlyAfterACharacterBeyondIt) {
  // The last character decides: a full stop is added if its code is above that of the full stop.
  // The exclamation mark and the blank lie below it, so those texts stay as they are. A Cyrillic
  // letter is above 127 in Windows-1251 and counts as beyond only when compared as an unsigned
  // byte. An empty text stays empty.
  const struct {
    const char* message;
    const char* shown;
  } cases[] = {
      {"File not found", "File not found."},
      {"Done.", "Done."},
      {"Надо бы почистить!!!", "Надо бы почистить!!!"},
      {"Нет файла", "Нет файла."},
      {"", ""},
      {"ends in blank ", "ends in blank "},
  };
  for (const auto& c : cases) {
    // The table is in UTF-8, while the program's messages are Windows-1251, so both sides are
    // converted before they are compared.
    const std::string message = text::Utf8ToCp1251(c.message);
    EXPECT_EQ(errors::ErrorBoxText(std::runtime_error(message)), text::Utf8ToCp1251(c.shown)) << c.message;
  }
}

}  // namespace
