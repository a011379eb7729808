#pragma once
// The cinematic of a brand-new game: rain and lightning over a dark ground wait for the first
// tap, then the sword master comes down onto the battlefield under camera shakes, the player is
// asked for a name, and the first monster is spawned. The intro object destroys itself when the
// game begins. While it runs the HUD shows only its skip button.
//
// The cinematic's clips are named and timed as the movie's would be; this build plays them as a
// timeline of its own art (the clip-start and clip-end callbacks are all the sequence needs):
// a storm sky over the battlefield's ground, lightning with each waiting clip, then a light
// breaking through the clouds and the sword master's own figure coming down in it. The art is
// drawn with the other sprites (GameIntroCollection, the GameIntroSky and GameIntroGround
// pictures, his movie and worn parts).
#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/ui/Button.h"
#include "ui/PanelModel.h"
#include "ui/RichTextLabel.h"
#include "ui/TouchableObject.h"

class AudioSource;

class GameIntroScript : public platform::Component {
 public:
  static constexpr const char* kTemplatePath = "Prefabs/GameIntro";
  static constexpr float kFrameRate = 30.0f;
  // Grey of the lit ground.
  static constexpr platform::Color kGrey{60.0f / 255.0f, 60.0f / 255.0f, 60.0f / 255.0f, 1};

  // What the camera's shake moves: the cinematic, the ground and the rain.
  platform::Handle<platform::GameObject> view;
  // The cinematic's own art: the storm sky, its lightning, the break in the clouds, the light
  // falling from it and the sword master coming down.
  platform::Handle<platform::GameObject> cinematic;
  platform::Handle<platform::Sprite> groundSprite;
  platform::Handle<platform::Sprite> fullCover;
  platform::Handle<platform::GameObject> rainPS;
  // The flash of the lightning over the whole view.
  platform::Handle<platform::Sprite> lightning;
  platform::Handle<platform::GameObject> swordMasterDescent;
  // The prompts to tap, in their band while the intro waits: the cinematic's own, in the
  // player's language, and in simplified Chinese the translated one in its place.
  platform::Handle<platform::GameObject> tapPrompts;
  platform::Handle<RichTextLabel> tapPrompt;
  platform::Handle<RichTextLabel> translatedTapText;
  platform::Handle<platform::Button> skipButton;
  platform::Handle<RichTextLabel> skipText;
  int currentAnimationIndex = -1;
  int oldMask = ~0;
  platform::Handle<AudioSource> rainLoop;

  // The clip playing now (empty between clips and after the last).
  const std::string& currentClip() const { return clip_; }
  // The frames of a clip of the cinematic; 0 for a name it does not have.
  static int ClipFrames(const std::string& clip);
  bool introEnded() const { return ended_; }

  void OnTouch(int finger, TouchType phase);
  // From the skip button, or after the last clip.
  void EndIntro();
  // Ends the intro and starts the game at once, without the fade and the landing (for a
  // game that must not wait, such as a test of something else).
  void StartGameNow();

  // Made by the game controller for a new game (outside the challenge mode).
  static GameIntroScript* Create();
  // The intro's template (kTemplatePath).
  static platform::GameObject* Build(platform::GameObject* parent);

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Clip {
    std::string name;
    int offset = 0;
    std::function<void()> onStart, onEnd;
  };
  void PlayClip(Clip clip);
  void QueueClip(Clip clip) { queue_.push_back(std::move(clip)); }
  void NextClip();
  void WaitForTap(int which);
  void BeginIntro();
  void SwordMasterEnters();
  void StartGame();
  void StopRain();
  // Places the art for the view's size, the ground on the battlefield's and the light over the
  // place where the sword master stands.
  void FitToView();
  // A bolt (none for size 0) striking the horizon at x, and the sky's flash with it.
  void Strike(int bolt, float x, float flash, float size = 1);
  void Reveal(platform::Sprite* sprite, float alpha, float seconds);
  void ComeDown(int offset);
  platform::Routine TintGround(platform::Sprite* sprite, platform::Color from, platform::Color to,
                               float seconds, bool thenEnter);

  std::string clip_;
  std::deque<Clip> queue_;
  int clipSerial_ = 0;
  bool ended_ = false;
  bool gameStarted_ = false;
  bool raining_ = true;
  std::vector<platform::Connection> connections_;
  std::array<platform::Handle<platform::Sprite>, 3> bolts_;
  platform::Handle<platform::Sprite> sky_, rift_, beam_, landingGlow_;
  struct Drop {
    platform::Handle<platform::GameObject> object;
    float speed = 1;  // the near drops fall faster
  };
  std::vector<Drop> drops_;
  // Where the sword master lands, and the view's half sizes, in the intro's units.
  platform::Vector2 spot_{-2.4f, -1.6f};
  float halfWidth_ = 5.4f, halfHeight_ = 9.6f;
  // The first turn of the panels the game opens by itself is the naming panel's: what wants to
  // open during the intro waits until the name is chosen.
  PanelModel::Turn namingTurn_;
};
