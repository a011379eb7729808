#pragma once
// Whether particle systems move their particles each frame (on by default). A run that draws
// nothing turns it off: particles only serve the picture, and nothing else reads them.
namespace platform {

void SetParticlesSimulated(bool simulated);
bool ParticlesSimulated();

}  // namespace platform
