// Bar bands: their block in the native score file (golden bytes, round
// trips in every saveable version, dropped ranges, truncated and hostile
// blocks), the clean-up of their ranges, and deep copies and releases with
// the score.
#include "BREPOBJ.h"
#include "BandesMesures.h"
#include "BreDocumentNatif.h"
#include "BreEffetNatif.h"
#include "BreFieldCodecs.h"
#include "BrePartitionNatif.h"
#include "CodecsTestSupport.h"
#include "EffetsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "PresetsFx.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace bandes_mesures_test {

namespace {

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
    BandeHdl bande = BandeExemple({{0, 1, 2, 0}, {0, 4, 5, -1}, {1, 7, 6, 1}, {2, 8, 9, 3}}, 1);
    int32_t reste = 0;
    BandeHdl lue = LitBande(EcritBande(0, bande), 0, &reste);
    ASSERT_NE(lue, nullptr);
    EXPECT_EQ(reste, 0);
    ASSERT_EQ((int)(*lue)->nbPlages, 2);
    EXPECT_EQ(GetPlagesBande(lue)[0].premiereMesure, 1);
    EXPECT_EQ(GetPlagesBande(lue)[1].valeur, 3);
    EXPECT_EQ(GetTailleHandle((Handle)lue), (Size)(sizeof(BandeMesures) + 2 * sizeof(PlageBande)));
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

}  // namespace bandes_mesures_test
