// The font substitution file as the dialog reads and writes it: entries,
// comments, empty substitutes, names longer than their fields and a save
// that cannot complete.
#include "BreFontReplace.h"

#include "BreDialogue.h"
#include "BreFiles.h"
#include "DialogTestSupport.h"
#include "Dialogs.h"
#include "Events.h"
#include "MainWindowTestSupport.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Memory.h"
#include "Resources.h"
#include "XvfbDisplay.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace bre_font_replace_test {

namespace {

using Paires = std::vector<std::pair<std::string, std::string>>;

// The number of entries comes from the handle's size in bytes divided by the record size, so a
// handle of 0 bytes gives an empty list.
Paires Contenu(Handle h)
{
    Paires out;
    size_t n = (size_t)GetTailleHandle(h) / sizeof(SubstitutionPolice);
    for (size_t i = 0; i < n; i++) {
        const SubstitutionPolice &s = ((const SubstitutionPolice *)*h)[i];
        // strnlen stops at the end of the field, so a name that fills its field without a closing
        // NUL is not read on into the next one.
        out.push_back({std::string(s.nom, strnlen(s.nom, sizeof s.nom)),
                       std::string(s.substitut, strnlen(s.substitut, sizeof s.substitut))});
    }
    return out;
}

Handle Substitutions(const Paires &paires)
{
    // The block starts zeroed and each strncpy below stops one byte short of its field, so the
    // last byte stays 0 and closes even a name that had to be cut.
    Handle h = NewHandleMemClear((Size)(paires.size() * sizeof(SubstitutionPolice)), TELO_FOURCC('s', 'u', 'b', 't'));
    for (size_t i = 0; i < paires.size(); i++) {
        SubstitutionPolice &s = ((SubstitutionPolice *)*h)[i];
        strncpy(s.nom, paires[i].first.c_str(), sizeof s.nom - 1);
        strncpy(s.substitut, paires[i].second.c_str(), sizeof s.substitut - 1);
    }
    return h;
}

std::string Lit(const std::string &chemin)
{
    std::vector<unsigned char> b = ReadFileBytes(chemin);
    return std::string(b.begin(), b.end());
}

// ASSERT_TRUE needs a void function and returns only from this helper: after a failed write the
// calling test is marked as failed but goes on.
void Ecrit(const std::string &chemin, const std::string &texte)
{
    ASSERT_TRUE(WriteFileBytes(chemin, texte.data(), texte.size()));
}

// The constant ends just after the third "#", so comparing against it leaves the rest of the third
// line free.
const char kTroisLignes[] = "#Fonts substution by names\n#Vers=1.0\n#";

} // namespace

TEST(SubstitutionsPolices, SavingWritesTheHeaderThenOneLinePerCompleteEntry)
{
    std::string chemin = TestPath("FontReplace.txt");
    // Four cases: a complete pair, a name without a substitute, a substitute without a name, and a
    // complete pair with a space in it. Only the first and the last may reach the file.
    Handle h = Substitutions({{"OldFont", "NewFont"}, {"Orphan", ""}, {"", "Nobody"}, {"Times", "Liberation Serif"}});
    ASSERT_TRUE(EcritSubstitutionsPolices(chemin.c_str(), h));
    std::string texte = Lit(chemin);
    ASSERT_EQ(texte.compare(0, strlen(kTroisLignes), kTroisLignes), 0) << texte;
    // The search starts after the third "#", so it finds the end of the third header line whatever
    // that line holds; the entries begin one byte later.
    size_t fin = texte.find('\n', strlen(kTroisLignes));
    ASSERT_NE(fin, std::string::npos);
    EXPECT_EQ(texte.substr(fin + 1), "OldFont,NewFont\nTimes,Liberation Serif\n");
    EXPECT_EQ(Lit(chemin + ".tmp"), "") << "no temporary file is left";
    DisposeHandleMem(h);

    // What was written reads back, the incomplete entries gone.
    h = LitSubstitutionsPolices(chemin.c_str());
    ASSERT_TRUE(h);
    EXPECT_EQ(Contenu(h), (Paires{{"OldFont", "NewFont"}, {"Times", "Liberation Serif"}}));
    DisposeHandleMem(h);
}

