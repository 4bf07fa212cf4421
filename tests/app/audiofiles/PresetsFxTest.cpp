// Effect presets: a ".fx" preset written byte for byte and read back, the
// reader's edge cases on small files, the depth-first search of the
// effects folder, the name proposed and the overwrite question of a save,
// an 'FXpr' block over the defaults, and the presets a MIDI import gives
// its staves from the shipped "MidiFx.rsrc" and "FXs" presets.
#include "PresetsFx.h"
#include "BreSauveFx.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFXs.h"
#include "BreRessources.h"
#include "Resources.h"
#include "BreKeywordText.h"
#include "KitAnglaisTestSupport.h"
#include "BreLois.h"
#include "BreMarquesEffets.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "Paths.h"
#include "BreMixMaitre.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TestSupport.h"
#include "WinterSelector.h"
#include "WinterSelectorScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>

namespace presets_fx_test {

namespace {

void WriteFileText(const std::string &chemin, const std::string &texte)
{
    // A failed ASSERT returns from this helper only. The calling test goes on, and its later
    // checks then fail as well.
    ASSERT_TRUE(WriteFileBytes(chemin, texte.data(), texte.size())) << chemin;
}

std::string ReadFileText(const std::string &chemin)
{
    const std::vector<unsigned char> o = ReadFileBytes(chemin);
    return std::string(o.begin(), o.end());
}

// Starts from a record of zeros, so that the bytes InitParamFx does not reach are known. The tests
// that compare whole records with memcmp depend on it.
ObjetFX Defaut()
{
    ObjetFX fx;
    memset(&fx, 0, sizeof fx);
    InitParamFx(&fx.parametres);
    return fx;
}

// The text the writer puts in a handle for this record.
std::string Ecrit(const ObjetFX &fx)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    // EcritBlocFx takes no destination: it writes to the current configuration handle. The
    // previous handle is put back before the text is read, so that nothing later writes into one
    // that is about to be released.
    Handle avant = SetCfgHandle(h);
    EXPECT_TRUE(EcritBlocFx(&fx));
    SetCfgHandle(avant);
    // The handle starts at size 0 and carries no terminator, so the length of the text is the
    // handle's size after writing.
    std::string s(*h, (size_t)GetHandleSize(h));
    DisposeHandleMem(h);
    return s;
}

// Returns the path so that a test can write a file and read it in one expression. The returned
// string lives until the end of that expression, which keeps its c_str() valid during the call.
std::string EcritFichier(const std::string &nom, const std::string &texte)
{
    const std::string chemin = TestPath(nom);
    WriteFileText(chemin, texte);
    return chemin;
}

// A hexadecimal block of 1024 bytes all 0 but the first and last.
std::string Hexa(const char *premier, const char *dernier)
{
    // A full line holds 66 digits, or 33 bytes: this first one, then 30 lines of zeros, make 31 *
    // 33 = 1023 bytes. The last byte stands alone before the closing bracket, which gives 1024.
    std::string s = "<\n" + std::string(premier) + std::string(64, '0') + "\n";
    for (int i = 1; i < 31; i++)
        s += std::string(66, '0') + "\n";
    return s + dernier + "> ";
}

} // namespace

