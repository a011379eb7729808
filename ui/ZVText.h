#pragma once
// The game's own rich-text label type; it adds nothing to the rich-text label.
#include "ui/RichTextLabel.h"

class ZVText : public RichTextLabel {};
