// A writer process is killed at random points while it stores and flushes;
// the file must then hold exactly the state after one whole flush: the last
// one the writer reported, or the one after it when the kill came between its
// commit and its report. Anything else is a lost flush, a half-applied flush
// or a corrupted value.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include "engine/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 40;

std::uint64_t Mix(std::uint64_t x) {
  x += 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  return x ^ (x >> 31);
}

// Long values span several database pages, so a torn write would show.
std::string ValueFor(std::int64_t batch, int key, std::uint64_t r) {
  std::size_t length = (r >> 8) % 16 == 0 ? 6000 + (r >> 20) % 6000 : (r >> 8) % 300;
  std::string v = "batch=" + std::to_string(batch) + ";key=" + std::to_string(key) + ";";
  for (std::size_t i = 0; v.size() < length; ++i) v.push_back(static_cast<char>('a' + (batch + key + i) % 26));
  return v;
}

// The writes of one flush, the same in the writer and in the model.
template <class Target>
void ApplyBatch(Target& t, std::int64_t batch) {
  std::uint64_t r = Mix(static_cast<std::uint64_t>(batch));
  if (batch % 97 == 0) t.DeleteAll();
  const int ops = 1 + static_cast<int>(r % 12);
  for (int op = 0; op < ops; ++op) {
    r = Mix(r);
    const int key = static_cast<int>((r >> 4) % kKeys);
    const std::string name = "k" + std::to_string(key);
    switch (r % 10) {
      case 0: case 1: case 2: case 3: case 4: case 5: t.SetString(name, ValueFor(batch, key, r)); break;
      case 6: case 7: t.SetInt(name, static_cast<std::int32_t>(batch * 31 + key)); break;
      case 8: t.SetFloat(name, static_cast<float>(batch) + key / 8.0f); break;
      default: t.DeleteKey(name); break;
    }
  }
}

struct Model {
  std::map<std::string, std::variant<std::string, std::int32_t, float>> entries;
  void SetString(const std::string& k, std::string v) { entries[k] = std::move(v); }
  void SetInt(const std::string& k, std::int32_t v) { entries[k] = v; }
  void SetFloat(const std::string& k, float v) { entries[k] = v; }
  void DeleteKey(const std::string& k) { entries.erase(k); }
  void DeleteAll() { entries.clear(); }
};

Model ModelAfter(std::int64_t lastBatch) {
  Model m;
  for (std::int64_t b = 1; b <= lastBatch; ++b) ApplyBatch(m, b);
  return m;
}

bool Matches(const engine::PreferenceStore& store, const Model& model) {
  if (store.Count() != model.entries.size()) return false;
  for (int key = 0; key < kKeys; ++key) {
    const std::string name = "k" + std::to_string(key);
    auto it = model.entries.find(name);
    if (it == model.entries.end()) {
      if (store.HasKey(name)) return false;
      continue;
    }
    if (auto* s = std::get_if<std::string>(&it->second)) {
      if (store.GetString(name, "\x01missing") != *s) return false;
    } else if (auto* i = std::get_if<std::int32_t>(&it->second)) {
      if (store.GetInt(name, -1) != *i || !store.HasKey(name) || store.GetString(name, "\x01") != "\x01") return false;
    } else if (store.GetFloat(name, -1) != std::get<float>(it->second)) {
      return false;
    }
  }
  return true;
}

// Writes batches from `first` on, reporting each one after its flush returned.
[[noreturn]] void Writer(const std::string& file, std::int64_t first, int reportFd) {
  std::string error;
  auto store = engine::OpenSqlitePreferenceStore(file, error);
  if (!store) _exit(2);
  for (std::int64_t b = first;; ++b) {
    ApplyBatch(*store, b);
    if (!store->Flush()) _exit(3);
    if (write(reportFd, &b, sizeof b) != static_cast<ssize_t>(sizeof b)) _exit(4);
  }
}

// Waits for one report; false when none came within the time or the writer ended.
bool ReadReport(int fd, std::int64_t& batch, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  std::int64_t b;
  std::size_t got = 0;
  while (got < sizeof b) {
    ssize_t n = read(fd, reinterpret_cast<char*>(&b) + got, sizeof b - got);
    if (n <= 0) return false;
    got += static_cast<std::size_t>(n);
  }
  batch = b;
  return true;
}

bool ReapWithin(pid_t pid, std::chrono::milliseconds limit, int& status) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (std::chrono::steady_clock::now() < end) {
    if (waitpid(pid, &status, WNOHANG) == pid) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

TEST(PreferenceStoreCrash, KilledWriterLeavesExactlyOneWholeFlush) {
  std::string pattern = (fs::path(::testing::TempDir()) / "ashgrove-crash-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const std::string file = (dir / "prefs.db").string();

  std::mt19937_64 rng(20260101);
  std::int64_t durable = 0;  // the model state the file was last found in
  std::int64_t awaited = 0;
  constexpr int kRounds = 14;
  for (int round = 0; round < kRounds; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      Writer(file, durable + 1, fds[1]);
    }
    close(fds[1]);

    std::int64_t reported = durable;
    // Some rounds kill the writer while it opens the store or writes its first batch.
    const int waitReports = round % 4 == 3 ? 0 : 1 + static_cast<int>(rng() % 40);
    awaited += waitReports;
    for (int i = 0; i < waitReports; ++i) {
      std::int64_t b;
      ASSERT_TRUE(ReadReport(fds[0], b, 20000)) << "writer stalled or died, round " << round;
      ASSERT_EQ(b, reported + 1);
      reported = b;
    }
    std::this_thread::sleep_for(std::chrono::microseconds(rng() % 4000));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_TRUE(ReapWithin(pid, std::chrono::seconds(10), status));
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "writer failed on its own, round " << round;
    std::int64_t b;
    while (ReadReport(fds[0], b, 0)) reported = b;  // reports still in the pipe
    close(fds[0]);

    std::string error;
    auto store = engine::OpenSqlitePreferenceStore(file, error);
    ASSERT_TRUE(store) << error;
    if (Matches(*store, ModelAfter(reported))) {
      durable = reported;
    } else {
      ASSERT_TRUE(Matches(*store, ModelAfter(reported + 1)))
          << "round " << round << ": the file holds neither flush " << reported << " nor " << reported + 1;
      durable = reported + 1;
    }
  }
  EXPECT_GE(durable, awaited);  // no reported flush was ever lost
  std::error_code ec;
  fs::remove_all(dir, ec);
}

}  // namespace
