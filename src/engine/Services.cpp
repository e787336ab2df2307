// The engine's own services, made with every engine. A new service joins
// with one line here; its place in the frame is its kStage, not this order.
#include "engine/Audio.h"
#include "engine/Engine.h"
#include "engine/Invoke.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Animators.h"
#include "engine/input/Input.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Ui.h"

namespace engine {

void Engine::MakeServices() {
  AddService<Input>();
  AddService<Physics>();
  AddService<Invocations>();
  AddService<Audio>();
  AddService<Tweens>();
  AddService<Animators>();
  AddService<NavigationHooks>();
  AddService<Navigation>();
  AddService<Ui>();  // registers the toolkit's components
  // A tap meets the UI first; only one the UI does not take reaches the world.
  Get<Input>().uiHitTest = [this](Vector2 point) { return Get<Ui>().TakesTap(point); };

  // Engine components that content can name.
  RegisterComponent("Animator", [] { return std::make_shared<Animator>(); });
  RegisterComponent("NavAgent", [] { return std::make_shared<NavAgent>(); });
  RegisterComponent("NavSurface", [] { return std::make_shared<NavSurface>(); });
  RegisterComponent("BoxCollider", [] { return std::make_shared<BoxCollider>(); });
  RegisterComponent("Camera", [] { return std::make_shared<Camera>(); });
  RegisterComponent("WorldText", [] { return std::make_shared<WorldText>(); });
  RegisterComponent("SpriteRenderer", [] { return std::make_shared<SpriteRenderer>(); });
  RegisterComponent("ParticleSystem", [] { return std::make_shared<ParticleSystem>(); });
}

Input& Engine::input() { return Get<Input>(); }
Physics& Engine::physics() { return Get<Physics>(); }
Tweens& Engine::tweens() { return Get<Tweens>(); }
Animators& Engine::animators() { return Get<Animators>(); }
Navigation& Engine::navigation() { return Get<Navigation>(); }
Ui& Engine::ui() { return Get<Ui>(); }
void Engine::ApplyQueuedInput() { input().Apply(); }

}  // namespace engine
