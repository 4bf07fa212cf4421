// The MIDI activity palette: sixteen channel bars, the programs sent and
// the channel numbers, each channel in a 14-pixel column every 16 pixels.
#include "BrePaletteVuMetre.h"
#include "BreSignauxSon.h"

#include "BREPOBJ.h"
#include "BreItems.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BrePositionEntendue.h"
#include "BrePotard.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "Shapes.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// kSansProgramme is negative so that DessineNombre leaves the column blank; kPasColonne exceeds
// kLargeurColonne by the 2-pixel gap between columns.
enum {
    kLargeurColonne = 14,
    kPasColonne = 16,
    kCouleurBarre = 341,
    kAideVuMetre = 144,
    kPotardPort = 6010,
    kFaceCondensee = 32,
    kTailleChiffres = 8,
    kSansProgramme = -1,
    kCouleurNoire = 33
};

DescripteurPalette *sDescripteur = nullptr;
// The port listened to, or kTousPortsVuMetre for all of them.
uint16_t sFiltre = kTousPortsVuMetre;
// The bar levels, 0..127: raised by notes and by the sample player, lowered by one at each
// refresh.
int16_t sNiveaux[kNbCanauxVuMetre];
// The program numbers as displayed, counted from 1. The MIDI callbacks write here without drawing.
int16_t sProgrammes[kNbCanauxVuMetre];
// The numbers last put on the palette. RafraichitVuMetre compares them with sProgrammes to redraw
// only the columns that changed.
int16_t sDessines[kNbCanauxVuMetre];

Boolean Ouverte(void) { return EstPaletteOuverte(kPaletteVuMetre) != 0; }

// What the sample player's staves sound now, by MIDI channel of their
// instrument, on the bars' scale: the level heard (the one the full
// mixer's meters show), the louder side. The MIDI staves are fed note by
// note by the MIDI output.
void NiveauxRendus(int16_t niveaux[kNbCanauxVuMetre])
{
    // Cleared before the early return, so the caller reads silence when nothing is playing.
    memset(niveaux, 0, sizeof(int16_t) * kNbCanauxVuMetre);
    PartitionHdl partition = gLecteur.partition;
    if (!EstEnLecture() || !gLecteur.sonsEchantillonnes || !partition)
        return;
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl portee = (*partition)->portees[s];
        const Instrument *ins = portee ? (*portee)->lecteur.instrument : nullptr;
        if (!ins || (ins->sortie != kSortieZels && ins->sortie != kSortieObsn))
            continue;
        if (ins->canalMidi < 0 || ins->canalMidi >= kNbCanauxVuMetre)
            continue;
        int16_t v[4] = {0, 0, 0, 0};
        GetNiveauxLectureDocument(portee, v);
        // Staves that share a channel do not add up: the loudest one sets the bar.
        const int16_t n = NiveauRenduVuMetre(v[0] > v[1] ? v[0] : v[1]);
        if (n > niveaux[ins->canalMidi])
            niveaux[ins->canalMidi] = n;
    }
}

// A port given is filtered out when the filter names another port.
Boolean PortRefuse(int16_t port) { return sFiltre != kTousPortsVuMetre && port >= 0 && port != (int16_t)sFiltre; }

void OublieProgrammes(void)
{
    for (int16_t &p : sProgrammes)
        p = kSansProgramme;
}

// Nothing drawn yet: a column shows a number only once one is sent.
void OublieDessines(void)
{
    for (int16_t &p : sDessines)
        p = kSansProgramme;
}

Rect Colonne(const Rect &item, int16_t canal)
{
    const int16_t gauche = (int16_t)(item.left + kPasColonne * canal);
    return Rect{item.top, gauche, item.bottom, (int16_t)(gauche + kLargeurColonne)};
}

// Paints the empty part white and the level below it, so no erasing is needed first. In an item 64
// pixels high, a level of 64 fills 64 * 64 / 128 = 32 pixels, and 127 fills 63.
void DessineBarre(DialogPtr d, int16_t canal)
{
    Rect r;
    GetRectItem(d, kItemVuMetreBarres, &r);
    Rect col = Colonne(r, canal);
    const int16_t haut = (int16_t)(r.bottom - (r.bottom - r.top) * sNiveaux[canal] / 128);
    Rect vide = {col.top, col.left, haut, col.right};
    Rect plein = {haut, col.left, col.bottom, col.right};
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
    RGBForeColor(&blanc);
    PaintRect(&vide);
    // The classic green constant, not an index of the colour table.
    ForeColor(kCouleurBarre);
    PaintRect(&plein);
    ForeColor(kCouleurNoire);
}

