#include "database/dbase_reader.h"

#include <cstring>

#include "platform/files.h"

namespace {

std::string LoadTableFile(const std::string& path) {
  try {
    return files::ReadFileBytes(path);
  } catch (const EInOutError& e) {
    throw EFOpenError("Cannot open file \"" + path + "\". " + e.what());
  }
}

}  // namespace

void TDBaseN::Close() {
  DbfStream = std::string();
  RecordBuffer = std::string();
  recordCount_ = 0;
  Active = 0;
}

void TDBaseN::Open() {
  if (Active) Close();
  std::string copy = LoadTableFile(FileName);
  Header = dbf::CheckedHeader(copy, FileName);
  FieldCount = static_cast<std::uint8_t>(dbf::ReadDescriptors(copy, dbf::HeaderLengthOf(Header), Fields));
  Activate(std::move(copy));
  ReadRecord(0);
}

void TDBaseN::OpenEmpty() {
  if (Active) Close();
  Header = dbf::HeaderBytes{};
  FieldCount = 0;
  Activate(std::string());
  RecNo = 0;
}

void TDBaseN::Activate(std::string copy) {
  DbfStream = std::move(copy);
  Active = 1;
  RecordBuffer.assign(dbf::RecordLengthOf(Header), ' ');
  spans_ = dbf::LayFields(Fields, FieldCount, dbf::RecordLengthOf(Header));
  recordCount_ = dbf::ServedRecordCount(Header, DbfStream.size());
}

std::size_t TDBaseN::RecordOffset(std::int32_t n) const {
  return dbf::HeaderLengthOf(Header) + static_cast<std::size_t>(n) * dbf::RecordLengthOf(Header);
}

void TDBaseN::ReadRecord(std::int32_t n) {
  RecNo = n;
  if (n < 0 || n >= recordCount_) {
    for (int k = 1; k <= FieldCount; ++k) Values[k].clear();
    return;
  }
  RecordBuffer.assign(DbfStream, RecordOffset(n), dbf::RecordLengthOf(Header));
  for (int k = 1; k <= FieldCount; ++k) Values[k].assign(RecordBuffer, spans_[k].Offset, spans_[k].Length);
}

void TDBaseN::WriteRecord(std::int32_t n) {
  RecNo = n;
  if (n < 0 || n >= recordCount_) return;
  dbf::FillRecord(RecordBuffer, dbf::RecordLengthOf(Header), Values.data(), spans_, FieldCount);
  DbfStream.replace(RecordOffset(n), RecordBuffer.size(), RecordBuffer);
}

void TDBaseN::Append() {
  for (int k = 1; k <= FieldCount; ++k) Values[k].clear();
  ++recordCount_;
  dbf::SetRecordCount(Header, recordCount_);
  // A record that ends past the copy (or over its end-of-file byte) grows the copy.
  const std::size_t needed = RecordOffset(recordCount_);
  if (DbfStream.size() < std::max(needed, dbf::kHeaderSize)) DbfStream.resize(std::max(needed, dbf::kHeaderSize), ' ');
  std::memcpy(DbfStream.data(), Header.data(), dbf::kHeaderSize);
  WriteRecord(recordCount_ - 1);
  ReadRecord(recordCount_ - 1);
}

std::string TDBaseN::FieldByName(std::string_view name) const {
  const int k = FieldNumber(name);
  return k == 0 ? std::string() : Values[k];
}

int TDBaseN::FieldNumber(std::string_view name) const {
  for (int k = 1; k <= FieldCount; ++k)
    if (GetDescriptorName(Fields[k]) == name) return k;
  return 0;
}

std::string_view TDBaseN::PeekField(std::int32_t n, int k) const {
  if (n < 0 || n >= recordCount_ || k < 1 || k > FieldCount) return {};
  return std::string_view(DbfStream).substr(RecordOffset(n) + spans_[k].Offset, spans_[k].Length);
}
