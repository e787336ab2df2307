#include "minigame/MiniGamesManager.h"
