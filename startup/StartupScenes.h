#pragma once
// The two scenes of the game: "LoadingScene" (first, and the target of restarts) and
// "PlayScene" with its models, controller and staged loader.
#include <functional>

#include "platform/core/Scene.h"

using SceneDecoration = std::function<void(platform::Scene&)>;

void BuildLoadingScene(platform::Scene& scene);
// `decorate` adds the scene's visible content before the staged loader is set up.
void BuildPlayScene(platform::Scene& scene, const SceneDecoration& decorate = {});
void RegisterStartupScenes(SceneDecoration playSceneContent = {});
// Points the other subsystems' hooks at the start-up and account models.
void InstallStartupHooks();
