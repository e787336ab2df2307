/*
 * Turns one line of text into one action on the engine and prints what came of it. Execute splits
 * off the command word and tries the commands in turn; each either acts at once or queues input
 * that a later Frame delivers. The answer separates two kinds of failure: a line that is wrong in
 * itself goes through Fail and Refuse, is counted and gives false, while a tap the game's present
 * state does not let through is only printed and gives true. Time passes in Frame alone, apart
 * from `clock`, which moves the device clock directly. An `away` spans both: Execute notes it, and
 * the next Frame completes it.
 */
#include "frontend/Session.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstdio>

#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Ui.h"
#include "frontend/Ashgrove.h"
#include "frontend/FightView.h"
#include "frontend/StoreView.h"
#include "platform/QPUtils.h"
#include "runtime/Utf8.h"

namespace frontend {
namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  // '\r' goes as well, so a line that ended in "\r\n" gives the same command as one that ended in
  // "\n".
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
    s.remove_suffix(1);
  return s;
}

// The first word, and the rest with its leading blanks removed.
std::pair<std::string_view, std::string_view> Split(std::string_view s) {
  // Trimming first also cuts the end of the rest: "type 3 a b " gives "type" and "3 a b", with the
  // blanks inside the rest kept.
  s = Trim(s);
  std::size_t end = 0;
  while (end < s.size() && s[end] != ' ' && s[end] != '\t') ++end;
  std::string_view rest = s.substr(end);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  return {s.substr(0, end), rest};
}

// Rounded to whole pixels for the message only; the tap itself uses the exact point.
std::string Point(engine::Vector2 p) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.0f, %.0f)", p.x, p.y);
  return buf;
}

}  // namespace

// On failure seconds is left at 0, never at a half-read value. Both limits are themselves allowed.
bool ParseSeconds(std::string_view text, double min, double max, double& seconds) {
  seconds = 0;
  const std::string s(text);
  if (s.empty()) return false;
  errno = 0;
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // strtod stops at the first character it cannot use, so "5s" ends early and is refused here, as
  // are overflow, infinity and NaN. "1e3" and " 5" get past this line and fall to the character
  // check below.
  if (end != s.c_str() + s.size() || errno == ERANGE || !std::isfinite(v) || v < min || v > max) return false;
  // Hexadecimal and exponent forms are no number of seconds a person writes.
  for (char c : s)
    if (!(c >= '0' && c <= '9') && c != '.' && c != '-' && c != '+') return false;
  seconds = v;
  return true;
}

Session::Session(engine::Engine& eng, std::FILE* out, SessionHooks hooks)
    : eng_(eng), out_(out), hooks_(std::move(hooks)) {}

std::string Session::Help() {
  return "commands, one a line:\n"
         "  show                 the game mode and the open windows, top first; elements to tap numbered [n]\n"
         "  tap N|PATH           taps element n of the last show, or the node at PATH below the canvas\n"
         "  type N|PATH TEXT     types TEXT into a text input\n"
         "  world                the club: chapter, model, what is going on, numbered things to tap\n"
         "  tapworld N           taps world target n of the last world where the UI leaves it free\n"
         "  fight left|right     taps the left or right half of the screen (the mini-game's fighter)\n"
         "  wait S               lets S seconds of game time pass\n"
         "  back                 presses the Back key\n"
         "  focus lost|gained    the game loses or gains the focus\n"
         "  away S               leaves the game for S seconds (focus lost, clock moved, focus gained)\n"
         "  clock S              moves the device clock by S seconds (negative: back)\n"
         "  native KEY=VALUE,... how the phone's native library answers (as --native)\n"
         "  store                every saved entry, deciphered: KEY<TAB>VALUE, sorted by key\n"
         "  echo TEXT            prints TEXT\n"
         "  log on|off           shows every engine log line, or only the game's own\n"
         "  quit                 quits through the game's own path\n"
         "  help                 this list\n"
         "  # ...                a comment\n";
}

// Ends the text with a line break unless it has one, and prints nothing for an empty text. The
// flush makes each answer visible before the next command or frame runs.
void Session::Print(const std::string& text) {
  std::fputs(text.c_str(), out_);
  if (!text.empty() && text.back() != '\n') std::fputc('\n', out_);
  std::fflush(out_);
}

// Puts the command before the reason; counting and printing are left to Refuse. Like Refuse it
// answers false, so Execute can return the call directly.
bool Session::Fail(int lineNumber, const std::string& command, const std::string& why) {
  return Refuse(lineNumber, command + ": " + why);
}

bool Session::Refuse(int lineNumber, const std::string& message) {
  // Only the first error sets the line; later ones raise the count and leave it alone.
  if (errors_++ == 0) firstErrorLine_ = lineNumber;
  // A control byte of the line would cut the message short, or act on the terminal.
  Print("ashgrove: line " + std::to_string(lineNumber) + ": " + runtime::EscapeControlBytes(message));
  return false;
}

