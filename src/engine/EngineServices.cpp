/*
 * Builds the engine's input, physics, tween, animator and navigation objects and ties them to a
 * frame through stage hooks that capture this object. The same constructor fills the engine's
 * table of component factories, so it has to run before content naming those types is built. The
 * Engine accessors below hand out references into that one object. The last part binds path-based
 * node references once a tree is complete, because a path may lead to a sibling branch.
 */
#include "engine/EngineServices.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavAgent.h"
#include "engine/nav/NavSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {

EngineServices::EngineServices(Engine& engine)
    : input(engine), physics(engine), tweens(engine), animators(engine), navigation(engine) {
  // The hooks keep this, so the object must stay at its address for as long as frames can run.
  // Navigation takes two stages, one of them without dt.
  engine.AddStage(FrameStage::Tweens, [this](float dt) { tweens.Step(dt); });
  engine.AddStage(FrameStage::Animators, [this](float dt) { animators.Step(dt); });
  engine.AddStage(FrameStage::NavigationPreUpdate, [this](float) { navigation.PreUpdate(); });
  engine.AddStage(FrameStage::Navigation, [this](float dt) { navigation.Step(dt); });

  // Engine components that content can name.
  engine.RegisterComponent("Animator", [] { return std::make_shared<Animator>(); });
  engine.RegisterComponent("NavAgent", [] { return std::make_shared<NavAgent>(); });
  engine.RegisterComponent("NavSurface", [] { return std::make_shared<NavSurface>(); });
  engine.RegisterComponent("BoxCollider", [] { return std::make_shared<BoxCollider>(); });
  engine.RegisterComponent("Camera", [] { return std::make_shared<Camera>(); });
  engine.RegisterComponent("WorldText", [] { return std::make_shared<WorldText>(); });
  engine.RegisterComponent("SpriteRenderer", [] { return std::make_shared<SpriteRenderer>(); });
  engine.RegisterComponent("ParticleSystem", [] { return std::make_shared<ParticleSystem>(); });
}

Input& Engine::input() { return services_->input; }
Physics& Engine::physics() { return services_->physics; }
Tweens& Engine::tweens() { return services_->tweens; }
Animators& Engine::animators() { return services_->animators; }
Navigation& Engine::navigation() { return services_->navigation; }
void Engine::ApplyQueuedInput() { services_->input.Apply(); }

void Engine::ResolveNodeRefs(Node& top) { ResolveNodeRefs(top, top); }

// The recursion changes node but keeps top, so a path is looked up from the tree's top however
// deep its holder sits. "." means top itself, an empty path leaves the target as it was, and a
// path not found clears it.
void Engine::ResolveNodeRefs(Node& node, Node& top) {
  for (const auto& c : node.components_)
    for (NodeRef* r : c->nodeRefs_) {
      if (r->path_.empty()) continue;
      Node* target = r->path_ == "." ? &top : top.Find(r->path_);
      r->target_ = target ? target->ref() : Ref<Node>();
      if (!target) Log::Warning("Node reference " + r->path_ + " not found below " + top.name());
    }
  for (const auto& child : node.children_) ResolveNodeRefs(*child, top);
}

}  // namespace engine
