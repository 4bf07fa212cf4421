// Reading Standard MIDI Files into a raw score: byte fixtures written here
// (formats 0 to 2, running status, tempo, signatures, texts and lyrics,
// controllers) and hostile files (cut tracks, lengths past the end, absurd
// delta times, zero and time-code divisions), checked on the staves,
// elements, marks and texts of the score read.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreDocumentNatifPane.h"
#include "BreAlertes.h"
#include "BreImportMidiSupport.h"
#include "BreFiles.h"
#include "BreTablature.h"
#include "BreMidiFichier.h"
#include "BreioMidCanaux.h"
#include "BreioMidControleurs.h"
#include "BreTempo.h"
#include "BreioMidLoad.h"
#include "BreioMidNotes.h"
#include "CourbesParam.h"
#include "BREDYNAMICS.h"
#include "BrePedales.h"
#include "MesuresPortee.h"
#include "Memory.h"
#include "OctetsMidiTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "PorteeTempo.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TextConversion.h"
#include "TextesPortee.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"
#include "LanguesChantTestSupport.h"
#include "ModeleLangues.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <string>
#include <vector>

namespace breio_mid_load_test {

namespace {

// ---------------------------------------------------------------------------
// Writing the fixtures

using octets_midi::Be16;
using octets_midi::Be32;
using octets_midi::Octets;
using octets_midi::Vlq;

// Builds the body of one track. Each method appends one event and returns the track, so calls
// chain in file order. A delta counts from the event before it, whichever method wrote that one:
// On(96, 60).Off(48, 60) starts the note at tick 96 and ends it at 144.
struct Piste {
    std::string o;
    // The event bytes go in unchecked. That lets a test leave out the status byte to use running
    // status, or write an event that stops before its data.
    Piste &E(uint32_t delta, const std::string &evenement)
    {
        o += Vlq(delta) + evenement;
        return *this;
    }
    Piste &Meta(uint32_t delta, int type, const std::string &donnees)
    {
        // The length is written from the size of the data, so an empty string gives a valid meta
        // event of length 0.
        return E(delta, Octets({0xFF, type}) + Vlq((uint32_t)donnees.size()) + donnees);
    }
    Piste &On(uint32_t delta, int cle, int velocite = 100, int canal = 0)
    {
        // Channels count from 0 here and are merged into the low four bits of the status byte: 9
        // is the percussion channel, known to users as 10.
        return E(delta, Octets({0x90 | canal, cle, velocite}));
    }
    // The third argument is the channel, while in On it is the velocity: On(96, 62, 0) writes
    // velocity 0, Off(96, 36, 9) writes channel 9.
    Piste &Off(uint32_t delta, int cle, int canal = 0) { return E(delta, Octets({0x80 | canal, cle, 64})); }
    Piste &Cc(uint32_t delta, int numero, int valeur, int canal = 0)
    {
        return E(delta, Octets({0xB0 | canal, numero, valeur}));
    }
    Piste &Tempo(uint32_t delta, uint32_t microsecondes)
    {
        // A tempo is three bytes, high byte first, so the value must stay below 2^24. 500000
        // microseconds a quarter, or 120 beats a minute, becomes 07 A1 20.
        return Meta(delta, 0x51, Octets({(int)(microsecondes >> 16), (int)(microsecondes >> 8 & 255),
                                         (int)(microsecondes & 255)}));
    }
    // The chunk, with the end of track unless asked not to, and its real
    // length unless another is given.
    std::string Chunk(bool fin = true, int64_t longueur = -1) const
    {
        // The end of track is itself an event: a delta of 0, then FF 2F 00. Its four bytes count
        // in the chunk length.
        std::string d = o + (fin ? Octets({0, 0xFF, 0x2F, 0}) : "");
        // Any negative length stands for the real one. The wider signed type keeps -1 apart from
        // every 32-bit length a test may want to claim.
        return "MTrk" + Be32((uint32_t)(longueur < 0 ? (int64_t)d.size() : longueur)) + d;
    }
};

// Writes the 14 header bytes: the tag, a length of 6, then three 16-bit fields. Nothing compares
// the track count with what follows, so tests with a false count call this directly.
std::string Entete(int format, int nbPistes, int division)
{
    return "MThd" + Be32(6) + Be16((uint32_t)format) + Be16((uint32_t)nbPistes) + Be16((uint32_t)division);
}

// The header counts exactly the tracks given, and each chunk has its true length and its end of
// track, so the result is well formed unless a track's own events are not.
std::string Fichier(int format, int division, const std::vector<Piste> &pistes)
{
    std::string s = Entete(format, (int)pistes.size(), division);
    for (const Piste &p : pistes)
        s += p.Chunk();
    return s;
}

// ---------------------------------------------------------------------------
// Reading them

struct NoteLue {
    // Times and lengths are in score ticks, 40320 to a quarter and 161280 to a whole note. A file
    // tick is therefore 420 of them at 96 a quarter, and 84 at 480.
    uint32_t debut;
    int hauteur;
    uint32_t duree;
    bool operator==(const NoteLue &o) const { return debut == o.debut && hauteur == o.hauteur && duree == o.duree; }
};

// Lets a failed comparison print the notes themselves rather than their raw bytes.
std::ostream &operator<<(std::ostream &os, const NoteLue &n)
{
    return os << "{" << n.debut << ", " << n.hauteur << ", " << n.duree << "}";
}

// Holds the score of the latest read together with what the reader gave back beside it. Lit
// replaces the document each time, so staves and marks taken from one read must not be used after
// the next.
class LectureMidiTest : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        // Pinning a page keeps the text results independent of language detection. Tests that want
        // the page chosen from the texts set -1 before they read.
        Prefs.MidiImportCodePage = 2;
    }
    void TearDown() override
    {
        // The reader is shut down while the score it worked on still exists; the document goes
        // next, and the base fixture last.
        TermineLectureMidi();
        // The pointer is null when a test never called Lit, as in the one that feeds the
        // controller store directly.
        if (doc)
            LibereDocumentNatif(doc);
        AvecDocuments::TearDown();
    }

    // Reads a file as the import does: the header up to the format, then
    // the tracks. False when the file could not be opened.
    bool Lit(const std::string &octets, int16_t typeParoles = kParolesLyric)
    {
        const char *dossier = getenv("TMPDIR");
        // Every read uses the same path, and opening with "wb" truncates it, so a short file keeps
        // no tail of a longer one read before.
        chemin = std::string(dossier && *dossier ? dossier : "/tmp") + "/lecture.mid";
        FILE *f = fopen(chemin.c_str(), "wb");
        if (!f)
            return false;
        // The size is passed explicitly because MIDI data is full of zero bytes that would end a C
        // string.
        fwrite(octets.data(), 1, octets.size(), f);
        fclose(f);
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        // A failed allocation gives a null score, which the next test turns into false before any
        // file is opened.
        partition = doc ? NouvellePartition(doc) : nullptr;
        if (!partition || !OpenFile(chemin.c_str(), "rb"))
            return false;
        // Ten bytes are the tag (4), the header length (4) and the format (2). The reader thus
        // starts at the track count.
        SetPos(10);
        // Clearing the reports here makes the error count and the last message belong to this read
        // alone, even when a test reads several files.
        RemetAZeroRapportsErreurs();
        SetTypeParolesMidi(typeParoles);
        if (!InitLectureMidi(partition, nullptr))
            return false;
        // The return value tells whether the read was given up. The code page comes back through
        // the last argument and is needed by the next call, so this order cannot change.
        abandon = LitPistesMidi(partition, typeParoles, false, &codePage);
        ConvertitTextesLectureMidi(partition, codePage);
        // The three header texts are copied after the conversion, so tests compare them as UTF-8.
        for (int i = 0; i < 3; i++)
            enTetes[i] = GetTexteEnTeteMidi((int16_t)i);
        CloseFile();
        return true;
    }

