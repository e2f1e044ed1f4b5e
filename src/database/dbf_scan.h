// TDbfScan: one forward reading of a dBase III table's records, a block at a time into a
// buffer small enough to stay in the processor's cache. The sampling reads each table this
// way: every record is looked at once, straight after it is read, and the whole table is
// never held in memory. Header, descriptors, field spans and the records served are those
// of the in-memory reader (dbf_layout), and so are its errors.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "database/dbf_layout.h"
#include "platform/random_access_file.h"

class TDbfScan {
 public:
  // Opens the table and reads its head. A file that cannot be read raises EFOpenError
  // ("Cannot open file ..."), one that is no dBase table EDBaseFormatError.
  explicit TDbfScan(const std::string& path);

  // The number (from 1) of the first field of that name, 0 when none has it.
  int FieldNumber(std::string_view name) const;
  // The note of dbf::MissingRecordsNote when the file holds fewer records than the header
  // counts; empty otherwise.
  std::string MissingRecordsNote() const;

  // Reads the next block of records; false when every record has been read.
  bool NextBlock();
  std::int32_t BlockRecords() const { return blockRecords_; }
  // Where field k lies in a record; an empty span for a field that the table does not have.
  dbf::FieldSpan Span(int k) const { return k < 1 || k > fieldCount_ ? dbf::FieldSpan{} : spans_[k]; }
  // The field of record i of the block that lies in the span.
  std::string_view Field(std::int32_t i, dbf::FieldSpan span) const {
    return {buffer_.get() + static_cast<std::size_t>(i) * recordLength_ + span.Offset, span.Length};
  }

 private:
  std::string path_;
  files::RandomAccessFile file_;
  int fieldCount_ = 0;
  dbf::FieldSpanArray spans_{};
  std::array<std::string, dbf::kMaxFields + 1> names_;
  std::uint64_t firstRecord_ = 0;  // file offset of record 0
  std::size_t recordLength_ = 0;
  std::int32_t recordCount_ = 0;
  std::uint32_t countedRecords_ = 0;  // the header's count
  std::int32_t recordsPerBlock_ = 0;
  std::int32_t nextRecord_ = 0;
  std::int32_t blockRecords_ = 0;
  std::unique_ptr<char[]> buffer_;
};
