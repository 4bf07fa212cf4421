// Bar bands: their block in the native score file (golden bytes, round
// trips in every saveable version, dropped ranges, truncated and hostile
// blocks), the clean-up of their ranges, and deep copies and releases with
// the score.
#include "BREPOBJ.h"
#include "BreBandes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreEffetNatif.h"
#include "BreFieldCodecs.h"
#include "BrEEditeFx.h"
#include "BreDossiers.h"
#include "EtapesDialogueTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "XvfbDisplay.h"
#include "BrePartitionNatif.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "ClicPartitionTestSupport.h"
#include "CodecsTestSupport.h"
#include "PixelTestSupport.h"
#include "EffetsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "PresetsFx.h"
#include "SIMAGES.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace bre_bandes_test {

namespace {

// The effects editor answers through its dialog loop: OK or Cancel at its
// first turn.
inline void RepondEditeurFx(bool ok)
{
    etapes_dialogue::gEtapes = {[ok](DialogPtr) { return etapes_dialogue::Choisit(ok ? 1 : 2); }};
    etapes_dialogue::gEtape = 0;
    etapes_dialogue::gTours = 0;
    ProcIdleDialogue = etapes_dialogue::JoueEtape;
    // Its resources lie in the build's installation folder.
    const char *bin = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
}

// A rhythm band with its second texts shown, row 2 muted, last bar 6, the
// given ranges (row, first, last, value) and `nbFX` effect marks.
struct PlageTest {
    int16_t ligne, premiere, derniere, valeur;
};

BandeHdl BandeExemple(const std::vector<PlageTest> &plages, int nbFX)
{
    BandeHdl bande = NouvelleBande(kBandeRythmes);
    (*bande)->secondTexte = 1;
    (*bande)->lignesMuettes[2] = 1;
    (*bande)->derniereMesure = 6;
    for (const PlageTest &p : plages) {
        const int16_t k = AjoutePlageBande(bande, -1, p.ligne, p.premiere, p.derniere, p.valeur);
        GetPlagesBande(bande)[k].reserve = 9;
        GetPlagesBande(bande)[k].couleurTexte = 5;
    }
    if (nbFX > 0) {
        Handle fx = NewHandleMem((Size)nbFX * (Size)sizeof(ObjetFX), TELO_FOURCC('T', 'F', 'x', '1'));
        for (int k = 0; k < nbFX; k++) {
            const ObjetFX marque = ObjetFXExemple(k + 1);
            memcpy(*fx + k * (Size)sizeof(ObjetFX), &marque, sizeof marque);
        }
        (*bande)->fx = fx;
        (*bande)->nbFX = (int16_t)nbFX;
    }
    return bande;
}

Octets EcritBande(uint16_t version, BandeHdl bande)
{
    return EcritOctets(version, [&] { EcritObjetRythme(bande); });
}

BandeHdl LitBande(const Octets &o, uint16_t version, int32_t *reste, uint32_t genre = kBandeRythmes)
{
    BandeHdl lue = nullptr;
    *reste = LitOctetsAvec(o, version, [&] { lue = LitObjetRythme(genre); });
    return lue;
}

// The band block: sizes, the second-text byte, the 128 mute bytes, the last
// bar and the five colours (those of a new rhythm band: 37, 248, 254, 231,
// 36), then the range count and each range as seven 16-bit fields (row,
// first bar, last bar, reserved, value, text colour, range colour), then
// the effect-mark count and the marks as the effect record codec writes
// them.
TEST(BandesNatif, GoldenBytesOfABandWithOneRangeAndOneEffectMark)
{
    BandeHdl bande = BandeExemple({{1, 2, 6, 0}}, 1);
    Octets attendu;
    AjouteOctets(&attendu, {0, 14, 0, 14, 1});
    Octets muettes(kNbLignesBande, 0);
    muettes[2] = 1;
    AjouteSuite(&attendu, muettes);
    AjouteOctets(&attendu, {0, 6, 0, 37, 0, 248, 0, 254, 0, 231, 0, 36});
    AjouteOctets(&attendu, {0, 1, 0, 1, 0, 2, 0, 6, 0, 9, 0, 0, 0, 5, 0, 0});
    AjouteOctets(&attendu, {0, 1});
    const ObjetFX marque = ObjetFXExemple(1);
    AjouteSuite(&attendu, EcritOctets(0x9960, [&] { WriteObjetFX(&marque); }));
    EXPECT_EQ(EcritBande(0x9960, bande), attendu);
    DisposeObjetRythme(&bande);
    EXPECT_EQ(bande, nullptr);
}

// Read back in every saveable version (and in one before effect marks),
// the band holds what was written and writes the same bytes again.
TEST(BandesNatif, RoundTripInEverySaveableVersion)
{
    BandeHdl bande = BandeExemple({{1, 2, 6, 0}, {0, 0, 3, 2}}, 2);
    std::vector<uint16_t> versions = {0x0600};
    for (const VersionSauvable &v : kVersionsSauvables)
        versions.push_back(v.version);
    for (uint16_t version : versions) {
        SCOPED_TRACE(version);
        const Octets o = EcritBande(version, bande);
        int32_t reste = 0;
        BandeHdl lue = LitBande(o, version, &reste);
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ(reste, 0);
        EXPECT_EQ((uint32_t)(*lue)->genre, (uint32_t)kBandeRythmes);
        EXPECT_EQ((*lue)->lignesMuettes[2], 1);
        ASSERT_EQ((int)(*lue)->nbPlages, 2);
        const PlageBande p = GetPlagesBande(lue)[1];
        EXPECT_EQ(p.derniereMesure, 3);
        EXPECT_EQ(p.valeur, 2);
        EXPECT_EQ(p.reserve, 9);
        EXPECT_EQ((int)(*lue)->nbFX, version >= 0x0630 ? 2 : 0);
        if (version >= 0x0630) {
            ObjetFX m;
            memcpy(&m, *(*lue)->fx + (Size)sizeof(ObjetFX), sizeof m);
            EXPECT_STREQ(m.nom, "Wah 2");
            EXPECT_EQ((int32_t)m.etendue.right, 960 * 2 + 10080);
        }
        EXPECT_EQ(EcritBande(version, lue), o);
        DisposeObjetRythme(&lue);
    }
    DisposeObjetRythme(&bande);
}

// Stored ranges that name no entry or end before they start are dropped;
// the others keep their order and the stream stays in step.
TEST(BandesNatif, InvalidStoredRangesAreDropped)
{
    // Rows -1, 128 and 300 would index past the 128 mute bytes.
    BandeHdl bande = BandeExemple({{0, 1, 2, 0}, {0, 4, 5, -1}, {1, 7, 6, 1}, {-1, 1, 2, 1}, {128, 1, 2, 1},
                                   {300, 3, 4, 1}, {127, 5, 5, 4}, {2, 8, 9, 3}},
                                  1);
    int32_t reste = 0;
    BandeHdl lue = LitBande(EcritBande(0, bande), 0, &reste);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(reste, 0);
    ASSERT_EQ((int)(*lue)->nbPlages, 3);
    EXPECT_EQ(GetPlagesBande(lue)[0].premiereMesure, 1);
    EXPECT_EQ(GetPlagesBande(lue)[1].ligne, 127);
    EXPECT_EQ(GetPlagesBande(lue)[2].valeur, 3);
    EXPECT_EQ(GetTailleHandle((Handle)lue), (Size)(sizeof(BandeMesures) + 3 * sizeof(PlageBande)));
    EXPECT_EQ((int)(*lue)->nbFX, 1);
    DisposeObjetRythme(&lue);
    DisposeObjetRythme(&bande);
}

// Every prefix of the block and hostile counts are refused: no band, the
// data marked as ended, and nothing left allocated.
TEST(BandesNatif, TruncatedAndHostileBlocksAreRefusedWithoutLeaks)
{
    BandeHdl bande = BandeExemple({{1, 2, 6, 0}}, 1);
    const Octets o = EcritBande(0, bande);
    DisposeObjetRythme(&bande);
    const int32_t avant = NbHandlesUtilises();
    for (size_t n = 0; n < o.size(); n++) {
        int32_t reste = 0;
        BandeHdl lue = LitBande(Octets(o.begin(), o.begin() + (long)n), 0, &reste);
        EXPECT_EQ(lue, nullptr) << n;
        EXPECT_EQ(reste, -1) << n;
        DisposeObjetRythme(&lue);
    }
    const size_t offsetPlages = 5 + kNbLignesBande + 12, offsetFX = offsetPlages + 2 + 14;
    const struct {
        size_t offset;
        uint8_t haut, bas;
    } hostiles[] = {
        {offsetPlages, 0xFF, 0xFF}, // 65535 ranges
        {offsetPlages, 0x00, 0x02}, // one range more than stored
        {offsetFX, 0xFF, 0xFF},     // 65535 effect marks
        {offsetFX, 0x00, 0x02},     // one mark more than stored
    };
    for (const auto &h : hostiles) {
        Octets abime = o;
        abime[h.offset] = h.haut;
        abime[h.offset + 1] = h.bas;
        int32_t reste = 0;
        BandeHdl lue = LitBande(abime, 0, &reste);
        EXPECT_EQ(lue, nullptr) << h.offset;
        EXPECT_EQ(reste, -1) << h.offset;
    }
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

// The clean-up drops empty ranges, keeps the selection on the same range
// and records the largest last bar.
TEST(BandesMesures, CleanUpKeepsTheSelectedRangeAndTheLastBar)
{
    BandeHdl bande = NouvelleBande(kBandeAccordeon);
    EXPECT_EQ((int)(*bande)->hauteur, 42);
    EXPECT_EQ((int)(*bande)->couleurFond, 246);
    AjoutePlageBande(bande, -1, 0, 5, 2, 0);
    AjoutePlageBande(bande, -1, 0, 1, 9, 1);
    AjoutePlageBande(bande, -1, 1, 3, 4, 2);
    (*bande)->selection = 2;
    NettoiePlagesBande(bande);
    ASSERT_EQ((int)(*bande)->nbPlages, 2);
    EXPECT_EQ((int)(*bande)->selection, 1);
    EXPECT_EQ((int)(*bande)->derniereMesure, 9);
    EXPECT_TRUE(BandeUtiliseValeur(bande, 2));
    EXPECT_FALSE(BandeUtiliseValeur(bande, 0));
    (*bande)->lignesMuettes[1] = 1;
    EXPECT_FALSE(BandeJoueValeur(bande, 2));
    EXPECT_TRUE(BandeJoueValeur(bande, 1));
    (*bande)->selection = 0;
    GetPlagesBande(bande)[0].derniereMesure = 0;
    NettoiePlagesBande(bande);
    EXPECT_EQ((int)(*bande)->selection, -1);
    EXPECT_EQ((int)(*bande)->derniereMesure, 4);
    DisposeObjetRythme(&bande);
}

// Clearing a span of bars cuts, splits or removes the ranges it meets.
TEST(BandesMesures, ClearingBarsCutsAndSplitsRanges)
{
    struct Cas {
        int16_t premiere, derniere;
        std::vector<std::pair<int16_t, int16_t>> restent;
    };
    const Cas cas[] = {
        {1, 8, {{1, 2}, {5, 8}}}, // split around the span, same row and value
        {3, 8, {{5, 8}}},         // starts at the span: the part after it stays
        {3, 4, {}},               // inside the span
        {0, 3, {{0, 2}}},         // ends inside the span
        {4, 9, {{5, 9}}},         // starts inside the span
        {5, 6, {{5, 6}}},         // after the span
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.premiere * 100 + c.derniere);
        BandeHdl bande = NouvelleBande(kBandeRythmes);
        const int16_t k = AjoutePlageBande(bande, -1, 2, c.premiere, c.derniere, 7);
        GetPlagesBande(bande)[k].couleurPlage = 12;
        ASSERT_EQ(VideMesuresBande(bande, 3, 4), (int16_t)c.restent.size());
        for (size_t i = 0; i < c.restent.size(); i++) {
            const PlageBande p = GetPlagesBande(bande)[i];
            EXPECT_EQ(p.premiereMesure, c.restent[i].first);
            EXPECT_EQ(p.derniereMesure, c.restent[i].second);
            EXPECT_EQ(p.ligne, 2);
            EXPECT_EQ(p.valeur, 7);
            EXPECT_EQ(p.couleurPlage, 12);
        }
        DisposeObjetRythme(&bande);
    }
}

TEST(BandesMesures, HeightFollowsTheRowsInUse)
{
    BandeHdl bande = NouvelleBande(kBandeAccordeon);
    EXPECT_TRUE(AjusteHauteurBande(bande)); // 42 for a new band, one row without ranges
    EXPECT_EQ((int)(*bande)->hauteur, 16);
    AjoutePlageBande(bande, -1, 3, 0, 1, 0);
    EXPECT_TRUE(AjusteHauteurBande(bande));
    EXPECT_EQ((int)(*bande)->hauteur, 4 * 14 + 2);
    EXPECT_FALSE(AjusteHauteurBande(bande));
    DisposeObjetRythme(&bande);
}

// A score block of version 0x0250 with no staff: no accordion band block,
// the rhythm ranges as (first bar, last bar, value) triples, and a bar
// table of 4 bars. The ranges go to row 0 of the rhythm band and lose what
// lies past the last bar; both bands take the height of their rows.
TEST(BandesNatif, OldRhythmTriplesFollowTheBarCount)
{
    Octets o = {0, 0, 0, 0, 0, 0,             // before 0x0701: u32, i16 ignored
                0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // u16 bar value, 8 ignored bytes
                0, 0,                         // old key code
                1, 0x80,                      // bar length 384 x 420 ticks
                0, 120,                       // tempo
                0, 4, 0, 4,                   // old time signature 4/4
                0, 10};                       // width scale (tenths)
    // Score settings (the old signature's shown flag the sixth byte).
    AjouteOctets(&o, {0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    AjouteOctets(&o, {0, 0,       // no staff
                      0, 0, 0, 0, // no mark, end bar 0
                      0, 0,       // no accompaniment definition, no band block
                      0, 0, 0, 0, 0, 0}); // no instrument, no grid, no strum rhythm
    AjouteOctets(&o, {0, 3, 0, 1, 0, 3, 0, 0, 0, 2, 0, 9, 0, 1, 0, 6, 0, 5, 0, 2}); // (1,3,0) (2,9,1) (6,5,2)
    AjouteOctets(&o, {0, 0});             // no signature change
    AjouteOctets(&o, {0, 0, 0, 0, 0, 0}); // i16, u8, u8, i16
    AjouteOctets(&o, {0, 4, 0x03, 0xE8, 0x03, 0xE8, 0x03, 0xE8, 0x03, 0xE8}); // 4 bars
    o.push_back(0);
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 1, 0);
    EXPECT_EQ(LitOctetsAvec(o, 0x0250, [&] { EXPECT_EQ(LitPartitionNatif(nullptr, partition, false), 1); }), 0);
    ASSERT_EQ((*partition)->nbMesures, 4);
    BandeHdl rythmes = (*partition)->rythmeSecondaire;
    ASSERT_EQ((int)(*rythmes)->nbPlages, 2);
    const PlageBande a = GetPlagesBande(rythmes)[0], b = GetPlagesBande(rythmes)[1];
    EXPECT_EQ(a.ligne, 0);
    EXPECT_EQ(a.derniereMesure, 3);
    EXPECT_EQ(b.premiereMesure, 2);
    EXPECT_EQ(b.derniereMesure, 3); // 2..9 cut at the last bar
    EXPECT_EQ(b.valeur, 1);
    EXPECT_EQ((int)(*rythmes)->hauteur, 16);
    EXPECT_EQ((int)(*(*partition)->rythmeAccordeon)->hauteur, 16);
    LibereDocumentNatif(doc);
}

// A copied score owns bands of its own, effect marks included (without the
// run-time links); freeing both scores releases everything, and moving a
// band over another frees the one replaced.
TEST(BandesMesures, ScoreCopiesAreDeepAndFreeingReleasesEverything)
{
    const int32_t avant = NbHandlesUtilises();
    PartitionHdl partition = NouvellePartition(nullptr);
    (*partition)->rythmeAccordeon = BandeExemple({{0, 0, 1, 0}}, 1);
    (*partition)->rythmeSecondaire = BandeExemple({{0, 2, 3, 0}}, 2);
    ((ObjetFX *)*(*(*partition)->rythmeSecondaire)->fx)[1].lienExecution = 77;
    PartitionHdl copie = DupliquePartition(partition, kToutesParties);
    ASSERT_NE(copie, nullptr);
    BandeHdl b = (*copie)->rythmeSecondaire;
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, (*partition)->rythmeSecondaire);
    ASSERT_EQ((int)(*b)->nbFX, 2);
    const Handle fxCopie = (*b)->fx, fxSource = (*(*partition)->rythmeSecondaire)->fx;
    EXPECT_NE(fxCopie, fxSource);
    EXPECT_EQ(((ObjetFX *)*fxCopie)[1].lienExecution, 0u);
    EXPECT_STREQ(((ObjetFX *)*fxCopie)[1].nom, "Wah 2");
    EXPECT_EQ(GetPlagesBande(b)[0].premiereMesure, 2);
    ASSERT_NE((*copie)->rythmeAccordeon, nullptr);
    EXPECT_EQ((int)(*(*copie)->rythmeAccordeon)->nbFX, 1);

    PartitionHdl seconde = DupliquePartition(partition, kPartieRythmeAccordeon | kPartieRythmeSecondaire);
    TransferePartiesPartition(seconde, copie, kPartieRythmeAccordeon | kPartieRythmeSecondaire);
    EXPECT_EQ((*seconde)->rythmeSecondaire, nullptr);
    DisposePartition(seconde);
    DisposePartition(copie);
    DisposePartition(partition);
    EXPECT_EQ(NbHandlesUtilises(), avant);
}

} // namespace

