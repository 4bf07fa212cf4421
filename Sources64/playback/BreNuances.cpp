// Dynamics level curves. A staff's curve is kept in its donneesOrdreJeu
// handle ('tevc', or 'tevx' when a record was added to a staff without
// curve): entries of EntreeCourbeNuance on the played timeline. Records are
// named in the curve by staff and index, never by address, since the
// dynamics tables are handles.
#include "BreNuances.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BreTempo.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "Neumes.h"
#include "Portees.h"
#include "TempoMaps.h"
#include "TempsElements.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <vector>

// Turns the dynamics records of a score into one level curve per staff on the played timeline, and
// uses the curves to scale note velocities. RecalculeCourbesNuances drops the old curves, restores
// the written pitches, adds the score-wide records and then the staves' own, and resolves what
// depends on earlier entries. New entries wait in the shared batch gLot until its outermost end.
// The velocity and factor lookups rebuild a missing curve first. The baking functions write the
// scaled velocities into the notes, then switch off or remove the level records so that they do
// not act twice.
static const OSType kTagCourbe = TELO_FOURCC('t', 'e', 'v', 'c');
static const OSType kTagCourbeAjoutee = TELO_FOURCC('t', 'e', 'v', 'x');
static const OSType kTagCompteurs = TELO_FOURCC('t', 'm', 'p', 'c');

// The first three values are the reach of a record (its mode): one staff, its group or the whole
// score. The kGenre values are record kinds; kinds up to 17 carry levels, which is what the tests
// against kGenreNiveauMax rely on.
enum {
    kPorteeDeLaPartition = 3,
    kPorteeDuGroupe = 2,
    kPorteeSeule = 1,
    kGenreNiveauMax = 17,
    kGenreOctaveHaut = 18,
    kGenreOctaveBas = 19,
    kGenreDeuxOctavesHaut = 20,
    kGenreDeuxOctavesBas = 21,
    kGenreTempo = 22,
    kGenreNiveauGroupe = 23,
    kGenreNiveauNul = 24,
    // Thirty bits, one for each of the passes 0 to 29; later passes have no bit and are let
    // through by the kPassagesMasques test.
    kPassagesTous = 0x3FFFFFFF,
    kPassagesMasques = 30,
    kStyleTempoPref = 15
};

// Factory levels of kinds 3..17.
static int16_t gNiveaux[kNbNiveauxNuances] = {20, 40, 60, 80, 100, 120, 140, 160, 100, 100, 100, 100, 100, 100, 100};

// ---- Staves ----

static PorteeHdl PorteeN(PartitionHdl partition, int16_t i) { return (*partition)->portees[i]; }

// Needs a non-null table. The pointer holds only until the handle moves or is resized, so it is
// fetched again after calls that may allocate.
static DynamiquePortee *Nuances(PorteeHdl portee) { return (DynamiquePortee *)*(*portee)->nuances; }

static int16_t NbNuances(PorteeHdl portee)
{
    if (!(*portee)->nuances)
        return 0;
    // The stored count is held to what the handle can contain: a count of 5 with room for 3
    // records gives 3.
    const Size place = GetTailleHandle((*portee)->nuances) / (Size)sizeof(DynamiquePortee);
    return (int16_t)((*portee)->nbNuances < place ? (*portee)->nbNuances : place);
}

// A staff set to follow a negative staff number takes no dynamics at all from the spreading in
// AjouteCourbe.
static Boolean SuitNegatif(PorteeHdl portee) { return (*portee)->suitNuances && (*portee)->porteeSuivieNuances < 0; }

Boolean PorteeRecoitNuances(PorteeHdl portee) { return portee && !SuitNegatif(portee); }

// The first staff of the linked group (multi-staff instrument) of staff i.
static int16_t TeteGroupeLie(PartitionHdl partition, int16_t i)
{
    // lienGroupe ties a staff to the one below it: set on staves 2 and 3 it links 2, 3 and 4, and
    // from 4 the walk ends on 2.
    while (i > 0 && (*PorteeN(partition, (int16_t)(i - 1)))->lienGroupe)
        i--;
    return i;
}

static Boolean MembreGroupeLie(PartitionHdl partition, int16_t i)
{
    // The last staff of a linked group has no flag of its own, so the staff above is tested too.
    return (*PorteeN(partition, i))->lienGroupe || (i > 0 && (*PorteeN(partition, (int16_t)(i - 1)))->lienGroupe);
}

// ---- Curves ----

static int32_t NbEntrees(PorteeHdl portee)
{
    Handle h = (*portee)->donneesOrdreJeu;
    return h ? (int32_t)(GetTailleHandle(h) / (Size)sizeof(EntreeCourbeNuance)) : 0;
}

static EntreeCourbeNuance *Entrees(PorteeHdl portee) { return (EntreeCourbeNuance *)*(*portee)->donneesOrdreJeu; }

// Curves are built a batch of records at a time. Within a batch, the
// played starts of every bar are found once (a record's entries go at each
// pass over its bar), and each staff's new entries wait in a list, put in
// place once when the batch ends: a curve holds one entry per start, in
// time order, the last one added at a start replacing the one before, as
// if each had been inserted in turn.
struct LotCourbes {
    // Depth of nested batches; entries reach the curves when it comes back to 0.
    int32_t niveau = 0;
    // Tells whether the two pass tables below hold the bars of partitionPasses for this batch.
    Boolean passesLues = false;
    PartitionHdl partitionPasses = nullptr;
    std::vector<int32_t> premierePasse; // per bar, its first pass in `debutsJoues`; one more at the end
    std::vector<int64_t> debutsJoues;   // the played start of each pass over each bar, bar after bar
    // One list per staff, the staff last added to at the back.
    std::vector<std::pair<PorteeHdl, std::vector<EntreeCourbeNuance>>> attente;
};
static LotCourbes gLot;

