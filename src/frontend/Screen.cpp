/*
 * Writes the drawn user interface as indented text, numbers the elements that can be acted on, and
 * finds a node again from such a number or from a path. Show empties targets_ and refills it
 * through ShowItems, and Target reads it, so a number is good only until the next Show. Resolve
 * chooses between Target and FindPath by the form of what was typed; paths do not depend on
 * targets_.
 */
#include "frontend/Screen.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "engine/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/GameManager.h"
#include "platform/QPUtils.h"
#include "progression/RedDotSystemComponent.h"
#include "ui/UIBase.h"
#include "ui/UIManager.h"

namespace frontend {
namespace {

// Climbs the parent links, so a node counts as below itself, and a null node or a null top answers
// false.
bool AtOrBelow(const engine::Node* node, const engine::Node* top) {
  for (; node; node = node->parent())
    if (node == top) return true;
  return false;
}

bool IsRedDot(const engine::Node* node) {
  // The game's badges carry their component; older content names them "red dot".
  if (node->GetComponent<RedDotSystemComponent>()) return true;
  const std::string& name = node->name();
  // Case and underscores are ignored: "Red_Dot_2" becomes "reddot2" and matches.
  std::string lower;
  for (char c : name)
    if (c != '_') lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.find("reddot") != std::string::npos;
}

// The canvas a path is read from: the topmost canvas above the node.
engine::Node* RootCanvasOf(engine::Node* node) {
  // Overwritten at each canvas met on the way up, so the outermost of nested canvases wins; it
  // stays null when there is none.
  engine::Node* top = nullptr;
  for (engine::Node* n = node; n; n = n->parent())
    if (n->GetComponent<engine::Canvas>()) top = n;
  return top;
}

bool AllDigits(std::string_view s) {
  // Fewer than nine digits keeps the value at 99999999 or below, which fits the int that Resolve
  // makes of it with atoi.
  return !s.empty() && s.size() < 9 && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

std::string OneLine(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // Dropping the carriage return makes "a\r\nb" come out as "a / b", the same as with a bare
    // newline.
    if (c == '\r') continue;
    if (c == '\n') {
      out += " / ";
    } else {
      out += c;
    }
  }
  return out;
}

// An empty answer means that nothing stands in the way of a tap. Show prints the reason above its
// listing, and the video is named first when both reasons hold.
std::string Screen::TapRefusal() {
  if (QPUtils::IsRewardVideoInFlight()) return "a rewarded video is playing";
  if (UIManager::Exists() && UIManager::inst()->AnyClosing()) return "a window is shrinking closed";
  return {};
}

// Relies on the items below an element following it without a gap, because both inner searches
// stop at the first item outside it. Appends to targets_ without clearing it, so numbering runs on
// from one window or canvas to the next.
void Screen::ShowItems(const std::vector<const engine::UiItem*>& items, int baseIndent, std::string& out) {
  std::unordered_set<const engine::Node*> labels;
  std::vector<const engine::Node*> open;  // printed ancestors of what comes next
  for (std::size_t i = 0; i < items.size(); ++i) {
    const engine::UiItem& it = *items[i];
    if (!it.visible) continue;
    std::string line;
    bool parent = false;
    // Being interactable is not asked for here: a disabled element still gets its number and is
    // marked at the end of its line.
    if (it.selectable && (it.button || it.toggle || it.input)) {
      std::string label;
      // The label is the first text drawn below the element; it is not shown again.
      for (std::size_t j = i + 1; j < items.size() && AtOrBelow(items[j]->node, it.node); ++j) {
        if (!items[j]->text || !items[j]->visible) continue;
        std::string drawn = items[j]->text->DrawnText();
        if (drawn.empty()) continue;
        labels.insert(items[j]->node);
        label = OneLine(drawn);
        break;
      }
      // Pushed before the number is written, so the new size is the number itself: the first
      // element is [1] and sits at index 0, which Target undoes by subtracting 1.
      targets_.push_back(it.node->ref());
      line = "[" + std::to_string(targets_.size()) + "] ";
      if (it.input) {
        const std::string& typed = it.input->text();
        line += "input " + it.node->name() + ": ";
        // An empty field with the placeholder Name shows (empty, "Name"), and one without a
        // placeholder just (empty).
        line += typed.empty() ? "(empty" + (it.input->placeholder.empty() ? "" : ", \"" + it.input->placeholder + "\"") + ")"
                              : "\"" + OneLine(typed) + "\"";
        // An input's own texts are what it shows; the line says it already.
        for (std::size_t j = i + 1; j < items.size() && AtOrBelow(items[j]->node, it.node); ++j)
          if (items[j]->text) labels.insert(items[j]->node);
      } else if (it.toggle) {
        line += std::string(it.toggle->isOn() ? "(on) " : "(off) ") + (label.empty() ? it.node->name() : label);
      } else {
        line += label.empty() ? it.node->name() : label;
      }
      if (!it.interactable) line += " (disabled)";
      parent = true;
    } else if (it.text) {
      // Already used as a label or as an input's own text by an element earlier in the list.
      if (labels.count(it.node)) continue;
      const std::string drawn = it.text->DrawnText();
      if (drawn.empty()) continue;
      line = OneLine(drawn);
    } else if (it.image && (it.image->kind == engine::Image::Kind::Filled || IsRedDot(it.node))) {
      // Asked before the fill, so a badge drawn as a filled image is shown as a red dot without a
      // percentage.
      if (IsRedDot(it.node)) {
        line = "(red dot) " + it.node->name();
      } else {
        line = it.node->name() + " fill " +
               std::to_string(static_cast<int>(std::lround(it.image->fillAmount() * 100))) + "%";
      }
    } else {
      continue;
    }
    while (!open.empty() && !AtOrBelow(it.node, open.back())) open.pop_back();
    // The stack now holds only ancestors of this item: with a base indent of 1 and one open
    // ancestor, the line starts with 4 spaces.
    out.append(static_cast<std::size_t>(2 * (baseIndent + static_cast<int>(open.size()))), ' ');
    out += line;
    out += '\n';
    // Only numbered elements indent what follows; plain texts and images never become parents.
    if (parent) open.push_back(it.node);
  }
}

std::string Screen::Show(engine::Engine& eng) {
  targets_.clear();
  std::string out;
  // The item lists below hold pointers into these layers, so this vector must stay alive and
  // unchanged until the last ShowItems call.
  const std::vector<engine::UiLayer> layers = eng.ui().Walk();
  // Looked up, never made: a screen with no game shows no mode.
  if (engine::Node* n = eng.FindRoot("GameManager"))
    if (auto* gm = n->GetComponent<GameManager>()) out += "mode " + EnumName(gm->GetCurrentGameType()) + "\n";
  if (const std::string refusal = TapRefusal(); !refusal.empty()) out += "(" + refusal + ": taps are refused)\n";

  // With a window manager, the listing goes window by window and returns early, so items outside
  // the shown windows are neither printed nor numbered. The listing by canvas is for when there is
  // no such node.
  engine::Node* canvas = UIManager::Exists() ? UIManager::inst()->GetTransform() : nullptr;
  if (canvas) {
    const std::vector<UIBase*> windows = UIManager::inst()->ShownWindowsTopFirst();
    if (windows.empty()) out += "no window open\n";
    for (UIBase* w : windows) {
      engine::Node* root = w ? w->Obj() : nullptr;
      if (!root) continue;
      out += "window " + EnumName(w->uiType);
      if (w->IsClosing()) out += " (closing)";
      if (w->IsStandIn()) out += " (stand-in)";
      out += '\n';
      std::vector<const engine::UiItem*> items;
      for (const engine::UiLayer& layer : layers)
        for (const engine::UiItem& it : layer.items)
          if (AtOrBelow(it.node, root)) items.push_back(&it);
      ShowItems(items, 1, out);
    }
    return out;
  }
  if (layers.empty()) out += "nothing drawn\n";
  for (const engine::UiLayer& layer : layers) {
    out += "canvas " + (layer.canvas ? layer.canvas->node()->name() : std::string("?")) + " (order " +
           std::to_string(layer.sortingOrder) + ")\n";
    std::vector<const engine::UiItem*> items;
    items.reserve(layer.items.size());
    for (const engine::UiItem& it : layer.items) items.push_back(&it);
    ShowItems(items, 1, out);
  }
  return out;
}

engine::Node* Screen::Target(int n, std::string& why) const {
  why.clear();
  if (targets_.empty()) {
    why = "no numbered element: run show first";
    return nullptr;
  }
  if (n < 1 || static_cast<std::size_t>(n) > targets_.size()) {
    why = "no element " + std::to_string(n) + " (the last show numbered 1 to " + std::to_string(targets_.size()) + ")";
    return nullptr;
  }
  // The stored reference gives null once its node is gone, which is told apart from a number out
  // of range.
  engine::Node* node = targets_[static_cast<std::size_t>(n - 1)].get();
  if (!node) why = "element " + std::to_string(n) + " is gone since the last show";
  return node;
}

engine::Node* Screen::FindPath(engine::Engine& eng, std::string_view path) {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  // A path made only of slashes is empty by now and finds nothing.
  if (path.empty()) return nullptr;
  std::vector<engine::Node*> canvases;
  if (UIManager::Exists())
    if (engine::Node* c = UIManager::inst()->GetTransform()) canvases.push_back(c);
  // The window manager's node stays first, so it wins when the same path exists on several
  // canvases. Nested canvases lead to the same root, hence the check for one already listed.
  for (const engine::UiLayer& layer : eng.ui().Walk(true))
    if (layer.canvas)
      if (engine::Node* top = RootCanvasOf(layer.canvas->node());
          top && std::find(canvases.begin(), canvases.end(), top) == canvases.end())
        canvases.push_back(top);
  for (engine::Node* c : canvases)
    if (engine::Node* n = c->Find(path)) return n;
  // Last resort when no canvas has the path: the engine's own lookup, given the path without its
  // leading slashes.
  return eng.Find(path);
}

engine::Node* Screen::Resolve(engine::Engine& eng, std::string_view what, std::string& why) const {
  why.clear();
  // Digits alone are read as a number from the last show, so "12" is element 12 even if a node has
  // that name; "/12" goes to the path search.
  if (AllDigits(what)) return Target(std::atoi(std::string(what).c_str()), why);
  engine::Node* node = FindPath(eng, what);
  if (!node) why = "no element at \"" + std::string(what) + "\" on any canvas";
  return node;
}

}  // namespace frontend
