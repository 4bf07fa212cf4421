// The element-options dialog (dialog 1043) that Score Options' "Options..."
// button opens on its options template. Its module is not written yet; the
// weak definition in OptionsElementProvisoire.cpp stands in until it is.
#pragma once

#include "BREPOBJ.h"
#include "TeloTypes.h"

// Edits the option bits and values of an element template; true when
// confirmed. The stand-in changes nothing and answers false, so the
// option that button ticks stays unticked.
Boolean DialogueOptionsElement(EltPortee *modele);
