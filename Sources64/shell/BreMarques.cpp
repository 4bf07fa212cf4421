// Named marks of a score: the list, its default and unique names, the
// marks menu of the navigation bar, jumping and playing from a mark,
// following bar edits, and the file block. A mark's bar is kept within the
// score's bars: the file reader drops the others and the bar edits move or
// remove the marks they touch. Main thread only.
#include "BreMarques.h"
#include "InsertionMesures.h"
#include "BreDemandes.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreFieldCodecs.h"
#include "BreEnTete.h"
#include "BreLectureBornee.h"
#include "BreMenusPopup.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "MenuItems.h"
#include "Memory.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "TempoMaps.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

namespace {

// These are four-character handle tags: the first goes on the live list created in
// AjouteMarqueNommee, the second on the copies made by DupliqueMarquesNommees.
const OSType kTagMarques = TELO_FOURCC('c', 'i', 'b', 'l');
const OSType kTagCopieMarques = TELO_FOURCC('d', 'p', 'C', '1');

enum {
    kRedessinComplet = 15,
    kMenuMarques = 1097,
    kLargeurAncre = 2
};

// Items of string list 1097.
enum {
    kTexteNomDefaut = 1,
    kTexteInviteNom = 2,
    kTexteLigneMarque = 3,
    kTexteAjouter = 4,
    kTexteJouer = 5,
    kTexteRenommer = 6,
    kTexteSupprimer = 7,
    kTexteLignePalette = 8,
    kTexteSupprimerTout = 9,
    kTexteRafraichir = 10,
    kTexteReglages = 11,
    kTexteMontrer = 12,
    kTexteRafraichirMontrees = 13,
    kTexteSuivante = 14,
    kTextePrecedente = 15
};

// Undo names of string list 512.
enum {
    kUndoAjout = 175,
    kUndoSuppression = 176,
    kUndoRenommer = 177,
    kUndoToutSupprimer = 178,
    kUndoRafraichir = 181,
    kUndoReglages = 182,
    kUndoMontrer = 183,
    kUndoRafraichirMontrees = 184
};
// Handed to PrepareUndo before each edit of the list, so the undo unit covers the score part that
// holds the marks.
const int32_t kMasqueUndoMarques = kPartieTablesMesures;

// Per-score flags the score record has no room for: the list changed since
// the bars were last brought in line, and the score shows its marks.
struct EtatMarques {
    // The score's handle is the key of the slot; a null here means the slot is free.
    PartitionHdl partition;
    uint8_t changees;
    uint8_t montrees;
};
enum { kNbEtats = 64 };
EtatMarques sEtats[kNbEtats];

// Finds a score's slot by comparing handles, remembering the first free one on the way. With cree
// set, an unknown score takes that slot with both flags at 0. The readers pass 0, so asking about
// a score never uses up one of the 64 slots.
EtatMarques *Etat(PartitionHdl partition, Boolean cree)
{
    EtatMarques *libre = nullptr;
    for (EtatMarques &e : sEtats) {
        if (e.partition == partition)
            return &e;
        if (!e.partition && !libre)
            libre = &e;
    }
    if (!cree || !partition)
        return nullptr;
    if (!libre)
        libre = &sEtats[0]; // the oldest scores' flags give way
    *libre = EtatMarques{partition, 0, 0};
    return libre;
}

void SignaleChangement(PartitionHdl partition)
{
    if (EtatMarques *e = Etat(partition, 1))
        e->changees = 1;
}

PartitionHdl PartitionDoc(DocumentModele *doc) { return doc ? doc->partitionCourante : nullptr; }

// The handle is read from the score on each call because it can be replaced: deleting all marks
// nulls it, and the next added mark creates a new one. Null means no score or no list, and Nb and
// Marques both accept that.
Handle Liste(DocumentModele *doc)
{
    PartitionHdl p = PartitionDoc(doc);
    return p ? (*p)->marquesNommees : nullptr;
}

// No count is stored: the number of marks is the handle's size divided by the record size, so
// resizing the handle is what adds or removes a mark. A null handle counts as 0, which lets loops
// and index tests run without a separate check.
int16_t Nb(Handle h) { return h ? (int16_t)(GetTailleHandle(h) / (Size)sizeof(MarqueNommee)) : 0; }

// The pointer is good only until the handle is resized, since its block may then move. Take it
// again after adding or removing a mark.
MarqueNommee *Marques(Handle h) { return h ? reinterpret_cast<MarqueNommee *>(*h) : nullptr; }

// The current bar is the first bar of the score's span, counted from 0; the texts shown to the
// user add 1. Without a score the result is 0, so callers that must tell the two apart test the
// score themselves.
int16_t MesureCourante(SDoc *doc)
{
    PartitionHdl p = PartitionDoc(doc);
    if (!p)
        return 0;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(p, &premiere, &derniere, 0);
    return (int16_t)premiere;
}

// Cuts a UTF-8 text to at most n bytes without splitting a character.
void CoupeUTF8(char *texte, size_t n)
{
    if (strlen(texte) <= n)
        return;
    // UTF-8 continuation bytes have the form 10xxxxxx, so the cut moves back until it falls on the
    // first byte of a character. For a two-byte character C3 A9 and n = 1, byte 1 is a
    // continuation, n drops to 0 and the whole character goes.
    while (n > 0 && ((unsigned char)texte[n] & 0xC0) == 0x80)
        n--;
    texte[n] = 0;
}

// "%s - %d" with the name shortened, at a character boundary, so that the
// counter always fits in a name.
void NomAvecCompteur(const char *nom, int compteur, char *resultat)
{
    char suffixe[32];
    const int n = snprintf(suffixe, sizeof suffixe, " - %d", compteur);
    char base[kTailleNomMarqueNommee];
    snprintf(base, sizeof base, "%s", nom);
    // The room left for the name is the field size less the terminator and the suffix. For " - 2"
    // the suffix takes 4 bytes, so the base keeps at most kTailleNomMarqueNommee - 5, and the copy
    // of n + 1 bytes below brings the terminator along.
    CoupeUTF8(base, kTailleNomMarqueNommee - 1 - (size_t)n);
    const size_t longueur = strlen(base);
    memcpy(resultat, base, longueur);
    memcpy(resultat + longueur, suffixe, (size_t)n + 1);
}

// The comparison is exact, byte for byte and case-sensitive. sauf is the index of the mark being
// renamed, so keeping its own name does not count as a clash.
Boolean NomPris(Handle h, int16_t sauf, const char *nom)
{
    const MarqueNommee *m = Marques(h);
    for (int16_t i = 0; i < Nb(h); i++)
        if (i != sauf && strcmp(m[i].nom, nom) == 0)
            return 1;
    return 0;
}

void RetireEnregistrement(Handle h, int16_t i)
{
    const int16_t n = Nb(h);
    if (i < 0 || i >= n)
        return;
    MarqueNommee *m = Marques(h);
    // The records after i close the gap before the handle shrinks, as shrinking first would cut
    // off the last one. With 3 marks and i = 0, two records move; for the last mark, none do. The
    // order of the others is kept.
    memmove(&m[i], &m[i + 1], (size_t)(n - 1 - i) * sizeof(MarqueNommee));
    RetailleHandle(h, (Size)(n - 1) * (Size)sizeof(MarqueNommee));
}

void RecalculeRedessine(SDoc *doc) { RedessineFenetre(doc, kRedessinComplet); }

void AllerMarque(SDoc *doc, int16_t index)
{
    Handle h = Liste(doc);
    if (index < 0 || index >= Nb(h))
        return;
    // The bar is copied out first, so nothing below depends on a pointer into the list once
    // AllerMesure has run.
    const int16_t mesure = Marques(h)[index].mesure;
    AllerMesure(doc, mesure);
    PartitionHdl p = PartitionDoc(doc);
    const uint32_t t = GetDebutMesure(p, mesure);
    const LongRect &s = (*p)->selection;
    // Redraws a strip one time unit wide at the start of the bar, over the height of the score's
    // selection rectangle.
    RedessineZone(doc, 0, (int32_t)t, s.top, (int32_t)t + 1, s.bottom, 1);
}

} // namespace

