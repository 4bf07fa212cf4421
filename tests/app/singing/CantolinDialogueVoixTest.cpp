// The voice settings of a sung staff: the preset its voice matches is
// selected (by the preset's digest line, else field by field), another
// preset after a change asks first, the next and previous singer buttons
// follow the sung staves, an empty test line sings "Do da da", a voice of
// the user's own spectra is saved as ".tbv"; what counts in the comparison
// of two voices, and the bounds of the digest cache.
#include "BreChantEssai.h"
#include "CantolinDialogueVoix.h"

#include "BreAlertes.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreModelesListe.h"
#include "BreModelesListeUI.h"
#include "CompatAccessors.h"
#include "CantolinLangues.h"
#include "CantolinPresets.h"
#include "CantolinRessources.h"
#include "DialoguesApplicationTestSupport.h"
#include "DialogueProprietesPortee.h"
#include "EtapesDialogueTestSupport.h"
#include "FragmentsSpectrauxTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "BreEditeurFragments.h"
#include "BreParametresFragments.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>
#include <vector>

// The test singing, recorded instead of played: this file's program has
// it to itself.
struct Chant {
    uint16_t langue;
    std::string texte;
    bool voix;
};
static std::vector<Chant> gChantes;
void ChanteTexteEssai(uint16_t langue, ParamVoix *voix, char *texte, RappelFragmentChante)
{
    gChantes.push_back({langue, texte ? texte : "", voix != nullptr});
}

namespace cantolin_dialogue_voix_test {

namespace {

std::string Source(const std::string &chemin)
{
    const char *s = getenv("BREVANO_SOURCE_DIR");
    const std::vector<unsigned char> b = ReadFileBytes(std::string(s ? s : ".") + "/" + chemin);
    return std::string(b.begin(), b.end());
}

const std::string &Tenor()
{
    static const std::string t = Source("data/CantolinVoices/Classical/Tenor.prv");
    return t;
}

// The preset's text after its "#MD5" line.
std::string SansDigest(const std::string &preset) { return preset.substr(preset.find('\n') + 1); }

void Ecrit(const std::string &chemin, const std::string &texte)
{
    const std::string dossier = chemin.substr(0, chemin.rfind('/'));
    std::string partiel;
    for (size_t i = 0; (i = dossier.find('/', i + 1)) != std::string::npos;)
        mkdir(dossier.substr(0, i).c_str(), 0700);
    mkdir(dossier.c_str(), 0700);
    ASSERT_TRUE(WriteFileBytes(chemin, texte.data(), texte.size())) << chemin;
}

ParamVoix VoixDeTexte(const std::string &texte)
{
    const std::string f = TestPath("voix-lue.prv");
    EXPECT_TRUE(WriteFileBytes(f, texte.data(), texte.size()));
    ParamVoix v;
    EXPECT_TRUE(LitFichierParamVoix(f.c_str(), &v));
    return v;
}

std::string Digest(ParamVoix v)
{
    uint32_t d[4];
    DigestParamVoix(&v, d);
    char t[40];
    snprintf(t, sizeof t, "%08x%08x%08x%08x", d[0], d[1], d[2], d[3]);
    return t;
}

// The file name of the list's selected preset, "" without one.
std::string Selection()
{
    ListeFichiers *l = GetListePresetsVoix();
    if (!l)
        return "(no list)";
    const int32_t v = GetDonneeLigneSelectionnee(l);
    const FichierModele *f = v >= 0 && v < kValeurLigneDossier ? GetFichierModele(l, v) : nullptr;
    return f ? f->nomFichier : "";
}

// Questions answered from the test, their texts kept.
std::vector<std::string> gQuestions;
int16_t gReponse = 1;
int16_t Repond(int16_t, int16_t, const char *texte)
{
    gQuestions.push_back(texte ? texte : "");
    return gReponse;
}

// A document of two staves, the first sung, in an installation holding the
// build's singer files and the presets given.
struct ReglagesVoix : DialoguesApplication {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        SetProcReponseAlerte(Repond);
        gQuestions.clear();
        gReponse = 1;
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, 1, 2);
        portee = (*partition)->portees[0];
        AppliqueVoixPortee(portee, 1);
        ASSERT_TRUE((*portee)->reglagesVoix);
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        SetProcReponseAlerte(nullptr);
        if (doc)
            LibereDocumentNatif(doc);
        DialoguesApplication::TearDown();
    }
    // An installation of its own named `nom`, with these presets below
    // "Cantolin/Voices/" (the default voice always there).
    void Installation(const std::string &nom, const std::map<std::string, std::string> &presets)
    {
        const std::string racine = TestPath(nom + "/");
        const char *binaire = getenv("BREVANO_BINARY_DIR");
        ASSERT_TRUE(binaire);
        for (const char *f : {"Cantolin.rsr", "CantolinEN.rsr"}) {
            const std::vector<unsigned char> b = ReadFileBytes(std::string(binaire) + "/Cantolin/Data/" + f);
            ASSERT_FALSE(b.empty()) << f;
            Ecrit(racine + "Cantolin/Data/" + f, std::string(b.begin(), b.end()));
        }
        Ecrit(racine + "Cantolin/Voices/Default/Std voice.prv", Source("data/CantolinVoices/Default/Std voice.prv"));
        for (const auto &p : presets)
            Ecrit(racine + "Cantolin/Voices/" + p.first, p.second);
        FixeDossierInstallation(racine.c_str());
    }
    void Voix(const ParamVoix &v)
    {
        // A cancelled dialog gives the score back from its undo unit.
        portee = (*doc->partitionCourante)->portees[0];
        Handle h = (*portee)->reglagesVoix;
        LibereFragmentsParamVoix((ParamVoix *)*h);
        memcpy(*h, &v, sizeof v);
    }
    ParamVoix *VoixPortee(PorteeHdl T = nullptr)
    {
        return (ParamVoix *)*(*(T ? T : portee))->reglagesVoix;
    }
    Boolean Lance(std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        using namespace etapes_dialogue;
        gEtape = 0;
        gTours = 0;
        gEtapes = std::move(etapes);
        ProcIdleDialogue = JoueEtape;
        const Boolean ok = DialogueReglagesVoix(doc, portee);
        ProcIdleDialogue = nullptr;
        return ok;
    }
};

} // namespace

