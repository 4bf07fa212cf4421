// Creative Music Files: files written here byte by byte open as scores
// (tempo from the header's two speeds, texts cut to 63 characters,
// programs found through the installed import bank), damaged ones are
// refused with the score as it was, and a score saved as CMF has the
// header, instrument block and event stream CMF players read, and reads
// back to the same notes, programs and tempo.
#include "EntreesHostilesTestSupport.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BREDYNAMICS.h"
#include "BreCmf.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreDossiers.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BreTextData.h"
#include "ConfigAvanceeMidi.h"
#include "LectureTestSupport.h"
#include "OuvreSauveTestSupport.h"
#include "Portees.h"
#include "PorteeTempo.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TempsElements.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace bre_cmf_test {

namespace {

typedef std::vector<uint8_t> Octets;

const int32_t kNoire = 40320;

std::string Dossier()
{
    const char *d = getenv("TMPDIR");
    return d && *d ? d : "/tmp";
}

Octets LitOctets(const std::string &chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    return Octets(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

void EcritOctets(const std::string &chemin, const Octets &o)
{
    std::ofstream f(chemin, std::ios::binary);
    f.write((const char *)o.data(), (std::streamsize)o.size());
}

uint16_t Le16(const Octets &o, size_t i) { return (uint16_t)(o[i] | o[i + 1] << 8); }

void Pose16(Octets *o, size_t i, uint32_t v)
{
    (*o)[i] = (uint8_t)v;
    (*o)[i + 1] = (uint8_t)(v >> 8);
}

void Vlq(Octets *o, uint32_t v)
{
    uint8_t b[5];
    int n = 0;
    b[n++] = (uint8_t)(v & 0x7F);
    while (v >>= 7)
        b[n++] = (uint8_t)(0x80 | (v & 0x7F));
    while (n)
        o->push_back(b[--n]);
}

// The installed import bank's record of a program.
Octets RecordImport(int programme)
{
    const char *racine = getenv("BREVANO_BINARY_DIR");
    const Octets banque = LitOctets(std::string(racine ? racine : ".") + "/Data/ADLIBGM.DAT");
    if (banque.size() < (size_t)(programme + 1) * 16)
        return {};
    return Octets(banque.begin() + programme * 16, banque.begin() + programme * 16 + 16);
}

// A CMF file as another program writes it: header, title, composer and
// remarks, instruments (16 bytes each), then the music: a program change
// on channel 0, and notes of `duree` ticks one after the other, each ended
// by a note-off of its own status.
struct FichierCmf {
    uint16_t ticksNoire = 96, ticksSeconde = 192;
    uint8_t version[2] = {1, 1};
    std::string titre = "Gamme", compositeur = "Anonyme", remarques;
    std::vector<Octets> instruments;
    int programme = 0;
    std::vector<int> notes = {60, 62, 64, 65};
    uint32_t duree = 96;

    Octets Octets_() const
    {
        Octets o(40, 0);
        memcpy(o.data(), "CTMF", 4);
        o[4] = version[0];
        o[5] = version[1];
        Pose16(&o, 10, ticksNoire);
        Pose16(&o, 12, ticksSeconde);
        o[20] = 1;
        const size_t champs[3] = {14, 16, 18};
        const std::string *textes[3] = {&titre, &compositeur, &remarques};
        for (int k = 0; k < 3; k++)
            if (!textes[k]->empty()) {
                Pose16(&o, champs[k], (uint32_t)o.size());
                o.insert(o.end(), textes[k]->begin(), textes[k]->end());
                o.push_back(0);
            }
        Pose16(&o, 6, (uint32_t)o.size());
        Pose16(&o, 36, (uint32_t)instruments.size());
        for (const Octets &i : instruments)
            o.insert(o.end(), i.begin(), i.end());
        Pose16(&o, 8, (uint32_t)o.size());
        Vlq(&o, 0);
        o.insert(o.end(), {0xC0, (uint8_t)programme});
        for (int n : notes) {
            Vlq(&o, 0);
            o.insert(o.end(), {0x90, (uint8_t)n, 100});
            Vlq(&o, duree);
            o.insert(o.end(), {0x80, (uint8_t)n, 64});
        }
        Vlq(&o, 0);
        o.insert(o.end(), {0xFF, 0x2F, 0x00});
        return o;
    }
};

struct NoteLue {
    int64_t temps;
    int hauteur;
    int64_t duree;
    bool operator==(const NoteLue &a) const { return temps == a.temps && hauteur == a.hauteur && duree == a.duree; }
};

std::vector<NoteLue> Notes(PartitionHdl p)
{
    std::vector<NoteLue> notes;
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        PorteeHdl q = (*p)->portees[s];
        for (int32_t i = 0; i < (*q)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*q)->elements)[i];
            if (e.hauteur >= 0)
                notes.push_back({GetTempsElement(q, i), e.hauteur, (int64_t)e.duree});
        }
    }
    return notes;
}

