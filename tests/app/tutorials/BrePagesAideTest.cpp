// The help page builder: the outline's line language (levels, flags, link
// groups, a top-level "-"), the menu and header it gives a page (the
// current page's line, open and closed folders, no next link to the
// manual itself, the first "(!)" and "(e)" as pictures), and whole builds
// (a small manual here and the installed documentation) whose pages all
// parse and whose every link names an existing file.
#include "BrePagesAide.h"

#include "Memory.h"
#include "SoundCapture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>

namespace bre_pages_aide_test {

namespace {

// Owns the outline for the length of a test, so it is freed even when an ASSERT returns early. It
// must not be copied, or both copies would free the same outline; the tests pass the inner pointer
// instead.
struct Sommaire {
    SommaireAide *s;
    explicit Sommaire(const char *texte) : s(LitSommaireAide(texte)) {}
    ~Sommaire() { LibereSommaire(s); }
};

std::string Menu(const SommaireAide *s, const char *page)
{
    // The block passed in is not used again: the pointer returned is the one read and freed. A
    // null result reads as an empty menu.
    Ptr bloc = EcritMenuSommaire(NouveauBlocTexte(0), s->premier, 0, page);
    std::string m = bloc ? bloc : "";
    if (bloc)
        DisposePtrMem(bloc);
    return m;
}

// A missing file and an empty one both give an empty string, so tests that must tell them apart
// call stat as well.
std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

bool Contient(const std::string &texte, const std::string &morceau) { return texte.find(morceau) != std::string::npos; }

// Every page of the folder parses with python's html.parser, and every
// href and src names a file that exists (anchors and outside addresses
// aside); the script prints what it finds wrong.
std::string VerifiePages(const std::string &dossier)
{
    // The raw string keeps the backslash in the script's last line for Python to interpret.
    // Targets are resolved from the page's folder, so the pictures' relative paths work. A page
    // that is not valid UTF-8 raises an error, which shows up as a non-zero exit status.
    const std::string script = R"PY(
import html.parser, os, sys
dossier = sys.argv[1]
faux = []
class Lecteur(html.parser.HTMLParser):
    def handle_starttag(self, tag, attrs):
        for nom, valeur in attrs:
            if nom in ('href', 'src'):
                cible = (valeur or '').split('#')[0]
                if '://' in (valeur or '') or (valeur or '').startswith('mailto:'):
                    continue
                if not cible or not os.path.exists(os.path.join(dossier, cible)):
                    faux.append('%s: %s' % (self.page, valeur))
for page in sorted(os.listdir(dossier)):
    if page.endswith('.htm'):
        l = Lecteur()
        l.page = page
        l.feed(open(os.path.join(dossier, page), encoding='utf-8', errors='strict').read())
        l.close()
print('\n'.join(faux))
)PY";
    const std::string chemin = std::string(getenv("TMPDIR")) + "/verifie.py";
    std::ofstream(chemin) << script;
    std::string sortie;
    EXPECT_EQ(RunCommand({"python3", chemin, dossier}, &sortie), 0) << "a page does not parse";
    // Python's print ends with a line end even when nothing is wrong; trimming it lets callers
    // compare a good result with the empty string.
    while (!sortie.empty() && sortie.back() == '\n')
        sortie.pop_back();
    return sortie;
}

} // namespace

TEST(SommaireAide, ALineGivesItsFlagsLinkAndLevel)
{
    // Mixes CR and LF as line ends, with a blank line and a # line that give no node. Two + lines
    // in a row nest Title in Folder and Child in Title; the first dash returns to Title's level,
    // the second to Folder's.
    Sommaire o("$Title=Manual\r$comment=legend\n$3=three\n# a comment\n\nTop (L=index.htm)\n+Folder\n"
               "+ * Title (L=page.htm) (!)\nChild (e) (7) (xy)\n-\nAfter (L=after.htm)\n-\nSibling) end\n");
    ASSERT_TRUE(o.s);
    EXPECT_STREQ(o.s->titre, "Manual") << "keywords ignore case";
    EXPECT_STREQ(o.s->commentaire, "legend");
    // Numbered keywords count from 1 and the array from 0, so $3 lands in element 2.
    EXPECT_STREQ(o.s->valeurs[2], "three");
    const NoeudSommaire *top = o.s->premier;
    ASSERT_TRUE(top && top->frereSuivant);
    const NoeudSommaire *dossier = top->frereSuivant;
    const NoeudSommaire *titre = dossier->premierEnfant;
    ASSERT_TRUE(titre);
    EXPECT_STREQ(titre->texte, "Title");
    EXPECT_STREQ(titre->lien, "page.htm");
    EXPECT_EQ(titre->etoile, 1);
    EXPECT_TRUE(titre->nouveau && dossier->nouveau) << "(!) marks the node and its ancestors";
    EXPECT_FALSE(top->nouveau);
    const NoeudSommaire *enfant = titre->premierEnfant;
    ASSERT_TRUE(enfant) << "a + line opens a level";
    // The groups in parentheses are taken off the text, the unknown (xy) included.
    EXPECT_STREQ(enfant->texte, "Child");
    EXPECT_EQ(enfant->valeur, 7);
    // The (e) stands on Child alone and is passed up through both ancestors.
    EXPECT_TRUE(enfant->anglais && titre->anglais && dossier->anglais);
    ASSERT_TRUE(titre->frereSuivant) << "- closes Title's level";
    EXPECT_STREQ(titre->frereSuivant->texte, "After");
    ASSERT_TRUE(dossier->frereSuivant);
    EXPECT_STREQ(dossier->frereSuivant->texte, "Sibling) end") << "a ) with no ( open is text";
    // The linked chain, in outline order.
    EXPECT_EQ(o.s->premierLie, top);
    // Folder and Child have no link and are stepped over, so the chain runs index.htm, page.htm,
    // after.htm across levels.
    ASSERT_TRUE(top->lienSuivant && top->lienSuivant->lienSuivant);
    EXPECT_EQ(top->lienSuivant, titre);
    EXPECT_STREQ(top->lienSuivant->lienSuivant->lien, "after.htm");
}

