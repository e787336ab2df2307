/*
 * Builds a read-only controller from authored JSON and resolves state and trigger names into
 * indices, so that Animator can step without searching strings. The order matters: parameters are
 * read before layers because transitions look up their trigger among them, and a layer's states
 * come before its transitions for the same reason. Parameters and events that lack a name or
 * function are skipped, while a nameless state or a transition to a missing state rejects the
 * whole controller.
 */
#include "engine/anim/AnimatorController.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace engine {

std::int32_t AnimatorNameHash(const std::string& text) {
  // 32-bit FNV-1a: xor, then multiply, wrapping in unsigned arithmetic. Reading the bytes as
  // unsigned char keeps the result the same whether or not char is signed.
  std::uint32_t h = 2166136261u;
  for (unsigned char c : text) {
    h ^= c;
    h *= 16777619u;
  }
  return static_cast<std::int32_t>(h);
}

const AnimatorParameter* AnimatorController::FindParameter(const std::string& name) const {
  for (const auto& p : parameters_)
    if (p.name == name) return &p;
  return nullptr;
}

namespace {

// A missing key and a value of the wrong type both give the fallback, without an error.
float Number(const nlohmann::json& j, const char* key, float fallback) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

std::string Text(const nlohmann::json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j, std::string path,
                                                                       std::string* error) {
  auto fail = [&](std::string why) -> std::shared_ptr<const AnimatorController> {
    if (error) *error = std::move(why);
    return nullptr;
  };
  if (!j.is_object()) return fail("not an object");
  auto c = std::make_shared<AnimatorController>();
  c->path_ = std::move(path);
  if (auto it = j.find("parameters"); it != j.end() && it->is_array()) {
    for (const auto& pj : *it) {
      if (!pj.is_object()) continue;
      AnimatorParameter p;
      p.name = Text(pj, "name");
      const std::string type = Text(pj, "type");
      if (p.name.empty()) continue;
      if (type == "Trigger") p.type = AnimatorParameterType::Trigger;
      else if (type == "Bool") p.type = AnimatorParameterType::Bool;
      else if (type == "Int") p.type = AnimatorParameterType::Int;
      else p.type = AnimatorParameterType::Float;
      p.defaultValue = Number(pj, "default", 0);
      c->parameters_.push_back(std::move(p));
    }
  }
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty()) return fail("no layers");
  for (const auto& lj : *layers) {
    if (!lj.is_object()) return fail("a layer is not an object");
    AnimatorLayerSpec layer;
    layer.name = lj.value("name", std::string("Base Layer"));
    auto states = lj.find("states");
    if (states == lj.end() || !states->is_array() || states->empty()) return fail("layer " + layer.name + " has no states");
    for (const auto& sj : *states) {
      if (!sj.is_object()) return fail("a state is not an object");
      AnimatorStateSpec s;
      s.name = Text(sj, "name");
      if (s.name.empty()) return fail("a state has no name");
      s.tag = Text(sj, "tag");
      // A negative length becomes 0, and Animator treats such a state as finished at once.
      s.length = std::max(0.0f, Number(sj, "length", 1));
      s.loop = sj.value("loop", true);
      s.speed = Number(sj, "speed", 1);
      s.fullPathHash = AnimatorNameHash(layer.name + "." + s.name);
      if (auto ev = sj.find("events"); ev != sj.end() && ev->is_array())
        for (const auto& ej : *ev) {
          if (!ej.is_object() || Text(ej, "function").empty()) continue;
          s.events.push_back({Number(ej, "time", 0), Text(ej, "function"), Text(ej, "argument")});
        }
      layer.states.push_back(std::move(s));
    }
    auto indexOf = [&](const std::string& name) {
      for (std::size_t i = 0; i < layer.states.size(); ++i)
        if (layer.states[i].name == name) return static_cast<int>(i);
      // Not -1, because that already means any state in a transition's from.
      return -2;
    };
    const std::string def = Text(lj, "default");
    layer.defaultState = def.empty() ? 0 : indexOf(def);
    if (layer.defaultState < 0) return fail("default state " + def + " is not a state");
    if (auto tr = lj.find("transitions"); tr != lj.end() && tr->is_array()) {
      for (const auto& tj : *tr) {
        if (!tj.is_object()) continue;
        AnimatorTransitionSpec t;
        const std::string from = Text(tj, "from");
        // A missing from also means any state. A state that is itself called Any can therefore be
        // a target or the default, but not a source.
        t.from = from.empty() || from == "Any" ? -1 : indexOf(from);
        t.to = indexOf(Text(tj, "to"));
        if (t.from == -2 || t.to < 0) return fail("a transition names a missing state");
        t.trigger = Text(tj, "trigger");
        // An unknown trigger name leaves triggerParameter at -1; the transition is kept, but
        // Animator::Step passes over it every time.
        for (std::size_t pi = 0; pi < c->parameters_.size(); ++pi)
          if (!t.trigger.empty() && c->parameters_[pi].name == t.trigger) t.triggerParameter = static_cast<int>(pi);
        if (auto et = tj.find("exitTime"); et != tj.end() && et->is_number()) t.exitTime = et->get<float>();
        // Such a transition would pass every test in Animator::Step and fire at once.
        if (t.trigger.empty() && !t.exitTime) return fail("a transition has neither trigger nor exit time");
        if (t.from == -1 && !t.exitTime && t.trigger.empty()) continue;
        layer.transitions.push_back(std::move(t));
      }
    }
    layer.candidates.resize(layer.states.size());
    layer.onlyConditional.assign(layer.states.size(), 1);
    // Pass 0 gathers the transitions from any state, pass 1 the state's own. With idle to run, Any
    // to hit and idle to walk authored in that order, idle gets the candidates 1, 0, 2. One
    // candidate without a trigger clears onlyConditional, because its exit time can come due while
    // all parameters are 0.
    for (std::size_t si = 0; si < layer.states.size(); ++si)
      for (int pass = 0; pass < 2; ++pass)
        for (std::size_t ti = 0; ti < layer.transitions.size(); ++ti) {
          const auto& t = layer.transitions[ti];
          if (pass == 0 ? t.from != -1 : t.from != static_cast<int>(si)) continue;
          layer.candidates[si].push_back(static_cast<int>(ti));
          if (t.trigger.empty()) layer.onlyConditional[si] = 0;
        }
    // A parameter is listed once, however many transitions and layers wait for it.
    for (const auto& t : layer.transitions)
      if (t.triggerParameter >= 0 &&
          std::find(c->conditionParameters_.begin(), c->conditionParameters_.end(), t.triggerParameter) ==
              c->conditionParameters_.end())
        c->conditionParameters_.push_back(t.triggerParameter);
    c->layers_.push_back(std::move(layer));
  }
  return c;
}

}  // namespace engine
