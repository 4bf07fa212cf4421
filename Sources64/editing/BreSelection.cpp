// The score selection as the edit commands read it: see the header. Only
// the score view writes the rectangle through RedessineZone; a score that
// no document shows gets it written directly.
#include "BreSelection.h"
#include "GrilleTemps.h"
#include "Neumes.h"
#include "PositionsElements.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreEnTete.h"
#include "BREDYNAMICS.h"
#include "BRETEXT.h"
#include "BreDiagramme.h"
#include "BreFXs.h"
#include "BreOutilDynamiques.h"
#include "SCONTENU.h"
#include "SGRAPHIXEdition.h"
#include "Portees.h"
#include "Preferences.h"
#include "SPOSITIO.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "TypesPortees.h"
#include "VuesDocument.h"

#include <algorithm>
#include <utility>

// Bar lookups of a selection time count a time up to this many ticks
// before a bar line in the bar that starts there.
static const int32_t kToleranceMesure = 3;
// An end this close to a bar start is drawn at the bar line.
static const int32_t kToleranceFinMesure = 2;
// Narrower layout ranges select nothing: they are insertion points.
static const int32_t kLargeurMinimaleElements = 3;
// The copy-and-paste filter bit that takes notes.
static const uint32_t kFiltreNotes = 0x1;
static const int8_t kHauteurSilenceBrut = kHauteurBlanc;

static int32_t sBorneFinCollage = kBorneCollageAucune;

int32_t GetBorneFinCollage(void) { return sBorneFinCollage; }
void SetBorneFinCollage(int32_t t) { sBorneFinCollage = t; }

static EltPortee *Elements(PorteeHdl portee) { return (EltPortee *)*(*portee)->elements; }
static int32_t NbElements(PorteeHdl portee) { return (*portee)->elements ? (*portee)->nbElements : 0; }

// Clamping after the tolerance is added puts the start of a whole-score selection (-2) in bar 0.
// With a bar line at 1000, time 997 counts in the bar that starts there and 996 in the bar before
// it.
static int32_t MesureSelection(PartitionHdl partition, int32_t t)
{
    return GetMesureAuTemps(partition, (uint32_t)std::max<int32_t>(0, t + kToleranceMesure));
}

// Writes the selection through the view's setter when a document shows
// the score.
static void FixeSelection(PartitionHdl partition, int16_t genre, int32_t debut, int32_t premiere, int32_t fin,
                          int32_t derniere)
{
    SDoc *doc = DocumentPane((*partition)->document);
    if (doc && doc->partitionCourante == partition) {
        RedessineZone(doc, genre, debut, premiere, fin, derniere, true);
        return;
    }
    (*partition)->genreSelection = (uint8_t)genre;
    (*partition)->selection = LongRect{debut, fin, premiere, derniere};
}

// Works on a copy, so the stored rectangle keeps its raw order and unset values. Times are sorted
// but not clamped: a start of -2 comes out as -2.
void GetSelectionPartition(PartitionHdl partition, LongRect *selection)
{
    if (!selection)
        return;
    *selection = LongRect{0, 0, 0, 0};
    if (!partition)
        return;
    LongRect s = (*partition)->selection;
    if (s.top >= 0 && s.bottom >= 0) {
        if (s.top > s.bottom)
            std::swap(s.top, s.bottom);
    } else if (s.top < 0) {
        s.top = 0;
        if (s.bottom < 0)
            s.bottom = 0;
    } else {
        // First set, last unset: the range runs from staff 0 to the first.
        s.bottom = 0;
        if (s.top > 0)
            std::swap(s.top, s.bottom);
    }
    if (s.left > s.right)
        std::swap(s.left, s.right);
    // Only the last staff is cut. In a score of four staves, a stored 5 to 6 leaves as 5 to 3, and
    // an upward loop over it then visits nothing.
    if (s.bottom >= (*partition)->nbPortees)
        s.bottom = (*partition)->nbPortees - 1;
    *selection = s;
}

