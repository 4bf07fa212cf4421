// The audio import recognisers against files written by sox, lame and
// oggenc and against AIFF and WAV files built here to show one fault each:
// formats reported, samples in host order, chunks walked and bounded, the
// compressed AIFF-C refused, a cancel or a missing copy buffer leaving no
// temporary file, and an audio file opened as a document of audio track
// staves.
#include "BreImportAudio.h"
#include "BreImportFichierAudio.h"

#include "AllocationFailures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreOggEncodage.h"
#include "BreProgression.h"
#include "Flux.h"
#include "MpegTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "Resources.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace bre_import_audio_test {

namespace {

typedef std::vector<uint8_t> Octets;

// What one recogniser run gave back. The starting values 0xEE and -1 match no expected result, so
// an output the recogniser forgets to set makes a test fail instead of passing by luck.
struct Resultat {
    uint16_t r = 0;
    uint32_t hz = 0;
    uint8_t stereo = 0xEE, format = 0xEE;
    int16_t bits = -1;
    Octets donnees; // the temporary file's bytes
};

// Runs a recogniser and takes its temporary file's contents, disposing of it.
Resultat Importe(RecognisseurAudio f, const std::string &chemin)
{
    Resultat x;
    x.r = f(chemin.c_str(), &x.hz, &x.stereo, &x.bits, &x.format);
    // The return value is either one of these two codes or the number of a temporary file, so it
    // must be compared with both before it is used as a file number.
    if (x.r != kImportDecline && x.r != kImportEchoue) {
        const int32_t n = TempGetSize((int16_t)x.r);
        // A size of zero or below gives an empty vector and skips the read. An import can succeed
        // with no samples, as the AIFF case with an offset past its chunk does.
        x.donnees.resize(n > 0 ? (size_t)n : 0);
        // Rewinds first, so the read doesn't depend on where the recogniser left the position.
        TempSetPos((int16_t)x.r, 0);
        if (n > 0) {
            EXPECT_EQ(TempRead(x.donnees.data(), 1, n, (int16_t)x.r), n);
        }
        // Disposing of the file here lets the tests compare FichiersTemporaires before and after
        // an import: a higher count means that the recogniser itself left something behind.
        TempDispose((int16_t)x.r);
    }
    return x;
}

// Counts the entries of the temporary folder whose name doesn't start with a dot, which leaves out
// "." and "..". A folder that can't be opened counts as 0. Tests compare two counts and don't
// expect an absolute number, so files already there do no harm.
int FichiersTemporaires()
{
    int n = 0;
    if (DIR *d = opendir(TempGetDossier())) {
        while (dirent *e = readdir(d))
            n += e->d_name[0] != '.';
        closedir(d);
    }
    return n;
}

// Lays samples out low byte first: 0x0102 becomes 02 01. The tests compare this directly with the
// temporary file's contents, so they expect a little-endian host.
Octets Mots16(const std::vector<int16_t> &s)
{
    Octets o;
    for (int16_t v : s) {
        o.push_back((uint8_t)v);
        o.push_back((uint8_t)((uint16_t)v >> 8));
    }
    return o;
}

void BE32(Octets &o, uint32_t v)
{
    for (int k = 3; k >= 0; k--)
        o.push_back((uint8_t)(v >> (8 * k)));
}
void BE16(Octets &o, uint32_t v)
{
    o.push_back((uint8_t)(v >> 8));
    o.push_back((uint8_t)v);
}
void LE32(Octets &o, uint32_t v)
{
    for (int k = 0; k < 4; k++)
        o.push_back((uint8_t)(v >> (8 * k)));
}
void Ajoute(Octets &o, const char *texte) { o.insert(o.end(), texte, texte + strlen(texte)); }

// An IFF chunk, padded to an even length.
Octets Morceau(const char *id, const Octets &contenu, uint32_t tailleDite = 0xFFFFFFFF)
{
    Octets o;
    Ajoute(o, id);
    // The default 0xFFFFFFFF stands for the true size; any other value is written as given, which
    // lets a test announce more or less than the chunk holds.
    BE32(o, tailleDite == 0xFFFFFFFF ? (uint32_t)contenu.size() : tailleDite);
    o.insert(o.end(), contenu.begin(), contenu.end());
    // The padding follows the real contents, not the announced size: three bytes of contents get
    // one zero, and the size field still says 3.
    if (contenu.size() & 1)
        o.push_back(0);
    return o;
}

// COMM for 16-bit samples; the rate as an 80-bit extended: exponent
// 16383 + k and the rate's bits left-justified in the mantissa.
Octets Comm(uint16_t canaux, uint32_t trames, uint16_t bits, uint32_t hz, const char *compression = nullptr)
{
    Octets o;
    BE16(o, canaux);
    BE32(o, trames);
    BE16(o, bits);
    // Finds the highest set bit of the rate. For 44100 it is bit 15, so the exponent is 16383 + 15
    // = 16398 and the mantissa's high word is 44100 << 16 = 0xAC440000. For 8000 it is bit 12,
    // giving 16395 and 0xFA000000. A rate of 0 stops at k = 0.
    int k = 31;
    while (k > 0 && !(hz >> k))
        k--;
    BE16(o, 16383 + (uint32_t)k);
    BE32(o, hz << (31 - k));
    // Low half of the 64-bit mantissa, zero because a 32-bit rate fits entirely in the high half.
    BE32(o, 0);
    // Only AIFF-C has these fields. The name is a counted string, here a zero length and a pad
    // byte, which keeps the chunk even: 18 + 4 + 2 = 24 bytes.
    if (compression) {
        Ajoute(o, compression);
        o.push_back(0); // empty name
        o.push_back(0);
    }
    return o;
}

// Contents of an SSND chunk: the offset, a block size of 0, then the samples. The offset is filled
// with 0xAA bytes, so a reader that doesn't skip them produces wrong samples.
Octets Ssnd(const Octets &echantillons, uint32_t decalage = 0)
{
    Octets o;
    BE32(o, decalage);
    BE32(o, 0);
    o.insert(o.end(), decalage, 0xAA);
    o.insert(o.end(), echantillons.begin(), echantillons.end());
    return o;
}

Octets Forme(const char *type, const std::vector<Octets> &morceaux)
{
    Octets corps;
    Ajoute(corps, type);
    for (const Octets &m : morceaux)
        corps.insert(corps.end(), m.begin(), m.end());
    Octets o;
    Ajoute(o, "FORM");
    // The FORM size covers the type and the chunks, but not its own 8-byte header.
    BE32(o, (uint32_t)corps.size());
    o.insert(o.end(), corps.begin(), corps.end());
    return o;
}

// A WAV file of 16-bit mono samples at 8000 Hz whose data chunk announces
// `dit` bytes and holds `donnees`.
Octets Wav16(const Octets &donnees, uint32_t dit)
{
    Octets o;
    Ajoute(o, "RIFF");
    // 36 is the 4 bytes of "WAVE", the 24-byte format chunk and the 8-byte header of the data
    // chunk. The announced size is used here too, so both sizes stay consistent even when fewer
    // bytes follow.
    LE32(o, 36 + dit);
    Ajoute(o, "WAVEfmt ");
    LE32(o, 16);
    // PCM and one channel. After the two rates come 2 bytes per frame and 16 bits per sample; that
    // width is at byte 34 of the file.
    o.insert(o.end(), {1, 0, 1, 0});
    LE32(o, 8000);
    LE32(o, 16000);
    o.insert(o.end(), {2, 0, 16, 0});
    Ajoute(o, "data");
    LE32(o, dit);
    o.insert(o.end(), donnees.begin(), donnees.end());
    return o;
}

std::string Ecrit(const std::string &nom, const Octets &o)
{
    const std::string chemin = CheminTemporaire(nom);
    EXPECT_TRUE(EcritOctetsFichier(chemin, o));
    return chemin;
}

// sox's raw little-endian signed reading of a file.
Octets BrutSox(const std::string &chemin, int bits)
{
    // The reference for an import: sox decodes the same file to headerless little-endian samples
    // of the given width, the layout expected in the temporary file.
    const std::string raw = chemin + ".raw";
    EXPECT_EQ(RunCommand({"sox", chemin, "-t", "raw", "-e", "signed", "-b", std::to_string(bits), "-L", raw}), 0);
    return LitOctetsFichier(raw);
}

bool Sox() { return HaveCommand("sox"); }

// Six samples, 12 bytes, whose two bytes differ in each, so a missing or doubled byte swap shows.
// They include both ends of the 16-bit range.
const std::vector<int16_t> kRampe = {0x0102, -2, 0x7FFF, -32768, 0x1234, 5};

// The user at the progress display: the clock moves a second at every
// reading, Escape is held, and the question whether to stop gets yes.
uint32_t gTicks = 1000;
uint32_t Horloge(void) { return gTicks += 60; }
void Echap(KeyMap touches)
{
    memset(touches, 0, sizeof(KeyMap));
    // Key n is in word n >> 5. The exclusive or with 24 reverses the order of the bytes in the
    // word and keeps the bit's place in its byte: key 10 is bit 10 ^ 24 = 18 of word 0.
    touches[kToucheEchappement >> 5] |= 1u << ((kToucheEchappement & 31) ^ 24);
}
std::vector<std::string> gAlertes;
int16_t Repond(int16_t, int16_t, const char *texte)
{
    // A null text is stored as an empty string, since a std::string can't be built from a null
    // pointer.
    gAlertes.push_back(texte ? texte : "");
    return 1;
}

// Sets the process-wide hooks for alerts, keyboard and progress clock, and puts them back after
// each test; otherwise the held Escape of one test would cancel the imports of the next.
struct ImportAudio : ::testing::Test {
    void SetUp() override
    {
        TempInitDossier();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        // The tests compare English error texts, so the string resources must be open. Without the
        // environment variable they are looked for under the current directory.
        ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        gAlertes.clear();
        SetProcReponseAlerte(Repond);
        SetProgressionMasquee(true);
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        ArreteProgression(0);
        SetProcReponseAlerte(nullptr);
        SetSourcesClavier(nullptr);
        SetHorlogeProgression(nullptr);
    }
    // Makes the next long operation see a user who cancels. Call it just before the import under
    // test; TearDown removes the clock and the keyboard source.
    void Arrete()
    {
        SetHorlogeProgression(Horloge);
        // Static because only its address is handed over, and the keyboard is read after this
        // method has returned.
        static SourcesClavier s = {Echap, nullptr, Horloge};
        SetSourcesClavier(&s);
        // Clears an abandon left from earlier, so the cancel the test sees comes from its own
        // import.
        RemetAZeroAbandonUtilisateur();
    }
};

} // namespace

