// SoundFont 2 banks into sample sets: banks written by the test with the
// generators each case needs, their zones listed and loaded (tuning, root
// keys, envelopes, offsets, loops), damaged indices, and the conversion of
// a whole bank into instrument files, TimGM6mb's counted by an outside
// RIFF reader.
#include "SSELDGITSoundFont.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BrePlayKit.h"
#include "BreProgression.h"
#include "ChildProcess.h"
#include "EchantillonTestSupport.h"
#include "FenetresDocumentTestSupport.h"
#include "FenetresTestSupport.h"
#include "InstrumentUtilisateur.h"
#include "Memory.h"
#include "MpegTestSupport.h"
#include "Paths.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "SSELDGIT.h"
#include "SSELDGITFichiers.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace sseldgit_sound_font_test {

namespace {

// Builds small sound banks as bytes, writes them to temporary files and checks what the import
// code makes of them. A case describes instruments and samples in a Banque, whose Ecrit produces
// the file that Lue opens, and the listing and loading calls then work from the tables and the
// still open file. Loads land in the sample set being edited, a shared state that EditionSF2 opens
// before a test and closes after it. The dialog cases script the user's actions through globals
// read by JoueTour. Conversion cases instead run from the bank's directory and examine the
// instrument files left on disk.
typedef std::vector<uint8_t> Octets;

// One generator as it stands in the file, a number and a 16-bit amount. The amount is held signed
// because tunings and envelope times may be negative; ranges and sample indices go through the
// same field with their bits unchanged.
struct Gen {
    uint16_t numero;
    int16_t valeur;
};

// Frame positions are absolute in the bank's sample data, loop points included, as the sample
// headers store them. The loaded header counts from the sample's own first frame instead, so
// expected values are differences: a loop start of 300 in a sample starting at 100 loads as 200.
struct Sample {
    const char *nom;
    uint32_t debut, fin, debutBoucle, finBoucle, hz;
    uint8_t cle;
};

// Each inner vector is one zone, its generators kept in the order given. An instrument may have no
// zone; it still gets its record, which then shares its first zone index with the next record.
struct Inst {
    const char *nom;
    std::vector<std::vector<Gen>> zones;
};

// Packs a key or velocity range with the low bound in the low byte: Plage(64, 127) is 0x7F40.
// Bounds up to 127 keep the top bit clear, so the cast to int16_t in the cases leaves the value
// positive.
uint16_t Plage(int bas, int haut) { return (uint16_t)(bas | haut << 8); }

// A bank of the instruments over the samples, whose data are `frames`
// words counting up from 0. `brut` changes the instrument level as written
// (bag and generator indices), for damaged banks.
struct Banque {
    std::vector<Inst> instruments;
    std::vector<Sample> samples;
    uint32_t frames = 2000;
    std::vector<uint16_t> ibagForce; // when given, written instead
    // Entry k replaces the first zone index of instrument k; instruments beyond the vector's
    // length keep the computed one. The closing record is not affected.
    std::vector<uint16_t> instForce; // the instruments' first zones, likewise

