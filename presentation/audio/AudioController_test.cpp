/*
 * Drives an AudioController and an AudioMixer inside a headless engine, where stepping frames
 * advances the clock that fades and clean-up depend on. Most controller tests share a fixture that
 * leaves the controller past its save load, then start sounds or move sliders, run some seconds
 * and read counts, source volumes and mixer levels. The mixer tests need no engine: they compare
 * the group layout read from a document with the built-in one and feed in spoilt documents. The
 * last test pulls real samples out of an SDL sink. The audio platform and the resource root are
 * global, so tests that change them put them back.
 */
#include "presentation/audio/AudioController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/SdlAudioSink.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Resources.h"
#include "testing/HeadlessEngine.h"
#include "testing/LogCapture.h"
#include "testing/TempDir.h"

namespace {

// The engine is a member, so it exists before SetUp creates objects in it. The controller belongs
// to its game object; the pointer here only borrows it.
class AudioControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Audio::Reset();
    audio = platform::GameObject::Create("AudioController")->AddComponent<AudioController>();
    audio->OnSaveFileLoaded();
    // Sounds asked for in the frame of the save load get the idle source, so without this step the
    // first PlaySound of a test would play nothing.
    engine.Step();
  }
  void TearDown() override { platform::Audio::Reset(); }
  testing_support::HeadlessEngine engine;
  AudioController* audio = nullptr;
};

// Checks both slider mappings at their edges, where a formula alone would give another number.
TEST(AudioVolumeMapping, SlidersAndStepsMapToDecibels) {
  struct Case {
    float value;
    float db;
  };
  // 0.5 gives 25 x 0.5 - 30 = -17.5 and 0.01 is the lowest value still heard, at -29.75. Just
  // below it the level drops to -80 rather than to about -29.8. The input is capped at 1, so 3
  // gives -5 and not 45.
  for (Case c : {Case{1, -5}, Case{0.5f, -17.5f}, Case{0.01f, -29.75f}, Case{0.009f, -80},
                 Case{0, -80}, Case{-1, -80}, Case{3, -5}}) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(AudioController::GetVolumeFromFloat(c.value), c.db);
  }
  struct IntCase {
    int value;
    float db;
  };
  // Steps count 10 dB up from -30: 1 gives -20 and 2 gives -10. Step 3 would reach 0 and is held
  // at -5, and -2 would reach -50 and is held at -30. Only 0 is mute.
  for (IntCase c : {IntCase{0, -80}, IntCase{1, -20}, IntCase{2, -10}, IntCase{3, -5},
                    IntCase{9, -5}, IntCase{-2, -30}}) {
    SCOPED_TRACE(c.value);
    EXPECT_FLOAT_EQ(AudioController::GetVolumeFromInt(c.value), c.db);
  }
}

// One sound more than poolCapacity, to pin the limit: sixteen players are busy at once, but only
// fifteen may sit in the idle pool afterwards.
TEST_F(AudioControllerTest, SixteenSoundsEndingKeepFifteenPlayers) {
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 16; ++i) {
    sources.push_back(audio->PlaySound(SoundEnum::Hit1, AudioGroupEnum::SoundEffects, 1));
  }
  EXPECT_NE(sources.front(), audio->emptySource());
  EXPECT_EQ(audio->busyPlayerCount(), 16u);
  EXPECT_EQ(audio->soundsPlayed(), 16);
  // Players are looked at only every half second, so a stopped one is not back at once. 1.2 s
  // leaves room for the looks near 0.5 s and 1.0 s.
  engine.RunFor(1.2);
  EXPECT_EQ(audio->idlePlayerCount(), 15u);
  EXPECT_EQ(audio->busyPlayerCount(), 0u);
  // A pooled player is reused instead of a new one.
  audio->PlaySound(SoundEnum::Swing, AudioGroupEnum::SoundEffects, 1);
  EXPECT_EQ(audio->idlePlayerCount(), 14u);
}