TEST_F(ImportAudio, FilesBySoxAreRecognisedByContentAndCopiedInHostOrder)
{
    if (!Sox())
        GTEST_SKIP() << "sox missing";
    const std::string source = Ecrit("rampe.raw", Mots16(Tons(22050, 2, 0.05, 440, 0, -6)));
    auto fait = [&](const std::string &nom, std::vector<std::string> options) {
        const std::string chemin = CheminTemporaire(nom);
        std::vector<std::string> a = {"sox", "-r", "22050", "-c", "2", "-e", "signed", "-b", "16", "-L",
                                      "-t", "raw", source};
        // sox applies options to the file name that follows them. Those before the source describe
        // the raw input; these, placed between source and target, set the type, width, channels or
        // rate of the output.
        a.insert(a.end(), options.begin(), options.end());
        a.push_back(chemin);
        EXPECT_EQ(RunCommand(a), 0) << nom;
        return chemin;
    };
    struct Cas {
        const char *nom;
        std::vector<std::string> options;
        // The first recogniser must take the file and the second must decline it.
        RecognisseurAudio par, pas;
        uint32_t hz;
        uint8_t stereo;
        int16_t bits;
    } cas[] = {
        // Named as MP3, but the WAV recogniser looks at the content first.
        {"wav.mp3", {"-t", "wav"}, ImporteFichierWAV, ImporteFichierAIFF, 22050, 1, 16},
        {"w24.wav", {"-b", "24"}, ImporteFichierWAV, ImporteFichierAIFF, 22050, 1, 24},
        {"mono.aiff", {"-c", "1", "-r", "44100"}, ImporteFichierAIFF, ImporteFichierWAV, 44100, 0, 16},
        {"a24.aiff", {"-b", "24", "-c", "1"}, ImporteFichierAIFF, ImporteFichierWAV, 22050, 0, 24},
        {"haut.aif", {"-r", "192000"}, ImporteFichierAIFF, ImporteFichierWAV, 192000, 1, 16},
        {"aifc.aifc", {"-t", "aifc"}, ImporteFichierAIFF, ImporteFichierWAV, 22050, 1, 16},
    };
    const int avant = FichiersTemporaires();
    for (const Cas &c : cas) {
        const std::string chemin = fait(c.nom, c.options);
        const Resultat x = Importe(c.par, chemin);
        ASSERT_GT(x.r, 0) << c.nom;
        ASSERT_NE(x.r, kImportEchoue) << c.nom;
        EXPECT_EQ(x.hz, c.hz) << c.nom;
        // The unary plus promotes the byte to int, so a failure prints a number and not a
        // character.
        EXPECT_EQ(+x.stereo, +c.stereo) << c.nom;
        EXPECT_EQ(x.bits, c.bits) << c.nom;
        EXPECT_EQ(+x.format, 1) << c.nom;
        // Compared at the file's own width: the 24-bit cases keep three bytes per sample and
        // aren't reduced to 16 bits.
        EXPECT_EQ(x.donnees, BrutSox(chemin, c.bits)) << c.nom;
        EXPECT_EQ(Importe(c.pas, chemin).r, kImportDecline) << c.nom;
    }
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    EXPECT_EQ(FichiersTemporaires(), avant);
}

