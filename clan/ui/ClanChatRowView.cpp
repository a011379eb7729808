/*
 * Turns one chat message and its prepared look into the objects of one row, hung under the given
 * root. Build picks a layout by the look's kind: a balloon, a plain line or a card. Each layout
 * makes its main labels first at zero height, measures their wrapped text, settles the row's
 * height from that, and then sizes and places the parts around the row's middle. The height goes
 * back in Drawn for the list to use. The colours come by name from one table, and the avatar and a
 * shared attack's cards come through ClanHooks.
 */
#include "clan/ui/ClanChatRowView.h"

#include <algorithm>
#include <utility>

#include "clan/ClanHooks.h"
#include "clan/ClanMember.h"
#include "clan/ClanStickerModel.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "player/screens/ScreenKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace ClanChatRowView {

using platform::Color;
using platform::GameObject;
using platform::TextAnchor;
using platform::Vector2;
using platform::Vector3;

namespace {

// Channels are given as 0 to 255 and stored as 0 to 1, so 255 becomes 1 and 34 about 0.133. Being
// constexpr, it lets the colour table below be a compile-time constant.
constexpr Color Bytes(int r, int g, int b, int a = 255) {
  return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
          static_cast<float>(a) / 255.0f};
}

constexpr const char* kCollection = "ClanCollection";
// The row's plates, pictures and texts share this one sorting order. Their small z offsets differ
// instead: a plate at 0, an avatar or icon at -0.02, the main texts at -0.03.
constexpr int kOrder = PanelTemplates::kPanelSortingOrder;
constexpr Color kInk = Bytes(34, 30, 44);
constexpr Color kCardText = Bytes(255, 255, 255);
constexpr Color kCardSoft = Bytes(226, 224, 236);
// Room between two rows.
constexpr float kGap = 0.06f;
constexpr float kAvatar = 0.5f;
// A balloon's header (name, role, time) over its text.
constexpr float kHeader = 0.2f;
constexpr float kBalloonText = 0.115f;
constexpr float kCardIcon = 0.6f;

// One entry of the table ColorOf searches. The name has to match the look's spelling letter for
// letter, "Colour" and "Color" included.
struct Named {
  const char* name;
  Color color;
};
// The row template's colours: the server lines' texts on the chat's dark page, the light
// balloons with dark texts, and the cards' deep plates (a white plate tinted) with light texts.
constexpr Named kColors[] = {
    {"joinMsgColor", Bytes(132, 222, 120)},     {"leaveMsgColor", Bytes(236, 150, 128)},
    {"sysMsgColor", Bytes(206, 208, 222)},      {"manualTeapotColor", Bytes(214, 178, 255)},
    {"promotionColor", Bytes(124, 200, 255)},   {"demotionColor", Bytes(255, 192, 96)},
    {"kickColor", Bytes(255, 112, 100)},        {"targetUpdateColor", Bytes(255, 222, 120)},
    {"perkMsgColor", Bytes(150, 104, 30)},     {"clanMsgColor", Bytes(40, 120, 76)},
    {"buildMsgColor", Bytes(52, 86, 170)},    {"raidMsgColor", Bytes(150, 48, 44)},
    {"raidMsgTextColor", Bytes(255, 206, 196)},    {"raidSummaryMsgColor", Bytes(166, 84, 26)},
    {"seasonPassRewardColour", Bytes(104, 62, 160)}, {"tournamentSummaryMsgColor", Bytes(30, 116, 126)},
    {"meTextMsgColor", Bytes(196, 228, 255)},   {"youTextMsgColor", Bytes(250, 250, 250)},
    {"meTextHeaderColor", Bytes(28, 84, 160)},  {"youTextHeaderColor", Bytes(170, 86, 20)},
    {"meAvatarBackgroundColor", Bytes(86, 150, 220)}, {"youAvatarBackgroundColor", Bytes(238, 146, 44)},
};

// `at` is the label's middle, not its corner, so the callers add half the width to a left edge. A
// height of 0 is used where the text has to be measured before its place is known.
RichTextLabel* Text(GameObject* parent, const char* name, Vector3 at, Vector2 size, float font,
                    TextAnchor alignment, Color color) {
  RichTextLabel* text = ScreenKit::Text(parent, name, at, size, font, alignment);
  text->label()->sortingOrder = kOrder;
  text->label()->SetColor(color);
  return text;
}

