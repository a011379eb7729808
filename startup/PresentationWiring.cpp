// The play scene's sound, camera shake and tap bursts: the audio controller, the battle camera's
// shake and the tap-burst pool are made here and answer the slots of the battle, the options and
// the interface, which sit below them in nothing but these fills.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/drops/DropsHooks.h"
#include "battle/input/BattleInputHooks.h"
#include "battle/monsters/MonsterModel.h"
#include "battle/monsters/MonsterTypes.h"
#include "battle/stage/StageLogicController.h"
#include "battle/swordmaster/PlayerControllerHooks.h"
#include "foundation/GameFacts.h"
#include "foundation/HookSlots.h"
#include "foundation/LoadChain.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/ParticleSystem.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Label.h"
#include "presentation/BannerController.h"
#include "presentation/DisplayComponents.h"
#include "presentation/MainCamera.h"
#include "presentation/TapParticles.h"
#include "presentation/audio/AudioController.h"
#include "player/model/PlayerModel.h"
#include "prestige/PrestigeModel.h"
#include "raid/cards/RaidCardModel.h"
#include "rewards/ui/RewardAnimationController.h"
#include "server/ServerVarsModel.h"
#include "startup/GameController.h"
#include "ui/OptionsController.h"
#include "ui/OptionsHooks.h"
#include "ui/UiAudio.h"

