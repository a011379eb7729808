#include "fairies/ui/ShopAdChestInfoPanelScript.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <string>

#include "data/LocalizationModel.h"
#include "fairies/ui/AdChestAnimations.h"
#include "fairies/ui/ShopChestInfoTierContainer.h"
#include "foundation/ZVTime.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/Button.h"
#include "ui/AdsHooks.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {
using platform::GameObject;
constexpr const char* kTimer = "AdChestPanelTimer";
}  // namespace

std::string ShopAdChestInfoPanelScript::RewardListText(const AdChestInfo& chest, int tier) {
  std::string text;
  std::set<RewardID> seen;
  for (const VideoChestRewardInfo& row : chest.GetRewardInfoList(tier)) {
    if (!seen.insert(row.RewardCategory).second) continue;
    const float chance = chest.GetTotalChance(tier, row.RewardCategory);
    const std::string colour = chance < 1 ? "<#FFFFFFB3>" : "<color=#7FC018>";
    if (!text.empty()) text += "\n";
    std::string id(EnumName(row.RewardCategory));
    for (char& c : id) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    text += LocalizationModel::GetLocalizedString(id) + " " + colour +
            ZVTool::ShowDoubleInShortString(static_cast<double>(chance) * 100.0) + "%</color>";
  }
  return text;
}

void ShopAdChestInfoPanelScript::Init(const AdChestInfo& chest) {
  chestInfo = chest;
  shownTier = chest.CurrentTier;
  SetTitle("SHOP_AD_CHEST_" + std::string(EnumName(chest.ChestType)));
  SetDescription("VIDEO_CHEST_DESC");
  if (RichTextLabel* list = rewardListText.Get()) {
    list->SetText(RewardListText(chest, chest.CurrentTier));
  }
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  if (model != nullptr && !availability_.IsConnected()) {
    availability_ = model->OnAvailabilityUpdate.Connect([this](const AdChestInfo& changed) {
      if (changed.ChestType == chestInfo.ChestType) chestInfo = changed;
      UpdateButtons();
    });
    reset_ = model->OnReset.Connect([this] {
      if (PanelModel* panels = PanelModel::instance()) {
        panels->CreateAlertPanel("CHEST_RESET_HEADER", "CHEST_RESET_DESCRIPTION");
      }
      if (ShopAdChestTierModel* chests = ShopAdChestTierModel::instance()) {
        Init(chests->GetVideoChestInfo(chestInfo.ChestType));
      }
    });
    collected_ = model->OnCollected.Connect([this](VideoAdChestType) { DestroyPanel(); });
  }
  if (platform::Button* all = claimAllButton.Get(); all && !claimAll_.IsConnected()) {
    claimAll_ = all->onClick.Connect([this] { ClaimAllButtonHandler(); });
  }
  UpdateLanguage(LocalizationModel::currentLanguage);
  if (RewardedVideoButton* button = videoButtonScript.Get()) {
    button->Init(AdChestPlacement(chest.ChestType), [this] { VideoButtonCollectibleHandler(); },
                 {});
    clicked_ = button->OnButtonClicked.Connect([this] {
      if (RewardedVideoButton* video = videoButtonScript.Get(); video && !video->IsCollectible()) {
        claimedTier = chestInfo.CurrentTier;
      }
    });
  }
  UpdateButtons();
}

void ShopAdChestInfoPanelScript::UpdateTierContainers() {
  GameObject* holder = tierHolder.Get();
  if (holder == nullptr) return;
  const int tiers = std::max(0, chestInfo.MaxTier - chestInfo.MinTier + 1);
  if (static_cast<int>(allTierContainers.size()) != tiers) {
    tierClicks_.clear();
    for (const auto& box : allTierContainers) {
      if (ShopChestInfoTierContainer* b = box.Get()) GameObject::Destroy(b->gameObject());
    }
    allTierContainers.clear();
    // A player who collects without the video may pick the tier whose rewards the list shows.
    const bool all = chestInfo.CanCollectAllTiers();
    for (int i = 0; i < tiers; ++i) {
      ShopChestInfoTierContainer* box = ShopChestInfoTierContainer::Build(holder);
      box->transform()->SetLocalPosition(
          {(static_cast<float>(i) - (tiers - 1) / 2.0f) * 1.5f, 0, 0});
      box->Init(chestInfo.MinTier + i, chestInfo.ChestType, chestInfo.MinTier + i == shownTier,
                all);
      tierClicks_.push_back(box->OnButtonClickedDelegate.Connect(
          [this](int tier) { OnChestContainerButtonClicked(tier); }));
      allTierContainers.emplace_back(box);
    }
    return;
  }
  for (const auto& box : allTierContainers) {
    if (ShopChestInfoTierContainer* b = box.Get()) b->SetSelectedButton(b->ChestTier == shownTier);
  }
}

