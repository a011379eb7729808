// Two profiles opened at once, with their background pictures downloaded from the game server:
// each panel shows its own player's pictures whatever order they arrive in, and a picture that
// is no PNG leaves the default look.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "clan/ClanMember.h"
#include "data/InfoDocs.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/net/HttpClient.h"
#include "profile/ClanMemberInfoPanel.h"
#include "profile/ProfileAccountHooks.h"
#include "profile/ProfileBackgroundController.h"
#include "profile/ProfileBackgroundModel.h"
#include "server/ImageDownloader.h"
#include "server/ServerSettings.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LoopbackServer.h"
#include "testing/TempDir.h"
#include "ui/PanelModel.h"
#include "ui/PanelsTestSupport.h"
#include "ui/ScreenBlocker.h"

namespace {

using platform::GameObject;
using TexturePtr = ImageDownloader::TexturePtr;

// The explicit length 8 is the size of the PNG signature, the same 8 that SizeDecode takes off, so
// a body of kPng plus n bytes decodes to width n.
const std::string kPng("\x89PNG\r\n\x1a\n", 8);

// Stands in for decoding: a picture's width is the number of bytes after the PNG signature.
TexturePtr SizeDecode(const std::string& bytes) {
  auto texture = std::make_shared<ImageDownloader::Texture>();
  // For example, kPng followed by three bytes is 11 bytes long and gives width 3. The width thus
  // tells which reply a sprite was made from, with no real image data needed.
  texture->width = static_cast<int>(bytes.size()) - 8;
  texture->height = 1;
  return texture;
}

// SetUp points the process-wide server settings at the loopback server and builds the panel
// manager, downloader, background model and controller. A test then registers replies with
// Picture, opens profiles through the controller and steps the engine until the panels exist.
// TearDown has to undo each global change, or later tests in the same process would see it.
class ProfileOpeningsTest : public testing::Test {
 protected:
  void SetUp() override {
    // Both addresses are saved before they are overwritten, because TearDown writes these copies
    // back.
    previousBase_ = ServerSettings::Get().baseAddress;
    previousImages_ = ServerVarsModel::profileBackgroundImagesURL;
    ServerSettings::Get().baseAddress = http_.BaseUrl();
    ServerVarsModel::profileBackgroundImagesURL = http_.BaseUrl() + "/bg/";
    ImageDownloader::SetDecoderForTesting(SizeDecode);
    // Replies are handled while the engine steps: before each update the hook waits briefly for
    // network activity, then polls the client. RunUntil relies on this to see downloads finish.
    poll_ = engine_.engine().AddPreUpdateHook([] {
      platform::HttpClient::Main().WaitForActivity(1);
      platform::HttpClient::Main().Poll();
    });
    ProfileAccountHooks::Get().supportCode = [] { return std::string("ME"); };
    ScreenBlocker::Reset();
    made_.push_back(panels_test::MakePanelModel()->gameObject());
    made_.push_back(
        GameObject::Create("ImageDownloader")->AddComponent<ImageDownloader>()->gameObject());
    auto* backgrounds =
        GameObject::Create("ProfileBackgroundModel")->AddComponent<ProfileBackgroundModel>();
    // The IDs passed to Member come from this table: P1 and P2 are player backgrounds, R1 and R2
    // raid backgrounds.
    backgrounds->ParseProfileBackgroundInfo(InfoDocs::ParseInfoDoc(
        "ProfileBackgroundInfo",
        "ProfileBackgroundID,ProfileBackgroundType\nP1,Player\nP2,Player\nR1,Raid\nR2,Raid\n"));
    made_.push_back(backgrounds->gameObject());
    controller = GameObject::Create("ProfileBackgroundController")
                     ->AddComponent<ProfileBackgroundController>();
    made_.push_back(controller->gameObject());
    engine_.Step();
  }
  void TearDown() override {
    panels_test::CloseOpenPanels();
    // Open panels are closed first, while their manager still exists. The objects then go in
    // reverse order of creation, the controller first and the panel manager last.
    for (auto it = made_.rbegin(); it != made_.rend(); ++it) GameObject::DestroyImmediate(*it);
    ScreenBlocker::Reset();
    ImageDownloader::SetDecoderForTesting(nullptr);
    ServerSettings::Get().baseAddress = previousBase_;
    ServerVarsModel::profileBackgroundImagesURL = previousImages_;
    hooks_.Restore();
  }
  // The path must match the image base address set in SetUp: "PlayerBackgroundP1" is served as
  // /bg/PlayerBackgroundP1.png.
  void Picture(const std::string& name, const std::string& body, double delay) {
    http_.SetReply("GET", "/bg/" + name + ".png", {200, {}, body, delay});
  }
  static ClanMember Member(const std::string& id, const std::string& player,
                           const std::string& raid) {
    ClanMember member;
    member.playerID = id;
    member.playerName = id;
    member.playerProfileBackgroundID = player;
    member.raidProfileBackgroundID = raid;
    return member;
  }
  std::vector<ClanMemberInfoPanel*> Panels() const {
    std::vector<ClanMemberInfoPanel*> panels;
    for (const auto& entry : PanelModel::allPanels()) {
      // The cast yields null for other kinds of panel and for an empty entry, so both are skipped.
      if (auto* panel = dynamic_cast<ClanMemberInfoPanel*>(entry.Get())) panels.push_back(panel);
    }
    return panels;
  }
  // Returns -1 when there is no sprite or no texture, which can't be confused with the widths 1 to
  // 4 used by the tests.
  static int Width(const platform::Handle<platform::Sprite>& sprite) {
    const platform::Sprite* s = sprite.Get();
    return s && s->texture ? s->texture->width : -1;
  }

