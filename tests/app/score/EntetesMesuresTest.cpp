// Bar header widths, line-start and courtesy headers.
#include "EntetesMesures.h"

#include "ElementsTestSupport.h"
#include "MesuresPortee.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "TablesMesures.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace entetes_mesures_test {

namespace {

// Builds a key whose display option says how the previous key is cancelled; the default, 2, shows
// naturals when accidentals are dropped.
Tonalite Armure(int16_t numero, int32_t annulation = 2)
{
    Tonalite t;
    InitTonalite(numero, 1, &t);
    t.optionAffichage = annulation;
    return t;
}

// The sharp keys here are numbered by their count of sharps, but F major, with one flat, is 8, so
// the numbers cannot be compared as accidental counts.
const int16_t kDo = 0, kRe = 2, kLa = 3, kFa = 8;

// Four 4/4 bars and one visible standard staff, measured at 72 dots per inch. The resolution is
// global: the constructor saves it and the destructor restores it, so widths measured elsewhere
// are not affected.
struct Score {
    int16_t resolution;
    PartitionHdl partition;
    PorteeHdl portee;
    Score()
    {
        resolution = GetResolution();
        SetResolution(72);
        partition = PartitionAvecMesures(std::vector<std::pair<int16_t, int16_t>>(4, {4, 4}));
        portee = NouvellePortee(partition, kPorteeStandard);
        (*portee)->visible = 1;
        // The score's graphic setup made current, as the layout update and
        // the staff drawing make it.
        CopieReglagesGraphiques(partition);
    }
    ~Score()
    {
        DisposePartition(partition);
        SetResolution(resolution);
    }
    // Writes a bar record without a clef of its own: style selects the parts drawn at the bar and
    // annonce those announced as a courtesy. The layout is only marked stale, so a stored width is
    // not valid until the update runs.
    void Record(PorteeHdl p, int16_t mesure, int16_t cle, uint32_t style, uint32_t annonce = 0)
    {
        Tonalite t = Armure(cle);
        EcritMesurePortee(p, mesure, &t, nullptr, style, annonce, kPasDAttributs);
        MarqueMiseAJourPartition(partition, kMajLayout);
    }
    int32_t LargeurTable(int16_t b)
    {
        // Runs the pending layout update before reading, otherwise the table would still hold the
        // width from before the last record.
        ExecuteMiseAJourPartition(partition, kMajLayout);
        return ((EltMesure *)*(*partition)->tablesMesures[0])[b].largeurEntete;
    }
};

// Copies out the whole table of header spacings and returns one entry, so the expected widths
// follow the spacings in force rather than fixed numbers.
int16_t E(int k)
{
    int16_t e[kNbEspacementsEntete];
    GetEspacementsEntete(e);
    return e[k];
}

} // namespace

TEST(EntetesMesures, KeyChangeGlyphsFollowTheCancellationStyle)
{
    struct Cas {
        int16_t avant, apres;
        int32_t style;
        int16_t glyphes;
        bool naturels;
    } cas[] = {
        {kRe, kFa, 2, 3, true},  // naturals on C and F, the flat on B
        {kRe, kFa, 1, 3, true},
        {kRe, kFa, 0, 1, false}, // the new key only
        {kRe, kLa, 2, 3, false}, // the kept sharps are redrawn, G is new
        {kRe, kLa, 1, 3, false},
    };
    for (const Cas &c : cas) {
        const Tonalite avant = Armure(c.avant), apres = Armure(c.apres, c.style);
        // Starts from the opposite of the expected answer, so a call that never writes the flag
        // fails.
        Boolean naturels = !c.naturels;
        EXPECT_EQ(CompteAlterationsEntete(&apres, &avant, &naturels), c.glyphes) << c.avant << "->" << c.apres;
        EXPECT_EQ((bool)naturels, c.naturels) << c.avant << "->" << c.apres << " style " << c.style;
    }
    const Tonalite la = Armure(kLa);
    // Without a previous key there is nothing to cancel, so A major counts its three sharps. The
    // flag pointer may be null too.
    EXPECT_EQ(CompteAlterationsEntete(&la, nullptr, nullptr), 3);
}

