#pragma once
// A script read a line at a time as it runs, never whole: a pipe feeds its
// commands as they come, and an endless script takes no more memory than its
// longest allowed line.
#include <cstddef>
#include <cstdio>
#include <functional>
#include <string>

namespace frontend {

class ScriptReader {
 public:
  static constexpr std::size_t kMaxLine = 64 * 1024;  // bytes of one line, without its '\n'

  enum class Read {
    Line,     // the next line, without its '\n'
    TooLong,  // the line passed kMaxLine bytes; the rest of it is skipped by the next Next
    End,
    Failed,  // a read failed, in the line numbered now; the reason in error
  };

  ScriptReader() = default;
  ScriptReader(const ScriptReader&) = delete;
  ScriptReader& operator=(const ScriptReader&) = delete;
  ~ScriptReader();

  // A file, or `in` for "-". False with the reason when it cannot be opened
  // or its first read fails: a script that cannot be read at all.
  bool Open(const std::string& path, std::FILE* in, std::string& error);
  // Reads the next line. A long skip checks `stop` now and then, so that an
  // endless line can still be interrupted (the answer is then End).
  Read Next(std::string& line, std::string& error, const std::function<bool()>& stop = {});
  // The number of the line last read, from 1.
  int lineNumber() const { return lineNumber_; }

 private:
  std::FILE* file_ = nullptr;
  bool owned_ = false;
  bool skipping_ = false;  // in the rest of a line that was too long
  int lineNumber_ = 0;
};

}  // namespace frontend
