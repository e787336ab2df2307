#include "ui/UIRegistry.h"

void RegisterGameScreenWindows(engine::Engine&) {}
