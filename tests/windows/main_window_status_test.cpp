// The status-bar switches of the main window, the selector lock and the popup's level items.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTest>
#include <functional>

#include "main_window_fixture.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "platform/text.h"
#include "toolkit/qtext.h"

namespace {

class MainWindowStatusTest : public MainWindowTest {
 protected:
  // Subject level with two subjects, the second current; three forestries.
  void Open() {
    Settings.Level = 2;
    Settings.ObjectIndex = 2;
    Settings.ObjectCode = "11020000";
    Settings.SubjectList = {{1, "11010000", "Первая область"_w}, {1, "11020000", "Вторая область"_w}};
    Settings.ForestryList = {{1, "11020101", '1', "Северное"_w},
                             {1, "11020102", '1', "Южное"_w},
                             {1, "11020103", '1', "Западное"_w}};
    WriteSettingsFile();
    CreateWindow();
    Activate();
  }
  std::string Selected() const { return FromQ(form_->ComboBox1->currentText()); }
};

TEST_F(MainWindowStatusTest, PressesActByTheirXRanges) {
  Open();
  struct Case {
    int x;
    int level;
    int reconcile;
    int check;
  } const cases[] = {
      {150, 2, 0, 0}, {151, 1, 0, 0}, {250, 2, 0, 0}, {251, 2, 1, 0}, {332, 2, 0, 0},
      {333, 2, 0, 1}, {443, 2, 0, 0}, {444, 2, 0, 0}, {600, 2, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("x = " + std::to_string(c.x));
    PressStatusBar(c.x);
    EXPECT_EQ(form_->Level, c.level);
    EXPECT_EQ(form_->ReconcileOpen, c.reconcile);
    EXPECT_EQ(form_->CheckMode, c.check);
  }
}

TEST_F(MainWindowStatusTest, LevelSwitchesFlipTheStockViewAndFindTheKeptPositionsAgain) {
  Open();
  EXPECT_EQ(Selected(), "11020000 Вторая область"_w);
  EXPECT_EQ(form_->SubjectIndex, 1);
  ChooseTab(1);
  dialogs_.Answer(dialogs::MsgResult::Ok);
  PressStatusBar(200);  // to level 1
  EXPECT_EQ(form_->Level, 1);
  EXPECT_EQ(ModelLevel, 1);
  EXPECT_EQ(Settings.Level, 1);
  EXPECT_EQ(Panel(1), "Уровень - лесничеств"_w);
  EXPECT_EQ(form_->StockMode, 1);
  EXPECT_EQ(form_->UnitCaption, "запас в тыс. м3"_w);
  EXPECT_EQ(form_->Cells[2][1], "запас в тыс. м3"_w);
  EXPECT_EQ(form_->DecimalsMode, 1);
  EXPECT_EQ(Panel(0), "Загружено объектов 3"_w);
  // The kept forestry position came from the settings file (ObjectIndex 2).
  EXPECT_EQ(Selected(), "11020103 Западное"_w);
  EXPECT_EQ(Settings.ObjectCode, "11020103");
  EXPECT_EQ(dialogs_.messages.back().text,
            dir_.File("REZ/11020103.013") + " Данных нет. Следует произвести выборку из БД ГЛР"_w);

  form_->ComboBox1->setCurrentIndex(0);
  PressStatusBar(200);  // back to level 2
  EXPECT_EQ(form_->Level, 2);
  EXPECT_EQ(Panel(1), "Уровень - Обл."_w);
  EXPECT_EQ(form_->StockMode, 0);
  EXPECT_EQ(form_->UnitCaption, "площадь в тыс.га"_w);
  EXPECT_EQ(form_->DecimalsMode, 1);
  EXPECT_EQ(form_->ForestryIndex, 0);
  EXPECT_EQ(Settings.ObjectIndex, 0);
  EXPECT_EQ(Selected(), "11020000 Вторая область"_w);

  PressStatusBar(200);  // and to level 1 again: the forestry chosen before the switch
  EXPECT_EQ(Selected(), "11020101 Северное"_w);
  EXPECT_EQ(form_->StockMode, 1);
}

// The object switch that ends a level switch can fail: here the save of the changed tables
// that it offers. The level is switched whole all the same (panel, settings record, the
// units the grid shows, also after the next refresh), and the selector names no object but
// the current one, whose tables are still those in memory.
// The switch asks about the unsaved changes before anything on the screen changes, so a
// save that fails leaves the level, the object, its tables and its line as they were, with
// the changes still pending; in both directions.
TEST_F(MainWindowStatusTest, ALevelSwitchWhoseSaveFailsLeavesEverythingAsItWas) {
  Open();
  for (const int level : {2, 1}) {
    SCOPED_TRACE(level);
    if (form_->Level != level) PressStatusBar(200);
    ASSERT_EQ(form_->Level, level);
    const std::string object = Settings.ObjectCode;
    const std::string panel = Panel(1);
    const std::string units = form_->Cells[2][1];
    const std::string selected = Selected();
    WorkingSet.Right(1).At(1, 1) = 77;
    form_->FillGrid();
    form_->DataChanged = 1;  // as a typed value leaves it
    dialogs_.messages.clear();
    dialogs_.Answer(dialogs::MsgResult::Yes);
    files::FailNthWriteForTesting(1);
    PressStatusBar(200);
    files::FailNthWriteForTesting(0);
    ASSERT_EQ(dialogs_.messages.size(), 2u);
    EXPECT_EQ(dialogs_.messages[0].text, UnsavedChangesQuestion(Settings.ObjectName, dir_.File("REZ/" + object + ".013")));
    EXPECT_EQ(dialogs_.messages[1].text, "Disk full.");
    EXPECT_EQ(form_->Level, level);
    EXPECT_EQ(ModelLevel, level);
    EXPECT_EQ(Settings.Level, level);
    EXPECT_EQ(Panel(1), panel);
    EXPECT_EQ(form_->Cells[2][1], units);
    EXPECT_EQ(Settings.ObjectCode, object);
    EXPECT_EQ(Selected(), selected);
    EXPECT_EQ(form_->DataChanged, 1);
    EXPECT_EQ(WorkingSet.Right(1).At(1, 1), 77);
    EXPECT_EQ(BrokenAgreement(form_->AgreementState()), "");
    form_->DataChanged = 0;
  }
}

TEST_F(MainWindowStatusTest, ReconciliationAndCheckSwitchesSetTheirModesAndPanels) {
  Open();
  Settings.ObjectIndex = 0;
  PressStatusBar(300);
  EXPECT_EQ(form_->ReconcileOpen, 1);
  EXPECT_EQ(ReconcileMode, 1);
  EXPECT_EQ(Panel(2), "Увязка -  Да"_w);
  EXPECT_EQ(Selected(), "11020000 Вторая область"_w);  // the current object's line, not position 0
  EXPECT_EQ(Settings.ObjectCode, "11020000");
  PressStatusBar(300);
  EXPECT_EQ(form_->ReconcileOpen, 0);
  EXPECT_EQ(ReconcileMode, 0);
  EXPECT_EQ(Panel(2), "Увязка - Нет"_w);

  PressStatusBar(400);
  EXPECT_EQ(form_->CheckMode, 1);
  EXPECT_TRUE(form_->N17->Checked());
  EXPECT_EQ(Panel(3), "Проверка - Да"_w);
  PressStatusBar(400);
  EXPECT_EQ(form_->CheckMode, 0);
  EXPECT_FALSE(form_->N17->Checked());
  EXPECT_EQ(Panel(3), "Проверка - Нет"_w);
}

// After a switch from level 1 to level 2 the kept position is the forestry's; the switches
// of the reconciliation and check windows still show the object whose tables are loaded.
TEST_F(MainWindowStatusTest, TheToolWindowSwitchesKeepTheSelectorOnTheCurrentObject) {
  Open();
  PressStatusBar(200);  // to level 1
  form_->ComboBox1->setCurrentIndex(0);
  emit form_->ComboBox1->activated(0);  // the operator chooses the first forestry
  PressStatusBar(200);                  // back to level 2: the second subject, ObjectIndex 0
  ASSERT_EQ(Settings.ObjectIndex, 0);
  const struct {
    const char* what;
    std::function<void()> act;
  } switches[] = {
      {"reconciliation on", [this] { PressStatusBar(300); }},
      {"reconciliation off", [this] { PressStatusBar(300); }},
      {"check window on", [this] { PressStatusBar(400); }},
      {"check window off", [this] { PressStatusBar(400); }},
      {"menu check on", [this] { form_->N17->trigger(); }},
      {"menu check off", [this] { form_->N17->trigger(); }},
  };
  for (const auto& s : switches) {
    SCOPED_TRACE(s.what);
    s.act();
    EXPECT_EQ(Selected(), "11020000 Вторая область"_w);
    EXPECT_EQ(Settings.ObjectCode, "11020000");
    EXPECT_EQ(form_->WorkFilePath, dir_.File("REZ/11020000.013"));
  }
}

TEST_F(MainWindowStatusTest, CtrlASwitchesTheCheckModeAsTheMenuCommandDoes) {
  Open();
  form_->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form_));
  QTest::keyClick(form_->DrawGrid1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form_->CheckMode, 1);
  EXPECT_TRUE(form_->N17->Checked());
  EXPECT_EQ(Panel(3), "Проверка - Да"_w);
  QTest::keyClick(form_->DrawGrid1, Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(form_->CheckMode, 0);
  EXPECT_EQ(Panel(3), "Проверка - Нет"_w);
}

TEST_F(MainWindowStatusTest, FixingTheSelectorSavesTheSettingsAndLocksTheChoice) {
  Open();
  files::DeleteFile(dir_.File("mnc2000.cnf"));
  form_->N34->trigger();
  EXPECT_TRUE(form_->N34->Checked());
  EXPECT_FALSE(form_->ComboBox1->isEnabled());
  EXPECT_TRUE(files::FileExists(dir_.File("mnc2000.cnf")));
  // The program still refills and selects.
  form_->FillObjectList(2);
  EXPECT_EQ(form_->ComboBox1->count(), 2);
  form_->N34->trigger();
  EXPECT_FALSE(form_->N34->Checked());
  EXPECT_TRUE(form_->ComboBox1->isEnabled());
}

// The popup's level items switch the level as the status bar does, their marks naming it.
TEST_F(MainWindowStatusTest, ThePopupsLevelItemsSwitchTheLevelAsTheStatusBarDoes) {
  Open();
  form_->N7->trigger();  // the level the window stands at: nothing
  EXPECT_EQ(form_->StockMode, 0);
  EXPECT_EQ(form_->Level, 2);
  form_->N8->trigger();
  EXPECT_TRUE(form_->N8->Checked());
  EXPECT_FALSE(form_->N7->Checked());
  EXPECT_EQ(form_->Level, 1);
  EXPECT_EQ(ModelLevel, 1);
  EXPECT_EQ(Settings.Level, 1);
  EXPECT_EQ(Panel(1), "Уровень - лесничеств"_w);
  EXPECT_EQ(form_->StockMode, 1);
  EXPECT_EQ(form_->ComboBox1->count(), 3);
  EXPECT_EQ(Settings.ObjectCode, "11020103");  // the kept forestry position
  EXPECT_EQ(Selected(), "11020103 Западное"_w);
  EXPECT_EQ(BrokenAgreement(form_->AgreementState()), "");
  form_->N7->trigger();
  EXPECT_TRUE(form_->N7->Checked());
  EXPECT_EQ(form_->Level, 2);
  EXPECT_EQ(Settings.ObjectCode, "11020000");
  EXPECT_EQ(form_->ComboBox1->count(), 2);
  EXPECT_EQ(BrokenAgreement(form_->AgreementState()), "");
}

}  // namespace