TEST(EntetesMesures, StaffHeaderWidthAddsTheSelectedParts)
{
    Score s;
    const int16_t taille = (int16_t)(*s.portee)->taillePortee;
    // The accidental width is the staff size divided by 12 in whole numbers, so a smaller staff
    // would give zero and the sums below would check nothing.
    ASSERT_GE(taille, 12);
    const Tonalite doMajeur = Armure(kDo), re = Armure(kRe), fa = Armure(kFa, 2);
    SignatureMesure sig;
    InitSignatureMesure(&sig, 3, 4);
    // No accidental: one unit.
    EXPECT_EQ(LargeurEnteteMesurePortee(s.portee, &doMajeur, nullptr, kStyleTonalite, &sig), 1);
    SetResolution(144);
    // The one-unit width of a key without accidentals scales with the resolution: 1 at 72, 2 at
    // 144.
    EXPECT_EQ(LargeurEnteteMesurePortee(s.portee, &doMajeur, nullptr, kStyleTonalite, &sig), 2);
    SetResolution(72);
    // D to F draws three glyphs, two naturals and a flat, hence three widths and two gaps, plus
    // the extra space for naturals. The division comes first: a size of 28 gives 28 / 12 = 2, then
    // 6, not 7.
    const int32_t armure = E(kEspaceAvantArmure) + taille / 12 * 3 + 2 * E(kEspaceEntreAlterations) +
                           E(kEspaceBecarres) + E(kEspaceApresArmure) + 1;
    EXPECT_EQ(LargeurEnteteMesurePortee(s.portee, &fa, &re, kStyleTonalite, &sig), armure);
    const int32_t cle = E(kEspaceAvantCle) + LargeurTexteMusique("&", taille) - 3;
    EXPECT_EQ(LargeurEnteteMesurePortee(s.portee, &fa, &re, kStyleCle, &sig), cle);
    // The two numbers are stacked, so only the wider one counts.
    const int32_t chiffrage = E(kEspaceAvantChiffrage) +
                              std::max(LargeurTexteMusique("3", taille), LargeurTexteMusique("4", taille)) +
                              E(kEspaceApresChiffrage);
    EXPECT_EQ(LargeurEnteteMesurePortee(s.portee, &fa, &re, kStyleSignature, &sig), chiffrage);
    // The parts stand side by side, so the full header is the plain sum, with no spacing shared
    // between them.
    EXPECT_EQ(LargeurEnteteMesurePortee(s.portee, &fa, &re, kStyleCle | kStyleTonalite | kStyleSignature, &sig),
              cle + armure + chiffrage);
}

TEST(EntetesMesures, TheBarLayoutStoresTheWidestHeaderOfTheStavesThatDrawOne)
{
    Score s;
    s.Record(s.portee, 0, kDo, kStyleCle | kStyleTonalite);
    s.Record(s.portee, 2, kRe, kStyleTonalite);
    const int32_t largeur = LargeurEnteteMesure(s.partition, false, 2);
    const Tonalite doMajeur = Armure(kDo), re = Armure(kRe);
    SignatureMesure sig;
    GetSignatureMesure(s.partition, 2, &sig);
    // The previous key comes from the record at bar 0, since bar 1 has none, so the width is that
    // of C major going to D major.
    EXPECT_EQ(largeur, LargeurEnteteMesurePortee(s.portee, &re, &doMajeur, kStyleTonalite, &sig));
    // A width of 1 would mean a key without accidentals, so more than 1 shows that the sharps were
    // counted.
    EXPECT_GT(largeur, 1);
    EXPECT_EQ(s.LargeurTable(2), largeur);
    EXPECT_EQ(s.LargeurTable(1), 0);
    // A wider header on a second staff wins; dependent and drum staves
    // draw none.
    PorteeHdl autre = NouvellePortee(s.partition, kPorteeStandard);
    (*autre)->visible = 1;
    s.Record(autre, 2, kLa, kStyleCle | kStyleTonalite);
    const int32_t large = LargeurEnteteMesure(s.partition, false, 2);
    // The second staff adds a clef and has one more sharp. Below, it is made dependent, then a
    // drum staff, then hidden, with the earlier setting put back each time, so each condition
    // alone must bring the width back to the first staff's.
    EXPECT_GT(large, largeur);
    (*autre)->dependance = 1;
    EXPECT_EQ(LargeurEnteteMesure(s.partition, false, 2), largeur);
    (*autre)->dependance = 0;
    (*autre)->type = kPorteeBatterie;
    EXPECT_EQ(LargeurEnteteMesure(s.partition, false, 2), largeur);
    (*autre)->type = kPorteeStandard;
    (*autre)->visible = 0;
    EXPECT_EQ(LargeurEnteteMesure(s.partition, false, 2), largeur);
    EXPECT_TRUE(IsEnteteMesure(s.partition, 2));
    EXPECT_FALSE(IsEnteteMesure(s.partition, 1));
}