// ---------------------------------------------------------------------------
// Queries

int16_t GetNbMarquesNommees(SDoc *doc) { return Nb(Liste(doc)); }

// Returns a list index, not a bar, and -1 when the bar has no mark. Several marks can share a bar,
// after a merge for example; the first in list order is then the one found.
int16_t GetMarqueNommee(DocumentModele *doc, int16_t mesure)
{
    Handle h = Liste(doc);
    const MarqueNommee *m = Marques(h);
    for (int16_t i = 0; i < Nb(h); i++)
        if (m[i].mesure == mesure)
            return i;
    return -1;
}

Boolean MesurePorteMarque(SDoc *doc, int16_t mesure) { return GetMarqueNommee(doc, mesure) >= 0; }

// nom must hold at least kTailleNomMarqueNommee bytes. The loop runs to the end so that later
// matches overwrite earlier ones: in a list sorted by bar, with marks on 2, 8 and 15, asking for
// bar 10 writes the name of 2, then that of 8, which stays.
void GetNomMarqueAvant(SDoc *doc, int16_t mesure, char *nom)
{
    nom[0] = 0;
    Handle h = Liste(doc);
    const MarqueNommee *m = Marques(h);
    for (int16_t i = 0; i < Nb(h); i++)
        if (m[i].mesure <= mesure)
            snprintf(nom, kTailleNomMarqueNommee, "%s", m[i].nom);
}

