#pragma once
// Upgrade-all: on while some card's own copies pay for a level; a tap asks the server to raise
// every card it can, then shows the summary of what rose and, once that closes, the raid
// level-up when the raid level went up.
#include <map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "raid/cards/RaidCardTypes.h"

namespace platform {
class Button;
class GameObject;
class Sprite;
}  // namespace platform
class RichTextLabel;

class UpgradeAllRaidCardsButton final : public platform::Component {
 public:
  platform::Handle<platform::Button> button;
  platform::Handle<platform::Sprite> buttonSprite;
  platform::Handle<RichTextLabel> buttonText;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void Refresh();
  void OnClick();
  bool Waiting() const { return waiting_; }

  static UpgradeAllRaidCardsButton* Build(platform::GameObject* parent, platform::Vector3 at, platform::Vector2 size);

 private:
  std::map<RaidCardID, int> keptLevels_;
  int keptRaidLevel_ = 0;
  bool waiting_ = false;
  std::vector<platform::Connection> connections_;
};

// A dot shown while some card can be upgraded with its own copies.
class UpgradeAllRaidCardsNotification final : public platform::Component {
 public:
  platform::Handle<platform::GameObject> notification;

  void Awake() override;
  void Start() override { Refresh(); }
  void OnDestroy() override { connections_.clear(); }
  void Refresh();

 private:
  std::vector<platform::Connection> connections_;
};
