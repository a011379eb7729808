#include "clan/ui/ClanAutoplay.h"

#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "clan/ClanStickerModel.h"
#include "clan/battlefield/ClanShipController.h"
#include "clan/ui/ClanCratePanel.h"
#include "clan/ui/ClanScreens.h"
#include "clan/ui/ClanShipView.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelModel.h"
#include "ui/ZVInputFieldScript.h"

SKYREND_SCRIPTED_STRATEGY(ClanAutoplay);

std::vector<ScriptedStrategy::Turn> ClanAutoplay::Turns() {
  return {
      {2600, "clan", [this] { return ClanTurn(); }},
  };
}

std::vector<ScriptedStrategy::Fields> ClanAutoplay::ResultFields() const {
  return {
      {1500, "clan", [this] { return ClanFields(); }},
  };
}

namespace {

// A press waits this long in game seconds for its screen or reply before the next one.
constexpr double kClanRest = 2;
// How long the clan screens are left alone after a visit that did not get its way.
constexpr double kClanVisitPause = 1800;
// Without a clan to join, the search is tried again this much later.
constexpr double kClanSearchAgain = 300;
// Presses of the founding panel's yes before the run leaves founding to the search, and looks at
// the sticker picker before it leaves the sticker out: a panel kept open blocks the other turns.
constexpr int kMaxClanCreateTries = 3;

// The server dates a new clan's first check-in to the second of its reply, and the model turns it
// due once the device's clock passes that second: when that came in game time would hang on how
// fast the machine plays. A scripted run takes a check-in only when it was due an hour before.
bool CheckInDue(const ClanModel& model) {
  return model.myClan && ZVTime::currentTimeUTC().AddSeconds(-3600) > model.ClanCheckInCollectTimestamp;
}

bool AffordsClan() {
  const PlayerModel* player = PlayerModel::instance();
  return player && player->wallet().CheckEnoughDiamonds(ServerVarsModel::createClanCost);
}

void TypeInto(const platform::Handle<ZVInputFieldScript>& input, const std::string& text) {
  if (ZVInputFieldScript* script = input.Get()) {
    if (platform::InputField* field = script->InputField()) field->SetText(text);
  }
}

}  // namespace

// The clan panel's buttons stand over the monster: a tap there opened the clan search again and
// again.
bool ClanAutoplay::HoldsBattleTaps() const { return PanelModel::FindOpenPanel<ClanMainPanel>() != nullptr; }

