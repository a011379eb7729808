#include "raid/cards/ui/DeckBuilderPanel.h"

#include <algorithm>
#include <string>

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/AsciiCase.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/cards/RaidCardModel.h"
#include "raid/cards/RaidTraitModel.h"
#include "raid/cards/ui/DeckBuilderCurrencyDisplayScript.h"
#include "raid/cards/ui/RaidCardInfoPanel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::GameObject;
using platform::Handle;

constexpr platform::Color kButtonTint{0.2f, 0.45f, 0.85f, 1};
constexpr platform::Color kTabTint{0.35f, 0.25f, 0.55f, 1};

platform::Button* AddButton(GameObject* parent, const std::string& name, platform::Vector3 at,
                            platform::Vector2 size, platform::Color tint, Handle<RichTextLabel>* caption) {
  GameObject* go = PanelTemplates::AddButton(parent, name, at, size, tint);
  if (caption) *caption = go->GetComponentInChildren<RichTextLabel>();
  return go->GetComponent<platform::Button>();
}

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("DeckBuilderPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<DeckBuilderPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.noButton = true;
  parts.size = {5.6f, 9.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  for (int i = 0; i < DeckBuilderPanel::kMaxTabs; ++i) {
    panel->deckTabs.emplace_back(AddButton(box, "DeckTab" + std::to_string(i),
                                           {-2.4f + 0.53f * static_cast<float>(i), 3.9f, -0.1f}, {0.5f, 0.45f},
                                           kTabTint, nullptr));
  }
  for (int i = 0; i < DeckBuilderPanel::kMaxSlots; ++i) {
    Handle<RichTextLabel> caption;
    panel->slotButtons.emplace_back(AddButton(box, "Slot" + std::to_string(i),
                                              {-2.2f + 1.1f * static_cast<float>(i), 3.2f, -0.1f}, {1.05f, 0.7f},
                                              kButtonTint, &caption));
    panel->slotTexts.push_back(caption);
    Handle<RichTextLabel> info;
    panel->slotInfoButtons.emplace_back(AddButton(box, "SlotInfo" + std::to_string(i),
                                                  {-2.2f + 1.1f * static_cast<float>(i), 2.72f, -0.1f}, {0.5f, 0.2f},
                                                  kTabTint, &info));
    if (RichTextLabel* t = info.Get()) t->SetText("i");
  }
  // The cards in four columns of sixteen.
  for (int k = 1; k < kRaidCardIDCount; ++k) {
    const int column = (k - 1) / 16, row = (k - 1) % 16;
    Handle<RichTextLabel> caption;
    panel->equipButtons.emplace_back(AddButton(
        box, "Equip" + std::string(EnumName(static_cast<RaidCardID>(k))),
        {-2.1f + 1.4f * static_cast<float>(column), 2.4f - 0.36f * static_cast<float>(row), -0.1f}, {1.35f, 0.32f},
        kButtonTint, &caption));
    panel->equipTexts.push_back(caption);
  }
  Handle<RichTextLabel> caption;
  panel->upgradeAllButton = AddButton(box, "UpgradeAll", {1.4f, -3.9f, -0.1f}, {2.2f, 0.5f}, kButtonTint, &caption);
  if (RichTextLabel* t = caption.Get()) t->SetText(LocalizationModel::GetLocalizedString("RAID_UPGRADE_ALL"));
  Handle<RichTextLabel> practice;
  panel->practiceButton = AddButton(box, "Practice", {1.4f, -3.35f, -0.1f}, {2.2f, 0.4f}, kTabTint, &practice);
  if (RichTextLabel* t = practice.Get()) t->SetText(LocalizationModel::GetLocalizedString("PRACTICE"));
  panel->summaryText =
      PanelTemplates::AddLabel(box, "Summary", {-1.2f, -3.9f, -0.1f}, {2.8f, 0.5f}, 0.18f)->GetComponent<RichTextLabel>();
  GameObject* balance = PanelTemplates::AddLabel(box, "WildcardBalance", {-1.2f, -3.35f, -0.1f}, {2.8f, 0.4f}, 0.18f);
  panel->wildcardText = balance->GetComponent<RichTextLabel>();
  balance->AddComponent<DeckBuilderCurrencyDisplayScript>()->wildcardCurrencyOwnedText = panel->wildcardText;
  return root;
}

const platform::TemplateRegistration kTemplate("Prefabs/DeckBuilderPanel", Build);

std::string CardName(RaidCardID id) {
  return LocalizationModel::GetLocalizedString("RAIDSKILL_" + platform::ToUpperAscii(std::string(EnumName(id))));
}

void Show(const Handle<platform::Button>& button, bool shown) {
  if (platform::Button* b = button.Get()) b->gameObject()->SetActive(shown);
}

}  // namespace

