// Files other programs wrote, kept as a person keeps them: MuseScore 3's
// demos as mscore3 hands them on (MusicXML and MIDI), a tune abc2midi
// wrote, the tune's ABC itself and a python3-mido file of several tracks
// with lyrics, key, time and tempo changes, each opened as File > Open
// opens it, saved in the native format, opened again and saved again. The
// two saves must hold the same bytes, and the score opened again must play
// as the one opened first (its karaoke MIDI export carries every staff's
// notes, the marks' velocities, the repeats played out, the tempo, keys,
// times and lyrics) with the same staves, elements and bars.
#include "DemosMuseScoreTestSupport.h"
#include "DocumentOuvertTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "MidoTestSupport.h"
#include "OuvreSauveTestSupport.h"

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreioMidSave.h"
#include "ChildProcess.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "Portees.h"
#include "BRETEXT.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fichiers_etrangers_natif_test {

namespace {

// A tune as abc2midi and our ABC reader take it: a repeated first part
// with dynamics, a key and a time change, a tempo and a lyrics line.
const char *const kAir = "X:1\nT:Aller et retour\nM:4/4\nL:1/8\nQ:1/4=96\nK:D\n"
                         "!p!A2 FA d2 cB | A2 F2 E4 :|\n"
                         "w:la li la lo lu la li lo\n"
                         "[K:Bb][M:3/4]!f! B2 dB F2 | G2 E2 C2 | B,6 |]\n";

// Three tracks in mido: the conductor's tempo, time and key changes, a
// melody carrying its lyrics and a bass.
const char *const kMido =
    "import sys, mido\n"
    "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
    "c = mido.MidiTrack(); f.tracks.append(c)\n"
    "c.append(mido.MetaMessage('track_name', name='Conductor', time=0))\n"
    "c.append(mido.MetaMessage('set_tempo', tempo=600000, time=0))\n"
    "c.append(mido.MetaMessage('time_signature', numerator=4, denominator=4, time=0))\n"
    "c.append(mido.MetaMessage('key_signature', key='G', time=0))\n"
    "c.append(mido.MetaMessage('time_signature', numerator=3, denominator=4, time=4 * 480 * 2))\n"
    "c.append(mido.MetaMessage('key_signature', key='Eb', time=0))\n"
    "c.append(mido.MetaMessage('set_tempo', tempo=400000, time=0))\n"
    "m = mido.MidiTrack(); f.tracks.append(m)\n"
    "m.append(mido.MetaMessage('track_name', name='Voice', time=0))\n"
    "m.append(mido.Message('program_change', program=52, channel=0, time=0))\n"
    "syll = ['Ah', 've', 'ma', 'ri', 'a', 'gra', 'ti', 'a', 'ple', 'na', 'do', 'mi', 'nus', 'te', 'cum']\n"
    "tune = [67, 69, 71, 72, 74, 72, 71, 69, 70, 72, 74, 75, 74, 72, 70]\n"
    "for k, n in enumerate(tune):\n"
    "    m.append(mido.MetaMessage('lyrics', text=syll[k], time=0))\n"
    "    m.append(mido.Message('note_on', note=n, velocity=70 + k, channel=0, time=0))\n"
    "    m.append(mido.Message('note_off', note=n, velocity=0, channel=0, time=480))\n"
    "b = mido.MidiTrack(); f.tracks.append(b)\n"
    "b.append(mido.MetaMessage('track_name', name='Bass', time=0))\n"
    "b.append(mido.Message('program_change', program=32, channel=1, time=0))\n"
    "for n in [43, 38, 43, 38, 39, 46, 39]:\n"
    "    b.append(mido.Message('note_on', note=n, velocity=90, channel=1, time=0))\n"
    "    b.append(mido.Message('note_off', note=n, velocity=0, channel=1, time=960 if n != 39 else 1440 - 480))\n"
    "f.save(sys.argv[1])\n";

// What a score holds as the tests compare it: its staves' element counts
// and its bars.
std::string Contenu(PartitionHdl p)
{
    std::ostringstream o;
    o << "passes " << (*p)->nbOrdreJeu << " repeat marks " << (*p)->nbRenvois << " ";
    o << "bars " << (*p)->nbMesures << " staves " << (*p)->nbPortees << ":";
    for (int16_t s = 0; s < (*p)->nbPortees; s++)
        o << " " << (*(*p)->portees[s])->nbElements << "/" << (*(*p)->portees[s])->nbTextes;
    return o.str();
}

// The export names the piece after its file: both exports under one title.
SDoc *Titre(SDoc *doc)
{
    snprintf(doc->titre, sizeof doc->titre, "%s", "piece");
    return doc;
}

struct Cas {
    const char *nom;
    // Makes the file in `dossier`; its path, or empty when a program the
    // case needs is not installed (a program that fails fails the test).
    std::string (*fabrique)(const std::string &dossier, std::string *erreur);
    // The first native save of the import is tidied by the native reader:
    // the first reopening measures free texts again (Unclaimed Gift's
    // chord texts), so only the saves from the first reopening on must
    // match.
    bool premiereRetouchee = false;
};

std::string Ecrit(const std::string &chemin, const char *texte)
{
    std::ofstream(chemin) << texte;
    return chemin;
}

std::string Demo(const char *nom, const char *extension, std::string *erreur)
{
    if (demos_muse_score_test_support::SourceDemo(nom).empty() || !demos_muse_score_test_support::MuseScoreInstalle())
        return std::string();
    const std::string s = demos_muse_score_test_support::DemoConvertie(nom, extension);
    if (s.empty())
        *erreur = std::string("mscore3 did not convert ") + nom;
    return s;
}

const Cas kCas[] = {
    {"Reunion_musicxml", [](const std::string &, std::string *e) { return Demo("Reunion", "musicxml", e); }},
    {"Fugue_1_musicxml", [](const std::string &, std::string *e) { return Demo("Fugue_1", "musicxml", e); }},
    {"Brassed_Up_musicxml", [](const std::string &, std::string *e) { return Demo("Brassed_Up", "musicxml", e); }},
    {"Dynamic_Strings_musicxml",
     [](const std::string &, std::string *e) { return Demo("Dynamic_Strings", "musicxml", e); }},
    {"Unclaimed_Gift_musicxml",
     [](const std::string &, std::string *e) { return Demo("Unclaimed_Gift", "musicxml", e); }, true},
    {"Reunion_mid", [](const std::string &, std::string *e) { return Demo("Reunion", "mid", e); }},
    {"Brassed_Up_mid", [](const std::string &, std::string *e) { return Demo("Brassed_Up", "mid", e); }},
    {"abc", [](const std::string &d, std::string *) { return Ecrit(d + "/air.abc", kAir); }},
    {"abc2midi",
     [](const std::string &d, std::string *e) {
         const std::string abc = Ecrit(d + "/air.abc", kAir), mid = d + "/air.mid";
         int statut = -1;
         RunProgram({"sh", "-c", "command -v abc2midi >/dev/null"}, &statut);
         if (statut != 0)
             return std::string();
         RunProgram({"abc2midi", abc, "-o", mid}, &statut, 30000);
         struct stat st;
         if (stat(mid.c_str(), &st) != 0 || st.st_size == 0)
             *e = "abc2midi wrote nothing";
         return mid;
     }},
    {"mido_tracks",
     [](const std::string &d, std::string *e) {
         if (mido_test::PythonMido().empty())
             return std::string();
         const std::string mid = d + "/pistes.mid";
         std::string sortie;
         if (!mido_test::Python(kMido, {mid}, &sortie))
             *e = "mido did not write the file: " + sortie;
         return mid;
     }},
};

class FichiersEtrangersNatif : public AvecDocuments, public ::testing::WithParamInterface<Cas> {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        FixeHorlogesSauvegarde();
        // Staff names and lyrics rows are measured with the fonts.
        UsePrivateFontConfig();
        TeloGetFontList();
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        LibereHorlogesSauvegarde();
        AvecDocuments::TearDown();
    }
    SDoc *doc = nullptr;
};

