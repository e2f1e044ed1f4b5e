/*
 * Holds a file's bytes in one owned buffer, with the used size kept apart from the capacity.
 * Loading and growing can both replace the buffer, so pointers and views taken earlier must not be
 * used afterwards.
 */
#include "database/memory_stream.h"

#include <algorithm>
#include <cstring>

#include "platform/files.h"
#include "platform/random_access_file.h"

void TMemoryStream::LoadFromFile(const std::string& path) {
  Clear();
  try {
    files::RandomAccessFile file;
    file.OpenRead(path);
    const std::size_t size = file.Size();
    // At least one byte is allocated, so Data is not null after loading an empty file.
    std::unique_ptr<char[]> bytes(new char[std::max<std::size_t>(size, 1)]);
    size_ = file.ReadInto(0, bytes.get(), size);
    bytes_ = std::move(bytes);
    capacity_ = size;
  } catch (const EInOutError& e) {
    Clear();
    RaiseCannotOpen(path, e);
  }
}

void RaiseCannotOpen(const std::string& path, const EInOutError& cause) {
  throw EFOpenError("Cannot open file \"" + path + "\". " + cause.what());
}

void TMemoryStream::Clear() {
  bytes_.reset();
  size_ = capacity_ = 0;
}

void TMemoryStream::Grow(std::size_t size, char fill) {
  if (size <= size_) return;
  if (size > capacity_) {
    // Doubling keeps repeated appends cheap: a capacity of 100 asked for 101 becomes 200, asked
    // for 350 becomes 350.
    const std::size_t capacity = std::max(size, capacity_ * 2);
    std::unique_ptr<char[]> bytes(new char[capacity]);
    if (size_ > 0) std::memcpy(bytes.get(), bytes_.get(), size_);
    bytes_ = std::move(bytes);
    capacity_ = capacity;
  }
  std::memset(bytes_.get() + size_, fill, size - size_);
  size_ = size;
}