TEST(PresetsFx, PresetFileIsWrittenByteForByteAndReadsBack)
{
    ObjetFX fx = Defaut();
    snprintf(fx.nom, sizeof fx.nom, "Hall");
    // Quotes inside a string are doubled in the file and come back single, so the text has some to
    // check both ways.
    snprintf(fx.commentaire, sizeof fx.commentaire, "Long \"tail\"");
    // Marking the first and last byte of each table shows a block that is shifted or cut short,
    // which a table of zeros would hide.
    fx.icone[0] = 0x12;
    fx.icone[kTailleIconeFx - 1] = 0xFE;
    fx.couleurs[0] = 0xAB;
    fx.couleurs[kTailleCouleursFx - 1] = 0x01;
    ParamFx &p = fx.parametres;
    // Distortion, flanger and panning stay at 0, and the expected text has no parameter block for
    // them. The resonator, equalizer and reverb are given an activity to bring out theirs.
    p.activiteResonateur = 3;
    p.fixeFrequence = 800;
    p.fixeFrequenceLisse = 1;
    p.lfoResonanceLisse = 1;
    p.lfoSens = 1;
    // Negative gains, here and for the multiband equalizer, check that the sign is written and
    // read.
    p.wahGain = -7;
    p.activiteEqualizer = 3;
    p.multiBandeGain = -3;
    p.gainLisse = 1;
    // Each band gets a different level, 1 to 11, so that bands swapped or dropped show in the text
    // and in the record read back.
    for (int i = 0; i < kNbBandesFx; i++)
        p.multiBandeNiveaux[i] = (int16_t)(i + 1);
    p.activiteReverb = 4;
    p.reverbTemps = 4500;
    p.reverbPingPong = 1;
    // Outside the ".fx" format.
    fx.etendue = LongRect{10, -59, 2000, -27};
    fx.decalageX = 4;
    fx.affiche = 1;
    fx.style.taille = 12;

    // The format repeats MultiBandLevel for each band, so only the order of the lines tells the
    // bands apart. The closing keys FinResonateurLFP and DebutFinParamFx belong to the format as
    // spelled here.
    const std::string attendu =
        "\nDebut "
        "\n\t Nom \"Hall\" "
        "\n\t Commentaire \"Long \"\"tail\"\"\" "
        "\n\t Icone " + Hexa("12", "FE") +
        "\n\t Couleur " + Hexa("AB", "01") +
        "\n\t DebutParamFx "
        "\n\t \t ActiviteResonateur 3 \n\t \t ActiviteDistorsion 0 \n\t \t ActiviteFlanger 0 "
        "\n\t \t ActiviteEqualizer 3 \n\t \t ActivitePanning 0 \n\t \t ActiviteReverb 4 "
        "\n\t \t DebutResonateurFixe \n\t \t \t Frequence 800 \n\t \t \t Resonance 50 \n\t \t \t Gain 50 "
        "\n\t \t FinResonateurFixe "
        "\n\t \t DebutResonateurLFO \n\t \t \t Frequence 1000 \n\t \t \t FrequenceMin 500 "
        "\n\t \t \t FrequenceMax 2000 \n\t \t \t Resonance 50 \n\t \t \t Gain 50 \n\t \t \t Periode 3000 "
        "\n\t \t \t Sens 1 \n\t \t FinResonateurLFP "
        "\n\t \t DebutWah \n\t \t \t FrequenceMin 500 \n\t \t \t FrequenceMax 2000 \n\t \t \t VolumeMin 20 "
        "\n\t \t \t VolumeMax 80 \n\t \t \t Resonance 50 \n\t \t \t Gain -7 \n\t \t FinWah "
        "\n\t \t DebutMultibandEqualizer \n\t \t \t GainSmooth 1 \n\t \t \t MultiBandGain -3 "
        "\n\t \t \t MultiBandLevel 1 \n\t \t \t MultiBandLevel 2 \n\t \t \t MultiBandLevel 3 "
        "\n\t \t \t MultiBandLevel 4 \n\t \t \t MultiBandLevel 5 \n\t \t \t MultiBandLevel 6 "
        "\n\t \t \t MultiBandLevel 7 \n\t \t \t MultiBandLevel 8 \n\t \t \t MultiBandLevel 9 "
        "\n\t \t \t MultiBandLevel 10 \n\t \t \t MultiBandLevel 11 \n\t \t FinMultibandEqualizer "
        "\n\t \t DebutReverbDelai \n\t \t \t Temps 400 \n\t \t \t Puissance 40 \n\t \t \t PingPong 0 "
        "\n\t \t FinReverbDelai "
        "\n\t \t DebutReverbDelaiMult \n\t \t \t Temps 400 \n\t \t \t Puissance 40 \n\t \t \t PingPong 0 "
        "\n\t \t FinReverbDelaiMult "
        "\n\t \t DebutReverb \n\t \t \t Temps 4500 \n\t \t \t Puissance 40 \n\t \t \t PingPong 1 "
        "\n\t \t FinReverb "
        "\n\t DebutFinParamFx "
        "\nFin ";
    const std::string texte = Ecrit(fx);
    EXPECT_EQ(texte, attendu);

    ObjetFX lu = Defaut();
    ASSERT_TRUE(LitFichierFx(EcritFichier("hall.fx", texte).c_str(), &lu));
    ObjetFX voulu = fx;
    // The resonator's smooth flags and the mark's placement are not kept.
    voulu.parametres.fixeFrequenceLisse = 0;
    voulu.parametres.lfoResonanceLisse = 0;
    voulu.etendue = LongRect{0, 0, 0, 0};
    voulu.decalageX = 0;
    voulu.affiche = 0;
    // The style is taken from the record that was read, which leaves it out of the comparison.
    voulu.style = lu.style;
    EXPECT_STREQ(lu.commentaire, "Long \"tail\"");
    // The comparison covers the whole record, including the bytes after the end of each string. A
    // field that the format does not carry has to be reset in `voulu` above when the test sets it.
    EXPECT_EQ(memcmp(&lu, &voulu, sizeof lu), 0);
}

