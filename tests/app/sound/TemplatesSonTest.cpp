// Sound templates and samples from small bases written by the test: older
// template forms, the big-endian template, samples from 'son ' resources
// and ".rsd" chunks, sample sources, substitution of missing or untrusted
// sounds, and the edition-only data fixes.
#include "BaseSonTestSupport.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BrePlayKit.h"
#include "ListeSonsBase.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "BreCacheRendu.h"
#include "TeloTypes.h"
#include "TemplatesSon.h"
#include "KitAnglaisTestSupport.h"

#include <gtest/gtest.h>

#include <ftw.h>
#include <memory>

namespace templates_son_test {

namespace
{

void BE16(std::vector<uint8_t> &o, size_t i, int v)
{
    o[i] = (uint8_t)(v >> 8);
    o[i + 1] = (uint8_t)v;
}
void BE32(std::vector<uint8_t> &o, size_t i, uint32_t v)
{
    BE16(o, i, (int)(v >> 16));
    BE16(o, i + 2, (int)(v & 0xFFFF));
}

// A 'Dgig' whose layers play the given samples (first rate 1).
std::vector<uint8_t> Dgig(int16_t source, const std::vector<int16_t> &samples, int couches = -1)
{
    std::vector<uint8_t> t(4700, 0);
    BE16(t, 0, source);
    BE16(t, 6, 1000);
    BE16(t, 90, couches < 0 ? (int)samples.size() : couches);
    for (int i = 0; i < 256; i++) {
        BE16(t, 92 + 18 * i, i < (int)samples.size() ? samples[i] : -1);
        BE16(t, 94 + 18 * i, i < (int)samples.size() ? 1 : 9999);
    }
    return t;
}

// A stored sample: 22-byte big-endian header, `n` 16-bit words of data
// (length field `longueur`, n by default), two spare bytes.
std::vector<uint8_t> Sample(uint8_t racine, uint32_t n, int32_t debut = 0, uint32_t fin = 0, int longueur = -1,
                            uint16_t compactage = 0)
{
    std::vector<uint8_t> o(22 + 2 * n + 2, 0);
    BE16(o, 0, compactage);
    BE16(o, 2, 16);
    BE32(o, 4, 22050u << 16);
    o[8] = racine;
    o[9] = 127;
    BE32(o, 10, (uint32_t)debut);
    BE32(o, 14, fin);
    BE32(o, 18, longueur < 0 ? n : (uint32_t)longueur);
    for (uint32_t i = 0; i < n; i++)
        BE16(o, 22 + 2 * i, (int)(i * 100));
    return o;
}

// The header alone: the data lie in an ".rsd" file.
std::vector<uint8_t> Entete(uint8_t racine, uint32_t n)
{
    std::vector<uint8_t> o = Sample(racine, 0);
    o.resize(24);
    (void)n;
    return o;
}

std::vector<uint8_t> Chunk(int numero, const std::vector<uint8_t> &sample, int64_t longueur = -1)
{
    std::vector<uint8_t> o(6);
    BE16(o, 0, numero);
    BE32(o, 2, (uint32_t)(longueur < 0 ? (int64_t)sample.size() - 2 : longueur));
    o.insert(o.end(), sample.begin(), sample.end() - 2);
    return o;
}

RessourceFixture R(const char *type, int16_t id, const std::vector<uint8_t> &o)
{
    return {TELO_FOURCC(type[0], type[1], type[2], type[3]), id, "", o};
}

void EcritRsd(const std::string &base, int numero, const std::vector<std::vector<uint8_t>> &chunks)
{
    std::vector<uint8_t> o;
    for (const auto &c : chunks)
        o.insert(o.end(), c.begin(), c.end());
    char nom[32];
    snprintf(nom, sizeof nom, "%05d.rsd", numero);
    WriteFileBytes(DossierFixtures() + "REDedor/" + base + ".sdb/" + nom, o.data(), o.size());
}

int Retire(const char *chemin, const struct stat *, int, struct FTW *) { return remove(chemin); }
// A base removed from the installation and the user's folder, so that the
// next one opened is the only one.
void RetireBase(const std::string &base)
{
    for (const std::string &d : {DossierFixtures() + "REDedor/", std::string(GetDossierReglages()) + "REDedor/"})
        nftw((d + base + ".sdb").c_str(), Retire, 16, FTW_DEPTH | FTW_PHYS);
}

void Ouvre(const std::string &base, const std::vector<RessourceFixture> &sons,
           const std::vector<std::pair<int, std::vector<std::vector<uint8_t>>>> &rsd = {})
{
    PrepareDossiersBase();
    ASSERT_TRUE(CreeBaseFixture(base, "2.0.0", sons));
    for (const auto &f : rsd)
        EcritRsd(base, f.first, f.second);
    ASSERT_TRUE(FermeBaseSon());
}

struct Slot {
    std::unique_ptr<Instrument> ins{new Instrument()};
    explicit Slot(int32_t numero)
    {
        InitInstrument(ins.get());
        ins->alloue = 1;
        ins->numeroSon = numero;
    }
    ~Slot() { LibereEchantillonsInstrument(ins.get()); }
    const EchantillonDgit &E(int k) const { return **(EchantillonDgit **)ins->modele.echantillons[0][k]; }
};

TEST(TemplatesSon, OlderTemplatesBecomeCurrentOnes)
{
    // 'Dgit': w0, w1, keep-loop flags w2.., second rates w14.., third rates
    // w26.., samples w38..: 5, 7, -1, 9, then -1.
    std::vector<uint8_t> dgit(100, 0);
    BE16(dgit, 0, 36);
    BE16(dgit, 2, 3);
    const int samples[12] = {5, 7, -1, 9, -1, -1, -1, -1, -1, -1, -1, -1};
    for (int j = 0; j < 12; j++) {
        BE16(dgit, 2 * (2 + j), j & 1);
        BE16(dgit, 2 * (14 + j), 100 + j);
        BE16(dgit, 2 * (26 + j), 200 + j);
        BE16(dgit, 2 * (38 + j), samples[j]);
    }
    // 'DGIT': w2 keep-loop, w3 and w4 rates, w5..w10 samples.
    std::vector<uint8_t> vieux(22, 0);
    BE16(vieux, 4, 1);
    BE16(vieux, 6, 300);
    BE16(vieux, 8, 400);
    for (int j = 0; j < 6; j++)
        BE16(vieux, 2 * (5 + j), 20 + j);
    struct Cas {
        const std::vector<uint8_t> *octets;
        bool dgit;
        int couches, cle2, rate2, rate3, garde1;
    } cas[] = {{&dgit, true, 4, 0xFFFF, 101, 201, 1}, {&vieux, false, 6, 22, 300, 400, 1}};
    for (const Cas &c : cas) {
        Handle h = NewHandleMem((Size)c.octets->size(), TELO_FOURCC('t', 'e', 's', 't'));
        memcpy(*h, c.octets->data(), c.octets->size());
        TemplateDGIT t;
        ASSERT_TRUE(ConvertitAncienTemplate(h, c.dgit, &t));
        EXPECT_EQ(+t.nbZones, c.couches);
        EXPECT_EQ(+t.valeursModele[kValeurGain], 1000);
        EXPECT_EQ(+t.valeursModele[kValeurNoteBatterie], c.dgit ? 36 : 0);
        EXPECT_EQ(+t.zones[2].cle, c.cle2);
        EXPECT_EQ(+t.zones[1].limite, 9999);
        EXPECT_EQ(+t.zones[1].valeurs[0], c.rate2);
        EXPECT_EQ(+t.zones[1].valeurs[1], c.rate3);
        EXPECT_EQ(+t.zones[1].valeurs[2], c.garde1);
        EXPECT_EQ(+t.zones[12].cle, 0xFFFF);
        SetHandleSize(h, 10); // too short for its form
        EXPECT_FALSE(ConvertitAncienTemplate(h, c.dgit, &t));
        DisposeHandleMem(h);
    }
}

// A stored template read into the instrument: every field where the host
// record keeps it; the layers past the count are emptied.
TEST(TemplatesSon, StoredTemplateFieldsReachTheInstrument)
{
    std::vector<uint8_t> b = Dgig(-1, {1, 2});
    BE16(b, 2, 38);          // percussion note
    BE16(b, 4, 2);           // exclusive group
    BE16(b, 14, (uint16_t)-40); // bend
    b[16] = 1;
    BE32(b, 20, 0x01020304); // first envelope group
    b[32] = 0x77;
    BE32(b, 62, 0x0A0B0C0D); // fourth
    b[74] = 1;               // velocity mode
    b[75] = 64;              // A
    BE32(b, 92 + 10, 1234);  // layer 0 attack skip
    b[92 + 14] = 3;          // layer 0 velocity group
    BE32(b, 92 + 18 * 5 + 10, 0x00010002); // a layer past the count
    Ouvre("Fix", {R("Dgig", 100, b), R("son ", 1, Sample(60, 20)), R("son ", 2, Sample(62, 20))});
    Slot s(100);
    ASSERT_TRUE(ChargeTemplateDGIT(s.ins.get()));
    const TemplateDGIT &t = s.ins->modele;
    EXPECT_EQ(+t.sourceEchantillons, -1);
    EXPECT_EQ(+t.valeursModele[kValeurNoteBatterie], 38);
    EXPECT_EQ(+t.valeursModele[kValeurGroupeExclusif], 2);
    EXPECT_EQ(+t.valeursModele[kValeurGain], 1000);
    EXPECT_EQ(+t.courbeVelocite, -40);
    EXPECT_EQ(+t.octetModele, 1);
    EXPECT_EQ(+t.enveloppes[0].valeurs[0], 0x01020304u);
    EXPECT_EQ(+t.enveloppes[0].octet, 0x77);
    EXPECT_EQ(+t.enveloppes[3].valeurs[0], 0x0A0B0C0Du);
    EXPECT_EQ(+t.octetCouches, 1);
    EXPECT_EQ(+t.couches[0], 64);
    EXPECT_EQ(+t.nbZones, 2);
    EXPECT_EQ(+t.zones[1].cle, 2);
    EXPECT_EQ(+t.zones[0].decalage, 1234u);
    EXPECT_EQ(+t.zones[0].couche, 3);
    EXPECT_EQ(+t.zones[2].cle, 0xFFFF);
    EXPECT_EQ(+t.zones[5].decalage, 0u);
}

TEST(TemplatesSon, SamplesFromResourcesAndChunksWithTheirSource)
{
    // Sound 100: layer 0 a full sample stored with packing 0, layer 1 a bare
    // header whose data are chunk 2 of 00100.rsd. Sound 200 names 100 as its
    // sample source: its own layer count and numbers do not count.
    std::vector<uint8_t> donnees = Sample(62, 40, 4, 30);
    Ouvre("Fix", {R("Dgig", 100, Dgig(-1, {1, 2})), R("Dgig", 200, Dgig(100, {9}, 1)), R("son ", 1, Sample(60, 20)),
                  R("son ", 2, Entete(62, 40)), R("Vibr", 100, {0, 5, 0, 6, 0, 7, 0, 8})},
          {{100, {Chunk(7, Sample(10, 3)), Chunk(2, donnees)}}});
    for (int32_t numero : {100, 200}) {
        Slot s(numero);
        ASSERT_TRUE(ChargeTemplateDGIT(s.ins.get())) << numero;
        EXPECT_EQ(s.ins->numeroSonEffectif, numero);
        EXPECT_EQ(s.ins->modele.nbZones, 2);
        EXPECT_EQ(s.ins->gain, 1000);
        ASSERT_NE(s.ins->modele.echantillons[0][1], nullptr);
        EXPECT_EQ(+s.E(0).compactage, kCompacteGrandBoutien); // stored 0
        EXPECT_EQ(+s.E(0).longueur, 20u);
        EXPECT_EQ(+s.E(1).noteRacine, 62);
        EXPECT_EQ(+s.E(1).longueur, 40u);
        EXPECT_EQ(+s.E(1).finBoucle, 30u);
        EXPECT_EQ(s.ins->modele.echantillons[0][2], nullptr);
        // The chunk's data, still big-endian: word 5 is 500.
        const uint8_t *d = (const uint8_t *)*s.ins->modele.echantillons[0][1] + 22;
        EXPECT_EQ(d[10] << 8 | d[11], 500);
        if (numero == 100) {
            EXPECT_EQ(s.ins->vibrato[3], 8);
        }
    }
}

// A sound 300 that cannot be trusted is replaced by 100, the nearest
// listed sound below it.
struct Refuse : ::testing::TestWithParam<int> {};

TEST_P(Refuse, SoundIsSubstituted)
{
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    std::vector<RessourceFixture> sons = {R("Dgig", 100, Dgig(-1, {1})), R("son ", 1, Sample(60, 20))};
    std::vector<std::pair<int, std::vector<std::vector<uint8_t>>>> rsd;
    switch (GetParam()) {
    case 0: // its sample is missing
        sons.push_back(R("Dgig", 300, Dgig(-1, {3})));
        break;
    case 1: // a length whose words exceed the data
        sons.push_back(R("Dgig", 300, Dgig(-1, {3})));
        sons.push_back(R("son ", 3, Sample(60, 20, 0, 0, 21)));
        break;
    case 2: // a loop past the end
        sons.push_back(R("Dgig", 300, Dgig(-1, {3})));
        sons.push_back(R("son ", 3, Sample(60, 20, 4, 21)));
        break;
    case 3: // a loop start after its end
        sons.push_back(R("Dgig", 300, Dgig(-1, {3})));
        sons.push_back(R("son ", 3, Sample(60, 20, 9, 8)));
        break;
    case 4: // more than 256 layers
        sons.push_back(R("Dgig", 300, Dgig(-1, {1}, 300)));
        break;
    case 5: // a chunk longer than its file
        sons.push_back(R("Dgig", 300, Dgig(-1, {3})));
        sons.push_back(R("son ", 3, Entete(60, 20)));
        rsd.push_back({300, {Chunk(3, Sample(60, 20), 1000)}});
        break;
    }
    Ouvre("Fix", sons, rsd);
    Slot s(300);
    EXPECT_TRUE(ChargeTemplateDGIT(s.ins.get()));
    EXPECT_EQ(s.ins->numeroSonEffectif, 100);
    ASSERT_NE(s.ins->modele.echantillons[0][0], nullptr);
    EXPECT_EQ(+s.E(0).longueur, 20u);
    EXPECT_EQ(+s.E(0).finBoucle, 0u);
}

INSTANTIATE_TEST_SUITE_P(Faults, Refuse, ::testing::Range(0, 6));

TEST(TemplatesSon, DataFixesApplyToEditionBasesOnly)
{
    struct Cas {
        const char *base;
        int racine;
    } cas[] = {{"Fix", 60}, {"Argent", 48}};
    for (const Cas &c : cas) {
        Ouvre(c.base, {R("Dgig", 2483, Dgig(-1, {1})), R("son ", 1, Sample(60, 20))});
        Slot s(2483);
        ASSERT_TRUE(ChargeTemplateDGIT(s.ins.get())) << c.base;
        EXPECT_EQ(+s.E(0).noteRacine, c.racine) << c.base;
        EXPECT_EQ(+s.E(0).noteHaute, 127) << c.base;
        RetireBase(c.base);
    }
}

TEST(TemplatesSon, NoBaseLoadsNothing)
{
    PrepareDossiersBase();
    Slot s(100);
    EXPECT_EQ(ChargeTemplateSon(100, s.ins.get()), -1);
    EXPECT_FALSE(ChargeTemplateDGIT(s.ins.get()));
    EXPECT_EQ(ChargeDonneesRSD(100, 1), nullptr);
}

} // namespace

}  // namespace templates_son_test
