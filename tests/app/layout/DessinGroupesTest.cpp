// Staff-group symbols on page systems: when a group shows, where its
// symbol stands, how an end dragged near a staff line snaps, the pop-up
// choices, and the drawing.
#include "DessinGroupes.h"
#include "Windows.h"

#include "BrePalettes.h"
#include "BreDocument.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "BreAccesPortee.h"
#include "BreFenetre.h"
#include "BreFenetre.h"
#include "BrePaletteEdite.h"
#include "DessinTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "GroupesPortees.h"
#include "MetriquesPortee.h"
#include "MusiqueTestSupport.h"
#include "PngArtifacts.h"
#include "PopupTestSupport.h"
#include "Resources.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "UnicodeInput.h"

#include <cstring>
#include "VuePageTestSupport.h"
#include "FenetresTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace dessin_groupes_test {

namespace {

class Groupes : public VuePage {
protected:
    void SetUp() override
    {
        VuePage::SetUp();
        // Page 0: a system of both staves, then one of staff 1 alone.
        AjoutePage({{0, 4, 20, {0, 1}}, {4, 8, 120, {1}}});
        Place();
        groupe = NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0);
        ASSERT_EQ(groupe, 0);
    }
    GroupePortees *G() { return GetGroupePortees(partition, groupe); }
    int16_t groupe = -1;
};

TEST_F(Groupes, SymbolStandsLeftOfTheSystemOverItsStaves)
{
    Rect r;
    ASSERT_TRUE(GetRectSymboleGroupe(doc, Systeme(0, 0), groupe, &r));
    const Rect &s = Systeme(0, 0)->rectEcran;
    // A brace 10 wide ending at the system's left, from staff 0's top line
    // (entry top + 34 - 4 x 6) to staff 1's bottom line (entry top + 34).
    EXPECT_EQ(r.right, s.left);
    EXPECT_EQ(r.left, s.left - 10);
    EXPECT_EQ(r.top, Entree(0, 0, 0).top + 10);
    EXPECT_EQ(r.bottom, Entree(0, 0, 1).top + 34);
    // Extensions lengthen it; the offset moves it left, except that a
    // square bracket only widens.
    G()->extensionHaut = -5;
    G()->extensionBas = 7;
    G()->decalage = 6;
    ASSERT_TRUE(GetRectSymboleGroupe(doc, Systeme(0, 0), groupe, &r));
    EXPECT_EQ(r.top, Entree(0, 0, 0).top + 5);
    EXPECT_EQ(r.bottom, Entree(0, 0, 1).top + 41);
    EXPECT_EQ(r.right, s.left - 6);
    G()->symbole = kGroupeCrochetCarre;
    ASSERT_TRUE(GetRectSymboleGroupe(doc, Systeme(0, 0), groupe, &r));
    EXPECT_EQ(r.right, s.left);
    EXPECT_EQ(r.left, s.left - 4 - 6);
    EXPECT_EQ(r.top, Entree(0, 0, 0).top + 10);
}

TEST_F(Groupes, AGroupShowingOneStaffNeedsTheSingleStaffFlag)
{
    Rect r;
    EXPECT_FALSE(GetRectSymboleGroupe(doc, Systeme(0, 1), groupe, &r));
    EXPECT_TRUE(EmptyRect(&r));
    G()->unePortee = 1;
    ASSERT_TRUE(GetRectSymboleGroupe(doc, Systeme(0, 1), groupe, &r));
    // A brace over one staff is half as wide.
    EXPECT_EQ(r.right - r.left, 5);
    EXPECT_EQ(r.top, Entree(0, 1, 0).top + 10);
}

