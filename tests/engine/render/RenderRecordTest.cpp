/*
 * Drives the engine's render components as plain records, with no drawing checked. A JSON tree
 * becomes a template, instances of it carry the field values, and a changed material on one
 * instance must not show on another. The particle test advances frames to watch play time run out,
 * and the camera test switches cameras off one way after another to see which remains the main
 * one.
 */
#include <gtest/gtest.h>

#include "../ClubEngineFixture.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace {

class RenderRecords : public engine_test::EngineOnly {};

TEST_F(RenderRecords, ContentNamesTheRecordsAndCopiesKeepTheirOwnMaterials) {
  const nlohmann::json tree = nlohmann::json::parse(R"({
    "name": "effect_Device",
    "components": [{"type": "ParticleSystem", "fields": {"duration": 0.5}}],
    "children": [
      {"name": "Label", "components": [{"type": "WorldText", "fields": {"text": "0/3", "fontSize": 32, "color": [1, 0, 0]}}]},
      {"name": "Fill", "components": [{"type": "SpriteRenderer",
        "fields": {"sprite": "emoji_1", "sortingOrder": 4, "material": {"name": "Fill", "floats": {"_Fill": 0.25}}}}]}
    ]})");
  auto tmpl = eng->BuildTemplate(tree);
  ASSERT_TRUE(tmpl);
  engine::Node* a = eng->Instantiate(*tmpl);
  engine::Node* b = eng->Instantiate(*tmpl);
  auto* text = a->Find("Label")->GetComponent<engine::WorldText>();
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "0/3");
  EXPECT_EQ(text->fontSize, 32);
  // The content gives three colour numbers; the missing alpha reads as 1.
  EXPECT_EQ(text->color, (engine::Color{1, 0, 0, 1}));
  auto* fa = a->Find("Fill")->GetComponent<engine::SpriteRenderer>();
  auto* fb = b->Find("Fill")->GetComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(fa && fb);
  EXPECT_EQ(fa->spriteName(), "emoji_1");
  EXPECT_EQ(fa->sortingOrder, 4);
  EXPECT_EQ(fa->material().GetFloat("_Fill"), 0.25f);
  // Both instances come from one template, so a shared material would make fb read 0.75 too.
  fa->material().SetFloat("_Fill", 0.75f);
  EXPECT_EQ(fb->material().GetFloat("_Fill"), 0.25f) << "each copy has its own material";
  EXPECT_FALSE(fa->material().HasProperty("_Other"));
  fa->SetSprite(std::make_shared<engine::Sprite>(engine::Sprite{"emoji_2", 64, 64}));
  EXPECT_EQ(fa->spriteName(), "emoji_2");
}

TEST_F(RenderRecords, AParticleSystemThatDoesNotLoopStopsAfterItsDuration) {
  auto* ps = eng->CreateNode("Burst")->AddComponent<engine::ParticleSystem>();
  ps->duration = 0.5f;
  Frames(1);
  ps->Play();
  EXPECT_TRUE(ps->isPlaying());
  // 29 frames of 1/60 s are about 0.483 s, just short of 0.5; the next frame brings the time to
  // 0.5 and ends the play.
  Frames(29);
  EXPECT_TRUE(ps->isPlaying());
  Frames(1);
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->playCount(), 1);
  ps->loop = true;
  ps->Play();
  // 100 frames are about 1.67 s, more than three durations. Going round again is not a new play,
  // so playCount ends at 2, one for each Play call.
  Frames(100);
  EXPECT_TRUE(ps->isPlaying());
  ps->Stop();
  EXPECT_FALSE(ps->isPlaying());
  EXPECT_EQ(ps->playCount(), 2);
}

TEST_F(RenderRecords, TheMainCameraIsTheActiveOneOfGreatestDepth) {
  auto* low = eng->CreateNode("Low")->AddComponent<engine::Camera>();
  auto* high = eng->CreateNode("High")->AddComponent<engine::Camera>();
  high->depth = 2;
  EXPECT_EQ(engine::Camera::Main(*eng), high);
  high->node()->SetActive(false);
  EXPECT_EQ(engine::Camera::Main(*eng), low);
  // Here only the component is disabled and its node stays active; either switch takes a camera
  // out of the choice.
  low->SetEnabled(false);
  EXPECT_EQ(engine::Camera::Main(*eng), nullptr);
}

}  // namespace
