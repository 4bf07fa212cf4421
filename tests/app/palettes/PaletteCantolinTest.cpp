// The singing palette: the stage's figures by pan and volume, the drag's
// pan and volume limited at the stage's edges, the labels of singers at one
// place, the smallest size, the product pages, and under Xvfb the "not
// installed" look without singer files, whose Install button opens the
// English page in the browser (a logging xdg-open first on PATH); with the
// test singers, the installed stage: singers drawn where pan and volume
// put them, dragged with xdotool past the stage's edges, their labels at
// one place, the picture edited in the icon editor, the shown document
// forgotten when it closes.
#include "BrePaletteCantolin.h"
#include "BreLectureDocument.h"
#include "CantolinLangues.h"

#include "BreEditeurIcone.h"
#include "BreItems.h"
#include "BreDocument.h"
#include "BreMixageComplet.h"
#include "BrePaletteJoue.h"
#include "EtapesDialogueTestSupport.h"
#include "ParamVoix.h"
#include "PopupTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "BreAlertes.h"
#include "CantolinRessources.h"
#include "ParamVoix.h"
#include "CantolinFaSoLa.h"
#include "SourisXvfbTestSupport.h"
#include "BreRessources.h"
#include "KitAnglaisTestSupport.h"
#include "MixageTestSupport.h"
#include "QuickDraw.h"
#include "Resources.h"
#include "Regions.h"
#include "BreDossiers.h"
#include "BreInfos.h"
#include "PngArtifacts.h"
#include "DialogueProprietesPortee.h"
#include "CantolinRendu.h"
#include "CantolinTaches.h"
#include "CantolinSynthese.h"
#include "Darray.h"
#include "Windows.h"
#include "LectureTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace palette_cantolin_test {

namespace {

const Rect kScene = {0, 0, 200, 216};

// The singer's job 0 as its rendering would leave it: `faits` segments of
// `total` done, the play length and its staff.
void MetProgression(int32_t faits, int32_t total, int32_t duree, PorteeHdl portee)
{
    LibereTachesChant();
    TacheChant *t = (TacheChant *)Darray_find(GetTachesChant(), 0);
    ASSERT_NE(t, nullptr);
    t->curseurSegment = (int16_t)faits;
    t->nbSegments = (int16_t)total;
    t->tempsFin = duree;
    t->portee = portee;
}

} // namespace

TEST(PaletteCantolinCalculs, FiguresFollowPanAndVolumeAndDragsStopAtTheEdges)
{
    // Pan 64 volume 127: centred, full size, bottom at 150 units.
    const Rect r = RectChanteurCantolin(&kScene, 64, 127);
    EXPECT_EQ(r.bottom, 150);
    EXPECT_EQ(r.right - r.left, 32);
    EXPECT_EQ(r.bottom - r.top, 64);
    EXPECT_NEAR((r.left + r.right) / 2, 108, 1);
    // Volume 0: three quarters of the size, 13 units further back.
    const Rect loin = RectChanteurCantolin(&kScene, 64, 0);
    EXPECT_EQ(loin.bottom, 150 - 13);
    EXPECT_EQ(loin.right - loin.left, 24);
    // The drag's values back from a point, limited to 0..127.
    struct Cas {
        Point pt;
        int16_t pan, volume;
    } cas[] = {
        {{150, 108}, 63, 127}, // the middle: 63.5 truncated
        {{150, 400}, 127, 127}, // past the right edge
        {{-50, 108}, 63, 0},    // above the stage
        {{150, -90}, 0, 127},
    };
    for (const Cas &c : cas) {
        int16_t pan = -1, volume = -1;
        ValeursPointCantolin(&kScene, c.pt, &pan, &volume);
        EXPECT_EQ(pan, c.pan) << c.pt.h << "," << c.pt.v;
        EXPECT_EQ(volume, c.volume) << c.pt.h << "," << c.pt.v;
    }
    // Never under 216 x 244.
    int16_t w = 100, h = 300;
    TailleCantolin(&w, &h);
    EXPECT_EQ(w, 216);
    EXPECT_EQ(h, 300);
    // The French page for language 0, the English one otherwise.
    EXPECT_NE(strstr(AdressePageCantolin(0), "/fr/"), nullptr);
    EXPECT_NE(strstr(AdressePageCantolin(1), "/en/"), nullptr);
}

// Three singers at one place with labels of one width: the loudest (last)
// is centred, the next just right of it, the third centred a row lower.
TEST(PaletteCantolinCalculs, LabelsOfSingersAtOnePlace)
{
    const Rect f = RectChanteurCantolin(&kScene, 64, 127);
    const Rect figures[3] = {f, f, f};
    const int16_t largeurs[3] = {30, 30, 30};
    Rect e[3];
    PlaceEtiquettesCantolin(&kScene, figures, largeurs, 3, e);
    const int16_t ligne = 150 + 4;
    EXPECT_EQ(e[2].top, ligne);
    EXPECT_EQ(e[2].left, (f.left + f.right - 30) / 2 - 1);
    EXPECT_EQ(e[1].top, ligne);
    EXPECT_EQ(e[1].left, e[2].right + 1) << "just right of the loudest";
    EXPECT_EQ(e[0].left, e[2].left) << "back to the centre";
    EXPECT_EQ(e[0].top, ligne + 12 + 1) << "a row lower";
    // A label wider than 64 is cut to 64.
    const int16_t large[1] = {200};
    PlaceEtiquettesCantolin(&kScene, figures, large, 1, e);
    EXPECT_EQ(e[0].right - e[0].left, 66);
}

struct PaletteCantolin : PaletteMixageTest {};

