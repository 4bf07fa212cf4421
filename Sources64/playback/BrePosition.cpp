// Positioning of the player, the jump cache, the play range and the mute
// flags. Element cursors hold the next element and its start relative to
// the notated start of the current bar; the player clock counts played
// ticks. Allocates only when the jump cache is built.
#include "BrePosition.h"
#include "BrePedales.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "Memory.h"
#include "Portees.h"
#include "Renvois.h"
#include "ServicesLecture.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "VuesDocument.h"

// Turns a time into the full state of the player and decides which staves play.
// AllerAPositionLecture walks the play order from a played time to a bar, then hands the matching
// notated time to PositionnePorteesAuTemps, which places the staves one by one through
// PlacePortee. At a bar start PlacePortee tries the jump cache first and otherwise searches the
// staff, so a missing entry costs time but not correctness. Cache entries hold element indexes and
// notated times, so they are right only while the staves and bars stay as they were at the build.
// The shared state is gLecteur and the fields of the score.
static const OSType kTagCacheSauts = TELO_FOURCC('T', '0', '4', '2');

// An entry is a 2-byte bar number followed by 6 bytes per column: with 4 staves, 2 + 4 * 6 = 26
// bytes.
static Size TailleEntreeCache(int16_t colonnes)
{
    return (Size)sizeof(EnteteCacheSauts) + (Size)colonnes * (Size)sizeof(ColonneCacheSauts);
}

// Entries lie end to end in one handle, so with 26-byte entries entry 3 starts at byte 78. The
// address holds only until the block is resized or moves; k is not checked here.
static uint8_t *EntreeCache(PartitionHdl partition, int16_t k)
{
    return (uint8_t *)*(*partition)->cacheSauts + (Size)k * TailleEntreeCache((*partition)->colonnesCacheSauts);
}

int32_t GetMesureOrdreJeu(PartitionHdl partition, int32_t i)
{
    // In range mode bars play in score order and no -1 comes back, so the walk in
    // AllerAPositionLecture then ends on the time or on the position cap.
    if (gLecteur.modeJeu == kModeJeuZone)
        return i;
    return GetMesureSequence(partition, i);
}

void AllerAPositionLecture(int32_t t)
{
    // The clock keeps the exact t even when the bar and the staves below are snapped to a bar
    // line.
    gLecteur.horloge = gLecteur.cibleHorloge = gLecteur.position = (double)t;
    InitAnneauxLecture();
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    int32_t i = 0;
    // reste is the time left inside the bar being tried, and cible the target, moved when it
    // snaps. Both are 64-bit so that the sums cannot overflow near the end of the 32-bit range.
    int64_t reste = t, cible = t;
    int32_t mesure = -1;
    for (;;) {
        mesure = GetMesureOrdreJeu(partition, i);
        // The cap bounds the walk when the play order never ends, and keeps i within the 16 bits
        // of positionOrdre.
        if (mesure < 0 || i == kMaxPositionsOrdreJeu)
            break;
        const int32_t d = GetDureeMesure(partition, (int16_t)mesure);
        // With bars of 1000 ticks, t = 993 stays in the first bar because 994 > 993, while t = 995
        // goes on: reste becomes -5, cible moves to 1000 and reste returns to 0, the exact start
        // of the second bar.
        if (d - kToleranceDebutMesure > reste)
            break;
        reste -= d;
        // A time just before a bar's end belongs to the next bar.
        if (reste < 0) {
            cible -= reste;
            reste = 0;
        }
        i++;
    }
    const int64_t debut = cible - reste;
    // Just after a bar line the time snaps back: t = 1003 leaves reste = 3, which becomes 0. The
    // notated time is then exactly the bar start, the only case in which PlacePortee can use the
    // jump cache. A negative t also ends here, at the start of the first bar.
    if (reste < kToleranceDebutMesure) {
        cible -= reste;
        reste = 0;
    }
    gLecteur.positionOrdre = (int16_t)i;
    gLecteur.debutMesureHorloge = gLecteur.debutMesureJoue = (int32_t)debut;
    // Past the end there is no bar, so the duration is 0 and the bar's end equals its start.
    const int32_t duree = mesure >= 0 ? GetDureeMesure(partition, (int16_t)mesure) : 0;
    gLecteur.finMesure = gLecteur.finMesureReportee = (int32_t)debut + duree;
    gLecteur.mesureCourante = (int16_t)mesure;
    // Past the end of the play order the staves wait at the end of the score.
    const int64_t note = mesure >= 0 ? (int64_t)GetDebutMesure(partition, mesure) + reste
                                     : (int64_t)GetDebutMesure(partition, (*partition)->nbMesures);
    // The staves are placed by notated time, the tracks below by the played time t.
    PositionnePorteesAuTemps(partition, (int32_t)note);
    PreparePistesJeu(t);
}

