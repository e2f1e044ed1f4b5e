#include "toolkit/canvas.h"

#include <QFontMetrics>
#include <QPainter>
#include <cmath>

#include "toolkit/colors.h"
#include "toolkit/qtext.h"

int TFont::Height() const { return -static_cast<int>(std::lround(Size * PixelsPerInch / 72.0)); }

QFont ToQFont(const TFont& font) {
  const QString name = ToQ(font.Name);
  QFont q(name);
  if (name.contains("Courier", Qt::CaseInsensitive))
    q.setStyleHint(QFont::TypeWriter);
  else if (name.contains("Times", Qt::CaseInsensitive))
    q.setStyleHint(QFont::Serif);
  else
    q.setStyleHint(QFont::SansSerif);
  q.setPixelSize(std::max(1, std::abs(font.Height())));
  q.setBold(font.Bold);
  q.setItalic(font.Italic);
  return q;
}

int TCanvas::TextWidth(std::string_view text) const {
  return QFontMetrics(ToQFont(Font)).horizontalAdvance(ToQ(text));
}

int TCanvas::TextHeight(std::string_view) const { return QFontMetrics(ToQFont(Font)).height(); }

TPainterCanvas::TPainterCanvas(QPainter& painter, int pixelsPerInch) : painter_(painter) {
  Font.PixelsPerInch = pixelsPerInch;
}

void TPainterCanvas::FillRect(const TRect& rect) {
  painter_.fillRect(rect.Left, rect.Top, rect.Width(), rect.Height(), ToQColor(Brush.Color));
}

void TPainterCanvas::TextOut(int x, int y, std::string_view text) {
  const QFont font = ToQFont(Font);
  const QFontMetrics metrics(font);
  const QString q = ToQ(text);
  painter_.fillRect(x, y, metrics.horizontalAdvance(q), metrics.height(), ToQColor(Brush.Color));
  painter_.setFont(font);
  painter_.setPen(ToQColor(Font.Color));
  painter_.drawText(x, y + metrics.ascent(), q);
}

void TRecordingCanvas::FillRect(const TRect& rect) {
  calls.push_back(CanvasCall{CanvasCall::FillRect, rect, 0, 0, {}, Font, Brush});
}

void TRecordingCanvas::TextOut(int x, int y, std::string_view text) {
  calls.push_back(CanvasCall{CanvasCall::TextOut, {}, x, y, std::string(text), Font, Brush});
}

void TRecordingCanvas::RecordNewPage() { calls.push_back(CanvasCall{CanvasCall::NewPage, {}, 0, 0, {}, Font, Brush}); }

std::vector<std::string> TRecordingCanvas::Texts() const {
  std::vector<std::string> texts;
  for (const CanvasCall& call : calls)
    if (call.kind == CanvasCall::TextOut) texts.push_back(call.text);
  return texts;
}
