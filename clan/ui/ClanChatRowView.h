#pragma once
// How one chat row is drawn: a member's text or sticker balloon from the sender's side (the
// avatar in its frame on a tinted disc, the name in the balloon's header with the role and the
// time), a server line in its colour, or a card on a plate of its kind's colour with its icon,
// title, description and time; a shared attack's card lists the deck's cards with what each
// did. The row is centred on `root` and `width` wide; its height is the one the row's kind asks
// for, never less than its texts need.
#include <string>

#include "clan/Clan.h"
#include "clan/ui/ClanMessageListItem.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/Color.h"

class RichTextLabel;

namespace ClanChatRowView {

struct Drawn {
  float height = 0;
  // The row's main text: a balloon's message, a line, a card's description.
  RichTextLabel* text = nullptr;
};

// `unit` is the chat's list unit in world units: the row's kind gives its height in those.
Drawn Build(platform::GameObject* root, const ClanMessage& message, const ClanMessageListItem& look,
            float width, float unit);

// The colour a row's template names ("joinMsgColor", "meTextMsgColor", ...); white for a name
// it does not know.
platform::Color ColorOf(const std::string& name);

}  // namespace ClanChatRowView
