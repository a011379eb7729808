/*
 * Runs the boss text, whose bars and words slide in, cross slowly and slide out, and shows the
 * banners for a new max stage, crafting power and raid cards. PlayBossTextEnterAnimation lays
 * everything out and sets phase_ to 0; Update then moves through kPhases until phase_ is -1, which
 * means idle. Banners go through ShowBanner, though crafting power and raid cards first ask a
 * panel hook. Values from the game come through the environment's functions, each tested before it
 * is called. Only the flag of the max stage banner is saved.
 */
#include "presentation/BannerController.h"

#include <algorithm>

#include "data/LocalizationModel.h"
#include "foundation/SaveDict.h"
#include "foundation/SaveFileParticipants.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/io/Templates.h"
#include "presentation/BannerAnimationScript.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/ui/Label.h"

SKYREND_SAVE_PARTICIPANT(ISavableGlobal, BannerController);

namespace {

// The x places where the upper and lower bar start and end, and how long the move takes. The
// controller's constants called speeds are durations here: Update divides the elapsed time by
// them.
struct Phase {
  float topFrom, topTo, botFrom, botTo, seconds;
};
// Each phase starts where the one before ends, so the bars never jump; the lower bar mirrors the
// upper one.
constexpr Phase kPhases[3] = {
    {-20, -0.25f, 20, 0.25f, BannerController::bossEnterAnimSpeed},
    {-0.25f, 0.25f, 0.25f, -0.25f, BannerController::bossExit1AnimSpeed},
    {0.25f, 20, -0.25f, -20, BannerController::bossExit2AnimSpeed},
};

void SetLabel(platform::GameObject* go, const std::string& text) {
  if (go == nullptr) return;
  if (auto* label = go->GetComponent<platform::Label>()) label->SetText(text);
}

}  // namespace

void BannerController::Awake() {}

// German, Russian and Turkish count too, so a true result means the "Asian" font set and not an
// Asian language.
bool BannerController::UsesAsianFonts(Language language) {
  switch (language) {
    case Language::ChineseTrad:
    case Language::ChineseSimp:
    case Language::Japanese:
    case Language::Korean:
    case Language::German:
    case Language::Russian:
    case Language::Turkish: return true;
    default: return false;
  }
}

void BannerController::PlayBossTextEnterAnimation(bool isMiniBoss) {
  if (environment.isBossTextOff && environment.isBossTextOff()) return;
  // Only the mini boss text can be left out this way: with 10 monsters a stage it is dropped from
  // 10 skipped spawns on. If either function is unset, the text plays.
  if (isMiniBoss && environment.skipMiniBossTextSpawns && environment.monstersPerStage &&
      environment.skipMiniBossTextSpawns() >= environment.monstersPerStage()) {
    return;
  }
  const Language language = LocalizationModel::currentLanguage;
  const bool asian = UsesAsianFonts(language);
  BossText text;
  text.top = LocalizationModel::GetLocalizedString(isMiniBoss ? "MINI_BOSS" : "BOSS");
  text.bottom = LocalizationModel::GetLocalizedString("BATTLE");
  text.topFont = std::string(isMiniBoss ? "MiniBoss" : "BigBoss") + (asian ? "Asian" : "");
  text.bottomFont = asian ? "BattleAsian" : "Battle";
  text.topScale = isMiniBoss ? 1.5f : 3.0f;
  // These three share the "Asian" fonts but keep normal letter spacing; every other language is
  // drawn tighter.
  bool wide = language == Language::German || language == Language::Russian ||
              language == Language::Turkish;
  text.letterSpacing = wide ? 0.0f : -0.07f;
  text.topBarScale = {600, isMiniBoss ? 40.0f : 65.0f, 1};
  text.botBarPosition = {0, isMiniBoss ? -0.84f : -1.085f, 0};
  bossText_ = std::move(text);

  if (platform::GameObject* container = bossTextContainer.Get()) container->SetActive(true);
  if (platform::GameObject* bar = topBar.Get()) {
    bar->transform()->SetLocalScale(bossText_.topBarScale);
    bar->transform()->SetLocalPosition({0, 0, 0});
  }
  if (platform::GameObject* bar = botBar.Get()) {
    bar->transform()->SetLocalScale({600, 25, 1});
    bar->transform()->SetLocalPosition(bossText_.botBarPosition);
  }
  if (platform::GameObject* label = topText.Get()) {
    label->transform()->SetLocalScale({bossText_.topScale, bossText_.topScale, 1});
    label->transform()->SetLocalPosition({0, isMiniBoss ? 0.2f : 0.0f, -0.1f});
  }
  // Each text stands on its bar: the lower one's place is taken from the lower bar's, which
  // sits far below the upper text (taken from the container, the two texts met).
  if (platform::GameObject* label = botText.Get()) {
    // The lower text ends at -0.59 for a mini boss (-0.84 + 0.25) and at -1.215 for a boss (-1.085
    // - 0.13).
    label->transform()->SetLocalPosition(
        {0, bossText_.botBarPosition.y + (isMiniBoss ? 0.25f : -0.13f), -0.1f});
  }
  SetLabel(topText.Get(), bossText_.top);
  SetLabel(botText.Get(), bossText_.bottom);
  // A second boss during the routine starts it again from the entry.
  phase_ = 0;
  phaseTime_ = 0;
  // The layout above has just put bars and words at x 0, so they are moved to their starts now and
  // not left in the middle until the next Update.
  PlaceBars(kPhases[0].topFrom, kPhases[0].botFrom);
}

