// The text report: its placing rules, a small template filled line for line, the demo
// installation's template, and the window that writes the report and shows it.
#include "services/text_report.h"

#include <gtest/gtest.h>

#include <memory>

#include "demo_installation.h"
#include "model/table_store.h"
#include "platform/files.h"
#include "platform/text.h"
#include "seen_messages.h"
#include "services/protocol_window.h"
#include "services/text_report_window.h"
#include "start_windows_support.h"
#include "support/program_dir.h"
#include "toolkit/qtext.h"

namespace {

// pos is the 1-based place of the last character, and the line keeps its length. With pos 10,
// "123" fills 8 to 10; with pos 2 the "1" falls off the left end; with pos 13 the "y" falls off
// the right end of the 12 characters.
TEST(TextReportRules, PutRightAlignedEndsTheTextAtThePosition) {
  struct Case {
    int pos;
    const char* s;
    const char* expected;
  };
  const Case cases[] = {{10, "123", "abcdefg123kl"}, {2, "123", "23cdefghijkl"}, {0, "123", "abcdefghijkl"},
                        {5, "", "abcdefghijkl"},     {13, "xy", "abcdefghijkx"}, {12, "123", "abcdefghi123"}};
  for (const Case& c : cases) {
    std::string line = "abcdefghijkl";
    PutRightAligned(c.pos, c.s, line);
    EXPECT_EQ(line, c.expected) << c.pos << " " << c.s;
  }
}

// GetSeparatorPos(n) gives the place just before the n-th bar, where a right-aligned value of that
// column ends. Bars within the first three characters, the "$" and the number, are not counted,
// and 20 positions are kept. The positions outlive a test, hence the reset at both ends.
TEST(TextReportRules, ColumnSeparatorsOfTheLastDollarLine) {
  ResetTextReportForTesting();
  ScanColumnSeparators("$" + std::string(30, '|'));  // 29 separators from position 2; 27 from 4 on
  std::vector<int> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back(GetSeparatorPos(i));
  EXPECT_EQ(expected,
            (std::vector<int>{3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  // The bars are characters 4, 9 and 14, giving 3, 8 and 13. A line with fewer bars overwrites
  // just the slots it fills.
  ScanColumnSeparators("$01|xxxx|xxxx|");
  EXPECT_EQ(GetSeparatorPos(1), 3);
  EXPECT_EQ(GetSeparatorPos(2), 8);
  EXPECT_EQ(GetSeparatorPos(3), 13);
  EXPECT_EQ(GetSeparatorPos(4), 6);  // kept from the line before
  ScanColumnSeparators("$0|");       // shorter than 4: nothing
  EXPECT_EQ(GetSeparatorPos(1), 3);
  EXPECT_EQ(GetSeparatorPos(0), 0);
  EXPECT_EQ(GetSeparatorPos(21), 0);
  ResetTextReportForTesting();
}

// Lines of a small template: code and name fields, then two value columns ending at 33
// and 43, as the years of a first section's heading are placed.
std::string Row(const std::string& code, const std::string& name, const std::string& v1 = "",
                const std::string& v2 = "") {
  // The text must fit its field: w - s.size() is unsigned, so a longer text would wrap to a huge
  // count. Cyrillic texts are therefore passed as Windows-1251, one byte a letter; the ten letters
  // of a heading would take 20 bytes in UTF-8, too many for 13.
  auto pad = [](std::string s, std::size_t w, bool right) {
    return right ? std::string(w - s.size(), ' ') + s : s + std::string(w - s.size(), ' ');
  };
  return "|" + pad(code, 8, false) + "|" + pad(name, 13, false) + "|" + pad(v1, 9, true) + "|" +
         pad(v2, 9, true) + "|";
}

class TextReportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetTableStoreForTesting();
    ResetTextReportForTesting();
  }
  void TearDown() override {
    ResetTableStoreForTesting();
    ResetTextReportForTesting();
  }
  static std::vector<std::string> Build(const std::vector<std::string>& lines, int level = 1) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return BuildReportLines(text, {"11500101", " Боровое"_w, "2012 года"_w, "2013 года"_w, level});
  }
  ScopedProgramDir dir_;
  dialogs::ScriptedDialogs dialogs_;
};

TEST_F(TextReportTest, ASmallTemplateIsFilledLineForLine) {
  WorkingSet.Left(1).At(1, 1) = 1234;
  WorkingSet.Left(1).At(1, 2) = -5;
  WorkingSet.Left(1).At(2, 1) = 77;
  // The empty line is dropped and a line naming the object is put in front, so ten lines give ten.
  // The STX byte becomes a blank and "$01" a bar with two blanks, which keeps the columns in
  // place.
  const std::vector<std::string> tpl = {
      "Динамика"_w,
      "",
      "\x02 Таблица 1"_w,
      "$01" + Row("", "").substr(3),
      Row("п/п"_w, "Показатели"_w),
      Row("1.", "Общая"_w),
      "+----+",
      Row("1.1.", "Покрытые"_w, "x", "y"),
      Row("1.1.1.", "из них"_w),
      Row("x", "текст"_w),
  };
  // Cells that are 0 print nothing: in row "1.1." the 77 replaces "x" but "y" stays. The heading
  // and the rule line do not count as table rows, so "1.1." is row 2.
  const std::vector<std::string> expected = {
      "11500101  Боровое"_w,
      "Динамика"_w,
      "  Таблица 1"_w,
      "|  " + Row("", "").substr(3),
      Row("п/п"_w, "Показатели"_w, "2012", "2013"),
      Row("1.", "Общая"_w, "1234", "-5"),
      "+----+",
      Row("1.1.", "Покрытые"_w, "77", "y"),
      Row("1.1.1.", "из них"_w),
      Row("x", "текст"_w),
  };
  EXPECT_EQ(Build(tpl), expected);
  const std::vector<std::string> subject = Build(tpl, 2);
  // Level 2 shows these values divided by ten with one decimal: 1234 gives 123.4 and -5 gives
  // -0.5.
  EXPECT_EQ(subject[5], Row("1.", "Общая"_w, "123.4", "-0.5"));
}

TEST_F(TextReportTest, RowsBeyondTheTableAndAnotherDollarLine) {
  // Table 5 has six rows: a seventh row line is left as it stands; a "$" line starts the
  // rows anew.
  WorkingSet.Left(5).At(1, 1) = 9;
  std::vector<std::string> tpl = {"\x02", "\x02", "\x02", "\x02", "\x02", "$05" + Row("", "").substr(3)};
  for (int r = 1; r <= 7; ++r) tpl.push_back(Row(std::to_string(r), ""));
  tpl.push_back("$05" + Row("", "").substr(3));
  tpl.push_back(Row("1.", ""));
  const std::vector<std::string> report = Build(tpl);
  // The object line, five STX lines and the "$" line take indices 0 to 6, so the seven rows are 7
  // to 13, the second "$" line is 14 and the restarted row 1 is 15.
  ASSERT_EQ(report.size(), 16u);
  EXPECT_EQ(report[7], Row("1", "", "9"));
  EXPECT_EQ(report[13], Row("7", ""));
  EXPECT_EQ(report[15], Row("1.", "", "9"));
}

// The two characters after "$" are read as the number, and the message quotes just them.
TEST_F(TextReportTest, ADollarLineWithoutANumberIsAConversionError) {
  try {
    Build({"$x1|   |"});
    FAIL() << "no error";
  } catch (const EConvertError& e) {
    EXPECT_STREQ(e.what(), "'x1' is not a valid integer value");
  }
}

// The report of the demo installation's template.
class TextReportWindowTest : public TextReportTest {
 protected:
  // The template comes from the demo installation, and the report goes into TXT beside it.
  // CreateForm fills the globals Form13 and Form5; the unique_ptrs then own the forms, so TearDown
  // has to clear the globals.
  void SetUp() override {
    TextReportTest::SetUp();
    demo::MakeDemoInstallation(dir_.Path(), small_);
    program_ = demo::DemoProgramFolder(dir_.Path());
    files::CreateDir(files::JoinPath(program_, "TXT"));
    CreateForm(Form13);
    protocol_.reset(Form13);
    CreateForm(Form5);
    form_.reset(Form5);
    // What "ТЕКСТ" sets before it shows the window.
    form_->YearCaption1 = "2012 года"_w;
    form_->YearCaption2 = "2013 года"_w;
    form_->Level = 1;
    form_->ProgramDir = program_;
    form_->ObjectCode = "11500101";
    form_->ObjectName = " Боровое лесничество"_w;
  }
  void TearDown() override {
    form_.reset();
    protocol_.reset();
    Form5 = nullptr;
    Form13 = nullptr;
    TextReportTest::TearDown();
  }
  static demo::DemoOptions Small() {
    demo::DemoOptions options;
    options.Forestries = 1;
    return options;
  }
  std::vector<std::string> TemplateLines() const {
    TextReader in(files::ReadFileBytes(files::JoinPath(program_, ReportTemplateName)));
    std::vector<std::string> lines;
    while (!in.Eof()) lines.push_back(in.ReadLine());
    return lines;
  }

