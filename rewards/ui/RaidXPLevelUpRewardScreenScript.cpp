/*
 * Shows a raid level increase as seven groups that slide up and fade in, with the new level and
 * new damage sliding in beside the old ones. InitSetup fills in the texts and records the slide
 * positions, and PlayAnimation then starts a routine that launches the first groups. From there
 * each step is started by the completion callback of the one before, and the last callback sets
 * the reveal flag the routine is waiting for. Every tween started here is also stored in
 * tweensList, which is how SkipToEnd can stop them and place everything at its end state.
 */
#include "rewards/ui/RaidXPLevelUpRewardScreenScript.h"

#include "data/LocalizationModel.h"
#include "foundation/ZVTool.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "rewards/RewardRevealHooks.h"
#include "rewards/ui/RevealKit.h"
#include "server/ServerVarsModel.h"
#include "ui/RichTextLabel.h"

using platform::GameObject;
using platform::Vector3;
using platform::WaitForSeconds;

namespace {

platform::TweenService& Tweens() {
  return platform::TweenService::Instance();
}

struct GroupTiming {
  float drop, time, delay;
};
// Groups 5 and 7 (the value rows) rise less far and a little slower.
constexpr GroupTiming kTimings[7] = {{1, 0.3f, 0.2f},  {1, 0.3f, 0.4f},  {1, 0.25f, 0.9f},
                                     {1, 0.25f, 0.2f}, {0.3f, 0.35f, 0.25f},
                                     {1, 0.25f, 0.2f}, {0.3f, 0.35f, 0.25f}};

void SetAlpha(RichTextLabel* label, float a) {
  if (label) label->label()->color.a = a;
}

}  // namespace

void RaidXPLevelUpRewardScreenScript::Awake() {
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(
        texts->LanguageChangedDelegate.Connect([this](Language) { UpdateLanguage(); }));
  }
}

void RaidXPLevelUpRewardScreenScript::OnDestroy() {
  connections_.clear();
}

void RaidXPLevelUpRewardScreenScript::Start() {
  // The reveal set itself up when it started; the base start would clear its completion.
}

// A record of another type counts as levels 0 and 0. The skip limit is inclusive: with a minimum
// of 10, reaching level 10 allows the skip and level 9 does not.
void RaidXPLevelUpRewardScreenScript::InitSetup() {
  RewardPS::InitSetup();
  auto* record = dynamic_cast<const PlayerRaidXPLevelUpRewardAnimation*>(info.get());
  Init(record ? record->OldLevel : 0, record ? record->NewLevel : 0);
  isAnimSkipAllowed = newLevel >= ServerVarsModel::minRaidLevelToSkipAnimation;
}

// Only the fixed labels are rewritten here; the level and damage values are written by Init.
void RaidXPLevelUpRewardScreenScript::UpdateLanguage() {
  auto L = [](const char* id) { return LocalizationModel::GetLocalizedString(id); };
  RevealKit::SetText(title, L("RAID_LEVEL_INCREASE_TITLE"));
  RevealKit::SetText(descrTitle, L("RAID_LEVEL_INCREASE_REWARD_TITLE"));
  RevealKit::SetText(row1TextLabel, L("RAID_LEVELS"));
  RevealKit::SetText(row2TextLabel, L("RAID_DAMAGE"));
}

