/*
 * Puts a clan mate's figure beside the player, dresses it as a random member of the clan and lets
 * it swing through the attack animations with a sound. Create builds the object tree, Init then
 * picks the member and the first attack, and each DoAttackAnimation call plays one attack and
 * moves on to the next. The member's id is kept in PlayerId, which other mates read during their
 * own pick so that they don't choose the same member.
 */
#include "raid/cards/effects/MirrorForceClanMate.h"

#include <algorithm>
#include <array>
#include <random>

#include "battle/swordmaster/PlayerLWFSprite.h"
#include "clan/ClanController.h"
#include "clan/ClanModel.h"
#include "foundation/EnumNames.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Drawable.h"
#include "platform/io/Templates.h"
#include "presentation/audio/AudioController.h"
#include "presentation/audio/AudioMixer.h"
#include "raid/RaidFightHooks.h"
#include "raid/fight/RaidFight.h"
#include "ui/PanelKit.h"
#include "ui/RichTextLabel.h"

namespace {

// The order here is the order of the swings. The array's size comes from the class constant, so
// raising that constant without adding entries would leave value-initialized animations at the
// end.
constexpr std::array<PlayerAnimations, MirrorForceClanMate::kAttackAnimations> kAttacks = {
    PlayerAnimations::Attack01, PlayerAnimations::Attack02, PlayerAnimations::Attack03,
    PlayerAnimations::Attack04, PlayerAnimations::Attack05, PlayerAnimations::Attack06};
constexpr std::array<EquipmentCategory, 3> kDefaultLooks = {EquipmentCategory::Hat, EquipmentCategory::Suit,
                                                            EquipmentCategory::Weapon};

// Prefers the live clan model and falls back to the fight hooks' profile record; the result is
// empty when neither knows the player.
std::string OwnId() {
  if (const ClanModel* clans = ClanModel::instance()) {
    if (const ClanMember* own = clans->player()) return own->playerID;
  }
  const std::optional<ClanMember> record = RaidFightHooks::Get().ownProfileRecord();
  return record ? record->playerID : std::string();
}

}  // namespace

// An index out of range is clamped, not wrapped: -1 gives the first attack and a too large one the
// last.
std::string MirrorForceClanMate::AttackName(int index) {
  return std::string(EnumName(kAttacks[static_cast<size_t>(std::clamp(index, 0, kAttackAnimations - 1))]));
}

// Returns null when the figure template is missing or has no PlayerLWFSprite, so callers must
// check.
MirrorForceClanMate* MirrorForceClanMate::Create(platform::Transform& player, platform::Vector3 world) {
  if (!platform::Templates::Has(PlayerLWFSprite::kFigureTemplate)) return nullptr;
  platform::GameObject* parent = player.parent() ? player.parent()->gameObject() : player.gameObject();
  platform::GameObject* root = platform::GameObject::Create("MirrorForceClanMate", parent);
  root->transform()->SetPosition(world);
  platform::GameObject* made = platform::Templates::Instantiate(PlayerLWFSprite::kFigureTemplate, root);
  auto* figure = made ? made->GetComponent<PlayerLWFSprite>() : nullptr;
  if (!figure) {
    // The figure was made under this root, so destroying the root removes it too.
    platform::GameObject::Destroy(root);
    return nullptr;
  }
  // The scale goes on the figure, not the root, so the name label keeps its own size. That is why
  // the label's height is computed from the player's scale below.
  made->transform()->SetLocalScale(player.localScale());
  // Over the lord as the player is, his parts keeping their order among themselves.
  for (platform::Drawable* d : made->GetComponentsInChildren<platform::Drawable>(true))
    d->sortingOrder += RaidFight::kPlayerOrder;
  auto* mate = root->AddComponent<MirrorForceClanMate>();
  mate->clanPlayerSprite = figure;
  // A player scale of 2 gives a height of 6 and puts the name at 6.12, just above the figure.
  const float height = 3.0f * player.localScale().y;
  mate->clanPlayerText = PanelKit::AddText(root, "Name", {0, height * 1.02f, -0.1f}, {3.0f, 0.5f}, 0.32f);
  return mate;
}

