// MP3 and Ogg Vorbis exports of ten seconds of A4 on a piano staff, read
// back by soxi, sox, mpg123, oggdec and our MP3 import; the ID3 tags byte by byte; the
// codec descriptors; and exports into a full disc.
#include "BreMP3.h"

#include "ArithmetiqueMesures.h"
#include "BaseSon.h"
#include "BreAlertes.h"
#include "Flux.h"
#include "BRETEXT.h"
#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreEcrivainsAudio.h"
#include "BreFiles.h"
#include "BreImportAudio.h"
#include "BreOggEncodage.h"
#include "BreProgression.h"
#include "BreRenduAudio.h"
#include "BreAffichageExportAudio.h"
#include "BreSortieNum.h"
#include "ConfigNumerique.h"
#include "LectureTestSupport.h"
#include "Preferences.h"
#include "RenduTestSupport.h"
#include "SonEntenduTestSupport.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace bre_mp3_test {

namespace {

typedef std::vector<unsigned char> Octets;

// Shares one score among the export tests. SetUp also changes state that outlives the fixture
// object, namely the substitute driver, the digital configuration and the no-dialogue flag.
struct ExportCompresse : ::testing::Test {
    DocumentLecture d{5, 1, 120};
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(OuvreBaseGMConstruite());
        FixeDriverSubstitution(nullptr);
        (*d.Portee(0))->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        // Twenty quarters at 120 to the minute last 20 × 0.5 s = 10 s. Pitch 69 is A4, the 440 Hz
        // that the pitch checks look for.
        AjouteNotes(d.Portee(0), std::vector<ElementTest>(20, ElementTest{69, kTicksNoire, 0}));
        ConfigNumeriqueStereo16(44100);
        SetExportSansDialogue(true);
        strcpy(d.doc->natif.titres[0].texte, "Air");
        strcpy(d.doc->natif.titres[1].texte, "Bach");
        // The third title and the two strings start empty, so the baseline tag has no WOAR or TALB
        // frame. Id3v2TagBytes fills chaine1 and chaine3 later to make those two appear.
        strcpy(d.doc->natif.titres[2].texte, "");
        d.doc->natif.chaine1[0] = 0;
        d.doc->natif.chaine3[0] = 0;
        // The value counts seconds from 1904: less the 2082844800 seconds up to 1970, it leaves
        // the Unix time 1704067200. The year 2024 expected in TYER and in the ID3v1 block comes
        // from here.
        d.doc->natif.dateCreation = 3786912000u; // 2024-01-01
    }
    // GoogleTest runs this even after a failed ASSERT, so the tag options and the dialogue flag do
    // not leak into the next test.
    void TearDown() override
    {
        SetOptionsTagMP3(-1, false, false, -1);
        SetExportSansDialogue(false);
        FermeSortieNumerique(true);
    }
    // Renders the score at 44100 Hz, 16-bit stereo, to the path "a4" in the test directory. The
    // name buffer goes both ways: SauveAudioRendu hands back the path it wrote, extension
    // included, and that is what is returned. Success comes separately through ok, so check it
    // before using the path.
    std::string Rend(int16_t type, uint32_t qualite, int16_t tag, Boolean *ok)
    {
        ReglagesExportAudio r;
        // Zeroed first so that settings not named below are 0 rather than whatever was on the
        // stack.
        memset(&r, 0, sizeof r);
        r.sampleRate = PackSampleRate(44100);
        r.bits = 16;
        r.stereo = 1;
        r.volume = 64;
        r.qualite = qualite;
        SetOptionsTagMP3(tag, false, false, -1);
        char nom[1024];
        snprintf(nom, sizeof nom, "%s", TestPath("a4").c_str());
        *ok = SauveAudioRendu(d.doc, type, &r, nom, sizeof nom, 0);
        return nom;
    }
};

