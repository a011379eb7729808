/*
 * Keeps a HUD button and its two number labels in step with the pet model's egg counts. Awake
 * builds the labels and connects the game load, both count events and the tap; each count event
 * leads to UpdateEggsButtonUI, which redraws the numbers and decides whether the button shows. A
 * tap asks PetModel to collect and slides the button out. Both paths end in ToggleEggsButton,
 * which alone changes shown_. The connected lambdas capture this, so OnDestroy drops the
 * connections.
 */
#include "pets/EggsButton.h"

#include "foundation/GameFacts.h"
#include "foundation/LoadChain.h"
#include "pets/PetModel.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "server/ServerLoadState.h"
#include "ui/ZVToolTransform.h"
#include "ui/UiAudio.h"

namespace {

// The label starts hidden, so no number appears before the first update has a count to show.
platform::Label* Count(platform::GameObject* parent, const char* name, float x) {
  platform::GameObject* holder = platform::GameObject::Create(name);
  holder->transform()->SetParent(parent->transform(), false);
  holder->transform()->SetLocalPosition({x, 0.36f, -0.1f});
  platform::Label* label = holder->AddComponent<platform::Label>();
  label->fontSize = 0.26f;
  label->bold = true;
  label->wordWrap = false;
  holder->SetActive(false);
  return label;
}

}  // namespace

void EggsButton::Awake() {
  platform::Label* regular = Count(gameObject(), "EggsNumber", 0.36f);
  platform::Label* endgame = Count(gameObject(), "EndgameEggsNumber", -0.36f);
  // The labels are held through handles, and each use checks that the object is still there.
  eggsNumberGO_ = platform::Handle<platform::GameObject>(regular->gameObject());
  eggsNumberText_ = platform::Handle<platform::Label>(regular);
  endgameEggsNumberGO_ = platform::Handle<platform::GameObject>(endgame->gameObject());
  endgameEggsNumberText_ = platform::Handle<platform::Label>(endgame);
  connections_.push_back(LoadChain::Join(LoadStep::GameLoaded, [this] { UpdateEggsButtonUI(); }));
  if (PetModel* model = PetModel::instance()) {
    connections_.push_back(
        model->NumberOfEggsChangedDelegate.Connect([this] { UpdateEggsButtonUI(); }));
    connections_.push_back(
        model->NumberOfEndgameEggsChangedDelegate.Connect([this] { UpdateEggsButtonUI(); }));
  }
  if (auto* button = gameObject()->GetComponent<platform::Button>()) {
    connections_.push_back(button->onClick.Connect([this] { EggsButtonClickedHandler(); }));
  }
  // Eggs may be ready before the button exists, and no count event would announce them.
  UpdateEggsButtonUI();
}

void EggsButton::OnDestroy() {
  connections_.clear();
}

void EggsButton::UpdateEggsButtonUI() {
  PetModel* model = PetModel::instance();
  if (!model) return;
  // Season eggs count only during the endgame; outside it they neither show a number nor bring in
  // the button.
  const bool endgameShown = model->NumberOfEndgameEggs() > 0 && GameFacts::Get().isInEndgame();
  if (platform::GameObject* go = eggsNumberGO_.Get()) go->SetActive(model->NumberOfEggs() > 0);
  if (platform::Label* text = eggsNumberText_.Get()) {
    text->SetText(std::to_string(model->NumberOfEggs()));
  }
  if (platform::GameObject* go = endgameEggsNumberGO_.Get()) go->SetActive(endgameShown);
  if (platform::Label* text = endgameEggsNumberText_.Get()) {
    text->SetText(std::to_string(model->NumberOfEndgameEggs()));
  }
  ToggleEggsButton(endgameShown || model->NumberOfEggs() > 0);
}

void EggsButton::EggsButtonClickedHandler() {
  PetModel* model = PetModel::instance();
  if (!model) return;
  const bool regular = model->NumberOfEggs() > 0;
  const bool inSeason = GameFacts::Get().isInEndgame();
  // With 2 regular and 3 season eggs outside the endgame, only the regular ones are collected.
  if (model->NumberOfEndgameEggs() <= 0 || !inSeason) {
    if (regular) {
      model->CollectPets();
    } else {
      platform::LogWarning("pets", "EggsButton was clicked but there are no eggs");
    }
  } else if (regular) {
    model->CollectRegularAndEndgamePets();
  } else {
    model->CollectEndgamePets();
  }
  // Whatever was asked, the button leaves until the counts bring it back.
  ToggleEggsButton(false);
}

void EggsButton::ToggleEggsButton(bool isEnabled) {
  // Updates come with every count change, so without this check each would move the button and
  // play the sound again.
  if (isEnabled == shown_) return;
  shown_ = isEnabled;
  ZVTool::MoveUI(gameObject(), isEnabled, true);
  // Changes made while the game is still loading stay silent.
  if (ServerLoadState::Get().isGameLoaded()) UiAudio::Get().playSound("MagicSlice1", "SoundEffects", 1.0f);
}
