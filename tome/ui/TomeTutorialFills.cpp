// The tome's answers to its tutorials: the souls, the summons and the parts of the open tome
// panel they point at, while the play scene lives.
#include <vector>

#include "foundation/HookSlots.h"
#include "foundation/SceneComponents.h"
#include "foundation/SceneOrder.h"
#include "platform/core/GameObject.h"
#include "tome/GorakGachaModel.h"
#include "tome/GorakSoulsModel.h"
#include "tome/ui/TomeScreens.h"
#include "tutorials/TutorialTomeHooks.h"
#include "ui/PanelModel.h"

namespace {

// Fills the slots of TutorialTomeHooks with small lambdas when the component awakes, and drops the
// kept fills when it is destroyed. The lambdas capture nothing: those that need a model or an open
// panel look it up on each call, so no pointer is kept between calls. When the model or panel is
// absent they answer with a plain fallback or do nothing, so callers must expect null buttons and
// zero counts.
GorakCardPanel* Tome() { return GorakCardPanel::OpenPanel(); }

class TomeTutorialFills : public platform::Component {
 public:
  void Awake() override {
    using Hooks = TutorialTomeHooks;
    using Action = Hooks::Action;
    fills_.push_back(FillSlot(&Hooks::tomePresent, [] { return true; }));
    fills_.push_back(FillSlot(&Hooks::gorakSouls, [] {
      const GorakSoulsModel* souls = GorakSoulsModel::instance();
      // Zero means either no souls or no model yet; a caller can't tell the two apart here.
      return souls ? static_cast<long long>(souls->GorakSouls()) : 0LL;
    }));
    fills_.push_back(FillSlot(&Hooks::isSoulsFeatureEnabled, [] {
      const GorakSoulsModel* souls = GorakSoulsModel::instance();
      return souls && souls->IsFeatureEnabled();
    }));
    fills_.push_back(FillSlot(&Hooks::connectSoulsChanged, [](Action action) {
      GorakSoulsModel* souls = GorakSoulsModel::instance();
      // Without a model the action is dropped and an empty Connection comes back. Nothing connects
      // it later, so a caller that asks too early has to ask again.
      return souls ? souls->GorakSoulsChangedEvent.Connect(std::move(action)) : platform::Connection();
    }));
    fills_.push_back(FillSlot(&Hooks::numSummons, [] {
      const GorakGachaModel* gacha = GorakGachaModel::instance();
      return gacha ? gacha->NumSummons : 0;
    }));
    fills_.push_back(FillSlot(&Hooks::summonLevel, [] {
      const GorakGachaModel* gacha = GorakGachaModel::instance();
      // The level falls back to 1, unlike the summon count above, which falls back to 0.
      return gacha ? gacha->SummonLevel : 1;
    }));
    fills_.push_back(FillSlot(&Hooks::connectSummonAnimationEnded, [](Action action) {
      GorakGachaModel* gacha = GorakGachaModel::instance();
      return gacha ? gacha->SummonAnimationEndedDelegate.Connect(std::move(action)) : platform::Connection();
    }));
    fills_.push_back(FillSlot(&Hooks::setAutoSummon, [](bool on) {
      if (GorakGachaModel* gacha = GorakGachaModel::instance()) gacha->SetAutoSummon(on);
    }));
    fills_.push_back(FillSlot(&Hooks::isTomePanel, [](const PanelScript* panel) {
      // The cast gives null for a null panel as well as for another kind of panel, so both answer
      // false.
      return dynamic_cast<const GorakCardPanel*>(panel) != nullptr;
    }));
    // The cast makes the lambda return the base pointer; a closed tome stays null through it.
    fills_.push_back(FillSlot(&Hooks::findTomePanel, [] { return static_cast<PanelScript*>(Tome()); }));
    fills_.push_back(FillSlot(&Hooks::tabButton, [](int tab) {
      GorakCardPanel* tome = Tome();
      return tome ? tome->GetTabButton(tab) : nullptr;
    }));
    fills_.push_back(FillSlot(&Hooks::switchTab, [](int tab) {
      // With no open tome the request is lost, not kept for the next opening.
      if (GorakCardPanel* tome = Tome()) tome->SwitchTab(tab);
    }));
    // The return type is spelled out because one return gives nullptr and the other a button
    // pointer, which the compiler can't deduce to one type.
    fills_.push_back(FillSlot(&Hooks::lastSummonButton, []() -> platform::Button* {
      GorakCardPanel* tome = Tome();
      GorakGachaSubPanel* summon = tome ? tome->GachaSubPanel() : nullptr;
      // The empty check has to come before back(), which is undefined on an empty vector.
      if (!summon || summon->summonButtons.empty()) return nullptr;
      return summon->summonButtons.back().Get();
    }));
    fills_.push_back(FillSlot(&Hooks::firstCardButton, []() -> platform::Button* {
      GorakCardPanel* tome = Tome();
      GorakCardCollectionSubpanel* collection = tome ? tome->CollectionSubPanel() : nullptr;
      // Each step passes null on, so a closed tome, a missing subpanel or a missing first card all
      // end as a null button.
      GorakCardListItem* first = collection ? collection->GetFirstGorakCard() : nullptr;
      return first ? first->Button() : nullptr;
    }));
    fills_.push_back(FillSlot(&Hooks::researchTutorialNode, []() -> platform::GameObject* {
      GorakCardPanel* tome = Tome();
      GorakResearchSubPanel* research = tome ? tome->ResearchSubPanel() : nullptr;
      GorakTomeResearchNode* node = research ? research->GetTutorialSelectionNode() : nullptr;
      return node ? node->gameObject() : nullptr;
    }));
    fills_.push_back(FillSlot(&Hooks::refreshResearchPaths, [] {
      GorakCardPanel* tome = Tome();
      if (GorakResearchSubPanel* research = tome ? tome->ResearchSubPanel() : nullptr) {
        research->RefreshPathDisplay();
      }
    }));
    fills_.push_back(FillSlot(&Hooks::setSkipIntroScroll, [](bool skip) {
      GorakCardPanel* tome = Tome();
      // The flag reaches only a research subpanel that exists at the time of the call.
      if (GorakResearchSubPanel* research = tome ? tome->ResearchSubPanel() : nullptr) {
        research->SetSkipIntroScroll(skip);
      }
    }));
    fills_.push_back(FillSlot(&Hooks::closeCardInfoPanel, [] {
      // The card info panel is looked up by its own type, so this works without asking for the
      // tome.
      if (auto* info = PanelModel::FindOpenPanel<GorakCardInfoPanel>()) info->PerformClose();
    }));
  }
  void OnDestroy() override { fills_.clear(); }

 private:
  // Holds the fills made in Awake; their lifetime ends with the clear in OnDestroy.
  std::vector<SlotFill> fills_;
};

}  // namespace

SKYREND_SCENE_COMPONENT(PlayScene, SceneOrder::After("GorakCardModel", "GorakGachaModel", "PanelModel"),
                        TomeTutorialFills);
