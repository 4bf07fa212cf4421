// MIDI recording into a temporary file. The header is written at the
// start with a track length of 0; the events follow as they arrive (a
// delta in 192nds of a quarter note, then the message with its status);
// the length is written at the stop, from the file's size. Main thread
// only.
#include "BreEnregistrementMidi.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreCaptureMidi.h"
#include "BreClavierEtat.h"
#include "BreClavierMap.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreOuvreSauve.h"
#include "BrePaletteEnregistre.h"
#include "BrePaletteJoue.h"
#include "BrePanes.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePosition.h"
#include "BreTouches.h"
#include "BreioMidInsertion.h"
#include "EntreePasAPas.h"
#include "Portees.h"
#include "ConfigMateriel.h"
#include "Preferences.h"
#include "SINSTRUM.h"
#include "TimeManager.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

const char kPrefixeFichier[] = "Midi";
// MThd, length 6, format 0, one track, 192 ticks a quarter note; MTrk and
// its length, 0 until the stop.
const uint8_t kEntete[kTailleEnteteEnregistrementMidi] = {
    'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x00, 0xC0, 'M', 'T', 'r', 'k', 0, 0, 0, 0,
};
enum { kModeSequenceurJeu = 2, kModeSequenceurArret = 12 };

struct EtatEnregistrement {
    Boolean actif;
    SDoc *doc;
    DriverEntreeMidi *driver;
    Boolean sequenceur;
    int16_t fichier;
    int32_t nbEvenements;
    int32_t debut; // where the recording started on the played timeline
    Boolean sansPortees;
};
EtatEnregistrement sE = {false, nullptr, nullptr, false, 0, 0, 0, false};

int32_t PositionJeu() { return GetTempsLectureCourant(); }

// Recording from the sequencer takes the events of the sequencer's input
// port itself, without a note-input driver; the mode (2 while playing, 12
// from stopped) changes nothing on this system's sequencer.
Boolean OuvreSequenceurEnregistrement(int16_t)
{
    return OuvreEntreeMidi(nullptr);
}
void FermeSequenceurEnregistrement(void) { FermeEntreeMidi(nullptr); }

// The first staff from the selection's first one whose instrument plays
// through MIDI output hears the input.
void EchoEntree(SDoc *doc)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p)
        return;
    int16_t premiere = (int16_t)(*p)->selection.top;
    if (premiere < 0)
        premiere = 0;
    for (int16_t k = premiere; k < (*p)->nbPortees; k++) {
        PorteeHdl portee = (*p)->portees[k];
        const int16_t slot = portee ? (*portee)->indexInstrument : -1;
        if (slot >= 0 && (*p)->instruments && slot < (*p)->nbInstruments &&
            (*p)->instruments[slot].sortie == kSortieMidi) {
            EnvoieProgrammeThru(&(*p)->instruments[slot]);
            return;
        }
    }
}

} // namespace

int32_t GetNbEvenementsEnregistres(void) { return sE.actif ? GetNbEvenementsCaptures() : 0; }
int16_t GetFichierEnregistrementMidi(void) { return sE.actif ? sE.fichier : 0; }