static void DebutLotCourbes(void)
{
    // Only the outermost start forgets the pass tables, so bars or a play order changed between
    // batches are read afresh.
    if (gLot.niveau++ == 0)
        gLot.passesLues = false;
}

// The entries waiting for a staff are merged into its curve.
static void PlaceEntreesEnAttente(PorteeHdl portee, std::vector<EntreeCourbeNuance> &nouvelles)
{
    Handle h = (*portee)->donneesOrdreJeu;
    if (!h || nouvelles.empty())
        return;
    const int32_t n = NbEntrees(portee);
    std::vector<EntreeCourbeNuance> toutes(Entrees(portee), Entrees(portee) + n);
    // Old entries first, then the new in order of adding: the stable sort keeps that order among
    // equal starts, so the last of them is the newest.
    toutes.insert(toutes.end(), nouvelles.begin(), nouvelles.end());
    std::stable_sort(toutes.begin(), toutes.end(),
                     [](const EntreeCourbeNuance &a, const EntreeCourbeNuance &b) { return a.debut < b.debut; });
    // Of the entries at one start, the last added stays.
    size_t m = 0;
    // Compacts in place, m never passing k. Starts 0, 100, 100, 200 end as three entries, with the
    // second of the two at 100 kept.
    for (size_t k = 0; k < toutes.size(); k++) {
        if (m > 0 && toutes[m - 1].debut == toutes[k].debut)
            toutes[m - 1] = toutes[k];
        else
            toutes[m++] = toutes[k];
    }
    RetailleHandle(h, (Size)m * (Size)sizeof(EntreeCourbeNuance));
    if (GetTailleHandle(h) != (Size)m * (Size)sizeof(EntreeCourbeNuance))
        return; // no memory: the curve stays as it was
    memcpy(*h, toutes.data(), m * sizeof(EntreeCourbeNuance));
}

static void FinLotCourbes(void)
{
    // An end without a start is ignored, and an inner end only lowers the depth.
    if (gLot.niveau <= 0 || --gLot.niveau > 0)
        return;
    for (auto &a : gLot.attente)
        PlaceEntreesEnAttente(a.first, a.second);
    gLot.attente.clear();
    gLot.debutsJoues.clear();
    gLot.premierePasse.clear();
    gLot.partitionPasses = nullptr;
    gLot.passesLues = false;
}

// Every pass over every bar, in the played order (the play order, then
// the bars past its end), with the played start of each.
static void LitPassesMesures(PartitionHdl partition)
{
    // The tables are good for one score and one batch. The caller has checked that the score has
    // at least one bar, which the clamping below needs.
    if (gLot.passesLues && gLot.partitionPasses == partition)
        return;
    gLot.passesLues = true;
    gLot.partitionPasses = partition;
    const int16_t nbMesures = (*partition)->nbMesures;
    const Boolean ordre = (*partition)->modeJeu == 0 && (*partition)->ordreJeu;
    const int32_t nbOrdre = ordre ? (*partition)->nbOrdreJeu : 0;
    // A play order shorter than the score is completed with the bars at the remaining positions:
    // an order of two bars in a score of four goes on with bars 2 and 3.
    const int32_t nbPositions = nbOrdre > nbMesures ? nbOrdre : nbMesures;
    std::vector<int32_t> mesures((size_t)nbPositions);
    std::vector<int64_t> debuts((size_t)nbPositions);
    gLot.premierePasse.assign((size_t)nbMesures + 1, 0);
    int64_t p = 0;
    for (int32_t pos = 0; pos < nbPositions; pos++) {
        int32_t b = pos < nbOrdre ? GetMesureSequence(partition, pos) : pos;
        if (b >= nbMesures)
            b = nbMesures - 1;
        if (b < 0)
            b = 0;
        mesures[(size_t)pos] = b;
        debuts[(size_t)pos] = p;
        // Counted one place further on, so that the running sum below turns counts into first
        // indexes. Order 0 1 0 1 2 with bars of 100 gives premierePasse 0 2 4 5 and debutsJoues 0
        // 200 100 300 400.
        gLot.premierePasse[(size_t)b + 1]++;
        p += GetDureeMesure(partition, (int16_t)b);
    }
    for (size_t b = 1; b < gLot.premierePasse.size(); b++)
        gLot.premierePasse[b] += gLot.premierePasse[b - 1];
    gLot.debutsJoues.assign((size_t)nbPositions, 0);
    // A copy serves as write positions, since premierePasse itself must keep the first index of
    // each bar.
    std::vector<int32_t> places(gLot.premierePasse.begin(), gLot.premierePasse.end() - 1);
    for (int32_t pos = 0; pos < nbPositions; pos++)
        gLot.debutsJoues[(size_t)places[(size_t)mesures[(size_t)pos]]++] = debuts[(size_t)pos];
}

