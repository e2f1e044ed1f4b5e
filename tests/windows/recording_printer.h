// A printer for tests: its print jobs and pages, and every text drawn on its recording
// canvas, as lines "y size: text" (UTF-8) between "begin ..." and "end".
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/text.h"
#include "services/protocol_printer.h"

class RecordingPrinter : public ProtocolPrinter {
 public:
  // 720 pixels per inch: a font of size s is 10 s pixels high.
  explicit RecordingPrinter(int pixelsPerInch = 720) : pixelsPerInch_(pixelsPerInch), canvas_(this, pixelsPerInch) {}

  int PixelsPerInch() const override { return pixelsPerInch_; }
  void BeginDoc(bool landscape) override { log.push_back(landscape ? "begin landscape" : "begin portrait"); }
  void EndDoc() override { log.push_back("end"); }
  void NewPage() override {
    canvas_.RecordNewPage();
    log.push_back("new page");
  }
  TCanvas& Canvas() override { return canvas_; }

  std::vector<std::string> log;
  std::vector<std::string> fontNames;  // of every text drawn
  std::string failOn;                  // a text whose drawing fails

 private:
  class LoggingCanvas : public TRecordingCanvas {
   public:
    LoggingCanvas(RecordingPrinter* printer, int pixelsPerInch) : TRecordingCanvas(pixelsPerInch), printer_(printer) {}
    void TextOut(int x, int y, std::string_view text) override {
      if (text == printer_->failOn) throw std::runtime_error("Printer is out of paper");
      TRecordingCanvas::TextOut(x, y, text);
      printer_->log.push_back((x == 5 ? "" : "x=" + std::to_string(x) + " ") + std::to_string(y) + " " +
                              std::to_string(Font.Size) + ": " + text::Cp1251ToUtf8(text));
      printer_->fontNames.push_back(Font.Name);
    }

   private:
    RecordingPrinter* printer_;
  };

  int pixelsPerInch_;
  LoggingCanvas canvas_;
};
