// Opening Standard MIDI Files as finished scores: played timing quantised
// onto written values, triplets, irregular lengths, clefs from the range of
// the notes, and hostile headers (a clear warning, no score made up, no
// crash). Fixtures are written here byte by byte.
#include "EntreesHostilesTestSupport.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreDocumentNatifPane.h"
#include "BreAlertes.h"
#include "BreFiles.h"
#include "BreMidiFichier.h"
#include "BreQuantification.h"
#include "BreImportAjustement.h"
#include "BreKaraoke.h"
#include "BreParoles.h"
#include "DialoguesApplicationTestSupport.h"
#include "BreItems.h"
#include "FontRegistry.h"
#include "FontTestSupport.h"
#include "OctetsMidiTestSupport.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "ExtendedTE.h"
#include "BreAccesPortee.h"
#include "SINSTRUM.h"
#include "BreioMidImport.h"
#include "BreReglagesQuantification.h"
#include "BreMetronome.h"
#include "BreMixMaitre.h"
#include "BREDYNAMICS.h"
#include "GroupesPortees.h"
#include "BreGroupesLies.h"
#include "Renvois.h"
#include "InsertionMesures.h"
#include "MesuresPortee.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include "BreDossiers.h"
#include "BreExportGraphique.h"
#include "BreOuvreSauve.h"
#include "MusiqueTestSupport.h"
#include "PageEncreTestSupport.h"
#include "SVUEPAGE.h"
#include "TestSupport.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace breio_mid_import_test {

namespace {

using octets_midi::Be16;
using octets_midi::Be32;
using octets_midi::Octets;
using octets_midi::Vlq;

// One track of notes given by absolute on and off times.
struct NoteFichier {
    uint32_t on, off;
    int cle;
};

std::string Piste(std::vector<NoteFichier> notes)
{
    struct Ev {
        uint32_t t;
        int statut, cle, vel;
    };
    std::vector<Ev> evs;
    for (const NoteFichier &n : notes) {
        evs.push_back({n.on, 0x90, n.cle, 90});
        evs.push_back({n.off, 0x80, n.cle, 64});
    }
    std::stable_sort(evs.begin(), evs.end(), [](const Ev &a, const Ev &b) {
        return a.t != b.t ? a.t < b.t : a.statut < b.statut; // offs first at one time
    });
    std::string d;
    uint32_t t = 0;
    for (const Ev &e : evs) {
        d += Vlq(e.t - t) + Octets({e.statut, e.cle, e.vel});
        t = e.t;
    }
    d += Octets({0, 0xFF, 0x2F, 0});
    return "MTrk" + Be32((uint32_t)d.size()) + d;
}

std::string Fichier(int format, int division, const std::vector<std::string> &pistes, uint32_t longueurEntete = 6)
{
    std::string s = "MThd" + Be32(longueurEntete) + Be16((uint32_t)format) + Be16((uint32_t)pistes.size()) +
                    Be16((uint32_t)division);
    for (uint32_t k = 6; k < longueurEntete; k++)
        s += '\0';
    for (const std::string &p : pistes)
        s += p;
    return s;
}

struct NoteLue {
    uint32_t debut;
    int hauteur;
    uint32_t duree;
    bool operator==(const NoteLue &o) const { return debut == o.debut && hauteur == o.hauteur && duree == o.duree; }
};

std::ostream &operator<<(std::ostream &os, const NoteLue &n)
{
    return os << "{" << n.debut << ", " << n.hauteur << ", " << n.duree << "}";
}

std::vector<NoteLue> Notes(PorteeHdl p)
{
    std::vector<NoteLue> notes;
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            notes.push_back({GetTempsElement(p, i), e.hauteur, e.duree});
    }
    return notes;
}

// The melody every test plays: quarters and eighths at 480 ticks a quarter.
const std::vector<NoteLue> kMelodie = {{0, 60, 40320},      {40320, 62, 40320},  {80640, 64, 20160},
                                       {100800, 65, 20160}, {120960, 67, 40320}, {161280, 69, 80640}};

std::vector<NoteFichier> MelodieJouee(int gigue)
{
    std::vector<NoteFichier> r;
    int k = 0;
    for (const NoteLue &n : kMelodie) {
        const int32_t on = (int32_t)(n.debut * 480 / 40320) + (k % 2 ? gigue : -gigue / 2);
        const int32_t off = (int32_t)((n.debut + n.duree) * 480 / 40320) - (k % 3 ? gigue : 0) - 10;
        r.push_back({(uint32_t)std::max(0, on), (uint32_t)off, n.hauteur});
        k++;
    }
    return r;
}

// Imports bytes as the open command does (interactive); the import's result.
Boolean ImporteOctets(SDoc *&doc, const std::string &octets, const char *nom, Boolean scindePiano = false)
{
    const char *dossier = getenv("TMPDIR");
    const std::string chemin = std::string(dossier && *dossier ? dossier : "/tmp") + "/" + nom;
    FILE *f = fopen(chemin.c_str(), "wb");
    if (!f)
        return false;
    fwrite(octets.data(), 1, octets.size(), f);
    fclose(f);
    if (doc)
        LibereDocumentNatif(doc);
    doc = AlloueDocument();
    if (!doc || !OpenFile(chemin.c_str(), "rb"))
        return false;
    snprintf(doc->titre, sizeof doc->titre, "%s", nom);
    RemetAZeroRapportsErreurs();
    const Boolean ok = ChargeFichierMidi(doc, true, 0, scindePiano, false);
    CloseFile();
    return ok;
}

std::vector<PorteeHdl> PorteesAvecNotesDe(PartitionHdl partition)
{
    std::vector<PorteeHdl> r;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (!Notes((*partition)->portees[i]).empty())
            r.push_back((*partition)->portees[i]);
    return r;
}

// Bass drum strokes on channel 10.
std::string FichierBatterie()
{
    std::string d;
    for (int k = 0; k < 2; k++)
        d += Vlq(0) + Octets({0x99, 36, 100}) + Vlq(480) + Octets({0x89, 36, 64});
    d += Octets({0, 0xFF, 0x2F, 0});
    return Fichier(0, 480, {"MTrk" + Be32((uint32_t)d.size()) + d});
}

class ImportMidiTest : public AvecDocuments {
  protected:
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        SetEchecInsertionQuantification(0);
        SetEchecAjoutEvenementTrie(0);
        InitReglagesQuantification();
        AvecDocuments::TearDown();
    }

    // Imports bytes as the open command does; the import's result.
    Boolean Importe(const std::string &octets, const char *nom = "melodie.mid", Boolean scindePiano = false)
    {
        return ImporteOctets(doc, octets, nom, scindePiano);
    }

    PartitionHdl Partition() const { return doc->partitionCourante; }

    std::vector<PorteeHdl> PorteesAvecNotes() const { return PorteesAvecNotesDe(Partition()); }

    SDoc *doc = nullptr;
};

TEST_F(ImportMidiTest, AJitteredMelodyOpensWithExactStartsAndLengths)
{
    ASSERT_TRUE(Importe(Fichier(1, 480, {Piste(MelodieJouee(30))})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 1u);
    EXPECT_EQ(Notes(portees[0]), kMelodie);
    EXPECT_EQ(doc->typeDocument, 5);
    EXPECT_STREQ(doc->titre, "melodie"); // no title text: the file name without its extension
    // The staff the import made has a standard staff's band: its five lines
    // and room around them (it was a few pixels high, so the window showed
    // nothing).
    // The two eighths of the third beat are beamed together, nothing else.
    std::string liees;
    for (int32_t i = 0; i < (*portees[0])->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*portees[0])->elements)[i];
        if (e.hauteur >= 0)
            liees += (e.drapeaux & 2) ? '1' : '0';
    }
    EXPECT_EQ(liees, "001000");
    const Portee *p = *portees[0];
    EXPECT_GE(p->hauteurFenetre, (int16_t)(6 * p->interligneFenetre)) << p->hauteurFenetre;
    EXPECT_GE(p->ligneBaseFenetre, (int16_t)(4 * p->interligneFenetre)) << p->ligneBaseFenetre;
}

TEST_F(ImportMidiTest, PlayedVelocitiesBecomeDynamicsWhenAsked)
{
    // Four soft quarters, then four loud ones.
    std::string d;
    for (int k = 0; k < 8; k++) {
        const int v = k < 4 ? 30 : 115;
        d += Vlq(0) + Octets({0x90, 60 + k, v}) + Vlq(480) + Octets({0x80, 60 + k, 64});
    }
    d += Octets({0, 0xFF, 0x2F, 0});
    const std::string fichier = Fichier(0, 480, {"MTrk" + Be32((uint32_t)d.size()) + d});
    for (const uint8_t demande : {1, 0}) {
        SCOPED_TRACE((int)demande);
        Prefs.MidiVelociteMidi = demande;
        ASSERT_TRUE(Importe(fichier));
        const auto portees = PorteesAvecNotes();
        ASSERT_EQ(portees.size(), 1u);
        std::vector<int> velocites;
        for (int32_t i = 0; i < (*portees[0])->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*portees[0])->elements)[i];
            if (e.hauteur >= 0)
                velocites.push_back(e.velocite);
        }
        ASSERT_EQ(velocites.size(), 8u);
        if (demande) {
            EXPECT_GE((*portees[0])->nbNuances, 2) << "a soft and a loud mark";
            EXPECT_NE(velocites[0], 30) << "the velocities are taken relative to the marks";
        } else {
            EXPECT_EQ((*portees[0])->nbNuances, 0);
            EXPECT_EQ(velocites, (std::vector<int>{30, 30, 30, 30, 115, 115, 115, 115}));
        }
    }
}

