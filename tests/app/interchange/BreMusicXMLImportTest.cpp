// The MusicXML import's page layout, attributes and bar splitting,
// directions, bar-length signatures and figured bass, on small hand-written
// MusicXML fragments applied to real scores.
#include "BreMusicXMLAttributs.h"
#include "BreMusicXMLBasseChiffree.h"
#include "BreMusicXMLDirections.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreSignatureDuree.h"
#include "BreXMLArbre.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreDocument.h"
#include "BreMarques.h"
#include "Collections.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "ModeleTestSupport.h"
#include "ReglagesGraphiques.h"
#include "SINSTRUM.h"
#include "SMISEPAG.h"
#include "TableEvth.h"
#include "TextesPortee.h"

#include <gtest/gtest.h>

#include <math.h>
#include <stdio.h>
#include <string.h>
#include <memory>
#include <string>
#include <vector>

namespace bre_music_xml_import_test {

namespace {

// Owns a parsed tree. The nodes handed out belong to it, so an Arbre has to outlive everything
// that keeps one of them.
struct Arbre {
    XMLDocument *doc = nullptr;
    explicit Arbre(const std::string &texte)
    {
        Handle h = NewHandleMem((Size)texte.size(), TELO_FOURCC('t', 'x', 'm', 'l'));
        memcpy(*h, texte.data(), texte.size());
        char erreur[kXMLTailleTexteErreur];
        doc = XMLParseTree(h, nullptr, erreur, 1);
        // The text is copied into a block made for the parser and released after the parse; the
        // tree is used long after that and does not need it.
        DisposeHandleMem(h);
        EXPECT_NE(doc, nullptr) << erreur;
    }
    ~Arbre() { XMLFreeTree(doc); }
    XMLNode *operator[](const char *chemin) const
    {
        uint32_t n = 0;
        // The search gives a list of its matches, whose array is freed here while the nodes stay
        // with the tree. The first match is returned, or null when there is none.
        XMLNode **l = XMLFindInDocument(doc, chemin, &n);
        XMLNode *e = n ? l[0] : nullptr;
        XMLFreeNodeList(l);
        return e;
    }
};

// A document whose current score has bars of 4/4 and standard staves; the
// staves are registered as part 0, staff numbers 0.. in the import's list.
struct Score {
    SDoc *doc;
    PartitionHdl partition;
    // One record per measure of the imported file, in step with the bars at the start. The
    // attribute reader gets the handle and moves indexMesure on when it splits a bar.
    Handle mesures = nullptr;
    // Pending starts point into their trees: the trees live as long as the
    // import, here the score.
    std::vector<std::unique_ptr<Arbre>> arbres;
    Score(int16_t nbMesures, int16_t nbPortees)
    {
        doc = AlloueDocument();
        partition = PartitionDocumentQuatreQuatre(doc, nbMesures, nbPortees);
        doc->partitionCourante = partition;
        ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        for (int16_t k = 0; k < nbPortees; k++)
            AjoutePorteeVoixMusicXML(0, (uint32_t)k, 0, 0, (*partition)->portees[k]);
        mesures = NewHandleMemClear((Size)(nbMesures * sizeof(MesureMusicXML)), TELO_FOURCC('b', 'n', 'u', 'm'));
        for (int16_t b = 0; b < nbMesures; b++) {
            MesureMusicXML &m = ((MesureMusicXML *)*mesures)[b];
            m.indexMesure = b;
            m.debut = b * 161280;
            m.longueur = 161280;
        }
    }
    ~Score()
    {
        // These lists are kept outside the Score and would reach the next test. They are emptied
        // here, before the members go, because pending starts point into the trees of arbres.
        LiberePorteesVoixMusicXML();
        LibereListesEnAttenteMusicXML();
        LibereReperesSautMusicXML();
        DisposeHandleMem(mesures);
    }
    PorteeHdl Portee(int16_t k) const { return (*partition)->portees[k]; }
    std::vector<DynamiquePortee> Nuances(int16_t k) const
    {
        PorteeHdl p = Portee(k);
        // Copies the marks out, so the vector stays good when a later direction changes the
        // staff's block; a staff that has no block of marks gives an empty one.
        std::vector<DynamiquePortee> v;
        if ((*p)->nuances)
            for (int16_t i = 0; i < (*p)->nbNuances; i++)
                v.push_back(((DynamiquePortee *)*(*p)->nuances)[i]);
        return v;
    }
    std::string Signature(int16_t b) const
    {
        SignatureMesure s;
        GetSignatureMesure(partition, b, &s);
        return std::to_string(s.numerateur) + "/" + std::to_string(s.denominateur);
    }
};

std::string Sig(const SignatureMesure &s) { return std::to_string(s.numerateur) + "/" + std::to_string(s.denominateur); }

} // namespace

// --- Bar-length signatures ------------------------------------------------

TEST(SignatureDuree, EveryLengthGetsASignature)
{
    // 1260 units are a 128th note and a whole note is 161280. The preferred lower number is used
    // when it fits the length: 120960 is 6/8 with 8 and 3/4 with none. 131 units of 1260 come out
    // as 65/64, like 130; 121000, just over 96 of them, gives 97/128. A length of 0 still gets
    // 1/128, not an upper number of 0.
    struct {
        int32_t duree;
        int16_t prefere;
        const char *attendu;
    } cas[] = {{161280, 4, "4/4"},   {161280, 0, "2/2"},    {120960, 8, "6/8"},   {120960, 0, "3/4"},
               {1260 * 131, 0, "65/64"}, {1260 * 130, 0, "65/64"}, {121000, 4, "97/128"}, {4838400, 4, "120/4"},
               {1, 0, "1/128"},      {0, 0, "1/128"}};
    for (auto &c : cas) {
        SignatureMesure s;
        CalculeSignatureDuree(c.duree, c.prefere, &s);
        EXPECT_EQ(Sig(s), c.attendu) << c.duree << " with " << c.prefere;
        EXPECT_EQ(s.numerateurAffiche, s.numerateur);
        EXPECT_EQ(s.denominateurAffiche, s.denominateur);
    }
    // A bar of thousands of whole notes in quarters stays a valid record.
    SignatureMesure s;
    // About 49603 quarters, more than a signed 16-bit number holds, so the point is that the upper
    // number has not wrapped to zero or below.
    CalculeSignatureDuree(2000000000, 4, &s);
    EXPECT_GT(s.numerateur, 0);
}

TEST(SignatureDuree, TheMeasureMapRelatesBarsToMeasures)
{
    Score s(4, 1);
    EXPECT_EQ(GetNumeroMesureMusicXML(s.partition, 3), 3) << "no map: the bar number itself";
    if (!(*s.partition)->collections[0])
        (*s.partition)->collections[0] = NewCollection();
    Collection c = (Collection)(*s.partition)->collections[0];
    // Measure 2 of the file was split in two bars; measure 3 is a
    // three-bar multiple rest.
    const int32_t ordinaux[] = {0, 1, 1, 2};
    const int32_t debuts[] = {0, 161280, 241920, 322560};
    for (int32_t i = 0; i < 4; i++) {
        MesureMusicXML m = {};
        m.indexMesure = ordinaux[i];
        m.debut = debuts[i];
        m.longueur = i == 1 || i == 2 ? 80640 : 161280;
        m.silencesMultiples = i == 2 ? 1 : 0;
        ASSERT_EQ(AddCollectionItem(c, TELO_FOURCC('b', 'n', 'u', 'm'), i, sizeof m, &m), 0);
    }
    EXPECT_EQ(GetNumeroMesureMusicXML(s.partition, 1), 1);
    EXPECT_EQ(GetNumeroMesureMusicXML(s.partition, 3), 2);
    EXPECT_EQ(GetNumeroMesureMusicXML(s.partition, 9), 9);
    uint16_t mesure = 99;
    float fraction = -1;
    // The time lies 40320 into bar 1, whose own length is 80640, so the fraction is 0.5; against
    // the whole measure of 161280 it would be 0.25.
    GetMesureMusicXMLAuTemps(s.partition, 161280 + 40320, &mesure, &fraction);
    EXPECT_EQ(mesure, 0);
    EXPECT_FLOAT_EQ(fraction, 0.5f);
    // The slot is cleared with the collection, or the score would keep a pointer to freed memory.
    DisposeCollection(c);
    (*s.partition)->collections[0] = nullptr;
}

// --- Attributes -------------------------------------------------------------

TEST(AttributsMusicXML, TimeElementsGiveTheirSignature)
{
    // 3+2 counts as 5 but keeps the shown 3 and the added 2 apart, and two beats elements are
    // added in the same way, 2 and 3 giving 5/4. A beat-type of 0 and the huge numbers of case e
    // must still give a signature with both numbers above 0.
    Arbre a("<r><time id='a'><beats>3+2</beats><beat-type>8</beat-type></time>"
            "<time id='b' symbol='single-number'><beats>3</beats><beat-type>4</beat-type></time>"
            "<time id='c' symbol='common'><beats>4</beats><beat-type>4</beat-type></time>"
            "<time id='d'><beats>7</beats><beat-type>0</beat-type></time>"
            "<time id='e'><beats>99999999</beats><beat-type>99999</beat-type></time>"
            "<time id='f'><beats>2</beats><beats>3</beats><beat-type>4</beat-type></time></r>");
    SignatureMesure s;
    LitChiffrageMusicXML(a["@time<id=a>"], &s);
    EXPECT_EQ(Sig(s), "5/8");
    EXPECT_EQ(s.numerateurAffiche, 3);
    EXPECT_EQ(s.ajoutNumerateur, 2);
    EXPECT_EQ(s.denominateurAffiche, 8);
    LitChiffrageMusicXML(a["@time<id=b>"], &s);
    EXPECT_EQ(Sig(s), "3/4");
    EXPECT_EQ(s.denominateurAffiche, -1) << "a single number shows no denominator";
    LitChiffrageMusicXML(a["@time<id=c>"], &s);
    EXPECT_EQ(Sig(s), "4/4");
    EXPECT_EQ(s.signatureC, 1);
    LitChiffrageMusicXML(a["@time<id=d>"], &s);
    EXPECT_EQ(Sig(s), "7/4") << "a beat-type of 0 reads as a quarter";
    LitChiffrageMusicXML(a["@time<id=e>"], &s);
    EXPECT_GT(s.numerateur, 0);
    EXPECT_GT(s.denominateur, 0);
    EXPECT_LE(s.denominateur, 128);
    LitChiffrageMusicXML(a["@time<id=f>"], &s);
    EXPECT_EQ(Sig(s), "5/4") << "a second beats is the second number";
    // Names are matched whatever their case. A whole note of 161280 gives 630 for a 256th; an
    // unknown name and null both fall to 1260, a 128th.
    EXPECT_EQ(GetDureeTypeMusicXML("Quarter"), 40320);
    EXPECT_EQ(GetDureeTypeMusicXML("256th"), 630);
    EXPECT_EQ(GetDureeTypeMusicXML("maxima"), 1260);
    EXPECT_EQ(GetDureeTypeMusicXML(nullptr), 1260);
}

TEST(AttributsMusicXML, KeysGiveTonicModeAndSteps)
{
    Arbre a("<r><key id='a'><fifths>-3</fifths><mode>minor</mode></key>"
            "<key id='b'><fifths>4</fifths><mode>major</mode></key>"
            "<key id='c'><fifths>6</fifths><mode>dorian</mode></key>"
            "<key id='d'><key-step>F</key-step><key-alter>1</key-alter>"
            "<key-step>b</key-step><key-alter>-0.5</key-alter><key-accidental>quarter-flat</key-accidental></key>"
            "<key id='e'><fifths>40</fifths></key></r>");
    // Steps are numbered from C as 0, so 2 is E, 3 is F and 6 is B. Mode is 0 for minor, 1 for
    // major and 2 for dorian, whose name is kept. In the alterations 1 is a sharp, 3 a flat and 6
    // a sign of its own with details in perso: the alter of -0.5 is there as -50.
    Tonalite t;
    LitTonaliteMusicXML(a["@key<id=a>"], &t);
    EXPECT_EQ(t.degreTonique, 0) << "C minor";
    EXPECT_EQ(t.mode, 0);
    EXPECT_EQ(t.alterations[6], 3) << "B flat";
    LitTonaliteMusicXML(a["@key<id=b>"], &t);
    EXPECT_EQ(t.degreTonique, 2) << "E major";
    EXPECT_EQ(t.mode, 1);
    LitTonaliteMusicXML(a["@key<id=c>"], &t);
    EXPECT_EQ(t.degreTonique, 3) << "F sharp, as the major key";
    EXPECT_EQ(t.alterationTonique, 1);
    EXPECT_EQ(t.mode, 2);
    EXPECT_STREQ(t.nom, "dorian");
    LitTonaliteMusicXML(a["@key<id=d>"], &t);
    EXPECT_EQ(t.alterations[3], 1) << "F sharp";
    EXPECT_EQ(t.alterations[6], 6) << "B with a sign of its own";
    EXPECT_EQ(t.perso[6].valeur, 217);
    EXPECT_EQ(t.perso[6].complement, -50);
    LitTonaliteMusicXML(a["@key<id=e>"], &t);
    EXPECT_EQ(t.degreTonique, 0) << "out of range: C";
}

TEST(AttributsMusicXML, ClefsAreReadAndKeptInRange)
{
    Arbre a("<r><clef id='g'><sign>G</sign><line>2</line></clef>"
            "<clef id='f' number='2'><sign>F</sign><line>4</line></clef>"
            "<clef id='c'><sign>c</sign><line>4</line></clef>"
            "<clef id='x'><sign>C</sign><line>40</line><clef-octave-change>-99</clef-octave-change></clef>"
            "<clef id='n'><line>2</line></clef></r>");
    Cle g, f, c, x, n;
    uint8_t echelle = 0;
    int32_t numero = -1;
    ASSERT_TRUE(LitCleMusicXML(a["@clef<id=g>"], false, &g, &echelle, &numero));
    EXPECT_EQ(g.genre, 1u);
    EXPECT_EQ((int8_t)g.reserve[0], 0);
    EXPECT_EQ(echelle, 100);
    EXPECT_EQ(numero, 0);
    ASSERT_TRUE(LitCleMusicXML(a["@clef<id=f>"], true, &f, &echelle, &numero));
    EXPECT_EQ(f.genre, 2u);
    EXPECT_EQ(echelle, 75) << "a clef inside a bar is drawn smaller";
    EXPECT_EQ(numero, 1);
    ASSERT_TRUE(LitCleMusicXML(a["@clef<id=c>"], false, &c, nullptr, nullptr));
    EXPECT_EQ(c.genre, 3u);
    EXPECT_EQ((int8_t)c.reserve[0], 1) << "tenor clef: one line up";
    EXPECT_EQ(c.hauteurReference, CalculeHauteurReferenceCle(&c));
    ASSERT_TRUE(LitCleMusicXML(a["@clef<id=x>"], false, &x, nullptr, nullptr));
    EXPECT_EQ((int8_t)x.reserve[0], 2) << "line clamped to 5";
    EXPECT_EQ((int8_t)x.reserve[1], -3) << "octave change clamped to -3";
    EXPECT_FALSE(LitCleMusicXML(a["@clef<id=n>"], false, &n, nullptr, nullptr)) << "no sign: ignored";
}

TEST(AttributsMusicXML, AClefInsideABarSplitsIt)
{
    Score s(3, 1);
    Arbre a("<attributes><clef><sign>F</sign><line>4</line></clef></attributes>");
    // The change falls 20160 units into a bar of 161280, so it is cut into 1/8 and 7/8 and the
    // score has one bar more.
    EvenementMesureMusicXML ev = {0, 0, 20160, a["@attributes"]};
    LitAttributsMusicXML(s.partition, s.mesures, &ev);
    ASSERT_EQ((*s.partition)->nbMesures, 4);
    EXPECT_EQ(s.Signature(0), "1/8");
    EXPECT_EQ(s.Signature(1), "7/8");
    EXPECT_EQ(s.Signature(2), "4/4") << "the bars after keep their signature";
    EXPECT_EQ(GetDebutMesure(s.partition, 1), 20160u);
    EXPECT_EQ(GetDebutMesure(s.partition, 2), 161280u) << "no time moved";
    Cle avant, apres;
    GetClePortee(s.Portee(0), 0, &avant);
    GetClePortee(s.Portee(0), 1, &apres);
    EXPECT_EQ(avant.genre, 1u);
    EXPECT_EQ(apres.genre, 2u) << "the clef from the second part";
    EXPECT_EQ(apres.marqueur, 75) << "drawn at three quarters, as a change inside a bar";
    // Of the low three option bits, 1 marks a clef change; the other two are for key and time, as
    // a later test shows with 6.
    EXPECT_EQ(GetOptionsMesurePortee(s.Portee(0), 1) & 7, 1u) << "the clef change is marked";
    EXPECT_EQ(GetOptionsMesurePortee(s.Portee(0), 0), 0u);
    EXPECT_EQ(((MesureMusicXML *)*s.mesures)[1].indexMesure, 2) << "later measures moved one bar on";
    SignatureMesure montree;
    GetSignatureMesure(s.partition, 0, &montree);
    EXPECT_EQ(montree.numerateurAffiche, 4) << "the first part keeps its shown numbers";
}

TEST(AttributsMusicXML, ChangesPastTheEndOrOutOfRangeChangeNothing)
{
    Score s(2, 1);
    Arbre a("<attributes><clef><sign>F</sign></clef><time><beats>3</beats><beat-type>4</beat-type></time></attributes>");
    // The position counts from the start of measure 1, at 161280, so 322560 is already past the
    // end of the two bars, and the second value is past it by far without overflowing 32 bits.
    for (int32_t position : {322560, 2000000000}) {
        EvenementMesureMusicXML ev = {0, 1, position, a["@attributes"]};
        LitAttributsMusicXML(s.partition, s.mesures, &ev);
    }
    // Measure 7 has no record in a table of two and has to be turned down before the table is
    // read.
    EvenementMesureMusicXML horsListe = {0, 7, 0, a["@attributes"]};
    LitAttributsMusicXML(s.partition, s.mesures, &horsListe);
    EXPECT_EQ((*s.partition)->nbMesures, 2);
    EXPECT_EQ(s.Signature(1), "4/4");
    Cle c;
    GetClePortee(s.Portee(0), 1, &c);
    EXPECT_EQ(c.genre, 1u);
}

TEST(AttributsMusicXML, KeyAndTimeApplyFromTheirBar)
{
    Score s(4, 2);
    Arbre a("<attributes><key><fifths>2</fifths></key><time><beats>3</beats><beat-type>4</beat-type></time>"
            "<transpose><chromatic>-2</chromatic><octave-change>-1</octave-change></transpose></attributes>");
    // Position 0 of measure 2 is a bar line, so key and time take effect from bar 2 with no split.
    // The element names no staff, and both staves of the part get the key.
    EvenementMesureMusicXML ev = {0, 2, 0, a["@attributes"]};
    LitAttributsMusicXML(s.partition, s.mesures, &ev);
    EXPECT_EQ((*s.partition)->nbMesures, 4) << "a change on a bar line splits nothing";
    EXPECT_EQ(s.Signature(1), "4/4");
    EXPECT_EQ(s.Signature(2), "3/4");
    Tonalite t;
    for (int16_t k = 0; k < 2; k++) {
        GetTonalitePortee(s.Portee(k), 2, &t);
        EXPECT_EQ(t.alterations[3], 1) << "F sharp on staff " << k;
        GetTonalitePortee(s.Portee(k), 1, &t);
        EXPECT_EQ(t.alterations[3], 0) << "not before";
        // Both changes are marked where they happen, for the courtesy
        // signs at the end of a line before them.
        EXPECT_EQ(GetOptionsMesurePortee(s.Portee(k), 2) & 7, 6u) << "staff " << k;
        EXPECT_EQ(GetOptionsMesurePortee(s.Portee(k), 1) & 7, 0u) << "staff " << k;
    }
    // The transposition sits on the staff's instrument, so the index is checked before use. Two
    // semitones down and one octave down make -2 - 12 = -14.
    const int16_t slot = (*s.Portee(0))->indexInstrument;
    ASSERT_TRUE(slot >= 0 && slot < (*s.partition)->nbInstruments);
    EXPECT_EQ((*s.partition)->instruments[slot].transposition, -14);
}

// --- Page layout ------------------------------------------------------------

TEST(MiseEnPageMusicXML, ScalingAndDefaults)
{
    // 7.056 mm for 40 tenths is 0.1764 mm a tenth. A missing scaling, 0 tenths, which cannot be
    // divided by, and an absurd size all fall back to 0.15.
    struct {
        const char *defauts;
        float echelle;
    } cas[] = {{"<defaults><scaling><millimeters>7.056</millimeters><tenths>40</tenths></scaling></defaults>", 0.1764f},
               {"<defaults/>", 0.15f},
               {"<defaults><scaling><millimeters>7</millimeters><tenths>0</tenths></scaling></defaults>", 0.15f},
               {"<defaults><scaling><millimeters>1e30</millimeters><tenths>1</tenths></scaling></defaults>", 0.15f}};
    SDoc *doc = AlloueDocument();
    for (auto &c : cas) {
        Arbre a(std::string("<score-partwise>") + c.defauts + "</score-partwise>");
        // The layout being read is kept outside the document, so each case starts it afresh or it
        // could see the scale of the one before. The last call, with null, comes before the
        // document is freed.
        InitMiseEnPageMusicXML(doc);
        LitDefautsMusicXML(a.doc);
        EXPECT_NEAR(GetMillimetresParDixiemeMusicXML(), c.echelle, 1e-5) << c.defauts;
    }
    InitMiseEnPageMusicXML(nullptr);
    DisposePtrMem((Ptr)doc);
}

TEST(MiseEnPageMusicXML, AFileWithoutLayoutGetsCustomA4)
{
    Score s(8, 1);
    Arbre a("<score-partwise><defaults><scaling><millimeters>7</millimeters><tenths>40</tenths></scaling>"
            "</defaults></score-partwise>");
    InitMiseEnPageMusicXML(s.doc);
    LitDefautsMusicXML(a.doc);
    AppliqueMiseEnPageMusicXML(s.doc);
    EXPECT_EQ(s.doc->natif.papierPerso, 3);
    // 210 by 297 mm in points, 72 to the inch, are 595 by 842. The margins further down are in
    // tenths of a millimetre, 50 for 5 mm.
    EXPECT_EQ(s.doc->natif.rectPapier.right, 595);
    EXPECT_EQ(s.doc->natif.rectPapier.bottom, 842);
    // The whole sheet is printable, so the layout's content rectangle
    // (printable area less the margins) leaves the 5 mm once, not twice.
    const Rect &page = s.doc->natif.rectPage, &papier = s.doc->natif.rectPapier;
    EXPECT_EQ(std::vector<int>({page.top, page.left, page.bottom, page.right}),
              std::vector<int>({papier.top, papier.left, papier.bottom, papier.right}));
    ReglagesPartition *r = GetReglagesPartitionDocument(s.doc, kReglagesPrincipal);
    ASSERT_NE(r, nullptr);
    for (int k = 0; k < 4; k++)
        EXPECT_EQ(r->marges[k], 50) << k;
    int32_t ruptures = 0;
    const EltMesure *t = (const EltMesure *)*(*s.partition)->tablesMesures[0];
    for (int16_t b = 0; b < (*s.partition)->nbMesures; b++)
        ruptures += t[b].optionsBarre[0] + t[b].optionsBarre[2];
    EXPECT_EQ(ruptures, 0);
    InitMiseEnPageMusicXML(nullptr);
}

TEST(MiseEnPageMusicXML, PrintsMakePagesSystemsAndBreaks)
{
    Score s(12, 1);
    Arbre a("<score-partwise><defaults><scaling><millimeters>7.056</millimeters><tenths>40</tenths></scaling>"
            "<page-layout><page-width>1000</page-width><page-height>1500</page-height>"
            "<page-margins type='both'><left-margin>100</left-margin><right-margin>50</right-margin>"
            "<top-margin>70</top-margin><bottom-margin>70</bottom-margin></page-margins></page-layout>"
            "</defaults><p id='5' new-system='yes'/><p id='9' new-page='yes' page-number='2'/>"
            "<p id='9b' new-page='yes' page-number='3'/></score-partwise>");
    InitMiseEnPageMusicXML(s.doc);
    LitDefautsMusicXML(a.doc);
    float g = 0, d = 0;
    // Margins are in tenths of the scale: 100 x 0.1764 = 17.64 mm on the left and 50 x 0.1764 =
    // 8.82 mm on the right.
    GetFormatPageMusicXML(1, nullptr, nullptr, &g, nullptr, &d, nullptr);
    EXPECT_NEAR(g, 17.64f, 1e-3) << "both: odd pages too";
    EXPECT_NEAR(d, 8.82f, 1e-3);
    LitImpressionMusicXML(a["@p<id=5>"], 5, 0);
    ASSERT_EQ(GetNbPagesMusicXML(), 1);
    ASSERT_EQ(GetNbSystemesMusicXML(0), 2) << "bar 5 with no page yet: systems at 0 and 5";
    EXPECT_EQ(GetSystemeMusicXML(0, 0)->premiereMesure, 0);
    EXPECT_EQ(GetSystemeMusicXML(0, 1)->premiereMesure, 5);
    LitImpressionMusicXML(a["@p<id=9>"], 9, 0);
    testing::internal::CaptureStdout();
    // Bar 9 already starts a page, numbered 2. The same bar again with number 3 adds no page; it
    // prints a message, caught here, and changes the number.
    LitImpressionMusicXML(a["@p<id=9b>"], 9, 0);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Inconsistency in page numbers"), std::string::npos);
    ASSERT_EQ(GetNbPagesMusicXML(), 2);
    EXPECT_EQ(GetPageMusicXML(1)->numero, 3) << "the later number wins";
    AppliqueMiseEnPageMusicXML(s.doc);
    const EltMesure *t = (const EltMesure *)*(*s.partition)->tablesMesures[0];
    // A break is kept on the bar before it: the system that starts at bar 5 is seen on bar 4 and
    // the page that starts at bar 9 on bar 8. Option 0 is the system break and option 2 the page
    // break.
    EXPECT_EQ(t[4].optionsBarre[0], 1) << "system break after bar 4";
    EXPECT_EQ(t[8].optionsBarre[2], 1) << "page break after bar 8";
    EXPECT_EQ(t[11].optionsBarre[0] + t[11].optionsBarre[2], 0);
    // 1000 tenths are 176.4 mm, and at 2.83464567 points to the millimetre the sheet is 500 points
    // wide.
    EXPECT_EQ(s.doc->natif.rectPapier.right, (int16_t)(176.4 * 2.83464567 + 0.5));
    // The staff's band: 60 tenths of default distance give half of 10.584 mm
    // around a 7.056 mm staff; the page's first system stands 20 mm down.
    PorteeHdl q = s.Portee(0);
    // 4.72440945 to the millimetre is 120 to the inch. The band is 7.056 + 10.584 = 17.64 mm,
    // which gives 83 and, less one, 82. The system's shift below takes off the 5.292 mm of band
    // above the staff, so 14.708 mm gives 69.
    EXPECT_EQ(GetValeurEvth(q, kEvthHauteur, 0, 0) + GetBaseEvthPortee(q, kEvthHauteur),
              (int32_t)(17.64 * 4.72440945) - 1);
    EXPECT_EQ(GetValeurEvth(q, kEvthDecalageSysteme, 9, 9), (int32_t)((20 - 5.292) * 4.72440945));
    EXPECT_EQ(GetValeurEvth(q, kEvthMargeGauche, 5, 5), (int32_t)(5 * 4.72440945)) << "the 5 mm system indent";
    EXPECT_EQ(GetReglagesPartitionDocument(s.doc, kReglagesPrincipal)->retraitPremier, 50)
        << "the first system's indent goes to the page setup";
    EXPECT_EQ((*s.partition)->enteteGraveur.unitParoles, 22);
    InitMiseEnPageMusicXML(nullptr);
}

TEST(MiseEnPageMusicXML, StaffSizesAndBarWidths)
{
    // One tenth is given directly in millimetres, so a staff of 40 tenths is 5.08 or 7.056 mm. The
    // second is size 100, and 5.08 / 7.056 = 0.72 gives 72.
    struct {
        float echelle;
        int taille;
    } cas[] = {{0.127f, 72}, {0.1764f, 100}};
    for (auto &c : cas) {
        Score s(4, 1);
        char defauts[256];
        snprintf(defauts, sizeof defauts,
                 "<score-partwise><defaults><scaling><millimeters>%g</millimeters><tenths>1</tenths></scaling>"
                 "</defaults></score-partwise>",
                 c.echelle);
        Arbre a(defauts);
        InitMiseEnPageMusicXML(s.doc);
        LitDefautsMusicXML(a.doc);
        SetHauteurPorteeMusicXML(0, 1, 40);
        NouveauSystemeMusicXML(0);
        SetLargeurMesureMusicXML(1, 0.01f);
        SetLargeurMesureMusicXML(2, 1e7f);
        AppliqueMiseEnPageMusicXML(s.doc);
        EXPECT_EQ((*s.Portee(0))->taillePortee, c.taille) << c.echelle;
        EXPECT_EQ(GetEspacementMesure(s.partition, 1), 20) << "a tiny width: the smallest setting";
        EXPECT_EQ(GetEspacementMesure(s.partition, 2), 8000);
        InitMiseEnPageMusicXML(nullptr);
    }
}

TEST(MiseEnPageMusicXML, AppearanceReachesTheDrawingSettings)
{
    Score s(2, 1);
    Arbre a("<score-partwise><defaults><appearance><line-width type='stem'>20</line-width>"
            "<line-width type='Light Barline'>1.5</line-width><line-width type='heavy barline'>1</line-width>"
            "<other-appearance type='zelvor: ancient crochet rest'/></appearance></defaults></score-partwise>");
    InitApparenceMusicXML();
    InitMiseEnPageMusicXML(s.doc);
    LitDefautsMusicXML(a.doc);
    EXPECT_EQ(GetApparenceMusicXML()->hampe, 8) << "stems are clamped to 1..8";
    EXPECT_EQ(GetApparenceMusicXML()->barreEpaisse, 5) << "heavy bar lines to 5..25";
    AppliqueApparenceMusicXML(s.doc);
    float e = (*s.Portee(0))->interligneNonEchelle;
    // A staff that holds no usable line gap is taken at 7.6. Written as a negation, the test also
    // catches a value that is not a number.
    if (!(e > 0))
        e = 7.6f;
    const ReglagesGraphiques &r = (*s.partition)->reglagesGraphiques;
    // A width in tenths is scaled by the line gap and 0.54 and rounded. With a gap of 7.6 the
    // clamped stem of 8 gives 33 and the light bar line of 1.5 gives 6.
    EXPECT_EQ(r.ReglagesNotes[1], (int16_t)floor(8 * e * 0.54 + 0.5));
    EXPECT_EQ(r.ReglagesMesures[1], (int16_t)floor(1.5 * e * 0.54 + 0.5));
    EXPECT_EQ(r.AncienSoupir, 1);
    InitMiseEnPageMusicXML(nullptr);
}

// --- Directions ---------------------------------------------------------------

namespace {

void Direction(Score &s, const std::string &xml, int32_t position = 0, int32_t mesure = 0, int32_t divisions = 1)
{
    // The tree is handed to the Score before it is read: a wedge or octave shift stays open until
    // a later direction stops it, and what is pending points into this tree.
    s.arbres.push_back(std::make_unique<Arbre>(xml));
    EvenementMesureMusicXML ev = {0, mesure, position, (*s.arbres.back())["@direction"]};
    LitDirectionMusicXML(s.doc, s.mesures, &ev, divisions);
}

} // namespace

TEST(DirectionsMusicXML, DynamicsAndOctaveShifts)
{
    Score s(4, 1);
    Direction(s, "<direction><direction-type><dynamics><f/><p/></dynamics></direction-type></direction>");
    Direction(s, "<direction><direction-type><dynamics><other-dynamics>sfzp</other-dynamics></dynamics>"
                 "</direction-type></direction>");
    Direction(s, "<direction placement='above'><direction-type><dynamics><s/><f/><f/><f/><z/></dynamics>"
                 "</direction-type></direction>");
    Direction(s, "<direction><direction-type><octave-shift type='down' size='15'/></direction-type></direction>",
              0, 1);
    Direction(s, "<direction><direction-type><octave-shift type='stop' size='15'/></direction-type></direction>",
              0, 2);
    // Five directions leave four marks, as the stop only ends the shift already there. f and p
    // together have a kind of their own, 13; the mix s f f f z becomes kind 7 with its signs as
    // text, each after a $.
    auto n = s.Nuances(0);
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0].genre, 13) << "f + p: fp";
    EXPECT_EQ(n[0].fin - n[0].debut, 20160);
    EXPECT_EQ(n[1].genre, 7);
    EXPECT_STREQ(n[1].texte, "") << "only other-dynamics: no text";
    EXPECT_EQ(n[2].genre, 7);
    EXPECT_STREQ(n[2].texte, "$s$f$f$f$z");
    EXPECT_LT(n[2].haut, n[0].haut) << "above sits higher than below";
    EXPECT_EQ(n[3].genre, 20) << "down, size 15";
    EXPECT_EQ(n[3].debut, 161280);
    EXPECT_EQ(n[3].fin, 2 * 161280 - 2);
}

