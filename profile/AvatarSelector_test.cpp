// The avatar picker: its grids of collections and frames, the preview row with the avatar to win
// next, the icons' states, the achievement bar, its pages, and the choice that shows at once, goes
// back without a save and is sent once with one.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "foundation/GameFacts.h"
#include "foundation/SaveDict.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "player/model/PlayerModelTestFixture.h"
#include "profile/AvatarFrameModel.h"
#include "profile/AvatarFrameSelectIconScript.h"
#include "profile/AvatarModel.h"
#include "profile/AvatarPickerParts.h"
#include "profile/AvatarSelectButtonScript.h"
#include "profile/AvatarSelectIconScript.h"
#include "profile/AvatarSelectRowScript.h"
#include "profile/AvatarSelectorScript.h"
#include "profile/CollectionSelectIconScript.h"
#include "profile/PickerScrollTestSupport.h"
#include "profile/ProfileAccountHooks.h"
#include "server/ServerTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/ScreenPress.h"
#include "ui/PageSwitcher.h"
#include "ui/RichTextLabel.h"

namespace {

using Json = platform::Json;
using platform::GameObject;

// Each row below fills seven cells in this order and leaves an unused cell empty instead of
// dropping it, because the cells are matched to these names by position. The PetLevel values are
// quoted since they hold a comma of their own: "Pet1,5" is one cell, not two.
constexpr const char* kHeader =
    "AvatarID,AvatarUnlockType,UnlockValue,IncrementBgColor,CollectionName,HasAchievement,"
    "IncrementFromReward\n";
// Four starters in a row (the fourth to win at the stage in `{next}`), pets, and avatars of no
// collection.
std::string Avatars(const std::string& next = "20") {
  // The sum starts from a std::string because two literals cannot be added with +. `next` goes in
  // as it stands, so a test can also pass text that is no number, such as "abc", to see how the
  // bar treats it.
  return std::string(kHeader) +
         "Avatar1,Auto,,,Starter,false,false\n"
         "Avatar2,Stage,5,,Starter,true,false\n"
         "Avatar3,Stage,10,,Starter,true,false\n"
         "Avatar4,Stage," + next + ",,Starter,true,false\n"
         "Avatar21,PetLevel,\"Pet1,5\",,Pets,true,false\n"
         "Avatar22,PetLevel,\"Pet2,5\",,Pets,true,false\n"
         "Avatar8,Crate,,,None,false,false\n"
         "Avatar9,Crate,,,None,false,false\n"
         "AvatarTrophy,Contest,,#E0A030FF,None,false,true\n";
}
// Thirty more avatars of no collection, for a grid longer than its minimum.
std::string ManyAvatars() {
  std::string doc = Avatars();
  // Runs from 37 to 66, both included, which makes thirty rows. The tests turn the same numbers
  // into ids with a cast, so they rely on Avatar37 having the value 37, and so on up to 66.
  for (int n = 37; n <= 66; ++n) doc += "Avatar" + std::to_string(n) + ",Crate,,,None,false,false\n";
  return doc;
}
constexpr const char* kFrames =
    "AvatarFrameID,UnlockType,UnlockValue\nFrameAbyss1,DungeonQuest,1\nFrameAbyss2,DungeonQuest,1\n"
    "FrameAbyss3,DungeonQuest,1\nFrameAbyss4,DungeonQuest,1\n";

// Gives each test fresh avatar and frame models, a transport that keeps the requests, and at most
// one selector at a time. A test first sets up ownership and the current choice on the models,
// then calls MakeSelector, then reads the icons or acts on them. The selector writes to the models
// when it goes away without a save, so it has to be destroyed before they are.
class AvatarSelectorTest : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    // Made before the transport and the API are set up below, and dropped in TearDown only after
    // the selector and both models are gone.
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    // Records the ids that reach the account hook, so that a test can show that none did. The
    // lambda holds `this`, so it must not outlive the fixture; Restore in TearDown puts the
    // earlier hooks back.
    ProfileAccountHooks::Get().editPlayerAvatar = [this](const std::string& id) {
      recordAvatars.push_back(id);
    };
    GameFacts::Get().achievementProgress = [](const std::string&) { return 1.0; };
    avatars = GameObject::Create("AvatarModel")->AddComponent<AvatarModel>();
    frames = GameObject::Create("AvatarFrameModel")->AddComponent<AvatarFrameModel>();
    LoadAvatars(Avatars());
    frames->ParseAvatarFrameInfo(InfoDocs::ParseInfoDoc("AvatarFrameInfo", kFrames));
  }
  void TearDown() override {
    // The selector goes first: destroying it with an unsaved choice sets the old avatar and frame
    // again, which needs both models alive.
    DropSelector();
    GameObject::DestroyImmediate(frames->gameObject());
    GameObject::DestroyImmediate(avatars->gameObject());
    guard_.reset();
    hooks_.Restore();
    PlayerFixture::TearDown();
  }

  // Loading an empty save after the table takes ownership back to a new game, so a test can call
  // this once per case. For example, the AvatarTrophy owned in the second grid case is no longer
  // owned in the third, and only the starting avatar remains.
  void LoadAvatars(const std::string& doc) {
    avatars->ParseAvatarInfoDoc(InfoDocs::ParseInfoDoc("AvatarInfo", doc));
    SaveDict<ISavableGlobal> newGame;
    avatars->LoadFromSaveDict(newGame);
  }
  // Unlocks on the model directly, without meeting the unlock condition in the table. With `isNew`
  // the avatars also count as not yet seen, which the new marks depend on.
  void Own(std::initializer_list<AvatarID> ids, bool isNew = false) {
    for (AvatarID id : ids) avatars->UnlockAvatar(id, isNew);
  }
  // Replaces an earlier selector instead of adding a second one, so the loops can call it once per
  // case. Pointers to icons and buttons of the earlier selector are dangling after this.
  AvatarSelectorScript* MakeSelector() {
    DropSelector();
    root_ = GameObject::Create("EditPanel");
    selector = AvatarSelectorScript::Build(root_, {0, 0, 0}, root_);
    selector->Init();
    return selector;
  }
  void DropSelector() {
    // Destroyed at once and not at the end of the frame, so that a test can check right after this
    // call whether the choice went back. Clearing the pointers makes a second call harmless, as in
    // TearDown after a test that dropped the selector itself.
    if (root_) GameObject::DestroyImmediate(root_);
    root_ = nullptr;
    selector = nullptr;
  }
  // Finds an icon by the avatar it shows, not by the avatars it stands for. With Avatar2 and
  // Avatar3 owned, the Starter icon answers to Avatar3, while asking for Avatar2 gives null.
  CollectionSelectIconScript* IconOf(AvatarID id) {
    for (CollectionSelectIconScript* icon : selector->CollectionIcons()) {
      if (icon->avatar() == id) return icon;
    }
    return nullptr;
  }
  AvatarFrameSelectIconScript* FrameIconOf(AvatarFrameId id) {
    for (AvatarFrameSelectIconScript* icon : selector->FrameIcons()) {
      // The no-frame icon and the empty ones have no record, so they are passed over before their
      // frame is compared.
      if (icon->hasRecord() && icon->frame() == id) return icon;
    }
    return nullptr;
  }
  // The avatars of the preview row from first to last, the greyed next one included, so one
  // comparison checks both content and order.
  std::vector<AvatarID> Preview() {
    std::vector<AvatarID> out;
    for (AvatarSelectButtonScript* b : selector->PreviewButtons()) out.push_back(b->avatar());
    return out;
  }
  // Picks the avatar changes out of the requests sent so far, in the order of sending. A request
  // without a body reads as an empty object, and a body that does not parse gives a discarded
  // value instead of an exception, so that the test fails on its own expectation.
  std::vector<Json> AvatarChanges() const {
    std::vector<Json> out;
    for (const ServerHttpRequest& r : transport->requests) {
      if (r.url.find("/player/change_avatar") == std::string::npos) continue;
      out.push_back(Json::parse(r.body.value_or("{}"), nullptr, false));
    }
    return out;
  }
  // Reads the object's own flag and not that of its parents, so an icon's mark can count as shown
  // while the picker around it is closed. An empty handle counts as not shown.
  static bool Shown(const platform::Handle<GameObject>& go) {
    return go.Get() != nullptr && go.Get()->activeSelf();
  }
  // A missing label reads as empty text, so a test reports a mismatch instead of crashing.
  static std::string Text(const platform::Handle<RichTextLabel>& label) {
    return label.Get() ? label.Get()->GetText() : std::string();
  }

  // Shared with ServerRequest. The fixture keeps its own reference to look at the requests and to
  // answer them when a test wants it, so a reply arrives at a chosen moment.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  AvatarModel* avatars = nullptr;
  AvatarFrameModel* frames = nullptr;
  AvatarSelectorScript* selector = nullptr;
  std::vector<std::string> recordAvatars;

 private:
  // Owns the selector: `selector` points to a component below this object and is valid only as
  // long as it lives.
  GameObject* root_ = nullptr;
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  // A member, so it is constructed before SetUp replaces the hooks and holds what they were
  // before.
  testing_support::HookSnapshot<ProfileAccountHooks, GameFacts> hooks_;
};

