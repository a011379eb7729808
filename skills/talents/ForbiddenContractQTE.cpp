/*
 * Shows the wheel and reports touches on it, while ForbiddenContract holds the signing state. A
 * tap or a nearby swipe goes from a glyph through its callback to the wheel, which turns the glyph
 * into an index and passes it to the contract without marking anything itself. The next Update
 * reads the flags and strength back, pulses or resets the glyphs that changed, and repaints. It
 * then turns the wheel and, once the Signed state has started signedTime_, runs the flight. Glyphs
 * must be placed before the lines are made, because the lines take their end points from the glyph
 * positions.
 */
#include "skills/talents/ForbiddenContractQTE.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "battle/input/TouchController.h"
#include "battle/input/TouchableButton.h"
#include "battle/swordmaster/PlayerController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/gfx/Sprite.h"
#include "platform/tween/Ease.h"
#include "skills/talents/ForbiddenContract.h"

using platform::Color;
using platform::Vector3;

namespace {

constexpr float kPulseSeconds = 1.0f;
constexpr float kPulseScale = 1.5f;
constexpr float kSwordMasterChest = 1.0f;  // above the point the sword master stands on

Color Mix(const Color& from, const Color& to, float t) {
  return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
          from.a + (to.a - from.a) * t};
}

// Touches count only in the Signable state; with no contract instance they are ignored.
bool ContractSignable() {
  ForbiddenContract* contract = ForbiddenContract::instance();
  return contract && contract->CurrentState == ContractState::Signable;
}

}  // namespace

// --- the line ----------------------------------------------------------------------------------

void ContractConnectingLine::SetPoints(const Vector3& from, const Vector3& to) {
  if (sprite == nullptr) return;
  const float dx = to.x - from.x, dy = to.y - from.y;
  platform::Transform* t = sprite->transform();
  // The sprite is centred between the ends, turned and stretched. From (0,0) to (3,4) the centre
  // is (1.5,2), the angle about 53 degrees and the length 5; size.y, the thickness, is kept.
  t->SetLocalPosition({(from.x + to.x) / 2, (from.y + to.y) / 2, from.z});
  t->SetLocalEulerAngles({0, 0, std::atan2(dy, dx) * 180.0f / std::numbers::pi_v<float>});
  sprite->size = {std::sqrt(dx * dx + dy * dy), sprite->size.y};
}

void ContractConnectingLine::Apply() {
  // One sprite has one colour, so a line whose ends have alpha 1 and 0.25 shows 0.625.
  if (sprite) sprite->color = Mix(startColor, endColor, 0.5f);
}

// --- one glyph ---------------------------------------------------------------------------------

void ForbiddenContractGlyph::Awake() {
  if (button) {
    // The press-down signs: the wheel turns, and swiping across the glyphs signs them too.
    button->triggerType = TouchType::Began;
    connections_.push_back(button->OnClick.Connect([this] { ButtonHandler(); }));
  }
  if (TouchController* touch = TouchController::instance()) {
    connections_.push_back(touch->SwipeAttackedDelegate.Connect(
        [this](const Vector3& p) { SwipeAttackedHandler(p); }));
  }
}

void ForbiddenContractGlyph::OnDestroy() {
  connections_.clear();
}

void ForbiddenContractGlyph::ButtonHandler() {
  // Taps and swipes both pass through here, so the state check covers both. IsGlyphSigned is left
  // alone: the flag follows the contract's answer in FollowContract.
  if (tappedCallback && ContractSignable()) tappedCallback(this);
}

void ForbiddenContractGlyph::SwipeAttackedHandler(const Vector3& position) {
  const Vector3 at = transform()->position();
  const float dx = position.x - at.x, dy = position.y - at.y;
  // Squared distances are compared, which avoids a root; depth is ignored. An offset of (1, 0.9)
  // gives 1.81 and signs, (1, 1) gives exactly 2 and does not. Each glyph tests the swipe on its
  // own, so one swipe can sign several.
  if (dx * dx + dy * dy < kSwipeRadiusSquared) ButtonHandler();
}

