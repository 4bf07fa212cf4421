// Dynamics drawing: metronome marks, hairpins cut at system breaks and
// octave lines continued on the next system.
#include "SNUANCES.h"

#include "BREDYNAMICS.h"
#include "BreTextData.h"
#include "ExtendedTEStyles.h"
#include "UTFText.h"
#include "ChildProcess.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PresetsFx.h"
#include "PngArtifacts.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TextState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace snuances_test {

namespace {

// Gives each test a white 32-bit offscreen port at 72 dpi with default graphic settings, and puts
// back on destruction the port, resolution and settings it found. Tests draw, then read pixels
// with Encre or Nb, and call Efface between pictures. Those settings are globals, so a test may
// change ReglagesGraphiquesCourants freely as long as its Dessin is alive.
struct Dessin {
    GrafPtr avant;
    GrafPtr port;
    // These two initialisers run before the constructor's body, so they save the caller's values
    // before SetResolution and InitReglagesGraphiques overwrite them.
    int16_t resolution = GetResolution();
    ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    Dessin(int16_t w, int16_t h)
    {
        GetPort(&avant);
        SetResolution(72);
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        port = CreeOffscreenProfondeur(w, h, 32);
        _SetPort(port);
        Efface();
    }
    ~Dessin()
    {
        // The caller's port becomes current again before the offscreen one is freed; the other
        // order would leave the current port pointing at released memory.
        _SetPort(avant);
        LibereOffscreen(&port);
        SetResolution(resolution);
        ReglagesGraphiquesCourants = reglages;
    }
    void Efface()
    {
        Rect r = port->portRect;
        EffaceRectBlanc(&r);
    }
    // Tells whether a pixel is dark or coloured enough to count as ink: one of its first three
    // bytes below 160 suffices. A pale grey edge of 200, 200, 200 is blank, a full red is ink. The
    // coordinates are not checked, so callers must stay inside the port.
    bool Encre(int16_t x, int16_t y) const
    {
        Rect r;
        uint32_t ligne;
        uint16_t profondeur;
        // Rows are stepped by the row length the port reports, not by width x 4, since a row may
        // be longer than its pixels.
        const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(port, &r, &ligne, &profondeur) + (size_t)y * ligne +
                           (size_t)x * 4;
        return p[0] < 160 || p[1] < 160 || p[2] < 160;
    }
    // Counts the inked pixels from 0, 0 to the port's bottom right, which relies on the port's
    // rectangle starting at 0, 0.
    int Nb() const
    {
        int n = 0;
        for (int16_t y = 0; y < port->portRect.bottom; y++)
            for (int16_t x = 0; x < port->portRect.right; x++)
                n += Encre(x, y);
        return n;
    }
};

// Builds a visible record at 100 percent with font 1 at size 12. Everything else is zero, so the
// text is empty and the times and tempo fields are 0 until a test sets them.
DynamiquePortee Nuance(int32_t genre)
{
    DynamiquePortee d;
    memset(&d, 0, sizeof d);
    d.genre = genre;
    d.taille = 100;
    d.visible = 1;
    d.style.police = 1;
    d.style.taille = 12;
    d.reserve1 = 1; // its own colour: black
    d.couleur = 1;
    return d;
}

} // namespace

// A quarter lasts 40320 units, so 80640 is a half, 2520 a sixteenth of a quarter, and 60480 and
// 3780 are one and a half times a plain value, hence dotted. 1000 and 300000 match no note value
// and check what such lengths fall back to.
TEST(MarquesTempo, BeatGlyphsAndNumbers)
{
    struct Cas {
        int32_t temps;
        uint8_t glyphe;
        bool pointe;
    } cas[] = {{60480, 'q', true},  {40320, 'q', false}, {2520, 0xC6, false}, {3780, 0xC6, true},
               {1000, 0x3B, false}, {300000, 'w', true}, {80640, 'h', false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.temps);
        // Starts at the opposite of the expected answer, so a call that left the flag untouched
        // would fail.
        Boolean pointe = !c.pointe;
        EXPECT_EQ(GetGlypheTempsTempo(c.temps, &pointe), c.glyphe);
        EXPECT_EQ((bool)pointe, c.pointe);
    }
    char texte[32];
    // Zero stands for an unknown tempo: the text becomes a question mark, and it has no leading
    // space, unlike the text of a real number.
    GetTexteNombreTempo(0, texte, sizeof texte);
    EXPECT_STREQ(texte, "= ?");
    GetTexteNombreTempo(120, texte, sizeof texte);
    EXPECT_STREQ(texte, " = 120");
}

TEST(MarquesTempo, WithoutAStaffTheNoteUsesSize36)
{
    PrepareMusique();
    Dessin d(200, 60);
    DynamiquePortee t = Nuance(kGenreTempo);
    t.uniteTemps = 40320;
    t.affichageTempo = 1;
    t.niveau = 0;
    Rect r = {0, 0, 60, 200};
    // The returned x is where the drawing ends. It started at 10, so the check below asks for more
    // than 8 pixels of advance.
    const int16_t x = DessineTempo(nullptr, &t, &r, 10);
    EXPECT_EQ(GetTaillePoliceMusique(), 36);
    EXPECT_GT(x, 10 + 8);
    EXPECT_GT(d.Nb(), 0);
    WritePortArtifact("tempo-sans-portee", d.port, 200, 60);
}

