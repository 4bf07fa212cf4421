// Tabbed dialogs: the page table skips empty and filtered entries, page
// requests by number and title, page turning and the page check, nesting,
// and the accordion editor that runs on them.
#include "DialoguesOnglets.h"

#include "BreDialogue.h"
#include "BreItems.h"
#include "BreOuvreSauve.h"
#include "ControlData.h"
#include "ControlDefs.h"
#include "Controls.h"
#include "DefAccordeonEdition.h"
#include "DialoguesApplicationTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "PngArtifacts.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace dialogues_onglets_test {

namespace {

const ResType kTong = TELO_FOURCC('T', 'o', 'n', 'g');
const ResType kOngl = TELO_FOURCC('O', 'n', 'g', 'l');
const int16_t kDialogue = 1004;

Handle VersHandle(const std::vector<uint8_t> &octets)
{
    Handle h = NewHandle((Size)octets.size());
    memcpy(*h, octets.data(), octets.size());
    return h;
}

void Mot(std::vector<uint8_t> &v, int16_t n)
{
    v.push_back((uint8_t)((uint16_t)n >> 8));
    v.push_back((uint8_t)n);
}

struct Etape {
    int16_t item;                                         // forced on this turn, 0 none
    std::function<void(ContexteDialogue *)> avant; // run first, may be empty
};

std::vector<Etape> gScript;
size_t gTour;
std::vector<int16_t> gInits;  // page identifiers given to the init callback
std::vector<std::string> gTitres; // titles of the table at each init

void Pilote(ContexteDialogue *contexte, int16_t *, Point *, EventRecord *)
{
    if (gTour < gScript.size()) {
        // A copy: a step may replace the script while it runs.
        const Etape etape = gScript[gTour];
        if (etape.avant)
            etape.avant(contexte);
        if (etape.item)
            SetChoixDialogueForce(etape.item, 0);
    } else {
        SetChoixDialogueForce(2, 0);
    }
    gTour++;
}

void Init(ContexteDialogue *, int16_t page, Handle table)
{
    gInits.push_back(page);
    int16_t nb = 0, courant = 0;
    GetTablePagesOnglets(&nb, &courant);
    EXPECT_EQ(GetTablePagesOnglets(nullptr, nullptr), table);
    gTitres.push_back(((PageOnglet *)*table)[courant].titre);
}

Boolean gRefuse;
int gLectures;
Boolean Lit(ContexteDialogue *, int16_t, Boolean accepte)
{
    if (accepte)
        gLectures++;
    return !gRefuse || !accepte;
}

struct DialoguesOnglets : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gScript.clear();
        gTour = 0;
        gInits.clear();
        gTitres.clear();
        gRefuse = false;
        gLectures = 0;
        ProcIdleDialogue = Pilote;
        // A page list of five entries, the second empty: 'Ongl' 9001..9004
        // reuse the accordion editor's item lists.
        const std::string chemin = std::string(getenv("TMPDIR")) + "/onglets.rsr";
        CreateResFile(chemin.c_str());
        const int16_t ref = OpenResFile(chemin.c_str());
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        std::vector<uint8_t> tong;
        for (int16_t n : {5, 9001, 0, 9002, 9003, 9004})
            Mot(tong, n);
        AddResource(VersHandle(tong), kTong, 9000, "");
        const char *titres[] = {"One", "Three", "Four", "Five"};
        for (int i = 0; i < 4; i++) {
            std::vector<uint8_t> ongl(titres[i], titres[i] + strlen(titres[i]) + 1);
            Mot(ongl, (int16_t)(1004 + i % 3));
            AddResource(VersHandle(ongl), kOngl, (int16_t)(9001 + i), "");
        }
    }

    Boolean Lance(int16_t *page, int16_t tong = 9000)
    {
        return OuvreDialogueOnglets(kDialogue, tong, 3, page, Init, Lit, nullptr, nullptr, nullptr, nullptr, nullptr,
                                    true, nullptr);
    }
};

TEST_F(DialoguesOnglets, ARequestedPositionCountsOnlyTheKeptPages)
{
    // Position 3 in the list is the third kept page, since entry 1 is empty.
    DemandePageOnglet(3);
    int16_t page = 0;
    EXPECT_FALSE(Lance(&page));
    ASSERT_FALSE(gInits.empty());
    EXPECT_EQ(gInits[0], 3);
    EXPECT_EQ(gTitres[0], "Four");
    EXPECT_EQ(page, 2);
}

