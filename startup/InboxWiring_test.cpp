// The inbox panel in the loaded scenes: a record's reward shows a row per merged entry the
// player is shown (an owned title or avatar beside other entries, an endgame reward outside a
// season and an unknown avatar show none), the collected fade follows the record, an opened text
// moves the items below it by its real height, and a clan post is kept to 255 code points while
// it is typed, all with the real models.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/seasons/EndgameModel.h"
#include "foundation/ZVTime.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/core/Transform.h"
#include "ui/RichTextLabel.h"
#include "platform/ui/InputField.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/ScreenPress.h"
#include "profile/AvatarModel.h"
#include "profile/PlayerTitleModel.h"
#include "rewards/ui/RewardListItem.h"
#include "data/LocalizationModel.h"
#include "server/ServerVarsModel.h"
#include "startup/SeamReport.h"
#include "startup/StartupScenes.h"
#include "startup/StartupTestSupport.h"
#include "startup/account/AccountModel.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "telemetry/ui/AnnouncementPanelScript.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::Json;

// Drives the inbox of the loaded scenes through a scripted transport. A test builds records as
// JSON, Pull makes the model request them and answers that request, and a panel created afterwards
// shows them as items. The tests then call handlers or press buttons, answer the requests this
// causes and step the engine before they look at the live items. The account gets its id and token
// before InitServerAPI, and items are looked up afresh after a Rebuild or a server answer that may
// have replaced them.
class InboxWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ASSERT_TRUE(LoadRealScenes());
    inbox = AnnouncementModel::instance();
    AccountModel* account = AccountModel::instance();
    // A fatal failure in SetUp keeps the test body from running, so the tests can use inbox
    // without checking it again.
    ASSERT_NE(inbox, nullptr);
    ASSERT_NE(account, nullptr);
    account->playerID = "player-one-1";
    account->authToken = "tok-1";
    account->InitServerAPI();
    // Requests queued while the scenes loaded and the account started are dropped, so later counts
    // and answers concern what the test itself causes.
    transport->pending.clear();
  }
  // The server's inbox holds these records.
  void Pull(const Json& records) {
    // The order is fixed: the pull must have queued its request before there is anything to
    // answer, and the frame after it lets the model take the records in before a panel is built.
    inbox->PullFromServer();
    ASSERT_TRUE(transport->Answer("/v3.7/announcements/get", 200,
                                  Json{{"announcements", records}}.dump()));
    engine.Step();
  }
  // Builds a collectable mail. An empty reward stands for a mail without one, and the timestamp
  // decides the place in the list, where newer mails stand higher.
  static Json Mail(const std::string& id, const std::string& reward, const char* when) {
    return {{"AnnouncementID", id},     {"AnnouncementCategory", "SupportCollect"},
            {"Timestamp", when},        {"Title", {{"English", "Mail " + id}}},
            {"Description", {{"English", "A gift."}}}, {"Reward", reward}};
  }
  // Finds an item by its record's id, passing over handles whose object is gone and items without
  // a record. Null means the panel shows no such record. The pointer is borrowed from the panel
  // and should be fetched again once the list may have been rebuilt.
  AnnouncementListItem* Item(AnnouncementPanelScript* panel, const std::string& id) {
    for (auto& handle : panel->items) {
      AnnouncementListItem* item = handle.Get();
      if (item != nullptr && item->info && item->info->AnnouncementID == id) return item;
    }
    return nullptr;
  }
  // Each row's kind and value, in order.
  static std::vector<std::string> Rows(const AnnouncementListItem* item) {
    std::vector<std::string> rows;
    // Handles without a live object or without a RewardListItem are passed over, so the result
    // holds real rows only. A merged row of fifteen diamonds reads "Diamonds:15".
    for (const auto& handle : item->rewardRows) {
      const platform::GameObject* row = handle.Get();
      const RewardListItem* reward = row ? row->GetComponent<RewardListItem>() : nullptr;
      if (reward == nullptr) continue;
      rows.push_back(std::string(EnumName(reward->rewardID)) + ":" + reward->rewardString);
    }
    return rows;
  }
  void SetSeasonActive(bool active) {
    EndgameModel* season = EndgameModel::instance();
    ASSERT_NE(season, nullptr);
    const DateTime now = ZVTime::currentTimeUTC();
    season->CurrentSeasonID = 3;
    // Both cases keep the dates open, from a day ago to a day ahead, so the active id alone tells
    // them apart: 3 matches the player's season, -1 matches none.
    season->ActiveSeasonID = active ? 3 : -1;
    season->StartDate = now.AddDays(-1);
    season->EndDate = now.AddDays(1);
  }

  // Borrowed from the model's instance and fetched again in each SetUp, after the scenes have
  // loaded.
  AnnouncementModel* inbox = nullptr;
};