namespace {

// The band's own arithmetic: the ranges (row, first, last, value) left
// after each edit, in band order.
struct CasBande {
    const char *nom;
    std::vector<PlageTest> avant;
    std::function<void(BandeHdl)> edition;
    std::vector<PlageTest> apres;
};

std::vector<PlageTest> Plages(BandeHdl bande)
{
    std::vector<PlageTest> v;
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        const PlageBande p = GetPlagesBande(bande)[i];
        v.push_back({p.ligne, p.premiereMesure, p.derniereMesure, p.valeur});
    }
    return v;
}

bool operator==(const PlageTest &a, const PlageTest &b)
{
    return a.ligne == b.ligne && a.premiere == b.premiere && a.derniere == b.derniere && a.valeur == b.valeur;
}

void PrintTo(const PlageTest &p, std::ostream *os)
{
    *os << "{row " << p.ligne << ", " << p.premiere << ".." << p.derniere << ", value " << p.valeur << "}";
}

TEST(BandesMesures, EditsTable)
{
    const std::vector<CasBande> cas = {
        {"bars 3..4 removed from 2..6", {{0, 2, 6, 1}}, [](BandeHdl b) { SupprimeMesuresBande(nullptr, b, 3, 2); },
         {{0, 2, 4, 1}}},
        {"bars 3..4 removed from 3..4", {{0, 3, 4, 1}}, [](BandeHdl b) { SupprimeMesuresBande(nullptr, b, 3, 2); },
         {}},
        {"bars 3..4 removed from 5..8", {{0, 5, 8, 1}}, [](BandeHdl b) { SupprimeMesuresBande(nullptr, b, 3, 2); },
         {{0, 3, 6, 1}}},
        {"bars 3..4 removed from 0..1 and 4..9", {{0, 0, 1, 1}, {1, 4, 9, 2}},
         [](BandeHdl b) { SupprimeMesuresBande(nullptr, b, 3, 2); }, {{0, 0, 1, 1}, {1, 3, 7, 2}}},
        {"bars 3..4 cleared in 1..8", {{2, 1, 8, 5}}, [](BandeHdl b) { VideMesuresBande(b, 3, 4); },
         {{2, 1, 2, 5}, {2, 5, 8, 5}}},
        {"bars 3..4 cleared in 3..8", {{0, 3, 8, 5}}, [](BandeHdl b) { VideMesuresBande(b, 3, 4); }, {{0, 5, 8, 5}}},
        {"value 2 deleted from 1, 2, 3", {{0, 0, 1, 1}, {0, 2, 3, 2}, {1, 0, 3, 3}},
         [](BandeHdl b) { SupprimeValeurBande(b, 2); }, {{0, 0, 1, 1}, {1, 0, 3, 2}}},
        {"two bars inserted before bar 3", {{0, 0, 2, 1}, {0, 3, 5, 2}, {1, 2, 4, 3}},
         [](BandeHdl b) { DecaleBandeInsertionMesures(nullptr, b, 3, 2, -1); },
         {{0, 0, 2, 1}, {0, 5, 7, 2}, {1, 2, 6, 3}}},
        {"restricted to bars 2..5", {{0, 0, 1, 1}, {0, 2, 3, 2}, {1, 1, 9, 3}},
         [](BandeHdl b) {
             BandeHdl e = ExtraitBande(b, 2, 5);
             (*b)->nbPlages = 0;
             RetailleHandle((Handle)b, (Size)sizeof(BandeMesures));
             for (const PlageTest &p : Plages(e))
                 AjoutePlageBande(b, -1, p.ligne, p.premiere, p.derniere, p.valeur);
             NettoiePlagesBande(b);
             DisposeObjetRythme(&e);
         },
         {{0, 2, 3, 2}, {1, 2, 5, 3}}},
        {"rows compacted", {{0, 0, 3, 1}, {1, 4, 6, 2}, {2, 2, 5, 3}, {3, 0, 1, 4}},
         [](BandeHdl b) { CompacteLignesBande(b); }, {{0, 0, 3, 1}, {0, 4, 6, 2}, {1, 2, 5, 3}, {1, 0, 1, 4}}},
        {"range 1 makes room on its row", {{0, 0, 9, 1}, {0, 3, 5, 2}, {0, 5, 6, 3}, {1, 3, 5, 4}},
         [](BandeHdl b) { ResoutChevauchementsPlage(nullptr, b, 1); },
         {{0, 0, 2, 1}, {0, 3, 5, 2}, {0, 6, 6, 3}, {1, 3, 5, 4}, {0, 6, 9, 1}}},
    };
    for (const CasBande &c : cas) {
        SCOPED_TRACE(c.nom);
        BandeHdl bande = BandeExemple(c.avant, 0);
        c.edition(bande);
        EXPECT_EQ(Plages(bande), c.apres);
        int16_t derniere = 0;
        for (const PlageTest &p : c.apres)
            derniere = std::max(derniere, p.derniere);
        EXPECT_EQ((*bande)->derniereMesure, derniere);
        DisposeObjetRythme(&bande);
    }
}