// Each case starts from reloaded tables and a new selector, then checks the avatar icons by
// content and both grids by size. The smallest grids have five rows: 30 avatar icons are five rows
// of six, and 25 frame icons are five rows of five.
TEST_F(AvatarSelectorTest, TheGridsHoldACollectionPerIconAndFillUpWithEmptyIcons) {
  struct Case {
    const char* name;
    bool many;
    std::vector<AvatarID> owned;
    std::vector<AvatarFrameId> frames;
    std::vector<AvatarID> icons;  // the icons with an avatar, in order
    int avatarGrid;               // every icon, empty ones included
    int frameGrid;
  };
  // Ends up with 32 entries: Avatar3 for the Starter collection, Avatar8, and the thirty added in
  // the loop. `ownedMany` has one more, 33, because Avatar2 shares the icon of Avatar3.
  std::vector<AvatarID> thirtyOne = {AvatarID::Avatar3, AvatarID::Avatar8};
  std::vector<AvatarID> ownedMany = {AvatarID::Avatar2, AvatarID::Avatar3, AvatarID::Avatar8};
  for (int n = 37; n <= 66; ++n) {
    const AvatarID id = static_cast<AvatarID>(n);
    ownedMany.push_back(id);
    thirtyOne.push_back(id);
  }
  // In the second case the starting Avatar1 joins Avatar2 and Avatar3 in one icon that shows
  // Avatar3. With Avatar8 and AvatarTrophy that makes 3 icons with an avatar and 27 empty ones. In
  // the last case 32 icons exceed 30, and the sixth row is not filled up to 36.
  const Case cases[] = {
      {"only the starting avatar", false, {}, {}, {AvatarID::Avatar1}, 30, 25},
      {"a collection of three is one icon, its last owned avatar; no collection is one each",
       false,
       {AvatarID::Avatar2, AvatarID::Avatar3, AvatarID::Avatar8, AvatarID::AvatarTrophy},
       {AvatarFrameId::FrameAbyss1, AvatarFrameId::FrameAbyss2, AvatarFrameId::FrameAbyss4},
       {AvatarID::Avatar3, AvatarID::Avatar8, AvatarID::AvatarTrophy},
       30,
       25},
      {"a grid longer than its five rows gets no empty icons", true, ownedMany, {}, thirtyOne, 32, 25},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    LoadAvatars(c.many ? ManyAvatars() : Avatars());
    // Parsing the frames again also clears which are owned. Without it the three frames of the
    // second case would still be there in the third, which expects none.
    frames->ParseAvatarFrameInfo(InfoDocs::ParseInfoDoc("AvatarFrameInfo", kFrames));
    Own(std::initializer_list<AvatarID>{});
    for (AvatarID id : c.owned) avatars->UnlockAvatar(id, false);
    for (AvatarFrameId id : c.frames) frames->UnlockAvatarFrame(id, false);
    MakeSelector();
    std::vector<AvatarID> icons;
    for (CollectionSelectIconScript* icon : selector->CollectionIcons()) {
      // An empty icon carries AvatarID::None. It is left out of this list but counted in the grid
      // size below.
      if (icon->avatar() != AvatarID::None) icons.push_back(icon->avatar());
    }
    EXPECT_EQ(icons, c.icons);
    EXPECT_EQ(static_cast<int>(selector->CollectionIcons().size()), c.avatarGrid);
    const std::vector<AvatarFrameSelectIconScript*> frameIcons = selector->FrameIcons();
    // Stops the test on a wrong size, because the lines below index into the list.
    ASSERT_EQ(static_cast<int>(frameIcons.size()), c.frameGrid);
    EXPECT_FALSE(frameIcons[0]->hasRecord()) << "the no-frame icon comes first";
    // The no-frame icon has no record, like the empty ones, but it is a real choice. `isEmpty` is
    // what tells the two apart.
    EXPECT_FALSE(frameIcons[0]->isEmpty);
    for (size_t i = 0; i < c.frames.size(); ++i) {
      // Place 0 belongs to the no-frame icon, so owned frame i stands at i + 1: FrameAbyss4, the
      // third owned in the second case, is at 3.
      EXPECT_EQ(frameIcons[i + 1]->frame(), c.frames[i]) << "owned frames by ascending id";
    }
    int empty = 0;
    // Adds each flag as 0 or 1. With three owned frames 25 - 1 - 3 = 21 icons must be empty, with
    // none 24.
    for (AvatarFrameSelectIconScript* icon : frameIcons) empty += icon->isEmpty;
    EXPECT_EQ(empty, c.frameGrid - 1 - static_cast<int>(c.frames.size()));
  }
}