TEST_F(ImportAudio, AiffChunksAreWalkedAndBoundedAndTheCompressedKindIsRefused)
{
    const Octets s = Mots16(kRampe);
    Octets be; // the same samples high byte first
    for (size_t i = 0; i < s.size(); i += 2)
        be.insert(be.end(), {s[i + 1], s[i]});
    const Octets fver = {0xA2, 0x80, 0x51, 0x40};
    const Octets prive = {1, 2, 3}; // odd: one pad byte follows
    struct Cas {
        const char *nom;
        Octets fichier;
        // 1 stands for any temporary file number, as the real number isn't known in advance; other
        // values are compared exactly.
        uint16_t r; // 1: a temporary file
        Octets donnees;
        uint32_t hz;
        // Number of error reports expected. Only the "sowt" file, which the recogniser refuses as
        // compressed, gives one; the other refusals are silent.
        size_t alertes;
    } cas[] = {
        {"FVER before COMM and an odd private chunk",
         Forme("AIFF", {Morceau("FVER", fver), Morceau("APPL", prive), Morceau("COMM", Comm(1, 6, 16, 44100)),
                        Morceau("SSND", Ssnd(be, 3))}),
         1, s, 44100, 0},
        {"AIFF-C twos", Forme("AIFC", {Morceau("FVER", fver), Morceau("COMM", Comm(2, 3, 16, 8000, "twos")),
                                       Morceau("SSND", Ssnd(be))}), 1, s, 8000, 0},
        {"AIFF-C sowt", Forme("AIFC", {Morceau("COMM", Comm(1, 6, 16, 8000, "sowt")), Morceau("SSND", Ssnd(s))}),
         kImportDecline, {}, 0, 1},
        // The SSND chunk says it holds twice its bytes: the copy ends with
        // the file.
        {"SSND longer than the file",
         Forme("AIFF", {Morceau("COMM", Comm(1, 6, 16, 44100)), Morceau("SSND", Ssnd(be), 8 + 24)}), 1, s, 44100, 0},
        // ... or shorter than what follows it: the copy ends with the chunk.
        {"SSND shorter than what follows",
         Forme("AIFF", {Morceau("COMM", Comm(1, 6, 16, 44100)), Morceau("SSND", Ssnd(be), 8 + 4),
                        Morceau("MARK", {0, 0})}), 1, Octets(s.begin(), s.begin() + 4), 44100, 0},
        {"SSND offset past its chunk",
         Forme("AIFF", {Morceau("COMM", Comm(1, 6, 16, 44100)), Morceau("SSND", Ssnd(be, 2), 9)}), 1, {}, 44100, 0},
        {"SSND before COMM", Forme("AIFF", {Morceau("SSND", Ssnd(be)), Morceau("COMM", Comm(1, 6, 16, 44100))}),
         kImportDecline, {}, 0, 0},
        {"no SSND", Forme("AIFF", {Morceau("COMM", Comm(1, 6, 16, 44100))}), kImportDecline, {}, 0, 0},
        {"a width below a byte", Forme("AIFF", {Morceau("COMM", Comm(1, 6, 4, 44100)), Morceau("SSND", Ssnd(be))}),
         kImportDecline, {}, 0, 0},
        {"RIFF", Wav16(s, (uint32_t)s.size()), kImportDecline, {}, 0, 0},
    };
    const int avant = FichiersTemporaires();
    for (Cas &c : cas) {
        RemetAZeroRapportsErreurs();
        const Resultat x = Importe(ImporteFichierAIFF, Ecrit("f.aiff", c.fichier));
        if (c.r == 1) {
            ASSERT_GT(x.r, 0) << c.nom;
            ASSERT_NE(x.r, kImportEchoue) << c.nom;
            // Sizes in an SSND chunk count its 8 bytes of offset and block size. Announced as 8 +
            // 4, it yields 4 bytes, the first two samples. Announced as 9 with an offset of 2, the
            // samples would start at 10, past the end, so the import succeeds with an empty file.
            EXPECT_EQ(x.donnees, c.donnees) << c.nom;
            EXPECT_EQ(x.hz, c.hz) << c.nom;
            EXPECT_EQ(x.bits, 16) << c.nom;
        } else {
            EXPECT_EQ(x.r, c.r) << c.nom;
        }
        // Fatal, so the report's text below is read only when the expected number of reports was
        // made.
        ASSERT_EQ(GetNbRapportsErreurs(), (int32_t)c.alertes) << c.nom;
        if (c.alertes) {
            EXPECT_STREQ(GetDernierRapportErreur(), "This is a compressed AIFF Type C: Can't decompress this file");
        }
        EXPECT_EQ(FichiersTemporaires(), avant) << c.nom;
    }
}

