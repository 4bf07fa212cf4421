// Stand-ins for what the event loop calls of other modules, until those
// modules exist. Every one is weak, so the real routine replaces it at link
// time; most do nothing and answer "none". Provisional. Main thread only.
#include "BreEvenementsProvisoire.h"
#include "BreDocument.h"
#include "BreMain.h"
#include "BreFenetre.h"
#include "Controls.h"
#include "MenuSelect.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))









