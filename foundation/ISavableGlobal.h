#pragma once
// Marks a participant of the global save file.
#include "foundation/ISavable.h"
#include "foundation/SaveDict.h"

class ISavableGlobal : public ISavable<ISavableGlobal> {};