// Bars 3..4 removed under a band's effect marks: a mark before them
// stays, one inside lands on their start, one after moves back two bars;
// none is dropped, though the one inside is left no longer than a tick.
TEST(BandesMesures, RemovedBarsMoveTheEffectMarksAndKeepThemAll)
{
    DocumentClicPartition d(8, 1);
    ExecuteMiseAJourPartition(d.partition, kMajDebutsMesures);
    const int32_t mesure = (int32_t)GetDebutMesure(d.partition, 1);
    BandeHdl bande = BandeExemple({}, 3);
    const int32_t debuts[] = {mesure, 3 * mesure + mesure / 2, 6 * mesure};
    for (int k = 0; k < 3; k++) {
        ObjetFX *m = (ObjetFX *)(void *)*(*bande)->fx + k;
        LongRect e = {debuts[k], debuts[k] + 1, 0, 1};
        memcpy(&m->etendue, &e, sizeof e);
    }
    SupprimeMesuresBande(d.doc, bande, 3, 2);
    ASSERT_EQ((*bande)->nbFX, 3);
    const int32_t attendus[][2] = {{mesure, mesure + 1}, {3 * mesure, 3 * mesure}, {4 * mesure, 4 * mesure + 1}};
    for (int k = 0; k < 3; k++) {
        LongRect e;
        memcpy(&e, &((ObjetFX *)(void *)*(*bande)->fx + k)->etendue, sizeof e);
        EXPECT_EQ(e.left, attendus[k][0]) << k;
        EXPECT_EQ(e.right, attendus[k][1]) << k;
    }
    DisposeObjetRythme(&bande);
}

