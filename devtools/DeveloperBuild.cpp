/*
 * Sets the flag's starting value; tests change it while running.
 */
#include "devtools/DeveloperBuild.h"

#ifdef SKYREND_DEVELOPER_BUILD
bool DeveloperBuild::enabled = true;
#else
bool DeveloperBuild::enabled = false;
#endif
