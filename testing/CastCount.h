#pragma once
// Counts the runtime's class-hierarchy casts (a `dynamic_cast` the compiler could not settle)
// made anywhere in a test program, so a test can show a frame path makes none. The count comes
// from replacing the runtime's cast entry point in the program that links the `cast_count`
// library (a test program opts in with skyrend_test_libs(<folder> skyrend_cast_count)).
#include <cstdint>

namespace testing_support {

// Whether casts are counted in this program: the entry point is replaced on runtimes that name
// it (the Itanium C++ ABI's, as GCC's and Clang's on Linux); a test skips when not.
bool CastCountingAvailable();
int64_t CastsSoFar();

// The casts made while it lives.
class CastCount {
 public:
  CastCount() : start_(CastsSoFar()) {}
  int64_t casts() const { return CastsSoFar() - start_; }

 private:
  int64_t start_;
};

}  // namespace testing_support