TEST_F(ImportMidiTest, ThePercussionChannelBecomesAPercussionStaffWithOneRulePerDrum)
{
    // Bass drum and snare in turn on channel 10.
    std::string d;
    for (int k = 0; k < 4; k++)
        d += Vlq(0) + Octets({0x99, k % 2 ? 38 : 36, 100}) + Vlq(480) + Octets({0x89, k % 2 ? 38 : 36, 64});
    d += Octets({0, 0xFF, 0x2F, 0});
    ASSERT_TRUE(Importe(Fichier(0, 480, {"MTrk" + Be32((uint32_t)d.size()) + d})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 1u);
    EXPECT_EQ((*portees[0])->type, kPorteeRythme);
    EXPECT_EQ(GetNbLoisPortee(portees[0]), 2) << "one rule for each drum sound played";
    const Instrument &ins = (*Partition())->instruments[(*portees[0])->indexInstrument];
    EXPECT_EQ(ins.batterie, 1);
    EXPECT_EQ(ins.cleBatterie, 36);
    EXPECT_EQ(Notes(portees[0]).size(), 4u);
}

TEST_F(ImportMidiTest, WithoutStandardDrumsEachDrumSoundGetsItsOwnStaff)
{
    std::string d;
    for (int k = 0; k < 4; k++)
        d += Vlq(0) + Octets({0x99, k % 2 ? 38 : 36, 100}) + Vlq(480) + Octets({0x89, k % 2 ? 38 : 36, 64});
    d += Octets({0, 0xFF, 0x2F, 0});
    Prefs.MidiBatterieStandard = 0;
    ASSERT_TRUE(Importe(Fichier(0, 480, {"MTrk" + Be32((uint32_t)d.size()) + d})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 2u) << "the source staff is gone";
    std::vector<int32_t> debuts[2];
    for (size_t s = 0; s < 2; s++) {
        SCOPED_TRACE(s);
        EXPECT_EQ((*portees[s])->type, kPorteeBatterie);
        const Instrument &ins = (*Partition())->instruments[(*portees[s])->indexInstrument];
        EXPECT_EQ(ins.batterie, 1);
        EXPECT_STRNE((*portees[s])->nom, "") << "named after its drum sound";
        EXPECT_STREQ((*portees[s])->nom, ins.nom);
        for (const NoteLue &n : Notes(portees[s]))
            debuts[s].push_back((int32_t)n.debut);
    }
    EXPECT_STRNE((*portees[0])->nom, (*portees[1])->nom);
    EXPECT_EQ(debuts[0], (std::vector<int32_t>{0, 80640})) << "the bass drum on beats 1 and 3";
    EXPECT_EQ(debuts[1], (std::vector<int32_t>{40320, 120960})) << "the snare on beats 2 and 4";
}

TEST_F(ImportMidiTest, QuarterTripletsOpenAsTripletsWithoutAsking)
{
    // Two bars: six quarter triplets, then four quarters; the import
    // decides the quantisation alone.
    Prefs.IsOpenMIDIQuantizeBox = 0;
    struct Cas {
        const char *nom;
        uint32_t tenue, retard; // the notes' length and the lateness of every other one
    } cas[] = {{"played: released early, some late", 280, 7}, {"exact: nothing to quantise", 320, 0}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        std::vector<NoteFichier> notes;
        for (int k = 0; k < 6; k++) {
            const uint32_t on = (uint32_t)k * 320 + (k % 2 ? c.retard : 0);
            notes.push_back({on, (uint32_t)k * 320 + c.tenue, 60 + k});
        }
        for (int k = 0; k < 4; k++)
            notes.push_back({1920 + (uint32_t)k * 480 + (k % 2 ? c.retard : 0),
                             1920 + (uint32_t)k * 480 + c.tenue * 3 / 2, 72});
        ASSERT_TRUE(Importe(Fichier(0, 480, {Piste(notes)}), "triolets.mid"));
        const auto portees = PorteesAvecNotes();
        ASSERT_EQ(portees.size(), 1u);
        std::vector<NoteLue> attendues;
        for (int k = 0; k < 6; k++)
            attendues.push_back({(uint32_t)k * 26880, 60 + k, 26880});
        for (int k = 0; k < 4; k++)
            attendues.push_back({161280 + (uint32_t)k * 40320, 72, 40320});
        EXPECT_EQ(Notes(portees[0]), attendues);
        // Each triplet note carries the tuplet 3, the quarters none.
        const EltPortee *e = (const EltPortee *)*(*portees[0])->elements;
        std::string codes;
        for (int32_t i = 0; i < (*portees[0])->nbElements; i++)
            if (e[i].hauteur >= 0)
                codes += (e[i].nolet[0] & 0x0F) == 3 ? '3' : '-';
        EXPECT_EQ(codes, "333333----");
    }
    // The Quantize command keeps its own settings: triplets stay off there
    // until the user asks for them.
    EXPECT_EQ(gReglagesQuantification.triolet, 0);
}

TEST_F(ImportMidiTest, AFileAlreadyOnTheGridIsLeftAsPlayed)
{
    std::vector<NoteFichier> exacte;
    for (const NoteLue &n : kMelodie)
        exacte.push_back({n.debut * 480 / 40320, (n.debut + n.duree) * 480 / 40320, n.hauteur});
    ASSERT_TRUE(Importe(Fichier(0, 480, {Piste(exacte)})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 1u);
    EXPECT_EQ(Notes(portees[0]), kMelodie);
    EXPECT_EQ(doc->typeDocument, 4);
}

TEST_F(ImportMidiTest, WrappedLongHeaderAndFormatTwoReadTheSameNotes)
{
    const std::string piste = Piste(MelodieJouee(20));
    struct Cas {
        const char *nom;
        std::string octets;
        const char *avertissement;
        int16_t type;
    } cas[] = {
        {"RIFF wrapper", "RIFF" + std::string(16, 'x') + Fichier(1, 480, {piste}), nullptr, 5},
        {"header of 8", Fichier(1, 480, {piste}, 8), kMidiEnteteIncorrecte, 5},
        {"format 2", Fichier(2, 480, {piste}), nullptr, 5},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        ASSERT_TRUE(Importe(c.octets));
        const auto portees = PorteesAvecNotes();
        ASSERT_EQ(portees.size(), 1u);
        EXPECT_EQ(Notes(portees[0]), kMelodie);
        EXPECT_EQ(doc->typeDocument, c.type);
        if (c.avertissement) {
            EXPECT_STREQ(GetDernierRapportErreur(), c.avertissement);
        }
    }
}

TEST_F(ImportMidiTest, HostileHeadersAreRefusedWithAClearWarning)
{
    struct Cas {
        const char *nom;
        std::string octets;
        const char *avertissement;
    } cas[] = {
        {"no header", std::string("not a midi file at all, really not"), kMidiPasDEntete},
        {"empty", std::string(), kMidiPasDEntete},
        {"cut in the header", std::string("MThd") + Be32(6) + Octets({0}), kMidiPasDEntete},
        {"format 3", Fichier(3, 480, {Piste(MelodieJouee(0))}), kMidiFormatInconnu},
        {"division 0", Fichier(1, 0, {Piste(MelodieJouee(0))}), kMidiDivisionNulle},
        // Data bytes where the first status should be: nothing says what
        // they are.
        {"no status before the first event", Fichier(1, 96, {"MTrk" + Be32(10) + Octets({0, 0x3C, 0x40, 0x60, 0x3C, 0,
                                                                                          0, 0xFF, 0x2F, 0})}),
         kMidiPistesIllisibles},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        EXPECT_FALSE(Importe(c.octets));
        EXPECT_STREQ(GetDernierRapportErreur(), c.avertissement);
    }
}

TEST_F(ImportMidiTest, CutTracksAndAbsurdTimesOpenWithoutCrashing)
{
    std::string cut = Fichier(1, 480, {Piste(MelodieJouee(10))});
    cut.resize(cut.size() - 9);
    std::string enorme = Fichier(1, 1, {Piste({{0, 0x0FFFFFFF, 60}, {0x0FFFFFFF, 0x0FFFFFFF, 62}})});
    for (const std::string &o : {cut, enorme}) {
        Importe(o);
        ASSERT_NE(doc->partitionCourante, nullptr);
        EXPECT_GE((*doc->partitionCourante)->nbPortees, 1);
    }
}

// Events far past the last bar a score can hold (0x0FFFFFFF ticks at 192
// a quarter): tempo, time and key signatures, texts and lyrics there make
// no marks, and the tune before them opens as written. A track whose first
// event has no status is left out with one warning when another track
// reads.
TEST_F(ImportMidiTest, EventsPastTheLastBarAndDamagedTracksAreLeftOut)
{
    const std::string loin = Vlq(0x0FFFFFFF);
    const std::string meta = Octets({0, 0xFF, 0x51, 3, 0x07, 0xA1, 0x20}) + loin +
                             Octets({0xFF, 0x51, 3, 0x0F, 0x42, 0x40}) + Vlq(0) +
                             Octets({0xFF, 0x58, 4, 3, 2, 24, 8}) + Vlq(0) + Octets({0xFF, 0x59, 2, 2, 0}) + Vlq(0) +
                             Octets({0xFF, 0x05, 2, 'l', 'a'}) + Vlq(0) + Octets({0xFF, 0x06, 2, 'm', 'k'}) +
                             Octets({0, 0xFF, 0x2F, 0});
    const std::string conducteur = "MTrk" + Be32((uint32_t)meta.size()) + meta;
    const std::string abimee = "MTrk" + Be32(8) + Octets({0, 0x3C, 0x40, 0x60, 0, 0xFF, 0x2F, 0});
    ASSERT_TRUE(Importe(Fichier(1, 192, {conducteur, Piste({{0, 192, 60}, {192, 384, 62}}), abimee})));
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << GetDernierRapportErreur();
    EXPECT_STREQ(GetDernierRapportErreur(), "Some tracks are incorrect and will not be processed.");
    PartitionHdl partition = doc->partitionCourante;
    EXPECT_LT((*partition)->nbMesures, kNbMaxMesures);
    std::vector<NoteLue> notes;
    for (PorteeHdl p : PorteesAvecNotesDe(partition))
        for (const NoteLue &n : Notes(p))
            notes.push_back(n);
    EXPECT_EQ(notes, (std::vector<NoteLue>{{0, 60, 40320}, {40320, 62, 40320}}));
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl p = (*partition)->portees[k];
        for (int16_t i = 0; (*p)->nuances && i < (*p)->nbNuances; i++) {
            const DynamiquePortee &d = ((const DynamiquePortee *)*(*p)->nuances)[i];
            EXPECT_GE(d.fin, d.debut) << "staff " << k << " mark " << i;
            EXPECT_LT(GetMesureAuTemps(partition, (uint32_t)d.debut), kNbMaxMesures) << "staff " << k << " mark " << i;
        }
    }
}

// Heavy and hostile files a person may be sent, opened as the open command
// does with the piano split asked for: each opens, or is refused with a
// message, within a few seconds and without holding gigabytes.
//  - held_2000.mid: one piano track starting a note on every beat and
//    holding them all to the end (2 000 notes sounding together at the end);
//  - cmf_m242_as.mid: a damaged 60 KB track whose notes all overlap (the
//    hand split once asked for 1.8 GB for it and ended the program).
//  - pedal.mid: sustain pedal, other controllers and bends far past the
//    last bar a score can hold (their times once overflowed).
TEST_F(ImportMidiTest, HeavyAndHostileFilesOpenOrAreRefusedInSeconds)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    Prefs.MidiEffets = 1;
    const std::string loin = Vlq(0x0FFFFFFF);
    std::string pedale = Octets({0, 0x90, 60, 90}) + Vlq(96) + Octets({0x80, 60, 64});
    for (int k = 0; k < 3; k++)
        pedale += loin + Octets({0xB0, 64, 127}) + Vlq(0) + Octets({0xB0, 7, 90}) + Vlq(0) + Octets({0xE0, 0, 80}) +
                  loin + Octets({0xB0, 64, 0});
    pedale += Octets({0, 0xFF, 0x2F, 0});
    const std::string fichierPedale = Fichier(0, 96, {"MTrk" + Be32((uint32_t)pedale.size()) + pedale});
    for (const char *nom : {"held_2000.mid", "cmf_m242_as.mid", "pedal.mid"}) {
        SCOPED_TRACE(nom);
        std::string octets = nom == std::string("pedal.mid") ? fichierPedale : std::string();
        if (octets.empty()) {
            FILE *f = fopen((std::string(source) + "/tests/fixtures/hostile/" + nom).c_str(), "rb");
            ASSERT_NE(f, nullptr);
            char tampon[4096];
            size_t n;
            while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
                octets.append(tampon, n);
            fclose(f);
        }
        const entrees_hostiles::ChronoCalcul calcul;
        const Boolean ok = Importe(octets, nom, true);
        EXPECT_LT(calcul.Secondes(), 5.0) << "seconds of processor time";
        if (ok) {
            EXPECT_FALSE(PorteesAvecNotes().empty());
        } else {
            EXPECT_STRNE(GetDernierRapportErreur(), "") << "a refusal says why";
        }
        struct rusage r;
        ASSERT_EQ(getrusage(RUSAGE_SELF, &r), 0);
        EXPECT_LT(r.ru_maxrss, 4L * 1024 * 1024) << "kilobytes at the peak";
    }
}

// A file of more tracks than a score holds staves (here 600 one-note
// tracks): the first 512 are read, and one warning says so.
TEST_F(ImportMidiTest, TracksPastTheLimitAreLeftOutWithOneWarning)
{
    std::vector<std::string> pistes(600, Piste({{0, 96, 60}}));
    ASSERT_TRUE(Importe(Fichier(1, 96, pistes)));
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << GetDernierRapportErreur();
    EXPECT_STREQ(GetDernierRapportErreur(), "This MIDI file has 600 tracks: only the first 512 are read.");
    EXPECT_EQ(PorteesAvecNotesDe(doc->partitionCourante).size(), 512u);
}

// A karaoke file: the syllables as text events of the first track, the
// tune on the second ("C D E F | G2 G2" sung "Hel-lo my dear world too").
std::string FichierKaraoke(int programme = -1)
{
    auto meta = [](uint32_t delta, int type, const std::string &texte) {
        return Vlq(delta) + Octets({0xFF, type}) + Vlq((uint32_t)texte.size()) + texte;
    };
    const uint32_t temps[] = {0, 480, 960, 1440, 1920, 2880};
    const char *syllabes[] = {"\\Hel", "lo ", "my ", "dear ", "world ", "too"};
    std::string paroles = meta(0, 1, "@KMIDI KARAOKE FILE") + meta(0, 1, "@TA short song");
    uint32_t t = 0;
    for (int k = 0; k < 6; k++) {
        paroles += meta(temps[k] - t, 1, syllabes[k]);
        t = temps[k];
    }
    paroles += Octets({0, 0xFF, 0x2F, 0});
    const int hauteurs[] = {60, 62, 64, 65, 67, 67};
    std::vector<NoteFichier> air;
    for (int k = 0; k < 6; k++)
        air.push_back({temps[k], (k < 4 ? temps[k] + 480 : temps[k] + 960) - 10, hauteurs[k]});
    std::string tune = Piste(air);
    if (programme >= 0) {
        const std::string d = Octets({0, 0xC0, programme}) + tune.substr(8);
        tune = "MTrk" + Be32((uint32_t)d.size()) + d;
    }
    return Fichier(1, 480, {"MTrk" + Be32((uint32_t)paroles.size()) + paroles, tune});
}

// The syllable sung at each note of a staff, as the karaoke display finds it.
std::vector<std::string> SyllabesSousNotes(PorteeHdl p)
{
    std::vector<std::string> r;
    Handle index = NewHandleMem(0, TELO_FOURCC('T', '2', '2', '8'));
    ExtendedTEHandle te = ConstruitTexteParoles(p, 1, false, false, index, 0, 0, 0, false);
    if (!te) {
        DisposeHandleMem(index);
        return r;
    }
    const std::string texte(*(*te)->hText, (size_t)(*te)->length);
    for (const NoteLue &n : Notes(p)) {
        int32_t longueur = 0;
        const int32_t debut = GetSyllabeKaraokeAuTemps(p, (int32_t)n.debut, &longueur, index);
        std::string syllabe = debut >= 0 && debut + longueur <= (int32_t)texte.size()
                                  ? texte.substr((size_t)debut, (size_t)longueur)
                                  : std::string("?");
        // A karaoke paragraph mark ("\\") starts the lyrics on a new line.
        syllabe.erase(std::remove(syllabe.begin(), syllabe.end(), '\r'), syllabe.end());
        r.push_back(syllabe);
    }
    ExtendedTEDispose(te);
    DisposeHandleMem(index);
    return r;
}

TEST_F(ImportMidiTest, ALyricStaffOfOneSyllableOrWithoutATuneGoes)
{
    // One syllable only; then syllables and no notes at all.
    auto meta = [](uint32_t delta, const std::string &texte) {
        return Vlq(delta) + Octets({0xFF, 5}) + Vlq((uint32_t)texte.size()) + texte;
    };
    const std::string seule = meta(0, "la") + Octets({0, 0xFF, 0x2F, 0});
    const std::string sans = meta(0, "la ") + meta(480, "la ") + meta(480, "la") + Octets({0, 0xFF, 0x2F, 0});
    const std::string air = Piste(MelodieJouee(0));
    for (const std::string &f : {Fichier(1, 480, {"MTrk" + Be32((uint32_t)seule.size()) + seule, air}),
                                 Fichier(1, 480, {"MTrk" + Be32((uint32_t)sans.size()) + sans})}) {
        ASSERT_TRUE(Importe(f));
        for (int16_t i = 0; i < (*Partition())->nbPortees; i++)
            EXPECT_NE((*(*Partition())->portees[i])->type, kPorteeParoles);
    }
}

TEST_F(ImportMidiTest, BarsWidenToTheirShortestNotes)
{
    // A bar of quarters, a bar of sixteenths, a bar of quarters.
    std::vector<NoteFichier> notes;
    for (int k = 0; k < 4; k++)
        notes.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 470, 60 + k});
    for (int k = 0; k < 16; k++)
        notes.push_back({1920 + (uint32_t)k * 120, 1920 + (uint32_t)k * 120 + 110, 64 + k % 5});
    for (int k = 0; k < 4; k++)
        notes.push_back({3840 + (uint32_t)k * 480, 3840 + (uint32_t)k * 480 + 470, 67 - k});
    ASSERT_TRUE(Importe(Fichier(0, 480, {Piste(notes)})));
    PartitionHdl s = Partition();
    const int32_t x0 = TempsVersPositionX(s, 0), x1 = TempsVersPositionX(s, 161280),
                  x2 = TempsVersPositionX(s, 322560), x3 = TempsVersPositionX(s, 483840);
    EXPECT_GT(x2 - x1, 2 * (x1 - x0)) << x0 << " " << x1 << " " << x2;
    // The two bars of quarters alike, but for the room the final bar line
    // takes inside the last bar.
    EXPECT_NEAR(x3 - x2, x1 - x0, 8);
    // Neighbouring sixteenths stand at least a note head apart.
    const float tete = (*PorteesAvecNotes()[0])->largeurTete;
    for (int k = 0; k < 15; k++) {
        const uint32_t t = 161280 + (uint32_t)k * 10080;
        EXPECT_GE(TempsVersPositionX(s, t + 10080) - TempsVersPositionX(s, t), (int32_t)tete) << k;
    }
    EXPECT_EQ(GetEspacementMesure(s, 0), Prefs.EchelleMidiMin);
}

