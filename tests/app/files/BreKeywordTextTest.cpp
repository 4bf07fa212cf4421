// The keyword text format: golden bytes of the writers, the tokenizer's
// rules, quoted texts and paths (new escapes, old files), blocks found by
// keyword, and bounded reads of hostile or truncated data.
#include "BreKeywordText.h"

#include "BreFiles.h"
#include "Memory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace bre_keyword_text_test {

namespace {

Handle NouveauHandle(const std::string &texte = "")
{
    Handle h = NewHandleMem((Size)texte.size(), TELO_FOURCC('t', 'e', 's', 't'));
    if (!texte.empty())
        memcpy(*h, texte.data(), texte.size());
    return h;
}

std::string Contenu(Handle h) { return std::string(*h, (size_t)GetTailleHandle(h)); }

// Writes through `ecrit` into a fresh handle and returns the text.
template <typename F> std::string Ecrit(F ecrit)
{
    Handle h = NouveauHandle();
    SetCfgHandle(h);
    ecrit();
    SetCfgHandle(nullptr);
    const std::string t = Contenu(h);
    DisposeHandleMem(h);
    return t;
}

// Reading from a handle never delivers its last byte: end with a space.
struct Lecture {
    Handle h;
    explicit Lecture(const std::string &texte) : h(NouveauHandle(texte + " ")) { SetCfgHandle(h); }
    ~Lecture()
    {
        SetCfgHandle(nullptr);
        DisposeHandleMem(h);
    }
};

// A quoted text or path written under a keyword and read back.
std::string Relit(const char *texte, bool chemin)
{
    const std::string ecrit = Ecrit([&] { chemin ? WriteCfgChemin("K", texte) : WriteCfgString("K", texte); });
    Lecture l(ecrit);
    char buf[200];
    if (chemin)
        ReadCfgChemin(buf, sizeof buf);
    else
        ReadCfgString(buf, sizeof buf);
    return buf;
}

} // namespace

// Derived from the format: every line starts with a newline and its
// indentation (TAB SPACE per level); every word is followed by a space.
TEST(KeywordText, BlockGoldenBytes)
{
    EXPECT_EQ(Ecrit([] {
                  WriteCfgBlockStart("DebutX");
                  WriteCfgShort("A", -5);
                  WriteCfgBlockEnd("FinX");
                  WriteCfgBlockEnd("FinX"); // at depth 0 the depth stays 0
                  WriteCfgBool("B", true);
              }),
              "\nDebutX \n\t A -5 \nFinX \nFinX \nB 1 ");
    EXPECT_EQ(Ecrit([] {
                  const Rect r = {1, 2, 3, 4};
                  WriteCfgRect("R", &r);
                  const RGBColor c = {65535, 0, 7};
                  WriteCfgRGB("C", &c);
                  WriteCfgFloat("F", 0.5f);
                  WriteCfgShortNonNul("Z", 0);
                  WriteCfgStringNonVide("E", "");
                  WriteCfgFloatNonNul("G", 0.0f);
                  WriteCfgLong("L", 70000);
                  WriteCfgMot("m");
                  WriteCfgFloat6Value(0.25f);
              }),
              "\nR 2 1 4 3 \nC 65535 0 7 \nF 0.500 \nL 70000 m 0.250000 ");
}

