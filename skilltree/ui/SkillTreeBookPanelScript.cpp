/*
 * Shows the talents of one branch as a scrolling column of entries, with icon buttons that jump to
 * them. InitPanel pairs buttons with entries, the entries fill and measure their texts by the end
 * of the frame, and CalculateHeight then stacks them. Selecting a talent stops the panel's
 * routines and runs Scroll, which hands over to DetectScrollChanges so that the highlight follows
 * later scrolling. scrollPosition is 1 at the top and 0 at the bottom, and totalHeight is the
 * distance the column can travel, not its full length.
 */
#include "skilltree/ui/SkillTreeBookPanelScript.h"

#include <algorithm>
#include <cmath>

#include "battle/specials/QTEController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVConst.h"
#include "foundation/ZVTool.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/Time.h"
#include "player/bonus/BonusModel.h"
#include "player/model/PlayerModel.h"
#include "server/ServerVarsModel.h"
#include "skills/talents/Cloaking.h"
#include "skilltree/SkillTreeController.h"
#include "skilltree/SkillTreeModel.h"
#include "skilltree/ui/SkillTreeTemplates.h"
#include "skilltree/ui/SkillTreeUiKit.h"
#include "ui/PanelFactory.h"

namespace Kit = SkillTreeUiKit;

namespace {

std::string Number(double value) {
  return ZVTool::Format("{0}", value);
}

std::string AmountText(double amount, BonusType type, bool withOperator) {
  const BonusModel* bonuses = BonusModel::instance();
  return bonuses ? bonuses->GetBonusDisplayStringPrefix(ZVDouble(amount), type, "", withOperator)
                 : "";
}

// Gives 0 without a bonus model, which the caller below treats like a bonus the player does not
// have.
double Total(BonusType type) {
  const BonusModel* bonuses = BonusModel::instance();
  return bonuses ? static_cast<double>(bonuses->GetBonus(type)) : 0;
}

}  // namespace

// ---- button ------------------------------------------------------------------------------------

void SkillTreeBookButton::Awake() {
  // References that are already set win; the child named "icon" and the button on this object are
  // looked up only when they are missing.
  if (!mainIcon.Get()) {
    if (platform::Transform* t = transform()->Find("icon"))
      mainIcon = t->gameObject()->GetComponent<platform::Sprite>();
  }
  if (!button.Get()) button = gameObject()->GetComponent<platform::Button>();
  if (platform::Button* b = button.Get())
    click_ = b->onClick.Connect([this] { SkilltreeBookButtonPressed(); });
}

void SkillTreeBookButton::OnDestroy() {
  click_.Disconnect();
}

void SkillTreeBookButton::Initialize(SkillTreeBookPanelScript* panel, const Talent& t) {
  // With an empty talent the button keeps its earlier talent and look, but it still learns its
  // panel.
  if (t.thisID != TalentID::None) {
    talent = t;
    Kit::SetLook(mainIcon.Get(), EnumName(t.thisID));
  }
  parentPanel = panel;
}

void SkillTreeBookButton::SkilltreeBookButtonPressed() {
  Kit::PlayTap();
  if (SkillTreeBookPanelScript* panel = parentPanel.Get()) panel->TalentSelected(this);
}

// ---- entry -------------------------------------------------------------------------------------

void SkillTreeBookItemScript::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { LanguageChanged(); });
  }
}

void SkillTreeBookItemScript::OnDestroy() {
  language_.Disconnect();
}

// Copies what the entry needs from the talent, then fills the texts through LanguageChanged, the
// same path a language switch takes. An id the model does not know leaves talentID and the bonus
// types as they were.
void SkillTreeBookItemScript::Init(const std::string& titleId, const std::string& descId,
                                   const std::string& longDescId, TalentID id, bool isLastEntry,
                                   float pageHeight) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  if (const Talent* talent = model ? model->FindTalent(id) : nullptr) {
    if (RichTextLabel* t = titleText.Get()) {
      t->label()->color = SkillTreeController::GetColor(talent->skillTreeBranchType, false, 1);
    }
    if (platform::Sprite* d = divider.Get())
      d->color = SkillTreeController::GetColor(talent->skillTreeBranchType, true, 1);
    bonusTypeA = talent->bonusTypeA;
    bonusTypeB = talent->bonusTypeB;
    bonusTypeC = talent->bonusTypeC;
    talentID = id;
  }
  titleLocalizationString = titleId;
  descLocalizationString = descId;
  longDescLocalizationString = longDescId;
  if (static_cast<int>(id) < 0) {
    gameObject()->SetActive(false);
  } else {
    Kit::SetLook(icon.Get(), EnumName(id));
    // The last entry is at least a page high. Without that floor the column would end before the
    // entry's top could reach the top of the page, and selecting it would stop short.
    if (isLastEntry) MIN_CAP = pageHeight;
    // Started before the texts are set, which works because the routine waits for the end of the
    // frame before it measures.
    StartRoutine(DelaySetText());
  }
  LanguageChanged();
}

