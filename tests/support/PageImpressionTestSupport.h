// A piano score laid out in pages at 72 dpi for the print and preview
// tests: two staves under a brace, `nbMesures` bars, a title, an A4-sized
// page of the document's own.
#pragma once

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "GroupesPortees.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "SDESPAGE.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstring>

// Builds a fresh paged score for each test and tears it down afterwards. SetUp fills the document
// first, then updates the score, computes the page layout and reads the page count, and only then
// places the pages on the canvas and in the window. Tests share the result through doc, partition
// and nbPages.
class PagesImpression : public ::testing::Test {
protected:
    // A4 at 72 dpi: 210 mm / 25.4 * 72 is about 595, and 297 mm gives about 842.
    enum { kLargeur = 595, kHauteur = 842 };
    // Called from SetUp, not a constructor, so a derived fixture's override takes effect.
    virtual int NbMesures() const { return 40; }
    void SetUp() override
    {
        InitPreferences();
        SetDpiEcran(72);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        PrepareMusique();
        SetResolution(72);
        partition = PartitionDocumentQuatreQuatre(doc, NbMesures(), 2);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        CopieReglagesGraphiques(partition);
        // The metrics hook runs last, once the staff's height and base line are set.
        for (int16_t i = 0; i < 2; i++) {
            PorteeHdl p = GetPortee(partition, i);
            (*p)->hauteur = 80;
            (*p)->ligneBase = 56;
            (*p)->nom[0] = 0;
            (*p)->nom2[0] = 0;
            (*p)->procs.InitMetriques(p);
        }
        ASSERT_EQ(NouveauGroupe(partition, kGroupeAccolade, kLiaisonTraversante, 0, 1, 0), 0);
        strcpy(doc->natif.titres[0].texte, "Sonate");
        doc->natif.titres[0].style.taille = 24;
        doc->natif.titres[0].justification = 1;
        ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        r->echelle = 1.0f;
        r->titres = 1;
        doc->natif.papierPerso = 1;
        // Height comes before width: the order is top, left, bottom, right.
        doc->natif.rectPapier = {0, 0, kHauteur, kLargeur};
        doc->natif.rectPage = {0, 0, kHauteur, kLargeur};
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        CalculeMiseEnPageDocument(doc);
        (*partition)->modeAffichage = kVueMiseEnPage;
        (*partition)->resolutionMiseEnPage = 72;
        nbPages = GetNbPages(partition);
        ASSERT_GE(nbPages, 1);
        PlacePagesCanevas(doc);
        PlacePagesFenetre(doc, false);
    }
    void TearDown() override
    {
        // Drops any offscreen a test left here before the teardown calls below.
        doc->offscreenDocument = nullptr;
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
    int16_t nbPages = 0;
};
