// Inserting a MIDI recording into the staves of a score: the recorded file
// is written here byte by byte, the insertion dialog answered from the
// dialog loop, and what the score's staves hold afterwards is read back.
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocumentNatif.h"
#include "BreDocumentNatifPane.h"
#include "BreItems.h"
#include "BreMidiFichier.h"
#include "BreioMidInsertion.h"
#include "DialoguesApplicationTestSupport.h"
#include "InsertionMesures.h"
#include "MesuresPortee.h"
#include "OctetsMidiTestSupport.h"
#include "Portees.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <gtest/gtest.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace breio_mid_insertion_test {

namespace {

using octets_midi::Be16;
using octets_midi::Be32;
using octets_midi::Octets;
using octets_midi::Vlq;

// A recording: one track per entry, each named and playing quarters (480
// ticks) of the given keys one after the other from the file's start.
std::string Enregistrement(const std::vector<std::pair<std::string, std::vector<int>>> &pistes)
{
    std::string s = "MThd" + Be32(6) + Be16(1) + Be16((uint32_t)pistes.size()) + Be16(480);
    int canal = 0;
    for (const auto &piste : pistes) {
        std::string d = Vlq(0) + Octets({0xFF, 0x03}) + Vlq((uint32_t)piste.first.size()) + piste.first;
        for (int cle : piste.second)
            d += Vlq(0) + Octets({0x90 | canal, cle, 90}) + Vlq(480) + Octets({0x80 | canal, cle, 64});
        d += Octets({0, 0xFF, 0x2F, 0});
        s += "MTrk" + Be32((uint32_t)d.size()) + d;
        canal++;
    }
    return s;
}

std::string EcritFichier(const std::string &octets)
{
    const char *dossier = getenv("TMPDIR");
    char nom[64];
    snprintf(nom, sizeof nom, "/enregistrement%d.mid", (int)getpid());
    const std::string chemin = std::string(dossier && *dossier ? dossier : "/tmp") + nom;
    FILE *f = fopen(chemin.c_str(), "wb");
    if (f) {
        fwrite(octets.data(), 1, octets.size(), f);
        fclose(f);
    }
    return chemin;
}

// The notes of a staff, bar by bar: the keys sounding in each bar.
std::vector<std::vector<int>> NotesParMesure(PartitionHdl partition, PorteeHdl p)
{
    std::vector<std::vector<int>> r((size_t)(*partition)->nbMesures);
    for (int32_t i = 0; i < (*p)->nbElements; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur < 0)
            continue;
        const int32_t m = GetMesureAuTemps(partition, GetTempsElement(p, i));
        if (m >= 0 && m < (int32_t)r.size())
            r[(size_t)m].push_back(e.hauteur);
    }
    return r;
}

struct Reponse {
    int16_t bouton;  // 1 insert, 2 cancel
    bool ajoute;     // the "add" radio button
};
Reponse gReponse;
int gDialogues;
bool gOptionsVisibles;


std::string gNbPortees;

void Repond(DialogPtr d, intptr_t)
{
    gDialogues++;
    gOptionsVisibles = EstItemVisible(d, kItemInsertionScinde);
    char texte[kTailleTexteItem];
    texte[0] = 0;
    GetTexteItem(d, kItemInsertionNbPortees, texte);
    gNbPortees = texte;
    if (gReponse.ajoute)
        SetGroupeRadio(d, kItemInsertionRemplace, kItemInsertionAjoute, kItemInsertionAjoute);
    SetChoixDialogueForce(gReponse.bouton, 0);
}

