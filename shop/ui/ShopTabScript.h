#pragma once
// The shop tab: the shopkeeper's greeting and the diamond counter, then the layout's sections in
// display order, each with its title and one row per product of the merged layout: its name, its
// count and a button with its price. The button buys: a diamond pack or bundle through the store
// purchase, a daily deal or chest for diamonds or chest tokens, a community page's diamonds.
// Sections are drawn again when the layout announces them; without a synced shop the greeting
// says the internet is needed. Main thread only.
#include <string>
#include <vector>

#include "foundation/DateTime.h"
#include "foundation/HookSlots.h"
#include "foundation/Singleton.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"

class RichTextLabel;
namespace platform {
class Button;
class RectTransform;
}  // namespace platform

struct ShopRow {
  std::string sectionId;
  std::string productType;
  std::string itemId;
  std::string uuid;
  std::string costType;
  int costAmount = 0;
  bool soldOut = false;
  platform::Json product;
  platform::Handle<platform::Button> button;
  platform::Handle<RichTextLabel> label;
};

class ShopTabScript final : public Singleton<ShopTabScript> {
 public:
  static constexpr float kRowHeight = 1.1f;
  static constexpr float kTitleHeight = 0.9f;
  static constexpr float kHeaderHeight = 1.6f;

  platform::Handle<RichTextLabel> greetingText;
  platform::Handle<RichTextLabel> diamondText;
  // The VIP strip: the standing towards the next level; a tap opens the VIP progress panel.
  platform::Handle<platform::Button> vipStrip;
  platform::Handle<RichTextLabel> vipStripText;

  void Awake() override;
  void OnDestroy() override;

  const std::vector<ShopRow>& Rows() const { return rows_; }
  void Rebuild();
  // What the row's button does.
  void Press(const ShopRow& row);
  // The shopkeeper's line: the day's greeting on the UTC calendar, or the internet note.
  static std::string Greeting(const DateTime& utcNow, bool synced);

 private:
  platform::RectTransform* Content() const;
  void BuildHeader();
  std::string Caption(const ShopRow& row) const;
  bool IsOpen() const;
  std::vector<ShopRow> rows_;
  std::vector<platform::Handle<platform::Object>> rowObjects_;
  std::vector<platform::Connection> connections_;
  std::vector<platform::Connection> rowConnections_;
  std::vector<SlotFill> hookFills_;
  bool dirty_ = true;
};
