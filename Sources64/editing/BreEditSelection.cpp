// Edit commands on the selection. Per-element commands run through the
// selection walker; clear, delete-before and the range forms walk the
// staves of the range with their element ranges. Removals mark elements
// changed and let the staff processing take them out, so a staff's times
// stay consistent whichever command removed what.
#include "BreEditSelection.h"
#include "BreDiagramme.h"
#include "BrePaletteMarques.h"
#include "BreScrapAudio.h"
#include "BreFXs.h"
#include "BREDYNAMICS.h"
#include "BreLiaisonCoule.h"
#include "BRETEXT.h"
#include "BrePaletteApparence.h"
#include "BrePaletteDuree.h"
#include "Nolets.h"
#include "SDESPAGE.h"
#include "BreScrap.h"
#include "BreLois.h"
#include "BreScrapAudio.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BreDocument.h"
#include "BreDupliquePortee.h"
#include "BreGroupesLies.h"
#include "BreLiaison.h"
#include "BreRenvoisEdition.h"
#include "BreSelection.h"
#include "BreSelectionElements.h"
#include "BreSupprMesures.h"
#include "BreLiaison.h"
#include "CompatAccessors.h"
#include "ExtendedTE.h"
#include "SGRAPHIX.h"
#include "ClipMesures.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "FiguresNotes.h"
#include "GroupesCroches.h"
#include "MiseAJourPartition.h"
#include "Neumes.h"
#include "Portees.h"
#include "Preferences.h"
#include "SGRAPHIXEdition.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Carries out the editing commands on a score's selection: clearing, replacing by rests,
// retrograde and mirror, level values, marks, ornament recognition, linking, beams, slur sides and
// the palettes. Commands work either on a time range, staff by staff through an index range from
// GetSelectionPortee, or through AppliqueSurSelection, which hands elements to small callbacks
// whose parameter travels as an intptr_t. Elements to be removed are usually flagged first and
// taken out afterwards, so indexes hold while a loop runs. Clearing also records the length each
// staff lost, which the aligning form reads to even out the staves. Edits that move onsets
// invalidate the element times, and playback is suspended around the larger ones.
enum {
    kUndoRetablitNiveau = 204,
    kUndoSupprimeMarques = 145,
    kUndoEffetsMarques = 144,
    kUndoRetrograde = 97,
    kUndoFusionneSilences = 30,
    kUndoSensLiaisons = 146,
    kAlerteAxeMiroir = 211,
    kDrapeauModifie = 0x02,      // of the second flag byte
    kDrapeauObjetSelectionne = 0x04,
    kNoireTicks = 40320,
    kToleranceBarre = 3,
    kStringRapportSilence = 645,
    kStringRapportHauteur = 646
};

// The elements sit behind a handle, so the pointer returned here is good only while the block
// stays where it is. After an insertion or an added mark the code calls Elts again instead of
// keeping an earlier pointer.
static inline EltPortee *Elts(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

static void Rafraichit(PartitionHdl partition)
{
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
}

// ---------------------------------------------------------------------------
// Deletion lengths

static std::vector<std::pair<PorteeHdl, int32_t>> gLongueursEffacees;

// Returns -1 when no length was recorded for the staff, which differs from a recorded 0.
// EffaceSelectionEtAligne relies on this to leave untouched staves out of its minimum.
int32_t GetLongueurEffacee(PorteeHdl portee)
{
    for (const auto &l : gLongueursEffacees)
        if (l.first == portee)
            return l.second;
    return -1;
}

// Keeps one entry per staff: a second call overwrites the first. EffaceSelectionPartition uses
// that to replace a staff's partial length by the total that includes the removed bars.
void SetLongueurEffacee(PorteeHdl portee, int32_t longueur)
{
    for (auto &l : gLongueursEffacees)
        if (l.first == portee) {
            l.second = longueur;
            return;
        }
    gLongueursEffacees.push_back({portee, longueur});
}

static void RemetLongueursEffacees() { gLongueursEffacees.clear(); }

// ---------------------------------------------------------------------------
// Clear

void ComptePorteesPlage(PartitionHdl partition, int32_t *total, int32_t *dedans);

// Has two separate paths. With an element selection, nbPortees is taken as 0 so the staff loop
// does not run, and TraiteElementsSelectionnes does the work; no deletion length is recorded then.
// With a time range, the loop measures and flags the elements of the staves concerned, and the
// removal comes after it.
void EffaceElementsSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    SuspendLecture(partition);
    LongRect s;
    GetSelectionPartition(partition, &s);
    // With an element selection its elements go, wherever they lie, and
    // nothing of the time range.
    const int32_t nbPortees = (*partition)->selectionAlternee ? 0 : (*partition)->nbPortees;
    if ((*partition)->selectionAlternee)
        TraiteElementsSelectionnes(partition);
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        PorteeHdl p = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        if (!p || (*p)->roleGroupe == 1)
            continue;
        InvalideChantPortee(p);
        // A staff that shows a curve keeps its elements here, although its playback data has
        // already been invalidated just above.
        if ((*p)->codeCourbeAffichee != 0)
            continue;
        // A chord staff is cleared only if it is the sole staff selected, if the selection spans
        // the first to the last staff, or if its montree field is 1. With four staves, a selection
        // of staves 1 to 2 leaves a chord staff alone unless montree is 1, while 0 to 3 takes it.
        if ((*p)->type == kPorteeAccords && !(s.top == s.bottom || (s.top == 0 && s.bottom == nbPortees - 1) ||
                                              (*p)->montree == 1))
            continue;
        if (premier >= fin)
            continue;
        const int32_t n = (*p)->nbElements;
        int32_t longueur;
        // When the range reaches the end of the staff there is usually no following element to
        // measure to, so the width of the selection counts. Otherwise the length runs from the
        // left edge to the onset of the first element that stays: left 40320 and a next onset of
        // 161280 give 120960.
        if ((fin >= n && s.left > 0) || (premier == 0 && fin >= n))
            longueur = s.right - s.left;
        else
            longueur = (int32_t)GetTempsElement(p, fin) - std::max<int32_t>(0, s.left);
        // Recorded before anything is removed, because the onsets it was computed from change once
        // the elements go. A negative result is stored as 0, since -1 means that nothing was
        // recorded.
        SetLongueurEffacee(p, std::max<int32_t>(0, longueur));
        // Flags the elements without removing them, so the indexes premier to fin stay valid
        // through the loop. TraiteElementsModifiesPartition takes them out after all staves have
        // been visited.
        for (int32_t i = premier; i < fin; i++)
            MarqueElementModifie(p, i);
    }
    TraiteElementsModifiesPartition(partition);
    if (AccrocheAuto())
        RecalculeGroupesPartition(partition, 1);
    ReprendLecture(partition);
}

