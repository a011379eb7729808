#pragma once
// The attack summaries the clan's members shared in the running raid, each shown as its clan
// chat row, or the empty-list text when nobody shared one.
#include <string>
#include <vector>

#include "clan/Clan.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/net/Json.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class ClanAttackHistoryPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/Clan/ClanAttackHistoryPanel";

  platform::Handle<platform::GameObject> attackHistoryContent, emptyMessageLayout;
  platform::Handle<RichTextLabel> emptyMessage;
  std::vector<ClanMessage> attackHistories;
  // The rows made, in list order: each the clan chat's card of its message, tapped to open the
  // shared attack.
  std::vector<platform::Handle<platform::GameObject>> rows;
  std::vector<platform::Handle<platform::Button>> rowButtons;

  void Init(std::vector<ClanMessage> histories);
  void Refresh();
  void UpdateLanguage(Language language) override;

  // A tapped row opens its shared attack, or tells it is too old to open.
  static void OpenRow(ClanMessageType type, const std::string& attack);

  // The messages of an "/raid/attack_share_log" reply, in its order; none without "messages".
  static std::vector<ClanMessage> ParseAttackHistoryMessages(const platform::Json& body);
};

namespace PanelFactory {
ClanAttackHistoryPanelScript* CreateClanAttackHistoryPanel(std::vector<ClanMessage> histories);
}  // namespace PanelFactory
