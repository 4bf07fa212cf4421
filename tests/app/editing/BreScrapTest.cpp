// Copy and paste through the clipboard flavours: the bytes of 'Selc' and
// 'Note', copying several staves and pasting them further on (hidden staves
// and gaps), the instrument transposition and drum notes, and flavours cut
// short or with counts they cannot hold.
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BRETEXT.h"
#include "BreDiagramme.h"
#include "BreFXs.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "SDESPAGE.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXEdition.h"
#include "BreLiaison.h"
#include "BreEditSelection.h"
#include "BreFieldCodecs.h"
#include "BreInstrumentNatif.h"
#include "BreMemoire.h"
#include "BreFiles.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BreSelectionElements.h"
#include "ElementsTestSupport.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "ScrapTestSupport.h"
#include "TempsElements.h"
#include "TextesPortee.h"
#include "BreTextData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace bre_scrap_test {

namespace {

const int32_t kMesure = 161280;
const int32_t kNoire = 40320;

struct Score {
    PartitionHdl partition;
    std::vector<PorteeHdl> portees;
    Score(int nbPortees, int nbMesures, bool noires)
    {
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>((size_t)nbMesures, {4, 4}));
        for (int s = 0; s < nbPortees; s++) {
            PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
            portees.push_back(p);
            if (noires) {
                // Each staff's quarters carry their staff and position in the pitch.
                std::vector<ElementTest> v;
                for (int i = 0; i < 4 * nbMesures; i++)
                    v.push_back({(int8_t)(20 * s + i % 20), (uint32_t)kNoire, 0});
                AjouteElements(p, v);
            }
        }
        (*partition)->modePlage = 1;
        Prefs.ModeCopierColler = 255;
        Prefs.AppliqueInstrumentTranspositeurCopieColle = 1;
        ZeroScrap();
    }
    ~Score()
    {
        FermeScrapNotes(0);
        DisposePartition(partition);
    }
    void Selectionne(int32_t debut, int32_t fin, int32_t haut, int32_t bas)
    {
        (*partition)->selection = {debut, fin, haut, bas};
    }
    // The menu's paste: snap, clear without realigning, paste.
    void Colle()
    {
        AjusteDebutSelection(partition);
        EffaceSelectionEtAligne(partition, 1);
        ColleSelection(partition, 1);
    }
};

std::vector<uint8_t> Sous(const std::vector<uint8_t> &v, size_t debut, size_t n)
{
    if (debut + n > v.size())
        return {};
    return {v.begin() + (long)debut, v.begin() + (long)(debut + n)};
}

std::vector<int> Hauteurs(PorteeHdl p, int32_t premier, int32_t n)
{
    std::vector<int> v;
    for (int32_t i = premier; i < premier + n && i < (*p)->nbElements; i++)
        v.push_back(((EltPortee *)*(*p)->elements)[i].hauteur);
    return v;
}

// Every record of a 'Note' block in a handle.
std::vector<EnregistrementNote> Enregistrements(Handle bloc)
{
    std::vector<EnregistrementNote> v;
    if (OuvreBlocNotes(bloc) > 0) {
        EnregistrementNote r;
        while (LitEnregistrementNote(nullptr, &r, nullptr, nullptr))
            v.push_back(r);
    }
    FermeScrapNotes(0);
    return v;
}

Handle HandleDe(const std::vector<uint8_t> &octets)
{
    Handle h = NewHandleMem((Size)octets.size(), TELO_FOURCC('t', 'e', 's', 't'));
    if (!octets.empty())
        memcpy(*h, octets.data(), octets.size());
    return h;
}

struct RecordTest {
    int8_t hauteur;
    uint32_t duree;
    int32_t decalage;
    uint8_t batterie;
};

// Puts a 'Note' flavour of the given records of relative staff 0.
void PoseNotes(const std::vector<RecordTest> &enregistrements)
{
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    OpenHandleFileWrite(h);
    WriteLong((int32_t)enregistrements.size());
    WriteLong((int32_t)kMagicScrapNotes);
    WriteShort(kVersionFormatCourante);
    for (const RecordTest &d : enregistrements) {
        EnregistrementNote r = {};
        InitElement(&r.element, d.hauteur, d.duree);
        r.batterie = d.batterie;
        r.ligne = -1;
        r.loi = -1;
        r.decalage = d.decalage;
        EcritEnregistrementNote(nullptr, &r, nullptr);
    }
    CloseHandleFileWrite();
    ZeroScrap();
    PutScrapHandle(h, kTypeScrapNote);
    DisposeHandleMem(h);
}

} // namespace