class InsertionMidiTest : public DialoguesApplication {
  protected:
    void SetUp() override
    {
        DialoguesApplication::SetUp();
        InitPreferences();
        SetReponseQuestions(true);
        Prefs.IsOpenMIDIQuantizeBox = 2;
        Prefs.MIDIImportConserveNomPortee = 1; // staves named after their tracks
        SetOptionPorteeInsertionMidi(kInsertionSansOption, 60);
        doc = AlloueDocument();
        ASSERT_NE(doc, nullptr);
        PartitionHdl partition = NouvellePartition(doc);
        ASSERT_NE(partition, nullptr);
        ChangeSignatureMesureNumDen(partition, 0, 4, 4);
        // Two staves of quarters over four bars: "Piano 2" plays C3,
        // "Flute" plays G4.
        for (const auto &[nom, cle] : std::vector<std::pair<const char *, int>>{{"Piano 2", 48}, {"Flute", 67}}) {
            PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
            ASSERT_NE(p, nullptr);
            snprintf((*p)->nom, sizeof(*p)->nom, "%s", nom);
            for (int k = 0; k < 16; k++) {
                EltPortee e;
                InitElementPortee(p, &e, (int8_t)cle, 40320);
                ASSERT_GE(InsereNote(p, &e, (uint32_t)k * 40320, 1), 0);
            }
        }
        FinChangementPartition(partition, 1);
        ASSERT_GE((*partition)->nbMesures, 4);
    }
    void TearDown() override
    {
        if (doc)
            LibereDocumentNatif(doc);
        InstalleChoixForce(nullptr, 0, 0, 0, 0);
        SetChoixDialogueForce(0, 0);
        InitPreferences();
        if (!chemin.empty())
            unlink(chemin.c_str());
        DialoguesApplication::TearDown();
    }
    PartitionHdl Partition() const { return doc->partitionCourante; }
    PorteeHdl Portee(int16_t i) const { return (*Partition())->portees[i]; }
    Boolean Insere(const std::string &octets, PorteeHdl preselection, Reponse r, uint32_t debut)
    {
        chemin = EcritFichier(octets);
        gReponse = r;
        gDialogues = 0;
        InstalleChoixForce(Repond, 0, 0, kDialogueInsertionMidi, 0);
        return InsereFichierMidiPartition(doc, preselection, chemin.c_str(), 12, debut);
    }
    SDoc *doc = nullptr;
    std::string chemin;
};

const std::vector<int> kQuatre48 = {48, 48, 48, 48};
const std::vector<int> kQuatre72 = {72, 74, 76, 77};

TEST_F(InsertionMidiTest, ReplacingLeavesOnlyTheRecordedNotesInTheRecordedBars)
{
    // Eight quarters recorded from the start of bar 2.
    const std::string f = Enregistrement({{"Take", {72, 74, 76, 77, 72, 74, 76, 77}}});
    ASSERT_TRUE(Insere(f, Portee(0), {1, false}, 161280));
    EXPECT_EQ(gDialogues, 1);
    EXPECT_TRUE(gOptionsVisibles) << "a one-staff recording offers the split and the copy";
    EXPECT_EQ(gNbPortees, "1");
    const auto mesures = NotesParMesure(Partition(), Portee(0));
    EXPECT_EQ(mesures[0], kQuatre48);
    EXPECT_EQ(mesures[1], kQuatre72);
    EXPECT_EQ(mesures[2], kQuatre72);
    EXPECT_EQ(mesures[3], kQuatre48);
    EXPECT_EQ((*Partition())->nbPortees, 2) << "no staff added";
    EXPECT_EQ(NotesParMesure(Partition(), Portee(1))[1], (std::vector<int>{67, 67, 67, 67})) << "the flute untouched";
    EXPECT_TRUE(doc->modifie);
}

TEST_F(InsertionMidiTest, AddingKeepsWhatTheBarsHeld)
{
    const std::string f = Enregistrement({{"Take", {72, 74, 76, 77}}});
    ASSERT_TRUE(Insere(f, Portee(0), {1, true}, 161280));
    auto mesures = NotesParMesure(Partition(), Portee(0));
    std::sort(mesures[1].begin(), mesures[1].end());
    EXPECT_EQ(mesures[1], (std::vector<int>{48, 48, 48, 48, 72, 74, 76, 77}));
    EXPECT_EQ(mesures[0], kQuatre48);
    EXPECT_EQ(mesures[2], kQuatre48);
}

