// What the clan screens answer the screens below them: sticker images for rewards and tooltips,
// the crate notice's text, the perk screen's way into the clan panel, the prestige screen's clan
// event, the clan tutorials' button and its tap; and the clan button and the ship join the HUD once the game
// has loaded. These fills live beside
// the screens, which sit above the models.
#include <vector>

#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "clan/ClanStickerModel.h"
#include "clan/ui/ClanMessageText.h"
#include "clan/ui/CrateDropNotification.h"
#include "clan/battlefield/ClanShipController.h"
#include "clan/ui/ClanCratePanel.h"
#include "clan/ui/ClanFindPanels.h"
#include "clan/ui/ClanScreens.h"
#include "clan/ui/ClanShipView.h"
#include "clan/ui/ClanSearchFilter.h"
#include "platform/ui/Button.h"
#include "ui/HUD.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "data/LocalizationModel.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "platform/core/Component.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "prestige/ui/PrestigeScreenHooks.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerLoadState.h"
#include "server/ServerVarsModel.h"
#include "skills/ui/PerkListItemScript.h"
#include "tutorials/TutorialClanHooks.h"
#include "ui/CrateBarHooks.h"
#include "ui/RichTextLabel.h"
#include "ui/TooltipRewardHooks.h"

namespace {

// Gives no value both when the sticker model does not exist yet and when it does not know the id,
// so a caller cannot tell the two apart. The reward list's slot passes an int and goes through
// std::to_string, which lets both sticker slots share this one lookup.
std::optional<std::string> StickerImage(const std::string& id) {
  const ClanStickerModel* model = ClanStickerModel::instance();
  const ClanStickerInfo* info = model ? model->GetStickerInfo(id) : nullptr;
  return info ? std::optional<std::string>(info->imageName) : std::nullopt;
}

// Owns the answers for as long as the play scene's component lives. Awake fills the slots and
// connects to the models, Update keeps the HUD button's visibility and lock in step with the
// player, and OnDestroy takes the fills and connections back.
class ClanScreenFills : public platform::Component {
 public:
  void Awake() override {
    fills_.push_back(FillSlot(&TooltipRewardHooks::stickerImageName, StickerImage));
    fills_.push_back(FillSlot(&RewardListHooks::stickerImage,
                              [](int id) { return StickerImage(std::to_string(id)); }));
    // The notice component sits on the bar's own object. A null bar or a bar without the component
    // is passed over quietly.
    fills_.push_back(FillSlot(&CrateBarHooks::initCrateNotification,
                              [](platform::GameObject* bar, const std::string& userName,
                                 float destroyTime) {
                                auto* notice = bar ? bar->GetComponent<CrateDropNotification>() : nullptr;
                                if (notice) notice->Init(userName, destroyTime);
                              }));
    fills_.push_back(FillSlot(&PerkScreenHooks::clansUnlocked, [] {
      const ClanModel* model = ClanModel::instance();
      return model && model->HasUnlockedClans();
    }));
    fills_.push_back(
        FillSlot(&PerkScreenHooks::openClanMainPanel, [] { PanelFactory::CreateClanMainPanel(); }));
    // The prestige screen's handler takes no argument, so a small wrapper drops the clan pointer.
    // Without a model the connection returned is an empty one, and the handler is not called.
    fills_.push_back(FillSlot(&PrestigeScreenHooks::connectClanChanged,
                              [](std::function<void()> handler) -> platform::Connection {
                                ClanModel* model = ClanModel::instance();
                                if (!model) return {};
                                return model->ClanChangedDelegate.Connect(
                                    [handler](const Clan*) { handler(); });
                              }));
    // These connections are tried once, here, and are not retried later, unlike the ship's in
    // Update. That is why the component is ordered after ClanModel in the scene.
    if (ClanModel* model = ClanModel::instance()) {
      // A reminder the game raises itself: it waits its turn among the panels.
      reminder_ = model->JoinReminderDueDelegate.Connect(
          [] { PanelModel::OpenInTurn([] { PanelFactory::CreateClanReminderPanel(); }); });
      kickedSearch_ =
          model->ClanSearchRequestedDelegate.Connect([] { PanelFactory::CreateClanSearchPanel(); });
      promoted_ =
          model->PromotedToLeaderDelegate.Connect([] { PanelFactory::CreateClanPromotionPanel(); });
    }
    fills_.push_back(FillSlot(&TutorialClanHooks::clansPresent, [] { return true; }));
    fills_.push_back(FillSlot(&TutorialClanHooks::hasUnlockedClans, [] {
      const ClanModel* model = ClanModel::instance();
      return model && model->HasUnlockedClans();
    }));
    // Captures this, so the fill must not outlive the component; OnDestroy clears the fills. The
    // answer is null before the game has loaded, since button_ is still empty then.
    fills_.push_back(FillSlot(&TutorialClanHooks::hudClanButton, [this]() -> platform::Button* {
      ClanButtonScript* button = button_.Get();
      return button ? button->button.Get() : nullptr;
    }));
    fills_.push_back(FillSlot(&TutorialClanHooks::connectClanButtonClicked,
                              [](TutorialClanHooks::Action handler) -> platform::Connection {
                                ClanController* controller = ClanController::instance();
                                if (!controller) return {};
                                return controller->ClanButtonClickedDelegate.Connect(
                                    std::move(handler));
                              }));
    // AttachToHud gives null when there is no HUD. The handle is then empty and Update leaves
    // early, before it touches the button.
    loaded_ = ServerLoadState::Get().connectGameLoaded([this] {
      button_ = platform::Handle<ClanButtonScript>(ClanButtonScript::AttachToHud());
      ClanShipView::AttachToHud();
    });
  }
  // The button is shown to a player who has prestiged or has a clan (never in a challenge run),
  // locked below the clans' unlock stage.
  void Update() override {
    // The ship's controller is looked for here and not in Awake, so it may appear later than this
    // component. The IsConnected test keeps later frames from connecting a second time, which
    // would open two confirmation panels for one crate.
    ClanShipController* ship = ClanShipController::instance();
    if (ship && !crateAsked_.IsConnected()) {
      crateAsked_ = ship->CrateConfirmationRequestedDelegate.Connect([](const Crate& crate) {
        PanelFactory::CreateClanCrateConfirmationPanel(crate.userName);
      });
    }
    ClanButtonScript* button = button_.Get();
    if (!button) return;
    const ClanModel* model = ClanModel::instance();
    const PrestigeModel* prestige = PrestigeModel::instance();
    // A missing model hides the button, while a missing prestige model only takes away the
    // prestige reason: a player in a clan still sees it.
    const bool shown = model && !ZVConst::IsInChallengeMode() &&
                       (model->myClan || (prestige && prestige->HasPrestigedBefore()));
    if (button->gameObject()->activeSelf() != shown) button->gameObject()->SetActive(shown);
    // The stage reached is asked of the achievements every frame otherwise: only a shown
    // button needs it.
    if (!shown) return;
    const PlayerModel* player = PlayerModel::instance();
    // The unlock stage itself counts as reached: were it 50, a best stage of 49 would lock the
    // button and 50 would open it. With no player model the button stays locked.
    const bool locked = !player || player->GetMaxStageReached() < ServerVarsModel::unlockStageClan;
    // SetLocked also closes the tooltip, so it is called on a change only; calling it on every
    // frame would shut the tooltip as soon as it opened.
    if (locked != button->locked) button->SetLocked(locked);
  }
  // The fills go first because one of them reaches button_ through this. Assigning an empty
  // connection lets go of the old one.
  void OnDestroy() override {
    fills_.clear();
    loaded_.Disconnect();
    crateAsked_ = {};
    reminder_ = {};
    kickedSearch_ = {};
    promoted_ = {};
  }

 private:
  // Keeps the fills alive; clearing the vector gives the slots up.
  std::vector<SlotFill> fills_;
  platform::Connection loaded_;
  // A handle and not a pointer, since the button belongs to the HUD and may be destroyed before
  // this component.
  platform::Handle<ClanButtonScript> button_;
  platform::Connection crateAsked_;
  platform::Connection reminder_;
  platform::Connection kickedSearch_;
  platform::Connection promoted_;
};

}  // namespace

// Both models are named because the fills read them, and Awake connects to ClanModel just once.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("ClanModel", "ClanStickerModel"),
                        ClanScreenFills);
