// The XML element tree: paths on a hand-written document, value accessors
// and their sentinels, the final form of texts, private fragments, and
// documents that must fail cleanly (syntax errors, excessive nesting), and
// a document of a large score's size.
#include "BreXMLArbre.h"

#include "Memory.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace bre_xml_arbre_test {

namespace {

Handle HandleDe(const std::string &texte)
{
    Handle h = NewHandleMem((Size)texte.size(), TELO_FOURCC('t', 'x', 'm', 'l'));
    memcpy(*h, texte.data(), texte.size());
    return h;
}

XMLDocument *Analyse(const std::string &texte, int32_t sauteBlancs = 1, std::string *erreur = nullptr)
{
    Handle h = HandleDe(texte);
    char message[kXMLTailleTexteErreur] = "";
    XMLDocument *doc = XMLParseTree(h, nullptr, message, sauteBlancs);
    DisposeHandleMem(h);
    if (erreur)
        *erreur = message;
    return doc;
}

// The "id" attributes of what a path finds in the whole document, joined.
std::string Ids(XMLDocument *doc, const char *chemin)
{
    uint32_t n = 0;
    XMLNode **liste = XMLFindInDocument(doc, chemin, &n);
    std::string ids;
    for (uint32_t i = 0; i < n; i++) {
        const char *id = XMLGetAttribute(liste[i], "id");
        ids += (ids.empty() ? "" : ",") + std::string(id ? id : "?");
    }
    XMLFreeNodeList(liste);
    return ids;
}

const char kDocument[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<score>
  <note id="n1"><staff>2</staff></note>
  <note id="n2"><staff>12</staff></note>
  <note id="n3"><pitch/><rest/></note>
  <note id="n4"/>
  <note id="n5"><pitch/></note>
  <a id="a"><b id="b1"><c id="c1"/></b></a>
  <b id="b2"><c id="c2"/></b>
  <aaaa><bbbbbb><c id="c3"/></bbbbbb></aaaa>
  <x id="x1" k="1" j="2"/>
  <x id="x2" k="1"/>
  <t id="t1">xxab</t>
  <t id="t2">a</t>
  <v id="v" plus="+5" blanc=" 5" moins="-3" flottant="2.5">  7 </v>
</score>
)";

struct CasChemin {
    const char *chemin;
    const char *ids;
};

class CheminsXML : public ::testing::TestWithParam<CasChemin> {};

TEST_P(CheminsXML, FindExactlyTheElementsThePathDescribes)
{
    XMLDocument *doc = Analyse(kDocument);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Ids(doc, GetParam().chemin), GetParam().ids) << GetParam().chemin;
    XMLFreeTree(doc);
}

INSTANTIATE_TEST_SUITE_P(
    Arbre, CheminsXML,
    ::testing::Values(
        // A text qualifier compares the whole text unless starred.
        CasChemin{"@note/staff[2]", "n1"}, CasChemin{"@note/staff[*2]", "n1,n2"},
        CasChemin{"@note/staff[1*]", "n2"}, CasChemin{"@t[*ab*]", "t1"}, CasChemin{"@t[!a]", "t1"},
        // "!" before a descendant step: every child must differ from it.
        CasChemin{"@note/!rest", "n1,n2,n4,n5"}, CasChemin{"@note/rest", "n3"},
        // Ancestors are each required, whatever the length of their names.
        CasChemin{"a/b/@c", "c1"}, CasChemin{"b/@c", "c1,c2"}, CasChemin{"bbbbbb/@c", "c3"},
        CasChemin{"aaaa/bbbbbb/@c", "c3"}, CasChemin{"score/a/b/@c", "c1"}, CasChemin{"x/score/a/b/@c", ""},
        // Attribute qualifiers all hold; "!" asks for the opposite.
        CasChemin{"x<k=1><j=2>", "x1"}, CasChemin{"x<k=1>", "x1,x2"}, CasChemin{"x<!j>", "x2"},
        CasChemin{"x<k=2>", ""},
        // Without "@" the first step is the target; an empty one matches nothing.
        CasChemin{"/x", ""}, CasChemin{"x/", ""}, CasChemin{"@!note<id>", "a,b1,c1,b2,c2,c3,x1,x2,t1,t2,v"}));

