// The summary's reading of work files on arbitrary content: the file is added twice, its
// left parts too on the second time, and the sums are rounded into subject units. Sums
// wrap at 32 bits; nothing may fault.
#include <cstddef>
#include <cstdint>
#include <string>

#include "model/summary.h"
#include "model/table_store.h"
#include "scratch_folder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = ScratchFile("ABCDEFGH.013", data, size);
  ResetTableStoreForTesting();
  SumLeftParts = 0;
  AccumulateWorkFile(path);
  SumLeftParts = 1;
  AccumulateWorkFile(path);
  RoundAccumulators();
  return 0;
}
