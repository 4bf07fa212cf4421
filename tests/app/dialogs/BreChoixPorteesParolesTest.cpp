// The chooser among the lyrics staves: none, one taken without asking,
// all of them without a dialog, and the dialog's answers (OK takes the
// first row, "All" every lyrics staff, Cancel none).
#include "BreChoixPorteesParoles.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "Resources.h"

#include <gtest/gtest.h>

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

}  // namespace bre_choix_portees_paroles_test
