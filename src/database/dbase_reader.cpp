/*
 * Serves a dBase table from a copy of the file in memory. Open checks the head against the loaded
 * bytes, Activate derives spans, names and the record count from it, and ReadRecord and
 * WriteRecord then copy single records between DbfStream, RecordBuffer and Values. Append enlarges
 * the copy and keeps the header at its start in step with recordCount_.
 */
#include "database/dbase_reader.h"

#include <algorithm>
#include <cstring>

void TDBaseN::Close() {
  DbfStream.Clear();
  RecordBuffer = std::string();
  recordCount_ = 0;
  Active = 0;
}

void TDBaseN::Open() {
  if (Active) Close();
  DbfStream.LoadFromFile(FileName);
  dbf::TableHead head;
  try {
    head = dbf::CheckedHead(DbfStream.View(), DbfStream.Size(), FileName);
  } catch (...) {
    // Close has already reset the state of an earlier table, so dropping the loaded bytes leaves
    // the reader closed and empty.
    DbfStream.Clear();
    throw;
  }
  Header = head.Header;
  FieldCount = static_cast<std::uint8_t>(head.FieldCount);
  // The descriptors of an earlier table above the new count stay.
  std::copy_n(head.Fields.begin() + 1, head.FieldCount, Fields.begin() + 1);
  Activate(head.RecordCount);
  ReadRecord(0);
}

void TDBaseN::OpenEmpty() {
  if (Active) Close();
  Header = dbf::HeaderBytes{};
  FieldCount = 0;
  DbfStream.Clear();
  Activate(0);
  RecNo = 0;
}

// Header, Fields and FieldCount must be set before this call, because the buffer size, spans and
// names are computed from them.
void TDBaseN::Activate(std::int32_t recordCount) {
  Active = 1;
  RecordBuffer.assign(dbf::RecordLengthOf(Header), ' ');
  spans_ = dbf::LayFields(Fields, FieldCount);
  for (int k = 1; k <= FieldCount; ++k) names_[k] = GetDescriptorName(Fields[k]);
  recordCount_ = recordCount;
}

std::size_t TDBaseN::RecordOffset(std::int32_t n) const {
  return dbf::HeaderLengthOf(Header) + static_cast<std::size_t>(n) * dbf::RecordLengthOf(Header);
}

void TDBaseN::ReadRecord(std::int32_t n) {
  RecNo = n;
  const bool exists = n >= 0 && n < recordCount_;
  if (exists) RecordBuffer.assign(DbfStream.Data() + RecordOffset(n), dbf::RecordLengthOf(Header));
  dbf::SplitRecord(exists ? std::string_view(RecordBuffer) : std::string_view(), spans_, FieldCount,
                   Values.data());
}

void TDBaseN::WriteRecord(std::int32_t n) {
  RecNo = n;
  // The count covers whole records within the copy, so this bound also keeps the memcpy below
  // inside it.
  if (n < 0 || n >= recordCount_) return;
  dbf::FillRecord(RecordBuffer, dbf::RecordLengthOf(Header), Values.data(), spans_, FieldCount);
  std::memcpy(DbfStream.Data() + RecordOffset(n), RecordBuffer.data(), RecordBuffer.size());
}

void TDBaseN::Append() {
  dbf::SplitRecord({}, spans_, FieldCount, Values.data());
  ++recordCount_;
  // Header and served count agree from here on, so MissingRecordsNote becomes empty after an
  // append.
  dbf::SetRecordCount(Header, recordCount_);
  // A record that ends past the copy (or over its end-of-file byte) grows the copy.
  DbfStream.Grow(std::max(RecordOffset(recordCount_), dbf::kHeaderSize), ' ');
  // After OpenEmpty both lengths are zero and the record offset is 0; the minimum of kHeaderSize
  // in Grow makes room for these 32 bytes.
  std::memcpy(DbfStream.Data(), Header.data(), dbf::kHeaderSize);
  WriteRecord(recordCount_ - 1);
  ReadRecord(recordCount_ - 1);
}

std::string TDBaseN::MissingRecordsNote() const {
  return dbf::MissingRecordsNote(FileName, recordCount_, dbf::RecordCountOf(Header));
}

std::string TDBaseN::FieldByName(std::string_view name) const {
  const int k = FieldNumber(name);
  // Number 0 means not found and must not be used as an index, since values start at 1.
  return k == 0 ? std::string() : Values[k];
}

int TDBaseN::FieldNumber(std::string_view name) const {
  for (int k = 1; k <= FieldCount; ++k)
    if (names_[k] == name) return k;
  return 0;
}
