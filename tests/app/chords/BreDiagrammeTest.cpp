// A staff's chord diagrams as a score keeps them: they stay with their bar
// when bars go in or out, stand in order, re-link to their fingering, and
// travel through the score file and the 'DIAG' clipboard flavour.
#include "BreDiagramme.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreCodecsListesPortee.h"
#include "BreManches.h"
#include "CodecsTestSupport.h"
#include "FichierNatifTestSupport.h"
#include "InsertionMesures.h"
#include "ModeleTestSupport.h"
#include "Portees.h"
#include "Scrap.h"
#include "ScrapTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace bre_diagramme_test {

namespace {

// One 4/4 bar in time units, which are 40320 to the quarter note (4 x 40320 = 161280). In these
// 4/4 scores n * kRonde is therefore the start of bar n, counted from 0.
enum { kRonde = 161280 };

// One 4/4 score in its own document, for the length of a test. The selection starts with staves -1
// to -1, so no staff is selected until a test sets one.
struct Score {
    SDoc *doc = AlloueDocument();
    PartitionHdl partition;
    explicit Score(int16_t portees = 1, int16_t mesures = 6)
    {
        partition = PartitionDocumentQuatreQuatre(doc, mesures, portees);
        (*partition)->selection = {0, 0, -1, -1};
    }
    // The partition is detached before the document's memory goes. The chord dictionary is shared
    // by the whole program rather than owned by the document, so it is emptied here too; otherwise
    // chords added by one test would be found by the next.
    ~Score()
    {
        DetachePartitionDocument(doc, partition);
        DisposePtrMem((Ptr)doc);
        LibereDictionnaireAccords();
    }
    PorteeHdl Portee(int16_t i) const { return (*partition)->portees[i]; }
};

// Builds a chord definition without a fingering. The root counts letter steps from C, not
// semitones: C is 0, D is 1, E is 2, F is 3. The memset leaves Nom, the neck, at 0, so a test that
// depends on the neck sets it afterwards.
DefAccord Accord(const char *nom, int8_t racine, int16_t tierce = 0)
{
    DefAccord def;
    memset(&def, 0, sizeof def);
    snprintf(def.nom, sizeof def.nom, "%s", nom);
    def.Majeure = racine;
    def.Alteration = 2;
    def.Tierce = tierce;
    def.Septieme = 2;
    def.Cinquieme = 0;
    def.Neuvieme = 2;
    def.Octave = 4;
    return def;
}

// Appends a C diagram and returns its index. With absolu at 0, debut and fin are times; with 1
// they are page positions counted at 10000 a bar. The list is not sorted here, so indexes follow
// the order of the calls.
int16_t Ajoute(PorteeHdl portee, int32_t debut, int32_t fin, uint8_t absolu = 0, int32_t haut = 0,
               int32_t bas = 52)
{
    // The pointer is fetched after the append, because the records sit in a resizable handle whose
    // block may move when it grows.
    const int16_t i = AjouteDiagramme(portee);
    DiagrammeAccord *d = GetDiagramme(portee, i);
    d->def = Accord("C", 0);
    d->debut = debut;
    d->fin = fin;
    d->absolu = absolu;
    d->haut = haut;
    d->bas = bas;
    return i;
}

// Start and end of each diagram in list order, so comparing two of these checks the order and the
// number of diagrams as well as their places.
std::vector<std::pair<int32_t, int32_t>> Etendues(PorteeHdl portee)
{
    std::vector<std::pair<int32_t, int32_t>> v;
    for (int16_t i = 0; i < GetNbDiagrammes(portee); i++)
        v.push_back({GetDiagramme(portee, i)->debut, GetDiagramme(portee, i)->fin});
    return v;
}

using Etendue = std::vector<std::pair<int32_t, int32_t>>;

// An open C major on the standard neck, as a dictionary keeps it.
AccordGuitare DoMajeur(int32_t manche = kMancheStandard)
{
    // Each finger's first value counts frets above position and the next two are its first and
    // last string, the low E being 0. With position 1, {2, 1, 1} is fret 3 on the A string, {1, 2,
    // 2} fret 2 on the D and {0, 4, 4} fret 1 on the B. The marks mute string 0 and leave strings
    // 3 and 5 open.
    AccordGuitare a;
    memset(&a, 0, sizeof a);
    a.def = Accord("C", 0);
    a.def.Nom = manche;
    memcpy(a.stringMarks, "X  0 0", 6);
    a.position = 1;
    a.fingerCount = 3;
    a.fingers[0] = {2, 1, 1};
    a.fingers[1] = {1, 2, 2};
    a.fingers[2] = {0, 4, 4};
    // The fingerprint is computed from the record, so it comes after the other fields are filled.
    a.id = CalculeIdAccordGuitare(&a);
    return a;
}

// Adds an empty slot, then copies the whole record into it, fingerprint included. The returned
// index is the one a diagram's indexAccord should hold once it is linked to this fingering.
int32_t AjouteAuDictionnaire(const AccordGuitare &a)
{
    Handle *d = GetDictionnaireAccords();
    const int32_t i = AjouteAccordGuitare(d);
    *GetAccordGuitare(*d, i) = a;
    return i;
}

} // namespace