TEST_F(DialoguesOnglets, RequestsFallBackToTheNumberThenToTheCallersPage)
{
    struct Cas {
        const char *titre;
        int16_t numero;
        int16_t pageAppelant;
        int16_t attendue; // page identifier shown first
    } cas[] = {
        {"Five", -1, 0, 4},   // a title wins
        {"Nothing", 2, 0, 2}, // no such title: the number
        {"", -1, 1, 2},       // no request: the caller's page index
        {"", 0, 1, 2},        // a requested page 0 falls back too
    };
    for (const Cas &c : cas) {
        gInits.clear();
        gTour = 0;
        if (c.numero >= 0)
            DemandePageOnglet(c.numero);
        if (c.titre[0])
            DemandePageOngletNom(c.titre);
        int16_t page = c.pageAppelant;
        Lance(&page);
        ASSERT_FALSE(gInits.empty()) << c.titre;
        EXPECT_EQ(gInits[0], c.attendue) << c.titre << " " << c.numero;
    }
    // Both requests were consumed.
    EXPECT_EQ(PageOngletDemandee(9000), -1);
    EXPECT_EQ(ChercheOngletNom(9000, "Three"), 2);
    EXPECT_EQ(ChercheOngletNom(9000, "None"), -1);
    EXPECT_EQ(ChercheOngletNom(4321, "One"), -1);
}

TEST_F(DialoguesOnglets, PagesTurnRoundAndTheCheckCanKeepThePage)
{
    // Previous from the first page goes to the last, next from there back
    // to the first; a refused check keeps the page on a turn and on OK.
    gScript = {{kItemOngletPrecedent, nullptr},
               {kItemOngletSuivant, nullptr},
               {kItemOngletSuivant, [](ContexteDialogue *) { gRefuse = true; }},
               {1, nullptr},
               {0, [](ContexteDialogue *c) {
                    int16_t courant = -1;
                    GetTablePagesOnglets(nullptr, &courant);
                    EXPECT_EQ(courant, 0);
                    EXPECT_TRUE(c->dialogue->visible);
                    gRefuse = false;
                }},
               {1, nullptr}};
    int16_t page = 0;
    EXPECT_TRUE(Lance(&page));
    EXPECT_EQ(gInits, (std::vector<int16_t>{0, 4, 0}));
    EXPECT_EQ(page, 0);
    EXPECT_EQ(gLectures, 5);
}

TEST_F(DialoguesOnglets, ClickingATabShowsItsPage)
{
    gScript = {{0, [](ContexteDialogue *c) {
                    int16_t type = 0;
                    Handle h = nullptr;
                    Rect r;
                    GetDItem(c->dialogue, kItemBandeOnglets, &type, &h, &r);
                    ASSERT_NE(h, nullptr);
                    ControlTabInfoRec info;
                    Size taille = 0;
                    ASSERT_EQ(GetControlData((ControlHandle)h, 4, kControlTabInfoTag, sizeof info, &info, &taille),
                              noErr);
                    EXPECT_STREQ(info.name, "Five");
                    EXPECT_EQ(GetCtlValue((ControlHandle)h), 1);
                    EXPECT_TRUE(GetOngletActif((ControlHandle)h, 1));
                    SetOngletActif((ControlHandle)h, 1, false);
                    EXPECT_FALSE(GetOngletActif((ControlHandle)h, 1));
                    SetCtlValue((ControlHandle)h, 3); // the user picks the third tab
                }},
               {kItemBandeOnglets, nullptr},
               {2, nullptr}};
    int16_t page = 0;
    EXPECT_FALSE(Lance(&page));
    EXPECT_EQ(gInits, (std::vector<int16_t>{0, 3}));
    EXPECT_EQ(page, 2);
}

TEST_F(DialoguesOnglets, ANestedDialogLeavesTheOuterTableIntact)
{
    gScript = {{kItemOngletSuivant, nullptr},
               {0, [](ContexteDialogue *) {
                    Handle avant = GetTablePagesOnglets(nullptr, nullptr);
                    const size_t tour = gTour;
                    std::vector<Etape> externe = gScript;
                    gScript = {};
                    gTour = 100; // the inner dialog is cancelled at once
                    int16_t page = 0;
                    OuvreDialogueOnglets(kDialogue, 1004, 3, &page, nullptr, nullptr, nullptr, nullptr, nullptr,
                                         nullptr, nullptr, true, nullptr);
                    gScript = externe;
                    gTour = tour;
                    int16_t nb = 0, courant = 0;
                    EXPECT_EQ(GetTablePagesOnglets(&nb, &courant), avant);
                    EXPECT_EQ(nb, 4);
                    EXPECT_EQ(courant, 1);
                }},
               {1, nullptr}};
    int16_t page = 0;
    EXPECT_TRUE(Lance(&page));
    EXPECT_EQ(page, 1);
    EXPECT_EQ(GetTablePagesOnglets(nullptr, nullptr), nullptr);
}

