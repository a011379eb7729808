/*
 * Checks the sound layer without a sound device. The AudioTest cases drive the static Audio calls
 * and read back the events held by the recorder that Reset installs. The AudioFilesTest cases feed
 * bytes made by Wav to Decode, or write them to a file to compare Load with Seconds, and try names
 * on Find. The SdlAudioSinkTest cases check the tone pitch and call Mix by hand, so playback moves
 * by a known number of frames.
 */
#include "platform/audio/Audio.h"

#include <gtest/gtest.h>

#include "platform/audio/SdlAudioSink.h"
#include "testing/TempDir.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>


namespace platform {
namespace {

// Audio's state outlives a test, so it is reset on both sides; otherwise volumes, mute or a track
// would carry over into the next one.
class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override { Audio::Reset(); }
  void TearDown() override { Audio::Reset(); }
  // Needs a recorder as the current sink; with another kind Recorder gives null.
  const std::vector<SoundEvent>& Events() { return Audio::Recorder()->Events(); }
};

TEST_F(AudioTest, EffectsCarryTheChannelVolume) {
  Audio::SetEffectsVolume(0.5f);
  Audio::PlaySound("tap", 0.8f);
  Audio::PlaySound("coin");
  ASSERT_EQ(Events().size(), 2u);
  // Halving a float is exact here, so 0.8f * 0.5f equals 0.4f to the bit and the events can be
  // compared with ==.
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
  // The second PlayMusic and the second StopMusic add no event, and unmuting sends the 0.25 stored
  // before.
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
  // The first recorder went away with its events; the one seen here is the restart on the new
  // sink, still unlooped.
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0], (SoundEvent{SoundEvent::Kind::MusicStart, "menu", 1.0f, false}));
}

TEST_F(AudioTest, RecorderKeepsTheLatestEventsOfALongRun) {
  // Each time an event finds 4096 held, 2048 are dropped first, so after 12289 events the recorder
  // holds 2049 while the total counts them all.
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

// A PCM WAV file's bytes.
std::vector<unsigned char> Wav(int channels, int rate, int bits, const std::vector<int16_t>& pcm) {
  std::vector<unsigned char> out;
  auto u32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<unsigned char>(v >> (8 * i)));
  };
  auto u16 = [&](uint16_t v) {
    out.push_back(static_cast<unsigned char>(v));
    out.push_back(static_cast<unsigned char>(v >> 8));
  };
  const uint32_t data = static_cast<uint32_t>(pcm.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: of the 44 before the samples, 36 count.
  u32(36 + data);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  u32(16);
  u16(1);
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  // Two bytes per sample are assumed whatever bits says. ReadLayout reads neither this field nor
  // the next, so the 8-bit cases are refused for the bits field alone.
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(static_cast<uint16_t>(bits));
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  u32(data);
  for (int16_t v : pcm) u16(static_cast<uint16_t>(v));
  return out;
}

TEST(AudioFilesTest, DecodingChecksWhatItReads) {
  // Two stereo frames: (0.5 + 0) / 2 is 0.25 and (-0.5 - 0.5) / 2 is -0.5.
  auto stereo = AudioFiles::Decode(Wav(2, 8000, 16, {16384, 0, -16384, -16384}));
  ASSERT_TRUE(stereo);
  ASSERT_EQ(stereo->samples.size(), 2u);
  EXPECT_FLOAT_EQ(stereo->samples[0], 0.25f);
  EXPECT_FLOAT_EQ(stereo->samples[1], -0.5f);
  auto resampled = AudioFiles::Decode(Wav(1, 8000, 16, std::vector<int16_t>(800, 1000)), 16000);
  ASSERT_TRUE(resampled);
  EXPECT_EQ(resampled->samples.size(), 1600u);
  EXPECT_NEAR(resampled->seconds(), 0.1f, 1e-4f);

  std::vector<unsigned char> truncated = Wav(1, 8000, 16, std::vector<int16_t>(100, 7));
  // 244 bytes less 150 leaves 94; past the 44 header bytes that is 50, or 25 samples.
  truncated.resize(truncated.size() - 150);  // the data chunk claims more than is there
  auto cut = AudioFiles::Decode(truncated);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->samples.size(), 25u);
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  std::vector<unsigned char> notRiff = Wav(1, 8000, 16, {1, 2});
  notRiff[0] = 'X';
  std::vector<unsigned char> headerOnly = Wav(1, 8000, 16, {});
  // Ends right after the format chunk's length, so none of its fields can be read.
  headerOnly.resize(20);
  for (const Case& c : {Case{"empty", {}}, Case{"not RIFF", notRiff},
                        Case{"8-bit", Wav(1, 8000, 8, {1, 2})},
                        Case{"no channels", Wav(0, 8000, 16, {1, 2})},
                        Case{"header only", headerOnly}}) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(AudioFiles::Decode(c.bytes));
  }
}

