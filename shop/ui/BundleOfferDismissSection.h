#pragma once
// The check box under a home offer's panel that hides the offer for a while: ticked when the
// panel closes, it dismisses the offer it was given. Main thread only.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

class CheckBoxScript;
class RichTextLabel;
namespace platform {
class Button;
}

class BundleOfferDismissSection final : public platform::Component {
 public:
  platform::Handle<platform::Button> checkboxSelection;
  platform::Handle<CheckBoxScript> checkbox;
  platform::Handle<RichTextLabel> descriptionText;
  bool IsDismissSelected = false;
  std::string BundleID;

  // The box and its text under `parent`, at `at`.
  static BundleOfferDismissSection* Build(platform::GameObject* parent, platform::Vector3 at);
  void Init(const std::string& bundleID) { BundleID = bundleID; }
  void OnCheckBoxSelected();
  void UpdateText();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowState();
  std::vector<platform::Connection> connections_;
};