TEST(LargeurMesureImport, TheWidthANotesSpaceAsks)
{
    struct Cas {
        int32_t espace, max, attendu;
    } cas[] = {{10, 5000, 1600}, {10, 1000, 1000}, {31, 5000, 516}, {32, 5000, 0}, {0, 5000, 5000}, {-7, 20000, 16000}};
    for (const Cas &c : cas)
        EXPECT_EQ(LargeurDemandeeEspace(c.espace, c.max), c.attendu) << c.espace << " " << c.max;
}

// ---------------------------------------------------------------------------
// On a display: the quantise question, answered through the dialog kit's
// forced choices, and karaoke lyrics

// The quantisation settings dialog that the question's settings button opens.
const int16_t kDialogueReglagesQuantification = 1051;

struct ReponseQuestion {
    const char *canal;   // typed into the channel field, null: left
    int16_t bouton;      // 0: Return
};
ReponseQuestion gReponse;
std::string gCanalAffiche;
int gQuestions;

void RepondQuestion(DialogPtr d, intptr_t)
{
    char texte[kTailleTexteItem];
    texte[0] = 0;
    GetTexteItem(d, kItemCanalBatterieImport, texte);
    gCanalAffiche = texte;
    gQuestions++;
    if (gReponse.canal)
        SetTexteItem(d, kItemCanalBatterieImport, gReponse.canal);
    if (gReponse.bouton == kItemReglagesQuantificationImport) {
        // The settings, left with Cancel, then the question again,
        // answered "do not".
        SetChoixDialogueForce(kItemReglagesQuantificationImport, 0);
        gReponse.bouton = kItemNeQuantifiePasImport;
        InstalleChoixForce(RepondQuestion, kDialogueReglagesQuantification, 2, kDialogueQuantificationImport, 0);
    } else if (gReponse.bouton) {
        SetChoixDialogueForce(gReponse.bouton, 0);
    } else {
        PostEvent(keyDown, 13);
    }
}

class ImportMidiEcranTest : public DialoguesApplication {
  protected:
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
        SetReponseQuestions(true);
        Prefs.IsOpenMIDIQuantizeBox = 1;
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        InstalleChoixForce(nullptr, 0, 0, 0, 0);
        SetChoixDialogueForce(0, 0);
        FermeToutesFenetres();
        InitPreferences();
        DialoguesApplication::TearDown();
    }
    Boolean Repond(const std::string &fichier, ReponseQuestion r)
    {
        gReponse = r;
        gCanalAffiche.clear();
        gQuestions = 0;
        InstalleChoixForce(RepondQuestion, 0, 0, kDialogueQuantificationImport, 0);
        return ImporteOctets(doc, fichier, "question.mid");
    }
    SDoc *doc = nullptr;
};

TEST_F(ImportMidiEcranTest, TheAnswerDecidesTheQuantisationAndTheDrumChannel)
{
    const std::string joue = Fichier(1, 480, {Piste(MelodieJouee(30))});
    // Return: an irregular file is quantised by default.
    ASSERT_TRUE(Repond(joue, {nullptr, 0}));
    EXPECT_EQ(gQuestions, 1);
    EXPECT_EQ(gCanalAffiche, "10") << "the percussion channel of the preferences";
    EXPECT_EQ(Notes(PorteesAvecNotesDe(doc->partitionCourante)[0]), kMelodie);
    // "Don't quantize": the played times stay.
    ASSERT_TRUE(Repond(joue, {nullptr, kItemNeQuantifiePasImport}));
    EXPECT_NE(Notes(PorteesAvecNotesDe(doc->partitionCourante)[0]), kMelodie);
    // The settings button leaves the question open; answered "do not" after.
    ASSERT_TRUE(Repond(joue, {nullptr, kItemReglagesQuantificationImport}));
    EXPECT_EQ(gQuestions, 2);
    EXPECT_NE(Notes(PorteesAvecNotesDe(doc->partitionCourante)[0]), kMelodie);

    struct Cas {
        const char *canal;
        TypePortee type;
    } cas[] = {{"17", kPorteeStandard}, {"10", kPorteeRythme}, {"x", kPorteeRythme}, {"", kPorteeRythme}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.canal);
        ASSERT_TRUE(Repond(FichierBatterie(), {c.canal, kItemQuantifieImport}));
        const auto portees = PorteesAvecNotesDe(doc->partitionCourante);
        ASSERT_EQ(portees.size(), 1u);
        EXPECT_EQ((*portees[0])->type, c.type);
    }
    EXPECT_EQ(GetCanalMidiBatterie(), 10) << "the typed channel holds for one file";
}

// A batch run has no dialog to ask: the finishing takes the question's
// default answer (an irregular file quantised) without opening it.
TEST_F(ImportMidiEcranTest, WithNoQuestionInstalledTheDefaultAnswerHolds)
{
    const ChoixQuantificationImport question = InstalleChoixQuantificationImport(nullptr);
    const Boolean importe = Repond(Fichier(1, 480, {Piste(MelodieJouee(30))}), {nullptr, kItemNeQuantifiePasImport});
    InstalleChoixQuantificationImport(question);
    ASSERT_TRUE(importe);
    EXPECT_EQ(gQuestions, 0);
    EXPECT_EQ(Notes(PorteesAvecNotesDe(doc->partitionCourante)[0]), kMelodie);
}

// With the fonts the lyrics line measures its rows with.
TEST_F(ImportMidiTest, AKaraokeFileSingsItsSyllablesUnderTheTune)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    ASSERT_TRUE(ImporteOctets(doc, FichierKaraoke(), "chanson.kar"));
    PartitionHdl partition = doc->partitionCourante;
    const auto portees = PorteesAvecNotesDe(partition);
    ASSERT_EQ(portees.size(), 1u);
    EXPECT_EQ(Notes(portees[0]), (std::vector<NoteLue>{{0, 60, 40320},
                                                       {40320, 62, 40320},
                                                       {80640, 64, 40320},
                                                       {120960, 65, 40320},
                                                       {161280, 67, 80640},
                                                       {241920, 67, 80640}}));
    EXPECT_EQ((*partition)->portees[0], portees[0]) << "the lead staff comes first";
    EXPECT_TRUE((*portees[0])->ligneParolesPresente);
    // The rows are measured and sit under the staff's notes, not on its
    // bottom line.
    EXPECT_GT((*portees[0])->ligneTexte1.hauteurRangee, 0);
    EXPECT_GT((*portees[0])->positionParoles, (*portees[0])->ligneBase);
    EXPECT_GE((int32_t)(*portees[0])->hauteur,
              (*portees[0])->positionParoles + (*portees[0])->ligneTexte1.hauteurRangee);
    EXPECT_EQ(SyllabesSousNotes(portees[0]),
              (std::vector<std::string>{"Hel", "lo", "my", "dear", "world", "too"}));
    Handle brut = ConstruitTexteParolesHandle(portees[0], 1, true);
    ASSERT_NE(brut, nullptr);
    const std::string texte(*brut, (size_t)GetHandleSize(brut));
    DisposeHandleMem(brut);
    EXPECT_NE(texte.find("Hel-lo"), std::string::npos) << texte << ": one word over two notes";
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        EXPECT_NE((*(*partition)->portees[i])->type, kPorteeParoles) << "the lyric staff is gone";
    EXPECT_STREQ(doc->titre, "A short song");
}

// ---------------------------------------------------------------------------
// The finishing of an opened file

// A track of notes given by on, off and key, on a channel, optionally
// with a program change first.
std::string PisteCanal(std::vector<NoteFichier> notes, int canal, int programme = -1, int velocite = 90)
{
    std::string p = Piste(std::move(notes));
    std::string d = p.substr(8);
    for (size_t k = 0; k + 2 < d.size(); k++) {
        // Only the status bytes the writer above uses are moved to the channel.
        const uint8_t c = (uint8_t)d[k];
        if ((c == 0x90 || c == 0x80) && k > 0) {
            d[k] = (char)(c | canal);
            if (c == 0x90)
                d[k + 2] = (char)velocite;
            k += 2;
        }
    }
    if (programme >= 0)
        d = Octets({0, 0xC0 | canal, programme}) + d;
    return "MTrk" + Be32((uint32_t)d.size()) + d;
}

int PremiereHauteur(PorteeHdl p)
{
    const auto n = Notes(p);
    return n.empty() ? -1 : n[0].hauteur;
}

TEST_F(ImportMidiTest, StavesFollowTheirTracksAndTheScoreEndsWithAFinalBarLine)
{
    // Track 1 comes in only in the second bar, track 2 plays from the
    // start: the staves still read in track order.
    std::vector<NoteFichier> tard, tot;
    for (int k = 0; k < 4; k++) {
        tard.push_back({1920 + (uint32_t)k * 480, 1920 + (uint32_t)k * 480 + 480, 72});
        tot.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 64});
    }
    ASSERT_TRUE(Importe(Fichier(1, 480, {PisteCanal(tard, 0), PisteCanal(tot, 1)})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 2u);
    EXPECT_EQ(PremiereHauteur(portees[0]), 72);
    EXPECT_EQ(PremiereHauteur(portees[1]), 64);
    // One final bar line, after the last bar.
    PartitionHdl s = Partition();
    int finales = 0;
    for (int16_t i = 0; i < GetNbRenvois(s); i++) {
        const Renvoi *r = GetRenvoi(s, i);
        if (r->genre == kRenvoiBarreFinale) {
            finales++;
            EXPECT_EQ(r->mesure + (r->position == kRenvoiFinMesure ? 1 : 0), (*s)->nbMesures) << r->position;
        }
    }
    EXPECT_EQ(finales, 1);
}