void ForbiddenContractGlyph::ResetPosition(float angleDegrees, float distance) {
  const float a = angleDegrees * std::numbers::pi_v<float> / 180.0f;
  transform()->SetLocalPosition({std::cos(a) * distance, std::sin(a) * distance, 0});
}

void ForbiddenContractGlyph::ResetGlyph() {
  // The lines keep their colours here; SetColors has to follow to repaint them.
  IsGlyphSigned = false;
  transform()->SetLocalScale({1, 1, 1});
  if (glyphSignedSprite) glyphSignedSprite->color = Color::Clear();
}

void ForbiddenContractGlyph::SetColors(const Color& line, const Color& sprite) {
  // A line is shared by two glyphs. This glyph owns the start colour of its outgoing lines and the
  // end colour of its incoming ones, so it changes only its own half of each blend.
  for (ContractConnectingLine* l : linesOutList) {
    l->startColor = line;
    l->Apply();
  }
  for (ContractConnectingLine* l : linesInList) {
    l->endColor = line;
    l->Apply();
  }
  if (glyphSignedSprite) glyphSignedSprite->color = sprite;
}

void ForbiddenContractGlyph::SetScale(float value) {
  // The value is what is added to 1, so 0.5 gives a scale of 1.5. This scales the glyph's own
  // transform, while pulse and shrink scale `parent`, so the effects do not overwrite each other.
  transform()->SetLocalScale({1 + value, 1 + value, 1 + value});
}

void ForbiddenContractGlyph::SetBlackTrailAsActive(bool active) {
  if (blackTrail) blackTrail->SetActive(active);
}

void ForbiddenContractGlyph::PulseScale() {
  pulseTime_ = 0;
}

void ForbiddenContractGlyph::ShrinkOut(float duration) {
  // Update handles a shrink before a pulse and returns, so the shrink has the parent's scale to
  // itself from here on.
  pulseTime_ = -1;
  shrinkTime_ = 0;
  shrinkDuration_ = duration;
}

void ForbiddenContractGlyph::SetParentScale(float s) {
  if (parent) parent->transform()->SetLocalScale({s, s, s});
}

void ForbiddenContractGlyph::Update() {
  const float dt = platform::Time::deltaTime();
  if (shrinkTime_ >= 0) {
    shrinkTime_ += dt;
    // A duration of zero or less jumps straight to the end, where the scale is 0, and avoids
    // dividing by zero.
    const float t = shrinkDuration_ > 0 ? std::min(1.0f, shrinkTime_ / shrinkDuration_) : 1.0f;
    SetParentScale(1 - platform::EaseValue(platform::Ease::OutQuad, t));
    return;
  }
  if (pulseTime_ >= 0) {
    // Out to the pulse's size and back, springing.
    pulseTime_ += dt;
    const float t = std::min(1.0f, pulseTime_ / kPulseSeconds);
    // The half sine wave is damped by (1 - t), so it rises fast and settles slowly: 1.27 at a
    // quarter of the time, 1.25 at half, 1 at the end. The peak is about 1.29, below kPulseScale.
    SetParentScale(1 + (kPulseScale - 1) * std::sin(t * std::numbers::pi_v<float>) * (1 - t));
    if (t >= 1) pulseTime_ = -1;
  }
}

// --- the wheel ---------------------------------------------------------------------------------

void ForbiddenContractQTE::Awake() {
  ResetContract();
}

void ForbiddenContractQTE::ResetContract() {
  wheelSpinSpeed = 20;
  if (wheel) {
    wheel->transform()->SetLocalScale({1, 1, 1});
    wheel->transform()->SetLocalPosition({0, 0, 0});
  }
  const int n = static_cast<int>(glyphs.size());
  for (int i = 0; i < n; ++i) {
    ForbiddenContractGlyph* glyph = glyphs[static_cast<size_t>(i)];
    // The division is done in floats, as integers would give 0 for every i. Five glyphs stand at
    // 0, 72, 144, 216 and 288 degrees.
    glyph->ResetPosition(static_cast<float>(i) / static_cast<float>(n) * 360.0f,
                         glyphSpawnDistance);
    glyph->ResetGlyph();
    glyph->PulseScale();
  }
  ActivateGlyphTrail(false);
  SetAllGlyphsSignedMagnitude(0);
  // A negative time means the flight has not begun.
  signedTime_ = -1;
  shrinking_ = false;
}