namespace {

// Creates the play scene's audio controller, camera shake, tap-burst pool, banners and boss
// embers, and connects them to the slots and events of the rest of the game. Awake builds the
// objects, subscribes to the load steps and then fills the slots. The battle's events are
// connected later, when the GameLoaded step runs ConnectBanners. The sound and shake callbacks
// look up their target at each call and do nothing without it. Looping and held sounds share one
// counter of handles, in which 0 means that no sound was kept. OnDestroy gives up the slots and
// the subscriptions.
class PresentationWiring : public platform::Component {
 public:
  void Awake() override {
    audio_ = platform::GameObject::Create("AudioController")->AddComponent<AudioController>();
    // The environment holds functions, not values, so the controller gets the state at the moment
    // it asks.
    audio_->environment.isGameLoaded = [] { return GameController::isGameLoaded(); };
    audio_->environment.isChallengeMode = [] {
      return PlayerControllerHooks::Get().isChallengeMode();
    };
    // Takes over the volumes the options have now; without an options controller the audio keeps
    // its own starting values.
    if (OptionsController* options = OptionsController::instance()) {
      audio_->optionVolume = options->optionVolume;
      audio_->optionMusic = options->optionMusic();
    }
    // The camera is settled before the banners and the embers, because both are placed relative to
    // its position. If no object has the tag, a new one takes its place.
    platform::GameObject* cameraObject = platform::GameObject::FindWithTag("MainCamera");
    if (cameraObject == nullptr) cameraObject = platform::GameObject::Create("Main Camera");
    camera_ = cameraObject->AddComponent<MainCamera>();
    // Read for each question, so a changed option counts from the next shake on. Without an
    // options controller the shake stays on.
    camera_->isShakeOff = [] {
      OptionsController* options = OptionsController::instance();
      return options != nullptr && options->screenShakeOff;
    };
    taps_ = platform::GameObject::Create("TapPsQueue")->AddComponent<TapPsQueue>();
    AddBanners(cameraObject);
    AddBossParticles(cameraObject);

    saveLoaded_ = LoadChain::Step(LoadStep::SaveFileLoaded).Connect([] {
      if (AudioController* a = AudioController::instance()) a->OnSaveFileLoaded();
    });
    gameLoaded_ = LoadChain::Step(LoadStep::GameLoaded).Connect([] {
      if (AudioController* a = AudioController::instance()) a->OnGameLoaded(GameController::isNewGame);
    });
    // A second subscription to the same step, kept in its own field. It captures this component,
    // so it has to be disconnected before the component goes.
    gameLoadedBanners_ = LoadChain::Step(LoadStep::GameLoaded).Connect([this] { ConnectBanners(); });
    raid_ = OptionsHooks::Get().connectClanDungeonExistence([](bool exists) {
      if (AudioController* a = AudioController::instance()) a->OnRaidExistenceChanged(exists);
    });

    fills_.push_back(FillSlot(&PlayerControllerHooks::playSound,
                              [](const char* sound, float volume, float pitch) {
                                // Play returns null when there is no audio controller, hence the
                                // check before the pitch is set.
                                AudioSource* source = Play(sound, "SoundEffects", volume);
                                if (source != nullptr) source->pitch = pitch;
                              }));
    fills_.push_back(FillSlot(&PlayerControllerHooks::playLoopSound,
                              [this](const char* sound, float volume) {
                                AudioSource* source = Play(sound, "SoundEffects", volume);
                                AudioController* a = AudioController::instance();
                                // A null source, a missing controller and the controller's empty
                                // source all count as no sound, and the caller gets 0. Real
                                // handles start at 1, because the counter is raised before it is
                                // used.
                                if (source == nullptr || a == nullptr ||
                                    source == a->emptySource()) {
                                  return 0;
                                }
                                source->loop = true;
                                loops_[++lastLoop_] = source;
                                return lastLoop_;
                              }));
    fills_.push_back(
        FillSlot(&PlayerControllerHooks::playHeldSound, [this](const char* sound, float volume) {
          AudioSource* source = Play(sound, "SoundEffects", volume);
          AudioController* a = AudioController::instance();
          if (source == nullptr || a == nullptr || source == a->emptySource()) {
            return 0;
          }
          // Kept in place: those that have ended leave first.
          std::erase_if(held_, [](const Held& h) {
            // Drops entries whose source is gone or silent. Doing this at each new held sound
            // keeps the list from growing with sounds nobody fades out.
            const AudioSource* s = h.source.Get();
            return s == nullptr || !s->isPlaying();
          });
          // The clip's address is stored next to the source, so that a later fade can tell whether
          // the source still plays this sound.
          held_.push_back({++lastLoop_, source, source->clip.get()});
          return lastLoop_;
        }));
    fills_.push_back(
        FillSlot(&PlayerControllerHooks::fadeOutSound, [this](int handle, float seconds) {
          AudioController* a = AudioController::instance();
          // Loops are searched first, then the held one-shots. Both take their numbers from the
          // same counter, so a handle can be in only one of them.
          if (auto it = loops_.find(handle); it != loops_.end()) {
            if (a != nullptr) a->FadeOutSound(it->second.Get(), seconds, true);
            // The entry goes even when there is no audio controller, so a handle works once and a
            // second fade with it finds nothing.
            loops_.erase(it);
            return;
          }
          auto it = std::find_if(held_.begin(), held_.end(),
                                 [handle](const Held& h) { return h.handle == handle; });
          // Reached with 0, with a handle already used and with one whose sound was dropped after
          // it ended; none of them does anything.
          if (it == held_.end()) return;
          // A one-shot that has ended went back to the pool, where another sound may have taken
          // its player: only the same clip still playing is cut.
          AudioSource* source = it->source.Get();
          // Say handle 3 began with a sword clip and its source now plays a coin clip: the
          // addresses differ, so the coin is left alone and only the entry for 3 is removed.
          if (a != nullptr && source != nullptr && source->isPlaying() &&
              source->clip.get() == it->clip) {
            a->FadeOutSound(source, seconds, false);
          }
          held_.erase(it);
        }));
    fills_.push_back(FillSlot(&PlayerControllerHooks::playTapParticle,
                              [](const platform::Vector3& at) { TapPsQueue::PlayPs(at); }));
    fills_.push_back(FillSlot(&PlayerControllerHooks::shakeCamera,
                              [](float intensity, float decay, bool force) {
                                if (MainCamera* c = MainCamera::instance()) {
                                  c->ShakeCamera(intensity, decay, force);
                                }
                              }));
    // The drops' slot has no force argument, so their shakes are passed on as not forced.
    fills_.push_back(FillSlot(&DropsHooks::shakeCamera, [](float intensity, float decay) {
      if (MainCamera* c = MainCamera::instance()) c->ShakeCamera(intensity, decay, false);
    }));
    // The hold-swipe path plays a burst as it is, keeping whatever scale it has.
    fills_.push_back(FillSlot(&BattleInputHooks::playTapEffect, [](const platform::Vector3& at) {
      TapPsQueue* queue = TapPsQueue::instance();
      // A missing pool and a pool with no burst to give both end here without an effect.
      if (TapPsScript* burst = queue ? queue->GetRecycled() : nullptr) burst->PlayPs(at);
    }));
    // This slot and the next call the controller's setters, while the one for loaded volumes only
    // stores the two numbers.
    fills_.push_back(FillSlot(&OptionsHooks::setEffectsVolume, [](float value) {
      if (AudioController* a = AudioController::instance()) a->SetEffectsVolume(value);
    }));
    fills_.push_back(FillSlot(&OptionsHooks::setMusicVolume, [](float value) {
      if (AudioController* a = AudioController::instance()) a->SetMusicVolume(value);
    }));
    // Loaded volumes are read here and applied when the save has loaded.
    fills_.push_back(
        FillSlot(&OptionsHooks::adoptLoadedVolumes, [](float effects, float music) {
          if (AudioController* a = AudioController::instance()) {
            a->optionVolume = effects;
            a->optionMusic = music;
          }
        }));
    fills_.push_back(FillSlot(&UiAudio::playSound, [](const std::string& sound,
                                                       const std::string& group, float volume) {
      // The source is dropped, as this slot returns nothing to its caller.
      Play(sound, group, volume);
    }));
  }

