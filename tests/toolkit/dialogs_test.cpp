#include "toolkit/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/scripted_dialogs.h"

namespace {

using dialogs::Message;
using dialogs::MsgButtons;
using dialogs::MsgDefault;
using dialogs::MsgResult;
using dialogs::MsgType;

TEST(MessageDlgTest, EachMessageIsRecordedWithItsTypeCaptionAndAnsweredAsScripted) {
  dialogs::ScriptedDialogs script;
  script.Answer(MsgResult::No);
  EXPECT_EQ(dialogs::MessageDlg("Многовато"_w, MsgType::Confirmation, MsgButtons::YesNo), MsgResult::No);
  EXPECT_EQ(dialogs::MessageDlg("Не задан объект"_w, MsgType::Error, MsgButtons::Ok), MsgResult::Ok);
  EXPECT_EQ(dialogs::MessageDlg("Сохранить?"_w, MsgType::Information, MsgButtons::YesNo), MsgResult::Cancel)
      << "an unscripted question counts as closed by its close button";
  dialogs::MessageDlg("x", MsgType::Warning, MsgButtons::Ok);
  dialogs::MessageDlg("Выйти?"_w, MsgType::Confirmation, MsgButtons::YesNo, MsgDefault::No);
  const std::vector<Message> expected{
      {MsgType::Confirmation, "Многовато"_w, MsgButtons::YesNo, "Подтверждение"_w, MsgDefault::Yes},
      {MsgType::Error, "Не задан объект"_w, MsgButtons::Ok, "Ошибка"_w},
      {MsgType::Information, "Сохранить?"_w, MsgButtons::YesNo, "Информация"_w, MsgDefault::Yes},
      {MsgType::Warning, "x", MsgButtons::Ok, "Предупреждение"_w},
      {MsgType::Confirmation, "Выйти?"_w, MsgButtons::YesNo, "Подтверждение"_w, MsgDefault::No},
  };
  EXPECT_EQ(script.messages, expected);
}

TEST(MessageDlgTest, CommonDialogsAreRecordedAndCancelledUnlessScripted) {
  dialogs::ScriptedDialogs script;
  script.NextColor(0x0000FF);
  script.NextFileName("/srv/REZ/11000100.013");
  EXPECT_EQ(dialogs::ChooseColor(0), 0x0000FF);
  // The queued colour was used by the call before, so this one counts as cancelled and returns no
  // value.
  EXPECT_EQ(dialogs::ChooseColor(0), std::nullopt);
  const dialogs::FileRequest request{"", "/srv/REZ", " файлы (??????00.00?)|??????00.00?"_w};
  EXPECT_EQ(dialogs::OpenFileName(request), "/srv/REZ/11000100.013");
  EXPECT_EQ(dialogs::ChooseFolder("/srv"), std::nullopt);
  EXPECT_FALSE(dialogs::PrintDialog());
  // Cancelled dialogs are recorded too, which is why Color stands here twice.
  const std::vector<dialogs::DialogKind> kinds{dialogs::DialogKind::Color, dialogs::DialogKind::Color,
                                               dialogs::DialogKind::OpenFile, dialogs::DialogKind::Folder,
                                               dialogs::DialogKind::Print};
  EXPECT_EQ(script.dialogs, kinds);
  EXPECT_EQ(script.fileRequests, std::vector<dialogs::FileRequest>{request});
  EXPECT_EQ(script.folderRequests, std::vector<std::string>{"/srv"});
}

// Presses a button of the message box that is open, as an operator would.
void PressWhenOpen(const QString& buttonText) {
  // The text is captured by value because this function returns before the timer fires. The 20 ms
  // run out inside the event loop of the box that the caller opens next.
  QTimer::singleShot(20, [buttonText] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* b : box->buttons())
      if (b->text() == buttonText) b->click();
  });
}