// Twenty sounds overflow the pool by five. Those five must wait in the spare ring and serve the
// next burst, with nothing left over from their earlier use.
TEST_F(AudioControllerTest, PlayersPastThePoolAreKeptAsideAndReusedAsNewOnes) {
  std::vector<AudioSource*> first;
  for (int i = 0; i < 20; ++i) {
    first.push_back(audio->PlaySound(SoundEnum::Hit1, AudioGroupEnum::SoundEffects, 1));
  }
  // Leaves settings behind that the next PlaySound has to undo; the loop below expects pitch 1 and
  // playOnAwake off on all twenty.
  first.back()->pitch = 2;  // a caller's change to the last one
  first.back()->playOnAwake = true;
  engine.RunFor(1.2);
  EXPECT_EQ(audio->idlePlayerCount(), 15u);
  EXPECT_EQ(audio->sparePlayerCount(), 5u);
  // The next burst plays on the same players: the pool's first, then the spares.
  std::vector<AudioSource*> second;
  for (int i = 0; i < 20; ++i) {
    // Another sound and another volume than the first burst, so a name or volume that was not set
    // again on reuse shows up.
    second.push_back(audio->PlaySound(SoundEnum::Swing, AudioGroupEnum::SoundEffects, 0.5f));
  }
  EXPECT_EQ(audio->busyPlayerCount(), 20u);
  EXPECT_EQ(audio->idlePlayerCount(), 0u);
  EXPECT_EQ(audio->sparePlayerCount(), 0u);
  // Sorted copies, because the players may come back in another order. Equal pointers show that
  // the sources themselves were reused, not only that the counts match.
  std::vector<AudioSource*> a = first, b = second;
  std::sort(a.begin(), a.end());
  std::sort(b.begin(), b.end());
  EXPECT_EQ(a, b);
  for (AudioSource* source : second) {
    EXPECT_EQ(source->gameObject()->name(), "Temp Audio Player (Swing)");
    EXPECT_TRUE(source->gameObject()->activeSelf());
    EXPECT_TRUE(source->gameObject()->CompareTag(AudioController::TEMP_AUDIO_TAG));
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pitch, 1);
    EXPECT_FLOAT_EQ(source->volume, 0.5f);
    EXPECT_FALSE(source->loop);
    EXPECT_FALSE(source->playOnAwake);
  }
  // A twenty-first sound at once still gets a player of its own.
  AudioSource* extra = audio->PlaySound(SoundEnum::Hit2, AudioGroupEnum::SoundEffects, 1);
  // Pool and spares are both empty here, so the source has to be a new one; being among the first
  // twenty would mean cutting off a sound still playing.
  EXPECT_EQ(std::find(first.begin(), first.end(), extra), first.end());
  EXPECT_EQ(audio->busyPlayerCount(), 21u);
  // Played again after their first sound ended, they end again.
  engine.RunFor(1.2);
  EXPECT_EQ(audio->busyPlayerCount(), 0u);
  for (AudioSource* source : second) EXPECT_FALSE(source->isPlaying());
}