  // Several of the slots and subscriptions hold functions that capture this component. They have
  // to be given up here, or a later sound or battle event would run on a destroyed object.
  void OnDestroy() override {
    fills_.clear();
    saveLoaded_.Disconnect();
    gameLoaded_.Disconnect();
    gameLoadedBanners_.Disconnect();
    raid_.Disconnect();
    battle_.clear();
  }

 private:
  // The boss text under the battle camera: two bars and two texts in a container, shown while a
  // boss comes on.
  void AddBanners(platform::GameObject* cameraObject) {
    // Used for the boss text and for the holder of the other banners, so that both stay at the
    // same height.
    constexpr float kBannerHeight = 0.8f;
    platform::GameObject* root = platform::GameObject::Create("BannerController");
    auto* banners = root->AddComponent<BannerController>();
    // A child of the controller's object, so the words can be switched off while the controller
    // itself stays active.
    platform::GameObject* container = platform::GameObject::Create("BossTextContainer", root);
    // Over the fight, under the HUD's rows (higher, the HUD covered the words).
    container->transform()->SetPosition(cameraObject->transform()->position() +
                                        platform::Vector3{0, kBannerHeight, 5});
    banners->bossTextContainer = container;
    // The bars' scales are in hundredths of a unit down: (600, 65) is a band two thirds of a unit
    // high, and every band is wider than a tablet's screen.
    constexpr int kBarOrder = 30;
    auto bar = [&](const char* name, platform::Color color) {
      platform::GameObject* go = platform::GameObject::Create(name, container);
      auto* sprite = go->AddComponent<platform::Sprite>();
      sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
      sprite->showName = false;
      // This is the size at scale 1: a scale of (600, 65) makes the bar 24 units wide and 0.65
      // high.
      sprite->size = {0.04f, 0.01f};
      sprite->color = color;
      sprite->sortingOrder = kBarOrder;
      return go;
    };
    banners->topBar = bar("TopBar", {0.12f, 0.04f, 0.08f, 0.8f});
    banners->botBar = bar("BotBar", {0.75f, 0.12f, 0.1f, 0.9f});
    // Goes over the addresses of the two text fields, so one body creates both labels and stores
    // each in its own field.
    for (auto* handle : {&banners->topText, &banners->botText}) {
      platform::GameObject* text = platform::GameObject::Create("BossText", container);
      auto* label = text->AddComponent<platform::Label>();
      label->fontSize = 0.5f;
      // One above the bars, 31 against 30, so the words are drawn over them.
      label->sortingOrder = kBarOrder + 1;
      *handle = text;
    }
    // Switched off once it is filled, so nothing shows until a boss text is played.
    container->SetActive(false);
    banners->environment.isBossTextOff = [] {
      OptionsController* options = OptionsController::instance();
      return options != nullptr && options->stageBossEnterTextOff;
    };
    banners->environment.skipMiniBossTextSpawns = [] {
      return ServerVarsModel::skipMiniBossTextSpawns;
    };
    banners->environment.monstersPerStage = [] {
      // Without a stage controller the banners are told 10 monsters per stage.
      StageLogicController* stages = StageLogicController::instance();
      return stages ? stages->GetMonsterCountPerStage() : 10;
    };
    banners->environment.hasPrestiged = [] {
      PrestigeModel* prestige = PrestigeModel::instance();
      return prestige != nullptr && prestige->GetPrestigeCount() > 0;
    };
    banners->environment.maxStage = [] { return GameFacts::Get().maxStageReached(); };
    // Without a player the crafting power is 0, so the banners get a number in either case.
    banners->environment.craftingPower = [] {
      PlayerModel* player = PlayerModel::instance();
      return player ? player->currencies().GetCraftingPower() : 0;
    };
    // The other banners cross the battlefield where the boss text does, in front of the fight.
    platform::GameObject* holder = platform::GameObject::Create("BannerHolder", root);
    // The offset is 4 where the boss text has 5, which puts these banners one unit nearer to the
    // camera.
    holder->transform()->SetPosition(cameraObject->transform()->position() +
                                     platform::Vector3{0, kBannerHeight, 4});
    banners->bannerHolder = holder;
  }

