#include "tutorials/TutorialConnections.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<std::shared_ptr<platform::Connection>>& Kept() {
  static auto* kept = new std::vector<std::shared_ptr<platform::Connection>>();
  return *kept;
}

}  // namespace

std::shared_ptr<platform::Connection> TutorialConnections::Keep() {
  auto& kept = Kept();
  std::erase_if(kept, [](const std::shared_ptr<platform::Connection>& c) {
    return !c->IsConnected();
  });
  kept.push_back(std::make_shared<platform::Connection>());
  return kept.back();
}