void DessineNombre(DialogPtr d, int16_t item, int16_t canal, int16_t valeur)
{
    Rect r;
    GetRectItem(d, item, &r);
    Rect col = Colonne(r, canal);
    // Erased before the test on the value, so a negative one wipes the number that was there.
    EffaceRectFondPalette(sDescripteur, &col);
    if (valeur < 0)
        return;
    char texte[8];
    snprintf(texte, sizeof texte, "%d", valeur);
    TextFace(kFaceCondensee);
    TextSize(kTailleChiffres);
    DessineTexteRectPalette(sDescripteur, texte, (int32_t)strlen(texte), &col, teJustCenter);
    TextFace(0);
}

void DessineItem(WindowRecord *fenetre, int16_t item)
{
    DialogPtr d = (DialogPtr)fenetre;
    if (!d)
        return;
    if (item == kItemVuMetreBarres) {
        Rect r;
        GetRectItem(d, item, &r);
        Rect cadre = r;
        InsetRect(&cadre, -1, -1);
        ForeColor(kCouleurNoire);
        _FrameRect(&cadre);
        for (int16_t c = 0; c < kNbCanauxVuMetre; c++)
            DessineBarre(d, c);
    } else if (item == kItemVuMetreProgrammes) {
        // Draws sDessines and not sProgrammes: a number still waiting is left for the next
        // refresh, which would otherwise see a difference already on screen.
        for (int16_t c = 0; c < kNbCanauxVuMetre; c++)
            DessineNombre(d, item, c, sDessines[c]);
    } else if (item == kItemVuMetreCanaux) {
        for (int16_t c = 0; c < kNbCanauxVuMetre; c++)
            DessineNombre(d, item, c, (int16_t)(c + 1));
    }
}

// The filter and the numbers are reset even without a dialog; only the port control and the
// drawing procedures need one.
void Init(DialogPtr d)
{
    sFiltre = kTousPortsVuMetre;
    OublieProgrammes();
    OublieDessines();
    if (!d)
        return;
    InstallePotard(d, kItemVuMetrePort, -1, kPotardPort);
    for (int16_t item = kItemVuMetreBarres; item <= kItemVuMetreCanaux; item++)
        DefAfficheItem(d, item, DessineItem);
}

void Rafraichit(DialogPtr d) { RafraichitVuMetre(d); }

// Only the port control takes the mouse; a click anywhere else moves the palette.
void Clic(DialogPtr d, int16_t item)
{
    if (item != kItemVuMetrePort || !d) {
        DeplacePalette(sDescripteur);
        return;
    }
    Point souris;
    GetMouse(&souris);
    int16_t partie = 0;
    if (ControlHandle c = CarboniseFindControlDialog(d, souris, &partie))
        TrackControl(c, souris, nullptr);
    // Read after TrackControl has returned, so it is the value the user settled on. A negative one
    // selects all the ports.
    const int16_t v = GetShortPotard(d, kItemVuMetrePort);
    const uint16_t filtre = v < 0 ? (uint16_t)kTousPortsVuMetre : (uint16_t)v;
    if (filtre != sFiltre) {
        sFiltre = filtre;
        // The old numbers belong to the previous filter. The next refresh blanks their columns,
        // while the bars fall by themselves.
        OublieProgrammes();
    }
}

void Aide(DialogPtr, int16_t) { AfficheAideItem(kAideVuMetre); }

void Libere(DialogPtr) {}

} // namespace

void EnregistrePaletteVuMetre(void)
{
    sFiltre = kTousPortsVuMetre;
    sDescripteur = EnregistrePalette(kPaletteVuMetre, "VuMetre", 0, 0, 0, 1, 0, Init, Rafraichit, Libere, nullptr, Clic,
                                     Aide, nullptr, nullptr, nullptr, nullptr);
}

