/*
 * Shows a raid lord with eight region buttons on which a clan's master or leaders set avoid,
 * target or warn marks; other members see the marks but can't change them. Build assembles the
 * panel in code, and Init then loads the lord's stored marks into the buttons and keeps a copy of
 * them as the baseline. Clicks change only the buttons. Both answers compare the buttons with that
 * baseline: without changes they close at once, with changes they ask first. A confirmed save goes
 * to the server, and the clan's local data follows only when the reply is a success.
 */
#include "raid/modes/master/ui/ClanGorakTargetingPanel.h"

#include "clan/ClanMember.h"
#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/ClanRaidModel.h"
#include "raid/RaidEnemyModel.h"
#include "server/ServerResponse.h"
#include "server/api/RaidsAPI.h"
#include "raid/battle/ui/GorakLordView.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;
using platform::Handle;
constexpr const char* kLog = "raid targeting";
constexpr platform::Color kTint{0.3f, 0.3f, 0.5f, 1};
constexpr platform::Color kAvoid{0.2f, 0.4f, 0.9f, 1};
constexpr platform::Color kTarget{0.9f, 0.25f, 0.2f, 1};
constexpr platform::Color kWarn{0.95f, 0.75f, 0.1f, 1};
// The fight's lord, about 3 by 5 units, to fit between the button columns.
constexpr float kLordViewScale = 0.45f;

std::string Text(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// A label that was never built or is already gone is skipped, so callers needn't check their
// handles.
void SetText(const Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

// Uses the button template for its coloured face, with interactable off so the mark doesn't act as
// a button itself. It starts hidden, and UpdateTargetIcon decides when it shows.
GameObject* Icon(GameObject* parent, const char* name, platform::Color colour) {
  GameObject* go =
      PanelTemplates::AddButton(parent, name, {0.62f, 0, -0.05f}, {0.22f, 0.22f}, colour);
  if (auto* b = go->GetComponent<platform::Button>()) b->interactable = false;
  go->SetActive(false);
  return go;
}

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanGorakTargetingPanel", parent);
  if (!root) return nullptr;
  auto* panel = root->AddComponent<ClanGorakTargetingPanelScript>();
  PanelTemplates::Parts parts;
  // The frame's own description is left out, since this panel places its own title and body labels
  // below.
  parts.description = false;
  parts.size = {5.4f, 7.5f};
  PanelTemplates::BuildFrame(root, panel, parts);
  // Read only after BuildFrame has run; the labels, the lord's holder and the buttons are all
  // placed under this object.
  GameObject* box = panel->panelGO.Get();
  auto label = [&](const char* name, float y, float size) {
    return Handle<RichTextLabel>(
        PanelTemplates::AddLabel(box, name, {0, y, -0.1f}, {5.0f, 0.45f}, size)->GetComponent<RichTextLabel>());
  };
  // The lord's name under the title's band, the marking's lines under it.
  panel->nameText = label("Name", 2.72f, 0.2f);
  panel->descTitleText = label("DescTitle", 2.3f, 0.18f);
  panel->descBodyText = label("DescBody", 1.88f, 0.14f);
  panel->instructionText = label("Instructions", -2.4f, 0.14f);
  // The lord between the two columns of region buttons, its own right on the right.
  panel->monsterPanelInfoHolder = PanelKit::AddGroup(box, "MonsterPanelInfoHolder", {0, 0.1f, -0.1f});
  // Indexed by column, then row. Each region must appear exactly once, because the baseline, the
  // marks and TargetButton all use the region as their key.
  constexpr RaidEnemyTargetPart kColumns[2][4] = {
      {RaidEnemyTargetPart::Head, RaidEnemyTargetPart::LeftArm, RaidEnemyTargetPart::LeftFinger,
       RaidEnemyTargetPart::LeftLeg},
      {RaidEnemyTargetPart::Chest, RaidEnemyTargetPart::RightArm, RaidEnemyTargetPart::RightFinger,
       RaidEnemyTargetPart::RightLeg}};
  // Fills row by row, left then right: i = 5 gives column 1, row 2, which is RightFinger at x 1.75
  // and y 1.25 - 1.4 = -0.15.
  for (int i = 0; i < 8; ++i) {
    const int column = i % 2;
    const int row = i / 2;
    const RaidEnemyTargetPart region = kColumns[column][row];
    GameObject* go = PanelTemplates::AddButton(box, "Target" + std::string(EnumName(region)),
                                               {column == 0 ? -1.75f : 1.75f, 1.25f - 0.7f * static_cast<float>(row), -0.1f},
                                               {1.6f, 0.55f}, kTint);
    auto* button = go->AddComponent<ClanGorakTargetButtonScript>();
    // Must be set before Init runs, which uses the region to find the stored mark and to pick the
    // button's title.
    button->partRegion = region;
    button->targetButton = Handle<platform::Button>(go->GetComponent<platform::Button>());
    // Looked up before the icons are added: they come from the same button template, and a later
    // search through the children could meet a label of theirs.
    button->titleText = Handle<RichTextLabel>(go->GetComponentInChildren<RichTextLabel>());
    if (RichTextLabel* title = button->titleText.Get()) title->label()->fontSize = 0.17f;
    button->avoidIcon = Handle<GameObject>(Icon(go, "Avoid", kAvoid));
    button->targetIcon = Handle<GameObject>(Icon(go, "Target", kTarget));
    button->warnIcon = Handle<GameObject>(Icon(go, "Warn", kWarn));
    panel->targetButtons.emplace_back(button);
  }
  return root;
}

// The path must match the one CreateGorakTargetingPanel opens.
const platform::TemplateRegistration kTemplate("Prefabs/ClanGorakTargetingPanel", Build);

}  // namespace

