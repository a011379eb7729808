#pragma once
// Marks a participant of the system save file, which holds purchase state only.
#include "data/ISavable.h"
#include "data/SaveDict.h"

class ISavableSystem : public ISavable<ISavableSystem> {};