// ---------------------------------------------------------------------------
// The list

TEST(Diagrammes, InsertedAndDeletedBarsCarryDiagramsWithTheirBar)
{
    // The expected lists keep the order in which the diagrams are added below: two timed ones,
    // then two absolute ones.
    struct Cas {
        const char *nom;
        bool insere;
        int16_t mesure, nombre;
        Etendue attendu;
    } cas[] = {
        // Diagrams: time-anchored in bar 1 and in bar 3, absolute in bar 0
        // and in bar 2 (positions count bars in ten thousands).
        {"one bar in at bar 2", true, 2, 1,
         {{kRonde, kRonde + 100}, {4 * kRonde, 4 * kRonde + 100}, {50, 60}, {30100, 30200}}},
        {"two bars in at bar 0", true, 0, 2,
         {{3 * kRonde, 3 * kRonde + 100}, {5 * kRonde, 5 * kRonde + 100}, {20050, 20060}, {40100, 40200}}},
        {"bar 1 deleted", false, 1, 1, {{2 * kRonde, 2 * kRonde + 100}, {50, 60}, {10100, 10200}}},
        {"bars 2 and 3 deleted", false, 2, 2, {{kRonde, kRonde + 100}, {50, 60}}},
    };
    // Each case gets a fresh score, as the shifts change the diagrams in place.
    for (const Cas &c : cas) {
        Score s;
        PorteeHdl p = s.Portee(0);
        Ajoute(p, kRonde, kRonde + 100);
        Ajoute(p, 3 * kRonde, 3 * kRonde + 100);
        Ajoute(p, 50, 60, 1);
        Ajoute(p, 20100, 20200, 1);
        if (c.insere)
            DecaleDiagrammesInsertionMesures(p, c.mesure, c.nombre, -1);
        else
            DecaleDiagrammesSuppressionMesures(p, c.mesure, c.nombre);
        // For example, one bar put in at bar 2 leaves the timed diagram of bar 1 alone, sends 3 *
        // kRonde to 4 * kRonde and 20100 to 30100, while 50, in bar 0, stays. Deleting bar 1
        // removes the diagram that starts in it and brings 20100 down to 10100.
        EXPECT_EQ(Etendues(p), c.attendu) << c.nom;
    }
}

TEST(Diagrammes, ACutMovesLaterTimesAndLeavesAbsoluteDiagramsAlone)
{
    // The flag decides what becomes of a diagram inside the cut range: removed when false, kept
    // when true.
    for (const bool garde : {false, true}) {
        Score s;
        PorteeHdl p = s.Portee(0);
        Ajoute(p, 100, 200);              // before the range
        Ajoute(p, kRonde + 10, kRonde + 90); // inside
        Ajoute(p, kRonde + 20, kRonde + 30, 1); // absolute, inside the range's times
        Ajoute(p, 3 * kRonde, 3 * kRonde + 5);
        DecaleDiagrammesIntervalle(p, kRonde, 2 * kRonde, garde);
        // The range is one bar long, so the diagram at 3 * kRonde comes back to 2 * kRonde. A kept
        // one is brought to the start of the range with its width: kRonde + 10 to kRonde + 90
        // becomes kRonde to kRonde + 80.
        Etendue attendu = {{100, 200}};
        if (garde)
            attendu.push_back({kRonde, kRonde + 80});
        // This diagram's numbers fall inside the range, but they are positions and not times, so
        // it neither moves nor goes away.
        attendu.push_back({kRonde + 20, kRonde + 30});
        attendu.push_back({2 * kRonde, 2 * kRonde + 5});
        EXPECT_EQ(Etendues(p), attendu) << (garde ? "kept" : "removed");
    }
}

