#pragma once
// Small shared parts of the artifact screens: localised texts, the tap sound, labels and
// buttons laid out in panel units, and the names of the tier badges.
#include <string>
#include <string_view>

#include "artifacts/ArtifactInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace ArtifactUiKit {

using PanelKit::AddText;
using PanelKit::L;
using PanelKit::PlayTap;
using PanelKit::SetText;
// A tinted button with a caption child; the caption is returned through `caption`.
platform::Button* AddButton(platform::GameObject* parent, const std::string& name,
                            platform::Vector3 at, platform::Vector2 size, platform::Color tint,
                            platform::Handle<RichTextLabel>* caption = nullptr);

// The artifact's icon of the artifact art (its gray twin when `gray`); false, and
// the sprite unchanged, when the art has none.
inline constexpr const char* kArtifactCollection = "ArtifactCollection";
bool SetArtifactIcon(platform::Sprite* sprite, ArtifactID id, bool gray = false);
// A square icon sprite of `size` under `parent`, drawn with the panels.
platform::Sprite* AddIcon(platform::GameObject* parent, platform::Vector3 at, float size);

// Takes `root` and everything under it to `layer`. Its labels keep the panels' order, in front of
// their boxes by depth, so a panel opened over the tab covers them.
void OnTab(platform::GameObject* root, int layer);
// Everything under `root` on `root`'s layer (parts made after the template was built).
void MatchLayer(platform::GameObject* root);

// The tier letter of a tier number; one outside 0..3 is logged and taken as the nearest tier,
// so no badge is ever looked up under a name that does not exist.
char TierLetter(int tier);
// "iconArtifactTier{Enchanted}-{letter}".
std::string TierSprite(int tier, bool enchanted);
// Shows the tier's badge from the artifact sheet on the sprite; a badge the sheet lacks is logged
// and the sprite hidden, so no stand-in box shows.
void SetTierBadge(platform::Sprite* badge, int tier, bool enchanted);
std::string FavouriteSprite(bool favourite);
// The name an enchantment is revealed under: the enchant mark and the artifact's name in the
// enchantment colour.
std::string EnchantedRevealName(ArtifactID id);
// The button look of a price the player can or cannot pay.
platform::Color ButtonTint(const std::string& sprite);

}  // namespace ArtifactUiKit
