// The dynamics object editor on the test's display, driven through its
// loop: what each kind shows, a hairpin whose levels turn it round, a mark
// changed with the mark button, the pass boxes of a bar played twice, the
// dial's wheel, Cancel, and a tempo mark going to the tempo dialog.
#include "PopupTestSupport.h"
#include "BREDYNAMICS.h"
#include "BreDialogue.h"
#include "BreDialogueDynamique.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreNuances.h"
#include "BreOrdreJeu.h"
#include "BreOutilDynamiques.h"
#include "Controls.h"
#include "ColorManager.h"
#include "DialoguesApplicationTestSupport.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SNUANCES.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace bre_dialogue_dynamique_test {

namespace {

// One step per loop turn: it may change the dialog's items, and names the
// item the turn answers (0 for none).
std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
size_t gEtape = 0;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // Past the script the dialog is cancelled, so that a fault cannot hang.
    const int16_t item = gEtape < gEtapes.size() ? gEtapes[gEtape](c->dialogue) : (int16_t)kItemDynamiqueAnnuler;
    gEtape++;
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

std::function<int16_t(DialogPtr)> Item(int16_t item)
{
    return [item](DialogPtr) { return item; };
}

std::function<int16_t(DialogPtr)> Curseur(int16_t item, int32_t valeur)
{
    return [item, valeur](DialogPtr d) {
        ControlHandle c = nullptr;
        GetDialogItemAsControl(d, item, &c);
        if (c)
            SetControl32BitValue(c, valeur);
        return (int16_t)0;
    };
}

struct EditeurDynamique : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
        doc->partitionCourante = partition;
        gEtapes.clear();
        gEtape = 0;
        ProcIdleDialogue = JoueEtapes;
        RepondPopups(0);
        OubliePopupsVus();
    }
    void TearDown() override
    {
        RepondPopups(0);
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        DialoguesApplication::TearDown();
    }
    PorteeHdl Portee() const { return (*partition)->portees[0]; }
    static DynamiquePortee Objet(int32_t genre)
    {
        DynamiquePortee d;
        InitObjetNuance(&d, genre);
        d.debut = 0;
        d.fin = 40320;
        d.haut = 10;
        d.bas = 30;
        return d;
    }
};

} // namespace

// Each category shows its own items; the hidden ones leave no gap, and a
// level mark 100 takes its level slider from slider resource 238.
TEST_F(EditeurDynamique, EachKindShowsItsOwnItems)
{
    // Mode, level, level end, mark, text, relative, size, dial, first pass.
    const int16_t kItems[] = {4, 5, 6, 7, 8, 9, 11, 12, 13};
    const struct {
        int32_t genre;
        bool vus[9];
    } kCas[] = {
        {8, {true, true, false, true, true, true, true, true, true}},        // "f"
        {1, {true, true, true, false, true, true, false, true, true}},       // crescendo
        {18, {false, false, false, false, true, false, true, false, false}}, // octave line
        {23, {true, true, false, false, true, false, true, false, false}},   // level 100
        {24, {true, false, false, false, true, false, true, false, false}},  // level 0
        {0, {false, false, false, false, false, false, true, false, false}},
    };
    for (const auto &c : kCas) {
        std::vector<bool> vus;
        int32_t maximum = -1;
        gEtape = 0;
        gEtapes = {[&](DialogPtr d) {
            for (int16_t item : kItems)
                vus.push_back(EstItemVisible(d, item));
            ControlHandle ctl = nullptr;
            GetDialogItemAsControl(d, 5, &ctl);
            maximum = ctl ? GetControl32BitMaximum(ctl) : -1;
            return (int16_t)kItemDynamiqueAnnuler;
        }};
        DynamiquePortee d = Objet(c.genre);
        const DynamiquePortee avant = d;
        EXPECT_FALSE(DialogueDynamique(partition, Portee(), &d)) << c.genre;
        EXPECT_EQ(memcmp(&d, &avant, sizeof d), 0) << "Cancel leaves the record as it was, kind " << c.genre;
        ASSERT_EQ(vus.size(), 9u) << c.genre;
        for (size_t k = 0; k < 9; k++)
            EXPECT_EQ(vus[k], c.vus[k]) << "kind " << c.genre << " item " << kItems[k];
        if (c.genre == 23) {
            EXPECT_EQ(maximum, 200) << "the level mark's own slider";
        }
    }
}