// Each case reads a file over a record prepared by `avant` and checks it.
TEST(PresetsFx, ReaderEdgeCases)
{
    struct Cas {
        const char *nom;
        const char *texte;
        // May be null, in which case the file is read over the plain defaults.
        void (*avant)(ParamFx &);
        void (*verifie)(const ParamFx &);
    };
    const Cas cas[] = {
        {"no multiband block: the levels read 0",
         "Debut DebutParamFx ActiviteEqualizer 3 DebutFinParamFx Fin",
         [](ParamFx &p) {
             // With levels other than 0 beforehand, a zero afterwards can only come from the
             // reader clearing them.
             for (int16_t &n : p.multiBandeNiveaux)
                 n = 9;
         },
         [](const ParamFx &p) {
             EXPECT_EQ(p.activiteEqualizer, 3);
             for (int16_t n : p.multiBandeNiveaux)
                 EXPECT_EQ(n, 0);
         }},
        {"13 levels: the first 11",
         "Debut DebutParamFx DebutMultibandEqualizer MultiBandLevel 1 MultiBandLevel 2 MultiBandLevel 3 "
         "MultiBandLevel 4 MultiBandLevel 5 MultiBandLevel 6 MultiBandLevel 7 MultiBandLevel 8 MultiBandLevel 9 "
         "MultiBandLevel 10 MultiBandLevel 11 MultiBandLevel 12 MultiBandLevel 13 MultiBandGain 5 "
         "FinMultibandEqualizer DebutFinParamFx Fin",
         nullptr,
         [](const ParamFx &p) {
             for (int i = 0; i < kNbBandesFx; i++)
                 EXPECT_EQ(p.multiBandeNiveaux[i], i + 1);
             // The gain comes after the two surplus levels in the file, so this also shows that
             // the reader passes over them and keeps its place.
             EXPECT_EQ(p.multiBandeGain, 5);
         }},
        {"an LFO block closed with the other spelling runs to the end",
         "Debut DebutParamFx DebutResonateurLFO Gain 7 FinResonateurLFO ActiviteReverb 4 Periode 1234 "
         "DebutFinParamFx Fin",
         nullptr,
         [](const ParamFx &p) {
             // FinResonateurLFO does not close the block. ActiviteReverb 4 therefore falls inside
             // it and is ignored, leaving 0, while Periode 1234 further on still reaches the LFO.
             EXPECT_EQ(p.lfoGain, 7);
             EXPECT_EQ(p.lfoPeriode, 1234);
             EXPECT_EQ(p.activiteReverb, 0);
         }},
        {"a panning LFO block without fading keys turns the fading off",
         "Debut DebutParamFx DebutPanningLFO Stereo 20 FinPanningLFO DebutFinParamFx Fin",
         nullptr,
         [](const ParamFx &p) {
             EXPECT_EQ(p.lfoStereo, 20);
             // A block that leaves out both fading keys gives -100 for the two bounds.
             EXPECT_EQ(p.lfoFadingMin, -100);
             EXPECT_EQ(p.lfoFadingMax, -100);
         }},
        {"a key of another group inside a block is ignored",
         "Debut DebutParamFx DebutWah Temps 99 Gain 12 FinWah DebutFinParamFx Fin",
         nullptr,
         [](const ParamFx &p) {
             EXPECT_EQ(p.wahGain, 12);
             // Temps belongs to the reverb blocks, so its 99 is dropped and the reverb keeps its
             // default of 3000. The Gain that follows is still read.
             EXPECT_EQ(p.reverbTemps, 3000);
         }},
        {"a block cut short reads to the end, the rest as 0",
         "Debut DebutParamFx ActiviteFlanger 2 DebutFlanger DelaiMax",
         nullptr,
         [](const ParamFx &p) {
             EXPECT_EQ(p.activiteFlanger, 2);
             // The key was read but its value is missing, so the field becomes 0 and does not keep
             // its default. The read still counts as a success, as the loop below asserts for each
             // case.
             EXPECT_EQ(p.flangerDelaiMax, 0);
         }},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Each case gets a fresh record and rewrites the same file, so nothing carries over from
        // one to the next.
        ObjetFX fx = Defaut();
        if (c.avant)
            c.avant(fx.parametres);
        ASSERT_TRUE(LitFichierFx(EcritFichier("cas.fx", c.texte).c_str(), &fx));
        c.verifie(fx.parametres);
    }
    // A file that does not open reads nothing, the levels still cleared.
    ObjetFX fx = Defaut();
    fx.parametres.multiBandeNiveaux[3] = 4;
    EXPECT_FALSE(LitFichierFx(TestPath("absent.fx").c_str(), &fx));
    EXPECT_EQ(fx.parametres.multiBandeNiveaux[3], 0);
}