int32_t RepositionneLecture(int32_t t)
{
    // After an edit (main thread, outputs paused): the tracks' segments
    // follow the edited range and play order.
    if (gLecteur.partition) {
        // The segments are dropped before the move, because the move ends by preparing the tracks
        // again.
        InvalideSegmentsPistesJeu();
        AllerAPositionLecture(t);
    }
    return t;
}

int32_t RepositionneLectureBis(int32_t t) { return RepositionneLecture(t); }

// The cached column of a staff for a bar, or false.
static Boolean ChercheCacheSauts(PartitionHdl partition, int16_t colonne, int32_t mesure, int32_t *element,
                                 uint32_t *temps)
{
    const Partition *p = *partition;
    if (!p->cacheSauts || colonne < 0 || colonne >= p->colonnesCacheSauts)
        return false;
    for (int16_t k = 0; k < p->nbCacheSauts; k++) {
        const uint8_t *e = EntreeCache(partition, k);
        if (((const EnteteCacheSauts *)e)->mesure != mesure)
            continue;
        const ColonneCacheSauts *c = (const ColonneCacheSauts *)(e + sizeof(EnteteCacheSauts)) + colonne;
        // A negative index marks a column without a usable element; the caller then searches the
        // staff.
        if (c->element < 0)
            return false;
        *element = c->element;
        *temps = c->temps;
        return true;
    }
    return false;
}

// The first element of a staff at or after t and its start.
static void PremierElementAuTemps(PorteeHdl portee, uint32_t t, int32_t *element, uint32_t *temps)
{
    *element = GetElementAuTemps(portee, t);
    *temps = *element < (*portee)->nbElements ? GetTempsElement(portee, *element) : t;
}

// Places one staff's cursor. t and debutMesure are notated times, and debutMesure must be the
// start of mesure, the bar holding t.
static void PlacePortee(PartitionHdl partition, PorteeHdl portee, int32_t t, int32_t mesure, uint32_t debutMesure)
{
    LecteurPortee *lecteur = &(*portee)->lecteur;
    int32_t element;
    uint32_t temps;
    // Cached columns describe bar starts only, so a time inside a bar goes straight to the search.
    if ((uint32_t)t != debutMesure ||
        !ChercheCacheSauts(partition, (*portee)->index, mesure, &element, &temps))
        PremierElementAuTemps(portee, (uint32_t)t, &element, &temps);
    // The staff is dereferenced again after the searches, since a pointer taken from a handle
    // holds only until the block moves.
    lecteur = &(*portee)->lecteur;
    lecteur->prochainElement = element;
    // For a bar starting at 3000 and a next element at 5000 this stores 2000, which may lie beyond
    // the bar's end. After the last element temps is t itself, so the offset is that of t.
    lecteur->tempsProchainElement = (int32_t)(temps - debutMesure);
    PrepareProchainePedale(partition, portee, t);
}

static void FixeTempoAuTemps(int32_t t)
{
    if (!gLecteur.partition)
        return;
    // Both tempo fields get the same value, so a move leaves no difference between the current and
    // the previous tempo. A time before the score reads the tempo at 0.
    gLecteur.tempo = gLecteur.tempoPrecedent = GetTempoMoment(gLecteur.partition, t > 0 ? (uint32_t)t : 0u);
}

void PositionnePorteesAuTemps(PartitionHdl partition, int32_t t)
{
    if (!partition)
        return;
    // A negative time rewinds each staff to its first element with offset 0, without a search and
    // without preparing a pedal.
    if (t < 0) {
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            LecteurPortee *lecteur = &(*(*partition)->portees[i])->lecteur;
            lecteur->prochainElement = 0;
            lecteur->tempsProchainElement = 0;
        }
    } else {
        // The bar is looked up once and shared by the staves, which therefore all measure their
        // offsets from the same start.
        const int32_t mesure = GetMesureAuTemps(partition, (uint32_t)t);
        const uint32_t debut = GetDebutMesure(partition, mesure);
        for (int16_t i = 0; i < (*partition)->nbPortees; i++)
            PlacePortee(partition, (*partition)->portees[i], t, mesure, debut);
    }
    FixeTempoAuTemps(t);
}

