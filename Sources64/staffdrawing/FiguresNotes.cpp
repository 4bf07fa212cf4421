// Note figures, the cutting of elements into tied pieces, beat groups, and
// the stem queue the chord drawing fills. Main thread only.
#include "FiguresNotes.h"
#include "ArithmetiqueMesures.h"
#include "CouleursPortee.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "LignesTexte.h"
#include "SCLEGRAF.h"
#include "TypesPortees.h"
#include "ReglagesGraphiques.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"
#include "TempsElements.h"

#include <algorithm>
#include <cstring>

// Turns durations in ticks into notatable figures, by halving a plain, dotted, double-dotted or
// tuplet group value until one fits. Two loops build on that search: Decoupe splits an element
// into tied copies at the bar ends, while GetFiguresElement yields the drawable figures of an
// element, cut with its chord. Both take one figure at a time from the remaining duration and use
// up all of it when no usable figure comes back. Beat group numbering and greedy duration
// splitting stand beside them. The stem queue is a global array with a count, which must be
// allocated before records are added and emptied between uses.
enum {
    kValeurPointee = 967680,       // x 3/2
    kValeurDoublePointee = 1128960, // x 7/4
    kValeurTriolet = 430080,       // x 2/3
    // The numerator is in the high nibble and the denominator in the low one: 2/3 of the plain
    // value.
    kRapportTriolet = 0x23,
    kNbNiveaux = 12,
    kTagDecoupe = TELO_FOURCC('n', 'l', 'n', 'l'),
    kTagFigures = TELO_FOURCC('a', 'f', 'c', 'o'),
    kTagFileHampes = TELO_FOURCC('q', 'u', 'e', 'u')
};

// Flag counts of the ladder levels, longa to 512th.
static const int16_t kCrochets[kNbNiveaux] = {0, -2, -1, 0, 0, 1, 2, 3, 4, 5, 6, 7};

// valeurBase is the plain undotted value of level k, whatever group was searched: 645120 at level
// 0, 40320 (a quarter) at level 4. A dotted quarter therefore keeps 40320, and its dot shows only
// in points and dureeNotee.
static void Niveau(FigureNote *f, int k)
{
    f->valeurBase = kValeurLongue >> k;
    f->nbCrochets = kCrochets[k];
}

// Finds the largest g / 2^k that fits in d; the result tells whether it fits exactly. With d =
// 60480, the plain group 645120 stops at 40320 and gives false, while the dotted group 967680
// reaches 60480 at level 4 and gives true.
Boolean ChercheFigureParMoities(int32_t d, int32_t g, FigureNote *figure)
{
    Niveau(figure, 0);
    figure->dureeNotee = g;
    if (g <= d)
        return g == d;
    if (g & 1) {
        figure->dureeNotee = d;
        return true;
    }
    for (int k = 1; k < kNbNiveaux; k++) {
        const int32_t h = g >> k;
        if (d >= h) {
            figure->dureeNotee = h;
            Niveau(figure, k);
            return h == d;
        }
        // An odd value can't be halved without losing a tick, so the search ends here and takes d
        // itself as the noted duration. The plain ladder gets there at 315, its last level, so any
        // shorter duration counts as found.
        if (h & 1) {
            figure->dureeNotee = d;
            Niveau(figure, k);
            return true;
        }
    }
    figure->dureeNotee = d;
    Niveau(figure, kNbNiveaux - 1);
    return true;
}

// These pitch codes are never split: CalculeFigureNote gives them the whole remaining duration as
// one figure.
static Boolean EstSilenceMesure(int32_t genre) { return genre <= -3 && genre >= -5; }

// The search of one group with a ratio byte and dot count.
static Boolean Cherche(int32_t m, int32_t g, uint8_t rapport, int16_t points, FigureNote *f)
{
    f->nolet.rapport = rapport;
    f->points = points;
    return ChercheFigureParMoities(m, g, f);
}