TEST_F(InsertionMidiTest, TwoRecordedStavesGoToConsecutiveStavesOrNewOnes)
{
    // Two tracks: with the first staff chosen they fill both staves; with
    // the new-staff row (no staff chosen) they become new staves, named
    // apart from the score's.
    const std::string f = Enregistrement({{"Piano 2", {72, 74, 76, 77}}, {"Flute", {60, 62, 64, 65}}});
    ASSERT_TRUE(Insere(f, Portee(0), {1, false}, 0));
    EXPECT_FALSE(gOptionsVisibles) << "no split or copy for two staves";
    EXPECT_EQ(NotesParMesure(Partition(), Portee(0))[0], kQuatre72);
    EXPECT_EQ(NotesParMesure(Partition(), Portee(1))[0], (std::vector<int>{60, 62, 64, 65}));
    ASSERT_EQ((*Partition())->nbPortees, 2);

    ASSERT_TRUE(Insere(f, nullptr, {1, false}, 0));
    ASSERT_EQ((*Partition())->nbPortees, 4);
    EXPECT_STREQ((*Portee(2))->nom, "Piano 3");
    EXPECT_STREQ((*Portee(3))->nom, "Flute - 1");
    EXPECT_EQ(NotesParMesure(Partition(), Portee(2))[0], kQuatre72);
    EXPECT_EQ(NotesParMesure(Partition(), Portee(3))[0], (std::vector<int>{60, 62, 64, 65}));
    Cle cle;
    GetClePortee(Portee(2), 0, &cle);
    EXPECT_EQ(cle.genre, 1u) << "a new staff takes the clef of its notes";
    // The score's own staves kept what the first insertion gave them.
    EXPECT_EQ(NotesParMesure(Partition(), Portee(0))[0], kQuatre72);
}

TEST_F(InsertionMidiTest, AOneStaffRecordingSplitsOverTwoStavesWhenAsked)
{
    // Both hands recorded on one track: a chord of a high and a low note on
    // every beat of bar 1.
    std::string d = Vlq(0) + Octets({0xFF, 0x03, 4}) + "Take";
    for (int k = 0; k < 4; k++)
        d += Vlq(0) + Octets({0x90, 76 + k, 90}) + Vlq(0) + Octets({0x90, 40 + k, 90}) + Vlq(480) +
             Octets({0x80, 76 + k, 64}) + Vlq(0) + Octets({0x80, 40 + k, 64});
    d += Octets({0, 0xFF, 0x2F, 0});
    const std::string f = "MThd" + Be32(6) + Be16(0) + Be16(1) + Be16(480) + "MTrk" + Be32((uint32_t)d.size()) + d;
    SetOptionPorteeInsertionMidi(kInsertionScinde, 60);
    ASSERT_TRUE(Insere(f, Portee(0), {1, false}, 0));
    // The right hand goes to the chosen staff, the left hand to the next.
    EXPECT_EQ(NotesParMesure(Partition(), Portee(0))[0], (std::vector<int>{76, 77, 78, 79}));
    EXPECT_EQ(NotesParMesure(Partition(), Portee(1))[0], (std::vector<int>{40, 41, 42, 43}));
    EXPECT_EQ((*Partition())->nbPortees, 2);
    EXPECT_EQ(GetOptionPorteeInsertionMidi(), (uint32_t)kInsertionScinde) << "the option stays for the next recording";
}