Boolean GetMarquesChangees(PartitionHdl partition)
{
    const EtatMarques *e = Etat(partition, 0);
    return e && e->changees;
}

Boolean GetMontreMarques(PartitionHdl partition)
{
    const EtatMarques *e = Etat(partition, 0);
    return e && e->montrees;
}

// Sets the score's flag alone. The cachee state of existing marks is untouched; AjouteMarqueNommee
// reads the flag to choose the state of new ones.
void SetMontreMarques(PartitionHdl partition, Boolean montre)
{
    if (EtatMarques *e = Etat(partition, 1))
        e->montrees = montre ? 1 : 0;
}

// qsort callback that orders by bar alone. Marks on the same bar compare equal, and qsort promises
// no order between equals, so their relative order may change in a sort.
int CompareMarquesNommees(const void *a, const void *b)
{
    const int16_t ma = static_cast<const MarqueNommee *>(a)->mesure;
    const int16_t mb = static_cast<const MarqueNommee *>(b)->mesure;
    return ma < mb ? -1 : ma > mb ? 1 : 0;
}

// ---------------------------------------------------------------------------
// Adding, renaming, deleting

int16_t AjouteMarqueNommee(DocumentModele *doc, int16_t mesure)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || mesure < 0)
        return -1;
    // The list is created empty on the first mark, so a score that never had one carries no
    // handle.
    if (!(*p)->marquesNommees && !((*p)->marquesNommees = NewHandleMemClear(0, kTagMarques)))
        return -1;
    MarqueNommee m = {};
    m.mesure = mesure;
    // A new mark follows the score's setting: visible when the score shows its marks, hidden
    // otherwise.
    m.cachee = GetMontreMarques(p) ? 0 : 1;
    snprintf(m.nom, sizeof m.nom, "%s #%d", GetIndChaineUTF(kListeTextesMarques, kTexteNomDefaut), mesure + 1);
    Handle h = (*p)->marquesNommees;
    // The count before the append is also the index of the new record, which is returned. The
    // record goes at the end whatever its bar, so the caller has to sort. The INT16_MAX test keeps
    // indexes within int16_t.
    const int16_t n = Nb(h);
    if (n == INT16_MAX || !TeloAppendPtrToHandle(&m, h, sizeof m))
        return -1;
    SignaleChangement(p);
    return n;
}

