// Staff-object lookups and the note tool's click, until their modules
// land: no element is found under a point, selecting marks the element's
// selected bit, and the note tool's click is counted.
#include "SCleBat.h"
#include "BREPOBJ.h"
#include "Portees.h"

#define FAIBLE __attribute__((weak))

enum { kBitSelectionne = 0x20 };

int32_t gNbClicsOutilNoteProvisoire = 0;

FAIBLE int32_t ChercheElementPoint(SDoc *, PorteeHdl, int32_t, Point, int16_t, int16_t) { return -1; }

FAIBLE void SelectionneElement(PorteeHdl portee, int32_t i, Boolean, Boolean)
{
    if (portee && i >= 0 && i < (*portee)->nbElements)
        ((EltPortee *)*(*portee)->elements)[i].drapeaux |= kBitSelectionne;
}

FAIBLE void CliqueOutilNote(SDoc *, PorteeHdl, Point, int32_t, Boolean) { gNbClicsOutilNoteProvisoire++; }

FAIBLE Boolean LitElementPressePapiers(PorteeHdl, int16_t *, EltPortee *) { return false; }
