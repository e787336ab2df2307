#pragma once
#include "engine/Node.h"

// The 2D sound player attached to the application object.
class QPSound2D : public engine::Component {};
