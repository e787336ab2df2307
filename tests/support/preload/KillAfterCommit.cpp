// Loaded with LD_PRELOAD into a run of ashgrove: wraps sqlite3_step, counts the
// commits that succeeded and, when ASHGROVE_KILL_AFTER_COMMIT=N (N > 0), kills
// the process right after the N-th, as a phone's system would at that moment.
// With ASHGROVE_MARK_COMMITS set, each commit also prints "ashgrove-commit N" on
// standard output (the program's own stream, so it falls between what the run
// prints); every run ends by printing "ashgrove-commits N" on standard error.
#include <dlfcn.h>
#include <signal.h>
#include <sqlite3.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long g_commits = 0;

long Limit() {
  static const long limit = [] {
    const char* text = std::getenv("ASHGROVE_KILL_AFTER_COMMIT");
    return text ? std::atol(text) : 0L;
  }();
  return limit;
}

__attribute__((destructor)) void Report() { std::fprintf(stderr, "ashgrove-commits %ld\n", g_commits); }

}  // namespace

extern "C" int sqlite3_step(sqlite3_stmt* stmt) {
  using Step = int (*)(sqlite3_stmt*);
  static const Step real = reinterpret_cast<Step>(dlsym(RTLD_NEXT, "sqlite3_step"));
  const int rc = real(stmt);
  const char* sql = sqlite3_sql(stmt);
  if (rc == SQLITE_DONE && sql && strncasecmp(sql, "COMMIT", 6) == 0) {
    ++g_commits;
    if (std::getenv("ASHGROVE_MARK_COMMITS")) std::fprintf(stdout, "ashgrove-commit %ld\n", g_commits);
    if (Limit() > 0 && g_commits == Limit()) {
      std::fflush(stdout);
      raise(SIGKILL);
    }
  }
  return rc;
}