// Without singer files: string 423 on the stage, the Install button shown,
// the slider strip hidden; Install hands the English page to xdg-open.
TEST_F(PaletteCantolin, WithoutSingerFilesInstallOpensTheEnglishPage)
{
    const std::string dossier = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/bin-cantolin";
    mkdir(dossier.c_str(), 0755);
    const std::string journal = dossier + "/xdg-open.log";
    {
        std::ofstream s(dossier + "/xdg-open");
        s << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" << journal << "'\n";
    }
    chmod((dossier + "/xdg-open").c_str(), 0755);
    const std::string chemin = dossier + ":" + (getenv("PATH") ? getenv("PATH") : "");
    setenv("PATH", chemin.c_str(), 1);

    ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
    // The registration looks for the singer's files once: one serious
    // error, answered here.
    const Boolean automatiques = SetAlertesAutomatiques(true);
    RemetAZeroRapportsErreurs();
    ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteCantolin, kPaletteCantolin, Rect{40, 40, 100, 100}));
    SetAlertesAutomatiques(automatiques);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "Can't find Cantolin resources, please install it.");
    EXPECT_TRUE(EstCantolinAbsent());
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    DrawDialog(p->dialogue);
    const Rect w = GetDialogWindow(p->dialogue)->port.portRect;
    EXPECT_GE(w.right - w.left, 216) << "never under 216 x 244";
    EXPECT_GE(w.bottom - w.top, 244);
    EXPECT_TRUE(EstItemVisible(p->dialogue, kItemCantolinInstaller));
    EXPECT_FALSE(EstItemVisible(p->dialogue, kItemCantolinBas));
    char titre[256];
    GetTexteItem(p->dialogue, kItemCantolinInstaller, titre);
    EXPECT_STREQ(titre, "Install");
    ASSERT_GT(strlen(GetChaineApp(kChaineCantolinAbsent)), 20u);
    // The explanation: dark text on the white stage, above the button.
    Rect S;
    GetRectItem(p->dialogue, kItemCantolinScene, &S);
    int blancs = 0, encre = 0;
    for (int16_t y = (int16_t)(S.top + 4); y < S.top + 40; y++)
        for (int16_t x = (int16_t)(S.left + 4); x < S.right - 4; x++) {
            RGBColor c;
            GetCPixel(x, y, &c);
            if ((c.red >> 8) > 240 && (c.green >> 8) > 240)
                blancs++;
            else if ((c.red >> 8) < 100)
                encre++;
        }
    // The button over the stage is drawn: its frame is not white.
    Rect b;
    GetRectItem(p->dialogue, kItemCantolinInstaller, &b);
    int cadre = 0;
    for (int16_t x = b.left; x < b.right; x++) {
        RGBColor c;
        GetCPixel(x, (int16_t)((b.top + b.bottom) / 2), &c);
        if ((c.red >> 8) < 200)
            cadre++;
    }
    _SetPort(avant);
    EXPECT_GT(cadre, 4) << "the Install button is hidden by the stage";
    EXPECT_GT(blancs, 1000);
    EXPECT_GT(encre, 30) << "string 423 is not drawn";

    ((ProcItemPalette)p->slots[kSlotItemHit])(p->dialogue, kItemCantolinInstaller);
    std::string lu;
    for (int essai = 0; essai < 50 && lu.find('\n') == std::string::npos; essai++, usleep(100000)) {
        std::ifstream f(journal);
        std::stringstream t;
        t << f.rdbuf();
        lu = t.str();
    }
    EXPECT_EQ(lu, std::string("1\n") + AdressePageCantolin(1) + "\n") << "one argument, the English page";
}

