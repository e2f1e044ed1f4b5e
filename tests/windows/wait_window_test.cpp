/*
 * Checks the notice window's look, then that a scope object shows and animates it, and that its
 * button hides it.
 */
#include "ui/wait_window.h"

#include <gtest/gtest.h>

#include <QLabel>

#include "platform/text.h"
#include "toolkit/colors.h"
#include "toolkit/controls.h"
#include "toolkit/qtext.h"

namespace {

TEST(WaitWindowTest, AStayOnTopNoticeInBoldRedThatItsOwnerCloses) {
  CreateForm(Form9);
  EXPECT_EQ(Form9->Caption(), "Выборка из БД ТОМРИ"_w);
  EXPECT_EQ(Form9->size(), QSize(281, 95));
  EXPECT_TRUE(Form9->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(FromQ(Form9->Label1->text()), "Выполняется ... Ждите"_w);
  EXPECT_TRUE(Form9->Label1->font().bold());
  EXPECT_EQ(Form9->Label1->font().pixelSize(), 16);
  EXPECT_EQ(Form9->Label1->palette().color(QPalette::WindowText), ToQColor(vcl::clRed));
  EXPECT_FALSE(Form9->Animate1->Active());
  {
    // The guard's lifetime is the showing: its construction shows the form and starts the
    // animation, and leaving the block undoes both.
    const WaitWindowShown shown;
    EXPECT_TRUE(Form9->isVisible());
    EXPECT_TRUE(Form9->Animate1->Active());
  }
  EXPECT_FALSE(Form9->isVisible());
  EXPECT_FALSE(Form9->Animate1->Active());
  Form9->Show();
  // The button hides a form shown without the guard.
  Form9->Button1Click();
  EXPECT_FALSE(Form9->isVisible());
  delete Form9;
  Form9 = nullptr;
}

}  // namespace
