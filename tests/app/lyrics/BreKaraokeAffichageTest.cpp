// The karaoke displays as a person sees them while a score plays: the
// scrolling strip with the sung syllable in red between the sung and the
// coming words, the page's mark moving syllable by syllable and leaving
// at the end of the line, a jump back starting over, and the staff area
// with the play cursor following the play position; the staff is left as
// it was found.
#include "BreKaraoke.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreParoles.h"
#include "DessinTestSupport.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "LectureTestSupport.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PngArtifact.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bre_karaoke_affichage_test {

namespace {

const int32_t kNoire = 40320;

// Blue, green, red of a pixel of a 32-bit offscreen.
const uint8_t *Pixel(GrafPtr port, int x, int y)
{
    uint32_t ligne;
    const uint8_t *base = (const uint8_t *)TeloGetInfoOffscreen(port, nullptr, &ligne, nullptr);
    return base + (size_t)y * ligne + (size_t)x * 4;
}
bool Rouge(const uint8_t *p) { return p[2] > 180 && p[1] < 90 && p[0] < 90; }
bool Bleu(const uint8_t *p) { return p[0] > 180 && p[2] < 90; }
bool Jaune(const uint8_t *p) { return p[2] > 230 && p[1] > 200 && p[0] < 110; }
bool Bleute(const uint8_t *p) { return p[0] > p[2] + 30; }
bool Encre(const uint8_t *p) { return p[0] + p[1] + p[2] < 300; }

// The columns [first, last] of the pixels passing a test inside a
// rectangle; {-1, -1} when none.
std::pair<int, int> Colonnes(GrafPtr port, const Rect &r, bool (*test)(const uint8_t *))
{
    int premiere = -1, derniere = -1;
    for (int x = r.left; x < r.right; x++)
        for (int y = r.top; y < r.bottom; y++)
            if (test(Pixel(port, x, y))) {
                if (premiere < 0)
                    premiere = x;
                derniere = x;
                break;
            }
    return {premiere, derniere};
}

std::string Historique(const AffichageKaraoke &a)
{
    const std::string h(a.historique);
    return std::string(h.rbegin(), h.rend());
}

// Two bars of 4/4, four quarters in the first with "Hel-lo world" on the
// first three, the second bar without lyrics.
class AffichagesKaraoke : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        PrepareMusique();
        d.reset(new DocumentLecture(8, 1, 120));
        portee = d->Portee(0);
        (*portee)->indexInstrument = CreeInstrument(d->partition, 0, "piano", kSortieZels);
        AppliqueHauteurParDefautPortee(portee);
        std::vector<ElementTest> notes;
        for (int k = 0; k < 32; k++)
            notes.push_back({(int8_t)(60 + k % 5), kNoire, 0});
        AjouteNotes(portee, notes);
        DefLigneTexte *l = &(*portee)->ligneTexte1;
        l->valeur32 = 3;
        l->hauteurRangee = 20;
        l->styleB.police = GetPoliceStandard(1);
        l->styleB.taille = 12;
        (*portee)->ligneParolesPresente = 1;
        SetTexteElementPortee(portee, 0, 0, 1, "Hel-lo world", nullptr);
        RecalculeGeometriePortees(d->partition);
        memset(&a, 0, sizeof a);
        a.portee = a.porteeDessinee = portee;
        a.style = l->styleB;
        a.index = NewHandleMem(0, TELO_FOURCC('T', '2', '2', '8'));
        a.texte = ConstruitTexteParoles(portee, 1, false, false, a.index, 0, 0, 0, false);
        ASSERT_NE(a.texte, nullptr);
        RemetAffichageKaraoke(&a);
        a.rect = Rect{0, 0, 40, 400};
        a.page = Rect{50, 0, 150, 400};
    }
    void TearDown() override
    {
        if (a.texte)
            ExtendedTEDispose(a.texte);
        if (a.index)
            DisposeHandleMem(a.index);
        d.reset();
        AvecDocuments::TearDown();
    }
    void Jusque(int32_t temps) { ActualiseAffichageKaraoke(nullptr, d->partition, &a, temps, true, 18); }

    std::unique_ptr<DocumentLecture> d;
    PorteeHdl portee = nullptr;
    AffichageKaraoke a;
};

} // namespace