    int16_t NbPortees() const { return (*partition)->nbPortees; }
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }

    // Lists the notes of a staff in element order. Elements with a negative pitch are passed over,
    // so an index in the result can differ from the index of the element.
    std::vector<NoteLue> Notes(PorteeHdl p) const
    {
        std::vector<NoteLue> notes;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            if (e.hauteur >= 0)
                notes.push_back({GetTempsElement(p, i), e.hauteur, e.duree});
        }
        return notes;
    }

    // The staves that hold notes.
    std::vector<PorteeHdl> PorteesAvecNotes() const
    {
        // Lyric staves and empty staves drop out, and score order is kept. Tests rely on that
        // order when they take staves[0] for the earlier track.
        std::vector<PorteeHdl> r;
        for (int16_t i = 0; i < NbPortees(); i++)
            if (!Notes(Portee(i)).empty())
                r.push_back(Portee(i));
        return r;
    }

    // Gathers the tempo marks, kind 22, staff by staff, hidden ones included. The list follows
    // time only as long as all the marks sit on one staff, which the tempo test checks.
    std::vector<DynamiquePortee> MarquesTempo() const
    {
        std::vector<DynamiquePortee> r;
        for (int16_t s = 0; s < NbPortees(); s++) {
            PorteeHdl p = Portee(s);
            for (int16_t i = 0; i < (*p)->nbNuances; i++) {
                const DynamiquePortee &d = ((const DynamiquePortee *)*(*p)->nuances)[i];
                if (d.genre == 22)
                    r.push_back(d);
            }
        }
        return r;
    }

    // Returns the items and appends their strings to the vector given, one for each item. The two
    // stay aligned by index only if that vector starts empty; an item with no text gives an empty
    // string.
    std::vector<TextePortee> Textes(PorteeHdl p, std::vector<std::string> *textes) const
    {
        std::vector<TextePortee> r;
        for (int16_t i = 0; i < (*p)->nbTextes; i++) {
            const TextePortee t = ((const TextePortee *)*(*p)->textes)[i];
            r.push_back(t);
            textes->push_back(t.texte ? std::string(*t.texte) : std::string());
        }
        return r;
    }

    // Goes through the staff's index into the score's instrument table, so two staves with the
    // same index give the same slot.
    const Instrument &Slot(PorteeHdl p) const { return (*partition)->instruments[(*p)->indexInstrument]; }

    std::string chemin;
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    Boolean abandon = false;
    // Stays at -1 until a read sets it, either to the pinned page or to the one chosen from the
    // texts.
    int16_t codePage = -1;
    // As the karaoke test shows, 0 is the title, 1 the author and 2 the remaining information.
    std::string enTetes[3];
};

// ---------------------------------------------------------------------------
// Notes

TEST_F(LectureMidiTest, NotesTakeTheirTimeAndLengthInScoreTicks)
{
    Piste p;
    // At 96 ticks a quarter, the delta of 96 puts the start at 96 * 420 = 40320, and the 48 ticks
    // that follow give a length of 20160.
    p.On(96, 60).Off(48, 60);       // an eighth at the second quarter
    p.On(0, 62).On(96, 62, 0);      // a note-on of velocity 0 ends a note
    // Its start is tick 96 + 48 + 96 = 240, or 100800. A length of zero would leave nothing to
    // draw, so the expected length is 161280 / 64 = 2520.
    p.On(0, 64).Off(0, 64);         // a note ended at once is a 64th
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    EXPECT_FALSE(abandon);
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_EQ(Notes(staves[0]), (std::vector<NoteLue>{{40320, 60, 20160}, {60480, 62, 40320}, {100800, 64, 2520}}));
    const int32_t premiere = GetElementAuTemps(staves[0], 40320);
    EXPECT_EQ(((const EltPortee *)*(*staves[0])->elements)[premiere].velocite, 100);
}

