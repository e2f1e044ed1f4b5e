/*
 * Collects records as fixed-width text and turns them into a complete table file in memory.
 * AddRecord appends to one string, and Bytes puts the header and field descriptors before it, so
 * it can be called at any time.
 */
#include "dbf_writer.h"

#include <stdexcept>

#include "platform/files.h"

namespace demo {

namespace {

// Low byte first, as the format stores its numbers.
void PutU16(std::string& out, std::size_t at, std::uint32_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>((v >> 8) & 0xFF);
}

}  // namespace

DbfWriter::DbfWriter(std::vector<DbfField> fields, std::uint8_t languageDriver)
    : fields_(std::move(fields)), languageDriver_(languageDriver) {
  // The length starts at 1 for the deletion mark before each record.
  for (const DbfField& f : fields_) recordLength_ = static_cast<std::uint16_t>(recordLength_ + f.Length);
}

void DbfWriter::AddRecord(const std::vector<std::string>& values, bool deleted) {
  if (values.size() != fields_.size()) throw std::invalid_argument("DbfWriter: wrong number of values");
  records_.push_back(deleted ? '*' : ' ');
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const DbfField& f = fields_[i];
    // Cutting first keeps the padding count from going below zero. Lengths are in bytes.
    std::string v = values[i].substr(0, f.Length);
    const std::string pad(f.Length - v.size(), ' ');
    records_ += f.Type == 'N' ? pad + v : v + pad;
  }
  ++count_;
}

std::string DbfWriter::Bytes() const {
  // Twelve fields give 32 + 384 + 1 = 417 bytes.
  const std::size_t headerLength = 32 + 32 * fields_.size() + 1;
  std::string out(headerLength, '\0');
  out[0] = 0x03;
  out[1] = 113;  // last update 2013-01-01
  out[2] = 1;
  out[3] = 1;
  const auto count = static_cast<std::uint32_t>(count_);
  for (int i = 0; i < 4; ++i) out[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
  PutU16(out, 8, static_cast<std::uint32_t>(headerLength));
  PutU16(out, 10, recordLength_);
  out[29] = static_cast<char>(languageDriver_);
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    const std::size_t at = 32 + 32 * i;
    // At most ten bytes are copied, so a zero byte from the fill ends the name.
    const std::string name = fields_[i].Name.substr(0, 10);
    out.replace(at, name.size(), name);
    out[at + 11] = fields_[i].Type;
    out[at + 16] = static_cast<char>(fields_[i].Length);
  }
  out[headerLength - 1] = 0x0D;
  out += records_;
  out.push_back(0x1A);
  return out;
}

void DbfWriter::SaveTo(std::string_view path) const { files::WriteFileAtomic(path, Bytes()); }

}  // namespace demo
