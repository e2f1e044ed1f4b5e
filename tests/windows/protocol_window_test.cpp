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
        log.push_back((call.x == ProtocolPrintLeft ? "" : "x=" + std::to_string(call.x) + " ") +
                      std::to_string(call.y) + " " + std::to_string(call.font.Size) + ": " + Utf8(call.text));
      }
    }
    if (job.ended) log.push_back("end");
  }
  return log;
}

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

TEST(ProtocolPrintTest, EachLineMovesDownByTheFontHeightPlusTwoPlusItsIndex) {
  // 300 pixels per inch: size 12 is 50 pixels high.
  EXPECT_EQ(Print({"a", "b", "c"}, true, 300),
            (Log{"begin portrait", "62 12: a", "115 12: b", "169 12: c", "end"}));
}

TEST(ProtocolPrintTest, LayoutCases) {
  const std::string dash = LineWith30th('-');
  const std::string both = LineWith30th('-', "Таблица"_w);
  const std::string short29 = std::string(28, 'a') + "-";
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    Log expected;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    Log expected = {"begin portrait"};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back("end");
    EXPECT_EQ(Print(c.lines, true), expected) << c.what;
  }
}

TEST(ProtocolPrintTest, LandscapeUsesTheSmallFixedFontAndNeverBreaksByPageHeight) {
  TRecordingPrinter printer(720);
  PrintProtocol(std::vector<std::string>(400, "x"), false, printer);
  const Log log = Printed(printer);
  ASSERT_EQ(log.size(), 402u);
  EXPECT_EQ(log.front(), "begin landscape");
  EXPECT_EQ(log[400], std::to_string(10 + 400 * 82 + 399 * 400 / 2) + " 8: x");
  EXPECT_EQ(FontNames(printer), std::vector<std::string>(400, "Courier New Cyr"));
}

// A printer whose canvas fails on one text.
class FailingPrinter : public TRecordingPrinter {
 public:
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
      if (text == "b") throw std::runtime_error("Printer is out of paper");
      TRecordingCanvas::TextOut(x, y, text);
    }
  };
  bool printing_ = false;
  FailingCanvas failing_;
};

TEST(ProtocolPrintTest, APrinterErrorStillEndsTheJob) {
  FailingPrinter printer;
  EXPECT_THROW(PrintProtocol({"a", "b", "c"}, true, printer), std::runtime_error);
  ASSERT_EQ(printer.jobs.size(), 1u);
  EXPECT_TRUE(printer.jobs[0].ended);
  EXPECT_FALSE(printer.Printing());
}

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
  ASSERT_EQ(window.MainMenu1->actions().size(), 3);
  EXPECT_EQ(window.MainMenu1->actions()[0], window.N1);
  EXPECT_EQ(window.MainMenu1->actions()[1], window.N3);
  EXPECT_EQ(window.MainMenu1->actions()[2], window.N2);
}

TEST_F(ProtocolWindowTest, PrintFromTheMenuPrintsTheMemoInItsOrientation) {
  window.Memo1->SetLines({"проверка таблицы 1"_w, "ошибок нет "_w});
  window.Portrait = 1;
  window.N1->trigger();
  EXPECT_EQ(Printed(printer),
            (Log{"begin portrait", "132 12: проверка таблицы 1", "255 12: ошибок нет ", "end"}));
}

TEST_F(ProtocolWindowTest, ClearThenPrintMakesAnEmptyJobAndLeavesTheModelProtocol) {
  CheckProtocol = {"ошибок нет "_w};
  window.N3->trigger();
  EXPECT_TRUE(window.Memo1->Lines().empty());
  EXPECT_EQ(CheckProtocol, std::vector<std::string>{"ошибок нет "_w});
  window.N1->trigger();
  EXPECT_EQ(Printed(printer), (Log{"begin landscape", "end"}));
}

TEST_F(ProtocolWindowTest, AnOwnCaptionLastsUntilTheWindowCloses) {
  window.SetCaption("Протокол свода"_w);
  window.ShowWithCaption("Протокол ввода изменений"_w);
  EXPECT_TRUE(window.isVisible());
  EXPECT_EQ(window.Caption(), "Протокол ввода изменений"_w);
  window.N2->trigger();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(window.Caption(), "Протокол свода"_w);
}

}  // namespace
