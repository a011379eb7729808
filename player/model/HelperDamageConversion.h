#pragma once

// How the heroes' damage feeds a tap-based attack.
enum class HelperDamageConversion { None = -1, ZezadEvudiz = 0, ShadowClone = 1, Dagger = 2,
                                    GoldGun = 3 };