TEST(KeywordText, HexAndCountedBlocks)
{
    std::vector<unsigned char> o(34);
    for (size_t i = 0; i < o.size(); i++)
        o[i] = (unsigned char)(i * 9);
    std::string paires33, paires34;
    for (size_t i = 0; i < 34; i++) {
        char p[3];
        snprintf(p, sizeof p, "%02X", o[i]);
        (i < 33 ? paires33 : paires34) += p;
    }
    EXPECT_EQ(Ecrit([&] { WriteCfgHex("H", o.data(), 33); }), "\nH <\n" + paires33 + "\n> ");
    EXPECT_EQ(Ecrit([&] { WriteCfgHex("H", o.data(), 34); }), "\nH <\n" + paires33 + "\n" + paires34 + "> ");
    {
        Lecture l("H <\n" + paires33 + "\n" + paires34 + ">");
        unsigned char lu[34];
        char mot[255];
        ReadCfgMot(mot);
        ReadCfgHex(lu, 34);
        EXPECT_EQ(memcmp(lu, o.data(), 34), 0);
    }

    // a, 10 and $ in the escaped form: 3, space, a, $0a, $$ (no space after).
    Handle h = NouveauHandle(std::string("a\n$", 3));
    const std::string texte = Ecrit([&] { WriteCfgTexteHandle(h); });
    EXPECT_EQ(texte, "3 a$0a$$");
    {
        Lecture l(texte);
        Handle lu = NouveauHandle("junk");
        EXPECT_TRUE(ReadCfgTexteHandle(lu));
        EXPECT_EQ(Contenu(lu), std::string("a\n$", 3));
        DisposeHandleMem(lu);
    }
    EXPECT_EQ(Ecrit([&] { WriteCfgKeyHandleBrut("K", h); }), std::string("\nK 3 a\n$", 8));
    {
        Lecture l(std::string("3 a\n$ 5 hello", 13));
        Handle brut = ReadCfgBlocHandle();
        ASSERT_NE(brut, nullptr);
        EXPECT_EQ(Contenu(brut), std::string("a\n$", 3));
        DisposeHandleMem(brut);
        Ptr p = ReadCfgTexteCompte();
        ASSERT_NE(p, nullptr);
        EXPECT_STREQ(p, "hello");
        DisposePtrMem(p);
    }
    DisposeHandleMem(h);
}

TEST(KeywordText, Tokens)
{
    {
        Lecture l("-12,7");
        EXPECT_EQ(ReadCfgShort(), -12); // the comma ends the token and is consumed
        EXPECT_EQ(ReadCfgCar(), '7');
    }
    {
        Lecture l("TRUE 1 yes 0 true");
        EXPECT_TRUE(ReadCfgBool());
        EXPECT_TRUE(ReadCfgBool());
        EXPECT_FALSE(ReadCfgBool());
        EXPECT_FALSE(ReadCfgBool());
        EXPECT_TRUE(ReadCfgBool());
        EXPECT_FALSE(ReadCfgBool()); // at the end
    }
    {
        // The handle's last byte is never delivered.
        Handle h = NouveauHandle("7");
        SetCfgHandle(h);
        EXPECT_EQ(ReadCfgShort(), 0);
        EXPECT_TRUE(EofCfg());
        SetCfgHandle(nullptr);
        DisposeHandleMem(h);
    }
    {
        Lecture l("well-known 3.25 abc 1 2");
        char mot[255];
        ReadCfgMot(mot);
        EXPECT_STREQ(mot, "well");
        ReadCfgMot(mot);
        EXPECT_STREQ(mot, "known");
        EXPECT_FLOAT_EQ(ReadCfgFloat(), 3.25f);
        EXPECT_EQ(ReadCfgLong(), 0); // not a number
        Rect r = {9, 9, 9, 9};
        ReadCfgRect(&r); // two tokens left: the other fields keep their values
        EXPECT_EQ(r.left, 1);
        EXPECT_EQ(r.top, 2);
        EXPECT_EQ(r.right, 9);
        EXPECT_EQ(r.bottom, 9);
        EXPECT_FALSE(ReadCfgMotTaille(mot, sizeof mot));
    }
}

// A quote inside a text is doubled; old files, which never hold one, read
// as before.
TEST(KeywordText, QuotedTexts)
{
    const char *textes[] = {"", "plain", "say \"hi\"", "\"", "back\\slash\\", "line\nbreak"};
    for (const char *t : textes)
        EXPECT_EQ(Relit(t, false), t);
    EXPECT_EQ(Ecrit([] { WriteCfgString("S", "a\"b"); }), "\nS \"a\"\"b\" ");
    {
        Lecture l("Name \"\" Next \"x\\\" 5");
        char buf[100];
        ReadCfgString(buf, sizeof buf);
        EXPECT_STREQ(buf, "");
        ReadCfgString(buf, sizeof buf);
        EXPECT_STREQ(buf, "x\\");
        EXPECT_EQ(ReadCfgShort(), 5);
    }
    {
        Lecture l("\"0123456789\" 4");
        char court[5];
        ReadCfgString(court, sizeof court);
        EXPECT_STREQ(court, "0123");
        EXPECT_EQ(ReadCfgShort(), 4);
    }
}