// The selection's horizontal extent in layout units.
static void BornesXSelection(PartitionHdl partition, const LongRect &s, int32_t *gauche, int32_t *droite)
{
    if (s.left < 0) {
        *gauche = DebutMesureX(partition, 0);
    } else {
        const int32_t b = GetMesureAuTemps(partition, (uint32_t)s.left);
        *gauche = (int32_t)GetDebutMesure(partition, b) == s.left ? DebutMesureX(partition, (int16_t)b)
                                                                   : TempsVersPositionX(partition, (uint32_t)s.left);
    }
    // One tick is the insertion-point form that AjusteDebutSelection stores. A width of one unit
    // keeps it under kLargeurMinimaleElements, so ElementsSelectionPortee finds no element in it.
    if (s.right == s.left + 1) {
        *droite = *gauche + 1;
        return;
    }
    if (s.right < 0) {
        *droite = DebutMesureX(partition, 0);
        return;
    }
    // The tolerance works on both sides: with a bar line at 1000, ends from 998 to 1002 are placed
    // on it. This also covers the end SelectionneTout stores, one tick before the end of the
    // score.
    const int32_t b = GetMesureAuTemps(partition, (uint32_t)(s.right + kToleranceFinMesure));
    const int32_t debut = (int32_t)GetDebutMesure(partition, b);
    *droite = std::abs(s.right - debut) <= kToleranceFinMesure ? DebutMesureX(partition, (int16_t)b)
                                                                : TempsVersPositionX(partition, (uint32_t)s.right);
}

// The element range of one staff for a normalised selection.
static void ElementsSelectionPortee(PartitionHdl partition, PorteeHdl portee, const LongRect &s, int32_t *premier,
                                    int32_t *fin)
{
    *premier = *fin = 0;
    int32_t gauche, droite;
    BornesXSelection(partition, s, &gauche, &droite);
    if (IsPorteeType9(portee)) {
        GetBornesSelectionGregorien(DocumentPane((*partition)->document), portee, gauche, droite, premier, fin);
        return;
    }
    const int32_t n = NbElements(portee);
    int32_t a = GetElementAvantPositionX(portee, gauche, -1) + 1;
    // An insertion point still reports where it sits: both bounds get the same index, at most n,
    // which makes the range empty.
    if (droite - gauche < kLargeurMinimaleElements) {
        *premier = *fin = std::min(a, n);
        return;
    }
    int32_t b = GetElementAvantPositionX(portee, droite, -1) + 1;
    if (a > b)
        std::swap(a, b);
    if (b > n)
        b = n;
    if (a > b)
        a = b;
    // A raw silence an import left at the end counts only once the range
    // passes its middle.
    if (b > 1 && Elements(portee)[b - 1].hauteur == kHauteurSilenceBrut) {
        // A silence from 1000 lasting 400 stays only if the right edge reaches the position of
        // 1200. Dropping it can leave fin one below premier when the range was already empty, so
        // test premier < fin, not inequality.
        const uint32_t debut = GetTempsElement(portee, b - 1);
        const uint32_t milieu = debut + Elements(portee)[b - 1].duree / 2;
        if (droite < TempsVersPositionX(partition, milieu))
            b--;
    }
    *premier = a;
    *fin = b;
}

static Boolean PorteeDansVue(PartitionHdl partition, PorteeHdl portee)
{
    // The view filter applies only while a document shows this score; otherwise each staff counts
    // as in view, so commands on an undisplayed score still find their elements.
    SDoc *doc = DocumentPane((*partition)->document);
    return !doc || doc->partitionCourante != partition || PorteeDansVueCourante(doc, portee);
}

PorteeHdl GetSelectionPortee(PartitionHdl partition, int16_t n, int32_t *premier, int32_t *fin)
{
    *premier = *fin = 0;
    if (!partition || n < 0 || n >= (*partition)->nbPortees)
        return nullptr;
    PorteeHdl portee = (*partition)->portees[n];
    // A staff kept out of the current view is returned with an empty range, so a non-null result
    // alone does not mean that something is selected.
    if (!PorteeDansVue(partition, portee))
        return portee;
    LongRect s;
    GetSelectionPartition(partition, &s);
    ElementsSelectionPortee(partition, portee, s, premier, fin);
    return portee;
}

static Boolean PlageContientElement(PartitionHdl partition)
{
    // While marked elements make up the selection, the rectangle counts as holding nothing.
    // IsSelectionNonVide therefore tests the same flag again, and IsSelectionPlageNonVide answers
    // false.
    if ((*partition)->selectionAlternee)
        return false;
    LongRect s;
    GetSelectionPartition(partition, &s);
    for (int32_t k = s.top; k <= s.bottom; k++) {
        if (k < 0 || k >= (*partition)->nbPortees)
            continue;
        PorteeHdl portee = (*partition)->portees[k];
        if (!PorteeDansVue(partition, portee))
            continue;
        int32_t premier, fin;
        ElementsSelectionPortee(partition, portee, s, &premier, &fin);
        if (premier < fin)
            return true;
    }
    return false;
}

Boolean IsSelectionNonVide(PartitionHdl partition)
{
    if (!partition)
        return false;
    return PlageContientElement(partition) || (*partition)->selectionAlternee;
}

Boolean IsSelectionPlageNonVide(PartitionHdl partition) { return partition && PlageContientElement(partition); }

