// The file layer: current-file targets and their nesting, temporary files,
// names and extensions, host-order routines and the debug log.
#include "BreFiles.h"
#include "BreDossierTemporaireChoix.h"
#include "BreSupprimeFichier.h"

#include "BreAlertes.h"
#include "BreFieldCodecs.h"
#include "ReponseSelecteurTestSupport.h"
#include "ChildProcess.h"
#include "Offscreen.h"
#include "Memory.h"
#include "Preferences.h"
#include "StandardFile.h"
#include "TailleFichiersLimiteeTestSupport.h"
#include "TestSupport.h"
#include "WinterSysErrorBox.h"
#include "WinterSelector.h"
#include "WinterSysMemory.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace bre_files_test {

namespace {

typedef std::vector<unsigned char> Octets;

// The string is built from the byte range and not from a C string, so zero bytes stay in it and a
// comparison covers the file's full length.
std::string LitTexteFichier(const std::string &path)
{
    const Octets o = ReadFileBytes(path);
    return std::string(o.begin(), o.end());
}

// The settings folder: the platform's preferences folder, then ours.
std::string DossierReglages()
{
    // The trailing slash lets callers append a file name directly. HOME has to be set, since a
    // std::string cannot be built from a null pointer.
    return std::string(getenv("HOME")) + "/.config/TELOPREF/Zelvor/";
}

// Our private folder in the system's temporary folder.
std::string DossierTemporaire()
{
    // The user id makes the folder's name differ from one user to the next. The path ends with a
    // slash, which has to be taken off before the folder's own name is used, as the planted link
    // case does.
    return std::string(getenv("TMPDIR")) + "/zelvor-application-" + std::to_string(getuid()) + "/";
}

std::string CheminLog()
{
    // The name comes from the log code itself, so the callers that search the log do not depend on
    // its spelling; the backup's name is not needed here.
    char nom[64];
    GetNomsFichiersLog(nom, nullptr);
    return DossierReglages() + nom;
}

bool Existe(const std::string &path)
{
    // lstat looks at the entry itself and does not follow it, so a symbolic link counts as
    // existing even when its target is gone.
    struct stat st;
    return lstat(path.c_str(), &st) == 0;
}

// The callback ignores its message. Cases that make allocations fail call this first, so that the
// failures they provoke show no error box.
void SilenceErrorBox() { WinterSysSetErrorBoxProc([](const char *) {}); }

} // namespace

// ---------------------------------------------------------------------------
// Current file

TEST(CurrentFile, GrowingHandleGrowsBy32KAndEndsExact)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(OpenHandleFileWrite(h));
    WriteCar(1);
    EXPECT_EQ(GetTailleHandle(h), 32768);
    // One byte is already written, so the loop adds 32768 more. Byte number 32769 no longer fits
    // the first 32768-byte step and forces the second one, to 65536.
    for (int i = 1; i < 32769; i++)
        WriteCar(i);
    EXPECT_EQ(GetTailleHandle(h), 65536);
    // Closing returns the number of bytes written and cuts the handle to it: of the 65536 bytes
    // reserved, the unused 32767 go. The size seen while the handle is still open is therefore not
    // the length of the data.
    EXPECT_EQ(CloseHandleFileWrite(), 32769);
    EXPECT_EQ(GetTailleHandle(h), 32769);
    // The last index holds the value written for i = 32768, whose low byte is 0; a wrong cut or a
    // lost last byte would show here.
    EXPECT_EQ((uint8_t)(*h)[32768], (uint8_t)32768);
    DisposeHandleMem(h);
}

TEST(CurrentFile, HandleReadEndsAndSkipClamps)
{
    Handle h = NewHandleMem(12, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, "abcdefghijkl", 12);
    ASSERT_TRUE(OpenHandleFileRead(h));
    EXPECT_EQ(ReadCar(), 'a');
    SkipBlock(4);
    EXPECT_EQ(GetPos(), 5);
    // From position 5 a skip of 10 would lead to 15; it stops at the size, 12, which is also where
    // the end is reported.
    SkipBlock(10);
    EXPECT_EQ(GetPos(), 12);
    EXPECT_TRUE(EofFile());
    EXPECT_EQ(ReadCar(), -1);
    // A second read past the end answers -1 again and leaves the position at 12, so failed reads
    // do not add up.
    EXPECT_EQ(ReadCar(), -1);
    EXPECT_EQ(GetPos(), 12);
    // Having met the end is not final: moving back to 10 makes reads work again, and byte 10,
    // counted from 0, is 'k'.
    SetPos(10);
    EXPECT_EQ(ReadCar(), 'k');
    EXPECT_EQ(SonavelFileSize(), 12);
    CloseHandleFileRead();
    DisposeHandleMem(h);
}

// A memory block has no known length: it never reports its end.
TEST(CurrentFile, MemoryBlockHasNoEnd)
{
    char bloc[4] = {9, 8, 7, 6};
    ASSERT_TRUE(OpenMemFileRead(bloc));
    EXPECT_FALSE(EofFile());
    EXPECT_EQ(ReadCar(), 9);
    // The pointer is that of the next byte to read, so one read moves it by one. Callers may move
    // it themselves, but with no end to stop at they must keep it inside their own block.
    EXPECT_EQ(GetMemFilePtr(), bloc + 1);
    SetMemFilePtr(bloc + 3);
    EXPECT_EQ(ReadCar(), 6);
    EXPECT_TRUE(IsMemFile());
    CloseMemFileRead();

    char sortie[3] = {};
    ASSERT_TRUE(OpenMemFileWrite(sortie));
    // WriteShort puts the high byte first whatever the host's order, so 0x1234 fills sortie[0]
    // with 0x12 and sortie[1] with 0x34.
    WriteShort(0x1234);
    CloseMemFileWrite();
    EXPECT_EQ(sortie[0], 0x12);
    EXPECT_EQ(sortie[1], 0x34);
}

