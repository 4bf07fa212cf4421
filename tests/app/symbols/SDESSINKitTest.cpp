// The drawing kit: text laid out in rectangles and measured in the scratch
// port, pattern and picture textures with their caches, the window
// background, dashed lines, braces and brackets. Everything draws into
// 32-bit offscreens; each test writes a PNG of what it drew.
#include "SDESSIN.h"
#include "SGRAPHIX.h"
#include "Preferences.h"
#include "BrePalettes.h"
#include "BreStyles.h"
#include "QuickDraw.h"
#include "WindowProc.h"

#include "ChildProcess.h"
#include "CompatAccessors.h"
#include "GDevices.h"
#include "ExtendedTE.h"
#include "Folders.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "OffscreenWorlds.h"
#include "PictBuilder.h"
#include "PixelTestSupport.h"
#include "PngArtifact.h"
#include "Resources.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TestSupport.h"
#include "TextState.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const ResType kPPAT = TELO_FOURCC('p', 'p', 'a', 't');
const ResType kPICT = TELO_FOURCC('P', 'I', 'C', 'T');

// A port of w x h, white, current for the test; a scratch resource file.
class SDESSINKit : public ::testing::Test {
protected:
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        StartPixelTests();
        SetResolution(72);
        // The Resource Manager wants a system folder; the scratch tree has one.
        const std::string systeme = TestPath("sys");
        mkdir(systeme.c_str(), 0700);
        setenv("WTELO", systeme.c_str(), 1);
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
        CreateResFile("Fonds.rsr");
        ref = OpenResFile("Fonds.rsr");
        ASSERT_GT(ref, 0);
        Nouveau(160, 120);
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port)
            TeloClosePortOffscreen(port);
        CloseResFile(ref);
    }
    void Nouveau(int16_t w, int16_t h)
    {
        if (port) {
            _SetPort(nullptr);
            TeloClosePortOffscreen(port);
        }
        port = NewOffscreen(w, h);
        ASSERT_NE(port, nullptr);
        _SetPort(port);
        port->legacyQD = 0;
        EraseRect(&port->portRect);
    }
    static void Ajoute(ResType type, int16_t id, const std::vector<uint8_t> &octets)
    {
        Handle h = NewHandleMem((Size)octets.size(), TELO_FOURCC('t', 'e', 's', 't'));
        ASSERT_NE(h, nullptr);
        memcpy(*h, octets.data(), octets.size());
        AddResource(h, type, id, "");
        ASSERT_EQ(ResError(), noErr);
        UpdateResFile(CurResFile());
    }
    static void Remplace(ResType type, int16_t id, const std::vector<uint8_t> &octets)
    {
        Handle ancien = GetResource(type, id);
        ASSERT_NE(ancien, nullptr);
        RemoveResource(ancien);
        UpdateResFile(CurResFile());
        Ajoute(type, id, octets);
    }
    bool Encre(int x, int y) const
    {
        Px p = Get(port, x, y);
        return p.r + p.g + p.b < 600;
    }
    // Inked pixels in the rectangle.
    int EncreDans(int l, int t, int r, int b) const
    {
        int n = 0;
        for (int y = t; y < b; y++)
            for (int x = l; x < r; x++)
                n += Encre(x, y);
        return n;
    }
    std::vector<Px> Pixels() const
    {
        std::vector<Px> v;
        for (int y = 0; y < port->portRect.bottom; y++)
            for (int x = 0; x < port->portRect.right; x++)
                v.push_back(Get(port, x, y));
        return v;
    }
    GrafPtr port = nullptr;
    int16_t ref = 0;
};

// An 8 x 8 'ppat' at 8 bits whose pixel (x, y) is colour ((x / 2 + y) & 3)
// of red, green, blue and black: the 28-byte header, the 50-byte pixel map,
// 64 bytes of indices and a four-entry colour table, all big-endian.
const Px kCouleurs[4] = {{0, 0, 255, 255}, {0, 255, 0, 255}, {255, 0, 0, 255}, {0, 0, 0, 255}};
int IndexMotif(int x, int y) { return ((x & 7) / 2 + (y & 7)) & 3; }

void Mot(std::vector<uint8_t> &b, uint16_t v)
{
    b.push_back((uint8_t)(v >> 8));
    b.push_back((uint8_t)v);
}
void Long(std::vector<uint8_t> &b, uint32_t v)
{
    Mot(b, (uint16_t)(v >> 16));
    Mot(b, (uint16_t)v);
}

std::vector<uint8_t> Motif()
{
    std::vector<uint8_t> b;
    Mot(b, 1);
    Long(b, 28);
    Long(b, 78);
    b.resize(28, 0);
    Long(b, 0);
    Mot(b, 0x8008);
    for (uint16_t v : {0, 0, 8, 8, 0, 0})
        Mot(b, v);
    Long(b, 0);
    Long(b, 72u << 16);
    Long(b, 72u << 16);
    for (uint16_t v : {0, 8, 1, 8})
        Mot(b, v);
    Long(b, 0);
    Long(b, 142);
    Long(b, 0);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            b.push_back((uint8_t)IndexMotif(x, y));
    Long(b, 0);
    Mot(b, 0);
    Mot(b, 3);
    for (int i = 0; i < 4; i++) {
        Mot(b, (uint16_t)i);
        Mot(b, (uint16_t)(kCouleurs[i].r * 257));
        Mot(b, (uint16_t)(kCouleurs[i].g * 257));
        Mot(b, (uint16_t)(kCouleurs[i].b * 257));
    }
    return b;
}

// A 4 x 4 picture painted in one colour.
std::vector<uint8_t> Picture(uint8_t r, uint8_t g, uint8_t b)
{
    PictBuilder p(0, 0, 4, 4);
    p.Op(0x001A);
    p.BE((uint16_t)(r * 257));
    p.BE((uint16_t)(g * 257));
    p.BE((uint16_t)(b * 257));
    p.RectOp(0x0031, 0, 0, 4, 4);
    Handle h = p.Finish();
    std::vector<uint8_t> v((uint8_t *)*h, (uint8_t *)*h + GetHandleSize(h));
    DisposeHandle(h);
    return v;
}

