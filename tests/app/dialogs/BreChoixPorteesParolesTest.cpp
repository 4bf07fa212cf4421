// The chooser among the lyrics staves: none, one taken without asking,
// all of them without a dialog, and the dialog's answers (OK takes the
// first row, "All" every lyrics staff, Cancel none).
#include "BreChoixPorteesParoles.h"

#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreChoixPortees.h"
#include "BreLignesTexte.h"
#include "BreParoles.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace bre_choix_portees_paroles_test {

namespace {

void OuvreRessourcesApplication()
{
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    const std::string chemin = std::string(dossier ? dossier : ".") + "/Rsrc/Tivane.rsr";
    ASSERT_GT(OpenResFile(chemin.c_str()), 0) << chemin;
}

int16_t gReponse = 0;
void Repond(ContexteDialogue *, int16_t *, Point *, EventRecord *) { SetChoixDialogueForce(gReponse, 0); }

} // namespace

TEST(ChoixPorteesParoles, NoneOrOneLyricsStaffIsAnsweredWithoutADialog)
{
    DocumentLecture d(2, 3);
    EXPECT_EQ(DialogueChoixPortees(d.partition, true, false), nullptr);
    std::vector<uint8_t> choisies(3, 9);
    EXPECT_FALSE(DialogueChoixPortees(d.doc, choisies.data(), 3));
    EXPECT_EQ(choisies, std::vector<uint8_t>(3, 0));

    (*d.Portee(1))->ligneParolesPresente = 1;
    EXPECT_EQ(DialogueChoixPortees(d.partition, false, false), d.Portee(1));
    EXPECT_TRUE(DialogueChoixPortees(d.doc, choisies.data(), 3));
    EXPECT_EQ(choisies, (std::vector<uint8_t>{0, 1, 0}));

    (*d.Portee(2))->ligneParolesPresente = 1;
    EXPECT_EQ(DialogueChoixPortees(d.partition, false, true), kToutesPorteesParoles);
}

TEST(ChoixPorteesParoles, TheDialogGivesTheRowChosenAllOrNone)
{
    OuvreRessourcesApplication();
    DocumentLecture d(2, 3);
    (*d.Portee(0))->ligneParolesPresente = 1;
    (*d.Portee(2))->ligneParolesPresente = 1;
    ProcIdleDialogue = Repond;
    struct Cas {
        int16_t item;
        Boolean tous;
        PorteeHdl attendue;
    } cas[] = {
        {1, true, d.Portee(0)},
        {4, true, kToutesPorteesParoles},
        {2, true, nullptr},
        {1, false, d.Portee(0)},
    };
    for (const Cas &c : cas) {
        gReponse = c.item;
        EXPECT_EQ(DialogueChoixPortees(d.partition, c.tous, false), c.attendue) << c.item;
    }
    gReponse = 4;
    std::vector<uint8_t> choisies(3, 0);
    EXPECT_TRUE(DialogueChoixPortees(d.doc, choisies.data(), 3));
    EXPECT_EQ(choisies, (std::vector<uint8_t>{1, 0, 1}));
    ProcIdleDialogue = nullptr;
}

// Two staves of one name, one holding a stray text and one the song: the
// rows tell them apart by their number and first words, and the song's
// staff comes selected (OK at once takes it).
TEST(ChoixPorteesParoles, TheStaffThatSingsMostComesSelectedAndRowsShowTheirWords)
{
    OuvreRessourcesApplication();
    DocumentLecture d(2, 3);
    for (int16_t s : {0, 2}) {
        snprintf((*d.Portee(s))->nom, sizeof (*d.Portee(s))->nom, "%s", "Acoustic Grand Piano");
        MiseAJourParolesPortee(d.Portee(s), 1);
    }
    SetTexteElementPortee(d.Portee(0), 1, 0, 1, "Fine", nullptr);
    SetTexteElementPortee(d.Portee(2), 0, 0, 1, "Tri-dal a ra va c'ha-lon", nullptr);
    SetTexteElementPortee(d.Portee(2), 1, 0, 1, "Mor Fawr Wyt Ti", nullptr);
    EXPECT_EQ(CompteSyllabesPortee(d.Portee(0)), 1);
    EXPECT_EQ(CompteSyllabesPortee(d.Portee(2)), 11);
    const std::string premiere = LigneListePortee(d.Portee(0), ""), seconde = LigneListePortee(d.Portee(2), "");
    EXPECT_EQ(premiere, "Acoustic Grand Piano (staff 1): Fine");
    EXPECT_EQ(seconde.rfind("Acoustic Grand Piano (staff 3): Tridal a ra va", 0), 0u) << seconde;
    ProcIdleDialogue = Repond;
    gReponse = 1;
    EXPECT_EQ(DialogueChoixPortees(d.partition, true, false), d.Portee(2));
    ProcIdleDialogue = nullptr;
}

}  // namespace bre_choix_portees_paroles_test