// A handle level inside a memory level inside a compressed file: each pop
// restores the level below, and the file goes on where it was.
TEST(CurrentFile, NestedLevelsPopInOrder)
{
    const std::string path = TestPath("nest.bin");
    ASSERT_TRUE(OpenFile(path.c_str(), "wb"));
    // The mode is set straight after opening, before the first byte, and the reading half below
    // does the same; bytes written as LZW codes make sense only to a reader in the same mode.
    SetModeLZW(1);
    WriteLong(0x01020304);

    char bloc[2] = {0x55, 0x66};
    ASSERT_TRUE(OpenMemFileRead(bloc));
    // SetModeLZW answers the mode that was in force. Here it returns the enclosing file's 1, and
    // the next line shows that the request for 0 was not taken.
    EXPECT_EQ(SetModeLZW(0), 1); // no effect on a memory level
    EXPECT_EQ(GetModeLZW(), 1);
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(OpenHandleFileWrite(h));
    WriteCar(ReadCar()); // memory level below is not the target now: reads h
    CloseHandleFileWrite();
    // The first byte of the block is still to come: the read made while the handle was the target
    // did not advance the memory level.
    EXPECT_EQ(ReadCar(), 0x55);
    CloseMemFileRead();

    EXPECT_FALSE(IsMemFile());
    EXPECT_EQ(GetModeLZW(), 1);
    // The compressor goes on with the state it had before the two levels were pushed. Had that
    // state been lost, the second long would not decode right after the first below.
    WriteLong(0x05060708);
    ASSERT_TRUE(CloseFile());
    DisposeHandleMem(h);

    ASSERT_TRUE(OpenFile(path.c_str(), "rb"));
    SetModeLZW(1);
    EXPECT_EQ(ReadLong(), 0x01020304);
    EXPECT_EQ(ReadLong(), 0x05060708);
    // After the two longs, 8 bytes in all, the decoder must report the end and not hand out
    // padding from the last code as data.
    EXPECT_EQ(ReadCar(), -1);
    CloseFile();
}

TEST(CurrentFile, SecondOpenClosesTheFirstAndReportsIt)
{
    const std::string a = TestPath("a.bin"), b = TestPath("b.bin");
    ASSERT_TRUE(OpenFile(a.c_str(), "wb"));
    WriteCar('a');
    // No CloseFile comes before this: opening b has to flush and close a, or its single byte would
    // be missing when the file is read back. The single CloseFile below then belongs to b.
    ASSERT_TRUE(OpenFile(b.c_str(), "wb"));
    WriteCar('b');
    ASSERT_TRUE(CloseFile());
    EXPECT_EQ(LitTexteFichier(a), "a");
    EXPECT_EQ(LitTexteFichier(b), "b");
    EXPECT_NE(LitTexteFichier(CheminLog()).find("Fichier 'BreFiles' : erreur 4"), std::string::npos);
}

TEST(CurrentFile, OpenModeDecidesWriting)
{
    const std::string path = TestPath("m.bin");
    WriteFileBytes(path, "xy", 2);
    struct {
        const char *mode;
        // True where SetModeLZW(1) is expected to start a compressor. Both "r+b" and "rb+" are
        // update modes for fopen, yet the first counts as writing here and the second as reading,
        // so the place of the plus sign matters.
        bool compresse;
    } cas[] = {{"r+b", true}, {"rb+", false}, {"rb", false}};
    for (auto &c : cas) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(OpenFile(path.c_str(), c.mode));
        SetModeLZW(1);
        // A decoder reads the first byte at once; a compressor writes nothing yet.
        EXPECT_EQ(GetPos(), c.compresse ? 0 : 1);
        SetModeLZW(0);
        CloseFile();
    }
    EXPECT_FALSE(OpenFile(TestPath("no/such/dir/f").c_str(), "wb"));
    // rfind with position 0 can match at the start alone, so this checks that the report begins
    // with the text, whatever path or reason follows.
    EXPECT_EQ(std::string(GetDernierRapportErreur()).rfind("Can't open the file", 0), 0u);
}

// Once a write has failed, every later write answers false until the next
// OpenFile, and the failure of a sub-record reaches the file level.
TEST(CurrentFile, WriteErrorsAreStickyAndReachTheEnclosingLevel)
{
    SilenceErrorBox();
    const std::string path = TestPath("sticky.bin");
    ASSERT_TRUE(OpenFile(path.c_str(), "wb"));
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(OpenHandleFileWrite(h));
    // Allocations fail from here to the (0, 0) call. The handle is empty, so its very first byte
    // needs memory and cannot be stored.
    WinterSysFailAllocations(0, 100);
    EXPECT_FALSE(WriteCar(1));
    WinterSysFailAllocations(0, 0);
    // Memory is available again, yet the write is still refused: the earlier failure is
    // remembered, so a record with a hole in it is never continued.
    EXPECT_FALSE(WriteCar(2));
    EXPECT_TRUE(GetFileError());
    CloseHandleFileWrite();
    // The error survives the pop. Without that, the file would accept more bytes after a
    // sub-record that was lost, and CloseFile would report success.
    EXPECT_TRUE(GetFileError());
    EXPECT_FALSE(WriteCar(3));
    EXPECT_FALSE(CloseFile());
    DisposeHandleMem(h);

    // Opening again is what clears the error; the close before it did not need to.
    ASSERT_TRUE(OpenFile(path.c_str(), "wb"));
    EXPECT_FALSE(GetFileError());
    EXPECT_TRUE(WriteCar(4));
    EXPECT_TRUE(CloseFile());
}

// The disk fills when the buffered bytes are flushed: closing says so.
TEST(CurrentFile, CloseReportsAFailedFlush)
{
    // On Linux, writes to /dev/full fail for lack of space. A single byte stays in the stream's
    // buffer, so the failure comes out when closing flushes it, and a caller that ignores
    // CloseFile's answer would miss it.
    ASSERT_TRUE(OpenFile("/dev/full", "wb"));
    WriteCar('x');
    EXPECT_FALSE(CloseFile());
    EXPECT_TRUE(GetFileError());
}

