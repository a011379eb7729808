// The special monsters' indicators: shown exactly while the effect lasts, counting the boss
// defeats passed, the Kratos stacks in the legendary colour at their limit, and refreshed by a
// new language.
#include "battle/specials/SpecialGorakUIScript.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/specials/SpecialGorakTestFixture.h"
#include "data/LocalizationModel.h"
#include "foundation/GameEvents.h"
#include "foundation/ZVConst.h"
#include "platform/ui/Button.h"

namespace {

class SpecialGorakUIScriptTest : public SpecialGorakTestFixture {
 protected:
  // Leaves the label and tooltip in the fixture's fields, so a second call in one test would
  // replace them.
  template <typename Indicator>
  Indicator* MakeIndicator() {
    // The handles below are assigned after AddComponent, so Awake has to wait for them.
    platform::DeferAwakeScope defer;
    platform::GameObject* holder = platform::GameObject::Create("Indicator");
    auto* indicator = holder->AddComponent<Indicator>();
    // A child of its own, so hiding it leaves the object that carries the indicator active.
    platform::GameObject* shown = platform::GameObject::Create("Shown", holder);
    indicator->uiObject = shown;
    text = shown->AddComponent<MemoryTextMeshLabel>();
    indicator->textDisplay = text;
    auto* button = shown->AddComponent<platform::Button>();
    tip = shown->AddComponent<TooltipButton>();
    tip->button = button;
    indicator->toolTip = tip;
    return indicator;
  }
  bool Shown(SpecialGorakUIScript* indicator) const {
    return indicator->uiObject.Get()->activeSelf();
  }

  MemoryTextMeshLabel* text = nullptr;
  TooltipButton* tip = nullptr;
};

// A stack of 5 starts at 0/5. Four defeats leave 1, and 5 - 1 gives 4/5; the fifth removes the
// stack, so the text falls back to 0/5 instead of reaching 5/5.
TEST_F(SpecialGorakUIScriptTest, TheCounterRunsFromZeroToOneBeforeTheEndThenHides) {
  ServerVarsModel::radeduvozeGoldDuration = 5;
  // The kinds come before the indicator, whose Awake looks its kind up once.
  MakeKinds();
  auto* indicator = MakeIndicator<RadeduvozeUIScript>();
  engine_.Step();
  EXPECT_FALSE(Shown(indicator));
  radeduvoze->PerformDefeatAction(1);
  EXPECT_TRUE(Shown(indicator));
  EXPECT_EQ(text->GetText(), "0/5");
  for (int boss = 1; boss <= 4; ++boss) {
    radeduvoze->UpdateEffectEnd();
    GameEvents::StageChanged().Invoke(stage);  // ageing alone is announced by the stage change
  }
  EXPECT_EQ(text->GetText(), "4/5");
  EXPECT_TRUE(Shown(indicator));
  // No stage change is invoked here: expiry fires the kind's own event, which has to hide the
  // indicator by itself.
  radeduvoze->UpdateEffectEnd();
  EXPECT_FALSE(Shown(indicator));
  EXPECT_EQ(text->GetText(), "0/5");
  EXPECT_EQ(tip->titleLoc, "TITLE_RADEDUVOZE_TOOL_TIP");
}

// The length in force is 10, so 10 - 40 would be -30 without the clamp.
TEST_F(SpecialGorakUIScriptTest, AStackLongerThanTheLengthInForceNeverCountsBelowZero) {
  MakeKinds();
  auto* indicator = MakeIndicator<SnapUIScript>();
  engine_.Step();
  megaBomb->effectEndQueue = {40};  // from a longer multiplier
  // Assigning the queue directly fires nothing, so the test announces the change.
  megaBomb->EffectEndChangedDelegate.Invoke();
  EXPECT_TRUE(Shown(indicator));
  EXPECT_EQ(text->GetText(), "0/10");
}

// The limit of 2 gives one case below it and one exactly at it.
TEST_F(SpecialGorakUIScriptTest, KratosAtItsLimitShowsItsStacksInTheLegendaryColour) {
  ServerVarsModel::kratosMonsterStackCount = 2;
  MakeKinds();
  auto* indicator = MakeIndicator<KratosUIScript>();
  engine_.Step();
  kratos->PerformDefeatAction(1);
  EXPECT_TRUE(Shown(indicator));
  EXPECT_EQ(text->GetText(), "x1");
  kratos->PerformDefeatAction(1);
  EXPECT_EQ(text->GetText(), std::string(ZVConst::COLORHEX_LEGENDARY) + "x2</color>");
  // The tooltip title colours its stack count at any number, not just at the limit.
  EXPECT_NE(tip->titleLoc.find(ZVConst::COLORHEX_LEGENDARY), std::string::npos);
}

TEST_F(SpecialGorakUIScriptTest, AnIndicatorWithoutItsKindStaysHidden) {
  // No kinds at all: no model.
  auto* indicator = MakeIndicator<HaystUIScript>();
  engine_.Step();
  EXPECT_FALSE(indicator->specialGorak.Get());
  // The stage subscription exists even without a kind, so its handler must cope with the empty
  // handle.
  GameEvents::StageChanged().Invoke(stage);
  EXPECT_FALSE(Shown(indicator));
}

TEST_F(SpecialGorakUIScriptTest, ANewLanguageRefreshesTheTooltipAndTheText) {
  ServerVarsModel::haystMonsterBonusAmount = 0.15f;
  // Created before the indicator, because Awake subscribes to the language event just when an
  // instance exists.
  auto* localization =
      platform::GameObject::Create("Localization")->AddComponent<LocalizationModel>();
  ASSERT_EQ(LocalizationModel::instance, localization);
  MakeKinds();
  auto* indicator = MakeIndicator<HaystUIScript>();
  engine_.Step();
  hayst->PerformDefeatAction(1);
  EXPECT_NE(tip->descLoc.find("15"), std::string::npos);
  // This change and the next are silent, so the new values can reach the display through the
  // language handler alone.
  ServerVarsModel::haystMonsterBonusAmount = 0.3f;
  hayst->effectEndQueue = {18};  // changed without an announcement
  localization->LanguageChangedDelegate.Invoke(Language::English);
  EXPECT_NE(tip->descLoc.find("30"), std::string::npos);
  // 20 - 18 defeats left.
  EXPECT_EQ(text->GetText(), "2/20");
  EXPECT_TRUE(Shown(indicator));
}

}  // namespace
