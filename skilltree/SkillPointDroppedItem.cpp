/*
 * Runs the tappable pickup for uncollected skill points. DropItem creates the one pickup or
 * refreshes the existing one; a small clip player with a queue takes it through rise, apex and
 * fall into an idle loop, and each clip start refreshes the count. A tap counts only in the idle
 * clip: it syncs the server time, then collects the points, then destroys the pickup. The static
 * serverLock spans that whole chain, so each way out of it has to release the lock.
 */
#include "skilltree/SkillPointDroppedItem.h"

#include "battle/BackgroundModel.h"
#include "battle/input/TouchableButton.h"
#include "battle/stage/StageLogicController.h"
#include "data/LocalizationModel.h"
#include "foundation/ZVTime.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/input/Collider2D.h"
#include "platform/io/Templates.h"
#include "platform/ui/Label.h"
#include "player/model/PlayerModel.h"
#include "presentation/FadeScript.h"
#include "skilltree/SkillTreeArt.h"
#include "ui/PanelModel.h"

namespace {

PlayerCurrencies* Currencies() {
  PlayerModel* player = PlayerModel::instance();
  return player ? &player->currencies() : nullptr;
}

// The pickup: its look, the tap target, the no-connection icon and the count, over the
// monsters and beside the other pickups. Scene data.
platform::GameObject* MakePickup(platform::GameObject* parent) {
  platform::GameObject* root = platform::GameObject::Create("SkillPointDrop", parent);
  root->AddComponent<platform::CircleCollider2D>()->radius = 0.6f;
  auto* button = root->AddComponent<TouchableButton>();
  SkillTreeArt::Look(root, "Look", "skillPointPickup", 31, {0.9f, 0.9f});
  platform::Sprite* icon =
      SkillTreeArt::Look(root, "NoConnection", "noConnection", 32, {0.5f, 0.5f});
  // Starts fully transparent; the icon shows only while a failed time sync fades it out.
  icon->SetColor({1, 1, 1, 0});
  platform::GameObject* count = platform::GameObject::Create("Count", root);
  count->transform()->SetLocalPosition({0, -0.55f, 0});
  auto* label = count->AddComponent<platform::Label>();
  auto* item = root->AddComponent<SkillPointDroppedItem>();
  item->touchableButton = button;
  item->noConnectionIcon = icon;
  item->numberText = label;
  return root;
}

// Registers the template during static initialisation, so DropItem can instantiate it by name.
const platform::TemplateRegistration pickupTemplate(SkillPointDroppedItem::kTemplate, MakePickup);

}  // namespace

// Lengths in seconds. A full drop takes 0.35 + 0.15 + 0.35 = 0.85 before the idle clip starts and
// the pickup can be tapped.
float SkillPointLWFSprite::Length(SkillPointAnimations clip) {
  switch (clip) {
    case SkillPointAnimations::Rise: return 0.35f;
    case SkillPointAnimations::Apex: return 0.15f;
    case SkillPointAnimations::Fall: return 0.35f;
    default: return 0.5f;
  }
}

// The new clip is stored before the event is raised, because UpdateText, which listens to it,
// reads Current().
void SkillPointLWFSprite::Play(SkillPointAnimations clip, bool loop) {
  current_ = clip;
  loop_ = loop;
  elapsed_ = 0;
  AnimationStarted.Invoke(clip);
}

// A looping clip, or None, does not end by itself, so the queue waits behind it; a clip played
// once gives way to the next in the queue when its length has passed.
void SkillPointLWFSprite::Advance(float seconds) {
  elapsed_ += seconds;
  while (!loop_ && current_ != SkillPointAnimations::None && elapsed_ >= Length(current_)) {
    elapsed_ -= Length(current_);
    if (queue_.empty()) {
      loop_ = true;  // the last clip holds its end
      return;
    }
    const Queued next = queue_.front();
    queue_.pop_front();
    Play(next.clip, next.loop);
  }
}

// A second drop while a pickup exists makes no new one and replays nothing; it only refreshes the
// count. Without the animation the pickup goes straight to idle and can be tapped at once.
void SkillPointDroppedItem::DropItem(bool doAnimation) {
  SkillPointDroppedItem* item = instance();
  if (!item) {
    GROUND_Y = BackgroundModel::GetGroundPos().y - 1.533f;
    platform::GameObject* root = platform::Templates::Instantiate(kTemplate);
    item = root ? root->GetComponent<SkillPointDroppedItem>() : nullptr;
    if (!item) return;
    root->transform()->SetPosition({-2.75f, GROUND_Y, -19});
    instance_ = item;
    if (doAnimation) {
      item->lwfSprite.PlayOnce(SkillPointAnimations::Rise);
      item->lwfSprite.QueueOnce(SkillPointAnimations::Apex);
      item->lwfSprite.QueueOnce(SkillPointAnimations::Fall);
      item->lwfSprite.QueueLoop(SkillPointAnimations::Idle);
    } else {
      item->lwfSprite.Loop(SkillPointAnimations::Idle);
    }
  }
  item->UpdateText();
}

