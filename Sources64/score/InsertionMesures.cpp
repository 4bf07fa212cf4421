// Bar insertion and removal, and time-signature changes. Everything anchored
// to bars or times moves with them: elements and curves per staff, the
// object families through their own shift routines, the marks, the play
// order and the bar tables of every view. Anchors are saved once by the
// outermost preservation bracket; nested brackets only count.
#include "InsertionMesures.h"
#include "BreSignauxDocument.h"
#include "BreDiagramme.h"
#include "BreChantLecture.h"
#include "BreFXs.h"
#include "BREDYNAMICS.h"
#include "BRETEXT.h"
#include "BreAncresLignesTexte.h"
#include "BreFinPartition.h"
#include "BreMesuresAudio.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "SSELECT.h"
#include "BreOrdreJeu.h"
#include "BreOrdreUtilisateur.h"
#include "BreRapports.h"
#include "BreChaines.h"
#include "BrePlayKit.h"
#include "CourbesParam.h"
#include "BREGRILL.h"
#include "GrilleTemps.h"
#include "BreRenvoisEdition.h"
#include "BreSupprMesures.h"
#include "BreMarquesTravail.h"
#include "SGRAPHIX.h"
#include "BreMarquesNommees.h"
#include "BreSignauxTemps.h"
#include "BreTempo.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "Renvois.h"
#include "SVUEPAGE.h"
#include "ServicesLecture.h"
#include "TableEvth.h"
#include "TempoMaps.h"
#include "TempsEchantillons.h"
#include "TempsElements.h"
#include "VuesDocument.h"
#include "Dialogs.h"
#include "SDESSIN.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>

// Number of the application string used for the excess-bars warning; its text is taken only when
// FormatDeuxEntiers accepts it.
enum { kStrTropDeMesures = 264 };
static const uint16_t kToutesMisesAJour = kMajLayout | kMajTablesVues | kMajDebutsMesures;
// What a dialog insertion moves besides the repeats and the bar records.
static const uint16_t kMasqueDialogue = 0xFF;
// The two conversions must stay in this order, the bar limit first and the bars kept second,
// because FormateAvertissementExces passes its arguments that way.
static const char kAvertissementExcesDefaut[] =
    "A score holds at most %d bars: only %d of the inserted bars were kept.";

// ---------------------------------------------------------------------------
// Anchor preservation

static uint8_t gPreservation = 1;
// Depth of the open preservation brackets. The save happens on the step from 0 to 1 and the
// restore on the step back to 0.
static int32_t gNiveauPreservation;
// True from the outermost save until its restore; both ends test it so that a second save or a
// restore without a save is reported instead of carried out.
static Boolean gAncragesSauves;
// Line-text anchors handed back by PreserveTextesLignePartition for its arguments 1 and 2, held
// until the matching restore.
static Handle gAncragesTextes[2];

uint8_t GetPreservationObjets(void) { return gPreservation; }
void SetPreservationObjets(uint8_t actif) { gPreservation = actif; }

// Opens a bracket that RestaureObjetsPartitionApresChangement must close. With two nested brackets
// the depth goes 1, 2, 1, 0: only the first call saves and only the last one restores.
// gPreservation must have the same value at both ends, since a call made while it is off leaves
// the depth untouched. Depth and handles are global, so brackets on two scores must not overlap.
void PreserveObjetsPartitionAvantChangement(PartitionHdl partition)
{
    if (!gPreservation || !partition)
        return;
    if (++gNiveauPreservation != 1)
        return;
    if (gAncragesSauves) {
        RapportIncoherence("PreserveObjetsPartitionAvantChangement: reentrance");
        return;
    }
    NumeroteElementsPartition(partition);
    gAncragesTextes[0] = PreserveTextesLignePartition(partition, 1);
    gAncragesTextes[1] = PreserveTextesLignePartition(partition, 2);
    PreserveAncragesDiagrammes(partition, 1);
    SauveAncragesObjetsGraphiques(partition, 1);
    PreserveTextesPartition(partition, true);
    AncreDynamiques(partition, 1);
    AncreFX(partition, 1);
    gAncragesSauves = true;
}