// Merging ranges of one band into another: the value map renumbers or
// skips, the copies are cut to the span and clear their row.
TEST(BandesMesures, MergeMapsValuesCutsToTheSpanAndMakesRoom)
{
    BandeHdl source = BandeExemple({{0, 0, 9, 1}, {1, 4, 5, 2}, {0, 12, 14, 3}}, 0);
    BandeHdl cible = BandeExemple({{0, 1, 8, 7}, {1, 0, 9, 8}}, 0);
    FusionneBande(source, cible, 2, 6,
                  [](void *, int16_t v, BandeHdl) -> int16_t { return v == 2 ? (int16_t)-1 : (int16_t)(v + 10); },
                  nullptr);
    EXPECT_EQ(Plages(cible), (std::vector<PlageTest>{{0, 1, 1, 7}, {1, 0, 9, 8}, {0, 2, 6, 11}, {0, 7, 8, 7}}));
    // A map that answers -1 copies nothing.
    BandeHdl vide = NouvelleBande(kBandeRythmes);
    FusionneBande(source, vide, 0, 20, [](void *, int16_t, BandeHdl) -> int16_t { return -1; }, nullptr);
    EXPECT_EQ((int)(*vide)->nbPlages, 0);
    DisposeObjetRythme(&vide);
    DisposeObjetRythme(&cible);
    DisposeObjetRythme(&source);
}