// Goes through the score's own bar insertion rather than calling the shift directly, so it also
// shows that the diagrams move once: a second shift would put the later one at 3 * kRonde.
TEST(Diagrammes, InsertingBarsInTheScoreMovesTheDiagramsAfterThem)
{
    Score s(1, 4);
    PorteeHdl p = s.Portee(0);
    Ajoute(p, 0, 40320);
    Ajoute(p, kRonde, kRonde + 40320);
    RecSignature r;
    FabriqueSignature(4, 4, &r);
    ASSERT_EQ(InsereMesures(s.partition, 1, 1, true, &r, true, true, kInsereTout, true), 1);
    EXPECT_EQ(Etendues(p), (Etendue{{0, 40320}, {2 * kRonde, 2 * kRonde + 40320}}));
    // A bracket left open by the insertion would turn the next outermost restore into an inner
    // one, which does nothing.
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 0);
}

// The sort goes by start, then top, then bottom. The first two diagrams differ in their bottom
// alone, so the last key is tested as well.
TEST(Diagrammes, SortOrderRemovalAndBounds)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    Ajoute(p, 500, 600, 0, 10, 40);
    Ajoute(p, 500, 600, 0, 10, 30);
    Ajoute(p, 500, 600, 0, 5, 90);
    Ajoute(p, 100, 600, 0, 50, 60);
    TrieDiagrammes(p);
    std::vector<std::vector<int32_t>> ordre;
    for (int16_t i = 0; i < GetNbDiagrammes(p); i++)
        ordre.push_back({GetDiagramme(p, i)->debut, GetDiagramme(p, i)->haut, GetDiagramme(p, i)->bas});
    EXPECT_EQ(ordre, (std::vector<std::vector<int32_t>>{{100, 50, 60}, {500, 5, 90}, {500, 10, 30}, {500, 10, 40}}));

    // Removing index 1 takes out {500, 5, 90}; the records after it close up, so index 1 now has
    // bottom 30, and the handle shrinks to exactly three records.
    SupprimeDiagramme(p, 1);
    EXPECT_EQ(GetNbDiagrammes(p), 3);
    EXPECT_EQ(GetHandleSize((*p)->diagrammes), (Size)(3 * sizeof(DiagrammeAccord)));
    EXPECT_EQ(+GetDiagramme(p, 1)->bas, 30);

    // The count is cleared first, so the 3 expected below comes from the three calls that follow.
    // Index 3 is one past the end of a three-record list; each bad index is reported once and
    // changes nothing.
    RemetAZeroRapportsErreurs();
    SupprimeDiagramme(p, 3);
    SupprimeDiagramme(p, -1);
    SetEtatSelectDiagramme(p, 7, 1);
    EXPECT_EQ(GetNbDiagrammes(p), 3);
    EXPECT_EQ(GetNbRapportsErreurs(), 3);
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("hors borne"), std::string::npos);
}

// Operations that preserve anchors may call one another, so a counter tracks the depth and the
// diagrams are put back when the last bracket closes. Restoring at an inner level would place them
// against a score that is still changing.
TEST(Diagrammes, NestedAnchorBracketsActOnceAtTheOutermost)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    AjouteElements(p, {{60, kRonde, 0}, {62, kRonde, 0}, {64, kRonde, 0}});
    Ajoute(p, kRonde + 100, kRonde + 40420);
    NumeroteElementsPartition(s.partition);
    PreserveAncragesDiagrammes(s.partition, 1);
    PreserveAncragesDiagrammes(s.partition, 1);
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 2);
    // The bar table changes under the diagram: its element moves a bar on.
    const uint32_t ancrage = GetDiagramme(p, 0)->ancrageElement;
    // The anchor is an element and an offset from it. Both are read while the brackets are open,
    // to work out the expected place separately at the end.
    const int32_t decalage = GetDiagramme(p, 0)->ancrageDecalage;
    // 7 is a place that no restore would give, so it shows which of the two calls acts. The end
    // moves with it to keep the width at 40320.
    GetDiagramme(p, 0)->debut = 7;
    GetDiagramme(p, 0)->fin = 7 + 40320;
    RestaureAncragesDiagrammes(s.partition, 1);
    EXPECT_EQ(+GetDiagramme(p, 0)->debut, 7) << "the inner restore does nothing";
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 1);
    RestaureAncragesDiagrammes(s.partition, 1);
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 0);
    int32_t attendu = 0;
    CalculePositionAncrage(s.partition, p, false, true, (int32_t)ancrage, decalage, &attendu);
    // Checked against the anchor computation and then against the plain number, so an error shared
    // by the restore and that computation would still show.
    EXPECT_EQ(+GetDiagramme(p, 0)->debut, attendu);
    EXPECT_EQ(+GetDiagramme(p, 0)->debut, kRonde + 100);
    EXPECT_EQ(GetDiagramme(p, 0)->fin - GetDiagramme(p, 0)->debut, 40320) << "the width is kept";
    // An unmatched restore leaves the counter at 0.
    RestaureAncragesDiagrammes(s.partition, 1);
    EXPECT_EQ(GetImbricationAncragesDiagrammes(), 0);
}

