// Hostile palette files: every truncation and some thousands of seeded
// mutations of files the program wrote itself, plus crafted ones (huge
// counts, lengths past the end, negative sizes), for the dock's two icon
// caches, the palette layout file (the one the dock saves before it opens
// too, with the launcher's block and the user palettes' shortcuts) and a
// user-palette file. Each is read or refused, what was read stays within
// what the program can show, and the person's other files are left as
// they were.
#include "BreDockEtat.h"
#include "BreDockImages.h"
#include "BreDossiers.h"
#include "BreLanceur.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteDuree.h"
#include "BrePalettes.h"
#include "BrePalettesUser.h"
#include "CompatAccessors.h"
#include "CompteurAllocations.h"
#include "DataCache.h"
#include "EntreesHostilesTestSupport.h"
#include "MusiqueTestSupport.h"
#include "OffscreenFill.h"
#include "OffscreenPixels.h"
#include "PngArtifacts.h"
#include "Preferences.h"
#include "Resources.h"
#include "SIMAGES.h"
#include "SourisXvfbTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace fichiers_hostiles_palettes_test {

namespace {

using namespace entrees_hostiles;

std::string Chemin(const char *nom) { return std::string(GetDossierReglages()) + nom; }



// A w x h image of one colour, its opacity a ramp.
Offscreen *Image(int16_t w, int16_t h, uint8_t r)
{
    const Rect rect = {0, 0, h, w};
    Offscreen *o = OffscreenCreate(&rect);
    OffscreenCreateAlpha(o);
    for (int16_t y = 0; y < h; y++)
        for (int16_t x = 0; x < w; x++)
            OffscreenSetPixel(o, x, y, r, 40, 200, (uint8_t)(x * 255 / w));
    return o;
}

struct Icone {
    uint32_t id;
    const char *nom;
    uint32_t cle;
    int16_t w, h;
};
const Icone kIcones[] = {{66, "Duration/noire.png", 7, 12, 9},
                         {1, "ActionColor/pen.png", 0x01020304, 16, 16},
                         {126, "@+0", 0, 1, 1},
                         {172, "", 3, 30, 20},
                         {361, "Background/3dbutton.png", 9, 20, 12}};

} // namespace

// DockIconCache.dat as the dock writes it, then damaged: each icon comes
// back at the size it was stored or not at all, and a file of more items
// than the dock has icons is read in time linear in its size.
TEST(FichiersHostilesPalettes, IconCachesGiveWholeIconsOrNone)
{
    LitCacheIconesDock();
    for (const Icone &i : kIcones) {
        Offscreen *o = Image(i.w, i.h, (uint8_t)i.id);
        SetIconeCache(i.id, i.nom, i.cle, o);
        TeloClosePortOffscreen(o);
    }
    EcritCacheIconesDock();
    const std::string reel = LitTout(Chemin("DockIconCache.dat"));
    ASSERT_GT(reel.size(), 4000u);
    int prises = 0;
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout(Chemin("DockIconCache.dat"), copie));
        LitCacheIconesDock();
        for (const Icone &i : kIcones) {
            Offscreen *o = GetIconeCache(i.id, i.nom, i.cle);
            if (!o)
                continue;
            prises++;
            ASSERT_EQ(TeloGetPortPhysicalWidth(o), i.w) << i.nom;
            ASSERT_EQ(TeloGetPortPhysicalHeight(o), i.h) << i.nom;
            TeloClosePortOffscreen(o);
        }
        EcritCacheIconesDock();
    };
    const Chrono chrono;
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 3907, 2000, essaie);
    EXPECT_GT(prises, 0);
    // An announced count past the end; then 200 000 empty items whose ids
    // fall, each of which the collection of icons would put first.
    std::string compte = reel;
    compte.replace(4, 4, "\xFF\xFF\xFF\xFF", 4);
    essaie(compte);
    std::string vides = reel.substr(0, 4) + std::string("\x00\x03\x0D\x40", 4);
    for (uint32_t k = 200000; k > 0; k--) {
        const char item[16] = {'i', 'c', 'o', 'n', (char)(k >> 24), (char)(k >> 16), (char)(k >> 8), (char)k,
                               0, 0, 0, 0, 0, 0, 0, 0};
        vides.append(item, 16);
    }
    const Chrono temps;
    essaie(vides);
    EXPECT_LT(temps.Secondes(), 10.0) << "3 MB of empty items";
    EXPECT_LT(chrono.Secondes(), 150.0);
}

