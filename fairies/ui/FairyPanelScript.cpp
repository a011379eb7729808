/*
 * Shows a fairy's offer and turns the player's answer into one of the callbacks that came with it.
 * The scene component at the end fills the controller's slot, which leads through the factory and
 * the registered template to InitFairyPanelScript, where texts, icon, extras and the video button
 * are set. The earned video reward only makes the panel collectible; a later yes press runs `yes`,
 * while declining, or destroying an unanswered panel, runs `no`. The flag `answered_` is shared by
 * these exits and is set before the panel is destroyed, so one panel gives one answer. The
 * equipment card is a separate component that keeps its own copy of the data and redraws itself
 * when the language changes.
 */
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
#include "ui/ZVToolTransform.h"

namespace {

using PanelKit::L;

// Maps the rewards that run as a timed skill to that skill. The others give None, so TextsOf calls
// this only from the branch those three rewards share.
ActiveSkillID SkillOf(FairyReward reward) {
  switch (reward) {
    case FairyReward::VideoAdsReduceGoldCosts: return ActiveSkillID::GoldCostReduction;
    case FairyReward::VideoAdsAllGold: return ActiveSkillID::AllGoldFairy;
    case FairyReward::VideoAdsAllDamage: return ActiveSkillID::AllDamageFairy;
    default: return ActiveSkillID::None;
  }
}

// Builds a localization id from the enumerator's name, such as
// FAIRY_REWARD_VideoAdsEquipment_TITLE with the suffix _TITLE. Renaming an enumerator therefore
// changes the ids looked up, and the background path built in InitFairyPanelScript too.
std::string RewardId(FairyReward reward, std::string_view suffix = "") {
  return "FAIRY_REWARD_" + std::string(EnumName(reward)) + std::string(suffix);
}

// Asked again at each press rather than stored, so the answer is the one that holds at that
// moment.
bool Skippable() {
  return AdsHooks::Get().canSkipPlacement(AdsPlacement::Fairy);
}

}  // namespace

// Depends on the reward, the models and the server values but on no panel. `gold` matters to the
// coins reward alone. A reward without a case returns three empty strings, which leaves the title
// and line blank and makes ShowIcon hide the icon.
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
      // The server value is a fraction: 0.25 becomes 25, the percent sign is joined on, and the
      // result replaces the {0} in the localized line.
      t = {L("FAIRY_MANA_REFILL"),
           ZVTool::ReplaceStringInString(
               L(RewardId(reward)), "{0}",
               ZVTool::Format("{0}",
                              static_cast<float>(ServerVarsModel::fairyManaPotionPercent * 100.0)) +
                   "%"),
           "VideoAdsManaRefill"};
      break;
    case FairyReward::VideoAdsEquipment:
      // The two arguments are an opening and a closing color tag, so the localized title decides
      // by its placeholders which words are coloured.
      t = {ZVTool::Format(L(RewardId(reward, "_TITLE")), "<color=#3FA9F5>", "</color>"),
           // Until the equipment card names the item's category, the line names equipment.
           ZVTool::Format(L(RewardId(reward)), L("EQUIPMENT")), "shopOfferIcon"};
      break;
    case FairyReward::VideoAdsReduceGoldCosts:
    case FairyReward::VideoAdsAllGold:
    case FairyReward::VideoAdsAllDamage: {
      const ActiveSkillID skill = SkillOf(reward);
      // These defaults stand when the skill model or the skill's parsed info is absent: an amount
      // of 0 and 30 seconds. The type then stays None unless the model supplies one, and None
      // sends the amount through the plain short number format below.
      double amount = 0;
      double seconds = 30;
      BonusType type = BonusType::None;
      if (ActiveSkillModel* skills = ActiveSkillModel::instance()) {
        amount = skills->GetSkillAmount(skill, false);
        type = skills->GetBonusType(skill, true);
        if (const SkillParsedInfo* info = skills->GetSkillParsedInfo(skill)) {
          seconds = info->duration;
        }
      }
      // The amount as its bonus shows it, without the sign: the cheaper upgrades' 0.25 is "25%".
      const BonusModel* bonuses = BonusModel::instance();
      const std::string shown =
          bonuses != nullptr && type != BonusType::None
              ? bonuses->GetBonusDisplayStringPrefix(ZVDouble(amount), type, "", false)
              : ZVTool::ShowDoubleInShortString(amount);
      // The line takes the amount first and the duration second; a translation has to number its
      // placeholders to match.
      t = {L(RewardId(reward, "_TITLE")),
           ZVTool::Format(L(RewardId(reward)), shown,
                          ZVTool::ShowTimeSpan(TimeSpan::FromSeconds(seconds))),
           reward == FairyReward::VideoAdsAllDamage ? "iconDPSAttack" : "VideoAdsGold"};
      break;
    }
    default: break;
  }
  return t;
}

