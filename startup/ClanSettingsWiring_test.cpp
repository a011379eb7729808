// The clan's settings, search filter, leaderboards and information through the real loading and
// play scenes, reached from the clan panel: a leader edits the settings (a requirement, the
// tags) and renames the clan while a member sees them read-only and cannot save; the search's
// filter sends the wanted tags and lists the best matches first; the leaderboard opens from the
// information tab with the own clan marked; a clan's information dialog shows its texts as typed
// and offers the join only to a player who qualifies. The server's answers have the shapes the
// game server gives.
#include <gtest/gtest.h>

#include "clan/ui/ClanMemberListItemScript.h"

#include <algorithm>
#include <string>

#include "clan/ClanHooks.h"
#include "clan/ClanLoyaltyController.h"
#include "clan/ClanModel.h"
#include "clan/battlefield/ClanShipController.h"
#include "player/screens/StatsDisplayScript.h"
#include "clan/ui/ClanCratePanel.h"
#include "clan/ui/ClanFindPanels.h"
#include "clan/ui/ClanInfoPanels.h"
#include "clan/ui/ClanLeaderboardPanels.h"
#include "clan/ui/ClanMemberListPanel.h"
#include "clan/ui/ClanScreens.h"
#include "clan/ui/ClanSearchFilter.h"
#include "clan/ui/ClanSettingsPanels.h"
#include "clan/ui/CrateDropNotification.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RichText.h"
#include "player/model/PlayerModel.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/SmallEditPlayerPanelScript.h"
#include "raid/modes/clan/ui/ClanAttackSubPanel.h"
#include "raid/modes/clan/ui/ClanPreviousContributionsPanel.h"
#include "raid/modes/master/ui/ContributionListItemScript.h"
#include "server/ServerVarsModel.h"
#include "data/LocalizationModel.h"
#include "startup/StartupTestSupport.h"
#include "platform/ui/UiEventSystem.h"
#include "testing/ScreenPress.h"
#include "ui/ScreenBlocker.h"
#include "testing/HookSnapshot.h"
#include "tutorials/TutorialFingerScript.h"
#include "tutorials/TutorialModel.h"
#include "ui/AlertPanelScript.h"
#include "ui/HUD.h"
#include "platform/gfx/Camera.h"
#include "ui/PanelModel.h"
#include "ui/ZVInputFieldScript.h"

namespace {

using Json = platform::Json;

// Fixture for driving the clan screens end to end. A test puts clan state straight into the model,
// presses real widgets, reads the request that a press left pending in the transport, answers it
// by hand and steps the engine so that the panels take the answer in. Nothing is answered by
// itself, so a fetch left open stays open and can hold the screen against the next press.
class ClanSettingsWiringTest : public startup_test::StartupTest {
 protected:
  void SetUp() override {
    // The base fixture goes first: the engine and the transport used below belong to it.
    StartupTest::SetUp();
    // Touches reach the widgets, as in the game.
    widgets_ = platform::UiEventSystem::Attach(engine.engine());
    // A fatal failure in SetUp keeps gtest from running the test body, so the tests can rely on
    // loaded scenes and a non-null model without checking again.
    ASSERT_TRUE(LoadRealScenes());
    // The account's start-up requests wait for a server that never answers here; their block
    // would lie over every press.
    ScreenBlocker::Reset();
    // P0 is the code that Join gives to the first member. The hook and that record have to agree,
    // because this is how the player is recognised in the member list and the role passed to Join
    // takes effect.
    ClanHooks::Get().playerCode = [] { return std::string("P0"); };
    model = ClanModel::instance();
    ASSERT_NE(model, nullptr);
  }

  // The player in a clan of three, with the role given.
  void Join(const std::string& role) {
    // The role given goes to P0 alone. Bo is a leader in every case, even when P0 is one too, and
    // Cy carries no role at all. The clan has neither a country nor a privacy flag. The record is
    // kept in a member so that later fetches can be answered with the same clan.
    joined = Json{{"clan_code", "CLAN01"},
                  {"name", "Skyriders"},
                  {"description", "We raid"},
                  {"min_stage", 0},
                  {"tags", Json::array({"chatty"})},
                  {"clanMembers", Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", role}},
                                               {{"player_code", "P1"}, {"name", "Bo"}, {"role", "Leader"}},
                                               {{"player_code", "P2"}, {"name", "Cy"}}})}};
    // The clan goes into the model without a request, so a test begins with membership in place
    // and with nothing pending on account of it.
    model->SetMyClan(Clan(joined));
    // Told about the raids already: the welcome would stand over the clan panel.
    model->hasSeenRaidWelcomePanel = true;
  }
  // The record Join built, sent back as the server's answer by OpenInfoTab and the member-list
  // test. Answering with it keeps the role chosen for the test through the refresh. It is null
  // until Join runs, so Join comes before OpenInfoTab.
  Json joined;

  // Finds an open panel by its dynamic type, taking the first match in the order of the panel
  // list. A panel already marked for destruction counts as closed even while its object still
  // exists, which lets a test check a closing right after the handler. The result is null when
  // none is open, and a pointer obtained earlier must not be used once its panel has gone.
  template <typename P>
  static P* Open() {
    for (const auto& handle : PanelModel::allPanels()) {
      if (auto* panel = dynamic_cast<P*>(handle.Get()); panel && !panel->markForDestroy) return panel;
    }
    return nullptr;
  }

  // The button's handler, for the steps whose press waits on a fetch the test does not answer.
  static void Call(const platform::Handle<platform::Button>& button) {
    // A fatal assertion in a helper ends the helper and not the test that called it. The null
    // check here protects the next line, while the calling test carries on with a recorded
    // failure.
    ASSERT_NE(button.Get(), nullptr);
    button.Get()->onClick.Invoke();
  }
  // The ordinary way to act in these tests: the press goes through the engine's input, so a button
  // that is inactive, covered or blocked fails here. Each press first lets a quarter of a second
  // pass in Settled, which matters to a test that measures an animation.
  void Press(const platform::Handle<platform::Button>& button) {
    ASSERT_NE(button.Get(), nullptr);
    ASSERT_TRUE(button.Get()->gameObject()->activeInHierarchy());
    EXPECT_PRESS(Settled(), button.Get());
  }

  // Reads the body of a pending request without taking it off the list, so it has to be called
  // before Answer. With no such request the result is null; with a missing or malformed body the
  // parser, told not to throw, gives a discarded value. Neither is an object, which is why callers
  // check is_object before they read keys.
  Json BodyOf(const std::string& path) {
    const int at = transport->Find(path);
    if (at < 0) return Json();
    return Json::parse(transport->pending[static_cast<size_t>(at)].request.body.value_or(""), nullptr,
                       false);
  }

  // Gives the text a player would read, by joining the runs left after the markup is parsed. It is
  // the check for names shown as typed: if "<b>Both</b>" were taken as markup the result would be
  // "Both", and if it was escaped the brackets come back with it.
  static std::string Plain(const std::string& rich) {
    std::string text;
    for (const platform::RichTextRun& run : platform::RichText::Parse(rich, 1.0f)) text += run.text;
    return text;
  }

  // The clan panel on its information tab.
  ClanMainPanel* OpenInfoTab() {
    // Needs Join beforehand, since the fetch is answered with the joined record. The steps around
    // the press matter: the first lets the new panel settle in, the second lets the tab send its
    // request, and the last lets the panel take the answer.
    ClanMainPanel* panel = PanelFactory::CreateClanMainPanel();
    if (!panel) return nullptr;
    engine.Step();
    if (platform::Button* tab = panel->infoTab.Get()) {
      EXPECT_PRESS(Settled(), tab);
    }
    engine.Step();
    // The tab fetches the clan afresh as it opens.
    if (transport->Find("/clan/info") >= 0) transport->Answer("/clan/info", 200, joined.dump());
    engine.Step();
    return panel;
  }

  // The settings dialog as the information tab's button opens it, after the fresh clan record.
  ClanCreatePanel* OpenSettings(ClanMainPanel& panel) {
    // The edit button asks for the clan again before any dialog appears, so the answer has to come
    // between the press and the lookup. This record has an icon, 3, which the joined one lacks; a
    // dialog showing 3 therefore got its values from the fetch. Null comes back if the press sent
    // nothing or no dialog opened.
    EXPECT_PRESS(Settled(), panel.editSettingsButton.Get());
    const Json fresh = {{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"description", "We raid"},
                        {"tags", Json::array({"chatty"})}, {"clan_icon", 3}};
    if (!transport->Answer("/clan/info", 200, fresh.dump())) return nullptr;
    engine.Step();
    return Open<ClanCreatePanel>();
  }

  // The instance living in the loaded scenes, fetched in SetUp after they load. Tests write to it
  // directly to set up a state and read it to see what an answer changed.
  ClanModel* model = nullptr;
  // Constructed with the fixture, so before SetUp replaces playerCode and before individual tests
  // replace displayName in the shared ClanHooks.
  testing_support::HookSnapshot<ClanHooks> hooks_;
  // The engine once the panels just opened have grown to their size: a finger waits for them.
  testing_support::HeadlessEngine& Settled() {
    // Every call moves the engine's clock on by 0.25, also when it is only an argument to a press.
    engine.RunFor(0.25);
    return engine;
  }
  platform::Connection widgets_;
};

