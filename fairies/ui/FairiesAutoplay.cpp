#include "fairies/ui/FairiesAutoplay.h"

#include "fairies/FairyController.h"
#include "fairies/FairyScript.h"
#include "fairies/ShopAdChestTierModel.h"
#include "fairies/ui/FairyPanelScript.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "ui/AdsHooks.h"
#include "ui/RewardedVideoButton.h"

SKYREND_SCRIPTED_STRATEGY(FairiesAutoplay);

std::vector<ScriptedStrategy::Turn> FairiesAutoplay::Turns() {
  return {{500, "fairy offer", [this] { return FairyOfferTurn(); }}};
}

std::vector<ScriptedStrategy::Fields> FairiesAutoplay::ResultFields() const {
  return {{300, "fairies", [this] { return FairyFields(); }}};
}

// Taps a fairy that can be tapped, where it flies, once it is on the screen clear of the HUD's
// buttons (it flies in past the edge, under the side columns); false when none can.
bool FairiesAutoplay::TapBattle() {
  FairyController* fairies = FairyController::instance();
  if (fairies == nullptr) return false;
  // A fat fairy pays what the server draws, when its reply comes: left alone, so that a run
  // repeats whatever the reply's timing.
  for (FairyScript* fairy : fairies->fairyScripts) {
    if (fairy != nullptr && !fairy->isFat && fairy->CanClickFairy() && OnBattlefield(*fairy->gameObject())) {
      if (!PressOnScreen(CameraDrawing(*fairy->gameObject()), fairy->transform()->position())) return false;
      player().CountTap();
      return true;
    }
  }
  return false;
}

std::string FairiesAutoplay::FairyFields() const {
  FairyController* fairies = FairyController::instance();
  if (fairies == nullptr) return "";
  return "\"fairiesTapped\":" + std::to_string(fairies->fairiesTapped) +
         ",\"fairyVideosWatched\":" + std::to_string(fairies->videosWatched) +
         ",\"fairyDiamonds\":" + std::to_string(fairies->diamondsFromFairies) +
         ",\"adChestsClaimed\":" +
         std::to_string(ShopAdChestTierModel::instance()
                            ? ShopAdChestTierModel::instance()->claimsGranted
                            : 0) +
         ",";
}

// A video fairy's offer: watched when an ad is there to watch (with the fake ad service), then
// collected; declined when no ad loads, so the panel never stands in the way. The offer asks for
// its ad as it opens: a player sees the panel a moment before deciding, long enough for it to load.
bool FairiesAutoplay::FairyOfferTurn() {
  constexpr double kAdLoadWait = 5;
  FairyPanelScript* panel = OpenPanel<FairyPanelScript>();
  if (panel == nullptr || !panel->isLoadComplete()) return panel != nullptr;
  if (offer_.Get() != panel) {
    offer_ = platform::Handle<FairyPanelScript>(panel);
    offerSeen_ = Now();
  }
  RewardedVideoButton* video = panel->GetRewardButton();
  platform::Button* yes = panel->yesButton.Get();
  platform::Button* no = panel->noButton.Get();
  if (video == nullptr || yes == nullptr) return false;
  if (video->isWaitingForVideo()) return true;
  if (panel->IsCollectible() || AdsHooks::Get().isAdLoaded()) {
    return PressOnScreen(HudCamera(), yes->transform()->position());
  }
  if (Now() < offerSeen_ + kAdLoadWait) return true;
  if (no != nullptr && no->gameObject()->activeSelf()) {
    return PressOnScreen(HudCamera(), no->transform()->position());
  }
  return false;
}
