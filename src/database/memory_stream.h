// TMemoryStream: a file's bytes held in memory, loaded with one read into a buffer that
// is not cleared first, and grown (blank-filled) when records are appended.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

class EInOutError;

// Raises EFOpenError for a table file that could not be read: "Cannot open file ...".
[[noreturn]] void RaiseCannotOpen(const std::string& path, const EInOutError& cause);

class TMemoryStream {
 public:
  // Replaces the content with the file's bytes. Raises EFOpenError ("Cannot open file")
  // when the file cannot be opened or read.
  void LoadFromFile(const std::string& path);
  void Clear();
  // Makes the content at least size bytes long, filling what is new with fill.
  void Grow(std::size_t size, char fill);

  const char* Data() const { return bytes_.get(); }
  char* Data() { return bytes_.get(); }
  std::size_t Size() const { return size_; }
  std::string_view View() const { return {bytes_.get(), size_}; }

 private:
  std::unique_ptr<char[]> bytes_;
  std::size_t size_ = 0;
  std::size_t capacity_ = 0;
};