TEST(Arbre, FindNodesTakesTheTopmostMatchesWhileTheDocumentSearchTakesThemAll)
{
    XMLDocument *doc = Analyse("<r><g id='1'><g id='2'/></g><h><g id='3'/></h></r>");
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Ids(doc, "@g"), "1,2,3");
    uint32_t n = 0;
    XMLNode *racine = XMLGetChild(doc, "r", 0);
    XMLNode **liste = XMLFindNodes(racine, "@g", &n);
    ASSERT_EQ(n, 2u);
    EXPECT_STREQ(XMLGetAttribute(liste[0], "id"), "1");
    EXPECT_STREQ(XMLGetAttribute(liste[1], "id"), "3");
    // Filtering keeps list order; the attribute filters read parsed values.
    uint32_t m = 0;
    XMLNode **filtre = XMLFilterNodesByAttributeInt(liste, n, "id", 3, &m);
    ASSERT_EQ(m, 1u);
    EXPECT_EQ(filtre[0], liste[1]);
    XMLFreeNodeList(filtre);
    XMLNode *deux[] = {liste[1], nullptr, liste[0]};
    filtre = XMLFilterNodes(deux, 3, "g", &m);
    ASSERT_EQ(m, 2u);
    EXPECT_EQ(filtre[0], liste[1]);
    XMLFreeNodeList(filtre);
    EXPECT_EQ(XMLFilterNodesByAttribute(liste, n, "id", "9", &m), nullptr);
    EXPECT_EQ(m, 0u);
    XMLFreeNodeList(liste);
    XMLNode *enfants = XMLGetChild(racine, "g", 0);
    filtre = XMLFindInNodes(&enfants, 1, "@g", &m);
    EXPECT_EQ(m, 1u);
    XMLFreeNodeList(filtre);
    // Children by path and index; elements by ordinal.
    EXPECT_EQ(XMLGetChild(racine, "h", 0), XMLGetNodeByIndex(doc, 3));
    EXPECT_EQ(XMLGetChild(racine, "g", 1), nullptr);
    EXPECT_EQ(XMLGetNodeByIndex(doc, doc->nbElements), nullptr);
    EXPECT_EQ(XMLGetNodeByIndex(doc, -1), nullptr);
    XMLFreeTree(doc);
}

TEST(Arbre, ValuesReadWithTheirSentinels)
{
    XMLDocument *doc = Analyse(kDocument);
    ASSERT_NE(doc, nullptr);
    uint32_t n = 0;
    XMLNode **liste = XMLFindInDocument(doc, "v", &n);
    ASSERT_EQ(n, 1u);
    XMLNode *v = liste[0];
    XMLFreeNodeList(liste);
    EXPECT_EQ(XMLGetAttributeInt(v, "plus"), 5);
    EXPECT_EQ(XMLGetAttributeInt(v, "blanc"), kXMLAbsentInt);
    EXPECT_EQ(XMLGetAttributeInt(v, "moins"), -3);
    EXPECT_EQ(XMLGetAttributeInt(v, "absent"), kXMLAbsentInt);
    EXPECT_EQ(XMLGetAttributeInt(nullptr, "plus"), kXMLAbsentInt);
    EXPECT_FLOAT_EQ(XMLGetAttributeFloat(v, "flottant"), 2.5f);
    EXPECT_EQ(XMLGetAttributeFloat(v, "absent"), kXMLAbsentFloat);
    // A text is read past its leading blanks.
    EXPECT_EQ(XMLGetTextInt(v), 7);
    EXPECT_FLOAT_EQ(XMLGetTextFloat(v), 7.0f);
    EXPECT_EQ(XMLGetTextInt(XMLGetChild(v, "none", 0)), kXMLAbsentInt);
    // A setter replaces a parsed value, appends a new name once.
    XMLSetAttributeInt(v, "neuf", 1);
    XMLSetAttributeInt(v, "neuf", 2);
    ASSERT_NE(v->addedAttributes, nullptr);
    EXPECT_STREQ(v->addedAttributes[0], "neuf");
    EXPECT_EQ(v->addedAttributes[2], nullptr) << "one added pair, then the end";
    EXPECT_EQ(XMLGetAttributeInt(v, "neuf"), 2);
    EXPECT_STREQ(XMLSetAttribute(v, "plus", "9"), "9");
    EXPECT_EQ(XMLGetAttributeInt(v, "plus"), 9);
    EXPECT_EQ(v->addedAttributes[2], nullptr) << "a parsed name is replaced in place";
    // Added attributes satisfy path qualifiers too.
    EXPECT_EQ(Ids(doc, "v<neuf=2>"), "v");
    XMLFreeTree(doc);
}

