// Saving scores as Standard MIDI Files: the bytes of a small score in each
// mode (tempo, signatures, key, timed lyrics and karaoke tags), the
// resolution the notes call for, variable-length quantities, a round trip
// through our own reader, the file as another program reads and plays it,
// the karaoke lookup the lyrics are timed with, and failures that must
// leave nothing behind.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreKaraoke.h"
#include "BreMidiFichier.h"
#include "BreOuvreSauve.h"
#include "BreParoles.h"
#include "BrePedales.h"
#include "BreRepetitionsMesure.h"
#include "InsertionMesures.h"
#include "BreTablature.h"
#include "BreTextData.h"
#include "AttributsElement.h"
#include "BrePaletteJoue.h"
#include "BreioMidImport.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "LectureTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "AllocationFailures.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace breio_mid_save_test {

namespace {

typedef std::vector<uint8_t> Octets;

// One event of a parsed track: absolute tick and its bytes (status first).
struct Evenement {
    uint32_t tick;
    // A channel message is kept with its status byte first. A meta event is kept whole: 0xFF, its
    // type, its length as a variable-length quantity, then its data. The tests compare these bytes
    // directly.
    Octets octets;
};

// Result of Lit. The fields are filled as parsing goes on, so a file rejected halfway still holds
// what was read before the fault: assert valide before looking at the rest. nbAnnonce is the track
// count claimed by the header, kept apart from pistes.size() so that tests can compare the two.
struct FichierLu {
    bool valide = false;
    int format = -1, nbAnnonce = -1, division = -1;
    std::vector<std::vector<Evenement>> pistes;
    std::vector<Octets> chunks; // each MTrk chunk whole, header included
};

// Reads a variable-length quantity, seven bits per byte with the high bit set on all but the last,
// and moves *i past it. For example 0x81 0x48 gives (1 << 7) | 0x48 = 200. It stops at the end of
// the data as well, returning what it has gathered so far.
uint32_t Vlq(const Octets &d, size_t *i)
{
    uint32_t v = 0;
    while (*i < d.size()) {
        const uint8_t b = d[(*i)++];
        v = (v << 7) | (b & 0x7F);
        if (!(b & 0x80))
            break;
    }
    return v;
}

// A strict reader: no running status is accepted, so a channel message
// without its status byte makes the file invalid.
FichierLu Lit(const Octets &d)
{
    FichierLu f;
    // Big-endian read of n bytes at offset i, as MIDI files store their header numbers. It does no
    // bounds check of its own, so the size has to be tested before each call.
    auto be = [&](size_t i, int n) {
        uint32_t v = 0;
        for (int k = 0; k < n; k++)
            v = (v << 8) | d[i + (size_t)k];
        return v;
    };
    // A header chunk is 14 bytes: four of tag, four of length, which must be 6, then format, track
    // count and division on two bytes each. The size test comes first because the reads after it
    // rely on it.
    if (d.size() < 14 || memcmp(d.data(), "MThd", 4) != 0 || be(4, 4) != 6)
        return f;
    f.format = (int)be(8, 2);
    f.nbAnnonce = (int)be(10, 2);
    f.division = (int)be(12, 2);
    size_t i = 14;
    while (i + 8 <= d.size()) {
        if (memcmp(&d[i], "MTrk", 4) != 0)
            return f;
        const uint32_t n = be(i + 4, 4);
        if (i + 8 + n > d.size())
            return f;
        // The raw chunk is saved before its events are parsed, so that a test can compare a whole
        // track byte for byte, delta times included, which the parsed events no longer show.
        f.chunks.emplace_back(d.begin() + (long)i, d.begin() + (long)(i + 8 + n));
        const Octets t(d.begin() + (long)(i + 8), d.begin() + (long)(i + 8 + n));
        std::vector<Evenement> evs;
        size_t j = 0;
        uint32_t tick = 0;
        bool fin = false;
        while (j < t.size()) {
            // Delta times are added up so that each event carries its absolute tick. A delta with
            // no event after it makes the file invalid.
            tick += Vlq(t, &j);
            if (j >= t.size())
                return f;
            const uint8_t s = t[j];
            Evenement e{tick, {}};
            if (s == 0xFF) {
                const size_t debut = j;
                j += 2;
                const uint32_t l = Vlq(t, &j);
                j += l;
                e.octets.assign(t.begin() + (long)debut, t.begin() + (long)j);
                // This is set again at each meta event, so an End of Track (0x2F) followed by
                // another meta event does not count, and neither does a track without one: both
                // are refused below.
                fin = t[debut + 1] == 0x2F;
            } else if (s >= 0x80 && s < 0xF0) {
                // Program change (0xC0) and channel pressure (0xD0) have one data byte, the other
                // channel messages two. A wrong size here would make the next delta time start in
                // the middle of a message.
                const size_t n2 = (s & 0xF0) == 0xC0 || (s & 0xF0) == 0xD0 ? 2 : 3;
                e.octets.assign(t.begin() + (long)j, t.begin() + (long)(j + n2));
                j += n2;
            } else {
                return f; // running status or a system message
            }
            evs.push_back(e);
        }
        if (!fin)
            return f;
        f.pistes.push_back(evs);
        i += 8 + n;
    }
    // The chunks must end exactly where the file ends. Stray bytes too few to form a chunk header
    // leave i short of the size, and the file stays invalid.
    f.valide = i == d.size();
    return f;
}

// Builds the expected bytes of a text meta event. The length is written as a single byte, so the
// text must stay under 128 characters to be a valid quantity.
Octets Meta(int type, const std::string &texte)
{
    Octets o = {0xFF, (uint8_t)type, (uint8_t)texte.size()};
    o.insert(o.end(), texte.begin(), texte.end());
    return o;
}

// The meta texts of a given type in a track, in order.
std::vector<std::pair<uint32_t, std::string>> Textes(const std::vector<Evenement> &piste, int type)
{
    std::vector<std::pair<uint32_t, std::string>> r;
    for (const Evenement &e : piste)
        if (e.octets.size() >= 3 && e.octets[0] == 0xFF && e.octets[1] == type) {
            size_t j = 2;
            // The length is decoded just to step over it, since it may take more than one byte.
            // The text is then the remainder of the event.
            Vlq(e.octets, &j);
            r.push_back({e.tick, std::string(e.octets.begin() + (long)j, e.octets.end())});
        }
    return r;
}

// Tick and pitch of the notes that start in a track. A note-on with velocity 0 is a note-off by
// MIDI convention and is left out.
std::vector<std::pair<uint32_t, int>> NotesOn(const std::vector<Evenement> &piste)
{
    std::vector<std::pair<uint32_t, int>> r;
    for (const Evenement &e : piste)
        if ((e.octets[0] & 0xF0) == 0x90 && e.octets[2] > 0)
            r.push_back({e.tick, e.octets[1]});
    return r;
}

Octets LitOctetsFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return Octets((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
}

// The directory for the files the tests write: TMPDIR, or /tmp when it is unset or empty.
std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

// Runs a program with its arguments; its exit status and its standard
// output (or its standard error).
int Lance(const std::vector<std::string> &args, std::string *sortie, bool erreurs = false)
{
    int tube[2];
    if (pipe(tube) != 0)
        return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // One stream goes into the pipe, and the other stays that of the test process. After dup2
        // the child closes both original pipe ends, which it no longer needs.
        dup2(tube[1], erreurs ? 2 : 1);
        close(tube[0]);
        close(tube[1]);
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        // Reached when execvp fails, for instance because the program is not installed. 127 is the
        // shell's convention for that, and callers see it as a nonzero status. _exit leaves
        // without running the exit handlers inherited from the test process.
        _exit(127);
    }
    // The parent must give up its own writing end, or the read loop would never see the end of the
    // stream and would hang after the child is gone.
    close(tube[1]);
    char tampon[4096];
    ssize_t n;
    // The pipe is drained before waiting for the child. Waiting first could deadlock, as a child
    // with more output than the pipe holds would block on its write. Output is appended, so a
    // caller that reuses its string has to clear it; with a null sortie it is read and dropped.
    while ((n = read(tube[0], tampon, sizeof tampon)) > 0)
        if (sortie)
            sortie->append(tampon, (size_t)n);
    close(tube[0]);
    int statut = 0;
    waitpid(pid, &statut, 0);
    // A child ended by a signal has no exit status and is reported as -1, like a pipe that could
    // not be made.
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

// Durations in the score's own units, 40320 to a quarter. At the usual export division of 192
// ticks a quarter, one tick is 40320 / 192 = 210 units, so these three last 192, 96 and 288 ticks.
const int32_t kNoire = 40320, kCroche = 20160, kNoirePointee = 60480;

// Tempo 120, 6/8, three flats, one MIDI staff with "Hel-lo world" sung
// on a quarter, an eighth and a dotted quarter.
class ExportMidi : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        InitConfigAvanceeMidi();
        // One bar, one staff, tempo 120. The three notes added below last 40320 + 20160 + 60480 =
        // 120960 units, exactly one 6/8 bar, so the music ends at tick 576.
        d.reset(new DocumentLecture(1, 1, 120));
        FixeDriverSubstitution(nullptr);
        SignatureMesure s;
        InitSignatureMesure(&s, 6, 8);
        SetSignatureMesures(d->partition, 0, &s);
        Tonalite t;
        InitTonalite(10, 1, &t);
        SetTonalitePartition(d->partition, &t, 0);
        portee = d->Portee(0);
        AjouteNotes(portee, {{60, kNoire, 0}, {62, kCroche, 0}, {64, kNoirePointee, 0}});
        (*portee)->ligneParolesPresente = 1;
        (*portee)->ligneTexte1.hauteurRangee = 20;
        // The whole text is attached to bar 0. The export has to split it at the space and the
        // hyphen and give the pieces to the three notes in turn.
        SetTexteElementPortee(portee, 0, 0, 1, "Hel-lo world", nullptr);
        Instrument &ins = (*d->partition)->instruments[(*portee)->indexInstrument];
        ins.sortie = kSortieMidi;
        ins.port = 0;
        ins.canalMidi = 0;
        ins.sonBase = 0;
        ins.programmeMidi = 0;
        // With no file name and no title block the export has nothing to name the conductor track
        // after, so that track starts with the tempo. Tests that want a name fill this in.
        d->doc->titre[0] = 0;
    }
    void TearDown() override
    {
        // The document goes before the base fixture is torn down, the reverse of the order in
        // SetUp.
        d.reset();
        AvecDocuments::TearDown();
    }

