// The horizontal currency sticker picks the background of its amount's width, and the made
// sticker takes the running event's look only while an event is known.
#include <gtest/gtest.h>

#include "events/holiday/HolidayTestFixture.h"
#include "events/holiday/ui/HolidayCurrencySticker.h"
#include "ui/PanelKit.h"

namespace {

using holiday_test::HolidayFixture;

class HolidayCurrencyStickerTest : public HolidayFixture {};

// The presets "P0" to "P2" take indexes 0 to 2, so "5" has length 1 and shows P1, "50" shows P2,
// and "5000" has length 4 and stops at the last one, P2.
TEST_F(HolidayCurrencyStickerTest, TheAmountsLengthPicksThePreset) {
  platform::GameObject* go = platform::GameObject::Create("Sticker");
  auto* sticker = go->AddComponent<HorizontalHolidayEventCurrencySticker>();
  sticker->amountText = PanelKit::AddText(go, "Amount", {0, 0, 0}, {1, 1});
  for (int i = 0; i < 3; ++i) sticker->imagePresets.emplace_back(PanelKit::AddGroup(go, "P" + std::to_string(i)));
  struct Case {
    std::string amount;
    int preset;
  };
  // One sticker goes through the cases in this order, so a preset left on from the case before
  // would fail the loop below; "" comes last and has to switch P2 off again.
  for (const Case& c : {Case{"5", 1}, Case{"50", 2}, Case{"5000", 2}, Case{"", 0}}) {
    SCOPED_TRACE(c.amount);
    sticker->SetAmountText(c.amount);
    EXPECT_EQ(sticker->shownPreset, c.preset);
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(sticker->imagePresets[static_cast<size_t>(i)].Get()->activeSelf(), i == c.preset);
    }
    // Preset 0 belongs to the empty amount, which leaves nothing to read, so the label's object is
    // off with it.
    EXPECT_EQ(sticker->amountText.Get()->gameObject()->activeSelf(), c.preset != 0);
    EXPECT_EQ(sticker->amountText.Get()->GetText(), c.amount) << "shown as given";
  }
  platform::GameObject::DestroyImmediate(go);
}

TEST_F(HolidayCurrencyStickerTest, AStickerIsMadeOnlyForAKnownEvent) {
  platform::GameObject* holder = platform::GameObject::Create("Holder");
  // Asked before the event reply is parsed, since the same holder has to give a sticker right
  // after it.
  EXPECT_EQ(HolidayEventCurrencySticker::Create(holder), nullptr);
  model->ParseEventInfoDict(EventReply(0), true);
  EXPECT_NE(HolidayEventCurrencySticker::Create(holder), nullptr);
  platform::GameObject::DestroyImmediate(holder);
}

}  // namespace
