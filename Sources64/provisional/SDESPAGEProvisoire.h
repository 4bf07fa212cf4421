// Stand-ins for what the page drawing reads before its module is built:
// the print password. Weak: the real routine replaces it at link time.
// Provisional.
#pragma once

#include "BreDocument.h"
#include "Dialogs.h"
#include "DialoguesNoms.h"
#include "Events.h"
#include "PremiereMesurePage.h"

struct Portee;
typedef Portee **PorteeHdl;

// Whether the print password is refused (the settings dialog answers what
// SetReponseDialoguesProvisoires chose).
void SetVerrouImpressionProvisoire(Boolean verrouille);
// True when the document is protected against printing and the password
// was not given.
Boolean DocumentVerrouilleImpression(SDoc *doc);