Boolean RenommeMarque(SDoc *doc, int16_t index)
{
    Handle h = Liste(doc);
    if (index < 0 || index >= Nb(h))
        return 0;
    char invite[512], nom[kTailleNomMarqueNommee];
    snprintf(invite, sizeof invite, GetIndChaineUTF(kListeTextesMarques, kTexteInviteNom),
             Marques(h)[index].mesure + 1);
    // The prompt edits a local copy, so a cancelled rename leaves the record as it was.
    memcpy(nom, Marques(h)[index].nom, sizeof nom);
    nom[sizeof nom - 1] = 0;
    if (!DemandeTexte(invite, nom, kTailleNomMarqueNommee)) {
        RecalculeRedessine(doc);
        return 0;
    }
    CoupeUTF8(nom, kTailleNomMarqueNommee - 1);
    char candidat[kTailleNomMarqueNommee];
    snprintf(candidat, sizeof candidat, "%s", nom);
    // Tries the plain name, then "name - 2", "name - 3" and so on. Each try starts again from nom,
    // so suffixes do not pile up, and the loop ends because a finite list can hold only so many of
    // these names.
    for (int compteur = 2; NomPris(h, index, candidat); compteur++)
        NomAvecCompteur(nom, compteur, candidat);
    memcpy(Marques(h)[index].nom, candidat, sizeof candidat);
    SignaleChangement(PartitionDoc(doc));
    RecalculeRedessine(doc);
    return 1;
}

void AjouteMarqueMesure(SDoc *doc, int16_t mesure)
{
    PartitionHdl p = PartitionDoc(doc);
    if (!p)
        return;
    // The undo state is taken before the mark is appended, so that undoing returns to the list
    // without it.
    PrepareUndo(doc, kMasqueUndoMarques, kUndoAjout);
    const int16_t i = AjouteMarqueNommee(doc, mesure);
    if (i < 0)
        return;
    // The rename comes before the sort because i is the append position, which sorting may change.
    // If the prompt is cancelled, the mark is still at i and is removed there.
    if (RenommeMarque(doc, i)) {
        Handle h = (*p)->marquesNommees;
        // Sorting restores the bar order that MarqueSuivantePrecedente and GetNomMarqueAvant count
        // on.
        qsort(*h, (size_t)Nb(h), sizeof(MarqueNommee), CompareMarquesNommees);
        RecalculeRedessine(doc);
        MarqueDocumentModifie(doc, 1);
    } else {
        SupprimeMarqueIndex(doc, i);
    }
}

// Takes neither an undo state nor marks the document modified: callers acting for the user do that
// first, as SupprimeMarqueMesure does. An index out of range removes nothing.
void SupprimeMarqueIndex(SDoc *doc, int16_t index)
{
    RetireEnregistrement(Liste(doc), index);
    SignaleChangement(PartitionDoc(doc));
}

void SupprimeMarqueMesure(SDoc *doc, int16_t mesure)
{
    const int16_t i = GetMarqueNommee(doc, mesure);
    if (i < 0)
        return;
    PrepareUndo(doc, kMasqueUndoMarques, kUndoSuppression);
    MarqueDocumentModifie(doc, 1);
    SupprimeMarqueIndex(doc, i);
    RecalculeRedessine(doc);
}

static void SupprimeToutesMarques(SDoc *doc)
{
    PartitionHdl p = PartitionDoc(doc);
    // The question comes before any undo state is taken, so declining leaves the score and its
    // undo history alone.
    if (!p || !AlerteQuestion(nullptr, 1, GetChaineApp(kChaineSupprimerToutesMarques)))
        return;
    PrepareUndo(doc, kMasqueUndoMarques, kUndoToutSupprimer);
    MarqueDocumentModifie(doc, 1);
    DisposeMarquesNommees(p);
    SignaleChangement(p);
    RecalculeRedessine(doc);
}

