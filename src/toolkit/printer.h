// The printer as the design drives it: Orientation, BeginDoc, NewPage, EndDoc and a canvas
// whose coordinates are printer pixels. Printer() is the system's default printer (or a
// PDF file named by the environment variable GLRDYN_PRINTER_PDF, so that a person can look
// at the pages without a printer); tests put a TRecordingPrinter in its place.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/canvas.h"

enum TPrinterOrientation { poPortrait, poLandscape };

class TPrinter {
 public:
  virtual ~TPrinter() = default;
  TPrinterOrientation Orientation = poPortrait;  // taken at BeginDoc
  // Starts a print job; raises std::runtime_error when there is no printer to print on.
  virtual void BeginDoc() = 0;
  virtual void NewPage() = 0;
  virtual void EndDoc() = 0;
  virtual bool Printing() const = 0;
  // The canvas of the job; its font is the printer's font.
  virtual TCanvas& Canvas() = 0;
  // The printable area of the job's page in printer pixels; the canvas's origin is its top
  // left corner. 0 while no job runs.
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
};

// Prints through Qt: on the default printer, or into a PDF file.
class TQtPrinter : public TPrinter {
 public:
  TQtPrinter();  // the default printer
  explicit TQtPrinter(std::string pdfPath);
  ~TQtPrinter() override;
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  bool Printing() const override { return job_ != nullptr; }
  TCanvas& Canvas() override;
  int PageWidth() const override;
  int PageHeight() const override;

 private:
  struct Job;
  std::string pdfPath_;
  std::unique_ptr<Job> job_;
  TRecordingCanvas idleCanvas_;  // the canvas between jobs: it only keeps the font
};

// Records every job: the canvas calls, with a NewPage call where a page begins. Its page is
// a whole A4 sheet in the job's orientation.
class TRecordingPrinter : public TPrinter {
 public:
  explicit TRecordingPrinter(int pixelsPerInch = 300) : canvas_(pixelsPerInch) {}
  void BeginDoc() override;
  void NewPage() override;
  void EndDoc() override;
  bool Printing() const override { return printing_; }
  TCanvas& Canvas() override { return canvas_; }
  int PageWidth() const override;
  int PageHeight() const override;

  struct Job {
    TPrinterOrientation orientation = poPortrait;
    std::vector<CanvasCall> calls;
    bool ended = false;
  };
  std::vector<Job> jobs;

 private:
  TRecordingCanvas canvas_;
  bool printing_ = false;
};

TPrinter& Printer();
// Puts a printer in place of the default one; nullptr restores it. Not owned.
void SetPrinter(TPrinter* printer);
