/*
 * Builds one team place from three layers and switches between them. Create stacks the socket, the
 * pet and the dark fade at falling depth, so that the fade lies over the other two, and leaves the
 * place hidden until SetPet is called. SetPet then chooses socket or pet by whether the id is
 * None, and sets the fade independently of that choice.
 */
#include "pets/ui/PetQuestTeamPetPreview.h"

#include "platform/core/GameObject.h"
#include "platform/gfx/Sprite.h"
#include "platform/gfx/SpriteCollection.h"
#include "ui/PanelKit.h"
#include "ui/PanelTemplates.h"

using platform::GameObject;

namespace {

platform::Sprite* AddSprite(GameObject* parent, const char* name, float z, platform::Vector2 size,
                            platform::Color color) {
  GameObject* go = PanelKit::AddGroup(parent, name, {0, 0, z});
  auto* sprite = go->AddComponent<platform::Sprite>();
  // The plain frame, tinted: without a frame the sprite draws its stand-in box.
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = size;
  sprite->color = color;
  sprite->showName = false;
  sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  return sprite;
}

}  // namespace

PetQuestTeamPetPreview* PetQuestTeamPetPreview::Create(GameObject* parent, platform::Vector3 at) {
  GameObject* root = PanelKit::AddGroup(parent, "PetQuestTeamPetPreview", at);
  auto* preview = root->AddComponent<PetQuestTeamPetPreview>();
  GameObject* none = PanelKit::AddGroup(root, "NoPet");
  AddSprite(none, "Socket", 0, {0.3f, 0.3f}, {0.08f, 0.08f, 0.14f, 1});
  preview->noPetContainer = none;
  GameObject* pet = PanelKit::AddGroup(root, "Pet");
  preview->petSprite = AddSprite(pet, "PetSprite", -0.01f, {0.3f, 0.3f}, {1, 1, 1, 1});
  preview->petContainer = pet;
  preview->fadeOverlay =
      AddSprite(root, "Fade", -0.02f, {0.32f, 0.32f}, {0, 0, 0, 0.55f})->gameObject();
  preview->Hide();
  return preview;
}

void PetQuestTeamPetPreview::SetPet(PetID id, bool showWhenEmpty, bool fade) {
  petID_ = id;
  const bool empty = id == PetID::None;
  // With None and showWhenEmpty false the whole place goes dark, whatever its layers are set to;
  // with None and true the socket shows.
  gameObject()->SetActive(!empty || showWhenEmpty);
  PanelKit::Show(noPetContainer, empty);
  PanelKit::Show(petContainer, !empty);
  PanelKit::Show(fadeOverlay, fade);
  // An empty place keeps its former picture, hidden along with petContainer.
  if (platform::Sprite* s = petSprite.Get(); s && !empty) {
    s->SetSprite(platform::SpriteCollection::Get("PetCollection"), EnumName(id));
  }
}

void PetQuestTeamPetPreview::Hide() {
  // petID_ is left as it was, so petID() still answers with the last pet set.
  gameObject()->SetActive(false);
}
