// Hostile chord diagram files and clipboards: every truncation and some
// thousands of seeded mutations of a chord file the program wrote from the
// chords it ships, of the 'DIAG' clipboard flavour it put up for a score's
// diagrams and of the 'GRIL' flavour of its chord grid bars, plus crafted ones (counts past the end, a neck block
// that never closes, fingers on strings and frets no neck has). Each is
// read or refused, each fingering read draws inside its box, and nothing
// of the person's score or dictionary is written over.
#include "BREGRILL.h"
#include "BreAccordsGuitare.h"
#include "BreCodecsPartition.h"
#include "BreDiagramme.h"
#include "BreDossiers.h"
#include "BreManches.h"
#include "BreNomsNotes.h"
#include "DessinDiagrammes.h"
#include "ElementsTestSupport.h"
#include "EntreesHostilesTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "KitAnglaisTestSupport.h"
#include "Memory.h"
#include "ModeleTestSupport.h"
#include "MusiqueTestSupport.h"
#include "PixelTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "ReglagesGraphiques.h"
#include "Scrap.h"
#include "ScrapTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace diagrammes_hostiles_test {

namespace {

using namespace entrees_hostiles;

enum { kRonde = 161280 };

std::string CheminReglages(const char *nom) { return std::string(GetDossierReglages()) + nom; }



class DiagrammesHostiles : public AvecKitAnglais {
protected:
    void SetUp() override
    {
        AvecKitAnglais::SetUp();
        StartPixelTests();
        PrepareMusique();
        InitPreferences();
        InitReglagesGraphiques(&ReglagesGraphiquesCourants);
        Prefs.NoteAmericaine = 1;
        InitNomsNotes();
        ASSERT_TRUE(ChargeDictionnaireAccords()) << "the chords the program ships";
        port_ = NewOffscreen(120, 140);
        ASSERT_NE(port_, nullptr);
        _SetPort(port_);
    }
    void TearDown() override
    {
        _SetPort(nullptr);
        if (port_)
            TeloClosePortOffscreen(port_);
        LibereManches();
        LibereDictionnaireAccords();
        AvecKitAnglais::TearDown();
    }
    // Draws a fingering in a box of the port; whatever the record holds,
    // no pixel outside the box changes.
    void DessineDoigte(const DefAccord *def, const DoigteDiagramme &d)
    {
        Fill(port_, Grey(255));
        const Rect boite = {30, 30, 110, 90};
        const RGBColor noir = {0, 0, 0};
        DessineDiagrammeGuitare(def, &d, 0, &boite, true, &noir, &noir, &noir, 2);
        for (int y = 0; y < 140; y += 3)
            for (int x = 0; x < 120; x += 3)
                if (y < boite.top - 20 || y >= boite.bottom + 20 || x < boite.left - 20 || x >= boite.right + 20) {
                    ASSERT_EQ(Get(port_, x, y).r, 255) << "drawn outside its box at " << x << "," << y;
                }
    }
    GrafPtr port_ = nullptr;
};

// The first chords of the dictionary, written as a chord file by the
// program.
std::string FichierAccordsReel()
{
    Handle dictionnaire = *GetDictionnaireAccords();
    Handle liste = nullptr;
    for (int32_t i = 0; i < GetNbAccordsGuitare(dictionnaire) && i < 24; i++)
        *GetAccordGuitare(liste, AjouteAccordGuitare(&liste)) = *GetAccordGuitare(dictionnaire, i);
    EXPECT_EQ(EcritFichierAccords("hostile.chd", liste), 1);
    DisposeHandleMem(liste);
    return LitTout(CheminReglages("hostile.chd"));
}

} // namespace

