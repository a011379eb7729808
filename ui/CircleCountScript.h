#pragma once
// The round badge with a count on tabs. The stored count stays within 0..99, and the label shows
// it as a decimal number.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "ui/RichTextLabel.h"

class CircleCountScript : public platform::Component {
 public:
  static constexpr int kMaxCount = 99;

  platform::Handle<RichTextLabel> numberText;

  void Set(int n);
  void Increase(int n);
  void Decrease(int n);
  void ClearCount() { Set(0); }
  void UpdateText();
  int CurrentCount() const { return currentCount; }

 private:
  int currentCount = 0;
};