TEST(PresetsFx, EqualizerActivityWithoutAVariantWritesNoBlock)
{
    // Activity 3 writes the multiband block, as the byte-for-byte test shows. For 1 and 4 the
    // number itself is kept, but neither equalizer block is written.
    for (int32_t activite : {1, 4}) {
        SCOPED_TRACE(activite);
        ObjetFX fx = Defaut();
        fx.parametres.activiteEqualizer = activite;
        fx.parametres.grave = 33;
        fx.parametres.multiBandeNiveaux[0] = 5;
        const std::string texte = Ecrit(fx);
        EXPECT_EQ(texte.find("DebutEqualizer"), std::string::npos);
        EXPECT_EQ(texte.find("DebutMultibandEqualizer"), std::string::npos);
        ObjetFX lu = Defaut();
        // The writer had 33 and the reading record holds -8. Since -8 survives, the file carried
        // no value and the reader left the field alone.
        lu.parametres.grave = -8;
        ASSERT_TRUE(LitFichierFx(EcritFichier("eq.fx", texte).c_str(), &lu));
        EXPECT_EQ(lu.parametres.activiteEqualizer, activite);
        EXPECT_EQ(lu.parametres.grave, -8);
    }
}

TEST(PresetsFx, SearchFindsTheNameInASubfolderWhateverItsCase)
{
    const std::string racine = TestPath("FXs/");
    // The result is not checked, so a folder that already exists does no harm.
    mkdir(racine.c_str(), 0700);
    mkdir((racine + "Autres").c_str(), 0700);
    mkdir((racine + "Voix").c_str(), 0700);
    WriteFileText(racine + "Autres/Hall.fx", "Debut Nom \"Hall\" Fin");
    // The name in capitals is found from "Voice reverb.fx" only if the search ignores case. It
    // lies in the second subfolder, so the search also has to go past the first.
    WriteFileText(racine + "Voix/VOICE REVERB.FX",
                  "Debut Nom \"Voice reverb\" DebutParamFx ActiviteReverb 4 DebutFinParamFx Fin");
    // A file of the name without the extension is not the preset.
    WriteFileText(racine + "Voice reverb", "Debut Nom \"wrong\" Fin");
    // The current folder is shared by the whole process. It is saved here and restored by PopPath
    // with the same tag, so that the next tests do not start in the effects folder.
    PushPath("test");
    ASSERT_EQ(TeloSetDir(racine.c_str()), 0);
    ObjetFX fx = Defaut();
    EXPECT_TRUE(ChercheEtLitFx("Voice reverb.fx", &fx));
    EXPECT_STREQ(fx.nom, "Voice reverb");
    EXPECT_EQ(fx.parametres.activiteReverb, 4);
    ObjetFX autre = Defaut();
    // A name that is not there makes the search go through both subfolders before it gives up,
    // which is the harder case for coming back to the starting folder.
    EXPECT_FALSE(ChercheEtLitFx("Missing.fx", &autre));
    char ici[kTeloMaxFolderPath + 1];
    TeloGetDir(ici);
    EXPECT_EQ(std::string(ici), racine) << "the search comes back to the folder it started in";
    PopPath("test");
}