// A recording that holds a note under moving ones is one recorded staff:
// it goes to the chosen staff only, its overlapping notes are not made
// voices that would land on the next staff of the score. Every note of it
// arrives at its own time, the held note sounding under the others, in a
// replaced bar as in an added one. The quarters are played a little short
// and the held note a little early off, as a player does.
TEST_F(InsertionMidiTest, ARecordingWithAHeldNoteGoesToTheChosenStaffOnly)
{
    std::string d = Vlq(0) + Octets({0xFF, 0x03, 4}) + "Take" + Vlq(0) + Octets({0x90, 60, 90});
    for (int k = 0; k < 4; k++)
        d += Vlq(k ? 10 : 0) + Octets({0x90, 72 + k, 90}) + Vlq(470) + Octets({0x80, 72 + k, 64});
    d += Vlq(0) + Octets({0x80, 60, 64}) + Octets({0, 0xFF, 0x2F, 0});
    const std::string f = "MThd" + Be32(6) + Be16(1) + Be16(1) + Be16(480) + "MTrk" + Be32((uint32_t)d.size()) + d;
    for (const bool ajoute : {false, true}) {
        SCOPED_TRACE(ajoute ? "added" : "replaced");
        ASSERT_TRUE(Insere(f, Portee(0), {1, ajoute}, 161280));
        PorteeHdl p = Portee(0);
        const uint32_t t0 = GetDebutMesure(Partition(), 1);
        std::multimap<uint32_t, int> notes; // offset in the bar -> key
        uint32_t tenue = 0;
        for (int32_t i = 0; i < (*p)->nbElements; i++) {
            const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
            const uint32_t t = GetTempsElement(p, i);
            if (e.hauteur < 0 || t < t0 || t >= t0 + 161280 || e.hauteur == 48)
                continue;
            notes.insert({t - t0, e.hauteur});
            if (e.hauteur == 60)
                tenue = e.duree;
        }
        EXPECT_EQ(notes, (std::multimap<uint32_t, int>{{0, 60}, {0, 72}, {40320, 73}, {80640, 74}, {120960, 75}}));
        EXPECT_GT(tenue, 3u * 40320) << "the held note sounds under all four quarters";
        EXPECT_EQ(NotesParMesure(Partition(), p)[2], kQuatre48) << "the next bar untouched";
        EXPECT_EQ(NotesParMesure(Partition(), Portee(1))[1], (std::vector<int>{67, 67, 67, 67})) << "the flute untouched";
        EXPECT_EQ((*Partition())->nbPortees, 2);
    }
}

// A take as the MIDI capture writes it (192 ticks a quarter, no meta
// events, the first delta from the score's start), with the default
// preferences (the import quantises): C, E held over the line between bars
// 1 and 2, then G, 200 ticks apart and each held 154. Each note lands
// within a sixteenth of when it was played: G is not pulled back onto the
// bar line that E crosses.
TEST_F(InsertionMidiTest, ANoteAfterOneHeldOverTheBarLineKeepsItsTime)
{
    Prefs.IsOpenMIDIQuantizeBox = 0;
    const int cles[3] = {60, 64, 67};
    const uint32_t joues[3] = {513, 712, 912}; // 192nds of a quarter
    std::string d;
    uint32_t dernier = 0;
    auto Evenement = [&](uint32_t t, std::initializer_list<int> message) {
        d += Vlq(t - dernier) + Octets(message);
        dernier = t;
    };
    for (int k = 0; k < 3; k++) {
        Evenement(joues[k], {0x90, cles[k], 100});
        Evenement(joues[k] + 154, {0x80, cles[k], 64});
    }
    const std::string f = "MThd" + Be32(6) + Be16(0) + Be16(1) + Be16(192) + "MTrk" + Be32((uint32_t)d.size()) + d;
    ASSERT_TRUE(Insere(f, Portee(1), {1, false}, 0));
    PorteeHdl p = Portee(1);
    std::vector<std::pair<int, uint32_t>> notes;
    for (int32_t i = 0; i < (*p)->nbElements && GetTempsElement(p, i) < 161280 * 2; i++) {
        const EltPortee &e = ((const EltPortee *)*(*p)->elements)[i];
        if (e.hauteur >= 0)
            notes.push_back({e.hauteur, GetTempsElement(p, i)});
    }
    ASSERT_EQ(notes.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(notes[(size_t)k].first, cles[k]);
        EXPECT_NEAR((double)notes[(size_t)k].second, joues[k] * 210.0, 10080.0) << cles[k];
    }
}