    // Exports through the current file as the save dispatcher does; the
    // bytes written (empty on failure).
    Octets Exporte(int16_t mode, int32_t *resultat = nullptr)
    {
        // The previous export is removed first, so bytes read back cannot come from an earlier
        // call in the same directory.
        const std::string chemin = Dossier() + "/export.mid";
        unlink(chemin.c_str());
        if (!OpenFile(chemin.c_str(), "wb"))
            return {};
        // SauveFichierMidi takes no path: it writes to the file opened just above, which therefore
        // has to be open before the call and closed before the bytes are read back.
        const int32_t r = SauveFichierMidi(d->doc, mode);
        const Boolean ferme = CloseFile();
        // The result is handed over before the failure test, so a caller can tell a refused save
        // (0) from a file that could not be opened, where *resultat keeps the value it came with.
        if (resultat)
            *resultat = r;
        if (!r || !ferme)
            return {};
        return LitOctetsFichier(chemin);
    }

    std::unique_ptr<DocumentLecture> d;
    // Belongs to the document held by d. A test that replaces d has to fetch the staff again
    // before using it.
    PorteeHdl portee = nullptr;
};

} // namespace

// A bar repeat sign is written out as the notes of the bar it repeats, and
// the staff's pedal objects as controller 64 at their times (192 a
// quarter), the press full down.
TEST_F(ExportMidi, ARepeatedBarAndThePedalAreWrittenOut)
{
    // The old document is destroyed before the new one is built. A single reset(new ...) would
    // build the second while the first still exists.
    d.reset();
    d.reset(new DocumentLecture(2, 1, 120));
    FixeDriverSubstitution(nullptr);
    portee = d->Portee(0);
    // The fifth element stands for the whole second bar and lasts four quarters. The export should
    // replace it with the four pitches again, each 768 ticks (4 * 192) later.
    AjouteNotes(portee, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0},
                         {kRepetitionUneMesure, 4 * kNoire, 0}});
    Instrument &ins = (*d->partition)->instruments[(*portee)->indexInstrument];
    ins.sortie = kSortieMidi;
    ins.port = 0;
    ins.canalMidi = 0;
    ins.sonBase = 0;
    ins.programmeMidi = 0;
    // The press is given as 100 and the release as 0. The file is expected to hold 127 and 0, at
    // ticks 0 and 2 * 192 = 384.
    AjoutePedale(portee, 0, 100, 4, 1);
    AjoutePedale(portee, 2 * kNoire, 0, 4, 1);
    const FichierLu f = Lit(Exporte(kModeMidiFormat1));
    ASSERT_TRUE(f.valide);
    ASSERT_EQ(f.pistes.size(), 2u) << "conductor, the staff: the hidden copy has no track of its own";
    const std::vector<std::pair<uint32_t, int>> notes = {{0, 60},   {192, 62}, {384, 64}, {576, 65},
                                                         {768, 60}, {960, 62}, {1152, 64}, {1344, 65}};
    EXPECT_EQ(NotesOn(f.pistes[1]), notes);
    std::vector<std::pair<uint32_t, int>> pedale;
    for (const Evenement &e : f.pistes[1])
        if ((e.octets[0] & 0xF0) == 0xB0 && e.octets[1] == 64)
            pedale.push_back({e.tick, e.octets[2]});
    EXPECT_EQ(pedale, (std::vector<std::pair<uint32_t, int>>{{0, 127}, {384, 0}}));
    // Writing out the repeat uses an extra staff while the export runs. The count shows that it
    // has been removed from the score afterwards.
    EXPECT_EQ((*d->partition)->nbPortees, 1) << "the copy goes with the export";
}

