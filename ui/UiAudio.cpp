/*
 * Hands the sound straight to the engine player, ignoring its group.
 */
#include "ui/UiAudio.h"

#include "platform/audio/Audio.h"

void UiAudio::PlayWithEngineAudio(const std::string& sound, const std::string&, float volume) {
  platform::Audio::PlaySound(sound, volume);
}
