// The hardware configuration: Hardware.cfg written and read, numbered keys
// kept within their tables, "None" naming no device, detection over the
// PCM hints of the test's .asoundrc, the instrument output choice and the
// system description read from lsb_release through a pipe.
#include "ConfigMateriel.h"
#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreFiles.h"
#include "BreMain.h"
#include "SINSTRUM.h"
#include "WinterSysSound.h"

#include <alsa/asoundlib.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>

namespace config_materiel_test {

namespace {

// Reads the whole file as raw bytes. A file that does not exist gives an empty string, which the
// beep test relies on to say that nothing was captured.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

// Puts each test on the same ground: empty name tables, zero delays and a fresh .asoundrc in the
// home directory. NomsPeripheriquesFichier holds the names as Hardware.cfg stores them and
// NomsPeripheriques those in use, so the tests often check both. HOME must be set, since a
// std::string cannot be built from a null pointer.
struct ConfigMateriel : ::testing::Test {
    std::string home = getenv("HOME");
    std::string fichier = std::string(GetDossierReglages()) + "Hardware.cfg";
    void SetUp() override
    {
        InstalleOperationsSeqMidi(nullptr);
        memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
        memset(NomsPeripheriquesFichier, 0, sizeof NomsPeripheriquesFichier);
        memset(RetardMidi, 0, sizeof RetardMidi);
        SetMidiAlwaysOpen(0);
        // Two described playback devices and the null device.
        std::ofstream(home + "/.asoundrc") << "pcm.!default {\n type null\n hint { show on description \"Default\" }\n}\n"
                                           << "pcm.sysdefaultTest {\n type null\n"
                                           << " hint { show on description \"Test card, analog\\nrear\" }\n}\n"
                                           << "pcm.brevnull {\n type null\n hint { show on description \"Void\" }\n}\n"
                                           << "pcm.brevmuet {\n type null\n}\n";
    }
};

TEST_F(ConfigMateriel, SavedFileStartsWithTheMarkAndOneBlock)
{
    snprintf(NomsPeripheriquesFichier[kPeriphSortiePCM], kLongueurNomPeripherique, "plughw:CARD=X,DEV=0");
    // Slot kPeriphMidiOut1 + 11 is the twelfth MIDI output and is written under the key MidiOut12:
    // keys count from 1, slots from 0. The quotes in the name also test the escaping.
    snprintf(NomsPeripheriquesFichier[kPeriphMidiOut1 + 11], kLongueurNomPeripherique, "Synth:Port \"A\"");
    RetardMidi[2] = 100;
    SetMidiAlwaysOpen(1);
    ASSERT_TRUE(SauveConfigMateriel());
    const std::string texte = Lit(fichier);
    ASSERT_GE(texte.size(), 3u);
    // These three bytes are the UTF-8 byte order mark, expected before any text.
    EXPECT_EQ(texte.substr(0, 3), "\xEF\xBB\xBF");
    // The first and the last occurrence are at the same place, so the block was not written twice.
    EXPECT_EQ(texte.find("DebugCfgHard"), texte.rfind("DebugCfgHard"));
    EXPECT_NE(texte.find("FinCfgHard"), std::string::npos);
    EXPECT_NE(texte.find("MidiOut12"), std::string::npos);

    // Only the stored names need clearing: the names in use are still empty from SetUp, so
    // whatever they hold after the load was put there by it.
    memset(NomsPeripheriquesFichier, 0, sizeof NomsPeripheriquesFichier);
    RetardMidi[2] = 0;
    SetMidiAlwaysOpen(0);
    ChargeConfigMateriel(true);
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphSortiePCM], "plughw:CARD=X,DEV=0");
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "plughw:CARD=X,DEV=0") << "an absent PCM keeps its name";
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphMidiOut1 + 11], "Synth:Port \"A\"");
    EXPECT_STREQ(NomsPeripheriques[kPeriphMidiOut1 + 11], "") << "an absent MIDI port is not used";
    EXPECT_EQ(RetardMidi[2], 100);
    EXPECT_EQ(GetMidiAlwaysOpen(), 1);
    // No ".tmp" neighbour of the file may remain once the save has succeeded.
    struct stat s;
    EXPECT_NE(stat((fichier + ".tmp").c_str(), &s), 0);
}

