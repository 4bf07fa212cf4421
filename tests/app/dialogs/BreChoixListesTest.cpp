// The icon grid of files: the files of one extension in two folders fill
// the cells in reading order, the second folder's marked; choosing a cell
// gives its full path, Cancel or no selection gives nothing, and the
// current folder is kept.
#include "BreChoixListes.h"

#include "BreDialogue.h"
#include "BreListes.h"
#include "DialoguesApplicationTestSupport.h"
#include "EtapesDialogueTestSupport.h"
#include "Lists.h"
#include "Paths.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace bre_choix_listes_test {

namespace {

using etapes_dialogue::Choisit;

void Touche(const std::string &chemin)
{
    FILE *f = fopen(chemin.c_str(), "w");
    ASSERT_TRUE(f) << chemin;
    fputs("x", f);
    fclose(f);
}

// The grid's list in the dialog, null when none is open there.
ListHandle ListeDe(DialogPtr d)
{
    for (int32_t i = 0; i < GetNbListesOuvertes(); i++) {
        DialogPtr dialogue = nullptr;
        ListHandle liste = nullptr;
        if (GetListeOuverte(i, &dialogue, &liste) && dialogue == d)
            return liste;
    }
    return nullptr;
}

std::string TexteCellule(ListHandle l, Cell c)
{
    char texte[256];
    int16_t n = sizeof texte - 1;
    LGetCell(texte, &n, c, l);
    return std::string(texte, n > 0 ? (size_t)n : 0);
}

struct ChoixFichier : DialoguesApplication {
    std::string dossier1, dossier2;
    int32_t ref1 = 0, ref2 = 0;
    std::vector<std::string> cellules;
    int16_t colonnes = 0;
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        const char *tmp = getenv("TMPDIR");
        const std::string base = std::string(tmp ? tmp : "/tmp") + "/grille-" + std::to_string(getpid());
        dossier1 = base + "-usine/";
        dossier2 = base + "-perso/";
        mkdir(dossier1.c_str(), 0700);
        mkdir(dossier2.c_str(), 0700);
        Touche(dossier1 + "b.pal");
        Touche(dossier1 + "a.pal");
        Touche(dossier1 + "notes.kbd");
        mkdir((dossier1 + "dossier.pal").c_str(), 0700);
        Touche(dossier2 + "c.pal");
        ref1 = RegisterFolderPath(dossier1.c_str());
        ref2 = RegisterFolderPath(dossier2.c_str());
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
        ProcIdleDialogue = etapes_dialogue::JoueEtape;
    }
    void TearDown() override
    {
        etapes_dialogue::gEtapes.clear();
        DialoguesApplication::TearDown();
    }
    // Reads the grid, selects the cell at `index` in reading order (none
    // below 0) and ends with `fin`.
    void Script(int32_t index, int16_t fin)
    {
        etapes_dialogue::gEtapes = {[this, index](DialogPtr d) {
                                        ListHandle l = ListeDe(d);
                                        EXPECT_TRUE(l != nullptr);
                                        if (!l)
                                            return true;
                                        colonnes = (*l)->dataBounds.right;
                                        cellules.clear();
                                        for (int16_t v = 0; v < (*l)->dataBounds.bottom; v++)
                                            for (int16_t h = 0; h < colonnes; h++)
                                                cellules.push_back(TexteCellule(l, Cell{v, h}));
                                        if (index >= 0 && colonnes > 0)
                                            LSetSelect(true, Cell{(int16_t)(index / colonnes),
                                                                  (int16_t)(index % colonnes)},
                                                       l);
                                        return true;
                                    },
                                    [fin](DialogPtr) { return Choisit(fin); }};
        etapes_dialogue::gEtape = 0;
        etapes_dialogue::gTours = 0;
    }
};

} // namespace

TEST_F(ChoixFichier, TwoFoldersFillTheGridAndTheThirdCellGivesThePathOfTheSecondFoldersFile)
{
    char avant[1024], apres[1024];
    ASSERT_TRUE(GetNomCheminCourant(avant));
    Script(2, 1);
    char nom[1024] = "";
    ASSERT_TRUE(DialogueChoixFichierIcones("pal", kTeloVolume, ref1, kTeloVolume, ref2, 1155, 0, nom, sizeof nom));
    EXPECT_EQ(std::string(nom), dossier2 + "c.pal");
    EXPECT_EQ(colonnes, 4) << "cells of 128 pixels across the grid less its scroll bar";
    ASSERT_GE(cellules.size(), 3u);
    EXPECT_EQ(cellules[0], " " + dossier1 + "a.pal");
    EXPECT_EQ(cellules[1], " " + dossier1 + "b.pal");
    EXPECT_EQ(cellules[2], "*" + dossier2 + "c.pal");
    for (size_t i = 3; i < cellules.size(); i++)
        EXPECT_EQ(cellules[i], "") << "no folder, no other extension";
    ASSERT_TRUE(GetNomCheminCourant(apres));
    EXPECT_STREQ(avant, apres);
}

TEST_F(ChoixFichier, CancelAnEmptyCellOrAPathTooLongGiveNothing)
{
    const struct {
        int32_t cellule;
        int16_t fin;
        size_t taille;
    } cas[] = {{0, 2, 1024}, {-1, 1, 1024}, {3, 1, 1024}, {0, 1, 4}};
    for (const auto &c : cas) {
        Script(c.cellule, c.fin);
        char nom[1024] = "avant";
        EXPECT_FALSE(DialogueChoixFichierIcones("pal", kTeloVolume, ref1, kTeloVolume, ref2, 1155, 0, nom, c.taille))
            << "cell " << c.cellule << ", item " << c.fin;
        EXPECT_STREQ(nom, "");
    }
    // A folder left out (reference 0) adds nothing.
    Script(-1, 2);
    char nom[1024];
    EXPECT_FALSE(DialogueChoixFichierIcones("pal", kTeloVolume, 0, kTeloVolume, ref2, 1155, 0, nom, sizeof nom));
    ASSERT_GE(cellules.size(), 1u);
    EXPECT_EQ(cellules[0], "*" + dossier2 + "c.pal");
}

}  // namespace bre_choix_listes_test