// Closes a bracket, putting the anchored objects back only at depth 0, once the outer change has
// finished and the bars have their new places.
void RestaureObjetsPartitionApresChangement(PartitionHdl partition)
{
    if (!gPreservation || !partition)
        return;
    // The depth never goes below 0, so an unmatched call ends in the report below and does not
    // unbalance later brackets.
    if (gNiveauPreservation > 0)
        gNiveauPreservation--;
    if (gNiveauPreservation != 0)
        return;
    if (!gAncragesSauves) {
        RapportIncoherence("RestaureObjetsPartitionApresChangement: no save");
        return;
    }
    RestaureAncragesDiagrammes(partition, 1);
    RestaureAncragesObjetsGraphiques(partition, 1);
    RepositionneDynamiques(partition, 1);
    RestaureTextesPartition(partition, true);
    RepositionneFX(partition, 1);
    RestaureTextesLignePartition(partition, 1, gAncragesTextes[0]);
    RestaureTextesLignePartition(partition, 2, gAncragesTextes[1]);
    // Both handles have been given to their restore calls; clearing them and the flag makes the
    // next outermost bracket start with a fresh save.
    gAncragesTextes[0] = gAncragesTextes[1] = nullptr;
    gAncragesSauves = false;
}

// A lighter save, paired with RecaleObjetsPartition, for changes that only touch spacing. It
// covers diagrams and graphic objects, uses mode 0 where the counted bracket uses 1, and keeps no
// depth, so each save needs its own restore right after the change.
void SauveAncragesObjetsPartition(PartitionHdl partition)
{
    PreserveAncragesDiagrammes(partition, 0);
    SauveAncragesObjetsGraphiques(partition, 0);
}

void RecaleObjetsPartition(PartitionHdl partition)
{
    RestaureAncragesDiagrammes(partition, 0);
    RestaureAncragesObjetsGraphiques(partition, 0);
}

// ---------------------------------------------------------------------------
// Bar tables

static EltMesure *TableNotee(PartitionHdl partition)
{
    // The result points into the handle's block, so it must be fetched again after anything that
    // can resize or move the table.
    Handle t = (*partition)->tablesMesures[0];
    return t ? (EltMesure *)*t : nullptr;
}

// The bar whose spacing a bar at j copies: the one before it, or the first
// part of the split bar that one continues.
static int32_t IndexModeleAvant(const EltMesure *t, int32_t j)
{
    // Needs j of at least 1. If bars 4 and 5 are two parts of one split bar, j = 6 starts at 5,
    // steps back because 5 is uncounted and 4 carries the barline option, and returns 4.
    int32_t k = j - 1;
    while (k > 0 && t[k].nonComptee && t[k - 1].optionsBarre[1])
        k--;
    return k;
}

// Arguments of DecaleMesuresTable, bundled because AppliqueAuxVues hands its callback a single
// context pointer.
struct DecalageTable {
    int16_t i;
    int16_t n;
    Boolean avecSignature;
    const RecSignature *signature;
};

static void DecaleTable(PartitionHdl partition, void *contexte)
{
    const DecalageTable &d = *(const DecalageTable *)contexte;
    DecaleMesuresTable(partition, d.i, d.n, d.avecSignature, d.signature);
}

// Opens n rows at i in the table now in slot 0. Without a signature, the new rows keep the
// signature their slots held before the move: inserting two bars at 2, where bars 2 and 3 are 4/4
// and 3/4, gives a new 4/4 and a new 3/4. InsereMesures counts on this when it works out the
// inserted duration.
void DecaleMesuresTable(PartitionHdl partition, int16_t i, int16_t n, Boolean avecSignature,
                        const RecSignature *signature)
{
    if (!partition || n < 1)
        return;
    // The row count before the table grows; the move and the loops below are all bounded by it.
    const int32_t ancien = (*partition)->nbTablesMesures;
    // i equal to the count is accepted and appends; the move below then covers zero rows.
    if (i < 0 || i > ancien || !AjouteMesuresTableCourante(partition, n))
        return;
    // Read only after the growth above, which may have moved the block.
    EltMesure *t = TableNotee(partition);
    memmove(&t[i + n], &t[i], (size_t)(ancien - i) * sizeof(EltMesure));
    // The moved rows still carry the start times of their old places, so these are marked as
    // unknown until the bar starts are worked out again.
    for (int32_t k = i + n; k < ancien + n; k++)
        t[k].debut = kPasDeDebut;
    for (int32_t j = i; j < i + n; j++) {
        EltMesure &m = t[j];
        memset(m.optionsBarre, 0, sizeof m.optionsBarre);
        // Bar 0 has no bar before it to copy, so it keeps the spacing already in its row. Later
        // rows can copy from a row this loop has just filled.
        if (j > 0) {
            const EltMesure &modele = t[IndexModeleAvant(t, j)];
            m.espacement = modele.espacement;
            m.espaceEnteteNotes = modele.espaceEnteteNotes;
            m.espaceFin = modele.espaceFin;
        }
        if (avecSignature && signature)
            m.signature = signature->bloc;
        m.afficheSignature = 0;
    }
    // A signature is shown only where the reader sees a change. Inserting 3/4 bars inside a 4/4
    // passage marks the first new bar with 3/4 and the bar after the last new one with 4/4;
    // inserting 4/4 there marks neither.
    if (avecSignature && signature) {
        const SignatureMesure &s = signature->bloc;
        if (i == 0 || s.numerateur != t[i - 1].signature.numerateurAffiche ||
            s.denominateur != t[i - 1].signature.denominateurAffiche)
            t[i].afficheSignature = 1;
        if (i + n < ancien + n) {
            EltMesure &apres = t[i + n];
            if (apres.signature.numerateurAffiche != s.numerateur ||
                apres.signature.denominateurAffiche != s.denominateur)
                apres.afficheSignature = 1;
        }
    } else if (i == 0 && ancien + n > 1) {
        // After one bar is inserted at the front, row 1 is the former first bar, and it gives up
        // its signature mark.
        t[1].afficheSignature = 0;
    }
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    RenumeroteMesures(partition);
}