TEST_F(AffichagesKaraoke, TheStripAndThePageFollowTheSyllablesAndAJumpBackStartsOver)
{
    Offscreen32 o(400, 160);
    ASSERT_NE(o.port, nullptr);
    const struct {
        int32_t temps;
        int32_t syllabe, longueur;
        const char *chante, *avenir, *historique;
    } cas[] = {
        {0, 0, 3, "Hel", "lo world", "Hel"},
        {kNoire + 2520, 3, 2, "lo", " world", "Hello "},
        {2 * kNoire, 6, 5, "world", "", "Hello world"},
        // The bar without lyrics: the end of the line, nothing sung.
        {4 * kNoire + 10, -1, 0, "", "", "Hello world"},
    };
    // The history holds what was sung up to and with the current syllable;
    // the strip shows it left of that syllable.
    for (const auto &c : cas) {
        SCOPED_TRACE(c.temps);
        Jusque(c.temps);
        EXPECT_EQ(a.syllabe, c.syllabe);
        EXPECT_EQ(a.longueur, c.longueur);
        EXPECT_STREQ(a.chante, c.chante);
        EXPECT_STREQ(a.avenir, c.avenir);
        EXPECT_EQ(Historique(a), c.historique);
        if (c.syllabe >= 0) {
            EXPECT_EQ(a.debutMarque, c.syllabe) << "the page marks the syllable, never a hyphen";
            EXPECT_EQ(a.finMarque, c.syllabe + c.longueur);
        } else {
            EXPECT_EQ(a.debutMarque, a.finMarque) << "the mark leaves at the line's end";
            EXPECT_EQ(a.debutMarque, 11);
        }
    }
    // Back to the start: everything again from the first syllable.
    Jusque(10);
    EXPECT_EQ(a.syllabe, 0);
    EXPECT_STREQ(a.chante, "Hel");
    EXPECT_EQ(Historique(a), "Hel");
    // A play time between two scan steps: the syllable starting just
    // before it is already shown.
    Jusque(kNoire);
    EXPECT_EQ(a.syllabe, 3);
}

TEST_F(AffichagesKaraoke, TheSungSyllableIsRedInTheMiddleWithTheWordsAroundItInBlue)
{
    Offscreen32 o(400, 160);
    ASSERT_NE(o.port, nullptr);
    Jusque(0);
    Jusque(kNoire + 2520); // "lo": "Hel" sung before it, " world" after it
    const std::pair<int, int> rouge = Colonnes(o.port, a.rect, Rouge);
    ASSERT_GE(rouge.first, 0) << "the syllable is drawn in red";
    EXPECT_NEAR((rouge.first + rouge.second) / 2, 200, 6) << "centred in the strip";
    const std::pair<int, int> gauche = Colonnes(o.port, Rect{0, 0, 40, (int16_t)(rouge.first - 1)}, Bleu);
    const std::pair<int, int> droite = Colonnes(o.port, Rect{0, (int16_t)(rouge.second + 3), 40, 400}, Bleu);
    EXPECT_GE(gauche.first, 0) << "the sung text to the left";
    EXPECT_GE(droite.first, 0) << "the coming text to the right";
    EXPECT_EQ(Colonnes(o.port, a.page, Rouge).first, -1) << "nothing red outside the strip";

    // The page's mark moved to the right with the syllable.
    const std::pair<int, int> marque = Colonnes(o.port, a.page, Jaune);
    ASSERT_GE(marque.first, 0);
    Jusque(2 * kNoire);
    const std::pair<int, int> suivante = Colonnes(o.port, a.page, Jaune);
    EXPECT_GT(suivante.first, marque.second) << "\"world\" lies after \"lo \"";
    WritePngArtifact((Offscreen *)o.port, "karaoke_bande_page");
}

TEST_F(AffichagesKaraoke, TheStaffAreaShowsTheStaffWithTheCursorAtThePlayPosition)
{
    Offscreen32 o(400, 100);
    ASSERT_NE(o.port, nullptr);
    const Portee avant = **portee;
    const Rect zone = {10, 0, 90, 400};
    const struct {
        int32_t temps;
        bool milieu;
    } cas[] = {{0, false}, {5 * 4 * kNoire, true}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.temps);
        EraseRect(&o.port->portRect);
        DessineZonePorteeKaraoke(d->partition, portee, 72, &zone, c.temps, 0xFFFFFF, 240);
        const std::pair<int, int> curseur = Colonnes(o.port, zone, Bleute);
        ASSERT_GE(curseur.first, 0) << "the cursor is drawn";
        EXPECT_LE(curseur.second - curseur.first, 2) << "two pixels wide";
        if (c.milieu)
            EXPECT_NEAR(curseur.first, 200, 3) << "a play position far in the score sits in the middle";
        else
            EXPECT_LT(curseur.first, 190) << "the start of the score sits left of the middle, at its first note";
        // Staff lines run across the area.
        int lignes = 0;
        for (int y = zone.top; y < zone.bottom; y++) {
            int n = 0;
            for (int x = 0; x < 400; x++)
                n += Encre(Pixel(o.port, x, y));
            lignes += n > 300;
        }
        EXPECT_GE(lignes, 5) << "the staff's five lines";
        EXPECT_EQ(Colonnes(o.port, Rect{0, 0, 10, 400}, Encre).first, -1) << "nothing drawn outside the area";
        WritePngArtifact((Offscreen *)o.port, c.milieu ? "karaoke_portee_milieu" : "karaoke_portee_debut");
    }
    EXPECT_EQ((*portee)->taillePortee, avant.taillePortee);
    EXPECT_EQ((*portee)->hauteurFenetre, avant.hauteurFenetre);
    EXPECT_EQ(memcmp(&(*portee)->bornes, &avant.bornes, sizeof avant.bornes), 0);
}

}  // namespace bre_karaoke_affichage_test
