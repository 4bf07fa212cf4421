// The effects editor in the whole program, driven with xdotool only: a
// double click on a score's effect mark opens dialog 10000; a click in the
// chain's equalizer square shows its multiband rows; a drag across the
// band graph from left to right while rising, then OK and File > Save,
// leaves rising levels in the saved mark; opened again, a change then
// Cancel leaves the mark saved again byte for byte as it was; with Listen
// on, the sound device (a file) hears the passage from the mark's first
// note again and again while the dialog is open, and after OK the score
// shows its former selection again.
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFXs.h"
#include "FenetresDocumentTestSupport.h"
#include "LectureTestSupport.h"
#include "PalettesProgrammeTestSupport.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "SonEntenduTestSupport.h"
#include "SINSTRUM.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace editeur_effets_program_test {

namespace {

using namespace programme;

class EditeurEffetsProgramme : public PaletteProgramme {
protected:
    // One staff of four quarter notes with one effect mark, its icon solid
    // red, its equalizer on the multiband variant with flat levels.
    bool EcritPartition(const std::string &chemin, int16_t activiteReverb = 0)
    {
        DocumentLecture d(2, 1, 240);
        PorteeHdl p = d.Portee(0);
        (*p)->indexInstrument = CreeInstrument(d.partition, 0, "piano", kSortieZels);
        AjouteNotes(p, {{60, kTicksNoire, 0}, {64, kTicksNoire, 0}, {67, kTicksNoire, 0}, {65, kTicksNoire, 0}});
        const int16_t i = AjouteFXPortee(p);
        if (i < 0)
            return false;
        ObjetFX *fx = GetFXPortee(p, i);
        fx->etendue = LongRect{kTicksNoire, 3 * kTicksNoire, -40, -8};
        snprintf(fx->nom, sizeof fx->nom, "Bands");
        memset(fx->couleurs, 0, sizeof fx->couleurs);
        fx->couleurs[0] = 0xFF;
        fx->couleurs[3] = 1;
        memset(fx->icone, 0, sizeof fx->icone);
        fx->parametres.activiteEqualizer = 3;
        fx->parametres.activiteReverb = activiteReverb;
        for (int16_t &n : fx->parametres.multiBandeNiveaux)
            n = 0;
        (*p)->couchesDessinees[kCoucheMarquesEffets] = 1;
        return SauveDocumentNatifChemin(d.doc, chemin.c_str(), kVersionFormatPlusRecente, false);
    }
    // The centre of the pure red pixels of the window; false without any.
    bool Rouge(const ScreenImage &image, int *x, int *y, int x0 = 0, int y0 = 0)
    {
        long sx = 0, sy = 0, n = 0;
        for (int v = y0; v < image.height; v++)
            for (int h = x0; h < image.width; h++) {
                const uint8_t *p = image.At(h, v);
                if (p[0] > 240 && p[1] < 20 && p[2] < 20) {
                    sx += h;
                    sy += v;
                    n++;
                }
            }
        if (n < 20)
            return false;
        *x = (int)(sx / n);
        *y = (int)(sy / n);
        return true;
    }
    // The chain diagram's background (65535, 63853, 51116): its top-left
    // corner, the dialog's item 7.
    static bool FondChaine(const uint8_t *p) { return p[0] == 255 && p[1] >= 247 && p[1] <= 250 && p[2] >= 197 && p[2] <= 200; }
    bool ChaineOuverte(const ScreenImage &image, int *x, int *y)
    {
        for (int v = 0; v < image.height; v++)
            for (int h = 0; h < image.width; h++)
                if (FondChaine(image.At(h, v)) && h + 100 < image.width && v + 300 < image.height &&
                    FondChaine(image.At(h + 100, v + 300))) {
                    *x = h;
                    *y = v;
                    return true;
                }
        return false;
    }
    bool AttendEditeur(int *x, int *y)
    {
        for (int essai = 0; essai < 100; essai++, usleep(200000))
            if (ChaineOuverte(EcranFenetre(fenetre_), x, y))
                return true;
        return false;
    }
    bool AttendFermeture()
    {
        int x, y;
        for (int essai = 0; essai < 100; essai++, usleep(200000))
            if (!ChaineOuverte(EcranFenetre(fenetre_), &x, &y))
                return true;
        return false;
    }
    void DoubleClic(int x, int y)
    {
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(x), std::to_string(y), "click",
                    "--repeat", "2", "--delay", "80", "1"});
    }
};

std::vector<int16_t> NiveauxSauves(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return {};
    std::vector<int16_t> v;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    if (GetNbFXPortee(p) > 0)
        for (int16_t n : GetFXPortee(p, 0)->parametres.multiBandeNiveaux)
            v.push_back(n);
    LibereDocumentNatif(doc);
    return v;
}

// The saved mark's name and delay power; an empty name when none.
std::pair<std::string, int> DelaiSauve(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return {};
    std::pair<std::string, int> r;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    if (GetNbFXPortee(p) > 0) {
        const ObjetFX *fx = GetFXPortee(p, 0);
        r = {std::string(fx->nom), fx->parametres.delaiPuissance};
    }
    LibereDocumentNatif(doc);
    return r;
}