TEST_F(LectureMidiTest, RunningStatusCarriesTheLastStatusByte)
{
    Piste p;
    // Only the first event has a status byte. The other three start with a key and reuse 0x90, so
    // the last two are note-ons of velocity 0, which end the notes after a quarter.
    p.E(0, Octets({0x90, 60, 100})).E(0, Octets({64, 100})).E(480, Octets({60, 0})).E(0, Octets({64, 0}));
    ASSERT_TRUE(Lit(Fichier(0, 480, {p})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    auto notes = Notes(staves[0]);
    // Both notes start at 0, and their order within one time is not what is checked, so they are
    // sorted by pitch first.
    std::sort(notes.begin(), notes.end(), [](const NoteLue &a, const NoteLue &b) { return a.hauteur < b.hauteur; });
    EXPECT_EQ(notes, (std::vector<NoteLue>{{0, 60, 40320}, {0, 64, 40320}}));
}

// Both tracks hold key 60 on the same channel. The first note-off, at tick 96, belongs to b;
// matched by key and channel alone it could end the note of a and swap the lengths 80640 and
// 40320.
TEST_F(LectureMidiTest, ANoteOffEndsTheNoteOfItsOwnTrackFirst)
{
    Piste conducteur, a, b;
    conducteur.Tempo(0, 500000);
    a.On(0, 60).Off(192, 60);
    b.On(0, 60).Off(96, 60);
    for (int format : {1, 2}) {
        ASSERT_TRUE(Lit(Fichier(format, 96, {conducteur, a, b})));
        const auto staves = PorteesAvecNotes();
        ASSERT_EQ(staves.size(), 2u) << "format " << format;
        // Track numbers count from 0 and include the conductor, so the first track with notes is
        // 1.
        EXPECT_EQ(GetPistePorteeMidi(staves[0]), 1);
        EXPECT_EQ(Notes(staves[0]), (std::vector<NoteLue>{{0, 60, 80640}})) << "format " << format;
        EXPECT_EQ(Notes(staves[1]), (std::vector<NoteLue>{{0, 60, 40320}})) << "format " << format;
    }
}

TEST_F(LectureMidiTest, OneTrackWithAnOversizedLengthReadsToTheEndOfTheFile)
{
    Piste p;
    p.On(0, 60).Off(96, 60).On(0, 67).Off(96, 67);
    // The chunk claims 16 MiB. With a single track there is nothing after it to lose, so the whole
    // file is read and no warning is expected.
    ASSERT_TRUE(Lit(Entete(0, 1, 96) + p.Chunk(true, 0x01000000)));
    EXPECT_EQ(GetNbRapportsErreurs(), 0);
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_EQ(Notes(staves[0]), (std::vector<NoteLue>{{0, 60, 40320}, {40320, 67, 40320}}));
}

// ---------------------------------------------------------------------------
// Hostile files: a clear warning where one is due, no crash, and what could
// be read is kept.

TEST_F(LectureMidiTest, ALengthPastTheEndIsReadAsFarAsTheFileGoes)
{
    Piste a, b;
    a.On(0, 60).Off(96, 60);
    b.On(0, 72).Off(96, 72);
    // The second track claims a kilobyte: its bytes are read, nothing after
    // them is taken for events.
    ASSERT_TRUE(Lit(Entete(1, 2, 96) + a.Chunk() + b.Chunk(true, 1000)));
    // The last track holds 12 bytes, two events and the end of track of four bytes each, against
    // the 1000 it claims.
    EXPECT_STREQ(GetDernierRapportErreur(), "This MIDI file is cut short: its last track is read as far as the file goes.");
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 2u);
    EXPECT_EQ(Notes(staves[1]), (std::vector<NoteLue>{{0, 72, 40320}}));
}

TEST_F(LectureMidiTest, ACutTrackKeepsTheNotesBeforeTheCut)
{
    Piste p;
    // The last event is a note-off status with neither key nor velocity, and the track is then
    // written without its end.
    p.On(0, 60).Off(96, 60).On(0, 62).E(96, Octets({0x80}));
    const std::string f = Entete(0, 1, 96) + p.Chunk(false);
    // The three cuts stop after the lone status byte, after its delta, and inside the second
    // note-on, before its velocity. The second note may therefore be there or not, and only the
    // first is required.
    for (size_t coupe : {f.size(), f.size() - 1, f.size() - 3}) {
        ASSERT_TRUE(Lit(f.substr(0, coupe)));
        const auto staves = PorteesAvecNotes();
        ASSERT_EQ(staves.size(), 1u) << coupe;
        const auto notes = Notes(staves[0]);
        ASSERT_GE(notes.size(), 1u) << coupe;
        EXPECT_EQ(notes[0], (NoteLue{0, 60, 40320})) << coupe;
        for (const NoteLue &n : notes)
            EXPECT_TRUE(n.hauteur == 60 || n.hauteur == 62) << n;
    }
}

TEST_F(LectureMidiTest, AMissingTrackTagWarnsAndKeepsTheTracksBefore)
{
    Piste a;
    a.On(0, 60).Off(96, 60);
    // The bad chunk is well formed apart from its tag, so the tag alone must stop the reading. The
    // header counts three tracks, and the one before the bad chunk must survive.
    ASSERT_TRUE(Lit(Entete(1, 3, 96) + a.Chunk() + "XXXX" + Be32(4) + Octets({0, 0xFF, 0x2F, 0})));
    EXPECT_STREQ(GetDernierRapportErreur(), "Some tracks are incorrect and will not be processed.");
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_EQ(Notes(staves[0]), (std::vector<NoteLue>{{0, 60, 40320}}));
}

TEST_F(LectureMidiTest, ATrackCountBeyondTheFileWarnsAndReadsTheTracksThere)
{
    Piste a;
    a.On(0, 60).Off(96, 60);
    // The header counts 65535 tracks and one is there. The reader has to notice the end of the
    // data rather than trust the count.
    ASSERT_TRUE(Lit(Entete(1, 0xFFFF, 96) + a.Chunk()));
    EXPECT_STREQ(GetDernierRapportErreur(), "Some tracks are incorrect and will not be processed.");
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_EQ(Notes(staves[0]), (std::vector<NoteLue>{{0, 60, 40320}}));
}

// A file of 65 535 tracks (the most a header can count), every one there:
// the warning gives the file's own count, and the first 512 are read.
TEST_F(LectureMidiTest, TheMostTracksAHeaderCountsAreCountedInTheWarning)
{
    Piste a;
    a.On(0, 60).Off(96, 60);
    std::string f = Entete(1, 0xFFFF, 96);
    const std::string piste = a.Chunk();
    // Each track takes 20 bytes, 8 of chunk header and 12 of events, so the file is about 1.3 MB.
    // Reserving it avoids repeated copies as the string grows.
    f.reserve(f.size() + 0xFFFF * piste.size());
    for (int k = 0; k < 0xFFFF; k++)
        f += piste;
    ASSERT_TRUE(Lit(f));
    // One report in all: the tracks beyond the limit must not add warnings of their own.
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << GetDernierRapportErreur();
    EXPECT_STREQ(GetDernierRapportErreur(), "This MIDI file has 65535 tracks: only the first 512 are read.");
    EXPECT_FALSE(PorteesAvecNotes().empty());
}

TEST_F(LectureMidiTest, AbsurdDeltaTimesEndWithoutWrappingOrHanging)
{
    Piste a, b;
    // 0x0FFFFFFF is the largest delta that four bytes can hold. Times 420 it is over 112 thousand
    // million score ticks, far past 32 bits, so an unchecked conversion would wrap back to an
    // early time.
    a.On(0, 60).Off(96, 60).On(0x0FFFFFFF, 62).Off(96, 62);
    // A delta of five bytes and more holds at the largest time.
    b.On(0, 64).Off(96, 64).o += Octets({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x90, 65, 100});
    const auto debut = std::chrono::steady_clock::now();
    ASSERT_TRUE(Lit(Fichier(1, 96, {a, b})));
    // The limit is wide enough for slow machines, yet catches a reader that walks through the huge
    // gap in small steps.
    EXPECT_LT(std::chrono::steady_clock::now() - debut, std::chrono::seconds(60));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 2u);
    // Only the notes before the absurd deltas have an exact expected place; what comes after is
    // left open.
    EXPECT_EQ(Notes(staves[0])[0], (NoteLue{0, 60, 40320}));
    EXPECT_EQ(Notes(staves[1])[0], (NoteLue{0, 64, 40320}));
}

TEST_F(LectureMidiTest, ZeroAndTimeCodeDivisionsWarnAndCountNinetySix)
{
    // A division with its top bit set counts in time code: 0xE7 is -25 as a signed byte, for 25
    // frames a second, and 0x28 is 40 ticks a frame. Zero gives no unit at all.
    for (int division : {0, 0xE728}) {
        Piste p;
        p.On(0, 60).Off(96, 60);
        ASSERT_TRUE(Lit(Fichier(0, division, {p})));
        EXPECT_STREQ(GetDernierRapportErreur(), "This is a valid format but I can't load time division format. Sorry.");
        // With the fallback of 96, the note of 96 ticks still comes out as a quarter, 40320.
        EXPECT_EQ(GetDivisionMidi(), 96);
        const auto staves = PorteesAvecNotes();
        ASSERT_EQ(staves.size(), 1u);
        EXPECT_EQ(Notes(staves[0]), (std::vector<NoteLue>{{0, 60, 40320}}));
    }
}

