// Tutorial project files: fields read by their kinds, packed sections,
// refused versions, lengths that run past the file, and frames written
// back byte for byte.
#include "BreTutorielFichier.h"
#include "BreTutorielLecteur.h"
#include "TutorielTestSupport.h"

#include "BreCodeAR.h"
#include "BreAlertes.h"
#include "BreStyles.h"
#include "BreFenetreVideo.h"

#include "EntreesHostilesTestSupport.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <string.h>

namespace bre_tutoriel_fichier_test {

using namespace tutoriel_test;

// Writes small chunk files, loads them into a project and checks the frames and objects that
// result. Most inputs are lists of "name=kind:value" strings turned into a file by EcritZet; the
// later tests build a project in memory, write it, load it and write it again to compare the
// bytes. The wrapper zeroes the project before use and frees it at scope end, also when a load
// fails or an assertion leaves the test early. The write functions take no stream argument: they
// share one current output, which must be set before the first write and ended after the last.
struct Projet {
    ProjetTutoriel p;
    Projet() { memset(&p, 0, sizeof p); }
    ~Projet()
    {
        RemiseAZeroTutoriel(&p);
        LibereProjetTutoriel(&p);
    }
    FrameTutoriel &Frame(int i) { return *FrameTutorielA(&p, i); }
};

TEST(FichierTutoriel, AFileOfOnlyTheEndChunkLoadsNoFrame)
{
    Projet projet;
    EXPECT_TRUE(ChargeProjetTutoriel(&projet.p, EcritZet("vide.zet", {" end"}).c_str()));
    EXPECT_EQ(NombreFramesTutoriel(&projet.p), 0);
    EXPECT_EQ(projet.p.limiteFrames, kLimiteFramesTutoriel);
    // The one chunk is a four-byte name and a four-byte length of zero, 8 bytes in all.
    EXPECT_EQ(GetTotalProgressionTutoriel(), 8) << "the loader reports the file's size as its total";

    Projet absent;
    EXPECT_FALSE(ChargeProjetTutoriel(&absent.p, Temporaire("absent.zet").c_str()));
    // The default limit is in place even when the file cannot be opened.
    EXPECT_EQ(absent.p.limiteFrames, kLimiteFramesTutoriel);
}

TEST(FichierTutoriel, FieldsAreReadByTheirKinds)
{
    Projet projet;
    const std::string chemin = EcritZet(
        "champs.zet",
        {"entd", "xize=s:320", "yize=s:240", "crea=tn:300:a", "lang=s:7", "vers=s:2", "entf",
         "begf", "nbms=s:5000", "nblo=l:70000", "rfrc=r:10,20,30,40", "rfrb=b:4", "cptt=s:2",
         "what=len:0:", // unknown, empty: passed over
         "bego", "objt=s:3", "objr=r:1,2,3,4", "obpp=p:5,6", "ofnt=f:150:No Such Font Anywhere",
         "obkc=c:1,2,3", "endo",
         "bego", "ofnt=f:20:No Such Font Anywhere", "objd=x:48690a", "endo", "endf",
         " end"});
    ASSERT_TRUE(ChargeProjetTutoriel(&projet.p, chemin.c_str()));
    EXPECT_EQ(projet.p.largeur, 320);
    EXPECT_EQ(projet.p.hauteur, 240);
    // 254 characters kept of 300; the rest skipped so that "lang" reads.
    EXPECT_EQ(strlen(projet.p.createur), 254u);
    EXPECT_EQ(projet.p.langue, 7);
    ASSERT_EQ(NombreFramesTutoriel(&projet.p), 1);
    FrameTutoriel &f = projet.Frame(0);
    EXPECT_EQ(f.duree, 70000); // the long form replaces the short one
    // A rectangle in the file runs left, top, right, bottom, while a Rect initialiser runs top,
    // left, bottom, right.
    EXPECT_EQ(f.rectCurseur.left, 10);
    EXPECT_EQ(f.rectCurseur.top, 20);
    EXPECT_EQ(f.rectCurseur.right, 30);
    EXPECT_EQ(f.rectCurseur.bottom, 40);
    EXPECT_EQ(f.clic, 4);
    EXPECT_EQ(f.codage, 2);
    ASSERT_EQ(NombreObjetsFrame(&f), 2);
    const ObjetTutoriel &loupe = *ObjetTutorielA(&f, 0);
    EXPECT_EQ(loupe.genre, kObjetLoupe);
    EXPECT_EQ(loupe.rect.left, 1);
    EXPECT_EQ(loupe.rect.bottom, 4);
    // Points differ in the same way: the file gives h then v, a Point initialiser v then h.
    EXPECT_EQ(loupe.point1.h, 5);
    EXPECT_EQ(loupe.point1.v, 6);
    EXPECT_EQ(loupe.police, GetPoliceStandard(0)); // unknown name
    EXPECT_EQ(loupe.couleurFond.blue, 3);
    // No chunk above sets the justification, nor the size of the second object: 1 and 14 are
    // defaults.
    EXPECT_EQ(loupe.justification, 1);
    const ObjetTutoriel &bulle = *ObjetTutorielA(&f, 1);
    EXPECT_EQ(bulle.police, 20); // kept whatever its name
    EXPECT_EQ(bulle.taille, 14);
    ASSERT_NE(bulle.donnees, nullptr);
    EXPECT_EQ(std::string(*bulle.donnees, GetTailleHandle(bulle.donnees)), "Hi\n");
}

TEST(FichierTutoriel, PackedSectionsYieldTheirFramesInPlace)
{
    // A stored section from the writer, and a packed one made here.
    const std::string interieur = EcritZet(
        "interieur.zet", {"begf", "nbms=s:4", "endf", "begf", "nbms=s:5", "endf", "zipe"});
    // The whole inner file is packed, including its closing "zipe", which stands where a plain
    // file has " end".
    std::vector<uint8_t> flux = LitFichier(interieur);
    Handle paquet = EncodeAR(flux.data(), (uint32_t)flux.size());
    ASSERT_NE(paquet, nullptr);
    std::string hexa;
    char b[3];
    for (Size i = 0; i < GetTailleHandle(paquet); i++) {
        // Without the cast a byte such as 0x80 would be sign-extended where char is signed, print
        // as ffffff80 and be cut to "ff" by the three-byte buffer.
        snprintf(b, sizeof b, "%02x", (uint8_t)(*paquet)[i]);
        hexa += b;
    }
    DisposeHandleMem(paquet);

    Projet projet;
    const std::string chemin =
        EcritZet("paquets.zet", {"begf", "nbms=s:1", "endf", "[", "begf", "nbms=s:2", "endf", "begf", "nbms=s:3",
                                 "endf", "]", "zipb=x:" + hexa, "begf", "nbms=s:6", "endf", " end"});
    ASSERT_TRUE(ChargeProjetTutoriel(&projet.p, chemin.c_str()));
    ASSERT_EQ(NombreFramesTutoriel(&projet.p), 6);
    // Durations were numbered in file order: 1 plain, 2 and 3 between the brackets, 4 and 5
    // packed, 6 plain. A section appended at the end or read twice would break the sequence.
    for (int i = 0; i < 6; i++)
        EXPECT_EQ(projet.Frame(i).duree, i + 1) << "frame " << i;
    // Nothing is left in the temporary folder.
    DIR *d = opendir(getenv("TMPDIR"));
    ASSERT_NE(d, nullptr);
    while (dirent *e = readdir(d))
        EXPECT_STRNE(e->d_name, "loadzip.tmp");
    closedir(d);
}

TEST(FichierTutoriel, ATooRecentVersionStopsAfterItsHeaderWithOneAlert)
{
    // The header comes after a complete frame on purpose: that frame is kept, the one behind the
    // header is not read, and the load still returns true.
    Projet projet;
    const std::string chemin = EcritZet("recent.zet", {"begf", "nbms=s:1", "endf", "entd", "vers=s:3", "entf",
                                                       "begf", "nbms=s:2", "endf", " end"});
    // The report count runs on across tests, so only its increase is compared.
    const int32_t avant = GetNbRapportsErreurs();
    EXPECT_TRUE(ChargeProjetTutoriel(&projet.p, chemin.c_str()));
    EXPECT_EQ(GetNbRapportsErreurs() - avant, 1);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "This tutorial file is too recent. Please update your plug-in"),
              nullptr);
    ASSERT_EQ(NombreFramesTutoriel(&projet.p), 1);
    EXPECT_EQ(projet.Frame(0).duree, 1);
}

