/*
 * Supplies the template work that does not depend on the pooled type.
 */
#include "foundation/RecyclableTemplate.h"

#include "foundation/ZVConst.h"
#include "platform/io/Templates.h"

namespace RecyclableTemplate {

std::string Name(std::string_view path) {
  // A path without a slash is its own name; one ending in a slash gives an empty name.
  auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

platform::GameObject* CloneOffScreen(const std::string& path) {
  platform::GameObject* clone = platform::Templates::Instantiate(path);
  if (!clone) return nullptr;
  clone->transform()->SetPosition(ZVConst::POS_OFF_SCREEN);
  clone->transform()->SetEulerAngles(platform::Vector3{});
  return clone;
}

}  // namespace RecyclableTemplate
