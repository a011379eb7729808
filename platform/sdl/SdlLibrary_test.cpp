#include "platform/sdl/SdlLibrary.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

namespace platform::sdl {
namespace {

bool Mapped(const char* soname) {
  void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
  if (handle) dlclose(handle);
  return handle != nullptr;
}

TEST(SdlLibraryTest, NothingIsMappedUntilFirstUseThenEachTableIsComplete) {
  if (LoadedCore() != nullptr) GTEST_SKIP() << "an earlier test in this process opened SDL";
  // The program links none of them: a run that never opens a window never maps them.
  for (const char* soname :
       {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libSDL2_image-2.0.so.0"}) {
    EXPECT_FALSE(Mapped(soname)) << soname;
  }

  const Image* image = LoadImage();
  ASSERT_NE(image, nullptr);
  EXPECT_NE(image->IMG_Load_RW, nullptr);
  EXPECT_TRUE(Mapped("libSDL2_image-2.0.so.0"));
  EXPECT_FALSE(Mapped("libSDL2_ttf-2.0.so.0"));
  // Opening a companion opened SDL2 itself, and asking again gives the same table.
  const Core* core = LoadedCore();
  ASSERT_NE(core, nullptr);
  EXPECT_EQ(LoadCore(), core);
  EXPECT_NE(core->SDL_GetError, nullptr);
  EXPECT_NE(core->SDL_UnlockAudioDevice, nullptr);

  const Ttf* ttf = LoadTtf();
  ASSERT_NE(ttf, nullptr);
  EXPECT_NE(ttf->TTF_SizeUTF8, nullptr);
  EXPECT_EQ(LoadTtf(), ttf);
}

}  // namespace
}  // namespace platform::sdl