// Each view has its own bar table, but the score has one bar count. The tables are therefore
// shifted through AppliqueAuxVues and the count is raised once afterwards, before the bar starts
// are recomputed over it.
void DecaleMesuresPartitionEtVues(PartitionHdl partition, int16_t i, int16_t n, Boolean avecSignature,
                                  const RecSignature *signature)
{
    if (!partition || n < 1)
        return;
    DecalageTable d = {i, n, avecSignature, signature};
    AppliqueAuxVues(partition, DecaleTable, &d);
    (*partition)->nbMesures = (int16_t)((*partition)->nbMesures + n);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    CheckNbMesures(partition);
}

struct SuppressionTable {
    int16_t i;
    int16_t n;
};

static void SupprimeTable(PartitionHdl partition, void *contexte)
{
    const SuppressionTable &s = *(const SuppressionTable *)contexte;
    SupprimeMesuresTable(partition, s.i, s.n);
}

// Counterpart of DecaleMesuresPartitionEtVues, with the range clipped first: in a table of 10
// rows, removing 5 bars from bar 8 removes 2.
void SupprimeMesuresPartitionEtVues(PartitionHdl partition, int16_t i, int16_t n)
{
    if (!partition || i < 0 || n < 1)
        return;
    const int16_t total = (*partition)->nbTablesMesures;
    if (i >= total)
        return;
    if (n > total - i)
        n = (int16_t)(total - i);
    // A score keeps at least one bar.
    if (n >= total)
        n = (int16_t)((*partition)->nbMesures - 1);
    // A one-bar score ends here: the rule above brings n down to 0 and nothing changes.
    if (n < 1)
        return;
    SuppressionTable s = {i, n};
    AppliqueAuxVues(partition, SupprimeTable, &s);
    (*partition)->nbMesures = (int16_t)((*partition)->nbMesures - n);
    // The clipping used the table's row count, which can be larger than nbMesures, so the
    // subtraction alone could go below 1.
    if ((*partition)->nbMesures < 1)
        (*partition)->nbMesures = 1;
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    FinChangementPartition(partition, 1);
    CheckNbMesures(partition);
}

// The last bar the content needs, as the end of a change counts it: the bar
// count, the last marked bar and the staves' bar records, or the bar of the
// staves' last element when that lies further.
static int32_t MesureNecessaire(PartitionHdl partition)
{
    const Partition *p = *partition;
    int32_t besoin = p->nbMesures > 0 ? p->nbMesures : 0;
    // The stored value is a bar index, and adding 1 turns it into a count. It is read as a signed
    // 16-bit number, so -1 stands for no bars and cannot raise the need.
    if (p->nbRenvois > 0 && (int16_t)p->derniereMesureRenvoi + 1 > besoin)
        besoin = (int16_t)p->derniereMesureRenvoi + 1;
    const int32_t portees = GetDerniereMesurePortees(partition) + 1;
    if (portees > besoin)
        besoin = portees;
    // Two ticks before the start of bar besoin lies inside the last needed bar: with 4 bars, the
    // start of index 4 less 2 falls in index 3. The result of this function is thus an index from
    // 0, not a count.
    const int32_t temps = (int32_t)GetDebutMesure(partition, besoin) - 2;
    const int32_t fin = GetMaxValeurPortees(partition, 0);
    const int32_t t = temps > fin ? temps : fin;
    return t < 0 ? 0 : GetMesureAuTemps(partition, (uint32_t)t);
}