bool Couleur(const Px &p, uint8_t r, uint8_t g, uint8_t b)
{
    return abs(p.r - r) < 8 && abs(p.g - g) < 8 && abs(p.b - b) < 8;
}

} // namespace

// ---- Text ---------------------------------------------------------------

// A centred line of blanks draws nothing but the next line keeps its place:
// the last line lands exactly where it does under a line of letters.
TEST_F(SDESSINKit, ACentredLineOfBlanksDrawsNothingYetTakesItsHeight)
{
    TextFont(GetPoliceStandard(1));
    TextSize(12);
    const Rect r = {10, 10, 110, 150};
    const char *avecBlancs = "AB\r      \rCD";
    const char *avecLettres = "AB\rXYXYXY\rCD";
    DessineTexteRect(avecBlancs, (int32_t)strlen(avecBlancs), &r, teJustCenter, 0);
    WritePngArtifact(port, "SDESSINKit-blank-line");
    std::vector<Px> blancs = Pixels();
    TeloFontInfo info;
    GetFontMetrics(&info);
    const int hauteur = (int)(info.ascent + info.descent + info.leading);
    ASSERT_GT(hauteur, 8);
    // The second line's band holds no ink; the first and third do.
    EXPECT_GT(EncreDans(10, 10, 150, 10 + hauteur), 0);
    EXPECT_EQ(EncreDans(10, 10 + hauteur + 1, 150, 10 + 2 * hauteur - 1), 0);
    EXPECT_GT(EncreDans(10, 10 + 2 * hauteur, 150, 10 + 3 * hauteur), 0);

    EraseRect(&port->portRect);
    DessineTexteRect(avecLettres, (int32_t)strlen(avecLettres), &r, teJustCenter, 0);
    EXPECT_GT(EncreDans(10, 10 + hauteur + 1, 150, 10 + 2 * hauteur - 1), 0);
    std::vector<Px> lettres = Pixels();
    for (int y = 10 + 2 * hauteur; y < 110; y++)
        for (int x = 0; x < 160; x++)
            ASSERT_EQ(blancs[y * 160 + x], lettres[y * 160 + x]) << x << "," << y;
}

// Left text starts at the left edge, right text ends at the right edge,
// centred text is centred, whatever leading blanks a centred line has.
TEST_F(SDESSINKit, JustificationPlacesEachLine)
{
    TextFont(GetPoliceStandard(1));
    TextSize(14);
    const Rect r = {10, 20, 40, 140};
    struct {
        const char *texte;
        int16_t justification;
    } cas[] = {{"MM", teJustLeft}, {"MM", teJustRight}, {"MM", teJustCenter}, {"   MM", teJustCenter}};
    int gauche[4], droite[4];
    for (int i = 0; i < 4; i++) {
        EraseRect(&port->portRect);
        DessineTexteRect(cas[i].texte, (int32_t)strlen(cas[i].texte), &r, cas[i].justification, 0);
        gauche[i] = 160;
        droite[i] = -1;
        for (int y = 10; y < 40; y++)
            for (int x = 0; x < 160; x++)
                if (Encre(x, y)) {
                    gauche[i] = std::min(gauche[i], x);
                    droite[i] = std::max(droite[i], x);
                }
        ASSERT_GE(droite[i], 0) << i;
    }
    EXPECT_LE(gauche[0], 23);
    EXPECT_GE(droite[1], 136);
    EXPECT_NEAR(gauche[2] + droite[2], 20 + 140, 3);
    EXPECT_EQ(gauche[3], gauche[2]);
    EXPECT_EQ(droite[3], droite[2]);
}

// Measuring happens in the scratch port: the caller's port stays current,
// an empty text is 1 wide, and a wider text measures wider.
TEST_F(SDESSINKit, MeasuringGivesOneForEmptyTextAndGrowsWithTheText)
{
    StyleTexte style;
    InitStyleStandard(&style);
    style.taille = 12;
    uint16_t vide = 0, un = 0, trois = 0, hauteur = 0;
    MesureTexteStyleDansPort("", 0, &style, &vide, nullptr, false);
    MesureTexteStyleDansPort("W", 1, &style, &un, &hauteur, false);
    MesureTexteStyleDansPort("WWW", 3, &style, &trois, nullptr, false);
    EXPECT_EQ(qd.thePort, port);
    EXPECT_EQ(vide, 1);
    EXPECT_GT(un, 1);
    EXPECT_NEAR(trois - 1, 3 * (un - 1), 2);
    EXPECT_GE(hauteur, 12);

    // Wrapped in a narrow rectangle, the words stack: the bottom grows by
    // several lines and the right stays inside the rectangle.
    Rect r = {0, 0, 0, 60};
    const char *mots = "WWW WWW WWW WWW";
    RectTexteStyle(mots, (int32_t)strlen(mots), &style, &r, false);
    EXPECT_GE(r.bottom, 3 * hauteur);
    EXPECT_LE(r.right, 61);
    EXPECT_GE(r.right, trois);
    EXPECT_EQ(HauteurTexteStyle72(mots, (int32_t)strlen(mots), 60, &style, false), r.bottom);
}

TEST_F(SDESSINKit, StyledTextDrawsAndLeavesTheResolutionAsItWas)
{
    StyleTexte style;
    InitStyleStandard(&style);
    style.taille = 14;
    SetResolution(144);
    const Rect r = {10, 10, 60, 150};
    DessineTexteStyle72("Brevano", 7, &r, 0, &style, teJustLeft, 0, 1);
    WritePngArtifact(port, "SDESSINKit-styled");
    EXPECT_EQ(GetResolution(), 144);
    EXPECT_GT(EncreDans(10, 10, 150, 60), 0);
    EXPECT_EQ(EncreDans(0, 70, 160, 120), 0);
    // No caret after the text: the last inked column holds the last letter,
    // not a line taller than the letters.
    int derniere = 0;
    for (int x = 10; x < 150; x++)
        if (EncreDans(x, 10, x + 1, 60))
            derniere = x;
    EXPECT_LT(EncreDans(derniere, 0, derniere + 1, 120), 12) << derniere;
    SetResolution(72);
}

