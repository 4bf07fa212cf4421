// Weak stand-ins for the services of unbuilt subsystems that the bar-editing
// modules call. Where the score model already holds what a service works on
// (elements, bar tables) the stand-in does the least real work;
// otherwise it only records the call.
#include "InsertionMesuresProvisoire.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "Memory.h"
#include "Portees.h"
#include "Renvois.h"
#include "SINSTRUM.h"
#include "SSELECT.h"
#include "InsertionMesures.h"
#include "TempsElements.h"

#include <cstring>

#define PROVISOIRE __attribute__((weak))

namespace {

enum { kTailleJournal = 4096 };
AppelProvisoire sJournal[kTailleJournal];
int32_t sNbAppels;

void Note(const char *nom, int32_t a = 0, int32_t b = 0, int32_t c = 0, int32_t d = 0)
{
    // A full journal keeps its first calls: tests look at short runs.
    if (sNbAppels < kTailleJournal)
        sJournal[sNbAppels++] = {nom, a, b, c, d};
}

int32_t IndexPortee(PorteeHdl portee) { return portee ? (*portee)->index : -1; }

} // namespace

PROVISOIRE int32_t GetNbAppelsProvisoires(const char *nom)
{
    int32_t n = 0;
    for (int32_t i = 0; i < sNbAppels; i++)
        n += strcmp(sJournal[i].nom, nom) == 0 ? 1 : 0;
    return n;
}

PROVISOIRE AppelProvisoire GetDernierAppelProvisoire(const char *nom)
{
    for (int32_t i = sNbAppels - 1; i >= 0; i--)
        if (strcmp(sJournal[i].nom, nom) == 0)
            return sJournal[i];
    return AppelProvisoire{"", 0, 0, 0, 0};
}

PROVISOIRE void RemetAZeroAppelsProvisoires(void) { sNbAppels = 0; }

PROVISOIRE void NoteAppelProvisoire(const char *nom, int32_t a, int32_t b, int32_t c, int32_t d)
{
    Note(nom, a, b, c, d);
}


PROVISOIRE void DecaleIntervalleTemps(PartitionHdl, int16_t mesure, int16_t n, int32_t ticks)
{
    Note("DecaleIntervalleTemps", mesure, n, ticks);
}


namespace {
int16_t sBornes[2] = {1, kBorneMesureMax};
}
PROVISOIRE void GetBornesMesuresDocument(SDoc *, int16_t *premiere, int16_t *derniere)
{
    *premiere = sBornes[0];
    *derniere = sBornes[1];
}
PROVISOIRE void SetBornesMesuresDocument(SDoc *, int16_t premiere, int16_t derniere)
{
    sBornes[0] = premiere;
    sBornes[1] = derniere;
}


PROVISOIRE void RemetTexteParoles(PorteeHdl portee, int16_t ligne, int16_t mesure, Handle)
{
    Note("RemetTexteParoles", IndexPortee(portee), ligne, mesure);
}

PROVISOIRE void RelieElementsPortee(PorteeHdl portee) { Note("RelieElementsPortee", IndexPortee(portee)); }
PROVISOIRE void ActualiseDonneesPortee(PorteeHdl portee) { Note("ActualiseDonneesPortee", IndexPortee(portee)); }

// The least of the rewrite: the staff's instrument takes the transposition
// and the notes of every staff playing it move the other way, so that they
// sound as before. Drum kits keep their notes.
PROVISOIRE void RemplaceInstrumentsPortee(PartitionHdl partition, PorteeHdl portee, int16_t intervalle, int16_t mode)
{
    Note("RemplaceInstrumentsPortee", IndexPortee(portee), intervalle, mode);
    if (!partition || !portee || !(*partition)->instruments)
        return;
    const int16_t slot = (*portee)->indexInstrument;
    if (slot < 0 || slot >= (*partition)->nbInstruments || (*partition)->instruments[slot].batterie)
        return;
    const int32_t ecart = intervalle - (*partition)->instruments[slot].transposition;
    (*partition)->instruments[slot].transposition = intervalle;
    if (ecart == 0)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->indexInstrument != slot || !(*p)->elements)
            continue;
        EltPortee *e = (EltPortee *)*(*p)->elements;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            if (e[i].hauteur < 0)
                continue;
            const int32_t h = e[i].hauteur - ecart;
            e[i].hauteur = (int8_t)(h < 0 ? 0 : h > 127 ? 127 : h);
        }
    }
}