void SelectionnePorteeEntiere(PartitionHdl partition, int16_t n)
{
    if (!partition || n < 0 || n >= (*partition)->nbPortees)
        return;
    FixeSelection(partition, 0, kDebutSelectionPartition, n, (int32_t)GetDebutMesure(partition, (*partition)->nbMesures),
                  n);
}

void SelectionneTout(PartitionHdl partition)
{
    if (!partition || (*partition)->nbPortees <= 0)
        return;
    int32_t derniere = 0;
    // The search runs upward from the bottom, so hidden staves below the last shown one are left
    // out, while hidden ones between shown staves stay in the range. With none shown, staff 0 is
    // used.
    for (int32_t k = (*partition)->nbPortees - 1; k >= 0; k--)
        if ((*(*partition)->portees[k])->montree) {
            derniere = k;
            break;
        }
    FixeSelection(partition, 1, kDebutSelectionPartition, 0,
                  (int32_t)GetDebutMesure(partition, (*partition)->nbMesures) - 1, derniere);
}

// The start of the first element starting at or after t, -1 when none.
static int64_t PremierDebutDepuis(PorteeHdl portee, int32_t t)
{
    const int32_t n = NbElements(portee);
    if (n <= 0)
        return -1;
    const uint32_t depuis = (uint32_t)std::max(0, t);
    int32_t lo = 0, hi = n;
    // Binary search, which needs the elements in order of start time. With starts 0, 480 and 960
    // and t = 500, lo goes from 0 to 2, hi from 3 to 2, and the result is 960; for t = 961 lo
    // reaches n and the result is -1.
    while (lo < hi) {
        const int32_t mid = (lo + hi) / 2;
        if (GetTempsElement(portee, mid) < depuis)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo < n ? (int64_t)GetTempsElement(portee, lo) : -1;
}

// The element start on the selected staves nearest to t (the first staff
// wins a tie), or false when no staff gives one.
static Boolean CandidatProche(PartitionHdl partition, const LongRect &s, int32_t t, int32_t *candidat)
{
    Boolean trouve = false;
    int64_t meilleur = 0;
    for (int32_t k = s.top; k <= s.bottom; k++) {
        if (k < 0 || k >= (*partition)->nbPortees)
            continue;
        PorteeHdl portee = (*partition)->portees[k];
        const TypePortee type = (*portee)->type;
        if (type == kPorteeParoles || type == kPorteeAccords || type == kPortePisteAudio || type == kPorteeGraphique)
            continue;
        int64_t c = type == kPorteeBatterie ? (int64_t)GetTempsEvenementBatterie(portee, (uint32_t)std::max(0, t))
                                            : PremierDebutDepuis(portee, t);
        if (c < 0)
            continue;
        // For t = 500, starts 960 and 720 lie 460 and 220 away, so 720 wins. The 64-bit type keeps
        // -1 apart from large unsigned times and the differences from overflowing.
        if (!trouve || std::llabs(c - t) < std::llabs(meilleur - t)) {
            meilleur = c;
            trouve = true;
        }
    }
    if (trouve)
        *candidat = (int32_t)meilleur;
    return trouve;
}

static Boolean NotesFiltrees(PartitionHdl partition)
{
    return (*partition)->nbPortees > 0 && (Prefs.ModeCopierColler & kFiltreNotes);
}

void AjusteDebutSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    LongRect s;
    GetSelectionPartition(partition, &s);
    int32_t t = s.left;
    const int32_t b = MesureSelection(partition, t);
    int32_t c;
    if (NotesFiltrees(partition) && CandidatProche(partition, s, t, &c)) {
        // A candidate in an earlier bar than the start is refused, and the start goes to the
        // beginning of its own bar, so that snapping does not pull the range back across a bar
        // line.
        const int32_t mc = MesureSelection(partition, c);
        t = mc < b ? (int32_t)GetDebutMesure(partition, b) : c;
    } else if (t < (int32_t)GetDebutMesure(partition, b)) {
        // No element to snap to (bars past the end of every staff): a start
        // the bar tolerance puts in the next bar is that bar's start, which
        // is where a bar selected from the bar numbers begins.
        t = (int32_t)GetDebutMesure(partition, b);
    }
    LongRect &r = (*partition)->selection;
    // The length is that of the range before snapping. A range of 1260 ticks keeps a snapped end;
    // one of 1259 is cut to t and t + 1. The staves are left as stored.
    if (s.right - s.left >= kDureeMinimalePlage) {
        const int32_t fin = AjusteTempsSelection(partition, s.right, false);
        r.left = t;
        r.right = fin;
    } else {
        r.left = t;
        r.right = t + 1;
    }
}

