// Scale degrees of notes and the chord-side refreshes of a key change.
#include "ServicesAccordsProvisoire.h"
#include "Alterations.h"
#include "BREPOBJ.h"
#include "TonalitesCles.h"

#include <vector>

static int32_t gNbActualisationsNomsAccords;

void ActualiseBandeauSiMarque(PartitionHdl partition)
{
    // No band is drawn yet: nothing is pending.
    (void)partition;
}

void ActualiseNomsAccords(SDoc *pane)
{
    (void)pane;
    gNbActualisationsNomsAccords++;
}

int32_t GetNbActualisationsNomsAccords(void) { return gNbActualisationsNomsAccords; }

void ActualiseVuesDependantes(PartitionHdl partition) { (void)partition; }

// Pitch of each degree of the key counted from the tonic, rising.
static void HauteursDegres(const Tonalite *t, int16_t hauteurs[7])
{
    for (int k = 0; k < 7; k++) {
        const int lettre = (t->degreTonique + k) % 7;
        hauteurs[k] = (int16_t)(kDemiTonsDegres[lettre] + GetDecalageAlteration(t->alterations[lettre]));
        if (k > 0)
            while (hauteurs[k] < hauteurs[k - 1])
                hauteurs[k] = (int16_t)(hauteurs[k] + 12);
    }
}

static int16_t Classe(int32_t h) { return (int16_t)(((h % 12) + 12) % 12); }

int32_t GetDegreNote(const EltPortee *note, const Tonalite *t, int16_t *degre, int16_t *alteration, int16_t *octave)
{
    int16_t hauteurs[7];
    HauteursDegres(t, hauteurs);
    const uint8_t code = note->orthographe & 7;
    const int16_t decalageNote = GetDecalageAlteration(code);
    int16_t d = -1, a = 0;
    for (int16_t k = 0; k < 7 && d < 0; k++) {
        const int lettre = (t->degreTonique + k) % 7;
        if (Classe(hauteurs[k]) == Classe(note->hauteur) &&
            (code == 2 || decalageNote == GetDecalageAlteration(t->alterations[lettre])))
            d = k;
    }
    if (d < 0 && code != 2)
        for (int16_t k = 0; k < 7 && d < 0; k++) {
            const int lettre = (t->degreTonique + k) % 7;
            const int16_t decalageCle = GetDecalageAlteration(t->alterations[lettre]);
            if (Classe(note->hauteur - decalageNote) == Classe(hauteurs[k] - decalageCle)) {
                d = k;
                a = (int16_t)(decalageNote - decalageCle);
            }
        }
    if (d < 0) {
        int16_t meilleur = 99;
        for (int16_t k = 0; k < 7; k++) {
            int16_t e = (int16_t)(Classe(note->hauteur) - Classe(hauteurs[k]));
            if (e < 0)
                e = (int16_t)-e;
            if (e < meilleur) {
                meilleur = e;
                d = k;
            }
        }
        a = (int16_t)((note->hauteur - hauteurs[d] + 36) % 12);
    }
    if (degre)
        *degre = d;
    if (alteration)
        *alteration = a;
    *octave = (int16_t)((note->hauteur - hauteurs[0]) / 12);
    return 1;
}

int32_t SetNoteDegre(EltPortee *note, const Tonalite *t, int16_t degre, int16_t alteration, int16_t octave)
{
    int32_t lettre = t->degreTonique + degre;
    while (lettre > 6) {
        lettre -= 7;
        octave++;
    }
    int32_t h = kDemiTonsDegres[lettre] + GetDecalageAlteration(t->alterations[lettre]) + 12 * octave;
    h = h < 0 ? 0 : (h > 127 ? 127 : h);
    h += alteration;
    h = h < 0 ? 0 : (h > 127 ? 127 : h);
    uint8_t code = 2;
    if (alteration != 0) {
        switch (GetDecalageAlteration(t->alterations[lettre]) + alteration) {
        case 1: code = 1; break;
        case -1: code = 3; break;
        case 2: code = 4; break;
        case -2: code = 5; break;
        default: code = 0; break;
        }
    }
    note->hauteur = (int8_t)h;
    note->orthographe = (uint8_t)((note->orthographe & ~7) | code);
    return 1;
}

static std::vector<AppelTransposeAccords> gAppels;

void TransposeAccordsMesures(PartitionHdl partition, int16_t premiereMesure, int16_t derniereMesure, int16_t intervalle,
                             const Tonalite *tonalite)
{
    (void)partition;
    gAppels.push_back({0, premiereMesure, derniereMesure, -1, -1, intervalle,
                       tonalite ? GetNumeroTonalite(tonalite) : (int16_t)-1});
}

void TransposeObjetsAccords(PartitionHdl partition, uint32_t debut, int16_t premierePortee, uint32_t fin,
                            int16_t dernierePortee, int16_t intervalle, const Tonalite *tonalite)
{
    (void)partition;
    gAppels.push_back({1, (int32_t)debut, (int32_t)fin, premierePortee, dernierePortee, intervalle,
                       tonalite ? GetNumeroTonalite(tonalite) : (int16_t)-1});
}

int32_t GetNbAppelsTransposeAccords(void) { return (int32_t)gAppels.size(); }
AppelTransposeAccords GetAppelTransposeAccords(int32_t i) { return gAppels[(size_t)i]; }
void RemetAZeroAppelsTransposeAccords(void)
{
    gAppels.clear();
    gNbActualisationsNomsAccords = 0;
}

static int32_t gNbMenusEtiquette = 0;

Boolean MenuEtiquetteAccord(PorteeHdl portee, int16_t mesure, char *etiquette, int16_t longueur)
{
    (void)portee;
    (void)mesure;
    (void)etiquette;
    (void)longueur;
    gNbMenusEtiquette++;
    return false;
}

int32_t GetNbAppelsMenuEtiquetteAccord(void) { return gNbMenusEtiquette; }
