#include "services/protocol_printer.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <stdexcept>

#include "toolkit/qtext.h"

namespace {

ProtocolPrinter* g_testPrinter = nullptr;

QFont PrinterFont(const std::string& name) {
  QFont font(QString::fromStdString(name));
  font.setStyleHint(name.rfind("Courier", 0) == 0 ? QFont::TypeWriter : QFont::Serif);
  return font;
}

class QtProtocolPrinter : public ProtocolPrinter {
 public:
  QtProtocolPrinter() : printer_(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution) {}

  void BeginDoc(bool landscape, const std::string& fontName, int fontSize) override {
    if (QPrinterInfo::defaultPrinterName().isEmpty()) throw std::runtime_error("There is no default printer currently selected");
    printer_.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (!painter_.begin(&printer_)) throw std::runtime_error("Printer selected is not valid");
    font_ = PrinterFont(fontName);
    SetFontSize(fontSize);
  }
  void EndDoc() override {
    if (painter_.isActive()) painter_.end();
  }
  void NewPage() override { printer_.newPage(); }
  int FontHeight(int fontSize) const override { return (fontSize * printer_.resolution() + 36) / 72; }
  void SetFontSize(int fontSize) override {
    font_.setPixelSize(FontHeight(fontSize));
    if (painter_.isActive()) painter_.setFont(font_);
  }
  void TextOut(int x, int y, const std::string& text) override {
    painter_.drawText(x, y + painter_.fontMetrics().ascent(), ToQ(text));
  }

 private:
  QPrinter printer_;
  QPainter painter_;
  QFont font_;
};

}  // namespace

std::unique_ptr<ProtocolPrinter> DefaultProtocolPrinter() { return std::make_unique<QtProtocolPrinter>(); }

void SetProtocolPrinterForTesting(ProtocolPrinter* printer) { g_testPrinter = printer; }

ProtocolPrinter& ProtocolPrinterInUse(std::unique_ptr<ProtocolPrinter>& holder) {
  if (g_testPrinter != nullptr) return *g_testPrinter;
  holder = DefaultProtocolPrinter();
  return *holder;
}
