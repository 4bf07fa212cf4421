// The singer's start-up as a person's installation gives it (the languages,
// the resources, the default preset, the language model), without singer
// files, and with a preset of the user's own; the take-back of a voice's
// reshaped fragments into a staff's record.
#include "ParamVoix.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "CantolinLangues.h"
#include "CantolinVoixFichier.h"
#include "ChildProcess.h"
#include "KitAnglaisTestSupport.h"
#include "LanguesChantTestSupport.h"
#include "Memory.h"
#include "ModeleLangues.h"
#include "Paths.h"
#include "Portees.h"
#include "Preferences.h"
#include "TypesPortees.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>

namespace voix_defaut_test {

namespace {

// These tests start the singer from different installation folders and read the outcome through a
// new ParamVoix, the error report count and the language detector. The folder has to be set, and
// any preset of the user's written, before InitChantDefaut, which loads them. SetUp clears the
// error reports so that a test counts its own, and TearDown releases the language model and the
// languages. The last test needs none of this: it builds a voice in memory and checks who owns the
// spectra when modified fragments are copied back into a record.
class VoixDefaut : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        Prefs.CantolinActivate = 1;
        RemetAZeroRapportsErreurs();
    }
    void TearDown() override
    {
        LibereModeleLangues();
        LibereLangues();
    }
    static void Installation()
    {
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        ASSERT_NE(binaire, nullptr);
        FixeDossierInstallation((std::string(binaire) + "/").c_str());
    }
    // Shows what a new voice record starts with: the values of the loaded default preset, or the
    // built-in ones when no preset was loaded.
    static ParamVoix Defaut()
    {
        ParamVoix v;
        InitParamVoix(&v);
        return v;
    }
    static std::string Courant()
    {
        char c[4096] = "";
        GetNomCheminCourant(c);
        return c;
    }
};

TEST_F(VoixDefaut, TheInstalledSingerStartsWithTheStandardVoiceAndWritesTheModel)
{
    Installation();
    // Loading changes files and folders along the way; the current folder must be the same
    // afterwards, even after the failed preset load further down.
    const std::string avant = Courant();
    InitChantDefaut();
    EXPECT_EQ(GetNbRapportsErreurs(), 0) << GetDernierRapportErreur();
    EXPECT_TRUE(IsVoixDefautChargee());
    EXPECT_TRUE(GetCantolinActif());
    EXPECT_GE(GetNbLangues(), 3);
    EXPECT_EQ(Courant(), avant);
    const ParamVoix v = Defaut();
    EXPECT_STREQ(v.PhonemeSansParole, "M");
    EXPECT_EQ(v.open_ratio, 60.0f) << "no octave shift and no open ratio in the preset";
    EXPECT_EQ(v.DureeMinSilence, 10);
    EXPECT_EQ(v.TailleChoeur, 1);
    EXPECT_FLOAT_EQ(v.amplificationVoix, 1.99f);
    char donnees[4096];
    ASSERT_TRUE(GetDossierDonneesChantUtilisateur(donnees, sizeof donnees));
    const std::vector<unsigned char> modele = ReadFileBytes(std::string(donnees) + "BayesLanguage.txt");
    // Guards the read of the first 6 bytes below, which are the version "1.0.1" and its line end.
    ASSERT_GT(modele.size(), 6u);
    EXPECT_EQ(std::string(modele.begin(), modele.begin() + 6), "1.0.1\n");
    EXPECT_EQ(DetecteLangueTexte("les enfants chantent dans la rue", 32, nullptr), NumeroLangueDeCode("fre-0"));
    // This test has put no such preset in place, so the load reports false.
    EXPECT_FALSE(ChargeVoixDefautFichier(":Default:Karaoke Voice.prv"));
    EXPECT_EQ(Courant(), avant);

    // A Gregorian staff takes the installed Gregorian preset over it.
    PorteeHdl gregorienne = NouvellePorteeIsolee();
    (*gregorienne)->type = kPorteeGregorienne;
    (*gregorienne)->champVoix = 1;
    // The type and champVoix are set beforehand because the staff's type decides which preset
    // fills the record. Here the choir size is 4 and the open ratio 90, against 1 and 60 for the
    // standard voice above.
    EnsureParamVoixPortee(gregorienne);
    ASSERT_NE((*gregorienne)->reglagesVoix, nullptr);
    const ParamVoix *g = (const ParamVoix *)*(*gregorienne)->reglagesVoix;
    EXPECT_EQ(g->TailleChoeur, 4);
    EXPECT_EQ(g->decalageOctave, -1);
    EXPECT_EQ(g->open_ratio, 90.0f);
    EXPECT_EQ(Courant(), avant);
    LibereParamVoixPortee(gregorienne);
}

