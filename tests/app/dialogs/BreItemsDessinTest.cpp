// The item kit's drawing procedures and layout operations, and the themed
// item faces: procedures installed on user items, snapshots of item
// rectangles, label placement, the duration glyphs drawn into an offscreen
// (written as PNG), text buttons and key names, and the shipped pictures
// those procedures draw: the item background and the icon-button plates.
#include "BreItems.h"
#include "BreAlertes.h"
#include "BreDivers.h"
#include "BreDossiers.h"
#include "BreUserPanes.h"
#include "SIMAGES.h"

#include "CompatAccessors.h"
#include "ControlData.h"
#include "Controls.h"
#include "DessinTestSupport.h"
#include "DialogTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Dialogs.h"
#include "Icons.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "PngArtifacts.h"
#include "Resources.h"
#include "Windows.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace bre_items_dessin_test {

namespace {

using namespace dialogtest;

enum : uint8_t { kStatique = 8, kEdite = 16, kUtilisateur = 0, kBouton = 4 };
const int16_t kIdDitl = 9100;

Rect RectDe(int top, int left, int bottom, int right)
{
    return Rect{(int16_t)top, (int16_t)left, (int16_t)bottom, (int16_t)right};
}

class ItemsDessin : public ::testing::Test {
protected:
    void SetUp() override
    {
        StartPixelTests();
        qd.screenBits.bounds = Rect{0, 0, 768, 1024};
        InitWindows();
        InitDialogs(nullptr);
        RegisterDefinitions({23, 17, 18, 62});
        automatiques = SetAlertesAutomatiques(true);
        RemetAZeroRapportsErreurs();
        UsePrivateFontConfig();
        TeloGetFontList();
    }
    void TearDown() override
    {
        if (d)
            DisposDialog(d);
        if (fichier > 0)
            CloseResFile(fichier);
        SetAlertesAutomatiques(automatiques);
    }
    // The dialog, its item list also stored as 'DITL' kIdDitl.
    void Ouvre(const std::vector<DitlItem> &items)
    {
        const std::string chemin = std::string(getenv("TMPDIR")) + "/items.rsr";
        CreateResFile(chemin.c_str());
        fichier = OpenResFile(chemin.c_str());
        ASSERT_GT(fichier, 0);
        UseResFile(fichier);
        AddResource(MakeDITL(items), TELO_FOURCC('D', 'I', 'T', 'L'), kIdDitl, "");
        Rect bornes = {100, 100, 400, 500};
        d = NewDialog(nullptr, &bornes, "items", false, 1, (WindowPtr)(intptr_t)-1, false, 0, MakeDITL(items));
        ASSERT_NE(d, nullptr);
    }
    Rect RectItem(int16_t item)
    {
        Rect r;
        GetRectItem(d, item, &r);
        return r;
    }

    DialogPtr d = nullptr;
    int16_t fichier = 0;
    Boolean automatiques = false;
};

int gAppels = 0;
void Procedure(DialogPtr, int16_t) { gAppels++; }

} // namespace

// A procedure goes only onto a user item, and storing it leaves the item's
// rectangle alone; any other item is reported and keeps its drawing.
TEST_F(ItemsDessin, ProceduresGoOnlyOntoUserItems)
{
    Ouvre({{RectDe(20, 20, 40, 120), kUtilisateur, ""}, {RectDe(50, 20, 70, 120), kStatique, "label"}});
    const Rect avant = RectItem(1);
    DefAfficheItem(d, 1, Procedure);
    int16_t type = -1;
    Handle h = nullptr;
    Rect r;
    GetDItem(d, 1, &type, &h, &r);
    EXPECT_EQ((void *)h, (void *)Procedure);
    EXPECT_EQ(RectItem(1).left, avant.left);
    EXPECT_EQ(RectItem(1).top, avant.top);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);

    DefAfficheItem(d, 2, Procedure);
    ASSERT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_EQ(std::string(GetDernierRapportErreur()), "DefAfficheItem err Item 2");
    GetDItem(d, 2, &type, &h, &r);
    EXPECT_NE((void *)h, (void *)Procedure);
    DisposeProcsItems(d, kIdDitl);
}