// Pulls one mail per case in a single answer, then rebuilds the panel for each case under that
// case's season. The second part collects one of these mails and checks that its rows remain.
TEST_F(InboxWiringTest, ARewardShowsARowPerMergedEntryThePlayerIsShown) {
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  AvatarModel* avatars = AvatarModel::instance();
  ASSERT_NE(titles, nullptr);
  ASSERT_NE(avatars, nullptr);
  std::vector<int> titleIds;
  for (const auto& title : titles->TitleInfoData) {
    // The entry for "no title" is left out because it is not a title a player can own. Any two
    // others will do: the first becomes the owned one, and the second must still be locked, which
    // the assertion after the unlock confirms.
    if (title.first != PlayerTitleModel::NO_TITLE_ID) titleIds.push_back(title.first);
  }
  ASSERT_GE(titleIds.size(), 2u);
  const int owned = titleIds[0], notOwned = titleIds[1];
  titles->UnlockTitle(owned, false);
  ASSERT_FALSE(titles->IsUnlocked(notOwned));
  std::vector<AvatarID> locked;
  for (AvatarID id : avatars->GetAllAvatarIDs()) {
    // Gathers avatars the player does not own yet. The first is then unlocked to play the owned
    // one and the second stays locked, so the test does not depend on which avatars a new player
    // starts with.
    if (id != AvatarID::None && !avatars->IsUnlocked(id)) locked.push_back(id);
  }
  ASSERT_GE(locked.size(), 2u);
  avatars->UnlockAvatar(locked[0], false);
  const std::string ownedAvatar(EnumName(locked[0])), lockedAvatar(EnumName(locked[1]));
  const std::string ownedTitle = std::to_string(owned), newTitle = std::to_string(notOwned);

  struct Case {
    const char* what;
    std::string reward;
    bool season;
    // What Rows must return, in order. A merged entry keeps the place of the first of its kind:
    // "Diamonds:5;Relics:2;Diamonds:10" gives "Diamonds:15" and then "Relics:2".
    std::vector<std::string> rows;
  };
  const Case cases[] = {
      {"an owned title alone shows its row", "Title:" + ownedTitle, false, {"Title:" + ownedTitle}},
      {"an owned title beside diamonds: only the diamonds", "Title:" + ownedTitle + ";Diamonds:5",
       false, {"Diamonds:5"}},
      {"a title not owned beside diamonds: both", "Title:" + newTitle + ";Diamonds:5", false,
       {"Title:" + newTitle, "Diamonds:5"}},
      {"the same kind is merged into one row", "Diamonds:5;Relics:2;Diamonds:10", false,
       {"Diamonds:15", "Relics:2"}},
      {"an owned avatar beside diamonds: only the diamonds", "Avatar:" + ownedAvatar + ";Diamonds:5",
       false, {"Diamonds:5"}},
      {"an avatar not owned beside diamonds: both", "Avatar:" + lockedAvatar + ";Diamonds:5", false,
       {"Avatar:" + lockedAvatar, "Diamonds:5"}},
      {"an avatar the table lacks beside diamonds: only the diamonds",
       "Avatar:NoSuchAvatar;Diamonds:5", false, {"Diamonds:5"}},
      {"seasonal relics outside a season: none", "SeasonalRelics:3;Diamonds:1", false,
       {"Diamonds:1"}},
      {"seasonal relics alone outside a season: none", "SeasonalRelics:3", false, {}},
      {"seasonal relics in the player's season: shown", "SeasonalRelics:3;Diamonds:1", true,
       {"SeasonalRelics:3", "Diamonds:1"}},
  };
  Json records = Json::array();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // The id carries the case's index, which is how the loop below finds the item again; "m3" is
    // therefore the fourth case, the merged diamonds.
    records.push_back(Mail("m" + std::to_string(i), cases[i].reward, "2020-01-01T00:00:00"));
  }
  records.push_back(Mail("plain", "", "2020-01-01T00:00:00"));
  Pull(records);
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    // The season is set before the rebuild because the rows are made during it. The item is looked
    // up after the rebuild for the same reason.
    SetSeasonActive(c.season);
    panel->Rebuild();
    AnnouncementListItem* item = Item(panel, "m" + std::to_string(i));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(Rows(item), c.rows);
    // This holds even where no row is expected, as with seasonal relics alone outside a season:
    // the section follows the record's reward text, not the number of rows.
    EXPECT_TRUE(item->rewardsGroup.Get()->activeSelf());
    EXPECT_EQ(item->rewardsTitleText.Get()->GetText(), "Rewards");
  }
  AnnouncementListItem* plain = Item(panel, "plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_FALSE(plain->rewardsGroup.Get()->activeSelf()) << "no reward, no reward section";
  EXPECT_TRUE(plain->rewardRows.empty());
  // The last case left the season active; it is ended here so that the collecting below starts
  // from the usual state.
  SetSeasonActive(false);

  // Collected, the rows stay under the fade; the collect button gives way to the label.
  AnnouncementListItem* mail = Item(panel, "m3");
  ASSERT_NE(mail, nullptr);
  EXPECT_FALSE(mail->rewardsCollectedFade.Get()->activeSelf());
  // Sends the collect request that the next line answers. The answer's count of 15 is the sum of
  // the mail's two diamond entries, 5 and 10.
  mail->RewardButtonHandler();
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/collect", 200,
                                R"({"rewards":[{"item_type":"diamonds","data":{"count":15}}]})"));
  engine.Step(3);
  // Looked up again, since the collected record may have caused new items to be built.
  mail = Item(panel, "m3");
  ASSERT_NE(mail, nullptr);
  EXPECT_TRUE(mail->info->Collected);
  EXPECT_TRUE(mail->rewardsCollectedFade.Get()->activeSelf());
  EXPECT_EQ(Rows(mail), (std::vector<std::string>{"Diamonds:15", "Relics:2"}));
  EXPECT_FALSE(mail->collectButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(mail->collectedText.Get()->gameObject()->activeSelf());
  panel->DestroyPanel(true);
  engine.Step();
}