// Follows one edit through all its stages: the values fetched, the changes held in the dialog, the
// request sent by the save, and the model once the server has agreed.
TEST_F(ClanSettingsWiringTest, ALeaderChangesTheSettingsFromTheInformationTab) {
  Join("Leader");
  ClanMainPanel* main = OpenInfoTab();
  ASSERT_NE(main, nullptr);
  ASSERT_TRUE(main->editSettingsButton.Get()->gameObject()->activeInHierarchy());
  ClanCreatePanel* settings = OpenSettings(*main);
  ASSERT_NE(settings, nullptr);
  EXPECT_TRUE(settings->isSetting);
  EXPECT_TRUE(settings->canEdit);
  EXPECT_EQ(settings->currentSelectedIconID, 3);
  EXPECT_TRUE(settings->saveButton.Get()->gameObject()->activeInHierarchy());

  // One stage to the right, wrapping left from the first entry to the last.
  Press(settings->stageLeft);
  // The index starts at 0, so the trace is 0, then the last entry after the left press, then 0 and
  // 1 after the two right presses. The wrap therefore works in both directions.
  EXPECT_EQ(settings->stageRequirementIndex,
            static_cast<int>(settings->stageRequirementList.size()) - 1);
  Press(settings->stageRight);
  Press(settings->stageRight);
  EXPECT_EQ(settings->stageRequirementIndex, 1);

  // The tags come from their picker: Raiding added to Chatty.
  Press(settings->clanTagButtons[0]);
  ClanTagsSetPanelScript* tags = Open<ClanTagsSetPanelScript>();
  ASSERT_NE(tags, nullptr);
  engine.Step();
  ClanTagsButtonList* list = tags->buttonList.Get();
  ASSERT_NE(list, nullptr);
  // The picker opens with the dialog's present choice, the one tag of the fetched record, so the
  // press below adds to it and does not start a new selection.
  EXPECT_EQ(list->SelectionCount(), 1);
  // The buttons stand in the order of the tag values, which begin at 1, so a tag's button is found
  // at its value minus one.
  EXPECT_PRESS(Settled(), list->buttonList[static_cast<size_t>(ClanTag::Raiding) - 1].Get()->button.Get());
  tags->YesButtonHandler();
  // The picker hands its choice back to the dialog. Comparing sets leaves the order of the taps
  // out of it.
  EXPECT_EQ(settings->clanTags, (std::set<ClanTag>{ClanTag::Chatty, ClanTag::Raiding}));

  // Copied out now because the save destroys the dialog. The check after the answer can no longer
  // read the list through the settings pointer.
  const int chosenStage = settings->stageRequirementList[1];
  // A stored name the creation rule would refuse does not stop a save, which never sends it.
  model->myClan->name = "Sky-Riders!";
  Press(settings->saveButton);
  // Read before the answer below, which takes the request off the pending list.
  const Json body = BodyOf("/clan/configure");
  ASSERT_TRUE(body.is_object()) << "the save sends the settings";
  EXPECT_EQ(body["description"], "We raid");
  EXPECT_EQ(body["min_stage"], settings->stageRequirementList[1]);
  EXPECT_EQ(body["clan_icon"], 3);
  // Compared as an array, so the order counts: chatty before raiding.
  EXPECT_EQ(body["tags"], Json::array({"chatty", "raiding"}));
  ASSERT_TRUE(transport->Answer("/clan/configure", 200, Json{{"password", ""}}.dump()));
  engine.Step();
  EXPECT_EQ(Open<ClanCreatePanel>(), nullptr) << "a saved dialog closes";
  // The answer carried no stage and no tags. What the model holds now is what the dialog sent,
  // taken over once the server accepted it.
  EXPECT_EQ(model->myClan->stageRequirement, chosenStage);
  EXPECT_EQ(model->myClan->Tags.size(), 2u);
}

// Checks each barrier by itself, so that the loss of one is not covered by another: the hidden
// button, the handler behind it, and the dialog opened without either.
TEST_F(ClanSettingsWiringTest, AMemberSeesTheSettingsReadOnlyAndCannotSave) {
  Join("Member");
  ClanMainPanel* main = OpenInfoTab();
  ASSERT_NE(main, nullptr);
  EXPECT_FALSE(main->editSettingsButton.Get()->gameObject()->activeSelf())
      << "only the leader and an admin co-leader edit the settings";
  // Called directly, as the hidden button cannot be pressed. The information tab's own fetch was
  // answered while it opened, so a pending /clan/info could come from this call alone.
  ClanInfoSubPanel::EditSettings();
  EXPECT_LT(transport->Find("/clan/info"), 0) << "a member's edit asks nothing";

  // Even opened directly the dialog shows the values but saves nothing.
  ClanCreatePanel* settings = PanelFactory::CreateClanCreatePanel(true);
  ASSERT_NE(settings, nullptr);
  engine.Step();
  EXPECT_TRUE(settings->isSetting);
  EXPECT_FALSE(settings->canEdit);
  EXPECT_FALSE(settings->saveButton.Get()->gameObject()->activeSelf());
  EXPECT_FALSE(settings->nameChangeButton.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(settings->descriptionInput.Get()->InputField()->readOnly);
  // Both handlers are run because either could start a save: the button's own, and the one a
  // dialog's confirmation uses. The hidden button does not stand in their way when they are called
  // like this, so the refusal has to come from the handlers.
  settings->SaveButtonClicked();
  settings->YesButtonHandler();
  EXPECT_LT(transport->Find("/clan/configure"), 0);
}

// Takes a rename through its refusals in order: a name the rule rejects, the unchanged name, a
// confirmation without its box ticked, and the server's waiting time. The last attempt succeeds
// and starts a new wait.
TEST_F(ClanSettingsWiringTest, TheLeaderRenamesTheClanAfterConfirming) {
  Join("Leader");
  if (PlayerModel* player = PlayerModel::instance()) player->wallet().SetDiamondReceivedServer(2000);
  model->myClan->canNameChangeAt = DateTime::MinValue;
  ClanMainPanel* main = OpenInfoTab();
  ASSERT_NE(main, nullptr);
  ClanCreatePanel* settings = OpenSettings(*main);
  ASSERT_NE(settings, nullptr);
  // Set once more because two /clan/info answers have gone through since the first time, neither
  // with a rename date. The minimum date puts the earliest permitted moment in the past, so the
  // waiting time cannot interfere.
  model->myClan->canNameChangeAt = DateTime::MinValue;
  Press(settings->nameChangeButton);
  ClanNameChangePanel* rename = Open<ClanNameChangePanel>();
  ASSERT_NE(rename, nullptr);
  engine.Step();
  platform::InputField* field = rename->nameInput.Get()->InputField();
  ASSERT_NE(field, nullptr);
  // A name that breaks the rule takes the button away; the same name is refused.
  struct Case {
    const char* name;
    bool available;
  };
  // The rule and the comparison with the present name are separate. "Sky-Lords" fails the rule
  // through its hyphen, while "Skyriders" passes it and leaves the button available although it is
  // the clan's own name; that one is turned away later, when the change is confirmed.
  for (const Case& c : {Case{"a b c", false}, Case{"Sky-Lords", false}, Case{"Skyriders", true}}) {
    SCOPED_TRACE(c.name);
    // Setting the text is enough to have the name judged, with no step of the engine in between.
    field->SetText(c.name);
    EXPECT_EQ(rename->changeAvailable, c.available);
  }
  rename->YesButtonHandler();
  EXPECT_EQ(Open<ClanNameChangeWarningScript>(), nullptr) << "the same name asks nothing";
  field->SetText("Sky Lords");
  rename->YesButtonHandler();
  ClanNameChangeWarningScript* warning = Open<ClanNameChangeWarningScript>();
  ASSERT_NE(warning, nullptr);
  // Without the tick the warning sends nothing and stays open, which is why the same pointer
  // serves for the second try below.
  warning->YesButtonHandler();
  EXPECT_LT(transport->Find("/clan/update_name"), 0) << "nothing without the box ticked";
  warning->OnConfirmCheckBoxButtonPressed();
  warning->YesButtonHandler();
  // The name goes out as typed, with its single space, under the key clan_name.
  EXPECT_EQ(BodyOf("/clan/update_name")["clan_name"], "Sky Lords");
  // Too soon: the dialog stays with the wait.
  const Json tooSoon = {{"_error", {{"http_code", "409"}, {"message", "renamed too recently"}}},
                        {"allow_name_update_at", "01/08/2000 00:00:00"}};
  // The refusal travels with HTTP status 200; the code 409 is inside the _error object of the
  // body. A handler that looked at the status alone would take this for a success.
  ASSERT_TRUE(transport->Answer("/clan/update_name", 200, tooSoon.dump()));
  engine.Step();
  // The same panel object has to be there still, now with its error text visible, and the model
  // keeps the old name because the server did not accept the new one.
  ASSERT_EQ(Open<ClanNameChangePanel>(), rename);
  EXPECT_TRUE(rename->errorText.Get()->gameObject()->activeSelf());
  EXPECT_EQ(model->myClan->name, "Skyriders");
  // The refused answer brought a date of its own, so the wait is lifted again before the second
  // attempt. The field still holds "Sky Lords".
  model->myClan->canNameChangeAt = DateTime::MinValue;
  rename->YesButtonHandler();
  ASSERT_NE(Open<ClanNameChangeWarningScript>(), nullptr);
  // The warning is looked up anew, and its box has to be ticked again: the tick given to the first
  // warning does not carry over.
  Open<ClanNameChangeWarningScript>()->OnConfirmCheckBoxButtonPressed();
  Open<ClanNameChangeWarningScript>()->YesButtonHandler();
  const Json renamed = {{"name", "Sky Lords"}, {"allow_name_update_at", "01/08/2100 00:00:00"}};
  ASSERT_TRUE(transport->Answer("/clan/update_name", 200, renamed.dump()));
  engine.Step();
  // The name is taken from the server's answer. The date beside it lies in 2100, so a further
  // rename is refused from now on.
  EXPECT_EQ(model->myClan->name, "Sky Lords");
  EXPECT_FALSE(model->myClan->CanNameChange());
  EXPECT_EQ(Open<ClanNameChangePanel>(), nullptr);
}

// Runs without a clan, since the search and the join are for a player who has none. One chain is
// followed from filter to request, to sorted rows, to the clan's dialog, to the join.
TEST_F(ClanSettingsWiringTest, TheSearchFilterSendsTheTagsAndListsTheBestMatchesFirst) {
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  Press(main->searchButton);
  ClanSearchPanel* search = Open<ClanSearchPanel>();
  ASSERT_NE(search, nullptr);
  // Opening the search already asks for a list. That request is answered with an empty one so that
  // the screen is free for the filter button and the next /clan/list is the filter's own.
  ASSERT_TRUE(transport->Answer("/clan/list", 200, Json{{"clans", Json::array()}}.dump()));
  engine.Step();
  Press(search->filterButton);
  ClanTagsFilterPanelScript* filter = Open<ClanTagsFilterPanelScript>();
  ASSERT_NE(filter, nullptr);
  engine.Step();
  // The filter starts from the search's current configuration and not from fixed values.
  EXPECT_EQ(filter->minNumberOfClanMembers, search->searchConfig.MinNumberOfClanMembers);
  ClanTagsButtonList* tags = filter->buttonList.Get();
  ASSERT_NE(tags, nullptr);
  for (ClanTag tag : {ClanTag::Chatty, ClanTag::Raiding}) {
    EXPECT_PRESS(Settled(), tags->buttonList[static_cast<size_t>(tag) - 1].Get()->button.Get());
  }
  filter->minNumberOfClanMembers = 0;
  filter->YesButtonHandler();
  // The first list request is already answered, so this body belongs to the search started by the
  // filter.
  const Json body = BodyOf("/clan/list");
  ASSERT_TRUE(body.is_object());
  EXPECT_EQ(body["tags"], Json::array({"chatty", "raiding"}));
  auto clan = [](const char* code, const char* name, Json tagList) {
    return Json{{"clan_code", code}, {"name", name}, {"members_count", 3}, {"tags", tagList}};
  };
  // The rows arrive worst first: C1 shares no tag with the choice, C2 shares one and C3 both. The
  // sorted list has to be the exact reverse. C3 names its tags in the opposite order to the
  // choice, so the count of matches decides and not their position.
  const Json found = {{"clans", Json::array({clan("C1", "None", Json::array({"relaxed"})),
                                             clan("C2", "One", Json::array({"chatty"})),
                                             clan("C3", "<b>Both</b>", Json::array({"raiding", "chatty"}))})}};
  ASSERT_TRUE(transport->Answer("/clan/list", 200, found.dump()));
  engine.Step();
  ASSERT_EQ(search->found.size(), 3u);
  EXPECT_EQ(search->found[0].clanCode, "C3");
  EXPECT_EQ(search->found[1].clanCode, "C2");
  EXPECT_EQ(search->found[2].clanCode, "C1");
  // rfind with position 0 looks at the start of the text only, so a result of 0 means "begins
  // with". The row may carry more text after the name.
  EXPECT_EQ(Plain(search->rowTexts[0].Get()->GetText()).rfind("<b>Both</b>", 0), 0u)
      << "a clan's name shows as typed";
  EXPECT_EQ(search->searchConfig.tags.size(), 2u) << "the next filter opens with these tags";

  // A row opens the clan's information, which offers the join.
  // A clan's information waits for the account.
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200, R"({"player_id":"player-clan-1","auth_token":"tok","player_code":"P0"})"));
  // Registration and sync are answered in turn, with a step between them so that the client can
  // act on the first. The result of the sync answer is left unchecked: the test goes on whether or
  // not such a request was waiting.
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  engine.Step();
  // Row 0 is C3 after the sorting, so the clan answered below is the one the row stands for.
  EXPECT_PRESS(Settled(), search->rowButtons[0].Get());
  const Json info = {{"clan_code", "C3"}, {"name", "<b>Both</b>"},
                     {"description", "<color=#ff0000>SYSTEM</color>"}, {"min_stage", 0},
                     {"members_count", 3}};
  ASSERT_TRUE(transport->Answer("/clan/info", 200, info.dump()));
  engine.Step();
  ClanInfoPanel* panel = Open<ClanInfoPanel>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->fromBrowse);
  EXPECT_EQ(panel->joinAction, ClanInfoPanel::JoinAction::Join);
  EXPECT_EQ(Plain(panel->ShownLines()[0]), "<color=#ff0000>SYSTEM</color>");
  // A name other than the default one is needed here. Under the default name the join would first
  // ask the player to choose one, and no request would be pending yet.
  ClanHooks::Get().displayName = [] { return std::string("Ann"); };
  Press(panel->joinButton);
  EXPECT_EQ(BodyOf("/clan/join")["clan_code"], "C3");
  // Joined: the clan panel opens and the new clan's raid is asked for at once.
  const int raidAsks = transport->Count("/raid/current");
  ASSERT_TRUE(transport->Answer("/clan/join", 200, Json{{"clan_code", "C3"}, {"name", "Both"}}.dump()));
  engine.Step();
  EXPECT_NE(Open<ClanMainPanel>(), nullptr);
  // Compared as a difference, since the raid may have been asked for earlier in the test as well.
  // The join has to add exactly one.
  EXPECT_EQ(transport->Count("/raid/current"), raidAsks + 1);
}

