// Tuplet groups: finding a group's ends, spreading its shared settings,
// the drag changes, the dialog's checks and flags, the pop-up choices and
// the levelling of a bracket.
#include "BreItems.h"
#include "ElementsTestSupport.h"
#include "PopupTestSupport.h"
#include "TablatureTestSupport.h"
#include "Nolets.h"
#include "SRESOLUT.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "Memory.h"

#include <gtest/gtest.h>

namespace nolets_test {

namespace {

// Views the tuplet bytes stored inside an element as a Nolet. The reference points into the
// elements' handle block, so take it again after anything that adds or removes elements.
Nolet &Bloc(PorteeHdl portee, int32_t i) { return *(Nolet *)(void *)((EltPortee *)*(*portee)->elements)[i].nolet; }

// Five elements: a one-element group (0), a group of three (1..3) and a
// plain note (4), marked as the drawing leaves them.
void Groupes(PorteeHdl portee)
{
    // 26880 is a quarter of a triplet, 40320 * 2 / 3. The last note keeps the plain 40320.
    AjouteElements(portee, {{60, 26880, 0}, {62, 26880, 0}, {64, 26880, 0}, {65, 26880, 0}, {67, 40320, 0}});
    // The ratio packs two numbers: the low nibble is the count of notes, the high nibble the count
    // they replace, so 0x23 is 3 in the time of 2. The 3 in the drawing bytes is the hook value;
    // the tests look for it to tell that a group was left alone.
    for (int i = 0; i < 5; i++)
        Bloc(portee, i) = Nolet{0x23, 0, {0, 0, 3, 0, 0, 0, 0, 0}};
    Bloc(portee, 4).rapport = kPasDeNolet;
    // A group has no stored length: it is what lies between a start marker and an end marker.
    // Element 0 carries both, and element 2 carries neither because it is inside its group.
    Bloc(portee, 0).dessin[kOctetNoletDebut] = Bloc(portee, 0).dessin[kOctetNoletFin] = 1;
    Bloc(portee, 1).dessin[kOctetNoletDebut] = 1;
    Bloc(portee, 3).dessin[kOctetNoletFin] = 1;
}

} // namespace

TEST(Nolets, GroupEndsFollowTheDrawnMarkers)
{
    PorteeQuatreQuatre f;
    Groupes(f.portee);
    EXPECT_EQ(ChercheDebutNolet(f.portee, 0), 0); // one element: its own start and end
    EXPECT_EQ(ChercheFinNolet(f.portee, 0), 0);
    EXPECT_EQ(ChercheDebutNolet(f.portee, 2), 1);
    EXPECT_EQ(ChercheFinNolet(f.portee, 2), 3);
    EXPECT_EQ(ChercheFinNolet(f.portee, 4), -1);
    // With its marker gone, element 0 has nothing before it to search, so the result is -1 and not
    // the element itself.
    Bloc(f.portee, 0).dessin[kOctetNoletDebut] = 0;
    EXPECT_EQ(ChercheDebutNolet(f.portee, 0), -1);
}

TEST(Nolets, SharedSettingsSpreadOverTheGroupOnly)
{
    PorteeQuatreQuatre f;
    Groupes(f.portee);
    Nolet &milieu = Bloc(f.portee, 2);
    // Two bits that belong to the shared mask and one that does not, so that a plain copy of the
    // whole byte would fail below.
    milieu.drapeaux = kNoletStyleCrochet2 | kNoletSuitTetes | kNoletOption4;
    milieu.dessin[kOctetNoletCrochet] = 9;
    // The drawing bytes are unsigned but hold signed offsets: -4 is stored as 252 and must be cast
    // to int8_t when read.
    milieu.dessin[kOctetNoletDyChiffre] = (uint8_t)-4;
    milieu.dessin[kOctetNoletRetourne] = 1;
    milieu.dessin[kOctetNoletDy] = 12; // its own
    ASSERT_TRUE(PropageReglagesNolet(f.portee, 2));
    for (int i = 1; i <= 3; i++) {
        const Nolet &n = Bloc(f.portee, i);
        EXPECT_EQ(n.drapeaux & kNoletReglagesPartages, kNoletStyleCrochet2 | kNoletSuitTetes) << i;
        EXPECT_EQ(n.dessin[kOctetNoletCrochet], 9) << i;
        EXPECT_EQ((int8_t)n.dessin[kOctetNoletDyChiffre], -4) << i;
        EXPECT_EQ(n.dessin[kOctetNoletRetourne], 1) << i;
    }
    EXPECT_EQ(Bloc(f.portee, 1).drapeaux & kNoletOption4, 0); // not a shared bit
    EXPECT_EQ(Bloc(f.portee, 1).dessin[kOctetNoletDy], 0);
    EXPECT_EQ(Bloc(f.portee, 0).dessin[kOctetNoletCrochet], 3); // another group
    EXPECT_EQ(Bloc(f.portee, 4).dessin[kOctetNoletCrochet], 3);

    // Without this marker the search runs on past the plain note to the end of the staff and finds
    // no end, so nothing can be spread.
    Bloc(f.portee, 3).dessin[kOctetNoletFin] = 0; // no end up to the last element
    EXPECT_FALSE(PropageReglagesNolet(f.portee, 2));

    Bloc(f.portee, 2).dessin[kOctetNoletCrochet] = 1;
    // Works in the other direction, from the group's start to one element. It needs no end marker,
    // so it succeeds although the group is still open: the hook value 1 goes back to the 9 held by
    // element 1.
    EXPECT_EQ(AligneReglagesNoletSurDebut(f.portee, 2), 1);
    EXPECT_EQ(Bloc(f.portee, 2).dessin[kOctetNoletCrochet], 9);
}

TEST(Nolets, DraggingAnEndMovesItAloneAndTheHookMovesTheGroup)
{
    PorteeQuatreQuatre f;
    Groupes(f.portee);
    uint8_t marque = 7;
    int16_t compte = 7;
    // The first field chooses what is dragged: 1 an end, 2 the hook, 3 the number. An end uses dx
    // and dy, the other two use the last field.
    ChangementNolet bout = {1, 80, -120, 0};
    // The change travels as an integer holding its address, so the callee can write into it. The
    // two outputs start at 7 to show that they are really set to 0; the calls below pass null for
    // them.
    AppliqueDeplacementNolet(f.portee, 3, (intptr_t)&bout, &marque, &compte);
    EXPECT_EQ(bout.dx, 64); // clamped values are written back
    EXPECT_EQ(bout.dy, -100);
    EXPECT_EQ((int8_t)Bloc(f.portee, 3).dessin[kOctetNoletDx], 64);
    EXPECT_EQ((int8_t)Bloc(f.portee, 3).dessin[kOctetNoletDy], -100);
    EXPECT_EQ(Bloc(f.portee, 1).dessin[kOctetNoletDx], 0);
    EXPECT_EQ(marque, 0);
    EXPECT_EQ(compte, 0);

    ChangementNolet crochet = {2, 0, 0, 70};
    AppliqueDeplacementNolet(f.portee, 3, (intptr_t)&crochet, nullptr, nullptr);
    EXPECT_EQ(crochet.valeur, 64);
    for (int i = 1; i <= 3; i++)
        EXPECT_EQ(Bloc(f.portee, i).dessin[kOctetNoletCrochet], 64) << i;
    EXPECT_EQ(Bloc(f.portee, 0).dessin[kOctetNoletCrochet], 3);

    // Applied at element 1 and read at element 2, since the number's offset belongs to the whole
    // group. -70 is held at -64, the mirror of the hook's upper limit.
    ChangementNolet chiffre = {3, 0, 0, -70};
    AppliqueDeplacementNolet(f.portee, 1, (intptr_t)&chiffre, nullptr, nullptr);
    EXPECT_EQ((int8_t)Bloc(f.portee, 2).dessin[kOctetNoletDyChiffre], -64);
}

TEST(Nolets, NumberBoxNeedsAnOffsetOfEightOrTheModifier)
{
    Nolet n = {0x23, kNoletStyleChiffre1, {0, 0, 3, 0, 7, 0, 1, 1}};
    EXPECT_FALSE(NoletMontreBoiteChiffre(&n, false));
    EXPECT_TRUE(NoletMontreBoiteChiffre(&n, true));
    // The threshold is on the distance, whatever its direction: 8 and -8 both show the box without
    // the modifier.
    n.dessin[kOctetNoletDyChiffre] = 8;
    EXPECT_TRUE(NoletMontreBoiteChiffre(&n, false));
    n.dessin[kOctetNoletDyChiffre] = (uint8_t)-8;
    EXPECT_TRUE(NoletMontreBoiteChiffre(&n, false));
    n.drapeaux |= kNoletStyleCrochet2; // that bracket style has no box
    EXPECT_FALSE(NoletMontreBoiteChiffre(&n, true));
}

TEST(Nolets, LevellingSharesTheHeightDifference)
{
    Nolet debut = {0x23, 0, {0, 0, 3, 0, 0, 0, 1, 0}}, fin = {0x23, 0, {0, 4, 3, 0, 0, 0, 0, 1}};
    // Half the difference is added to the start and the rest taken from the end: 0 + 5 = 5 and 4 -
    // 5 = -1. The markers in the last two bytes stay out of it.
    NiveleNolet(&debut, &fin, 10);
    EXPECT_EQ((int8_t)debut.dessin[kOctetNoletDy], 5);
    EXPECT_EQ((int8_t)fin.dessin[kOctetNoletDy], -1);
    // An odd difference leaves its remainder to the end, so the full 7 is still made up: 5 - 3 = 2
    // at the start, -1 + 4 = 3 at the end.
    NiveleNolet(&debut, &fin, -7); // integer division: -3 and -3 + 7
    EXPECT_EQ((int8_t)debut.dessin[kOctetNoletDy], 2);
    EXPECT_EQ((int8_t)fin.dessin[kOctetNoletDy], 3);
}

TEST(Nolets, RatiosOfNoNotesAreNoTuplet)
{
    struct Cas {
        uint8_t rapport;
        uint32_t limite;
    };
    // The limit is 40320 times the high nibble over the low one: 0x23 gives 26880, 0x45 gives
    // 40320 * 4 / 5 = 32256. A low nibble of 0 would divide by zero and gives 0 instead.
    const Cas cas[] = {{0x23, 26880}, {0x11, 40320}, {0x00, 0}, {0x10, 0}, {0x45, 32256}};
    for (const Cas &c : cas)
        EXPECT_EQ(DureeLimiteNolet(c.rapport), c.limite) << (int)c.rapport;
}

TEST(Nolets, DialogChecksTheRatioAndRebuildsTheFlags)
{
    // A refusal returns the dialog item of the faulty number, 3 for the notes and 4 for the notes
    // replaced; 0 means accepted. The note count may run from 1 to 10.
    EXPECT_EQ(VerifieRapportNolet(11, 2), 3);
    EXPECT_EQ(VerifieRapportNolet(0, 2), 3);
    EXPECT_EQ(VerifieRapportNolet(3, 0), 4);
    EXPECT_EQ(VerifieRapportNolet(10, 1), 0);
    EXPECT_EQ(VerifieRapportNolet(1, 1), 0);

    // Bracket 1, number style 1 and 2, heads, option: 0x01 | 0x06 | 0x20 | 0x10;
    // bits 6 and 7 of the old byte stay.
    EXPECT_EQ(DrapeauxDialogueNolet(0xC0, true, false, true, false, true, true), 0xF7);
    // No number: bits 1 and 2 clear, whatever item 10 says.
    EXPECT_EQ(DrapeauxDialogueNolet(0x3F, false, true, true, true, false, false), 0x08);
    // With nothing ticked the result is not 0: number style 1 is the default, and only the "no
    // number" choice removes it.
    EXPECT_EQ(DrapeauxDialogueNolet(0, false, false, false, false, false, false), kNoletStyleChiffre1);
}

TEST(Nolets, PopupChoicesSetTheStyles)
{
    // The choices are applied one after the other to the same tuplet, so each expectation also
    // shows which bits the choice left alone. Item 5 swaps the bracket style but keeps the number,
    // item 9 clears both number bits, and item 3 clears the bracket but keeps the last two
    // options.
    Nolet n = {0x23, kNoletStyleCrochet1 | kNoletStyleChiffre1, {}};
    EXPECT_TRUE(AppliqueChoixMenuNolet(&n, 5));
    EXPECT_EQ(n.drapeaux, kNoletStyleCrochet2 | kNoletStyleChiffre1);
    EXPECT_TRUE(AppliqueChoixMenuNolet(&n, 8));
    EXPECT_EQ(n.drapeaux, kNoletStyleCrochet2 | kNoletStyleChiffre1 | kNoletStyleChiffre2);
    EXPECT_TRUE(AppliqueChoixMenuNolet(&n, 9));
    EXPECT_EQ(n.drapeaux, kNoletStyleCrochet2);
    EXPECT_TRUE(AppliqueChoixMenuNolet(&n, 11));
    EXPECT_TRUE(AppliqueChoixMenuNolet(&n, 12));
    EXPECT_EQ(n.drapeaux, kNoletStyleCrochet2 | kNoletSuitTetes | kNoletOption4);
    EXPECT_TRUE(AppliqueChoixMenuNolet(&n, 3));
    EXPECT_EQ(n.drapeaux, kNoletSuitTetes | kNoletOption4);
    EXPECT_FALSE(AppliqueChoixMenuNolet(&n, 6)); // a separator
}

TEST(Nolets, HitTestFindsTheEndHandlesAndTheNumberBox)
{
    PorteeQuatreQuatre f;
    Groupes(f.portee);
    (*f.portee)->visible = 1;
    // The end positions come from the laid-out staff, so the update has to run before any of them
    // is asked for.
    ExecuteMiseAJourPartition(f.partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    for (int i = 1; i <= 3; i++)
        Bloc(f.portee, i).drapeaux = kNoletSuitTetes | kNoletStyleChiffre1;
    float x, y;
    PositionExtremiteNolet(nullptr, f.portee, 1, 3, &x, &y);
    int16_t partie = 0, aide = 0;
    // The point is the handle of the group's end, so the hit names element 3 and part 1.
    EXPECT_EQ(ChercheNoletAuPoint(nullptr, f.portee, LongPoint{(int32_t)x, (int32_t)y}, 0, &partie, &aide), 3);
    EXPECT_EQ(partie, 1);
    EXPECT_EQ(aide, 282); // number style 1 alone
    EXPECT_EQ(ChercheNoletAuPoint(nullptr, f.portee, LongPoint{(int32_t)x, (int32_t)y + 200}, 0, &partie, &aide), -1);

    // The element between the ends: the number box only from an offset of 8.
    float xs, ys, xf, yf;
    PositionExtremiteNolet(nullptr, f.portee, 1, 1, &xs, &ys);
    PositionExtremiteNolet(nullptr, f.portee, 1, 3, &xf, &yf);
    for (int i = 1; i <= 3; i++)
        Bloc(f.portee, i).dessin[kOctetNoletDyChiffre] = 8;
    // The box hangs from the middle of the line between the two ends. The last term is the offset
    // of 8 just set, in staff units; it is added because y grows downwards.
    const LongPoint centre = {(int32_t)((xs + xf) / 2),
                              (int32_t)((ys + yf) / 2 - EchelleResolution(5 + 3) + EchelleTaillePortee(f.partition, 8))};
    // The box is reported on the element between the ends, as part 3, the same number that marks a
    // drag of the number in ChangementNolet.
    EXPECT_EQ(ChercheNoletAuPoint(nullptr, f.portee, centre, 0, &partie, &aide), 2);
    EXPECT_EQ(partie, 3);
    EXPECT_EQ(aide, 283);
}

namespace {

// The user's part in dialog 1043: at each turn of the loop, the step's
// ratio is typed and the step's item hit.
struct EtapeNolet {
    // A null text leaves both ratio fields as they are, and the step only hits its item.
    const char *n;
    const char *m;
    int16_t item;
};
std::vector<EtapeNolet> gEtapes;
size_t gEtape = 0;
bool gRapportVisible = false;

void UtilisateurNolet(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // Once the script is used up the user does nothing more, so its last step must close the
    // dialog or the loop would go on waiting.
    if (gEtape >= gEtapes.size())
        return;
    const EtapeNolet &e = gEtapes[gEtape++];
    Rect r;
    TeloGetDialogItemRect(c->dialogue, 3, &r);
    // The Dialog Manager hides an item by moving it 16384 to the right, so a left edge below 8192
    // means that the item is shown.
    gRapportVisible = r.left < 8192;
    if (e.n) {
        SetTexteItem(c->dialogue, 3, e.n);
        SetTexteItem(c->dialogue, 4, e.m);
    }
    SetChoixDialogueForce(e.item, 0);
}

} // namespace

TEST_F(DialoguesPortee, TupletDialogRefusesARatioOutOfRange)
{
    Nolet n = {0x23, kNoletStyleChiffre1, {0, 0, 3, 0, 0, 0, 1, 1}};
    // OK with 11 notes, then with none in the time of, then 5 in 2; the
    // style "Ratio" chosen on the way.
    gEtapes = {{"11", "2", 1}, {"5", "0", 1}, {nullptr, nullptr, 10}, {"5", "2", 1}};
    gEtape = 0;
    ProcIdleDialogue = UtilisateurNolet;
    ASSERT_TRUE(DialogueNolet(&n, true));
    EXPECT_EQ(gEtape, 4u); // both refusals kept the dialog open
    EXPECT_TRUE(gRapportVisible);
    // 5 notes in the time of 2: the count goes to the low nibble, the 2 to the high one.
    EXPECT_EQ(n.rapport, 0x25);
    EXPECT_EQ(n.drapeaux & (kNoletStyleChiffre1 | kNoletStyleChiffre2), kNoletStyleChiffre1 | kNoletStyleChiffre2);

    // Item 2 cancels. The bytes are compared whole, so a cancelled dialog may not touch even the
    // drawing bytes.
    gEtapes = {{nullptr, nullptr, 2}};
    gEtape = 0;
    Nolet avant = n;
    EXPECT_FALSE(DialogueNolet(&n, false));
    EXPECT_FALSE(gRapportVisible); // the ratio is hidden when not editable
    EXPECT_EQ(memcmp(&n, &avant, sizeof n), 0);
}

TEST_F(DialoguesPortee, TupletMenuSetsStylesAndLevelsTheBracket)
{
    PorteeQuatreQuatre f;
    Groupes(f.portee);
    ((EltPortee *)*(*f.portee)->elements)[3].hauteur = 72; // the end an octave up
    (*f.portee)->visible = 1;
    SDoc *doc = AlloueDocument();
    doc->partitionCourante = f.partition;
    ExecuteMiseAJourPartition(f.partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);

    // The answer is queued before the menu opens, because MenuNolet returns only once a choice is
    // made.
    RepondPopups(4);
    MenuNolet(doc, f.portee, 2);
    for (int i = 1; i <= 3; i++)
        EXPECT_EQ(Bloc(f.portee, i).drapeaux & (kNoletStyleCrochet1 | kNoletStyleCrochet2), kNoletStyleCrochet1) << i;
    EXPECT_EQ(Bloc(f.portee, 0).drapeaux, 0);
    EXPECT_TRUE(doc->modifie);

    RepondPopups(14);
    // Both ends are measured before the command, since levelling changes them. They differ only
    // because the last note was raised; with level ends the command would have nothing to share
    // and the test would prove nothing.
    float x, avantDebut, avantFin;
    PositionExtremiteNolet(doc, f.portee, 1, 1, &x, &avantDebut);
    PositionExtremiteNolet(doc, f.portee, 1, 3, &x, &avantFin);
    ASSERT_NE(avantDebut, avantFin);
    MenuNolet(doc, f.portee, 2);
    const int debut = (int8_t)Bloc(f.portee, 1).dessin[kOctetNoletDy], fin = (int8_t)Bloc(f.portee, 3).dessin[kOctetNoletDy];
    EXPECT_NE(debut, 0);
    // Both offsets start at 0 and move in opposite directions by half the difference, so they
    // cancel out, save for the remainder of 1 when the difference is odd.
    EXPECT_LE(abs(debut + fin), 1); // the difference is shared between the ends
    RepondPopups(0);
    // The partition belongs to the fixture, so the document lets go of it before being freed.
    doc->partitionCourante = nullptr;
    DisposePtrMem((Ptr)doc);
}

TEST_F(DialoguesPortee, EditingATupletStoresItAndSpreadsItsSettings)
{
    PorteeQuatreQuatre f;
    Groupes(f.portee);
    Bloc(f.portee, 1).dessin[kOctetNoletCrochet] = 7; // the group's start decides
    SDoc *doc = AlloueDocument();
    doc->partitionCourante = f.partition;
    gEtapes = {{"5", "4", 11}, {nullptr, nullptr, 1}}; // no number, then OK
    gEtape = 0;
    ProcIdleDialogue = UtilisateurNolet;
    EditeNolet(doc, f.portee, 2);
    // The ratio typed in the first step is kept although that step hits the number style and not
    // OK: 5 in the time of 4 is 0x45.
    EXPECT_EQ(Bloc(f.portee, 2).rapport, 0x45);
    EXPECT_EQ(Bloc(f.portee, 1).rapport, 0x23); // the ratio stays with its element
    for (int i = 1; i <= 3; i++) {
        EXPECT_EQ(Bloc(f.portee, i).drapeaux & (kNoletStyleChiffre1 | kNoletStyleChiffre2), 0) << i;
        // Element 2 was the one edited and held 3, yet it ends with the start's 7: the group's
        // settings are taken from the start before the dialog's result is spread.
        EXPECT_EQ(Bloc(f.portee, i).dessin[kOctetNoletCrochet], 7) << i;
    }
    EXPECT_TRUE(doc->modifie);
    doc->partitionCourante = nullptr;
    DisposePtrMem((Ptr)doc);
}

}  // namespace nolets_test
