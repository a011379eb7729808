#pragma once
// The result of one offline stage walk.
struct InactiveAdvancementInfo {
  int InitialStage = 0;
  int StageReached = 0;
  // Monsters passed plus one for each boss passed.
  int SneakCount = 0;
  int StageKillCount = 0;
  float TimeElapsed = 0;
};
