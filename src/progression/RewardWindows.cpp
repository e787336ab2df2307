#include "ui/UIRegistry.h"

void RegisterRewardWindows(engine::Engine&) {}
