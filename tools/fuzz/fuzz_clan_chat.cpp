// libFuzzer target for what the clan screens read from other players through the server: a chat
// line (any kind: text, sticker, shared raid attack or build), a clan and a clan list, and the
// stickers a player owns. The first byte picks the reader, the rest is the reply's JSON. Each
// reads any value without crashing; a chat line kept and read back is the same line.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "clan/Clan.h"
#include "clan/ClanController.h"
#include "clan/ClanStickerModel.h"
#include "platform/engine/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/net/Json.h"
#include "platform/net/JsonRead.h"
#include "testing/ManualClock.h"
#include "tools/fuzz/FuzzSupport.h"

namespace {

struct Harness {
  Harness() : engine(std::make_unique<testing_support::ManualClock>()) {
    fuzz_support::Quiet();
    stickers = platform::GameObject::Create("ClanStickerModel")->AddComponent<ClanStickerModel>();
    stickers->ParseStickerInfoDoc();
  }
  platform::Engine engine;
  ClanStickerModel* stickers = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Harness harness;
  if (size == 0) return 0;
  const std::optional<platform::Json> value = platform::ReadJson(fuzz_support::Text(data + 1, size - 1));
  if (!value) return 0;
  switch (data[0] % 4) {
    case 0: {
      ClanMessage line;
      line.SetInfoFromDict(*value, "ME");
      // The chat store keeps lines as JSON: a kept line reads back as itself.
      platform::Json kept;
      to_json(kept, line);
      ClanMessage back;
      from_json(kept, back);
      platform::Json again;
      to_json(again, back);
      if (kept != again) fuzz_support::Fail("a kept chat line reads back changed");
      break;
    }
    case 1:
      (void)Clan::FromJson(*value);
      break;
    case 2:
      (void)ClanController::ParseClanList(*value);
      break;
    default:
      harness.stickers->ParseStickersFromDict(*value);
  }
  return 0;
}