// Works in a fixed order: whole bars first, then what is left of the range at either side of them,
// then the objects attached to the time range. The selection is narrowed for the second step and
// put back for the third.
void EffaceSelectionPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    // Lengths from an earlier command must go first, or EffaceSelectionEtAligne would align staves
    // on figures that do not belong to this deletion.
    RemetLongueursEffacees();
    if ((*partition)->selectionAlternee) {
        // Selected elements: no bars, audio or objects of the time range go.
        EffaceElementsSelection(partition);
        RecalculeLiaisonsPartition(partition);
        return;
    }
    const uint32_t mode = Prefs.ModeCopierColler;
    LongRect s;
    GetSelectionPartition(partition, &s);
    int32_t retire = 0;
    if (mode & kFiltreNotes) {
        int32_t total = 0, dedans = 0;
        ComptePorteesPlage(partition, &total, &dedans);
        // Bars are cut out only if strictly more than half of the counted staves lie in the range.
        // With a total of 4, 3 inside gives 6 > 4 and the bars go; 2 inside gives 4 > 4, which
        // fails, and just the elements go.
        if (2 * dedans > total) {
            int32_t premiere = GetMesureAuTemps(partition, (uint32_t)std::max<int32_t>(0, s.left));
            if (premiere < 0)
                premiere = 0;
            // A bar that the left edge cuts is not whole, so the first bar to remove is the next
            // one. With bars of 161280 ticks, a left edge at 40320 falls in bar 0 and moves
            // premiere to bar 1.
            if (s.left > (int32_t)GetDebutMesure(partition, premiere))
                premiere++;
            int32_t derniere = GetMesureAuTemps(partition, (uint32_t)std::max<int32_t>(0, s.right));
            // The last bar counts as whole if the range stops within kToleranceBarre ticks of its
            // end. With bars of 161280 ticks, a right edge of 483838 lies in bar 2, 2 ticks short,
            // so bar 2 goes; 483840 already lies in bar 3, whose end is far off, so derniere steps
            // back to 2.
            if (derniere >= 0 && (int64_t)GetDebutMesure(partition, derniere + 1) - s.right > kToleranceBarre)
                derniere--;
            // If the range holds no complete bar, derniere ends up below premiere, retire stays 0
            // and the range is cleared element by element.
            if (derniere >= premiere) {
                // The removed length is read from the bar starts before SupprimeMesures changes
                // them; it is needed below to shorten the selection and to complete the recorded
                // lengths.
                retire = (int32_t)(GetDebutMesure(partition, derniere + 1) - GetDebutMesure(partition, premiere));
                // Whole bars go from every staff with their elements, so the
                // staves stay aligned whatever the bar table keeps.
                SupprimeMesures(partition, (int16_t)premiere, (int16_t)(derniere - premiere + 1), true, true,
                                mode & ~(uint32_t)(kFiltreParoles | kFiltreNomsAccords),
                                (mode & kFiltreMetriques) != 0);
                for (int16_t k = 0; k < (*partition)->nbPortees; k++)
                    InvalideTempsElements((*partition)->portees[k], 0);
                MarqueMiseAJourPartition(partition, kMajDebutsMesures);
            }
        }
    }
    // What is left of the range after the bars went: the parts before and
    // after them, now side by side.
    (*partition)->selection = s;
    (*partition)->selection.right = std::max(s.left + 1, s.right - retire);
    // With bars of 161280, a range of 40320 to 483840 loses bars 1 and 2, so retire is 322560 and
    // 40320 to 161280 remains to be cleared. A remaining width of 1 means the bars covered
    // everything and there is nothing more to clear. When no bar went, the elements are cleared
    // whatever the width.
    if ((*partition)->selection.right - (*partition)->selection.left > 1 || retire == 0)
        EffaceElementsSelection(partition);
    if (retire > 0)
        for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            // EffaceElementsSelection recorded just the partial ends, so the bars are added on
            // top. A staff with no record returns -1, which the max turns into 0 so that it does
            // not shorten the sum.
            SetLongueurEffacee(p, retire + std::max<int32_t>(0, GetLongueurEffacee(p)));
        }
    if (mode & kFiltreNotes)
        EffaceSelectionPiste(partition);
    RecalculeLiaisonsPartition(partition);
    (*partition)->selection = s;
    // A range one tick wide is an insertion point, and no texts, diagrams, graphics or other
    // objects are removed for it. For a real range the original selection has just been put back,
    // since these commands take nothing but the partition and must see the full extent.
    if (s.right - s.left <= 1)
        return;
    if (mode & kFiltreTextes)
        SupprimeTextesSelectionnes(partition);
    if (mode & kFiltreDiagrammes)
        EffaceSelectionDiagrammes(partition);
    if (mode & kFiltreGraphiques)
        SupprimeGraphiquesSelection(partition);
    if (mode & kFiltreNuances)
        EffaceDynamiquesSelectionnees(partition);
    if (mode & kFiltreEffets)
        EffaceFXSelectionnes(partition);
    if (mode & kFiltreMetriques)
        EffaceSelectionMetr(partition);
    if (mode & kFiltreFormatMesures)
        ReinitialiseFormatMesures(partition);
}

// Inserts a rest of `duree` at the first element starting at or after t.
static Boolean InsereSilenceA(PorteeHdl p, uint32_t t, uint32_t duree)
{
    // If no element starts at or after t, i ends at nbElements and the rest is appended to the
    // staff.
    int32_t i = 0;
    while (i < (*p)->nbElements && GetTempsElement(p, i) < t)
        i++;
    EltPortee silence;
    InitElementPortee(p, &silence, kHauteurSilence, duree);
    if (!InsereElementVide(p, i))
        return false;
    // The element is written after InsereElementVide has made room, through a fresh Elts call. Its
    // start is then left unset and the times are invalidated from i, because the new rest pushes
    // back what follows.
    Elts(p)[i] = silence;
    Elts(p)[i].debut = kPasDeDebut;
    InvalideTempsElements(p, i);
    return true;
}

// Clears the selection and, unless sansRealignement is set, evens out the staves so that what
// follows stays in step between them. Whatever happens it returns 1, also for a null partition.
// The selection ends as an insertion point at the old left edge.
int32_t EffaceSelectionEtAligne(PartitionHdl partition, int16_t sansRealignement)
{
    if (!partition)
        return 1;
    SuspendLecture(partition);
    // An element selection takes nothing of the time range with it.
    const uint32_t mode = (*partition)->selectionAlternee ? 0 : Prefs.ModeCopierColler;
    // Breaks and key changes go before the notes, while the selection and the times still describe
    // the range as it was chosen.
    if (mode & kFiltreRuptures)
        SupprimeRenvoisSelection(partition);
    if (mode & kFiltreArmatures)
        EffaceSelectionArma(partition);
    LongRect s;
    GetSelectionPartition(partition, &s);
    EffaceSelectionPartition(partition);
    if (!sansRealignement) {
        int32_t m = -1;
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            // Finds the shortest recorded deletion. Staves without a record return -1 and are
            // ignored, so after an element selection m stays -1 and no rest is added.
            const int32_t l = GetLongueurEffacee((*partition)->portees[k]);
            if (l >= 0 && (m < 0 || l < m))
                m = l;
        }
        if (m > 0)
            for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
                PorteeHdl p = (*partition)->portees[k];
                const int32_t l = GetLongueurEffacee(p);
                // A staff that lost more than the minimum gets the difference back as a rest at
                // the left edge. If one staff lost 161280 and another 120960, the first receives a
                // rest of 40320 and both have moved by 120960.
                if (l > m && InsereSilenceA(p, (uint32_t)std::max<int32_t>(0, s.left), (uint32_t)(l - m)))
                    MarquePorteeModifiee(p);
            }
    }
    (*partition)->selection = s;
    (*partition)->selection.right = s.left + 1;
    RecalculeLiaisonsPartition(partition);
    Rafraichit(partition);
    ReprendLecture(partition);
    return 1;
}

// Deletes the element before the insertion point. The staves of the selection each propose one
// candidate, and only the candidates with the latest onset are removed, so repeated calls step
// back through the music in time order and not staff by staff.
void SupprimePrecedent(PartitionHdl partition)
{
    if (!partition || !(*partition)->modePlage)
        return;
    LongRect s;
    GetSelectionPartition(partition, &s);
    struct Candidat {
        PorteeHdl portee;
        int32_t i;
        uint32_t t;
        Boolean membre;
    };
    std::vector<Candidat> candidats;
    // Starts at -1 so that a candidate at tick 0 still counts. If T is still negative after the
    // loop, no visible staff had an element before the selection and the score is just refreshed.
    int64_t T = -1;
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        PorteeHdl p = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        if (!p || !PorteeVisibleDansVue(nullptr, p) || premier < 1 || premier > (*p)->nbElements)
            continue;
        int32_t i = premier - 1;
        const Boolean membre = (Elts(p)[i].drapeaux & kDrapeauAccord) != 0;
        while (i > 0 && (Elts(p)[i].drapeaux & kDrapeauAccord) && (Elts(p)[i - 1].drapeaux & kDrapeauAccord))
            i--;
        const uint32_t t = GetTempsElement(p, i);
        candidats.push_back({p, i, t, membre});
        T = std::max<int64_t>(T, t);
    }
    if (T < 0) {
        Rafraichit(partition);
        return;
    }
    Boolean membre = false;
    for (const Candidat &c : candidats) {
        // If one staff's candidate starts at 80640 and another's at 40320, T is 80640 and the
        // second staff keeps its element until a later call.
        if (c.t != (uint32_t)T)
            continue;
        MarqueElementModifie(c.portee, c.i);
        // Removing at once is possible here because a staff appears at most once among the
        // candidates, so no stored index is used after its staff has changed.
        TraiteElementsModifies(c.portee);
        MarquePorteeModifiee(c.portee);
        membre |= c.membre;
    }
    // The selection moves to just before T so that the next call finds the element that came
    // earlier. It stays put if a deleted candidate carried the chord flag.
    if (!membre) {
        (*partition)->selection.left = (int32_t)T - 2;
        (*partition)->selection.right = (int32_t)T - 1;
    }
    MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
}

