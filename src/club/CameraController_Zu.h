#pragma once
#include "engine/Node.h"

// The game camera's pan-and-zoom component.
class CameraController_Zu : public engine::Component {};