// Number of bars beyond the limit, or 0. The needed bar b is an index, so the score needs b + 1
// bars: b = kNbMaxMesures - 1 still fits, while b = kNbMaxMesures + 2 gives an excess of 3.
int32_t GetExcesMesures(PartitionHdl partition)
{
    if (!partition)
        return 0;
    const int32_t b = MesureNecessaire(partition);
    return b + 1 < kNbMaxMesures + 1 ? 0 : b - (kNbMaxMesures - 1);
}

// ---------------------------------------------------------------------------
// Insertion

// Accepts the kit's text only when it holds two integer conversions and no
// other one: it comes from a resource file the user may have replaced.
static Boolean FormatDeuxEntiers(const char *f)
{
    int32_t n = 0;
    for (const char *c = f; *c; c++) {
        if (*c != '%')
            continue;
        // A doubled percent sign prints one character and takes no argument, so both characters
        // are passed over.
        if (c[1] == '%') {
            c++;
            continue;
        }
        // The d must follow at once, so forms such as %5d or %ld are refused, and so is a lone
        // percent sign at the end, where c[1] is the terminating zero.
        if (c[1] != 'd')
            return false;
        n++;
        c++;
    }
    return n == 2;
}

// Writes the warning into texte, cut to taille. The kit's string is used as a format only after
// FormatDeuxEntiers has matched it to the two int arguments; a missing or unsuitable string falls
// back to the built-in text.
void FormateAvertissementExces(char *texte, size_t taille, int32_t gardees)
{
    const char *f = GetChaineApp(kStrTropDeMesures);
    if (!f || !FormatDeuxEntiers(f))
        f = kAvertissementExcesDefaut;
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    snprintf(texte, taille, f, (int)kNbMaxMesures, (int)gardees);
#pragma GCC diagnostic pop
}

// Tells whether staff s takes part in a change. With staves 2 to 3 selected, both included, those
// two follow porteesSelection and the others follow autresPortees; a negative top means no
// selection, and every staff then follows autresPortees.
static Boolean PorteeConcernee(PartitionHdl partition, int16_t s, Boolean porteesSelection, Boolean autresPortees)
{
    const LongRect &sel = (*partition)->selection;
    const Boolean dedans = sel.top >= 0 && s >= sel.top && s <= sel.bottom;
    return dedans ? porteesSelection : autresPortees;
}

// The ticks an inserted bar of a signature lasts, in 64 bits; 0 when no
// bar can be that long.
static int64_t DureeSignature(const SignatureMesure &s)
{
    // A signature without a usable numerator or denominator counts as one whole note.
    if (s.numerateur <= 0 || s.denominateur <= 0)
        return kTicksRonde;
    // Multiplying in 64 bits before dividing keeps the fraction: 3/4 gives three quarters of
    // kTicksRonde. A quotient that rounds down to 0 is refused like one that is too long.
    const int64_t d = (int64_t)s.numerateur * kTicksRonde / s.denominateur;
    return d >= 1 && d <= kDureeMesureMax ? d : 0;
}

// The document's bar range follows bars inserted at bar i (from 0): its
// first bar moves when it lies after i (never for i = 0), its last when it
// is at or after i, up to the last bar a range names. An unset bound counts
// as the first bar, or the end, and is set from then on.
static void DecaleBornesMesuresDocument(DocumentModele *doc, int16_t i, int16_t n)
{
    // The bounds are numbered from 1 while i counts from 0. Inserting 2 bars at i = 2 turns the
    // range 3 to 8 into 5 to 10, and the range 1 to 2 into 1 to 4, because a range ending just
    // before the insertion grows to take in the new bars.
    int16_t premiere = doc->bornesMesures[0] >= 1 ? doc->bornesMesures[0] : 1;
    int16_t derniere = doc->bornesMesures[1] >= 1 && doc->bornesMesures[1] <= kBorneMesureMax ? doc->bornesMesures[1]
                                                                                            : (int16_t)kBorneMesureMax;
    if (i >= 1 && premiere > i)
        premiere = (int16_t)(premiere + n);
    // The sum is computed as int and capped before the cast, so it cannot overflow 16 bits.
    if (derniere >= i)
        derniere = (int16_t)(derniere + n > kBorneMesureMax ? kBorneMesureMax : derniere + n);
    doc->bornesMesures[0] = premiere;
    doc->bornesMesures[1] = derniere;
}

