/*
 * Instantiates the ordered JSON type that Json.h declares extern.
 */
#include "platform/net/Json.h"

template class nlohmann::basic_json<nlohmann::ordered_map>;