static void AjouteEntree(PorteeHdl portee, const EntreeCourbeNuance &e)
{
    // A staff that has no curve yet gets an empty one; if that fails the entry is dropped.
    if (!(*portee)->donneesOrdreJeu) {
        (*portee)->donneesOrdreJeu = NewHandleMem(0, kTagCourbeAjoutee);
        if (!(*portee)->donneesOrdreJeu)
            return;
    }
    // Outside a batch the entry is placed at once.
    if (gLot.niveau == 0) {
        // The batch opened here makes the inner call queue the entry, and closing it merges the
        // entry straight away.
        DebutLotCourbes();
        AjouteEntree(portee, e);
        FinLotCourbes();
        return;
    }
    // A staff's entries come in runs: the last list is most often its own.
    if (gLot.attente.empty() || gLot.attente.back().first != portee) {
        auto a = std::find_if(gLot.attente.begin(), gLot.attente.end(),
                              [portee](const std::pair<PorteeHdl, std::vector<EntreeCourbeNuance>> &x) {
                                  return x.first == portee;
                              });
        if (a == gLot.attente.end()) {
            gLot.attente.push_back({portee, {}});
        } else {
            // Moved out before the erase, which shifts the lists after it. Changing the order of
            // staves does no harm, as each staff is merged on its own.
            std::pair<PorteeHdl, std::vector<EntreeCourbeNuance>> x = std::move(*a);
            gLot.attente.erase(a);
            gLot.attente.push_back(std::move(x));
        }
    }
    gLot.attente.back().second.push_back(e);
}

// A null curve means "to be built", and the velocity and factor lookups then rebuild it. That
// differs from an empty one, which stands for a staff without levels and a factor of 1.
void DisposeCourbeNuancesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    DisposeHandleMem((*portee)->donneesOrdreJeu);
    (*portee)->donneesOrdreJeu = nullptr;
}

void DisposeCourbesNuances(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        DisposeCourbeNuancesPortee(PorteeN(partition, s));
}

static float ValeurCourbe(PorteeHdl portee, int32_t t)
{
    // The curve is in time order: the last entry starting by t.
    const int32_t n = NbEntrees(portee);
    const EntreeCourbeNuance *entrees = Entrees(portee);
    // Finds the first entry starting after t and steps back one. An empty curve, or a t before the
    // first entry, gives -1.
    const int32_t i = (int32_t)(std::upper_bound(entrees, entrees + n, t,
                                                 [](int32_t u, const EntreeCourbeNuance &x) { return u < x.debut; }) -
                                entrees) -
                      1;
    if (i < 0)
        return 1.0f;
    const EntreeCourbeNuance e = Entrees(portee)[i];
    // Within a hairpin the level runs in a straight line: 50 to 100 over 0..400 gives 62.5 at t =
    // 100, a factor of 0.625. Plain levels have fin equal to debut and never come here, so there
    // is no division by zero.
    if (t < e.fin)
        return ((float)e.niveau + (float)(e.niveauFin - e.niveau) * (float)(t - e.debut) / (float)(e.fin - e.debut)) /
               100.0f;
    return (float)e.niveauFin / 100.0f;
}

// The entries of one level or hairpin record on one staff and on the staves
// that follow its dynamics.
static void AjouteEntreesPortee(PartitionHdl partition, int16_t s, const DynamiquePortee &d, int32_t id)
{
    const int16_t nbMesures = (*partition)->nbMesures;
    if (nbMesures <= 0)
        return;
    const int32_t b0 = GetMesureAuTemps(partition, (uint32_t)(d.debut > 0 ? d.debut : 0));
    if (b0 < 0 || b0 >= nbMesures)
        return;
    // Start of the bar as written; taking it off and adding the start of a pass gives the played
    // time. A mark at 1050 in a bar written at 1000 lands on 3050 when that bar is played again at
    // 3000.
    const int32_t s0 = (int32_t)GetDebutMesure(partition, b0);
    LitPassesMesures(partition);
    const Boolean soufflet = GetCategorieDynamique(d.genre) == kCategorieDynamiqueSoufflet;
    // A record that names no pass at all was made without a pass mask (the
    // imports and older files leave it clear): it acts on every pass, as
    // a new mark does.
    const uint32_t passages = (d.passages & kPassagesTous) ? (uint32_t)d.passages : (uint32_t)kPassagesTous;
    const int32_t premiere = gLot.premierePasse[(size_t)b0], fin = gLot.premierePasse[(size_t)b0 + 1];
    // Pass c over the bar: the record acts there when its mask says so.
    for (int32_t c = 0; c < fin - premiere; c++) {
        const int64_t p = gLot.debutsJoues[(size_t)(premiere + c)];
        EntreeCourbeNuance e = {id, 0, d.relatif, (int32_t)(d.debut - s0 + p), 0, d.niveau, d.niveau};
        Boolean ajoute = true;
        // Passes from 30 on act whatever the mask says. From 32 on bit 0 is tested instead,
        // because a shift by 32 or more is undefined.
        if ((passages >> (c < 32 ? c : 0) & 1) || c >= kPassagesMasques) {
            e.fin = e.debut;
            if (soufflet) {
                // The end moves by the same offset as the start, and is held to at least the start
                // so that no hairpin has a negative length.
                e.fin = (int32_t)((d.fin > d.debut ? d.fin : d.debut) - s0 + p);
                e.niveauFin = d.niveauFin;
            }
        } else if (c >= 1 && (passages >> (c - 1) & 1)) {
            // The first pass after an active one gets a revert entry, its levels left at 0 for
            // ResoutCourbe to fill. Mask 1 gives the level on pass 0, a revert on pass 1 and
            // nothing on pass 2.
            e = {id, 1, d.relatif, e.debut, e.debut, 0, 0};
        } else {
            ajoute = false;
        }
        if (ajoute) {
            AjouteEntree(PorteeN(partition, (int16_t)s), e);
            // Only staves that follow s directly get the entry; a follower's own followers are not
            // searched.
            for (int16_t f = 0; f < (*partition)->nbPortees; f++) {
                PorteeHdl suiveuse = PorteeN(partition, f);
                if (f != s && (*suiveuse)->suitNuances && (*suiveuse)->porteeSuivieNuances == s)
                    AjouteEntree(suiveuse, e);
            }
        }
    }
}

