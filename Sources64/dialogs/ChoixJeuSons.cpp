#include "ChoixJeuSons.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "KitsPercussion.h"
#include "Lists.h"

#include <cstring>
#include <vector>

namespace {

enum { kItemOK = 1, kItemAnnuler = 2, kCouleurNonInstalle = 409 };

// One row per set: the sound base's kit when it has one for the set (its
// sounds are installed), else the built-in kit of that set.
struct Jeu {
    int16_t set;
    Boolean installe;
    char nom[sizeof(EntreeKit::nom)];
};

ListHandle sListe = nullptr;
std::vector<Jeu> *sJeux = nullptr;

std::vector<Jeu> ListeJeux(void)
{
    std::vector<Jeu> jeux;
    for (int16_t i = 0; i < GetNbKits(); i++) {
        Jeu j;
        j.set = GetCleKit(true, i);
        j.installe = !GetFlagKit(i);
        GetNomKit(i, j.nom);
        if (!jeux.empty() && jeux.back().set == j.set) {
            if (j.installe && !jeux.back().installe)
                jeux.back() = j;
            continue;
        }
        jeux.push_back(j);
    }
    return jeux;
}

// The rows of sets the sound base lacks are drawn in their own colour.
void DessineCelluleJeu(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                       int16_t longueur, ListHandle liste)
{
    Handle h = liste ? GetListUserHandle(liste) : nullptr;
    DonneesListe *d = h ? (DonneesListe *)*h : nullptr;
    const Boolean autre = d && sJeux && cellule.v >= 0 && (size_t)cellule.v < sJeux->size() &&
                          !(*sJeux)[(size_t)cellule.v].installe;
    RGBColor texte = {0, 0, 0};
    if (autre) {
        texte = d->couleurTexte;
        CvtIndexEnRGB(kCouleurNonInstalle, &d->couleurTexte);
    }
    DessineCelluleStd(message, selectionne, rect, cellule, offset, longueur, liste);
    if (autre) {
        d = (DonneesListe *)*h;
        d->couleurTexte = texte;
    }
}

// The arrows and type-ahead move the list's selection; Return and Escape
// stay the dialog's.
Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return TraiteToucheListeDialogue(sListe, evenement);
}

void DessineListeJeux(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sListe); }

} // namespace

uint16_t DialogueChoixJeuSons(PartitionHdl partition, int16_t actuel, ProcAppliqueJeuSons applique)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueJeuSons, 3, false, false, true, &contexte);
    if (!d)
        return kJeuSonsAnnule;
    SetDialogCancelItem(d, kItemAnnuler);
    if (!applique)
        HideDItem(d, kItemAppliquerJeuSons);
    std::vector<Jeu> jeux = ListeJeux();
    ListHandle avant = sListe;
    std::vector<Jeu> *jeuxAvant = sJeux;
    sJeux = &jeux;
    ListHandle liste = CreeListeItem(d, kItemListeJeuSons, DessineListeJeux, DessineCelluleJeu, nullptr, nullptr, 0);
    sListe = liste;
    contexte.filtre = FiltreTouches;
    if (liste) {
        (*liste)->selFlags = lOnlyOne;
        int16_t ligne = -1;
        for (size_t i = 0; i < jeux.size(); i++) {
            AjouteCelluleFin(liste, jeux[i].nom);
            // A set belongs to the last row whose set is not above it.
            if (actuel >= 0 && jeux[i].set <= actuel)
                ligne = (int16_t)i;
        }
        if (actuel >= 0 && ligne < 0 && !jeux.empty())
            ligne = 0;
        LDoDraw(true, liste);
        if (ligne >= 0)
            SelectLigneAuto(liste, ligne);
        DessineListe(d, liste);
    }
    int32_t jeu = actuel;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemListeJeuSons && liste) {
            const Boolean double_ = ClicListe(liste, kItemListeJeuSons, false, souris);
            // A double click applies; without an apply routine it chooses.
            if (double_ && GetLigneSelectionnee(liste) >= 0)
                item = applique ? (int16_t)kItemAppliquerJeuSons : (int16_t)kItemOK;
        }
        // The selection is read after every event, a scripted one too.
        const int16_t choisie = liste ? GetLigneSelectionnee(liste) : (int16_t)-1;
        if (choisie >= 0 && (size_t)choisie < jeux.size())
            jeu = jeux[(size_t)choisie].set;
        if (item == kItemAnnuler)
            break;
        if (item == kItemOK || item == kItemAppliquerJeuSons) {
            if (applique && jeu >= 0) {
                applique(partition, (int16_t)jeu);
                if (partition && (*partition)->document)
                    MarqueDocumentModifie((*partition)->document, 0);
            }
            if (item == kItemOK)
                break;
        }
        item = 0;
    }
    sListe = avant;
    sJeux = jeuxAvant;
    DisposeListe(&liste);
    FermeDialogue(&contexte);
    if (item == kItemAnnuler || jeu < 0)
        return kJeuSonsAnnule;
    return (uint16_t)jeu;
}

int16_t ChoisitKitBatterie(void *proprietaire, int16_t preselection, ProcAppliqueJeuSons rappel)
{
    const uint16_t jeu = DialogueChoixJeuSons(static_cast<PartitionHdl>(proprietaire), preselection, rappel);
    return jeu == kJeuSonsAnnule ? (int16_t)-1 : (int16_t)jeu;
}
