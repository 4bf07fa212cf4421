// Header changes made and taken out again: removals at a bar, at a point
// and over a selection (with the join of split bars), the clef, key and
// time-signature tools run through a scripted header dialog, and the
// header pop-up menus.
#include "Accessors.h"
#include "Annulation.h"
#include "BREGRILL.h"
#include "BreDialogueCle.h"
#include "BreGroupesLies.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "ClicPartitionTestSupport.h"
#include "CoupeMesure.h"
#include "EntetesOutils.h"
#include "MesuresPortee.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MesuresTestSupport.h"
#include "PopupTestSupport.h"
#include "BreRessources.h"
#include "Resources.h"
#include "TempoMaps.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Ticks in a 4/4 bar: four quarters of 40320 make 161280, so bar b starts at b * kMesure as long
// as the bars before it are all 4/4 and unsplit.
const int32_t kMesure = 161280;
const int32_t kNoire = 40320;

// What the scripted header dialog does: answer OK and change the values.
struct ScriptEntete {
    bool ok = true;
    // Counts the dialog's openings, so a test can tell a cancelled dialog from a tool that
    // returned before asking.
    int appels = 0;
    Cle cle = {};
    bool avecCle = false;
    Tonalite tonalite = {};
    bool avecTonalite = false;
    // Set again at each call: true when the tool passed a styleAnnonce pointer, that is, when it
    // let the dialog offer the courtesy item.
    bool offreAnnonce = false;
} gScript;

Tonalite Ton(int16_t n)
{
    Tonalite t = {};
    InitTonalite(n, 1, &t);
    return t;
}

Cle CleFa()
{
    Cle c = {};
    InitEnteteEtatPortee(2, &c);
    return c;
}

// Counts the altered notes of the key in force at the bar, whether sharps or flats. The tests tell
// keys apart by this count: Ton(3) gives 3 and Ton(9) gives 2.
int Alterations(PorteeHdl p, int16_t mesure)
{
    Tonalite t;
    GetTonalitePortee(p, mesure, &t);
    int n = 0;
    for (uint8_t a : t.alterations)
        n += a != 0;
    return n;
}

// Kind of the clef in force at the bar, which may come from an earlier bar's record: 1 is the
// staves' starting clef here and 2 the one CleFa builds.
int GenreCle(PorteeHdl p, int16_t mesure)
{
    Cle c;
    GetClePortee(p, mesure, &c);
    return (int)c.genre;
}

// Copies the raw bytes of the staff's bar records, so comparing two results catches a change in
// any field as well as a record added or removed. A staff without a records handle gives an empty
// string.
std::string Records(PorteeHdl p)
{
    if (!(*p)->mesuresPortee)
        return "";
    return std::string(*(*p)->mesuresPortee, (size_t)(*p)->nbMesuresPortee * sizeof(MesurePortee));
}

// Returns the bar's own record, or nullptr when it merely inherits from an earlier bar. The
// pointer goes into the handle's block, so look it up again after anything that can add, remove or
// move records.
const MesurePortee *Record(PorteeHdl p, int16_t mesure)
{
    const int16_t k = ChercheMesurePortee(p, mesure);
    return k < 0 ? nullptr : &((const MesurePortee *)*(*p)->mesuresPortee)[k];
}

// A laid-out document score of 4/4 bars whose shown staves hold quarter notes.
struct Score : DocumentClicPartition {
    // Besides building the score, this resets the script, the header options and the pop-up
    // answer, which are globals. A test must therefore set them after constructing its Score, and
    // again after constructing a second one.
    explicit Score(int16_t nbMesures = 6, int16_t nbPortees = 1) : DocumentClicPartition(nbMesures, nbPortees)
    {
        for (int16_t s = 0; s < nbPortees; s++) {
            AjouteElements(Portee(s), std::vector<ElementTest>((size_t)nbMesures * 4, {60, kNoire, 0}));
            (*Portee(s))->visible = 1;
        }
        gScript = ScriptEntete();
        gOptionsEntetes = {0, 0, false, 0, false};
        RepondPopups(0);
    }
    // Empties the document's undo units, which the tools under test may have filled.
    ~Score() { EffaceUnitsDocument(doc); }
    // Turns a time in ticks into the x that the tools expect from a click.
    int32_t X(uint32_t t) const { return TempsVersPositionX(partition, t); }
};

} // namespace