void DemarreEnregistrementMidi(SDoc *doc, Boolean depuisEntree, Boolean depuisSequenceur)
{
    if (sE.actif) {
        StopLecture(false, false);
        return;
    }
    LibereEntreePasAPas();
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    Boolean possible = false;
    DriverEntreeMidi *driver = nullptr;
    Boolean sequenceur = false;
    int32_t debut = 0;
    if (gLecteur.document && gLecteur.partition) {
        // Playing already: the recording joins the played document.
        PartitionHdl jouee = gLecteur.partition;
        SuspendLecture(jouee);
        if (depuisEntree)
            driver = GetDriverEntreeMidi(0, 1);
        if (!driver && depuisSequenceur)
            sequenceur = OuvreSequenceurEnregistrement(kModeSequenceurJeu);
        possible = driver != nullptr || sequenceur;
        if (possible) {
            doc = DocumentPane(gLecteur.document);
            debut = PositionJeu();
        }
        ReprendLecture(jouee);
    } else if (partition) {
        const Boolean joue = JoueDocument(doc);
        if (joue)
            debut = PositionJeu();
        if (depuisEntree)
            driver = GetDriverEntreeMidi(0, 1);
        if (depuisSequenceur) {
            sequenceur = OuvreSequenceurEnregistrement(kModeSequenceurArret);
            if (sequenceur) {
                RelanceQueueMidi();
                debut = PositionJeu();
            }
        }
        possible = driver != nullptr || sequenceur;
        if (!possible && joue)
            StopLecture(false, false);
        if (possible)
            SetEtatTransport(1);
    }
    if (!possible) {
        ReleaseDriverEntreeMidi(driver);
        return;
    }
    const int16_t fichier = TempNew(kPrefixeFichier, kTailleFichierEnregistrementMidi);
    if (!fichier || TempWrite(kEntete, 1, (int32_t)sizeof kEntete, fichier) != (int32_t)sizeof kEntete) {
        if (fichier)
            TempDispose(fichier);
        ReleaseDriverEntreeMidi(driver);
        if (sequenceur)
            FermeSequenceurEnregistrement();
        return;
    }
    if (driver && driver->Demarre)
        driver->Demarre(driver);
    sE.actif = true;
    sE.doc = doc;
    sE.driver = driver;
    sE.sequenceur = sequenceur;
    sE.fichier = fichier;
    sE.nbEvenements = 0;
    sE.debut = debut;
    DebuteCaptureMidi(doc, fichier);
    sE.sansPortees = !doc || !doc->partitionCourante || (*doc->partitionCourante)->nbPortees == 0;
    if (doc && driver)
        EchoEntree(doc);
}

void ArreteEnregistrementMidi(void)
{
    if (!sE.actif)
        return;
    // The last events in, then the capture ends.
    VideEntreeMidi();
    sE.nbEvenements = GetNbEvenementsCaptures();
    TermineCaptureMidi();
    ReleaseDriverEntreeMidi(sE.driver);
    sE.driver = nullptr;
    sE.actif = false;
    const int32_t taille = TempGetSize(sE.fichier);
    const uint32_t piste = taille > kTailleEnteteEnregistrementMidi ? (uint32_t)(taille - kTailleEnteteEnregistrementMidi) : 0;
    const uint8_t longueur[4] = {(uint8_t)(piste >> 24), (uint8_t)(piste >> 16), (uint8_t)(piste >> 8),
                                 (uint8_t)piste};
    TempSetPos(sE.fichier, 18);
    TempWrite(longueur, 1, 4, sE.fichier);
    if (FILE *f = TempGetFILE(sE.fichier))
        fflush(f);
    if (piste != 0 && GetModeEnregistrement() == 0) {
        if (sE.sequenceur)
            FermeSequenceurEnregistrement();
        char chemin[1024];
        TempGetNom(sE.fichier, chemin);
        // The recording goes into the recorded score through the insertion
        // dialog, which asks for the staves it goes to.
        if (sE.doc && InsereFichierMidiPartition(sE.doc, nullptr, chemin, sE.nbEvenements, 0) && sE.sansPortees)
            AfficheDocumentCharge(sE.doc, 1, 0, 1);
    } else if (sE.sequenceur) {
        FermeSequenceurEnregistrement();
    }
    sE.sequenceur = false;
    TempDispose(sE.fichier);
    sE.fichier = 0;
    sE.doc = nullptr;
    sE.nbEvenements = 0;
    ReprendEntreePasAPas();
}

void ServiceEntreeMidiRepos(void)
{
    SDoc *front = GetFrontDocument();
    SDoc *pane = front ? GetActivePane(front) : nullptr;
    ServiceThru(pane ? pane->partitionCourante : nullptr);
    TraiteEntreeMidiIdle();
}
