// Stand-ins for staff and bar-table fields the page drawing reads before
// their modules carry them: the big-bar-numbers switch. Weak: the real
// routines replace them at link time. Provisional.
#pragma once

#include "BreDocument.h"
#include "Dialogs.h"
#include "DialoguesNoms.h"
#include "Events.h"
#include "PremiereMesurePage.h"

struct Portee;
typedef Portee **PorteeHdl;

// The document's big-bar-numbers switch (off).
Boolean GetGrosNumerosMesuresDocument(SDoc *doc);

// Whether the print password is refused (the settings dialog answers what
// SetReponseDialoguesProvisoires chose).
void SetVerrouImpressionProvisoire(Boolean verrouille);
// True when the document is protected against printing and the password
// was not given.
Boolean DocumentVerrouilleImpression(SDoc *doc);