TEST_F(SDESSINKit, TheMusicFontPseudoIdSelectsTheMusicFont)
{
    const uint16_t avant = lirendaPrint;
    lirendaPrint = 201;
    SetPoliceTailleStyle((int16_t)kPseudoPoliceMusique, 1, 20);
    EXPECT_EQ(port->txFont, 201);
    EXPECT_EQ(port->txFace, 1);
    EXPECT_EQ(port->txSize, 20);
    SetPoliceTailleStyle(3, 0, 9);
    EXPECT_EQ(port->txFont, 3);
    lirendaPrint = avant;
}

// A tall box has its title above: the content starts 14 lower; a low box
// has it beside. Either way 18 pixels go to the icon strip at the right and
// the content is inset by 4 and 2.
TEST_F(SDESSINKit, TitledBoxesLeaveRoomForTitleAndIcon)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Rect haute = {10, 10, 110, 150}, bande;
    GetRectsBoiteTitree(&haute, &bande);
    EXPECT_EQ(haute.top, 10 + 14 + 2);
    EXPECT_EQ(haute.left, 10 + 4);
    EXPECT_EQ(haute.right, 150 - 18 - 4);
    EXPECT_EQ(haute.bottom, 110 - 2);
    EXPECT_EQ(bande.left, 132);
    EXPECT_EQ(bande.right, 150);
    EXPECT_EQ(bande.top, 24);

    Rect basse = {10, 10, 30, 150};
    GetRectsBoiteTitree(&basse, nullptr);
    EXPECT_EQ(basse.top, 12);
    EXPECT_GT(basse.left, 10 + 8 + 4);

    DessineBoiteTitree(&haute, "Contenu", true);
    WritePngArtifact(port, "SDESSINKit-titled-box");
    EXPECT_EQ(port->rgbFgColor.red, 0);
}

// ---- Patterns, pictures and backgrounds -----------------------------------

// The tile starts at the origin given, modulo 64: origins (0, 0) and
// (64, 64) paint the same pixels, and origin (10, 10) shifts the tile so
// that (10, 10) holds the tile's corner, with the rectangle painted from
// its first column.
TEST_F(SDESSINKit, PatternTilesAlignOnTheOrigin)
{
    Ajoute(kPPAT, 300, Motif());
    const Rect r = {0, 0, 100, 140};
    PeintRectMotif(0, 0, &r, 300);
    std::vector<Px> zero = Pixels();
    EraseRect(&port->portRect);
    PeintRectMotif(64, 64, &r, 300);
    EXPECT_TRUE(zero == Pixels());

    EraseRect(&port->portRect);
    PeintRectMotif(10, 10, &r, 300);
    WritePngArtifact(port, "SDESSINKit-pattern");
    for (int y = 0; y < 100; y++)
        for (int x = 0; x < 140; x++) {
            Px p = Get(port, x, y), voulu = kCouleurs[IndexMotif(x + 64 - 10, y + 64 - 10)];
            p.a = voulu.a;
            ASSERT_EQ(p, voulu) << x << "," << y;
        }
    EXPECT_TRUE(Couleur(Get(port, 150, 110), 255, 255, 255));
    EXPECT_EQ(port->portRect.left, 0);

    // A missing pattern leaves the rectangle white.
    const Rect rouge = {0, 0, 10, 10};
    EffaceRectCouleur(&rouge, 65535, 0, 0);
    PeintRectMotif(0, 0, &rouge, 301);
    EXPECT_TRUE(Couleur(Get(port, 5, 5), 255, 255, 255));
}

// A cached picture is read once: replacing the resource changes nothing
// until sixteen other ids have pushed it out, even when it was the last
// one used.
TEST_F(SDESSINKit, ThePictureCacheLoadsOnceAndEvictsTheOldestLoaded)
{
    for (int16_t i = 0; i < 17; i++)
        Ajoute(kPICT, (int16_t)(2000 + i), Picture(255, 0, 0));
    const Rect r = {0, 0, 20, 20};
    ASSERT_NE(DessinePictureCache(2000, 0, 0, &r), nullptr);
    EXPECT_TRUE(Couleur(Get(port, 10, 10), 255, 0, 0));
    Remplace(kPICT, 2000, Picture(0, 0, 255));
    EraseRect(&port->portRect);
    DessinePictureCache(2000, 0, 0, &r);
    EXPECT_TRUE(Couleur(Get(port, 10, 10), 255, 0, 0)) << "read again";

    for (int16_t i = 1; i < 16; i++)
        DessinePictureCache((int16_t)(2000 + i), 0, 0, &r);
    DessinePictureCache(2000, 0, 0, &r);
    EXPECT_TRUE(Couleur(Get(port, 10, 10), 255, 0, 0)) << "sixteen ids fit";
    DessinePictureCache(2016, 0, 0, &r);
    EraseRect(&port->portRect);
    DessinePictureCache(2000, 0, 0, &r);
    WritePngArtifact(port, "SDESSINKit-picture-cache");
    EXPECT_TRUE(Couleur(Get(port, 10, 10), 0, 0, 255)) << "the seventeenth id evicts the first";

    // Id 0 and a missing picture paint white.
    const Rect autre = {30, 30, 40, 40};
    EffaceRectCouleur(&autre, 0, 0, 0);
    DessinePictureCache(0, 0, 0, &autre);
    EXPECT_TRUE(Couleur(Get(port, 35, 35), 255, 255, 255));
    EffaceRectCouleur(&autre, 0, 0, 0);
    EXPECT_EQ(DessinePictureCache(2999, 0, 0, &autre), nullptr);
    EXPECT_TRUE(Couleur(Get(port, 35, 35), 255, 255, 255));
}