TEST(FichierTutoriel, LengthsPastTheEndOfTheFileAllocateNothing)
{
    // "len:N:hex" states a length of N but writes only the bytes given. The lengths reach both
    // sides of the signed 32-bit limit: 2000000000 stays positive in an int32_t, while 4294967280
    // would turn into -16.
    struct Cas {
        const char *nom;
        std::vector<std::string> chunks;
    } cas[] = {
        {"image", {"begf", "nbms=s:7", "rwdt=len:4294967280:0102", "endf", " end"}},
        {"sprite", {"begf", "nbms=s:7", "frcd=len:100000:00", " end"}},
        {"objet", {"begf", "nbms=s:7", "bego", "objd=len:2000000000:41", "endo", "endf", " end"}},
        {"paquet", {"begf", "nbms=s:7", "endf", "zipb=len:3000000000:0000", " end"}},
        {"inconnu", {"begf", "nbms=s:7", "endf", "junk=len:4294967295:", " end"}},
    };
    for (const Cas &c : cas) {
        Projet projet;
        const std::string chemin = EcritZet("long.zet", c.chunks);
        entrees_hostiles::ChronoCalcul chrono;
        EXPECT_TRUE(ChargeProjetTutoriel(&projet.p, chemin.c_str())) << c.nom;
        EXPECT_LT(chrono.Secondes(), 5.0) << c.nom;
        // The "sprite" case has no "endf", yet its frame counts: a frame exists from its "begf"
        // on.
        ASSERT_EQ(NombreFramesTutoriel(&projet.p), 1) << c.nom;
        EXPECT_EQ(projet.Frame(0).duree, 7) << c.nom;
        EXPECT_EQ(projet.Frame(0).image, nullptr) << c.nom;
        EXPECT_EQ(projet.Frame(0).curseur, nullptr) << c.nom;
    }
}

