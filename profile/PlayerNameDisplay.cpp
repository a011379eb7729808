/*
 * Shows a player's name with a coloured title beneath it. Build creates the objects and fills the
 * three handles; Init then sets both texts, and each setter can also be called alone later. The
 * setters skip a handle that yields null, so a partly wired display does not fail. Hiding a title
 * switches off its holder object and leaves the label's old text in place.
 */
#include "profile/PlayerNameDisplay.h"

#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/ui/RichText.h"
#include "profile/PlayerTitleModel.h"
#include "ui/PanelTemplates.h"
#include "ui/RichTextLabel.h"

void PlayerNameDisplay::Init(const std::string& name, int titleDisplay) {
  SetPlayerName(name);
  SetPlayerTitle(titleDisplay);
}

void PlayerNameDisplay::SetPlayerName(const std::string& name) {
  if (RichTextLabel* text = playerNameText.Get()) text->SetText(platform::RichText::Escape(name));
}

void PlayerNameDisplay::SetPlayerTitle(int titleDisplay) {
  platform::GameObject* holder = playerTitleHolder.Get();
  RichTextLabel* label = playerTitle.Get();
  auto show = [&](const std::string& text, const platform::Color& colour) {
    if (holder) holder->SetActive(true);
    if (!label) return;
    label->SetText(text);
    // The colour is set with every text, since the label would otherwise keep the one from the
    // call before, such as the placeholder's grey.
    label->label()->color = colour;
  };
  // The locked id is handled before the lookup because its grey placeholder needs no table entry.
  if (titleDisplay == PlayerTitleModel::LOCKED_TITLE_ID) {
    show(LocalizationModel::GetLocalizedString("PLAYER_TITLE_UNKNOWN"), {0.5f, 0.5f, 0.5f, 1});
    return;
  }
  PlayerTitleModel* titles = PlayerTitleModel::instance();
  // Id 0 skips the lookup, and a missing model gives null as well, so both end in the hidden
  // holder just like an id the table lacks.
  const PlayerTitleInfo* info =
      titleDisplay != PlayerTitleModel::NO_TITLE_ID && titles ? titles->GetTitleInfo(titleDisplay)
                                                              : nullptr;
  if (!info) {
    if (holder) holder->SetActive(false);
    return;
  }
  show(LocalizationModel::GetLocalizedString(info->TitleLocKey), info->TextColor);
}

PlayerNameDisplay* PlayerNameDisplay::Build(platform::GameObject* parent, float width,
                                            float fontSize) {
  using platform::GameObject;
  GameObject* root = GameObject::Create("PlayerNameDisplay", parent);
  root->SetLayer(parent->layer());
  auto* display = root->AddComponent<PlayerNameDisplay>();
  auto text = [&](GameObject* under, const char* name, float y, float size) {
    GameObject* go = GameObject::Create(name, under);
    go->SetLayer(parent->layer());
    go->transform()->SetLocalPosition({0, y, -0.01f});
    auto* label = go->AddComponent<RichTextLabel>();
    label->label()->size = {width, size * 1.6f};
    label->label()->fontSize = size;
    // Drawn with the panel it stands on: the panel's box would hide a label of the default order.
    label->label()->sortingOrder = PanelTemplates::kPanelSortingOrder;
    return label;
  };
  display->playerNameText = text(root, "Name", 0, fontSize);
  GameObject* holder = GameObject::Create("TitleHolder", root);
  holder->SetLayer(parent->layer());
  display->playerTitleHolder = holder;
  // With a fontSize of 2 the title sits at y -3 with size 1.4, in a box 2.24 high.
  display->playerTitle = text(holder, "Title", -fontSize * 1.5f, fontSize * 0.7f);
  // Starts hidden, so a display that has only been given a name shows no empty title.
  holder->SetActive(false);
  return display;
}
