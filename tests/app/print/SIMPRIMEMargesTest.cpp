// Page margins and paged text: the content rectangle of a page format at
// printer and screen resolutions, the page rectangle at the print scale,
// a styled text flowed over pages (what each page draws, in which runs),
// and the text page drawer with its header and footer.
#include "SIMPRIMEMarges.h"

#include "ExtendedTELayout.h"
#include "ExtendedTEStyles.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Memory.h"
#include "Offscreen.h"
#include "SDESSIN.h"
#include "PngArtifacts.h"
#include "Pictures.h"
#include "QuickDraw.h"
#include "SENTETES.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace simprime_marges_test {

namespace {

// Margins are in tenths of a millimetre (254 to the inch) and run left, top, right, bottom, unlike
// a Rect, which starts at the top. Zeroing the whole record first leaves the header and footer
// commands empty, so a test sets just the fields it needs.
ReglagesPartition Format(float echelle, int16_t gauche, int16_t haut, int16_t droite, int16_t bas,
                         uint8_t miroir = 0)
{
    ReglagesPartition r;
    memset(&r, 0, sizeof r);
    r.echelle = echelle;
    r.marges[0] = gauche;
    r.marges[1] = haut;
    r.marges[2] = droite;
    r.marges[3] = bas;
    r.miroir = miroir;
    return r;
}

TEST(MargesPage, ContentRectangleInDeviceDots)
{
    // The far edges are subtracted before truncation. For A4 at 72 dpi the top margin is 150 x 72
    // / 254 = 42.5, giving 42, while the bottom is 842 - 42.5 = 799.5, giving 799 and not 842 - 42
    // = 800. Margins that cross leave a rectangle one dot wide and high: top 566, bottom 567.
    const struct {
        const char *cas;
        InfoPage page;
        ReglagesPartition format;
        // Page index counted from zero. With mirroring on, odd indexes swap the left and right
        // margins: 300 tenths become the left inset, 300 x 72 / 254 = 85.
        int16_t index;
        Rect attendu; // top, left, bottom, right
    } cas[] = {
        {"A4 portrait, 72 dpi", {2, 72, 72, {0, 0, 842, 595}}, Format(1, 100, 150, 100, 150), 0, {42, 28, 799, 566}},
        {"A4 portrait, 576 dpi", {2, 576, 576, {0, 0, 6736, 4760}}, Format(1, 100, 150, 100, 150), 0,
         {340, 226, 6395, 4533}},
        {"A4 landscape, 576 dpi", {2, 576, 576, {0, 0, 4760, 6736}}, Format(1, 100, 150, 100, 150), 0,
         {340, 226, 4419, 6509}},
        {"600 dpi, insets 236 and 354", {2, 600, 600, {0, 0, 7000, 5000}}, Format(1, 100, 150, 100, 150), 0,
         {354, 236, 6645, 4763}},
        // A paper of its own whose page does not start at the origin; the
        // resolutions differ across and down.
        {"custom page, 300 x 600 dpi", {2, 600, 300, {-20, -10, 1000, 700}}, Format(1, 100, 150, 100, 150), 0,
         {334, 108, 645, 581}},
        // The scaled margin is truncated first: 100 / 0.7 = 142, then
        // 142 x 576 / 254 = 322.0 (323 when not truncated first).
        {"scale 0.7", {2, 576, 576, {0, 0, 6736, 4760}}, Format(0.7f, 100, 0, 0, 0), 0, {0, 322, 6736, 4760}},
        {"scale 0.5", {2, 72, 72, {0, 0, 842, 595}}, Format(0.5f, 100, 100, 100, 100), 0, {56, 56, 785, 538}},
        {"scale 0.05 counts as 0.1", {2, 72, 72, {0, 0, 842, 595}}, Format(0.05f, 100, 0, 0, 0), 0,
         {0, 283, 842, 595}},
        {"mirrored, first page", {2, 72, 72, {0, 0, 842, 595}}, Format(1, 100, 0, 300, 0, 1), 0, {0, 28, 842, 509}},
        {"mirrored, second page", {2, 72, 72, {0, 0, 842, 595}}, Format(1, 100, 0, 300, 0, 1), 1, {0, 85, 842, 566}},
        {"not mirrored, second page", {2, 72, 72, {0, 0, 842, 595}}, Format(1, 100, 0, 300, 0), 1,
         {0, 28, 842, 509}},
        {"margins wider than the page", {2, 72, 72, {0, 0, 842, 595}}, Format(1, 1500, 2000, 1500, 2000), 0,
         {566, 425, 567, 426}},
        // 3000 tenths at scale 0.1 is 30000, far past the page, not a
        // negative margin wrapped around.
        {"huge margins at a tiny scale", {2, 72, 72, {0, 0, 842, 595}}, Format(0.1f, 3000, 0, 0, 0), 0,
         {0, 8503, 842, 8504}},
    };
    for (const auto &c : cas) {
        InfoPage contenu;
        // The result starts as a nonzero pattern, so a field that CalculeMargesPage fails to write
        // shows up as a mismatch instead of passing as a lucky zero.
        memset(&contenu, 0x5a, sizeof contenu);
        CalculeMargesPage(&c.format, c.index, &c.page, &contenu);
        EXPECT_EQ(contenu.device, c.page.device) << c.cas;
        EXPECT_EQ(contenu.resolutionV, c.page.resolutionV) << c.cas;
        EXPECT_EQ(contenu.resolutionH, c.page.resolutionH) << c.cas;
        EXPECT_EQ(contenu.page.top, c.attendu.top) << c.cas;
        EXPECT_EQ(contenu.page.left, c.attendu.left) << c.cas;
        EXPECT_EQ(contenu.page.bottom, c.attendu.bottom) << c.cas;
        EXPECT_EQ(contenu.page.right, c.attendu.right) << c.cas;
    }
    const InfoPage page = {2, 72, 72, {0, 0, 842, 595}};
    InfoPage contenu;
    CalculeMargesPage(nullptr, 0, &page, &contenu);
    EXPECT_EQ(memcmp(&contenu, &page, sizeof page), 0) << "no format: the whole page";
}

TEST(MargesPage, PageRectangleDividedByTheScale)
{
    // Each edge is divided on its own, so -3 / 2 = -1.5 becomes -1 and -1 / 2 becomes 0. In the
    // last case 6000 / 0.1 = 60000 does not fit an int16_t and stops at 32767 instead of wrapping
    // negative.
    const struct {
        float echelle;
        Rect r, attendu;
    } cas[] = {
        {1.0f, {0, 0, 842, 595}, {0, 0, 842, 595}},
        {0.5f, {0, 0, 842, 595}, {0, 0, 1684, 1190}},
        {0.3f, {-7, -10, 100, 7}, {-23, -33, 333, 23}}, // toward zero on both sides
        {0.05f, {1, 2, 3, 4}, {10, 20, 30, 40}},          // as 0.1
        {2.0f, {-3, -1, 3, 1}, {-1, 0, 1, 0}},
        {0.1f, {-6000, 0, 6000, 3276}, {-32768, 0, 32767, 32760}}, // kept within 16 bits
    };
    for (const auto &c : cas) {
        // The division works in place, so it gets a copy of the constant case.
        Rect r = c.r;
        DivideRectByScale(&r, c.echelle);
        EXPECT_TRUE(r.top == c.attendu.top && r.left == c.attendu.left && r.bottom == c.attendu.bottom &&
                    r.right == c.attendu.right)
            << c.echelle << ": " << r.top << " " << r.left << " " << r.bottom << " " << r.right;
    }
    const InfoPage page = {2, 576, 576, {0, 0, 6736, 4760}};
    ReglagesPartition f = Format(0.8f, 0, 0, 0, 0);
    Rect r;
    // 6736 / 0.8 = 8420 and 4760 / 0.8 = 5950. Without a format, as in the second call, the page
    // comes back undivided.
    GetRectPageEchelle(&f, &page, &r);
    EXPECT_EQ(r.bottom, 8420);
    EXPECT_EQ(r.right, 5950);
    GetRectPageEchelle(nullptr, &page, &r);
    EXPECT_EQ(r.bottom, 6736);
}

TEST(MargesPage, PreviewPictureIsFreedOnce)
{
    const Rect cadre = {0, 0, 10, 10};
    GrafPtr port = CreeOffscreenProfondeur(10, 10, 32);
    ASSERT_NE(port, nullptr);
    GrafPtr avant = qd.thePort;
    // Pictures are recorded through the current port, so one must be set before OpenPicture.
    _SetPort(port);
    Handle a = OpenPicture(&cadre);
    ClosePicture();
    Handle b = OpenPicture(&cadre);
    ClosePicture();
    // Put back before the assertion below, because a failed ASSERT leaves the test at once and
    // would keep the offscreen port current.
    _SetPort(avant);
    ASSERT_TRUE(a && b);
    // SetPicturePreview takes ownership of the handle: from here on the test must not free a or b
    // itself.
    SetPicturePreview(a);
    SetPicturePreview(b); // frees a
    EXPECT_EQ(GetPicturePreview(), b);
    KillPicturePreview();
    EXPECT_EQ(GetPicturePreview(), nullptr);
    // Killing again with no preview set must do nothing; a handle kept after the first call would
    // be freed twice here.
    KillPicturePreview();
    LibereOffscreen(&port);
}

// Paged text --------------------------------------------------------------------

struct TexteEnregistre {
    std::string texte;
    float x, y, taille;
    int16_t police;
    // Red component of the text colour, or 0 when the picture gives no colour.
    float rouge;
};

// Text callback for TeloBrowsePicture; u is the vector that Enregistre passes as user data. The
// string is built from the pointer and the length, so it does not depend on a terminating zero.
void SurTexte(void *u, const char *text, int32_t length, int16_t font, int16_t, int16_t, const float *,
              const float *rgb, Boolean, float x, float y, float size, float, float, float)
{
    ((std::vector<TexteEnregistre> *)u)->push_back({std::string(text, (size_t)length), x, y, size, font,
                                                    rgb ? rgb[0] : 0});
}

// SurEntete receives no user pointer, so its calls are gathered in these two globals. Entry n of
// one belongs to entry n of the other, and they must be cleared together.
std::vector<std::string> sEntetes;
std::vector<Rect> sRectsEntetes;

// Installed with SetProcTexteEntete to receive the header and footer texts with their rectangles.
// Both are copied, so the checks can run after the drawing call has returned.
void SurEntete(const char *texte, int32_t longueur, const Rect *rect, int16_t, const StyleTexte *, int16_t, int16_t,
               int16_t)
{
    sEntetes.emplace_back(texte, (size_t)longueur);
    sRectsEntetes.push_back(*rect);
}

// Gives each test a blank 32-bit port and a 72-dpi resolution, where one layout unit is one dot.
// Records made by Texte belong to the fixture, and a test that creates one by itself must add it
// to textes.
class TextePagine : public ::testing::Test {
protected:
    enum { kLargeur = 600, kHauteur = 400 };
    void SetUp() override
    {
        UsePrivateFontConfig();
        TeloGetFontList();
        SetResolution(72);
        port = CreeOffscreenProfondeur(kLargeur, kHauteur, 32);
        ASSERT_NE(port, nullptr);
        port->legacyQD = 0;
        avant = qd.thePort;
        _SetPort(port);
        // The pixel counts treat anything darker than near-white as ink, so the port has to start
        // as blank paper.
        EraseRect(&port->portRect);
        sEntetes.clear();
        sRectsEntetes.clear();
    }
    // The header callback and the resolution are global state: both are reset so that a test which
    // changed them, such as the one at 144 dpi, does not affect the next.
    void TearDown() override
    {
        SetProcTexteEntete(nullptr);
        for (ExtendedTEHandle te : textes)
            ExtendedTEDispose(te);
        _SetPort(avant);
        LibereOffscreen(&port);
        SetResolution(72);
    }
    // A plain record whose every line is `hauteur` layout units high.
    ExtendedTEHandle Texte(const std::string &s, int32_t hauteur, bool utf8 = false)
    {
        const Rect r = {0, 0, 1000, 1000};
        ExtendedTEHandle te = ExtendedTENew(&r, &r);
        EXPECT_NE(te, nullptr);
        // The mode is set before the text goes in, so the bytes are taken as UTF-8 from the start.
        if (utf8)
            ExtendedSetUnicodeMode(te, true);
        ExtendedTESetText(s.data(), (int32_t)s.size(), te);
        (*te)->lineHeight = hauteur;
        textes.push_back(te);
        return te;
    }
    // Lines are separated by a carriage return with none after the last, so Lignes(3) is
    // "L0\rL1\rL2": exactly n lines and no empty one at the end, which would upset the page
    // counts.
    static std::string Lignes(int n)
    {
        std::string s;
        for (int i = 0; i < n; i++)
            s += "L" + std::to_string(i) + (i + 1 < n ? "\r" : "");
        return s;
    }
    // The texts drawn, as a picture of the port records them.
    std::vector<TexteEnregistre> Enregistre(const std::function<void()> &dessin)
    {
        const Rect cadre = {0, 0, kHauteur, kLargeur};
        Handle pic = OpenPicture(&cadre);
        EXPECT_NE(pic, nullptr);
        dessin();
        ClosePicture();
        std::vector<TexteEnregistre> v;
        TeloBrowsePicture(pic, nullptr, &v, nullptr, nullptr, nullptr, nullptr, nullptr, SurTexte, nullptr, 0);
        KillPicture(pic);
        return v;
    }
    GrafPtr port = nullptr, avant = nullptr;
    std::vector<ExtendedTEHandle> textes;
};

// Ten lines of 20 dots in a box 136 high (100 inside): 4, 4 and 2 lines.
// At 144 dpi, lines of 10 layout units take the same 20 dots.
TEST_F(TextePagine, LinesFlowOverPages)
{
    for (int16_t resolution : {72, 144}) {
        SetResolution(resolution);
        ExtendedTEHandle te = Texte(Lignes(10), resolution == 72 ? 20 : 10);
        // The inside runs from 50 + 18 = 68 to 186 - 18 = 168. A fifth line would end exactly on
        // 168, and the expected four lines per page show that such a line goes to the next page.
        const Rect boite = {50, 30, 186, 400};
        // The result is the next page's number while text remains, and minus the page count once
        // the text has ended. Asking for page 9999 therefore draws nothing and just counts the
        // pages.
        const struct {
            int16_t page, resultat;
            const char *premiere, *derniere;
        } cas[] = {{1, 2, "L0", "L3"}, {2, 3, "L4", "L7"}, {3, -3, "L8", "L9"}, {4, -3, nullptr, nullptr},
                   {9999, -3, nullptr, nullptr}};
        for (const auto &c : cas) {
            int16_t r = 0;
            const auto dessins = Enregistre([&] { r = DessineTexteEntete(nullptr, te, c.page, &boite, nullptr); });
            EXPECT_EQ(r, c.resultat) << resolution << " page " << c.page;
            // A null first line marks a page past the end of the text, where nothing may be drawn.
            if (!c.premiere) {
                EXPECT_TRUE(dessins.empty()) << resolution << " page " << c.page;
                continue;
            }
            ASSERT_FALSE(dessins.empty()) << resolution << " page " << c.page;
            EXPECT_EQ(dessins.front().texte, c.premiere);
            EXPECT_EQ(dessins.back().texte, c.derniere);
            // Each line's pen at the box's left and the line's bottom.
            for (size_t i = 0; i < dessins.size(); i++) {
                EXPECT_FLOAT_EQ(dessins[i].x, 30 + 18) << c.page;
                EXPECT_FLOAT_EQ(dessins[i].y, 50 + 18 + 20 * (float)(i + 1)) << c.page;
            }
        }
    }
}

TEST_F(TextePagine, NoTextIsOnePage)
{
    const Rect boite = {0, 0, 100, 100};
    EXPECT_EQ(DessineTexteEntete(nullptr, nullptr, 9999, &boite, nullptr), 1);
    EXPECT_EQ(DessineTexteEntete(nullptr, Texte("", 20), 9999, &boite, nullptr), 1);
    // A line taller than the box still gets a page of its own.
    EXPECT_EQ(DessineTexteEntete(nullptr, Texte("a\rb\rc", 200), 9999, &boite, nullptr), -3);
}

// One run of 300 equal characters goes out in two calls; in UTF-8 a call
// never ends inside a character.
TEST_F(TextePagine, LongRunsAreCutIntoCalls)
{
    const Rect boite = {0, 0, 300, 600};
    ExtendedTEHandle simple = Texte(std::string(300, 'x'), 20);
    // Without wrapping, the 300 characters stay on one line, so the split seen below comes from
    // the call length and not from a line break.
    ExtendedTESetWrap(false, simple);
    auto d = Enregistre([&] { EXPECT_EQ(DessineTexteEntete(nullptr, simple, 1, &boite, nullptr), -1); });
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].texte.size(), 254u);
    EXPECT_EQ(d[1].texte.size(), 46u);

    // The single-byte "a" puts every two-byte character at an odd offset. A cut at 254 would fall
    // inside one, so the first call must stop at 253 = 1 + 126 x 2, leaving 148 bytes of the 401.
    std::string accents = "a";
    for (int i = 0; i < 200; i++)
        accents += "\xC3\xA9";
    ExtendedTEHandle utf8 = Texte(accents, 20, true);
    ExtendedTESetWrap(false, utf8);
    d = Enregistre([&] { EXPECT_EQ(DessineTexteEntete(nullptr, utf8, 1, &boite, nullptr), -1); });
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].texte.size(), 253u);
    EXPECT_EQ(d[0].texte + d[1].texte, accents);
}

