#include "services/protocol_window.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "model/table_store.h"
#include "platform/text.h"
#include "recording_printer.h"
#include "services/protocol_printer.h"
#include "toolkit/memo_lines.h"

namespace {

using Calls = std::vector<PrinterCall>;

PrinterCall Begin(bool landscape, const std::string& font, int size) {
  return {PrinterCall::BeginDoc, 0, size, font, landscape};
}
PrinterCall End(int size) { return {PrinterCall::EndDoc, 0, size, {}, false}; }
PrinterCall Page(int size) { return {PrinterCall::NewPage, 0, size, {}, false}; }

// A line of 30 characters or more whose 30th character is given.
std::string LineWith30th(char c, std::string_view tail = "") {
  return std::string(29, 'a') + c + std::string(tail);
}

Calls Print(const std::vector<std::string>& lines, bool portrait, std::function<int(int)> height) {
  RecordingPrinter printer(std::move(height));
  PrintProtocol(lines, portrait, printer);
  return printer.calls;
}

TEST(ProtocolPrintTest, EachLineMovesDownByTheFontHeightPlusTwoPlusItsIndex) {
  const auto fifty = [](int) { return 50; };
  EXPECT_EQ(Print({"a", "b", "c"}, true, fifty),
            (Calls{Begin(false, "Times Roman Cyr", 12), Text(62, 12, "a"), Text(115, 12, "b"), Text(169, 12, "c"),
                   End(12)}));
}

TEST(ProtocolPrintTest, LayoutCases) {
  const auto tenPerPoint = [](int size) { return size * 10; };
  const std::string table = "Таблица 1"_w;
  struct Case {
    const char* what;
    std::vector<std::string> lines;
    Calls expected;
  };
  const Case cases[] = {
      {"empty lines print nothing and add no space, but count in the index",
       {"a", "", "b"},
       {Text(132, 12, "a"), Text(132 + 122 + 2, 12, "b")}},
      {"a '+' line begins a page at the top and is not printed",
       {"a", "+next", "b"},
       {Text(132, 12, "a"), Page(12), Text(10 + 122 + 2, 12, "b")}},
      {"a '-' at the 30th character switches to size 8, which stays",
       {LineWith30th('-'), "b"},
       {Text(10 + 82, 8, LineWith30th('-')), Text(92 + 82 + 1, 8, "b")}},
      {"a line of 29 characters ending in '-' changes nothing",
       {std::string(28, 'a') + "-"},
       {Text(132, 12, std::string(28, 'a') + "-")}},
      {"'Таблица' after a '-' line goes back to 12",
       {LineWith30th('-'), table},
       {Text(92, 8, LineWith30th('-')), Text(92 + 122 + 1, 12, table)}},
      {"a line meeting both rules ends at 12",
       {LineWith30th('-', "Таблица"_w)},
       {Text(132, 12, LineWith30th('-', "Таблица"_w))}},
      {"a '+' line changes the font as any other line",
       {"a", LineWith30th('-').replace(0, 1, "+"), "b"},
       {Text(132, 12, "a"), Page(8), Text(10 + 82 + 2, 8, "b")}},
  };
  for (const Case& c : cases) {
    Calls expected = {Begin(false, "Times Roman Cyr", 12)};
    expected.insert(expected.end(), c.expected.begin(), c.expected.end());
    expected.push_back(End(c.expected.back().fontSize));
    EXPECT_EQ(Print(c.lines, true, tenPerPoint), expected) << c.what;
  }
}

TEST(ProtocolPrintTest, LandscapeUsesTheSmallFixedFontAndNeverBreaksByPageHeight) {
  std::vector<std::string> lines(400, "x");
  const Calls calls = Print(lines, false, [](int size) { return size * 10; });
  ASSERT_EQ(calls.size(), 402u);
  EXPECT_EQ(calls.front(), Begin(true, "Courier New Cyr", 8));
  EXPECT_EQ(calls[400], Text(10 + 400 * 82 + 399 * 400 / 2, 8, "x"));
  EXPECT_EQ(std::count_if(calls.begin(), calls.end(), [](const PrinterCall& c) { return c.kind == PrinterCall::NewPage; }), 0);
}

TEST(ProtocolPrintTest, APrinterErrorStillEndsTheJob) {
  RecordingPrinter printer;
  printer.failOn = "b";
  EXPECT_THROW(PrintProtocol({"a", "b", "c"}, true, printer), std::runtime_error);
  EXPECT_EQ(printer.calls, (Calls{Begin(false, "Times Roman Cyr", 12), Text(132, 12, "a"), End(12)}));
}

class ProtocolWindowTest : public ::testing::Test {
 protected:
  ProtocolWindowTest() { SetProtocolPrinterForTesting(&printer); }
  ~ProtocolWindowTest() override { SetProtocolPrinterForTesting(nullptr); }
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
  EXPECT_EQ(printer.calls, (Calls{Begin(false, "Times Roman Cyr", 12), Text(132, 12, "проверка таблицы 1"_w),
                                  Text(132 + 122 + 1, 12, "ошибок нет "_w), End(12)}));
}

TEST_F(ProtocolWindowTest, ClearThenPrintMakesAnEmptyJobAndLeavesTheModelProtocol) {
  CheckProtocol = {"ошибок нет "_w};
  window.N3->trigger();
  EXPECT_TRUE(MemoLines(window.Memo1).empty());
  EXPECT_EQ(CheckProtocol, std::vector<std::string>{"ошибок нет "_w});
  window.N1->trigger();
  EXPECT_EQ(printer.calls, (Calls{Begin(true, "Courier New Cyr", 8), End(8)}));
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