TEST_F(ConfigMateriel, NumberedKeysOutsideTheirTablesAreDropped)
{
    // Each numbered key is tried at and just past its limits. MidiOut accepts 1 to 12, so 0 and 13
    // are dropped; RetardMidi accepts 1 to 13, so 0 and 14 are dropped while 13 lands in
    // RetardMidi[12]. RetardMidiIn begins like the numbered delays but must reach its own
    // variable.
    std::ofstream(fichier, std::ios::binary) << "\xEF\xBB\xBF\nDebugCfgHard\n"
                                             << "  MidiOut0 \"zero\"\n  MidiOut13 \"treize\"\n  MidiOut12 \"douze\"\n"
                                             << "  MidiOut1 \"un\"\n  RetardMidi0 5\n  RetardMidi14 6\n"
                                             << "  RetardMidi13 7\n  RetardMidiIn 9\n  DigitOut \"None\"\n"
                                             << "FinCfgHard\n";
    ChargeConfigMateriel(true);
    // Slot 15 is kPeriphMidiOut1 + 11, the place of MidiOut12.
    EXPECT_STREQ(NomsPeripheriquesFichier[15], "douze");
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphMidiOut1], "un");
    // The slots between the first and the twelfth output received no key, so a name found here
    // would have been stored under a wrong number.
    for (int s = kPeriphMidiOut1 + 1; s < 15; s++)
        EXPECT_STREQ(NomsPeripheriquesFichier[s], "") << s;
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphMidiThru], "");
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphMidiIn], "");
    EXPECT_EQ(RetardMidi[12], 7);
    for (int i = 0; i < 12; i++)
        EXPECT_EQ(RetardMidi[i], 0) << i;
    EXPECT_EQ(RetardMidiIn, 9);
    // "None" is the stored form of no device: it is not opened after a restart.
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "");
    // A negative result stands for no device to open. A device that is found gives its position in
    // the list instead, counted from 1.
    EXPECT_EQ(ResoutNomPeripherique(kPeriphSortiePCM), -2);
}

TEST_F(ConfigMateriel, DetectionPrefersSysdefaultAndSkipsNullAndUndescribedDevices)
{
    char nom[kLongueurNomPeripherique], description[kLongueurNomPeripherique];
    // Number 0 with null buffers only asks for the count; the devices themselves are numbered from
    // 1 to n.
    const int16_t n = ListePeripheriquesSortiePCM(0, nullptr, nullptr);
    for (int16_t i = 1; i <= n; i++) {
        ListePeripheriquesSortiePCM(i, nom, description);
        EXPECT_EQ(strstr(nom, "null"), nullptr) << nom;
    }
    // With false, the names come from detection, which fills the names in use and the stored names
    // alike. The .asoundrc of SetUp also describes "default", yet sysdefaultTest is the one
    // picked.
    ChargeConfigMateriel(false);
    EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], "sysdefaultTest");
    EXPECT_STREQ(NomsPeripheriquesFichier[kPeriphSortiePCM], "sysdefaultTest");
    EXPECT_STREQ(NomsPeripheriques[kPeriphMidiOut1], "") << "no sequencer here";
    EXPECT_GE(ResoutNomPeripherique(kPeriphSortiePCM), 1);
    char texte[300];
    // The menu text keeps the name up to its first colon and the description up to its first
    // comma: "plughw:CARD=PCH,DEV=0" becomes "plughw", and "HDA Intel PCH, ALC892 Analog" becomes
    // "HDA Intel PCH".
    TexteMenuPeripherique("plughw:CARD=PCH,DEV=0", "HDA Intel PCH, ALC892 Analog", texte, sizeof texte);
    EXPECT_STREQ(texte, "plughw (HDA Intel PCH)");
    // The resolved position is itself a valid number for the list, so it can be handed back to
    // fetch the name and the description.
    ListePeripheriquesSortiePCM(ResoutNomPeripherique(kPeriphSortiePCM), nom, description);
    TexteMenuPeripherique(nom, description, texte, sizeof texte);
    EXPECT_STREQ(texte, "sysdefaultTest (Test card)");
}