TEST_F(AvatarSelectorTest, TheIconsShowTheirCollectionTheCurrentAvatarAndWhatIsNew) {
  testing_support::TouchScreen screen(engine_);
  Own({AvatarID::Avatar2, AvatarID::Avatar3, AvatarID::Avatar8});
  Own({AvatarID::AvatarTrophy}, true);
  // The current avatar is deliberately not the one its icon shows: the Starter icon shows Avatar3.
  // The border expected there proves that the icon is marked for the whole collection and not just
  // for its pictured avatar.
  avatars->SetCurrentAvatar(AvatarID::Avatar2);
  frames->UnlockAvatarFrame(AvatarFrameId::FrameAbyss2, true);
  MakeSelector();
  struct Case {
    const char* name;
    AvatarID id;
    bool border, multiple, isNew, tappable;
  };
  // Avatar1, Avatar2 and Avatar3 are owned in one collection, hence the sign for several avatars
  // on the first icon. An avatar of no collection stands alone and has no such sign.
  const Case cases[] = {
      {"the current avatar's collection", AvatarID::Avatar3, true, true, false, true},
      {"an avatar of no collection", AvatarID::Avatar8, false, false, false, true},
      {"a new one", AvatarID::AvatarTrophy, false, false, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CollectionSelectIconScript* icon = IconOf(c.id);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(Shown(icon->border), c.border);
    EXPECT_EQ(Shown(icon->multipleAvatarsIndicator), c.multiple);
    EXPECT_EQ(Shown(icon->newIcon), c.isNew);
    EXPECT_EQ(icon->selectCollectionButton.Get()->interactable, c.tappable);
  }
  // Only three icons hold an avatar here, so the last of the grid is an empty one.
  CollectionSelectIconScript* empty = selector->CollectionIcons().back();
  EXPECT_EQ(empty->avatar(), AvatarID::None);
  EXPECT_FALSE(empty->selectCollectionButton.Get()->interactable);
  EXPECT_FALSE(empty->avatarIcon.Get()->gameObject()->activeSelf());
  EXPECT_EQ(empty->avatarBackground.Get()->GetColor(), AvatarPickerParts::EmptyBackground());

  // Frames: the equipped one is checked (none here), a new one marked, empty ones do nothing.
  const std::vector<AvatarFrameSelectIconScript*> frameIcons = selector->FrameIcons();
  EXPECT_TRUE(Shown(frameIcons[0]->checkmark));
  AvatarFrameSelectIconScript* abyss = FrameIconOf(AvatarFrameId::FrameAbyss2);
  ASSERT_NE(abyss, nullptr);
  EXPECT_FALSE(Shown(abyss->checkmark));
  EXPECT_TRUE(Shown(abyss->newIcon));
  // The handler is called directly because the button is not interactable and a press would not
  // reach it. This checks the second barrier: the handler itself must ignore an empty icon.
  frameIcons.back()->ButtonHandler();
  EXPECT_EQ(frames->EquippedAvatarFrame, AvatarFrameId::None) << "an empty icon chooses nothing";
  EXPECT_FALSE(frameIcons.back()->button.Get()->interactable);
  selector->OpenListItemPanel();
  engine_.RunFor(0.5);  // past the opening, as a player waits
  // The frames grid is hidden while the avatars page is open, so the page has to change before a
  // frame can be pressed.
  EXPECT_PRESS(engine_, selector->pageButtons[AvatarSelectorScript::PAGE_INDEX_FRAMES].Get());
  EXPECT_PRESS(engine_, abyss->button.Get());
  EXPECT_EQ(frames->EquippedAvatarFrame, AvatarFrameId::FrameAbyss2);
  EXPECT_TRUE(Shown(abyss->checkmark));
  EXPECT_FALSE(Shown(frameIcons[0]->checkmark));
  EXPECT_FALSE(Shown(frameIcons.back()->checkmark));
}

TEST_F(AvatarSelectorTest, ACollectionsPreviewShowsItsOwnedAvatarsAndTheNextOneGreyed) {
  testing_support::TouchScreen screen(engine_);
  Own({AvatarID::Avatar2, AvatarID::Avatar3, AvatarID::Avatar8});
  avatars->SetCurrentAvatar(AvatarID::Avatar8);
  MakeSelector();
  // Avatar8 has no collection, so nothing can follow it. The locked Avatar9, also of no
  // collection, must not appear as its next.
  EXPECT_EQ(Preview(), std::vector<AvatarID>{AvatarID::Avatar8}) << "no collection: itself, no next";
  EXPECT_EQ(Text(selector->avatarPreviewText), "AVATAR_COLLECTION_None");

  selector->OpenListItemPanel();
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, IconOf(AvatarID::Avatar3)->selectCollectionButton.Get());
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar3) << "the tap chooses the icon's avatar";
  // The three owned starters come in table order, followed by Avatar4, the first one still locked.
  EXPECT_EQ(Preview(), (std::vector<AvatarID>{AvatarID::Avatar1, AvatarID::Avatar2,
                                              AvatarID::Avatar3, AvatarID::Avatar4}));
  EXPECT_EQ(Text(selector->avatarPreviewText), "AVATAR_COLLECTION_Starter");
  struct Case {
    AvatarID id;
    bool disabled, border;
  };
  const Case cases[] = {{AvatarID::Avatar1, false, false},
                        {AvatarID::Avatar3, false, true},
                        {AvatarID::Avatar4, true, false}};
  // Fetched after the press, since the row had one button for Avatar8 before and has four for the
  // Starter collection now.
  const std::vector<AvatarSelectButtonScript*> buttons = selector->PreviewButtons();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EnumName(c.id)));
    AvatarSelectButtonScript* button = nullptr;
    for (AvatarSelectButtonScript* b : buttons) {
      if (b->avatar() == c.id) button = b;
    }
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->disabled(), c.disabled);
    EXPECT_EQ(button->selectAvatarButton.Get()->interactable, !c.disabled);
    EXPECT_EQ(Shown(button->border), c.border) << "the chosen one is bordered without a frame";
    if (c.disabled) {
      EXPECT_EQ(button->avatarIcon.Get()->GetColor(), AvatarSelectButtonScript::disabledAvatarIconColor);
      EXPECT_EQ(button->avatarBG.Get()->GetColor(), AvatarSelectButtonScript::disabledAvatarBgColor);
      // Calls the handler past the disabled button, to show that it refuses a locked avatar by
      // itself as well.
      button->Tap();
      EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar3) << "the next avatar is not chosen";
    }
  }
  // A frame turns the chosen one's border into the frame.
  frames->UnlockAvatarFrame(AvatarFrameId::FrameAbyss1, false);
  frames->SetEquippedAvatarFrame(AvatarFrameId::FrameAbyss1, false);
  // Place 2 of the preview is Avatar3, the current avatar at this point.
  AvatarSelectButtonScript* chosen = buttons[2];
  EXPECT_FALSE(Shown(chosen->border));
  EXPECT_TRUE(chosen->avatarFrame.Get()->gameObject()->activeSelf());
  // Avatar1 is in the same collection, and the test goes on reading `chosen` afterwards. It
  // therefore relies on the preview keeping its buttons while the choice moves within a
  // collection.
  EXPECT_PRESS(engine_, buttons[0]->selectAvatarButton.Get());
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar1);
  EXPECT_FALSE(chosen->avatarFrame.Get()->gameObject()->activeSelf()) << "no longer chosen";
}

