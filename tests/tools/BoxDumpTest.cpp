// boxdump: a list written by the program printed field by field, and a
// file that is no list refused with status 1.
#include "BreJukeboxFichier.h"
#include "BreJukeboxListe.h"
#include "ChildProcess.h"
#include "Memory.h"
#include "PlugInMixer.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace box_dump_test {

namespace {

// Saves a one-entry jukebox list with the program's own writer, then runs the separately built
// boxdump on the file as a child process and searches its text output. The writer and the tool
// must therefore agree on the file format for the test to pass.
std::string BinaryDir()
{
    const char *b = getenv("BREVANO_BINARY_DIR");
    return b && *b ? b : ".";
}

// The added newline pins the end of the line, so "count 1" does not match "count 12"; the start is
// not pinned.
bool Has(const std::string &dump, const std::string &line) { return dump.find(line + "\n") != std::string::npos; }

TEST(BoxDump, PrintsTheSettingsEntriesAndMixerRecords)
{
    ListeJukebox liste;
    memset(&liste, 0, sizeof liste);
    InitListeJukebox(&liste);
    liste.shuffle = 1;
    liste.pause = 4;
    EntreeJukebox e;
    memset(&e, 0, sizeof e);
    snprintf(e.fileName, sizeof e.fileName, "Minuet.zel");
    snprintf(e.title, sizeof e.title, "Minuet in G");
    e.duration = 95;
    // The cleared block supplies the zeros and the empty display name expected in the mixer line
    // below.
    e.mixer = NewHandleMemClear(sizeof(EntreeMixer), kTagMixer);
    EntreeMixer *m = (EntreeMixer *)*e.mixer;
    snprintf(m->staffName, sizeof m->staffName, "Flute");
    m->volume = 100;
    m->pan = 64;
    ASSERT_TRUE(InsereEntreeListe(0, &e, &liste));
    const std::string chemin = TestPath("Minuets.box");
    ASSERT_TRUE(EcritListeJukebox(nullptr, chemin.c_str(), &liste));
    InitListeJukebox(&liste);

    // Starts at -1 so that a 0 can only come from the run.
    int status = -1;
    const std::string dump = RunProgram({BinaryDir() + "/tools/boxdump", chemin}, &status);
    EXPECT_EQ(status, 0);
    // The column values are not set in this test.
    for (const char *ligne : {"count 1", "shuffle 1", "pause 4", "column 2 shown 1 kind 1 width 200", "entry 0",
                              "  fileName Minuet.zel", "  title Minuet in G", "  duration 95",
                              "  mixer 0 index 0 staff 0 name \"Flute\" display \"\" volume 100 pan 64 muted 0 saved 0 0 0"})
        EXPECT_TRUE(Has(dump, ligne)) << ligne << "\n" << dump;

    const std::string autre = TestPath("other.box");
    // The length is explicit because the bytes contain a NUL, where strlen would stop at 4.
    ASSERT_TRUE(WriteFileBytes(autre, "ZBoy\0\x0C", 6));
    RunProgram({BinaryDir() + "/tools/boxdump", autre}, &status);
    EXPECT_EQ(status, 1);
}

} // namespace

}  // namespace box_dump_test
