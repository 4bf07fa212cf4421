// Bar bands of a score: creation with the kind's defaults, copies and
// freeing with the effect-mark list, the range list kept in the band's
// handle after its header and its edits when bars come and go; then the
// band's view in a window and its mouse editing. The header is packed: its handle field is copied
// out and back rather than addressed in place.
#include "BreBandes.h"

#include "BreSouris.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreDivers.h"
#include "BreEnTete.h"
#include "BreFXs.h"
#include "BrEEditeFx.h"
#include "Annulation.h"
#include "SNUANCES.h"
#include "ColorManager.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Regions.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SMISEPAG.h"
#include "SEDITMEP.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TextState.h"
#include "Events.h"
#include "Memory.h"
#include "PresetsFx.h"

#include <algorithm>
#include <cstdlib>
#include <stddef.h>
#include <string.h>

static const OSType kTagBande = TELO_FOURCC('T', '1', '5', '4');
static const OSType kTagCopieBande = TELO_FOURCC('d', 'p', 'm', '1');
static const OSType kTagCopieFXBande = TELO_FOURCC('d', 'p', 'm', '2');

// Sizes and colour indexes of a new band, by kind.
struct DefautsBande {
    int16_t hauteur, hauteurLigne;
    uint16_t fond, lignes, cadre, texte, plage;
};
// The row is picked by the band's kind, so the order here must follow the kind numbers. The first
// kind opens 42 high with rows of 14, which makes three rows; the second opens at a single row of
// 14. The last five columns are palette indexes.
static const DefautsBande kDefautsBande[2] = {
    {42, 14, 246, 248, 254, 240, 2},
    {14, 14, 37, 248, 254, 231, 36},
};

// A band is one block: the header, then the ranges packed end to end. The size passed to the
// allocator and to each resize comes from here, so a range count and the handle size must change
// together.
static Size TailleBande(int32_t nbPlages)
{
    return (Size)sizeof(BandeMesures) + (Size)nbPlages * (Size)sizeof(PlageBande);
}

BandeHdl NouvelleBande(uint32_t genre)
{
    BandeHdl bande = (BandeHdl)NewHandleMemClear(TailleBande(0), kTagBande);
    if (!bande)
        return nullptr;
    BandeMesures *b = *bande;
    b->genre = genre;
    // The test keeps a kind without a row in the table from indexing past it. Such a band is still
    // returned, with its sizes and colours left unset, which is why the drawing code raises the
    // row height to at least 1 before dividing by it.
    if (genre <= kBandeRythmes) {
        const DefautsBande &d = kDefautsBande[genre];
        b->hauteur = d.hauteur;
        b->hauteurLigne = d.hauteurLigne;
        b->couleurFond = d.fond;
        b->couleurLignes = d.lignes;
        b->couleurCadre = d.cadre;
        b->couleurTexte = d.texte;
        b->couleurPlage = d.plage;
    }
    return bande;
}

static void LibereFXBande(BandeHdl bande)
{
    // The handle and the count are cleared together, because the drawing and hit tests walk the
    // marks by nbFX and read through fx.
    DisposeHandleMem((*bande)->fx);
    (*bande)->fx = nullptr;
    (*bande)->nbFX = 0;
}

// Removes effect mark k; the list goes with its last mark.
static void RetireFXBande(BandeHdl bande, int16_t k)
{
    // The count goes through a local since a pointer to a field of the packed header could be
    // misaligned. Marks after k move down by one, so an index held by a caller no longer names the
    // same mark.
    int16_t nb = (*bande)->nbFX;
    SupprimeFXListe(k, &nb, (*bande)->fx);
    (*bande)->nbFX = nb;
    if (nb == 0)
        LibereFXBande(bande);
}

// Empties the band but keeps its kind, sizes and colours. The count is zeroed before the block
// shrinks, so the header never announces ranges that the handle no longer holds.
void ReinitialiseBande(BandeHdl bande)
{
    if (!bande)
        return;
    (*bande)->nbPlages = 0;
    RetailleHandle((Handle)bande, TailleBande(0));
    LibereFXBande(bande);
}

// Takes the address of the caller's handle so that it can be nulled; a second call with the same
// variable then does nothing. The mark list is a separate block and has to go first, while the
// header that points to it still exists.
void DisposeObjetRythme(BandeHdl *bande)
{
    if (!bande || !*bande)
        return;
    LibereFXBande(*bande);
    DisposeHandleMem((Handle)*bande);
    *bande = nullptr;
}

BandeHdl CopieBande(BandeHdl bande)
{
    if (!bande)
        return nullptr;
    // This duplicates the block byte for byte, so for a moment the copy's fx field is the
    // original's handle. It is nulled before anything else can fail; otherwise the disposal on the
    // error path below would free the mark list that the original still uses.
    BandeHdl copie = (BandeHdl)HandToHandMem((Handle)bande, kTagCopieBande);
    if (!copie)
        return nullptr;
    Handle fx = (*bande)->fx;
    (*copie)->fx = nullptr;
    if (fx) {
        Handle c = HandToHandMem(fx, kTagCopieFXBande);
        if (!c) {
            (*copie)->nbFX = 0;
            // A band whose marks could not be copied is not handed back half done: the caller gets
            // either a full copy or null.
            DisposeObjetRythme(&copie);
            return nullptr;
        }
        // A mark's run-time link belongs to the original's owner.
        const int16_t n = (int16_t)(GetTailleHandle(c) / (Size)sizeof(ObjetFX));
        for (int16_t k = 0; k < n; k++)
            ((ObjetFX *)*c)[k].lienExecution = 0;
        (*copie)->fx = c;
    }
    return copie;
}

// Appends a range and returns its index, or -1 when it can't. A valid modele supplies the fields
// not given here, such as colours; with -1 they start at zero. Nothing is sorted or cleaned, so
// the indexes of the existing ranges stay good: with 3 ranges the new one is number 3. The resize
// may move the block, so pointers and references into the band taken before the call are stale
// afterwards.
int16_t AjoutePlageBande(BandeHdl bande, int16_t modele, int16_t ligne, int16_t premiere, int16_t derniere,
                         int16_t valeur)
{
    if (!bande)
        return -1;
    const int16_t n = (*bande)->nbPlages;
    if (n >= INT16_MAX)
        return -1;
    RetailleHandle((Handle)bande, TailleBande(n + 1));
    // The handle's real size tells whether the resize worked. On failure the count has not been
    // touched and the band stays as it was.
    if (GetTailleHandle((Handle)bande) != TailleBande(n + 1))
        return -1;
    // Taken after the resize, since the block may have moved. The model is copied by value into p
    // before its slot in the list is written.
    PlageBande *plages = GetPlagesBande(bande);
    PlageBande p;
    memset(&p, 0, sizeof p);
    if (modele >= 0 && modele < n)
        p = plages[modele];
    p.ligne = ligne;
    p.premiereMesure = premiere;
    p.derniereMesure = derniere;
    p.valeur = valeur;
    plages[n] = p;
    (*bande)->nbPlages = (int16_t)(n + 1);
    return n;
}

// Drops the empty ranges, those whose first bar is greater than their last, by sliding the kept
// ones down in place. It also recomputes the highest last bar (0 with no range left) and renumbers
// the selection. With ranges 0 to 3, range 1 empty and 2 selected, the kept ones become 0 to 2 and
// the selection 1; a dropped selection gives -1. Indexes and pointers held across the call may no
// longer match.
void NettoiePlagesBande(BandeHdl bande)
{
    if (!bande)
        return;
    const int16_t n = (*bande)->nbPlages;
    PlageBande *plages = GetPlagesBande(bande);
    const int16_t ancienne = (*bande)->selection;
    int16_t selection = -1; // the selected range keeps its place among those kept
    int16_t gardees = 0;
    int16_t derniere = 0;
    for (int16_t i = 0; i < n; i++) {
        if (plages[i].premiereMesure > plages[i].derniereMesure)
            continue;
        if (plages[i].derniereMesure > derniere)
            derniere = plages[i].derniereMesure;
        if (i == ancienne)
            selection = gardees;
        plages[gardees++] = plages[i];
    }
    (*bande)->nbPlages = gardees;
    (*bande)->selection = selection;
    (*bande)->derniereMesure = derniere;
    // The block is resized when something was dropped; otherwise it stays put.
    if (gardees != n)
        RetailleHandle((Handle)bande, TailleBande(gardees));
}

// Looks for a range carrying the value. With jouees set, a range on a muted row does not count; a
// row number outside the mute table is taken as played, and the bounds are tested first so that
// the table is not read out of range.
static Boolean ChercheValeur(BandeHdl bande, int16_t valeur, Boolean jouees)
{
    if (!bande)
        return false;
    const PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        if (plages[i].valeur != valeur)
            continue;
        const int16_t ligne = plages[i].ligne;
        if (!jouees || ligne < 0 || ligne >= kNbLignesBande || !(*bande)->lignesMuettes[ligne])
            return true;
    }
    return false;
}

Boolean BandeUtiliseValeur(BandeHdl bande, int16_t valeur) { return ChercheValeur(bande, valeur, false); }

Boolean BandeJoueValeur(BandeHdl bande, int16_t valeur) { return ChercheValeur(bande, valeur, true); }

// A range to drop at the next clean-up.
static void MarquePlageVide(PlageBande *p)
{
    // First 1 and last 0 is an empty span. Marking instead of removing keeps indexes steady while
    // a loop is running; the range stays in the list until NettoiePlagesBande is called, so a
    // caller must end with that.
    p->premiereMesure = 1;
    p->derniereMesure = 0;
}

