// The summary of forestries driven as an operator: result object, agreement, hand ticks and
// runs over real work files and saved versions in a temporary REZ folder.
#include "services/summary_window.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>

#include "model/settings.h"
#include "model/table_store.h"
#include "model/work_files.h"
#include "platform/files.h"
#include "platform/text.h"
#include "protocol_lines.h"
#include "seen_messages.h"
#include "services/protocol_window.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"
#include "toolkit/scripted_dialogs.h"

namespace {

using SetUpCells = std::function<void(TableSet&)>;

// Serialises a fresh table set after the test has set its cells. The same helper makes input files
// and expected results, so a comparison covers the whole work file and a stray value in another
// cell fails it.
std::string Bytes(const SetUpCells& cells) {
  TableSet set;
  cells(set);
  return WorkFileBytes(set);
}

// Settings and the table sets are program-wide state, so they are reset on both sides of a test.
// The window takes the object lists in Open, not at creation: a test that adds a forestry or a
// subject must do so before Open.
class SummaryWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSettingsForTesting();
    ResetTableStoreForTesting();
    Settings.RezDir = rez_;
    files::CreateDir(rez_);
    // The combo box lists these four subjects first and the two ThirdOrgList entries after them,
    // so ChooseResult takes 0-3 for the former and 4-5 for the latter. Characters 5 and 6 of the
    // code (00, 77, 76, 01) decide which forestries an agreement ticks.
    Settings.SubjectList = {{1, "11070000", "Область"_w}, {1, "11077700", "Область с группой 76"_w},
                            {1, "11077600", "Группа 76"_w}, {1, "11070100", "Часть области"_w}};
    Settings.ThirdOrgList = {{1, "21070000", "Другая"_w}, {1, "11090000", "Чужая"_w}};
    // The entry marked '5' is left out of the check list, so TickByHand indices are 0-3 here and
    // entries appended by a test start at 4.
    Settings.ForestryList = {{1, "11070101", '1', "Северное"_w},
                             {1, "11070102", '2', "Южное"_w},
                             {1, "11077601", '1', "Горное"_w},
                             {1, "11070201", '3', "Восточное"_w},
                             {1, "11070301", '5', "Не лесничество"_w}};
    form13_.reset(CreateForm(Form13));
    form_.reset(CreateForm(FormSvod));
  }
  void TearDown() override {
    // The globals do not own the forms; clearing them below keeps them from pointing at deleted
    // ones.
    form_.reset();
    form13_.reset();
    FormSvod = nullptr;
    Form13 = nullptr;
    ResetTableStoreForTesting();
    ResetSettingsForTesting();
  }

  // As the "Свод" command opens the window.
  void Open(std::uint8_t inObjectUnits, std::int32_t objectIndex = 0) {
    form_->SetUpFromMainWindow(inObjectUnits, ".013", rez_, objectIndex);
    form_->FormActivate();
  }
  void ChooseResult(int index) {
    // setCurrentIndex alone emits no activated signal, which Qt keeps for a choice by the user, so
    // the signal is emitted by hand.
    form_->ComboBox1->setCurrentIndex(index);
    emit form_->ComboBox1->activated(index);
  }
  void TickByHand(int index) { form_->CheckListBox1->item(index)->setCheckState(Qt::Checked); }
  std::vector<bool> Ticks() const {
    std::vector<bool> ticks;
    for (int i = 0; i < form_->CheckListBox1->Count(); ++i) ticks.push_back(form_->CheckListBox1->Checked(i));
    return ticks;
  }
  std::string RezUtf8(const std::string& name) const { return text::Cp1251ToUtf8(files::JoinPath(rez_, name)); }
  void Put(const std::string& name, const std::string& bytes) { files::WriteFileAtomic(files::JoinPath(rez_, name), bytes); }
  std::vector<std::string> RezNames() const { return files::FindFiles(rez_, "*"); }

  ScopedProgramDir dir_;
  std::string rez_ = dir_.File("REZ");
  dialogs::ScriptedDialogs script_;
  std::unique_ptr<TForm13> form13_;
  std::unique_ptr<TFormSvod> form_;
};

