// The Amiga MOD import: the signature kinds, the period table, the notes,
// tempo, volume, cut and delay rows become, samples that make no
// instrument, the finetune rate, and truncated and byte-flipped copies of
// a module under the sanitizers. The modules are written here from the
// published layout.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreMod.h"
#include "BreTempo.h"
#include "ModuleImporteTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace bre_mod_test {

namespace {

// One sample as ModuleTest::Octets writes it: the fields go into a 30-byte header record, and
// donnees follows after all the patterns. Loop bounds are in words, so a loop of 32 covers 64
// bytes. A name of up to 22 bytes leaves the numeric fields from byte 22 on untouched.
struct EchantillonTest {
    std::string nom;
    std::string donnees; // signed bytes; the length is rounded down to words
    uint8_t finetune = 0;
    uint8_t volume = 64;
    uint16_t debutBoucle = 0;    // words
    uint16_t longueurBoucle = 1; // words
    // A negative value makes Octets derive the length from donnees. Zero or more is written as
    // given, so a header can disagree with its data.
    int32_t mots = -1;           // the header's length when not the data's
};

// A module of `canaux` channels: 31 samples and a signature, or 15 and none.
struct ModuleTest {
    std::string signature = "M.K.";
    int32_t canaux = 4;
    std::vector<EchantillonTest> echantillons;
    std::vector<uint8_t> ordres = {0};
    // Each string holds 64 rows of canaux cells of 4 bytes, row by row: 1024 bytes for 4 channels.
    // Cellule sizes them from canaux as it stands then, so canaux must be set before the first
    // cell is written.
    std::vector<std::string> patterns;

    int32_t NbEchantillons() const { return signature.empty() ? 15 : 31; }
    // Writes one cell, first adding zeroed patterns up to the index asked for. Row, channel and
    // pattern count from 0, samples from 1. Sample 0 names none, and period 0 starts no note.
    void Cellule(size_t pattern, int32_t rangee, int32_t canal, int32_t echantillon, int32_t periode,
                 int32_t commande = 0, int32_t parametre = 0)
    {
        while (patterns.size() <= pattern)
            patterns.push_back(std::string((size_t)64 * canaux * 4, '\0'));
        char *p = &patterns[pattern][((size_t)rangee * canaux + canal) * 4];
        // The sample number is split: its high nibble shares byte 0 with the top of the 12-bit
        // period, its low nibble shares byte 2 with the command. Sample 1 at period 428 (0x1AC)
        // with command 0xC and parameter 0 gives 01 AC 1C 00.
        p[0] = (char)((echantillon & 0xF0) | ((periode >> 8) & 0x0F));
        p[1] = (char)(periode & 0xFF);
        p[2] = (char)(((echantillon & 0x0F) << 4) | (commande & 0x0F));
        p[3] = (char)parametre;
    }
    // Lays the module out in file order: title, sample headers, order count and table, signature,
    // patterns, sample data. With 31 samples the headers end at 950, the order table starts at
    // 952, the signature at 1080 and the patterns at 1084. Tests below that cut or patch bytes
    // rely on these offsets.
    std::string Octets() const
    {
        std::string o(20, '\0');
        o.replace(0, 4, "test");
        for (int32_t k = 0; k < NbEchantillons(); k++) {
            std::string h(30, '\0');
            if ((size_t)k < echantillons.size()) {
                const EchantillonTest &e = echantillons[(size_t)k];
                h.replace(0, e.nom.size(), e.nom);
                // Lengths and loop bounds are 16-bit words stored high byte first, whatever the
                // host's byte order.
                const int32_t mots = e.mots >= 0 ? e.mots : (int32_t)(e.donnees.size() / 2);
                h[22] = (char)(mots >> 8);
                h[23] = (char)mots;
                h[24] = (char)e.finetune;
                h[25] = (char)e.volume;
                h[26] = (char)(e.debutBoucle >> 8);
                h[27] = (char)e.debutBoucle;
                h[28] = (char)(e.longueurBoucle >> 8);
                h[29] = (char)e.longueurBoucle;
            }
            o += h;
        }
        o += (char)ordres.size();
        o += (char)127;
        std::string table(128, '\0');
        for (size_t i = 0; i < ordres.size(); i++)
            table[i] = (char)ordres[i];
        o += table;
        o += signature;
        size_t nb = 0;
        // The number of patterns is the highest order plus one, not the number of orders: {0, 1,
        // 0} writes two. A pattern that is ordered but was never filled is written as zeros, and
        // one above the highest order is left out.
        for (uint8_t x : ordres)
            nb = x + 1u > nb ? x + 1u : nb;
        for (size_t i = 0; i < nb; i++)
            o += i < patterns.size() ? patterns[i] : std::string((size_t)64 * canaux * 4, '\0');
        for (const EchantillonTest &e : echantillons)
            o += e.donnees.substr(0, e.donnees.size() / 2 * 2);
        return o;
    }
};

std::string Sinus(size_t n)
{
    std::string s(n, '\0');
    // One cycle takes 32 samples, so 64 bytes hold two whole cycles and loop without a jump. The
    // amplitude of 100 stays within a signed byte.
    for (size_t i = 0; i < n; i++)
        s[i] = (char)(int8_t)(100.0 * std::sin(6.283185307 * (double)i / 32.0));
    return s;
}

// One sine sample at full volume, looping over its whole length.
ModuleTest UnEchantillon()
{
    ModuleTest m;
    EchantillonTest e;
    e.nom = "sine";
    e.donnees = Sinus(64);
    e.debutBoucle = 0;
    e.longueurBoucle = 32;
    m.echantillons.push_back(e);
    return m;
}

class ModTest : public ModuleImporte {
  protected:
    Boolean Importe(const std::string &octets) { return ImporteAvec(octets, "song.mod", ChargeFichierMod); }
};

} // namespace

