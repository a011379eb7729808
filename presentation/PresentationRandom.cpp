/*
 * One lazily built generator with a fixed seed feeds these draws, giving a repeatable sequence.
 */
#include "presentation/PresentationRandom.h"

std::mt19937& PresentationRandom() {
  static std::mt19937 generator(0x5eed39u);
  return generator;
}

float PresentationUniform(float low, float high) {
  std::uniform_real_distribution<float> d(low, high);
  return d(PresentationRandom());
}