// The events of a CMF music block read as CMF players read it: a status
// byte for every event (no running status), channel events and the end of
// the track only; false for anything else or a stream that does not end
// with the block.
struct EvenementCmf {
    uint32_t tick;
    Octets octets;
};

bool LitFlux(const Octets &o, size_t j, std::vector<EvenementCmf> *evenements)
{
    uint32_t tick = 0;
    while (j < o.size()) {
        uint32_t v = 0;
        do
            v = v << 7 | (o[j] & 0x7F);
        while (j < o.size() && (o[j++] & 0x80));
        tick += v;
        if (j >= o.size())
            return false;
        const uint8_t s = o[j];
        if (s == 0xFF)
            return j + 3 == o.size() && o[j + 1] == 0x2F && o[j + 2] == 0x00;
        if (s < 0x80 || s >= 0xF0)
            return false;
        const size_t n = (s & 0xF0) == 0xC0 || (s & 0xF0) == 0xD0 ? 2 : 3;
        if (j + n > o.size())
            return false;
        evenements->push_back({tick, Octets(o.begin() + (long)j, o.begin() + (long)(j + n))});
        j += n;
    }
    return false;
}

// The program of the instrument that plays the first staff with notes.
int ProgrammeLu(PartitionHdl p)
{
    for (int16_t s = 0; s < (*p)->nbPortees; s++) {
        PorteeHdl q = (*p)->portees[s];
        const int16_t slot = (*q)->indexInstrument;
        if ((*q)->nbElements > 0 && slot >= 0 && slot < (*p)->nbInstruments)
            return (*p)->instruments[slot].programmeMidi;
    }
    return -1;
}

class Cmf : public AvecDocuments {
  protected:
    void SetUp() override
    {
        AvecDocuments::SetUp();
        const char *racine = getenv("BREVANO_BINARY_DIR");
        ASSERT_TRUE(racine && *racine);
        FixeDossierInstallation((std::string(racine) + "/").c_str());
        InitConfigAvanceeMidi();
        SetModeSilencieux(true);
    }
    void TearDown() override
    {
        for (SDoc *d : lus)
            LibereDocumentNatif(d);
        SetModeSilencieux(false);
        AvecDocuments::TearDown();
    }

    // Opens the bytes as File > Open does with the current file; the
    // document read, or null when the file was refused.
    SDoc *Ouvre(const Octets &octets, SDoc *doc = nullptr)
    {
        const std::string chemin = Dossier() + "/lu.cmf";
        EcritOctets(chemin, octets);
        if (!doc) {
            doc = AlloueDocument();
            lus.push_back(doc);
        }
        snprintf(doc->titre, sizeof doc->titre, "%s", "lu.cmf");
        if (!OpenFile(chemin.c_str(), "rb"))
            return nullptr;
        const Boolean ok = ChargeFichierCmf(doc);
        CloseFile();
        return ok ? doc : nullptr;
    }

    // Saves through the current file; the bytes written, empty on failure.
    Octets Sauve(SDoc *doc)
    {
        const std::string chemin = Dossier() + "/ecrit.cmf";
        unlink(chemin.c_str());
        if (!OpenFile(chemin.c_str(), "wb"))
            return {};
        const Boolean ok = SauveFichierCmf(doc, false);
        if (!CloseFile() || !ok)
            return {};
        return LitOctets(chemin);
    }

    std::vector<SDoc *> lus;
};