TEST(PresetsFx, ProposedName)
{
    struct Cas {
        const char *preset;
        const char *propose;
    };
    // The plain 30-character name keeps its first 25 characters. The dotted one, 32 long, loses
    // everything from ".Long" on and keeps 20. A short name only gains the extension.
    for (const Cas &c : {Cas{"Warm.Room.Small.Very.Long.Preset", "Warm.Room.Small.Very.fx"},
                         Cas{"Hall", "Hall.fx"}, Cas{"A rather long preset name here", "A rather long preset name.fx"}}) {
        ObjetFX fx = Defaut();
        snprintf(fx.nom, sizeof fx.nom, "%s", c.preset);
        char nom[300];
        NomProposeFx(&fx, nom, sizeof nom);
        EXPECT_STREQ(nom, c.propose);
    }
    ObjetFX vide = Defaut();
    char nom[300];
    NomProposeFx(&vide, nom, sizeof nom);
    // A record without a name still gets a usable file name. The test fixes only its beginning and
    // its extension and leaves open what stands between them.
    EXPECT_EQ(std::string(nom).substr(0, 6), "effect");
    EXPECT_EQ(std::string(nom).substr(strlen(nom) - 3), ".fx");
}

namespace {

// The answer that the replaced file dialog will give. A test fills it in before saving; `valide`
// set to false plays the part of Cancel.
struct Selection {
    std::string dossier, nom;
    bool valide = true;
    int appels = 0;
} gSelection;

// Answers at once from gSelection instead of showing a dialog. The folder and name are filled in
// even for a Cancel, so a caller has to look at the result before using them.
Boolean Selecteur(SelectorRequest *r, SelectorFileFilterProc)
{
    gSelection.appels++;
    r->result = gSelection.valide;
    snprintf(r->folderPath, sizeof r->folderPath, "%s", gSelection.dossier.c_str());
    snprintf(r->fileName, sizeof r->fileName, "%s", gSelection.nom.c_str());
    return gSelection.valide;
}

struct SauvePreset : ::testing::Test {
    void SetUp() override
    {
        SelectorSetCore(Selecteur);
        // Drops the answer left by the previous test, since gSelection outlives the fixture.
        gSelection = Selection();
        gSelection.dossier = TestPath("");
    }
    void TearDown() override
    {
        // The selector and the answer to questions are global, so both are reset for the tests
        // that follow.
        SelectorSetCore(nullptr);
        SetReponseQuestions(true);
    }
};

} // namespace

