#include "ui/UIRegistry.h"

void RegisterClubWindows(engine::Engine&) {}
