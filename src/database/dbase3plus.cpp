/*
 * Keeps a dBase table open on disk and moves one record at a time between the file, RecordBuffer
 * and Values. Offsets and field spans come from the header that Open reads, so record access
 * depends on a successful Open. A caller fills Values before WriteRecord, while Append blanks them
 * itself.
 */
#include "database/dbase3plus.h"

#include <algorithm>

TDBase3Plus::TDBase3Plus(TDBase3Plus* owner) {
  // The owner's unique_ptr deletes this object, so an owned component must be created with new and
  // deleted by nobody else.
  if (owner != nullptr) owner->owned_.emplace_back(this);
}

TDBase3Plus::~TDBase3Plus() {
  if (Active) Close();
}

void TDBase3Plus::Close() {
  TableFile.Close();
  RecordBuffer = std::string();
  recordCount_ = 0;
  Active = 0;
}

void TDBase3Plus::Open() {
  if (Active) Close();
  TableFile.OpenReadWrite(FileName);
  try {
    const dbf::TableHead head = dbf::ReadTableHead(TableFile, FileName);
    Header = head.Header;
    FieldCount = static_cast<std::uint8_t>(head.FieldCount);
    // The descriptors of an earlier table above the new count stay, as in the reader in memory.
    std::copy_n(head.Fields.begin() + 1, head.FieldCount, Fields.begin() + 1);
    spans_ = dbf::LayFields(Fields, FieldCount);
    recordCount_ = head.RecordCount;
  } catch (...) {
    // Active is still 0 here, so the destructor would not call Close; the file is closed before
    // the error goes on.
    TableFile.Close();
    throw;
  }
  Active = 1;
  RecordBuffer.assign(dbf::RecordLengthOf(Header), ' ');
  ReadRecord(0);
}

std::uint64_t TDBase3Plus::RecordOffset(std::int32_t n) const {
  return dbf::HeaderLengthOf(Header) + static_cast<std::uint64_t>(n) * dbf::RecordLengthOf(Header);
}

void TDBase3Plus::ReadRecord(std::int32_t n) {
  RecNo = n;
  const bool exists = n >= 0 && n < recordCount_;
  if (exists) RecordBuffer = TableFile.ReadAt(RecordOffset(n), dbf::RecordLengthOf(Header));
  dbf::SplitRecord(exists ? std::string_view(RecordBuffer) : std::string_view(), spans_, FieldCount,
                   Values.data());
}

void TDBase3Plus::WriteRecord(std::int32_t n) {
  RecNo = n;
  if (n < 0 || n >= recordCount_) return;
  dbf::FillRecord(RecordBuffer, dbf::RecordLengthOf(Header), Values.data(), spans_, FieldCount);
  TableFile.WriteAt(RecordOffset(n), RecordBuffer);
}

void TDBase3Plus::Append() {
  dbf::SplitRecord({}, spans_, FieldCount, Values.data());
  dbf::SetRecordCount(Header, recordCount_ + 1);
  TableFile.WriteAt(0, std::string_view(Header.data(), Header.size()));
  // The count rises before WriteRecord, which ignores a record number at or above it.
  ++recordCount_;
  WriteRecord(recordCount_ - 1);
  // Reading back turns the empty Values into blanks of full field width.
  ReadRecord(recordCount_ - 1);
}