TEST(FichierTutoriel, ManyFramesOrObjectsLoadInTimeLinearInTheFile)
{
    // 300000 empty frames, then one frame of 300000 empty objects: 4.8 MB
    // each, chunks of 8 bytes.
    struct Cas {
        // Each unit is two empty chunks, 16 bytes. It holds zero bytes, so it is written with an
        // explicit size and never measured as a C string.
        const char *nom, *unite;
        bool objets;
    } cas[] = {{"frames", "begf\0\0\0\0endf\0\0\0\0", false}, {"objets", "bego\0\0\0\0endo\0\0\0\0", true}};
    for (const Cas &c : cas) {
        const std::string chemin = Temporaire("beaucoup.zet");
        FILE *f = fopen(chemin.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        // Objects belong to a frame, so this case wraps all of them in a single one.
        if (c.objets)
            fwrite("begf\0\0\0\0", 1, 8, f);
        for (int i = 0; i < 300000; i++)
            fwrite(c.unite, 1, 16, f);
        if (c.objets)
            fwrite("endf\0\0\0\0", 1, 8, f);
        fwrite(" end\0\0\0\0", 1, 8, f);
        fclose(f);
        Projet projet;
        entrees_hostiles::ChronoCalcul chrono;
        EXPECT_TRUE(ChargeProjetTutoriel(&projet.p, chemin.c_str())) << c.nom;
        // A walk over the earlier items at each insertion would take about 300000 * 300000 / 2, or
        // 45 billion, steps and miss this bound.
        EXPECT_LT(chrono.Secondes(), 5.0) << c.nom;
        // Frames past the player's limit are of no use.
        EXPECT_EQ(NombreFramesTutoriel(&projet.p), c.objets ? 1 : kLimiteFramesTutoriel) << c.nom;
    }
}

// A project of two frames with a bubble and a score object, built the way
// an authoring tool would.
static void ConstruitProjet(ProjetTutoriel *p)
{
    p->largeur = 8;
    p->hauteur = 4;
    for (int i = 0; i < 2; i++) {
        // A position past the end appends: the calls return 0, then 1.
        ASSERT_EQ(InsereFrameTutoriel(p, kLimiteFramesTutoriel), i);
        // Run-length data for the 8 x 4 picture: the length 64 (32 words of 2 bytes), the marker
        // 0x80 0, then 31 followers of the word 0x1234, or 0x1235 in the second frame.
        const uint8_t image[] = {0, 0, 0, 64, 0x80, 0, 31, 0x12, (uint8_t)(0x34 + i)};
        // A monochrome sprite for the 1 x 1 rectangle below: a zero kind byte, one AND byte, one
        // XOR byte.
        const uint8_t sprite[] = {0, 0x7F, 0x80};
        const Rect r = {(int16_t)(10 * i), 3, (int16_t)(10 * i + 1), 4};
        ASSERT_EQ(SetDataFrame(p, i, image, sizeof image, sprite, &r, sizeof sprite, (uint8_t)(i + 1)), 1);
    }
    FrameTutoriel *f = FrameTutorielA(p, 1);
    // Above 32000, so that both duration chunks are written.
    f->duree = 70000;
    f->attribut = 9;
    int32_t o = AjouteObjetTutoriel(f);
    FixeTexteObjet(f, o, "Click here");
    ObjetTutorielA(f, o)->rect = Rect{5, 6, 50, 120};
    ObjetTutorielA(f, o)->point1 = Point{70, 30};
    o = AjouteObjetTutoriel(f);
    ObjetTutorielA(f, o)->genre = kObjetSon;
    FixeDonneesObjet(f, o, "\x01\x02\x03", 3);
    CalculeDestinationsCurseur(p);
}

static void EcritProjet(ProjetTutoriel *p, const std::string &chemin)
{
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    // The calls below write to this stream. It stays set until FermeFluxTutoriel, and the error
    // flag is read before that.
    FixeFluxTutoriel(f);
    EcritEnteteChunk(TELO_FOURCC('e', 'n', 't', 'd'), 0);
    EcritChunkShort(TELO_FOURCC('x', 'i', 'z', 'e'), p->largeur);
    EcritChunkShort(TELO_FOURCC('y', 'i', 'z', 'e'), p->hauteur);
    EcritChunkShort(TELO_FOURCC('v', 'e', 'r', 's'), 2);
    EcritEnteteChunk(TELO_FOURCC('e', 'n', 't', 'f'), 0);
    for (int32_t i = 0; i < NombreFramesTutoriel(p); i++)
        EXPECT_TRUE(EcritFrameTutoriel(p, i));
    EcritEnteteChunk(TELO_FOURCC(' ', 'e', 'n', 'd'), 0);
    EXPECT_FALSE(ErreurEcritureTutoriel());
    FermeFluxTutoriel();
}

TEST(FichierTutoriel, AWrittenProjectReadsBackAndWritesTheSameBytes)
{
    Projet source;
    ConstruitProjet(&source.p);
    const std::string premier = Temporaire("premier.zet"), second = Temporaire("second.zet");
    EcritProjet(&source.p, premier);

    Projet relu;
    ASSERT_TRUE(ChargeProjetTutoriel(&relu.p, premier.c_str()));
    ASSERT_EQ(NombreFramesTutoriel(&relu.p), 2);
    EXPECT_EQ(relu.Frame(1).duree, 70000);
    EXPECT_EQ(relu.Frame(1).attribut, 9);
    // The cursor of frame 0 heads for the rectangle of frame 1, whose top is 10 * 1.
    EXPECT_EQ(relu.Frame(0).destCurseur.top, 10);
    ASSERT_EQ(NombreObjetsFrame(&relu.Frame(1)), 2);
    EXPECT_EQ(ChercheObjetSon(&relu.Frame(1)), 1);
    EcritProjet(&relu.p, second);
    const std::vector<uint8_t> a = LitFichier(premier), b = LitFichier(second);
    // Comparing whole files covers each chunk written, with no list of fields to keep up to date.
    EXPECT_EQ(a, b);

    // A duration above 32000 goes out as "nbms" 32000 and "nblo" itself.
    const uint8_t nbms[] = {'n', 'b', 'm', 's', 0, 0, 0, 2, 0x7D, 0x00};
    // Values are big-endian: 32000 is 0x7D00 and 70000 is 0x00011170.
    const uint8_t nblo[] = {'n', 'b', 'l', 'o', 0, 0, 0, 4, 0, 1, 0x11, 0x70};
    const std::string s(a.begin(), a.end());
    EXPECT_NE(s.find(std::string((const char *)nbms, sizeof nbms)), std::string::npos);
    EXPECT_NE(s.find(std::string((const char *)nblo, sizeof nblo)), std::string::npos);

    // tools/zetdump names the chunks and their values.
    std::string dump;
    // Without the variable, the script is looked for from the current directory.
    const char *src = getenv("BREVANO_SOURCE_DIR");
    ASSERT_EQ(RunCommand({"python3", std::string(src ? src : ".") + "/tools/zetdump", premier}, &dump), 0);
    EXPECT_NE(dump.find("\n  nbms 32000\n  nblo 70000\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  rfrc left 3 top 10 right 4 bottom 11\n"), std::string::npos) << dump;
    EXPECT_NE(dump.find("    objt 2\n"), std::string::npos) << dump;

    // The memory sink takes the same bytes as the file.
    Handle puits = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    FixeHandleEcriture(puits);
    EXPECT_TRUE(EcritFrameTutoriel(&relu.p, 1));
    // Passing null ends the diversion to the handle and returns the number of bytes written; that
    // count, not the handle's size, bounds the frame.
    const int32_t n = FixeHandleEcriture(nullptr);
    const std::string frame1(*puits, (size_t)n);
    EXPECT_NE(s.find(frame1), std::string::npos);
    // The explicit 8 keeps the zero length bytes, at which a C string would stop.
    EXPECT_EQ(frame1.substr(0, 8), std::string("begf\0\0\0\0", 8));
    DisposeHandleMem(puits);
}

TEST(FichierTutoriel, AFrameThatCannotBeWrittenIsReported)
{
    Projet source;
    ConstruitProjet(&source.p);
    // On Linux this device opens normally but refuses each write as if the disk were full.
    FILE *plein = fopen("/dev/full", "wb");
    ASSERT_NE(plein, nullptr);
    // With buffering, the small writes would appear to succeed until a later flush and the frame
    // would be reported as written. The call must come before any output on the stream.
    setvbuf(plein, nullptr, _IONBF, 0);
    FixeFluxTutoriel(plein);
    EXPECT_FALSE(EcritFrameTutoriel(&source.p, 1));
    FermeFluxTutoriel();
}

}  // namespace bre_tutoriel_fichier_test