TEST_F(ImportAudio, WavDataEndsWithTheFileAndDropsAPartialSample)
{
    const Octets s = Mots16(kRampe);
    struct Cas {
        const char *nom;
        Octets fichier;
        // Whole samples expected. Seven bytes give 6, and nine bytes announced as 4000 give 8: the
        // end of the file bounds the data first, then the odd byte is dropped.
        size_t octets;
    } cas[] = {
        {"a partial last sample", Wav16(Octets(s.begin(), s.begin() + 7), 7), 6},
        {"data announced past the end", Wav16(s, 4000), s.size()},
        {"a partial sample at a short end", Wav16(Octets(s.begin(), s.begin() + 9), 4000), 8},
    };
    for (const Cas &c : cas) {
        const Resultat x = Importe(ImporteFichierWAV, Ecrit("f.wav", c.fichier));
        ASSERT_GT(x.r, 0) << c.nom;
        ASSERT_NE(x.r, kImportEchoue) << c.nom;
        EXPECT_EQ(x.donnees, Octets(s.begin(), s.begin() + (long)c.octets)) << c.nom;
        EXPECT_EQ(x.hz, 8000u);
        EXPECT_EQ(+x.stereo, 0);
    }
    // A file that doesn't exist is declined like one of another kind, not reported as a failed
    // import.
    EXPECT_EQ(Importe(ImporteFichierWAV, CheminTemporaire("absent.wav")).r, kImportDecline);
}

