/*
 * Builds and fills one row of a contribution list. Build lays out four cells, the profile button
 * and a hidden border, and stores them in the row's handles; Init then writes a member into them
 * and can be called again for another. Init also keeps the player's id, which the profile button
 * and the profile-edited handler use later. The player's own row takes its name from ClanHooks and
 * not from the list, both in Init and after an edit.
 */
#include "raid/modes/master/ui/ContributionListItemScript.h"

#include "clan/ClanHooks.h"
#include "clan/ClanModel.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/screens/PlayerScreensHooks.h"
#include "platform/ui/RichText.h"
#include "ui/PanelKit.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"

namespace {

// The shown name: the player's own current profile name on its own row.
std::string ShownName(const std::string& playerId, const std::string& given) {
  // An empty id is nobody's, even while the player's own code is empty too.
  const std::string mine = ClanHooks::Get().playerCode();
  return !playerId.empty() && playerId == mine ? ClanHooks::Get().displayName() : given;
}

}  // namespace

ContributionListItemScript* ContributionListItemScript::Build(platform::GameObject* parent, platform::Vector3 at,
                                                              float width) {
  // Start connects infoButton, which is set only near the end of this function, so waking is put
  // off until the row is complete.
  platform::DeferAwakeScope defer;
  platform::GameObject* go = PanelKit::AddGroup(parent, "ContributionListItem", at);
  auto* row = go->AddComponent<ContributionListItemScript>();
  constexpr float kHeight = 0.34f;
  // Rank, name, attacks and damage take these shares of the width.
  const float shares[] = {0.12f, 0.46f, 0.16f, 0.26f};
  platform::Handle<platform::Sprite>* backgrounds[] = {&row->rankBg, &row->nameBg, &row->attackBG, &row->damageBg};
  platform::Handle<RichTextLabel>* texts[] = {&row->rankText, &row->nameText, &row->attackCountText,
                                               &row->damageText};
  // The cells and the profile button beside them stand centred together: the button hung past
  // the panel's side.
  constexpr float kButton = 0.4f, kGap = 0.05f;
  // With width 5 the shift is -0.225: the cells run from -2.725 to 2.275 and the button from 2.325
  // to 2.725, so the whole is centred on the row's origin.
  const float shift = -(kButton + kGap) / 2;
  float x = -width / 2 + shift;
  for (int i = 0; i < 4; ++i) {
    // x is the cell's left edge, while the cell's group is placed by its centre. The shares add up
    // to 1, so the four cells fill the width exactly.
    const float w = width * shares[i];
    platform::GameObject* cell = PanelKit::AddGroup(go, "Cell" + std::to_string(i), {x + w / 2, 0, 0});
    auto* sprite = cell->AddComponent<platform::Sprite>();
    sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    sprite->size = {w, kHeight};
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
    sprite->showName = false;
    *backgrounds[i] = platform::Handle<platform::Sprite>(sprite);
    *texts[i] = platform::Handle<RichTextLabel>(PanelKit::AddText(cell, "Text", {0, 0, -0.02f}, {w, kHeight}, 0.13f));
    x += w;
  }
  platform::GameObject* info =
      PanelTemplates::AddButton(go, "InfoButton", {width / 2 + shift + kGap + kButton / 2, 0, -0.03f}, {kButton, kHeight},
                                {0.32f, 0.56f, 0.86f, 1});
  if (auto* caption = info->GetComponentInChildren<RichTextLabel>()) caption->SetText("i");
  row->infoButton = platform::Handle<platform::Button>(info->GetComponent<platform::Button>());
  platform::GameObject* border = PanelKit::AddGroup(go, "PlayerBorder", {shift, 0, -0.01f});
  auto* frame = border->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  // Reaches 0.03 beyond the cells on each side.
  frame->size = {width + 0.06f, kHeight + 0.06f};
  frame->color = {1, 0.85f, 0.3f, 1};
  frame->sortingOrder = PanelTemplates::kPanelSortingOrder;
  frame->showName = false;
  border->SetActive(false);
  row->playerBorder = platform::Handle<platform::GameObject>(border);
  return row;
}

void ContributionListItemScript::Start() {
  if (platform::Button* b = infoButton.Get()) info_ = b->onClick.Connect([this] { OnInfoPressed(); });
  profileEdited_ = PlayerScreensHooks::Get().connectProfileEdited([this] { OnProfileEdited(); });
}

void ContributionListItemScript::OnDestroy() {
  // Both handlers capture this and must not run after the row is gone.
  info_.Disconnect();
  profileEdited_.Disconnect();
}

void ContributionListItemScript::OnProfileEdited() {
  // Only the player's own profile is edited here, so only its row changes.
  if (playerID.empty() || playerID != ClanHooks::Get().playerCode()) return;
  if (RichTextLabel* l = nameText.Get()) l->SetText(platform::RichText::Escape(ClanHooks::Get().displayName()));
}

void ContributionListItemScript::Init(int rank, const std::string& name, int attackCount,
                                      int maxPotentialRaidAttacks, double damageDealt,
                                      const std::string& playerId, platform::Color colour1,
                                      platform::Color colour2) {
  playerID = playerId;
  // Rank and attacks take one colour, name and damage the other, so neighbouring columns differ.
  for (const auto* bg : {&rankBg, &attackBG})
    if (platform::Sprite* s = bg->Get()) s->color = colour1;
  for (const auto* bg : {&nameBg, &damageBg})
    if (platform::Sprite* s = bg->Get()) s->color = colour2;
  const std::string shown = ShownName(playerId, name);
  // A name is the player's own text: any tag in it shows as written.
  if (RichTextLabel* l = nameText.Get()) l->SetText(platform::RichText::Escape(shown));
  // Judged by the name as given, before the player's own name can replace it. An empty one marks a
  // filler row with a space in the number cells; otherwise 3 attacks of 5 read 3/5.
  const bool placeholder = name.empty();
  auto set = [](const platform::Handle<RichTextLabel>& h, const std::string& text) {
    if (RichTextLabel* l = h.Get()) l->SetText(text);
  };
  set(rankText, placeholder ? " " : std::to_string(rank));
  set(attackCountText, placeholder ? " " : std::to_string(attackCount) + "/" + std::to_string(maxPotentialRaidAttacks));
  set(damageText, placeholder ? " " : ZVTool::ShowDoubleInShortString(damageDealt, DecimalFormat::threeDigits));
  // A blank row has no one to show: its profile button would answer nothing.
  if (platform::Button* info = infoButton.Get()) info->gameObject()->SetActive(!placeholder || !playerId.empty());
  // The border is set on each call, so a row refilled with another member loses it. It goes by the
  // clan's member record: without one, the player's row keeps its own name but shows no border.
  const ClanModel* clan = ClanModel::instance();
  const ClanMember* me = clan ? clan->player() : nullptr;
  if (platform::GameObject* border = playerBorder.Get()) border->SetActive(me && me->playerID == playerId);
}

void ContributionListItemScript::OnInfoPressed() {
  const ClanModel* clan = ClanModel::instance();
  // Blank rows, and a player without a clan, get neither a tap sound nor an alert.
  if (playerID.empty() || !clan || !clan->myClan) return;
  PanelKit::PlayTap();
  // The list can name someone who is no longer in the clan; the profile opens for a current
  // member, and the alert answers for the others.
  if (const ClanMember* member = clan->myClan->GetMember(playerID)) {
    ClanHooks::Get().openMemberProfile(*member, true, false);
    return;
  }
  if (PanelModel* panels = PanelModel::instance()) panels->CreateAlertPanel("ERROR_HEADER", "NOT_IN_CLAN");
}