// Records what the controller does frame by frame, then replays the half-second rule on those
// records and compares the frame of return for each player.
TEST_F(AudioControllerTest, PlayersGoBackAtTheFirstHalfSecondCheckAfterTheyStop) {
  // Clips of several lengths started at several frames, one of whose players is destroyed
  // while it plays. Each player must go back to the pool on the frame the plain rule gives:
  // looked at on the frame after its start, then every half second while it played at the end
  // of the frame before.
  struct Case {
    float seconds;
    int startFrame;
    bool destroyed;
  };
  // Lengths lie on both sides of the half-second look: 0.01 s has stopped by the second look,
  // while 0.51 s is still playing then and waits for a third, about one second after its start.
  // The starts at frames 40 and 41 come late enough to find returned players.
  const std::vector<Case> cases = {{0.01f, 0, false}, {0.3f, 0, false},  {0.5f, 3, false},
                                   {0.51f, 7, false}, {1.0f, 7, true},   {1.0f, 12, false},
                                   {0.2f, 40, false}, {0.02f, 41, false}};
  constexpr int kFrames = 180;
  std::vector<AudioSource*> sources(cases.size(), nullptr);
  std::vector<platform::GameObject*> players(cases.size(), nullptr);
  std::vector<std::vector<bool>> playing(cases.size());  // at the end of each frame
  std::vector<int> returned(cases.size(), -1);
  std::vector<double> times;
  for (int frame = 0; frame < kFrames; ++frame) {
    for (size_t i = 0; i < cases.size(); ++i) {
      if (cases[i].startFrame != frame) continue;
      auto clip = std::make_shared<const AudioClip>(AudioClip{"Hit1", cases[i].seconds});
      sources[i] = audio->PlaySound(clip, AudioGroupEnum::SoundEffects, 1);
      ASSERT_NE(sources[i], audio->emptySource());
      players[i] = sources[i]->gameObject();
    }
    // Case 4 started at frame 7 and is cut off here. From now on its source and player must not be
    // dereferenced, which is why the loops skip destroyed cases; later its pointer serves only as
    // a key.
    if (frame == 20) platform::GameObject::Destroy(players[4]);
    engine.Step();
    times.push_back(platform::Time::timeAsDouble());
    for (size_t i = 0; i < cases.size(); ++i) {
      // A returned player is no longer watched, since a later clip may take it and switch it on
      // again, which would spoil the record of the first.
      if (players[i] == nullptr || cases[i].destroyed || returned[i] >= 0) continue;
      playing[i].push_back(sources[i]->isPlaying());
      // A player is switched off when it goes back, so the first inactive frame is the frame of
      // its return.
      if (!players[i]->activeSelf()) returned[i] = frame;
    }
  }
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "clip " << cases[i].seconds << " s from frame "
                                    << cases[i].startFrame);
    if (cases[i].destroyed) continue;
    const int start = cases[i].startFrame;
    int expected = -1;
    // The sound was started before that frame's step, so the first look falls in the step of the
    // start frame itself.
    double checkAt = times[static_cast<size_t>(start)];
    for (int frame = start; frame < kFrames && expected < 0; ++frame) {
      const double now = times[static_cast<size_t>(frame)];
      if (now < checkAt) continue;
      // Entry k of playing[i] belongs to frame start + k, so this is the entry of the frame
      // before. On the start frame it wraps to a huge index, and the test for frame == start in
      // the next statement must stay first to keep it from being used.
      const auto before = static_cast<size_t>(frame - start - 1);
      const bool seen = frame == start || (before < playing[i].size() && playing[i][before]);
      if (seen) {
        // The next look counts from the time of this one, not from when it was due, so a look that
        // came a little late pushes back the ones after it.
        checkAt = now + AudioController::CLEAN_UP_DELAY_SECS;
      } else {
        expected = frame;
      }
    }
    EXPECT_EQ(returned[i], expected);
    // Without this, a player that never came back would pass, since both numbers would be -1.
    EXPECT_GE(returned[i], start);
  }
  EXPECT_EQ(audio->busyPlayerCount(), 0u);
  // The late clips played on pooled players: every player but the destroyed one is back.
  std::set<platform::GameObject*> distinct(players.begin(), players.end());
  // Case 4's player was destroyed, so it cannot be in the pool.
  distinct.erase(players[4]);
  EXPECT_EQ(audio->idlePlayerCount(), distinct.size());
  // Seven cases kept their player. Fewer than seven distinct ones means that at least one late
  // clip reused a pooled player.
  EXPECT_LT(distinct.size(), cases.size() - 1);
}

// Goes through the reasons for a request to play nothing. Callers get the idle source instead of
// null, so they can use the result without a check.
TEST_F(AudioControllerTest, RequestsThatPlayNothingGetTheIdleSource) {
  auto* fresh = platform::GameObject::Create("Other")->AddComponent<AudioController>();
  fresh->OnSaveFileLoaded();
  // The frame of the save load is silent; the next one plays.
  EXPECT_EQ(fresh->PlaySound(SoundEnum::Hit1, AudioGroupEnum::SoundEffects, 1),
            fresh->emptySource());
  engine.Step();
  EXPECT_NE(fresh->PlaySound(SoundEnum::Hit1, AudioGroupEnum::SoundEffects, 1),
            fresh->emptySource());
  EXPECT_EQ(audio->PlaySound(SoundEnum::Hit1, AudioGroupEnum::SoundEffects, 0),
            audio->emptySource());
  EXPECT_EQ(audio->PlaySound(SoundEnum::none, AudioGroupEnum::SoundEffects, 1),
            audio->emptySource());
  EXPECT_EQ(audio->PlaySound(SoundEnum::Hit1, static_cast<AudioGroupEnum>(5), 1),
            audio->emptySource());
  EXPECT_EQ(audio->PlaySoundNamed("../../etc/passwd", "SoundEffects", 1), audio->emptySource());
  // Unknown names never reach a resource path.
  EXPECT_EQ(AudioController::LoadBuiltInClip("audio/sounds/NotASound"), nullptr);
  // A known name is not enough: under a folder other than the sounds' own it finds no clip.
  EXPECT_EQ(AudioController::LoadBuiltInClip("audio/other/Hit1"), nullptr);
  // A sound without a clip plays nothing and is looked up once; one with a clip is kept too.
  std::vector<std::string> asked;
  // Finds a clip for Hit2 only. Neither Hit2 nor Swing was requested from this controller before,
  // so both still have to pass through the loader.
  audio->clipLoader = [&](const std::string& path) {
    asked.push_back(path);
    return path.ends_with("Hit2") ? AudioController::LoadBuiltInClip(path) : nullptr;
  };
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(audio->PlaySound(SoundEnum::Swing, AudioGroupEnum::SoundEffects, 1),
              audio->emptySource());
    EXPECT_NE(audio->PlaySound(SoundEnum::Hit2, AudioGroupEnum::SoundEffects, 1),
              audio->emptySource());
  }
  // Three rounds, yet one lookup each: the null result for Swing is cached just like the clip for
  // Hit2.
  EXPECT_EQ(asked, (std::vector<std::string>{"audio/sounds/Swing", "audio/sounds/Hit2"}));
}