// Fills a freshly made panel from its offer. The general texts and icon come first, because the
// equipment step overwrites the reward line that TextsOf supplied.
void FairyPanelScript::InitFairyPanelScript(FairyOffer offer) {
  // The offer is moved from here on, so everything below reads `offer_` and not the parameter.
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
    // The template always contains the mana label; it is shown for the mana refill only.
    mana->gameObject()->SetActive(fairyReward == FairyReward::VideoAdsManaRefill);
  }
  // Without an item the panel is already on its way out, so the video button is left unconnected.
  // The offer is still answered: OnDestroy finds it open and runs `no`.
  if (fairyReward == FairyReward::VideoAdsEquipment && !InitEquipmentFairyData(offer_.equipment)) {
    return;
  }
  // The handle check keeps a second sticker from being made when one is already there.
  if (fairyReward == FairyReward::VideoAdsDiamonds && !holidayEventCurrencySticker.Get()) {
    if (platform::GameObject* holder = holidayEventCurrencyStickerHolder.Get()) {
      holidayEventCurrencySticker = FairyScreenHooks::Get().createHolidaySticker(
          holder, ServerVarsModel::holidayEventFairyAdRewardCurrency);
    }
  }
  if (fairyReward == FairyReward::VideoAdsManaRefill) {
    if (PlayerModel* player = PlayerModel::instance()) {
      // The delegate's two values are ignored, since RefreshMana reads the text from the player
      // model. The explicit call below gives the label its first text, before any change has
      // fired.
      mana_ = player->mana().ManaChangedDelegate.Connect([this](float, float) { RefreshMana(); });
    }
    RefreshMana();
  }
  if (RewardedVideoButton* button = videoButton.Get()) {
    // The reward callback only unlocks collecting. The callbacks here capture `this`, and the two
    // timeout connections are kept so that OnDestroy can cut them.
    button->Init(AdsPlacement::Fairy, [this] { MakeCollectible(); }, {});
    timeoutLoad_ = button->OnTimeoutLoadFail.Connect([this] { CountTimeout(); });
    timeoutOpen_ = button->OnTimeoutOpenFail.Connect([this] { CountTimeout(); });
  }
}

// Checks the offer before using it, then replaces the general reward line with one naming the
// item's category. The id has the suffix _UNEQUIPPED when nothing is worn in the slot. If the card
// cannot be made, the offer goes on with its text alone and the result is still true.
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
  if (platform::GameObject* card = AddCustomUI(FairyPanelEquipmentReward::kTemplatePath)) {
    equipmentCard = card->GetComponent<FairyPanelEquipmentReward>();
    if (FairyPanelEquipmentReward* reward = equipmentCard.Get()) reward->Init(*data);
  }
  // The card shows the item; the offer's own icon stays above.
  return true;
}