// ALSA's default comes first, whether or not its configuration gives it a
// hint: an .asoundrc that redefines it rarely does. Its hint, when there is
// one, only gives it its description, and it is not listed twice.
TEST_F(ConfigMateriel, TheDefaultDeviceIsOfferedFirstWithOrWithoutAHint)
{
    struct Cas {
        const char *asoundrc, *description;
        const char *detecte;
    };
    // The first two configurations redefine the default without a hint, so the stock description
    // is expected. The third gives it a hint and its own text is expected. None of them defines a
    // sysdefault device, so detection has to settle on "default".
    const Cas cas[] = {
        {"pcm.!default {\n type file\n slave.pcm \"null\"\n file \"out.wav\"\n format \"wav\"\n}\n",
         "ALSA default device", "default"},
        {"pcm.!default {\n type hw\n card 1\n}\n", "ALSA default device", "default"},
        {"pcm.!default {\n type null\n hint { show on description \"Desk speakers\" }\n}\n"
         "pcm.brevmuet {\n type null\n}\n",
         "Desk speakers", "default"},
    };
    for (const Cas &c : cas) {
        std::ofstream(home + "/.asoundrc") << c.asoundrc;
        // ALSA keeps the configuration it has parsed in a global tree. Freeing it makes the next
        // listing read the file just written instead of answering for the previous case.
        snd_config_update_free_global();
        char nom[kLongueurNomPeripherique], description[kLongueurNomPeripherique];
        const int16_t n = ListePeripheriquesSortiePCM(0, nullptr, nullptr);
        ASSERT_GE(n, 1) << c.asoundrc;
        ListePeripheriquesSortiePCM(1, nom, description);
        EXPECT_STREQ(nom, "default") << c.asoundrc;
        EXPECT_STREQ(description, c.description) << c.asoundrc;
        // Starts at 2 because entry 1 has just been checked to be the default.
        for (int16_t i = 2; i <= n; i++) {
            ListePeripheriquesSortiePCM(i, nom, description);
            EXPECT_STRNE(nom, "default") << "listed once: " << c.asoundrc;
        }
        // The capture list follows the same rule as the playback list and also opens with the
        // default.
        ListePeripheriquesEntreePCM(1, nom, description);
        EXPECT_STREQ(nom, "default") << c.asoundrc;
        // Names detected for the previous case would otherwise still be there and could pass for
        // the result of this one.
        memset(NomsPeripheriques, 0, sizeof NomsPeripheriques);
        memset(NomsPeripheriquesFichier, 0, sizeof NomsPeripheriquesFichier);
        ChargeConfigMateriel(false);
        EXPECT_STREQ(NomsPeripheriques[kPeriphSortiePCM], c.detecte) << c.asoundrc;
        EXPECT_STREQ(NomsPeripheriques[kPeriphEntreePCM], c.detecte) << c.asoundrc;
        EXPECT_EQ(ResoutNomPeripherique(kPeriphSortiePCM), 1) << c.asoundrc;
    }
}

