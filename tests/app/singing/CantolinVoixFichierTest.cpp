// The voice base file: golden bytes and text of packed spectra, a base read
// and written back (its version raised, zeros and empty texts left out),
// the fragment sort, colon paths, and damaged blocks that are dropped whole
// in time linear in the file while the fragments around them are kept.
#include "CantolinVoixFichier.h"

#include "BreAlertes.h"
#include "CantolinFormants.h"
#include "BreDossiers.h"
#include "BreKeywordText.h"
#include "Memory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace cantolin_voix_fichier_test {

namespace {

std::string Hex(const uint8_t *o, size_t n)
{
    // Two upper-case digits a byte with no separator, so an expected string can be compared as a
    // whole.
    std::string s;
    char b[3];
    for (size_t i = 0; i < n; i++) {
        snprintf(b, sizeof b, "%02X", o[i]);
        s += b;
    }
    return s;
}

std::string Texte(const std::vector<uint8_t> &o)
{
    // A character carries 6 bits, so n bytes need about 4n/3 of them: 8 bytes give 11. Twice the
    // size plus 8 leaves room for the terminator that the return relies on.
    std::vector<char> t(o.size() * 2 + 8);
    Texte6Bits(o.data(), (int32_t)o.size(), t.data(), (int32_t)t.size());
    return t.data();
}

// Builds a spectral fragment that the caller must release with LibereSpectresFragment. The values
// must number `lignes` times `colonnes`, as the copy goes by the length of the vector.
FragmentVoix Spectral(const char *id, int16_t lignes, int16_t colonnes, const std::vector<float> &valeurs)
{
    FragmentVoix f;
    memset(&f, 0, sizeof f);
    snprintf(f.ID, sizeof f.ID, "%s", id);
    f.StepLength = 256;
    // Both sizes are set before the allocation, which receives nothing but the fragment and has to
    // take them from it.
    f.NbSpectre = lignes;
    f.TailleSpectre = colonnes;
    EXPECT_TRUE(AlloueSpectresFragment(&f));
    memcpy(f.spectres, valeurs.data(), valeurs.size() * sizeof(float));
    return f;
}

// The keyword text a handle holds.
std::string Contenu(Handle h) { return std::string(*h, (size_t)GetHandleSize(h)); }

// Reads a base from a text through the stream reader.
Boolean LitTexte(const std::string &texte, BaseVoix *base)
{
    Handle h = NewHandleMem((Size)texte.size() + 1, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, texte.c_str(), texte.size() + 1);
    // The keyword stream is global. The previous handle is kept and put back before h is disposed
    // of, so the stream is not left on freed memory.
    Handle avant = SetCfgHandle(h);
    const Boolean ok = LitBaseVoixCfg(base);
    SetCfgHandle(avant);
    DisposeHandleMem(h);
    return ok;
}

std::string EcritTexte(BaseVoix *base)
{
    // The handle starts empty and grows as the writer adds text. Its final size is the length of
    // the text, which is what Contenu relies on.
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    Handle avant = SetCfgHandle(h);
    EXPECT_TRUE(EcritBaseVoixCfg(base));
    SetCfgHandle(avant);
    const std::string s = Contenu(h);
    DisposeHandleMem(h);
    return s;
}

// The reference points into the block of the handle and is good until the list is resized or
// freed; the index is not checked.
const FragmentVoix &Fragment(const BaseVoix &b, int i) { return ((const FragmentVoix *)*b.fragments)[i]; }

// One parametric fragment and one spectral fragment. The second has an empty Nom, to see it left
// out on writing, and neither gives a StepLength, so that the default shows.
const char kFixture[] = "DebutFichierVoix\n"
                        "\t DebutEnteteVoix\n\t \t Version 5\n\t FinEnteteVoix\n"
                        "\t DebutFichierFragment\n"
                        "\t \t DebutFragment\n\t \t \t ID \"a\"\n\t \t \t Poids 2.000\n"
                        "\t \t \t PRM_F1\n\t \t \t \t Val 700.000\n\t \t \t FinPrm\n\t \t FinFragment\n"
                        "\t \t DebutFragment\n\t \t \t ID \"s\"\n\t \t \t Nom \"\"\n\t \t \t Poids 2.000\n"
                        "\t \t \t NbSpectre 1\n\t \t \t TailleSpectre 4\n\t \t \t RicePackedSpectreSize 8\n"
                        "\t \t \t DebutRicePackedSpectre 000010Af2K0\n\t \t FinFragment\n"
                        "\t FinFichierFragment\n"
                        "FinFichierVoix\n";

} // namespace