// Returns null when the panel has no container or the template makes nothing. The new object and
// its children take the holder's layer, whatever layer they were built with.
platform::GameObject* FairyPanelScript::AddCustomUI(const char* templatePath) {
  platform::GameObject* holder = customUIContainer.Get();
  if (holder == nullptr) return nullptr;
  platform::GameObject* made = platform::Templates::Instantiate(templatePath, holder);
  if (made) ZVTool::SetLayerRecursively(made, holder->layer());
  return made;
}

// ---- the equipment card ----

void FairyPanelEquipmentReward::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { Refresh(); });
  }
}

void FairyPanelEquipmentReward::OnDestroy() {
  language_.Disconnect();
}

void FairyPanelEquipmentReward::Init(const EquipmentFairyData& data) {
  // A copy is kept because a language change rebuilds the texts long after Init has returned.
  info_ = data;
  Refresh();
}

void FairyPanelEquipmentReward::Refresh() {
  EquipmentModel* model = EquipmentModel::instance();
  // The language connection is made in Awake, so Refresh can run before Init has supplied any
  // data; it then leaves the card as it is.
  if (!info_ || model == nullptr) return;
  BonusModel* bonuses = BonusModel::instance();
  // The item is taken by non-const reference, which is why `offered` and `worn` below are local
  // copies: `info_` stays as it was given.
  auto bonusText = [bonuses](EquipmentInfo& item) {
    const EquipmentBonus& bonus = item.PrimaryBonus();
    return bonuses ? bonuses->GetBonusDisplayString(bonus.Value, bonus.Type, "") : std::string();
  };
  EquipmentInfo offered = info_->rewardedEquipment;
  const std::string category = L(EnumName(offered.Category()));
  auto set = [](const platform::Handle<RichTextLabel>& label, const std::string& text) {
    if (RichTextLabel* l = label.Get()) l->SetText(text);
  };
  // Hides the worn item's part when the slot is empty; the details text is cleared as well.
  if (platform::GameObject* worn = currentEquipmentContainer.Get()) {
    worn->SetActive(info_->currentEquipment.has_value());
  }
  if (info_->currentEquipment) {
    EquipmentInfo worn = *info_->currentEquipment;
    set(currentEquipmentDetails,
        "<#B7B7B7>" +
            ZVTool::Format(L("FAIRY_EQUIPMENT_CURRENT_DESCRIPTION"), category, bonusText(worn)) +
            "</color>");
  } else {
    set(currentEquipmentDetails, "");
  }
  set(rewardedEquipmentName, model->GetEquipmentTitleString(offered.ID, true));
  set(rewardedEquipmentRarity, model->GetEquipmentRarityString(offered.ID, true));
  set(rewardedEquipmentLevel, EquipmentModel::GetDisplayLevelString(offered.Level));
  set(rewardedEquipmentBonus, bonusText(offered) + "<sprite name=green_up_arrow>");
  if (platform::Sprite* icon = mainIcon.Get()) {
    const std::string name(EnumName(offered.ID));
    platform::SpriteCollection* sheet = platform::SpriteCollection::Find("EquipmentCollection");
    // The frame is looked up by the item's enumerator name. The chain stops at the first failure,
    // so a missing sheet or frame hides the icon instead of leaving an older picture on it.
    const bool drawn = sheet != nullptr && sheet->HasFrame(name) && icon->SetSprite(sheet, name);
    icon->gameObject()->SetActive(drawn);
  }
}

