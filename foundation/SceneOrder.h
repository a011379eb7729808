#pragma once
// Where each registered component comes in its scene (see SceneComponents). Objects are made
// in this order and, since a scene build holds Awake back until it is done, they awake in it
// too: a component whose Awake needs another one awake comes after it. Keys step by 100 so a
// new subsystem can take a key between two neighbours; gameplay models take keys between the
// play scene's content and the server save.
namespace SceneOrder {

namespace Play {

// Texts are needed from the first frame. A copy kept from the loading scene wins and this one
// removes itself.
inline constexpr int kLocalizationModel = 100;
// Reads the autosave interval in its Awake; the participants reach it later, in the load chain.
inline constexpr int kSaveModel = 200;
// Before the controller, which connects to the clock's inactive-time event in its Awake.
inline constexpr int kZVTime = 300;
// Before the server variables: their version check opens the update panel when they load.
inline constexpr int kPanelModel = 400;
// Puts up the toast hooks in its Awake, for every model that awakes after it.
inline constexpr int kNotificationModel = 500;
// Loads the variables in its Awake; the models after it read them.
inline constexpr int kServerVarsModel = 600;
// The test groups and the document enforcer keep their places after the variables; neither
// reads a neighbour in its Awake.
inline constexpr int kTestGroupModel = 700;
inline constexpr int kEnforcingInfodocsController = 800;
// Reads its document in its Awake: bundle ids are known before the controller uses them.
inline constexpr int kAssetBundleModel = 900;
inline constexpr int kAssetBundleController = 1000;
// The screen blocker's template before the game's models; it needs none of them awake.
inline constexpr int kScreenBlocker = 1100;
// The dismissed start-up messages, asked about when the controller's load chain ends.
inline constexpr int kGameModel = 1200;
// The conductor of the load chain, before the models that subscribe to its stages.
inline constexpr int kGameController = 1300;
// Subscribes to the controller's save-file stage in its Awake.
inline constexpr int kAccountModel = 1400;
// The sign-in services the account flows ask for tokens; they need no model awake.
inline constexpr int kFacebookController = 1410;
inline constexpr int kAppleLoginController = 1420;
// Objects the scene's builder is given (tests); the play screen itself follows.
inline constexpr int kContent = 1500;
// The player's settings, before the screen and the gameplay models that read them or listen to
// their events; it loads in the load chain, so it needs none of them awake.
inline constexpr int kOptionsController = 1505;
// The battlefield and HUD cameras and the backdrop: every screen element sizes itself by them.
inline constexpr int kPlayCameras = 1510;
// The battle's background takes the battlefield over from the cameras' stand-in backdrop (so
// after it) and fills the ground's top that the HUD lays out against (so before the HUD).
inline constexpr int kBattleBackground = 1515;
// The HUD's anchors and counters, before the menu bar, which moves the HUD's bottom anchor.
inline constexpr int kHud = 1520;
inline constexpr int kMenuBar = 1530;
// The boss timer and boss button hang under the HUD's top anchor, so after the HUD.
inline constexpr int kBossHud = 1535;
// Kept from the loading scene, where it is made; this copy removes itself then. Needs nothing
// awake: it acts from its timer once the game has loaded.
inline constexpr int kDeepLinkController = 1540;
// Developer builds only: the test-button panel's opener and the read-outs it hangs on the HUD's
// corner, so after the HUD.
inline constexpr int kDeveloperTools = 1550;
// The bonus engine builds its totals in its Awake; every bonus source posts in its own Awake or
// when its state loads, so the engine comes first among the gameplay models, and the models
// that derive bonuses from other totals right after it.
inline constexpr int kBonusModel = 2000;
inline constexpr int kIntersectionalBonusModel = 2010;
inline constexpr int kStatsTrackedBonusModel = 2020;
// The player model subscribes to the bonus engine in its Awake and posts derived bonuses into
// it, so it comes after the engine and its derived models.
inline constexpr int kPlayerModel = 2100;
// The event-counted cooldowns exist before the active skill model, which subscribes to their
// finish events when it is made; both after the player model, whose mana they read.
inline constexpr int kGuidedCooldownModel = 2101;
inline constexpr int kActiveSkillModel = 2102;
// The timed perks before the perk model, which subscribes to their status event when made.
inline constexpr int kActivePerkModel = 2103;
inline constexpr int kPerkModel = 2104;
// The passive skill controller before its model, which subscribes to its upgrade event.
inline constexpr int kPassiveSkillController = 2105;
inline constexpr int kPassiveSkillModel = 2106;
// The spell buttons hang under the HUD and read the skill model and the player's mana when
// they wake: after both.
inline constexpr int kActiveSkillButtonsController = 2107;
// The sword master reads the player model and the bonus engine in his Awake and Start, and
// his events are heard by later battle parts: after the player model.
inline constexpr int kPlayerController = 2110;
// The skills' shadow figure and stacked heavenly strike hang under the sword master: after him.
inline constexpr int kSkillEffectVisuals = 2111;
// The player tab hangs its rows in the menu bar's first list and listens to the player model
// and the options, so after all three.
inline constexpr int kPlayerTab = 2130;
// The HUD statistics strip sits on the HUD's top anchor and reads the player model.
inline constexpr int kStatsDisplay = 2140;
// The equipped spells' rows hang below the player tab's own rows, so after the tab; they read
// the skill model.
inline constexpr int kSpellRows = 3200;
// The passive skills' rows hang below the spell rows.
inline constexpr int kPassiveSkillRows = 3201;
// The perks' rows hang below the passive skills' rows; they read the perk models.
inline constexpr int kPerkRows = 3202;
// The monster model reads the stage and its bonus totals; the stage logic controller fills the
// stage slots from its constructor, so the model needs only the bonus engine awake before it.
inline constexpr int kMonsterModel = 2200;
// The battle's owner subscribes to the bonus engine in its Awake; the monster controller
// subscribes to its death-moment event in its own Awake, so it comes right after.
inline constexpr int kStageLogicController = 2300;
inline constexpr int kMonsterController = 2310;
// The battle's touch input: the limiter needs the server variables and the bonus engine awake;
// the controller comes before the manager and the swipe surface, which subscribe to its events.
inline constexpr int kLimitInputScriptUpdate = 2400;
inline constexpr int kTouchController = 2410;
inline constexpr int kTouchManager = 2420;
inline constexpr int kSwipingController = 2430;
// The pickups' pools and the floating texts: after the touch controller, whose swipe event the
// coins subscribe to, and after the HUD, whose counters they fly to.
inline constexpr int kFadingTextQueue = 2440;
inline constexpr int kDroppedItemQueues = 2450;
// Goes onto the HUD's coin icon, so after the HUD; it reads the coins' look.
inline constexpr int kCoinHUDScript = 2460;
// The special monsters follow the bonus engine and the player model, whose totals and best
// stage they read, and post bonuses from their Awake on.
inline constexpr int kSpecialGoraks = 2600;
// The quick-time events read their document and follow the load chain; they need only the
// bonus engine awake.
inline constexpr int kQuickTimeEvents = 2610;
// The battle's HUD pieces (health bar, stage bar, wave count, special-monster indicators) go on
// the HUD, so after it, and find the special monster kinds in their Awake, so after those.
inline constexpr int kBattleHud = 2620;
// The hero roster reads the bonus engine's totals and connects to the player model's gold event
// in its Awake, and fills the player model's hero-damage slots; after both.
inline constexpr int kHelperModel = 3000;
// Raises weapon levels through the roster, so after it.
inline constexpr int kHelperWeaponController = 3005;
// The scrolls post bonuses and connect to the bonus engine in their Awake.
inline constexpr int kClanScrollModel = 3010;
// The hero tab fills the menu bar's second tab from the roster's records, so after both.
inline constexpr int kHelperTab = 3020;
// The heroes on the battlefield read the roster's records and connect to the quick-time events,
// the touch controller and the bonus engine in their Awake: after all of them.
inline constexpr int kHelperController = 3030;
// The talent effects on the battlefield read the skill model, the sword master, the stage logic
// and the quick-time events, and subscribe to them when they start: after all of them. The gold
// gun's model before its controller, which subscribes to the model's events; the forbidden
// contract before the royal one, which reaches it when it starts.
inline constexpr int kGoldGunModel = 3300;
inline constexpr int kGoldGunController = 3301;
inline constexpr int kGoldenMissileController = 3302;
inline constexpr int kCloaking = 3303;
inline constexpr int kForbiddenContract = 3304;
inline constexpr int kRoyalContract = 3305;
inline constexpr int kTwilightFairyController = 3306;
// The ultra daggers (with their combo-number pool) subscribe to the skill, bonus, stage and
// quick-time events from their Start: after every model they listen to.
inline constexpr int kUltraDagger = 3307;
// The talents' registry finds the five battlefield talents once they all exist.
inline constexpr int kSkillTreeSkills = 3308;
// The cloak device reaches the cloaking talent and the stage events when it starts.
inline constexpr int kCloakDevice = 3309;
// The prestige model subscribes to the bonus engine in its Awake and posts its lifetime
// bonuses into it; the offline-progress model reads the prestige model's stage rules.
inline constexpr int kPrestigeModel = 3500;
inline constexpr int kInactiveGameplayModel = 3510;
// The prestige row closes the player tab's list: after every row above it (the passive skills'
// rows last), and it reads the prestige model when it wakes.
inline constexpr int kPrestigeRow = 3520;
// Gives the HUD's relic-multiplier button its behaviour: after the HUD, and before the prestige
// model starts and shows or hides it.
inline constexpr int kRelicMultStartButton = 3521;
// The artifact models subscribe to the bonus engine, the player model's relic events and the
// options in their Awake, and post bonuses once the save has loaded: after the player model.
inline constexpr int kArtifactModel = 3600;
inline constexpr int kSeasonalArtifactModel = 3610;
// Holds back the relics in flight from the player model's balance from its Awake on.
inline constexpr int kRelicsQueue = 3620;
// The artifact tab subscribes to the artifact model's events in its Awake: after the model.
inline constexpr int kArtifactListScript = 3630;
// Fills the grant pipeline's reveal slot from its constructor and makes its screens under the
// HUD, so it only needs the HUD's layout hook, which the HUD fills long before any grant.
inline constexpr int kRewardAnimationController = 3700;
// Collects the scene's server-save participants in its Awake: after every one of them.
inline constexpr int kServerSave = 9000;
// Hides the delay-loaded items the content registered and waits for the game-loaded stage:
// last.
inline constexpr int kLoadingController = 9100;

}  // namespace Play

namespace Loading {

// Kept across loads and made once; it starts the ad service the loading screen waits for.
inline constexpr int kAdsModel = 100;
// The loading texts are shown from the first frame.
inline constexpr int kLocalizationModel = 200;
inline constexpr int kCamera = 300;
// Before the loading screen, whose failures open alert panels.
inline constexpr int kPanelModel = 400;
// Listens for the address the game was opened with from the first frame on, and is kept across
// loads; it acts only once the game has loaded.
inline constexpr int kDeepLinkController = 450;
// The loading screen and its driver, which starts the document sync: last.
inline constexpr int kLoadingScene = 500;

}  // namespace Loading

}  // namespace SceneOrder