// ---- region button ----

void ClanGorakTargetButtonScript::Start() {
  // The connection is kept because the handler captures this; OnDestroy cuts it so that a late
  // click can't reach a destroyed script.
  if (platform::Button* b = targetButton.Get()) click_ = b->onClick.Connect([this] { Cycle(); });
}

void ClanGorakTargetButtonScript::OnDestroy() {
  click_.Disconnect();
}

// Sets the mark directly, without a click, and so also serves to load another lord's marks into
// the same button.
void ClanGorakTargetButtonScript::Init(RaidEnemyTargetType type) {
  CurrentTargetType = type;
  UpdateTargetIcon(type);
  UpdateName();
}

void ClanGorakTargetButtonScript::Cycle() {
  // Steps to the next mark and wraps round: the last value, enumTargetLength - 1, plus one leaves
  // remainder 0. This relies on the enum's values running from 0 without gaps. The panel isn't
  // told; it reads the value when it next collects the marks.
  CurrentTargetType = static_cast<RaidEnemyTargetType>((static_cast<int>(CurrentTargetType) + 1) % enumTargetLength);
  UpdateTargetIcon(CurrentTargetType);
}

void ClanGorakTargetButtonScript::SetEnabled(bool enable) {
  if (platform::Button* b = targetButton.Get()) b->interactable = enable;
}

void ClanGorakTargetButtonScript::UpdateTargetIcon(RaidEnemyTargetType type) {
  auto show = [](const Handle<GameObject>& icon, bool shown) {
    if (GameObject* go = icon.Get()) go->SetActive(shown);
  };
  // At most one icon shows at a time, and None hides all three.
  show(avoidIcon, type == RaidEnemyTargetType::Avoid);
  show(targetIcon, type == RaidEnemyTargetType::Target);
  show(warnIcon, type == RaidEnemyTargetType::Warn);
}

void ClanGorakTargetButtonScript::UpdateName() {
  // The text key ends in the enumerator's name, so renaming a region also changes the key that
  // must exist in the localization data.
  SetText(titleText, Text("RAID_TARGET_PART_TYPE_" + std::string(EnumName(partRegion))));
}

// ---- panel ----

bool ClanGorakTargetingPanelScript::IsLeader() {
  // Without a clan model or a player record the answer is no, so the panel falls back to its
  // read-only form.
  const ClanModel* clan = ClanModel::instance();
  const ClanMember* me = clan ? clan->player() : nullptr;
  return me && me->IsMasterOrLeader();
}