    // Serialises the bank in memory, each chunk opened by debut and closed by fin once its
    // contents are known. Records have an even size (22 bytes for inst, 4 for ibag and igen, 10
    // for imod, 46 for shdr, 2 for a sample word), so no RIFF padding byte is needed. A new record
    // of odd length would need one.
    Octets Octets_() const
    {
        Octets o;
        auto u8 = [&](unsigned v) { o.push_back((uint8_t)v); };
        auto u16 = [&](unsigned v) {
            u8(v & 0xFF);
            u8(v >> 8 & 0xFF);
        };
        auto u32 = [&](uint32_t v) {
            u16(v & 0xFFFF);
            u16(v >> 16);
        };
        // Names take exactly 20 bytes, filled with zeros. A name of 20 characters or more leaves
        // no terminator in the field, which is what the long name case relies on.
        auto nom = [&](const char *n) {
            for (int i = 0; i < 20; i++)
                u8(i < (int)strlen(n) ? (unsigned char)n[i] : 0);
        };
        // Writes the identifier and a zero size, then returns the offset of the first content
        // byte. fin needs that offset to find the size field in the four bytes before it.
        auto debut = [&](const char *id) {
            o.insert(o.end(), id, id + 4);
            u32(0);
            return o.size();
        };
        // The size counts what follows the size field, in little-endian order. Nested chunks must
        // be closed from the inside out, since the outer size includes the inner chunks.
        auto fin = [&](size_t d) {
            const uint32_t n = (uint32_t)(o.size() - d);
            for (int i = 0; i < 4; i++)
                o[d - 4 + i] = (uint8_t)(n >> 8 * i);
        };
        const size_t riff = debut("RIFF");
        o.insert(o.end(), {'s', 'f', 'b', 'k'});
        const size_t sdta = debut("LIST");
        o.insert(o.end(), {'s', 'd', 't', 'a'});
        const size_t smpl = debut("smpl");
        // Each word equals its frame number, so the first word of a loaded sample tells where
        // reading began. The mask keeps the values non-negative as 16-bit samples; beyond frame
        // 32767 they start again at 0.
        for (uint32_t i = 0; i < frames; i++)
            u16(i & 0x7FFF);
        fin(smpl);
        fin(sdta);
        const size_t pdta = debut("LIST");
        o.insert(o.end(), {'p', 'd', 't', 'a'});
        size_t c = debut("inst");
        // Running count of zones over all instruments. It gives each instrument its first zone,
        // and the closing record the end of the last instrument's zones.
        uint32_t bag = 0;
        std::vector<uint16_t> bags;
        std::vector<Gen> gens;
        for (size_t k = 0; k < instruments.size(); k++) {
            const Inst &i = instruments[k];
            nom(i.nom);
            u16(k < instForce.size() ? instForce[k] : bag);
            for (const auto &z : i.zones) {
                // A zone records where its generators begin; its end is the beginning of the next
                // zone. The index must therefore be taken before the generators are appended.
                bags.push_back((uint16_t)gens.size());
                gens.insert(gens.end(), z.begin(), z.end());
                bag++;
            }
        }
        // An instrument's zones end where the next record's begin, so the table needs this closing
        // record. It is not an instrument.
        nom("EOI");
        u16(bag);
        fin(c);
        // Closing entry, without which the last zone's generators would have no end.
        bags.push_back((uint16_t)gens.size());
        // The forced table replaces the whole list, closing entry included, so it must carry one
        // more entry than the zones it describes.
        if (!ibagForce.empty())
            bags = ibagForce;
        c = debut("ibag");
        for (uint16_t b : bags) {
            u16(b);
            u16(0);
        }
        fin(c);
        // No modulators are used; one zeroed 10-byte closing record fills the table, and the zones
        // all give modulator index 0.
        c = debut("imod");
        for (int i = 0; i < 10; i++)
            u8(0);
        fin(c);
        c = debut("igen");
        for (const Gen &g : gens) {
            u16(g.numero);
            u16((uint16_t)g.valeur);
        }
        u16(0);
        u16(0);
        fin(c);
        c = debut("shdr");
        for (const Sample &s : samples) {
            nom(s.nom);
            u32(s.debut);
            u32(s.fin);
            u32(s.debutBoucle);
            u32(s.finBoucle);
            u32(s.hz);
            u8(s.cle);
            // Pitch correction 0, no linked sample, then type 1, a mono sample.
            u8(0);
            u16(0);
            u16(1);
        }
        nom("EOS");
        // With the 20-byte name these zeros bring the closing record to the 46 bytes of a sample
        // header.
        for (int i = 0; i < 26; i++)
            u8(0);
        fin(c);
        fin(pdta);
        fin(riff);
        return o;
    }