// Stands in for the header dialog at link time. It writes the scripted values even when it is
// about to answer Cancel, so a tool that used them without looking at the result would be caught.
Boolean DialogueEnteteMesure(ParametresEntete *d)
{
    gScript.appels++;
    gScript.offreAnnonce = d->styleAnnonce != nullptr;
    if (gScript.avecCle && d->cle)
        *d->cle = gScript.cle;
    if (gScript.avecTonalite && d->tonalite)
        *d->tonalite = gScript.tonalite;
    return gScript.ok;
}

// ---------------------------------------------------------------------------
// Removal

TEST(SuppressionEntetes, NothingHappensAtBarZero)
{
    Score f;
    // Writes bar 0's header before the snapshot, so that the comparison has contents a removal
    // could change.
    SetTonaliteMesurePortee(f.partition, f.Portee(0), 0, nullptr, nullptr, 0, 7, 0, -1);
    const std::string avant = Records(f.Portee(0));
    SupprimeChangementClePortee(f.doc, f.Portee(0), 0);
    SupprimeChangementTonalitePortee(f.doc, f.Portee(0), 0);
    SupprimeChangementSignature(f.doc, f.Portee(0), 0);
    // One quarter into the score is still bar 0, and the null staff stands for no particular
    // staff, so this tries the removal by point as well.
    SupprimeCleAuPoint(f.doc, nullptr, f.X(kNoire));
    EXPECT_EQ(Records(f.Portee(0)), avant);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
}

TEST(SuppressionEntetes, RemovingTheKeyKeepsAClefChangeOfTheSameBar)
{
    Score f;
    PorteeHdl p = f.Portee(0);
    const Tonalite re = Ton(2);
    const Cle fa = CleFa();
    SetTonaliteMesurePortee(f.partition, p, 2, &re, &fa, 0, kStyleCle | kStyleTonalite, 0, -1);
    SupprimeChangementTonalitePortee(f.doc, p, 2);
    ASSERT_NE(Record(p, 2), nullptr);
    // Compares the whole style word instead of testing a bit: the key flag must be gone while the
    // clef flag stays.
    EXPECT_EQ(Record(p, 2)->styleEntete, (uint32_t)kStyleCle);
    EXPECT_EQ(Alterations(p, 2), 0);
    EXPECT_EQ(GenreCle(p, 2), 2);

    // Removing the clef too leaves nothing to say: the record goes.
    SupprimeChangementClePortee(f.doc, p, 2);
    EXPECT_EQ(Record(p, 2), nullptr);
    // Bar 4 had inherited the removed clef from bar 2, so it goes back to the first clef too.
    EXPECT_EQ(GenreCle(p, 4), 1);
}

TEST(SuppressionEntetes, ASplitBarRejoinsOnceNoShownStaffKeepsARecordThere)
{
    Score f(6, 2);
    int16_t mesure = -1;
    // Cuts bar 2 after its first quarter: that beat stays as bar 2, the other three become bar 3,
    // and the later bars move up by one, making 7 bars.
    ASSERT_TRUE(CoupeMesureAuTemps(f.doc, f.Portee(0), 2 * kMesure + kNoire, &mesure));
    ASSERT_EQ(mesure, 3);
    const Tonalite re = Ton(2);
    for (int16_t s = 0; s < 2; s++)
        SetTonaliteMesurePortee(f.partition, f.Portee(s), 3, &re, nullptr, 0, kStyleTonalite, 0, -1);

    SupprimeChangementTonalitePortee(f.doc, f.Portee(0), 3);
    EXPECT_EQ((*f.partition)->nbMesures, 7) << "the other staff still changes key there";
    SupprimeChangementTonalitePortee(f.doc, f.Portee(1), 3);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    // After the join, index 3 names the bar that was 4 while the split lasted; it must not have
    // kept the removed key.
    EXPECT_EQ(Alterations(f.Portee(1), 3), 0);
}