TEST_F(ImportMidiTest, TheSplitPianoFlagSplitsOnlyTheFirstPianoOverABracedSystem)
{
    // Two piano tracks, each playing a low and a high hand.
    std::vector<NoteFichier> mains;
    for (int k = 0; k < 8; k++) {
        mains.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 76 + k % 3});
        mains.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 40 + k % 3});
    }
    const std::string fichier = Fichier(1, 480, {PisteCanal(mains, 0, 0), PisteCanal(mains, 1, 1)});
    ASSERT_TRUE(Importe(fichier, "piano.mid", true));
    PartitionHdl s = Partition();
    auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 3u) << "the first piano in two staves, the second one left whole";
    for (const NoteLue &n : Notes(portees[0]))
        EXPECT_GE(n.hauteur, 60) << "the right hand above";
    for (const NoteLue &n : Notes(portees[1]))
        EXPECT_LT(n.hauteur, 60) << "the left hand below";
    // Each hand in its clef: treble above, bass below.
    Cle haute, basse;
    GetClePortee(portees[0], 0, &haute);
    GetClePortee(portees[1], 0, &basse);
    EXPECT_EQ(haute.genre, 1u);
    EXPECT_EQ(basse.genre, 2u);
    EXPECT_EQ(Notes(portees[2]).size(), 16u);
    ASSERT_EQ(GetNbGroupes((*s)->groupesPortees), 1);
    const GroupePortees *g = GetGroupePortees(s, 0);
    EXPECT_EQ(g->symbole, (uint32_t)kGroupeAccolade);
    EXPECT_EQ(g->premiere, GetIndexPortee(s, portees[0]));
    EXPECT_EQ(g->derniere, GetIndexPortee(s, portees[1]));
    EXPECT_FALSE(doc->modifie) << "the split is part of the reading";
    EXPECT_EQ(doc->tickPremierChangement, 0u);
    // Without the flag nothing is split.
    ASSERT_TRUE(Importe(fichier, "piano.mid", false));
    EXPECT_EQ(PorteesAvecNotes().size(), 2u);
    EXPECT_FALSE(doc->modifie);
}

TEST_F(ImportMidiTest, EachHandOfASplitPianoIsQuantisedOnItsOwn)
{
    // One piano track: the right hand plays eighths, the left hand half
    // notes under them, both released early and a little off the beat.
    std::vector<NoteFichier> mains;
    for (int k = 0; k < 16; k++) {
        const uint32_t on = (uint32_t)k * 240 + (k % 2 ? 9 : 0);
        mains.push_back({on, on + 200, 72 + k % 5});
    }
    for (int k = 0; k < 4; k++) {
        const uint32_t on = (uint32_t)k * 960 + (k % 2 ? 6 : 0);
        mains.push_back({on, on + 900, 43 + k % 3});
    }
    ASSERT_TRUE(Importe(Fichier(1, 480, {PisteCanal(mains, 0, 0)}), "mains.mid", true));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 2u) << "the piano over two staves";
    std::vector<NoteLue> droite, gauche;
    for (int k = 0; k < 16; k++)
        droite.push_back({(uint32_t)k * 20160, 72 + k % 5, 20160});
    for (int k = 0; k < 4; k++)
        gauche.push_back({(uint32_t)k * 80640, 43 + k % 3, 80640});
    EXPECT_EQ(Notes(portees[0]), droite);
    EXPECT_EQ(Notes(portees[1]), gauche) << "the left hand keeps its half notes";
}

TEST_F(ImportMidiTest, TheStavesOfOneTrackShareOneBandAsVoices)
{
    // One track playing a flute on channel 1 and a cello on channel 2, then
    // a track of its own for a horn.
    std::string d = Octets({0, 0xC0, 73, 0, 0xC1, 42});
    for (int k = 0; k < 4; k++)
        d += Octets({0, 0x90, 76, 90, 0, 0x91, 48, 90}) + Vlq(480) + Octets({0x80, 76, 64, 0, 0x81, 48, 64});
    d += Octets({0, 0xFF, 0x2F, 0});
    const std::string duo = "MTrk" + Be32((uint32_t)d.size()) + d;
    std::vector<NoteFichier> cor;
    for (int k = 0; k < 4; k++)
        cor.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 60});
    const std::string solo = PisteCanal(cor, 2, 60);
    struct Cas {
        const char *nom;
        std::string fichier;
        uint8_t fusion;
        std::string liens; // per staff with notes: '-' linked to the next, '+' a voice after it, '.' alone
    } cas[] = {{"format 1", Fichier(1, 480, {duo, solo}), 1, "-+."},
               {"format 1, not asked", Fichier(1, 480, {duo, solo}), 0, "..."},
               {"format 0", Fichier(0, 480, {duo}), 1, ".."}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Prefs.MIDIImportMergeMultiVoix = c.fusion;
        ASSERT_TRUE(Importe(c.fichier));
        const auto portees = PorteesAvecNotes();
        std::string liens;
        for (PorteeHdl p : portees)
            liens += (*p)->lienGroupe ? '-' : (*p)->roleGroupe == kRoleActif ? '+' : '.';
        EXPECT_EQ(liens, c.liens);
        ASSERT_GE(portees.size(), 2u);
        EXPECT_EQ(PremiereHauteur(portees[0]), 76);
        EXPECT_EQ(PremiereHauteur(portees[1]), 48);
        if (c.liens[0] == '-') {
            // One band, one set of bars.
            EXPECT_EQ((*portees[1])->nbMesuresPortee, (*portees[0])->nbMesuresPortee);
            EXPECT_EQ(GetPorteeSuivanteGroupe(portees[0]), portees[1]);
            // The band reaches down to the cello's low C, four line
            // spaces and more under a treble staff's bottom line.
            const Portee *q = *portees[0];
            EXPECT_GE(q->hauteur - q->ligneBase, (int16_t)(4 * q->interligneNonEchelle))
                << q->hauteur << "/" << q->ligneBase;
        }
    }
}

// Notes of one track that overlap are voices of one staff: a held half
// under moving quarters gives a second voice linked to the first (in a
// format 0 file too); notes let go late (legato) or a chord played a little
// spread stay one voice; without the merge setting nothing is split.
TEST_F(ImportMidiTest, OverlappingNotesOfATrackBecomeVoicesOfOneStaff)
{
    std::vector<NoteFichier> deuxVoix, legato, accord;
    const int noires[] = {76, 77, 79, 77, 76, 74, 72, 74}, blanches[] = {72, 67, 69, 67};
    for (int k = 0; k < 8; k++)
        deuxVoix.push_back({(uint32_t)k * 480 + (k % 2 ? 12 : 0), (uint32_t)k * 480 + 460, noires[k]});
    for (int k = 0; k < 4; k++)
        deuxVoix.push_back({(uint32_t)k * 960 + 5, (uint32_t)k * 960 + 940, blanches[k]});
    for (int k = 0; k < 8; k++) // each note let go 60 or 150 ticks after the next starts
        legato.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480 + (k % 2 ? 150 : 60), noires[k]});
    for (int k = 0; k < 4; k++) // three notes a half, rolled over 40 ticks
        for (int n = 0; n < 3; n++)
            accord.push_back({(uint32_t)(k * 960 + 20 * n), (uint32_t)(k * 960 + 930 + 10 * n), 60 + 4 * n + k});
    struct Cas {
        const char *nom;
        std::string fichier;
        uint8_t fusion;
        std::string liens; // per staff with notes: '-' linked to the next, '+' a voice after it, '.' alone
        std::vector<size_t> nbNotes;
    } cas[] = {{"a held half under quarters", Fichier(1, 480, {Piste(deuxVoix)}), 1, "-+", {8, 4}},
               {"the same in a format 0 file", Fichier(0, 480, {Piste(deuxVoix)}), 1, "-+", {8, 4}},
               {"the same, voices not asked", Fichier(1, 480, {Piste(deuxVoix)}), 0, ".", {12}},
               {"a legato melody", Fichier(1, 480, {Piste(legato)}), 1, ".", {8}},
               {"chords rolled a little", Fichier(1, 480, {Piste(accord)}), 1, ".", {12}}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        Prefs.MIDIImportMergeMultiVoix = c.fusion;
        ASSERT_TRUE(Importe(c.fichier));
        const auto portees = PorteesAvecNotes();
        std::string liens;
        std::vector<size_t> nbNotes;
        for (PorteeHdl p : portees) {
            liens += (*p)->lienGroupe ? '-' : (*p)->roleGroupe == kRoleActif ? '+' : '.';
            nbNotes.push_back(Notes(p).size());
        }
        EXPECT_EQ(liens, c.liens);
        EXPECT_EQ(nbNotes, c.nbNotes);
        if (c.liens != "-+")
            continue;
        // Each voice at its times: the quarters above, the halves below,
        // stems apart, on one band with one set of bars.
        std::vector<std::pair<uint32_t, int>> haut, bas, attenduHaut, attenduBas;
        for (const NoteLue &n : Notes(portees[0]))
            haut.push_back({n.debut, n.hauteur});
        for (const NoteLue &n : Notes(portees[1]))
            bas.push_back({n.debut, n.hauteur});
        for (int k = 0; k < 8; k++)
            attenduHaut.push_back({(uint32_t)k * 40320, noires[k]});
        for (int k = 0; k < 4; k++)
            attenduBas.push_back({(uint32_t)k * 80640, blanches[k]});
        EXPECT_EQ(haut, attenduHaut);
        EXPECT_EQ(bas, attenduBas);
        for (const NoteLue &n : Notes(portees[1]))
            EXPECT_EQ(n.duree, 80640u) << n;
        for (int v = 0; v < 2; v++)
            for (int32_t i = 0; i < (*portees[v])->nbElements; i++) {
                const EltPortee &e = ((const EltPortee *)*(*portees[v])->elements)[i];
                if (e.hauteur >= 0) {
                    EXPECT_EQ(e.hampeForcee, v == 0 ? 2 : 1) << "voice " << v + 1 << ", element " << i;
                }
            }
        EXPECT_EQ(GetPorteeSuivanteGroupe(portees[0]), portees[1]);
        EXPECT_EQ((*portees[1])->nbMesuresPortee, (*portees[0])->nbMesuresPortee);
    }
}

// The voices on paper: a track holding a half note over each pair of
// quarters, opened as File > Open opens it and exported as a PNG page at
// 120 and 300 dpi, prints one staff: the halves' stems up, the quarters'
// heads under them at their pitches with their stems down.
TEST_F(ImportMidiTest, TheSecondVoicePrintsOnTheFirstVoicesStaff)
{
    using namespace page_encre;
    SetDpiEcran(72);
    PrepareMusique();
    SetResolution(72);
    const char *bin = getenv("BREVANO_BINARY_DIR");
    FixeDossierInstallation((std::string(bin ? bin : ".") + "/").c_str());
    // Quarters G4 A4 B4 C5 (half spaces 2 to 5 over the bottom line) under
    // halves E5 F5 (7 and 8), two bars.
    const int noires[] = {67, 69, 71, 72}, blanches[] = {76, 77};
    std::vector<NoteFichier> notes;
    for (int m = 0; m < 2; m++) {
        for (int k = 0; k < 4; k++)
            notes.push_back({(uint32_t)(m * 1920 + k * 480), (uint32_t)(m * 1920 + k * 480 + 470), noires[k]});
        for (int k = 0; k < 2; k++)
            notes.push_back({(uint32_t)(m * 1920 + k * 960), (uint32_t)(m * 1920 + k * 960 + 950), blanches[k]});
    }
    const std::string source = TestPath("voix.mid"), octets = Fichier(1, 480, {Piste(notes)});
    ASSERT_TRUE(WriteFileBytes(source, octets.data(), octets.size()));
    for (int dpi : {120, 300}) {
        SCOPED_TRACE(dpi);
        SDoc *d = AlloueDocument();
        ASSERT_EQ(OuvreDocumentParType(d, source.c_str(), -1, false, kTypeDetecte, 0, true, true), 1);
        char png[600];
        snprintf(png, sizeof png, "%s", TestPath("voix-" + std::to_string(dpi) + ".png").c_str());
        EXPECT_TRUE(DoExportGraphiqueCustom(d, kExportPNG, 2100, 2970, (int16_t)dpi, png, 1, 1, 0, 0));
        LibereDocumentNatif(d);
        std::string chemin = png;
        if (!Existe(chemin))
            chemin = TestPath("voix-" + std::to_string(dpi) + "-1.png");
        const Page page = LitPagePng(chemin);
        ASSERT_GT(page.largeur, 0) << chemin;
        const std::vector<Lignes> portees = Portees(page);
        ASSERT_EQ(portees.size(), 1u) << "the two voices share one staff";
        const Lignes &l = portees[0];
        int avant = l.gauche + (int)(6 * l.sp); // past the clef and the time
        for (int demi : {2, 3, 4, 5}) {
            const float y = l.Position(demi);
            const std::vector<int> tetes = Tetes(page, l, avant, l.droite, y);
            ASSERT_FALSE(tetes.empty()) << "no head of the second voice at half space " << demi;
            EXPECT_TRUE(Hampe(page, l, tetes[0], y, true)) << "the head at half space " << demi << " (x " << tetes[0]
                                                           << ") has its stem down";
            avant = tetes[0] + (int)l.sp;
        }
    }
}

