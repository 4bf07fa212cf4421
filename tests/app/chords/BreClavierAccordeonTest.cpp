// Accordion staves: the settings dialog as a person uses it (Cancel gives
// the record back whatever "save as default" stored into it, the left-hand
// window only counts while the left-hand chords are on, the keyboard's name
// in the interface's language) and the left-hand buttons matched to chords.
#include "BreClavierAccordeon.h"

#include "Annulation.h"
#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreLangue.h"
#include "BreNomsNotes.h"
#include "BreTablature.h"
#include "BreTablatures.h"
#include "ClicPartitionTestSupport.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "MetriquesPortee.h"
#include "Preferences.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace bre_clavier_accordeon_test {

namespace {

using namespace etapes_dialogue;

std::string DossierBinaire()
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    return dossier ? dossier : ".";
}

// A one-staff score whose staff has an accordion record with the shipped
// keyboard (Diatonic G/C: bass C/G, chord c "C E G" / g "G B D", ...).
struct Accordeon {
    DocumentClicPartition d;
    PorteeHdl portee;
    TablaturePorteeHdl t;
    Accordeon()
    {
        FixeDossierInstallation((DossierBinaire() + "/").c_str());
        portee = d.Portee(0);
        t = CreeTablaturePortee(portee, kFamilleAccordeon);
    }
};

std::vector<int16_t> Liste(const int16_t *h)
{
    std::vector<int16_t> v;
    for (int k = 0; h[k] >= 0; k++)
        v.push_back(h[k]);
    return v;
}

// A chord as the chord line passes it: 3-value records, pitch first.
std::vector<int16_t> Accord(std::initializer_list<int16_t> hauteurs)
{
    std::vector<int16_t> v;
    for (int16_t h : hauteurs)
        v.insert(v.end(), {h, 0, 0});
    v.insert(v.end(), {-1, 0, 0});
    return v;
}