TEST_F(SummaryWindowTest, ActivationShowsTheUnitsAndFillsBothListsUnticked) {
  struct Case {
    std::uint8_t InObjectUnits;
    const char* Units;
    const char* Captions;
    std::uint8_t SumLeft;
  };
  // The same window is opened twice, ending in subject units. The six combo entries and four
  // forestries checked below therefore also show that a second activation refills the lists and
  // does not append to them.
  for (const Case& c : {Case{1, "в размерности лесхозов", "площадь в га; запас в тыс. м3", 1},
                        Case{0, "в размерности субъектов РФ", "площадь в тыс.га; запас в млн м3", 0}}) {
    Open(c.InObjectUnits, 2);
    EXPECT_EQ(FromQ(form_->Label6->text()), text::Utf8ToCp1251(c.Units));
    EXPECT_EQ(FromQ(form_->Label7->text()), text::Utf8ToCp1251(c.Captions));
    EXPECT_EQ(SumLeftParts, c.SumLeft);
  }
  EXPECT_EQ(FromQ(form_->Label5->text()), "ВНИМАНИЕ: объект сводится "_w);
  EXPECT_EQ(form_->ComboBox1->count(), 6);
  EXPECT_EQ(FromQ(form_->ComboBox1->currentText()), "11077600 Группа 76"_w);
  EXPECT_EQ(form_->ResultReady, 0);  // the position set by the opener is no choice
  EXPECT_EQ(form_->CheckListBox1->Items(), (std::vector<std::string>{"11070101 Северное"_w, "11070102 Южное"_w,
                                                                     "11077601 Горное"_w, "11070201 Восточное"_w}));
  EXPECT_EQ(Ticks(), std::vector<bool>(4, false));
  EXPECT_EQ(FromQ(form_->Edit2->text()), rez_);
  EXPECT_TRUE(form_->CheckBox4->isChecked());
  EXPECT_FALSE(form_->CheckBox1->isEnabled());
  EXPECT_FALSE(form_->Button3->isEnabled());
}

TEST_F(SummaryWindowTest, AgreementTicksTheResultObjectsForestries) {
  struct Case {
    int Result;
    std::vector<bool> Ticks;
  };
  Open(0);
  for (const Case& c : {Case{0, {true, true, false, true}},     // "00": characters 1-4, without group 76
                        Case{1, {true, true, true, true}},      // "77": the whole subject
                        Case{2, {false, false, true, false}},   // "76": group 76 only
                        Case{3, {true, true, false, false}}}) {  // another pair: characters 1-6
    // A new choice withdraws the agreement before it: the run button goes off and the agreement
    // button must come on again, since click() does nothing on a disabled button. Ticks are
    // replaced, not added: case 2 follows a fully ticked list and leaves just 11077601.
    ChooseResult(c.Result);
    EXPECT_FALSE(form_->Button1->isEnabled());
    form_->SpeedButton1->click();
    EXPECT_EQ(Ticks(), c.Ticks) << c.Result;
    EXPECT_EQ(FromQ(form_->SpeedButton1->text()), "Согласовано"_w);
    EXPECT_FALSE(form_->SpeedButton1->isEnabled());
    EXPECT_TRUE(form_->Button1->isEnabled());
  }
  EXPECT_TRUE(script_.messages.empty());
}

TEST_F(SummaryWindowTest, AgreementWithoutMatchOrWithForeignCode) {
  Open(0);
  // This tick tells the two cases apart: the foreign code leaves it alone, while the subject
  // without forestries clears the list, reports the setting and disables the run.
  TickByHand(0);
  ChooseResult(4);  // "21070000": not a code of this system, nothing happens
  form_->SpeedButton1->click();
  EXPECT_EQ(Ticks(), (std::vector<bool>{true, false, false, false}));
  EXPECT_TRUE(form_->SpeedButton1->isEnabled());
  EXPECT_TRUE(script_.messages.empty());

  ChooseResult(5);  // "11090000": no forestry of that subject
  form_->SpeedButton1->click();
  EXPECT_EQ(Ticks(), std::vector<bool>(4, false));
  EXPECT_FALSE(form_->SpeedButton1->isEnabled());
  EXPECT_EQ(FromQ(form_->SpeedButton1->text()), "Согласовать"_w);
  EXPECT_FALSE(form_->Button1->isEnabled());
  EXPECT_EQ(Seen(script_), std::vector<std::string>{"error ok: Неправильная настройка. Измените конфигурацию"});

  TickByHand(1);  // a tick by hand allows the run again
  EXPECT_TRUE(form_->Button1->isEnabled());
}