// Runs a tool and returns its output without trailing newlines and spaces, so that it compares
// directly with texts such as "44100". A non-zero exit is recorded with EXPECT because ASSERT
// cannot be used in a function that returns a value; the caller goes on with whatever was printed.
std::string Sortie(const std::vector<std::string> &argv)
{
    std::string s;
    EXPECT_EQ(RunCommand(argv, &s), 0) << argv[0];
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// 16-bit little-endian samples of `canaux` channels, the first kept.
std::vector<double> Premier(const Octets &o, int canaux)
{
    // The integer divisions drop an incomplete last frame, so the reads below stay inside the
    // buffer.
    std::vector<double> s(o.size() / 2 / (size_t)canaux);
    for (size_t i = 0; i < s.size(); i++) {
        const size_t k = i * 2 * (size_t)canaux;
        // The two bytes combine into an int from 0 to 65535, and the cast restores the sign: FF FF
        // gives 65535, then -1.
        s[i] = (int16_t)(o[k] | o[k + 1] << 8);
    }
    return s;
}

uint32_t BE32(const Octets &o, size_t i)
{
    // The first byte is widened before its shift because a promoted int would overflow for values
    // of 0x80 and above. The caller must make sure that i + 4 does not pass the end.
    return (uint32_t)o[i] << 24 | o[i + 1] << 16 | o[i + 2] << 8 | o[i + 3];
}

// The MPEG frames after the ID3v2 tag: header offsets.
std::vector<size_t> Trames(const Octets &o)
{
    // Bit rates of MPEG-1 Layer III by header index. Indexes 0 and 15 give no usable length, so
    // their 0 ends the walk, as does the reserved sample rate.
    static const int kbits[16] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0};
    static const int hz[4] = {44100, 48000, 32000, 0};
    size_t i = 0;
    // The tag's size is held as four groups of 7 bits and leaves out its own 10-byte header. Bytes
    // 00 00 02 01 mean 2 × 128 + 1 = 257, so the first frame would start at 267.
    if (o.size() > 10 && memcmp(o.data(), "ID3", 3) == 0)
        i = 10 + ((size_t)o[6] << 21 | (size_t)o[7] << 14 | (size_t)o[8] << 7 | o[9]);
    std::vector<size_t> t;
    // Eleven set bits mark a frame header. The walk ends at the first position without them, such
    // as a closing "TAG" block, so a wrong frame length shows up as a short list.
    while (i + 4 <= o.size() && o[i] == 0xFF && (o[i + 1] & 0xE0) == 0xE0) {
        const int b = kbits[o[i + 2] >> 4], f = hz[(o[i + 2] >> 2) & 3];
        // Both version bits must be set, which means MPEG-1. The tables and the length formula
        // hold for that version only.
        if (!b || !f || (o[i + 1] & 0x18) != 0x18)
            break;
        t.push_back(i);
        // A frame holds 1152 samples, hence 144 bytes per bit/s over Hz. At 128 kbit/s and 44100
        // Hz, 144000 × 128 / 44100 truncates to 417, or 418 with the padding bit set.
        i += (size_t)(144000 * b / f + ((o[i + 2] >> 1) & 1));
    }
    return t;
}

} // namespace

// The first channel's 16-bit samples of a temporary file, which is
// disposed of.
std::vector<double> PremierTemporaire(int16_t f, int canaux)
{
    Octets o((size_t)TempGetSize(f));
    // Reading must start from the beginning, wherever the previous user of the file left its
    // position.
    TempSetPos(f, 0);
    EXPECT_EQ(TempRead(o.data(), 1, (int32_t)o.size(), f), (int32_t)o.size());
    TempDispose(f);
    return Premier(o, canaux);
}

// The lag (within +-64 samples) at which b best matches a.
int Decalage(const std::vector<double> &a, const std::vector<double> &b)
{
    // Correlates over seconds 1 to 3 of a. A positive result means that b is late. A4 repeats
    // about every 100 samples, so when the two signals are aligned the neighbouring peaks lie
    // outside the ±64 searched. Silence or a signal shorter than a second scores 0 at each lag,
    // and the strict comparison then keeps -64, which the callers' test for 0 rejects.
    int meilleur = 0;
    double max = -1e300;
    for (int d = -64; d <= 64; d++) {
        double s = 0;
        for (size_t i = 44100; i < 3 * 44100 && i < a.size(); i++) {
            // Signed, because i + d could otherwise wrap around below zero before the range test.
            const long j = (long)i + d;
            if (j >= 0 && (size_t)j < b.size())
                s += a[i] * b[(size_t)j];
        }
        if (s > max)
            max = s, meilleur = d;
    }
    return meilleur;
}

