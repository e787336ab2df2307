#pragma once
// The game's UI component types that content names, and the window classes.
#include "engine/Engine.h"

void RegisterUiComponents(engine::Engine& engine);