// Spreads a record over the staves it reaches by calling itself until single staves are left. A
// negative s means the whole score. The record is taken by value, so the mode can be changed below
// without touching the score.
static void AjouteCourbe(PartitionHdl partition, int16_t s, DynamiquePortee d, int32_t id, Boolean ignoreLien)
{
    const int16_t nb = (*partition)->nbPortees;
    if (s < 0) {
        for (int16_t k = 0; k < nb; k++)
            if (!SuitNegatif(PorteeN(partition, k)))
                AjouteCourbe(partition, k, d, id, false);
        return;
    }
    if (d.mode == kPorteeDuGroupe) {
        for (int16_t g = 0; g < GetNbGroupes((*partition)->groupesPortees); g++) {
            const GroupePortees *groupe = GetGroupePortees(partition, g);
            if (!groupe || s < groupe->premiere || s > groupe->derniere)
                continue;
            const int16_t premiere = groupe->premiere, derniere = groupe->derniere;
            // Lowered to a single staff before going down, or each call would open the same group
            // again.
            d.mode = kPorteeSeule;
            // Only the head of a linked group is called, since that call reaches the staves linked
            // to it; s itself is called in any case. A staff reached twice keeps one entry per
            // start.
            for (int16_t k = premiere; k <= derniere && k < nb; k++)
                if ((k == s || TeteGroupeLie(partition, k) == k) && !SuitNegatif(PorteeN(partition, k)))
                    AjouteCourbe(partition, k, d, id, false);
            return;
        }
    }
    // Runs for a staff of a linked group and adds to all of it. ignoreLien stops the inner calls
    // from starting the same walk again. A group record whose staff lies in no group skips this
    // and acts on that staff alone.
    if (d.mode == kPorteeSeule && !ignoreLien && MembreGroupeLie(partition, s)) {
        for (int16_t k = TeteGroupeLie(partition, s); k < nb; k++) {
            if (!SuitNegatif(PorteeN(partition, k)))
                AjouteCourbe(partition, k, d, id, true);
            if (!(*PorteeN(partition, k))->lienGroupe)
                break;
        }
        return;
    }
    AjouteEntreesPortee(partition, s, d, id);
}

// Staff and index of a record of the score, or -1.
static int32_t IdNuance(PartitionHdl partition, const DynamiquePortee *nuance)
{
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        const int16_t n = NbNuances(p);
        // The record is recognised by its address inside a staff's table, and its number packs
        // staff and index: staff 2, index 5 gives 131077. A record held elsewhere, such as a
        // caller's copy, gets -1.
        if (n > 0 && nuance >= Nuances(p) && nuance < Nuances(p) + n)
            return (int32_t)s << 16 | (int32_t)(nuance - Nuances(p));
    }
    return -1;
}

void AjouteCourbeNuance(PartitionHdl partition, PorteeHdl portee, DynamiquePortee *nuance)
{
    if (!partition || !nuance)
        return;
    DebutLotCourbes();
    // Without a staff the record goes to the whole score.
    AjouteCourbe(partition, portee ? GetIndexPortee(partition, portee) : (int16_t)-1, *nuance,
                 IdNuance(partition, nuance), false);
    FinLotCourbes();
}

static void TransposeElements(PorteeHdl portee, const DynamiquePortee &d, int16_t octaves)
{
    int32_t premier, fin;
    GetIntervalleElementsNuance(portee, &d, &premier, &fin);
    for (int32_t i = premier; i < fin && i < (*portee)->nbElements; i++) {
        EltPortee *e = &((EltPortee *)*(*portee)->elements)[i];
        const int32_t h = (int32_t)(uint8_t)e->hauteurCreation + 12 * octaves;
        // Negative pitches are left alone, as are results outside 0..255. A result above 127 is
        // stored but reads back as negative, and HauteurJoueeElement then falls back on the
        // written pitch.
        if (e->hauteurCreation < 0 || h < 0 || h > 255)
            continue;
        e->hauteurCreation = (int8_t)(uint8_t)h;
    }
}

// The played pitch is believed only when it lies a whole number of octaves, four at most, from the
// written one: written 60 with played 72 gives 72, with played 67 it gives 60.
int16_t HauteurJoueeElement(const EltPortee *element)
{
    if (!element)
        return -1;
    const int16_t h = element->hauteur, jouee = element->hauteurCreation;
    const int16_t ecart = (int16_t)(jouee - h);
    if (h < 0 || jouee < 0 || ecart % 12 != 0 || ecart < -48 || ecart > 48)
        return h;
    return jouee;
}

