// Scripts come from a person or from anywhere: any bytes, read a line at a
// time and run as commands on a running game, must end without a crash or a
// hang, and every line the run refuses is named, once, with none of its
// control bytes reaching the terminal.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Ui.h"
#include "foundation/Boot.h"
#include "foundation/Settings.h"
#include "foundation/Singleton.h"
#include "frontend/ScriptReader.h"
#include "frontend/Session.h"
#include "runtime/DateTime.h"

namespace {

// Game time a single input may take: a long `wait` is cut short, not run out.
constexpr int kFramesPerInput = 30;

// Kept at exit: the game's own statics go first, and it must not outlive them.
engine::Engine* g_engine = nullptr;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

void Boot() {
  delete g_engine;
  g_engine = nullptr;
  foundation::SingletonRegistry::Reset();
  std::string error;
  Settings::inst().ApplyFile(std::string(ASHGROVE_CONTENT_DIR) + "/settings.json", error);
  BootOptions boot;
  boot.clockStart = runtime::DateTime::FromParts(2026, 4, 1, 9, 0, 0);
  g_engine = CreateGameEngine(std::move(boot)).release();
  g_engine->input().screenSize = g_engine->ui().screenSize();
  StartGame(*g_engine);
  for (int i = 0; i < 3; ++i) g_engine->Frame(1.0f / 60.0f);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEnabled(false);
  engine::Log::SetCaptureLimit(64);
  Boot();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // After a `quit` the next input gets a fresh game.
  if (g_engine->QuitRequested()) Boot();
  std::string script(reinterpret_cast<const char*>(data), size);
  std::FILE* in = fmemopen(script.empty() ? nullptr : script.data(), script.size(), "r");
  if (!in) in = std::fopen("/dev/null", "r");
  char* buf = nullptr;
  std::size_t len = 0;
  std::FILE* out = open_memstream(&buf, &len);
  int frames = 0;
  frontend::SessionHooks hooks;
  hooks.frame = [&frames] {
    ++frames;
    g_engine->Frame(1.0f / 60.0f);
  };
  hooks.interrupted = [&frames] { return frames >= kFramesPerInput; };
  {
    frontend::Session session(*g_engine, out, hooks);
    frontend::ScriptReader reader;
    std::string error, line;
    Check(reader.Open("-", in, error));
    int refused = 0;
    while (!session.ended() && !hooks.interrupted()) {
      const auto read = reader.Next(line, error, hooks.interrupted);
      if (read == frontend::ScriptReader::Read::End) break;
      std::fflush(out);
      const std::size_t before = len;
      bool ok;
      if (read == frontend::ScriptReader::Read::Line) {
        ok = session.Execute(line, reader.lineNumber());
      } else {
        ok = session.Refuse(reader.lineNumber(), "refused by the reader");
      }
      std::fflush(out);
      refused += ok ? 0 : 1;
      Check(session.errorCount() == refused);
      if (ok) continue;
      // The refusal is one line of its own that names the script's line, all of it printable.
      const std::string said(buf + before, len - before);
      const std::string head = "ashgrove: line " + std::to_string(reader.lineNumber()) + ": ";
      const std::size_t at = said.find(head);
      Check(at == 0 || (at != std::string::npos && said[at - 1] == '\n'));
      const std::size_t eol = said.find('\n', at);
      Check(eol != std::string::npos);
      for (std::size_t i = at; i < eol; ++i) {
        const auto c = static_cast<unsigned char>(said[i]);
        Check(c >= 0x20 && c != 0x7f);
      }
    }
  }
  std::fclose(in);
  std::fclose(out);
  std::free(buf);
  engine::Log::ClearCapture();
  return 0;
}