TEST_F(LectureMidiTest, AnUnknownMetaEventWarnsOncePerFile)
{
    Piste p;
    // The second unknown event must stay silent, and both must be skipped by their length, or the
    // note after them would be misread.
    p.Meta(0, 0x60, "ab").Meta(0, 0x60, "cd").On(0, 60).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_STREQ(GetDernierRapportErreur(), "Bad meta event FF [0x60] 2. Next errors will be ignored.");
    EXPECT_EQ(PorteesAvecNotes().size(), 1u);
}

// Every cut of a file using most of what the reader knows, and bytes
// changed at random (fixed seed): each read ends, within the time a read
// takes, with whatever it could place (the sanitizers check the rest).
TEST_F(LectureMidiTest, CutAndDamagedFilesAreReadWithoutHarm)
{
    // With effects on, the controllers and bends of the fixture reach the effects code as well.
    Prefs.MidiEffets = 1;
    Piste conducteur, a, b;
    // The second byte of a time signature is a power of two, so {3, 2} is 3/4. In the key
    // signature that follows, 0xFE is -2: two flats.
    conducteur.Meta(0, 3, "Title").Tempo(0, 500000).Meta(0, 0x58, Octets({3, 2, 24, 8}));
    conducteur.Meta(0, 0x59, Octets({0xFE, 0})).Tempo(96, 600000).Meta(0, 6, "Mark");
    a.Meta(0, 0x10, Octets({0, 0, 52, 47, 43})).Meta(0, 0x11, Octets({1, 2, 3}));
    a.E(0, Octets({0xC0, 5})).Cc(0, 101, 0).Cc(0, 100, 0).Cc(0, 6, 2).Cc(0, 7, 100).Cc(0, 11, 90);
    a.On(0, 60).E(10, Octets({0xE0, 0, 80})).E(0, Octets({0xF0, 2, 1, 0xF7})).Cc(10, 64, 127);
    a.Meta(0, 5, "la").Off(76, 60).Cc(0, 64, 0).E(0, Octets({0xA0, 60, 1})).E(0, Octets({0xD0, 9}));
    b.Meta(0, 1, "@KMIDI KARAOKE FILE").Meta(0, 1, "@Tx").Meta(0, 1, "\\a").On(0, 40, 90, 9).Off(48, 40, 9);
    const std::string f = Fichier(1, 96, {conducteur, a, b});
    // Cutting starts at 14 so that the header is always whole. The odd step makes the cut length
    // alternate between even and odd, which switches the lyric type from one read to the next.
    for (size_t coupe = 14; coupe < f.size(); coupe += 3)
        ASSERT_TRUE(Lit(f.substr(0, coupe), coupe % 2 ? kParolesTexte : kParolesLyric)) << coupe;
    // The generator is written out here so that the damage is the same on every platform, and a
    // failing round can be repeated from its number.
    uint32_t graine = 146;
    for (int essai = 0; essai < 150; essai++) {
        std::string g = f;
        for (int k = 0; k < 4; k++) {
            graine = graine * 1103515245u + 12345u;
            // The low bits of such a generator repeat quickly, so they are shifted away. Adding 14
            // spares the header, which leaves the format, track count and division intact in every
            // round.
            const size_t i = 14 + (graine >> 8) % (g.size() - 14);
            graine = graine * 1103515245u + 12345u;
            g[i] = (char)(graine >> 16);
        }
        ASSERT_TRUE(Lit(g)) << essai;
    }
}

TEST_F(LectureMidiTest, TheTogetherPassReportsTheBytesReadEvery256Steps)
{
    Piste conducteur, p;
    // A conductor that lasts: the first pass stops after it.
    conducteur.Tempo(0, 500000).Tempo(96 * 1000, 500000);
    // Consecutive notes differ in pitch, so each note-off can only belong to the note just before
    // it. All 300 take 7200 ticks, well inside the 96000 of the conductor.
    for (int i = 0; i < 300; i++)
        p.On(0, 60 + i % 12).Off(24, 60 + i % 12);
    ASSERT_TRUE(Lit(Fichier(1, 96, {conducteur, p})));
    EXPECT_FALSE(abandon);
    // Each step goes to the next event time, 24 ticks on. Before step 256
    // the track has read its first delta and note-on with the delta after
    // it (5 bytes), then 254 times a note-off, a note-on and their deltas
    // (8 bytes).
    EXPECT_EQ(GetEtatProgression().valeur, 5 + 254 * 8);
    ASSERT_EQ(PorteesAvecNotes().size(), 1u);
    EXPECT_EQ(Notes(PorteesAvecNotes()[0]).size(), 300u);
}

// ---------------------------------------------------------------------------
// Tempo

struct CasTempo {
    // One row of the table below. The name also becomes part of the test's name, so it has to stay
    // unique.
    const char *nom;
    std::vector<uint32_t> microsecondes; // one per step
    uint32_t pas;                        // file ticks at 480
    // Counts the marks the user sees, the opening tempo included; hidden ones are checked
    // separately.
    size_t marques;
};

class TempoMidi : public LectureMidiTest, public ::testing::WithParamInterface<CasTempo> {};

TEST_P(TempoMidi, ChangesBecomeMarksOrOneRamp)
{
    const CasTempo &c = GetParam();
    Piste conducteur, notes;
    // The first tempo stands at time 0 and each later one is a step after the last, so number i
    // falls at i * pas.
    for (size_t i = 0; i < c.microsecondes.size(); i++)
        conducteur.Tempo(i ? c.pas : 0, c.microsecondes[i]);
    // Sixteen quarters outlast every row: the widest one puts its last tempo at tick 4 * 960 =
    // 3840, and the note ends at 7680.
    notes.On(0, 60).Off(480 * 16, 60);
    ASSERT_TRUE(Lit(Fichier(1, 480, {conducteur, notes})));
    const auto marques = MarquesTempo();
    size_t visibles = 0;
    for (const DynamiquePortee &d : marques)
        visibles += d.visible != 0;
    EXPECT_EQ(visibles, c.marques) << c.nom;
    // Every tempo of the file plays at its time: a ritardando's steps are
    // hidden marks.
    EXPECT_EQ(marques.size(), c.microsecondes.size()) << c.nom;
    EXPECT_EQ((*partition)->tempo, 120);
    ASSERT_FALSE(marques.empty());
    EXPECT_EQ(marques[0].debut, 0);
    EXPECT_FLOAT_EQ(GetTempoCentiemes(&marques[0]), 120.0f);
    // The factor 84 turns file ticks at 480 a quarter into score ticks. 521739 microseconds a
    // quarter is 60e6 / 521739, or about 115 beats a minute.
    for (size_t i = 0; i < c.microsecondes.size(); i++)
        EXPECT_NEAR(GetTempoMoment(partition, (int32_t)(i * c.pas * 84)), 60e6 / c.microsecondes[i], 0.01) << i;
    // The marks sit on the staff of the notes.
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_EQ((*staves[0])->nbNuances, (int16_t)marques.size());
}