TEST_F(ImportAudio, ACancelDuringTheCopyLeavesNoTemporaryFile)
{
    // Blocks of 8192 bytes: the copy polls the display after each.
    SetTailleBufferNumerique(16384);
    // 400000 bytes are the 200000 mono 16-bit frames announced in COMM. At 8192 bytes a block that
    // is about 49 blocks, so the cancel arrives while most of the copy is still to do.
    Octets be(400000);
    for (size_t i = 0; i < be.size(); i++)
        be[i] = (uint8_t)(i * 7);
    const std::string chemin =
        Ecrit("long.aiff", Forme("AIFF", {Morceau("COMM", Comm(1, 200000, 16, 44100)), Morceau("SSND", Ssnd(be))}));
    const int avant = FichiersTemporaires();
    // Called after the source file is written, so only the import runs with Escape held.
    Arrete();
    EXPECT_EQ(Importe(ImporteFichierAIFF, chemin).r, kImportEchoue);
    EXPECT_EQ(FichiersTemporaires(), avant);
    EXPECT_FALSE(EstProgressionEnCours()) << "the display is closed";
}

TEST_F(ImportAudio, WithoutACopyBufferTheImportFailsAndLeavesNoFile)
{
    const Octets s = Mots16(kRampe);
    const std::string chemin = Ecrit("f.wav", Wav16(s, (uint32_t)s.size()));
    const int avant = FichiersTemporaires();
    // Set when a run fails on the copy buffer. Without the check at the end, the test would pass
    // even if no allocation failure ever reached that path.
    bool vuEchec = false;
    // Declared outside both lambdas because the first fills it and the second checks it after each
    // run.
    Resultat x;
    ForEachAllocationFailure([&] { x = Importe(ImporteFichierWAV, chemin); },
                             [&](int k, bool) {
                                 EXPECT_EQ(FichiersTemporaires(), avant) << k;
                                 // Each run may end in one of three ways: failed with the memory
                                 // message, declined with nothing to check, or imported. In all
                                 // three the count of temporary files must be unchanged.
                                 if (x.r == kImportEchoue) {
                                     vuEchec = true;
                                     EXPECT_STREQ(GetDernierRapportErreur(),
                                                  "There is not enough memory to copy this sound.") << k;
                                 } else if (x.r != kImportDecline) {
                                     // A run that reports success must hold every sample; a failed
                                     // allocation may not pass off a partial copy as a good one.
                                     EXPECT_EQ(x.donnees, s) << k;
                                 }
                                 // Clears the reports so that the text checked in the next run is
                                 // that run's own.
                                 RemetAZeroRapportsErreurs();
                             },
                             kOnlyTheKth);
    EXPECT_TRUE(vuEchec) << "no run failed on the copy buffer";
}

