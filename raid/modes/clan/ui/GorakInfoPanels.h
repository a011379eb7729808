#pragma once
// Two read-only panels on a Gorak lord: its battle scars and its enchantment, each with the
// lord's name, a description, its first enchantment bonus and the fight's view of the lord (its
// standing parts' bars on the scars panel, the shielded parts' bars on the enchantment panel);
// the enchantment panel also lists the parts the enchantment shields, with their health.
#include <memory>
#include <vector>

#include "platform/core/Handle.h"
#include "ui/PanelFactory.h"
#include "ui/PanelScript.h"
#include "ui/RichTextLabel.h"

class GorakLordInfo;
class GorakLordView;
class RaidBonusListItem;

class ClanGorakBattleScarsPanelScript : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/ClanGorakBattleScarsPanel";

  platform::Handle<RichTextLabel> nameText, descTitleText, descBodyText;
  platform::Handle<RaidBonusListItem> enchantBonusListItem;
  std::unique_ptr<GorakLordInfo> cachedGorakLordInfo;
  platform::Handle<platform::GameObject> monsterPanelInfoHolder;
  platform::Handle<GorakLordView> lordView;

  void Init(const GorakLordInfo& info);
  void UpdateLanguage(Language language) override;

 protected:
  void OnDestroy() override;

 private:
  void ApplyTexts();
};

class GorakEnchantmentPanel : public PanelScript {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GorakEnchantmentPanel";

  platform::Handle<RichTextLabel> descTitle, descBody, gorakNameText;
  platform::Handle<RaidBonusListItem> enchantBonusListItem;
  // One line per shielded part: its name and health.
  std::vector<platform::Handle<RichTextLabel>> partLines;
  std::unique_ptr<GorakLordInfo> gorakLordInfo;
  // Part of the panel from its making, bound at Init.
  platform::Handle<GorakLordView> raidEnemyScript;

  void Init(const GorakLordInfo& info);

 protected:
  void OnDestroy() override;
};

namespace PanelFactory {
ClanGorakBattleScarsPanelScript* CreateGorakBattleScarsPanel(const GorakLordInfo& info);
GorakEnchantmentPanel* CreateGorakEnchantmentPanel(const GorakLordInfo& info,
                                                   std::function<void(PanelScript*)> yes = {});
}  // namespace PanelFactory