void DeckBuilderPanel::Start() {
  PanelScript::Start();
  SetTitle("RAID_DECK_BUILDER");
  for (size_t i = 0; i < deckTabs.size(); ++i) {
    if (platform::Button* b = deckTabs[i].Get()) {
      connections_.push_back(b->onClick.Connect([i] {
        if (RaidCardModel* model = RaidCardModel::instance()) model->SwitchActiveDeck(static_cast<int>(i));
      }));
    }
  }
  for (size_t i = 0; i < slotButtons.size(); ++i) {
    if (platform::Button* b = slotButtons[i].Get()) {
      connections_.push_back(b->onClick.Connect([i] {
        RaidCardModel* model = RaidCardModel::instance();
        if (model && static_cast<int>(i) < model->GetActiveDeck().NumEquippedCardIDs())
          model->UnequipCardFromActiveDeck(static_cast<int>(i));
      }));
    }
  }
  for (size_t i = 0; i < slotInfoButtons.size(); ++i) {
    if (platform::Button* b = slotInfoButtons[i].Get()) {
      connections_.push_back(b->onClick.Connect([i] {
        RaidCardModel* model = RaidCardModel::instance();
        if (!model || static_cast<int>(i) >= model->GetActiveDeck().NumEquippedCardIDs()) return;
        const RaidCardID card = model->GetActiveDeck().EquippedCardIDs[i];
        if (card != RaidCardID::None) PanelFactory::CreateRaidCardInfoPanel(card);
      }));
    }
  }
  for (size_t k = 0; k < equipButtons.size(); ++k) {
    if (platform::Button* b = equipButtons[k].Get()) {
      connections_.push_back(b->onClick.Connect([this, k] { Equip(static_cast<RaidCardID>(k + 1)); }));
    }
  }
  if (platform::Button* b = practiceButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      PanelFactory::Open<PanelScript>({.path = "Prefabs/ClanRaidPracticePanel", .title = "PRACTICE_RAID"});
    }));
  }
  if (platform::Button* b = upgradeAllButton.Get()) {
    connections_.push_back(b->onClick.Connect([] {
      if (RaidCardModel* model = RaidCardModel::instance(); model && model->CanUpgradeAllRaidSkills())
        model->UpgradeAllRaidSkills({});
    }));
  }
  if (RaidCardModel* model = RaidCardModel::instance()) {
    auto refresh = [this] { Refresh(); };
    connections_.push_back(model->OnRaidCardEquipped.Connect([refresh](RaidSkillDeck*, int, RaidCardID, RaidCardID) { refresh(); }));
    connections_.push_back(model->OnDeckSwitched.Connect([refresh](RaidSkillDeck*, RaidSkillDeck*) { refresh(); }));
    connections_.push_back(model->RaidCardInfoChangedDelegate.Connect([refresh](const std::set<RaidCardID>&) { refresh(); }));
    connections_.push_back(model->RaidDecksLoadedDelegate.Connect(refresh));
    connections_.push_back(model->RaidLevelUpDeckRefreshedDelegate.Connect(refresh));
    connections_.push_back(model->RaidDecksValidatedDelegate.Connect(refresh));
  }
  Refresh();
}

void DeckBuilderPanel::OnDestroy() {
  connections_.clear();
  PanelScript::OnDestroy();
}

void DeckBuilderPanel::Equip(RaidCardID card) {
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return;
  const RaidCardInfo* info = model->GetRaidCardInfo(card, false);
  RaidSkillDeck& deck = model->GetActiveDeck();
  // One copy a deck; a card in another deck moves here.
  if (!info || !info->Unlocked() || deck.IsCardEquipped(card)) return;
  const int slot = deck.GetFirstEmptySlot();
  if (slot < 0) return;
  for (int d = 0; d < model->DeckCount(); ++d) {
    const int held = model->decks[static_cast<size_t>(d)].GetIndexOfSkill(card);
    if (held >= 0) model->EquipCardInAnotherDeck(d, held);
  }
  model->EquipCardToActiveDeck(card, slot);
}

