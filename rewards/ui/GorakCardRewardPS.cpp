/*
 * Plays the reveal of a card summon on a board of slots built in advance. RunRewardAnimation
 * starts RevealRoutine, which expands the reward record into single cards, puts each into the next
 * slot's item, flies the items in and turns them over. The items carry the look and the tweens,
 * while the routine carries the timing. didFinish joins the routine to the taps: until it is set,
 * a tap does not end the reveal from here. The routine ends the reveal itself only for an
 * automatic summon.
 */
#include "rewards/ui/GorakCardRewardPS.h"

#include <algorithm>
#include <random>

#include "foundation/ZVConst.h"
#include "foundation/ZVToolCollections.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/tween/TweenService.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RevealKit.h"
#include "ui/RichTextLabel.h"
#include "ui/UiAudio.h"

using platform::Color;
using platform::GameObject;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {

constexpr int kRows = 4;
constexpr float kCardW = 0.72f, kCardH = 0.95f;

platform::TweenService& Tweens() {
  return platform::TweenService::Instance();
}

Color RarityColor(int rarity) {
  switch (rarity) {
    case 4: return {1.0f, 0.58f, 0.15f, 1};
    case 3: return {0.75f, 0.35f, 0.95f, 1};
    case 2: return {0.3f, 0.55f, 0.95f, 1};
    default: return {0.5f, 0.6f, 0.55f, 1};
  }
}

// Build and RowsFor must agree on these sizes, so both ask here. Rows 0 to 3 hold 6, 7, 6 and 7
// cards, 26 slots in all.
int Capacity(int row) {
  return row % 2 == 0 ? 6 : 7;
}

}  // namespace

// Puts the slot back to face down, so an item can be used again after an earlier reveal. The card
// is stored because Reveal reads its rarity later.
void GorakCardRewardItem::Init(const GorakCardRewardInfo& info) {
  card = info;
  revealed = false;
  if (platform::Sprite* back = cardBack.Get()) {
    back->gameObject()->SetActive(true);
    back->color = {0.25f, 0.27f, 0.4f, 1};
  }
  RevealKit::Show(cardFace, false);
  RevealKit::SetText(cardName, info.cardId);
  RevealKit::Show(cardName, false);
  platform::SpriteCollection* sheet = platform::SpriteCollection::Get(kCollection);
  if (platform::Sprite* picture = sprite.Get()) {
    picture->SetSprite(sheet, info.cardId);
    picture->color = platform::Color::White();
    picture->transform()->SetLocalScale({1, 1, 1});
  }
  if (platform::Sprite* outline = spriteSilhouette.Get()) {
    outline->SetSprite(sheet, info.cardId + "Silhouette");
    outline->color = platform::Color::White();
    outline->transform()->SetLocalScale({1, 1, 1});
  }
}

void GorakCardRewardItem::Reveal(float duration) {
  revealed = true;
  if (platform::Sprite* face = cardFace.Get()) {
    face->gameObject()->SetActive(true);
    face->color = RarityColor(card.rarity);
    // Starting at zero width makes the face widen to full size, which reads as the card turning
    // over.
    face->transform()->SetLocalScale({0, 1, 1});
    Tweens().Scale(face->gameObject(), {1, 1, 1}, duration).ReplaceRunning(false);
  }
  RevealKit::Show(cardBack, false);
  RevealKit::Show(cardName, true);
  // The white outline fades off the card.
  platform::Handle<platform::Sprite> outline = spriteSilhouette;
  // Colour and alpha fall together: at t = 0.25 all four channels are 0.75, at t = 1 all are 0. A
  // handle is captured, so a step that comes after the sprite is gone does nothing.
  Tweens().Value(gameObject(), 0.0f, 1.0f, duration, [outline](float t) {
    if (platform::Sprite* s = outline.Get()) {
      const float v = 1 - std::clamp(t, 0.0f, 1.0f);
      s->color = {v, v, v, v};
    }
  });
  if (card.rarity == GorakCardRewardPS::kRareRarity3 || card.rarity == GorakCardRewardPS::kRareRarity4) {
    // Two ping-pong loops take the whole card up to revealRareScaleTo and back. This tween is on
    // the item and the turn is on the face, so the two do not fight over one scale.
    Tweens().Scale(gameObject(), revealRareScaleTo, revealRareScaleDur)
        .SetEase(platform::Ease::InOutSine)
        .SetLoops(2, platform::LoopType::PingPong)
        .ReplaceRunning(false);
  }
}

void GorakCardRewardItem::FadeOut(float duration) {
  Tweens().Alpha(gameObject(), 0, duration).SetRecursive().ReplaceRunning(false);
}

