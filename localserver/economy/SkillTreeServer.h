#pragma once
// What the skill tree's endpoints share with the rest of the server: the talent rows as the
// server reads them, and the build guide state a player sync carries.
#include <string>
#include <vector>

#include "formulas/SkillTreeRules.h"
#include "platform/net/Json.h"

class DocumentStore;
struct ServerContext;

namespace SkillTreeServer {

// The live talents of "SkillTreeInfo2.0", in document order; none without the document.
std::vector<SkillTreeRules::Talent> ReadTalents(DocumentStore& documents);

// The total a bonus type's fourth talent bonus gives the player's confirmed tree: the sum of
// "BonusAmountD" over the talents held at a level above 0 whose "BonusTypeD" names the type,
// as the device's tree posts it; 0 without the document or such a talent.
double HeldTalentBonusD(ServerContext& context, const std::string& playerId,
                        const std::string& bonusType);
// The same for a multiplied type: the product of those amounts, 1 without any.
double HeldTalentFactorD(ServerContext& context, const std::string& playerId,
                         const std::string& bonusType);

// The list of guide dictionaries of every guide the player collected something in.
platform::Json BuildGuideJson(ServerContext& context, const std::string& playerId);

}  // namespace SkillTreeServer
