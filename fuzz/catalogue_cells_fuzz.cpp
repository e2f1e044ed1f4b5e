// The catalogue editor's reader on arbitrary content: the cells or the run-time error; what
// it read is written back without a fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "database/catalogue_cells.h"
#include "platform/files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    (void)CatalogueText(CatalogueCellsFromText(std::string(reinterpret_cast<const char*>(data), size)));
  } catch (const EInOutError&) {
  }
  return 0;
}
