#pragma once
// The row of page dots under a paged list, one per page in page order; the shown page's dot is
// coloured whenever the list changes page. Init makes every dot anew from the dot template (a
// registered template path), so no dot is left over from before.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/ui/ScrollView.h"
#include "ui/ScrollSnapIndexDisplayItem.h"

class ScrollSnapSelectionIndexDisplay : public platform::Component {
 public:
  static constexpr const char* kDefaultDot = "Prefabs/ScrollSnapIndexDisplayItem";

  platform::Handle<platform::PagedScrollView> scrollSnap;
  std::string itemDisplay = kDefaultDot;
  platform::Handle<platform::GameObject> listHolder;
  std::vector<platform::Handle<ScrollSnapIndexDisplayItem>> indexDisplays;

  void Init(int pageCount);
  void SetSelected(int page);

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  ScrollSnapIndexDisplayItem* MakeDot();

  platform::Connection pageChanged_;
};
