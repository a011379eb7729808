/*
 * Does arithmetic on text that lives in the display label, and builds the panel around it.
 * BuildCalculator creates the labels and keys and stores them in the component's handles; Awake
 * then connects the keys, starts the status timers and narrows the camera masks, which OnDestroy
 * puts back. Digits go to firstNum or secondNum according to isFirstNum. Operator keys run through
 * CalculatorOperations, which calls Calculate once a second operand is waiting. Calculate stores
 * its result in firstNum, so the next key can extend it or use it as the left operand.
 */
#include "player/screens/CalculatorPanelScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <random>

#include "data/LocalizationModel.h"
#include "foundation/DateTime.h"
#include "foundation/GameFacts.h"
#include "foundation/ZVToolNumber.h"
#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Camera.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "player/model/PlayerModel.h"
#include "player/screens/PlayerScreensHooks.h"
#include "player/screens/StatsDisplayScript.h"
#include "ui/HUD.h"
#include "ui/PanelFactory.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

namespace {

std::string Loc(const char* id) {
  return LocalizationModel::GetLocalizedString(id);
}

// An empty handle makes this a no-op, and Read then yields an empty string, so the methods below
// also run on a panel that lacks some labels.
void Write(const platform::Handle<RichTextLabel>& label, const std::string& text) {
  if (RichTextLabel* l = label.Get()) l->SetText(text);
}

std::string Read(const platform::Handle<RichTextLabel>& label) {
  RichTextLabel* l = label.Get();
  return l ? l->GetText() : std::string();
}

// Strips the "= " that Calculate puts before a result, so that a digit can be appended to the bare
// number: "= 5" becomes "5".
std::string WithoutResultMark(std::string text) {
  for (size_t at = text.find("= "); at != std::string::npos; at = text.find("= ")) {
    text.erase(at, 2);
  }
  return text;
}

// The generator is static and seeded once, so later draws continue one sequence instead of
// reseeding.
float BatteryDraw() {
  static std::mt19937 generator{std::random_device{}()};
  return std::uniform_real_distribution<float>(0.0f, 1.0f)(generator);
}

}  // namespace

// ---- numbers --------------------------------------------------------------------------------

std::string CalculatorPanelScript::NumberText(double value) {
  if (value == 0) return "0";  // also -0
  char buffer[32];
  // Fifteen significant digits hide binary rounding, so 0.1 + 0.2 shows as "0.3". From 1e15
  // upwards %g switches to exponent form, "1e+15", which ParseNumber rejects.
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  return buffer;
}