// Avatar3 is current in each case, so the next avatar is Avatar4 and its stage is the threshold.
// The bar needs a count for that unlock type, a threshold above 0 and a count still below it: 7 of
// 20 shows, 20 of 20 does not.
TEST_F(AvatarSelectorTest, TheBarShowsTheWayToTheNextAvatarOnlyWhileThereIsOne) {
  struct Case {
    const char* name;
    std::string next;  // the next starter's stage
    bool counted;
    int count;
    bool shown;
  };
  const Case cases[] = {
      {"on the way", "20", true, 7, true},
      {"the count reached the threshold", "20", true, 20, false},
      {"a threshold of 0", "0", true, 7, false},
      {"a threshold that is no number", "abc", true, 7, false},
      {"no count for the type", "20", false, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Builds the table with this case's stage for Avatar4. The reload also drops what was owned,
    // so Avatar2 and Avatar3 are unlocked again below.
    LoadAvatars(Avatars(c.next));
    Own({AvatarID::Avatar2, AvatarID::Avatar3});
    avatars->SetCurrentAvatar(AvatarID::Avatar3);
    MakeSelector();
    std::map<AvatarUnlockType, int> counts;
    if (c.counted) counts[AvatarUnlockType::Stage] = c.count;
    // The counts come after the selector is built, so the bar has to follow the model's change and
    // not just read it once in Init. Without a counted type the map is empty, which is different
    // from a count of 0.
    avatars->SetAchievementIncrementCounts(counts);
    EXPECT_EQ(selector->ProgressBarShown(), c.shown);
    if (c.shown) {
      EXPECT_EQ(Text(selector->progressText), "NEXT_AVATAR: 7/20 COLLECTION_ACHIEVEMENT_COND_Starter");
      // 7 / 20 = 0.35, so the fill is 35 percent of the full bar width.
      EXPECT_FLOAT_EQ(selector->fillSprite.Get()->size.x, 0.35f * selector->BAR_PIXEL_WIDTH);
    }
  }
}

TEST_F(AvatarSelectorTest, TheFramesPageHidesTheBarAndTheAvatarsPageBringsItBack) {
  testing_support::TouchScreen screen(engine_);
  Own({AvatarID::Avatar2, AvatarID::Avatar3});
  avatars->SetCurrentAvatar(AvatarID::Avatar3);
  MakeSelector();
  // 7 is below the 20 that Avatar4 needs, so the bar is visible before the first page change. The
  // assertion after opening makes sure of that; otherwise its return could prove nothing.
  avatars->SetAchievementIncrementCounts({{AvatarUnlockType::Stage, 7}});
  selector->OpenListItemPanel();
  ASSERT_TRUE(selector->ProgressBarShown());
  ASSERT_EQ(selector->pageButtons.size(), 2u);
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, selector->pageButtons[AvatarSelectorScript::PAGE_INDEX_FRAMES].Get());
  EXPECT_FALSE(selector->ProgressBarShown());
  EXPECT_EQ(Text(selector->avatarPreviewText), "AVATAR_FRAMES");
  EXPECT_TRUE(Shown(selector->frameTabPreviewGO));
  EXPECT_FALSE(Shown(selector->previewAvatarsContainer));
  EXPECT_TRUE(Shown(selector->framesGrid));
  EXPECT_FALSE(Shown(selector->avatarGrid));
  // With no frame equipped the text names the no-frame choice.
  EXPECT_EQ(Text(selector->unlockText), "AVATAR_FRAME_None");
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, selector->pageButtons[AvatarSelectorScript::PAGE_INDEX_AVATARS].Get());
  EXPECT_TRUE(selector->ProgressBarShown());
  EXPECT_EQ(Text(selector->avatarPreviewText), "AVATAR_COLLECTION_Starter");
  EXPECT_FALSE(Shown(selector->frameTabPreviewGO));

  // Without a bar before, none after.
  avatars->SetAchievementIncrementCounts({{AvatarUnlockType::Stage, 25}});
  selector->pageSwitcher.Get()->ActiveIndex(AvatarSelectorScript::PAGE_INDEX_FRAMES);
  selector->pageSwitcher.Get()->ActiveIndex(AvatarSelectorScript::PAGE_INDEX_AVATARS);
  EXPECT_FALSE(selector->ProgressBarShown());
}