// Keeps the peak: a softer note never lowers the bar, and a velocity of 0 leaves it alone. The
// fall is the work of RafraichitVuMetre. Nothing is recorded while the palette is closed.
void SetNiveauVuMetre(int16_t port, int16_t canal, int16_t, int16_t velocite)
{
    if (!Ouverte() || PortRefuse(port) || canal < 0 || canal >= kNbCanauxVuMetre)
        return;
    if (velocite > 127)
        velocite = 127;
    if (velocite > sNiveaux[canal])
        sNiveaux[canal] = velocite;
}

void SetProgrammeVuMetre(int16_t port, int16_t canal, int16_t programme)
{
    if (!Ouverte() || canal < 0 || canal >= kNbCanauxVuMetre)
        return;
    if (sFiltre != kTousPortsVuMetre && port != (int16_t)sFiltre)
        return;
    // Programs are shown from 1, so program 0 is stored as 1 and stays distinct from
    // kSansProgramme.
    sProgrammes[canal] = (int16_t)(programme + 1);
}

void EffaceProgrammeVuMetre(int16_t port, int16_t canal)
{
    if (!Ouverte() || PortRefuse(port) || canal < 0 || canal >= kNbCanauxVuMetre)
        return;
    sProgrammes[canal] = kSansProgramme;
}

// Turns a linear level of 0..255 into a bar of 0..127 on a decibel scale. Level 128 is about -6
// dB, so 127 * (1 - 6 / 48) gives 111, although it is only half of full scale.
int16_t NiveauRenduVuMetre(int16_t niveau)
{
    if (niveau <= 0)
        return 0;
    if (niveau >= 255)
        return 127;
    // 48 dB under full scale and below light the first step.
    const double db = 20.0 * std::log10((double)niveau / 255.0);
    const int16_t n = (int16_t)std::lround(127.0 * (1.0 + db / 48.0));
    // Level 1 lies just under -48 dB and rounds to 0; it is raised to 1 so that a sound, however
    // faint, shows.
    return n < 1 ? (int16_t)1 : n;
}

// One step of the animation: each bar drops by one, then rises again to what the sample player
// sounds. The speed of the fall therefore depends on how often this is called. Without a dialog
// the levels and numbers still advance, but nothing is drawn.
void RafraichitVuMetre(DialogPtr d)
{
    int16_t rendus[kNbCanauxVuMetre];
    NiveauxRendus(rendus);
    for (int16_t c = 0; c < kNbCanauxVuMetre; c++) {
        // Taken before the drop so that the step from 1 to 0 is still drawn; after that a silent
        // column costs no drawing.
        const int16_t avant = sNiveaux[c];
        if (sNiveaux[c] > 0)
            sNiveaux[c]--;
        // A sound held keeps its bar up; one that ends lets it fall.
        if (Ouverte() && rendus[c] > sNiveaux[c])
            sNiveaux[c] = rendus[c];
        const Boolean programme = sProgrammes[c] != sDessines[c];
        if (programme) {
            // Brought up to date before drawing, and without a dialog too, so that a later
            // DessineItem shows the right number.
            sDessines[c] = sProgrammes[c];
            if (d)
                DessineNombre(d, kItemVuMetreProgrammes, c, sDessines[c]);
        }
        if (d && (programme || avant > 0 || sNiveaux[c] != avant))
            DessineBarre(d, c);
    }
}

int16_t GetNiveauCanalVuMetre(int16_t canal)
{
    return canal >= 0 && canal < kNbCanauxVuMetre ? sNiveaux[canal] : 0;
}

// The number counted from 1, as displayed, or kSansProgramme for no program or a channel out of
// range.
int16_t GetProgrammeCanalVuMetre(int16_t canal)
{
    return canal >= 0 && canal < kNbCanauxVuMetre ? sProgrammes[canal] : (int16_t)kSansProgramme;
}

uint16_t GetFiltrePortVuMetre(void) { return sFiltre; }

// The meter hears what the MIDI output sends from before main runs.
static const ObservateurCanauxMidi kObservateurVuMetre = {SetNiveauVuMetre, SetProgrammeVuMetre,
                                                          EffaceProgrammeVuMetre};
[[maybe_unused]] static const bool sVuMetreInstalle = (InstalleObservateurCanauxMidi(&kObservateurVuMetre), true);