// Gives the item's local height position. The axis points up, so an item that is pushed down gets
// a smaller value.
float Top(const AnnouncementListItem* item) { return item->transform()->localPosition().y; }

// Places are compared as differences from those measured while closed, so the test holds whatever
// the item's fixed parts measure. The three dates fall from first to third, which puts the long
// text on top with two items below it.
TEST_F(InboxWiringTest, AnOpenedTextMovesTheItemsBelowItByItsRealHeight) {
  std::string text;
  for (int line = 0; line < 12; ++line) text += "A line of the news that tells what is new.\n";
  Json first = Mail("first", "Diamonds:5", "2020-01-03T00:00:00");
  first["Description"] = {{"English", text}};
  Pull(Json::array({first, Mail("second", "Diamonds:5", "2020-01-02T00:00:00"),
                    Mail("third", "", "2020-01-01T00:00:00")}));
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step();
  ASSERT_EQ(panel->items.size(), 3u);
  AnnouncementListItem* opened = panel->items[0].Get();
  AnnouncementListItem* below = panel->items[1].Get();
  AnnouncementListItem* last = panel->items[2].Get();
  // The closed places are the reference for the rest of the test: opening must move both items by
  // the same amount, and closing must bring them back exactly here.
  const float belowClosed = Top(below), lastClosed = Top(last);
  // Closed, two items with one reward row each take the same height; one without rows less.
  EXPECT_NEAR(Top(opened) - belowClosed, belowClosed - lastClosed, 1e-4);
  EXPECT_LT(last->Layout(), below->Layout());
  const float frameClosed = opened->frameSprite.Get()->dimensions.y;

  opened->ToggleContent();
  // The expected shift is taken from the label's own measure after opening, not from a fixed
  // number, so a change of font or line width does not break the test.
  const float textHeight = opened->contentText.Get()->label()->preferredHeight();
  ASSERT_GT(textHeight, 1.0f) << "twelve lines";
  // The item grows by the difference, not by the whole text: a text 3.0 high moves the items below
  // by 2.7.
  const float moved = textHeight - 0.3f;  // the text in place of the one-line preview
  EXPECT_NEAR(Top(below), belowClosed - moved, 1e-4);
  EXPECT_NEAR(Top(last), lastClosed - moved, 1e-4);
  // The frame's dimensions are in pixels while the places are in world units, so the shift is
  // converted first. The tolerance is wider here because the numbers are larger by the same
  // factor.
  EXPECT_NEAR(opened->frameSprite.Get()->dimensions.y - frameClosed,
              moved * platform::Sprite::kPixelsPerUnit, 1e-2);
  EXPECT_NEAR(opened->contentText.Get()->label()->size.y, textHeight, 1e-4);

  opened->ToggleContent();
  EXPECT_NEAR(Top(below), belowClosed, 1e-4);
  EXPECT_NEAR(Top(last), lastClosed, 1e-4);
  // A rebuild starts every text closed, at the closed places.
  opened->ToggleContent();
  panel->Rebuild();
  // The items are read from the panel again instead of through the earlier pointers, which belong
  // to the list from before the rebuild.
  ASSERT_EQ(panel->items.size(), 3u);
  EXPECT_FALSE(panel->items[0].Get()->contentOpen);
  EXPECT_NEAR(Top(panel->items[1].Get()), belowClosed, 1e-4);
  panel->DestroyPanel(true);
  engine.Step();
}