void ClanGorakTargetingPanelScript::Init(const GorakLordInfo& info) {
  // The panel keeps its own copy because the lord view is given a raw pointer to it; the copy must
  // outlive the view's use of that pointer.
  cachedGorakLordInfo = std::make_unique<GorakLordInfo>(info);
  // The view is made once and used again if Init runs for another lord.
  if (!lordView.Get()) lordView = GorakLordView::Create(monsterPanelInfoHolder.Get(), kLordViewScale);
  if (GorakLordView* view = lordView.Get()) view->SetGorakLord(cachedGorakLordInfo.get(), GorakLordView::Bars::Standing);
  // Comes after the copy is stored, since the lord's name is read from it.
  ApplyTexts();
  originalButtonSettings.clear();
  const ClanRaidModel* raid = ClanRaidModel::instance();
  // Stays null when there is no raid data or no entry for this lord, and each button then starts
  // at None. Holding the shared pointer keeps the map alive while the buttons are filled.
  std::shared_ptr<RaidData::TargetMap> marks;
  if (raid && raid->ClanRaidData) {
    auto it = raid->ClanRaidData->MonsterTargetInfo.find(info.EnemyID);
    if (it != raid->ClanRaidData->MonsterTargetInfo.end()) marks = it->second;
  }
  const bool leader = IsLeader();
  for (const auto& handle : targetButtons) {
    ClanGorakTargetButtonScript* button = handle.Get();
    if (!button) continue;
    RaidEnemyTargetType type = RaidEnemyTargetType::None;
    if (marks) {
      auto found = marks->find(button->partRegion);
      if (found != marks->end()) type = found->second;
    }
    button->Init(type);
    // The baseline gets the same value as the button, so a panel just opened reports no changes.
    originalButtonSettings[button->partRegion] = type;
    button->SetEnabled(leader);
  }
  if (platform::Button* yes = yesButton.Get()) yes->gameObject()->SetActive(leader);
  if (platform::Button* no = noButton.Get()) no->gameObject()->SetActive(leader);
}

void ClanGorakTargetingPanelScript::ApplyTexts() {
  SetTitle("RAID_TARGET_PANEL_TITLE");
  // The role is asked for again on each call, and members who can't edit get their own wording for
  // the body and the instructions.
  const bool leader = IsLeader();
  const std::string enemy = cachedGorakLordInfo ? RaidEnemyModel::GetName(cachedGorakLordInfo->EnemyID) : "";
  SetText(nameText, LocalizationModel::GetLocalizedStringFormat("RAID_TARGET_GORAK_NAME", enemy));
  SetText(descTitleText, Text("RAID_TARGET_PANEL_MAIN_TITLE"));
  SetText(descBodyText, Text(leader ? "RAID_TARGET_PANEL_MAIN_DESC" : "RAID_TARGET_PANEL_MAIN_NON_LEADER_DESC"));
  SetText(instructionText,
          Text(leader ? "RAID_TARGET_PANEL_INSTRUCTIONS" : "RAID_TARGET_PANEL_INSTRUCTIONS_NON_LEADER"));
}

void ClanGorakTargetingPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  ApplyTexts();
  // Only the names are refreshed. Running Init on the buttons here would throw away marks that
  // haven't been saved yet.
  for (const auto& handle : targetButtons)
    if (ClanGorakTargetButtonScript* b = handle.Get()) b->UpdateName();
}

ClanGorakTargetButtonScript* ClanGorakTargetingPanelScript::TargetButton(RaidEnemyTargetPart part) const {
  for (const auto& handle : targetButtons)
    if (ClanGorakTargetButtonScript* b = handle.Get(); b && b->partRegion == part) return b;
  return nullptr;
}

// Reads the live state of the buttons; a button that no longer exists leaves its region out of the
// map.
std::map<RaidEnemyTargetPart, RaidEnemyTargetType> ClanGorakTargetingPanelScript::CurrentMarks() const {
  std::map<RaidEnemyTargetPart, RaidEnemyTargetType> marks;
  for (const auto& handle : targetButtons)
    if (const ClanGorakTargetButtonScript* b = handle.Get()) marks[b->partRegion] = b->CurrentTargetType;
  return marks;
}

// Compares values, not clicks: a button cycled all the way round to its first mark counts as
// unchanged. A region without a baseline entry counts as changed.
bool ClanGorakTargetingPanelScript::CheckForChanges() const {
  for (const auto& [part, type] : CurrentMarks()) {
    auto it = originalButtonSettings.find(part);
    if (it == originalButtonSettings.end() || it->second != type) return true;
  }
  return false;
}

