/*
 * Pulls one line per call from a stdio stream, byte by byte, so that memory stays bounded by
 * kMaxLine. Open must succeed first: it probes the stream with one byte and pushes it back, and
 * Next goes on from the same position. Between calls Next keeps only the line count and whether it
 * is still inside an overlong line.
 */
#include "frontend/ScriptReader.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace frontend {

ScriptReader::~ScriptReader() {
  if (owned_ && file_) std::fclose(file_);
}

bool ScriptReader::Open(const std::string& path, std::FILE* in, std::string& error) {
  error.clear();
  if (path == "-") {
    if (!in) {
      error = "no standard input";
      return false;
    }
    file_ = in;
  } else {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      error = "it is a folder";
      return false;
    }
    file_ = std::fopen(path.c_str(), "rb");
    if (!file_) {
      error = std::strerror(errno);
      return false;
    }
    // Set only for a stream opened here, so the destructor leaves the caller's `in` open.
    owned_ = true;
  }
  // The first read tells a script that cannot be read from one that is empty.
  errno = 0;
  const int c = std::getc(file_);
  if (c == EOF && std::ferror(file_)) {
    error = path == "-" ? "cannot read standard input" : std::strerror(errno ? errno : EIO);
    return false;
  }
  if (c != EOF) std::ungetc(c, file_);
  return true;
}

ScriptReader::Read ScriptReader::Next(std::string& line, std::string& error, const std::function<bool()>& stop) {
  line.clear();
  error.clear();
  if (!file_) return Read::End;
  auto failed = [&] {
    if (!std::ferror(file_)) return false;
    error = std::strerror(errno ? errno : EIO);
    return true;
  };
  errno = 0;
  if (skipping_) {
    std::size_t skipped = 0;
    for (int c; (c = getc_unlocked(file_)) != '\n';) {
      if (c == EOF) return failed() ? Read::Failed : Read::End;
      // Asked once per 65536 skipped bytes; skipping_ stays set, so another Next goes on with the
      // same line.
      if (++skipped % kMaxLine == 0 && stop && stop()) return Read::End;
    }
    skipping_ = false;
  }
  int c = getc_unlocked(file_);
  if (c == EOF && !failed()) return Read::End;
  // Counted before Failed is answered, so the failure has a line number; a clean end adds none.
  ++lineNumber_;
  if (c == EOF) return Read::Failed;
  for (; c != '\n'; c = getc_unlocked(file_)) {
    if (c == EOF) return failed() ? Read::Failed : Read::Line;
    // A line of exactly 65536 bytes still passes: only one more byte that is not '\n' makes it too
    // long.
    if (line.size() == kMaxLine) {
      line.clear();
      skipping_ = true;
      return Read::TooLong;
    }
    line += static_cast<char>(c);
  }
  return Read::Line;
}

}  // namespace frontend