// A plate drawn as one picture stretched to the row: a sliced one showed seams between its
// pieces as the list scrolled.
platform::Sprite* Plate(GameObject* parent, const char* name, const char* frame, Vector3 at, Vector2 size,
                        Color tint) {
  GameObject* go = ScreenKit::Child(parent, name, at);
  platform::Sprite* plate = ScreenKit::Box(go, kCollection, frame, size, tint);
  plate->sortingOrder = kOrder;
  return plate;
}

platform::Sprite* Picture(GameObject* parent, const char* name, const std::string& collection,
                          const std::string& frame, Vector3 at, Vector2 size) {
  GameObject* go = ScreenKit::Child(parent, name, at);
  auto* sprite = go->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get(collection), frame);
  sprite->size = size;
  sprite->showName = false;
  sprite->sortingOrder = kOrder;
  return sprite;
}

// The sender's avatar in its frame on a disc of the side's colour, at the balloon's top.
void Avatar(GameObject* root, const ClanMessage& m, Vector3 at) {
  GameObject* holder = ScreenKit::Child(root, "Avatar", at);
  // The disc is 0.04 wider than the avatar all round, and its 0.01 in z puts it between the avatar
  // and the balloon's plate.
  platform::Sprite* disc = Picture(holder, "AvatarBackground", "UICollection", "circle", {0, 0, 0.01f},
                                   {kAvatar + 0.08f, kAvatar + 0.08f});
  disc->SetColor(ColorOf(m.isMe ? "meAvatarBackgroundColor" : "youAvatarBackgroundColor"));
  // The hook takes a member, so one is filled from what the message carries about its sender. It
  // lives only until this function returns.
  ClanMember member;
  member.playerID = m.memberPlayerId;
  member.playerName = m.memberName;
  member.avatarID = m.avatarID;
  member.avatarIncrementCount = m.avatarIncrementCount;
  member.frameID = m.frameId;
  ClanHooks::Get().buildAvatar(holder, member, kAvatar, kOrder);
}

// A member's balloon: its body beside the avatar (the player's own on the right), the name and
// role in the header with the time, and the message or the sticker under them.
Drawn Balloon(GameObject* root, const ClanMessage& m, const ClanMessageListItem& look, float width, float unit) {
  const bool mine = m.isMe;
  // +1 puts the avatar at the right, -1 at the left; the balloon's body moves the opposite way by
  // the same sign.
  const float side = mine ? 1.0f : -1.0f;
  // In a row 5.2 wide the body is 4.5 wide and its middle 0.35 off centre. The player's own then
  // spans -2.6 to 1.9, which leaves the right end to the avatar.
  const float bodyWidth = width - kAvatar - 0.2f;
  const float bodyX = -side * (width - bodyWidth) / 2;
  // The text keeps 0.2 from the body's left edge and 0.14 from its right: together the 0.34 taken
  // off here.
  const float inner = bodyWidth - 0.34f;
  const float left = bodyX - bodyWidth / 2 + 0.2f;
  const bool sticker = look.kind == ClanRowKind::Sticker;
  const ClanStickerModel* stickers = ClanStickerModel::instance();
  // Stays null for a text balloon, or without a sticker model; the balloon is then drawn with no
  // picture.
  const ClanStickerInfo* info = sticker && stickers ? stickers->GetStickerInfo(m.message) : nullptr;

  Drawn drawn;
  RichTextLabel* text = nullptr;
  float needed = 0;
  if (!sticker) {
    // Measured first: a long message makes the balloon taller than its lines' rule.
    text = Text(root, "Text", {left + inner / 2, 0, -0.03f}, {inner, 0}, kBalloonText, TextAnchor::UpperLeft, kInk);
    text->SetText(look.text);
    // The 0.14 covers the gap between rows (0.06), the margin under the text (0.06) and 0.02 to
    // spare. It has to stay in step with `area` below, or the last line outgrows its label.
    needed = kHeader + text->label()->preferredHeight() + 0.14f;
  }
  // With a unit of 0.36, a rule of 2 units gives 0.72. A text 0.5 high needs 0.2 + 0.5 + 0.14 =
  // 0.84, so the row becomes 0.84 high. A sticker needs nothing extra and takes the rule's height.
  drawn.height = std::max(look.minMessageHeight * unit, needed);
  const float h = drawn.height;
  // The body is centred in the row, so half the gap stays free above it and half below; two
  // stacked rows then stand a whole kGap apart.
  const float bodyHeight = h - kGap;
  const float top = bodyHeight / 2;
  Plate(root, "Background", mine ? "chatBalloonWideMine" : "chatBalloonWideYours", {bodyX, 0, 0}, {bodyWidth, bodyHeight},
        ColorOf(look.color));
  // The 0.04 is the disc's rim: with it the disc ends exactly at the row's edge. It rises 0.02
  // above the balloon's top, still within the 0.03 the gap leaves there.
  Avatar(root, m, {side * (width / 2 - kAvatar / 2 - 0.04f), top - kAvatar / 2 - 0.02f, -0.02f});
  const Color header = ColorOf(mine ? "meTextHeaderColor" : "youTextHeaderColor");
  // Across the inner width the name takes 0 to 0.52, the role 0.54 to 0.74 and the time 0.75 to 1,
  // so the three labels do not overlap.
  const float headerY = top - 0.13f;
  // The name at the left of the header; the role and the time share its right end.
  Text(root, "Name", {left + inner * 0.26f, headerY, -0.03f}, {inner * 0.52f, 0.16f}, 0.11f, TextAnchor::MiddleLeft,
       header)
      ->SetText("<b>" + look.sender + "</b>");
  Text(root, "Role", {left + inner * 0.64f, headerY, -0.03f}, {inner * 0.2f, 0.16f}, 0.08f, TextAnchor::MiddleRight,
       Bytes(90, 90, 110))
      ->SetText(look.role);
  Text(root, "Time", {left + inner * 0.875f, headerY, -0.03f}, {inner * 0.25f, 0.16f}, 0.075f,
       TextAnchor::MiddleRight, Bytes(110, 110, 130))
      ->SetText(look.time);
  if (text) {
    const float area = bodyHeight - kHeader - 0.06f;
    // Only now is the balloon's height known, so the label made at the start gets its real height
    // and moves under the header.
    text->label()->size.y = area;
    text->transform()->SetLocalPosition({left + inner / 2, top - kHeader - area / 2, -0.03f});
  } else if (info) {
    // A square that fits under the header, at most 1 unit wide however tall the balloon is.
    const float size = std::min(bodyHeight - kHeader - 0.06f, 1.0f);
    Picture(root, "Sticker", kCollection, info->imageName,
            {left + size / 2, top - kHeader - (bodyHeight - kHeader) / 2, -0.03f}, {size, size});
  }
  // Null for a sticker, so a caller has to check it before use.
  drawn.text = text;
  return drawn;
}