TEST_F(DialoguesOnglets, AMissingPageListOrNoKeptPageIsACancel)
{
    int16_t page = 0;
    EXPECT_FALSE(Lance(&page, 4321));
    EXPECT_TRUE(gInits.empty());
}

// The accordion editor: names typed on the first page, a bass button on
// the second and treble pitches on the third come back in the definition
// on OK; a pitch that is no note keeps the third page open.
int16_t ItemDroite(int ligne, int rangee, bool tire) { return (int16_t)(14 + 7 * ligne + 1 + 2 * rangee + (tire ? 1 : 0)); }

TEST_F(DialoguesOnglets, TheAccordionEditorReadsEveryPageBackOnOk)
{
    gScript = {{0, [](ContexteDialogue *c) {
                    char texte[256];
                    GetTexteItem(c->dialogue, 9, texte);
                    EXPECT_STREQ(texte, "Ancien");
                    SetTexteItem(c->dialogue, 9, "Diatonique");
                    SetTexteItem(c->dialogue, 12, "Pousse");
                }},
               {kItemOngletSuivant, nullptr},
               {0, [](ContexteDialogue *c) {
                    char texte[256];
                    GetTexteItem(c->dialogue, 9, texte); // push letter of row 0, rank 0
                    EXPECT_STREQ(texte, "P");
                    SetTexteItem(c->dialogue, 9 + 18 * 2 + 6 * 1 + 1, "Do"); // row 2, rank 1, push note
                }},
               {kItemOngletSuivant, nullptr},
               {0, [](ContexteDialogue *c) {
                    SetTexteItem(c->dialogue, ItemDroite(0, 0, false), "C4");
                    SetTexteItem(c->dialogue, ItemDroite(3, 1, true), "zz");
                }},
               {1, nullptr},
               {0, [](ContexteDialogue *c) {
                    int16_t courant = -1;
                    GetTablePagesOnglets(nullptr, &courant);
                    EXPECT_EQ(courant, 2); // refused: still on the treble page
                    SetTexteItem(c->dialogue, ItemDroite(3, 1, true), "E4");
                }},
               {1, nullptr}};
    DefAccordeon def;
    memset(&def, 0, sizeof def);
    strcpy(def.nomFr, "Ancien");
    def.baseNum = 1;
    // The refusal's report would wait for the user in an alert.
    const Boolean silencieux = SetModeSilencieux(true);
    ASSERT_TRUE(EditeDefinitionAccordeon(&def));
    SetModeSilencieux(silencieux);
    EXPECT_STREQ(def.nomFr, "Diatonique");
    EXPECT_STREQ(def.libPousse, "Pousse");
    EXPECT_STREQ(def.mainGauche[2][1].notePousse, "Do");
    EXPECT_EQ(def.nbRangeesMainGauche, 2);
    EXPECT_EQ(def.mainDroite[0][0].pousse, 60);
    EXPECT_EQ(def.mainDroite[3][1].tire, 64);
    EXPECT_EQ(def.nbRangeesMainDroite, 2);
}

TEST_F(DialoguesOnglets, CancellingTheAccordionEditorLeavesTheDefinition)
{
    gScript = {{0, [](ContexteDialogue *c) { SetTexteItem(c->dialogue, 9, "Autre"); }}, {8, nullptr}, {2, nullptr}};
    DefAccordeon def;
    memset(&def, 0, sizeof def);
    strcpy(def.nomFr, "Ancien");
    EXPECT_FALSE(EditeDefinitionAccordeon(&def));
    EXPECT_STREQ(def.nomFr, "Ancien");
}

Boolean gModifiee[5];
Boolean Modifiee(ContexteDialogue *, int16_t entree) { return entree >= 0 && entree < 5 && gModifiee[entree]; }

