// The note prompt as a person uses it: keys played on the MIDI keyboard
// name the note in the field, the last one winning, and a name that is no
// note is refused with a warning while the prompt stays up.
#include "SaisieNote.h"

#include "BreAlertes.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Resources.h"
#include "SeqMidiScripteTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace saisie_note_test {

namespace {

using namespace etapes_dialogue;
using namespace seq_midi_scripte;

int16_t Repond(int16_t, int16_t, const char *) { return 1; }

std::string TexteChamp(DialogPtr d)
{
    char texte[kTailleTexteItem];
    texte[0] = 0;
    GetTexteItem(d, 3, texte);
    return texte;
}

struct SaisieNote : DialoguesApplication {
    int32_t rapports = GetNbRapportsErreurs();
    Boolean automatiques = false;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *dossier = getenv("BREVANO_BINARY_DIR");
        const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr";
        ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
        gEtapes.clear();
        gEtape = 0;
        gTours = 0;
        ProcIdleDialogue = JoueEtape;
        SetProcReponseAlerte(Repond);
        automatiques = SetAlertesAutomatiques(true);
        SeqMidiScripte::Installe();
    }
    void TearDown() override
    {
        SeqMidiScripte::Retire();
        SetAlertesAutomatiques(automatiques);
        SetProcReponseAlerte(nullptr);
        DialoguesApplication::TearDown();
    }
};

} // namespace

TEST_F(SaisieNote, TheLastOfThreeKeysPlayedStandsInTheFieldAndOKGivesIt)
{
    struct Cas {
        const char *nom;
        std::vector<std::vector<EvtSeqMidi>> tours; // what arrives before each turn
    };
    const Cas cas[] = {
        // Three keys, each pressed and released in its own turn.
        {"one key a turn",
         {{NoteOn(60), NoteOff(60)}, {NoteOn(64), NoteOff(64)}, {NoteOn(67), NoteOff(67)}}},
        // Three keys struck together: the first names the note, the second
        // is dropped with it, the third comes next turn.
        {"three keys at once", {{NoteOn(60), NoteOn(64), NoteOn(67)}, {}}},
        // Releases and a controller before the keys are no notes.
        {"releases first", {{NoteOff(50), {0xB0, 0, 7, 90}, NoteOff(52)}, {NoteOn(62)}, {NoteOn(67)}}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        gEtape = 0;
        gTours = 0;
        gEntrees.clear();
        std::string avant, apres;
        gEtapes.clear();
        gEtapes.push_back([&](DialogPtr d) {
            avant = TexteChamp(d);
            return true;
        });
        for (const auto &tour : c.tours)
            gEtapes.push_back([&tour](DialogPtr) {
                for (const EvtSeqMidi &e : tour)
                    gEntrees.push_back(e);
                return true;
            });
        gEtapes.push_back([&](DialogPtr d) {
            apres = TexteChamp(d);
            return Choisit(1);
        });
        int16_t note = 48;
        EXPECT_TRUE(DialogueSaisieNote(&note));
        EXPECT_EQ(avant, "C3");
        EXPECT_EQ(apres, "G4");
        EXPECT_EQ(note, 67);
        EXPECT_TRUE(gEntrees.empty());
        EXPECT_EQ(GetNbRapportsErreurs(), rapports);
    }
    EXPECT_GE(gOuvertures, 1) << "the prompt listens to the MIDI input";
}

TEST_F(SaisieNote, ANameThatIsNoNoteKeepsThePromptUpWithAWarning)
{
    GetChaineApp(309); // loads the kit's strings
    char attendu[256];
    snprintf(attendu, sizeof attendu, "%s", GetChaineApp(309));
    ASSERT_NE(attendu[0], 0);
    for (const char *mauvais : {"H4", "", "C4zz", "Do 9 9"}) {
        SCOPED_TRACE(mauvais);
        gEtape = 0;
        gTours = 0;
        const int32_t rapports = GetNbRapportsErreurs();
        bool toujours = false;
        gEtapes = {[&](DialogPtr d) {
                       SetTexteItem(d, 3, mauvais);
                       return Choisit(1);
                   },
                   [&](DialogPtr d) {
                       toujours = TexteChamp(d) == mauvais;
                       return Choisit(2);
                   }};
        int16_t note = 55;
        EXPECT_FALSE(DialogueSaisieNote(&note));
        EXPECT_TRUE(toujours) << "the prompt stays with the name typed";
        EXPECT_EQ(note, 55);
        EXPECT_EQ(GetNbRapportsErreurs() - rapports, 1) << "one warning for one OK";
        EXPECT_STREQ(GetDernierRapportErreur(), attendu);
    }
    // Whole names are taken, spaces around them aside.
    const struct {
        const char *nom;
        int16_t hauteur;
    } bons[] = {{"Bb5", 82}, {" F#3 ", 54}, {"60", 60}};
    for (const auto &b : bons) {
        SCOPED_TRACE(b.nom);
        gEtape = 0;
        gTours = 0;
        const int32_t rapports = GetNbRapportsErreurs();
        gEtapes = {[&b](DialogPtr d) {
            SetTexteItem(d, 3, b.nom);
            return Choisit(1);
        }};
        int16_t note = 55;
        EXPECT_TRUE(DialogueSaisieNote(&note));
        EXPECT_EQ(note, b.hauteur);
        EXPECT_EQ(GetNbRapportsErreurs(), rapports);
    }
}

}  // namespace saisie_note_test
