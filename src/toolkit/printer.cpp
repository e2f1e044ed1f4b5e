/*
 * Runs print jobs from BeginDoc through drawing and NewPage to EndDoc, either on a QPrinter or as
 * a record in memory. The Qt printer keeps a job's objects in job_, whose presence means printing;
 * the font passes from the idle canvas to the job's canvas and back, so it outlasts the job. The
 * recording printer gathers calls in one canvas and copies them into the job at EndDoc. Printer()
 * returns the replacement given to SetPrinter, else a default built on first need.
 */
#include "toolkit/printer.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cstdlib>
#include <stdexcept>

#include "platform/files.h"
#include "platform/text.h"

// Members are destroyed in reverse order: the canvas goes before the painter it was built on, and
// the painter before its printer.
struct TQtPrinter::Job {
  QPrinter printer{QPrinter::HighResolution};
  QPainter painter;
  std::unique_ptr<TPainterCanvas> canvas;
};

TQtPrinter::TQtPrinter() = default;

TQtPrinter::TQtPrinter(std::string pdfPath) : pdfPath_(std::move(pdfPath)) {}

TQtPrinter::~TQtPrinter() {
  if (job_) EndDoc();
}

void TQtPrinter::BeginDoc() {
  if (job_) throw std::runtime_error("Printing in progress");
  // The job stays local until the painter has begun, so a throw on the way leaves job_ null and
  // Printing() false.
  auto job = std::make_unique<Job>();
  if (!pdfPath_.empty()) {
    job->printer.setOutputFormat(QPrinter::PdfFormat);
    job->printer.setOutputFileName(QString::fromStdString(files::SystemPath(pdfPath_)));
  } else if (QPrinterInfo::defaultPrinter().isNull()) {
    throw std::runtime_error("There is no default printer currently selected");
  }
  // Must precede begin(), which starts the first page. Orientation is not read again during the
  // job.
  job->printer.setPageOrientation(Orientation == poLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
  if (!job->painter.begin(&job->printer)) throw std::runtime_error("Printer is not currently printing");
  job->canvas = std::make_unique<TPainterCanvas>(job->painter, job->printer.resolution());
  job->canvas->Font = idleCanvas_.Font;
  job_ = std::move(job);
}

void TQtPrinter::NewPage() {
  if (!job_) throw std::runtime_error("Printer is not currently printing");
  job_->printer.newPage();
}

void TQtPrinter::EndDoc() {
  if (!job_) return;
  idleCanvas_.Font = job_->canvas->Font;
  job_->painter.end();
  job_.reset();
}

// Fetch the canvas again after BeginDoc and after EndDoc: the first switches to the job's canvas,
// the second destroys it.
TCanvas& TQtPrinter::Canvas() { return job_ ? static_cast<TCanvas&>(*job_->canvas) : idleCanvas_; }

int TQtPrinter::PageWidth() const { return job_ ? job_->printer.width() : 0; }

int TQtPrinter::PageHeight() const { return job_ ? job_->printer.height() : 0; }

void TRecordingPrinter::BeginDoc() {
  printing_ = true;
  canvas_.calls.clear();
  jobs.push_back(Job{Orientation, {}, false});
}

void TRecordingPrinter::NewPage() {
  canvas_.RecordNewPage();
}

void TRecordingPrinter::EndDoc() {
  if (!printing_) return;
  printing_ = false;
  // Until this copy the job's list of calls is empty; the next BeginDoc clears the canvas but not
  // the copy.
  jobs.back().calls = canvas_.calls;
  jobs.back().ended = true;
}

namespace {

QSize A4Sheet(TPrinterOrientation orientation, int pixelsPerInch) {
  const QSize portrait = QPageSize(QPageSize::A4).sizePixels(pixelsPerInch);
  return orientation == poLandscape ? portrait.transposed() : portrait;
}

}  // namespace

int TRecordingPrinter::PageWidth() const {
  // Uses the orientation stored at BeginDoc, so changing Orientation during a job does not alter
  // its page size.
  return printing_ ? A4Sheet(jobs.back().orientation, canvas_.PixelsPerInch()).width() : 0;
}

int TRecordingPrinter::PageHeight() const {
  return printing_ ? A4Sheet(jobs.back().orientation, canvas_.PixelsPerInch()).height() : 0;
}

namespace {

TPrinter& DefaultPrinter() {
  // The environment variable is read once, when the default printer is first needed; unset or
  // empty, it selects the system's printer.
  static TQtPrinter printer = [] {
    const char* pdf = std::getenv("GLRDYN_PRINTER_PDF");
    return pdf != nullptr && *pdf != '\0' ? TQtPrinter(text::Utf8ToCp1251(pdf)) : TQtPrinter();
  }();
  return printer;
}

TPrinter* g_printer = nullptr;

}  // namespace

TPrinter& Printer() { return g_printer != nullptr ? *g_printer : DefaultPrinter(); }

void SetPrinter(TPrinter* printer) { g_printer = printer; }
