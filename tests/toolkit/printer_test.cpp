/*
 * Checks printing through the common TPrinter interface with two implementations: one records jobs
 * in memory, the other writes a PDF through Qt. A job runs from BeginDoc to EndDoc, with drawing,
 * page breaks and page measurements in between. The recorder is reached through the global
 * Printer(), while the PDF printer is used directly.
 */
#include "toolkit/printer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "platform/files.h"
#include "platform/text.h"
#include "support/program_dir.h"

namespace {

TEST(PrinterTest, TheRecordingPrinterKeepsEachJobWithItsPagesAndFonts) {
  TRecordingPrinter printer;
  SetPrinter(&printer);
  Printer().Orientation = poLandscape;
  Printer().BeginDoc();
  TCanvas& canvas = Printer().Canvas();
  canvas.Font.Name = "Times Roman Cyr";
  canvas.Font.Size = 12;
  // 12 * 300 / 72 = 50; the minus sign marks a character height, not a line height.
  EXPECT_EQ(canvas.FontHeight(), -50) << "12 points at 300 dpi";
  canvas.TextOut(5, 62, "Таблица 1"_w);
  Printer().NewPage();
  canvas.Font.Size = 8;
  canvas.TextOut(5, 44, "x");
  Printer().EndDoc();
  // The recorder is a local object, so the global must let go of it before the test returns.
  SetPrinter(nullptr);

  ASSERT_EQ(printer.jobs.size(), 1u);
  const auto& job = printer.jobs[0];
  EXPECT_TRUE(job.ended);
  EXPECT_EQ(job.orientation, poLandscape);
  ASSERT_EQ(job.calls.size(), 3u);
  EXPECT_EQ(job.calls[0].text, "Таблица 1"_w);
  EXPECT_EQ(job.calls[0].y, 62);
  // Each call keeps its own copy of the font: this one stays at 12 although the canvas was set to
  // 8 afterwards.
  EXPECT_EQ(job.calls[0].font.Size, 12);
  EXPECT_EQ(job.calls[1].kind, CanvasCall::NewPage);
  EXPECT_EQ(job.calls[2].font.Size, 8);
}

TEST(PrinterTest, APdfPrinterWritesOnePagePerNewPage) {
  ScopedProgramDir dir;
  TQtPrinter printer(dir.File("protocol.pdf"));
  printer.BeginDoc();
  printer.Canvas().Font.Name = "Courier New Cyr";
  printer.Canvas().Font.Size = 8;
  printer.Canvas().TextOut(5, 10, "Протокол"_w);
  printer.NewPage();
  printer.Canvas().TextOut(5, 10, "2");
  printer.EndDoc();
  const std::string pdf = files::ReadFileBytes(dir.File("protocol.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  std::size_t pages = 0;
  // The line feed in the pattern keeps the "/Type /Pages" tree node out of the count.
  for (std::size_t at = pdf.find("/Type /Page\n"); at != std::string::npos; at = pdf.find("/Type /Page\n", at + 1))
    ++pages;
  EXPECT_EQ(pages, 2u);
}

TEST(PrinterTest, ThePageIsThePrintableAreaInTheJobsOrientation) {
  ScopedProgramDir dir;
  TQtPrinter pdf(dir.File("page.pdf"));
  TRecordingPrinter recording(300);
  for (TPrinter* printer : {static_cast<TPrinter*>(&pdf), static_cast<TPrinter*>(&recording)}) {
    EXPECT_EQ(printer->PageWidth(), 0);  // no job
    for (const TPrinterOrientation orientation : {poPortrait, poLandscape}) {
      printer->Orientation = orientation;
      printer->BeginDoc();
      // Measured before EndDoc, because the size is 0 outside a job.
      const int width = printer->PageWidth(), height = printer->PageHeight();
      const int inch = printer->Canvas().PixelsPerInch();
      printer->EndDoc();
      const int shortSide = std::min(width, height), longSide = std::max(width, height);
      EXPECT_EQ(width > height, orientation == poLandscape);
      EXPECT_GT(shortSide, 7 * inch);  // an A4 sheet is 8.27 x 11.69 inches, a letter one 8.5 x 11
      // The extra pixel allows for rounding to whole pixels.
      EXPECT_LE(shortSide, 8.5 * inch + 1);
      EXPECT_GT(longSide, 10 * inch);
      EXPECT_LE(longSide, 11.69 * inch + 1);
    }
  }
}

}  // namespace
