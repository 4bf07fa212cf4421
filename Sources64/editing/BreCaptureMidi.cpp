// MIDI input capture (see the header).
#include "BreCaptureMidi.h"
#include "BreHorloge.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreAudition.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BrePaletteEnregistre.h"
#include "BrePlayKit.h"
#include "SINSTRUM.h"

namespace {

// Events moved in one drain at most, so that a flood of input cannot hold
// the playback service; the rest waits for the next run.
enum { kDrainMax = 4096 };

struct EtatCapture {
    Boolean actif;
    SDoc *doc;
    int16_t fichier;
    int32_t nbEvenements;
};
EtatCapture sCapture = {false, nullptr, 0, 0};
} // namespace

int32_t CodeDeltaMidi(uint32_t delta, uint8_t octets[5])
{
    uint8_t groupes[5];
    int32_t n = 0;
    do {
        groupes[n++] = (uint8_t)(delta & 0x7F);
        delta >>= 7;
    } while (delta && n < 5);
    for (int32_t i = 0; i < n; i++)
        octets[i] = (uint8_t)(groupes[n - 1 - i] | (i < n - 1 ? 0x80 : 0));
    return n;
}

// Whether a capture runs: the answer playback gets (BreEntreeThru.h).
static Boolean CaptureEnCours(void) { return sCapture.actif; }
SDoc *GetDocumentCapture(void) { return sCapture.actif ? sCapture.doc : nullptr; }
int32_t GetNbEvenementsCaptures(void) { return sCapture.nbEvenements; }

void DebuteCaptureMidi(SDoc *doc, int16_t fichier)
{
    ArreteNotesThru();
    sCapture.doc = doc;
    sCapture.fichier = fichier;
    sCapture.nbEvenements = 0;
    sCapture.actif = fichier != 0;
}

void TermineCaptureMidi(void)
{
    sCapture.actif = false;
    sCapture.doc = nullptr;
    sCapture.fichier = 0;
}

int32_t VideEntreeMidi(void)
{
    if (!sCapture.fichier)
        return 0;
    int32_t n = 0;
    uint8_t octets[8];
    int32_t longueur = 0, delta = 0;
    if (TempSetPos(sCapture.fichier, TempGetSize(sCapture.fichier)) != 0)
        return 0;
    while (n < kDrainMax && LitEvenementEnregistrement(sCapture.doc, &longueur, octets, &delta)) {
        if (longueur < 1 || longueur > 3 || !(octets[0] & 0x80))
            continue; // nothing a channel message can be
        uint8_t vlq[5];
        const int32_t nv = CodeDeltaMidi(delta < 0 ? 0u : (uint32_t)delta, vlq);
        if (TempWrite(vlq, 1, nv, sCapture.fichier) != nv ||
            TempWrite(octets, 1, longueur, sCapture.fichier) != longueur)
            break;
        sCapture.nbEvenements++;
        n++;
    }
    // The lamp blinks every second event (drawn once a drain: what the
    // last event of the drain sets).
    if (n > 0)
        AfficheVoyantEnregistrement((sCapture.nbEvenements & 2) != 0);
    return n;
}

void ServiceCaptureMidi(void)
{
    if (sCapture.actif)
        VideEntreeMidi();
}

// The playing service takes the input from before main runs, and asks
// here whether a capture runs.
[[maybe_unused]] static const bool sServiceInstalle =
    (InstalleServiceInterfaceLecture(kServiceCaptureMidi, ServiceCaptureMidi), true);
[[maybe_unused]] static const QuestionCaptureMidi sQuestionCaptureAvant = InstalleQuestionCaptureMidi(CaptureEnCours);
