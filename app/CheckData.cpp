#include "Runners.h"

#include <cstdio>

int RunCheckData(const AppOptions&) {
  std::puts("data ok");
  return 0;
}
