// The system voice chooser on the test's own display: the pitch range's
// sliders keep low below high by dragging the other along, OK copies the
// block back into the staff and marks the document, Cancel leaves the
// staff as it was. The speech voices come from the eSpeak NG command: a
// logging stand-in of it on PATH offers three voices, filtered by language
// and gender, and Test hands it the chosen voice, rate and sample text;
// without the command the list is empty and Test speaks nothing.
#include "BreVoixSysteme.h"

#include "BreDialogue.h"
#include "BreListes.h"
#include "BrePotard.h"
#include "Dialogs.h"
#include "DialoguesApplicationTestSupport.h"
#include "LectureTestSupport.h"
#include "Portees.h"
#include "Speech.h"
#include "CantolinRendu.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <functional>
#include <vector>

namespace bre_voix_systeme_test {

namespace {

enum { kOK = 1, kAnnule = 2 };

std::vector<std::function<int16_t(DialogPtr)>> gEtapes;
size_t gEtape = 0;
std::vector<int16_t> gLus;
int16_t gLignes = -1;

void JoueEtapes(ContexteDialogue *c, int16_t *, Point *, EventRecord *)
{
    const int16_t item = gEtape < gEtapes.size() ? gEtapes[gEtape++](c->dialogue) : (int16_t)kAnnule;
    if (item > 0)
        SetChoixDialogueForce(item, 0);
}

// A slider moved to a value, then answered.
std::function<int16_t(DialogPtr)> Curseur(int16_t item, int16_t valeur)
{
    return [item, valeur](DialogPtr d) {
        SetValeurControle(d, item, valeur);
        return item;
    };
}

// What both range sliders show, then the item.
std::function<int16_t(DialogPtr)> LitCurseurs(int16_t item)
{
    return [item](DialogPtr d) {
        gLus = {GetShortPotard(d, kItemVoixBas), GetShortPotard(d, kItemVoixHaut)};
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        gLignes = n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == d ? GetNbLignesListe(l) : (int16_t)-1;
        return item;
    };
}

// PATH starts with a folder of the test's own: with `voix`, an espeak-ng
// that lists the three voices below and writes each other call's
// arguments, one a line, to espeak.log in HOME.
std::string InstalleEspeak(bool voix)
{
    const std::string home = getenv("HOME");
    const std::string dossier = home + "/bin";
    mkdir(dossier.c_str(), 0755);
    if (voix) {
        const std::string script = dossier + "/espeak-ng";
        std::ofstream f(script);
        f << "#!/bin/sh\n"
             "if [ \"$1\" = --voices ]; then\n"
             "cat <<'FIN'\n"
             "Pty Language       Age/Gender VoiceName          File                 Other Languages\n"
             " 5  de              --/M      German             gmw/de\n"
             " 5  fr-fr           --/F      French_(France)    roa/fr               (fr 5)\n"
             " 5  de-at           30/F      German_(Austria)   gmw/de-AT\n"
             "FIN\n"
             "exit 0\n"
             "fi\n"
             "for a in \"$@\"; do printf '%s\\n' \"$a\" >> \"$HOME/espeak.log\"; done\n";
        f.close();
        chmod(script.c_str(), 0755);
    }
    // The stand-in comes before the installed command; without it the
    // folder alone.
    setenv("PATH", (voix ? dossier + ":/usr/bin:/bin" : dossier).c_str(), 1);
    return home + "/espeak.log";
}

std::string Lit(const std::string &chemin)
{
    std::ifstream f(chemin);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

// The rows of the open list.
std::vector<std::string> gRangees;
std::function<int16_t(DialogPtr)> LitRangees(int16_t item)
{
    return [item](DialogPtr d) {
        gRangees.clear();
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == d)
            for (int16_t r = 0; r < GetNbLignesListe(l); r++) {
                char texte[256];
                GetTexteCellule(l, CelluleListe(r, 0), texte);
                gRangees.push_back(texte);
            }
        return item;
    };
}

// A row of the list selected and clicked.
std::function<int16_t(DialogPtr)> ChoisitRangee(int16_t rangee)
{
    return [rangee](DialogPtr d) {
        DialogPtr dl = nullptr;
        ListHandle l = nullptr;
        const int32_t n = GetNbListesOuvertes();
        if (n > 0 && GetListeOuverte(n - 1, &dl, &l) && dl == d)
            SelectLigneAuto(l, rangee);
        return (int16_t)kItemListeVoix;
    };
}

struct VoixSystemeX : DialoguesApplication {
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        gEtape = 0;
        gLus.clear();
        gLignes = -1;
        ProcIdleDialogue = JoueEtapes;
    }
};

// Low dragged above high takes high along; high dragged below low takes
// low along; OK keeps the range in the staff and marks the document.
TEST_F(VoixSystemeX, TheRangeSlidersDragEachOtherAlong)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    (*p)->chanteur.valeurs[1] = 140;
    (*p)->chanteur.valeurs[2] = 300;
    d.doc->modifie = 0;
    gEtapes = {Curseur(kItemVoixBas, 400), LitCurseurs(0), Curseur(kItemVoixHaut, 100), LitCurseurs(kOK)};
    gEtapes[1] = [](DialogPtr dl) {
        LitCurseurs(0)(dl);
        EXPECT_EQ(gLus, (std::vector<int16_t>{400, 400})) << "high follows low up";
        return (int16_t)0;
    };
    ASSERT_TRUE(DialogueLangueVoix(p));
    EXPECT_EQ(gLus, (std::vector<int16_t>{100, 100})) << "low follows high down";
    EXPECT_EQ((*p)->chanteur.valeurs[1], 100);
    EXPECT_EQ((*p)->chanteur.valeurs[2], 100);
    EXPECT_NE(d.doc->modifie, 0);
}

