#include "ui/UIRegistry.h"

void RegisterGuideWindows(engine::Engine&) {}
