// The sound base built from the General MIDI soundfont beside the program,
// installed and scanned as at start-up, and mkbase on damaged soundfonts.
#include "BaseSon.h"
#include "BreDriverNum.h"
#include "BreFiles.h"
#include "ChildProcess.h"
#include "KitAnglaisTestSupport.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"
#include "Memory.h"
#include "Paths.h"
#include "BreDossiers.h"
#include "BreProgression.h"
#include "TeloTypes.h"
#include "Resources.h"
#include "SCVTDGIT.h"
#include "SoundFontTestSupport.h"
#include "TestSupport.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace mkbase_test {

namespace
{

void UseScratchFolders()
{
    setenv("WTELO", (std::string(getenv("BREVANO_BINARY_DIR")) + "/Wtelo").c_str(), 1);
    ASSERT_EQ(chdir(TestPath("").c_str()), 0);
}

std::string Binaire() { return getenv("BREVANO_BINARY_DIR"); }
std::string DossierUtilisateur() { return std::string(GetDossierReglages()) + "REDedor/"; }

void Demarre()
{
    UseScratchFolders();
    FixeDossierInstallation(Binaire().c_str());
    InitCheminDigitUser();
    ASSERT_TRUE(FermeBaseSon());
}

uint16_t BE16(const uint8_t *p) { return (uint16_t)(p[0] << 8 | p[1]); }

TEST(SoundBase, FreshHomeCopiesOpensAndScansTheGeneralMidiBase)
{
    // The base's sounds are named by the kit as the scan lists them.
    ASSERT_TRUE(OuvreKitAnglaisInstalle());
    Demarre();
    char description[600];
    EXPECT_STREQ(GetDescriptionBaseSon(description), "Cobalt.sdb (Vers 1.0.0)");
    struct stat st;
    EXPECT_EQ(stat((DossierUtilisateur() + "Cobalt.sdb/Melodic.rsr").c_str(), &st), 0);
    EXPECT_EQ(stat((DossierUtilisateur() + "GMParams.rsr").c_str(), &st), 0);
    // 128 pitched base sounds 0, 100 ... 12700; the kit's sounds above.
    for (int p = 0; p < 128; p++) {
        int16_t i = ChercheSonBase(p * 100);
        ASSERT_GE(i, 0) << p;
        EXPECT_EQ(+GetSonIndex(i).genre, (uint32_t)kGenreSon) << p;
        EXPECT_GE(+GetSonIndex(i).indexFichier, 0) << p;
    }
    EXPECT_STREQ(GetSonIndex(ChercheSonBase(7300)).nom, "Flute");
    int percussions = 0;
    for (int16_t i = 0; i < GetNbSonsBase(); i++)
        percussions += GetNumeroSonIndex(i) >= kPremierSonPercussion;
    EXPECT_GE(percussions, 40);
    EXPECT_GE(ChercheSonBase(20000 + 36), 0); // bass drum of the standard kit
    char nom[kLongueurNomSon];
    GetNomNoteKit(20000 + 38, nom);
    EXPECT_STREQ(nom, "Acoustic Snare");

    // The flute's template: layers in ascending top key, each a header-only
    // 'son ' whose chunk in 07300.rsd unpacks to 16-bit samples.
    ASSERT_TRUE(UtiliseFichierSon(7300));
    Handle t = Get1Resource(TELO_FOURCC('D', 'g', 'i', 'g'), 7300);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(GetTailleHandle(t), 4700);
    const uint8_t *d = (const uint8_t *)*t;
    int couches = (int16_t)BE16(d + 90);
    ASSERT_GE(couches, 1);
    int numero = (int16_t)BE16(d + 92);
    Handle son = Get1Resource(TELO_FOURCC('s', 'o', 'n', ' '), (int16_t)numero);
    ASSERT_NE(son, nullptr);
    EXPECT_EQ(((const uint8_t *)*son)[18] | ((const uint8_t *)*son)[21], 0); // length 0
    EXPECT_EQ(BE16(d + 92 + 18 * couches + 2), 9999);                        // first empty layer
    ReleaseResource(son);
    ReleaseResource(t);
    std::vector<unsigned char> rsd = ReadFileBytes(Binaire() + "/REDedor/Cobalt.sdb/07300.rsd");
    ASSERT_GE(rsd.size(), 6u + 22u);
    EXPECT_EQ(BE16(rsd.data()), numero);
    uint32_t n = (uint32_t)rsd[2] << 24 | rsd[3] << 16 | rsd[4] << 8 | rsd[5];
    ASSERT_LE(6 + n, rsd.size());
    Handle chunk = NewHandleMem((Size)n + 2, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*chunk, &rsd[6], n);
    EchantillonDgit e;
    uint8_t *h = (uint8_t *)*chunk;
    e.compactage = BE16(h);
    e.nbBits = BE16(h + 2);
    e.frequence = (uint32_t)BE16(h + 4) << 16 | BE16(h + 6);
    e.noteRacine = h[8];
    e.noteHaute = h[9];
    e.debutBoucle = (int32_t)((uint32_t)BE16(h + 10) << 16 | BE16(h + 12));
    e.finBoucle = (uint32_t)BE16(h + 14) << 16 | BE16(h + 16);
    e.longueur = (uint32_t)BE16(h + 18) << 16 | BE16(h + 20);
    EXPECT_EQ(+e.compactage, kCompacteMLAP | kCompacteGrandBoutien);
    EXPECT_EQ(+e.nbBits, 16);
    EXPECT_GT(+e.longueur, 0u);
    memcpy(h, &e, sizeof e);
    Handle plat = CvtBuffDugit(chunk, 16, e.frequence, 0);
    ASSERT_NE(plat, nullptr);
    EXPECT_EQ(GetTailleHandle(plat), (Size)(24 + 2 * e.longueur));
    DisposeHandleMem(plat);
    DisposeHandleMem(chunk);

    // A second start keeps the scan cache.
    std::string cache = DossierUtilisateur() + "Cache/Cobalt-FileCache.dat";
    ASSERT_EQ(stat(cache.c_str(), &st), 0);
    struct timespec vieux[2] = {{1000000000, 0}, {1000000000, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, cache.c_str(), vieux, 0), 0);
    ASSERT_TRUE(FermeBaseSon());
    ASSERT_EQ(stat(cache.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtime, 1000000000);
    EXPECT_STREQ(GetSonIndex(ChercheSonBase(7300)).nom, "Flute");
}

TEST(SoundBase, MkbaseBuildsASmallSoundfontAndKeepsAnUnchangedBase)
{
    ASSERT_EQ(LanceMkbase(PetitSoundFont().Octets()), 0);
    std::string sdb = TestPath("out/REDedor/Cobalt.sdb/");
    for (const char *f : {"../GMParams.rsr", "Cobalt.rsr", "Melodic.rsr", "Drums.rsl", "07300.rsd"})
        EXPECT_EQ(access((sdb + f).c_str(), F_OK), 0) << f;
    // Sound 7300 and the kit's two keys, read back through the scan.
    UseScratchFolders();
    ASSERT_EQ(chdir(sdb.c_str()), 0);
    InitListeKits();
    ASSERT_TRUE(ScanneFichierBase("Melodic.rsr", 0, 0));
    ASSERT_TRUE(ScanneFichierBase("Drums.rsl", 0, 0));
    EXPECT_EQ(GetNbSonsBase(), 3);
    EXPECT_GE(ChercheSonBase(7300), 0);
    EXPECT_GE(ChercheSonBase(20035), 0);
    EXPECT_GE(ChercheSonBase(20036), 0);
    EXPECT_EQ(GetNbKits(), 11);
    LibereTablesBase();
    // Unchanged soundfont: the base is kept as it is.
    struct stat avant, apres;
    ASSERT_EQ(stat((sdb + "Melodic.rsr").c_str(), &avant), 0);
    ASSERT_EQ(LanceMkbase({}), 0);
    ASSERT_EQ(stat((sdb + "Melodic.rsr").c_str(), &apres), 0);
    EXPECT_EQ(avant.st_ino, apres.st_ino);
}

// A soundfont with a soft and a loud layer gives a sound with two velocity
// groups: each sounds alone over its own velocities, at the note's velocity,
// so that a soft and a loud note play different samples.
TEST(SoundBase, MkbaseKeepsTheSoundfontsVelocityLayers)
{
    PetitSoundFont sf;
    sf.velocites = true;
    ASSERT_EQ(LanceMkbase(sf.Octets()), 0);
    UseScratchFolders();
    int16_t ref = OpenResFile(TestPath("out/REDedor/Cobalt.sdb/Melodic.rsr").c_str());
    ASSERT_GT(ref, 0);
    UseResFile(ref);
    Handle t = Get1Resource(TELO_FOURCC('D', 'g', 'i', 'g'), 7300);
    ASSERT_NE(t, nullptr);
    const uint8_t *d = (const uint8_t *)*t;
    ASSERT_EQ((int16_t)BE16(d + 90), 2);
    EXPECT_EQ(d[74], 1) << "velocity mode 1: velocity layers";
    uint8_t octets[14];
    memcpy(octets, d + 75, 14);
    int racines[2] = {0, 0};
    for (int k = 0; k < 2; k++) {
        const uint8_t *couche = d + 92 + 18 * k;
        EXPECT_EQ(couche[14], k) << "layer " << k << " is velocity group " << k;
        Handle son = Get1Resource(TELO_FOURCC('s', 'o', 'n', ' '), (int16_t)BE16(couche));
        ASSERT_NE(son, nullptr);
        racines[k] = ((const uint8_t *)*son)[8];
        EXPECT_EQ(((const uint8_t *)*son)[9], 127) << "each group's top layer serves every key";
        ReleaseResource(son);
    }
    EXPECT_EQ(racines[0], 60);
    EXPECT_EQ(racines[1], 72);
    ReleaseResource(t);
    CloseResFile(ref);
    // The level each group sounds at: -1 starts no voice.
    const struct {
        int velocite;
        int niveaux[4];
    } cas[] = {{1, {1, -1, -1, -1}}, {30, {30, -1, -1, -1}}, {63, {63, -1, -1, -1}},
               {64, {-1, 64, -1, -1}}, {110, {-1, 110, -1, -1}}, {127, {-1, 127, -1, -1}}};
    for (const auto &c : cas)
        for (int g = 0; g < 4; g++)
            EXPECT_EQ(VelociteGroupe(g, c.velocite, octets), c.niveaux[g]) << "velocity " << c.velocite << " group " << g;
}

TEST(SoundBase, MkbaseRefusesDamagedSoundfonts)
{
    PetitSoundFont echantillon, instrument, generateur, donnees;
    echantillon.echantillon = 7;   // no such sample header
    instrument.instrument = 9;     // no such instrument
    generateur.genKit = 40;        // generators past the list
    donnees.finEchantillon = 5000; // sample past the sample data: skipped
    std::vector<unsigned char> coupe = PetitSoundFont().Octets();
    coupe.resize(coupe.size() / 2);
    std::vector<unsigned char> gonfle = PetitSoundFont().Octets();
    gonfle[16] = 0xF0; // the sdta list runs past the file
    gonfle[19] = 0x7F;
    const std::vector<unsigned char> cas[] = {{'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
                                              coupe,
                                              gonfle,
                                              echantillon.Octets(),
                                              instrument.Octets(),
                                              generateur.Octets()};
    for (const auto &o : cas)
        EXPECT_EQ(LanceMkbase(o), 1);
    struct stat st;
    EXPECT_NE(stat(TestPath("out/REDedor").c_str(), &st), 0);
    // Sample bounds are checked too: the damaged sample is left out.
    EXPECT_EQ(LanceMkbase(donnees.Octets(), "out2/REDedor"), 0);
    std::vector<unsigned char> rsd = ReadFileBytes(TestPath("out2/REDedor/Cobalt.sdb/07300.rsd"));
    EXPECT_TRUE(rsd.empty());
}

} // namespace

}  // namespace mkbase_test