// A score of C D E F quarters on one staff, each staff's instrument a
// MIDI program of its own on a channel of its own.
struct Gamme {
    std::unique_ptr<DocumentLecture> d;
    Gamme(int16_t portees, std::vector<int> programmes, uint16_t tempo = 120)
    {
        d.reset(new DocumentLecture(2, portees, tempo));
        // The MIDI driver itself, which the export listens to.
        FixeDriverSubstitution(nullptr);
        for (int16_t s = 0; s < portees; s++) {
            PorteeHdl p = d->Portee(s);
            if (s > 0)
                (*p)->indexInstrument = CreeInstrument(d->partition, 0, "second", kSortieMidi);
            AjouteNotes(p, {{60, kNoire, 0}, {62, kNoire, 0}, {64, kNoire, 0}, {65, kNoire, 0}});
            Instrument &ins = (*d->partition)->instruments[(*p)->indexInstrument];
            ins.sortie = kSortieMidi;
            ins.port = 0;
            ins.canalMidi = s;
            ins.sonBase = 0;
            ins.programmeMidi = (uint16_t)programmes[(size_t)s];
        }
    }
};

} // namespace

// The header's two speeds give the tempo, the texts keep 63 characters,
// and the notes come at their times.
TEST_F(Cmf, TheHeaderGivesTheTempoAndTheTexts)
{
    struct Cas {
        uint16_t ticksNoire, ticksSeconde;
        int tempo;
    } const cas[] = {{96, 192, 120}, {120, 100, 50}, {48, 100, 125}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.ticksNoire);
        FichierCmf f;
        f.ticksNoire = c.ticksNoire;
        f.ticksSeconde = c.ticksSeconde;
        f.duree = c.ticksNoire;
        f.titre = std::string(100, 'T');
        f.remarques = "Fin \xE9t\xE9"; // Windows-1252
        SDoc *doc = Ouvre(f.Octets_());
        ASSERT_NE(doc, nullptr);
        PartitionHdl p = doc->partitionCourante;
        EXPECT_EQ((*p)->tempo, c.tempo);
        EXPECT_EQ(std::string(GetTexteBrut(doc->natif.titres[0].texte)), std::string(63, 'T'));
        EXPECT_EQ(std::string(GetTexteBrut(doc->natif.titres[1].texte)), "Anonyme");
        EXPECT_EQ(std::string(GetTexteBrut(doc->natif.titres[2].texte)), "Fin \xC3\xA9t\xC3\xA9");
        const std::vector<NoteLue> attendu = {
            {0, 60, kNoire}, {kNoire, 62, kNoire}, {2 * kNoire, 64, kNoire}, {3 * kNoire, 65, kNoire}};
        EXPECT_EQ(Notes(p), attendu);
        for (int16_t i = 0; i < (*p)->nbInstruments; i++) {
            if ((*p)->instruments[i].alloue) {
                EXPECT_EQ((*p)->instruments[i].sortie, kSortieObsn) << i;
            }
        }
    }
}

// A program change names one of the file's instruments; the import bank
// says which General MIDI program that instrument is.
TEST_F(Cmf, ProgramsAreFoundThroughTheImportBank)
{
    const Octets violon = RecordImport(40), trompette = RecordImport(56);
    ASSERT_EQ(violon.size(), 16u);
    Octets inconnu(16, 0);
    inconnu[0] = 0x7F;
    struct Cas {
        const char *nom;
        std::vector<Octets> instruments;
        int programme, attendu;
    } const cas[] = {
        {"record 40 as instrument 0", {violon}, 0, 40},
        {"the second instrument", {violon, trompette}, 1, 56},
        {"past the last instrument: the first", {trompette}, 9, 56},
        {"a record the bank does not hold", {inconnu}, 5, 5},
        {"no instruments", {}, 7, 7},
    };
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        FichierCmf f;
        f.instruments = c.instruments;
        f.programme = c.programme;
        SDoc *doc = Ouvre(f.Octets_());
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(ProgrammeLu(doc->partitionCourante), c.attendu);
    }
}