TEST_F(DiagrammesHostiles, ChordFilesReadOrAreRefusedAndTheirFingeringsDrawInTheirBox)
{
    const std::string reel = FichierAccordsReel();
    ASSERT_GT(reel.size(), 200u);
    const std::string chemin = CheminReglages("hostile.chd");
    const std::string dictionnaire = LitTout(std::string(GetDossierInstallation()) + "Data/accguit.dat");
    const int32_t nbDictionnaire = GetNbAccordsGuitare(*GetDictionnaireAccords());
    int lus = 0, refuses = 0;
    auto essaie = [&](const std::string &copie) {
        ASSERT_TRUE(EcritTout(chemin, copie));
        Handle liste = LitFichierAccordsReglages("hostile.chd");
        const bool lu = liste != nullptr;
        if (!liste) {
            refuses++;
        } else {
            lus++;
            ASSERT_LE((size_t)GetNbAccordsGuitare(liste) * 20, copie.size()) << "no more chords than bytes allow";
            for (int32_t i = 0; i < GetNbAccordsGuitare(liste); i++) {
                const AccordGuitare *a = GetAccordGuitare(liste, i);
                ASSERT_GE(a->fingerCount, 0);
                ASSERT_LE(a->fingerCount, kNbDoigtsDiagramme);
                DoigteDiagramme d;
                memcpy(d.stringMarks, a->stringMarks, sizeof d.stringMarks);
                d.position = a->position;
                d.fingerCount = a->fingerCount;
                memcpy(d.fingers, a->fingers, sizeof d.fingers);
                const DefAccord def = a->def;
                ASSERT_NO_FATAL_FAILURE(DessineDoigte(&def, d));
            }
            DisposeHandleMem(liste);
        }
        // Merged into the dictionary: only whole fingerings join it.
        Handle *dico = GetDictionnaireAccords();
        const int32_t avant = GetNbAccordsGuitare(*dico);
        int32_t manche = 0;
        ASSERT_EQ(FusionneFichierAccords(dico, chemin.c_str(), &manche), lu ? 1 : 0) << "the merge reads what the reading read";
        ASSERT_GE(GetNbAccordsGuitare(*dico), avant);
        if (GetNbAccordsGuitare(*dico) > nbDictionnaire + 200) {
            // Kept small, so that each copy costs the same.
            SetHandleSize(*dico, (Size)sizeof(AccordGuitare) * nbDictionnaire);
        }
    };
    const Chrono chrono;
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 2417, 3000, essaie);
    // Counts past the end, every length field at its extremes, a neck
    // block announcing an embedded neck that is not there.
    for (const char *tete : {"\x7F\xFF\xFF\xFF", "\xFF\xFF\xFF\xFF", "\x80\x00\x00\x00", "\x00\x00\x00\x00"}) {
        std::string c = reel;
        c.replace(0, 4, tete, 4);
        essaie(c);
    }
    std::string neck = reel.substr(0, 6) + std::string("\x7F\xFF\xFF\xFF\x01", 5);
    essaie(neck);
    {
        // The most chords a file holds (its count is 16 bits), all
        // different: read and merged in time linear in their number.
        const AccordGuitare modele = *GetAccordGuitare(*GetDictionnaireAccords(), 0);
        Handle liste = NewHandleMem((Size)sizeof(AccordGuitare) * 65535, 0);
        ASSERT_NE(liste, nullptr);
        for (int32_t i = 0; i < 65535; i++) {
            AccordGuitare a = modele;
            a.position = (int8_t)(1 + i % 24);
            a.fingerCount = 3;
            for (int k = 0; k < 3; k++)
                a.fingers[k] = {(int8_t)((i / 24 >> (3 * k)) & 7), (int8_t)k, (int8_t)(k + (i / 12000))};
            ((AccordGuitare *)*liste)[i] = a;
        }
        ASSERT_EQ(EcritFichierAccords("hostile.chd", liste), 1);
        DisposeHandleMem(liste);
        const Chrono temps;
        Handle lue = LitFichierAccordsReglages("hostile.chd");
        ASSERT_NE(lue, nullptr);
        EXPECT_EQ(GetNbAccordsGuitare(lue), 65535);
        const int32_t avant = GetNbAccordsGuitare(*GetDictionnaireAccords());
        DisposeHandleMem(lue);
        const double lecture = temps.Secondes();
        Handle *dico = GetDictionnaireAccords();
        int32_t manche = 0;
        ASSERT_EQ(FusionneFichierAccords(dico, CheminReglages("hostile.chd").c_str(), &manche), 1);
        EXPECT_LT(lecture, 5.0) << "65 535 chords read";
        EXPECT_LT(temps.Secondes(), 10.0) << "65 535 chords read and merged";
        EXPECT_GT(GetNbAccordsGuitare(*dico), avant + 60000) << "all different, nearly all new";
        SetHandleSize(*dico, (Size)sizeof(AccordGuitare) * nbDictionnaire);
    }
    EXPECT_GT(lus, 0);
    EXPECT_GT(refuses, 0);
    EXPECT_LT(chrono.Secondes(), 120.0) << "a few thousand small files";
    EXPECT_EQ(LitTout(std::string(GetDossierInstallation()) + "Data/accguit.dat"), dictionnaire)
        << "the installed chords are never written";
}

