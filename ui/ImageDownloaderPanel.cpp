/*
 * Lets a user type an image address and shows the picture in a panel. Open asks the panel manager
 * for the template, whose builder at the end of the file assembles the parts and fills the panel's
 * handles. A click on the go button then passes the typed address to the downloader, and its reply
 * arrives in ShowImage, which swaps the picture or raises an alert. A null texture is the common
 * sign of failure along this path.
 */
#include "ui/ImageDownloaderPanel.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Mask.h"
#include "platform/ui/UiLayout.h"
#include "ui/PanelModel.h"
#include "ui/PanelTemplates.h"
#include "ui/ZVToolTransform.h"

namespace {
constexpr const char* kLog = "UI";
}

ImageDownloaderPanel* ImageDownloaderPanel::Open() {
  PanelModel* panels = PanelModel::instance();
  if (panels == nullptr) {
    platform::LogError(kLog, "No panel manager for the image downloader panel");
    return nullptr;
  }
  platform::GameObject* root = panels->CreatePanel(kTemplatePath);
  return root ? root->GetComponent<ImageDownloaderPanel>() : nullptr;
}

void ImageDownloaderPanel::Awake() {
  PanelScript::Awake();
  if (platform::Button* go = goButton.Get()) {
    goClick_ = go->onClick.Connect([this] { CreateImageFromInputText(); });
  }
}

void ImageDownloaderPanel::OnDestroy() {
  PanelScript::OnDestroy();
  goClick_.Disconnect();
}

void ImageDownloaderPanel::CreateImageFromInputText() {
  HorizontalInputField* field = inputField.Get();
  // A missing field counts as an empty address, which still goes on to the downloader.
  std::string address = field ? field->GetInputString() : std::string();
  ImageDownloader* downloader = ImageDownloader::instance();
  if (downloader == nullptr) {
    platform::LogError(kLog, "No image downloader to load " + address);
    // The null texture sends ShowImage to its alert, so this case ends for the user like a failed
    // download.
    ShowImage(address, nullptr);
    return;
  }
  // A reply after the panel has closed is dropped by the downloader (the panel is the sender).
  platform::Handle<ImageDownloaderPanel> self(this);
  downloader->GetImage(
      address, gameObject(),
      [self, address](ImageDownloader::TexturePtr texture) {
        // The handle is looked up when the reply comes and yields nothing once the panel is gone,
        // where a captured pointer could dangle.
        if (ImageDownloaderPanel* panel = self.Get()) panel->ShowImage(address, texture);
      },
      true);
}

void ImageDownloaderPanel::ShowImage(const std::string& address,
                                     const ImageDownloader::TexturePtr& texture) {
  platform::RectTransform* holder = imageHolder.Get();
  // A missing holder gives the same alert as a missing picture, even when the download worked.
  if (!texture || holder == nullptr) {
    if (PanelModel* panels = PanelModel::instance()) {
      panels->CreateAlertPanel("ERROR", "Could not find image at: " + address);
    }
    return;
  }
  // A copy of the child list, since destroying children may change the list being walked.
  std::vector<platform::Transform*> old = holder->transform()->children();
  for (platform::Transform* child : old) platform::GameObject::Destroy(child->gameObject());
  platform::GameObject* image = ZVTool::CreateSceneObjectFromTexture(texture, holder, false, false);
  // The former picture has already been given up here, so a failure at this point shows no picture
  // and no alert.
  if (image == nullptr) return;
  // Drawn with the panel's own parts, in front of its box.
  if (auto* sprite = image->GetComponent<platform::Sprite>()) {
    sprite->sortingOrder = PanelTemplates::kPanelSortingOrder;
  }
  ZVTool::SetLocalPositionZ(image, -0.2f);
  platform::UiLayout::Rebuild(holder->gameObject());
}

namespace {

using platform::GameObject;

// Title, an address row (caption, field, go button) and a clipped holder for the picture; the
// small close button closes it.
GameObject* BuildImageDownloaderPanel(GameObject* parent) {
  // Holds back Awake while the parts are put together. The panel's Awake connects the go button
  // only if goButton is set, which happens further down, so waking at AddComponent would leave the
  // button without effect. HorizontalInputField reads its handles in Awake too.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("ImageDownloaderPanel", parent);
  if (root == nullptr) return nullptr;
  auto* panel = root->AddComponent<ImageDownloaderPanel>();
  PanelTemplates::Parts parts;
  parts.noButton = false;
  parts.size = {5.4f, 6.4f};
  parts.yesButton = false;
  PanelTemplates::BuildFrame(root, panel, parts);
  // Read only after BuildFrame, which makes the frame; the address row and the picture holder both
  // hang under this box.
  GameObject* box = panel->panelGO.Get();

  GameObject* row = GameObject::Create("AddressRow", box);
  row->transform()->SetLocalPosition({0, 1.9f, -0.1f});
  auto* input = row->AddComponent<HorizontalInputField>();
  input->inputLabel = PanelTemplates::AddLabel(row, "Caption", {-2.25f, 0, 0}, {0.6f, 0.5f}, 0.22f)
                          ->GetComponent<RichTextLabel>();
  GameObject* fieldObject = PanelTemplates::AddLabel(row, "Field", {0.05f, 0, 0}, {3.5f, 0.5f}, 0.2f);
  auto* frame = fieldObject->AddComponent<platform::Sprite>();
  frame->SetSprite(platform::SpriteCollection::Get("UICollection"), "inputField");
  frame->size = {3.6f, 0.55f};
  frame->color = {0.85f, 0.88f, 0.95f, 1};
  frame->showName = false;
  frame->sortingOrder = PanelTemplates::kPanelSortingOrder;
  auto* field = fieldObject->AddComponent<platform::InputField>();
  // Equal to the frame sprite's size, so that the area taking taps matches the box the user sees.
  // Change the two together.
  field->hitSize = {3.6f, 0.55f};
  auto* typed = fieldObject->GetComponent<platform::Label>();
  typed->color = {0.08f, 0.1f, 0.16f, 1};
  field->textComponent = typed;
  input->inputField = field;
  GameObject* go =
      PanelTemplates::AddButton(row, "GoButton", {2.2f, 0, 0}, {0.8f, 0.55f}, platform::Color::White());
  go->GetComponent<platform::Sprite>()->SetSprite(platform::SpriteCollection::Get("UICollection"),
                                                  "buttonGreen");
  go->GetComponentInChildren<RichTextLabel>()->SetText("GO");
  panel->goButton = go->GetComponent<platform::Button>();
  panel->inputField = input;

  GameObject* holder = GameObject::Create("ImageHolder", box);
  holder->transform()->SetLocalPosition({0, -0.6f, -0.1f});
  auto* rect = holder->AddComponent<platform::RectTransform>();
  // Smaller than the 5.4 by 6.4 frame and set below its middle, which keeps the top free for the
  // address row.
  rect->sizeDelta = {4.8f, 4.2f};
  holder->AddComponent<platform::Mask>();  // a large picture stays inside the panel
  panel->imageHolder = rect;
  // Goes through inputLabel, so it would do nothing if called before that handle is set above.
  input->SetLabel("URL");
  return root;
}

// Constructed during static initialization, this pairs the template path with the builder, so that
// Open can reach a function private to this file by path alone.
const platform::TemplateRegistration kImageDownloaderPanel(ImageDownloaderPanel::kTemplatePath,
                                                           BuildImageDownloaderPanel);

}  // namespace
