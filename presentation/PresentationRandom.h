#pragma once
// The random numbers of what is only seen and heard (shake offsets, burst jitter, sound picks).
// Kept apart from the game's shared generator, so that a shake drawn in one frame or the next
// never changes what the game itself draws.
#include <random>

std::mt19937& PresentationRandom();
float PresentationUniform(float low, float high);
