#pragma once
// The button type of list rows; it adds nothing to the engine's button.
#include "platform/ui/Button.h"

class ScrollListUIItem : public platform::Button {};