// The snapshot keeps the dialog's rectangle in entry 0 and moves every item
// entry so that the leftmost item begins at the given left.
TEST_F(ItemsDessin, AlignedSnapshotMovesItemEntriesOnly)
{
    Ouvre({{RectDe(20, 30, 40, 120), kBouton, "A"}, {RectDe(50, 20, 70, 90), kStatique, "b"},
           {RectDe(80, 60, 100, 200), kEdite, "c"}});
    Handle brut = SauveRectsItems(d, kIdDitl);
    Handle aligne = SauveRectsItemsAlignes(d, kIdDitl, 4);
    ASSERT_NE(brut, nullptr);
    ASSERT_NE(aligne, nullptr);
    ASSERT_EQ(GetTailleHandle(aligne), (Size)(4 * sizeof(Rect)));
    const Rect *b = (const Rect *)*brut, *a = (const Rect *)*aligne;
    EXPECT_EQ(memcmp(&a[0], &b[0], sizeof(Rect)), 0) << "entry 0 is the dialog's rectangle";
    for (int i = 1; i <= 3; i++) {
        EXPECT_EQ(a[i].left, b[i].left - 16) << i;
        EXPECT_EQ(a[i].right, b[i].right - 16) << i;
        EXPECT_EQ(a[i].top, b[i].top) << i;
    }
    EXPECT_EQ(a[2].left, 4);
    DisposeHandleMem(brut);
    DisposeHandleMem(aligne);
}

// Of two labels on the item's line the nearer one is placed, 6 pixels left
// of the item and centred on its line; a label whose middle lies above the
// item is not a candidate.
TEST_F(ItemsDessin, TheNearerLabelOnTheLineIsPlaced)
{
    Ouvre({{RectDe(100, 200, 120, 300), kEdite, "field"},
           {RectDe(102, 20, 118, 80), kStatique, "Far"},
           {RectDe(104, 100, 116, 180), kStatique, "Near"},
           {RectDe(70, 150, 90, 190), kStatique, "Above"}});
    const Rect loin = RectItem(2), dessus = RectItem(4);
    PlaceEtiquetteItem(d, kIdDitl, 1);
    const Rect pres = RectItem(3);
    const int16_t largeur = GetLargeurTexteItem(d, 3);
    EXPECT_GT(largeur, 0);
    EXPECT_EQ(pres.right, 200 - 6);
    EXPECT_EQ(pres.right - pres.left, largeur);
    EXPECT_EQ(pres.top, 110 - 12 / 2);
    const Rect loinApres = RectItem(2), dessusApres = RectItem(4);
    EXPECT_EQ(memcmp(&loinApres, &loin, sizeof(Rect)), 0);
    EXPECT_EQ(memcmp(&dessusApres, &dessus, sizeof(Rect)), 0);
}

// The glyphs of a duration: its base value's note or rest, the dots of a
// dotted or double-dotted value, the triplet mark.
TEST(GlyphesDuree, BaseValueDotsAndTripletMark)
{
    struct Cas {
        int32_t duree;
        bool silence;
        int glyphe, image, points;
        bool triolet;
        int taille;
    } cas[] = {
        {26880, false, 113, 0, 0, true, 108},  // triplet quarter
        {35280, false, 101, 0, 2, false, 108}, // double-dotted eighth
        {60480, false, 113, 0, 1, false, 108}, // dotted quarter
        {40320, true, 206, 0, 0, false, 108},
        {120960, true, 0, 394, 1, false, 108}, // dotted half rest: an image
        {3780, true, 244, 0, 1, false, 72},    // dotted 64th rest, small
        {645120, false, 221, 0, 0, false, 108},
    };
    for (const Cas &c : cas) {
        GlyphesDuree g;
        ASSERT_TRUE(GetGlyphesDuree(c.duree, c.silence, &g)) << c.duree;
        EXPECT_EQ(g.glyphe, c.glyphe) << c.duree;
        EXPECT_EQ(g.image, c.image) << c.duree;
        EXPECT_EQ(g.points, c.points) << c.duree;
        EXPECT_EQ((bool)g.triolet, c.triolet) << c.duree;
        EXPECT_EQ(g.taille, c.taille) << c.duree;
    }
    GlyphesDuree g;
    EXPECT_FALSE(GetGlyphesDuree(12345, false, &g));
    ASSERT_TRUE(GetGlyphesDuree(120960, true, &g));
    EXPECT_EQ(g.decalageH, 24);
    EXPECT_EQ(g.decalageV, -6);
}