// Runs follow the record's styles; the text's colour reaches the port.
TEST_F(TextePagine, StyledRunsAndAGivenStyleAreDrawn)
{
    const int16_t police = (int16_t)TeloGetFontIDFromName("Liberation Sans");
    ASSERT_GT(police, 0);
    const Rect r = {0, 0, 1000, 1000};
    ExtendedTEHandle te = ExtendedTEStylNew(&r, &r);
    ASSERT_NE(te, nullptr);
    textes.push_back(te);
    ExtendedSetUnicodeMode(te, true);
    ExtendedTESetText("plain bold", 10, te);
    ExtendedTextStyle s = {police, 0, 12, {0, 0, 0}, 0};
    // The first call styles all ten characters; the second restyles 6 to 10 over it. The run
    // boundary thus falls after "plain ", whose space keeps the first style.
    ExtendedTESetStyleRange(doAll, &s, 0, 10, (*te)->hStyle, te, 0);
    s.face = 1;
    s.size = 20;
    ExtendedTESetStyleRange(doAll, &s, 6, 10, (*te)->hStyle, te, 0);
    const Rect boite = {0, 0, 300, 600};
    auto d = Enregistre([&] { EXPECT_EQ(DessineTexteEntete(nullptr, te, 1, &boite, nullptr), -1); });
    ASSERT_EQ(d.size(), 2u);
    EXPECT_EQ(d[0].texte, "plain ");
    EXPECT_EQ(d[1].texte, "bold");
    EXPECT_FLOAT_EQ(d[0].taille, 12);
    EXPECT_FLOAT_EQ(d[1].taille, 20);
    EXPECT_GT(d[1].x, d[0].x);

    EraseRect(&port->portRect);
    // A plain record given a red 12-point style: two lines of red ink, the
    // first one above the second, nothing in the 18-dot inset.
    ExtendedTEHandle plain = Texte("Hello\rWorld", 0, true);
    const StyleTexte rouge = {police, 0, 12, {0xFFFF, 0, 0}, 0};
    // Saved to check that drawing with a given style leaves the port's own colour and size as they
    // were.
    const RGBColor encre = port->rgbFgColor;
    const float taille = port->txSize;
    EXPECT_EQ(DessineTexteEntete(nullptr, plain, 1, &boite, &rouge), -1);
    EXPECT_EQ(port->rgbFgColor.red, encre.red) << "the port's colour is given back";
    EXPECT_EQ(port->txSize, taille);
    // The record was made with a line height of 0, so the value read here was worked out during
    // drawing from the 12-point style.
    const int32_t ligne = (*plain)->lineHeight;
    EXPECT_GE(ligne, 12);
    EXPECT_LE(ligne, 16);
    WritePortArtifact("SIMPRIMEMarges_texte.png", port, kLargeur, kHauteur);
    uint32_t pas;
    // Rows are pas bytes apart, which need not equal the width times four, so pixels are addressed
    // through it.
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &pas, nullptr);
    int32_t rouges[2] = {0, 0}, ailleurs = 0;
    for (int y = 0; y < kHauteur; y++)
        for (int x = 0; x < kLargeur; x++) {
            const uint8_t *p = base + (size_t)y * pas + (size_t)x * 4; // blue, green, red
            // Near-white pixels, with a sum of 700 or more out of 765, count as paper.
            if (p[0] + p[1] + p[2] >= 700)
                continue;
            const bool rougeVif = p[2] > 200 && p[0] < 120 && p[1] < 120;
            // Red counts for the first line just down to four rows above its bottom, so the tops
            // of the second line's letters cannot be taken for it. With a line height of 14 that
            // is rows 18 to 27.
            if (rougeVif && x >= 18 && y >= 18 && y < 18 + ligne + 3)
                rouges[0] += y < 18 + ligne - 4;
            if (rougeVif && x >= 18 && y >= 18 + ligne && y < 18 + 2 * ligne + 4)
                rouges[1]++;
            // Ink of any colour counts here, not just red, over the left and top insets and below
            // the second line.
            if (x < 18 || y < 18 || y > 18 + 2 * ligne + 4)
                ailleurs++;
        }
    EXPECT_GT(rouges[0], 20);
    EXPECT_GT(rouges[1], 20);
    EXPECT_EQ(ailleurs, 0);
}

