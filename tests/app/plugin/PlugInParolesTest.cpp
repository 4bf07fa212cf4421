// The viewer's lyrics view over a two-staff score whose first staff sings
// "Hel-lo world" in bar 1 and "Sing now" in bar 6 after four bars without
// lyrics: the highlighted syllable without its blanks, the marker gliding
// on a line and starting from a narrow strip on the next, the countdown
// before the long wait and none before a short one, the balance against
// the other staff, the control bar's height limits and colours, the
// protected document's right click, and the sung-staff strip drawn from
// 9 pixels high and not again for the same played time.
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccesPortee.h"
#include "BreIdentifiantsPortees.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "ExtendedTE.h"
#include "LectureTestSupport.h"
#include "MetriquesPortee.h"
#include "MusiqueTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PixelTestSupport.h"
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInMixer.h"
#include "PlugInParoles.h"
#include "PlugInVueTestSupport.h"
#include "PopupTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace plug_in_paroles_test {

namespace {

// Feeds played times to the lyrics view and checks the text, marker, countdown, volumes and pixels
// that come out. SetUp builds a two-staff score, gives the first staff its syllables and calls
// Ouvre, which hangs the document on the shared state, builds the lyrics text and draws it into an
// offscreen port. Tests of the singing move time with PlugInSuitParoles, then read the state back
// or look at the port. Time counts 40320 units to a quarter note. The marker and the countdown
// depend on the times given before, so the order of calls within a test matters.
const int32_t kNoire = 40320, kMesure = 4 * kNoire;

// Compares each channel on its own with 0xRRGGBB, limits included: by default 0x00C000 accepts a
// green from 184 to 200 and a red or blue up to 8.
bool Proche(const Px &p, uint32_t rgb, int tolerance = 8)
{
    // The casts keep the subtraction signed; in uint32_t a channel darker than the wanted one
    // would wrap round.
    return std::abs(p.r - (int)((rgb >> 16) & 0xFF)) <= tolerance &&
           std::abs(p.g - (int)((rgb >> 8) & 0xFF)) <= tolerance && std::abs(p.b - (int)(rgb & 0xFF)) <= tolerance;
}

// Owns the score through d, while the shared state and chantee only point into it.
class ParolesPlugInTest : public AvecDocuments {
  protected:
    EtatPlugIn *etat = GetEtatPlugIn();
    GrafPort *port = nullptr;
    std::unique_ptr<DocumentLecture> d;
    PorteeHdl chantee = nullptr;