// The id is tried first, then the chord with its neck. When the chord is what matches, the diagram
// takes over the id of the fingering found, so the next pass can match by id.
TEST(Diagrammes, RelinkingFindsTheFingeringByIdThenByChord)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    const AccordGuitare c = DoMajeur();
    // Added before the standard one, so a search that ignored the neck would stop here and give
    // the wrong index.
    AjouteAuDictionnaire(DoMajeur(700)); // another neck's C
    const int32_t k = AjouteAuDictionnaire(c);
    // By fingerprint.
    Ajoute(p, 0, 10);
    GetDiagramme(p, 0)->id = c.id;
    // A stale index must not prevent the match by id.
    GetDiagramme(p, 0)->indexAccord = -1;
    // By chord, its fingerprint gone: the id becomes the found one's.
    Ajoute(p, 20, 30);
    GetDiagramme(p, 1)->def.Nom = kMancheStandard;
    GetDiagramme(p, 1)->id = 0x12345678;
    GetDiagramme(p, 1)->indexAccord = (int16_t)k;
    // A chord nobody knows.
    Ajoute(p, 40, 50);
    GetDiagramme(p, 2)->def = Accord("Fsus", 3, 1);
    GetDiagramme(p, 2)->id = 77;
    EXPECT_TRUE(RecaleAccordsDiagrammes(p));
    EXPECT_EQ(+GetDiagramme(p, 0)->indexAccord, k);
    EXPECT_EQ(+GetDiagramme(p, 1)->indexAccord, k);
    EXPECT_EQ(+GetDiagramme(p, 1)->id, c.id);
    // With no match the index is cleared to -1 but the id stays, so the diagram can still be
    // matched by it if that fingering turns up later.
    EXPECT_EQ(+GetDiagramme(p, 2)->indexAccord, -1);
    EXPECT_EQ(+GetDiagramme(p, 2)->id, 77u);
    EXPECT_FALSE(RecaleAccordsDiagrammes(p)) << "nothing changes the second time";
}

// "C7" is not in the dictionary but its start "C" is, so the diagram is made as a C, with that
// chord's name and fingering.
TEST(Diagrammes, ANamedDiagramTakesTheLongestKnownStartOfTheName)
{
    Score s;
    PorteeHdl p = s.Portee(0);
    const int32_t k = AjouteAuDictionnaire(DoMajeur());
    const int16_t i = CreeDiagrammeNomAccord(p, "C7", 100, 20);
    ASSERT_EQ(i, 0);
    const DiagrammeAccord d = *GetDiagramme(p, i);
    EXPECT_EQ(std::string(d.def.nom), "C");
    EXPECT_EQ(+d.indexAccord, k);
    EXPECT_EQ(+d.absolu, 1);
    EXPECT_EQ(+d.afficheNom, 1);
    EXPECT_EQ(+d.id, 0u);
    // Horizontal places are stored at 32 to the unit: 100 gives 3200, less 800 is 2400, and plus
    // 864 is 4064. The width is 1664, or 52 units; the bottom is 68 below the top.
    EXPECT_EQ(+d.debut, 100 * 32 - 800);
    EXPECT_EQ(+d.fin, 100 * 32 + 864);
    EXPECT_EQ(+d.haut, 20);
    EXPECT_EQ(+d.bas, 88);
    EXPECT_EQ(+d.fingerCount, 3);
    // Near the left edge the diagram starts at 0 and is 52 units wide.
    const int16_t j = CreeDiagrammeNomAccord(p, "C", 10, 0);
    ASSERT_EQ(j, 1);
    // 10 * 32 - 800 would be -480, so the start is held at 0 and the end is set from it, which
    // keeps the full width of 1664.
    EXPECT_EQ(+GetDiagramme(p, j)->debut, 0);
    EXPECT_EQ(+GetDiagramme(p, j)->fin, 1664);
    // When no start of the name is known, -1 is returned and no empty diagram is left in the list.
    EXPECT_EQ(CreeDiagrammeNomAccord(p, "Zq", 10, 0), -1);
    EXPECT_EQ(GetNbDiagrammes(p), 2);
}

