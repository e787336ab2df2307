// The engine's own services, made with every engine. A new service joins
// with one line here; its place in the frame is its kStage, not this order.
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Invoke.h"

namespace engine {

void Engine::MakeServices() {
  AddService<Invocations>();
  AddService<Audio>();
}

}  // namespace engine