// The installed stage over the test singers: the three staves sung, the
// piano's two staves sharing their instrument's pan and volume.
struct PaletteCantolinInstalle : PaletteMixageTest {
    uint8_t actifAvant = 0;
    void SetUp() override
    {
        ASSERT_TRUE(OuvreChainesAnglaisesInstallees());
        // The installation: the stage's pictures in its resource folder,
        // the singer's files in its singer data folder.
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        FixeDossierInstallation((std::string(binaire ? binaire : ".") + "/").c_str());
        actifAvant = Prefs.CantolinActivate;
        Prefs.CantolinActivate = 1;
        ASSERT_NO_FATAL_FAILURE(Ouvre(EnregistrePaletteCantolin, kPaletteCantolin, Rect{40, 40, 340, 340}));
        ASSERT_FALSE(EstCantolinAbsent());
        for (int16_t j = 0; j < 3; j++)
            (*GetPortee(partition, j))->champVoix = 1;
        ((ProcDialoguePalette)p->slots[kSlotRefresh])(p->dialogue);
        ASSERT_EQ(GetDocumentCantolin(), doc);
    }
    void TearDown() override
    {
        Prefs.CantolinActivate = actifAvant;
        PaletteMixageTest::TearDown();
    }
    Rect Scene()
    {
        Rect S;
        GetRectItem(p->dialogue, kItemCantolinScene, &S);
        return S;
    }
    Rect Figure(PorteeHdl T)
    {
        const Rect S = Scene();
        return RectChanteurCantolin(&S, GetPanoramiqueMixage(T), GetVolumeMixage(T));
    }
    Rect Etiquette(PorteeHdl T) { return (*(ParamVoix **)(*T)->reglagesVoix)->rectPalette; }
    // The mouse moved by xdotool to pt of the palette, once the palette
    // sees it there.
    void Souris(Point pt)
    {
        const Point g = Global(pt);
        LanceXdotool(
            {"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h), std::to_string(g.v)});
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        Point m = {0, 0};
        PumpUntil([&] {
            GetMouse(&m);
            return m.h == pt.h && m.v == pt.v;
        });
        _SetPort(avant);
    }
    void Clic(int16_t item)
    {
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        ((ProcItemPalette)p->slots[kSlotItemHit])(p->dialogue, item);
        _SetPort(avant);
    }
    void Rafraichit() { ((ProcDialoguePalette)p->slots[kSlotRefresh])(p->dialogue); }
};

// Three singers at one place: drawn over one another (the loudest last, in
// its own colours), the loudest's label centred, the next just beside it,
// the third centred a row lower.
TEST_F(PaletteCantolinInstalle, SingersAtOnePlaceAndTheirLabels)
{
    PorteeHdl piano = GetPortee(partition, 0), piano2 = GetPortee(partition, 1), flute = GetPortee(partition, 2);
    for (PorteeHdl T : {piano, flute}) {
        SetValeurMixagePortee(partition, T, kMixagePan, 64, false);
        SetValeurMixagePortee(partition, T, kMixageVolume, T == flute ? 101 : 100, false);
    }
    Dessine();
    const Rect f = Figure(flute);
    const Rect S = Scene();
    EXPECT_NEAR(f.bottom, S.top + 150 * (S.bottom - S.top) / 200 - 13 * (S.bottom - S.top) / 200 * 26 / 127, 1);
    // The flute's robe (the singer's picture) at the figure's middle.
    uint8_t palette[1024], pixels[32 * 64];
    ASSERT_TRUE(ChargeIconeIndexeeCantolin(kIconeChanteur, 32, 64, palette, pixels));
    const uint8_t *robe = palette + 4 * pixels[30 * 32 + 16];
    const RGBColor c = Pixel((int16_t)((f.left + f.right) / 2), (int16_t)(f.top + 30 * (f.bottom - f.top) / 64));
    EXPECT_NEAR(c.red >> 8, robe[0], 8);
    EXPECT_NEAR(c.green >> 8, robe[1], 8);
    EXPECT_NEAR(c.blue >> 8, robe[2], 8);

    const int16_t ligne = (int16_t)(S.top + 150 * (S.bottom - S.top) / 200 + 4);
    const Rect e2 = Etiquette(flute), e1 = Etiquette(piano2), e0 = Etiquette(piano);
    EXPECT_EQ(e2.top, ligne);
    EXPECT_NEAR((e2.left + e2.right) / 2, (f.left + f.right) / 2, 1) << "the loudest is centred";
    EXPECT_EQ(e1.top, ligne);
    EXPECT_TRUE(e1.left == e2.right + 1 || e1.right == e2.left - 1) << "the next just beside it";
    EXPECT_EQ(e0.top, ligne + (e0.bottom - e0.top) + 1) << "the third a row lower";
    EXPECT_NEAR((e0.left + e0.right) / 2, (f.left + f.right) / 2, 1);
}

// Dragged with xdotool: past the stage's right edge the flute's pan is 127,
// above the stage its volume 0; with singing off the click first switches
// it on. Without sung staves a "+" stands on the stage.
TEST_F(PaletteCantolinInstalle, DraggingASingerPastTheEdges)
{
    PorteeHdl flute = GetPortee(partition, 2), piano = GetPortee(partition, 0);
    SetValeurMixagePortee(partition, piano, kMixagePan, 10, false);
    SetValeurMixagePortee(partition, flute, kMixagePan, 100, false);
    SetValeurMixagePortee(partition, flute, kMixageVolume, 100, false);
    Prefs.CantolinActivate = 0;
    Dessine();
    const Rect S = Scene();
    struct Cas {
        Point arrivee;
        int16_t pan, volume;
    } cas[] = {
        {Point{(int16_t)(S.top + 150 * (S.bottom - S.top) / 200), (int16_t)(S.right + 40)}, 127, -1},
        {Point{(int16_t)(S.top - 30), (int16_t)((S.left + S.right) / 2)}, -1, 0},
    };
    for (const Cas &k : cas) {
        const Rect f = Figure(flute);
        const Point depart = {(int16_t)((f.top + f.bottom) / 2), (int16_t)((f.left + f.right) / 2)};
        GlisseSourisX(std::to_string(MainWindowId()), Global(depart), Global(k.arrivee),
                      [&] {
                          GrafPtr avant = qd.thePort;
                          SetPortPalette(p);
                          ((ProcItemPalette)p->slots[kSlotItemHit])(p->dialogue, kItemCantolinScene);
                          _SetPort(avant);
                      });
        if (k.pan >= 0) {
            EXPECT_EQ(GetPanoramiqueMixage(flute), k.pan);
        }
        if (k.volume >= 0) {
            EXPECT_EQ(GetVolumeMixage(flute), k.volume);
        }
        EXPECT_TRUE(GetCantolinActif()) << "a click on a singer switches singing on";
    }
    EXPECT_EQ(GetPanoramiqueMixage(piano), 10) << "only the dragged singer moves";

    for (int16_t j = 0; j < 3; j++)
        (*GetPortee(partition, j))->champVoix = 0;
    Dessine();
    int blancs = 0;
    for (int16_t y = (int16_t)(S.top + 60); y < S.bottom - 40; y++)
        for (int16_t x = (int16_t)((S.left + S.right) / 2 - 20); x < (S.left + S.right) / 2 + 20; x++) {
            const RGBColor c = Pixel(x, y);
            blancs += (c.red >> 8) > 240 && (c.green >> 8) > 240 && (c.blue >> 8) > 240;
        }
    EXPECT_GT(blancs, 40) << "no \"+\" without sung staves";
}

// The grow box in the bottom strip's corner, dragged with xdotool: the
// palette takes the new size while the button is held (stage and strip
// follow), never goes under 216 x 244, and the drag ends with the release.
// A press in the window's own grow region resizes it the same way. The
// palette opens again at its last size, its title naming the document.
TEST_F(PaletteCantolinInstalle, TheGrowBoxResizesThePaletteAndItReopensAtThatSize)
{
    Dessine();
    WindowPtr w = GetDialogWindow(p->dialogue);
    auto Taille = [&] {
        const Rect r = GetDialogWindow(p->dialogue)->port.portRect;
        return Point{(int16_t)(r.bottom - r.top), (int16_t)(r.right - r.left)};
    };
    const int16_t differe = Prefs.CantolinDeffered;
    ASSERT_EQ(Taille().h, 300);
    ASSERT_EQ(Taille().v, 300);
    Rect bas;
    GetRectItem(p->dialogue, kItemCantolinBas, &bas);
    ASSERT_EQ(bas.right, w->port.portRect.right) << "the strip reaches the window's right edge";
    ASSERT_EQ(bas.bottom, w->port.portRect.bottom) << "the strip reaches the window's bottom";
    // The grow box is drawn: white hatching on the black strip's corner.
    int clairs = 0, noirs = 0;
    for (int16_t y = (int16_t)(bas.bottom - 8); y < bas.bottom; y++)
        for (int16_t x = (int16_t)(bas.right - 8); x < bas.right; x++) {
            const RGBColor c = Pixel(x, y);
            const int somme = (c.red >> 8) + (c.green >> 8) + (c.blue >> 8);
            clairs += somme > 600;
            noirs += somme < 60;
        }
    EXPECT_GT(clairs, 8) << "no grow box in the strip's corner";
    EXPECT_GT(noirs, 8) << "the corner is not hatched";
    // No hatching past the square that takes the press: a person aiming at
    // the box's edge would move the slider instead.
    int dehors = 0;
    for (int16_t y = (int16_t)(bas.bottom - 14); y < bas.bottom; y++)
        for (int16_t x = (int16_t)(bas.right - 14); x < bas.right; x++) {
            if (y >= bas.bottom - 8 && x >= bas.right - 8)
                continue;
            const RGBColor c = Pixel(x, y);
            dehors += (c.red >> 8) + (c.green >> 8) + (c.blue >> 8) > 600;
        }
    EXPECT_EQ(dehors, 0) << "the grow box is drawn wider than the square that resizes";

    // Coordinates stay on the screen: xdotool takes no negative ones.
    struct Cas {
        int16_t item;
        int16_t dh, dv;
        int16_t largeur, hauteur;
    } cas[] = {
        {kItemCantolinBas, 60, 40, 360, 340},
        {kItemCaseTaille, -300, -300, kLargeurMinCantolin, kHauteurMinCantolin},
    };
    for (const Cas &k : cas) {
        const Point t = Taille();
        const Point depart = {(int16_t)(t.v - 3), (int16_t)(t.h - 3)};
        const Point arrivee = {(int16_t)(depart.v + k.dv), (int16_t)(depart.h + k.dh)};
        ASSERT_GE(Global(arrivee).h, 0);
        ASSERT_GE(Global(arrivee).v, 0);
        GlisseSourisX(std::to_string(MainWindowId()), Global(depart), Global(arrivee), [&] { Clic(k.item); });
        const Point apres = Taille();
        EXPECT_EQ(apres.h, k.largeur) << k.item;
        EXPECT_EQ(apres.v, k.hauteur) << k.item;
        EXPECT_EQ(p->rectFenetre.right - p->rectFenetre.left, k.largeur) << "the palette rectangle follows";
        EXPECT_EQ(p->rectFenetre.bottom - p->rectFenetre.top, k.hauteur);
        const Rect S = Scene();
        GetRectItem(p->dialogue, kItemCantolinBas, &bas);
        EXPECT_EQ(S.right, k.largeur);
        EXPECT_EQ(S.bottom, k.hauteur - 33);
        EXPECT_EQ(bas.top, k.hauteur - 33);
        EXPECT_EQ(bas.bottom, k.hauteur);
        EXPECT_EQ(bas.right, k.largeur);
    }
    EXPECT_EQ(Prefs.CantolinDeffered, differe) << "a press in the corner leaves the slider";

    // Closed and opened again, from 300 x 280: it comes back at that size,
    // its grow box in the new corner.
    const Point coin = {(int16_t)(kHauteurMinCantolin - 3), (int16_t)(kLargeurMinCantolin - 3)};
    const Point loin = {(int16_t)(coin.v + 36), (int16_t)(coin.h + 84)};
    GlisseSourisX(std::to_string(MainWindowId()), Global(coin), Global(loin), [&] { Clic(kItemCantolinBas); });
    ASSERT_EQ(Taille().h, 300);
    ASSERT_EQ(Taille().v, 280);
    FermePalette(p, 0);
    ASSERT_EQ(p->dialogue, nullptr);
    // The palettes redrawn while it is closed: it takes the document then.
    RedessineToutesPalettes();
    ASSERT_EQ(GetDocumentCantolin(), doc);
    OuvrePalette(p, 0, 0, 0);
    ASSERT_NE(p->dialogue, nullptr);
    EXPECT_EQ(Taille().h, 300);
    EXPECT_EQ(Taille().v, 280);
    Dessine();
    GetRectItem(p->dialogue, kItemCantolinBas, &bas);
    EXPECT_EQ(bas.right, 300);
    EXPECT_EQ(bas.bottom, 280);
    const RGBColor trait = Pixel((int16_t)(bas.right - 4), (int16_t)(bas.bottom - 2));
    EXPECT_GT((trait.red >> 8) + (trait.green >> 8) + (trait.blue >> 8), 600) << "no grow box after reopening";
    // Its title names the document at once.
    char nom[256] = "", titre[256] = "";
    GetWTitle(GetFenetreDocument(doc), nom);
    GetWTitle(GetDialogWindow(p->dialogue), titre);
    EXPECT_STRNE(nom, "");
    EXPECT_STREQ(titre, nom) << "the reopened palette's title names no document";
}

// While the shown document plays through the logging driver: the bar
// shows the rendered part against the play position (the start-of-play
// position first, else the play time), nothing while a total is 0; each
// ready singer's note blinks at most once per 60 ticks, a stale or silent
// one shows none; the bar goes when the music stops.
TEST_F(PaletteCantolinInstalle, TheProgressBarAndTheBlinkingNoteWhilePlaying)
{
    DriverJournal journal;
    PorteeHdl piano = GetPortee(partition, 0), piano2 = GetPortee(partition, 1), flute = GetPortee(partition, 2);
    AjouteNotes(flute, {{72, 40320, 0}, {74, 40320, 0}, {76, 40320, 0}, {77, 40320, 0}});
    SetValeurMixagePortee(partition, piano, kMixagePan, 10, false);
    SetValeurMixagePortee(partition, flute, kMixagePan, 118, false);
    (*flute)->chantee = 1;
    (*piano)->chantee = 1;
    (*piano)->chantPerime = 1;
    (*piano2)->champVoix = 0;
    const int32_t duree = 4 * 4 * 40320;
    Dessine();
    const Rect S = Scene();
    Rect barre;
    ProgressionBarreCantolin(&S, 0, 1, 0, 1, &barre, nullptr, nullptr);
    const int16_t L = (int16_t)(barre.right - barre.left), y = (int16_t)(barre.top + 2);
    EXPECT_EQ(barre.bottom - barre.top, 4);
    EXPECT_EQ(barre.top, (int16_t)(S.top + 48 * (S.bottom - S.top) / 200));
    const RGBColor fond = Pixel((int16_t)(barre.left + L / 2), y);

    // The progress shown is the record's: the play starts without the
    // singer's own rendering (its stream would need a sound device), then
    // singing is on for the palette.
    Prefs.CantolinActivate = 0;
    ASSERT_TRUE(JoueDocument(doc));
    Prefs.CantolinActivate = 1;
    AvanceBlocsHorsLigne(200);
    ASSERT_TRUE(EstDocumentJoue(doc));
    // The singer has rendered the flute since the play started.
    (*flute)->chantPerime = 0;
    (*piano)->chantPerime = 1;
    // R red, Y yellow, G green, B blue at an eighth, three eighths and
    // three quarters of the bar.
    struct Cas {
        int32_t reprise, faits, total;
        const char *couleurs;
    } cas[] = {
        {duree / 4, 50, 100, "YGB"},
        {duree / 2, 25, 100, "RRB"},
    };
    auto Couleur = [&](int16_t x) {
        const RGBColor c = Pixel(x, y);
        const int r = c.red >> 8, g = c.green >> 8, b = c.blue >> 8;
        return r > 200 && g < 60 && b < 60 ? 'R' : r > 200 && g > 200 && b < 60 ? 'Y' : r < 60 && g > 200 && b < 60 ? 'G'
               : r < 60 && g < 60 && b > 200 ? 'B' : '?';
    };
    for (const Cas &k : cas) {
        doc->positionReprise = k.reprise;
        MetProgression(k.faits, k.total, duree, flute);
        AfficheProgressionChant();
        const std::string vu = {Couleur((int16_t)(barre.left + L / 8)), Couleur((int16_t)(barre.left + 3 * L / 8)),
                                Couleur((int16_t)(barre.left + 3 * L / 4))};
        EXPECT_EQ(vu, k.couleurs) << "reprise " << k.reprise << ", " << k.faits << " of " << k.total;
    }
    // Without a start-of-play position the play time counts: yellow up to
    // it, all rendered after it.
    doc->positionReprise = 0;
    const int32_t t = GetTempsLectureSuivi();
    ASSERT_GT(t * L / duree, 3);
    MetProgression(100, 100, duree, flute);
    AfficheProgressionChant();
    EXPECT_EQ(Couleur((int16_t)(barre.left + t * L / duree - 2)), 'Y');
    EXPECT_EQ(Couleur((int16_t)(barre.right - 2)), 'G');
    Dessine();
    EXPECT_EQ(Couleur((int16_t)(barre.right - 2)), 'G') << "a redraw while playing loses the bar";
    // Nothing while a total is 0, even when the stage is drawn again.
    MetProgression(0, 0, duree, flute);
    Dessine();
    AfficheProgressionChant();
    EXPECT_EQ(Couleur((int16_t)(barre.right - 2)), '?');

    // The note: lit and dim in turn, not sooner than 60 ticks apart.
    const Rect f = Figure(flute), fp = Figure(piano);
    auto Note = [&](const Rect &fig) {
        const RGBColor c = Pixel((int16_t)(fig.left + 16), (int16_t)(fig.top - 18));
        return (c.red >> 8) > 0xF0 && (c.green >> 8) > 0xC0 ? 'L' : (c.red >> 8) > 0x50 && (c.red >> 8) < 0x70 ? 'D' : '-';
    };
    auto Rafraichit = [&] { ((ProcDialoguePalette)p->slots[kSlotRefresh])(p->dialogue); };
    MetProgression(100, 100, duree, flute);
    usleep(1100000);
    Rafraichit();
    const char premier = Note(f);
    ASSERT_TRUE(premier == 'L' || premier == 'D') << "no note over the ready singer";
    EXPECT_EQ(Note(fp), '-') << "a stale rendering shows no note";
    Rafraichit();
    EXPECT_EQ(Note(f), premier) << "changed within 60 ticks";
    usleep(1100000);
    Rafraichit();
    EXPECT_EQ(Note(f), premier == 'L' ? 'D' : 'L');

    // Stopped: the stage is drawn again where the bar was.
    WindowPtr w = GetDialogWindow(p->dialogue);
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    ValidRect(&w->port.portRect);
    _SetPort(avant);
    StopLecture(true, false);
    Rafraichit();
    const Point milieu = {y, (int16_t)(barre.left + L / 2)};
    EXPECT_TRUE(PtInRgn(milieu, w->updateRgn)) << "the bar stays after the music stopped";
    Dessine();
    const RGBColor apres = Pixel((int16_t)(barre.left + L / 2), y);
    EXPECT_EQ(apres.red, fond.red);
    EXPECT_EQ(apres.blue, fond.blue);
    EXPECT_FALSE(GetProgressionChant(nullptr)) << "the singer's jobs outlive the music";

    // Played again with the rendering already done: the note alone
    // blinks, and goes once the music stops.
    Prefs.CantolinActivate = 0;
    ASSERT_TRUE(JoueDocument(doc));
    Prefs.CantolinActivate = 1;
    AvanceBlocsHorsLigne(200);
    ASSERT_TRUE(EstDocumentJoue(doc));
    (*flute)->chantPerime = 0;
    usleep(1100000);
    Rafraichit();
    ASSERT_NE(Note(f), '-') << "no note while played again";
    EXPECT_EQ(Couleur((int16_t)(barre.left + L / 2)), '?') << "a bar without a rendering";
    SetPortPalette(p);
    ValidRect(&w->port.portRect);
    _SetPort(avant);
    StopLecture(true, false);
    Rafraichit();
    EXPECT_TRUE(PtInRgn(Point{(int16_t)(f.top - 18), (int16_t)(f.left + 16)}, w->updateRgn))
        << "the note stays after the music stopped";
    Dessine();
    EXPECT_EQ(Note(f), '-');

    // The bottom strip alone is drawn again at the next update.
    Rect bas;
    GetRectItem(p->dialogue, kItemCantolinBas, &bas);
    SetPortPalette(p);
    ValidRect(&w->port.portRect);
    _SetPort(avant);
    InvalideBasPaletteCantolin();
    EXPECT_TRUE(PtInRgn(Point{(int16_t)(bas.top + 2), (int16_t)(bas.left + 2)}, w->updateRgn));
    EXPECT_FALSE(PtInRgn(milieu, w->updateRgn));
}

// A click on the empty stage starts a new singing voice: the staff picked
// in the pop-up of the staves sings, gets its voice record and its voice
// settings open (dialog 10003, titled with the staff's name, cancelled
// here: the staff keeps its new voice); Escape changes nothing. With a
// singer on the stage the same click does nothing.
TEST_F(PaletteCantolinInstalle, AClickOnTheEmptyStageStartsANewVoice)
{
    PorteeHdl flute = GetPortee(partition, 2);
    for (int16_t j = 0; j < 3; j++) {
        PorteeHdl T = GetPortee(partition, j);
        AppliqueVoixPortee(T, 0);
        ASSERT_EQ((*T)->reglagesVoix, nullptr);
    }
    Dessine();
    const Rect S = Scene();
    const Point pt = {(int16_t)(S.top + 20), (int16_t)((S.left + S.right) / 2)};
    const Point g = Global(pt);
    LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h), std::to_string(g.v)});
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    Point m = {0, 0};
    PumpUntil([&] {
        GetMouse(&m);
        return m.h == pt.h && m.v == pt.v;
    });
    _SetPort(avant);
    auto Clic = [&] {
        SetPortPalette(p);
        ((ProcItemPalette)p->slots[kSlotItemHit])(p->dialogue, kItemCantolinScene);
        _SetPort(avant);
    };
    using namespace etapes_dialogue;
    static std::vector<int16_t> vus;
    vus.clear();
    ProcIdleDialogueProc ancien = ProcIdleDialogue;
    ProcIdleDialogue = JoueEtape;
    struct Cas {
        int16_t reponse;
        bool chante;
    } cas[] = {{0, false}, {3, true}};
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.reponse);
        doc->modifie = 0;
        gEtape = 0;
        gTours = 0;
        gEtapes = {[](DialogPtr d) {
            vus.push_back(GetContexteDialogue(d) ? GetContexteDialogue(d)->idRessource : (int16_t)-1);
            return Choisit(2);
        }};
        vus.clear();
        OubliePopupsVus();
        RepondPopups(k.reponse);
        Clic();
        ASSERT_EQ(NbPopupsVus(), 1) << "no staff pop-up";
        EXPECT_EQ(PopupsVus().back().textes.size(), 3u) << "one item a staff";
        // The cancelled settings put the score back as it was when they
        // opened: the staves are the undo unit's copies.
        flute = GetPortee(doc->partitionCourante, 2);
        EXPECT_EQ(IsPorteeChantee(flute), k.chante);
        EXPECT_EQ((*flute)->reglagesVoix != nullptr, k.chante) << "the voice record";
        EXPECT_EQ(doc->modifie != 0, k.chante);
        EXPECT_EQ(vus, k.chante ? std::vector<int16_t>{10003} : std::vector<int16_t>{}) << "the voice settings";
        EXPECT_FALSE(IsPorteeChantee(GetPortee(doc->partitionCourante, 0)));
    }
    ProcIdleDialogue = ancien;
    EXPECT_EQ(GetChanteurCantolin(0), flute);
    // A singer stands on the stage now: the empty place does nothing.
    OubliePopupsVus();
    Clic();
    EXPECT_EQ(NbPopupsVus(), 0);
    RepondPopups(0);
}