TEST_F(DiagrammesHostiles, DiagramClipboardsPasteWholeDiagramsOrNothing)
{
    // Three staves with diagrams of the dictionary, one absolute, one of
    // a fingering the staff made; all selected and copied. `extremes`
    // puts the diagrams at the farthest times and heights a record holds.
    auto copie = [](bool extremes) {
        std::string reel;
        SDoc *doc = AlloueDocument();
        PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 6, 3);
        const char *noms[] = {"C", "G7", "Am", "F", "Dm"};
        for (int k = 0; k < 5; k++) {
            PorteeHdl portee = (*partition)->portees[k % 3];
            const int16_t i = CreeDiagrammeNomAccord(portee, noms[k], 40 + 30 * k, 10);
            EXPECT_GE(i, 0) << noms[k];
            if (i < 0)
                continue;
            DiagrammeAccord *d = GetDiagramme(portee, i);
            if (k != 2) {
                d->absolu = 0;
                d->debut = kRonde * k;
                d->fin = d->debut + 40320;
            }
            d->fingers[0].fret = 2;
            SetEtatSelectDiagramme(portee, i, 1);
            if (extremes) {
                d->haut = INT32_MAX - k;
                d->bas = INT32_MIN;
                d->debut = k % 2 ? INT32_MAX : INT32_MIN;
                d->fin = k % 2 ? INT32_MIN : INT32_MAX;
            }
        }
        (*partition)->selection = {0, 0, -1, -1};
        ZeroScrap();
        CopieDiagrammes(partition);
        const std::vector<uint8_t> o = ScrapEntry(TELO_FOURCC('D', 'I', 'A', 'G'));
        reel.assign(o.begin(), o.end());
        for (int16_t k = 0; k < 3; k++)
            LibereDoigtesPortee((*partition)->portees[k]);
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        return reel;
    };
    const std::string extremes = copie(true);
    const std::string reel = copie(false);
    ASSERT_GT(reel.size(), 100u);
    ASSERT_EQ(NbDiagrammesScrap(), 5);

    SDoc *doc = AlloueDocument();
    PartitionHdl partition = PartitionDocumentQuatreQuatre(doc, 6, 3);
    int colles = 0;
    auto essaie = [&](const std::string &copie) {
        ZeroScrap();
        PutScrap((int32_t)copie.size(), TELO_FOURCC('D', 'I', 'A', 'G'), copie.data());
        (*partition)->selection = {kRonde, kRonde + 1, 0, 0};
        ASSERT_EQ(ColleDiagrammes(partition), 1);
        for (int16_t k = 0; k < 3; k++) {
            PorteeHdl portee = (*partition)->portees[k];
            ASSERT_LE((size_t)GetNbDiagrammes(portee) * 30, copie.size() + 30) << "no more diagrams than bytes";
            // Each diagram pasted is looked at, then the list goes at once
            // (taking them off one by one copied the rest each time).
            for (int16_t i = 0; i < GetNbDiagrammes(portee); i++) {
                const DiagrammeAccord d = *GetDiagramme(portee, i);
                colles++;
                ASSERT_GE(d.fingerCount, 0);
                ASSERT_LE(d.fingerCount, kNbDoigtsDiagramme);
                ASSERT_GE(d.bas, d.haut);
                ASSERT_GE(d.fin, d.debut);
                Fill(port_, Grey(255));
                const Rect boite = {30, 30, 110, 90};
                DessineDiagrammeApercu(&boite, &d);
                ASSERT_NO_FATAL_FAILURE(DessineDoigte(&d.def, GetDoigteDiagramme(&d)));
            }
            LibereDiagrammes(portee);
            LibereDoigtesPortee(portee);
        }
    };
    const Chrono chrono;
    essaie(extremes);
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 1904, 3000, essaie);
    // Counts of records past the end, and a version no file has.
    for (uint32_t n : {0x7FFFFFFFu, 0xFFFFFFFFu, 0x80000000u, 1000000u}) {
        std::string c = reel;
        for (int k = 0; k < 4; k++)
            c[(size_t)k] = (char)(n >> (8 * (3 - k)));
        essaie(c);
    }
    std::string version = reel;
    version[8] = (char)0xFF;
    version[9] = (char)0xFF;
    essaie(version);
    {
        // 20 000 diagrams, the five copied over and over: pasted in time
        // linear in their number.
        std::string beaucoup = reel.substr(0, 10);
        for (int k = 0; k < 4000; k++)
            beaucoup += reel.substr(10);
        const uint32_t n = 20000;
        for (int k = 0; k < 4; k++)
            beaucoup[(size_t)k] = (char)(n >> (8 * (3 - k)));
        ZeroScrap();
        PutScrap((int32_t)beaucoup.size(), TELO_FOURCC('D', 'I', 'A', 'G'), beaucoup.data());
        (*partition)->selection = {kRonde, kRonde + 1, 0, 0};
        const Chrono temps;
        ASSERT_EQ(ColleDiagrammes(partition), 1);
        EXPECT_LT(temps.Secondes(), 3.0) << "20 000 diagrams pasted (each once grew its staff's list by one: 7 s)";
        int32_t n0 = 0;
        for (int16_t k = 0; k < 3; k++) {
            PorteeHdl portee = (*partition)->portees[k];
            n0 += GetNbDiagrammes(portee);
            // The whole list at once: taking 20 000 off one by one shrank
            // (and copied) it each time.
            LibereDiagrammes(portee);
            LibereDoigtesPortee(portee);
        }
        EXPECT_GT(n0, 10000);
    }
    EXPECT_GT(colles, 0);
    EXPECT_LT(chrono.Secondes(), 120.0);
    DetachePartitionDocument(doc, partition);
    DisposePtrMem((Ptr)doc);
}