void ForbiddenContractQTE::Start() {
  for (ForbiddenContractGlyph* glyph : glyphs) {
    glyph->Init([this](ForbiddenContractGlyph* g) { ActivateGlyph(g); });
  }
  InstantiateConnectingLines();
  // One pass runs at once, so the wheel already shows the contract's state when Start returns.
  Update();
}

void ForbiddenContractQTE::InstantiateConnectingLines() {
  if (connectingLineParent == nullptr || glyphs.empty()) return;
  const size_t n = glyphs.size();
  auto connect = [&](size_t from, size_t to) {
    // A jump of 0, or of a multiple of n, would join a glyph to itself.
    if (from == to) return;
    platform::GameObject* go = platform::GameObject::Create("Line", connectingLineParent);
    auto line = std::make_unique<ContractConnectingLine>();
    line->sprite = go->AddComponent<platform::Sprite>();
    line->sprite->SetSprite(platform::SpriteCollection::Get("TalentsCollection"), "contractLine");
    line->sprite->showName = false;
    line->sprite->size = {1, lineThickness};
    line->sprite->sortingOrder = 32;
    line->startColor = line->endColor = inactiveLineColor;
    line->SetPoints(glyphs[from]->transform()->localPosition(),
                    glyphs[to]->transform()->localPosition());
    line->Apply();
    // The glyphs hold plain pointers, while connectingLinesList owns the lines. The lines live on
    // the heap, so growth of that list does not move them. Take the pointers before the std::move
    // below, which empties `line`.
    glyphs[from]->linesOutList.push_back(line.get());
    glyphs[to]->linesInList.push_back(line.get());
    connectingLinesList.push_back(std::move(line));
  };
  for (size_t i = 0; i < n; ++i) {
    connect(i, (i + 1) % n);
    // With five glyphs and a jump of 2, the ring 0-1, 1-2 and so on is joined by the star 0-2,
    // 1-3, 2-4, 3-0, 4-1, ten lines in all. A negative jump counts as 0.
    connect(i, (i + static_cast<size_t>(std::max(0, lineJumpNum))) % n);
  }
}

void ForbiddenContractQTE::ActivateGlyph(ForbiddenContractGlyph* glyph) {
  ForbiddenContract* contract = ForbiddenContract::instance();
  const auto at = std::find(glyphs.begin(), glyphs.end(), glyph);
  if (contract == nullptr || at == glyphs.end()) return;
  // The position in `glyphs` is the contract's index for the glyph, here and in FollowContract, so
  // the list's order must not change during an offer.
  contract->ActivateGlyph(static_cast<int>(at - glyphs.begin()));
}

bool ForbiddenContractQTE::AllGlyphsAreSigned() const {
  return std::all_of(glyphs.begin(), glyphs.end(),
                     [](const ForbiddenContractGlyph* g) { return g->IsGlyphSigned; });
}

void ForbiddenContractQTE::SetAllGlyphsSignedMagnitude(float value) {
  const float c = std::clamp(value, 0.0f, 1.0f);
  const Color line = Mix(inactiveLineColor, activeLineColor, c);
  const Color sprite = Mix(inactiveGlyphColor, activeGlyphColor, c);
  for (ForbiddenContractGlyph* glyph : glyphs) {
    if (glyph->IsGlyphSigned) {
      glyph->SetColors(line, sprite);
      // The colours use the clamped value, the scale the value as passed.
      glyph->SetScale(value);
    } else {
      glyph->SetColors(inactiveLineColor, inactiveGlyphColor);
      glyph->SetScale(0);
    }
  }
}

void ForbiddenContractQTE::ResetAllGlyphs() {
  for (ForbiddenContractGlyph* glyph : glyphs) glyph->ResetGlyph();
}

void ForbiddenContractQTE::ActivateGlyphTrail(bool active) {
  for (ForbiddenContractGlyph* glyph : glyphs) glyph->SetBlackTrailAsActive(active);
}

