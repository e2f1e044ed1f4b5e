/*
 * Checks how protocol lines become printed pages and how the protocol window feeds them to the
 * printer. The layout tests pass lines to PrintProtocol or LayOutProtocolPrint and compare
 * positions, font sizes and page breaks; the window tests put lines into the memo and trigger the
 * menu action instead. A recording printer keeps the jobs, and Printed turns them into text lines
 * for comparison. The window finds its printer through SetPrinter, so a test has to install one
 * before printing and take it out before that printer is destroyed.
 */
#include "services/protocol_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/table_store.h"
#include "platform/text.h"
#include "services/protocol_print.h"
#include "toolkit/printer.h"

namespace {

using Log = std::vector<std::string>;

// A line of 30 characters or more whose 30th character is given.
std::string LineWith30th(char c, std::string_view tail = "") {
  // The 29 letters put c at index 29, which is the 30th character, and the tail starts at the
  // 31st.
  return std::string(29, 'a') + c + std::string(tail);
}
std::string Utf8(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

// The jobs of a recording printer as lines: "begin portrait" or "begin landscape", then
// "y size: text" (UTF-8) per text at the left margin and "new page" per page, and "end".
Log Printed(const TRecordingPrinter& printer) {
  Log log;
  for (const TRecordingPrinter::Job& job : printer.jobs) {
    log.push_back(job.orientation == poLandscape ? "begin landscape" : "begin portrait");
    for (const CanvasCall& call : job.calls) {
      if (call.kind == CanvasCall::NewPage) {
        log.push_back("new page");
      } else if (call.kind == CanvasCall::TextOut) {
        // The x position is written only when it differs from the left margin, so a misplaced text
        // shows up as a mismatch although the expected lines never mention x.
        log.push_back((call.x == ProtocolPrintLeft ? "" : "x=" + std::to_string(call.x) + " ") +
                      std::to_string(call.y) + " " + std::to_string(call.font.Size) + ": " + Utf8(call.text));
      }
    }
    // A job that was begun but not ended lacks this line, so comparing the whole log also checks
    // that the job was closed.
    if (job.ended) log.push_back("end");
  }
  return log;
}

// Reads the last job only and needs at least one. Page breaks are skipped, so the result has one
// name per text drawn.
std::vector<std::string> FontNames(const TRecordingPrinter& printer) {
  std::vector<std::string> names;
  for (const CanvasCall& call : printer.jobs.back().calls)
    if (call.kind == CanvasCall::TextOut) names.push_back(call.font.Name);
  return names;
}

// 720 pixels per inch: a font of size s is 10 s pixels high.
Log Print(const std::vector<std::string>& lines, bool portrait, int pixelsPerInch = 720) {
  TRecordingPrinter printer(pixelsPerInch);
  PrintProtocol(lines, portrait, printer);
  return Printed(printer);
}

// The position starts at 10, and a line adds the font height, 2 and its index before it is drawn:
// 10 + 50 + 2 + 0 = 62, then 62 + 50 + 2 + 1 = 115, then 115 + 50 + 2 + 2 = 169.
TEST(ProtocolPrintTest, EachLineMovesDownByTheFontHeightPlusTwoPlusItsIndex) {
  // 300 pixels per inch: size 12 is 50 pixels high.
  EXPECT_EQ(Print({"a", "b", "c"}, true, 300),
            (Log{"begin portrait", "62 12: a", "115 12: b", "169 12: c", "end"}));
}

// Lines to print and what the print of them should be.
struct LayoutCase {
  const char* what;
  std::vector<std::string> lines;
  Log expected;
};

// At 720 pixels per inch size 12 is 120 pixels high and size 8 is 80. Skipped lines still count in
// the index: after "a" at 132, "b" with index 2 lands at 132 + 120 + 2 + 2 = 256. After a '+' line
// the position starts again at 10 but the index goes on, which gives 10 + 120 + 2 + 2 = 134.
TEST(ProtocolPrintTest, LayoutCases) {
  const std::string dash = LineWith30th('-');
  // Meets the '-' rule and the "Таблица" rule at once; the expected size 12 shows that the second
  // one has the last word.
  const std::string both = LineWith30th('-', "Таблица"_w);
  // Here the '-' is the 29th and last character, one short of the position that the rule looks at.
  const std::string short29 = std::string(28, 'a') + "-";
  const LayoutCase cases[] = {
      {"empty lines print nothing and add no space, but count in the index",
       {"a", "", "b"},
       {"132 12: a", "256 12: b"}},
      {"a '+' line begins a page at the top and is not printed",
       {"a", "+next", "b"},
       {"132 12: a", "new page", "134 12: b"}},
      {"a '-' at the 30th character switches to size 8, which stays",
       {dash, "b"},
       {"92 8: " + dash, "175 8: b"}},
      {"a line of 29 characters ending in '-' changes nothing", {short29}, {"132 12: " + short29}},
      {"'Таблица' after a '-' line goes back to 12",
       {dash, "Таблица 1"_w},
       {"92 8: " + dash, "215 12: Таблица 1"}},
      {"a line meeting both rules ends at 12", {both}, {"132 12: " + Utf8(both)}},
      {"a '+' line changes the font as any other line",
       {"a", "+" + dash.substr(1), "b"},
       {"132 12: a", "new page", "94 8: b"}},
  };
  for (const LayoutCase& c : cases) {
    Log expected = {"begin portrait"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back("end");
    EXPECT_EQ(Print(c.lines, true), expected) << c.what;
  }
}

TEST(ProtocolPrintTest, LandscapeUsesTheSmallFixedFont) {
  TRecordingPrinter printer(720);
  // So many lines need several pages, and the 400 equal font names show that the font survives the
  // page breaks and that no line is lost.
  PrintProtocol(std::vector<std::string>(400, "x"), false, printer);
  const Log log = Printed(printer);
  EXPECT_EQ(log.front(), "begin landscape");
  EXPECT_EQ(log[1], "92 8: x");
  EXPECT_EQ(FontNames(printer), std::vector<std::string>(400, "Courier New Cyr"));
}

// A page of 100 x 300 pixels where every font is 50 pixels high and a character 10 wide, so
// that a line fits 9 characters beside the left margin and its top may go down to 250.
const ProtocolPage kSmallPage{100, 300, [](int) { return -50; }, [](int) { return 50; },
                              [](int, std::string_view text) { return 10 * static_cast<int>(text.size()); }};

Log LaidOut(const std::vector<std::string>& lines) {
  Log log;
  // Lays the lines out without a printer, starting at size 12. The page supplies the measurements,
  // so the expected positions don't depend on real fonts.
  for (const ProtocolPrintStep& step : LayOutProtocolPrint(lines, 12, kSmallPage))
    log.push_back(step.kind == ProtocolPrintStep::NewPage ? "new page"
                                                          : std::to_string(step.y) + ": " + step.text);
  return log;
}

// With a height of 50, "d" is at 224 and "e" would be at 224 + 50 + 2 + 4 = 280, below the limit
// of 250, so it opens a page at 10 + 50 + 2 + 4 = 66. The pieces of a wide line share its index:
// "bbbb cc" is at 62 + 50 + 2 + 0 = 114, and the next line, with index 1, at 167.
TEST(ProtocolPrintTest, LinesThatDoNotFitGoOnTheNextLineOrPage) {
  const LayoutCase cases[] = {
      {"the line that would reach below the page begins one, placed as after a '+' line",
       {"a", "b", "c", "d", "e", "f"},
       {"62: a", "115: b", "169: c", "224: d", "new page", "66: e", "123: f"}},
      {"a line wider than the page goes on after its last blank that fits",
       {"aaaa bbbb cc", "d"},
       {"62: aaaa ", "114: bbbb cc", "167: d"}},
      {"a word wider than the page is broken where the page ends",
       {"abcdefghijklmnopqrst"},
       {"62: abcdefghi", "114: jklmnopqr", "166: st"}},
      {"the rest of a wide line goes on on the next page",
       {"a", "b", "c", "aaaa bbbbb"},
       {"62: a", "115: b", "169: c", "224: aaaa ", "new page", "65: bbbbb"}},
  };
  for (const LayoutCase& c : cases) EXPECT_EQ(LaidOut(c.lines), c.expected) << c.what;

  // Far down a long protocol the line distance outgrows the page: each line still prints.
  std::vector<std::string> late(250);
  late.insert(late.end(), {"x", "y"});
  EXPECT_EQ(LaidOut(late), (Log{"250: x", "new page", "250: y"}));
}

// A printer whose canvas fails on one text.
class FailingPrinter : public TRecordingPrinter {
 public:
  // Hands out the failing canvas once the job has begun and the ordinary one before that.
  TCanvas& Canvas() override {
    return printing_ ? static_cast<TCanvas&>(failing_) : TRecordingPrinter::Canvas();
  }
  void BeginDoc() override {
    TRecordingPrinter::BeginDoc();
    printing_ = true;
  }

 private:
  class FailingCanvas : public TRecordingCanvas {
   public:
    void TextOut(int x, int y, std::string_view text) override {
      // Fails on the second of the three texts, when the job is open and partly drawn.
      if (text == "b") throw std::runtime_error("Printer is out of paper");
      TRecordingCanvas::TextOut(x, y, text);
    }
  };
  bool printing_ = false;
  FailingCanvas failing_;
};

// The error must reach the caller, and the job must be closed on the way out, or the printer would
// still count as printing when the next job comes.
TEST(ProtocolPrintTest, APrinterErrorStillEndsTheJob) {
  FailingPrinter printer;
  EXPECT_THROW(PrintProtocol({"a", "b", "c"}, true, printer), std::runtime_error);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_TRUE(printer.jobs[0].ended);
  EXPECT_FALSE(printer.Printing());
}

// Installs the recording printer for the window's menu. The destructor's body runs before the
// members are destroyed, so the global printer is cleared while the object still exists. The table
// store is reset because a test here fills the global CheckProtocol.
class ProtocolWindowTest : public ::testing::Test {
 protected:
  ProtocolWindowTest() { SetPrinter(&printer); }
  ~ProtocolWindowTest() override {
    SetPrinter(nullptr);
    ResetTableStoreForTesting();
  }
  TRecordingPrinter printer{720};
  TForm13 window;
};

TEST_F(ProtocolWindowTest, StartsAsTheResourceHasIt) {
  EXPECT_EQ(window.Caption(), "Протокол ошибок"_w);
  EXPECT_EQ(window.Memo1->Lines(), std::vector<std::string>{"Memo1"});
  EXPECT_EQ(window.Portrait, 0);
  // An assertion that stops the test, since the lines below index the actions. The menu order is
  // print, clear, close: N1, N3, N2.
  ASSERT_EQ(window.MainMenu1->actions().size(), 3);
  EXPECT_EQ(window.MainMenu1->actions()[0], window.N1);
  EXPECT_EQ(window.MainMenu1->actions()[1], window.N3);
  EXPECT_EQ(window.MainMenu1->actions()[2], window.N2);
}

TEST_F(ProtocolWindowTest, PrintFromTheMenuPrintsTheMemoInItsOrientation) {
  // The trailing blank of the second line has to come out in print as well. The lines stand at 10
  // + 120 + 2 + 0 = 132 and 132 + 120 + 2 + 1 = 255.
  window.Memo1->SetLines({"проверка таблицы 1"_w, "ошибок нет "_w});
  window.Portrait = 1;
  window.N1->trigger();
  EXPECT_EQ(Printed(printer),
            (Log{"begin portrait", "132 12: проверка таблицы 1", "255 12: ошибок нет ", "end"}));
}

// The memo holds its own copy of the text, so clearing it must leave CheckProtocol alone. Printing
// the empty memo still begins and ends a job, in landscape because Portrait is 0 by default.
TEST_F(ProtocolWindowTest, ClearThenPrintMakesAnEmptyJobAndLeavesTheModelProtocol) {
  CheckProtocol = {"ошибок нет "_w};
  window.N3->trigger();
  EXPECT_TRUE(window.Memo1->Lines().empty());
  EXPECT_EQ(CheckProtocol, std::vector<std::string>{"ошибок нет "_w});
  window.N1->trigger();
  EXPECT_EQ(Printed(printer), (Log{"begin landscape", "end"}));
}

// The caption given to ShowWithCaption is temporary: closing the window brings back the one set
// before it, not the caption the window was created with.
TEST_F(ProtocolWindowTest, AnOwnCaptionLastsUntilTheWindowCloses) {
  window.SetCaption("Протокол свода"_w);
  window.ShowWithCaption("Протокол ввода изменений"_w);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Caption(), "Протокол ввода изменений"_w);
  window.N2->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.Caption(), "Протокол свода"_w);
}

// A check protocol of 300 lines as the checks write it: table headings, rule lines, long
// texts, empty lines.
std::vector<std::string> LongProtocol() {
  std::vector<std::string> lines;
  // A pass adds five lines, so the loop stops after 60 passes with exactly 300, the number by
  // which the page test recognises this protocol.
  for (int i = 0; lines.size() < 300; ++i) {
    lines.push_back("Таблица "_w + std::to_string(i % 5 + 1));
    // A line of 90 characters with '-' as the 30th, which switches to size 8; the "Таблица"
    // heading of the next pass switches back to 12, so the print keeps changing fonts.
    lines.push_back(LineWith30th('-', std::string(60, '-')));
    lines.push_back("графа 5Сумма категорий Защитных лесов,вып.функции не равна итого строка "_w +
                    std::to_string(i) + " невязка =      12,5"_w);
    lines.push_back("");
    lines.push_back("ошибок нет "_w);
  }
  return lines;
}

// One line of 200 characters of protocol text.
std::string WideLine() {
  std::string line;
  while (line.size() < 200) line += "графа 5Сумма категорий Защитных лесов,вып.функции "_w;
  // The text holds one byte per character, so cutting at 200 cannot split a letter.
  return line.substr(0, 200);
}

TEST(ProtocolPrintOnThePageTest, EveryCharacterOfEveryLineIsDrawnInsideThePage) {
  TRecordingPrinter printer(300);
  SetPrinter(&printer);
  TForm13 window;
  for (const auto& [what, lines] :
       {std::pair{"300 lines", LongProtocol()}, {"200 characters", Log{WideLine()}}})
    for (const bool portrait : {true, false}) {
      const std::string where = std::string(what) + (portrait ? " portrait" : " landscape");
      window.Memo1->SetLines(lines);
      window.Portrait = portrait ? 1 : 0;
      window.N1->trigger();  // "Печать"

      // The printer is shared by the four passes and gathers their jobs, so the current one is the
      // last.
      const TRecordingPrinter::Job& job = printer.jobs.back();
      // An A4 sheet is 210 by 297 mm: 210 / 25.4 x 300 is about 2480 pixels and 297 / 25.4 x 300
      // about 3508. Landscape swaps the two.
      const int width = portrait ? 2480 : 3508;  // an A4 sheet at 300 pixels per inch
      const int height = portrait ? 3508 : 2480;
      // A separate canvas of the same resolution measures the texts, each in the font it was drawn
      // with, so the recorded job stays untouched.
      TRecordingCanvas measure(300);
      std::string drawn;
      std::vector<std::string> outside;
      // Starts at 1 because the first page comes with the job and has no NewPage call.
      int pages = 1;
      for (const CanvasCall& call : job.calls) {
        pages += call.kind == CanvasCall::NewPage ? 1 : 0;
        if (call.kind != CanvasCall::TextOut) continue;
        measure.Font = call.font;
        // A text may end exactly at the right or lower edge; it counts as outside only beyond it.
        if (call.x < 0 || call.y < 0 || call.x + measure.TextWidth(call.text) > width ||
            call.y + measure.TextHeight(call.text) > height)
          outside.push_back(std::to_string(call.y) + ": " + Utf8(call.text));
        drawn += call.text;
      }
      // The lines are joined without separators, as the drawn pieces are, so a character lost,
      // doubled or moved by the wrapping makes the two differ, even a blank at a break. None of
      // the lines begins with '+', which would keep it from being printed.
      std::string expected;
      for (const std::string& line : lines) expected += line;
      EXPECT_EQ(Utf8(drawn), Utf8(expected)) << where;
      // The message is built only when the check fails, so front() is not called on an empty list.
      EXPECT_TRUE(outside.empty()) << where << ": " << outside.size() << " texts outside, first "
                                   << outside.front();
      // The 300 lines must take more than one page, while the single wide line must wrap and stay
      // on one.
      EXPECT_EQ(pages > 1, lines.size() == 300) << where << ": " << pages << " pages";
    }
  SetPrinter(nullptr);
}

}  // namespace