    std::string Ecrit(const char *nomFichier = "bank.sf2") const
    {
        const std::string chemin = CheminTemporaire(nomFichier);
        EXPECT_TRUE(EcritOctetsFichier(chemin, Octets_()));
        return chemin;
    }
};

// Sample 0: frames 100..1100, looped 300..800, recorded at key 72.
const Sample kSample = {"Tone", 100, 1100, 300, 800, 44100, 72};

// The bank's tables read from its file (kept open for the loads).
struct Lue {
    // The zones and loads refer to these tables and to the open file, so a Lue must stay alive
    // until its last load is done.
    TablesSoundFont tables;
    FILE *f = nullptr;
    explicit Lue(const std::string &chemin)
    {
        f = fopen(chemin.c_str(), "rb");
        EXPECT_TRUE(f);
        // A refused file has already been closed by the reader. Dropping the pointer keeps the
        // destructor from closing it a second time, and lets tests check f to know whether the
        // tables were read.
        if (f && !LitTablesSoundFont(f, &tables))
            f = nullptr;
    }
    ~Lue()
    {
        if (f)
            fclose(f);
    }
    // With detaille there is one row a zone, otherwise one row an instrument. choisi is the
    // instrument whose rows start selected; the default -1 matches none.
    ListeZonesSF2 Liste(Boolean detaille = true, int16_t choisi = -1)
    {
        ListeZonesSF2 l;
        ConstruitListeZonesSF2(nullptr, detaille, choisi, tables.NbInstruments(), &tables, &l);
        return l;
    }
};

// Keeps a sample set open for editing during each test, since loaded zones are installed into that
// set. Error reports are reset first, so what a test reads afterwards comes from its own calls.
struct EditionSF2 : ::testing::Test {
    std::unique_ptr<Instrument> ins{new Instrument()};
    void SetUp() override
    {
        RemetAZeroRapportsErreurs();
        ins->echantillonsCharges = 1;
        ASSERT_TRUE(DebutEditionSamples(nullptr, ins.get()));
    }
    void TearDown() override
    {
        // A test may have ended the edition already, so it is closed only if a set is still
        // attached. The samples are released after that, not while the edition still refers to
        // them.
        if (GetEtatEditionSamples()->ensemble)
            FinEditionSamples(nullptr, ins.get());
        LibereEchantillonsInstrument(ins.get());
    }
    // Courant, Entete and Zone follow the edition's current index at the time of the call. After
    // several loads in one test they show the current sample, not the first one loaded.
    Handle Courant() const { return EchantillonEdition(GetEtatEditionSamples()->courant); }
    EchantillonDgit Entete() const { return EnteteDe(Courant()); }
    const ZoneEchantillon &Zone() const { return ins->modele.zones[GetEtatEditionSamples()->courant]; }
    // Loads the bank's one listed zone.
    void ChargeSeule(const Banque &b)
    {
        Lue l(b.Ecrit());
        ASSERT_TRUE(l.f);
        ListeZonesSF2 liste = l.Liste();
        ASSERT_EQ(liste.zones.size(), 1u);
        ASSERT_TRUE(ChargeZoneSF2(&liste.zones[0], nullptr, l.f, l.tables.positionSmpl, &l.tables));
    }
};

// One instrument with one zone over kSample. Callers alter the returned bank to damage a single
// detail while the rest stays valid.
Banque UneZone(std::vector<Gen> gens)
{
    Banque b;
    b.samples = {kSample};
    b.instruments = {{"Lead", {gens}}};
    return b;
}

TEST(TablesSoundFont, OtherFilesAreRefusedAndClosed)
{
    const std::string chemin = CheminTemporaire("a.wav");
    ASSERT_TRUE(EcritWav(chemin, std::vector<int16_t>(100, 1), 1, 22050));
    FILE *f = fopen(chemin.c_str(), "rb");
    ASSERT_TRUE(f);
    TablesSoundFont t;
    // The test does not close f itself: a refusal includes closing the file.
    EXPECT_FALSE(LitTablesSoundFont(f, &t));
}

TEST(TablesSoundFont, ReadsTheInstrumentLevel)
{
    Banque b;
    b.samples = {kSample, {"Second", 1100, 1900, 1200, 1800, 22050, 60}};
    b.instruments = {{"Piano with a long name!", {{{53, 0}}, {{43, (int16_t)Plage(0, 59)}, {53, 1}}}}};
    Lue l(b.Ecrit());
    ASSERT_TRUE(l.f);
    EXPECT_TRUE(TablesSoundFontCompletes(&l.tables));
    // The closing records written after the instruments and the samples are left out of both
    // counts.
    EXPECT_EQ(l.tables.NbInstruments(), 1);
    EXPECT_EQ(l.tables.NbSamples(), 2);
    EXPECT_STREQ(l.tables.inst[0].nom, "Piano with a long n") << "cut to 19 characters";
    EXPECT_EQ(l.tables.shdr[1].frequence, 22050u);
    EXPECT_EQ(l.tables.shdr[1].cleOriginale, 60);
    // 12 bytes of RIFF header and form type, 12 of LIST header and list type, then the 8-byte smpl
    // header: the sample words start at byte 32. Their size is 2000 frames of 2 bytes.
    EXPECT_EQ(l.tables.positionSmpl, 12 + 12 + 8);
    EXPECT_EQ(l.tables.octetsSmpl, 4000u);
}

TEST(ListeZonesSF2Test, DetailedRowsAndOneRowAnInstrument)
{
    Banque b;
    b.samples = {kSample};
    // The global zone (no sample) lists nothing and reaches no other zone.
    b.instruments = {{"Strings", {{{43, (int16_t)Plage(10, 20)}, {38, 0}},
                                  {{43, (int16_t)Plage(0, 59)}, {53, 0}},
                                  {{44, (int16_t)Plage(64, 127)}, {53, 0}}}},
                     {"Oboe", {{{53, 0}, {58, 60}}}}};
    Lue l(b.Ecrit());
    ListeZonesSF2 d = l.Liste(true, 0);
    ASSERT_EQ(d.zones.size(), 3u);
    EXPECT_EQ(d.zones[0].toucheBasse, 0);
    EXPECT_EQ(d.zones[0].toucheHaute, 59);
    // -12000 is the value without a release generator; had the global zone applied, this would be
    // 0.
    EXPECT_EQ(d.zones[0].relache, -12000) << "the global zone's release is not applied";
    EXPECT_EQ(d.zones[1].toucheHaute, 127);
    EXPECT_EQ(d.zones[1].velociteBasse, 64);
    // The first listed zone of an instrument is marked, and its label carries the instrument's
    // name. Later ones have blanks there.
    EXPECT_EQ(d.zones[0].premiere, 1);
    EXPECT_EQ(d.zones[1].premiere, 0);
    EXPECT_EQ(d.selection, (std::vector<uint8_t>{1, 1, 0})) << "every zone of the instrument chosen";
    EXPECT_EQ(std::string(d.zones[0].libelle).rfind("Strings Tone (", 0), 0u) << d.zones[0].libelle;
    EXPECT_EQ(std::string(d.zones[1].libelle).rfind("       Tone (", 0), 0u) << d.zones[1].libelle;
    EXPECT_NE(std::string(d.zones[1].libelle).find(" vel[64,127]"), std::string::npos);
    // By instrument, the same bank gives two rows, and choosing instrument 1 selects the second.
    ListeZonesSF2 p = l.Liste(false, 1);
    ASSERT_EQ(p.zones.size(), 2u);
    EXPECT_EQ(p.zones[1].instrument, 1);
    EXPECT_EQ(p.selection, (std::vector<uint8_t>{0, 1}));
}

// Root keys: the recorded key unless an overriding one is given, in either
// order; the coarse tune lowers it.
TEST_F(EditionSF2, RootKeysTuningAndRates)
{
    const struct {
        std::vector<Gen> gens;
        int racine;
        uint32_t hz;
    } kCas[] = {
        {{{53, 0}}, 72, 44100},
        {{{58, 60}, {53, 0}}, 60, 44100},
        {{{53, 0}, {58, 60}}, 60, 44100},
        {{{58, 60}, {51, 2}, {53, 0}}, 58, 44100},
        // +100 cents on 44100 Hz is 46722 Hz, which the set keeps at 48000.
        {{{52, 100}, {53, 0}}, 72, 48000},
    };
    for (const auto &c : kCas) {
        SCOPED_TRACE(c.racine);
        ChargeSeule(UneZone(c.gens));
        EXPECT_EQ(Entete().noteRacine, c.racine);
        EXPECT_EQ(UnpackSampleRate(Entete().frequence), c.hz);
    }
    // Uses the sample left by the last case: 1000 frames resampled from 46722 to 48000 Hz make
    // about 1027. The tolerance of 8 frames leaves room for the resampler's edges.
    EXPECT_NEAR((double)Entete().longueur, 1000.0 * 48000 / 46722, 8.0);
}

// A time in timecents is 2^(t/1200) seconds, and the rate is inverse to it. 0 is 1 s and gives
// 163; 1200 is 2 s and gives half, cut to 81. -12000 is about 1 ms, which would give over 160000
// and is held at 9000.
TEST(TauxEnveloppe, TimecentsBecomeRatesUpToTheCap)
{
    EXPECT_EQ(TauxEnveloppeSF2(-12000), 9000);
    EXPECT_EQ(TauxEnveloppeSF2(0), 163);
    EXPECT_EQ(TauxEnveloppeSF2(1200), 81);
}

TEST_F(EditionSF2, EnvelopesLoopsAndOffsets)
{
    // Looped (mode 1), the release of 1 s, the decay used as the sustain
    // dies away.
    ChargeSeule(UneZone({{54, 1}, {38, 0}, {37, 1000}, {36, 1200}, {53, 0}}));
    // 1100 - 100 frames; the loop 300..800 becomes 200..700 in the same way.
    EXPECT_EQ(Entete().longueur, 1000u);
    EXPECT_EQ(Entete().debutBoucle, 200);
    // Only the low 24 bits are compared as the loop's end.
    EXPECT_EQ(Entete().finBoucle & 0xFFFFFF, 700u);
    EXPECT_EQ(Zone().valeurs[2], 1) << "loop on";
    EXPECT_EQ(Zone().valeurs[1], 163);
    EXPECT_EQ(Zone().valeurs[0], 81);
    EXPECT_EQ(Zone().limite, 9999);
    EXPECT_EQ(Mots16(Courant())[0], 100) << "the sample's first frame";

    // Start and loop-start offsets of 10: the same loop counted from the
    // first frame installed.
    ChargeSeule(UneZone({{54, 1}, {0, 10}, {2, 10}, {53, 0}}));
    // Reading starts at frame 110, so 990 frames remain. The loop start moves to 310, which is
    // still 200 from the new first frame.
    EXPECT_EQ(Entete().longueur, 990u);
    EXPECT_EQ(Entete().debutBoucle, 200);
    EXPECT_EQ(Mots16(Courant())[0], 110);

    // A start offset past the sample reads from its start; mode 0 has no
    // loop, and the release defaults to the cap.
    ChargeSeule(UneZone({{0, 5000}, {53, 0}}));
    EXPECT_EQ(Entete().longueur, 1000u);
    EXPECT_EQ(Mots16(Courant())[0], 100);
    EXPECT_EQ(Entete().debutBoucle, 0);
    EXPECT_EQ(Entete().finBoucle, 0u);
    EXPECT_EQ(Zone().valeurs[2], 0);
    EXPECT_EQ(Zone().valeurs[1], 9000);
    EXPECT_EQ(Zone().valeurs[0], 0) << "no decay while the sustain holds";

    // Mode 3 keeps the loop, off.
    ChargeSeule(UneZone({{54, 3}, {53, 0}}));
    EXPECT_EQ(Entete().debutBoucle, 200);
    EXPECT_EQ(Zone().valeurs[2], 0);
}

// Indices outside their tables, and samples holding nothing, list no zone
// and read nothing.
TEST_F(EditionSF2, DamagedIndicesListNothing)
{
    // The bank has one sample, so index 7 lies outside the table.
    Banque sampleAbsent = UneZone({{53, 7}});
    Banque sampleVide = UneZone({{53, 0}});
    sampleVide.samples[0].fin = 50; // before its start
    Banque bagsHors = UneZone({{53, 0}});
    bagsHors.ibagForce = {0, 900}; // generators past the table
    Banque bagsInverses = UneZone({{53, 0}});
    // The zone's generators would begin at 1 and end at 0.
    bagsInverses.ibagForce = {1, 0};
    for (const Banque *b : {&sampleAbsent, &sampleVide, &bagsHors, &bagsInverses}) {
        Lue l(b->Ecrit());
        // The tables themselves are accepted in all four cases; the damage shows up when the zones
        // are listed.
        ASSERT_TRUE(l.f);
        EXPECT_TRUE(l.Liste().zones.empty());
    }
    // Instruments that point back at zones already read, and zones that
    // point back at generators already walked, add nothing: each is read
    // once, so a damaged table costs no more than its length.
    Banque retours;
    retours.samples = {kSample};
    retours.instruments = {{"A", {{{53, 0}}, {{53, 0}}}}, {"B", {}}, {"C", {}}};
    // A owns zones 0 and 1. B now runs from 2 back to 0, and C from 0 to the closing 2, which are
    // A's zones again.
    retours.instForce = {0, 2, 0}; // C points back at A's zones
    Lue r(retours.Ecrit());
    ListeZonesSF2 zones = r.Liste();
    ASSERT_EQ(zones.zones.size(), 2u);
    EXPECT_EQ(zones.zones[0].instrument, 0);
    EXPECT_EQ(zones.zones[1].instrument, 0);
    Banque generateurs = UneZone({{53, 0}});
    generateurs.instruments[0].zones = {{{53, 0}}, {{53, 0}}, {{53, 0}}};
    // Zone 0 walks generator 0, zone 1 runs backwards from 1 to 0, and zone 2 returns to generator
    // 0. Just the first is listed.
    generateurs.ibagForce = {0, 1, 0, 1};
    Lue g(generateurs.Ecrit());
    EXPECT_EQ(g.Liste().zones.size(), 1u);
    // A zone past the sample data: the read error, nothing installed.
    Banque dehors = UneZone({{53, 0}});
    // The indices are consistent, so the zone is still listed; the end at frame 90000, in a bank
    // of 2000 frames, is met when the data are read.
    dehors.samples[0].fin = 90000;
    Lue l(dehors.Ecrit());
    ListeZonesSF2 liste = l.Liste();
    ASSERT_EQ(liste.zones.size(), 1u);
    EXPECT_FALSE(ChargeZoneSF2(&liste.zones[0], nullptr, l.f, l.tables.positionSmpl, &l.tables));
    EXPECT_STREQ(GetDernierRapportErreur(), "Import SoundFont read error");
    EXPECT_EQ(Entete().longueur, 0u);
}

// Leading dots are dropped and both kinds of slash become underscores. "../../etc/x" loses its
// first two dots, then each slash is replaced, giving "_.._etc_x". A name with nothing left, such
// as "..", becomes "Instrument".
TEST(NomFichierInstrument, NamesStayInTheirFolder)
{
    const struct {
        const char *nom, *attendu;
    } kCas[] = {{"Piano 1", "Piano 1"}, {"../../etc/x", "_.._etc_x"}, {"..", "Instrument"},
                {"a/b\\c", "a_b_c"},     {".hidden", "hidden"},        {"", "Instrument"}};
    for (const auto &c : kCas) {
        char sortie[64];
        NomFichierInstrumentSF2(c.nom, sortie, sizeof sortie);
        EXPECT_STREQ(sortie, c.attendu) << c.nom;
    }
}

// ---- The zone choice of the sample import ----

// One turn of the zone dialog: what to do to its list, then the item.
enum Geste { kRien, kToutes, kSauf0, kLigne0 };
struct Tour {
    Geste geste;
    int16_t item;
};
// The dialog hook is a plain function without access to the fixture, so the script and what it
// observes pass through these globals. Importe resets them before each run.
std::vector<Tour> gTours;
size_t gTour;
std::vector<int> gLignes; // the list's rows at each turn

// Searches the open lists from the last to the first and returns null when the dialog owns none.
ListHandle ListeDe(DialogPtr d)
{
    DialogPtr proprietaire = nullptr;
    ListHandle l = nullptr;
    for (int32_t i = GetNbListesOuvertes() - 1; i >= 0; i--)
        if (GetListeOuverte(i, &proprietaire, &l) && proprietaire == d)
            return l;
    return nullptr;
}

void JoueTour(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    // Once the script is used up, item 2 cancels the dialog. A dialog that stays open longer than
    // expected thus ends the test instead of hanging it, and gTour shows the extra turn.
    const Tour t = gTour < gTours.size() ? gTours[gTour] : Tour{kRien, 2};
    gTour++;
    ListHandle l = ListeDe(c->dialogue);
    // The row count is taken before the gesture and the item, so it shows the list as the previous
    // turn left it. -1 stands for a dialog without a list.
    gLignes.push_back(l ? GetNbLignesListe(l) : -1);
    if (l && t.geste == kToutes)
        SelectToutesLignes(l);
    if (l && t.geste == kSauf0) {
        Cell zero;
        zero.v = 0;
        zero.h = 0;
        LSetSelect(false, zero, l);
    }
    if (l && t.geste == kLigne0) {
        DeselectToutesLignes(l);
        SelectLigne(l, 0);
    }
    SetChoixDialogueForce(t.item, 0);
}

// Adds a virtual display, the windows and the scripted dialog to the editing fixture. The hook is
// set before any import and removed afterwards, so that later dialogs do not run a finished
// script.
struct ChoixZones : EditionSF2 {
    XvfbDisplay x;
    void SetUp() override
    {
        OuvreFenetresDocuments(x);
        SetProgressionMasquee(true);
        ProcIdleDialogue = JoueTour;
        EditionSF2::SetUp();
    }
    void TearDown() override
    {
        EditionSF2::TearDown();
        ProcIdleDialogue = nullptr;
        FermeToutesFenetres();
    }
    // Runs one import with one Tour for each pass of the dialog. In the scripts item 1 accepts, 2
    // cancels and 5 switches between the detailed and the instrument list. The result is false
    // after a cancel.
    bool Importe(const std::string &chemin, std::vector<Tour> tours)
    {
        gTours = std::move(tours);
        gTour = 0;
        gLignes.clear();
        return ImporteCheminEchantillon(nullptr, chemin.c_str());
    }
    int Pleins() const
    {
        int n = 0;
        // An allocated slot may still be empty, so a slot counts only when its sample has frames.
        for (int16_t k = 0; k < 256; k++)
            n += EchantillonEdition(k) && EnteteDe(EchantillonEdition(k)).longueur > 0;
        return n;
    }
};

TEST_F(ChoixZones, AtMost256ZonesAreTaken)
{
    Banque b;
    b.samples = {kSample};
    Inst grand{"Big", {}};
    // One zone more than the limit. Each covers a single key from 1 to 127, and the keys repeat
    // after 127 zones, so the zones are not distinct by range.
    for (int k = 0; k < 257; k++)
        grand.zones.push_back({{43, (int16_t)Plage(k % 127 + 1, k % 127 + 1)}, {53, 0}});
    b.instruments = {grand};
    // All 257: the warning, and the dialog stays; one fewer is taken.
    ASSERT_TRUE(Importe(b.Ecrit(), {{kToutes, 1}, {kSauf0, 1}}));
    EXPECT_EQ(gTour, 2u);
    EXPECT_EQ(gLignes.at(0), 257);
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "Please don't select more than 256 samples");
    EXPECT_EQ(Pleins(), 256);
}