namespace {
// The ink of a duration drawn into a 90 x 150 item, inside its frame.
uint32_t EncreDuree(int32_t duree, bool actif, const char *png)
{
    Offscreen32 off(90, 150);
    Rect r = {0, 0, 150, 90};
    DessineDureeDansRect(&r, duree, actif, false);
    WritePortArtifact(png, off.port, 90, 150);
    uint32_t encre = 0;
    for (int y = 4; y < 146; y++)
        for (int x = 4; x < 86; x++)
            encre += Encre(off.port, x, y) > 300 ? 1 : 0;
    return encre;
}
} // namespace

// Drawn for real: the triplet quarter carries more ink than the plain
// quarter (its mark), the double-dotted eighth more than the eighth; a
// disabled item shows only its frame.
TEST(DureeItem, TripletMarkDotsAndDisabledItem)
{
    PrepareMusique();
    const uint32_t noire = EncreDuree(40320, true, "duree-noire.png");
    const uint32_t triolet = EncreDuree(26880, true, "duree-triolet.png");
    const uint32_t croche = EncreDuree(20160, true, "duree-croche.png");
    const uint32_t pointee = EncreDuree(35280, true, "duree-croche-double-pointee.png");
    EXPECT_GT(noire, 50u);
    EXPECT_GT(triolet, noire);
    EXPECT_GT(pointee, croche);
    EXPECT_EQ(EncreDuree(40320, false, "duree-inactive.png"), 0u);
}

// A size-2 text button draws nothing; the sizes that have a button draw.
TEST(BoutonTexte, SizeTwoDrawsNothing)
{
    StartPixelTests();
    for (int16_t taille : {0, 1, 2, 3}) {
        Offscreen32 off(80, 30);
        Rect r = {2, 2, 26, 78};
        DessineBoutonTexte(nullptr, &r, "OK", false, false, taille);
        uint32_t encre = 0;
        for (int y = 0; y < 30; y++)
            for (int x = 0; x < 80; x++)
                encre += Encre(off.port, x, y);
        if (taille == 2)
            EXPECT_EQ(encre, 0u);
        else
            EXPECT_GT(encre, 0u) << taille;
    }
}

namespace {
// The pixels of an 80 x 30 offscreen after `dessine` drew into it.
std::vector<uint32_t> Pixels(void (*dessine)(DialogPtr), DialogPtr d)
{
    Offscreen32 off(80, 30);
    dessine(d);
    std::vector<uint32_t> p;
    for (int y = 0; y < 30; y++)
        for (int x = 0; x < 80; x++)
            p.push_back(Encre(off.port, x, y));
    return p;
}
} // namespace

// An item button drawn pressed shows the pressed face while its item is
// enabled; once the item is disabled, pressed or not it shows the one
// inactive face. Style 2 installs nothing; style 1 the small button.
TEST_F(ItemsDessin, ADisabledItemButtonIsInactiveEvenPressed)
{
    Ouvre({{RectDe(2, 2, 26, 78), kUtilisateur, ""}, {RectDe(40, 2, 64, 78), kUtilisateur, ""}});
    const auto enfonce = [](DialogPtr d) { DessineTexteItemAvecLibelle(d, 1, true, kBoutonNormal); };
    const auto relache = [](DialogPtr d) { DessineTexteItemAvecLibelle(d, 1, false, kBoutonNormal); };
    const std::vector<uint32_t> actifEnfonce = Pixels(enfonce, d), actifRelache = Pixels(relache, d);
    EXPECT_NE(actifEnfonce, actifRelache);
    ActiveItem(d, 1, 0);
    const std::vector<uint32_t> inactifEnfonce = Pixels(enfonce, d), inactifRelache = Pixels(relache, d);
    EXPECT_EQ(inactifEnfonce, inactifRelache);
    EXPECT_NE(inactifEnfonce, actifEnfonce);
    EXPECT_NE(inactifEnfonce, actifRelache);

    int16_t type = 0;
    Handle avant = nullptr, h = nullptr;
    Rect r;
    GetDItem(d, 2, &type, &avant, &r);
    InstalleDessinItemType(d, 2, 2);
    GetDItem(d, 2, &type, &h, &r);
    EXPECT_EQ(h, avant);
    InstalleDessinItemType(d, 2, kBoutonPetit);
    GetDItem(d, 2, &type, &h, &r);
    EXPECT_EQ((void *)h, (void *)DessineItemBoutonPetit);
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    DisposeProcsItems(d, kIdDitl);
}

