// Crash-safe marks and the error list: a mark left by a crash moves into the
// list at the next start, listed documents are recognised until their time
// changes, and bad marks or lists add nothing.
#include "CrashSafe.h"

#include "Folders.h"
#include "Paths.h"
#include "TestSupport.h"
#include "WindowSettings.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/time.h>
#include <utime.h>

namespace crash_safe_test {

namespace {

// Callers append a leaf name straight to this result, so the path has to end with a separator.
std::string PrefsFolder()
{
    int16_t vol = 0;
    int32_t folder = 0;
    char path[1100] = "";
    EXPECT_EQ(FindFolder(0, TELO_FOURCC('p', 'r', 'e', 'f'), 1, &vol, &folder), noErr);
    EXPECT_TRUE(TeloGetNomChemin(folder, path));
    return path;
}

// The mark's name contains the running application's name, while the list's name does not.
std::string MarkPath() { return PrefsFolder() + "TeloCrashSafe-1-" + LMGetCurApName() + ".txt"; }
std::string ListPath() { return PrefsFolder() + "TeloErrorList-1.txt"; }

std::string ReadText(const std::string &path)
{
    std::vector<unsigned char> b = ReadFileBytes(path);
    return std::string(b.begin(), b.end());
}

// ASSERT_TRUE needs a void function, and a failure here leaves only this helper, not the calling
// test.
void WriteText(const std::string &path, const std::string &text) { ASSERT_TRUE(WriteFileBytes(path, text.data(), text.size())); }

// Sets the modification time explicitly, because marks and list entries store it and the tests
// compare it as literal text.
std::string Document(const std::string &leaf, time_t when)
{
    std::string path = TestPath(leaf);
    WriteText(path, "score");
    struct utimbuf t = {when, when};
    EXPECT_EQ(utime(path.c_str(), &t), 0);
    return path;
}

} // namespace

TEST(CrashSafe, LeftoverMarkMovesIntoTheListUntilTheDocumentChanges)
{
    std::string doc = Document("a.zel", 1700000000);
    WriteText(MarkPath(), "\"" + doc + "\" 1700000000");

    // Start is what consumes a leftover mark, so the mark file has to be on disk before this call.
    TeloCrashSafeStart();
    EXPECT_EQ(ReadText(ListPath()), "1\n\"" + doc + "\" 1700000000\n");
    EXPECT_FALSE(FichierExiste(MarkPath().c_str()));
    EXPECT_TRUE(TeloIsInErrorList(doc.c_str()));
    EXPECT_FALSE(TeloIsInErrorList((doc + "x").c_str()));

    // Saved again: a new modification time is a new document.
    struct utimbuf t = {1700000100, 1700000100};
    ASSERT_EQ(utime(doc.c_str(), &t), 0);
    // The lookup reads the file's time afresh: 1700000100 no longer equals the listed 1700000000,
    // and no restart is needed.
    EXPECT_FALSE(TeloIsInErrorList(doc.c_str()));
    TeloCrashSafeEnd();
}

TEST(CrashSafe, TwoCrashesInTwoSessionsAreBothListed)
{
    // The space in the second name checks that the quotes, not blanks, delimit the path.
    std::string a = Document("a.zel", 1700000000), b = Document("b b.zel", 1600000000);
    for (const std::string &doc : {a, b}) {
        TeloCrashSafeStart();
        TeloCrashSafeMarkDoc(doc.c_str()); // and the process "crashes" here
        EXPECT_EQ(ReadText(MarkPath()), "\"" + doc + "\" " + (doc == a ? "1700000000" : "1600000000"));
        // End without TeloCrashSafeClear leaves the mark on disk, which is how a crash is
        // imitated. The second pass's start lists a, and the start after the loop lists b.
        TeloCrashSafeEnd();
    }
    TeloCrashSafeStart();
    EXPECT_TRUE(TeloIsInErrorList(a.c_str()));
    EXPECT_TRUE(TeloIsInErrorList(b.c_str()));
    EXPECT_EQ(ReadText(ListPath()), "1\n\"" + a + "\" 1700000000\n\"" + b + "\" 1600000000\n");
    TeloCrashSafeEnd();
}

TEST(CrashSafe, BadMarksAreDeletedAndAddNothing)
{
    std::string doc = Document("a.zel", 1700000000);
    // Correctly quoted and followed by a time, but the path is 791 characters long.
    const std::string longPath = "\"/" + std::string(790, 'p') + "\" 5";
    // The first mark names an existing document with its true time, so only the missing quotes can
    // cause its rejection.
    for (const std::string &mark : {doc + " 1700000000", std::string("\"unterminated 12"), longPath}) {
        SCOPED_TRACE(mark.substr(0, 40));
        WriteText(MarkPath(), mark);
        TeloCrashSafeStart();
        EXPECT_FALSE(FichierExiste(MarkPath().c_str()));
        EXPECT_FALSE(FichierExiste(ListPath().c_str()));
        EXPECT_FALSE(TeloIsInErrorList(doc.c_str()));
        TeloCrashSafeEnd();
    }
}

TEST(CrashSafe, MarkingAListedDocumentTakesItOut)
{
    std::string doc = Document("a.zel", 1700000000), other = Document("c.zel", 1500000000);
    // The second entry is indented and must still be read. The rewritten list below has neither
    // the indentation nor the line that is no entry.
    WriteText(ListPath(), "1\n\"" + doc + "\" 1700000000\n  \"" + other + "\" 1500000000\nnot an entry\n");
    TeloCrashSafeStart();
    ASSERT_TRUE(TeloIsInErrorList(doc.c_str()));
    ASSERT_TRUE(TeloIsInErrorList(other.c_str()));
    TeloCrashSafeMarkDoc(doc.c_str());
    EXPECT_FALSE(TeloIsInErrorList(doc.c_str()));
    // Marking rewrites the list file at once, without waiting for the end call.
    EXPECT_EQ(ReadText(ListPath()), "1\n\"" + other + "\" 1500000000\n");
    EXPECT_EQ(ReadText(MarkPath()), "\"" + doc + "\" 1700000000");
    // A mark still present at the next start would count as a crash, so a document that was
    // handled normally has to be cleared.
    TeloCrashSafeClear();
    EXPECT_FALSE(FichierExiste(MarkPath().c_str()));
    TeloCrashSafeEnd();
}

TEST(CrashSafe, ListStartingWithZeroIsEmptyAndClearingEmptiesIt)
{
    std::string doc = Document("a.zel", 1700000000);
    WriteText(ListPath(), "0\n\"" + doc + "\" 1700000000\n");
    TeloCrashSafeStart();
    EXPECT_FALSE(TeloIsInErrorList(doc.c_str()));
    TeloCrashSafeEnd();

    // Written after the end above, so that the next start is an outermost one and reads this file.
    WriteText(ListPath(), "1\n\"" + doc + "\" 1700000000\n");
    TeloCrashSafeStart();
    TeloCrashSafeStart(); // nested: the list stays loaded
    TeloCrashSafeEnd();
    EXPECT_TRUE(TeloIsInErrorList(doc.c_str()));
    // Clearing drops the loaded entries and deletes the file too.
    TeloClearErrorList();
    EXPECT_FALSE(TeloIsInErrorList(doc.c_str()));
    EXPECT_FALSE(FichierExiste(ListPath().c_str()));
    TeloCrashSafeEnd();
    // After the outermost end nothing is listed any more.
    EXPECT_FALSE(TeloIsInErrorList(doc.c_str()));
}

}  // namespace crash_safe_test