// Each tab shows its emblem as a picture of its own beside the caption, the chosen tab's bright,
// the other's grey (drawn into the stretched tab, it was stretched with it under the caption), and
// every button's caption keeps a margin inside its button.
TEST_F(InboxWiringTest, TheTabsEmblemsStandBesideTheirCaptionsInsideTheButtons) {
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step();
  struct Tab {
    const platform::Handle<platform::Button>* button;
    const char* icon;
  };
  // The panel was created on the News tab, so the news emblem is expected in its "On" picture and
  // the clan emblem in its "Off" one.
  for (const Tab& tab : {Tab{&panel->newsTab, "inboxTabIconNewsOn"}, Tab{&panel->clanTab, "inboxTabIconClanOff"}}) {
    SCOPED_TRACE(tab.icon);
    platform::Button* button = tab.button->Get();
    ASSERT_NE(button, nullptr);
    platform::Transform* icon = button->transform()->Find("Icon");
    ASSERT_NE(icon, nullptr) << "the emblem is a picture of its own";
    const platform::Sprite* picture = icon->gameObject()->GetComponent<platform::Sprite>();
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->spriteName(), tab.icon);
    RichTextLabel* caption = button->GetComponentInChildren<RichTextLabel>();
    ASSERT_NE(caption, nullptr);
    // The label is centred on its position, so its left edge lies half a width to the left: at x
    // 0.4 with width 1.0 the edge is at -0.1. The emblem's right edge, worked out the same way,
    // may touch that line but not cross it.
    const float captionLeft = caption->transform()->localPosition().x - caption->label()->size.x / 2;
    EXPECT_LE(icon->localPosition().x + picture->size.x / 2, captionLeft) << "beside, not under";
  }
  for (const platform::Handle<platform::Button>* handle :
       {&panel->newsTab, &panel->clanTab, &panel->refreshButton, &panel->collectAllButton, &panel->postButton}) {
    platform::Button* button = handle->Get();
    ASSERT_NE(button, nullptr);
    SCOPED_TRACE(button->gameObject()->name());
    RichTextLabel* caption = button->GetComponentInChildren<RichTextLabel>(true);
    ASSERT_NE(caption, nullptr);
    const float x = caption->transform()->localPosition().x, half = caption->label()->size.x / 2;
    // The button's area is centred on zero and the caption must stay 0.1 inside it on either side.
    // With a hit width of 2.0 the caption has to lie between -0.9 and 0.9.
    EXPECT_GE(x - half, -button->hitSize.x / 2 + 0.1f);
    EXPECT_LE(x + half, button->hitSize.x / 2 - 0.1f);
  }
  panel->DestroyPanel(true);
  engine.Step();
}