void PositionnePorteeAuTemps(PartitionHdl partition, PorteeHdl portee, int32_t t)
{
    if (!partition || !portee)
        return;
    if (t < 0) {
        (*portee)->lecteur.prochainElement = 0;
        (*portee)->lecteur.tempsProchainElement = 0;
    } else {
        const int32_t mesure = GetMesureAuTemps(partition, (uint32_t)t);
        PlacePortee(partition, portee, t, mesure, GetDebutMesure(partition, mesure));
    }
    // Placing one staff still sets the tempo of the whole player, read from the score in gLecteur.
    FixeTempoAuTemps(t);
}

// Moves the cursors to the bar's exact start, where the jump cache can serve. The clock, the
// play-order position and the played bar limits are not set here.
void SautMesure(int16_t mesure)
{
    gLecteur.mesureCourante = mesure;
    if (gLecteur.partition)
        PositionnePorteesAuTemps(gLecteur.partition, (int32_t)GetDebutMesure(gLecteur.partition, mesure));
}

void LibereCacheSauts(PartitionHdl partition)
{
    if (!partition)
        return;
    DisposeHandleMem((*partition)->cacheSauts);
    (*partition)->cacheSauts = nullptr;
    (*partition)->nbCacheSauts = 0;
}

// Appends one entry and needs the handle made by ConstruitCacheSauts. The bar must fit 16 bits.
// Duplicates are not looked for here; ConstruitCacheSauts does that before calling.
Boolean AjouteCacheSauts(PartitionHdl partition, int32_t mesure)
{
    if (!partition || !(*partition)->cacheSauts || mesure < 0 || mesure > 0xFFFF)
        return false;
    const int16_t colonnes = (*partition)->colonnesCacheSauts;
    const int16_t k = (*partition)->nbCacheSauts;
    // The entry count is a signed 16-bit field, so 32767 is its last value.
    if (k == 32767)
        return false;
    Handle h = (*partition)->cacheSauts;
    // The count is raised only after the block has grown, so a failed resize leaves the earlier
    // entries valid.
    RetailleHandle(h, (Size)(k + 1) * TailleEntreeCache(colonnes));
    if (MemError() != noErr)
        return false;
    (*partition)->nbCacheSauts = (int16_t)(k + 1);
    const uint32_t debut = GetDebutMesure(partition, mesure);
    ((EnteteCacheSauts *)EntreeCache(partition, k))->mesure = (uint16_t)mesure;
    for (int16_t c = 0; c < colonnes; c++) {
        int32_t element = -1;
        uint32_t temps = debut;
        // A column with no staff behind it keeps -1 and is never served from the cache.
        if (c < (*partition)->nbPortees)
            PremierElementAuTemps((*partition)->portees[c], debut, &element, &temps);
        ColonneCacheSauts *colonne =
            (ColonneCacheSauts *)(EntreeCache(partition, k) + sizeof(EnteteCacheSauts)) + c;
        // An index the column cannot hold is searched for instead.
        colonne->element = element <= 32767 ? (int16_t)element : (int16_t)-1;
        colonne->temps = temps;
    }
    return true;
}

static Boolean CacheContient(PartitionHdl partition, int32_t mesure)
{
    for (int16_t k = 0; k < (*partition)->nbCacheSauts; k++)
        if (((const EnteteCacheSauts *)EntreeCache(partition, k))->mesure == mesure)
            return true;
    return false;
}

