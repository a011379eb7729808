#include "fairies/ui/FairyPanelScript.h"

#include <string>
#include <vector>

#include "data/LocalizationModel.h"
#include "equipment/EquipmentModel.h"
#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/Component.h"
#include "fairies/FairyScript.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "platform/core/Log.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/active/ActiveSkillModel.h"
#include "telemetry/analytics/AnalyticsController.h"
#include "telemetry/datawarehouse/DataWarehouseEvent.h"
#include "ui/AdsHooks.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

using PanelKit::L;

ActiveSkillID SkillOf(FairyReward reward) {
  switch (reward) {
    case FairyReward::VideoAdsReduceGoldCosts: return ActiveSkillID::GoldCostReduction;
    case FairyReward::VideoAdsAllGold: return ActiveSkillID::AllGoldFairy;
    case FairyReward::VideoAdsAllDamage: return ActiveSkillID::AllDamageFairy;
    default: return ActiveSkillID::None;
  }
}

std::string RewardId(FairyReward reward, std::string_view suffix = "") {
  return "FAIRY_REWARD_" + std::string(EnumName(reward)) + std::string(suffix);
}

bool Skippable() {
  return AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy);
}

}  // namespace

FairyPanelScript::Texts FairyPanelScript::TextsOf(FairyReward reward, const ZVDouble& gold) {
  Texts t;
  switch (reward) {
    case FairyReward::VideoAdsActivateAllSkills:
      t = {L("FAIRY_ACTIVATE_ALL_SKILLS"), L("DURATION") + ": " + L("VARIES"),
           "VideoAdsAllSkills"};
      break;
    case FairyReward::VideoAdsCoins:
      t = {L("GOLD_POT"),
           L("AMOUNT") + ": " +
               ZVTool::Format(L(RewardId(reward)), ZVTool::ShowDoubleInShortString(gold)),
           "VideoAdsGold"};
      break;
    case FairyReward::VideoAdsDiamonds:
      t = {L("DIAMONDS"),
           L("AMOUNT") + ": " +
               ZVTool::Format(L(RewardId(reward)),
                              ZVTool::ShowDoubleInShortString(
                                  static_cast<double>(ServerVarsModel::fairyVideoDiamondCount))),
           "VideoAdsDiamonds"};
      break;
    case FairyReward::VideoAdsManaRefill:
      t = {L("FAIRY_MANA_REFILL"),
           ZVTool::ReplaceStringInString(
               L(RewardId(reward)), "{0}",
               ZVTool::Format("{0}",
                              static_cast<float>(ServerVarsModel::fairyManaPotionPercent * 100.0)) +
                   "%"),
           "VideoAdsManaRefill"};
      break;
    case FairyReward::VideoAdsEquipment:
      t = {ZVTool::Format(L(RewardId(reward, "_TITLE")), "<color=#3FA9F5>", "</color>"),
           // Until the equipment card names the item's category, the line names equipment.
           ZVTool::Format(L(RewardId(reward)), L("EQUIPMENT")), "shopOfferIcon"};
      break;
    case FairyReward::VideoAdsReduceGoldCosts:
    case FairyReward::VideoAdsAllGold:
    case FairyReward::VideoAdsAllDamage: {
      const ActiveSkillID skill = SkillOf(reward);
      double amount = 0;
      double seconds = 30;
      if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
        amount = skills->GetSkillAmount(skill, false);
        if (const SkillParsedInfo* info = skills->GetSkillParsedInfo(skill)) {
          seconds = info->duration;
        }
      }
      t = {L(RewardId(reward, "_TITLE")),
           ZVTool::Format(L(RewardId(reward)), ZVTool::ShowDoubleInShortString(amount),
                          ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(seconds))),
           reward == FairyReward::VideoAdsAllDamage ? "iconDPSAttack" : "VideoAdsGold"};
      break;
    }
    default: break;
  }
  return t;
}

