// The system's default printer for the protocol window, without a print dialog.
#pragma once

#include <memory>

#include "services/protocol_print.h"

std::unique_ptr<ProtocolPrinter> DefaultProtocolPrinter();

// Tests only: the printer the protocol window prints on from here on; nullptr goes back to
// the default printer. Not owned.
void SetProtocolPrinterForTesting(ProtocolPrinter* printer);
// The printer the protocol window prints on now (the one set for tests, else a new default).
ProtocolPrinter& ProtocolPrinterInUse(std::unique_ptr<ProtocolPrinter>& holder);