TEST(MarquesTempo, ANewTempoMarkShowsItsMetronomeMark)
{
    // A tempo set in the model chooser or placed from the palette has no
    // text: its metronome mark is all that shows of it.
    PrepareMusique();
    Dessin d(200, 60);
    DynamiquePortee t;
    // The record comes from InitObjetNuance and not from the Nuance helper, because the defaults
    // of a new object are what is tested; only the number and the colour are set afterwards.
    InitObjetNuance(&t, kGenreTempo);
    t.niveau = 96;
    t.couleur = 1;
    const Rect r = {0, 0, 60, 200};
    DessineNuance(nullptr, &t, &r);
    EXPECT_GT(d.Nb(), 0);
}

TEST(Soufflets, PiecesAcrossSystemBreaksOpenFromThePreviousHeight)
{
    Dessin d(10, 10); // resolution 72: E(x) = x
    const Rect r = {0, 0, 60, 300};
    // Each break holds an x and the gap kept before it: the piece ahead of {100, 10} ends at 100 -
    // 10 = 90. The piece after it starts 2 further on, at 102, in a crescendo, and at 100 itself
    // in a decrescendo.
    const CoupureSoufflet coupures[2] = {{100, 10}, {200, 10}};
    MorceauSoufflet m[3];
    ASSERT_EQ(DecoupeSoufflet(true, &r, coupures, 2, m), 3);
    // Crescendo: 0..90 (height 18), 102..190 (height 17), 202..300 full.
    EXPECT_EQ(m[0].r.left, 0);
    EXPECT_EQ(m[0].r.right, 90);
    // A piece's height is its share of the full width: 60 x 90 / 300 = 18. The second piece is 88
    // wide, and 17.6 is cut to 17. The last one keeps the full 60.
    EXPECT_EQ(m[0].r.bottom - m[0].r.top, 18);
    EXPECT_EQ(m[0].ouverture, 0);
    EXPECT_EQ(m[1].r.left, 102);
    EXPECT_EQ(m[1].r.right, 190);
    EXPECT_EQ(m[1].ouverture, 10); // trunc(0.75 x (18 - 4))
    EXPECT_EQ(m[2].r.left, 202);
    EXPECT_EQ(m[2].r.right, 300);
    EXPECT_EQ(m[2].r.top, 0);
    EXPECT_EQ(m[2].r.bottom, 60);
    EXPECT_EQ(m[2].ouverture, 9); // trunc(0.75 x (17 - 4))

    // Decrescendo: taken from the end.
    ASSERT_EQ(DecoupeSoufflet(false, &r, coupures, 2, m), 3);
    // The heights now build up from the right: the last piece is 100 wide, so 20 high, and gives
    // the middle one its opening of 12. The middle one is 90 wide, so 18 high, and gives the first
    // its opening of trunc(0.75 x 14) = 10.
    EXPECT_EQ(m[2].r.left, 200);
    EXPECT_EQ(m[2].r.right, 300);
    EXPECT_EQ(m[2].ouverture, 0);
    EXPECT_EQ(m[1].r.left, 100);
    EXPECT_EQ(m[1].r.right, 190);
    EXPECT_EQ(m[1].ouverture, 12); // trunc(0.75 x (20 - 4))
    EXPECT_EQ(m[0].r.left, 0);
    EXPECT_EQ(m[0].r.right, 90);
    EXPECT_EQ(m[0].ouverture, 10);

    // Short pieces are not drawn and the next one opens from 0; the
    // opening never drops below E(4).
    const CoupureSoufflet proches[2] = {{10, 8}, {280, 10}};
    DecoupeSoufflet(true, &r, proches, 2, m);
    EXPECT_FALSE(m[0].dessine);
    EXPECT_EQ(m[1].ouverture, 0);
    // At a height of 8 the first piece is 8 x 90 / 300, cut to 2, and 0.75 x (2 - 4) is negative,
    // so the lower limit of 4 applies.
    const Rect plat = {0, 0, 8, 300};
    DecoupeSoufflet(true, &plat, coupures, 2, m);
    EXPECT_EQ(m[1].ouverture, 4);
}

// Inked pixels are compared between segments that differ in one setting at a time, then a single
// pixel near the bottom right corner tells whether the hook is there.
TEST(LignesOctave, ContinuedSegmentsRepeatTheLabelInBracketsAndOnlyTheLastHasAHook)
{
    PrepareMusique();
    Dessin d(300, 80);
    ReglagesGraphiquesCourants.ReglagesSoufflets[0] = 10; // a pen of 2.4 pixels
    DynamiquePortee o = Nuance(kGenreOctave15ma);
    const Rect r = {0, 0, 80, 300};
    // Draws one segment on a blank port and returns its ink. suite marks a segment continued from
    // an earlier system, termine the one that ends the line, and c is the size in percent of the
    // repeated label.
    auto dessine = [&](bool suite, bool termine, int16_t c) {
        d.Efface();
        ReglagesGraphiquesCourants.ReglagesSoufflets[1] = c;
        DessineLigneOctave(nullptr, &o, suite, termine, &r, 0);
        return d.Nb();
    };
    // At 1 percent the repeated label adds next to nothing, so this count is the line alone and
    // serves as the baseline for both comparisons.
    const int sansEtiquette = dessine(true, false, 1);
    const int entreParentheses = dessine(true, false, 75);
    WritePortArtifact("octave-suite", d.port, 300, 80);
    EXPECT_GT(entreParentheses, sansEtiquette);
    EXPECT_GT(dessine(false, false, 75), sansEtiquette); // the first segment has its label

    // The hook goes down from the right end, on the last segment only.
    dessine(true, false, 75);
    // The point lies 2 pixels from the right edge and 4 from the bottom of the rectangle, where
    // only a hook running down the right end can leave ink.
    EXPECT_FALSE(d.Encre(298, 76));
    dessine(true, true, 75);
    WritePortArtifact("octave-fin", d.port, 300, 80);
    EXPECT_TRUE(d.Encre(298, 76));
}

