#include "ui/UIRegistry.h"

void RegisterMiniGameWindows(engine::Engine&) {}