// Plain, dotted, double-dotted and triplet groups, then the best of dotted
// and plain; a tuplet of the element comes first when asked.
static void CalculeFigure(int32_t m, const Nolet *nolet, Boolean noletElement, FigureNote *f)
{
    const uint8_t r = nolet ? nolet->rapport : (uint8_t)kPasDeNolet;
    const int32_t num = r >> 4, den = r & 15;
    // The element's own ratio goes first so that its notes keep their tuplet. With 2/3 the group
    // is 430080, and 13440 is found at level 5, an eighth with one flag.
    if (noletElement && nolet && EstNolet(r)) {
        if (Cherche(m, num * kValeurLongue / den, r, 0, f))
            return;
        if (den > 1 && num >= 2) {
            if (Cherche(m, num * kValeurPointee / den, r, 1, f))
                return;
            if (Cherche(m, num * kValeurDoublePointee / den, r, 2, f))
                return;
        }
    }
    // The order matters: the first exact match wins, so a triplet is tried only once the plain and
    // dotted readings have failed. Each attempt overwrites f, which holds the result of the last
    // one run.
    if (Cherche(m, kValeurLongue, kPasDeNolet, 0, f) || Cherche(m, kValeurPointee, kPasDeNolet, 1, f) ||
        Cherche(m, kValeurDoublePointee, kPasDeNolet, 2, f) || Cherche(m, kValeurTriolet, kRapportTriolet, 0, f))
        return;
    // Nothing was exact, so a tuplet element takes the largest undotted tuplet figure that fits,
    // and the calling loop goes on with the rest.
    if (noletElement && nolet && EstNolet(r) && den >= 2 && num >= 2) {
        Cherche(m, num * kValeurLongue / den, r, 0, f);
        return;
    }
    FigureNote pointee = *f;
    Cherche(m, kValeurPointee, kPasDeNolet, 1, &pointee);
    Cherche(m, kValeurLongue, kPasDeNolet, 0, f);
    // At equal base values the dotted figure is the longer one. For 65000 both bases are 40320,
    // and 60480 wins over 40320; for 55000 the dotted base is only 20160 (30240 ticks), so the
    // plain 40320 stays.
    if (f->valeurBase <= pointee.valeurBase)
        *f = pointee;
}

// a is the room available and b the duration still to be noted; the figure never exceeds the
// smaller. exact compares the figure with a alone, so a figure that ends before the room does
// gives false.
void CalculeFigureNote(int32_t a, int32_t b, Boolean *exact, const Nolet *nolet, FigureNote *figure, int32_t genre)
{
    if (!figure)
        return;
    const uint8_t drapeaux = nolet ? (uint8_t)(nolet->drapeaux & 0x0F) : 0;
    if (nolet)
        figure->nolet = *nolet;
    else
        memset(&figure->nolet, 0, sizeof figure->nolet);
    // The room a is ignored here: the figure covers b entirely, with no base value, dots or flags.
    if (EstSilenceMesure(genre)) {
        figure->dureeNotee = b;
        figure->points = 0;
        figure->nolet.rapport = kPasDeNolet;
        figure->valeurBase = -1;
        figure->nbCrochets = kCrochetsAucun;
        if (exact)
            *exact = true;
        return;
    }
    CalculeFigure(std::min(a, b), nolet, true, figure);
    if (genre < 0)
        figure->nbCrochets = kCrochetsAucun;
    figure->nolet.drapeaux = (uint8_t)((figure->nolet.drapeaux & 0xF0) | drapeaux);
    if (exact)
        *exact = figure->dureeNotee == a;
}

static const EltPortee *ElementsDe(PorteeHdl portee) { return (const EltPortee *)*(*portee)->elements; }

// The duration serves as both room and remainder, so bar lines play no part: these are the dots of
// the uncut element.
int16_t GetNbPointsNote(PorteeHdl portee, const EltPortee *element)
{
    if (!element)
        return 0;
    if (element->hauteur < 0 && portee && (*portee)->cacheSilences)
        return 0;
    FigureNote f;
    const Nolet n = NoletElement(element);
    CalculeFigureNote((int32_t)element->duree, (int32_t)element->duree, nullptr, &n, &f, element->hauteur);
    return f.points;
}

// The ticks from t to the next cut: the end of the bar holding t, or of the
// run of bars joined to it; kPasDeLimite without cuts or past the last bar.
static int32_t LimiteMesure(PorteeHdl portee, int32_t mesure, uint32_t t)
{
    PartitionHdl partition = (*portee)->partition;
    if ((*portee)->sansCoupure || !partition)
        return kPasDeLimite;
    const int32_t n = (*partition)->nbTablesMesures, N = (*partition)->nbMesures;
    const EltMesure *table =
        (*partition)->tablesMesures[0] ? (const EltMesure *)*(*partition)->tablesMesures[0] : nullptr;
    auto continue_ = [&](int32_t j) { return table && j >= 0 && j < n && table[j].optionsBarre[1]; };
    // A bar whose flag is set runs on into the next, and the run ends with the first bar without
    // it. With bars 2 and 3 flagged, a time in bar 2 is cut at the start of bar 5.
    if (mesure < n && continue_(mesure)) {
        int32_t j = mesure + 1;
        while (j < n && continue_(j))
            j++;
        if (j >= N)
            return kPasDeLimite;
        return (int32_t)(GetDebutMesure(partition, j + 1) - t);
    }
    return (int32_t)(GetDebutMesure(partition, mesure + 1) - t);
}