// The saved mark's stored fields (the run-time ones cleared).
std::string MarqueSauvee(const std::string &chemin)
{
    SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
    if (!doc)
        return {};
    std::string octets;
    PorteeHdl p = (*doc->partitionCourante)->portees[0];
    if (GetNbFXPortee(p) > 0) {
        ObjetFX fx = *GetFXPortee(p, 0);
        fx.selection = 0;
        fx.lienExecution = 0;
        octets.assign((const char *)&fx, offsetof(ObjetFX, selection));
    }
    LibereDocumentNatif(doc);
    return octets;
}

} // namespace

TEST_F(EditeurEffetsProgramme, TheBandsDraggedRisingAreSavedAndCancelLeavesTheFileAsItWas)
{
    const std::string fichier = dossier_ + "/e.zel";
    ASSERT_TRUE(EcritPartition(fichier));
    // The program's sound device is a file (this process keeps the null
    // one: it reads the saved scores beside the running program).
    const std::string entendu = home_ + "/out.wav";
    std::ofstream(home_ + "/alsa-fichier.conf") << "pcm.null { type null }\npcm.!default {\n  type file\n"
                                                   "  slave.pcm \"null\"\n  file \""
                                                << entendu << "\"\n  format \"wav\"\n}\n";
    environnement_.push_back("ALSA_CONFIG_PATH=" + home_ + "/alsa-fichier.conf");
    ASSERT_NO_FATAL_FAILURE(Lance("e.zel"));
    int mx = 0, my = 0;
    ASSERT_TRUE(Rouge(EcranFenetre(fenetre_), &mx, &my)) << "the mark's red icon does not show";
    Capture("Effets-partition");
    // The modify tool (second of the tool palette), then a
    // double click in the icon's upper part, clear of the notes.
    Clic(63, 41);
    mx -= 8;
    my -= 8;
    DoubleClic(mx, my);
    int gx = 0, gy = 0;
    const bool ouvert = AttendEditeur(&gx, &gy);
    Capture("Effets-ouvert");
    ASSERT_TRUE(ouvert) << "no effects editor after a double click on the mark";

    // The equalizer's square of the chain: left + 39 to 71, top + 180 to 212.
    Clic(gx + 55, gy + 196);
    Capture("Effets-egaliseur");
    // Item 9 starts at the chain's top, 235 pixels to its right; the band
    // graph is its area from left + 80 to right - 32, top + 32 to bottom - 48
    // (the panel 505 wide, down to the shared area's bottom - 8 - 2 rows).
    const int panneauG = gx + 235, panneauH = gy;
    const int panneauB = gy + 460 - 8 - 42;
    const int g = panneauG + 82, d = panneauG + 505 - 34, haut = panneauH + 34, bas = panneauB - 50;
    RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(g), std::to_string(bas - 4),
                "mousedown", "1"});
    for (int k = 1; k <= 24; k++)
        RunXdotool({"mousemove", "--window", std::to_string(fenetre_), std::to_string(g + (d - g) * k / 24),
                    std::to_string(bas - 4 - (bas - haut - 8) * k / 24), "sleep", "0.03"});
    RunXdotool({"mouseup", "1"});
    Repos(0);
    Capture("Effets-bandes");
    RunXdotool({"key", "Return"});
    const bool ferme = AttendFermeture();
    Capture("Effets-ok");
    ASSERT_TRUE(ferme) << "OK did not close the editor";

    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    Capture("Effets-sauve");
    const std::vector<int16_t> n = NiveauxSauves(fichier);
    ASSERT_EQ(n.size(), 11u);
    for (size_t i = 1; i < n.size(); i++)
        EXPECT_GE(n[i], n[i - 1]) << "band " << i;
    EXPECT_LT(n.front(), n.back());

    // Opened again, a change then Cancel (Escape): the mark saved again is
    // the same, byte for byte (the file's own save time moves on).
    const std::string sauve = MarqueSauvee(fichier);
    ASSERT_FALSE(sauve.empty());
    const std::string fichierAvant = LitFichier(fichier);
    DoubleClic(mx, my);
    ASSERT_TRUE(AttendEditeur(&gx, &gy));
    Clic(gx + 55, gy + 196);
    Clic(gx + 235 + 82 + 20, gy + 460 - 8 - 42 - 60);
    RunXdotool({"key", "Escape"});
    ASSERT_TRUE(AttendFermeture()) << "Escape did not close the editor";
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 50 && LitFichier(fichier) == fichierAvant; essai++)
        usleep(100000);
    EXPECT_TRUE(MarqueSauvee(fichier) == sauve) << "Cancel changed the mark";

    // Listen (item 3, 470 below and 590 right of the chain's corner): the
    // loop from the first note at or after the mark's start, E G F, heard
    // twice while the dialog stays open.
    const ScreenImage avantEcoute = EcranFenetre(fenetre_);
    DoubleClic(mx, my);
    ASSERT_TRUE(AttendEditeur(&gx, &gy));
    Clic(gx + 606, gy + 486);
    const std::vector<double> attendues = {329.63, 392.00, 349.23, 329.63, 392.00, 349.23};
    // The loop is at most six bars at 240 a minute: heard twice within
    // 14 s of sound, listened to until it has been.
    std::vector<double> entendues;
    size_t duree = 0;
    EcouteHauteurs ecoute(300, 420, 4096);
    for (int essai = 0; essai < 60 && !EntenduesDansLOrdre(entendues, attendues); essai++) {
        sleep(1);
        const std::string octets = LitFichier(entendu);
        duree = octets.size() > 44 ? octets.size() - 44 : 0;
        entendues = ecoute.Entendues(SignalStereo16(octets.size() > 44 ? octets.substr(44) : ""));
    }
    // (A second more for the wait's step.)
    EXPECT_LE(duree, 15 * 176400u) << "twice within 14 s";
    Capture("Effets-ecoute");
    EXPECT_TRUE(EntenduesDansLOrdre(entendues, attendues)) << "heard: " << ListeHauteurs(entendues);
    EXPECT_FALSE(entendues.empty() || std::fabs(entendues.front() - 329.63) > 3.3)
        << "the loop starts at the mark's first note: " << ListeHauteurs(entendues);
    ASSERT_TRUE(ChaineOuverte(EcranFenetre(fenetre_), &gx, &gy)) << "the editor stays open while Listen plays";
    RunXdotool({"key", "Return"});
    ASSERT_TRUE(AttendFermeture()) << "OK did not close the editor";
    // The playback Listen started goes on; stopped, the score shows what
    // it showed before.
    RunXdotool({"key", "space"});
    Repos(0, 1000);
    const ScreenImage apres = EcranFenetre(fenetre_);
    Capture("Effets-apres-ecoute");
    // The selection shows as a coloured fill over its bars (Listen's zone
    // covers thousands of pixels); the mark's icon, its frame and the
    // insertion cursor are the small coloured ink that may differ.
    const int y0 = lignes_.front() - 8, y1 = lignes_.back() + 20;
    auto colore = [&](const ScreenImage &a) {
        int n = 0;
        for (int v = y0; v < y1 && v < a.height; v++)
            for (int h = 0; h < a.width; h++)
                n += EncreColoree(a.At(h, v));
        return n;
    };
    EXPECT_LT(std::abs(colore(apres) - colore(avantEcoute)), 1000) << "after OK the former selection shows again";
    // OK marks the score changed: saved, it quits without a question.
    RunXdotool({"key", "ctrl+s"});
    Repos(0, 1000);
    ASSERT_EQ(Quitte(), 0);
}