// No memory for the pushed copy: that level reads as empty and refuses
// writes; the enclosing file is untouched and goes on after the closer.
TEST(CurrentFile, RefusedPushKeepsTheEnclosingLevel)
{
    SilenceErrorBox();
    const std::string path = TestPath("push.bin");
    WriteFileBytes(path, "ABCD", 4);
    ASSERT_TRUE(OpenFile(path.c_str(), "rb"));
    EXPECT_EQ(ReadCar(), 'A');
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    WinterSysFailAllocations(0, 100);
    // A refused open still counts as a level and needs its closer. Two are refused here, so two
    // closers follow below, the last opened first; leaving one out would keep the file out of
    // reach.
    EXPECT_FALSE(OpenHandleFileWrite(h));
    char bloc[2] = {1, 2};
    EXPECT_FALSE(OpenMemFileRead(bloc));
    WinterSysFailAllocations(0, 0);
    // Allocations work again, but the target is still the refused level, so the read gives -1 and
    // not the file's next byte 'B'.
    EXPECT_EQ(ReadCar(), -1);
    EXPECT_FALSE(WriteCar(9));
    CloseMemFileRead();
    // Nothing could be written to this level, so the byte count returned is 0.
    EXPECT_EQ(CloseHandleFileWrite(), 0);
    // 'A' was read before the refused levels and 'B' follows it: the reads and writes made in
    // between did not move the file's position.
    EXPECT_EQ(ReadCar(), 'B');
    CloseFile();
    DisposeHandleMem(h);
}

TEST(CurrentFile, BadModeIsReported)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    // The open and close below change the state of the outermost level itself, so it is saved
    // first and put back at the end for whatever runs next.
    EtatFichierCourant sauve;
    SaveFichierCourant(&sauve);
    OpenHandleFileWrite(h);
    CloseHandleFileWrite(); // the outermost level is now mode 0
    EXPECT_EQ(ReadCar(), -1);
    EXPECT_FALSE(WriteCar(0));
    EXPECT_NE(LitTexteFichier(CheminLog()).find("ReadCar : bad open mode"), std::string::npos);
    RestoreFichierCourant(&sauve);
    DisposeHandleMem(h);
}

// ---------------------------------------------------------------------------
// Temporary files

TEST(TempFiles, NamesAreSequentialInAPrivateFolder)
{
    // Declarators are evaluated from left to right, so a takes number 0 and b number 1, which the
    // file names checked below rely on.
    const int16_t a = TempNew("Test", 0), b = TempNew("Test", 0);
    ASSERT_GT(a, 0);
    ASSERT_GT(b, 0);
    // TempGetNom is not told the size of the buffer; the caller has to provide room for the whole
    // path.
    char na[800], nb[800];
    TempGetNom(a, na);
    TempGetNom(b, nb);
    const std::string dossier = TempGetDossier();
    EXPECT_EQ(dossier, DossierTemporaire());
    // The toolbox's temporary folder is the same one.
    ASSERT_EQ(TeloSetPathTmp(), noErr);
    char courant[800];
    ASSERT_NE(getcwd(courant, sizeof courant), nullptr);
    // The call above made the temporary folder the working directory. getcwd gives no trailing
    // slash, so one is added before comparing.
    EXPECT_EQ(std::string(courant) + "/", dossier);
    EXPECT_EQ(std::string(na), dossier + "TivaTest0.tmp");
    EXPECT_EQ(std::string(nb), dossier + "TivaTest1.tmp");
    struct stat st;
    ASSERT_EQ(stat(dossier.c_str(), &st), 0);
    // The mask keeps the permission bits: 0700 means that no other user can list the folder or
    // create names in it.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_EQ(TempGetNbEntrees(), 2);
    const int16_t c = TempNew("Test", 0);
    // The count is of table slots, not of files in use: two files give 2, and a third makes it 4.
    EXPECT_EQ(TempGetNbEntrees(), 4);
    TempDisposeAll();
    EXPECT_FALSE(Existe(na));
    EXPECT_FALSE(Existe(nb));
    (void)c;
}

// A link planted where our private folder goes is not used: the files go
// to the settings folder's "Tmp/" instead.
TEST(TempFiles, PlantedFolderLinkIsRefused)
{
    // The link leads to a real folder, so following it would have worked; the files end up
    // elsewhere because the link itself is refused, not because its target is unusable.
    const std::string ailleurs = TestPath("elsewhere");
    mkdir(ailleurs.c_str(), 0777);
    std::string prive = DossierTemporaire();
    // The slash goes because the link has to bear the folder's own name.
    prive.pop_back();
    ASSERT_EQ(symlink(ailleurs.c_str(), prive.c_str()), 0);
    const int16_t i = TempNew("L", 0);
    ASSERT_GT(i, 0);
    EXPECT_EQ(std::string(TempGetDossier()), DossierReglages() + "Tmp/");
    TempDispose(i);
}

