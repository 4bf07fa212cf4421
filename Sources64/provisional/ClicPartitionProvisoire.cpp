// Least forms of the bar band's handle and bar-line hit tests: the point
// is never on them. Provisional.
#include "ClicPartitionProvisoire.h"

#define PROVISOIRE __attribute__((weak))

PROVISOIRE Boolean TesteClicPoigneeMesure(SDoc *, Point) { return false; }
PROVISOIRE Boolean TesteClicBarreMesure(SDoc *, Point) { return false; }
