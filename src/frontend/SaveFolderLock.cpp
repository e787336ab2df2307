#include "frontend/SaveFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace frontend {

SaveFolderLock::~SaveFolderLock() { close(fd_); }

std::unique_ptr<SaveFolderLock> SaveFolderLock::Take(const std::filesystem::path& folder, bool& busy, long& holder,
                                                     std::string& error) {
  busy = false;
  holder = 0;
  error.clear();
  const std::string path = (folder / kFileName).string();
  // flock belongs to this open file, so a second run in the same process is
  // refused as another process would be, and closing it is the release.
  const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return nullptr;
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int why = errno;
    if (why == EWOULDBLOCK) {
      busy = true;
      char text[32] = {};
      const ssize_t n = pread(fd, text, sizeof text - 1, 0);
      char* end = nullptr;
      const long pid = n > 0 ? std::strtol(text, &end, 10) : 0;
      if (n > 0 && end != text && pid > 0) holder = pid;
    } else {
      error = std::strerror(why);
    }
    close(fd);
    return nullptr;
  }
  // Who holds it, for the message of the one refused.
  const std::string pid = std::to_string(static_cast<long>(getpid())) + "\n";
  if (ftruncate(fd, 0) != 0 || pwrite(fd, pid.data(), pid.size(), 0) != static_cast<ssize_t>(pid.size())) {
    // The lock holds without it; only the refused one's message is poorer.
  }
  return std::unique_ptr<SaveFolderLock>(new SaveFolderLock(fd));
}

}  // namespace frontend