// Clears the bars premiere to derniere on each row without shifting the bars after them, and
// returns the number of ranges left. Clearing 4 to 6 turns 2..5 into 2..3, 5..9 into 7..9, and
// 2..9 into 2..3 plus an added 7..9.
int16_t VideMesuresBande(BandeHdl bande, int16_t premiere, int16_t derniere)
{
    if (!bande)
        return 0;
    const int32_t s = premiere, e = derniere;
    // Copies made by a split lie after the span and are left alone below.
    const int16_t n = (*bande)->nbPlages;
    for (int16_t i = 0; i < n; i++) {
        PlageBande p = GetPlagesBande(bande)[i];
        const int32_t f = p.premiereMesure, l = p.derniereMesure;
        if (f >= s && l <= e) {
            MarquePlageVide(&p);
        } else if (f < s && l >= s && l < e) {
            p.derniereMesure = (int16_t)(s - 1);
        } else if (f > s && f <= e && l > e) {
            p.premiereMesure = (int16_t)(e + 1);
        } else if ((f < s && l >= e) || (f == s && l > e)) {
            // The tail is added before the head is cut, so when there is no room the range is left
            // whole rather than losing its end.
            if (AjoutePlageBande(bande, i, p.ligne, (int16_t)(e + 1), p.derniereMesure, p.valeur) < 0)
                continue;
            p.derniereMesure = (int16_t)(s - 1);
        } else {
            continue;
        }
        // The list is addressed afresh because the append above may have moved the block; that is
        // also why the loop works on a copy of the range.
        GetPlagesBande(bande)[i] = p;
    }
    NettoiePlagesBande(bande);
    return (*bande)->nbPlages;
}

// Makes the band just high enough for its highest used row, with one row as the minimum and 2
// units to spare. With rows of 14 and a range on row 2, the height is 3 * 14 + 2 = 44. The result
// is true only when the height changed, so a caller can skip the layout otherwise.
Boolean AjusteHauteurBande(BandeHdl bande)
{
    if (!bande)
        return false;
    int32_t lignes = 1;
    const PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++)
        if (plages[i].ligne + 1 > lignes)
            lignes = plages[i].ligne + 1;
    const int16_t hauteur = (int16_t)(lignes * (*bande)->hauteurLigne + 2);
    if ((*bande)->hauteur == hauteur)
        return false;
    (*bande)->hauteur = hauteur;
    return true;
}

int16_t GetHauteurBande(BandeHdl bande) { return bande ? (*bande)->hauteur : 0; }

// Removes range i at once and closes the gap, so later ranges lose one from their index. The
// selection follows its range: with 3 selected, removing 1 makes it 2, and removing the selected
// range itself gives -1.
void SupprimePlageBande(BandeHdl bande, int16_t i)
{
    if (!bande)
        return;
    const int16_t n = (*bande)->nbPlages;
    if (i < 0 || i >= n) {
        Collapse("DeleteRange: bad index %d", i);
        return;
    }
    PlageBande *plages = GetPlagesBande(bande);
    // The move covers the n - 1 - i ranges after i, which is zero for the last one. It must come
    // before the shrink, which cuts off the final slot.
    memmove(plages + i, plages + i + 1, (size_t)(n - 1 - i) * sizeof(PlageBande));
    const int16_t selection = (*bande)->selection; // the header is packed: no reference into it
    if (selection == i)
        (*bande)->selection = -1;
    else if (selection > i)
        (*bande)->selection = (int16_t)(selection - 1);
    (*bande)->nbPlages = (int16_t)(n - 1);
    RetailleHandle((Handle)bande, TailleBande(n - 1));
}

// For a value taken out of the list that ranges refer to by number: its ranges go and higher
// numbers close up. Removing value 2 leaves 1 alone and turns 3 into 2. The walk runs backwards
// because a removal shifts the ranges after it, which have then been dealt with already.
void SupprimeValeurBande(BandeHdl bande, int16_t valeur)
{
    if (!bande)
        return;
    for (int16_t i = (int16_t)((*bande)->nbPlages - 1); i >= 0; i--) {
        // Fetched again on each turn, since a removal resizes the block. The reference is not used
        // after the removal below.
        PlageBande &p = GetPlagesBande(bande)[i];
        if (p.valeur == valeur)
            SupprimePlageBande(bande, i);
        else if (p.valeur > valeur)
            p.valeur--;
    }
    NettoiePlagesBande(bande);
}

static PartitionHdl PartitionDocument(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// Takes bars out of the score's numbering: what covers them is cut and what follows moves back.
// Deleting 2 bars from bar 4 gives s = 4 and e = 5; then 2..8 becomes 2..6, 5..9 becomes 4..7,
// 2..5 becomes 2..3 and 8..9 becomes 6..7. A range wholly inside is dropped. VideMesuresBande, by
// contrast, leaves the later bars where they are.
void SupprimeMesuresBande(SDoc *doc, BandeHdl bande, int16_t premiere, int16_t nombre)
{
    if (!bande || nombre < 1 || premiere < 0)
        return;
    const int32_t s = premiere, e = (int32_t)premiere + nombre - 1;
    PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        PlageBande &p = plages[i];
        // Both tests below use the old first and last bars, so changing one end does not affect
        // the decision for the other.
        const int32_t f = p.premiereMesure, l = p.derniereMesure;
        if (f >= s && l <= e) {
            MarquePlageVide(&p);
            continue;
        }
        if (f > e)
            p.premiereMesure = (int16_t)(f - nombre);
        else if (f >= s)
            p.premiereMesure = (int16_t)s;
        if (l > e)
            p.derniereMesure = (int16_t)(l - nombre);
        else if (l >= s)
            p.derniereMesure = (int16_t)(s - 1);
    }
    // The header is packed: its count goes through an aligned copy.
    int16_t nbFX = (*bande)->nbFX;
    Handle fx = (*bande)->fx;
    if (nbFX > 0 && fx) {
        SupprimeMesuresFXListe(PartitionDocument(doc), &nbFX, fx, premiere, nombre);
        (*bande)->nbFX = nbFX;
    }
    NettoiePlagesBande(bande);
}

// Makes room for nombre bars before bar mesure. A range that starts there or later moves as a
// whole, one that spans the place grows: inserting 2 bars at 4 turns 4..5 into 6..7 and 2..6 into
// 2..8, while 1..3 is left alone. Results are held at the largest 16-bit bar number instead of
// wrapping.
void DecaleBandeInsertionMesures(SDoc *doc, BandeHdl bande, int16_t mesure, int16_t nombre, int32_t duree)
{
    if (!bande || nombre < 1)
        return;
    PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        PlageBande &p = plages[i];
        if (p.premiereMesure >= mesure)
            p.premiereMesure = (int16_t)std::min<int32_t>(INT16_MAX, p.premiereMesure + nombre);
        if (p.derniereMesure >= mesure)
            p.derniereMesure = (int16_t)std::min<int32_t>(INT16_MAX, p.derniereMesure + nombre);
    }
    // A copy of the packed header, so that std::min below can bind a reference to the count.
    BandeMesures entete = **bande;
    PartitionHdl partition = PartitionDocument(doc);
    if (entete.nbFX > 0 && entete.fx && partition) {
        const int32_t t0 = (int32_t)GetDebutMesure(partition, mesure);
        // A negative duree asks for the length to be measured from the score, between the start of
        // bar mesure and the start of the bar nombre further on. That gives the inserted time only
        // if the score already holds the new bars, so the caller has to insert them first.
        if (duree < 0)
            duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - t0;
        // Bounded by the list's real size as well as by the count, so a count that is too high
        // can't lead the writes past the block.
        const int32_t n = std::min<int32_t>(entete.nbFX, (int32_t)(GetTailleHandle(entete.fx) / (Size)sizeof(ObjetFX)));
        for (int32_t k = 0; k < n; k++) {
            ObjetFX *m = (ObjetFX *)(void *)*entete.fx + k;
            LongRect etendue;
            // The rectangle sits in a packed record and may be misaligned, so it is copied out,
            // changed and copied back. Its left and right are times, not pixels: a mark that
            // begins before the insertion and ends after it is stretched by the inserted time.
            memcpy(&etendue, &m->etendue, sizeof etendue);
            if (etendue.left >= t0)
                etendue.left += duree;
            if (etendue.right >= t0)
                etendue.right += duree;
            memcpy(&m->etendue, &etendue, sizeof etendue);
        }
    }
    NettoiePlagesBande(bande);
}

// A new band, owned by the caller, with the ranges clipped to the given bars. Bar numbers are not
// rebased: extracting 4 to 8 turns 2..5 into 4..5, not 0..1. The effect marks come along as
// CopieBande made them. Null when the copy fails.
BandeHdl ExtraitBande(BandeHdl bande, int16_t premiere, int16_t derniere)
{
    BandeHdl copie = CopieBande(bande);
    if (!copie)
        return nullptr;
    PlageBande *plages = GetPlagesBande(copie);
    for (int16_t i = 0; i < (*copie)->nbPlages; i++) {
        PlageBande &p = plages[i];
        if (p.derniereMesure < premiere || p.premiereMesure > derniere) {
            MarquePlageVide(&p);
            continue;
        }
        if (p.premiereMesure < premiere)
            p.premiereMesure = premiere;
        if (p.derniereMesure > derniere)
            p.derniereMesure = derniere;
    }
    NettoiePlagesBande(copie);
    return copie;
}

// Clears bars f..l of range i's row for range i: the other ranges of the
// row inside them go, those that stick in are cut, one around them is
// split. Returns whether anything changed.
static Boolean LibereLignePlage(BandeHdl bande, int16_t i)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages)
        return false;
    // Kept by value, because a split appends to the band and may move the block. With a target of
    // 5..8 on the same row, 6..7 is marked empty, 2..6 becomes 2..4, 7..12 becomes 9..12, and
    // 2..12 becomes 2..4 plus an added 9..12. The empty ones stay in the list, so the caller must
    // clean up afterwards.
    const PlageBande cible = GetPlagesBande(bande)[i];
    const int32_t f = cible.premiereMesure, l = cible.derniereMesure;
    if (f > l)
        return false;
    Boolean change = false;
    // Copies made by a split lie beyond the range and are left alone.
    const int16_t n = (*bande)->nbPlages;
    for (int16_t j = 0; j < n; j++) {
        if (j == i)
            continue;
        PlageBande p = GetPlagesBande(bande)[j];
        if (p.ligne != cible.ligne || p.premiereMesure > p.derniereMesure)
            continue;
        const int32_t f2 = p.premiereMesure, l2 = p.derniereMesure;
        if (l2 < f || f2 > l)
            continue;
        if (f2 >= f && l2 <= l) {
            MarquePlageVide(&p);
        } else if (f2 < f && l2 <= l) {
            p.derniereMesure = (int16_t)(f - 1);
        } else if (f2 >= f && l2 > l) {
            p.premiereMesure = (int16_t)(l + 1);
        } else {
            if (AjoutePlageBande(bande, j, p.ligne, (int16_t)(l + 1), p.derniereMesure, p.valeur) < 0)
                continue;
            p.derniereMesure = (int16_t)(f - 1);
        }
        GetPlagesBande(bande)[j] = p;
        change = true;
    }
    return change;
}

