// A score saved as a MIDI file in the whole program, driven with xdotool
// only: a new score, four quarter notes clicked on its staff, File > Save
// As... chosen in the menu bar and the name "song.mid" typed in the file
// selector. The file on disk is a Standard MIDI File holding those notes at
// their ticks, each channel message with its status byte.
#include "ChildProcess.h"
#include "MenuPanneauTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace export_midi_program_test {

namespace {

using namespace programme;

// File is the second title of the menu bar, and Save As... its fifth text
// line (New, Open, Close, Save, Save As; separators are thinner).
const size_t kTitreFichier = 1;
const int kLigneEnregistrerSous = 4;

typedef std::vector<uint8_t> Octets;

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

struct NoteOn {
    uint32_t tick;
    int cle;
};

// The note-ons of a file read strictly (no running status, every track
// ended); false when the file is not a well-formed format 1 file.
bool LitNotes(const std::string &octets, int *division, int *pistes, std::vector<NoteOn> *notes)
{
    const Octets d(octets.begin(), octets.end());
    auto be = [&](size_t i, int n) {
        uint32_t v = 0;
        for (int k = 0; k < n; k++)
            v = (v << 8) | d[i + (size_t)k];
        return v;
    };
    if (d.size() < 14 || memcmp(d.data(), "MThd", 4) != 0 || be(4, 4) != 6 || be(8, 2) != 1)
        return false;
    *division = (int)be(12, 2);
    const uint32_t annonce = be(10, 2);
    *pistes = 0;
    size_t i = 14;
    while (i + 8 <= d.size()) {
        if (memcmp(&d[i], "MTrk", 4) != 0)
            return false;
        const uint32_t n = be(i + 4, 4);
        if (i + 8 + n > d.size())
            return false;
        size_t j = i + 8;
        uint32_t tick = 0;
        bool fin = false;
        while (j < i + 8 + n) {
            tick += Vlq(d, &j);
            const uint8_t s = d[j];
            if (s == 0xFF) {
                fin = d[j + 1] == 0x2F;
                j += 2;
                j += Vlq(d, &j);
            } else if (s >= 0x80 && s < 0xF0) {
                const size_t l = (s & 0xF0) == 0xC0 || (s & 0xF0) == 0xD0 ? 2 : 3;
                if ((s & 0xF0) == 0x90 && d[j + 2] > 0)
                    notes->push_back({tick, d[j + 1]});
                j += l;
            } else {
                return false;
            }
        }
        if (!fin || j != i + 8 + n)
            return false;
        (*pistes)++;
        i += 8 + n;
    }
    return i == d.size() && (uint32_t)*pistes == annonce;
}

class ExportMidiProgramme : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(PrepareAffichageSon(x_, 1280, 1024, &home_, &bin_));
        ASSERT_EQ(chdir(home_.c_str()), 0);
    }
    void TearDown() override
    {
        TueProgrammeActif(p_, fenetre_, "ExportMidiProgramme-end");
    }
    void Clic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        programme::ReponseProgramme(p_, x_);
    }
    void Ecarte()
    {
        programme::XdotoolPuisRepos(p_, x_, {"mousemove", "--window", std::to_string(fenetre_), "10", "400"}, 300,
                                    20000);
    }
    // Pulls down the File menu; its pane and its text lines.
    bool OuvreMenuFichier(PanneauMenu *p, std::vector<std::pair<int, int>> *lignes)
    {
        ScreenImage image;
        *p = OuvreMenuTitre(fenetre_, kTitreFichier, [this](int x, int y) { Clic(x, y); }, &image);
        if (p->bas - p->haut <= 100)
            return false;
        *lignes = LignesPanneau(image, *p);
        return lignes->size() > (size_t)kLigneEnregistrerSous;
    }

    XvfbDisplay x_;
    ChildProcess p_;
    unsigned long fenetre_ = 0;
    std::string home_, bin_;
};

} // namespace

TEST_F(ExportMidiProgramme, NotesEnteredAndSavedAsMidiFromTheFileMenu)
{
    SansDocumentAuDemarrage();
    ASSERT_NO_FATAL_FAILURE(DemarreProgramme(p_, bin_, {"midi"}, &fenetre_));

    const std::vector<int> lignes = NouvellePartitionClavier(fenetre_);
    ASSERT_EQ(lignes.size(), 5u) << "a new score shows one staff";

    // The quarter of the note-values palette, then C4, E4, G4 and C5.
    {
        int x, y;
        ASSERT_TRUE(PointNoirePalette(bin_, &x, &y));
        Clic(x, y);
        Ecarte();
    }
    for (int k = 0; k < 4; k++) {
        int x = 0, y = 0;
        ASSERT_TRUE(PointNotePremiereMesure(EcranFenetre(fenetre_), lignes, k, &x, &y)) << "note " << k;
        Clic(x, y);
        Ecarte();
    }
    CaptureFenetre(fenetre_, "ExportMidiProgramme-entered");

    // File > Save As..., "song.mid", Return.
    PanneauMenu menu;
    std::vector<std::pair<int, int>> items;
    ASSERT_TRUE(OuvreMenuFichier(&menu, &items)) << "the File menu opens";
    const std::pair<int, int> item = items[kLigneEnregistrerSous];
    Clic((menu.gauche + menu.droite) / 2, (item.first + item.second) / 2);
    programme::ReponseProgramme(p_, x_);
    programme::XdotoolPuisRepos(p_, x_, {"key", "ctrl+a"}, 300, 20000);
    programme::XdotoolPuisRepos(p_, x_, {"type", "--delay", "60", "song.mid"}, 300, 20000);
    RunXdotool({"key", "Return"});

    const std::string chemin = home_ + "/Zelvor Documents/Music/song.mid";
    struct stat etat;
    for (int essai = 0; essai < 150 && stat(chemin.c_str(), &etat) != 0; essai++)
        usleep(200000);
    ASSERT_EQ(stat(chemin.c_str(), &etat), 0) << "the MIDI file was written";
    // The file appears whole, by a rename: once there it is final.
    const std::string octets = LitFichier(chemin);
    int division = 0, pistes = 0;
    std::vector<NoteOn> notes;
    ASSERT_TRUE(LitNotes(octets, &division, &pistes, &notes)) << octets.size() << " bytes";
    EXPECT_EQ(division, 192);
    EXPECT_GE(pistes, 2) << "a conductor track and the staff's";
    ASSERT_EQ(notes.size(), 4u);
    const int cles[] = {60, 64, 67, 72};
    for (size_t k = 0; k < 4; k++) {
        SCOPED_TRACE(k);
        EXPECT_EQ(notes[k].tick, 192u * k) << "quarter notes one after the other";
        EXPECT_EQ(notes[k].cle, cles[k]);
    }
}

}  // namespace export_midi_program_test