// Tries the sheets in order and stops at the first that has the frame. An empty name skips the
// search and hides the icon without a warning; a name that no sheet can draw is logged and hidden.
void FairyPanelScript::ShowIcon() {
  platform::Sprite* icon = videoRewardIcon.Get();
  if (icon == nullptr) return;
  bool drawn = false;
  if (!videoRewardIconName.empty()) {
    // The rewards' icons are on the fairies' sheet, an offered item's on the equipment sheet.
    for (const char* collection : {FairyScript::kCollection, "EquipmentCollection"}) {
      platform::SpriteCollection* sheet = platform::SpriteCollection::Find(collection);
      // HasFrame is asked before SetSprite, so a sheet lacking the frame is passed over and the
      // sprite is not pointed at it.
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
  // With no label or no player the current text simply stays.
  if (label == nullptr || player == nullptr) return;
  label->SetText(ZVTool::Format(L(RewardId(FairyReward::VideoAdsManaRefill, "_CurrentMana")),
                                "<sprite name=potion> " + player->mana().GetManaString()));
}

// Called when the video's reward is earned. It neither pays nor closes: it sets the flag that lets
// YesButtonHandler through and tells the offer. The flag is set first, so a repeated call returns
// at once and `madeCollectible` runs at most once for a panel.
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
  // Set before DestroyPanel, so that OnDestroy sees an answered panel and does not run `no` as
  // well.
  answered_ = true;
  PlayClickSound();
  // The callback is copied to a local because `offer_` belongs to the panel being destroyed. It
  // runs last, and nothing after it touches a member.
  auto yes = offer_.yes;
  DestroyPanel();
  if (yes) yes();
}

// Failures to load and failures to open share one count, so one of each gives 2. The offer's
// record is optional and is raised alongside.
void FairyPanelScript::CountTimeout() {
  ++timeouts;
  if (offer_.record) offer_.record->IncrementTimeoutError();
}

// The use of this exit is recorded before any other check, so it is noted even when the press ends
// up as a yes.
void FairyPanelScript::NoButtonHandler() {
  closedWithCloseButton = true;
  if (offer_.record) offer_.record->SetFairyPanelUsedCloseButton(true);
  if (answered_) return;
  // A player who may skip the video gets the reward for either answer.
  if (Skippable()) {
    // `answered_` must still be false at this point, because YesButtonHandler returns at once when
    // it is set.
    YesButtonHandler();
    return;
  }
  answered_ = true;
  PlayClickSound();
  // The same order as for yes: mark as answered, copy the callback, destroy the panel, then call.
  auto no = offer_.no;
  DestroyPanel();
  if (no) no();
}

void FairyPanelScript::BackButtonCloseHandler() {
  NoButtonHandler();
}

void FairyPanelScript::OnDestroy() {
  // The connected callbacks capture `this`, so they are cut before the panel goes.
  mana_.Disconnect();
  timeoutLoad_.Disconnect();
  timeoutOpen_.Disconnect();
  // A panel that goes unanswered (a prestige, a scene change) declines.
  if (!answered_) {
    // Set before the callback, so a press handler reached from inside `no` cannot answer a second
    // time.
    answered_ = true;
    if (offer_.no) offer_.no();
  }
  PanelScript::OnDestroy();
}

FairyPanelScript* PanelFactory::CreateFairyPanel(FairyOffer offer) {
  // The callback holds `offer` by reference and moves out of it, so it has to run before this
  // function returns, and no more than once.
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
  // BuildFrame has to come first: the box, the description and the yes button used below are read
  // from the panel it filled.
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
  // The card is 0.88 high and centred at -0.6, so it covers about -1.04 to -0.16 and crosses the
  // mana label's place at -0.35. That works because the label shows for the mana refill only and
  // the card for equipment only.
  GameObject* custom = GameObject::Create("CustomUIContainer", box);
  custom->transform()->SetLocalPosition({0, -0.6f, -0.1f});
  panel->customUIContainer = custom;
  // The sticker sits on the reward's icon, at its corner.
  GameObject* sticker = GameObject::Create("HolidayStickerHolder", box);
  sticker->transform()->SetLocalPosition({0.75f, 1.15f, -0.2f});
  panel->holidayEventCurrencyStickerHolder = sticker;
  // The description is moved to -1.35 with a height of 0.6, so its top at -1.05 stays just under
  // the equipment card.
  if (RichTextLabel* description = panel->description.Get()) {
    description->transform()->SetLocalPosition({0, -1.35f, -0.1f});
    description->label()->size = {4.6f, 0.6f};
    description->label()->fontSize = 0.2f;
  }
  // The frame's yes button is the watch-video button: its first press plays the video, the press
  // after it collects.
  if (platform::Button* yes = panel->yesButton.Get()) {
    // Both components sit on one object, so the same press concerns both. The guard in
    // YesButtonHandler keeps them apart.
    panel->videoButton = yes->gameObject()->AddComponent<RewardedVideoButton>();
    if (RewardedVideoButton* video = panel->videoButton.Get()) video->text = panel->yesButtonText;
  }
  return root;
}

// Shared by the card's strip, frame and icon. All get the same sorting order, so the callers set
// them apart by z: 0.01 for the strip, 0.005 for the frame and -0.01 for the picture.
platform::Sprite* Box(GameObject* parent, const char* name, platform::Vector3 at,
                      platform::Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform()->SetLocalPosition(at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

// The card, a dark strip 4.4 wide: the offered item's picture, beside it its name and rarity,
// its level and bonus, and under them the item worn in the slot.
GameObject* BuildEquipmentCard(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("FairyPanelEquipmentReward", parent);
  auto* card = root->AddComponent<FairyPanelEquipmentReward>();
  if (platform::Sprite* strip = Box(root, "Background", {0, 0, 0.01f}, {4.4f, 0.88f})) {
    strip->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    strip->color = {0.09f, 0.09f, 0.2f, 1};
  }
  if (platform::Sprite* frame = Box(root, "IconFrame", {-1.72f, 0, 0.005f}, {0.74f, 0.74f})) {
    frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    frame->color = {0.24f, 0.24f, 0.34f, 1};
  }
  card->mainIcon = Box(root, "MainIcon", {-1.72f, 0, -0.01f}, {0.64f, 0.64f});
  // The rows share their edges: the name, 2.2 wide at -0.2, runs from -1.3 to 0.9, where the
  // rarity begins and runs to 2.1. Level and bonus fill the same span and meet at -0.5. Widening
  // one label means narrowing its neighbour.
  card->rewardedEquipmentName = Label(root, "Name", {-0.2f, 0.27f, -0.01f}, {2.2f, 0.27f}, 0.17f);
  card->rewardedEquipmentRarity =
      Label(root, "Rarity", {1.5f, 0.27f, -0.01f}, {1.2f, 0.27f}, 0.17f);
  card->rewardedEquipmentLevel = Label(root, "Level", {-0.9f, 0, -0.01f}, {0.8f, 0.26f}, 0.15f);
  card->rewardedEquipmentBonus = Label(root, "Bonus", {0.8f, 0, -0.01f}, {2.6f, 0.26f}, 0.15f);
  GameObject* worn = GameObject::Create("CurrentEquipment", root);
  // The offset of 0.4 with a details label 3.4 wide gives -1.3 to 2.1 again, in line with the rows
  // above.
  worn->transform()->SetLocalPosition({0.4f, -0.27f, -0.01f});
  card->currentEquipmentContainer = worn;
  card->currentEquipmentDetails = Label(worn, "Details", {0, 0, 0}, {3.4f, 0.26f}, 0.14f);
  return root;
}

// The path constants registered here are the ones CreateFairyPanel and InitEquipmentFairyData open
// by, so each path is defined in one place.
const platform::TemplateRegistration kFairyPanel(FairyPanelScript::kTemplatePath, BuildFairyPanel);
const platform::TemplateRegistration kEquipmentCard(FairyPanelEquipmentReward::kTemplatePath,
                                                    BuildEquipmentCard);

// The controller opens the offer through its slot; the fill lives with the panel.
class FairyScreenFills : public platform::Component {
 public:
  void Awake() override {
    // The slot reports whether a panel was made, so a caller gets false when creation returned
    // null. The fill is held in a member and given up in OnDestroy, which ties it to this
    // component's life.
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
