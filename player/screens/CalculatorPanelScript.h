#pragma once
// A full-screen panel that looks like a pocket calculator: a working four-function calculator
// over three status lines (damage per second, stage progress, gold). While it is open the
// battlefield and the HUD are not drawn, and every digit or operator key also taps the current
// monster, so the battle goes on. The sign key swaps the status lines for a clock, a battery-like
// percentage and the date. Main thread only.
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/ui/Button.h"
#include "ui/PanelScript.h"

enum class CalculatorActions { ADD = 0, SUBTRACT = 1, MULTIPLY = 2, DIVIDE = 3, CLEAR = 4,
                               EQUAL = 5, DOT = 6 };

class CalculatorPanelScript : public PanelScript {
 public:
  static constexpr int kMaxDisplayLength = 10;

  platform::Handle<RichTextLabel> dpsText, stageCountText, goldText, summaryText, formulaText,
      hiddenText, closeText;
  std::vector<platform::Handle<platform::Button>> numberButtonList;
  platform::Handle<platform::Button> plusButton, minusButton, multiplyButton, divideButton,
      clearButton, equalButton, dotButton, signButton;

  bool isHiddenMode = false;
  double firstNum = 0, secondNum = 0, totalNum = 0;
  bool isFirstNum = true;
  bool isDotted = false;
  CalculatorActions currentAction = CalculatorActions::ADD;
  int cullingMaskMain = ~0, cullingMaskHUD = ~0;
  float randomBatteryPercentage = 0;

  void NumberPressed(const std::string& digit);
  void DotPressed();
  void CalculatorOperations(CalculatorActions action);
  void Calculate();
  void ToggleHiddenMode();
  void UpdateDamageLine();
  void UpdateStageLine();
  void UpdateGoldLine();
  void UpdateLanguage(Language language) override;

  // The display's text form of a number, and the strict reading of a typed one (an optional
  // sign, digits and at most one point; no exponent).
  static std::string NumberText(double value);
  static bool ParseNumber(const std::string& text, double* value);
  // The operator as the formula line shows it: " + ", " - ", " x ", " / ".
  static const char* OperatorText(CalculatorActions action);

  std::string Display() const;
  std::string Formula() const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Tap();
  void SetDisplay(const std::string& text);
  void SetFormula(const std::string& text);
  std::vector<platform::Connection> keys_;
  bool masksSaved_ = false;
};

namespace PanelFactory {
CalculatorPanelScript* CreateCalculatorPanel();
}
