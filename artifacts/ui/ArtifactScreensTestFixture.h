/*
 * Builds a small artifact game for each test and takes it down again. SetUp stands up the player,
 * the server API, the English texts, the panel manager and the regular model; a test then feeds
 * owned artifacts in through Own, opens a panel and finds it again with Open. The texts, the sound
 * slot and the panel list are static and outlive a test, so TearDown clears them or puts them
 * back. A derived fixture calls this SetUp before its own steps and this TearDown after them.
 */
#pragma once
// The regular artifact model on the built-in documents (the seasonal one on request), a panel
// manager, a held server transport and a few English texts, for the artifact screens' tests.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "artifacts/ArtifactModel.h"
#include "artifacts/SeasonalArtifactModel.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "player/model/PlayerModelTestFixture.h"
#include "server/ServerAPI.h"
#include "server/ServerTestSupport.h"
#include "testing/HookSnapshot.h"
#include "testing/LogCapture.h"
#include "ui/PanelModel.h"
#include "ui/UiAudio.h"

namespace artifact_screens_test {

using Json = platform::Json;

// Shapes one row of the server's artifact list. The relics spent stay 0 whatever the level, so a
// test that depends on them has to set that field itself.
inline Json Entry(const std::string& id, double level, bool favourite = false) {
  return {{"artifact_id", id}, {"level", level}, {"relics_spent", 0}, {"is_favourite", favourite}};
}

class ArtifactScreensFixture : public player_test::PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    guard_ = std::make_unique<server_test::ClientStateGuard>();
    // Requests collect in transport->requests and stay unanswered until a test answers them with
    // AnswerAll.
    ServerRequest::SetTransport(transport);
    ServerAPI::Init("no_ad_id", "player123", "token");
    // The copy has to come first: the assignment below replaces the whole table instead of merging
    // into it.
    savedEnglish_ = LocalizationModel::allLocalizations[0];
    LocalizationModel::allLocalizations[0] = LocalizationModel::Table{
        {"ARTIFACT_NAME_Artifact1", "Ashen Crown"},
        {"DISCOVER", "Discover"},
        {"ARTIFACT_ENCHANT", "Enchant"},
        {"ACTIVE_SKILL_PANEL_NEXT_LEVEL", "Next Level"},
        {"ARTIFACT_COLLECTION_PROGRESS_DISCOVER", "Discovered {0}/{1}"},
        {"ARTIFACT_COLLECTION_PROGRESS_ENCHANT", "Enchanted {0}/{1}"},
        {"ARTIFACT_COLLECTION_PROGRESS_NEXT", "Next {0}/{1}"},
        {"DISCOVER_PANEL_PREVIEW_TEXT_DISCOVERY", "One of these"},
        {"DISCOVER_PANEL_PREVIEW_TEXT_DISCOVERY_SINGLE", "This one"},
        {"DISCOVER_PANEL_PREVIEW_TEXT_ENCHANTMENT", "Enchant one of these"},
        {"ARTIFACT_INFO_PANEL_NULL", "No artifact {0}"}};
    UiAudio::Get().playSound = [this](const std::string& sound, const std::string&, float) {
      sounds.push_back(sound);
    };
    // Open searches this list, so a panel left from an earlier test would be counted in this one.
    PanelModel::allPanels().clear();
    panels = platform::GameObject::Create("PanelModel")->AddComponent<PanelModel>();
    model = platform::GameObject::Create("ArtifactModel")->AddComponent<ArtifactModel>();
    SaveDict<ISavableGlobal> save;
    // A saved count of 0 starts the model as a new game with nothing discovered.
    save.Set("discoveredArtifactCount", 0);
    model->LoadFromSaveDict(save);
    model->RefreshNextArtifactCost();
  }
  void TearDown() override {
    for (const auto& panel : PanelModel::allPanels()) {
      if (PanelScript* p = panel.Get()) platform::GameObject::DestroyImmediate(p->gameObject());
    }
    PanelModel::allPanels().clear();
    if (seasonal_) platform::GameObject::DestroyImmediate(seasonal_->gameObject());
    platform::GameObject::DestroyImmediate(model->gameObject());
    platform::GameObject::DestroyImmediate(panels->gameObject());
    LocalizationModel::allLocalizations[0] = savedEnglish_;
    // The sound slot points at this fixture, which is gone after the test.
    hooks_.Restore();
    guard_.reset();
    audio_.Restore();
    PlayerFixture::TearDown();
  }
  // Goes through the same reader as a server reply, so a test sees the state that parsing a list
  // leaves, not fields set by hand.
  void Own(const Json& entries) {
    Json reply = {{"artifact_list", entries}};
    model->ReadArtifactServerListAndUpdate(&reply, "artifact_list");
  }
  // Every artifact of the document owned at level 1.
  void OwnAll() {
    Json entries = Json::array();
    for (const auto& [id, info] : model->allArtifactInfos) {
      entries.push_back(Entry(std::string(EnumName(id)), 1));
    }
    Own(entries);
  }
  // The seasonal model beside the regular one, on a new game; it goes with the fixture.
  SeasonalArtifactModel* AddSeasonalModel() {
    seasonal_ = platform::GameObject::Create("SeasonalArtifactModel")
                    ->AddComponent<SeasonalArtifactModel>();
    SaveDict<ISavableGlobal> save;
    save.Set("discoveredArtifactCount", 0);
    seasonal_->LoadFromSaveDict(save);
    return seasonal_;
  }
  // Matches by dynamic type, so asking for a base class also finds the panels derived from it. A
  // panel marked for destruction may still be listed; it is skipped, so a closed panel does not
  // count as open.
  template <typename T>
  std::vector<T*> Open() const {
    std::vector<T*> found;
    for (const auto& panel : PanelModel::allPanels()) {
      if (auto* p = dynamic_cast<T*>(panel.Get()); p && !p->markForDestroy) found.push_back(p);
    }
    return found;
  }

  // ServerRequest gets this same object in SetUp, which is why a test can read here what the
  // screens sent.
  std::shared_ptr<server_test::HeldTransport> transport =
      std::make_shared<server_test::HeldTransport>();
  ArtifactModel* model = nullptr;
  PanelModel* panels = nullptr;
  std::vector<std::string> sounds;

 private:
  std::unique_ptr<server_test::ClientStateGuard> guard_;
  SeasonalArtifactModel* seasonal_ = nullptr;
  // The sound hook records into this fixture; later tests must not call into it.
  testing_support::HookSnapshot<UiAudio> audio_;
  // The optional can also carry an absent table, so a slot that was empty before the test is empty
  // after it.
  std::optional<LocalizationModel::Table> savedEnglish_;
  testing_support::HookSnapshot<UiAudio> hooks_;
};

}  // namespace artifact_screens_test