// The information button: the singer files' styled text 10000 scrolls up
// through the stage, a pixel at each idle turn, comes back over a redraw at
// the next turn, and the next click only closes it (the switch under it is
// not toggled).
TEST_F(PaletteCantolinInstalle, TheInformationTextScrollsUntilTheNextClick)
{
    Dessine();
    const Rect S = Scene(), info = RectBoutonInfoCantolin(&S), interrupteur = RectInterrupteurCantolin(&S);
    Souris(Point{(int16_t)((info.top + info.bottom) / 2), (int16_t)((info.left + info.right) / 2)});
    Clic(kItemCantolinScene);
    ASSERT_GE(GetPositionCredits(), 0) << "the text is prepared";
    // The highest row holding the text's black ink, and the count of its
    // pixels.
    auto Texte = [&](int *nombre) {
        int haut = -1;
        *nombre = 0;
        const int16_t milieu = (int16_t)((S.left + S.right) / 2);
        for (int16_t y = S.top; y < S.bottom; y++)
            for (int16_t x = (int16_t)(milieu - 60); x < milieu + 60; x = (int16_t)(x + 2)) {
                const RGBColor c = Pixel(x, y);
                if ((c.red >> 8) < 80 && (c.green >> 8) < 80 && (c.blue >> 8) < 80) {
                    if (haut < 0)
                        haut = y;
                    (*nombre)++;
                }
            }
        return haut;
    };
    // Idle turns, each more than two ticks after the last.
    auto Tours = [&](int n) {
        for (int k = 0; k < n; k++) {
            usleep(60000);
            Rafraichit();
        }
    };
    Tours(30);
    const int32_t d1 = GetPositionCredits();
    EXPECT_GE(d1, 25);
    int n1 = 0;
    const int h1 = Texte(&n1);
    EXPECT_GT(n1, 5) << "no text on the stage";
    Tours(10);
    EXPECT_GE(GetPositionCredits(), d1 + 8);
    int n2 = 0;
    const int h2 = Texte(&n2);
    EXPECT_LT(h2, h1) << "the text does not move up";
    WritePortArtifact("PaletteCantolin-information", (GrafPort *)GetDialogPort(p->dialogue), S.right + 8,
                      S.bottom + 8);
    Dessine();
    Tours(1);
    int n3 = 0;
    const int h3 = Texte(&n3);
    EXPECT_GT(n3, 5) << "a redraw hides the text";
    EXPECT_LE(h3, h2);
    EXPECT_GE(h3, h2 - 2);

    // The click that ends it, on the switch, does nothing else.
    const uint8_t actif = Prefs.CantolinActivate;
    Souris(Point{(int16_t)((interrupteur.top + interrupteur.bottom) / 2),
                 (int16_t)((interrupteur.left + interrupteur.right) / 2)});
    Clic(kItemCantolinScene);
    EXPECT_LT(GetPositionCredits(), 0);
    EXPECT_EQ(Prefs.CantolinActivate, actif);
    Clic(kItemCantolinScene);
    EXPECT_NE(Prefs.CantolinActivate, actif) << "the switch after the text is closed";
    Prefs.CantolinActivate = actif;
}