// ---------------------------------------------------------------------------
// Replace by rests

static void RemplacePorteeParSilences(PartitionHdl partition, PorteeHdl p, int32_t premier, int32_t fin)
{
    uint32_t t = GetTempsElement(p, premier);
    const uint32_t finPlage = GetTempsElement(p, fin);
    // The lengths of the new rests are worked out before anything is deleted, since the onsets
    // depend on the elements. The range is cut at the barlines: with bars of 161280, a range from
    // 80640 to 241920 becomes two rests of 80640.
    std::vector<uint32_t> durees;
    uint32_t coupe = t;
    while (coupe < finPlage) {
        const int32_t m = GetMesureAuTemps(partition, coupe);
        uint32_t barre = m < 0 ? finPlage : GetDebutMesure(partition, m + 1);
        // Limits a rest to the end of the range. It also covers a bar end that does not lie beyond
        // the current position; without that the loop would not advance.
        if (barre <= coupe || barre > finPlage)
            barre = finPlage;
        durees.push_back(barre - coupe);
        coupe = barre;
    }
    // The attachments are released while the elements still hold their indexes; once an element is
    // deleted, nothing here could find its attachment any more.
    for (int32_t i = premier; i < fin; i++)
        if (Elts(p)[i].attributs != kPasDAttribut) {
            LibereAttributsElement(p, (int16_t)Elts(p)[i].attributs);
            Elts(p)[i].attributs = kPasDAttribut;
        }
    // Runs backwards, so that deleting an element does not shift the ones still to be deleted.
    for (int32_t i = fin - 1; i >= premier; i--)
        SupprimeElement(p, i);
    int32_t i = premier;
    for (uint32_t d : durees) {
        EltPortee silence;
        InitElementPortee(p, &silence, kHauteurSilence, kNoireTicks);
        // The rest is initialised as a quarter and then given the exact remaining length, which
        // need not be a plain note value.
        silence.duree = d;
        if (!InsereElementVide(p, i))
            break;
        Elts(p)[i] = silence;
        Elts(p)[i].debut = kPasDeDebut;
        i++;
    }
    (void)t;
    InvalideTempsElements(p, premier);
    MarquePorteeModifiee(p);
}

// Turns the selected elements of a staff into rests in place. Neighbouring selected elements of
// one bar are folded into the first of them, so that a run becomes one rest; an unselected element
// or a new bar ends the run.
static void SilenceObjetsSelectionnes(PartitionHdl partition, PorteeHdl p)
{
    (void)partition;
    int32_t precedent = -1;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        EltPortee &e = Elts(p)[i];
        if (!(e.drapeaux2 & kDrapeauObjetSelectionne)) {
            precedent = -1;
            continue;
        }
        // Two quarters in sequence add up to 40320 + 40320 = 80640. If the kept element carries
        // the chord flag the longer duration is taken instead, because the notes of a chord share
        // the same time.
        if (precedent >= 0 && GetMesureElement(p, precedent) == GetMesureElement(p, i)) {
            EltPortee &a = Elts(p)[precedent];
            if (a.drapeaux & kDrapeauAccord)
                a.duree = std::max(a.duree, e.duree);
            else
                a.duree += e.duree;
            // The absorbed element is flagged, not deleted, so the loop's index and precedent stay
            // correct. TraiteElementsModifies removes it after the loop.
            e.drapeaux2 |= kDrapeauModifie;
            continue;
        }
        // A rest does not keep the note's attachment. The index is reset along with the release,
        // so the element does not point to a freed entry.
        if (e.attributs != kPasDAttribut) {
            LibereAttributsElement(p, (int16_t)e.attributs);
            Elts(p)[i].attributs = kPasDAttribut;
        }
        Elts(p)[i].hauteur = kHauteurSilence;
        precedent = i;
    }
    TraiteElementsModifies(p);
    RecalculeGroupesElements(p, 1);
}

void RemplaceParSilences(PartitionHdl partition)
{
    if (!partition)
        return;
    SuspendLecture(partition);
    LongRect s;
    GetSelectionPartition(partition, &s);
    if ((*partition)->selectionAlternee) {
        for (int16_t k = 0; k < (*partition)->nbPortees; k++)
            SilenceObjetsSelectionnes(partition, (*partition)->portees[k]);
    } else {
        for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
            int32_t premier = 0, fin = 0;
            PorteeHdl p = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
            // A chord staff is replaced by rests only when it is the one staff selected; in a
            // wider selection its chords stay.
            if (!p || premier >= fin || ((*p)->type == kPorteeAccords && s.top != s.bottom))
                continue;
            RemplacePorteeParSilences(partition, p, premier, fin);
        }
    }
    Rafraichit(partition);
    ReprendLecture(partition);
}

// ---------------------------------------------------------------------------
// Retrograde and mirror

// A neume is the notes from its link's start to its link's end. Reversed,
// a neume's notes keep their attachments, so its end now comes first: the
// two entries of every element of the range change places. A neume that
// the range cuts cannot be reversed with it and is dissolved into single
// notes on the whole staff.
static void RetourneLiensNeumes(PorteeHdl p, int32_t premier, int32_t fin)
{
    // Collects the link numbers that start and those that end inside the range. Number 0 means no
    // link and is left out.
    std::vector<uint32_t> debuts, fins;
    for (int32_t i = premier; i < fin; i++)
        if (const AttributsElement *a = GetAttributsElementIndex(p, i)) {
            const uint32_t debut = a->coulee.debut.numero, arrivee = a->coulee.fin.numero;
            if (debut)
                debuts.push_back(debut);
            if (arrivee)
                fins.push_back(arrivee);
        }
    auto contient = [](const std::vector<uint32_t> &v, uint32_t n) {
        return std::find(v.begin(), v.end(), n) != v.end();
    };
    // A link is cut by the range if exactly one of its ends is inside. If number 7 starts in the
    // range but ends after it, 7 is in debuts and not in fins, so both of its ends are cleared.
    auto coupe = [&](uint32_t n) { return n && contient(debuts, n) != contient(fins, n); };
    // Goes over the whole staff because the other end of a cut link lies outside the range and
    // would otherwise remain without a partner.
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        AttributsElement *a = GetAttributsElementIndex(p, i);
        if (!a)
            continue;
        if (coupe(a->coulee.debut.numero))
            SetDebutLien(p, i, 0, nullptr, kLienArc);
        if (coupe(a->coulee.fin.numero))
            SetFinLien(p, i, 0, nullptr, kLienArc);
    }
    // Runs after the cut links are cleared, so that only complete ones are turned round. The staff
    // index moves together with its number, since the two describe one end.
    for (int32_t i = premier; i < fin; i++)
        if (AttributsElement *a = GetAttributsElementIndex(p, i)) {
            const uint32_t debut = a->coulee.debut.numero;
            const uint16_t porteeDebut = a->coulee.debut.portee;
            a->coulee.debut.numero = a->coulee.fin.numero;
            a->coulee.debut.portee = a->coulee.fin.portee;
            a->coulee.fin.numero = debut;
            a->coulee.fin.portee = porteeDebut;
        }
    NormaliseLiensNeumes(p);
}

// Reverses the range in a copy, corrects the flags that describe a link to the next element, and
// writes the copy back. Durations and attachment indexes travel with their elements; the starts
// are unset and computed again.
static void RetrogradePortee(PorteeHdl p, int32_t premier, int32_t fin)
{
    const int32_t n = fin - premier;
    std::vector<EltPortee> bloc(Elts(p) + premier, Elts(p) + fin);
    std::reverse(bloc.begin(), bloc.end());
    // The chord and tie flags sit on the earlier element of a pair, so after reversal they must
    // move to the element that now comes first. For A tied to B then C, the reversed order C, B, A
    // has the flag on A; shifting it by one puts it on B, which now leads to A.
    for (uint8_t drapeau : {(uint8_t)kDrapeauAccord, (uint8_t)kDrapeauLie}) {
        std::vector<uint8_t> avant(n);
        for (int32_t k = 0; k < n; k++)
            avant[(size_t)k] = bloc[(size_t)k].drapeaux & drapeau;
        for (int32_t k = 0; k < n; k++) {
            bloc[(size_t)k].drapeaux &= (uint8_t)~drapeau;
            // The new last element gets no flag, as nothing in the range follows it. The flag that
            // tied the old last element to music beyond the range is dropped, because that
            // neighbour has changed.
            if (k + 1 < n && avant[(size_t)k + 1])
                bloc[(size_t)k].drapeaux |= drapeau;
        }
    }
    for (int32_t k = 0; k < n; k++) {
        bloc[(size_t)k].debut = kPasDeDebut;
        Elts(p)[premier + k] = bloc[(size_t)k];
    }
    // Must come after the block is written back, since the links are looked up by the elements'
    // new indexes.
    if ((*p)->type == kPorteeGregorienne)
        RetourneLiensNeumes(p, premier, fin);
    InvalideTempsElements(p, premier);
    MarquePorteeModifiee(p);
}

