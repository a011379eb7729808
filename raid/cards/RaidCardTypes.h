/*
 * Defines the card and category enums by macro, so a member's value and its text name come from
 * one list, and renaming a member also changes the key it is matched by.
 */
#pragma once
// The raid cards' identifiers and categories; member names are the card keys of server messages,
// documents and sprites.
#include "foundation/EnumNames.h"

// The numbers are written out, so reordering the list does not change a category's value.
#define SKYREND_RAID_SKILL_CATEGORIES(X) X(None, 0) X(Burst, 1) X(Affliction, 2) X(Support, 3)
ZV_ENUM(RaidSkillCategory, SKYREND_RAID_SKILL_CATEGORIES)

ZV_ENUM_SEQUENTIAL(RaidCardID, None, ImpactAttack, PoisonAttack, ExecutionersAxe, MentalFocus,
                   MarkedForDeath, SkullBash, PiercingAttack, ExplosiveCrate, DestructiveAttack,
                   BurningAttack, RuneAttack, FinisherAttack, FreezingAttack, LightningStorm,
                   PetFrenzy, DecayingAttack, CursedAttack, SolarFlare, SuperheatMetal, InnerTruth,
                   RazorWind, NaturesWrath, WhipOfLightning, CrushingVoid, MoonBeam, Fragmentize,
                   PlagueAttack, FairyBomb, MeteorShower, Fuse, Shadow, Petrify, Disease,
                   BurstCount, BurstSupportStacks, PrimalRage, Purify, BurstBoost, LimbBurst,
                   LimbSupport, BurstMark, AfflictionMark, Swarm, DamageMark, TotemFairySkill,
                   StaticRift, FlakShot, Rust, Haymaker, Flash, FirstStrike, ChainLightning,
                   TeamTactics, SpinalTap, RuinousRust, MirrorForce, CelestialStatic, PowerBubble,
                   AstralEcho, TriangleSupport, MagicPotion, Weaken, SandsOfTime, CosmicBarb)
inline constexpr int kRaidCardIDCount = 65;  // None included
// None is included, so an array of this size can be indexed by the category's value, 0 to 3. Both
// counts are plain literals: a member added to either enum needs its count raised by hand.
inline constexpr int kRaidSkillCategoryCount = 4;
