#pragma once
// A text label. The text keeps its rich-text tags ("<color=red>5</color>");
// what is drawn is the text without them.
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

// The text as drawn: the tags b, i, color, size and material removed (quad
// drawn as nothing); anything else in angle brackets is drawn as written.
std::string StripRichText(std::string_view text);

class Text : public Graphic {
 public:
  unsigned uiKinds() const override { return kUiGraphic | kUiText; }
  Text() { blocksTaps = false; }
  void Load(const nlohmann::json& fields) override;

  const std::string& text() const { return text_; }
  void SetText(std::string text) { text_ = std::move(text); }
  std::string DrawnText() const { return richText ? StripRichText(text_) : text_; }

  bool richText = true;
  int fontSize = 24;
  // The rectangle takes the text's own size at every layout rebuild.
  bool autoSize = false;
  // Width and height the drawn text needs on one line per line break.
  float PreferredWidth() const;
  float PreferredHeight() const;

 private:
  std::string text_;
};

}  // namespace engine
