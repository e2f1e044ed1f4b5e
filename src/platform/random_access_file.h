// A file opened for positioned reads and writes of bytes (an untyped file of record size
// one). Failures raise EInOutError with the run-time library's text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace files {

class RandomAccessFile {
 public:
  RandomAccessFile() = default;
  ~RandomAccessFile() { Close(); }
  RandomAccessFile(const RandomAccessFile&) = delete;
  RandomAccessFile& operator=(const RandomAccessFile&) = delete;

  // Opens an existing file for reading and writing.
  void OpenReadWrite(std::string_view path);
  // Opens an existing file for reading only.
  void OpenRead(std::string_view path);
  bool IsOpen() const { return fd_ >= 0; }
  std::uint64_t Size() const;
  // Up to count bytes from the offset; fewer at the end of the file.
  std::string ReadAt(std::uint64_t offset, std::size_t count) const;
  // Reads up to count bytes into buffer; the number read, fewer at the end of the file.
  std::size_t ReadInto(std::uint64_t offset, char* buffer, std::size_t count) const;
  void WriteAt(std::uint64_t offset, std::string_view bytes);
  void Close();

 private:
  void OpenWithFlags(std::string_view path, int flags);

  int fd_ = -1;
};

}  // namespace files