// Two forestries in subject units: the loaded object's left parts stay, the right parts are
// summed and rounded half away from zero; a missing and a short file are reported.
TEST_F(SummaryWindowTest, RunInSubjectUnitsWritesTheRoundedResult) {
  // Appended before Open so that they enter the check list, as indices 4 and 5.
  Settings.ForestryList.push_back({1, "11070401", '1', "Без файла"_w});
  Settings.ForestryList.push_back({1, "11070501", '1', "Короткое"_w});
  // The right sums test the division by 100: 12000 + 350 = 12350 gives 123.5 and so 124, -12345 -
  // 5 = -12350 gives -124, 149 gives 1, and 50 gives 0.5 and so 1. The left value 100 must not
  // reach the result.
  Put("11070101.013", Bytes([](TableSet& s) {
        s.Right(1).At(1, 1) = 12000;
        s.Right(2).At(3, 4) = -12345;
        s.Right(6).At(28, 9) = 149;
        s.Left(1).At(1, 1) = 100;
      }));
  Put("11070102.013", Bytes([](TableSet& s) {
        s.Right(1).At(1, 1) = 350;
        s.Right(2).At(3, 4) = -5;
        s.Right(5).At(6, 6) = 50;
      }));
  // Cut to 8 bytes, the file is still read and its missing cells count as 0. Its one value lies in
  // a left part, which this mode does not sum, so it adds nothing.
  Put("11070501.013", Bytes([](TableSet& s) { s.Left(1).At(1, 2) = 7; }).substr(0, 8));
  // Saved versions are named by the code without its first two characters, work files by all
  // eight.
  Put("070101.013", Bytes([](TableSet& s) { s.Right(1).At(1, 1) = 1; }));  // a saved version, not used
  WorkingSet.Left(1).At(1, 1) = 777;  // the object loaded in the main window
  WorkingSet.Left(2).At(28, 6) = -3;
  WorkingSet.Right(1).At(1, 1) = 5;

  Open(0);
  ChooseResult(0);
  // The box is ticked after activation, so this click clears it.
  form_->CheckBox4->click();  // work files, not saved versions
  form_->SpeedButton1->click();
  TickByHand(4);
  TickByHand(5);
  form_->Button1->click();

  // Lines follow the order of the check list. 11077601 is absent because the agreement for
  // 11070000 leaves out group 76, and the short file gets two lines, one for its path and one for
  // its length.
  EXPECT_EQ(ProtocolLines(), (std::vector<std::string>{
                            "Свод",
                            "11070101" + RezUtf8("11070101.013"),
                            "11070102" + RezUtf8("11070102.013"),
                            "11070201  файл не найден",
                            "11070401  файл не найден",
                            "11070501" + RezUtf8("11070501.013"),
                            "11070501  файл короче рабочего файла, недостающие ячейки приняты за 0",
                        }));
  const std::string expected = Bytes([](TableSet& s) {
    s.Left(1).At(1, 1) = 777;
    s.Left(2).At(28, 6) = -3;
    s.Right(1).At(1, 1) = 124;  // 12350
    s.Right(2).At(3, 4) = -124;  // -12350
    s.Right(6).At(28, 9) = 1;    // 149
    s.Right(5).At(6, 6) = 1;     // 50
  });
  // The file takes the full code of the result object and the extension passed to Open; the same
  // tables stay in memory as the working set.
  EXPECT_EQ(files::ReadFileBytes(files::JoinPath(rez_, "11070000.013")), expected);
  EXPECT_EQ(WorkFileBytes(WorkingSet), expected);
  EXPECT_TRUE(form_->Button3->isEnabled());
  EXPECT_TRUE(script_.messages.empty());
}