// Removing a range moves the selection with the ranges; removing the
// selected one leaves none selected, and a bad index changes nothing.
TEST(BandesMesures, RemovingRangesKeepsTheSelection)
{
    BandeHdl bande = BandeExemple({{0, 0, 1, 1}, {0, 2, 3, 2}, {0, 4, 5, 3}}, 0);
    (*bande)->selection = 2;
    SupprimePlageBande(bande, 0);
    EXPECT_EQ((*bande)->selection, 1);
    SupprimePlageBande(bande, 1);
    EXPECT_EQ((*bande)->selection, -1);
    EXPECT_EQ(Plages(bande), (std::vector<PlageTest>{{0, 2, 3, 2}}));
    EXPECT_EQ(GetTailleHandle((Handle)bande), (Size)(sizeof(BandeMesures) + sizeof(PlageBande)));
    DisposeObjetRythme(&bande);
}

// Rows in use up to 2 at row height 14: 3 rows of 14 and 2 pixels.
TEST(BandesMesures, HeightForRowsUpToTwo)
{
    BandeHdl bande = BandeExemple({{0, 0, 1, 1}, {2, 2, 3, 2}}, 0);
    AjusteHauteurBande(bande);
    EXPECT_EQ(GetHauteurBande(bande), 44);
    DisposeObjetRythme(&bande);
}

