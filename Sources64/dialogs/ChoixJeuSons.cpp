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
#include "Annulation.h"
#include "BreMetronome.h"
#include "BrePlayKit.h"
#include "BreSonsInstrument.h"
#include "ListeSonsBase.h"
#include "SINSTRUM.h"

#include <algorithm>
#include <cstdio>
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
// The set the open chooser holds, selected again when its list is rebuilt.
int32_t *sJeuCourant = nullptr;
DialogPtr sDialogue = nullptr;

std::vector<Jeu> ListeJeux(void)
{
    // The rows go by first set number whatever order the table holds, so
    // that the kits of one set meet.
    std::vector<std::pair<EntreeKit, Boolean>> kits;
    for (int16_t i = 0; i < GetNbKits(); i++) {
        std::pair<EntreeKit, Boolean> k;
        memset(&k.first, 0, sizeof k.first);
        k.first.set = GetCleKit(true, i);
        GetNomKit(i, k.first.nom);
        k.second = !GetFlagKit(i);
        kits.push_back(k);
    }
    std::stable_sort(kits.begin(), kits.end(), [](const std::pair<EntreeKit, Boolean> &a,
                                                  const std::pair<EntreeKit, Boolean> &b) {
        return CompareJeuxSons(&a.first, &b.first) < 0;
    });
    std::vector<Jeu> jeux;
    for (const auto &k : kits) {
        Jeu j;
        j.set = k.first.set;
        j.installe = k.second;
        snprintf(j.nom, sizeof j.nom, "%s", k.first.nom);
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

// Fills the list with the rows of `jeux` and selects the row that holds
// `actuel` (none when it is negative).
void RemplitListeJeux(ListHandle liste, const std::vector<Jeu> &jeux, int32_t actuel)
{
    LDoDraw(false, liste);
    if ((*liste)->dataBounds.bottom > 0)
        LDelRow(0, 0, liste);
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
}

} // namespace

int CompareJeuxSons(const void *a, const void *b)
{
    const int16_t x = ((const EntreeKit *)a)->set, y = ((const EntreeKit *)b)->set;
    return x > y ? 1 : x < y ? -1 : 0;
}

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
        RemplitListeJeux(liste, jeux, actuel);
        DessineListe(d, liste);
    }
    int32_t jeu = actuel;
    int32_t *jeuAvant = sJeuCourant;
    DialogPtr dialogueAvant = sDialogue;
    sJeuCourant = &jeu;
    sDialogue = d;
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
                    MarqueDocumentModifie(DocumentPane((*partition)->document), 0);
            }
            if (item == kItemOK)
                break;
        }
        item = 0;
    }
    sListe = avant;
    sJeux = jeuxAvant;
    sJeuCourant = jeuAvant;
    sDialogue = dialogueAvant;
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

void FermeListeBases(void)
{
    if (!sListe || !sJeux)
        return;
    *sJeux = ListeJeux();
    RemplitListeJeux(sListe, *sJeux, sJeuCourant ? *sJeuCourant : -1);
    if (sDialogue)
        DessineListe(sDialogue, sListe);
}

// ---------------------------------------------------------------------------
// Moving a score's digital instruments to another set

namespace {

// An instrument takes part when it is in use and plays a sound-base sound
// of a sound set.
Boolean InstrumentJeuSons(const Instrument *ins) { return ins->alloue && ins->sonBase && ins->batterie; }

int16_t PremierInstrumentJeuSons(PartitionHdl partition)
{
    for (int16_t i = 0; partition && i < (*partition)->nbInstruments; i++)
        if (InstrumentJeuSons(&(*partition)->instruments[i]))
            return i;
    return -1;
}

} // namespace

int32_t NumeroSonDansJeu(int32_t numeroSon, int16_t jeu)
{
    return (int32_t)jeu * kSonsParBanque + kPremierSonBase + numeroSon % kSonsParBanque;
}

void AppliqueJeuSonsInstruments(PartitionHdl partition, int16_t jeu)
{
    if (!partition || jeu < 0)
        return;
    SuspendLecture(partition);
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
        Instrument *ins = &(*partition)->instruments[i];
        if (!InstrumentJeuSons(ins))
            continue;
        ins->numeroSon = NumeroSonDansJeu(ins->numeroSon, jeu);
        CalculeBanqueMidiInstrument(ins);
        // A set the installed base lacks plays the nearest sound it has;
        // without any base the number is kept for when one is installed.
        if (GetNbSonsBase() > 0 && ChercheSonBase((uint16_t)ins->numeroSon) < 0) {
            const int32_t proche = ChercheSonSubstitut(ins->numeroSon, false);
            if (proche > 0) {
                ins->numeroSon = proche;
                CalculeBanqueMidiInstrument(ins);
            }
        }
        RafraichitLectureInstrument(partition, i);
    }
    ReprendLecture(partition);
}

Boolean PeutChangerJeuSons(PartitionHdl partition)
{
    for (int16_t i = 0; partition && i < (*partition)->nbInstruments; i++)
        if (InstrumentJeuSons(&(*partition)->instruments[i]) && !EstInstrumentMetronome(partition, i))
            return true;
    return false;
}

void ChangeJeuSonsPartition(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const int16_t i = PremierInstrumentJeuSons(partition);
    if (i < 0)
        return;
    // Without an undo unit (memory short) Cancel must not undo an earlier
    // action: the sounds are then put back from a copy of their numbers.
    const Boolean annulable = PrepareUndo(doc, kMasqueJeuSons, kUndoJeuSons);
    std::vector<int32_t> sons;
    for (int16_t k = 0; k < (*partition)->nbInstruments; k++)
        sons.push_back((*partition)->instruments[k].numeroSon);
    const int16_t actuel = (int16_t)(*partition)->instruments[i].programmeMidi;
    if (DialogueChoixJeuSons(partition, actuel, AppliqueJeuSonsInstruments) != kJeuSonsAnnule)
        return;
    StopLecture(false, false);
    if (annulable) {
        AnnuleDerniereAction(doc);
        return;
    }
    for (int16_t k = 0; k < (*partition)->nbInstruments && (size_t)k < sons.size(); k++) {
        Instrument *ins = &(*partition)->instruments[k];
        if (!InstrumentJeuSons(ins) || ins->numeroSon == sons[(size_t)k])
            continue;
        ins->numeroSon = sons[(size_t)k];
        CalculeBanqueMidiInstrument(ins);
        RafraichitLectureInstrument(partition, k);
    }
}
