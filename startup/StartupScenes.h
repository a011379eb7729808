#pragma once
// The two scenes of the game: "LoadingScene" (first, and the target of restarts) and
// "PlayScene" with its models, controller and staged loader. Each subsystem registers what it
// adds to either scene (foundation/SceneComponents.h); the builders add those in order.
#include <functional>

#include "platform/core/Scene.h"

using SceneDecoration = std::function<void(platform::Scene&)>;

void BuildLoadingScene(platform::Scene& scene);
// `decorate` adds objects of the caller's own in the place of the "Content" component (tests);
// the play screen itself (cameras, HUD, menu bar) is registered by the interface.
void BuildPlayScene(platform::Scene& scene, const SceneDecoration& decorate = {});
void RegisterStartupScenes(SceneDecoration playSceneContent = {});
// Connects what only start-up can: the build's flags, the debug switches, the browser and the
// failure reports (each model fills its own slots).
void InstallStartupHooks();