TEST(EntetesMesures, BarZeroHasNoCourtesyWidth)
{
    Score s;
    // Bar 0 asks for a courtesy key as well, yet its width stays 0: a courtesy header goes at the
    // end of the line before, and no line precedes the first bar.
    s.Record(s.portee, 0, kRe, kStyleCle | kStyleTonalite, kStyleTonalite);
    s.Record(s.portee, 2, kFa, kStyleTonalite, kStyleTonalite);
    EXPECT_EQ(LargeurEnteteAnnonce(s.partition, 0), 0);
    const Tonalite re = Armure(kRe), fa = Armure(kFa);
    SignatureMesure sig;
    GetSignatureMesure(s.partition, 2, &sig);
    // The courtesy header is measured like the bar's own header, with the key it replaces, so D to
    // F includes the naturals.
    EXPECT_EQ(LargeurEnteteAnnonce(s.partition, 2), LargeurEnteteMesurePortee(s.portee, &fa, &re, kStyleTonalite, &sig));
    EXPECT_EQ(LargeurEnteteAnnonce(s.partition, 1), 0);
    EXPECT_TRUE(IsAnnonceMesure(s.partition, 2));
    EXPECT_FALSE(IsAnnonceMesure(s.partition, 1));
}

TEST(EntetesMesures, ALineStartShowsTheClefAndKeyInForce)
{
    Score s;
    Tonalite t, avant;
    Cle cle;
    // Both flags start true, so the answer for a staff without records has to be written, not just
    // left alone.
    Boolean avecTonalite = true, avecCle = true;
    GetEnteteDebutLigne(s.portee, 3, &t, &avant, &avecTonalite, &cle, &avecCle);
    if ((*s.portee)->nbMesuresPortee == 0) {
        EXPECT_FALSE(avecTonalite);
        EXPECT_FALSE(avecCle);
    }
    s.Record(s.portee, 0, kDo, kStyleCle | kStyleTonalite);
    s.Record(s.portee, 2, kRe, kStyleTonalite);
    GetEnteteDebutLigne(s.portee, 3, &t, &avant, &avecTonalite, &cle, &avecCle);
    EXPECT_TRUE(avecTonalite);
    EXPECT_TRUE(avecCle);
    EXPECT_EQ(GetNumeroTonalite(&t), kRe);
    // Bar 3 has no record and D was already in force before it, so both keys are the same and the
    // line start has nothing to cancel. At bar 2, where the change happens, the previous key is
    // still C.
    EXPECT_EQ(GetNumeroTonalite(&avant), kRe);
    GetEnteteDebutLigne(s.portee, 2, &t, &avant, &avecTonalite, &cle, &avecCle);
    EXPECT_EQ(GetNumeroTonalite(&t), kRe);
    EXPECT_EQ(GetNumeroTonalite(&avant), kDo);
    // The displayed key only changes at records that draw one.
    s.Record(s.portee, 3, kLa, kStyleCle);
    GetTonaliteAfficheePortee(s.portee, 3, &t);
    EXPECT_EQ(GetNumeroTonalite(&t), kRe);
}

}  // namespace entetes_mesures_test