// The text page drawer: the body inside the margins, the footer and the
// header with the page number and count, their insets divided by the
// scale like the page.
TEST_F(TextePagine, TextPagesCarryHeaderAndFooter)
{
    SetProcTexteEntete(SurEntete);
    ExtendedTEHandle te = Texte(Lignes(100), 20);
    for (float echelle : {1.0f, 0.5f}) {
        ReglagesPartition f = Format(echelle, 100, 150, 100, 150);
        strcpy(f.basDePage.commandes[1], "Page $P / $N");
        f.basDePage.margeGauche = 200;
        f.basDePage.margeDroite = 100;
        f.basDePage.margeVerticale = 50;
        strcpy(f.entete.commandes[0], "Head");
        f.entete.margeVerticale = 80;
        InfoPage infos = {2, 72, 72, {0, 0, 842, 595}};
        // The drawer expects a page already divided by the scale: at 0.5 the page becomes 1684 x
        // 1190, and k = 2 scales the expected insets to match.
        DivideRectByScale(&infos.page, echelle);
        const int32_t k = echelle == 1.0f ? 1 : 2;

        sEntetes.clear();
        sRectsEntetes.clear();
        // Page 9999 lies past the end, so this call just counts: it returns minus the number of
        // pages, which the next call needs for $N.
        const int16_t nb = DessinePageTexte(nullptr, &f, te, 9999, 9999, 9999, &infos);
        EXPECT_TRUE(sEntetes.empty()) << "no header while counting";
        const int16_t pages = (int16_t)-nb;
        // 36 lines of 20 in 722 dots at scale 1.
        EXPECT_EQ(pages, k == 1 ? 3 : 2) << echelle;

        int16_t r = 0;
        const auto corps = Enregistre([&] { r = DessinePageTexte(nullptr, &f, te, 2, 2, pages, &infos); });
        EXPECT_EQ(r, k == 1 ? 3 : -2);
        ASSERT_FALSE(corps.empty());
        // At scale 1 the body is 757 high, 721 inside the insets, which holds 36 lines, so page 2
        // starts at L36. At 0.5 it is 1513 high, 1477 inside, which holds 73, and the remaining 27
        // lines end the text on page 2.
        EXPECT_EQ(corps.front().texte, k == 1 ? "L36" : "L73");
        EXPECT_EQ(corps.back().texte, k == 1 ? "L71" : "L99");
        // At scale 1 the pen starts at 28 + 18 = 46 across and 42 + 18 + 20 = 80 down; at 0.5 it
        // starts at 56 + 18 = 74 and 85 + 18 + 20 = 123.
        EXPECT_FLOAT_EQ(corps.front().x, (float)((int)(100 / echelle * 72 / 254) + 18));
        EXPECT_FLOAT_EQ(corps.front().y, (float)((int)(150 / echelle * 72 / 254) + 18 + 20));

        // Empty commands produce no call, so there is one entry for the footer and one for the
        // header, in that order.
        ASSERT_EQ(sEntetes.size(), 2u) << echelle;
        EXPECT_EQ(sEntetes[0], "Page 2 / " + std::to_string(pages));
        // The footer's vertical margin is measured up from the page's bottom edge: 842 - 50 x 72 /
        // 254 = 827.8, giving 827 at scale 1. The header's is measured down from the top: 80 x 72
        // / 254 = 22.7, giving 22.
        EXPECT_EQ(sRectsEntetes[0].top, (int)(infos.page.bottom - 50 * k * 72 / 254.0));
        EXPECT_EQ(sRectsEntetes[0].left, (int)(200 * k * 72 / 254.0));
        EXPECT_EQ(sRectsEntetes[0].right, (int)(infos.page.right - 100 * k * 72 / 254.0));
        EXPECT_EQ(sEntetes[1], "Head");
        EXPECT_EQ(sRectsEntetes[1].top, (int)(80 * k * 72 / 254.0));
        // The header's side margins were left at zero, so its rectangle spans the full width of
        // the page, not the width between the body's margins.
        EXPECT_EQ(sRectsEntetes[1].left, 0);
        EXPECT_EQ(sRectsEntetes[1].right, infos.page.right);
    }
}

} // namespace

}  // namespace simprime_marges_test
