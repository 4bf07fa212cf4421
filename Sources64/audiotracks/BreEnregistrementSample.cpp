// The sample recording dialog.
#include "BreEnregistrementSample.h"

#include "AlsaEntreePCM.h"
#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreDriverSortie.h"
#include "BreEntreeAudio.h"
#include "EntreePasAPas.h"
#include "BreItems.h"
#include "BrePotard.h"
#include "BreRessources.h"
#include "ConfigNumerique.h"
#include "Dialogs.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "Shapes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

// Records a mono sample in a modal dialog and hands it back as a handle whose ownership passes to
// the caller. One buffer, sTampon, holds a header followed by the bytes; it is allocated before
// the window opens and again when its size changes. Each turn of the loop polls either the level
// meter or the running capture, never both, because the input layer has a single mode. Drawing
// callbacks read the shared sEtat, which the loop updates before invalidating items. On exit the
// capture stops first, then the meter, and the buffer is either returned or disposed.
const OSType kTagSample = TELO_FOURCC('S', 'a', 'm', '1');

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemEnregistre = 3,
    kItemProgression = 4,
    kItemTaille = 5,
    kItemEnregistre6 = 6,
    kItemVuMetre = 7,
    kItemFrequence = 8,
    kItemBits = 9,
    kItemGain = 10,
    kItemLibelleGain = 11,
    kItemNiveau = 12,
    kItemTailleTampon = 13,
    kPictEnregistrement = 139,
    kPictRepos = 626,
    kChaineEchecCapture = 197,
    kChaineTaille = 198,
    kChaineMemoire = 200,
    kCurseurAttente = 39,
    kCurseurAttenteFin = 40
};

// Kept between openings of the dialog, unlike sEtat; a shortage of memory lowers it for later
// recordings too.
int32_t sTailleMax = kTailleMaxSampleDepart;
Handle sTampon = nullptr;

struct EtatDialogue {
    uint32_t frequence = 0;
    int16_t bits = 16;
    Boolean enregistre = false;
    Boolean aEnregistre = false;
    int32_t enregistres = 0;
    int16_t niveau = 0;
};
EtatDialogue sEtat;

// The kit's format with the two numbers in place of its first two "%ld"
// or "%d": the format is never handed to printf.
void Formate2(char *texte, size_t taille, const char *format, long a, long b)
{
    // n stays at most taille - 1, so there is room for the final zero. With 512 and 5, "%ld K, %d
    // s" becomes "512 K, 5 s"; a third placeholder would be copied as plain text.
    size_t n = 0;
    int k = 0;
    for (const char *p = format ? format : ""; *p && n + 1 < taille;) {
        size_t l = strncmp(p, "%ld", 3) == 0 ? 3 : strncmp(p, "%d", 2) == 0 ? 2 : 0;
        if (l && k < 2) {
            const int w = snprintf(texte + n, taille - n, "%ld", k == 0 ? a : b);
            // snprintf returns the length it wanted to write, which can exceed the space left;
            // without the bound n would run past the buffer.
            n = w > 0 ? std::min(taille - 1, n + (size_t)w) : n;
            k++;
            p += l;
        } else {
            texte[n++] = *p++;
        }
    }
    texte[n < taille ? n : taille - 1] = 0;
}

void EcritEntete(uint32_t frequence, int16_t bits, uint8_t a, uint8_t b)
{
    // Needs a non-null sTampon. The memset also zeroes nbFrames, which stays 0 until the dialog
    // ends with OK.
    EnteteSample *e = (EnteteSample *)*sTampon;
    memset(e, 0, sizeof *e);
    e->bits = bits;
    e->frequence = frequence;
    e->drapeauA = a;
    e->drapeauB = b;
}

// Points into the handle's block, so it must be fetched again after any reallocation or resize
// rather than kept.
uint8_t *Donnees() { return (uint8_t *)*sTampon + sizeof(EnteteSample); }

void DessineBoutonEnregistre(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineFondFenetre(&r, sEtat.enregistre ? kPictEnregistrement : kPictRepos, sEtat.enregistre, true);
}

void DessineVuMetre(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    // The meter can give 256 (a 16-bit sample of -32768 has peak 128, doubled), hence the cap at
    // 255.
    DessineNiveauEntree(&r, (int16_t)(sEtat.niveau > 255 ? 255 : sEtat.niveau));
}

void DessineFrequence(DialogPtr d, int16_t item) { DessineFrequenceItem(d, item, sEtat.frequence); }
void DessineBits(DialogPtr d, int16_t item) { DessineNombreItem(d, item, sEtat.bits); }

