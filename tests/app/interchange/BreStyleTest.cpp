// Accompaniment styles and songs: the file kinds, the zero-run expansion,
// the chord texts of song slots, the pattern event streams, the choice of a
// pattern for a bar, a style opened by itself, a song with its style beside
// it, and malformed files refused with one message. Styles and songs are
// written here, byte by byte, from their layouts.
#include "BREGRILL.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreBandes.h"
#include "BreCodecsPartition.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreFiles.h"
#include "BreStyle.h"
#include "BreStyleMotifs.h"
#include "BreioMidSave.h"
#include "BreClavierEtat.h"
#include "BreNomsNotes.h"
#include "KitAnglaisTestSupport.h"
#include "Paths.h"
#include "Preferences.h"
#include "WinterSelectorScript.h"
#include "BreOuvreSauve.h"
#include "ConfigAvanceeMidi.h"
#include "MidoTestSupport.h"
#include "DefinitionsAccordeon.h"
#include "MetriquesPortee.h"
#include "MotifsAccompagnement.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SGSTRYTH.h"
#include "SINSTRUM.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstring>
#include <fstream>
#include <map>
#include <set>
#include <random>
#include <string>
#include <vector>

namespace bre_style_test {

namespace {

std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

// Zero runs written as 0, count (runs of at most 255).
std::string Compresse(const std::vector<uint8_t> &d, size_t limite = 0x0FFFFFFF)
{
    std::string o;
    for (size_t i = 0; i < d.size();) {
        if (d[i] != 0 || i >= limite) {
            o += (char)d[i++];
            continue;
        }
        size_t n = 0;
        while (i + n < d.size() && d[i + n] == 0 && n < 255)
            n++;
        o += '\0';
        o += (char)n;
        i += n;
    }
    return o;
}

// A style: patterns placed one per 1024-byte page from page 1.
struct StyleTest {
    std::vector<uint8_t> o = std::vector<uint8_t>(12500, 0);
    uint16_t page = 1;
    void Pose16(size_t at, uint32_t v)
    {
        if (o.size() < at + 2)
            o.resize(at + 2);
        o[at] = (uint8_t)v;
        o[at + 1] = (uint8_t)(v >> 8);
    }
    // Pattern p of track t with its weight and rule; its data offset.
    size_t Motif(int t, int p, uint8_t poids, uint8_t regle)
    {
        const size_t i = (size_t)t * 30 + (size_t)p;
        Pose16(118 + 2 * i, page);
        o[2518 + i] = poids;
        o[3718 + i] = regle;
        const size_t d = (size_t)page * 1024 + 12500;
        page++;
        o.resize(d + 1024, 0);
        return d;
    }
    void Batterie(int t, int p, uint8_t poids, uint8_t regle, std::vector<std::pair<int, int>> coups)
    {
        const size_t d = Motif(t, p, poids, regle);
        for (auto &c : coups)
            o[d + 14 + 18 * (size_t)c.first + (size_t)c.second] = 100;
    }
    void Phrase(int t, int p, uint8_t poids, uint8_t regle, std::vector<uint8_t> flux, bool carte = false)
    {
        const size_t d = Motif(t, p, poids, regle);
        o[d + 2] = t < 13 ? 0xB0 : 0xC0;
        o[d + 12] = carte ? 1 : 0;
        const size_t e = d + (t < 13 ? 16 : 20);
        for (size_t k = 0; k < flux.size(); k++)
            o[e + k] = flux[k];
        o[e + flux.size()] = 0xFC;
    }
};

// A small style: a must-play drum bar (kick on 1 and 3, snare on 2 and 4),
// bass phrases of 8 and 4 beats in section A and a piano chord.
StyleTest PetitStyle()
{
    StyleTest s;
    s.Pose16(90, 100);
    s.o[95] = 34; // bass patch: program 33
    s.Batterie(0, 0, 10, 0x08, {{0, 0}, {8, 0}, {4, 1}, {12, 1}});
    // C2 on beat 1 for a half note, G2 on beat 3.
    s.Phrase(4, 0, 10, 0x08, {0, 0x90, 48, 100, 240, 48, 0, 0, 55, 100, 240, 0x80, 55, 0});
    s.Phrase(5, 0, 10, 0x08, {0, 0x90, 48, 90, 0xF8, 0, 0x80, 48, 0});
    s.Phrase(13, 0, 10, 0x08, {0, 0x90, 84, 80, 0xF8, 0xF8, 0, 84, 0}, true);
    return s;
}

class StyleImport : public AvecDocuments {
  protected:
    // The English kit's texts: the import's messages come from it.
    void SetUp() override
    {
        AvecDocuments::SetUp();
        ASSERT_TRUE(OuvreKitAnglaisInstalle());
        SelectorSetCore(SelectorScriptedCore);
        SelectorSetScript(nullptr, 0);
    }
    void TearDown() override
    {
        SelectorSetScript(nullptr, 0);
        SelectorSetCore(nullptr);
        SetSourcesClavier(nullptr);
        if (doc)
            LibereDocumentNatif(doc);
        doc = nullptr;
        AvecDocuments::TearDown();
    }
    std::string Ecrit(const std::string &nom, const std::string &octets)
    {
        const std::string chemin = Dossier() + "/" + nom;
        std::ofstream(chemin, std::ios::binary) << octets;
        return chemin;
    }
    Boolean Importe(const std::string &chemin)
    {
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        avant = doc->partitionCourante;
        if (!OpenFile(chemin.c_str(), "rb"))
            return false;
        testing::internal::CaptureStderr();
        const Boolean ok = ChargeFichierStyle(doc, chemin.c_str());
        erreurs = testing::internal::GetCapturedStderr();
        CloseFile();
        return ok;
    }
    PartitionHdl P() const { return doc->partitionCourante; }
    std::vector<PlageBande> Plages(BandeHdl b) const
    {
        std::vector<PlageBande> r;
        for (int16_t i = 0; b && i < (*b)->nbPlages; i++)
            r.push_back(GetPlagesBande(b)[i]);
        return r;
    }
    SDoc *doc = nullptr;
    PartitionHdl avant = nullptr;
    std::string erreurs;
};

size_t Occurrences(const std::string &texte, const std::string &motif)
{
    size_t n = 0;
    for (size_t p = texte.find(motif); p != std::string::npos; p = texte.find(motif, p + 1))
        n++;
    return n;
}

} // namespace

TEST(StyleFichiers, NamesGiveTheKind)
{
    const struct {
        const char *nom;
        bool style;
    } kCas[] = {{"groove.sty", true}, {"GROOVE.STY", true}, {"tune.SG1", true}, {"tune.MG7", true},
                {"x.sg", true},       {"a.sgu", true},      {"a.Mg", true},     {"song.mod", false},
                {"notes.txt", false}, {"sty", false},       {"tune.s3m", false}};
    for (const auto &c : kCas)
        EXPECT_EQ(IsFichierStyle(c.nom) != 0, c.style) << c.nom;
}

// Zero runs expand only below the limit; a zero count adds nothing.
TEST(StyleFichiers, ZeroRunsExpandBelowTheLimit)
{
    const std::string chemin = Dossier() + "/runs.bin";
    const std::string octets("\x41\x00\x03\x42\x00\x00\x43", 7);
    std::ofstream(chemin, std::ios::binary) << octets;
    const struct {
        int32_t limite;
        std::vector<uint8_t> attendu;
    } kCas[] = {{0x0FFFFFFF, {0x41, 0, 0, 0, 0x42, 0x43}}, {1, {0x41, 0, 3, 0x42, 0, 0, 0x43}},
                {2, {0x41, 0, 0, 0, 0x42, 0, 0, 0x43}}};
    for (const auto &c : kCas) {
        ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
        std::vector<uint8_t> d;
        EXPECT_TRUE(LitFichierStyleCompresse(c.limite, &d));
        CloseFile();
        EXPECT_EQ(d, c.attendu) << c.limite;
    }
    std::ofstream(chemin, std::ios::binary | std::ios::trunc) << std::string("\x00\x00", 2);
    ASSERT_TRUE(OpenFile(chemin.c_str(), "rb"));
    std::vector<uint8_t> d;
    EXPECT_FALSE(LitFichierStyleCompresse(0x0FFFFFFF, &d)) << "nothing produced";
    CloseFile();
}

TEST(StyleFichiers, SlotCodesGiveChordTexts)
{
    const struct {
        int racine, type;
        const char *texte;
    } kCas[] = {{2, 64, "Db7"}, {21, 16, "Dm/Eb"}, {1, 0, "C"}, {10, 19, "Am7"}, {13, 184, "C#sus"},
                {0, 0, ""},     {18, 64, ""},      {1, 200, "C"}};
    for (const auto &c : kCas) {
        char t[40];
        TexteAccordStyle(c.racine, c.type, t, sizeof t);
        EXPECT_STREQ(t, c.texte) << c.racine << "/" << c.type;
    }
}

// The roots are written in the notation language: with the kit's
// syllables, root code 2 with type 64 is "Reb7" and root code 21 with
// type 16 "Rem/Mib"; the grid reads them back as the chords they name.
TEST_F(StyleImport, ChordRootsAreWrittenInTheNotationLanguage)
{
    Prefs.NoteAmericaine = 0;
    InitNomsNotes();
    const struct {
        int racine, type;
        const char *texte;
    } kCas[] = {{2, 64, "Reb7"}, {21, 16, "Rem/Mib"}, {1, 0, "Do"}, {16, 0, "Sol#"}};
    for (const auto &c : kCas) {
        char t[40];
        TexteAccordStyle(c.racine, c.type, t, sizeof t);
        EXPECT_STREQ(t, c.texte) << c.racine << "/" << c.type;
    }
    Ecrit("groove.sty", Compresse(PetitStyle().o));
    std::vector<uint8_t> g(9500, 0);
    g[2363] = 1;
    g[1341] = 2;
    g[321] = 64;
    const char nomStyle[] = "groove.sty";
    g[9046] = (uint8_t)strlen(nomStyle);
    memcpy(&g[9047], nomStyle, strlen(nomStyle));
    ASSERT_TRUE(Importe(Ecrit("re.SG1", Compresse(g, 9499)))) << erreurs;
    const MesureGrille *m = GetMesureGrille(P(), 0);
    ASSERT_TRUE(m);
    EXPECT_STREQ(m->cellules[0].nom, "Reb7");
    EXPECT_EQ(m->cellules[0].Majeure, 1) << "root D";
    EXPECT_EQ(m->cellules[0].Alteration, 3) << "flat";
    Prefs.NoteAmericaine = 1;
    InitNomsNotes();
}

// A note is cut to its pattern, a running status carries on, and the pitch
// map of a chord part gives three notes.
TEST(StyleFichiers, EventStreamsBecomeNotes)
{
    ImportStyle s;
    s.style = {0xF8, 0xF8, 0xF8, 180, 0x90, 60, 100, 200, 60, 0, 0xFC};
    std::vector<NoteStyle> n;
    LitEvenementsStyle(s, 0, 960, 18, false, -1, &n);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].hauteur, 48);
    EXPECT_EQ(n[0].debut, 900u * 336);
    EXPECT_EQ(n[0].duree, 20160u);
    EXPECT_EQ(n[0].velocite, 100);

    s.style = {0, 0x90, 84, 80, 120, 84, 0, 0xFC};
    n.clear();
    LitEvenementsStyle(s, 0, 480, 19, true, 0, &n);
    ASSERT_EQ(n.size(), 3u);
    EXPECT_EQ(n[0].hauteur, 55);
    EXPECT_EQ(n[1].hauteur, 60);
    EXPECT_EQ(n[2].hauteur, 64);
    for (const NoteStyle &x : n)
        EXPECT_EQ(x.duree, 40320u);

    s.style = {0, 0x90, 72, 80, 120, 0x80, 72, 0};
    n.clear();
    LitEvenementsStyle(s, 0, 480, 18, true, 0, &n);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].hauteur, 45) << "the bass map; the stream ends with its data";

    // The end mark where a delta would come: what follows is not read.
    s.style = {0, 0x90, 60, 100, 120, 60, 0, 0xFC, 0x90, 64, 100};
    n.clear();
    LitEvenementsStyle(s, 0, 960, 18, false, 0, &n);
    ASSERT_EQ(n.size(), 1u);
    EXPECT_EQ(n[0].hauteur, 60);
}