TEST_F(ImportMidiTest, InstrumentsTakeTheVolumePanAndSendsOfTheirChannel)
{
    // Channel 1 sets its volume to 100, its pan to the left and both
    // sends; channel 2 sets nothing.
    std::vector<NoteFichier> notes;
    for (int k = 0; k < 4; k++)
        notes.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 64});
    std::string reglee = PisteCanal(notes, 0).substr(8);
    reglee = Octets({0, 0xB0, 7, 100, 0, 0xB0, 10, 20, 0, 0xB0, 91, 40, 0, 0xB0, 93, 50}) + reglee;
    ASSERT_TRUE(Importe(Fichier(1, 480, {"MTrk" + Be32((uint32_t)reglee.size()) + reglee, PisteCanal(notes, 1)})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 2u);
    const Instrument *a = &(*Partition())->instruments[(*portees[0])->indexInstrument];
    const Instrument *b = &(*Partition())->instruments[(*portees[1])->indexInstrument];
    EXPECT_TRUE(a->volumeFixe);
    EXPECT_EQ(a->volume, 100);
    EXPECT_TRUE(a->panFixe);
    EXPECT_EQ(a->pan, 20);
    EXPECT_TRUE(a->reverbFixe && a->chorusFixe);
    EXPECT_EQ(a->reverb, 40);
    EXPECT_EQ(a->chorus, 50);
    EXPECT_TRUE(b->volumeFixe);
    EXPECT_EQ(b->volume, 127);
    EXPECT_FALSE(b->panFixe) << "the pan stays the sound's own";
    EXPECT_FALSE(b->reverbFixe || b->chorusFixe);
}

TEST_F(ImportMidiTest, TheFileTitleAuthorAndInformationBecomeTheHeaderTexts)
{
    std::vector<NoteFichier> notes;
    for (int k = 0; k < 4; k++)
        notes.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 64});
    auto meta = [](int type, const std::string &texte) {
        return Octets({0, 0xFF, type}) + Vlq((uint32_t)texte.size()) + texte;
    };
    const std::string p = PisteCanal(notes, 0);
    const std::string d = meta(3, "Evening Song") + meta(2, "(c) Someone 2026") + p.substr(8);
    ASSERT_TRUE(Importe(Fichier(1, 480, {"MTrk" + Be32((uint32_t)d.size()) + d})));
    EXPECT_STREQ(doc->titre, "Evening Song");
    EXPECT_STREQ(doc->natif.titres[0].texte, "Evening Song");
    EXPECT_STREQ(doc->natif.titres[1].texte, "(c) Someone 2026");
    EXPECT_STREQ(doc->natif.titres[2].texte, "");
    // Without a title the blocks hold what the file gave: none.
    ASSERT_TRUE(Importe(Fichier(1, 480, {PisteCanal(notes, 0)})));
    EXPECT_STREQ(doc->titre, "melodie");
    EXPECT_STREQ(doc->natif.titres[0].texte, "");
    EXPECT_STREQ(doc->natif.titres[1].texte, "");
}

TEST_F(ImportMidiTest, TheFirstSystemIsIndentedForTheWidestStaffName)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    Prefs.MIDIImportConserveNomPortee = 1;
    // The indent, in tenths of a millimetre at the page's scale, back in
    // layout units at the resolution the names were measured at.
    auto retrait = [&](const char *nom) -> double {
        std::vector<NoteFichier> notes;
        for (int k = 0; k < 4; k++)
            notes.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 64});
        const std::string p = PisteCanal(notes, 0);
        const std::string d = Vlq(0) + Octets({0xFF, 0x03}) + Vlq((uint32_t)strlen(nom)) + nom + p.substr(8);
        EXPECT_TRUE(Importe(Fichier(0, 480, {"MTrk" + Be32((uint32_t)d.size()) + d})));
        const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        EXPECT_NE(r, nullptr);
        return r ? r->retraitPremier * (double)GetResolution() / (254.0 * r->echelle) : -1;
    };
    const char *kLong = "Violoncello principale";
    const double court = retrait("Vc."), long_ = retrait(kLong);
    EXPECT_GT(court, 0);
    EXPECT_GT(long_, 3 * court);
    // The whole of the long name, as the page view writes it, fits.
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 1u);
    ASSERT_STREQ((*portees[0])->nom, kLong);
    StyleTexte style = (*portees[0])->styleNom;
    style.taille = (int16_t)EchelleTaillePortee(Partition(), style.taille);
    uint16_t w = 0, h = 0;
    MesureTexteStyleDansPort(kLong, (int32_t)strlen(kLong), &style, &w, &h, true);
    EXPECT_GE(long_ + 1, (double)w);
    Prefs.MIDIImportConserveNomPortee = 0;
}

TEST_F(ImportMidiTest, StaffBandsOpenForNotesFarOutsideTheLines)
{
    // A staff in the middle of the treble clef, one climbing from middle C
    // to C7 (its lowest note keeps it in the plain treble clef) and one
    // going down to the low E of a bass.
    std::vector<NoteFichier> milieu, aigu, grave;
    for (int k = 0; k < 8; k++) {
        milieu.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 64 + k % 4});
        aigu.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, k == 7 ? 96 : 60 + k % 4});
        grave.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, k == 7 ? 28 : 45 + k % 4});
    }
    ASSERT_TRUE(Importe(Fichier(1, 480, {PisteCanal(milieu, 0), PisteCanal(aigu, 1), PisteCanal(grave, 2)})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 3u);
    const Portee *m = *portees[0], *a = *portees[1], *g = *portees[2];
    const float sp = m->interligneNonEchelle;
    // C7 stands nine and a half line spaces over the bottom line of a
    // treble staff: its head needs more room than the staff that stays
    // inside its lines.
    EXPECT_GE(a->ligneBase, (int16_t)(10 * sp)) << "the head of C7 is inside the band";
    EXPECT_GT(a->ligneBase, m->ligneBase);
    // The low E lies three ledger lines under a bass staff.
    EXPECT_EQ(g->hauteur - g->ligneBase > m->hauteur - m->ligneBase, true)
        << g->hauteur << "/" << g->ligneBase << " against " << m->hauteur << "/" << m->ligneBase;
    EXPECT_GE(g->hauteur - g->ligneBase, (int16_t)(3 * sp));
}

TEST_F(ImportMidiTest, DynamicsMarksStandClearOfTheNotesUnderTheStaff)
{
    // Soft then loud notes hanging under a treble staff (A3 to D4).
    std::vector<NoteFichier> bas;
    for (int k = 0; k < 8; k++)
        bas.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 480, 57 + k % 3 * 2});
    std::string d;
    for (int k = 0; k < 8; k++)
        d += Vlq(0) + Octets({0x90, 57 + k % 3 * 2, k < 4 ? 30 : 115}) + Vlq(480) + Octets({0x80, 57 + k % 3 * 2, 64});
    d += Octets({0, 0xFF, 0x2F, 0});
    Prefs.MidiVelociteMidi = 1;
    ASSERT_TRUE(Importe(Fichier(0, 480, {"MTrk" + Be32((uint32_t)d.size()) + d})));
    Prefs.MidiVelociteMidi = 0;
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 1u);
    PorteeHdl p = portees[0];
    ASSERT_GE(GetNbDynamiquesPortee(p), 2);
    const float sp = (*p)->interligneNonEchelle;
    for (int16_t i = 0; i < GetNbDynamiquesPortee(p); i++) {
        const DynamiquePortee *n = GetDynamiquePortee(p, i);
        SCOPED_TRACE(i);
        // A3 hangs two line spaces under the bottom line; its head reaches
        // half a space further.
        EXPECT_GE(n->haut, (int32_t)(2.5f * sp)) << n->haut;
        EXPECT_LE(n->bas, (int32_t)(*p)->hauteur - (*p)->ligneBase) << "inside the staff's band";
        for (int16_t j = 0; j < i; j++) {
            const DynamiquePortee *o = GetDynamiquePortee(p, j);
            const bool temps = o->debut <= std::max(n->fin, n->debut) && n->debut <= std::max(o->fin, o->debut);
            EXPECT_FALSE(temps && o->haut < n->bas && n->haut < o->bas) << "marks " << j << " and " << i << " meet";
        }
    }
}


// ---------------------------------------------------------------------------
// The score an opened file leaves: instruments, written pitch, rests

// The staff's instrument slot.
const Instrument &InstrumentDe(PartitionHdl partition, PorteeHdl p)
{
    return (*partition)->instruments[(*p)->indexInstrument];
}

TEST_F(ImportMidiTest, TransposingInstrumentsAreWrittenAtTheirReadingPitch)
{
    struct Cas {
        int programme, jouee;
        uint8_t transpositeurs;
        int ecrite, transposition;
    } cas[] = {
        {71, 60, 1, 62, -2},  // a clarinet reads a tone above what sounds
        {9, 84, 1, 60, 24},   // a glockenspiel two octaves under
        {24, 52, 1, 64, -12}, // a guitar an octave above
        {72, 84, 1, 72, 12},  // a piccolo an octave under
        {0, 60, 1, 60, 0},    // a piano as it sounds
        {71, 60, 0, 60, 0},   // without the setting, every staff as it sounds
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(testing::Message() << c.programme << "/" << (int)c.transpositeurs);
        Prefs.MidiInstrumentsTranspositeurs = c.transpositeurs;
        std::vector<NoteFichier> notes;
        for (int k = 0; k < 4; k++)
            notes.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 470, c.jouee + (k == 2 ? 2 : 0)});
        ASSERT_TRUE(Importe(Fichier(1, 480, {PisteCanal(notes, 0, c.programme)})));
        const auto portees = PorteesAvecNotes();
        ASSERT_EQ(portees.size(), 1u);
        const Instrument &ins = InstrumentDe(Partition(), portees[0]);
        EXPECT_EQ(ins.numeroSon / 100, c.programme);
        EXPECT_EQ(ins.transposition, c.transposition);
        const auto lues = Notes(portees[0]);
        ASSERT_EQ(lues.size(), 4u);
        EXPECT_EQ(lues[0].hauteur, c.ecrite);
        EXPECT_EQ(lues[2].hauteur, c.ecrite + 2);
        // What the player sounds is still what the file played.
        for (size_t k = 0; k < lues.size(); k++)
            EXPECT_EQ(lues[k].hauteur + ins.transposition, c.jouee + (k == 2 ? 2 : 0));
    }
    Prefs.MidiInstrumentsTranspositeurs = 1;
}

TEST_F(ImportMidiTest, ASungLineKeepsTheSingersPitchUnlessTheInstrumentOnlyShiftsOctaves)
{
    UsePrivateFontConfig();
    TeloGetFontList();
    Prefs.MidiInstrumentsTranspositeurs = 1;
    struct Cas {
        int programme, premiere, transposition;
    } cas[] = {{71, 60, 0}, {9, 36, 24}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.programme);
        ASSERT_TRUE(ImporteOctets(doc, FichierKaraoke(c.programme), "chanson.kar"));
        const auto portees = PorteesAvecNotesDe(doc->partitionCourante);
        ASSERT_EQ(portees.size(), 1u);
        EXPECT_TRUE((*portees[0])->ligneParolesPresente);
        EXPECT_EQ(PremiereHauteur(portees[0]), c.premiere);
        EXPECT_EQ(InstrumentDe(doc->partitionCourante, portees[0]).transposition, c.transposition);
    }
}

TEST_F(ImportMidiTest, OnlyPlayedInstrumentsStayBesideTheMetronome)
{
    // Channel 1 plays; channel 2 only changes its program.
    std::vector<NoteFichier> notes;
    for (int k = 0; k < 4; k++)
        notes.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 470, 64});
    const std::string muette = Octets({0, 0xC1, 40, 0, 0xFF, 0x2F, 0});
    ASSERT_TRUE(Importe(Fichier(1, 480, {PisteCanal(notes, 0, 56), "MTrk" + Be32((uint32_t)muette.size()) + muette})));
    PartitionHdl partition = Partition();
    const ReglagesMetronome *m = GetReglagesMetronome(partition);
    ASSERT_GE(m->instrumentCloche, 0);
    ASSERT_GE(m->instrumentClic, 0);
    const Instrument &cloche = (*partition)->instruments[m->instrumentCloche];
    const Instrument &clic = (*partition)->instruments[m->instrumentClic];
    EXPECT_STREQ(cloche.nom, "Metronome Bell");
    EXPECT_STREQ(clic.nom, "Metronome Click");
    EXPECT_EQ(cloche.numeroSon, 20034);
    EXPECT_EQ(clic.numeroSon, 20033);
    EXPECT_TRUE(cloche.batterie && clic.batterie);
    // Every other slot is played by a staff.
    int autres = 0;
    for (int16_t k = 0; k < (*partition)->nbInstruments; k++) {
        if (!(*partition)->instruments[k].alloue || k == m->instrumentCloche || k == m->instrumentClic)
            continue;
        autres++;
        bool joue = false;
        for (int16_t s = 0; s < (*partition)->nbPortees; s++)
            joue = joue || (*(*partition)->portees[s])->indexInstrument == k;
        EXPECT_TRUE(joue) << (*partition)->instruments[k].nom;
    }
    EXPECT_EQ(autres, 1);
}

