// A file on a slow medium: a named pipe in its place, so that whoever opens it first waits,
// as a slow diskette or disk keeps a program waiting, until the test releases it, and then
// reads the file's bytes. From then on it is an ordinary file with those bytes. It is
// released by itself after half a minute, so that a program that waits for it on its UI
// thread ends the test with a failure instead of hanging it.
#pragma once

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

class WaitingFile {
 public:
  // path is Windows-1251 text, as the program names its files.
  WaitingFile(const std::string& path, std::string bytes);
  ~WaitingFile();
  WaitingFile(const WaitingFile&) = delete;
  WaitingFile& operator=(const WaitingFile&) = delete;

  void Release();
  // Releases the file and waits until its reader has taken the bytes, so that no thread of
  // the file is left when the process ends.
  void ReleaseAndWaitForTheReader();

 private:
  void Feed(const std::string& path, const std::string& bytes);

  std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  bool ending_ = false;
  std::thread feeder_;
};
