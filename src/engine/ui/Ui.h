#pragma once
// The UI of one engine: which canvases draw in which order, where each UI
// node is on the screen, which element a tap reaches, and a walk of what is
// drawn for a text front end.
//
// Draw order: canvases that sort on their own (roots, and nested canvases
// overriding the sort order) draw by sort order, lower first; equal orders
// keep the order in which root canvases were first shown, then tree order.
// Inside a canvas, a parent draws before its children and an earlier sibling
// before a later one.
//
// The hit rule: a tap at a point stops at the first graphic, from the top,
// that is active, takes taps, lies under the point (and inside every clipping
// rectangle above it), belongs to a canvas with a hit tester, and is not in a
// canvas group that lets taps through. The tap goes to the nearest selectable
// on that graphic's node or above it, and reaches it only when it is
// interactable. A tap at a node is a tap at the centre of its rectangle,
// after scrolling it into view, that must come to the node's own selectable.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Node.h"
#include "engine/Sprite.h"
#include "engine/ui/UiTypes.h"
#include "engine/Service.h"

namespace engine {

class Engine;
class Canvas;
class Graphic;
class Text;
class Image;
class RawImage;
class Selectable;
class Button;
class Toggle;
class InputField;
class RenderTexture;
class UiRect;

enum class TapOutcome {
  Reached,          // the element's pointer down, up and click ran
  Blocked,          // something drawn above took the tap
  NotInteractable,  // the element took the tap and did nothing
  Inactive,         // the node is not active
  NotShown,         // the node is in no open canvas
  Absorbed,         // a graphic that acts on nothing took the tap
  Missed,           // nothing of the UI is there: the world gets the tap
  NotAnInput,       // text typed into something that is no text input
  Gone,             // no such node
};
const char* TapOutcomeName(TapOutcome outcome);

struct TapResult {
  TapOutcome outcome = TapOutcome::Missed;
  // The element the tap was for (a node tap) or went to (a point tap).
  Selectable* receiver = nullptr;
  // The node whose graphic took the tap: the blocker when blocked.
  Node* hit = nullptr;
  Vector2 point;
  bool reached() const { return outcome == TapOutcome::Reached; }
  // One line for a person: "reached Canvas/Down/_UIGame/_Btn_Setting", "blocked by ...".
  std::string Describe() const;
};

// One drawn node, as a text front end shows it.
struct UiItem {
  Node* node = nullptr;
  int depth = 0;  // below the canvas that draws it
  ScreenRect rect;
  float alpha = 1;  // of the canvas groups above; a graphic multiplies its own
  bool visible = true;
  Graphic* graphic = nullptr;
  Text* text = nullptr;
  Image* image = nullptr;
  RawImage* rawImage = nullptr;
  Selectable* selectable = nullptr;  // also set for buttons, toggles and inputs
  Button* button = nullptr;
  Toggle* toggle = nullptr;
  InputField* input = nullptr;
  bool interactable = false;  // of the selectable
};

struct UiLayer {
  Canvas* canvas = nullptr;
  int sortingOrder = 0;
  std::vector<UiItem> items;  // tree order: parent first, then children in sibling order
};

class Ui : public Service {
 public:
  static constexpr FrameStage kStage = FrameStage::None;
  explicit Ui(Engine& engine);
  ~Ui();
  Ui(const Ui&) = delete;
  Ui& operator=(const Ui&) = delete;

  // The names content uses for the toolkit's components.
  static std::vector<std::string> ComponentTypeNames();

  Vector2 screenSize() const { return screen_; }
  void SetScreenSize(Vector2 size) { screen_ = size; }

  // What is drawn, top layer first. Layouts are rebuilt first. Hidden nodes
  // (alpha 0 or scaled to nothing) are left out unless asked for.
  std::vector<UiLayer> Walk(bool includeHidden = false);

  // The hit rule, without acting.
  TapResult HitAt(Vector2 point);
  TapResult HitNode(Node* node);
  // A finger's tap: when it reaches an element, its pointer down, up and click run.
  TapResult TapAt(Vector2 point);
  TapResult TapNode(Node* node);
  // Taps the node, then types the text into it when it is a text input.
  TapResult TypeInto(Node* node, std::string text);
  // For the world's tap: whether the UI takes a tap at this point (then the world must not).
  bool TakesTap(Vector2 point);
  // TakesTap for each point, as the UI stands now (one frame built for all).
  std::vector<bool> TakesTaps(const std::vector<Vector2>& points);

  // What a button or toggle shows as its label: the drawn text of the first
  // active text at or below the node; empty when it shows none.
  static std::string LabelOf(const Node* node);
  // The node's path below the root canvas that draws it ("Down/_UIGame/_Btn_Setting"),
  // as tutorial and badge tables name elements; the full path when no canvas holds it.
  static std::string CanvasPath(const Node* node);

  // Places the subtree's layouts now, innermost first.
  void RebuildLayoutImmediate(Node* node);

  // Geometry of any UI node as things stand (layouts not rebuilt).
  ScreenRect RectOf(const Node* node) const;
  // The product of the scales from the canvas down to the node.
  Vector2 ScaleOf(const Node* node) const;
  // The node's size in its own units, before scales.
  Vector2 UnscaledSizeOf(const Node* node) const;

  // Textures cameras render into.
  std::shared_ptr<RenderTexture> CreateRenderTexture(int width, int height, int depthBits);
  std::size_t LiveRenderTextureCount() const;

  // Sprites by name: the UI and Game sprite atlases of the content unless replaced.
  std::shared_ptr<Sprite> FindSprite(const std::string& name);
  void SetSpriteSource(std::function<std::shared_ptr<Sprite>(const std::string&)> source);

  // Called by a canvas when it first becomes active; answers its serial.
  std::uint64_t AddCanvas(Canvas* canvas);

 private:
  struct Placement {
    ScreenRect rect;
    Vector2 scale{1, 1};  // maps the node's units to the screen
    Vector2 size;         // the node's size in its own units
  };
  struct Element;
  struct Frame;
  Placement Place(const Node* node) const;
  Placement PlaceChild(const Placement& parent, const Node* child, const UiRect* rect) const;
  void RebuildAllLayouts();
  void RebuildLayout(Node* node);
  std::vector<Canvas*> RootCanvases();
  void BuildFrame(Frame& frame);
  // The index of the element that takes a tap at the point, or -1.
  int HitIndex(const Frame& frame, Vector2 point) const;
  TapResult Resolve(const Frame& frame, Vector2 point) const;
  void Deliver(Selectable* receiver);

  Engine& engine_;
  Vector2 screen_{750, 1334};
  std::vector<Ref<Canvas>> canvases_;
  std::uint64_t nextCanvasSerial_ = 1;
  std::vector<std::weak_ptr<RenderTexture>> textures_;
  std::function<std::shared_ptr<Sprite>(const std::string&)> spriteSource_;
  std::vector<std::shared_ptr<SpriteAtlas>> atlases_;
  bool atlasesLoaded_ = false;
};

}  // namespace engine