// Switches and a slider changed, then Cancel: the staff's block is byte for
// byte as it was and the document unmarked. The same changes with OK: the
// switch off and the gender filter set are kept.
TEST_F(VoixSystemeX, CancelLeavesTheStaffAndOkKeepsTheSwitches)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    (*p)->chanteur.actif = 1;
    (*p)->chanteur.valeurs[0] = kGenreVoixTous;
    d.doc->modifie = 0;
    const ReglagesChanteur avant = (*p)->chanteur;
    auto item = [](int16_t i) { return [i](DialogPtr) { return i; }; };
    gEtapes = {item(kItemFiltreGenre), item(kItemGenre2), Curseur(kItemVoixDebit, 250), item(kItemVoixSysteme),
               item(kAnnule)};
    EXPECT_FALSE(DialogueLangueVoix(p));
    EXPECT_EQ(memcmp(&avant, &(*p)->chanteur, sizeof avant), 0);
    EXPECT_EQ(d.doc->modifie, 0);

    gEtape = 0;
    gEtapes[4] = item(kOK);
    ASSERT_TRUE(DialogueLangueVoix(p));
    EXPECT_EQ((*p)->chanteur.actif, 0);
    EXPECT_EQ((*p)->chanteur.valeurs[0], 2) << "the second gender's code";
    EXPECT_EQ((*p)->chanteur.valeurs[3], 250);
}

// With no speech voice on the platform the list is empty, with or without
// a language filter, and Test speaks nothing; the dialog still closes.
TEST_F(VoixSystemeX, WithoutVoicesTheListIsEmptyAndTestIsSilent)
{
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    (*p)->chanteur.actif = 1;
    snprintf((*p)->chanteur.nom2, sizeof (*p)->chanteur.nom2, "%s", "Klingon");
    InstalleEspeak(false);
    gEtapes = {[](DialogPtr) { return (int16_t)kItemTestVoix; }, LitCurseurs(kOK)};
    ASSERT_TRUE(DialogueLangueVoix(p));
    EXPECT_EQ(gLignes, 0);
    EXPECT_STREQ((*p)->chanteur.nom2, "Klingon") << "no voice chosen: the filter stays";
}