void TransposeOctaveNuance(PartitionHdl partition, PorteeHdl portee, const DynamiquePortee *nuance, int16_t octaves)
{
    if (!partition || !nuance)
        return;
    const DynamiquePortee d = *nuance;
    const int16_t nb = (*partition)->nbPortees;
    if (!portee) {
        for (int16_t k = 0; k < nb; k++)
            TransposeElements(PorteeN(partition, k), d, octaves);
        return;
    }
    const int16_t s = GetIndexPortee(partition, portee);
    // A staff outside any linked group is transposed alone; otherwise the shift covers the group
    // from its first staff to the one without lienGroupe.
    if (s < 0 || !MembreGroupeLie(partition, s)) {
        TransposeElements(portee, d, octaves);
        return;
    }
    for (int16_t k = TeteGroupeLie(partition, s); k < nb; k++) {
        TransposeElements(PorteeN(partition, k), d, octaves);
        if (!(*PorteeN(partition, k))->lienGroupe)
            break;
    }
}

static int16_t OctavesNuance(int32_t genre)
{
    switch (genre) {
    case kGenreOctaveHaut:
        return 1;
    case kGenreOctaveBas:
        return -1;
    case kGenreDeuxOctavesHaut:
        return 2;
    case kGenreDeuxOctavesBas:
        return -2;
    default:
        return 0;
    }
}

// Records in time order, those of one time in the order they were.
static void TrieNuances(PorteeHdl portee)
{
    const int16_t n = NbNuances(portee);
    DynamiquePortee *t = Nuances(portee);
    // Equal starts count as sorted, so the usual case costs no copy.
    if (std::is_sorted(t, t + n, [](const DynamiquePortee &a, const DynamiquePortee &b) { return a.debut < b.debut; }))
        return;
    std::vector<DynamiquePortee> v(t, t + n);
    std::stable_sort(v.begin(), v.end(),
                     [](const DynamiquePortee &a, const DynamiquePortee &b) { return a.debut < b.debut; });
    memcpy(Nuances(portee), v.data(), (size_t)n * sizeof(DynamiquePortee));
}

// Adds the records of one staff to the curves, either the score-wide ones or the others, as
// toutePartition says. Octave marks change played pitches on top of what is there, so
// RemetHauteursJouees must have run before.
void ConstruitCourbeNuancesPortee(PartitionHdl partition, PorteeHdl portee, Boolean toutePartition)
{
    if (!partition || !portee)
        return;
    if ((*portee)->type == kPorteeGregorienne)
        PrepareNuancesGregorien(portee);
    // Made even when the staff has no records: an empty curve tells the lookups that the building
    // has been done.
    if (!(*portee)->donneesOrdreJeu)
        (*portee)->donneesOrdreJeu = NewHandleMem(0, kTagCourbe);
    (*portee)->facteurNuance = 1.0f;
    const int16_t n = NbNuances(portee);
    if (n == 0)
        return;
    // Sorted before the loops, because the record numbers given below are indexes into the sorted
    // table.
    TrieNuances(portee);
    DebutLotCourbes();
    const int16_t s = GetIndexPortee(partition, portee);
    for (int16_t k = 0; k < n; k++) {
        const DynamiquePortee d = Nuances(portee)[k];
        const int16_t octaves = OctavesNuance(d.genre);
        if (d.joue && (d.mode == kPorteeDeLaPartition) == toutePartition && octaves != 0)
            TransposeOctaveNuance(partition, toutePartition ? nullptr : portee, &d, octaves);
    }
    for (int16_t k = 0; k < n; k++) {
        // A copy, since adding entries allocates memory and may move the table.
        const DynamiquePortee d = Nuances(portee)[k];
        const int16_t classe = GetCategorieDynamique(d.genre);
        if (d.joue && (d.mode == kPorteeDeLaPartition) == toutePartition &&
            (classe == kCategorieDynamiqueMarque || classe == kCategorieDynamiqueSoufflet))
            AjouteCourbe(partition, toutePartition ? (int16_t)-1 : s, d, (int32_t)s << 16 | k, false);
    }
    FinLotCourbes();
}

// Reverts take the level in force before their record; relative levels
// become absolute.
static void ResoutCourbe(PorteeHdl portee)
{
    // A revert right after another record's entry goes; the others take
    // the level the last entry of another record before them ends on.
    // Each reads the entries before it as they were: one pass, keeping
    // the entries in place as it goes.
    const int32_t n = NbEntrees(portee);
    // Traced: A ends on 80, B sets 40, then B reverts. The revert has the same source as the entry
    // before it and takes 80. With a level C between B and its revert, the source changes, so the
    // revert is dropped and C goes on.
    EntreeCourbeNuance *t = Entrees(portee);
    if (n > 1) {
        EntreeCourbeNuance avant = t[0]; // entry k - 1 as it was
        int16_t niveauAutre = 100;       // where the last entry of another record before k's run ends
        int32_t garde = 1;
        for (int32_t k = 1; k < n; k++) {
            EntreeCourbeNuance e = t[k];
            const Boolean nouvelleSource = e.source != avant.source;
            if (nouvelleSource)
                niveauAutre = avant.niveauFin;
            // Taken before the revert is filled in, so the next entry compares with this one as it
            // was built.
            avant = e;
            if (e.retour) {
                if (nouvelleSource)
                    continue;
                e.niveau = e.niveauFin = niveauAutre;
            }
            t[garde++] = e;
        }
        if (garde < n)
            RetailleHandle((*portee)->donneesOrdreJeu, (Size)garde * (Size)sizeof *t);
    }
    // Fetched again, since the resize may have moved the curve.
    t = Entrees(portee);
    // Goes forward, so each relative entry builds on one already made absolute: 80 followed by a
    // relative 150 gives 120. The first entry has nothing before it and keeps its value as a
    // percentage of full level.
    for (int32_t k = 1; k < NbEntrees(portee); k++)
        if (t[k].relatif) {
            t[k].niveau = (int16_t)((int32_t)t[k].niveau * t[k - 1].niveau / 100);
            t[k].niveauFin = (int16_t)((int32_t)t[k].niveauFin * t[k - 1].niveauFin / 100);
        }
}