// Signatures that do not match a known form give 0 channels, among them a count above 64 and a
// leading zero. A period between two table entries takes the higher pitch: 430 is still 60, but
// 427, just under 428, is already 61. Periods above the table clamp to 36, and those under 28 give
// -1.
TEST(ModSignatures, TheSignatureGivesTheChannelsAndPeriodsTheirPitches)
{
    const struct {
        const char *signature;
        int32_t canaux;
    } cas[] = {{"M.K.", 4}, {"M!K!", 4}, {"FLT4", 4}, {"FLT8", 8}, {"6CHN", 6}, {"9CHN", 9}, {"12CH", 12},
               {"64CH", 64}, {"65CH", 0}, {"3CHN", 0}, {"09CH", 0}, {"\0\0\0\0", 0}, {"MK..", 0}};
    for (const auto &c : cas)
        EXPECT_EQ(CanauxSignatureMod(c.signature), c.canaux) << c.signature;
    const int32_t periodes[][2] = {{428, 60}, {430, 60}, {427, 61}, {381, 62}, {339, 64}, {1712, 36},
                                   {4000, 36}, {214, 72}, {28, 107}, {27, -1}, {0, -1}};
    for (const auto &p : periodes)
        EXPECT_EQ(HauteurPeriodeMod(p[0]), p[1]) << p[0];
}

// Notes prints each note as pitch@start/duration, and a row lasts 10080. Row 8 therefore starts at
// 80640, and the note of row 16 runs to the end of the 64 rows, 48 * 10080 = 483840.
TEST_F(ModTest, NotesLandOnTheirSampleStaffAtTheirRows)
{
    for (const char *signature : {"M.K.", "6CHN", "12CH", "FLT8", ""}) {
        SCOPED_TRACE(signature);
        ModuleTest m = UnEchantillon();
        m.signature = signature;
        // An empty signature selects the layout with 15 samples, which states no channel count, so
        // 4 is set here.
        m.canaux = signature[0] == 0 ? 4 : CanauxSignatureMod(signature);
        const int32_t dernier = m.canaux - 1;
        m.Cellule(0, 0, 0, 1, 428);
        // Sample 0 with a period keeps the channel's current sample, so this note still lands on
        // the "sine" staff.
        m.Cellule(0, 8, 0, 0, 381);
        m.Cellule(0, 16, 0, 0, 339);
        m.Cellule(0, 20, 0, 0, 0, 0xC, 0); // silent from row 20
        m.Cellule(0, 4, dernier, 1, 214);  // the last channel is read too
        m.Cellule(0, 6, dernier, 0, 0, 0xC, 0);
        ASSERT_TRUE(Importe(m.Octets()));
        PorteeHdl p = Portee("sine");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(Notes(p), "60@0/80640 62@80640/80640 64@161280/483840");
        // The last channel plays the sample too: on a staff of its own.
        PorteeHdl autre = Portee(("sine, channel " + std::to_string(m.canaux)).c_str());
        ASSERT_NE(autre, nullptr);
        EXPECT_EQ(Notes(autre), "72@40320/604800");
        const auto notes = NotesDe(p);
        ASSERT_EQ(notes.size(), 3u);
        EXPECT_EQ(notes[0]->velocite, 127);
        // Volume 0 shortens the sounding part and leaves the written duration alone: 4 / 48 is
        // 8.33 percent, kept as 8.
        EXPECT_FLOAT_EQ(notes[2]->longueurJouee, 8.0f) << "4 of 48 rows sound";
        EXPECT_EQ(GetTempoPartition(P()), 125.0f);
    }
}

