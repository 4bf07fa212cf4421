// The pass over pending staff transpositions. A pending value is in
// semitones; the staff's instruments are rebuilt for it plus the octave part
// of the instrument's own transposition. Every pending value is cleared,
// applied or not, so that a staff that cannot take it does not keep it.
#include "TranspositionAttente.h"
#include "BreSignauxDocument.h"
#include "GroupesCroches.h"
#include "PreferencesGenerales.h"

#include "BREPOBJ.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "SVUEPAGE.h"
#include "BreDocumentModele.h"

enum { kModeVersBas = 1, kModeVersHaut = 2, kToutesPartiesFenetre = 0xF };

uint8_t GetTranspositionEnAttente(PartitionHdl partition)
{
    return partition ? (*partition)->transpositionEnAttente : 0;
}

static int16_t TranspositionInstrument(PartitionHdl partition, PorteeHdl portee)
{
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments || !(*partition)->instruments)
        return 0;
    return (*partition)->instruments[i].transposition;
}

int32_t AppliqueTranspositionEnAttenteRes(PartitionHdl partition)
{
    if (!partition || !(*partition)->transpositionEnAttente)
        return 0;
    (*partition)->transpositionEnAttente = 0;
    Boolean transpose = false;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        const int16_t v = (*portee)->transpositionEnAttente;
        if ((*portee)->type == kPorteeStandard && (*portee)->visible == 1 && v != 0) {
            const int32_t k = TranspositionInstrument(partition, portee);
            // ((k + 120) mod 12) is the part below the octave, so this keeps
            // the octaves of the instrument's transposition.
            const int32_t intervalle = v + k - ((k + 120) % 12);
            RemplaceInstrumentsPortee(partition, portee, (int16_t)intervalle, v < 1 ? kModeVersBas : kModeVersHaut);
            transpose = true;
        }
        (*(*partition)->portees[s])->transpositionEnAttente = 0;
    }
    if (!transpose)
        return 0;
    DocumentModele *doc = (*partition)->document;
    if (!doc)
        return 1;
    if (EstModePage(partition)) {
        SignaleVuesEtContenuAMettreAJour(doc);
        SignaleContenuAMettreAJour(doc, kToutesPartiesFenetre);
    } else {
        SignaleEnTeteAPlacer(doc);
    }
    SignaleDocumentModifie(doc, 1);
    if (AccrocheAuto())
        AccrocheAutoPartition(partition);
    return 1;
}

int32_t AppliqueTranspositionEnAttente(PartitionHdl partition)
{
    AppliqueTranspositionEnAttenteRes(partition);
    return 0;
}