// Conditions by place in the phrase and fills, must-play patterns and the
// pruning of light candidates.
TEST(StyleChoix, ConditionsWeightsAndMustPlay)
{
    ImportStyle s;
    s.descripteurs.assign(kNbMotifsStyle, DescripteurMotifStyle{});
    s.mesures.assign(12, MesureStyle{});
    for (int16_t b = 0; b < 12; b++)
        s.mesures[(size_t)b].position = b;
    s.mesures[11].remplissage = 1;
    auto pose = [&](int t, int p, int poids, int c, bool optionnel, int converti) {
        DescripteurMotifStyle &d = s.descripteurs[(size_t)(t * 30 + p)];
        d.poids = (uint8_t)poids;
        d.condition = (uint8_t)c;
        d.optionnel = optionnel ? 1 : 0;
        d.converti = converti;
    };
    pose(0, 0, 10, 3, false, 7);
    std::vector<int> places;
    for (int b = 0; b < 12; b++)
        if (ChoisitMotifBatterieStyle(s, b, 0) == 7)
            places.push_back(b);
    EXPECT_EQ(places, (std::vector<int>{2, 6, 10}));

    pose(1, 0, 10, 9, false, 3);
    EXPECT_EQ(ChoisitMotifBatterieStyle(s, 10, 1), 3) << "the next bar is a fill";
    EXPECT_EQ(ChoisitMotifBatterieStyle(s, 11, 1), -1) << "never in the last bar";

    const int poids[5] = {10, 20, 20, 5, 30};
    for (int p = 0; p < 5; p++) {
        pose(2, p, poids[p], 0, true, 100 + p);
        pose(4, p, poids[p], 0, true, 200 + p);
    }
    SetQDGlobalsRandomSeed(12345);
    std::set<int> batterie, basse;
    for (int k = 0; k < 400; k++) {
        batterie.insert(ChoisitMotifBatterieStyle(s, 0, 2));
        basse.insert(ChoisitMotifStyle(s, 0, 18, 0, 8, 1));
    }
    EXPECT_EQ(batterie, (std::set<int>{100, 101, 102, 104}));
    EXPECT_EQ(basse, (std::set<int>{201, 204}));

    pose(2, 5, 1, 0, false, 150);
    EXPECT_EQ(ChoisitMotifBatterieStyle(s, 0, 2), 150) << "a must-play pattern beats heavier ones";
}

