// A page-view document with a pages table built by hand, for the tests of
// the page view, its hit tests and the staff-group symbols on its systems.
#pragma once

#include "SVUEPAGE.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// A system of the fixture: its bars, its layout top on the page, and the
// staves it shows, each 40 units high.
struct SystemeTest {
    int16_t premiere, fin;
    int16_t haut;
    std::vector<int16_t> portees;
};

// A page-view document: a score of 8 bars and 2 staves at staff size 72,
// 72 dpi, zoom 1 (every factor 1), a custom paper 600 x 300 with the page
// inset by 10, and a pages table built by hand.
class VuePage : public ::testing::Test {
protected:
    void SetUp() override
    {
        InitPreferences();
        SetDpiEcran(72);
        SetResolution(72);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = PartitionDocumentQuatreQuatre(doc, 8, 2);
        doc->partitionCourante = partition;
        (*partition)->document = doc;
        (*partition)->modeAffichage = kVuePage;
        doc->zoomFenetre = 1.0f;
        LongSetRect(&doc->rectContenu, 0, 0, 2000, 700);
        doc->natif.papierPerso = 1;
        doc->natif.rectPapier = {0, 0, 300, 600};
        doc->natif.rectPage = {10, 10, 290, 590};
        ExecuteMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures | kMajTablesVues);
        // The page view's bar table: the notated one, as at 72 dpi and zoom 1.
        Handle vue = HandToHandMem((*partition)->tablesMesures[0], TELO_FOURCC('e', 'c', 'M', 'P'));
        ASSERT_NE(vue, nullptr);
        if ((*partition)->tablesMesures[1])
            DisposeHandle((*partition)->tablesMesures[1]);
        (*partition)->tablesMesures[1] = vue;
    }
    void TearDown() override
    {
        OublieEtatVuePage(doc);
        LibereMiseEnPage(partition);
        LibereDocumentNatif(doc);
    }
    void AjoutePage(const std::vector<SystemeTest> &systemes)
    {
        PageMiseEnPage page;
        memset(&page, 0, sizeof page);
        LongSetRect(&page.contenu, 0, 0, 580, 280);
        for (const SystemeTest &s : systemes) {
            ElementPageMep e;
            memset(&e, 0, sizeof e);
            e.genre = kElementSysteme;
            e.premiereMesure = s.premiere;
            e.finMesure = s.fin;
            e.rectLayout = {s.haut, 10, (int16_t)(s.haut + 40 * (int16_t)s.portees.size()), 170};
            e.portees = NewHandleClear(0);
            int16_t y = s.haut;
            for (int16_t p : s.portees) {
                PorteeSysteme ps;
                memset(&ps, 0, sizeof ps);
                ps.teteChaine = 1;
                ps.portee = p;
                ps.hauteur = 40;
                ps.ligneBase = 34;
                ps.rectLayout = {y, 10, (int16_t)(y + 40), 170};
                y = (int16_t)(y + 40);
                PtrAndHand(&ps, e.portees, sizeof ps);
            }
            if (!page.elements)
                page.elements = NewHandleClear(0);
            PtrAndHand(&e, page.elements, sizeof e);
        }
        if (!(*partition)->miseEnPage)
            (*partition)->miseEnPage = NewHandleClear(0);
        PtrAndHand(&page, (*partition)->miseEnPage, sizeof page);
    }
    // Two pages of two systems each, then placed without scrolling; the
    // staves get a known line geometry (bottom line 34 below the top of
    // the entry, spacing 6, four spaces: the top line at 10).
    void DeuxPages(int16_t finDerniere = 8)
    {
        AjoutePage({{0, 2, 20, {0, 1}}, {2, 4, 120, {0, 1}}});
        AjoutePage({{4, 6, 20, {0, 1}}, {6, finDerniere, 120, {1}}});
        Place();
    }
    void Place()
    {
        // The table built by hand stands for the score's layout.
        doc->miseEnPageValide = 1;
        PlacePagesCanevas(doc);
        PlacePagesFenetre(doc, false);
        for (int16_t i = 0; i < 2; i++) {
            PorteeHdl p = GetPortee(partition, i);
            (*p)->interligneFenetre = 6.0f;
            (*p)->decalageBasFenetre = 34;
            (*p)->NbInterlignes = 4;
        }
    }
    PageMiseEnPage *Page(int16_t i) { return GetPageMiseEnPage(partition, i); }
    ElementPageMep *Systeme(int16_t page, int16_t k) { return GetElementPage(Page(page), k); }
    const Rect &Entree(int16_t page, int16_t k, int16_t j)
    {
        return ((PorteeSysteme *)*Systeme(page, k)->portees)[j].rectEcran;
    }

    SDoc *doc = nullptr;
    PartitionHdl partition = nullptr;
};

