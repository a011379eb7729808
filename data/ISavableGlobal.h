#pragma once
// Marks a participant of the global save file.
#include "data/ISavable.h"
#include "data/SaveDict.h"

class ISavableGlobal : public ISavable<ISavableGlobal> {};
