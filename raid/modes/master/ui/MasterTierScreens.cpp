/*
 * Builds the master tier's dialogs in code, fills them from the season model and sorts a
 * leaderboard's clans into badge groups. Each dialog has a builder registered under a prefab path;
 * a PanelFactory call opens that path, and the texts and rewards are filled in afterwards by Init
 * or by Start. The builders only create objects and store handles to them, so the filling code
 * depends on the rows and holders already being there. Badge colours and sprite names come from
 * one look table, and an empty sprite name there marks a badge shown with the participants' medal.
 */
#include "raid/modes/master/ui/MasterTierScreens.h"

#include <algorithm>

#include "clan/ClanModel.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVToolTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "raid/battle/RaidLevelModel.h"
#include "rewards/ui/RewardListItem.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelFactory.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Handle;
using Badge = MasterTierBadgeType;
// Name under which the season clock's repeating call is started and later cancelled; both calls
// must use the same one.
constexpr const char* kClock = "UpdateActivityTime";
constexpr const char* kCollection = "RaidMasterTierCollection";
// Rows are placed 1.3 apart, so a height of 1.22 leaves a gap of 0.08 between neighbours.
constexpr platform::Vector2 kPrizeRowSize{5.0f, 1.22f};

// A string that does not parse as a colour gives white instead of failing.
Color Hex(const char* hex) {
  return Color::FromHex(hex).value_or(Color::White());
}

std::string Text(std::string_view id) {
  return LocalizationModel::GetLocalizedString(id);
}

// A handle with no live label is skipped, so callers need not check their widgets first.
void SetText(const Handle<RichTextLabel>& h, const std::string& text) {
  if (RichTextLabel* l = h.Get()) l->SetText(text);
}

// Every label made here has the same 4.6 by 0.45 box; only the place and the text size vary.
Handle<RichTextLabel> Label(GameObject* parent, const std::string& name, platform::Vector3 at, float size = 0.16f) {
  return Handle<RichTextLabel>(
      PanelTemplates::AddLabel(parent, name, at, {4.6f, 0.45f}, size)->GetComponent<RichTextLabel>());
}

// The sprite and the number stay blank until UpdateType is called with a badge. The caller gets a
// raw pointer and keeps it in a handle of its own.
ClanRaidMasterTierBadgeScript* BadgeWidget(GameObject* parent, platform::Vector3 at) {
  GameObject* go = GameObject::Create("Badge", parent);
  go->transform()->SetLocalPosition(at);
  auto* badge = go->AddComponent<ClanRaidMasterTierBadgeScript>();
  badge->badgeSprite = Handle<platform::Sprite>(go->AddComponent<platform::Sprite>());
  badge->badgeText = Label(go, "BadgeText", {0, 0, -0.05f}, 0.14f);
  return badge;
}

// The given clan wins; otherwise the player's own clan is used, and the result is null when there
// is neither. The fallback points into ClanModel's data, so use it at once and do not store it.
const Clan* PlayersClan(const Clan* given) {
  if (given) return given;
  const ClanModel* clans = ClanModel::instance();
  return clans && clans->myClan ? &*clans->myClan : nullptr;
}

// A reward row made by its own builder, moved onto its holder's layer and drawn with the panel.
void OnPanelLayer(GameObject* root, int layer) {
  // Also ends the recursion for a missing object.
  if (!root) return;
  root->SetLayer(layer);
  for (platform::Transform* child : root->transform()->children())
    OnPanelLayer(child->gameObject(), layer);
  // Runs once per object on the way back up, so children are handled before their parent.
  PanelTemplates::DrawWithPanel(root);
}

// Judged by the highest tier the clan has reached, not by its rank. A missing clan or level model
// counts as not in the tier.
bool InMasterTier(const Clan* clan) {
  const RaidLevelModel* levels = RaidLevelModel::instance();
  return clan && levels && levels->IsMasterTier(clan->leaderboardHighestTier);
}

}  // namespace