// ---------------------------------------------------------------------------
// Navigation and playing

void MarqueSuivantePrecedente(SDoc *doc, int16_t direction)
{
    Handle h = Liste(doc);
    const MarqueNommee *m = Marques(h);
    const int16_t courante = MesureCourante(doc);
    int16_t trouvee = -1;
    // Relies on the list being sorted by bar. Going forward, the first mark past the current bar
    // is the nearest, hence the break; going back, the last match wins. With marks on bars 2, 8
    // and 15 and bar 8 current, next finds 15 and previous finds 2. A mark on the current bar
    // itself is skipped both ways.
    for (int16_t i = 0; i < Nb(h); i++) {
        if (direction == 1 && m[i].mesure > courante) {
            trouvee = i;
            break;
        }
        if (direction != 1 && m[i].mesure < courante)
            trouvee = i;
    }
    if (trouvee >= 0)
        AllerMarque(doc, trouvee);
}

void MarqueSuivante(SDoc *doc) { MarqueSuivantePrecedente(doc, 1); }
void MarquePrecedente(SDoc *doc) { MarqueSuivantePrecedente(doc, 0); }

void JoueDepuisMarque(SDoc *doc, int16_t index)
{
    PartitionHdl p = PartitionDoc(doc);
    Handle h = Liste(doc);
    if (!p || index < 0 || index >= Nb(h))
        return;
    // The score's start bar and play mode are borrowed for the launch call alone and put back
    // right after it, so the user's own settings survive playing from a mark.
    const int16_t mesureAvant = (*p)->mesureDepart;
    const uint8_t modeAvant = (*p)->modeJeu;
    (*p)->modeJeu = 0;
    (*p)->mesureDepart = Marques(h)[index].mesure;
    LanceLectureDocument(doc, 0, Prefs.DefileNote, 0, 0, Prefs.CouleurNoteJouee);
    (*p)->mesureDepart = mesureAvant;
    (*p)->modeJeu = modeAvant;
}

