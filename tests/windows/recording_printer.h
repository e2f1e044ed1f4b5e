// A printer for tests: records every call of a print job; the font height of a size is
// given by the test.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "services/protocol_print.h"

struct PrinterCall {
  enum Kind { BeginDoc, EndDoc, NewPage, TextOut };
  Kind kind = TextOut;
  int y = 0;
  int fontSize = 0;
  std::string text;  // TextOut; the font name for BeginDoc
  bool landscape = false;
  bool operator==(const PrinterCall&) const = default;
};

class RecordingPrinter : public ProtocolPrinter {
 public:
  explicit RecordingPrinter(std::function<int(int)> height = [](int size) { return size * 10; })
      : height_(std::move(height)) {}

  void BeginDoc(bool landscape, const std::string& fontName, int fontSize) override {
    size_ = fontSize;
    calls.push_back({PrinterCall::BeginDoc, 0, fontSize, fontName, landscape});
  }
  void EndDoc() override { calls.push_back({PrinterCall::EndDoc, 0, size_, {}, false}); }
  void NewPage() override { calls.push_back({PrinterCall::NewPage, 0, size_, {}, false}); }
  int FontHeight(int fontSize) const override { return height_(fontSize); }
  void SetFontSize(int fontSize) override { size_ = fontSize; }
  void TextOut(int x, int y, const std::string& text) override {
    if (x != ProtocolPrintLeft) throw std::logic_error("text drawn off the left margin");
    if (text == failOn) throw std::runtime_error("Printer is out of paper");
    calls.push_back({PrinterCall::TextOut, y, size_, text, false});
  }

  std::vector<PrinterCall> calls;
  std::string failOn;  // a text whose drawing fails

 private:
  std::function<int(int)> height_;
  int size_ = 0;
};

inline PrinterCall Text(int y, int size, std::string text) { return {PrinterCall::TextOut, y, size, std::move(text), false}; }
