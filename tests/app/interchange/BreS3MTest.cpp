// The ScreamTracker 3 import: notes, velocity and played length, speed and
// tempo, the fast-module grid, pattern delay, loop, jump and break, the
// sample formats, and truncated and byte-flipped copies of a module under
// the sanitizers. The modules are written here from the published layout.
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocumentNatif.h"
#include "BreFiles.h"
#include "BreS3M.h"
#include "BreTempo.h"
#include "ModuleImporteTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "SCVTDGIT.h"
#include "SINSTRUM.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace bre_s3_m_test {

namespace {

// One sample of a module under construction. The flags are written out as they stand: in the cases
// below bit 1 turns the loop on, so the loop bounds count only with it, and 2 marks stereo data,
// the whole left channel followed by the whole right one.
struct InstrumentTest {
    std::string nom = "sine";
    std::string donnees = std::string(64, '\x40');
    uint8_t volume = 64;
    uint8_t drapeaux = 0;
    uint32_t debutBoucle = 0;
    uint32_t finBoucle = 0;
    uint32_t c2spd = 8363;
};

// One cell of a pattern. Instruments count from 1, with 0 for none, and a command of 0 writes no
// command. A note of 256 or more stands for the raw byte note - 256, which lets a test write bytes
// that no pitch gives. On channel 0 a cell needs at least one of its parts, since its lead byte
// would otherwise be 0, the mark that ends a row.
struct CelluleTest {
    int32_t rangee, canal;
    int32_t note;   // pitch, -1 none, 254 a cut
    int32_t instrument;
    int32_t volume; // -1 none
    int32_t commande, info;
};

// Builds a module in memory: the tests change the fields, add cells, then call Octets for the
// bytes. Adding cells to a new pattern does not put it in the order list; a test that wants it
// played sets ordres as well.
struct ModuleTest {
    int32_t vitesse = 6, tempo = 125, global = 64, format = 2;
    std::vector<uint8_t> ordres = {0};
    std::vector<InstrumentTest> instruments = {InstrumentTest()};
    std::vector<std::vector<CelluleTest>> patterns = {{}};