TEST(SuppressionEntetes, RemovingATimeSignatureGivesTheBarThatOfTheBarBefore)
{
    Score f;
    // Shortening bar 3 to 3/4 leaves its start at 3 * kMesure, so the click one quarter further on
    // still falls inside it.
    ChangeSignatureMesureNumDen(f.partition, 3, 3, 4);
    SetStyleMesurePortee(f.partition, f.Portee(0), 3, kStyleSignature, kStyleSignature);
    SupprimeSignatureAuPoint(f.doc, f.Portee(0), f.X(3 * kMesure + kNoire));
    EXPECT_EQ(Signatures(f.partition)[3], (std::pair<int, int>(4, 4)));
    EXPECT_EQ(GetStyleMesurePortee(f.Portee(0), 3) & kStyleSignature, 0u);
}

TEST(SuppressionEntetes, TheSelectionCommandOnlyTakesBarsStartingInsideTheSpan)
{
    struct Cas {
        int32_t debut, fin;
        std::vector<int> gardees; // bars 1..4 keeping their key change
    };
    // The selection's start counts as inside its first bar, which is kept. Starting at 161278,
    // that is bar 0, so bars 1 to 4 are cleared. In the last case bar 1 is the first bar, bar 2 is
    // cleared, and bar 3 starts at 483840, one tick past the end at 483839.
    const Cas cas[] = {
        {kMesure - 2, 4 * kMesure + kNoire, {0, 0, 0, 0}},
        // Bar 1 starts one tick into the selection: it is its own first bar.
        {kMesure - 1, 4 * kMesure + kNoire, {1, 0, 0, 0}},
        {kMesure, 3 * kMesure - 1, {1, 0, 1, 1}},
    };
    for (const Cas &c : cas) {
        Score f;
        PorteeHdl p = f.Portee(0);
        // Bar b gets a key with b alterations, so a cleared bar, which then inherits an earlier
        // key, can't be mistaken for one that kept its own.
        for (int16_t b = 1; b <= 4; b++) {
            const Tonalite t = Ton(b);
            SetTonaliteMesurePortee(f.partition, p, b, &t, nullptr, 0, kStyleTonalite, 0, -1);
        }
        (*f.partition)->selection = {c.debut, c.fin, 0, 0};
        SupprimeChangementsSelection(f.partition);
        std::vector<int> gardees;
        for (int16_t b = 1; b <= 4; b++)
            gardees.push_back(Alterations(p, b) == b ? 1 : 0);
        EXPECT_EQ(gardees, c.gardees) << c.debut << ".." << c.fin;
    }
}

// Unlike the removal command above, this one also clears the bar that starts exactly at the
// selection's start. The selection ends one quarter into bar 3, so bars 1 and 2 are cleared and
// bar 3 keeps both clef and key.
TEST(SuppressionEntetes, ClearingTheSelectionLeavesItsLastBarAlone)
{
    Score f;
    PorteeHdl p = f.Portee(0);
    const Cle fa = CleFa();
    for (int16_t b = 1; b <= 3; b++) {
        const Tonalite t = Ton(b);
        SetTonaliteMesurePortee(f.partition, p, b, &t, &fa, 0, kStyleCle | kStyleTonalite, 0, -1);
    }
    (*f.partition)->selection = {kMesure, 3 * kMesure + kNoire, 0, 0};
    EffaceTonalitesSelection(f.partition);
    EXPECT_EQ(Alterations(p, 1), 0);
    EXPECT_EQ(Alterations(p, 2), 0);
    EXPECT_EQ(GenreCle(p, 2), 1);
    EXPECT_EQ(GetStyleMesurePortee(p, 2), 0u);
    EXPECT_EQ(Alterations(p, 3), 3);
    EXPECT_EQ(GenreCle(p, 3), 2);
}

// ---------------------------------------------------------------------------
// Tools