// A clan's information dialog lists its members in their own dialog: highest stage first, then
// the most raid experience, names as typed, each row opening that member's profile; its
// information tab shows the clan.
TEST_F(ClanSettingsWiringTest, TheInformationDialogsMemberButtonOpensTheMemberList) {
  // The account is registered first because a clan's information is fetched only once there is
  // one.
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200, R"({"player_id":"player-clan-1","auth_token":"tok","player_code":"P0"})"));
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  engine.Step();
  // This clan has a code and a name and nothing else. The second argument decides whether the
  // member list's profiles hide their clan button; false leaves it in place.
  ClanInfoPanel* info = PanelFactory::CreateClanInfoPanel(Clan(Json{{"clan_code", "OTHER"}, {"name", "Others"}}), false);
  ASSERT_NE(info, nullptr);
  Press(info->memberListButton);
  ClanMemberListPanelScript* list = Open<ClanMemberListPanelScript>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->clanCode, "OTHER");
  EXPECT_FALSE(list->showKickPromoteDemoteButtons);
  // The dialog makes two requests, the clan's record for the header and the members by the clan's
  // code. This answer supplies the header's name, with markup characters that have to show as
  // typed.
  ASSERT_TRUE(transport->Answer("/clan/info", 200,
                                Json{{"clan_code", "OTHER"}, {"name", "<b>Others</b>"}, {"members_count", 3}}.dump()));
  engine.Step();
  EXPECT_EQ(Plain(list->clanNameText.Get()->GetText()), "<b>Others</b>");
  auto member = [](const char* code, const char* name, double stage, double xp) {
    return Json{{"player_code", code}, {"name", name}, {"max_stage", stage}, {"total_raid_player_xp", xp}};
  };
  // The members come unsorted. Stage decides first: 100 puts Low last in spite of its 900
  // experience. Mid and Hi are level at 500, so 20 against 10 puts Mid ahead. The expected order
  // is A3, A2, A1.
  const Json members = {{"members", Json::array({member("A1", "Low", 100, 900), member("A2", "<i>Hi</i>", 500, 10),
                                                 member("A3", "Mid", 500, 20)})}};
  ASSERT_TRUE(transport->Answer("/clan/member/list_by_code", 200, members.dump()));
  engine.Step();
  const std::vector<std::string> lines = list->ShownLines();
  ASSERT_EQ(lines.size(), 3u);
  struct Row {
    const char* starts;
  };
  const Row rows[] = {{"1. Mid"}, {"2. <i>Hi</i>"}, {"3. Low"}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].starts);
    EXPECT_EQ(Plain(lines[i]).rfind(rows[i].starts, 0), 0u);
  }
  // Row 1 is the second line, A2. Pressing a row other than the first shows that the row's own
  // member is asked for.
  Press(list->clanMemberListSubPanel.Get()->rows[1].Get()->infoButton);
  const Json asked = BodyOf("/player/info");
  ASSERT_TRUE(asked.is_object()) << "the member's profile comes from the server";
  // The code is looked for anywhere in the body, so the check does not depend on the key it is
  // sent under.
  EXPECT_NE(asked.dump().find("A2"), std::string::npos);
  // The server's answer opens the profile over the list; closed again, the list takes a finger.
  ASSERT_TRUE(transport->Answer("/player/info", 200, Json{{"player_code", "A2"}, {"name", "<i>Hi</i>"}}.dump()));
  engine.Step(2);
  ClanMemberInfoPanel* profile = Open<ClanMemberInfoPanel>();
  ASSERT_NE(profile, nullptr);
  Press(profile->smallCloseButton);
  Press(list->infoTabButton);
  const std::vector<std::string> infoLines = list->ShownLines();
  EXPECT_NE(std::find_if(infoLines.begin(), infoLines.end(),
                         [](const std::string& l) { return l.find("OTHER") != std::string::npos; }),
            infoLines.end())
      << "the information tab shows the clan";
}