TEST_F(Groupes, SymbolsAndTheGroupZoneUnderThePoint)
{
    Rect r;
    ASSERT_TRUE(GetRectSymboleGroupe(doc, Systeme(0, 0), groupe, &r));
    PorteeHdl p0 = GetPortee(partition, 0), p1 = GetPortee(partition, 1);
    Rect trouve;
    int16_t g = 99;
    Boolean dedans = false;
    const int16_t h = (int16_t)(r.left + 2);
    // In the middle of the brace, then within 8 of its top end.
    ASSERT_TRUE(GroupeSousPoint(doc, p0, 1, Point{(int16_t)((r.top + r.bottom) / 2), h}, &trouve, &g, &dedans));
    EXPECT_EQ(g, 0);
    EXPECT_TRUE(dedans);
    EXPECT_TRUE(_EqualRect(&trouve, &r));
    ASSERT_TRUE(GroupeSousPoint(doc, p0, 1, Point{(int16_t)(r.top + 3), h}, &trouve, &g, &dedans));
    EXPECT_FALSE(dedans);
    // Just left of the brace: the group zone; far left: nothing; on the
    // system: nothing.
    ASSERT_TRUE(GroupeSousPoint(doc, p0, 1, Point{(int16_t)(r.top + 20), (int16_t)(r.left - 10)}, &trouve, &g,
                                &dedans));
    EXPECT_EQ(g, -1);
    EXPECT_FALSE(GroupeSousPoint(doc, p0, 1, Point{(int16_t)(r.top + 20), (int16_t)(r.left - 20)}, &trouve, &g,
                                 &dedans));
    EXPECT_FALSE(GroupeSousPoint(doc, p0, 1, Point{(int16_t)(r.top + 20), (int16_t)(r.right + 2)}, &trouve, &g,
                                 &dedans));
    // The score's last staff has no staff after it to group with.
    EXPECT_FALSE(GroupeSousPoint(doc, p1, 1, Point{(int16_t)(r.bottom - 5), (int16_t)(r.left - 10)}, &trouve, &g,
                                 &dedans));
}

TEST_F(Groupes, AClickInTheGroupZoneMakesAGroupUnderIt)
{
    AppliqueChoixMenuGroupe(doc, groupe, 17);
    ASSERT_EQ(GetNbGroupes((*partition)->groupesPortees), 0);
    const Rect &s = Systeme(0, 0)->rectEcran;
    // A click 8 left of the system on staff 0, the button already up: a
    // brace from staff 0 to the staff after it, shifted to lie under the
    // click.
    ClicGroupe(doc, GetPortee(partition, 0), 1, -1, Point{(int16_t)(Entree(0, 0, 0).top + 20), (int16_t)(s.left - 8)});
    ASSERT_EQ(GetNbGroupes((*partition)->groupesPortees), 1);
    EXPECT_EQ(G()->premiere, 0);
    EXPECT_EQ(G()->derniere, 1);
    EXPECT_EQ(G()->symbole, (uint32_t)kGroupeAccolade);
    EXPECT_EQ(G()->decalage, 8);
    EXPECT_EQ(G()->unePortee, 0);
    EXPECT_EQ(GetGroupeTraine(), (uint16_t)kAucunGroupeTraine);
    Rect r;
    ASSERT_TRUE(GetRectSymboleGroupe(doc, Systeme(0, 0), groupe, &r));
    EXPECT_EQ(r.right, s.left - 8);
}

TEST_F(Groupes, NamesAreHitAndTurned)
{
    PrepareMusique();
    strcpy(G()->nomCourt, "Pno.");
    G()->styleNomCourt.taille = 12;
    Rect boite;
    int16_t rotation = 5;
    ASSERT_TRUE(GetRectNomGroupe(doc, Systeme(0, 0), groupe, &boite, &rotation));
    EXPECT_EQ(rotation, 0);
    Boolean option = true;
    const Point centre = {(int16_t)((boite.top + boite.bottom) / 2), (int16_t)((boite.left + boite.right) / 2)};
    EXPECT_EQ(NomGroupeSousPoint(doc, GetPortee(partition, 0), 1, centre, &option), 0);
    EXPECT_FALSE(option);
    EXPECT_EQ(GetPossesseurCadreFocus(), doc);
    OublieCadreFocus();
    EXPECT_EQ(NomGroupeSousPoint(doc, GetPortee(partition, 0), 1, Point{centre.v, (int16_t)(boite.right + 30)}, &option),
              (uint16_t)kAucunGroupeTraine);
    // Turned a quarter clockwise with the mouse: from above the name's
    // centre to its right.
    static Point sCentre;
    static int sPas;
    sCentre = centre;
    sPas = 0;
    SetSourisRotation([](Point *point, Boolean attend) -> Boolean {
        if (attend && ++sPas > 1)
            return false;
        *point = attend ? Point{sCentre.v, (int16_t)(sCentre.h + 40)} : Point{(int16_t)(sCentre.v - 40), sCentre.h};
        return true;
    });
    const uint8_t unicode = SetUnicodeApplication(1);
    TourneNomGroupe(doc, Systeme(0, 0), groupe);
    SetUnicodeApplication(unicode);
    SetSourisRotation(nullptr);
    EXPECT_EQ(G()->rotationNomCourt, -90);
    EXPECT_EQ(G()->rotationNomLong, 0);
}