// A style alone: 14 bars over C, the tempo at offset 90, its instruments,
// one drum pattern playing every bar and the bass and piano patterns placed
// by phrase length.
TEST_F(StyleImport, AStyleAloneBecomesAFourteenBarDemonstration)
{
    const StyleTest s = PetitStyle();
    ASSERT_TRUE(Importe(Ecrit("groove.sty", Compresse(s.o)))) << erreurs;
    ASSERT_TRUE(P());
    EXPECT_EQ((*P())->tempo, 100);
    EXPECT_EQ((*P())->nbMesuresGrille, 15);
    for (int16_t b = 0; b < 14; b++) {
        const MesureGrille *m = GetMesureGrille(P(), b);
        ASSERT_TRUE(m);
        EXPECT_EQ(m->nbCellules, 1);
        EXPECT_STREQ(m->cellules[0].nom, "C") << b;
        EXPECT_EQ(m->cellules[0].Majeure, 0) << "parsed: C";
        EXPECT_EQ(m->cellules[0].Exotique, 1) << "fixed, as the user's own";
    }
    EXPECT_EQ(ChercheInstrumentParNom(P(), "Bass", -1) >= 0, true);
    const int16_t basse = ChercheInstrumentParNom(P(), "Bass", -1);
    EXPECT_EQ((*P())->instruments[basse].programmeMidi, 33);
    EXPECT_EQ((*P())->instruments[basse].canalMidi, 1);
    const int16_t grosse = ChercheInstrumentParNom(P(), "Bass Drum", -1);
    ASSERT_GE(grosse, 0);
    EXPECT_EQ((*P())->instruments[grosse].batterie, 1);
    EXPECT_EQ((*P())->instruments[grosse].canalMidi, 9);
    EXPECT_EQ((*P())->instruments[grosse].cleBatterie, 36);

    ASSERT_EQ((*P())->nbRythmesGuitare, 1);
    const RythmeGuitare &r = ((const RythmeGuitare *)*(*P())->rythmesGuitare)[0];
    EXPECT_STREQ(r.nom, "groove.sty:A0");
    EXPECT_EQ(r.nbPistes, 18);
    std::vector<std::string> coups;
    for (int16_t k = 0; k < r.nbPistes; k++) {
        const PisteRythme &t = ((const PisteRythme *)*r.pistes)[k];
        uint32_t temps = 0;
        for (int32_t i = 0; i < t.nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*t.elements)[i];
            if (e.hauteur >= 0 && e.velocite == 100)
                coups.push_back(std::string(t.nom) + "@" + std::to_string(temps));
            temps += e.duree;
        }
    }
    EXPECT_EQ(coups, (std::vector<std::string>{"Bass Drum@0", "Bass Drum@80640", "Snare Drum@40320",
                                               "Snare Drum@120960"}));
    const std::vector<PlageBande> batterie = Plages((*P())->rythmeSecondaire);
    ASSERT_EQ(batterie.size(), 14u);
    for (size_t b = 0; b < 14; b++) {
        EXPECT_EQ(batterie[b].premiereMesure, (int16_t)b);
        EXPECT_EQ(batterie[b].valeur, 0);
    }

    // Bars 0-1, 4-5, 8-9 take the 8-beat phrase (the next bar has no chord);
    // every other bar the 4-beat one. The ending track is empty: nothing
    // there for bass in bars 12 and 13, the piano's 4-beat phrase fills.
    ASSERT_GE((*P())->nbDefinitions, 2);
    std::vector<std::string> noms;
    for (int16_t i = 0; i < (*P())->nbDefinitions; i++)
        noms.push_back(((const DefinitionAccordeon *)*(*P())->definitions)[i].nom);
    EXPECT_NE(std::find(noms.begin(), noms.end(), "groove.sty:Bass A8 0"), noms.end());
    EXPECT_NE(std::find(noms.begin(), noms.end(), "groove.sty:Bass A4 0"), noms.end());
    EXPECT_NE(std::find(noms.begin(), noms.end(), "groove.sty:Piano A8 0"), noms.end());
    int huit = 0;
    for (const PlageBande &p : Plages((*P())->rythmeAccordeon)) {
        const DefinitionAccordeon &d = ((const DefinitionAccordeon *)*(*P())->definitions)[p.valeur];
        if (strcmp(d.nom, "groove.sty:Bass A8 0") == 0) {
            EXPECT_EQ(p.derniereMesure, p.premiereMesure + 1);
            huit++;
        }
    }
    EXPECT_EQ(huit, 3);
    // The bass phrase's pattern staff: C2 and G2 an octave down, a half
    // note each.
    for (int16_t i = 0; i < (*P())->nbDefinitions; i++) {
        const DefinitionAccordeon &d = ((const DefinitionAccordeon *)*(*P())->definitions)[i];
        if (strcmp(d.nom, "groove.sty:Bass A8 0") != 0)
            continue;
        ASSERT_TRUE(d.reglage.motif && d.reglage.motif->portee);
        PorteeHdl p = d.reglage.motif->portee;
        std::vector<std::pair<int, uint32_t>> vues;
        for (int32_t k = 0; k < (*p)->nbElements; k++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[k];
            if (e.hauteur >= 0 && e.duree)
                vues.push_back({e.hauteur, GetTempsElement(p, k)});
        }
        EXPECT_EQ(vues, (std::vector<std::pair<int, uint32_t>>{{36, 0}, {43, 80640}}));
        EXPECT_EQ(d.reglage.s1, 3);
        EXPECT_EQ(d.reglage.motif->longueur, 2u * 161280) << "an 8-beat phrase lasts two bars";
    }
    EXPECT_EQ((*P())->reglages24c[1], 1);
    EXPECT_EQ((*P())->reglages24c[4], 1);
}

