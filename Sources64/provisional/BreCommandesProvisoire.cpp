// Weak stand-ins for the services that the menu commands and the key
// handlers call in subsystems not built yet: each records its call for the
// tests and answers "nothing done".
#include "BreCommandesProvisoire.h"
#include "BrePaletteEdite.h"
#include "BreClavierVirtuel.h"

#include "BREPOBJ.h"
#include "Memory.h"
#include "PrintingMgr.h"
#include "BreCommandes.h"
#include "BreDocument.h"
#include "BreClavierMap.h"
#include "BreMarqueursPisteNumerique.h"
#include "BreImportFichierAudio.h"
#include "BreTraitementsPiste.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreLiaison.h"
#include "BrePaletteDivers.h"
#include "BreSaisiePas.h"
#include "BreTouches.h"
#include "Portees.h"
#include "Preferences.h"
#include "SVUEPAGE.h"
#include "SCONTENU.h"
#include "MiseAJourPartition.h"
#include "BreEnTete.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {

enum { kTailleJournal = 4096 };
AppelCommande sJournal[kTailleJournal];
int32_t sNbAppels;

void Note(const char *nom, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0)
{
    // A full journal keeps its first calls: tests look at short runs.
    if (sNbAppels < kTailleJournal)
        sJournal[sNbAppels++] = {nom, a, b, c, d};
}

} // namespace

PROVISOIRE int32_t GetNbAppelsCommandes(const char *nom)
{
    int32_t n = 0;
    for (int32_t i = 0; i < sNbAppels; i++)
        n += strcmp(sJournal[i].nom, nom) == 0 ? 1 : 0;
    return n;
}

PROVISOIRE AppelCommande GetDernierAppelCommandes(const char *nom)
{
    for (int32_t i = sNbAppels - 1; i >= 0; i--)
        if (strcmp(sJournal[i].nom, nom) == 0)
            return sJournal[i];
    return AppelCommande{};
}

PROVISOIRE void RemetAZeroAppelsCommandes(void) { sNbAppels = 0; }

PROVISOIRE void NoteAppelCommande(const char *nom, int32_t a, int32_t b, int32_t c, int32_t d) { Note(nom, a, b, c, d); }






PROVISOIRE void DialogueVoixPortee(SDoc *, PorteeHdl)
{
    Note("DialogueVoixPortee");
}