// The rows mark out when a ramp is made. Four even changes an eighth apart merge into one visible
// mark after the opening tempo; the same changes two quarters apart, or only three of them, keep a
// mark each.
INSTANTIATE_TEST_SUITE_P(
    MidiImport, TempoMidi,
    ::testing::Values(CasTempo{"every eighth", {500000, 521739, 545454, 571428, 600000}, 240, 2},
                      CasTempo{"two quarters apart", {500000, 521739, 545454, 571428, 600000}, 960, 5},
                      CasTempo{"three changes", {500000, 521739, 545454, 571428}, 240, 4}),
    [](const ::testing::TestParamInfo<CasTempo> &i) {
        std::string n = i.param.nom;
        // Spaces are not allowed in the names of parameterized tests.
        for (char &c : n)
            if (c == ' ')
                c = '_';
        return n;
    });

TEST_F(LectureMidiTest, ASteadyChangeEveryEighthIsOneRitardando)
{
    Piste conducteur, notes;
    // In beats a minute these are 120, 115, 110, 105 and 100: four equal steps, each an eighth
    // after the last.
    conducteur.Tempo(0, 500000).Tempo(240, 521739).Tempo(240, 545454).Tempo(240, 571428).Tempo(240, 600000);
    notes.On(0, 60).Off(480 * 8, 60);
    ASSERT_TRUE(Lit(Fichier(1, 480, {conducteur, notes})));
    std::vector<DynamiquePortee> marques;
    for (const DynamiquePortee &d : MarquesTempo())
        if (d.visible)
            marques.push_back(d);
    ASSERT_EQ(marques.size(), 2u);
    const DynamiquePortee &rampe = marques[1];
    EXPECT_STREQ(rampe.texte, "Rit.");
    EXPECT_EQ(rampe.debut, 20160);
    // The ramp runs from the first change, at 240 * 84 = 20160, to the last, at 960 * 84 = 80640.
    EXPECT_EQ(rampe.fin - rampe.debut, 60480);
    EXPECT_EQ(rampe.optionTempo, 1);
    // It plays the file's steps, not a ramp of its own.
    EXPECT_EQ(rampe.progressif, 0);
    // The mark holds the tempo of its own first step, not the one the ritardando arrives at.
    EXPECT_NEAR(GetTempoCentiemes(&rampe), 115.0f, 0.01f);
    const float attendus[] = {120, 115, 110, 105, 100};
    for (int i = 0; i < 5; i++)
        EXPECT_NEAR(GetTempoMoment(partition, i * 20160), attendus[i], 0.01f) << i;
}

TEST_F(LectureMidiTest, MeaninglessTemposAreDropped)
{
    Piste conducteur, notes;
    // A tempo of 0 has no rate in beats a minute, and the last event has two data bytes where a
    // tempo needs three. Only the 600000, or 100 beats a minute, is left.
    conducteur.Tempo(0, 600000).Tempo(960, 0).Meta(960, 0x51, Octets({0x07, 0xA1}));
    notes.On(0, 60).Off(480 * 8, 60);
    ASSERT_TRUE(Lit(Fichier(1, 480, {conducteur, notes})));
    const auto marques = MarquesTempo();
    ASSERT_EQ(marques.size(), 1u);
    EXPECT_FLOAT_EQ(GetTempoCentiemes(&marques[0]), 100.0f);
    EXPECT_EQ((*partition)->tempo, 100);
}

// ---------------------------------------------------------------------------
// Signatures and keys

TEST_F(LectureMidiTest, TimeSignaturesChangeTheScoreOnceAndAbsurdOnesAreIgnored)
{
    Piste a, b, c;
    // 3/4 from the third bar of 4/4; then a zero numerator and a
    // denominator of 2^16 that no bar could have.
    a.Meta(0, 0x58, Octets({4, 2, 24, 8})).Meta(96 * 8, 0x58, Octets({3, 2, 24, 8}));
    // Neither event may touch the bars that follow, so 3/4 must still hold in bars 2 to 4.
    a.Meta(96 * 6, 0x58, Octets({0, 2, 24, 8})).Meta(0, 0x58, Octets({5, 16, 24, 8}));
    // The 4/4 repeated in b and c must not be applied again. The long note makes the score last 20
    // quarters, so the bars checked below all exist.
    b.Meta(0, 0x58, Octets({4, 2, 24, 8})).On(0, 60).Off(96 * 20, 60);
    c.Meta(0, 0x58, Octets({4, 2, 24, 8}));
    ASSERT_TRUE(Lit(Fichier(1, 96, {a, b, c})));
    SignatureMesure s;
    for (int16_t m : {0, 1}) {
        GetSignatureMesure(partition, m, &s);
        EXPECT_EQ(s.numerateur, 4) << m;
        EXPECT_EQ(s.denominateur, 4) << m;
    }
    for (int16_t m : {2, 3, 4}) {
        GetSignatureMesure(partition, m, &s);
        EXPECT_EQ(s.numerateur, 3) << m;
        EXPECT_EQ(s.denominateur, 4) << m;
    }
    // Two bars of 4/4 at 161280 each and one of 3/4 at 120960 come before bar 3.
    EXPECT_EQ(GetDebutMesure(partition, 3), 2u * 161280 + 120960);
}

TEST_F(LectureMidiTest, AKeySignatureSetsTheKeyFromItsBar)
{
    Piste a;
    // The first byte is signed: 0xFD is three flats, and the 1 after it means minor. Two sharps
    // major follow 384 ticks on, which is one bar of 4/4, so they begin with bar 1.
    a.Meta(0, 0x59, Octets({0xFD, 1})).Meta(96 * 4, 0x59, Octets({2, 0})).On(0, 60).Off(96 * 8, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {a})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    Tonalite lue, attendue;
    memset(&attendue, 0, sizeof attendue);
    GetTonalitePortee(staves[0], 0, &lue);
    InitTonalite(10, 0, &attendue);
    EXPECT_TRUE(CompareAlterationsTonalites(&lue, &attendue));
    // The score's mode runs the other way from the file's: minor, 1 in the file, is 0 here, and
    // major is 1.
    EXPECT_EQ(lue.mode, 0);
    GetTonalitePortee(staves[0], 1, &lue);
    InitTonalite(2, 1, &attendue);
    EXPECT_TRUE(CompareAlterationsTonalites(&lue, &attendue));
    EXPECT_EQ(lue.mode, 1);
}

// ---------------------------------------------------------------------------
// Texts