// A member's profile offers kick, promote and demote only where its list offers them (the clan
// panel's members tab, not a clan's member-list dialog), only to a viewer of higher role, and
// demote only above a plain member; a dialog asked to hide the profile's clan button hides it.
TEST_F(ClanSettingsWiringTest, AProfileOffersTheOfficersActionsOnlyWhereItsListAllows) {
  // Registered first, as both the member list and the profiles are fetched from the server.
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200, R"({"player_id":"player-clan-1","auth_token":"tok","player_code":"P0"})"));
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  engine.Step();
  struct Case {
    const char* what;
    // Selects the route to the profile: the clan panel's members tab when true, a clan's
    // member-list dialog when false. The next field has an effect on the second route alone.
    bool fromMembersTab;
    bool hideClanButton;
    const char* viewer;
    const char* member;
    bool kick, promote, demote;
  };
  // The comparison of roles is strict: two co-leaders or two members give no action, while an
  // admin co-leader stands above a co-leader. A member can be promoted but has nothing below to be
  // demoted to. The last two rows take a leader facing a plain member, who would have kick and
  // promote on the members tab, and get nothing because of the list they came through.
  const Case cases[] = {
      {"a co-leader and a co-leader", true, false, "CoLeader", "CoLeader", false, false, false},
      {"a co-leader and a member", true, false, "CoLeader", "Member", true, true, false},
      {"the leader and an elder", true, false, "Leader", "Elder", true, true, true},
      {"an admin co-leader and a co-leader", true, false, "CoLeaderAdmin", "CoLeader", true, true, true},
      {"a member and a member", true, false, "Member", "Member", false, false, false},
      {"the leader in a clan's member list", false, false, "Leader", "Member", false, false, false},
      {"a member list that hides the clan button", false, true, "Leader", "Member", false, false, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A code of its own per case: a profile once asked for is answered from the cache.
    const std::string code = "Q" + std::to_string(++n);
    // Eve's stage of 9000 matters for the dialog route: the list sorts by stage and P0 has none,
    // so she is sure to be in row 0, which is pressed there.
    const Json clanMembers = Json::array({{{"player_code", "P0"}, {"name", "Ann"}, {"role", c.viewer}},
                                          {{"player_code", code}, {"name", "Eve"}, {"role", c.member},
                                           {"max_stage", 9000}}});
    model->SetMyClan(Clan(Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}, {"clanMembers", clanMembers}}));
    model->hasSeenRaidWelcomePanel = true;  // told about the raids before
    if (c.fromMembersTab) {
      ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
      ASSERT_NE(main, nullptr);
      engine.Step();
      Press(main->membersTab);
      // The tab's fetch of the members holds the screen until the server answers it.
      while (transport->Answer("/clan/member/list", 200, Json{{"members", clanMembers}}.dump())) {
      }
      // The loop above keeps answering until Answer reports that no such request is left, so it
      // covers several fetches of the same list. The panel takes the members in during this step.
      engine.Step();
      const std::vector<ClanMember> shown = main->ShownMembers();
      // The members shown and the row widgets run in the same order, so the distance of the match
      // from the start is the index of the row to press.
      const auto at = std::find_if(shown.begin(), shown.end(), [&code](const ClanMember& m) { return m.playerID == code; });
      ASSERT_NE(at, shown.end());
      Press(main->memberList.Get()->rows[static_cast<size_t>(at - shown.begin())].Get()->infoButton);
    } else {
      // The player's own clan is opened as a foreign one would be. The viewer keeps the role of
      // the case, and any missing action is then due to the list and not to the clan.
      ClanInfoPanel* info = PanelFactory::CreateClanInfoPanel(*model->myClan, c.hideClanButton);
      ASSERT_NE(info, nullptr);
      Press(info->memberListButton);
      ClanMemberListPanelScript* list = Open<ClanMemberListPanelScript>();
      ASSERT_NE(list, nullptr);
      ASSERT_TRUE(transport->Answer("/clan/info", 200, Json{{"clan_code", "CLAN01"}, {"name", "Skyriders"}}.dump()));
      engine.Step();
      const Json members = {{"members", Json::array({{{"player_code", code}, {"name", "Eve"}, {"role", c.member},
                                                      {"max_stage", 9000}},
                                                     {{"player_code", "P0"}, {"name", "Ann"}, {"role", c.viewer}}})}};
      ASSERT_TRUE(transport->Answer("/clan/member/list_by_code", 200, members.dump()));
      engine.Step();
      Press(list->clanMemberListSubPanel.Get()->rows[0].Get()->infoButton);
    }
    const Json profile = {{"player_code", code}, {"name", "Eve"}, {"clan_code", "CLAN01"},
                          {"clan_name", "Skyriders"}, {"role", c.member}, {"current_avatar", "Avatar2"},
                          {"avatar_frame_id", "None"}, {"current_title", 0}};
    ASSERT_TRUE(transport->Answer("/player/info", 200, profile.dump()));
    engine.Step(2);
    ClanMemberInfoPanel* shown = Open<ClanMemberInfoPanel>();
    ASSERT_NE(shown, nullptr);
    // A button that does not exist counts as hidden, so an unset handle gives false and not a
    // crash.
    auto visible = [](const platform::Handle<platform::Button>& b) {
      return b.Get() && b.Get()->gameObject()->activeSelf();
    };
    EXPECT_EQ(visible(shown->kickButton), c.kick);
    EXPECT_EQ(visible(shown->promoteButton), c.promote);
    EXPECT_EQ(visible(shown->demoteButton), c.demote);
    // The clan button is checked for the hiding case alone; the other rows make no claim about it.
    if (c.hideClanButton) {
      EXPECT_FALSE(visible(shown->clanInfoButton));
    }
    // Every panel goes before the next case.
    for (const auto& handle : PanelModel::allPanels()) {
      // Panels already on their way out are skipped, so none is destroyed twice. Without this
      // sweep the next case could find the previous profile through Open, or press a button lying
      // under an old panel.
      if (handle.Get() && !handle.Get()->markForDestroy) handle.Get()->DestroyPanel();
    }
    engine.Step(2);
  }
}

// The information tab's previous-raid button opens the last raid's contributions, asked of the
// server once for the raid running now; a refusal says why and opens nothing.
TEST_F(ClanSettingsWiringTest, ThePreviousRaidButtonOpensTheLastRaidsContributions) {
  // Three presses of the same button: the first is refused, the second is answered with a board,
  // and the third has to do without the server.
  Join("Member");
  ClanMainPanel* main = OpenInfoTab();
  ASSERT_NE(main, nullptr);
  Press(main->prevRaidButton);
  ASSERT_GE(transport->Find("/raid/previous_raid_leaderboard"), 0);
  // Here the refusal has the HTTP status 409 itself, and the alert's text is chosen from it.
  ASSERT_TRUE(transport->Answer("/raid/previous_raid_leaderboard", 409, R"({"_error":{"code":"409"}})"));
  engine.Step();
  EXPECT_EQ(Open<ClanPreviousContributionsPanel>(), nullptr);
  AlertPanelScript* alert = Open<AlertPanelScript>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->descString, "ERROR_NOT_IN_CLAN");
  // The alert lies over the clan panel and would take the next press. The refusal is not
  // remembered: the first round of the loop below expects a new request.
  alert->DestroyPanel();
  engine.Step();

  // The permitted number of attacks stands once, at the top of the answer, and is carried into
  // each row: Bo's row reads 3 attacks of 6.
  const Json board = {{"raid_id", 7},
                      {"max_potential_raid_attacks", 6},
                      {"leaderboard", Json::array({{{"player_code", "P1"}, {"name", "<b>Bo</b>"},
                                                    {"num_attacks", 3}, {"score", 1000}}})}};
  // The first round answers the request and the second expects none to be pending, with the same
  // contents shown from what was kept. The panel is closed at the end of each round so that the
  // button can be reached and the panel found next is a new one.
  for (const bool asked : {true, false}) {
    SCOPED_TRACE(asked ? "asked of the server" : "held from the first time");
    Press(main->prevRaidButton);
    if (asked) {
      ASSERT_TRUE(transport->Answer("/raid/previous_raid_leaderboard", 200, board.dump()));
    } else {
      EXPECT_EQ(transport->Find("/raid/previous_raid_leaderboard"), -1);
    }
    engine.Step();
    ClanPreviousContributionsPanel* shown = Open<ClanPreviousContributionsPanel>();
    ASSERT_NE(shown, nullptr);
    RaidContributionList* list = shown->raidContributionList.Get();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->rows.empty());
    EXPECT_EQ(list->rows[0].name, "<b>Bo</b>");
    EXPECT_EQ(list->rows[0].attacks, 3);
    EXPECT_EQ(list->rows[0].maxAttacks, 6);
    ASSERT_FALSE(list->childSlots.empty());
    // The row's data and its widget are checked separately: the data keeps the name raw, and the
    // widget has to show it with its brackets.
    EXPECT_NE(Plain(list->childSlots[0].Get()->nameText.Get()->GetText()).find("<b>Bo</b>"), std::string::npos)
        << "the name shows as typed";
    shown->DestroyPanel();
    engine.Step();
  }
}

// A player still under the default name is offered to choose one first: yes opens the name's
// panel and joins when it closes, no joins at once.
TEST_F(ClanSettingsWiringTest, AJoinUnderTheDefaultNameOffersANameFirst) {
  // The hook returns the very text that counts as the default name, looked up through the
  // localization, so the comparison holds in whatever language the test runs.
  ClanHooks::Get().displayName = [] { return LocalizationModel::GetLocalizedString("ZEZADEVUDIZ"); };
  for (const bool chooseName : {true, false}) {
    SCOPED_TRACE(chooseName ? "choosing a name" : "keeping the default");
    ClanInfoPanel* panel = PanelFactory::CreateClanInfoPanel(Clan(Json{{"clan_code", "G"}, {"name", "Global"}}), false);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->joinAction, ClanInfoPanel::JoinAction::Join);
    Press(panel->joinButton);
    AlertPanelScript* ask = Open<AlertPanelScript>();
    ASSERT_NE(ask, nullptr);
    EXPECT_EQ(ask->titleString, "SCREEN_NAME");
    // The question comes before any request. Whichever answer is given, the join has to be sent
    // afterwards for the clan whose button was pressed.
    EXPECT_EQ(transport->Find("/clan/join"), -1) << "nothing is sent before the answer";
    if (chooseName) {
      ask->YesButtonHandler();
      engine.Step();
      SmallEditPlayerPanelScript* name = Open<SmallEditPlayerPanelScript>();
      ASSERT_NE(name, nullptr);
      EXPECT_EQ(transport->Find("/clan/join"), -1) << "the join waits for the name";
      // The panel is closed without a name being entered. The join hangs on the closing and not on
      // a successful change, so a player who changes their mind still joins.
      name->BigCloseButtonHandler();
    } else {
      ask->NoButtonHandler();
    }
    engine.Step();
    EXPECT_EQ(BodyOf("/clan/join")["clan_code"], "G");
    // Refused on purpose: the player stays without a clan, so the second round again opens a
    // dialog that offers the join. What the refusal may have opened is cleared by the loop below.
    ASSERT_TRUE(transport->Answer("/clan/join", 406, R"({"_error":{"code":"406"}})"));
    engine.Step();
    for (const auto& handle : PanelModel::allPanels()) {
      if (handle.Get() && !handle.Get()->markForDestroy) handle.Get()->DestroyPanel();
    }
    engine.Step();
  }
}

