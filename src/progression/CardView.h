#pragma once
// What the card windows draw alike: the piece bar and the card's model rig.
#include <memory>
#include <string>

class ModelToIcon_Card;
namespace engine {
class Image;
class Node;
class RawImage;
class Text;
}  // namespace engine
namespace Card {
class CardData;
}

namespace Card::CardView {

inline constexpr const char* grayMaterial = "Material/UIGray";

// "{0}/{1}" of pieces held and needed, each in its shortest float text.
std::string PiecesText(float pieces, float needed);
// Fill = value / needed (none when nothing is needed).
void SetFill(engine::Image* fill, float value, float needed);
// The card's model with its pedestal, grey while the target is locked.
std::unique_ptr<ModelToIcon_Card> MakeRig(const CardData& card, engine::RawImage* image, float width, float height,
                                          float scale, bool rotate);
void KillRig(std::unique_ptr<ModelToIcon_Card>& rig);
void SetActive(engine::Node* node, bool on);
void SetText(engine::Text* text, const std::string& value);
std::string Lang(const char* key);

}  // namespace Card::CardView