// Paths keep "/" written as a backslash, so older releases read them; a
// backslash of the name is written as two and survives.
TEST(KeywordText, Paths)
{
    const char *chemins[] = {"/home/ann/Scores/", "/tmp/odd\\name \"q\".zel", "relative/x"};
    for (const char *p : chemins)
        EXPECT_EQ(Relit(p, true), p);
    EXPECT_EQ(Ecrit([] { WriteCfgChemin("P", "/a\\b/"); }), "\nP \"\\a\\\\b\\\" ");
    // Written by an older release: every "/" as a backslash, trailing one too.
    Lecture l("P \"\\home\\ann\\Scores\\\" Q \"\\x.zel\"");
    char buf[200];
    ReadCfgChemin(buf, sizeof buf);
    EXPECT_STREQ(buf, "/home/ann/Scores/");
    ReadCfgChemin(buf, sizeof buf);
    EXPECT_STREQ(buf, "/x.zel");
}

TEST(KeywordText, RestOfLineIsBounded)
{
    const std::string longue(5000, 'r');
    Lecture l("  \n  " + longue + "\nnext");
    char buf[16];
    EXPECT_FALSE(ReadCfgResteLigne(buf, sizeof buf));
    EXPECT_EQ(strlen(buf), 15u);
    char mot[255];
    ReadCfgMot(mot);
    EXPECT_STREQ(mot, "next");
    EXPECT_TRUE(ReadCfgResteLigne(buf, sizeof buf));
}

// Counts taken from the data are checked against what is left.
TEST(KeywordText, HostileCountsFailCleanly)
{
    const char *cas[] = {"-5 abc", "2000000000 abc", "10 abc", "x abc"};
    for (const char *c : cas) {
        SCOPED_TRACE(c);
        {
            Lecture l(c);
            EXPECT_EQ(ReadCfgBlocHandle(), nullptr);
        }
        {
            Lecture l(c);
            EXPECT_EQ(ReadCfgTexteCompte(), nullptr);
        }
        {
            Lecture l(c);
            EXPECT_EQ(ReadCfgTexteCompteHandle(), nullptr);
        }
        {
            Lecture l(c);
            Handle h = NouveauHandle("old");
            EXPECT_FALSE(ReadCfgTexteHandle(h));
            EXPECT_EQ(GetTailleHandle(h), 0);
            DisposeHandleMem(h);
        }
    }
    Lecture l("3 a$4");
    Handle h = NouveauHandle();
    EXPECT_FALSE(ReadCfgTexteHandle(h)); // the escape is cut by the end
    DisposeHandleMem(h);
}

namespace {

struct Reglages {
    int16_t volume = 0;
    char nom[64] = "";
    Rect fenetre = {};
    int etrangers = 0;
};

Boolean LitMotReglage(const char *mot, void *ctx)
{
    Reglages *r = (Reglages *)ctx;
    if (strcmp(mot, "Volume") == 0)
        r->volume = ReadCfgShort();
    else if (strcmp(mot, "Nom") == 0)
        ReadCfgString(r->nom, sizeof r->nom);
    else if (strcmp(mot, "Fenetre") == 0)
        ReadCfgRect(&r->fenetre);
    else
        r->etrangers++;
    return true;
}

} // namespace