TEST_F(ChoixZones, SwitchingToTheDetailedListSelectsTheWholeInstrument)
{
    Banque b;
    b.samples = {kSample};
    // "Empty" names no sample, so it has no row in either list. Row 0 is therefore instrument 1,
    // which catches any confusion of row and instrument numbers.
    b.instruments = {{"Empty", {{{43, (int16_t)Plage(0, 127)}}}},
                     {"Two", {{{43, (int16_t)Plage(0, 59)}, {53, 0}}, {{43, (int16_t)Plage(60, 127)}, {53, 0}}}},
                     {"One", {{{53, 0}}}}};
    // Row 0 of the detailed list is the first zone of "Two"; by instrument
    // it is that instrument's row, and back in detail both its zones.
    ASSERT_TRUE(Importe(b.Ecrit(), {{kLigne0, 5}, {kRien, 5}, {kRien, 1}}));
    // Three zones, two instruments, then three zones again.
    EXPECT_EQ(gLignes, (std::vector<int>{3, 2, 3}));
    EXPECT_EQ(Pleins(), 2);
    EXPECT_EQ(EnteteDe(EchantillonEdition(0)).noteHaute, 59);
    EXPECT_EQ(EnteteDe(EchantillonEdition(1)).noteHaute, 127);

    // Cancel loads nothing.
    ASSERT_FALSE(Importe(b.Ecrit(), {{kLigne0, 2}}));
    // The two samples of the first import are still there.
    EXPECT_EQ(Pleins(), 2);
}

