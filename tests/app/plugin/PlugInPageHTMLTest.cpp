// The page that embeds the viewer: what a viewer with its defaults writes,
// the conditions of single parameters, the document's texts escaped (a
// title cannot open an element), the page as Python's HTML parser reads it,
// and every parameter read back into a new viewer.
#include "PlugInEntrees.h"
#include "PlugInEtat.h"
#include "PlugInPageHTML.h"
#include "PlugInSkins.h"
#include "SoundCapture.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace plug_in_page_html_test {

namespace {

// Turns viewer settings into the text of a web page and back. PlugInConstruitParametres fills two
// strings from the global state, the object's param lines and the embed's attributes;
// PlugInTextePage puts a whole page together, and PlugInLitParametre takes one name and value back
// into the state. Each test starts from a cleared state with a language and a file name set, so
// whatever appears beyond the default text comes from the test's own changes.
struct PageHTML : ::testing::Test {
    EtatPlugIn *etat = GetEtatPlugIn();
    void SetUp() override
    {
        PlugInEffaceEtat(etat, nullptr);
        // Language 1 is not written out, which keeps LANG out of the default text that the cases
        // are compared with.
        etat->langue = 1;
        snprintf(etat->nomFichier, sizeof etat->nomFichier, "tune.zel");
    }
    // The call always fills both strings; this helper keeps the attributes and Lignes keeps the
    // param lines.
    std::string Attributs()
    {
        std::string lignes, attributs;
        PlugInConstruitParametres(etat, false, &lignes, &attributs);
        return attributs;
    }
    std::string Lignes()
    {
        std::string lignes, attributs;
        PlugInConstruitParametres(etat, false, &lignes, &attributs);
        return lignes;
    }
};

TEST_F(PageHTML, AViewerWithItsDefaultsWritesTheFileNameMetronomeTwoPagesAndKeyboardOnly)
{
    EXPECT_EQ("<param name=\"FILENAME\" value=\"tune.zel\">\n"
              "<param name=\"METRONOME_BARS\" value=\"2\">\n"
              "<param name=\"TWO_PAGES\" value=\"0\">\n"
              "<param name=\"KBD_FIRST_OCTAVE\" value=\"2\">\n"
              "<param name=\"KBD_NB_OCTAVES\" value=\"8\">\n",
              Lignes());
    // Each attribute brings its own leading space, so the text can follow the tag's name directly.
    // The file name is only among the param lines.
    EXPECT_EQ(" METRONOME_BARS=\"2\" TWO_PAGES=\"0\" KBD_FIRST_OCTAVE=\"2\" KBD_NB_OCTAVES=\"8\"", Attributs());
}

TEST_F(PageHTML, EachSettingIsWrittenOnlyUnderItsCondition)
{
    struct Cas {
        const char *nom;
        void (*regle)(EtatPlugIn *);
        const char *attendu; // in the embed's attributes, or null for none
    };
    // Most values are written only when they differ from the default: a lyrics scale of 1.25 and
    // the colour ffffee give nothing, while 1.35 is written as the percentage 135. Singing both
    // off and inactive is written as off. Language 5 gives no parameter.
    const Cas cas[] = {
        {"lyrics scale 1.35", [](EtatPlugIn *e) { e->echelleParoles = 1.35f; }, " LYRICSSCALE=\"135\""},
        {"lyrics scale 1.25", [](EtatPlugIn *e) { e->echelleParoles = 1.25f; }, nullptr},
        {"page colour in lower case",
         [](EtatPlugIn *e) { e->couleurs[kCouleurFondImage] = PlugInTexteEnCouleur("ffffee"); }, nullptr},
        {"page colour", [](EtatPlugIn *e) { e->couleurs[kCouleurFondImage] = PlugInTexteEnCouleur("102030"); },
         " IMGBKCOLOR=\"102030\""},
        {"name display", [](EtatPlugIn *e) { e->afficheNom = 1; }, " DISPLAYNAME=\"ON\""},
        {"singing off and inactive", [](EtatPlugIn *e) { e->chantCoupe = e->chantInactif = 1; }, " SING=\"0\""},
        {"singing inactive", [](EtatPlugIn *e) { e->chantInactif = 1; }, " SING=\"INACTIVE\""},
        {"language 0", [](EtatPlugIn *e) { e->langue = 0; }, " LANG=\"fr\""},
        {"language 5", [](EtatPlugIn *e) { e->langue = 5; }, nullptr},
        {"no two pages allowed", [](EtatPlugIn *e) { e->deuxPagesPermises = 0; }, " ALLOW_TWO_PAGES=\"0\""},
        {"print disabled", [](EtatPlugIn *e) { e->impressionInterdite = 1; }, " PRINT=\"0\""},
        {"title band off", [](EtatPlugIn *e) { e->titreReglage = 0; }, " TITLE=\"0\""},
        {"high antialiasing", [](EtatPlugIn *e) { e->antialiasing = 2; }, " ANTIALIAS=\"HIGH\""},
        {"keyboard allowed", [](EtatPlugIn *e) { e->clavierPermis = 1; }, " KBD_ENABLED=\"1\""},
    };
    const std::string defaut = Attributs();
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        // Every case starts again from the cleared state; otherwise the settings of the earlier
        // ones would add up.
        SetUp();
        c.regle(etat);
        std::string a = Attributs();
        if (!c.attendu) {
            EXPECT_EQ(defaut, a);
            continue;
        }
        const size_t i = a.find(c.attendu);
        // Has to stop the test when the text is missing, because erasing at npos would throw.
        ASSERT_NE(std::string::npos, i) << a;
        // Once the expected text is taken out, what remains must be the default text, which shows
        // that the setting touched no other parameter.
        a.erase(i, strlen(c.attendu));
        // Two pages not allowed writes that in place of the two-page state.
        std::string reste = defaut;
        if (!strcmp(c.nom, "no two pages allowed"))
            reste.erase(reste.find(" TWO_PAGES=\"0\""), strlen(" TWO_PAGES=\"0\""));
        EXPECT_EQ(reste, a) << "one parameter more, nothing else";
    }
    // The object's parameter keeps the lower-case value.
    SetUp();
    // The same setting is written ON in the embed's attributes but on in the object's param.
    etat->afficheNom = 1;
    EXPECT_NE(std::string::npos, Lignes().find("<param name=\"DISPLAYNAME\" value=\"on\">"));
}