// A worded hairpin's word repeated on a continued segment is C percent of
// the line's size, the size counted once: at twice the size the word is
// twice as tall, not four times.
TEST(LignesOctave, AContinuedWordFollowsTheLineSizeOnce)
{
    PrepareMusique();
    Dessin d(600, 400);
    ReglagesGraphiquesCourants.ReglagesSoufflets[0] = 0; // no dashes: only the word
    ReglagesGraphiquesCourants.ReglagesSoufflets[1] = 75;
    const Rect r = {0, 0, 390, 600};
    // Measures the drawn word from its highest to its lowest inked row, both included, for a line
    // size in percent.
    auto hauteur = [&](int16_t taille) {
        d.Efface();
        DynamiquePortee o = Nuance(kGenreCrescendo);
        strcpy(o.texte, "cresc.");
        o.taille = taille;
        DessineLigneOctave(nullptr, &o, true, false, &r, 0);
        // The limits start outside the picture, so a blank one leaves bas below haut and gives a
        // height of 0.
        int16_t haut = 400, bas = -1;
        for (int16_t y = 0; y < 400; y++)
            for (int16_t x = 0; x < 600; x++)
                if (d.Encre(x, y)) {
                    haut = std::min(haut, y);
                    bas = std::max(bas, y);
                }
        return bas < haut ? 0 : bas - haut + 1;
    };
    const int normale = hauteur(100), double_ = hauteur(200);
    WritePortArtifact("soufflet-mot-suite-200", d.port, 600, 400);
    // A word of a few pixels would make the ratio below depend on rounding, and a height of 0
    // would make it meaningless.
    ASSERT_GT(normale, 10);
    // The range of 1.7 to 2.3 leaves room for rounding and soft edges: a word of 20 pixels must
    // come out between 35 and 45. Applying the size twice would give about 80.
    EXPECT_GT(double_, normale * 17 / 10);
    EXPECT_LT(double_, normale * 23 / 10) << "at 100 %: " << normale << " px, at 200 %: " << double_ << " px";
}

// Every code the marks, tempo marks, dynamics and octave lines draw has an
// outline in the music font, at its code and at U+F000 + code.
TEST(PoliceNuances, EveryDrawnCodeHasAnOutlineAtBothAddresses)
{
    // Hexadecimal codes separated by spaces. The pieces are joined by the compiler, so each but
    // the last must end with a space, or two codes such as 2E and B8 would be read as 2EB8.
    const std::string codes =
        // tempo marks
        "77 68 71 65 78 72 C6 3B 2E "
        // dynamics letters and their table
        "B8 B9 70 50 46 66 C4 EC 53 7A C3 D7 A1 2A F3 FF BD "
        // octave labels
        "C1 B0 28 29 "
        // note marks
        "60 4E 69 49 E9 6D 4D B5 A0 5E 76 "
        // staff metrics glyphs
        "CF DD";
    int status = -1;
    // Python's fontTools reads the built font and looks up each code twice, for example 77 at
    // U+0077 and at U+F077. It prints a line for a code without a glyph or whose glyph has no
    // contours. Composite glyphs have a contour count of -1 there and so pass.
    const std::string sortie = RunProgram(
        {"/usr/bin/python3", "-c",
         "import sys\nfrom fontTools.ttLib import TTFont\n"
         "f = TTFont(sys.argv[1])\ncmap = f.getBestCmap()\nglyf = f['glyf']\n"
         "for c in sys.argv[2].split():\n"
         "    for u in (int(c, 16), 0xF000 + int(c, 16)):\n"
         "        g = cmap.get(u)\n"
         "        if g is None or glyf[g].numberOfContours == 0:\n"
         "            print('missing %04X' % u)\n"
         "print('checked')\n",
         DossierPolicesConstruites() + "/SLirenda.ttf", codes},
        &status);
    EXPECT_EQ(status, 0) << sortie;
    EXPECT_EQ(sortie.find("missing"), std::string::npos) << sortie;
    // The word is printed after the loop, so it proves that every code was looked at; an empty
    // output would also satisfy the check above.
    EXPECT_NE(sortie.find("checked"), std::string::npos) << sortie;
}

