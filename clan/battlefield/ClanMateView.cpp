/*
 * Shows a summoned clanmate in battle: the invitation at the sword master, the column of light,
 * and the figure that lands, attacks and flies off. Update polls ClanPlayer each frame; a changed
 * summons count starts the light, and the light brings in the figure when it begins to fade. From
 * there the ends of clips move the phase from Entering to Attacking and from Leaving to Hidden,
 * with a time limit for landing and take-off. Build creates the field objects hidden, while the
 * invitation waits until the player's marker exists.
 */
#include "clan/battlefield/ClanMateView.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/swordmaster/PlayerController.h"
#include "battle/swordmaster/PlayerLWFSprite.h"
#include "clan/ClanModel.h"
#include "clan/battlefield/ClanMemberFigure.h"
#include "clan/battlefield/ClanPlayer.h"
#include "foundation/GameFacts.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "server/ServerVarsModel.h"
#include "ui/PanelTemplates.h"
#include "ui/PlayfieldLayout.h"
#include "ui/RichTextLabel.h"

namespace {

constexpr const char* kCollection = "ClanCollection";
// Behind the sword master (his body is drawn at 5), in front of the background.
constexpr int kFigureOrder = 4;
// One above the sword master's body, so the light, the glitter and the name cover both figures.
constexpr int kLightOrder = 6;
// Between the sword master and the monster, on the ground.
constexpr float kStandX = -1.3f;
// The figure's middle, the name and the glitter are placed from this height, so they move together
// when it changes.
constexpr float kFigureHeight = 2.3f;
// Played in this order: Attack starts at the first and ClipEnded steps through the rest.
constexpr std::array<PlayerAnimations, 6> kAttacks = {PlayerAnimations::Attack01, PlayerAnimations::Attack02,
                                                      PlayerAnimations::Attack03, PlayerAnimations::Attack04,
                                                      PlayerAnimations::Attack05, PlayerAnimations::Attack06};

// Takes over the parent's layer, which a new object would otherwise not share. The position is
// relative to the parent.
platform::GameObject* Child(platform::GameObject* parent, const char* name, platform::Vector3 at) {
  platform::GameObject* go = platform::GameObject::Create(name, parent);
  if (parent) go->SetLayer(parent->layer());
  go->transform()->SetLocalPosition(at);
  return go;
}

platform::Sprite* Look(platform::GameObject* go, const char* frame, platform::Vector2 size, int order) {
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(kCollection), frame);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = order;
  return sprite;
}

// Does not clamp t; the callers keep it between 0 and 1.
platform::Vector3 Lerp(platform::Vector3 a, platform::Vector3 b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

// Slow at both ends and fast in the middle. The halves meet at t = 0.5, where both give 0.5; at
// 0.25 the result is only about 0.016.
float InOutQuint(float t) {
  return t < 0.5f ? 16 * t * t * t * t * t : 1 - std::pow(-2 * t + 2, 5.0f) / 2;
}

// Null when the figure is gone or has no movie, so callers must check it or ask Plays first.
PlayerLWFSprite* Movie(const platform::Handle<ClanMemberFigure>& figure) {
  ClanMemberFigure* f = figure.Get();
  return f ? f->movie.Get() : nullptr;
}

}  // namespace