// A file that cannot be read is refused and the document keeps its score.
TEST_F(Cmf, AFileThatCannotBeReadLeavesTheScoreAsItWas)
{
    const Octets bon = FichierCmf().Octets_();
    struct Cas {
        const char *nom;
        Octets octets;
    };
    std::vector<Cas> cas;
    Octets o = bon;
    Pose16(&o, 10, 0);
    cas.push_back({"0 ticks per quarter note", o});
    o = bon;
    o[0] = 'X';
    cas.push_back({"not CTMF", o});
    o = bon;
    o[5] = 0;
    cas.push_back({"version 1.0", o});
    o = bon;
    Pose16(&o, 8, (uint32_t)bon.size() + 10);
    cas.push_back({"music past the end", o});
    cas.push_back({"a header cut short", Octets(bon.begin(), bon.begin() + 30)});
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.nom);
        SDoc *doc = DocumentTest();
        lus.push_back(doc);
        PartitionHdl avant = doc->partitionCourante;
        const std::vector<NoteLue> notes = Notes(avant);
        EXPECT_EQ(Ouvre(c.octets, doc), nullptr);
        EXPECT_EQ(doc->partitionCourante, avant);
        EXPECT_EQ(Notes(doc->partitionCourante), notes);
    }
}

// Hostile files sent as CMF: each opens, or is refused with a message, in
// a few seconds. ubsan_pedal_overflow.cmf: sustain pedal controllers at
// times far past the last bar a score can hold (the pedal times once
// overflowed).
TEST_F(Cmf, HostileFilesOpenOrAreRefusedInSeconds)
{
    const char *source = getenv("BREVANO_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    for (const char *nom : {"ubsan_pedal_overflow.cmf"}) {
        SCOPED_TRACE(nom);
        const Octets octets = LitOctets(std::string(source) + "/tests/fixtures/hostile/" + nom);
        ASSERT_FALSE(octets.empty());
        RemetAZeroRapportsErreurs();
        const entrees_hostiles::ChronoCalcul calcul;
        SDoc *doc = Ouvre(octets);
        EXPECT_LT(calcul.Secondes(), 5.0) << "seconds of processor time";
        if (doc) {
            PartitionHdl partition = doc->partitionCourante;
            ASSERT_NE(partition, nullptr);
            for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
                PorteeHdl p = (*partition)->portees[k];
                for (int16_t i = 0; (*p)->nuances && i < (*p)->nbNuances; i++) {
                    const DynamiquePortee &d = ((const DynamiquePortee *)*(*p)->nuances)[i];
                    EXPECT_GE(d.fin, d.debut) << "staff " << k << " mark " << i;
                }
            }
        } else {
            EXPECT_STRNE(GetDernierRapportErreur(), "") << "a refusal says why";
        }
    }
}

// The bytes of a saved two-staff score: header, texts, the instrument
// block from the export bank, and a stream of channel events only, with
// note-offs as note-ons of velocity 0 and programs naming the block's
// instruments.
TEST_F(Cmf, ASavedScoreHasTheHeaderInstrumentsAndStreamPlayersRead)
{
    Gamme g(2, {0, 40});
    SDoc *doc = g.d->doc;
    snprintf(doc->titre, sizeof doc->titre, "%s", "gamme.zel");
    snprintf(doc->natif.titres[1].texte, sizeof doc->natif.titres[1].texte, "%s", "J. S.");
    const Octets o = Sauve(doc);
    ASSERT_GE(o.size(), 40u);
    EXPECT_EQ(Octets(o.begin(), o.begin() + 6), (Octets{'C', 'T', 'M', 'F', 1, 1}));
    EXPECT_EQ(Le16(o, 10), 192) << "the division of quarter notes";
    EXPECT_EQ(Le16(o, 12), 384) << "120 quarter notes a minute";
    // One channel byte for each staff.
    for (int i = 0; i < 16; i++)
        EXPECT_EQ(o[20 + (size_t)i], i < 2 ? 1 : 0) << i;
    EXPECT_EQ(Le16(o, 38), 0);
    auto texte = [&](size_t champ) {
        const uint16_t offset = Le16(o, champ);
        return offset ? std::string((const char *)&o[offset]) : std::string("(none)");
    };
    EXPECT_EQ(texte(14), "gamme");
    EXPECT_EQ(texte(16), "J. S.");
    EXPECT_EQ(texte(18), kRemarquesCmf);
    const uint16_t nb = Le16(o, 36), instruments = Le16(o, 6), musique = Le16(o, 8);
    const int16_t alloues = CompteInstrumentsAlloues(g.d->partition);
    EXPECT_EQ(nb, alloues);
    EXPECT_EQ(instruments, 18 + strlen("gamme") + 1 + strlen("J. S.") + 1 + strlen(kRemarquesCmf) + 1 + 22);
    EXPECT_EQ(musique, instruments + 16 * nb);
    // Each slot's registers from the export bank's record of its program.
    int16_t rang = 0;
    for (int16_t i = 0; i < (*g.d->partition)->nbInstruments; i++) {
        const Instrument &ins = (*g.d->partition)->instruments[i];
        if (!ins.alloue)
            continue;
        InstrumentCmf attendu;
        ASSERT_TRUE(InstrumentExportCmf(CleInstrumentCmf(&ins), &attendu));
        EXPECT_EQ(memcmp(&o[instruments + 16 * (size_t)rang], &attendu, 16), 0) << "slot " << i;
        rang++;
    }
    // The stream: channel events and the end of the track, nothing else;
    // no note-off status.
    std::vector<EvenementCmf> evenements;
    ASSERT_TRUE(LitFlux(o, musique, &evenements));
    std::vector<uint32_t> debuts;
    std::vector<int> programmes(16, -1);
    for (const EvenementCmf &e : evenements) {
        const uint8_t s = e.octets[0];
        EXPECT_NE(s & 0xF0, 0x80) << "a note-off is a note-on of velocity 0";
        if ((s & 0xF0) == 0x90 && e.octets[2] > 0)
            debuts.push_back(e.tick);
        if ((s & 0xF0) == 0xC0)
            programmes[s & 15] = e.octets[1];
    }
    EXPECT_EQ(debuts, (std::vector<uint32_t>{0, 0, 192, 192, 384, 384, 576, 576}));
    // Channel 1 plays the block's instrument of the violin slot.
    const int16_t slot = (*g.d->Portee(1))->indexInstrument;
    int16_t index = 0;
    for (int16_t i = 0; i < slot; i++)
        index += (*g.d->partition)->instruments[i].alloue ? 1 : 0;
    EXPECT_EQ(programmes[1], index);
}