TEST_F(ConfigMateriel, InstrumentOutputFollowsTheConfiguredDevices)
{
    struct Cas {
        const char *digit, *midi2;
        OSType sortie;
        int32_t port;
        OSType attendue;
        int32_t portAttendu;
        bool resultat;
    };
    // Ports count from 0, so port 1 is the second MIDI output, the one midi2 fills. A wish that
    // can be met is kept (first and fourth rows). Without a playback device the synthesiser gives
    // way to MIDI port 1, and without that MIDI output the instrument moves to kSortieObsn, port
    // 0. With nothing configured the result is the same kSortieObsn, but the function returns
    // false.
    const Cas cas[] = {
        {"hw:0", "", kSortieZels, 0, kSortieZels, 0, true},
        {"", "1:0", kSortieZels, 0, kSortieMidi, 1, true},
        {"hw:0", "", kSortieMidi, 1, kSortieObsn, 0, true},
        {"", "1:0", kSortieMidi, 1, kSortieMidi, 1, true},
        {"", "", kSortieMidi, 0, kSortieObsn, 0, false},
    };
    for (const Cas &c : cas) {
        // Both slots are rewritten on each turn, with an empty string where the case has no
        // device, so nothing carries over from the case before.
        snprintf(NomsPeripheriques[kPeriphSortiePCM], kLongueurNomPeripherique, "%s", c.digit);
        snprintf(NomsPeripheriques[kPeriphMidiOut1 + 1], kLongueurNomPeripherique, "%s", c.midi2);
        // The function reads the wished output and port and writes its choice over them, hence the
        // local copies of the constant case.
        OSType sortie = c.sortie;
        int32_t port = c.port;
        EXPECT_EQ(ChoisitSortieInstrument(&sortie, &port), c.resultat);
        EXPECT_EQ(sortie, c.attendue);
        EXPECT_EQ(port, c.portAttendu);
    }
}

// A new instrument of a score takes the output the configuration offers:
// the synthesiser when a playback device is set, else the first MIDI
// output that is set, and the synthesiser when nothing is.
TEST_F(ConfigMateriel, NewInstrumentTakesAnOutputThatExists)
{
    struct Cas {
        const char *digit, *midi1, *midi3;
        OSType sortie;
        int32_t port;
    };
    // The second row sets both kinds of device and the synthesiser wins. In the fourth only the
    // third MIDI output is set, so the search skips the two empty ones and gives port 2.
    const Cas cas[] = {
        {"hw:0", "", "", kSortieObsn, 0},
        {"hw:0", "20:0", "", kSortieObsn, 0},
        {"", "20:0", "", kSortieMidi, 0},
        {"", "", "24:1", kSortieMidi, 2},
        {"", "", "", kSortieObsn, 0},
    };
    for (const Cas &c : cas) {
        snprintf(NomsPeripheriques[kPeriphSortiePCM], kLongueurNomPeripherique, "%s", c.digit);
        snprintf(NomsPeripheriques[kPeriphMidiOut1], kLongueurNomPeripherique, "%s", c.midi1);
        snprintf(NomsPeripheriques[kPeriphMidiOut1 + 2], kLongueurNomPeripherique, "%s", c.midi3);
        PartitionHdl partition = NouvellePartition(nullptr);
        ASSERT_NE(partition, nullptr);
        // A negative index means that no instrument was created, so it is checked before it is
        // used in the table.
        const int16_t i = CreeInstrument(partition, 1, "Piano", 0);
        ASSERT_GE(i, 0);
        EXPECT_EQ((*partition)->instruments[i].sortie, c.sortie) << c.digit << "|" << c.midi1 << "|" << c.midi3;
        EXPECT_EQ((*partition)->instruments[i].port, c.port) << c.digit << "|" << c.midi1 << "|" << c.midi3;
        // An instrument that is merely allocated must get the same output as one created with a
        // name.
        const int16_t j = AlloueInstrument(partition);
        ASSERT_GE(j, 0);
        EXPECT_EQ((*partition)->instruments[j].sortie, c.sortie);
        DisposePartition(partition);
    }
}