void MirrorForceClanMate::Init(const std::vector<MirrorForceClanMate*>& membersInUse) {
  clanPlayerAttack = ZVTool::RandomIndex(kAttackAnimations);
  if (PlayerLWFSprite* figure = clanPlayerSprite.Get()) figure->gameObject()->SetActive(true);
  ActivateClanMember(membersInUse);
}

// Picks from the clan members other than the player and those worn by the mates passed in. When
// nobody is left, or there is no clan, the mate takes the player's own id and the default looks.
void MirrorForceClanMate::ActivateClanMember(const std::vector<MirrorForceClanMate*>& membersInUse) {
  const std::string own = OwnId();
  const ClanModel* clans = ClanModel::instance();
  std::vector<std::string> candidates;
  if (clans && clans->myClan) candidates = clans->myClan->GetAllClanMembers();
  std::erase(candidates, own);
  for (const MirrorForceClanMate* other : membersInUse) {
    if (other) std::erase(candidates, other->PlayerId);
  }
  const ClanMember* member = nullptr;
  if (clans && clans->player() && !candidates.empty()) {
    PlayerId = candidates[static_cast<size_t>(ZVTool::RandomIndex(static_cast<int>(candidates.size())))];
    // Only myClan fills the candidates, so a list that is not empty means the pointer is set.
    member = clans->myClan->GetMember(PlayerId);
  } else {
    PlayerId = own;
  }
  // A candidate without a record (the table changed under the fight) wears the default looks.
  if (member) {
    SetMember(*member, true);
  } else {
    SetDefaultMember();
  }
  if (PlayerLWFSprite* figure = clanPlayerSprite.Get()) figure->PlayAnimation(PlayerAnimations::Idle, LWFAnimationClipType::Loop);
}

void MirrorForceClanMate::SetMember(const ClanMember& member, bool showName) {
  if (RichTextLabel* text = clanPlayerText.Get()) {
    text->gameObject()->SetActive(showName && !member.playerName.empty());
    text->SetText(member.playerName);
  }
  // The clan raid's rule: no aura and no slash of his own.
  ClanController::LoadClanMemberCustomization(&member, clanPlayerSprite.Get(), nullptr, true);
}

// The name is hidden as well, because this look stands for no particular member.
void MirrorForceClanMate::SetDefaultMember() {
  if (RichTextLabel* text = clanPlayerText.Get()) text->gameObject()->SetActive(false);
  if (PlayerLWFSprite* figure = clanPlayerSprite.Get()) {
    for (EquipmentCategory category : kDefaultLooks) figure->SetDefaultEquipment(category);
  }
}

void MirrorForceClanMate::DoAttackAnimation() {
  if (PlayerLWFSprite* figure = clanPlayerSprite.Get()) {
    // Drops the Idle that an earlier attack may still have queued, so the queue holds only the one
    // added below.
    figure->ClearQueue();
    figure->PlayAnimation(kAttacks[static_cast<size_t>(clanPlayerAttack % kAttackAnimations)],
                          LWFAnimationClipType::PlayOnce);
    // The attack plays once, so the looping Idle behind it brings the figure back to rest.
    figure->QueueAnimation(PlayerAnimations::Idle, LWFAnimationClipType::Loop);
  }
  if (AudioController* audio = AudioController::instance()) {
    // Each swing gets a pitch from 1.6 up to 2.0, so repeated hits don't sound the same.
    std::uniform_real_distribution<float> pitch(1.6f, 2.0f);
    if (AudioSource* source = audio->PlaySound(SoundEnum::BladeSlice5, AudioGroupEnum::SoundEffects, 0.7f))
      source->pitch = pitch(ZVTool::SharedRandom());
  }
  // Advances even when the figure or the audio is missing. With six attacks, index 5 goes back to
  // 0.
  clanPlayerAttack = (clanPlayerAttack + 1) % kAttackAnimations;
}
