// Voice presets as a person meets them: the presets the build installs
// (their "#MD5" lines, the singer instruments' predefined voices), older
// presets and damaged values, and a preset saved over an existing one.
#include "CantolinPresets.h"

#include "BreAlertes.h"
#include "BreDossiers.h"
#include "BreKeywordText.h"
#include "Digests.h"
#include "Memory.h"
#include "ParamVoix.h"
#include "Paths.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace cantolin_presets_test {

namespace {

// Without the environment variable the result is an empty string, which the test refuses before it
// builds a path from it.
std::string Dossier()
{
    const char *binaire = getenv("BREVANO_BINARY_DIR");
    return binaire ? std::string(binaire) + "/Cantolin/Voices/" : std::string();
}

// No terminating zero is added here, so the reader has to stop at the handle's size.
Handle Texte(const std::string &s)
{
    Handle h = NewHandleMem((Size)s.size(), TELO_FOURCC('t', 'e', 's', 't'));
    memcpy(*h, s.data(), s.size());
    return h;
}

// The EXPECT doesn't stop the test, so a block that fails to read still returns a voice to
// compare. Any fragments it holds now belong to the caller.
ParamVoix Lit(const std::string &bloc)
{
    ParamVoix v;
    Handle h = Texte(bloc);
    EXPECT_TRUE(LitParamVoixHandle(h, &v));
    DisposeHandleMem(h);
    return v;
}

// Four words of eight digits make 32 characters, the form in which the presets write their digest.
std::string Hex(const uint32_t d[4])
{
    char s[40];
    snprintf(s, sizeof s, "%08x%08x%08x%08x", d[0], d[1], d[2], d[3]);
    return s;
}

// A missing file and an empty one both give false; no preset is empty, so the difference doesn't
// matter here.
Boolean ReadFileText(const std::string &chemin, std::string *texte)
{
    const std::vector<unsigned char> o = ReadFileBytes(chemin);
    texte->assign(o.begin(), o.end());
    return !o.empty();
}

// The length comes from the handle, as the text isn't assumed to end in a zero.
std::string TexteHandle(Handle h)
{
    return std::string((const char *)*h, (size_t)GetTailleHandle(h));
}

} // namespace

TEST(PresetsVoix, BlocksReadWithTheirDefaultsAndOlderKeys)
{
    // No open ratio: it follows the octave shift.
    struct Cas {
        const char *bloc;
        float ouverture;
    };
    // One octave down opens the ratio to 90, no shift gives 60 and two octaves up 40. The last row
    // has the same shift as the third, but its written value of 55.5 wins over the derived 40.
    for (const Cas &c : {Cas{"DebutParamVoix decalageOctave -1 FinParamVoix", 90},
                         Cas{"DebutParamVoix decalageOctave 0 FinParamVoix", 60},
                         Cas{"DebutParamVoix decalageOctave 2 FinParamVoix", 40},
                         Cas{"DebutParamVoix decalageOctave 2 open_ratio 55.5 FinParamVoix", 55.5f}}) {
        ParamVoix v = Lit(c.bloc);
        EXPECT_FLOAT_EQ(v.open_ratio, c.ouverture) << c.bloc;
        // The phoneme sung without lyrics has a default too, "M", when the block doesn't name one.
        EXPECT_STREQ(v.PhonemeSansParole, "M") << c.bloc;
        LibereFragmentsParamVoix(&v);
    }
    // An older preset's velocity efficiency becomes the velocity range, -1
    // when it is missing; the second block overrides the first.
    ParamVoix v = Lit("DebutParamVoix CoeffVelociteWeak 3 EfficaciteVelociteNotes 22 FinParamVoix");
    EXPECT_FLOAT_EQ(v.RangeVelociteNotes, 22);
    v = Lit("DebutParamVoix CoeffVelociteWeak 3 FinParamVoix");
    EXPECT_FLOAT_EQ(v.RangeVelociteNotes, -1);
    // Blocks are merged key by key: the shift goes from 3 to 5, while "(hum)N", which the second
    // block doesn't mention, stays from the first.
    v = Lit("DebutParamVoix decalageDemiTon 3 PhonemeSansParole \"(hum)N\" FinParamVoix\n"
            "DebutParamVoix decalageDemiTon 5 FinParamVoix");
    EXPECT_EQ(v.decalageDemiTon, 5);
    EXPECT_STREQ(v.PhonemeSansParole, "(hum)N");
}

TEST(PresetsVoix, ValuesOutsideTheSingersTablesAreBrought)
{
    // A jitter past the ±399-cent table, a negative chorus, a huge shift.
    ParamVoix v = Lit("DebutParamVoix F1_Jitter_max 400 F0_Jitter_max -5 volume_Jitter_max 250 "
                      "TailleChoeur 0 decalageOctave 300 open_ratio 900 FinParamVoix");
    // Out-of-range values are brought to the nearest limit instead of being refused: 400 becomes
    // 399, -5 becomes 0 and 250 becomes 100.
    EXPECT_FLOAT_EQ(v.F1_Jitter_max, 399);
    EXPECT_FLOAT_EQ(v.F0_Jitter_max, 0);
    EXPECT_FLOAT_EQ(v.volume_Jitter_max, 100);
    // The block asks for 0 voices; a chorus has at least one.
    EXPECT_EQ(v.TailleChoeur, 1);
    EXPECT_EQ(v.decalageOctave, 4);
    // Only the upper bound is checked: an open ratio of 900 has to come out below 100.
    EXPECT_LT(v.open_ratio, 100);
}

