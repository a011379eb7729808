/*
 * Builds and restyles the small widgets the skill tree screens share, and turns ids, numbers and
 * server strings into text for them. Widgets are made through PanelTemplates and SkillTreeArt
 * under a given parent, then adjusted here. The helpers keep no state, and those that take a
 * handle or pointer to an existing label, object, sprite or button accept an empty one.
 */
#include "skilltree/ui/SkillTreeUiKit.h"

#include <algorithm>
#include <cctype>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/RichText.h"
#include "skilltree/SkillTreeArt.h"
#include "ui/PanelTemplates.h"
#include "ui/UiAudio.h"

namespace SkillTreeUiKit {

void PlayTap() {
  PlaySound("TapButton1");
}

void PlaySound(const std::string& sound) {
  UiAudio::Get().playSound(sound, "SoundEffects", 1.0f);
}

// An absent label and a blank one both give an empty string, so callers can't tell them apart.
std::string TextOf(const platform::Handle<RichTextLabel>& label) {
  const RichTextLabel* t = label.Get();
  return t ? t->GetText() : std::string();
}

// Reads the object's own active flag, so one that is switched on under an inactive parent still
// counts as shown.
bool Shown(const platform::Handle<platform::GameObject>& go) {
  const platform::GameObject* g = go.Get();
  return g && g->activeSelf();
}

platform::Button* AddButton(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size, platform::Color tint,
                            platform::Handle<RichTextLabel>* caption) {
  platform::GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  // The template's own label is switched off first, otherwise it would be drawn along with the
  // caption added below.
  if (RichTextLabel* built = go->GetComponentInChildren<RichTextLabel>()) {
    built->gameObject()->SetActive(false);
  }
  // The text size follows the button height up to a cap: height 0.4 gives 0.18, height 1 gives
  // 0.26.
  RichTextLabel* text = AddText(go, "Caption", {0, 0, -0.1f}, {size.x - 0.1f, size.y - 0.1f},
                                std::min(0.26f, size.y * 0.45f));
  if (caption) *caption = text;
  return go->GetComponent<platform::Button>();
}

platform::Sprite* AddLook(platform::GameObject* parent, const char* name, std::string_view frame,
                          platform::Vector3 at, platform::Vector2 size) {
  platform::Sprite* sprite =
      SkillTreeArt::Look(parent, name, frame, PanelTemplates::kPanelSortingOrder, size);
  sprite->gameObject()->SetLayer(parent->layer());
  sprite->transform()->SetLocalPosition(at);
  return sprite;
}

bool SetLook(platform::Sprite* sprite, std::string_view frame) {
  if (sprite == nullptr) return false;
  return sprite->SetSprite(platform::SpriteCollection::Get(SkillTreeArt::kCollection), frame);
}

platform::Color ButtonTint(std::string_view sprite) {
  if (sprite == "buttonBlue-9slice" || sprite == "buttonBlueSmall-9slice") {
    return {0.2f, 0.45f, 0.85f, 1};
  }
  if (sprite == "buttonOrangeSmall") return {0.9f, 0.55f, 0.15f, 1};
  if (sprite == "buttonGrayEnabled") return {0.55f, 0.55f, 0.6f, 1};
  return {0.3f, 0.3f, 0.32f, 1};
}

// A button without a sprite component still has its interactable flag changed; only the tint is
// skipped.
void StyleButton(platform::Button* button, std::string_view sprite, bool enabled) {
  if (button == nullptr) return;
  button->interactable = enabled;
  if (auto* s = button->gameObject()->GetComponent<platform::Sprite>())
    s->color = ButtonTint(sprite);
}

std::string Verbatim(std::string_view serverText) {
  return platform::RichText::Escape(serverText);
}

std::string BranchName(SkillTreeBranchType branch) {
  // Text ids are upper case ("SKILLTREE_BRANCHPURPLE"); the member name is not.
  std::string id = "SKILLTREE_" + std::string(EnumName(branch));
  // Going through unsigned char matters because toupper is undefined for negative char values.
  std::transform(id.begin(), id.end(), id.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return L(id);
}

// Spending 7 of 5 wraps the 7 in colour tags before "/5"; 5 of 5 stays plain.
std::string PointsOverOwned(int spent, int owned) {
  std::string shown = std::to_string(spent);
  if (spent > owned) shown = "<color=#EB5D5D>" + shown + "</color>";
  return std::string(ZVConst::TEXT_SPRITE_SKILL_POINT()) + " " + shown + "/" +
         std::to_string(owned);
}

}  // namespace SkillTreeUiKit