void RetrogradePartition(PartitionHdl partition)
{
    if (!partition || !(*partition)->modePlage)
        return;
    LongRect s;
    GetSelectionPartition(partition, &s);
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        PorteeHdl p = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        // A range of one element is its own reverse, so it is skipped and the staff is not marked
        // as changed.
        if (p && fin - premier > 1)
            RetrogradePortee(p, premier, fin);
    }
    Rafraichit(partition);
}

Boolean RetrogradeSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !(*partition)->modePlage)
        return 1;
    PrepareUndo(doc, -1, kUndoRetrograde);
    SuspendLecture(partition);
    RetrogradePartition(partition);
    ReprendLecture(partition);
    return 1;
}

// Mirrors a pitch by scale degree: the semitone above the tonic becomes a degree, the degree is
// negated and shifted by axe, and the result is turned back into semitones. With tonic 0, clef
// reference 60 and axe 0, 64 gives s = 4, degree -2, wrapped to 5 one octave down, so -12 + 60 + 9
// + 12 = 69.
int32_t HauteurRenversee(int32_t hauteur, int32_t tonique, int32_t referenceCle, int16_t axe)
{
    // A holds the negated degree for each semitone above the tonic, and B the remaining chromatic
    // step with its sign turned round. Semitone 1 gives degree 0 and -1, so with the values above
    // 60 goes to 72 and 61 to 71: a raised note becomes a lowered one.
    static const int8_t A[12] = {0, 0, -1, -1, -2, -3, -3, -4, -4, -5, -5, -6};
    static const int8_t B[12] = {0, -1, 0, -1, 0, 0, -1, 0, -1, 0, -1, 0};
    static const int8_t M[7] = {0, 2, 4, 5, 7, 9, 11};
    // Rounds the clef's reference pitch to the nearest multiple of 12, so that the mirror stays in
    // the register of the clef.
    const int32_t o = ((referenceCle + 6) / 12) * 12;
    const int32_t t = tonique + o;
    const int32_t d = hauteur - t;
    // Rounds the division down for pitches below the tonic too, where C++ would cut towards zero.
    // For d = -1 it gives q = -1 and s = 11, which keeps s within 0 to 11 for the tables.
    const int32_t q = d >= 0 ? d / 12 : -((-d + 11) / 12);
    const int32_t s = d - 12 * q;
    int32_t g = A[s] + axe;
    int32_t octave = -12 * q;
    // Degrees outside the scale wrap into the neighbouring octave.
    while (g < 0) {
        g += 7;
        octave -= 12;
    }
    while (g > 6) {
        g -= 7;
        octave += 12;
    }
    const int32_t h = octave + B[s] + t + M[g] + (o + 5 >= t ? 12 : 0);
    return std::min<int32_t>(127, std::max<int32_t>(0, h));
}

void RenversePartition(PartitionHdl partition, int16_t axe)
{
    if (!partition || !(*partition)->modePlage)
        return;
    LongRect s;
    GetSelectionPartition(partition, &s);
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        PorteeHdl p = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        if (!p || (*p)->type == kPorteeTablature)
            continue;
        for (int32_t i = premier; i < fin; i++) {
            // Negative pitch values stand for rests and blanks, which have nothing to mirror.
            if (Elts(p)[i].hauteur < 0)
                continue;
            const uint32_t t = GetTempsElement(p, i);
            Tonalite ton;
            // Key and clef are read at the onset of the element itself, so a change of either
            // inside the range is respected.
            GetTonaliteAuTemps(p, (int32_t)t, &ton);
            const int32_t ref = GetHauteurReferenceCle(p, (int32_t)t);
            Elts(p)[i].hauteur = (int8_t)HauteurRenversee(Elts(p)[i].hauteur, GetHauteurTonique(&ton), ref, axe);
            Elts(p)[i].debut = kPasDeDebut;
        }
        InvalideTempsElements(p, premier);
        MarquePorteeModifiee(p);
    }
    Rafraichit(partition);
}

Boolean RenverseSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !(*partition)->modePlage)
        return 1;
    // The question comes before PrepareUndo, so cancelling leaves no undo step behind. Buttons 2,
    // 3 and 4 give the axes 0, 2 and 4, counted in scale degrees.
    const int16_t bouton = AlerteStandard(kAlerteAxeMiroir);
    if (bouton < 2)
        return 1;
    PrepareUndo(doc, -1, kUndoRetrograde);
    SuspendLecture(partition);
    RenversePartition(partition, (int16_t)(2 * bouton - 4));
    ReprendLecture(partition);
    return 1;
}

// ---------------------------------------------------------------------------
// Level values

struct ValeurTrouvee {
    Boolean trouve;
    float valeur;
    Boolean notesSeules;
    Boolean second;
};

// Keeps the first suitable value and ignores the elements after it, since the walker goes on
// through the selection. It reports no change, as it just reads.
static void LitNiveau(PorteeHdl p, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    ValeurTrouvee *v = (ValeurTrouvee *)parametre;
    if (change)
        *change = 0;
    const EltPortee &e = Elts(p)[i];
    if (v->trouve || (v->notesSeules && e.hauteur < 0))
        return;
    v->trouve = true;
    // With second set, the arpeggio offset is read, and a rest counts as 0; otherwise the played
    // length is read.
    v->valeur = v->second ? (e.hauteur < 0 ? 0.0f : e.decalageArpege) : e.longueurJouee;
}

struct ValeurPosee {
    float valeur;
    Boolean notesSeules;
    Boolean second;
};

// The counterpart of LitNiveau: writes the value into the same field that LitNiveau reads for the
// given second. Playback data of the staff is invalidated because both fields affect how a note is
// played.
static void PoseNiveau(PorteeHdl p, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    const ValeurPosee *v = (const ValeurPosee *)parametre;
    EltPortee &e = Elts(p)[i];
    if (v->notesSeules && e.hauteur < 0)
        return;
    if (v->second)
        e.decalageArpege = v->valeur;
    else
        e.longueurJouee = v->valeur;
    InvalideChantPortee(p);
    if (change)
        *change = 1;
}

// Returns the played length of the first note in the selection, cut to an integer, or 100 if there
// is no note.
int32_t GetNiveauSelection(PartitionHdl partition)
{
    ValeurTrouvee v = {false, 100.0f, true, false};
    AppliqueSurSelection(partition, LitNiveau, nullptr, (intptr_t)&v, 0, nullptr);
    return v.trouve ? (int32_t)v.valeur : 100;
}

void SetNiveauSelection(PartitionHdl partition, int32_t valeur)
{
    ValeurPosee v = {(float)valeur, true, false};
    AppliqueSurSelection(partition, PoseNiveau, nullptr, (intptr_t)&v, 0, nullptr);
}

// Unlike GetNiveauSelection this does not skip rests, so a selection that begins with a rest
// answers 0 even if later notes carry an offset.
int32_t GetNiveau2Selection(PartitionHdl partition)
{
    ValeurTrouvee v = {false, 0.0f, false, true};
    AppliqueSurSelection(partition, LitNiveau, nullptr, (intptr_t)&v, 0, nullptr);
    return v.trouve ? (int32_t)v.valeur : 0;
}

void SetNiveau2Selection(PartitionHdl partition, int32_t valeur)
{
    ValeurPosee v = {(float)valeur, false, true};
    AppliqueSurSelection(partition, PoseNiveau, nullptr, (intptr_t)&v, 0, nullptr);
}