// The staff's voice read from the tenor preset selects it by its digest;
// a preset without digest line by the comparison of its fields; a preset
// whose digest line matches is taken without its body being read; a voice
// like no preset selects nothing.
TEST_F(ReglagesVoix, ThePresetTheVoiceMatchesIsSelected)
{
    const ParamVoix tenor = VoixDeTexte(Tenor());
    ParamVoix autre = tenor;
    autre.coeffF1 += 0.25f;
    const std::string digest = std::string("#MD5 ") + kMarqueMD5Preset + Digest(tenor) + "\n";
    struct Cas {
        const char *nom;
        std::map<std::string, std::string> presets;
        const ParamVoix *voix;
        const char *choisi;
    };
    const Cas cas[] = {
        {"digest", {{"Classical/Tenor.prv", Tenor()}}, &tenor, "Tenor.prv"},
        {"champs", {{"Classical/Plain.prv", SansDigest(Tenor())}}, &tenor, "Plain.prv"},
        {"corps", {{"Classical/Digest.prv", digest + "DebutParamVoix\n\tcoeffF1 0.5\nFinParamVoix\n"}}, &tenor,
         "Digest.prv"},
        {"aucun", {{"Classical/Tenor.prv", Tenor()}}, &autre, ""},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Installation(c.nom, c.presets);
        Voix(*c.voix);
        std::string vu = "(not shown)";
        EXPECT_FALSE(Lance({[&](DialogPtr) {
            vu = Selection();
            return etapes_dialogue::Choisit(2);
        }}));
        EXPECT_EQ(vu, c.choisi);
    }
}