// The default case serves Participant and None alike. Its empty sprite name is tested by the badge
// widget, to hide the sprite, and by the prize dialog, to choose the participant display, so
// giving it a name would change both.
MasterTierBadgeLook MasterTierBadgeLook::Of(Badge badge) {
  switch (badge) {
    case Badge::TopPlat: return {"MasterTierBadgePlatinum", Hex("#B2B0FF"), Hex("#525182"), Hex("#C1BFFF")};
    case Badge::TopGold: return {"MasterTierBadgeGold", Hex("#FFCB00"), Hex("#756535"), Hex("#F1E1AA")};
    case Badge::TopSilver: return {"MasterTierBadgeSilver", Hex("#D4F3FF"), Hex("#687182"), Hex("#BCC6D4")};
    case Badge::TopBronze: return {"MasterTierBadgeBronze", Hex("#FF9458"), Hex("#755845"), Hex("#FFD467")};
    default: return {"", Hex("#C2C2C2"), Hex("#63636F"), Color::White()};
  }
}

// ---- badge widget ----

void ClanRaidMasterTierBadgeScript::UpdateType(Badge badge) {
  const MasterTierBadgeLook look = MasterTierBadgeLook::Of(badge);
  if (platform::Sprite* sprite = badgeSprite.Get()) {
    // With an empty name the sprite is switched off and its old image left alone, since there is
    // nothing to look up in the collection.
    const bool shown = look.sprite[0] != '\0';
    sprite->SetEnabled(shown);
    if (shown) sprite->SetSprite(platform::SpriteCollection::Get(kCollection), look.sprite);
  }
  // The number is written for every badge, including those whose sprite is hidden.
  SetText(badgeText, std::to_string(RaidMasterTierModel::GetBadgeTopValue(badge)));
}

// ---- season clock ----

std::string ClanRaidMasterTierActivityTimeDisplayScript::ActivityTimeText(TimeSpan left, int season,
                                                                          bool lastSeasonVariant) {
  // Zero and negative spans both count as over. This test must come first, because a finished
  // season would also pass the "less than 14 days" test below.
  if (left <= TimeSpan::Zero) return Text(lastSeasonVariant ? "PROCESSING_RESULTS" : "RESULTS");
  // The closer the end, the finer the text: 3 days left gives the short time span, 20 days gives
  // weeks and days, and 60 days gives only that the season is active. Exactly 14 days already
  // falls into the weeks form.
  if (left < TimeSpan::FromDays(14))
    return LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_SEASON_ENDS_IN", season,
                                                       ZVTool::ShowTimeSpanShort(left, 3));
  // Reached only from 14 days up; exactly 56 days falls through to the plain active text.
  if (left < TimeSpan::FromDays(56))
    return LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_SEASON_ENDS_IN", season,
                                                       ZVTool::ShowTimeSpanWeeksDaysShort(left, true));
  return LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_SEASON_IS_ACTIVE", season);
}

std::string ClanRaidMasterTierActivityTimeDisplayScript::GetActivityTimeText() const {
  const RaidMasterTierModel* model = RaidMasterTierModel::instance();
  return ActivityTimeText(model ? model->GetTimeUntilSeasonEnds() : TimeSpan::Zero,
                          model ? model->GetSeasonNumber() : 1, isLastSeasonVariant);
}

void ClanRaidMasterTierActivityTimeDisplayScript::Start() {
  // The text is worked out anew on every call, so a change of isLastSeasonVariant or of the model
  // shows at the next one without a restart.
  InvokeRepeating(kClock, 0, 1, [this] { SetText(masterTierActivityTime, GetActivityTimeText()); });
}

void ClanRaidMasterTierActivityTimeDisplayScript::OnDestroy() {
  // The repeating call holds a raw pointer to this component, so it must not outlive it.
  CancelInvoke(kClock);
}

// ---- leaderboards ----

std::array<std::vector<Clan>, 4> MasterTierLeaderboard::SplitByBadge(const std::vector<Clan>& clans) {
  // Slot 0 takes badge value 1 and slot 3 takes value 4, so the result depends on the enum's
  // numeric order.
  std::array<std::vector<Clan>, 4> out;
  for (const Clan& clan : clans) {
    // The badge comes from the clan's rank field here, whereas the prize dialog uses
    // GlobalRanking.
    const int badge = static_cast<int>(RaidMasterTierModel::GetBadgeTypeFromRank(clan.rank));
    // Keeps the index inside the array: a value of 0 would otherwise become -1 and wrap to a huge
    // index. Clans with other badges are dropped.
    if (badge >= 1 && badge <= 4) out[static_cast<std::size_t>(badge - 1)].push_back(clan);
  }
  // The stable sort leaves clans of equal rank in the order they came in.
  for (auto& list : out)
    std::stable_sort(list.begin(), list.end(), [](const Clan& a, const Clan& b) { return a.rank < b.rank; });
  return out;
}

