#pragma once
// Where this build's checkout and build folder lie. One source the build generates defines these
// (cmake/BuildPaths.cmake), not definitions on every compiler command line: a second checkout then
// compiles every other file to the same object, and the compiler cache serves it.

#include <string>

namespace platform {

class BuildPaths {
 public:
  // The built-in resources: <checkout>/resources.
  static std::string ResourceDir();
  // What the build draws and synthesises: <build>/art and <build>/audio.
  static std::string ArtDir();
  static std::string AudioDir();
  // The checkout and the build folder themselves, for the test programs and the benchmarks: only
  // they link the source that defines these two.
  static std::string SourceDir();
  static std::string BinaryDir();
};

}  // namespace platform