// A song with its style beside it: title, tempo, the grid's chords slot by
// slot with the chord in force repeated, the ending's two bars.
TEST_F(StyleImport, ASongTakesItsChordsAndItsStyle)
{
    Ecrit("groove.sty", Compresse(PetitStyle().o));
    std::vector<uint8_t> g(9500, 0);
    g[1] = 70; // more than 62: 64 bytes
    const std::string titre = std::string(64, 'T') + "XYZ";
    memcpy(&g[2], titre.data(), 61);
    g[63] = 0;
    g[64] = 132;
    g[66] = 1;
    g[2363] = 3;
    auto slot = [&](int b, int j, int racine, int type) {
        g[1341 + 4 * b + j] = (uint8_t)racine;
        g[321 + 4 * b + j] = (uint8_t)type;
    };
    slot(0, 0, 1, 0);   // C
    slot(0, 2, 8, 64);  // G7
    slot(1, 3, 10, 16); // Am in slot 3 only
    slot(3, 0, 6, 0);   // F in the bar after the last: an ending
    const char nomStyle[] = "../elsewhere/groove.sty";
    g[9046] = (uint8_t)strlen(nomStyle);
    memcpy(&g[9047], nomStyle, strlen(nomStyle));
    ASSERT_TRUE(Importe(Ecrit("tune.SG1", Compresse(g, 9499)))) << erreurs;
    EXPECT_EQ(std::string(doc->titre).size(), 61u) << "bytes up to the first zero of the 64 taken";
    EXPECT_EQ((*P())->tempo, 132);
    EXPECT_EQ((*P())->nbMesuresGrille, 6) << "3 bars, 2 ending bars and one more";
    const struct {
        int16_t b;
        std::vector<const char *> accords;
    } kAttendu[] = {{0, {"C", "G7"}}, {1, {"G7", "G7", "G7", "Am"}}, {2, {"Am"}}, {3, {"F"}}};
    for (const auto &a : kAttendu) {
        const MesureGrille *m = GetMesureGrille(P(), a.b);
        ASSERT_TRUE(m);
        ASSERT_EQ(m->nbCellules, (int8_t)a.accords.size()) << a.b;
        for (size_t c = 0; c < a.accords.size(); c++)
            EXPECT_STREQ(m->cellules[c].nom, a.accords[c]) << a.b << "/" << c;
    EXPECT_EQ(GetMesureGrille(P(), 1)->cellules[3].Majeure, 5) << "Am: root A";
    EXPECT_EQ(GetMesureGrille(P(), 1)->cellules[3].Tierce, -1) << "Am: minor";
    }
    EXPECT_GE((*P())->nbRythmesGuitare, 1);
    EXPECT_EQ(Plages((*P())->rythmeSecondaire).size(), 5u);
}

