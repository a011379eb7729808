#pragma once
// A clan's member list: column headers over a scrolling list of one row per member, highest
// stage first and then the most raid experience, with an indicator along its side. The clan
// panel's member tab and a clan's member-list dialog show it; it follows the player's clan as
// it changes.
#include <optional>
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Vector3.h"

namespace platform {
class GameObject;
class ScrollView;
class Sprite;
}  // namespace platform
class ClanMemberListItemScript;
class RichTextLabel;

class ClanMemberListSubPanel : public platform::Component {
 public:
  platform::Handle<RichTextLabel> rankHeaderText, nameHeaderText, ticketsHeaderText,
      stageHeaderText;
  platform::Handle<platform::ScrollView> scrollRect;
  platform::Handle<platform::GameObject> scrollListContent;
  platform::Handle<platform::GameObject> scrollIndicator;
  // The indicator's local y at the list's bottom (x) and top (y).
  platform::Vector2 scrollBarPos{0, 0};
  std::vector<ClanMember> members;
  bool showKickPromoteDemoteButtons = false;
  bool disableProfileClanButton = false;
  std::optional<Clan> clan;
  // The rows in their order, as the last listing made them.
  std::vector<platform::Handle<ClanMemberListItemScript>> rows;

  // A list `height` units tall whose headers stand at the local y `top`.
  static ClanMemberListSubPanel* Build(platform::GameObject* parent, float top, float height);

  void Init(const Clan& shown, bool showButtons, bool disableClanButton);
  // The clan's members when it has them loaded; a clan without them keeps the rows shown.
  void SetClan(const Clan& shown);
  void SetMembers(const std::vector<ClanMember>& list);
  void PopulateMemberData();
  void ClearMemberListItems();
  void SetText();
  // Highest stage first, then the most raid experience; equals keep their order.
  static std::vector<ClanMember> Sorted(std::vector<ClanMember> list);
  // Each row's cells as one line, in the rows' order.
  std::vector<std::string> ShownLines() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  std::vector<platform::Connection> connections_;
};