// The installation's pictures: with singing off the closed curtains (their
// golden fringe along the top), with singing on the stage (the lit back
// edge of its floor).
TEST_F(PaletteCantolinInstalle, TheCurtainsWhileSingingIsOffAndTheStageWhileOn)
{
    const Rect S = Scene();
    const int16_t H = (int16_t)(S.bottom - S.top);
    auto Compte = [&](int16_t y, bool (*teinte)(int, int, int)) {
        int n = 0;
        for (int16_t x = (int16_t)(S.left + 12); x < S.right - 12; x = (int16_t)(x + 2)) {
            const RGBColor c = Pixel(x, y);
            n += teinte(c.red >> 8, c.green >> 8, c.blue >> 8);
        }
        return n;
    };
    auto Or = [](int r, int g, int b) { return r > 170 && g > 120 && g < 200 && b < 110; };
    auto Bord = [](int r, int g, int b) { return r > 150 && g > 100 && g < 170 && b > 40 && b < 120; };
    const int16_t frange = (int16_t)(S.top + 3 * H / 400 + 1), bord = (int16_t)(S.top + 128 * H / 200);
    const int largeur = (S.right - S.left - 24) / 2;
    struct Cas {
        uint8_t actif;
        bool rideaux;
    } cas[] = {{0, true}, {1, false}};
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.actif);
        Prefs.CantolinActivate = k.actif;
        Dessine();
        const int frangeOr = Compte(frange, Or), bordClair = Compte(bord, Bord);
        if (k.rideaux) {
            EXPECT_GT(frangeOr, largeur / 2) << "no curtains' fringe";
            EXPECT_EQ(bordClair, 0);
        } else {
            EXPECT_EQ(frangeOr, 0);
            EXPECT_GT(bordClair, largeur / 2) << "no stage picture";
        }
    }
}

