// The per-block files on arbitrary content. The input is cut into the eleven files in
// block order: each piece is a 16-bit little-endian length and that many bytes (as many as
// are left); the length 0xFFFF leaves its file missing, as do the pieces after the input's
// end. Reading them must never fault.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "model/table_store.h"
#include "model/work_files.h"
#include "scratch_folder.h"

namespace {

constexpr std::size_t kMissing = 0xFFFF;

// Takes the next piece off the input; false when the file is to be missing.
bool NextPiece(std::string_view& input, std::string_view& piece) {
  if (input.size() < 2) {
    input = {};
    return false;
  }
  const std::size_t length = static_cast<unsigned char>(input[0]) | static_cast<unsigned char>(input[1]) << 8;
  input.remove_prefix(2);
  if (length == kMissing) return false;
  piece = input.substr(0, length);
  input.remove_prefix(piece.size());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string prefix = (ScratchFolder() / "ABCDEFGH").string();
  std::string_view input(reinterpret_cast<const char*>(data), size);
  for (const char* suffix : DosBlockSuffixes) {
    const std::string name = std::string("ABCDEFGH.0") + suffix;
    std::string_view piece;
    if (NextPiece(input, piece))
      ScratchFile(name, reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
    else
      std::filesystem::remove(ScratchFolder() / name);
  }
  ResetTableStoreForTesting();
  ReadDosTableSet(BlockCount, prefix);
  return 0;
}