ClanMateView* ClanMateView::Build(platform::GameObject* parent) {
  const float ground = PlayfieldLayout::Get().groundTop();
  platform::GameObject* root = Child(parent, "ClanMateView", {0, 0, 0});
  auto* view = root->AddComponent<ClanMateView>();
  platform::GameObject* stand = Child(root, "ClanMate", {kStandX, ground, 0.2f});
  view->figureRoot = stand;
  // The figure's middle stands half its height over the ground.
  ClanMemberFigure* figure = ClanMemberFigure::Build(stand, {0, kFigureHeight / 2, 0}, kFigureHeight, kFigureOrder);
  view->figure = figure;
  if (PlayerLWFSprite* movie = figure->movie.Get()) {
    // The callback holds a handle, not the bare pointer, so a clip that ends after the view is
    // gone does nothing.
    platform::Handle<ClanMateView> self(view);
    view->clipEnded_ = movie->typedCompleteDelegate.Connect([self](PlayerAnimations clip) {
      if (ClanMateView* v = self.Get()) v->ClipEnded(clip);
    });
  }
  // A child of the stand, so the name is hidden together with the figure.
  platform::GameObject* label = Child(stand, "Name", {0, kFigureHeight + 0.25f, -0.05f});
  auto* name = label->AddComponent<RichTextLabel>();
  name->label()->size = {2.4f, 0.4f};
  name->label()->fontSize = 0.28f;
  name->label()->sortingOrder = kLightOrder;
  view->nameLabel = name;
  stand->SetActive(false);
  // The light column stands on the ground and grows upwards from its foot.
  platform::GameObject* light = Child(root, "SummonLight", {kStandX, ground, 0.1f});
  platform::Sprite* column = Look(light, "clanmateLight", {0.2f, 0.2f}, kLightOrder);
  column->anchor = {0.5f, 0};
  view->light = light;
  light->SetActive(false);
  // Centred on the figure, 1.15 over the ground. Like the light it hangs on the root, because it
  // must be able to show independently of the stand.
  platform::GameObject* glitter = Child(root, "Glitter", {kStandX, ground + kFigureHeight / 2, 0.05f});
  Look(glitter, "clanmateGlitter", {1.6f, 1.6f}, kLightOrder);
  view->glitter = glitter;
  glitter->SetActive(false);
  return view;
}

bool ClanMateView::FigureShown() const {
  const platform::GameObject* stand = figureRoot.Get();
  return stand && stand->activeSelf();
}

// Hangs the invitation under the player's marker, so it appears and disappears with it.
// UpdateInvitation calls this each frame until the marker is there; an existing invitation is left
// alone.
void ClanMateView::BuildInvitation() {
  PlayerController* player = PlayerController::instance();
  platform::GameObject* marker = player ? player->clanPlayerAvailableMarker.Get() : nullptr;
  if (!marker || invitation.Get()) return;
  platform::GameObject* root = Child(marker, "Invitation", {0, 0, 0});
  invitation = root;
  platform::GameObject* auraObject = Child(root, "Aura", {0, 0, 0.02f});
  aura = Look(auraObject, "clanmateAura", {1.8f, 1.8f}, kFigureOrder);
  platform::GameObject* shape = Child(root, "Silhouette", {0, 0, 0.01f});
  silhouette = Look(shape, "clanmate", {0.9f, 1.2f}, kFigureOrder + 1);
  platform::GameObject* pointer = Child(root, "Arrow", {0, kArrowStart, 0});
  arrow = Look(pointer, "clanmateArrow", {0.5f, 0.55f}, kFigureOrder + 2);
  // The touch area around the silhouette: its press answers the offensive.
  platform::GameObject* touch = Child(root, "Touch", {0, 0, -0.05f});
  // Invisible through its alpha of 0, with the same size as the button's hit area and sorted in
  // front of the arrow.
  auto* clear = touch->AddComponent<platform::Sprite>();
  clear->size = {1.4f, 1.6f};
  clear->color = {0, 0, 0, 0};
  clear->showName = false;
  clear->sortingOrder = kFigureOrder + 3;
  auto* button = touch->AddComponent<platform::Button>();
  button->hitSize = {1.4f, 1.6f};
  // Pressing is possible only after the arrow has arrived.
  button->interactable = false;
  button->onClick.ConnectForever([] {
    if (PlayerController* controller = PlayerController::instance()) controller->OnQTEClicked();
  });
  inviteButton = button;
  inviteShown_ = false;
}