// A planted link and a recent leftover are skipped; a leftover older than
// four days is replaced.
TEST(TempFiles, LeftoversAndLinksAreNotFollowed)
{
    // This entry creates the folder and takes TivaX0.tmp, so the names prepared below, 1 to 3, are
    // the ones the next TempNew will try.
    const int16_t first = TempNew("X", 0);
    const std::string dossier = TempGetDossier();
    const std::string cible = TestPath("victim");
    WriteFileBytes(cible, "keep", 4);
    ASSERT_EQ(symlink(cible.c_str(), (dossier + "TivaX1.tmp").c_str()), 0);
    WriteFileBytes(dossier + "TivaX2.tmp", "recent", 6);
    // One day old, that is 86400 seconds, well under the four-day limit of 345600: another running
    // copy could still be using such a file.
    struct utimbuf un = {time(nullptr) - 86400, time(nullptr) - 86400};
    utime((dossier + "TivaX2.tmp").c_str(), &un);
    WriteFileBytes(dossier + "TivaX3.tmp", "old", 3);
    // Five days make 432000 seconds, past the limit, so this name may be taken over.
    struct utimbuf cinq = {time(nullptr) - 5 * 86400, time(nullptr) - 5 * 86400};
    utime((dossier + "TivaX3.tmp").c_str(), &cinq);

    const int16_t i = TempNew("X", 0);
    char nom[800];
    TempGetNom(i, nom);
    // Number 1 is a link and number 2 is recent, which leaves 3 as the first usable name.
    EXPECT_EQ(std::string(nom), dossier + "TivaX3.tmp");
    EXPECT_EQ(TempWrite("new", 1, 3, i), 3);
    // Closing puts the buffered bytes on disk before the file is read again by its name.
    TempClose(i);
    EXPECT_EQ(LitTexteFichier(nom), "new");
    EXPECT_EQ(LitTexteFichier(cible), "keep");
    EXPECT_EQ(LitTexteFichier(dossier + "TivaX2.tmp"), "recent");
    TempDispose(first);
    TempDispose(i);
}

TEST(TempFiles, ClosedEntryReadsLikeAnOpenOne)
{
    const int16_t i = TempNew("Rw", 0);
    ASSERT_EQ(TempWrite("0123456789", 1, 10, i), 10);
    EXPECT_EQ(TempGetPos(i), 10u);
    EXPECT_EQ(TempSetPos(i, 2), 0);
    char ouvert[4] = {};
    EXPECT_EQ(TempRead(ouvert, 1, 3, i), 3);
    // The position is set while the file is open and must outlive the close: the read that follows
    // finds "234" from offset 2, as the open one did.
    TempSetPos(i, 2);
    TempClose(i);
    char ferme[4] = {};
    EXPECT_EQ(TempRead(ferme, 1, 3, i), 3);
    EXPECT_STREQ(ouvert, "234");
    EXPECT_STREQ(ferme, "234");
    EXPECT_EQ(TempTell(i), -1); // still closed
    // TempGetPos answers for a closed entry too: 2 plus the 3 bytes read give 5, where TempTell
    // has only -1 to offer.
    EXPECT_EQ(TempGetPos(i), 5u);
    EXPECT_EQ(TempGetSize(i), 10);
    // Filling starts at the current position, 5, and not at the end: it replaces the last 5 of the
    // 10 bytes and adds 35, which makes 45.
    EXPECT_TRUE(TempFill(i, 'z', 40));
    EXPECT_EQ(TempGetSize(i), 45);
    TempDispose(i);
}

TEST(TempFiles, SetSizeResizesTheFile)
{
    const int16_t i = TempNew("Size", 0);
    TempWrite("abcdef", 1, 6, i);
    EXPECT_TRUE(TempSetSize(i, 2));
    EXPECT_EQ(TempGetSize(i), 2);
    // The size can go up as well as down, here from 2 to 1000 without any write by the caller; a
    // negative size is refused.
    EXPECT_TRUE(TempSetSize(i, 1000));
    EXPECT_EQ(TempGetSize(i), 1000);
    EXPECT_FALSE(TempSetSize(i, -1));
    TempDispose(i);
}

// A snapshot of unchanged data copies nothing and shares the newest one;
// disposing the shared snapshot hands its file to the sharer.
TEST(TempFiles, SnapshotsShareUnchangedData)
{
    const int16_t l = TempNew("Snap", 0);
    TempWrite("version1", 1, 8, l);
    // The first snapshot has nothing to share with, so it gets its own copy, readable under its
    // own name.
    const int16_t s1 = TempSnapshot(l, true, true);
    ASSERT_GT(s1, 0);
    char nom1[800];
    TempGetNom(s1, nom1);
    EXPECT_EQ(LitTexteFichier(nom1), "version1");
    const int16_t s2 = TempSnapshot(l, true, true);
    ASSERT_GT(s2, 0);
    char nom2[800];
    TempGetNom(s2, nom2);
    // An empty name is how a sharer shows; code that opens entries by name has to expect it,
    // whereas TempRead on the entry works as usual.
    EXPECT_STREQ(nom2, ""); // no file of its own
    TempDispose(s1);
    // The entry s1 is gone but its file stays, since s2 still reads from it. Deleting it with its
    // first owner would lose the second snapshot's data.
    EXPECT_TRUE(Existe(nom1));
    char lu[9] = {};
    TempSetPos(s2, 0);
    EXPECT_EQ(TempRead(lu, 1, 8, s2), 8);
    EXPECT_STREQ(lu, "version1");

    // Writing to the live entry leaves the snapshot as it was.
    TempSetPos(l, 0);
    TempWrite("VERSION2", 1, 8, l);
    TempSetPos(s2, 0);
    TempRead(lu, 1, 8, s2);
    EXPECT_STREQ(lu, "version1");
    TempDisposeAll();
    // The file now belongs to s2, so disposing everything removes it under the name that s1 gave
    // it.
    EXPECT_FALSE(Existe(nom1));
}

TEST(TempFiles, MaterialiseGivesASharerItsOwnFile)
{
    const int16_t l = TempNew("Mat", 0);
    TempWrite("data", 1, 4, l);
    // The entry returned is not kept: this snapshot is there to own the copy that the next one
    // shares.
    TempSnapshot(l, true, false);
    const int16_t s = TempSnapshot(l, true, false);
    EXPECT_TRUE(TempMaterialise(s));
    // True means that a file was made. The second call finds that the entry has its own already
    // and answers false, which is not an error.
    EXPECT_FALSE(TempMaterialise(s));
    char nom[800];
    TempGetNom(s, nom);
    EXPECT_EQ(LitTexteFichier(nom), "data");
    TempDisposeAll();
}