// The clip player is a member and already exists here, unlike the tap target, so its event can be
// joined this early.
void SkillPointDroppedItem::Awake() {
  platform::Handle<SkillPointDroppedItem> self(this);
  if (StageLogicController* stage = StageLogicController::instance()) {
    stageChanged_ = stage->StageChangedDelegate.Connect([self](StageType) {
      if (SkillPointDroppedItem* item = self.Get()) item->StageChangedHandler();
    });
  }
  animationStarted_ = lwfSprite.AnimationStarted.Connect([self](SkillPointAnimations) {
    if (SkillPointDroppedItem* item = self.Get()) item->UpdateText();
  });
}

// The template sets the tap target after the component is added, so it is joined here.
void SkillPointDroppedItem::Start() {
  platform::Handle<SkillPointDroppedItem> self(this);
  if (touchableButton) {
    clicked_ = touchableButton->OnClick.Connect([self] {
      if (SkillPointDroppedItem* item = self.Get()) item->OnClickHandler();
    });
  }
}

void SkillPointDroppedItem::Update() {
  lwfSprite.Advance(platform::Time::deltaTime());
}

void SkillPointDroppedItem::OnDestroy() {
  stageChanged_.Disconnect();
  animationStarted_.Disconnect();
  clicked_.Disconnect();
  // Cleared only if it still points here, so a newer pickup would not be forgotten.
  if (instance_.Get() == this) instance_ = {};
}

// The count shows in the idle clip and from two points up: 3 gives "x3", while 1 gives an empty,
// hidden label. Missing player data counts as 0.
void SkillPointDroppedItem::UpdateText() {
  const PlayerCurrencies* currencies = Currencies();
  const int uncollected = currencies ? currencies->GetUncollectedSkillPoints() : 0;
  const bool shown = lwfSprite.Current() == SkillPointAnimations::Idle && uncollected >= 2;
  countText_ = shown ? "x" + std::to_string(uncollected) : "";
  if (numberText) {
    numberText->SetText(countText_);
    numberText->gameObject()->SetActive(shown);
  }
}

// A stage change shortens the drop. During the rise only the queue is changed, so the rise
// finishes and goes straight to the fall; at the apex the fall starts at once. Falling and idle
// pickups carry on.
void SkillPointDroppedItem::StageChangedHandler() {
  if (lwfSprite.Current() == SkillPointAnimations::Rise) {
    lwfSprite.ClearQueue();
    lwfSprite.QueueOnce(SkillPointAnimations::Fall);
    lwfSprite.QueueLoop(SkillPointAnimations::Idle);
  } else if (lwfSprite.Current() == SkillPointAnimations::Apex) {
    lwfSprite.ClearQueue();
    lwfSprite.PlayOnce(SkillPointAnimations::Fall);
    lwfSprite.QueueLoop(SkillPointAnimations::Idle);
  }
  UpdateText();
}

// Unlike a stage change, this cuts a rise short as well and starts the fall immediately.
void SkillPointDroppedItem::ThemeChangedHandler() {
  const SkillPointAnimations now = lwfSprite.Current();
  if (now == SkillPointAnimations::Rise || now == SkillPointAnimations::Apex) {
    lwfSprite.ClearQueue();
    lwfSprite.PlayOnce(SkillPointAnimations::Fall);
    lwfSprite.QueueLoop(SkillPointAnimations::Idle);
  }
}

void SkillPointDroppedItem::OnClickHandler() {
  // Taps during the drop, or while an earlier collection is unanswered, are ignored.
  if (lwfSprite.Current() != SkillPointAnimations::Idle || serverLock) return;
  ZVTime* time = ZVTime::instance();
  if (!time) return;
  // Taken after the time check, since returning there with the lock held would block later taps.
  // It is static, so it outlives this pickup and the replies release it even when the pickup is
  // gone.
  serverLock = true;
  platform::Handle<SkillPointDroppedItem> self(this);
  time->SyncServerTime(
      true,
      [self](const DateTime&) {
        // Looked up afresh, as the player model may have changed or gone while the sync was
        // pending.
        PlayerCurrencies* currencies = Currencies();
        if (!currencies) {
          serverLock = false;
          return;
        }
        currencies->CollectSkillPoints(
            [self] {
              serverLock = false;
              if (SkillPointDroppedItem* item = self.Get()) {
                platform::GameObject::Destroy(item->gameObject());
              }
            },
            [](const std::string& code) {
              // The pickup stays after a refusal, so the player can tap it again.
              serverLock = false;
              if (PanelModel* panels = PanelModel::instance()) {
                panels->CreateAlertPanel(LocalizationModel::GetLocalizedString("ERROR"), code);
              }
            });
      },
      [self] {
        serverLock = false;
        SkillPointDroppedItem* item = self.Get();
        if (!item || !item->noConnectionIcon) return;
        auto* fade = item->noConnectionIcon->gameObject()->GetComponent<FadeScript>();
        // The fade is added on the first failure and reused on later ones; each runs from opaque
        // to transparent over one second.
        if (!fade) fade = item->noConnectionIcon->gameObject()->AddComponent<FadeScript>();
        fade->Fade({1, 1, 1, 1}, {1, 1, 1, 0}, 1.0f, 0, false);
      });
}
