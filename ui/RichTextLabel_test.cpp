#include "ui/RichTextLabel.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/GameObject.h"
#include "ui/UiTestFixture.h"

namespace {

class RichTextLabelTest : public UiTestFixture {};

// The label the text reaches is the one a walk of the object finds (the first live Label), or a
// new one when none is left, whatever happened to the label it wrote to before.
TEST_F(RichTextLabelTest, WritesToTheObjectsFirstLiveLabel) {
  enum class Step { None, DestroyNow, DestroyAtFrameEnd, AddAnother };
  struct Case {
    const char* name;
    bool labelBefore;  // a Label was on the object before the rich text was added
    Step step;
  };
  const Case cases[] = {
      {"label made on first use", false, Step::None},
      {"label already there", true, Step::None},
      {"label destroyed at once", false, Step::DestroyNow},
      {"label destroyed at the frame's end", true, Step::DestroyAtFrameEnd},
      {"a second label added after it", false, Step::AddAnother},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    platform::GameObject* go = platform::GameObject::Create("Text");
    platform::Label* before = c.labelBefore ? go->AddComponent<platform::Label>() : nullptr;
    auto* rich = go->AddComponent<RichTextLabel>();
    rich->SetText("one");
    platform::Label* first = go->GetComponent<platform::Label>();
    ASSERT_NE(first, nullptr);
    if (before != nullptr) {
      EXPECT_EQ(first, before);
    }
    EXPECT_EQ(rich->label(), first);
    EXPECT_EQ(first->text(), "one");
    switch (c.step) {
      case Step::None: break;
      case Step::DestroyNow: platform::GameObject::DestroyImmediate(first); break;
      case Step::DestroyAtFrameEnd:
        platform::GameObject::Destroy(first);
        engine.Step();
        break;
      case Step::AddAnother: go->AddComponent<platform::Label>(); break;
    }
    rich->SetText("two");
    platform::Label* now = go->GetComponent<platform::Label>();
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(rich->label(), now);
    EXPECT_EQ(now->text(), "two");
    EXPECT_EQ(rich->GetText(), "two");
    if (c.step == Step::None || c.step == Step::AddAnother) {
      EXPECT_EQ(now, first);
    }
    platform::GameObject::DestroyImmediate(go);
  }
}

}  // namespace