// Separates the two volumes of music: the fade moves the source's own volume from 0 to 1, while
// the slider moves only the level of the mixer group.
TEST_F(AudioControllerTest, MusicFollowsTheSliderAndFadesIn) {
  // Goes to zero first, so that the next call is a step from silent to heard and starts the track
  // with a fade.
  audio->SetMusicVolume(0);
  audio->SetMusicVolume(0.5f);
  AudioSource* music = audio->MusicSource(MusicEnum::MainMusic);
  ASSERT_NE(music, nullptr);
  EXPECT_FLOAT_EQ(music->volume, 0);
  // Half of the 1.5 s fade, so about half volume; the tolerance allows for whole frames. The
  // further 0.8 s makes 1.55 s, past the end, where the volume must be exactly 1.
  engine.RunFor(0.75);
  EXPECT_NEAR(music->volume, 0.5f, 0.05f);
  engine.RunFor(0.8);
  EXPECT_FLOAT_EQ(music->volume, 1);
  audio->SetMusicVolume(0.7f);  // only the mixer level changes
  EXPECT_EQ(audio->MusicSource(MusicEnum::MainMusic), music);
  // 25 x 0.7 - 30 = -12.5.
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("MusicVolume"), -12.5f);
  audio->PlayMusic(MusicEnum::MainMusic, true);  // already plays: nothing
  EXPECT_FLOAT_EQ(music->volume, 1);
  audio->SetMusicVolume(0);
  EXPECT_EQ(audio->MusicSource(MusicEnum::MainMusic), nullptr);
  EXPECT_TRUE(platform::Audio::CurrentMusic().empty());
  audio->SetMusicVolume(0.5f);
  ASSERT_NE(audio->MusicSource(MusicEnum::MainMusic), nullptr);
  EXPECT_FLOAT_EQ(audio->MusicSource(MusicEnum::MainMusic)->volume, 0);
  EXPECT_EQ(platform::Audio::CurrentMusic(), "MainMusic");

  // Silences the track before the mode and the loader change, so the next rise has to load it
  // again and the list holds the path of that load alone.
  audio->SetMusicVolume(0);
  audio->environment.isChallengeMode = [] { return true; };
  std::vector<std::string> paths;
  audio->clipLoader = [&](const std::string& path) {
    paths.push_back(path);
    return AudioController::LoadBuiltInClip(path);
  };
  audio->SetMusicVolume(1);
  EXPECT_EQ(paths, std::vector<std::string>{"audio/music/CTMainMusic"});
}