TEST(TempFiles, DisposeChecksTheEntry)
{
    TempDispose(0);
    const int16_t i = TempNew("D", 0);
    TempDispose(i);
    // The entry is free by now. Disposing it again must leave a line in the log and nothing worse.
    TempDispose(i);
    EXPECT_NE(LitTexteFichier(CheminLog()).find("TempDispose:File not in use"), std::string::npos);
}

TEST(TempFiles, FilesMoveToANewFolder)
{
    const int16_t i = TempNew("Mv", 0);
    TempWrite("payload", 1, 7, i);
    char avant[800];
    TempGetNom(i, avant);
    const std::string dossier = TestPath("newtmp/");
    // The entry keeps its number while its file changes folder, so callers holding i notice
    // nothing; a name obtained earlier, such as avant, is no longer valid.
    ASSERT_TRUE(TempDeplaceFichiers(dossier.c_str()));
    char apres[800];
    TempGetNom(i, apres);
    EXPECT_FALSE(Existe(avant));
    EXPECT_EQ(std::string(apres).rfind(dossier, 0), 0u);
    // The position after writing 7 bytes is kept across the move, even though the file behind the
    // entry is now another one.
    EXPECT_EQ(TempGetPos(i), 7u);
    TempSetPos(i, 0);
    char lu[8] = {};
    EXPECT_EQ(TempRead(lu, 1, 7, i), 7);
    EXPECT_STREQ(lu, "payload");
    TempDisposeAll();
}

// ---------------------------------------------------------------------------
// Names, extensions and whole files

TEST(FileNames, ExtensionTable)
{
    EXPECT_STREQ(GetExtensionType(1), "zel");
    EXPECT_STREQ(GetExtensionType(7), "mid");
    // An extension may contain a dot of its own, so code that cuts a name at its last dot does not
    // get this one back whole.
    EXPECT_STREQ(GetExtensionType(30), "zelweb.html");
    EXPECT_STREQ(GetExtensionType(1006), "sml");
    // Types without an extension, and numbers outside the table, give an empty string and not a
    // null pointer, so the result can be compared or copied directly.
    EXPECT_STREQ(GetExtensionType(22), "");
    EXPECT_STREQ(GetExtensionType(999), "");
}

// Only a dot of the last path component starts an extension.
TEST(FileNames, ChangeExtension)
{
    struct {
        const char *path, *ext, *attendu;
    } cas[] = {
        {"a.b/file", "txt", "a.b/file.txt"},
        {"file.zel", nullptr, "file"},
        {"file.zel", "", "file"},
        {"dir.x/song.zel", "mid", "dir.x/song.mid"},
        {"song", nullptr, "song"},
    };
    for (auto &c : cas) {
        char buf[100];
        strcpy(buf, c.path);
        // The name is changed in place and may get longer: "a.b/file" grows by 4 characters. The
        // buffer needs room for that.
        ChangeExtension(buf, c.ext);
        EXPECT_STREQ(buf, c.attendu) << c.path;
    }
    char buf[100] = "x/score.mid";
    // Type 23 has no extension, so the old one is removed along with its dot.
    ChangeExtensionType(buf, 23);
    EXPECT_STREQ(buf, "x/score");
    // Letter case is ignored but the dot is required: neither "zel" alone nor "xzel" counts as
    // having the extension.
    EXPECT_TRUE(HasExtension("x.ZEL", "zel"));
    EXPECT_FALSE(HasExtension("zel", "zel"));
    EXPECT_FALSE(HasExtension("xzel", "zel"));
    char base[800], ext[800];
    // The cut is at the last dot, and the dot goes to neither part.
    SepareNomExtension("song.v2.zel", base, ext);
    EXPECT_STREQ(base, "song.v2");
    EXPECT_STREQ(ext, "zel");
}

TEST(FileNames, IncrementeNomFichier)
{
    char r[800];
    // A single digit after the last dash is raised by one and the extension is dropped. The other
    // names get a number from a counter kept between calls, which this call leaves alone, so
    // "song" then gives 1 and 2. The order of these calls therefore matters.
    IncrementeNomFichier("song-2.zel", r);
    EXPECT_STREQ(r, "song-3");
    IncrementeNomFichier("song", r);
    EXPECT_STREQ(r, "song-1");
    IncrementeNomFichier("song", r);
    EXPECT_STREQ(r, "song-2");
    IncrementeNomFichier("ab-c", r);
    EXPECT_STREQ(r, "ab-c-3");
    // Two digits are not taken as a number to raise: "a-12" is handled like "ab-c" before it and
    // gets the counter's next value, 4.
    IncrementeNomFichier("a-12", r);
    EXPECT_STREQ(r, "a-12-4");
}

TEST(WholeFiles, LoadSaveAndCopy)
{
    const std::string a = TestPath("a.dat"), b = TestPath("b.dat");
    Handle h = NewHandleMem(5, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, "hello", 5);
    WriteFileBytes(a, "old", 3);
    EXPECT_TRUE(SauveHandleFichier(a.c_str(), h));
    EXPECT_EQ(LitTexteFichier(a), "hello");
    EXPECT_FALSE(SauveHandleFichier(TestPath("none/x").c_str(), h));
    // The saved file has the usual mode under the umask, and the umask is
    // left as it was.
    const mode_t masque = umask(027);
    EXPECT_TRUE(SauveHandleFichier(a.c_str(), h));
    // The umask can be read only by setting it, so this one call checks that 027 is still in force
    // and restores the earlier mask.
    EXPECT_EQ(umask(masque), (mode_t)027);
    struct stat st;
    ASSERT_EQ(stat(a.c_str(), &st), 0);
    // The usual 0666 less the bits of 027 gives 0640; a file left with the private mode of a
    // temporary would fail here.
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    DisposeHandleMem(h);

    Handle lu = ChargeFichierHandle(a.c_str());
    ASSERT_NE(lu, nullptr);
    // The handle holds the file's bytes with no terminating zero, so the length has to come from
    // the handle's size.
    EXPECT_EQ(std::string(*lu, (size_t)GetTailleHandle(lu)), "hello");
    DisposeHandleMem(lu);
    EXPECT_EQ(ChargeFichierHandle(TestPath("missing").c_str()), nullptr);

    EXPECT_TRUE(CopieFichier(a.c_str(), b.c_str()));
    EXPECT_EQ(LitTexteFichier(b), "hello");
    // The copy is small enough to sit in a buffer, so the failure is seen only if the flush or
    // close of the destination is checked.
    EXPECT_FALSE(CopieFichier(a.c_str(), "/dev/full"));
    EXPECT_TRUE(FichierNonVide(a.c_str()));
    WriteFileBytes(b, "", 0);
    EXPECT_FALSE(FichierNonVide(b.c_str()));
    EXPECT_EQ(SupprimeFichierChemin(b.c_str()), noErr);
    EXPECT_FALSE(Existe(b));
    EXPECT_EQ(SupprimeFichierChemin(TestPath("none/x").c_str()), fnfErr);

    FILE *f = OuvreFichierPrefs("prefs.txt", "w");
    ASSERT_NE(f, nullptr);
    fclose(f);
    EXPECT_TRUE(Existe(DossierReglages() + "prefs.txt"));
    DeleteFichierPrefs("prefs.txt");
    EXPECT_FALSE(Existe(DossierReglages() + "prefs.txt"));
}