// The cutting loop shared by the three entry points; appends each piece to
// the list when one is given. The last piece's duration, -1 when memory is
// short.
static int32_t Decoupe(PorteeHdl portee, int32_t i, Handle liste)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return 0;
    // A copy, so that no pointer into the elements handle is held across the calls and allocations
    // below.
    EltPortee e = ElementsDe(portee)[i];
    uint32_t t = GetTempsElement(portee, i);
    auto ajoute = [&](const EltPortee &copie) {
        return !liste || TeloAppendPtrToHandle(&copie, liste, (Size)sizeof copie);
    };
    // Codes below -1 are passed on as a single uncut piece, even across bars.
    if (e.hauteur < -1)
        return ajoute(e) ? (int32_t)e.duree : -1;
    int32_t reste = (int32_t)e.duree;
    if (reste <= 0)
        return 0;
    const int32_t premier = (int32_t)e.dureeSecondaire;
    const Nolet nolet = NoletElement(&e);
    PartitionHdl partition = (*portee)->partition;
    // In bars of 161280, a note of 100800 starting at 120960 has 40320 ticks to the bar end: a
    // quarter first, then a dotted quarter of 60480, which is the value returned.
    for (int piece = 0;; piece++) {
        const int32_t mesure = partition ? GetMesureAuTemps(partition, t) : 0;
        int32_t d = LimiteMesure(portee, mesure, t);
        // A secondary duration sets where the first piece ends at the latest, unless the bar ends
        // sooner.
        if (piece == 0 && premier > 0 && premier < d)
            d = premier;
        FigureNote f;
        CalculeFigureNote(d, reste, nullptr, &nolet, &f, e.hauteur);
        int32_t p = f.dureeNotee;
        if (p <= 0 || p > reste)
            p = reste; // a bar table that gives no room still ends the loop
        EltPortee copie = e;
        copie.duree = (uint32_t)p;
        // Only the first piece keeps the ratio byte in its copy. The later ones are still measured
        // with nolet, which was read before the loop.
        if (piece > 0)
            copie.nolet[0] = kPasDeNolet;
        if (!ajoute(copie))
            return -1;
        t += (uint32_t)p;
        if (p == reste)
            return p;
        reste -= p;
    }
}

// The list of EltPortee copies belongs to the caller. Null means that memory ran out; an index out
// of range or a zero duration gives an empty list instead.
Handle DecoupeElementEnFigures(PorteeHdl portee, int32_t i)
{
    Handle liste = NewHandleMem(0, kTagDecoupe);
    if (!liste)
        return nullptr;
    if (Decoupe(portee, i, liste) < 0) {
        DisposeHandleMem(liste);
        return nullptr;
    }
    return liste;
}

// The last two arguments have no effect.
Handle DecoupeElementEnFiguresAvecOptions(PorteeHdl portee, int32_t i, int32_t, int32_t)
{
    return DecoupeElementEnFigures(portee, i);
}

Handle DecoupeElementMesures(PorteeHdl portee, int32_t i) { return DecoupeElementEnFigures(portee, i); }

// Runs the same cutting without a list, so nothing is allocated for the pieces.
int32_t GetDureeDernierMorceau(PorteeHdl portee, int32_t i)
{
    const int32_t d = Decoupe(portee, i, nullptr);
    return d < 0 ? 0 : d;
}

// Builds the whole list and throws it away, so false means the memory for it was not there. An
// index out of range still gives true.
Boolean TesteDecoupeElement(PorteeHdl portee, int32_t i)
{
    Handle liste = NewHandleMem(0, kTagDecoupe);
    if (!liste)
        return false;
    const Boolean ok = Decoupe(portee, i, liste) >= 0;
    DisposeHandleMem(liste);
    return ok;
}