// Undoes earlier octave marks. Without it each rebuild would transpose the notes once more.
static void RemetHauteursJouees(PorteeHdl portee)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        EltPortee *e = &((EltPortee *)*(*portee)->elements)[i];
        e->hauteurCreation = e->hauteur;
    }
}

void RecalculeCourbesNuances(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t nb = (*partition)->nbPortees;
    DisposeCourbesNuances(partition);
    for (int16_t s = 0; s < nb; s++)
        RemetHauteursJouees(PorteeN(partition, s));
    // One batch around all staves, so the passes over the bars are found once and each curve is
    // merged once.
    DebutLotCourbes();
    // Score-wide records go first, so that a staff's own record at the same start is added later
    // and replaces them.
    for (int16_t s = 0; s < nb; s++)
        ConstruitCourbeNuancesPortee(partition, PorteeN(partition, s), true);
    for (int16_t s = 0; s < nb; s++)
        ConstruitCourbeNuancesPortee(partition, PorteeN(partition, s), false);
    FinLotCourbes();
    // Only after the batch has ended: until then the new entries are not in the curves.
    for (int16_t s = 0; s < nb; s++)
        if (NbEntrees(PorteeN(partition, s)) > 0)
            ResoutCourbe(PorteeN(partition, s));
    RecalculeTableTempos(partition);
}

float GetFacteurNuancePortee(PorteeHdl portee, int32_t temps)
{
    if (!portee)
        return 1.0f;
    // The rebuild covers the whole score, as a staff's curve can come from records of other
    // staves.
    if (!(*portee)->donneesOrdreJeu)
        RecalculeCourbesNuances((*portee)->partition);
    if (!(*portee)->donneesOrdreJeu)
        return 1.0f;
    return ValeurCourbe(portee, temps);
}

void ActualiseFacteursNuances(PartitionHdl partition, int32_t temps)
{
    if (!partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        // Staves without a curve keep the factor they had; nothing is rebuilt here.
        if ((*p)->donneesOrdreJeu)
            (*p)->facteurNuance = ValeurCourbe(p, temps);
    }
}

static int16_t BorneVelocite(float v)
{
    // Written so that a NaN also gives 0. The upper bound is tested before the cast, and fractions
    // are cut: 63.9 gives 63.
    if (!(v > 0))
        return 0;
    return (int16_t)(v >= 127.0f ? 127 : (int32_t)v);
}

int16_t AppliqueCourbeVelocite(PorteeHdl portee, int16_t velocite, int32_t temps)
{
    if (portee && !(*portee)->donneesOrdreJeu)
        RecalculeCourbesNuances((*portee)->partition);
    if (!portee || !(*portee)->donneesOrdreJeu)
        return BorneVelocite((float)velocite);
    return BorneVelocite((float)velocite * ValeurCourbe(portee, temps));
}

// The level after the records k.. of the walk up to the first starting
// past `temps`; *k is left at that record.
static int16_t PasseNiveaux(PorteeHdl portee, int32_t temps, int16_t *k, int16_t niveau)
{
    const int16_t n = NbNuances(portee);
    // Relies on the records being in time order, as it stops at the first one starting later.
    for (; *k < n && Nuances(portee)[*k].debut <= temps; (*k)++) {
        const DynamiquePortee *d = &Nuances(portee)[*k];
        // A hairpin counts with its final level from its start on, even when temps falls inside
        // it. Records that are off, or of a kind above 17, change nothing.
        if (d->joue && d->genre <= kGenreNiveauMax)
            niveau = GetCategorieDynamique(d->genre) == kCategorieDynamiqueSoufflet ? d->niveauFin : d->niveau;
    }
    return niveau;
}

int16_t GetNiveauNuanceAuTemps(PorteeHdl portee, int32_t temps)
{
    if (!portee)
        return -1;
    int16_t k = 0;
    return PasseNiveaux(portee, temps, &k, -1);
}

// Same answer as GetNiveauNuanceAuTemps, made cheap for rising times: the walk goes on from the
// record where the last call stopped instead of from the first.
int16_t GetNiveauNuanceAuTempsSuite(PorteeHdl portee, int32_t temps, SuiteNiveauNuance *suite)
{
    if (!portee || !suite)
        return GetNiveauNuanceAuTemps(portee, temps);
    int16_t k = 0, niveau = -1;
    const int16_t n = NbNuances(portee);
    // The saved place serves only for the same staff and table, a time not earlier, and a last
    // passed record with the same start and kind. Otherwise the walk starts again at record 0.
    if (suite->portee == portee && suite->nuances == (*portee)->nuances && temps >= suite->temps && suite->k > 0 &&
        suite->k <= n && Nuances(portee)[suite->k - 1].debut == suite->debutDernier &&
        Nuances(portee)[suite->k - 1].genre == suite->genreDernier) {
        k = suite->k;
        niveau = suite->niveau;
    }
    niveau = PasseNiveaux(portee, temps, &k, niveau);
    suite->portee = portee;
    suite->nuances = (*portee)->nuances;
    suite->k = k;
    suite->niveau = niveau;
    suite->temps = temps;
    suite->debutDernier = k > 0 ? Nuances(portee)[k - 1].debut : 0;
    suite->genreDernier = k > 0 ? (int32_t)Nuances(portee)[k - 1].genre : 0;
    return niveau;
}

