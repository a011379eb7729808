/*
 * Builds the templates for floating texts and count badges, and shows both on request. Texts come
 * from the recycle pool and are returned to the caller; badges are instantiated for each showing
 * and destroy themselves when their timers run out. Awake fills hooks of the stage logic and the
 * monster model, so battle code can reach the queue through them, and OnDestroy drops those fills.
 * The template registrations are namespace-scope objects, set up by static initialisation and not
 * by the queue.
 */
#include "battle/drops/FadingTextQueue.h"

#include <algorithm>

#include "battle/monsters/MonsterModelHooks.h"
#include "battle/stage/StageLogicHooks.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"
#include "ui/HUD.h"


using platform::Color;
using platform::GameObject;
using platform::Vector3;

namespace {

constexpr char kBattleCollection[] = "BattleCollection";
// Texts draw over the pickups and the monsters.
constexpr int kTextOrder = 40;

GameObject* MakeFadingText(GameObject* parent) {
  GameObject* go = GameObject::Create("FadingText", parent);
  auto* label = go->AddComponent<platform::Label>();
  label->bold = true;
  label->wordWrap = false;
  label->sortingOrder = kTextOrder;
  go->AddComponent<FadingText>()->spriteText = label;
  return go;
}

// The icon and the text are child objects, so ShowText can offset and scale each one on its own
// while the badge's root carries the movement.
GameObject* MakeBadge(GameObject* parent) {
  GameObject* go = GameObject::Create("FadeTextMultiMonster", parent);
  auto* badge = go->AddComponent<FadeTextMultiMonster>();
  GameObject* icon = GameObject::Create("Icon", go);
  badge->sprite = icon->AddComponent<platform::Sprite>();
  badge->sprite->SetSprite(platform::SpriteCollection::Get(kBattleCollection), "monsterIcon");
  badge->sprite->showName = false;
  badge->sprite->sortingOrder = kTextOrder;
  GameObject* text = GameObject::Create("Text", go);
  badge->text = text->AddComponent<platform::Label>();
  badge->text->bold = true;
  badge->text->wordWrap = false;
  badge->text->sortingOrder = kTextOrder;
  return go;
}

const platform::TemplateRegistration textTemplate(FadingTextQueue::kTextTemplate, MakeFadingText);
const platform::TemplateRegistration badgeTemplate(FadingTextQueue::kBadgeTemplate, MakeBadge);

}  // namespace

void FadingTextQueue::Awake() {
  // A template name set beforehand wins; the default goes in first so that the base Awake finds a
  // name in place.
  if (spawnTemplate.empty()) spawnTemplate = kTextTemplate;
  RecycleQueue<FadingText>::Awake();
  SetInstance(this);
  // The callbacks look the queue up when they run instead of capturing this, so a call with no
  // current instance does nothing.
  battleFills_.push_back(FillSlot(&StageLogicHooks::showMultiMonsterText, [](int killed) {
    if (FadingTextQueue* queue = FadingTextQueue::instance()) queue->ShowMultiMonsterText(killed);
  }));
  battleFills_.push_back(FillSlot(&StageLogicHooks::showFamilyCountText, [](int members) {
    if (FadingTextQueue* queue = FadingTextQueue::instance()) queue->ShowFamilyCountText(members);
  }));
  // The monster model's special gold (x10 and jackpot) floats just under the coin counter.
  battleFills_.push_back(
      FillSlot(&MonsterModelHooks::showSpecialGoldText, [](const std::string& text, bool asian) {
        FadingTextQueue* queue = FadingTextQueue::instance();
        if (queue == nullptr) return;
        // Without a HUD or its coin counter the height is measured from 0.
        float y = 0;
        if (HUD* hud = HUD::instance()) {
          platform::GameObject* counter = hud->coinCounterGO.Get();
          if (counter != nullptr) y = counter->transform()->position().y;
        }
        queue->ShowText(text, Vector3{0, y - 1 - 100, -29.1f},
                        asian ? ZVBitmapFont::Gold10XAsian : ZVBitmapFont::GorakOrange, 1.7f, 0.3f,
                        0.3f, 0.5f);
      }));
}

void FadingTextQueue::OnDestroy() {
  // The fills are released before the base class's own teardown, the reverse of the order in
  // Awake.
  battleFills_.clear();
  RecycleQueue<FadingText>::OnDestroy();
}