// The length read from the chunks' heads is the decoded clip's, also where the head is not enough.
TEST(AudioFilesTest, ALengthFromTheHeadsIsTheDecodedClips) {
  testing_support::TempDir dir;
  std::vector<unsigned char> truncated = Wav(1, 8000, 16, std::vector<int16_t>(100, 7));
  truncated.resize(truncated.size() - 150);
  std::vector<unsigned char> trailing = Wav(2, 22050, 16, std::vector<int16_t>(9000, 3));
  // The sound ends at byte 18044 of 18056, which leaves room for another chunk header, so Seconds
  // has to go through Load.
  trailing.insert(trailing.end(), {'L', 'I', 'S', 'T', 4, 0, 0, 0, 'a', 'b', 'c', 'd'});
  struct Case {
    const char* what;
    std::vector<unsigned char> bytes;
  };
  // In the long stereo case the sound ends with the file, so the first 4096 bytes are enough:
  // 24000 frames at 44100 are about 0.54 s.
  for (const Case& c : {Case{"long stereo", Wav(2, 44100, 16, std::vector<int16_t>(48000, 5))},
                        Case{"short", Wav(1, 8000, 16, {1, 2, 3})},
                        Case{"claims more than is there", truncated},
                        Case{"a chunk after the sound", trailing},
                        Case{"8-bit", Wav(1, 8000, 8, std::vector<int16_t>(3000, 1))}}) {
    SCOPED_TRACE(c.what);
    const auto file = dir.path() / "clip.wav";
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before Load opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(c.bytes.data()), static_cast<std::streamsize>(c.bytes.size()));
    const std::optional<PcmClip> clip = AudioFiles::Load(file);
    const std::optional<float> seconds = AudioFiles::Seconds(file);
    ASSERT_EQ(seconds.has_value(), clip.has_value());
    if (clip) {
      EXPECT_FLOAT_EQ(*seconds, clip->seconds());
    }
  }
}

TEST(AudioFilesTest, OnlyPlainNamesReachTheFolder) {
  for (const char* name : {"../secret", "a/b", "", "x.wav", "Hit1 "}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(AudioFiles::Find("sounds", name));
  }
  // The kind must be one of two fixed words, so a plain name does not get this through.
  EXPECT_FALSE(AudioFiles::Find("../sounds", "Hit1"));
}

TEST(SdlAudioSinkTest, MixesVoicesAndLoopsTheMusicWithoutADevice) {
  SdlAudioSink sink(false);
  std::vector<float> out(512);
  sink.Mix(out.data(), 512);
  for (float v : out) ASSERT_EQ(v, 0.0f);
  sink.Submit({SoundEvent::Kind::Effect, "NoSuchClipAnywhere", 1.0f, false});
  sink.Mix(out.data(), 512);
  float loudest = 0;
  for (float v : out) loudest = std::max(loudest, std::abs(v));
  EXPECT_GT(loudest, 0.05f) << "a name without a clip still sounds";
  // 40 buffers are 20480 frames, while the tone lasts about 5292 at the default rate of 44100.
  for (int i = 0; i < 40; ++i) sink.Mix(out.data(), 512);  // the tone has ended
  for (float v : out) ASSERT_EQ(v, 0.0f);

  sink.Submit({SoundEvent::Kind::MusicStart, "NoSuchTrack", 1.0f, true});
  // 200 buffers are 102400 frames and the phrase has about 70560, so the last buffer lies in the
  // second note of the second round.
  for (int i = 0; i < 200; ++i) sink.Mix(out.data(), 512);  // past the phrase's end: it loops
  loudest = 0;
  for (float v : out) loudest = std::max(loudest, std::abs(v));
  EXPECT_GT(loudest, 0.0f);
  // Mix clears the buffer first, so a stopped track is silent from the very next call.
  sink.Submit({SoundEvent::Kind::MusicStop, "NoSuchTrack", 0.0f, false});
  sink.Mix(out.data(), 512);
  for (float v : out) ASSERT_EQ(v, 0.0f);
}

}  // namespace
}  // namespace platform