TEST_F(Groupes, DraggedEndsSnapOntoStaffLines)
{
    const Rect limite = Page(0)->pageEcran;
    const int16_t ligneHaute = (int16_t)(Entree(0, 0, 1).top + 10);
    struct Cas {
        int16_t dy;
        Boolean bas;
        int16_t extension;
    };
    // Within 3 units of the line: exactly on it.
    const Cas cas[] = {{2, false, 0}, {-3, false, 0}, {8, false, 8}, {-4, false, -4}, {24 + 3, true, 3 - 3}};
    for (const Cas &c : cas) {
        PorteeHdl portee = nullptr;
        int16_t extension = 99;
        ASSERT_TRUE(PorteeSousPointGroupe(doc, &limite, 1, (int16_t)(ligneHaute + c.dy), c.bas, &portee, &extension))
            << c.dy;
        EXPECT_EQ(portee, GetPortee(partition, 1)) << c.dy;
        EXPECT_EQ(extension, c.extension) << c.dy;
    }
    PorteeHdl portee = nullptr;
    int16_t extension = 0;
    EXPECT_FALSE(PorteeSousPointGroupe(doc, &limite, 1, (int16_t)(limite.bottom + 5), false, &portee, &extension));
}

TEST_F(Groupes, AClickOnANameWithoutMovingLeavesItAsItWas)
{
    strcpy(G()->nomLong, "Piano");
    G()->styleNomLong.couleur = RGBColor{0x1111, 0x2222, 0x3333};
    G()->nomLongX = 6;
    G()->nomLongY = -2;
    WindowPtr devant = FrontWindow();
    // A single click with the button already up: a drag of no length. The
    // drag colour is gone again and the name stays put.
    ClicNomGroupe(doc, Point{(int16_t)(Entree(0, 0, 0).top + 5), (int16_t)(Systeme(0, 0)->rectEcran.left - 20)},
                  GetPortee(partition, 0), 1, groupe);
    EXPECT_EQ(G()->styleNomLong.couleur.red, 0x1111);
    EXPECT_EQ(G()->styleNomLong.couleur.blue, 0x3333);
    EXPECT_EQ(G()->nomLongX, 6);
    EXPECT_EQ(G()->nomLongY, -2);
    EXPECT_EQ(FrontWindow(), devant) << "no names dialog opens";
    // A staff that no system shows at the bar: nothing happens.
    ClicNomGroupe(doc, Point{0, 0}, GetPortee(partition, 0), 6, groupe);
    EXPECT_EQ(G()->nomLongX, 6);
}