platform::Routine SkillTreeBookItemScript::DelaySetText() {
  co_await platform::EndOfFrame{};
  RichTextLabel* body = longDescText.Get();
  RichTextLabel* title = titleText.Get();
  const float bodyHeight = body ? body->label()->preferredHeight() : 0;
  const float titleHeight = title ? title->label()->preferredHeight() : 0;
  // Body, title with a tenth to spare, and 1 more: a body of 200 and a title of 20 give 200 + 22 +
  // 1 = 223. The result is kept between MIN_CAP and MAX_SCROLL_HEIGHT, so MIN_CAP must not exceed
  // the maximum.
  minHeight = std::clamp(bodyHeight + titleHeight * 1.1f + 1, MIN_CAP, MAX_SCROLL_HEIGHT);
}

// Collects the numbered detail texts of a talent, one per line. The count starts at 1 and stops at
// the first missing number, so with texts 1, 2 and 4 present only the first two appear.
std::string SkillTreeBookItemScript::DetailLines(const std::string& longDescId) {
  std::string lines;
  for (int n = 1;; ++n) {
    const std::string id = longDescId + std::to_string(n);
    const std::string text = Kit::L(id);
    // A missing id comes back as itself.
    if (text.find(id) != std::string::npos) break;
    lines += text + "\n";
  }
  return lines;
}

// Puts the current numbers into the placeholders of the detail text. Each talent listed here needs
// its own values in the order of its placeholders; the rest return their text unchanged, as does
// an unknown talent.
std::string SkillTreeBookItemScript::FillDetailValues(TalentID id, const std::string& details,
                                                      int level) {
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(id) : nullptr;
  if (!talent) return details;
  const double d = talent->bonusAmountD;
  switch (id) {
    case TalentID::FairyChance:
      return ZVTool::Format(details, ServerVarsModel::maxExtraMultiFairySpawns);
    case TalentID::PetQTE:
    case TalentID::ClanQTE:
    case TalentID::PoisonedBlade: return ZVTool::Format(details, Number(d));
    case TalentID::HelperDmgQTE: {
      const QTEController* qte = QTEController::instance();
      return ZVTool::Format(details, Number(d),
                            Number(qte ? qte->GetActiveDuration(QTEType::Helper) : 0));
    }
    case TalentID::CritSkillBoost:
    case TalentID::ManaStealSkillBoost: {
      const BonusType chance = id == TalentID::CritSkillBoost ? BonusType::LightningStrikeChance
                                                              : BonusType::ManaStealChance;
      const double total = Total(chance);
      // Before the player has any of the chance, the talent's own amount stands in, so the text
      // does not show zero. With a total of 0, an amount of 0.05 and a boost of 2, the value shown
      // is 0.1.
      const double x = total > 0 ? total : d;
      return ZVTool::Format(details,
                            AmountText(x * Total(BonusType::AllProbabilityBoost), chance, true));
    }
    case TalentID::PuppetMaster:
      return ZVTool::Format(details, AmountText(d, talent->bonusTypeD, false));
    case TalentID::MultiMonsters:
      return ZVTool::Format(
          details,
          AmountText(Total(BonusType::MultiMonstersGold), BonusType::MultiMonstersGold, true),
          AmountText(Total(BonusType::MultiMonstersMana), BonusType::MultiMonstersMana, true));
    case TalentID::Cloaking: {
      const Cloaking* cloaking = Cloaking::instance();
      const bool unlocked = model->IsTalentUnlocked(id);
      // An unlocked talent shows the end stage that applies now. A locked one is previewed with
      // the secondary amount of level 1, and without the Cloaking object the stage is 0.
      const int end = !cloaking  ? 0
                      : unlocked ? cloaking->GetCloakingEndStage()
                                 : cloaking->GetCloakingEndStage(
                                       static_cast<float>(model->GetTalentSecondaryAmount(id, 1)));
      return ZVTool::Format(details, end,
                            static_cast<int>(model->GetTalentSecondaryAmount(id, level)));
    }
    case TalentID::GuidedBlade:
      return ZVTool::Format(details, Number(model->GetTalentSecondaryAmount(id, level)));
    case TalentID::KratosSummon: {
      const PlayerModel* player = PlayerModel::instance();
      const int seasonal = player ? player->GetSeasonalMaxStageReached() : 0;
      // The product is cut to a whole number before 1 is added, and the minimum wins if it is
      // higher. With a factor of 0.5 and a best stage of 101, 50.5 becomes 50 and then 51; a
      // minimum of 60 would give 60.
      const int stage = std::max(ServerVarsModel::kratosMonsterMinimumStageRequirement,
                                 static_cast<int>(ServerVarsModel::kratosMonsterMinimumSpawnStage *
                                                  static_cast<float>(seasonal)) +
                                     1);
      return ZVTool::Format(details, stage);
    }
    default: return details;
  }
}