void MenuMarquesNommees(SDoc *doc, Point ou)
{
    PartitionHdl p = PartitionDoc(doc);
    if (!p)
        return;
    Handle h = Liste(doc);
    const int16_t n = Nb(h);
    const int16_t courante = MesureCourante(doc);
    const int16_t m = GetMarqueNommee(doc, courante);
    // A rectangle of no height at the click point, wide enough to serve as the menu's anchor.
    const Rect ancre = {ou.v, ou.h, ou.v, (int16_t)(ou.h + kLargeurAncre)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuMarques);
    if (!menu)
        return;
    char ligne[600];
    for (int16_t i = 0; i < n; i++) {
        // The item layout, which decoding the choice depends on: marks at 1 to n, a separator at n
        // + 1, Add at n + 2, then the entries of autres from n + 3. With 2 marks, Add is item 4
        // and Play item 5.
        snprintf(ligne, sizeof ligne, GetIndChaineUTF(kListeTextesMarques, kTexteLigneMarque), Marques(h)[i].nom,
                 Marques(h)[i].mesure + 1);
        AppendMenuItemUTF(menu, ligne);
        if (i == m)
            CheckItem(menu, (int16_t)(i + 1), 1);
    }
    AppendMenuItemUTF(menu, "-");
    DisableItem(menu, (int16_t)(n + 1));
    snprintf(ligne, sizeof ligne, GetIndChaineUTF(kListeTextesMarques, kTexteAjouter), courante + 1);
    AppendMenuItemUTF(menu, ligne);
    // The menu offers one mark per bar, so Add is greyed when the current bar already has one.
    if (m >= 0)
        DisableItem(menu, (int16_t)(n + 2));
    // The order here is the order on screen, and the same array turns the choice back into a
    // command, so an entry can be moved or added without renumbering the cases below.
    const int16_t autres[] = {kTexteJouer,   kTexteSuivante,      kTextePrecedente, kTexteRenommer,
                              kTexteSupprimer, kTexteSupprimerTout, kTexteMontrer,
                              GetMontreMarques(p) ? (int16_t)kTexteRafraichirMontrees : (int16_t)kTexteRafraichir,
                              kTexteReglages};
    for (size_t k = 0; k < sizeof autres / sizeof autres[0]; k++) {
        const int16_t item = (int16_t)(n + 3 + k);
        AppendMenuItemUTF(menu, GetIndChaineUTF(kListeTextesMarques, autres[k]));
        const int16_t t = autres[k];
        // Two kinds of condition: these commands act on the mark of the current bar and need m >=
        // 0, while those of the next group need only a list that is not empty.
        const Boolean surMarque = t == kTexteJouer || t == kTexteRenommer || t == kTexteSupprimer || t == kTexteMontrer;
        const Boolean avecMarques = t == kTexteSuivante || t == kTextePrecedente || t == kTexteSupprimerTout ||
                                    t == kTexteReglages;
        if ((surMarque && m < 0) || (avecMarques && n == 0) || t == kTexteRafraichir ||
            t == kTexteRafraichirMontrees)
            DisableItem(menu, item); // the score holds no mark texts in this version
        if (t == kTexteMontrer && m >= 0 && !Marques(h)[m].cachee)
            CheckItem(menu, item, 1);
    }
    const int16_t choix = PopupMenuSouris(menu, (int16_t)(m >= 0 ? m + 1 : 0));
    DisposeMenuTemporaire(menu);
    if (choix >= 1 && choix <= n) {
        AllerMarque(doc, (int16_t)(choix - 1));
        return;
    }
    // Turns the item back into an index in autres. With 2 marks, item 6 gives k = 1, the next-mark
    // command. No choice (0) and the separator both give a negative k and end at the range test.
    const int16_t k = (int16_t)(choix - n - 3);
    if (choix == n + 2) {
        AjouteMarqueMesure(doc, courante);
        return;
    }
    if (k < 0 || k >= (int16_t)(sizeof autres / sizeof autres[0]))
        return;
    switch (autres[k]) {
    case kTexteJouer:
        JoueDepuisMarque(doc, m);
        break;
    case kTexteSuivante:
        MarqueSuivante(doc);
        break;
    case kTextePrecedente:
        MarquePrecedente(doc);
        break;
    case kTexteRenommer:
        PrepareUndo(doc, kMasqueUndoMarques, kUndoRenommer);
        MarqueDocumentModifie(doc, 1);
        RenommeMarque(doc, m);
        break;
    case kTexteSupprimer:
        SupprimeMarqueMesure(doc, courante);
        break;
    case kTexteSupprimerTout:
        SupprimeToutesMarques(doc);
        break;
    case kTexteMontrer:
        if (m >= 0) {
            PrepareUndo(doc, kMasqueUndoMarques, kUndoMontrer);
            // The list is fetched afresh after PrepareUndo instead of through the earlier handle;
            // the exclusive or then flips cachee between 0 and 1.
            Marques(Liste(doc))[m].cachee ^= 1;
            SignaleChangement(p);
            RecalculeRedessine(doc);
        }
        break;
    case kTexteReglages:
        PrepareUndo(doc, kMasqueUndoMarques, kUndoReglages);
        MarqueDocumentModifie(doc, 1);
        RecalculeRedessine(doc);
        break;
    default:
        break;
    }
}

void MenuMarquesPalette(SDoc *doc, Point ou)
{
    Handle h = Liste(doc);
    const Rect ancre = {ou.v, ou.h, ou.v, (int16_t)(ou.h + kLargeurAncre)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuMarques);
    if (!menu)
        return;
    char ligne[600];
    for (int16_t i = 0; i < Nb(h); i++) {
        snprintf(ligne, sizeof ligne, GetIndChaineUTF(kListeTextesMarques, kTexteLignePalette), Marques(h)[i].nom,
                 Marques(h)[i].mesure + 1);
        AppendMenuItemUTF(menu, ligne);
    }
    const int16_t choix = PopupMenuSouris(menu, 1);
    DisposeMenuTemporaire(menu);
    // The list is counted again after the menu closes, so a choice is accepted only if its mark
    // still exists.
    if (choix >= 1 && choix <= Nb(Liste(doc)))
        JoueDepuisMarque(doc, (int16_t)(choix - 1));
}