// The fasola toggle: shown while a singer has the fasola option (and kept
// over the curtains), blue while accidentals are sung, grey when not; a
// click toggles the preference and marks the score's singing stale. With
// no such singer the place is plain stage.
TEST_F(PaletteCantolinInstalle, TheFaSoLaToggle)
{
    PorteeHdl flute = GetPortee(partition, 2);
    (*flute)->chantee = 1;
    const uint8_t avant = Prefs.CantolinChanteAlterationFasola;
    Prefs.CantolinChanteAlterationFasola = 1;
    SetOptionFaSoLaPortee(flute, 1);
    const Rect S = Scene(), f = RectFaSoLaCantolin(&S);
    auto Encre = [&](bool bleu) {
        int n = 0;
        for (int16_t y = f.top; y < f.bottom; y++)
            for (int16_t x = f.left; x < f.right; x++) {
                const RGBColor c = Pixel(x, y);
                const int r = c.red >> 8, g = c.green >> 8, b = c.blue >> 8;
                n += bleu ? (r < 40 && g > 80 && g < 120 && b > 230) : (r > 110 && r < 150 && g > 110 && g < 150 && b < 150);
            }
        return n;
    };
    Dessine();
    EXPECT_TRUE(EstFaSoLaMontreCantolin());
    EXPECT_GT(Encre(true), 10) << "no blue \"#\"";
    Souris(Point{(int16_t)((f.top + f.bottom) / 2), (int16_t)((f.left + f.right) / 2)});
    (*flute)->chantPerime = 0;
    Clic(kItemCantolinScene);
    EXPECT_EQ(Prefs.CantolinChanteAlterationFasola, 0);
    EXPECT_EQ((*flute)->chantPerime, 1) << "the singing is not made stale";
    Prefs.CantolinActivate = 0;
    Dessine();
    EXPECT_GT(Encre(false), 10) << "no grey \"#\" over the curtains";
    Prefs.CantolinActivate = 1;

    SetOptionFaSoLaPortee(flute, 0);
    Dessine();
    EXPECT_FALSE(EstFaSoLaMontreCantolin());
    EXPECT_EQ(Encre(false) + Encre(true), 0);
    Clic(kItemCantolinScene);
    EXPECT_EQ(Prefs.CantolinChanteAlterationFasola, 0) << "a hidden toggle is clicked";
    Prefs.CantolinChanteAlterationFasola = avant;
}