GorakCardRewardItem* GorakCardRewardItem::Create(GameObject* parent, int slot) {
  GameObject* go = RevealKit::Child(parent, "Card" + std::to_string(slot), {0, 0, 0});
  auto* item = go->AddComponent<GorakCardRewardItem>();
  item->cardBack = RevealKit::AddSprite(go, "Back", {0, 0, 0}, {kCardW, kCardH}, "backingSquare");
  item->cardFace = RevealKit::AddSprite(go, "Face", {0, 0, -0.01f}, {kCardW, kCardH}, "backingSquare");
  GameObject* picture = RevealKit::Child(go, "Sprite", {0, -kCardH * 0.4f, -0.015f});
  item->sprite = picture->AddComponent<platform::Sprite>();
  GameObject* outline = RevealKit::Child(go, "SpriteSilhouette", {0, -kCardH * 0.4f, -0.018f});
  item->spriteSilhouette = outline->AddComponent<platform::Sprite>();
  for (platform::Sprite* s : {item->sprite.Get(), item->spriteSilhouette.Get()}) {
    s->SetCollection(platform::SpriteCollection::Get(kCollection));
    // Picture and outline share size and anchor, so the silhouette lies over the picture until it
    // fades.
    s->size = {kCardW * 0.85f, kCardW * 0.97f};
    s->anchor = {0.5f, 0.04f};
    s->showName = false;
    if (const platform::Sprite* back = item->cardBack.Get()) s->sortingOrder = back->sortingOrder;
  }
  item->cardName = RevealKit::AddText(go, "Name", {0, -0.38f, -0.02f}, {kCardW, 0.2f}, 0.1f);
  return item;
}

// This and the getters below ask the hook on each call, so a change of the fast setting during a
// reveal applies from the next step that reads a time.
float GorakCardRewardPS::StartDelay() const {
  return RewardRevealHooks::Get().useFastSummon() ? startDelayFast : startDelay;
}
float GorakCardRewardPS::SpawnDuration() const {
  return RewardRevealHooks::Get().useFastSummon() ? spawnDurationFast : spawnDuration;
}
float GorakCardRewardPS::SpawnStagger() const {
  return RewardRevealHooks::Get().useFastSummon() ? spawnStaggerFast : spawnStagger;
}
float GorakCardRewardPS::RevealDelay() const {
  return RewardRevealHooks::Get().useFastSummon() ? revealDelayFast : revealDelay;
}
float GorakCardRewardPS::RevealDuration() const {
  return RewardRevealHooks::Get().useFastSummon() ? revealDurationFast : revealDuration;
}
float GorakCardRewardPS::EndDelay() const {
  return RewardRevealHooks::Get().useFastSummon() ? endDelayFast : endDelay;
}
float GorakCardRewardPS::FadeOutDuration() const {
  return RewardRevealHooks::Get().useFastSummon() ? fadeOutDurationFast : fadeOutDuration;
}

bool GorakCardRewardPS::ShouldPlayRareAnimation(int rarity) {
  return rarity == kRareRarity3 || rarity == kRareRarity4;
}

// Six cards give two rows, because a full row still adds the next: held goes to 6, then 13. Zero
// cards give one row.
int GorakCardRewardPS::RowsFor(int n) {
  int rows = 0, held = 0;
  while (held <= n) held += Capacity(rows++);
  return rows;
}

Vector3 GorakCardRewardPS::GetSpawnPosition() const {
  Vector3 at = transform()->position();
  at.z -= 1;
  return at;
}

void GorakCardRewardPS::RunRewardAnimation() {
  if (routine_) StopRoutine(routine_);
  routine_ = StartRoutine(RevealRoutine());
}

// HasEnded is asked after the base handler, so a reveal the base has just ended is not ended
// twice.
void GorakCardRewardPS::DarkScreenClickedHandler() {
  RewardPS::DarkScreenClickedHandler();
  if (didFinish && !HasEnded()) RunEnd();
}