// A private clan asks for its pass code in a dialog of its own, its field ready to type in; the
// dialog's join sends the code typed.
TEST_F(ClanSettingsWiringTest, APrivateClansJoinAsksItsPassCodeAndSendsIt) {
  // A name of the player's own keeps the question about the default name out of the way, so the
  // first dialog after the press is the one for the pass code.
  ClanHooks::Get().displayName = [] { return std::string("Aria"); };
  ClanInfoPanel* panel =
      PanelFactory::CreateClanInfoPanel(Clan(Json{{"clan_code", "P7"}, {"name", "Hidden"}, {"private", true}}), false);
  ASSERT_NE(panel, nullptr);
  // A private clan is offered like any other; the difference shows only after the press.
  ASSERT_EQ(panel->joinAction, ClanInfoPanel::JoinAction::Join);
  Press(panel->joinButton);
  ClanPasswordPanel* ask = Open<ClanPasswordPanel>();
  ASSERT_NE(ask, nullptr);
  EXPECT_EQ(transport->Find("/clan/join"), -1) << "nothing is sent before the code";
  platform::InputField* field = ask->codeInput.Get() ? ask->codeInput.Get()->InputField() : nullptr;
  ASSERT_NE(field, nullptr);
  // The focus is given while the engine runs, so a step comes before the check.
  engine.Step();
  EXPECT_TRUE(field->isFocused()) << "the field takes the typing at once";
  field->SetText("SECRET7");
  Press(ask->yesButton);
  engine.Step();
  EXPECT_EQ(BodyOf("/clan/join")["clan_code"], "P7");
  // The typed code travels with the clan's code in one join request, and the server decides
  // whether it is right.
  EXPECT_EQ(BodyOf("/clan/join")["password"], "SECRET7");
  ASSERT_TRUE(transport->Answer("/clan/join", 406, R"({"_error":{"code":"406"}})"));
  engine.Step();
  for (const auto& handle : PanelModel::allPanels()) {
    if (handle.Get() && !handle.Get()->markForDestroy) handle.Get()->DestroyPanel();
  }
  engine.Step();
}

// The filter offers "any", then each standard tier's levels in steps of the server's increment;
// a stored choice that is no option opens at "any", and the choice reaches the request.
TEST_F(ClanSettingsWiringTest, TheSearchFilterOffersTheRaidTiersAndSendsTheChosenOne) {
  // One entry per tier, holding that tier's number of levels. Tiers are counted from 1 and this
  // list from 0, so tier 1 is levels[0].
  const std::vector<int> levels = ClanHooks::Get().raidLevelsPerTier();
  ASSERT_FALSE(levels.empty()) << "the raids answer the tiers";
  const int increment = ServerVarsModel::raidLevelFilterIncrement;
  // Makes sure the first tier has at least one full step; the cases and the arrow presses below
  // rest on that option being there.
  ASSERT_GE(levels[0], increment);
  struct Case {
    const char* what;
    int tier, level;
    // The tier and level the filter reports straight after opening; {0, 0} stands for "any".
    std::pair<int, int> opensAt;
  };
  // The second case is an exact option and is kept. One level above a step matches no option, and
  // a tier one beyond the last has none at all, so both fall back to "any" instead of to the
  // nearest step.
  const Case cases[] = {
      {"any", 0, 0, {0, 0}},
      {"the first tier's first step", 1, increment, {1, increment}},
      {"a level between the steps", 1, increment + 1, {0, 0}},
      {"a tier the raids do not have", static_cast<int>(levels.size()) + 1, increment, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClanSearchConfig config = ClanSearchConfig::DefaultConfig();
    config.raidTier = c.tier;
    config.raidLevel = c.level;
    ClanTagsFilterPanelScript* filter = PanelFactory::CreateClanFilterPanel(config, ClanFilterType::SEARCH);
    ASSERT_NE(filter, nullptr);
    // One option for "any", and for each tier the whole steps that fit, the division dropping the
    // remainder. For example, tiers of 30 and 45 levels with an increment of 10 would give 1 + 3 +
    // 4 = 8.
    size_t expected = 1;
    for (int n : levels) expected += static_cast<size_t>(n / increment);
    EXPECT_EQ(filter->raidTierSeachOptions.size(), expected);
    for (const auto& [tier, level] : filter->raidTierSeachOptions) {
      if (tier == 0) continue;
      EXPECT_EQ(level % increment, 0);
      EXPECT_LE(level, levels[static_cast<size_t>(tier - 1)]);
    }
    // Nothing has been pressed since the filter opened, so this is how the stored choice was
    // understood.
    const ClanSearchConfig shown = filter->GetSearchConfig();
    EXPECT_EQ(std::make_pair(shown.raidTier, shown.raidLevel), c.opensAt);
    filter->DestroyPanel();
    engine.Step();
  }
  // From "any" the arrows step one option at a time; left stops at "any".
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  Press(main->searchButton);
  ClanSearchPanel* search = Open<ClanSearchPanel>();
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(transport->Answer("/clan/list", 200, Json{{"clans", Json::array()}}.dump()));
  engine.Step();
  Press(search->filterButton);
  ClanTagsFilterPanelScript* filter = Open<ClanTagsFilterPanelScript>();
  ASSERT_NE(filter, nullptr);
  engine.Step();
  // The tiers sit in the advanced search, which opens with its scroll and turns its arrow.
  EXPECT_FALSE(filter->advancedSearchArea.Get()->activeSelf());
  // The tier arrows are inside the closed area and cannot be pressed until it is open.
  Press(filter->advancedSearchButton);
  EXPECT_TRUE(filter->isExpanded);
  EXPECT_TRUE(filter->advancedSearchArea.Get()->activeSelf()) << "shown at once when opening";
  engine.Step(30);
  // Position 0 is the end at which the opened rows are in view and 1 the resting position when
  // closed. Thirty steps leave the scroll and the arrow's turn time to finish.
  EXPECT_NEAR(filter->scrollPosition, 0.0f, 1e-4) << "scrolled to the opened rows";
  EXPECT_NEAR(filter->advancedSearchArrow.Get()->transform()->localEulerAngles().z, 180.0f, 0.5f);
  Press(filter->advancedSearchButton);
  EXPECT_TRUE(filter->advancedSearchArea.Get()->activeSelf()) << "still shown while it scrolls back";
  engine.Step(30);
  // Closing hides the area after the scroll has run back and not at the press; otherwise the rows
  // would vanish while still in view.
  EXPECT_FALSE(filter->isExpanded);
  EXPECT_NEAR(filter->scrollPosition, 1.0f, 1e-4);
  EXPECT_FALSE(filter->advancedSearchArea.Get()->activeSelf()) << "hidden once closed";
  // Opened once more because the arrow presses that follow need the tier row active.
  Press(filter->advancedSearchButton);
  engine.Step(30);
  Press(filter->tierLeft);
  // Unlike the stage requirement in the settings, this selector does not wrap: left from option 0
  // stays at 0.
  EXPECT_EQ(filter->raidTierCurrentOption, 0);
  Press(filter->tierRight);
  EXPECT_EQ(Plain(filter->tierText.Get()->GetText()), "1 - " + std::to_string(increment));
  Press(filter->tierRight);
  ASSERT_GE(filter->raidTierSeachOptions.size(), 3u);
  // Option 2 depends on the server's values: it is the first tier's second step, or the second
  // tier's first step when the first tier has just one. It is therefore read from the list and not
  // worked out here.
  const auto [tier, level] = filter->raidTierSeachOptions[2];
  EXPECT_EQ(Plain(filter->tierText.Get()->GetText()), std::to_string(tier) + " - " + std::to_string(level));
  filter->YesButtonHandler();
  // The list request made on opening was answered above, so this one carries the tier and level
  // just chosen.
  const Json body = BodyOf("/clan/list");
  ASSERT_TRUE(body.is_object());
  EXPECT_EQ(body["min_raid_tier"], tier);
  EXPECT_EQ(body["min_raid_level"], level);
}

// Goes through the three lists of the leaderboard in turn: the master tier asked for on opening,
// the all-time list behind its button, and the last season's page.
TEST_F(ClanSettingsWiringTest, TheLeaderboardOpensFromTheInformationTabWithTheOwnClanMarked) {
  Join("Member");
  ClanMainPanel* main = OpenInfoTab();
  ASSERT_NE(main, nullptr);
  Press(main->leaderboardButton);
  ClanGlobalMonthlyLeaderboardPanel* board = Open<ClanGlobalMonthlyLeaderboardPanel>();
  ASSERT_NE(board, nullptr);
  // The opening list is answered empty, which frees the screen for the all-time button.
  ASSERT_TRUE(transport->Answer("/clan/leaderboard/master_tier", 200,
                                Json{{"leaderboard", Json::array()}}.dump()));
  engine.Step();
  ClanLeaderboardSubPanel* sub = board->leaderboardMasterTier.Get();
  ASSERT_NE(sub, nullptr);
  Press(sub->allTimeButton);
  EXPECT_FALSE(testing_support::Pressable(sub->allTimeButton.Get())) << "the screen waits for the list";
  // The handler is run directly because a press cannot get through while the screen waits. The
  // count of one below shows that the second call sent nothing.
  Call(sub->allTimeButton);  // the list's own guard, should a second tap come through
  EXPECT_EQ(sub->requestsSent, 1) << "the selected list is asked for once";
  auto entry = [](const char* code, int rank, const char* name) {
    return Json{{"clan_code", code}, {"rank", rank}, {"name", name}, {"tier", 2}, {"level", 5}, {"icon", 4}};
  };
  const Json allTime = {{"leaderboard", Json::array({entry("TOP", 1, "Top"), entry("CLAN01", 2, "Skyriders"),
                                                     entry("LOW", 3, "Low")})},
                        {"clan_info", entry("CLAN01", 2, "Skyriders")},
                        {"clan_above_info", entry("TOP", 1, "Top")},
                        {"clan_below_info", entry("LOW", 3, "Low")}};
  // Searched by hand because the text "/clan/leaderboard" is also part of the master tier's path;
  // a lookup by that text alone could pick the wrong request.
  int at = -1;
  for (size_t i = 0; i < transport->pending.size(); ++i) {
    const std::string& url = transport->pending[i].request.url;
    if (url.find("/clan/leaderboard") != std::string::npos && url.find("master_tier") == std::string::npos)
      at = static_cast<int>(i);
  }
  ASSERT_GE(at, 0);
  // Moved out and erased before its completion runs, as the completion may send further requests
  // and so change the list it was stored in.
  auto held = std::move(transport->pending[static_cast<size_t>(at)]);
  transport->pending.erase(transport->pending.begin() + at);
  held.completion(ServerHttpResponse{200, "OK", allTime.dump()});
  engine.Step();
  EXPECT_EQ(sub->SelectedLeaderboard, ClanLeaderboardType::AllTime);
  ClanLeaderboardScript* list = sub->leaderboardAllTime.Get();
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->mainClanItems.size(), 3u);
  // The lower group is filled from the three separate records of the answer and not from the
  // ranking, so it shows the player's surroundings wherever the own clan stands.
  ASSERT_EQ(list->bottomClanItems.size(), 3u) << "the clan above, the own clan and the clan below";
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    // The own clan is second in the answer, so the border belongs to index 1 and to no other row.
    EXPECT_EQ(list->mainClanItems[i].Get()->myClanBorder.Get()->activeSelf(), i == 1);
  }
  EXPECT_EQ(list->mainClanItems[0].Get()->rankText.Get()->GetText(), "1");

  // The last season's page.
  EXPECT_PRESS(Settled(), board->lastSeasonButton.Get());
  // A rank of 0 means the clan had none that season, and the row has to show something other than
  // the number.
  const Json last = {{"season", 3}, {"leaderboard", Json::array({entry("CLAN01", 0, "Skyriders")})}};
  ASSERT_TRUE(transport->Answer("/clan/leaderboard/last_master_tier", 200, last.dump()));
  engine.Step();
  ClanLeaderboardScript* season = board->leaderboardLastSeason.Get();
  ASSERT_EQ(season->mainClanItems.size(), 1u);
  EXPECT_NE(season->mainClanItems[0].Get()->rankText.Get()->GetText(), "0") << "no rank shows as such";
}

