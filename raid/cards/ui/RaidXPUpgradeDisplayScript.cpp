/*
 * Turns the player's raid XP and the bonus of one card's next level into two fill fractions, and
 * draws the bars, arrow, colours and texts from them. Init stores the card and draws at once;
 * later the XP and language events connected in Awake lead back to UpdateDisplay, which reads the
 * models afresh. The fractions stay in fields, so the fill getters answer from the last completed
 * draw.
 */
#include "raid/cards/ui/RaidXPUpgradeDisplayScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

using namespace ZVConst;

// Drops angle brackets so that a colour written as a text tag can be parsed; what still does not
// parse gives white.
platform::Color HexColour(const char* tag) {
  std::string hex(tag);
  std::erase_if(hex, [](char c) { return c == '<' || c == '>'; });
  return platform::Color::FromHex(hex).value_or(platform::Color::White());
}

template <class T>
void ShowOwner(const platform::Handle<T>& part, bool shown) {
  if (T* p = part.Get()) p->gameObject()->SetActive(shown);
}

}  // namespace

void RaidXPUpgradeDisplayScript::Awake() {
  if (RaidTraitModel* traits = RaidTraitModel::instance())
    connections_.push_back(traits->PlayerRaidExperienceChangedDelegate.Connect([this] {
      // Before Init there is no card to preview, so an early event draws nothing.
      if (card_ != RaidCardID::None) UpdateDisplay();
    }));
  if (LocalizationModel* localization = LocalizationModel::instance)
    connections_.push_back(localization->LanguageChangedDelegate.Connect([this](Language) {
      if (card_ != RaidCardID::None) UpdateDisplay();
    }));
}

void RaidXPUpgradeDisplayScript::OnDestroy() { connections_.clear(); }

void RaidXPUpgradeDisplayScript::Init(RaidCardID card) {
  card_ = card;
  UpdateDisplay();
}

bool RaidXPUpgradeDisplayScript::ArrowShown() const {
  const platform::GameObject* arrow = nextRaidArrowSlider.Get();
  return arrow && arrow->activeSelf();
}

void RaidXPUpgradeDisplayScript::UpdateDisplay() {
  const RaidTraitModel* traits = RaidTraitModel::instance();
  const RaidCardModel* model = RaidCardModel::instance();
  const RaidCardInfo* info = model ? model->GetRaidCardInfo(card_, false) : nullptr;
  // Without the models or the card's info the last drawn state stays, fractions included.
  if (!traits || !info) return;
  const bool atMax = traits->GetPercentToMaxPlayerLevel() >= 1;
  const int x = traits->GetBonusXPFromCardLevel(info->GetNextLevel());
  if (atMax) {
    PanelKit::SetText(currentRaidLevelText, PanelKit::L("RAID_LEVEL_MAX_TEXT"));
    ShowOwner(nextRaidLevelText, false);
    ShowOwner(raidTotalText, false);
  } else {
    // Switched on again here, since an earlier draw at the maximum level may have hidden them.
    ShowOwner(nextRaidLevelText, true);
    ShowOwner(raidTotalText, true);
    PanelKit::SetText(currentRaidLevelText, ZVTool::Format("{0} {1}", PanelKit::L("RAID_LV"), traits->PlayerRaidLevel()));
    PanelKit::SetText(nextRaidLevelText, LocalizationModel::GetLocalizedStringFormat(
                                             "RAID_DAMAGE_BOOST_AT_LEVEL", traits->GetBaseDamageAmountIncrease(),
                                             traits->PlayerRaidLevel() + 1));
    PanelKit::SetText(raidTotalText, LocalizationModel::GetLocalizedStringFormat(
                                         "NUM_PLAYER_RAID_XP", ZVTool::Format("{0} / {1}", traits->PlayerExp(),
                                                                              traits->GetNextExpCost())));
    PanelKit::SetText(arrowText, "+" + std::to_string(x));
  }
  // Fractions are measured within the current level: with costs 100 and 300, XP 150 and a bonus of
  // 50, the span is 200 and the fills are 0.25 and 0.5. A span of zero or less leaves both at 0
  // and avoids the division.
  const double c0 = traits->GetExpCost();
  const double span = traits->GetNextExpCost() - c0;
  currentFill_ = nextFill_ = 0;
  if (span > 0) {
    currentFill_ = static_cast<float>(std::clamp((traits->PlayerExp() - c0) / span, 0.0, 1.0));
    nextFill_ = static_cast<float>(std::clamp((traits->PlayerExp() - c0 + x) / span, 0.0, 1.0));
  }
  if (platform::Sprite* s = currentRaidLevelSlider.Get()) s->fillAmount = currentFill_;
  if (platform::Sprite* s = nextRaidLevelSlider.Get()) {
    s->fillAmount = nextFill_;
    s->gameObject()->SetActive(nextFill_ > 0);
  }
  if (platform::GameObject* arrow = nextRaidArrowSlider.Get()) {
    arrow->SetActive(span > 0 && !info->IsFullyUpgraded() && !atMax);
    platform::Vector3 at = arrow->transform()->localPosition();
    // Shifted by a half because the bar is centred on x 0: at width 3.6 a fill of 0.75 puts the
    // arrow at 0.9, an empty one at -1.8.
    at.x = (nextFill_ - 0.5f) * barWidth;
    arrow->transform()->SetLocalPosition(at);
  }
  // The clamp caps the fill at 1, so meeting and overshooting the next cost both pick the full
  // colour.
  const platform::Color colour = HexColour(nextFill_ >= 1 ? COLORHEX_RAID_CARD_BAR_FULL : COLORHEX_RAID_CARD_BAR);
  if (platform::Sprite* s = currentRaidLevelSprite.Get()) s->SetColor(colour);
  if (platform::Sprite* s = nextRaidLevelSprite.Get()) s->SetColor(colour);
}
