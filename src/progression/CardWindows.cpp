#include "ui/UIRegistry.h"

void RegisterCardWindows(engine::Engine&) {}
