#pragma once
// The steps of an edit panel that belong to its avatar and title pickers, which fill them while
// they are part of the open panel. Empty, a step does nothing and reports no change.
#include <functional>
#include <string>

#include "foundation/HookSlots.h"

struct ProfileEditHooks : HookSlots<ProfileEditHooks> {
  // Sets up the title picker; its preview shows the name being typed, which `currentName` gives.
  SKYREND_SLOT(profile, initTitleSelector,
               std::function<void(std::function<std::string()> currentName)>) =
      [](std::function<std::string()>) {};
  SKYREND_SLOT(profile, saveAvatarChanges, std::function<void()>) = [] {};
  SKYREND_SLOT(profile, avatarHasUnsavedChanges, std::function<bool()>) = [] { return false; };
  SKYREND_SLOT(profile, saveTitleChanges, std::function<void()>) = [] {};
  SKYREND_SLOT(profile, titleHasUnsavedChanges, std::function<bool()>) = [] { return false; };
};
