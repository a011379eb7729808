#pragma once
// A profile panel test on top of the fixture `Base`: the account's support code is "ME" (so a
// record of another code is another player's profile), a fresh panel manager; at the end every
// panel still open is closed, the manager goes and the profile hooks (and `MoreHooks`) are put
// back, before `Base` tears down.
#include <string>

#include "platform/core/GameObject.h"
#include "profile/ProfileAccountHooks.h"
#include "testing/HookSnapshot.h"
#include "ui/PanelModel.h"
#include "ui/PanelsTestSupport.h"

namespace profile_test {

template <typename Base, typename... MoreHooks>
class ProfilePanelFixture : public Base {
 protected:
  void SetUp() override {
    Base::SetUp();
    ProfileAccountHooks::Get().supportCode = [] { return std::string("ME"); };
    panels_ = panels_test::MakePanelModel();
  }
  void TearDown() override {
    panels_test::CloseOpenPanels();
    platform::GameObject::DestroyImmediate(panels_->gameObject());
    hooks_.Restore();
    Base::TearDown();
  }

 private:
  testing_support::HookSnapshot<ProfileAccountHooks, MoreHooks...> hooks_;
  PanelModel* panels_ = nullptr;
};

}  // namespace profile_test