TEST_F(Groupes, PopUpChoicesChangeTheGroup)
{
    struct Cas {
        int16_t item;
        uint32_t symbole, liaison;
        uint8_t unePortee;
    };
    const Cas cas[] = {{3, kGroupeCrochetCarre, 1, 0}, {4, kGroupeCrochetHaut, 1, 0}, {7, kGroupeInvisible, 1, 0},
                       {11, kGroupeInvisible, 2, 0},   {13, kGroupeInvisible, 2, 1}};
    for (const Cas &c : cas) {
        ASSERT_TRUE(AppliqueChoixMenuGroupe(doc, groupe, c.item)) << c.item;
        EXPECT_EQ(G()->symbole, c.symbole) << c.item;
        EXPECT_EQ(G()->liaison, c.liaison) << c.item;
        EXPECT_EQ(G()->unePortee, c.unePortee) << c.item;
    }
    // Through the menu, whose string list is the application's: a
    // dismissed menu changes nothing.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
    ScriptePopups([](int16_t liste) -> int16_t { return liste == kMenuGroupe ? 0 : -1; });
    EXPECT_FALSE(MenuGroupe(doc, groupe));
    EXPECT_EQ(G()->liaison, 2u);
    ScriptePopups([](int16_t liste) -> int16_t { return liste == kMenuGroupe ? 9 : -1; });
    EXPECT_TRUE(MenuGroupe(doc, groupe));
    EXPECT_EQ(G()->liaison, 0u);
    ScriptePopups(nullptr);
    // Items without an action change nothing; 17 deletes the group.
    EXPECT_FALSE(AppliqueChoixMenuGroupe(doc, groupe, 8));
    ASSERT_TRUE(AppliqueChoixMenuGroupe(doc, groupe, 17));
    EXPECT_EQ(GetNbGroupes((*partition)->groupesPortees), 0);
}

TEST_F(Groupes, DrawsTheSymbolOnlyWhereTheGroupShows)
{
    Offscreen32 o(300, 400);
    doc->offscreenDocument = o.port;
    DessineGroupes(doc, Systeme(0, 0));
    DessineGroupes(doc, Systeme(0, 1));
    WritePortArtifact("groupes", o.port, 300, 400);
    Rect r;
    ASSERT_TRUE(GetRectSymboleGroupe(doc, Systeme(0, 0), groupe, &r));
    uint32_t dans = 0, sous = 0;
    for (int y = r.top; y < r.bottom; y++)
        for (int x = r.left; x < r.right; x++)
            dans += Encre(o.port, x, y) > 300;
    // Nothing beside the second system, which shows one staff of two.
    const Rect &s2 = Systeme(0, 1)->rectEcran;
    for (int y = s2.top; y < s2.bottom; y++)
        for (int x = s2.left - 12; x < s2.left; x++)
            sous += Encre(o.port, x, y) > 100;
    EXPECT_GT(dans, 20u);
    EXPECT_EQ(sous, 0u);
    doc->offscreenDocument = nullptr;
}

// The brace's line widths follow the resolution like its size: drawn four
// times as large (a printer's page against the screen) it holds about
// sixteen times the ink, not a hairline four times as long.
TEST_F(Groupes, TheBraceThickensWithTheResolution)
{
    const int16_t avant = GetResolution();
    uint32_t encre[2] = {0, 0};
    const int16_t resolutions[2] = {72, 288};
    for (int k = 0; k < 2; k++) {
        const int f = resolutions[k] / 72;
        Offscreen32 o(200, 500);
        _SetPort(o.port);
        SetResolution(resolutions[k]);
        const Rect r = {(int16_t)(20 * f), (int16_t)(20 * f), (int16_t)(120 * f), (int16_t)(30 * f)};
        DessineSymboleGroupe(doc, &r, kGroupeAccolade);
        SetResolution(avant);
        WritePortArtifact(k ? "accolade_288" : "accolade_72", o.port, 200, 500);
        for (int y = 0; y < 500; y++)
            for (int x = 0; x < 200; x++)
                encre[k] += Encre(o.port, x, y) > 300;
    }
    ASSERT_GT(encre[0], 100u) << "a brace at the screen's resolution";
    EXPECT_GT(encre[1], 10 * encre[0]) << "at 288: " << encre[1] << ", at 72: " << encre[0];
}