  demo::DemoOptions small_ = Small();
  std::string program_;
  std::unique_ptr<TForm13> protocol_;
  std::unique_ptr<TForm5> form_;
  // The print click does not return while the protocol window is modal; the operator's timer keeps
  // firing in that nested event loop and deals with the window.
  ModalOperator operator_;
};

TEST_F(TextReportWindowTest, PrintWritesTheReportAndShowsItInTheProtocolWindow) {
  // The values of tables 3 and 4 land on one template line. At level 1 the 123 of table 4 prints
  // as 12.3, while 500 and 42 stay whole.
  WorkingSet.Left(3).At(1, 1) = 500;
  WorkingSet.Left(4).At(1, 2) = 123;
  WorkingSet.Right(5).At(6, 6) = 42;  // column 10 of table 5
  std::vector<std::string> shown;
  operator_.On("Протокол ошибок"_w, [&](QWidget*) {
    // Copied before N2Click, which ends the window and lets the print click return.
    shown = Form13->Memo1->Lines();
    Form13->N2Click();
  });
  form_->Button1->click();
  EXPECT_TRUE(dialogs_.messages.empty());
  ASSERT_EQ(operator_.shown, std::vector<std::string>{"Протокол ошибок"_w});
  const std::string reportPath = files::JoinPath(files::JoinPath(program_, "TXT"), "11500101.txt");
  EXPECT_EQ(ReportPath, reportPath);
  TextReader in(files::ReadFileBytes(reportPath));
  std::vector<std::string> written;
  while (!in.Eof()) written.push_back(in.ReadLine());
  EXPECT_EQ(written, shown);
  EXPECT_EQ(protocol_->ExpectedLines, static_cast<int>(written.size()));
  EXPECT_EQ(protocol_->Portrait, 0);

  // Every template line but the empty ones, in order, each as long as in the template.
  std::vector<std::string> nonEmpty;
  for (const std::string& line : TemplateLines())
    if (!line.empty()) nonEmpty.push_back(line);
  ASSERT_EQ(written.size(), nonEmpty.size() + 1);
  EXPECT_EQ(written[0], "11500101  Боровое лесничество"_w);
  int changed = 0;
  for (std::size_t i = 0; i < nonEmpty.size(); ++i) {
    // The object line at index 0 shifts the report by one against the template. Equal lengths show
    // that values overwrite the template's characters and do not push the columns along.
    ASSERT_EQ(written[i + 1].size(), nonEmpty[i].size()) << i;
    changed += written[i + 1] != nonEmpty[i];
  }
  // The five STX lines and "$" lines, the five headings, the two rows with values (table 4
  // stands on the line of table 3).
  EXPECT_EQ(changed, 5 + 5 + 5 + 2);
  // Finds a line by its beginning. If none matches, the empty string makes the substr calls below
  // throw, so the test still fails.
  auto lineWith = [&](const std::string& start) {
    for (const std::string& line : written)
      if (line.rfind(start, 0) == 0) return line;
    return std::string();
  };
  const std::string purpose = lineWith("|1 01");
  EXPECT_EQ(purpose.substr(25, 11), "|      500|");
  EXPECT_EQ(purpose.substr(131, 9), "|   12.3|");
  EXPECT_EQ(lineWith("|2.  |Насажд"_w).substr(126, 11), "|       42|");
}

TEST_F(TextReportWindowTest, WithoutATemplateNothingIsWrittenAndTheOperatorIsTold) {
  // SetUp has made both the template and TXT, so an empty TXT afterwards means that the command
  // stopped before writing.
  files::DeleteFile(files::JoinPath(program_, ReportTemplateName));
  form_->Button1->click();
  EXPECT_EQ(Seen(dialogs_),
            std::vector<std::string>{"information ok: Не найден шаблон отчета " +
                                     text::Cp1251ToUtf8(files::JoinPath(program_, ReportTemplateName))});
  EXPECT_TRUE(operator_.shown.empty());
  EXPECT_TRUE(files::FindFiles(files::JoinPath(program_, "TXT"), "*").empty());
}

TEST_F(TextReportWindowTest, ABrokenDollarLineEndsTheCommandWithoutAReport) {
  // The conversion error of the "$x1" test, met here through the window: it ends in an error box,
  // with a full stop added to the text, and leaves no report file.
  files::WriteFileAtomic(files::JoinPath(program_, ReportTemplateName), "\x02\r\n$ab|  |\r\n");
  form_->Button1->click();
  EXPECT_EQ(Seen(dialogs_), std::vector<std::string>{"error ok: 'ab' is not a valid integer value."});
  EXPECT_TRUE(files::FindFiles(files::JoinPath(program_, "TXT"), "*").empty());
}

TEST_F(TextReportWindowTest, ControlsCarryTheirCaptionsAndOnlyTheChosenObjectCanBeReported) {
  const std::pair<QString, std::string> captions[] = {
      {form_->windowTitle(), "Печать в текстовом формате"},
      {form_->RadioGroup1->title(), "Выбор объектов"},
      {form_->Label1->text(), "Доступные объекты"},
      {form_->Button3->text(), "Настройки принтера"},
      {form_->Button1->text(), "Печатать"},
      {form_->Button2->text(), "Отмена"},
  };
  // toStdString gives UTF-8, so the captions are compared with plain literals and not with _w
  // ones.
  for (const auto& [shown, expected] : captions) EXPECT_EQ(shown.toStdString(), expected);
  EXPECT_EQ(form_->RadioGroup1->ItemIndex(), 1);
  EXPECT_FALSE(form_->RadioGroup1->isEnabled());
  EXPECT_FALSE(form_->Button3->isEnabled());
}

}  // namespace