// ---------------------------------------------------------------------------
// The stored form

TEST(Diagrammes, APianoDiagramKeepsItsNeckThroughTheFile)
{
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    d.def = Accord("Cm", 0, -1);
    d.def.Nom = kManchePiano;
    d.fin = 40320;
    d.bas = 52;
    const Octets o = EcritOctets(0x9960, [&] { WriteAccordPortee(&d); });
    ASSERT_GE(o.size(), 5u);
    // The neck is a big-endian 32-bit number, 0x0FA0 being 4000, followed by a byte that says
    // whether a neck is embedded.
    EXPECT_EQ(Octets(o.begin(), o.begin() + 5), (Octets{0, 0, 0x0F, 0xA0, 0})) << "4000, nothing embedded";
    // The record is not initialised before the read, so the byte comparison below also depends on
    // the reader filling each field that the writer stores.
    DiagrammeAccord lu;
    EXPECT_EQ(LitOctetsAvec(o, 0x9960, [&] { ReadAccordPortee(&lu); }), 0);
    EXPECT_EQ(lu.def.Nom, kManchePiano);
    // Written again, the same bytes.
    EXPECT_EQ(EcritOctets(0x9960, [&] { WriteAccordPortee(&lu); }), o);
}

TEST(Diagrammes, RecordsWithoutAFingeringTakeTheDictionarys)
{
    Score s;
    // The dictionary has C major's shape as a movable barré at fret 3
    // (an A-shape C); the file's chord is a D major.
    AccordGuitare barre = DoMajeur();
    // A single finger lies across strings 0 to 4 at fret 3, with string 0 also marked muted. The
    // fingerprint that came from DoMajeur belongs to the open shape, so it is computed again once
    // the fields are changed.
    barre.transposable = 1;
    barre.position = 3;
    barre.fingerCount = 1;
    barre.fingers[0] = {0, 0, 4};
    memcpy(barre.stringMarks, "X     ", 6);
    barre.id = CalculeIdAccordGuitare(&barre);
    AjouteAuDictionnaire(barre);

    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    d.def = Accord("D", 1);
    d.fin = 40320;
    d.bas = 52;
    Octets o = EcritOctets(0x9960, [&] { WriteAccordPortee(&d); });
    // The 0x0800 layout: the neck as 16 bits, no fingering.
    Octets vieux = {0, 0};
    // Two bytes of neck replace the five leading ones, and the last eight bytes are dropped, which
    // makes the old record 11 bytes shorter than the new one.
    vieux.insert(vieux.end(), o.begin() + 5, o.end() - 8);
    DiagrammeAccord lu;
    EXPECT_EQ(LitOctetsAvec(vieux, 0x0800, [&] { ReadAccordPortee(&lu); }), 0);
    EXPECT_EQ(+lu.position, 3);
    EXPECT_EQ(+lu.fingerCount, 1);
    EXPECT_EQ(+lu.fingers[0].toString, 4);
    EXPECT_EQ(memcmp(lu.stringMarks, "X     ", 6), 0);
    // D is two semitones above the dictionary's C. The position stays at the stored shape's 3 and
    // the shift is kept apart, so the chord sounds at fret 5.
    EXPECT_EQ(+lu.transposition, 2);
}

// ---------------------------------------------------------------------------
// The clipboard

