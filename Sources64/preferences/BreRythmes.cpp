// Drum models imported as rhythm patterns; see the header.
#include "BreRythmes.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreChoixPredefinis.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreModelesListe.h"
#include "Portees.h"
#include "ReglagesTablatureProvisoire.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <stdio.h>
#include <string.h>

namespace {

enum { kActionRythmes = 83, kMasqueRythmes = 96, kCurseurFleche = 40 };

// The file name without folder and extension.
void NomFichierSeul(const char *chemin, char *nom, size_t taille)
{
    const char *barre = strrchr(chemin, '/');
    snprintf(nom, taille, "%s", barre ? barre + 1 : chemin);
    char *point = strrchr(nom, '.');
    if (point && point != nom)
        *point = 0;
}

// `base`, or "base-1", "base-2"... when `pris` says the name is taken.
template <typename Pris> void NomLibre(const char *base, char *nom, size_t taille, Pris pris)
{
    snprintf(nom, taille, "%s", base);
    for (int n = 1; pris(nom) && n < 10000; n++) {
        char suffixe[16];
        snprintf(suffixe, sizeof suffixe, "-%d", n);
        const size_t garde = taille > strlen(suffixe) + 1 ? taille - strlen(suffixe) - 1 : 0;
        snprintf(nom, taille, "%.*s%s", (int)garde, base, suffixe);
    }
}

// The score's instrument for the model staff's instrument: one of the same
// sound, else a copy named after the pattern.
int16_t InstrumentCible(PartitionHdl partition, const Instrument *source, const char *nomRythme)
{
    const int16_t meme = ChercheInstrumentParSon(partition, source->numeroSon);
    if (meme >= 0)
        return meme;
    const int16_t slot = AlloueInstrument(partition);
    if (slot < 0)
        return -1;
    Instrument *cible = &(*partition)->instruments[slot];
    CopieInstrument(source, cible, false);
    char base[kLongueurNomInstrument];
    snprintf(base, sizeof base, "%.*s-%.*s", 39, nomRythme, 39, source->nom);
    for (char *c = base; *c; c++)
        if (*c == '(' || *c == ')')
            *c = '_';
    char nom[kLongueurNomInstrument];
    NomLibre(base, nom, sizeof nom,
             [&](const char *n) { return ChercheInstrumentParNom(partition, n, slot) >= 0; });
    snprintf((*partition)->instruments[slot].nom, kLongueurNomInstrument, "%s", nom);
    return slot;
}

} // namespace

int16_t ImporteRythmesModele(const char *chemin, PartitionHdl partition, int16_t cible)
{
    if (!chemin || !partition)
        return cible;
    SDoc *modele = ChargeModeleBatterie(chemin);
    if (!modele)
        return cible;
    int16_t index = cible;
    if (index < 0) {
        index = AjouteRythmeGuitare(partition, true);
        if (index < 0) {
            FermeFenetreDocument(modele);
            MarqueAccompagnementModifie(partition);
            SetCurseur(kCurseurFleche);
            return index;
        }
        char base[kTailleNomRythme + 1], nom[kTailleNomRythme + 1];
        NomFichierSeul(chemin, base, sizeof base);
        NomLibre(base, nom, sizeof nom, [&](const char *n) {
            const int16_t trouve = ChercheRythmeGuitare(partition, n);
            return trouve >= 0 && trouve != index;
        });
        NommeRythmeGuitare(partition, index, nom);
    }
    PartitionHdl source = modele->partitionCourante;
    if (source) {
        char nomRythme[kTailleNomRythme + 1] = "";
        if ((*partition)->rythmesGuitare && index < (*partition)->nbRythmesGuitare)
            snprintf(nomRythme, sizeof nomRythme, "%s",
                     ((const RythmeGuitare *)*(*partition)->rythmesGuitare)[index].nom);
        for (int16_t k = 0; k < (*source)->nbPortees; k++) {
            PorteeHdl s = (*source)->portees[k];
            const int16_t slot = s ? (*s)->indexInstrument : -1;
            if (slot < 0 || slot >= (*source)->nbInstruments || !(*source)->instruments)
                continue;
            const Instrument copie = (*source)->instruments[slot];
            (*s)->indexInstrument = InstrumentCible(partition, &copie, nomRythme);
        }
        RemplitRythmeDepuisPartition(source, partition, index);
    }
    FermeFenetreDocument(modele);
    MarqueAccompagnementModifie(partition);
    SetCurseur(kCurseurFleche);
    return index;
}

int16_t ChoisitEtImporteRythmes(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    char chemin[kTailleCheminModele];
    if (!partition || !DialogueChoixModeleBatterie(chemin, sizeof chemin))
        return -1;
    PrepareUndo(doc, kMasqueRythmes, kActionRythmes);
    return ImporteRythmesModele(chemin, partition, -1);
}
