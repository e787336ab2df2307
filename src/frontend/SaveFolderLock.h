#pragma once
// One game per save folder: an exclusive lock on a file in the folder, held
// while the game runs and released by the system however the process ends.
#include <filesystem>
#include <memory>
#include <string>

namespace frontend {

class SaveFolderLock {
 public:
  SaveFolderLock(const SaveFolderLock&) = delete;
  SaveFolderLock& operator=(const SaveFolderLock&) = delete;
  ~SaveFolderLock();

  // The lock file's name inside the save folder.
  static constexpr const char* kFileName = "ashgrove.lock";

  // Takes the lock, or answers null: with busy set and the holder's process id
  // (0 when it cannot be read) when another process holds it, else with the
  // reason. A busy folder is left as it was.
  static std::unique_ptr<SaveFolderLock> Take(const std::filesystem::path& folder, bool& busy, long& holder,
                                              std::string& error);

 private:
  explicit SaveFolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace frontend