TEST_F(ImportMidiTest, SilentBarsOpenAsOneWholeRestEach)
{
    // Four quarters, two silent bars, then a whole note.
    std::vector<NoteFichier> notes;
    for (int k = 0; k < 4; k++)
        notes.push_back({(uint32_t)k * 480, (uint32_t)k * 480 + 470, 64 + k});
    notes.push_back({3 * 1920, 4 * 1920 - 10, 72});
    ASSERT_TRUE(Importe(Fichier(1, 480, {PisteCanal(notes, 0)})));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 1u);
    PorteeHdl p = portees[0];
    std::vector<std::vector<uint32_t>> silences(4);
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        const int16_t mesure = GetMesureElement(p, i);
        if (e.hauteur < 0 && mesure >= 0 && mesure < 4)
            silences[(size_t)mesure].push_back(e.duree);
    }
    EXPECT_TRUE(silences[0].empty());
    EXPECT_EQ(silences[1], (std::vector<uint32_t>{161280}));
    EXPECT_EQ(silences[2], (std::vector<uint32_t>{161280}));
    EXPECT_TRUE(silences[3].empty());
    EXPECT_EQ(Notes(p).back(), (NoteLue{3 * 161280, 72, 161280}));
    // The first staff numbers the bars.
    EXPECT_EQ((*(*Partition())->portees[0])->numerosMesures.style, 1u);
}

TEST_F(ImportMidiTest, AnImportIntoAHiddenDocumentKeepsItsTitleAndEffectsFollowTheSetting)
{
    std::vector<NoteFichier> notes = {{0, 470, 60}};
    const std::string fichier = Fichier(1, 480, {PisteCanal(notes, 0)});
    const char *dossier = getenv("TMPDIR");
    const std::string chemin = std::string(dossier && *dossier ? dossier : "/tmp") + "/cache.mid";
    FILE *f = fopen(chemin.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    fwrite(fichier.data(), 1, fichier.size(), f);
    fclose(f);
    for (const uint8_t effets : {1, 0}) {
        SCOPED_TRACE((int)effets);
        Prefs.ProcesseursEffetsMidi = effets;
        if (doc)
            LibereDocumentNatif(doc);
        doc = AlloueDocument();
        ASSERT_TRUE(doc && OpenFile(chemin.c_str(), "rb"));
        snprintf(doc->titre, sizeof doc->titre, "%s", "Untitled 3");
        // The import's effect presets bring their post-processing settings.
        ReglagesPostTraitement nuls;
        memset(&nuls, 0, sizeof nuls);
        FixePostTraitementJoue(&nuls);
        EXPECT_TRUE(ChargeFichierMidi(doc, false, 0, false, false));
        CloseFile();
        EXPECT_STREQ(doc->titre, "Untitled 3");
        EXPECT_EQ(GetPostTraitementJoue()->Volume, effets ? 64 : 0);
        EXPECT_EQ(GetPostTraitementJoue()->DepthReverb, effets ? 2830 : 0);
        FixePostTraitementJoue(nullptr);
    }
    Prefs.ProcesseursEffetsMidi = 1;
}

// ---------------------------------------------------------------------------
// The quantiser and its settings

class QuantificationTest : public ImportMidiTest {
  protected:
    void SetUp() override
    {
        ImportMidiTest::SetUp();
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        partition = NouvellePartition(doc);
        ASSERT_NE(partition, nullptr);
        ChangeSignatureMesureNumDen(partition, 0, 4, 4);
        portee = NouvellePortee(partition, kPorteeStandard);
        ASSERT_NE(portee, nullptr);
    }
    void Ajoute(uint32_t t, int cle, uint32_t duree)
    {
        EltPortee e;
        InitElementPortee(portee, &e, (int8_t)cle, duree);
        ASSERT_GE(InsereNote(portee, &e, t, 1), 0);
    }
    std::string Octets() const
    {
        return std::string((const char *)*(*portee)->elements, (size_t)(*portee)->nbElements * sizeof(EltPortee));
    }
    // A list holding the records, in their order.
    static Handle Liste(const std::vector<EvenementTrie> &records)
    {
        Handle h = nullptr;
        int32_t n = 0;
        for (const EvenementTrie &ev : records)
            EXPECT_TRUE(AjouteEvenementTrie(&ev, &h, &n));
        return h;
    }
    static std::vector<EvenementTrie> Records(Handle h, int32_t n)
    {
        return std::vector<EvenementTrie>(EvenementsListe(h), EvenementsListe(h) + n);
    }
    static void Libere(Handle h, int32_t n) { LibereListeEvenements(&h, &n); }
    PartitionHdl partition = nullptr;
    PorteeHdl portee = nullptr;
};

TEST_F(QuantificationTest, ThreeNotesFillingAQuarterBecomeATripletWhenAsked)
{
    // Played a little off: 13000, 13900, 13440.
    const int32_t debuts[] = {0, 13000, 26900};
    const int32_t durees[] = {12800, 13600, 13300};
    std::vector<EvenementTrie> liste(4);
    for (int k = 0; k < 4; k++) {
        memset(&liste[(size_t)k], 0, sizeof liste[0]);
        InitElement(&liste[(size_t)k].element, (int8_t)(60 + k), 40320);
        liste[(size_t)k].element.debut = (uint32_t)(k < 3 ? debuts[k] : 40320);
        liste[(size_t)k].element.duree = (uint32_t)(k < 3 ? durees[k] : 40000);
        liste[(size_t)k].position = k + 1;
    }
    Handle h = Liste(liste), hSans = Liste(liste);
    gReglagesQuantification.triolet = 1;
    QuantifieEvenements(partition, h, 4, false);
    liste = Records(h, 4);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(liste[(size_t)k].debutQuantifie, 13440 * k) << k;
        EXPECT_EQ(liste[(size_t)k].dureeQuantifiee, 13440) << k;
    }
    EXPECT_EQ(liste[0].element.nolet[0], 35);
    EXPECT_EQ(liste[3].debutQuantifie, 40320);
    EXPECT_EQ(liste[3].element.nolet[0], 17);

    gReglagesQuantification.triolet = 0;
    QuantifieEvenements(partition, hSans, 4, false);
    EXPECT_NE(Records(hSans, 4)[1].debutQuantifie, 13440);
    Libere(h, 4);
    Libere(hSans, 4);
}

TEST_F(QuantificationTest, EachQuantisedTripletIsOneGroup)
{
    // Two quarter triplets over a half note each, then four quarters, all
    // played a little short.
    for (int k = 0; k < 6; k++)
        Ajoute((uint32_t)k * 26880, 60 + k, 25000);
    for (int k = 0; k < 4; k++)
        Ajoute(161280 + (uint32_t)k * 40320, 72, 38000);
    gReglagesQuantification.triolet = 1;
    ASSERT_TRUE(QuantifiePortee(partition, portee));
    ASSERT_EQ((*portee)->nbElements, 10);
    // A group is a run of notes linked to the next (the drawing gives it
    // one bracket): each triplet is linked within itself and not to the
    // next one, and its bar groups its tuplets by beat.
    const EltPortee *e = (const EltPortee *)*(*portee)->elements;
    std::string liens;
    for (int32_t i = 0; i < 6; i++) {
        EXPECT_EQ(e[i].duree, 26880u) << i;
        EXPECT_EQ(e[i].nolet[0], 0x23) << i;
        liens += (e[i].drapeaux & kDrapeauLie) ? '-' : '|';
    }
    EXPECT_EQ(liens, "--|--|");
    EXPECT_TRUE(GetNoletsParGroupesMesure(partition, 0));
    EXPECT_FALSE(GetNoletsParGroupesMesure(partition, 1)) << "a bar of plain quarters keeps its beaming";
}

TEST_F(QuantificationTest, NearestStandardValues)
{
    struct Cas {
        int32_t d, attendu;
    } cas[] = {{40000, 40320}, {20500, 20160}, {61000, 60480}, {80000, 80640}, {9800, 10080}, {2400, 2520}};
    for (const Cas &c : cas)
        EXPECT_EQ(DureeStandardProche(c.d, 40320, false), c.attendu) << c.d;
}

// C, E held over the line between bars 1 and 2, then G, about a quarter
// apart as a player gives them: E's value stops at the bar line, and G,
// played three sixteenths after that line, stays there instead of being
// pulled back onto the line; each note is written within a sixteenth of
// where it was played.
TEST_F(QuantificationTest, ANoteAfterOneHeldOverTheBarLineIsNotPulledOntoTheLine)
{
    const int32_t debuts[] = {107730, 149520, 191520}, cles[] = {60, 64, 67};
    for (int k = 0; k < 3; k++)
        Ajoute((uint32_t)debuts[k], cles[k], 32340);
    ASSERT_TRUE(QuantifiePortee(partition, portee));
    std::vector<std::pair<int, int32_t>> notes;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0)
            notes.push_back({e.hauteur, (int32_t)GetTempsElement(portee, i)});
    }
    ASSERT_EQ(notes.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(notes[(size_t)k].first, cles[k]);
        EXPECT_LE(abs(notes[(size_t)k].second - debuts[k]), 10080) << cles[k] << " at " << notes[(size_t)k].second;
    }
}

TEST_F(QuantificationTest, IrregularLengthsAndTheirTupletCodes)
{
    // Each bar is filled with notes so that no rest is measured.
    struct Cas {
        uint32_t duree;
        std::vector<uint32_t> suite;
        bool irreguliere;
    } cas[] = {{12600, {}, true},
               {40320, {40320, 40320, 40320}, false},
               {60480, {60480, 40320}, false},
               {13440, {13440, 13440, 40320, 40320, 40320}, false},
               {40000, {}, true}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.duree);
        SupprimeToutesPortees(partition);
        portee = NouvellePortee(partition, kPorteeStandard);
        Ajoute(0, 60, c.duree);
        uint32_t t = c.duree;
        for (uint32_t d : c.suite) {
            Ajoute(t, 62, d);
            t += d;
        }
        EXPECT_EQ(ContientDureesIrregulieres(partition), c.irreguliere);
    }
    EXPECT_EQ(CodeNoletDuree(13440) + 0x20, 0x23);
    EXPECT_EQ(CodeNoletDuree(40320), 0);
}

TEST_F(QuantificationTest, AFailedRebuildLeavesTheStaffByteIdentical)
{
    Ajoute(100, 60, 40000);
    Ajoute(40500, 62, 20000);
    Ajoute(61000, 64, 19000);
    const std::string avant = Octets();
    SetEchecInsertionQuantification(2);
    EXPECT_FALSE(QuantifiePortee(partition, portee));
    EXPECT_EQ(Octets(), avant);
    SetEchecInsertionQuantification(0);
    EXPECT_TRUE(QuantifiePortee(partition, portee));
    // The last note, with the rest of the bar after it, takes the grid's value.
    EXPECT_EQ(Notes(portee), (std::vector<NoteLue>{{0, 60, 40320}, {40320, 62, 20160}, {60480, 64, 40320}}));
}

// The element index of the k-th note of a staff.
int32_t IndiceNote(PorteeHdl portee, int k)
{
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (((const EltPortee *)*(*portee)->elements)[i].hauteur >= 0 && k-- == 0)
            return i;
    return -1;
}

// Per note, '-' when it carries a mark of kind 59 (a dash).
std::string Tirets(PorteeHdl portee)
{
    std::string r;
    for (int32_t i = 0; i < (*portee)->nbElements; i++) {
        if (((const EltPortee *)*(*portee)->elements)[i].hauteur < 0)
            continue;
        const AttributsElement *a = GetAttributsElementIndex(portee, i);
        r += a && ChercheMarqueElement(a, 59, nullptr) ? '-' : ' ';
    }
    return r;
}