platform::Routine GorakCardRewardPS::RevealRoutine() {
  co_await WaitForSeconds(StartDelay());
  std::vector<GorakCardRewardInfo> cards;
  // A record of another type leaves the list empty; the routine then runs through without cards
  // and still sets didFinish. An entry with count 3 becomes three cards in a row.
  if (auto* record = dynamic_cast<const GorakCardRewardAnimationInfo*>(info.get())) {
    for (const GorakCardRewardInfo& entry : record->rewardInfos) {
      for (int i = 0; i < entry.count; ++i) cards.push_back(entry);
    }
  }
  const int n = std::min(static_cast<int>(cards.size()), static_cast<int>(listItems.size()));
  const int rows = RowsFor(n);
  // Walking the built rows, not the count, keeps a result of 5, which 26 cards give, inside the
  // vector.
  for (int r = 0; r < static_cast<int>(rewardRows.size()); ++r) {
    RevealKit::Show(rewardRows[r], r < rows);
  }
  for (int i = 0; i < n; ++i) {
    if (GorakCardRewardItem* item = listItems[i].Get()) {
      item->transform()->SetPosition(ZVConst::POSITION_OFF_SCREEN);
      item->transform()->SetLocalScale({0, 0, 0});
      item->gameObject()->SetActive(true);
      item->Init(cards[i]);
    }
  }
  co_await platform::EndOfFrame{};
  const Vector3 spawn = GetSpawnPosition();
  for (int i = 0; i < n; ++i) {
    GorakCardRewardItem* item = listItems[i].Get();
    if (!item) continue;
    // The upper bound is held at 0.01 or more because the distribution needs a range that does not
    // run backwards. With a stagger of 0.3, each card starts 0.01 to 0.3 seconds late.
    const float delay = std::uniform_real_distribution<float>(
        0.01f, std::max(0.01f, SpawnStagger()))(ZVTool::SharedRandom());
    item->transform()->SetPosition(spawn);
    Tweens().MoveLocal(item->gameObject(), {0, 0, 0}, SpawnDuration())
        .SetEase(platform::Ease::OutBack)
        .SetDelay(delay)
        .ReplaceRunning(false);
    Tweens().Scale(item->gameObject(), {1, 1, 1}, SpawnDuration())
        .SetEase(platform::Ease::OutBack)
        .SetDelay(delay)
        .ReplaceRunning(false);
  }
  // The stagger is the longest delay a card can draw, so this outlasts the last flight: with the
  // default times 0.45 + 0.3 + 0.2 = 0.95 seconds, or 0.35 when fast.
  co_await WaitForSeconds(SpawnDuration() + SpawnStagger() + RevealDelay());
  auto& audio = UiAudio::Get();
  if (RewardRevealHooks::Get().useFastSummon()) {
    audio.playSound("Sparkle", "Special", 1);
    for (int i = 0; i < n; ++i) {
      if (GorakCardRewardItem* item = listItems[i].Get()) item->Reveal(RevealDuration());
    }
    co_await WaitForSeconds(RevealDuration());
  } else {
    for (int i = 0; i < n; ++i) {
      GorakCardRewardItem* item = listItems[i].Get();
      if (!item) continue;
      if (ShouldPlayRareAnimation(item->card.rarity)) {
        // Rare cards stay face down for now and are kept by rarity for the second pass.
        cardsByRarity[item->card.rarity].emplace_back(item);
        continue;
      }
      audio.playSound("Sparkle", "Special", 1);
      item->Reveal(RevealDuration());
      co_await platform::NextFrame{};
    }
    co_await WaitForSeconds(RevealDuration());
    if (!cardsByRarity.empty()) co_await WaitForSeconds(revealRareDelay);
    // Rarity 3 turns before rarity 4; a rarity without cards costs no wait.
    for (int rarity : {kRareRarity3, kRareRarity4}) {
      auto found = cardsByRarity.find(rarity);
      if (found == cardsByRarity.end() || found->second.empty()) continue;
      audio.playSound("Sparkle", "Special", 1);
      audio.playSound("FairyTap", "Special", 1);
      for (auto& handle : found->second) {
        if (GorakCardRewardItem* item = handle.Get()) item->Reveal(RevealDuration());
        co_await platform::NextFrame{};
      }
      co_await WaitForSeconds(revealRareDuration);
    }
  }
  co_await WaitForSeconds(EndDelay());
  if (RewardRevealHooks::Get().isAutoSummon()) {
    for (int i = 0; i < n; ++i) {
      if (GorakCardRewardItem* item = listItems[i].Get()) item->FadeOut(FadeOutDuration());
    }
    // Lets the fade play out before RunEnd, since the screen destroys the reveals once a wave has
    // ended.
    co_await WaitForSeconds(FadeOutDuration());
    didFinish = true;
    RunEnd();
    co_return;
  }
  didFinish = true;
}

GameObject* GorakCardRewardPS::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("GorakCardRewardPS", parent);
  auto* ps = root->AddComponent<GorakCardRewardPS>();
  RewardPS::BuildParts(root, ps);
  GameObject* board = RevealKit::Child(root, "Board", {0, 0.9f, -0.3f});
  int slot = 0;
  for (int r = 0; r < kRows; ++r) {
    GameObject* row = RevealKit::Child(board, "Row" + std::to_string(r),
                                       {0, -static_cast<float>(r) * (kCardH + 0.12f), 0});
    ps->rewardRows.emplace_back(row);
    const int capacity = Capacity(r);
    for (int i = 0; i < capacity; ++i) {
      // Centres the row on x = 0 with a pitch of 0.78: six cards run from -1.95 to 1.95, seven
      // from -2.34 to 2.34, so neighbouring rows are offset by half a pitch.
      const float x = (static_cast<float>(i) - (capacity - 1) / 2.0f) * (kCardW + 0.06f);
      GameObject* holder = RevealKit::Child(row, "Slot" + std::to_string(slot), {x, 0, 0});
      // The slot number runs on across rows, so listItems, and with it the card order, goes left
      // to right and top to bottom.
      GorakCardRewardItem* item = GorakCardRewardItem::Create(holder, slot++);
      item->gameObject()->SetActive(false);
      ps->listItems.emplace_back(item);
    }
    row->SetActive(false);
  }
  return root;
}

namespace {
const platform::TemplateRegistration kCards(RewardPS::TemplatePath(RewardAnimationType::GorakCard),
                                            GorakCardRewardPS::Build);
}  // namespace
