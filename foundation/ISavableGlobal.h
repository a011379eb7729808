#pragma once
// Marks a participant of the global save file.
#include "foundation/ISavable.h"

class ISavableGlobal : public ISavable<ISavableGlobal> {};
