/*
 * Moves a banner through Enter, Loop, Exit and Close, one state after another, from Update.
 * OnEnable starts the run, and a timeInState_ of zero tells Update to call BeginState before it
 * adds the frame's time. The colour fades of the entry follow shownTime_ instead, because they
 * last into the loop. The second half builds the banner's objects in code and registers one
 * builder for each template path, so that a banner can be instantiated by its path.
 */
#include "presentation/BannerAnimationScript.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"

namespace {

// The built bar is 30 wide and centred on its object: at -20 its right end lies at -5, at 20 its
// left end lies at 5.
constexpr float kOffLeft = -20;
constexpr float kOffRight = 20;
constexpr float kCoverDelay = 0.3f;
constexpr float kBlueDelay = 0.7f;
constexpr float kExitCoverSeconds = 0.1f;

// A duration of zero or less counts as finished at once, even before the delay, and avoids a
// division by zero. Otherwise a time of 0.5 with delay 0.3 and 0.4 seconds gives 0.5.
float Progress(float time, float delay, float seconds) {
  return seconds <= 0 ? 1.0f : std::clamp((time - delay) / seconds, 0.0f, 1.0f);
}

platform::Color Mix(const platform::Color& a, const platform::Color& b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

void SetX(platform::Transform* t, float x) {
  platform::Vector3 p = t->localPosition();
  t->SetLocalPosition({x, p.y, p.z});
}

}  // namespace

void BannerAnimationScript::Awake() {
  objectStartingPositions_.clear();
  for (const ObjectToAnimate& item : objectsToAnimate) {
    platform::GameObject* go = item.objectTransform.Get();
    // An object that is gone still gets an entry, so that index i means the same object in both
    // lists.
    objectStartingPositions_.push_back(go ? go->transform()->localPosition() : platform::Vector3{});
  }
}

void BannerAnimationScript::OnEnable() {
  if (platform::Sprite* blue = bluebackground.Get()) {
    // The colour has to be remembered before the band turns white, or the fade would end in white.
    originalBlueBackgroundColor_ = blue->color;
    blue->color = platform::Color::White();
  }
  if (platform::Sprite* cover = whiteCover.Get()) cover->color = platform::Color::White();
  // The drift starts again from the places taken in Awake; the objects themselves are moved back
  // by BeginState on the first Update.
  objectCurrentPositions_ = objectStartingPositions_;
  SetX(transform(), kOffLeft);
  state_ = AnimState::Enter;
  timeInState_ = 0;
  shownTime_ = 0;
  ApplyText();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    // The callback holds this object, so the connection is kept and cut in OnDisable. A language
    // change while the banner shows rewrites the text with its suffix.
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) { ApplyText(); });
  }
}

void BannerAnimationScript::OnDisable() {
  language_.Disconnect();
  // Hidden mid-flash, the band takes its colour back, so that a showing again remembers its
  // colour and not the flash's white (white words on a white band).
  if (platform::Sprite* blue = bluebackground.Get()) blue->color = originalBlueBackgroundColor_;
}

void BannerAnimationScript::ApplyText() {
  platform::Label* label = text.Get();
  // Without a text id the label keeps the words it already has.
  if (label == nullptr || textLocalizationID.empty()) return;
  std::string shown = LocalizationModel::GetLocalizedString(textLocalizationID);
  if (!textSuffix.empty()) shown += " " + textSuffix;
  label->SetText(shown);
}

