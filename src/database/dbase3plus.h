// TDBase3Plus: a dBase III table reader that works on the file itself instead of a copy in
// memory, so that its writes reach the file. A component may own others: an owner
// releases the components it owns when it is destroyed.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "database/dbf_layout.h"
#include "platform/random_access_file.h"

class TDBase3Plus {
 public:
  // With an owner, the owner keeps the new component and releases it.
  explicit TDBase3Plus(TDBase3Plus* owner = nullptr);
  // Destroy: closes the table first when it is open.
  virtual ~TDBase3Plus();
  TDBase3Plus(const TDBase3Plus&) = delete;
  TDBase3Plus& operator=(const TDBase3Plus&) = delete;

  virtual void Close();
  // Opens the file for reading and writing and reads its header and descriptors; record 0
  // becomes current. File failures raise EInOutError; a file that is no dBase table
  // raises EDBaseFormatError.
  virtual void Open();
  // Writes Values into record n of the file; only records that exist are written.
  virtual void WriteRecord(std::int32_t n);
  // Reads record n of the file; a record that does not exist gives empty values.
  virtual void ReadRecord(std::int32_t n);
  // Writes the header with the count one higher, then a blank record at the end.
  virtual void Append();

  void SetFileName(const std::string& path) { FileName = path; }
  std::int32_t RecordCount() const { return recordCount_; }
  std::size_t OwnedCount() const { return owned_.size(); }

  std::string FileName;
  std::uint8_t Active = 0;
  files::RandomAccessFile TableFile;
  std::string RecordBuffer;
  std::int32_t RecNo = 0;
  dbf::HeaderBytes Header{};
  std::uint8_t FieldCount = 0;
  dbf::DescriptorArray Fields{};
  std::array<std::string, dbf::kMaxFields + 1> Values;

 private:
  std::uint64_t RecordOffset(std::int32_t n) const;

  dbf::FieldSpanArray spans_{};
  std::int32_t recordCount_ = 0;
  std::vector<std::unique_ptr<TDBase3Plus>> owned_;
};