// The lead line of an "MG" song: events after A0 B0 C0 go onto the first
// staff after the lead-in bar; a status that is not a note on stops them.
TEST_F(StyleImport, ALeadLineSongPutsItsMelodyOnTheFirstStaff)
{
    Ecrit("groove.sty", Compresse(PetitStyle().o));
    auto song = [](bool arret) {
        std::vector<uint8_t> g(9500, 0);
        g[2362] = 1; // one bar of lead-in
        g[2363] = 2;
        g[1341] = 1;
        const char nom[] = "groove.sty";
        g[9046] = (uint8_t)strlen(nom);
        memcpy(&g[9047], nom, strlen(nom));
        for (uint8_t b : {0xA0, 0xB0, 0xC0})
            g.push_back(b);
        auto evenement = [&g](uint32_t t, uint8_t statut, uint8_t h, uint32_t d) {
            for (int k = 0; k < 4; k++)
                g.push_back((uint8_t)(t >> (8 * k)));
            g.push_back(statut);
            g.push_back(h);
            g.push_back(90);
            g.push_back(0);
            for (int k = 0; k < 4; k++)
                g.push_back((uint8_t)(d >> (8 * k)));
        };
        evenement(0, 0x90, 64, 240);
        evenement(240, arret ? 0x80 : 0x90, 67, 240);
        evenement(0xFFFFF, 0, 0, 0);
        return g;
    };
    const struct {
        bool arret;
        std::vector<std::pair<int, uint32_t>> notes;
    } kCas[] = {{false, {{64, 161280}, {67, 161280 + 80640}}}, {true, {{64, 161280}}}};
    for (const auto &c : kCas) {
        ASSERT_TRUE(Importe(Ecrit("lead.MG1", Compresse(song(c.arret), 9499)))) << erreurs;
        PorteeHdl p = (*P())->portees[0];
        std::vector<std::pair<int, uint32_t>> vues;
        for (int32_t k = 0; k < (*p)->nbElements; k++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[k];
            if (e.hauteur >= 0 && e.duree)
                vues.push_back({e.hauteur, GetTempsElement(p, k)});
        }
        EXPECT_EQ(vues, c.notes) << (c.arret ? "stopped at 0x80" : "to the end marker");
    }
}