// A pane put in an item's place draws a group frame 2 pixels inside the
// item, and nothing on the item's own edge or at its centre.
TEST_F(ItemsDessin, AUserPaneFramesItsItemAsAGroup)
{
    Ouvre({{RectDe(10, 10, 70, 90), kUtilisateur, ""}});
    InstalleUserPane(d, 1);
    ControlHandle pane = nullptr;
    ASSERT_EQ(GetDialogItemAsControl(d, 1, &pane), noErr);
    ASSERT_NE(pane, nullptr);
    ControlUserPaneDrawProcPtr dessin = nullptr;
    ASSERT_EQ(GetControlData(pane, 0, kControlDrawProcTag, (Size)sizeof dessin, &dessin, nullptr), noErr);
    ASSERT_EQ(dessin, (ControlUserPaneDrawProcPtr)DessineCadreGroupe);
    Offscreen32 off(100, 80);
    dessin(pane, 0);
    WritePortArtifact("cadre-groupe.png", off.port, 100, 80);
    uint32_t cadre = 0;
    for (int x = 14; x < 86; x++)
        cadre += Encre(off.port, x, 12) + Encre(off.port, x, 67);
    EXPECT_GT(cadre, 0u) << "the frame along the inset top and bottom";
    for (int x = 0; x < 100; x++)
        EXPECT_EQ(Encre(off.port, x, 9), 0u) << x;
    EXPECT_EQ(Encre(off.port, 50, 40), 0u);
}

// Key names: letter in any case, then "#" or "b", then "m" for minor.
TEST(NomTonalite, LetterAccidentalAndMode)
{
    struct Cas {
        const char *nom;
        int tonique, alteration, mode;
    } cas[] = {{"bbm", 6, kAlterationBemol, 0}, {"C#", 0, kAlterationDiese, 1}, {"H", 0, 0, 1},
               {"e", 2, 0, 1},                   {"FM", 3, 0, 0},                 {nullptr, 0, 0, 1}};
    for (const Cas &c : cas) {
        TonaliteNommee t;
        LitNomTonalite(c.nom, &t);
        EXPECT_EQ(t.tonique, c.tonique) << (c.nom ? c.nom : "null");
        EXPECT_EQ(t.alterationTonique, c.alteration) << (c.nom ? c.nom : "null");
        EXPECT_EQ(t.mode, c.mode) << (c.nom ? c.nom : "null");
    }
    // The scale as the key signatures spell it (1 sharp, 3 flat): B flat
    // minor has five flats, B E A D G; F sharp major six sharps; E minor
    // one; A minor none.
    const struct {
        const char *nom;
        std::vector<int> codes;
    } gammes[] = {{"bbm", {0, 3, 3, 0, 3, 3, 3}},
                  {"F#", {1, 1, 1, 1, 1, 1, 0}},
                  {"em", {0, 0, 0, 1, 0, 0, 0}},
                  {"am", {0, 0, 0, 0, 0, 0, 0}}};
    for (const auto &g : gammes) {
        TonaliteNommee t;
        LitNomTonalite(g.nom, &t);
        EXPECT_EQ(std::vector<int>(t.alterations, t.alterations + 7), g.codes) << g.nom;
    }
}

// The rest kinds have fixed names, whatever the note-name setting, and
// the setting is left as it was.
TEST(NomNote, RestKindsHaveFixedNames)
{
    char texte[64];
    NomNoteEtiquette(true, -4, 0, true, texte);
    EXPECT_STREQ(texte, "RepeatTwoBars");
    NomNoteEtiquette(false, -1, 0, false, texte);
    EXPECT_STREQ(texte, "Rest");
}

namespace {
const ResType kCicn = TELO_FOURCC('c', 'i', 'c', 'n');

// A light shade of the plates: each channel within [lo, hi], blue a
// little above red and green, fully opaque.
bool Plaque(Px p, int lo, int hi)
{
    return p.r >= lo && p.r <= hi && p.g == p.r && p.b >= p.r && p.b <= p.r + 16 && p.a == 255;
}
} // namespace