std::string MasterTierLeaderboard::LastSeasonTitle(int stored, int current, TimeSpan currentLeft) {
  // True when the stored season has been followed by one that still has time left, which means the
  // stored season is over.
  const bool newerRunning = stored < current && currentLeft > TimeSpan::Zero;
  // Season 1 is the special case. Stored 1 with current 1 gives the "still in progress" text, but
  // stored 1 with current 2 and time left gives the numbered title. A stored season of 2 or more
  // gets the numbered title whatever the current one is.
  if (stored < 2 && !newerRunning) return Text(stored == 1 ? "SEASON_ONE_STILL_IN_PROGRESS" : "RESULTS");
  return LocalizationModel::GetLocalizedStringFormat("LAST_SEASON_LEADERBOARD", stored);
}

std::vector<Handle<RewardListItem>> MasterTierLeaderboard::AddRewardRows(
    GameObject* parent, const RewardClass* reward) {
  std::vector<Handle<RewardListItem>> out;
  if (!parent) return out;
  // A copy of the child list, so that destroying the children cannot disturb the loop over them.
  const std::vector<platform::Transform*> old = parent->transform()->children();
  for (platform::Transform* child : old) GameObject::Destroy(child->gameObject());
  // Tested only after the old rows are gone, so passing no reward is also the way to clear the
  // holder.
  if (!reward) return out;
  constexpr float kStep = 0.9f;
  // The reward types decide how many rows there are; the values and item ids are matched to them
  // by index.
  const std::size_t n = reward->RewardTypes.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Centres the row on the parent: three items stand at -0.9, 0 and 0.9, two at -0.45 and 0.45.
    // The unsigned n - 1 cannot wrap, because the loop body runs only when n is at least 1.
    const float x = kStep * (static_cast<float>(i) - static_cast<float>(n - 1) / 2);
    RewardListItem* item = RewardListItem::Create(parent, {x, 0, -0.05f});
    item->transform()->SetLocalScale({0.7f, 0.7f, 1});
    item->avatarCollection = "ProfileCollection";
    item->raidCardIconCollection = "RaidCardCollection";
    // A value or id that is absent, or lies past the end of a shorter list, is passed as an empty
    // string.
    item->Init(reward->RewardTypes[i],
               i < reward->RewardValues.size() ? reward->RewardValues[i].value_or("") : "",
               i < reward->RewardItemIDs.size() ? reward->RewardItemIDs[i].value_or("") : "");
    item->SetRewardNameTextVisible(false);
    // Called after Init so that the walk also reaches children present only by then.
    OnPanelLayer(item->gameObject(), parent->layer());
    out.emplace_back(item);
  }
  return out;
}

// ---- prize dialog ----

