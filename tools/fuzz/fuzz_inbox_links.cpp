// libFuzzer target for two texts from outside the game: the inbox's records (a server's list,
// each record made as the pull makes it, then kept in the save and read back), and the address
// the game is opened with (a deep link, which picks at most one screen). The first byte picks
// which; for the inbox the rest is the list's JSON, for a link the address.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/SaveDict.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"
#include "server/ServerLoadState.h"
#include "telemetry/inbox/AnnouncementModel.h"
#include "testing/ManualClock.h"
#include "tools/fuzz/FuzzSupport.h"
#include "ui/DeepLinkController.h"
#include "ui/DeepLinkHooks.h"

namespace {

struct Harness {
  Harness() : engine(std::make_unique<testing_support::ManualClock>()) {
    fuzz_support::Quiet();
    ServerLoadState::Get().isGameLoaded = [] { return true; };
    DeepLinkHooks& hooks = DeepLinkHooks::Get();
    hooks.openSkillTreePanel = [this] { ++screensOpened; };
    hooks.openAnnouncementPanel = [this] { ++screensOpened; };
    hooks.openHolidayEventRewardPanel = [this] { ++screensOpened; };
    links = platform::GameObject::Create("DeepLinkController")->AddComponent<DeepLinkController>();
  }
  platform::Engine engine;
  DeepLinkController* links = nullptr;
  int screensOpened = 0;
};

void ReadInbox(const platform::Json& list) {
  platform::GameObject* holder = platform::GameObject::Create("AnnouncementModel");
  auto* inbox = holder->AddComponent<AnnouncementModel>();
  if (list.is_array()) {
    for (const platform::Json& record : list) {
      if (AnnouncementModel::Info info = inbox->MakeInfo(record, false)) {
        inbox->AddAnnouncementInfo(info);
      }
    }
  }
  // Kept in the save and read back: the same records.
  SaveDict<ISavableGlobal> save;
  inbox->SaveToSaveDict(save);
  const size_t kept = inbox->AllAnnouncementInfos.size();
  platform::GameObject::DestroyImmediate(holder);
  platform::GameObject* again = platform::GameObject::Create("AnnouncementModel");
  auto* read = again->AddComponent<AnnouncementModel>();
  read->LoadFromSaveDict(save);
  if (read->AllAnnouncementInfos.size() != kept) {
    fuzz_support::Fail("the kept inbox reads back with other records");
  }
  platform::GameObject::DestroyImmediate(again);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  const std::string text(fuzz_support::Text(data + 1, size - 1));
  if (data[0] % 2 == 0) {
    if (const std::optional<platform::Json> list = platform::ReadJson(text)) ReadInbox(*list);
    return 0;
  }
  const int before = harness.screensOpened;
  harness.links->Instance_LinkActivated(text);
  harness.links->TryHandleDeepLink();
  if (harness.screensOpened - before > 1) fuzz_support::Fail("one link opened two screens");
  return 0;
}