// A file written through a fresh name beside it: a failed write leaves the
// old file whole and nothing beside it; a link planted where a temporary
// would be is never written through.
TEST(WholeFiles, ASureWriteReplacesOnlyWhenEverythingWasWritten)
{
    const std::string dossier = TestPath("sur/"), a = dossier + "a.cfg", cible = TestPath("cible");
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    WriteFileBytes(a, "old", 3);
    WriteFileBytes(cible, "target", 6);
    ASSERT_EQ(symlink(cible.c_str(), (a + ".tmp").c_str()), 0);
    // The names are sorted because readdir returns them in no fixed order; the two dot entries are
    // left out.
    auto Contenu = [&]() {
        std::vector<std::string> noms;
        if (DIR *d = opendir(dossier.c_str())) {
            while (dirent *e = readdir(d))
                if (strcmp(e->d_name, ".") && strcmp(e->d_name, ".."))
                    noms.push_back(e->d_name);
            closedir(d);
        }
        std::sort(noms.begin(), noms.end());
        return noms;
    };
    // The folder must look like this after every attempt, failed or not: the file itself and the
    // planted link, with no fresh name left beside them.
    const std::vector<std::string> avant = {"a.cfg", "a.cfg.tmp"};

    EcritureSure e;
    FILE *f = OuvreEcritureSure(&e, a.c_str());
    ASSERT_NE(f, nullptr);
    std::string gros(1 << 16, 'x');
    {
        // The limit lasts as long as this block. The write is finished inside it, because bytes
        // still buffered may fail only then, and the checks below run without the limit.
        taille_fichiers::TailleFichiersLimitee disquePlein(1024);
        ASSERT_TRUE(disquePlein.Actif());
        const bool ecrit = fwrite(gros.data(), 1, gros.size(), f) == gros.size();
        EXPECT_FALSE(TermineEcritureSure(&e, ecrit));
    }
    EXPECT_EQ(LitTexteFichier(a), "old");
    EXPECT_EQ(Contenu(), avant) << "no temporary file is left";

    f = OuvreEcritureSure(&e, a.c_str());
    ASSERT_NE(f, nullptr);
    // The disk is fine this time: the caller's own false is enough to give up the new text and
    // keep the old.
    EXPECT_FALSE(TermineEcritureSure(&e, false)) << "a writer that failed on its own replaces nothing";
    EXPECT_EQ(LitTexteFichier(a), "old");
    EXPECT_EQ(Contenu(), avant);

    f = OuvreEcritureSure(&e, a.c_str());
    ASSERT_NE(f, nullptr);
    // The text is written while the argument is evaluated, before the file is replaced. The call
    // also ends the stream, so f must not be used or closed after it.
    EXPECT_TRUE(TermineEcritureSure(&e, fputs("new", f) >= 0));
    EXPECT_EQ(LitTexteFichier(a), "new");
    EXPECT_EQ(LitTexteFichier(cible), "target") << "the planted link is not followed";
    EXPECT_EQ(Contenu(), avant);
    EXPECT_EQ(OuvreEcritureSure(&e, TestPath("none/x").c_str()), nullptr);
}

// CR LF and LF CR are one line end; two equal line ends are two.
TEST(HostOrder, ReadLigneNatif)
{
    const std::string path = TestPath("lines.txt");
    const char texte[] = "one\r\ntwo\n\rthree\n\nlongline";
    WriteFileBytes(path, texte, sizeof texte - 1);
    FILE *f = fopen(path.c_str(), "rb");
    // The limit given below is 6 characters, and the terminating zero comes on top, hence 7.
    // "longline" is therefore cut into "longli" and "ne", and no character is lost.
    char buf[7];
    const char *attendus[] = {"one\n", "two\n", "three\n", "\n", "longli", "ne"};
    for (const char *a : attendus) {
        EXPECT_GE(ReadLigneNatif(buf, 6, f), 0);
        EXPECT_STREQ(buf, a);
    }
    // The end of the file is -1, distinct from the empty line before, which came back as "\n".
    EXPECT_EQ(ReadLigneNatif(buf, 6, f), -1);
    fclose(f);
}