// The Delay panel of the Reverb kind: its rows (Time, Power) and then the
// Ping-pong box, each in a band of its own. A click in the Power field
// and 80 typed give the power 80 and leave the mark's name alone (the box
// once lay over the field, took the click, and the digits went into the
// name).
TEST_F(EditeurEffetsProgramme, TheDelayPowerFieldTakesTheDigitsTypedAfterAClickInIt)
{
    const std::string fichier = dossier_ + "/e.zel";
    ASSERT_TRUE(EcritPartition(fichier, 2));
    ASSERT_NO_FATAL_FAILURE(Lance("e.zel"));
    int mx = 0, my = 0;
    ASSERT_TRUE(Rouge(EcranFenetre(fenetre_), &mx, &my)) << "the mark's red icon does not show";
    Clic(63, 41);
    DoubleClic(mx - 8, my - 8);
    int gx = 0, gy = 0;
    ASSERT_TRUE(AttendEditeur(&gx, &gy)) << "no effects editor after a double click on the mark";
    // The reverb's square of the chain: left + 39 to 71, 30 + 5 * 47 below
    // its top.
    Clic(gx + 55, gy + 30 + 5 * 47 + 16);
    Capture("Effets-delai");
    // The chain is item 7 at (10, 10) of the dialog; the rows' shared
    // area ends at 470, its three bands of 21 (two rows and the box) above
    // it and 8 more; the Power row is the second, its field from 425 to
    // 485.
    const int panneauBas = 470 - 8 - 3 * 21;
    const int yPuissance = panneauBas + 8 + 21 + 8 - 10, xPuissance = 455 - 10;
    Clic(gx + xPuissance, gy + yPuissance);
    RunXdotool({"key", "ctrl+a", "8", "0"});
    Repos(0);
    Capture("Effets-puissance");
    RunXdotool({"key", "Return"});
    ASSERT_TRUE(AttendFermeture()) << "OK did not close the editor";
    const std::string avant = LitFichier(fichier);
    RunXdotool({"key", "ctrl+s"});
    for (int essai = 0; essai < 100 && LitFichier(fichier) == avant; essai++)
        usleep(100000);
    const std::pair<std::string, int> sauve = DelaiSauve(fichier);
    EXPECT_EQ(sauve.first, "Bands") << "the name is left as it was";
    EXPECT_EQ(sauve.second, 80) << "the Power field took the digits";
}

}  // namespace editeur_effets_program_test
