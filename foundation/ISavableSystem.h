#pragma once
// Marks a participant of the system save file, which holds purchase state only.
#include "foundation/ISavable.h"

class ISavableSystem : public ISavable<ISavableSystem> {};