// ---- Whole banks ----

std::vector<std::string> Fichiers(const std::string &dossier)
{
    std::vector<std::string> n;
    DIR *d = opendir(dossier.c_str());
    if (!d)
        return n;
    while (dirent *e = readdir(d))
        if (e->d_name[0] != '.')
            n.push_back(e->d_name);
    closedir(d);
    std::sort(n.begin(), n.end());
    return n;
}

// Prepares the folder table and keeps the path of the sounds folder, to which tests append names
// directly. The set-up works from the installation's directory for InitDossiers, then returns to
// the directory it came from.
struct Conversion : ::testing::Test {
    std::string sons;
    void SetUp() override
    {
        SetProgressionMasquee(true);
        RemetAZeroRapportsErreurs();
        // The folder table as the program makes it at start-up, from the
        // installation's folder (the build's).
        char ici[4096];
        ASSERT_NE(getcwd(ici, sizeof ici), nullptr);
        const char *installation = getenv("BREVANO_BINARY_DIR");
        ASSERT_EQ(chdir(installation ? installation : "."), 0);
        char message[256] = "";
        InitDossiers(message);
        LitPathUser();
        ASSERT_EQ(chdir(ici), 0);
        char c[kTeloMaxFolderPath + 1];
        ASSERT_TRUE(GetCheminDossier(kDosSons, c, sizeof c));
        sons = c;
    }
    // The converter receives a bare file name, so the working directory is first moved to the
    // bank's folder and stays there after the call. chemin must contain a slash.
    void Convertit(const std::string &chemin)
    {
        const size_t barre = chemin.rfind('/');
        ASSERT_EQ(chdir(chemin.substr(0, barre).c_str()), 0);
        ImporteSoundFontDossier(chemin.substr(barre + 1).c_str());
    }
};

