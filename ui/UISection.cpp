/*
 * Builds and sizes a list section: BuildSection makes the object tree behind the template,
 * Instantiate and Finish turn it into a configured section, and the setters keep its parts in step
 * with its width. Sizes flow from sectionRT to the parts: ResizeConstantElements sets the spacers
 * and header, SetContentPadding the content area, and Reapply runs the two together when the
 * section's rectangle changes. The fixedSize flag chooses between a height that follows the
 * content and one given to SetSize. On destruction the items move up to the section's parent
 * unless destroyChildrenOnDestruction is set.
 */
#include "ui/UISection.h"

#include "data/LocalizationModel.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/UiLayout.h"
#include "ui/ZVToolTransform.h"

namespace UI {
namespace {

using platform::GameObject;
using platform::RectTransform;

RectTransform* Part(GameObject* parent, const std::string& name, platform::Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->sizeDelta = size;
  return rt;
}

// The section's column: spacers, header and content one under the other, centred across; the
// background fills the section behind them and is no part of the column.
GameObject* BuildSection(GameObject* parent) {
  // Awake reads text, sectionRT and the spacers, so it is held back until this function has filled
  // those handles in.
  platform::DeferAwakeScope defer;
  GameObject* root = GameObject::Create("UISection", parent);
  if (root == nullptr) return nullptr;
  auto* rt = root->AddComponent<RectTransform>();
  rt->sizeDelta = {4, 1};
  // With the pivot on the top edge, a change of height moves the bottom edge and leaves the top
  // where it is.
  rt->pivot = {0.5f, 1};
  auto* column = root->AddComponent<platform::VerticalLayoutGroup>();
  column->childAlignment = platform::TextAnchor::UpperCenter;
  root->AddComponent<platform::ContentSizeFitter>()->verticalFit = platform::FitMode::PreferredSize;
  auto* section = root->AddComponent<UISection>();
  section->sectionRT = rt;

  RectTransform* background = Part(root, "Background", {0, 0});
  background->anchorMin = {0, 0};
  background->anchorMax = {1, 1};
  background->transform()->SetLocalPosition({0, 0, 0.01f});
  background->gameObject()->AddComponent<platform::LayoutElement>()->ignoreLayout = true;
  auto* sprite = background->gameObject()->AddComponent<platform::Sprite>();
  sprite->type = platform::SpriteType::Sliced;
  sprite->showName = false;
  section->backgroundSprite = sprite;

  section->topPadder = Part(root, "TopPadder", {4, 0.3f});
  RectTransform* header = Part(root, "Header", {4, 0.5f});
  auto* label = header->gameObject()->AddComponent<RichTextLabel>();
  label->label()->fontSize = 0.32f;
  label->label()->alignment = platform::TextAnchor::MiddleLeft;
  section->text = label;
  RectTransform* content = Part(root, "Content", {3.6f, 0});
  content->gameObject()->AddComponent<platform::ContentSizeFitter>()->verticalFit =
      platform::FitMode::PreferredSize;
  section->layoutGroupTransform = content;
  section->bottomPadder = Part(root, "BottomPadder", {4, 0});
  return root;
}

platform::TemplateRegistration sectionTemplate(UISection::kTemplate, &BuildSection);

}  // namespace

UISection* UISection::Instantiate(GameObject* parent) {
  GameObject* root = platform::Templates::Instantiate(kTemplate, parent);
  if (root == nullptr) return nullptr;
  auto* section = root->GetComponent<UISection>();
  if (section == nullptr) section = root->AddComponent<UISection>();
  if (!section->sectionRT) section->sectionRT = root->GetComponent<RectTransform>();
  root->transform()->SetLocalPosition({0, 0, 0});
  return section;
}

void UISection::Finish(const std::string& headerText, const platform::Color& backgroundColor,
                       bool destroyChildren, platform::LayoutGroup* group) {
  // The text goes first because it decides whether the header is active, which SetContentPadding
  // looks at for a fixed section. A null group is stored as it is, and Start then reports it.
  SetTextString(headerText);
  SetBackgroundColor(backgroundColor);
  destroyChildrenOnDestruction = destroyChildren;
  layoutGroup_ = group;
  ResizeConstantElements();
  SetContentPadding(padding);
}

void UISection::Awake() {
  ResizeConstantElements();
  if (LocalizationModel* localization = LocalizationModel::instance) {
    if (RichTextLabel* header = text.Get()) localization->SetFont(header, false, true);
    language_ = localization->LanguageChangedDelegate.Connect([this](Language) {
      if (RichTextLabel* header = text.Get()) {
        LocalizationModel::instance->SetFont(header, false, true);
      }
    });
  }
  // A width set on the rectangle directly, without SetWidth or SetSize, also reaches the spacers,
  // header and content through this signal.
  if (RectTransform* rt = sectionRT.Get())
    resized_ = rt->rectChanged.Connect([this] { Reapply(); });
}

void UISection::Start() {
  if (!layoutGroup_) {
    platform::LogError("UI", gameObject()->name() +
                                 " was improperly initialized!  Use the UISection.CreateSection or "
                                 "UISection.CreateSectionFromTemplate functions to create "
                                 "UISections.");
  }
}

void UISection::OnDestroy() {
  language_.Disconnect();
  resized_.Disconnect();
  if (destroyChildrenOnDestruction) return;
  RectTransform* content = layoutGroupTransform.Get();
  platform::Transform* parent = transform()->parent();
  if (content == nullptr) return;
  // The items outlive the section, in their order.
  std::vector<platform::Transform*> items = content->transform()->children();
  for (platform::Transform* item : items) item->SetParent(parent, true);
}

float UISection::Width() const {
  const RectTransform* rt = sectionRT.Get();
  return rt ? rt->width() : 0;
}

// Spacer heights come from padding[1] (top) and padding[3] (bottom); the header takes the
// section's width and keeps its own height.
void UISection::ResizeConstantElements() {
  float width = Width();
  if (RectTransform* top = topPadder.Get()) top->SetSize(width, padding[1]);
  if (RichTextLabel* header = text.Get()) {
    if (auto* rt = header->GetComponent<RectTransform>()) {
      rt->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
    }
  }
  if (RectTransform* bottom = bottomPadder.Get()) bottom->SetSize(width, padding[3]);
}

// Stores the padding so that a later Reapply can repeat it, then places the content. The storing
// comes before the content check, so the values are kept even without a content area.
void UISection::SetContentPadding(float left, float top, float right, float bottom) {
  if (RectTransform* t = topPadder.Get())
    t->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, top);
  if (RectTransform* b = bottomPadder.Get()) {
    b->SetSizeWithCurrentAnchors(platform::RectAxis::Vertical, bottom);
  }
  RichTextLabel* header = text.Get();
  if (header != nullptr) header->label()->margin = {left, right, 0, 0};
  padding = {left, top, right, bottom};
  RectTransform* content = layoutGroupTransform.Get();
  if (content == nullptr) return;
  float width = Width();
  if (fixedSize) {
    float headerHeight = 0;
    // A hidden header takes no room, so the content then starts right below the top spacer.
    if (header != nullptr && header->gameObject()->activeInHierarchy()) {
      if (auto* rt = header->GetComponent<RectTransform>()) headerHeight = rt->height();
    }
    float topPadderHeight = topPadder ? topPadder->height() : 0;
    // These are offsets from the section's lower-left and upper-right corners, to which SetSize
    // has stretched the anchors. For a 5 by 6 section with the default padding and a 0.5 header
    // they are (0.2, 0) and (-0.2, -0.8), so sizeDelta is (-0.4, -0.8) and the content measures
    // 4.6 by 5.2.
    platform::Vector2 offsetMin{left, bottom};
    platform::Vector2 offsetMax{-right, -(topPadderHeight + headerHeight)};
    content->sizeDelta = offsetMax - offsetMin;
    content->anchoredPosition = {offsetMin.x + content->sizeDelta.x * content->pivot.x,
                                 offsetMin.y + content->sizeDelta.y * content->pivot.y};
    content->Apply();
  } else {
    content->anchoredPosition.x = width * 0.5f;
    // The height is left alone here, as the content's fitter decides it from the items.
    content->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width - left - right);
  }
}