TEST(DirectionsMusicXML, WedgesPairByNumber)
{
    Score s(4, 1);
    // The two wedges overlap, 1 over bars 0 to 2 and 2 over bars 1 to 3, so only the number can
    // tell which one a stop closes; taking the last opened would swap their ends.
    Direction(s, "<direction><direction-type><wedge type='crescendo' number='1'/></direction-type></direction>", 0, 0);
    Direction(s, "<direction><direction-type><wedge type='diminuendo' number='2' spread='20'/></direction-type>"
                 "</direction>", 0, 1);
    Direction(s, "<direction><direction-type><wedge type='stop' number='1' spread='30'/></direction-type></direction>",
              0, 2);
    Direction(s, "<direction><direction-type><wedge type='stop' number='2'/></direction-type></direction>", 0, 3);
    testing::internal::CaptureStdout();
    // No wedge 7 is open, so the stop is reported on the standard output and must add no mark: the
    // count below stays 2.
    Direction(s, "<direction><direction-type><wedge type='stop' number='7'/></direction-type></direction>", 0, 3);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("Wedge inconsistency"), std::string::npos);
    auto n = s.Nuances(0);
    ASSERT_EQ(n.size(), 2u);
    EXPECT_EQ(n[0].genre, 1);
    EXPECT_EQ(n[0].debut, 0);
    EXPECT_EQ(n[0].fin, 2 * 161280);
    EXPECT_EQ(n[0].niveau, 50);
    EXPECT_EQ(n[0].niveauFin, 100);
    EXPECT_EQ(n[1].genre, 2);
    EXPECT_EQ(n[1].debut, 161280);
    EXPECT_EQ(n[1].fin, 3 * 161280);
}