TEST_F(AvatarSelectorTest, AChoiceShowsAtOnceAndGoesBackWithoutASave) {
  testing_support::TouchScreen screen(engine_);
  Own({AvatarID::Avatar8});
  frames->UnlockAvatarFrame(AvatarFrameId::FrameAbyss1, false);
  MakeSelector();
  int changes = 0;
  // Counts changes from the choice as well as from the way back, so it is connected before the
  // first press and stays in scope past DropSelector.
  platform::Connection seen = avatars->AvatarChangedDelegate.Connect([&](AvatarID) { ++changes; });
  selector->OpenListItemPanel();
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, IconOf(AvatarID::Avatar8)->selectCollectionButton.Get());
  EXPECT_PRESS(engine_, selector->pageButtons[AvatarSelectorScript::PAGE_INDEX_FRAMES].Get());
  EXPECT_PRESS(engine_, FrameIconOf(AvatarFrameId::FrameAbyss1)->button.Get());
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar8) << "every portrait follows at once";
  EXPECT_EQ(frames->EquippedAvatarFrame, AvatarFrameId::FrameAbyss1);
  EXPECT_TRUE(selector->HasUnsavedChanges());
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, selector->confirmButton.Get());
  EXPECT_FALSE(selector->PickerOpen());
  EXPECT_TRUE(selector->HasUnsavedChanges()) << "confirming neither saves nor reverts";
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar8);
  // Destroying the panel is what takes the choice back: avatar and frame return to what they were
  // when the selector was made.
  DropSelector();
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar1) << "the panel went without a save";
  EXPECT_EQ(frames->EquippedAvatarFrame, AvatarFrameId::None);
  EXPECT_TRUE(AvatarChanges().empty()) << "the server heard nothing";
  EXPECT_TRUE(recordAvatars.empty());
  // At least one change to Avatar8 and one back to Avatar1. More are allowed, since repeated
  // notices do no harm here.
  EXPECT_GE(changes, 2);
}