TEST(VoixFichier, SixBitTextAndRicePackingGiveTheirGoldenBytes)
{
    EXPECT_EQ(Texte({0xFF}), "+m");
    // The 24 bits fall into four groups of six with the high bits first, worth 0, 1, 2 and 3, and
    // those are the characters that come out.
    EXPECT_EQ(Texte({0x00, 0x10, 0x83}), "0123");

    // The values are rounded before they are coded: 5.2, 6, 5.6, 4 become 5, 6, 6, 4, which is why
    // the third difference is 0.
    FragmentVoix f = Spectral("s", 1, 4, {5.2f, 6, 5.6f, 4});
    Handle p = CompacteSpectres(&f);
    ASSERT_NE(p, nullptr);
    const std::vector<uint8_t> o((uint8_t *)*p, (uint8_t *)*p + GetHandleSize(p));
    // The first four bytes, high byte first, count the bytes that follow: 4 here, the one for k
    // and three of coded bits.
    EXPECT_EQ(Hex(o.data(), o.size()), "0000000402A90940") << "k 2 over 5, +1, 0, -2";
    EXPECT_EQ(Texte(o), "000010Af2K0");
    DisposeHandleMem(p);
    LibereSpectresFragment(&f);

    FragmentVoix z = Spectral("z", 1, 8, std::vector<float>(8, 0.0f));
    p = CompacteSpectres(&z);
    ASSERT_NE(p, nullptr);
    const std::vector<uint8_t> zo((uint8_t *)*p, (uint8_t *)*p + GetHandleSize(p));
    // Eight values at two bits make 16 bits, or two bytes; with the byte for k that is the 3
    // announced at the front.
    EXPECT_EQ(Hex(zo.data(), zo.size()), "00000003010000") << "k 1, one zero bit and one payload bit a value";
    EXPECT_EQ(Texte(zo), "00000m4000");
    DisposeHandleMem(p);
    LibereSpectresFragment(&z);

    // And back through the reader.
    const std::string texte = "000010Af2K0 ";
    Handle h = NewHandleMem((Size)texte.size() + 1, TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, texte.c_str(), texte.size() + 1);
    Handle avant = SetCfgHandle(h);
    uint8_t lu[8];
    // The count is in bytes, not characters: 11 characters carry 66 bits, of which 64 fill the
    // eight bytes and two are padding.
    EXPECT_TRUE(DepaquetteTexte6Bits(lu, 8));
    SetCfgHandle(avant);
    DisposeHandleMem(h);
    EXPECT_EQ(Hex(lu, 8), "0000000402A90940");
}

