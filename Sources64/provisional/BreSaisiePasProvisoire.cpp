// Weak stand-ins for step and held-note entry: insertion as the recording
// would do it (an eighth note), the insertion point set directly on the
// score's selection, the dialogs and drawing only recorded.
#include "BreSaisiePasProvisoire.h"

#include "BREPOBJ.h"
#include "BreCommandesProvisoire.h"
#include "BreDocument.h"
#include "Portees.h"

__attribute__((weak)) int32_t InsereNoteEnregistrement(PorteeHdl portee, int16_t hauteur, int16_t velocite,
                                                       int16_t orthographe, uint32_t temps, Boolean nouvelle,
                                                       Boolean)
{
    NoteAppelCommande("InsereNoteEnregistrement", hauteur, velocite, (int32_t)temps, nouvelle);
    if (!portee)
        return -1;
    EltPortee e = {};
    InitElementPortee(portee, &e, (int8_t)hauteur, 20160);
    e.velocite = (uint8_t)velocite;
    e.orthographe = (uint8_t)orthographe;
    return nouvelle ? InsereElementAuTemps(portee, &e, temps, 0, 0, 0) : InsereNote(portee, &e, temps, 0);
}

__attribute__((weak)) void PlacePointInsertionPortee(SDoc *doc, uint32_t temps, int16_t portee, Boolean, Boolean)
{
    if (!doc || !doc->partitionCourante)
        return;
    LongRect &s = (*doc->partitionCourante)->selection;
    s.left = s.right = (int32_t)temps;
    s.top = s.bottom = portee;
}

__attribute__((weak)) void SignaleRefusInsertion(SDoc *, PorteeHdl) { NoteAppelCommande("SignaleRefusInsertion", 0, 0, 0, 0); }

__attribute__((weak)) void DialogueMesurePortee(SDoc *, PorteeHdl, uint32_t temps)
{
    NoteAppelCommande("DialogueMesurePortee", (int32_t)temps, 0, 0, 0);
}

__attribute__((weak)) void ApercuElementPartition(SDoc *, PorteeHdl, uint32_t temps)
{
    NoteAppelCommande("ApercuElementPartition", (int32_t)temps, 0, 0, 0);
}

__attribute__((weak)) uint8_t GetAlterationPaletteSaisie(void) { return 0; }