// Runs a save with both choices and with each alone, and checks the request, the reply and what
// remains after the panel is gone. Ownership is set up once, as nothing in the loop takes it away.
TEST_F(AvatarSelectorTest, ASaveSendsWhatChangedOnceAndKeepsIt) {
  struct Case {
    const char* name;
    bool avatar, frame;
  };
  const Case cases[] = {{"both", true, true}, {"only the avatar", true, false},
                        {"only the frame", false, true}};
  Own({AvatarID::Avatar8});
  frames->UnlockAvatarFrame(AvatarFrameId::FrameAbyss1, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A saved choice stays, so each case first puts avatar, frame and count back. This comes
    // before MakeSelector, so that the new selector takes Avatar1 and no frame as its starting
    // point. The old requests are cleared so that the number sent belongs to this case alone.
    avatars->SetCurrentAvatar(AvatarID::Avatar1);
    frames->SetEquippedAvatarFrame(AvatarFrameId::None, false);
    avatars->SetCurrentAvatarIncrementCount(0);
    transport->requests.clear();
    MakeSelector();
    if (c.avatar) IconOf(AvatarID::Avatar8)->Tap();
    if (c.frame) FrameIconOf(AvatarFrameId::FrameAbyss1)->ButtonHandler();
    selector->SaveChanges();
    // The second save finds nothing changed and must send nothing, which the single request below
    // proves.
    selector->SaveChanges();
    EXPECT_FALSE(selector->HasUnsavedChanges());
    const std::vector<Json> sent = AvatarChanges();
    ASSERT_EQ(sent.size(), 1u) << "the server is told once";
    // A part that did not change is left out of the request altogether, not sent empty. `value`
    // then falls back to "" for the missing key.
    EXPECT_EQ(sent[0].contains("avatar"), c.avatar);
    EXPECT_EQ(sent[0].contains("avatar_frame"), c.frame);
    EXPECT_EQ(sent[0].value("avatar", ""), c.avatar ? "Avatar8" : "");
    EXPECT_EQ(sent[0].value("avatar_frame", ""), c.frame ? "FrameAbyss1" : "");
    // The same reply is given in each case, and the step lets it be handled. Its 2 becomes the
    // increment count after an avatar change, while after a change of only the frame the count
    // stays at the 0 set above.
    transport->AnswerAll({200, "OK", Json{{"avatar_achievement", 2}}.dump()});
    engine_.Step();
    DropSelector();
    EXPECT_EQ(avatars->currentAvatar(), c.avatar ? AvatarID::Avatar8 : AvatarID::Avatar1)
        << "a saved choice stays";
    EXPECT_EQ(frames->EquippedAvatarFrame,
              c.frame ? AvatarFrameId::FrameAbyss1 : AvatarFrameId::None);
    EXPECT_EQ(avatars->currentAvatarIncrementCount(), c.avatar ? 2 : 0)
        << "only an avatar change has a reply";
  }
}

