#pragma once
// The tome's two tutorials, both critical and run over the open tome panel. The summon one leads
// from the souls (or the tome's first opening) through the summon tab and its largest summon to
// the collection's first card; the research one, after a summon that raised the summon level to
// 2, shows the research tab and its first node.
#include <functional>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Vector3.h"
#include "tutorials/TutorialInfo.h"

class PanelScript;

class GorakGachaTutorial : public TutorialInfo {
 public:
  static constexpr const char* kEndingInvoke = "GorakGachaEnding";
  static constexpr const char* kQueueInvoke = "GorakGachaQueue";
  static constexpr const char* kOpenedInvoke = "GorakGachaPanelOpened";
  static constexpr const char* kRetryInvoke = "GorakGachaRetry";
  TutorialID tutorialID() const override { return TutorialID::GorakGacha; }
  void Init() override;
  void CleanUp() override;
  bool Activate() override;
  bool IsFeaturePresent() const override;

 private:
  void GorakSoulsChangedHandler();
  void PanelOpenedBeforeTutorialHandler(PanelScript* panel);
  void PointAtHelperTab();
  void PointAtTomeButton();
  void PanelOpenedDuringTutorialHandler(PanelScript* panel);
  void PointAtGachaTab();
  // True when a panel other than the tome stands in front: `step` runs again a little later.
  // Meanwhile the dark screen and the words step aside, so that panel takes its close.
  bool WaitForTomeInFront(std::function<void()> step);
  void PointAtTab(int tab, platform::Vector3 rotation, void (GorakGachaTutorial::*next)());
  void PointAtSummonButton();
  // The summon button was pressed: the summon plays in the open until its animation ends.
  void SummonPressed();
  void SummonAnimationCompletedHandler();
  void PointAtCollectionTab();
  void PointAtFirstGorakCard();
  void StartEndingTutorial();
  void PanelRemovedHandler(PanelScript* panel);
  // Ends the tutorial, early or at its end: listeners off, presentation down, the tome panel
  // closable again.
  void EndTutorial();
  void UnregisterDelegates();

  platform::Connection heroTab_, panelOpened_, panelRemoved_, summonEnded_;
  // What stepped aside for a panel over the tome, to come back once the tome is in front.
  bool darkLifted_ = false;
  bool dialogueLifted_ = false;
};

class GorakResearchTutorial : public TutorialInfo {
 public:
  static constexpr const char* kEndInvoke = "GorakResearchEnd";
  TutorialID tutorialID() const override { return TutorialID::GorakResearch; }
  void Init() override;
  void CleanUp() override;
  bool Activate() override;
  bool Complete() override;
  bool IsFeaturePresent() const override;
  // Not completed, switched on, and the summon level still below 2.
  bool IsTutorialIncompleteAndAvailable() const;

 private:
  void OnSummonAnimationCompleted();
  void PointAtResearchNode();
  void NodeSelected();
  void EndPoint();

  PanelScript* gorakCardPanel_ = nullptr;
};