// The line of a server event, in its colour across the row.
Drawn Line(GameObject* root, const ClanMessageListItem& look, float width) {
  RichTextLabel* text = Text(root, "Text", {0, 0, -0.03f}, {width, 0}, 0.15f, TextAnchor::MiddleCenter,
                             ColorOf(look.color));
  text->SetText(look.text);
  Drawn drawn;
  // A short line still gets 0.42. A wrapped one 0.5 high gets 0.62. The look's own minimum height
  // plays no part here.
  drawn.height = std::max(0.42f, text->label()->preferredHeight() + 0.12f);
  text->label()->size.y = drawn.height;
  drawn.text = text;
  return drawn;
}

// A card: its plate in the kind's colour, the icon at the left, the title and description, the
// time in the corner, and for a shared attack a strip of the deck's cards with what each did.
Drawn Card(GameObject* root, const ClanMessage& m, const ClanMessageListItem& look, float width, float unit) {
  const bool attack = look.kind == ClanRowKind::AttackCard;
  // The hook is asked only for a shared attack. An empty answer leaves out the strip and its
  // height, and the card is drawn like the others.
  const std::vector<ClanHooks::SharedAttackCard> cards =
      attack ? ClanHooks::Get().sharedAttackCards(m.message) : std::vector<ClanHooks::SharedAttackCard>();
  const float plateWidth = width - 0.1f;
  // The texts start right of the icon when there is one: for a row 5.2 wide at -1.65, else at
  // -2.37. The right margin of 0.16 is the same for both.
  const float left = -plateWidth / 2 + (look.icon.empty() ? 0.18f : kCardIcon + 0.3f);
  const float inner = plateWidth / 2 - 0.16f - left;
  const float strip = cards.empty() ? 0.0f : 0.44f;
  RichTextLabel* header = Text(root, "Header", {left + inner / 2, 0, -0.03f}, {inner, 0}, 0.115f,
                               TextAnchor::UpperLeft, kCardText);
  header->SetText(look.header);
  const Color descColor = look.kind == ClanRowKind::RaidCard ? ColorOf("raidMsgTextColor") : kCardSoft;
  RichTextLabel* text = Text(root, "Text", {left + inner / 2, 0, -0.03f}, {inner, 0}, 0.1f, TextAnchor::UpperLeft,
                             descColor);
  text->SetText(look.text);
  const float headerHeight = header->label()->preferredHeight();
  const float textHeight = text->label()->preferredHeight();
  Drawn drawn;
  // The 0.3 is the gap between rows (0.06), the 0.08 above the header, the 0.02 between header and
  // text, and 0.14 under them. Changing an offset below means changing this sum too.
  drawn.height = std::max(look.minMessageHeight * unit, headerHeight + textHeight + strip + 0.3f);
  const float plateHeight = drawn.height - kGap;
  const float top = plateHeight / 2;
  Plate(root, "Background", "chatCard", {0, 0, 0}, {plateWidth, plateHeight}, ColorOf(look.color));
  if (!look.icon.empty()) {
    Picture(root, "Icon", look.iconCollection, look.icon, {-plateWidth / 2 + 0.14f + kCardIcon / 2, 0, -0.02f},
            {kCardIcon, kCardIcon});
  }
  header->label()->size.y = headerHeight;
  header->transform()->SetLocalPosition({left + inner / 2, top - 0.08f - headerHeight / 2, -0.03f});
  text->label()->size.y = textHeight;
  text->transform()->SetLocalPosition({left + inner / 2, top - 0.1f - headerHeight - textHeight / 2, -0.03f});
  Text(root, "Time", {plateWidth / 2 - 0.5f, -top + 0.1f, -0.03f}, {0.8f, 0.14f}, 0.075f, TextAnchor::MiddleRight,
       kCardSoft)
      ->SetText(look.time);
  if (!cards.empty()) {
    // The holder's middle lies 0.22 under the text's end, so the 0.38 high pictures start 0.03
    // below the text. In a card sized by its texts they end 0.17 above the plate's bottom, where
    // the time's label begins.
    GameObject* holder = ScreenKit::Child(root, "Cards", {left, top - 0.12f - headerHeight - textHeight - 0.2f, -0.03f});
    // Few cards stand 0.95 apart and more share the width evenly: with 4.04 to fill, three keep
    // 0.95 and five get about 0.81. The list is not empty here, so the division holds.
    const float each = std::min(0.95f, inner / static_cast<float>(cards.size()));
    for (size_t i = 0; i < cards.size(); ++i) {
      const ClanHooks::SharedAttackCard& card = cards[i];
      GameObject* row = ScreenKit::Child(holder, "Card" + std::to_string(i), {each * static_cast<float>(i), 0, 0});
      Picture(row, "Picture", card.collection, card.sprite, {0.14f, 0, 0}, {0.28f, 0.38f});
      Text(row, "Level", {0.14f, -0.15f, -0.02f}, {0.28f, 0.1f}, 0.07f, TextAnchor::MiddleCenter, kCardText)
          ->SetText(std::to_string(card.level));
      // The amount and its label start at 0.3, just past the picture, and end 0.02 before the next
      // card.
      Text(row, "Amount", {0.3f + (each - 0.32f) / 2, 0.06f, -0.01f}, {each - 0.32f, 0.14f}, 0.09f,
           TextAnchor::MiddleLeft, kCardText)
          ->SetText("<b>" + card.amount + "</b>");
      Text(row, "Label", {0.3f + (each - 0.32f) / 2, -0.08f, -0.01f}, {each - 0.32f, 0.12f}, 0.065f,
           TextAnchor::MiddleLeft, kCardSoft)
          ->SetText(card.label);
    }
  }
  drawn.text = text;
  return drawn;
}

}  // namespace

// The first exact match wins. White as the fallback leaves a plate untinted, which makes a
// misspelt name show.
Color ColorOf(const std::string& name) {
  for (const Named& named : kColors) {
    if (name == named.name) return named.color;
  }
  return Color::White();
}

Drawn Build(GameObject* root, const ClanMessage& message, const ClanMessageListItem& look, float width, float unit) {
  switch (look.kind) {
    case ClanRowKind::TextBalloon:
    case ClanRowKind::Sticker: return Balloon(root, message, look, width, unit);
    case ClanRowKind::None:
    case ClanRowKind::SystemLine: return Line(root, look, width);
    // A kind without a case above is drawn as a card, so a new kind that is no card needs its own
    // case here.
    default: return Card(root, message, look, width, unit);
  }
}

}  // namespace ClanChatRowView