// Follows two separate marks: the one on the row that opens the picker, which goes on opening, and
// those of the single avatars and frames, which go only on closing.
TEST_F(AvatarSelectorTest, ClosingThePickerMarksEverythingSeen) {
  testing_support::TouchScreen screen(engine_);
  Own({AvatarID::Avatar8, AvatarID::AvatarTrophy}, true);
  frames->UnlockAvatarFrame(AvatarFrameId::FrameAbyss1, true);
  MakeSelector();
  EXPECT_TRUE(Shown(selector->listItemNewIcon));
  EXPECT_TRUE(Shown(IconOf(AvatarID::Avatar8)->newIcon));
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, selector->listItemButton.Get());
  EXPECT_TRUE(selector->PickerOpen());
  EXPECT_FALSE(Shown(selector->listItemNewIcon));
  // The row's mark is already hidden although both avatars still count as new, so it cannot be a
  // plain copy of this number.
  EXPECT_EQ(avatars->GetNumberOfNewAvatars(), 2) << "opening alone sees nothing";
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, selector->avatarCloseButton.Get());
  EXPECT_FALSE(selector->PickerOpen());
  EXPECT_EQ(avatars->GetNumberOfNewAvatars(), 0);
  EXPECT_EQ(frames->GetNumberOfNewFrames(), 0);
  EXPECT_FALSE(Shown(IconOf(AvatarID::Avatar8)->newIcon));
  // Unlocked while the picker is closed, so the row must react to the model's notice without being
  // opened or rebuilt.
  avatars->UnlockAvatar(AvatarID::Avatar9, true);
  EXPECT_TRUE(Shown(selector->listItemNewIcon)) << "a new unlock marks the row again";
}