TEST_F(Conversion, EveryInstrumentBecomesAFileThatLoadsBack)
{
    Banque b;
    b.samples = {kSample, {"Low", 1100, 1900, 1200, 1800, 22050, 48}};
    b.instruments = {{"Piano", {{{43, (int16_t)Plage(0, 59)}, {53, 1}}, {{43, (int16_t)Plage(60, 127)}, {53, 0}}}},
                     {"piano", {{{53, 0}}}},
                     {"../Up", {{{53, 1}}}},
                     {"Empty", {{{43, (int16_t)Plage(0, 127)}}}}};
    Convertit(b.Ecrit("My'Bank.sf2"));
    // The folder takes the bank's name without its extension, the apostrophe replaced by a space.
    const std::string dossier = sons + "My Bank/";
    // Duplicates numbered whatever their case; no name leaves the folder;
    // an instrument of no zone writes nothing.
    EXPECT_EQ(Fichiers(dossier), (std::vector<std::string>{"Piano.mui", "_Up.mui", "piano-2.mui"}));
    // The sounds folder itself holds nothing but the bank's folder, so "../Up" did not write
    // beside it.
    EXPECT_EQ(Fichiers(sons), (std::vector<std::string>{"My Bank"}));
    std::unique_ptr<Instrument> lu(new Instrument());
    char nom[kTailleNomMui] = "";
    ASSERT_TRUE(ChargeInstrumentUtilisateur((dossier + "Piano.mui").c_str(), lu.get(), nom));
    EXPECT_STREQ(nom, "Piano");
    EXPECT_EQ(lu->modele.nbZones, 2);
    // Samples keep the order of the zones, not that of the sample table: the lower zone uses
    // "Low", sample 1 with key 48, and the upper one sample 0 with key 72.
    Handle bas = lu->modele.echantillons[0][0], haut = lu->modele.echantillons[0][1];
    ASSERT_TRUE(bas && haut);
    EXPECT_EQ(EnteteDe(bas).noteRacine, 48);
    EXPECT_EQ(EnteteDe(bas).noteHaute, 59);
    EXPECT_EQ(EnteteDe(haut).noteRacine, 72);
    EXPECT_EQ(EnteteDe(haut).noteHaute, 127);
    LibereEchantillonsInstrument(lu.get());
}