// Inserts n bars before bar i. It returns 0 when the insertion is refused, with nothing changed,
// and 1 otherwise, including when there is nothing to insert or when the bar limit made it drop
// some of the new bars. The staff flags and masque choose what moves, but a new signature
// overrides them.
int32_t InsereMesures(PartitionHdl partition, int16_t i, int16_t n, Boolean avecSignature,
                      const RecSignature *signature, Boolean porteesSelection, Boolean autresPortees,
                      uint16_t masque, Boolean decaleTables)
{
    if (!partition)
        return 0;
    if (n < 1 || i < 0) {
        ExecuteMiseAJourPartition(partition, kToutesMisesAJour);
        return 1;
    }
    // A position past the end becomes an append.
    if (i > (*partition)->nbMesures)
        i = (*partition)->nbMesures;
    if (avecSignature && !signature)
        avecSignature = false;

    // The inserted duration, worked out before anything changes so that an
    // insertion the timeline cannot hold is refused whole.
    int64_t duree;
    if (avecSignature) {
        const int64_t parMesure = DureeSignature(signature->bloc);
        if (parMesure == 0)
            return 0;
        duree = (int64_t)n * parMesure;
    } else {
        // Without a signature the new bars repeat the lengths of the n bars from i on, as the rows
        // left by DecaleMesuresTable do, so their total is the span those bars cover now.
        duree = (int64_t)GetDebutMesure(partition, i + n) - (int64_t)GetDebutMesure(partition, i);
    }
    // Staves can run past the last bar, so the later of the two ends is the one that must still
    // fit on the timeline once duree is added. The INT32_MAX test also makes the narrowing to d
    // exact.
    int64_t fin = GetDebutMesure(partition, (*partition)->nbMesures);
    const int32_t finPortees = GetMaxValeurPortees(partition, 0);
    if (finPortees > fin)
        fin = finPortees;
    if (duree < 0 || fin + duree > (int64_t)kTempsMax || duree > INT32_MAX)
        return 0;

    // Opened only after the last refusal, so no early return leaves the bracket open.
    PreserveObjetsPartitionAvantChangement(partition);
    // Blanks go in by element index, so elements crossing the start of bar i must be cut before
    // the staves are searched at t0.
    CoupeElementsMesure(partition, i);
    const uint32_t t0 = GetDebutMesure(partition, i);
    Boolean decaleOrdre;
    // A signature belongs to every staff at once, so the caller's mask and staff choices are
    // replaced by everything on all staves.
    if (avecSignature) {
        masque = kInsereTout;
        porteesSelection = autresPortees = true;
        decaleOrdre = true;
    } else {
        decaleOrdre = (masque & kInsereRenvois) != 0;
    }
    const int32_t d = (int32_t)duree;

    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        if (!PorteeConcernee(partition, s, porteesSelection, autresPortees))
            continue;
        PorteeHdl portee = (*partition)->portees[s];
        const TypePortee type = (*portee)->type;
        if (masque & kInsereElements) {
            if (type == kPortePisteAudio) {
                // Nothing goes in at or before the anchoring bar.
                InsereMesuresPisteNumerique(portee, i, n, d);
            } else if (type != kPorteeParoles) {
                // When the staff has no element at t0, nothing there needs pushing and no blanks
                // are inserted.
                const int32_t e = GetElementAuTemps(portee, t0);
                // With a signature, d is n times one bar, so d / n is exactly one bar's length;
                // otherwise -1 is passed in place of a length.
                if (e >= 0 && e < (*portee)->nbElements)
                    InsereBlancs(portee, e, n, avecSignature ? d / n : -1);
            }
        }
        if (masque & kInsereTextes)
            DecaleTextesInsertionMesures(portee, i, n, d);
        if (masque & kInsereDiagrammes)
            DecaleDiagrammesInsertionMesures(portee, i, n, d);
        if (masque & kInsereGraphiques)
            DecaleObjetsGraphiques(portee, i, n, d);
        if (masque & kInsereNuances)
            DecaleDynamiquesInsertion(portee, i, n, d);
        if (masque & kInsereEffets)
            DecaleFXInsertion(portee, i, n, d);
        // Placed outside the staff-type tests, so curves also move on lyric and audio staves.
        if (masque & kInsereElements)
            DecaleCourbesMesures(portee, i, n, d);
        if (masque & kInsereMesuresPortee)
            DecaleMesuresPorteeInsertion(portee, i, n);
    }

    DecaleIntervalleTemps(partition, i, n, d);
    // The shift is the difference between two converted positions, so it reflects the tempo over
    // the inserted span from t0 to t0 + d.
    DecaleSelectionAudioInsertion(partition, i, n,
                                  TicksJouesEnDuree(partition, t0 + (uint32_t)d) - TicksJouesEnDuree(partition, t0));
    if (decaleOrdre)
        InsereMesuresRenvois(partition, i, n);
    // The chords of the grid stay with their bars.
    if (decaleOrdre && i < (*partition)->nbMesuresGrille)
        InsereMesuresGrille(partition, i, n);

    DocumentModele *doc = (*partition)->document;
    if (doc)
        DecaleBornesMesuresDocument(doc, i, n);

    // When decaleTables is false, neither the bar tables nor nbMesures grow here.
    if (decaleTables)
        DecaleMesuresPartitionEtVues(partition, i, n, avecSignature, signature);

    InsereMesuresEvth(partition, i, n);
    DecaleMarquesNommees(doc, i, n);
    if (decaleOrdre)
        InsereMesuresOrdreJeu(doc, i, n);

    int32_t gardees = n;
    // Measured once everything has moved, because the need depends on the staves and marks as well
    // as on the bar count.
    const int32_t exces = GetExcesMesures(partition);
    if (exces > 0) {
        // The end of the change held the bar count at the maximum while the
        // tables kept every bar: count from the tables, so that removing the
        // excess leaves count and tables equal.
        if ((*partition)->nbMesures < (*partition)->nbTablesMesures)
            (*partition)->nbMesures = (*partition)->nbTablesMesures;
        // Removes no more than was inserted: with n = 10 and an excess of 4, 4 bars go and 6 are
        // kept. The removal gets the same staves, mask and table flag as the insertion, so it acts
        // on the same content.
        const int16_t retirees = (int16_t)(exces < n ? exces : n);
        SupprimeMesures(partition, i, retirees, porteesSelection, autresPortees, masque, decaleTables);
        gardees = n - retirees;
        char texte[512];
        FormateAvertissementExces(texte, sizeof texte, gardees);
        // The finished text is passed as an argument, so a percent sign in it is not read as a
        // conversion.
        RapportAvertissement(true, "%s", texte);
    }

    // Closed after the excess has gone, so the objects are put back against the final set of bars.
    RestaureObjetsPartitionApresChangement(partition);
    EffaceMarquesElements(partition);
    RecalculeTableTempos(partition);
    SignaleTempsPartitionChange(partition);
    InvalideChantPartition(partition);

    // Moves by the bars kept, not by n, and only when a marked bar of at least 1 lies at or after
    // the insertion.
    if ((*partition)->mesureMarquee >= i && (*partition)->mesureMarquee >= 1)
        (*partition)->mesureMarquee = (int16_t)((*partition)->mesureMarquee + gardees);
    // The order the marks give is built again over the new bar count: the
    // marks moved while the score still had its old count, and the order
    // they made then left the last bar unplayed.
    if (decaleOrdre && !(*partition)->ordreJeuPresent && (*partition)->ordreJeu)
        RecalculeSequenceMesures(partition, true);
    ExecuteMiseAJourPartition(partition, kToutesMisesAJour);
    return 1;
}

