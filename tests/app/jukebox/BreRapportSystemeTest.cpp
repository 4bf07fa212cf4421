// The system report of support mails: its frame and order, the machine line
// with and without what lsb_release says, an unloaded sound base, the
// copy-and-paste words and the rows of the device table.
#include "BreRapportSysteme.h"

#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "Preferences.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>

namespace bre_rapport_systeme_test {

namespace {

// lsb_release first on PATH, printing `sortie`.
void LsbRelease(const std::string &sortie)
{
    const std::string bin = std::string(getenv("TMPDIR")) + "/lsb";
    mkdir(bin.c_str(), 0755);
    // The text stands between single quotes in the script, so it must hold none itself; printf
    // '%s' prints it unchanged. The stream closes at the end of this statement, so the script is
    // complete before it can run.
    std::ofstream(bin + "/lsb_release") << "#!/bin/sh\nprintf '%s' '" << sortie << "'\n";
    chmod((bin + "/lsb_release").c_str(), 0755);
    const std::string path = getenv("PATH");
    // A second call finds the folder already first on PATH and does not add it again.
    if (path.rfind(bin + ":", 0) != 0)
        setenv("PATH", (bin + ":" + path).c_str(), 1);
}

// The handle starts empty and the report is written into it. The text is taken by the handle's
// size, and copied before the handle is released.
std::string Rapport()
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    EcritRapportSysteme(h, "(from the test)");
    const std::string s(*h, (size_t)GetHandleSize(h));
    DisposeHandle(h);
    return s;
}

// Matches at the start of a line alone, so indented preferences are asked for with their four
// spaces. A missing line gives "".
std::string Ligne(const std::string &r, const std::string &debut)
{
    const size_t a = r.find("\n" + debut);
    return a == std::string::npos ? "" : r.substr(a + 1, r.find('\n', a + 1) - a - 1);
}

} // namespace

TEST_F(AvecKitAnglais, TheReportIsFramedAndOrderedAsSupportReadsIt)
{
    // The distribution's name must reach the machine line, without the release number and the word
    // in brackets.
    LsbRelease("Description:\tDebian GNU/Linux 12 (bookworm)\n");
    const std::string r = Rapport();
    EXPECT_EQ(r.rfind("\n!!INFO_BEGIN\n\n**** General\nMachine     : Debian GNU/Linux/ALSA ", 0), 0u) << r;
    const std::string fin = std::string(53, '-') + "\n\n!!INFO_END\n\n";
    // Without this check a short report would make the unsigned subtraction below wrap round.
    ASSERT_GE(r.size(), fin.size());
    EXPECT_EQ(r.substr(r.size() - fin.size()), fin);
    // No sound base is loaded in this process.
    EXPECT_EQ(Ligne(r, "Base de son"), "Base de son : <Not inited> (Vers )");
    EXPECT_NE(Ligne(r, "Logiciel").find("Tivane Companion "), std::string::npos);
    EXPECT_NE(Ligne(r, "Logiciel").find(" Linux (from the test)"), std::string::npos) << Ligne(r, "Logiciel");
    EXPECT_EQ(Ligne(r, "Langue"), "Langue : Anglais");
    const char *sections[] = {"**** Preferences generales:", "**** Winter FS", "**** Ecrans", "**** Cartes sons",
                              "**** MIDI Out", "**** MIDI In", "**** Digital output", "Audio cards :"};
    size_t avant = 0;
    for (const char *s : sections) {
        const size_t a = r.find(std::string("\n") + s + "\n");
        ASSERT_NE(a, std::string::npos) << s;
        EXPECT_GT(a, avant) << s;
        avant = a;
    }
    // The singing lines come right before the screens either way.
    const size_t ecrans = r.find("\n**** Ecrans\n");
    // The first text is 23 characters long, so starting at ecrans - 23 it ends right where the
    // screens' title begins. The other text is just asked to come before that title.
    EXPECT_TRUE(r.rfind(" Cantolin not installed", ecrans) == ecrans - 23 ||
                r.find("\n    CantolinDeffered : ") < ecrans)
        << r.substr(ecrans - 80, 90);
}

TEST_F(AvecKitAnglais, ASilentLsbReleaseNamesLinuxWithAnUnknownRelease)
{
    LsbRelease("");
    // The literal is split because two question marks followed by a slash form a trigraph, which
    // some language modes turn into a backslash.
    EXPECT_EQ(Ligne(Rapport(), "Machine").rfind("Machine     : (Linux) ??" "?/ALSA ", 0), 0u) << Ligne(Rapport(), "Machine");
}

TEST_F(AvecKitAnglais, PreferencesPrintAsTheirWords)
{
    // Bit 0 prints NOTES and bit 11 ARMATURES; 0xFFF sets twelve bits and prints twelve words.
    const struct {
        uint32_t masque;
        const char *ligne;
    } cas[] = {
        {0, "    ModeCopierColler :"},
        {0x1 | 0x800, "    ModeCopierColler : NOTES ARMATURES"},
        {0xFFF, "    ModeCopierColler : NOTES TEXTES_LIBRES TEXTES_PAROLES TEXTES_ACCORD DIAGRAMMES_ACCORD GRAPHIQUES "
                "NUANCES FXS FORMATAGE_MESURES RUPTURES METRIQUES ARMATURES"},
    };
    for (const auto &c : cas) {
        Prefs.ModeCopierColler = c.masque;
        EXPECT_EQ(Ligne(Rapport(), "    ModeCopierColler"), c.ligne);
    }
    // Zero prints as "current", while 0x2a below prints in hexadecimal as 2a.
    Prefs.VersionBrevanoSave = 0;
    Prefs.EchoNotePosee = 1;
    Prefs.EchoNoteDeplacee = 0;
    std::string r = Rapport();
    EXPECT_EQ(Ligne(r, "    VersionBrevanoSave"), "    VersionBrevanoSave : current");
    EXPECT_EQ(Ligne(r, "    EchoNotePosee"), "    EchoNotePosee : On");
    EXPECT_EQ(Ligne(r, "    EchoNoteDeplacee"), "    EchoNoteDeplacee : Off");
    Prefs.VersionBrevanoSave = 0x2a;
    EXPECT_EQ(Ligne(Rapport(), "    VersionBrevanoSave"), "    VersionBrevanoSave : 2a");
}

TEST_F(AvecKitAnglais, TheDeviceTableHasSixteenLabelledRows)
{
    const std::string r = Rapport();
    // 15 is the length of the heading with both its line ends, so the table starts at its first
    // row.
    const std::string table = r.substr(r.find("\nAudio cards :\n") + 15);
    const char *debuts[] = {"DIGIT_OUT :", "DIGIT_IN :", "MIDI_THRU :", "MIDI_IN :"};
    std::string attendu;
    size_t p = 0;
    for (int i = 0; i < 16; i++) {
        const std::string l = table.substr(p, table.find('\n', p) - p);
        // The number in a label is the row's own place in the table, so the outputs run from
        // MIDI_OUT 5 to MIDI_OUT 16.
        const std::string etiquette = i < 4 ? debuts[i] : "MIDI_OUT " + std::to_string(i + 1) + " :";
        EXPECT_EQ(l.rfind(etiquette, 0), 0u) << l;
        EXPECT_NE(l.find(" (internal "), std::string::npos) << l;
        p = table.find('\n', p) + 1;
    }
    EXPECT_EQ(table.substr(p, 53), std::string(53, '-'));
}

}  // namespace bre_rapport_systeme_test
