/*
 * Works out where UI nodes lie on the screen, what a tap would reach, and what is shown. Queries
 * about taps and walks first rebuild the layouts, then flatten the active trees under the root
 * canvases into a Frame, and read their answer from it. A Frame holds copied rectangles and raw
 * node pointers, so it serves a single call and must be built after anything that moves nodes.
 * Taps go through HitAt or HitNode to find the receiver, and only a reached one is passed to
 * Deliver, which runs the handlers.
 */
#include "engine/ui/Ui.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/Engine.h"
#include "engine/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RenderTexture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiComponent.h"
#include "engine/ui/UiRect.h"

namespace engine {
namespace {

// The toolkit's components on one node, found in one pass. Switched-off
// components count only where noted.
struct Parts {
  UiRect* rect = nullptr;  // on or off
  Canvas* canvas = nullptr;
  CanvasGroup* group = nullptr;
  bool hitTester = false;
  Graphic* graphic = nullptr;
  Selectable* selectable = nullptr;     // enabled
  Selectable* anySelectable = nullptr;  // on or off
  LayoutGroup* layout = nullptr;
  ScrollView* scroll = nullptr;
};

// The first component of a kind wins. The casts rely on uiKinds alone, so a class that reports a
// kind bit must derive from the matching type. The rectangle and anySelectable are taken before
// the enabled check, everything else after it.
Parts PartsOf(const Node* n) {
  Parts p;
  for (const auto& c : n->components()) {
    if (!c->IsAlive()) continue;
    auto* u = dynamic_cast<UiComponent*>(c.get());
    if (!u) continue;
    const unsigned k = u->uiKinds();
    if ((k & kUiRect) && !p.rect) p.rect = static_cast<UiRect*>(u);
    if ((k & kUiSelectable) && !p.anySelectable) p.anySelectable = static_cast<Selectable*>(u);
    if (!c->enabled()) continue;
    if ((k & kUiCanvas) && !p.canvas) p.canvas = static_cast<Canvas*>(u);
    if ((k & kUiCanvasGroup) && !p.group) p.group = static_cast<CanvasGroup*>(u);
    if (k & kUiHitTester) p.hitTester = true;
    if ((k & kUiGraphic) && !p.graphic) p.graphic = static_cast<Graphic*>(u);
    if ((k & kUiSelectable) && !p.selectable) p.selectable = static_cast<Selectable*>(u);
    if ((k & kUiLayout) && !p.layout) p.layout = static_cast<LayoutGroup*>(u);
    if ((k & kUiScroll) && !p.scroll) p.scroll = static_cast<ScrollView*>(u);
  }
  return p;
}

// The selectable a tap on this node goes to: its own or the nearest above.
Selectable* HandlerOf(const Node* n) {
  // An enabled element that isn't interactable still ends the search, so the tap is reported as
  // refused and doesn't pass to an element further up.
  for (; n; n = n->parent())
    if (auto* s = PartsOf(n).selectable) return s;
  return nullptr;
}

// The element a node tap is meant for, switched off or not.
Selectable* ElementOf(const Node* n) {
  for (; n; n = n->parent())
    if (auto* s = PartsOf(n).anySelectable) return s;
  return nullptr;
}

// A node counts as inside itself.
bool IsInside(const Node* n, const Node* ancestor) {
  for (; n; n = n->parent())
    if (n == ancestor) return true;
  return false;
}

// Every instantiation has the same signature, which lets the table below hold plain function
// pointers.
template <class T>
std::shared_ptr<Component> Make() {
  return std::make_shared<T>();
}

// The names content uses for the toolkit's components, and what each makes.
struct ComponentType {
  const char* name;
  std::shared_ptr<Component> (*make)();
};
constexpr ComponentType kComponentTypes[] = {
    {"UiRect", Make<UiRect>},           {"Image", Make<Image>},
    {"RawImage", Make<RawImage>},       {"Text", Make<Text>},
    {"Selectable", Make<Selectable>},   {"Button", Make<Button>},
    {"Toggle", Make<Toggle>},           {"ToggleGroup", Make<ToggleGroup>},
    {"ScrollView", Make<ScrollView>},   {"LayoutGroup", Make<LayoutGroup>},
    {"InputField", Make<InputField>},   {"Canvas", Make<Canvas>},
    {"CanvasGroup", Make<CanvasGroup>}, {"HitTester", Make<HitTester>},
    {"RenderCamera", Make<RenderCamera>},
};

}  // namespace

const char* TapOutcomeName(TapOutcome o) {
  switch (o) {
    case TapOutcome::Reached: return "reached";
    case TapOutcome::Blocked: return "blocked";
    case TapOutcome::NotInteractable: return "not interactable";
    case TapOutcome::Inactive: return "inactive";
    case TapOutcome::NotShown: return "not shown";
    case TapOutcome::Absorbed: return "absorbed";
    case TapOutcome::Missed: return "missed";
    case TapOutcome::NotAnInput: return "not a text input";
    case TapOutcome::Gone: return "gone";
  }
  return "";
}

// Blocked and absorbed taps name the node that was hit, since that is what got in the way; other
// outcomes name the receiver, or stand alone when there is none.
std::string TapResult::Describe() const {
  const std::string target = receiver && receiver->node() ? receiver->node()->Path() : std::string();
  switch (outcome) {
    case TapOutcome::Blocked: return "blocked by " + (hit ? hit->Path() : std::string("?"));
    case TapOutcome::Absorbed: return "taken by " + (hit ? hit->Path() : std::string("?")) + ", which acts on nothing";
    case TapOutcome::Missed: return "nothing of the UI is there";
    default: break;
  }
  return target.empty() ? TapOutcomeName(outcome) : std::string(TapOutcomeName(outcome)) + " " + target;
}

// Serves both as a node's record in the frame and as the context handed to its children, which
// start from a copy of it. The clip has a meaning only while clipped is true.
struct Ui::Element {
  Node* node;
  Parts parts;
  std::size_t layer;
  int depth;
  ScreenRect rect;
  ScreenRect clip;
  bool clipped;
  float alpha;
  bool visible;
  bool hitCanvas;    // the nearest canvas has an enabled hit tester
  bool groupsBlock;  // no canvas group above lets taps through
  bool groupsInteractable;
};

struct Ui::Frame {
  // The elements of a layer are those from first up to, but not including, last. Sorting reorders
  // the layers only, so these indexes stay valid.
  struct Layer {
    Canvas* canvas;
    int order;
    std::size_t first = 0, last = 0;
  };
  std::vector<Layer> layers;      // in draw order, bottom first
  std::vector<Element> elements;  // grouped by layer, tree order inside each
};

Ui::Ui(Engine& engine) : Service(engine), engine_(engine) {
  for (const auto& t : kComponentTypes) engine.RegisterComponent(t.name, t.make);
}

Ui::~Ui() = default;

std::vector<std::string> Ui::ComponentTypeNames() {
  std::vector<std::string> names;
  for (const auto& t : kComponentTypes) names.emplace_back(t.name);
  return names;
}

// Entries of destroyed canvases are dropped on each addition. The returned serial rises by one per
// call and doesn't depend on how many canvases are left.
std::uint64_t Ui::AddCanvas(Canvas* canvas) {
  canvases_.erase(std::remove_if(canvases_.begin(), canvases_.end(), [](const Ref<Canvas>& r) { return !r; }),
                  canvases_.end());
  canvases_.push_back(canvas->ref<Canvas>());
  return nextCanvasSerial_++;
}

std::vector<Canvas*> Ui::RootCanvases() {
  std::vector<Canvas*> out;
  for (const auto& r : canvases_) {
    Canvas* c = r.get();
    if (!c || !c->enabled() || !c->node()->activeInHierarchy()) continue;
    bool nested = false;
    // PartsOf reports only enabled canvases, so a canvas below a switched-off one still counts as
    // a root.
    for (Node* p = c->node()->parent(); p && !nested; p = p->parent()) nested = PartsOf(p).canvas != nullptr;
    if (!nested) out.push_back(c);
  }
  return out;
}

// The anchors cut a box out of the parent's unscaled size, and the node's size is added to that
// box. For a parent 800 wide at x 0 and scale 1, with both anchors and the pivot at 0.5, position
// 10 and size 100, the box starts at 400 with width 0, the pivot lands at 410 and the rectangle
// starts at 360. A node without a UiRect fills its parent, shifted by its local position.
Ui::Placement Ui::PlaceChild(const Placement& parent, const Node* child, const UiRect* r) const {
  Vector2 amin{0, 0}, amax{1, 1}, pivot{0.5f, 0.5f}, pos{child->localPosition.x, child->localPosition.y}, delta{0, 0};
  if (r) {
    amin = r->anchorMin;
    amax = r->anchorMax;
    pivot = r->pivot;
    pos = r->anchoredPosition;
    delta = r->size;
  }
  Placement p;
  const float boxX = parent.size.x * amin.x, boxW = parent.size.x * (amax.x - amin.x);
  const float boxY = parent.size.y * amin.y, boxH = parent.size.y * (amax.y - amin.y);
  p.size = {boxW + delta.x, boxH + delta.y};
  const Vector2 own{child->localScale.x, child->localScale.y};
  p.scale = {parent.scale.x * own.x, parent.scale.y * own.y};
  // The pivot is placed with the parent's scale only; the node's own scale enters through the
  // width and height, so a node grows and shrinks around its pivot.
  const float pivotX = parent.rect.x + (boxX + boxW * pivot.x + pos.x) * parent.scale.x;
  const float pivotY = parent.rect.y + (boxY + boxH * pivot.y + pos.y) * parent.scale.y;
  p.rect.width = p.size.x * p.scale.x;
  p.rect.height = p.size.y * p.scale.y;
  p.rect.x = pivotX - p.rect.width * pivot.x;
  p.rect.y = pivotY - p.rect.height * pivot.y;
  return p;
}

// Builds the chain from the node up to its root, then places each link from the top down. Callers
// must pass a node, because an empty chain has no top.
Ui::Placement Ui::Place(const Node* node) const {
  // The topmost canvas above the node stands for the screen.
  std::vector<const Node*> chain;
  for (const Node* n = node; n; n = n->parent()) chain.push_back(n);
  std::size_t top = chain.size() - 1;
  // Counting down from the root makes the first canvas found the topmost one. Without a canvas,
  // the root itself stands for the screen.
  for (std::size_t i = chain.size(); i-- > 0;)
    if (PartsOf(chain[i]).canvas) {
      top = i;
      break;
    }
  Placement p{{0, 0, screen_.x, screen_.y}, {1, 1}, screen_};
  for (std::size_t i = top; i-- > 0;) p = PlaceChild(p, chain[i], PartsOf(chain[i]).rect);
  return p;
}

// For null these give an empty rectangle, a scale of 1 and the size of the screen.
ScreenRect Ui::RectOf(const Node* node) const { return node ? Place(node).rect : ScreenRect{}; }
Vector2 Ui::ScaleOf(const Node* node) const { return node ? Place(node).scale : Vector2{1, 1}; }
Vector2 Ui::UnscaledSizeOf(const Node* node) const { return node ? Place(node).size : screen_; }

void Ui::RebuildLayout(Node* node) {
  if (!node->activeInHierarchy()) return;
  // Layouts move nodes, never add or remove them.
  for (const auto& c : node->children()) RebuildLayout(c.get());
  const Parts p = PartsOf(node);
  // An automatic text takes its size here, before the layout above it runs, because that layout
  // reads the size.
  if (p.rect && p.graphic && (p.graphic->uiKinds() & kUiText)) {
    auto* t = static_cast<Text*>(p.graphic);
    if (t->autoSize) p.rect->size = {t->PreferredWidth(), t->PreferredHeight()};
  }
  // A layout that throws is logged, and the rest are still arranged.
  if (LayoutGroup* g = p.layout) Engine::Guard("layout rebuild", [g] { g->Arrange(); });
}

void Ui::RebuildLayoutImmediate(Node* node) {
  if (node && node->IsAlive()) RebuildLayout(node);
}

void Ui::RebuildAllLayouts() {
  for (Canvas* c : RootCanvases()) RebuildLayout(c->node());
}

// Flattens the trees into layers of elements. The root canvases are queued first, and each canvas
// that sorts on its own is queued when its parent layer meets it. Alpha, clipping and group
// settings travel down by value, so siblings don't affect each other.
void Ui::BuildFrame(Frame& frame) {
  struct Pending {
    Node* node;
    Placement parent;
    Element ctx;  // what the parent passes down
    bool root;
  };
  std::vector<Pending> pending;
  for (Canvas* c : RootCanvases()) {
    Element ctx{};
    ctx.alpha = 1;
    ctx.visible = true;
    ctx.groupsBlock = true;
    ctx.groupsInteractable = true;
    pending.push_back({c->node(), {}, ctx, true});
  }

  // Canvases found inside a layer that sort on their own become layers after it.
  std::function<void(Node*, const Placement&, Element, bool, std::size_t, std::vector<Pending>&)> visit =
      [&](Node* n, const Placement& parent, Element ctx, bool layerRoot, std::size_t layer,
          std::vector<Pending>& later) {
        if (!n->activeInHierarchy()) return;
        const Parts parts = PartsOf(n);
        Canvas* canvas = parts.canvas;
        // layerRoot is true when the canvas is visited as the start of its own layer; without that
        // test it would be put off again each time and the queue would never end.
        if (canvas && !layerRoot && canvas->overrideSorting) {
          // The parent's placement and context are kept, so the canvas changes its drawing order
          // but not its place, clip or inherited alpha.
          later.push_back({n, parent, ctx, false});
          return;
        }
        const Placement here = PlaceChild(parent, n, parts.rect);
        if (auto* g = parts.group) {
          // Group alphas multiply, so 0.5 inside 0.5 gives 0.25; a group that ignores its parents
          // starts afresh with its own values.
          ctx.alpha = g->ignoreParentGroups ? g->alpha : ctx.alpha * g->alpha;
          ctx.groupsBlock = g->ignoreParentGroups ? g->blocksTaps : ctx.groupsBlock && g->blocksTaps;
          ctx.groupsInteractable = g->ignoreParentGroups ? g->interactable : ctx.groupsInteractable && g->interactable;
        }
        // The nearest canvas decides, so a nested canvas without a hit tester takes no taps even
        // when the outer one has one.
        if (canvas) ctx.hitCanvas = parts.hitTester;
        ctx.visible = ctx.visible && ctx.alpha > 0 && here.scale.x != 0 && here.scale.y != 0;
        Element e = ctx;
        e.node = n;
        e.parts = parts;
        e.layer = layer;
        e.rect = here.rect;
        frame.elements.push_back(e);
        Element down = e;
        down.depth = e.depth + 1;
        if (auto* r = parts.rect; r && r->clipsChildren) {
          // A clipping rectangle limits the children, not the node itself. Nested clips intersect,
          // so a child can't show outside an outer viewport.
          down.clip = down.clipped ? down.clip.Intersect(here.rect) : here.rect;
          down.clipped = true;
        }
        for (const auto& c : n->children()) visit(c.get(), here, down, false, layer, later);
      };

  // The queue grows inside the loop, which would invalidate iterators, so it is walked by index
  // and its size is read again each time.
  for (std::size_t i = 0; i < pending.size(); ++i) {
    const Pending job = pending[i];
    const Parts parts = PartsOf(job.node);
    Canvas* canvas = parts.canvas;
    // last is filled in once the whole subtree has been added.
    Frame::Layer layer{canvas, canvas ? canvas->sortingOrder : 0, frame.elements.size(), 0};
    const std::size_t index = frame.layers.size();
    frame.layers.push_back(layer);
    std::vector<Pending> later;
    Element ctx = job.ctx;
    ctx.depth = 0;
    if (job.root) {
      // A root canvas covers the screen wherever its node stands.
      const Placement screen{{0, 0, screen_.x, screen_.y}, {1, 1}, screen_};
      Node* n = job.node;
      if (auto* g = parts.group) {
        ctx.alpha = g->alpha;
        ctx.groupsBlock = g->blocksTaps;
        ctx.groupsInteractable = g->interactable;
      }
      ctx.hitCanvas = parts.hitTester;
      ctx.visible = ctx.alpha > 0;
      Element e = ctx;
      e.node = n;
      e.parts = parts;
      e.layer = index;
      e.rect = screen.rect;
      frame.elements.push_back(e);
      Element down = e;
      down.depth = 1;
      for (const auto& c : n->children()) visit(c.get(), screen, down, false, index, later);
    } else {
      visit(job.node, job.parent, ctx, true, index, later);
    }
    frame.layers[index].last = frame.elements.size();
    pending.insert(pending.end(), later.begin(), later.end());
  }
  // The sort must be stable. With root canvases A and B and a canvas C nested in A, all of order
  // 0, the result stays A, B, C: roots in the order they were added, nested canvases after them.
  std::stable_sort(frame.layers.begin(), frame.layers.end(),
                   [](const Frame::Layer& a, const Frame::Layer& b) { return a.order < b.order; });
}

// Goes from the top layer down and from the last element back, since later elements are drawn over
// earlier ones, and returns the index of the first that takes the tap, or -1. It doesn't consult
// visible; whether a graphic takes the tap is left to blocksTaps and TakesTapAt.
int Ui::HitIndex(const Frame& frame, Vector2 p) const {
  for (std::size_t li = frame.layers.size(); li-- > 0;) {
    const auto& layer = frame.layers[li];
    for (std::size_t i = layer.last; i-- > layer.first;) {
      const Element& e = frame.elements[i];
      if (!e.hitCanvas || !e.groupsBlock || !e.rect.Contains(p) || (e.clipped && !e.clip.Contains(p))) continue;
      Graphic* g = e.parts.graphic;
      if (!g || !g->blocksTaps) continue;
      // Starts as false, so a graphic whose test throws lets the tap fall through to what lies
      // below.
      bool takes = false;
      Engine::Guard("UI hit test", [&] { takes = g->TakesTapAt(p, e.rect); });
      if (takes) return static_cast<int>(i);
    }
  }
  return -1;
}

// The hit node and the receiver may differ: a tap on a button's label hits the label and goes to
// the button. With no hit the result keeps its initial outcome.
TapResult Ui::Resolve(const Frame& frame, Vector2 p) const {
  TapResult r;
  r.point = p;
  const int i = HitIndex(frame, p);
  if (i < 0) return r;
  r.hit = frame.elements[static_cast<std::size_t>(i)].node;
  r.receiver = HandlerOf(r.hit);
  if (!r.receiver) {
    r.outcome = TapOutcome::Absorbed;
  } else {
    r.outcome = r.receiver->IsInteractable() ? TapOutcome::Reached : TapOutcome::NotInteractable;
  }
  return r;
}

TapResult Ui::HitAt(Vector2 p) {
  Frame frame;
  // The layouts come first because BuildFrame copies the rectangles.
  RebuildAllLayouts();
  BuildFrame(frame);
  return Resolve(frame, p);
}

bool Ui::TakesTap(Vector2 p) { return HitAt(p).hit != nullptr; }

// One rebuild and one frame serve all the points; the answers come back in the order of the
// points.
std::vector<bool> Ui::TakesTaps(const std::vector<Vector2>& points) {
  Frame frame;
  RebuildAllLayouts();
  BuildFrame(frame);
  std::vector<bool> taken;
  taken.reserve(points.size());
  for (Vector2 p : points) {
    const int i = HitIndex(frame, p);
    taken.push_back(i >= 0 && frame.elements[static_cast<std::size_t>(i)].node);
  }
  return taken;
}

// Tests a tap at the centre of the node instead of assuming it arrives. The checks run from the
// most basic cause to the least, so the outcome names the first thing that stops the tap. The
// receiver is set early and is therefore known for a refused tap too.
TapResult Ui::HitNode(Node* node) {
  TapResult r;
  if (!node || !node->IsAlive()) {
    r.outcome = TapOutcome::Gone;
    return r;
  }
  Selectable* own = ElementOf(node);
  r.receiver = own;
  if (!node->activeInHierarchy()) {
    r.outcome = TapOutcome::Inactive;
    return r;
  }
  Frame frame;
  // Scrolling measures rectangles, so the layouts must be settled before it, and the frame is
  // built only afterwards to record the places the nodes have moved to.
  RebuildAllLayouts();
  // A finger scrolls the element into view first, innermost scroll view first.
  for (Node* a = node->parent(); a; a = a->parent())
    if (auto* s = PartsOf(a).scroll)
      if (Node* content = s->content(); content && IsInside(node, content)) s->ScrollIntoView(node);
  BuildFrame(frame);
  const Element* mine = nullptr;
  for (const auto& e : frame.elements)
    if (e.node == node) {
      mine = &e;
      break;
    }
  // An active node is absent from the frame when no enabled canvas stands at or above it.
  if (!mine) {
    r.outcome = TapOutcome::NotShown;
    return r;
  }
  if (own && !own->IsInteractable()) {
    r.outcome = TapOutcome::NotInteractable;
    return r;
  }
  const Vector2 p = mine->rect.Center();
  TapResult at = Resolve(frame, p);
  r.point = p;
  r.hit = at.hit;
  if (!at.hit) {
    r.outcome = TapOutcome::Missed;
  } else if (own && at.receiver == own) {
    // The hit may be another node, such as a label inside the element, as long as its tap goes to
    // this element.
    r.outcome = TapOutcome::Reached;
  } else if (!own && !at.receiver && IsInside(at.hit, node)) {
    // The node belongs to no element, and the tap landed on it or below it without finding one.
    r.outcome = TapOutcome::Absorbed;
  } else {
    // Something else took the tap: a node drawn over this one, or an element nested inside it.
    r.outcome = TapOutcome::Blocked;
  }
  return r;
}

// A handler may destroy the element, so it is watched through a Ref and tested before each further
// call.
void Ui::Deliver(Selectable* s) {
  Ref<Selectable> self = s->ref<Selectable>();
  Engine::Guard("pointer down", [&] { s->OnPointerDown(); });
  if (!self) return;
  Engine::Guard("pointer up", [&] { s->OnPointerUp(); });
  // A press that closed or disabled the element gives no click.
  if (!self || !s->IsInteractable()) return;
  Engine::Guard("click", [&] { s->OnPointerClick(); });
}

// The result describes the tap as it was aimed, before the handlers ran.
TapResult Ui::TapAt(Vector2 p) {
  TapResult r = HitAt(p);
  if (r.reached()) Deliver(r.receiver);
  return r;
}

TapResult Ui::TapNode(Node* node) {
  TapResult r = HitNode(node);
  if (r.reached()) Deliver(r.receiver);
  return r;
}

// The field is tapped first, so text goes in only where a tap would arrive; a covered or disabled
// field returns the tap's own outcome and gets nothing.
TapResult Ui::TypeInto(Node* node, std::string text) {
  TapResult r = TapNode(node);
  if (!r.reached()) return r;
  auto* field = dynamic_cast<InputField*>(r.receiver);
  if (!field) {
    r.outcome = TapOutcome::NotAnInput;
    return r;
  }
  // The tap's handlers have run by now, so the field is tested again before the text is submitted.
  Ref<InputField> self = field->ref<InputField>();
  if (self) field->Submit(std::move(text));
  return r;
}

// Lists the layers from the top down, but the items inside a layer in tree order, parents before
// children, so that depth can be read as indentation. Hidden nodes are left out unless asked for.
std::vector<UiLayer> Ui::Walk(bool includeHidden) {
  Frame frame;
  RebuildAllLayouts();
  BuildFrame(frame);
  std::vector<UiLayer> out;
  out.reserve(frame.layers.size());
  for (std::size_t li = frame.layers.size(); li-- > 0;) {
    const auto& layer = frame.layers[li];
    UiLayer l;
    l.canvas = layer.canvas;
    l.sortingOrder = layer.order;
    for (std::size_t i = layer.first; i < layer.last; ++i) {
      const Element& e = frame.elements[i];
      if (!e.visible && !includeHidden) continue;
      UiItem item;
      item.node = e.node;
      item.depth = e.depth;
      item.rect = e.rect;
      item.alpha = e.alpha;
      item.visible = e.visible;
      item.graphic = e.parts.graphic;
      if (Graphic* g = item.graphic) {
        const unsigned k = g->uiKinds();
        // The kind bits choose the cast, so an item has a typed pointer only for what its graphic
        // really is.
        if (k & kUiText) item.text = static_cast<Text*>(g);
        if (k & kUiImage) item.image = static_cast<Image*>(g);
        if (k & kUiRawImage) item.rawImage = static_cast<RawImage*>(g);
      }
      // A switched-off element is still shown, as not interactable; a switched-off graphic is not drawn.
      if (Selectable* sel = e.parts.anySelectable) {
        item.selectable = sel;
        const unsigned k = sel->uiKinds();
        if (k & kUiButton) item.button = static_cast<Button*>(sel);
        if (k & kUiToggle) item.toggle = static_cast<Toggle*>(sel);
        if (k & kUiInput) item.input = static_cast<InputField*>(sel);
        // The group state comes from the frame, which already gathered it on the way down.
        item.interactable = sel->interactable() && sel->isActiveAndEnabled() && e.groupsInteractable;
      }
      l.items.push_back(item);
    }
    out.push_back(std::move(l));
  }
  return out;
}

// Searches depth first: the node's own text, then each child's subtree in order. Empty texts are
// passed over, so an unused label doesn't hide a later one that has words.
std::string Ui::LabelOf(const Node* node) {
  if (!node || !node->activeInHierarchy()) return {};
  const Parts p = PartsOf(node);
  if (p.graphic && (p.graphic->uiKinds() & kUiText)) {
    std::string drawn = static_cast<Text*>(p.graphic)->DrawnText();
    if (!drawn.empty()) return drawn;
  }
  for (const auto& c : node->children()) {
    std::string drawn = LabelOf(c.get());
    if (!drawn.empty()) return drawn;
  }
  return {};
}

// The search runs on to the root and keeps the last canvas found, which is the topmost. For a
// canvas Main holding Panel/Ok, the path of Ok grows from "Ok" to "Panel/Ok"; the canvas itself
// gives an empty path, and a node under no canvas its full one.
std::string Ui::CanvasPath(const Node* node) {
  if (!node) return {};
  const Node* root = nullptr;
  for (const Node* n = node; n; n = n->parent())
    if (PartsOf(n).canvas) root = n;
  if (!root) return node->Path();
  std::string path;
  for (const Node* n = node; n != root; n = n->parent()) path = path.empty() ? n->name() : n->name() + "/" + path;
  return path;
}

// Negative sizes become 0. The list holds weak pointers, so it doesn't keep a texture alive, and
// dead or released entries are removed before the new one is added.
std::shared_ptr<RenderTexture> Ui::CreateRenderTexture(int width, int height, int depthBits) {
  auto t = std::make_shared<RenderTexture>(std::max(0, width), std::max(0, height), depthBits);
  textures_.erase(std::remove_if(textures_.begin(), textures_.end(),
                                 [](const std::weak_ptr<RenderTexture>& w) {
                                   auto s = w.lock();
                                   return !s || s->released();
                                 }),
                  textures_.end());
  textures_.push_back(t);
  return t;
}

// Counts textures that still have an owner and haven't been released.
std::size_t Ui::LiveRenderTextureCount() const {
  std::size_t n = 0;
  for (const auto& w : textures_)
    if (auto s = w.lock(); s && !s->released()) ++n;
  return n;
}

void Ui::SetSpriteSource(std::function<std::shared_ptr<Sprite>(const std::string&)> source) {
  spriteSource_ = std::move(source);
}

std::shared_ptr<Sprite> Ui::FindSprite(const std::string& name) {
  // A source that has been set replaces the atlases entirely: when it finds nothing, they aren't
  // searched.
  if (spriteSource_) return spriteSource_(name);
  if (!atlasesLoaded_) {
    // Set before loading, so an atlas that can't be found isn't asked for again on every lookup.
    atlasesLoaded_ = true;
    for (const char* path : {"SpriteAtlas/UI", "SpriteAtlas/Game"})
      if (const nlohmann::json* j = engine_.resources().Load(path, "SpriteAtlas"))
        atlases_.push_back(SpriteAtlas::FromJson(*j));
  }
  // When both atlases hold a name, the one loaded first wins.
  for (const auto& a : atlases_)
    if (auto s = a->GetSprite(name)) return s;
  return nullptr;
}

}  // namespace engine