TEST(Scrap, CopyWritesTheExtentAndOneRecordPerElement)
{
    Score f(1, 2, false);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0}});
    (*f.portees[0])->index = 7;
    f.Selectionne(0, kMesure, 0, 0);
    EXPECT_EQ(CopieSelection(f.partition), 1);
    EXPECT_EQ(ScrapEntry(kTypeScrapSelc), (std::vector<uint8_t>{0x00, 0x02, 0x76, 0x02, 0, 0, 0, 1}));
    const std::vector<uint8_t> note = ScrapEntry(kTypeScrapNote);
    EXPECT_EQ(Sous(note, 0, 10), (std::vector<uint8_t>{0, 0, 0, 1, 0x4E, 0x6F, 0x74, 0x33, 0x99, 0x60}));
    EXPECT_EQ(Sous(note, 10, 2), (std::vector<uint8_t>{0, 7}));
    EXPECT_EQ(Sous(note, 12, 16),
              (std::vector<uint8_t>{0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Sous(note, 28, 1), std::vector<uint8_t>{60});
    // The element round-trips, its cached time stale.
    Handle h = HandleDe(note);
    const std::vector<EnregistrementNote> r = Enregistrements(h);
    DisposeHandleMem(h);
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].element.hauteur, 60);
    const uint32_t duree = r[0].element.duree, debut = r[0].element.debut;
    EXPECT_EQ(duree, (uint32_t)kNoire);
    EXPECT_EQ(debut, kPasDeDebut);
    EXPECT_EQ(r[0].porteeSource, 7);

    // A range without elements: the extent travels, no 'Note'.
    f.Selectionne(kMesure, 2 * kMesure, 0, 0);
    CopieSelection(f.partition);
    EXPECT_EQ(ScrapEntry(kTypeScrapSelc).size(), 8u);
    EXPECT_TRUE(ScrapEntry(kTypeScrapNote).empty());
}

TEST(Scrap, PastingCopiedBarsOfThreeStavesInsertsThemAtTheTarget)
{
    Score f(3, 8, true);
    // Every quarter joined to the next by a beam: the copy's last one is not.
    for (PorteeHdl p : f.portees)
        for (int32_t i = 0; i < (*p)->nbElements; i++)
            ((EltPortee *)*(*p)->elements)[i].drapeaux |= kDrapeauLie;
    f.Selectionne(kMesure, 3 * kMesure, 0, 2);
    CopieSelection(f.partition);
    f.Selectionne(5 * kMesure, 5 * kMesure + 1, 0, 2);
    f.Colle();
    EXPECT_EQ((*f.partition)->nbMesures, 10);
    for (int s = 0; s < 3; s++) {
        SCOPED_TRACE(s);
        PorteeHdl p = f.portees[(size_t)s];
        ASSERT_EQ((*p)->nbElements, 40);
        // Bars 0..4 as they were, the copy of bars 1 and 2, then bars 5..7.
        EXPECT_EQ(Hauteurs(p, 20, 8), Hauteurs(p, 4, 8));
        EXPECT_EQ(Hauteurs(p, 28, 1), std::vector<int>{20 * s + 0});
        EXPECT_EQ(GetTempsElement(p, 28), (uint32_t)(7 * kMesure));
        EXPECT_TRUE(((EltPortee *)*(*p)->elements)[26].drapeaux & kDrapeauLie);
        EXPECT_FALSE(((EltPortee *)*(*p)->elements)[27].drapeaux & kDrapeauLie);
        for (int i = 0; i < 40; i++) {
            const uint32_t duree = ((EltPortee *)*(*p)->elements)[i].duree;
            EXPECT_EQ(duree, (uint32_t)kNoire);
        }
    }
}

// Selected elements copy as their notes with a rest for each gap between
// them; pasted at an insertion point they come back in their rhythm, and
// the paste leaves the copied notes where they were.
TEST(Scrap, CopiedSelectedElementsPasteInTheirRhythm)
{
    Score f(2, 4, true);
    ASSERT_GE(AjouteMarqueElement(f.portees[0], 0, 29, 0, 0, 0, false), 0);
    for (const int32_t i : {0, 2})
        ((EltPortee *)*(*f.portees[0])->elements)[i].drapeaux2 |= 0x04;
    RecalculeMarquesPartition(f.partition);
    CopieSelection(f.partition);
    EffaceMarquesTemporaires(f.partition);
    f.Selectionne(2 * kMesure, 2 * kMesure + 1, 0, 0);
    f.Colle();
    PorteeHdl p = f.portees[0];
    EXPECT_EQ(Hauteurs(p, 0, 4), (std::vector<int>{0, 1, 2, 3})) << "the copied bar as it was";
    const int32_t i = GetElementAuTemps(p, 2 * kMesure);
    ASSERT_GE(i, 0);
    EXPECT_EQ(Hauteurs(p, i, 3), (std::vector<int>{0, kHauteurSilence, 2}));
    for (int32_t k = i; k < i + 3; k++) {
        EXPECT_EQ(((EltPortee *)*(*p)->elements)[k].duree, (uint32_t)kNoire) << k;
        EXPECT_EQ(GetTempsElement(p, k), (uint32_t)(2 * kMesure + (k - i) * kNoire)) << k;
    }
}