// Can run more than once: the texts are refreshed every time, the positions are taken only on the
// first call. A later call could find the groups in mid-slide and would record those places as
// their resting places.
void RaidXPLevelUpRewardScreenScript::Init(int iOldLevel, int iNewLevel) {
  oldLevel = iOldLevel;
  newLevel = iNewLevel;
  UpdateLanguage();
  const RewardRevealHooks& hooks = RewardRevealHooks::Get();
  const char* newFormat = " <sprite name=whitearrow> <color=#ffd641>{0}</color>";
  RevealKit::SetText(row1TextOldValue, hooks.raidTraitValue("PlayerLevel", oldLevel));
  RevealKit::SetText(row1TextNewValue,
                     ZVTool::Format(newFormat, hooks.raidTraitValue("PlayerLevel", newLevel)));
  RevealKit::SetText(row2TextOldValue, hooks.raidTraitValue("BaseDamage", oldLevel));
  RevealKit::SetText(row2TextNewValue,
                     ZVTool::Format(newFormat, hooks.raidTraitValue("BaseDamage", newLevel)));
  // The slide positions are taken once, from where the layout put the parts.
  if (setUp_) return;
  setUp_ = true;
  for (int i = 0; i < 7; ++i) {
    DisplayGroup& g = groups[i];
    GameObject* container = g.groupContainer.Get();
    const Vector3 p = container ? container->transform()->localPosition() : Vector3{};
    g.newPos = p;
    // The fifth group rests at y -1.1 with a drop of 0.3, so it starts at -1.4 and rises to -1.1.
    g.oldPos = {p.x, p.y - kTimings[i].drop, p.z};
    g.time = kTimings[i].time;
    g.delay = kTimings[i].delay;
  }
  auto positions = [](const platform::Handle<RichTextLabel>& value, Vector3& start, Vector3& end) {
    if (RichTextLabel* v = value.Get()) end = v->transform()->localPosition();
    // The new value comes in from 0.2 to the left: one resting at x 0.6 starts at 0.4.
    start = {end.x - 0.2f, end.y, end.z};
  };
  positions(row1TextNewValue, og1NewValStartPos, og1NewValEndPos);
  positions(row2TextNewValue, og2NewValStartPos, og2NewValEndPos);
}

void RaidXPLevelUpRewardScreenScript::SetAllAlpha(float alpha) {
  for (DisplayGroup& g : groups) {
    for (auto& s : g.spriteAssets) {
      if (platform::Sprite* sprite = s.Get()) sprite->color.a = alpha;
    }
    for (auto& t : g.textAssets) SetAlpha(t.Get(), alpha);
  }
  // The four value texts belong to no group's textAssets, because they fade at their own moments,
  // so they have to be set separately.
  for (auto* v : {&row1TextOldValue, &row1TextNewValue, &row2TextOldValue, &row2TextNewValue}) {
    SetAlpha(v->Get(), alpha);
  }
}

void RaidXPLevelUpRewardScreenScript::RunRewardAnimation() {
  InitSetup();
  PlayAnimation();
}

// Everything is made transparent before the routine starts, so nothing shows during the record's
// StartDelay.
void RaidXPLevelUpRewardScreenScript::PlayAnimation() {
  SetAllAlpha(0);
  if (playingAnimation_) StopRoutine(playingAnimation_);
  auto* record = dynamic_cast<const PlayerRaidXPLevelUpRewardAnimation*>(info.get());
  playingAnimation_ = StartRoutine(PlayRoutine(record ? record->StartDelay : 0));
}

// Moves and fades one group and calls onEnd once when it is done. A group without a container, or
// with nothing to fade, calls onEnd at once, so a missing part cannot stall the steps that follow.
void RaidXPLevelUpRewardScreenScript::StartGroup(DisplayGroup& g, std::function<void()> onEnd) {
  GameObject* container = g.groupContainer.Get();
  if (!container) {
    if (onEnd) onEnd();
    return;
  }
  container->SetActive(true);
  container->transform()->SetLocalPosition(g.oldPos);
  tweensList.push_back(Tweens().MoveLocal(container, g.newPos, g.time).SetDelay(g.delay));
  bool first = true;
  auto fade = [&](GameObject* go) {
    platform::TweenRef t = Tweens().Alpha(go, 1, g.time).SetDelay(g.delay);
    // Only the first fade carries the callback. All fades of a group share the same delay and
    // time, and attaching it to each would start the next step several times.
    if (first && onEnd) t.SetOnComplete(onEnd);
    first = false;
    tweensList.push_back(t);
  };
  for (auto& s : g.spriteAssets) {
    if (platform::Sprite* sprite = s.Get()) fade(sprite->gameObject());
  }
  for (auto& t : g.textAssets) {
    if (RichTextLabel* label = t.Get()) fade(label->gameObject());
  }
  if (first && onEnd) onEnd();
}

// Moves and fades a value over a quarter of a second, with onEnd on the fade. A missing label
// calls onEnd directly to keep the chain going.
void RaidXPLevelUpRewardScreenScript::SlideValue(const platform::Handle<RichTextLabel>& value,
                                                 Vector3 from, Vector3 to,
                                                 std::function<void()> onEnd) {
  RichTextLabel* label = value.Get();
  if (!label) {
    if (onEnd) onEnd();
    return;
  }
  label->transform()->SetLocalPosition(from);
  tweensList.push_back(Tweens().MoveLocal(label->gameObject(), to, 0.25f));
  tweensList.push_back(Tweens().Alpha(label->gameObject(), 1, 0.25f).SetOnComplete(onEnd));
}

