#pragma once
// The server API's builders for build guides.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void GetBuildGuide(Callback callback, Sender sender);
// The three collections differ only in their category.
enum class BuildGuideCollection { Equipment, Talents, Artifacts };
void CollectBuildGuide(Callback callback, const std::string& buildGuide,
                       BuildGuideCollection collection, const Names& collectionIds, Sender sender);

}  // namespace ServerAPI
