/*
 * Serves both artifact kinds with one set of functions: the caller picks the kind through the path
 * on every call. No default is declared, so the path cannot be left out.
 */
#pragma once
// The server API's builders for artifacts; `urlPath` is "artifact" or "seasonal_artifact".
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

// With a single string, that string is the path. An artifact id passed alone compiles and is taken
// as the path; to name an artifact, pass the id first and the path second.
void ArtifactPurchase(const std::string& urlPath, Callback callback, Sender sender);
void ArtifactPurchase(const std::string& artifactID, const std::string& urlPath, Callback callback,
                      Sender sender);
void BulkArtifactPurchase(const std::string& urlPath, Callback callback, Sender sender);
void ArtifactUpgrade(const Dict& artifactUpgrades, const std::string& urlPath, Callback callback,
                     Sender sender);
void ArtifactSalvage(const std::string& artifactID, const std::string& urlPath, Callback callback,
                     Sender sender);
void ArtifactList(const std::string& urlPath, Callback callback, Sender sender);
// The same pair of overloads as for purchase: one string is the path, two are the id and then the
// path.
void ArtifactEnchant(const std::string& urlPath, Callback callback, Sender sender);
void ArtifactEnchant(const std::string& artifactID, const std::string& urlPath, Callback callback,
                     Sender sender);
void BulkArtifactEnchant(const std::string& urlPath, Callback callback, Sender sender);
void ArtifactDisenchant(const std::string& artifactID, const std::string& urlPath,
                        Callback callback, Sender sender);
// Carries no wanted state; the overload below differs by its bool in second place.
void ArtifactFavourite(const std::string& artifactID, const std::string& urlPath, Callback callback,
                       Sender sender);
// With the wanted state, so a repeated or late request cannot flip it the wrong way.
void ArtifactFavourite(const std::string& artifactID, bool isFavourite, const std::string& urlPath,
                       Callback callback, Sender sender);
void ArtifactPurchaseOptions(const std::string& urlPath, Callback callback, Sender sender);

}  // namespace ServerAPI