// Follows the levels into a raid and back, then into a solo of the Special group and out of it.
TEST_F(AudioControllerTest, RaidSwitchAndSoloMoveTheMixerLevels) {
  audio->SetEffectsVolume(1);
  audio->SetMusicVolume(1);
  audio->OnRaidExistenceChanged(true);
  // The parent levels switch at once and silence or open all groups below them; only the group
  // levels underneath are faded.
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("MainVolume"), -80);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("DungeonVolume"), 0);
  EXPECT_NE(audio->MusicSource(MusicEnum::ClanDungeonMusic), nullptr);
  EXPECT_EQ(audio->MusicSource(MusicEnum::MainMusic), nullptr);
  engine.Step();
  // One frame into the rise. Climbing from -80 to -5 in the 1.5 s of MUSIC_FADE is 50 dB a second,
  // so a short frame leaves the level well below -70, whereas a jump would already show -5.
  float rising = audio->mixer.GetFloat("DungeonSoundEffectsVolume");
  EXPECT_LT(rising, -70);
  engine.RunFor(1.6);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("DungeonSoundEffectsVolume"), -5);
  audio->OnRaidExistenceChanged(false);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("DungeonVolume"), -80);
  EXPECT_NE(audio->MusicSource(MusicEnum::MainMusic), nullptr);

  audio->environment.heroesWithLevel = [] { return 7; };
  audio->SoloSpecialMixer();
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("MusicVolume"), -80);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("SpecialVolume"), -5);
  audio->UnSoloSpecialFade();
  // The helper level is back at once, and at -2 it lies above the -5 that caps the sliders. The
  // effects level is read only after 1.6 s, when its fade has ended.
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("HelpersVolume"), -2);
  engine.RunFor(1.6);
  EXPECT_FLOAT_EQ(audio->mixer.GetFloat("SoundEffectsVolume"), -5);
}

TEST_F(AudioControllerTest, FadesStopSourcesAndTheFireLoopIsSingle) {
  AudioSource* rain = audio->PlaySound(SoundEnum::IntroRainLoop, AudioGroupEnum::SoundEffects, 1);
  // Looped, so the sound cannot end by itself and a stop can come only from the fade.
  rain->loop = true;
  // With destroy set the source goes away too, so rain is not read again once the engine has
  // stepped.
  audio->FadeOutSound(rain, 0, true);  // zero seconds: stops now, no division
  EXPECT_FALSE(rain->isPlaying());
  AudioSource* loop = audio->PlaySound(SoundEnum::ElectricLoop, AudioGroupEnum::SoundEffects, 1);
  loop->loop = true;
  // Not destroyed this time, because the source is still read after the fade. It is at half volume
  // after 0.25 s and stopped after 0.55 s.
  audio->FadeOutSound(loop, 0.5f, false);
  engine.RunFor(0.25);
  EXPECT_NEAR(loop->volume, 0.5f, 0.05f);
  EXPECT_TRUE(loop->isPlaying());
  engine.RunFor(0.3);
  EXPECT_FALSE(loop->isPlaying());

  audio->SetTapBoostFireLoop(true);
  // A repeated call while the loop is on must not start a second one.
  audio->SetTapBoostFireLoop(true);
  engine.RunFor(1.0);
  int playing = 0;
  for (auto* source : platform::GameObject::FindObjectsOfType<AudioSource>()) {
    // Sources without a clip exist in the scene as well, so the clip is tested before its name is
    // read.
    if (source->isPlaying() && source->clip && source->clip->name == "FireSwordLoop") ++playing;
  }
  EXPECT_EQ(playing, 1);
  audio->SetTapBoostFireLoop(false);
  engine.Step();
  for (auto* source : platform::GameObject::FindObjectsOfType<AudioSource>()) {
    EXPECT_FALSE(source->isPlaying() && source->clip && source->clip->name == "FireSwordLoop");
  }
}

// The gain runs from 0 at -80 dB to 1 at -5 dB, the top of the sliders, and a silent parent
// silences its groups whatever their own level.
TEST(AudioMixerTest, SilentLevelsGiveNoGainAndTheTopOfTheScaleIsFull) {
  AudioMixer mixer;
  mixer.AddGameGroups();
  const AudioMixerGroup* effects = mixer.FindGroup("SoundEffects");
  ASSERT_NE(effects, nullptr);
  mixer.SetFloat("SoundEffectsVolume", -5);
  EXPECT_FLOAT_EQ(mixer.GroupGain(effects), 1);
  mixer.SetFloat("SoundEffectsVolume", -80);
  EXPECT_FLOAT_EQ(mixer.GroupGain(effects), 0);
  mixer.SetFloat("SoundEffectsVolume", -5);
  mixer.SetFloat("MainVolume", -80);
  EXPECT_FLOAT_EQ(mixer.GroupGain(effects), 0);
  EXPECT_FALSE(mixer.SetFloat("NoSuchVolume", 0));
  EXPECT_FLOAT_EQ(mixer.GroupGain(nullptr), 0);
}