// Every quality keeps the render's rate, and gives back exactly its
// samples where they were, to mpg123 and to our own import: each file's
// first frame carries the encoder's delay and padding, the library's tag
// frame or, where the lowest quality's frames are too small for it, the
// export's own.
TEST_F(ExportCompresse, Mp3QualitiesReadBackSampleExactAtTheirRateAndPitch)
{
    Boolean ok = false;
    const std::string wav = Rend(kTypeExportWav, 0, -1, &ok);
    ASSERT_TRUE(ok);
    const std::string ref = TestPath("ref.raw");
    // The WAV header is stripped and the byte order fixed to little-endian, which is the layout
    // Premier reads.
    ASSERT_EQ(RunCommand({"sox", wav, "-t", "raw", "-e", "signed", "-b", "16", "-L", ref}), 0);
    const std::vector<double> reference = Premier(ReadFileBytes(ref), 2);
    ASSERT_GT(reference.size(), 10u * 44100);
    SetProgressionMasquee(true);
    // "Info" heads a constant-rate file and "Xing" a variable-rate one, in line with the constant
    // rate of 48 and of 0 that the descriptor test expects for qualities 0 and 4. Quality 0 is
    // mono although Rend asks for stereo.
    struct Cas {
        uint32_t qualite;
        int canaux;
        const char *tete;
    } cas[] = {{0, 1, "Info"}, {1, 2, "Info"}, {2, 2, "Xing"}, {3, 2, "Xing"}, {4, 2, "Xing"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.qualite);
        const std::string chemin = Rend(kTypeExportMP3, c.qualite, -1, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(chemin, TestPath("a4.mp3"));
        EXPECT_EQ(Sortie({"soxi", "-c", chemin}), std::to_string(c.canaux));
        EXPECT_EQ(Sortie({"soxi", "-r", chemin}), "44100");
        const Octets o = ReadFileBytes(chemin);
        EXPECT_NE(memcmp(o.data(), "ID3", 3), 0) << "no tag was asked";
        EXPECT_NE(memcmp(o.data() + o.size() - 128, "TAG", 3), 0);
        const std::vector<size_t> t = Trames(o);
        ASSERT_GT(t.size(), 100u);
        // Takes the whole first frame, up to the second one's header; the count asserted above
        // guarantees that both offsets exist.
        const std::string debut(o.begin() + (long)t[0], o.begin() + (long)t[1]);
        EXPECT_NE(debut.find(c.tete), std::string::npos);
        EXPECT_NE(debut.find("LAME"), std::string::npos);
        // The first frame is left out because it carries the tag and need not have the rate of the
        // audio frames.
        if (c.qualite == 0)
            for (size_t k : std::vector<size_t>(t.begin() + 1, t.end())) {
                ASSERT_EQ(o[k + 1] & 0x06, 0x02) << "Layer III at " << k;
                ASSERT_EQ(o[k + 2] >> 4, 3) << "48 kbit/s at " << k;
                ASSERT_EQ(o[k + 3] >> 6, 3) << "mono at " << k;
            }
        const std::string brut = TestPath("mp3.raw");
        ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-w", brut, chemin}), 0);
        ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-o", "raw", "-a", brut, chemin}), 0);
        const std::vector<double> s = Premier(ReadFileBytes(brut), c.canaux);
        // Equal counts mean that the player removed the encoder's delay and padding exactly. One
        // sample too many or too few fails here even if the signals line up.
        EXPECT_EQ(s.size(), reference.size()) << "mpg123";
        EXPECT_EQ(Decalage(reference, s), 0) << "mpg123";
        // Measures the pitch of 16384 samples starting 3 s in, searching from 200 to 1000 Hz and
        // taking the data to be at 44100 Hz. Tests with other rates have to rescale the result.
        EXPECT_NEAR(programme::HauteurFenetre(s, (size_t)44100 * 3, 16384, 200, 1000), 440, 2);

        uint32_t hz = 0;
        uint8_t stereo = 0, format = 0;
        int16_t bits = 0;
        const uint16_t f = ImporteFichierMP3(chemin.c_str(), &hz, &stereo, &bits, &format);
        ASSERT_NE(f, kImportDecline);
        ASSERT_NE(f, kImportEchoue);
        EXPECT_EQ(hz, 44100u);
        EXPECT_EQ(stereo, c.canaux == 2);
        // The import's temporary file now belongs to the test, and this call reads and disposes of
        // it.
        const std::vector<double> lu = PremierTemporaire((int16_t)f, c.canaux);
        EXPECT_EQ(lu.size(), reference.size()) << "the import";
        EXPECT_EQ(Decalage(reference, lu), 0) << "the import";
    }
    SetProgressionMasquee(false);
}

TEST_F(ExportCompresse, OggReadsBackExactlyWithItsRateAndSerial)
{
    for (uint32_t q : {0u, 4u}) {
        SCOPED_TRACE(q);
        Boolean ok = false;
        const std::string chemin = Rend(kTypeExportOgg, q, -1, &ok);
        ASSERT_TRUE(ok);
        EXPECT_EQ(chemin, TestPath("a4.ogg"));
        const std::string brut = TestPath("ogg.raw");
        ASSERT_EQ(RunCommand({"oggdec", "-Q", "-R", "-b", "16", "-o", brut, chemin}), 0);
        const Octets pcm = ReadFileBytes(brut);
        // 529200 frames at 44100 Hz are 12 s, the 10 s of notes and 2 s more, at 4 bytes per
        // stereo frame.
        EXPECT_EQ(pcm.size(), 529200u * 4);
        EXPECT_NEAR(programme::HauteurFenetre(Premier(pcm, 2), 44100 * 3, 16384, 200, 1000), 440, 2);
        const Octets o = ReadFileBytes(chemin);
        // Identification header: nominal rate at byte 20 of the packet.
        ASSERT_GT(o.size(), 28u + 30);
        // The first page holds a single 30-byte packet, so the packet starts after the 27 fixed
        // bytes and one entry of the segment table.
        const size_t id = 28;
        ASSERT_EQ(memcmp(o.data() + id, "\x01vorbis", 7), 0);
        const uint32_t nominal = o[id + 20] | o[id + 21] << 8 | o[id + 22] << 16 | (uint32_t)o[id + 23] << 24;
        EXPECT_EQ(nominal, q == 0 ? 48000u : 320000u);
        size_t pages = 0;
        // Each page is 27 fixed bytes, a table of o[i + 26] entries and a body as long as the sum
        // of those entries. Finding "OggS" at the next position also proves the previous page's
        // length.
        for (size_t i = 0; i + 27 <= o.size(); pages++) {
            ASSERT_EQ(memcmp(o.data() + i, "OggS", 4), 0) << i;
            // The serial is stored little-endian but read here big-endian: the bytes 6F 00 00 00
            // are the serial 0x6F.
            EXPECT_EQ(BE32(o, i + 14), 0x6F000000u) << i;
            size_t corps = 0;
            for (int k = 0; k < o[i + 26]; k++)
                corps += o[i + 27 + k];
            i += 27 + o[i + 26] + corps;
        }
        // The headers' pages and the audio's: at an average rate a pure
        // tone at 48 kbit/s takes fewer bytes than the nominal rate.
        EXPECT_GT(pages, 4u);
    }
}

// 8-bit mono at 22050 Hz reaches the encoder as 16-bit samples, at the
// highest rate the library has for that layout (below the 96 kbit/s asked).
TEST_F(ExportCompresse, OggOfAnEightBitMonoConfiguration)
{
    ReglagesExportAudio r;
    memset(&r, 0, sizeof r);
    r.sampleRate = PackSampleRate(22050);
    r.bits = 8;
    r.stereo = 0;
    r.volume = 64;
    r.qualite = 1;
    char nom[1024];
    snprintf(nom, sizeof nom, "%s", TestPath("a4").c_str());
    ASSERT_TRUE(SauveAudioRendu(d.doc, kTypeExportOgg, &r, nom, sizeof nom, 0));
    EXPECT_EQ(Sortie({"soxi", "-r", nom}), "22050");
    EXPECT_EQ(Sortie({"soxi", "-c", nom}), "1");
    const std::string brut = TestPath("ogg8.raw");
    ASSERT_EQ(RunCommand({"oggdec", "-Q", "-R", "-b", "16", "-o", brut, nom}), 0);
    const Octets pcm = ReadFileBytes(brut);
    // 12 s at 22050 Hz are 264600 mono samples, of 2 bytes each despite the 8-bit setting.
    EXPECT_EQ(pcm.size(), 264600u * 2);
    // The measure assumes 44100 Hz, so a tone sampled at 22050 Hz reads as 880 and is halved.
    EXPECT_NEAR(programme::HauteurFenetre(Premier(pcm, 1), 22050 * 3, 16384, 200, 1000) / 2, 440, 2);

    // Every quality codes mono at 44100 Hz, 320 kbit/s included.
    std::vector<int16_t> s(20000, 0);
    for (int16_t q = 0; q < 5; q++) {
        Handle h = CompresseOggEnMemoire(s.data(), (int32_t)s.size() * 2, 1, 44100, q);
        EXPECT_NE(h, nullptr) << q;
        // EXPECT lets the loop go on after a failure, so a null handle can get this far. A handle
        // that was returned is the caller's to dispose of.
        if (h)
            DisposeHandleMem(h);
    }
}

// MP3 renders at 44100 Hz 16-bit whatever the configuration asks; a mono
// configuration stays mono.
TEST_F(ExportCompresse, Mp3OfAnEightBitMonoConfiguration)
{
    ReglagesExportAudio r;
    memset(&r, 0, sizeof r);
    r.sampleRate = PackSampleRate(22050);
    r.bits = 8;
    r.stereo = 0;
    r.volume = 64;
    r.qualite = 2;
    char nom[1024];
    snprintf(nom, sizeof nom, "%s", TestPath("a4").c_str());
    ASSERT_TRUE(SauveAudioRendu(d.doc, kTypeExportMP3, &r, nom, sizeof nom, 0));
    EXPECT_EQ(Sortie({"soxi", "-r", nom}), "44100");
    EXPECT_EQ(Sortie({"soxi", "-c", nom}), "1");
    const long n = std::stol(Sortie({"soxi", "-s", nom}));
    // The upper bound leaves two frames, 2 × 1152 = 2304 samples, above the 529200 of the render
    // for the encoder's delay and padding.
    EXPECT_GE(n, 529200L);
    EXPECT_LE(n, 529200L + 2 * 1152);
    const std::string brut = TestPath("mp3m.raw");
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-w", brut, nom}), 0);
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-o", "raw", "-a", brut, nom}), 0);
    EXPECT_NEAR(programme::HauteurFenetre(Premier(ReadFileBytes(brut), 1), 44100 * 3, 16384, 200, 1000), 440, 2);
}

TEST_F(ExportCompresse, EmptyOggStreamHasItsHeadersAndAnEnd)
{
    const std::string chemin = TestPath("vide.ogg");
    // The encoder writes into the current file, which is opened first and has to be closed before
    // its bytes are read back.
    ASSERT_TRUE(OpenFile(chemin.c_str(), "wb"));
    FormatExportAudio f;
    memset(&f, 0, sizeof f);
    f.stereo = 1;
    f.sampleRate = PackSampleRate(44100);
    f.bits = 16;
    ASSERT_TRUE(OuvreExportOgg(&f));
    EXPECT_TRUE(TermineFichierOgg(&f, nullptr, 0, 2));
    ASSERT_TRUE(CloseFile());
    const Octets o = ReadFileBytes(chemin);
    std::vector<uint8_t> types;
    for (size_t i = 0; i + 27 <= o.size();) {
        ASSERT_EQ(memcmp(o.data() + i, "OggS", 4), 0);
        types.push_back(o[i + 5]);
        size_t corps = 0;
        for (int k = 0; k < o[i + 26]; k++)
            corps += o[i + 27 + k];
        i += 27 + o[i + 26] + corps;
    }
    // Vorbis puts the identification header alone on its page, and audio begins on a new page
    // after the other headers, so even an empty stream needs three.
    ASSERT_GE(types.size(), 3u);
    EXPECT_EQ(types.front(), 2) << "beginning of stream";
    // Masked because the last page may carry other flags as well, whereas the first must have
    // exactly the beginning flag.
    EXPECT_EQ(types.back() & 4, 4) << "end of stream";
    std::string s;
    EXPECT_EQ(RunCommand({"oggdec", "-Q", "-R", "-o", TestPath("vide.raw"), chemin}, &s), 0);
    EXPECT_TRUE(ReadFileBytes(TestPath("vide.raw")).empty());
}

TEST_F(ExportCompresse, Id3v2TagBytes)
{
    // Encoding 0: Windows-1252 texts, each frame's plain size.
    Handle h = ConstruitTagID3v2(d.doc, 0);
    ASSERT_NE(h, nullptr);
    const std::string t(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    // The explicit length keeps the zero bytes, at the first of which a plain C string would end.
    // The last four are filled in once the frames are known.
    std::string attendu("ID3\x03\x00\x00\x00\x00\x00\x00", 10);
    // Appends one frame: its identifier, the size of its data as a plain big-endian number, two
    // zero flag bytes, then the data.
    auto cadre = [&](const char *id, const std::string &donnees) {
        attendu += id;
        const uint32_t n = (uint32_t)donnees.size();
        attendu += std::string{(char)(n >> 24), (char)(n >> 16), (char)(n >> 8), (char)n, 0, 0};
        attendu += donnees;
    };
    using namespace std::string_literals;
    // The literal is split because "\02024" would read as the octal escape \020 followed by "24".
    // The s suffix keeps the embedded zeros, giving 1 + 4 + 1 = 6 bytes of data.
    cadre("TYER", "\0" "2024\0"s);
    cadre("TIT2", "\0" "Air\0"s);
    cadre("TCOM", "\0" "Bach\0"s);
    cadre("TPE1", "\0" "Bach\0"s);
    cadre("TENC", "\0" "Zelvor Software\0"s);
    cadre("COMM", "\0" "eng\0\0"s);
    // Unlike the frame sizes, the tag's size uses 7 bits per byte. The six frames come to 60 bytes
    // of headers and 46 of data, so n is 106 and only the last byte is non-zero.
    const size_t n = attendu.size() - 10;
    attendu[6] = (char)((n >> 21) & 0x7F);
    attendu[7] = (char)((n >> 14) & 0x7F);
    attendu[8] = (char)((n >> 7) & 0x7F);
    attendu[9] = (char)(n & 0x7F);
    EXPECT_EQ(t, attendu);

    // A web address is a link frame of the address alone; the album comes
    // after it. Encodings 2 and 3 do not exist under a 2.3 header: they are
    // written as 1, UTF-16 with its byte-order mark.
    strcpy(d.doc->natif.chaine1, "http://a.b/");
    strcpy(d.doc->natif.chaine3, "Op");
    strcpy(d.doc->natif.titres[0].texte, "\xC3\xA9t\xC3\xA9"); // "été"
    for (int16_t e : {1, 2, 3}) {
        SCOPED_TRACE(e);
        h = ConstruitTagID3v2(d.doc, e);
        ASSERT_NE(h, nullptr);
        const std::string u(*h, (size_t)GetTailleHandle(h));
        DisposeHandleMem(h);
        // 0x0B is 11: one encoding byte, two for the byte-order mark, three characters of two
        // bytes and a two-byte terminator.
        EXPECT_NE(u.find("TIT2\0\0\0\x0B\0\0\x01\xFF\xFE\xE9\0t\0\xE9\0\0\0"s), std::string::npos);
        // The link's 11 bytes are the address alone, with no encoding byte or terminator.
        // Searching for both frames in one string also proves that TALB follows directly. Its 9
        // bytes are 1 + 2 + 4 + 2.
        EXPECT_NE(u.find("WOAR\0\0\0\x0B\0\0http://a.b/TALB\0\0\0\x09\0\0\x01\xFF\xFEO\0p\0\0\0"s), std::string::npos);
        EXPECT_LT(u.find("COMM"), u.find("WOAR"));
    }
    // Encoding 0 writes "été" in Windows-1252.
    h = ConstruitTagID3v2(d.doc, 0);
    const std::string w(*h, (size_t)GetTailleHandle(h));
    DisposeHandleMem(h);
    // The UTF-8 title takes five bytes in the document but three here, so the size is 1 + 3 + 1 =
    // 5.
    EXPECT_NE(w.find("TIT2\0\0\0\x05\0\0\0\xE9t\xE9\0"s), std::string::npos);
}

// A sung staff's syllables go into SYLT with their start in milliseconds
// (a quarter at 120 is 500 ms), cleaned of bracketed options and the
// equals sign; USLT holds the whole text.
TEST(TagParoles, SyllablesWithTheirTimes)
{
    DocumentLecture d(1, 1, 120);
    PorteeHdl portee = d.Portee(0);
    // A quarter, an eighth and a dotted quarter start at 0, 500 and 750 ms, the times 0, 0x1F4 and
    // 0x2EE expected in SYLT.
    AjouteNotes(portee, {{60, kTicksNoire, 0}, {62, kTicksNoire / 2, 0}, {64, kTicksNoire * 3 / 2, 0}});
    (*portee)->ligneParolesPresente = 1;
    (*portee)->ligneTexte1.hauteurRangee = 20;
    SetTexteElementPortee(portee, 0, 0, 1, "[1]do= re-mi", nullptr);
    using namespace std::string_literals;
    struct Cas {
        bool synchro, brutes;
        bool sylt, uslt;
    } cas[] = {{true, false, true, false}, {false, true, false, true}, {true, true, true, true},
               {false, false, false, false}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.synchro * 2 + c.brutes);
        Handle h = ConstruitTagID3v2(d.doc, 0, portee, c.synchro, c.brutes);
        ASSERT_NE(h, nullptr);
        const std::string t(*h, (size_t)GetTailleHandle(h));
        DisposeHandleMem(h);
        const size_t sylt = t.find("SYLT");
        EXPECT_EQ(sylt != std::string::npos, c.sylt);
        if (sylt != std::string::npos) {
            // After the encoding and the language, 2 says that times are in milliseconds and 1
            // that the content is lyrics. Each syllable then ends with a zero and four bytes of
            // time: "do" has five zeros, its terminator and time 0. The total is 17 + 3 × 7 = 38
            // bytes.
            const std::string donnees = "\0eng\x02\x01SyncLyrics\0"
                                        "do\0\0\0\0\0"
                                        "re\0\0\0\x01\xF4"
                                        "mi\0\0\0\x02\xEE"s;
            const uint32_t n = (uint32_t)donnees.size();
            const std::string entete = "SYLT"s + std::string{(char)(n >> 24), (char)(n >> 16), (char)(n >> 8), (char)n, 0, 0};
            EXPECT_EQ(t.substr(sylt, entete.size() + n), entete + donnees);
        }
        const size_t uslt = t.find("USLT");
        EXPECT_EQ(uslt != std::string::npos, c.uslt);
        if (uslt != std::string::npos) {
            // Skips the 10-byte frame header. The 14 bytes are the encoding, three for the
            // language, nine for the description and its terminator, so the text starts at 24.
            EXPECT_EQ(t.substr(uslt + 10, 14), "\0engRawLyrics\0"s);
            EXPECT_EQ(t.substr(uslt + 24, 2), "do");
        }
    }
    // Without its lyrics line present the staff gives no lyrics frames.
    (*portee)->ligneParolesPresente = 0;
    Handle h = ConstruitTagID3v2(d.doc, 0, portee, true, true);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(std::string(*h, (size_t)GetTailleHandle(h)).find("SYLT"), std::string::npos);
    DisposeHandleMem(h);
}

TEST_F(ExportCompresse, TaggedExportStartsAndEndsWithItsTags)
{
    strcpy(d.doc->natif.titres[0].texte, "A title longer than thirty characters");
    Boolean ok = false;
    const std::string chemin = Rend(kTypeExportMP3, 1, 0, &ok);
    ASSERT_TRUE(ok);
    const Octets o = ReadFileBytes(chemin);
    ASSERT_GT(o.size(), 300u);
    EXPECT_EQ(std::string(o.begin(), o.begin() + 6), std::string("ID3\x03\x00\x00", 6));
    const size_t taille = (size_t)o[6] << 21 | (size_t)o[7] << 14 | (size_t)o[8] << 7 | o[9];
    EXPECT_EQ(o[10 + taille], 0xFF) << "the first frame follows the tag";
    // The ID3v1 block is the last 128 bytes, with fields at fixed places: title at 3, artist at
    // 33, album at 63, year at 93 and genre at 127. Longer texts are cut at 30 characters and
    // shorter ones filled with spaces, not zeros.
    const std::string v1(o.end() - 128, o.end());
    EXPECT_EQ(v1.substr(0, 3), "TAG");
    EXPECT_EQ(v1.substr(3, 30), "A title longer than thirty cha");
    EXPECT_EQ(v1.substr(33, 30), "Bach" + std::string(26, ' '));
    EXPECT_EQ(v1.substr(63, 7), "Tivane ");
    EXPECT_EQ(v1.substr(93, 4), "2024");
    EXPECT_EQ((unsigned char)v1[127], 0xFF);
    EXPECT_NE(Sortie({"soxi", "-s", chemin}), "0");
}

TEST(Descripteurs, QualitiesAndTheDelay)
{
    DescripteurCodec c;
    ASSERT_TRUE(GetDescripteurCodec(21, 0, 44100, 16, 2, &c));
    EXPECT_STREQ(c.version, "1.0");
    EXPECT_EQ(c.debitNominal, 48);
    EXPECT_EQ(c.debitConstant, 48);
    EXPECT_EQ(c.jointStereo, 1);
    EXPECT_EQ(c.canaux, 1);
    EXPECT_EQ(c.frequence, 44100u);
    EXPECT_GT(c.delaiDecodeur, 500u);
    EXPECT_LT(c.delaiDecodeur, 3000u);
    ASSERT_TRUE(GetDescripteurCodec(21, 4, 44100, 16, 2, &c));
    EXPECT_EQ(c.debitNominal, 202);
    EXPECT_EQ(c.debitConstant, 0);
    EXPECT_EQ(c.jointStereo, 0);
    EXPECT_EQ(c.canaux, 2);
    ASSERT_TRUE(GetDescripteurCodec(24, 1, 44100, 16, 5, &c));
    EXPECT_EQ(c.debitNominal, 96);
    EXPECT_EQ(c.debitConstant, 96);
    EXPECT_EQ(c.canaux, 2);
    EXPECT_FALSE(GetDescripteurCodec(14, 1, 44100, 16, 2, &c));
    EXPECT_EQ(ChoisitQualiteSelonDebit(21, 100, 44100, 16, 2), 1);
    EXPECT_EQ(ChoisitQualiteSelonDebit(24, 150, 44100, 16, 2), 2);
    // This type has no descriptor, as the refusal above shows, yet the choice still gives a
    // quality instead of failing.
    EXPECT_EQ(ChoisitQualiteSelonDebit(14, 150, 44100, 16, 2), 2);
    const int32_t mesures = GetNbMesuresDelaiMP3();
    // Only qualities 0 and 4 were asked for directly above, so a count of 5 needs the choice by
    // rate, or earlier work in the same process, to have measured the others. The loop then shows
    // that asking again reuses the results.
    EXPECT_EQ(mesures, 5) << "every quality measured once";
    for (int16_t q = 0; q < 5; q++)
        GetDescripteurCodec(21, q, 44100, 16, 2, &c);
    EXPECT_EQ(GetNbMesuresDelaiMP3(), mesures);
    // Cleared so that the report read below can only come from the refused call. Quality 5 is one
    // past the last.
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(GetDescripteurCodec(21, 5, 44100, 16, 2, &c));
    EXPECT_STREQ(GetDernierRapportErreur(), "Invalid MP3 quality");
}

TEST(Descripteurs, MemoryCompressionIsMonoMp3)
{
    std::vector<int16_t> s(44100);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(10000 * std::sin(2 * M_PI * 440 * (double)i / 44100));
    Handle h = CompresseMP3EnMemoire(s.data(), (int32_t)s.size() * 2, 44100, 0);
    ASSERT_NE(h, nullptr);
    // The bytes are copied out before the handle is disposed of, as its memory is gone afterwards.
    const Octets o((unsigned char *)*h, (unsigned char *)*h + GetTailleHandle(h));
    DisposeHandleMem(h);
    const std::vector<size_t> t = Trames(o);
    // Trames accepts rates from 32000 Hz up. Even there a second holds about 27 frames of 1152
    // samples, enough to pass.
    ASSERT_GT(t.size(), 20u);
    EXPECT_EQ(o[3] >> 6, 3) << "mono";
    const std::string chemin = TestPath("m.mp3");
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(o.data(), 1, o.size(), f);
    fclose(f);
    const std::string brut = TestPath("m.raw");
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-w", brut, chemin}), 0);
    ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-o", "raw", "-a", brut, chemin}), 0);
    // The rate is the encoder's choice for 48 kbit/s.
    const int hz = std::stoi(Sortie({"soxi", "-r", chemin}));
    // The measure takes the samples to be at 44100 Hz. If the encoder chose 32000 Hz, A4 would
    // read as about 606, and 606 × 32000 / 44100 gives 440 again.
    EXPECT_NEAR(programme::HauteurFenetre(Premier(ReadFileBytes(brut), 1), 10000, 16384, 200, 1000) * hz / 44100,
                440, 2);
}

// A recorded stream at its own rate (mono) and a temporary file of stereo
// samples encode into the current file, read back at their pitch.
TEST(Descripteurs, StreamsAndTemporaryFilesEncodeIntoTheFile)
{
    const int16_t flux = NewFlux("t", 0, kStockageMemoire, PackSampleRate(22050), 32);
    ASSERT_GT(flux, 0);
    std::vector<int32_t> s32(22050 * 2);
    // Multiplying by 65536 puts the 16-bit value in the upper half of the 32-bit sample; the peak,
    // 655360000, stays within range.
    for (size_t i = 0; i < s32.size(); i++)
        s32[i] = (int32_t)(10000 * std::sin(2 * M_PI * 440 * (double)i / 22050)) * 65536;
    ASSERT_EQ(WriteFlux32b(s32.data(), (int32_t)s32.size(), flux), (int32_t)s32.size());
    // Writing leaves the position at the end, so the stream is rewound for the encoder to read it
    // from its start.
    SetPosFlux(flux, 0);
    const std::string mono = TestPath("flux.mp3");
    ASSERT_TRUE(OpenFile(mono.c_str(), "wb"));
    EXPECT_TRUE(CompresseFluxMP3(flux, (uint32_t)s32.size(), 1));
    ASSERT_TRUE(CloseFile());
    DisposeFlux(flux);

    const int16_t temp = TempNew("t", 0);
    ASSERT_GT(temp, 0);
    std::vector<int16_t> s16(44100 * 2 * 2);
    // i / 2 is an integer division, so the left and right values of a frame are the same sample of
    // the tone.
    for (size_t i = 0; i < s16.size(); i++)
        s16[i] = (int16_t)(10000 * std::sin(2 * M_PI * 440 * (double)(i / 2) / 44100));
    ASSERT_EQ(TempWrite(s16.data(), 1, (int32_t)s16.size() * 2, temp), (int32_t)s16.size() * 2);
    ASSERT_EQ(TempSetPos(temp, 0), 0);
    const std::string stereo = TestPath("temp.mp3");
    ASSERT_TRUE(OpenFile(stereo.c_str(), "wb"));
    EXPECT_TRUE(CompresseFichierTempMP3(temp, 2, 44100, 2));
    ASSERT_TRUE(CloseFile());
    TempDispose(temp);

    for (const auto &[chemin, canaux, duree] : {std::tuple<std::string, int, double>{mono, 1, 2.0}, {stereo, 2, 2.0}}) {
        SCOPED_TRACE(chemin);
        EXPECT_EQ(Sortie({"soxi", "-c", chemin}), std::to_string(canaux));
        const int hz = std::stoi(Sortie({"soxi", "-r", chemin}));
        EXPECT_NEAR(std::stod(Sortie({"soxi", "-D", chemin})), duree, 0.1);
        const std::string brut = TestPath("f.raw");
        ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-w", brut, chemin}), 0);
        ASSERT_EQ(RunCommand({"mpg123", "-q", "-s", "-o", "raw", "-a", brut, chemin}), 0);
        EXPECT_NEAR(programme::HauteurFenetre(Premier(ReadFileBytes(brut), canaux), 8000, 8192, 200, 1000) * hz / 44100,
                    440, 3);
    }
}

TEST(Descripteurs, AFullDiscFailsBothEncoders)
{
    std::vector<int16_t> s(2 * 44100 * 2);
    for (size_t i = 0; i < s.size(); i++)
        s[i] = (int16_t)(8000 * std::sin((double)i / 9));
    FormatExportAudio f;
    memset(&f, 0, sizeof f);
    f.stereo = 1;
    f.sampleRate = PackSampleRate(44100);
    f.bits = 16;
    f.qualite = 1;
    // On Linux this device opens normally but refuses written data for lack of space, so the
    // failure appears only when the output is really written.
    ASSERT_TRUE(OpenFile("/dev/full", "wb"));
    ASSERT_TRUE(OuvreExportMP3(&f, -1, -1, false, false));
    EcritBlocMP3(&f, s.data(), 4096, 0);
    EXPECT_FALSE(TermineFichierMP3(&f, -1)) << "the flush and the tag frame find no room";
    CloseFile();

    ASSERT_TRUE(OpenFile("/dev/full", "wb"));
    ASSERT_TRUE(OuvreExportOgg(&f));
    // The block is expected to be accepted even though the disc is full. The error is reported
    // when the stream is finished, so a caller must check that result and not rely on the blocks
    // alone.
    ASSERT_TRUE(EcritBlocOgg(&f, s.data(), (int32_t)s.size() * 2));
    EXPECT_FALSE(TermineFichierOgg(&f, nullptr, 0, 1));
    CloseFile();
}

}  // namespace bre_mp3_test