bool Session::ended() const { return eng_.QuitRequested(); }

// A frame hook replaces the engine call below instead of adding to it, so the hook has to run the
// engine's frame itself.
void Session::Frame() {
  if (hooks_.frame) {
    hooks_.frame();
  } else {
    eng_.Frame(static_cast<float>(kFrameSeconds));
  }
  if (awayQueued_) {
    // The frame just run delivered the focus loss: the time away passes, then the player is back.
    awayQueued_ = false;
    // The order matters: the clock moves while the game already knows it lost the focus, and the
    // gain is queued only afterwards, for a later frame. With `away 60` then `wait 1`, the first
    // of the 60 frames delivers the loss, then the clock jumps 60 seconds and the gain is queued.
    eng_.Clock().Advance(awaySeconds_);
    awaySeconds_ = 0;
    eng_.QueueFocus(true);
  }
}

void Session::Quit() {
  // Makes a second call harmless: RunTerminal calls Quit at its end even when the `quit` command
  // has already done so.
  if (eng_.QuitRequested()) return;
  Print("ashgrove: quit requested");
  eng_.QueueFocus(false);
  // Delivers the queued focus loss while the engine still runs; Quit straight after the queueing
  // would leave it no frame.
  Frame();
  eng_.Quit();
}

bool Session::Execute(std::string_view line, int lineNumber) {
  const auto [word, rest] = Split(line);
  if (word.empty() || word.front() == '#') return true;
  const std::string cmd(word);
  const std::string arg(rest);
  // Prints and counts the error itself, so callers only return false.
  auto noArgument = [&] { return arg.empty() ? true : Fail(lineNumber, cmd, "takes nothing after it"); };

  if (cmd == "show") {
    if (!noArgument()) return false;
    Print(screen_.Show(eng_));
    return true;
  }
  if (cmd == "tap" || cmd == "type") {
    std::string target(arg), text;
    if (cmd == "type") {
      // "type 2 hello world" arrives here as "2 hello world" and gives target "2" and text "hello
      // world". An empty text is accepted.
      const auto [first, after] = Split(arg);
      target = std::string(first);
      text = std::string(after);
    }
    if (target.empty())
      return Fail(lineNumber, cmd, cmd == "tap" ? "needs N or PATH" : "needs N or PATH, then the text");
    if (cmd == "tap" && arg.find_first_of(" \t") != std::string::npos)
      return Fail(lineNumber, cmd, "takes one N or PATH");
    std::string why;
    // Resolved before TapRefusal is asked, so a wrong number or path counts as an error even while
    // taps are refused.
    engine::Node* node = screen_.Resolve(eng_, target, why);
    if (!node) return Fail(lineNumber, cmd + " " + target, why);
    // Typing into what takes no text would still tap it: refused before any finger moves.
    if (cmd == "type" && !node->GetComponent<engine::InputField>())
      return Fail(lineNumber, cmd + " " + target, engine::Ui::CanvasPath(node) + " takes no text");
    // A refusal comes from the state of the game, not from the line, so it is printed without
    // being counted as an error.
    if (const std::string refusal = Screen::TapRefusal(); !refusal.empty()) {
      Print(cmd + " " + target + ": refused: " + refusal);
      return true;
    }
    const engine::TapResult r = cmd == "tap" ? eng_.ui().TapNode(node) : eng_.ui().TypeInto(node, text);
    // These two outcomes mean the target itself was no good and count as errors; every other
    // outcome is reported as the result of the command.
    if (r.outcome == engine::TapOutcome::NotAnInput || r.outcome == engine::TapOutcome::Gone)
      return Fail(lineNumber, cmd + " " + target, r.Describe());
    Print(cmd + " " + target + ": " + r.Describe());
    return true;
  }
  if (cmd == "world") {
    if (!noArgument()) return false;
    Print(world_.Show(eng_));
    return true;
  }
  if (cmd == "tapworld") {
    const std::string& n = arg;
    // Eight digits at most keep atoi within int. "0" passes here and is refused by TargetPoint,
    // which numbers from 1.
    if (n.empty() || n.size() > 8 || n.find_first_not_of("0123456789") != std::string::npos)
      return Fail(lineNumber, cmd, "needs the number of a world target");
    engine::Vector2 point;
    std::string why;
    // The aim is worked out from where things stand now, so the point can differ from the one
    // `world` printed.
    const std::optional<Aim> aim = world_.TargetPoint(eng_, std::atoi(n.c_str()), point, why);
    if (!aim) return Fail(lineNumber, cmd + " " + n, why);
    if (*aim == Aim::OffScreen) return Fail(lineNumber, cmd + " " + n, "world target " + n + " is not on the screen");
    // The target is there but no free point was found: no tap is queued, and the line still counts
    // as run.
    if (*aim == Aim::Covered || *aim == Aim::Hidden) {
      Print(cmd + " " + n + ": nothing tapped: " +
            (*aim == Aim::Covered ? "the UI covers all of world target " + n
                                  : "other things in the world stand before all of world target " + n));
      return true;
    }
    if (const std::string refusal = Screen::TapRefusal(); !refusal.empty()) {
      Print(cmd + " " + n + ": refused: " + refusal);
      return true;
    }
    // Only queued, unlike `tap`, which has its outcome at once: a script needs a `wait` of at
    // least one frame before the tap can show any effect.
    eng_.input().QueueTap(point);
    Print(cmd + " " + n + ": a tap at " + Point(point) + ", at the next frame");
    return true;
  }
  if (cmd == "fight") {
    if (arg != "left" && arg != "right") return Fail(lineNumber, cmd, "needs left or right, not \"" + arg + "\"");
    if (const std::string refusal = Screen::TapRefusal(); !refusal.empty()) {
      Print(cmd + " " + arg + ": refused: " + refusal);
      return true;
    }
    const engine::Vector2 point = FightView::TapPoint(eng_, arg == "right");
    Print(cmd + " " + arg + " at " + Point(point) + ": " + eng_.ui().TapAt(point).Describe());
    return true;
  }
  if (cmd == "wait") {
    double seconds = 0;
    if (!ParseSeconds(arg, 0, kMaxSeconds, seconds))
      return Fail(lineNumber, cmd, "needs a number of seconds from 0 to " +
                                       std::to_string(static_cast<long>(kMaxSeconds)) + ", not \"" + arg + "\"");
    // Rounded to the nearest frame: 1 second is 60 frames, 0.01 (0.6 of a frame) is one, and 0.008
    // (0.48) is none.
    const auto frames = static_cast<long long>(std::llround(seconds / kFrameSeconds));
    for (long long i = 0; i < frames && !eng_.QuitRequested(); ++i) {
      // An interrupted wait ends early but is no error. It is checked before each frame, so a stop
      // takes effect within one.
      if (hooks_.interrupted && hooks_.interrupted()) break;
      Frame();
    }
    return true;
  }
  if (cmd == "back") {
    if (!noArgument()) return false;
    eng_.QueueKeyRelease(engine::Key::Escape);
    return true;
  }
  if (cmd == "focus") {
    if (arg != "lost" && arg != "gained") return Fail(lineNumber, cmd, "needs lost or gained, not \"" + arg + "\"");
    eng_.QueueFocus(arg == "gained");
    return true;
  }
  if (cmd == "away" || cmd == "clock") {
    double seconds = 0;
    // Only the clock may go backwards; time away cannot be negative.
    const double min = cmd == "away" ? 0 : -kMaxSeconds;
    if (!ParseSeconds(arg, min, kMaxSeconds, seconds))
      return Fail(lineNumber, cmd, "needs a number of seconds from " + std::to_string(static_cast<long>(min)) + " to " +
                                       std::to_string(static_cast<long>(kMaxSeconds)) + ", not \"" + arg + "\"");
    if (cmd == "clock") {
      eng_.Clock().Advance(seconds);
      return true;
    }
    eng_.QueueFocus(false);
    // Added rather than set: `away 10` and `away 20` with no frame between them become one absence
    // of 30 seconds, with a single return of the focus.
    awaySeconds_ += seconds;
    awayQueued_ = true;
    return true;
  }
  if (cmd == "native") {
    if (arg.empty()) return Fail(lineNumber, cmd, "needs KEY=VALUE,...");
    std::string error;
    // The script is tried on a scratch library first, so one that is refused never reaches the
    // library the game uses.
    device::NativeLibrary trial;
    if (!trial.ApplyScript(arg, error)) return Fail(lineNumber, cmd, error);
    PlatformFacts::inst().library.ApplyScript(arg, error);
    return true;
  }
  if (cmd == "store") {
    if (!noArgument()) return false;
    std::fputs(ListStore(eng_.Prefs()).c_str(), out_);
    std::fflush(out_);
    return true;
  }
  if (cmd == "echo") {
    // Print writes nothing for an empty text, so a bare `echo` passes the line break itself to get
    // its blank line.
    Print(arg.empty() ? std::string("\n") : arg);
    return true;
  }
  if (cmd == "log") {
    if (arg != "on" && arg != "off") return Fail(lineNumber, cmd, "needs on or off, not \"" + arg + "\"");
    if (hooks_.showLog) hooks_.showLog(arg == "on");
    return true;
  }
  if (cmd == "quit") {
    if (!noArgument()) return false;
    Quit();
    return true;
  }
  if (cmd == "help") {
    Print(Help());
    return true;
  }
  return Fail(lineNumber, cmd, "no such command (help lists them)");
}

}  // namespace frontend