void ShopAdChestInfoPanelScript::UpdateButtons() {
  SetClaimAllButtonState(chestInfo.IsAvailable());
  SetVideoButtonState(chestInfo.IsAvailable());
  UpdateTierContainers();
  CancelInvoke(kTimer);
  InvokeRepeating(kTimer, 0, 1, [this] { UpdateResetTimer(); });
}

void ShopAdChestInfoPanelScript::SetClaimAllButtonState(bool active) {
  const bool all = chestInfo.CanCollectAllTiers();
  if (platform::Button* button = claimAllButton.Get()) {
    button->gameObject()->SetActive(all);
    button->interactable = all && active;
  }
  if (platform::Sprite* background = claimButtonBackground.Get(); background && all) {
    background->SetSprite(active ? "buttonBlue-9slice" : "buttonDisable-9slice");
  }
  if (GameObject* mask = claimAllButtonDisabledMask.Get()) mask->SetActive(all && !active);
}

void ShopAdChestInfoPanelScript::SetVideoButtonState(bool active) {
  RewardedVideoButton* button = videoButtonScript.Get();
  if (button == nullptr) return;
  const bool all = chestInfo.CanCollectAllTiers();
  button->gameObject()->SetActive(!all);
  button->SetShowDisabled(!active || all);
}

void ShopAdChestInfoPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  const AdsHooks& ads = AdsHooks::Get();
  std::string prefix;
  if (ads.isVIPSkip(AdChestPlacement(chestInfo.ChestType))) {
    prefix = "<sprite name=vip>";
  } else if (ads.isSeasonPassSkip()) {
    prefix = "<sprite name=season_pass>";
  }
  if (RichTextLabel* label = claimAllButtonText.Get()) {
    label->SetText(prefix + " " + LocalizationModel::GetLocalizedString("COLLECT_ALL_CHESTS"));
  }
}

void ShopAdChestInfoPanelScript::OnChestContainerButtonClicked(int tier) {
  if (tier == shownTier) return;
  shownTier = tier;
  if (RichTextLabel* list = rewardListText.Get()) list->SetText(RewardListText(chestInfo, tier));
  for (const auto& box : allTierContainers) {
    if (ShopChestInfoTierContainer* b = box.Get()) b->SetSelectedButton(b->ChestTier == shownTier);
  }
}

void ShopAdChestInfoPanelScript::ClaimAllButtonHandler() {
  PanelKit::PlayTap();
  if (chestInfo.CanCollectAllTiers()) ClaimChest(ZVTime::currentTimeUTC(), chestInfo.CurrentTier);
}

void ShopAdChestInfoPanelScript::UpdateResetTimer() {
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  const AdChestInfo chest = model ? model->GetVideoChestInfo(chestInfo.ChestType) : chestInfo;
  RichTextLabel* timer = timerText.Get();
  if (timer) timer->gameObject()->SetActive(!chest.IsAvailable());
  const DateTime next =
      chest.IsAvailable() || model == nullptr ? ZVTime::currentTimeUTC() : model->ResetTimeUTC();
  if (chest.IsAvailable() || !(next > ZVTime::currentTimeUTC())) {
    CancelInvoke(kTimer);
    return;
  }
  if (timer) {
    timer->SetText(ZVTool::Format(
        LocalizationModel::GetLocalizedString(chest.IsDepleted() ? "AD_CHEST_RESET_COUNTER"
                                                                 : "NEXT_AD_CHEST_COUNTER"),
        ZVTool::ShowTimeSpanHoursMinutesSeconds(next - ZVTime::currentTimeUTC())));
  }
}

void ShopAdChestInfoPanelScript::VideoButtonCollectibleHandler() {
  RewardedVideoButton* button = videoButtonScript.Get();
  if (button == nullptr || !button->IsCollectible()) return;
  const int tier = claimedTier < 1 ? chestInfo.CurrentTier : claimedTier;
  const DateTime at = button->VideoClickTimestampUTC > DateTime::MinValue
                          ? button->VideoClickTimestampUTC
                          : ZVTime::currentTimeUTC();
  ClaimChest(at, tier);
}