// After a change (the voice then matches no preset), choosing the tenor
// asks singer string 11 first: No keeps the voice and clears the
// selection, yes takes the tenor, which OK keeps.
TEST_F(ReglagesVoix, AnotherPresetAfterAChangeAsksFirst)
{
    Installation("question", {{"Classical/Tenor.prv", Tenor()}});
    const ParamVoix tenor = VoixDeTexte(Tenor());
    for (const int16_t reponse : {2, 1}) {
        SCOPED_TRACE(reponse);
        ParamVoix change = tenor;
        change.coeffF2 = 1.4f;
        Voix(change);
        gQuestions.clear();
        gReponse = reponse;
        std::string apres = "(not shown)";
        float coeff = 0;
        EXPECT_TRUE(Lance({[](DialogPtr) {
                               SelectionneFichierParNom(GetListePresetsVoix(), "Tenor.prv");
                               return true;
                           },
                           [&](DialogPtr) {
                               apres = Selection();
                               coeff = ((ParamVoix *)*(*GetPorteeReglagesVoix())->reglagesVoix)->coeffF2;
                               return etapes_dialogue::Choisit(1);
                           }}));
        ASSERT_EQ(gQuestions.size(), 1u);
        EXPECT_EQ(gQuestions[0], "The voice settings were changed. Leave them without saving?");
        portee = (*doc->partitionCourante)->portees[0];
        if (reponse == 2) {
            EXPECT_EQ(apres, "");
            EXPECT_FLOAT_EQ(coeff, 1.4f);
            EXPECT_FLOAT_EQ(VoixPortee()->coeffF2, 1.4f);
        } else {
            EXPECT_EQ(apres, "Tenor.prv");
            // The preset has no picture of its own: the staff gets the
            // singer's.
            EXPECT_TRUE(CompareParamVoix(VoixPortee(), &tenor)) << "the tenor's voice, field by field";
            EXPECT_FLOAT_EQ(VoixPortee()->PitchAttaque, tenor.PitchAttaque);
            EXPECT_NE(VoixPortee()->valeurIcone, 0) << "the singer's picture";
        }
    }
}

// Items 19 and 20 step to the next and previous sung staff: disabled while
// the edited staff is the only one that sings.
TEST_F(ReglagesVoix, WithOneSungStaffTheSingerStepsAreDisabled)
{
    Installation("pas", {});
    for (const bool deux : {false, true}) {
        SCOPED_TRACE(deux);
        if (deux)
            AppliqueVoixPortee((*doc->partitionCourante)->portees[1], 1);
        portee = (*doc->partitionCourante)->portees[0];
        bool suivante = !deux, precedente = !deux;
        Lance({[&](DialogPtr d) {
            suivante = EstItemActif(d, 19);
            precedente = EstItemActif(d, 20);
            return etapes_dialogue::Choisit(2);
        }});
        EXPECT_EQ(suivante, deux);
        EXPECT_EQ(precedente, deux);
    }
    // With two: the next singer becomes the edited staff, and the title
    // names it alone.
    portee = (*doc->partitionCourante)->portees[0];
    PorteeHdl seconde = (*doc->partitionCourante)->portees[1];
    PorteeHdl editee = nullptr;
    char titres[2][256] = {"", ""};
    Lance({[&](DialogPtr d) {
               CarboniseGetDialogTitle(d, titres[0]);
               return etapes_dialogue::Choisit(19);
           },
           [&](DialogPtr d) {
               editee = GetPorteeReglagesVoix();
               CarboniseGetDialogTitle(d, titres[1]);
               return etapes_dialogue::Choisit(2);
           }});
    EXPECT_EQ(editee, seconde);
    EXPECT_EQ(std::string(titres[0]).rfind("Voice of", 0), 0u) << titres[0];
    EXPECT_EQ(std::string(titres[1]).rfind("Voice of", 0), 0u) << titres[1];
    EXPECT_EQ(std::string(titres[1]).find("Voice of", 1), std::string::npos) << "one title, not two";
}

// An empty test line sings "Do da da" and shows it, with the staff's
// language and voice.
TEST_F(ReglagesVoix, AnEmptyTestLineSingsDoDaDa)
{
    Installation("essai", {});
    SetTexteEssaiVoix("");
    gChantes.clear();
    (*portee)->langueChanteur = 7;
    const int32_t langue = (*portee)->langueChanteur;
    char texte[256] = "(not read)";
    Lance({[](DialogPtr d) {
               SetTexteItem(d, 15, "");
               return etapes_dialogue::Choisit(16);
           },
           [&](DialogPtr d) {
               GetTexteItem(d, 15, texte);
               return etapes_dialogue::Choisit(2);
           }});
    EXPECT_STREQ(texte, "Do da da");
    EXPECT_STREQ(GetTexteEssaiVoix(), "Do da da");
    ASSERT_EQ(gChantes.size(), 1u);
    EXPECT_EQ(gChantes[0].texte, "Do da da");
    EXPECT_EQ(gChantes[0].langue, langue);
    EXPECT_TRUE(gChantes[0].voix) << "the staff's voice";
}

