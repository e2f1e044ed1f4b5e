/*
 * Turns the eleven blocks of a table set into one byte string and back, and moves that string to
 * and from disk. The blocks are laid end to end with no header, so a block's place follows from
 * the sizes before it, and a reader must walk them from 1 to 11. FillFrom does the copying for
 * every reader and carries the position along. The functions without a set parameter work on the
 * shared WorkingSet. Names built from an object code pass CheckFileCode before a path is made.
 */
#include "model/work_files.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/files.h"
#include "platform/text.h"

// Cells are copied as raw memory in both directions, so the machine's byte order is the file's
// byte order.
static_assert(std::endian::native == std::endian::little, "blocks are stored as little-endian cells");

namespace {

// The code as a message can show it: control characters become '?'.
std::string Printable(std::string_view code) {
  std::string out(code);
  for (char& ch : out)
    if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ch = '?';
  return out;
}

// Copies as much of the content as there is, from pos on, into one block's memory.
// Returns false when the content ended before the block was full.
bool FillFrom(std::string_view bytes, std::size_t& pos, void* target, std::size_t size) {
  // The inner min keeps the unsigned subtraction from wrapping. With 5000 bytes of content, pos
  // 4900 and a block of 400 bytes, n is 100 and the result is false.
  const std::size_t n = std::min(size, bytes.size() - std::min(pos, bytes.size()));
  if (n > 0) std::memcpy(target, bytes.data() + pos, n);
  pos += n;
  return n == size;
}

bool IsOldType3Block(int block) { return block == LeftBlockNo(3) || block == RightBlockNo(3); }

}  // namespace

bool IsSafeFileCode(std::string_view code) {
  if (code.find("..") != std::string_view::npos) return false;
  return std::none_of(code.begin(), code.end(), [](char ch) {
    return ch == '/' || ch == '\\' || static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F;
  });
}

void CheckFileCode(std::string_view code) {
  if (!IsSafeFileCode(code))
    throw EInOutError(ioInvalidFileName, "Недопустимый код объекта для имени файла: "_w + Printable(code));
}

std::string WorkFileExt(int year) { return ".0" + text::Copy(std::to_string(year), 3, 2); }

std::string WorkFilePath(std::string_view rezDir, std::string_view code, std::string_view ext) {
  CheckFileCode(code);
  return std::string(rezDir) + PathDelim + std::string(code) + std::string(ext);
}

// Copy counts from 1: code "AB123456" and year 2013 give "123456.013".
std::string SavedVersionFile(std::string_view rezDir, std::string_view code, int year) {
  CheckFileCode(code);
  return std::string(rezDir) + PathDelim + text::Copy(code, 3, 6) + "." + text::Copy(std::to_string(year), 2, 3);
}

std::string WorkFileBytes(TableSet& set) {
  std::string bytes;
  bytes.reserve(WorkFileSize);
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = set.Get(k);
    bytes.append(reinterpret_cast<const char*>(block.Cells()), block.ByteSize());
  }
  return bytes;
}

void FillFromWorkFileBytes(TableSet& set, std::string_view bytes) {
  std::size_t pos = 0;
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = set.Get(k);
    if (!FillFrom(bytes, pos, block.Cells(), block.ByteSize())) return;
  }
}

void FillFromOldWorkFileBytes(TableSet& set, std::string_view bytes) {
  // Takes an old type-3 block, 11 rows of 4 cells or 176 bytes, where the current one has 400.
  // Both old blocks land here, the second over the first; reading them is still needed to bring
  // pos to the next block.
  std::array<std::int32_t, OldType3Rows * 4> setAside{};
  std::size_t pos = 0;
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = set.Get(k);
    const bool full = IsOldType3Block(k) ? FillFrom(bytes, pos, setAside.data(), sizeof setAside)
                                         : FillFrom(bytes, pos, block.Cells(), block.ByteSize());
    if (!full) return;
  }
}

bool LoadFromWorkFileBytes(TableSet& set, std::string_view bytes) {
  // Clearing first is what makes the missing cells 0, since the fill stops at the end of the
  // content: 5000 bytes leave the last 376 bytes, 94 cells, at 0.
  set.Clear();
  FillFromWorkFileBytes(set, bytes);
  return bytes.size() >= static_cast<std::size_t>(WorkFileSize);
}

bool ReadWorkFileInto(TableSet& set, std::string_view path) {
  if (!files::FileExists(path)) return false;
  // The bytes are read before the set is cleared, so a read that raises leaves the set as it was.
  // The short-content result is dropped here; IsShortWorkFile tells that case.
  LoadFromWorkFileBytes(set, files::ReadFileBytes(path));
  return true;
}

bool IsShortWorkFile(std::string_view path) {
  const std::int64_t size = files::FileSize(path);
  // FileSize gives -1 for a missing file, which must not count as short.
  return size >= 0 && size < WorkFileSize;
}

std::string ShortWorkFileText(std::string_view path) {
  return std::string(path) + " короче рабочего файла, недостающие ячейки приняты за 0"_w;
}

bool ReadWorkFile(std::string_view path) {
  return files::FileExists(path) && LoadFromWorkFileBytes(WorkingSet, files::ReadFileBytes(path));
}

void ReadOldWorkFile(std::string_view path) {
  if (!files::FileExists(path)) return;
  FillFromOldWorkFileBytes(WorkingSet, files::ReadFileBytes(path));
}

void WriteWorkFile(std::string_view path) { files::WriteFileAtomic(path, WorkFileBytes(WorkingSet)); }

void ReadDosTableSet(int count, std::string_view prefix) {
  // A negative count reads no block, yet the differences are still recomputed below.
  const int last = std::clamp(count, 0, BlockCount);
  for (int k = 1; k <= last; ++k) {
    const std::string path = std::string(prefix) + ".0" + DosBlockSuffixes[k - 1];
    if (!files::FileExists(path)) continue;
    const std::string bytes = files::ReadFileBytes(path);
    const Block block = WorkingSet.Get(k);
    std::size_t pos = 0;
    FillFrom(bytes, pos, block.Cells(), block.ByteSize());
  }
  ComputeDifferences();
}

// Each file is replaced on its own: an error at block k leaves blocks 1 to k - 1 already written.
void WriteDosTableSet(std::string_view folder, std::string_view name) {
  CheckFileCode(name);
  for (int k = 1; k <= BlockCount; ++k) {
    const Block block = WorkingSet.Get(k);
    const std::string path =
        std::string(folder) + PathDelim + std::string(name) + ".0" + DosBlockSuffixes[k - 1];
    files::WriteFileAtomic(path,
                           std::string_view(reinterpret_cast<const char*>(block.Cells()), block.ByteSize()));
  }
}