  // Embers rise over the battlefield while the boss of a theme cycle's last stage is fought.
  void AddBossParticles(platform::GameObject* cameraObject) {
    platform::GameObject* go = platform::GameObject::Create("BossOnScreenPs");
    go->transform()->SetPosition(cameraObject->transform()->position() +
                                 platform::Vector3{0, -1.5f, 6});
    auto* embers = platform::GameObject::Create("BossPS", go)->AddComponent<platform::ParticleSystem>();
    // The system does not start by itself; the script added below holds it in bossPS and is told
    // of spawns and fight ends.
    embers->playOnAwake = false;
    platform::ParticleEmitter& emitter = embers->emitter;
    // At 16 a second and 2.4 seconds of life, about 38 embers are alive at once, which stays under
    // the limit of 48. Raising the rate or the lifetime much further would run into that limit.
    emitter.emissionRate = 16;
    emitter.lifetime = 2.4f;
    emitter.speed = 1.4f;
    emitter.gravity = -0.6f;  // they float up
    emitter.size = 0.1f;
    emitter.maxParticles = 48;
    embers->SetColor({1.0f, 0.45f, 0.15f, 0.85f});
    auto* script = go->AddComponent<BossOnScreenPsScript>();
    script->bossPS = embers;
    // Copies the setting once for the start; later changes arrive through the power mode event
    // connected in ConnectBossParticles.
    if (OptionsController* options = OptionsController::instance()) {
      script->lowSettingsMode = options->lowSettingsMode;
    }
    bossParticles_ = script;
  }

  void ConnectBossParticles(StageLogicController& stages) {
    // Resolves the handle at each event, so the callbacks see null when the embers are gone
    // instead of keeping an old pointer. It captures this component, and the callbacks below hold
    // copies of it.
    auto particles = [this] { return bossParticles_.Get(); };
    // Answers false when there is no monster model or no current monster.
    auto currentIsBoss = [] {
      MonsterModel* monsters = MonsterModel::instance();
      return monsters && monsters->currentMonster && IsBossClass(monsters->currentMonster->monsterClass);
    };
    battle_.push_back(stages.MonsterSpawnDelegate.Connect([particles](const MonsterInfo& monster) {
      BossOnScreenPsScript* ps = particles();
      StageLogicController* stages = StageLogicController::instance();
      MonsterModel* monsters = MonsterModel::instance();
      if (ps == nullptr || stages == nullptr || monsters == nullptr) return;
      // The flag comes from the monster that has just spawned, not from the model's current one.
      // The stage and the length of the theme sequence go along, so the script can place the stage
      // within the cycle.
      ps->OnMonsterSpawned(IsBossClass(monster.monsterClass), stages->currentStage,
                           static_cast<int>(monsters->GetThemeMultiplierSequence().size()));
    }));
    // Leaving a boss and a monster's death share one handler. It ignores the monster it is handed
    // and asks about the current one when the event fires.
    for (auto* ended : {&stages.LeaveBossDelegate, &stages.MonsterDeathDelegate}) {
      battle_.push_back(ended->Connect([particles, currentIsBoss](const MonsterInfo*) {
        if (BossOnScreenPsScript* ps = particles()) ps->OnBossFightEnded(currentIsBoss());
      }));
    }
    if (PrestigeModel* prestige = PrestigeModel::instance()) {
      battle_.push_back(prestige->prestigeDelegate.Connect([particles] {
        if (BossOnScreenPsScript* ps = particles()) ps->OnPrestige();
      }));
    }
    if (OptionsController* options = OptionsController::instance()) {
      battle_.push_back(options->PowerModeChangedDelegate.Connect([particles](bool low) {
        if (BossOnScreenPsScript* ps = particles()) ps->OnPowerModeChanged(low);
      }));
    }
  }

