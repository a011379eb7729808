#pragma once
// The pickers' scrolling windows in tests: whether an entry shows through its window, and the
// window scrolled to its top or its bottom as a drag would leave it.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/gfx/Clipper.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiLayout.h"

namespace picker_scroll_test {

// The entry's centre lies inside every clip above it (so it draws there and takes a tap).
inline bool Visible(const platform::GameObject* go) {
  return go != nullptr && go->activeInHierarchy() &&
         platform::IsVisibleAt(*go, go->transform()->position());
}

inline void ScrollTo(platform::ScrollView* view, float normalized) {
  view->SetVerticalNormalizedPosition(normalized);
  platform::UiLayout::Rebuild(view->gameObject());
}

// At the top the first entry shows and the last is clipped; scrolled down the last shows and
// the first is clipped.
inline void ExpectLastReachedByScrolling(platform::ScrollView* view, const platform::GameObject* first,
                                         const platform::GameObject* last) {
  ASSERT_NE(view, nullptr);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(last, nullptr);
  ScrollTo(view, 1);
  EXPECT_TRUE(Visible(first));
  EXPECT_FALSE(Visible(last)) << "past the window's rows an entry is clipped";
  ScrollTo(view, 0);
  EXPECT_TRUE(Visible(last)) << "the last row scrolls into the window";
  EXPECT_FALSE(Visible(first));
  ScrollTo(view, 1);
}

}  // namespace picker_scroll_test
