#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include "platform/audio/SdlAudioSink.h"

namespace platform {
namespace {

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Audio::Reset(); }
  void TearDown() override { Audio::Reset(); }
  const std::vector<SoundEvent>& Events() { return Audio::Recorder()->Events(); }
};

TEST_F(AudioTest, EffectsCarryTheChannelVolume) {
  Audio::SetEffectsVolume(0.5f);
  Audio::PlaySound("tap", 0.8f);
  Audio::PlaySound("coin");
  ASSERT_EQ(Events().size(), 2u);
  EXPECT_EQ(Events()[0], (SoundEvent{SoundEvent::Kind::Effect, "tap", 0.4f, false}));
  EXPECT_FLOAT_EQ(Events()[1].volume, 0.5f);
}

TEST_F(AudioTest, SilentCasesPlayNothing) {
  Audio::PlaySound("");
  Audio::PlaySound("tap", 0.0f);
  Audio::SetEffectsVolume(0.0f);
  Audio::PlaySound("tap");
  Audio::SetEffectsVolume(1.0f);
  Audio::SetMuted(true);
  Audio::PlaySound("tap");
  EXPECT_TRUE(Events().empty());
  Audio::SetMuted(false);
  Audio::PlaySound("tap", 7.0f);  // clamped
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_FLOAT_EQ(Events()[0].volume, 1.0f);
}

TEST_F(AudioTest, MusicStartsOnceStopsAndFollowsMuteAndVolume) {
  Audio::PlayMusic("battle");
  Audio::PlayMusic("battle");  // the same track keeps playing
  Audio::SetMusicVolume(0.25f);
  Audio::SetMuted(true);
  Audio::SetMuted(false);
  Audio::StopMusic();
  Audio::StopMusic();
  using K = SoundEvent::Kind;
  std::vector<SoundEvent> expected = {{K::MusicStart, "battle", 1.0f, true},
                                      {K::MusicVolume, "battle", 0.25f, false},
                                      {K::MusicVolume, "battle", 0.0f, false},
                                      {K::MusicVolume, "battle", 0.25f, false},
                                      {K::MusicStop, "battle", 0.0f, false}};
  EXPECT_EQ(Events(), expected);
  EXPECT_TRUE(Audio::CurrentMusic().empty());
}

TEST_F(AudioTest, NewSinkPicksUpThePlayingTrack) {
  Audio::PlayMusic("menu", false);
  Audio::SetSink(std::make_unique<RecordingAudioSink>());
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0], (SoundEvent{SoundEvent::Kind::MusicStart, "menu", 1.0f, false}));
}

TEST_F(AudioTest, RecorderKeepsTheLatestEventsOfALongRun) {
  for (size_t i = 0; i < RecordingAudioSink::kMaxEvents * 3; ++i) Audio::PlaySound("tick");
  Audio::PlaySound("last");
  EXPECT_LE(Events().size(), RecordingAudioSink::kMaxEvents);
  EXPECT_EQ(Events().back().name, "last");
  EXPECT_EQ(Audio::Recorder()->TotalSubmitted(), RecordingAudioSink::kMaxEvents * 3 + 1);
}

TEST(SdlAudioSinkTest, ToneIsStablePerName) {
  EXPECT_EQ(SdlAudioSink::ToneFrequency("tap"), SdlAudioSink::ToneFrequency("tap"));
  EXPECT_GE(SdlAudioSink::ToneFrequency("boss"), 330.0f);
}

}  // namespace
}  // namespace platform
