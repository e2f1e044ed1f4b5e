// The dBase table readers on arbitrary file content: the in-memory reader walks every
// record and field, writes and appends; the forward reading walks every record and field;
// the on-file reader reads and appends to its own copy of the file. Errors for files that
// are no table are expected; nothing may crash or read outside the file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/dbase3plus.h"
#include "database/dbase_reader.h"
#include "database/dbf_scan.h"
#include "platform/files.h"
#include "scratch_folder.h"

namespace {

std::string TempPath(const char* what) { return (ScratchFolder() / (std::string(what) + ".dbf")).string(); }

void WalkInMemory(const std::string& path) {
  TDBaseN reader;
  reader.SetFileName(path);
  reader.Open();
  for (std::int32_t n = 0; n < reader.RecordCount() && n < 5000; ++n) {
    reader.ReadRecord(n);
    reader.FieldByName("LX");
  }
  reader.Last();
  reader.Next();
  reader.Values[1] = std::string(300, 'x');
  reader.WriteRecord(0);
  reader.Append();
  reader.ReadRecord(reader.RecordCount() - 1);
  reader.Close();
}

void WalkForward(const std::string& path) {
  TDbfScan scan(path);
  while (scan.NextBlock())
    for (std::int32_t i = 0; i < scan.BlockRecords(); ++i)
      for (int k = 0; k <= dbf::kMaxFields + 1; ++k) scan.Field(i, scan.Span(k));
}

void WalkOnFile(const std::string& path) {
  TDBase3Plus table;
  table.SetFileName(path);
  table.Open();
  for (std::int32_t n = 0; n < table.RecordCount() && n < 200; ++n) table.ReadRecord(n);
  table.Append();
  table.WriteRecord(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string memoryPath = TempPath("memory");
  static const std::string filePath = TempPath("file");
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  files::WriteFileAtomic(memoryPath, bytes);
  files::WriteFileAtomic(filePath, bytes);
  try {
    WalkInMemory(memoryPath);
  } catch (const EDBaseFormatError&) {
  }
  try {
    WalkForward(memoryPath);
  } catch (const EDBaseFormatError&) {
  }
  try {
    WalkOnFile(filePath);
  } catch (const EDBaseFormatError&) {
  }
  return 0;
}