namespace {

// Flattens the port row by row into ink or blank, pixel x, y being at y x width + x. Two images
// can be compared only if they come from ports of the same size, and differences of shade on one
// side of the ink limit don't show.
std::vector<bool> Image(const Dessin &d)
{
    std::vector<bool> v;
    for (int16_t y = 0; y < d.port->portRect.bottom; y++)
        for (int16_t x = 0; x < d.port->portRect.right; x++)
            v.push_back(d.Encre(x, y));
    return v;
}

// Erases first, so several images taken from one Dessin don't add up.
std::vector<bool> DessineNuanceImage(Dessin &d, const DynamiquePortee &n, const Rect &r)
{
    d.Efface();
    DessineNuance(nullptr, &n, &r);
    return Image(d);
}

// The text is cut to the record's field and always ends with a zero byte, however long the
// argument.
DynamiquePortee NuanceTexte(int32_t genre, const char *texte)
{
    DynamiquePortee n = Nuance(genre);
    snprintf(n.texte, sizeof n.texte, "%s", texte);
    return n;
}

} // namespace

TEST(TextesNuances, EscapesDrawGlyphsInsideTheWordsAndUnknownLettersNothing)
{
    PrepareMusique();
    Dessin d(300, 60);
    const Rect r = {0, 0, 50, 300};
    // The plain word is the reference: an escape that draws nothing must give exactly this image,
    // including the position of the second letter.
    const auto simple = DessineNuanceImage(d, NuanceTexte(5, "pp"), r);
    // An unknown letter is skipped with its "$".
    EXPECT_EQ(DessineNuanceImage(d, NuanceTexte(5, "p$Qp"), r), simple);
    // $F puts the glyph 'f' between the two letters.
    const auto avecF = DessineNuanceImage(d, NuanceTexte(5, "p$Fp"), r);
    WritePortArtifact("nuance-echappement-f", d.port, 300, 60);
    EXPECT_NE(avecF, simple);
    // Counts only the pixels inked with the escape and blank without it: the added glyph and the
    // part of the second letter that it pushed to the right.
    int ajout = 0;
    for (size_t k = 0; k < avecF.size(); k++)
        ajout += avecF[k] && !simple[k];
    EXPECT_GT(ajout, 20);
    // $L: dashes run from the text to the right edge.
    d.Efface();
    const DynamiquePortee tiret = NuanceTexte(5, "p$L");
    DessineNuance(nullptr, &tiret, &r);
    WritePortArtifact("nuance-echappement-l", d.port, 300, 60);
    int tirets = 0;
    // The columns from 200 on lie well past the short text, so ink found there comes from the
    // dashes.
    for (int16_t x = 200; x < 298; x++)
        for (int16_t y = 0; y < 50; y++)
            tirets += d.Encre(x, y);
    EXPECT_GT(tirets, 10);
}

TEST(TextesNuances, AHairpinWordOfItsOwnGlyphsDrawsTheHairpinAlone)
{
    PrepareMusique();
    Dessin d(220, 80);
    // The hairpin's rectangle starts at row 40, which leaves the rows above it free to reveal a
    // word drawn over the hairpin.
    const Rect r = {40, 10, 60, 210};
    // Kind 1 has no table glyphs: "$X" adds nothing above the hairpin.
    const auto seul = DessineNuanceImage(d, NuanceTexte(kGenreCrescendo, ""), r);
    EXPECT_EQ(DessineNuanceImage(d, NuanceTexte(kGenreCrescendo, "$X"), r), seul);
    WritePortArtifact("soufflet-x", d.port, 220, 80);
    // Equal images alone would not notice a word drawn in both cases, so the rows above are also
    // checked to be blank.
    int dessus = 0;
    for (int16_t y = 0; y < 40; y++)
        for (int16_t x = 0; x < 220; x++)
            dessus += d.Encre(x, y);
    EXPECT_EQ(dessus, 0);
}

// Without the escape the metronome mark follows the text. Putting the escape at the end must
// therefore give the same image; a mark drawn at the escape and again after the text would differ.
TEST(MarquesTempo, TheEscapeTDrawsTheMarkOnceWhereItStands)
{
    PrepareMusique();
    Dessin d(300, 60);
    const Rect r = {0, 0, 60, 300};
    struct Cas {
        const char *avecT, *sansT;
    } cas[] = {{"$T", ""}, {"Lento $T", "Lento "}};
    for (const Cas &c : cas) {
        DynamiquePortee a = NuanceTexte(kGenreTempo, c.avecT), b = NuanceTexte(kGenreTempo, c.sansT);
        a.uniteTemps = b.uniteTemps = 40320;
        a.affichageTempo = b.affichageTempo = 1;
        a.niveau = b.niveau = 96;
        const auto attendu = DessineNuanceImage(d, b, r);
        EXPECT_EQ(DessineNuanceImage(d, a, r), attendu) << c.avecT;
    }
    WritePortArtifact("tempo-dans-texte", d.port, 300, 60);
}

