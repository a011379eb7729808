#pragma once
// One raid fight without a window, on a clock that moves a frame at a time: fixed taps on parts
// drawn from one seeded generator, then one JSON line with the attack's totals and the lists the
// attack log sends. The same arguments give the same line.
#include <ostream>
#include <string>
#include <vector>

// `args` are the flags after "--raid-sim": --type practice, --tier T, --level L,
// --deck Card:level,..., --taps N, and --seed S where the program has not taken it already
// (`seed` otherwise). Returns the exit code (2 for bad flags).
int RunRaidSimulation(const std::vector<std::string>& args, unsigned seed, std::ostream& out,
                      std::ostream& err);