// Shifts the named marks of the document's current score. A mark on bar mesure itself moves too,
// staying with the bar it named. The number of marks comes from the handle's size; a null
// document, score or handle leaves nothing to do.
void DecaleMarquesNommees(DocumentModele *doc, int16_t mesure, int16_t n)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    Handle h = partition ? (*partition)->marquesNommees : nullptr;
    const int16_t nb = h ? (int16_t)(GetTailleHandle(h) / (Size)sizeof(MarqueNommee)) : 0;
    MarqueNommee *marques = nb > 0 ? (MarqueNommee *)(void *)*h : nullptr;
    for (int16_t i = 0; i < nb; i++)
        if (marques[i].mesure >= mesure)
            marques[i].mesure = (int16_t)(marques[i].mesure + n);
}

// Carries out a dialog's choice as one undoable action. All its own checks come before
// PrepareUndo, so a rejected choice leaves no undo entry and does not interrupt playback.
Boolean InsereMesuresChoisies(DocumentModele *doc, const ChoixInsertionMesures *choix)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !choix)
        return false;
    const int32_t n = choix->nombre, i = choix->mesure;
    if (n < 1 || n > kNbMaxMesures || i < 0 || i > kNbMaxMesures)
        return false;
    uint16_t masque = kMasqueDialogue;
    if (choix->renvois)
        masque |= kInsereRenvois;
    if (choix->mesuresPortee)
        masque |= kInsereMesuresPortee;
    const Boolean avecSignature = choix->nouvelleSignature;
    RecSignature r = {};
    // The signature in force at bar i is the starting point, so fields the dialog does not set
    // keep its values. Without nouvelleSignature the record is still passed, but InsereMesures
    // ignores it.
    GetSignatureMesure(partition, (int16_t)i, &r.bloc);
    if (avecSignature) {
        const int32_t num = choix->numerateur, den = choix->denominateur;
        if (num < 1 || num > 128 || den < 1 || den > 64)
            return false;
        r.bloc.numerateur = r.bloc.numerateurAffiche = (int16_t)num;
        r.bloc.denominateur = r.bloc.denominateurAffiche = (int16_t)den;
        // An additive part inherited from bar i would not belong to the numerator just chosen.
        r.bloc.ajoutNumerateur = 0;
    }
    PrepareUndo(doc, kMasqueUndoInsertion, kActionInsereMesures);
    // Playback stays suspended until the whole insertion is done, and ReprendLecture must follow
    // on the same score.
    SuspendLecture(partition);
    InsereMesures(partition, (int16_t)i, (int16_t)n, avecSignature, &r, choix->porteesSelection, choix->autresPortees,
                  masque, true);
    ReprendLecture(partition);
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 1);
    return true;
}