TEST(HostOrder, NumbersStringsAndRects)
{
    const std::string path = TestPath("natif.bin");
    FILE *f = fopen(path.c_str(), "wb");
    WriteLongNatif(-2, f);
    WriteShortNatif(0x1234, f);
    const Rect r = {1, 2, 3, 4};
    WriteRectNatif(&r, f);
    // The result counts the bytes written: 2 for the length and 6 for the characters.
    EXPECT_EQ(WriteStringNatif("abcdef", f), 8);
    fclose(f);
    // Host order here is little-endian; a Rect is stored left, top, right, bottom.
    const Octets attendu = {0xFE, 0xFF, 0xFF, 0xFF, 0x34, 0x12, 2, 0, 1, 0, 4, 0, 3, 0,
                            6, 0, 'a', 'b', 'c', 'd', 'e', 'f'};
    EXPECT_EQ(ReadFileBytes(path), attendu);

    f = fopen(path.c_str(), "rb");
    int32_t l;
    int16_t s;
    Rect lu;
    char court[4];
    EXPECT_EQ(ReadLongNatif(&l, f), 1u);
    EXPECT_EQ(ReadShortNatif(&s, f), 1u);
    EXPECT_EQ(ReadRectNatif(&lu, f), 4u);
    // The buffer takes 3 of the 6 characters and a zero. The other 3 must still be read from the
    // file, or the next field would start in the middle of this string.
    EXPECT_EQ(ReadStringNatif(court, sizeof court, f), 1u);
    EXPECT_EQ(l, -2);
    EXPECT_EQ(s, 0x1234);
    EXPECT_EQ(memcmp(&lu, &r, sizeof r), 0);
    EXPECT_STREQ(court, "abc");
    EXPECT_EQ(getc(f), EOF); // the rest of the string was dropped
    fclose(f);
}

// ---------------------------------------------------------------------------
// Debug log

TEST(DebugLog, RotatesAndStopsAfter2000Lines)
{
    // This stands in for the log of an earlier run, which the first new entry must move to the
    // backup name instead of adding to it or erasing it.
    FILE *f = OuvreFichierPrefs("BRV-log.txt", "w");
    ASSERT_NE(f, nullptr);
    fputs("previous run\n", f);
    fclose(f);

    for (int i = 1; i <= 2001; i++)
        DebugLog("entry %d", i);

    char nom[64], sauvegarde[64];
    GetNomsFichiersLog(nom, sauvegarde);
    EXPECT_STREQ(nom, "BRV-log.txt");
    EXPECT_STREQ(sauvegarde, "BRV-log.bak.txt");
    const std::string dossier = DossierReglages();
    EXPECT_EQ(LitTexteFichier(dossier + sauvegarde), "previous run\n");
    const std::string log = LitTexteFichier(dossier + nom);
    EXPECT_EQ(log.rfind("1 ", 0), 0u);
    EXPECT_NE(log.find(" entry 1\n"), std::string::npos);
    EXPECT_NE(log.find("\n2000 "), std::string::npos);
    EXPECT_EQ(log.find("entry 2001"), std::string::npos);
    // The closing message takes the place of entry 2001 and has no line end after it, so the
    // comparison is made against the very end of the file.
    const std::string fin = "entry 2000\nToo many lines, aborting";
    ASSERT_GE(log.size(), fin.size());
    EXPECT_EQ(log.substr(log.size() - fin.size()), fin);
}

// ---------------------------------------------------------------------------
// The temporary folder the user picks, PNG files and a chosen file deleted

// The folder the selector's folder mode answers; empty cancels.
std::string gDossierChoisi;

Boolean ChoisitDossier(SelectorRequest *r, SelectorFileFilterProc)
{
    // Requests for a file are refused, and so is an empty choice; the path is filled in only when
    // the answer is yes, as after a real choice.
    r->result = r->folderMode && !gDossierChoisi.empty();
    if (r->result)
        snprintf(r->folderPath, sizeof r->folderPath, "%s", gDossierChoisi.c_str());
    return r->result;
}

TEST(TempFiles, AChosenFolderReceivesEveryTemporaryFileWithItsBytes)
{
    const int16_t a = TempNew("Un", 0);
    const int16_t b = TempNew("Deux", 0);
    TempWrite("first", 1, 5, a);
    TempWrite("second!", 1, 7, b);
    // One file is left open and the other closed, since the move has to handle both.
    TempClose(b);
    const std::string dossier = TestPath("chosen/");
    gDossierChoisi = dossier;
    SelectorSetCore(ChoisitDossier);
    ASSERT_TRUE(TempChangeDossier());
    EXPECT_STREQ(TempGetDossier(), dossier.c_str());
    // It becomes the preference, which the next run starts from.
    EXPECT_STREQ(Prefs.nomDossierTemp, dossier.c_str());
    // Zero means that the folder named in the preferences is used instead of the standard one.
    EXPECT_EQ(Prefs.dossierTmpStd, 0);
    for (const auto &c : {std::pair<int16_t, std::string>{a, "first"}, {b, "second!"}}) {
        char nom[800];
        TempGetNom(c.first, nom);
        EXPECT_EQ(std::string(nom).rfind(dossier, 0), 0u) << nom;
        std::vector<unsigned char> octets = ReadFileBytes(nom);
        EXPECT_EQ(std::string(octets.begin(), octets.end()), c.second);
    }
    // The same folder again, or a cancelled dialog, moves nothing.
    EXPECT_FALSE(TempChangeDossier());
    // With no folder chosen the callback answers false, which is how a cancelled dialog looks to
    // the caller.
    gDossierChoisi.clear();
    EXPECT_FALSE(TempChangeDossier());
    SelectorSetCore(nullptr);
    TempDisposeAll();
}

// A run whose preferences name a temporary folder creates its first
// temporary file there.
TEST(TempFiles, TheFolderOfThePreferencesTakesTheFirstFile)
{
    const std::string dossier = TestPath("prefs-tmp/");
    ASSERT_EQ(mkdir(dossier.c_str(), 0700), 0);
    // Both preferences are set before the first TempNew, because that call is what settles the
    // folder.
    Prefs.dossierTmpStd = 0;
    snprintf(Prefs.nomDossierTemp, sizeof Prefs.nomDossierTemp, "%s", dossier.c_str());
    const int16_t i = TempNew("Pr", 0);
    char nom[800];
    TempGetNom(i, nom);
    EXPECT_EQ(std::string(nom).rfind(dossier, 0), 0u) << nom;
    TempDisposeAll();
}