platform::Routine RaidXPLevelUpRewardScreenScript::PlayRoutine(float startDelay) {
  co_await WaitForSeconds(startDelay);
  if (platform::Sprite* glow = bgGlow.Get()) {
    glow->transform()->SetLocalScale({0, 0, 1});
    tweensList.push_back(Tweens().Scale(glow->gameObject(), {2, 2, 1}, 1));
  }
  // The callbacks are run by the tween service and may fire after this component is gone, so they
  // hold a handle and do nothing once it no longer resolves.
  platform::Handle<RaidXPLevelUpRewardScreenScript> self(this);
  auto step = [self](auto next) {
    return [self, next] {
      if (auto* s = self.Get()) next(*s);
    };
  };
  // Counted from here, the third group ends at 1.15 s, the first value row at 1.75 and its slide
  // at 2.0; the second row ends at 2.6 and its slide at 2.85, which sets the reveal flag. Changing
  // a value in kTimings shifts all the steps after it.
  StartGroup(groups[0], {});
  StartGroup(groups[1], {});
  StartGroup(groups[2], step([step](RaidXPLevelUpRewardScreenScript& s) {
    s.StartGroup(s.groups[3], {});
    s.StartGroup(s.groups[4], step([step](RaidXPLevelUpRewardScreenScript& s) {
      s.SlideValue(s.row1TextNewValue, s.og1NewValStartPos, s.og1NewValEndPos,
                   step([step](RaidXPLevelUpRewardScreenScript& s) {
                     s.StartGroup(s.groups[5], {});
                     s.StartGroup(s.groups[6], step([step](RaidXPLevelUpRewardScreenScript& s) {
                       s.SlideValue(s.row2TextNewValue, s.og2NewValStartPos, s.og2NewValEndPos,
                                    step([](RaidXPLevelUpRewardScreenScript& s) {
                                      s.SetShouldReveal(true);
                                    }));
                     }));
                   }));
    }));
  }));
  // The old values come in with their rows.
  for (auto* v : {&row1TextOldValue, &row2TextOldValue}) {
    if (RichTextLabel* label = v->Get()) {
      // These delays are fixed numbers that must match the chain. The first row starts at 1.15 and
      // waits 0.25, giving 1.4; the second starts at 2.0 and waits 0.25, giving 2.25. The 0.35
      // equals the rows' own fade time, so a change to kTimings has to be carried over here.
      tweensList.push_back(Tweens().Alpha(label->gameObject(), 1, 0.35f).SetDelay(
          v == &row1TextOldValue ? 1.4f : 2.25f));
    }
  }
  while (!ShouldReveal()) co_await platform::NextFrame{};
  // Holds the finished picture for a moment. Two taps during this wait may already have ended the
  // reveal, hence the check before RunEnd.
  co_await WaitForSeconds(1.25f);
  if (!HasEnded()) RunEnd();
}

// Stops the routine and the tweens first and only then writes the end state; a tween still running
// would move or fade the parts again. With the routine gone, the reveal stays up until the next
// tap ends it.
void RaidXPLevelUpRewardScreenScript::SkipToEnd() {
  if (playingAnimation_) StopRoutine(playingAnimation_);
  playingAnimation_ = {};
  for (platform::TweenRef& t : tweensList) Tweens().Cancel(t.id(), false);
  tweensList.clear();
  SetAllAlpha(1);
  for (DisplayGroup& g : groups) {
    if (GameObject* c = g.groupContainer.Get()) {
      c->SetActive(true);
      c->transform()->SetLocalPosition(g.newPos);
    }
  }
  if (RichTextLabel* v = row1TextNewValue.Get()) v->transform()->SetLocalPosition(og1NewValEndPos);
  if (RichTextLabel* v = row2TextNewValue.Get()) v->transform()->SetLocalPosition(og2NewValEndPos);
}