void DessineProgression(DialogPtr d)
{
    Rect r;
    GetRectItem(d, kItemProgression, &r);
    _FrameRect(&r);
    Rect plein = r;
    InsetRect(&plein, 2, 2);
    EraseRect(&plein);
    const int32_t largeur = r.right - r.left - 4;
    // The bar lies 2 pixels inside the frame: an item 104 wide has 100 to fill, and half the
    // maximum size fills 50. The 64-bit product matters because width times bytes can exceed 32
    // bits for large buffers.
    plein.right = (int16_t)(r.left + 2 + (sTailleMax > 0 ? (int64_t)largeur * sEtat.enregistres / sTailleMax : 0));
    if (plein.right > plein.left)
        PaintRect(&plein);
}

void MetAJourTextes(DialogPtr d)
{
    char texte[128];
    FormateTailleSample(texte, sizeof texte, sTailleMax, sEtat.frequence, sEtat.bits);
    SetTexteItem(d, kItemTaille, texte);
    FormateTailleSample(texte, sizeof texte, sEtat.enregistres, sEtat.frequence, sEtat.bits);
    SetTexteItem(d, kItemEnregistre6, texte);
}

// The capture stops into the record's data.
void ArreteCapture(DialogPtr d)
{
    // The count returned on closing replaces the estimate shown while recording. The meter
    // restarts only afterwards, once the input mode is free again.
    sEtat.enregistres = StopGetSample(Donnees());
    sEtat.enregistre = false;
    InvalideItem(d, kItemEnregistre);
    StartVuMetre();
}

} // namespace

int32_t GetTailleMaxEnregistrementSample(void) { return sTailleMax; }
void SetTailleMaxEnregistrementSample(int32_t taille) { sTailleMax = taille; }

void FormateTailleSample(char *texte, size_t taille, int32_t octets, uint32_t frequence, int16_t bits)
{
    // Bytes per second of a mono stream: 16 bits at 44100 Hz give 88200, so 524288 bytes read as
    // 512 KB and 5 seconds. Both figures are rounded down.
    const uint32_t octetsSeconde = (uint32_t)(bits > 0 ? bits : 16) * UnpackSampleRate(frequence) / 8;
    Formate2(texte, taille, GetChaineApp(kChaineTaille), (long)(octets / 1024),
             (long)(octetsSeconde ? (uint32_t)octets / octetsSeconde : 0));
}

Boolean PrepareTamponEnregistrement(uint32_t frequence, int16_t bits, uint8_t drapeauA, uint8_t drapeauB)
{
    SetCurseur(kCurseurAttente);
    // The old buffer goes before the new one is requested, so its memory can be reused; any
    // recording in it is lost.
    if (sTampon)
        DisposeHandle(sTampon);
    sTampon = nullptr;
    while (sTailleMax >= kTailleMinSample) {
        sTampon = NewHandleMemClear((Size)sTailleMax + kMargeSample, kTagSample);
        if (sTampon)
            break;
        sTailleMax /= 2;
    }
    SetCurseur(kCurseurAttenteFin);
    if (!sTampon) {
        // Halving 6000 gives 3000, which ends the loop below the minimum; the size is put back to
        // 4096 so that a later call still makes an attempt.
        if (sTailleMax < kTailleMinSample)
            sTailleMax = kTailleMinSample;
        return false;
    }
    EcritEntete(frequence, bits, drapeauA, drapeauB);
    return true;
}

