/*
 * Repaints the sheet that the slash movies draw from and remembers which look it painted last.
 * ApplyFromPool borrows a swipe and brings its movie to a frame, and Apply finds the sheet behind
 * that frame and replaces its pixels. The one record of the last painting is shared by all calls,
 * and it counts only while both the sheet and its pixel id still match.
 */
#include "battle/swordmaster/SlashLook.h"

#include "foundation/EnumNames.h"
#include "platform/core/Log.h"
#include "platform/gfx/SpriteAtlas.h"
#include "platform/gfx/VectorAnimation.h"
#include "presentation/AtlasPainter.h"
#include "presentation/RecyclableLWFWrapper.h"

namespace {

constexpr const char* kLog = "SlashLook";

// The sheet last painted, as its pixels were left, and the look painted on it. A sheet that is
// not this one, or whose pixels changed since, shows its own default look.
struct Painted {
  // Only compared, never followed, so it may outlast the sheet.
  const platform::Texture* sheet = nullptr;
  uint64_t pixels = 0;
  EquipmentID look = EquipmentID::SlashDefault;
};
Painted painted;

// Null until the movie is loaded and stands on an image, so a swipe has to be playing or paused on
// a frame to be painted.
const platform::Texture* SheetOf(const RecyclableLWFWrapper& swipe) {
  LWFSprite* sprite = swipe.sprite;
  if (sprite == nullptr || !sprite->isLoaded()) return nullptr;
  const platform::SpriteFrame* image = sprite->animation()->movie.CurrentImage();
  return image != nullptr ? image->texture : nullptr;
}

EquipmentID LookOf(const platform::Texture& sheet) {
  return &sheet == painted.sheet && sheet.id.value() == painted.pixels ? painted.look
                                                                        : EquipmentID::SlashDefault;
}

}  // namespace

std::string SlashLook::PicturePath(EquipmentID look) {
  return "PlayerPNGs/Slash/" + std::string(EnumName(look));
}

EquipmentID SlashLook::PaintedLook(const RecyclableLWFWrapper& swipe) {
  const platform::Texture* sheet = SheetOf(swipe);
  return sheet != nullptr ? LookOf(*sheet) : EquipmentID::SlashDefault;
}

bool SlashLook::Apply(RecyclableLWFWrapper& swipe, EquipmentID look) {
  if (look == EquipmentID::None) look = EquipmentID::SlashDefault;
  const platform::Texture* sheet = SheetOf(swipe);
  if (sheet == nullptr) return false;
  // A sheet already showing the look counts as success without loading a picture.
  if (LookOf(*sheet) == look) return true;
  const std::string_view name = EnumName(look);
  if (!AtlasPainter::IsPlainName(name)) return false;
  std::optional<platform::Texture> picture = AtlasPainter::LoadBuiltInPicture(PicturePath(look));
  if (!picture) {
    platform::LogWarning(kLog, "no slash picture " + PicturePath(look));
    return false;
  }
  // The sheet is shared by every slash; its pixels are ours to repaint.
  auto& pixels = const_cast<platform::Texture&>(*sheet);
  if (!AtlasPainter::ReplaceTexture(pixels, *picture)) return false;
  // The id is read after the repaint so that it matches the new pixels. The failures above leave
  // the old record as it was.
  painted = {sheet, sheet->id.value(), look};
  return true;
}

bool SlashLook::ApplyFromPool(LWFQueue* pool, EquipmentID look) {
  RecyclableLWFWrapper* swipe = pool != nullptr ? pool->GetRecycled() : nullptr;
  if (swipe == nullptr) return false;
  bool done = false;
  if (swipe->sprite != nullptr && swipe->sprite->isLoaded()) {
    // Starting the clip and pausing it puts the movie on a frame, from which Apply can find the
    // sheet.
    swipe->sprite->PlayAnimation("Attack01", LWFAnimationClipType::PlayOnce);
    swipe->sprite->Pause();
    done = Apply(*swipe, look);
  }
  // The borrowed swipe goes back even when it was not loaded or the painting failed.
  swipe->Recycle();
  return done;
}