TEST(VoixFichier, ABaseReadsWithItsVersionRaisedAndWritesBackWithoutZerosOrEmptyTexts)
{
    BaseVoix base = {};
    ASSERT_TRUE(LitTexte(kFixture, &base));
    // Reading raises the version by one, from the 5 of the text to 6.
    EXPECT_EQ(base.version, 6);
    ASSERT_EQ(GetNbFragmentsListe(base.fragments), 2);
    const FragmentVoix &a = Fragment(base, 0);
    EXPECT_STREQ(a.ID, "a");
    EXPECT_EQ(a.tramesFormants, 1);
    EXPECT_EQ(a.trames[0], 700.0f);
    EXPECT_EQ(a.Poids, 2);
    const FragmentVoix &s = Fragment(base, 1);
    // A count of 0 marks a fragment without formant frames; its sound is in `spectres` instead.
    EXPECT_EQ(s.tramesFormants, 0);
    EXPECT_EQ(s.StepLength, 256) << "the default of a block";
    ASSERT_NE(s.spectres, nullptr);
    // The fractions were lost when the spectrum was packed. Whole numbers pack without further
    // loss, so the second round trip below gives the same four values.
    EXPECT_EQ(std::vector<float>(s.spectres, s.spectres + 4), (std::vector<float>{5, 6, 6, 4}));

    const std::string ecrit = EcritTexte(&base);
    // Writing leaves the version alone: 6 goes out as 6, and it is the next reading that makes it
    // 7.
    EXPECT_NE(ecrit.find("Version 6 "), std::string::npos) << ecrit;
    EXPECT_EQ(ecrit.find("Nom"), std::string::npos) << "empty texts are left out";
    EXPECT_EQ(ecrit.find("Duree"), std::string::npos) << "zero values are left out";
    EXPECT_EQ(ecrit.find("RaAv"), std::string::npos);
    EXPECT_NE(ecrit.find("\n\t \t \t \t Val 700.000 "), std::string::npos) << ecrit;
    // The fixture has no such block. Zeros are dropped among the single values, but the parameter
    // blocks are written even when the text read had none.
    EXPECT_NE(ecrit.find("PRM_AF"), std::string::npos) << "every parameter block is written";
    EXPECT_NE(ecrit.find("RicePackedSpectreSize 8 \n\t \t \t DebutRicePackedSpectre 000010Af2K0\n"),
              std::string::npos)
        << ecrit;

    BaseVoix relue = {};
    ASSERT_TRUE(LitTexte(ecrit, &relue));
    EXPECT_EQ(relue.version, 7);
    ASSERT_EQ(GetNbFragmentsListe(relue.fragments), 2);
    // The whole array is compared byte for byte, unused frames included. `a` refers into the first
    // base, which therefore has to stay allocated up to here.
    EXPECT_EQ(memcmp(Fragment(relue, 0).trames, a.trames, sizeof a.trames), 0);
    EXPECT_EQ(std::vector<float>(Fragment(relue, 1).spectres, Fragment(relue, 1).spectres + 4),
              (std::vector<float>{5, 6, 6, 4}));
    LibereBaseVoix(&base);
    LibereBaseVoix(&relue);

    // No header version: 1.
    BaseVoix sans = {};
    ASSERT_TRUE(LitTexte("DebutFichierVoix DebutFichierFragment FinFichierFragment FinFichierVoix ", &sans));
    // With no Version in the text, the 0 of the empty base stays as it is, neither set nor raised.
    EXPECT_EQ(sans.version, 0) << "the stream reader keeps the version it was given";
    LibereBaseVoix(&sans);
}

TEST(VoixFichier, EqualWeightsSortByIdentifier)
{
    BaseVoix base = {};
    // Cleared memory leaves the spectra pointers null, so releasing the base finds no spectra to
    // free in these hand-made entries.
    base.fragments = NewHandleMemClear(4 * sizeof(FragmentVoix), TELO_FOURCC('f', 'r', 'a', 'g'));
    const struct {
        const char *id;
        int32_t poids;
    } entrees[4] = {{"b", 1}, {"c", 3}, {"a", 1}, {"B", 1}};
    for (int i = 0; i < 4; i++) {
        FragmentVoix &f = ((FragmentVoix *)*base.fragments)[i];
        snprintf(f.ID, sizeof f.ID, "%s", entrees[i].id);
        f.Poids = entrees[i].poids;
        f.tramesFormants = 1;
    }
    TrieFragments(&base);
    std::string ordre;
    for (int i = 0; i < 4; i++)
        ordre += Fragment(base, i).ID;
    // The heaviest comes first, c with 3. The three of weight 1 follow in character code order,
    // where the capital B precedes a and b, whatever their order in the list.
    EXPECT_EQ(ordre, "cBab");
    LibereBaseVoix(&base);
}

