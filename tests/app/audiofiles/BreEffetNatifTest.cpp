// Effect records and parameter blocks of the native score format: golden
// bytes worked out from the field table, the version guards, band counts
// and extension data, truncated and hostile data, and effect marks and
// instrument effect settings through whole documents.
#include "BREPOBJ.h"
#include "BreCodecsTextes.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreEffetNatif.h"
#include "EffetsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>

namespace bre_effet_natif_test {

namespace {

void Ajoute16(Octets &o, int32_t v)
{
    o.push_back((uint8_t)((uint16_t)v >> 8));
    o.push_back((uint8_t)v);
}
void Ajoute32(Octets &o, int32_t v)
{
    Ajoute16(o, (int32_t)((uint32_t)v >> 16));
    Ajoute16(o, v);
}

// The parameter block of the current version, field by field in file
// order: s16 as two big-endian bytes, u8 as one, the 16-bit smooth flags as
// 0 and the flag, activities as their low 16 bits.
Octets ParamFxAttendu(const ParamFx &p)
{
    Octets o;
    for (int32_t a : {p.activiteResonateur, p.activiteDistorsion, p.activiteFlanger, p.activitePanning,
                      p.activiteReverb})
        Ajoute16(o, a);
    Ajoute16(o, p.fixeFrequence);
    o.push_back(p.fixeFrequenceLisse);
    Ajoute16(o, p.fixeResonance);
    o.push_back(p.fixeResonanceLisse);
    for (int16_t v : {p.fixeGain, p.lfoFrequence, p.lfoFrequenceMin, p.lfoFrequenceMax, p.lfoResonance})
        Ajoute16(o, v);
    o.push_back(p.lfoResonanceLisse);
    Ajoute16(o, p.lfoGain);
    Ajoute16(o, p.lfoPeriode);
    o.push_back(p.lfoSens);
    for (int16_t v : {p.wahFrequenceMin, p.wahFrequenceMax, p.wahVolumeMin, p.wahVolumeMax, p.wahResonance})
        Ajoute16(o, v);
    o.push_back(p.wahResonanceLisse);
    Ajoute16(o, p.wahGain);
    for (int16_t v : {p.distorsionPuissance, p.distorsionGain, p.distorsionTone, p.overdrivePuissance,
                      p.overdriveGain, p.overdriveTone, p.flangerDelaiMin, p.flangerDelaiMax, p.flangerPeriode,
                      p.flangerPuissance, p.stereo})
        Ajoute16(o, v);
    Ajoute16(o, p.stereoLisse);
    for (int16_t v : {p.lfoStereo, p.lfoStereoMin, p.lfoStereoMax, p.lfoPanningPeriode})
        Ajoute16(o, v);
    o.push_back(p.lfoPanningSens);
    for (int16_t v : {p.fading, p.lfoFadingMin, p.lfoFadingMax, p.delaiTemps, p.delaiPuissance})
        Ajoute16(o, v);
    o.push_back(p.delaiPingPong);
    Ajoute16(o, p.delaiMultTemps);
    Ajoute16(o, p.delaiMultPuissance);
    Ajoute16(o, p.delaiMultPingPong);
    Ajoute16(o, p.reverbTemps);
    Ajoute16(o, p.reverbPuissance);
    Ajoute16(o, p.reverbPingPong);
    Ajoute16(o, p.activiteEqualizer);
    Ajoute16(o, p.grave);
    Ajoute16(o, p.aigu);
    o.push_back(p.graveAiguLisse);
    Ajoute16(o, p.equalizerGain);
    o.push_back(p.gainLisse);
    Ajoute16(o, p.limiter);
    Ajoute16(o, p.multiBandeGain);
    Ajoute16(o, 11);
    for (int16_t v : p.multiBandeNiveaux)
        Ajoute16(o, v);
    Ajoute32(o, 0); // extension length
    return o;
}

// Offsets inside the current block (see ParamFxAttendu): the band count
// follows 115 bytes of fields, the extension length 24 bytes later.
constexpr size_t kOffsetNombreBandes = 115;
constexpr size_t kOffsetExtension = kOffsetNombreBandes + 2 + 22;

bool MemesOctets(const void *a, const void *b, size_t n) { return memcmp(a, b, n) == 0; }

} // namespace

TEST(EffetNatif, GoldenBytesOfAParameterBlock)
{
    const ParamFx p = ParamFxExemple(1);
    const Octets o = EcritOctets(0, [&] { WriteParamFx(&p); });
    EXPECT_EQ(o, ParamFxAttendu(p));
    EXPECT_EQ(o.size(), kOffsetExtension + 4);
    EXPECT_EQ(o[kOffsetNombreBandes + 1], 11);
    // The distortion activity -2 is stored as FF FE and read back as -2.
    EXPECT_EQ(o[2], 0xFF);
    EXPECT_EQ(o[3], 0xFE);
    ParamFx lu = ParamFxExemple(9); // every field different
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_TRUE(ReadParamFx(&lu)); }), 0);
    EXPECT_TRUE(MemesOctets(&lu, &p, sizeof p));
    EXPECT_EQ(lu.activiteDistorsion, -2);

    // The stereo smooth flag is a 16-bit value at byte 67 of which the
    // reader keeps the low byte.
    Octets h = o;
    h[67] = 0x01;
    h[68] = 0x07;
    EXPECT_EQ(LitOctetsAvec(h, 0, [&] { EXPECT_TRUE(ReadParamFx(&lu)); }), 0);
    EXPECT_EQ(lu.stereoLisse, 7);
}