// Runs when a state begins. If a frame takes no time, timeInState_ stays zero and the next Update
// runs this again; Enter and Exit then only set the same values once more. Loop needs no
// preparation.
void BannerAnimationScript::BeginState() {
  switch (state_) {
    case AnimState::Enter:
      SetX(transform(), kOffLeft);
      for (size_t i = 0; i < objectsToAnimate.size() && i < objectCurrentPositions_.size(); ++i) {
        if (platform::GameObject* go = objectsToAnimate[i].objectTransform.Get()) {
          go->transform()->SetLocalPosition(objectCurrentPositions_[i]);
        }
      }
      break;
    case AnimState::Exit:
      // The exit flash grows from the alpha the cover has now, so it does not jump if a short loop
      // ends before the entry's fade does.
      if (platform::Sprite* cover = whiteCover.Get()) exitCoverFrom_ = cover->color.a;
      break;
    case AnimState::Close:
      if (parentClose) {
        parentClose();
      } else {
        platform::GameObject::Destroy(gameObject());
      }
      break;
    default: break;
  }
}

void BannerAnimationScript::Update() {
  if (state_ == AnimState::Null) return;
  if (timeInState_ == 0) {
    BeginState();
    // Close is handled before any time is added, and Null then keeps later Updates from closing a
    // second time.
    if (state_ == AnimState::Close) {
      state_ = AnimState::Null;  // closed once
      return;
    }
  }
  const float dt = platform::Time::deltaTime();
  timeInState_ += dt;
  shownTime_ += dt;
  // The flash clears and the bar takes its colour a moment after the slide, whatever the state.
  platform::Sprite* cover = whiteCover.Get();
  // With the default times the cover stays white until 0.3 s and is clear at 0.7 s, while the band
  // stays white until 0.7 s and has its colour at 1.1 s, well into the loop. Exit is left out
  // because it lights the cover again, and this fade would overwrite that.
  if (state_ != AnimState::Exit) {
    if (cover != nullptr) {
      cover->color = {1, 1, 1, 1 - Progress(shownTime_, kCoverDelay, enterDuration)};
    }
    if (platform::Sprite* blue = bluebackground.Get()) {
      blue->color = Mix(platform::Color::White(), originalBlueBackgroundColor_,
                        Progress(shownTime_, kBlueDelay, enterDuration));
    }
  }
  float seconds = 0;
  switch (state_) {
    case AnimState::Enter:
      seconds = enterDuration;
      // After 0.1 s of a 0.4 s entry the bar stands at -15.
      SetX(transform(), kOffLeft * (1 - Progress(timeInState_, 0, enterDuration)));
      break;
    case AnimState::Loop: {
      seconds = loopDuration;
      const float t = Progress(timeInState_, 0, loopDuration);
      for (size_t i = 0; i < objectsToAnimate.size() && i < objectCurrentPositions_.size(); ++i) {
        if (platform::GameObject* go = objectsToAnimate[i].objectTransform.Get()) {
          platform::Vector3 from = objectCurrentPositions_[i];
          // The place is worked out from the loop's start and not added to frame by frame, so the
          // frame rate does not change it. The speed is the distance of the whole loop: 0.3 moves
          // a part by 0.3 however long the loop lasts.
          go->transform()->SetLocalPosition({from.x + objectsToAnimate[i].speed * t, from.y, from.z});
        }
      }
      break;
    }
    case AnimState::Exit:
      seconds = exitDuration;
      if (cover != nullptr) {
        cover->color = {1, 1, 1,
                        exitCoverFrom_ + (1 - exitCoverFrom_) *
                                             Progress(timeInState_, 0, kExitCoverSeconds)};
      }
      // With the default times the cover is fully white after 0.1 s, when the bar has only reached
      // 5.
      SetX(transform(), kOffRight * Progress(timeInState_, 0, exitDuration));
      break;
    default: break;
  }
  // Progress is clamped, so the frame that passes the end has already put the bar exactly on its
  // last place. Time beyond the end is dropped, not carried into the next state.
  if (timeInState_ <= seconds) return;
  timeInState_ = 0;
  if (state_ == AnimState::Loop) {
    // The next showing starts from where the parts drifted to.
    for (size_t i = 0; i < objectsToAnimate.size() && i < objectCurrentPositions_.size(); ++i) {
      if (platform::GameObject* go = objectsToAnimate[i].objectTransform.Get()) {
        objectCurrentPositions_[i] = go->transform()->localPosition();
      }
    }
  }
  // Relies on the numeric order of AnimState; a new state has to be put in at its place in the
  // run.
  state_ = static_cast<AnimState>(static_cast<int>(state_) + 1);
}