// DockZoomIconCache.dat: only entries whose data is exactly the size their
// key names come back, whatever the file says of its counts and lengths.
TEST(FichiersHostilesPalettes, TheZoomCacheKeepsOnlyEntriesOfTheirKeysSize)
{
    TeloCache *ecrit = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
    for (int32_t k = 0; k < 12; k++) {
        const int32_t w = 2 + k, h = 1 + k / 2;
        const CleZoomDock cle = GetCleZoomDock((uint32_t)(60 + k), w, h, (int16_t)(k % 3));
        std::vector<uint8_t> d((size_t)w * h * 4, (uint8_t)k);
        TeloSetCache(ecrit, GetHashZoomDock((uint32_t)(60 + k), w, h), (int32_t)sizeof cle, &cle, (int32_t)d.size(),
                     d.data());
    }
    ASSERT_TRUE(EcritCacheZoomDock(ecrit));
    TeloDisposeCache(ecrit);
    const std::string reel = LitTout(Chemin("DockZoomIconCache.dat"));
    ASSERT_GT(reel.size(), 1000u);
    int gardees = 0;
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout(Chemin("DockZoomIconCache.dat"), copie));
        TeloCache *lu = TeloNewCache(kLimiteOctetsCacheZoom, kLimiteEntreesCacheZoom, nullptr);
        ASSERT_NE(lu, nullptr);
        LitCacheZoomDock(lu);
        for (TeloCacheEntry *e = lu->oldest; e; e = e->newer) {
            ASSERT_EQ(e->keyLength, 32);
            int32_t cle[8];
            memcpy(cle, e->key, sizeof cle);
            ASSERT_EQ((int64_t)e->dataLength, (int64_t)cle[1] * cle[2] * 4);
            gardees++;
        }
        TeloDisposeCache(lu);
    };
    const Chrono chrono;
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 515, 2000, essaie);
    EXPECT_GT(gardees, 0);
    EXPECT_LT(chrono.Secondes(), 120.0);
}

namespace {

// The launcher, the note values, the accidentals and the eight user
// palettes on a display of their own, from the program's resources.
struct PalettesHostiles : ::testing::Test {
    XvfbDisplay x;

    void SetUp() override
    {
        ASSERT_TRUE(x.Start(800, 600));
        OpenFocusedMainWindow();
        FlushEvents(0xFFFF, 0);
        InitWindows();
        InitDialogs(nullptr);
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation(dossier ? dossier : ".");
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr").c_str()), 0);
        InitPreferencesJeuxIcones();
        ChargeImagesInterface();
        PrepareMusique();
        EnregistrePaletteDuree();
        EnregistrePaletteAlteration();
        EnregistrePalettesUser();
        EnregistrePaletteLanceur();
        SetPalettesActivesDemarrage(1);
        ReinitialiseAlteration();
    }
    void TearDown() override { FermeTout(); }

    static void FermeTout()
    {
        for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante)
            if (p->ouverte)
                FermePalette(p, 1);
    }
    // Shortcuts of the accidentals and the note values on user palette 0,
    // and a script one on palette 3.
    static void Raccourcis()
    {
        for (int16_t k = 0; k < 6; k++) {
            Raccourci r;
            memset(&r, 0, sizeof r);
            r.fenCible = (int16_t)(k % 2 ? (int)kIdPaletteAlteration : (int)kPaletteDuree);
            r.itemCible = (int16_t)(2 + k);
            r.aire = Rect{(int16_t)(4 + 30 * (k / 3)), (int16_t)(4 + 30 * (k % 3)), (int16_t)(30 + 30 * (k / 3)),
                          (int16_t)(30 + 30 * (k % 3))};
            AjouteRaccourci(0, &r);
        }
        Raccourci s;
        memset(&s, 0, sizeof s);
        s.fenCible = -1;
        snprintf(s.nomScript, sizeof s.nomScript, "%s", "transpose.sc");
        AjouteRaccourci(3, &s);
    }
    // Every open user palette drawn with each of its shortcuts, whatever
    // palette and item they name; every palette's window on the screen's
    // coordinates.
    static inline int dessines = 0;
    static void DessineOuvertes()
    {
        for (DescripteurPalette *p = PremierePalette(); p; p = p->suivante) {
            if (!p->ouverte || !p->dialogue)
                continue;
            Rect r;
            CarboniseGetGlobalContRectDialog(p->dialogue, &r);
            ASSERT_LE(r.left, r.right) << p->nom;
            ASSERT_LE(r.top, r.bottom) << p->nom;
            if (EstIdPaletteUtilisateur(p->id)) {
                const int16_t index = IndexPaletteUtilisateur(p->id);
                for (int16_t n = 0; n < GetNbRaccourcis(index); n++, dessines++)
                    DessineRaccourci(p, n, n == 0);
            }
        }
    }
};

} // namespace