TEST(SommaireAide, ATopLevelDashDetachesWhatFollows)
{
    // No level is open when the dash comes, so the nodes after it hang from nothing that the menu
    // walk can reach from the first node.
    Sommaire o("One (L=one.htm)\n-\nLost (L=lost.htm)\nAlso lost\n");
    ASSERT_TRUE(o.s && o.s->premier);
    EXPECT_EQ(o.s->premier->frereSuivant, nullptr);
    const std::string m = Menu(o.s, "one.htm");
    EXPECT_FALSE(Contient(m, "Lost")) << m;
    EXPECT_FALSE(Contient(m, "Also lost")) << m;
}

TEST(SommaireAide, TheMenuOpensThePathToTheCurrentPage)
{
    Sommaire o("Home (L=index.htm)\n+Writing\nClefs (L=clef.htm)\nTimes (L=time.htm)\n-\n+Files\n"
               "Info (L=document.htm)\n-\nAll (L=printable.htm)\n");
    const std::string m = Menu(o.s, "time.htm");
    EXPECT_TRUE(Contient(m, "<span style='font-size:11px; font-weight:600; color:#800;'>Times</span>")) << m;
    EXPECT_FALSE(Contient(m, "href='time.htm'")) << "the current page's line is no link";
    // The picture of an open folder leads to a page outside it, here index.htm, whose own menu
    // shows Writing closed.
    EXPECT_TRUE(Contient(m, "<a href='index.htm'><img border='0' align='texttop' src='../pictures/open.gif'></a> "
                            "<span style='font-size:11px; color:#800000;'><b>Writing</b></span>"))
        << m;
    // Files has no link of its own, so its picture and its name both take that of its first child,
    // document.htm.
    EXPECT_TRUE(Contient(m, "<a href='document.htm'><img border='0' align='texttop' src='../pictures/closed.gif'></a> "
                            "<a style='font-size:11px;' href='document.htm'>Files</a>"))
        << m;
    EXPECT_FALSE(Contient(m, "Info")) << "a closed folder hides its children";
    EXPECT_TRUE(Contient(m, "src='../pictures/indent.gif'> <a style='font-size:11px;' href='clef.htm'>Clefs</a>"));
    // The last child of a folder gets the end picture; Times is the last in Writing, and as the
    // current page it is followed by a span instead of a link.
    EXPECT_TRUE(Contient(m, "src='../pictures/indentend.gif'> <span"));
    EXPECT_TRUE(Contient(m, "href='printable.htm' target='_blank'>All</a>"));
}