// What Python's parser makes of the page: the title text, the embed's
// attributes and the object's parameters, one a line.
std::string Analyse(const std::string &chemin)
{
    const std::string script = TestPath("analyse.py");
    // The title is printed with its length, so that a title cut short or split by a tag shows at
    // once. The param and meta tags are left out of the tag list, which then holds only the page's
    // frame.
    const char programme[] =
        "import sys, html.parser\n"
        "class P(html.parser.HTMLParser):\n"
        "    def __init__(s):\n"
        "        super().__init__(); s.dans = False; s.titre = ''; s.balises = []\n"
        "    def handle_starttag(s, t, a):\n"
        "        s.balises.append(t)\n"
        "        if t == 'title': s.dans = True\n"
        "        if t == 'embed': print('embed', sorted(a))\n"
        "        if t == 'param': print('param', dict(a).get('name'), dict(a).get('value'))\n"
        "    def handle_startendtag(s, t, a): s.handle_starttag(t, a)\n"
        "    def handle_endtag(s, t):\n"
        "        if t == 'title': s.dans = False\n"
        "    def handle_data(s, d):\n"
        "        if s.dans: s.titre += d\n"
        "p = P(); p.feed(open(sys.argv[1], encoding='utf-8').read())\n"
        "print('title', len(p.titre), p.titre)\n"
        "print('tags', ' '.join(t for t in p.balises if t not in ('param', 'meta')))\n";
    // The size less one leaves out the closing zero byte, which Python does not accept in a source
    // file.
    WriteFileBytes(script, programme, sizeof programme - 1);
    std::string sortie;
    // EXPECT and not ASSERT, since the function returns a string and a fatal assertion can only be
    // used where nothing is returned.
    EXPECT_EQ(0, RunCommand({"python3", script, chemin}, &sortie));
    return sortie;
}

TEST_F(PageHTML, TheDocumentsTextsAreEscapedAndThePageParsesAsWritten)
{
    snprintf(etat->titre, sizeof etat->titre, "<b>&</b><script>alert(1)</script>");
    // The quote in this name would end the attribute's value early if it were written as it is,
    // and onload would become an attribute of its own.
    snprintf(etat->nomFichier, sizeof etat->nomFichier, "a\" onload=\"x.zel");
    etat->afficheNom = 1;
    const std::string texte = PlugInTextePage(etat, false, "file:///tmp/F00000001.zel");
    EXPECT_NE(std::string::npos, texte.find("<title>&lt;b&gt;&amp;&lt;/b&gt;&lt;script&gt;")) << texte;
    const std::string chemin = TestPath("page.htm");
    ASSERT_TRUE(PlugInEcritFichierPage(chemin.c_str(), texte));
    const std::string analyse = Analyse(chemin);
    // 33 is the length of the title as it was set, markup included, so the parser gave it all back
    // as text.
    EXPECT_NE(std::string::npos, analyse.find("title 33 <b>&</b><script>alert(1)</script>\n")) << analyse;
    // No b element, and a single script, the page's own: the title opened neither.
    EXPECT_NE(std::string::npos, analyse.find("tags html head title script body object embed\n")) << analyse;
    // Python's parser gives attribute names in lower case and leaves the values as they are, hence
    // filename here and ON below.
    EXPECT_NE(std::string::npos, analyse.find("('filename', 'a\" onload=\"x.zel')")) << analyse;
    EXPECT_NE(std::string::npos, analyse.find("('displayname', 'ON')")) << analyse;
    EXPECT_NE(std::string::npos, analyse.find("('src', 'file:///tmp/F00000001.zel')")) << analyse;
    EXPECT_NE(std::string::npos, analyse.find("param FILENAME a\" onload=\"x.zel\n")) << analyse;
    // An attribute of that name would be printed as 'onload' with a quote right after it; inside
    // the file name it is followed by an equals sign.
    EXPECT_EQ(std::string::npos, analyse.find("onload'")) << "no attribute of the file name's own";
}