// Puts the played length back to 100 on notes and rests alike. It prepares its own undo step,
// while the two setters above do not and leave that to their caller.
void RetablitNiveauSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    PrepareUndo(DocumentPane((*partition)->document), -1, kUndoRetablitNiveau);
    ValeurPosee v = {100.0f, false, false};
    AppliqueSurSelection(partition, PoseNiveau, nullptr, (intptr_t)&v, 0, nullptr);
}

// ---------------------------------------------------------------------------
// Marks

// With `parametre` 1 only the sixteen entries of the attachment lose their
// in-use byte; with 0 the whole mark list goes.
static void SupprimeMarques(PorteeHdl p, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    AttributsElement *a = GetAttributsElementIndex(p, i);
    if (!a)
        return;
    if (parametre) {
        for (ChiffreBasse &c : a->chiffres)
            c.utilise = 0;
    } else {
        // The mark families are recomputed after the list is released, because they are derived
        // from it and would still describe the old marks.
        LibereMarquesAttributs(a);
        RecalculeFamillesMarques(a);
    }
    // An attachment with nothing left in it is released, and the element's index is reset so that
    // it does not refer to a freed entry. If other data remains, the attachment stays.
    if (!AttributsNonVides(a)) {
        LibereAttributsElement(p, (int16_t)Elts(p)[i].attributs);
        Elts(p)[i].attributs = kPasDAttribut;
    }
    if (change)
        *change = 1;
}

void SupprimeMarquesSelection(SDoc *doc, int16_t flag)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    PrepareUndo(doc, -1, flag ? kUndoEffetsMarques : kUndoSupprimeMarques);
    SuspendLecture(partition);
    AppliqueSurSelection(partition, SupprimeMarques, nullptr, flag ? 1 : 0, 0, nullptr);
    TraiteElementsModifiesPartition(partition);
    Rafraichit(partition);
    ReprendLecture(partition);
}

// ---------------------------------------------------------------------------
// Ornaments

// The scale degree (0..6) that spells a pitch in a key, and the octave of
// that degree's C; a pitch outside the key takes the degree below.
static int32_t DemiTonsDegre(const Tonalite &ton, int32_t d)
{
    const uint8_t a = ton.alterations[d];
    return kDemiTonsDegres[d] + (a == 1 ? 1 : a == 3 ? -1 : 0);
}

static void DegreHauteur(const Tonalite &ton, int32_t h, int32_t *degre, int32_t *octave)
{
    const int32_t pc = ((h % 12) + 12) % 12;
    for (int32_t d = 0; d < 7; d++) {
        const int32_t v = DemiTonsDegre(ton, d);
        // Both sides are reduced to 0..11 because an altered degree can fall outside the octave: C
        // flat is -1 and matches pitch class 11. For pitch 59 the octave is then 59 - (-1) = 60,
        // the C that the flat belongs to.
        if (((v % 12) + 12) % 12 == pc) {
            *degre = d;
            *octave = h - v;
            return;
        }
    }
    int32_t d = 6;
    while (d > 0 && kDemiTonsDegres[d] > pc)
        d--;
    *degre = d;
    *octave = h - pc;
}

// Pitch of the diatonic neighbour (+1 above, -1 below). Spelling: 0 as the
// key says, else the natural step moved by -1 (flat), +1 (sharp) or 0.
static int32_t Voisine(const Tonalite &ton, int32_t h, int32_t sens, int32_t orthographe, Boolean libre)
{
    int32_t d = 0, o = 0;
    DegreHauteur(ton, h, &d, &o);
    // Moves by one scale step, carrying into the next octave at either end. In C major the upper
    // neighbour of 71 starts from degree 6, passes to 7, wraps to degree 0 with the octave raised
    // from 60 to 72, and gives 72.
    d += sens;
    if (d > 6) {
        d -= 7;
        o += 12;
    } else if (d < 0) {
        d += 7;
        o -= 12;
    }
    const int32_t v = libre ? kDemiTonsDegres[d] + orthographe : DemiTonsDegre(ton, d);
    return std::min<int32_t>(127, std::max<int32_t>(0, o + v));
}

// A note can take part in a figure if it is not linked into a chord, is not a rest and is not yet
// flagged for removal. The last test keeps notes already absorbed by one ornament out of another,
// since they stay in the staff until the passes are over.
static Boolean Utilisable(const EltPortee &e)
{
    return !(e.drapeaux & kDrapeauAccord) && !(e.drapeaux2 & kDrapeauModifie) && e.hauteur >= 0;
}

// Adds the mark and fills in its speed. The callers change notes only after this returns true, so
// a mark that cannot be added leaves the figure written out.
static Boolean PoseOrnement(PorteeHdl p, int32_t i, uint16_t genre, uint16_t longueur, Boolean trille)
{
    if (AjouteMarqueElement(p, i, genre, 0, 0, 0, false) < 0)
        return false;
    // Looked up after the mark is added, since an element without an attachment has none to find
    // before that.
    AttributsElement *a = GetAttributsElementIndex(p, i);
    if (!a)
        return false;
    if (trille) {
        // The trill's speed field; the figure started on its upper note
        // and ran the whole note, as the mark's defaults say.
        a->trille.drapeau = 1;
        a->genreTrille = genre;
        a->parametresTrille[1] = longueur;
    } else {
        a->ornement.drapeau = 1;
        a->genreOrnement = genre;
        a->vitesseOrnement = longueur;
    }
    return true;
}

// Recognises four notes in one bar that circle around a main pitch, which is the second and the
// fourth note. The first three must be equally long; the fourth may last longer. The first note
// then takes the main pitch and the full length, and the other three are flagged.
static void Ornement4(PorteeHdl p, int32_t i)
{
    const int32_t n = (*p)->nbElements;
    if (i + 3 >= n)
        return;
    const EltPortee *e = Elts(p);
    const uint32_t d = e[i].duree;
    for (int32_t k = 0; k < 3; k++)
        if (!Utilisable(e[i + k]) || e[i + k].duree != d)
            return;
    if (e[i + 3].hauteur != e[i + 1].hauteur || GetMesureElement(p, i + 3) != GetMesureElement(p, i))
        return;
    Tonalite ton;
    GetTonaliteAuTemps(p, (int32_t)GetTempsElement(p, i + 2), &ton);
    const int32_t main = e[i + 1].hauteur;
    // The neighbours are kept as distances from the main note, so they compare directly with the
    // played intervals. For main 72 in C major they are -1 and +2, and the notes 74 72 71 72 give
    // x = 2 and y = -1, which matches the second entry.
    const int32_t bas = Voisine(ton, main, -1, 0, false) - main;
    const int32_t haut = Voisine(ton, main, 1, 0, false) - main;
    struct Forme {
        uint16_t genre;
        int32_t a, b;
    };
    const Forme formes[4] = {{29, bas, haut}, {30, haut, bas}, {38, haut, haut}, {39, bas, bas}};
    const int32_t x = e[i].hauteur - main, y = e[i + 2].hauteur - main;
    for (const Forme &f : formes) {
        if (f.a != x || f.b != y)
            continue;
        const uint32_t total = e[i].duree + e[i + 1].duree + e[i + 2].duree + e[i + 3].duree;
        // The speed is proportional to the figure's length, 256 standing for a total of 161280,
        // four times kNoireTicks. Four notes of 20160 make 80640 and give 128. The product is
        // formed in 64 bits so that it cannot overflow.
        if (!PoseOrnement(p, i, f.genre, (uint16_t)((uint64_t)total * 256 / 161280), false))
            return;
        // Elements are fetched again after the mark was added, before they are written to.
        EltPortee *m = Elts(p);
        m[i].hauteur = m[i + 1].hauteur;
        m[i].duree = total;
        for (int32_t k = 1; k < 4; k++)
            m[i + k].drapeaux2 |= kDrapeauModifie;
        InvalideTempsElements(p, i);
        return;
    }
}