// The preferences' choice made the folder in use, live files following it
// there and back; a choice that cannot be used changes nothing.
TEST(TempFiles, TheFolderFollowsThePreferencesAndTheLiveFilesMoveWithIt)
{
    const int16_t i = TempNew("Va", 0);
    TempWrite("content", 1, 7, i);
    // The name is copied into a string, since the folder in use changes further down and the old
    // one is needed then.
    const std::string standard = TempGetDossier();
    // Neither of the two levels is created here; CreeDossierTemporaire has to make them.
    const std::string dossier = TestPath("made/here/");
    // The data are read through the entry and not by name, so the pair shows that both the name
    // and the access follow the file.
    auto Contenu = [&]() {
        char nom[800];
        TempGetNom(i, nom);
        TempSetPos(i, 0);
        char lu[8] = {};
        TempRead(lu, 1, 7, i);
        return std::pair<std::string, std::string>(nom, lu);
    };

    Prefs.dossierTmpStd = 0;
    snprintf(Prefs.nomDossierTemp, sizeof Prefs.nomDossierTemp, "%s", dossier.c_str());
    ASSERT_TRUE(CreeDossierTemporaire());
    EXPECT_STREQ(TempGetDossier(), dossier.c_str());
    // Two steps in this order: the new folder is put in use first, then the live files are moved,
    // and the argument is the folder they are leaving.
    DeplaceFichiersTemporaires(standard.c_str());
    auto [nom, lu] = Contenu();
    EXPECT_EQ(nom.rfind(dossier, 0), 0u) << nom;
    EXPECT_EQ(lu, "content");

    Prefs.dossierTmpStd = 1;
    ASSERT_TRUE(CreeDossierTemporaire());
    EXPECT_EQ(TempGetDossier(), standard);
    DeplaceFichiersTemporaires(dossier.c_str());
    // The names bound above are assigned again, so the checks below see the state after the way
    // back.
    std::tie(nom, lu) = Contenu();
    EXPECT_EQ(nom.rfind(standard, 0), 0u) << nom;
    EXPECT_EQ(lu, "content");
    // Re-established where it already is: the live file stays.
    ASSERT_TRUE(CreeDossierTemporaire());
    EXPECT_TRUE(Existe(nom));

    Prefs.dossierTmpStd = 0;
    // A folder of one's own is asked for but none is named. The call must refuse and leave the
    // folder in use as it was.
    Prefs.nomDossierTemp[0] = 0;
    EXPECT_FALSE(CreeDossierTemporaire());
    EXPECT_EQ(TempGetDossier(), standard);
    TempDisposeAll();
}

TEST(WholeFiles, APngFromImageMagickLoadsWithItsPixels)
{
    const std::string chemin = TestPath("im.png");
    int status = -1;
    // 3 x 2: red, green, blue over white, black, half-transparent grey.
    RunProgram({"convert", "-size", "1x1", "xc:#ff0000", "xc:#00ff00", "xc:#0000ff", "+append", "(", "-size", "1x1",
                "xc:white", "xc:black", "xc:#80808080", "+append", ")", "-append", "PNG32:" + chemin},
               &status);
    // The picture is made by ImageMagick's convert, which has to be installed; without it the case
    // stops here.
    ASSERT_EQ(status, 0);
    GrafPort *image = ChargeImagePNG(chemin.c_str());
    ASSERT_NE(image, nullptr);
    Rect bornes;
    uint32_t ligne = 0;
    uint16_t profondeur = 0;
    // The row length in bytes comes from the port and is used to step from row to row, since rows
    // may be longer than 3 pixels of 4 bytes.
    const uint8_t *p = (const uint8_t *)TeloGetInfoOffscreen(image, &bornes, &ligne, &profondeur);
    ASSERT_EQ(bornes.right - bornes.left, 3);
    ASSERT_EQ(bornes.bottom - bornes.top, 2);
    ASSERT_EQ(profondeur, 32);
    // Pixels are stored blue, green, red.
    const uint8_t attendus[2][3][3] = {{{0, 0, 255}, {0, 255, 0}, {255, 0, 0}}, {{255, 255, 255}, {0, 0, 0}, {128, 128, 128}}};
    // Three of the four bytes of a pixel are compared. The blue one, x = 2 in row 0, starts at
    // byte 8 with 255. The half-transparent grey must stay near 128: colours multiplied by their
    // opacity would give about 64.
    for (int y = 0; y < 2; y++)
        for (int x = 0; x < 3; x++)
            for (int k = 0; k < 3; k++)
                EXPECT_NEAR(p[y * ligne + x * 4 + k], attendus[y][x][k], 1) << x << "," << y;
    TeloClosePortOffscreen(image);
    EXPECT_EQ(ChargeImagePNG(TestPath("absent.png").c_str()), nullptr);
}

TEST(WholeFiles, AChosenFileGoesOnlyOnceTheUserAgrees)
{
    // The name holds a space and "%s", so it would come out changed if it were used as a format
    // when the question is put together; the full path is looked for in that text below.
    const std::string chemin = TestPath("del%s me.zel");
    ASSERT_TRUE(WriteFileBytes(chemin, "x", 1));
    SetReponseOuvrirFichier(chemin.c_str());
    SetReponseQuestions(false);
    EXPECT_FALSE(SupprimeFichierDialogue());
    EXPECT_TRUE(Existe(chemin.c_str()));
    EXPECT_NE(std::string(GetDernierRapportErreur()).find(chemin), std::string::npos);
    SetReponseQuestions(true);
    EXPECT_TRUE(SupprimeFichierDialogue());
    EXPECT_FALSE(Existe(chemin.c_str()));
    // With no file chosen there is nothing to ask or delete, and the answer is false even though
    // the questions are still set to yes.
    SetReponseOuvrirFichier(nullptr);
    EXPECT_FALSE(SupprimeFichierDialogue());
}

}  // namespace bre_files_test