// Lays the source's ranges over the target's within the given bars, the source winning where both
// use a row. When carte is given it translates each value into the target's numbering, and a
// negative answer skips the range. The source is read only.
void FusionneBande(BandeHdl source, BandeHdl cible, int16_t premiere, int16_t derniere,
                   ProcValeurFusionBande carte, void *contexte)
{
    if (!source || !cible)
        return;
    for (int16_t i = 0; i < (*source)->nbPlages; i++) {
        const PlageBande p = GetPlagesBande(source)[i];
        if (p.valeur < 0 || p.derniereMesure < premiere || p.premiereMesure > derniere)
            continue;
        const int16_t valeur = carte ? carte(contexte, p.valeur, source) : p.valeur;
        if (valeur < 0)
            continue;
        const int16_t f = std::max(p.premiereMesure, premiere), l = std::min(p.derniereMesure, derniere);
        // The copy keeps the source range's colours and reserved word.
        const int16_t k = AjoutePlageBande(cible, -1, p.ligne, f, l, valeur);
        if (k < 0)
            break;
        PlageBande &c = GetPlagesBande(cible)[k];
        c.reserve = p.reserve;
        c.couleurTexte = p.couleurTexte;
        c.couleurPlage = p.couleurPlage;
        // The new range is the last one here. The clean-up that follows can renumber it, so
        // neither k nor c is used after that.
        if (f <= l)
            LibereLignePlage(cible, k);
        NettoiePlagesBande(cible);
    }
    NettoiePlagesBande(cible);
}

static Boolean Chevauchent(const PlageBande &a, const PlageBande &b)
{
    // Bars are inclusive at both ends: 1..4 and 4..6 overlap, while 1..4 and 5..6 merely touch and
    // can share a row.
    return a.premiereMesure <= b.derniereMesure && b.premiereMesure <= a.derniereMesure;
}

// Moves each range to the lowest row where its bars are free: with 1..4 on row 0 and 5..8 on row
// 1, the second drops to row 0. Rows are taken from 1 upwards so that the lower rows have been
// packed before a higher one is tried against them. The muting of the rows is not moved along.
void CompacteLignesBande(BandeHdl bande)
{
    if (!bande)
        return;
    const int16_t n = (*bande)->nbPlages;
    PlageBande *plages = GetPlagesBande(bande);
    int16_t maxLigne = 0;
    for (int16_t i = 0; i < n; i++)
        maxLigne = std::max(maxLigne, plages[i].ligne);
    for (int16_t r = 1; r <= maxLigne; r++)
        for (int16_t i = 0; i < n; i++) {
            if (plages[i].ligne != r)
                continue;
            for (int16_t cible = 0; cible < r; cible++) {
                Boolean libre = true;
                for (int16_t j = 0; j < n && libre; j++)
                    if (j != i && plages[j].ligne == cible && Chevauchent(plages[i], plages[j]))
                        libre = false;
                if (libre) {
                    plages[i].ligne = cible;
                    break;
                }
            }
        }
    NettoiePlagesBande(bande);
}

// The band's frame in its window is drawn again at the next update.
static void RedessineBandeDocument(SDoc *doc, BandeHdl bande)
{
    // Read by value, as the header is packed. The frame is what DessineBande last stored, so a
    // band not drawn yet has nothing to invalidate. The band itself must not be null.
    const Rect cadre = (*bande)->cadre;
    if (doc && !EmptyRect(&cadre))
        InvalideRectDocument(doc, &cadre);
}

// Gives range i priority on its row, then cleans the list. The clean-up can renumber i, so a
// caller that still needs the range has to find it again, as DeplacePlageBande does through the
// selection. The result is true in each case and says nothing about a change.
Boolean ResoutChevauchementsPlage(SDoc *doc, BandeHdl bande, int16_t i)
{
    if (LibereLignePlage(bande, i) && doc)
        RedessineBandeDocument(doc, bande);
    NettoiePlagesBande(bande);
    return true;
}

// ---------------------------------------------------------------------------
// The view's hit tests and the mouse edits they lead to.

enum {
    // The margins are pixels from the edges of a range's rectangle. The merge margin is narrower
    // than the edge margin and lies inside it, so the merge has to be tested first.
    kMargeFusion = 3,
    kMargeBord = 7,
    // The row column lies left of the band's frame, from 16 to 4 pixels before it, which makes it
    // 12 wide, the size of a row icon. The grip has the same width and takes the column's last 2
    // pixels.
    kColonneLignesGauche = 16,
    kColonneLignesDroite = 4,
    kLargeurPoignee = 12,
    kHauteurPoignee = 2
};

// Tests the cells stored by the last drawing, so the answer is as fresh as that drawing. A range
// that was not shown has an empty cell and can't be hit. The lowest index wins if cells overlap.
int16_t PlageAuPointRect(BandeHdl bande, Point point, Rect *rect)
{
    if (!bande)
        return -1;
    const PlageBande *plages = GetPlagesBande(bande);
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        const Rect r = plages[i].cellule;
        if (!EmptyRect(&r) && _PtInRect(point, &r)) {
            if (rect)
                *rect = r;
            return i;
        }
    }
    return -1;
}

int16_t PlageAuPoint(BandeHdl bande, Point point) { return PlageAuPointRect(bande, point, nullptr); }

// Finds the range that could be joined to i: same row, same value, and starting on the very bar
// after i ends. With i on 2..4 that is a range beginning at 5; one beginning at 6 does not
// qualify.
int16_t PlageSuivanteMemeValeur(BandeHdl bande, int16_t i)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages)
        return -1;
    const PlageBande *plages = GetPlagesBande(bande);
    const PlageBande p = plages[i];
    for (int16_t j = 0; j < (*bande)->nbPlages; j++)
        if (j != i && plages[j].ligne == p.ligne && plages[j].valeur == p.valeur &&
            plages[j].premiereMesure == p.derniereMesure + 1)
            return j;
    return -1;
}

// The default for the last argument is given in this declaration, so the definition further down
// must not repeat it.
static int16_t PlageSousPoint(SDoc *doc, BandeHdl bande, Point point, Rect *rect, int32_t *derniere = nullptr);
static Boolean BornesMesure(SDoc *doc, BandeHdl bande, int32_t m, int32_t *gauche, int32_t *droite);

// Classifies the place under the mouse as a number without changing anything. The tests run in
// order of priority and the first that fits wins: the column, then option, then the edit mode,
// then the zones of a range. 11 is returned both off the ranges and for the plain body of one. The
// zones mirror those of SuiviSourisBande, so a change to the margins or the order there belongs
// here too.
int16_t ZoneSourisBande(SDoc *doc, BandeHdl bande, Point point, uint16_t modificateurs, int16_t modeEdition)
{
    if (!bande)
        return 11;
    const Rect cadre = (*bande)->cadre;
    if (point.h >= cadre.left - kColonneLignesGauche && point.h < cadre.left - kColonneLignesDroite &&
        point.v >= cadre.top && point.v < cadre.bottom) {
        // The grip takes the bottom of the column.
        if (point.h >= cadre.left - kColonneLignesGauche && point.h < cadre.left - kColonneLignesGauche + kLargeurPoignee &&
            point.v >= cadre.bottom - kHauteurPoignee)
            return 1;
        return 0;
    }
    Rect r;
    int32_t finSegment = 0;
    const int16_t i = PlageSousPoint(doc, bande, point, &r, &finSegment);
    if (i < 0)
        return (modificateurs & cmdKey) ? 13 : 11;
    // In page view a range can be broken over several systems. Only the part that holds its last
    // bar has the range's true end, and a merge makes sense only there.
    const Boolean finPlage = finSegment >= GetPlagesBande(bande)[i].derniereMesure;
    if (modificateurs & optionKey)
        return 2;
    if (modeEdition == kModeEditionEcoute)
        return 3;
    if (modeEdition == kModeEditionGomme)
        return 4;
    if (modeEdition == kModeEditionEffet)
        return 5;
    // With the right edge at 100, points 97 to 99 give the merge when a matching range follows,
    // and 93 to 96 give the edge. Were the edge tested first, its 7 pixels would swallow the 3 of
    // the merge.
    if (finPlage && r.right - point.h <= kMargeFusion && PlageSuivanteMemeValeur(bande, i) >= 0)
        return 9;
    if (point.h - r.left < kMargeBord)
        return 6;
    if (r.right - point.h <= kMargeBord)
        return 7;
    if (doc) {
        const PlageBande p = GetPlagesBande(bande)[i];
        // Starts at the second bar, since the left side of the first one is the range's own edge.
        // What is left are the bar lines inside the range, where it can be cut in two.
        for (int16_t m = (int16_t)(p.premiereMesure + 1); m <= p.derniereMesure; m++) {
            int32_t x = 0, droite = 0;
            if (!BornesMesure(doc, bande, m, &x, &droite))
                continue;
            if (x > r.left && x < r.right && std::abs(point.h - x) < kMargeBord)
                return 8;
        }
    }
    if (modificateurs & shiftKey)
        return 10;
    return 11;
}

Boolean FusionnePlageAuPoint(SDoc *doc, BandeHdl bande, Point point)
{
    Rect r;
    int32_t finSegment = 0;
    const int16_t i = PlageSousPoint(doc, bande, point, &r, &finSegment);
    // Only the end of a range's last segment meets the next range.
    if (i < 0 || r.right - point.h > kMargeFusion || finSegment < GetPlagesBande(bande)[i].derniereMesure)
        return false;
    const int16_t j = PlageSuivanteMemeValeur(bande, i);
    if (j < 0)
        return false;
    // Range i takes over the end of j before j is removed: 2..4 and 5..7 become 2..7. In the other
    // order, removing j could renumber i and the end would have to be saved first.
    GetPlagesBande(bande)[i].derniereMesure = GetPlagesBande(bande)[j].derniereMesure;
    SupprimePlageBande(bande, j);
    NettoiePlagesBande(bande);
    RedessineBandeDocument(doc, bande);
    return true;
}