// The chord grid's bars on the clipboard ('GRIL'): pasted over four bars,
// then transposed and renamed, every cell of every bar keeps a count of 1
// to 16 and a name that ends within its field.
TEST_F(DiagrammesHostiles, GridClipboardsPasteWholeBarsOrNothing)
{
    std::string reel;
    {
        PorteeQuatreQuatre f(6);
        ASSERT_TRUE(SetNbMesuresGrille(f.partition, 5));
        const struct {
            const char *nom;
            int8_t racine;
            uint8_t alteration;
            int16_t tierce, septieme;
        } cellules[] = {{"C", 0, 2, 0, 2}, {"Dm7", 1, 2, -1, -1}, {"G7/B", 4, 2, 0, -1}, {"Bb", 6, 3, 0, 2},
                        {"F#m", 3, 1, -1, 2}, {"Am", 5, 2, -1, 2}, {"E7", 2, 2, 0, -1}};
        for (int16_t b = 0; b < 5; b++) {
            MesureGrille *m = GetMesureGrille(f.partition, b);
            m->nbCellules = (int8_t)(1 + b % 3);
            for (int16_t k = 0; k < m->nbCellules; k++) {
                const auto &c = cellules[(b + k) % 7];
                DefAccord &d = m->cellules[k];
                InitCelluleGrille(&d);
                snprintf(d.nom, sizeof d.nom, "%s", c.nom);
                d.Majeure = c.racine;
                d.Alteration = c.alteration;
                d.Tierce = c.tierce;
                d.Septieme = c.septieme;
                d.Exotique = (b + k) % 2;
            }
        }
        ZeroScrap();
        CopieGrille(f.partition, 0, 4);
        const std::vector<uint8_t> o = ScrapEntry(kTypeScrapGrille);
        reel.assign(o.begin(), o.end());
    }
    ASSERT_GT(reel.size(), 60u);
    PorteeQuatreQuatre g(6);
    int colles = 0;
    auto essaie = [&](const std::string &copie) {
        ZeroScrap();
        PutScrap((int32_t)copie.size(), kTypeScrapGrille, copie.data());
        if (!ColleGrille(g.partition, 0, 3))
            return;
        colles++;
        TransposeGrille(g.partition, 0, 3, 5, nullptr);
        TransposeGrille(g.partition, 0, 3, -13, nullptr);
        RenommeAccordsGrille(g.partition, true);
        RenommeNotesGrille(g.partition);
        for (int16_t b = 0; b < 4; b++) {
            const MesureGrille *m = GetMesureGrille(g.partition, b);
            ASSERT_NE(m, nullptr);
            ASSERT_GE(m->nbCellules, 1);
            ASSERT_LE(m->nbCellules, 16);
            for (int16_t k = 0; k < 16; k++)
                ASSERT_LT(strnlen(m->cellules[k].nom, sizeof m->cellules[k].nom), sizeof m->cellules[k].nom);
        }
    };
    const Chrono chrono;
    ChaqueTroncature(reel, essaie);
    ChaqueMutation(reel, 6061, 3000, essaie);
    for (uint32_t n : {0x7FFFFFFFu, 0xFFFFFFFFu, 40000u}) {
        std::string c = reel;
        for (int k = 0; k < 4; k++)
            c[(size_t)k] = (char)(n >> (8 * (3 - k)));
        essaie(c);
    }
    EXPECT_GT(colles, 0);
    EXPECT_LT(chrono.Secondes(), 120.0);
}

}  // namespace diagrammes_hostiles_test