namespace {

// A bar across the battlefield, wide enough for a tablet's screen: the coloured band on a gold
// edge, its flash and its text.
platform::GameObject* BuildBanner(platform::GameObject* parent, const char* name,
                                  const char* textId, platform::Color band) {
  constexpr int kOrder = 60;
  constexpr float kWidth = 30;
  constexpr float kHeight = 1.1f;
  platform::GameObject* root = platform::GameObject::Create(name, parent);
  // Plain boxes tinted by their colour: the flash must start white.
  platform::SpriteCollection* ui = platform::SpriteCollection::Get("UICollection");
  auto addBox = [&](platform::GameObject* go, platform::Vector2 size, platform::Color color,
                    int order) {
    auto* sprite = go->AddComponent<platform::Sprite>();
    sprite->SetSprite(ui, "white");
    sprite->showName = false;
    sprite->size = size;
    sprite->color = color;
    sprite->sortingOrder = order;
    return sprite;
  };
  auto* script = root->AddComponent<BannerAnimationScript>();
  platform::GameObject* edge = platform::GameObject::Create("Edge", root);
  // The edge is 0.12 taller than the band, which leaves 0.06 of gold above and below. The cover
  // has the edge's height, so the flash hides the gold too.
  addBox(edge, {kWidth, kHeight + 0.12f}, {1, 0.86f, 0.35f, 1}, kOrder);
  platform::GameObject* blue = platform::GameObject::Create("BlueBackground", root);
  blue->transform()->SetLocalPosition({0, 0, -0.01f});
  script->bluebackground = addBox(blue, {kWidth, kHeight}, band, kOrder + 1);
  platform::GameObject* label = platform::GameObject::Create("Text", root);
  label->transform()->SetLocalPosition({0, 0, -0.03f});
  auto* text = label->AddComponent<platform::Label>();
  text->fontSize = 0.5f;
  text->bold = true;
  text->size = {6.5f, kHeight};
  text->enableAutoSizing = true;
  text->fontSizeMin = 0.25f;
  text->fontSizeMax = 0.5f;
  text->sortingOrder = kOrder + 5;  // the flash lights the band, not the words
  script->text = platform::Handle<platform::Label>(text);
  // The text drifts a little while the banner stays.
  script->objectsToAnimate.push_back({platform::Handle<platform::GameObject>(label), 0.3f});
  script->textLocalizationID = textId;
  platform::GameObject* cover = platform::GameObject::Create("WhiteCover", root);
  cover->transform()->SetLocalPosition({0, 0, -0.04f});
  script->whiteCover = addBox(cover, {kWidth, kHeight + 0.12f}, platform::Color::White(), kOrder + 4);
  return root;
}

// The bool exists for its initialiser, which registers the builders during static initialisation,
// before any code asks for a template.
const bool kBannersRegistered = [] {
  platform::Templates::Register(BannerTemplates::kMaxStage, [](platform::GameObject* parent) {
    return BuildBanner(parent, "MaxStageBanner", "REACHED_STAGE", {0.16f, 0.36f, 0.78f, 1});
  });
  platform::Templates::Register(BannerTemplates::kCraftingPower, [](platform::GameObject* parent) {
    return BuildBanner(parent, "CraftingPowerBanner", "CRAFTING_POWER", {0.45f, 0.2f, 0.7f, 1});
  });
  platform::Templates::Register(BannerTemplates::kRaidCardUpgrade, [](platform::GameObject* parent) {
    return BuildBanner(parent, "RaidCardUpgradeBanner", "RAID_CARD_UPGRADE_SUMMARY_TITLE",
                       {0.7f, 0.3f, 0.12f, 1});
  });
  return true;
}();

}  // namespace