// Moves range i, or a copy of it, by decalage bars onto a row and returns its index afterwards, or
// -1 when refused. It then has priority over what it lands on, its own original included: copying
// 2..5 one bar on along the same row gives 3..6 and cuts the original to 2..2.
int16_t DeplacePlageBande(SDoc *doc, BandeHdl bande, int16_t i, int16_t decalage, int16_t ligne, Boolean copie)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages || ligne < 0 || ligne >= kNbLignesBande)
        return -1;
    const PlageBande p = GetPlagesBande(bande)[i];
    // Added up in 32 bits so that an overflow shows before the values are narrowed. A move that
    // would start before bar 0 is refused as a whole rather than shortened.
    const int32_t f = (int32_t)p.premiereMesure + decalage, l = (int32_t)p.derniereMesure + decalage;
    if (f < 0 || l > INT16_MAX)
        return -1;
    int16_t k = i;
    if (copie) {
        k = AjoutePlageBande(bande, i, ligne, (int16_t)f, (int16_t)l, p.valeur);
        if (k < 0)
            return -1;
    } else {
        PlageBande &q = GetPlagesBande(bande)[i];
        q.ligne = ligne;
        q.premiereMesure = (int16_t)f;
        q.derniereMesure = (int16_t)l;
    }
    // The clean-up may renumber the ranges: follow this one by selection.
    const int16_t selection = (*bande)->selection;
    (*bande)->selection = k;
    ResoutChevauchementsPlage(doc, bande, k);
    k = (*bande)->selection;
    (*bande)->selection = selection == i && !copie ? k : selection;
    if (selection >= 0 && (*bande)->selection >= (*bande)->nbPlages)
        (*bande)->selection = -1;
    RedessineBandeDocument(doc, bande);
    return k;
}

// Splits range i so that mesure opens the second part: 2..7 cut at 5 gives 2..4 and 5..7. Cutting
// at the first bar is refused, as the first part would be empty. The new part is appended before
// the old one is shortened, so a failed append leaves the range whole. Returns the second part's
// index.
int16_t CoupePlageBande(BandeHdl bande, int16_t i, int16_t mesure)
{
    if (!bande || i < 0 || i >= (*bande)->nbPlages)
        return -1;
    const PlageBande p = GetPlagesBande(bande)[i];
    if (mesure <= p.premiereMesure || mesure > p.derniereMesure)
        return -1;
    const int16_t k = AjoutePlageBande(bande, i, p.ligne, mesure, p.derniereMesure, p.valeur);
    if (k >= 0)
        GetPlagesBande(bande)[i].derniereMesure = (int16_t)(mesure - 1);
    return k;
}

// ---------------------------------------------------------------------------
// Drawing and mouse editing of the band area.

enum {
    kCouleurOmbre = 251,
    kCouleurSeparateur = 249,
    kCouleurPlageDefaut = 30,
    kIconeLigneMuette = 501,
    kIconeLigneJoue = 502,
    kTailleIconeLigne = 12,
    kTexteMesureDebut = 169,
    kTexteMesureFin = 170,
    kCurseurCopie = 28,
    kCurseurDeplace = 7,
    kCurseurBord = 23,
    kStyleCondense = 32 // the toolbox's condensed face bit
};

