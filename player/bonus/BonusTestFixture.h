#pragma once
// A headless engine with the bonus engine on top, optionally reading a "BonusInfo" document of
// the test's own; the bonus hooks and the server variables the engine reads come back after
// each test.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/InfoDocs.h"
#include "data/ZVEncryption.h"
#include "platform/core/GameObject.h"
#include "platform/io/FileSystem.h"
#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "player/bonus/BonusHooks.h"
#include "player/bonus/BonusModel.h"
#include "server/ServerGameState.h"
#include "server/ServerVarsModel.h"
#include "testing/HeadlessEngine.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace bonus_test {

inline constexpr const char* kHeader =
    "BonusType,BonusClass,IsAdditive,IsSubtracted,IsPercent,IsSeconds,HideOperator,HideValue,"
    "Offset,MultiplicativeOffset,Combos\n";

class BonusFixture : public testing::Test {
 protected:
  // The load chain stands past the bonus step, so changes are announced.
  void SetUp() override { LoadChain::Raise(LoadStep::BonusModelLoaded); }
  void TearDown() override {
    LoadChain::Restart();
    hooks_.Restore();
    ServerVarsModel::modifyBonusBroadcastsTypeChanges = broadcastsTypeChanges_;
  }

  // With rows, the engine reads them (after kHeader) instead of the built-in document.
  BonusModel* MakeModel(const std::string& rows = "") {
    if (!rows.empty()) {
      platform::FileSystem::CreateDirectory("gamedata");
      EXPECT_TRUE(platform::FileSystem::WriteAllText(InfoDocs::DownloadedPath("BonusInfo"),
                                                     ZVEncryption::SimpleEncrypt(kHeader + rows)));
    }
    return platform::GameObject::Create("BonusModel")->AddComponent<BonusModel>();
  }

  // Records every announcement.
  void Listen(BonusModel* model) {
    connection_ = model->bonusUpdatedDelegate.Connect([this](BonusType type, ZVDouble value) {
      announced.push_back({type, value});
    });
  }

  struct Announcement {
    BonusType type;
    ZVDouble value;
  };

  std::vector<Announcement> announced;
  testing_support::TempDir dir_;
  testing_support::HeadlessEngine engine_;
  testing_support::LogCapture log_;

 private:
  testing_support::HookSnapshot<BonusHooks, GameFacts, ServerGameState> hooks_;
  bool broadcastsTypeChanges_ = ServerVarsModel::modifyBonusBroadcastsTypeChanges;
  platform::Connection connection_;
};

}  // namespace bonus_test
