// The audio track staff kind. The track's rate is kept in Hz as 16.16; the
// menu offers five rates and four sizes, of which the output cannot yet
// play the two highest of each, so they are shown greyed.
#include "EditionPorteeStandard.h"
#include "PorteeNumerique.h"
#include "BreImportPisteNumerique.h"
#include "BreLignesTexte.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreDriverSortie.h"
#include "BreStyles.h"
#include "ConfigNumerique.h"
#include "BreMenuDiagrammes.h"
#include "DessinMarquesNotes.h"
#include "Flux.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"

#include <cstring>

// Gives a staff the behaviour of an audio track: no lines, no notes, only bar numbers, text lines
// and a menu for rate and sample size. Installing it fills the procedure table and fixed fields,
// settles the format through ChangeFormatPisteNumerique, then opens a stream with the format the
// staff now holds. The menu reads that same format to tick its items and changes it through the
// same call, so the tables of rates and sizes must keep the order in which the items are appended.
enum {
    kListeFrequences = 108,
    kLargeurEnteteNumerique = 59,
    kNbFrequences = 5,
    kNbTailles = 4,
    kPasDeHauteur = -2
};

static const uint32_t kFrequenceMinimalePackee = 0xAC440000u; // 44100 Hz
static const uint32_t kFrequences[kNbFrequences] = {11025, 22050, 44100, 48000, 96000};
static const int16_t kTailles[kNbTailles] = {8, 16, 24, 32};
static const char *const kTextesTailles[kNbTailles] = {"8 bits", "16 bits", "24 bits", "32 bits"};

// Drops the fraction of the packed rate, so the result compares directly with the whole rates in
// kFrequences. A null staff gives 0, which matches none of them.
uint32_t GetFrequencePiste(PorteeHdl portee) { return portee ? (*portee)->frequencePiste >> 16 : 0; }

void InitMetriquesNumerique(PorteeHdl portee)
{
    if (!portee)
        return;
    CalculeMetriquesEcranEtPolice(portee);
    // Unscaled, unlike the standard staff: the column holds no clef.
    (*portee)->LargeurEntete = kLargeurEnteteNumerique;
    // A track that already has its stream gets it reopened whenever the metrics are set up; during
    // installation there may be none yet.
    if ((*portee)->fluxPiste)
        RouvreFlux((*portee)->fluxPiste);
}

// Nothing to draw, but the slot holds a real procedure instead of a null pointer.
static void DessineLignesNumerique(PorteeHdl, const Rect *, int16_t, const Rect *, uint32_t, uint8_t) {}

static int32_t GetYNoteNumerique(PorteeHdl, uint32_t, int32_t, EltPortee *, uint8_t *) { return 0; }

// No point on this staff gives a pitch. The element is left untouched, and -2 stays distinct from
// the -1 the Gregorian kind returns for a rest.
int32_t SetHauteurDepuisPointNumerique(PorteeHdl, int64_t, uint8_t, EltPortee *, uint8_t) { return kPasDeHauteur; }

// The staff holds no elements; the drawing loop still moves past any.
static int32_t DessineObjetNumerique(PorteeHdl, int16_t, int16_t, EltPortee *, uint32_t, int32_t, int32_t, int16_t,
                                     int16_t, uint8_t, uint8_t)
{
    return 0;
}

static int32_t DessineBarreMesureNumerique(PorteeHdl portee, int16_t mesure, int16_t x, int16_t, uint8_t textes,
                                           uint8_t)
{
    if (!portee)
        return x;
    DessineNumeroMesure(portee, x, mesure);
    if (textes)
        DessineBarreLignesTexte(portee, x);
    return x;
}

void AjouteItemsMenuNumerique(PorteeHdl portee, Handle menu)
{
    MenuHandle m = (MenuHandle)menu;
    if (!portee || !m)
        return;
    AjouteItemsMenuEdition(portee, menu);
    AjouteItemsMenuDiagramme(portee, menu);
    const uint32_t frequence = GetFrequencePiste(portee);
    for (int16_t k = 0; k < kNbFrequences; k++) {
        // The string list counts from 1, the table from 0. Counting the items after appending
        // gives the number of the one just added, however many the shared menus put before it.
        AppendMenuItemUTF(m, GetIndChaineUTF(kListeFrequences, (int16_t)(k + 1)));
        const int16_t item = CountMItems(m);
        if (frequence == kFrequences[k])
            CheckItem(m, item, true);
        if (k >= 3)
            DisableItem(m, item);
    }
    // The separator takes an item number of its own, which ExecuteItemMenuNumerique has to skip.
    AppendMenuItemUTF(m, "-");
    for (int16_t k = 0; k < kNbTailles; k++) {
        AppendMenuItemUTF(m, kTextesTailles[k]);
        const int16_t item = CountMItems(m);
        if ((*portee)->bitsPiste == (uint16_t)kTailles[k])
            CheckItem(m, item, true);
        if (k >= 2)
            DisableItem(m, item);
    }
}