// The singer's picture in the icon editor (dialog 10007, 32 x 64): Cancel
// leaves it byte for byte, OK keeps it and answers true. The closed
// document is forgotten.
TEST_F(PaletteCantolinInstalle, ThePictureInTheIconEditorAndTheClosedDocument)
{
    using namespace etapes_dialogue;
    // The dialogs of the installation, as the icon editor's own test has them.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/English.rsr";
    ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
    PorteeHdl flute = GetPortee(partition, 2);
    ChargeIconeChanteur(flute);
    ASSERT_NE(GetPixelsImageChanteur(flute), nullptr);
    std::vector<uint8_t> avant(GetPixelsImageChanteur(flute), GetPixelsImageChanteur(flute) + 32 * 64);
    std::vector<uint8_t> paletteAvant(GetPaletteImageChanteur(flute), GetPaletteImageChanteur(flute) + 1024);
    ProcIdleDialogueProc ancien = ProcIdleDialogue;
    ProcIdleDialogue = JoueEtape;
    for (const int16_t fin : {kItemIconeAnnule, kItemIconeOK}) {
        gEtape = 0;
        gTours = 0;
        gEtapes = {[fin](DialogPtr) { return Choisit(fin); }};
        const Boolean ok = EditeImageChanteur(flute);
        EXPECT_EQ(ok, fin == kItemIconeOK);
        if (fin == kItemIconeAnnule) {
            EXPECT_EQ(std::vector<uint8_t>(GetPixelsImageChanteur(flute), GetPixelsImageChanteur(flute) + 32 * 64),
                      avant);
            EXPECT_EQ(std::vector<uint8_t>(GetPaletteImageChanteur(flute), GetPaletteImageChanteur(flute) + 1024),
                      paletteAvant);
            continue;
        }
        // OK: the picture in standard colours, each pixel of the figure
        // near the colour it had.
        const uint8_t *pixels = GetPixelsImageChanteur(flute), *palette = GetPaletteImageChanteur(flute);
        int loin = 0;
        for (int k = 0; k < 32 * 64; k++) {
            const uint8_t *a = paletteAvant.data() + 4 * avant[(size_t)k], *b = palette + 4 * pixels[k];
            if (a[3] && (abs(a[0] - b[0]) > 30 || abs(a[1] - b[1]) > 30 || abs(a[2] - b[2]) > 30 || !b[3]))
                loin++;
        }
        EXPECT_EQ(loin, 0);
    }
    ProcIdleDialogue = ancien;
    // The chooser of the singer file's pictures, cancelled.
    gEtape = 0;
    gTours = 0;
    gEtapes = {[](DialogPtr) { return Choisit(1); }};
    ProcIdleDialogue = JoueEtape;
    EXPECT_FALSE(ChoisitImageChanteur(flute)) << "a cancelled choice changes nothing";
    EXPECT_EQ(gEtape, 1) << "the chooser was shown";
    ProcIdleDialogue = ancien;

    FermetureDocumentPalettes(doc);
    EXPECT_EQ(GetDocumentCantolin(), nullptr) << "the palette keeps a closed document";
}

