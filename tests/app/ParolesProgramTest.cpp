// Lyrics in the whole program, driven with xdotool only: Staves > Lyrics on
// a score of notes opens the lyrics of its staff in the text window; the
// words typed there and confirmed are drawn under the notes, saved in the
// file, and drawn again when the file is opened again.
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "ArithmetiqueMesures.h"
#include "BreAccesPortee.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreLignesTexte.h"
#include "BreTextData.h"
#include "ConfigMateriel.h"
#include "LectureTestSupport.h"
#include "MenuPanneauTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "PageVueProgrammeTestSupport.h"
#include "ParolesProgrammeTestSupport.h"
#include "Portees.h"
#include "SVUEPAGE.h"
#include "SINSTRUM.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <unistd.h>
#include <vector>

namespace paroles_program_test {

namespace {

using namespace programme;

// Staves is the fourth title of the bar; Lyrics its sixth text line (New
// Staves, Staff Models, Name and Notation, Parameters, Display, Lyrics).
const size_t kTitrePortees = 3;
const int kLigneParoles = 5;
const char kMots[] = "Hel-lo world";

// The first bar line on the page, 80 pixels into the margins: a column
// dark from the staff's top line to its bottom one; 0 when none shows.
int BarrePage(const ScreenImage &image, const std::vector<int> &l, const Cadre &marges)
{
    for (int x = marges.gauche + 80; x < marges.droite; x++) {
        bool colonne = true;
        for (int y = l[0]; y <= l[4] && colonne; y++) {
            const uint8_t *c = image.At(x, y);
            colonne = c[0] + c[1] + c[2] < 3 * 160;
        }
        if (colonne)
            return x;
    }
    return 0;
}

// Pixels of the lyrics window's background colour.
int FondParoles(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 250 && c[1] >= 250 && c[2] >= 195 && c[2] <= 210;
        }
    return n;
}

class ParolesProgramme : public PaletteProgramme {
protected:
    // The program's answer to what was sent once its run time was `avant`:
    // it, its display server and its window manager at rest (see
    // AttendRepos), for at least `auMoinsMs` and at most five seconds.
    bool Repos(long long avant, int auMoinsMs = 100)
    {
        return AttendRepos(p_.Pid(), {x_.ServerPid(), x_.WindowManagerPid()}, avant, auMoinsMs);
    }
    // A click, then the program's answer to it.
    void Clic(int x, int y)
    {
        const long long avant = ActiviteProcessus(p_.Pid()).ns;
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y),
                    "click", "1"});
        Repos(avant);
    }
    // Views > Page View (the Views menu is the last title of the bar), then
    // the page's margins once they show; empty when they never do.
    Cadre VuePage()
    {
        ChoisitMenuVues(EcranFenetre(fenetre_), [&](int x, int y) { Clic(x, y); });
        Cadre marges;
        for (int essai = 0; essai < 150 && marges.Vide(); essai++, usleep(200000))
            marges = CadreMarges(EcranFenetre(fenetre_));
        return marges;
    }
    // Staves > Lyrics: returns once the text window is up.
    void OuvreFenetreParoles()
    {
        ASSERT_TRUE(ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneParoles, [this](int x, int y) { Clic(x, y); }))
            << "the Staves menu did not open";
        int fond = 0;
        for (int essai = 0; essai < 100 && fond < 20000; essai++, usleep(200000))
            fond = FondParoles(EcranFenetre(fenetre_));
        ASSERT_GE(fond, 20000) << "no lyrics window";
    }
    // Returns once the text window has gone.
    void AttendFinParoles()
    {
        int fond = 20000;
        for (int essai = 0; essai < 100 && fond >= 20000; essai++, usleep(200000))
            fond = FondParoles(EcranFenetre(fenetre_));
        ASSERT_LT(fond, 20000) << "the lyrics window stays open";
    }
    // Staves > Lyrics, the words typed into the text window and confirmed;
    // returns once the window has gone.
    void TapeParoles(const char *mots)
    {
        ASSERT_NO_FATAL_FAILURE(OuvreFenetreParoles());
        Repos(0);
        RunXdotool({"type", "--delay", "60", mots});
        RunXdotool({"key", "KP_Enter"});
        ASSERT_NO_FATAL_FAILURE(AttendFinParoles());
    }
    // One staff "Voice" of four quarter notes, then an empty bar.
    bool EcritPartition(const std::string &chemin)
    {
        DocumentLecture d(2, 1, 120);
        PorteeHdl p = d.Portee(0);
        SetNomPortee(p, "Voice");
        (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(p, {{60, kTicksNoire, 0}, {64, kTicksNoire, 0}, {67, kTicksNoire, 0}, {65, kTicksNoire, 0}});
        return SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    // Two bars of four quarter notes at 100 a minute, words in the first.
    bool EcritPartitionChantee(const std::string &chemin)
    {
        DocumentLecture d(2, 1, 100);
        PorteeHdl p = PorteeNotesParoles(d, 8);
        DefLigneTexte *l = &(*p)->ligneTexte1;
        l->valeur32 = 3;
        l->hauteurRangee = 20;
        SetTexteElementPortee(p, 0, 0, 1, "sing a sim-ple song ", nullptr);
        return (*p)->ligneParolesPresente &&
               SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    // Three bars of four quarter notes and no lyrics line.
    bool EcritPartitionSansParoles(const std::string &chemin)
    {
        DocumentLecture d(3, 1, 120);
        PorteeHdl p = PorteeNotesParoles(d, 12, false);
        return !(*p)->ligneParolesPresente &&
               SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    // Dark pixels under the staff, two to ten line spaces below its bottom
    // line, between columns x0 and x1.
    int EncreSous(const ScreenImage &image, const std::vector<int> &l, int x0, int x1)
    {
        const int interligne = (l[4] - l[0]) / 4;
        int n = 0;
        for (int y = l[4] + 2 * interligne; y < l[4] + 10 * interligne && y < image.height; y++)
            for (int x = std::max(0, x0); x < std::min(image.width, x1); x++)
                n += Dark(image.At(x, y));
        return n;
    }
    // Dark pixels of the band under the staff, from two line spaces below
    // its bottom line, across the first bar.
    int EncreSousNotes(const ScreenImage &image, const std::vector<int> &l)
    {
        int debut = 0, barre = 0;
        if (!PremiereMesure(image, l, &debut, &barre))
            return -1;
        const int interligne = (l[4] - l[0]) / 4;
        int n = 0;
        for (int y = l[4] + 2 * interligne; y < l[4] + 10 * interligne && y < image.height; y++)
            for (int x = debut + 40; x < barre - 2; x++)
                n += Dark(image.At(x, y));
        return n;
    }
    // Whether the words under the first bar are shown whole: their run of
    // inked rows is as tall as their capitals, one and a half line spaces
    // (a staff band too short cuts them at its bottom, to some 7 rows of 10).
    bool MotsEntiers(const ScreenImage &image, const std::vector<int> &l)
    {
        int debut = 0, barre = 0;
        if (!PremiereMesure(image, l, &debut, &barre))
            return false;
        const int interligne = (l[4] - l[0]) / 4;
        int rangs = 0;
        for (int y = l[4] + 2 * interligne; y < image.height; y++) {
            int encre = 0;
            for (int x = debut + 40; x < barre - 2; x++)
                encre += Dark(image.At(x, y));
            if (encre)
                rangs++;
            else if (rangs)
                break;
        }
        return rangs >= interligne * 3 / 2;
    }
};

// The height of the first run of inked rows between rows y0 and y1 over
// columns [x0, x1): a line of text with its descenders, when nothing cuts it.
// Small text is drawn in greys: any pixel clearly darker than the paper
// counts.
int HauteurEncre(const ScreenImage &image, int y0, int y1, int x0, int x1)
{
    int rangs = 0;
    for (int y = std::max(0, y0); y < std::min(image.height, y1); y++) {
        int encre = 0;
        for (int x = std::max(0, x0); x < std::min(image.width, x1); x++) {
            const uint8_t *c = image.At(x, y);
            encre += c[0] + c[1] + c[2] < 3 * 180;
        }
        if (encre)
            rangs++;
        else if (rangs)
            break;
    }
    return rangs;
}


// Pixels of the karaoke page's mark behind the sung syllable.
int MarqueKaraoke(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] >= 240 && c[1] >= 220 && c[1] <= 245 && c[2] >= 40 && c[2] <= 90;
        }
    return n;
}

// The text of the lyrics item of a saved score's first staff in a bar.
std::string ParolesMesure(const std::string &chemin, int16_t mesure)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return "(no document)";
    char t[kTailleTexteElement];
    GetTexteElementPortee((*doc->partitionCourante)->portees[0], 1, mesure, 0, t, nullptr);
    LibereDocumentNatif(doc);
    return t;
}