// t and mesure come from the caller and must agree with each other; a negative mesure turns bar
// cutting off. The FigureNote list belongs to the caller and is null on a bad index or a failed
// allocation, never partial. Unlike the cutting above, a zero duration still yields one figure.
Handle GetFiguresElement(PorteeHdl portee, int32_t i, uint32_t t, int32_t mesure, uint8_t argumentHampe,
                         Boolean positions)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    Handle liste = NewHandleMem(0, kTagFigures);
    if (!liste)
        return nullptr;
    const int32_t n = (*portee)->nbElements;
    EltPortee e = ElementsDe(portee)[i];
    // The chord: members before i, and those after it with i's duration.
    int32_t premier = i;
    // The chord bit links an element to the one after it, so the start of the chord is found by
    // looking at the bit of the previous element.
    while (premier > 0 && (ElementsDe(portee)[premier - 1].drapeaux & kDrapeauAccord))
        premier--;
    int32_t dernier = i;
    while (dernier + 1 < n && (ElementsDe(portee)[dernier].drapeaux & kDrapeauAccord) &&
           ElementsDe(portee)[dernier + 1].duree == e.duree && ElementsDe(portee)[dernier + 1].hauteur >= 0)
        dernier++;
    // Chord members of equal duration and stem direction share the shortest secondary duration set
    // on any of them, so that their first pieces end together.
    int32_t limitePiece = kPasDeLimite;
    for (int32_t k = premier; k <= dernier; k++) {
        const EltPortee &m = ElementsDe(portee)[k];
        if (m.duree == e.duree && ((m.drapeaux ^ e.drapeaux) & kDrapeauHampeBas) == 0 && m.dureeSecondaire > 0 &&
            (int32_t)m.dureeSecondaire < limitePiece)
            limitePiece = (int32_t)m.dureeSecondaire;
    }
    int32_t limiteMesure = mesure < 0 ? kPasDeLimite : LimiteMesure(portee, mesure, t);
    PartitionHdl partition = (*portee)->partition;
    int32_t reste = (int32_t)e.duree;
    const Boolean special = EstSilenceMesure(e.hauteur);
    for (;;) {
        const int32_t demande = std::min(std::min(limitePiece, limiteMesure), reste);
        FigureNote f;
        memset(&f, 0, sizeof f);
        if (special) {
            CalculeFigureNote(demande, reste, nullptr, nullptr, &f, e.hauteur);
        } else {
            // The element's own tuplet is left out, but a triplet value is still recognised by its
            // length: 13440 comes out as an eighth with ratio 2/3.
            CalculeFigure(demande, nullptr, false, &f);
            if (e.hauteur < 0)
                f.nbCrochets = kCrochetsAucun;
        }
        int32_t p = f.dureeNotee;
        if (p <= 0 || p > reste)
            p = reste;
        if (p == demande && limiteMesure > limitePiece && limiteMesure != kPasDeLimite)
            limiteMesure -= special ? reste : p;
        // The secondary duration limits the first piece only.
        limitePiece = kPasDeLimite;
        if (positions && partition) {
            f.x = GetPositionTemps(partition, t) + GetDecalageXObjet(partition, portee, i);
            f.largeurTete = (*portee)->largeurTete;
            const int32_t u = EchelleResolution(ReglagesGraphiquesCourants.ReglagesNotes[1]);
            // A stem down stands at the left edge of the head; a stem up stands at the right edge,
            // moved in by a quarter of the scaled setting and by at least 1.
            f.xHampe = (e.drapeaux & kDrapeauHampeBas) ? f.x
                                                       : (int32_t)((float)f.x + f.largeurTete - std::max(1, u / 4));
            int32_t valeur = ValeurHampeElement(&e);
            if (valeur == 0)
                valeur = CalculeLongueurHampe(portee, &e, i, argumentHampe);
            uint8_t affichage;
            if ((*portee)->type == kPorteeTablature && GetTablaturePortee(portee)) {
                f.y = GetYElementTablature(portee, t, i, &e, &affichage);
                f.longueurHampe = 18;
            } else {
                f.y = (*portee)->procs.GetYNoteMiseEnPage
                          ? (*portee)->procs.GetYNoteMiseEnPage(portee, t, i, &e, &affichage)
                          : 0;
                // Stem lengths count in sixths of a staff space: 18 gives three spaces.
                f.longueurHampe = (int32_t)((float)valeur * (*portee)->interligneLayout / 6.0f);
            }
            f.yHampe = f.y;
        }
        if (!TeloAppendPtrToHandle(&f, liste, (Size)sizeof f)) {
            DisposeHandleMem(liste);
            return nullptr;
        }
        t += (uint32_t)p;
        if (p == reste)
            break;
        reste -= p;
    }
    return liste;
}

