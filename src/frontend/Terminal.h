#pragma once
// The prompt at a terminal: commands are read as they are typed while the
// game runs in real time; the end of the input quits through the game's path.
#include <cstdio>
#include <functional>

namespace frontend {

class Session;

void RunTerminal(Session& session, std::FILE* in, std::FILE* out, const std::function<bool()>& interrupted);

}  // namespace frontend