    void Note(size_t p, int32_t rangee, int32_t canal, int32_t note, int32_t instrument = 0, int32_t volume = -1)
    {
        // Grows the list up to pattern p, leaving empty patterns in any gap, and never shrinks it,
        // so patterns can be filled in any order.
        patterns.resize(p + 1 > patterns.size() ? p + 1 : patterns.size());
        patterns[p].push_back({rangee, canal, note, instrument, volume, 0, 0});
    }
    void Commande(size_t p, int32_t rangee, int32_t canal, int32_t commande, int32_t info)
    {
        patterns.resize(p + 1 > patterns.size() ? p + 1 : patterns.size());
        patterns[p].push_back({rangee, canal, -1, 0, -1, commande, info});
    }
    // Writes the low 16 bits, low byte first, over bytes that must already exist: the string is
    // not extended.
    static void Mot16(std::string &o, size_t at, uint32_t v)
    {
        o[at] = (char)v;
        o[at + 1] = (char)(v >> 8);
    }
    static void Mot32(std::string &o, size_t at, uint32_t v)
    {
        Mot16(o, at, v & 0xFFFF);
        Mot16(o, at + 2, v >> 16);
    }
    // Pads with zeros to the next multiple of 16, because the file's pointers count in units of 16
    // bytes; 97 becomes 112 and 96 stays 96.
    static void Aligne(std::string &o) { o.resize((o.size() + 15) / 16 * 16, '\0'); }
    std::string Octets() const
    {
        std::string o(96, '\0');
        o.replace(0, 4, "test");
        Mot16(o, 32, (uint32_t)ordres.size());
        Mot16(o, 34, (uint32_t)instruments.size());
        Mot16(o, 36, (uint32_t)patterns.size());
        Mot16(o, 42, (uint32_t)format);
        o.replace(44, 4, "SCRM");
        o[48] = (char)global;
        o[49] = (char)vitesse;
        o[50] = (char)tempo;
        for (uint8_t x : ordres)
            o += (char)x;
        // The table is reserved as zeros here and each entry filled in once its block has a
        // position. This is an offset, not a pointer, since the string moves as it grows.
        const size_t pointeurs = o.size();
        o.resize(pointeurs + 2 * (instruments.size() + patterns.size()), '\0');
        Aligne(o);
        for (size_t i = 0; i < instruments.size(); i++) {
            const InstrumentTest &e = instruments[i];
            Aligne(o);
            const size_t h = o.size();
            Mot16(o, pointeurs + 2 * i, (uint32_t)(h / 16));
            o.resize(h + 80, '\0');
            Aligne(o);
            const size_t d = o.size();
            o[h] = 1;
            // The sample position is a 24-bit count of 16-byte units: the top byte comes first, on
            // its own, then the low 16 bits.
            o[h + 13] = (char)((d / 16) >> 16);
            Mot16(o, h + 14, (uint32_t)((d / 16) & 0xFFFF));
            // The length counts samples of one channel, so four bytes of stereo data give 2.
            const uint32_t longueur = (uint32_t)(e.drapeaux == 2 ? e.donnees.size() / 2 : e.donnees.size());
            Mot32(o, h + 16, longueur);
            Mot32(o, h + 20, e.debutBoucle);
            Mot32(o, h + 24, e.finBoucle);
            o[h + 28] = (char)e.volume;
            o[h + 31] = (char)e.drapeaux;
            Mot32(o, h + 32, e.c2spd);
            // The name goes over the zeros in place, and has 28 bytes before the tag at offset 76.
            o.replace(h + 48, e.nom.size(), e.nom);
            o.replace(h + 76, 4, "SCRS");
            o += e.donnees;
        }
        for (size_t p = 0; p < patterns.size(); p++) {
            Aligne(o);
            Mot16(o, pointeurs + 2 * (instruments.size() + p), (uint32_t)(o.size() / 16));
            std::string corps;
            for (int32_t r = 0; r < 64; r++) {
                // All cells are scanned for each row, so they may be added in any order; those of
                // one row are written in the order they were added.
                for (const CelluleTest &c : patterns[p]) {
                    if (c.rangee != r)
                        continue;
                    // The lead byte holds the channel in its low five bits, so a channel must stay
                    // below 32. The bits 32, 64 and 128 announce a note with its instrument, a
                    // volume, and a command with its info, and the parts must follow in that
                    // order.
                    uint8_t b = (uint8_t)c.canal;
                    std::string suite;
                    if (c.note >= 0 || c.instrument) {
                        b |= 32;
                        // A pitch is packed as octave and semitone, counted from 12: 62 gives 50,
                        // octave 4 and semitone 2, so 0x42. 255 means no note, for a cell that
                        // only names an instrument.
                        suite += (char)(c.note < 0      ? 255
                                        : c.note >= 256 ? c.note - 256
                                        : c.note >= 254 ? c.note
                                                        : (((c.note - 12) / 12) << 4 | (c.note - 12) % 12));
                        suite += (char)c.instrument;
                    }
                    if (c.volume >= 0) {
                        b |= 64;
                        suite += (char)c.volume;
                    }
                    if (c.commande) {
                        b |= 128;
                        suite += (char)c.commande;
                        suite += (char)c.info;
                    }
                    corps += (char)b + suite;
                }
                corps += '\0';
            }
            std::string l(2, '\0');
            // The length includes its own two bytes: an empty pattern has 64 row ends and a length
            // of 66.
            Mot16(l, 0, (uint32_t)corps.size() + 2);
            o += l + corps;
        }
        return o;
    }
};

class S3MTest : public ModuleImporte {
  protected:
    Boolean Importe(const std::string &octets) { return ImporteAvec(octets, "song.s3m", ChargeFichierS3M); }
};

} // namespace

TEST_F(S3MTest, NotesTakeVelocityAndPlayedLengthFromTheirVolume)
{
    ModuleTest m;
    m.Note(0, 0, 0, 60, 1, 40);  // global 64, peak 40: velocity 80
    m.Note(0, 4, 0, 62, 1);      // the default volume again: 127
    m.Note(0, 7, 0, -1, 0, 0);   // silent for its last row: 75 %
    m.Note(0, 8, 0, 64, 1);
    m.Note(0, 9, 0, 254);        // a cut
    m.Note(0, 10, 0, 62);        // on instrument 100: not written
    m.Note(0, 12, 0, 0x1FD, 1);  // note byte 0xFD, pitch 205: dropped
    m.Note(0, 14, 1, 72, 1);
    ASSERT_TRUE(Importe(m.Octets()));
    PorteeHdl p = Portee();
    ASSERT_NE(p, nullptr);
    // At speed 6 a row lasts 10080, a quarter of a quarter note. The 64 starts on row 8 and is cut
    // on row 9, hence 80640/10080.
    EXPECT_EQ(Notes(p), "60@0/40320 62@40320/40320 64@80640/10080");
    // The second channel's note on a staff of its own, on the same sample.
    PorteeHdl deuxieme = Portee("sine, channel 2");
    ASSERT_NE(deuxieme, nullptr);
    // Nothing stops this note, so it runs from row 14 to the end of the 64 rows: 50 x 10080 =
    // 504000.
    EXPECT_EQ(Notes(deuxieme), "72@141120/504000");
    EXPECT_EQ((*deuxieme)->indexInstrument, (*p)->indexInstrument);
    const auto notes = NotesDe(p);
    ASSERT_EQ(notes.size(), 3u);
    EXPECT_EQ(notes[0]->velocite, 80);
    EXPECT_EQ(notes[1]->velocite, 127);
    EXPECT_FLOAT_EQ(notes[1]->longueurJouee, 75.0f);
    EXPECT_EQ(GetTempoPartition(P()), 125.0f);
}