// A plain MIDI file sings in the notes' own track: each syllable a lyric
// event just before the note-on that sings it, a space ending each word
// but the last.
TEST_F(ExportMidi, FormatOneHasConductorAndStaffTracksTheSyllablesWithTheirNotes)
{
    const FichierLu f = Lit(Exporte(kModeMidiFormat1));
    ASSERT_TRUE(f.valide) << "every channel message carries its status byte";
    EXPECT_EQ(f.format, 1);
    EXPECT_EQ(f.division, 192);
    EXPECT_EQ(f.nbAnnonce, (int)f.pistes.size());
    ASSERT_EQ(f.pistes.size(), 2u) << "conductor, the staff";
    // A document without title, author or comment: the conductor track
    // starts with the tempo, then 6/8 and E flat major, all at 0.
    const Octets conducteur = {'M', 'T', 'r', 'k', 0, 0, 0, 25,   0,    0xFF, 0x51, 0x03, 0x07,
                               0xA1, 0x20, 0, 0xFF, 0x58, 0x04, 0x06, 0x03, 0x18, 0x08, 0,    0xFF,
                               0x59, 0x02, 0xFD, 0x00, 0,   0xFF, 0x2F, 0x00};
    // Compared byte for byte. The chunk length 25 is the sum of 7 bytes of tempo, 8 of signature,
    // 6 of key and 4 of end, deltas included. 0x07A120 is 500000 microseconds a quarter, or 120 a
    // minute; 6/8 is 06 with 03 as the power of two; 0xFD is -3, for three flats, and the 00 after
    // it means major.
    EXPECT_EQ(f.chunks[0], conducteur);
    const std::vector<std::pair<uint32_t, std::string>> paroles = {{0, "Hel"}, {192, "lo "}, {288, "world"}};
    EXPECT_EQ(Textes(f.pistes[1], 0x05), paroles);
    const std::vector<std::pair<uint32_t, int>> notes = {{0, 60}, {192, 62}, {288, 64}};
    EXPECT_EQ(NotesOn(f.pistes[1]), notes);
    // The staff's track opens with its port and name.
    ASSERT_GE(f.pistes[1].size(), 2u);
    // Meta event 0x21 with one data byte, port 0, as set on the instrument in SetUp. The name
    // comes second, so the order of these two events is checked as well.
    EXPECT_EQ(f.pistes[1][0].octets, (Octets{0xFF, 0x21, 0x01, 0x00}));
    EXPECT_EQ(f.pistes[1][1].octets, Meta(0x03, (*portee)->nom));
    // Each syllable comes right before its note-on.
    for (size_t i = 0; i + 1 < f.pistes[1].size(); i++)
        if (f.pistes[1][i].octets[0] == 0xFF && f.pistes[1][i].octets[1] == 0x05) {
            EXPECT_EQ(f.pistes[1][i + 1].octets[0] & 0xF0, 0x90);
            EXPECT_EQ(f.pistes[1][i + 1].tick, f.pistes[1][i].tick);
        }
    // Its last note ends with the bar.
    uint32_t dernierOff = 0;
    // Both ways of ending a note are accepted, a real note-off and a note-on of velocity 0. The
    // last one should fall at 192 + 96 + 288 = 576.
    for (const Evenement &e : f.pistes[1])
        if ((e.octets[0] & 0xF0) == 0x80 || ((e.octets[0] & 0xF0) == 0x90 && e.octets[2] == 0))
            dernierOff = e.tick;
    EXPECT_EQ(dernierOff, 576u);
}

TEST_F(ExportMidi, KaraokeFileCarriesItsTagsAndMarkedSyllables)
{
    // The title tag comes from this file name with its extension removed, as the title block is
    // empty.
    snprintf(d->doc->titre, sizeof d->doc->titre, "%s", "Song.zel");
    const FichierLu f = Lit(Exporte(kModeMidiKaraoke));
    ASSERT_TRUE(f.valide);
    // Karaoke mode puts two tracks between the conductor and the staff, so the staff is at index 3
    // here and at 1 in a plain format 1 file.
    ASSERT_EQ(f.pistes.size(), 4u) << "conductor, karaoke header, Words, the staff";
    EXPECT_EQ(f.nbAnnonce, 4);
    EXPECT_EQ(Textes(f.pistes[0], 0x03), (std::vector<std::pair<uint32_t, std::string>>{{0, "Song"}}));
    EXPECT_EQ(Textes(f.pistes[1], 0x03), (std::vector<std::pair<uint32_t, std::string>>{{0, "Zelvor Karaoke"}}));
    EXPECT_EQ(Textes(f.pistes[1], 0x01), (std::vector<std::pair<uint32_t, std::string>>{
                                             {0, "@KMIDI KARAOKE FILE"}, {0, "@V0100"}}));
    EXPECT_EQ(Textes(f.pistes[2], 0x03), (std::vector<std::pair<uint32_t, std::string>>{{0, "Words"}}));
    const std::vector<std::pair<uint32_t, std::string>> textes = {
        {0, "@LENGL"}, {0, "@TSong"}, {0, "\\Hel"}, {192, "lo"}, {288, " world"}}; // a word starts with its space
    EXPECT_EQ(Textes(f.pistes[2], 0x01), textes);
    EXPECT_TRUE(Textes(f.pistes[2], 0x05).empty()) << "karaoke syllables are text events";
    // The lyrics staff's header goes into its own track twice: once for the
    // karaoke header, once when its output opens.
    EXPECT_EQ(Textes(f.pistes[3], 0x03).size(), 2u);
}