// The voices eSpeak NG lists: every one without a filter, the language
// and gender filters narrow them, a language no voice has gives none. The
// German (Austria) row chosen, Test speaks its greeting at the dialog's
// rate, the text one argument after "--"; OK keeps its name, language and
// gender in the staff.
TEST_F(VoixSystemeX, TheSpeechVoicesAreListedFilteredAndSpoken)
{
    const std::string journal = InstalleEspeak(true);
    DocumentLecture d(1, 1);
    PorteeHdl p = d.Portee(0);
    (*p)->chanteur.actif = 1;
    (*p)->chanteur.valeurs[0] = kGenreVoixTous;
    (*p)->chanteur.valeurs[3] = 200;
    snprintf((*p)->chanteur.nom2, sizeof (*p)->chanteur.nom2, "%s", "german");
    std::vector<std::string> tous, allemand, femmes, klingon;
    gEtapes = {LitRangees(0), [&](DialogPtr) {
                   allemand = gRangees;
                   return (int16_t)0;
               },
               ChoisitRangee(1), [](DialogPtr) { return (int16_t)kItemTestVoix; },
               [](DialogPtr) { return (int16_t)kItemFiltreGenre; }, LitRangees(0),
               [&](DialogPtr) {
                   femmes = gRangees;
                   return (int16_t)kOK;
               }};
    ASSERT_TRUE(DialogueLangueVoix(p));
    EXPECT_EQ(allemand, (std::vector<std::string>{"German German ", "German (Austria) German Austria"}))
        << "the language filter, compared without case";
    EXPECT_EQ(femmes, (std::vector<std::string>{"German (Austria) German Austria"})) << "German women";
    EXPECT_STREQ((*p)->chanteur.nom1, "German (Austria)");
    EXPECT_STREQ((*p)->chanteur.nom2, "German");
    EXPECT_EQ((*p)->chanteur.valeurs[0], 1) << "female";
    std::string attendu = "-v\ngmw/de-AT\n-s\n200\n-p\n50\n-a\n100\n--\nHallo, ich heiße German (Austria).\n";
    for (int essai = 0; essai < 50 && Lit(journal) != attendu; essai++)
        usleep(100000);
    EXPECT_EQ(Lit(journal), attendu);

    // A language none of them speaks.
    snprintf((*p)->chanteur.nom2, sizeof (*p)->chanteur.nom2, "%s", "Klingon");
    gEtape = 0;
    gEtapes = {LitRangees(kAnnule)};
    EXPECT_FALSE(DialogueLangueVoix(p));
    EXPECT_TRUE(gRangees.empty());
}

// The default voice of a staff's settings: by name (search mode 3) within
// its language and gender, else the first of the language and gender,
// else the first of the language, else voice 1.
TEST_F(VoixSystemeX, TheDefaultVoiceIsFoundByNameLanguageAndGender)
{
    InstalleEspeak(true);
    ASSERT_EQ(TeloCountVoices(), 3);
    const struct {
        int16_t mode;
        const char *nom, *langue;
        int16_t genre, voix;
    } cas[] = {
        {kRechercheVoixNom, "german (austria)", "German", 1, 3},
        {kRechercheVoixNom, "German (Austria)", "German", 2, 1}, // the name, not of that gender
        {0, "German (Austria)", "German", -1, 1},                // other modes ignore the name
        {0, "", "German", 1, 3},
        {0, "", "French", 2, 2}, // no French man: the first French voice
        {0, "", "", 1, 2},
        {0, "", "Klingon", -1, 1},
    };
    for (const auto &c : cas)
        EXPECT_EQ(ChoisitVoixParole(c.mode, c.nom, c.langue, c.genre), c.voix) << c.nom << " " << c.langue << " "
                                                                                << c.genre;
}

} // namespace

}  // namespace bre_voix_systeme_test
