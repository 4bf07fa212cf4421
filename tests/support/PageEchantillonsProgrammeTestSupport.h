// What the whole-program tests of an instrument's own samples share: the
// sample-set page's pop-up menus, reached with the mouse, and a score file
// of one staff whose instrument holds one sample of its own (16-bit at
// 44100 Hz, covering every key, its loop off), with the given notes; with
// no samples given, the instrument is the sound base's piano, played by
// the digital output.
#pragma once

#include "BREPOBJ.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "EchantillonTestSupport.h"
#include "LectureTestSupport.h"
#include "ProgrammeTestSupport.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <cstring>
#include <string>
#include <vector>

namespace programme {

// The score at `chemin`: tempo 60, the instrument named `nom` holding the
// samples `s` (when there are any) with the root `racine`, the staff
// playing `notes`.
inline bool EcritPartitionEchantillon(const std::string &chemin, const std::vector<int16_t> &s, uint8_t racine,
                                      const std::vector<ElementTest> &notes, const char *nom = "Sine")
{
    SDoc *doc = AlloueDocument();
    if (!doc)
        return false;
    bool ok = NouvellePartition(doc) != nullptr;
    PartitionHdl partition = ok ? doc->partitionCourante : nullptr;
    PorteeHdl portee = ok ? CreePortee(partition, kPorteeStandard, 1, 1) : nullptr;
    ok = portee != nullptr;
    if (ok) {
        (*partition)->tempo = 60;
        const int16_t i = CreeInstrument(partition, 0, nom, kSortieObsn);
        ok = i >= 0;
        if (ok) {
            (*portee)->indexInstrument = i;
            AjouteNotes(portee, notes);
        }
        if (ok && !s.empty()) {
            Instrument *ins = &(*partition)->instruments[i];
            ins->sonBase = 0;
            ins->echantillonsCharges = 1;
            ins->modele.nbZones = 1;
            // Stored as the playable table holds it: 16-bit big-endian.
            Handle hote = FaitEchantillon16(s);
            EchantillonDgit e = EnteteDe(hote);
            e.noteRacine = racine;
            e.noteHaute = 127;
            memcpy(*hote, &e, sizeof e);
            Handle h = CvtBuffDugit(hote, 16, e.frequence, kCompacteGrandBoutien);
            DisposeHandleMem(hote);
            ins->modele.echantillons[0][0] = h;
            ok = h != nullptr;
        }
    }
    ok = ok && OpenFile(chemin.c_str(), "wb");
    if (ok) {
        ok = SauveDocumentNatif(doc, false, 0, kVersionFormatPlusRecente, true, false) != 0;
        ok = CloseFile() && ok;
    }
    LibereDocumentNatif(doc);
    return ok;
}

// A program test on a score whose staff's instrument dialog is open: its
// content origin (h_, v_), and the sample-set page's Edit and Process
// pop-ups.
class ProgrammePageEchantillons : public ProgrammeSurPartition {
protected:
    // Staves > Instrument... once the program shows the score; the dialog's
    // screen recorded under the name `capture`.
    void OuvreDialogueInstrument(const std::string &capture)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        ASSERT_NO_FATAL_FAILURE(Menu(3, 11));
        ASSERT_TRUE(AttendDialogueApparu(avant, 680, 530, &h_, &v_)) << "the instrument dialog opens";
        Capture(capture);
    }
    // The pop-up button at (x, y) of the window, then its item `item` of
    // `n` once its pane shows: the pane is placed where the screen has
    // room, so it is found on the screen by its bottom (its top rows over
    // the page's white fields differ from them too little to find it by),
    // its items 16 pixels apart.
    void ChoisitDansPopup(int x, int y, int item, int n, const std::string &capture)
    {
        const ScreenImage avant = EcranFenetre(fenetre_);
        Clic(x, y);
        ASSERT_TRUE(AttendChangement(fenetre_, avant, 1500, 20)) << "the pop-up opens";
        const RectCapture pane = RectApparu(avant, EcranFenetre(fenetre_));
        const int ligne = pane.bas - 14 - 16 * (n - item);
        ASSERT_GT(ligne, 0) << "the pop-up shows";
        Souris(pane.gauche + 40, ligne);
        Repos(0, 100);
        Capture(capture);
        Clic(pane.gauche + 40, ligne);
    }
    // The page's Edit pop-up (33 items) and Process pop-up (16 items).
    void Edition(int item, const std::string &capture) { ChoisitDansPopup(h_ + 360, v_ + 254, item, 33, capture); }
    void Traitement(int item, const std::string &capture) { ChoisitDansPopup(h_ + 490, v_ + 254, item, 16, capture); }

    // The file list of the open dialog given the keys: a click into its
    // near-white field's blank lower left corner, found as the first row
    // holding 300 pixels of it.
    void ClavierListeFichiers()
    {
        int lx = -1, ly = -1;
        const ScreenImage i = EcranFenetre(fenetre_);
        for (int y = 40; y < i.height && ly < 0; y++)
            for (int x = 0, n = 0; x < i.width && ly < 0; x++) {
                const uint8_t *p = i.At(x, y);
                n = p[0] == 0xF9 && p[1] == 0xF9 && p[2] == 0xF9 ? n + 1 : 0;
                if (n >= 300)
                    lx = x - 299, ly = y;
            }
        ASSERT_GE(ly, 0) << "the file list shows";
        Clic(lx + 10, ly + 200);
    }

    int h_ = 0, v_ = 0;
};

}  // namespace programme
