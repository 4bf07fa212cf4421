// Whole-program tests of the rhythm patterns dialog: the score they start
// on, the dialog opened from the Score menu and the installation's drum
// models imported through its model chooser.
#pragma once

#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "MenuPanneauTestSupport.h"
#include "PartitionVideTestSupport.h"
#include "ProgrammeTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace programme {

// A program test on the rhythm patterns dialog (1045) of a score.
class ProgrammeRythmes : public ProgrammeSurPartition {
protected:
    // "Rhythm Patterns..." is the thirteenth text line of the Score menu.
    static constexpr size_t kTitrePartition = 4, kLigneRythmes = 12;
    // Dialog 1045 and the drum model chooser 1149 (content sizes), and the
    // centres of dialog 1045's model button and OK.
    static constexpr int kLargeurRythmes = 540, kHauteurRythmes = 360, kLargeurChoix = 375, kHauteurChoix = 360;
    static constexpr int kModeleH = 467, kModeleV = 55, kOKH = 487, kOKV = 335;

    std::vector<int> lignes_;

    // Writes a score of two staves over four empty 4/4 bars, without rhythm
    // patterns, starts the program on it and lets it settle; the score's
    // bytes as written.
    void LanceSansRythmes(std::string *octets)
    {
        ASSERT_TRUE(EcritPartitionQuatreQuatre(fichier_, 4, 2));
        *octets = LitFichier(fichier_);
        SansDocumentAuDemarrage();
        ASSERT_NO_FATAL_FAILURE(LanceSurFichier(10, &lignes_));
        Repos(0, 1000, 30000);
    }
    // Score > Rhythm Patterns...; the dialog's content origin. The menu
    // pane goes as the dialog comes: the dialog is found against the
    // window as it was before the pane opened.
    void OuvreRythmes(int *h, int *v, const std::string &etape)
    {
        ScreenImage image;
        const PanneauMenu menu =
            OuvreMenuTitre(fenetre_, kTitrePartition, [this](int x, int y) { Clic(x, y); }, &image);
        ASSERT_GT(menu.bas - menu.haut, 60) << etape << ": the Score menu opens";
        std::vector<std::pair<int, int>> items = LignesPanneau(image, menu);
        ASSERT_GT(items.size(), kLigneRythmes);
        Souris(800, 1100);
        const ScreenImage fond = EcranFenetre(fenetre_);
        Clic(menu.gauche + 30, (items[kLigneRythmes].first + items[kLigneRythmes].second) / 2);
        ASSERT_TRUE(AttendDialogueApparu(fond, kLargeurRythmes, kHauteurRythmes, h, v))
            << etape << ": the rhythm patterns dialog opens";
    }
    // The drum model chooser from the dialog at (h, v), the model `bas`
    // rows below the first row chosen with the arrow keys (the models are
    // listed by name: Rock, Shuffle, Waltz), the screen recorded as
    // `capture`, then Return.
    void ImporteModele(int h, int v, int bas, const std::string &etape, const std::string &capture)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Clic(h + kModeleH, v + kModeleV);
        int ch = 0, cv = 0;
        ASSERT_TRUE(AttendDialogueApparu(avant, kLargeurChoix, kHauteurChoix, &ch, &cv))
            << etape << ": the drum models show";
        Touche("Home");
        for (int k = 0; k < bas; k++)
            Touche("Down");
        Capture(capture);
        Touche("Return");
        Repos(0, 500);
    }
    // OK of dialog 1045, and the program's answer.
    void ValideRythmes(int h, int v)
    {
        Clic(h + kOKH, v + kOKV);
        Repos(0, 500);
    }
};

} // namespace programme
