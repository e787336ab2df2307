#include "minigame/MiniGamesManager.h"

namespace MiniGames {

// Not offered until the mini-game is built.
bool MiniGamesManager::IsShowUIBtnParent() { return false; }
void MiniGamesManager::EnterGame() {}

}  // namespace MiniGames
