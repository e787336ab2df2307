// Rays cast from inside a body: the body's own box is passed by, the next
// one is reported with where the ray meets it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/ClubEngineFixture.h"
#include "engine/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Color.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::Vector3;

// Places boxes in a row along x and casts rays among them, using the cast that ignores a box the
// ray starts inside.
class RayAlongBodies : public engine_test::EngineOnly {
 protected:
  // The box's centre is 0.8 above its node. By default it spans y -0.1 to 1.7 and reaches 0.3
  // either side of x, so a ray at height 0 passes through it.
  engine::BoxCollider* Body(const char* name, float x, Vector3 size = {0.6f, 1.8f, 1}) {
    engine::Node* n = eng->CreateNode(name);
    n->localPosition = {x, 0, 0};
    auto* c = n->AddComponent<engine::BoxCollider>();
    c->center = {0, 0.8f, 0};
    c->size = size;
    return c;
  }
  bool Cast(Vector3 origin, Vector3 direction, engine::RaycastHit& hit) {
    return eng->physics().RaycastFromOutside({origin, direction}, hit);
  }
};

TEST_F(RayAlongBodies, TheOwnBoxIsPassedAndTheNextIsHitAtItsFace) {
  Body("self", 0);
  Body("near", 3);
  Body("far", 6);
  engine::RaycastHit hit;
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.node()->name(), "near");
  // The face nearest the origin is at 3 - 0.3 = 2.7.
  EXPECT_NEAR(hit.distance, 2.7f, 1e-5f);
  EXPECT_NEAR(hit.point.x, 2.7f, 1e-5f);
  // The plain cast still reports the box it starts in.
  engine::RaycastHit plain;
  ASSERT_TRUE(eng->physics().Raycast({{0, 0, 0}, {1, 0, 0}}, plain));
  EXPECT_EQ(plain.node()->name(), "self");
  // Toward the other side there is nothing.
  EXPECT_FALSE(Cast({0, 0, 0}, {-1, 0, 0}, hit));
  // The hit still held "near" from the first cast, so a miss clears the old result.
  EXPECT_EQ(hit.collider, nullptr);
}

TEST_F(RayAlongBodies, DisabledBoxesAndInactiveObjectsAreSeenThrough) {
  Body("self", 0);
  engine::BoxCollider* fallen = Body("fallen", 2);
  engine::BoxCollider* hidden = Body("hidden", 4);
  Body("standing", 6);
  // One box is switched off through its component and the other through its node; either is enough
  // to take it out of the cast.
  fallen->SetEnabled(false);
  hidden->node()->SetActive(false);
  engine::RaycastHit hit;
  ASSERT_TRUE(Cast({0, 0, 0}, {1, 0, 0}, hit));
  EXPECT_EQ(hit.node()->name(), "standing");
  // The standing box's near face is at 6 - 0.3 = 5.7, with both boxes before it ignored.
  EXPECT_NEAR(hit.distance, 5.7f, 1e-5f);
}

TEST_F(RayAlongBodies, ABoxCountsOnlyWhenTheRayRunsThroughItsHeightAndDepth) {
  struct Case {
    Vector3 origin;
    bool hits;
  };
  // The box spans y -0.1..1.7 and z -0.5..0.5 around x = 3.
  const Case cases[] = {{{0, 0, 0}, true}, {{0, 1.6f, 0.4f}, true}, {{0, -0.2f, 0}, false},
                        {{0, 1.8f, 0}, false}, {{0, 0, 0.6f}, false}, {{0, 0, -0.6f}, false}};
  Body("target", 3);
  // The ray runs along x, so only the origin's y and z decide. Height 1.6 with depth 0.4 is just
  // inside, and the misses lie 0.1 beyond a face.
  for (const Case& c : cases) {
    engine::RaycastHit hit;
    EXPECT_EQ(Cast(c.origin, {1, 0, 0}, hit), c.hits) << c.origin.y << "," << c.origin.z;
  }
}

