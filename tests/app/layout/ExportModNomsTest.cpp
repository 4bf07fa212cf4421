// The tracker-module header: the title and instrument names in their
// fixed fields, slots not in use skipped, and the question asked once the
// 31 names are written.
#include "ExportModNoms.h"

#include "BreAlertes.h"
#include "BreFiles.h"
#include "LectureTestSupport.h"
#include "SINSTRUM.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace export_mod_noms_test {

namespace {

int sQuestions = 0;
int16_t sReponse = 1;
// Answers every alert with sReponse, but counts only questions whose text speaks of too many
// instruments, so another alert cannot pass for the expected one.
int16_t RepondAlerte(int16_t genre, int16_t, const char *texte)
{
    if (genre == kReponseAlerteQuestion && texte && strstr(texte, "trop d'instruments"))
        sQuestions++;
    return sReponse;
}

// Runs the writer on a new file: its answer and the bytes written.
bool Ecrit(SDoc *doc, std::vector<uint8_t> *octets)
{
    // The writer is given only the document: it writes to the file OpenFile has just opened, which
    // must be closed before its bytes are read back.
    const std::string path = TestPath("module.mod");
    EXPECT_TRUE(OpenFile(path.c_str(), "wb"));
    const bool ok = EnTeteModNomsInstruments(doc);
    EXPECT_TRUE(CloseFile());
    *octets = ReadFileBytes(path);
    return ok;
}

// Keeps zero bytes, so padding can be compared. The vector must hold debut + taille bytes, which
// the test checks through its size beforehand.
std::string Champ(const std::vector<uint8_t> &v, size_t debut, size_t taille)
{
    return std::string(v.begin() + debut, v.begin() + debut + taille);
}

struct ModNoms : ::testing::Test {
    DocumentLecture d{1, 1, 120};
    void SetUp() override
    {
        sQuestions = 0;
        sReponse = 1;
        SetProcReponseAlerte(RepondAlerte);
        snprintf(d.doc->titre, sizeof d.doc->titre, "%s", "A title of 25 characters");
    }
    // The alert procedure is shared by the whole program and must not outlast the test.
    void TearDown() override { SetProcReponseAlerte(nullptr); }
    void Instruments(int n)
    {
        for (int i = 0; i < n; i++) {
            // The number comes after the 21 characters that fit, so the names written are all
            // alike.
            const std::string nom = "Instrument with a long name " + std::to_string(i);
            ASSERT_GE(CreeInstrument(d.partition, i, nom.c_str(), kSortieZels), 0);
        }
    }
};

TEST_F(ModNoms, FieldsAreCutAndPadded)
{
    LibereTableInstruments(d.partition);
    Instruments(3);
    // Leaves a hole between slots 0 and 2; the third name must follow the first directly, with no
    // empty field.
    DeleteInstrument(d.partition, 1);
    ASSERT_EQ(CompteInstrumentsAlloues(d.partition), 2);
    std::vector<uint8_t> v;
    ASSERT_TRUE(Ecrit(d.doc, &v));
    ASSERT_EQ(v.size(), 20u + 2 * 22u);
    // 19 characters and a closing zero fill the 20 bytes; an instrument name likewise keeps 21 of
    // its 22.
    EXPECT_EQ(Champ(v, 0, 20), std::string("A title of 25 chara") + '\0');
    EXPECT_EQ(Champ(v, 20, 22), std::string("Instrument with a lon") + '\0');
    EXPECT_EQ(Champ(v, 42, 22), std::string("Instrument with a lon") + '\0');
    EXPECT_EQ(sQuestions, 0);
}

TEST_F(ModNoms, ThirtyTwoInstrumentsAskAfterThirtyOneNames)
{
    struct Cas {
        int instruments;
        int16_t reponse;
        bool resultat;
        // Answer 1 goes on and answer 2 gives up.
        int questions;
    } const cas[] = {{31, 1, true, 0}, {32, 1, true, 1}, {32, 2, false, 1}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.instruments);
        LibereTableInstruments(d.partition);
        Instruments(c.instruments);
        ASSERT_EQ(CompteInstrumentsAlloues(d.partition), c.instruments);
        sQuestions = 0;
        sReponse = c.reponse;
        std::vector<uint8_t> v;
        EXPECT_EQ(Ecrit(d.doc, &v), c.resultat);
        // The size is 20 + 31 x 22 = 702 bytes in each case: the 32nd name is not written even
        // when the user goes on, and the 31 are already there when the user gives up.
        EXPECT_EQ(v.size(), 20u + 31 * 22u);
        EXPECT_EQ(sQuestions, c.questions);
    }
}

TEST_F(ModNoms, AFailedWriteAnswersFalse)
{
    Instruments(2);
    const std::string path = TestPath("lecture-seule.mod");
    ASSERT_TRUE(WriteFileBytes(path, "x", 1));
    ASSERT_TRUE(OpenFile(path.c_str(), "rb")); // a stream that refuses writes
    EXPECT_FALSE(EnTeteModNomsInstruments(d.doc));
    CloseFile();
}

} // namespace

}  // namespace export_mod_noms_test