// Rebuilds every text of the entry from the model and the current language. It runs from Init and
// on each language change, and does nothing while the talent is unknown.
void SkillTreeBookItemScript::LanguageChanged() {
  const SkillTreeModel* model = SkillTreeModel::instance();
  const Talent* talent = model ? model->FindTalent(talentID) : nullptr;
  if (!talent) return;
  const int level = model->GetTalentLevel(talentID);
  // A talent at level 0 shows the amounts of level 1, so the reader sees what the first point
  // buys.
  const int l = std::max(level, 1);
  if (model->IsTalentUnlocked(talentID)) {
    Kit::SetText(displayLevel, LocalizationModel::GetLocalizedStringFormat("LEVEL", l) + " / " +
                                   std::to_string(model->GetTalentMaxLevel(talentID)));
  } else {
    Kit::SetText(displayLevel,
                 std::string(ZVConst::COLORHEX_GRAYTEXT) + Kit::L("LOCKED") + "</color>");
  }
  const BonusModel* bonuses = BonusModel::instance();
  auto display = [&](double amount, BonusType type) {
    return bonuses ? bonuses->GetBonusDisplayString(ZVDouble(amount), type, "") : std::string();
  };
  const std::string separator = "\n<line-height=30%>\n</line-height>";
  std::string amounts = display(model->GetTalentAmount(talentID, l), bonusTypeA);
  // Zero means the talent has no second bonus, so its line is left out. The same test keeps the
  // division below from dividing by zero.
  if (const double b = model->GetTalentSecondaryAmount(talentID, l); b != 0) {
    // The boss timer amount is shown as its inverse: 0.5 is displayed as 2.
    amounts += separator + display(bonusTypeB == BonusType::BossTimer ? 1 / b : b, bonusTypeB);
  }
  if (const double c = model->GetTalentTertiaryAmount(talentID, l); c != 0) {
    amounts += separator + display(c, bonusTypeC);
  }
  const std::string lines = DetailLines(longDescLocalizationString);
  const std::string details =
      FillDetailValues(talentID, lines.empty() ? "" : ZVTool::BulletList(lines, "-", 2, 50), l);
  std::string description = Kit::L(descLocalizationString);
  // Only a talent with a fourth bonus has its description formatted; other descriptions are used
  // as they are.
  if (talent->bonusTypeD != BonusType::None) {
    description =
        ZVTool::Format(description, AmountText(talent->bonusAmountD, talent->bonusTypeD, false));
  }
  Kit::SetText(titleText, Kit::L(titleLocalizationString));
  const std::string gap = "\n<line-height=50%>\n</line-height>";
  // The order is fixed: amounts in light grey, then the description, then the details, with a
  // reduced line between the parts.
  Kit::SetText(longDescText,
               "<#eeeeee>" + amounts + "</color>" + gap + description + gap + details);
  tierLocalizationString = LocalizationModel::GetLocalizedStringFormat(
      "TIER", ZVTool::GetRomanNumerals(model->GetTierNum(talentID)));
  Kit::SetText(subTitle, tierLocalizationString);
}

// ---- panel -------------------------------------------------------------------------------------

void SkillTreeBookPanelScript::Awake() {
  PanelScript::Awake();
  if (LocalizationModel* texts = LocalizationModel::instance) {
    language_ = texts->LanguageChangedDelegate.Connect([this](Language) { LanguageChanged(); });
  }
}

void SkillTreeBookPanelScript::OnDestroy() {
  language_.Disconnect();
  PanelScript::OnDestroy();
}

// Lists the entries in the order of talentIDList. A talent without an entry gives null instead of
// being left out, so index i means the same talent in both lists; callers have to check for null.
std::vector<SkillTreeBookItemScript*> SkillTreeBookPanelScript::Entries() const {
  std::vector<SkillTreeBookItemScript*> entries;
  for (const Talent& talent : talentIDList) {
    const auto found = talentToEntryDict.find(talent.thisID);
    entries.push_back(found == talentToEntryDict.end() ? nullptr : found->second.second.Get());
  }
  return entries;
}

