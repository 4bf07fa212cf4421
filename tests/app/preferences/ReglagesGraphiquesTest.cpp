// Graphic setup: golden bytes of the factory block, round trips in the
// versions around each guard, the read rules that repair older blocks,
// "GraphicSetup.cfg" (round trip, cut-short files, a failed save), the
// score's copy in the native score block, and the current copy with the
// minimum printed thicknesses.
#include "ReglagesGraphiques.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BrePartitionNatif.h"
#include "FichierNatifTestSupport.h"
#include "FontRegistry.h"
#include "Resources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace reglages_graphiques_test {

namespace {

bool Egaux(const ReglagesGraphiques &a, const ReglagesGraphiques &b) { return memcmp(&a, &b, sizeof a) == 0; }

ReglagesGraphiques Usine()
{
    ReglagesGraphiques r;
    InitReglagesGraphiques(&r);
    return r;
}

// A style is stored with its font's name and read back through that name,
// so the fonts the test styles use are installed under their numbers.
void InstallePoliceNumero(int16_t police)
{
    static TeloFontRec rec;
    memset(&rec, 0, sizeof rec);
    rec.id = (uint16_t)police;
    snprintf(rec.name, sizeof rec.name, "Test Font %d", (int)police);
    TeloAddFont(&rec);
}

StyleTexte Style(int16_t police, int16_t taille, uint16_t rouge)
{
    InstallePoliceNumero(police);
    StyleTexte s = {};
    s.police = police;
    s.face = 1;
    s.taille = taille;
    s.couleur.red = rouge;
    return s; // the spare word is stored only from 0x9961
}

// Every field off its factory value, within what the block stores: bytes
// for the single-byte fields, non-zero where a stored 0 would be repaired.
ReglagesGraphiques Distinct()
{
    ReglagesGraphiques r;
    memset(&r, 0, sizeof r);
    r.Initialise = 1;
    r.octetReserve = 7;
    r.IsAlterationSurToutOctave = 1;
    r.AncienSoupir = 1;
    r.OptionOrthographe = 1;
    r.optionReservee = 9;
    int16_t v = 200;
    auto remplit = [&v](int16_t *t, int n) {
        for (int i = 0; i < n; i++)
            t[i] = v++;
    };
    remplit(r.ReglagesTetes, 3);
    remplit(r.ReglagesSymboles, 6);
    remplit(r.ReglagesMesures, 7);
    remplit(r.ReglagesPortees, 7);
    remplit(r.ReglagesNotes, 7);
    remplit(r.ReglagesNumeroCase, 6);
    remplit(r.ReglagesNumero, 5);
    remplit(r.ReglagesLignes, 4);
    r.ReglagesLignes[1] = 250; // stored as bytes
    r.ReglagesLignes[2] = 5;
    remplit(r.ReglagesParoles, 7);
    remplit(r.ReglagesTablature, 4);
    remplit(r.ReglagesLiaisons[0], 8);
    remplit(r.ReglagesLiaisons[1], 8);
    r.ReglagesLiaisons[0][0] = 11; // stored as bytes
    r.ReglagesLiaisons[0][1] = 12;
    r.ReglagesLiaisons[1][0] = 13;
    r.ReglagesLiaisons[1][1] = 14;
    remplit(r.ReglagesEffets, 2);
    remplit(r.FormeLiaison, 3);
    remplit(r.ReglagesAccords, 7);
    remplit(r.ReglagesTempo, 2);
    remplit(r.ReglagesGroupes, 4);
    remplit(r.ReglagesSoufflets, 2);
    remplit(r.ReglagesBatterie, 4);
    remplit(r.ReglagesAmbitus, 3);
    r.StyleNumeroCase = Style(21, 9, 1);
    r.StyleNumero = Style(22, 10, 2);
    r.StyleAccords = Style(23, 11, 3);
    r.StyleAccordsSecond = Style(24, 13, 4);
    r.OptionSoufflets = 0;
    r.JoindreParties = 0;
    r.ExtendParts = 0;
    r.OptionBatterie = 0;
    r.AfficheAmbitus = 1;
    r.StyleTraitAmbitus = -3; // its low 16 bits are stored, sign-extended back
    for (int i = 0; i < 8; i++)
        r.CouleursReglages[i] = (int16_t)(250 - i);
    return r;
}

Octets Ecrit(uint16_t version, const ReglagesGraphiques &r)
{
    return EcritOctets(version, [&] { EcritReglagesGraphiques(&r); });
}

// Reads a block into a factory record; -1 when the reader ran out of data.
int32_t Lit(const Octets &o, uint16_t version, ReglagesGraphiques *r)
{
    *r = Usine();
    return LitOctetsAvec(o, version, [&] { EXPECT_TRUE(LitReglagesGraphiques(r)); });
}

void Ajoute(Octets *o, std::initializer_list<int> octets)
{
    for (int b : octets)
        o->push_back((uint8_t)b);
}

void AjouteShorts(Octets *o, std::initializer_list<int> valeurs)
{
    for (int v : valeurs)
        Ajoute(o, {(v >> 8) & 0xFF, v & 0xFF});
}

// A text style at 0x9960: font, an empty font name, a zero byte, the face,
// the size as a float, the colour.
void AjouteStyle(Octets *o, int16_t police, uint32_t tailleFloat)
{
    AjouteShorts(o, {police});
    Ajoute(o, {0, 0, 0});
    AjouteShorts(o, {(int)(tailleFloat >> 16), (int)(tailleFloat & 0xFFFF)});
    AjouteShorts(o, {0, 0, 0});
}

// The factory block at 0x9960, field by field from the layout (265 bytes).
TEST(ReglagesGraphiques, FactoryBlockGoldenBytes)
{
    int16_t police = 0; // the chord font, 0 when it is not installed
    GetFNum((const unsigned char *)"\x09Re Zuveze", &police);
    Octets o;
    Ajoute(&o, {0, 0, 1});                                   // spare, accidentals, joined endings
    AjouteShorts(&o, {0, 4, 35, 12, 12, 12, 24, 0});         // heads, symbols 1-5
    AjouteShorts(&o, {14, 3, 9, 8, 2, 2});                   // bar lines 1-6
    AjouteShorts(&o, {4, 2, 2, 2, 5, 1});                    // staves 1-6
    AjouteShorts(&o, {60, 3, 16, 0});                        // notes 1-2, boxed number 1-2
    AjouteShorts(&o, {0, 16, 8, 32, 0, 0, 0, 32, 100, 3});   // boxed 3-6, number, line 1
    Ajoute(&o, {0, 3});                                      // lines 3rd then 2nd, as bytes
    AjouteShorts(&o, {3, 4, 4, 4, 4, 4, 1, 120, 3, 3, 3, 2}); // line 4, lyrics, tablature
    for (int i = 0; i < 2; i++) {
        Ajoute(&o, {0, 10});                                 // slur 2nd, 1st
        AjouteShorts(&o, {0, 0, 0, 0, 0, 0});
    }
    AjouteShorts(&o, {7, 10, 2, 3, 100, 80, 60, 100, 100}); // marks, chords
    AjouteStyle(&o, police, 0x41400000);                     // chord style, 12.0
    AjouteShorts(&o, {4, 2, 30, 0, 10, 4});                  // tempo, groups
    AjouteShorts(&o, {100, 0, 2, 2, 25, 40, 50});            // symbol 6, note 3, staff 7, note 4, slur shape
    Ajoute(&o, {0, 0});                                      // no boxed-number or number style
    AjouteShorts(&o, {2, 6});                                // notes 5, 6
    Ajoute(&o, {0});                                         // old quarter rest
    AjouteShorts(&o, {0, 3, 6, 6, 2});                       // bar line 7, drum values
    Ajoute(&o, {0});                                         // spelling
    AjouteShorts(&o, {3});                                   // hairpin thickness
    AjouteStyle(&o, police, 0x41400000);                     // second chord style, 12.0
    Ajoute(&o, {1});                                         // extended endings
    AjouteShorts(&o, {0, 32, 0, 12, 2});                     // range style, 2nd, 3rd, 1st; note 7
    Ajoute(&o, {0, 0, 1});                                   // spare option, range, drum switch
    AjouteShorts(&o, {75});                                  // hairpin shape
    Ajoute(&o, {1, 235, 35, 225, 17, 96, 239, 229, 95});     // colour flag and indices
    Ajoute(&o, {0});                                         // hairpin switch on, stored inverted
    o.insert(o.end(), 20, 0);
    ASSERT_EQ(o.size(), 265u);
    EXPECT_EQ(Ecrit(0x9960, Usine()), o);
}

TEST(ReglagesGraphiques, RoundTripsAroundEachVersionGuard)
{
    const ReglagesGraphiques ecrit = Distinct();
    const ReglagesGraphiques usine = Usine();
    size_t tailleAvant = 0;
    for (uint16_t version : {0x0920, 0x0962, 0x0963, 0x9630, 0x9631, 0x9700, 0x9701, 0x9930, 0x9960}) {
        SCOPED_TRACE(version);
        const Octets o = Ecrit(version, ecrit);
        EXPECT_GE(o.size(), tailleAvant);
        tailleAvant = o.size();
        ReglagesGraphiques lu;
        EXPECT_EQ(Lit(o, version, &lu), 0);
        // What the version does not carry keeps the factory value.
        ReglagesGraphiques attendu = ecrit;
        if (version <= 0x0962)
            memcpy(attendu.ReglagesBatterie, usine.ReglagesBatterie, sizeof usine.ReglagesBatterie);
        if (version <= 0x9630)
            attendu.StyleAccordsSecond = usine.StyleAccordsSecond;
        if (version <= 0x9700) {
            attendu.StyleTraitAmbitus = usine.StyleTraitAmbitus;
            memcpy(attendu.ReglagesAmbitus, usine.ReglagesAmbitus, sizeof usine.ReglagesAmbitus);
        }
        EXPECT_TRUE(Egaux(lu, attendu));
    }
}

// One read rule: a change to the written record, or to the written bytes
// (offsets from the end of the block), and what reads back.
struct RegleLecture {
    const char *nom;
    uint16_t version;
    void (*prepare)(ReglagesGraphiques *);
    void (*altere)(Octets *);
    void (*verifie)(const ReglagesGraphiques &);
};

const RegleLecture kRegles[] = {
    {"symbol 6th 0 reads 100", 0x9960, [](ReglagesGraphiques *r) { r->ReglagesSymboles[5] = 0; }, nullptr,
     [](const ReglagesGraphiques &r) { EXPECT_EQ(r.ReglagesSymboles[5], 100); }},
    {"note 5th and 6th 0 read 2 and 6", 0x9960,
     [](ReglagesGraphiques *r) { r->ReglagesNotes[4] = r->ReglagesNotes[5] = 0; }, nullptr,
     [](const ReglagesGraphiques &r) {
         EXPECT_EQ(r.ReglagesNotes[4], 2);
         EXPECT_EQ(r.ReglagesNotes[5], 6);
     }},
    {"slur shape 0, 0 resets all three", 0x9960,
     [](ReglagesGraphiques *r) {
         r->FormeLiaison[0] = r->FormeLiaison[1] = 0;
         r->FormeLiaison[2] = 99;
     },
     nullptr,
     [](const ReglagesGraphiques &r) {
         EXPECT_EQ(r.FormeLiaison[0], 25);
         EXPECT_EQ(r.FormeLiaison[1], 40);
         EXPECT_EQ(r.FormeLiaison[2], 50);
     }},
    {"slur shape with one 0 stays", 0x9960, [](ReglagesGraphiques *r) { r->FormeLiaison[0] = 0; }, nullptr,
     [](const ReglagesGraphiques &r) {
         EXPECT_EQ(r.FormeLiaison[0], 0);
         EXPECT_EQ(r.FormeLiaison[1], Distinct().FormeLiaison[1]);
     }},
    {"hairpin 0 from 0x9930 is kept", 0x9930, [](ReglagesGraphiques *r) { r->ReglagesSoufflets[0] = 0; }, nullptr,
     [](const ReglagesGraphiques &r) { EXPECT_EQ(r.ReglagesSoufflets[0], 0); }},
    {"hairpin 0 before 0x9930 keeps the default", 0x992F,
     [](ReglagesGraphiques *r) { r->ReglagesSoufflets[0] = 0; }, nullptr,
     [](const ReglagesGraphiques &r) { EXPECT_EQ(r.ReglagesSoufflets[0], 3); }},
    {"negative hairpin keeps the default", 0x9960, [](ReglagesGraphiques *r) { r->ReglagesSoufflets[0] = -2; },
     nullptr, [](const ReglagesGraphiques &r) { EXPECT_EQ(r.ReglagesSoufflets[0], 3); }},
    {"hairpin shape 0 keeps the default", 0x9960, [](ReglagesGraphiques *r) { r->ReglagesSoufflets[1] = 0; },
     nullptr, [](const ReglagesGraphiques &r) { EXPECT_EQ(r.ReglagesSoufflets[1], 75); }},
    {"colour flag 0 skips the indices", 0x9960, nullptr,
     [](Octets *o) {
         (*o)[o->size() - 30] = 0;
         (*o)[o->size() - 29] = 1;
     },
     [](const ReglagesGraphiques &r) {
         EXPECT_EQ(memcmp(r.CouleursReglages, Usine().CouleursReglages, sizeof r.CouleursReglages), 0);
         EXPECT_EQ(r.OptionSoufflets, 0); // the byte after the indices is still read in step
     }},
    {"hairpin switch is stored inverted", 0x9960, [](ReglagesGraphiques *r) { r->OptionSoufflets = 1; },
     [](Octets *o) {
         EXPECT_EQ((*o)[o->size() - 21], 0);
         (*o)[o->size() - 21] = 1;
     },
     [](const ReglagesGraphiques &r) { EXPECT_EQ(r.OptionSoufflets, 0); }},
    {"only styles naming a font are stored", 0x9960,
     [](ReglagesGraphiques *r) { r->StyleNumeroCase.police = 0; }, nullptr,
     [](const ReglagesGraphiques &r) {
         EXPECT_EQ(r.StyleNumeroCase.police, 0);
         EXPECT_EQ(r.StyleNumeroCase.taille, 0); // the factory style, not the written one
         EXPECT_EQ(r.StyleNumero.police, 22);
     }},
    {"a read sets the filled flag", 0x9960, [](ReglagesGraphiques *r) { r->Initialise = 0; }, nullptr,
     [](const ReglagesGraphiques &r) { EXPECT_EQ(r.Initialise, 1); }},
};

TEST(ReglagesGraphiques, ReadRulesRepairOlderBlocks)
{
    for (const RegleLecture &regle : kRegles) {
        SCOPED_TRACE(regle.nom);
        ReglagesGraphiques ecrit = Distinct();
        if (regle.prepare)
            regle.prepare(&ecrit);
        Octets o = Ecrit(regle.version, ecrit);
        if (regle.altere)
            regle.altere(&o);
        ReglagesGraphiques lu;
        EXPECT_EQ(Lit(o, regle.version, &lu), 0);
        regle.verifie(lu);
    }
}

TEST(ReglagesGraphiques, TruncatedBlockFailsCleanly)
{
    const Octets o = Ecrit(0, Distinct());
    for (size_t n = 0; n < o.size(); n += 7) {
        const Octets coupe(o.begin(), o.begin() + (long)n);
        ReglagesGraphiques lu;
        EXPECT_EQ(Lit(coupe, 0, &lu), -1) << n;
    }
}

// ---------------------------------------------------------------------------
// "GraphicSetup.cfg"

std::string CheminCfg() { return std::string(GetDossierReglages()) + "GraphicSetup.cfg"; }

Octets LitFichier(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void EcritFichier(const std::string &chemin, const Octets &o)
{
    std::ofstream f(chemin, std::ios::binary | std::ios::trunc);
    f.write((const char *)o.data(), (std::streamsize)o.size());
}

// Names in the settings folder that start with the file's name.
int FichiersReglages()
{
    int n = 0;
    DIR *d = opendir(GetDossierReglages());
    while (struct dirent *e = d ? readdir(d) : nullptr)
        n += strncmp(e->d_name, "GraphicSetup.cfg", 16) == 0;
    if (d)
        closedir(d);
    return n;
}

TEST(FichierReglagesGraphiques, MissingFileLeavesTheFactoryValues)
{
    memset(&ReglagesGraphiquesDefaut, 0x55, sizeof ReglagesGraphiquesDefaut);
    LitFichierReglagesGraphiques();
    EXPECT_TRUE(Egaux(ReglagesGraphiquesDefaut, Usine()));
}

TEST(FichierReglagesGraphiques, RoundTripThroughTheSettingsFolder)
{
    ReglagesGraphiquesDefaut = Distinct();
    ASSERT_TRUE(EcritFichierReglagesGraphiques());
    // The current version, big-endian, then the block of that version.
    Octets attendu = {0x99, 0x60};
    const Octets bloc = Ecrit(0x9960, Distinct());
    attendu.insert(attendu.end(), bloc.begin(), bloc.end());
    EXPECT_EQ(LitFichier(CheminCfg()), attendu);
    EXPECT_EQ(FichiersReglages(), 1); // nothing left beside it

    ReglagesGraphiquesDefaut = Usine();
    LitFichierReglagesGraphiques();
    EXPECT_TRUE(Egaux(ReglagesGraphiquesDefaut, Distinct()));

    // A file of an older version reads with that version's layout.
    Octets ancien = {0x09, 0x62};
    const Octets blocAncien = Ecrit(0x0962, Distinct());
    ancien.insert(ancien.end(), blocAncien.begin(), blocAncien.end());
    EcritFichier(CheminCfg(), ancien);
    LitFichierReglagesGraphiques();
    EXPECT_EQ(ReglagesGraphiquesDefaut.ReglagesBatterie[0], 3);
    EXPECT_EQ(ReglagesGraphiquesDefaut.ReglagesTetes[0], Distinct().ReglagesTetes[0]);
}

TEST(FichierReglagesGraphiques, FileCutShortLeavesTheFactoryValues)
{
    ReglagesGraphiquesDefaut = Distinct();
    ASSERT_TRUE(EcritFichierReglagesGraphiques());
    const Octets entier = LitFichier(CheminCfg());
    for (size_t n = 0; n < entier.size(); n += 5) {
        EcritFichier(CheminCfg(), Octets(entier.begin(), entier.begin() + (long)n));
        ReglagesGraphiquesDefaut = Distinct();
        LitFichierReglagesGraphiques();
        EXPECT_TRUE(Egaux(ReglagesGraphiquesDefaut, Usine())) << n;
    }
}

TEST(FichierReglagesGraphiques, FailedSaveWarnsAndLeavesNothingBehind)
{
    // A folder in the file's place cannot be replaced by a file.
    ASSERT_EQ(mkdir(CheminCfg().c_str(), 0700), 0);
    RemetAZeroRapportsErreurs();
    ReglagesGraphiquesDefaut = Usine();
    EXPECT_FALSE(EcritFichierReglagesGraphiques());
    EXPECT_EQ(GetNbRapportsErreurs(), 1);
    EXPECT_NE(strstr(GetDernierRapportErreur(), "for writing"), nullptr);
    EXPECT_EQ(FichiersReglages(), 1);
    rmdir(CheminCfg().c_str());
}

// ---------------------------------------------------------------------------
// The score's copy

TEST(ReglagesGraphiquesPartition, NewScoresTakeTheDefaultAndTheScoreBlockCarriesIt)
{
    ReglagesGraphiquesDefaut = Distinct();
    PartitionHdl partition = NouvellePartition(nullptr);
    EXPECT_TRUE(Egaux((*partition)->reglagesGraphiques, Distinct()));
    ReglagesGraphiquesDefaut = Usine();

    const Octets o = EcritOctets(0, [&] { EXPECT_EQ(EcritPartitionNatif(partition, false, 0), 1); });
    PartitionHdl lue = NouvellePartition(nullptr);
    EXPECT_EQ(LitOctetsAvec(o, 0, [&] { EXPECT_EQ(LitPartitionNatif(nullptr, lue, false), 1); }), 0);
    EXPECT_TRUE(Egaux((*lue)->reglagesGraphiques, Distinct()));
    DisposePartition(lue);

    // The oldest version still written, 0x0960, carries the block without
    // the drum values, the second chord style and the pitch-range values,
    // which keep the default the new score received.
    const Octets ancien = EcritOctets(0x0960, [&] { EXPECT_EQ(EcritPartitionNatif(partition, false, 0), 1); });
    lue = NouvellePartition(nullptr);
    EXPECT_EQ(LitOctetsAvec(ancien, 0x0960, [&] { EXPECT_EQ(LitPartitionNatif(nullptr, lue, false), 1); }), 0);
    ReglagesGraphiques attendu = Distinct();
    const ReglagesGraphiques usine = Usine();
    memcpy(attendu.ReglagesBatterie, usine.ReglagesBatterie, sizeof attendu.ReglagesBatterie);
    attendu.StyleAccordsSecond = usine.StyleAccordsSecond;
    attendu.StyleTraitAmbitus = usine.StyleTraitAmbitus;
    memcpy(attendu.ReglagesAmbitus, usine.ReglagesAmbitus, sizeof attendu.ReglagesAmbitus);
    EXPECT_TRUE(Egaux((*lue)->reglagesGraphiques, attendu));
    DisposePartition(lue);
    DisposePartition(partition);
}

TEST(ReglagesGraphiquesPartition, CurrentCopyRaisesThinLinesOnlyInPrintedViews)
{
    PartitionHdl partition = NouvellePartition(nullptr);
    ReglagesGraphiques *r = &(*partition)->reglagesGraphiques;
    r->ReglagesNotes[1] = 1;    // stem
    r->ReglagesMesures[1] = 0;  // thin bar line
    r->ReglagesParoles[1] = 0;  // stays 0: none
    r->ReglagesTablature[2] = 1;
    r->ReglagesLignes[2] = 1;   // not among the raised ones
    r->ReglagesTempo[0] = 5;    // already above
    const ReglagesGraphiques score = *r;

    (*partition)->modeAffichage = 1;
    CopieReglagesGraphiques(partition);
    EXPECT_TRUE(Egaux(ReglagesGraphiquesCourants, score));

    for (uint32_t mode : {2u, 3u}) {
        (*partition)->modeAffichage = mode;
        CopieReglagesGraphiques(partition);
        ReglagesGraphiques attendu = score;
        attendu.ReglagesNotes[1] = 2;
        attendu.ReglagesMesures[1] = 2;
        attendu.ReglagesTablature[2] = 2;
        EXPECT_TRUE(Egaux(ReglagesGraphiquesCourants, attendu)) << mode;
    }
    EXPECT_TRUE(Egaux(*r, score)); // the score's own record is untouched

    // Recomputing the score's derived tables takes its copy first.
    (*partition)->modeAffichage = 0;
    memset(&ReglagesGraphiquesCourants, 0, sizeof ReglagesGraphiquesCourants);
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    EXPECT_TRUE(Egaux(ReglagesGraphiquesCourants, score));
    DisposePartition(partition);
}

} // namespace

}  // namespace reglages_graphiques_test