namespace {

GameObject* BuildPrizes(GameObject* parent) {
  // Lives until the function returns, so the whole dialog is put together inside this scope.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidMasterTierPrizeInfoPanel", parent);
  if (!root) return nullptr;
  auto* panel = root->AddComponent<ClanRaidMasterTierPrizeInfoPanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.yesButton = false;
  parts.size = {5.4f, 8.5f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // Sets the order of the rows from top to bottom. None is not among them, so a clan without a
  // badge matches no row.
  const Badge order[] = {Badge::TopPlat, Badge::TopGold, Badge::TopSilver, Badge::TopBronze, Badge::Participant};
  // The count must match the array above. The row centres come out at y 2.6, 1.3, 0, -1.3 and
  // -2.6.
  for (int i = 0; i < 5; ++i) {
    GameObject* row = GameObject::Create("Prize" + std::string(EnumName(order[i])), box);
    // Five rows between the title and the cancel button.
    row->transform()->SetLocalPosition({0, 2.6f - 1.3f * static_cast<float>(i), -0.1f});
    ClanRaidMasterTierPrizeInfoPanel::Row r;
    r.type = order[i];
    // The glow behind the selected row, the outline framing every row.
    GameObject* glow = GameObject::Create("Glow", row);
    // A larger z lies further back: the glow at 0.03, the outline at 0.02, and the badge, texts
    // and prizes in front at -0.05.
    glow->transform()->SetLocalPosition({0, 0, 0.03f});
    auto* shine = glow->AddComponent<platform::Sprite>();
    shine->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
    // The glow reaches 0.08 beyond the row on each side. Vertically that is 0.61 + 0.08 = 0.69
    // from the centre, exactly where the next row's outline begins (1.3 - 0.61).
    shine->size = {kPrizeRowSize.x + 0.16f, kPrizeRowSize.y + 0.16f};
    shine->color = {1, 0.95f, 0.7f, 0.22f};
    shine->showName = false;
    r.glow = Handle<GameObject>(glow);
    GameObject* frame = GameObject::Create("Outline", row);
    frame->transform()->SetLocalPosition({0, 0, 0.02f});
    auto* outline = frame->AddComponent<platform::Sprite>();
    outline->SetSprite(platform::SpriteCollection::Get(kCollection), "prizeRowFrame");
    outline->type = platform::SpriteType::Sliced;
    // Sliced sprites are sized here through dimensions, in pixels, so the row size in units is
    // multiplied up.
    outline->dimensions = {kPrizeRowSize.x * platform::Sprite::kPixelsPerUnit,
                           kPrizeRowSize.y * platform::Sprite::kPixelsPerUnit};
    outline->showName = false;
    r.outline = Handle<platform::Sprite>(outline);
    // Each row gets both the badge group and the participant group, laid over each other at the
    // same place; Init leaves just one of them active.
    GameObject* badgeInfo = GameObject::Create("BadgeInfo", row);
    r.badgeInfoHolder = Handle<GameObject>(badgeInfo);
    ClanRaidMasterTierBadgeScript* badge = BadgeWidget(badgeInfo, {-2.0f, 0, -0.05f});
    if (platform::Sprite* medal = badge->badgeSprite.Get()) {
      medal->size = {0.8f, 0.8f};
      medal->showName = false;
    }
    r.badgeDisplay = Handle<ClanRaidMasterTierBadgeScript>(badge);
    r.badgeDescrText = Label(badgeInfo, "Descr", {0.3f, 0.38f, -0.05f});
    GameObject* participant = GameObject::Create("Participant", row);
    r.participantHolder = Handle<GameObject>(participant);
    GameObject* plain = GameObject::Create("Medal", participant);
    plain->transform()->SetLocalPosition({-2.0f, 0, -0.05f});
    auto* medal = plain->AddComponent<platform::Sprite>();
    medal->SetSprite(platform::SpriteCollection::Get(kCollection), "MasterTierBadgeParticipant");
    medal->size = {0.8f, 0.8f};
    medal->showName = false;
    r.participantText = Label(participant, "ParticipantText", {0.3f, 0.38f, -0.05f});
    GameObject* prizes = GameObject::Create("PrizeList", row);
    prizes->transform()->SetLocalPosition({0.3f, -0.05f, -0.05f});
    // Left empty here; Init fills it with reward rows.
    r.prizeListContent = Handle<GameObject>(prizes);
    GameObject* yourRank = GameObject::Create("YourRank", row);
    r.yourRankHolder = Handle<GameObject>(yourRank);
    r.yourRankText = Label(yourRank, "YourRankText", {0.3f, -0.42f, -0.05f}, 0.13f);
    // Drawn with the panel, over its box.
    PanelTemplates::DrawWithPanel(row);
    // Stores a copy of the row, so every handle has to be set before this point.
    panel->prizeListItems.push_back(r);
  }
  // In the top left corner; the close button holds the right one.
  GameObject* info =
      PanelTemplates::AddButton(box, "Info", {-2.3f, 3.75f, -0.1f}, {0.45f, 0.42f}, {0.32f, 0.56f, 0.86f, 1});
  // A fixed letter, not a localized text.
  if (auto* caption = info->GetComponentInChildren<RichTextLabel>()) caption->SetText("i");
  panel->infoButton = Handle<platform::Button>(info->GetComponent<platform::Button>());
  return root;
}

// Ties the builder to the path that CreateMasterTierPrizeInfoPanel opens; the two strings must
// stay identical.
const platform::TemplateRegistration kPrizes("Prefabs/ClanRaidMasterTierPrizeInfoPanel", BuildPrizes);

}  // namespace

void ClanRaidMasterTierPrizeInfoPanel::Start() {
  PanelScript::Start();
  if (platform::Button* b = infoButton.Get()) {
    // The connection is kept so that OnDestroy can end it. The handler captures nothing from this
    // panel.
    info_ = b->onClick.Connect([] {
      PanelKit::PlayTap();
      PanelFactory::CreateMasterTierInfoPanel();
    });
  }
}

void ClanRaidMasterTierPrizeInfoPanel::OnDestroy() {
  info_.Disconnect();
  PanelScript::OnDestroy();
}

// Needs the rows made by the builder, since it only fills existing ones. It can run again: the
// texts are overwritten and the reward rows replaced.
void ClanRaidMasterTierPrizeInfoPanel::Init(const Clan* given) {
  SetTitle("MASTER_TIER_PRIZES");
  const Clan* clan = PlayersClan(given);
  RaidMasterTierModel* model = RaidMasterTierModel::instance();
  // A rank earns a badge only inside the master tier. For any other clan, or none, the badge is
  // None and no row is selected.
  const Badge badge = InMasterTier(clan) ? RaidMasterTierModel::GetBadgeTypeFromRank(clan->GlobalRanking) : Badge::None;
  for (Row& row : prizeListItems) {
    row.selected = row.type == badge;
    const MasterTierBadgeLook look = MasterTierBadgeLook::Of(row.type);
    if (ClanRaidMasterTierBadgeScript* b = row.badgeDisplay.Get()) b->UpdateType(row.type);
    // Both the badge caption here and the participant text below are written for every row; which
    // one is seen depends on the holders.
    if (RichTextLabel* l = row.badgeDescrText.Get()) {
      l->SetText(LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_TOP", RaidMasterTierModel::GetBadgeTopValue(row.type)));
      l->label()->color = look.description;
    }
    // With no model, or no reward for the badge, a null reward goes to AddRewardRows, which then
    // just empties the row's prize list.
    const RaidMasterTierRewardInfo* info = model ? &model->GetRewardInfoForBadge(row.type) : nullptr;
    row.rewardItems = MasterTierLeaderboard::AddRewardRows(
        row.prizeListContent.Get(), info && info->RankReward ? &*info->RankReward : nullptr);
    // An empty sprite name marks the participants' row, which shows the plain medal and its own
    // text instead of the badge.
    const bool top = look.sprite[0] != '\0';
    if (GameObject* g = row.badgeInfoHolder.Get()) g->SetActive(top);
    if (GameObject* g = row.participantHolder.Get()) g->SetActive(!top);
    if (RichTextLabel* l = row.participantText.Get()) {
      l->SetText(LocalizationModel::GetLocalizedStringFormat(
          "MASTER_TIER_TOP_PARTICIPANT", ServerVarsModel::raidMasterTierBronzeTopVal));
      l->label()->color = look.description;
    }
    // The selected row gets the badge's full colour, the others its muted one.
    if (platform::Sprite* outline = row.outline.Get()) outline->color = row.selected ? look.tier : look.unhighlighted;
    if (GameObject* glow = row.glow.Get()) glow->SetActive(row.selected);
    if (GameObject* g = row.yourRankHolder.Get()) g->SetActive(row.selected);
    if (RichTextLabel* l = row.yourRankText.Get()) {
      l->label()->color = top ? look.tier : Color::White();
      // The 0 for a missing clan is never seen: without a clan no row is selected, so this text's
      // holder is inactive.
      l->SetText(LocalizationModel::GetLocalizedStringFormat("MASTER_TIER_YOUR_CLAN_RANKING", clan ? clan->GlobalRanking : 0));
    }
  }
}

// ---- information dialog ----

namespace {

GameObject* BuildInfo(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidMasterTierInfoPanel", parent);
  if (!root) return nullptr;
  auto* panel = root->AddComponent<ClanRaidMasterTierInfoPanelScript>();
  PanelTemplates::Parts parts;
  // Drops the description and the no button but leaves the yes button, which UpdateLanguage
  // captions.
  parts.description = false;
  parts.noButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  panel->infoTitle = Label(panel->panelGO.Get(), "InfoTitle", {0, 0.8f, -0.1f}, 0.2f);
  panel->infoDescr = Label(panel->panelGO.Get(), "InfoDescr", {0, 0, -0.1f}, 0.15f);
  return root;
}

const platform::TemplateRegistration kInfo("Prefabs/ClanRaidMasterTierInfoPanel", BuildInfo);

}  // namespace

// This dialog has no Init, so its first texts are set here by calling the language handler
// directly.
void ClanRaidMasterTierInfoPanelScript::Start() {
  PanelScript::Start();
  UpdateLanguage(LocalizationModel::currentLanguage);
}

// The one place where this dialog's texts are set, both at opening and on a change of language. A
// new text belongs here, or it would keep the old language.
void ClanRaidMasterTierInfoPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  SetTitle("MASTER_TIER_INFO_PANEL_TITLE");
  SetYesButtonText("GOT_IT");
  SetText(infoTitle, Text("MASTER_TIER_INFO_BOX_TITLE"));
  SetText(infoDescr, Text("MASTER_TIER_INFO_BOX_DESCR"));
}

// ---- season-complete dialog ----

namespace {

GameObject* BuildComplete(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ClanRaidMasterTierSeasonCompletePanel", parent);
  if (!root) return nullptr;
  auto* panel = root->AddComponent<ClanRaidMasterTierSeasonCompletePanel>();
  PanelTemplates::Parts parts;
  parts.description = false;
  parts.noButton = false;
  parts.size = {5.0f, 6.0f};
  PanelTemplates::BuildFrame(root, panel, parts);
  GameObject* box = panel->panelGO.Get();
  // The badge and the participants' medal are built at the same spot, each under its own holder,
  // so that ShowBadge can switch between them.
  GameObject* badges = GameObject::Create("BadgeHolder", box);
  panel->badgeDisplayHolder = Handle<GameObject>(badges);
  panel->badgeDisplay = Handle<ClanRaidMasterTierBadgeScript>(BadgeWidget(badges, {0, 1.6f, -0.1f}));
  // The badge handle is used unchecked because the widget was created on the line before.
  if (platform::Sprite* top = panel->badgeDisplay.Get()->badgeSprite.Get()) {
    top->size = {1.0f, 1.0f};
    top->showName = false;
  }
  PanelTemplates::DrawWithPanel(badges);
  GameObject* participant = GameObject::Create("ParticipantHolder", box);
  panel->participantDisplayHolder = Handle<GameObject>(participant);
  GameObject* plain = GameObject::Create("Medal", participant);
  plain->transform()->SetLocalPosition({0, 1.6f, -0.1f});
  auto* medal = plain->AddComponent<platform::Sprite>();
  medal->SetSprite(platform::SpriteCollection::Get(kCollection), "MasterTierBadgeParticipant");
  medal->size = {1.0f, 1.0f};
  medal->showName = false;
  PanelTemplates::DrawWithPanel(participant);
  panel->badgeTextDescription = Label(box, "BadgeDescription", {0, 0.8f, -0.1f});
  // Each number under its caption: alone, the rank and the level read as two stray figures.
  const auto half = [box](const std::string& name, platform::Vector3 at, float size) {
    // Half-width boxes for two columns: centred at -1.2 and 1.2 and 2.2 wide, they span -2.3 to
    // -0.1 and 0.1 to 2.3, so they do not overlap.
    return Handle<RichTextLabel>(
        PanelTemplates::AddLabel(box, name, at, {2.2f, 0.4f}, size)->GetComponent<RichTextLabel>());
  };
  panel->clanRankingCaption = half("ClanRankingCaption", {-1.2f, 0.3f, -0.1f}, 0.15f);
  panel->highestZoneCaption = half("HighestZoneCaption", {1.2f, 0.3f, -0.1f}, 0.15f);
  panel->clanRanking = half("ClanRanking", {-1.2f, -0.05f, -0.1f}, 0.22f);
  panel->highestZone = half("HighestZone", {1.2f, -0.05f, -0.1f}, 0.22f);
  GameObject* rewards = GameObject::Create("RewardList", box);
  rewards->transform()->SetLocalPosition({0, -1.0f, -0.1f});
  panel->rewardListHolder = Handle<GameObject>(rewards);
  return root;
}

const platform::TemplateRegistration kComplete("Prefabs/ClanRaidMasterTierSeasonCompletePanel", BuildComplete);

}  // namespace

// Holds what both Init and a change of language must set. The rank and level figures are plain
// digits and are left to Init.
void ClanRaidMasterTierSeasonCompletePanel::ShowBadge() {
  SetText(clanRankingCaption, Text("CLAN_GLOBAL_RANK"));
  SetText(highestZoneCaption, Text("MAX_RAID_LEVEL"));
  const RaidMasterTierModel* model = RaidMasterTierModel::instance();
  // Without a model the rank is -1, and that value is what the badge is worked out from.
  const int rank = model ? model->LastSeasonRank() : -1;
  const Badge badge = RaidMasterTierModel::GetBadgeTypeFromRank(rank);
  if (ClanRaidMasterTierBadgeScript* b = badgeDisplay.Get()) b->UpdateType(badge);
  SetText(badgeTextDescription, LocalizationModel::GetLocalizedStringFormat(
                                    "MASTER_TIER_SEASON_END_DESCR", RaidMasterTierModel::GetBadgeTopValue(badge)));
  // Participant and None have no sprite in the look table, so both get the plain medal.
  const bool top = badge != Badge::Participant && badge != Badge::None;
  if (GameObject* g = badgeDisplayHolder.Get()) g->SetActive(top);
  if (GameObject* g = participantDisplayHolder.Get()) g->SetActive(!top);
}

void ClanRaidMasterTierSeasonCompletePanel::Init() {
  SetTitle("SEASON_COMPLETE");
  ShowBadge();
  RaidMasterTierModel* model = RaidMasterTierModel::instance();
  // Shows -1 when there is no model, as does the level below.
  SetText(clanRanking, std::to_string(model ? model->LastSeasonRank() : -1));
  SetText(highestZone, std::to_string(model ? model->LastSeasonHighestLevelCompleted() : -1));
  rewardItems = MasterTierLeaderboard::AddRewardRows(rewardListHolder.Get(),
                                                     model ? model->LastSeasonReward() : nullptr);
  // Comes last, after the rank, level and reward have been read. The season counts as seen once
  // the dialog is filled, not when the player closes it.
  if (model) model->MarkCompleteSeasonAsSeen();
}

void ClanRaidMasterTierSeasonCompletePanel::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  // Refreshes the texts only, so the reward rows are not rebuilt and the season is not marked
  // again.
  ShowBadge();
}