// A crescendo set to 90 and 60 comes back as a decrescendo from 90 to 60,
// in the drawing colour (black) as its own colour.
TEST_F(EditeurDynamique, AHairpinWhoseLevelsFallBecomesADecrescendo)
{
    DynamiquePortee d = Objet(1);
    d.couleur = 7;
    d.reserve1 = 0;
    gEtapes = {Curseur(5, 90), Curseur(6, 60), Item(kItemDynamiqueOK)};
    ASSERT_TRUE(DialogueDynamique(partition, Portee(), &d));
    EXPECT_EQ(d.genre, 2);
    EXPECT_EQ(d.niveau, 90);
    EXPECT_EQ(d.niveauFin, 60);
    RGBColor noir = {0, 0, 0};
    EXPECT_EQ(d.couleur, (uint16_t)CvtRGBEnIndexProche(&noir));
    EXPECT_EQ(GetCouleurNuance(Portee(), &d), CvtRGBEnIndexProche(&noir)) << "drawn in black, not the default grey";
    EXPECT_EQ(d.taille, 100) << "hairpins have no size slider";

    // And back up again: a decrescendo from 40 to 70 rises.
    gEtape = 0;
    gEtapes = {Curseur(5, 40), Curseur(6, 70), Item(kItemDynamiqueOK)};
    ASSERT_TRUE(DialogueDynamique(partition, Portee(), &d));
    EXPECT_EQ(d.genre, 1);
}

// "p" becomes "ff" through the mark button and keeps the level set on the
// slider; the wheel turns the dial no further than 90 degrees; the record
// becomes the template of new objects.
TEST_F(EditeurDynamique, TheMarkButtonChangesTheMarkAndKeepsTheSlidersLevel)
{
    DynamiquePortee d = Objet(5);
    d.angle = 40;
    d.mode = 1;
    gEtapes = {Curseur(5, 77),
               [](DialogPtr) {
                   RepondPopups(8); // "ff"
                   return (int16_t)kItemDynamiqueMarque;
               },
               [](DialogPtr dlg) {
                   RepondPopups(4); // "All Staves"
                   SuiviCadranAngle(dlg, kItemDynamiqueAngle, 30);
                   SuiviCadranAngle(dlg, kItemDynamiqueAngle, 30);
                   return (int16_t)kItemDynamiqueMode;
               },
               Curseur(11, 150), Item(kItemDynamiqueOK)};
    ASSERT_TRUE(DialogueDynamique(partition, Portee(), &d));
    EXPECT_EQ(d.genre, 9);
    EXPECT_EQ(d.niveau, 77) << "the level is not reset to the new mark's";
    EXPECT_EQ(d.mode, 3);
    EXPECT_EQ(d.angle, 90);
    EXPECT_EQ(d.taille, 150);
    ASSERT_EQ(NbPopupsVus(), 2);
    const PopupVu &marques = PopupsVus()[0];
    ASSERT_EQ(marques.textes.size(), 24u);
    EXPECT_EQ(marques.textes[0], "p");
    EXPECT_EQ(marques.textes[23], "fz");
    EXPECT_EQ(marques.coches, std::vector<int16_t>{1}) << "the current mark checked";
    EXPECT_EQ(PopupsVus()[1].coches, std::vector<int16_t>{2}) << "mode 1 checked";
    EXPECT_EQ(GetModeDefautDynamique(9), 3) << "new marks take the edited mode";
    EXPECT_EQ(GetModeDefautDynamique(23), 2) << "level marks keep theirs";
    EXPECT_STREQ(GetTexteChoixNuance(2), "??");
}

// In a bar played twice only pass boxes 1 and 2 can be changed; with plays
// off none can; the other passes keep the bits they showed.
TEST_F(EditeurDynamique, PassBoxesFollowTheBarsPassesAndPlays)
{
    // Bars 0, 0, 1, 2, 3: the first bar played twice.
    const int32_t mesures[] = {0, 0, 1, 2, 3};
    Handle ordre = NewHandleMemClear((Size)(sizeof mesures / sizeof mesures[0] * sizeof(EntreeOrdreJeu)),
                                     TELO_FOURCC('T', '0', '9', '9'));
    ASSERT_NE(ordre, nullptr);
    for (size_t k = 0; k < sizeof mesures / sizeof mesures[0]; k++)
        ((EntreeOrdreJeu *)*ordre)[k].mesure = mesures[k];
    (*partition)->ordreJeu = ordre;
    (*partition)->nbOrdreJeu = (int32_t)(sizeof mesures / sizeof mesures[0]);
    CompleteOrdreJeu(partition, ordre);
    ASSERT_EQ(CountPassagesMesure(partition, 0), 2);

    std::vector<int16_t> actifs, actifsSansJeu;
    auto releve = [](DialogPtr dlg, std::vector<int16_t> *liste) {
        for (int16_t i = 1; i <= kNbPassagesDynamique; i++)
            if (EstItemActif(dlg, (int16_t)(kItemDynamiquePassage1 + i - 1)))
                liste->push_back(i);
    };
    DynamiquePortee d = Objet(8);
    d.passages = 0x3FFFFFFF & ~(1u << 5); // pass 6 off
    gEtapes = {[&](DialogPtr dlg) {
                   releve(dlg, &actifs);
                   return (int16_t)(kItemDynamiquePassage1 + 1); // pass 2 off
               },
               Item(kItemDynamiqueJoue),
               [&](DialogPtr dlg) {
                   releve(dlg, &actifsSansJeu);
                   return (int16_t)kItemDynamiqueJoue;
               },
               Item(kItemDynamiqueOK)};
    ASSERT_TRUE(DialogueDynamique(partition, Portee(), &d));
    EXPECT_EQ(actifs, (std::vector<int16_t>{1, 2}));
    EXPECT_TRUE(actifsSansJeu.empty());
    EXPECT_EQ(d.passages, 0x3FFFFFFFu & ~(1u << 5) & ~(1u << 1));
    EXPECT_EQ(d.joue, 1);
}