// Files that are not what they claim: one message, no score built, no
// crash on cut or flipped copies.
TEST_F(StyleImport, MalformedFilesAreRefusedWithOneMessage)
{
    ASSERT_FALSE(Importe(Ecrit("empty.sty", std::string(4, '\0'))));
    EXPECT_EQ(Occurrences(erreurs, "cannot be read"), 1u) << erreurs;
    EXPECT_EQ(P(), avant) << "the document keeps its score";

    ASSERT_FALSE(Importe(Ecrit("short.sty", std::string("\x01\x02\x03", 3))));
    EXPECT_EQ(Occurrences(erreurs, "cannot be read"), 1u) << erreurs;
    EXPECT_EQ(P(), avant);

    std::vector<uint8_t> g(9500, 0);
    g[2363] = 2;
    const char absent[] = "nothere.sty";
    g[9046] = (uint8_t)strlen(absent);
    memcpy(&g[9047], absent, strlen(absent));
    ASSERT_FALSE(Importe(Ecrit("lost.sg2", Compresse(g, 9499))));
    EXPECT_EQ(Occurrences(erreurs, "nothere.sty"), 1u) << erreurs;
    EXPECT_EQ(P(), avant);

    const std::string style = Compresse(PetitStyle().o);
    for (size_t n = 0; n < style.size(); n += 64)
        Importe(Ecrit("cut.sty", style.substr(0, n)));
    std::mt19937 alea(229);
    for (int k = 0; k < 60; k++) {
        std::string o = style;
        for (int j = 0; j < 8; j++)
            o[alea() % o.size()] ^= (char)(1 + alea() % 255);
        Importe(Ecrit("flip.sty", o));
    }
}