TEST(SubstitutionsPolices, ReadingSkipsCommentsAndKeepsEmptySubstitutes)
{
    std::string chemin = TestPath("FontReplace.txt");
    // The third text packs several rules together: CR LF ends, a blank line, a comment between
    // entries, a comma with nothing after it, a third field that is dropped, a leading tab that is
    // skipped and a last line without an end. Its seven lines give four entries.
    struct {
        const char *texte;
        Paires attendu;
    } const cas[] = {
        {"#only\n#comments\r\n", {}},
        {"", {}},
        {"A,B\r\n\r\n#c\nC,\nD,E,ignored\n\tF,G", {{"A", "B"}, {"C", ""}, {"D", "E"}, {"F", "G"}}},
        {"NoComma\nX,Y\n", {{"NoComma", ""}, {"X", "Y"}}},
    };
    for (const auto &c : cas) {
        Ecrit(chemin, c.texte);
        Handle h = LitSubstitutionsPolices(chemin.c_str());
        // A file that holds no entry still gives a handle, with no record in it; null is kept for
        // a file that is absent, as checked after the loop.
        ASSERT_TRUE(h) << c.texte;
        EXPECT_EQ(Contenu(h), c.attendu) << c.texte;
        DisposeHandleMem(h);
    }
    EXPECT_EQ(LitSubstitutionsPolices(TestPath("absent.txt").c_str()), nullptr);

    // A comments-only list saves as the three comment lines alone.
    Ecrit(chemin, "#only\n");
    Handle h = LitSubstitutionsPolices(chemin.c_str());
    ASSERT_TRUE(EcritSubstitutionsPolices(chemin.c_str(), h));
    std::string texte = Lit(chemin);
    // Two line ends belong to the constant and the third closes the last header line, so a count
    // of 3 proves that no entry line follows.
    EXPECT_EQ(std::count(texte.begin(), texte.end(), '\n'), 3);
    EXPECT_EQ(texte.compare(0, strlen(kTroisLignes), kTroisLignes), 0);
    DisposeHandleMem(h);
}

TEST(SubstitutionsPolices, LongNamesAreCutToTheirFields)
{
    std::string chemin = TestPath("FontReplace.txt");
    // Both halves of the first line are too long: 80 characters come back as 54 and 300 as 254.
    // The excess must be swallowed with its own line, or it would spill into the substitute or
    // show up as an entry before "A,B".
    Ecrit(chemin, std::string(80, 'n') + "," + std::string(300, 's') + "\nA,B\n");
    Handle h = LitSubstitutionsPolices(chemin.c_str());
    ASSERT_TRUE(h);
    Paires p = Contenu(h);
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].first, std::string(54, 'n'));
    EXPECT_EQ(p[0].second, std::string(254, 's'));
    EXPECT_EQ(p[1], (std::pair<std::string, std::string>{"A", "B"}));
    DisposeHandleMem(h);
}

// The file is replaced only once the new one is whole.
TEST(SubstitutionsPolices, AFailedSaveLeavesTheFileAsItWas)
{
    std::string chemin = TestPath("FontReplace.txt");
    Ecrit(chemin, "Old,Kept\n");
    // A directory sitting at the temporary file's path makes the save fail, since it cannot be
    // opened for writing as a file. Unlike a read-only folder, this also holds when the tests run
    // as root.
    ASSERT_EQ(mkdir((chemin + ".tmp").c_str(), 0700), 0);
    Handle h = Substitutions({{"New", "Lost"}});
    EXPECT_FALSE(EcritSubstitutionsPolices(chemin.c_str(), h));
    EXPECT_EQ(Lit(chemin), "Old,Kept\n");
    DisposeHandleMem(h);
}

