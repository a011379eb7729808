#pragma once
// Reading the artifact documents: the columns both artifact documents share, and a price list.
#include <string>
#include <vector>

#include "artifacts/ArtifactInfo.h"
#include "data/InfoDoc.h"

ParsedArtifactInfo ReadSharedArtifactColumns(const InfoDoc& doc, int row, ArtifactID id);
// The "RelicCost" cells from the first row on; the first unreadable one ends the list with the
// error `errorPrefix` + its row number.
std::vector<ZVDouble> ReadArtifactCosts(const InfoDoc& doc, const std::string& errorPrefix);