// A dragged height at 72 dpi, one row at least, 128 rows at most.
TEST(BandesMesures, DraggedHeightStaysWithinOneTo128Rows)
{
    struct Cas {
        int32_t pixels;
        int16_t resolution, ligne, hauteur;
    };
    for (const Cas &c : {Cas{300, 72, 14, 300}, Cas{200, 144, 14, 100}, Cas{5, 72, 14, 14}, Cas{-40, 72, 14, 14},
                         Cas{5000, 72, 14, 1792}, Cas{20, 72, 0, 20}}) {
        EXPECT_EQ(HauteurBandeGlissee(c.pixels, c.resolution, c.ligne), c.hauteur)
            << c.pixels << " px at " << c.resolution << " dpi, rows of " << c.ligne;
    }
}

} // namespace

namespace {

// A band whose ranges were last drawn one bar per 20 pixels from x 100,
// row r from y 200 + 14 r: the cells the mouse editing hit-tests.
BandeHdl BandeDessinee(const std::vector<PlageTest> &plages)
{
    BandeHdl bande = BandeExemple(plages, 0);
    (*bande)->cadre = Rect{200, 100, 242, 400};
    for (int16_t i = 0; i < (*bande)->nbPlages; i++) {
        PlageBande &p = GetPlagesBande(bande)[i];
        p.cellule = Rect{(int16_t)(200 + 14 * p.ligne), (int16_t)(100 + 20 * p.premiereMesure),
                         (int16_t)(213 + 14 * p.ligne), (int16_t)(99 + 20 * (p.derniereMesure + 1))};
    }
    return bande;
}

Point Pt(int16_t h, int16_t v) { return Point{v, h}; }

// Two adjacent ranges of one value merge on a click within 3 pixels of the
// left one's right edge; farther in, or with another value, they do not.
TEST(BandesVue, EqualNeighboursMergeNearTheLeftOnesEnd)
{
    BandeHdl bande = BandeDessinee({{0, 0, 1, 5}, {0, 2, 3, 5}, {1, 0, 1, 5}, {1, 2, 3, 6}});
    EXPECT_EQ(ZoneSourisBande(nullptr, bande, Pt(137, 205), 0, 0), 9);
    EXPECT_FALSE(FusionnePlageAuPoint(nullptr, bande, Pt(134, 205)));
    EXPECT_FALSE(FusionnePlageAuPoint(nullptr, bande, Pt(137, 219)));
    EXPECT_TRUE(FusionnePlageAuPoint(nullptr, bande, Pt(137, 205)));
    EXPECT_EQ(Plages(bande), (std::vector<PlageTest>{{0, 0, 3, 5}, {1, 0, 1, 5}, {1, 2, 3, 6}}));
    DisposeObjetRythme(&bande);
}

// The cursor zones over a range and beside it.
TEST(BandesVue, CursorZones)
{
    BandeHdl bande = BandeDessinee({{0, 2, 5, 1}});
    const struct {
        int16_t h, v;
        uint16_t modificateurs;
        int16_t mode, zone;
    } cas[] = {
        {90, 205, 0, 0, 0},           // row-button column
        {90, 241, 0, 0, 1},           // resize grip
        {150, 205, optionKey, 0, 2},  {150, 205, 0, kModeEditionEcoute, 3},
        {150, 205, 0, kModeEditionGomme, 4}, {150, 205, 0, kModeEditionEffet, 5},
        {142, 205, 0, 0, 6},          {215, 205, 0, 0, 7},
        {170, 205, shiftKey, 0, 10},  {170, 205, 0, 0, 11},
        {300, 205, cmdKey, 0, 13},    {300, 205, 0, 0, 11},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ZoneSourisBande(nullptr, bande, Pt(c.h, c.v), c.modificateurs, c.mode), c.zone) << c.h << "," << c.v;
    DisposeObjetRythme(&bande);
}

// A range moved onto another removes it; a copy leaves the original; a
// split keeps both halves with the value.
TEST(BandesVue, MovedRangeTakesItsPlaceAndSplitsKeepTheValue)
{
    BandeHdl bande = BandeDessinee({{0, 0, 1, 1}, {1, 2, 3, 2}, {1, 6, 9, 3}});
    (*bande)->selection = 0;
    EXPECT_GE(DeplacePlageBande(nullptr, bande, 0, 2, 1, false), 0);
    EXPECT_EQ(Plages(bande), (std::vector<PlageTest>{{1, 2, 3, 1}, {1, 6, 9, 3}}));
    EXPECT_EQ((*bande)->selection, 0);
    EXPECT_GE(DeplacePlageBande(nullptr, bande, 0, 5, 1, true), 0);
    // The copy lands inside 6..9, which is split around it.
    EXPECT_EQ(Plages(bande), (std::vector<PlageTest>{{1, 2, 3, 1}, {1, 6, 6, 3}, {1, 7, 8, 1}, {1, 9, 9, 3}}));
    EXPECT_EQ(CoupePlageBande(bande, 0, 3), 4);
    EXPECT_EQ(Plages(bande),
              (std::vector<PlageTest>{{1, 2, 2, 1}, {1, 6, 6, 3}, {1, 7, 8, 1}, {1, 9, 9, 3}, {1, 3, 3, 1}}));
    DisposeObjetRythme(&bande);
}

// A score of eight bars seen in a 32-bit offscreen, with a rhythm band
// drawn over its whole width at y 100: rows 14 pixels high.
struct VueBande : ::testing::Test {
    DocumentClicPartition d{8, 1};
    GrafPort *port = nullptr;
    GrafPort *avant = nullptr;
    BandeHdl bande = nullptr;
    static int16_t sValeurChoisie; // -1: the choice is cancelled
    void SetUp() override
    {
        StartPixelTests();
        d.doc->rectContenu = LongRect{0, 800, 0, 300};
        port = NewOffscreen(800, 300);
        avant = qd.thePort;
        _SetPort(port);
        bande = NouvelleBande(kBandeRythmes);
        (*bande)->hauteur = 42;
        sValeurChoisie = 4;
    }
    void TearDown() override
    {
        ProcIdleDialogue = nullptr;
        _SetPort(avant);
        TeloClosePortOffscreen(port);
        DisposeObjetRythme(&bande);
    }
    void Dessine()
    {
        const Rect cadre = {100, 0, 142, 800};
        DessineBande(d.doc, bande, &cadre, 0, GetDebutMesure(d.partition, 7));
    }
    int16_t X(int16_t mesure) const { return (int16_t)GetXDebutMesureFenetre(d.doc, mesure); }
    Px Couleur(int16_t index) const
    {
        RGBColor c;
        CvtIndexEnRGB(index, &c);
        return Px{(uint8_t)(c.blue >> 8), (uint8_t)(c.green >> 8), (uint8_t)(c.red >> 8), 255};
    }
    static Boolean ChoixTest(PartitionHdl, BandeHdl b)
    {
        if (sValeurChoisie < 0)
            return false;
        GetPlagesBande(b)[(*b)->selection].valeur = sValeurChoisie;
        return true;
    }
    RappelsBande Rappels() const { return RappelsBande{nullptr, ChoixTest, nullptr, nullptr, nullptr}; }
};
int16_t VueBande::sValeurChoisie = 4;

// A range is drawn in its cells from its first bar's start to one pixel
// before the bar after its last, in the range colour over the band's
// background; a range without a value is not drawn and caches no cell.
TEST_F(VueBande, RangesFillTheirBarsOnTheirRow)
{
    ASSERT_LT(X(4), 800) << "four bars show";
    AjoutePlageBande(bande, -1, 0, 1, 2, 0);
    AjoutePlageBande(bande, -1, 1, 0, 0, 1);
    AjoutePlageBande(bande, -1, 2, 3, 3, -1);
    Dessine();
    const PlageBande *p = GetPlagesBande(bande);
    EXPECT_EQ(p[0].cellule.left, X(1));
    EXPECT_EQ(p[0].cellule.right, X(3) - 1);
    EXPECT_EQ(p[0].cellule.top, 100);
    EXPECT_EQ(p[0].cellule.bottom, 113);
    EXPECT_EQ(p[1].cellule.top, 114);
    EXPECT_TRUE(EmptyRect(&p[2].cellule));
    const Px plage = Couleur(36), fond = Couleur(37);
    EXPECT_EQ(Get(port, X(1) + 5, 106), plage);
    EXPECT_EQ(Get(port, X(2) + 5, 106), plage) << "the second bar of the range";
    EXPECT_EQ(Get(port, X(3) + 5, 106), fond);
    EXPECT_EQ(Get(port, X(0) + 5, 120), plage);
    EXPECT_EQ(Get(port, X(3) + 5, 134), fond) << "no value, nothing drawn";
    EXPECT_TRUE(Get(port, X(3) + 5, 113) == Couleur(248) || Get(port, X(3) + 5, 114) == Couleur(248))
        << "the line between rows";
}

// Clicks through the band's mouse-down: a click in an empty cell makes a
// one-bar range the choice names (none when it is cancelled), a click
// near a range's end merges it with its same-valued neighbour, the eraser
// takes a range, and the row buttons mute a row.
TEST_F(VueBande, ClicksCreateMergeEraseAndMute)
{
    const RappelsBande r = Rappels();
    AjoutePlageBande(bande, -1, 0, 0, 0, 5);
    AjoutePlageBande(bande, -1, 0, 1, 1, 5);
    Dessine();
    ClicBande(d.doc, bande, Point{120, (int16_t)(X(3) + 4)}, 0, 0, 1, false, &r);
    ASSERT_EQ((*bande)->nbPlages, 3);
    EXPECT_EQ(Plages(bande).back(), (PlageTest{1, 3, 3, 4}));
    sValeurChoisie = -1;
    ClicBande(d.doc, bande, Point{134, (int16_t)(X(2) + 4)}, 0, 0, 1, false, &r);
    EXPECT_EQ((*bande)->nbPlages, 3) << "a cancelled choice keeps no range";

    // 2 pixels left of the first range's last pixel: the two merge.
    ClicBande(d.doc, bande, Point{105, (int16_t)(X(1) - 3)}, 0, 0, 1, false, &r);
    EXPECT_EQ(Plages(bande), (std::vector<PlageTest>{{0, 0, 1, 5}, {1, 3, 3, 4}}));

    Dessine();
    ClicBande(d.doc, bande, Point{120, (int16_t)(X(3) + 10)}, 0, 0, kModeEditionGomme, false, &r);
    EXPECT_EQ(Plages(bande), (std::vector<PlageTest>{{0, 0, 1, 5}}));

    (*bande)->cadre.left = 20;
    ClicBande(d.doc, bande, Point{118, 8}, 0, 0, 1, false, &r);
    EXPECT_EQ((*bande)->lignesMuettes[1], 1);
    ClicBande(d.doc, bande, Point{118, 8}, 0, 0, 1, false, &r);
    EXPECT_EQ((*bande)->lignesMuettes[1], 0);
}

// The row buttons: the muted row shows image 501, the others image 502,
// drawn from the program's interface images.
TEST_F(VueBande, RowButtonsShowWhetherTheirRowIsMuted)
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string images = std::string(dossier ? dossier : ".") + "/Icons/Common/";
    Handle avantImages = InstalleTableImagesInterface(ChargeImagesDossier(images.c_str(), nullptr, true, false));
    (*bande)->lignesMuettes[1] = 1;
    Dessine();
    (*bande)->cadre.left = 40;
    DessineBoutonsLignesBande(d.doc, bande);
    // Row r's 12 x 12 button, pixel by pixel, and how many colours it holds.
    auto bouton = [&](int r, size_t *couleurs) {
        std::vector<uint32_t> v;
        for (int y = 0; y < 12; y++)
            for (int x = 24; x < 36; x++) {
                const Px p = Get(port, x, 100 + 14 * r + y);
                v.push_back((uint32_t)p.r << 16 | (uint32_t)p.g << 8 | p.b);
            }
        std::vector<uint32_t> u = v;
        std::sort(u.begin(), u.end());
        *couleurs = (size_t)(std::unique(u.begin(), u.end()) - u.begin());
        return v;
    };
    size_t n0 = 0, autre = 0;
    const std::vector<uint32_t> joue = bouton(0, &n0), muette = bouton(1, &autre), suivante = bouton(2, &autre);
    EXPECT_GT(n0, 1u) << "the speaker is drawn, not a filled square";
    EXPECT_NE(muette, joue);
    EXPECT_EQ(suivante, joue);
    LibereTableImages(InstalleTableImagesInterface(avantImages));
}