// ---------------------------------------------------------------------------
// Spacing with anchors kept

void SetLargeurMesureAncree(PartitionHdl partition, int16_t i, int32_t v)
{
    // Save, change, then restore: the anchors have to be taken under the old width for the objects
    // to be placed again under the new one.
    SauveAncragesObjetsPartition(partition);
    SetLargeurMesureEtend(partition, i, v);
    RecaleObjetsPartition(partition);
}

void ReinitialiseLargeursMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbMesures; i++) {
        // The save and restore enclose each bar's change separately, so every width change starts
        // from objects already in place.
        SauveAncragesObjetsPartition(partition);
        SetLargeurMesureEtend(partition, i, 1000);
        // Fetched on every turn, after the width call, rather than kept across calls that may move
        // the table.
        EltMesure *t = TableNotee(partition);
        // nbMesures can exceed the number of table rows, so the row is checked before it is
        // written.
        if (t && i < (*partition)->nbTablesMesures) {
            t[i].espaceEnteteNotes = 16;
            t[i].espaceFin = 0;
        }
        RecaleObjetsPartition(partition);
    }
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
}

// ---------------------------------------------------------------------------
// Time signatures

struct ChangementSignature {
    // Index of the first bar to change; ChangeSignatureMesure has already brought it to 0 or more.
    int16_t i;
    const RecSignature *signature;
    uint8_t affiche;
};

static void AppliqueChangementSignature(PartitionHdl partition, void *contexte)
{
    const ChangementSignature &c = *(const ChangementSignature *)contexte;
    EltMesure *t = TableNotee(partition);
    const int32_t n = (*partition)->nbTablesMesures;
    if (!t || c.i >= n)
        return;
    t[c.i].afficheSignature = c.affiche;
    // Kept before the row is overwritten, because the loop below recognises the bars to change by
    // their old signature.
    const int16_t ancienNum = t[c.i].signature.numerateur, ancienDen = t[c.i].signature.denominateur;
    t[c.i].signature = c.signature->bloc;
    for (int32_t k = c.i + 1; k < n; k++) {
        // The new signature runs on until a bar shows its own or differs from the old one. In a
        // 4/4 score where bar 4 shows a signature, changing bar 2 to 3/4 alters bars 2 and 3 and
        // stops at 4, even if 4 shows 4/4 again.
        if (t[k].afficheSignature || t[k].signature.numerateur != ancienNum ||
            t[k].signature.denominateur != ancienDen)
            break;
        t[k].signature = c.signature->bloc;
    }
    // A meter changes no bar's number mark: the bars before it keep theirs.
    RenumeroteMesuresDepuis(partition, c.i);
}