namespace {

class SubstitutionsDialogue : public ::testing::Test {
protected:
    // As a member of the fixture, the display lasts for the whole test body.
    XvfbDisplay x;
    std::string chemin;
    void SetUp() override
    {
        ASSERT_TRUE(x.Start(1024, 768));
        OpenFocusedMainWindow();
        InitDialogs(nullptr);
        dialogtest::RegisterDefinitions({23, 17, 18, 62});
        SysEvtMask = everyEvent;
        InitMenus();
        for (int16_t id = 1000; id <= 1012; id++) {
            MenuHandle m = NewMenu(id, "M");
            AppendMenuItemUTF(m, "item");
            _InsertMenu(m, 0);
        }
        WriteDialog();
        FlushEvents(everyEvent, 0);
        SetValeurDialogueCourant(5);
        // This check must come before the next line, because building a std::string from a null
        // pointer is undefined.
        ASSERT_NE(GetDossierReglages(), nullptr);
        chemin = std::string(GetDossierReglages()) + kFichierSubstitutions;
    }
    // Dialog 1194 as the application's resources lay it out.
    void WriteDialog()
    {
        using namespace dialogtest;
        // TMPDIR must be set in the environment, for the same reason: getenv returns null
        // otherwise.
        const std::string path = std::string(getenv("TMPDIR")) + "/polices.rsr";
        CreateResFile(path.c_str());
        int16_t ref = OpenResFile(path.c_str());
        ASSERT_GT(ref, 0);
        UseResFile(ref);
        std::vector<uint8_t> dlog;
        // The 'DLOG' layout is packed by hand: the rectangle as top, left, bottom, right (290 high
        // by 440 wide), then the window definition number.
        for (int v : {60, 60, 350, 500, 5})
            Put16(dlog, v);
        // In order: the visible byte and its filler, the close box byte and its filler, then four
        // bytes of reference value. The item list's number and the title as a Pascal string
        // follow.
        dlog.insert(dlog.end(), {1, 0, 0, 0, 0, 0, 0, 0});
        Put16(dlog, 1194);
        dlog.push_back(1);
        dlog.push_back('F');
        AddResource(ToHandle(dlog), TELO_FOURCC('D', 'L', 'O', 'G'), 1194, "");
        // Item numbers follow this order from 1: OK is 1 and Cancel is 2, the values forced in the
        // test below. Moving a line here changes what those values press.
        std::vector<DitlItem> items = {
            {{255, 350, 275, 425}, 4, "OK"},  {{255, 265, 275, 340}, 4, "Cancel"},
            {{255, 15, 275, 90}, 4, "Add"},   {{255, 100, 275, 175}, 4, "Remove"},
            {{35, 15, 240, 425}, 0, ""},
        };
        AddResource(MakeDITL(items), TELO_FOURCC('D', 'I', 'T', 'L'), 1194, "");
        UpdateResFile(ref);
        CloseResFile(ref);
        // The file is opened again and left open, so that the dialog code can find its resources
        // in it.
        ASSERT_GT(OpenResFile(path.c_str()), 0);
    }
};

} // namespace

// Cancel leaves the file's bytes as they were; OK rewrites it, the entry
// without a substitute dropped.
TEST_F(SubstitutionsDialogue, CancelKeepsTheFileAndOkRewritesIt)
{
    // The comment line and the incomplete "C," are the witnesses: any rewrite would lose both, so
    // finding the same bytes after Cancel shows that nothing was saved.
    const std::string avant = "# mine\nA,B\nC,\n";
    Ecrit(chemin, avant);
    SetChoixDialogueForce(2, 1);
    EXPECT_FALSE(DialogueSubstitutionPolices());
    EXPECT_EQ(Lit(chemin), avant);

    SetChoixDialogueForce(1, 1);
    EXPECT_TRUE(DialogueSubstitutionPolices());
    std::string texte = Lit(chemin);
    ASSERT_EQ(texte.compare(0, strlen(kTroisLignes), kTroisLignes), 0) << texte;
    EXPECT_EQ(texte.substr(texte.find('\n', strlen(kTroisLignes)) + 1), "A,B\n");
}

}  // namespace bre_font_replace_test
