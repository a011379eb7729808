/*
 * Builds and runs a tick box whose state matters only at teardown. Build creates the row and hands
 * its parts to the component, and Awake then wires the tap and the language change. A tap flips
 * the flag and redraws the mark. OnDestroy reads the flag and passes the offer's id to the model,
 * so Init must have supplied that id before then.
 */
#include "shop/ui/BundleOfferDismissSection.h"

#include "data/LocalizationModel.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "platform/ui/Button.h"
#include "shop/BundleOfferModel.h"
#include "ui/CheckBoxScript.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

BundleOfferDismissSection* BundleOfferDismissSection::Build(platform::GameObject* parent,
                                                            platform::Vector3 at) {
  // Awake reads the button, the check box and the label that are assigned further down, so it has
  // to wait until the whole row is put together.
  platform::DeferAwakeScope defer;
  platform::GameObject* row = PanelKit::AddGroup(parent, "DismissArea", at);
  auto* section = row->AddComponent<BundleOfferDismissSection>();
  platform::GameObject* button =
      PanelTemplates::AddButton(row, "CheckboxSelection", {-2.0f, 0, 0}, {0.45f, 0.45f}, {1, 1, 1, 1});
  section->checkboxSelection = button->GetComponent<platform::Button>();
  // The box and its mark are the UI sheet's drawings (the button's plate alone drew as a
  // stand-in box of its name).
  platform::SpriteCollection* ui = platform::SpriteCollection::Get("UICollection");
  if (auto* face = button->GetComponent<platform::Sprite>()) {
    face->SetSprite(ui, "checkBox");
    face->size = {0.45f, 0.45f};
  }
  auto* box = button->AddComponent<CheckBoxScript>();
  platform::GameObject* mark = PanelKit::AddGroup(button, "CheckMark", {0, 0, -0.05f});
  auto* tick = mark->AddComponent<platform::Sprite>();
  tick->SetSprite(ui, "checkMark");
  tick->size = {0.4f, 0.4f};
  tick->sortingOrder = PanelTemplates::kPanelSortingOrder;
  box->checkmark = mark;
  section->checkbox = box;
  section->descriptionText = PanelKit::AddText(row, "Description", {0.3f, 0, 0}, {4.2f, 0.45f}, 0.15f);
  return section;
}

void BundleOfferDismissSection::Awake() {
  if (platform::Button* button = checkboxSelection.Get()) {
    connections_.push_back(button->onClick.Connect([this] { OnCheckBoxSelected(); }));
  }
  if (LocalizationModel::instance != nullptr) {
    connections_.push_back(
        LocalizationModel::instance->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
  // Brings the mark in line with the flag before any tap, so the box starts out unticked.
  ShowState();
  UpdateText();
}

void BundleOfferDismissSection::OnDestroy() {
  connections_.clear();
  // The panel closes: a ticked box hides its offer for a while.
  if (!IsDismissSelected || BundleID.find_first_not_of(" \t\r\n") == std::string::npos) return;
  if (BundleOfferModel* offers = BundleOfferModel::instance()) offers->DismissOffer(BundleID);
}

void BundleOfferDismissSection::OnCheckBoxSelected() {
  PanelKit::PlayTap();
  // Nothing is sent to the model here; a tick followed by a second tap leaves the offer alone.
  IsDismissSelected = !IsDismissSelected;
  ShowState();
}

void BundleOfferDismissSection::ShowState() {
  if (CheckBoxScript* box = checkbox.Get()) box->SetChecked(IsDismissSelected);
}

void BundleOfferDismissSection::UpdateText() {
  PanelKit::SetText(descriptionText, PanelKit::L("HOME_MERCHAN_DISMISS"));
}