struct ReglagesAccordeon : DialoguesApplication {
    Boolean automatiques = false;
    int16_t langue = GetLangueInterface();
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        ASSERT_GT(OpenResFile((DossierBinaire() + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        automatiques = SetAlertesAutomatiques(true);
        SetReponseQuestions(true);
    }
    void TearDown() override
    {
        SetAlertesAutomatiques(automatiques);
        SetLangueInterface(langue);
        DialoguesApplication::TearDown();
    }
    static void Rejoue(std::vector<std::function<bool(DialogPtr)>> etapes)
    {
        gEtapes = std::move(etapes);
        gEtape = 0;
        gTours = 0;
    }
};

std::string Defaut()
{
    const char *dossier = GetDossierReglages();
    return std::string(dossier ? dossier : "") + "Accordeon.def";
}

} // namespace

TEST_F(ReglagesAccordeon, SaveAsDefaultThenCancelWritesTheFileButGivesTheStaffItsRecordBack)
{
    Accordeon a;
    ASSERT_NE(a.t, nullptr);
    ASSERT_STREQ((*a.t)->accordeon.NomGb, "Diatonic G/C");
    const TablaturePortee avant = **a.t;
    // Push and pull lines, no lines drawn, then "Save as Default" (yes),
    // then Cancel.
    Rejoue({[](DialogPtr) { return Choisit(9); }, [](DialogPtr) { return Choisit(10); },
            [](DialogPtr) { return Choisit(21); }, [](DialogPtr) { return Choisit(2); }});
    EXPECT_FALSE(DialogueReglagesAccordeon(a.d.doc, a.portee, true));
    EXPECT_EQ(memcmp(&**a.t, &avant, sizeof avant), 0) << "the record as it was opened";
    TablaturePortee lu;
    memset(&lu, 0, sizeof lu);
    lu.famille = kFamilleAccordeon;
    ASSERT_TRUE(ChargeDefautAccordeon(&lu)) << Defaut();
    EXPECT_EQ(lu.accordeon.valeurSignee, 1) << "the dialog's values were saved";
    EXPECT_EQ(lu.accordeon.octet1, 0);
    EXPECT_STREQ(lu.accordeon.NomGb, "Diatonic G/C");
    EXPECT_NE(access((Defaut() + ".tmp").c_str(), F_OK), 0);
}

TEST_F(ReglagesAccordeon, OneUndoAfterOKGivesTheRecordAsItWasOpened)
{
    // "Save as Default" stores the dialog's values into the record before
    // OK: the undo step must still hold the record as the dialog found it.
    Accordeon a;
    ASSERT_EQ((*a.t)->accordeon.valeurSignee, 0);
    Rejoue({[](DialogPtr) { return Choisit(9); }, [](DialogPtr) { return Choisit(21); },
            [](DialogPtr) { return Choisit(1); }});
    EXPECT_TRUE(DialogueReglagesAccordeon(a.d.doc, a.portee, true));
    EXPECT_EQ((*GetTablaturePortee(a.d.Portee(0)))->accordeon.valeurSignee, 1);
    AnnuleDerniereAction(a.d.doc);
    TablaturePorteeHdl apres = GetTablaturePortee(a.d.Portee(0));
    ASSERT_NE(apres, nullptr);
    EXPECT_EQ((*apres)->accordeon.valeurSignee, 0);
    EXPECT_STREQ((*apres)->accordeon.NomGb, "Diatonic G/C");
}

// "Show as tablature" and OK on a staff of notes: the rows start two
// spacings under the staff's bottom line, clear of its lines and notes,
// and the staff grew to hold them.
TEST_F(ReglagesAccordeon, OKPutsTheRowsUnderTheStaffsOwnLines)
{
    Accordeon a;
    Rejoue({[](DialogPtr) { return Choisit(13); }, [](DialogPtr) { return Choisit(1); }});
    EXPECT_TRUE(DialogueReglagesAccordeon(a.d.doc, a.portee, false));
    ASSERT_EQ((*a.portee)->type, (TypePortee)kPorteeTablature);
    TablaturePorteeHdl t = GetTablaturePortee(a.portee);
    ASSERT_NE(t, nullptr);
    const int32_t bas = (*a.portee)->ligneBaseFenetre;
    EXPECT_GE((int32_t)(*t)->yEcran, bas + (int32_t)(2 * (*a.portee)->interligneFenetre));
    EXPECT_GE(GetHauteurEcranPortee(a.portee), (int32_t)(*t)->yEcran + (*t)->hauteurEcran);
}

TEST_F(ReglagesAccordeon, TheChordWindowCountsOnlyWhileLeftHandChordsAreOn)
{
    struct Cas {
        bool accords, fenetre;
        bool fenetreVisible, dureesVisibles;
        int32_t stockee;
    };
    // The window's selector starts on a whole note when none is stored.
    const Cas cas[] = {
        {true, true, true, true, 161280},
        {true, false, true, false, -1},
        {false, true, false, false, -1},
        {false, false, false, false, -1},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << "chords " << c.accords << " window " << c.fenetre);
        Accordeon a;
        bool fenetreVisible = false, dureesVisibles = false;
        std::vector<std::function<bool(DialogPtr)>> etapes;
        etapes.push_back([](DialogPtr d) { return GetValeurItem(d, 15) == 1 && GetValeurItem(d, 17) == 0; });
        if (c.fenetre)
            etapes.push_back([](DialogPtr) { return Choisit(17); });
        if (!c.accords)
            etapes.push_back([](DialogPtr) { return Choisit(15); });
        etapes.push_back([&](DialogPtr d) {
            fenetreVisible = EstItemVisible(d, 17);
            dureesVisibles = EstItemVisible(d, 19) && EstItemVisible(d, 18);
            return Choisit(1);
        });
        Rejoue(etapes);
        EXPECT_TRUE(DialogueReglagesAccordeon(a.d.doc, a.portee, false));
        EXPECT_EQ(fenetreVisible, c.fenetreVisible);
        EXPECT_EQ(dureesVisibles, c.dureesVisibles);
        EXPECT_EQ((*a.t)->accordeon.valeur32, c.stockee);
        EXPECT_EQ((*a.t)->accordeon.octet3, c.accords ? 1 : 0);
    }
}

TEST_F(ReglagesAccordeon, TheKeyboardIsNamedInTheInterfacesLanguage)
{
    for (const auto &[langue, nom] : {std::pair<int16_t, const char *>{1, "Diatonic G/C"}, {0, "Diatonique Sol/Do"}}) {
        Accordeon a;
        SetLangueInterface(langue);
        std::string affiche;
        Rejoue({[&](DialogPtr d) {
            char texte[kTailleTexteItem];
            texte[0] = 0;
            GetTexteItem(d, 5, texte);
            affiche = texte;
            return Choisit(2);
        }});
        EXPECT_FALSE(DialogueReglagesAccordeon(a.d.doc, a.portee, false));
        EXPECT_EQ(affiche, nom);
    }
}

// ---------------------------------------------------------------------------
// Left-hand buttons