  testing_support::TempDir temp_;
  testing_support::HeadlessEngine engine_;
  testing_support::LoopbackServer http_;
  ProfileBackgroundController* controller = nullptr;

 private:
  platform::Connection poll_;
  std::string previousBase_, previousImages_;
  std::vector<GameObject*> made_;
  // Constructed with the fixture, so it exists before SetUp replaces supportCode.
  testing_support::HookSnapshot<ProfileAccountHooks> hooks_;
};

TEST_F(ProfileOpeningsTest, TwoOpeningsAtOnceEachShowTheirOwnPictures) {
  // The first player's pictures come last.
  Picture("PlayerBackgroundP1", kPng + std::string(1, 'a'), 0.3);
  Picture("RaidBackgroundR1", kPng + std::string(2, 'a'), 0.3);
  Picture("PlayerBackgroundP2", kPng + std::string(3, 'a'), 0);
  Picture("RaidBackgroundR2", kPng + std::string(4, 'a'), 0);
  controller->CreateMemberInfoPanel(Member("A", "P1", "R1"), false, false);
  controller->CreateMemberInfoPanel(Member("B", "P2", "R2"), false, false);
  // This must be an ASSERT: with no panels the loop below would check nothing and pass.
  ASSERT_TRUE(engine_.RunUntil([this] { return Panels().size() == 2; }, 2000));
  for (ClanMemberInfoPanel* panel : Panels()) {
    SCOPED_TRACE(panel->playerData.playerID);
    // Panels are told apart by player ID, so their order in the list doesn't matter.
    const bool first = panel->playerData.playerID == "A";
    EXPECT_EQ(Width(panel->playerBackground), first ? 1 : 3);
    EXPECT_EQ(Width(panel->raidBackground), first ? 2 : 4);
  }
  EXPECT_EQ(controller->profilesViewed, 2);
  EXPECT_TRUE(ScreenBlocker::dimBlockers.empty()) << "each opening released its block";
}

TEST_F(ProfileOpeningsTest, APictureThatIsNoPngLeavesTheDefaultLook) {
  // These 16 bytes lack the PNG signature. If they reached SizeDecode the width would be 8, so the
  // expected -1 shows that no texture was set.
  Picture("PlayerBackgroundP1", "GIF89a-not-a-png", 0);
  controller->CreateMemberInfoPanel(Member("A", "P1", ""), false, false);
  ASSERT_TRUE(engine_.RunUntil([this] { return Panels().size() == 1; }, 2000));
  EXPECT_EQ(Width(Panels().front()->playerBackground), -1);
}

}  // namespace