TEST(Scrap, AHiddenStaffIsNotCopiedAndTheCopiedStavesFillTheFirstTargets)
{
    Score f(3, 8, true);
    SetPorteeVisibleDansVue(f.portees[1], false); // hidden in the view
    f.Selectionne(kMesure, 2 * kMesure, 0, 2);
    CopieSelection(f.partition);
    Handle h = HandleDe(ScrapEntry(kTypeScrapNote));
    const std::vector<EnregistrementNote> r = Enregistrements(h);
    DisposeHandleMem(h);
    ASSERT_EQ(r.size(), 8u);
    EXPECT_EQ(r[0].porteeRelative, 0);
    EXPECT_EQ(r[4].porteeRelative, 1);
    EXPECT_EQ(r[4].element.hauteur, 40 + 4); // staff 2's first quarter of bar 1

    SetPorteeVisibleDansVue(f.portees[1], true);
    {
        // Pasted at bar 6 of three shown staves: the two copied staves fill
        // the first two; the third only gets the inserted bar.
        Score g(3, 8, true);
        SetPorteeVisibleDansVue(g.portees[1], false);
        g.Selectionne(kMesure, 2 * kMesure, 0, 2);
        CopieSelection(g.partition);
        SetPorteeVisibleDansVue(g.portees[1], true);
        g.Selectionne(6 * kMesure, 6 * kMesure + 1, 0, 2);
        g.Colle();
        EXPECT_EQ((*g.partition)->nbMesures, 9);
        EXPECT_EQ(Hauteurs(g.portees[0], 24, 4), (std::vector<int>{4, 5, 6, 7}));
        EXPECT_EQ(Hauteurs(g.portees[1], 24, 4), (std::vector<int>{44, 45, 46, 47}));
        PorteeHdl troisieme = g.portees[2];
        int32_t i = 0;
        while (i < (*troisieme)->nbElements && GetTempsElement(troisieme, i) < (uint32_t)(7 * kMesure))
            i++;
        EXPECT_EQ(Hauteurs(troisieme, i, 1), std::vector<int>{40 + 4});
    }
    Prefs.ModeCopierColler = 255;
    // Pasting into the selection: copied staves one to one onto the selected
    // ones from the start, inserted; the third staff gets nothing.
    Prefs.ModeCopierColler = 1;
    f.Selectionne(6 * kMesure, 6 * kMesure + 1, 0, 2);
    AjusteDebutSelection(f.partition);
    ColleDansSelection(f.partition);
    EXPECT_EQ((*f.portees[0])->nbElements, 36);
    EXPECT_EQ(Hauteurs(f.portees[0], 24, 4), (std::vector<int>{4, 5, 6, 7}));
    EXPECT_EQ(Hauteurs(f.portees[1], 24, 4), (std::vector<int>{44, 45, 46, 47}));
    EXPECT_EQ((*f.portees[2])->nbElements, 32);
    EXPECT_EQ(Hauteurs(f.portees[2], 24, 4), (std::vector<int>{44, 45, 46, 47}));
}

TEST(Scrap, CopyAddsAndPasteRemovesTheInstrumentTransposition)
{
    Score f(2, 4, false);
    const int16_t k = AlloueInstrument(f.partition);
    ASSERT_GE(k, 0);
    (*f.partition)->instruments[k].transposition = 5;
    (*f.portees[0])->indexInstrument = k;
    (*f.portees[1])->indexInstrument = k;
    AjouteElements(f.portees[0], {{125, (uint32_t)kNoire, 0}, {-1, (uint32_t)kNoire, 0}});
    f.Selectionne(0, 2 * kNoire, 0, 0);
    CopieSelection(f.partition);
    Handle h = HandleDe(ScrapEntry(kTypeScrapNote));
    const std::vector<EnregistrementNote> r = Enregistrements(h);
    DisposeHandleMem(h);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].element.hauteur, 127);
    EXPECT_EQ(r[1].element.hauteur, -1);
    f.Selectionne(0, 1, 1, 1);
    int32_t d = 0, fin = 0;
    EXPECT_EQ(CollePorteeScrap(f.partition, 1, 0, 1, 0, 0, &d, &fin, nullptr, 0), 1);
    EXPECT_EQ(Hauteurs(f.portees[1], 0, 2), (std::vector<int>{122, -1}));
    EXPECT_EQ(fin, 2 * kNoire);
}

TEST(Scrap, ANoteFromADrumStaffPastesAsMiddleC)
{
    Score f(1, 2, false);
    Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
    ASSERT_TRUE(OpenHandleFileWrite(h));
    WriteLong(1);
    WriteLong((int32_t)kMagicScrapNotes);
    WriteShort(kVersionFormatCourante);
    EnregistrementNote r = {};
    InitElement(&r.element, 42, kNoire);
    r.batterie = 1;
    r.ligne = 3;
    r.loi = -1;
    EcritEnregistrementNote(nullptr, &r, nullptr);
    CloseHandleFileWrite();
    PutScrapHandle(h, kTypeScrapNote);
    DisposeHandleMem(h);
    f.Selectionne(0, 1, 0, 0);
    CollePorteeScrap(f.partition, 0, 0, 1, 0, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Hauteurs(f.portees[0], 0, 1), std::vector<int>{60});
}

TEST(Scrap, ADrumStaffCopiesItsNotesAsDrumRecordsThatPasteAsMiddleC)
{
    Score f(2, 2, false);
    PorteeHdl batterie = NouvellePortee(f.partition, kPorteeBatterie);
    AjouteElements(batterie, {{36, (uint32_t)kNoire, 0}, {38, (uint32_t)kNoire, 0}, {-1, (uint32_t)kNoire, 0},
                              {42, (uint32_t)kNoire, 0}});
    f.Selectionne(-2, 2 * kNoire - 2, 2, 2);
    CopieSelection(f.partition);
    Handle h = HandleDe(ScrapEntry(kTypeScrapNote));
    const std::vector<EnregistrementNote> r = Enregistrements(h);
    DisposeHandleMem(h);
    ASSERT_GE(r.size(), 2u);
    for (const EnregistrementNote &e : r)
        EXPECT_EQ(e.batterie, 1);
    EXPECT_EQ(r[0].element.hauteur, 36);
    int32_t etendue = 0;
    const int32_t base = GetEtendueScrapNotes(&etendue, nullptr);
    EXPECT_EQ(base, 2); // the selection started 2 ticks before the first note
    f.Selectionne(0, 1, 0, 0);
    CollePorteeScrap(f.partition, 0, 0, 1, base, 0, nullptr, nullptr, nullptr, 0);
    EXPECT_EQ(Hauteurs(f.portees[0], 0, 2), (std::vector<int>{60, 60}));
}

