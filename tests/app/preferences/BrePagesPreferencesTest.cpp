// The MIDI import and digital track pages of the preferences dialog, played
// by the dialog loop's hook (it types into the page's fields, then hits
// OK): what GENERAL.CFG holds afterwards.
#include "BreDialoguePreferences.h"

#include "BreDialogue.h"
#include "BreDockEtat.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "DialoguesApplicationTestSupport.h"
#include "InstallationTestSupport.h"
#include "Preferences.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace bre_pages_preferences_test {

namespace {

using namespace installation;

// The fields typed on the first turn, then OK; Cancel if the dialog stays.
std::vector<std::pair<int16_t, std::string>> gChamps;
int gTour;

void Pilote(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    if (gTour++ == 0) {
        for (const auto &champ : gChamps)
            SetTexteItem(c->dialogue, champ.first, champ.second.c_str());
        SetChoixDialogueForce(1, 0);
    } else {
        SetChoixDialogueForce(2, 0);
    }
}

// The value written after a key of GENERAL.CFG ("" when absent).
std::string Valeur(const std::string &cle)
{
    std::ifstream f(std::string(GetDossierReglages()) + "GENERAL.CFG", std::ios::binary);
    std::string ligne;
    while (std::getline(f, ligne)) {
        std::istringstream l(ligne);
        std::string k, v;
        l >> k >> v;
        if (k == cle)
            return v;
    }
    return "";
}

struct PagesPrefs : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        Demarre(Racine());
        InitPreferencesValeurs(&Prefs);
        SetModeDock(false);
        gTour = 0;
        ProcIdleDialogue = Pilote;
    }
    void TearDown() override
    {
        SetModeDock(false);
        DialoguesApplication::TearDown();
    }
    void Tape(const char *page, std::vector<std::pair<int16_t, std::string>> champs)
    {
        gChamps = std::move(champs);
        gTour = 0;
        OuvrePreferencesPage(page);
    }
};

} // namespace

// The velocity scale: the minimum raised to 20, the maximum lowered to
// 8000, then the two put in order (so 5 and 15 give 15 and 20); the drum
// channel within 0 to 16 and the count-in within 0 to 4.
TEST_F(PagesPrefs, MidiImportNumbersAreBoundedAndOrderedOnOk)
{
    const struct {
        const char *min, *max, *canal, *mesures;
        const char *minEcrit, *maxEcrit;
        int16_t canalLu;
        const char *mesuresEcrit;
    } cas[] = {{"10", "9000", "10", "2", "20", "8000", 10, "2"},
               {"600", "300", "20", "9", "300", "600", 16, "4"},
               {"5", "15", "-1", "-1", "15", "20", 0, "0"},
               {"700", "700", "9", "0", "700", "700", 9, "0"}};
    for (const auto &c : cas) {
        Tape("Midi Import", {{10, c.min}, {11, c.max}, {16, c.canal}, {17, c.mesures}});
        EXPECT_EQ(Valeur("EchelleMidiMin"), c.minEcrit) << c.min << " " << c.max;
        EXPECT_EQ(Valeur("EchelleMidiMax"), c.maxEcrit) << c.min << " " << c.max;
        EXPECT_EQ(GetCanalMidiBatterie(), c.canalLu) << c.canal;
        EXPECT_EQ(Valeur("NbMesuresMetronomeMidi"), c.mesuresEcrit) << c.mesures;
    }
}

// The buffer is typed in kilobytes and kept in bytes, at least 16384.
TEST_F(PagesPrefs, DigitalTrackBufferIsStoredInBytesAtLeast16384)
{
    const struct {
        const char *tape, *ecrit;
    } cas[] = {{"4", "16384"}, {"64", "65536"}, {"0", "16384"}, {"-3", "16384"}};
    for (const auto &c : cas) {
        Tape("Digital Tracks", {{6, c.tape}});
        EXPECT_EQ(Valeur("tailleBufferNumerique"), c.ecrit) << c.tape;
    }
}

}  // namespace bre_pages_preferences_test
