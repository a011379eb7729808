#include <cstdio>

int main() {
  std::puts("skyrend-server: not built yet");
  return 0;
}