// Name and comment as native strings, the style, the extent as left, top,
// right, bottom, the offsets, the shown flag, then the icon before the
// colour table and the parameter block.
TEST(EffetNatif, GoldenBytesOfAnEffectRecord)
{
    ObjetFX fx = ObjetFXExemple(2);
    fx.selection = 1;
    fx.lienExecution = 0x1234;
    const Octets o = EcritOctets(0, [&] { WriteObjetFX(&fx); });
    Octets attendu = {5, 'W', 'a', 'h', ' ', '2', (uint8_t)strlen(fx.commentaire)};
    attendu.insert(attendu.end(), fx.commentaire, fx.commentaire + strlen(fx.commentaire));
    const Octets style = EcritOctets(0, [&] { WriteFontStyle(&fx.style); });
    attendu.insert(attendu.end(), style.begin(), style.end());
    for (int32_t v : {1920, -59, 1920 + 10080, -27})
        Ajoute32(attendu, v);
    Ajoute16(attendu, -5);
    Ajoute16(attendu, 7);
    attendu.push_back(1);
    attendu.insert(attendu.end(), fx.icone, fx.icone + kTailleIconeFx);
    attendu.insert(attendu.end(), fx.couleurs, fx.couleurs + kTailleCouleursFx);
    const Octets param = ParamFxAttendu(fx.parametres);
    attendu.insert(attendu.end(), param.begin(), param.end());
    EXPECT_EQ(o, attendu);

    // Selection state and run-time link are not stored and come back 0.
    std::unique_ptr<ObjetFX> lu(new ObjetFX());
    memset(lu.get(), 0x55, sizeof *lu);
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_TRUE(ReadObjetFX(lu.get())); }), 0);
    fx.selection = 0;
    fx.lienExecution = 0;
    EXPECT_TRUE(MemesOctets(lu.get(), &fx, sizeof fx));
}

// Each version guard on both sides: the bytes written are read back whole
// at the same version, and fields the version lacks come back as stated.
TEST(EffetNatif, VersionGuardsRoundTrip)
{
    struct Cas {
        uint16_t version;
        bool fadingsEtBandes;  // from 2404
        int32_t extension;     // bytes of the extension length, from 38917
    };
    const Cas cas[] = {{2403, false, 0}, {2404, true, 0}, {38916, true, 0}, {38917, true, 4}, {0x9960, true, 4}};
    const ParamFx p = ParamFxExemple(3);
    const size_t tailleSansExtension = EcritOctets(38916, [&] { WriteParamFx(&p); }).size();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.version);
        const Octets o = EcritOctets(c.version, [&] { WriteParamFx(&p); });
        EXPECT_EQ(o.size(), tailleSansExtension + c.extension - (c.fadingsEtBandes ? 0 : 6 + 2 + 2 + 22));
        ParamFx lu = ParamFxExemple(9);
        EXPECT_EQ(LitOctetsAvec(o, c.version, [&] { EXPECT_TRUE(ReadParamFx(&lu)); }), 0);
        EXPECT_EQ(lu.reverbPuissance, p.reverbPuissance);
        EXPECT_EQ(lu.limiter, p.limiter);
        if (c.fadingsEtBandes) {
            EXPECT_TRUE(MemesOctets(&lu, &p, sizeof p));
        } else {
            EXPECT_EQ(lu.fading, -100);
            EXPECT_EQ(lu.lfoFadingMin, -100);
            EXPECT_EQ(lu.lfoFadingMax, -100);
            // The multiband fields keep what the block held.
            EXPECT_EQ(lu.multiBandeGain, ParamFxExemple(9).multiBandeGain);
            EXPECT_EQ(lu.multiBandeNiveaux[10], ParamFxExemple(9).multiBandeNiveaux[10]);
        }
    }

    // Before 1808 the reader stops after the reverb: the equalizer rows a
    // writer always puts (12 bytes) stay unread and the fields untouched.
    const Octets o = EcritOctets(1807, [&] { WriteParamFx(&p); });
    for (uint16_t v : {(uint16_t)1807, (uint16_t)1808}) {
        ParamFx lu = ParamFxExemple(9);
        EXPECT_EQ(LitOctetsAvec(o, v, [&] { EXPECT_TRUE(ReadParamFx(&lu)); }), v == 1807 ? 12 : 0);
        EXPECT_EQ(lu.limiter, v == 1807 ? ParamFxExemple(9).limiter : p.limiter);
        EXPECT_EQ(lu.activiteEqualizer, 3);
    }

    // Offsets of the record are read from 2048 on; an older record has none.
    const ObjetFX fx = ObjetFXExemple(4);
    Octets r = EcritOctets(2047, [&] { WriteObjetFX(&fx); });
    const size_t offsets = 1 + strlen(fx.nom) + 1 + strlen(fx.commentaire) +
                           EcritOctets(2047, [&] { WriteFontStyle(&fx.style); }).size() + 16;
    r.erase(r.begin() + (long)offsets, r.begin() + (long)offsets + 4);
    std::unique_ptr<ObjetFX> lu(new ObjetFX());
    EXPECT_EQ(LitOctetsAvec(r, 2047, [&] { EXPECT_TRUE(ReadObjetFX(lu.get())); }), 0);
    EXPECT_EQ(lu->decalageX, 0);
    EXPECT_EQ(lu->decalageY, 0);
    EXPECT_EQ(lu->affiche, 1);
    EXPECT_TRUE(MemesOctets(lu->icone, fx.icone, sizeof fx.icone));
    EXPECT_EQ(lu->parametres.reverbTemps, fx.parametres.reverbTemps);
}