TEST(AudioMixerTest, TheBuiltInDocumentGivesTheBuiltInLayout) {
  // Has to exist before the groups are added, since it is asked about a message logged during that
  // call.
  testing_support::LogCapture logs;
  AudioMixer fromDocument;
  fromDocument.AddGameGroups();
  EXPECT_FALSE(logs.Contains("mixer document")) << "the built-in document reads";
  AudioMixer builtIn;
  builtIn.AddBuiltInGroups();
  // With equal counts, finding each built-in name in the other mixer also rules out extra groups
  // there.
  ASSERT_EQ(fromDocument.groups().size(), builtIn.groups().size());
  for (const AudioMixerGroup& group : builtIn.groups()) {
    SCOPED_TRACE(group.name);
    const AudioMixerGroup* read = fromDocument.FindGroup(group.name);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->parameter, group.parameter);
    EXPECT_EQ(read->parent, group.parent);
    for (const std::string& parameter : {group.parameter, group.parent}) {
      EXPECT_FLOAT_EQ(fromDocument.GetFloat(parameter), builtIn.GetFloat(parameter)) << parameter;
    }
  }
  // Pinned as numbers, because the loop shows only that the two layouts agree and not which levels
  // they hold.
  EXPECT_FLOAT_EQ(fromDocument.GetFloat("MasterVolume"), -5);
  EXPECT_FLOAT_EQ(fromDocument.GetFloat("DungeonVolume"), AudioMixer::kSilentDb);
}

TEST(AudioMixerTest, ABadOrMissingDocumentIsLoggedAndTheBuiltInLayoutUsed) {
  // The root is shared by the whole process and is put back at the end. The checks in between are
  // EXPECTs, which carry on after a failure; an ASSERT would return early and leave the root on a
  // deleted folder.
  const std::filesystem::path previous = platform::Resources::Root();
  testing_support::TempDir temp;
  std::filesystem::create_directories(temp.path() / "Audio");
  platform::Resources::SetRoot(temp.path());
  // The second text is valid JSON but lists no groups, which counts as not reading. The null entry
  // means that no file is written.
  const char* const texts[] = {"", "{\"parameters\": {}, \"groups\": []}", nullptr};
  for (const char* text : texts) {
    SCOPED_TRACE(text ? text : "missing");
    std::filesystem::remove(temp.path() / "Audio" / "MixerGroups.json");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the mixer reads it.
    if (text) std::ofstream(temp.path() / "Audio" / "MixerGroups.json") << text;
    testing_support::LogCapture logs;
    AudioMixer mixer;
    mixer.AddGameGroups();
    EXPECT_TRUE(logs.Contains("The mixer document Audio/MixerGroups does not read"));
    EXPECT_TRUE(logs.Contains("the built-in groups are used"));
    EXPECT_EQ(mixer.groups().size(), 6u);
    EXPECT_FLOAT_EQ(mixer.GetFloat("MasterVolume"), -5);
  }
  platform::Resources::SetRoot(previous);
}