TEST_F(ImportAudio, Mp3FilesAreDecodedByNameAndAFailedDecodingLeavesNoFile)
{
    if (!HaveCommand("lame"))
        GTEST_SKIP() << "lame missing";
    // The capital extension checks that the name is matched without regard to case.
    const std::string wav = CheminTemporaire("la.wav"), mp3 = CheminTemporaire("la.MP3");
    ASSERT_TRUE(EcritWav(wav, Tons(44100, 1, 2.0, 440, 0, -6), 1, 44100));
    ASSERT_EQ(RunCommand({"lame", "--quiet", "-b", "128", wav, mp3}), 0);
    const int avant = FichiersTemporaires();
    Resultat x = Importe(ImporteFichierMP3, mp3);
    ASSERT_GT(x.r, 0);
    ASSERT_NE(x.r, kImportEchoue);
    EXPECT_EQ(x.hz, 44100u);
    EXPECT_EQ(+x.stereo, 0);
    EXPECT_EQ(x.bits, 16);
    EXPECT_EQ(+x.format, 1);
    // The two seconds exactly, as players play the file: lame's Info frame,
    // its delay and its padding are not in the sound.
    const size_t n = x.donnees.size() / 2;
    // 2.0 seconds at 44100 Hz is 88200 mono samples.
    EXPECT_EQ(n, 88200u);
    // 440 Hz: count the rising zero crossings over one second.
    const int16_t *p = (const int16_t *)x.donnees.data();
    int montees = 0;
    // The window runs from sample 20000 to 64100, one second well inside the 88200 samples, away
    // from the start and end of the decoded sound. Each period has one step from negative to
    // non-negative, so the count is the frequency in Hz.
    for (size_t i = 20000; i < 20000 + 44100; i++)
        montees += p[i - 1] < 0 && p[i] >= 0;
    EXPECT_NEAR(montees, 440, 2);

    // Other names are left to the other recognisers; a named MP3 that does
    // not decode ends the import.
    const std::string renomme = CheminTemporaire("la.bin");
    // The same bytes under another extension: the refusal that follows can only come from the
    // name.
    EcritOctetsFichier(renomme, LitOctetsFichier(mp3));
    EXPECT_EQ(Importe(ImporteFichierMP3, renomme).r, kImportDecline);
    EXPECT_EQ(Importe(ImporteFichierMP3, Ecrit("texte.mp3", Octets(5000, 'a'))).r, kImportEchoue);
    EXPECT_EQ(FichiersTemporaires(), avant);
}