TEST_F(RayAlongBodies, AStartOnTheFaceIsOutsideTheBox) {
  Body("wall", 3, {1, 1.8f, 1});  // faces at x 2.5 and 3.5
  engine::RaycastHit hit;
  ASSERT_TRUE(Cast({2.5f, 0, 0}, {1, 0, 0}, hit));
  // Starting exactly on the face counts as meeting the box at once, so the distance is zero.
  EXPECT_EQ(hit.distance, 0.0f);
  // From x 3 the start is inside the box, so the box is ignored and its far face at 3.5 is not
  // reported as a hit.
  EXPECT_FALSE(Cast({3.0f, 0, 0}, {1, 0, 0}, hit));
}

TEST(ClampedLerp, TheFactorIsHeldToTheWayBetween) {
  const Vector3 a{1, 2, 3}, b{5, -2, 3};
  EXPECT_EQ(Vector3::LerpClamped(a, b, 1.0f), b);
  EXPECT_EQ(Vector3::LerpClamped(a, b, 7.5f), b);
  EXPECT_EQ(Vector3::LerpClamped(a, b, -2.0f), a);
  // A quarter of the way gives 1 + 0.25 * 4 = 2 on x and 2 - 0.25 * 4 = 1 on y, while z is equal
  // at both ends. Factors above 1 or below 0 give the end points themselves.
  EXPECT_EQ(Vector3::LerpClamped(a, b, 0.25f), (Vector3{2, 1, 3}));
}

TEST(HtmlColor, HexTextsInEveryLength) {
  struct Case {
    const char* text;
    engine::Color color;
  };
  // Three and four digits are short forms in which each digit is doubled, so the last 8 of "#0F08"
  // becomes hex 88, which is 136. Without alpha digits the colour is opaque, and letter case does
  // not matter.
  const Case good[] = {{"#FFEC00", {1, 236 / 255.0f, 0, 1}},
                       {"#34ff00", {52 / 255.0f, 1, 0, 1}},
                       {"#E60C0C", {230 / 255.0f, 12 / 255.0f, 12 / 255.0f, 1}},
                       {"#0F08", {0, 1, 0, 136 / 255.0f}},
                       {"#fff", {1, 1, 1, 1}},
                       {"#00000080", {0, 0, 0, 128 / 255.0f}}};
  for (const Case& c : good) {
    // Starts from values that no parsed colour can have, so a channel left unwritten would show.
    engine::Color out{9, 9, 9, 9};
    ASSERT_TRUE(engine::TryParseHtmlColor(c.text, out)) << c.text;
    EXPECT_FLOAT_EQ(out.r, c.color.r) << c.text;
    EXPECT_FLOAT_EQ(out.g, c.color.g) << c.text;
    EXPECT_FLOAT_EQ(out.b, c.color.b) << c.text;
    EXPECT_FLOAT_EQ(out.a, c.color.a) << c.text;
  }
  // Covers a missing hash sign, lengths other than 3, 4, 6 or 8 digits, letters outside hex and an
  // embedded space. A refused text must leave the output as it was, so callers keep their earlier
  // colour.
  for (const char* bad : {"", "#", "FFEC00", "#FFEC0", "#FFEC000", "#GG0000", "#12 456", "#FFEC00FF00"}) {
    engine::Color out{9, 9, 9, 9};
    EXPECT_FALSE(engine::TryParseHtmlColor(bad, out)) << bad;
    EXPECT_EQ(out, (engine::Color{9, 9, 9, 9})) << bad;
  }
}

TEST_F(RayAlongBodies, DrawnSizeAndStartColourComeFromContent) {
  engine::Node* n = eng->CreateNode("bar");
  auto* sr = n->AddComponent<engine::SpriteRenderer>();
  sr->Load(nlohmann::json::parse(R"({"sprite": "bar", "size": [1.5, 0.16]})"));
  EXPECT_FLOAT_EQ(sr->size.x, 1.5f);
  // 0.16 has no exact binary form, so this is a near comparison. The start colour's 0.5 and 0.25
  // are exact and can be compared with plain equality.
  EXPECT_FLOAT_EQ(sr->size.y, 0.16f);
  auto* ps = n->AddComponent<engine::ParticleSystem>();
  ps->Load(nlohmann::json::parse(R"({"startColor": [0.5, 0.25, 0, 1]})"));
  EXPECT_EQ(ps->startColor, (engine::Color{0.5f, 0.25f, 0, 1}));
}

}  // namespace