// The copy at a note, its note chosen in the note prompt: a name that is no
// note is refused with a warning and the prompt stays; a good one names
// the note beside the option, which it also sets.
std::vector<std::string> gNomsEssayes;
std::string gNomNoteAffiche;
bool gCopieCochee;

void RepondInsertionFinale(DialogPtr d, intptr_t)
{
    char texte[kTailleTexteItem];
    texte[0] = 0;
    GetTexteItem(d, kItemInsertionNomNote, texte);
    gNomNoteAffiche = texte;
    gCopieCochee = GetValeurItem(d, kItemInsertionCopie) != 0;
    SetChoixDialogueForce(1, 0);
}

void RepondNote(DialogPtr d, intptr_t essai)
{
    const std::string nom = gNomsEssayes[(size_t)essai];
    SetTexteItem(d, 3, nom.c_str());
    SetChoixDialogueForce(1, 0);
    if ((size_t)essai + 1 < gNomsEssayes.size())
        InstalleChoixForce(RepondNote, 0, 0, 1054, essai + 1);
    else
        InstalleChoixForce(RepondInsertionFinale, 0, 0, kDialogueInsertionMidi, 0);
}

void DemandeNote(DialogPtr, intptr_t)
{
    InstalleChoixForce(RepondNote, 0, 0, 1054, 0);
    SetChoixDialogueForce(kItemInsertionChoixNote, 0);
}

TEST_F(InsertionMidiTest, TheNoteOfTheCopyIsChosenInTheNotePrompt)
{
    // High and low notes on one track, a chord on every beat of bar 1.
    std::string d = Vlq(0) + Octets({0xFF, 0x03, 4}) + "Take";
    for (int k = 0; k < 4; k++)
        d += Vlq(0) + Octets({0x90, 76 + k, 90}) + Vlq(0) + Octets({0x90, 40 + k, 90}) + Vlq(480) +
             Octets({0x80, 76 + k, 64}) + Vlq(0) + Octets({0x80, 40 + k, 64});
    d += Octets({0, 0xFF, 0x2F, 0});
    const std::string f = "MThd" + Be32(6) + Be16(0) + Be16(1) + Be16(480) + "MTrk" + Be32((uint32_t)d.size()) + d;
    // The warning's text is one of the application's strings.
    const char *dossier = getenv("BREVANO_BINARY_DIR");
    ASSERT_GT(OpenResFile((std::string(dossier ? dossier : ".") + "/Rsrc/EnglishStrings.rsr").c_str()), 0);
    gNomsEssayes = {"Q7", "A3"};
    gNomNoteAffiche.clear();
    gCopieCochee = false;
    const Boolean automatiques = SetAlertesAutomatiques(true);
    RemetAZeroRapportsErreurs();
    chemin = EcritFichier(f);
    InstalleChoixForce(DemandeNote, 0, 0, kDialogueInsertionMidi, 0);
    const Boolean insere = InsereFichierMidiPartition(doc, Portee(0), chemin.c_str(), 12, 0);
    SetAlertesAutomatiques(automatiques);
    ASSERT_TRUE(insere);
    EXPECT_EQ(GetNbRapportsErreurs(), 1) << "only the name that is no note is refused";
    EXPECT_NE(std::string(GetDernierRapportErreur()).find("not a note name"), std::string::npos)
        << GetDernierRapportErreur();
    EXPECT_EQ(gNomNoteAffiche, "A3");
    EXPECT_TRUE(gCopieCochee) << "choosing a note chooses the copy";
    EXPECT_EQ(GetOptionPorteeInsertionMidi(), (uint32_t)kInsertionCopie);
    // The recording parted at A3 (57): from it up on the chosen staff, below
    // it on the next.
    EXPECT_EQ(NotesParMesure(Partition(), Portee(0))[0], (std::vector<int>{76, 77, 78, 79}));
    EXPECT_EQ(NotesParMesure(Partition(), Portee(1))[0], (std::vector<int>{40, 41, 42, 43}));
}