TEST(SymbolesNuances, SizesOfSymbolsAndHalfSizesOfNewObjects)
{
    PrepareMusique();
    Dessin d(10, 10); // resolution 72
    // Font 3 at size 17 plays the caller's text state. It is set again after the reference widths
    // are read, because SelectPoliceMusique replaces it, and checked at the end.
    TextFont(3);
    TextSize(17);
    SelectPoliceMusique(nullptr, 72);
    // Read while the music font is selected at size 72; the same calls under font 3 would measure
    // other glyphs.
    const int32_t p = LargeurSymboleMusique('p'), s = LargeurSymboleMusique('S'), f = LargeurSymboleMusique('f'),
                  z = LargeurSymboleMusique('z'), ff = LargeurSymboleMusique(0xFF),
                  octave = LargeurSymboleMusique(0xC1) + LargeurSymboleMusique(0xB0);
    TextFont(3);
    TextSize(17);
    EXPECT_EQ(LargeurGlyphesNuance(nullptr, 5), p);
    EXPECT_EQ(LargeurGlyphesNuance(nullptr, 16), s + f + z);
    EXPECT_EQ(LargeurGlyphesNuance(nullptr, kGenreTempo), ff);
    EXPECT_EQ(LargeurGlyphesNuance(nullptr, kGenreOctave15ma), octave + 16);
    EXPECT_EQ(LargeurGlyphesNuance(nullptr, kGenreCrescendo), 0);
    EXPECT_EQ(qd.thePort->txSize, 17) << "the caller's text state is kept";
    EXPECT_EQ(qd.thePort->txFont, 3);

    Rect r;
    for (int32_t genre : {(int32_t)kGenreCrescendo, (int32_t)kGenreDecrescendo}) {
        DynamiquePortee n = Nuance(genre);
        GetRectSymboleNuance(nullptr, &n, &r);
        EXPECT_EQ(r.right - r.left, 50);
        EXPECT_EQ(r.bottom - r.top, 12);
    }
    DynamiquePortee n = Nuance(5);
    GetRectSymboleNuance(nullptr, &n, &r);
    // The symbol's width plus 12, where a hairpin above has a fixed size of 50 x 12.
    EXPECT_EQ(r.right, p + 12);
    EXPECT_EQ(r.bottom, 20);

    int16_t dx, dy;
    GetDemiTailleNuance(nullptr, kGenreTempo, &dx, &dy);
    EXPECT_EQ(dx, 30);
    EXPECT_EQ(dy, 11);
    GetDemiTailleNuance(nullptr, kGenreCrescendo, &dx, &dy);
    // Half of the 50 x 12 rectangle found above for a hairpin.
    EXPECT_EQ(dx, 25);
    EXPECT_EQ(dy, 6);
    // A Point lists v before h. The point moves left and up by the half sizes, 100 - 25 = 75 and
    // 100 - 6 = 94, so it becomes the top left corner of a symbol centred on the old point.
    Point pt = {100, 100};
    CentrePointNuance(nullptr, kGenreCrescendo, &pt);
    EXPECT_EQ(pt.h, 75);
    EXPECT_EQ(pt.v, 94);
}

TEST(IconesNuances, PaletteIconsStayInTheirCellAndPutTheSettingsBack)
{
    PrepareMusique();
    Dessin d(64, 64);
    // Set to a value of the test's own so that the loop can see whether each icon drawing puts it
    // back.
    ReglagesGraphiquesCourants.ReglagesSoufflets[0] = 7;
    const Rect cellule = {16, 16, 48, 48};
    for (int32_t genre : {(int32_t)kGenreCrescendo, 5, 12, 16, (int32_t)kGenreOctave8va, (int32_t)kGenreTempo}) {
        d.Efface();
        DessineIconeNuance(genre, &cellule, false, 100, true);
        int dedans = 0, dehors = 0;
        for (int16_t y = 0; y < 64; y++)
            for (int16_t x = 0; x < 64; x++) {
                // The right and bottom edges are excluded, as in a QuickDraw rectangle: the cell
                // covers pixels 16 to 47 both ways.
                const bool in = x >= 16 && x < 48 && y >= 16 && y < 48;
                (in ? dedans : dehors) += d.Encre(x, y);
            }
        EXPECT_GT(dedans, 0) << genre;
        EXPECT_EQ(dehors, 0) << genre;
        EXPECT_EQ(GetResolution(), 72) << genre;
        EXPECT_EQ(ReglagesGraphiquesCourants.ReglagesSoufflets[0], 7) << genre;
    }
    WritePortArtifact("icone-nuance-tempo", d.port, 64, 64);
}