static PartitionHdl PartitionDoc(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

static int16_t NbLignesVisibles(BandeHdl bande)
{
    const int16_t h = std::max<int16_t>(1, (int16_t)(*bande)->hauteurLigne);
    // Rounded to the nearest row, so the 2 spare units of AjusteHauteurBande don't add one: with
    // rows of 14, a height of 42 gives 49 / 14 = 3 and one of 44 gives 51 / 14 = 3.
    return (int16_t)(((*bande)->hauteur + h / 2) / h);
}

static int16_t NbMesures(SDoc *doc)
{
    PartitionHdl partition = PartitionDoc(doc);
    return partition ? (*partition)->nbMesures : 0;
}

static int32_t XMesure(SDoc *doc, int32_t m) { return GetXDebutMesureFenetre(doc, m); }

static Boolean EnPage(SDoc *doc) { return doc && FenetreEnModePage(doc); }

// Page view: each system shows the band in a strip of its own at the
// system's top, under the strips shown before it (the bar numbers, the
// second band and, for the rhythm band, the accordion band). The cell of a
// bar spans the bar's number cell; the strip spans the system.
static Boolean CellulePage(SDoc *doc, BandeHdl bande, int16_t mesure, Rect *cellule, Rect *strip)
{
    Rect numero, systeme;
    // Fails for a bar that has no number cell on the page. Callers take this as "not shown" and
    // pass on to the next bar.
    if (!GetRectNumeroMesure(doc, mesure, &numero, &systeme, false))
        return false;
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    // The band starts at the top of the number cell when bandeNumeros is set, and 16 lower when it
    // is not or when there are no settings; the height of the strips already above it is then
    // added.
    const int32_t haut = numero.top + (r && r->bandeNumeros ? 0 : 16) +
                         GetHautBandeauxSysteme(doc, (*bande)->genre == kBandeAccordeon ? 1 : 0);
    const int32_t bas = haut + EchelleResolution((*bande)->hauteur);
    if (cellule)
        *cellule = Rect{(int16_t)haut, numero.left, (int16_t)bas, numero.right};
    if (strip)
        *strip = Rect{(int16_t)haut, systeme.left, (int16_t)bas, systeme.right};
    return true;
}

static int16_t HauteurLigneVue(SDoc *doc, BandeHdl bande)
{
    const int16_t h = std::max<int16_t>(1, (int16_t)(*bande)->hauteurLigne);
    // At least 1 in both views, because PointVersCelluleBande divides by it in page view and a
    // strong reduction could bring the scaled height to zero.
    return EnPage(doc) ? (int16_t)std::max<int32_t>(1, EchelleResolution(h)) : h;
}

// The left and right x of bar m's cells (right exclusive), in either view.
static Boolean BornesMesure(SDoc *doc, BandeHdl bande, int32_t m, int32_t *gauche, int32_t *droite)
{
    if (EnPage(doc)) {
        Rect c;
        if (!CellulePage(doc, bande, (int16_t)m, &c, nullptr))
            return false;
        *gauche = c.left;
        *droite = c.right;
        return true;
    }
    *gauche = XMesure(doc, m);
    *droite = XMesure(doc, m + 1);
    return true;
}

// Two strips are taken as the same system when their top left corners agree; the top alone would
// not separate systems standing side by side.
static Boolean MemeSysteme(const Rect &a, const Rect &b) { return a.top == b.top && a.left == b.left; }

Boolean ChercheRectSystemeBande(SDoc *doc, BandeHdl bande, int16_t mesure, Rect *rect)
{
    if (rect)
        *rect = Rect{0, 0, 0, 0};
    if (!doc || !bande || !EnPage(doc))
        return false;
    return CellulePage(doc, bande, mesure, nullptr, rect);
}

// Steps through the parts of a range, one a system. The caller starts *suivante at kDebutSegments;
// each success sets it to the bar after the part. For 3..10 on systems holding 3..5, 6..9 and 10
// onwards, it becomes 6, 10 and 11, and the fourth call returns false. On failure it is left as it
// was.
Boolean ChercheSegmentPlage(SDoc *doc, BandeHdl bande, int16_t i, int32_t *suivante, Rect *rect)
{
    if (rect)
        *rect = Rect{0, 0, 0, 0};
    if (!doc || !bande || !suivante || i < 0 || i >= (*bande)->nbPlages || !EnPage(doc))
        return false;
    const PlageBande p = GetPlagesBande(bande)[i];
    int32_t m = *suivante >= kDebutSegments || *suivante < p.premiereMesure ? p.premiereMesure : *suivante;
    // Bars not shown on any page are passed over.
    Rect c0 = {}, s0 = {};
    while (m <= p.derniereMesure && !CellulePage(doc, bande, (int16_t)m, &c0, &s0))
        m++;
    if (m > p.derniereMesure)
        return false;
    int32_t fin = m;
    Rect cf = c0;
    // The part ends at the range's last bar, at a change of system or at a bar that is not shown.
    // In the last case the next call skips the missing bar and goes on from there.
    while (fin < p.derniereMesure) {
        Rect c, sys;
        if (!CellulePage(doc, bande, (int16_t)(fin + 1), &c, &sys) || !MemeSysteme(sys, s0))
            break;
        fin++;
        cf = c;
    }
    const int16_t h = HauteurLigneVue(doc, bande);
    // The rectangle stops one pixel short at the bottom and the right, which leaves the row line
    // and the bar line visible.
    if (rect)
        *rect = Rect{(int16_t)(c0.top + p.ligne * h), c0.left, (int16_t)(c0.top + p.ligne * h + h - 1),
                     (int16_t)(cf.right - 1)};
    *suivante = fin + 1;
    return true;
}

// One rectangle for a range that may have several: in page view that of its first part, otherwise
// the cell last drawn. False when there is nothing on screen to point at.
Boolean ChercheRectPlage(SDoc *doc, BandeHdl bande, int16_t i, Rect *rect)
{
    if (rect)
        *rect = Rect{0, 0, 0, 0};
    if (!bande || i < 0 || i >= (*bande)->nbPlages)
        return false;
    if (EnPage(doc)) {
        int32_t suivante = kDebutSegments;
        return ChercheSegmentPlage(doc, bande, i, &suivante, rect);
    }
    const Rect c = GetPlagesBande(bande)[i].cellule;
    if (rect)
        *rect = c;
    return !EmptyRect(&c);
}

// The range under a point: in page view segment by segment (the ranges
// without a value are not shown), else by the cells last drawn. The
// segment's last bar in *derniere.
static int16_t PlageSousPoint(SDoc *doc, BandeHdl bande, Point point, Rect *rect, int32_t *derniere)
{
    if (!EnPage(doc)) {
        const int16_t i = PlageAuPointRect(bande, point, rect);
        if (i >= 0 && derniere)
            *derniere = GetPlagesBande(bande)[i].derniereMesure;
        return i;
    }
    for (int16_t i = 0; bande && i < (*bande)->nbPlages; i++) {
        if (GetPlagesBande(bande)[i].valeur < 0)
            continue;
        int32_t suivante = kDebutSegments;
        Rect r;
        while (ChercheSegmentPlage(doc, bande, i, &suivante, &r))
            if (_PtInRect(point, &r)) {
                if (rect)
                    *rect = r;
                // ChercheSegmentPlage has already moved on to the bar after this part, hence the
                // step back.
                if (derniere)
                    *derniere = suivante - 1;
                return i;
            }
    }
    return -1;
}

// The place one bar would take on a row, whether or not a range is there, with the same one-pixel
// gaps as the ranges drawn. The rectangle stays empty if the bar is not shown on a page.
void RectCellulePlage(SDoc *doc, BandeHdl bande, int16_t mesure, int16_t ligne, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{0, 0, 0, 0};
    if (!doc || !bande)
        return;
    const int16_t h = HauteurLigneVue(doc, bande);
    if (EnPage(doc)) {
        Rect c;
        if (CellulePage(doc, bande, mesure, &c, nullptr))
            *rect = Rect{(int16_t)(c.top + ligne * h), c.left, (int16_t)(c.top + ligne * h + h - 1),
                         (int16_t)(c.right - 1)};
        return;
    }
    const Rect cadre = (*bande)->cadre;
    rect->left = (int16_t)XMesure(doc, mesure);
    rect->right = (int16_t)(XMesure(doc, mesure + 1) - 1);
    rect->top = (int16_t)(cadre.top + ligne * h);
    rect->bottom = (int16_t)(rect->top + h - 1);
}

// Turns a point into a bar and a row; either result may be left out by passing null. In page view
// the cells are computed afresh, in the normal view the point must lie in the frame last drawn.
// With rows of 14, a point 30 below the top is on row 2. The outputs are written only on success.
Boolean PointVersCelluleBande(SDoc *doc, BandeHdl bande, Point point, int16_t *mesure, int16_t *ligne)
{
    if (!doc || !bande || !PartitionDoc(doc))
        return false;
    if (EnPage(doc)) {
        // The bar whose cell column of its system's strip holds the point.
        const int16_t n = NbMesures(doc), h = HauteurLigneVue(doc, bande);
        for (int16_t k = 0; k < n; k++) {
            Rect c;
            if (!CellulePage(doc, bande, k, &c, nullptr) || !_PtInRect(point, &c))
                continue;
            const int16_t l = (int16_t)((point.v - c.top) / h);
            if (l < 0 || l >= kNbLignesBande)
                return false;
            if (mesure)
                *mesure = k;
            if (ligne)
                *ligne = l;
            return true;
        }
        return false;
    }
    const Rect cadre = (*bande)->cadre;
    if (EmptyRect(&cadre) || !_PtInRect(point, &cadre) || (*bande)->hauteurLigne <= 0)
        return false;
    const int16_t n = NbMesures(doc);
    int16_t m = -1;
    for (int16_t k = 0; k < n; k++)
        if (point.h >= XMesure(doc, k) && point.h < XMesure(doc, k + 1)) {
            m = k;
            break;
        }
    const int16_t l = (int16_t)((point.v - cadre.top) / (*bande)->hauteurLigne);
    if (m < 0 || l < 0 || l >= kNbLignesBande)
        return false;
    if (mesure)
        *mesure = m;
    if (ligne)
        *ligne = l;
    return true;
}

// Draws one visible part of a range: a single frame and shadow around the whole, then the fill and
// the texts repeated in each bar from premiere to derniere. The rectangle must span those bars.
void DessinePlageBande(SDoc *doc, BandeHdl bande, int16_t i, const Rect *rect, int16_t premiere, int16_t derniere)
{
    if (!doc || !bande || !rect || i < 0 || i >= (*bande)->nbPlages || EmptyRect(rect))
        return;
    const PlageBande p = GetPlagesBande(bande)[i];
    Rect r = *rect;
    SetForeColor((int16_t)(*bande)->couleurCadre);
    PenSize(1, 1);
    _FrameRect(&r);
    SetForeColor(kCouleurOmbre);
    _MoveTo((int16_t)(r.left + 1), (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - 1));
    _LineTo((int16_t)(r.right - 1), (int16_t)(r.top + 1));
    InsetRect(&r, 1, 1);
    // The header is packed: its fields are read by value.
    const uint16_t couleurBande = (*bande)->couleurPlage, texteBande = (*bande)->couleurTexte;
    // A colour of 0 means not set: the range's own comes first, then the band's, then a fixed
    // default.
    const uint16_t couleur = p.couleurPlage ? p.couleurPlage : couleurBande ? couleurBande : (uint16_t)kCouleurPlageDefaut;
    const uint16_t texte = p.couleurTexte ? p.couleurTexte : texteBande;
    // The text size follows the row height, and the texts disappear as rows get smaller. A row of
    // 14 gives 9, enough for the name (over 6) and the second text (over 8), which is drawn at 7.
    // A row of 12 gives 7 and keeps the name only.
    const int16_t taille = (int16_t)((*bande)->hauteurLigne - 5);
    char nom[256] = "", second[256] = "";
    // Asked once for the whole part, not per bar. Without a callback both buffers stay empty and
    // the bars are filled without text.
    if ((*bande)->libelle)
        (*bande)->libelle(PartitionDoc(doc), bande, i, nom, second);
    for (int16_t m = premiere; m <= derniere; m++) {
        Rect c = r;
        int32_t gauche = 0, droite = 0;
        if (!BornesMesure(doc, bande, m, &gauche, &droite))
            continue;
        // The bar's span is cut to the inside of the frame, so the fill does not paint over the
        // border drawn above. A bar left with no width is skipped.
        c.left = (int16_t)std::max<int32_t>(r.left, gauche);
        c.right = (int16_t)std::min<int32_t>(r.right, droite - 1);
        if (c.right <= c.left)
            continue;
        SetForeColor((int16_t)couleur);
        PaintRect(&c);
        if (taille > 6 && nom[0]) {
            TextSize(taille);
            TextFace(0);
            SetForeColor((int16_t)texte);
            const int16_t l = StringWidth(nom);
            const int16_t large = (int16_t)(c.right - c.left);
            // The width is measured in the plain face. A name that does not fit is condensed and
            // set against the left edge; one that fits is centred, so 20 pixels in a bar of 40
            // start 10 in.
            if (l >= large - 1)
                TextFace(kStyleCondense);
            const int16_t x = (int16_t)(l >= large - 1 ? c.left + 1 : c.left + (large - l) / 2);
            _MoveTo(x, (int16_t)(c.bottom - 2));
            DrawString(nom);
            TextFace(0);
        }
        if ((*bande)->secondTexte && second[0] && taille > 8) {
            TextSize((int16_t)(taille - 2));
            SetForeColor((int16_t)texte);
            _MoveTo((int16_t)(c.right - StringWidth(second) - 2), (int16_t)(c.bottom - 4));
            DrawString(second);
        }
        // A separator goes between two bars of the part, and not after the last, where the frame
        // closes it.
        if (m < p.derniereMesure && m < derniere) {
            SetForeColor(kCouleurSeparateur);
            _MoveTo(c.right, c.top);
            _LineTo(c.right, c.bottom);
        }
    }
    SetForeColor(33);
}

// Where effect mark k is drawn, which is also where it can be clicked. Its row is held in
// etendue.top and its start time in etendue.left; a negative time is shown at 0. False if the
// mark's bar is not on a page, or in the normal view while the band has no frame.
Boolean RectFXBande(SDoc *doc, BandeHdl bande, int16_t k, Rect *rect)
{
    if (rect)
        *rect = Rect{0, 0, 0, 0};
    if (!doc || !bande || k < 0 || k >= (*bande)->nbFX || !(*bande)->fx)
        return false;
    const int16_t h = HauteurLigneVue(doc, bande);
    const ObjetFX *fx = (const ObjetFX *)(void *)*(*bande)->fx + k;
    // The record is packed: its fields are read by value.
    const int32_t ligne = fx->etendue.top, debut = fx->etendue.left;
    const uint32_t t = (uint32_t)(debut > 0 ? debut : 0);
    int32_t x = 0, haut = 0;
    if (EnPage(doc)) {
        // On the strip of the system that shows the mark's bar, at the
        // mark's place in that bar.
        PartitionHdl partition = PartitionDoc(doc);
        const int16_t m = (int16_t)std::max<int32_t>(0, GetMesureAuTemps(partition, t));
        Rect c;
        if (!CellulePage(doc, bande, m, &c, nullptr))
            return false;
        // The distance from the bar's start is worked out in score positions and then added to the
        // cell's left edge on the page. PointVersTempsBande does the reverse, and the two must
        // agree for a dropped mark to appear where it was released.
        x = c.left + TempsVersPositionX(partition, t) - GetPositionMesure(partition, m);
        haut = c.top + ligne * h;
    } else {
        const Rect cadre = (*bande)->cadre;
        if (EmptyRect(&cadre))
            return false;
        x = GetXTempsFenetreNormale(doc, t);
        haut = cadre.top + ligne * h;
    }
    // The fields of this rectangle run left, right, top, bottom, unlike a Rect's. The icon is h +
    // 2 on each side and starts 2 pixels above its row.
    const LongRect l = {x, x + h + 2, haut - 2, haut + h};
    Rect r;
    LongRectToRect(&l, &r);
    if (rect)
        *rect = r;
    return true;
}

int16_t ChercheFXBande(SDoc *doc, BandeHdl bande, Point point, Rect *rect)
{
    if (!bande)
        return -1;
    // The last drawn is on top.
    for (int16_t k = (int16_t)((*bande)->nbFX - 1); k >= 0; k--) {
        Rect r;
        if (RectFXBande(doc, bande, k, &r) && _PtInRect(point, &r)) {
            if (rect)
                *rect = r;
            return k;
        }
    }
    return -1;
}

// A cell must be found first, so the time is given only for a point on the band. On a page it is
// computed from the bar's cell; in the normal view the window point is turned into a score
// position first.
Boolean PointVersTempsBande(SDoc *doc, BandeHdl bande, Point point, int32_t *temps, int16_t *ligne)
{
    int16_t mesure = -1, l = -1;
    if (!PointVersCelluleBande(doc, bande, point, &mesure, &l))
        return false;
    if (EnPage(doc)) {
        PartitionHdl partition = PartitionDoc(doc);
        Rect c;
        if (!CellulePage(doc, bande, mesure, &c, nullptr))
            return false;
        if (temps)
            *temps = (int32_t)GetTempsPosition(partition, GetPositionMesure(partition, mesure) + point.h - c.left);
        if (ligne)
            *ligne = l;
        return true;
    }
    LongPoint position;
    if (!PointFenetreVersPositionX(doc, point, &position))
        return false;
    if (temps)
        *temps = (int32_t)GetTempsPosition(PartitionDoc(doc), position.h);
    if (ligne)
        *ligne = l;
    return true;
}

// Page view: the strip of every system that shows a bar from m0 to m1,
// then each range part by part, one part a system.
static void DessineBandePage(SDoc *doc, BandeHdl bande, int16_t m0, int16_t m1)
{
    const int16_t h = HauteurLigneVue(doc, bande);
    // An empty rectangle matches no real strip, so the first bar shown paints its system's
    // background. Later bars of that system skip it, since painting it again would wipe out the
    // bar lines already drawn.
    Rect precedente = {0, 0, 0, 0};
    for (int16_t m = m0; m <= m1; m++) {
        Rect c, strip;
        if (!CellulePage(doc, bande, m, &c, &strip))
            continue;
        if (!MemeSysteme(strip, precedente)) {
            precedente = strip;
            SetForeColor((int16_t)(*bande)->couleurFond);
            PaintRect(&strip);
            SetForeColor((int16_t)(*bande)->couleurLignes);
            PenSize(1, 1);
            for (int16_t l = 0; l < NbLignesVisibles(bande); l++) {
                const int16_t y = (int16_t)(strip.top + l * h);
                _MoveTo(strip.left, y);
                _LineTo(strip.right, y);
            }
            SetForeColor(255);
            _MoveTo(strip.left, (int16_t)(strip.bottom - 1));
            _LineTo(strip.right, (int16_t)(strip.bottom - 1));
        }
        SetForeColor((int16_t)(*bande)->couleurLignes);
        _MoveTo(c.left, c.top);
        _LineTo(c.left, c.bottom);
    }
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        // Cleared before the range is tested, so a range out of view can't keep a cell from an
        // earlier drawing. If it is drawn, the cell becomes that of its first part.
        GetPlagesBande(bande)[i].cellule = Rect{0, 0, 0, 0};
        const PlageBande p = GetPlagesBande(bande)[i];
        if (p.valeur < 0 || p.derniereMesure < m0 || p.premiereMesure > m1)
            continue;
        // The walk starts at the first bar to draw rather than at the range's beginning, so parts
        // on earlier systems are not gone through.
        int32_t suivante = std::max(p.premiereMesure, m0);
        int32_t premiere = suivante;
        Rect r;
        while (premiere <= std::min(p.derniereMesure, m1) && ChercheSegmentPlage(doc, bande, i, &suivante, &r)) {
            // The part's first bar: the first shown from where the walk was.
            int32_t f = premiere;
            Rect c;
            while (f < suivante && !CellulePage(doc, bande, (int16_t)f, &c, nullptr))
                f++;
            // A part may run past m1, as it goes to the end of its system. The frame covers the
            // whole part, while the bars filled stop at m1.
            const int16_t l = (int16_t)std::min<int32_t>(suivante - 1, m1);
            if (EmptyRect(&GetPlagesBande(bande)[i].cellule))
                GetPlagesBande(bande)[i].cellule = r;
            DessinePlageBande(doc, bande, i, &r, (int16_t)f, l);
            premiere = suivante;
        }
    }
    for (int16_t k = 0; k < (*bande)->nbFX && (*bande)->fx; k++) {
        Rect r;
        if (RectFXBande(doc, bande, k, &r))
            DessineIconeEffet((const ObjetFX *)(void *)*(*bande)->fx + k, &r);
    }
    SetForeColor(33);
}

