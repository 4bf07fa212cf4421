// Zip entries read into memory and one-entry archives written: archives
// made by Python's zipfile and by zip are read by name and by index; what we
// write passes unzip -t and carries its comment and date; truncated
// archives, oversized entries and entry names that climb out of their
// folder are refused.
#include "BreZip.h"

#include "ChildProcess.h"
#include "Memory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <minizip/zip.h>

#include <string.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace zip_entrees_test {

namespace {

// Copies the bytes out, so the result stays valid after the handle is released. The length comes
// from the handle, not from a terminator: zero bytes inside an entry are kept, and an empty handle
// gives "". A null handle gives "<null>", so a refused load shows up as a text mismatch instead of
// a null dereference.
std::string Contenu(Handle h) { return h ? std::string(*h, (size_t)GetTailleHandle(h)) : std::string("<null>"); }

// Runs a Python script with the archive path as its argument.
std::string Python(const std::string &script, const std::string &archive, int *statut)
{
    // With -c, Python sets sys.argv[0] to "-c", so the scripts find the archive path in
    // sys.argv[1].
    return RunProgram({"python3", "-c", script, archive}, statut, 60000);
}

// This text is pasted between ''' marks in a Python script, so it must hold no backslash and no
// run of three single quotes.
const char kContainer[] = "<?xml version=\"1.0\"?>\n<container><rootfiles>"
                          "<rootfile full-path=\"score/a.xml\"/></rootfiles></container>\n";

// The order of the writestr calls fixes the indexes the tests use: 0 is the container, 1
// score/a.xml, 2 empty.txt, 3 dir/, 4 ../evil.xml, 5 /abs.xml. An entry added or moved here shifts
// those indexes, and index 6 would no longer be the first one past the end.
std::string ArchivePython()
{
    const std::string archive = TestPath("python.mxl");
    int statut = -1;
    const std::string script = std::string("import sys, zipfile\n"
                                           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                                           "    z.writestr('META-INF/container.xml', '''") +
                               kContainer +
                               "''')\n"
                               "    z.writestr('score/a.xml', '<score-partwise/>' * 1000)\n"
                               "    z.writestr('empty.txt', '')\n"
                               "    z.writestr('dir/', '')\n"
                               "    z.writestr('../evil.xml', 'x')\n"
                               "    z.writestr('/abs.xml', 'y')\n";
    const std::string sortie = Python(script, archive, &statut);
    // ASSERT_EQ needs a function returning void, so a failed script is only recorded here and the
    // caller goes on with the path.
    EXPECT_EQ(statut, 0) << sortie;
    return archive;
}

TEST(ZipEntrees, EntriesOfAPythonArchiveLoadByNameAndByIndex)
{
    const std::string archive = ArchivePython();
    Handle h = ChargeEntreeZip(archive.c_str(), "META-INF/container.xml");
    EXPECT_EQ(Contenu(h), kContainer);
    LibereEntreeZip(h);
    h = ChargeEntreeZip(archive.c_str(), "score/a.xml");
    // Rebuilds what the script stored: 17 characters 1000 times, 17000 bytes. It is used again for
    // the load by index.
    std::string attendu;
    for (int i = 0; i < 1000; i++)
        attendu += "<score-partwise/>";
    EXPECT_EQ(Contenu(h), attendu);
    LibereEntreeZip(h);
    // A 0-byte entry is an empty handle, not a failure.
    h = ChargeEntreeZip(archive.c_str(), "empty.txt");
    // Stops the test on null, before the size is asked of the handle.
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(GetTailleHandle(h), 0);
    LibereEntreeZip(h);
    EXPECT_EQ(ChargeEntreeZip(archive.c_str(), "missing.xml"), nullptr);
    EXPECT_EQ(ChargeEntreeZip(archive.c_str(), "a.xml"), nullptr); // names are whole
    EXPECT_EQ(ChargeEntreeZip(TestPath("nothing.zip").c_str(), "a.xml"), nullptr);

    char nom[256] = "";
    h = ChargeEntreeZipParIndex(archive.c_str(), 1, nom);
    EXPECT_STREQ(nom, "score/a.xml");
    EXPECT_EQ(Contenu(h), attendu);
    LibereEntreeZip(h);
    // A folder entry writes nothing: an empty handle.
    h = ChargeEntreeZipParIndex(archive.c_str(), 3, nom);
    EXPECT_STREQ(nom, "dir/");
    EXPECT_EQ(Contenu(h), "");
    LibereEntreeZip(h);
    // Names that climb out of their folder or start at the root are refused.
    strcpy(nom, "unchanged");
    // Indexes 4 and 5 are ../evil.xml and /abs.xml. The marker text put in nom shows that a
    // refused entry does not hand its name back either.
    EXPECT_EQ(ChargeEntreeZipParIndex(archive.c_str(), 4, nom), nullptr);
    EXPECT_EQ(ChargeEntreeZipParIndex(archive.c_str(), 5, nom), nullptr);
    EXPECT_STREQ(nom, "unchanged");
    EXPECT_EQ(ChargeEntreeZipParIndex(archive.c_str(), 6, nom), nullptr); // index = count
    EXPECT_EQ(ChargeEntreeZipParIndex(archive.c_str(), -1, nom), nullptr);
}

TEST(ZipEntrees, AnArchiveMadeByZipLoads)
{
    const std::string dossier = TestPath("zipsrc");
    mkdir(dossier.c_str(), 0700);
    const std::string texte = "Zip's own archive\n";
    ASSERT_TRUE(WriteFileBytes(dossier + "/b.txt", texte.data(), texte.size()));
    const std::string archive = TestPath("zip.zip");
    int statut = -1;
    // The "sh" after the script becomes $0, so the folder is $1 and the archive $2. The cd makes
    // zip store the bare name b.txt, without the folder; because of it, a relative archive path
    // would be resolved inside that folder.
    RunProgram({"sh", "-c", "cd \"$1\" && zip -q -9 \"$2\" b.txt", "sh", dossier, archive}, &statut);
    ASSERT_EQ(statut, 0);
    Handle h = ChargeEntreeZip(archive.c_str(), "b.txt");
    EXPECT_EQ(Contenu(h), texte);
    LibereEntreeZip(h);
}

TEST(ZipEntrees, TruncatedArchivesAndOversizedEntriesAreRefused)
{
    const std::string archive = ArchivePython();
    std::vector<unsigned char> octets = ReadFileBytes(archive);
    // The cuts keep the first half, all but the last 10 bytes, and the first 30 bytes. The second
    // leaves the directory entries whole but breaks the 22-byte end record that leads to them.
    for (size_t coupe : {octets.size() / 2, octets.size() - 10, size_t(30)}) {
        const std::string tronque = TestPath("tronque.zip");
        ASSERT_TRUE(WriteFileBytes(tronque, octets.data(), coupe));
        EXPECT_EQ(ChargeEntreeZip(tronque.c_str(), "score/a.xml"), nullptr) << coupe;
        char nom[256];
        EXPECT_EQ(ChargeEntreeZipParIndex(tronque.c_str(), 0, nom), nullptr) << coupe;
    }
    // Damaged data inside an archive whose directory is whole: the CRC or
    // the inflater catches it.
    std::vector<unsigned char> abime = octets;
    const std::string xml = "<score-partwise/>";
    // The first match is the name in the entry's local header, since the central directory comes
    // after all the entries.
    for (size_t i = 0; i + 4 < abime.size(); i++)
        if (memcmp(&abime[i], "score/a.xml", 11) == 0) {
            // Skips the 11 bytes of the name and 10 more, then changes the next 30 bytes, offsets
            // 10 to 39 after the name. XOR with a nonzero value alters each byte it touches.
            for (size_t k = i + 11 + 10; k < i + 11 + 40 && k < abime.size(); k++)
                abime[k] ^= 0x55;
            // Stopping at the first match keeps the directory's copy of the name intact, so the
            // entry is still found and only its data is bad.
            break;
        }
    const std::string chemin = TestPath("abime.zip");
    ASSERT_TRUE(WriteFileBytes(chemin, abime.data(), abime.size()));
    EXPECT_EQ(ChargeEntreeZip(chemin.c_str(), "score/a.xml"), nullptr);

    // 300 MB of zeros in 300 KB: refused before anything is read.
    const std::string bombe = TestPath("bombe.zip");
    int statut = -1;
    Python("import sys, zipfile\n"
           "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
           "    with z.open('big.xml', 'w', force_zip64=True) as f:\n"
           "        block = bytes(1 << 20)\n"
           "        for i in range(300):\n"
           "            f.write(block)\n",
           bombe, &statut);
    // A missing archive would give null too, so the script must have succeeded for the refusal
    // below to mean anything.
    ASSERT_EQ(statut, 0);
    EXPECT_EQ(ChargeEntreeZip(bombe.c_str(), "big.xml"), nullptr);
}

TEST(ZipEntrees, WrittenEntriesPassUnzipAndCarryTheCommentAndDate)
{
    const std::string source = TestPath("source.xml");
    const std::string texte = "<score-partwise version=\"3.1\"/>\n";
    ASSERT_TRUE(WriteFileBytes(source, texte.data(), texte.size()));
    // A known modification time, 2021-03-04 05:06:08 local time.
    struct tm t = {};
    // Years count from 1900 and months from 0: 121 is 2021 and 2 is March.
    t.tm_year = 121;
    t.tm_mon = 2;
    t.tm_mday = 4;
    t.tm_hour = 5;
    t.tm_min = 6;
    // Zip dates keep seconds in steps of two, so an even value comes back exactly; 7 could not.
    t.tm_sec = 8;
    // A negative value lets mktime work out whether daylight saving time applies on that date.
    t.tm_isdst = -1;
    const time_t quand = mktime(&t);
    // The first item is the access time, the second the modification time.
    struct timespec temps[2] = {{quand, 0}, {quand, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, source.c_str(), temps, 0), 0);

    const std::string archive = TestPath("ecrit.zip");
    zipFile z = zipOpen(archive.c_str(), APPEND_STATUS_CREATE);
    ASSERT_NE(z, nullptr);
    const std::string memoire(20000, 'm');
    // With a null path the entry's bytes come from memory; the next call gives a path and no
    // buffer, so they come from the file.
    EXPECT_EQ(EcritFichierZip(z, nullptr, "memoire.txt", memoire.data(), (uint32_t)memoire.size()), 0);
    EXPECT_EQ(EcritFichierZip(z, source.c_str(), "score.xml", nullptr, 0), 0);
    // A source that cannot be read adds no entry.
    EXPECT_EQ(EcritFichierZip(z, TestPath("absent").c_str(), "absent.xml", nullptr, 0), -1);
    // The central directory is written on closing, so the archive can be read by other tools only
    // from here on.
    ASSERT_EQ(zipClose(z, nullptr), ZIP_OK);

    int statut = -1;
    const std::string test = RunProgram({"unzip", "-t", archive}, &statut);
    EXPECT_EQ(statut, 0) << test;
    const std::string info = RunProgram({"zipinfo", "-v", archive}, &statut);
    EXPECT_EQ(statut, 0);
    size_t n = 0;
    // Counts the occurrences of the comment, one for each of the two entries.
    for (size_t p = info.find("Zelvor Music File"); p != std::string::npos; p = info.find("Zelvor Music File", p + 1))
        n++;
    EXPECT_EQ(n, 2u) << info;
    EXPECT_NE(info.find("compression sub-type (deflation):               maximum"), std::string::npos) << info;
    const std::string lu = Python("import sys, zipfile\n"
                                  "z = zipfile.ZipFile(sys.argv[1])\n"
                                  "print(z.namelist())\n"
                                  "print(len(z.read('memoire.txt')), z.read('score.xml').decode(), end='')\n"
                                  "i = z.getinfo('score.xml')\n"
                                  "print(i.date_time, i.comment.decode(), i.compress_type)\n",
                                  archive, &statut);
    EXPECT_EQ(statut, 0);
    // The name list also shows that absent.xml left no entry. The score's own newline ends the
    // second line, as print adds none there; the final 8 is the deflate method.
    EXPECT_EQ(lu, "['memoire.txt', 'score.xml']\n20000 " + texte + "(2021, 3, 4, 5, 6, 8) Zelvor Music File 8\n");
    // Read back by us.
    Handle h = ChargeEntreeZip(archive.c_str(), "memoire.txt");
    EXPECT_EQ(Contenu(h), memoire);
    LibereEntreeZip(h);
}

TEST(ZipEntrees, TheDateOfAFile)
{
    DateFichierZip date;
    // Fills the structure with a value no real date has, so the year matches at the end only if
    // the call stored it.
    memset(&date, 0xFF, sizeof date);
    EXPECT_EQ(GetDateFichierZip("-", &date), 0);
    EXPECT_EQ(GetDateFichierZip(TestPath("absent").c_str(), &date), 0);
    const std::string dossier = TestPath("d");
    mkdir(dossier.c_str(), 0700);
    EXPECT_EQ(GetDateFichierZip((dossier + "/").c_str(), &date), 1);
    time_t maintenant = time(nullptr);
    struct tm t;
    localtime_r(&maintenant, &t);
    // The year is held as in struct tm, counted from 1900: 2021 would be 121.
    EXPECT_EQ(date.annees, (uint32_t)t.tm_year);
}

} // namespace

}  // namespace zip_entrees_test
