#pragma once
// The layout of the welcome-back panels: their templates and the moves their buttons make when
// one of them is the only way out.
class WelcomeBackPanelScript;

namespace WelcomeBackLayout {

// Panel units (the frame scales them to the HUD).
inline constexpr float kWidth = 5.2f;
inline constexpr float kHeight = 6.6f;
// The video button's area when the watched video is the only way out.
inline constexpr float kCollectibleVideoWidth = 3.6f;
inline constexpr float kCollectibleVideoHeight = 1.15f;
// The season pass offer's holder, just under the panel.
inline constexpr float kSeasonPassBannerY = -kHeight / 2 - 0.65f;

void CentreVideoButton(WelcomeBackPanelScript& panel);
void CentreCollectButton(WelcomeBackPanelScript& panel);

}  // namespace WelcomeBackLayout
