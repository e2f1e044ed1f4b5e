/*
 * Holds one file descriptor and transfers bytes at explicit offsets, so no file position has to be
 * kept between calls. Both open methods go through OpenWithFlags, which first closes any file
 * already open. An fd_ of -1 marks the closed state, in which Size, ReadInto and WriteAt raise an
 * error.
 */
#include "platform/random_access_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files.h"

namespace files {

void RandomAccessFile::OpenReadWrite(std::string_view path) { OpenWithFlags(path, O_RDWR); }

void RandomAccessFile::OpenRead(std::string_view path) { OpenWithFlags(path, O_RDONLY); }

void RandomAccessFile::OpenWithFlags(std::string_view path, int flags) {
  Close();
  const int fd = ::open(SystemPath(path).c_str(), flags | O_CLOEXEC);
  if (fd < 0) RaiseFromErrno(errno);
  struct stat st {};
  // The system can open a folder read-only without complaint, so it is refused here. Since fd_ is
  // set only afterwards, a failed open leaves the object closed.
  if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
    ::close(fd);
    RaiseIoError(ioAccessDenied);
  }
  fd_ = fd;
}

std::uint64_t RandomAccessFile::Size() const {
  if (fd_ < 0) RaiseIoError(ioFileNotOpen);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) RaiseFromErrno(errno);
  return static_cast<std::uint64_t>(st.st_size);
}

std::string RandomAccessFile::ReadAt(std::uint64_t offset, std::size_t count) const {
  std::string out(count, '\0');
  // Cuts the buffer to what was read: 100 bytes asked at offset 950 of a 1000-byte file give 50.
  out.resize(ReadInto(offset, out.data(), count));
  return out;
}

std::size_t RandomAccessFile::ReadInto(std::uint64_t offset, char* buffer, std::size_t count) const {
  if (fd_ < 0) RaiseIoError(ioFileNotOpen);
  std::size_t done = 0;
  while (done < count) {
    const ssize_t n = ::pread(fd_, buffer + done, count - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFromErrno(errno);
    }
    if (n == 0) break;
    done += static_cast<std::size_t>(n);
  }
  return done;
}

void RandomAccessFile::WriteAt(std::uint64_t offset, std::string_view bytes) {
  if (fd_ < 0) RaiseIoError(ioFileNotOpen);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, static_cast<off_t>(offset + done));
    if (n < 0) {
      if (errno == EINTR) continue;
      RaiseFromErrno(errno);
    }
    done += static_cast<std::size_t>(n);
  }
}

void RandomAccessFile::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

}  // namespace files