void DeckBuilderPanel::Refresh() {
  RaidCardModel* model = RaidCardModel::instance();
  if (!model) return;
  for (int i = 0; i < static_cast<int>(deckTabs.size()); ++i) {
    Show(deckTabs[static_cast<size_t>(i)], i < model->DeckCount());
    if (platform::Button* b = deckTabs[static_cast<size_t>(i)].Get()) {
      if (auto* t = b->gameObject()->GetComponentInChildren<RichTextLabel>())
        t->SetText((i == model->ActiveDeckIndex ? "[" : "") + std::to_string(i + 1) +
                   (i == model->ActiveDeckIndex ? "]" : ""));
    }
  }
  const RaidSkillDeck& deck = model->GetActiveDeck();
  for (int i = 0; i < static_cast<int>(slotButtons.size()); ++i) {
    const bool exists = i < deck.NumEquippedCardIDs();
    Show(slotButtons[static_cast<size_t>(i)], exists);
    Show(slotInfoButtons[static_cast<size_t>(i)],
         exists && deck.EquippedCardIDs[static_cast<size_t>(i)] != RaidCardID::None);
    RichTextLabel* t = slotTexts[static_cast<size_t>(i)].Get();
    if (!exists || !t) continue;
    const RaidCardID id = deck.EquippedCardIDs[static_cast<size_t>(i)];
    const RaidCardInfo* info = model->GetRaidCardInfo(id, false);
    t->SetText(info ? CardName(id) + " " + std::to_string(info->CurrentLevel())
                    : LocalizationModel::GetLocalizedString("RAID_EMPTY_SLOT"));
  }
  for (size_t k = 0; k < equipButtons.size(); ++k) {
    const auto id = static_cast<RaidCardID>(k + 1);
    const RaidCardInfo* info = model->GetRaidCardInfo(id, false);
    Show(equipButtons[k], info && info->Unlocked());
    if (RichTextLabel* t = equipTexts[k].Get(); t && info && info->Unlocked()) {
      t->SetText((deck.IsCardEquipped(id) ? "* " : "") + CardName(id) + " " + std::to_string(info->CurrentLevel()) +
                 " (" + std::to_string(info->CollectedCards()) + "/" + std::to_string(info->GetUpgradeCostCards()) + ")");
    }
  }
  Show(upgradeAllButton, model->CanUpgradeAllRaidSkills());
  if (RichTextLabel* t = summaryText.Get()) {
    const RaidTraitModel* traits = RaidTraitModel::instance();
    t->SetText(LocalizationModel::GetLocalizedStringFormat("RAID_DECK_SUMMARY", model->GetTotalRaidSkillLevels(),
                                                           traits ? traits->PlayerRaidLevel() : 1));
  }
}

platform::Button* DeckBuilderPanel::EquipButton(RaidCardID card) const {
  const int k = static_cast<int>(card) - 1;
  return k >= 0 && k < static_cast<int>(equipButtons.size()) ? equipButtons[static_cast<size_t>(k)].Get() : nullptr;
}

platform::Button* DeckBuilderPanel::SlotButton(int slot) const {
  return slot >= 0 && slot < static_cast<int>(slotButtons.size()) ? slotButtons[static_cast<size_t>(slot)].Get() : nullptr;
}

platform::Button* DeckBuilderPanel::SlotInfoButton(int slot) const {
  return slot >= 0 && slot < static_cast<int>(slotInfoButtons.size()) ? slotInfoButtons[static_cast<size_t>(slot)].Get()
                                                                      : nullptr;
}

platform::Button* DeckBuilderPanel::DeckTab(int deck) const {
  return deck >= 0 && deck < static_cast<int>(deckTabs.size()) ? deckTabs[static_cast<size_t>(deck)].Get() : nullptr;
}

DeckBuilderPanel* PanelFactory::CreateDeckBuilderPanel() {
  return Open<DeckBuilderPanel>({.path = "Prefabs/DeckBuilderPanel", .title = "RAID_DECK_BUILDER"});
}
