// TDBaseN: the dBase III table reader. Open loads the whole file into an in-memory copy,
// DbfStream; every record access afterwards is a positioned copy from memory. Values are
// the fields' bytes exactly as stored: no trimming, no code-page conversion. The write
// operations change only the copy, never the file.
//
// Each reader keeps its own copy, so two readers never see each other's table.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "database/dbf_layout.h"
#include "database/memory_stream.h"

class TDBaseN {
 public:
  TDBaseN() = default;
  virtual ~TDBaseN() = default;

  virtual void Close();
  // Loads and opens the table named by FileName; record 0 becomes current. A file that
  // cannot be read raises EFOpenError ("Cannot open file ..."); a file whose head does not
  // fit it raises EDBaseFormatError (dbf::CheckedHead). The reader then stays closed.
  virtual void Open();
  // Opens over an empty copy without loading a file: no fields, no records, a zero header.
  virtual void OpenEmpty();
  // Writes Values into record n of the copy (each value padded with blanks or cut to its
  // field). Only records that exist are written.
  virtual void WriteRecord(std::int32_t n);
  // Makes record n current. A record that does not exist gives empty values.
  virtual void ReadRecord(std::int32_t n);
  // Adds one blank record at the end of the copy and makes it current.
  virtual void Append();

  void SetFileName(const std::string& path) { FileName = path; }
  void Next() { ReadRecord(RecNo + 1); }
  void Last() { ReadRecord(RecordCount() - 1); }
  static std::string GetDescriptorName(const dbf::Descriptor& descriptor) {
    return dbf::DescriptorName(descriptor);
  }
  // The current record's value of the field of that name (case-sensitive); empty when no
  // field has the name.
  std::string FieldByName(std::string_view name) const;

  // The records that the table holds: the header's count, bounded by what the file holds.
  std::int32_t RecordCount() const { return recordCount_; }
  // The note of dbf::MissingRecordsNote when the file holds fewer records than the header
  // counts; empty otherwise.
  std::string MissingRecordsNote() const;
  // The number (from 1) of the first field of that name, 0 when none has it.
  int FieldNumber(std::string_view name) const;

  std::string FileName;
  std::uint8_t Active = 0;
  std::string RecordBuffer;
  std::int32_t RecNo = 0;
  dbf::HeaderBytes Header{};
  std::uint8_t FieldCount = 0;
  dbf::DescriptorArray Fields{};
  std::array<std::string, dbf::kMaxFields + 1> Values;

 private:
  void Activate(std::int32_t recordCount);
  std::size_t RecordOffset(std::int32_t n) const;

  TMemoryStream DbfStream;
  dbf::FieldSpanArray spans_{};
  std::array<std::string, dbf::kMaxFields + 1> names_;
  std::int32_t recordCount_ = 0;
};