TEST(Scrap, MarksTravelWithTheirElements)
{
    Score f(2, 2, false);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 0}});
    ASSERT_GE(AjouteMarqueElement(f.portees[0], 1, 29, 0, 0, 0, false), 0);
    f.Selectionne(0, 2 * kNoire, 0, 0);
    CopieSelection(f.partition);
    f.Selectionne(0, 1, 1, 1);
    CollePorteeScrap(f.partition, 1, 0, 1, 0, 0, nullptr, nullptr, nullptr, 0);
    PorteeHdl cible = f.portees[1];
    ASSERT_EQ((*cible)->nbElements, 2);
    EXPECT_EQ(GetAttributsElementIndex(cible, 0), nullptr);
    const AttributsElement *a = GetAttributsElementIndex(cible, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(GetIndexMarque(a, 29), -1);
    // The copy owns its own mark list.
    const AttributsElement *source = GetAttributsElementIndex(f.portees[0], 1);
    ASSERT_NE(source, nullptr);
    const Handle m1 = source->marques, m2 = a->marques;
    EXPECT_NE(m1, m2);
}

TEST(Scrap, TheGraphicObjectOfAMarkTravelsWithItsElement)
{
    Score f(2, 2, false);
    PorteeHdl source = f.portees[0];
    AjouteElements(source, {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 0}});
    for (int32_t i : {0, 1})
        ASSERT_GE(AjouteMarqueElement(source, i, kMarqueGraphique, 0, 0, 0, false), 0);
    DisposeGraphiquesPortee(source);
    auto id = [](PorteeHdl p, int32_t i) {
        const AttributsElement *a = GetAttributsElementIndex(p, i);
        if (!a || GetIndexMarque(a, kMarqueGraphique) < 0)
            return (uint32_t)0xFFFFFFFF;
        uint32_t v;
        memcpy(&v, ((const MarqueElement *)*a->marques)[GetIndexMarque(a, kMarqueGraphique)].donnees, sizeof v);
        return v;
    };
    auto poseId = [](PorteeHdl p, int32_t i, uint32_t v) {
        AttributsElement *a = GetAttributsElementIndex(p, i);
        memcpy(((MarqueElement *)*a->marques)[GetIndexMarque(a, kMarqueGraphique)].donnees, &v, sizeof v);
    };
    // The first note's mark lost its object; the second's is a thick line.
    poseId(source, 0, 77);
    ObjetGraphique ligne = {};
    ligne.idImage = kIdImageLigne;
    ligne.epaisseur = 3;
    ligne.id = NouvelIdGraphique(source);
    ASSERT_GE(AjouteGraphique(source, &ligne), 0);
    poseId(source, 1, ligne.id);

    f.Selectionne(0, 2 * kNoire, 0, 0);
    CopieSelection(f.partition);
    f.Selectionne(0, 1, 1, 1);
    CollePorteeScrap(f.partition, 1, 0, 1, 0, 0, nullptr, nullptr, nullptr, 0);
    PorteeHdl cible = f.portees[1];
    ASSERT_EQ((*cible)->nbElements, 2);
    EXPECT_EQ(id(cible, 0), 0u) << "no object to carry";
    ASSERT_EQ(GetNbGraphiques(cible), 1);
    const ObjetGraphique *copie = GetGraphiqueId(cible, id(cible, 1));
    ASSERT_NE(copie, nullptr);
    EXPECT_EQ(copie->idImage, kIdImageLigne);
    EXPECT_EQ(copie->epaisseur, 3);
    EXPECT_EQ(GetNbGraphiques(source), 1) << "the source keeps its own";
}

TEST(Scrap, PastedSlursGetNewNumbersSharedByTheirTwoEnds)
{
    Score f(3, 2, false);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 0}});
    AjouteElements(f.portees[2], {{64, (uint32_t)kNoire, 0}});
    SetDebutLien(f.portees[0], 0, 5, nullptr, kLienArc);
    SetFinLien(f.portees[0], 1, 5, nullptr, kLienArc);
    SetDebutLien(f.portees[2], 0, 9, nullptr, kLienArc); // a link number already used
    f.Selectionne(0, 2 * kNoire, 0, 0);
    CopieSelection(f.partition);
    f.Selectionne(0, 1, 1, 1);
    CollePorteeScrap(f.partition, 1, 0, 1, 0, 0, nullptr, nullptr, nullptr, 0);
    const AttributsElement *debut = GetAttributsElementIndex(f.portees[1], 0);
    const AttributsElement *fin = GetAttributsElementIndex(f.portees[1], 1);
    ASSERT_NE(debut, nullptr);
    ASSERT_NE(fin, nullptr);
    const uint32_t a = debut->coulee.debut.numero, b = fin->coulee.fin.numero;
    const uint16_t pa = debut->coulee.debut.portee, pb = fin->coulee.fin.portee;
    EXPECT_EQ(a, b);
    EXPECT_GT(a, 9u);
    // The other end now lies on the target staff.
    EXPECT_EQ(pa, (*f.portees[1])->index);
    EXPECT_EQ(pb, (*f.portees[1])->index);
}