// The first tap completes the picture if it is still building up, and otherwise is only counted.
// Any later tap ends the reveal, unless it has ended already. Taps made while skipping is not
// allowed are not counted.
void RaidXPLevelUpRewardScreenScript::DarkScreenClickedHandler() {
  if (!isAnimSkipAllowed) return;
  ++screenTaps;
  if (screenTaps == 1) {
    if (!ShouldReveal()) SkipToEnd();
    return;
  }
  if (!HasEnded()) RunEnd();
}

GameObject* RaidXPLevelUpRewardScreenScript::Build(GameObject* parent) {
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("RaidXPLevelUpRewardScreen", parent);
  auto* ps = root->AddComponent<RaidXPLevelUpRewardScreenScript>();
  RewardPS::BuildParts(root, ps);
  using RevealKit::AddSprite;
  using RevealKit::AddText;
  ps->bgGlow = AddSprite(root, "BgGlow", {0, 0.6f, 0.6f}, {2.4f, 2.4f}, "glow", {1, 0.85f, 0.4f, 0.8f});
  // The index counts from zero and the name from one: group(4, -1.1f) makes "Group5" and takes its
  // timing from kTimings[4]. The y given here becomes the resting place that Init reads.
  auto group = [&](int i, float y) -> GameObject* {
    GameObject* g = RevealKit::Child(root, "Group" + std::to_string(i + 1), {0, y, -0.3f});
    ps->groups[i].groupContainer = g;
    return g;
  };
  GameObject* g1 = group(0, 2.4f);
  ps->title = AddText(g1, "Title", {0, 0, 0}, {4.8f, 0.6f}, 0.38f);
  ps->groups[0].textAssets = {ps->title};
  GameObject* g2 = group(1, 1.2f);
  ps->groups[1].spriteAssets = {AddSprite(g2, "Emblem", {0, 0, 0}, {1.2f, 1.2f}, "playerRaidXP")};
  GameObject* g3 = group(2, 0.2f);
  ps->descrTitle = AddText(g3, "DescrTitle", {0, 0, 0}, {4.8f, 0.5f}, 0.26f);
  ps->groups[2].textAssets = {ps->descrTitle};
  GameObject* g4 = group(3, -0.6f);
  ps->row1TextLabel = AddText(g4, "Row1Label", {0, 0, 0}, {4.0f, 0.4f}, 0.22f);
  ps->groups[3].textAssets = {ps->row1TextLabel};
  GameObject* g5 = group(4, -1.1f);
  // This backing sprite is the only faded part of the group, so its fade is the one that starts
  // the slide of the new value.
  ps->groups[4].spriteAssets = {AddSprite(g5, "Row1Back", {0, 0, 0.05f}, {3.6f, 0.45f}, "backingSquare",
                                          {0, 0, 0, 0.5f})};
  // Both values hang under the row's container and rise with it, but are kept out of textAssets;
  // otherwise StartGroup would fade the new value in before SlideValue brings it on.
  ps->row1TextOldValue = AddText(g5, "Row1Old", {-0.6f, 0, 0}, {1.2f, 0.4f}, 0.24f);
  ps->row1TextNewValue = AddText(g5, "Row1New", {0.6f, 0, 0}, {1.8f, 0.4f}, 0.24f);
  GameObject* g6 = group(5, -1.8f);
  ps->row2TextLabel = AddText(g6, "Row2Label", {0, 0, 0}, {4.0f, 0.4f}, 0.22f);
  ps->groups[5].textAssets = {ps->row2TextLabel};
  GameObject* g7 = group(6, -2.3f);
  ps->groups[6].spriteAssets = {AddSprite(g7, "Row2Back", {0, 0, 0.05f}, {3.6f, 0.45f}, "backingSquare",
                                          {0, 0, 0, 0.5f})};
  ps->row2TextOldValue = AddText(g7, "Row2Old", {-0.6f, 0, 0}, {1.2f, 0.4f}, 0.24f);
  ps->row2TextNewValue = AddText(g7, "Row2New", {0.6f, 0, 0}, {1.8f, 0.4f}, 0.24f);
  return root;
}

namespace {
// Ties Build to the template path for PlayerRaidXPLevelUp during static initialization.
const platform::TemplateRegistration kRaidLevel(
    RewardPS::TemplatePath(RewardAnimationType::PlayerRaidXPLevelUp),
    RaidXPLevelUpRewardScreenScript::Build);
}  // namespace