    void SetUp() override
    {
        AvecDocuments::SetUp();
        PrepareMusique();
        d.reset(new DocumentLecture(8, 2, 120));
        d->doc->partitionCourante = d->partition;
        for (int16_t s = 0; s < 2; s++) {
            PorteeHdl p = d->Portee(s);
            (*p)->indexInstrument = CreeInstrument(d->partition, s, "piano", kSortieZels);
            AppliqueHauteurParDefautPortee(p);
            std::vector<ElementTest> notes;
            // 32 quarter notes fill the 8 bars, so every beat has a note that a syllable can fall
            // on.
            for (int k = 0; k < 32; k++)
                notes.push_back({(int8_t)(s ? 48 : 69), kNoire, 0});
            AjouteNotes(p, notes);
        }
        chantee = d->Portee(0);
        DefLigneTexte *l = &(*chantee)->ligneTexte1;
        l->valeur32 = 3;
        l->hauteurRangee = 20;
        l->styleB.police = GetPoliceStandard(1);
        l->styleB.taille = 12;
        (*chantee)->ligneParolesPresente = 1;
        SetTexteElementPortee(chantee, 0, 0, 1, "Hel-lo world", nullptr);
        // Bars are indexed from 0: 5 is bar 6, whose first note starts at 5 * kMesure.
        SetTexteElementPortee(chantee, 5, 0, 1, "Sing now", nullptr);
        RecalculeGeometriePortees(d->partition);
        // The balance test finds the sung staff's mixer entry by this identifier.
        AttribueIdentifiantsPortees(d->doc);
        // Comes last because Ouvre counts the staves with lyrics and builds its text from them.
        Ouvre(400, 300);
    }
    // Can be called again within a test to get another view size: the old lyrics and port are
    // released first. On the call from SetUp port is still null and there is nothing to release.
    void Ouvre(int16_t largeur, int16_t hauteur)
    {
        if (port) {
            PlugInDisposeParoles(etat);
            FermeVuePlugInHorsEcran(port);
        }
        port = OuvreVuePlugInHorsEcran(largeur, hauteur);
        Fill(port, Grey(255));
        etat->document = d->doc;
        etat->garderDocument = 1;
        etat->partitionMontree = 1;
        etat->vueParolesPresente = etat->vueParolesActive = 1;
        etat->nbPorteesParoles = GetNbPorteesAvecParoles(d->doc);
        PlugInConstruitParoles(etat);
        ASSERT_NE(nullptr, etat->texteParoles);
        PlugInDessineParoles(etat, true);
    }
    // The view goes before the score, since etat->document points to d->doc; the score in turn
    // goes before the base fixture is torn down.
    void TearDown() override
    {
        PlugInDisposeParoles(etat);
        PlugInDisposeMixer(etat);
        FermeVuePlugInHorsEcran(port);
        d.reset();
        AvecDocuments::TearDown();
    }
    // Takes the length from the text record and so needs no terminating zero in the handle.
    std::string Texte() const
    {
        ExtendedTEHandle te = etat->texteParoles;
        return std::string(*(*te)->hText, (size_t)(*te)->length);
    }
    std::string Surligne() const
    {
        int32_t de, a;
        PlugInGetSurlignage(&de, &a);
        return de >= 0 && a >= de ? Texte().substr((size_t)de, (size_t)(a - de)) : std::string("<none>");
    }
};

TEST_F(ParolesPlugInTest, TheSungSyllableIsHighlightedWithoutItsBlanks)
{
    EXPECT_NE(std::string::npos, Texte().find("Hello world"));
    // Each time lies 10 units inside its note, clear of the boundary with the note before.
    const struct {
        int32_t t;
        const char *syllabe;
    } cas[] = {{10, "Hel"}, {kNoire + 10, "lo"}, {2 * kNoire + 10, "world"}, {5 * kMesure + 10, "Sing"},
               {5 * kMesure + kNoire + 10, "now"}};
    for (const auto &c : cas) {
        EXPECT_TRUE(PlugInSuitParoles(etat, c.t));
        EXPECT_EQ(c.syllabe, Surligne()) << "at " << c.t;
    }
    // The marker lies on the text, in green blended over the background.
    Rect courant, cible;
    PlugInGetMarqueurParoles(&courant, &cible);
    ASSERT_FALSE(EmptyRect(&courant));
    // The loop ended on "now", so this is that syllable's marker. Only the lead of green over red
    // and blue is checked, as the blend depends on what lies beneath.
    const Px p = Get(port, (courant.left + courant.right) / 2, courant.top + 1);
    EXPECT_GT(p.g, p.r + 40) << p;
    EXPECT_GT(p.g, p.b + 40) << p;
}

TEST_F(ParolesPlugInTest, TheMarkerGlidesAlongALineAndStartsANewLineFromANarrowStrip)
{
    // A narrow view puts "world" on the line after "Hello".
    Ouvre(90, 300);
    PlugInSuitParoles(etat, 10);
    Rect courant, cible;
    PlugInGetMarqueurParoles(&courant, &cible);
    EXPECT_TRUE(_EqualRect(&courant, &cible)) << "the first marker jumps to its syllable";
    PlugInSuitParoles(etat, kNoire + 10);
    PlugInGetMarqueurParoles(&courant, &cible);
    const Rect depart = courant;
    EXPECT_LT(courant.left, cible.left) << "on the same line the marker glides towards \"lo\"";
    // Each call moves the marker a step further. The time grows by one unit a call, at most to
    // kNoire + 219, so "lo" stays the target; the limit of 200 ends the loop if the marker never
    // arrives.
    for (int i = 0; i < 200 && !_EqualRect(&courant, &cible); i++) {
        PlugInSuitParoles(etat, kNoire + 20 + i);
        PlugInGetMarqueurParoles(&courant, &cible);
    }
    EXPECT_TRUE(_EqualRect(&courant, &cible)) << "it reaches \"lo\"";
    EXPECT_GT(courant.left, depart.left);

    PlugInSuitParoles(etat, 2 * kNoire + 10);
    PlugInGetMarqueurParoles(&courant, &cible);
    ASSERT_EQ("world", Surligne());
    EXPECT_GE(cible.top, depart.bottom) << "\"world\" is on the next line";
    EXPECT_EQ(cible.left, courant.left);
    // 8 * 1.2f is 9.6, cut to 9 pixels.
    EXPECT_EQ((int)(8 * 1.2f), courant.right - courant.left) << "a narrow strip at the new line's first syllable";
    EXPECT_EQ(cible.top, courant.top);
}

// At 120 quarter notes a minute a quarter lasts half a second. "Sing" falls on quarter 20, so
// quarter 12 leaves 4 seconds and quarter 6 leaves 7. The short wait is tried first, while no
// countdown is running.
TEST_F(ParolesPlugInTest, ALongWaitShowsACountdownThatFillsAndAShortOneNone)
{
    // Bar 4: four seconds before "Sing" in bar 6.
    PlugInSuitParoles(etat, 3 * kMesure);
    EXPECT_TRUE(EmptyRect(&etat->boiteDecompte)) << "a 4-second wait shows no countdown";
    EXPECT_EQ(0, etat->totalDecompte);

    // Halfway through bar 2: seven seconds to wait.
    PlugInSuitParoles(etat, kMesure + 2 * kNoire);
    const Rect b = etat->boiteDecompte;
    ASSERT_FALSE(EmptyRect(&b)) << "a 7-second wait shows its countdown";
    EXPECT_EQ(7000, etat->totalDecompte);
    EXPECT_TRUE(Proche(Get(port, b.left, (b.top + b.bottom) / 2), 0x00C000)) << Get(port, b.left, b.top + 2);
    // Counts nearly black pixels. The background 0xFDFDDF sums to 729 and the filled part 0x00FF80
    // to 383, well over 200, but the frame's 0x00C000 sums to 192 and would count, hence the 3
    // pixels left out on each side.
    auto encre = [&](const Rect &r) {
        int n = 0;
        for (int y = r.top + 3; y < r.bottom - 3; y++)
            for (int x = r.left + 3; x < r.right - 3; x++)
                n += Get(port, x, y).r + Get(port, x, y).g + Get(port, x, y).b < 200;
        return n;
    };
    EXPECT_GT(encre(b), 3) << "the seconds left, \"7\", are written in it";
    EXPECT_TRUE(Proche(Get(port, b.left + 4, b.top + 4), 0xFDFDDF)) << "nothing elapsed yet";

    // Four seconds later three are left: the box is filled over 4/7 of it.
    PlugInSuitParoles(etat, 3 * kMesure + 2 * kNoire);
    const Rect c = etat->boiteDecompte;
    ASSERT_FALSE(EmptyRect(&c));
    // Width inside the frame. With 70 pixels the fill would end at 40, between the two probes at 7
    // and 63.
    const int interieur = c.right - c.left - 6;
    EXPECT_TRUE(Proche(Get(port, c.left + 3 + interieur / 10, c.top + 4), 0x00FF80));
    EXPECT_TRUE(Proche(Get(port, c.left + 3 + interieur * 9 / 10, c.top + 4), 0xFDFDDF));

    // Once "Sing" is sung the box goes.
    PlugInSuitParoles(etat, 5 * kMesure + 10);
    EXPECT_TRUE(EmptyRect(&etat->boiteDecompte));
    EXPECT_EQ(0, etat->totalDecompte);
}

TEST_F(ParolesPlugInTest, TheBalanceWeighsTheSungStaffAgainstTheOthers)
{
    // A mixer that was not built counts as 0 entries, so its handle is not read.
    ASSERT_EQ(2, PlugInConstruitMixer(etat) > 0 ? NbEntreesMixer(etat->mixer) : 0);
    // Points straight into the handle's block, so it holds only as long as the mixer is not
    // rebuilt.
    EntreeMixer *e = (EntreeMixer *)*etat->mixer;
    ASSERT_EQ((int16_t)(*chantee)->identifiant, e[0].staffId);
    // The balance scales these saved volumes, not the current ones, so the cases do not build on
    // each other. At 1024 both staves keep 100; 512 is half of that and halves the sung staff
    // only.
    e[0].savedVolume = e[1].savedVolume = 100;
    const struct {
        int16_t balance;
        uint16_t chantee, autre;
    } cas[] = {{1024, 100, 100}, {0, 0, 100}, {2047, 100, 0}, {512, 50, 100}};
    for (const auto &c : cas) {
        PlugInFixeBalanceParoles(c.balance, true);
        EXPECT_TRUE(PlugInAppliqueBalance(etat));
        EXPECT_EQ(c.chantee, e[0].volume) << "balance " << c.balance;
        EXPECT_EQ(c.autre, e[1].volume) << "balance " << c.balance;
    }
    // Switched off, the balance leaves the entries alone.
    PlugInFixeBalanceParoles(0, false);
    e[0].volume = 77;
    EXPECT_FALSE(PlugInAppliqueBalance(etat));
    EXPECT_EQ(77, e[0].volume);
}

// Requests outside the range are clamped: 3 gives 8 and 100 gives 64. The text area ends exactly
// where the bar begins, in the computed rectangle as well as in the text's own viewRect.
TEST_F(ParolesPlugInTest, TheControlBarStaysWithin8And64PixelsAndTheTextMakesRoomForIt)
{
    const struct {
        int16_t demande, hauteur;
    } cas[] = {{3, 8}, {8, 8}, {40, 40}, {100, 64}};
    for (const auto &c : cas) {
        PlugInFixeHauteurBarreParoles(c.demande);
        PlugInPlaceParoles(etat);
        PlugInDessineBarreParoles(etat);
        Rect barre, texte;
        PlugInRectBarreParoles(etat, &barre);
        PlugInRectTexteParoles(etat, &texte);
        EXPECT_EQ(c.hauteur, barre.bottom - barre.top) << "asked " << c.demande;
        EXPECT_EQ(barre.top, texte.bottom);
        EXPECT_EQ(barre.top, (*etat->texteParoles)->viewRect.bottom);
        // The bar's colour shows from 9 pixels; at 8 it is the text's.
        const Px p = Get(port, barre.right - 3, barre.bottom - 2);
        EXPECT_TRUE(Proche(p, c.hauteur > 8 ? 0x000060 : 0xFDFDDF)) << "asked " << c.demande << ": " << p;
    }
    // Without the lyrics view there is no bar.
    etat->vueParolesActive = 0;
    EXPECT_EQ(0, PlugInHauteurBarreParoles(etat));
}

TEST_F(ParolesPlugInTest, ARightClickOnAProtectedDocumentShowsWhyAndNoMenu)
{
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "Song.brv");
    d->doc->natif.protege = 1;
    RemetAZeroRapportsErreurs();
    OubliePopupsVus();
    const Rect v = (*etat->texteParoles)->viewRect;
    const Point pt = {(int16_t)(v.top + 10), (int16_t)(v.left + 10)};
    // The click counts as handled although no menu opens; the error report takes its place.
    EXPECT_TRUE(PlugInMenuParolesA(etat, pt, true, false));
    EXPECT_EQ(1, GetNbRapportsErreurs());
    EXPECT_STREQ("The document 'Song.brv' is protected by its author.", GetDernierRapportErreur());
    EXPECT_EQ(0, NbPopupsVus());
    // A left click is not the menu's.
    EXPECT_FALSE(PlugInMenuParolesA(etat, pt, false, false));
    EXPECT_EQ(1, GetNbRapportsErreurs());
}

