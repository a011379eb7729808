#pragma once
// For screen cases of the welcome back (the prestige's and the holiday event's): an eight-hour
// walk from stage 250, its gold waiting as a return stores it.

namespace WelcomeBackScreenCase {

// Opens the welcome back of that walk, its video walk `videoSneaks` sneaks long; false when
// it could not (the panel opens only with gold to pay).
bool Open(int videoSneaks);
// Takes the waiting gold back, so the cases after it open no welcome back.
void Close();

}  // namespace WelcomeBackScreenCase