// The post's keyboard keeps its text to 255 code points on every frame it is open; its yes
// sends what it holds, its close sends nothing.
TEST_F(InboxWiringTest, APostIsCutWhileItIsTypedAndSentOnlyWhenDone) {
  std::string long300;
  // A two-byte character tells a cut by code points from a cut by bytes: 255 of them take 510
  // bytes, whereas 255 bytes would end in the middle of a character.
  for (int i = 0; i < 300; ++i) long300 += "\xC3\xA9";  // two bytes a character
  struct Case {
    const char* what;
    std::string typed;
    // Chooses how the keyboard is left: true presses yes, false presses the small close button.
    bool done;
    int sent;
  };
  const Case cases[] = {
      {"300 characters are sent as their first 255", long300, true, 1},
      {"a short post is sent as typed", "Raid at nine!", true, 1},
      {"an empty post sends nothing", "", true, 0},
      {"a closed keyboard sends nothing", "Raid at nine!", false, 0},
  };
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::Clan);
  ASSERT_NE(panel, nullptr);
  engine.Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Drops whatever is still waiting, such as requests from opening the panel, so the count below
    // belongs to this case.
    transport->pending.clear();
    panel->OpenPostKeyboard();
    InputPanelScript* keyboard = panel->keyboard.Get();
    ASSERT_NE(keyboard, nullptr);
    platform::InputField* field = keyboard->inputField.Get();
    ASSERT_NE(field, nullptr);
    field->SetText(c.typed);
    // The text is set in one go, and the cut takes place during the frame that follows. Reading
    // the field before this step would show the uncut text.
    engine.Step();
    // The expected text comes from the shared cutting function, so this test is about when the cut
    // is applied and what is sent; the short texts pass through it unchanged.
    const std::string expected = InboxText::CutToCodePoints(c.typed, InboxText::kMaxPostCodePoints);
    EXPECT_EQ(field->text(), expected) << "cut on the frame after the typing";
    if (c.done) {
      keyboard->YesButtonHandler();
    } else {
      keyboard->SmallCloseButtonHandler();
    }
    engine.Step(2);
    EXPECT_EQ(panel->keyboard.Get(), nullptr) << "forgotten once closed";
    ASSERT_EQ(transport->Count("/v3.7/announcements/post"), c.sent);
    // Without a request there is no body to look at, and Find would have nothing to point to.
    if (c.sent == 0) continue;
    const int at = transport->Find("/v3.7/announcements/post");
    // Parsing is told not to throw: a missing or malformed body gives a discarded value, which
    // then fails the is_object check as an ordinary test failure.
    const Json body =
        Json::parse(transport->pending[static_cast<std::size_t>(at)].request.body.value_or(""),
                    nullptr, false);
    ASSERT_TRUE(body.is_object());
    EXPECT_EQ(body.value("description", ""), expected);
    // A refusal is enough to settle the request, as the test is about what was sent and not about
    // the post appearing in the list.
    ASSERT_TRUE(transport->Answer("/v3.7/announcements/post", 500, "{}"));
    engine.Step(2);
  }
  panel->DestroyPanel(true);
  engine.Step();
}