TEST(BoutonsMainGauche, NotesTextsReadInEitherNamingAndLeaveThePreferenceAlone)
{
    const uint8_t avant = Prefs.NoteAmericaine;
    struct Cas {
        const char *texte;
        std::vector<int16_t> hauteurs;
    };
    const Cas cas[] = {
        {"DO MI SOL", {60, 64, 67}},
        {"do-mi-sol", {60, 64, 67}},
        {"C E G", {60, 64, 67}},
        {"F#,A C#5", {66, 69, 73}},
        {"C D E F G A B C5", {60, 62, 64, 65, 67, 69}}, // six at most
        {"", {}},
        {"?? !!", {}},
    };
    for (const uint8_t americaine : {0, 1}) {
        Prefs.NoteAmericaine = americaine;
        InitNomsNotes();
        for (const Cas &c : cas) {
            SCOPED_TRACE(testing::Message() << c.texte << " under preference " << (int)americaine);
            int16_t h[kNbNotesBoutonMax + 1];
            EXPECT_EQ(LitListeNotes(c.texte, h), (int16_t)c.hauteurs.size());
            EXPECT_EQ(Liste(h), c.hauteurs);
            EXPECT_EQ(Prefs.NoteAmericaine, americaine) << "the preference stays";
        }
    }
    Prefs.NoteAmericaine = avant;
    InitNomsNotes();
}

TEST(BoutonsMainGauche, AChordScoresAgainstChordAndBassButtons)
{
    const std::vector<int16_t> ceg = Accord({48, 64, 67});
    struct Cas {
        const char *notes;
        bool basse;
        int32_t score;
    };
    const Cas cas[] = {
        {"C E G", false, 110 + 100 + 100 + 1005 + 2 * 1000},
        {"C", true, 110 + 1005 - 2},
        {"C", false, 0},     // a chord button holds two notes at least
        {"C E G", true, 0},  // a bass button one
        {"A C E", false, 110 + 100 - 1 + 1000 + 1000},
        {"D F# A", false, -3},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.notes);
        EXPECT_EQ(ScoreNotesBasse(ceg.data(), c.notes, c.basse), c.score);
    }
    const std::vector<int16_t> vide = Accord({});
    EXPECT_EQ(ScoreNotesBasse(vide.data(), "C E G", false), 0);
}

TEST(BoutonsMainGauche, BassLabelsOnTheStrongBeatsChordLabelsElsewhere)
{
    const std::vector<int16_t> ceg = Accord({48, 64, 67});
    struct Cas {
        int16_t numerateur;
        std::vector<const char *> libelles; // beat by beat
    };
    const Cas cas[] = {{4, {"C", "c", "C", "c"}}, {3, {"C", "c", "c"}}, {2, {"C", "c"}}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.numerateur);
        Accordeon a;
        SignatureMesure s;
        InitSignatureMesure(&s, c.numerateur, 4);
        SetSignatureMesures(a.d.partition, 0, &s);
        for (size_t temps = 0; temps < c.libelles.size(); temps++) {
            char libelle[36];
            int32_t score = 0;
            NomBoutonMainGauche(&score, a.portee, (uint32_t)(temps * 40320 + 100), ceg.data(), true, true, libelle);
            EXPECT_STREQ(libelle, c.libelles[temps]) << "beat " << temps;
            EXPECT_GT(score, 0);
        }
    }
    // Only the pull side allowed: the G bass (C's pull) does not fit; the
    // pull chord a "A C E" fits best off the beat.
    Accordeon a;
    char libelle[36];
    NomBoutonMainGauche(nullptr, a.portee, 40320, ceg.data(), true, false, libelle);
    EXPECT_STREQ(libelle, "a");
    NomBoutonMainGauche(nullptr, a.portee, 0, Accord({61, 63}).data(), true, true, libelle);
    EXPECT_STREQ(libelle, "") << "nothing scores above 0";
}

TEST(BoutonsMainGauche, ALabelGivesItsButtonsNotes)
{
    Accordeon a;
    struct Cas {
        const char *libelle;
        std::vector<int16_t> hauteurs;
    };
    const Cas cas[] = {{"c", {60, 64, 67}}, {"g", {67, 71, 62}}, {"F", {65}}, {"D", {62}}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.libelle);
        int16_t h[kNbNotesBoutonMax + 1];
        EXPECT_EQ(NotesBoutonMainGauche(a.portee, c.libelle, h), (int16_t)c.hauteurs.size());
        EXPECT_EQ(Liste(h), c.hauteurs);
    }
    int16_t h[kNbNotesBoutonMax + 1] = {70, -1};
    EXPECT_EQ(NotesBoutonMainGauche(a.portee, "C7", h), 0);
    EXPECT_EQ(Liste(h), std::vector<int16_t>{70}) << "an unknown label leaves the list";
    EXPECT_EQ(NotesBoutonMainGauche(a.portee, "", h), 0);
    EXPECT_EQ(Liste(h), std::vector<int16_t>{});
}

}  // namespace bre_clavier_accordeon_test
