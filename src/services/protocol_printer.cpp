/*
 * Plays a finished print layout onto a printer as one job and picks the printer to use.
 * PrintProtocol has the lines laid out first, then opens the job and turns each step into a page
 * break or a text at its position. The printer behind it is a thin wrapper over QPrinter and
 * QPainter, whose canvas exists only while a job is open. A printer set for tests takes precedence
 * over the system's default one.
 */
#include "services/protocol_printer.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <optional>
#include <stdexcept>

#include "services/protocol_print.h"

namespace {

ProtocolPrinter* g_testPrinter = nullptr;

class QtProtocolPrinter : public ProtocolPrinter {
 public:
  QtProtocolPrinter() : printer_(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution) {}

  int PixelsPerInch() const override { return printer_.resolution(); }

  void BeginDoc(bool landscape) override {
    // Checked at the start of a job, before any Qt call that would need a printer; the orientation
    // is then set before the painter begins, so the first page already has it.
    if (QPrinterInfo::defaultPrinterName().isEmpty())
      throw std::runtime_error("There is no default printer currently selected");
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!painter_.begin(&printer_)) throw std::runtime_error("Printer selected is not valid");
    canvas_.emplace(painter_, printer_.resolution());
  }
  void EndDoc() override {
    if (painter_.isActive()) painter_.end();
    canvas_.reset();
  }
  void NewPage() override { printer_.newPage(); }
  TCanvas& Canvas() override { return *canvas_; }

 private:
  QPrinter printer_;
  QPainter painter_;
  std::optional<TPainterCanvas> canvas_;
};

}  // namespace

void PrintProtocol(const std::vector<std::string>& lines, bool portrait, ProtocolPrinter& printer) {
  const int pixelsPerInch = printer.PixelsPerInch();
  const ProtocolPrintLayout layout = LayOutProtocolPrint(lines, portrait, [pixelsPerInch](int size) {
    TFont font;
    font.Size = size;
    font.PixelsPerInch = pixelsPerInch;
    return std::abs(font.Height());
  });
  // Stands outside the try block: when BeginDoc throws, EndDoc is not called for a job that never
  // opened.
  printer.BeginDoc(layout.landscape);
  try {
    TCanvas& canvas = printer.Canvas();
    canvas.Font.Name = layout.fontName;
    canvas.Font.Size = layout.startFontSize;
    for (const ProtocolPrintStep& step : layout.steps) {
      canvas.Font.Size = step.fontSize;
      if (step.kind == ProtocolPrintStep::NewPage)
        printer.NewPage();
      else
        canvas.TextOut(ProtocolPrintLeft, step.y, step.text);
    }
  } catch (...) {
    printer.EndDoc();
    throw;
  }
  printer.EndDoc();
}

std::unique_ptr<ProtocolPrinter> DefaultProtocolPrinter() { return std::make_unique<QtProtocolPrinter>(); }

void SetProtocolPrinterForTesting(ProtocolPrinter* printer) { g_testPrinter = printer; }

// With a test printer set, holder stays as it was. Otherwise the result points into holder, so the
// caller must keep holder alive while it uses the reference.
ProtocolPrinter& ProtocolPrinterInUse(std::unique_ptr<ProtocolPrinter>& holder) {
  if (g_testPrinter != nullptr) return *g_testPrinter;
  holder = DefaultProtocolPrinter();
  return *holder;
}