TEST(OutilsEntetes, AClefOnABarsFirstElementStartsThereAndLaterInTheBarSplitsIt)
{
    Score f;
    gScript.avecCle = true;
    gScript.cle = CleFa();
    EXPECT_EQ(DialogueChangementCle(f.doc, f.Portee(0), f.X(2 * kMesure)), 1);
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    ASSERT_NE(Record(f.Portee(0), 2), nullptr);
    EXPECT_EQ(GenreCle(f.Portee(0), 2), 2);
    EXPECT_EQ(GenreCle(f.Portee(0), 1), 1);
    EXPECT_TRUE(Record(f.Portee(0), 2)->styleEntete & kStyleCle);

    // Building g wiped the script, so the clef has to be given again.
    Score g;
    gScript.avecCle = true;
    gScript.cle = CleFa();
    DialogueChangementCle(g.doc, g.Portee(0), g.X(3 * kMesure + 2 * kNoire));
    EXPECT_EQ((*g.partition)->nbMesures, 7);
    EXPECT_EQ(GetDebutMesure(g.partition, 4), (uint32_t)(3 * kMesure + 2 * kNoire));
    EXPECT_EQ(GenreCle(g.Portee(0), 3), 1);
    EXPECT_EQ(GenreCle(g.Portee(0), 4), 2);
    // One unit undoes the split with the clef.
    AnnuleDerniereAction(g.doc);
    // Reads the score through the document, which says which one is current after the undo,
    // instead of through g.partition.
    EXPECT_EQ((*g.doc->partitionCourante)->nbMesures, 6);
}

TEST(OutilsEntetes, AClefWhereNoSplitFitsLandsOnTheNextBar)
{
    Score f(6, 1);
    // Bar 3 holds notes that no time signature can cut between.
    PorteeHdl p = f.Portee(0);
    // The fixture already filled the staff with quarters; they must go before this test's own
    // rhythm is added from time 0.
    VidePortee(p);
    // Twelve quarters fill bars 0 to 2. Then 40321 + 40319 + 80640 = 161280 fills bar 3 exactly,
    // with its second note one tick off the beat, and eight more quarters fill bars 4 and 5.
    std::vector<ElementTest> notes(12, {60, kNoire, 0});
    notes.push_back({60, kNoire + 1, 0});
    notes.push_back({60, kNoire - 1, 0});
    notes.push_back({60, 2 * kNoire, 0});
    notes.insert(notes.end(), 8, {60, kNoire, 0});
    AjouteElements(p, notes);
    gScript.avecCle = true;
    gScript.cle = CleFa();
    // The click is on bar 3's second note, at 40321 ticks into the bar. No split can be made
    // there, so the clef goes to the start of bar 4 and bar 3 keeps its own.
    DialogueChangementCle(f.doc, p, f.X(3 * kMesure + kNoire + 1));
    EXPECT_EQ((*f.partition)->nbMesures, 6);
    EXPECT_EQ(GenreCle(p, 3), 1);
    EXPECT_EQ(GenreCle(p, 4), 2);
}

TEST(OutilsEntetes, CancellingTheDialogChangesNothing)
{
    Score f;
    gScript.ok = false;
    gScript.avecCle = true;
    gScript.cle = CleFa();
    const std::string avant = Records(f.Portee(0));
    DialogueChangementCle(f.doc, f.Portee(0), f.X(kMesure));
    DialogueChangementTonalite(f.doc, f.Portee(0), f.X(kMesure));
    DialogueChangementSignature(f.doc, f.Portee(0), f.X(kMesure));
    // Shows that the three tools did reach the dialog, so the unchanged records come from the
    // Cancel.
    EXPECT_EQ(gScript.appels, 3);
    EXPECT_EQ(Records(f.Portee(0)), avant);
    // A cancelled command must not leave an undo unit behind.
    EXPECT_EQ(f.doc->indexAnnulation, 0);
}

