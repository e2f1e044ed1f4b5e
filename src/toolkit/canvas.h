// A drawing surface as the design's paint and print code uses it: a font and a brush, and
// rectangles and texts drawn at pixel positions. One canvas paints with Qt (widgets, the
// printer); the recording canvas keeps every call for tests.
#pragma once

#include <QFont>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class QPainter;

struct TRect {
  int Left = 0;
  int Top = 0;
  int Right = 0;
  int Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TRect&) const = default;
};

struct TFont {
  std::string Name = "Arial";
  int Size = 8;  // points
  bool Bold = false;
  bool Italic = false;
  std::int32_t Color = 0;  // 0x00BBGGRR
  bool operator==(const TFont&) const = default;
};

struct TBrush {
  std::int32_t Color = static_cast<std::int32_t>(0xFFFFFF);
  bool operator==(const TBrush&) const = default;
};

// The Qt font for a design font on a surface of the given resolution; the names of the
// design ("Times Roman Cyr", "Courier New Cyr", "Arial Narrow") reach their metric twins
// through the application's font substitutions (desktop_setup.h), else an installed font
// of the same kind.
QFont ToQFont(const TFont& font, int pixelsPerInch = 96);

class TCanvas {
 public:
  explicit TCanvas(int pixelsPerInch) : pixelsPerInch_(pixelsPerInch) {}
  virtual ~TCanvas() = default;
  TFont Font;
  TBrush Brush;
  int PixelsPerInch() const { return pixelsPerInch_; }
  // The font's character height in this canvas's pixels, negative as the design writes it:
  // -(Size * PixelsPerInch / 72), so 12 points at 300 dpi give -50.
  int FontHeight() const;
  // Fills a rectangle (right and bottom edges excluded) with the brush.
  virtual void FillRect(const TRect& rect) = 0;
  // Draws a text with its top left corner at (x, y), on the brush colour.
  virtual void TextOut(int x, int y, std::string_view text) = 0;
  virtual int TextWidth(std::string_view text) const;
  virtual int TextHeight(std::string_view text) const;

 protected:
  QFont QtFont() const { return ToQFont(Font, pixelsPerInch_); }

 private:
  int pixelsPerInch_;
};

// Paints on a QPainter that lives as long as the canvas is used; texts are measured as the
// painter's device draws them.
class TPainterCanvas : public TCanvas {
 public:
  explicit TPainterCanvas(QPainter& painter, int pixelsPerInch = 96);
  void FillRect(const TRect& rect) override;
  void TextOut(int x, int y, std::string_view text) override;
  int TextWidth(std::string_view text) const override;
  int TextHeight(std::string_view text) const override;

 private:
  QPainter& painter_;
};

// One call on a recording canvas, with the font and brush it was made with.
struct CanvasCall {
  enum Kind { FillRect, TextOut, NewPage };
  Kind kind = FillRect;
  TRect rect;  // FillRect
  int x = 0;   // TextOut
  int y = 0;
  std::string text;
  TFont font;
  TBrush brush;
};

class TRecordingCanvas : public TCanvas {
 public:
  explicit TRecordingCanvas(int pixelsPerInch = 96) : TCanvas(pixelsPerInch) {}
  void FillRect(const TRect& rect) override;
  void TextOut(int x, int y, std::string_view text) override;
  void RecordNewPage();

  std::vector<CanvasCall> calls;
  // The texts drawn, in order.
  std::vector<std::string> Texts() const;
};