TEST_F(ImportAudio, OggFilesAreDecodedByName)
{
    if (!HaveCommand("oggenc") || !HaveCommand("oggdec"))
        GTEST_SKIP() << "vorbis-tools missing";
    const std::string wav = CheminTemporaire("s.wav"), ogg = CheminTemporaire("s.OGG"),
                      raw = CheminTemporaire("s.raw");
    ASSERT_TRUE(EcritWav(wav, Tons(32000, 2, 1.0, 440, 0, -6), 2, 32000));
    ASSERT_EQ(RunCommand({"oggenc", "-Q", "-o", ogg, wav}), 0);
    ASSERT_EQ(RunCommand({"oggdec", "-Q", "-R", "-b", "16", "-o", raw, ogg}), 0);
    const int avant = FichiersTemporaires();
    const Resultat x = Importe(LitFichierOgg, ogg);
    ASSERT_GT(x.r, 0);
    EXPECT_EQ(x.hz, 32000u);
    EXPECT_EQ(+x.stereo, 1);
    EXPECT_EQ(x.bits, 16);
    // Only the length is compared with oggdec's output, not the sample values.
    EXPECT_EQ(x.donnees.size(), LitOctetsFichier(raw).size());
    EXPECT_EQ(Importe(LitFichierOgg, wav).r, kImportDecline);
    // Unlike the MP3 recogniser, which fails on a named file it can't decode, this one declines.
    EXPECT_EQ(Importe(LitFichierOgg, Ecrit("vide.ogg", Octets(300, 0))).r, kImportDecline);
    EXPECT_EQ(FichiersTemporaires(), avant);
}

TEST_F(ImportAudio, AnAudioFileOpensAsOneTrackStaffPerChannel)
{
    // A stereo WAV named .mp3: left and right staves at its rate, each
    // holding its channel's samples.
    std::vector<int16_t> s;
    // Left rises to 8997 and right falls to -2999, so swapped or mixed channels show from the
    // second frame on.
    for (int i = 0; i < 3000; i++) {
        s.push_back((int16_t)(i * 3));
        s.push_back((int16_t)(-i));
    }
    const std::string chemin = CheminTemporaire("Duo.mp3");
    ASSERT_TRUE(EcritWav(chemin, s, 2, 22050));
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    ASSERT_NE(NouvellePartition(doc), nullptr);
    // Empties the new score, so the staves counted and indexed below are those the import adds.
    SupprimeToutesPortees(doc->partitionCourante);
    ASSERT_EQ(OuvreFichierAudio(doc, chemin.c_str(), false, false), 1);
    PartitionHdl partition = doc->partitionCourante;
    ASSERT_EQ((*partition)->nbPortees, 2);
    for (int c = 0; c < 2; c++) {
        PorteeHdl p = GetPortee(partition, (int16_t)c);
        EXPECT_EQ((*p)->type, kPortePisteAudio);
        EXPECT_STREQ((*p)->nom, c == 0 ? "Duo L" : "Duo R");
        const int16_t flux = (*p)->fluxPiste;
        ASSERT_NE(flux, 0);
        EXPECT_EQ(UnpackSampleRate(GetSampleRateFlux(flux)), 22050u);
        // The track's rate is fixed point with the whole hertz in the upper 16 bits.
        EXPECT_EQ((*p)->frequencePiste >> 16, 22050u);
        // Each stream holds one channel: 3000 of the 6000 interleaved samples.
        ASSERT_EQ(GetTailleFlux(flux), 3000u);
        std::vector<int16_t> lu(3000);
        ReadFluxNatifPosition(flux, 0, lu.data(), 3000);
        // Checks samples 0, 997, 1994 and 2991. Channel c of frame i is at 2 * i + c in the
        // source, so for the right staff sample 997 is compared with entry 1995, which is -997.
        for (int i = 0; i < 3000; i += 997)
            EXPECT_EQ(lu[(size_t)i], s[(size_t)(2 * i + c)]) << c << " " << i;
    }
    // Data of no kind: declined when headerless data are not allowed.
    const std::string inconnu = Ecrit("bruit.dat", Octets(1000, 7));
    EXPECT_EQ(OuvreFichierAudio(doc, inconnu.c_str(), false, false), 0);
    // The refused file must leave the two staves of the first import as they were.
    EXPECT_EQ((*partition)->nbPortees, 2);
    // A WAV read but of a sample width no track holds (12 bits) is refused
    // like an unknown file, so that the opening says so.
    Octets douze = Wav16(Octets(200, 3), 200);
    // Low byte of the bits per sample: 12 bytes of RIFF header, 8 of chunk header and 14 into the
    // format fields. The high byte is already 0, so the width becomes 12.
    douze[34] = 12;
    EXPECT_EQ(OuvreFichierAudio(doc, Ecrit("douze.wav", douze).c_str(), false, false), 0);
    LibereDocumentNatif(doc);
}

}  // namespace bre_import_audio_test