TEST_F(S3MTest, SpeedAndTempoCommandsBecomeTempoChanges)
{
    ModuleTest m;
    m.Note(0, 0, 0, 60, 1);
    m.Commande(0, 4, 2, 1, 3); // A3
    ASSERT_TRUE(Importe(m.Octets()));
    EXPECT_EQ(GetTempoMoment(P(), 0), 125.0f);
    // Half the ticks per row doubles the tempo, 125 x 6 / 3 = 250, while a row keeps its written
    // length.
    EXPECT_EQ(GetTempoMoment(P(), 4 * 10080), 250.0f);

    // A speed of 0 in the header is the default 6.
    m.vitesse = 0;
    ASSERT_TRUE(Importe(m.Octets()));
    EXPECT_EQ(GetTempoMoment(P(), 0), 125.0f);

    // bpm 900 (T150 at speed 1): a row is a 32nd note.
    ModuleTest rapide;
    // A cell carries one command, so speed and tempo sit on the same row in two channels.
    rapide.Commande(0, 0, 0, 1, 1);
    rapide.Commande(0, 0, 1, 20, 150);
    rapide.Note(0, 8, 2, 60, 1);
    rapide.Note(0, 10, 2, 62);
    ASSERT_TRUE(Importe(rapide.Octets()));
    // Rows of 5040 put row 8 at 40320 and row 10 at 50400, and the tempo is halved to 450 to
    // match. The comparison stops inside the last length.
    EXPECT_EQ(Notes(Portee()).substr(0, 27), "60@40320/10080 62@50400/272");
    EXPECT_EQ(GetTempoMoment(P(), 0), 450.0f);
}

TEST_F(S3MTest, DelaysLoopsJumpsAndBreaksAreFollowed)
{
    ModuleTest delai;
    delai.Note(0, 0, 0, 60, 1);
    delai.Commande(0, 1, 3, 19, 0xE2);
    delai.Note(0, 2, 0, 62);
    ASSERT_TRUE(Importe(delai.Octets()));
    // Row 1 is held for two rows more, so row 2 starts at 4 x 10080 = 40320 and the pattern lasts
    // 66 rows.
    EXPECT_EQ(Notes(Portee()).substr(0, 26), "60@0/40320 62@40320/624960");

    ModuleTest boucle;
    boucle.Commande(0, 0, 0, 19, 0xB0);
    boucle.Note(0, 1, 1, 60, 1);
    boucle.Commande(0, 2, 0, 19, 0xB2);
    boucle.Note(0, 3, 1, 62);
    ASSERT_TRUE(Importe(boucle.Octets()));
    // Rows 0 to 2 are played three times, once and two repeats. The 60 of row 1 therefore falls on
    // rows 1, 4 and 7 of the played time, and row 3 comes at 9 x 10080 = 90720.
    EXPECT_EQ(Notes(Portee()), "60@10080/30240 60@40320/30240 60@70560/20160 62@90720/614880");

    ModuleTest saut;
    saut.ordres = {0, 1};
    saut.Note(0, 0, 0, 60, 1);
    saut.Commande(0, 2, 1, 2, 0); // back to this order: ignored
    saut.Commande(0, 4, 1, 3, 0x10);
    saut.Note(1, 0, 0, 72);
    saut.Note(1, 16, 0, 62);
    ASSERT_TRUE(Importe(saut.Octets()));
    // The break on row 4 ends the first pattern after five rows, 50400. The 62 starts right there,
    // and the 72 on row 0 of the second pattern is passed over.
    EXPECT_EQ(Notes(Portee()), "60@0/50400 62@50400/483840");
}

