#pragma once
// The server API's builders for Gorak cards, their summons and the research trees.
#include <string>

#include "server/ServerAPI.h"

namespace ServerAPI {

void GorakCardsList(Callback callback, Sender sender);
void GorakCardUpgrade(const std::string& gorakCardId, Callback callback, Sender sender);
void GorakCardsUpgradeAll(Callback callback, Sender sender);
void SummonGacha(const std::string& banner, int summonAmount, bool useGorakSouls, Callback callback,
                 Sender sender);
void GorakResearchTreeList(Callback callback, Sender sender);
void SetGorakResearchTree(const Dict& treeDict, Callback callback, Sender sender);
void RaidCardResearchTreeList(Callback callback, Sender sender);
void SetRaidCardResearchTree(const Dict& treeDict, Callback callback, Sender sender);

}  // namespace ServerAPI