// A configuration file written with blocks and read back the way owners
// do: find the start keyword, then hand every token to a callback until
// the end keyword. Keyword order is free and foreign keywords are skipped.
TEST(KeywordText, ConfigurationFileRoundTrip)
{
    const std::string path = TestPath("Test.cfg");
    FILE *f = fopen(path.c_str(), "wb");
    SetCfgFile(f);
    EXPECT_TRUE(WriteCfgBlockStart("DebutReglages"));
    WriteCfgString("Nom", "Quatuor \"A\"");
    WriteCfgShort("Inconnu", 3);
    const Rect r = {10, 20, 300, 400};
    WriteCfgRect("Fenetre", &r);
    WriteCfgShort("Volume", 90);
    WriteCfgBlockEnd("FinReglages");
    EXPECT_TRUE(CloseCfgFile());

    f = fopen(path.c_str(), "rb");
    SetCfgFile(f);
    Reglages lu;
    ASSERT_TRUE(FindCfgKeyword("DebutReglages", nullptr));
    EXPECT_TRUE(FindCfgKeywordCtx("FinReglages", LitMotReglage, &lu));
    EXPECT_FALSE(FindCfgKeyword("DebutReglages", nullptr));
    CloseCfgFile();
    EXPECT_EQ(lu.volume, 90);
    EXPECT_STREQ(lu.nom, "Quatuor \"A\"");
    EXPECT_EQ(lu.fenetre.right, 400);
    EXPECT_EQ(lu.etrangers, 2); // the keyword and the value of "Inconnu"

    // Every cut of the file reads without harm and finds no end keyword
    // once the end is gone.
    const std::vector<unsigned char> complet = ReadFileBytes(path);
    for (size_t n = 0; n < complet.size(); n += 7) {
        WriteFileBytes(path, complet.data(), n);
        f = fopen(path.c_str(), "rb");
        SetCfgFile(f);
        Reglages partiel;
        if (FindCfgKeyword("DebutReglages", nullptr)) {
            EXPECT_FALSE(FindCfgKeywordCtx("FinReglages", LitMotReglage, &partiel));
        }
        CloseCfgFile();
    }
}

Boolean LitToutesSortes(const char *mot, void *ctx)
{
    int *n = (int *)ctx;
    char buf[40];
    Rect r = {};
    switch ((*n)++ % 6) {
    case 0:
        ReadCfgString(buf, sizeof buf);
        break;
    case 1:
        ReadCfgChemin(buf, sizeof buf);
        break;
    case 2:
        ReadCfgRect(&r);
        break;
    case 3: {
        Handle h = ReadCfgBlocHandle();
        if (h)
            DisposeHandleMem(h);
        break;
    }
    case 4:
        ReadCfgResteLigne(buf, sizeof buf);
        break;
    default: {
        unsigned char hex[8];
        ReadCfgHex(hex, sizeof hex);
    }
    }
    (void)mot;
    return true;
}

// Random bytes read with every reader, from a file and from a handle.
TEST(KeywordText, GarbageReadsCleanly)
{
    uint32_t graine = 5;
    for (int essai = 0; essai < 30; essai++) {
        std::string bruit(1 + essai * 211, ' ');
        for (char &c : bruit)
            c = (char)((graine = graine * 1103515245u + 12345u) >> 24);
        int n = essai;
        {
            Lecture l(bruit);
            FindCfgKeywordCtx("FinX", LitToutesSortes, &n);
        }
        const std::string path = TestPath("noise.cfg");
        WriteFileBytes(path, bruit.data(), bruit.size());
        SetCfgFile(fopen(path.c_str(), "rb"));
        FindCfgKeywordCtx("FinX", LitToutesSortes, &n);
        EXPECT_TRUE(CloseCfgFile());
    }
}

TEST(KeywordText, WriteFailureIsReported)
{
    FILE *f = fopen("/dev/full", "wb");
    ASSERT_NE(f, nullptr);
    setvbuf(f, nullptr, _IONBF, 0);
    SetCfgFile(f);
    EXPECT_FALSE(WriteCfgShort("A", 1));
    EXPECT_TRUE(CloseCfgFile());
    f = fopen("/dev/full", "wb");
    SetCfgFile(f);
    WriteCfgShort("A", 1);
    EXPECT_FALSE(CloseCfgFile()); // the buffered text is lost at the close
}

}  // namespace bre_keyword_text_test