// Conversion and the instrument dialog share one editing state. An open edition must make the
// conversion stop before it writes anything, and must still hold its own set afterwards.
TEST_F(Conversion, NothingIsConvertedWhileASetIsEdited)
{
    std::unique_ptr<Instrument> edite(new Instrument());
    edite->echantillonsCharges = 1;
    ASSERT_TRUE(DebutEditionSamples(nullptr, edite.get()));
    Convertit(UneZone({{53, 0}}).Ecrit("Edited.sf2"));
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("Close the instrument dialog"), std::string::npos);
    EXPECT_TRUE(Fichiers(sons).empty());
    EXPECT_EQ(GetEtatEditionSamples()->ensemble, edite.get()) << "the edition goes on";
    FinEditionSamples(nullptr, edite.get());
    LibereEchantillonsInstrument(edite.get());
}

TEST_F(Conversion, TimGM6mbGivesOneFilePerInstrumentRecord)
{
    const std::string banque = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    ASSERT_EQ(access(banque.c_str(), R_OK), 0) << "timgm6mb-soundfont is a test dependency";
    int statut = -1;
    // The expected count comes from a separate reader, so a mistake in the tested parser cannot
    // alter both sides of the comparison.
    const std::string compte =
        RunProgram({"python3", std::string(getenv("BREVANO_SOURCE_DIR")) + "/tests/support/sf2_instruments.py", banque},
                   &statut, 60000);
    ASSERT_EQ(statut, 0);
    const int attendus = atoi(compte.c_str());
    // atoi gives 0 for output that is not a number; without this bound, an empty count and an
    // empty folder would agree.
    ASSERT_GT(attendus, 100);
    Convertit(banque);
    // Equality also needs distinct file names, since two instruments written to the same name
    // would leave one file fewer.
    EXPECT_EQ((int)Fichiers(sons + "TimGM6mb/").size(), attendus);
}

} // namespace

}  // namespace sseldgit_sound_font_test
