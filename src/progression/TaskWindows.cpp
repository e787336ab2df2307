#include "ui/UIRegistry.h"

void RegisterTaskWindows(engine::Engine&) {}