// Scans the characters first, because from_chars alone would also accept exponents, "inf" and
// "nan". A trailing or leading point passes ("5." reads as 5), while a lone sign or point fails
// for want of a digit. On failure *value is left untouched.
bool CalculatorPanelScript::ParseNumber(const std::string& text, double* value) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
  bool digits = false, point = false;
  for (size_t j = i; j < text.size(); ++j) {
    // The cast matters: isdigit is undefined for negative char values.
    if (std::isdigit(static_cast<unsigned char>(text[j]))) {
      digits = true;
    } else if (text[j] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  if (!digits) return false;
  // from_chars takes a leading minus but not a plus, so the plus is skipped here. Reading text[0]
  // is valid because a digit was found, so the text is not empty.
  const char* begin = text.data() + (text[0] == '+' ? 1 : 0);
  double parsed = 0;
  auto [end, error] = std::from_chars(begin, text.data() + text.size(), parsed);
  // Fails on a number out of double's range and on text that was not read to its end.
  if (error != std::errc() || end != text.data() + text.size()) return false;
  *value = parsed;
  return true;
}

const char* CalculatorPanelScript::OperatorText(CalculatorActions action) {
  switch (action) {
    case CalculatorActions::ADD: return " + ";
    case CalculatorActions::SUBTRACT: return " - ";
    case CalculatorActions::MULTIPLY: return " x ";
    case CalculatorActions::DIVIDE: return " / ";
    default: return "";
  }
}

// The label is the only store of the typed text: NumberPressed and DotPressed read it back, change
// it and write it again.
std::string CalculatorPanelScript::Display() const {
  return Read(summaryText);
}

std::string CalculatorPanelScript::Formula() const {
  return Read(formulaText);
}

void CalculatorPanelScript::SetDisplay(const std::string& text) {
  Write(summaryText, text);
}

void CalculatorPanelScript::SetFormula(const std::string& text) {
  Write(formulaText, text);
}

// ---- keys -----------------------------------------------------------------------------------

void CalculatorPanelScript::Tap() {
  PlayerScreensHooks::Get().playerTap();
}

// Appends the digit to the shown text, parses the whole and shows the number again in NumberText
// form. With "0" shown, "3" makes "03", which reads as 3, so leading zeros vanish. If the text
// does not parse, the operand keeps its value and is simply shown again.
void CalculatorPanelScript::NumberPressed(const std::string& digit) {
  const std::string display = Display();
  // Counts every character shown, including the point, the sign and the "= " mark. Nine characters
  // still take a digit, ten do not.
  if (display.size() > kMaxDisplayLength - 1) return;
  double candidate = 0;
  // Calculate shows "NaN" after a division by zero. Such a display never parses, so the digit only
  // brings back firstNum, which is 0 by then.
  const bool parsed = display.find("NaN") == std::string::npos &&
                      ParseNumber(WithoutResultMark(display) + digit, &candidate);
  if (isFirstNum) {
    if (parsed) firstNum = candidate;
    SetDisplay(NumberText(firstNum));
    // A digit typed here starts a new calculation, or extends the last result: after "2+3=" a 4
    // gives 54. The old formula and right operand no longer apply, so both are reset.
    SetFormula("0");
    secondNum = 0;
  } else {
    if (parsed) secondNum = candidate;
    SetDisplay(NumberText(secondNum));
  }
}

void CalculatorPanelScript::DotPressed() {
  // One point per number: the flag is cleared by the operator keys and set by Calculate when its
  // result already has a point.
  if (isDotted) return;
  SetDisplay(Display() + ".");
  isDotted = true;
}

void CalculatorPanelScript::CalculatorOperations(CalculatorActions action) {
  Tap();
  // Chains operations: in "2+3x" the x first computes 5, which becomes the left operand of the
  // product. A zero secondNum means no right operand is waiting, so "2+x" just swaps the operator.
  // After "=" secondNum still holds its value, and the isFirstNum test keeps "2+3=x" from adding 3
  // again.
  if (secondNum != 0 && action != CalculatorActions::EQUAL && !isFirstNum) Calculate();
  // Must follow the chained Calculate, which sets isFirstNum to true. Digits now go to secondNum,
  // unless the CLEAR or EQUAL branch below turns the flag back.
  isFirstNum = false;
  isDotted = false;
  SetDisplay("0");
  switch (action) {
    case CalculatorActions::ADD:
    case CalculatorActions::SUBTRACT:
    case CalculatorActions::MULTIPLY:
    case CalculatorActions::DIVIDE:
      currentAction = action;
      SetFormula(NumberText(firstNum) + OperatorText(action));
      // Marks the right operand as not typed yet, which the chaining test above relies on.
      secondNum = 0;
      break;
    case CalculatorActions::CLEAR:
      isFirstNum = true;
      firstNum = secondNum = 0;
      SetFormula("0");
      SetDisplay("0");
      break;
    case CalculatorActions::EQUAL:
      // secondNum is kept, so pressing "=" again repeats the operation: "2+3==" goes from 5 to 8.
      Calculate();
      firstNum = totalNum;
      break;
    default: break;
  }
}

void CalculatorPanelScript::Calculate() {
  switch (currentAction) {
    case CalculatorActions::ADD: totalNum = firstNum + secondNum; break;
    case CalculatorActions::SUBTRACT: totalNum = firstNum - secondNum; break;
    case CalculatorActions::MULTIPLY: totalNum = firstNum * secondNum; break;
    // Dividing by zero stores 0 rather than infinity, so firstNum stays a finite number that later
    // keys can work with.
    case CalculatorActions::DIVIDE: totalNum = secondNum != 0 ? firstNum / secondNum : 0; break;
    default: break;
  }
  // Has to come before firstNum is overwritten below, or the formula would show the result in
  // place of the left operand.
  SetFormula(NumberText(firstNum) + OperatorText(currentAction) + NumberText(secondNum));
  const bool byZero = currentAction == CalculatorActions::DIVIDE && secondNum == 0;
  SetDisplay(byZero ? "NaN" : "= " + NumberText(totalNum));
  isFirstNum = true;
  firstNum = totalNum;
  // A result such as "= 0.25" already holds a point, so the dot key must refuse a second one,
  // while "= 5" can still take one.
  isDotted = Display().find('.') != std::string::npos;
}

void CalculatorPanelScript::ToggleHiddenMode() {
  // Flipped before the redraws, since the three update methods choose their text by this flag.
  isHiddenMode = !isHiddenMode;
  UpdateDamageLine();
  UpdateStageLine();
  UpdateGoldLine();
  if (RichTextLabel* l = hiddenText.Get()) l->gameObject()->SetActive(!isHiddenMode);
  if (RichTextLabel* l = closeText.Get()) l->gameObject()->SetActive(!isHiddenMode);
}

// ---- status lines ---------------------------------------------------------------------------

void CalculatorPanelScript::UpdateDamageLine() {
  if (isHiddenMode) {
    Write(dpsText, DateTime::Now().ToString("t"));
    return;
  }
  StatsDisplayScript* stats = StatsDisplayScript::instance();
  Write(dpsText, (stats ? stats->GetDisplayedTotalDPS() : std::string("0")) + "<space=0.2em>" +
                     Loc("DPS"));
}

void CalculatorPanelScript::UpdateStageLine() {
  if (isHiddenMode) {
    // The cast truncates, so a draw of 0.437 shows "43%". The draw is made once in Awake, which
    // keeps the figure steady across redraws and toggles.
    Write(stageCountText, std::to_string(static_cast<int>(randomBatteryPercentage * 100)) + "%");
    return;
  }
  PlayerScreensHooks& hooks = PlayerScreensHooks::Get();
  const int perStage = hooks.monstersPerStage();
  Write(stageCountText, Loc("STAGE") + "<space=0.2em>" +
                            std::to_string(GameFacts::Get().currentStage()) + "\n" +
                            std::to_string(std::min(hooks.enemyKillCount(), perStage)) + "/" +
                            std::to_string(perStage));
}

void CalculatorPanelScript::UpdateGoldLine() {
  if (isHiddenMode) {
    Write(goldText, DateTime::Now().ToString("d"));
    return;
  }
  PlayerModel* player = PlayerModel::instance();
  Write(goldText, Loc("GOLD") + ":<space=0.2em>" +
                      ZVTool::ShowDoubleInShortString(player ? player->wallet().gold : ZVDouble()));
}

// Also runs from Awake, where it fills the status lines at once instead of waiting for the first
// timer tick. The number labels need only a font; the two captions get their text too.
void CalculatorPanelScript::UpdateLanguage(Language language) {
  PanelScript::UpdateLanguage(language);
  if (LocalizationModel* localization = LocalizationModel::instance) {
    for (auto* label : {&dpsText, &goldText, &stageCountText, &summaryText, &formulaText}) {
      if (RichTextLabel* l = label->Get()) localization->SetFont(l);
    }
    if (RichTextLabel* l = hiddenText.Get()) localization->SetFontAndText(l, "HIDDEN_MODE");
    if (RichTextLabel* l = closeText.Get()) localization->SetFontAndText(l, "CLOSE");
  }
  // The lines embed localized words such as STAGE and GOLD, so they are rebuilt after a language
  // change.
  UpdateDamageLine();
  UpdateStageLine();
  UpdateGoldLine();
}

// ---- lifecycle ------------------------------------------------------------------------------

void CalculatorPanelScript::Awake() {
  PanelScript::Awake();
  randomBatteryPercentage = BatteryDraw();
  // The index in the list is the digit itself, so the order of numberButtonList decides what a key
  // types. Empty handles are skipped without shifting the others.
  for (size_t i = 0; i < numberButtonList.size(); ++i) {
    if (platform::Button* button = numberButtonList[i].Get()) {
      keys_.push_back(button->onClick.Connect([this, i] {
        NumberPressed(std::to_string(i));
        Tap();
      }));
    }
  }
  auto wire = [this](const platform::Handle<platform::Button>& button, CalculatorActions action) {
    if (button) keys_.push_back(button->onClick.Connect([this, action] { CalculatorOperations(action); }));
  };
  wire(plusButton, CalculatorActions::ADD);
  wire(minusButton, CalculatorActions::SUBTRACT);
  wire(multiplyButton, CalculatorActions::MULTIPLY);
  wire(divideButton, CalculatorActions::DIVIDE);
  wire(clearButton, CalculatorActions::CLEAR);
  wire(equalButton, CalculatorActions::EQUAL);
  if (dotButton) keys_.push_back(dotButton->onClick.Connect([this] { DotPressed(); }));
  if (signButton) keys_.push_back(signButton->onClick.Connect([this] { ToggleHiddenMode(); }));

  // The names must match the ones OnDestroy passes to CancelInvoke.
  InvokeRepeating("UpdateDamageLine", 1, 1, [this] { UpdateDamageLine(); });
  InvokeRepeating("UpdateStageLine", 1, 1, [this] { UpdateStageLine(); });
  InvokeRepeating("UpdateGoldLine", 1, 1, [this] { UpdateGoldLine(); });
  SetDisplay("0");
  SetFormula("0");
  UpdateLanguage(LocalizationModel::currentLanguage);

  platform::Vector3 at = transform()->localPosition();
  transform()->SetLocalPosition({at.x, at.y, at.z - 80});
  platform::Camera* main = platform::Camera::main();
  HUD* hud = HUD::instance();
  platform::Camera* hudCamera = hud ? hud->HUDCamera.Get() : nullptr;
  // Both masks are saved before either is changed, as OnDestroy writes them back. A camera absent
  // here leaves its field at ~0, which is every layer.
  if (main) cullingMaskMain = main->cullingMask;
  if (hudCamera) cullingMaskHUD = hudCamera->cullingMask;
  masksSaved_ = true;
  // A negative index means there is no such layer. The mask is then 0, because shifting by a
  // negative count is undefined.
  const int nothing = platform::LayerMask::NameToLayer("Nothing");
  if (main && main != hudCamera) main->cullingMask = nothing >= 0 ? 1 << nothing : 0;
  // The panel manager puts the panel on the HUD's layer after this step: that layer is its own
  // (the one it stands on now is the template's, which no camera of the play scene draws).
  const int own = hud ? hud->gameObject()->layer() : gameObject()->layer();
  if (hudCamera) hudCamera->cullingMask = 1 << own;
}

void CalculatorPanelScript::OnDestroy() {
  PanelScript::OnDestroy();
  CancelInvoke("UpdateDamageLine");
  CancelInvoke("UpdateStageLine");
  CancelInvoke("UpdateGoldLine");
  keys_.clear();
  // If Awake never ran, the mask fields hold their ~0 defaults, and writing those back would
  // change cameras this panel never touched.
  if (!masksSaved_) return;
  HUD* hud = HUD::instance();
  platform::Camera* hudCamera = hud ? hud->HUDCamera.Get() : nullptr;
  platform::Camera* main = platform::Camera::main();
  if (main && main != hudCamera) main->cullingMask = cullingMaskMain;
  if (hudCamera) hudCamera->cullingMask = cullingMaskHUD;
}

// ---- the panel's objects --------------------------------------------------------------------

namespace {

using platform::GameObject;

// The caption also names the object, so "7" makes "Key7". The caller keeps the returned button in
// a panel handle, where Awake finds it.
platform::Button* Key(GameObject* parent, const std::string& caption, float x, float y,
                      const char* frame) {
  GameObject* go = PanelTemplates::AddButton(parent, "Key" + caption, {x, y, -0.1f}, {1.1f, 0.85f},
                                             platform::Color::White());
  auto* sprite = go->GetComponent<platform::Sprite>();
  // As every panel button: the key's own size, not a sliced picture (its pieces drew seams).
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), frame);
  auto* text = go->GetComponentInChildren<RichTextLabel>();
  text->label()->fontSize = 0.4f;
  text->SetText(caption);
  return go->GetComponent<platform::Button>();
}

