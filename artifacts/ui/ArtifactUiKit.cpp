/*
 * Helpers the artifact screens share for building buttons and icons, putting parts on the right
 * layer and turning artifact ids and tiers into sprite names. They hold no state. The names are
 * put together from enum names, tier letters and fixed prefixes, so they must match the entries of
 * the artifact sheet exactly.
 */
#include "artifacts/ui/ArtifactUiKit.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/core/Log.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"
#include "ui/ZVToolTransform.h"

namespace ArtifactUiKit {

platform::Button* AddButton(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size, platform::Color tint,
                            platform::Handle<RichTextLabel>* caption) {
  platform::GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  // The template's caption fills the whole button, which the tab's labels cannot draw in; a
  // caption a little inside the button shows everywhere.
  if (RichTextLabel* built = go->GetComponentInChildren<RichTextLabel>()) {
    // The search runs before the new caption is added, so it finds the template's caption and not
    // ours.
    built->gameObject()->SetActive(false);
  }
  // The text size follows the height up to a cap: a button 0.6 high gets 0.27, one 0.9 high gets
  // 0.28 instead of 0.405.
  RichTextLabel* text = AddText(go, "Caption", {0, 0, -0.1f}, {size.x - 0.1f, size.y - 0.1f},
                                std::min(0.28f, size.y * 0.45f));
  if (caption) *caption = text;
  return go->GetComponent<platform::Button>();
}

bool SetArtifactIcon(platform::Sprite* sprite, ArtifactID id, bool gray) {
  if (!sprite) return false;
  // The enum name doubles as the sprite name, and in EnchantedRevealName as part of the text key,
  // so renaming an enumerator breaks both lookups.
  std::string name(EnumName(id));
  if (gray) name += "Gray";
  return sprite->SetSprite(platform::SpriteCollection::Get(kArtifactCollection), name);
}

// The sprite has no picture yet; SetArtifactIcon can give it one.
platform::Sprite* AddIcon(platform::GameObject* parent, platform::Vector3 at, float size) {
  platform::GameObject* go = platform::GameObject::Create("ArtifactIcon", parent);
  go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = {size, size};
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

void OnTab(platform::GameObject* root, int layer) {
  if (!root) return;
  ZVTool::SetLayerRecursively(root, layer);
  for (RichTextLabel* text : root->GetComponentsInChildren<RichTextLabel>(true)) {
    text->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
}

void MatchLayer(platform::GameObject* root) {
  if (root) ZVTool::SetLayerRecursively(root, root->layer());
}

char TierLetter(int tier) {
  if (tier < 0 || tier > 3) {
    platform::LogError("artifacts", "Artifact tier " + std::to_string(tier) +
                                        " is outside 0..3; the nearest tier is shown");
    // Keeps the index inside the four letters below: 7 gives S, -1 gives C.
    tier = std::clamp(tier, 0, 3);
  }
  static constexpr char kLetters[] = {'C', 'B', 'A', 'S'};
  return kLetters[tier];
}

// Tier 3 enchanted gives "iconArtifactTierEnchanted-S", tier 0 plain gives "iconArtifactTier-C".
std::string TierSprite(int tier, bool enchanted) {
  return std::string("iconArtifactTier") + (enchanted ? "Enchanted" : "") + "-" +
         TierLetter(tier);
}

void SetTierBadge(platform::Sprite* badge, int tier, bool enchanted) {
  if (!badge) return;
  const std::string name = TierSprite(tier, enchanted);
  const bool drawn = badge->SetSprite(platform::SpriteCollection::Get(kArtifactCollection), name);
  if (!drawn) platform::LogError("artifacts", "no tier badge " + name + " in " + kArtifactCollection);
  // Also brings back a badge that an earlier failed lookup had hidden.
  badge->gameObject()->SetActive(drawn);
}

std::string FavouriteSprite(bool favourite) {
  return favourite ? "iconFavouriteArtifact" : "iconFavouriteArtifactOff";
}

// The match is exact, capitals included: the purple name starts with a capital B, the other two do
// not. Any other name gets the grey.
platform::Color ButtonTint(const std::string& sprite) {
  if (sprite == "buttonTealBig") return {0.15f, 0.6f, 0.6f, 1};
  if (sprite == "buttonYellowBig") return {0.8f, 0.65f, 0.15f, 1};
  if (sprite == "ButtonPurpleBig") return {0.5f, 0.3f, 0.75f, 1};
  return {0.42f, 0.42f, 0.46f, 1};
}

// The colour constant opens a tag that the closing tag here ends, so text appended after the name
// keeps its own colour.
std::string EnchantedRevealName(ArtifactID id) {
  return std::string(ZVConst::TEXT_SPRITE_ENCHANT) + ZVConst::COLORHEX_ENCHANTMENT_TITLE +
         L("ARTIFACT_NAME_" + std::string(EnumName(id))) + "</color>";
}

}  // namespace ArtifactUiKit