// The window background follows the setting: 0 the colour, up to 1999 a
// pattern, from 2000 a picture; the port's colours come back unchanged.
TEST_F(SDESSINKit, TheBackgroundIsAColourAPatternOrAPicture)
{
    Ajoute(kPPAT, 1999, Motif());
    Ajoute(kPICT, 2000, Picture(0, 0, 255));
    const PreferencesGenerales avant = Prefs;
    Prefs.CouleurFondRGB = {0, 0xFFFF, 0};
    const Rect r = {0, 0, 16, 16};
    struct {
        int16_t id;
        Px voulu;
    } cas[] = {{0, {0, 255, 0, 255}}, {1999, kCouleurs[IndexMotif(3, 5)]}, {2000, {255, 0, 0, 255}}};
    for (auto c : cas) {
        Prefs.idPictFondDocument = c.id;
        EraseRect(&port->portRect);
        DessineFondDocument(nullptr, 0, 0, &r);
        Px p = Get(port, 3, 5);
        EXPECT_TRUE(Couleur(p, c.voulu.r, c.voulu.g, c.voulu.b)) << c.id << " " << p;
        EXPECT_TRUE(Couleur(Get(port, 20, 20), 255, 255, 255)) << c.id;
        EXPECT_EQ(port->rgbBkColor.red, 0xFFFF) << c.id;
        EXPECT_EQ(port->rgbFgColor.red, 0) << c.id;
    }
    Prefs = avant;
}

// Tiles start at the origin; left of it, before the first tile, the strip
// stays as it was.
TEST_F(SDESSINKit, OffscreenTilesStartAtTheOrigin)
{
    GrafPtr tuile = NewOffscreen(4, 4);
    ASSERT_NE(tuile, nullptr);
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++)
            Set(tuile, x, y, x == 0 ? Px{0, 0, 0, 255} : Px{255, 255, 255, 255});
    _SetPort(port);
    const Rect r = {0, 0, 20, 20};
    PaveOffscreenRect(&r, 2, 0, tuile);
    for (int x = 0; x < 20; x++)
        EXPECT_EQ(Encre(x, 7), x >= 2 && (x - 2) % 4 == 0) << x;
    LibereOffscreen(&tuile);
}

TEST(SDESSINKitConversions, LengthsAndColoursConvert)
{
    struct {
        int16_t dixiemes, points;
    } longueurs[] = {{0, 0}, {1, 0}, {2, 1}, {254, 72}, {-254, -71}};
    for (auto l : longueurs)
        EXPECT_EQ(DixiemesMmVersPoints(l.dixiemes), l.points) << l.dixiemes;
    struct {
        int16_t points, dixiemes;
    } retours[] = {{0, 0}, {72, 255}, {1, 5}, {36, 125}};
    for (auto r : retours)
        EXPECT_EQ(PointsVersDixiemesMm(r.points), r.dixiemes) << r.points;
    const RGBColor sombre = {499, 0, 499}, clair = {499, 500, 0};
    EXPECT_TRUE(EstCouleurSombre(&sombre));
    EXPECT_FALSE(EstCouleurSombre(&clair));
}

// ---- Line styles, braces and brackets ---------------------------------------

// Dashes of 0.5 of a 16 period along a 20-long line: 0..8 inked, 8..16
// clear, then a last dash of min(4 / 16, 0.5) periods: 16..20. A line
// shorter than one period is one dash of min(len / p, f) periods.
TEST_F(SDESSINKit, DashedLinesEndWithAShorterDash)
{
    DessineLigneTiretee(10, 20, 30, 20, 16, 0.5f, 2);
    DessineLigneTiretee(10, 40, 20, 40, 16, 0.75f, 2);
    DessineLigneTiretee(10, 60, 20, 60, 16, 0.25f, 2);
    WritePngArtifact(port, "SDESSINKit-dashes");
    struct {
        int x, y;
        bool encre;
    } cas[] = {{12, 20, true},  {16, 20, true},  {21, 20, false}, {24, 20, false},
               {28, 20, true},  {33, 20, false}, {12, 40, true},  {18, 40, true},
               {23, 40, false}, {12, 60, true},  {17, 60, false}};
    for (auto c : cas)
        EXPECT_EQ(Encre(c.x, c.y) || Encre(c.x, c.y - 1), c.encre) << c.x << "," << c.y;
}

// A brace '{' touches the rectangle's right edge at its top and bottom and
// its left edge at the middle; the inverse one is its mirror. A rectangle
// with a negative bottom draws nothing.
TEST_F(SDESSINKit, BracesPointTheRightWay)
{
    const Rect r = {10, 20, 110, 50};
    DessineAccolade(&r, 60, 0);
    const Rect miroir = {10, 100, 110, 130};
    DessineAccoladeInverse(&miroir, 60, 0);
    WritePngArtifact(port, "SDESSINKit-braces");
    EXPECT_GT(EncreDans(20, 56, 28, 64), 0);   // the point, at the left middle
    EXPECT_EQ(EncreDans(40, 56, 50, 64), 0);   // nothing right of it
    EXPECT_GT(EncreDans(42, 10, 50, 16), 0);   // the top end, at the right
    EXPECT_EQ(EncreDans(20, 10, 28, 16), 0);   // nothing at the top left
    EXPECT_GT(EncreDans(122, 56, 130, 64), 0); // the mirror's point, at the right
    EXPECT_GT(EncreDans(100, 10, 108, 16), 0);
    EXPECT_EQ(EncreDans(100, 56, 110, 64), 0);

    EraseRect(&port->portRect);
    const Rect dehors = {-60, 20, -1, 50};
    DessineAccolade(&dehors, 60, 0);
    EXPECT_EQ(EncreDans(0, 0, 160, 120), 0);
}