// The title strip shows the shown document's name (dark text on its light
// bar); without the strip the palette's window title names it. Hover help: the mouse
// moved with xdotool over each part gives that part's text of list 10003.
TEST_F(PaletteCantolinInstalle, TheTitleStripAndHoverHelp)
{
    char nom[256] = "";
    GetWTitle(GetFenetreDocument(doc), nom);
    ASSERT_NE(nom[0], 0);
    ShowDItem(p->dialogue, kItemCantolinTitre);
    Rect t;
    GetRectItem(p->dialogue, kItemCantolinTitre, &t);
    ASSERT_GT(t.bottom - t.top, 4);
    ASSERT_LT(t.left, 1000);
    // The stage below the shown strip, as the layout puts it.
    // The palette laid out again with the strip: the stage below it.
    ((ProcDialoguePalette)p->slots[kSlotInit])(p->dialogue);
    ASSERT_EQ(Scene().top, t.bottom);
    auto sombres = [&] {
        Dessine();
        int n = 0;
        for (int16_t y = t.top; y < t.bottom; y++)
            for (int16_t x = t.left; x < t.right; x++)
                n += (Pixel(x, y).red >> 8) < 100;
        return n;
    };
    EXPECT_GT(sombres(), 10) << "no document name in the title strip";
    // The strip's bar itself is light where no letter stands.
    const RGBColor coin = Pixel((int16_t)(t.left + 1), (int16_t)(t.top + 1));
    EXPECT_GT(coin.red >> 8, 180);
    OublieDocumentCantolin(doc);
    // Without the strip the palette's own title names the document.
    HideDItem(p->dialogue, kItemCantolinTitre);
    ((ProcDialoguePalette)p->slots[kSlotRefresh])(p->dialogue);
    ASSERT_EQ(GetDocumentCantolin(), doc);
    char titre[256] = "";
    GetWTitle(GetDialogWindow(p->dialogue), titre);
    EXPECT_STREQ(titre, nom);
    ShowDItem(p->dialogue, kItemCantolinTitre);
    Dessine();

    const uint8_t bulleAvant = Prefs.BulleAideActive;
    Prefs.BulleAideActive = 1;
    PorteeHdl flute = GetPortee(partition, 2);
    SetValeurMixagePortee(partition, flute, kMixagePan, 30, false);
    SetValeurMixagePortee(partition, flute, kMixageVolume, 100, false);
    Dessine();
    const Rect S = Scene(), f = Figure(flute), inter = RectInterrupteurCantolin(&S),
               intro = RectBoutonIntroCantolin(&S);
    Rect bas;
    GetRectItem(p->dialogue, kItemCantolinBas, &bas);
    auto centre = [](const Rect &r) { return Point{(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)}; };
    struct Cas {
        int16_t item;
        Point pt;
        const char *debut;
    } cas[] = {
        {kItemCantolinTitre, centre(t), "The score whose sung staves"},
        {kItemCantolinBas, centre(bas), "Deferred singing"},
        {kItemCantolinScene, centre(f), "A singer: drag it"},
        {kItemCantolinScene,
         Point{(int16_t)(S.top + 150 * (S.bottom - S.top) / 200 + (Etiquette(flute).top - (S.top + 150 * (S.bottom - S.top) / 200)) / 4 + 40),
               (int16_t)((Etiquette(flute).left + Etiquette(flute).right) / 2)},
         "The singer's language"},
        {kItemCantolinScene, centre(inter), "Switch singing on or off"},
        {kItemCantolinScene, centre(intro), "Open the introduction"},
        {kItemCantolinScene, Point{(int16_t)(S.top + 30), (int16_t)(S.right - 20)}, "The singing stage"},
    };
    for (const Cas &k : cas) {
        const Point g = Global(k.pt);
        LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h), std::to_string(g.v)});
        GrafPtr avant = qd.thePort;
        SetPortPalette(p);
        Point m = {0, 0};
        PumpUntil([&] {
            GetMouse(&m);
            return m.h == k.pt.h && m.v == k.pt.v;
        });
        EXPECT_EQ(m.h, k.pt.h);
        ((ProcItemPalette)p->slots[kSlotHover])(p->dialogue, k.item);
        _SetPort(avant);
        EXPECT_EQ(std::string(GetTexteAide()).rfind(k.debut, 0), 0u) << k.debut << " / " << GetTexteAide();
    }
    Prefs.BulleAideActive = bulleAvant;
}

// A click (mouse moved there with xdotool) on the flute's language square
// pops up the installed singing languages by name with its own (French)
// checked; choosing the second makes the flute sing English (language 3),
// marks the document modified and keeps the choice as the last language.
// Escape changes nothing.
TEST_F(PaletteCantolinInstalle, TheLanguageSquareSetsTheStaffsLanguage)
{
    ChargeLangues();
    ASSERT_EQ(GetNbLangues(), 3) << "the build installs fre-0, eng-0 and cat-0";
    PorteeHdl flute = GetPortee(partition, 2), piano = GetPortee(partition, 0);
    SetValeurMixagePortee(partition, flute, kMixagePan, 110, false);
    SetValeurMixagePortee(partition, piano, kMixagePan, 10, false);
    (*flute)->langueChanteur = 1;
    const int16_t langueAvant = Prefs.LangageCT;
    Dessine();
    const Rect S = Scene(), e = Etiquette(flute);
    const int16_t base = (int16_t)(S.top + 150 * (S.bottom - S.top) / 200);
    const Point pt = {(int16_t)(base + (e.top - base) / 4 + 32 + 8), (int16_t)((e.left + e.right) / 2)};
    const Point g = Global(pt);
    LanceXdotool({"mousemove", "--window", std::to_string(MainWindowId()), std::to_string(g.h), std::to_string(g.v)});
    GrafPtr avant = qd.thePort;
    SetPortPalette(p);
    Point m = {0, 0};
    PumpUntil([&] {
        GetMouse(&m);
        return m.h == pt.h && m.v == pt.v;
    });
    _SetPort(avant);
    struct Cas {
        int16_t reponse, langue;
    } cas[] = {{0, 1}, {2, 3}};
    for (const Cas &k : cas) {
        SCOPED_TRACE(k.reponse);
        doc->modifie = 0;
        OubliePopupsVus();
        RepondPopups(k.reponse);
        SetPortPalette(p);
        ((ProcItemPalette)p->slots[kSlotItemHit])(p->dialogue, kItemCantolinScene);
        _SetPort(avant);
        ASSERT_EQ(NbPopupsVus(), 1) << "no language pop-up";
        const PopupVu &vu = PopupsVus().back();
        EXPECT_EQ(vu.textes, (std::vector<std::string>{"French", "English", "Catalan"}));
        EXPECT_EQ(vu.coches, std::vector<int16_t>{1}) << "the staff's language is checked";
        EXPECT_EQ((*flute)->langueChanteur, k.langue);
        EXPECT_EQ((*piano)->langueChanteur, 0);
        EXPECT_EQ(doc->modifie != 0, k.reponse > 0);
        (*flute)->langueChanteur = 1;
    }
    EXPECT_EQ(Prefs.LangageCT, 3);
    Prefs.LangageCT = langueAvant;
    RepondPopups(0);
    LibereLangues();
}

}  // namespace palette_cantolin_test
