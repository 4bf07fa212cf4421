// A staff's instrument transposition; see the header.
#include "BreTransposition.h"
#include "BreSignauxDocument.h"

#include "BREPOBJ.h"
#include "BreLiaisonCoule.h"
#include "BreNomsNotes.h"
#include "BrePlayKit.h"
#include "BreChaines.h"
#include "BreTablature.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "SMARQUES.h"
#include "TonalitesCles.h"
#include "TranspositionAttente.h"
#include "TranspositionTonalite.h"

#include <cstdio>
#include <cstring>

namespace {

enum {
    kListePresets = 1056,
    kPresetSansNom = 1,
    kPremierPreset = 2,
    kFinPresets = -9999,
    kNomCourt = 60
};

const char kSuffixeSlot[] = " [Transp]";

} // namespace

// Entry k of the preset list: its number, and its label (the text after the
// first space). False past the list or for an empty entry.
Boolean PresetTransposition(int16_t k, int16_t *valeur, const char **libelle)
{
    if (k < 1 || k > GetNbChainesSTR(kListePresets))
        return false;
    const char *texte = GetIndChaineUTF(kListePresets, k);
    if (!texte || !texte[0])
        return false;
    short v = 0;
    if (sscanf(texte, "%hd", &v) != 1)
        return false;
    const char *espace = strchr(texte, ' ');
    *valeur = v;
    *libelle = espace ? espace + 1 : texte;
    return true;
}

int16_t ChercheRangPresetTransposition(int16_t valeur)
{
    for (int16_t k = kPremierPreset;; k++) {
        int16_t v;
        const char *libelle;
        if (!PresetTransposition(k, &v, &libelle) || v == kFinPresets)
            return kPresetSansNom;
        if (v == valeur)
            return k;
    }
}

void TexteTransposition(int16_t valeur, char *note, int16_t *octave)
{
    const int16_t hauteur = (int16_t)(valeur + 60);
    char nom[kTailleMaxNomNote];
    FormateNomNote(hauteur < 0 ? 0 : hauteur > 127 ? 127 : hauteur, 2, -3, nom);
    // The octave goes in its own item.
    size_t n = strlen(nom);
    while (n > 0 && ((nom[n - 1] >= '0' && nom[n - 1] <= '9') || nom[n - 1] == '-'))
        nom[--n] = 0;
    strcpy(note, nom);
    *octave = (int16_t)(hauteur / 12 - 5);
}

// A note name read alone gives its pitch in octave 4, C4 being 60.
int16_t ValeurTransposition(int16_t hauteurNote, int16_t octave)
{
    return (int16_t)(hauteurNote + 12 * octave - 60);
}

Boolean ChangeTranspositionPortee(DocumentModele *doc, PorteeHdl portee, int16_t valeur, int16_t mode)
{
    // The staff's own score: an import's staff has no document yet.
    PartitionHdl partition = portee && (*portee)->partition ? (*portee)->partition
                             : doc                          ? doc->partitionCourante
                                                            : nullptr;
    if (!partition || !portee || !(*partition)->instruments)
        return false;
    int16_t slot = (*portee)->indexInstrument;
    if (slot < 0 || slot >= (*partition)->nbInstruments)
        return false;
    const int16_t intervalle = (int16_t)((*partition)->instruments[slot].transposition - valeur);
    SuspendLecture(partition);
    Tonalite de, vers;
    GetTonalitePortee(portee, 0, &de);
    TransposeTonaliteDemiTons(&de, intervalle, &vers);
    const uint32_t style = GetStyleMesurePortee(portee, 0);
    const Boolean octaves = intervalle % 12 == 0;
    const int16_t nbMesures = (*partition)->nbMesures;
    if (mode == kTranspositionSonne || mode == kTranspositionArmures) {
        // The written music stays; only the key signatures follow.
        if (!octaves)
            TransposeTonalitesPortee(partition, portee, &de, &vers, 0, nbMesures, kTranspositionTonalites, style,
                                     (uint32_t)mode, true);
    } else {
        if (!octaves)
            TransposeTonalitesPortee(partition, portee, &de, &vers, 0, nbMesures, kTranspositionTonalites, style, 0,
                                     true);
        ResetNomsAccordsGeneres(portee);
        // The written notes move so that the music sounds as before; a
        // pitch stops at 0 or 127, since past them the byte would read as
        // a rest or another staff object.
        // On a tablature the fret moves with the pitch, on the same string;
        // it stops at the open string, and a note without a position
        // (fret byte negative) keeps none.
        const Boolean tablature = HasTablaturePortee(portee);
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            if (e[i].hauteur > 0) {
                const int32_t h = e[i].hauteur + intervalle;
                e[i].hauteur = (int8_t)(h < 0 ? 0 : h > 127 ? 127 : h);
                const int8_t fret = (int8_t)GetCaseElement(&e[i]);
                if (tablature && fret >= 0) {
                    const int32_t f = fret + intervalle;
                    SetCordeCaseElement(&e[i], GetCordeElement(&e[i]), (uint8_t)(f < 0 ? 0 : f > 127 ? 127 : f));
                }
            }
        if ((*portee)->nbElements > 0) {
            ActualiseLiaisonsCouleesPlage(portee, 0, (*portee)->nbElements, 0);
            PlaceObjetsElements(portee, 0, (*portee)->nbElements - 1);
        }
        MarquePorteeModifiee(portee);
    }
    if ((*partition)->instruments[slot].transposition != valeur) {
        int16_t partage = 0;
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            if ((*partition)->portees[k] && (*(*partition)->portees[k])->indexInstrument == slot)
                partage++;
        if (partage > 1) {
            const int16_t nouveau = AlloueInstrument(partition);
            if (nouveau >= 0 && CopieInstrument(&(*partition)->instruments[slot], &(*partition)->instruments[nouveau],
                                                false)) {
                Instrument &ins = (*partition)->instruments[nouveau];
                ins.index = (uint16_t)nouveau;
                ins.alloue = 1;
                ins.utilisations = 0;
                if (strlen(ins.nom) < kNomCourt)
                    strcat(ins.nom, kSuffixeSlot);
                (*portee)->indexInstrument = nouveau;
                slot = nouveau;
            }
        }
        (*partition)->instruments[slot].transposition = valeur;
    }
    ReprendLecture(partition);
    AppliqueTranspositionEnAttente(partition);
    return true;
}