TEST(Scrap, ADrumNoteTakesTheRestAfterItUpToItsBarEnd)
{
    Score f(1, 2, false);
    // A sixteenth, the rest of its beat and a longer rest; then a sixteenth
    // ending at the bar line, with a rest in the next bar.
    PoseNotes({{36, 10080, 0, 1},
               {-1, 30240, 10080, 1},
               {-1, 110880, 40320, 1},
               {38, 10080, kMesure - 10080, 1},
               {-1, 30240, kMesure, 1}});
    f.Selectionne(0, 1, 0, 0);
    int32_t fin = 0;
    CollePorteeScrap(f.partition, 0, 0, 1, 0, 0, nullptr, &fin, nullptr, 0);
    const std::vector<VueElement> v = Vue(f.portees[0]);
    ASSERT_GE(v.size(), 4u);
    const std::vector<VueElement> debut(v.begin(), v.begin() + 4);
    const std::vector<VueElement> attendu = {
        {60, (uint32_t)kNoire, false}, {-1, 110880, false}, {60, 10080, false}, {-1, 30240, false}};
    EXPECT_EQ(debut, attendu);
    EXPECT_EQ(fin, kMesure + 30240);
}

TEST(Scrap, AGapBetweenRecordsIsFilledWithARest)
{
    Score f(1, 2, false);
    PoseNotes({{60, (uint32_t)kNoire, 0, 0}, {62, (uint32_t)kNoire, 2 * kNoire, 0}});
    f.Selectionne(0, 1, 0, 0);
    CollePorteeScrap(f.partition, 0, 0, 1, 0, 0, nullptr, nullptr, nullptr, 0);
    const std::vector<VueElement> v = Vue(f.portees[0]);
    ASSERT_GE(v.size(), 3u);
    const std::vector<VueElement> attendu = {
        {60, (uint32_t)kNoire, false}, {-1, (uint32_t)kNoire, false}, {62, (uint32_t)kNoire, false}};
    EXPECT_EQ(std::vector<VueElement>(v.begin(), v.begin() + 3), attendu);
}

// Blank filler (pitch -2) on the clipboard: an ordinary paste keeps it as
// blank up to the end of the bar it lands in, a paste into the selection
// turns it into a rest of its own length. Elements with no length are
// dropped by the ordinary paste, kept by the other unless a chord member
// came before.
TEST(Scrap, OverwriteKeepsBlankFillerToTheBarEndAndDropsEmptyElements)
{
    const struct {
        const char *nom;
        int16_t insere;
        std::vector<RecordTest> enregistrements;
        std::vector<VueElement> attendu;
    } cas[] = {
        {"blank, overwrite",
         0,
         {{60, (uint32_t)kNoire, 0, 0}, {-2, (uint32_t)kMesure, kNoire, 0}},
         {{60, (uint32_t)kNoire, false}, {-2, (uint32_t)(3 * kNoire), false}}},
        {"blank, insert",
         1,
         {{60, (uint32_t)kNoire, 0, 0}, {-2, (uint32_t)kMesure, kNoire, 0}},
         {{60, (uint32_t)kNoire, false}, {-1, (uint32_t)kMesure, false}}},
        {"empty element, overwrite",
         0,
         {{60, 0, 0, 0}, {62, (uint32_t)kNoire, 0, 0}},
         {{62, (uint32_t)kNoire, false}}},
        {"empty element, insert",
         1,
         {{60, 0, 0, 0}, {62, (uint32_t)kNoire, 0, 0}},
         {{60, 0, false}, {62, (uint32_t)kNoire, false}}},
    };
    for (const auto &c : cas) {
        SCOPED_TRACE(c.nom);
        Score f(1, 2, false);
        PoseNotes(c.enregistrements);
        f.Selectionne(0, 1, 0, 0);
        EXPECT_EQ(CollePorteeScrap(f.partition, 0, 0, c.insere, 0, 0, nullptr, nullptr, nullptr, 0), 1);
        const std::vector<VueElement> v = Vue(f.portees[0]);
        ASSERT_GE(v.size(), c.attendu.size());
        EXPECT_EQ(std::vector<VueElement>(v.begin(), v.begin() + (long)c.attendu.size()), c.attendu);
    }
}