bool ClanAutoplay::ClanTurn() {
  ClanModel* model = ClanModel::instance();
  ClanController* controller = ClanController::instance();
  if (!model || !controller || !model->HasUnlockedClans()) return false;
  const double now = Now();
  // While a press waits, the other turns keep their presses off the open clan panel.
  if (now < clanRestUntil_) return PanelModel::FindOpenPanel<ClanMainPanel>() != nullptr;
  // A panel closes through a button a finger reaches: its close buttons, else its no. One that
  // none reaches stays (the press names what is in the way) and the visit ends in its turns.
  auto close = [this](PanelScript* panel) {
    if (!PressButton(HudCamera(), panel->smallCloseButton.Get()) &&
        !PressButton(HudCamera(), panel->bigCloseButton.Get())) {
      PressButton(HudCamera(), panel->noButton.Get());
    }
  };
  // The ship's crate asks first: yes takes it.
  if (ClanCrateConfirmationScript* crate = OpenPanel<ClanCrateConfirmationScript>()) {
    if (!PressButton(HudCamera(), crate->yesButton.Get())) close(crate);
    return true;
  }
  // On the battlefield, the ship's target and its crates are pressed where they float.
  if (!OpenPanel<PanelScript>()) {
    if (ClanShipView* view = ClanShipView::AttachToHud()) {
      platform::Button* target = view->thunderVolleyTargetButton.Get();
      if (target && target->gameObject()->activeInHierarchy() && PressButton(HudCamera(), target)) {
        return true;
      }
      const ClanShipController* ship = ClanShipController::instance();
      platform::Button* crate = view->crateButton.Get();
      // A crate still falling or bursting holds the next one back.
      if (crate && crate->gameObject()->activeInHierarchy() && ship && !ship->IsWaitingForCrateResponse() &&
          !ship->HasLaunchedCrate() && now >= crateAgainAt_) {
        crateAgainAt_ = now + kClanRest;
        if (PressButton(HudCamera(), crate)) return true;
      }
    }
  }
  ClanMainPanel* main = OpenPanel<ClanMainPanel>();
  const bool wantsFounding = !model->myClan && clanNoneToJoin_ &&
                             clanCreateTries_ < kMaxClanCreateTries && AffordsClan();
  // A visit that never gets its way (a check-in or a post the server keeps refusing) ends after
  // a while: the open panel holds the battlefield's taps and every other turn's presses.
  if (clanVisitTurns_ > kMaxWaitTurns) {
    clanVisitTurns_ = 0;
    clanVisitPausedUntil_ = now + kClanVisitPause;
  }
  const bool wantsChat = now >= clanVisitPausedUntil_ &&
                         ((!model->myClan && (now >= clanSearchAgainAt_ || wantsFounding)) ||
                          (model->myClan && (!clanTextPosted_ ||
                                             (clanStickersPosted_ == 0 && clanStickerTries_ < kMaxClanCreateTries) ||
                                             CheckInDue(*model))));
  if (!wantsChat) {
    clanVisitTurns_ = 0;
    // Done here: the battlefield gets its taps back, once the screens are closed.
    ClanSearchPanel* search = OpenPanel<ClanSearchPanel>();
    if (search) close(search);
    if (main && !search) close(main);
    return player().TouchDown();
  }
  clanRestUntil_ = now + kClanRest;
  ++clanVisitTurns_;
  if (ClanStickerSelectorPanel* picker = OpenPanel<ClanStickerSelectorPanel>()) {
    ++clanStickerTries_;
    if (!picker->cells.empty() && PressButton(HudCamera(), picker->cells.front().Get())) {
      ++clanStickersPosted_;
    } else {
      close(picker);
    }
    return true;
  }
  if (ClanCreatePanel* create = OpenPanel<ClanCreatePanel>()) {
    // A refused name or a failed request leaves the panel open: a few tries, then the search.
    if (model->myClan || clanCreateTries_ >= kMaxClanCreateTries) {
      close(create);
      return true;
    }
    ++clanCreateTries_;
    TypeInto(create->nameInput, "Auto" + std::to_string(player().Seed() % 100000));
    TypeInto(create->descriptionInput, "A clan that plays on its own");
    if (!PressButton(HudCamera(), create->yesButton.Get())) close(create);
    return true;
  }
  if (ClanSearchPanel* search = OpenPanel<ClanSearchPanel>()) {
    if (model->myClan || search->found.empty()) {
      // Nobody to join yet: found a clan from the clan panel when the diamonds allow, else ask
      // again a while later.
      if (!model->myClan) {
        clanSearchAgainAt_ = now + kClanSearchAgain;
        clanNoneToJoin_ = true;
      }
      close(search);
    } else {
      PressButton(HudCamera(), search->joinButtons.front().Get());
    }
    return true;
  }
  if (!main) {
    ClanButtonScript* button = ClanButtonScript::AttachToHud();
    if (button) PressButton(HudCamera(), button->button.Get());
    return true;
  }
  if (!model->myClan) {
    PressButton(HudCamera(), wantsFounding ? main->createButton.Get() : main->searchButton.Get());
    return true;
  }
  // The raid's turns may have left the panel on another tab: the chat's buttons are on its own.
  if (main->tab != ClanTab::Chat) {
    PressButton(HudCamera(), main->chatTab.Get());
    return true;
  }
  if (CheckInDue(*model)) {
    PressButton(HudCamera(), main->checkInButton.Get());
  } else if (!clanTextPosted_) {
    TypeInto(main->chatInput, "Hello, clan!");
    clanTextPosted_ = PressButton(HudCamera(), main->postButton.Get());
  } else {
    PressButton(HudCamera(), main->stickerButton.Get());
  }
  return true;
}

std::string ClanAutoplay::ClanFields() const {
  const ClanModel* model = ClanModel::instance();
  const ClanController* controller = ClanController::instance();
  const ClanShipController* ship = ClanShipController::instance();
  const bool joined = model && model->myClan;
  return std::string("\"clanJoined\":") + (joined ? "1" : "0") +
         ",\"clanMembers\":" + std::to_string(joined ? model->myClan->MemberCount() : 0) +
         ",\"chatPosts\":" + std::to_string(controller ? controller->postsSent : 0) +
         ",\"checkIns\":" + std::to_string(controller ? controller->checkInsCollected : 0) +
         ",\"shipShots\":" + std::to_string(ship ? ship->shipShots : 0) +
         ",\"cratesOpened\":" + std::to_string(ship ? ship->cratesOpened : 0) + ",";
}