// A piano score (treble and bass staves joined by a brace) in a real
// window's normal view. The staves begin past the ruler and the score's
// header column; the brace stands left of that, clear of the clefs, and
// the line that opens the system runs from the top staff's top line to
// the bottom staff's bottom line.
class AccoladeVueNormale : public ::testing::Test {
protected:
    XvfbDisplay x;
    PreferencesGenerales prefs = Prefs;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        PrepareMusique();
        OuvreFenetresDocuments(x);
        doc = CreeFenetreDocument(0);
        ASSERT_NE(doc, nullptr);
        if (doc->partitionCourante)
            DetachePartitionDocument(doc, doc->partitionCourante);
        partition = NouvellePartition(doc);
        ASSERT_NE(partition, nullptr);
        ASSERT_NE(AjouteMesuresTableCourante(partition, 4), 0);
        (*partition)->nbMesures = 4;
        EltMesure *t = (EltMesure *)*(*partition)->tablesMesures[0];
        for (int16_t i = 0; i < 4; i++)
            InitSignatureMesure(&t[i].signature, 4, 4);
        RenumeroteMesures(partition);
        for (int16_t cle : {1, 2}) { // treble, bass
            PorteeHdl portee = CreePortee(partition, kPorteeStandard, cle, 1);
            ASSERT_NE(portee, nullptr);
            AppliqueHauteurParDefautPortee(portee);
            (*portee)->nom[0] = 0;
            // A ruler column without buttons or markers, in the plain
            // background colour.
            (*portee)->NiveauControles = 0;
            (*portee)->MarquesMarge = 0;
        }
        Prefs.idPictFondDocument = 0;
        Prefs.CouleurFondRGB = RGBColor{0xFFFF, 0xFFFF, 0xFFFF};
        MontreFenetreDocument(doc, true);
    }
    void TearDown() override
    {
        FermeToutesFenetres();
        Prefs = prefs;
    }
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
    // The ink of the window's pixels, row by row from (0, 0).
    std::vector<uint32_t> Capture(int largeur, int hauteur)
    {
        DessineFenetrePartition(doc);
        GrafPtr avant = qd.thePort;
        SetPortDocument(doc);
        std::vector<uint32_t> encre((size_t)largeur * hauteur);
        for (int y = 0; y < hauteur; y++)
            for (int xx = 0; xx < largeur; xx++) {
                RGBColor c;
                GetCPixel((int16_t)xx, (int16_t)y, &c);
                encre[(size_t)y * largeur + xx] = 765u - ((c.red >> 8) + (c.green >> 8) + (c.blue >> 8));
            }
        _SetPort(avant);
        return encre;
    }
};