TEST_P(FichiersEtrangersNatif, SavedOpenedAndSavedAgainKeepsItsBytesAndItsMusic)
{
    const std::string dossier = TestPath("");
    std::string erreur;
    const std::string source = GetParam().fabrique(dossier, &erreur);
    ASSERT_TRUE(erreur.empty()) << erreur;
    if (source.empty())
        GTEST_SKIP() << "the program that writes this file is not installed";

    ASSERT_TRUE(document_ouvert_test_support::OuvreDocumentFichier(&doc, source)) << source;
    const std::string contenu = Contenu(doc->partitionCourante);
    const uint16_t ouvertures = doc->natif.compteurOuvertures;
    const std::string midi1 = TestPath("premier.mid"), midi2 = TestPath("second.mid");
    ASSERT_TRUE(document_ouvert_test_support::ExporteMidi(Titre(doc), midi1, kModeMidiKaraoke));
    const std::string natif1 = TestPath("premier.zel"), natif2 = TestPath("second.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, natif1.c_str(), 0, false));
    LibereDocumentNatif(doc);

    doc = OuvreDocumentNatifChemin(natif1.c_str());
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Contenu(doc->partitionCourante), contenu) << contenu;
    // The file counts its openings: the one just made is all that differs.
    EXPECT_EQ(doc->natif.compteurOuvertures, ouvertures + 1);
    doc->natif.compteurOuvertures = ouvertures;
    ASSERT_TRUE(document_ouvert_test_support::ExporteMidi(Titre(doc), midi2, kModeMidiKaraoke));
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, natif2.c_str(), 0, false));

    // Opened and saved once more, the score gives the same bytes again.
    LibereDocumentNatif(doc);
    doc = OuvreDocumentNatifChemin(natif2.c_str());
    ASSERT_NE(doc, nullptr);
    doc->natif.compteurOuvertures = ouvertures;
    const std::string natif3 = TestPath("troisieme.zel");
    ASSERT_TRUE(SauveDocumentNatifChemin(doc, natif3.c_str(), 0, false));

    ASSERT_FALSE(OctetsDuFichier(natif1).empty());
    if (!GetParam().premiereRetouchee) {
        EXPECT_EQ(Ecart(OctetsDuFichier(natif1), OctetsDuFichier(natif2)), "") << "the first two saves";
    }
    EXPECT_EQ(Ecart(OctetsDuFichier(natif2), OctetsDuFichier(natif3)), "") << "the saves after reopening";
    ASSERT_FALSE(OctetsDuFichier(midi1).empty());
    EXPECT_EQ(Ecart(OctetsDuFichier(midi1), OctetsDuFichier(midi2)), "") << "the MIDI exports";
}

INSTANTIATE_TEST_SUITE_P(Fichiers, FichiersEtrangersNatif, ::testing::ValuesIn(kCas),
                         [](const ::testing::TestParamInfo<Cas> &i) { return std::string(i.param.nom); });

} // namespace

}  // namespace fichiers_etrangers_natif_test