TEST(OutilsEntetes, AKeyToTheEndOfTheScoreCoversTheWholeGroupOnly)
{
    Score f(6, 3);
    // Staves 0 and 1 form a group; staff 2 stands alone.
    (*f.Portee(0))->lienGroupe = 1;
    (*f.Portee(0))->roleGroupe = kRoleActif;
    (*f.Portee(1))->roleGroupe = kRoleActif;
    // An existing key change at bar 4 with a different count (3 against 2) shows whether the new
    // key stops there or runs over it.
    const Tonalite la = Ton(3);
    for (int16_t s = 0; s < 3; s++)
        SetTonaliteMesurePortee(f.partition, f.Portee(s), 4, &la, nullptr, 0, kStyleTonalite, 0, -1);
    gScript.avecTonalite = true;
    gScript.tonalite = Ton(9);
    // Scope 0 (the clicked staff's group) with the end-of-score bit added.
    gOptionsEntetes.porteeTonalite = 0 | 128;
    // The click is on the second member, yet the head above it must change as well.
    DialogueChangementTonalite(f.doc, f.Portee(1), f.X(kMesure));
    for (int16_t s = 0; s < 2; s++)
        for (int16_t b = 1; b < 6; b++)
            EXPECT_EQ(Alterations(f.Portee(s), b), 2) << "staff " << s << " bar " << b;
    EXPECT_EQ(Alterations(f.Portee(2), 1), 0);
    // The staff outside the group keeps its own change at bar 4.
    EXPECT_EQ(Alterations(f.Portee(2), 4), 3);

    // Without the end bit the key stops at the group's next change.
    Score g(6, 1);
    // Constructing g cleared the options, so the end bit is off from here on.
    SetTonaliteMesurePortee(g.partition, g.Portee(0), 4, &la, nullptr, 0, kStyleTonalite, 0, -1);
    gScript.avecTonalite = true;
    gScript.tonalite = Ton(9);
    DialogueChangementTonalite(g.doc, g.Portee(0), g.X(kMesure));
    EXPECT_EQ(Alterations(g.Portee(0), 3), 2);
    EXPECT_EQ(Alterations(g.Portee(0), 4), 3);
}

TEST(OutilsEntetes, TheKeyScopeChoosesTheStaves)
{
    struct Cas {
        int16_t etendue;
        std::vector<int> changees; // staves 0..3 taking the new key at bar 2
    };
    const Cas cas[] = {
        {0, {0, 1, 0, 0}},   // the clicked staff's group: itself alone
        {1, {1, 1, 1, 1}},   // every staff of the score
        {2, {1, 1, 1, 1}},
        {3, {0, 1, 1, 0}},   // the selected staves
        {4, {0, 1, 1, 0}},
        {5, {0, 0, 0, 0}},   // no staff
    };
    for (const Cas &c : cas) {
        Score f(6, 4);
        (*f.partition)->selection = {0, kMesure, 1, 2};
        gScript.avecTonalite = true;
        gScript.tonalite = Ton(4);
        gOptionsEntetes.porteeTonalite = c.etendue;
        // The click is on staff 1 in bar 2, while the selection covers staves 1 and 2 up to the
        // end of bar 0. The selection therefore picks the staves, and the click picks the bar.
        DialogueChangementTonalite(f.doc, f.Portee(1), f.X(2 * kMesure));
        std::vector<int> changees;
        for (int16_t s = 0; s < 4; s++)
            changees.push_back(Alterations(f.Portee(s), 2) == 4 ? 1 : 0);
        EXPECT_EQ(changees, c.changees) << "scope " << c.etendue;
        // A new key carries on to the bars after it.
        EXPECT_EQ(Alterations(f.Portee(1), 3), c.etendue == 5 ? 0 : 4);
    }
}

// The new key is a whole tone above C, so a chord that follows the music goes from C (0) to D (1).
// It stays at 0 when the adjustment is 0, or when the scope is just the clicked staff's group.
TEST(OutilsEntetes, AKeyChangeForTheWholeScoreMovesTheGridChordsOnlyWhenTheMusicMoves)
{
    struct Cas {
        int16_t etendue, ajustement;
        int racine; // the degree of the grid chord of bar 2 afterwards (C 0, D 1)
    };
    for (const Cas &c : {Cas{1, 0, 0}, Cas{1, 1, 1}, Cas{2, 2, 1}, Cas{0, 1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.etendue << "/" << c.ajustement);
        Score f(6, 2);
        ASSERT_TRUE(SetNbMesuresGrille(f.partition, 6));
        // This pointer goes into the grid's storage, so it is used just to fill in the cell; the
        // result is fetched afresh after the command.
        DefAccord *cellule = &GetMesureGrille(f.partition, 2)->cellules[0];
        InitCelluleGrille(cellule);
        snprintf(cellule->nom, sizeof cellule->nom, "C");
        cellule->Majeure = 0;
        cellule->Alteration = 2;
        cellule->Exotique = 1;
        gScript.avecTonalite = true;
        gScript.tonalite = Ton(2);
        gOptionsEntetes.porteeTonalite = c.etendue;
        gOptionsEntetes.ajustementTonalite = c.ajustement;
        DialogueChangementTonalite(f.doc, f.Portee(0), f.X(2 * kMesure));
        // The key changes in all four cases, so a chord that stays put isn't explained by a
        // command that did nothing.
        EXPECT_EQ(Alterations(f.Portee(0), 2), 2);
        EXPECT_EQ(GetMesureGrille(f.partition, 2)->cellules[0].Majeure, c.racine);
    }
}

TEST(OutilsEntetes, TheTimeSignatureToolChangesTheBarForEveryStaffWhenAsked)
{
    Score f(6, 2);
    // A null staff stands for the whole score. The script changes no value, so answering OK is
    // enough to mark and show the signature at bar 2.
    DialogueChangementSignature(f.doc, nullptr, f.X(2 * kMesure));
    EXPECT_TRUE(GetStyleMesurePortee(f.Portee(0), 2) & kStyleSignature);
    EXPECT_TRUE(GetStyleMesurePortee(f.Portee(1), 2) & kStyleSignature);
    EXPECT_EQ(GetAfficheSignatureMesure(f.partition, 2), 1);
}

// ---------------------------------------------------------------------------
// Menus

// The menus' string lists live in the application's resource file.
static void OuvreRessourcesApplication()
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
}