// A tempo mark goes to the tempo dialog and never opens this one; a
// cancelled tempo dialog leaves the mark alone.
TEST_F(EditeurDynamique, ATempoMarkNeverOpensTheDynamicsDialog)
{
    DynamiquePortee d = Objet(kGenreTempo);
    const DynamiquePortee avant = d;
    std::vector<int16_t> dialogues;
    gEtapes = {[&](DialogPtr dlg) {
                   dialogues.push_back(GetContexteDialogue(dlg) ? GetContexteDialogue(dlg)->idDialogue : 0);
                   return (int16_t)2;
               },
               [&](DialogPtr dlg) {
                   dialogues.push_back(GetContexteDialogue(dlg) ? GetContexteDialogue(dlg)->idDialogue : 0);
                   return (int16_t)1;
               }};
    EXPECT_FALSE(EditeDynamique(nullptr, Portee(), &d, false));
    EXPECT_EQ(memcmp(&d, &avant, sizeof d), 0);
    EXPECT_TRUE(EditeDynamique(nullptr, Portee(), &d, true));
    EXPECT_EQ(dialogues, (std::vector<int16_t>{1110, 1110})) << "the tempo dialog both times";

    // Any other kind opens dialog 1099.
    DynamiquePortee f = Objet(8);
    gEtape = 0;
    gEtapes = {Item(kItemDynamiqueOK)};
    EXPECT_TRUE(EditeDynamique(nullptr, Portee(), &f, false));
    EXPECT_EQ(gEtape, 1u);
}

// The context menu's mode items: the mode named, or back to this staff
// only when the object already has it.
TEST(MenuDynamique, ModeItemsSetTheModeOrClearIt)
{
    const struct {
        int32_t mode;
        int16_t choix;
        int32_t attendu;
    } kCas[] = {{3, 5, 0}, {1, 5, 3}, {2, 6, 0}, {0, 6, 2}, {1, 7, 0}, {0, 7, 1}};
    for (const auto &c : kCas) {
        DynamiquePortee d;
        InitObjetNuance(&d, 8);
        d.mode = c.mode;
        EXPECT_TRUE(AppliqueMenuDynamique(&d, c.choix));
        EXPECT_EQ(d.mode, c.attendu) << "mode " << c.mode << " item " << c.choix;
    }
}

// On a brace group of two staves a new object acts on both: on the upper
// staff when put at or below its middle line, on the lower one when put
// above its middle line; elsewhere it keeps the default mode.
TEST(AccoladeDynamique, ANewObjectOnATwoStaffBraceActsOnBothStavesByWhereItIs)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 2);
    doc->partitionCourante = partition;
    auto Portee = [partition](int16_t k) { return (*partition)->portees[k]; };
    for (int16_t k = 0; k < 2; k++)
        AppliqueHauteurParDefautPortee(Portee(k));
    ASSERT_GT((*Portee(0))->interligneLayout, 0.0f);
    auto milieu = [&](int16_t k) {
        const ::Portee *p = *Portee(k);
        return (int32_t)(p->rectLayout.top + p->ligneBaseLayout - 0.5f * p->interligneLayout * p->NbInterlignes);
    };
    EXPECT_EQ(GetModeAccoladeDynamique(Portee(0), 1, milieu(0) + 20), 1) << "no brace";
    ASSERT_GE(NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0), 0);
    const struct {
        int16_t portee;
        int32_t dy;
        int32_t mode;
    } kCas[] = {{0, 20, 2}, {0, 0, 2}, {0, -20, 1}, {1, -20, 2}, {1, 20, 1}, {1, 0, 1}};
    for (const auto &c : kCas)
        EXPECT_EQ(GetModeAccoladeDynamique(Portee(c.portee), 1, milieu(c.portee) + c.dy), c.mode)
            << "staff " << c.portee << " dy " << c.dy;
    EXPECT_EQ(GetModeAccoladeDynamique(Portee(0), 3, milieu(0) - 20), 3) << "the default kept above the upper staff";
    doc->partitionCourante = nullptr;
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

}  // namespace bre_dialogue_dynamique_test