void ClanMateView::UpdateInvitation(float dt) {
  if (!invitation.Get()) BuildInvitation();
  platform::GameObject* root = invitation.Get();
  if (!root) return;
  // Asks the whole chain of parents, because it is the marker above that is switched on and off.
  const bool shown = root->activeInHierarchy();
  platform::Sprite* pointer = arrow.Get();
  if (shown && !inviteShown_) {
    // Each time it shows: the arrow high over the silhouette, nothing else yet.
    arrowY_ = kArrowStart;
    arrowArrived_ = false;
    bounce_ = 0;
    if (pointer) {
      pointer->transform()->SetLocalPosition({0, arrowY_, 0});
      // A thin, tall streak while it falls; the bounce brings it back to about normal size.
      pointer->transform()->SetLocalScale({0.6f, 8, 1});
    }
    if (aura.Get()) aura.Get()->gameObject()->SetActive(false);
    if (silhouette.Get()) silhouette.Get()->gameObject()->SetActive(false);
    if (inviteButton.Get()) inviteButton.Get()->interactable = false;
  }
  // Stored before the early return, so hiding is noticed too and the next showing starts from the
  // top.
  inviteShown_ = shown;
  if (!shown || !pointer) return;
  if (!arrowArrived_) {
    // A fixed step a frame: 20 frames to arrive whatever the frame rate.
    arrowY_ -= 0.5f;
    // The drawn height stops at 0 even if the last step goes below it.
    pointer->transform()->SetLocalPosition({0, std::max(arrowY_, 0.0f), 0});
    if (arrowY_ <= 0) {
      arrowArrived_ = true;
      if (aura.Get()) aura.Get()->gameObject()->SetActive(true);
      if (inviteButton.Get()) inviteButton.Get()->interactable = true;
      // A clanmate still fighting keeps its silhouette hidden until it has flown away.
      if (silhouette.Get()) silhouette.Get()->gameObject()->SetActive(phase_ == Phase::Hidden);
    }
    return;
  }
  // Four radians a second, so one bounce takes about 1.6 s.
  bounce_ += dt * 4;
  pointer->transform()->SetLocalPosition({0, 0.9f + 0.125f * std::sin(bounce_), 0});
  pointer->transform()->SetLocalScale({1 + 0.125f * std::sin(bounce_), 1 + 0.125f * std::cos(bounce_), 1});
  // Swings between about 0.47 and 1.13, so the arrow and the silhouette pulse together without
  // vanishing.
  const float alpha = std::cos(bounce_) / 3 + 0.8f;
  pointer->SetColor({1, 1, 1, alpha});
  if (platform::Sprite* shape = silhouette.Get()) {
    // Catches up once a clanmate who was on the field when the arrow arrived has left.
    if (phase_ == Phase::Hidden && !shape->gameObject()->activeSelf()) shape->gameObject()->SetActive(true);
    shape->SetColor({1, 1, 1, alpha});
  }
}

void ClanMateView::StartSummoning() {
  // A figure still on the field stops; the light comes anew.
  if (platform::GameObject* stand = figureRoot.Get()) stand->SetActive(false);
  phase_ = Phase::Summoning;
  // Zero or more means the light is running; -1 means it is off.
  lightTime_ = 0;
  // Lets the figure be shown once for each summons.
  shownAtMid_ = false;
  if (platform::GameObject* column = light.Get()) {
    column->SetActive(true);
    column->transform()->SetLocalScale({0, 0, 1});
  }
  if (platform::GameObject* g = glitter.Get()) g->SetActive(false);
}