// The plain text of the lyrics items of a saved score's first staff, in
// item order, and their count.
std::string ParolesSauvees(const std::string &chemin, int *items)
{
    std::string texte;
    *items = 0;
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return "(no document)";
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    for (int16_t i = 0; i < (*p)->nbTextes; i++) {
        const TextePortee &t = ((const TextePortee *)*(*p)->textes)[i];
        if (t.ligne != 1 || !t.texte)
            continue;
        ++*items;
        texte += GetTexteBrut(*t.texte);
    }
    LibereDocumentNatif(doc);
    return texte;
}

} // namespace

TEST_F(ParolesProgramme, LyricsTypedFromTheStavesMenuAreDrawnUnderTheNotesSavedAndKept)
{
    const std::string fichier = dossier_ + "/p.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("p.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    const std::vector<int> portee = lignes_;
    const int encreAvant = EncreSousNotes(depart, portee);
    ASSERT_GE(encreAvant, 0) << "no first bar line";

    ASSERT_TRUE(
        ChoisitLigneMenu(fenetre_, kTitrePortees, kLigneParoles, [this](int x, int y) { Clic(x, y); }, "Paroles-menu"))
        << "the Staves menu did not open";

    // The text window, its text on the lyrics' pale yellow.
    int fond = 0;
    for (int essai = 0; essai < 100 && fond < 20000; essai++, usleep(200000))
        fond = FondParoles(EcranFenetre(fenetre_));
    ASSERT_GE(fond, 20000) << "no lyrics window";
    Repos(0);
    RunXdotool({"type", "--delay", "60", kMots});
    Capture("Paroles-fenetre");
    RunXdotool({"key", "KP_Enter"});
    for (int essai = 0; essai < 100 && fond >= 20000; essai++, usleep(200000))
        fond = FondParoles(EcranFenetre(fenetre_));
    ASSERT_LT(fond, 20000) << "the lyrics window stays open";

    Souris(800, 700);
    int encre = encreAvant;
    std::vector<int> l = portee;
    for (int essai = 0; essai < 50 && encre < encreAvant + 60; essai++, usleep(200000)) {
        const ScreenImage e = EcranFenetre(fenetre_);
        l = LignesPortee(e, 250, 600);
        if (l.size() >= 5)
            encre = EncreSousNotes(e, l);
    }
    Capture("Paroles-dessinees");
    EXPECT_GE(encre, encreAvant + 60) << "no words drawn under the notes";
    EXPECT_TRUE(MotsEntiers(EcranFenetre(fenetre_), l)) << "the words are cut by the staff's band";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    int items = 0;
    EXPECT_EQ(ParolesSauvees(fichier, &items), kMots);
    EXPECT_EQ(items, 1) << "the words of one bar make one item";
    EXPECT_NE(LitFichier(fichier).find("Hel-lo world"), std::string::npos) << "the words are in the file's bytes";

    // Opened again, the words are drawn under the notes.
    ASSERT_NO_FATAL_FAILURE(Lance("p.zel"));
    int rouvert = 0;
    for (int essai = 0; essai < 50 && rouvert < encreAvant + 60; essai++, usleep(200000))
        rouvert = EncreSousNotes(EcranFenetre(fenetre_), lignes_);
    Capture("Paroles-rouvert");
    EXPECT_GE(rouvert, encreAvant + 60) << "no words under the notes in the score opened again";
    EXPECT_TRUE(MotsEntiers(EcranFenetre(fenetre_), lignes_)) << "the words are cut in the score opened again";
    ASSERT_EQ(Quitte(), 0);
}

