#pragma once
// The list of the help and explanation screens: each entry an icon beside a title line and a
// grey description below it. The screens' templates hold the entries; the screens give each its
// icon and texts. An entry renders when told to and does not follow language changes itself.
#include <optional>
#include <string>
#include <vector>

#include "foundation/FormatArg.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Sprite.h"
#include "ui/RichTextLabel.h"

class HelpPanelItemScript : public platform::Component {
 public:
  using Args = std::optional<std::vector<FormatArg>>;

  platform::Handle<platform::Sprite> spriteRenderer;
  platform::Handle<RichTextLabel> text;
  std::string titleKey;
  std::string descKey;

  // The icon from its own collection.
  void Init(const std::string& spriteName, const std::string& titleId, const std::string& descId);
  void Init(const std::string& spriteName, platform::SpriteCollection* collection,
            const std::string& titleId, const std::string& descId);
  // A name missing from the collection leaves the icon as it was, logged.
  void InitSprite(const std::string& spriteName);
  void InitSprite(const std::string& spriteName, platform::SpriteCollection* collection);
  void InitText(const std::string& titleId, const std::string& descId,
                const Args& titleArgs = std::nullopt, const Args& descArgs = std::nullopt);
  // Given arguments fill the text's {0}, {1}, ...; a text that does not fit them is logged and
  // shown unfilled.
  void UpdateText(const Args& titleArgs = std::nullopt, const Args& descArgs = std::nullopt);
};

class HelpPanelListScript : public platform::Component {
 public:
  // In display order, set by the template.
  std::vector<platform::Handle<HelpPanelItemScript>> listItems;

  // An index outside the entries is ignored.
  void InitListItem(int index, const std::string& titleId, const std::string& descId,
                    const HelpPanelItemScript::Args& descArgs = std::nullopt);
};

// An entry as the screens' templates lay it out: the icon on the left of a row `width` wide, the
// text beside it.
HelpPanelItemScript* AddHelpPanelItem(platform::GameObject* parent, const std::string& name,
                                      platform::Vector3 position, float width);