// The layout file as the program saves it (the dock saves the same one
// before it opens, and reads it back when it closes): read whole, or not
// applied; whatever it says of rectangles, zooms and shortcuts, the
// palettes it opens draw, and the file read is never written.
TEST_F(PalettesHostiles, LayoutFilesApplyOrAreLeftAndTheirPalettesDraw)
{
    Raccourcis();
    GetPaletteParId(kPaletteDuree)->rectFenetre = Rect{100, 200, 150, 400};
    GetPaletteParId(kPaletteMasterV2)->rectFenetre = Rect{40, 150, 64, 600};
    DescripteurPalette *user = GetPaletteParId(kPremierePaletteUtilisateur);
    user->rectFenetre = Rect{300, 300, 400, 420};
    OuvrePalette(user, 0, 0, 0);
    const std::string chemin = Chemin("PalettesAfterDock.cfg");
    ASSERT_TRUE(SauveDispositionPalettes(chemin.c_str()));
    FermeTout();
    const std::string reel = LitTout(chemin);
    ASSERT_GT(reel.size(), 1000u);
    ASSERT_NE(reel.find("MasterV2"), std::string::npos);
    ASSERT_NE(reel.find("DebutRaccourci"), std::string::npos);
    const std::string ailleurs = "the person's own layout\n";
    ASSERT_TRUE(EcritTout(Chemin("Palettes.cfg"), ailleurs));
    int appliques = 0, laisses = 0;
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout(chemin, copie));
        const int16_t r = ChargeDispositionPalettes(chemin.c_str(), 0);
        ASSERT_TRUE(r == 0 || r == 1);
        (r ? appliques : laisses)++;
        ASSERT_NO_FATAL_FAILURE(DessineOuvertes());
        FermeTout();
        ASSERT_EQ(LitTout(chemin), copie) << "reading a layout writes nothing";
    };
    const Chrono chrono;
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 8086, 1500, essaie);
    // Values no palette has: huge and negative rectangles and zooms, and
    // shortcuts naming every palette id and item there is room for.
    for (const char *v : {"32767", "-32768", "-1", "99999999999"}) {
        std::string c = reel;
        for (const char *cle : {"Posx ", "Poxy ", "Taillex ", "Tailley ", "Zoom ", "Open ", "Sens ", "FenCible ",
                                "ItemCible ", "DebutPaletteUser "}) {
            for (size_t at = c.find(cle); at != std::string::npos; at = c.find(cle, at + 1)) {
                const size_t debut = at + strlen(cle);
                const size_t fin = c.find_first_of(" \n", debut);
                c.replace(debut, fin - debut, std::string(cle) == "Open " ? "1" : v);
            }
        }
        essaie(c);
    }
    {
        // Shortcuts on an open user palette naming every palette id there
        // is and items no palette has: each draws within its area, or as
        // an empty one.
        std::string c = reel;
        const size_t at = c.find("DebutRaccourci");
        std::string crafted;
        for (int id = 5999; id <= 6040; id++)
            for (int item : {-32768, -1, 0, 1, 40, 99, 32767}) {
                char t[256];
                snprintf(t, sizeof t,
                         "DebutRaccourci \n FenCible %d \n ItemCible %d \n Aire 0 0 30 30 \n NomScript \"\" \n"
                         " FinRaccourci \n ",
                         id, item);
                crafted += t;
            }
        c.insert(at, crafted);
        const int avant = dessines;
        essaie(c);
        EXPECT_GE(dessines - avant, 42 * 7) << "the open user palette drew every shortcut";
    }
    {
        // A user palette of 20 000 shortcuts: read in time linear in the
        // file.
        std::string c = reel;
        const size_t at = c.find("DebutRaccourci");
        const size_t fin = c.find("FinRaccourci", at) + strlen("FinRaccourci ");
        std::string un = c.substr(at, fin - at), beaucoup;
        for (int k = 0; k < 20000; k++)
            beaucoup += un;
        c.insert(at, beaucoup);
        const Chrono temps;
        essaie(c);
        EXPECT_LT(temps.Secondes(), 20.0) << "1.3 MB of shortcuts (each once grew the table by one)";
        ASSERT_EQ(ChargeDispositionPalettes(chemin.c_str(), 0), 1);
        EXPECT_GE(GetNbRaccourcis(0), 20000);
        FermeTout();
    }
    EXPECT_GT(appliques, 0);
    EXPECT_GT(laisses, 0);
    EXPECT_EQ(LitTout(Chemin("Palettes.cfg")), ailleurs);
    EXPECT_LT(chrono.Secondes(), 250.0);
}

