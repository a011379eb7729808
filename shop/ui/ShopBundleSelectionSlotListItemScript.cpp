#include "shop/ui/ShopBundleSelectionSlotListItemScript.h"

#include "data/LocalizationModel.h"
#include "equipment/EquipmentSet.h"
#include "foundation/ZVTool.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/Button.h"
#include "shop/ShopBundleModel.h"
#include "shop/ShopModel.h"
#include "shop/ui/SelectionSlotPanelScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

ShopBundleSelectionSlotListItemScript* ShopBundleSelectionSlotListItemScript::Build(
    platform::GameObject* parent, platform::Vector3 at) {
  platform::DeferAwakeScope defer;
  platform::GameObject* go =
      PanelTemplates::AddButton(parent, "SelectionSlot", at, {1.6f, 0.5f}, {0.35f, 0.55f, 0.9f, 1});
  auto* row = go->AddComponent<ShopBundleSelectionSlotListItemScript>();
  row->selectionSlotButton = go->GetComponent<platform::Button>();
  if (platform::Transform* caption = go->transform()->Find("Text")) {
    row->descriptionText =
        platform::Handle<RichTextLabel>(caption->gameObject()->GetComponent<RichTextLabel>());
  }
  return row;
}

void ShopBundleSelectionSlotListItemScript::Awake() {
  if (platform::Button* button = selectionSlotButton.Get()) {
    connections_.push_back(button->onClick.Connect([this] { SelectionSlotButtonClickedHandler(); }));
  }
  if (ShopModel* shop = ShopModel::instance()) {
    connections_.push_back(shop->BundleSelectionSlotChangedDelegate.Connect(
        [this](const std::string& bundleId, int slot, int selection) {
          if (shopBundleInfo && bundleId == shopBundleInfo->BundleID && slot == slotIndex) ShowSelection(selection);
        }));
  }
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) {
      const ShopModel* shop = ShopModel::instance();
      if (shop && shopBundleInfo)
        ShowSelection(shop->GetSelectionIndexForBundleIdSlot(shopBundleInfo->BundleID, slotIndex));
    }));
  }
}

void ShopBundleSelectionSlotListItemScript::OnDestroy() { connections_.clear(); }

void ShopBundleSelectionSlotListItemScript::Init(std::shared_ptr<const ShopBundleInfo> record, int slot) {
  shopBundleInfo = std::move(record);
  slotIndex = slot;
  const ShopModel* shop = ShopModel::instance();
  ShowSelection(shop && shopBundleInfo ? shop->GetSelectionIndexForBundleIdSlot(shopBundleInfo->BundleID, slot)
                                       : -1);
}

void ShopBundleSelectionSlotListItemScript::ShowSelection(int selection) {
  const auto* rewards = shopBundleInfo && slotIndex >= 0 &&
                                static_cast<size_t>(slotIndex) < shopBundleInfo->SelectionSlotContents.size()
                            ? &shopBundleInfo->SelectionSlotContents[static_cast<size_t>(slotIndex)]
                            : nullptr;
  showsChoice = rewards != nullptr && selection >= 0 && static_cast<size_t>(selection) < rewards->size();
  PanelKit::SetText(descriptionText, showsChoice
                                         ? (*rewards)[static_cast<size_t>(selection)].CreateRewardText(nullptr, false)
                                         : "+ " + PanelKit::L("YOU_CHOOSE"));
}

void ShopBundleSelectionSlotListItemScript::SelectionSlotButtonClickedHandler() {
  PanelKit::PlayTap();
  if (!shopBundleInfo) return;
  if (IsEquipmentSelectionBundle(*shopBundleInfo)) {
    PanelFactory::CreateSelectionSlotEquipmentPanel(shopBundleInfo, slotIndex);
  } else {
    PanelFactory::CreateSelectionSlotPanel(shopBundleInfo, slotIndex);
  }
}

bool ShopBundleSelectionSlotListItemScript::IsEquipmentSelectionBundle(const ShopBundleInfo& bundle) {
  for (const auto& slot : bundle.SelectionSlotContents) {
    for (const RewardClass& reward : slot) {
      const std::string set =
          reward.RewardString ? RewardClass::GetEquipmentSetFromRewardString(*reward.RewardString) : std::string();
      if (!set.empty() && ZVTool::GetEnum<EquipmentSet>(set, false, false, EquipmentSet::None) != EquipmentSet::None)
        return true;
    }
  }
  return false;
}
