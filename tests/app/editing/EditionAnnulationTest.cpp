// Edit commands under undo and redo: each sequence of edits is undone to
// the start and redone to the end, and every state it passes must come
// back exactly, bar count included. Paste Into at the last bar of a short
// score is the case that used to leave notes past the last bar.
#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreEditSelection.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BreCommandesSupprimeMesures.h"
#include "BreSupprMesures.h"
#include "ElementsTestSupport.h"
#include "InsertionMesures.h"
#include "InsertionMesuresFenetre.h"
#include "ModeleTestSupport.h"
#include "Preferences.h"
#include "ScrapTestSupport.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace edition_annulation_test {

namespace {

enum { kMesure = 161280, kNoire = 40320, kUndoEdition = 100 };
const int32_t kMasqueCommande = -1;

// What a state of the score is: its bar count and bar starts, and every
// staff's elements with their times.
struct Etat {
    int16_t nbMesures;
    std::vector<uint32_t> debuts;
    std::vector<std::vector<VueElement>> portees;
    std::vector<std::vector<uint32_t>> temps;
    bool operator==(const Etat &o) const
    {
        return nbMesures == o.nbMesures && debuts == o.debuts && portees == o.portees && temps == o.temps;
    }
};

std::string Decrit(const Etat &e)
{
    std::string s = "bars " + std::to_string(e.nbMesures) + ":";
    for (size_t k = 0; k < e.portees.size(); k++) {
        s += " [";
        for (size_t i = 0; i < e.portees[k].size(); i++)
            s += std::to_string(e.portees[k][i].hauteur) + "@" + std::to_string(e.temps[k][i]) + " ";
        s += "]";
    }
    return s;
}

struct Edition {
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    Edition(int16_t mesures)
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, mesures, 2);
        doc->partitionCourante = partition;
        for (int16_t k = 0; k < 2; k++) {
            std::vector<ElementTest> v;
            for (int i = 0; i < 4 * mesures; i++)
                v.push_back({(int8_t)(48 + 12 * k + i), (uint32_t)kNoire, 0});
            AjouteElements((*partition)->portees[k], v);
        }
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        (*partition)->modePlage = 1;
        Prefs.ModeCopierColler = 1;
        ZeroScrap();
    }
    ~Edition()
    {
        Prefs.ModeCopierColler = 255;
        EffaceUnitsDocument(doc);
        LibereDocumentNatif(doc);
    }
    Etat Capture() const
    {
        Etat e;
        e.nbMesures = (*partition)->nbMesures;
        for (int16_t m = 0; m <= e.nbMesures; m++)
            e.debuts.push_back(GetDebutMesure(partition, m));
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            e.portees.push_back(Vue(p));
            std::vector<uint32_t> t;
            for (int32_t i = 0; i < (*p)->nbElements; i++)
                t.push_back(GetTempsElement(p, i));
            e.temps.push_back(t);
        }
        return e;
    }
    void Selection(int32_t debut, int32_t fin, int32_t haut, int32_t bas)
    {
        (*partition)->selection = {debut, fin, haut, bas};
    }
};

// The Edit menu's commands, each in an undo unit of the whole score as
// the menu opens it.
void Couper(Edition &e)
{
    PrepareUndo(e.doc, kMasqueCommande, kUndoEdition);
    CoupeSelection(e.partition);
}
void Coller(Edition &e)
{
    PrepareUndo(e.doc, kMasqueCommande, kUndoEdition);
    AjusteDebutSelection(e.partition);
    EffaceSelectionEtAligne(e.partition, 1);
    ColleSelection(e.partition, 1);
}
void CollerDans(Edition &e)
{
    PrepareUndo(e.doc, kMasqueCommande, kUndoEdition);
    AjusteDebutSelection(e.partition);
    ColleDansSelection(e.partition);
}
void Effacer(Edition &e)
{
    PrepareUndo(e.doc, kMasqueCommande, kUndoEdition);
    AjusteDebutSelection(e.partition);
    EffaceSelectionEtAligne(e.partition, 0);
}

struct Pas {
    const char *nom;
    std::function<void(Edition &)> fait;
};

struct Sequence {
    const char *nom;
    int16_t mesures;
    std::vector<Pas> pas;
};

} // namespace

TEST(EditionAnnulation, EverySequenceUndoesToItsStartAndRedoesToItsEnd)
{
    const std::vector<Sequence> sequences = {
        {"paste into the last bar of two",
         2,
         {{"copy bar 1", [](Edition &e) { e.Selection(0, kMesure, 0, 1); CopieSelection(e.partition); }},
          {"paste into bar 2", [](Edition &e) { e.Selection(kMesure, kMesure + 1, 0, 1); CollerDans(e); }}}},
        {"paste into bar 1 of two",
         2,
         {{"copy both bars", [](Edition &e) { e.Selection(0, 2 * kMesure, 0, 0); CopieSelection(e.partition); }},
          {"paste into bar 1", [](Edition &e) { e.Selection(0, 1, 0, 0); CollerDans(e); }}}},
        {"cut, paste, clear",
         4,
         {{"cut bar 2", [](Edition &e) { e.Selection(kMesure, 2 * kMesure, 0, 1); Couper(e); }},
          {"paste at the end", [](Edition &e) { e.Selection(3 * kMesure, 3 * kMesure + 1, 0, 1); Coller(e); }},
          {"clear bar 1", [](Edition &e) { e.Selection(0, kMesure, 0, 1); Effacer(e); }}}},
        {"insert and delete bars",
         3,
         {{"insert a bar at 1", [](Edition &e) { InsereUneMesure(e.doc, 1); }},
          {"delete bar 0", [](Edition &e) { SupprimeMesure(e.doc, 0); }}}},
    };
    for (const Sequence &s : sequences) {
        SCOPED_TRACE(s.nom);
        Edition e(s.mesures);
        std::vector<Etat> etats = {e.Capture()};
        std::vector<const char *> noms = {"start"};
        for (const Pas &p : s.pas) {
            p.fait(e);
            etats.push_back(e.Capture());
            noms.push_back(p.nom);
        }
        // A state is consistent: no element starts at or after the end of
        // the last bar.
        for (size_t k = 0; k < etats.size(); k++)
            for (const auto &t : etats[k].temps)
                for (uint32_t u : t)
                    EXPECT_LT(u, etats[k].debuts.back()) << "after " << noms[k] << ": " << Decrit(etats[k]);
        // Each step but a copy is one unit: undo goes back through the
        // states before each of them, redo forward through the states after.
        std::vector<size_t> unites;
        for (size_t k = 0; k < s.pas.size(); k++)
            if (s.pas[k].nom[0] != 'c' || s.pas[k].nom[1] != 'o')
                unites.push_back(k);
        for (size_t k = unites.size(); k-- > 0;) {
            AnnuleDerniereAction(e.doc);
            EXPECT_EQ(e.Capture(), etats[unites[k]])
                << "undoing " << noms[unites[k] + 1] << ": " << Decrit(e.Capture()) << "\nexpected "
                << Decrit(etats[unites[k]]);
        }
        for (size_t k = 0; k < unites.size(); k++) {
            RefaitDerniereAction(e.doc);
            EXPECT_EQ(e.Capture(), etats[unites[k] + 1])
                << "redoing " << noms[unites[k] + 1] << ": " << Decrit(e.Capture()) << "\nexpected "
                << Decrit(etats[unites[k] + 1]);
        }
    }
}

}  // namespace edition_annulation_test