// ---- Baking ----

void SetVelociteElement(PorteeHdl portee, int32_t i, int16_t velocite)
{
    // An index outside the staff is ignored; the velocity is held to 0..127.
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return;
    ((EltPortee *)*(*portee)->elements)[i].velocite = (uint8_t)(velocite < 0 ? 0 : velocite > 127 ? 127 : velocite);
}

int16_t GetVelociteElement(PorteeHdl portee, int32_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return 0;
    return ((const EltPortee *)*(*portee)->elements)[i].velocite;
}

static void CuitVelocites(PartitionHdl partition, PorteeHdl portee)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur < 0)
            continue;
        // Notes are timed as written but the curve is on the played timeline, so the time is
        // converted before the lookup.
        const int32_t t = (int32_t)ConvertitTempsNoteEnJoue(partition, GetTempsElement(portee, i), false);
        SetVelociteElement(portee, i, BorneVelocite((float)e.velocite * ValeurCourbe(portee, t)));
    }
}

static void SupprimeNuancesNiveaux(PorteeHdl portee)
{
    int16_t n = NbNuances(portee);
    // Runs from the end, so that closing a gap moves only records already examined. With n = 4,
    // removing k = 1 moves two records down.
    for (int16_t k = (int16_t)(n - 1); k >= 0; k--) {
        if (Nuances(portee)[k].genre >= kGenreOctaveHaut)
            continue;
        memmove(&Nuances(portee)[k], &Nuances(portee)[k + 1], (size_t)(n - k - 1) * sizeof(DynamiquePortee));
        n--;
    }
    (*portee)->nbNuances = n;
    // An empty table is freed and nulled, which NbNuances reads as no records.
    if (n == 0) {
        DisposeHandleMem((*portee)->nuances);
        (*portee)->nuances = nullptr;
    } else {
        RetailleHandle((*portee)->nuances, (Size)n * (Size)sizeof(DynamiquePortee));
    }
}

// Writes the staff's own dynamics into its velocities and keeps the records, switched off.
// Score-wide records are neither baked nor switched off. Playback stays suspended while curve and
// notes change.
void FixeNuancesPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return;
    SuspendLecture(partition);
    RemetHauteursJouees(portee);
    DisposeCourbeNuancesPortee(portee);
    ConstruitCourbeNuancesPortee(partition, portee, false);
    // Needed here because the curve was built outside RecalculeCourbesNuances, which would have
    // resolved its reverts and relative levels.
    ResoutCourbe(portee);
    CuitVelocites(partition, portee);
    for (int16_t k = 0; k < NbNuances(portee); k++)
        if (Nuances(portee)[k].mode != kPorteeDeLaPartition)
            Nuances(portee)[k].joue = 0;
    ReprendLecture(partition);
}

void AppliqueEtSupprimeNuancesPortee(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return;
    FixeNuancesPortee(partition, portee);
    SupprimeNuancesNiveaux(portee);
}

void FixeNuancesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    SuspendLecture(partition);
    // All curves are built before the loop removes any record, since a record of one staff may
    // have shaped the curve of another.
    RecalculeCourbesNuances(partition);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        MarquePorteeModifiee(p);
        CuitVelocites(partition, p);
        SupprimeNuancesNiveaux(p);
    }
    ReprendLecture(partition);
}

void AppliqueEtSupprimeNuancesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    FixeNuancesPartition(partition);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++)
        MarquePorteeModifiee(PorteeN(partition, s));
}

// ---- Levels and defaults ----

void SetNiveauNuance(int16_t index, int16_t niveau)
{
    if (index >= 0 && index < kNbNiveauxNuances)
        gNiveaux[index] = niveau;
}

int16_t GetTypeNuanceNiveau(int16_t niveau)
{
    // Takes the first kind whose level is at least the one asked for: with the factory levels 70
    // reaches 80 at k = 3, so kind 6. Above all of them the answer is kind 10, whose factory level
    // is 160.
    for (int16_t k = 0; k < kNbNiveauxNuances; k++)
        if (gNiveaux[k] >= niveau)
            return (int16_t)(k + 3);
    return 10;
}

int16_t GetNiveauDefautNuance(int32_t genre)
{
    return genre >= 3 && genre <= kGenreNiveauMax ? gNiveaux[genre - 3] : 100;
}

void RetablitDefautsNuance(DynamiquePortee *d)
{
    if (!d)
        return;
    d->courbe1 = 33;
    d->courbe2 = 66;
    switch (d->genre) {
    // Kinds 1 and 2 are the ramps, rising from 50 to 100 and falling from 100 to 50; only they are
    // given an end level here.
    case 1:
        d->niveau = 50;
        d->niveauFin = 100;
        break;
    case 2:
        d->niveau = 100;
        d->niveauFin = 50;
        break;
    case kGenreTempo:
        d->uniteTemps = kTicksNoire;
        d->progressif = 0;
        d->optionTempo = 0;
        // A new tempo mark shows its metronome mark after its text.
        d->affichageTempo = 1;
        break;
    case kGenreNiveauGroupe:
        d->niveau = 100;
        break;
    case kGenreNiveauNul:
        d->niveau = 0;
        break;
    default:
        d->niveau = GetNiveauDefautNuance(d->genre);
        break;
    }
}