// ---------------------------------------------------------------------------
// Following bar edits

void SynchroniseMarquesMesures(SDoc *doc)
{
    PartitionHdl p = PartitionDoc(doc);
    if (!p)
        return;
    // Looked up without creating a slot: a score with no slot has no flag to clear.
    if (EtatMarques *e = Etat(p, 0))
        e->changees = 0;
    Handle h = (*p)->marquesNommees;
    const int16_t nbMesures = (*p)->nbMesures;
    MarqueNommee *m = Marques(h);
    for (int16_t i = 0; i < Nb(h); i++) {
        // With 10 bars, a mark on bar 12 goes to bar 9, the last one. A score without bars puts
        // its marks on 0. Marks brought back this way may share a bar; none is dropped.
        if (m[i].mesure >= nbMesures)
            m[i].mesure = (int16_t)(nbMesures > 0 ? nbMesures - 1 : 0);
        if (m[i].mesure < 0)
            m[i].mesure = 0;
    }
}

void SupprimeMarquesMesures(DocumentModele *document, int16_t premiere, int16_t nb)
{
    SDoc *doc = DocumentPane(document);
    Handle h = Liste(doc);
    // Runs from the end because removing record i shifts those after it down by one; going forward
    // would skip the record that slides into place.
    for (int16_t i = (int16_t)(Nb(h) - 1); i >= 0; i--) {
        // The reference is taken anew on each turn, as the removal resizes the handle and may move
        // the records.
        MarqueNommee &m = Marques(h)[i];
        // Deleting 3 bars from bar 4 removes the marks on 4 to 6 and moves one on 9 to 6; marks
        // before bar 4 stay.
        if (m.mesure >= premiere && m.mesure < premiere + nb)
            SupprimeMarqueIndex(doc, i);
        else if (m.mesure >= premiere + nb)
            m.mesure = (int16_t)(m.mesure - nb);
    }
}

void FusionneMarquesMesures(SDoc *doc, int16_t mesure, int16_t nb)
{
    Handle h = Liste(doc);
    for (int16_t i = (int16_t)(Nb(h) - 1); i >= 0; i--) {
        MarqueNommee &m = Marques(h)[i];
        if (m.mesure <= mesure)
            continue;
        // Bars mesure to mesure + nb - 1 become one, so later bars move back by nb - 1. Merging 3
        // bars at 4 puts marks of 5 and 6 on 4, and one on 7 goes to 5. No mark is lost, so bar 4
        // may end up with several.
        m.mesure = m.mesure < mesure + nb ? mesure : (int16_t)(m.mesure - (nb - 1));
    }
}

void DecaleMarquesInsertion(SDoc *doc, int16_t mesure, int16_t nb) { DecaleMarquesNommees(doc, mesure, nb); }

// ---------------------------------------------------------------------------
// Copies

Handle DupliqueMarquesNommees(PartitionHdl partition)
{
    Handle h = partition ? (*partition)->marquesNommees : nullptr;
    return h ? HandToHandMem(h, kTagCopieMarques) : nullptr;
}

// Drops the reference without freeing the list, for when the handle belongs to another holder. If
// nobody else holds it, the memory is lost; DisposeMarquesNommees is the one that frees.
void OublieMarquesNommees(PartitionHdl partition)
{
    if (partition)
        (*partition)->marquesNommees = nullptr;
}

void DisposeMarquesNommees(PartitionHdl partition)
{
    if (!partition)
        return;
    // The field is cleared after the release so that the score reads as having no marks and the
    // next added one starts a new list.
    DisposeHandleMem((*partition)->marquesNommees);
    (*partition)->marquesNommees = nullptr;
}