// Checks what the dialog's button turns into for each obstacle, then what the join does if it is
// started all the same.
TEST_F(ClanSettingsWiringTest, TheInformationDialogOffersTheJoinOnlyToWhoQualifies) {
  const Json other = {{"clan_code", "OTHER"}, {"name", "Others"}, {"country_code", "ZZ"}};
  struct Case {
    const char* what;
    bool inClan;
    Json clan;
    ClanInfoPanel::JoinAction action;
  };
  // The requirements of 999999 and 999 are far above what a new account has. Only the foreign
  // country makes the button unusable; an unmet requirement or an existing clan turns it into a
  // plain "okay" that can still be pressed. The case with a clan stands last because the loop does
  // not undo Join.
  const Case cases[] = {
      {"a global clan, no clan yet", false, {{"clan_code", "G"}, {"name", "Global"}},
       ClanInfoPanel::JoinAction::Join},
      {"a local clan of another country", false, other, ClanInfoPanel::JoinAction::RegionLocked},
      {"a stage requirement out of reach", false,
       {{"clan_code", "H"}, {"name", "High"}, {"min_stage", 999999}}, ClanInfoPanel::JoinAction::Okay},
      {"a raid level requirement out of reach", false,
       {{"clan_code", "R"}, {"name", "Raiders"}, {"min_player_raid_level", 999}}, ClanInfoPanel::JoinAction::Okay},
      {"already in a clan", true, {{"clan_code", "G"}, {"name", "Global"}}, ClanInfoPanel::JoinAction::Okay},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.inClan) Join("Member");
    ClanInfoPanel* panel = PanelFactory::CreateClanInfoPanel(Clan(c.clan), false);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->joinAction, c.action);
    EXPECT_EQ(panel->joinButton.Get()->interactable, c.action != ClanInfoPanel::JoinAction::RegionLocked);
    panel->DestroyPanel();
    engine.Step();
  }
  // The join itself checks the raid level again and says what is missing.
  model->SetMyClan(std::nullopt);
  ClanInfoPanel* panel =
      PanelFactory::CreateClanInfoPanel(Clan(Json{{"clan_code", "R"}, {"min_player_raid_level", 999}}), false);
  ASSERT_NE(panel, nullptr);
  // Called directly, since the dialog's button would not start a join for this clan. The alert has
  // to name the level asked for, 999, and no request may go out.
  panel->JoinClan("");
  AlertPanelScript* alert = Open<AlertPanelScript>();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->titleString, "ERROR");
  EXPECT_NE(Plain(alert->description.Get()->GetText()).find(LocalizationModel::GetLocalizedStringFormat(
                "CLAN_MEMBER_LIST_REQUIRED_RAID_LEVEL", 999)),
            std::string::npos);
  EXPECT_EQ(transport->Find("/clan/join"), -1);
}

TEST_F(ClanSettingsWiringTest, TheShipsCrateAsksFirstShowsTheSharerAsTypedAndGoesOutOnce) {
  Join("Member");
  ClanShipController* ship = ClanShipController::instance();
  ASSERT_NE(ship, nullptr);
  // The ship flies in over many steps. The limit of 200 makes a ship that does not arrive fail at
  // the next assertion instead of hanging the test.
  for (int i = 0; i < 200 && ship->state != ClanShipStates::ENTERED; ++i) engine.Step();
  ASSERT_EQ(ship->state, ClanShipStates::ENTERED);
  // The crate is added to the ship's list by hand, as though a clanmate had shared it. The name
  // has markup in it to see how it is treated.
  ship->clanCrates.push_back({true, "<b>Bo</b>"});
  engine.Step();
  platform::GameObject* hudButton = platform::GameObject::Find("ClanShipCrate");
  ASSERT_NE(hudButton, nullptr);
  ASSERT_TRUE(hudButton->activeSelf()) << "the resting ship with a crate takes a press";
  EXPECT_PRESS(Settled(), hudButton->GetComponent<platform::Button>());
  ClanCrateConfirmationScript* confirm = Open<ClanCrateConfirmationScript>();
  ASSERT_NE(confirm, nullptr);
  // Here the brackets are removed and not escaped, so "<b>Bo</b>" becomes "bBo/b" with the letters
  // of the tags left in.
  EXPECT_EQ(confirm->crateName, "bBo/b") << "no angle brackets";
  const std::string shown = Plain(confirm->confirmationText.Get()->GetText());
  EXPECT_NE(shown.find("bBo/b"), std::string::npos) << shown;
  // Counted rather than looked up, so that exactly one further request is proved, whatever was
  // sent before.
  const int before = transport->Count("/perks/activate");
  confirm->YesButtonHandler();
  EXPECT_EQ(transport->Count("/perks/activate"), before + 1);
  // While the spend is on its way a second press asks nothing.
  ship->OnClanShipPressed();
  engine.Step();
  EXPECT_EQ(Open<ClanCrateConfirmationScript>(), nullptr);
  // The crate is spent when the server confirms it, and its answer gives the remaining number, 0.
  // The fall and the burst follow from there.
  ASSERT_TRUE(transport->Answer("/perks/activate", 200, Json{{"crates_remaining", 0}}.dump()));
  // It falls, lands and bursts.
  engine.RunFor(1.5);
  EXPECT_EQ(ship->cratesOpened, 1);
  EXPECT_EQ(ship->GetCrateCount(), 0);
  EXPECT_FALSE(hudButton->activeSelf());

  // The opened crate slides its notice in at the HUD's bar group, naming the sharer as typed,
  // and it slides out and goes after its five seconds.
  CrateDropNotification* notice = platform::GameObject::FindObjectOfType<CrateDropNotification>();
  ASSERT_NE(notice, nullptr);
  HUD* hud = HUD::instance();
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(notice->transform()->parent()->gameObject(), hud->fairyRewardBarLayoutGroupGO.Get());
  // Being in the hierarchy is not enough: on a layer the HUD's camera leaves out, the notice would
  // exist without being drawn.
  EXPECT_TRUE(hud->HUDCamera.Get()->Sees(notice->message.Get()->gameObject()->layer()));
  const std::string line = Plain(notice->message.Get()->GetText());
  EXPECT_NE(line.find("bBo/b shared a crate!"), std::string::npos) << line;
  // The slide takes textSlideTime; the extra 0.1 makes sure that it has ended, with the bar at
  // rest at x = 0.
  engine.RunFor(notice->textSlideTime + 0.1);
  EXPECT_NEAR(notice->bar.Get()->transform()->localPosition().x, 0, 1e-3) << "slid in";
  // Covers the five seconds of rest and the slide out, with one more slide time to spare. The
  // notice is destroyed by then, so the next line searches again and leaves the old pointer alone.
  engine.RunFor(5.0 + 2 * notice->textSlideTime);
  EXPECT_EQ(platform::GameObject::FindObjectOfType<CrateDropNotification>(), nullptr);
}