// A wide word typed as the first syllable of the second bar stands right
// of the bar line before it: the lyrics row holds no ink just left of the
// line, where the word would join the first bar's last one
// ("dearWonderfulness,").
TEST_F(ParolesProgramme, ABarsWideFirstSyllableStaysRightOfItsBarLine)
{
    const std::string fichier = dossier_ + "/p.zel";
    {
        DocumentLecture d(2, 1, 120);
        PorteeHdl p = PorteeNotesParoles(d, 8, false);
        SetNomPortee(p, "Voice");
        (*p)->ligneTexte1.octet1 = 1; // syllables centred on their notes
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, fichier.c_str(), kVersionFormatPlusRecente, false));
    }
    ASSERT_NO_FATAL_FAILURE(Lance("p.zel"));
    ASSERT_NO_FATAL_FAILURE(TapeParoles("Hel-lo my dear/Wonderfulness, how are"));
    Souris(800, 700);
    // Dark pixels of the lyrics row, from two line spaces under the staff's
    // bottom line to seven (above the window's scroll bar), over [x0, x1).
    const auto rangee = [](const ScreenImage &e, const std::vector<int> &l, int x0, int x1) {
        const int interligne = (l[4] - l[0]) / 4;
        int n = 0;
        for (int y = l[4] + 2 * interligne; y < l[4] + 7 * interligne && y < e.height; y++)
            for (int x = std::max(0, x0); x < std::min(e.width, x1); x++)
                n += Dark(e.At(x, y));
        return n;
    };
    int debut = 0, barre = 0, apres = 0;
    std::vector<int> l = lignes_;
    ScreenImage e;
    for (int essai = 0; essai < 50 && apres < 40; essai++, usleep(200000)) {
        e = EcranFenetre(fenetre_);
        l = LignesPortee(e, 250, 600);
        if (l.size() >= 5 && PremiereMesure(e, l, &debut, &barre))
            apres = rangee(e, l, barre + 2, barre + 80);
    }
    Capture("Paroles-premiere-syllabe");
    ASSERT_GT(barre, 0) << "no first bar line";
    EXPECT_GE(apres, 40) << "the second bar's first word under its notes";
    EXPECT_EQ(rangee(e, l, barre - 6, barre), 0) << "lyrics ink just left of the bar line at " << barre;
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
}