// Without hooks the bar of a curved bracket is E(3) shorter at each end:
// at 72, size 10 and reach 0, the bar spans columns left + 1 to left + 3
// and rows top + 2 to bottom - 2.
TEST_F(SDESSINKit, CurvedBracketsWithoutHooksShortenTheBar)
{
    const Rect r = {20, 20, 80, 40};
    DessineCrochetCourbe(&r, false, false, 10, 0);
    WritePngArtifact(port, "SDESSINKit-bracket");
    EXPECT_TRUE(Encre(22, 50));
    EXPECT_TRUE(Encre(22, 22));
    EXPECT_FALSE(Encre(22, 21));
    EXPECT_TRUE(Encre(22, 78));
    EXPECT_FALSE(Encre(22, 79));
    EXPECT_EQ(EncreDans(26, 0, 160, 120), 0);

    // With both hooks the curves reach above and below the rectangle and
    // out to the right.
    EraseRect(&port->portRect);
    DessineCrochetCourbe(&r, true, true, 10, 6);
    WritePngArtifact(port, "SDESSINKit-bracket-hooks");
    EXPECT_GT(EncreDans(24, 8, 40, 20), 0);
    EXPECT_GT(EncreDans(24, 80, 40, 92), 0);
}

// A straight bracket: the top and bottom strokes run from the left edge to
// the right, joined by the left side.
TEST_F(SDESSINKit, StraightBracketsAreThreeStrokes)
{
    const PreferencesGenerales avant = Prefs;
    Prefs.epaisseurCrochetGroupe = 8; // 2 points at 72
    const Rect r = {20, 20, 80, 40};
    DessineCrochetDroit(&r);
    WritePngArtifact(port, "SDESSINKit-straight-bracket");
    EXPECT_TRUE(Encre(30, 19));
    EXPECT_TRUE(Encre(30, 79));
    EXPECT_TRUE(Encre(20, 50));
    EXPECT_FALSE(Encre(30, 50));
    EXPECT_FALSE(Encre(30, 23));
    EXPECT_EQ(port->pnSize.h, 1);
    Prefs = avant;
}

// ---- Tints, frames and images -------------------------------------------------

// A tint multiplies: red over white gives red, over black stays black;
// lightening blends white in by the operation colour. Pen and colours come
// back as they were.
TEST_F(SDESSINKit, TintsMultiplyAndLighteningBlendsWhite)
{
    const Rect noir = {0, 80, 40, 160};
    EffaceRectCouleur(&noir, 0, 0, 0);
    const Rect haut = {0, 0, 20, 160}, bas = {20, 0, 40, 160};
    const RGBColor rouge = {0xFFFF, 0, 0}, moitie = {0x8000, 0x8000, 0x8000};
    TeinteRect(&haut, &rouge);
    EclaircitRect(&bas, &moitie);
    WritePngArtifact(port, "SDESSINKit-tints");
    EXPECT_TRUE(Couleur(Get(port, 10, 10), 255, 0, 0)) << Get(port, 10, 10);
    EXPECT_TRUE(Couleur(Get(port, 100, 10), 0, 0, 0)) << Get(port, 100, 10);
    EXPECT_TRUE(Couleur(Get(port, 10, 30), 255, 255, 255)) << Get(port, 10, 30);
    EXPECT_TRUE(Couleur(Get(port, 100, 30), 128, 128, 128)) << Get(port, 100, 30);
    EXPECT_EQ(port->rgbFgColor.red, 0);
    EXPECT_EQ(GetPortPenMode(port), 8);

    // Dimming whitens every other pixel of a black field.
    const Rect gris = {50, 0, 60, 10};
    EffaceRectCouleur(&gris, 0, 0, 0);
    GriseRect(&gris);
    EXPECT_EQ(EncreDans(0, 50, 10, 60), 50);
}

// A sunken frame: dark top and left outer edges, light bottom and right,
// and the inside erased with colour 247 when asked.
TEST_F(SDESSINKit, SunkenFramesShadeTheirEdges)
{
    const Rect r = {10, 10, 50, 90};
    DessineCadreCreux(&r, true);
    WritePngArtifact(port, "SDESSINKit-sunken");
    RGBColor attendu[4];
    const int16_t couleurs[4] = {255, 251, 247, 246};
    for (int i = 0; i < 4; i++)
        CvtIndexEnRGB(couleurs[i], &attendu[i]);
    auto Est = [&](int x, int y, int i) {
        return Couleur(Get(port, x, y), attendu[i].red >> 8, attendu[i].green >> 8, attendu[i].blue >> 8);
    };
    EXPECT_TRUE(Est(30, 10, 0)) << Get(port, 30, 10);
    EXPECT_TRUE(Est(10, 30, 0)) << Get(port, 10, 30);
    EXPECT_TRUE(Est(89, 30, 1)) << Get(port, 89, 30);
    EXPECT_TRUE(Est(30, 49, 1)) << Get(port, 30, 49);
    EXPECT_TRUE(Est(30, 11, 3)) << Get(port, 30, 11);
    EXPECT_TRUE(Est(50, 30, 2)) << Get(port, 50, 30);
    EXPECT_EQ(port->rgbFgColor.red, 0);
}

// An offscreen is copied scaled into the rectangle; without one the
// rectangle gets a frame and both diagonals.
TEST_F(SDESSINKit, OffscreensScaleIntoTheRectangleOrLeaveACross)
{
    GrafPtr image = NewOffscreen(8, 8);
    ASSERT_NE(image, nullptr);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            Set(image, x, y, x < 4 ? Px{255, 0, 0, 255} : Px{0, 0, 255, 255});
    const Rect r = {0, 0, 16, 32};
    DessineOffscreenRect(image, &r);
    EXPECT_TRUE(Couleur(Get(port, 3, 8), 0, 0, 255)) << Get(port, 3, 8);
    EXPECT_TRUE(Couleur(Get(port, 28, 8), 255, 0, 0)) << Get(port, 28, 8);
    EXPECT_TRUE(Couleur(Get(port, 36, 8), 255, 255, 255)) << Get(port, 36, 8);
    LibereOffscreen(&image);

    const Rect vide = {40, 40, 80, 80};
    DessineOffscreenRect(nullptr, &vide);
    WritePngArtifact(port, "SDESSINKit-offscreen");
    for (int i : {1, 20, 38}) {
        EXPECT_TRUE(Encre(40 + i, 40 + i)) << i;
        EXPECT_TRUE(Encre(79 - i, 40 + i)) << i;
    }
    EXPECT_TRUE(Encre(60, 40));
    EXPECT_TRUE(Encre(40, 60));
    EXPECT_FALSE(Encre(50, 60));
}