TEST_F(AvatarSelectorTest, ARowOfTenPlainIconsTapsOnlyOwnedAvatars) {
  testing_support::TouchScreen screen(engine_);
  Own({AvatarID::Avatar8});
  // Stands apart from the selector's root, so DropSelector does not reach it and the test destroys
  // it itself.
  GameObject* holder = GameObject::Create("RowHolder");
  AvatarSelectRowScript* row = AvatarSelectRowScript::Build(holder);
  const std::vector<AvatarID> list = {AvatarID::Avatar1, AvatarID::Avatar8, AvatarID::Avatar9};
  row->Init(&list);
  ASSERT_EQ(row->icons.size(), static_cast<size_t>(AvatarSelectRowScript::NUMBER_OF_ITEMS));
  struct Case {
    size_t at;
    const char* name;
    bool tappable, border, pictured;
  };
  // The list has three avatars, so place 3 is the first empty one. Avatar9 was not unlocked: its
  // picture stays visible, but its button is off.
  const Case cases[] = {{0, "the current avatar", true, true, true},
                        {1, "another owned one", true, false, true},
                        {2, "a locked one stays as laid out", false, false, true},
                        {3, "past the list's end", false, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AvatarSelectIconScript* icon = row->icons[c.at].Get();
    ASSERT_NE(icon, nullptr);
    // The icons stand at equal distances from x = -4.7, the place of the first one.
    EXPECT_FLOAT_EQ(icon->transform()->localPosition().x,
                    AvatarSelectRowScript::SPACE_BETWEEN_ITEMS * static_cast<float>(c.at) - 4.7f);
    EXPECT_EQ(icon->button.Get()->interactable, c.tappable);
    EXPECT_EQ(Shown(icon->border), c.border);
    EXPECT_EQ(icon->avatarIcon.Get()->gameObject()->activeSelf(), c.pictured);
  }
  // The button of this place is off, so the handler is called directly to show that it checks
  // ownership too.
  row->icons[2].Get()->Tap();
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar1) << "a locked avatar is not chosen";
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, row->icons[1].Get()->button.Get());
  EXPECT_EQ(avatars->currentAvatar(), AvatarID::Avatar8);
  EXPECT_TRUE(Shown(row->icons[1].Get()->border));
  EXPECT_FALSE(Shown(row->icons[0].Get()->border));
  row->Init(nullptr);
  engine_.Step();
  EXPECT_EQ(row->icons.size(), static_cast<size_t>(AvatarSelectRowScript::NUMBER_OF_ITEMS));
  // The first place held Avatar1 before. Filling the row without a list must clear it while the
  // number of icons stays the same.
  EXPECT_EQ(row->icons[0].Get()->avatar(), AvatarID::None) << "no list: every place empty";
  GameObject::DestroyImmediate(holder);
}

TEST_F(AvatarSelectorTest, BothGridsScrollTheirRowsPastTheFifthIntoAClippedWindow) {
  testing_support::TouchScreen screen(engine_);
  LoadAvatars(ManyAvatars());
  frames->ParseAvatarFrameInfo(InfoDocs::ParseInfoDoc("AvatarFrameInfo", kFrames));
  Own(std::initializer_list<AvatarID>{});
  for (int n = 37; n <= 66; ++n) avatars->UnlockAvatar(static_cast<AvatarID>(n), false);
  MakeSelector();
  selector->OpenListItemPanel();
  const std::vector<CollectionSelectIconScript*> icons = selector->CollectionIcons();
  // Avatar1 and the thirty others have an icon each, 31 in all, against 30 in the five smallest
  // rows. The last icon therefore starts a sixth row, without which the scrolling below would
  // prove nothing.
  ASSERT_GT(icons.size(), static_cast<size_t>(AvatarSelectorScript::MinRows * AvatarSelectorScript::ColumnCount));
  {
    SCOPED_TRACE("avatars: a sixth row");
    picker_scroll_test::ExpectLastReachedByScrolling(selector->avatarScroll.Get(), icons.front()->gameObject(),
                                                     icons.back()->gameObject());
  }
  engine_.RunFor(0.5);  // past the opening, as a player waits
  EXPECT_PRESS(engine_, selector->pageButtons[AvatarSelectorScript::PAGE_INDEX_FRAMES].Get());
  EXPECT_FALSE(picker_scroll_test::Visible(icons.front()->gameObject())) << "the hidden page shows nothing";
  const std::vector<AvatarFrameSelectIconScript*> frameIcons = selector->FrameIcons();
  ASSERT_FALSE(frameIcons.empty());
  {
    SCOPED_TRACE("frames: the fifth row of the taller frame icons");
    // 25 frame icons make exactly five rows, so here it is their height, not an extra row, that
    // makes scrolling necessary.
    picker_scroll_test::ExpectLastReachedByScrolling(selector->framesScroll.Get(),
                                                     frameIcons.front()->gameObject(),
                                                     frameIcons.back()->gameObject());
  }
}

}  // namespace