void ClanMateView::UpdateLight(float dt) {
  platform::GameObject* column = light.Get();
  if (!column || lightTime_ < 0) return;
  lightTime_ += dt;
  const float t = lightTime_;
  platform::Sprite* sprite = column->GetComponent<platform::Sprite>();
  // The column narrows and rises while the flash brightens, widens, then fades as it spreads.
  platform::Vector3 scale;
  float alpha = 1;
  // The end of the second stage, where the column is widest before its fade and the figure
  // appears.
  const float mid = kStartToMidTime + kMidToEndTime;
  if (t < kStartToMidTime) {
    scale = Lerp(kStartScale, kMidScale, InOutQuint(t / kStartToMidTime));
    alpha = 0.05f + 0.95f * t / kStartToMidTime;
  } else if (t < mid) {
    const float f = (t - kStartToMidTime) / kMidToEndTime;
    // The square starts slowly and speeds up; the fade below does the reverse and is 75% spread at
    // half its time.
    scale = Lerp(kMidScale, kEndScale, f * f);
  } else {
    // Clamped, because a long frame can step past the end and would give a negative alpha.
    const float f = std::min(1.0f, (t - mid) / kEndToFadeOutTime);
    scale = Lerp(kEndScale, {kEndScale.x + 2, kEndScale.y, 1}, 1 - (1 - f) * (1 - f));
    alpha = 1 - f;
    // The fade branch takes any time from here on, so even a frame that jumps over the earlier
    // stages still brings the figure.
    if (!shownAtMid_) {
      shownAtMid_ = true;
      if (platform::GameObject* g = glitter.Get()) g->SetActive(true);
      ShowFigure();
    }
  }
  column->transform()->SetLocalScale(scale);
  if (sprite) sprite->SetColor({1, 1, 1, alpha});
  if (t >= mid + kEndToFadeOutTime) {
    column->SetActive(false);
    // Makes the next calls return at once until StartSummoning sets the time to 0 again.
    lightTime_ = -1;
  }
  // The glitter goes 3 s after the light has faded.
  if (platform::GameObject* g = glitter.Get(); g && t >= mid + kEndToFadeOutTime + 3) g->SetActive(false);
}

void ClanMateView::ShowFigure() {
  const ClanPlayer* mate = ClanPlayer::instance();
  // Without a clanmate there is nobody to dress, and the figure stays hidden.
  if (!mate) return;
  const ClanMember& member = mate->member();
  const bool challenge = GameFacts::Get().isInChallengeMode();
  if (ClanMemberFigure* f = figure.Get()) {
    // The aura and the slash are the sword master's own; the clanmate never wears them.
    platform::Json looks = platform::Json::object();
    if (member.equipment.is_object()) {
      for (auto it = member.equipment.begin(); it != member.equipment.end(); ++it) {
        if (it.key() != "Aura" && it.key() != "Slash") looks[it.key()] = it.value();
      }
    }
    f->Dress(looks);
    if (f->looks[0].Get()) f->looks[0].Get()->gameObject()->SetActive(false);
  }
  if (RichTextLabel* name = nameLabel.Get()) {
    // Challenge mode hides the name, and so does an empty one.
    const bool named = !member.playerName.empty() && !challenge;
    name->gameObject()->SetActive(named);
    if (named) name->SetText(member.playerName);
  }
  // Comes last, so the stand is switched on only when looks and name are in place.
  Enter();
}

// True also means that Movie(figure) is not null, which Enter, Attack and Leave rely on when they
// use it unchecked.
bool ClanMateView::Plays(PlayerAnimations clip) const {
  const PlayerLWFSprite* movie = Movie(figure);
  return movie && movie->isLoaded() && movie->AnimationInfoExists(clip);
}

void ClanMateView::Enter() {
  if (platform::GameObject* stand = figureRoot.Get()) stand->SetActive(true);
  phase_ = Phase::Entering;
  phaseTime_ = 0;
  // Without a landing clip the figure attacks at once instead of waiting for an end that cannot
  // come.
  if (!Plays(PlayerAnimations::LandStart)) {
    Attack();
    return;
  }
  PlayerLWFSprite* movie = Movie(figure);
  movie->SetAnimationSpeed(1);
  movie->PlayAnimation(PlayerAnimations::LandStart, LWFAnimationClipType::PlayOnce);
  // The end of this second clip, not of the first, is what ClipEnded waits for.
  movie->QueueAnimation(PlayerAnimations::LendEnd, LWFAnimationClipType::PlayOnce);
}

