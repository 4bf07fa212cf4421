// What the page drawing reads of other modules: the document, its print
// password check and the page numbering.
#pragma once

#include "BreDocument.h"
#include "BreProtection.h"
#include "Dialogs.h"
#include "DialoguesNoms.h"
#include "Events.h"
#include "PremiereMesurePage.h"

struct Portee;
typedef Portee **PorteeHdl;