TEST(Diagrammes, CopyWritesTheDiagFlavourAndLeavesTheClipboardWithoutASelection)
{
    Score s(2);
    Ajoute(s.Portee(1), kRonde, kRonde + 100);
    GetDiagramme(s.Portee(1), 0)->def.Nom = kManchePiano;
    ZeroScrap();
    PutScrap(3, TELO_FOURCC('T', 'E', 'X', 'T'), "abc");
    // With nothing selected the copy must leave the clipboard as it was, so the three bytes of
    // text put there are still found.
    CopieDiagrammes(s.partition);
    EXPECT_TRUE(ScrapEntry(TELO_FOURCC('D', 'I', 'A', 'G')).empty()) << "nothing selected";
    EXPECT_EQ(ScrapEntry(TELO_FOURCC('T', 'E', 'X', 'T')).size(), 3u);

    SetEtatSelectDiagramme(s.Portee(1), 0, 1);
    CopieDiagrammes(s.partition);
    const std::vector<uint8_t> o = ScrapEntry(TELO_FOURCC('D', 'I', 'A', 'G'));
    ASSERT_GT(o.size(), 12u);
    const std::vector<uint8_t> tete(o.begin(), o.begin() + 12);
    // The header is big-endian: four bytes of count, four of magic, two of version, then the first
    // record's two-byte staff offset. The diagram comes from staff 1 yet its offset is 0, as
    // staves are counted from the first one copied.
    EXPECT_EQ(tete, (std::vector<uint8_t>{0, 0, 0, 1, 0xCA, 0xFE, 0xDE, 0xCA, (uint8_t)(VersionEcriture >> 8),
                                          (uint8_t)VersionEcriture, 0, 0}))
        << "one record, the magic, the version, staff offset 0";
    EXPECT_EQ(+o.back(), 1) << "the selected byte";
    EXPECT_EQ(NbDiagrammesScrap(), 1);

    // Pasted on staff 0 two bars on: the piano diagram stays a piano one.
    (*s.partition)->selection = {3 * kRonde, 3 * kRonde + 1, 0, 0};
    EXPECT_EQ(ColleDiagrammes(s.partition), 1);
    ASSERT_EQ(GetNbDiagrammes(s.Portee(0)), 1);
    EXPECT_EQ(GetDiagramme(s.Portee(0), 0)->def.Nom, kManchePiano);
    // Copied as a single selected diagram, it lands right at the paste time, not at its old
    // distance from the start of the score.
    EXPECT_EQ(+GetDiagramme(s.Portee(0), 0)->debut, 3 * kRonde);
    EXPECT_EQ(+GetDiagramme(s.Portee(0), 0)->fin, 3 * kRonde + 100);
}

TEST(Diagrammes, PasteSkipsMissingStavesAndAddsAnUnknownFingeringOnce)
{
    Score s(3);
    AjouteAuDictionnaire(DoMajeur());
    Ajoute(s.Portee(0), kRonde, kRonde + 10);
    GetDiagramme(s.Portee(0), 0)->def.Nom = kMancheStandard; // in the dictionary
    Ajoute(s.Portee(1), kRonde + 20, kRonde + 30);
    {
        DiagrammeAccord *d = GetDiagramme(s.Portee(1), 0);
        // Replacing the definition changes the chord but leaves the diagram's place alone. The
        // fingering is then written into the diagram itself, since neither list can supply one.
        d->def = Accord("Em", 2, -1); // in neither list
        memcpy(d->stringMarks, "0  000", 6);
        d->position = 1;
        d->fingerCount = 2;
        d->fingers[0] = {1, 1, 1};
        d->fingers[1] = {1, 2, 2};
    }
    (*s.partition)->selection = {0, 4 * kRonde, 0, 1};
    ZeroScrap();
    CopieDiagrammes(s.partition);
    ASSERT_EQ(NbDiagrammesScrap(), 2);

    // On the last staff: only the first staff's diagram has a staff to go to.
    (*s.partition)->selection = {2 * kRonde, 2 * kRonde + 1, 2, 2};
    // The C has staff offset 0 and goes to staff 2; the Em has offset 1 and would need a staff 3,
    // which this score lacks, so it is skipped without stopping the paste.
    ColleDiagrammes(s.partition);
    ASSERT_EQ(GetNbDiagrammes(s.Portee(2)), 1);
    EXPECT_EQ(std::string(GetDiagramme(s.Portee(2), 0)->def.nom), "C");
    // The copied range began at 0, so the C keeps its distance of one bar from the paste time: 2 *
    // kRonde + kRonde.
    EXPECT_EQ(+GetDiagramme(s.Portee(2), 0)->debut, 3 * kRonde);
    // The C's fingering is already in the dictionary, so the staff's own list stays empty.
    EXPECT_EQ(GetNbAccordsGuitare((*s.Portee(2))->optionsDiagrammes), 0);

    // On staff 1: the Em lands on staff 2 and joins its own list, once.
    (*s.partition)->selection = {0, 1, 1, 1};
    // Each paste puts the C on staff 1 and the Em on staff 2, which then holds 1 + 2 = 3 diagrams.
    // The second paste finds the Em's fingering already in the staff's own list and adds no copy.
    ColleDiagrammes(s.partition);
    ColleDiagrammes(s.partition);
    ASSERT_EQ(GetNbDiagrammes(s.Portee(2)), 3);
    EXPECT_EQ(GetNbAccordsGuitare((*s.Portee(2))->optionsDiagrammes), 1);
    const AccordGuitare *propre = GetAccordGuitare((*s.Portee(2))->optionsDiagrammes, 0);
    EXPECT_EQ(std::string(propre->def.nom), "Em");
    EXPECT_EQ(propre->id, CalculeIdAccordGuitare(propre));
    EXPECT_EQ(+GetDiagramme(s.Portee(2), 1)->id, propre->id);
    EXPECT_EQ(+GetDiagramme(s.Portee(2), 1)->indexAccord, kIndexListePropre) << "found by the staff's lookup";
    EXPECT_EQ(+GetDiagramme(s.Portee(2), 2)->indexAccord, 0) << "its index in the staff's list";
    // The staff's own list is freed while the staff still exists, before the score is taken down.
    LibereDoigtesPortee(s.Portee(2));
}