Boolean ConstruitCacheSauts(PartitionHdl partition)
{
    if (!partition)
        return false;
    LibereCacheSauts(partition);
    (*partition)->colonnesCacheSauts = (*partition)->nbPortees;
    // Without jump marks no handle is made; this counts as success and lookups fall back to the
    // search.
    const int16_t n = GetNbRenvois(partition);
    if (n <= 0)
        return true;
    Handle h = NewHandleMem(0, kTagCacheSauts);
    if (!h)
        return false;
    (*partition)->cacheSauts = h;
    // Bar 0 is cached whatever the marks are.
    if (!AjouteCacheSauts(partition, 0))
        return false;
    for (int16_t i = 0; i < n; i++) {
        const Renvoi *r = GetRenvoi(partition, i);
        if (!r)
            continue;
        int32_t mesure;
        // Caches the bar where play can land for a mark: its target for kRenvoiAllerMesure, its
        // own bar for kinds 7, 8, 9, 11 and 13, and the following bar for kind 12, so a kind 12
        // mark in bar 7 caches bar 8. Other kinds add nothing.
        switch (r->genre) {
        case kRenvoiAllerMesure:
            mesure = r->cible;
            break;
        case 7:
        case 8:
        case 9:
        case 11:
        case 13:
            mesure = r->mesure;
            break;
        case 12:
            mesure = r->mesure + 1;
            break;
        default:
            continue;
        }
        // Several marks may lead to one bar, which gets a single entry. A failed add ends the
        // build with false, but the entries already made stay usable.
        if (!CacheContient(partition, mesure) && !AjouteCacheSauts(partition, mesure))
            return false;
    }
    return true;
}

static Boolean IndexDansBornes(int32_t k, int32_t premiere, int32_t derniere)
{
    // Both ends are included; when premiere is above derniere no index passes.
    return k >= premiere && k <= derniere;
}

static Boolean EstRoleLie(uint32_t role) { return role == 4 || role == 6 || role == 8; }

void CalculeZoneLecture(PartitionHdl partition)
{
    if (!partition)
        return;
    const LongRect &s = (*partition)->selection;
    const int32_t debut = s.left, fin = s.right;
    gLecteur.debutZone = debut < fin ? debut : fin;
    if (gLecteur.debutZone < 0)
        gLecteur.debutZone = 0;
    // The selection may run either way and the end is inclusive: 48000 to 8000 gives the range
    // 8000 to 47999.
    gLecteur.finZone = (debut > fin ? debut : fin) - 1;
    int32_t premiere = s.top, derniere = s.bottom;
    const int32_t finPartition = (int32_t)GetDebutMesure(partition, (*partition)->nbMesures) - 1;
    // An empty selection at time 0 gives an end of -1, which selects the whole score and all
    // staves.
    if (gLecteur.finZone < 0) {
        premiere = 0;
        derniere = (*partition)->nbPortees - 1;
        gLecteur.finZone = finPartition;
    }
    // A length of 10080 ticks or less runs to the end of the score: 0 to 10080 gives finZone 10079
    // and is extended, 0 to 10081 is kept. An empty selection at 5000 therefore plays from there
    // to the end, still on the selected staves.
    if (gLecteur.finZone <= gLecteur.debutZone + kZoneLectureMinimale - 1)
        gLecteur.finZone = finPartition;
    const int16_t n = (*partition)->nbPortees;
    for (int16_t i = 0; i < n; i++) {
        Portee *p = *(*partition)->portees[i];
        p->audible = 0;
        if (!p->lectureActive)
            continue;
        if (p->type == kPorteeAccords) {
            p->audible = 1;
        } else if (!p->montree) {
            // A hidden staff cannot be selected itself: an independent one plays whatever the
            // selection, a linked one when its parent is in the range and active.
            if (!EstRoleLie(p->dependance)) {
                p->audible = 1;
            } else {
                const int16_t parent = p->porteeReference;
                p->audible = parent >= 0 && parent < n && IndexDansBornes(parent, premiere, derniere) &&
                             (*(*partition)->portees[parent])->lectureActive;
            }
        } else {
            p->audible = IndexDansBornes(i, premiere, derniere);
        }
    }
}

void RecalculeFenetreLecture(void)
{
    PartitionHdl partition = gLecteur.partition;
    if (!partition)
        return;
    ArreteToutesPortees(partition);
    // The range comes first, because the move starts from debutZone.
    CalculeZoneLecture(partition);
    AllerAPositionLecture(gLecteur.debutZone);
    gLecteur.tempo = gLecteur.tempoPrecedent = GetTempoMoment(partition, (uint32_t)gLecteur.debutZone);
    // The range length is laid from the position just set: a range of 10000 to 49999 with the
    // position at 10000 ends at 49999.
    gLecteur.finZoneHorloge = (gLecteur.finZone - gLecteur.debutZone) + (int32_t)gLecteur.position;
    gLecteur.finAtteinte = 0;
}

void CalculeMuetsPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t n = (*partition)->nbPortees;
    PorteeHdl *portees = (*partition)->portees;
    DocumentModele *doc = (*partition)->document;
    // The view mutes staves only when a view is chosen and the score's filter is 1; otherwise the
    // first pass clears every flag.
    const Boolean filtre = EstVueChoisie(doc) && (*partition)->filtreVue == 1;
    for (int16_t i = 0; i < n; i++) {
        const Boolean libre = (*portees[i])->dependance == 0;
        (*portees[i])->muette = filtre && libre && !PorteeDansVueCourante(doc, portees[i]);
    }
    // Linked staves copy the parent's flag before the next pass mutes that parent; in the other
    // order they would inherit the replacement and fall silent too. A linked staff without a valid
    // parent is not muted here.
    for (int16_t i = 0; i < n; i++) {
        Portee *p = *portees[i];
        if (!EstRoleLie(p->dependance))
            continue;
        const int16_t parent = p->porteeReference;
        p->muette = parent >= 0 && parent < n ? (*portees[parent])->muette : 0;
    }
    // A linked staff sounds instead of its parent; a role-4 staff instead of
    // roles 6 and 8 on the same parent.
    for (int16_t i = 0; i < n; i++) {
        const Portee *p = *portees[i];
        if (EstRoleLie(p->dependance) && p->porteeReference >= 0 && p->porteeReference < n)
            (*portees[p->porteeReference])->muette = 1;
    }
    // For a visible staff 0 with staff 1 in role 4 and staff 2 in role 6 both linked to it, the
    // pass above mutes 0 and this one mutes 2, so only staff 1 sounds.
    for (int16_t i = 0; i < n; i++) {
        Portee *p = *portees[i];
        if (p->dependance != 6 && p->dependance != 8)
            continue;
        for (int16_t j = 0; j < n; j++)
            if (j != i && (*portees[j])->dependance == 4 && (*portees[j])->porteeReference == p->porteeReference)
                p->muette = 1;
    }
}

int32_t GetDebutJoueMesureDepart(PartitionHdl partition)
{
    if (!partition)
        return -1;
    const int16_t passage = (*partition)->passageDepart > 0 ? (*partition)->passageDepart : 0;
    // k is a position in the play order, not a bar number: the same bar has one position per pass.
    const int32_t k = GetOccurrenceMesureOrdreJeu(partition, (*partition)->mesureDepart, passage);
    if (k < 0)
        return -1;
    return (int32_t)GetDebutMesureJouee(partition, k);
}

int32_t GetDebutLecture(PartitionHdl partition)
{
    if (!partition)
        return 0;
    // The range start is a notated time, whereas the start bar below gives a played time.
    if ((*partition)->modeJeu == kModeJeuZone && gLecteur.debutZone >= 0)
        return gLecteur.debutZone;
    if ((*partition)->modeJeu == kModeJeuOrdre && (*partition)->mesureDepart >= 0) {
        const int32_t t = GetDebutJoueMesureDepart(partition);
        if (t >= 0)
            return t;
    }
    // Also reached when the start bar is not in the play order. An empty play order gives -1 and
    // falls back to bar 0.
    const int32_t premiere = GetMesureOrdreJeu(partition, 0);
    return (int32_t)GetDebutMesure(partition, premiere > 0 ? premiere : 0);
}

int32_t GetTempsLectureCourant(void)
{
    if (!gLecteur.partition)
        return 0;
    const int32_t t = GetTempsLectureEntendu();
    // Negative means that no heard position is known yet; it is passed on as -1, while a missing
    // score gives 0.
    if (t < 0)
        return -1;
    // In range mode bars play in score order, so the played time already is the notated one.
    if (gLecteur.modeJeu == kModeJeuZone)
        return t;
    return (int32_t)ConvertitTempsJoueEnNote(gLecteur.partition, (uint32_t)t);
}

int32_t GetMesureLectureCourante(void)
{
    if (!gLecteur.partition)
        return -1;
    const int32_t t = GetTempsLectureCourant();
    if (t < 0)
        return -1;
    return GetMesureAuTemps(gLecteur.partition, (uint32_t)t);
}

int32_t GetSegmentLectureCourant(void)
{
    if (!gLecteur.partition)
        return 0;
    // Uses the player's own time, not the delayed heard time of the two functions above.
    const int32_t t = GetTempsJoue();
    return GetSegmentJoueAuTemps(gLecteur.partition, t > 0 ? (uint32_t)t : 0u, nullptr);
}
