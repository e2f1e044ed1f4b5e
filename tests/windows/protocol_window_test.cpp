#include "services/protocol_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/table_store.h"
#include "platform/text.h"
#include "recording_printer.h"
#include "services/protocol_printer.h"
#include "toolkit/memo_lines.h"

namespace {

using Log = std::vector<std::string>;

// A line of 30 characters or more whose 30th character is given.
std::string LineWith30th(char c, std::string_view tail = "") {
  return std::string(29, 'a') + c + std::string(tail);
}
std::string Utf8(const std::string& cp1251) { return text::Cp1251ToUtf8(cp1251); }

Log Print(const std::vector<std::string>& lines, bool portrait, int pixelsPerInch = 720) {
  RecordingPrinter printer(pixelsPerInch);
  PrintProtocol(lines, portrait, printer);
  return printer.log;
}

TEST(ProtocolPrintTest, EachLineMovesDownByTheFontHeightPlusTwoPlusItsIndex) {
  // 300 pixels per inch: size 12 is 50 pixels high.
  EXPECT_EQ(Print({"a", "b", "c"}, true, 300), (Log{"begin portrait", "62 12: a", "115 12: b", "169 12: c", "end"}));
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
      {"empty lines print nothing and add no space, but count in the index", {"a", "", "b"}, {"132 12: a", "256 12: b"}},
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
  RecordingPrinter printer;
  PrintProtocol(std::vector<std::string>(400, "x"), false, printer);
  ASSERT_EQ(printer.log.size(), 402u);
  EXPECT_EQ(printer.log.front(), "begin landscape");
  EXPECT_EQ(printer.log[400], std::to_string(10 + 400 * 82 + 399 * 400 / 2) + " 8: x");
  EXPECT_EQ(printer.fontNames, std::vector<std::string>(400, "Courier New Cyr"));
}

TEST(ProtocolPrintTest, APrinterErrorStillEndsTheJob) {
  RecordingPrinter printer;
  printer.failOn = "b";
  EXPECT_THROW(PrintProtocol({"a", "b", "c"}, true, printer), std::runtime_error);
  EXPECT_EQ(printer.log, (Log{"begin portrait", "132 12: a", "end"}));
  EXPECT_EQ(printer.fontNames, std::vector<std::string>{"Times Roman Cyr"});
}

class ProtocolWindowTest : public ::testing::Test {
 protected:
  ProtocolWindowTest() { SetProtocolPrinterForTesting(&printer); }
  ~ProtocolWindowTest() override {
    SetProtocolPrinterForTesting(nullptr);
    ResetTableStoreForTesting();
  }
  RecordingPrinter printer;
  TForm13 window;
};

TEST_F(ProtocolWindowTest, StartsAsTheResourceHasIt) {
  EXPECT_EQ(window.Caption(), "Протокол ошибок"_w);
  EXPECT_EQ(MemoLines(window.Memo1), std::vector<std::string>{"Memo1"});
  EXPECT_EQ(window.Portrait, 0);
  ASSERT_EQ(window.MainMenu1->actions().size(), 3);
  EXPECT_EQ(window.MainMenu1->actions()[0], window.N1);
  EXPECT_EQ(window.MainMenu1->actions()[1], window.N3);
  EXPECT_EQ(window.MainMenu1->actions()[2], window.N2);
}

TEST_F(ProtocolWindowTest, PrintFromTheMenuPrintsTheMemoInItsOrientation) {
  SetMemoLines(window.Memo1, {"проверка таблицы 1"_w, "ошибок нет "_w});
  window.Portrait = 1;
  window.N1->trigger();
  EXPECT_EQ(printer.log, (Log{"begin portrait", "132 12: проверка таблицы 1", "255 12: ошибок нет ", "end"}));
}

TEST_F(ProtocolWindowTest, ClearThenPrintMakesAnEmptyJobAndLeavesTheModelProtocol) {
  CheckProtocol = {"ошибок нет "_w};
  window.N3->trigger();
  EXPECT_TRUE(MemoLines(window.Memo1).empty());
  EXPECT_EQ(CheckProtocol, std::vector<std::string>{"ошибок нет "_w});
  window.N1->trigger();
  EXPECT_EQ(printer.log, (Log{"begin landscape", "end"}));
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