void ClanGorakTargetingPanelScript::NoButtonHandler() {
  if (!CheckForChanges()) {
    PanelScript::NoButtonHandler();
    return;
  }
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  // The question may be answered after this panel is gone, so the callback holds a handle and
  // checks it instead of capturing this.
  Handle<ClanGorakTargetingPanelScript> self(this);
  panels->CreateConfirmationPanel("RAID_TARGETING_DISCARD_CHANGES_PANEL_TITLE",
                                  "RAID_TARGETING_DISCARD_CHANGES_PANEL_DESC", [self](PanelScript*) {
                                    // Names the base handler outright. A plain call would come
                                    // back to this override, find the same changes and ask again
                                    // without end.
                                    if (ClanGorakTargetingPanelScript* p = self.Get()) p->PanelScript::NoButtonHandler();
                                  });
}

void ClanGorakTargetingPanelScript::YesButtonHandler() {
  // Nothing to save, so no request is sent and the base handler takes over directly.
  if (!CheckForChanges()) {
    PanelScript::YesButtonHandler();
    return;
  }
  PanelModel* panels = PanelModel::instance();
  if (!panels) return;
  Handle<ClanGorakTargetingPanelScript> self(this);
  panels->CreateConfirmationPanel("RAID_TARGETING_CONFIRM_PANEL_TITLE", "RAID_TARGETING_CONFIRM_PANEL_DESC",
                                  [self](PanelScript*) {
                                    if (ClanGorakTargetingPanelScript* p = self.Get()) p->SaveMarks();
                                  });
}

void ClanGorakTargetingPanelScript::SaveMarks() {
  if (!cachedGorakLordInfo) return;
  // One snapshot serves both the request and the reply, so what is stored locally on success is
  // what was sent, whatever the buttons show by then.
  std::map<RaidEnemyTargetPart, RaidEnemyTargetType> marks = CurrentMarks();
  std::string text = ClanRaidModel::TargetDict2String(marks);
  // An empty string is never sent; eight zeros go in its place.
  if (text.empty()) text = "00000000";
  // The id travels with the request so that the reply lifts exactly this blocker.
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::RaidTarget(std::string(EnumName(cachedGorakLordInfo->EnemyID)), text,
                        [this, marks, block](const ServerResponse& response) { OnTargetReply(response, marks, block); },
                        this);
}

void ClanGorakTargetingPanelScript::OnTargetReply(const ServerResponse& response,
                                                  std::map<RaidEnemyTargetPart, RaidEnemyTargetType> marks,
                                                  int block) {
  // Done before the result is looked at, so success and every kind of failure alike give the
  // screen back.
  ScreenBlocker::Remove(block);
  if (response.IsSuccess) {
    // Puts in a new map instead of editing the old one, so code still holding the earlier shared
    // pointer keeps an unchanged set of marks.
    if (ClanRaidModel* raid = ClanRaidModel::instance(); raid && raid->ClanRaidData && cachedGorakLordInfo)
      raid->ClanRaidData->MonsterTargetInfo[cachedGorakLordInfo->EnemyID] =
          std::make_shared<RaidData::TargetMap>(std::move(marks));
    // The base handler is called by name here too: the baseline still holds the old marks, so the
    // override would see changes and ask for confirmation a second time.
    PanelScript::YesButtonHandler();
    return;
  }
  // A failed save leaves the panel open with the chosen marks still on the buttons, and the local
  // raid data untouched. The detailed message is for the log; the player gets a generic alert.
  std::string message;
  if (response.ErrorCode == "400") {
    message = "Invalid target string or Enemy not part of sequence:\n" + response.ErrorMessage;
  } else if (response.ErrorCode == "403") {
    message = "Clan Member Role not valid for changes:\n" + response.ErrorMessage;
  } else {
    message = response.ErrorMessage;
  }
  if (message.empty()) return;
  platform::LogError(kLog, message);
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR", "ERROR_GENERIC");
}

void ClanGorakTargetingPanelScript::OnDestroy() {
  // The view must let go of the lord before the next line frees the copy it points to.
  if (GorakLordView* view = lordView.Get()) view->SetGorakLord(nullptr, GorakLordView::Bars::Standing);
  cachedGorakLordInfo.reset();
  PanelScript::OnDestroy();
}

ClanGorakTargetingPanelScript* PanelFactory::CreateGorakTargetingPanel(const GorakLordInfo& info,
                                                                       std::function<void(PanelScript*)> yes) {
  // Init takes its own copy of the lord's info, so once it has run the panel no longer depends on
  // the caller's object.
  return Open<ClanGorakTargetingPanelScript>({.path = "Prefabs/ClanGorakTargetingPanel", .yes = std::move(yes)},
                                             [&](ClanGorakTargetingPanelScript& panel) { panel.Init(info); });
}