TEST_F(VoixDefaut, WithoutSingerFilesSingingIsSwitchedOffAndTheVoiceStaysBuiltIn)
{
    FixeDossierInstallation(RacineLanguesEssai().c_str());
    InitChantDefaut();
    EXPECT_FALSE(IsVoixDefautChargee());
    EXPECT_FALSE(GetCantolinActif());
    // Unlike ChargeChanteurPortee, which stays quiet with this same folder, the start-up reports
    // the missing singer, and does so once.
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    const ParamVoix v = Defaut();
    // These are the built-in values; the installed preset would have given 60 and "M".
    EXPECT_EQ(v.open_ratio, 90.0f);
    EXPECT_STREQ(v.PhonemeSansParole, "");
    EXPECT_EQ(v.timeShiftMax, 15.0f);
}

// Singer files older than the program needs: one warning, then the voice
// and the model load as usual.
TEST_F(VoixDefaut, OlderSingerFilesWarnOnceAndTheStartGoesOn)
{
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(binaire, nullptr);
    const std::string racine = TestPath("ancienne/");
    // The folder must exist before the copy, so that cp places Cantolin inside it. Working on a
    // copy leaves the real installation untouched.
    RunProgram({"mkdir", "-p", racine});
    RunProgram({"cp", "-r", std::string(binaire) + "/Cantolin", racine});
    const std::string rsr = racine + "Cantolin/Data/Cantolin.rsr";
    const std::vector<unsigned char> o = ReadFileBytes(rsr);
    std::string octets(o.begin(), o.end());
    // The version is stored with its length, 5, in the byte before it. The literal is split in two
    // because a hex escape would otherwise take in the digit 2 that follows.
    const size_t i = octets.find("\x05" "2.6.0");
    ASSERT_NE(i, std::string::npos);
    // Both strings are 6 bytes long, so nothing else in the file moves.
    octets.replace(i, 6, "\x05" "2.5.9");
    ASSERT_TRUE(WriteFileBytes(rsr, octets.data(), octets.size()));
    FixeDossierInstallation(racine.c_str());
    InitChantDefaut();
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    // The warning names the version that is needed, not the 2.5.9 that was found.
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("2.6.0"), std::string::npos) << GetDernierRapportErreur();
    EXPECT_TRUE(IsVoixDefautChargee());
    EXPECT_TRUE(GetCantolinActif());
    EXPECT_EQ(DetecteLangueTexte("the children are singing in the street", 38, nullptr), NumeroLangueDeCode("eng-0"));
}

TEST_F(VoixDefaut, TheUsersOwnPresetWinsAndDerivesItsOpenRatio)
{
    Installation();
    char voix[4096];
    ASSERT_TRUE(GetCheminDossier(kDosVoixUtilisateur, voix, sizeof voix));
    const std::string dossier = std::string(voix) + "Default/";
    // The result is ignored, since the folder may already exist.
    mkdir(dossier.c_str(), 0700);
    const std::string preset = "DebutParamVoix\n\tdecalageOctave -1\n\ttimeShiftMax 0.000\n"
                               "\tPhonemeSansParole \"(hum) N\"\n\tTailleChoeur 4\nFinParamVoix\n";
    ASSERT_TRUE(WriteFileBytes(dossier + "Std voice.prv", preset.data(), preset.size()));
    // The preset has to be on disk by now, because this call reads it.
    InitChantDefaut();
    ASSERT_TRUE(IsVoixDefautChargee());
    ParamVoix v = Defaut();
    EXPECT_EQ(v.decalageOctave, -1);
    // The preset names no open ratio, so it follows from the octave: -1 gives 90, no shift gives
    // 60 and +1 gives 40. As 90 is also the built-in value, the second preset below, with its 40,
    // is the one that proves the derivation.
    EXPECT_EQ(v.open_ratio, 90.0f);
    EXPECT_EQ(v.timeShiftMax, 0.0f);
    EXPECT_EQ(v.TailleChoeur, 4);
    EXPECT_STREQ(v.PhonemeSansParole, "(hum) N");
    EXPECT_EQ(v.F0_Vibrato_puissanceVibrato, 33.0f) << "keys not named keep the built-in values";

    const std::string karaoke = "DebutParamVoix\n\tdecalageOctave 1\nFinParamVoix\n";
    ASSERT_TRUE(WriteFileBytes(dossier + "Karaoke Voice.prv", karaoke.data(), karaoke.size()));
    // Colons separate the folders in this path, which starts from the user's voice folder: it
    // reaches the file just written in Default. The loaded preset replaces the earlier default for
    // records initialised afterwards.
    ASSERT_TRUE(ChargeVoixDefautFichier(":Default:Karaoke Voice.prv"));
    v = Defaut();
    EXPECT_EQ(v.decalageOctave, 1);
    EXPECT_EQ(v.open_ratio, 40.0f);
}

