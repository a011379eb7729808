#pragma once
// The look of the sword master's pooled slashes. They all draw from one sheet of their own, so
// a look is painted over that whole sheet from the look's own picture ("PlayerPNGs/Slash/" and
// the look's name): every slash drawn after it shows the look, whichever figure plays it. A
// figure whose look is not the sheet's paints its own again before its slash plays. Main thread.
#include <string>

#include "player/EquipmentID.h"

class LWFQueue;
class RecyclableLWFWrapper;

namespace SlashLook {

std::string PicturePath(EquipmentID look);
// Paints the look over the sheet the slash draws from, unless the sheet shows it already;
// false when the slash has no sheet or the look no picture, and the sheet stays as it was.
bool Apply(RecyclableLWFWrapper& swipe, EquipmentID look);
// Takes a slash of the pool, readies its movie on "Attack01", paints the look and gives the
// slash back; false as Apply, or without a slash to take.
bool ApplyFromPool(LWFQueue* pool, EquipmentID look);
// The look the slash's sheet shows: the default for a sheet never painted.
EquipmentID PaintedLook(const RecyclableLWFWrapper& swipe);

}  // namespace SlashLook