// Saved and opened again: the same notes, tempo and programs (both
// instruments, not only the first).
TEST_F(Cmf, ASavedScoreReadsBackToTheSameNotesTempoAndPrograms)
{
    struct Cas {
        uint16_t tempo;
        std::vector<int> programmes;
    } const cas[] = {{120, {0}}, {97, {40, 73}}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.tempo);
        Gamme g((int16_t)c.programmes.size(), c.programmes, c.tempo);
        const Octets o = Sauve(g.d->doc);
        ASSERT_FALSE(o.empty());
        SDoc *lu = Ouvre(o);
        ASSERT_NE(lu, nullptr);
        PartitionHdl p = lu->partitionCourante;
        EXPECT_EQ((*p)->tempo, c.tempo);
        std::vector<NoteLue> notes = Notes(p), attendu;
        for (size_t s = 0; s < c.programmes.size(); s++)
            for (int k = 0; k < 4; k++)
                attendu.push_back({k * kNoire, (int[]){60, 62, 64, 65}[k], kNoire});
        std::sort(notes.begin(), notes.end(), [](const NoteLue &a, const NoteLue &b) {
            return a.temps != b.temps ? a.temps < b.temps : a.hauteur < b.hauteur;
        });
        std::sort(attendu.begin(), attendu.end(), [](const NoteLue &a, const NoteLue &b) {
            return a.temps != b.temps ? a.temps < b.temps : a.hauteur < b.hauteur;
        });
        EXPECT_EQ(notes, attendu);
        std::vector<int> programmes;
        for (int16_t s = 0; s < (*p)->nbPortees; s++) {
            PorteeHdl q = (*p)->portees[s];
            const int16_t slot = (*q)->indexInstrument;
            if ((*q)->nbElements > 0 && slot >= 0)
                programmes.push_back((*p)->instruments[slot].programmeMidi);
        }
        EXPECT_EQ(programmes, c.programmes);
    }
}