TEST(MenusEntetes, CourtesyItemsAreOfferedOnlyAtALineStart)
{
    OuvreRessourcesApplication();
    Score f;
    // Answer 0 chooses nothing: the menu is built and recorded, but no command runs.
    RepondPopups(0);
    const Cle fa = CleFa();
    SetTonaliteMesurePortee(f.partition, f.Portee(0), 2, nullptr, &fa, 0, kStyleCle, kStyleCle, -1);
    MenuCle(f.doc, f.Portee(0), f.X(2 * kMesure + kNoire));
    ASSERT_EQ(NbPopupsVus(), 1);
    EXPECT_EQ(PopupsVus().back().idMenu, kMenuCle);
    EXPECT_EQ(PopupsVus().back().coches, (std::vector<int16_t>{3, 5, 8}));
    // Bar 2 doesn't start a line yet, so item 5 is checked but can't be chosen.
    EXPECT_EQ(PopupsVus().back().desactives, (std::vector<int16_t>{5}));

    ((EltMesure *)*(*f.partition)->tablesMesures[0])[2].debutSysteme = 1;
    // Bar 2 has just been flagged as a line start directly in the bar table, without a new layout
    // that could move the break, so the key menu has nothing to disable.
    MenuTonalite(f.doc, f.Portee(0), f.X(2 * kMesure + kNoire));
    ASSERT_EQ(NbPopupsVus(), 2);
    EXPECT_EQ(PopupsVus().back().desactives, std::vector<int16_t>{});
    // The courtesy item offered, the tool's dialog is asked to show it too.
    gScript.ok = false;
    // Cancelling leaves the records alone, so the two calls differ by their bar alone: 2 starts a
    // line and 3 doesn't.
    DialogueChangementCle(f.doc, f.Portee(0), f.X(2 * kMesure));
    EXPECT_TRUE(gScript.offreAnnonce);
    DialogueChangementCle(f.doc, f.Portee(0), f.X(3 * kMesure));
    EXPECT_FALSE(gScript.offreAnnonce);
}

TEST(MenusEntetes, ClefItemsFlipTheDisplayAndChangeTheKindOnlyWhenItDiffers)
{
    OuvreRessourcesApplication();
    Score f;
    PorteeHdl p = f.Portee(0);
    const Cle fa = CleFa();
    SetTonaliteMesurePortee(f.partition, p, 2, nullptr, &fa, 0, kStyleCle, 0, -1);
    const std::string avant = Records(p);
    RepondPopups(8); // already a bass clef
    MenuCle(f.doc, p, f.X(2 * kMesure + kNoire));
    // Choosing the kind already in force must leave the records identical to the byte.
    EXPECT_EQ(Records(p), avant);

    RepondPopups(3);
    MenuCle(f.doc, p, f.X(2 * kMesure + kNoire));
    // Item 3 flips the clef's display: bar 2 showed it, so the style flag is now off.
    EXPECT_EQ(GetStyleMesurePortee(p, 2) & kStyleCle, 0u);

    RepondPopups(7);
    MenuCle(f.doc, p, f.X(2 * kMesure + kNoire));
    // Item 7 is the other clef kind, so this time the record does change, from 2 to 1.
    EXPECT_EQ(GenreCle(p, 2), 1);

    // On an inherited record the bar gets a record of its own, clef drawn.
    RepondPopups(4);
    MenuCle(f.doc, p, f.X(4 * kMesure + kNoire));
    ASSERT_NE(Record(p, 4), nullptr);
    EXPECT_NE(Record(p, 4)->cle.cachee, 0);
    EXPECT_TRUE(Record(p, 4)->styleEntete & kStyleCle);
    // The pop-up answer is global, so the test puts it back to no choice.
    RepondPopups(0);
}