// A row keeps its length in the score, so a change of ticks per row has to show up as tempo. Going
// from 6 ticks to 3 at row 8 doubles 125 to 250. Parameter 0x7D is 125 and sets the tempo itself,
// which changes nothing here.
TEST_F(ModTest, SpeedAndTempoCommandsBecomeTempoChanges)
{
    ModuleTest m = UnEchantillon();
    m.Cellule(0, 0, 0, 1, 428, 0xF, 0x06);
    m.Cellule(0, 4, 1, 0, 0, 0xF, 0x7D);
    m.Cellule(0, 8, 2, 0, 0, 0xF, 0x03);
    m.Cellule(0, 12, 3, 0, 0, 0xF, 0x00); // changes nothing
    ASSERT_TRUE(Importe(m.Octets()));
    EXPECT_EQ(GetTempoMoment(P(), 0), 125.0f);
    EXPECT_EQ(GetTempoMoment(P(), 4 * 10080), 125.0f);
    EXPECT_EQ(GetTempoMoment(P(), 8 * 10080), 250.0f);
    EXPECT_EQ(GetTempoMoment(P(), 13 * 10080), 250.0f);
}

TEST_F(ModTest, VolumeSlidesCutsAndDelaysShapeTheNotes)
{
    ModuleTest m = UnEchantillon();
    // Channel 1: from volume 0, A40 for three rows: 19, 38, 57, then 64.
    m.Cellule(0, 0, 0, 1, 428, 0xC, 0);
    for (int32_t r = 1; r <= 5; r++)
        m.Cellule(0, r, 0, 0, 0, 0xA, 0x40);
    m.Cellule(0, 6, 0, 0, 428); // ends it
    // A note that stays at volume 0 makes none in the score. This one only ends the note of row 6,
    // which is why two notes are expected from three periods.
    m.Cellule(0, 7, 0, 0, 428, 0xC, 0);
    // Channel 2: a one-row note cut at tick 3, then one delayed by 2 ticks.
    m.Cellule(0, 0, 1, 1, 339, 0xE, 0xC3);
    m.Cellule(0, 1, 1, 0, 381, 0xE, 0xD2);
    m.Cellule(0, 2, 1, 0, 381, 0xC, 0);
    ASSERT_TRUE(Importe(m.Octets()));
    // Each channel on its staff.
    auto notes = NotesDe(Portee("sine"));
    for (const EltPortee *e : NotesDe(Portee("sine, channel 2")))
        notes.push_back(e);
    ASSERT_EQ(notes.size(), 4u) << Notes(Portee("sine"));
    // Ordered by time, then as inserted.
    std::vector<const EltPortee *> slide, cut, delay;
    // Pitch tells the cases apart once the two staves are merged: period 339 gives 64 for the cut,
    // 381 gives 62 for the delay and 428 gives 60 for the slide.
    for (const EltPortee *e : notes)
        (e->hauteur == 64 ? cut : e->hauteur == 62 ? delay : slide).push_back(e);
    ASSERT_EQ(slide.size(), 2u) << "the slid note and the one after it";
    EXPECT_EQ(slide[0]->velocite, 127) << "the slide reached 64";
    EXPECT_EQ(slide[0]->duree, 6u * 10080);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_FLOAT_EQ(cut[0]->longueurJouee, 25.0f);
    ASSERT_EQ(delay.size(), 1u);
    EXPECT_FLOAT_EQ(delay[0]->decalageArpege, 12.0f);

    // The slide stops short: peak 57 gives velocity 114.
    ModuleTest n = UnEchantillon();
    n.Cellule(0, 0, 0, 1, 428, 0xC, 0);
    for (int32_t r = 1; r <= 3; r++)
        n.Cellule(0, r, 0, 0, 0, 0xA, 0x40);
    // Silencing the channel here freezes the peak at 57, and 2 * 57 = 114. Without this row the
    // note would sound on at that volume.
    n.Cellule(0, 4, 0, 0, 0, 0xC, 0);
    ASSERT_TRUE(Importe(n.Octets()));
    const auto une = NotesDe(Portee("sine"));
    ASSERT_EQ(une.size(), 1u);
    EXPECT_EQ(une[0]->velocite, 114);
}

