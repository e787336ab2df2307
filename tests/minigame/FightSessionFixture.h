#pragma once
// A game with the front end's session on it, for fights played through the
// commands a player types (`tap`, `fight`, `world`, `store`).
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "MiniGamesManagerFixture.h"
#include "frontend/Session.h"

namespace minigametest {

class FightSessionTest : public MiniGameTest {
 protected:
  void SetUp() override {
    MiniGameTest::SetUp();
    out_ = open_memstream(&buf_, &size_);
    session_ = std::make_unique<frontend::Session>(eng(), out_, frontend::SessionHooks{});
  }
  void TearDown() override {
    session_.reset();
    if (out_) std::fclose(out_);
    std::free(buf_);
    out_ = nullptr;
    buf_ = nullptr;
    size_ = 0;
    MiniGameTest::TearDown();
  }
  // Runs the lines; answers what they printed.
  std::string Run(const std::string& lines) {
    std::fflush(out_);
    const std::size_t from = size_;
    int n = 0;
    for (const std::string& line : Lines(lines, true))
      EXPECT_TRUE(session_->Execute(line, ++n)) << line;
    std::fflush(out_);
    return std::string(buf_ + from, size_ - from);
  }
  // The main screen's mini-game button, tapped as a finger would.
  void TapMiniGames() {
    const std::string said = Run("tap Down/_UIGame/_Tsfm_Down/DownRight/_Tsfm_MiniGames/_Btn_MiniGames");
    EXPECT_NE(said.find("reached"), std::string::npos) << said;
  }
  // The lines of a text; with `keepLast`, an empty last line too (a text without
  // a line break is one line, and an empty one runs as an empty command).
  static std::vector<std::string> Lines(const std::string& text, bool keepLast = false) {
    std::vector<std::string> out;
    std::size_t at = 0;
    while (keepLast ? at <= text.size() : at < text.size()) {
      std::size_t end = text.find('\n', at);
      if (end == std::string::npos) end = text.size();
      out.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return out;
  }

  std::FILE* out_ = nullptr;
  char* buf_ = nullptr;
  std::size_t size_ = 0;
  std::unique_ptr<frontend::Session> session_;
};

}  // namespace minigametest