TEST_F(LectureMidiTest, KaraokeTagsFillTheHeaderAndSyllablesMarkLines)
{
    Piste entete, paroles, notes;
    entete.Meta(0, 1, "@KMIDI KARAOKE FILE").Meta(0, 1, "@V0100");
    // Successive @T texts fill the title, the author and the information in turn. The fourth must
    // not overwrite the third.
    paroles.Meta(0, 1, "@TSong").Meta(0, 1, "@TAuthor").Meta(0, 1, "@TInfo").Meta(0, 1, "@TMore");
    // In karaoke files a leading backslash starts a new page and a slash a new line. They become
    // two carriage returns and one, and the sign itself is removed.
    paroles.Meta(0, 1, "\\Hel").Meta(96, 1, "lo").Meta(96, 1, "/world");
    notes.On(0, 60).Off(96 * 4, 60);
    ASSERT_TRUE(Lit(Fichier(1, 96, {entete, paroles, notes}), kParolesTexte));
    EXPECT_EQ(enTetes[0], "Song");
    EXPECT_EQ(enTetes[1], "Author");
    EXPECT_EQ(enTetes[2], "Info");
    PorteeHdl lyrique = nullptr;
    for (int16_t i = 0; i < NbPortees(); i++)
        if ((*Portee(i))->type == kPorteeParoles)
            lyrique = Portee(i);
    ASSERT_NE(lyrique, nullptr);
    EXPECT_EQ(GetPistePorteeMidi(lyrique), 1);
    std::vector<std::string> textes;
    const auto items = Textes(lyrique, &textes);
    ASSERT_EQ(textes, (std::vector<std::string>{"\r\rHel", "lo", "\rworld"}));
    EXPECT_EQ(items[0].ligne, 1u);
    EXPECT_EQ(items[0].debut, 0);
    // A syllable ends one file tick, 420, before the next one starts, so neighbours never overlap.
    EXPECT_EQ(items[0].fin, 40320 - 420);
    EXPECT_EQ(items[1].debut, 40320);
    EXPECT_EQ(items[2].debut, 80640);
}

// French lyrics stored as Mac Roman bytes: the language model finds the
// page whose reading looks like lyrics of a singer language.
TEST_F(LectureMidiTest, MacRomanFrenchLyricsChooseMacRoman)
{
    // Detection needs both the installed languages and the model. They are released in the reverse
    // order at the end of the test.
    ChargeLanguesInstallees();
    LoadBayesLanguage();
    Prefs.MidiImportCodePage = -1;
    Piste p;
    p.Meta(0, 3, "Chanson d'\x8Et\x8E");
    // 0x8E is é and 0x88 is à in Mac Roman. A hex escape takes in every hex digit that follows, so
    // the next character in these strings must not be one of 0-9 or a-f.
    p.Meta(0, 5, "\x8E-").Meta(96, 5, "t\x8E ").Meta(96, 5, "d\x8Ej\x88 ").Meta(96, 5, "pass\x8E");
    p.On(0, 60).Off(96 * 4, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    EXPECT_STREQ(GetCodePageName(codePage), "Macintosh Roman");
    EXPECT_EQ(enTetes[0], "Chanson d'\xC3\xA9t\xC3\xA9");
    LibereModeleLangues();
    LibereLangues();
}

TEST_F(LectureMidiTest, LyricsOfOneTimeFormOneItemAndTextEventsGoToTheHeader)
{
    Piste p;
    p.Meta(0, 3, "Title").Meta(0, 1, "First ").Meta(0, 1, "line");
    // Two lyrics at the same time join into "ab". With the lyric type in force, the text events
    // above are not syllables and go to the header, joined in the same way.
    p.Meta(0, 5, "a").Meta(0, 5, "b").Meta(96, 5, "c").On(0, 60).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    EXPECT_EQ(enTetes[0], "Title");
    EXPECT_EQ(enTetes[2], "First line");
    PorteeHdl lyrique = nullptr;
    for (int16_t i = 0; i < NbPortees(); i++)
        if ((*Portee(i))->type == kPorteeParoles)
            lyrique = Portee(i);
    ASSERT_NE(lyrique, nullptr);
    std::vector<std::string> textes;
    Textes(lyrique, &textes);
    EXPECT_EQ(textes, (std::vector<std::string>{"ab", "c"}));
}

TEST_F(LectureMidiTest, AMarkerOfAPlainFileIsAFreeTextAboveTheFirstStaff)
{
    Piste p;
    // The marker comes at tick 96, just before the note ends, so it is expected at 40320.
    p.On(0, 60).Meta(96, 6, "Verse").Off(0, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    std::vector<std::string> textes;
    const auto items = Textes(Portee(0), &textes);
    ASSERT_EQ(textes, (std::vector<std::string>{"Verse"}));
    EXPECT_EQ(items[0].ligne, 0u);
    EXPECT_EQ(items[0].haut, -40);
    EXPECT_EQ(items[0].debut, 40320);
    // A marker has no length in the file; its text is given that of a whole note.
    EXPECT_EQ(items[0].fin - items[0].debut, 161280);
}

TEST_F(LectureMidiTest, TrackNamesAreReadInThePinnedCodePage)
{
    const char *utf8 = "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"; // Привет
    // Looking the page up by name keeps the test free of its position in the table.
    const int16_t page = (int16_t)GetCodePageFromName("Windows-1251 (Cyrl)");
    ASSERT_GE(page, 0);
    int32_t n = 0;
    char *cp1251 = UTFTextToCodePage(page, utf8, 0, (int32_t)strlen(utf8), &n);
    ASSERT_NE(cp1251, nullptr);
    const std::string nom(cp1251, (size_t)n);
    // The encoded bytes belong to the caller. They are copied with their length first and then
    // released with the matching function.
    DisposeEncodedStr(cp1251);
    // Six letters at one byte each, against twelve bytes in UTF-8, show that the conversion really
    // took place.
    ASSERT_EQ(nom.size(), 6u);
    Prefs.MidiImportCodePage = page;
    // This preference makes the staff take the name of its track, which is compared below.
    Prefs.MIDIImportConserveNomPortee = 1;
    Piste conducteur, p;
    conducteur.Tempo(0, 500000);
    p.Meta(0, 3, nom).Meta(0, 5, nom).On(0, 60).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(1, 96, {conducteur, p})));
    EXPECT_EQ(codePage, page);
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_STREQ((*staves[0])->nom, utf8);
    // The lyric items are converted by the import's text pass.
    for (int16_t i = 0; i < NbPortees(); i++)
        if ((*Portee(i))->type == kPorteeParoles) {
            std::vector<std::string> textes;
            Textes(Portee(i), &textes);
            EXPECT_EQ(textes, (std::vector<std::string>{utf8}));
        }
}

TEST_F(LectureMidiTest, PlainTextsWithWindowsLineEndsChooseCodePageThirteen)
{
    Prefs.MidiImportCodePage = -1;
    Piste p;
    p.Meta(0, 3, "Song\r\nof the day").On(0, 60).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    // Every page reads plain letters alike; the tie goes to the page these
    // line ends call for.
    EXPECT_EQ(codePage, 13);
    EXPECT_EQ(enTetes[0], "Song\r\nof the day");
}

// ---------------------------------------------------------------------------
// Channels, staves and instruments