TEST_F(DialoguesOnglets, TheSideListRunnerMarksModifiedPagesAndTurnsWithTheArrows)
{
    memset(gModifiee, 0, sizeof gModifiee);
    std::vector<std::string> titres;
    auto Titre = [&](ContexteDialogue *c) {
        char t[256];
        GetWTitle(c->dialogue, t);
        titres.push_back(t);
    };
    std::vector<int> marques;
    auto Marques = [&](ContexteDialogue *) {
        int16_t nb = 0;
        Handle table = GetTablePagesOnglets(&nb, nullptr);
        int n = 0;
        for (int16_t i = 0; i < nb; i++)
            n = n * 10 + ((PageOnglet *)*table)[i].modifie;
        marques.push_back(n);
    };
    gScript = {{0, [&](ContexteDialogue *c) { Titre(c); gModifiee[3] = true; }},
               {kItemOngletSuivant, nullptr}, // a turn after an item: the flags are compared
               {0, [&](ContexteDialogue *c) { Titre(c); Marques(c); }},
               {kItemOngletPrecedent, nullptr},
               {kItemOngletPrecedent, [&](ContexteDialogue *) { gModifiee[3] = false; }},
               {0, [&](ContexteDialogue *c) { Titre(c); Marques(c); }},
               {kItemOngletSuivant, [](ContexteDialogue *) { gRefuse = true; }},
               {0, [&](ContexteDialogue *c) { Titre(c); gRefuse = false; }},
               {1, nullptr}};
    int16_t page = 0;
    EXPECT_TRUE(ExecuteDialogueListeOnglets(kDialogue, 9000, 3, &page, Init, Lit, nullptr, nullptr, nullptr, Modifiee,
                                            nullptr, nullptr));
    ASSERT_EQ(titres.size(), 4u);
    EXPECT_NE(titres[0].find(": One"), std::string::npos) << titres[0];
    EXPECT_NE(titres[1].find(": Three"), std::string::npos) << titres[1];
    EXPECT_EQ(titres[1].find("One"), std::string::npos) << "the old page's title replaced: " << titres[1];
    EXPECT_NE(titres[2].find(": Five"), std::string::npos) << "previous from the first is the last";
    EXPECT_NE(titres[3].find(": Five"), std::string::npos) << "a refused check keeps the page";
    EXPECT_EQ(marques, (std::vector<int>{10, 0})) << "page 'Four' (entry 3) marked, then unmarked";
    EXPECT_EQ(page, 3);
    EXPECT_EQ(gInits, (std::vector<int16_t>{0, 2, 0, 4}));
}

// The side list as the screen shows it: its rows carry the page titles in
// dark text, and the selected row's colour stays in its row (it once
// became the ground of everything the dialog erased after it).
bool VertSelection(const uint8_t *p) { return p[1] > 200 && p[0] < 80 && p[2] < 80; }

TEST_F(DialoguesOnglets, TheSideListShowsThePageTitlesAndKeepsItsSelectionColourInItsRow)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    int sombres = -1, verts = -1;
    gScript = {{0, nullptr},
               {0,
                [&](ContexteDialogue *c) {
                    DrawDialog(c->dialogue);
                    PumpUntil([] { return true; });
                    Rect r;
                    GetRectItem(c->dialogue, kItemBandeOnglets, &r);
                    InsetRect(&r, 3, 3);
                    // Clear of the scroll bar at the right.
                    r.right = (int16_t)(r.right - 16);
                    ScreenImage image;
                    ASSERT_TRUE(CaptureWindow(MainWindowId(), image));
                    WritePngArtifact("side-list.png", image.width, image.height, image.rgb);
                    _SetPort(GetDialogPort(c->dialogue));
                    sombres = verts = 0;
                    for (int16_t v = r.top; v < r.bottom; v++)
                        for (int16_t h = r.left; h < r.right; h++) {
                            Point g = {v, h};
                            LocalToGlobal(&g);
                            if (g.h < 0 || g.v < 0 || g.h >= image.width || g.v >= image.height)
                                continue;
                            const uint8_t *p = image.At(g.h, g.v);
                            // The titles' first letters: the first four rows'
                            // left 20 pixels, where no other item lies.
                            sombres += v < r.top + 4 * 16 && h < r.left + 20 && p[0] < 96 && p[1] < 96 && p[2] < 96;
                            // Below the first row, the selected one.
                            verts += v >= r.top + 16 && VertSelection(p);
                        }
                }},
               {2, nullptr}};
    int16_t page = 0;
    ExecuteDialogueListeOnglets(kDialogue, 9000, 3, &page, Init, Lit, nullptr, nullptr, nullptr, nullptr, nullptr,
                                nullptr);
    // Two or three letters of each of four titles at 9 points.
    EXPECT_GT(sombres, 30) << "the page list shows no titles";
    EXPECT_EQ(verts, 0) << "the selection colour painted outside the selected row";
}

} // namespace

}  // namespace dialogues_onglets_test