// The normal view's header column is as wide as the widest header of the
// shown staves, so the names, the brace and the clefs each keep their room:
// a score whose column was 0 wide drew its brace over the ruler's buttons.
TEST_F(AccoladeVueNormale, TheBraceStandsLeftOfTheStavesAndTheSystemLineJoinsThem)
{
    struct {
        uint8_t icones;
        bool noms;
        const char *png;
    } cas[] = {
        {0, false, "accolade_vue_normale_12.png"},
        {1, false, "accolade_vue_normale_24.png"},
        {1, true, "accolade_vue_normale_noms.png"},
    };
    const int W = 400, H = 400;
    for (auto c : cas) {
        SCOPED_TRACE(c.png);
        Prefs.IsIconeZoomPortee = c.icones;
        SetNomPortee(Portee(0), c.noms ? "Right" : "");
        SetNomPortee(Portee(1), c.noms ? "Left" : "");
        (*partition)->largeurEnteteGauche = 0;
        DisposeGroupes(partition);
        RecalculeDispositionFenetre(doc);
        const int entete = (*partition)->largeurEnteteGauche;
        EXPECT_EQ(entete, std::max<int>({16, (*Portee(0))->LargeurEntete, (*Portee(1))->LargeurEntete}))
            << "the score's header width is the widest staff header";
        EXPECT_GE(entete, 40) << "room for a name";
        const std::vector<uint32_t> sans = Capture(W, H);
        ASSERT_GE(NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0), 0);
        const std::vector<uint32_t> avec = Capture(W, H);
        auto Sans = [&](int xx, int y) { return sans[(size_t)y * W + xx]; };
        auto Avec = [&](int xx, int y) { return avec[(size_t)y * W + xx]; };
        {
            std::vector<uint8_t> rgb;
            for (uint32_t e : avec)
                for (int k = 0; k < 3; k++)
                    rgb.push_back((uint8_t)(255 - std::min<uint32_t>(e / 3, 255)));
            WritePngArtifact(c.png, W, H, rgb);
        }

        // Where the staves begin, as positions convert to the window.
        const int x0 = GetXFenetreNormale(doc, 0);
        const int regle = doc->rectContenu.left + (c.icones ? 24 : 12);
        EXPECT_EQ(x0, (*Portee(0))->bornes.left + entete);
        EXPECT_EQ(x0, regle + entete);
        Rect r;
        ASSERT_TRUE(GetRectSymboleGroupe(doc, nullptr, 0, &r));
        EXPECT_EQ(r.right, x0);
        EXPECT_GE(r.left, regle) << "the brace stays clear of the ruler";
        const int haut = GetYBordPortee(Portee(0), 1), bas = GetYBordPortee(Portee(1), 2);
        ASSERT_LT(haut, bas);
        ASSERT_LT(bas, H);
        // The names: ink in the header column, between the ruler and the brace.
        int nomGauche = W, nomDroite = -1;
        for (int y = haut - 20; y <= bas + 20; y++)
            for (int xx = regle; xx < r.left; xx++)
                if (Sans(xx, y) > 300) {
                    nomGauche = std::min(nomGauche, xx);
                    nomDroite = std::max(nomDroite, xx);
                }
        if (c.noms) {
            EXPECT_LT(nomGauche, nomDroite) << "the names are drawn";
            EXPECT_LT(nomDroite, r.left) << "the names end before the brace";
        } else {
            EXPECT_EQ(nomDroite, -1) << "nothing in the column without names";
        }

        // Rows of the staff lines: ink far into the first bar on both.
        auto Ligne = [&](int y) {
            for (int dx : {100, 110, 120})
                if (Sans(x0 + dx, y) < 300)
                    return false;
            return true;
        };
        // The clefs and the rest of the staves' opening signs, without
        // the brace.
        int gauche = W, droite = -1;
        for (int y = haut - 20; y <= bas + 20; y++)
            for (int xx = x0 + 2; xx < x0 + 60; xx++)
                if (!Ligne(y) && Sans(xx, y) > 300) {
                    gauche = std::min(gauche, xx);
                    droite = std::max(droite, xx);
                }
        ASSERT_LT(gauche, x0 + 12) << "the clef opens the staff";
        // What the brace adds: nothing over the clefs, its ink left of the
        // staves from the top line to the bottom line.
        int surCles = 0, aGauche = 0, yMin = H, yMax = -1;
        for (int y = haut - 20; y <= bas + 20; y++)
            for (int xx = std::max(0, x0 - 40); xx <= droite; xx++) {
                if (Avec(xx, y) < Sans(xx, y) + 300)
                    continue;
                if (xx >= gauche)
                    surCles++;
                else if (xx < x0) {
                    aGauche++;
                    yMin = std::min(yMin, y);
                    yMax = std::max(yMax, y);
                }
            }
        EXPECT_EQ(surCles, 0);
        EXPECT_GT(aGauche, 40);
        EXPECT_LE(yMin, haut + 3);
        EXPECT_GE(yMax, bas - 3);
        // The system's opening line, unbroken between the staves.
        int trous = 0;
        for (int y = haut + 1; y < bas; y++)
            trous += std::max(Avec(x0, y), Avec(x0 + 1, y)) < 200;
        EXPECT_EQ(trous, 0);
    }
}

// A folded staff keeps its button row alone, without lines: the brace of
// its group does not reach into that row, and a piano with one staff
// folded shows no brace at all, until the staff is unfolded.
TEST_F(AccoladeVueNormale, AFoldedStaffLeavesItsGroupsBrace)
{
    const int W = 400, H = 400;
    ASSERT_GE(NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0), 0);
    auto encreBrace = [&](const std::vector<uint32_t> &encre) {
        const int x0 = GetXFenetreNormale(doc, 0);
        int n = 0;
        // From the first staff's top down: the bands above draw their own.
        for (int y = (int)(*Portee(0))->rectPortee.top; y < H - 30; y++)
            for (int xx = x0 - 12; xx <= x0 - 3; xx++)
                n += encre[(size_t)y * W + xx] > 300;
        return n;
    };
    EXPECT_GT(encreBrace(Capture(W, H)), 40) << "the brace of both staves";
    for (int16_t k : {0, 1}) {
        SCOPED_TRACE(k);
        (*Portee(k))->etatPliage = 1;
        RecalculeDispositionFenetre(doc);
        EXPECT_EQ(encreBrace(Capture(W, H)), 0) << "no brace beside a folded staff";
        Rect r;
        EXPECT_FALSE(GetRectSymboleGroupe(doc, nullptr, 0, &r));
        (*Portee(k))->etatPliage = 0;
        RecalculeDispositionFenetre(doc);
    }
    EXPECT_GT(encreBrace(Capture(W, H)), 40) << "unfolded, the brace is back";
}