// The conductor track is named after the score: its title block (a
// title and subtitle joined by a space), else its file name without the
// extension, a MusicXML file's as much as a native one's.
TEST_F(ExportMidi, TheConductorTrackIsNamedAfterTheScore)
{
    // fichier goes into the document's file name, titre into the first text of its title block,
    // and attendu is the track name expected from the pair.
    struct Cas {
        const char *fichier, *titre, *attendu;
    };
    // The cases cover a line break in the title that becomes a space, an empty title, a title of
    // blanks that counts as empty, and a name whose dot does not start an extension: "Sonata No.
    // 2" must not be cut to "Sonata No".
    const Cas cas[] = {{"song.musicxml", "Evening Song\r(Abendlied)", "Evening Song (Abendlied)"},
                       {"song.musicxml", "", "song"},
                       {"Song.zel", "  ", "Song"},
                       {"Sonata No. 2", "", "Sonata No. 2"}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.fichier + std::string(" / ") + c.titre);
        snprintf(d->doc->titre, sizeof d->doc->titre, "%s", c.fichier);
        snprintf(d->doc->natif.titres[0].texte, sizeof d->doc->natif.titres[0].texte, "%s", c.titre);
        const FichierLu f = Lit(Exporte(kModeMidiFormat1));
        ASSERT_TRUE(f.valide);
        EXPECT_EQ(Textes(f.pistes[0], 0x03), (std::vector<std::pair<uint32_t, std::string>>{{0, c.attendu}}));
    }
}

// The remarks go to the end of the conductor track when the file has
// lyrics (a text at a note's time reads as its lyric elsewhere), and to
// the karaoke information line "@I", the "@T" lines being the title and
// the author in that order.
TEST_F(ExportMidi, TheComposerLineAndRemarksGoToTheConductorAndTheWordsTrack)
{
    snprintf(d->doc->titre, sizeof d->doc->titre, "%s", "Song.zel");
    // Entry 1 of the title block is exported as the author and entry 2 as the remarks. Entry 0,
    // the title, stays empty, so the file name provides "Song".
    snprintf(d->doc->natif.titres[1].texte, sizeof d->doc->natif.titres[1].texte, "%s", "Ann Author");
    snprintf(d->doc->natif.titres[2].texte, sizeof d->doc->natif.titres[2].texte, "%s", "A comment");
    const FichierLu f = Lit(Exporte(kModeMidiKaraoke));
    ASSERT_TRUE(f.valide);
    ASSERT_EQ(f.pistes.size(), 4u);
    // Track name and copyright notice open the conductor track, in that
    // order, before the tempo; the comment ends it, after the music.
    ASSERT_GE(f.pistes[0].size(), 4u);
    EXPECT_EQ(f.pistes[0][0].octets, Meta(0x03, "Song"));
    EXPECT_EQ(f.pistes[0][1].octets, Meta(0x02, "Ann Author"));
    EXPECT_EQ(f.pistes[0][2].octets[1], 0x51);
    // Tick 577 is one past the end of the music at 576, so the remark cannot share a tick with a
    // note and be taken for its lyric.
    EXPECT_EQ(Textes(f.pistes[0], 0x01), (std::vector<std::pair<uint32_t, std::string>>{{577, "A comment"}}));
    const std::vector<std::pair<uint32_t, std::string>> textes = {
        {0, "@LENGL"}, {0, "@TSong"}, {0, "@TAnn Author"}, {0, "@IA comment"}, {0, "\\Hel"}, {192, "lo"}, {288, " world"}};
    EXPECT_EQ(Textes(f.pistes[2], 0x01), textes);
    // Only the texts that are there: remarks alone.
    d->doc->titre[0] = 0;
    d->doc->natif.titres[1].texte[0] = 0;
    const FichierLu g = Lit(Exporte(kModeMidiFormat1));
    ASSERT_TRUE(g.valide);
    EXPECT_TRUE(Textes(g.pistes[0], 0x03).empty());
    EXPECT_TRUE(Textes(g.pistes[0], 0x02).empty());
    EXPECT_EQ(Textes(g.pistes[0], 0x01), (std::vector<std::pair<uint32_t, std::string>>{{577, "A comment"}}));
    // Without lyrics it opens the track, before the tempo.
    (*portee)->ligneParolesPresente = 0;
    // The text is still stored in the staff; turning its lyrics line off is enough for the export
    // to treat the score as having no lyrics.
    const FichierLu h = Lit(Exporte(kModeMidiFormat1));
    ASSERT_TRUE(h.valide);
    ASSERT_GE(h.pistes[0].size(), 2u);
    EXPECT_EQ(h.pistes[0][0].octets, Meta(0x01, "A comment"));
    EXPECT_EQ(h.pistes[0][1].octets[1], 0x51);
}

// Two staves whose instruments share channel 3 on port 0.
TEST_F(ExportMidi, InstrumentsSharingAChannelAreSeparatedWhenThePreferenceAsks)
{
    // The same score is exported with the preference on, then off. It is rebuilt for each pass
    // because the first one changes a channel in the document.
    for (const uint8_t resoud : {1, 0}) {
        SCOPED_TRACE(resoud);
        d.reset();
        d.reset(new DocumentLecture(1, 2, 120));
        FixeDriverSubstitution(nullptr);
        for (int16_t i = 0; i < 2; i++) {
            PorteeHdl p = d->Portee(i);
            // The second staff needs an instrument of its own, since the conflict is between two
            // instruments that use one channel. Staves playing the same instrument would have
            // nothing to separate.
            if (i == 1)
                (*p)->indexInstrument = CreeInstrument(d->partition, 0, "second", kSortieMidi);
            AjouteNotes(p, {{(int8_t)(60 + i * 7), (uint32_t)kNoire * 4, 0}});
            Instrument &ins = (*d->partition)->instruments[(*p)->indexInstrument];
            ins.sortie = kSortieMidi;
            ins.port = 0;
            ins.canalMidi = 3;
        }
        ASSERT_NE((*d->Portee(0))->indexInstrument, (*d->Portee(1))->indexInstrument);
        Prefs.ResoudConflitsMidi = resoud;
        const FichierLu f = Lit(Exporte(kModeMidiFormat1));
        ASSERT_TRUE(f.valide);
        ASSERT_EQ(f.pistes.size(), 3u);
        // -1 stands for a track without any note-on, so a staff that came out silent fails the
        // checks below. Staff k is in track k + 1, after the conductor.
        int canaux[2] = {-1, -1};
        for (int k = 0; k < 2; k++)
            for (const Evenement &e : f.pistes[(size_t)k + 1])
                if ((e.octets[0] & 0xF0) == 0x90)
                    canaux[k] = e.octets[0] & 0x0F;
        EXPECT_EQ(canaux[0], 3) << "the first keeps its channel";
        if (resoud)
            EXPECT_NE(canaux[1], 3);
        else
            EXPECT_EQ(canaux[1], 3) << "left alone when the preference is off";
        // modifie should be 1 in the first pass and 0 in the second, the same values as the
        // preference, hence the direct comparison.
        EXPECT_EQ(d->doc->modifie, resoud) << "the score changed only when a channel moved";
    }
}