TEST_F(ConfigMateriel, SystemDescriptionRunsLsbReleaseWithoutAShell)
{
    const std::string bin = home + "/bin", journal = home + "/arguments.log";
    mkdir(bin.c_str(), 0755);
    std::ofstream(bin + "/lsb_release") << "#!/bin/sh\nfor a in \"$@\"; do echo \"[$a]\" >> '" << journal
                                        << "'; done\nprintf 'Description:\\tTestix GNU/Linux 9 (x)\\n'\n";
    // A file written through a stream is not executable, so without this the script could not be
    // run.
    chmod((bin + "/lsb_release").c_str(), 0755);
    const std::string chemin = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (bin + ":" + chemin).c_str(), 1);
    char texte[512];
    GetDescriptionSysteme(texte, sizeof texte);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    // From "Testix GNU/Linux 9 (x)" the version and the parenthesis are dropped, and "/ALSA "
    // follows the system's name.
    EXPECT_EQ(std::string(texte).rfind("Testix GNU/Linux/ALSA ", 0), 0u) << texte;
    // The log holds exactly one bracketed argument: the program ran once and received "-d" as a
    // single word.
    EXPECT_EQ(Lit(journal), "[-d]\n");
    // This directory is never created, so lsb_release cannot be found and the fallback text is
    // used.
    setenv("PATH", (home + "/vide").c_str(), 1);
    GetDescriptionSysteme(texte, sizeof texte);
    // PATH is put back before the checks, so that a failed expectation does not leave the process
    // without its programs.
    setenv("PATH", chemin.c_str(), 1);
    EXPECT_EQ(std::string(texte).rfind("(Linux) ?\?\?/ALSA ", 0), 0u) << texte;
    struct stat s;
    // The program's output comes through the pipe, so no temporary file may appear in the current
    // directory.
    EXPECT_NE(stat("t.tmp", &s), 0);
    EXPECT_EQ(LanceProgrammeExterne("lsb_release", "-d"), -1);
}

} // namespace

// The system beep goes to the PCM output that Hardware.cfg names, here a
// file PCM that exists under that name only; before the file is read, the
// beep goes to the default device and the file PCM hears nothing.
TEST_F(ConfigMateriel, SystemBeepPlaysOnTheConfiguredDevice)
{
    const std::string capture = home + "/beep-out.raw";
    // Appended, so the default device of SetUp stays defined. The new PCM copies what it is given
    // into the capture file and passes it on to the null device, so no sound card is needed.
    std::ofstream(home + "/.asoundrc", std::ios::app) << "pcm.brevbip {\n type file\n slave.pcm \"null\"\n file \""
                                                     << capture << "\"\n format \"raw\"\n}\n";
    // The toolbox's system folder, with a beep of 200 samples.
    const std::string systeme = home + "/systeme";
    mkdir(systeme.c_str(), 0700);
    std::ofstream(systeme + "/WInit.rsr") << "rsrc";
    std::string bip;
    // Each turn adds the two bytes of one sample, 400 bytes in all. The first byte runs from 1 to
    // 97 and is never zero, so the beep cannot be mistaken for silence: sample 0 is 1, 0 and
    // sample 97 is 1, 2.
    for (int i = 0; i < 200; i++)
        bip += (char)(i % 97 + 1), bip += (char)(i % 5);
    std::ofstream(systeme + "/beep.brt", std::ios::binary) << bip;
    setenv("WTELO", systeme.c_str(), 1);

    EXPECT_STREQ(TeloGetDigitalOutputDevice(), "");
    EXPECT_TRUE(WinterSysBeep(nullptr));
    // The first beep succeeded, but on the default device, so the capture is still empty.
    EXPECT_EQ(Lit(capture), "");

    std::ofstream(fichier, std::ios::binary) << "\xEF\xBB\xBF\nDebugCfgHard\n  DigitOut \"brevbip\"\nFinCfgHard\n";
    ChargeConfigMateriel(true);
    // Loading the configuration is enough to hand the name over to the toolbox; no other call is
    // made before the second beep.
    EXPECT_STREQ(TeloGetDigitalOutputDevice(), "brevbip");
    EXPECT_TRUE(WinterSysBeep(nullptr));
    const std::string entendu = Lit(capture);
    // The capture may run on after the beep, so only its beginning is compared, once it is known
    // to be long enough.
    ASSERT_GE(entendu.size(), bip.size());
    EXPECT_EQ(entendu.substr(0, bip.size()), bip);
}

}  // namespace config_materiel_test