TEST(Arbre, TextsTakeTheirFinalForm)
{
    XMLDocument *doc = Analyse("<r>\n"
                               "  <lf>a\n\nb</lf>\n"
                               "  <crlf>a&#13;&#10;b&#10;&#13;c</crlf>\n"
                               "  <feuille>  two spaces  </feuille>\n"
                               "  <ref>&amp;eacute;t&amp;eacute;</ref>\n"
                               "  <attr v='&amp;eacute;'/>\n"
                               "  <mixte>\xC3\xA9t\xC3\xA9<enfant/></mixte>\n"
                               "</r>");
    ASSERT_NE(doc, nullptr);
    XMLNode *r = XMLGetChild(doc, "r", 0);
    EXPECT_EQ(XMLGetText(r), nullptr); // indentation only
    EXPECT_STREQ(XMLGetText(XMLGetChild(r, "lf", 0)), "a\r\rb");
    EXPECT_STREQ(XMLGetText(XMLGetChild(r, "crlf", 0)), "a\rb\rc");
    EXPECT_STREQ(XMLGetText(XMLGetChild(r, "feuille", 0)), "  two spaces  ");
    EXPECT_STREQ(XMLGetText(XMLGetChild(r, "ref", 0)), "\xC3\xA9t\xC3\xA9");
    EXPECT_STREQ(XMLGetAttribute(XMLGetChild(r, "attr", 0), "v"), "&eacute;");
    EXPECT_STREQ(XMLGetText(XMLGetChild(r, "mixte", 0)), "\xC3\xA9t\xC3\xA9");
    XMLFreeTree(doc);
    // Without blank skipping the indentation stays.
    doc = Analyse("<r>\n <a/>\n</r>", 0);
    ASSERT_NE(doc, nullptr);
    EXPECT_STREQ(XMLGetText(XMLGetChild(doc, "r", 0)), "\r \r");
    XMLFreeTree(doc);
}

TEST(Arbre, PrivateInstructionsGraftTheirFragmentWhereTheyStand)
{
    XMLDocument *doc = Analyse("<?xml version='1.0'?>\n"
                               "<?Zelvor <extra id='p'><y id='q'/></extra>?>\n"
                               "<?autre <ignore/>?>\n"
                               "<r id='r'><s id='s'/><?Zelvor <z id='z'>text</z>?></r>");
    ASSERT_NE(doc, nullptr);
    ASSERT_EQ(doc->nbChildren, 2);
    EXPECT_STREQ(doc->children[0]->name, "extra");
    EXPECT_STREQ(doc->children[1]->name, "r");
    EXPECT_EQ(Ids(doc, "extra/@y"), "q");
    EXPECT_EQ(Ids(doc, "r/@z"), "z");
    EXPECT_STREQ(XMLGetText(XMLGetChild(doc->children[1], "z", 0)), "text");
    EXPECT_EQ(Ids(doc, "ignore"), "");
    // Ordinals follow start tags, the fragments' included.
    for (int32_t i = 0; i < doc->nbElements; i++)
        EXPECT_EQ(doc->elements[i]->ordinal, i);
    XMLFreeTree(doc);
}

TEST(Arbre, ABrokenFragmentIsReportedAndTheDocumentStillReads)
{
    XMLDocument *doc = Analyse("<r><?Zelvor <ouvert>?><y/></r>");
    ASSERT_NE(doc, nullptr);
    // The fragment's element stayed open: y went under it, and the end tag
    // of r closed it, marking its name.
    uint32_t n = 0;
    XMLNode **y = XMLFindInDocument(doc, "y", &n);
    ASSERT_EQ(n, 1u);
    EXPECT_STREQ(y[0]->parent->name, "*uvert");
    XMLFreeNodeList(y);
    XMLFreeTree(doc);
}

TEST(Arbre, SyntaxErrorsAndExcessiveNestingFailWithAMessage)
{
    std::string erreur;
    EXPECT_EQ(Analyse("<r>\n<a>\n</b></r>", 1, &erreur), nullptr);
    EXPECT_EQ(erreur, "mismatched tag at line 3");
    EXPECT_EQ(Analyse("", 1, &erreur), nullptr);
    EXPECT_EQ(erreur, "no element found at line 1");
    // Deep nesting is refused before it costs memory.
    std::string profond;
    for (int i = 0; i < 100000; i++)
        profond += "<a>x";
    EXPECT_EQ(Analyse(profond, 1, &erreur), nullptr);
    EXPECT_EQ(erreur, "elements nested deeper than 2048 levels at line 1");
    // Nesting within the bound loads, and searches walk it without recursion.
    profond.clear();
    for (int i = 0; i < 2000; i++)
        profond += "<a>";
    profond += "<b/>";
    for (int i = 0; i < 2000; i++)
        profond += "</a>";
    XMLDocument *doc = Analyse(profond);
    ASSERT_NE(doc, nullptr);
    uint32_t n = 0;
    XMLNode **b = XMLFindNodes(doc, "b", &n);
    EXPECT_EQ(n, 1u);
    XMLFreeNodeList(b);
    XMLFreeTree(doc);
    EXPECT_EQ(XMLParseTree(nullptr, nullptr, nullptr, 1), nullptr);
}