TEST_F(LectureMidiTest, ProgramsAndPercussionChooseTheStaves)
{
    // t3 and t4 stay empty, holding only an end of track, and must not add a staff with notes.
    Piste conducteur, t1, t2, t3, t4, t5;
    conducteur.Tempo(0, 500000);
    // Piano, then strings, then piano again on channel 1 of one track.
    t1.E(0, Octets({0xC0, 0})).On(0, 60).Off(96, 60);
    t1.E(0, Octets({0xC0, 48})).On(0, 64).Off(96, 64);
    // Returning to program 0 goes back to the first staff instead of opening a third, so this note
    // is expected there at 192 * 420 = 80640.
    t1.E(0, Octets({0xC0, 0})).On(0, 67).Off(96, 67);
    // Drums on channel 10 in tracks 2 and 5.
    t2.On(0, 36, 100, 9).Off(96, 36, 9);
    // The drums of this track join the percussion staff of track 2, which keeps the number of the
    // track that came first.
    t5.On(96, 38, 100, 9).Off(96, 38, 9);
    ASSERT_TRUE(Lit(Fichier(1, 96, {conducteur, t1, t2, t3, t4, t5})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 3u);
    EXPECT_EQ(Notes(staves[0]), (std::vector<NoteLue>{{0, 60, 40320}, {80640, 67, 40320}}));
    EXPECT_EQ(Slot(staves[0]).programmeMidi, 0);
    EXPECT_EQ(Notes(staves[1]), (std::vector<NoteLue>{{40320, 64, 40320}}));
    EXPECT_EQ(Slot(staves[1]).programmeMidi, 48);
    EXPECT_NE((*staves[0])->indexInstrument, (*staves[1])->indexInstrument);
    EXPECT_EQ(Notes(staves[2]), (std::vector<NoteLue>{{0, 36, 40320}, {40320, 38, 40320}}));
    EXPECT_EQ(GetPistePorteeMidi(staves[2]), 2);
    EXPECT_EQ(Slot(staves[2]).batterie, 1);
    EXPECT_EQ(Slot(staves[2]).canalMidi, 9);
    EXPECT_STREQ(Slot(staves[2]).nom, "[Ch10]");
}

TEST_F(LectureMidiTest, StavesAreNamedFromTheirTrackAndChannel)
{
    Prefs.MIDIImportConserveNomPortee = 1;
    Piste conducteur, p;
    conducteur.Tempo(0, 500000);
    // Meta 3 names the track and goes to the staff; meta 4 names the instrument and goes to the
    // slot.
    p.Meta(0, 3, "Lead").Meta(0, 4, "Piano [Ch1]").On(0, 60).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(1, 96, {conducteur, p})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_STREQ((*staves[0])->nom, "Lead");
    EXPECT_STREQ(Slot(staves[0]).nom, "Piano [Ch1]");
}

TEST_F(LectureMidiTest, StavesSortByTrackThenKind)
{
    Piste conducteur, a, b;
    conducteur.Tempo(0, 500000);
    a.Meta(0, 5, "la").On(0, 60).Off(96, 60).Meta(0, 5, "lo");
    b.On(0, 64, 100, 1).Off(96, 64, 1);
    // b is written before a, so the notes of b are track 1, and a, with both notes and lyrics, is
    // track 2.
    ASSERT_TRUE(Lit(Fichier(1, 96, {conducteur, b, a})));
    std::vector<PorteeHdl> staves;
    for (int16_t i = 0; i < NbPortees(); i++)
        if (GetPistePorteeMidi(Portee(i)) >= 0)
            staves.push_back(Portee(i));
    // Reversing the list first makes sure that the order checked comes from the sort and not from
    // the way the staves were created.
    std::reverse(staves.begin(), staves.end());
    TriePorteesImport(staves.data(), (int32_t)staves.size());
    std::vector<std::pair<int16_t, TypePortee>> ordre;
    for (PorteeHdl p : staves)
        ordre.push_back({GetPistePorteeMidi(p), (*p)->type});
    EXPECT_EQ(ordre, (std::vector<std::pair<int16_t, TypePortee>>{
                         {1, kPorteeStandard}, {2, kPorteeStandard}, {2, kPorteeParoles}}));
}

TEST_F(LectureMidiTest, AFirstProgramSetsTheSlotThatWaitedForIt)
{
    Piste p;
    // The first note arrives before any program. The later program on channel 0 fills the slot
    // already in use, so both notes stay on one staff; a change from one known program to another
    // would have split them.
    p.On(0, 60).Off(96, 60).E(0, Octets({0xC1, 40})).E(0, Octets({0xC0, 40})).On(0, 62).Off(96, 62);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_EQ(Notes(staves[0]).size(), 2u);
    EXPECT_EQ(Slot(staves[0]).programmeMidi, 40);
}

// The sustain controller comes in as pedal objects: a second press within
// a sixteenth of the first (12 ticks at 96 a quarter, 5040) only changes
// its depth (64 of 127 is 50 %), and the release is an object of its own.
TEST_F(LectureMidiTest, TheSustainPedalBecomesPedalObjects)
{
    Piste p;
    p.On(0, 60).Cc(0, 64, 127).Cc(12, 64, 64).Cc(84, 64, 0).Off(0, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    std::vector<DynamiquePortee> pedales;
    for (int16_t k = 0; k < GetNbDynamiquesPortee(staves[0]); k++) {
        const DynamiquePortee *d = GetDynamiquePortee(staves[0], k);
        if (d->genre == kGenrePedaleEnfoncee || d->genre == kGenrePedaleRelevee)
            pedales.push_back(*d);
    }
    ASSERT_EQ(pedales.size(), 2u);
    EXPECT_EQ(pedales[0].genre, kGenrePedaleEnfoncee);
    EXPECT_EQ(pedales[0].debut, 0);
    EXPECT_EQ(pedales[0].niveau, 50) << "the second press's depth";
    // The press symbol spans a sixteenth, 10080 ticks, and its end is the last tick inside that
    // span.
    EXPECT_EQ(pedales[0].fin, 10079);
    EXPECT_EQ(pedales[0].haut, 4);
    EXPECT_EQ(pedales[0].mode, 2) << "it holds the brace group";
    EXPECT_EQ(pedales[1].genre, kGenrePedaleRelevee);
    // The release comes at tick 12 + 84 = 96 of the file, one quarter into the score.
    EXPECT_EQ(pedales[1].debut, 40320);
    EXPECT_EQ(pedales[1].niveau, 0);
}

TEST_F(LectureMidiTest, AnnouncedStringsMakeATablatureStaffWithTechniqueMarks)
{
    Piste p;
    // Channel 1, no capo, six strings stored 12 below their pitches; a
    // private event of no length changes nothing.
    p.Meta(0, 0x10, "").Meta(0, 0x10, Octets({0, 0, 52, 47, 43, 38, 33, 28}));
    // The first byte is the string, counted from 0. String 2 is stored as 43 and sounds 43 + 12 =
    // 55, so pitch 57 lies at fret 2. Below, string 1 sounds 59 and pitch 62 lies at fret 3.
    p.Meta(0, 0x11, Octets({2, 13})).On(0, 57).Off(96, 57);
    p.Meta(0, 0x11, Octets({1, 5})).On(0, 62).Off(96, 62);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    EXPECT_EQ((*staves[0])->type, (TypePortee)kPorteeTablature);
    const auto notes = Notes(staves[0]);
    ASSERT_EQ(notes.size(), 2u);
    const EltPortee *e = (const EltPortee *)*(*staves[0])->elements;
    EXPECT_EQ(GetCordeElement(&e[0]), 2);
    EXPECT_EQ(GetCaseElement(&e[0]), 2);
    EXPECT_EQ(GetCordeElement(&e[1]), 1);
    EXPECT_EQ(GetCaseElement(&e[1]), 3);
    const AttributsElement *a = GetAttributsElementIndex(staves[0], 0);
    ASSERT_NE(a, nullptr);
    // Technique 13 of the file becomes mark 11. Technique 5, set before the second note, leaves
    // that note with no attributes at all.
    EXPECT_TRUE(ChercheMarqueElement(a, 11, nullptr)); // a dead note
    EXPECT_EQ(GetAttributsElementIndex(staves[0], 1), nullptr);
}

// ---------------------------------------------------------------------------
// Controllers and effects

TEST_F(LectureMidiTest, ABendHeldToTheEndIsABendMarkOfItsRange)
{
    Prefs.MidiEffets = 1;
    // With curves turned off, a bend has to become a mark on its note, which is what this test
    // looks for.
    Prefs.MIDIImportTraitePitchBendCommeCourbe = 0;
    Piste p;
    // Controllers 101 and 100 at zero select the bend range, and controller 6 sets it to 2
    // semitones. The bend then starts from its centre, high byte 64.
    p.Cc(0, 101, 0).Cc(0, 100, 0).Cc(0, 6, 2).E(0, Octets({0xE0, 0, 64})).On(0, 60);
    for (int i = 1; i <= 4; i++)
        p.E(12, Octets({0xE0, 0, 64 + 8 * i})); // up to +4096 over the first half
    p.Off(48, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    const AttributsElement *a = GetAttributsElementIndex(staves[0], 0);
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(ChercheMarqueElement(a, 8, nullptr));
    // The last bend is (96 - 64) * 128 = 4096, half of the full 8192. Half of 2 semitones is one
    // semitone, or 100 cents.
    EXPECT_EQ((int16_t)a->parametresA[2], 100);
    EXPECT_EQ(a->parametresA[3], 1024);
}

TEST_F(LectureMidiTest, AParameterSelectionDoesNotCarryOverToTheNextFile)
{
    Prefs.MidiEffets = 1;
    Prefs.MIDIImportTraitePitchBendCommeCourbe = 0;
    Piste a;
    // Controller 99 starts the choice of a non-registered parameter and never completes it. If
    // that state outlived the read, the data entry of the next file would go to it and leave the
    // bend range unchanged.
    a.Cc(0, 99, 1).On(0, 60).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {a})));
    // Without a selection of its own, the data entry sets the bend range.
    Piste b;
    b.Cc(0, 6, 12).On(0, 60).E(0, Octets({0xE0, 0, 96})).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {b})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    const AttributsElement *at = GetAttributsElementIndex(staves[0], 0);
    ASSERT_NE(at, nullptr);
    // The range is 12 semitones and the bend is half of the full travel, so 6 semitones: 600
    // cents.
    EXPECT_EQ((int16_t)at->parametresA[2], 600);
}