TEST(MessageDlgTest, TheRealBoxShowsRussianButtonsAndReportsThePressedOne) {
  PressWhenOpen(QString::fromUtf8("Нет"));
  EXPECT_EQ(dialogs::MessageDlg("Обновление колонки из базы ГЛР. Да, нет"_w, MsgType::Information,
                                MsgButtons::YesNo),
            MsgResult::No);
  PressWhenOpen(QString::fromUtf8("Да"));
  EXPECT_EQ(dialogs::MessageDlg("?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Yes);
  PressWhenOpen("OK");
  EXPECT_EQ(dialogs::MessageDlg("!", MsgType::Error, MsgButtons::Ok), MsgResult::Ok);
}

// Presses Enter in the message box that is open, as an operator would: on the button that
// has the focus.
void PressEnterWhenOpen() {
  QTimer::singleShot(20, [] {
    QWidget* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    QTest::keyClick(box->focusWidget() != nullptr ? box->focusWidget() : box, Qt::Key_Return);
  });
}

TEST(MessageDlgTest, EnterOnTheRealBoxPressesItsDefaultButton) {
  PressEnterWhenOpen();
  EXPECT_EQ(dialogs::MessageDlg("?", MsgType::Confirmation, MsgButtons::YesNo), MsgResult::Yes);
  PressEnterWhenOpen();
  EXPECT_EQ(dialogs::MessageDlg("?", MsgType::Confirmation, MsgButtons::YesNo, MsgDefault::No),
            MsgResult::No);
  PressEnterWhenOpen();
  EXPECT_EQ(dialogs::MessageDlg("!", MsgType::Error, MsgButtons::Ok), MsgResult::Ok);
}

// Looks at the dialog of the given class once it is open, then closes it by its close button.
template <typename Dialog, typename Look>
void LookAndCloseWhenOpen(Look look) {
  // look is copied into the timer, but what it captured by reference belongs to the test. That
  // stays alive, because the test is blocked in the modal call until the dialog closes.
  QTimer::singleShot(20, [look] {
    QWidget* open = QApplication::activeModalWidget();
    if (auto* dialog = qobject_cast<Dialog*>(open)) look(dialog);
    // A dialog of another class is closed as well, without a look, so the blocked call returns and
    // the test fails on the values it never received.
    if (open != nullptr) open->close();
  });
}

TEST(MessageDlgTest, ThePlainBoxHasTheTextAnOkAndTheApplicationTitleButNoIcon) {
  // Starts as an icon the box must not have, so that NoIcon can only come from the box itself.
  QMessageBox::Icon icon = QMessageBox::Critical;
  std::string title, text;
  QStringList buttons;
  LookAndCloseWhenOpen<QMessageBox>([&](QMessageBox* box) {
    icon = box->icon();
    title = box->windowTitle().toStdString();
    text = box->text().toStdString();
    for (QAbstractButton* b : box->buttons()) buttons << b->text();
  });
  dialogs::ShowMessage("Директория /srv/НЕТ"_w);
  EXPECT_EQ(icon, QMessageBox::NoIcon);
  EXPECT_EQ(title, QGuiApplication::applicationDisplayName().toStdString());
  EXPECT_EQ(text, "Директория /srv/НЕТ");
  EXPECT_EQ(buttons, QStringList{"OK"});
}

// The real colour dialog as the operator meets it: Qt's own texts in Russian, whatever the
// system locale, and the colour being changed already chosen.
TEST(MessageDlgTest, TheRealColourDialogSpeaksRussianAndOpensOnTheGivenColour) {
  std::string title, cancel;
  QColor shown;
  LookAndCloseWhenOpen<QColorDialog>([&](QColorDialog* dialog) {
    title = dialog->windowTitle().toStdString();
    shown = dialog->currentColor();
    // Without a button box the text stays empty, and the comparison with the Russian word fails.
    if (auto* box = dialog->findChild<QDialogButtonBox*>())
      cancel = box->button(QDialogButtonBox::Cancel)->text().toStdString();
  });
  // Closing by the close button gives no colour, even though one was already chosen when the
  // dialog opened.
  EXPECT_EQ(dialogs::ChooseColor(vcl::clInfoBk), std::nullopt);
  EXPECT_EQ(title, "Выбор цвета");
  EXPECT_EQ(cancel, "Отмена");
  EXPECT_EQ(shown, ToQColor(vcl::clInfoBk));
}

}  // namespace