// Two staves overlap in time, so the nearest element may be on either. Starts on staff a are 0,
// 40320 and 80640; staff b has a rest at 0 and a note from 20160 to 100800.
TEST(AttachesNuances, SearchFindsTheElementByStartMiddleOrEndOverTheStaves)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}, {4, 4}, {4, 4}});
    PorteeHdl a = NouvellePortee(partition, kPorteeStandard);
    PorteeHdl b = NouvellePortee(partition, kPorteeStandard);
    // a: note 0, rest 40320, note 80640; b: rest 0, half note 20160.
    AjouteElements(a, {{60, 40320, 0}, {-1, 40320, 0}, {62, 40320, 0}});
    AjouteElements(b, {{-1, 20160, 0}, {64, 80640, 0}});
    // avant true searches forward from t, false backward. exact compares the start of an element,
    // otherwise its middle counts: with t at 30000, the middles 100800 on a and 60480 on b both
    // lie ahead and b's is nearer. silences lets rests be chosen. nb is the number of staves
    // searched from premiere on.
    struct Cas {
        PorteeHdl premiere;
        int16_t nb;
        int32_t t;
        bool avant, exact, silences;
        PorteeHdl portee;
        int32_t element;
    } cas[] = {
        {a, 2, 1, true, true, false, b, 1},          // the earliest start at or after t
        {a, 2, 30000, true, true, true, a, 1},       // a rest counts when asked
        {a, 2, 30000, true, true, false, a, 2},      // else passed over
        {a, 1, 30000, true, false, false, a, 2},     // middles: 20160 is before, 100800 after
        {a, 2, 30000, true, false, false, b, 1},     // b's half note: middle 60480
        {a, 2, 90000, false, true, false, a, 2},     // backward: the latest start
        {b, 1, 90000, false, true, false, b, 1},
        {a, 2, 200000, true, true, true, nullptr, -1},
    };
    for (const Cas &c : cas) {
        // Both results start with values no case expects together, so a search that finds nothing
        // must write the null staff and -1 itself.
        PorteeHdl portee = a;
        int32_t element = 99;
        ChercheElementNuance(c.premiere, c.nb, c.t, c.avant, c.exact, c.silences, &portee, &element);
        EXPECT_EQ(portee, c.portee) << c.t << " " << c.avant << c.exact << c.silences;
        EXPECT_EQ(element, c.element) << c.t << " " << c.avant << c.exact << c.silences;
    }
    DisposePartition(partition);
}

TEST(EffetsMarques, IconsLoadClearedAndHiddenMarksDrawNothing)
{
    PrepareMusique();
    Dessin d(200, 40);
    // The vector owns the zeroed memory of the record, so nothing has to be freed by hand.
    std::vector<uint8_t> bloc(sizeof(ObjetFX), 0);
    ObjetFX *fx = (ObjetFX *)bloc.data();
    // Filled with rubbish first; on zeroed memory a load that cleared nothing would pass.
    memset(fx->couleurs, 0xAB, sizeof fx->couleurs);
    memset(fx->icone, 0xCD, sizeof fx->icone);
    InitIconeEffet(31999, fx); // no such colour icon
    for (int k = 0; k < 256; k++)
        EXPECT_EQ(fx->couleurs[4 * k + 3], 0) << k;
    // The first and last of 32 x 32 = 1024 pixel indices, to show that the clearing reaches both
    // ends.
    EXPECT_EQ(fx->icone[0], 0);
    EXPECT_EQ(fx->icone[1023], 0);

    snprintf(fx->nom, sizeof fx->nom, "Reverb");
    fx->style.police = 3;
    fx->style.taille = 12;
    // A red square in the icon's middle.
    fx->couleurs[4] = 0xFF;
    fx->couleurs[7] = 1;
    for (int y = 8; y < 24; y++)
        for (int x = 8; x < 24; x++)
            fx->icone[32 * y + x] = 1;
    // The rectangle is 40 high, taller than the icon, so that row 36 can show that the icon is not
    // stretched to fill it.
    const Rect r = {0, 0, 40, 200};
    fx->affiche = 0;
    DessineMarqueEffet(nullptr, fx, &r);
    EXPECT_EQ(d.Nb(), 0);
    fx->affiche = 1;
    DessineMarqueEffet(nullptr, fx, &r);
    WritePortArtifact("marque-effet", d.port, 200, 40);
    int nom = 0;
    // Starts 4 pixels past the 32-pixel icon, so that only the name is counted.
    for (int16_t y = 0; y < 40; y++)
        for (int16_t x = 36; x < 200; x++)
            nom += d.Encre(x, y);
    EXPECT_GT(nom, 10);
    EXPECT_TRUE(d.Encre(16, 16)) << "the icon at the top-left";
    EXPECT_FALSE(d.Encre(16, 36)) << "the icon is 32 x 32";
}