// A score-sized document: its tree spans several of the blocks a large
// document is given, and elements that an entity brings in outgrow the
// list sized from the start tags. Every record must still be whole and
// linked to its parent, children and place in the list.
TEST(Arbre, ALargeDocumentLoadsWhole)
{
    const int kMesures = 30000;
    std::string texte = "<!DOCTYPE r [<!ENTITY deux '<k/><k/>'>]>\n<r>\n";
    for (int i = 0; i < kMesures; i++)
        texte += "  <m n=\"" + std::to_string(i) + "\" type=\"start\"><note><pitch><step>" + "CDEFGAB"[i % 7] +
                 "</step><octave>4</octave></pitch><lyric>syl&amp;" + std::to_string(i) +
                 "\n</lyric></note>&deux;&deux;</m>\n";
    texte += "  <?Zelvor <fin id='z'><y/></fin>?>\n</r>\n";
    ASSERT_GT(texte.size(), 3u * 1024 * 1024);
    XMLDocument *doc = Analyse(texte);
    ASSERT_NE(doc, nullptr);
    const int32_t attendus = 1 + kMesures * 10 + 2;
    ASSERT_EQ(doc->nbElements, attendus);
    for (int32_t i = 0; i < doc->nbElements; i++) {
        XMLNode *e = XMLGetNodeByIndex(doc, i);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->ordinal, i);
        if (e->parent != doc) {
            ASSERT_LT(e->parent->ordinal, i);
            bool trouve = false;
            for (int32_t j = 0; j < e->parent->nbChildren && !trouve; j++)
                trouve = e->parent->children[j] == e;
            ASSERT_TRUE(trouve) << i;
        }
    }
    XMLNode *r = XMLGetChild(doc, "r", 0);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->nbChildren, kMesures + 1);
    for (int i : {0, 1, 12345, kMesures - 1}) {
        XMLNode *m = r->children[i];
        EXPECT_STREQ(m->name, "m");
        EXPECT_EQ(XMLGetAttributeInt(m, "n"), i);
        EXPECT_STREQ(XMLGetAttribute(m, "type"), "start");
        ASSERT_EQ(m->nbChildren, 5);
        EXPECT_STREQ(m->children[4]->name, "k");
        XMLNode *note = m->children[0];
        EXPECT_EQ(XMLGetText(XMLGetChild(XMLGetChild(note, "pitch", 0), "step", 0)), std::string(1, "CDEFGAB"[i % 7]));
        EXPECT_EQ(XMLGetText(XMLGetChild(note, "lyric", 0)), "syl&" + std::to_string(i) + "\r");
    }
    uint32_t n = 0;
    XMLNode **liste = XMLFindInDocument(doc, "m/note/@pitch/step[D]", &n);
    EXPECT_EQ(n, (uint32_t)(kMesures + 6) / 7);
    XMLFreeNodeList(liste);
    EXPECT_EQ(Ids(doc, "r/@fin"), "z");
    XMLFreeTree(doc);
    // The same document broken at its end fails and gives all of it back.
    texte.resize(texte.size() - 5);
    std::string erreur;
    EXPECT_EQ(Analyse(texte, 1, &erreur), nullptr);
    EXPECT_EQ(erreur, "no element found at line " + std::to_string(2 * kMesures + 4));
}

TEST(Arbre, AFileIsReadWholeFromItsStart)
{
    const std::string chemin = TestPath("a.xml");
    const std::string texte = "<r><a id='1'/></r>";
    ASSERT_TRUE(WriteFileBytes(chemin, texte.data(), texte.size()));
    FILE *f = fopen(chemin.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    fseek(f, 5, SEEK_SET);
    XMLDocument *doc = XMLParseTree(nullptr, f, nullptr, 1);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(Ids(doc, "a"), "1");
    EXPECT_EQ(ftell(f), (long)texte.size());
    fclose(f);
    XMLFreeTree(doc);
}

} // namespace

}  // namespace bre_xml_arbre_test
