// Rhythms inside text: glyphs, stems and beams read back from a recorded
// legacy picture at resolution 72 with the music font located; the stem
// queue's bound on long lists.
#include "RythmesTexte.h"

#include "ActionsPictureTestSupport.h"
#include "BREPOBJ.h"
#include "DrawText.h"
#include "Hampes.h"
#include "MusiqueTestSupport.h"
#include "ReglagesGraphiques.h"
#include "SCLEGRAF.h"
#include "SRESOLUT.h"
#include "Shapes.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <string>
#include <vector>

namespace rythmes_texte_test {

namespace {

// A recorded line: its two points, each stored v then h.
struct Ligne {
    int16_t y1, x1, y2, x2;
};

struct Enregistrement {
    std::string glyphes;
    std::vector<Point> positions;
    std::vector<Ligne> lignes;
};

// Draws the rhythm with the pen at (40, 100).
Enregistrement Dessine(std::vector<EltPortee> &elements, Point *pen = nullptr, int32_t *resultat = nullptr,
                       Boolean crochetsDroits = false)
{
    Enregistrement r;
    EnregistreActions(
        [&] {
            _MoveTo(40, 100);
            const int32_t v = DessineRythmeTexte(elements.data(), (int32_t)elements.size(), 12, 6, crochetsDroits);
            if (resultat)
                *resultat = v;
        },
        [&](uint16_t op, const uint8_t *data, int32_t size) {
            if (op == kTeloPicLongText && size >= 6) {
                Point p;
                memcpy(&p, data, sizeof p);
                for (int32_t i = 0; i < data[4]; i++) {
                    r.glyphes.push_back((char)data[5 + i]);
                    r.positions.push_back(p);
                }
            } else if (op == 0x20 && size >= 8) {
                int16_t v[4];
                memcpy(v, data, sizeof v);
                r.lignes.push_back({v[0], v[1], v[2], v[3]});
            }
        },
        pen);
    return r;
}

int32_t Compte(const std::string &s, uint8_t c) { return (int32_t)std::count(s.begin(), s.end(), (char)c); }

EltPortee Element(int8_t hauteur, uint32_t duree, uint8_t drapeaux = 0, uint8_t rapport = 0x11)
{
    EltPortee e;
    InitElement(&e, hauteur, duree);
    e.drapeaux = drapeaux;
    e.orthographe = 2; // no accidental
    e.nolet[0] = rapport;
    return e;
}

struct Resolution72 {
    int16_t avant = GetResolution();
    ReglagesGraphiques reglages = ReglagesGraphiquesCourants;
    Resolution72()
    {
        SetResolution(72);
        PrepareMusique();
    }
    ~Resolution72()
    {
        ReglagesGraphiquesCourants = reglages;
        SetResolution(avant);
    }
};

} // namespace

// Three beamed triplet eighths (2/3 of 20160 ticks each): three heads,
// three up stems, one beam level joining them at the stem tops, and the
// tuplet digit 3 (0xA3) above those tops.
TEST(RythmesTexte, BeamedTripletDrawsThreeHeadsOneBeamAndTheNumberAbove)
{
    Resolution72 r72;
    std::vector<EltPortee> e = {Element(72, 13440, kDrapeauLie, 0x23), Element(72, 13440, kDrapeauLie, 0x23),
                                Element(72, 13440, 0, 0x23)};
    int32_t longueur = 0;
    Enregistrement r = Dessine(e, nullptr, &longueur);
    ASSERT_EQ(Compte(r.glyphes, 0xCF), 3) << r.glyphes;
    EXPECT_EQ(Compte(r.glyphes, 0x6A) + Compte(r.glyphes, 0x6B), 0); // beamed: no flags
    std::vector<int16_t> teteX, teteY;
    for (size_t k = 0; k < r.glyphes.size(); k++)
        if ((uint8_t)r.glyphes[k] == 0xCF)
            teteX.push_back(r.positions[k].h), teteY.push_back(r.positions[k].v);
    EXPECT_EQ(teteX[0], 40);
    EXPECT_TRUE(teteX[0] < teteX[1] && teteX[1] < teteX[2]);
    EXPECT_EQ(teteY[0], 98); // two units above the pen
    // Stems: vertical, up from the heads.
    std::vector<Ligne> hampes, barres;
    for (const Ligne &l : r.lignes)
        (l.x1 == l.x2 ? hampes : barres).push_back(l);
    ASSERT_EQ(hampes.size(), 3u);
    const int16_t haut = std::min(hampes[0].y1, hampes[0].y2);
    for (size_t k = 0; k < hampes.size(); k++) {
        EXPECT_LT(std::min(hampes[k].y1, hampes[k].y2), 98);
        EXPECT_GT(hampes[k].x1, teteX[k]); // on the right of its head: up
        EXPECT_EQ(std::max(hampes[k].y1, hampes[k].y2), 97);
    }
    EXPECT_GT(longueur, 0);
    // One beam level: every beam piece at the stem tops.
    ASSERT_FALSE(barres.empty());
    for (const Ligne &b : barres) {
        EXPECT_EQ(b.y1, haut);
        EXPECT_EQ(b.y2, haut);
    }
    const size_t chiffre = r.glyphes.find((char)0xA3);
    ASSERT_NE(chiffre, std::string::npos) << "tuplet number";
    EXPECT_LT(r.positions[chiffre].v, haut);
    // The queue was freed on the way out.
    EXPECT_EQ(FileHampes, nullptr);
    EXPECT_EQ(NbFichesHampes, 0);
}

// A dotted quarter then an eighth: one dot, and the lone eighth gets one
// flag glyph (or, with straight flags, one short stroke instead).
TEST(RythmesTexte, DottedQuarterAndEighthDrawTheDotAndOneFlag)
{
    Resolution72 r72;
    std::vector<EltPortee> e = {Element(72, 60480), Element(72, 20160)};
    Enregistrement r = Dessine(e);
    EXPECT_EQ(Compte(r.glyphes, 0xCF), 2) << r.glyphes;
    EXPECT_EQ(Compte(r.glyphes, '.'), 1);
    EXPECT_EQ(Compte(r.glyphes, 0x6A), 1);
    EXPECT_EQ(r.lignes.size(), 2u); // the two stems
    // The music font hangs the flag from the stem's end: it is drawn at
    // the eighth's stem top, not down by the head.
    ASSERT_EQ(r.lignes.size(), 2u);
    const int16_t sommet = std::min(r.lignes[1].y1, r.lignes[1].y2);
    for (size_t k = 0; k < r.glyphes.size(); k++) {
        if ((uint8_t)r.glyphes[k] == 0x6A) {
            EXPECT_NEAR(r.positions[k].v, sommet, 1) << "flag at the stem top";
        }
    }

    Enregistrement droits = Dessine(e, nullptr, nullptr, true);
    EXPECT_EQ(Compte(droits.glyphes, 0x6A), 0);
    int32_t traits = 0;
    for (const Ligne &l : droits.lignes)
        traits += l.y1 == l.y2;
    EXPECT_EQ(traits, 1);
}

// The quarter rest glyph follows the graphic setup; a rest has no stem.
TEST(RythmesTexte, QuarterRestGlyphFollowsTheGraphicSetup)
{
    Resolution72 r72;
    std::vector<EltPortee> e = {Element(kHauteurSilence, 40320)};
    ReglagesGraphiquesCourants.AncienSoupir = 0;
    Enregistrement moderne = Dessine(e);
    EXPECT_EQ(moderne.glyphes, std::string(1, (char)0xCE));
    EXPECT_TRUE(moderne.lignes.empty());
    ReglagesGraphiquesCourants.AncienSoupir = 1;
    EXPECT_EQ(Dessine(e).glyphes, std::string(1, (char)0xD5));
}

// Accidentals go one head width before their head; the pen ends after the
// rhythm on the line it started on; nothing at all for an empty list.
TEST(RythmesTexte, AccidentalsPenAndEmptyList)
{
    Resolution72 r72;
    std::vector<EltPortee> e = {Element(72, 40320), Element(72, 40320)};
    e[0].orthographe = 1;
    e[1].orthographe = 5;
    Point pen;
    Enregistrement r = Dessine(e, &pen);
    ASSERT_EQ(r.glyphes.size(), 4u) << r.glyphes;
    EXPECT_EQ((uint8_t)r.glyphes[0], '#');
    EXPECT_EQ((uint8_t)r.glyphes[1], 0xCF);
    EXPECT_LT(r.positions[0].h, r.positions[1].h);
    EXPECT_GT(r.positions[1].h, 40); // the head moved right of the sharp
    EXPECT_EQ((uint8_t)r.glyphes[2], 0xBA);
    EXPECT_GT(pen.h, r.positions[3].h);
    EXPECT_EQ(pen.v, 100);

    std::vector<EltPortee> vide;
    int32_t v = -1;
    Enregistrement rien = Dessine(vide, &pen, &v);
    EXPECT_EQ(v, 0);
    EXPECT_TRUE(rien.glyphes.empty() && rien.lignes.empty());
}

// A list longer than the stem queue draws its first 256 elements and
// never reads or writes past the queue (run under the address sanitizer).
TEST(RythmesTexte, LongListDrawsAtMostTheQueuesCapacity)
{
    Resolution72 r72;
    std::vector<EltPortee> e;
    for (int i = 0; i < 300; i++)
        e.push_back(Element(72, 10080, (uint8_t)(i % 4 == 3 ? 0 : (int)kDrapeauLie), i < 150 ? 0x23 : 0x11));
    e.back().drapeaux = kDrapeauLie; // beamed to nothing: the last still ends its group
    Enregistrement r = Dessine(e);
    EXPECT_EQ(Compte(r.glyphes, 0xCF), kMaxElementsRythmeTexte);
    EXPECT_EQ(FileHampes, nullptr);
    EXPECT_EQ(NbFichesHampes, 0);
}

}  // namespace rythmes_texte_test