// Copies the branch's talents, gives each button its talent and entry, and leaves the placing to
// CalculateHeight. An unknown branch gives an empty list, which hides the buttons.
void SkillTreeBookPanelScript::InitPanel(SkillTreeBranchType branch, TalentID talentId) {
  SkillTreeModel* model = SkillTreeModel::instance();
  const std::vector<Talent>* list = model ? model->GetTalentList(branch) : nullptr;
  talentIDList = list ? *list : std::vector<Talent>();
  branchType = branch;
  for (size_t i = 0; i < talentButtons.size(); ++i) {
    SkillTreeBookButton* button = talentButtons[i].Get();
    if (!button) continue;
    if (i < talentIDList.size()) {
      // Has to come before CreateEntry, which reads the talent back from the button.
      button->Initialize(this, talentIDList[i]);
      SkillTreeBookItemScript* entry = CreateEntry(button, i + 1 == talentIDList.size());
      talentToEntryDict.try_emplace(talentIDList[i].thisID, button, entry);
    } else {
      // Buttons beyond the number of talents are hidden and get no entry.
      button->gameObject()->SetActive(false);
    }
  }
  LanguageChanged();
  StartRoutine(CalculateHeight(talentId));
}

SkillTreeBookItemScript* SkillTreeBookPanelScript::CreateEntry(SkillTreeBookButton* button,
                                                               bool isLastEntry) {
  platform::GameObject* page = content.Get();
  if (!page || !button) return nullptr;
  SkillTreeBookItemScript* entry = SkillTreeTemplates::BuildBookEntry(page);
  const Talent& talent = button->talent;
  entry->Init(talent.localizationName, talent.localizationDesc, talent.localizationLongDesc,
              talent.thisID, isLastEntry, pageHeight);
  return entry;
}

void SkillTreeBookPanelScript::LanguageChanged() {
  if (RichTextLabel* t = title.Get()) {
    t->SetText(
        LocalizationModel::GetLocalizedStringFormat("CLASS_SKILLS", Kit::BranchName(branchType)));
  }
}

// The distance from the top of the column to the top of an entry. A missing entry or an index past
// the end gives 0, the same as the first entry.
float SkillTreeBookPanelScript::EntryTop(size_t index) const {
  const std::vector<SkillTreeBookItemScript*> entries = Entries();
  return index < entries.size() && entries[index] ? entries[index]->previousEntryHeight : 0;
}

void SkillTreeBookPanelScript::PlaceEntries() {
  // At position 1 the offset is 0 and the first entry is at the top. At 0 the column has moved up
  // by totalHeight. An entry reaches local height 0 when the offset equals its own distance from
  // the top.
  const float offset = (1 - scrollPosition) * totalHeight;
  for (SkillTreeBookItemScript* entry : Entries()) {
    if (entry)
      entry->transform()->SetLocalPosition({0, offset - entry->previousEntryHeight, -0.1f});
  }
}

void SkillTreeBookPanelScript::SetScrollPosition(float position) {
  scrollPosition = position;
  PlaceEntries();
}

platform::Routine SkillTreeBookPanelScript::CalculateHeight(TalentID talentId) {
  // The entries measure themselves at the end of a frame, so the panel waits past that point and
  // one frame more before it reads their heights.
  co_await platform::EndOfFrame{};
  co_await platform::NextFrame{};
  co_await platform::EndOfFrame{};
  totalHeight = 0;
  for (SkillTreeBookItemScript* entry : Entries()) {
    if (!entry) continue;
    // Each entry stores the sum of the heights before it. Heights of 300, 200 and 400 give tops at
    // 0, 300 and 500 and a sum of 900.
    entry->previousEntryHeight = totalHeight;
    totalHeight += entry->GetHeight();
  }
  // What is left is the scrolling distance: 900 with a page of 400 leaves 500, exactly the top of
  // the last entry in that example.
  totalHeight -= pageHeight;
  PlaceEntries();
  StartRoutine(DetectScrollChanges());
  SkillTreeBookButton* pick = nullptr;
  if (talentId != TalentID::None) {
    const auto found = talentToEntryDict.find(talentId);
    if (found != talentToEntryDict.end()) pick = found->second.first.Get();
  }
  // If the requested talent is none or has no button here, the first button is selected instead.
  if (!pick && !talentButtons.empty()) pick = talentButtons.front().Get();
  if (pick) TalentSelected(pick);
}