// Recognises a note, its upper or lower neighbour in the key, and the same note again within one
// bar. The first note already has the right pitch, so it just takes over the total length; 72 74
// 72 in C major matches the upper form.
static void Ornement3(PorteeHdl p, int32_t i)
{
    const int32_t n = (*p)->nbElements;
    if (i + 2 >= n)
        return;
    const EltPortee *e = Elts(p);
    if (!Utilisable(e[i]) || !Utilisable(e[i + 1]) || e[i].duree != e[i + 1].duree)
        return;
    if (e[i + 2].hauteur != e[i].hauteur || GetMesureElement(p, i + 2) != GetMesureElement(p, i))
        return;
    Tonalite ton;
    GetTonaliteAuTemps(p, (int32_t)GetTempsElement(p, i + 1), &ton);
    const int32_t h = e[i].hauteur;
    const struct {
        uint16_t genre;
        int32_t v;
    } formes[2] = {{36, Voisine(ton, h, 1, 0, false) - h}, {37, Voisine(ton, h, -1, 0, false) - h}};
    for (const auto &f : formes) {
        if (f.v != e[i + 1].hauteur - h)
            continue;
        const uint32_t total = e[i].duree + e[i + 1].duree + e[i + 2].duree;
        // Same scale as in Ornement4, but for three notes: 120960 is three times kNoireTicks.
        // Three notes of 10080 total 30240 and give 64.
        if (!PoseOrnement(p, i, f.genre, (uint16_t)((uint64_t)total * 256 / 120960), false))
            return;
        EltPortee *m = Elts(p);
        m[i].duree = total;
        m[i + 1].drapeaux2 |= kDrapeauModifie;
        m[i + 2].drapeaux2 |= kDrapeauModifie;
        InvalideTempsElements(p, i);
        return;
    }
}

// Recognises a run of equal short notes that alternates between an upper neighbour and the main
// note, starting on the neighbour. At least three pairs within one bar are needed; a shorter
// alternation is left to the other two forms.
static void Ornement2(PorteeHdl p, int32_t i)
{
    const int32_t n = (*p)->nbElements;
    if (i + 1 >= n)
        return;
    const EltPortee *e = Elts(p);
    const uint32_t d = e[i].duree;
    if (d > 20160)
        return;
    Tonalite ton;
    GetTonaliteAuTemps(p, (int32_t)GetTempsElement(p, i + 1), &ton);
    const int32_t main = e[i + 1].hauteur;
    const int16_t mesure = GetMesureElement(p, i);
    // The neighbour as the key spells it is tried first, then the flat, sharp and natural forms of
    // the same step. If the key's own spelling fits, the plain form is therefore chosen over one
    // with an accidental.
    const struct {
        uint16_t genre;
        int32_t ortho;
        Boolean libre;
    } genres[4] = {{31, 0, false}, {32, -1, true}, {33, 1, true}, {34, 0, true}};
    for (const auto &g : genres) {
        const int32_t aux = Voisine(ton, main, 1, g.ortho, g.libre);
        int32_t paires = 0;
        // Counts pairs until one breaks the pattern, by pitch, length, bar or a note that cannot
        // be used. An unpaired note at the end is not counted and stays in the staff.
        for (int32_t j = i; j + 1 < n; j += 2) {
            const EltPortee *m = Elts(p);
            if (!Utilisable(m[j]) || !Utilisable(m[j + 1]) || m[j].duree != d || m[j].hauteur != aux ||
                m[j + 1].hauteur != main || GetMesureElement(p, j + 1) != mesure)
                break;
            paires++;
        }
        if (paires < 3)
            continue;
        // Here the speed comes from a single note and not from the total: a note of 10080 gives
        // 10080 * 256 / 40320 = 64.
        if (!PoseOrnement(p, i, g.genre, (uint16_t)((uint64_t)d * 256 / 40320), true))
            return;
        EltPortee *m = Elts(p);
        // The first note was the neighbour and becomes the main pitch, lasting as long as the run:
        // four pairs of 10080 make 80640.
        m[i].hauteur = (int8_t)main;
        m[i].duree = d * 2 * (uint32_t)paires;
        for (int32_t k = 1; k < 2 * paires; k++)
            m[i + k].drapeaux2 |= kDrapeauModifie;
        InvalideTempsElements(p, i);
        return;
    }
}

// The longest note, in milliseconds, that a figure may start with in the
// current recognition; 0 when only the note values count.
static int32_t sOrnementMaxMs;

// Whether the element lasts less than sOrnementMaxMs at the score's tempi.
static Boolean AssezRapidePourOrnement(PorteeHdl p, int32_t i)
{
    if (sOrnementMaxMs <= 0)
        return true;
    PartitionHdl partition = (*p)->partition;
    if (!partition)
        return false;
    const uint32_t t = GetTempsElement(p, i);
    const uint32_t fin = t + Elts(p)[i].duree;
    // Both ends are converted from written to played time and then to milliseconds, and the
    // difference is taken. Converting the length alone would miss the tempo in force at this
    // place.
    const int32_t debutMs = TicksToMs(partition, ConvertitTempsNoteEnJoue(partition, t, false), false);
    const int32_t finMs = TicksToMs(partition, ConvertitTempsNoteEnJoue(partition, fin, false), false);
    return finMs - debutMs < sOrnementMaxMs;
}

// Checks the first note and passes it to the matcher for the figure size given in taille. The
// change flag stays 0 even if a figure is found; PassesOrnements removes the flagged notes itself
// once the three passes are done.
void ReconnaitOrnement(PorteeHdl portee, int32_t i, intptr_t taille, uint8_t *change, int16_t *)
{
    if (change)
        *change = 0;
    if (!portee || i < 0 || i >= (*portee)->nbElements)
        return;
    const EltPortee &e0 = Elts(portee)[i];
    if (!Utilisable(e0) || e0.duree > (uint32_t)kNoireTicks - 1)
        return;
    // Every note of a figure lasts as long as its first one.
    if (!AssezRapidePourOrnement(portee, i))
        return;
    if (taille == 4)
        Ornement4(portee, i);
    else if (taille == 3)
        Ornement3(portee, i);
    else if (taille == 2)
        Ornement2(portee, i);
}

// The order of the passes matters. Runs of pairs come first, since 74 72 74 72 74 72 would
// otherwise lose its first three notes to the three-note form. The four-note form precedes the
// three-note one because 74 72 71 72 contains 72 71 72.
static void PassesOrnements(PartitionHdl partition)
{
    AppliqueSurSelection(partition, ReconnaitOrnement, nullptr, 2, 1, nullptr);
    AppliqueSurSelection(partition, ReconnaitOrnement, nullptr, 4, 0, nullptr);
    AppliqueSurSelection(partition, ReconnaitOrnement, nullptr, 3, 0, nullptr);
    // Strict bar editing is turned off just while the flagged notes are taken out, and the user's
    // preference is put back right after.
    const Boolean strict = Prefs.EditeMesureStrict;
    Prefs.EditeMesureStrict = false;
    TraiteElementsModifiesPartition(partition);
    Prefs.EditeMesureStrict = strict;
}

void ReconnaitOrnementsSelection(PartitionHdl partition)
{
    if (!partition)
        return;
    SuspendLecture(partition);
    PassesOrnements(partition);
    Rafraichit(partition);
    ReprendLecture(partition);
}

void ReconnaitOrnementsPartition(PartitionHdl partition)
{
    if (!partition || (*partition)->nbPortees == 0)
        return;
    // The walker works on the selection, so the whole score is selected for the passes and the
    // user's selection is restored afterwards.
    const LongRect avant = (*partition)->selection;
    SelectionneTout(partition);
    SuspendLecture(partition);
    PassesOrnements(partition);
    ReprendLecture(partition);
    (*partition)->selection = avant;
    Rafraichit(partition);
}

void ReconnaitOrnementsRapidesPartition(PartitionHdl partition, int32_t maxMs)
{
    // A limit of 0 means no limit, so zero or negative values become 1 millisecond. The variable
    // is reset after the call, otherwise later recognitions would inherit the limit.
    sOrnementMaxMs = maxMs > 0 ? maxMs : 1;
    ReconnaitOrnementsPartition(partition);
    sOrnementMaxMs = 0;
}

// ---------------------------------------------------------------------------
// Link

static Boolean PorteeLiable(PorteeHdl p)
{
    return (*p)->type != kPorteeBatterie && (*p)->type != kPorteeGraphique;
}

// Changes nothing: it sets the caller's Boolean if a selected element has a secondary duration,
// which makes LieSelection unfold instead of link.
static void ChercheExtension(PorteeHdl p, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    if (change)
        *change = 0;
    if (PorteeLiable(p) && Elts(p)[i].dureeSecondaire != 0)
        *(Boolean *)parametre = true;
}