Handle DialogueEnregistrementSample(Handle sample, Boolean seizeBits)
{
    // Starts every opening from defaults, so no earlier recording can be taken for a new one.
    sEtat = EtatDialogue{};
    uint8_t drapeauA = 0, drapeauB = 0;
    sEtat.frequence = PackSampleRate(44100);
    // A missing sample, or one shorter than its header, leaves the defaults: 44100 Hz, 16 bits,
    // both flags 0. A rate that is zero or above 44100 is ignored in the same way.
    if (sample && *sample && GetHandleSize(sample) >= (Size)sizeof(EnteteSample)) {
        const EnteteSample *e = (const EnteteSample *)*sample;
        if (e->frequence && UnpackSampleRate(e->frequence) <= 44100)
            sEtat.frequence = e->frequence;
        if (!seizeBits && (e->bits == 8 || e->bits == 16))
            sEtat.bits = e->bits;
        drapeauA = e->drapeauA;
        drapeauB = e->drapeauB;
    }
    if (seizeBits)
        sEtat.bits = 16;
    if (!PrepareTamponEnregistrement(sEtat.frequence, sEtat.bits, drapeauA, drapeauB)) {
        ErreurGraveStr(kChaineMemoire);
        return nullptr;
    }
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueEnregistrementSample, 3, false, false, true, &contexte);
    if (!d) {
        DisposeHandle(sTampon);
        sTampon = nullptr;
        return nullptr;
    }
    SetDialogCancelItem(d, kItemAnnuler);
    // OK stays disabled until the record button is first used.
    ActiveItem(d, kItemOK, 0);
    // This platform offers neither an input gain nor an input level.
    MontreItem(d, kItemGain, 0);
    MontreItem(d, kItemLibelleGain, 0);
    MontreItem(d, kItemNiveau, 0);
    if (seizeBits)
        MontreItem(d, kItemBits, 0);
    // The control works in kilobytes; the loop multiplies its value by 1024 again.
    InstallePotardItem(d, kItemTailleTampon, sTailleMax / 1024);
    DefAfficheItem(d, kItemEnregistre, (ControlUserItemProcPtr)DessineBoutonEnregistre);
    DefAfficheItem(d, kItemVuMetre, (ControlUserItemProcPtr)DessineVuMetre);
    DefAfficheItem(d, kItemFrequence, (ControlUserItemProcPtr)DessineFrequence);
    DefAfficheItem(d, kItemBits, (ControlUserItemProcPtr)DessineBits);
    MetAJourTextes(d);
    // The sound card serves the dialog alone: notes sung into the
    // microphone wait until it closes.
    const Boolean microphone = LibereMicrophonePasAPas();
    StartVuMetre();

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        SignaleErreurEntree();
        if (sEtat.enregistre) {
            sEtat.enregistres = IdleGetSample();
            sEtat.niveau = 0;
            // A full buffer ends the capture without a click, leaving the dialog open with the
            // recording in place.
            if (sEtat.enregistres >= sTailleMax)
                ArreteCapture(d);
        } else {
            sEtat.niveau = GetNiveauVuMetre();
        }
        DessineProgression(d);
        InvalideItem(d, kItemVuMetre);
        if (item == kItemEnregistre) {
            if (sEtat.enregistre) {
                ArreteCapture(d);
            } else {
                // Rate and width may have changed since the buffer was allocated, so the header is
                // rewritten for the take about to start.
                EcritEntete(sEtat.frequence, sEtat.bits, drapeauA, drapeauB);
                ActiveItem(d, kItemOK, 1);
                // The meter must leave the input first, as StartGetSample expects no active mode.
                StopVuMetre();
                if (StartGetSample(sTailleMax, sEtat.bits, sEtat.frequence)) {
                    sEtat.enregistre = true;
                    sEtat.aEnregistre = true;
                    sEtat.enregistres = 0;
                } else {
                    char texte[256];
                    Formate2(texte, sizeof texte, GetChaineApp(kChaineEchecCapture),
                             (long)UnpackSampleRate(sEtat.frequence), (long)sEtat.bits);
                    ErreurGrave(nullptr, true, texte);
                    // Returns to the idle state, in which the loop polls the meter again.
                    StartVuMetre();
                }
                InvalideItem(d, kItemEnregistre);
            }
        } else if (item == kItemFrequence && !sEtat.enregistre) {
            sEtat.frequence = ChoixFrequenceEntree(sEtat.frequence);
            InvalideItem(d, kItemFrequence);
        } else if (item == kItemBits && !sEtat.enregistre) {
            sEtat.bits = ChoixBitsEntree(sEtat.bits);
            InvalideItem(d, kItemBits);
        } else if (item == kItemTailleTampon && !sEtat.enregistre) {
            // The new buffer holds no recording, so aEnregistre is cleared and OK disabled until
            // another take begins.
            sTailleMax = (int32_t)GetShortPotard(d, kItemTailleTampon) * 1024;
            sEtat.aEnregistre = false;
            ActiveItem(d, kItemOK, 0);
            if (!PrepareTamponEnregistrement(sEtat.frequence, sEtat.bits, drapeauA, drapeauB))
                ErreurGraveStr(kChaineMemoire);
        }
        if (item > 0)
            MetAJourTextes(d);
        // Without a buffer there is nowhere to record, so the dialog closes as if cancelled.
        if (!sTampon)
            item = kItemAnnuler;
    }
    // Leaving during a capture still collects its bytes; with OK they become the result.
    if (sEtat.enregistre)
        ArreteCapture(d);
    // ArreteCapture has just restarted the meter, but that start can fail. Testing the mode avoids
    // an error report from StopVuMetre when no meter runs.
    if (GetModeEntreeAudio() == kModeEntreeVuMetre)
        StopVuMetre();
    FermeDialogue(&contexte);
    if (microphone)
        ReprendEntreePasAPas();
    Handle resultat = nullptr;
    if (item == kItemOK && sEtat.aEnregistre && sTampon) {
        // Trims the block to what was recorded. The 24 bytes of margin cover the 22-byte header
        // and leave 2 spare, so 88200 recorded bytes give a block of 88224.
        SetHandleSize(sTampon, (Size)sEtat.enregistres + kMargeSample);
        if (MemError() == noErr) {
            ((EnteteSample *)*sTampon)->nbFrames = (uint32_t)sEtat.enregistres * 8 / (uint32_t)sEtat.bits;
            // Clearing sTampon hands the block over; otherwise the cleanup below would dispose the
            // caller's result. If the resize failed, that cleanup frees the block and null is
            // returned.
            resultat = sTampon;
            sTampon = nullptr;
        }
    }
    if (sTampon)
        DisposeHandle(sTampon);
    sTampon = nullptr;
    return resultat;
}
