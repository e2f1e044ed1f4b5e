/*
 * Reads a table once from front to back in blocks of whole records. The constructor checks the
 * head and sizes the buffer; each NextBlock then overwrites that buffer, so views returned by
 * Field hold only until the next call. There is no way back to an earlier block.
 */
#include "database/dbf_scan.h"

#include <algorithm>

#include "database/memory_stream.h"
#include "platform/files.h"

namespace {

constexpr std::size_t kBlockBytes = 256 << 10;

}  // namespace

TDbfScan::TDbfScan(const std::string& path) : path_(path) {
  dbf::TableHead head;
  try {
    file_.OpenRead(path);
    head = dbf::ReadTableHead(file_, path);
  } catch (const EInOutError& e) {
    // Only file errors are converted; a format error from the head check passes through unchanged.
    RaiseCannotOpen(path, e);
  }
  fieldCount_ = head.FieldCount;
  recordLength_ = dbf::RecordLengthOf(head.Header);
  spans_ = dbf::LayFields(head.Fields, fieldCount_);
  for (int k = 1; k <= fieldCount_; ++k) names_[k] = dbf::DescriptorName(head.Fields[k]);
  firstRecord_ = dbf::HeaderLengthOf(head.Header);
  recordCount_ = head.RecordCount;
  countedRecords_ = dbf::RecordCountOf(head.Header);
  // Records of 19 bytes give 262144 / 19 = 13797 per block. The head check ensures a record length
  // of at least 1.
  recordsPerBlock_ = static_cast<std::int32_t>(std::max<std::size_t>(1, kBlockBytes / recordLength_));
  buffer_.reset(new char[static_cast<std::size_t>(recordsPerBlock_) * recordLength_]);
}

int TDbfScan::FieldNumber(std::string_view name) const {
  for (int k = 1; k <= fieldCount_; ++k)
    if (names_[k] == name) return k;
  return 0;
}

std::string TDbfScan::MissingRecordsNote() const {
  return dbf::MissingRecordsNote(path_, recordCount_, countedRecords_);
}

bool TDbfScan::NextBlock() {
  const std::int32_t wanted = std::min(recordsPerBlock_, recordCount_ - nextRecord_);
  if (wanted <= 0) return false;
  std::size_t read = 0;
  try {
    read = file_.ReadInto(firstRecord_ + static_cast<std::uint64_t>(nextRecord_) * recordLength_,
                          buffer_.get(), static_cast<std::size_t>(wanted) * recordLength_);
  } catch (const EInOutError& e) {
    RaiseCannotOpen(path_, e);
  }
  // A file cut short since it was opened ends with its last whole record.
  blockRecords_ = static_cast<std::int32_t>(read / recordLength_);
  // A short read moves the position to the end, so the next call returns false. If 5 records of 19
  // bytes are wanted and 60 bytes arrive, 3 are served and the partial one is dropped.
  nextRecord_ = blockRecords_ < wanted ? recordCount_ : nextRecord_ + blockRecords_;
  return blockRecords_ > 0;
}
