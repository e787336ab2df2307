#pragma once
#include <cstdint>

#include "foundation/SingletonBehaviour.h"

namespace MiniGames {

enum class MiniGamesState : std::int32_t { Default = 0, Playing = 1, Pause = 2, Continue = 3, Stop = 4, End = 5, Await = 6 };
enum class GameOverType : std::int32_t { Over = 0, Win = 1, Exit = 2 };

class MiniGamesManager : public foundation::SingletonBehaviour<MiniGamesManager> {
 public:
  MiniGamesState CurrentState() const { return state; }
  // Whether the main screen offers the mini-game now.
  bool IsShowUIBtnParent();
  // The entry gate and the hand-over to the mini-game.
  void EnterGame();
  MiniGamesState state = MiniGamesState::Default;
};

}  // namespace MiniGames
