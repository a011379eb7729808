#pragma once
// Where a scene component comes in its scene (see SceneComponents), declared where it registers:
// SceneOrder::After("GameController"), SceneOrder::Before("Hud"), both chained, or First() /
// Last(). Objects are made in the sorted order and, since a scene build holds Awake back until
// it is done, they awake in it too: a component whose Awake needs another one awake comes after
// it. A component names only components of its own folder or the folders it includes from, so
// every program that has it has them too; the reason for each constraint is the comment at it.
#include "foundation/DeclaredOrder.h"

namespace SceneOrder {

using DeclaredOrder::After;
using DeclaredOrder::Before;
using DeclaredOrder::First;
using DeclaredOrder::Last;
using Place = DeclaredOrder::Place;

}  // namespace SceneOrder