// Tinting an 8-bit offscreen maps each index through the colour: white
// tinted red becomes red's index, and a black tint negates.
TEST_F(SDESSINKit, EightBitOffscreensAreTintedThroughTheirIndexes)
{
    GrafPtr huit = NewOffscreen(8, 8, 8);
    ASSERT_NE(huit, nullptr);
    _SetPort(huit);
    const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, rouge = {0xFFFF, 0, 0}, noir = {0, 0, 0};
    const uint8_t iBlanc = (uint8_t)Color2Index(&blanc), iRouge = (uint8_t)Color2Index(&rouge),
                  iNoir = (uint8_t)Color2Index(&noir);
    for (int y = 0; y < 8; y++)
        for (int x = 0; x < 8; x++)
            *PixelAt(huit, x, y) = iBlanc;
    const Rect gauche = {0, 0, 8, 4}, droite = {0, 4, 8, 8};
    TeinteOffscreenRect(&gauche, &rouge);
    TeinteOffscreenRect(&droite, &noir);
    EXPECT_EQ(*PixelAt(huit, 1, 1), iRouge);
    EXPECT_EQ(*PixelAt(huit, 6, 6), iNoir);
    _SetPort(port);
    TeloClosePortOffscreen(huit);
}

// Dots of diameter d fall on every other step along the line; a wavy line
// stays within its band around the line.
TEST_F(SDESSINKit, DottedAndWavyLinesFollowTheLine)
{
    DessineLignePointillee(10, 20, 90, 20, 6);
    DessineLigneOndulee(10, 60, 150, 60, 16);
    WritePngArtifact(port, "SDESSINKit-dots-waves");
    for (int k = 0; k < 13; k += 2)
        EXPECT_TRUE(Encre(10 + 6 * k, 20)) << k;
    for (int k = 1; k < 13; k += 2)
        EXPECT_FALSE(Encre(10 + 6 * k, 20)) << k;
    EXPECT_EQ(EncreDans(92, 0, 160, 40), 0);
    EXPECT_GT(EncreDans(10, 50, 80, 70), 0);
    EXPECT_GT(EncreDans(80, 50, 150, 70), 0);
    EXPECT_EQ(EncreDans(0, 0, 160, 48), EncreDans(0, 0, 160, 40));
    EXPECT_EQ(EncreDans(0, 72, 160, 120), 0);
}

// The resource file installed with the program holds the background
// patterns and the first background picture.
TEST(SDESSINKitRessources, TheInstalledBackgroundsLoad)
{
    StartPixelTests();
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    const int16_t fichier = OpenResFile(chemin.c_str());
    ASSERT_GT(fichier, 0) << chemin;
    for (int16_t id : {1, 2, 3}) {
        PixPatHandle motif = GetPixPat(id);
        EXPECT_NE(motif, nullptr) << id;
        DisposePixPat((Handle)motif);
    }
    GrafPtr port = NewOffscreen(40, 40);
    _SetPort(port);
    const Rect r = {0, 0, 40, 40};
    EffaceRectCouleur(&r, 0, 0, 0);
    EXPECT_NE(DessinePictureCache(2000, 0, 0, &r), nullptr);
    Px coin = Get(port, 1, 1), milieu = Get(port, 8, 8);
    EXPECT_GT(coin.r, 200);
    EXPECT_GT(milieu.r, coin.r);
    _SetPort(nullptr);
    TeloClosePortOffscreen(port);
    CloseResFile(fichier);
}

// A document's own background image, held by a graphic object record: a
// picture of its own size, or image bytes that cannot be decoded, which
// take the fallback size of 32.
static ObjetGraphique ObjetImage(int32_t genre, Handle donnees)
{
    ObjetGraphique o = {};
    o.genre = genre;
    o.donnees = donnees;
    return o;
}

namespace {
Handle HandlePicture(uint8_t r, uint8_t g, uint8_t b)
{
    std::vector<uint8_t> v = Picture(r, g, b);
    Handle h = NewHandleMem((Size)v.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, v.data(), v.size());
    return h;
}
} // namespace

// The image is rendered once at its natural size and tiled from the
// origin; an image that cannot be converted tiles a crossed frame; a
// disabled image gives way to the pattern.
TEST_F(SDESSINKit, ADocumentImageIsRenderedOnceAndTiled)
{
    ObjetGraphique image = ObjetImage(1, HandlePicture(0, 0, 255));
    GrafPtr rendu = nullptr;
    const Rect r = {0, 0, 16, 16};
    EXPECT_NE(DessineFondImage(true, &image, &rendu, 1, nullptr, 0, 0, &r), nullptr);
    ASSERT_NE(rendu, nullptr);
    EXPECT_TRUE(Couleur(Get(port, 13, 13), 0, 0, 255)) << Get(port, 13, 13);
    EXPECT_TRUE(Couleur(Get(port, 20, 20), 255, 255, 255));
    DisposeHandle(image.donnees);
    image.donnees = HandlePicture(255, 0, 0);
    DessineFondImage(true, &image, &rendu, 1, nullptr, 0, 0, &r);
    EXPECT_TRUE(Couleur(Get(port, 13, 13), 0, 0, 255)) << "rendered again";
    LibereOffscreen(&rendu);
    DisposeHandle(image.donnees);

    const uint8_t illisible[] = {1, 2, 3, 4, 5, 6, 7, 8};
    image = ObjetImage(2, NewHandleMem(sizeof illisible, TELO_FOURCC('t', 'e', 's', 't')));
    memcpy(*image.donnees, illisible, sizeof illisible);
    EraseRect(&port->portRect);
    DessineFondImage(true, &image, &rendu, 1, nullptr, 0, 0, &r);
    WritePngArtifact(port, "SDESSINKit-image-background");
    const void *cache = image.cache;
    EXPECT_EQ(cache, nullptr);
    for (int i : {0, 3, 7, 11, 15}) {
        EXPECT_TRUE(Encre(i, i)) << i;
        EXPECT_TRUE(Encre(i, 0)) << i;
    }
    EXPECT_FALSE(Encre(3, 1));
    EXPECT_FALSE(Encre(11, 9));
    LibereOffscreen(&rendu);

    Ajoute(kPPAT, 1, Motif());
    DessineFondImage(false, &image, &rendu, 1, nullptr, 0, 0, &r);
    EXPECT_EQ(rendu, nullptr);
    Px p = Get(port, 3, 1), voulu = kCouleurs[IndexMotif(3, 1)];
    EXPECT_TRUE(Couleur(p, voulu.r, voulu.g, voulu.b)) << p;
    DisposeHandle(image.donnees);
}