// A poll past its end asks for its results every few seconds until they come (a refused answer
// is asked again), then closes and shows each answer's share; one still running counts down.
TEST_F(InboxWiringTest, APollPastItsEndAsksForItsResultsUntilTheyComeThenShowsThem) {
  auto poll = [](const char* id, const char* ends, const char* state) {
    return Json{{"AnnouncementID", id},
                {"AnnouncementCategory", "Poll"},
                {"Timestamp", "2020-01-01T00:00:00"},
                {"Title", {{"English", "Tell us"}}},
                {"Collected", std::string(state) == "Submitted"},
                {"poll_state", state},
                {"poll_end_time", ends},
                {"poll_questions",
                 Json::array({{{"question_id", "q1"},
                               {"question_text", "Heroes or pets?"},
                               {"response_type", "Exclusive"},
                               {"answers", Json::array({{{"text", "Heroes"}, {"selected", true}},
                                                        {{"text", "Pets"}}})}}})}};
  };
  Pull(Json::array({poll("ended", "2020-02-01T00:00:00", "Submitted"),
                    poll("running", "2099-12-31T00:00:00", "Open")}));
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step(3);
  AnnouncementListItem* running = Item(panel, "running");
  ASSERT_NE(running, nullptr);
  EXPECT_EQ(running->pollTimerText.Get()->GetText().rfind("Ends in:", 0), 0u)
      << running->pollTimerText.Get()->GetText();
  AnnouncementListItem* ended = Item(panel, "ended");
  ASSERT_NE(ended, nullptr);
  // The items hold their records by the base type, so the poll's own fields need the cast. This
  // pointer is read again after the results arrive, which relies on the model updating the same
  // record in place.
  auto* record = dynamic_cast<PlayerPollAnnouncementInfo*>(ended->info.get());
  ASSERT_NE(record, nullptr);
  // The record was pulled as "Submitted"; with its end in the past it moves to Finalizing on its
  // own and asks for the results at once, hence the one request waiting below.
  EXPECT_EQ(record->PollState, PlayerPollAnnouncementInfo::State::Finalizing);
  EXPECT_EQ(ended->pollTimerText.Get()->GetText(), "This poll is over.");
  ASSERT_EQ(transport->Count("/v3.7/announcements/poll"), 1);
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/poll", 409,
                                R"({"_error":{"code":409,"message":"the poll has not ended"}})"));
  // Runs just past one interval, long enough for one more request but not for two.
  engine.RunFor(ServerVarsModel::playerPollFinalizationIntervalCheck + 0.1);
  // An answered request no longer counts as waiting, so the 1 here is a new request and not the
  // refused one.
  ASSERT_EQ(transport->Count("/v3.7/announcements/poll"), 1) << "asked again after the refusal";
  const Json results = {
      {"poll_questions",
       Json::array({{{"question_id", "q1"},
                     {"question_text", "Heroes or pets?"},
                     {"response_type", "Exclusive"},
                     {"answers", Json::array({{{"text", "Heroes"}, {"response_percent", 0.75}},
                                              {{"text", "Pets"}, {"response_percent", 0.25}}})}}})}};
  ASSERT_TRUE(transport->Answer("/v3.7/announcements/poll", 200, results.dump()));
  // A few frames are enough to take the results in but far less than the growing time, so the
  // checks that follow catch the bars on their way.
  engine.Step(3);
  EXPECT_EQ(record->PollState, PlayerPollAnnouncementInfo::State::Closed);
  ended = Item(panel, "ended");
  ASSERT_NE(ended, nullptr);
  ASSERT_FALSE(ended->answerButtons.empty());
  ASSERT_EQ(ended->answerButtons[0].size(), 2u);
  // Each share and bar grow from nothing to the answer's share over a second.
  ASSERT_EQ(ended->pollPercentTexts.size(), 1u);
  ASSERT_EQ(ended->pollPercentTexts[0].size(), 2u);
  // The sprite behind the bar, on the bar's parent, gives the full width that stands for 100
  // percent. With a back 200 wide, a share of 0.75 ends at 150 and one of 0.25 at 50.
  const float backWidth =
      ended->pollBars[0][0].Get()->gameObject()->transform()->parent()->gameObject()
          ->GetComponent<platform::Sprite>()->dimensions.x;
  const platform::Sprite* heroesBar = ended->pollBars[0][0].Get();
  const platform::Sprite* petsBar = ended->pollBars[0][1].Get();
  const RichTextLabel* heroes = ended->pollPercentTexts[0][0].Get();
  const RichTextLabel* pets = ended->pollPercentTexts[0][1].Get();
  EXPECT_TRUE(heroes->gameObject()->activeInHierarchy());
  EXPECT_LT(heroesBar->dimensions.x, 0.75f * backWidth) << "still growing";
  EXPECT_NE(heroes->GetText(), "75.0 %");
  // The small extra time carries the growth past its end, so the final texts and widths can be
  // compared exactly.
  engine.RunFor(AnnouncementListItem::kResultSeconds + 0.1);
  EXPECT_EQ(heroes->GetText(), "75.0 %");
  EXPECT_EQ(pets->GetText(), "25.0 %");
  EXPECT_FLOAT_EQ(heroesBar->dimensions.x, 0.75f * backWidth);
  EXPECT_FLOAT_EQ(petsBar->dimensions.x, 0.25f * backWidth);
  EXPECT_FALSE(ended->notificationPing.Get()->activeSelf()) << "a closed poll wants nothing";
  // Three intervals would have brought further requests if the asking had gone on.
  engine.RunFor(3 * ServerVarsModel::playerPollFinalizationIntervalCheck);
  EXPECT_EQ(transport->Count("/v3.7/announcements/poll"), 0) << "closed: asked no more";
  panel->DestroyPanel(true);
  engine.Step();
}