TEST_F(SauvePreset, ForcedExtensionAsksBeforeReplacing)
{
    const std::string cible = TestPath("hall.fx");
    WriteFileText(cible, "old");
    ObjetFX fx = Defaut();
    snprintf(fx.nom, sizeof fx.nom, "Hall");
    fx.parametres.activiteReverb = 4;
    // Typed without an extension, the name becomes "hall.fx" only inside SauveFichierFx. The
    // dialog never saw the real target, so the save itself has to ask before replacing it.
    gSelection.nom = "hall";

    SetReponseQuestions(false);
    // The counter runs on across saves, so the test compares it with its value just before the
    // call. A refusal costs one question, makes the save return false and leaves the old text in
    // place.
    const int32_t questions = GetNbQuestions();
    EXPECT_FALSE(SauveFichierFx(&fx));
    EXPECT_EQ(GetNbQuestions(), questions + 1);
    EXPECT_EQ(ReadFileText(cible), "old");

    SetReponseQuestions(true);
    EXPECT_TRUE(SauveFichierFx(&fx));
    ObjetFX lu = Defaut();
    ASSERT_TRUE(LitFichierFx(cible.c_str(), &lu));
    EXPECT_STREQ(lu.nom, "Hall");
    EXPECT_EQ(lu.parametres.activiteReverb, 4);

    // A name typed with its extension asks nothing (the dialog did);
    // Cancel writes nothing.
    gSelection.nom = "other.fx";
    const int32_t avant = GetNbQuestions();
    EXPECT_TRUE(SauveFichierFx(&fx));
    EXPECT_EQ(GetNbQuestions(), avant);
    EXPECT_TRUE(Existe(TestPath("other.fx")));
    // The selector still hands over "third.fx", so only its false result can keep the file from
    // being written.
    gSelection.valide = false;
    gSelection.nom = "third.fx";
    EXPECT_FALSE(SauveFichierFx(&fx));
    EXPECT_FALSE(Existe(TestPath("third.fx")));
}

// A new record: the defaults and the icon of colour icon 627, each pixel's
// palette entry marked used.
TEST_F(AvecKitAnglais, NewEffectRecordTakesTheDefaultIcon)
{
    ObjetFX fx;
    // Filling the record with a pattern first shows any checked field that InitObjetFX leaves
    // untouched.
    memset(&fx, 0x5A, sizeof fx);
    ASSERT_TRUE(InitObjetFX(&fx));
    EXPECT_EQ(fx.style.police, 3);
    EXPECT_EQ(fx.style.face, 1);
    EXPECT_EQ(fx.style.taille, 9);
    EXPECT_EQ(fx.affiche, 1);
    EXPECT_EQ(fx.nom[0], 0);
    // This struct is not cleared beforehand, so the byte comparison relies on InitParamFx writing
    // all of it.
    ParamFx defaut;
    InitParamFx(&defaut);
    EXPECT_EQ(memcmp(&fx.parametres, &defaut, sizeof defaut), 0);
    int differents = 0;
    for (int i = 0; i < kTailleIconeFx; i++) {
        // A pixel is an index into a palette of four-byte entries whose last byte is the used
        // mark: pixel value 10 looks at byte 43.
        EXPECT_EQ(fx.couleurs[4 * fx.icone[i] + 3], 1) << i;
        differents += fx.icone[i] != fx.icone[0];
    }
    EXPECT_GT(differents, 100) << "the icon is drawn, not blank";
}

