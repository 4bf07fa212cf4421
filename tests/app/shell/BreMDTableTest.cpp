// The keyed table: case-blind keys, holes reused in slot order, the typed
// accessors and the percent-encoded text form in both directions.
#include "BreMDTable.h"
#include "Memory.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace bre_md_table_test {

namespace {

using Entrees = std::vector<std::pair<std::string, std::string>>;

// MDTableNext takes the index it last returned, so the walk starts at -1 and stops on a negative
// result. Pairs come out in slot order, and the tests compare that order too.
Entrees Contenu(MDTable *t)
{
    Entrees v;
    const char *k, *val;
    for (int32_t i = -1; (i = MDTableNext(t, i, &k, &val)) >= 0;)
        v.push_back({k, val});
    return v;
}

// The table hands back a block that the caller must free, so the text is copied into the string
// before the block goes.
std::string EnTexte(MDTable *t)
{
    Ptr p = MDTableEnTexte(t);
    std::string s = p;
    DisposePtrMem(p);
    return s;
}

// Disposing in the destructor also covers a failed ASSERT, which returns from the test early.
struct Table {
    MDTable *t = MDTableNew();
    ~Table() { MDTableDispose(t); }
};

} // namespace

TEST(MDTable, KeysIgnoreCaseAndTheLastSpellingWins)
{
    Table f;
    MDTableSetString(f.t, "Colour", "red");
    MDTableSetString(f.t, "colour", "blue");
    EXPECT_EQ(Contenu(f.t), (Entrees{{"colour", "blue"}}));
    EXPECT_STREQ(MDTableGetString(f.t, "COLOUR"), "blue");
    EXPECT_EQ(MDTableGetString(f.t, "size"), nullptr);
    MDTableSetString(f.t, "size", nullptr); // removing a missing key does nothing
    EXPECT_EQ(f.t->nb, 1);
}

TEST(MDTable, RemovingTheLastSlotShrinksOthersLeaveAHoleTheNextKeyFills)
{
    Table f;
    for (const char *k : {"a", "b", "c"})
        MDTableSetString(f.t, k, k);
    // "c" is in the last slot, so the handle itself shrinks to two slots.
    MDTableSetString(f.t, "c", nullptr);
    EXPECT_EQ(f.t->nb, 2);
    EXPECT_EQ(GetTailleHandle(f.t->slots), (Size)(2 * sizeof(MDSlot)));
    // "a" is in slot 0 with "b" behind it, so the slot stays and nb, which still includes it,
    // remains 2.
    MDTableSetString(f.t, "a", nullptr);
    EXPECT_EQ(f.t->nb, 2);
    EXPECT_EQ(f.t->trous, 1u);
    // "d" takes the freed slot 0, which is why it is listed before the older "b".
    MDTableSetString(f.t, "d", "4");
    EXPECT_EQ(f.t->trous, 0u);
    EXPECT_EQ(Contenu(f.t), (Entrees{{"d", "4"}, {"b", "b"}}));
}

TEST(MDTable, TypedValues)
{
    Table f;
    MDTableSetLong(f.t, "n", -42);
    EXPECT_STREQ(MDTableGetString(f.t, "n"), "-42");
    EXPECT_EQ(MDTableGetLong(f.t, "n"), -42);
    EXPECT_EQ(MDTableGetLong(f.t, "none"), 0);

    MDTableSetString(f.t, "c", "FF8000");
    RGBColor c = {1, 1, 1};
    ASSERT_TRUE(MDTableGetColor(f.t, "c", &c));
    EXPECT_EQ(c.red, 0xFF00);
    EXPECT_EQ(c.green, 0x8000);
    EXPECT_EQ(c.blue, 0);
    // Only the high byte of each channel is written: 0x12FF gives 12, 0x3400 gives 34 and 0xABCD
    // gives AB.
    const RGBColor bleu = {0x12FF, 0x3400, 0xABCD};
    MDTableSetColor(f.t, "c", &bleu);
    EXPECT_STREQ(MDTableGetString(f.t, "c"), "1234AB");
    // Nonzero channels show that a missing key clears the colour as well as returning false.
    c = {1, 1, 1};
    EXPECT_FALSE(MDTableGetColor(f.t, "none", &c));
    EXPECT_EQ(c.red + c.green + c.blue, 0);
}

TEST(MDTable, TextFormEncodesValuesAndReadsBack)
{
    Table f;
    MDTableSetString(f.t, "k", "a b/c");
    // The braces have to be escaped in the text form because a bare '}' ends a value.
    MDTableSetString(f.t, "z", "x-y_1%\xC3\xA9{}");
    const std::string texte = EnTexte(f.t);
    // '/' 0x2F, '%' 0x25, the two UTF-8 bytes, '{' 0x7B and '}' 0x7D escaped.
    EXPECT_EQ(texte, "k{a+b%2Fc}\nz{x-y_1%25%C3%A9%7B%7D}\n");

    Table g;
    MDTableDepuisTexte(texte.c_str(), g.t);
    EXPECT_EQ(Contenu(g.t), Contenu(f.t));

    Table vide;
    EXPECT_EQ(EnTexte(vide.t), "");
    // Even a null table yields a block to dispose of, holding an empty string.
    Ptr p = MDTableEnTexte(nullptr);
    EXPECT_STREQ(p, "");
    DisposePtrMem(p);
}

TEST(MDTable, ReadingTrimsKeysAndStopsAtTheTextsEnd)
{
    struct Cas {
        const char *texte;
        Entrees attendu;
    };
    // A key runs up to '{' and its value up to '}' or the end of the text. In "k{ab%}next{1}" the
    // '}' after '%' still closes the value, so "next" is read as a key of its own.
    const Cas cas[] = {
        {"  size {12}\n", {{"size", "12"}}},
        {"no brace here\n", {}},
        {"a{1}b{lower%2fUPPER%2F}", {{"a", "1"}, {"b", "lower/UPPER/"}}},
        {"k{unterminated", {{"k", "unterminated"}}},
        // An escape cut by the end of the text is dropped, never read past.
        {"k{ab%4", {{"k", "ab"}}},
        {"k{ab%}next{1}", {{"k", "ab"}, {"next", "1"}}},
        {" \t{v}", {{"", "v"}}},
    };
    for (const Cas &c : cas) {
        Table f;
        // A heap copy, so that reading past its end is caught.
        std::vector<char> copie(c.texte, c.texte + strlen(c.texte) + 1);
        MDTableDepuisTexte(copie.data(), f.t);
        EXPECT_EQ(Contenu(f.t), c.attendu) << c.texte;
    }
    Table f;
    MDTableDepuisTexte("  size {12}\n", f.t);
    EXPECT_EQ(MDTableGetLong(f.t, "size"), 12);

    // A key of 1024 characters is not kept: its value is stored under the empty key.
    std::string longue(1024, 'k');
    longue += "{v}";
    MDTableDepuisTexte(longue.c_str(), f.t);
    EXPECT_STREQ(MDTableGetString(f.t, ""), "v");
}

}  // namespace bre_md_table_test
