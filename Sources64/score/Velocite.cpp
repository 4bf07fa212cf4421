// Velocity changes of the selection (see Velocite.h).
#include "Velocite.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "TempsElements.h"

// Initial values: 100 percent and an offset of 0 leave velocities as they are, while the fixed
// value and both ends of the ramp give 64.
ReglagesVelocite gReglagesVelocite = {64, 100, 64, 64, 0};

namespace {

const int32_t kMasqueUndoVelocite = 512;
const int16_t kActionVelocite = 19;

// The staff being changed: its index, the start of its first selected
// element and the distance to the start of its last one.
int32_t sPorteePreparee = 65535;
int32_t sDebutSelection = 0;
int32_t sEtendue = 0;

int16_t Borne(int32_t v) { return (int16_t)(v < 0 ? 0 : (v > 127 ? 127 : v)); }

} // namespace

int16_t VelociteFixe(int32_t, int16_t) { return Borne(gReglagesVelocite.fixe); }

// 32-bit arithmetic throughout: a large percentage or offset saturates
// instead of wrapping round to a quiet note.
int16_t VelocitePourcentage(int32_t, int16_t v) { return Borne((int32_t)v * gReglagesVelocite.pourcentage / 100); }

int16_t VelociteDecalage(int32_t, int16_t v) { return Borne((int32_t)v + gReglagesVelocite.decalage); }

int16_t VelociteRampe(int32_t t, int16_t)
{
    const ReglagesVelocite &r = gReglagesVelocite;
    // One selected element, or several at the same time, leave no distance to spread the ramp
    // over: they take its start, and the division below never sees zero.
    if (sEtendue < 1)
        return Borne(r.debutRampe);
    // Linear in time, not in element count: a ramp from 40 to 100 over 960 ticks gives 0.25 * 60 +
    // 40 = 55 at tick 240. The fraction is then dropped.
    const float v = (float)t / (float)sEtendue * (float)(r.finRampe - r.debutRampe) + (float)r.debutRampe;
    return Borne((int32_t)v);
}

// 65535 lies outside the int16_t range, so it cannot equal a staff index and the next element
// forces a new preparation.
void DebutChangementVelocite(void) { sPorteePreparee = 65535; }

// Changes one element, preparing the ramp's start and extent when the staff differs from that of
// the previous call. An index outside the staff is ignored.
void AppliqueVelociteElement(PorteeHdl portee, int32_t i, intptr_t regle, uint8_t *change, int16_t *sortie)
{
    if (change)
        *change = 0;
    (void)sortie;
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return;
    const int16_t index = GetIndexPortee((*portee)->partition, portee);
    if (index != sPorteePreparee) {
        int32_t premier = 0, fin = 0;
        GetSelectionElementsPortee(portee, &premier, &fin);
        if (premier < 0)
            premier = 0;
        if (fin > (*portee)->nbElements)
            fin = (*portee)->nbElements;
        // fin is exclusive, so the last selected element is fin - 1. An empty range gives start 0
        // and extent 0.
        sDebutSelection = premier < fin ? (int32_t)GetTempsElement(portee, premier) : 0;
        sEtendue = fin - 1 > premier ? (int32_t)GetTempsElement(portee, fin - 1) - sDebutSelection : 0;
        sPorteePreparee = index;
        // Done with the preparation, hence once per run of elements on a staff rather than for
        // each note.
        InvalideChantPortee(portee);
    }
    const int32_t t = (int32_t)GetTempsElement(portee, i) - sDebutSelection;
    EltPortee *e = &((EltPortee *)*(*portee)->elements)[i];
    int16_t v = e->velocite;
    switch (regle) {
    case kRegleVelociteFixe:
        v = VelociteFixe(t, v);
        break;
    case kRegleVelocitePourcentage:
        v = VelocitePourcentage(t, v);
        break;
    case kRegleVelociteRampe:
        v = VelociteRampe(t, v);
        break;
    case kRegleVelociteDecalage:
        v = VelociteDecalage(t, v);
        break;
    default:
        // An unknown rule leaves the velocity unchanged.
        return;
    }
    ((EltPortee *)*(*portee)->elements)[i].velocite = (uint8_t)Borne(v);
}

void AppliqueVelociteSelection(DocumentModele *doc, int16_t regle)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    // The undo unit is taken before the first velocity changes, so that it holds the old values.
    PrepareUndo(doc, kMasqueUndoVelocite, kActionVelocite);
    SuspendLecture(partition);
    // Needed even when the same staff is changed twice running: its index would match and the ramp
    // would use the start and extent of the earlier selection.
    DebutChangementVelocite();
    AppliqueSurSelection(partition, AppliqueVelociteElement, nullptr, regle, 0, nullptr);
    ReprendLecture(partition);
    SignaleContenuAMettreAJour(doc, 1);
}
