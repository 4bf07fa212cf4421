// Bars > Renumber: the number the bar at the selection's start restarts
// the count with, asked for by a prompt this file answers, under one undo
// unit; a cancelled or unchanged answer changes nothing.
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreCommandes.h"
#include "BreNumerosMesures.h"
#include "OuvreSauveTestSupport.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

// The prompt for a number, answered by the test.
static bool sPromptAccepte = false;
static int16_t sPromptValeur = 0;
static int sNbPrompts = 0;
Boolean EditeShortDialogue(const char *, int16_t *valeur)
{
    sNbPrompts++;
    if (sPromptAccepte && valeur)
        *valeur = sPromptValeur;
    return sPromptAccepte;
}
// Its twin for decimals, which this command never asks for; defined here so
// that the prompts' module stays out of this program.
Boolean EditeFloatDialogue(const char *, float *) { return false; }

namespace renumerote_mesures_test {

namespace {

class Renumerote : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        sPromptAccepte = false;
        sPromptValeur = 0;
        sNbPrompts = 0;
    }
};

} // namespace

TEST_F(Renumerote, TheBarAtTheSelectionRestartsTheCount)
{
    SDoc *doc = DocumentFenetreTest("x");
    PartitionHdl s = doc->partitionCourante;
    const int16_t avant = (*s)->nbMesures;
    AjouteMesuresTableCourante(s, 6);
    (*s)->nbMesures = (int16_t)(avant + 6);
    EltMesure *t = (EltMesure *)*(*s)->tablesMesures[0];
    for (int16_t i = 0; i < (*s)->nbMesures; i++)
        InitSignatureMesure(&t[i].signature, 4, 4);
    RenumeroteMesures(s);
    ASSERT_EQ(GetNumeroAfficheMesure(s, 3), 4u);
    // The selection starts in bar index 2 (the third bar).
    (*s)->selection = LongRect{(int32_t)GetDebutMesure(s, 2) + 10, (int32_t)GetDebutMesure(s, 3), 0, 0};
    const int16_t undoAvant = GetActionDerniereUnit(doc);

    DoMenuCommand(128, 3); // cancelled
    EXPECT_EQ(sNbPrompts, 1);
    EXPECT_EQ(GetNumeroAfficheMesure(s, 2), 3u);
    EXPECT_EQ(GetActionDerniereUnit(doc), undoAvant);

    sPromptAccepte = true;
    sPromptValeur = 10;
    DoMenuCommand(128, 3);
    EXPECT_EQ(GetNumeroAfficheMesure(s, 1), 2u) << "the bars before count on";
    EXPECT_EQ(GetNumeroAfficheMesure(s, 2), 10u);
    EXPECT_EQ(GetNumeroAfficheMesure(s, 3), 11u);
    EXPECT_EQ(GetActionDerniereUnit(doc), 153);
    EXPECT_NE(doc->modifie, 0);

    // Undone, the count is the plain one again.
    AnnuleDerniereAction(doc);
    RenumeroteMesures(s);
    EXPECT_EQ(GetNumeroAfficheMesure(s, 2), 3u);

    // A negative number is no restart.
    sPromptValeur = -4;
    DoMenuCommand(128, 3);
    EXPECT_EQ(GetNumeroAfficheMesure(s, 2), 3u);
}

}  // namespace renumerote_mesures_test
