// The forbidden contract's wheel template: five glyphs over the monster, each a button with its
// collider, its rune, its signature and its trail; the lines are drawn when the wheel starts.
// Scene data.
#include <string>

#include "battle/input/TouchableButton.h"
#include "platform/core/GameObject.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "skills/talents/ForbiddenContractQTE.h"
#include "skills/talents/TalentSprites.h"

using platform::GameObject;
using talent_sprites::Look;

namespace {

constexpr int kGlyphCount = 5;
// Over the monster and the daggers, under the floating texts.
constexpr int kGlyphOrder = 37;
// Over the monster, under the HUD's bars, so that no glyph lies under a HUD touch area.
constexpr platform::Vector3 kWheelCentre{0, 0.4f, -2};

GameObject* MakeGlyph(GameObject* parent, int index) {
  GameObject* go = GameObject::Create("Glyph" + std::to_string(index), parent);
  go->AddComponent<platform::CircleCollider2D>()->radius = 0.55f;
  auto* button = go->AddComponent<TouchableButton>();
  GameObject* scaled = GameObject::Create("Parent", go);
  Look(scaled, "Rune", "contractGlyph", kGlyphOrder, {0.9f, 0.9f});
  platform::Sprite* signature =
      Look(scaled, "Signature", "contractGlyphSigned", kGlyphOrder + 1, {0.9f, 0.9f});
  GameObject* trail =
      Look(go, "Trail", "contractTrail", kGlyphOrder - 1, {0.5f, 1.2f})->gameObject();
  trail->transform()->SetLocalPosition({0, -0.5f, 0});
  trail->SetActive(false);
  auto* glyph = go->AddComponent<ForbiddenContractGlyph>();
  glyph->button = button;
  glyph->parent = scaled;
  glyph->glyphSignedSprite = signature;
  glyph->blackTrail = trail;
  return go;
}

GameObject* MakeWheel(GameObject* parent) {
  GameObject* root = GameObject::Create("ForbiddenContractQTE", parent);
  root->transform()->SetPosition(kWheelCentre);
  GameObject* wheel = GameObject::Create("Wheel", root);
  GameObject* lines = GameObject::Create("Lines", wheel);
  auto* qte = root->AddComponent<ForbiddenContractQTE>();
  qte->wheel = wheel;
  qte->connectingLineParent = lines;
  qte->glyphSpawnDistance = 1.5f;
  qte->lineJumpNum = 2;
  // A violet ink, which shows on the dark and the light backdrops alike.
  qte->activeLineColor = {0.72f, 0.35f, 1.0f, 1.0f};
  qte->inactiveLineColor = {0.72f, 0.35f, 1.0f, 0.25f};
  for (int i = 0; i < kGlyphCount; ++i) {
    qte->glyphs.push_back(MakeGlyph(wheel, i)->GetComponent<ForbiddenContractGlyph>());
  }
  return root;
}

const platform::TemplateRegistration wheelTemplate("Prefabs/ForbiddenContractQTE", MakeWheel);

}  // namespace