// Band counts and extension data that other writers may leave.
TEST(EffetNatif, BandCountsAndExtensionDataStayInStep)
{
    const ParamFx p = ParamFxExemple(5);
    const Octets base = EcritOctets(0, [&] { WriteParamFx(&p); });
    struct Cas {
        int16_t bandes;
        int bandesLues;
        int32_t extension;
    };
    for (const Cas c : {Cas{3, 3, 0}, Cas{0, 0, 0}, Cas{-4, 0, 0}, Cas{13, 11, 0}, Cas{11, 11, 12}}) {
        SCOPED_TRACE(testing::Message() << c.bandes << " bands, extension " << c.extension);
        Octets o(base.begin(), base.begin() + (long)kOffsetNombreBandes);
        Ajoute16(o, c.bandes);
        for (int k = 0; k < c.bandes; k++)
            Ajoute16(o, 1000 + k);
        Ajoute32(o, c.extension);
        for (int k = 0; k < c.extension; k++)
            o.push_back(0xEE);
        o.push_back(0x42); // the next field of a surrounding record
        ParamFx lu = p;
        int32_t suivant = -1;
        EXPECT_EQ(LitOctetsAvec(o, 0, [&] {
                      EXPECT_TRUE(ReadParamFx(&lu));
                      suivant = LitU8();
                  }),
                  0);
        EXPECT_EQ(suivant, 0x42);
        for (int k = 0; k < kNbBandesFx; k++)
            EXPECT_EQ(lu.multiBandeNiveaux[k], k < c.bandesLues ? 1000 + k : 0) << k;
    }
}

// Every shortened record and hostile lengths are refused, and the caller's
// record is left as it was.
TEST(EffetNatif, TruncatedAndHostileDataLeaveTheRecord)
{
    const ObjetFX fx = ObjetFXExemple(6);
    const Octets o = EcritOctets(0, [&] { WriteObjetFX(&fx); });
    const ObjetFX avant = ObjetFXExemple(7);
    std::unique_ptr<ObjetFX> lu(new ObjetFX());
    for (size_t n = 0; n < o.size(); n++) {
        *lu = avant;
        const Octets court(o.begin(), o.begin() + (long)n);
        EXPECT_EQ(LitOctetsAvec(court, 0, [&] { EXPECT_FALSE(ReadObjetFX(lu.get())); }), -1) << n;
        ASSERT_TRUE(MemesOctets(lu.get(), &avant, sizeof avant)) << n;
    }

    const ParamFx p = ParamFxExemple(8);
    const Octets b = EcritOctets(0, [&] { WriteParamFx(&p); });
    struct Cas {
        size_t offset;
        Octets octets;
    };
    const Cas hostiles[] = {
        {kOffsetNombreBandes, {0x7F, 0xFF}},        // 32767 levels
        {kOffsetExtension, {0x7F, 0xFF, 0xFF, 0xFF}}, // extension beyond the data
        {kOffsetExtension, {0xFF, 0xFF, 0xFF, 0xF0}}, // negative extension
    };
    for (const Cas &c : hostiles) {
        Octets h = b;
        std::copy(c.octets.begin(), c.octets.end(), h.begin() + (long)c.offset);
        ParamFx q = ParamFxExemple(9);
        EXPECT_EQ(LitOctetsAvec(h, 0, [&] { EXPECT_FALSE(ReadParamFx(&q)); }), -1) << c.offset;
        const ParamFx attendu = ParamFxExemple(9);
        EXPECT_TRUE(MemesOctets(&q, &attendu, sizeof q)) << c.offset;
    }
}