GameObject* BuildCalculator(GameObject* parent) {
  // Awake connects only handles that are already filled, so it must not run at AddComponent,
  // before the labels and keys below exist.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("CalculatorPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<CalculatorPanelScript>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.bigClose = false;
  parts.size = {5.6f, 9.4f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // BuildFrame fills panelGO, so it has to run before this; the labels and keys are all created
  // under this box.
  GameObject* box = panel->panelGO.Get();
  if (platform::Sprite* bg = box->GetComponent<platform::Sprite>()) bg->color = {0.12f, 0.13f, 0.14f, 1};
  // The panel fills the screen: the HUD shares the panels' layer, so the backdrop hides it.
  if (platform::Sprite* backdrop = panel->darkScreen.Get()) backdrop->color = {0.06f, 0.06f, 0.07f, 1};
  auto label = [&](const char* name, platform::Vector3 at, platform::Vector2 size, float font,
                   platform::TextAnchor align) {
    RichTextLabel* text =
        PanelTemplates::AddLabel(box, name, at, size, font)->GetComponent<RichTextLabel>();
    text->label()->alignment = align;
    return text;
  };
  using platform::TextAnchor;
  panel->dpsText = label("DpsText", {0, 4.0f, -0.1f}, {5.0f, 0.4f}, 0.26f, TextAnchor::MiddleLeft);
  panel->stageCountText =
      label("StageCountText", {0, 3.4f, -0.1f}, {5.0f, 0.7f}, 0.26f, TextAnchor::MiddleLeft);
  panel->goldText = label("GoldText", {0, 2.8f, -0.1f}, {5.0f, 0.4f}, 0.26f, TextAnchor::MiddleLeft);
  panel->formulaText =
      label("FormulaText", {0, 2.2f, -0.1f}, {5.0f, 0.4f}, 0.3f, TextAnchor::MiddleRight);
  panel->summaryText =
      label("SummaryText", {0, 1.55f, -0.1f}, {5.0f, 0.8f}, 0.6f, TextAnchor::MiddleRight);
  panel->hiddenText = label("HiddenText", {-1.4f, -4.25f, -0.1f}, {2.4f, 0.4f}, 0.2f,
                            TextAnchor::MiddleCenter);
  panel->closeText = label("CloseText", {1.4f, -4.25f, -0.1f}, {2.4f, 0.4f}, 0.2f,
                           TextAnchor::MiddleCenter);
  // Four columns of keys: 7 8 9 /, 4 5 6 x, 1 2 3 -, C 0 . +, then +/- and =.
  const float xs[4] = {-1.95f, -0.65f, 0.65f, 1.95f};
  const float ys[5] = {0.6f, -0.4f, -1.4f, -2.4f, -3.4f};
  // The slots must exist before they are assigned by digit below.
  panel->numberButtonList.resize(10);
  const int grid[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      // The digit picks the slot while row and column pick the place: r = 0, c = 0 puts 7 at
      // (-1.95, 0.6).
      const int d = grid[r][c];
      panel->numberButtonList[d] = Key(box, std::to_string(d), xs[c], ys[r], "buttonGrey");
    }
  }
  panel->numberButtonList[0] = Key(box, "0", xs[1], ys[3], "buttonGrey");
  panel->divideButton = Key(box, "/", xs[3], ys[0], "buttonOrange2");
  panel->multiplyButton = Key(box, "x", xs[3], ys[1], "buttonOrange2");
  panel->minusButton = Key(box, "-", xs[3], ys[2], "buttonOrange2");
  panel->plusButton = Key(box, "+", xs[3], ys[3], "buttonOrange2");
  panel->clearButton = Key(box, "C", xs[0], ys[3], "buttonRed");
  panel->dotButton = Key(box, ".", xs[2], ys[3], "buttonGrey");
  panel->signButton = Key(box, "+/-", xs[0], ys[4], "buttonBlue");
  panel->equalButton = Key(box, "=", xs[3], ys[4], "buttonGreen");
  return root;
}

// Registers the builder during static initialization under the path that CreateCalculatorPanel
// opens; the two strings must stay equal.
const platform::TemplateRegistration kCalculator("Prefabs/CalculatorPanel", BuildCalculator);

}  // namespace

CalculatorPanelScript* PanelFactory::CreateCalculatorPanel() {
  return Open<CalculatorPanelScript>({.path = "Prefabs/CalculatorPanel"});
}
