/*
 * Shows the previous raid's contributions in a dialog built in code, fetching them from the server
 * when the raid model does not hold them for the current raid. The static entry point checks for a
 * clan, then opens the panel from the kept list, or asks the server, stores the reply in
 * ClanRaidModel and opens it from there. Init reads the attack maximum from that model, and the
 * copy button reads the previous raid's ID, so the model has to be filled before the panel opens.
 */
#include "raid/modes/clan/ui/ClanPreviousContributionsPanel.h"

#include <string>

#include "clan/ClanModel.h"
#include "platform/core/SceneManager.h"
#include "platform/io/Templates.h"
#include "raid/ClanRaidModel.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "server/api/RaidsAPI.h"
#include "server/ServerResponse.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ScreenBlocker.h"

using platform::GameObject;

namespace {

using PanelKit::AddGroup;
using PanelKit::AddText;
using PanelKit::L;
using PanelKit::SetText;

constexpr platform::Color kBlue{0.32f, 0.56f, 0.86f, 1};

GameObject* Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanPreviousContributionsPanel", parent);
  auto* panel = root->AddComponent<ClanPreviousContributionsPanel>();
  PanelTemplates::Parts parts;
  parts.yesButton = false;
  parts.noButton = false;
  parts.description = false;
  parts.size = {5.6f, 6.4f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  GameObject* list = AddGroup(box, "Contributions");
  auto* contributions = list->AddComponent<RaidContributionList>();
  // The rows are made on each Init, one under the other from the top.
  contributions->scrollListParent = AddGroup(list, "Rows", {0, 2.2f, -0.1f});
  panel->raidContributionList = platform::Handle<RaidContributionList>(contributions);
  panel->noResultsText = AddText(box, "NoResults", {0, 0.4f, -0.2f}, {4.8f, 0.4f}, 0.16f);
  GameObject* copy = PanelTemplates::AddButton(box, "Clipboard", {0, -2.5f, -0.1f}, {2.4f, 0.55f}, kBlue);
  if (RichTextLabel* text = copy->GetComponentInChildren<RichTextLabel>()) text->SetText(L("COPY_TO_CLIPBOARD"));
  panel->clipboardButton = copy->GetComponent<platform::Button>();
  return root;
}

// Ties Build to the template path, the same path the factory function at the end passes to Open.
const platform::TemplateRegistration kTemplate(ClanPreviousContributionsPanel::kTemplatePath, &Build);

void Alert(const char* title, const char* text) {
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel(title, text);
}

}  // namespace

void ClanPreviousContributionsPanel::Init(const platform::Json& contributionList) {
  const ClanRaidModel* raid = ClanRaidModel::instance();
  const int maxAttacks = raid ? raid->PreviousMaxPotentialAttacks : 0;
  if (RaidContributionList* list = raidContributionList.Get()) {
    // The last argument leaves out members without attacks.
    list->Init(contributionList, maxAttacks, NumDisplayedContributors, false);
  }
  // Anything but an array counts as empty, which shows the no-results text and hides the copy
  // button. The result is kept in a field so that a language change can redo the text without the
  // list.
  const bool empty = !contributionList.is_array() || contributionList.empty();
  empty_ = empty;
  UpdateText();
  if (platform::Button* copy = clipboardButton.Get()) {
    copy->gameObject()->SetActive(!empty);
    // The model is looked up at each press, not captured. The handler does capture this panel, so
    // the connection is kept for OnDestroy to cut.
    clipboard_ = copy->onClick.Connect([this] {
      PanelKit::PlayTap();
      const ClanRaidModel* m = ClanRaidModel::instance();
      if (RaidContributionList* list = raidContributionList.Get(); list && m) {
        list->CopyContributionsToClipboard(m->PreviousRaidID, true);
      }
    });
  }
}

void ClanPreviousContributionsPanel::UpdateText() {
  SetTitle("PREVIOUS_RAID");
  SetText(noResultsText, empty_ ? L("NO_PREVIOUS_LEADERBOARD_FOUND") : "");
}

void ClanPreviousContributionsPanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  UpdateText();
}

void ClanPreviousContributionsPanel::OnDestroy() {
  clipboard_.Disconnect();
  PanelScript::OnDestroy();
}

void ClanPreviousContributionsPanel::CreatePreviousRaidContributionsPanel() {
  const ClanModel* clans = ClanModel::instance();
  ClanRaidModel* raid = ClanRaidModel::instance();
  if (!clans || !clans->myClan || !raid) {
    Alert("OOPS", "ERROR_NOT_IN_CLAN");
    return;
  }
  // The key is the current raid's ID, not the previous one's: a list fetched during raid 12 is
  // reused while 12 is current and asked for again once 13 is. An empty list counts as held too.
  if (raid->previousContributionsForRaidID && *raid->previousContributionsForRaidID == raid->RaidID()) {
    PanelFactory::CreateClanPreviousContributionsPanel(raid->previousContributionList);
    return;
  }
  const int block = ScreenBlocker::Add(true, 0.5f);
  ServerAPI::RaidPreviousLeaderboard(
      [block](const ServerResponse& reply) {
        // Unblocks the screen before anything else, because several paths below return early and
        // would leave it blocked.
        ScreenBlocker::Remove(block);
        ClanRaidModel* m = ClanRaidModel::instance();
        if (!m) return;
        if (reply.IsSuccess) {
          const platform::Json& body = reply.GetData();
          if (!body.is_object() || body.empty()) return;
          m->PreviousRaidID = body.value("raid_id", 0);
          m->PreviousMaxPotentialAttacks = body.value("max_potential_raid_attacks", 0);
          const auto list = body.find("leaderboard");
          m->previousContributionList =
              list != body.end() && list->is_array() ? *list : platform::Json::array();
        } else if (reply.ErrorCode == "404") {
          // A 404 is taken as having no previous raid: the empty list is stored and, as after a
          // success, the panel opens, here with its no-results text.
          m->previousContributionList = platform::Json::array();
        } else {
          Alert("OOPS", reply.ErrorCode == "409" ? "ERROR_NOT_IN_CLAN" : "ERROR_GENERIC");
          // Leaves before the key is set, so the next opening asks the server again.
          return;
        }
        m->previousContributionsForRaidID = m->RaidID();
        PanelFactory::CreateClanPreviousContributionsPanel(m->previousContributionList);
      },
      {});
}

ClanPreviousContributionsPanel* PanelFactory::CreateClanPreviousContributionsPanel(
    const platform::Json& contributionList) {
  return Open<ClanPreviousContributionsPanel>(
      {.path = ClanPreviousContributionsPanel::kTemplatePath, .title = "PREVIOUS_RAID"},
      [&](ClanPreviousContributionsPanel& panel) { panel.Init(contributionList); });
}
