// Advanced MIDI settings: DuzorIvad.cfg written and read back, and the
// reader's current entry (kept between reads, bounded to the twelve
// outputs).
#include "ConfigAvanceeMidi.h"
#include "BreFiles.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>

namespace config_avancee_midi_test {

namespace {

std::string Fichier() { return std::string(GetDossierReglages()) + "DuzorIvad.cfg"; }

// The result begins with a space and holds sixteen numbers, so it can be glued straight onto a key
// name: Seize(0) after "bankChangeOk" gives the key followed by sixteen zeros.
std::string Seize(int v)
{
    std::string s;
    for (int i = 0; i < 16; i++)
        s += " " + std::to_string(v);
    return s;
}

TEST(ConfigAvanceeMidi, SettingsSurviveASaveAndALoad)
{
    InitConfigAvanceeMidi();
    gConfigsAvanceesMidi[3].sync_mtc = 1;
    // The indexes chosen here sit at the ends of the tables (value 15, value 0, output 11, output
    // 0), where a loop that is one step short or long would show.
    gConfigsAvanceesMidi[3].programChangeOk[15] = 0;
    gConfigsAvanceesMidi[11].pitchBendChangeOk[0] = 0;
    gConfigsAvanceesMidi[0].GMChangeOk[7] = 0;
    gConfigsAvanceesMidi[5].genreMap = 1;
    // The name holds a space and double quotes, so it comes back whole only if the writer and the
    // reader agree on how a quoted string is escaped.
    strcpy(gConfigsAvanceesMidi[5].fichierMap, "Mon \"kit\".map");
    ASSERT_TRUE(SauveConfigAvanceeMidi());
    const ConfigAvanceeMidi attendu5 = gConfigsAvanceesMidi[5];
    InitConfigAvanceeMidi();
    // Wiped by hand as well, so that the name compared below can only have come from the file.
    memset(gConfigsAvanceesMidi[5].fichierMap, 0, sizeof gConfigsAvanceesMidi[5].fichierMap);
    ChargeConfigAvanceeMidi();
    EXPECT_EQ(gConfigsAvanceesMidi[3].sync_mtc, 1);
    EXPECT_EQ(gConfigsAvanceesMidi[3].programChangeOk[15], 0);
    EXPECT_EQ(gConfigsAvanceesMidi[3].programChangeOk[14], 1);
    EXPECT_EQ(gConfigsAvanceesMidi[11].pitchBendChangeOk[0], 0);
    EXPECT_EQ(gConfigsAvanceesMidi[0].GMChangeOk[7], 0);
    EXPECT_EQ(gConfigsAvanceesMidi[4].sync_mtc, 0);
    EXPECT_EQ(gConfigsAvanceesMidi[5].genreMap, 1);
    EXPECT_STREQ(gConfigsAvanceesMidi[5].fichierMap, attendu5.fichierMap);
    EXPECT_EQ(gConfigsAvanceesMidi[5].map, nullptr) << "maps carry nothing yet";
}

TEST(ConfigAvanceeMidi, CurrentEntryCarriesOverAndBadNumbersAreIgnored)
{
    // The first file ends on entry 3; the second starts without NumMidi, so
    // its first keys fill entry 3; entries 12 and -1 take nothing.
    std::ofstream(Fichier()) << "DebutCfgAvanceeMidi\n  NumMidi 3\nFinCfgAvanceeMidi\n";
    ChargeConfigAvanceeMidi();
    // Reopening truncates the first file, and the temporary stream is closed at the end of the
    // statement, so the load that follows sees the complete text.
    std::ofstream(Fichier()) << "DebutCfgAvanceeMidi\n  sync_mtc 1\n  bankChangeOk" << Seize(0) << "\n"
                             << "  NumMidi 12\n  sync_mtc 1\n  programChangeOk" << Seize(0) << "\n"
                             << "  NumMidi -1\n  GMChangeOk" << Seize(0) << "\n  unknownKey 4\n"
                             << "FinCfgAvanceeMidi\n";
    ChargeConfigAvanceeMidi();
    for (int i = 0; i < kNbConfigsAvanceesMidi; i++) {
        // The comparison with i == 3 expects 1 for entry 3 and 0 for the eleven others in one
        // line.
        EXPECT_EQ(gConfigsAvanceesMidi[i].sync_mtc, i == 3) << i;
        EXPECT_EQ(gConfigsAvanceesMidi[i].bankChangeOk[9], i != 3) << i;
        // Zeros were offered for this key under NumMidi 12 and for the next one under NumMidi -1.
        // A 1 in each entry shows that neither number was clamped to a valid entry or left the
        // previous one selected.
        EXPECT_EQ(gConfigsAvanceesMidi[i].programChangeOk[9], 1) << i;
        EXPECT_EQ(gConfigsAvanceesMidi[i].GMChangeOk[9], 1) << i;
    }
}

} // namespace

}  // namespace config_avancee_midi_test