void FairyPanelScript::InitFairyPanelScript(FairyOffer offer) {
  offer_ = std::move(offer);
  fairyReward = offer_.reward;
  goldReward = offer_.gold;
  SetTitle("FAIRY");
  SetDescription("FAIRY_VIDEO_DESCRIPTION");
  if (RichTextLabel* no = noButtonText.Get()) no->SetText(L("NO_THANKS") + "!");
  AnalyticsController::LogFairyVideoShown(EnumName(fairyReward));
  const Texts texts = TextsOf(fairyReward, goldReward);
  if (RichTextLabel* title = videoRewardTitleText.Get()) title->SetText(texts.title);
  if (RichTextLabel* line = videoRewardText.Get()) line->SetText(texts.line);
  videoRewardIconName = texts.icon;
  ShowIcon();
  backgroundName = "Sprites/FairyPanel/fairyVideoPanelBG_" + std::string(EnumName(fairyReward));
  if (RichTextLabel* mana = currentManaText.Get()) {
    mana->gameObject()->SetActive(fairyReward == FairyReward::VideoAdsManaRefill);
  }
  if (RichTextLabel* card = equipmentCardText.Get()) card->gameObject()->SetActive(false);
  if (fairyReward == FairyReward::VideoAdsEquipment && !InitEquipmentFairyData(offer_.equipment)) {
    return;
  }
  if (fairyReward == FairyReward::VideoAdsManaRefill) {
    if (PlayerModel* player = PlayerModel::instance()) {
      mana_ = player->mana().ManaChangedDelegate.Connect([this](float, float) { RefreshMana(); });
    }
    RefreshMana();
  }
  if (RewardedVideoButton* button = videoButton.Get()) {
    button->Init(AdsPlacement::Fairy, [this] { MakeCollectible(); }, {});
    timeoutLoad_ = button->OnTimeoutLoadFail.Connect([this] { CountTimeout(); });
    timeoutOpen_ = button->OnTimeoutOpenFail.Connect([this] { CountTimeout(); });
  }
}

bool FairyPanelScript::InitEquipmentFairyData(const std::optional<EquipmentFairyData>& data) {
  EquipmentModel* model = EquipmentModel::instance();
  if (!data || data->rewardedEquipment.ID == EquipmentID::None || model == nullptr) {
    platform::LogWarning("FairyPanelScript", "an equipment offer without an item: the panel goes");
    DestroyPanel();
    return false;
  }
  EquipmentInfo offered = data->rewardedEquipment;
  const std::string category(EnumName(offered.Category()));
  const std::string lineId = RewardId(FairyReward::VideoAdsEquipment,
                                      data->currentEquipment ? "" : "_UNEQUIPPED");
  if (RichTextLabel* line = videoRewardText.Get()) {
    line->SetText(ZVTool::Format(L(lineId), L(category)));
  }
  BonusModel* bonuses = BonusModel::instance();
  auto bonusText = [bonuses](EquipmentInfo& item) {
    const EquipmentBonus& bonus = item.PrimaryBonus();
    return bonuses ? bonuses->GetBonusDisplayString(bonus.Value, bonus.Type, "") : std::string();
  };
  std::string card;
  if (data->currentEquipment) {
    EquipmentInfo worn = *data->currentEquipment;
    card = ZVTool::Format(L("FAIRY_EQUIPMENT_CURRENT_DESCRIPTION"), L(category), bonusText(worn)) +
           "\n";
  }
  card += model->GetEquipmentTitleString(offered.ID, true) + " " +
          model->GetEquipmentRarityString(offered.ID, true) + " " +
          EquipmentModel::GetDisplayLevelString(offered.Level) +
          "\n" + bonusText(offered) + "<sprite name=green_up_arrow>";
  if (RichTextLabel* label = equipmentCardText.Get()) {
    label->gameObject()->SetActive(true);
    label->SetText(card);
  }
  videoRewardIconName = std::string(EnumName(offered.ID));
  ShowIcon();
  return true;
}

void FairyPanelScript::ShowIcon() {
  platform::Sprite* icon = videoRewardIcon.Get();
  if (icon == nullptr) return;
  bool drawn = false;
  if (!videoRewardIconName.empty()) {
    // The rewards' icons are on the fairies' sheet, an offered item's on the equipment sheet.
    for (const char* collection : {FairyScript::kCollection, "EquipmentCollection"}) {
      platform::SpriteCollection* sheet = platform::SpriteCollection::Find(collection);
      drawn = sheet != nullptr && sheet->HasFrame(videoRewardIconName) &&
              icon->SetSprite(sheet, videoRewardIconName);
      if (drawn) break;
    }
    // Without the sheets drawn (a run without pictures) the icon stands in on the fairies' sheet.
    platform::SpriteCollection* fairies = platform::SpriteCollection::Get(FairyScript::kCollection);
    if (!drawn && fairies->isOpen()) drawn = icon->SetSprite(fairies, videoRewardIconName);
    if (!drawn) {
      platform::LogWarning("FairyPanelScript", "no picture of the offer's icon " + videoRewardIconName);
    }
  }
  icon->gameObject()->SetActive(drawn);
}

void FairyPanelScript::RefreshMana() {
  RichTextLabel* label = currentManaText.Get();
  PlayerModel* player = PlayerModel::instance();
  if (label == nullptr || player == nullptr) return;
  label->SetText(ZVTool::Format(L(RewardId(FairyReward::VideoAdsManaRefill, "_CurrentMana")),
                                "<sprite name=potion> " + player->mana().GetManaString()));
}