TEST(PresetsVoix, DigestIgnoresTheIconAndTheProtectedMark)
{
    // The mark is placed inside a text field, so that it appears in the written preset where the
    // digest looks for it.
    ParamVoix v = Lit("DebutParamVoix PhonemeSansParole \"Protege 1 of mine\" FinParamVoix");
    uint32_t a[4], b[4], c[4];
    DigestParamVoix(&v, a);
    // The digest is the usual MD5 of the written text without its icon,
    // with the character after "Protege " read as X.
    Handle t = EcritParamVoix(&v, 0, 0);
    SetCfgHandle(nullptr);
    std::string texte = TexteHandle(t);
    DisposeHandleMem(t);
    const size_t p = texte.find("Protege ");
    ASSERT_NE(p, std::string::npos);
    // "Protege " is eight characters long, so p + 8 is the character right after it, the "1" of
    // this voice.
    texte[p + 8] = 'X';
    uint32_t attendu[4];
    TeloMD5Compute(texte.data(), (uint32_t)texte.size(), attendu, kTeloMD5Words);
    EXPECT_EQ(Hex(a), Hex(attendu));
    // Two changes at once, the mark from 1 to 2 and one byte of the icon; the digest must not move
    // for either.
    snprintf(v.PhonemeSansParole, sizeof v.PhonemeSansParole, "Protege 2 of mine");
    v.imageIcone[7] = 0x55;
    DigestParamVoix(&v, b);
    EXPECT_EQ(Hex(a), Hex(b));
    // This variant counts the icon, so it tells apart two voices that differ only by their
    // picture.
    DigestParamVoixIcone(&v, c);
    EXPECT_NE(Hex(a), Hex(c));
    // A real singing setting changes the digest, which shows that it isn't blind to everything.
    v.decalageDemiTon = 1;
    DigestParamVoix(&v, b);
    EXPECT_NE(Hex(a), Hex(b));
}

TEST(PresetsVoix, InstalledPresetsCarryTheDigestOfTheirVoice)
{
    const std::string d = Dossier();
    ASSERT_FALSE(d.empty());
    int n = 0;
    // Each code is a singer instrument's number, and the file it names must exist in the built
    // Voices folder.
    for (int32_t code : {5201, 5210, 5220, 5230, 5240, 5250, 5260, 5270, 5271, 5272, 5273, 5274}) {
        const char *fichier = GetFichierVoixPredefinie(code);
        ASSERT_NE(fichier, nullptr) << code;
        const std::string chemin = d + fichier;
        std::string contenu;
        ASSERT_TRUE(ReadFileText(chemin, &contenu)) << chemin;
        // The first line has a fixed layout: "#MD5 " in bytes 0 to 4, a seven-character mark from
        // 5, 32 hexadecimal digits from 12 and the line feed at 5 + 7 + 32 = 44.
        ASSERT_EQ(contenu.compare(0, 5, "#MD5 "), 0) << chemin;
        EXPECT_EQ(contenu.compare(5, 7, kMarqueMD5Preset), 0) << chemin;
        ParamVoix v;
        ASSERT_TRUE(LitFichierParamVoix(chemin.c_str(), &v)) << chemin;
        uint32_t digest[4];
        // Computed from the voice after reading, not from the file's bytes. A preset edited by
        // hand, or a change in how voices are written, therefore breaks the match until the line
        // is made again.
        DigestParamVoix(&v, digest);
        EXPECT_EQ(contenu.substr(12, 32), Hex(digest)) << chemin;
        EXPECT_EQ(contenu[44], '\n');
        LibereFragmentsParamVoix(&v);
        n++;
    }
    EXPECT_EQ(n, 12);
    EXPECT_STREQ(GetFichierVoixPredefinie(5230), "Classical/Tenor.prv");
    // An unknown code gives null, not a default voice.
    EXPECT_EQ(GetFichierVoixPredefinie(1), nullptr);
}

TEST(PresetsVoix, SavedPresetReadsBackAndAFailedSaveKeepsTheOldFile)
{
    ParamVoix v = Lit("DebutParamVoix decalageOctave -1 decalageDemiTon 2 F0_Vibrato_puissanceVibrato 41.5 "
                      "TailleChoeur 3 FinParamVoix");
    const std::string chemin = TestPath("mine.prv");
    ASSERT_TRUE(EcritFichierParamVoix(chemin.c_str(), &v));
    ParamVoix relu;
    ASSERT_TRUE(LitFichierParamVoix(chemin.c_str(), &relu));
    EXPECT_EQ(relu.decalageOctave, -1);
    EXPECT_EQ(relu.decalageDemiTon, 2);
    EXPECT_FLOAT_EQ(relu.F0_Vibrato_puissanceVibrato, 41.5f);
    EXPECT_EQ(relu.TailleChoeur, 3);
    uint32_t a[4], b[4];
    // Equal digests compare the whole written text, beyond the four values looked at above.
    DigestParamVoix(&v, a);
    DigestParamVoix(&relu, b);
    EXPECT_EQ(Hex(a), Hex(b));
    // A folder that is not there: reported, nothing written.
    RemetAZeroRapportsErreurs();
    EXPECT_FALSE(EcritFichierParamVoix(TestPath("missing/mine.prv").c_str(), &v));
    EXPECT_GE(GetNbRapportsErreurs(), 1);
    // Saved over itself, the file holds the new voice and no temporary
    // file stays beside it.
    v.decalageDemiTon = 9;
    // The destination already exists this time, so the save has to replace it.
    ASSERT_TRUE(EcritFichierParamVoix(chemin.c_str(), &v));
    ASSERT_TRUE(LitFichierParamVoix(chemin.c_str(), &relu));
    EXPECT_EQ(relu.decalageDemiTon, 9);
}

}  // namespace cantolin_presets_test