TEST(DirectionsMusicXML, TempoMarks)
{
    Score s(4, 1);
    Direction(s, "<direction><direction-type><words>x</words></direction-type><sound tempo='96'/></direction>");
    Direction(s, "<direction><direction-type><metronome><beat-unit>quarter</beat-unit><beat-unit-dot/>"
                 "<per-minute>60</per-minute></metronome></direction-type></direction>", 0, 1);
    Direction(s, "<direction><direction-type><words>Allegro</words></direction-type><direction-type><metronome>"
                 "<beat-unit>half</beat-unit><per-minute>80</per-minute></metronome></direction-type></direction>",
              0, 2);
    Direction(s, "<direction><sound tempo='96'/></direction>", 0, 3);
    auto n = s.Nuances(0);
    ASSERT_EQ(n.size(), 4u);
    EXPECT_EQ(n[0].genre, 22);
    EXPECT_STREQ(n[0].texte, "x ") << "words without a beat: the words, no $T";
    // $T holds the place of the beat and its number, put after the words when both are there. The
    // unit is the beat's length: 40320 x 1.5 = 60480 for the dotted quarter, 80640 for the half,
    // and a quarter when only a sound tempo is given.
    EXPECT_EQ(n[1].uniteTemps, 60480) << "dotted quarter";
    EXPECT_NEAR(GetTempoCentiemes(&n[1]), 60, 0.01);
    EXPECT_STREQ(n[1].texte, "$T");
    EXPECT_STREQ(n[2].texte, "Allegro $T");
    EXPECT_EQ(n[2].uniteTemps, 80640);
    EXPECT_EQ(n[3].uniteTemps, 40320);
    EXPECT_NEAR(GetTempoCentiemes(&n[3]), 96, 0.01);
    EXPECT_STREQ(n[3].texte, "$T");
    EXPECT_EQ(n[2].style.face & 1, 0) << "plain words, a plain mark";
}