// A poll's answers are tick boxes the player presses: the words stand alone beside the box, a
// press ticks the answer (an exclusive question keeps one tick), and the time left reads after
// "Ends in:"; a poll without an end shows no countdown.
TEST_F(InboxWiringTest, APollsAnswersAreTickBoxesThePlayerPresses) {
  // Attaches the widgets' event system to the engine, because this test presses the boxes
  // themselves instead of calling ToggleAnswer.
  platform::Connection widgets = platform::UiEventSystem::Attach(engine.engine());
  auto poll = [](const char* id, const std::string& ends) {
    Json record = {{"AnnouncementID", id},
                   {"AnnouncementCategory", "Poll"},
                   {"Timestamp", "2020-01-01T00:00:00"},
                   {"Title", {{"English", "Tell us"}}},
                   {"poll_state", "Open"},
                   {"poll_questions",
                    Json::array({{{"question_id", "q1"},
                                  {"question_text", "Heroes or pets?"},
                                  {"response_type", "Exclusive"},
                                  {"answers", Json::array({{{"text", "Heroes"}}, {{"text", "Pets"}}})}}})}};
    // For a poll without an end the key is left out altogether, not sent as an empty text.
    if (!ends.empty()) record["poll_end_time"] = ends;
    return record;
  };
  // This is 53.5 hours ahead, shown as "2d 5h". The spare half hour absorbs the time the test
  // runs; with exactly 53 hours the text would soon fall to "2d 4h".
  const DateTime ends = ZVTime::currentTimeUTC().AddHours(2 * 24 + 5.5);
  Pull(Json::array({poll("timed", ends.ToString("s")), poll("endless", "")}));
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.RunFor(1.5);
  // The panel's own refresh, left unanswered, would keep the screen blocked: lifted.
  ScreenBlocker::Reset();
  AnnouncementListItem* endless = Item(panel, "endless");
  ASSERT_NE(endless, nullptr);
  EXPECT_FALSE(endless->pollTimerText.Get()->gameObject()->activeInHierarchy());
  AnnouncementListItem* item = Item(panel, "timed");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->pollTimerText.Get()->gameObject()->activeInHierarchy());
  EXPECT_EQ(item->pollTimerText.Get()->GetText(), "Ends in:2d 5h");
  ASSERT_EQ(item->answerButtons.size(), 1u);
  ASSERT_EQ(item->answerButtons[0].size(), 2u);
  ASSERT_EQ(item->answerChecks.size(), 1u);
  ASSERT_EQ(item->answerChecks[0].size(), 2u);
  // An answer counts as ticked only if its mark is really visible, parents included; a missing
  // mark counts as not ticked.
  auto ticked = [&](std::size_t a) {
    const platform::GameObject* mark = item->answerChecks[0][a].Get()->checkmark.Get();
    return mark != nullptr && mark->activeInHierarchy();
  };
  auto words = [&](std::size_t a) {
    return item->answerButtons[0][a].Get()->GetComponentInChildren<RichTextLabel>()->GetText();
  };
  EXPECT_EQ(words(0), "Heroes");
  EXPECT_EQ(words(1), "Pets");
  struct Press {
    std::size_t answer;
    bool heroes, pets;
  };
  // The presses build on one another: Heroes is ticked, Pets takes the tick over, and a second
  // press on Pets clears it, leaving the question without an answer.
  for (const Press& press : {Press{0, true, false}, Press{1, false, true}, Press{1, false, false}}) {
    SCOPED_TRACE(press.answer);
    EXPECT_PRESS(engine, item->answerButtons[0][press.answer].Get());
    EXPECT_EQ(ticked(0), press.heroes);
    EXPECT_EQ(ticked(1), press.pets);
    EXPECT_EQ(words(0), "Heroes") << "the tick is the box's, not the words'";
  }
  panel->DestroyPanel(true);
  engine.Step();
}