// Builds each bad document from a good one with a single change, so the reason reported can be
// tied to that change.
TEST(AudioMixerTest, ADocumentThatDoesNotReadAddsNothing) {
  // A whole layout with one row or value spoilt by each case.
  auto document = [](std::string parameters, std::string groups) {
    return "{\"parameters\": {" + parameters + "}, \"groups\": [" + groups + "]}";
  };
  const std::string levels =
      R"("MasterVolume": -5, "MainVolume": 0, "DungeonVolume": -80, "MusicVolume": 0,
         "SoundEffectsVolume": 0, "HelpersVolume": 0, "SpecialVolume": 0,
         "DungeonMusicVolume": 0, "DungeonSoundEffectsVolume": 0)";
  // Derives the parameter from the name: Music under MainVolume gets the parameter MusicVolume,
  // which has to be among the levels.
  auto row = [](const char* name, const char* parent) {
    return std::string("{\"name\": \"") + name + "\", \"parameter\": \"" + name +
           "Volume\", \"parent\": \"" + parent + "\"}";
  };
  // The five groups other than Music. Each case adds its own Music row, a spoilt one or none.
  const std::string rest = row("SoundEffects", "MainVolume") + ", " + row("Helpers", "MainVolume") +
                           ", " + row("Special", "MainVolume") + ", " +
                           row("DungeonMusic", "DungeonVolume") + ", " +
                           row("DungeonSoundEffects", "DungeonVolume");
  const std::string good = document(levels, row("Music", "MainVolume") + ", " + rest);
  {
    // The unspoilt document has to read first; otherwise the cases below could fail for a reason
    // they all share.
    AudioMixer mixer;
    std::string error;
    ASSERT_TRUE(mixer.AddGroupsFromDocument(good, &error)) << error;
    EXPECT_EQ(mixer.groups().size(), 6u);
  }
  struct Case {
    std::string text;
    const char* reason;
  };
  // The group rows go wrong by being absent, doubled, unknown, tied to an unlisted parent or badly
  // named. The levels go wrong by being too high (99), not a number, or below the -80 of silence
  // (-120). Loud, Quiet and Deep belong to no group, so levels are checked even when no row uses
  // them.
  const Case cases[] = {
      {"", ""},
      {"[1, 2]", "expected an object"},
      {document(levels, rest), "no group Music"},
      {document(levels,
                row("Music", "MainVolume") + ", " + row("Music", "MainVolume") + ", " + rest),
       "Music is there twice"},
      {document(levels, row("Musik", "MainVolume") + ", " + rest), "the game has no group Musik"},
      {document(levels, row("Music", "LoudVolume") + ", " + rest), "are not listed"},
      {document(levels, row("Music", "../MainVolume") + ", " + rest), "needs a name"},
      {document(levels, "{\"name\": 7}, " + rest), "needs a name"},
      {document(R"("MainVolume": 0)", row("Music", "MainVolume") + ", " + rest), "MasterVolume"},
      {document(levels + R"(, "Loud": 99)", row("Music", "MainVolume") + ", " + rest),
       "the level of Loud"},
      {document(levels + R"(, "Quiet": "soft")", row("Music", "MainVolume") + ", " + rest),
       "the level of Quiet"},
      {document(levels + R"(, "Deep": -120)", row("Music", "MainVolume") + ", " + rest),
       "the level of Deep"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    AudioMixer mixer;
    std::string error;
    EXPECT_FALSE(mixer.AddGroupsFromDocument(c.text, &error));
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    // A document is taken whole or not at all. Loud, for instance, follows nine good levels, and
    // none of those may stay behind, so a mixer can still take the built-in layout afterwards.
    EXPECT_TRUE(mixer.groups().empty());
    EXPECT_FALSE(mixer.SetFloat("MasterVolume", 0)) << "no parameter is added either";
  }
}

}  // namespace

namespace {

// The controller through the device's mixer: a group at -80 dB mixes silence, at the top of the
// scale the clip is heard.
TEST(AudioControllerMixTest, ASilentGroupMixesSilence) {
  testing_support::HeadlessEngine engine;
  platform::Audio::Reset();
  auto sink = std::make_unique<platform::SdlAudioSink>(false);
  // Kept because the audio platform takes over the sink in the next statement; the pointer is good
  // only while that sink is installed.
  platform::SdlAudioSink* mixer = sink.get();
  platform::Audio::SetSink(std::move(sink));
  auto* audio = platform::GameObject::Create("Audio")->AddComponent<AudioController>();
  audio->OnSaveFileLoaded();
  engine.Step();
  std::vector<float> out(512);
  // Mixes one more block and gives its highest absolute sample, so 0 means complete silence.
  auto loudest = [&] {
    mixer->Mix(out.data(), 512);
    float top = 0;
    for (float v : out) top = std::max(top, std::abs(v));
    return top;
  };
  // Music off, so that whatever the block holds comes from the effects group.
  audio->SetMusicVolume(0);
  audio->SetEffectsVolume(0);
  audio->PlaySound(SoundEnum::Hit1, AudioGroupEnum::SoundEffects, 1);
  EXPECT_EQ(loudest(), 0.0f);
  audio->SetEffectsVolume(1);
  // Played anew after the level has risen, so the check does not depend on how much of the first
  // sound is left.
  audio->PlaySound(SoundEnum::Hit1, AudioGroupEnum::SoundEffects, 1);
  EXPECT_GT(loudest(), 0.01f);
  platform::Audio::Reset();
}

}  // namespace
