// Stand-ins for the page-layout view, the text lines and the dialog kit as
// the layout adjustments and the page objects see them.
#include "TableEvthProvisoire.h"

#include "BreDocument.h"
#include "BREPOBJ.h"
#include "Memory.h"
#include "Portees.h"
#include "SRESOLUT.h"
#include "TablaturePortee.h"
#include "VuePartition.h"

#include <string.h>
#include <vector>

#define PROVISOIRE __attribute__((weak))

namespace {
struct ReglagesDocument {
    SDoc *doc;
    ReglageMiseEnPage reglages[kNbReglagesMiseEnPage];
};
// One entry per document, matched by its address alone; nothing here removes an entry.
std::vector<ReglagesDocument> sReglages;
} // namespace

// Searches the list for the document and appends an entry on its first request. The returned array
// lives inside the vector, so the pointer holds only until a call for another new document makes
// the vector grow; fetch it again instead of keeping it.
PROVISOIRE ReglageMiseEnPage *GetReglagesMiseEnPage(SDoc *doc)
{
    for (ReglagesDocument &r : sReglages)
        if (r.doc == doc)
            return r.reglages;
    sReglages.push_back({doc, {}});
    return sReglages.back().reglages;
}

PROVISOIRE void OperationLigneTexteMesures(PorteeHdl, int16_t, int16_t, int16_t, int16_t) {}

// The staff's own values that the codes adjust, unscaled, and their
// resolution-scaled copies.
PROVISOIRE int32_t GetValeurPropreEvth(PorteeHdl portee, int32_t code)
{
    Portee *p = *portee;
    switch (code) {
    case 'H':
        return p->hauteur;
    case 'B':
        return p->espacement;
    case 'N':
        return p->etendueParoles;
    case 'A':
        // Codes A and P keep no unscaled value, so it is worked back from a scaled copy, from the
        // resolution for A and from the staff size for P. Rounding can make the result differ
        // slightly from the value that was set.
        return EchelleResolutionInverse(p->espaceExtra[0]);
    case 'P':
        return EchelleTaillePorteeInverse(p->partition, p->espaceExtra2);
    case 'T': {
        TablaturePorteeHdl t = (TablaturePorteeHdl)p->tablature;
        // A staff without tablature reads as 0, the same answer as an unknown code.
        return t ? (*t)->espacement : 0;
    }
    }
    return 0;
}

// Takes an unscaled value and refreshes the scaled copies along with it, so that window and layout
// fields stay in step. Which fields exist depends on the code: H and B have all three, while the
// others store only some of them. An unknown code changes nothing.
PROVISOIRE void SetValeurPropreEvth(PorteeHdl portee, int32_t code, int32_t valeur)
{
    Portee *p = *portee;
    const int32_t resolution = EchelleResolution(valeur);
    const int32_t taille = EchelleTaillePortee(p->partition, valeur);
    switch (code) {
    case 'H':
        p->hauteur = (uint16_t)valeur;
        p->hauteurFenetre = (int16_t)resolution;
        p->hauteurLayout = (int16_t)taille;
        break;
    case 'B':
        p->espacement = (int16_t)valeur;
        p->espacementFenetre = (int16_t)resolution;
        p->espacementLayout = (int16_t)taille;
        break;
    case 'N':
        p->etendueParoles = (int16_t)valeur;
        break;
    case 'A':
        p->espaceExtra[0] = (int16_t)resolution;
        p->espaceExtra[1] = (int16_t)taille;
        break;
    case 'P':
        p->espaceExtra2 = (int16_t)taille;
        break;
    // The tablature record keeps its own spacing and a resolution copy, with no staff-size copy;
    // without a tablature the value is dropped.
    case 'T': {
        TablaturePorteeHdl t = (TablaturePorteeHdl)p->tablature;
        if (t) {
            (*t)->espacement = (uint16_t)valeur;
            (*t)->espacementResolution = (uint16_t)resolution;
        }
        break;
    }
    }
}

// Overwrites one scaled copy with a value the caller has already scaled. For B and T the unscaled
// value stays as it was, so GetValeurPropreEvth still returns the old one; for A and P that
// function derives its answer from the field written here. H and N have no case and are ignored.
PROVISOIRE void SetCopieEchelleEvth(PorteeHdl portee, int32_t code, int32_t valeurEchelle)
{
    Portee *p = *portee;
    switch (code) {
    case 'B':
        p->espacementFenetre = (int16_t)valeurEchelle;
        break;
    case 'A':
        p->espaceExtra[0] = (int16_t)valeurEchelle;
        break;
    // This copy is scaled by staff size, unlike those of the other codes here, which are scaled by
    // resolution.
    case 'P':
        p->espaceExtra2 = (int16_t)valeurEchelle;
        break;
    case 'T': {
        TablaturePorteeHdl t = (TablaturePorteeHdl)p->tablature;
        if (t)
            (*t)->espacementResolution = (uint16_t)valeurEchelle;
        break;
    }
    }
}