void ForbiddenContractQTE::ShrinkOut() {
  shrinking_ = true;
  for (ForbiddenContractGlyph* glyph : glyphs) glyph->ShrinkOut(shrinkOutDuration);
}

void ForbiddenContractQTE::RotateFerrisWheel() {
  if (wheel == nullptr) return;
  ForbiddenContract* contract = ForbiddenContract::instance();
  if (contract && contract->CurrentState == ContractState::Signed) {
    // Adding to the current angle lets the wheel speed up without a jump.
    wheelRot.z += WHEEL_FAST_SPEED * platform::Time::deltaTime();
  } else {
    // Tied to the clock, not to the offer.
    wheelRot.z = std::fmod(wheelSpinSpeed * platform::Time::time(), 360.0f);
  }
  wheel->transform()->SetLocalEulerAngles(wheelRot);
  // The glyphs stay upright, like the cabins of a Ferris wheel.
  for (ForbiddenContractGlyph* glyph : glyphs) glyph->transform()->SetEulerAngles({0, 0, 0});
}

void ForbiddenContractQTE::FollowContract(ForbiddenContract& contract) {
  // The contract decides which glyphs are signed (a touch, the automatic signing, a lapsed
  // window); a glyph newly signed pulses.
  for (size_t i = 0; i < glyphs.size(); ++i) {
    const bool isSigned = contract.IsGlyphSigned(static_cast<int>(i));
    // The glyph's flag still holds the previous state here, which is how a change is noticed; it
    // is overwritten only after both checks.
    if (isSigned && !glyphs[i]->IsGlyphSigned) glyphs[i]->PulseScale();
    if (!isSigned && glyphs[i]->IsGlyphSigned) glyphs[i]->ResetGlyph();
    glyphs[i]->SetGlyphAsSigned(isSigned);
  }
  // Reads the flags just set, so it has to follow the loop.
  SetAllGlyphsSignedMagnitude(contract.SignatureStrength());
  if (contract.CurrentState == ContractState::Expiring && !shrinking_) ShrinkOut();
  // The check on signedTime_ starts the clock once, though the Signed state is seen on many
  // frames.
  if (contract.CurrentState == ContractState::Signed && signedTime_ < 0) {
    signedTime_ = 0;
    wheelSpinSpeed = WHEEL_FAST_SPEED;
  }
}

void ForbiddenContractQTE::FlyIn() {
  if (wheel == nullptr) return;
  signedTime_ += platform::Time::deltaTime();
  platform::Transform* t = wheel->transform();
  if (signedTime_ < kGrowSeconds) {
    const float s =
        1 + 2 * platform::EaseValue(platform::Ease::OutQuad, signedTime_ / kGrowSeconds);
    t->SetLocalScale({s, s, s});
    // Recorded on each growing frame, so the flight leaves from where the wheel last stood.
    flyFrom_ = t->position();
    return;
  }
  ActivateGlyphTrail(true);
  // Into the sword master's chest: its x and y, the wheel's own depth.
  PlayerController* sword = PlayerController::instance();
  // Looked up each frame, so the flight follows a moving sword master; without one the wheel
  // shrinks on the spot.
  const Vector3 target =
      sword ? sword->transform()->position() + Vector3{0, kSwordMasterChest, 0} : flyFrom_;
  const float p = std::min(1.0f, (signedTime_ - kGrowSeconds) / kFlySeconds);
  t->SetPosition({flyFrom_.x + (target.x - flyFrom_.x) * p,
                  flyFrom_.y + (target.y - flyFrom_.y) * p, flyFrom_.z});
  // Starts at 3, the size the growth ends on, so there is no jump. At 1.15 seconds p is 0.5 and
  // the scale 2.25; at 1.65 it is 0.
  const float s = 3 * (1 - platform::EaseValue(platform::Ease::InQuad, p));
  t->SetLocalScale({s, s, s});
}

void ForbiddenContractQTE::Update() {
  // Comes first, because it can start signedTime_, and the flight then begins in the same frame.
  if (ForbiddenContract* contract = ForbiddenContract::instance()) FollowContract(*contract);
  RotateFerrisWheel();
  if (signedTime_ >= 0) FlyIn();
}
