/*
 * Keeps the game running while someone types, with two threads that share one locked queue of
 * lines. The reader thread only fills the queue; the session is used by the calling thread alone,
 * which runs a waiting command or, when there is none, one frame.
 */
#include "frontend/Terminal.h"

#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "frontend/Session.h"

namespace frontend {
namespace {

struct TypedLines {
  std::mutex mutex;
  std::deque<std::string> lines;
  bool ended = false;
};

}  // namespace

void RunTerminal(Session& session, std::FILE* in, std::FILE* out, const std::function<bool()>& interrupted) {
  // Shared ownership, because the detached reader can still be blocked in a read after this
  // function has returned.
  auto typed = std::make_shared<TypedLines>();
  // A read blocks until a line is typed; the game must not wait for it. The
  // reader is left behind at the end, as the process ends with it.
  std::thread([typed, in] {
    std::string line;
    for (int c; (c = std::fgetc(in)) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
        continue;
      }
      // Locked only to hand a line over, never during the blocking read.
      std::lock_guard<std::mutex> lock(typed->mutex);
      typed->lines.push_back(std::move(line));
      line.clear();
    }
    std::lock_guard<std::mutex> lock(typed->mutex);
    // A last line without a line break still runs.
    if (!line.empty()) typed->lines.push_back(std::move(line));
    typed->ended = true;
  }).detach();

  std::fputs(Session::Help().c_str(), out);
  std::fputs("> ", out);
  std::fflush(out);
  int lineNumber = 0;
  while (!session.ended()) {
    if (interrupted && interrupted()) break;
    std::string line;
    bool have = false, ended = false;
    {
      std::lock_guard<std::mutex> lock(typed->mutex);
      if (!typed->lines.empty()) {
        line = std::move(typed->lines.front());
        typed->lines.pop_front();
        have = true;
      }
      // True only once the queue is empty too, so commands typed before the end of input all run.
      ended = typed->ended && typed->lines.empty();
    }
    if (have) {
      session.Execute(line, ++lineNumber);
      if (!session.ended()) {
        std::fputs("> ", out);
        std::fflush(out);
      }
      // Waiting commands run back to back, with no frame between them.
      continue;
    }
    if (ended) break;
    session.Frame();
  }
  session.Quit();
}

}  // namespace frontend