// Resizing the parts can change the section's rectangle and fire rectChanged, which calls back
// here; the flag turns that nested call into a no-op instead of endless recursion.
void UISection::Reapply() {
  if (reapplying_) return;
  reapplying_ = true;
  ResizeConstantElements();
  SetContentPadding(padding);
  reapplying_ = false;
}

void UISection::SetWidth(float width) {
  if (fixedSize) {
    SetSize(width, sectionRT ? sectionRT->height() : 0);
    return;
  }
  if (RectTransform* rt = sectionRT.Get()) {
    rt->SetSizeWithCurrentAnchors(platform::RectAxis::Horizontal, width);
  }
  Reapply();
}

// Switches the section to a fixed size for good: nothing in this class clears fixedSize again, and
// the fitters are removed. A later SetWidth comes back through here with the current height.
void UISection::SetSize(float width, float height) {
  fixedSize = true;
  RectTransform* content = layoutGroupTransform.Get();
  for (GameObject* go : {gameObject(), content ? content->gameObject() : nullptr}) {
    if (go == nullptr) continue;
    if (auto* fitter = go->GetComponent<platform::ContentSizeFitter>()) {
      // Gone at the end of the frame; unconstrained until then, so a layout pass meanwhile
      // keeps the size set here.
      fitter->horizontalFit = fitter->verticalFit = platform::FitMode::Unconstrained;
      ZVTool::ZVDestroy(fitter);
    }
  }
  if (content != nullptr) {
    auto* element = content->GetComponent<platform::LayoutElement>();
    if (element == nullptr)
      element = content->gameObject()->AddComponent<platform::LayoutElement>();
    // The column must stop arranging the content, which is now placed by its anchors and padding
    // offsets.
    element->ignoreLayout = true;
  }
  if (RectTransform* rt = sectionRT.Get()) rt->SetSize(width, height);
  if (content != nullptr) {
    content->anchorMin = {0, 0};
    content->anchorMax = {1, 1};
  }
  Reapply();
}

void UISection::RefreshLayout() {
  platform::UiLayout::Rebuild(gameObject());
}

// Items sit at z -0.01 and the background at 0.01, which keeps them on opposite sides of the
// section's plane; x and y stay as they were.
void UISection::AddChild(platform::Transform* item, bool) {
  RectTransform* content = layoutGroupTransform.Get();
  if (item == nullptr || content == nullptr) return;
  item->SetParent(content->transform(), false);
  platform::Vector3 local = item->localPosition();
  item->SetLocalPosition({local.x, local.y, -0.01f});
}

void UISection::SetTextString(const std::string& value) {
  RichTextLabel* header = text.Get();
  if (header == nullptr) return;
  header->gameObject()->SetActive(!value.empty());
  header->SetText(value);
}

void UISection::SetBackgroundColor(const platform::Color& color) {
  if (platform::Sprite* sprite = backgroundSprite.Get()) sprite->color = color;
}

}  // namespace UI