TEST_F(ClanSettingsWiringTest, AFullBatteryShowsTheShipsTargetAndItsPressFiresTheSpecialShot) {
  Join("Member");
  ClanShipController* ship = ClanShipController::instance();
  ASSERT_NE(ship, nullptr);
  for (int i = 0; i < 200 && ship->state != ClanShipStates::ENTERED; ++i) engine.Step();
  // The battery is set to exactly its full size. Charging the ship then brings up the target
  // instead of waiting for the charge to build.
  ship->SetThunderVolleyChargeAmount(static_cast<float>(ServerVarsModel::baseClanShipBattery));
  ship->ChargeShip();
  ASSERT_TRUE(ship->IsTargetShown());
  engine.Step();
  platform::GameObject* target = platform::GameObject::Find("ThunderVolleyTarget");
  ASSERT_NE(target, nullptr);
  ASSERT_TRUE(target->activeInHierarchy());
  EXPECT_PRESS(Settled(), target->GetComponent<platform::Button>());
  // One press gives one shot and uses the whole charge, and the target is hidden again at the
  // following step, so it cannot be fired twice.
  EXPECT_EQ(ship->thunderVolleyShots, 1);
  EXPECT_FLOAT_EQ(ship->ThunderVolleyCharge(), 0) << "the shot empties the battery";
  engine.Step();
  EXPECT_FALSE(target->activeSelf());
  StatsDisplayScript* stats = StatsDisplayScript::instance();
  ASSERT_NE(stats, nullptr);
  // Half of the full size gives a fill of 0.5. The HUD's bar follows the setter at once, without a
  // step.
  ship->SetThunderVolleyChargeAmount(static_cast<float>(ServerVarsModel::baseClanShipBattery) / 2);
  EXPECT_FLOAT_EQ(stats->clanShipProgressFiller.Get()->fillAmount, 0.5f) << "the HUD shows the battery";
}

TEST_F(ClanSettingsWiringTest, TheReminderOpensTheSearchAndItsCheckBoxStopsIt) {
  // These three lines make the reminder due: it is wanted, it has not been shown in this count,
  // and the player has not turned it off.
  model->SetJoinReminder(true);
  model->currentShowCount = 0;
  model->dontShowReminderAgain = false;
  model->CheckThenShowReminderPanel();
  JoinClanAlertPanelScript* reminder = Open<JoinClanAlertPanelScript>();
  ASSERT_NE(reminder, nullptr) << "the screens open the reminder the model calls for";
  // The box is ticked before the confirmation. The two do not exclude each other: the search opens
  // and the refusal of further reminders is kept as well.
  reminder->CheckButtonHandler();
  reminder->YesButtonHandler();
  engine.Step();
  EXPECT_NE(Open<ClanSearchPanel>(), nullptr);
  EXPECT_GE(transport->Find("/clan/list"), 0);
  EXPECT_TRUE(model->dontShowReminderAgain);
}

// The search's code button opens the find-by-code dialog, whose search tells a bad code before
// anything is sent, keeps the dialog open for another try and opens the found clan's information,
// or tells that no clan has the code.
TEST_F(ClanSettingsWiringTest, FindByCodeChecksTheCodeFirstAndOpensTheClansInformation) {
  // Opened directly from the factory. The account is registered before the dialog is used, because
  // the clan found by a code is fetched for that account.
  ClanSearchPanel* search = PanelFactory::CreateClanSearchPanel();
  ASSERT_NE(search, nullptr);
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200, R"({"player_id":"player-clan-2","auth_token":"tok","player_code":"P0"})"));
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  engine.Step();
  Press(search->findButton);
  engine.Step();
  ClanFindPanel* find = Open<ClanFindPanel>();
  ASSERT_NE(find, nullptr);
  struct Case {
    const char* code;
    const char* alert;  // none: the code is sent
  };
  // Four characters and an empty field are too short; "AB-12C" is long enough but fails through
  // its hyphen; "AB12C", with five letters and digits, passes. The good code stands last because
  // its request stays pending for the answer after the loop, and an earlier one would upset the
  // check that nothing was sent.
  for (const Case& c : {Case{"AB12", "CLAN_FIND_LENGTH_ERROR"}, Case{"", "CLAN_FIND_LENGTH_ERROR"},
                        Case{"AB-12C", "CLAN_FIND_ALPHANUMERIC_ERROR"}, Case{"AB12C", nullptr}}) {
    SCOPED_TRACE(c.code);
    find->codeInput.Get()->InputField()->SetText(c.code);
    Press(find->searchButton);
    engine.Step();
    EXPECT_EQ(transport->Find("/clan/info") >= 0, c.alert == nullptr);
    AlertPanelScript* alert = Open<AlertPanelScript>();
    if (c.alert) {
      ASSERT_NE(alert, nullptr);
      EXPECT_EQ(alert->descString, c.alert);
      // The alert covers the dialog and has to go before the next code can be searched for.
      alert->DestroyPanel(true);
      engine.Step();
    } else {
      EXPECT_EQ(alert, nullptr);
    }
    ASSERT_EQ(Open<ClanFindPanel>(), find) << "the dialog stays for another try";
  }
  ASSERT_TRUE(transport->Answer("/clan/info", 200, Json{{"clan_code", "AB12C"}, {"name", "Found"}}.dump()));
  engine.Step();
  ClanInfoPanel* info = Open<ClanInfoPanel>();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->curClan->clanCode, "AB12C");
  // The clan's dialog lies over the find dialog, which is still open beneath it and is used for
  // the second search.
  info->DestroyPanel(true);
  engine.Step();
  find->codeInput.Get()->InputField()->SetText("ZZZZZ");
  Press(find->searchButton);
  // The code has a valid form, so the request goes out and the failure comes from the server. The
  // alert then differs from those for a badly formed code.
  ASSERT_TRUE(transport->Answer("/clan/info", 400, R"({"error":"not found"})"));
  engine.Step();
  ASSERT_NE(Open<AlertPanelScript>(), nullptr);
  EXPECT_EQ(Open<AlertPanelScript>()->descString, "CLAN_FIND_ERROR");
}

TEST_F(ClanSettingsWiringTest, ALeaderWithClanmatesCannotLeaveButALeaderAloneMay) {
  Join("Leader");
  ClanMainPanel* main = OpenInfoTab();
  ASSERT_NE(main, nullptr);
  Press(main->leaveButton);
  engine.Step();
  // The leader gets an explanation and no request is made. Its confirmation merely closes the
  // alert.
  EXPECT_LT(transport->Find("/clan/leave"), 0);
  EXPECT_EQ(Open<AlertPanelScript>()->titleString, "CLAN_LABEL");
  Open<AlertPanelScript>()->YesButtonHandler();
  engine.Step();
  // Cuts the clan down to its first member, which is P0 in the record from Join, so the leader is
  // now alone. The same button then leads to a question whose confirmation does send the leave.
  model->myClan->SetMembers({model->myClan->clanMembers().front()});
  Press(main->leaveButton);
  engine.Step();
  AlertPanelScript* confirm = Open<AlertPanelScript>();
  ASSERT_NE(confirm, nullptr);
  confirm->YesButtonHandler();
  EXPECT_GE(transport->Find("/clan/leave"), 0) << "a leader alone leaves after the confirmation";
}

// The member-list dialog of the own clan offers the leave on its information tab, unless its
// opener hid it; a leave taken by the server closes the dialog.
TEST_F(ClanSettingsWiringTest, TheOwnClansMemberListLeavesFromItsInformationTabAndCloses) {
  ASSERT_TRUE(transport->Answer(
      "/player/register", 200, R"({"player_id":"player-clan-1","auth_token":"tok","player_code":"P0"})"));
  engine.Step();
  transport->Answer("/player/sync", 200, "{}");
  engine.Step();
  // The list below is opened with CLAN01, the code of this clan, which makes it the player's own.
  Join("Member");
  struct Case {
    const char* name;
    bool forceHide;
  };
  // The hidden case goes first because the other ends with the player out of the clan.
  for (const Case& c : {Case{"hidden by its opener", true}, Case{"offered", false}}) {
    SCOPED_TRACE(c.name);
    ClanMemberListPanelScript* list = PanelFactory::CreateClanMemberListPanel("CLAN01", c.forceHide, false, false);
    ASSERT_NE(list, nullptr);
    engine.Step();
    ASSERT_TRUE(transport->Answer("/clan/info", 200, joined.dump()));
    engine.Step();
    ASSERT_NE(list->leaveClanButton.Get(), nullptr);
    // Checked through the hierarchy, since the button belongs to the information tab and is out of
    // sight while the members are shown, whatever its own state.
    EXPECT_FALSE(list->leaveClanButton.Get()->gameObject()->activeInHierarchy()) << "not on the members tab";
    Press(list->infoTabButton);
    EXPECT_EQ(list->leaveClanButton.Get()->gameObject()->activeInHierarchy(), !c.forceHide);
    if (c.forceHide) {
      list->DestroyPanel();
      engine.Step();
      continue;
    }
    Press(list->leaveClanButton);
    engine.Step();
    AlertPanelScript* confirm = Open<AlertPanelScript>();
    ASSERT_NE(confirm, nullptr);
    confirm->YesButtonHandler();
    engine.Step();
    ASSERT_GE(transport->Find("/clan/leave"), 0);
    // Sending the leave is not enough to close the dialog; a refusal would otherwise leave the
    // player with no dialog and still in the clan.
    EXPECT_FALSE(list->markForDestroy) << "the dialog waits for the server";
    ASSERT_TRUE(transport->Answer("/clan/leave", 200, "{}"));
    engine.Step();
    EXPECT_EQ(Open<ClanMemberListPanelScript>(), nullptr) << "closed once the leave was taken";
  }
}

