#include "raid/modes/master/ui/ContributionListItemScript.h"

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RichText.h"
#include "ui/PanelModel.h"

void ContributionListItemScript::Start() {
  if (platform::Button* b = infoButton.Get()) info_ = b->onClick.Connect([this] { OnInfoPressed(); });
}

void ContributionListItemScript::OnDestroy() {
  info_.Disconnect();
}

void ContributionListItemScript::Init(int rank, const std::string& name, int attackCount,
                                      int maxPotentialRaidAttacks, double damageDealt,
                                      const std::string& playerId, platform::Color colour1,
                                      platform::Color colour2) {
  playerID = playerId;
  for (const auto* bg : {&rankBg, &attackBG})
    if (platform::Sprite* s = bg->Get()) s->color = colour1;
  for (const auto* bg : {&nameBg, &damageBg})
    if (platform::Sprite* s = bg->Get()) s->color = colour2;
  const std::string& mine = ClanHooks::Get().playerCode();
  const std::string shown = !playerId.empty() && playerId == mine ? ClanHooks::Get().displayName() : name;
  // A name is the player's own text: any tag in it shows as written.
  if (RichTextLabel* l = nameText.Get()) l->SetText(platform::RichText::Escape(shown));
  const bool placeholder = name.empty();
  auto set = [](const platform::Handle<RichTextLabel>& h, const std::string& text) {
    if (RichTextLabel* l = h.Get()) l->SetText(text);
  };
  set(rankText, placeholder ? " " : std::to_string(rank));
  set(attackCountText, placeholder ? " " : std::to_string(attackCount) + "/" + std::to_string(maxPotentialRaidAttacks));
  set(damageText, placeholder ? " " : ZVTool::ShowDoubleInShortString(damageDealt, DecimalFormat::threeDigits));
  const ClanModel* clan = ClanModel::instance();
  const ClanMember* me = clan ? clan->player() : nullptr;
  if (platform::GameObject* border = playerBorder.Get()) border->SetActive(me && me->playerID == playerId);
}

void ContributionListItemScript::OnInfoPressed() {
  const ClanModel* clan = ClanModel::instance();
  if (playerID.empty() || !clan || !clan->myClan) return;
  if (const ClanMember* member = clan->myClan->GetMember(playerID)) {
    ClanHooks::Get().openMemberProfile(*member);
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR_HEADER", "NOT_IN_CLAN");
}
