#pragma once
// A number in a fixed row of digit windows, most significant first. A digit that changes rolls
// upwards: the old one leaves through the top while the new one comes up from below. Windows
// left of the number stay empty, or are hidden.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/RectTransform.h"
#include "ui/RichTextLabel.h"

class RollingNumberDisplayDigit : public platform::Component {
 public:
  static constexpr float kRollDuration = 0.3f;

  // The places above the window, the window and below it.
  platform::Handle<platform::RectTransform> top;
  platform::Handle<platform::RectTransform> mid;
  platform::Handle<platform::RectTransform> bot;
  platform::Handle<RichTextLabel> currentText;
  platform::Handle<RichTextLabel> nextText;
  // Shown by an empty window.
  std::string emptyStr;
  int currentValue = 0;

  // Rolls to d unless the window already shows it.
  void SetValue(int d);
  void SetEmpty();
  bool IsEmpty() const { return isEmpty_; }

 protected:
  void Awake() override;

 private:
  bool isEmpty_ = true;
  // Whether SetValue or SetEmpty ran before Awake: a display awoken before its digits sets them
  // first, and emptying them afterwards would undo that.
  bool touched_ = false;
};

class RollingNumberDisplay : public platform::Component {
 public:
  std::vector<platform::Handle<RollingNumberDisplayDigit>> displayDigits;
  bool disableEmptyDigits = false;

  int NumDisplayDigits() const { return static_cast<int>(displayDigits.size()); }
  int CurrentValue() const { return currentValue_; }
  int MaxValue() const { return maxValue_; }

  // Limited to 0 .. MaxValue.
  void SetValue(int v);

 protected:
  void Awake() override;

 private:
  int currentValue_ = 0;
  int maxValue_ = 0;
};
