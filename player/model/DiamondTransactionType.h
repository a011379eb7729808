#pragma once

// The diamond channel of an addition or a spend; dropped diamonds keep it until collected.
enum class DiamondTransactionType { Server = 0, Local = 1, Achievement = 2, Fairy = 3,
                                    ChallengeCurrency = 4 };