TEST_F(ModTest, ShortSamplesMakeNoInstrumentButKeepTheirPlaceInTheData)
{
    ModuleTest m;
    EchantillonTest court;
    court.nom = "short";
    court.donnees = std::string("\x7f\x7f", 2);
    EchantillonTest suivant;
    suivant.nom = "next";
    suivant.donnees = std::string("\x00\x10\x20\x30\xf0\xe0\x80\x7f", 8);
    suivant.longueurBoucle = 40; // reaches past the data: cut to them
    m.echantillons = {court, suivant};
    m.Cellule(0, 0, 0, 1, 428);
    m.Cellule(0, 1, 0, 2, 428);
    ASSERT_TRUE(Importe(m.Octets()));
    EXPECT_EQ(Portee("short"), nullptr);
    PorteeHdl p = Portee("next");
    ASSERT_NE(p, nullptr);
    const EchantillonDgit *e = Echantillon(p);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->frequence, 0x56220000u);
    EXPECT_EQ(e->noteRacine, 77);
    EXPECT_EQ(e->finBoucle & 0xFFFFFF, 8u);
    ASSERT_EQ(e->longueur, 9u) << "the loop reaches the end: one sample more";
    // Signed bytes become unsigned by adding 0x80: 0x00 turns into 0x80, 0xF0 into 0x70 and 0x80
    // into 0x00. The last 0xFF repeats the final sample. Had the bytes of "short" not been
    // skipped, the data would begin with two 0xFF.
    const uint8_t attendu[] = {0x80, 0x90, 0xA0, 0xB0, 0x70, 0x60, 0x00, 0xFF, 0xFF};
    EXPECT_EQ(memcmp((const uint8_t *)e + kEnteteEchantillonDgit, attendu, sizeof attendu), 0);
    EXPECT_EQ(Notes(p), "60@10080/635040") << "sample 1's note makes nothing" << (*P())->nbPortees;

    // An empty loop is no loop.
    m.echantillons[1].debutBoucle = 4;
    m.echantillons[1].longueurBoucle = 4;
    ASSERT_TRUE(Importe(m.Octets()));
    e = Echantillon(Portee("next"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->debutBoucle, 0);
    EXPECT_EQ(e->finBoucle & 0xFFFFFF, 0u);
    EXPECT_EQ(e->longueur, 8u);
}

TEST_F(ModTest, FinetuneResamplesAnEighthOfASemitoneAStep)
{
    ModuleTest m = UnEchantillon();
    m.echantillons[0].donnees = Sinus(4000);
    m.echantillons[0].longueurBoucle = 0;
    // The finetune is a signed nibble, so 8 means -8.
    m.echantillons[0].finetune = 8; // -8
    m.Cellule(0, 0, 0, 1, 428);
    ASSERT_TRUE(Importe(m.Octets()));
    const EchantillonDgit *e = Echantillon(Portee("sine"));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->frequence, 0x56220000u);
    // 1445068800 / 65536 is 22050, so the ratio reduces to 1.007246412 to the power 8, about
    // 1.0595 or one semitone. The lower-pitched sample needs more points at the fixed rate: about
    // 4238 for 4000, far enough apart for a tolerance of 15.
    const double rapport = 22050.0 / (1445068800.0 * std::pow(1.007246412, -8) / 65536.0);
    EXPECT_NEAR((double)e->longueur, 4000.0 * rapport, 15.0);
}

TEST_F(ModTest, TruncatedAndDamagedModulesImportOrFail)
{
    ModuleTest m = UnEchantillon();
    m.ordres = {0, 1, 0};
    m.Cellule(0, 0, 0, 1, 428, 0xF, 3);
    m.Cellule(0, 2, 1, 1, 381, 0xE, 0x62);
    m.Cellule(0, 3, 2, 1, 339, 0xB, 2);
    m.Cellule(1, 0, 3, 1, 214, 0xD, 0x10);
    m.Cellule(1, 5, 0, 1, 214, 0xE, 0xE3);
    const std::string octets = m.Octets();

    // The first cut falls inside the order table, the second drops only the last byte of sample
    // data. Both must fail with the same read error.
    ASSERT_FALSE(Importe(octets.substr(0, 1000)));
    EXPECT_STREQ(GetDernierRapportErreur(), "Lecture d'octet impossible\n");
    ASSERT_FALSE(Importe(octets.substr(0, octets.size() - 1)));
    EXPECT_STREQ(GetDernierRapportErreur(), "Lecture d'octet impossible\n");

    for (size_t n = 0; n < octets.size(); n += 64)
        Importe(octets.substr(0, n));
    // The fixed seed gives the same 500 damaged copies on every run. Their results are not
    // checked, since a changed byte may still leave a readable module; what counts is that the
    // import returns.
    std::mt19937 alea(229);
    for (int32_t k = 0; k < 500; k++) {
        std::string copie = octets;
        for (int32_t j = 0; j < 8; j++)
            copie[alea() % copie.size()] = (char)alea();
        Importe(copie);
    }
    // A header that claims 128 patterns of 64 channels finds too few bytes.
    m.signature = "64CH";
    m.canaux = 64;
    std::string hostile = m.Octets().substr(0, 1084);
    // Byte 952 is the first order, so pattern 127 implies 128 patterns of 64 * 64 * 4 = 16384
    // bytes, about 2 MB, against the 2916 bytes that follow the header. The patterns built earlier
    // for 4 channels play no part, because only the first 1084 bytes are kept.
    hostile[952] = (char)127;
    hostile.resize(4000);
    EXPECT_FALSE(Importe(hostile));
}

}  // namespace bre_mod_test
