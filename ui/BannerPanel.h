#pragma once
// A banner that crosses the screen as a panel: its template is a bare panel holding one of the
// battle's banner templates where those cross, and the banner's end closes the panel.
#include <string>

#include "platform/core/GameObject.h"

class PanelScript;

namespace BannerPanel {

// The template's root: a panel without frame or opening, the banner of `bannerTemplate` in it.
platform::GameObject* Build(platform::GameObject* parent, const char* name, const char* bannerTemplate);
// Opens the panel of `panelPath` with its banner's text followed by `suffix`, and returns it;
// null when it cannot.
PanelScript* Open(const char* panelPath, const std::string& suffix);

}  // namespace BannerPanel