TEST_F(LectureMidiTest, VolumeAndExpressionShareOneStream)
{
    // No file is read here. The events go straight into the controller store, with the time,
    // channel, number and value in that order.
    EnregistreEvenementControleur(kControleurChange, 100, 3, 7, 100);
    EnregistreEvenementControleur(kControleurChange, 100, 3, 11, 64);
    EnregistreEvenementControleur(kControleurChange, 200, 3, 7, 127);
    int32_t n = 0;
    // Asking for expression gives the product of volume and expression. The window opens at 150,
    // so the first point takes what was set at 100: 100 * 64 = 6400. The new volume at 200 then
    // gives 127 * 64.
    PointControleur *p = ExtraitPointsControleur(kControleurChange, 11, 150, 300, 3, kValeurControleurAucune, &n);
    ASSERT_EQ(n, 2);
    EXPECT_EQ(p[0].temps, 150u);
    EXPECT_EQ(p[0].valeur, 6400);
    EXPECT_EQ(p[1].valeur, 127 * 64);
    // The points are allocated for the caller, who must release them.
    DisposePtrMem((Ptr)p);
    // Nothing was recorded on channel 4, so there is no array to release.
    EXPECT_EQ(ExtraitPointsControleur(kControleurChange, 7, 0, 50, 4, kValeurControleurAucune, &n), nullptr);
    // The store outlives the call that fills it, so it is emptied here to keep these events out of
    // the next test.
    LibereControleurs();
}

// The curves take this program's units: a pan of 0 to 127 spans the
// stereo curve's -200 to 200, a full volume is 100 %.
TEST_F(LectureMidiTest, APanJumpIsAStepOfTheStereoCurve)
{
    Prefs.MidiEffets = 1;
    Prefs.MIDIImportTraiteStereoCommeCourbe = 1;
    Piste p;
    // The pan jumps from 0 to 127 at tick 960, which is 960 * 420 = 403200 in the score, while the
    // note is still held.
    p.Cc(0, 10, 0).Cc(0, 7, 127).On(0, 60).Cc(960, 10, 127).Cc(0, 7, 64).Off(96, 60);
    ASSERT_TRUE(Lit(Fichier(0, 96, {p})));
    const auto staves = PorteesAvecNotes();
    ASSERT_EQ(staves.size(), 1u);
    const int16_t i = GetIndexCourbeParam(staves[0], TELO_FOURCC('S', 't', 'e', 'r'));
    ASSERT_GE(i, 0);
    const CourbeParam *c = GetCourbeParam(staves[0], i);
    ASSERT_GE(c->nbPoints, 3);
    const PointCourbe *pts = (const PointCourbe *)*c->points;
    bool marche = false;
    // A jump is written as two points one tick apart. With the second point alone, the curve would
    // slide from left to right across the whole note.
    for (int32_t k = 0; k + 1 < c->nbPoints; k++)
        if (pts[k].temps == 403199u && pts[k + 1].temps == 403200u)
            marche = pts[k].valeur == -200 && pts[k + 1].valeur == 200;
    EXPECT_TRUE(marche) << "hard left to hard right in one step";
    EXPECT_EQ(pts[c->nbPoints - 1].valeur, 200);
    const int16_t v = GetIndexCourbeParam(staves[0], TELO_FOURCC('V', 'o', 'l', 'u'));
    ASSERT_GE(v, 0);
    const CourbeParam *volume = GetCourbeParam(staves[0], v);
    ASSERT_GE(volume->nbPoints, 2);
    EXPECT_EQ(((const PointCourbe *)*volume->points)[0].valeur, 100);
    // A volume of 64 out of 127 is 50.4 %, stored as 50.
    EXPECT_EQ(((const PointCourbe *)*volume->points)[volume->nbPoints - 1].valeur, 50);
}

} // namespace

}  // namespace breio_mid_load_test
