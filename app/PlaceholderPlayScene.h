#pragma once
// A recognisable play scene (background, title, hero, monster, a button) until the game's own
// scenes are registered.
#include "platform/core/Scene.h"

void BuildPlaceholderPlayScene(platform::Scene& scene);
// Registers "PlayScene" unless a builder for it exists already.
void RegisterPlaceholderScenes();