TEST_F(SDESSINKit, CentredTextSitsInTheMiddle)
{
    TextFont(GetPoliceStandard(1));
    TextSize(12);
    const Rect r = {0, 0, 100, 160};
    DessineTexteCentre("Hi", &r);
    WritePngArtifact(port, "SDESSINKit-centred");
    int haut = 120, bas = -1, gauche = 160, droite = -1;
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 160; x++)
            if (Encre(x, y)) {
                haut = std::min(haut, y);
                bas = std::max(bas, y);
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
            }
    ASSERT_GE(bas, 0);
    EXPECT_NEAR((haut + bas) / 2.0, 50, 6);
    EXPECT_NEAR((gauche + droite) / 2.0, 80, 4);
    EXPECT_EQ(GetResolution(), 72);
}

// A version 2 picture is drawn scaled into the rectangle in the colour
// asked for (205, red, over its own blue) and the port's foreground stays;
// other data draws nothing.
TEST_F(SDESSINKit, VersionTwoPicturesDrawIntoTheirRectangle)
{
    Handle pict = HandlePicture(0, 0, 255);
    const Rect r = {0, 0, 16, 16};
    const RGBColor vert = {0, 0xFFFF, 0};
    RGBForeColor(&vert);
    DessinePict2IndexCouleur(pict, &r, 205, 0);
    EXPECT_TRUE(Couleur(Get(port, 14, 14), 255, 0, 0)) << Get(port, 14, 14);
    EXPECT_TRUE(Couleur(Get(port, 17, 17), 255, 255, 255));
    EXPECT_EQ(port->rgbFgColor.green, 0xFFFF);
    EXPECT_EQ(port->rgbFgColor.red, 0);

    const Rect autre = {20, 20, 36, 36};
    (*pict)[12] = 0x01; // another version
    DessinePict2Couleur(pict, &autre, nullptr, 0);
    EXPECT_EQ(EncreDans(20, 20, 36, 36), 0);
    DisposeHandle(pict);
}

// Any mode but 0 and 1 puts back what the system had before the first
// call, whatever was set in between.
TEST(SDESSINKitConversions, TextSmoothingComesBackToTheSystemSetting)
{
    SetAntiAliasedTextEnabled(false, 9);
    SetAntialiasingTexte(1);
    int16_t minimum = 0;
    EXPECT_TRUE(IsAntiAliasedTextEnabled(&minimum));
    EXPECT_EQ(minimum, 4);
    SetAntialiasingTexte(0);
    EXPECT_FALSE(IsAntiAliasedTextEnabled(&minimum));
    EXPECT_EQ(minimum, 0);
    SetAntialiasingTexte(1);
    SetAntialiasingTexte(2);
    EXPECT_FALSE(IsAntiAliasedTextEnabled(&minimum));
    EXPECT_EQ(minimum, 9);
}

// Each column takes the running colour, truncated after every step; a
// one-column gradient is the start colour alone.
TEST_F(SDESSINKit, GradientsRunColumnByColumn)
{
    const RGBColor noir = {0, 0, 0}, blanc = {0xFFFF, 0xFFFF, 0xFFFF}, rouge = {0xFFFF, 0, 0};
    const Rect large = {0, 0, 10, 4}, etroit = {20, 0, 30, 1}, vide = {40, 0, 50, 0};
    DessineDegradeHorizontal(&large, &noir, &blanc);
    DessineDegradeHorizontal(&etroit, &rouge, &blanc);
    DessineDegradeHorizontal(&vide, &rouge, &blanc);
    WritePngArtifact(port, "SDESSINKit-gradient");
    // Steps of 65535 / 4: columns 0, 16383, 32766, 49149 (high bytes).
    const uint8_t attendu[4] = {0, 63, 127, 191};
    for (int x = 0; x < 4; x++)
        EXPECT_EQ(Get(port, x, 5), Grey(attendu[x])) << x;
    EXPECT_EQ(Get(port, 4, 5), Grey(255)); // nothing right of the rectangle
    EXPECT_EQ(Get(port, 0, 25), (Px{0, 0, 255, 255}));
    EXPECT_EQ(Get(port, 1, 25), Grey(255));
    EXPECT_EQ(port->rgbFgColor.red, 0); // the pen colour comes back
}

// A swatch is a theme button whose content carries the colour when active,
// grey 247 when not; a record fills it either way.
TEST_F(SDESSINKit, SwatchesShowTheirColour)
{
    const Rect actif = {10, 10, 40, 60}, inactif = {10, 70, 40, 120}, record = {50, 10, 80, 60};
    DessineBoutonCouleur(&actif, 5, true);
    DessineBoutonCouleur(&inactif, 5, false);
    CouleurEnregistree c = {1, {0, 0x8000, 0xFFFF}};
    DessineBoutonCouleurRGB(&record, &c, false);
    WritePngArtifact(port, "SDESSINKit-swatches");
    RGBColor cinq, gris;
    CvtIndexEnRGB(5, &cinq);
    CvtIndexEnRGB(247, &gris);
    EXPECT_TRUE(Couleur(Get(port, 35, 25), cinq.red >> 8, cinq.green >> 8, cinq.blue >> 8)) << Get(port, 35, 25);
    EXPECT_TRUE(Couleur(Get(port, 95, 25), gris.red >> 8, gris.green >> 8, gris.blue >> 8)) << Get(port, 95, 25);
    EXPECT_TRUE(Couleur(Get(port, 35, 65), 0, 0x80, 0xFF)) << Get(port, 35, 65);
}

