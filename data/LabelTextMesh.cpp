/*
 * Passes text to and from the object's platform::Label; without one, writes are dropped and reads
 * give empty text.
 */
#include "data/LabelTextMesh.h"

namespace {
const std::string kEmpty;
}

void LabelTextMesh::SetText(const std::string& text) {
  if (auto* label = GetComponent<platform::Label>()) label->SetText(text);
}

const std::string& LabelTextMesh::GetText() const {
  auto* label = GetComponent<platform::Label>();
  return label ? label->text() : kEmpty;
}