// The installation's pictures, as a user sees them: the item background
// (picture 305 of the interface image sets) fills a visible user item,
// light and shaded from top to bottom, and nothing outside it; a hidden
// item draws nothing. Under the mouse an icon button's background is the
// colour icon 131 (off) or the darker 132 (on), which the application's
// resource file holds in its own 'cicn' form as well.
TEST_F(ItemsDessin, ShippedItemBackgroundAndIconButtonPlates)
{
    const char *build = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(build, nullptr);
    FixeDossierInstallation(build);
    InitPreferencesJeuxIcones();
    ChargeImagesInterface();
    Ouvre({{RectDe(10, 10, 58, 74), kUtilisateur, ""}});

    {
        Offscreen32 off(100, 80);
        DessineItemFond(d, 1);
        WritePortArtifact("fond-item-305.png", off.port, 100, 80);
        EXPECT_TRUE(Plaque(Get(off.port, 40, 20), 200, 245)) << Get(off.port, 40, 20);
        EXPECT_GT(Get(off.port, 40, 14).r, Get(off.port, 40, 52).r); // shaded downwards
        EXPECT_EQ(Get(off.port, 40, 10), Grey(255)); // the white top edge
        EXPECT_EQ(Get(off.port, 5, 5), Grey(255));
        EXPECT_EQ(Get(off.port, 80, 30), Grey(255));
    }
    {
        MontreItem(d, 1, 0);
        Offscreen32 off(100, 80);
        DessineItemFond(d, 1);
        for (int y = 0; y < 80; y += 4)
            for (int x = 0; x < 100; x += 4)
                ASSERT_EQ(Get(off.port, x, y), Grey(255)) << x << "," << y;
    }

    // The application's resource file holds the three colour icons; copied
    // under ids no image file overrides, they decode from the resource
    // itself, 32 x 32, the corners of the button plates left transparent.
    const std::string tivane = std::string(build) + "/Rsrc/Tivane.rsr";
    const int16_t application = OpenResFile(tivane.c_str());
    ASSERT_GT(application, 0) << tivane;
    struct Icone {
        int16_t id;
        int lo, hi;
        bool coinsTransparents;
    } icones[] = {{131, 215, 235, true}, {132, 165, 185, true}, {305, 215, 235, false}};
    for (const Icone &icone : icones) {
        UseResFile(application);
        Handle res = Get1Resource(kCicn, icone.id);
        ASSERT_NE(res, nullptr) << icone.id;
        Handle copie = HandToHandMem(res, kCicn);
        ASSERT_NE(copie, nullptr);
        UseResFile(fichier);
        const int16_t id = (int16_t)(9000 + icone.id);
        AddResource(copie, kCicn, id, "");
        CIconHandle c = GetCIcon(id);
        ASSERT_NE(c, nullptr) << icone.id;
        EXPECT_FALSE(TeloIsImageBackedCIcon(c));
        const Rect b = (*c)->iconPMap.bounds;
        EXPECT_EQ(b.right - b.left, 32);
        EXPECT_EQ(b.bottom - b.top, 32);
        Offscreen32 off(32, 32);
        Rect r = {0, 0, 32, 32};
        PlotCIcon(&r, c);
        DisposCIcon(c);
        EXPECT_TRUE(Plaque(Get(off.port, 16, 16), icone.lo, icone.hi)) << icone.id << Get(off.port, 16, 16);
        EXPECT_EQ(Get(off.port, 31, 31) == Grey(255), icone.coinsTransparents) << icone.id << Get(off.port, 31, 31);
    }

    // Drawn under the mouse: the plates; otherwise the theme's button.
    UseResFile(application);
    const Boolean sousSouris = DessinSousSouris();
    Px centres[2][2];
    for (int survol = 0; survol < 2; survol++)
        for (int allume = 0; allume < 2; allume++) {
            SetDessinSousSouris((Boolean)survol);
            Offscreen32 off(40, 40);
            Rect r = {4, 4, 36, 36};
            DessineFondBoutonIcone(&r, (Boolean)allume);
            centres[survol][allume] = Get(off.port, 20, 20);
        }
    SetDessinSousSouris(sousSouris);
    EXPECT_TRUE(Plaque(centres[1][0], 215, 235)) << centres[1][0];
    EXPECT_TRUE(Plaque(centres[1][1], 165, 185)) << centres[1][1];
    EXPECT_FALSE(centres[0][0] == centres[1][0]) << centres[0][0];
    CloseResFile(application);
}

}  // namespace bre_items_dessin_test