// A dialog with a visible item on rows 10 to 19, a hidden one on 20
// to 58, a visible one from 59; margin 8. The gap closes by 32 at row 19.
TEST(SDESSINKitCompactage, HiddenItemsGapsCloseDownToTheMargin)
{
    std::vector<uint8_t> lignes(100, 0);
    std::fill(lignes.begin() + 10, lignes.begin() + 20, 1);
    std::fill(lignes.begin() + 20, lignes.begin() + 59, 2);
    std::fill(lignes.begin() + 59, lignes.begin() + 71, 1);
    FermetureBande f[4];
    int32_t nb = -1;
    EXPECT_EQ(FermeBandesVides(lignes.data(), 100, 8, f, 4, &nb), 32);
    ASSERT_EQ(nb, 1);
    EXPECT_EQ(f[0].limite, 19);
    EXPECT_EQ(f[0].decalage, 32);
    // Without the hidden item the same gap stays, however large.
    std::fill(lignes.begin() + 20, lignes.begin() + 59, 0);
    EXPECT_EQ(FermeBandesVides(lignes.data(), 100, 8, f, 4, &nb), 0);
    EXPECT_EQ(nb, 0);
    // A hidden band narrower than the margin is left alone.
    std::vector<uint8_t> serre = {1, 1, 2, 2, 2, 1, 1};
    EXPECT_EQ(FermeBandesVides(serre.data(), 7, 8, f, 4, &nb), 0);
}

TEST(SDESSINKitCompactage, IntervalsOverlapWhenTheyShareAnEnd)
{
    EXPECT_TRUE(IntervallesSeChevauchent(0, 10, 10, 20));
    EXPECT_FALSE(IntervallesSeChevauchent(0, 10, 11, 20));
    EXPECT_TRUE(IntervallesSeChevauchent(0, 10, -5, 0));
    EXPECT_FALSE(IntervallesSeChevauchent(0, 10, -5, -1));
}

TEST(SDESSINKitFichiersImage, SvgViewBoxesGiveTheRectangle)
{
    struct Cas {
        const char *texte;
        bool ok;
        Rect attendu; // top, left, bottom, right
    } const cas[] = {
        {"<svg viewBox=\"0 0 210 297\">", true, {0, 0, 297, 210}},
        {"<svg viewBox=\"10,20,100,50\">", true, {20, 10, 70, 110}},
        {"<svg viewBox=\"10, 20 100 ,50\">", true, {20, 10, 70, 110}},
        {"<svg viewBox=\"1.5 2.9 10.4 10.4\">", true, {2, 1, 13, 11}},
        {"<svg width=\"10\" height=\"10\">", false, {}},
        {"<svg viewBox=\"0 0 10\">", false, {}},
    };
    for (const Cas &c : cas) {
        Rect r = {};
        EXPECT_EQ(LitViewBoxSVG(c.texte, &r), c.ok) << c.texte;
        if (c.ok) {
            EXPECT_EQ(r.top, c.attendu.top) << c.texte;
            EXPECT_EQ(r.left, c.attendu.left) << c.texte;
            EXPECT_EQ(r.bottom, c.attendu.bottom) << c.texte;
            EXPECT_EQ(r.right, c.attendu.right) << c.texte;
        }
    }
}

// The size read from an SVG file is the one rsvg-convert renders it at.
TEST(SDESSINKitFichiersImage, SvgFilesAreSizedAsLibrsvgRendersThem)
{
    int status = -1;
    RunProgram({"rsvg-convert", "--version"}, &status);
    if (status != 0)
        GTEST_SKIP() << "librsvg2-bin is not installed";
    const std::string svg = TestPath("boite.svg"), png = TestPath("boite.png");
    const char texte[] = "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"10,20,100,50\">"
                         "<rect x=\"10\" y=\"20\" width=\"100\" height=\"50\" fill=\"red\"/></svg>";
    ASSERT_TRUE(WriteFileBytes(svg, texte, strlen(texte)));
    Rect r = {};
    ASSERT_TRUE(GetTailleFichierImage(svg.c_str(), &r));
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 110);
    EXPECT_EQ(r.bottom, 70);
    RunProgram({"rsvg-convert", "-o", png, svg}, &status);
    ASSERT_EQ(status, 0);
    Rect rendu = {};
    ASSERT_TRUE(GetTailleFichierImage(png.c_str(), &rendu));
    EXPECT_EQ(rendu.right - rendu.left, r.right - r.left);
    EXPECT_EQ(rendu.bottom - rendu.top, r.bottom - r.top);
    EXPECT_FALSE(GetTailleFichierImage(TestPath("absent.svg").c_str(), &r));
}

// Without a window: the main screen below the menu bar; outside dock mode
// no dock takes its edge.
TEST(SDESSINKitEcran, TheLargestWindowAreaLeavesTheMenuBar)
{
    GDHandle ecran = GetMainDevice();
    if (!ecran || !*ecran)
        GTEST_SKIP() << "no screen";
    const Rect bornes = (*ecran)->gdRect;
    Rect r;
    ApplicationDependantGetRectMaxWindow(nullptr, &r);
    EXPECT_EQ(r.top, bornes.top + CarboniseGetMenuBarHeight());
    EXPECT_EQ(r.left, bornes.left);
    EXPECT_EQ(r.bottom, bornes.bottom);
    EXPECT_EQ(r.right, bornes.right);
}