// A voice new to singing (no language chosen yet) is shown, and sings its
// test line, in the language it will sing the score in: without lyrics,
// English. A chosen language stays. OK stores what was shown.
TEST_F(ReglagesVoix, ANewVoiceShowsTheLanguageItWillSingIn)
{
    Installation("langue", {});
    struct Cas {
        int32_t avant, montree;
    } cas[] = {{0, kLangueAnglais}, {7, 7}};
    for (const Cas &c : cas) {
        portee = (*doc->partitionCourante)->portees[0];
        (*portee)->langueChanteur = c.avant;
        SetTexteEssaiVoix("la");
        gChantes.clear();
        Lance({[](DialogPtr) { return etapes_dialogue::Choisit(16); },
               [](DialogPtr) { return etapes_dialogue::Choisit(1); }});
        ASSERT_EQ(gChantes.size(), 1u) << c.avant;
        EXPECT_EQ(gChantes[0].langue, c.montree) << c.avant;
        portee = (*doc->partitionCourante)->portees[0];
        EXPECT_EQ((*portee)->langueChanteur, c.montree) << c.avant;
    }
}

// Save as preset: a voice with spectral fragments of its own goes into the
// user's voices as ".tbv", any other as ".prv"; a typed folder step stays
// in the file's name.
TEST_F(ReglagesVoix, AVoiceOfOwnSpectraIsSavedAsTbv)
{
    Installation("sauve", {});
    struct Cas {
        bool spectres;
        const char *tape, *fichier;
    };
    for (const Cas &c : {Cas{true, "Mine", "Mine.tbv"}, Cas{false, "Mine", "Mine.prv"},
                         Cas{false, "../Out", "-Out.prv"}}) {
        SCOPED_TRACE(c.fichier);
        portee = (*doc->partitionCourante)->portees[0];
        LibereFragmentsParamVoix(VoixPortee());
        if (c.spectres) {
            Handle liste = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
            FragmentVoix a = fragments_spectraux::FragmentA();
            AjouteCopieFragment(&a, liste);
            LibereSpectresFragment(&a);
            VoixPortee()->fragments = liste;
        }
        std::string tape = c.tape;
        Lance({[](DialogPtr) { return etapes_dialogue::Choisit(10); },
               [&](DialogPtr d) {
                   ContexteDialogue *k = GetContexteDialogue(d);
                   if (!k || k->idRessource != kDialogueDemandeTexte)
                       return false;
                   SetTexteItem(d, 3, tape.c_str());
                   return etapes_dialogue::Choisit(1);
               },
               [](DialogPtr) { return etapes_dialogue::Choisit(2); }});
        char dossier[1100] = "";
        ASSERT_TRUE(GetCheminDossier(kDosVoixUtilisateur, dossier, sizeof dossier));
        std::string chemin = dossier;
        if (chemin.back() != '/')
            chemin += '/';
        struct stat s;
        EXPECT_EQ(stat((chemin + c.fichier).c_str(), &s), 0) << chemin + c.fichier;
        unlink((chemin + c.fichier).c_str());
    }
}