// Lays out the folders as the pages expect them, with pictures and templates beside the language
// folder. The mkdir calls must succeed, so TMPDIR may not already hold a docs folder when a test
// starts.
struct Construction : ::testing::Test {
    std::string racine, langue;
    void SetUp() override
    {
        racine = std::string(getenv("TMPDIR")) + "/docs";
        langue = racine + "/english";
        ASSERT_EQ(mkdir(racine.c_str(), 0755), 0);
        ASSERT_EQ(mkdir(langue.c_str(), 0755), 0);
        ASSERT_EQ(mkdir((racine + "/templates").c_str(), 0755), 0);
        ASSERT_EQ(mkdir((racine + "/pictures").c_str(), 0755), 0);
        // The pictures are stubs: the link check asks whether the files exist and does not open
        // them.
        for (const char *image : {"open", "closed", "indent", "indentend", "indentplus", "littlenew", "littlenglish",
                                  "previous", "next"})
            std::ofstream(racine + "/pictures/" + image + ".gif") << "GIF89a";
    }
    void Modele()
    {
        // The bars separate the parts, so a test can see where one ends. The title placeholder
        // comes twice on purpose: the second must stay as it is.
        std::ofstream(racine + "/templates/template.htm")
            << "<html><head><title>$$TITLE$$</title></head><body>$$MENU$$|$$HEADER$$|$$CONTENT$$|$$FOOTER$$"
               "$$TITLE$$</body></html>";
    }
    void Manuel()
    {
        // Order matters here: early.htm stands before the outline and is therefore built without
        // one. The linked pages run index.htm, clef.htm, key.htm, printable.htm, which is what the
        // previous and next links follow.
        std::ofstream(langue + "/printable.htm")
            << "<html><body>\n"
               "<!--|STARTPAGE|early.htm|Before the outline|--><p>early</p><!--ENDPAGE-->\n"
               "<!--|STARTPAGE|summary.txt|Outline|-->$title=Guide\n$comment=(!) new, (e) English, (!) again (e)\n"
               "$prev=Back\n$next=On\n$footer=The end\nHome (L=index.htm)\n+Notes\nClefs (L=clef.htm) (!)\n"
               "Keys (L=key.htm#top)\n-\nAll (L=printable.htm)\n<!--ENDPAGE-->\n"
               "<!--|STARTPAGE|index.htm|Home|--><p>Welcome, see <a href='clef.htm'>clefs</a>.</p><!--ENDPAGE-->\n"
               "<!--|STARTPAGE|clef.htm|Clefs|--><p>Clefs</p><!--ENDPAGE-->\n"
               "<!--|STARTPAGE|key.htm|Keys|--><p>Keys</p><!--ENDPAGE-->\n</body></html>\n";
    }
};

TEST_F(Construction, EveryPageIsBuiltFromTheTemplateWithItsNavigation)
{
    Modele();
    Manuel();
    ASSERT_EQ(ConstruitPagesAide((langue + "/printable.htm").c_str()), 1);
    struct stat e;
    EXPECT_NE(stat((langue + "/summary.txt").c_str(), &e), 0) << "the outline is no page";
    const std::string avant = Lit(langue + "/early.htm");
    EXPECT_TRUE(Contient(avant, "<br>|")) << "a page before the outline has no menu lines: " << avant;
    EXPECT_FALSE(Contient(avant, "href")) << avant;

    const std::string clef = Lit(langue + "/clef.htm");
    EXPECT_TRUE(Contient(clef, "<title>Clefs</title>"));
    EXPECT_TRUE(Contient(clef, "|<p>Clefs</p>|The end$$TITLE$$")) << "each placeholder once, in order: " << clef;
    // In that chain clef.htm has index.htm before it and key.htm after it; the next link keeps the
    // outline's #top.
    EXPECT_TRUE(Contient(clef, "<a href='index.htm'><img border='0' align='texttop' src='../pictures/previous.gif'>"
                               "&nbsp;Back</a>"))
        << clef;
    EXPECT_TRUE(Contient(clef, "<a href='key.htm#top'>On&nbsp;<img border='0' align='texttop' "
                               "src='../pictures/next.gif'></a>"))
        << clef;
    EXPECT_TRUE(Contient(clef, "color:#777;'>Guide</span>"));
    // The comment's first (!) and (e) only become pictures.
    EXPECT_TRUE(Contient(clef, "src='../pictures/littlenew.gif'> new, <img border='0' align='texttop' "
                               "src='../pictures/littlenglish.gif'> English, (!) again (e)"))
        << clef;
    // The link after key.htm is printable.htm, so this page is the one where the next link has to
    // be left out.
    const std::string cle = Lit(langue + "/key.htm");
    EXPECT_FALSE(Contient(cle, "next.gif")) << "no next link to the manual itself";
    // The folder also holds printable.htm, so the manual itself is parsed and its links are
    // checked too.
    EXPECT_EQ(VerifiePages(langue), "");
}

TEST_F(Construction, WithoutATemplatePagesAreEmptyAndAMissingManualBuildsNothing)
{
    // Modele is not called, so the manual is there without a template. The build still returns 1
    // and writes its pages, with nothing in them.
    Manuel();
    EXPECT_EQ(ConstruitPagesAide((langue + "/absent.htm").c_str()), 0);
    ASSERT_EQ(ConstruitPagesAide((langue + "/printable.htm").c_str()), 1);
    EXPECT_EQ(Lit(langue + "/clef.htm"), "");
    struct stat e;
    // Lit cannot tell an empty page from a missing one, so stat confirms that a page file was
    // really written.
    EXPECT_EQ(stat((langue + "/index.htm").c_str(), &e), 0);
}

TEST(DocumentationInstallee, EveryPageParsesAndEveryLinkNamesAFile)
{
    const std::string dossier = std::string(getenv("BREVANO_BINARY_DIR")) + "/docs/english";
    struct stat e;
    // Without this check, a folder with no pages would pass, as the script would have nothing to
    // report.
    ASSERT_EQ(stat((dossier + "/dynamics.htm").c_str(), &e), 0) << "the build wrote no pages";
    EXPECT_EQ(VerifiePages(dossier), "");
}

}  // namespace bre_pages_aide_test