// Sets the signature from bar i on, inside a preservation bracket. Passing termine as false skips
// the beat-counter check and the end of the change, which lets a caller group several changes and
// finish them itself.
void ChangeSignatureMesure(PartitionHdl partition, int16_t i, const RecSignature *signature, uint8_t affiche,
                           Boolean termine)
{
    if (!partition || !signature)
        return;
    PreserveObjetsPartitionAvantChangement(partition);
    if (i >= (*partition)->nbTablesMesures) {
        // Adds just enough rows for i to be the last bar: with 5 rows and i = 7, 3 are added and
        // the count becomes 8. A negative i means the first bar.
        AjouteMesuresTable(partition, (int16_t)(i + 1 - (*partition)->nbTablesMesures));
        (*partition)->nbMesures = (int16_t)(i + 1);
    } else if (i < 0) {
        i = 0;
    }
    ChangementSignature c = {i, signature, affiche};
    AppliqueAuxVues(partition, AppliqueChangementSignature, &c);
    // The bars before this one keep their starts.
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues);
    MarqueDebutsMesuresDepuis(partition, i);
    if (termine) {
        VerifieCompteursTempsPortees(partition, i, &signature->bloc, true);
        FinChangementPartition(partition, 1);
    }
    // Every element from bar i to the end of each staff is marked, since a new bar length moves
    // the bar lines under all of them. Staves with no element there are passed over.
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        const int32_t e = GetElementDebutMesure(partition, portee, i);
        if (e >= 0 && e < (*portee)->nbElements)
            MarqueElementsDepuis(portee, e, (*portee)->nbElements - e);
    }
    RestaureObjetsPartitionApresChangement(partition);
}

void FabriqueSignature(int16_t numerateur, int16_t denominateur, RecSignature *signature)
{
    // Clears the whole record first, so the fields not set below are zero.
    memset(signature, 0, sizeof *signature);
    SignatureMesure &s = signature->bloc;
    s.numerateur = s.numerateurAffiche = numerateur;
    s.denominateur = s.denominateurAffiche = denominateur;
    s.affichage[0] = 0;
    s.affichage[1] = 1;
    CalculeGroupementTemps(numerateur, s.groupement);
    // Tested after CalculeGroupementTemps, whose result it reads: the C sign needs 4/4 and the
    // three low bits of the first grouping entry all set.
    s.signatureC = numerateur == 4 && denominateur == 4 && (s.groupement[0] & 7) == 7 ? 1 : 0;
}

void ChangeSignatureMesureNumDen(PartitionHdl partition, int16_t i, int16_t numerateur, int16_t denominateur)
{
    RecSignature r;
    FabriqueSignature(numerateur, denominateur, &r);
    ChangeSignatureMesure(partition, i, &r, 1, 1);
}

// Changes the signature from bar 0, which carries on only as far as the first bar showing its own,
// and then recomputes staff geometry and bar starts.
void SetSignaturePartition(PartitionHdl partition, int16_t numerateur, int16_t denominateur)
{
    if (!partition)
        return;
    RecSignature r;
    FabriqueSignature(numerateur, denominateur, &r);
    ChangeSignatureMesure(partition, 0, &r, 1, 1);
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    FinChangementPartition(partition, 1);
}

// Like SetSignaturePartition, but takes a complete record and brings the bar count into line with
// the tables.
void SetSignaturePartitionRec(PartitionHdl partition, const RecSignature *signature)
{
    if (!partition || !signature)
        return;
    ChangeSignatureMesure(partition, 0, signature, 1, 1);
    RecalculeGeometriePortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    // Remembered so that the content is signalled only if the count really changes.
    const int16_t avant = (*partition)->nbMesures;
    if ((*partition)->nbMesures >= kNbMaxMesures + 1) {
        (*partition)->nbMesures = kNbMaxMesures;
    } else {
        int32_t n = (*partition)->nbTablesMesures;
        if (n < 1)
            n = 1;
        if (n > kNbMaxMesures)
            n = kNbMaxMesures;
        // The count is raised to the table's rows but not lowered to them: 8 bars with 10 rows
        // become 10, while 8 bars with 6 rows stay at 8.
        if (n > (*partition)->nbMesures)
            (*partition)->nbMesures = (int16_t)n;
    }
    MarqueMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    DocumentModele *doc = (*partition)->document;
    if (doc && (*partition)->nbMesures != avant)
        SignaleContenuAMettreAJour(doc, 0xF);
}
