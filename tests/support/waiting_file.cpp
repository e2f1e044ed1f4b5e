#include "support/waiting_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/files.h"

WaitingFile::WaitingFile(const std::string& path, std::string bytes) {
  if (::mkfifo(files::SystemPath(path).c_str(), 0666) != 0) throw std::runtime_error("mkfifo " + path);
  feeder_ = std::thread([this, path, bytes = std::move(bytes)] { Feed(path, bytes); });
}

WaitingFile::~WaitingFile() {
  {
    const std::lock_guard lock(mutex_);
    released_ = ending_ = true;
  }
  changed_.notify_all();
  if (feeder_.joinable()) feeder_.join();
}

void WaitingFile::Release() {
  {
    const std::lock_guard lock(mutex_);
    released_ = true;
  }
  changed_.notify_all();
}

void WaitingFile::ReleaseAndWaitForTheReader() {
  Release();
  feeder_.join();
}

// Once released, writes the bytes to the reader and puts the ordinary file in place of the
// pipe before the reader sees the end, so that its next open finds the file. A reader that
// has not come when the test ends is not waited for.
void WaitingFile::Feed(const std::string& path, const std::string& bytes) {
  sigset_t pipeSignal;  // a reader that goes away fails the write instead of ending the tests
  sigemptyset(&pipeSignal);
  sigaddset(&pipeSignal, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
  std::unique_lock lock(mutex_);
  changed_.wait_for(lock, std::chrono::seconds(30), [this] { return released_; });
  int fd = -1;
  while ((fd = ::open(files::SystemPath(path).c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 &&
         errno == ENXIO)
    if (changed_.wait_for(lock, std::chrono::milliseconds(5), [this] { return ending_; })) return;
  if (fd < 0) return;
  ::fcntl(fd, F_SETFL, 0);
  for (std::size_t done = 0; done < bytes.size();) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  const std::string system = files::SystemPath(path);
  std::ofstream(system + ".new", std::ios::binary) << bytes;
  std::rename((system + ".new").c_str(), system.c_str());
  ::close(fd);
}
