#include <cstdio>
int main(int, char**) {
  std::puts("Refugio");
  return 0;
}