// The demonstration saved as MIDI plays each bass phrase as the pattern
// holds it. The 8-beat phrase is one C held through its first bar, and
// the 4-beat phrase lies on the next page of the style: the reading of the
// first stops at its end mark and never runs on into the second (whose
// velocity byte 100 once came out as a note 88 in the second bar).
TEST_F(StyleImport, AnEightBeatBassPhrasePlaysOnlyItsOwnNotes)
{
    ASSERT_FALSE(mido_test::PythonMido().empty()) << "python3-mido is needed (tools/packages.txt)";
    StyleTest s;
    s.Pose16(90, 120);
    s.o[95] = 34;
    s.Batterie(0, 0, 10, 0x08, {{0, 0}});
    s.Phrase(4, 0, 10, 0x08, {0, 0x90, 60, 100, 0xF8, 0xF8, 0, 60, 0});
    s.Phrase(5, 0, 10, 0x08, {0, 0x90, 60, 100, 0xF8, 0, 60, 0});
    const std::string chemin = Ecrit("held.sty", Compresse(s.o));
    doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    const std::string sortie = Dossier() + "/held.mid";
    unlink(sortie.c_str());
    InitConfigAvanceeMidi();
    ASSERT_TRUE(OpenFile(sortie.c_str(), "wb"));
    const int32_t r = SauveFichierMidi(doc, kModeMidiFormat1);
    ASSERT_TRUE(CloseFile());
    ASSERT_TRUE(r);
    const std::vector<mido_test::NoteJouee> notes = mido_test::NotesJouees(sortie);
    ASSERT_FALSE(notes.empty());
    std::map<double, std::set<int>> basse;
    for (const mido_test::NoteJouee &n : notes)
        if (n.canal == 1)
            basse[n.temps].insert(n.hauteur);
    // Bars 0-1, 4-5 and 8-9 take the 8-beat phrase, the other bars the
    // 4-beat one; the ending bars have no bass. Every bass note is the C.
    std::map<double, std::set<int>> attendu;
    for (int b : {0, 2, 3, 4, 6, 7, 8, 10, 11})
        attendu[4.0 * b] = {48};
    EXPECT_EQ(basse, attendu) << mido_test::DecritNotes(notes);
}