TEST(Diagrammes, AClipboardOfAnotherMagicPastesNothing)
{
    Score s;
    // The magic differs in its last byte, 0xCB for 0xCA. The count says one record, but it is not
    // believed when the magic is wrong.
    std::vector<uint8_t> o = {0, 0, 0, 1, 0xCA, 0xFE, 0xDE, 0xCB, 0x99, 0x60};
    ZeroScrap();
    PutScrap((int32_t)o.size(), TELO_FOURCC('D', 'I', 'A', 'G'), o.data());
    EXPECT_EQ(NbDiagrammesScrap(), 0);
    // The result is 1 although nothing was pasted, so it is not the number of diagrams added; that
    // has to be read from the staff.
    EXPECT_EQ(ColleDiagrammes(s.partition), 1);
    EXPECT_EQ(GetNbDiagrammes(s.Portee(0)), 0);
}

// A staff that takes another neck hands it to its diagrams, but for a user
// neck, whose fingerings are its own; a piano diagram stays one.
TEST(Diagrammes, TheStaffsNewNeckGoesToItsGuitarDiagrams)
{
    MancheGuitare utilisateur = {};
    utilisateur.id = 7001;
    // Origin 1 marks a user neck and 0 a factory one. The two necks differ only in this and in
    // their id, so the different outcomes below come from the origin.
    utilisateur.origin = 1;
    utilisateur.stringCount = 4;
    MancheGuitare usine = utilisateur;
    usine.id = 7002;
    usine.origin = 0;
    ASSERT_TRUE(AjouteManche(&utilisateur));
    ASSERT_TRUE(AjouteManche(&usine));
    Score s;
    PorteeHdl p = s.Portee(0);
    Ajoute(p, 0, 100);
    Ajoute(p, 200, 300);
    GetDiagramme(p, 1)->def.Nom = kManchePiano;
    GetDiagramme(p, 0)->indexAccord = 3;
    // 9999 is not registered, and it is handed to the diagram just like the factory neck; being
    // known as a user neck is what holds a neck back.
    const struct {
        int32_t manche;
        int32_t attendu;
    } kCas[] = {{7001, kMancheStandard}, {7002, 7002}, {9999, 9999}};
    for (const auto &c : kCas) {
        // Put back before each case, so that a neck left by the case before cannot pass for a
        // result.
        GetDiagramme(p, 0)->def.Nom = kMancheStandard;
        NoteMancheUtilisee((*p)->diagrammes, c.manche);
        EXPECT_EQ(GetDiagramme(p, 0)->def.Nom, c.attendu) << c.manche;
        EXPECT_EQ(GetDiagramme(p, 1)->def.Nom, kManchePiano) << c.manche;
    }
    EXPECT_EQ(GetDiagramme(p, 0)->indexAccord, -1) << "the last lookup, on the old neck, is forgotten";
    // A staff without a diagram list passes a null handle, which has to be accepted.
    NoteMancheUtilisee(nullptr, 7002);
    // The necks were registered outside the score, whose destructor does not release them, so they
    // are cleared here for the tests that follow.
    LibereManches();
}

}  // namespace bre_diagramme_test