TEST_F(QuantificationTest, AttachmentsLeaveWithTheRecordsAndComeBackOnTheirNotes)
{
    Ajoute(100, 60, 40000);
    Ajoute(40500, 62, 39000);
    Ajoute(80000, 64, 40000);
    ASSERT_GE(AjouteMarqueElement(portee, IndiceNote(portee, 1), 59, 0, 0, 0, false), 0);
    ASSERT_EQ(Tirets(portee), " - ");

    // Building a record takes the attachment out of the staff into the
    // record's own copy.
    EvenementTrie ev;
    const int32_t i = IndiceNote(portee, 1);
    ASSERT_TRUE(ConstruitEvenementTrie(portee, i, &ev));
    EXPECT_EQ(((const EltPortee *)*(*portee)->elements)[i].attributs, (uint16_t)kPasDAttribut);
    ASSERT_NE(ev.attributs, nullptr);
    EXPECT_TRUE(ChercheMarqueElement(ev.attributs, 59, nullptr));
    EXPECT_EQ(DebutJoue(ev), 40500);
    EXPECT_EQ(DureeJouee(ev), 39000);
    Handle liste = nullptr;
    int32_t n = 0;
    ASSERT_TRUE(AjouteEvenementTrie(&ev, &liste, &n));
    EXPECT_EQ(GetTailleHandle(liste), (Size)(500 * sizeof(EvenementTrie))) << "a list grows by 500 records";
    LibereListeEvenements(&liste, &n);
    EXPECT_EQ(liste, nullptr);
    EXPECT_EQ(n, 0);

    // A rebuild writes the attachment back on the note's new element.
    SupprimeToutesPortees(partition);
    portee = NouvellePortee(partition, kPorteeStandard);
    Ajoute(100, 60, 40000);
    Ajoute(40500, 62, 39000);
    Ajoute(80000, 64, 40000);
    ASSERT_GE(AjouteMarqueElement(portee, IndiceNote(portee, 1), 59, 0, 0, 0, false), 0);
    ASSERT_TRUE(QuantifiePortee(partition, portee));
    EXPECT_EQ(Notes(portee), (std::vector<NoteLue>{{0, 60, 40320}, {40320, 62, 40320}, {80640, 64, 40320}}));
    EXPECT_EQ(Tirets(portee), " - ");
}

TEST_F(QuantificationTest, AFailedAppendLeavesTheStaffAndItsAttachmentsAsTheyWere)
{
    Ajoute(100, 60, 40000);
    Ajoute(40500, 62, 20000);
    Ajoute(61000, 64, 19000);
    ASSERT_GE(AjouteMarqueElement(portee, IndiceNote(portee, 0), 59, 0, 0, 0, false), 0);
    ASSERT_GE(AjouteMarqueElement(portee, IndiceNote(portee, 2), 59, 0, 0, 0, false), 0);
    const std::string avant = Octets();
    for (int32_t echec : {1, 3}) {
        SCOPED_TRACE(echec);
        SetEchecAjoutEvenementTrie(echec);
        EXPECT_FALSE(QuantifiePortee(partition, portee));
        EXPECT_EQ(Octets(), avant);
        EXPECT_EQ(Tirets(portee), "- -") << "the attachments taken out are back";
    }
    SetEchecAjoutEvenementTrie(0);
    EXPECT_TRUE(QuantifiePortee(partition, portee));
    EXPECT_EQ(Tirets(portee), "- -");
}

TEST_F(QuantificationTest, TheSortOrderOfRecords)
{
    // Each case: group, performed start, entry position of a and b, and
    // the expected sign of the comparison.
    struct Cas {
        int32_t ga, da, pa, gb, db, pb, signe;
    } cas[] = {
        {3, 900, 1, 0, 0, 2, -1},   // a grace note before any plain note
        {0, 0, 1, 3, 900, 2, 1},
        {2, 900, 1, 5, 0, 2, -1},   // grace notes by their main note
        {0, 100, 2, 0, 200, 1, -1}, // then by performed start
        {0, 500, 1, 0, 500, 2, -1}, // equal starts keep their entry order
        {0, 500, 2, 0, 500, 1, 1},
        {0, 500, 1, 0, 500, 1, 0},
    };
    for (const Cas &c : cas) {
        EvenementTrie a, b;
        memset(&a, 0, sizeof a);
        memset(&b, 0, sizeof b);
        a.groupe = c.ga, a.element.debut = (uint32_t)c.da, a.position = c.pa;
        b.groupe = c.gb, b.element.debut = (uint32_t)c.db, b.position = c.pb;
        const int r = CompareEvenementsTries(&a, &b);
        EXPECT_EQ((r > 0) - (r < 0), c.signe) << c.ga << " " << c.da << " " << c.pa;
    }
}

TEST_F(QuantificationTest, TheQuantizeCommandMovesOnlyTheSelectedBars)
{
    // Three bars of four quarters, each played a little late and short.
    for (int k = 0; k < 12; k++)
        Ajoute((uint32_t)k * 40320 + (k % 2 ? 1500 : 700), 60 + k, 38000);
    const auto avant = Notes(portee);
    // The second bar selected, on the one staff.
    LongRect selection;
    selection.top = selection.bottom = 0;
    selection.left = 161280;
    selection.right = 322560;
    (*partition)->selection = selection;
    ASSERT_TRUE(QuantifieSelection(partition));
    const auto apres = Notes(portee);
    ASSERT_EQ(apres.size(), 12u);
    for (size_t k = 0; k < 12; k++) {
        SCOPED_TRACE(k);
        if (k >= 4 && k < 8)
            EXPECT_EQ(apres[k], (NoteLue{(uint32_t)k * 40320, 60 + (int)k, 40320}));
        else
            EXPECT_EQ(apres[k], avant[k]) << "outside the selection nothing moves";
    }
    // A failed rebuild leaves the staff as it was.
    const std::string octets = Octets();
    selection.left = 322560;
    selection.right = 483840;
    (*partition)->selection = selection;
    SetEchecInsertionQuantification(3);
    EXPECT_FALSE(QuantifieSelection(partition));
    EXPECT_EQ(Octets(), octets);
}

TEST_F(QuantificationTest, ShortNotesReadStaccatoAndHeldNotesTenutoWhenAsked)
{
    // A quarter played a third of its value, two quarters and an eighth
    // played nearly whole, an eighth held over the bar line, then a
    // quarter.
    struct Cas {
        uint8_t staccato, tenuto;
        std::string marques; // per note: '.' staccato, '-' tenuto, ' ' none
    } cas[] = {{1, 1, ".   - "}, {1, 0, ".     "}, {0, 1, "    - "}, {0, 0, "      "}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.marques);
        SupprimeToutesPortees(partition);
        portee = NouvellePortee(partition, kPorteeStandard);
        Ajoute(0, 60, 13000);
        Ajoute(40320, 62, 38000);
        Ajoute(80640, 64, 38000);
        Ajoute(120960, 65, 19000);
        Ajoute(141120, 67, 20160);
        Ajoute(161280, 69, 38000);
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            if (e[i].hauteur == 67)
                e[i].longueurJouee = 45000.0f * 100.0f / 20160.0f;
        gReglagesQuantification.staccato = c.staccato;
        gReglagesQuantification.tenuto = c.tenuto;
        ASSERT_TRUE(QuantifiePortee(partition, portee));
        std::string marques;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const EltPortee &n = ((const EltPortee *)*(*portee)->elements)[i];
            if (n.hauteur < 0)
                continue;
            const AttributsElement *a = GetAttributsElementIndex(portee, i);
            marques += a && ChercheMarqueElement(a, 60, nullptr)   ? '.'
                       : a && ChercheMarqueElement(a, 59, nullptr) ? '-'
                                                                   : ' ';
        }
        EXPECT_EQ(marques, c.marques);
    }
}

TEST_F(QuantificationTest, QuickNotesBeforeALongOneBecomeItsGraceNotesWhenAsked)
{
    // At 120 quarters a minute: two 30 ms notes (D and E) just before a
    // long G, after a C and before an F.
    (*partition)->tempo = 120;
    for (uint8_t graces : {1, 0}) {
        SCOPED_TRACE((int)graces);
        SupprimeToutesPortees(partition);
        portee = NouvellePortee(partition, kPorteeStandard);
        Ajoute(0, 60, 34000);
        Ajoute(35000, 62, 2419);
        Ajoute(37500, 64, 2419);
        Ajoute(40320, 67, 40000);
        Ajoute(80640, 65, 40000);
        gReglagesQuantification.appogiature = graces;
        gReglagesQuantification.tailleAppogiature = 100;
        ASSERT_TRUE(QuantifiePortee(partition, portee));
        std::vector<int> hauteurs;
        int32_t sol = -1;
        for (int32_t i = 0; i < (*portee)->nbElements; i++) {
            const int h = ((const EltPortee *)*(*portee)->elements)[i].hauteur;
            if (h >= 0)
                hauteurs.push_back(h);
            if (h == 67)
                sol = i;
        }
        ASSERT_GE(sol, 0);
        const AttributsElement *a = GetAttributsElementIndex(portee, sol);
        if (!graces) {
            std::sort(hauteurs.begin(), hauteurs.end());
            EXPECT_EQ(hauteurs, (std::vector<int>{60, 62, 64, 65, 67})) << "every note written";
            EXPECT_TRUE(!a || !a->chiffres[0].utilise);
            continue;
        }
        EXPECT_EQ(hauteurs, (std::vector<int>{60, 67, 65})) << "the grace notes are not written as notes";
        EXPECT_EQ(Notes(portee)[1].debut, 40320u);
        ASSERT_NE(a, nullptr);
        // Two slots, a fifth and a minor third under the G, in the order
        // played, each a short grace of the group's length.
        ASSERT_TRUE(a->chiffres[0].utilise && a->chiffres[1].utilise);
        EXPECT_FALSE(a->chiffres[2].utilise);
        EXPECT_EQ(a->chiffres[0].numero, -5);
        EXPECT_EQ(a->chiffres[1].numero, -3);
        EXPECT_EQ(a->chiffres[0].alteration, 2);
        EXPECT_EQ(a->chiffres[0].octet5, 0) << "as long as the grace length";
        EXPECT_EQ(a->chiffres[0].octet6, 0xFF) << "played as loud as the G";
        // The grace timing, in 512ths of a quarter note: what a grace of
        // shift 0 plays, the group's longest (2419 of 40320), to the
        // nearest 512th.
        EXPECT_EQ(a->reglagesChiffrage, 31);
    }
}

TEST_F(QuantificationTest, ARebuiltStaffMapsItsTimesBackToThePerformedOnes)
{
    // Quarters played late, by more and more: 500, 1500, 2500, 3500
    // ticks.
    for (int k = 0; k < 4; k++)
        Ajoute((uint32_t)k * 40320 + 500 + (uint32_t)k * 1000, 60 + k, 38000);
    EXPECT_EQ(ConvertitTempsPortee(portee, 40320), 40320) << "no map before a rebuild";
    ASSERT_TRUE(QuantifiePortee(partition, portee));
    struct Cas {
        int32_t ecrit, joue;
    } cas[] = {
        {0, 0},             // up to the first pair, scaled from (0, 0)
        {40320, 41820},     // a pair
        {60480, 62480},     // halfway between two pairs
        {120960, 124460},   // the last pair
        {161280, 164780},   // after it, the last offset kept
    };
    for (const Cas &c : cas) {
        EXPECT_EQ(GetTempsAvantQuantification(portee, c.ecrit), c.joue) << c.ecrit;
        EXPECT_EQ(ConvertitTempsPortee(portee, c.ecrit), c.joue) << c.ecrit;
    }
    LibereTablesTempsQuantifiesPartition(partition);
    EXPECT_EQ(ConvertitTempsPortee(portee, 60480), 60480);
}

TEST_F(QuantificationTest, PlaybackKeepsThePerformedTiming)
{
    // A note played 2520 ticks late and held 30000 ticks of its quarter:
    // written on the beat as a quarter, it plays late by its offset and
    // for 74 % of its value; a drum stroke plays its written value.
    struct Cas {
        TypePortee type;
        float longueur;
    } cas[] = {{kPorteeStandard, 74.0f}, {kPorteeRythme, 100.0f}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.type);
        SupprimeToutesPortees(partition);
        portee = NouvellePortee(partition, c.type);
        ASSERT_NE(portee, nullptr);
        Ajoute(0, 60, 40320);
        Ajoute(40320, 62, 40320);
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        e[1].decalageArpege = 16.0f; // a sixteenth of a quarter late: 2520 ticks
        e[1].longueurJouee = 30000.0f * 100.0f / 40320.0f;
        ASSERT_TRUE(QuantifiePortee(partition, portee));
        const auto notes = Notes(portee);
        ASSERT_EQ(notes.size(), 2u);
        EXPECT_EQ(notes[1], (NoteLue{40320, 62, 40320}));
        e = (EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            if (e[i].hauteur == 62) {
                EXPECT_FLOAT_EQ(e[i].decalageArpege, 16.0f);
                EXPECT_FLOAT_EQ(e[i].longueurJouee, c.longueur);
            }
    }
}