// Counts the units completed by t whose grouping bit is set. In 6/8 the unit is 20160; with bits 2
// and 5 set, t = 60480 completes units 0 to 2 and gives 1.
int32_t CompteGroupesTemps(int32_t t, const SignatureMesure *signature)
{
    if (!signature || signature->numerateur < 1)
        return 0;
    const int32_t unite = 161280 / std::max<int32_t>(signature->denominateur, 1);
    if (unite > t)
        return 0;
    int32_t n = 0;
    for (int32_t i = 0; i < signature->numerateur && (int64_t)(i + 1) * unite <= t; i++)
        if (GetBitMesure(i, signature->groupement))
            n++;
    return n;
}

// Packs the bar and the group within it into one number, which GetTempsGroupe takes apart: bar 3,
// group 1 is 385. This holds as long as a bar has fewer than 128 groups.
int32_t GetNumeroGroupeTemps(PartitionHdl partition, uint32_t t)
{
    if (!partition)
        return 0;
    const int32_t b = GetMesureAuTemps(partition, t);
    SignatureMesure s;
    GetSignatureMesure(partition, (int16_t)b, &s);
    return b * 128 + CompteGroupesTemps((int32_t)(t - GetDebutMesure(partition, b)), &s);
}

uint32_t GetTempsGroupe(PartitionHdl partition, int32_t numero)
{
    if (!partition)
        return 0;
    const int32_t b = numero / 128, g = numero & 127;
    const uint32_t debut = GetDebutMesure(partition, b);
    const int32_t duree = GetDureeMesure(partition, (int16_t)b);
    if (duree < 1)
        return debut;
    SignatureMesure s;
    GetSignatureMesure(partition, (int16_t)b, &s);
    const int32_t unite = 161280 / std::max<int32_t>(s.denominateur, 1);
    int32_t o = 0;
    // Walks unit by unit until the count reaches g, so both directions share one rule. Group 0 is
    // the bar start, and a group the bar doesn't have ends up at the bar's end.
    while (o < duree && CompteGroupesTemps(o, &s) < g)
        o += unite;
    return debut + (uint32_t)std::min(o, duree);
}

// Returns the longest plain or dotted value that fits. Taking it off and calling again splits a
// duration: 100800 gives 80640, then 20160.
uint32_t DecomposeDuree(uint32_t reste)
{
    // Double whole note down to a 128th, 40320 ticks per quarter note.
    for (uint32_t valeur = 322560; valeur >= 1260; valeur /= 2) {
        // The dotted value is tested first because it is the longer. Dots stop at 2520, and a
        // remainder under 1260 is returned as it is.
        if (valeur + valeur / 2 <= reste && valeur >= 2520)
            return valeur + valeur / 2;
        if (valeur <= reste)
            return valeur;
    }
    return reste;
}

// The stem queue -------------------------------------------------------------

FicheHampe *FileHampes = nullptr;
// Number of records in use, and also the index the next one will take.
int16_t NbFichesHampes = 0;

// May be called again: an existing queue is kept along with its records and count.
Boolean AlloueFileHampes(void)
{
    if (!FileHampes)
        FileHampes = (FicheHampe *)NewPtrMemClear((Size)(kNbFichesHampes * sizeof(FicheHampe)), kTagFileHampes);
    return FileHampes != nullptr;
}

// Only the count goes back to zero; the memory stays for the next filling.
void VideFileHampes(void) { NbFichesHampes = 0; }

void InitFicheHampe(FicheHampe *fiche, float x, float largeurTete, int16_t nbCrochets, int32_t valeurBase)
{
    memset(fiche, 0, sizeof *fiche);
    fiche->x = x;
    fiche->largeurTete = largeurTete;
    fiche->nbCrochets = (uint16_t)nbCrochets;
    fiche->valeurBase = valeurBase;
    // The extent starts inverted, top far beyond bottom, so that taking the minimum and maximum
    // with a first position gives a real extent.
    fiche->haut = 999999.0f;
    fiche->bas = -999999.0f;
    fiche->nolet.rapport &= 0xF0;
    fiche->nolet.drapeaux = (uint8_t)((fiche->nolet.drapeaux & ~7) | 2);
    fiche->echelle = 100;
}

// The record is copied, so the caller's may be a local. Returns its index, or -1 when the queue is
// full or not allocated.
int32_t AjouteFicheHampe(const FicheHampe *fiche)
{
    if (!fiche || !FileHampes || NbFichesHampes >= kNbFichesHampes)
        return -1;
    FileHampes[NbFichesHampes] = *fiche;
    return NbFichesHampes++;
}

void LibereQueueHampes(void)
{
    DisposePtrMem((Ptr)FileHampes);
    // Clearing the pointer makes later additions fail with -1 and lets AlloueFileHampes allocate
    // afresh.
    FileHampes = nullptr;
    NbFichesHampes = 0;
}
