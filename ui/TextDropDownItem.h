#pragma once
// One entry of a drop-down menu: a rich-text label, an optional icon, its height and place in
// the list, a hover button, and the event raised when the player picks it (a tap on it).
#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/RichTextLabel.h"
#include "ui/UpDownHoverButton.h"

class TextDropDownItem : public platform::Component {
 public:
  static constexpr const char* kDefaultTemplate = "Prefabs/TextDropDownItem";
  // An open collection that draws any sprite name as its named box.
  static constexpr const char* kMissingArtCollection = "MissingArt";

  float height = 0.5f;
  platform::Handle<UpDownHoverButton> upDownHoverBtn;
  int index = 0;
  platform::Event<TextDropDownItem*> OnItemSelected;
  platform::Handle<RichTextLabel> label;
  platform::Handle<platform::Sprite> icon;

  std::string LabelText() const;
  void LabelText(const std::string& text);
  // Shows that sprite of the icon's collection, when the item has an icon; a name the collection
  // lacks is logged and drawn as the engine's named box.
  void SetIconEntry(std::string_view spriteName);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  platform::Connection click_;
};
