#include "data/SaveModelHooks.h"

SaveModelHooks& SaveModelHooks::Get() {
  static SaveModelHooks hooks;
  return hooks;
}
