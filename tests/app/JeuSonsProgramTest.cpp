// A score's drum kit moved to another sound set in the whole program,
// driven with xdotool only: Instruments > Staff Properties... lists the
// staff with its instrument, Sound Set... opens the set chooser on the
// instrument's set, the arrow key takes the next set, Return confirms,
// Close, then Ctrl+S. The saved score's instrument plays the same drum of
// the next set; the other, a MIDI program, is left as it was.
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "ChildProcess.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "MenuPosesProgrammeTestSupport.h"
#include "ModeleTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace jeu_sons_program_test {

namespace {

using namespace programme;

// Instruments is the eighth title of the bar; Staff Properties... is its
// first line.
const size_t kTitreInstruments = 7;
const int kLigneProprietes = 0;
const int32_t kCaisseClaire = 20000 + 38; // acoustic snare of the standard kit

// Two staves: a drum staff on the standard kit of the sound base and a
// violin on a MIDI program, each with two notes.
bool EcritPartition(const std::string &chemin)
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PartitionHdl partition = ok ? doc->partitionCourante : nullptr;
    PorteeHdl batterie = ok ? CreePortee(partition, kPorteeStandard, 1, 1) : nullptr;
    PorteeHdl violon = batterie ? CreePortee(partition, kPorteeStandard, 1, 1) : nullptr;
    ok = violon != nullptr;
    if (ok) {
        const int16_t kit = CreeInstrument(partition, kCaisseClaire, "Kit", kSortieObsn);
        const int16_t archet = CreeInstrument(partition, 40, "Violin", kSortieObsn);
        ok = kit >= 0 && archet >= 0;
        if (ok) {
            Instrument *ins = &(*partition)->instruments[kit];
            ins->sonBase = 1;
            ins->batterie = 1;
            (*batterie)->indexInstrument = kit;
            (*violon)->indexInstrument = archet;
            AjouteNotes(batterie, {{60, 40320, 0}, {62, 40320, 0}});
            AjouteNotes(violon, {{67, 40320, 0}, {69, 40320, 0}});
        }
    }
    ok = ok && SauveDocumentNatifChemin(doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    LibereDocumentNatif(doc);
    return ok;
}

struct Sons {
    int32_t kit = -1, violon = -1;
};

Sons SonsSauves(const std::string &chemin)
{
    Sons s;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return s;
    PartitionHdl p = doc->partitionCourante;
    for (int16_t i = 0; i < (*p)->nbInstruments; i++) {
        const Instrument &ins = (*p)->instruments[i];
        if (!ins.alloue)
            continue;
        if (!strcmp(ins.nom, "Kit"))
            s.kit = ins.numeroSon;
        else if (!strcmp(ins.nom, "Violin"))
            s.violon = ins.numeroSon;
    }
    LibereDocumentNatif(doc);
    return s;
}

class JeuSonsProgramme : public ProgrammeClicsPoses {};

} // namespace

TEST_F(JeuSonsProgramme, TheSoundSetButtonMovesTheDrumKitAndTheScoreKeepsIt)
{
    ASSERT_TRUE(EcritPartition(fichier_));
    std::vector<int> lignes;
    ASSERT_NO_FATAL_FAILURE(LanceSurFichier(10, &lignes));
    Souris(600, 60);

    ASSERT_NO_FATAL_FAILURE(Choisit(kTitreInstruments, kLigneProprietes, "JeuSons-menu"));
    // The staves list of dialog 1069 is 620 pixels wide.
    int x = 0, y = 0;
    bool ouvert = false;
    for (int essai = 0; essai < 100 && !ouvert; essai++, usleep(200000))
        ouvert = CadreListeLarge(EcranFenetre(fenetre_), 600, &x, &y);
    Capture("JeuSons-instruments");
    ASSERT_TRUE(ouvert) << "the instruments dialog did not open";
    // Sound Set... sits 272 pixels under the list's top, 490 to 630 from
    // the dialog's left, which is 10 left of the list.
    Clic(x - 10 + 560, y + 282);
    sleep(2);
    Capture("JeuSons-choix");
    Touche("Down", 600000);
    Touche("Return", 1500000);
    Capture("JeuSons-applique");
    // Close (Escape is its cancel item).
    Touche("Escape", 1500000);
    Capture("JeuSons-ferme");

    const std::string avant = LitFichier(fichier_);
    ASSERT_NE(Sauve(avant), avant) << "the score was saved";
    EXPECT_EQ(QuitteProgramme(p_, fenetre_), 0);

    const Sons s = SonsSauves(fichier_);
    const int32_t jeu = (s.kit - 20000) / 125;
    EXPECT_GT(jeu, 0) << "the kit left the standard set: " << s.kit;
    EXPECT_EQ(s.kit, 20000 + jeu * 125 + 38) << "the same drum of the new set";
    EXPECT_EQ(s.violon, 40) << "a MIDI program is not in a set";
}

}  // namespace jeu_sons_program_test