void ClanMateView::Attack() {
  phase_ = Phase::Attacking;
  attackClip_ = 0;
  // Without the first clip the figure stands still in the attacking phase until it is sent away.
  if (!Plays(kAttacks[0])) return;
  PlayerLWFSprite* movie = Movie(figure);
  // A server value of 0 or less would stop the movie, so the speed has a floor. It also holds for
  // the attacks that follow, until Enter or Leave sets it back to 1.
  movie->SetAnimationSpeed(std::max(0.01f, ServerVarsModel::clanMateAniPerSec));
  movie->PlayAnimation(kAttacks[0], LWFAnimationClipType::PlayOnce);
}

void ClanMateView::Leave() {
  lightTime_ = -1;
  if (platform::GameObject* column = light.Get()) column->SetActive(false);
  // A hidden figure or one without a take-off clip skips the flight.
  if (!FigureShown() || !Plays(PlayerAnimations::TakeOffStart)) {
    Gone();
    return;
  }
  phase_ = Phase::Leaving;
  phaseTime_ = 0;
  PlayerLWFSprite* movie = Movie(figure);
  movie->SetAnimationSpeed(1);
  movie->PlayAnimation(PlayerAnimations::TakeOffStart, LWFAnimationClipType::PlayOnce);
  movie->QueueAnimation(PlayerAnimations::TakeOffEnd, LWFAnimationClipType::PlayOnce);
}

void ClanMateView::Gone() {
  // Hidden is also the sign for UpdateInvitation that the silhouette may show again.
  phase_ = Phase::Hidden;
  if (platform::GameObject* stand = figureRoot.Get()) stand->SetActive(false);
}

// Checks the phase as well as the clip, so a late end from an earlier phase is ignored: a landing
// that ends after the time limit has started the attacks does not restart them.
void ClanMateView::ClipEnded(PlayerAnimations clip) {
  if (phase_ == Phase::Entering && clip == PlayerAnimations::LendEnd) {
    Attack();
  } else if (phase_ == Phase::Leaving && clip == PlayerAnimations::TakeOffEnd) {
    Gone();
  } else if (phase_ == Phase::Attacking && clip == kAttacks[static_cast<size_t>(attackClip_)]) {
    // The six attacks in turn, at the clanmate's speed.
    attackClip_ = (attackClip_ + 1) % static_cast<int>(kAttacks.size());
    if (PlayerLWFSprite* movie = Movie(figure)) {
      // The index wraps from 5 to 0, so the series goes on until the phase changes.
      movie->PlayAnimation(kAttacks[static_cast<size_t>(attackClip_)], LWFAnimationClipType::PlayOnce);
    }
  }
}

void ClanMateView::Update() {
  const float dt = platform::Time::deltaTime();
  // Runs before the check for a clanmate, as the invitation does not need one.
  UpdateInvitation(dt);
  const ClanPlayer* mate = ClanPlayer::instance();
  if (!mate) return;
  // A new summons (also during any phase) starts the light; the end of its time sends it away.
  if (mate->summons != seenSummons_) {
    // Remembers the count, so one change starts one light.
    seenSummons_ = mate->summons;
    StartSummoning();
  }
  UpdateLight(dt);
  // Summoning is left out: if the clanmate's time ends during the light, the figure still enters
  // and is then sent off.
  if (!mate->active() && (phase_ == Phase::Entering || phase_ == Phase::Attacking)) Leave();
  // A landing or take-off whose clip never ends still ends.
  phaseTime_ += dt;
  // Enter and Leave set the time to 0, so it measures the current flight; in the other phases its
  // value is not used.
  if (phase_ == Phase::Entering && phaseTime_ > kLongestClip) Attack();
  if (phase_ == Phase::Leaving && phaseTime_ > kLongestClip) Gone();
}