// The effect tool puts a mark at the time and row under the click, kept
// when its editor is confirmed; the mark is drawn as its icon on its row
// and answers the hit test there; the eraser takes the mark before the
// range under it.
TEST_F(VueBande, EffectMarksArePlacedDrawnAndErased)
{
    // The editor's dialog on a display of its own.
    XvfbDisplay x;
    OuvreFenetresDocuments(x);
    _SetPort(port);
    const RappelsBande r = Rappels();
    AjoutePlageBande(bande, -1, 1, 0, 3, 5);
    Dessine();
    // Past the bar's note-start space, where times run along the bar.
    const Point clic = {120, (int16_t)((X(2) + X(3)) / 2)};
    RepondEditeurFx(false);
    EXPECT_FALSE(AjouteFXBande(d.doc, bande, clic, &r));
    EXPECT_EQ((*bande)->nbFX, 0) << "a cancelled editor keeps no mark";
    EXPECT_EQ((*bande)->fx, nullptr);

    RepondEditeurFx(true);
    ClicBande(d.doc, bande, clic, 0, 0, kModeEditionEffet, false, &r);
    ASSERT_EQ((*bande)->nbFX, 1);
    const ObjetFX fx = *(const ObjetFX *)(void *)*(*bande)->fx;
    EXPECT_EQ(fx.etendue.top, 1) << "the row under the click";
    EXPECT_EQ(fx.etendue.bottom, 1);
    EXPECT_GT(fx.etendue.left, (int32_t)GetDebutMesure(d.partition, 2));
    EXPECT_LT(fx.etendue.left, (int32_t)GetDebutMesure(d.partition, 3));
    EXPECT_EQ(fx.etendue.right, fx.etendue.left + 1);

    Rect icone;
    ASSERT_TRUE(RectFXBande(d.doc, bande, 0, &icone));
    EXPECT_EQ(icone.top, 100 + 14 - 2);
    EXPECT_EQ(icone.bottom, 100 + 28);
    EXPECT_LE(std::abs(icone.left - clic.h), 1) << "at the mark's start time";
    EXPECT_EQ(icone.right - icone.left, 16);
    EXPECT_EQ(ChercheFXBande(d.doc, bande, Point{(int16_t)(icone.top + 4), (int16_t)(icone.left + 4)}, nullptr), 0);
    EXPECT_EQ(ChercheFXBande(d.doc, bande, Point{(int16_t)(icone.top + 4), (int16_t)(icone.right + 4)}, nullptr), -1);
    // The icon covers the range's cell where it stands.
    const Px plage = Couleur(36);
    EXPECT_EQ(Get(port, icone.right + 4, 120), plage);
    Dessine();
    int differents = 0;
    for (int y = icone.top + 2; y < icone.bottom; y++)
        for (int x = icone.left; x < icone.right; x++)
            differents += !(Get(port, x, y) == plage);
    EXPECT_GT(differents, 20) << "the mark's icon is drawn over the range";

    ClicBande(d.doc, bande, Point{(int16_t)(icone.top + 4), (int16_t)(icone.left + 4)}, 0, 0, kModeEditionGomme,
              false, &r);
    EXPECT_EQ((*bande)->nbFX, 0) << "the eraser takes the mark";
    EXPECT_EQ((*bande)->fx, nullptr);
    EXPECT_EQ((*bande)->nbPlages, 1) << "and leaves the range under it";
    ClicBande(d.doc, bande, Point{120, (int16_t)(X(1) + 6)}, 0, 0, kModeEditionGomme, false, &r);
    EXPECT_EQ((*bande)->nbPlages, 0);
}

} // namespace
}  // namespace bre_bandes_test