FadingText* FadingTextQueue::ShowText(const ZVDouble& value, ZVBitmapFont font,
                                      const Vector3& position, const Color& tint, float size,
                                      float fadeTime, float upVelocity) {
  FadingText* text = GetRecycled();
  // If the pool hands out no label, nothing is shown and the caller gets null, so callers must
  // check the result. A label that is returned still belongs to the pool and may later carry
  // another text.
  if (!text) return nullptr;
  text->ShowText(ZVTool::ShowDoubleInShortString(value), font, position, fadeTime,
                 Vector3{0, upVelocity, 0}, tint, size);
  return text;
}

FadingText* FadingTextQueue::ShowText(std::string_view displayStr, const Vector3& position,
                                      ZVBitmapFont font, float textSize, float riseVelocity,
                                      float scaleVelocity, float fadetime) {
  FadingText* text = GetRecycled();
  if (!text) return nullptr;
  // Passing no tint picks the FadingText overload that multiplies the glyph colour by white, which
  // leaves it as FontColor defines it.
  text->ShowText(displayStr, font, position, fadetime, Vector3{0, riseVelocity, 0}, textSize,
                 scaleVelocity);
  return text;
}

void FadingTextQueue::ShowMultiMonsterText(int count) {
  // Each call makes a new badge outside the pool, so objectCount does not limit how many are on
  // screen.
  GameObject* go = platform::Templates::Instantiate(fadeTextMultiMonsterGO);
  auto* badge = go ? go->GetComponent<FadeTextMultiMonster>() : nullptr;
  if (!badge) return;
  go->SetLayer(0);
  if (badge->sprite) badge->sprite->gameObject()->SetLayer(0);
  if (badge->text) badge->text->gameObject()->SetLayer(0);
  // Drifts for 0.5 s, then fades for 2 s at 0.5 alpha per second, so the badge is about fully
  // transparent when it is destroyed.
  badge->ShowText("x" + std::to_string(count), ZVBitmapFont::GorakOrange, true, {0, 3, -29},
                  {0, 1, 0}, 1, 0.5f, 2, 1);
}

void FadingTextQueue::ShowFamilyCountText(int count) {
  GameObject* go = platform::Templates::Instantiate(fadeTextMultiMonsterGO);
  auto* badge = go ? go->GetComponent<FadeTextMultiMonster>() : nullptr;
  if (!badge) return;
  // Drifts for 1.5 s and fades for 1 s, which takes alpha from 1 to about 0.5, so the badge is
  // destroyed while still half visible. The text is scaled by 1.5 and the icon by 0.6.
  badge->ShowText("+" + std::to_string(count), ZVBitmapFont::GorakOrange, false, {0, 3, -29},
                  {0, 1, 0}, 1.5f, 1.5f, 1, 0.6f);
}

void FadeTextMultiMonster::ShowText(const std::string& displayStr, ZVBitmapFont textFont,
                                    bool isMultiMonster, const Vector3& position,
                                    const Vector3& moveVelocity, float size, float moveTime,
                                    float fadeTime, float imageScale) {
  transform()->SetPosition(position);
  if (sprite) {
    sprite->color = Color::White();
    sprite->SetSprite(isMultiMonster ? "monsterIcon" : "gorakFamily");
    // The offset is local to the badge's root, so the icon stays left of the root's position as
    // the badge drifts.
    sprite->transform()->SetLocalPosition(isMultiMonster ? Vector3{-0.65f, 0, 0}
                                                         : Vector3{-0.92f, 0, 0});
    sprite->transform()->SetLocalScale({imageScale, imageScale, imageScale});
  }
  font = textFont;
  if (text) {
    const Color glyphs = FadingText::FontColor(textFont);
    text->color = {glyphs.r, glyphs.g, glyphs.b, 1};
    text->SetText(displayStr);
    text->fontSize = 0.6f;
    text->transform()->SetLocalScale({size, size, size});
  }
  velocity = moveVelocity;
  moveTimer = moveTime;
  fadeTimer = fadeTime;
}

void FadeTextMultiMonster::Update() {
  Step(platform::Time::deltaTime());
}

void FadeTextMultiMonster::Step(float dt) {
  transform()->MoveBy(velocity * dt);
  // The move countdown has to finish before alpha changes; the drift itself goes on during the
  // fade, because MoveBy runs in both phases.
  if (moveTimer > 0) {
    moveTimer -= dt;
  } else if (fadeTimer > 0) {
    // A fixed rate: a full fade takes 2 s whatever the fade time.
    if (text) text->color.a = std::max(0.0f, text->color.a - 0.5f * dt);
    if (sprite) sprite->color.a = std::max(0.0f, sprite->color.a - 0.5f * dt);
    fadeTimer -= dt;
  } else if (gameObject()->activeSelf()) {
    GameObject::Destroy(gameObject());
  }
}