// Draws the band and records what the mouse code depends on: the frame, used by the hit tests, the
// row column and later redraws, and the cell of each range. The frame is stored even when it is
// empty, so a hidden band no longer answers to clicks in the normal view.
void DessineBande(SDoc *doc, BandeHdl bande, const Rect *rect, uint32_t debut, uint32_t fin)
{
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition || !bande || !rect)
        return;
    if (EnPage(doc)) {
        // Each system shows its own strip: the frame given is kept for the
        // row buttons only.
        (*bande)->cadre = *rect;
        const int16_t m0 = (int16_t)std::max<int32_t>(0, GetMesureAuTemps(partition, debut));
        const int16_t m1 = (int16_t)std::min<int32_t>(NbMesures(doc) - 1, std::max<int32_t>(m0, GetMesureAuTemps(partition, fin)));
        DessineBandePage(doc, bande, m0, m1);
        return;
    }
    (*bande)->cadre = *rect;
    if (EmptyRect(rect))
        return;
    RgnHandle avant = NewRgn();
    GetClip(avant);
    RgnHandle clip = NewRgn();
    RectRgn(clip, rect);
    // The band's clip is narrowed by the one already set, so drawing stays within an update in
    // progress. The saved clip is put back at the end and both regions are freed; a return added
    // in between would have to do the same.
    SectRgn(clip, avant, clip);
    SetClip(clip);

    const int16_t h = std::max<int16_t>(1, (int16_t)(*bande)->hauteurLigne);
    SetForeColor((int16_t)(*bande)->couleurFond);
    PaintRect(rect);
    SetForeColor((int16_t)(*bande)->couleurLignes);
    PenSize(1, 1);
    for (int16_t l = 0; l < NbLignesVisibles(bande); l++) {
        const int16_t y = (int16_t)(rect->top + l * h);
        _MoveTo(rect->left, y);
        _LineTo(rect->right, y);
    }
    const int16_t m0 = (int16_t)std::max<int32_t>(0, GetMesureAuTemps(partition, debut));
    const int16_t m1 = (int16_t)std::max<int32_t>(m0, GetMesureAuTemps(partition, fin));
    for (int16_t m = m0; m <= m1; m++) {
        const int16_t x = (int16_t)XMesure(doc, m);
        _MoveTo(x, rect->top);
        _LineTo(x, rect->bottom);
    }
    SetForeColor(255);
    _MoveTo(rect->left, (int16_t)(rect->bottom - 1));
    _LineTo(rect->right, (int16_t)(rect->bottom - 1));

    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        PlageBande &p = GetPlagesBande(bande)[i];
        // A range without a value yet, or out of view, gets an empty cell so that PlageAuPointRect
        // passes over it.
        if (p.valeur < 0 || p.derniereMesure < m0 || p.premiereMesure > m1) {
            p.cellule = Rect{0, 0, 0, 0};
            continue;
        }
        // The cell covers the visible bars only: 2..9 seen from 4 to 6 is drawn and hit as 4..6.
        const int16_t f = std::max(p.premiereMesure, m0), l = std::min(p.derniereMesure, m1);
        Rect c = {(int16_t)(rect->top + p.ligne * h), (int16_t)XMesure(doc, f),
                  (int16_t)(rect->top + p.ligne * h + h - 1), (int16_t)(XMesure(doc, l + 1) - 1)};
        p.cellule = c;
        DessinePlageBande(doc, bande, i, &c, f, l);
    }
    // The effect marks: each one's icon on its row at its start time.
    for (int16_t k = 0; k < (*bande)->nbFX && (*bande)->fx; k++) {
        Rect r;
        if (!RectFXBande(doc, bande, k, &r))
            continue;
        Rect commun;
        if (!SectRect(&r, rect, &commun))
            continue;
        const ObjetFX *fx = (const ObjetFX *)(void *)*(*bande)->fx + k;
        DessineIconeEffet(fx, &r);
    }
    SetForeColor(33);
    SetClip(avant);
    DisposeRgn(clip);
    DisposeRgn(avant);
}

void DessineBoutonsLignesBande(SDoc *doc, BandeHdl bande)
{
    (void)doc;
    if (!bande)
        return;
    const Rect cadre = (*bande)->cadre;
    if (EmptyRect(&cadre))
        return;
    const Rect poignee = {(int16_t)(cadre.bottom - kHauteurPoignee), (int16_t)(cadre.left - kColonneLignesGauche),
                          cadre.bottom, (int16_t)(cadre.left - kColonneLignesGauche + kLargeurPoignee)};
    RGBColor rouge = {0xFFFF, 0, 0};
    RGBForeColor(&rouge);
    PaintRect(&poignee);
    const int16_t h = std::max<int16_t>(1, (int16_t)(*bande)->hauteurLigne);
    for (int16_t l = 0; l < NbLignesVisibles(bande); l++) {
        const int16_t y = (int16_t)(cadre.top + l * h);
        // A button needs its full 12 pixels above the grip. In a frame 42 high with rows of 14,
        // the third starts at 28 and ends at 40, just where the grip begins, so it still fits.
        if (y + kTailleIconeLigne > cadre.bottom - kHauteurPoignee)
            break;
        const Rect r = {y, (int16_t)(cadre.left - kColonneLignesGauche), (int16_t)(y + kTailleIconeLigne),
                        (int16_t)(cadre.left - kColonneLignesDroite)};
        DessineIconeBouton(&r, (*bande)->lignesMuettes[l] ? kIconeLigneMuette : kIconeLigneJoue, 0, 0, 0);
    }
    SetForeColor(33);
}

// The edits call this before they touch the band, so the callback still finds the state to go back
// to. The callback is optional.
static void Annule(SDoc *doc, const RappelsBande *rappels, int16_t libelle)
{
    if (rappels && rappels->annule)
        rappels->annule(doc, libelle);
}

// A missing callback counts as a refusal. CreeOuEditePlage deletes the range on a refusal, so a
// band edited without this callback loses the range that is clicked.
static Boolean Choix(SDoc *doc, BandeHdl bande, const RappelsBande *rappels)
{
    return rappels && rappels->choix && rappels->choix(PartitionDoc(doc), bande);
}