TEST(SuppressionEntetes, AJoinDoesNotShiftTheBarsStillToBeCleared)
{
    // Bar 2 was split at its second beat; its second part (bar 3) carries a
    // key change on staff 0 only, and bar 4 a clef change on staff 1.
    auto prepare = [](Score &f) {
        int16_t mesure = -1;
        ASSERT_TRUE(CoupeMesureAuTemps(f.doc, f.Portee(0), 2 * kMesure + kNoire, &mesure));
        const Tonalite re = Ton(2);
        SetTonaliteMesurePortee(f.partition, f.Portee(0), 3, &re, nullptr, 0, kStyleTonalite, 0, -1);
        const Cle fa = CleFa();
        // The clef goes on both staves of bar 4. Once the bars are joined, that bar is number 3.
        for (int16_t s = 0; s < 2; s++)
            SetTonaliteMesurePortee(f.partition, f.Portee(s), 4, nullptr, &fa, 0, kStyleCle, 0, -1);
    };
    {
        Score f(6, 2);
        prepare(f);
        // The click is half a quarter into the second part of the split bar, with no staff given.
        // Clearing staff 0 joins the bars, and index 3 then names the bar after; going on to staff
        // 1 with the old index would take away its clef.
        SupprimeTonaliteAuPoint(f.doc, nullptr, f.X(2 * kMesure + kNoire + kNoire / 2));
        EXPECT_EQ((*f.partition)->nbMesures, 6);
        EXPECT_EQ(Alterations(f.Portee(0), 2), 0);
        for (int16_t s = 0; s < 2; s++)
            EXPECT_EQ(GenreCle(f.Portee(s), 3), 2) << "staff " << s << " keeps the clef of the bar after";
    }
    {
        // The selection holds the split part only.
        Score f(6, 2);
        prepare(f);
        (*f.partition)->selection = {2 * kMesure, 3 * kMesure - 1, 0, 1};
        // Bar 2 starts right at the selection's start and is kept as its first bar, the split part
        // starts one quarter inside, and the following bar starts one tick past the end. So the
        // split part alone is cleared.
        SupprimeChangementsSelection(f.partition);
        EXPECT_EQ((*f.partition)->nbMesures, 6);
        EXPECT_EQ(Alterations(f.Portee(0), 2), 0);
        for (int16_t s = 0; s < 2; s++)
            EXPECT_EQ(GenreCle(f.Portee(s), 3), 2) << "staff " << s;
    }
}

TEST(MenusEntetes, TheStringListsHoldTheItemsTheMenusUse)
{
    OuvreRessourcesApplication();
    struct Cas {
        int16_t id;
        int16_t nb;
        std::vector<int16_t> actifs; // items that act; the rest are separators
    };
    const Cas cas[] = {
        {kMenuCle, 11, {1, 3, 4, 5, 7, 8, 9, 11}},
        {kMenuTonalite, 11, {1, 3, 4, 11}},
        {kMenuSignature, 6, {1, 3, 4, 6}},
    };
    for (const Cas &c : cas) {
        // A different count stops the test before the loop, which would otherwise read past the
        // list or miss items.
        ASSERT_EQ(GetNbChainesSTR(c.id), c.nb) << c.id;
        for (int16_t i = 1; i <= c.nb; i++) {
            const bool actif = std::find(c.actifs.begin(), c.actifs.end(), i) != c.actifs.end();
            // Checks both ways: an acting item must not be "-", and the others must be. In the
            // clef list that makes items 2, 6 and 10 the separators.
            EXPECT_EQ(strcmp(GetIndChaineUTF(c.id, i), "-") != 0, actif) << c.id << " item " << i;
        }
    }
}