// Two voices are equal whatever their time shift, attack pitch, octave and
// semitone shifts and picture; every other setting counts, floats to
// within 0.001.
TEST(CompareVoix, WhatCountsInTheComparison)
{
    ParamVoix a;
    InitParamVoix(&a);
    LibereFragmentsParamVoix(&a);
    struct Cas {
        const char *nom;
        void (*change)(ParamVoix *);
        bool egales;
    };
    const Cas cas[] = {
        {"PitchAttaque", [](ParamVoix *v) { v->PitchAttaque += 1; }, true},
        {"timeShiftMax", [](ParamVoix *v) { v->timeShiftMax += 5; }, true},
        {"decalageOctave", [](ParamVoix *v) { v->decalageOctave = 2; }, true},
        {"decalageDemiTon", [](ParamVoix *v) { v->decalageDemiTon = 3; }, true},
        {"icone", [](ParamVoix *v) { v->imageIcone[5] ^= 1; }, true},
        {"open_ratio 0.0005", [](ParamVoix *v) { v->open_ratio += 0.0005f; }, true},
        {"open_ratio 0.002", [](ParamVoix *v) { v->open_ratio += 0.002f; }, false},
        {"enveloppe_relache", [](ParamVoix *v) { v->enveloppe_relache += 1; }, false},
        {"SingingFormantPower", [](ParamVoix *v) { v->SingingFormantPower += 1; }, false},
        {"TailleChoeur", [](ParamVoix *v) { v->TailleChoeur += 1; }, false},
        {"PhonemeSansParole", [](ParamVoix *v) { snprintf(v->PhonemeSansParole, 8, "AF"); }, false},
        {"F0_Vibrato", [](ParamVoix *v) { v->F0_Vibrato_ratioPuissanceFrequenceVibrato += 1; }, false},
    };
    for (const Cas &c : cas) {
        ParamVoix b = a;
        c.change(&b);
        EXPECT_EQ(CompareParamVoix(&a, &b) != 0, c.egales) << c.nom;
    }
    ParamVoix b = a;
    b.PitchAttaque += 1;
    EXPECT_FALSE(MemeReglagesVoix(&a, &b)) << "a preset's attack pitch counts";
    b = a;
    b.imageIcone[4] ^= 1;
    EXPECT_FALSE(MemeReglagesVoix(&a, &b)) << "and its picture";
    b = a;
    b.imageIcone[3] ^= 1;
    EXPECT_TRUE(MemeReglagesVoix(&a, &b)) << "but not the fourth byte of its pixels";

    // Own fragments: both absent, or alike one by one.
    Handle fa = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g')), fb = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
    FragmentVoix x = fragments_spectraux::FragmentA();
    AjouteCopieFragment(&x, fa);
    AjouteCopieFragment(&x, fb);
    a.fragments = fa;
    b = a;
    b.fragments = fb;
    EXPECT_TRUE(CompareParamVoix(&a, &b));
    ((FragmentVoix *)*fb)[0].spectres[3] += 1;
    EXPECT_FALSE(CompareParamVoix(&a, &b)) << "a spectrum value";
    b.fragments = nullptr;
    EXPECT_FALSE(CompareParamVoix(&a, &b));
    LibereSpectresFragment(&x);
    LibereListeFragments(fa);
    LibereListeFragments(fb);
}

// The digest cache keeps what fits its fixed fields (780 characters of
// path, 254 of digest) and nothing longer; a preset's first line gives its
// digest when it carries the current fixed text.
TEST(DigestsPresets, TheCacheKeepsOnlyWhatFitsItsFields)
{
    VideCacheDigestsPresets();
    const std::string long780(780, 'p'), long781(781, 'q'), digest254(254, 'd'), digest255(255, 'e');
    MemoriseDigestPreset(long780.c_str(), "abc");
    MemoriseDigestPreset(long781.c_str(), "abc");
    MemoriseDigestPreset("/x.prv", digest254.c_str());
    MemoriseDigestPreset("/y.prv", digest255.c_str());
    ASSERT_TRUE(GetDigestCachePreset(long780.c_str()));
    EXPECT_STREQ(GetDigestCachePreset(long780.c_str()), "abc");
    EXPECT_EQ(GetDigestCachePreset(long781.c_str()), nullptr);
    ASSERT_TRUE(GetDigestCachePreset("/x.prv"));
    EXPECT_EQ(std::string(GetDigestCachePreset("/x.prv")), digest254);
    EXPECT_EQ(GetDigestCachePreset("/y.prv"), nullptr);
    MemoriseDigestPreset("/x.prv", "new");
    EXPECT_STREQ(GetDigestCachePreset("/x.prv"), "new");

    struct Cas {
        const char *texte;
        bool lu, ancien;
        const char *digest;
    };
    const std::string courant = std::string("#MD5 ") + kMarqueMD5Preset + "0123456789abcdef0123456789abcdef\r\n";
    const Cas cas[] = {
        {courant.c_str(), true, false, "0123456789abcdef0123456789abcdef"},
        {"#MD5 0123456789abcdef0123456789abcdef\n", false, true, ""},
        {"DebutParamVoix\n", false, false, ""},
        {"", false, false, ""},
    };
    for (const Cas &c : cas) {
        const std::string f = TestPath("digest.prv");
        ASSERT_TRUE(WriteFileBytes(f, c.texte, strlen(c.texte)));
        char digest[kTailleDigestCache];
        Boolean ancien = false;
        EXPECT_EQ(LitDigestPreset(f.c_str(), digest, sizeof digest, &ancien) != 0, c.lu) << c.texte;
        EXPECT_EQ(ancien != 0, c.ancien) << c.texte;
        EXPECT_STREQ(digest, c.digest);
    }
}

}  // namespace cantolin_dialogue_voix_test