// The conductor events and the staff are merged into a single track. Lyrics and notes keep the
// ticks they have in format 1, while names and ports, which would describe separate tracks, are
// left out.
TEST_F(ExportMidi, FormatZeroIsOneTrackWithLyricEvents)
{
    const FichierLu f = Lit(Exporte(kModeMidiFormat0));
    ASSERT_TRUE(f.valide);
    EXPECT_EQ(f.format, 0);
    EXPECT_EQ(f.nbAnnonce, 1);
    ASSERT_EQ(f.pistes.size(), 1u);
    const std::vector<std::pair<uint32_t, std::string>> paroles = {{0, "Hel"}, {192, "lo "}, {288, "world"}};
    EXPECT_EQ(Textes(f.pistes[0], 0x05), paroles);
    EXPECT_EQ(NotesOn(f.pistes[0]), (std::vector<std::pair<uint32_t, int>>{{0, 60}, {192, 62}, {288, 64}}));
    EXPECT_TRUE(Textes(f.pistes[0], 0x03).empty()) << "no track names in a format 0 file";
    EXPECT_TRUE(Textes(f.pistes[0], 0x21).empty()) << "no port events";
}

TEST_F(ExportMidi, ModeTwoIsRefusedAndWritesNothing)
{
    SetModeSilencieux(true);
    // Starting from -1 shows that the 0 below was returned by the save itself and not left over
    // from a file that failed to open.
    int32_t r = -1;
    EXPECT_TRUE(Exporte(kModeMidiFormat2, &r).empty());
    EXPECT_EQ(r, 0);
    struct stat st;
    // Exporte also returns no bytes on failure, so the file itself is examined: it exists because
    // it was opened for writing, and its size of 0 shows that no partial header was written before
    // the refusal.
    ASSERT_EQ(stat((Dossier() + "/export.mid").c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 0);
    SetModeSilencieux(false);
}

TEST_F(ExportMidi, TheScoreIsLeftAsItWas)
{
    // The settings changed here are ones the export has to override while it runs. The file shows
    // that the override took place, and the checks at the end show that each value came back.
    Instrument &ins = (*d->partition)->instruments[(*portee)->indexInstrument];
    ins.sortie = kSortieZels; // a sampled sound: played through MIDI for the file only
    ins.port = 7;
    gConfigsAvanceesMidi[0].programChangeOk[0] = 0;
    (*d->partition)->modeJeu = kModeJeuDocument;
    (*d->partition)->optionJeu = 1; // set to loop: the file holds one pass
    const FichierLu f = Lit(Exporte(kModeMidiFormat1));
    ASSERT_TRUE(f.valide);
    ASSERT_EQ(f.pistes.size(), 2u);
    // Three notes mean one pass through the bar: a loop setting obeyed during the export would
    // have repeated them.
    EXPECT_EQ(NotesOn(f.pistes[1]).size(), 3u);
    EXPECT_EQ((*d->partition)->optionJeu, 1);
    bool programme = false;
    for (const Evenement &e : f.pistes[1])
        programme |= (e.octets[0] & 0xF0) == 0xC0;
    EXPECT_TRUE(programme) << "program changes are enabled for the export";
    EXPECT_EQ(ins.sortie, kSortieZels);
    EXPECT_EQ(ins.port, 7);
    EXPECT_EQ(gConfigsAvanceesMidi[0].programChangeOk[0], 0);
    EXPECT_EQ((*d->partition)->modeJeu, kModeJeuDocument);
    EXPECT_EQ(GetEtatTransport(), 0);
    // The export drives the player to obtain its events. A stopped transport and a null score show
    // that the player has let go of this document, which the fixture is about to destroy.
    EXPECT_EQ(gLecteur.partition, nullptr);
    EXPECT_EQ(d->doc->modifie, 0) << "no channel conflict: the score is not marked changed";
}

TEST_F(ExportMidi, AnExportReadsBackToTheSameNotes)
{
    const Octets octets = Exporte(kModeMidiFormat1);
    ASSERT_FALSE(octets.empty());
    const std::string chemin = Dossier() + "/retour.mid";
    {
        std::ofstream o(chemin, std::ios::binary);
        o.write((const char *)octets.data(), (std::streamsize)octets.size());
    }
    SDoc *lu = AlloueDocument();
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    snprintf(lu->titre, sizeof lu->titre, "%s", "retour.mid");
    const Boolean ok = ChargeFichierMidi(lu, true, 0, false, false);
    CloseFile();
    // Tested after CloseFile, so a failed load does not leave the current file open for the tests
    // that follow.
    ASSERT_TRUE(ok);
    PartitionHdl p = lu->partitionCourante;
    std::vector<std::vector<int64_t>> notes;
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        PorteeHdl q = (*p)->portees[s];
        for (int32_t i = 0; i < (*q)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*q)->elements)[i];
            // Elements with a negative pitch are not notes and are skipped, so the list holds just
            // the time, pitch and length of what sounds.
            if (e.hauteur >= 0)
                notes.push_back({GetTempsElement(q, i), e.hauteur, e.duree});
        }
    }
    // Times are back in score units: the third note starts at tick 288, and 288 * 210 = 60480,
    // which is kNoire + kCroche. No rounding is lost, since the three durations are whole numbers
    // of ticks.
    const std::vector<std::vector<int64_t>> attendu = {{0, 60, kNoire}, {kNoire, 62, kCroche}, {kNoire + kCroche, 64, kNoirePointee}};
    EXPECT_EQ(notes, attendu);
    SignatureMesure s;
    GetSignatureMesure(p, 0, &s);
    EXPECT_EQ(s.numerateur, 6);
    EXPECT_EQ(s.denominateur, 8);
    EXPECT_EQ(GetNumeroTonalitePartition(p, 0), 10);
    LibereDocumentNatif(lu);
}

