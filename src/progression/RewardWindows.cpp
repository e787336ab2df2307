/*
 * Registers the turntable window under its name.
 */
#include "progression/UITurntable.h"
#include "ui/UIRegistry.h"

void RegisterRewardWindows(engine::Engine&) { RegisterWindow<UITurntable>("UITurntable"); }