// Copied from the middle of a bar through a blank bar and pasted at a bar
// line: the blank stops at the end of the bar it lands in and the next bar
// starts where it did.
TEST(Scrap, ACopiedBlankBarPastesAsBlankUpToTheBarEnd)
{
    Score f(1, 4, false);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0},
                                   {61, (uint32_t)kNoire, 0},
                                   {62, (uint32_t)kNoire, 0},
                                   {63, (uint32_t)kNoire, 0},
                                   {-2, (uint32_t)kMesure, 0},
                                   {64, (uint32_t)kNoire, 0},
                                   {65, (uint32_t)kNoire, 0},
                                   {66, (uint32_t)kNoire, 0},
                                   {67, (uint32_t)kNoire, 0}});
    f.Selectionne(2 * kNoire, 2 * kMesure, 0, 0);
    CopieSelection(f.partition);
    f.Selectionne(2 * kMesure, 2 * kMesure + 1, 0, 0);
    f.Colle();
    PorteeHdl p = f.portees[0];
    int32_t i = 0;
    while (i < (*p)->nbElements && GetTempsElement(p, i) < (uint32_t)(2 * kMesure))
        i++;
    const std::vector<VueElement> v = Vue(p);
    ASSERT_GE(v.size(), (size_t)i + 3);
    const std::vector<VueElement> colles(v.begin() + i, v.begin() + i + 3);
    const std::vector<VueElement> attendu = {
        {62, (uint32_t)kNoire, false}, {63, (uint32_t)kNoire, false}, {-2, (uint32_t)(2 * kNoire), false}};
    EXPECT_EQ(colles, attendu);
    EXPECT_EQ(GetTempsElement(p, i + 3) % kMesure, 0u);
    // Nothing of the staff before the paste point changed.
    EXPECT_EQ(Hauteurs(p, 0, 5), (std::vector<int>{60, 61, 62, 63, -2}));
}

// Another instance or any X client may leave a block cut anywhere: the
// reader gives a prefix of the records or nothing, and never reads past
// the block (the sanitizer watches).
TEST(Scrap, ANoteBlockCutAtEveryBytePastesAPrefixOrNothing)
{
    Score f(1, 4, false);
    AjouteElements(f.portees[0], {{60, (uint32_t)kNoire, 0}, {62, (uint32_t)kNoire, 1}, {64, (uint32_t)kNoire, 0}});
    f.Selectionne(0, 2 * kNoire, 0, 0);
    CopieSelection(f.partition);
    const std::vector<uint8_t> entier = ScrapEntry(kTypeScrapNote);
    ASSERT_GT(entier.size(), 10u);
    size_t precedent = 0;
    for (size_t n = 0; n < entier.size(); n++) {
        SCOPED_TRACE(n);
        Handle h = HandleDe(std::vector<uint8_t>(entier.begin(), entier.begin() + (long)n));
        const std::vector<EnregistrementNote> r = Enregistrements(h);
        DisposeHandleMem(h);
        ASSERT_LT(r.size(), 3u);
        EXPECT_GE(r.size(), precedent);
        precedent = r.size();
        for (size_t k = 0; k < r.size(); k++)
            EXPECT_EQ(r[k].element.hauteur, 60 + 2 * (int)k);
        // Pasted as it is, it never leaves the staff inconsistent.
        ZeroScrap();
        PutScrap((int32_t)n, kTypeScrapNote, entier.data());
        PorteeQuatreQuatre cible(2);
        (*cible.partition)->selection = {0, 1, 0, 0};
        CollePorteeScrap(cible.partition, 0, 0, 1, 0, 0, nullptr, nullptr, nullptr, 0);
        EXPECT_EQ((*cible.portee)->nbElements, (int32_t)r.size());
    }
    // A count beyond the bytes present is cut to what they hold.
    std::vector<uint8_t> gonfle = entier;
    gonfle[0] = 0x7F;
    Handle h = HandleDe(gonfle);
    EXPECT_EQ(Enregistrements(h).size(), 3u);
    EXPECT_LE(OuvreBlocNotes(h), (int32_t)(gonfle.size() / 19));
    FermeScrapNotes(0);
    DisposeHandleMem(h);
    // Another magic is no 'Note' flavour.
    std::vector<uint8_t> autre = entier;
    autre[7] = '2';
    h = HandleDe(autre);
    EXPECT_EQ(OuvreBlocNotes(h), 0);
    DisposeHandleMem(h);
}

TEST(Scrap, InstrumentFlavourCountsAreBounded)
{
    struct Cas {
        int32_t nombre;
        uint32_t magic;
        bool lu;
    };
    const Cas cas[] = {
        {1, kMagicScrapInstruments, true},
        {0, kMagicScrapInstruments, false},
        {-3, kMagicScrapInstruments, false},
        {5000, kMagicScrapInstruments, false}, // more slots than a score may hold
        {4096, kMagicScrapInstruments, false}, // within the limit, beyond the bytes
        {1, 0x12345678, false},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nombre);
        Score f(1, 1, false);
        const int16_t k = AlloueInstrument(f.partition);
        ASSERT_GE(k, 0);
        Handle h = NewHandleMem(0, TELO_FOURCC('t', 'e', 's', 't'));
        ASSERT_TRUE(OpenHandleFileWrite(h));
        WriteLong(c.nombre);
        WriteLong((int32_t)c.magic);
        WriteShort(kVersionFormatCourante);
        EcritInstrument(&(*f.partition)->instruments[k], false, 0);
        CloseHandleFileWrite();
        ZeroScrap();
        PutScrapHandle(h, kTypeScrapInst);
        DisposeHandleMem(h);
        Ptr bloc = LitInstrumentsScrap();
        EXPECT_EQ(bloc != nullptr, c.lu);
        if (bloc) {
            EXPECT_EQ(GetNbInstrumentsScrap(), c.nombre);
            DisposePtrMem(bloc);
        }
    }
}