TEST_F(ExportMidi, AnotherReaderAndASynthesizerTakeTheFile)
{
    const Octets octets = Exporte(kModeMidiFormat1);
    ASSERT_FALSE(octets.empty());
    const std::string chemin = Dossier() + "/autre.mid";
    {
        std::ofstream o(chemin, std::ios::binary);
        o.write((const char *)octets.data(), (std::streamsize)octets.size());
    }
    std::string sortie;
    // mido gives each message the delta since the previous one, so the script sums them in n to
    // print absolute ticks. The output is one line per event, with the track number first.
    const char *script = "import sys, mido\n"
                         "f = mido.MidiFile(sys.argv[1])\n"
                         "print(f.type, f.ticks_per_beat, len(f.tracks))\n"
                         "for i, t in enumerate(f.tracks):\n"
                         "    n = 0\n"
                         "    for m in t:\n"
                         "        n += m.time\n"
                         "        if m.type == 'set_tempo': print(i, n, 'tempo', m.tempo)\n"
                         "        if m.type == 'time_signature': print(i, n, 'sig', m.numerator, m.denominator)\n"
                         "        if m.type == 'key_signature': print(i, n, 'key', m.key)\n"
                         "        if m.type == 'lyrics': print(i, n, 'lyrics', m.text)\n"
                         "        if m.type == 'note_on' and m.velocity > 0: print(i, n, 'on', m.note)\n";
    // The interpreter in the path may lack the Debian package's modules.
    int r = -1;
    for (const char *python : {"/usr/bin/python3", "python3"}) {
        // Lance appends to the string, so what the first interpreter printed must not remain in
        // front of the output of the second.
        sortie.clear();
        if ((r = Lance({python, "-c", script, chemin}, &sortie)) == 0)
            break;
    }
    // A failed import reports on standard error, which is not captured here, so sortie stays empty
    // and the test is skipped. A script that fails after it has printed something goes on to the
    // checks.
    if (r != 0 && sortie.empty())
        GTEST_SKIP() << "python3-mido is not installed";
    EXPECT_EQ(r, 0);
    const std::string attendu = "1 192 2\n"
                                "0 0 tempo 500000\n"
                                "0 0 sig 6 8\n"
                                "0 0 key Eb\n"
                                "1 0 lyrics Hel\n"
                                "1 0 on 60\n"
                                "1 192 lyrics lo \n"
                                "1 192 on 62\n"
                                "1 288 lyrics world\n"
                                "1 288 on 64\n";
    // The lyric is printed before its note at each tick, so this comparison covers their order as
    // well as their times.
    EXPECT_EQ(sortie, attendu);

    const std::string wav = Dossier() + "/autre.wav";
    const char *sf2 = "/usr/share/sounds/sf2/TimGM6mb.sf2";
    // Asking for the version is a cheap way to learn whether the program can be run: when it is
    // missing, Lance returns 127.
    if (access(sf2, R_OK) != 0 || Lance({"fluidsynth", "--version"}, nullptr) != 0)
        GTEST_SKIP() << "fluidsynth or the TimGM6mb soundfont is not installed";
    EXPECT_EQ(Lance({"fluidsynth", "-ni", "-F", wav, sf2, chemin}, nullptr), 0);
    std::string stat;
    // sox prints its statistics on standard error.
    ASSERT_EQ(Lance({"sox", wav, "-n", "stat"}, &stat, true), 0);
    const size_t rms = stat.find("RMS     amplitude:");
    ASSERT_NE(rms, std::string::npos) << stat;
    // The label searched for is 18 characters long, so the number is read right after it. An
    // amplitude above zero means the rendered file is not silent.
    EXPECT_GT(atof(stat.c_str() + rms + 18), 0.0) << stat;
}

TEST_F(ExportMidi, SyllablesAreFoundDuringTheirNotesNeverTheHyphen)
{
    Handle index = NewHandleMem(0, TELO_FOURCC('t', 'k', 'a', 'r'));
    // Building the lyrics text also fills index, which ties the characters to their notes. The
    // lookups below read it, so it must be built first and kept until they are done.
    ExtendedTEHandle te = ConstruitTexteParoles(portee, 1, false, false, index, 0, 0, 0, false);
    ASSERT_NE(te, nullptr);
    EXPECT_EQ(std::string(*(*te)->hText, (size_t)(*te)->length).substr(0, 11), "Hello world");
    const struct {
        // Offsets count characters in "Hello world", the hyphen being gone: "Hel" is 0 to 2, "lo"
        // 3 to 4 and "world" 6 to 10. Character 5, the space, belongs to no syllable. The times
        // are taken on both sides of a note's start, to check that a syllable changes exactly
        // there.
        int32_t t, offset, longueur;
    } cas[] = {{0, 0, 3},           {kNoire - 1, 0, 3},          {kNoire, 3, 2},
               {kNoire + 100, 3, 2}, {kNoire + kCroche, 6, 5},   {kNoire * 3 - 1, 6, 5}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.t);
        int32_t longueur = -1;
        EXPECT_EQ(GetSyllabeKaraokeAuTemps(portee, c.t, &longueur, index), c.offset);
        EXPECT_EQ(longueur, c.longueur);
    }
    int32_t longueur = -1;
    EXPECT_EQ(GetSyllabeKaraokeAuTemps(portee, kNoire * 3, &longueur, index), -1) << "past the score";
    EXPECT_EQ(longueur, 0);
    // Character 4 ("o" of "lo") is sung during the eighth.
    int32_t debut = 0, fin = 0;
    ASSERT_TRUE(GetTempsCaractereKaraoke(portee, index, 4, &debut, &fin));
    EXPECT_EQ(debut, kNoire);
    // The end is inclusive: the last unit before the next note, 40320 + 20160 - 1 = 60479.
    EXPECT_EQ(fin, kNoire + kCroche - 1);
    int32_t ms = -1;
    EXPECT_EQ(GetPositionKaraokeAuTemps(portee, kNoire + kCroche, &longueur, index, &ms, nullptr), 6);
    EXPECT_EQ(ms, 750) << "a quarter and an eighth at 120";
    ExtendedTEDispose(te);
    DisposeHandleMem(index);
}

