// The sampling's reader of the code catalogue on arbitrary content: the catalogue or the
// run-time error, never a fault; the entries it keeps stay within their limits.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "database/sampling.h"
#include "platform/files.h"
#include "scratch_folder.h"

namespace {

const std::string& CataloguePath() {
  static const std::string path = (ScratchFolder() / "wkol2013.txt").string();
  return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  files::WriteFileAtomic(CataloguePath(), std::string(reinterpret_cast<const char*>(data), size));
  ResetSamplingForTesting();
  try {
    ReadCodeCatalogue(CataloguePath());
    for (const auto* entries : {&CodeCatalogue.Kind1Entries, &CodeCatalogue.Kind2Entries, &CodeCatalogue.Kind3Entries})
      if (entries->size() > 100) std::abort();
  } catch (const EInOutError&) {
  }
  return 0;
}