TEST_F(QuantificationTest, StaggeredChordsUnfoldIntoOneNotePerOnset)
{
    // A quarter chord of C, E and G whose members were played at the given
    // offsets (256ths of a quarter), then what follows it.
    struct Cas {
        const char *nom;
        std::vector<float> decalages;
        uint32_t duree;
        int suite; // -1 a half rest, else a quarter note of that key
        std::vector<NoteLue> attendues;
        std::vector<uint32_t> silences; // starts of the rests after the chord
    } cas[] = {
        {"rolled by sixteenths", {0, 64, 128}, 40320, 72,
         {{0, 60, 10080}, {10080, 64, 10080}, {20160, 67, 20160}, {40320, 72, 40320}}, {80640}},
        {"two together, rounded", {1.4f, -1.0f, 129.0f}, 40320, 72,
         {{0, 60, 20160}, {0, 64, 20160}, {20160, 67, 20160}, {40320, 72, 40320}}, {80640}},
        {"played together", {0, 0, 0}, 40320, 72,
         {{0, 60, 40320}, {0, 64, 40320}, {0, 67, 40320}, {40320, 72, 40320}}, {80640}},
        // A sixteenth chord rolled over an eighth and a half: the rest
        // after it gives up what the steps take beyond the chord, and what
        // follows the rest stays in place.
        {"outlasting, a rest after", {0, 128, 192}, 10080, -1,
         {{0, 60, 20160}, {20160, 64, 10080}, {30240, 67, 10080}}, {40320, 90720}},
        {"outlasting, a note after", {0, 128, 192}, 10080, 72,
         {{0, 60, 10080}, {0, 64, 10080}, {0, 67, 10080}, {10080, 72, 40320}}, {50400}},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SupprimeToutesPortees(partition);
        portee = NouvellePortee(partition, kPorteeStandard);
        const int cles[3] = {60, 64, 67};
        for (int k = 0; k < 3; k++)
            Ajoute(0, cles[k], c.duree);
        if (c.suite >= 0)
            Ajoute(c.duree, c.suite, 40320);
        else
            InsereSilencesAuTemps(portee, 3, c.duree, 80640);
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        ASSERT_GE((*portee)->nbElements, 4);
        ASSERT_TRUE((e[0].drapeaux & kDrapeauAccord) && (e[1].drapeaux & kDrapeauAccord))
            << "the three notes form one chord";
        for (int32_t i = 0; i < 3; i++)
            for (int k = 0; k < 3; k++)
                if (e[i].hauteur == cles[k])
                    e[i].decalageArpege = c.decalages[(size_t)k];
        DeplieAccordsDecales(portee);
        auto notes = Notes(portee);
        std::sort(notes.begin(), notes.end(), [](const NoteLue &a, const NoteLue &b) {
            return a.debut != b.debut ? a.debut < b.debut : a.hauteur < b.hauteur;
        });
        EXPECT_EQ(notes, c.attendues);
        std::vector<uint32_t> silences;
        for (int32_t i = 0; i < (*portee)->nbElements; i++)
            if (((const EltPortee *)*(*portee)->elements)[i].hauteur == kHauteurSilence)
                silences.push_back(GetTempsElement(portee, i));
        EXPECT_EQ(silences, c.silences);
    }
}

TEST_F(QuantificationTest, CoarseQuantisationStepsStartsAndRoundsLengthsToSixteenthMultiples)
{
    struct Cas {
        int32_t debut, duree, debutQ, dureeQ;
    } cas[] = {
        {0, 40320, 0, 40320},          // a quarter stays
        {2519, 30000, 0, 20160},       // under a dotted eighth: an eighth
        {2520, 15000, 2520, 10080},    // a sixteenth
        {5100, 5000, 5040, 10080},     // shorter notes still take a sixteenth
        {7000, 100, 5040, 2520},       // a flick: the sixteenth halved under 32 times it
        {0, 1, 0, 19},                 // the shortest step
        {0, 0, 0, 19},                 // no length is still a note
        {-40, 200000, 0, 191520},      // over a whole note: its sixteenth multiple
    };
    std::vector<EvenementTrie> liste;
    for (const Cas &c : cas) {
        EvenementTrie ev;
        memset(&ev, 0, sizeof ev);
        ev.element.debut = (uint32_t)c.debut;
        ev.element.duree = (uint32_t)c.duree;
        ev.debutQuantifie = -1;
        liste.push_back(ev);
    }
    const int32_t n = (int32_t)liste.size();
    Handle h = Liste(liste);
    EXPECT_TRUE(QuantifieGrossierement(partition, h, n));
    liste = Records(h, n);
    Libere(h, n);
    for (size_t k = 0; k < liste.size(); k++) {
        SCOPED_TRACE(cas[k].duree);
        EXPECT_EQ(liste[k].debutQuantifie, cas[k].debutQ);
        EXPECT_EQ(liste[k].dureeQuantifiee, cas[k].dureeQ);
        EXPECT_EQ(DebutJoue(liste[k]), cas[k].debut) << "the performed start stays for playback";
    }
}

TEST_F(QuantificationTest, AListIsSortedThenQuantised)
{
    // Three jittered quarters handed over out of order.
    const int32_t debuts[] = {40320 + 600, 300, 80640 - 500};
    std::vector<EvenementTrie> liste;
    for (int k = 0; k < 3; k++) {
        EvenementTrie ev;
        memset(&ev, 0, sizeof ev);
        InitElementPortee(portee, &ev.element, (int8_t)(60 + k), 40320);
        ev.element.debut = (uint32_t)debuts[k];
        ev.element.duree = 39000;
        ev.position = k + 1;
        liste.push_back(ev);
    }
    Handle h = Liste(liste);
    EXPECT_TRUE(QuantifieListe(partition, h, 0, false)) << "an empty list is no failure";
    EXPECT_EQ(DebutJoue(Records(h, 1)[0]), debuts[0]) << "and is left alone";
    InitReglagesQuantification();
    EXPECT_TRUE(QuantifieListe(partition, h, 3, false));
    liste = Records(h, 3);
    Libere(h, 3);
    std::vector<std::pair<int, int32_t>> places;
    for (const EvenementTrie &ev : liste)
        places.push_back({ev.element.hauteur, ev.debutQuantifie});
    EXPECT_EQ(places, (std::vector<std::pair<int, int32_t>>{{61, 0}, {60, 40320}, {62, 80640}}));
}

TEST_F(QuantificationTest, RefittingAStaffBandFollowsItsContentAndTheMargin)
{
    for (int k = 0; k < 4; k++)
        Ajoute((uint32_t)k * 40320, 64 + k, 40320);
    RecalculeGeometriePortees(partition);
    auto Bande = [&](PorteeHdl p) { return std::make_pair((int)(*p)->ligneBase, (int)(*p)->hauteur); };
    AjusteHauteursPortee(portee, 0, false, false);
    const auto serree = Bande(portee);
    const float sp = (*portee)->interligneNonEchelle;
    EXPECT_GE(serree.first, (int)(4 * sp)) << "the lines stay inside";
    AjusteHauteursPortee(portee, 8, false, false);
    const auto large = Bande(portee);
    EXPECT_GT(large.first, serree.first);
    EXPECT_GT(large.second, serree.second);
    // Unlike the import's fitting, a refit also gives room back.
    AjusteHauteursPortee(portee, 0, false, false);
    EXPECT_EQ(Bande(portee), serree);
    // Stems reach above the lines when counted.
    AjusteHauteursPortee(portee, 0, true, false);
    EXPECT_GE(Bande(portee).first, serree.first);
    // A high note opens the band above.
    Ajoute(4 * 40320, 96, 40320);
    AjusteHauteursPortee(portee, 0, false, false);
    EXPECT_GT(Bande(portee).first, serree.first + (int)(3 * sp));

    // Refitting any staff of a linked group fits the whole group alike.
    PorteeHdl seconde = NouvellePortee(partition, kPorteeStandard);
    ASSERT_NE(seconde, nullptr);
    (*portee)->lienGroupe = 1;
    AjusteHauteursPortee(seconde, 0, false, false);
    EXPECT_EQ(Bande(seconde), Bande(portee));
    EXPECT_GT(Bande(seconde).first, serree.first + (int)(3 * sp)) << "the group's high note counts for both";
}

TEST_F(QuantificationTest, ClefsFollowTheRangeOfTheNotes)
{
    struct Cas {
        std::vector<int> hauteurs;
        uint32_t genre;
        int8_t octave;
    } cas[] = {
        {{50, 55, 60, 55}, 2, 0}, // mean 55: bass
        {{86, 90, 96, 90}, 1, 2}, // all above 84: treble two octaves up
        {{86, 90, 96}, 1, 0},     // the same with a rest filling the bar: the clef stays
        {{70, 80, 90, 80}, 1, 1}, // the highest above 84: one octave up
        {{55, 60, 65, 60}, 1, 0}, // mean 60 from 55: the clef stays
    };
    for (const Cas &c : cas) {
        SupprimeToutesPortees(partition);
        portee = NouvellePortee(partition, kPorteeStandard);
        uint32_t t = 0;
        for (int h : c.hauteurs) {
            Ajoute(t, h, 40320);
            t += 40320;
        }
        ChoisitClePortee(portee);
        Cle cle;
        GetClePortee(portee, 0, &cle);
        EXPECT_EQ(cle.genre, c.genre) << c.hauteurs[0];
        EXPECT_EQ((int8_t)cle.reserve[1], c.octave) << c.hauteurs[0];
    }
}

// ---------------------------------------------------------------------------
// Files written by other programs

// Runs a program with its arguments; its exit status (-1 when it could not
// run).
int LanceProgramme(const std::vector<std::string> &args)
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char *> argv;
        for (const std::string &a : args)
            argv.push_back(const_cast<char *>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int statut = 0;
    if (pid < 0 || waitpid(pid, &statut, 0) != pid)
        return -1;
    return WIFEXITED(statut) ? WEXITSTATUS(statut) : -1;
}

std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

std::string LitFichier(const std::string &chemin)
{
    std::string r;
    FILE *f = fopen(chemin.c_str(), "rb");
    if (!f)
        return r;
    char tampon[4096];
    size_t n;
    while ((n = fread(tampon, 1, sizeof tampon, f)) > 0)
        r.append(tampon, n);
    fclose(f);
    return r;
}

TEST_F(ImportMidiTest, AMelodyPlayedIntoMidoOpensWithExactStartsAndLengths)
{
    // The melody as a player would hand it over: every start up to 30
    // ticks off at 480 ticks a quarter, each note let go 10 to 70 early.
    const std::string chemin = Dossier() + "/mido.mid";
    const char *script = "import sys, random, mido\n"
                         "rng = random.Random(147)\n"
                         "f = mido.MidiFile(type=1, ticks_per_beat=480)\n"
                         "t = mido.MidiTrack()\n"
                         "f.tracks.append(t)\n"
                         "ev = []\n"
                         "for on, off, key in [(0, 480, 60), (480, 960, 62), (960, 1200, 64),\n"
                         "                     (1200, 1440, 65), (1440, 1920, 67), (1920, 2880, 69)]:\n"
                         "    ev.append((max(0, on + rng.randint(-30, 30)), 1, key))\n"
                         "    ev.append((off - 40 + rng.randint(-30, 30), 0, key))\n"
                         "now = 0\n"
                         "for when, on, key in sorted(ev):\n"
                         "    kind = 'note_on' if on else 'note_off'\n"
                         "    t.append(mido.Message(kind, note=key, velocity=80, time=when - now))\n"
                         "    now = when\n"
                         "f.save(sys.argv[1])\n";
    int r = -1;
    for (const char *python : {"/usr/bin/python3", "python3"})
        if ((r = LanceProgramme({python, "-c", script, chemin})) == 0)
            break;
    if (r != 0)
        GTEST_SKIP() << "python3-mido is not installed";
    ASSERT_TRUE(Importe(LitFichier(chemin), "mido.mid"));
    const auto portees = PorteesAvecNotes();
    ASSERT_EQ(portees.size(), 1u);
    EXPECT_EQ(Notes(portees[0]), kMelodie);
}

TEST_F(ImportMidiTest, AnAbcTuneWithWordsOpensWithItsSyllablesOnTheTune)
{
    const std::string abc = Dossier() + "/chanson.abc", mid = Dossier() + "/chanson.mid";
    FILE *f = fopen(abc.c_str(), "w");
    ASSERT_NE(f, nullptr);
    fputs("X:1\nT:A short song\nM:4/4\nL:1/4\nQ:1/4=120\nK:C\nC D E F|G2 G2|\nw:Hel-lo my dear world too\n", f);
    fclose(f);
    if (LanceProgramme({"abc2midi", abc, "-o", mid}) != 0 || LitFichier(mid).empty())
        GTEST_SKIP() << "abc2midi (abcmidi) is not installed";
    UsePrivateFontConfig();
    TeloGetFontList();
    ASSERT_TRUE(Importe(LitFichier(mid), "chanson.mid"));
    PartitionHdl partition = doc->partitionCourante;
    const auto portees = PorteesAvecNotesDe(partition);
    ASSERT_EQ(portees.size(), 1u);
    std::vector<std::pair<uint32_t, int>> notes;
    for (const NoteLue &n : Notes(portees[0]))
        notes.push_back({n.debut, n.hauteur});
    EXPECT_EQ(notes, (std::vector<std::pair<uint32_t, int>>{
                         {0, 60}, {40320, 62}, {80640, 64}, {120960, 65}, {161280, 67}, {241920, 67}}));
    EXPECT_EQ(SyllabesSousNotes(portees[0]),
              (std::vector<std::string>{"Hel", "lo", "my", "dear", "world", "too"}));
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        EXPECT_NE((*(*partition)->portees[i])->type, kPorteeParoles) << "the lyric staff is gone";
}

} // namespace

}  // namespace breio_mid_import_test
