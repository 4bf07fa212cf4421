#include "EntreePasAPas.h"

#include "BREPOBJ.h"
#include "BreCaptureMidi.h"
#include "BreClavierEtat.h"
#include "BreClavierMap.h"
#include "BreDocument.h"
#include "BreEnregistrementMidi.h"
#include "BrePaletteEdite.h"
#include "BrePanes.h"
#include "BreProtection.h"
#include "BreSaisiePas.h"
#include "BreSaisiePasProvisoire.h"
#include "Portees.h"
#include "Preferences.h"
#include "TimeManager.h"
#include "TypesPortees.h"

namespace {

enum { kOrthographeNote = 2 };

uint32_t sDernierTickEntree = 0;

const LiaisonClavier *Table(void)
{
    return TableClavier && *TableClavier ? reinterpret_cast<const LiaisonClavier *>(*TableClavier) : nullptr;
}

} // namespace

int16_t ChercheRaccourciClavier(int16_t cle, uint16_t modifiers, Boolean repli)
{
    const LiaisonClavier *l = Table();
    if (!l)
        return -1;
    for (int16_t i = 0; i < NbTouchesClavier; i++)
        if (l[i].cle == cle && (uint16_t)l[i].modifiers == modifiers)
            return i;
    if (repli)
        for (int16_t i = 0; i < NbTouchesClavier; i++)
            if (l[i].cle == cle && l[i].modifiers == 0)
                return i;
    return -1;
}

int16_t ChercheRaccourciMidi(int16_t note)
{
    const LiaisonClavier *l = Table();
    if (!l || note <= 0)
        return -1;
    for (int16_t i = 0; i < NbTouchesClavier; i++)
        if (l[i].noteMidi == note)
            return i;
    return -1;
}

uint32_t GetDernierTickEntree(void) { return sDernierTickEntree; }
void SetDernierTickEntree(uint32_t tick) { sDernierTickEntree = tick; }

int16_t EntreNotePasAPas(SDoc *doc, int16_t hauteur, int16_t velocite, Boolean jouer, Boolean silencieux)
{
    if (CaptureMidiActive())
        return 0;
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || (*p)->nbPortees <= 0 || hauteur < 0 || hauteur > 127)
        return 0;
    const LongRect s = (*p)->selection;
    const int16_t k = s.top >= 0 && s.top < (*p)->nbPortees ? (int16_t)s.top : 0;
    PorteeHdl portee = (*p)->portees[k];
    if (!portee)
        return 0;
    const TypePortee type = (*portee)->type;
    if (type == kPorteeBatterie || type == kPortePisteAudio)
        return 0;
    const uint32_t temps = s.left > 0 ? (uint32_t)s.left : 0;
    if (Prefs.ClavierSensitif) {
        if (!silencieux)
            NoteEnfonceeTempsReel(doc, portee, hauteur, velocite, (int32_t)temps, 0);
        return 0;
    }
    if (InsereNoteEnregistrement(portee, hauteur, velocite, kOrthographeNote, temps, 1, jouer) < 0)
        return 0;
    sDernierTickEntree = TickCount();
    return 1;
}

namespace {

// The pane of the front score window that takes keyboard notes, null when
// none may.
SDoc *PaneEntreeClavier(void)
{
    if (!IsEntreeMidiActive())
        return nullptr;
    SDoc *devant = GetFrontDocument();
    if (!devant)
        return nullptr;
    SDoc *pane = GetActivePane(devant);
    if (!pane)
        pane = devant;
    // A protected document refuses quietly: the keyboard is played with the
    // button held, where a password prompt cannot come.
    if (DocumentVerrouille(devant, 0))
        return nullptr;
    const int16_t mode = GetModeEditionCourant();
    if (mode == kOutilAucun || mode == (int16_t)0xFFFF)
        return nullptr;
    return pane;
}

} // namespace

Boolean EntreNoteClavier(int16_t hauteur)
{
    SDoc *pane = PaneEntreeClavier();
    if (!pane)
        return false;
    return EntreNotePasAPas(pane, hauteur, kVelociteEntreeClavier, Prefs.EchoNotePosee != 0, 0) == 1;
}

void RelacheNoteClavier(int16_t hauteur)
{
    if (!Prefs.ClavierSensitif || hauteur < 0 || hauteur > 127)
        return;
    SDoc *pane = PaneEntreeClavier();
    if (pane)
        NoteRelacheeTempsReel(pane, TickCount(), hauteur);
}
