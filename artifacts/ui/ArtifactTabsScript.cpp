/*
 * Builds two tab buttons with a bar beneath them and tells listeners which page was asked for.
 * BuildWidgets creates the parts and paints them once. After that a tap goes through SelectPage,
 * which moves the bar and raises pageSelected, while model, game load and language events repaint
 * the bar's colour or the labels.
 */
#include "artifacts/ui/ArtifactTabsScript.h"

#include "artifacts/ArtifactModel.h"
#include "artifacts/ui/ArtifactUiKit.h"
#include "data/LocalizationModel.h"
#include "platform/core/GameObject.h"
#include "platform/gfx/SpriteCollection.h"
#include "server/ServerLoadState.h"

namespace Kit = ArtifactUiKit;

void ArtifactTabsScript::BuildWidgets() {
  platform::GameObject* go = gameObject();
  platform::Handle<RichTextLabel> unused;
  artifactsButton = Kit::AddButton(go, "ArtifactsTab", {-1.3f, 0, -0.1f}, {2.5f, 0.6f},
                                   {0.2f, 0.22f, 0.3f, 1}, &unused);
  // The kit's caption is hidden because the tab writes into a separate "Label" child, created
  // below; the same goes for the second button.
  if (RichTextLabel* t = unused.Get()) t->gameObject()->SetActive(false);
  collectionButton = Kit::AddButton(go, "CollectionTab", {1.3f, 0, -0.1f}, {2.5f, 0.6f},
                                    {0.2f, 0.22f, 0.3f, 1}, &unused);
  if (RichTextLabel* t = unused.Get()) t->gameObject()->SetActive(false);
  artifactsText = Kit::AddText(artifactsButton->gameObject(), "Label", {0, 0, -0.1f},
                               {2.4f, 0.5f}, 0.2f);
  collectionText = Kit::AddText(collectionButton->gameObject(), "Label", {0, 0, -0.1f},
                                {2.4f, 0.5f}, 0.2f);
  platform::GameObject* barGO = platform::GameObject::Create("Bar", go);
  barGO->SetLayer(go->layer());
  barGO->transform()->SetLocalPosition(startPosition);
  auto* sprite = barGO->AddComponent<platform::Sprite>();
  sprite->SetSprite(platform::SpriteCollection::Get("UICollection"), "white");
  sprite->size = {2.5f, 0.08f};
  sprite->showName = false;
  // Both handles point at one sprite: SelectPage moves it through bar, UpdateTabColor colours it
  // through tabSprite.
  bar = sprite;
  tabSprite = sprite;
  connections_.push_back(artifactsButton->onClick.Connect([this] { SelectPage(0); }));
  connections_.push_back(collectionButton->onClick.Connect([this] { SelectPage(1); }));
  UpdateText();
  UpdateTabColor();
}

void ArtifactTabsScript::Awake() {
  connections_.push_back(ServerLoadState::Get().connectGameLoaded([this] { UpdateTabColor(); }));
  if (ArtifactModel* model = ArtifactModel::instance()) {
    connections_.push_back(model->discoveredCountChangedDelegate.Connect([this] { UpdateTabColor(); }));
    connections_.push_back(
        model->artifactEnchantedDelegate.Connect([this](ArtifactInfo*) { UpdateTabColor(); }));
    connections_.push_back(model->artifactBulkEnchantedDelegate.Connect(
        [this](std::vector<ArtifactInfo*>) { UpdateTabColor(); }));
  }
  if (LocalizationModel* texts = LocalizationModel::instance) {
    connections_.push_back(texts->LanguageChangedDelegate.Connect([this](Language) { UpdateText(); }));
  }
}

void ArtifactTabsScript::OnDestroy() {
  // The handlers capture a bare this, so their connections must not outlive the component.
  connections_.clear();
}

void ArtifactTabsScript::UpdateText() {
  Kit::SetText(artifactsText, Kit::L("ARTIFACTS_TAB_DISCOVERED"));
  Kit::SetText(collectionText, Kit::L("ARTIFACTS_TAB_COLLECTION"));
}

void ArtifactTabsScript::UpdateTabColor() {
  ArtifactModel* model = ArtifactModel::instance();
  if (platform::Sprite* s = tabSprite.Get()) {
    // Without a model the bar keeps the discovery colour.
    s->color = model && model->DidDiscoverAll() ? enchantColor : discoverColor;
  }
}

// Any index but 0 puts the bar under the collection tab. page is set before the event goes out, so
// a listener that reads it sees the new value. Choosing the page already shown raises the event
// again.
void ArtifactTabsScript::SelectPage(int index) {
  page = index;
  if (platform::Sprite* s = bar.Get()) {
    s->transform()->SetLocalPosition(index == 0 ? startPosition : endPosition);
  }
  pageSelected.Invoke(index);
}