// Makes a fragment of 2 spectra of 3 values, filled with base to base + 5. Both sizes are set
// before the allocation, which depends on them. The caller owns the spectra until it frees them or
// hands them over.
FragmentVoix Spectral(const char *id, float base, uint8_t modifie)
{
    FragmentVoix f = {};
    snprintf(f.ID, sizeof f.ID, "%s", id);
    f.NbSpectre = 2;
    f.TailleSpectre = 3;
    f.StepLength = 256;
    f.modifie = modifie;
    EXPECT_TRUE(AlloueSpectresFragment(&f));
    for (int i = 0; i < 6; i++)
        f.spectres[i] = base + (float)i;
    return f;
}

TEST(FragmentsModifies, OnlyTheModifiedFragmentsComeBackWithTheirOwnSpectra)
{
    BaseVoix base = {};
    EXPECT_EQ(GetNbFragmentsVoix(&base), 0);
    ParamVoix voix = {};
    // A voice without fragments leaves the record's list null.
    ReprendFragmentsModifies(&base, &voix);
    EXPECT_EQ(voix.fragments, nullptr);

    // Just "e" is marked as modified, and its values run from 50 to 55 where the others run from 1
    // to 6, so a mix-up would show in the numbers.
    for (auto [id, modifie] : {std::pair<const char *, uint8_t>{"a", 0}, {"e", 1}, {"i", 0}}) {
        FragmentVoix f = Spectral(id, modifie ? 50.0f : 1.0f, modifie);
        ASSERT_GE(AjouteFragmentVoix(&f, &base), 0); // the voice takes the spectra over
    }
    ASSERT_EQ(GetNbFragmentsVoix(&base), 3);

    // A former list of the record is replaced.
    voix.fragments = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
    FragmentVoix vieux = Spectral("o", 9.0f, 1);
    // The list receives a copy, so the local fragment must still be freed here, in contrast to
    // those given to AjouteFragmentVoix.
    AjouteCopieFragment(&vieux, voix.fragments);
    LibereSpectresFragment(&vieux);
    ReprendFragmentsModifies(&base, &voix);
    ASSERT_EQ(GetNbFragmentsListe(voix.fragments), 1);
    FragmentVoix *repris = (FragmentVoix *)*voix.fragments;
    EXPECT_STREQ(repris->ID, "e");
    // "e" was added second, hence index 1. The different spectra pointers show a deep copy, and
    // its last value is 50 + 5 = 55.
    const FragmentVoix *source = (const FragmentVoix *)*base.fragments + 1;
    ASSERT_NE(repris->spectres, nullptr);
    EXPECT_NE(repris->spectres, source->spectres);
    EXPECT_EQ(repris->spectres[5], 55.0f);
    // From here on source must not be read, while repris points into the record's own list and
    // stays valid until the next take-back replaces it.
    LibereBaseVoix(&base);
    EXPECT_EQ(repris->spectres[0], 50.0f) << "the record's spectra outlive the voice";
    // Returns 1 when spectra were freed, and clears the pointer; a fragment marked as holding
    // formant frames is left alone and gives 0.
    EXPECT_EQ(LibereSpectresFragmentSpectral(repris), 1);
    EXPECT_EQ(repris->spectres, nullptr);
    FragmentVoix formants = {};
    formants.tramesFormants = 1;
    EXPECT_EQ(LibereSpectresFragmentSpectral(&formants), 0);

    // Nothing modified any more: the take-back leaves no list.
    FragmentVoix seul = Spectral("u", 0.0f, 0);
    AjouteFragmentVoix(&seul, &base);
    // The former list is dropped and the field becomes null, not an empty list, so null is what
    // tells a reader that nothing is modified.
    ReprendFragmentsModifies(&base, &voix);
    EXPECT_EQ(voix.fragments, nullptr);
    LibereBaseVoix(&base);
}

} // namespace

}  // namespace voix_defaut_test
