/*
 * Registers the mini-game's window classes with the UI registry, each under a string equal to its
 * class name; a new window needs its own RegisterWindow line here.
 */
#include "minigame/UIMiniGames.h"
#include "minigame/UIMiniGamesDialogue.h"
#include "minigame/UIMiniGamesExitWindow.h"
#include "minigame/UIMiniGamesGameOver.h"
#include "minigame/UIMiniGamesSetPlayer.h"
#include "ui/UIRegistry.h"

void RegisterMiniGameWindows(engine::Engine&) {
  RegisterWindow<UIMiniGamesSetPlayer>("UIMiniGamesSetPlayer");
  RegisterWindow<UIMiniGames>("UIMiniGames");
  RegisterWindow<UIMiniGamesExitWindow>("UIMiniGamesExitWindow");
  RegisterWindow<UIMiniGamesDialogue>("UIMiniGamesDialogue");
  RegisterWindow<UIMiniGamesGameOver>("UIMiniGamesGameOver");
}