void ShopAdChestInfoPanelScript::ClaimChest(const DateTime& timestamp, int tier) {
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  if (model == nullptr) return;
  platform::Handle<ShopAdChestInfoPanelScript> self(this);
  const VideoAdChestType type = chestInfo.ChestType;
  // The opening grants at the peak of its flash (at once without one); the panel goes.
  model->ClaimAdChest(
      [self, type](ShopAdChestTierModel::Grant grant, int openedTier) {
        if (AdChestRewardAnimationScript* opening = AdChestRewardAnimationScript::CreateOpening()) {
          opening->StartAdChestSequence(std::move(grant), openedTier, type);
        } else if (grant) {
          grant();
        }
        if (ShopAdChestInfoPanelScript* panel = self.Get()) panel->DestroyPanel();
      },
      type, timestamp, tier);
}

void ShopAdChestInfoPanelScript::OnDestroy() {
  CancelInvoke();
  availability_.Disconnect();
  reset_.Disconnect();
  collected_.Disconnect();
  clicked_.Disconnect();
  claimAll_.Disconnect();
  tierClicks_.clear();
  PanelScript::OnDestroy();
}

ShopAdChestInfoPanelScript* PanelFactory::CreateShopAdChestInfoPanel(VideoAdChestType type) {
  ShopAdChestTierModel* model = ShopAdChestTierModel::instance();
  if (model == nullptr || type == VideoAdChestType::None) {
    platform::LogError("AdChests", "Cannot initialize panel for null AdChestInfo");
    if (PanelModel* panels = PanelModel::instance()) panels->CreateGenericErrorPanel();
    return nullptr;
  }
  const AdChestInfo chest = model->GetVideoChestInfo(type);
  return Open<ShopAdChestInfoPanelScript>(
      {.path = ShopAdChestInfoPanelScript::kTemplatePath, .variant = true},
      [&](ShopAdChestInfoPanelScript& panel) { panel.Init(chest); });
}

namespace {

using platform::GameObject;

GameObject* BuildAdChestPanel(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ShopAdChestInfoPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ShopAdChestInfoPanelScript>();
  PanelTemplates::Parts parts;
  parts.size = {5.0f, 5.0f};
  parts.noButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  panel->rewardListText =
      PanelTemplates::AddLabel(box, "RewardList", {0, 0.3f, -0.1f}, {4.4f, 2.0f}, 0.24f)
          ->GetComponent<RichTextLabel>();
  panel->timerText =
      PanelTemplates::AddLabel(box, "TimerText", {0, -1.0f, -0.1f}, {4.4f, 0.4f}, 0.22f)
          ->GetComponent<RichTextLabel>();
  GameObject* tiers = GameObject::Create("Tiers", box);
  tiers->transform()->SetLocalPosition({0, 1.7f, -0.1f});
  tiers->transform()->SetLocalScale({0.6f, 0.6f, 1});
  panel->tierHolder = tiers;
  if (platform::Button* yes = panel->yesButton.Get()) {
    panel->videoButtonScript = yes->gameObject()->AddComponent<RewardedVideoButton>();
    if (RewardedVideoButton* video = panel->videoButtonScript.Get()) {
      video->text = panel->yesButtonText;
    }
  }
  // The collect-all button stands where the video button does; one of them shows.
  GameObject* all = PanelTemplates::AddButton(box, "ClaimAllButton", {0, -1.75f, -0.15f},
                                              {2.4f, 0.7f}, {0.3f, 0.55f, 0.95f, 1});
  panel->claimAllButton = all->GetComponent<platform::Button>();
  panel->claimButtonBackground = all->GetComponent<platform::Sprite>();
  if (platform::Transform* caption = all->transform()->Find("Text")) {
    panel->claimAllButtonText = caption->gameObject()->GetComponent<RichTextLabel>();
  }
  GameObject* mask = GameObject::Create("DisabledMask", all);
  auto* shade = mask->AddComponent<platform::Sprite>();
  shade->size = {2.4f, 0.7f};
  shade->color = {0, 0, 0, 0.45f};
  shade->showName = false;
  mask->SetActive(false);
  panel->claimAllButtonDisabledMask = mask;
  all->SetActive(false);
  // The press belongs to the video button alone: the frame's yes does not close the panel.
  panel->pressButtonDestroyPanel = false;
  return root;
}

const platform::TemplateRegistration kAdChestPanel(ShopAdChestInfoPanelScript::kTemplatePath,
                                                   BuildAdChestPanel);

}  // namespace