Boolean EffaceAuPointBande(SDoc *doc, BandeHdl bande, Point point, const RappelsBande *rappels)
{
    // An effect mark lies over the ranges: it goes first.
    const int16_t k = ChercheFXBande(doc, bande, point, nullptr);
    if (k >= 0) {
        Annule(doc, rappels, kUndoBandeSupprime);
        RetireFXBande(bande, k);
        RedessineBandeDocument(doc, bande);
        return true;
    }
    const int16_t i = PlageSousPoint(doc, bande, point, nullptr);
    if (i < 0)
        return false;
    Annule(doc, rappels, kUndoBandeSupprime);
    SupprimePlageBande(bande, i);
    NettoiePlagesBande(bande);
    RedessineBandeDocument(doc, bande);
    return true;
}

// The range to work on is passed to the choice callback through the band's selection. For a range
// that was already there, a refusal deletes it and still returns true, since the band changed. For
// a new one, a refusal takes the fresh range out again and returns false.
Boolean CreeOuEditePlage(SDoc *doc, BandeHdl bande, Point point, const RappelsBande *rappels)
{
    if (!bande)
        return false;
    int16_t i = PlageSousPoint(doc, bande, point, nullptr);
    if (i >= 0) {
        Annule(doc, rappels, kUndoBandeEditePlage);
        (*bande)->selection = i;
        if (!Choix(doc, bande, rappels)) {
            // The index is read back from the selection rather than from i, since the callback is
            // handed the band and the selection follows its range through removals and clean-ups.
            SupprimePlageBande(bande, (*bande)->selection);
            NettoiePlagesBande(bande);
            RedessineBandeDocument(doc, bande);
            return true;
        }
    } else {
        int16_t mesure, ligne;
        if (!PointVersCelluleBande(doc, bande, point, &mesure, &ligne))
            return false;
        if ((*bande)->nbPlages >= INT16_MAX) {
            Avertissement(nullptr, false, "%s", "Can't create range");
            return false;
        }
        Annule(doc, rappels, kUndoBandeNouvelle);
        // Starts as one bar with the value -1, which the drawing code and the page hit test skip.
        // It becomes visible once the callback has given it a value.
        i = AjoutePlageBande(bande, -1, ligne, mesure, mesure, -1);
        if (i < 0)
            return false;
        (*bande)->selection = i;
        if (!Choix(doc, bande, rappels)) {
            SupprimePlageBande(bande, (*bande)->selection);
            NettoiePlagesBande(bande);
            RedessineBandeDocument(doc, bande);
            return false;
        }
    }
    // The callback may have left nothing selected; otherwise the chosen range now takes its place
    // on the row, cutting what it overlaps.
    if ((*bande)->selection >= 0)
        ResoutChevauchementsPlage(doc, bande, (*bande)->selection);
    RedessineBandeDocument(doc, bande);
    return true;
}

// Takes row de out and puts it back at vers, the rows in between closing up by one. Moving 0 to 2
// turns 1 into 0 and 2 into 1. The mute flags go through the same rotation, so a row keeps its
// state as it moves.
void DeplaceLigneBande(BandeHdl bande, int16_t de, int16_t vers)
{
    if (!bande || de == vers || de < 0 || vers < 0 || de >= kNbLignesBande || vers >= kNbLignesBande)
        return;
    const int16_t sens = vers > de ? -1 : 1;
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        PlageBande &p = GetPlagesBande(bande)[i];
        if (p.ligne == de)
            p.ligne = vers;
        else if (p.ligne >= std::min(de, vers) && p.ligne <= std::max(de, vers))
            p.ligne = (int16_t)(p.ligne + sens);
    }
    uint8_t *muettes = (*bande)->lignesMuettes;
    // Saved first, because the shift below overwrites one end of the span.
    const uint8_t muette = muettes[de];
    if (vers > de)
        memmove(muettes + de, muettes + de + 1, (size_t)(vers - de));
    else
        memmove(muettes + vers + 1, muettes + vers, (size_t)(de - vers));
    muettes[vers] = muette;
}

void ClicColonneLignesBande(SDoc *doc, BandeHdl bande, Point point, Boolean deplace, const RappelsBande *rappels)
{
    if (!bande)
        return;
    const Rect cadre = (*bande)->cadre;
    const int16_t h = std::max<int16_t>(1, (int16_t)(*bande)->hauteurLigne);
    const int16_t ligne = (int16_t)((point.v - cadre.top) / h);
    // The test on point.v is needed besides the one on ligne: the division rounds towards zero, so
    // a point 5 pixels above the frame would otherwise pass for row 0.
    if (point.v < cadre.top || ligne < 0 || ligne >= kNbLignesBande || ligne >= NbLignesVisibles(bande))
        return;
    if (!deplace) {
        Annule(doc, rappels, kUndoBandeMuette);
        (*bande)->lignesMuettes[ligne] = (*bande)->lignesMuettes[ligne] ? 0 : 1;
        RedessineBandeDocument(doc, bande);
        return;
    }
    SetCurseur(kCurseurDeplace);
    Point souris = point;
    while (StillDown())
        AttendPasSouris();
    // Read once more after the release, so the row is the one where the button came up. A release
    // above or below the band is taken to the nearest visible row.
    GetMouse(&souris);
    const int16_t cible = (int16_t)std::min<int32_t>(
        NbLignesVisibles(bande) - 1, std::max<int32_t>(0, (souris.v - cadre.top) / h));
    if (cible != ligne) {
        Annule(doc, rappels, kUndoBandeLignes);
        DeplaceLigneBande(bande, ligne, cible);
        RedessineBandeDocument(doc, bande);
    }
}

// Converts a dragged height from pixels to units of 72 per inch and holds it between one row and
// kNbLignesBande rows. 100 pixels at a resolution of 144 give 50. The product is made in 64 bits
// so that a large distance can't overflow; with a resolution of 0 or less the pixels are taken as
// they are.
int16_t HauteurBandeGlissee(int32_t pixels, int16_t resolution, int16_t hauteurLigne)
{
    const int32_t ligne = hauteurLigne > 0 ? hauteurLigne : 1;
    int64_t h = resolution > 0 ? (int64_t)pixels * 72 / resolution : pixels;
    if (h < ligne)
        h = ligne;
    if (h > (int64_t)ligne * kNbLignesBande)
        h = (int64_t)ligne * kNbLignesBande;
    return (int16_t)std::min<int64_t>(h, 32767);
}

// The band follows the mouse while the button is down, with a new layout at each change of height.
// A step that keeps the mouse's line or gives the same height skips the layout, which would
// otherwise run without pause.
void RedimensionneBande(SDoc *doc, BandeHdl bande, Point point)
{
    if (!doc || !bande)
        return;
    const int16_t haut = (*bande)->cadre.top;
    Point souris = point;
    while (BoutonEncoreEnfonce()) {
        Point p;
        GetMouse(&p);
        if (p.v == souris.v)
            continue;
        souris = p;
        const int16_t h = HauteurBandeGlissee(souris.v - haut, GetResolution(), (*bande)->hauteurLigne);
        if (h == (*bande)->hauteur)
            continue;
        (*bande)->hauteur = h;
        RecalculeAffichageDocument(doc);
    }
    PlaceControlesEnTete(doc);
    MarqueDocumentModifie(doc, 0);
}

// The bar whose cell holds x, counted as the next one past its middle.
static int16_t MesureBord(SDoc *doc, int32_t x)
{
    // Used for the edges of ranges, where the nearest bar line counts. For a bar from 100 to 140,
    // 115 gives the bar itself and 121 the next one. Left of the first bar the result is 0, past
    // the last it is the number of bars, so a range's end takes this value less 1.
    const int16_t n = NbMesures(doc);
    for (int16_t m = 0; m < n; m++) {
        const int32_t a = XMesure(doc, m), b = XMesure(doc, m + 1);
        if (x < b)
            return x - a > (b - a) / 2 ? (int16_t)(m + 1) : m;
    }
    return n;
}

namespace {

enum { kUndoEditeFXBande = 77, kMasqueUndoFXBande = 512 };

// The effects editor on mark k of the band, through a copy: the mark
// takes the edited values when the editor is confirmed.
Boolean EditeFXBande(SDoc *doc, BandeHdl bande, int16_t k)
{
    if (k < 0 || k >= (*bande)->nbFX || !(*bande)->fx)
        return false;
    ObjetFX copie = ((const ObjetFX *)(void *)*(*bande)->fx)[k];
    if (!EditeObjetFX(PartitionDoc(doc), nullptr, &copie, nullptr, nullptr))
        return false;
    // The mark is tested again because the editor has run in the meantime and the list may have
    // changed.
    if (k < (*bande)->nbFX && (*bande)->fx)
        ((ObjetFX *)(void *)*(*bande)->fx)[k] = copie;
    return true;
}

// A mark placed at a time on a row, its length kept.
void PlaceFXBande(BandeHdl bande, int16_t k, int32_t temps, int16_t ligne)
{
    ObjetFX *fx = (ObjetFX *)(void *)*(*bande)->fx + k;
    // An empty or reversed length becomes 1, so the mark keeps a length of at least one time unit.
    // The row is written to both top and bottom.
    const int32_t longueur = fx->etendue.right > fx->etendue.left ? fx->etendue.right - fx->etendue.left : 1;
    fx->etendue.left = temps;
    fx->etendue.right = temps + longueur;
    fx->etendue.top = ligne;
    fx->etendue.bottom = ligne;
}

// A click on effect mark k: a double click edits it; otherwise it follows
// the mouse and is dropped at the time and row under the release point.
void SuitFXBande(SDoc *doc, BandeHdl bande, int16_t k, Point point, int16_t clics, const RappelsBande *rappels)
{
    // The click count is 0 for a first press, so 1 or more means a double click.
    if (clics >= 1) {
        PrepareUndo(doc, kMasqueUndoFXBande, kUndoEditeFXBande);
        if (EditeFXBande(doc, bande, k))
            RedessineBandeDocument(doc, bande);
        return;
    }
    SetCurseur(kCurseurDeplace);
    Point souris = point;
    // A step that scrolled goes on at once, so the window scrolls as fast
    // as it draws; a step that did not sleeps until input comes.
    while (StillDown()) {
        GetMouse(&souris);
        if (!AutoDefilementFenetre(doc, souris, true, false))
            AttendPasSouris();
    }
    int32_t temps = 0;
    int16_t ligne = 0;
    // A release at the starting point or off the band changes nothing, and this is settled before
    // the undo is recorded, so a mere click leaves no undo step.
    if ((souris.h == point.h && souris.v == point.v) || !PointVersTempsBande(doc, bande, souris, &temps, &ligne))
        return;
    Annule(doc, rappels, kUndoBandeDeplace);
    PlaceFXBande(bande, k, temps, ligne);
    RedessineBandeDocument(doc, bande);
}

} // namespace