// Tempo words written bold ("Allegretto", font-weight bold) make a bold
// tempo mark.
TEST(DirectionsMusicXML, BoldTempoWordsMakeABoldMark)
{
    Score s(2, 1);
    Direction(s, "<direction><direction-type><words font-weight='bold'>Allegretto</words></direction-type>"
                 "<direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>100</per-minute></metronome>"
                 "</direction-type><sound tempo='100'/></direction>");
    auto n = s.Nuances(0);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_STREQ(n[0].texte, "Allegretto $T");
    // Bit 1 of face is bold. The metronome itself has no weight attribute here, so the mark takes
    // it from the words.
    EXPECT_EQ(n[0].style.face & 1, 1);
}

TEST(DirectionsMusicXML, JumpsRehearsalsAndPedals)
{
    Score s(6, 1);
    Direction(s, "<direction><direction-type><segno/></direction-type><sound segno='A'/></direction>", 0, 1);
    Direction(s, "<direction><direction-type><words>D.C.</words></direction-type>"
                 "<sound dacapo='yes' time-only='2'/></direction>", 0, 4);
    Direction(s, "<direction><direction-type><rehearsal>B</rehearsal></direction-type></direction>", 40320, 2);
    Direction(s, "<direction><direction-type><pedal type='start'/></direction-type></direction>", 0, 3);
    Direction(s, "<direction><direction-type><pedal type='stop'/></direction-type></direction>", 0, 5);
    Direction(s, "<direction><voice>9</voice><direction-type><pedal type='start'/></direction-type></direction>");
    // A second segno prints its number; the first shows none.
    Direction(s, "<direction><direction-type><segno/></direction-type><sound segno='C'/></direction>", 0, 5);
    // The marks are found by kind, not by position in the list, and the two segnos are told apart
    // by bar: the second was put on bar 5. An index left at -1 fails the checks before it is used.
    int32_t segno = -1, segno2 = -1, capo = -1;
    for (int16_t i = 0; i < GetNbRenvois(s.partition); i++) {
        const Renvoi *r = GetRenvoi(s.partition, i);
        if (r->genre == kRenvoiSegno && r->mesure == 5)
            segno2 = i;
        else if (r->genre == kRenvoiSegno)
            segno = i;
        if (r->genre == kRenvoiDaCapo)
            capo = i;
    }
    ASSERT_GE(segno, 0);
    ASSERT_GE(capo, 0);
    EXPECT_EQ(GetRenvoi(s.partition, (int16_t)segno)->mesure, 1);
    EXPECT_STREQ(GetRenvoi(s.partition, (int16_t)segno)->texte, "$S");
    ASSERT_GE(segno2, 0);
    EXPECT_STREQ(GetRenvoi(s.partition, (int16_t)segno2)->texte, "$S$N");
    EXPECT_EQ(GetRenvoi(s.partition, (int16_t)segno2)->cible, 1);
    EXPECT_EQ(GetRenvoi(s.partition, (int16_t)capo)->condition, 2);
    EXPECT_EQ(GetRenvoi(s.partition, (int16_t)capo)->nombre, 2);
    EXPECT_STREQ(GetRenvoi(s.partition, (int16_t)capo)->texte, "D.C.");
    ASSERT_EQ(GetNbMarquesNommees(s.doc), 1);
    const MarqueNommee &m = ((MarqueNommee *)*(*s.partition)->marquesNommees)[0];
    EXPECT_STREQ(m.nom, "B");
    EXPECT_EQ(m.mesure, 2);
    Direction(s, "<direction placement='above'><direction-type><words color='#FF0000' relative-x='10'>dolce</words>"
                 "</direction-type></direction>", 0, 1);
    PorteeHdl q = s.Portee(0);
    ASSERT_EQ((*q)->nbTextes, 1);
    const TextePortee &texte = ((TextePortee *)*(*q)->textes)[0];
    EXPECT_EQ(texte.debut, 161280);
    // The 8-bit FF of the attribute is widened to the full 16 bits, FFFF, not left at FF00.
    EXPECT_EQ(texte.style.couleur.red, 0xFFFF);
    EXPECT_EQ(texte.style.couleur.green, 0);
    EXPECT_EQ(texte.decalageGauche, 6) << "relative-x x 0.6";
    auto n = s.Nuances(0);
    ASSERT_EQ(n.size(), 2u) << "a direction of an unknown voice is dropped";
    EXPECT_EQ(n[0].genre, 23);
    EXPECT_EQ(n[1].genre, 24);
}

