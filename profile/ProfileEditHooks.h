#pragma once
// The steps of an edit panel that belong to its avatar and title pickers. A panel holds one of
// these; the pickers fill it when they are part of the panel. Empty, a step does nothing and
// reports no change.
#include <functional>
#include <string>

struct ProfileEditHooks {
  // Sets up the title picker; its preview shows the name being typed, which `currentName` gives.
  std::function<void(std::function<std::string()> currentName)> initTitleSelector =
      [](std::function<std::string()>) {};
  std::function<void()> saveAvatarChanges = [] {};
  std::function<bool()> avatarHasUnsavedChanges = [] { return false; };
  std::function<void()> saveTitleChanges = [] {};
  std::function<bool()> titleHasUnsavedChanges = [] { return false; };
};