// Adds a mark at the point and opens the editor on it at once; cancelling takes it out again.
// Returns whether the mark was kept. If the point gives no time, the mark stays with the values it
// was created with.
Boolean AjouteFXBande(SDoc *doc, BandeHdl bande, Point point, const RappelsBande *rappels)
{
    if (!doc || !bande)
        return false;
    Annule(doc, rappels, kUndoBandeEffet);
    int16_t nb = (*bande)->nbFX;
    Handle h = (*bande)->fx;
    // The list may be created or moved by the addition, so count and handle go through locals. The
    // handle is stored back before the result is tested, as the old one may no longer be good.
    const int16_t k = AjouteFXListe(&nb, &h);
    (*bande)->fx = h;
    if (k < 0)
        return false;
    (*bande)->nbFX = nb;
    int32_t temps = 0;
    int16_t ligne = 0;
    if (PointVersTempsBande(doc, bande, point, &temps, &ligne)) {
        PlaceFXBande(bande, k, temps, ligne);
        ((ObjetFX *)(void *)*(*bande)->fx)[k].etendue.right = temps + 1;
    }
    const Boolean garde = EditeFXBande(doc, bande, k);
    if (!garde)
        RetireFXBande(bande, k);
    RedessineBandeDocument(doc, bande);
    return garde;
}

// One press in the default edit mode, followed to its release. The order decides: an effect mark
// first, as it lies on top, then the empty area, then the merge zone, a cut at a bar line, a
// double click, and finally a drag.
void SuiviSourisBande(SDoc *doc, BandeHdl bande, Point point, int16_t clics, uint16_t modificateurs,
                      const RappelsBande *rappels)
{
    if (!doc || !bande)
        return;
    const int16_t fx = ChercheFXBande(doc, bande, point, nullptr);
    if (fx >= 0) {
        SuitFXBande(doc, bande, fx, point, clics, rappels);
        return;
    }
    Rect r;
    const int16_t i = PlageSousPoint(doc, bande, point, &r);
    if (i < 0) {
        CreeOuEditePlage(doc, bande, point, rappels);
        return;
    }
    if (r.right - point.h <= kMargeFusion && PlageSuivanteMemeValeur(bande, i) >= 0) {
        Annule(doc, rappels, kUndoBandeFusion);
        FusionnePlageAuPoint(doc, bande, point);
        return;
    }
    // Kept by value, since the edits and callbacks below can move or renumber the list.
    const PlageBande p = GetPlagesBande(bande)[i];
    enum { kCorps, kDebut, kFin } zone = kCorps;
    int16_t coupe = -1;
    if (point.h - r.left < kMargeBord)
        zone = kDebut;
    else if (r.right - point.h <= kMargeBord)
        zone = kFin;
    else
        for (int16_t m = p.premiereMesure; m <= p.derniereMesure; m++) {
            const int32_t a = XMesure(doc, m), b = XMesure(doc, m + 1);
            if (point.h >= a && point.h < b) {
                // A press on either side of an inner bar line cuts there. With bars at 100..140
                // and 140..180, a press at 135 and one at 143 both cut before the second bar. The
                // limits on m exclude the range's outer edges, where one part would be empty.
                if (point.h - a < kMargeBord && m > p.premiereMesure)
                    coupe = m;
                else if (b - point.h <= kMargeBord && m < p.derniereMesure)
                    coupe = (int16_t)(m + 1);
                break;
            }
        }
    // A cut needs a single click; a double click on the same spot goes on and edits the range.
    if (coupe >= 0 && clics == 0) {
        Annule(doc, rappels, kUndoBandeCoupe);
        CoupePlageBande(bande, i, coupe);
        NettoiePlagesBande(bande);
        RedessineBandeDocument(doc, bande);
        return;
    }
    if (clics >= 1) {
        if (zone == kCorps) {
            CreeOuEditePlage(doc, bande, point, rappels);
            return;
        }
        if (!rappels || !rappels->demandeMesure)
            return;
        // Bars are counted from 0 inside and shown from 1, hence the 1 added here and taken off
        // again below.
        int16_t valeur = (int16_t)((zone == kDebut ? p.premiereMesure : p.derniereMesure) + 1);
        if (!rappels->demandeMesure(zone == kDebut ? kTexteMesureDebut : kTexteMesureFin, &valeur))
            return;
        Annule(doc, rappels, kUndoBandeMesures);
        PlageBande &q = GetPlagesBande(bande)[i];
        // The typed bar is held so that the range keeps at least one bar: the start can't pass the
        // end, nor the end the start or the score's last bar.
        if (zone == kDebut)
            q.premiereMesure = (int16_t)std::min<int32_t>(q.derniereMesure, std::max(0, valeur - 1));
        else
            q.derniereMesure = (int16_t)std::max<int32_t>(
                q.premiereMesure, std::min<int32_t>(NbMesures(doc) - 1, valeur - 1));
        ResoutChevauchementsPlage(doc, bande, i);
        RedessineBandeDocument(doc, bande);
        return;
    }
    // A drag: the body moves (a copy with shift), an edge follows the
    // mouse; a release where the press was changes nothing.
    const Boolean copie = (modificateurs & shiftKey) != 0;
    SetCurseur(zone == kCorps ? (copie ? kCurseurCopie : kCurseurDeplace) : kCurseurBord);
    Point souris = point;
    while (StillDown()) {
        GetMouse(&souris);
        if (!AutoDefilementFenetre(doc, souris, true, false))
            AttendPasSouris();
    }
    if (souris.h == point.h && souris.v == point.v)
        return;
    if (zone == kCorps) {
        int16_t m0, l0, m1, l1;
        // The shift is counted from the bar pressed, not from the range's start: 2..4 taken at bar
        // 3 and released on bar 6 moves by 3 to 5..7. The row is that of the release point. If
        // either point is off the band, nothing moves.
        if (!PointVersCelluleBande(doc, bande, point, &m0, &l0) ||
            !PointVersCelluleBande(doc, bande, souris, &m1, &l1))
            return;
        Annule(doc, rappels, kUndoBandeDeplace);
        DeplacePlageBande(doc, bande, i, (int16_t)(m1 - m0), l1, copie);
    } else {
        const int16_t m = MesureBord(doc, souris.h);
        Annule(doc, rappels, kUndoBandeMesures);
        PlageBande &q = GetPlagesBande(bande)[i];
        if (zone == kDebut)
            q.premiereMesure = m;
        else
            q.derniereMesure = (int16_t)(m - 1);
        NettoiePlagesBande(bande);
        for (int16_t k = 0; k < (*bande)->nbPlages; k++)
            if (GetPlagesBande(bande)[k].premiereMesure == q.premiereMesure &&
                GetPlagesBande(bande)[k].ligne == p.ligne)
                ResoutChevauchementsPlage(doc, bande, k);
    }
    RedessineBandeDocument(doc, bande);
}

// Sends a press to the right handling. The row column comes first since it lies outside the frame,
// then the context call for option or the right button, and the edit mode last, so those two work
// the same in each mode.
void ClicBande(SDoc *doc, BandeHdl bande, Point point, int16_t clics, uint16_t modificateurs, int16_t modeEdition,
               Boolean boutonDroit, const RappelsBande *rappels)
{
    if (!doc || !bande)
        return;
    const Rect cadre = (*bande)->cadre;
    // The same bounds as in ZoneSourisBande; the two must stay in step.
    if (point.h >= cadre.left - kColonneLignesGauche && point.h < cadre.left - kColonneLignesDroite &&
        point.v >= cadre.top && point.v < cadre.bottom) {
        ClicColonneLignesBande(doc, bande, point, (modificateurs & cmdKey) || boutonDroit, rappels);
        return;
    }
    if ((modificateurs & optionKey) || boutonDroit) {
        int16_t i = PlageSousPoint(doc, bande, point, nullptr);
        Boolean nouvelle = false;
        if (i < 0) {
            int16_t mesure, ligne;
            if (!PointVersCelluleBande(doc, bande, point, &mesure, &ligne))
                return;
            // The context callback works on a range index, so an empty cell gets a provisional
            // range with the value -1. It is taken out again if the callback refuses or there is
            // none; a range that was already there is not removed here.
            i = AjoutePlageBande(bande, -1, ligne, mesure, mesure, -1);
            nouvelle = i >= 0;
        }
        const Boolean garde = rappels && rappels->contexte && rappels->contexte(PartitionDoc(doc), point, i);
        if (nouvelle && !garde) {
            SupprimePlageBande(bande, i);
            NettoiePlagesBande(bande);
        }
        RedessineBandeDocument(doc, bande);
        return;
    }
    switch (modeEdition) {
    case kModeEditionEcoute: {
        int16_t mesure, ligne;
        Point souris = point;
        // The body runs before the button is tested, so a short click is still heard once. While
        // the button is held, the range under the mouse is sent again at each step, with the bar
        // the mouse is on.
        do {
            const int16_t i = PlageSousPoint(doc, bande, souris, nullptr);
            if (i >= 0 && PointVersCelluleBande(doc, bande, souris, &mesure, &ligne) && rappels && rappels->ecoute)
                rappels->ecoute(PartitionDoc(doc), GetPlagesBande(bande)[i].valeur, mesure);
            if (!StillDown())
                break;
            GetMouse(&souris);
            if (!AutoDefilementFenetre(doc, souris, true, false))
                AttendPasSouris();
        } while (true);
        break;
    }
    case kModeEditionGomme:
        EffaceAuPointBande(doc, bande, point, rappels);
        break;
    case kModeEditionEffet:
        AjouteFXBande(doc, bande, point, rappels);
        break;
    default:
        SuiviSourisBande(doc, bande, point, clics, modificateurs, rappels);
        break;
    }
}