int32_t AjusteTempsSelection(PartitionHdl partition, int32_t t, Boolean exact)
{
    if (!partition)
        return t;
    const int32_t bt = MesureSelection(partition, t);
    int32_t b = bt;
    // Past the middle of its bar, an inexact time rounds to the next one: in a bar from 0 lasting
    // 4000, 2500 gives bar 1 but 2000 stays in bar 0. This matters only when the last line refuses
    // the candidate.
    if (!exact && t >= 0 && (int64_t)t - GetDebutMesure(partition, b) > GetDureeMesure(partition, (int16_t)b) / 2)
        b++;
    if (!NotesFiltrees(partition))
        return t;
    LongRect s;
    GetSelectionPartition(partition, &s);
    int32_t c;
    if (!CandidatProche(partition, s, t, &c))
        return t;
    // The candidate is compared with bt, not with the rounded b, so the rounding does not reject
    // an element in t's own bar.
    return MesureSelection(partition, c) >= bt ? c : (int32_t)GetDebutMesure(partition, b);
}

void GetPorteeTempsInsertion(PartitionHdl partition, int16_t *portee, uint32_t *t)
{
    *portee = 0;
    *t = 0;
    if (!partition)
        return;
    const LongRect s = (*partition)->selection;
    // The stored rectangle is read raw here, so an end at or before the start, or an unset first
    // staff, counts as no selection; the staff and time then come from
    // GetPremierePorteeAvecHauteur and the scroll position.
    if (s.right > s.left && s.top >= 0) {
        int32_t debut = s.left;
        // The bound can only move the time earlier: with a start of 5000, a bound of 4800 gives
        // 4800 and one of 5200 is ignored.
        if (sBorneFinCollage != kBorneCollageAucune && sBorneFinCollage < debut)
            debut = sBorneFinCollage;
        *portee = (int16_t)s.top;
        *t = (uint32_t)std::max(0, debut);
        return;
    }
    *portee = GetPremierePorteeAvecHauteur(partition);
    SDoc *doc = DocumentPane((*partition)->document);
    *t = doc ? (uint32_t)std::max(0, GetValeurAscenseurH(doc)) : 0;
}

enum { kFamilleGraphiques = 1, kFamilleTextes = 2, kFamilleDiagrammes = 3, kFamilleDynamiques = 4, kFamilleFX = 5 };

void SelectionneObjetsType(SDoc *doc, int16_t famille, int16_t genre)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0)
        return;
    const LongRect s = (*partition)->selection;
    const int32_t portee = s.top >= 0 ? s.top : 0;
    FixeSelection(partition, 0, s.left, portee, s.left, portee);
    // Each family's call runs whatever the choice, with a flag that is true only for the family
    // asked for, so picking one clears the others and an unknown famille clears them all.
    SelectionneGraphiques(doc, famille == kFamilleGraphiques, false);
    SelectTextesRect(doc, famille == kFamilleTextes ? 1 : 0, false);
    // The dynamics are first cleared under the full mask, since genre names only some of them;
    // without this, other kinds selected earlier would remain selected.
    SelectionneDynamiques(doc, 255, false, false);
    if (famille == kFamilleDynamiques)
        SelectionneDynamiques(doc, (uint16_t)genre, true, false);
    SelectionneFX(doc, famille == kFamilleFX, false);
    const uint8_t diagrammes = famille == kFamilleDiagrammes ? 1 : 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        if (!p || !(*p)->visible)
            continue;
        for (int16_t i = 0; i < GetNbDiagrammes(p); i++)
            SetEtatSelectDiagramme(p, i, diagrammes);
    }
    MetAJourFenetreDocument(doc, 1);
}

Boolean IsSelectionObjetsMode(PartitionHdl partition, uint16_t bitMode)
{
    if (!partition)
        return false;
    switch (bitMode) {
    case 0x0002: return ExisteTexteSelection(partition);
    case 0x0010: return DiagrammeSelectionnePartition(partition);
    case 0x0020: return ExisteGraphiqueSelectionne(partition);
    case 0x0040: return IsDynamiqueSelectionnee(partition);
    case 0x0080: return IsFXSelectionne(partition);
    default: return false;
    }
}

Boolean SelectionDeplacable(SDoc *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p)
        return false;
    const LongRect s = (*p)->selection;
    if (s.top < 0 || s.right - s.left <= 1)
        return false;
    for (int32_t k = s.top; k <= s.bottom && k < (*p)->nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        // GetSelectionPortee normalises the range itself and gives an empty one for staves out of
        // view, so a selection on those alone cannot be dragged.
        if (GetSelectionPortee(p, (int16_t)k, &premier, &fin) && premier < fin)
            return true;
    }
    return false;
}