void InitObjetNuance(DynamiquePortee *d, int32_t genre)
{
    if (!d)
        return;
    memset(d, 0, sizeof *d);
    d->genre = genre;
    d->joue = 1;
    d->passages = kPassagesTous;
    d->style.police = 20;
    d->style.face = 3;
    d->style.taille = 12;
    d->visible = 1;
    d->reserve1 = 1; // drawn in its own colour, colour number 0
    d->taille = 100;
    d->mode = genre == kGenreNiveauGroupe || genre == kGenreNiveauNul ? kPorteeDuGroupe : kPorteeSeule;
    // Comes after the kind is set, because the defaults depend on it.
    RetablitDefautsNuance(d);
    if (genre == kGenreTempo)
        GetStylePref(kStyleTempoPref, &d->style);
}

void GetIntervalleElementsNuance(PorteeHdl portee, const DynamiquePortee *d, int32_t *premier, int32_t *fin)
{
    *premier = *fin = 0;
    if (!portee || !d)
        return;
    *premier = GetElementAuTemps(portee, (uint32_t)(d->debut > 0 ? d->debut : 0));
    *fin = GetElementAuTemps(portee, (uint32_t)(d->fin > 0 ? d->fin : 0));
}

void NotifieChangementNuances(PartitionHdl partition) { (void)partition; }

// The first level of the last active level record starting at or before t,
// 100 when none.
static int16_t NiveauNoteAuTemps(PorteeHdl portee, int32_t t)
{
    // Goes through the whole table without stopping, so among records starting by t the last in
    // table order wins, and a hairpin counts with its starting level.
    int16_t niveau = 100;
    for (int16_t k = 0; k < NbNuances(portee); k++) {
        const DynamiquePortee *d = &Nuances(portee)[k];
        if (d->joue && d->genre <= kGenreNiveauMax && d->debut <= t)
            niveau = d->niveau;
    }
    return niveau;
}

static Boolean NiveauCommenceA(PorteeHdl portee, int32_t t)
{
    for (int16_t k = 0; k < NbNuances(portee); k++) {
        const DynamiquePortee *d = &Nuances(portee)[k];
        if (d->joue && d->genre <= kGenreNiveauMax && d->debut == t)
            return true;
    }
    return false;
}

// Where the play order jumps, adds a level record at the bar arrived at, so that it starts from
// the level written before it and not from the one in force at the jump. Does nothing without a
// play order.
void AjouteNuancesAuxRenvois(PartitionHdl partition)
{
    if (!partition || !(*partition)->ordreJeu || (*partition)->nbOrdreJeu <= 0)
        return;
    const int16_t nbMesures = (*partition)->nbMesures;
    const int32_t n = (*partition)->nbOrdreJeu;
    Handle marquees = NewHandleMemClear((Size)(nbMesures > 0 ? nbMesures : 1), kTagCompteurs);
    Handle niveaux = NewHandleMemClear((Size)n * (Size)sizeof(int16_t), kTagCompteurs);
    if (!marquees || !niveaux) {
        // One of the two may have been obtained, so both are given back.
        DisposeHandleMem(marquees);
        DisposeHandleMem(niveaux);
        return;
    }
    auto mesure = [&](int32_t pos) {
        const int32_t m = GetMesureSequence(partition, pos);
        return m < 0 ? 0 : m >= nbMesures ? nbMesures - 1 : m;
    };
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = PorteeN(partition, s);
        if (NbNuances(p) == 0)
            continue;
        for (int16_t k = 0; k < NbNuances(p); k++) {
            const DynamiquePortee *d = &Nuances(p)[k];
            if (d->joue && d->genre <= kGenreNiveauMax)
                (*marquees)[GetMesureAuTemps(partition, (uint32_t)(d->debut > 0 ? d->debut : 0))] = 1;
        }
        // Read for all positions before any record is added, so that the new records cannot
        // influence the levels of later jumps.
        for (int32_t pos = 0; pos < n; pos++)
            ((int16_t *)*niveaux)[pos] = NiveauNoteAuTemps(p, (int32_t)GetDebutMesure(partition, mesure(pos)));
        // A copy, because creating records below may move the table; it lends its vertical
        // placement to the new ones.
        const DynamiquePortee premier = Nuances(p)[0];
        Boolean vue = (*marquees)[mesure(0)] != 0;
        for (int32_t pos = 1; pos < n; pos++) {
            const int32_t b = mesure(pos);
            const int32_t debut = (int32_t)GetDebutMesure(partition, b);
            // A jump is a bar other than the one after the bar just played, as at the second 0 and
            // the 3 of the order 0 1 2 0 1 3. It counts only if a bar marked with a level has been
            // played since the last jump.
            if (b != mesure(pos - 1) + 1 && vue) {
                // A level already starting on the bar makes an added one needless, which also
                // covers a second jump to the same bar.
                if (!NiveauCommenceA(p, debut)) {
                    const int16_t niveau = ((int16_t *)*niveaux)[pos];
                    const int16_t i = CreeDynamiqueNiveaux(partition, p, debut, debut, niveau, niveau);
                    if (i >= 0) {
                        // Looked up by index after the creation, since the table may have moved. A
                        // negative index means that no record was made.
                        DynamiquePortee *d = &Nuances(p)[i];
                        snprintf(d->texte, sizeof d->texte, "%s", "($X)");
                        d->haut = premier.haut;
                        d->bas = premier.bas;
                    }
                }
                // Cleared before the bar's own mark is looked at below, so a level in the bar
                // arrived at counts for the next jump.
                vue = false;
            }
            if ((*marquees)[b])
                vue = true;
        }
    }
    DisposeHandleMem(marquees);
    DisposeHandleMem(niveaux);
}