// Zoomed through the zoom command, the piano's staves grow apart with their
// lines: at 200 % and 300 % the bass staff's lines lie below the treble
// staff's as far again as at 100 %, times the zoom, and the brace still
// runs from the top line to the bottom one. Staves measured at the old size
// but drawn at the new one overlapped at 200 %.
TEST_F(AccoladeVueNormale, ZoomedStavesStayApartUnderTheirBrace)
{
    const int W = 500, H = 700;
    RetailleFenetreDocument(doc->dialogue, W, H);
    ASSERT_GE(NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0), 0);
    // The rows of ink across a column past the opening signs, as runs of
    // one or two rows given by their first: the last ten above the scroll
    // bar, below the ruler's.
    auto Lignes = [&](const std::vector<uint32_t> &encre, int xx) {
        std::vector<int> l;
        for (int y = 0; y < H - 30; y++)
            if (encre[(size_t)y * W + xx] > 300 && (l.empty() || y > l.back() + 2))
                l.push_back(y);
        if (l.size() > 10)
            l.erase(l.begin(), l.end() - 10);
        return l;
    };
    int ecart100 = 0;
    for (int16_t zoom : {72, 144, 216}) {
        SCOPED_TRACE(zoom);
        ZoomDocumentAutourPoint(doc, zoom, Point{(int16_t)doc->rectContenu.top, (int16_t)doc->rectContenu.left});
        const std::vector<uint32_t> encre = Capture(W, H);
        {
            std::vector<uint8_t> rgb;
            for (uint32_t e : encre)
                for (int k = 0; k < 3; k++)
                    rgb.push_back((uint8_t)(255 - std::min<uint32_t>(e / 3, 255)));
            WritePngArtifact("accolade_zoom_" + std::to_string(zoom) + ".png", W, H, rgb);
        }
        const int x0 = GetXFenetreNormale(doc, 0);
        const int colonne = x0 + zoom * 50 / 72;
        ASSERT_LT(colonne, W - 30);
        const std::vector<int> l = Lignes(encre, colonne);
        ASSERT_EQ(l.size(), 10u) << "five lines for each staff";
        const int interligne = (l[4] - l[0]) / 4;
        EXPECT_NEAR(interligne, 6 * zoom / 72, 1);
        const int ecart = l[5] - l[0];
        EXPECT_GT(l[5] - l[4], 4 * interligne) << "the bass staff starts well below the treble staff";
        if (zoom == 72)
            ecart100 = ecart;
        else
            EXPECT_NEAR(ecart, ecart100 * zoom / 72, 3) << "the staves move apart with the zoom";
        // The brace's ink, left of the staves, from the top line to the
        // bottom one.
        Rect r;
        ASSERT_TRUE(GetRectSymboleGroupe(doc, nullptr, 0, &r));
        int yMin = H, yMax = -1;
        for (int y = l[0] - 20; y < H - 30; y++)
            for (int xx = std::max<int>(r.left, x0 - 30 * zoom / 72); xx < x0 - 1; xx++)
                if (encre[(size_t)y * W + xx] > 300) {
                    yMin = std::min(yMin, y);
                    yMax = std::max(yMax, y);
                }
        EXPECT_LE(std::abs(yMin - l[0]), 3);
        EXPECT_LE(std::abs(yMax - l[9]), 3);
    }
}

} // namespace

}  // namespace dessin_groupes_test