void FairyPanelScript::MakeCollectible() {
  if (collectible_) return;
  collectible_ = true;
  // One centred button collects.
  if (RewardedVideoButton* button = videoButton.Get()) {
    platform::Vector3 at = button->transform()->localPosition();
    at.x = 0;
    button->transform()->SetLocalPosition(at);
  }
  if (platform::Button* no = noButton.Get()) no->gameObject()->SetActive(false);
  if (offer_.madeCollectible) offer_.madeCollectible();
}

void FairyPanelScript::YesButtonHandler() {
  // Before the video the press belongs to the watch-video button alone.
  if (answered_ || !(collectible_ || Skippable())) return;
  answered_ = true;
  PlayClickSound();
  auto yes = offer_.yes;
  DestroyPanel();
  if (yes) yes();
}

void FairyPanelScript::CountTimeout() {
  ++timeouts;
  if (offer_.record) offer_.record->IncrementTimeoutError();
}

void FairyPanelScript::NoButtonHandler() {
  closedWithCloseButton = true;
  if (offer_.record) offer_.record->SetFairyPanelUsedCloseButton(true);
  if (answered_) return;
  // A player who may skip the video gets the reward for either answer.
  if (Skippable()) {
    YesButtonHandler();
    return;
  }
  answered_ = true;
  PlayClickSound();
  auto no = offer_.no;
  DestroyPanel();
  if (no) no();
}

void FairyPanelScript::BackButtonCloseHandler() {
  NoButtonHandler();
}

void FairyPanelScript::OnDestroy() {
  mana_.Disconnect();
  timeoutLoad_.Disconnect();
  timeoutOpen_.Disconnect();
  // A panel that goes unanswered (a prestige, a scene change) declines.
  if (!answered_) {
    answered_ = true;
    if (offer_.no) offer_.no();
  }
  PanelScript::OnDestroy();
}

FairyPanelScript* PanelFactory::CreateFairyPanel(FairyOffer offer) {
  return Open<FairyPanelScript>(
      {.path = FairyPanelScript::kTemplatePath,
       .variant = true,
       .hiddenDuringCriticalTutorial = true},
      [&](FairyPanelScript& panel) { panel.InitFairyPanelScript(std::move(offer)); });
}

namespace {

using platform::GameObject;

platform::Handle<RichTextLabel> Label(GameObject* parent, const char* name, platform::Vector3 at,
                                      platform::Vector2 size, float fontSize) {
  return PanelTemplates::AddLabel(parent, name, at, size, fontSize)->GetComponent<RichTextLabel>();
}

GameObject* BuildFairyPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("FairyPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<FairyPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 5.6f};
  parts.bigClose = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Top down under the title: the reward's icon, its title and line, the mana or equipment
  // lines, the description, then the buttons; none runs over another.
  GameObject* icon = GameObject::Create("VideoRewardIcon", box);
  icon->transform()->SetLocalPosition({0, 1.3f, -0.1f});
  auto* iconSprite = icon->AddComponent<platform::Sprite>();
  iconSprite->size = {0.9f, 0.9f};
  iconSprite->showName = false;
  iconSprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  panel->videoRewardIcon = iconSprite;
  panel->videoRewardTitleText =
      Label(box, "VideoRewardTitleText", {0, 0.6f, -0.1f}, {4.4f, 0.45f}, 0.32f);
  panel->videoRewardText = Label(box, "VideoRewardText", {0, 0.1f, -0.1f}, {4.4f, 0.5f}, 0.24f);
  panel->currentManaText = Label(box, "CurrentManaText", {0, -0.35f, -0.1f}, {4.4f, 0.35f}, 0.2f);
  panel->equipmentCardText =
      Label(box, "EquipmentCardText", {0, -0.55f, -0.1f}, {4.4f, 0.8f}, 0.18f);
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, -1.25f, -0.1f});
    description->label()->size = {4.6f, 0.6f};
    description->label()->fontSize = 0.2f;
  }
  // The frame's yes button is the watch-video button: its first press plays the video, the press
  // after it collects.
  if (platform::Button* yes = panel->yesButton.Get()) {
    panel->videoButton = yes->gameObject()->AddComponent<RewardedVideoButton>();
    if (RewardedVideoButton* video = panel->videoButton.Get()) video->text = panel->yesButtonText;
  }
  return root;
}

const platform::TemplateRegistration kFairyPanel(FairyPanelScript::kTemplatePath, BuildFairyPanel);

// The controller opens the offer through its slot; the fill lives with the panel.
class FairyScreenFills : public platform::Component {
 public:
  void Awake() override {
    fill_ = FillSlot(&FairyScreenHooks::openOfferPanel, [](FairyOffer offer) {
      return PanelFactory::CreateFairyPanel(std::move(offer)) != nullptr;
    });
  }
  void OnDestroy() override { fill_ = {}; }

 private:
  SlotFill fill_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("FairyController"), FairyScreenFills);
