// The application's window list is built (shell/BreFenetre.h); its callers
// reach it through here.
#pragma once

#include "BreDocument.h"
#include "BreFenetre.h"