TEST(ResolutionMidi, NoteEndsChooseTheDivisionAndTheRenderStep)
{
    // Each case gives durations laid end to end from the start of the staff, the file division
    // expected for them and the expected render step in score units. At 192 a tick is 210 units:
    // 13440 is 64 ticks, but 8064 is 38.4, so a quintuplet needs 192 * 5 = 960, a septuplet 192 *
    // 7 = 1344 and both together 6720. In the last case the end falls half a tick off, and just
    // the step gets finer.
    const struct {
        const char *nom;
        std::vector<uint32_t> durees;
        int32_t division;
        int16_t pas;
    } cas[] = {
        {"plain and triplet values", {40320, 20160, 13440, 13440, 13440, 2520, 630}, 192, 420},
        {"a quintuplet sixteenth", {8064, 8064, 8064, 8064, 8064}, 960, 105},
        {"septuplet sixteenths", {5760, 5760, 5760, 5760, 5760, 5760, 5760}, 1344, 105},
        {"both", {8064, 5760}, 6720, 105},
        {"an odd end tick", {40320, 105}, 192, 105},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        DocumentLecture d(4, 1);
        std::vector<ElementTest> notes;
        for (uint32_t t : c.durees)
            notes.push_back({60, t, 0});
        AjouteNotes(d.Portee(0), notes);
        // The calculation returns nothing here. Its results are read through the two getters,
        // which take no score and so report on the latest one calculated.
        CalculeResolutionMidi(d.partition);
        EXPECT_EQ(GetDivisionExportMidi(), c.division);
        EXPECT_EQ(GetPasExportMidi(), c.pas);
    }
}

TEST(ResolutionMidi, VariableLengthQuantities)
{
    // The values sit on the edges of the encoding: 127 is the last to fit one byte, 128 the first
    // to need two, 16384 the first to need three, and 0x0FFFFFFF the largest that four can hold. A
    // negative value is written as 0.
    const struct {
        int64_t valeur;
        Octets octets;
    } cas[] = {{0, {0x00}},           {127, {0x7F}},         {128, {0x81, 0x00}},
               {200, {0x81, 0x48}},   {16384, {0x81, 0x80, 0x00}}, {-5, {0x00}},
               {0x0FFFFFFF, {0xFF, 0xFF, 0xFF, 0x7F}}};
    for (const auto &c : cas) {
        SCOPED_TRACE(c.valeur);
        uint8_t b[8];
        const int16_t n = CodeQuantiteVariable(c.valeur, b);
        EXPECT_EQ(Octets(b, b + n), c.octets);
    }
}

TEST_F(ExportMidi, TheSaveCommandWritesBesideAndRenamesOrLeavesTheTargetAlone)
{
    const std::string chemin = Dossier() + "/chanson.mid";
    {
        std::ofstream o(chemin);
        // Known contents in the target make a replacement visible. Lit refuses bytes before the
        // header or after the last track, so a valid result means that none of the old text is
        // left.
        o << "old contents";
    }
    EXPECT_EQ(SauveDocumentVersChemin(d->doc, chemin.c_str(), kTypeMidi, 0, true), 1);
    const FichierLu f = Lit(LitOctetsFichier(chemin));
    ASSERT_TRUE(f.valide);
    EXPECT_EQ(f.pistes.size(), 2u);
    // A failed render leaves the old file as it was and no temporary file.
    SetModeSilencieux(true);
    {
        std::ofstream o(chemin);
        o << "old contents";
    }
    // From here allocations fail until the matching call with 0, 0, which is made before the
    // results are checked so that the checks and later tests run normally.
    WinterSysFailAllocations(0, kEveryLaterAllocation);
    const int32_t r = SauveDocumentVersChemin(d->doc, chemin.c_str(), kTypeMidi, 0, true);
    WinterSysFailAllocations(0, 0);
    SetModeSilencieux(false);
    EXPECT_EQ(r, 0);
    const Octets reste = LitOctetsFichier(chemin);
    EXPECT_EQ(std::string(reste.begin(), reste.end()), "old contents");
    // The directory is listed because a temporary file left behind would not show in the target,
    // which is intact either way.
    std::string liste;
    Lance({"ls", Dossier()}, &liste);
    EXPECT_EQ(liste.find(".TMP"), std::string::npos) << liste;
}

TEST_F(ExportMidi, RunningOutOfMemoryAnywhereFailsCleanly)
{
    // Without lyrics: the styled-text engine they are assembled in has
    // out-of-memory faults of its own.
    SupprimeLigneTextePortee(portee, 1);
    (*portee)->ligneParolesPresente = 0;
    // An export without failures must succeed first, or the failures counted below would prove
    // nothing about memory.
    const Octets reference = Exporte(kModeMidiFormat1);
    ASSERT_FALSE(reference.empty());
    Instrument &ins = (*d->partition)->instruments[(*portee)->indexInstrument];
    SetModeSilencieux(true);
    int echecs = 0;
    // The first function exports with one allocation made to fail, and the second checks the state
    // after that run. Either outcome is accepted, a reported failure or a complete file; a file
    // that is cut short but reported as saved is not.
    ForEachAllocationFailure(
        [&] {
            int32_t r = -1;
            const Octets o = Exporte(kModeMidiFormat1, &r);
            if (!r || o.empty())
                echecs++;
            else {
                // What the export writes is whole; what the player and the
                // score lookups give it when they run short is theirs.
                const FichierLu f = Lit(o);
                EXPECT_TRUE(f.valide);
                EXPECT_EQ(f.nbAnnonce, (int)f.pistes.size());
            }
        },
        [&](int k, bool) {
            // After each run the instrument's output must be restored and the player stopped and
            // detached, whether the export failed or not. A path that leaves early without undoing
            // its changes shows up here, with the number of the allocation concerned.
            SCOPED_TRACE(k);
            EXPECT_EQ(ins.sortie, kSortieMidi);
            EXPECT_EQ(GetEtatTransport(), 0);
            EXPECT_EQ(gLecteur.partition, nullptr);
        },
        kOnlyTheKth, 400);
    SetModeSilencieux(false);
    // At least one export must have failed, otherwise the injected failures did not reach the code
    // under test.
    EXPECT_GT(echecs, 0);
}