TEST_F(S3MTest, SamplesAreMadeUnsignedMonoAndLoopedInsideTheirData)
{
    // The lengths are given to the strings because some hold zero bytes. In turn: unsigned data
    // kept as it is; signed data with the top bit flipped; stereo averaged, 0x10 and 0x20 to 0x18,
    // 0xF0 and 0xFF to 0xF7; a loop end of 900 brought back to 4, with the last byte repeated
    // after the data; a loop that starts after its end, dropped.
    const struct {
        int32_t format;
        uint8_t drapeaux;
        std::string donnees;
        uint32_t debutBoucle, finBoucle;
        std::string attendu;
        uint32_t finAttendue;
    } cas[] = {
        {2, 0, std::string("\x00\x7f\x80\xff", 4), 0, 4, std::string("\x00\x7f\x80\xff", 4), 0},
        {1, 0, std::string("\x00\x7f\x80\xff", 4), 0, 0, std::string("\x80\xff\x00\x7f", 4), 0},
        {2, 2, std::string("\x10\xf0\x20\xff", 4), 0, 0, std::string("\x18\xf7", 2), 0},
        {2, 1, std::string("\x01\x02\x03\x04", 4), 1, 900, std::string("\x01\x02\x03\x04\x04", 5), 4},
        {2, 1, std::string("\x01\x02\x03\x04", 4), 3, 2, std::string("\x01\x02\x03\x04", 4), 0},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(std::to_string(c.format) + "/" + std::to_string(c.drapeaux) + "/" + std::to_string(c.finBoucle));
        ModuleTest m;
        m.format = c.format;
        m.instruments[0].donnees = c.donnees;
        m.instruments[0].drapeaux = c.drapeaux;
        m.instruments[0].debutBoucle = c.debutBoucle;
        m.instruments[0].finBoucle = c.finBoucle;
        m.instruments[0].c2spd = 22050 / 2; // an octave down: base note 72, no resampling
        m.Note(0, 0, 0, 60, 1);
        ASSERT_TRUE(Importe(m.Octets()));
        const EchantillonDgit *e = Echantillon(Portee());
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->noteRacine, 72);
        // Only the low 24 bits are compared as the loop end.
        EXPECT_EQ(e->finBoucle & 0xFFFFFF, c.finAttendue);
        ASSERT_EQ(e->longueur, c.attendu.size());
        // The sample bytes follow the header in the same block.
        EXPECT_EQ(std::string((const char *)e + kEnteteEchantillonDgit, e->longueur), c.attendu);
    }
}

TEST_F(S3MTest, TruncatedHostileAndDamagedModulesImportOrFail)
{
    ModuleTest m;
    // 254 is a marker to step over and 255 ends the list, so the patterns play as 0, 1, 0.
    m.ordres = {0, 1, 254, 0, 255};
    m.instruments.push_back(InstrumentTest());
    m.instruments[1].nom = "";
    m.instruments[1].drapeaux = 1;
    m.instruments[1].finBoucle = 30;
    m.Note(0, 0, 0, 60, 1);
    m.Commande(0, 1, 0, 19, 0xB0);
    m.Note(0, 2, 1, 62, 2, 32);
    m.Commande(0, 3, 0, 19, 0xB1);
    m.Commande(0, 4, 2, 20, 200);
    m.Commande(0, 5, 3, 3, 0x05);
    m.Note(1, 6, 31, 72, 2);
    m.Commande(1, 7, 31, 22, 32);
    m.Commande(1, 8, 30, 19, 0xE1);
    const std::string octets = m.Octets();
    // The whole module must import first, so that the failures below come from the changes made to
    // it.
    ASSERT_TRUE(Importe(octets));
    EXPECT_NE(Portee("Instr2"), nullptr) << "a sample without a name is named by its number";

    std::string autre = octets;
    autre.replace(44, 4, "SCRX");
    EXPECT_FALSE(Importe(autre));
    EXPECT_STREQ(GetDernierRapportErreur(), "Contenu non conforme aux fichiers S3M\n");
    // The 40 bytes cut are only row ends of the last pattern, yet a pattern shorter than its
    // stated length fails the import.
    EXPECT_FALSE(Importe(octets.substr(0, octets.size() - 40)));
    EXPECT_STREQ(GetDernierRapportErreur(), "Lecture d'octet impossible\n");
    std::string nombreux = octets;
    ModuleTest::Mot16(nombreux, 34, 0xFFFF); // 65535 instruments in a small file
    EXPECT_FALSE(Importe(nombreux));

    // The results are not checked here or in the loop below: a damaged copy may import or fail,
    // but the call has to return. The first copy is empty.
    for (size_t n = 0; n < octets.size(); n += 64)
        Importe(octets.substr(0, n));
    // The fixed seed gives the same damaged copies on each run, so a failure can be repeated.
    std::mt19937 alea(142);
    for (int32_t k = 0; k < 500; k++) {
        std::string copie = octets;
        for (int32_t j = 0; j < 8; j++)
            copie[alea() % copie.size()] = (char)alea();
        Importe(copie);
    }
}

}  // namespace bre_s3_m_test