TEST_F(PageHTML, ALongTitleIsCutTo254Characters)
{
    // Exactly at the limit: 254 characters and the closing zero, none of them lost.
    memset(etat->titre, 'T', 254);
    etat->titre[254] = 0;
    std::string t = PlugInTextePage(etat, false, "file:///x");
    EXPECT_NE(std::string::npos, t.find("<title>" + std::string(254, 'T') + "</title>"));
    // A title longer than the field (a text the page URL gave) is cut too.
    std::string long_(300, 'u');
    // snprintf already cuts the 300 characters at the field's size; the page must then show 254,
    // no more and no fewer.
    snprintf(etat->titre, sizeof etat->titre, "%s", long_.c_str());
    t = PlugInTextePage(etat, false, "file:///x");
    EXPECT_NE(std::string::npos, t.find("<title>" + std::string(254, 'u') + "</title>"));
}

// A page written by one viewer gives a new viewer the same settings: every
// parameter of the table is read back.
TEST_F(PageHTML, EveryParameterWrittenIsReadBackIntoANewViewer)
{
    // The values should differ from the defaults, since a setting at its default may not be
    // written and would then go unread.
    etat->impressionInterdite = etat->tempoInterdit = 1;
    etat->lectureAuto = 1;
    etat->commandeStop = 0;
    etat->hauteurTitreReglage = 28;
    etat->menuReglage = 0;
    etat->qualite = 1;
    etat->antialiasing = 0;
    etat->afficheNom = 1;
    etat->afficheTemps = 0;
    etat->chantInactif = 1;
    etat->parolesCoupees = 1;
    etat->echelleParoles = 1.5f;
    etat->margePapier = 30;
    etat->couleurs[kCouleurBureau] = PlugInTexteEnCouleur("123456");
    etat->couleurs[kCouleurMenu2] = PlugInTexteEnCouleur("abcdef");
    etat->langue = 4;
    etat->mesuresDecompte = 3;
    etat->vuesPermises = 0;
    etat->deuxPages = 1;
    etat->clavierPermis = etat->clavierMontre = 1;
    etat->clavier.premiereOctave = 4;
    etat->clavier.nbOctaves = 5;
    std::string lignes, attendu;
    PlugInConstruitParametres(etat, false, &lignes, &attendu);

    // The texts are already kept in strings, so clearing the state leaves the param lines as the
    // only source for the new viewer.
    PlugInEffaceEtat(etat, nullptr);
    // The object's parameters, as a browser host hands them over.
    size_t i = 0;
    while ((i = lignes.find("<param name=\"", i)) != std::string::npos) {
        // 13 is the length of the text searched for, and 9 that of the closing quote, the space,
        // value= and the opening quote. For <param name="LANG" value="fr"> at 0, the name runs
        // from 13 to 17 and the value from 26 to 28. This relies on no value holding a plain
        // quote.
        const size_t n = i + 13, finNom = lignes.find('"', n), v = finNom + 9, finValeur = lignes.find('"', v);
        EXPECT_TRUE(PlugInLitParametre(etat, lignes.substr(n, finNom - n).c_str(),
                                       lignes.substr(v, finValeur - v).c_str()))
            << lignes.substr(n, finNom - n);
        // Going on from the end of the value moves the search past this param; from i it would
        // find the same one for ever.
        i = finValeur;
    }
    std::string relu;
    PlugInConstruitParametres(etat, false, &lignes, &relu);
    // Compares the attribute texts, so a parameter that was written but not read back shows up as
    // a difference. The file name is not among the attributes and is not compared.
    EXPECT_EQ(attendu, relu);
    // An unknown name is refused, so the true results in the loop mean that each name was
    // recognised.
    EXPECT_FALSE(PlugInLitParametre(etat, "NOSUCHTHING", "1"));
}

} // namespace

}  // namespace plug_in_page_html_test