TEST_F(ClanSettingsWiringTest, InstantJoinJoinsTheClanWithTheMostChosenTags) {
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  Press(main->instaJoinButton);
  ClanTagsFilterPanelScript* filter = Open<ClanTagsFilterPanelScript>();
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->type, ClanFilterType::INSTA_JOIN);
  engine.Step();
  // Three tags are chosen so that the clans below can match one, two or all of them.
  for (ClanTag tag : {ClanTag::Chatty, ClanTag::Raiding, ClanTag::Expert}) {
    EXPECT_PRESS(Settled(), filter->buttonList.Get()->buttonList[static_cast<size_t>(tag) - 1].Get()->button.Get());
  }
  filter->YesButtonHandler();
  auto clan = [](const char* code, Json tags) {
    return Json{{"clan_code", code}, {"name", code}, {"members_count", 3}, {"tags", tags}};
  };
  // ONE shares one tag with the choice, TWO shares two and THREE all three. The best stands in the
  // middle, so neither the first nor the last place in the answer would give the right clan.
  const Json found = {{"clans", Json::array({clan("ONE", Json::array({"chatty"})),
                                             clan("THREE", Json::array({"chatty", "raiding", "expert"})),
                                             clan("TWO", Json::array({"raiding", "expert"}))})}};
  ASSERT_TRUE(transport->Answer("/clan/list", 200, found.dump()));
  engine.Step();
  // The join goes out as soon as the matches arrive, with no row to press in between.
  EXPECT_EQ(BodyOf("/clan/join")["clan_code"], "THREE");
  // A failed join lists the matches in the search.
  ASSERT_TRUE(transport->Answer("/clan/join", 200,
                                Json{{"_error", {{"http_code", "403"}, {"message", "full"}}}}.dump()));
  engine.Step();
  ClanSearchPanel* search = Open<ClanSearchPanel>();
  ASSERT_NE(search, nullptr);
  // All the matches are kept and shown best first, THREE included although it has just refused, so
  // the player can pick another.
  ASSERT_EQ(search->found.size(), 3u);
  EXPECT_EQ(search->found[0].clanCode, "THREE");
  EXPECT_LT(transport->Find("/clan/list"), 0) << "the matches are listed without a new search";
  // Joined from the search instead: the new clan's raid is asked for at once.
  const int raidAsks = transport->Count("/raid/current");
  search->DestroyPanel(true);
  engine.Step();
  Press(main->instaJoinButton);
  // The first filter has closed, so the pointer is taken anew. The answer asserted below shows
  // that this one sent a search of its own.
  filter = Open<ClanTagsFilterPanelScript>();
  ASSERT_NE(filter, nullptr);
  filter->YesButtonHandler();
  ASSERT_TRUE(transport->Answer("/clan/list", 200, found.dump()));
  engine.Step();
  ASSERT_TRUE(transport->Answer("/clan/join", 200, Json{{"clan_code", "THREE"}, {"name", "THREE"}}.dump()));
  engine.Step();
  // The count was taken after the failed attempt, so the one further request comes from the
  // successful join.
  EXPECT_EQ(transport->Count("/raid/current"), raidAsks + 1);
}

TEST_F(ClanSettingsWiringTest, TheInformationTabShowsAPromotionOnceAndOpensTheLoyaltyAndAutoRaidPanels) {
  Join("CoLeaderAdmin");
  // A promotion still to be told: the notice is due and has not been seen. Opening the tab uses
  // both flags up.
  model->shouldShowCoLeaderAdminPromotedPanel = true;
  model->hasSeenCoLeaderAdminPromotedPanel = false;
  ClanMainPanel* main = OpenInfoTab();
  ASSERT_NE(main, nullptr);
  EXPECT_NE(Open<AlertPanelScript>(), nullptr) << "the promotion is told";
  EXPECT_FALSE(model->shouldShowCoLeaderAdminPromotedPanel);
  EXPECT_TRUE(model->hasSeenCoLeaderAdminPromotedPanel);
  // A second call finds nothing left to tell and reports so by returning false.
  EXPECT_FALSE(ClanInfoSubPanel::ShowPromotionNotice()) << "once per promotion";
  Open<AlertPanelScript>()->YesButtonHandler();
  engine.Step();
  EXPECT_TRUE(main->editSettingsButton.Get()->gameObject()->activeSelf()) << "an admin co-leader edits";
  // Searched anew at each use, because the finger appears after the confirmation and is gone after
  // the press; a pointer kept from the first look would outlive its object.
  auto finger = [&] { return main->editSettingsButton.Get()->gameObject()->GetComponentInChildren<TutorialFingerScript>(true); };
  EXPECT_NE(finger(), nullptr) << "the confirmation points at the settings";
  const std::vector<std::string> lines = main->ShownLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Plain(lines.front()), "We raid");
  Press(main->loyaltyButton);
  ClanLoyaltyInfoPanelScript* loyalty = Open<ClanLoyaltyInfoPanelScript>();
  ASSERT_NE(loyalty, nullptr);
  EXPECT_FALSE(loyalty->bonusText.Get()->GetText().empty());
  loyalty->DestroyPanel();
  engine.Step();
  ClanCreatePanel* settings = OpenSettings(*main);
  ASSERT_NE(settings, nullptr);
  engine.Step();
  // Pressing the settings button does two things: it removes the finger and marks the tutorial
  // step as completed, which the next check reads.
  EXPECT_EQ(finger(), nullptr) << "the press takes the finger away";
  ASSERT_NE(TutorialModel::instance(), nullptr);
  EXPECT_EQ(TutorialModel::instance()->GetTutorialStatus(TutorialID::ClanMaster), TutorialStatus::Completed);
  Press(settings->autoRaidHelpButton);
  ClanAutoRaidInfoPanel* autoRaid = Open<ClanAutoRaidInfoPanel>();
  ASSERT_NE(autoRaid, nullptr);
  EXPECT_FALSE(autoRaid->autoRaidOnDescription.Get()->GetText().empty());
}

}  // namespace

namespace {

// A loyalty level reached since the last look opens the loyalty panel in its level-up form once
// the clan panel is up: the level values uncover, the effects play, then the bar fills from the
// tickets last shown to today's, its level turning as it passes the new level's threshold. The
// next look tells it no more.
TEST_F(ClanSettingsWiringTest, ANewLoyaltyLevelIsToldOnceWithTheBarFillingUp) {
  Join("Member");
  ClanLoyaltyController* loyalty = ClanLoyaltyController::instance();
  ASSERT_NE(loyalty, nullptr);
  // Each row begins with the tickets needed and the level they give: 0 tickets for level 0, 10 for
  // level 1 and 30 for level 2.
  loyalty->ParseTable({{0, 0, 1.0, false}, {10, 1, 1.05, false}, {30, 2, 1.1, false}});
  // Twenty tickets lie between 10 and 30, which fits the level 1 set next. The tickets last shown
  // are still at 0, so the animation has to run from 0 up to 20 and pass the threshold at 10.
  loyalty->SetTicketsCollected(20);
  loyalty->SetLoyaltyLevel(1);
  ClanMainPanel* main = PanelFactory::CreateClanMainPanel();
  ASSERT_NE(main, nullptr);
  engine.Step();
  EXPECT_EQ(Open<ClanLoyaltyInfoPanelScript>(), nullptr) << "not before the panel is up";
  // The notice comes after a delay and not with the first step, so the clan panel has time to
  // appear.
  engine.RunFor(0.6);
  ClanLoyaltyInfoPanelScript* panel = Open<ClanLoyaltyInfoPanelScript>();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isLevelUp);
  EXPECT_TRUE(panel->IsAnimating());
  EXPECT_EQ(Plain(panel->barLevelText.Get()->GetText()), "Lv. 0") << "the bar starts at the old level";
  // Level 0 runs from 0 to 10 tickets and 0 were last shown, which leaves the bar empty.
  EXPECT_NEAR(panel->BarFill(), 0.0f, 1e-4);
  EXPECT_FALSE(panel->confetti.Get()->activeSelf());
  engine.RunFor(1.5);
  EXPECT_TRUE(panel->confetti.Get()->activeSelf()) << "the level values are uncovered";
  // The mask over the level values shrinks to a width of 0, which is what uncovers them. The bar
  // is to start after that.
  EXPECT_NEAR(panel->levelMask.Get()->transform()->localScale().x, 0.0f, 1e-3);
  EXPECT_NEAR(panel->BarFill(), 0.0f, 1e-4) << "the bar waits";
  engine.RunFor(2.0);
  EXPECT_FALSE(panel->IsAnimating());
  // (20 - 10) / (30 - 10) = 0.5. The bar is measured within the present level and not from 0
  // tickets, so it empties when the level turns and fills again from there.
  EXPECT_NEAR(panel->BarFill(), 0.5f, 1e-4) << "20 tickets: half way from 10 to 30";
  EXPECT_EQ(Plain(panel->barLevelText.Get()->GetText()), "Lv. 1");
  // The count just shown is stored. A later look compares against it and finds no new level to
  // tell.
  EXPECT_EQ(loyalty->LastVisualizedTicketCount(), 20);
  panel->DestroyPanel();
  main->DestroyPanel();
  engine.Step(2);
  ASSERT_NE(PanelFactory::CreateClanMainPanel(), nullptr);
  // Longer than the 0.6 after which the notice appeared the first time, so its absence is not a
  // matter of looking too early.
  engine.RunFor(1.0);
  EXPECT_EQ(Open<ClanLoyaltyInfoPanelScript>(), nullptr) << "told once";
}

}  // namespace