static void DeplieElement(PorteeHdl p, int32_t i, intptr_t, uint8_t *change, int16_t *)
{
    if (PorteeLiable(p) && Elts(p)[i].dureeSecondaire != 0 && DeplieExtensionElement(p, i, 0) && change)
        *change = 1;
}

// State that LieElement carries from one element to the next: the staff being worked on, the end
// of its range, and the last reason for a refused join. fin is handed on by address, so it can
// follow the staff as elements are joined.
struct EtatLien {
    PorteeHdl portee;
    int32_t fin;
    int16_t report;
    PartitionHdl partition;
};

static void LieElement(PorteeHdl p, int32_t k, intptr_t parametre, uint8_t *change, int16_t *)
{
    EtatLien *etat = (EtatLien *)parametre;
    if (!PorteeLiable(p) || k >= (*p)->nbElements)
        return;
    // On reaching a new staff the end of its range is determined once. Blank elements at the end
    // are left out, so that notes are not joined with them.
    if (etat->portee != p) {
        etat->portee = p;
        int32_t premier = 0, fin = 0;
        GetSelectionPortee(etat->partition, GetIndexPortee(etat->partition, p), &premier, &fin);
        while (fin > premier && Elts(p)[fin - 1].hauteur == kHauteurBlanc)
            fin--;
        etat->fin = fin;
    }
    // The chord flag means that the next element belongs to the same chord, so stepping back while
    // the previous element carries it leads to the chord's first note.
    int32_t s = k;
    while (s > 0 && (Elts(p)[s - 1].drapeaux & kDrapeauAccord))
        s--;
    int16_t report = 0;
    Boolean joint = false;
    if (!(Elts(p)[s].drapeaux & kDrapeauAccord)) {
        while (FusionneNoteSuivante(p, (*p)->elements, s, s, &etat->fin, &report))
            joint = true;
    } else {
        // A join can change where the chord ends, so after each success the last note is looked
        // for again and the notes are tried from the end once more. The loop stops when a complete
        // pass joins nothing.
        for (Boolean encore = true; encore;) {
            encore = false;
            int32_t dernier = s;
            while (dernier < (*p)->nbElements - 1 && (Elts(p)[dernier].drapeaux & kDrapeauAccord))
                dernier++;
            for (int32_t m = dernier; m >= s; m--)
                if (FusionneNoteSuivante(p, (*p)->elements, m, s, &etat->fin, &report)) {
                    joint = encore = true;
                    break;
                }
        }
    }
    // A refusal at the last element of the range is not reported, because there is nothing after
    // it to join. With fin = 8, element 7 stays silent and element 6 reports.
    if (report && k < etat->fin - 1)
        etat->report = report;
    if (joint && change)
        *change = 1;
}

// Works as a switch: if a selected element already has a secondary duration, the extensions are
// unfolded; if none has, the notes are joined. Strict bar editing is off for the whole command and
// restored at the end.
int32_t LieSelection(PartitionHdl partition)
{
    if (!partition)
        return 1;
    const Boolean strict = Prefs.EditeMesureStrict;
    Prefs.EditeMesureStrict = false;
    SuspendLecture(partition);
    Boolean etendu = false;
    AppliqueSurSelection(partition, ChercheExtension, nullptr, (intptr_t)&etendu, 0, nullptr);
    if (!etendu) {
        EtatLien etat = {nullptr, 0, 0, partition};
        AppliqueSurSelection(partition, LieElement, nullptr, (intptr_t)&etat, 0, nullptr);
        RecalculeLiaisonsPartition(partition);
        // A single message is shown after the walk, for the last reason recorded, and not one for
        // each pair that was refused.
        if (etat.report == 1)
            AvertissementStrFenetre(kStringRapportSilence);
        else if (etat.report == 2)
            AvertissementStrFenetre(kStringRapportHauteur);
    } else {
        AppliqueSurSelection(partition, DeplieElement, nullptr, 0, 0, nullptr);
    }
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        InvalideTempsElements((*partition)->portees[k], 0);
    Rafraichit(partition);
    ReprendLecture(partition);
    Prefs.EditeMesureStrict = strict;
    return 1;
}

void LigatureSelection(PartitionHdl partition, int16_t flag)
{
    if (!partition)
        return;
    LongRect s;
    GetSelectionPartition(partition, &s);
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++) {
        int32_t premier = 0, fin = 0;
        PorteeHdl p = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        if (!p || premier >= fin ||
            !((*p)->type == kPorteeStandard || (*p)->type == kPorteeTablature || (*p)->type == kPorteeRythme))
            continue;
        // Beam asks every chord of the range to join the next one within
        // its bar, unbeam parts them; the stems of the groups follow.
        ActualiseGroupesCroches(p, premier, fin, 0, flag == 0 ? 1 : 0, 1);
        MarquePorteeModifiee(p);
    }
    Rafraichit(partition);
}

// ---------------------------------------------------------------------------
// Slur sides

// The index of the element of `autre` where slur `numero` ends, -1 none.
static int32_t FinLiaison(PorteeHdl autre, uint32_t numero)
{
    for (int32_t j = 0; autre && j < (*autre)->nbElements; j++) {
        const AttributsElement *a = GetAttributsElementIndex(autre, j);
        if (a && a->coulee.fin.numero == numero)
            return j;
    }
    return -1;
}

// The staff holding the other end of the slur that starts at element i,
// and the slur's number (0 when no slur starts there).
static uint32_t DebutLiaison(PartitionHdl partition, PorteeHdl p, int32_t i, PorteeHdl *autre)
{
    const AttributsElement *a = partition ? GetAttributsElementIndex(p, i) : nullptr;
    if (!a || !a->coulee.debut.numero)
        return 0;
    // The staff index stored in the link is checked against the current number of staves; one that
    // is out of range counts as no slur.
    const uint16_t k = a->coulee.debut.portee;
    *autre = k < (*partition)->nbPortees ? (*partition)->portees[k] : nullptr;
    return *autre ? a->coulee.debut.numero : 0;
}

static void SensLiaisonObjet(PorteeHdl p, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    PorteeHdl autre = nullptr;
    const uint32_t numero = DebutLiaison((*p)->partition, p, i, &autre);
    if (!numero)
        return;
    const int32_t j = FinLiaison(autre, numero);
    // With an element selection the slur changes sides only if the element at its far end is
    // selected as well.
    if (j < 0 || !(((EltPortee *)*(*autre)->elements)[j].drapeaux2 & kDrapeauObjetSelectionne))
        return;
    SetCoteLiaison(p, i, (uint8_t)(parametre != 0));
    if (change)
        *change = 1;
}

// A slur is changed only if both its ends are selected. For an element selection that means the
// flag on both elements; for a time range, the far end must lie on a selected staff and within
// that staff's own index range.
void SetSensLiaisonsSelection(SDoc *doc, int16_t flag)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    PrepareUndo(doc, -1, kUndoSensLiaisons);
    if ((*partition)->selectionAlternee) {
        uint8_t change = 0;
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            for (int32_t i = 0; p && i < (*p)->nbElements; i++)
                if (Elts(p)[i].drapeaux2 & kDrapeauObjetSelectionne)
                    SensLiaisonObjet(p, i, flag, &change, nullptr);
        }
        // Stems and slurs are recomputed only if at least one side was set.
        if (change) {
            RecalculeHampesSelection(partition);
            ActualiseLiaisonsCouleesSelection(partition);
        }
        Rafraichit(partition);
        return;
    }
    if (!(*partition)->modePlage)
        return;
    LongRect s;
    GetSelectionPartition(partition, &s);
    const int32_t haut = std::max<int32_t>(0, s.top);
    const int32_t bas = std::min<int32_t>(s.bottom, (*partition)->nbPortees - 1);
    for (int32_t k = haut; k <= bas; k++) {
        int32_t premier = 0, fin = 0;
        PorteeHdl p = GetSelectionPortee(partition, (int16_t)k, &premier, &fin);
        for (int32_t i = premier; p && i < fin; i++) {
            PorteeHdl autre = nullptr;
            const uint32_t numero = DebutLiaison(partition, p, i, &autre);
            const int16_t indexAutre = autre ? (*autre)->index : -1;
            if (!numero || indexAutre < haut || indexAutre > bas)
                continue;
            int32_t premierAutre = 0, finAutre = 0;
            GetSelectionPortee(partition, indexAutre, &premierAutre, &finAutre);
            const int32_t j = FinLiaison(autre, numero);
            // If the end is not found, j is -1 and fails this test, as premierAutre starts from 0.
            if (j >= premierAutre && j < finAutre)
                SetCoteLiaison(p, i, (uint8_t)(flag != 0));
        }
    }
    Rafraichit(partition);
}