TEST_F(ParolesPlugInTest, TheStripDrawsItsStaffFrom9PixelsHighAndNotAgainForTheSameTime)
{
    Rect b;
    // Returns how many staff drawings one call added. It also refreshes b, so the pixel checks
    // that follow read the strip of the latest height.
    auto dessins = [&](int16_t hauteur, int32_t t, Boolean force) {
        PlugInFixeHauteurBandeChant(hauteur);
        PlugInRectBandeChant(etat, &b);
        const uint32_t avant = PlugInGetNbDessinsBandeChant();
        PlugInDessineBandeChant(etat, force, t);
        return PlugInGetNbDessinsBandeChant() - avant;
    };
    EXPECT_EQ(0u, dessins(8, 100, true)) << "8 pixels: only the background";
    EXPECT_TRUE(Proche(Get(port, b.right - 4, b.top + 3), 0xFDFDDF));
    EXPECT_EQ(1u, dessins(9, 200, false));
    EXPECT_EQ(0u, dessins(9, 200, false)) << "the same played time is not drawn again";
    EXPECT_EQ(1u, dessins(9, 200, true));

    // A taller strip shows the staff's lines across it, and a 3-pixel drag
    // above its top leaves 8 pixels.
    EXPECT_EQ(1u, dessins(60, 300, false));
    // Down a single column near the right end, each staff line adds at least one dark pixel.
    int encre = 0;
    for (int y = b.top; y < b.bottom; y++)
        encre += Get(port, b.right - 30, y).r < 128;
    EXPECT_GE(encre, 5) << "five staff lines";
    PlugInFixeHauteurBandeChant(-3);
    EXPECT_EQ(8, PlugInHauteurBandeChant(etat));
}

} // namespace

}  // namespace plug_in_paroles_test