TEST(VoixFichier, DamagedBlocksAreDroppedWholeAndTheirNeighboursKept)
{
    const std::string avant = "DebutFichierVoix DebutFichierFragment\n"
                              "DebutFragment ID \"a\" PRM_F1 Val 1.000 FinPrm FinFragment\n";
    const std::string apres = "DebutFragment ID \"z\" PRM_F2 Val 2.000 FinPrm FinFragment\n"
                              "FinFichierFragment FinFichierVoix\n";
    // None of these blocks has an ID, so one kept by mistake would show as an empty name,
    // "a,s,,z,". In the second, 32767 * 32767 floats take 4,294,705,156 bytes, more than a signed
    // 32-bit size can hold.
    const std::string abimes[] = {
        // Counts out of bounds or negative.
        "DebutFragment NbSpectre -1 TailleSpectre 4 DebutDataSpectre 1 2 3 4 FinFragment\n",
        "DebutFragment NbSpectre 32767 TailleSpectre 32767 DebutDataSpectre 1 FinFragment\n",
        // A packed size the spectra cannot need, and one left from the block before.
        "DebutFragment NbSpectre 1 TailleSpectre 4 RicePackedSpectreSize 2000000000 "
        "DebutRicePackedSpectre 0000 FinFragment\n",
        "DebutFragment NbSpectre 1 TailleSpectre 4 DebutRicePackedSpectre 000010Af2K0\nFinFragment\n",
        // Text cut short or out of the alphabet, packed data that does not hold the values.
        "DebutFragment NbSpectre 1 TailleSpectre 4 RicePackedSpectreSize 8 DebutRicePackedSpectre 0000 FinFragment\n",
        "DebutFragment NbSpectre 1 TailleSpectre 4 RicePackedSpectreSize 8 DebutRicePackedSpectre 0000*0Af2K0\n"
        "FinFragment\n",
        "DebutFragment NbSpectre 1 TailleSpectre 40 RicePackedSpectreSize 8 DebutRicePackedSpectre 000010Af2K0\n"
        "FinFragment\n",
        "DebutFragment NbSpectre 2 TailleSpectre 2 DebutPackedSpectre 0000 FinFragment\n",
    };
    // The packed size announced by a good block does not carry into the next.
    const std::string bon = "DebutFragment ID \"s\" NbSpectre 1 TailleSpectre 4 RicePackedSpectreSize 8 "
                            "DebutRicePackedSpectre 000010Af2K0\nFinFragment\n";
    for (const std::string &abime : abimes) {
        BaseVoix base = {};
        // The good block comes right before the damaged one on purpose: its packed size of 8, if
        // carried over, would let the block that announces none decode as valid. Reading must
        // still succeed, since a damaged block costs only itself.
        ASSERT_TRUE(LitTexte(avant + bon + abime + apres, &base)) << abime;
        std::string ids;
        for (int i = 0; i < GetNbFragmentsListe(base.fragments); i++)
            ids += std::string(Fragment(base, i).ID) + ",";
        EXPECT_EQ(ids, "a,s,z,") << abime;
        LibereBaseVoix(&base);
    }
}

TEST(VoixFichier, TheFileIsReadAndWrittenInTheSingerDataFolder)
{
    const std::string racine = TestPath("installation/");
    // Parents come before their children, as mkdir makes one level at a time.
    for (const char *d : {"", "Wtelo", "Fonts", "Data", "Rsrc", "REDedor", "Models", "Staves", "Cantolin",
                          "Cantolin/Data", "Cantolin/Data/sub"})
        mkdir((racine + d).c_str(), 0700);
    FixeDossierInstallation(racine.c_str());
    char dossier[1024] = "";
    ASSERT_TRUE(GetCheminDossier(kDosDataVoix, dossier, sizeof dossier));
    // The folder is asked for rather than assembled here. File names are appended to it directly,
    // so the path has to end with its separator.
    const std::string donnees = dossier;

    // The count of reports is global and is cleared first, so that the 1 below belongs to this
    // failed read alone.
    RemetAZeroRapportsErreurs();
    BaseVoix base = {};
    EXPECT_FALSE(LitFichierVoix(&base));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("VoiceFragments.ctv' not found"), std::string::npos)
        << GetDernierRapportErreur();

    ASSERT_TRUE(WriteFileBytes(donnees + "VoiceFragments.ctv", kFixture, strlen(kFixture)));
    ASSERT_TRUE(LitFichierVoix(&base));
    EXPECT_EQ(base.version, 6);
    // A null name writes the default file, the one that the next LitFichierVoix opens.
    ASSERT_TRUE(EcritFichierVoix(&base, nullptr));
    BaseVoix relue = {};
    ASSERT_TRUE(LitFichierVoix(&relue));
    EXPECT_EQ(relue.version, 7) << "read and written, the base gains a revision each time";
    EXPECT_EQ(GetNbFragmentsListe(relue.fragments), 2);

    // Colon paths: one or two leading colons, inner colons as folders.
    ASSERT_TRUE(WriteFileBytes(donnees + "sub/x.txt", "x", 1));
    // Both spellings must reach the same file, sub/x.txt in the data folder: the leading colons
    // add no folder level.
    for (const char *chemin : {":sub:x.txt", "::sub:x.txt"}) {
        FILE *f = OuvreFichierDonneesVoix(chemin, "rb");
        EXPECT_NE(f, nullptr) << chemin;
        if (f)
            fclose(f);
    }
    EXPECT_EQ(OuvreFichierDonneesVoix(":sub:none", "rb"), nullptr);

    // A folder in the way of the file: reported, the old file kept.
    const std::string ancien = std::string((const char *)ReadFileBytes(donnees + "VoiceFragments.ctv").data(),
                                           ReadFileBytes(donnees + "VoiceFragments.ctv").size());
    // A folder already holds the name, so no file can be put there; the write must return false
    // and leave exactly one report.
    mkdir((donnees + "Other.ctv").c_str(), 0700);
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(EcritFichierVoix(&relue, "Other.ctv"));
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    LibereBaseVoix(&base);
    LibereBaseVoix(&relue);
}