TEST(PresetsFx, SoundBlockReadsOverTheDefaults)
{
    const char texte[] = "DebutParamFx ActiviteReverb 4 DebutReverb Temps 5000 FinReverb DebutFinParamFx";
    // The handle holds the text alone, without a terminating zero, so the reader has to stop at
    // the handle's size.
    Handle h = NewHandleMem((Size)strlen(texte), TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_NE(h, nullptr);
    memcpy(*h, texte, strlen(texte));
    ParamFx p;
    // Unlike LitFichierFx, which keeps the caller's values for keys it does not find, this reader
    // sets the defaults itself. The pattern would remain in the record if it did not.
    memset(&p, 0x55, sizeof p);
    EXPECT_TRUE(LitParamFxHandle(h, &p));
    DisposeHandleMem(h);
    ParamFx voulu;
    InitParamFx(&voulu);
    voulu.activiteReverb = 4;
    voulu.reverbTemps = 5000;
    EXPECT_EQ(memcmp(&p, &voulu, sizeof p), 0);
}

namespace {

struct ImportFx : ::testing::Test {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    void SetUp() override
    {
        // The build's installation: its "Rsrc/MidiFx.rsr" and "FXs/".
        const char *racine = getenv("BREVANO_BINARY_DIR");
        // When this fails the test body is skipped but TearDown still runs, with `doc` null. That
        // is why TearDown checks it.
        ASSERT_TRUE(racine && racine[0]);
        FixeDossierInstallation((std::string(racine) + "/").c_str());
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 4, 4);
        doc->partitionCourante = partition;
    }
    void TearDown() override
    {
        if (!doc)
            return;
        // Release goes from the inside out: the document first lets go of its current score, then
        // the score is detached, and the document's memory goes last.
        doc->partitionCourante = nullptr;
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    // Creates an instrument playing the sound numbered `son` and points staff k at it. A negative
    // index means that the creation failed.
    void Son(int16_t k, int32_t son)
    {
        const int16_t i = CreeInstrument(partition, son, "test", kSortieObsn);
        ASSERT_GE(i, 0);
        (*Portee(k))->indexInstrument = i;
    }
};

} // namespace

TEST_F(ImportFx, StavesWhoseSoundHasAPresetGetAHiddenMark)
{
    Son(0, 5200); // Choir Aahs: "Choir hall.fx"
    Son(1, 5200);
    // Staff 1 has the same sound as staff 0, so the rule added here is the only reason for it to
    // get no mark.
    ASSERT_GE(AjouteLoi(Portee(1)), 0); // its interpretation rules decide
    Son(2, 9999); // no preset for this sound
    (*Portee(3))->indexInstrument = -1;
    ReglagesPostTraitement avant;
    InitPostTraitement(&avant);
    // Two settings are given unusual values: the import has to replace IsNoiseRed with 0 and leave
    // AgcDelay at 321.
    avant.IsNoiseRed = 5;
    avant.AgcDelay = 321;
    FixePostTraitementJoue(&avant);

    // Opened only to make sure that the installed resource file can be found, then closed before
    // the import. A missing file thus fails here with the folder's name, not later as a missing
    // mark.
    const int16_t fichier = OuvreFichierRessourceApp("MidiFx.rsrc");
    ASSERT_GT(fichier, 0) << GetDossierInstallation();
    CloseResFile(fichier);
    ASSERT_EQ(FixeDossierFXs(), noErr);
    AppliqueFxImportMidi(partition, true);

    ASSERT_EQ(GetNbFXPortee(Portee(0)), 1);
    const ObjetFX *m = GetFXPortee(Portee(0), 0);
    EXPECT_STREQ(m->nom, "Choir hall");
    EXPECT_EQ(m->etendue.left, 0);
    EXPECT_EQ(m->etendue.top, -59);
    EXPECT_EQ(m->etendue.right, 215000);
    EXPECT_EQ(m->etendue.bottom, -27);
    // A new effect record has `affiche` at 1, so the 0 shows that the import hides its mark.
    EXPECT_EQ(m->affiche, 0);
    EXPECT_EQ(m->parametres.activiteReverb, 4);
    EXPECT_EQ(m->parametres.reverbTemps, 4500);
    for (int16_t k : {1, 2, 3})
        EXPECT_EQ(GetNbFXPortee(Portee(k)), 0) << k;

    const ReglagesPostTraitement &r = *GetPostTraitementJoue();
    // The expected values follow the order of `lu` below, and an entry added to one array needs
    // its partner at the same index in the other. Index 7, for example, is IsNoiseRed, which goes
    // from 5 to 0.
    const int16_t attendu[] = {64, 1, 100, 2830, 1, 15, 9999, 0, 0, 1};
    const int16_t lu[] = {r.Volume,     r.IsReverb,      r.DelayReverb, r.DepthReverb, r.IsSurround,
                          r.DelaySurround, r.DepthSurround, r.IsNoiseRed, r.IsBassBoost, r.IsAgc};
    for (size_t i = 0; i < sizeof attendu / sizeof attendu[0]; i++)
        EXPECT_EQ(lu[i], attendu[i]) << i;
    EXPECT_EQ(r.AgcDelay, 321) << "the other settings keep their values";

    // Without the settings, the marks only.
    ReglagesPostTraitement nuls;
    memset(&nuls, 0, sizeof nuls);
    FixePostTraitementJoue(&nuls);
    AppliqueFxImportMidi(partition, false);
    // A second import adds its mark to the first and does not replace it. The volume stays at 0
    // where the earlier call set 64, because the last argument was false.
    EXPECT_EQ(GetNbFXPortee(Portee(0)), 2);
    EXPECT_EQ(GetPostTraitementJoue()->Volume, 0);
    FixePostTraitementJoue(nullptr);
}

}  // namespace presets_fx_test
