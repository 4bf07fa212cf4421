// The shortest of MuseScore 3's demos (Brassed_Up, a brass quartet),
// opened from its MusicXML and rendered to WAV by the built-in synthesiser
// as the conversion renders it: it sounds in every second a note starts in
// (as our MIDI export plays it) and, at the default settings, does not
// clip.
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "MidoTestSupport.h"

#include "BaseSon.h"
#include "BREPOBJ.h"
#include "BreConversion.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreSortieNum.h"
#include "BreioMidSave.h"
#include "ConfigAvanceeMidi.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "SoundCapture.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdlib.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace demos_audio_test {

namespace {

using demos_muse_score_test_support::DemoConvertie;
using mido_test::Python;

// The times a MIDI file sounds notes, in seconds (mido's own tempo map):
// each note from its note-on to its note-off.
bool Sonne(const std::string &chemin, std::vector<std::pair<double, double>> *notes)
{
    const char *script = "import sys, mido\n"
                         "t = 0; on = {}\n"
                         "for m in mido.MidiFile(sys.argv[1]):\n"
                         "    t += m.time\n"
                         "    if m.type == 'note_on' and m.velocity > 0: on[(m.channel, m.note)] = t\n"
                         "    elif m.type in ('note_on', 'note_off') and (m.channel, m.note) in on:\n"
                         "        print(on.pop((m.channel, m.note)), t)\n";
    std::string sortie;
    if (!Python(script, {chemin}, &sortie))
        return false;
    std::istringstream in(sortie);
    double a = 0, b = 0;
    while (in >> a >> b)
        notes->push_back({a, b});
    return true;
}

// A WAV file as sox reads it: 16-bit samples of both channels mixed to
// one, and its rate.
struct Son {
    std::vector<int16_t> echantillons;
    int taux = 0;
};
Son LitWav(const std::string &chemin)
{
    Son s;
    std::string taux;
    if (RunCommand({"soxi", "-r", chemin}, &taux) != 0)
        return s;
    s.taux = atoi(taux.c_str());
    const std::string brut = chemin + ".raw";
    if (RunCommand({"sox", chemin, "-t", "raw", "-e", "signed", "-b", "16", "-c", "1", "-L", brut}) != 0)
        return s;
    const std::vector<unsigned char> o = ReadFileBytes(brut);
    for (size_t i = 0; i + 1 < o.size(); i += 2)
        s.echantillons.push_back((int16_t)(o[i] | o[i + 1] << 8));
    return s;
}

// The RMS of [debut, fin) seconds, 0..1.
double Rms(const Son &s, double debut, double fin)
{
    const size_t a = (size_t)std::max(0.0, debut * s.taux), b = std::min(s.echantillons.size(), (size_t)(fin * s.taux));
    if (b <= a)
        return 0;
    double somme = 0;
    for (size_t i = a; i < b; i++)
        somme += (double)s.echantillons[i] * s.echantillons[i];
    return sqrt(somme / (double)(b - a)) / 32768.0;
}

class DemosAudio : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        UsePrivateFontConfig();
        TeloGetFontList();
        if (demos_muse_score_test_support::SourceDemo("Brassed_Up").empty() ||
            !demos_muse_score_test_support::MuseScoreInstalle())
            GTEST_SKIP() << "MuseScore 3 and its demos are not installed";
        if (mido_test::PythonMido().empty())
            GTEST_SKIP() << "python3-mido is not installed";
        // The installed sound base, as the conversion finds it.
        setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
        ASSERT_EQ(chdir(TestPath("").c_str()), 0);
        FixeDossierInstallation(getenv("BREVANO_BINARY_DIR"));
        InitCheminDigitUser();
        ASSERT_TRUE(FermeBaseSon());
        FixeDriverSubstitution(nullptr);
        InitConfigConversion();
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        FermeDocumentConversion(0);
        FermeSortieNumerique(true);
        AvecDocuments::TearDown();
    }
    bool Ouvre(const std::string &chemin) { return document_ouvert_test_support::OuvreDocumentFichier(&doc, chemin); }
    bool ExporteMidi(const std::string &chemin) { return document_ouvert_test_support::ExporteMidiFormat1(doc, chemin); }
    SDoc *doc = nullptr;
};

} // namespace

TEST_F(DemosAudio, TheShortestDemoSoundsWhereverItPlaysAndDoesNotClip)
{
    const std::string xml = DemoConvertie("Brassed_Up", "musicxml");
    ASSERT_FALSE(xml.empty());
    ASSERT_TRUE(Ouvre(xml));
    // Where the score plays: the note-ons of our MIDI export, in seconds.
    std::vector<std::pair<double, double>> notes;
    ASSERT_TRUE(ExporteMidi(TestPath("tout.mid")));
    ASSERT_TRUE(Sonne(TestPath("tout.mid"), &notes));
    ASSERT_GT(notes.size(), 400u);
    double derniere = 0;
    for (const auto &n : notes)
        derniere = std::max(derniere, n.first);

    const std::string tout = TestPath("tout.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, tout.c_str(), 0, false));
    ASSERT_TRUE(ConvertitDocument(tout.c_str(), false, TestPath("").c_str(), "tout", "wav", -1, 0, 0, nullptr));
    const Son piece = LitWav(TestPath("tout.wav"));
    ASSERT_GT(piece.taux, 0);
    const double duree = piece.echantillons.size() / (double)piece.taux;
    // The render holds the piece and the last notes' release, no more.
    EXPECT_GT(duree, derniere);
    EXPECT_LT(duree, derniere + 5);
    int plafond = 0, crete = 0;
    for (int16_t v : piece.echantillons) {
        plafond += v >= 32767 || v <= -32767;
        crete = std::max(crete, abs((int)v));
    }
    EXPECT_EQ(plafond, 0) << "samples at full scale";
    EXPECT_GT(crete, 6000) << "the piece is hardly audible";
    // Every second in which a note starts holds sound (above -40 dBFS).
    int secondes = 0;
    for (int t = 0; t + 1 <= duree; t++) {
        bool attaque = false;
        for (const auto &n : notes)
            attaque |= n.first >= t && n.first < t + 1;
        if (!attaque)
            continue;
        secondes++;
        EXPECT_GT(Rms(piece, t, t + 1), 0.01) << "silent in second " << t;
    }
    EXPECT_GT(secondes, 40);
}

}  // namespace demos_audio_test
