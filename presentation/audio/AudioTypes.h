#pragma once
// The sounds, music tracks and mixer groups. A sound's name is also its clip's file name and the
// word frame events use for it, letter for letter.
#include "foundation/EnumNames.h"

// clang-format off
ZV_ENUM_SEQUENTIAL(SoundEnum,
  none, TapButton1, TapButton2, CollectCoin, CollectCoin2, Hit1, Hit2, BossSpawned, BossDeath,
  Swing, MonsterNoise1, MonsterNoise2, MonsterNoise3, MonsterNoise4, MonsterNoise5, Slice3,
  Unavailable, HalfMonsterSlash, ChargeAttack, ArrowLaunch, MagicLaunch, MonsterDeath,
  BladeSlice1, BladeSlice2, BladeSlice3, MagicSlice1, MagicSlice2, MagicSlice3, MonsterTapHit,
  BurstCharge, HeroSlash, FairyTap, HeroSpawn, HeroLevelUp, CollectRelic, Upgrade,
  ActiveSkillActivated, DiamondSound, Fart, Bark, soundPrestige, RewardSoundBG, RewardExplosion,
  Sparkle, HelperGrowQTE, HelperShrinkQTE, LightningAttack, BladeSlice4, BladeSlice5,
  HeavenlyStrike1, HeavenlyStrike2, ChestOpen, ClanShipEnter, CrateLaunch, ClanCrateOpen,
  FairyTap2, HeavyChestImpact, BigCoin, FireSwordStart, FireSwordLoop, FireSwordSwipe, ManaRegen,
  Doom, MakeItRain, PetChirp2, PetTapQTEComplete, PetQTEMashFinisher, ElectricLoop,
  ElectricStart, PetFlyUpQTE, ClanShipLoop, SwordClink, CymbalRoll, IntroRainLoop, Intro, Shing,
  LowBoom, FairyEnter, DualPetEnter, ThunderVolleyImpact, ThunderVolleyShot,
  MagnumOpusActivation, SoulSummon, SealSuction, MetalTing, DrumRoll)

#define MUSIC_ENUM_MEMBERS(X) X(MainMusic, 0) X(ClanDungeonMusic, 1)
ZV_ENUM(MusicEnum, MUSIC_ENUM_MEMBERS)

#define AUDIO_GROUP_ENUM_MEMBERS(X) \
  X(Music, 1) X(SoundEffects, 2) X(Helpers, 3) X(Special, 4) X(DungeonMusic, 6) \
  X(DungeonSoundEffects, 7)
ZV_ENUM(AudioGroupEnum, AUDIO_GROUP_ENUM_MEMBERS)
// clang-format on
