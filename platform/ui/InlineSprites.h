#pragma once
// Where the icons named inside rich text (<sprite name=coin>) come from: an ordered list of
// sprite collections, searched front to back. A name none of them holds draws as the tinted box
// it always did, so text naming an icon without art still shows where the icon goes.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct SpriteFrame;

namespace InlineSprites {

// Replaces the list. Collections registered later under these names are found too.
void SetCollections(std::vector<std::string> names);
// The frame of the first listed, closed collection that has the name; null if none has.
const SpriteFrame* Find(std::string_view name);
// Whether there is a list and every collection on it draws from its sheet: a name then missing
// from all of them has no art anywhere.
bool AllLoaded();

}  // namespace InlineSprites
}  // namespace platform