TEST_F(InsertionMidiTest, CancelOrAnUnreadableRecordingLeavesTheScoreAlone)
{
    auto octets = [&](PorteeHdl p) {
        return std::string((const char *)*(*p)->elements, (size_t)(*p)->nbElements * sizeof(EltPortee));
    };
    const std::string avant = octets(Portee(0));
    EXPECT_FALSE(Insere(Enregistrement({{"Take", {72, 74}}}), Portee(0), {2, false}, 0));
    EXPECT_EQ(gDialogues, 1);
    EXPECT_EQ(octets(Portee(0)), avant);
    EXPECT_FALSE(doc->modifie);
    const Boolean automatiques = SetAlertesAutomatiques(true);
    for (const std::string &mauvais : {std::string("not a MIDI file at all"), std::string()}) {
        EXPECT_FALSE(Insere(mauvais, Portee(0), {1, false}, 0));
        EXPECT_EQ(gDialogues, 0) << "no dialog for a recording that cannot be read";
        EXPECT_EQ(octets(Portee(0)), avant);
    }
    SetAlertesAutomatiques(automatiques);
    EXPECT_EQ((*Partition())->nbPortees, 2);
}

TEST(CompareIdPortees, RecordsFollowTheStaffOrderOfTheScore)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = NouvellePartition(doc);
    ASSERT_NE(partition, nullptr);
    // Identifiers that do not follow the staff order.
    const int32_t ids[4] = {40, 10, 30, 20};
    for (int32_t id : ids) {
        PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
        ASSERT_NE(p, nullptr);
        (*p)->identifiant = id;
    }
    struct Fiche {
        uint32_t identifiant;
        char charge[12];
    };
    std::vector<Fiche> fiches = {{20, "d"}, {10, "b"}, {40, "a"}, {30, "c"}};
    SetDocumentTriPortees(doc);
    qsort(fiches.data(), fiches.size(), sizeof(Fiche), CompareIdPortees);
    std::string ordre;
    for (const Fiche &f : fiches)
        ordre += f.charge;
    EXPECT_EQ(ordre, "abcd");
    // A staff the score does not hold, or no document, sorts nowhere.
    const Fiche inconnue = {99, "?"}, connue = {10, "b"};
    EXPECT_EQ(CompareIdPortees(&inconnue, &connue), 0);
    EXPECT_EQ(CompareIdPortees(&connue, &inconnue), 0);
    SetDocumentTriPortees(nullptr);
    EXPECT_EQ(CompareIdPortees(&fiches[0], &fiches[1]), 0);
    LibereDocumentNatif(doc);
}

TEST(NomsLibres, ATakenNameGetsTheNextNumber)
{
    SDoc *doc = AlloueDocument();
    ASSERT_NE(doc, nullptr);
    PartitionHdl partition = NouvellePartition(doc);
    ASSERT_NE(partition, nullptr);
    for (const char *nom : {"Piano 2", "Piano", "Piano - 1", "Horn 9", "12", ""}) {
        PorteeHdl p = NouvellePortee(partition, kPorteeStandard);
        ASSERT_NE(p, nullptr);
        snprintf((*p)->nom, sizeof(*p)->nom, "%s", nom);
    }
    const std::map<std::string, std::string> cas = {{"Piano 2", "Piano 3"}, {"Piano", "Piano - 2"},
                                                    {"Horn 9", "Horn 10"},   {"Violin", "Violin"},
                                                    {"12", "13"},            {"", ""}}; // unnamed staves stay unnamed
    for (const auto &[nom, attendu] : cas) {
        char sortie[256];
        NomPorteeLibre(partition, nom.c_str(), sortie, sizeof sortie);
        EXPECT_EQ(std::string(sortie), attendu) << nom;
    }
    LibereDocumentNatif(doc);
}

} // namespace

}  // namespace breio_mid_insertion_test
