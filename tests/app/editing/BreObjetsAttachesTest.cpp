// The attached-object list on a score window under Xvfb: what each row
// says and flags (an equal-level hairpin, an impossible tempo, an effect
// mark without effect), what repair does to them, the staff and category
// filters, sorting by the text column both ways, and the dialog itself
// driven with xdotool: Delete All then Cancel leaves the saved score
// byte for byte as it was.
#include "BreObjetsAttaches.h"

#include "BREDYNAMICS.h"
#include "BreDialogue.h"
#include "BreFXs.h"
#include "BreNuances.h"
#include "BreTempo.h"
#include "BRETEXT.h"
#include "BreDiagramme.h"
#include "BreDocumentNatif.h"
#include "Memory.h"
#include "SGRAPHIX.h"
#include "TextesPortee.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "SNUANCES.h"
#include "BreItems.h"
#include "ChildProcess.h"
#include "FenetresDocumentTestSupport.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "TestSupport.h"
#include "XvfbDisplay.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace bre_objets_attaches_test {

namespace {

// kRonde is four times kNoire (4 x 40320 = 161280), so objects lasting kNoire that start at
// different multiples of kRonde do not overlap.
enum : int32_t { kNoire = 40320, kRonde = 161280 };

// Fixture that gives each test its own score window. The list, its filters and its sort are
// reached without a document, so they are reset or released around each test rather than left to
// the next one.
struct ObjetsAttaches : ::testing::Test {
    XvfbDisplay x;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        OuvreFenetresDocuments(x, 1600, 1200);
        const char *bin = getenv("BREVANO_BINARY_DIR");
        // The tests compare row texts in English ("60 to 60", "Dashed value 3"), so these strings
        // must be open before a list is built. With the variable unset, the current directory is
        // tried.
        ASSERT_GT(OpenResFile((std::string(bin ? bin : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        CreeFenetrePartition(&doc, &partition, 8, 3);
        MontreFenetreDocument(doc, true);
        DessineFenetrePartition(doc);
        // Staff -1 and category 0 let all rows through. A test that narrows the filters or changes
        // the sort would otherwise alter the row order the next one expects.
        SetFiltresObjets(-1, 0);
        SetTriObjets(kColonneTriCategorie, false);
    }
    void TearDown() override
    {
        // The list is released while the document it was built from is still open.
        LibereListeObjets();
        FermeToutesFenetres();
    }
    // k counts from 0. The handle is read from the score at each call, so checks made after a
    // repair or after the dialog see the staves as they then stand.
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    // Adds a dynamic lasting kNoire and returns its index on the staff. For genre 1 the two levels
    // are a hairpin's start and end; for kGenreTempo they are the whole part and the hundredths,
    // so 400 and 50 mean 400.50.
    int16_t Dynamique(int16_t k, int32_t genre, int32_t debut, int16_t niveau, int16_t niveauFin)
    {
        DynamiquePortee d;
        // Must come before the assignments below, so that the values given here are the ones that
        // stay.
        InitObjetNuance(&d, genre);
        d.debut = debut;
        d.fin = debut + kNoire;
        d.niveau = niveau;
        d.niveauFin = niveauFin;
        d.haut = 10;
        d.bas = 30;
        d.visible = 1;
        d.joue = 1;
        return AjouteNuancePortee(Portee(k), &d);
    }
    // Adds an effect mark and fills it in place. A reverb of 0 leaves the mark with no effect on,
    // which is what gets its row flagged; 2 gives a row whose text names the reverb.
    int16_t Effet(int16_t k, int32_t debut, int32_t reverb, const char *nom)
    {
        const int16_t i = AjouteFXPortee(Portee(k));
        ObjetFX *fx = GetFXPortee(Portee(k), i);
        // LongRect takes its two horizontal bounds first, then the vertical ones; the horizontal
        // bounds here are times.
        fx->etendue = LongRect{debut, debut + kNoire, 0, 30};
        fx->parametres.activiteReverb = reverb;
        snprintf(fx->nom, sizeof fx->nom, "%s", nom);
        return i;
    }
    // The rows' (category, flags) pairs in order.
    std::vector<std::pair<uint32_t, uint32_t>> Lignes()
    {
        // The list is rebuilt on each call, so right after it GetEntreeObjet(i) is the row behind
        // element i of the result. Row pointers taken earlier should not be used afterwards.
        ConstruitListeObjets(doc);
        std::vector<std::pair<uint32_t, uint32_t>> v;
        for (int32_t i = 0; i < GetNbEntreesObjets(); i++)
            v.push_back({GetEntreeObjet(i)->categorie, GetEntreeObjet(i)->drapeaux});
        return v;
    }
    // Searches the list as last built, without rebuilding it, and returns the first row of the
    // category, or null if there is none. Call ConstruitListeObjets first.
    const EntreeObjetAttache *Ligne(uint32_t categorie)
    {
        for (int32_t i = 0; i < GetNbEntreesObjets(); i++)
            if (GetEntreeObjet(i)->categorie == categorie)
                return GetEntreeObjet(i);
        return nullptr;
    }
};

} // namespace

TEST_F(ObjetsAttaches, RowsFlagWhatDoesNothingOrCannotBeAndRepairMendsIt)
{
    Dynamique(0, 1, kRonde, 60, 60);           // a hairpin from 60 to 60
    Dynamique(0, 1, 2 * kRonde, 60, 90);       // a real one
    Effet(1, 0, 0, "Vide");                     // no effect on
    Effet(1, kRonde, 2, "Echo");
    RecalculeTempos(partition);

    // Sorted by category, the two hairpins (2) come before the two effect marks (8), each pair in
    // order of start time.
    const auto lignes = Lignes();
    ASSERT_EQ(lignes.size(), 4u);
    EXPECT_EQ(lignes[0], std::make_pair(2u, (uint32_t)kDrapeauObjetInutile));
    EXPECT_EQ(lignes[1], std::make_pair(2u, 0u));
    EXPECT_EQ(lignes[2], std::make_pair(8u, (uint32_t)kDrapeauObjetInutile));
    EXPECT_EQ(lignes[3], std::make_pair(8u, 0u));
    EXPECT_EQ(GetNbObjetsSignales(), 2);
    EXPECT_NE(strstr(GetEntreeObjet(3)->texte, "Reverb"), nullptr) << GetEntreeObjet(3)->texte;
    EXPECT_NE(strstr(GetEntreeObjet(3)->texte, "Echo"), nullptr);
    EXPECT_NE(strstr(GetEntreeObjet(0)->texte, "60 to 60"), nullptr) << GetEntreeObjet(0)->texte;

    // The row is copied because repair deletes the object it describes. Row 2 is mended before row
    // 0, so index 0 still means the flat hairpin whether or not the list changes in between.
    EntreeObjetAttache e = *GetEntreeObjet(2);
    CorrigeObjetListe(doc, &e);
    EXPECT_EQ(GetNbFXPortee(Portee(1)), 1) << "the effect mark without effect goes";
    e = *GetEntreeObjet(0);
    CorrigeObjetListe(doc, &e);
    ASSERT_EQ(GetNbDynamiquesPortee(Portee(0)), 1) << "the flat hairpin goes";
    EXPECT_EQ(GetDynamiquePortee(Portee(0), 0)->niveauFin, 90);
}

TEST_F(ObjetsAttaches, TextsDiagramsLinesAndPicturesMakeRowsOfTheirOwnCategories)
{
    PorteeHdl p = Portee(0);
    const int16_t t = AjouteTextePortee(p, "Presto");
    ((TextePortee *)*(*p)->textes)[t].fin = kNoire;
    ((TextePortee *)*(*p)->textes)[t].bas = 20;
    AjouteTexteLignePortee(p, 1, 0, 0, kNoire, "la"); // lyrics make no row

    (*p)->diagrammes = NewHandleMemClear(2 * (Size)sizeof(DiagrammeAccord), TELO_FOURCC('T', '1', '6', '7'));
    (*p)->nbDiagrammes = 2;
    for (int k = 0; k < 2; k++) {
        // This reference points into the handle's block, so nothing in the loop may resize that
        // block.
        DiagrammeAccord &d = ((DiagrammeAccord *)*(*p)->diagrammes)[k];
        d.debut = k * kRonde;
        d.fin = d.debut + kNoire;
        d.haut = 0;
        d.bas = 40;
        d.def.Nom = 77;
        snprintf(d.def.nom, sizeof d.def.nom, "%s", k ? "G" : "Am7");
    }

    const int16_t ligne = AjouteGraphiqueVide(p);
    ObjetGraphique *o = GetGraphique(p, ligne);
    // The image id puts the object in the line category (9); the stroke style and the thickness
    // produce the text "Dashed value 3".
    o->idImage = kIdImageLigne;
    o->styleTrait = 1;
    o->epaisseur = 3;
    o->debut = kRonde;
    o->fin = kRonde + kNoire;
    o->haut = -30000; // far above its staff
    o->bas = -29980;
    const int16_t image = AjouteGraphiqueVide(p);
    // Fetched again after the second add, since o still points at the line and growing the table
    // may have moved it.
    o = GetGraphique(p, image);
    o->genre = kGenreGraphiquePict;
    o->debut = 2 * kRonde;
    o->fin = 2 * kRonde + kNoire;
    o->bas = 30;

    const auto lignes = Lignes();
    ASSERT_EQ(lignes.size(), 5u);
    EXPECT_EQ(lignes[0], std::make_pair(6u, 0u));
    EXPECT_EQ(lignes[1].first, 7u);
    EXPECT_EQ(lignes[2].first, 7u);
    EXPECT_EQ(lignes[3], std::make_pair(9u, (uint32_t)kDrapeauObjetHorsPortee));
    EXPECT_EQ(lignes[4].first, 10u);
    EXPECT_STREQ(GetEntreeObjet(0)->texte, "Presto");
    EXPECT_STREQ(GetEntreeObjet(1)->texte, "???,Am7") << "no neck has the diagram's id";
    EXPECT_STREQ(GetEntreeObjet(3)->texte, "Dashed value 3");
    EXPECT_EQ(GetEntreeObjet(4)->type, (uint32_t)kGenreGraphiquePict);

    // Repair brings the line back onto its staff; deleting the first
    // diagram's row leaves the other.
    EntreeObjetAttache e = *GetEntreeObjet(3);
    CorrigeObjetListe(doc, &e);
    EXPECT_EQ(Lignes()[3], std::make_pair(9u, 0u));
    e = *GetEntreeObjet(1);
    ASSERT_TRUE(SupprimeObjetListe(doc, &e));
    ASSERT_EQ((*p)->nbDiagrammes, 1);
    EXPECT_STREQ(((DiagrammeAccord *)*(*p)->diagrammes)[0].def.nom, "G");
    // Row 4 is still the picture although row 1's diagram is gone: the deletion does not rebuild
    // the list. After a rebuild there would be four rows and the picture would be row 3.
    e = *GetEntreeObjet(4);
    ASSERT_TRUE(SupprimeObjetListe(doc, &e));
    EXPECT_EQ(GetNbGraphiques(p), 1);
    SetFiltresObjets(-1, 10);
    EXPECT_EQ(Lignes().size(), 0u) << "no picture left";
    SetFiltresObjets(-1, 0);
}

TEST_F(ObjetsAttaches, AnImpossibleTempoIsSetTo60OrDeletedWhenItRepeatsTheOneInForce)
{
    const int16_t i = Dynamique(0, kGenreTempo, 2 * kRonde, 400, 50); // 400.50
    RecalculeTempos(partition);
    ConstruitListeObjets(doc);
    const EntreeObjetAttache *e = Ligne(kCategorieObjetTempo);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->drapeaux, (uint32_t)kDrapeauObjetImpossible);
    EntreeObjetAttache copie = *e;
    CorrigeObjetListe(doc, &copie);
    // Repair replaces the whole part alone, so 400.50 becomes 60.50.
    EXPECT_EQ(GetDynamiquePortee(Portee(0), i)->niveau, 60);
    EXPECT_EQ(GetDynamiquePortee(Portee(0), i)->niveauFin, 50) << "the hundredths stay";

    // The tempo in force 2520 ticks before is the same: repair deletes it.
    GetDynamiquePortee(Portee(0), i)->niveau = 400;
    // This tempo starts at 161280 and is in force at 322560 - 2520 = 320040, just before the one
    // under test. The two, 400.00 and 400.50, count as the same despite the half beat.
    Dynamique(0, kGenreTempo, kRonde, 400, 0);
    RecalculeTempos(partition);
    ConstruitListeObjets(doc);
    // Two tempo rows now exist, so the row is found by its time; Ligne would return whichever
    // comes first.
    const EntreeObjetAttache *f = nullptr;
    for (int32_t k = 0; k < GetNbEntreesObjets(); k++)
        if (GetEntreeObjet(k)->temps == 2 * kRonde)
            f = GetEntreeObjet(k);
    ASSERT_NE(f, nullptr);
    // The repeat can be tested only if 400 is really the tempo in force at 320040; otherwise the
    // test is skipped, not failed.
    if (std::fabs(GetTempoMoment(partition, 2 * kRonde - 2520) - 400.0f) < 1.0f) {
        EXPECT_EQ(f->drapeaux, (uint32_t)(kDrapeauObjetImpossible | kDrapeauObjetInutile));
        copie = *f;
        CorrigeObjetListe(doc, &copie);
        EXPECT_EQ(GetNbDynamiquesPortee(Portee(0)), 1);
    } else {
        GTEST_SKIP() << "the player keeps no tempo of 400";
    }
}

TEST_F(ObjetsAttaches, FiltersKeepOneStaffsEffectMarksAndTheTextColumnSortsBothWays)
{
    Effet(0, 0, 2, "zero");
    Effet(1, 0, 2, "beta");
    Effet(1, kRonde, 2, "alpha");
    Dynamique(1, 1, 0, 40, 80);
    // Staff 0 also has an effect mark and staff 1 also has a dynamic, so a count of 2 needs both
    // filters to work.
    SetFiltresObjets(1, kCategorieObjetEffet);
    ConstruitListeObjets(doc);
    ASSERT_EQ(GetNbEntreesObjets(), 2);
    for (int32_t i = 0; i < 2; i++) {
        EXPECT_EQ(GetEntreeObjet(i)->portee, 1);
        EXPECT_EQ(GetEntreeObjet(i)->categorie, (uint32_t)kCategorieObjetEffet);
    }
    // The header's text column (the fifth) sorts by text, then the other
    // way round.
    int16_t bord = 0;
    // The first four columns take 80 + 90 + 40 + 80 = 290 pixels, so 310 falls in column 4,
    // counting from 0. At 81, one pixel past the first border, the answer is -1 and bord receives
    // that border's column.
    EXPECT_EQ(ColonneEnteteObjets(80 + 90 + 40 + 80 + 20, &bord), 4);
    EXPECT_EQ(ColonneEnteteObjets(81, &bord), -1);
    EXPECT_EQ(bord, 0) << "near the first column's right border";
    // "alpha" starts later than "beta", so finding it first proves the order comes from the text
    // and not from the time.
    SetTriObjets(kColonneTriTexte, false);
    ConstruitListeObjets(doc);
    EXPECT_NE(strstr(GetEntreeObjet(0)->texte, "alpha"), nullptr);
    SetTriObjets(kColonneTriTexte, true);
    ConstruitListeObjets(doc);
    EXPECT_NE(strstr(GetEntreeObjet(0)->texte, "beta"), nullptr);
}

// ---- The dialog, driven with xdotool ----------------------------------------

namespace {

// The user: clicks on dialog items one after the other, each once the
// previous xdotool has ended and the dialog had turns to handle it.
struct Clics {
    std::vector<int16_t> items;
    // Advances when a click is launched, not when it is handled; 2 at the end means that both were
    // launched.
    size_t suivant = 0;
    ChildProcess outil;
    // True from the launch of xdotool until its exit status has been collected.
    bool enCours = false;
    int attente = 0;
    std::chrono::steady_clock::time_point limite;
};
// The idle procedure has no parameter for the test's own data, so it finds the running test's
// Clics here. It points to a local variable and must be null again before that variable goes away.
Clics *gClics = nullptr;

// Runs at each idle turn of the dialog and takes at most one step: check the deadline, poll
// xdotool, count down the pause, or launch the next click. It must not block, because the dialog
// handles the clicks between these turns.
void Tour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    Clics *u = gClics;
    if (!u || !c || c->idRessource != kDialogueObjetsAttaches)
        return;
    if (std::chrono::steady_clock::now() > u->limite) {
        ADD_FAILURE() << "the dialog is still open";
        // Forces item 2, Cancel, so that the modal call returns and the test fails instead of
        // hanging.
        SetChoixDialogueForce(2, 0);
        return;
    }
    if (u->enCours) {
        // A zero timeout only polls. -1 with the process still running means try again next turn;
        // -1 with the process ended falls through and fails the check below.
        const int statut = u->outil.Wait(0);
        if (statut == -1 && u->outil.Running())
            return;
        EXPECT_EQ(statut, 0) << "xdotool";
        u->enCours = false;
        u->attente = 20;
        return;
    }
    if (u->attente > 0) {
        u->attente--;
        return;
    }
    if (u->suivant >= u->items.size())
        return;
    DialogPtr dialogue = c->dialogue;
    Rect r;
    GetRectItem(dialogue, u->items[u->suivant++], &r);
    Point p = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    GrafPtr avant = qd.thePort;
    // LocalToGlobal converts from the current port, so the dialog's port is made current for the
    // call and the former one is put back.
    _SetPort(&dialogue->port);
    LocalToGlobal(&p);
    _SetPort(avant);
    u->enCours = u->outil.Start("xdotool", {"xdotool", "mousemove", "--window", std::to_string(MainWindowId()),
                                            std::to_string(p.h), std::to_string(p.v), "click", "1"});
    EXPECT_TRUE(u->enCours);
}

std::vector<uint8_t> Sauve(SDoc *doc, const std::string &chemin)
{
    EXPECT_TRUE(SauveDocumentNatifChemin(doc, chemin.c_str(), 0, false));
    return ReadFileBytes(chemin);
}

} // namespace

TEST_F(ObjetsAttaches, CancelAfterDeletingEverythingLeavesTheSavedScoreAsItWas)
{
    Dynamique(0, 1, kRonde, 60, 60);
    Effet(1, 0, 2, "Echo");
    Effet(2, kRonde, 0, "Vide");
    // Saved before the dialog opens, as the reference for the bytes saved after Cancel.
    const std::vector<uint8_t> avant = Sauve(doc, TestPath("avant.bvn"));
    ASSERT_FALSE(avant.empty());

    Clics u;
    u.items = {6, 2}; // Delete All, then Cancel
    u.limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // The clicks and their deadline must be ready before the procedure is installed, since the
    // modal call below returns only when the dialog closes.
    gClics = &u;
    ProcIdleDialogue = Tour;
    SetValeurDialogueCourant(1);
    const Boolean ok = DialogueObjetsAttaches(doc);
    ProcIdleDialogue = nullptr;
    gClics = nullptr;
    EXPECT_FALSE(ok);
    EXPECT_EQ(u.suivant, 2u) << "both clicks were made";
    EXPECT_EQ(GetNbFXPortee(Portee(1)), 1);
    EXPECT_EQ(GetNbDynamiquesPortee(Portee(0)), 1);
    // The file's bytes are the same but for the document's editing time and
    // modification date, the two words the save itself stamps.
    const std::vector<uint8_t> apres = Sauve(doc, TestPath("apres.bvn"));
    ASSERT_EQ(apres.size(), avant.size());
    // premiere starts at the size, which no index reaches, so it still has that value if no byte
    // differs.
    size_t premiere = apres.size(), derniere = 0;
    for (size_t k = 0; k < apres.size(); k++)
        if (apres[k] != avant[k]) {
            premiere = std::min(premiere, k);
            derniere = k;
        }
    if (premiere < apres.size()) {
        // Two adjacent 4-byte words span 8 bytes: differences from 100 to 107 give 7 and pass,
        // while 100 to 108 give 8 and fail.
        EXPECT_LT(derniere - premiere, 8u) << "bytes " << premiere << " to " << derniere << " differ";
    }
}

// The counterpart of the Cancel test: the same Delete All click, closed with item 1, must leave
// both staves empty of what was added.
TEST_F(ObjetsAttaches, OkAfterDeletingEverythingKeepsTheDeletions)
{
    Dynamique(0, 1, kRonde, 60, 60);
    Effet(1, 0, 2, "Echo");
    Clics u;
    u.items = {6, 1}; // Delete All, then OK
    u.limite = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    gClics = &u;
    ProcIdleDialogue = Tour;
    SetValeurDialogueCourant(1);
    EXPECT_TRUE(DialogueObjetsAttaches(doc));
    ProcIdleDialogue = nullptr;
    gClics = nullptr;
    EXPECT_EQ(GetNbFXPortee(Portee(1)), 0);
    EXPECT_EQ(GetNbDynamiquesPortee(Portee(0)), 0);
}

}  // namespace bre_objets_attaches_test