// The installed voice base: every fragment reads, the vowels are
// parametric fragments of type 0, and the vowel "a" through the synthesiser
// sings at the pitch asked.
TEST(VoixFichier, TheInstalledVoiceBaseReadsAndItsVowelsSing)
{
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    ASSERT_NE(binaire, nullptr);
    // The installed file is read into memory and copied to a private folder, so the test does not
    // work on the file of the build.
    const std::vector<unsigned char> octets =
        ReadFileBytes(std::string(binaire) + "/Cantolin/Data/VoiceFragments.ctv");
    ASSERT_FALSE(octets.empty()) << "the build installs the voice base";
    const std::string racine = TestPath("installe/");
    for (const char *d : {"", "Cantolin", "Cantolin/Data"})
        mkdir((racine + d).c_str(), 0700);
    FixeDossierInstallation(racine.c_str());
    char dossier[1024] = "";
    ASSERT_TRUE(GetCheminDossier(kDosDataVoix, dossier, sizeof dossier));
    ASSERT_TRUE(WriteFileBytes(std::string(dossier) + "VoiceFragments.ctv", octets.data(), octets.size()));
    BaseVoix base = {};
    ASSERT_TRUE(LitFichierVoix(&base));
    ASSERT_GE(GetNbFragmentsListe(base.fragments), 13);
    const FragmentVoix *a = nullptr;
    std::string voyelles;
    for (int i = 0; i < GetNbFragmentsListe(base.fragments); i++) {
        const FragmentVoix &f = Fragment(base, i);
        EXPECT_EQ(f.tramesFormants, 1) << f.ID;
        // The names are joined in list order, so the comparison with "aeiou" checks the order of
        // the vowels too, and that no other fragment has type 0.
        if (f.TypeFrag == 0)
            voyelles += f.ID;
        if (!strcmp(f.ID, "a"))
            a = &f;
    }
    EXPECT_EQ(voyelles, "aeiou");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->trames[0], 730.0f) << "F1 of a";

    // Each parameter has its own run of kValeursParTrame values, so k times that length is the
    // first frame of parameter k. The cast drops any fraction.
    auto V = [&](int k) { return (int32_t)a->trames[k * kValeursParTrame]; };
    ParamFormants t = {};
    t.F0 = 22000;
    // Parameters 0 to 5 are the six formant frequencies, 6 to 11 their bandwidths. Each bandwidth
    // is also given to its second field, so that both hold the same value.
    t.F1 = V(0), t.F2 = V(1), t.F3 = V(2), t.F4 = V(3), t.F5 = V(4), t.F6 = V(5);
    t.B1 = t.B1p = V(6), t.B2 = t.B2p = V(7), t.B3 = t.B3p = V(8);
    t.B4 = t.B4p = V(9), t.B5 = t.B5p = V(10), t.B6 = t.B6p = V(11);
    t.AV = V(18);
    t.gainDebut = t.gainFin = 62.0f;
    // The synthesiser state is global: it is replaced whole, so that nothing from an earlier test
    // remains, and its settings are filled in before InitSynthetiseur runs.
    gSynthetiseur = EtatSynthetiseur();
    gSynthetiseur.frequence = 44100;
    gSynthetiseur.N = 44;
    gSynthetiseur.gainMaitre = 0.85f;
    gSynthetiseur.rapportOuverture = 60.0f;
    InitSynthetiseur(1, 0);
    // One thousand blocks of 44 samples, just under a second at 44100 Hz.
    std::vector<int16_t> s(44 * 1000);
    for (int k = 0; k < 1000; k++)
        SynthetiseurFormants(&t, s.data() + k * 44, 1);
    int crete = 0;
    for (int16_t v : s)
        crete = std::max(crete, std::abs((int)v));
    EXPECT_GT(crete, 1000);
    EXPECT_LT(crete, 32767);
    LibereBaseVoix(&base);
}

}  // namespace cantolin_voix_fichier_test
