#include <cstdio>

int main() {
  std::puts("skyrend");
  return 0;
}