// In the forestries' units both parts are plain sums of the saved versions; without a
// chosen result object nothing is written.
TEST_F(SummaryWindowTest, RunInObjectUnitsOverSavedVersionsKeepsTheResultInMemory) {
  // The right sum 12345 + 5 = 12350 stays as it is, where subject units would make it 124; the
  // left sum is 100 + 23 = 123.
  Put("070101.013", Bytes([](TableSet& s) {
        s.Left(1).At(1, 1) = 100;
        s.Left(6).At(2, 5) = 3;
        s.Right(1).At(1, 1) = 12345;
      }));
  Put("070102.013", Bytes([](TableSet& s) {
        s.Left(1).At(1, 1) = 23;
        s.Right(1).At(1, 1) = 5;
        s.Right(3).At(25, 4) = -1;
      }));
  Put("11070101.013", Bytes([](TableSet& s) { s.Right(1).At(1, 1) = 9; }));  // the work file, not used
  WorkingSet.Left(1).At(1, 2) = 777;  // dropped: the left parts are summed too

  Open(1);
  TickByHand(0);
  TickByHand(1);
  form_->Button1->click();

  EXPECT_EQ(ProtocolLines(), (std::vector<std::string>{"Свод", "только сохраненные версии  файлов записки",
                                                  "070101" + RezUtf8("070101.013"),
                                                  "070102" + RezUtf8("070102.013")}));
  EXPECT_EQ(WorkFileBytes(WorkingSet), Bytes([](TableSet& s) {
              s.Left(1).At(1, 1) = 123;
              s.Left(6).At(2, 5) = 3;
              s.Right(1).At(1, 1) = 12350;
              s.Right(3).At(25, 4) = -1;
            }));
  // ChooseResult was not called, so the folder still holds just the three files put there above.
  EXPECT_EQ(RezNames(), (std::vector<std::string>{"070101.013", "070102.013", "11070101.013"}));
}

TEST_F(SummaryWindowTest, RunWithNothingTickedLeavesOnlyTheLoadedLeftParts) {
  // The accumulator outlives a run and has to be emptied before the summing; otherwise 999 would
  // come out as 10 in the right part of block 2.
  AccumulatorSet.Right(2).At(1, 1) = 999;  // left from an earlier summary
  WorkingSet.Left(3).At(25, 4) = 42;
  WorkingSet.Right(3).At(1, 1) = 8;
  Open(0);
  form_->Button1->click();
  EXPECT_EQ(ProtocolLines(), (std::vector<std::string>{"Свод", "только сохраненные версии  файлов записки"}));
  EXPECT_EQ(WorkFileBytes(WorkingSet), Bytes([](TableSet& s) { s.Left(3).At(25, 4) = 42; }));
}

TEST_F(SummaryWindowTest, FailedWriteOfTheResultEndsTheRunWithTheErrorBox) {
  Put("070101.013", Bytes([](TableSet& s) { s.Right(1).At(2, 2) = 300; }));
  const std::string old = Bytes([](TableSet& s) { s.Right(1).At(2, 2) = 1; });
  Put("11070000.013", old);
  std::filesystem::permissions(dir_.FsPath() / "REZ" / "11070000.013", std::filesystem::perms::owner_read);
  Open(0);
  ChooseResult(0);
  form_->SpeedButton1->click();
  form_->Button1->click();
  EXPECT_EQ(Seen(script_), std::vector<std::string>{"error ok: File access denied."});
  EXPECT_EQ(files::ReadFileBytes(files::JoinPath(rez_, "11070000.013")), old);
  EXPECT_EQ(ProtocolLines().size(), 5u);  // "Свод", the saved-versions line, one found, two missing
  // 300 / 100 = 3: the sums are in the working set although the write failed, so memory and the
  // file on disk differ afterwards.
  EXPECT_EQ(WorkingSet.Right(1).At(2, 2), 3);
}

TEST_F(SummaryWindowTest, ResultObjectWhoseCodeCannotNameAFileIsRefused) {
  // The slashes make this code a path rather than a file name. As the fifth subject it takes index
  // 4 and moves the ThirdOrgList entries to 5 and 6.
  Settings.SubjectList.push_back({1, "11/../..", "Плохой код"_w});
  Open(0);
  ChooseResult(4);
  EXPECT_EQ(form_->ResultReady, 0);
  ASSERT_EQ(script_.messages.size(), 1u);
  EXPECT_EQ(script_.messages[0].type, dialogs::MsgType::Error);
  form_->Button1->click();
  // The refused choice leaves no result object, so the run has no file to write.
  EXPECT_EQ(RezNames(), std::vector<std::string>{});
}

}  // namespace