TEST(DirectionsMusicXML, HostileNumbersStayInRange)
{
    Score s(2, 1);
    // Offsets this large, either way, would carry a mark out of the two bars, and the last
    // direction comes with a divisions value of 0. Only the order of the times is checked: no
    // start before 0, and no end before its start.
    Direction(s, "<direction><direction-type><dynamics default-y='1e300'><f/></dynamics></direction-type>"
                 "<offset>2000000000</offset></direction>", 0, 1, 1);
    Direction(s, "<direction><direction-type><dynamics relative-x='nan' default-y='-1e9'><p/></dynamics>"
                 "</direction-type><offset>-2000000000</offset></direction>", 0, 0, 1);
    Direction(s, "<direction><direction-type><metronome><beat-unit>quarter</beat-unit><per-minute>1e40</per-minute>"
                 "</metronome></direction-type></direction>", 0, 0, 0);
    auto n = s.Nuances(0);
    ASSERT_EQ(n.size(), 3u);
    for (auto &d : n) {
        EXPECT_GE(d.debut, 0);
        EXPECT_GE(d.fin, d.debut);
    }
}

// --- Figured bass -------------------------------------------------------------

TEST(BasseChiffreeMusicXML, FiguresBecomeTextMarks)
{
    Score s(2, 1);
    // The notes start at 0, 40320 and 120960. Two figured basses go to time 0 and the third to
    // 60000, inside the second note, so the next start, 120960, takes it: that is element 2.
    AjouteElements(s.Portee(0), {{60, 40320, 0}, {62, 80640, 0}, {64, 40320, 0}});
    Arbre a("<r><figured-bass id='a'><figure><figure-number>6</figure-number></figure>"
            "<figure><figure-number>4</figure-number></figure></figured-bass>"
            "<figured-bass id='b' placement='above'><figure><prefix>sharp</prefix><bogus/></figure></figured-bass>"
            "<figured-bass id='c'><figure><figure-number>5</figure-number><extend type='continue'/></figure>"
            "</figured-bass></r>");
    testing::internal::CaptureStdout();
    ASSERT_TRUE(AjouteBasseChiffreeMusicXML(a["@figured-bass<id=a>"], 0, 0));
    ASSERT_TRUE(AjouteBasseChiffreeMusicXML(a["@figured-bass<id=b>"], 0, 0));
    ASSERT_TRUE(AjouteBasseChiffreeMusicXML(a["@figured-bass<id=c>"], 0, 60000));
    EXPECT_NE(testing::internal::GetCapturedStdout().find("ProcessFiguredBass: unknown kind [bogus]"),
              std::string::npos);
    ASSERT_EQ(GetNbBassesChiffreesMusicXML(), 3);
    // Stacked figures are joined by a newline, the sharp prefix is written as # and an extender
    // marked continue replaces its number, 5, by a line. The unknown bogus element is reported and
    // the rest of its figure kept.
    EXPECT_STREQ(GetBasseChiffreeMusicXML(0)->texte, "6\n4");
    EXPECT_STREQ(GetBasseChiffreeMusicXML(1)->texte, "#");
    EXPECT_STREQ(GetBasseChiffreeMusicXML(2)->texte, "_");
    // The collected basses become marks on the notes first and are freed after; the checks below
    // then read the marks' own text, not the list.
    XMLApplyFiguredBass(s.doc, 0, false);
    LibereBassesChiffreesMusicXML();
    AttributsElement *premier = GetAttributsElementIndex(s.Portee(0), 0);
    ASSERT_NE(premier, nullptr);
    ASSERT_EQ(GetNbMarques(premier->marques), 2);
    const MarqueElement *m = (const MarqueElement *)*premier->marques;
    EXPECT_EQ(m[0].genre, 99);
    EXPECT_EQ((int8_t)m[0].octetA, -8);
    EXPECT_EQ((int8_t)m[1].octetA, 4) << "the second 12 to the right";
    EXPECT_EQ((int8_t)m[0].octetB, -12);
    EXPECT_EQ(m[1].placement, 128);
    EXPECT_EQ((int8_t)m[1].octetB, 0) << "above, one line";
    EXPECT_STREQ((const char *)m[0].donnees, "6\n4");
    EXPECT_EQ(m[0].valeur, 12);
    AttributsElement *suivant = GetAttributsElementIndex(s.Portee(0), 2);
    ASSERT_NE(suivant, nullptr) << "no note starts at 60000: the next one takes it";
    EXPECT_EQ(GetNbMarques(suivant->marques), 1);
}

}  // namespace bre_music_xml_import_test