Boolean ExecuteItemMenuNumerique(PorteeHdl portee, int16_t item)
{
    if (!portee)
        return false;
    if (ExecuteItemMenuEdition(portee, &item) || ExecuteItemMenuDiagramme(portee, &item))
        return true;
    // Once the two shared handlers have taken off their own items, 1 to 5 are the rates, 6 is the
    // separator and 7 to 10 are the sizes. Item 8 gives kTailles[8 - 5 - 2], that is 16 bits.
    // Choosing the current value changes nothing.
    if (item >= 1 && item <= kNbFrequences) {
        if (kFrequences[item - 1] != GetFrequencePiste(portee))
            ChangeFormatPisteNumerique(portee, kFrequences[item - 1], 0);
    } else if (item >= kNbFrequences + 2 && item < kNbFrequences + 2 + kNbTailles) {
        const int16_t bits = kTailles[item - kNbFrequences - 2];
        if (bits != (int16_t)(*portee)->bitsPiste)
            ChangeFormatPisteNumerique(portee, 0, bits);
    }
    return false;
}

void GetProcsTypePorteeNumerique(ProcsTypePortee *procs)
{
    memset(procs, 0, sizeof *procs);
    procs->InitMetriques = InitMetriquesNumerique;
    procs->DessineLignes = DessineLignesNumerique;
    procs->GetYNote = GetYNoteNumerique;
    procs->GetYNoteMiseEnPage = GetYNoteNumerique;
    procs->SetHauteurDepuisPoint = SetHauteurDepuisPointNumerique;
    procs->DessineObjet = DessineObjetNumerique;
    procs->DessineBarreMesure = DessineBarreMesureNumerique;
    procs->AjouteItemsMenu = AjouteItemsMenuNumerique;
    procs->ExecuteItemMenu = ExecuteItemMenuNumerique;
}

void InstalleTypePorteeNumerique(PorteeHdl portee, uint32_t frequencePackee, int16_t bits)
{
    if (!portee)
        return;
    Portee *p = *portee;
    GetProcsTypePorteeNumerique(&p->procs);
    p->type = kPortePisteAudio;
    p->indexInstrument = -2;
    p->NiveauControles = 1;
    p->AnalyseAccords = 0;
    p->MarquesMarge = 1;
    p->NbInterlignes = 1;
    p->octetPopup = 0;

    // Only a rate taken from the settings is raised to the minimum: 22050 Hz there becomes 44100,
    // while 22050 passed by the caller is kept. Both values are packed, so they compare as they
    // are.
    if (frequencePackee == 0) {
        frequencePackee = gConfigNumerique.SampleRate;
        if (frequencePackee < kFrequenceMinimalePackee)
            frequencePackee = kFrequenceMinimalePackee;
    }
    if (bits == 0)
        bits = gConfigNumerique.NbBits;
    ChangeFormatPisteNumerique(portee, UnpackSampleRate(frequencePackee), bits);
    // The staff is read through its handle again after a call that may have moved it. The stream
    // is then opened with the rate and size found in the staff, not with the arguments.
    p = *portee;
    p->niveaux[0] = 64;
    p->niveaux[1] = 127;
    p->fluxPiste = NewFlux("FlxStaff", 0, 1, PackSampleRate(GetFrequencePiste(portee)), (int16_t)(*portee)->bitsPiste);
    p = *portee;
    p->affichagePiste[0] = 1;
    p->affichagePiste[3] = 1;
    p->affichagePiste[5] = 0;
    p->stylePiste.police = GetPoliceStandard(1);
    p->stylePiste.taille = 9;
    p->stylePiste.face = 0;
    p->stylePiste.extra = 0xFFFF;
    p->ligneSysteme = 0;
    memset(&p->lecteur, 0, sizeof p->lecteur);
}