// A copied staff keeps its marks but not their run-time links.
TEST(EffetNatif, CopiedStaffMarksStartWithoutRunTimeLink)
{
    PartitionHdl partition = PartitionAvecMesures({{4, 4}});
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    ObjetFX fx = ObjetFXExemple(1);
    fx.lienExecution = 0xABCD;
    Handle marques = NewHandleMem(sizeof fx, TELO_FOURCC('T', 'F', 'x', '1'));
    memcpy(*marques, &fx, sizeof fx);
    (*portee)->marquesEffets = marques;
    (*portee)->nbMarquesEffets = 1;
    PorteeHdl copie = DupliquePortee(partition, portee, 0);
    ASSERT_NE(copie, nullptr);
    ASSERT_EQ((*copie)->nbMarquesEffets, 1);
    ASSERT_NE((*copie)->marquesEffets, marques);
    ObjetFX c;
    memcpy(&c, *(*copie)->marquesEffets, sizeof c);
    EXPECT_EQ(c.lienExecution, 0u);
    EXPECT_STREQ(c.nom, fx.nom);
    EXPECT_EQ(memcmp(&c.parametres, &fx.parametres, sizeof fx.parametres), 0);
    DisposePartition(partition);
}

namespace {

class EffetsDansDocument : public AvecHorlogeFixe<::testing::TestWithParam<CasDocument>> {};

} // namespace

// A staff with effect marks and an instrument with effect settings, saved,
// opened and saved again: the records come back (with the fields the
// version holds) and the second file is the first.
TEST_P(EffetsDansDocument, OpenBackAndSaveTheSameBytes)
{
    const CasDocument cas = GetParam();
    const bool complet = cas.version >= 2404;
    SDoc *doc = AlloueDocument();
    InitDonneesDocumentNatif(doc);
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 2, 1);
    PorteeHdl portee = (*partition)->portees[0];
    const ObjetFX fx[2] = {ObjetFXExemple(1), ObjetFXExemple(2)};
    Handle marques = NewHandleMem(sizeof fx, TELO_FOURCC('T', 'F', 'x', '1'));
    memcpy(*marques, fx, sizeof fx);
    (*portee)->marquesEffets = marques;
    (*portee)->nbMarquesEffets = 2;
    const int16_t i = (*portee)->indexInstrument;
    ASSERT_GE(i, 0);
    Instrument *slot = &(*partition)->instruments[i];
    slot->effetsFixes = 1;
    slot->effets = ParamFxExemple(4);

    const std::string premier = Chemin("premier.zel"), second = Chemin("second.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, premier.c_str(), cas.version, cas.lzw));
    SDoc *lu = OuvreDocumentNatifChemin(premier.c_str());
    ASSERT_NE(lu, nullptr);
    PartitionHdl p = lu->partitionCourante;
    ASSERT_EQ((*p)->nbPortees, 1);
    PorteeHdl pl = (*p)->portees[0];
    ASSERT_EQ((*pl)->nbMarquesEffets, 2);
    for (int k = 0; k < 2; k++) {
        ObjetFX m;
        memcpy(&m, *(*pl)->marquesEffets + k * (Size)sizeof m, sizeof m);
        ObjetFX attendu = ObjetFXExemple(k + 1, !complet);
        if (!complet) { // multiband fields of a cleared record stay 0
            EXPECT_EQ(m.parametres.multiBandeGain, 0);
        }
        EXPECT_TRUE(MemesOctets(&m, &attendu, sizeof m)) << k;
    }
    const Instrument *sl = &(*p)->instruments[(*pl)->indexInstrument];
    EXPECT_EQ(sl->effetsFixes, 1);
    // Before 2404 the fadings read as -100 and the multiband fields keep
    // the cleared values of a new slot.
    const ParamFx e = ParamFxExemple(4, !complet);
    EXPECT_TRUE(MemesOctets(&sl->effets, &e, sizeof e));

    lu->natif.compteurOuvertures = doc->natif.compteurOuvertures;
    ASSERT_TRUE(SauveDocumentNatifChemin(lu, second.c_str(), cas.version, cas.lzw));
    EXPECT_EQ(LitFichier(premier), LitFichier(second));
    LibereDocumentNatif(lu);
    LibereDocumentNatif(doc);
}

INSTANTIATE_TEST_SUITE_P(Toutes, EffetsDansDocument, ::testing::ValuesIn(CasDocuments()), NomCasDocument);

}  // namespace bre_effet_natif_test