// Each kind of attached object, as a test puts one on a staff and reads
// back the starts a staff holds.
struct GenreAttache {
    const char *nom;
    void (*pose)(PorteeHdl portee, int32_t debut);
    int32_t (*colle)(PartitionHdl partition);
    std::vector<int32_t> (*debuts)(PorteeHdl portee);
};

const GenreAttache kGenres[] = {
    {"dynamics",
     [](PorteeHdl p, int32_t debut) {
         DynamiquePortee d;
         memset(&d, 0, sizeof d);
         d.genre = 1;
         d.joue = 1;
         d.debut = debut;
         d.fin = debut + kNoire;
         d.haut = 10;
         d.bas = 30;
         d.niveau = 50;
         d.niveauFin = 100;
         d.taille = 100;
         d.selectionne = 1;
         AjouteNuancePortee(p, &d);
     },
     CollerDynamiques,
     [](PorteeHdl p) {
         std::vector<int32_t> v;
         for (int16_t i = 0; i < GetNbDynamiquesPortee(p); i++)
             v.push_back(GetDynamiquePortee(p, i)->debut);
         return v;
     }},
    {"effect marks",
     [](PorteeHdl p, int32_t debut) {
         ObjetFX *fx = GetFXPortee(p, AjouteFXPortee(p));
         fx->etendue = LongRect{debut, debut + kNoire, -40, -8};
         snprintf(fx->nom, sizeof fx->nom, "%s", "Echo");
         fx->selection = 1;
     },
     CollerFX,
     [](PorteeHdl p) {
         std::vector<int32_t> v;
         for (int16_t i = 0; i < GetNbFXPortee(p); i++)
             v.push_back(GetFXPortee(p, i)->etendue.left);
         return v;
     }},
    {"chord diagrams",
     [](PorteeHdl p, int32_t debut) {
         const int16_t i = AjouteDiagramme(p);
         DiagrammeAccord *d = GetDiagramme(p, i);
         snprintf(d->def.nom, sizeof d->def.nom, "%s", "C");
         d->debut = debut;
         d->fin = debut + 100;
         d->bas = 52;
         SetEtatSelectDiagramme(p, i, 1);
     },
     ColleDiagrammes,
     [](PorteeHdl p) {
         std::vector<int32_t> v;
         for (int16_t i = 0; i < GetNbDiagrammes(p); i++)
             v.push_back(GetDiagramme(p, i)->debut);
         return v;
     }},
    {"graphic objects",
     [](PorteeHdl p, int32_t debut) {
         const int16_t i = AjouteGraphiqueVide(p);
         ObjetGraphique *o = GetGraphique(p, i);
         o->debut = debut;
         o->fin = debut + 100;
         o->haut = -10;
         o->bas = 10;
         SetEtatSelectGraphique(p, i, 1);
     },
     ColleGraphiques,
     [](PorteeHdl p) {
         std::vector<int32_t> v;
         for (int16_t i = 0; i < GetNbGraphiques(p); i++)
             v.push_back(GetGraphique(p, i)->debut);
         return v;
     }},
    {"texts",
     [](PorteeHdl p, int32_t debut) {
         TextePortee t = {};
         t.debut = debut;
         t.fin = debut + 500;
         t.haut = 7;
         t.bas = 30;
         t.selectionne = 1;
         EcritTextePortee(p, -1, &t, "free");
     },
     CollerTextes,
     [](PorteeHdl p) {
         std::vector<int32_t> v;
         for (int16_t i = 0; i < GetNbTextesPortee(p); i++)
             v.push_back(((const TextePortee *)*(*p)->textes)[i].debut);
         return v;
     }},
};

// Bar 2 of staves 1 and 2 copied, then pasted at the start of bar 4 of
// staff 0: each kind's objects keep their staff below the first copied one
// and their time after the range's start; the copies stay where they were.
TEST(Scrap, EachKindOfAttachedObjectPastesWhereItStoodInTheCopy)
{
    for (const GenreAttache &g : kGenres) {
        SCOPED_TRACE(g.nom);
        Score f(4, 5, false);
        g.pose(f.portees[1], kMesure + kNoire);
        g.pose(f.portees[2], kMesure + 3 * kNoire);
        g.pose(f.portees[2], 3 * kMesure); // outside the range
        f.Selectionne(kMesure, 2 * kMesure, 1, 2);
        CopieSelection(f.partition);
        f.Selectionne(3 * kMesure, 3 * kMesure + 1, 0, 0);
        EXPECT_EQ(g.colle(f.partition), 1);
        EXPECT_EQ(g.debuts(f.portees[0]), (std::vector<int32_t>{3 * kMesure + kNoire}));
        std::vector<int32_t> un = g.debuts(f.portees[1]);
        std::sort(un.begin(), un.end());
        EXPECT_EQ(un, (std::vector<int32_t>{kMesure + kNoire, 3 * kMesure + 3 * kNoire}));
        std::vector<int32_t> deux = g.debuts(f.portees[2]);
        std::sort(deux.begin(), deux.end());
        EXPECT_EQ(deux, (std::vector<int32_t>{kMesure + 3 * kNoire, 3 * kMesure}));
        EXPECT_TRUE(g.debuts(f.portees[3]).empty());
    }
}