  void ConnectBanners() {
    // The game can load more than once while this component lives. Without the clearing, a second
    // load would connect everything twice, and one boss spawn would start the text twice.
    battle_.clear();
    StageLogicController* stages = StageLogicController::instance();
    // A model that is absent now is passed over, and its events stay unconnected until the next
    // GameLoaded step.
    if (stages != nullptr) {
      ConnectBossParticles(*stages);
      battle_.push_back(stages->MonsterSpawnDelegate.Connect([](const MonsterInfo& monster) {
        BannerController* banners = BannerController::instance();
        StageLogicController* stages = StageLogicController::instance();
        if (banners == nullptr || stages == nullptr) return;
        if (IsBossClass(monster.monsterClass)) {
          // The argument is false on multiples of five: stage 15 gives false, stage 12 leaves 2
          // and gives true.
          banners->PlayBossTextEnterAnimation(stages->currentStage % 5 != 0);
        } else {
          // An ordinary monster stops the boss text, so it does not run on into the next fight.
          banners->StopBossTextAnim();
        }
      }));
      // The new stage is not passed on; the banners can ask for the best stage through their
      // environment.
      battle_.push_back(stages->MaxStageChangedDelegate.Connect([](int) {
        if (BannerController* banners = BannerController::instance()) banners->OnMaxStageChanged();
      }));
    }
    if (PrestigeModel* prestige = PrestigeModel::instance()) {
      // The embers have a subscription of their own to the same event, so a prestige reaches both.
      battle_.push_back(prestige->prestigeDelegate.Connect([] {
        if (BannerController* banners = BannerController::instance()) banners->OnPrestige();
      }));
    }
    if (PlayerModel* player = PlayerModel::instance()) {
      battle_.push_back(player->currencies().CraftingPowerChangedDelegate.Connect([] {
        if (BannerController* banners = BannerController::instance()) {
          banners->OnCraftingPowerChanged();
        }
      }));
    }
    if (RewardAnimationController* rewards = RewardAnimationController::instance()) {
      battle_.push_back(rewards->RewardAnimationEndedDelegate.Connect([] {
        if (BannerController* banners = BannerController::instance()) {
          banners->OnRewardAnimationEnded();
        }
      }));
    }
    if (RaidCardModel* cards = RaidCardModel::instance()) {
      // Only the old and the new level are handed on; which card it was is dropped.
      battle_.push_back(cards->RaidCardLevelUpDelegate.Connect([](RaidCardID, int previous, int level) {
        if (BannerController* banners = BannerController::instance()) {
          banners->OnRaidCardLevelUp(previous, level);
        }
      }));
    }
  }

  // The one place where sounds are started, so the check for a missing controller is made once for
  // all the slots. The names become string views, so a char pointer passed in must not be null.
  static AudioSource* Play(std::string_view sound, std::string_view group, float volume) {
    AudioController* a = AudioController::instance();
    return a ? a->PlaySoundNamed(sound, group, volume) : nullptr;
  }

  std::vector<SlotFill> fills_;
  platform::Handle<BossOnScreenPsScript> bossParticles_;
  AudioController* audio_ = nullptr;
  MainCamera* camera_ = nullptr;
  TapPsQueue* taps_ = nullptr;
  // Handles, not plain pointers, because a source may be destroyed while its loop is still listed.
  std::map<int, platform::Handle<AudioSource>> loops_;
  // One-shots kept by a handle, with the clip each started with.
  struct Held {
    int handle = 0;
    platform::Handle<AudioSource> source;
    // Used only for comparing addresses; the clip is not reached through it.
    const AudioClip* clip = nullptr;
  };
  // Built by a function called on the spot, since a vector cannot be given a capacity in its
  // constructor. The first eight entries need no new memory; a ninth still fits, but makes the
  // vector grow.
  std::vector<Held> held_ = [] {
    std::vector<Held> kept;
    kept.reserve(8);
    return kept;
  }();
  // The last handle given out, for loops and held sounds alike.
  int lastLoop_ = 0;
  platform::Connection saveLoaded_;
  platform::Connection gameLoaded_;
  platform::Connection raid_;
  // Kept apart from battle_, because its callback clears that list and would otherwise drop its
  // own connection while running.
  platform::Connection gameLoadedBanners_;
  std::vector<platform::Connection> battle_;
};

}  // namespace

// Awake reads the options and looks for the tagged camera, so both have to come first. Run
// earlier, it could miss the saved volumes and put the shake on a camera object of its own.
SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("OptionsController", "PlayCameras"),
                        PresentationWiring);