void BannerController::StopBossTextAnim() {
  phase_ = -1;
  if (platform::GameObject* container = bossTextContainer.Get()) container->SetActive(false);
}

void BannerController::PlaceBars(float topX, float botX) {
  // Each word rides on its bar: left behind, it stood over the whole fight once the bars had gone.
  for (auto [go, x] : {std::pair{topBar.Get(), topX}, std::pair{topText.Get(), topX},
                       std::pair{botBar.Get(), botX}, std::pair{botText.Get(), botX}}) {
    if (go == nullptr) continue;
    // The x values are world places, so the container's own position does not shift the slide; y
    // and z keep what the layout gave them.
    platform::Vector3 p = go->transform()->position();
    go->transform()->SetPosition({x, p.y, p.z});
  }
}

void BannerController::Update() {
  if (phase_ < 0) return;
  phaseTime_ += platform::Time::deltaTime();
  const Phase& phase = kPhases[phase_];
  float t = std::clamp(phaseTime_ / phase.seconds, 0.0f, 1.0f);
  // Halfway through the first phase the upper bar is at -10.125.
  PlaceBars(phase.topFrom + (phase.topTo - phase.topFrom) * t,
            phase.botFrom + (phase.botTo - phase.botFrom) * t);
  if (phaseTime_ < phase.seconds) return;
  phaseTime_ = 0;
  // The container stays shown with the bars off screen until the next stop.
  if (++phase_ > 2) phase_ = -1;
}

void BannerController::OnMaxStageChanged() {
  // The flag is set only after a prestige is confirmed, so a new max stage before that does not
  // use up the one showing. An unset function counts as no prestige.
  if (hasShownMaxStageAnim || !environment.hasPrestiged || !environment.hasPrestiged()) return;
  hasShownMaxStageAnim = true;
  ShowMaxStageReachedBanner();
}

platform::GameObject* BannerController::ShowBanner(const char* templatePath,
                                                   const std::string& suffix) {
  platform::GameObject* holder = bannerHolder.Get();
  // Without a holder the banner hangs under the controller's own object.
  if (holder == nullptr) holder = gameObject();
  // Its text is set before it shows, so that its first frame reads right.
  platform::GameObject* banner = platform::Templates::Instantiate(templatePath, holder);
  if (banner == nullptr) {
    platform::LogError("Banner", std::string("no banner template ") + templatePath);
    return nullptr;
  }
  // Turning the banner off and on runs its OnEnable with the suffix in place, which writes the
  // text and starts the slide from the beginning. If it was already enabled, its OnDisable gives
  // the band its colour back first, so that the second OnEnable remembers the right one.
  banner->SetActive(false);
  if (auto* script = banner->GetComponent<BannerAnimationScript>()) script->textSuffix = suffix;
  banner->transform()->SetLocalPosition({0, 0, 0});
  banner->SetActive(true);
  return banner;
}

void BannerController::ShowMaxStageReachedBanner() {
  // An unset function or a stage of 0 gives no suffix, and the banner shows its text alone.
  const int stage = environment.maxStage ? environment.maxStage() : 0;
  maxStageBanner_ = ShowBanner(BannerTemplates::kMaxStage, stage > 0 ? std::to_string(stage) : "");
}

void BannerController::OnRewardAnimationEnded() {
  if (!craftingBannerPending_) return;
  // Cleared before the banner shows, so the end of a further reward animation brings no second one
  // unless it is asked for again.
  craftingBannerPending_ = false;
  ShowCraftingPowerBanner();
}

void BannerController::ShowCraftingPowerBanner() {
  // However often the power grew meanwhile, one banner.
  if (craftingBanner_.Get() != nullptr) return;
  const int power = environment.craftingPower ? environment.craftingPower() : 0;
  const std::string suffix = power > 0 ? std::to_string(power) : "";
  platform::GameObject* panel = BannerPanelHooks::Get().openCraftingPowerBannerPanel(suffix);
  // The panel from the hook is preferred; the template is used only when the hook returns null.
  // Either one is remembered, which is what the test at the top relies on.
  craftingBanner_ = panel ? panel : ShowBanner(BannerTemplates::kCraftingPower, suffix);
}

void BannerController::OnRaidCardLevelUp(int previous, int level) {
  // A card rising from level 0 to 1 shows nothing; from 1 to 2 it shows the banner.
  if (previous > 0) ShowRaidSkillUpgradeBanner(level);
}

void BannerController::ShowRaidSkillUpgradeBanner(int) {
  if (raidCardBanner_.Get() != nullptr) return;
  platform::GameObject* panel = BannerPanelHooks::Get().openRaidCardUpgradeBannerPanel();
  raidCardBanner_ = panel ? panel : ShowBanner(BannerTemplates::kRaidCardUpgrade, "");
}

void BannerController::SaveToSaveDict(SaveDict<ISavableGlobal>& writeToThis) {
  writeToThis.Set("hasShownMaxStageAnim", hasShownMaxStageAnim);
}

void BannerController::LoadFromSaveDict(SaveDict<ISavableGlobal>& readFromThis) {
  // A save without the key loads as not yet shown, so the banner can still appear.
  hasShownMaxStageAnim = readFromThis.GetValueOrDefault<bool>("hasShownMaxStageAnim", false);
}