// ---------------------------------------------------------------------------
// Applying the palettes

enum { kUndoPalettes = 2, kSansNolet = 0x11 };

// Applies the palette's appearance to a copy, and writes it back only if it differs. Marks chosen
// in the palette are added afterwards to the element itself, so the write-back cannot undo them.
static void AspectPalette(PorteeHdl p, int32_t i, intptr_t, uint8_t *change, int16_t *)
{
    EltPortee e = Elts(p)[i];
    int16_t marques[4] = {0, 0, 0, 0};
    const Boolean aspect = AppliqueAspectPalette(p, &e, marques);
    const Boolean autre = memcmp(&e, &Elts(p)[i], sizeof e) != 0;
    if (autre)
        Elts(p)[i] = e;
    Boolean marque = false;
    // A kind of mark that the element already has is not added again, so applying the palettes
    // twice does not double it. Zero entries are empty places in the list.
    for (int16_t genre : marques)
        if (genre > 0 && CompteMarquesElement(p, i, (uint16_t)genre) == 0 &&
            AjouteMarquePalette(p, i, (uint16_t)genre) >= 0)
            marque = true;
    if ((aspect || autre || marque) && change)
        *change = 1;
}

// Finds the altered pitch by way of the staff: it asks at which height the note is drawn, then
// which pitch that height has with the chosen accidental. The note keeps its line or space, and
// the staff type decides on the pitch through its own procedures.
static void AlterationPalette(PorteeHdl p, int32_t i, intptr_t alteration, uint8_t *change, int16_t *)
{
    EltPortee e = Elts(p)[i];
    if (e.hauteur < 0 || (*p)->type == kPorteeTablature)
        return;
    auto position = (*p)->procs.GetYNoteMiseEnPage;
    auto depuisY = (*p)->procs.GetHauteurDepuisY;
    auto depuisPoint = (*p)->procs.SetHauteurDepuisPoint;
    if (!position || (!depuisY && !depuisPoint))
        return;
    const uint32_t t = GetTempsElement(p, i);
    uint8_t affichage = 0;
    const int32_t y = position(p, t, i, &e, &affichage);
    int32_t h = -1;
    if (depuisY) {
        h = depuisY(p, y, t, (uint8_t)alteration, &e, 0);
    } else {
        PartitionHdl partition = (*p)->partition;
        const int32_t x = partition ? GetPositionTemps(partition, t) : 0;
        h = (int16_t)depuisPoint(p, PointLayout(x, y), (uint8_t)alteration, &e, 0);
    }
    // A result outside 0 to 127 is not a pitch, so the note stays as it was.
    if (h < 0 || h > 127)
        return;
    e.hauteur = (int8_t)h;
    if (memcmp(&e, &Elts(p)[i], sizeof e) == 0)
        return;
    e.debut = kPasDeDebut;
    Elts(p)[i] = e;
    if (change)
        *change = 1;
}

// Handles three cases in order of priority: a chosen note value replaces the duration and the
// tuplet; a tuplet alone converts the present duration; chosen dots alone change just the dotting.
static void ValeurPalette(PorteeHdl p, int32_t i, intptr_t, uint8_t *change, int16_t *)
{
    EltPortee e = Elts(p)[i];
    uint8_t nolet[10] = {kSansNolet};
    const Boolean avecNolet = GetNolet(nolet);
    const uint32_t valeur = GetDureeCourante();
    if (valeur >= 1) {
        e.duree = valeur;
        if (avecNolet)
            memcpy(e.nolet, nolet, sizeof e.nolet);
        else
            e.nolet[0] = kSansNolet;
    } else if (avecNolet) {
        // The old tuplet is taken out of the duration before the new one is put in, otherwise the
        // two ratios would multiply.
        const uint32_t libre = DureeSansNolet(e.duree, e.nolet[0]);
        if (nolet[0] != e.nolet[0]) {
            e.duree = DureeAvecNolet(libre, nolet[0]);
            memcpy(e.nolet, nolet, sizeof e.nolet);
        }
    } else if (const int32_t code = GetCodeDureeChoisie()) {
        const int16_t points = GetNbPointsNote(p, &e);
        if (points != code) {
            // Removes the present dots before adding the new ones: 60480 * 2 / 3 and 70560 * 4 / 7
            // both give 40320. From there code 1 gives 60480 and the other case 70560. An element
            // that already has the chosen dots is skipped, so it is not lengthened twice.
            const uint32_t simple = points == 1 ? e.duree * 2 / 3 : points == 2 ? e.duree * 4 / 7 : e.duree;
            e.duree = code == 1 ? simple * 3 / 2 : simple * 7 / 4;
        }
    }
    if (e.duree == Elts(p)[i].duree && memcmp(e.nolet, Elts(p)[i].nolet, sizeof e.nolet) == 0)
        return;
    Elts(p)[i] = e;
    InvalideTempsElements(p, i);
    if (change)
        *change = 1;
}

// Applies the appearance, then the accidental, then the note value, under one undo step. Nothing
// happens if the selection's bottom staff is negative.
void AppliquePalettesSelection(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->selection.bottom < 0)
        return;
    PrepareUndo(doc, -1, kUndoPalettes);
    SuspendLecture(partition);
    const Boolean aspect = AppliqueSurSelection(partition, AspectPalette, nullptr, 0, 0, nullptr) != 0;
    const int16_t alteration = GetAlterationCourante();
    // The accidental is left out when it is natural or unset, and while the rest palette is
    // active, since rests have no pitch to alter.
    if (alteration != kAlterationNaturelle && alteration > 0 && !EstPaletteSilenceActive())
        AppliqueSurSelection(partition, AlterationPalette, nullptr, alteration, 0, nullptr);
    AppliqueSurSelection(partition, ValeurPalette, nullptr, 0, 0, nullptr);
    if (aspect) {
        RecalculeHampesSelection(partition);
        ActualiseLiaisonsCouleesSelection(partition);
    }
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        InvalideTempsElements((*partition)->portees[k], 0);
    Rafraichit(partition);
    ReprendLecture(partition);
    MetAJourFenetreDocument(doc, 1);
    MarqueDocumentModifie(doc, 0);
}

// ---------------------------------------------------------------------------
// Raw silences

void FusionneSilencesDocument(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    PrepareUndo(doc, -1, kUndoFusionneSilences);
    SuspendLecture(partition);
    // The staves chosen for the command are those of the selection.
    LongRect s;
    GetSelectionPartition(partition, &s);
    for (int32_t k = std::max<int32_t>(0, s.top); k <= s.bottom && k < (*partition)->nbPortees; k++)
        FusionneSilencesBrutsPortee(partition, (*partition)->portees[k]);
    Rafraichit(partition);
    ReprendLecture(partition);
}

// Makes blank elements end exactly at the barline, by stretching or shortening them. In a bar of
// 161280, a blank starting at 40320 gets a duration of 120960. If index is given, it receives the
// last element changed, or -1 if there was none.
void AjusteSilencesMesure(PorteeHdl portee, int32_t *index)
{
    if (index)
        *index = -1;
    if (!portee || !(*portee)->partition)
        return;
    PartitionHdl partition = (*portee)->partition;
    Boolean change = false;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        if (Elts(portee)[i].hauteur != kHauteurBlanc || (Elts(portee)[i].drapeaux & kDrapeauAccord))
            continue;
        const uint32_t t = GetTempsElement(portee, i);
        const int32_t m = GetMesureAuTemps(partition, t);
        if (m < 0)
            continue;
        const uint32_t barre = GetDebutMesure(partition, m + 1);
        if (barre <= t || Elts(portee)[i].duree == barre - t)
            continue;
        Elts(portee)[i].duree = barre - t;
        // The element's own start has not moved, so times are invalidated from the next one on.
        // The loop reads those onsets right away and needs them to reflect the new length.
        InvalideTempsElements(portee, i + 1);
        change = true;
        if (index)
            *index = i;
    }
    if (change)
        InvalideTempsElements(portee, 0);
}