// A user-palette file as the program saves it, loaded into one palette
// and into all of them.
TEST_F(PalettesHostiles, UserPaletteFilesLoadOrLeaveThePalettes)
{
    Raccourcis();
    const std::string chemin = Chemin("hostile.use");
    ASSERT_EQ(SauvePalettesUserFichier(-1, chemin.c_str()), 0);
    const std::string reel = LitTout(chemin);
    ASSERT_GT(reel.size(), 500u);
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout(chemin, copie));
        for (int16_t n : {(int16_t)-1, (int16_t)0, (int16_t)7}) {
            EffaceTousRaccourcis();
            Raccourcis();
            const bool lu = ChargePalettesUserFichier(n, chemin.c_str());
            size_t nb = 0;
            for (int16_t i = 0; i < kNbPalettesUtilisateur; i++)
                nb += (size_t)GetNbRaccourcis(i);
            ASSERT_LE(nb, 7 + copie.size() / 40) << "no more shortcuts than bytes";
            // A file without a single user palette block is refused, and
            // the palettes keep their shortcuts.
            if (copie.find("DebutPaletteUser") == std::string::npos && copie.find("DebugPalette") == std::string::npos) {
                ASSERT_FALSE(lu);
                ASSERT_EQ(nb, 7u) << "a refused file leaves the shortcuts";
            }
            ASSERT_NO_FATAL_FAILURE(DessineOuvertes());
            FermeTout();
        }
        ASSERT_EQ(LitTout(chemin), copie);
    };
    const Chrono chrono;
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 77, 800, essaie);
    EXPECT_LT(chrono.Secondes(), 250.0);
}

// The picture the user palettes' board is drawn on, kept in its own file
// (a kind byte, a 32-bit length, the picture's bytes): read when a palette
// opens, it draws or leaves the board plain, and no length it announces is
// allocated beyond what the file holds.
TEST_F(PalettesHostiles, TheBoardsPictureFileDrawsOrLeavesTheBoardPlain)
{
    std::vector<uint8_t> rgb(24 * 16 * 3);
    for (size_t i = 0; i < rgb.size(); i++)
        rgb[i] = (uint8_t)(i * 37);
    const std::vector<uint8_t> png = EncodePng(24, 16, rgb);
    const std::string image = Chemin("fond.png");
    ASSERT_TRUE(EcritTout(image, std::string(png.begin(), png.end())));
    ASSERT_TRUE(ChoisitFondPalettesUser(image.c_str()));
    const std::string fichier = Chemin("fonduserpalette.img");
    const std::string reel = LitTout(fichier);
    ASSERT_EQ(reel.size(), 5 + png.size());
    RetireFondPalettesUser();
    DescripteurPalette *user = GetPaletteParId(kPremierePaletteUtilisateur);
    user->rectFenetre = Rect{200, 200, 280, 330};
    int64_t plusGrande = 0;
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout(fichier, copie));
        CompteurAllocations compteur;
        compteur.Debut();
        OuvrePalette(user, 0, 0, 0);
        ASSERT_NE(user->dialogue, nullptr);
        DrawDialog(user->dialogue);
        compteur.Fin();
        plusGrande = std::max(plusGrande, CompteurAllocations::PlusGrande());
        ASSERT_LT(CompteurAllocations::PlusGrande(), (int64_t)(8 << 20)) << "a length the file does not hold";
        FermePalette(user, 1);
        ASSERT_EQ(LitTout(fichier), copie) << "opening a palette writes nothing";
    };
    const Chrono chrono;
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 321, 600, essaie);
    // Lengths past the end of the file, up to the largest a handle takes.
    for (uint32_t n : {0x7FFFFFFEu, 0x40000000u, 0x10000000u, (uint32_t)png.size() + 1}) {
        std::string c = reel;
        for (int k = 0; k < 4; k++)
            c[1 + (size_t)k] = (char)(n >> (8 * k));
        essaie(c);
    }
    EXPECT_GT(plusGrande, 0);
    EXPECT_LT(chrono.Secondes(), 200.0);
}

}  // namespace fichiers_hostiles_palettes_test