TEST(LignesOctave, AContinuedSegmentStartsAtTheWindowXOfItsFirstTime)
{
    PrepareMusique();
    Dessin d(700, 80);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl portee = (*partition)->portees[0];
    // A 4/4 measure lasts 4 x 40320 = 161280, so the segment begins at the third of the four
    // measures.
    const uint32_t t0 = 2 * 161280;
    const int32_t x = TempsVersPositionX(partition, t0);
    ASSERT_GT(x, 20);
    Point attendu = {0, 0}, origine = {0, 0};
    PositionSurPorteeVersPoint(doc, portee, 0, LongPoint{x, 0}, &attendu);
    PositionSurPorteeVersPoint(doc, portee, 0, LongPoint{0, 0}, &origine);
    // The start must be clearly right of time 0, or a segment drawn from the staff's origin would
    // look correct; the limit of 650 leaves room for visible ink in the 700-pixel port.
    ASSERT_GT(attendu.h, origine.h + 20);
    ASSERT_LT(attendu.h, 650);

    DynamiquePortee o = Nuance(kGenreOctave8va);
    o.debut = 0;
    o.fin = 4 * 161280;
    const Rect r = {0, 0, 80, 700};
    DessineSegmentLigneOctave(portee, &o, &r, 0, (int32_t)t0, 4 * 161280);
    WritePortArtifact("octave-suite-x", d.port, 700, 80);
    int avant = 0, apres = 0;
    for (int16_t y = 0; y < 80; y++)
        for (int16_t xx = 0; xx < 700; xx++)
            (xx < attendu.h - 1 ? avant : apres) += d.Encre(xx, y);
    EXPECT_EQ(avant, 0) << "nothing before the segment's start at " << attendu.h;
    EXPECT_GT(apres, 0);
    // The detaching works on the document, so it has to come before the document's memory is
    // freed.
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// The overlay is drawn twice at the same point, first over an empty staff and then with notes. The
// first rectangle is the symbol's own, and the second must reach beyond it.
TEST(AttachesNuances, TheMouseOverlayShowsTheNoteItWouldAttachToAndNoIndicatorWithoutNotes)
{
    PrepareMusique();
    Dessin d(700, 200);
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl portee = (*partition)->portees[0];
    // The third beat, at 80640, which is also where the third of the notes added below begins.
    const int32_t x = TempsVersPositionX(partition, 2 * 40320);
    Point point = {0, 0};
    PositionSurPorteeVersPoint(doc, portee, 0, LongPoint{x, (*portee)->rectLayout.top + 120}, &point);
    int16_t dx, dy;
    GetDemiTailleNuance(portee, 5, &dx, &dy);

    Rect vide = {0, 0, 0, 0};
    DessineNuanceSouris(portee, 5, point, x, &vide);
    // The rectangle reaches the half width on both sides of the point, plus 4 pixels on the left
    // only.
    EXPECT_EQ(vide.left, point.h - dx - 4);
    EXPECT_EQ(vide.right, point.h + dx);
    EXPECT_EQ(vide.top, point.v - dy);
    EXPECT_EQ(vide.bottom, point.v + dy) << "no note: nothing but the symbol";

    AjouteElements(portee, {{60, 40320, 0}, {62, 40320, 0}, {64, 40320, 0}, {65, 40320, 0}});
    d.Efface();
    Rect avecNote = {0, 0, 0, 0};
    DessineNuanceSouris(portee, 5, point, x, &avecNote);
    WritePortArtifact("nuance-souris", d.port, 700, 200);
    // Growth on one side is enough, since where the indicator lies depends on the note's place
    // relative to the point.
    EXPECT_TRUE(avecNote.left < vide.left || avecNote.right > vide.right || avecNote.top < vide.top ||
                avecNote.bottom > vide.bottom)
        << "the indicator's rectangle is united in: " << avecNote.left << " " << avecNote.top << " " << avecNote.right
        << " " << avecNote.bottom << " point " << point.h << " " << point.v;
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

TEST(AttachesNuances, ATextObjectSpansItsMeasuredTextAndAnEmptyOneAFixedWidth)
{
    PrepareMusique();
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 8, 1);
    // Gives a tempo object starting at the second measure the text, lets CalculeFinTexteNuance set
    // its end, and returns that end time with the bottom through bas.
    auto fin = [&](const char *texte, int32_t *bas) {
        DynamiquePortee n = NuanceTexte(kGenreTempo, texte);
        n.debut = 161280;
        n.haut = 10;
        CalculeFinTexteNuance(partition, &n);
        *bas = n.bas;
        return n.fin;
    };
    int32_t basCourt, basLong, basVide;
    const int32_t court = fin("Lento", &basCourt);
    const int32_t longue = fin("Allegro ma non troppo, molto espressivo", &basLong);
    const int32_t vide = fin("", &basVide);
    EXPECT_GT(court, 161280);
    EXPECT_GT(longue, court);
    EXPECT_GT(basCourt, 10) << "the bottom follows the text's height";
    EXPECT_GT(vide, 161280) << "an empty text still spans some time";
    // The fixed width is a distance on the page, 40 units scaled to the staff size, so the two
    // times are turned into positions before they are compared.
    EXPECT_EQ(TempsVersPositionX(partition, (uint32_t)vide) - TempsVersPositionX(partition, 161280),
              EchelleTaillePorteeInverse(partition, 40));
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

TEST(MarquesTempo, AStyledWordGivesTheNumberTheStyleOfItsLastRun)
{
    PrepareMusique();
    Dessin d(400, 80);
    // "Lento" in one run of size 24, the record's own style being 12.
    ExtendedStylHandle sh = ExtendedNewStylHandle();
    ASSERT_NE(sh, nullptr);
    ExtendedTextStyle grand = {};
    grand.font = 3;
    grand.size = 24;
    // 5 is the length of "Lento": the single run covers the whole word.
    ExtendedInitStylHandle(sh, &grand, 5, nullptr);
    Handle entete = CvtStyleHandleToTextData(sh, nullptr);
    ExtendedDisposeStylHandle(sh);
    ASSERT_NE(entete, nullptr);
    // A styled text is the style header followed by the plain characters. The header's length
    // comes from its handle, and the bytes are copied before that handle is disposed of.
    const std::string texte = std::string((const char *)*entete, (size_t)GetTailleHandle(entete)) + "Lento";
    DisposeHandleMem(entete);
    ASSERT_TRUE(IsTexteStyle(texte.c_str()));

    DynamiquePortee style = NuanceTexte(kGenreTempo, texte.c_str()), simple = NuanceTexte(kGenreTempo, "Lento");
    for (DynamiquePortee *t : {&style, &simple}) {
        t->uniteTemps = 40320;
        t->affichageTempo = 1;
        t->niveau = 120;
    }
    const Rect r = {0, 0, 80, 400};
    // Both marks start at x 10, so the difference between the returned ends is a difference in
    // width.
    const int16_t finSimple = DessineTempo(nullptr, &simple, &r, 10);
    const int16_t finStyle = DessineTempo(nullptr, &style, &r, 10);
    EXPECT_GT(finStyle - finSimple, 8) << "\" = 120\" at 24 points is wider than at 12";
}

namespace {
// A styled text of one run (font 3, the size given) over the plain text.
std::string TexteStyleUnRun(const char *brut, int16_t taille)
{
    // The run covers the whole of brut, escapes included. The header is copied into a string
    // before its handle goes, so the caller has nothing to free.
    ExtendedStylHandle sh = ExtendedNewStylHandle();
    ExtendedTextStyle st = {};
    st.font = 3;
    st.size = taille;
    ExtendedInitStylHandle(sh, &st, (int32_t)strlen(brut), nullptr);
    Handle entete = CvtStyleHandleToTextData(sh, nullptr);
    ExtendedDisposeStylHandle(sh);
    std::string t((const char *)*entete, (size_t)GetTailleHandle(entete));
    DisposeHandleMem(entete);
    return t + brut;
}
} // namespace

TEST(TextesNuances, StyledTextsTurnTheirEscapesIntoMusicGlyphRuns)
{
    PrepareMusique();
    const int16_t musique = (int16_t)lirendaPrint;
    ASSERT_NE(musique, 0);
    // Runs the conversion and splits its result: brut receives the characters after the 0x02 byte
    // that closes the header, and the returned handle holds the style runs, which the caller must
    // dispose of. A null result leaves brut as it was.
    auto convertit = [](const std::string &texte, std::string *brut) -> ExtendedStylHandle {
        DynamiquePortee n = NuanceTexte(kGenreCrescendo, texte.c_str());
        Handle h = TexteStyleEchappementsNuance(&n);
        if (!h)
            return nullptr;
        std::string t((const char *)*h, (size_t)GetTailleHandle(h));
        DisposeHandleMem(h);
        *brut = t.substr(t.find('\x02') + 1);
        // The reader takes a writable, zero-ended buffer, so the string is copied and closed by
        // hand.
        std::vector<char> copie(t.begin(), t.end());
        copie.push_back(0);
        return CvtTextDataToStyleHandle(copie.data());
    };
    std::string brut;
    ExtendedStylHandle sh = convertit(TexteStyleUnRun("p$Fp", 14), &brut);
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(brut, "p\xEF\x81\xA6p") << "the glyph 'f' at U+F066";
    // The glyph takes three bytes in UTF-8, so the runs start at bytes 0, 1 and 4: the first
    // letter, the music glyph, and the last letter back in the text's font.
    EXPECT_EQ((*sh)->nRuns, 3);
    EXPECT_NE(ExtendedLocStyle(0, sh)->font, musique);
    EXPECT_EQ(ExtendedLocStyle(1, sh)->font, musique);
    EXPECT_EQ(ExtendedLocStyle(4, sh)->font, ExtendedLocStyle(0, sh)->font);
    ExtendedDisposeStylHandle(sh);

    // Unknown letters and $L leave no trace; kind 1 has no glyphs of its
    // own, so $X gives the stand-in glyph 0xFF.
    sh = convertit(TexteStyleUnRun("p$Q$Lp", 14), &brut);
    ASSERT_NE(sh, nullptr);
    EXPECT_EQ(brut, "pp");
    // The removed escapes must not split the text either: both letters stay in one run.
    EXPECT_EQ((*sh)->nRuns, 1);
    ExtendedDisposeStylHandle(sh);
    sh = convertit(TexteStyleUnRun("$X", 14), &brut);
    ASSERT_NE(sh, nullptr);
    // U+F0FF in UTF-8, that is the code 0xFF moved to the music font's upper range.
    EXPECT_EQ(brut, "\xEF\x83\xBF");
    ExtendedDisposeStylHandle(sh);

    EXPECT_EQ(convertit("plain $F", &brut), nullptr) << "a plain text is not converted";
}

TEST(TextesNuances, AStyledTextWithTheEscapeLIsFollowedByDashesToTheRightEdge)
{
    PrepareMusique();
    Dessin d(300, 60);
    const Rect r = {0, 0, 50, 300};
    // Draws a styled text and counts the ink in columns 200 to 297, beyond the reach of a short
    // word at size 12.
    auto tirets = [&](const char *brut) {
        d.Efface();
        const std::string texte = TexteStyleUnRun(brut, 12);
        const DynamiquePortee n = NuanceTexte(5, texte.c_str());
        DessineNuance(nullptr, &n, &r);
        int encre = 0;
        for (int16_t x = 200; x < 298; x++)
            for (int16_t y = 0; y < 50; y++)
                encre += d.Encre(x, y);
        return encre;
    };
    // The same window is blank without the escape, so what is counted next can only be the dashes.
    EXPECT_EQ(tirets("pp"), 0);
    const int avec = tirets("p$L");
    WritePortArtifact("nuance-style-echappement-l", d.port, 300, 60);
    EXPECT_GT(avec, 10);
}

}  // namespace snuances_test