ClanRaidMasterTierInfoPanelScript* PanelFactory::CreateMasterTierInfoPanel() {
  // Needs no setup callback, as the panel fills in its own texts in Start.
  return Open<ClanRaidMasterTierInfoPanelScript>({.path = "Prefabs/ClanRaidMasterTierInfoPanel"});
}

// A null clan is allowed and stands for the player's own. The callback captures the argument by
// reference, so it may run only while this call is still active.
ClanRaidMasterTierPrizeInfoPanel* PanelFactory::CreateMasterTierPrizeInfoPanel(const Clan* clan) {
  return Open<ClanRaidMasterTierPrizeInfoPanel>({.path = "Prefabs/ClanRaidMasterTierPrizeInfoPanel"},
                                                [&](ClanRaidMasterTierPrizeInfoPanel& p) { p.Init(clan); });
}

// Opening the dialog this way also marks the completed season as seen, because Init does so.
ClanRaidMasterTierSeasonCompletePanel* PanelFactory::CreateMasterTierSeasonCompletePanel() {
  return Open<ClanRaidMasterTierSeasonCompletePanel>({.path = "Prefabs/ClanRaidMasterTierSeasonCompletePanel"},
                                                     [](ClanRaidMasterTierSeasonCompletePanel& p) { p.Init(); });
}
