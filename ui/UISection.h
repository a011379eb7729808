#pragma once
// A block of a long, grouped list built by code: a header line, a coloured background, a top
// and a bottom spacer and a content area whose layout group arranges the group's items. It
// either follows the width given to it and lets its content decide its height, or has a fixed
// size set by SetSize. Sections are made from the template "Prefabs/UISection" through
// CreateSection or CreateSectionFromTemplate.
#include <array>
#include <string>

#include "foundation/ComponentExtensions.h"
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/gfx/Color.h"
#include "platform/gfx/Sprite.h"
#include "platform/io/Templates.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/RichTextLabel.h"

namespace UI {

class UISection : public platform::Component {
 public:
  static constexpr const char* kTemplate = "Prefabs/UISection";
  // Left, top, right, bottom.
  using Padding = std::array<float, 4>;

  platform::Handle<RichTextLabel> text;
  platform::Handle<platform::RectTransform> topPadder;
  platform::Handle<platform::RectTransform> bottomPadder;
  platform::Handle<platform::Sprite> backgroundSprite;
  platform::Handle<platform::RectTransform> layoutGroupTransform;
  Padding padding{0.2f, 0.3f, 0.2f, 0};
  bool fixedSize = false;
  platform::Handle<platform::RectTransform> sectionRT;
  bool destroyChildrenOnDestruction = false;

  // Null (logged) when the template cannot be made.
  template <typename Group>
  static UISection* CreateSection(platform::GameObject* parent, const std::string& headerText,
                                  const platform::Color& backgroundColor,
                                  bool destroyChildrenOnDestruction);
  template <typename Group>
  static UISection* CreateSectionFromTemplate(platform::GameObject* parent,
                                              const std::string& headerText,
                                              const platform::Color& backgroundColor,
                                              bool destroyChildrenOnDestruction,
                                              const Group& templateGroup);

  platform::LayoutGroup* layoutGroup() const { return layoutGroup_.Get(); }
  RichTextLabel* HeaderText() const { return text.Get(); }
  // Under the content area at local z -0.01; adjustDepth changes nothing.
  void AddChild(platform::Transform* item, bool adjustDepth);
  // The header shows exactly while the text is not empty.
  void SetTextString(const std::string& value);
  void SetBackgroundColor(const platform::Color& color);
  void SetContentPadding(float left, float top, float right, float bottom);
  void SetContentPadding(float all) { SetContentPadding(all, all, all, all); }
  void SetContentPadding(float leftRight, float topBottom) {
    SetContentPadding(leftRight, topBottom, leftRight, topBottom);
  }
  void SetContentPadding(const Padding& p) { SetContentPadding(p[0], p[1], p[2], p[3]); }
  void SetWidth(float width);
  void SetSize(float width, float height);
  // Lays out the section and everything under it now.
  void RefreshLayout();

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  static UISection* Instantiate(platform::GameObject* parent);
  void Finish(const std::string& headerText, const platform::Color& backgroundColor,
              bool destroyChildren, platform::LayoutGroup* group);
  void ResizeConstantElements();
  void Reapply();
  float Width() const;

  platform::Handle<platform::LayoutGroup> layoutGroup_;
  platform::Connection language_, resized_;
  bool reapplying_ = false;
};

template <typename Group>
UISection* UISection::CreateSection(platform::GameObject* parent, const std::string& headerText,
                                    const platform::Color& backgroundColor,
                                    bool destroyChildrenOnDestruction) {
  UISection* section = Instantiate(parent);
  if (section == nullptr) return nullptr;
  platform::RectTransform* content = section->layoutGroupTransform.Get();
  Group* group = content ? content->gameObject()->template AddComponent<Group>() : nullptr;
  section->Finish(headerText, backgroundColor, destroyChildrenOnDestruction, group);
  return section;
}

template <typename Group>
UISection* UISection::CreateSectionFromTemplate(platform::GameObject* parent,
                                                const std::string& headerText,
                                                const platform::Color& backgroundColor,
                                                bool destroyChildrenOnDestruction,
                                                const Group& templateGroup) {
  UISection* section =
      CreateSection<Group>(parent, headerText, backgroundColor, destroyChildrenOnDestruction);
  if (section == nullptr) return nullptr;
  if (platform::LayoutGroup* group = section->layoutGroup()) {
    ZVExtensions::ComponentExtensions::CopyComponentFields(*group, templateGroup);
  }
  section->RefreshLayout();
  return section;
}

}  // namespace UI
