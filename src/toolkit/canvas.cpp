/*
 * Maps fonts given in points to pixel-sized Qt fonts and offers two canvases: one paints through a
 * QPainter, the other records the calls in order. Both use the Font and Brush that are current at
 * the moment of a call, so the caller sets them first. Measuring and drawing go through the same
 * font, which keeps computed widths in step with the output.
 */
#include "toolkit/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "toolkit/colors.h"
#include "toolkit/qtext.h"

namespace {
// A point is 1/72 inch; rounding to nearest turns size 8 at 96 pixels per inch (10.67) into 11.
int PointsToPixels(int size, int pixelsPerInch) { return static_cast<int>(std::lround(size * pixelsPerInch / 72.0)); }
}  // namespace

QFont ToQFont(const TFont& font, int pixelsPerInch) {
  const QString name = ToQ(font.Name);
  QFont q(name);
  // The hint guides Qt to a similar typeface when the named one is not installed.
  if (name.contains("Courier", Qt::CaseInsensitive))
    q.setStyleHint(QFont::TypeWriter);
  else if (name.contains("Times", Qt::CaseInsensitive))
    q.setStyleHint(QFont::Serif);
  else
    q.setStyleHint(QFont::SansSerif);
  // Qt accepts only pixel sizes above 0, so a size that rounds to 0 becomes 1.
  q.setPixelSize(std::max(1, PointsToPixels(font.Size, pixelsPerInch)));
  q.setBold(font.Bold);
  q.setItalic(font.Italic);
  if (name.contains("Narrow", Qt::CaseInsensitive)) q.setStretch(QFont::Condensed);
  return q;
}

// Negative as in the Windows convention, where it means character height without leading: size 10
// at 96 pixels per inch gives -13.
int TCanvas::FontHeight() const { return -PointsToPixels(Font.Size, pixelsPerInch_); }

int TCanvas::TextWidth(std::string_view text) const { return QFontMetrics(QtFont()).horizontalAdvance(ToQ(text)); }

int TCanvas::TextHeight(std::string_view) const { return QFontMetrics(QtFont()).height(); }

TPainterCanvas::TPainterCanvas(QPainter& painter, int pixelsPerInch) : TCanvas(pixelsPerInch), painter_(painter) {}

void TPainterCanvas::FillRect(const TRect& rect) {
  painter_.fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(), ToQColor(Brush.Color));
}

int TPainterCanvas::TextWidth(std::string_view text) const {
  // Measures for the painter's device, as TextOut does, since metrics for the screen can differ
  // from those of a printer.
  return QFontMetrics(QtFont(), painter_.device()).horizontalAdvance(ToQ(text));
}

int TPainterCanvas::TextHeight(std::string_view) const {
  return QFontMetrics(QtFont(), painter_.device()).height();
}

void TPainterCanvas::TextOut(int x, int y, std::string_view text) {
  const QFont font = QtFont();
  const QFontMetrics metrics(font, painter_.device());
  const QString q = ToQ(text);
  // The background goes first, or it would cover the text.
  painter_.fillRect(x, y, metrics.horizontalAdvance(q), metrics.height(), ToQColor(Brush.Color));
  painter_.setFont(font);
  painter_.setPen(ToQColor(Font.Color));
  // y is the top of the text, but drawText expects the baseline, so the ascent is added.
  painter_.drawText(x, y + metrics.ascent(), q);
}

void TRecordingCanvas::FillRect(const TRect& rect) {
  calls.push_back(CanvasCall{CanvasCall::FillRect, rect, 0, 0, {}, Font, Brush});
}

void TRecordingCanvas::TextOut(int x, int y, std::string_view text) {
  // Copies the text, because the view may not outlive the call.
  calls.push_back(CanvasCall{CanvasCall::TextOut, {}, x, y, std::string(text), Font, Brush});
}

void TRecordingCanvas::RecordNewPage() { calls.push_back(CanvasCall{CanvasCall::NewPage, {}, 0, 0, {}, Font, Brush}); }

std::vector<std::string> TRecordingCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const CanvasCall& call : calls)
    if (call.kind == CanvasCall::TextOut) texts.push_back(call.text);
  return texts;
}