TEST(Scrap, AttachedObjectsAreCopiedFromTheRangeStartOrElseFromTheSelectedObjects)
{
    struct Cas {
        LongRect selection;
        uint8_t alternee;
        int16_t portee;
        int32_t position;
    };
    const Cas cas[] = {
        {{kMesure, 2 * kMesure, 1, 2}, 0, 1, kMesure},
        // An insertion point is no origin: no object is selected, so the
        // origin is the empty union's corner.
        {{kMesure, kMesure + 1, 1, 1}, 0, 0, 0},
        // Elements picked one by one: the objects decide.
        {{kMesure, 2 * kMesure, 1, 2}, 1, 0, 0},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.selection.right - c.selection.left + c.alternee);
        Score f(3, 4, false);
        (*f.partition)->selection = c.selection;
        (*f.partition)->selectionAlternee = c.alternee;
        int16_t portee = -1;
        int32_t position = -1;
        GetPositionCollageObjet(f.partition, &portee, &position);
        EXPECT_EQ(portee, c.portee);
        EXPECT_EQ(position, c.position);
    }
}

// A bar selected from the bar numbers runs from 2 ticks before its start:
// pasted into an empty bar past the end of the music (the fixture's bars 9
// to 16), the copy starts on the bar line, the bar before keeps its whole
// note, and the dynamic comes along to the same place, whether the filter
// holds the notes and marks or everything.
TEST(Scrap, ABarPastedIntoAnEmptyBarStartsOnItsBarLine)
{
    for (const uint32_t filtre : {255u, 65535u}) {
        SCOPED_TRACE(filtre);
        InitPreferences();
        Prefs.ModeCopierColler = filtre;
        const char *source = getenv("BREVANO_SOURCE_DIR");
        ASSERT_NE(source, nullptr);
        const std::string chemin = std::string(source) + "/tests/fixtures/editing/paste-into-empty-bar.zel";
        SDoc *doc = OuvreDocumentNatifChemin(chemin.c_str());
        ASSERT_NE(doc, nullptr);
        PartitionHdl s = doc->partitionCourante;
        ASSERT_EQ((*s)->nbMesures, 16);
        PorteeHdl p = (*s)->portees[0];
        const uint32_t t8 = GetDebutMesure(s, 8);
        ASSERT_EQ(GetTempsElement(p, (*p)->nbElements), t8) << "the music ends with bar 8";
        auto elements = [&](uint32_t debut, uint32_t fin) {
            std::vector<std::vector<int64_t>> v;
            for (int32_t i = 0; i < (*p)->nbElements; i++) {
                const EltPortee &e = ((EltPortee *)*(*p)->elements)[i];
                const uint32_t t = GetTempsElement(p, i);
                if (t >= debut && t < fin)
                    v.push_back({(int64_t)t - debut, e.hauteur, e.duree, e.drapeaux & kDrapeauAccord});
            }
            return v;
        };
        const auto mesure1 = elements(0, GetDebutMesure(s, 1));
        const auto mesure8 = elements(GetDebutMesure(s, 7), t8);
        ASSERT_EQ(mesure1.size(), 4u);
        const int16_t dynamiques = (*p)->nbNuances;
        ASSERT_GE(dynamiques, 1);
        const int32_t dynamique = ((DynamiquePortee *)*(*p)->nuances)[0].debut;
        // The texts of bar 1 (the chord name above it), with their starts.
        auto textes = [&](int32_t debut, int32_t fin) {
            std::vector<std::pair<int32_t, std::string>> v;
            for (int16_t k = 0; k < GetNbTextesPortee(p); k++) {
                const TextePortee *t = (const TextePortee *)*(*p)->textes + k;
                if (t->debut >= debut && t->debut < fin && t->texte)
                    v.push_back({t->debut - debut, GetTexteBrut(*t->texte)});
            }
            std::sort(v.begin(), v.end());
            return v;
        };
        const auto textes1 = textes(0, (int32_t)GetDebutMesure(s, 1));
        ASSERT_FALSE(textes1.empty()) << "the chord name of bar 1";
        (*s)->modePlage = 1;
        const int32_t derniere = (*s)->nbPortees - 1;
        (*s)->selection = {-2, (int32_t)GetDebutMesure(s, 1) - 2, 0, derniere};
        CopieSelection(s);
        (*s)->selection = {(int32_t)t8 - 2, (int32_t)GetDebutMesure(s, 9) - 2, 0, derniere};
        AjusteDebutSelection(s);
        EXPECT_EQ((*s)->selection.left, (int32_t)t8) << "the paste point is the bar line";
        EffaceSelectionEtAligne(s, 1);
        ColleSelection(s, 1);
        EXPECT_EQ(elements(GetDebutMesure(s, 7), t8), mesure8) << "bar 8 as it was";
        EXPECT_EQ(elements(t8, GetDebutMesure(s, 9)), mesure1) << "bar 9 is bar 1";
        EXPECT_EQ(GetTempsElement(p, (*p)->nbElements), GetDebutMesure(s, 9));
        EXPECT_EQ(textes((int32_t)t8, (int32_t)GetDebutMesure(s, 9)), textes1) << "the chord name in bar 9";
        ASSERT_EQ((*p)->nbNuances, dynamiques + 1);
        EXPECT_EQ(((DynamiquePortee *)*(*p)->nuances)[dynamiques].debut - (int32_t)t8, dynamique);
        LibereDocumentNatif(doc);
    }
}

}  // namespace bre_scrap_test

