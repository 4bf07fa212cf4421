// A staff's instrument transposition: the dialog and the change.
#include "BreTransposition.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreLiaisonCoule.h"
#include "BreMenusPopup.h"
#include "BreNomsNotes.h"
#include "BrePlayKit.h"
#include "Menus.h"
#include "BreChaines.h"
#include "BreTablature.h"
#include "LignesTexte.h"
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
    kDialogueTransposition = 1111,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemPreset = 3,
    kItemNote = 4,
    kItemOctave = 5,
    kItemMode = 6,
    kListePresets = 1056,
    kListeModes = 1063,
    kQuestionParoles = 520,
    kPresetSansNom = 1,
    kPremierPreset = 2,
    kPremierPresetMenu = 3,
    kFinPresets = -9999,
    kMasqueUndo = kPartiePortees | kPartieInstruments,
    kActionTransposition = 117,
    kNomCourt = 60,
    kLigneParoles = 1,
    kLargeurMinMenu = 100
};

const char kSuffixeSlot[] = " [Transp]";

// The choice of how a change applies, and the preset shown: for the run.
int16_t sChoixMode = 0;
int16_t sRangPreset = kPresetSansNom;

// Choice 0, 1, 2 of list 1063 to the change's mode.
int16_t ModeDuChoix(int16_t choix) { return choix == 0 ? kTranspositionEcrit : choix == 1 ? kTranspositionArmures : kTranspositionSonne; }

// Entry k of the preset list: its number, and its label (the text after the
// first space). False past the list or for an empty entry.
bool Preset(int16_t k, int16_t *valeur, const char **libelle)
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

void AfficheValeur(DialogPtr d, int16_t valeur)
{
    char note[kTailleMaxNomNote];
    int16_t octave = 0;
    TexteTransposition(valeur, note, &octave);
    SetTexteItem(d, kItemNote, note);
    SetNombreItem(d, kItemOctave, octave);
}

// The value typed in items 4 and 5; false when the note names no pitch.
bool ValeurTapee(DialogPtr d, int16_t *valeur)
{
    const int16_t hauteur = GetDegreItem(d, kItemNote);
    if (hauteur < 0)
        return false;
    *valeur = ValeurTransposition(hauteur, GetNombreItem(d, kItemOctave));
    return true;
}

// The presets' labels from entry 3 on, at the mouse; the entry chosen, or 0.
int16_t ChoisitPreset(DialogPtr d)
{
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return 0;
    int16_t n = 0;
    for (int16_t k = kPremierPresetMenu;; k++) {
        int16_t v;
        const char *libelle;
        if (!Preset(k, &v, &libelle) || v == kFinPresets)
            break;
        InsereItemMenuUTF(menu, libelle, CountMItems(menu));
        n++;
    }
    (void)d;
    const int16_t choix = n > 0 ? PopupMenuSouris(menu, (int16_t)(sRangPreset - kPremierPresetMenu + 1)) : 0;
    DisposeMenuTemporaire(menu);
    return choix > 0 ? (int16_t)(choix + kPremierPresetMenu - 1) : 0;
}

} // namespace

int16_t ChercheRangPresetTransposition(int16_t valeur)
{
    for (int16_t k = kPremierPreset;; k++) {
        int16_t v;
        const char *libelle;
        if (!Preset(k, &v, &libelle) || v == kFinPresets)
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

void DessineItemPreset(DialogPtr dialogue, int16_t item)
{
    int16_t v;
    const char *libelle = "";
    if (!Preset(sRangPreset, &v, &libelle))
        Preset(kPresetSansNom, &v, &libelle);
    DessineBoutonItem(dialogue, item, libelle);
}

void DessineItemModeTransposition(DialogPtr dialogue, int16_t item)
{
    DessineBoutonItem(dialogue, item, GetIndChaineUTF(kListeModes, (int16_t)(sChoixMode + 1)));
}

Boolean DialogueTransposition(int16_t *valeur, int16_t *mode)
{
    if (!valeur || !mode)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueTransposition, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    DefAfficheItemSurvol(d, kItemPreset, (ControlUserItemProcPtr)DessineItemPreset);
    DefAfficheItemSurvol(d, kItemMode, (ControlUserItemProcPtr)DessineItemModeTransposition);
    AfficheValeur(d, *valeur);
    sRangPreset = ChercheRangPresetTransposition(*valeur);
    RedessineItem(d, kItemPreset);
    SelectTexteItem(d, kItemNote);
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        switch (item) {
        case kItemPreset: {
            const int16_t k = ChoisitPreset(d);
            int16_t v;
            const char *libelle;
            if (k > 0 && Preset(k, &v, &libelle)) {
                sRangPreset = k;
                AfficheValeur(d, v);
                RedessineItem(d, kItemPreset);
            }
            break;
        }
        case kItemMode: {
            const int16_t choix = PopupMenuRessource(kListeModes, (int16_t)(sChoixMode + 1));
            if (choix > 0) {
                sChoixMode = (int16_t)(choix - 1);
                RedessineItem(d, kItemMode);
            }
            break;
        }
        case kItemNote:
        case kItemOctave: {
            int16_t v, courant;
            const char *libelle;
            const bool numero = Preset(sRangPreset, &courant, &libelle);
            if (ValeurTapee(d, &v) && (!numero || v != courant || sRangPreset == kPresetSansNom)) {
                const int16_t k = ChercheRangPresetTransposition(v);
                if (k != sRangPreset) {
                    sRangPreset = k;
                    RedessineItem(d, kItemPreset);
                }
            }
            break;
        }
        default: break;
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    Boolean ok = item == kItemOK;
    if (ok) {
        *mode = ModeDuChoix(sChoixMode);
        int16_t v;
        if (ValeurTapee(d, &v))
            *valeur = v;
        else
            ok = false;
    }
    FermeDialogue(&contexte);
    return ok;
}

Boolean DialogueTranspositionPortee(SDoc *doc, PorteeHdl portee)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee)
        return false;
    const int16_t slot = (*portee)->indexInstrument;
    if (slot < 0 || slot >= (*partition)->nbInstruments || !(*partition)->instruments)
        return false;
    int16_t valeur = (*partition)->instruments[slot].transposition, mode = kTranspositionEcrit;
    if (!DialogueTransposition(&valeur, &mode))
        return false;
    const int16_t ancienne = (*partition)->instruments[(*portee)->indexInstrument].transposition;
    if (IsLigneTexteActive(portee, kLigneParoles) && (valeur - ancienne) % 12 != 0 &&
        !RapportQuestionStrFenetre(kQuestionParoles))
        return false;
    PrepareUndo(doc, kMasqueUndo, kActionTransposition);
    const Boolean fait = ChangeTranspositionPortee(doc, portee, valeur, mode);
    SignaleDocumentModifie(doc, 0);
    return fait;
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