TEST_F(ExportMidi, TablatureExportTellsTheStringsAndTheStringOfEachNote)
{
    TablaturePorteeHdl tab = CreeTablaturePortee(portee, 0);
    ASSERT_NE(tab, nullptr);
    // Taken from the tablature as created, so the test does not assume a number of strings.
    const int16_t cordes = (*tab)->nbCordes;
    ASSERT_GT(cordes, 0);
    EltPortee *e = (EltPortee *)*(*portee)->elements;
    // The arguments are the string, then the fret. The string is what the events expected below
    // carry: 2, 3 and 1.
    SetCordeCaseElement(&e[0], 2, 5);
    SetCordeCaseElement(&e[1], 3, 0);
    SetCordeCaseElement(&e[2], 1, 1);
    // The second note is a hammer-on (mark kind 9): its string event carries code 17.
    ASSERT_GE(AjouteMarqueElement(portee, 1, 9, 0, 0, 0, false), 0);
    const FichierLu f = Lit(Exporte(kModeMidiTablature));
    ASSERT_TRUE(f.valide);
    ASSERT_EQ(f.pistes.size(), 4u) << "conductor, karaoke header, Words, the staff";
    const std::vector<Evenement> &p = f.pistes.back();
    // The expected tuning event, meta type 0x10: a zero byte, the capo, then one byte per string
    // holding its pitch minus 12. The data length is therefore the number of strings plus 2, or 8
    // for six strings.
    Octets accord = {0xFF, 0x10, (uint8_t)(cordes + 2), 0, (uint8_t)(*tab)->capo};
    for (int16_t c = 0; c < cordes; c++)
        accord.push_back((uint8_t)((*tab)->cordes[c].hauteur - 12));
    int accords = 0;
    std::vector<Octets> avantNotes;
    for (size_t i = 0; i < p.size(); i++) {
        accords += p[i].octets == accord;
        // The event just before each note-on is collected, as the string event has to come
        // directly ahead of the note it describes. The test on i keeps the look back inside the
        // track.
        if ((p[i].octets[0] & 0xF0) == 0x90 && p[i].octets[2] > 0 && i > 0)
            avantNotes.push_back(p[i - 1].octets);
    }
    EXPECT_GE(accords, 1);
    // Meta type 0x11 holds the string number. For the second note its length is 2 instead of 1, to
    // make room for the playing code after the string.
    const std::vector<Octets> attendu = {{0xFF, 0x11, 0x01, 2}, {0xFF, 0x11, 0x02, 3, 17}, {0xFF, 0x11, 0x01, 1}};
    EXPECT_EQ(avantNotes, attendu);
}

TEST(KaraokeMesures, AfterFourFourBecomesThreeFourEachNoteSingsItsSyllable)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 3, 1);
    PorteeHdl portee = (*partition)->portees[0];
    (*portee)->ligneParolesPresente = 1;
    (*portee)->ligneTexte1.hauteurRangee = 20;
    std::vector<ElementTest> notes;
    for (int i = 0; i < 8; i++)
        notes.push_back({(int8_t)(60 + i), (uint32_t)kNoire, 0});
    AjouteNotes(portee, notes);
    // Eight quarters fill two bars of 4/4, and the text is stored per bar. Once in 3/4 the notes
    // are spread 3, 3 and 2, so "lo" has to move to the second bar with its note, and the later
    // syllables shift likewise.
    SetTexteElementPortee(portee, 0, 0, 1, "la le li lo", nullptr);
    SetTexteElementPortee(portee, 1, 0, 1, "ma me mi mo", nullptr);
    SetSignaturePartition(partition, 3, 4);
    Handle index = NewHandleMem(0, TELO_FOURCC('t', 'k', 'a', 'r'));
    ExtendedTEHandle te = ConstruitTexteParoles(portee, 1, false, false, index, 0, 0, 0, false);
    ASSERT_NE(te, nullptr);
    const std::string texte(*(*te)->hText, (size_t)(*te)->length);
    const char *attendues[] = {"la", "le", "li", "lo", "ma", "me", "mi", "mo"};
    for (int k = 0; k < 8; k++) {
        SCOPED_TRACE(k);
        int32_t longueur = 0;
        // Ten units into each quarter, clear of the boundary with the previous note. The offset
        // found is checked against the text itself, so the test does not depend on how the line
        // breaks or spaces are laid out.
        const int32_t offset = GetSyllabeKaraokeAuTemps(portee, k * kNoire + 10, &longueur, index);
        ASSERT_GE(offset, 0);
        EXPECT_EQ(texte.substr((size_t)offset, (size_t)longueur), attendues[k]);
    }
    ExtendedTEDispose(te);
    DisposeHandleMem(index);
    LibereDocumentNatif(doc);
}

// Notes in bar 0 only; "x y" on the first two beats of bar 2, where no
// note is: after 4/4 becomes 3/4 they keep their times (8 and 9 quarters),
// which now lie in bars 2 and 3.
TEST(KaraokeMesures, SyllablesOnBeatsWithoutNotesKeepTheirTimes)
{
    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 4, 1);
    PorteeHdl portee = (*partition)->portees[0];
    (*portee)->ligneParolesPresente = 1;
    (*portee)->ligneTexte1.hauteurRangee = 20;
    std::vector<ElementTest> notes;
    for (int i = 0; i < 4; i++)
        notes.push_back({(int8_t)(60 + i), (uint32_t)kNoire, 0});
    AjouteNotes(portee, notes);
    SetTexteElementPortee(portee, 0, 0, 1, "la le li lo", nullptr);
    // Bar 2 of 4/4 starts at quarter 8. In 3/4, bar 2 covers quarters 6 to 8 and bar 3 starts at
    // 9, so "x" ends up on the third beat of bar 2 and "y" on the first of bar 3.
    SetTexteElementPortee(portee, 2, 0, 1, "x y", nullptr);
    SetSignaturePartition(partition, 3, 4);
    ASSERT_EQ(GetDebutMesure(partition, 3), (uint32_t)(9 * kNoire));
    // Text stored for a bar, with an empty string when there is none, so that a missing syllable
    // fails the comparison instead of dereferencing null.
    auto texte = [&](int16_t mesure) {
        const char *b = GetTexteDataElementPortee(portee, 1, mesure, 0, nullptr);
        const char *t = b ? GetTexteBrut(b) : nullptr;
        return std::string(t ? t : "");
    };
    // A space after a syllable stays with it when the text is divided between bars, hence the
    // trailing blank here and after "x".
    EXPECT_EQ(texte(0), "la le li ");
    EXPECT_EQ(texte(1), "lo");
    EXPECT_EQ(texte(2), "x ");
    EXPECT_EQ(texte(3), "y");
    LibereDocumentNatif(doc);
}

}  // namespace breio_mid_save_test
