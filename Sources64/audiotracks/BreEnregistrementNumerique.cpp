// Recording into a digital track (see the header).
#include "BreEnregistrementNumerique.h"

#include "AlsaEntreePCM.h"
#include "BREPOBJ.h"
#include "BreDocument.h"
#include "BreDriverSortie.h"
#include "BreFiles.h"
#include "BreRapports.h"
#include "BreRessources.h"
#include "BreImportPisteNumerique.h"
#include "BreMetronome.h"
#include "BrePaletteEnregistre.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePosition.h"
#include "EntreePasAPas.h"
#include "BreSortieNum.h"
#include "Portees.h"
#include "Preferences.h"
#include "TempsEchantillons.h"
#include "TypesPortees.h"

#include <atomic>

enum { kEntreeEnregistrement = 0, kNbTamponsEnregistrement = 3, kChaineCaptureImpossible = 796 };

// The flag is read through IsEnregistrementNumeriqueEnCours, which lives
// in a file of its own so that a test can answer it.
std::atomic<uint8_t> gEnregistrementNumerique{0};
static std::atomic<uint8_t> &sEnCours = gEnregistrementNumerique;
static std::atomic<uint8_t> sRedessine{0};
static SDoc *sDocument = nullptr;
static Boolean sErreurAuDepart = false;
// The step entry let the sound card go for the recording.
static Boolean sMicrophonePris = false;

// The step entry gets the microphone back once the capture is closed.
static void RendMicrophone(void)
{
    if (sMicrophonePris)
        ReprendEntreePasAPas();
    sMicrophonePris = false;
}

SDoc *GetDocumentEnregistreNumerique(void) { return sEnCours.load() ? sDocument : nullptr; }

void AnnuleEnregistrementNumerique(void)
{
    sEnCours.store(0);
    sRedessine.store(1);
}

// The audio that was asked for cannot be recorded: one message, with what
// the device said.
static void SignaleCaptureImpossible(void)
{
    RapportAvertissement(true, "%s\n%s", GetChaineApp(kChaineCaptureImpossible), GetErreurEntree());
}

// Opens capture 0 with three buffers of one second at the rate the device
// layer chooses; false, said once, when it cannot be opened or started.
static Boolean OuvreCapture(uint32_t depart)
{
    if (EstEntreeNumeriqueOuverte(kEntreeEnregistrement))
        FermeEntreeNumerique(kEntreeEnregistrement, true);
    sMicrophonePris = LibereMicrophonePasAPas() || sMicrophonePris;
    if (!OuvreEntreeNumerique(kEntreeEnregistrement, kNbTamponsEnregistrement, 0)) {
        RendMicrophone();
        SignaleCaptureImpossible();
        return false;
    }
    if (!DemarreEntreeNumerique(kEntreeEnregistrement, depart, true)) {
        FermeEntreeNumerique(kEntreeEnregistrement, true);
        RendMicrophone();
        SignaleCaptureImpossible();
        return false;
    }
    sErreurAuDepart = EstErreurEntreeEnAttente();
    return true;
}

void BasculeEnregistrementNumerique(SDoc *doc)
{
    if (IsEnregistrementNumeriqueEnCours()) {
        StopLecture(1, 0);
        return;
    }
    if (GetEtatTransport() != 0) {
        SDoc *joue = DocumentPane(GetDocumentJoue());
        PartitionHdl partition = joue ? joue->partitionCourante : nullptr;
        const Boolean suspend = !EstSortieNumeriqueOuverte() && partition;
        if (suspend)
            SuspendLecture(partition);
        const int32_t maintenant = GetTempsLectureCourant();
        const Boolean ok = OuvreCapture((uint32_t)(maintenant > 0 ? maintenant : 0));
        if (suspend)
            ReprendLecture(partition);
        if (ok && joue) {
            sDocument = joue;
            sEnCours.store(1);
        } else if (ok) {
            FermeEntreeNumerique(kEntreeEnregistrement, true);
            RendMicrophone();
        }
        return;
    }
    if (!doc)
        return;
    SetMesuresDecompte(Prefs.NbMesuresMetronomeMidi);
    if (!OuvreCapture(0))
        return;
    sDocument = doc;
    sEnCours.store(1);
    // A score that cannot start keeps the capture open until the next
    // stop of playback, which finishes the recording with nothing.
    if (JoueDocument(doc)) {
        if (SDoc *joue = DocumentPane(GetDocumentJoue()))
            sDocument = joue;
        SetEtatTransport(1);
    }
}

// The first waveform staff at or after the selection's first staff when
// the selection is a range, else none.
static PorteeHdl PorteeCible(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !(*partition)->modePlage || (*partition)->selection.top < 0)
        return nullptr;
    for (int32_t s = (int32_t)(*partition)->selection.top; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = (*partition)->portees[s];
        if ((*p)->type == kPortePisteAudio)
            return p;
    }
    return nullptr;
}

void TermineEnregistrementNumerique(void)
{
    if (!IsEnregistrementNumeriqueEnCours())
        return;
    ArreteEntreeNumerique(kEntreeEnregistrement);
    ServiceEntreesNumeriques();
    uint32_t frequence = 0, depart = 0;
    uint8_t stereo = 0, drapeau = 0;
    uint16_t bits = 0;
    int16_t temp = 0;
    int32_t decalage = 0;
    const Boolean decrite = GetInfosEntreeNumerique(kEntreeEnregistrement, &frequence, &stereo, &bits, &drapeau,
                                                    &temp, &depart, &decalage);
    const uint32_t hz = UnpackSampleRate(frequence);
    SDoc *doc = sDocument;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    const double avance = partition ? (double)(*partition)->avanceLecture * hz * 0.005 : 0;
    const int32_t premier = (int32_t)((double)decalage + avance + (double)GetDureeDecompte() * hz * 0.001);
    sEnCours.store(0);
    sRedessine.store(1);
    FermeEntreeNumerique(kEntreeEnregistrement, false);
    RendMicrophone();
    if (!decrite || !doc || !partition || hz == 0) {
        if (decrite && temp)
            TempDispose(temp);
        return;
    }
    const int32_t debut = (int32_t)depart < 0 ? 0 : (int32_t)depart;
    const int32_t position = TickToEchantillon(partition, hz, (uint32_t)debut);
    ImporteAudioPisteNumerique(doc, nullptr, PorteeCible(doc), temp, premier > 0 ? premier : 0, position, hz,
                               stereo != 0, (int16_t)bits, true, true);
    sDocument = nullptr;
}

void ServiceEnregistrementNumerique(void)
{
    if (IsEnregistrementNumeriqueEnCours()) {
        ServiceEntreesNumeriques();
        if ((EstErreurEntreeEnAttente() && !sErreurAuDepart) || !EstEntreeNumeriqueOuverte(kEntreeEnregistrement)) {
            FermeEntreeNumerique(kEntreeEnregistrement, true);
            AnnuleEnregistrementNumerique();
            RendMicrophone();
        }
    }
    if (sRedessine.exchange(0))
        RedessineBoutonEnregistrer();
}