// Used both for a tap and for the first selection. It ignores a button without an entry, so the
// highlight and the current entry stay together.
void SkillTreeBookPanelScript::TalentSelected(SkillTreeBookButton* button) {
  if (!button) return;
  const auto found = talentToEntryDict.find(button->talent.thisID);
  if (found == talentToEntryDict.end() || !found->second.second.Get()) return;
  SkillTreeBookItemScript* entry = found->second.second.Get();
  currentEntry = entry;
  HighlightItem(button->transform());
  // Ends a scroll still under way, which would pull towards its old target, and the watcher, which
  // would move the highlight as the column passes other entries. Scroll starts the watcher again
  // when it is done.
  StopAllRoutines();
  for (size_t i = 0; i < talentIDList.size(); ++i) {
    if (talentIDList[i].thisID == button->talent.thisID) currentEntryIndex = static_cast<int>(i);
  }
  StartRoutine(Scroll(entry->previousEntryHeight));
}

void SkillTreeBookPanelScript::HighlightItem(platform::Transform* item) {
  platform::GameObject* border = skilltreeBookBorder.Get();
  if (!border || !item) return;
  // The panel has one border that moves from button to button. Its place and scale are set again
  // after each move, because they are relative to the new parent.
  border->transform()->SetParent(item, false);
  border->transform()->SetLocalPosition({0, 0, -1});
  border->transform()->SetLocalScale({0.4f, 0.4f, 0.4f});
}

platform::Routine SkillTreeBookPanelScript::Scroll(float heightAbove) {
  // Turns a height into a scroll position. With a distance of 500, an entry at 300 gives 1 - 300 /
  // 500 = 0.4. A distance of 0 would divide by zero, so the column then stays at the top.
  const float target = totalHeight != 0 ? 1 - heightAbove / totalHeight : 1;
  for (float elapsed = 0; elapsed < 0.25f; elapsed += platform::Time::deltaTime()) {
    // The share grows from 0 to 1 within a quarter of a second, but it is taken from the gap still
    // left, so the column nears its target faster than a steady slide. Elapsed 0.125 closes half
    // of the remaining gap.
    SetScrollPosition(scrollPosition +
                      (target - scrollPosition) * std::clamp(elapsed * 4, 0.0f, 1.0f));
    co_await platform::NextFrame{};
  }
  // The loop can end on a frame before the share reaches 1, so the exact target is set here.
  SetScrollPosition(target);
  StartRoutine(DetectScrollChanges());
}

platform::Routine SkillTreeBookPanelScript::DetectScrollChanges() {
  // Starts from the present position, so the scroll that has just finished does not count as a
  // change.
  float remembered = scrollPosition;
  while (true) {
    co_await platform::NextFrame{};
    // Small movements are ignored but still add up, because the remembered position is renewed
    // only after a change of more than 0.02.
    if (std::abs(scrollPosition - remembered) <= 0.02f) continue;
    remembered = scrollPosition;
    const int last = static_cast<int>(talentIDList.size()) - 1;
    // An empty list would make the upper bound of the clamps below -1 and leave no entry to pick.
    if (last < 0) continue;
    const float y = (1 - scrollPosition) * totalHeight;
    // At either end the clamp returns the current index itself. Its distance is then equal, not
    // smaller, so the index stays put.
    const int previous = std::clamp(currentEntryIndex - 1, 0, last);
    const int next = std::clamp(currentEntryIndex + 1, 0, last);
    auto distance = [&](int index) { return std::abs(EntryTop(static_cast<size_t>(index)) - y); };
    // Moves by at most one entry for each detected change. With tops at 0, 300 and 500, the middle
    // entry current and the column at 420, the next entry is 80 away against 120, so it takes
    // over.
    if (distance(previous) < distance(currentEntryIndex)) {
      currentEntryIndex = previous;
    } else if (distance(next) < distance(currentEntryIndex)) {
      currentEntryIndex = next;
    }
    const std::vector<SkillTreeBookItemScript*> entries = Entries();
    currentEntry = entries[static_cast<size_t>(currentEntryIndex)];
    if (static_cast<size_t>(currentEntryIndex) < talentButtons.size()) {
      if (SkillTreeBookButton* b = talentButtons[static_cast<size_t>(currentEntryIndex)].Get()) {
        HighlightItem(b->transform());
      }
    }
  }
}

SkillTreeBookPanelScript* PanelFactory::CreateSkillTreeBookPanel(SkillTreeBranchType branch,
                                                                 TalentID talentId) {
  // The setup callback captures the arguments by reference, so it has to run before this function
  // returns.
  return Open<SkillTreeBookPanelScript>(
      {.path = SkillTreeBookPanelScript::kTemplatePath},
      [&](SkillTreeBookPanelScript& panel) { panel.InitPanel(branch, talentId); });
}