// A song whose style is not beside it: the message names the style (the
// song's own name for it, or the default style of its kind when it names
// none), the open dialog asks for the file and the song imports with the
// one chosen; a cancel stops the import. The current folder stays.
TEST_F(StyleImport, AMissingStyleIsAskedFor)
{
    const std::string ailleurs = Dossier() + "/ailleurs";
    mkdir(ailleurs.c_str(), 0755);
    {
        std::ofstream(ailleurs + "/mine.sty", std::ios::binary) << Compresse(PetitStyle().o);
    }
    auto song = [](const char *nomStyle) {
        std::vector<uint8_t> g(9500, 0);
        g[2363] = 2;
        g[1341] = 1;
        g[9046] = (uint8_t)strlen(nomStyle);
        memcpy(&g[9047], nomStyle, strlen(nomStyle));
        return Compresse(g, 9499);
    };
    char dossier[kTeloMaxFolderPath + 1] = "";
    ASSERT_TRUE(TeloGetCurrentDir(dossier, sizeof dossier));
    const SelectorScriptStep choisit[] = {{kSelectorStepEnter, ailleurs.c_str(), 0, nullptr, nullptr},
                                          {kSelectorStepSelect, "mine.sty", 0, nullptr, nullptr},
                                          {kSelectorStepValidate, nullptr, 0, nullptr, nullptr}};
    const struct {
        const char *song, *nomStyle, *annonce;
        bool choisi;
    } kCas[] = {{"tune.SG3", "", "ZZCOUNTR.STY", true},
                {"tune.sgb", "", "ZZLTROCK.STY", false},
                {"tune.sg1", "C:\\STYLES\\lost.sty", "lost.sty", true}};
    for (const auto &c : kCas) {
        SelectorSetScript(c.choisi ? choisit : nullptr, c.choisi ? 3 : 0);
        const Boolean ok = Importe(Ecrit(c.song, song(c.nomStyle)));
        EXPECT_EQ(Occurrences(erreurs, std::string("\"") + c.annonce + "\""), 1u) << c.song << ": " << erreurs;
        char apres[kTeloMaxFolderPath + 1] = "";
        ASSERT_TRUE(TeloGetCurrentDir(apres, sizeof apres));
        EXPECT_STREQ(apres, dossier) << c.song;
        if (!c.choisi) {
            EXPECT_FALSE(ok) << "a cancel stops the import";
            EXPECT_EQ(P(), avant) << "the document keeps its score";
            continue;
        }
        ASSERT_TRUE(ok) << c.song << ": " << erreurs;
        EXPECT_GE(ChercheInstrumentParNom(P(), "Bass", -1), 0) << "the chosen style's instruments";
        ASSERT_GE((*P())->nbRythmesGuitare, 1);
        EXPECT_STREQ(((const RythmeGuitare *)*(*P())->rythmesGuitare)[0].nom, "mine.sty:A0");
        EXPECT_EQ(Plages((*P())->rythmeSecondaire).size(), 2u) << "the drums play both bars";
    }
}

// Escape during the conversion stops the import, without a message.
TEST_F(StyleImport, EscapeStopsALongImport)
{
    static uint32_t tic = 0;
    SourcesClavier clavier = {[](KeyMap touches) {
                                  memset(touches, 0, sizeof(KeyMap));
                                  touches[kToucheEchappement >> 5] |= 1u << ((kToucheEchappement & 31) ^ 24);
                              },
                              nullptr, [] { return tic += 100; }};
    SetSourcesClavier(&clavier);
    RemetAZeroAbandonUtilisateur();
    EXPECT_FALSE(Importe(Ecrit("groove.sty", Compresse(PetitStyle().o))));
    EXPECT_EQ(Occurrences(erreurs, "cannot be read"), 0u) << erreurs;
    EXPECT_FALSE(LitAbandonUtilisateur()) << "the stop is taken by the import";

    SetSourcesClavier(nullptr);
    RemetAZeroAbandonUtilisateur();
    EXPECT_TRUE(Importe(Ecrit("groove.sty", Compresse(PetitStyle().o)))) << erreurs;
}

// Opened, the style's drum tracks become staves of the score with a new
// drum staff's height: each track's row stands under the one before, its
// name apart from its neighbour's (they once came out two units high, all
// at one place, their names drawn over each other).
TEST_F(StyleImport, OpenedDrumTracksAreStavesOfTheirOwnHeight)
{
    const std::string chemin = Ecrit("rows.sty", Compresse(PetitStyle().o));
    doc = AlloueDocument();
    ASSERT_EQ(OuvreDocumentParType(doc, chemin.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
    PartitionHdl modele = NouvellePartition(nullptr);
    ASSERT_TRUE(modele);
    PorteeHdl neuve = CreePortee(modele, kPorteeBatterie, 1, 0);
    ASSERT_TRUE(neuve);
    AppliqueHauteurParDefautPortee(neuve);
    std::vector<std::string> pistes;
    for (int16_t i = 0; i < (*P())->nbPortees; i++) {
        PorteeHdl p = (*P())->portees[i];
        if ((*p)->type != kPorteeBatterie || !(*p)->visible)
            continue;
        pistes.push_back((*p)->nom);
        EXPECT_EQ((*p)->hauteur, (*neuve)->hauteur) << (*p)->nom;
        EXPECT_EQ((*p)->ligneBase, (*neuve)->ligneBase) << (*p)->nom;
    }
    EXPECT_EQ(pistes, (std::vector<std::string>{"Bass Drum", "Snare Drum"}));
    DisposePartition(modele);
}

}  // namespace bre_style_test