TEST_F(ParolesProgramme, LyricsTypedInPlaceFlowFromBarToBarAndCtrlSSavesThem)
{
    const std::string fichier = dossier_ + "/q.zel";
    ASSERT_TRUE(EcritPartitionParoles(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("q.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(depart, lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;

    // A click on the lyrics row under the second bar's first note, then
    // words for more than that bar; "/" cannot end a bar here.
    Clic(barre + 2 * interligne, lignes_[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "one two three four five a/b"});
    // The bar being typed shows as a field in the lyrics' colour under the
    // staff, with the caret in it.
    const int haut = lignes_[4] + 1, bas = lignes_[4] + 7 * interligne;
    int champ = 0;
    for (int essai = 0; essai < 50 && champ < 200; essai++, usleep(200000))
        champ = CouleurChampParoles(EcranFenetre(fenetre_), haut, bas);
    Capture("Paroles-en-place");
    EXPECT_GE(champ, 200) << "no field drawn where the words are typed";
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    for (int essai = 0; essai < 50 && champ > 0; essai++, usleep(200000))
        champ = CouleurChampParoles(EcranFenetre(fenetre_), haut, bas);
    Capture("Paroles-en-place-sauve");
    EXPECT_TRUE(LitFichier(fichier) != avant) << "Ctrl+S saved nothing";
    EXPECT_EQ(champ, 0) << "the field stays after the typing ended";
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(ParolesMesure(fichier, 0), "");
    EXPECT_EQ(ParolesMesure(fichier, 1), "one two three four ");
    EXPECT_EQ(ParolesMesure(fichier, 2), "five a\\b");

    // Escape ends the typing with what was typed kept.
    ASSERT_NO_FATAL_FAILURE(Lance("q.zel"));
    ASSERT_TRUE(PremiereMesure(EcranFenetre(fenetre_), lignes_, &debut, &barre));
    Clic((debut + barre) / 2, lignes_[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "la"});
    RunXdotool({"key", "Escape"});
    const std::string premier = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == premier; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(ParolesMesure(fichier, 0), "la");
    EXPECT_EQ(ParolesMesure(fichier, 1), "one two three four ");
}

namespace {

// Pixels of the text window's grey chrome (tool bar, buttons' strip), in
// the dialog grey of the installed theme.
int GrisFenetreTexte(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            n += GrisDialogue(image.At(x, y));
    return n;
}

// The label of the lyrics line of a saved score's first staff.
std::string EtiquetteSauvee(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return "(no document)";
    const std::string nom = (*(*doc->partitionCourante)->portees[0])->ligneTexte1.nom;
    LibereDocumentNatif(doc);
    return nom;
}

} // namespace

// The lyrics line's label spot lies at the left of its rows, where the
// staff's lines begin (not under the staff's name in the header column): a
// click there opens the label editor instead of starting to type lyrics.
// The label confirmed is drawn in the spot, marks the score modified and is
// saved with it.
TEST_F(ParolesProgramme, AClickOnTheLyricsLabelSpotEditsTheLabelAndTheScoreKeepsIt)
{
    const std::string fichier = dossier_ + "/e.zel";
    ASSERT_TRUE(EcritPartitionParoles(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("e.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    int gauche = 0;
    while (gauche < depart.width &&
           !(Sombre(depart.At(gauche, lignes_[0])) && Sombre(depart.At(gauche, lignes_[4]))))
        gauche++;
    ASSERT_LT(gauche, depart.width) << "no staff lines";
    const int y = lignes_[4] + 3 * interligne;
    auto encreEtiquette = [&](const ScreenImage &image) {
        int n = 0;
        for (int yy = y - interligne; yy < y + 2 * interligne; yy++)
            for (int x = gauche + 4; x < gauche + 40; x++) {
                // Small text is drawn in greys: any pixel clearly darker
                // than the paper counts.
                const uint8_t *c = image.At(x, yy);
                n += c[0] + c[1] + c[2] < 3 * 180;
            }
        return n;
    };
    const int encreAvant = encreEtiquette(depart);
    const int grisAvant = GrisFenetreTexte(depart);

    Clic(gauche + 15, y);
    int gris = grisAvant;
    for (int essai = 0; essai < 50 && gris < grisAvant + 20000; essai++, usleep(200000))
        gris = GrisFenetreTexte(EcranFenetre(fenetre_));
    Capture("Paroles-etiquette");
    ASSERT_GE(gris, grisAvant + 20000) << "no label editor";
    Repos(0);
    RunXdotool({"type", "--delay", "60", "1."});
    RunXdotool({"key", "KP_Enter"});
    for (int essai = 0; essai < 50 && gris >= grisAvant + 20000; essai++, usleep(200000))
        gris = GrisFenetreTexte(EcranFenetre(fenetre_));
    ASSERT_LT(gris, grisAvant + 20000) << "the label editor stays open";
    Souris(800, 700);
    int encre = encreAvant;
    for (int essai = 0; essai < 50 && encre < encreAvant + 10; essai++, usleep(200000))
        encre = encreEtiquette(EcranFenetre(fenetre_));
    Capture("Paroles-etiquette-faite");
    EXPECT_GE(encre, encreAvant + 10) << "the label is not drawn in its spot";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(EtiquetteSauvee(fichier), "1.");
    EXPECT_EQ(ParolesMesure(fichier, 0), "") << "the click started typing lyrics";
}

// In page view the label spot of each system is hit as well: a click at
// the left of the lyrics rows, where the system's staff begins, opens the
// label editor there.
TEST_F(ParolesProgramme, TheLyricsLabelIsEditedFromItsSpotInPageView)
{
    const std::string fichier = dossier_ + "/ep.zel";
    ASSERT_TRUE(EcritPartitionParoles(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("ep.zel"));
    const Cadre marges = VuePage();
    ASSERT_FALSE(marges.Vide()) << "the score does not open in page view";
    Repos(0);
    const ScreenImage image = EcranFenetre(fenetre_);
    const std::vector<int> l = LignesPage(image, marges.gauche + 100, marges.gauche + 300, marges.haut + 1);
    ASSERT_GE(l.size(), 5u) << "no staff on the page";
    const int interligne = (l[4] - l[0]) / 4;
    int gauche = marges.gauche;
    while (gauche < marges.droite && !(Sombre(image.At(gauche, l[0])) && Sombre(image.At(gauche, l[4]))))
        gauche++;
    ASSERT_LT(gauche, marges.droite) << "no staff lines";
    const int grisAvant = GrisFenetreTexte(image);
    Clic(gauche + 4, l[4] + 3 * interligne);
    int gris = grisAvant;
    for (int essai = 0; essai < 50 && gris < grisAvant + 20000; essai++, usleep(200000))
        gris = GrisFenetreTexte(EcranFenetre(fenetre_));
    Capture("ParolesPage-etiquette");
    ASSERT_GE(gris, grisAvant + 20000) << "no label editor";
    Repos(0);
    RunXdotool({"type", "--delay", "60", "2."});
    RunXdotool({"key", "KP_Enter"});
    for (int essai = 0; essai < 50 && gris >= grisAvant + 20000; essai++, usleep(200000))
        gris = GrisFenetreTexte(EcranFenetre(fenetre_));
    ASSERT_LT(gris, grisAvant + 20000) << "the label editor stays open";
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(EtiquetteSauvee(fichier), "2.");
}

// While typing in place, a double click on a word selects it, so that what
// is typed next replaces it.
TEST_F(ParolesProgramme, ADoubleClickedWordIsReplacedByWhatIsTypedNext)
{
    const std::string fichier = dossier_ + "/w.zel";
    ASSERT_TRUE(EcritPartitionParoles(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("w.zel"));
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(EcranFenetre(fenetre_), lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    // Under the bar's first note, inside the field the typing draws.
    const int x = barre + 4 * interligne, y = lignes_[4] + 3 * interligne;
    // Three words: the caret stays in the bar (a fourth would move it on).
    // While words are typed in the score the program does not rest: fixed
    // pauses.
    PaletteProgramme::Clic(x, y);
    RunXdotool({"type", "--delay", "60", "one two three "});
    usleep(500000);
    Souris(x, y);
    usleep(200000);
    RunXdotool({"click", "--repeat", "2", "--delay", "80", "1"});
    usleep(500000);
    Capture("Paroles-double-clic");
    RunXdotool({"type", "--delay", "60", "x"});
    RunXdotool({"key", "Escape"});
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(ParolesMesure(fichier, 1), "x two three ");
}

// A person gives a staff of notes its lyrics line (Staves > Lyrics, the
// text window closed with Escape), clicks the row under the first note and
// types syllables: a space or a hyphen moves on to the next note, the fifth
// word flows into the next bar. The words are drawn under both bars, saved
// bar by bar, and drawn again when the file is opened again.
TEST_F(ParolesProgramme, SyllablesTypedUnderTheNotesOfANewLyricsLineAreDrawnSavedAndKept)
{
    const std::string fichier = dossier_ + "/n.zel";
    ASSERT_TRUE(EcritPartitionSansParoles(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("n.zel"));

    ASSERT_NO_FATAL_FAILURE(OuvreFenetreParoles());
    Repos(0);
    RunXdotool({"key", "Escape"});
    ASSERT_NO_FATAL_FAILURE(AttendFinParoles());
    Repos(0);

    Souris(800, 700);
    const ScreenImage depart = EcranFenetre(fenetre_);
    std::vector<int> l = LignesPortee(depart, 250, 600);
    ASSERT_GE(l.size(), 5u) << "no staff";
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(depart, l, &debut, &barre));
    const int interligne = (l[4] - l[0]) / 4;
    const int encreMesure0 = EncreSous(depart, l, debut + 40, barre - 2);
    const int encreMesure1 = EncreSous(depart, l, barre + 3, barre + (barre - debut) / 2);

    // The first note stands some two fifths into the bar, past the clef and
    // the metre: the click a little before it starts the typing at bar 0.
    Clic(debut + (barre - debut) * 2 / 5 - interligne, l[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "Hal-le-lu-jah sing "});
    RunXdotool({"key", "Escape"});
    Souris(800, 700);
    int encre0 = encreMesure0, encre1 = encreMesure1;
    for (int essai = 0; essai < 50 && (encre0 < encreMesure0 + 60 || encre1 < encreMesure1 + 20);
         essai++, usleep(200000)) {
        const ScreenImage e = EcranFenetre(fenetre_);
        encre0 = EncreSous(e, l, debut + 40, barre - 2);
        encre1 = EncreSous(e, l, barre + 3, barre + (barre - debut) / 2);
    }
    Capture("Paroles-nouvelle-ligne");
    EXPECT_GE(encre0, encreMesure0 + 60) << "no syllables drawn under the first bar's notes";
    EXPECT_GE(encre1, encreMesure1 + 20) << "the fifth word is not drawn under the second bar";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(ParolesMesure(fichier, 0), "Hal-le-lu-jah ");
    EXPECT_EQ(ParolesMesure(fichier, 1), "sing ");
    EXPECT_EQ(ParolesMesure(fichier, 2), "");

    ASSERT_NO_FATAL_FAILURE(Lance("n.zel"));
    Souris(800, 700);
    int rouvert = 0;
    for (int essai = 0; essai < 50 && rouvert < encreMesure0 + 60; essai++, usleep(200000))
        rouvert = EncreSous(EcranFenetre(fenetre_), lignes_, debut + 40, barre - 2);
    Capture("Paroles-nouvelle-ligne-rouvert");
    EXPECT_GE(rouvert, encreMesure0 + 60) << "no syllables under the notes in the score opened again";
    ASSERT_EQ(Quitte(), 0);
}

TEST_F(ParolesProgramme, TheKaraokeWindowMarksTheSungSyllableAndLeavesTheScoreAsItWas)
{
    const std::string fichier = dossier_ + "/k.zel";
    ASSERT_TRUE(EcritPartitionChantee(fichier));
    ASSERT_EQ(ParolesMesure(fichier, 0), "sing a sim-ple song ");
    const std::string avant = LitFichier(fichier);
    // The window plays the score: sound goes to ALSA's null device.
    ASSERT_TRUE(SetNomSortiePCM("null"));
    ASSERT_TRUE(SauveConfigMateriel());
    ASSERT_NO_FATAL_FAILURE(Lance("k.zel"));
    ASSERT_EQ(MarqueKaraoke(EcranFenetre(fenetre_)), 0);

    // Score > Karaoke by its shortcut.
    RunXdotool({"key", "ctrl+alt+k"});

    // The window opens playing, its page marking the syllable being sung.
    int marque = 0;
    for (int essai = 0; essai < 100 && marque < 20; essai++, usleep(200000))
        marque = MarqueKaraoke(EcranFenetre(fenetre_));
    Capture("Karaoke-fenetre");
    ASSERT_GE(marque, 20) << "no karaoke page with a marked syllable";
    // A faster tempo, a transposition and a louder staff, then Escape.
    RunXdotool({"key", "--delay", "120", "Right", "Right", "Right", "Up", "plus"});
    RunXdotool({"key", "Escape"});
    for (int essai = 0; essai < 100 && marque > 0; essai++, usleep(200000))
        marque = MarqueKaraoke(EcranFenetre(fenetre_));
    Capture("Karaoke-ferme");
    ASSERT_EQ(marque, 0) << "the karaoke window stays open";

    // Nothing was changed: quitting asks nothing and leaves the file as it
    // was; the settings file holds one block.
    ASSERT_EQ(Quitte(), 0);
    EXPECT_TRUE(LitFichier(fichier) == avant) << "the score's file changed";
    const std::string reglages = Cherche(home_, "Karaoke.cfg");
    ASSERT_FALSE(reglages.empty()) << "no Karaoke.cfg";
    const std::string cfg = LitFichier(reglages);
    size_t blocs = 0;
    for (size_t i = cfg.find("DebutKaraoke"); i != std::string::npos; i = cfg.find("DebutKaraoke", i + 1))
        blocs++;
    EXPECT_EQ(blocs, 1u) << cfg;
}

// The number of elements of a saved score's first staff.
int ElementsSauves(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return -1;
    const int n = (int)(*(*doc->partitionCourante)->portees[0])->nbElements;
    LibereDocumentNatif(doc);
    return n;
}

// Page view: a score of three bars with its lyrics line shown, Views > Page
// View, a click on the lyrics row under bar 1 and words typed: they are
// stored in bars 1 and 2, and no note was added.
TEST_F(ParolesProgramme, LyricsAreTypedInPageViewAfterAClickOnTheirRow)
{
    const std::string fichier = dossier_ + "/v.zel";
    {
        DocumentLecture d(3, 1, 120);
        PorteeHdl p = d.Portee(0);
        (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        std::vector<ElementTest> notes;
        for (int i = 0; i < 12; i++)
            notes.push_back({(int8_t)(60 + i % 5), kTicksNoire, 0});
        AjouteNotes(p, notes);
        MiseAJourParolesPortee(p, 0);
        ASSERT_TRUE((*p)->ligneParolesPresente);
        ASSERT_TRUE(SauveDocumentNatifChemin(d.doc, fichier.c_str(), kVersionFormatPlusRecente, false));
    }
    const int elements = ElementsSauves(fichier);
    ASSERT_GT(elements, 0);
    ASSERT_NO_FATAL_FAILURE(Lance("v.zel"));
    const Cadre marges = VuePage();
    ASSERT_FALSE(marges.Vide()) << "the score does not open in page view";
    Repos(0);
    Capture("ParolesPage-ouvert");
    const ScreenImage image = EcranFenetre(fenetre_);
    const std::vector<int> l =
        LignesPage(image, marges.gauche + 100, marges.gauche + 300, marges.haut + 1);
    ASSERT_GE(l.size(), 5u) << "no staff on the page";
    const int barre = BarrePage(image, l, marges);
    ASSERT_GT(barre, 0) << "no bar line on the page";
    const int interligne = (l[4] - l[0]) / 4;
    // A click on the lyrics row under bar 1's first note starts the typing
    // there (it used to put a note in): the bar shows as a field in the
    // lyrics' colour under the staff, and the words flow into bar 2.
    ASSERT_EQ(CouleurChampParoles(image, l[4], l[4] + 8 * interligne), 0);
    Clic(barre + 2 * interligne, l[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "one two three four five gyp "});
    int champ = 0;
    for (int essai = 0; essai < 50 && champ < 200; essai++, usleep(200000))
        champ = CouleurChampParoles(EcranFenetre(fenetre_), l[4], l[4] + 8 * interligne);
    Capture("ParolesPage-tape");
    EXPECT_GE(champ, 200) << "no field drawn where the words are typed";
    RunXdotool({"key", "Escape"});
    for (int essai = 0; essai < 50 && champ > 0; essai++, usleep(200000))
        champ = CouleurChampParoles(EcranFenetre(fenetre_), l[4], l[4] + 8 * interligne);
    Capture("ParolesPage-fin");
    EXPECT_EQ(champ, 0) << "the field stays after Escape";
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(ElementsSauves(fichier), elements) << "the click inserted a note";
    EXPECT_EQ(ParolesMesure(fichier, 0), "");
    EXPECT_EQ(ParolesMesure(fichier, 1), "one two three four ");
    EXPECT_EQ(ParolesMesure(fichier, 2), "five gyp ");
}

// Lyrics given to a score whose pages were laid out before they were there:
// in page view the staff's band grows to their rows, so that "gyp" keeps the
// tails of its letters. The words measure as tall, to the staff's line
// spacing, as the scrolling view draws them whole.
TEST_F(ParolesProgramme, LyricsAddedAfterThePagesWereLaidOutKeepTheirDescendersInPageView)
{
    const std::string fichier = dossier_ + "/d.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("d.zel"));
    const std::vector<int> portee = lignes_;
    const int encreAvant = EncreSousNotes(EcranFenetre(fenetre_), portee);
    ASSERT_GE(encreAvant, 0) << "no first bar line";

    ASSERT_NO_FATAL_FAILURE(TapeParoles("gyp gyp gyp gyp"));

    // The scrolling view: the words under the first bar, whole.
    Souris(800, 700);
    int encre = encreAvant;
    std::vector<int> l = portee;
    ScreenImage normale;
    for (int essai = 0; essai < 50 && encre < encreAvant + 60; essai++, usleep(200000)) {
        normale = EcranFenetre(fenetre_);
        l = LignesPortee(normale, 250, 600);
        if (l.size() >= 5)
            encre = EncreSousNotes(normale, l);
    }
    ASSERT_GE(encre, encreAvant + 60) << "no words drawn under the notes";
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(normale, l, &debut, &barre));
    const int interligne = (l[4] - l[0]) / 4;
    const int mots = HauteurEncre(normale, l[4] + 2 * interligne, l[4] + 12 * interligne, debut + 40, barre - 2);
    ASSERT_GT(mots, interligne) << "the words' rows in the scrolling view";

    const Cadre marges = VuePage();
    ASSERT_FALSE(marges.Vide()) << "the score does not show in page view";
    Repos(0);
    Capture("ParolesPage-descendantes");
    const ScreenImage page = EcranFenetre(fenetre_);
    const std::vector<int> lp = LignesPage(page, marges.gauche + 100, marges.gauche + 300, marges.haut + 1);
    ASSERT_GE(lp.size(), 5u) << "no staff on the page";
    const int barrePage = BarrePage(page, lp, marges);
    ASSERT_GT(barrePage, 0) << "no bar line on the page";
    const int interlignePage = (lp[4] - lp[0]) / 4;
    ASSERT_GT(interlignePage, 0);
    const int motsPage = HauteurEncre(page, lp[4] + 2 * interlignePage, lp[4] + 12 * interlignePage,
                                      marges.gauche + 60, barrePage - 2);
    // Cut at the staff's band the letters lose their tails, some third of
    // their height; the page scales both the words and the line spacing.
    EXPECT_GE(motsPage * interligne * 100, 85 * mots * interlignePage)
        << "page view: " << motsPage << " rows at spacing " << interlignePage << ", scrolling view: " << mots
        << " rows at spacing " << interligne;
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
}
}  // namespace paroles_program_test

namespace paroles_program_test {

namespace {

// The ink of each row under a staff's bottom line bas, over columns
// [x0, x1): from one line space below it down to eight. Small text is
// drawn in greys: any pixel clearly darker than the paper counts.
std::vector<int> EncreRangs(const ScreenImage &image, int bas, int interligne, int x0, int x1)
{
    std::vector<int> rangs;
    for (int y = bas + interligne; y < bas + 8 * interligne; y++) {
        int encre = 0;
        for (int x = std::max(0, x0); x < std::min(image.width, x1); x++)
            if (y >= 0 && y < image.height) {
                const uint8_t *c = image.At(x, y);
                encre += c[0] + c[1] + c[2] < 3 * 180;
            }
        rangs.push_back(encre);
    }
    return rangs;
}

std::string Profil(const std::vector<int> &rangs)
{
    std::string s;
    for (int n : rangs)
        s += std::to_string(n) + " ";
    return s;
}

} // namespace

// Words with tails (g, y, p) typed, saved and the score opened again: the
// rows under the staff carry the same ink as before the save, tails and
// all, in the scrolling view and in page view.
TEST_F(ParolesProgramme, LyricsWithDescendersOpenAgainAsTheyWereSavedInBothViews)
{
    const std::string fichier = dossier_ + "/g.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("g.zel"));
    const std::vector<int> portee = lignes_;
    const int encreAvant = EncreSousNotes(EcranFenetre(fenetre_), portee);
    ASSERT_GE(encreAvant, 0) << "no first bar line";
    ASSERT_NO_FATAL_FAILURE(TapeParoles("gyp gyp gyp gyp"));

    // The rows of the first bar in the scrolling view, once drawn; the
    // same rows of the first bar of the first page.
    struct Rangs {
        std::vector<int> normale, page;
    };
    auto releve = [&](Rangs *r, const char *nom) {
        Souris(800, 700);
        int encre = encreAvant;
        std::vector<int> l = portee;
        ScreenImage normale;
        for (int essai = 0; essai < 50 && encre < encreAvant + 60; essai++, usleep(200000)) {
            normale = EcranFenetre(fenetre_);
            l = LignesPortee(normale, 250, 600);
            if (l.size() >= 5)
                encre = EncreSousNotes(normale, l);
        }
        ASSERT_GE(encre, encreAvant + 60) << nom << ": no words drawn under the notes";
        int debut = 0, barre = 0;
        ASSERT_TRUE(PremiereMesure(normale, l, &debut, &barre)) << nom;
        r->normale = EncreRangs(normale, l[4], (l[4] - l[0]) / 4, debut + 40, barre - 2);
        CaptureFenetre(fenetre_, std::string("ParolesRouvertes-") + nom + ".png");

        const Cadre marges = VuePage();
        ASSERT_FALSE(marges.Vide()) << nom << ": the score does not show in page view";
        Repos(0);
        const ScreenImage page = EcranFenetre(fenetre_);
        const std::vector<int> lp = LignesPage(page, marges.gauche + 100, marges.gauche + 300, marges.haut + 1);
        ASSERT_GE(lp.size(), 5u) << nom << ": no staff on the page";
        const int barrePage = BarrePage(page, lp, marges);
        ASSERT_GT(barrePage, 0) << nom << ": no bar line on the page";
        r->page = EncreRangs(page, lp[4], (lp[4] - lp[0]) / 4, marges.gauche + 60, barrePage - 2);
        CaptureFenetre(fenetre_, std::string("ParolesRouvertes-") + nom + "-page.png");
    };
    Rangs avant, apres;
    ASSERT_NO_FATAL_FAILURE(releve(&avant, "avant"));
    const std::string octets = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == octets; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);

    ASSERT_NO_FATAL_FAILURE(Lance("g.zel"));
    ASSERT_NO_FATAL_FAILURE(releve(&apres, "apres"));
    // The view is kept with the score: save it before leaving.
    const std::string vue = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 30 && LitFichier(fichier) == vue; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(apres.normale, avant.normale) << "scrolling view\nsaved:    " << Profil(avant.normale)
                                            << "\nreopened: " << Profil(apres.normale);
    EXPECT_EQ(apres.page, avant.page) << "page view\nsaved:    " << Profil(avant.page)
                                      << "\nreopened: " << Profil(apres.page);
}


namespace {

// The staff's menu button: the green disc of the button column at the
// window's left, beside the staff. (-1, -1) when it does not show.
std::pair<int, int> BoutonMenuPortee(const ScreenImage &image, const std::vector<int> &l)
{
    return BoutonMenuPorteeEntre(image, l[0] - 80, l[4] + 40);
}

// Pixels of pure magenta, a colour no part of a score window shows.
int Magenta(const ScreenImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++) {
            const uint8_t *c = image.At(x, y);
            n += c[0] > 240 && c[1] < 30 && c[2] > 240;
        }
    return n;
}

// The lowest row with ink between columns x0 and x1, from two to sixteen
// line spaces under the staff's bottom line (the words under its notes);
// -1 when none has.
int DernierRangEncre(const ScreenImage &image, const std::vector<int> &l, int x0, int x1)
{
    const int interligne = (l[4] - l[0]) / 4;
    for (int y = std::min(image.height - 1, l[4] + 16 * interligne); y >= l[4] + 2 * interligne; y--)
        for (int x = std::max(0, x0); x < std::min(image.width, x1); x++)
            if (Dark(image.At(x, y)))
                return y;
    return -1;
}

class MenuParolesProgramme : public ParolesProgramme {
protected:
    // The staff's pop-up menu through its button, then the item on the
    // pane's text line `ligne` (from 0); returns once it was chosen.
    void ChoisitDansMenuPortee(size_t ligne, const std::string &capture)
    {
        Souris(800, 700);
        Repos(0);
        const std::pair<int, int> bouton = BoutonMenuPortee(EcranFenetre(fenetre_), lignes_);
        ASSERT_GE(bouton.first, 0) << "no menu button beside the staff";
        Clic(bouton.first, bouton.second);
        PanneauMenu pane;
        std::vector<std::pair<int, int>> lignes;
        ScreenImage image;
        for (int essai = 0; essai < 50 && lignes.size() <= ligne; essai++, usleep(200000)) {
            image = EcranFenetre(fenetre_);
            pane = PanneauPopup(image, bouton.first, bouton.second);
            lignes = LignesPanneau(image, pane);
        }
        WritePngArtifact(capture, image.width, image.height, image.rgb);
        ASSERT_GT(lignes.size(), ligne) << "the staff's menu did not open";
        Clic(pane.gauche + 30, (lignes[ligne].first + lignes[ligne].second) / 2);
        Repos(0);
    }
};

// The staff's text lines of the pop-up menu, after the staff's own items:
// "Lyrics Line" is its 26th text line, "Delete Lyrics" its 29th.
const size_t kLigneMenuParoles = 25;
const size_t kLigneMenuSupprimeParoles = 28;

} // namespace

// A staff without lyrics: its pop-up menu switches its lyrics line on, and
// words typed in place under its notes are saved; the same menu's "Delete
// Lyrics" takes them away again.
TEST_F(MenuParolesProgramme, TheStaffMenuSwitchesTheLyricsLineOnAndDeletesTheLyrics)
{
    const std::string fichier = dossier_ + "/m.zel";
    ASSERT_TRUE(EcritPartitionSansParoles(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("m.zel"));
    ASSERT_NO_FATAL_FAILURE(ChoisitDansMenuPortee(kLigneMenuParoles, "Menu-portee-paroles"));

    int debut = 0, barre = 0;
    const ScreenImage depart = EcranFenetre(fenetre_);
    std::vector<int> l = LignesPortee(depart, 250, 600);
    ASSERT_GE(l.size(), 5u) << "no staff";
    ASSERT_TRUE(PremiereMesure(depart, l, &debut, &barre));
    const int interligne = (l[4] - l[0]) / 4;
    // Typing in the score: the program does not rest until Escape.
    PaletteProgramme::Clic(barre + 2 * interligne, l[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "la li "});
    RunXdotool({"key", "Escape"});
    Repos(0);
    std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(ParolesMesure(fichier, 1), "la li ");

    ASSERT_NO_FATAL_FAILURE(Lance("m.zel"));
    ASSERT_NO_FATAL_FAILURE(ChoisitDansMenuPortee(kLigneMenuSupprimeParoles, "Menu-portee-supprime"));
    avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    int items = -1;
    EXPECT_EQ(ParolesSauvees(fichier, &items), "");
    EXPECT_EQ(items, 0);
}

// Words typed in place: while the field is up and after, the status area's
// page and bar boxes keep their own colours. Then the lyrics line dragged
// down by its handle left of the staff: the words go down with it, and the
// score saved and opened again shows them where they were dragged.
TEST_F(MenuParolesProgramme, ALyricsLineDraggedDownStaysThereInTheSavedScore)
{
    const std::string fichier = dossier_ + "/d.zel";
    ASSERT_TRUE(EcritPartitionParoles(fichier));
    ASSERT_NO_FATAL_FAILURE(Lance("d.zel"));
    const ScreenImage depart = EcranFenetre(fenetre_);
    int debut = 0, barre = 0;
    ASSERT_TRUE(PremiereMesure(depart, lignes_, &debut, &barre));
    const int interligne = (lignes_[4] - lignes_[0]) / 4;
    const std::pair<int, int> bouton = BoutonMenuPortee(depart, lignes_);
    ASSERT_GE(bouton.first, 0) << "no button column beside the staff";

    // While words are typed in the score the program does not rest: a
    // fixed pause.
    PaletteProgramme::Clic(barre + 2 * interligne, lignes_[4] + 3 * interligne);
    RunXdotool({"type", "--delay", "60", "one two "});
    usleep(500000);
    const ScreenImage tape = EcranFenetre(fenetre_);
    WritePngArtifact("Paroles-tape", tape.width, tape.height, tape.rgb);
    EXPECT_LT(Magenta(tape), 20) << "boxes of the status area drawn in magenta while typing";
    RunXdotool({"key", "Escape"});
    Souris(800, 700);
    Repos(0);
    const ScreenImage tapes = EcranFenetre(fenetre_);
    EXPECT_LT(Magenta(tapes), 20) << "boxes of the status area left magenta";
    const int mots = DernierRangEncre(tapes, lignes_, barre + 3, barre + (barre - debut) / 2);
    ASSERT_GT(mots, 0) << "no words under the second bar";

    // The handle column lies right of the buttons; the lyrics line two
    // line spaces under the bottom line.
    const int x = bouton.first + 11, y = lignes_[4] + 2 * interligne;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y)});
    RunXdotool({"mousedown", "1"});
    usleep(200000);
    for (int d = 4; d <= 24; d += 4) {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y + d)});
        usleep(150000);
    }
    RunXdotool({"mouseup", "1"});
    Souris(800, 700);
    int tires = mots;
    for (int essai = 0; essai < 50 && tires < mots + 12; essai++, usleep(200000))
        tires = DernierRangEncre(EcranFenetre(fenetre_), lignes_, barre + 3, barre + (barre - debut) / 2);
    Capture("Paroles-tirees");
    ASSERT_GE(tires, mots + 12) << "the words did not follow the dragged line";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    ASSERT_EQ(Quitte(), 0);
    EXPECT_EQ(ParolesMesure(fichier, 1), "one two ");

    ASSERT_NO_FATAL_FAILURE(Lance("d.zel"));
    Souris(800, 700);
    int rouverts = -1;
    for (int essai = 0; essai < 50 && rouverts < tires - 2; essai++, usleep(200000))
        rouverts = DernierRangEncre(EcranFenetre(fenetre_), lignes_, barre + 3, barre + (barre - debut) / 2);
    Capture("Paroles-tirees-rouvert");
    EXPECT_NEAR(rouverts, tires, 2) << "the words are not where they were dragged";
    ASSERT_EQ(Quitte(), 0);
}

}  // namespace paroles_program_test
