// Printing the protocol window's lines on a printer's canvas, and the system's default
// printer without a print dialog.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "toolkit/canvas.h"

// What printing the protocol needs of a printer: its resolution, a print job, pages, and
// the canvas of the job (valid from BeginDoc to EndDoc).
class ProtocolPrinter {
 public:
  virtual ~ProtocolPrinter() = default;
  virtual int PixelsPerInch() const = 0;
  virtual void BeginDoc(bool landscape) = 0;
  virtual void EndDoc() = 0;
  virtual void NewPage() = 0;
  virtual TCanvas& Canvas() = 0;
};

// Prints the lines as LayOutProtocolPrint lays them out, in one print job that is ended
// also when the printer raises an error (the error goes on to the caller).
void PrintProtocol(const std::vector<std::string>& lines, bool portrait, ProtocolPrinter& printer);

std::unique_ptr<ProtocolPrinter> DefaultProtocolPrinter();

// Tests only: the printer the protocol window prints on from here on; nullptr goes back to
// the default printer. Not owned.
void SetProtocolPrinterForTesting(ProtocolPrinter* printer);
// The printer the protocol window prints on now: the one set for tests, else a new default
// printer kept in holder.
ProtocolPrinter& ProtocolPrinterInUse(std::unique_ptr<ProtocolPrinter>& holder);