// A tempo change of the score is in the times of the stream: a CMF player
// keeps the header's one speed.
TEST_F(Cmf, ATempoChangeIsInTheTimesOfTheStream)
{
    Gamme g(1, {0});
    // From the third quarter on, 60 quarter notes a minute.
    ASSERT_GE(AjouteMarqueTempo(g.d->partition, g.d->Portee(0), 2 * kNoire, 60.0f), 0);
    const Octets o = Sauve(g.d->doc);
    ASSERT_FALSE(o.empty());
    std::vector<EvenementCmf> evenements;
    ASSERT_TRUE(LitFlux(o, Le16(o, 8), &evenements));
    std::vector<uint32_t> debuts;
    for (const EvenementCmf &e : evenements)
        if ((e.octets[0] & 0xF0) == 0x90 && e.octets[2] > 0)
            debuts.push_back(e.tick);
    EXPECT_EQ(debuts, (std::vector<uint32_t>{0, 192, 384, 768})) << "the last quarter starts a second later";
}

// The singing synthesis is off while the score renders, and back as it
// was after the save, also when the first write fails.
TEST_F(Cmf, TheSingingSwitchIsBackAfterAFailedWrite)
{
    Gamme g(1, {0});
    for (uint8_t chant : {1, 0}) {
        Prefs.CantolinActivate = chant;
        FILE *plein = fopen("/dev/full", "wb");
        ASSERT_NE(plein, nullptr);
        setvbuf(plein, nullptr, _IONBF, 0);
        ASSERT_TRUE(OpenFile("/dev/full", "wb"));
        FILE *avant = GetFichierCourantFILE();
        SetFichierCourantFILE(plein);
        EXPECT_FALSE(SauveFichierCmf(g.d->doc, false));
        EXPECT_EQ(Prefs.CantolinActivate, chant);
        SetFichierCourantFILE(avant);
        CloseFile();
        fclose(plein);
    }
    // Through the save command: the file is the one written, by a rename.
    Prefs.CantolinActivate = 1;
    const std::string chemin = Dossier() + "/sauve.cmf";
    EcritOctets(chemin, {'o', 'l', 'd'});
    EXPECT_EQ(SauveDocumentVersChemin(g.d->doc, chemin.c_str(), kTypeCMF, 0, false), 1);
    EXPECT_EQ(Prefs.CantolinActivate, 1);
    const Octets o = LitOctets(chemin);
    ASSERT_GE(o.size(), 6u);
    EXPECT_EQ(Octets(o.begin(), o.begin() + 4), (Octets{'C', 'T', 'M', 'F'}));
}

// The export bank's record of a key: the greatest key not above it.
TEST_F(Cmf, TheExportTakesTheRecordOfTheGreatestKeyNotAbove)
{
    const char *racine = getenv("BREVANO_BINARY_DIR");
    const Octets banque = LitOctets(std::string(racine) + "/Data/adlibgm.dat");
    ASSERT_EQ(banque.size() % 24, 0u);
    auto Record = [&](uint32_t cle) {
        Octets choisi;
        uint32_t meilleure = 0;
        bool trouve = false;
        for (size_t i = 0; i < banque.size(); i += 24) {
            const uint32_t k = (uint32_t)(banque[i] << 8 | banque[i + 1]);
            if (k <= cle && (!trouve || k > meilleure)) {
                meilleure = k;
                trouve = true;
                choisi.assign(banque.begin() + (long)i + 8, banque.begin() + (long)i + 24);
            }
        }
        return choisi;
    };
    Instrument ins;
    memset(&ins, 0, sizeof ins);
    struct Cas {
        uint16_t programme, banque;
        uint8_t selection, batterie;
        uint32_t cle;
    } const cas[] = {{0, 0, 0, 0, 0}, {40, 3, 0, 0, 40 * 256}, {40, 3, 1, 0, 40 * 256 + 3},
                     {40, 300, 1, 0, 40 * 256}, {0, 0, 0, 1, 0x8000}};
    for (const Cas &c : cas) {
        SCOPED_TRACE(c.cle);
        ins.programmeMidi = c.programme;
        ins.banque = c.banque;
        ins.selectionBanque = c.selection;
        ins.batterie = c.batterie;
        EXPECT_EQ(CleInstrumentCmf(&ins), c.cle);
        InstrumentCmf cmf;
        ASSERT_TRUE(InstrumentExportCmf(c.cle, &cmf));
        const Octets r = Record(c.cle);
        ASSERT_EQ(r.size(), 16u);
        EXPECT_EQ(memcmp(cmf.registres, r.data(), 11), 0);
        EXPECT_EQ(cmf.extra, r[14]);
    }
}

}  // namespace bre_cmf_test