// A poll's submit button reads its state and is green only while it is open with every question
// answered (ticking the last answer turns it green); its own marker shows while it is open and
// wants answers; the percentages read with one decimal.
TEST_F(InboxWiringTest, APollsSubmitButtonAndMarkerFollowItsStateAndAnswers) {
  auto poll = [](const char* id, const char* state, bool collected, bool answered) {
    // With answered set, the first answer of both questions is selected, so the poll is either
    // complete or wholly unanswered and never in between.
    auto answers = [answered](const char* a, const char* b) {
      return Json::array({{{"text", a}, {"selected", answered}}, {{"text", b}}});
    };
    return Json{{"AnnouncementID", id},
                {"AnnouncementCategory", "Poll"},
                {"Timestamp", "2020-01-01T00:00:00"},
                {"Title", {{"English", std::string("Poll ") + id}}},
                {"Reward", "Diamonds:10"},
                {"Collected", collected},
                {"poll_state", state},
                {"poll_end_time", "2099-12-31T00:00:00"},
                {"poll_questions",
                 Json::array({{{"question_id", "q1"},
                               {"question_text", "Heroes or pets?"},
                               {"response_type", "Exclusive"},
                               {"answers", answers("Heroes", "Pets")}},
                              {{"question_id", "q2"},
                               {"question_text", "Which modes?"},
                               {"response_type", "Multiple"},
                               {"answers", answers("Raids", "Tournaments")}}})}};
  };
  struct Case {
    const char* id;
    const char* state;
    bool collected, answered;
    const char* caption;
    const char* art;
    // Whether the button reacts is apart from its colour: the unanswered open poll has the grey
    // art and still takes presses. The marker, in turn, also stays on for an answered poll until
    // it is submitted.
    bool reacts, marker;
  };
  const Case cases[] = {
      {"unanswered", "Open", false, false, "SUBMIT", "buttonDisable-9slice", true, true},
      {"answered", "Open", false, true, "SUBMIT", "buttonGreenSmall", true, true},
      {"collected", "Open", true, true, "COMPLETE", "buttonDisable-9slice", false, false},
      {"submitted", "Submitted", true, true, "COMPLETE", "buttonDisable-9slice", false, false},
      {"closed", "Closed", false, false, "CLOSED", "buttonDisable-9slice", false, false},
  };
  Json records = Json::array();
  for (const Case& c : cases) records.push_back(poll(c.id, c.state, c.collected, c.answered));
  Pull(records);
  AnnouncementPanelScript* panel = PanelFactory::CreateAnnouncementPanel(AnnouncementTab::News);
  ASSERT_NE(panel, nullptr);
  engine.Step(3);
  auto caption = [](const AnnouncementListItem* item) {
    return item->collectButton.Get()->GetComponentInChildren<RichTextLabel>()->GetText();
  };
  auto art = [](const AnnouncementListItem* item) {
    return item->collectButton.Get()->gameObject()->GetComponent<platform::Sprite>()->spriteName();
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    AnnouncementListItem* item = Item(panel, c.id);
    ASSERT_NE(item, nullptr);
    platform::Button* button = item->collectButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->gameObject()->activeSelf()) << "the button stays in view";
    EXPECT_EQ(caption(item), LocalizationModel::GetLocalizedString(c.caption));
    EXPECT_EQ(art(item), c.art);
    EXPECT_EQ(button->interactable, c.reacts);
    ASSERT_NE(item->notificationPing.Get(), nullptr);
    EXPECT_EQ(item->notificationPing.Get()->activeSelf(), c.marker);
  }

  AnnouncementListItem* item = Item(panel, "unanswered");
  // The arguments are the question and then the answer. The first call completes question one
  // alone; the next two tick both answers of the "Multiple" question, which keeps them side by
  // side.
  item->ToggleAnswer(0, 1);
  EXPECT_EQ(art(item), "buttonDisable-9slice") << "the second question has no answer yet";
  item->ToggleAnswer(1, 0);
  item->ToggleAnswer(1, 1);
  EXPECT_EQ(art(item), "buttonGreenSmall");
  // Ticking the same exclusive answer a second time takes it away, so the poll is incomplete again
  // and the green art must go, although question two still has its answers.
  item->ToggleAnswer(0, 1);
  EXPECT_EQ(art(item), "buttonDisable-9slice") << "the exclusive answer ticked off again";
  panel->DestroyPanel(true);
  engine.Step();

  struct Share {
    double fraction;
    const char* text;
  };
  // The text is rounded, not cut: 0.9996 is 99.96 percent and reads "100.0 %", while a third reads
  // "33.3 %". The two ends, 0 and 1, keep their decimal as well.
  for (const Share& share : {Share{0, "0.0 %"}, Share{0.25, "25.0 %"}, Share{1.0 / 3, "33.3 %"},
                             Share{0.9996, "100.0 %"}, Share{1, "100.0 %"}}) {
    EXPECT_EQ(AnnouncementListItem::PercentText(share.fraction), share.text) << share.fraction;
  }
}

}  // namespace
