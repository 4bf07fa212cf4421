// The mixers' channel settings (see BreMixageComplet.h).
#include "BreMixageComplet.h"
#include "SSELINST.h"

#include "BreChantLecture.h"
#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreMixMaitre.h"
#include "BrePalettes.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include "BreClavierEtat.h"
#include "BreItems.h"
#include "BreMixage.h"
#include "BreMixageScene.h"
#include "BrePaletteCantolin.h"
#include "BreCurseurs.h"
#include "BrePaletteJoue.h"
#include "BrePositionEntendue.h"
#include "BreRotatif.h"
#include "BreAscenseurs.h"
#include "BreListesClavier.h"
#include "BreSouris.h"
#include "EcransFenetres.h"
#include "SDESSIN.h"
#include "Controls.h"
#include "EventTargets.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "TimeManager.h"
#include "Windows.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "ConfigNumerique.h"
#include "DrawText.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "Accessors.h"
#include "Shapes.h"
#include "ThemeState.h"
#include "QuickDrawRecords.h"
#include "SSELECT.h"
#include "BreAlertes.h"
#include "BreMenusPopup.h"
#include "BoutonsPortee.h"
#include "CantolinDialogueVoix.h"
#include "Light.h"
#include "SCLEGRAF.h"
#include "SIMAGES.h"
#include "BreFiles.h"
#include "BreKeywordText.h"
#include "FichiersImages.h"
#include "SGRAPHIX.h"
#include "ExtendedTE.h"
#include "WindowProc.h"
#include "SkinBrushes.h"
#include "Dialogs.h"
#include "Memory.h"

#include <cstdio>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Takes 32 bits so that a sum such as 120 + 10 is clamped before it is narrowed: it gives 127, and
// 3 - 8 gives 0.
int16_t Borne(int32_t v) { return (int16_t)(v < 0 ? 0 : (v > 127 ? 127 : v)); }

// The staff's slot in its score's instrument table, null for none.
Instrument *InstrumentMixage(PorteeHdl portee)
{
    if (!portee)
        return nullptr;
    PartitionHdl partition = (*portee)->partition;
    // The index is checked against the score's own count, so a staff with no instrument (a
    // negative index) or with a stale one gets null. The result points into the score's table and
    // is no copy: a write through it changes the value for every staff with the same index.
    const int16_t i = (*portee)->indexInstrument;
    if (!partition || !(*partition)->instruments || i < 0 || i >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[i];
}

// The staff's own array holds pan, fader and volume in that order, which is not the order in which
// the kinds are numbered. Go through this function rather than indexing the array with a kind.
int16_t *ValeurPortee(PorteeHdl portee, int16_t genre)
{
    Portee *p = *portee;
    return &p->mixagePortee[genre == kMixagePan ? 0 : (genre == kMixageFader ? 1 : 2)];
}

// A staff-held value as the document stores it: an audio track's pan and
// volume are its track's two levels, a sung staff's its singer's stereo
// position and volume; the fader lives in the staff's mixer values.
int16_t LitValeurPortee(PorteeHdl portee, int16_t genre)
{
    const Portee *p = *portee;
    // The fader skips both special places, so for every type of staff it comes from the mixer
    // array.
    if (genre != kMixageFader) {
        if (p->type == kPortePisteAudio)
            return (int16_t)p->niveaux[genre == kMixagePan ? 0 : 1];
        if (p->chantee)
            return genre == kMixagePan ? p->stereoChant : p->volumeChant;
    }
    return *ValeurPortee(portee, genre);
}

// The mixer array gets the value for every kind. Pan and volume are then copied to the place
// LitValeurPortee reads for an audio track or a sung staff; without that copy the next read would
// bring back the old value.
void EcritValeurPortee(PorteeHdl portee, int16_t genre, int16_t valeur)
{
    *ValeurPortee(portee, genre) = valeur;
    Portee *p = *portee;
    if (genre == kMixageFader)
        return;
    if (p->type == kPortePisteAudio)
        p->niveaux[genre == kMixagePan ? 0 : 1] = (uint16_t)valeur;
    else if (p->chantee)
        (genre == kMixagePan ? p->stereoChant : p->volumeChant) = valeur;
}

// The values are stored as 16-bit; a slot written by an older file may
// hold anything, read as signed.
int16_t LitInstrument(const Instrument *ins, int16_t genre)
{
    // A pan or volume whose flag is not set reads as a default, 64 or 127, whatever the slot
    // holds. The cast to signed comes before the clamp, so a stored 65535 becomes -1 and reads as
    // 0, not as 127.
    switch (genre) {
    case kMixagePan:
        return ins->panFixe ? Borne((int16_t)ins->pan) : 64;
    case kMixageFader:
        return Borne((int16_t)ins->extra);
    default:
        return ins->volumeFixe ? Borne((int16_t)ins->volume) : 127;
    }
}

// The flag must be set together with the value, since LitInstrument ignores a pan or a volume that
// is not flagged. The value is stored as given; it is the reading side that clamps.
void EcritInstrument(Instrument *ins, int16_t genre, int16_t valeur)
{
    switch (genre) {
    case kMixagePan:
        ins->panFixe = 1;
        ins->pan = (uint16_t)valeur;
        break;
    case kMixageFader:
        ins->extraFixe = 1;
        ins->extra = (uint16_t)valeur;
        break;
    default:
        ins->volumeFixe = 1;
        ins->volume = (uint16_t)valeur;
        break;
    }
}

} // namespace

// Decides where a strip's values live. True means on the staff itself, so the strip moves alone;
// false means in the instrument table, so strips that name the same instrument show and change one
// value.
Boolean EstPorteeMixageAutonome(PorteeHdl portee)
{
    if (!portee)
        return false;
    // A sung staff keeps its instrument's mixer values: the singer's stream
    // plays on the staff's channel, at the instrument's volume and pan.
    return (*portee)->type == kPortePisteAudio;
}

// The colours that tell one shared instrument from another, saturated and
// of middle lightness so that they read on the light and the dark panels.
const RGBColor kCouleursPartage[] = {
    {0xE6E6, 0x7373, 0x0000}, {0xB3B3, 0x1A1A, 0xB3B3}, {0x0000, 0x9999, 0x9999},
    {0x5959, 0xA6A6, 0x0000}, {0x7373, 0x4040, 0xE6E6}, {0xCCCC, 0x1A1A, 0x3333},
};

// Answers true when at least one other mixer staff uses this staff's instrument, with the colour
// of that instrument. Example: mixer staves with instruments 5, 2, 5, 2, 7 give colour 0 to both
// staves of 5, colour 1 to both staves of 2, and false for 7. On false the colour is left as it
// was, and a null pointer for it is accepted. No result is stored: each call scans the staves
// again.
Boolean GetCouleurInstrumentPartage(PorteeHdl portee, RGBColor *couleur)
{
    if (!portee || EstPorteeMixageAutonome(portee) || !InstrumentMixage(portee) || !EstPorteeMixage(portee))
        return false;
    PartitionHdl partition = (*portee)->partition;
    const int16_t instrument = (*portee)->indexInstrument;
    // Shared instruments in the order their first mixer staff comes: the
    // k-th takes the k-th colour.
    int16_t rang = 0;
    Boolean partage = false;
    const int16_t n = (*partition)->nbPortees;
    for (int16_t i = 0; i < n && !partage; i++) {
        PorteeHdl a = GetPortee(partition, i);
        if (!a || !EstPorteeMixage(a) || EstPorteeMixageAutonome(a) || !InstrumentMixage(a))
            continue;
        const int16_t k = (*a)->indexInstrument;
        Boolean premiere = true, autre = false;
        // Looks for another mixer staff with the same instrument. One found before i means that
        // the instrument was already counted at that earlier staff, so i must not raise the rank a
        // second time.
        for (int16_t j = 0; j < n; j++) {
            PorteeHdl b = GetPortee(partition, j);
            if (j == i || !b || !EstPorteeMixage(b) || EstPorteeMixageAutonome(b) || (*b)->indexInstrument != k)
                continue;
            autre = true;
            if (j < i)
                premiere = false;
        }
        if (!autre || !premiere)
            continue;
        // The rank counts the shared instruments met before this one. The loop ends as soon as
        // ours turns up, which leaves the rank at our position.
        if (k == instrument)
            partage = true;
        else
            rang++;
    }
    // There are six colours, so the seventh shared instrument (rank 6) takes the first colour
    // again.
    if (partage && couleur)
        *couleur = kCouleursPartage[rang % (int16_t)(sizeof kCouleursPartage / sizeof kCouleursPartage[0])];
    return partage;
}

// The name depends on the other mixer staves as well: two staves called Violin at indexes 0 and 3
// become "1 Violin" and "4 Violin", and a nameless staff at index 2 becomes "3". Renaming, adding
// or moving one staff can therefore change the label of another. The result is cut to the given
// size and stays terminated.
void GetNomTrancheMixage(PorteeHdl portee, char *nom, size_t taille)
{
    if (!nom || taille < 1)
        return;
    nom[0] = 0;
    if (!portee)
        return;
    char propre[512] = "";
    GetNomPortee(portee, propre);
    // Both names are cut at 255 bytes before they are compared, so two names that differ only
    // further on count as equal.
    propre[255] = 0;
    PartitionHdl partition = (*portee)->partition;
    Boolean pareil = false;
    for (int16_t i = 0; partition && i < (*partition)->nbPortees && !pareil; i++) {
        PorteeHdl autre = GetPortee(partition, i);
        if (!autre || autre == portee || !EstPorteeMixage(autre))
            continue;
        char a[512] = "";
        GetNomPortee(autre, a);
        a[255] = 0;
        pareil = strcmp(a, propre) == 0;
    }
    // Two strips of one name (or none) take the staff's number as the
    // score shows it at the staff's left, first, where shortening keeps it.
    if (pareil || !propre[0])
        snprintf(nom, taille, propre[0] ? "%d %s" : "%d", (*portee)->index + 1, propre);
    else
        snprintf(nom, taille, "%s", propre);
}

// The link is by staff index and goes one level deep: a staff that refers to an attached staff is
// not itself attached to the first one. A staff is never attached to itself, so callers must
// handle the master staff on their own.
Boolean EstPorteeAttacheeMixage(PorteeHdl t, PorteeHdl maitre)
{
    if (!t || !maitre || t == maitre)
        return false;
    const uint32_t d = (*t)->dependance;
    const Boolean attachee = d == 6 || d == 8 || (d == 4 && (*t)->exclusionMixage == 1);
    return attachee && (*t)->porteeReference == (*maitre)->index;
}

// The one reading path for strips, knobs and drags. The result lies in 0..127 on every branch,
// because stored values are clamped and the defaults are in range. With no staff or no instrument
// the answer is 64 for pan, 0 for the fader and 127 for volume.
int16_t LitValeurMixage(PorteeHdl portee, int16_t genre)
{
    const int16_t defaut = genre == kMixagePan ? 64 : (genre == kMixageFader ? 0 : 127);
    if (!portee)
        return defaut;
    if (EstPorteeMixageAutonome(portee))
        return Borne(LitValeurPortee(portee, genre));
    const Instrument *ins = InstrumentMixage(portee);
    return ins ? LitInstrument(ins, genre) : defaut;
}

int16_t GetVolumeMixage(PorteeHdl portee) { return LitValeurMixage(portee, kMixageVolume); }
int16_t GetPanoramiqueMixage(PorteeHdl portee) { return LitValeurMixage(portee, kMixagePan); }
int16_t GetFaderMixage(PorteeHdl portee) { return LitValeurMixage(portee, kMixageFader); }

void SetValeurMixagePortee(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur, Boolean redessine)
{
    if (!portee)
        return;
    // A staff that holds its own values is written here, and the loop below still writes its
    // instrument slot if it has one.
    if (EstPorteeMixageAutonome(portee))
        EcritValeurPortee(portee, genre, valeur);
    if (!partition)
        partition = (*portee)->partition;
    // The staff and the staves that follow it, each instrument written
    // once even when several of them share it.
    if (partition) {
        const int16_t n = (*partition)->nbPortees;
        for (int16_t i = 0; i < n; i++) {
            PorteeHdl t = GetPortee(partition, i);
            // The staff itself has to be let through by name, since EstPorteeAttacheeMixage
            // answers false for it.
            if (t != portee && !EstPorteeAttacheeMixage(t, portee))
                continue;
            if (Instrument *ins = InstrumentMixage(t))
                EcritInstrument(ins, genre, valeur);
        }
    } else if (Instrument *ins = InstrumentMixage(portee)) {
        EcritInstrument(ins, genre, valeur);
    }
    if (redessine) {
        // The windows are updated after the values have been written. The knob is drawn from the
        // value passed in, not from one read back.
        MetAJourVolumeMixage(partition, portee, genre, valeur);
        // The singing stage shows sung staves by pan and volume.
        if (genre != kMixageFader)
            RedessineScenePortee(partition, portee);
    }
}

// With no document the answer is the default volume of fresh output settings; with one, the stored
// volume clamped to 0..127.
int16_t GetVolumeSortieDocument(SDoc *doc)
{
    if (!doc) {
        ReglagesPostTraitement defaut;
        InitPostTraitement(&defaut);
        return defaut.Volume;
    }
    return Borne(doc->natif.sortie.volume);
}

void SetVolumeSortieDocument(SDoc *doc, int16_t volume)
{
    // The clamp must come before the unsigned cast: a wheel step below zero would otherwise be
    // stored as a number near 65535.
    if (doc)
        doc->natif.sortie.volume = (uint16_t)Borne(volume);
}

// The new volume is in the document before the output settings are applied and the window is
// redrawn. The null staff handed to MetAJourVolumeMixage stands for the master strip.
void SetVolumeMaitreMixage(SDoc *doc, int16_t genre, int16_t valeur)
{
    if (!doc)
        return;
    SetVolumeSortieDocument(doc, valeur);
    AppliqueVolumePostTraitement(doc);
    MetAJourVolumeMixage(doc->partitionCourante, nullptr, genre, valeur);
}

// Asks whether the window is open and some document is playing. It does not ask whether that
// document is the one the window shows.
Boolean EstMixageCompletAnime(void)
{
    const DescripteurPalette *p = GetPaletteParId(kPaletteMixageComplete);
    return p && p->ouverte && GetDocumentJoue() != nullptr;
}

// Sound numbers fall into sixteen bands of 800, and several bands can lead to one family: bands 0,
// 2 and 10 are all family 2. Example: 2500 / 800 is band 3, family 1. Negative numbers count as
// band 0, numbers from 12800 to 19999 as band 15, and from 20000 up the family is 8.
int16_t FamilleNumeroSon(int32_t numeroSon)
{
    static const int16_t kFamilles[16] = {2, 7, 2, 1, 0, 5, 5, 3, 4, 4, 2, 5, 5, 7, 7, 6};
    if (numeroSon >= 20000)
        return 8;
    int32_t c = numeroSon < 0 ? 0 : numeroSon / 800;
    if (c > 15)
        c = 15;
    return kFamilles[c];
}

int16_t FamilleSon(PorteeHdl portee)
{
    if (!portee)
        return 8;
    // The order of the tests matters: a rhythm staff is family 8 even when it carries a track, and
    // a track is family 9 whatever its instrument. A staff without an instrument is looked up as
    // sound 0, which gives family 2.
    if ((*portee)->type == kPorteeRythme)
        return 8;
    if ((*portee)->fluxPiste != 0)
        return 9;
    const Instrument *ins = InstrumentMixage(portee);
    return FamilleNumeroSon(ins ? ins->numeroSon : 0);
}

// Turns the mouse's direction from the knob's centre into a value; the distance does not count.
// The angle runs clockwise from the bottom, and the dead zone is split evenly on both sides of the
// bottom. With a dead zone of 90, angles under 45 degrees give 0 and angles over 315 give 127. A
// mouse straight above the knob is at about 180, so (180 - 45) / 270 is half the range, which
// comes out as 63.
int16_t ValeurBoutonMixage(const Rect *bouton, Point souris, int16_t zoneMorte, int16_t *dernierQuart)
{
    const double cx = (bouton->left + bouton->right) / 2.0, cy = (bouton->top + bouton->bottom) / 2.0;
    const double a = std::atan2(cy - souris.v, souris.h - cx);
    double d = 270.0 - a * 57.324840764331206;
    // Angles from the centre run from -180 to 180, so the subtraction can reach about 450. Taking
    // off one turn brings the lower left back to the start of the scale.
    if (d >= 360.0)
        d -= 360.0;
    int16_t q = (int16_t)(d * 0.011111111);
    if (q < 0)
        q = 0;
    if (q > 3)
        q = 3;
    // Keeps a drag from jumping between the ends across the bottom. After quarter 0, a mouse in
    // quarter 2 or 3 still gives 0; after quarter 3, one in quarter 0 or 1 still gives 127. The
    // stored quarter is not changed in those cases, so the mouse has to come back through a
    // neighbouring quarter to move the knob again. A stored -1 means no history, and a null
    // pointer turns the guard off.
    if (dernierQuart) {
        if (*dernierQuart == 0 && q > 1)
            return 0;
        if (*dernierQuart == 3 && q < 2)
            return 127;
        *dernierQuart = q;
    }
    // The position is first cut to a whole number in 0..10000. The factor below is a little under
    // 0.0128, so that the top gives 127.99 and floors to 127.
    double brut = std::trunc((d - zoneMorte / 2.0) * 10000.0 / (360 - zoneMorte));
    if (brut < 0)
        brut = 0;
    if (brut > 10000)
        brut = 10000;
    return Borne((int32_t)std::floor(brut * 0.012799));
}

// The full mixer window ------------------------------------------------------

namespace {

enum {
    // The panel heights are also written as plain numbers in PlaceMetres, and the knob offsets of
    // GetRectBoutonTranche count on them. They have to change together.
    kPanneau = 122,
    kPanneauSurround = 172,
    kBoutonTranche = 36,
    // Ticks run at about 60 a second, so a peak stays for some two seconds.
    kCreteTicks = 120,
    kZoneMorteComplet = 90
};

const RGBColor kFondMetres = {0, 0, 20000};
const RGBColor kBordMetres = {0, 20000, 35000};
const RGBColor kSegmentEteint = {0, 0, 30000};
const RGBColor kPanneauNormal = {52000, 52000, 52000};
const RGBColor kPanneauSelection = {44000, 50000, 62000};
const RGBColor kPanneauMaitre = {40000, 40000, 40000};
const RGBColor kTexteNom = {0, 0, 65535};
const RGBColor kTexteNoir = {0, 0, 0};
const RGBColor kClair = {65535, 65535, 65535};
const RGBColor kSombre = {20000, 20000, 20000};
// Dark mode: the area, the legend and the panels are plain greys, the
// texts white.
const RGBColor kGrisFondSombre = {2000, 2000, 2000};
const RGBColor kGrisSelectionSombre = {16384, 16384, 16384};

Boolean ModeSombre() { return TeloIsDarkMode(); }
const RGBColor &CouleurTexte() { return ModeSombre() ? kClair : kTexteNoir; }

// The window's record: one full mixer window at a time.
struct FenetreMixageComplet {
    DialogPtr dialogue = nullptr;
    SDoc *document = nullptr;
    // The staff count at the last Attache. No score has -1 staves, so setting -1 makes the next
    // Suit attach and lay out again.
    int16_t nbPorteesConnu = -1;
    // Counts the master strip, which is strip 0; the mixer staves are strips 1 to nbTranches - 1.
    int16_t nbTranches = 0;
    int16_t rangees = 1;
    int16_t segments = 1;
    // The number of segments the colour table was computed for, 0 before the first layout. It
    // saves computing the table again when a resize leaves the count unchanged.
    int16_t tailleCouleurs = 0;
    // Owned by the record and freed by LibereMetres, which has to run before the record is
    // overwritten.
    EtatVuMetre *metres = nullptr;  // four per strip
    Rect zone = {0, 0, 0, 0};
    RGBColor couleurs[kMaxSegmentsTranche];
    ControlHandle ascenseur = nullptr;
    Boolean molette = false;
    ObjetGraphique fond = {};    // the user's background image, kind 0 none
    GrafPtr renduFond = nullptr; // its decoded image
};

const char kFichierFond[] = "fondmixer.img";

// The three modes, written to the layout file; they start at 0 in every
// run.
uint8_t sModeScene = 0, sModeAireFixe = 0, sModeLive = 0;

enum { kMotifLegende = 1002, kMotifFond = 1003, kMotifSelection = 1004, kMotifMaitre = 1005 };

DescripteurPalette *sPaletteComplete = nullptr;
// Shared by the drawing, the clicks, the wheel and the functions other palettes call. Outside code
// reaches it through Fenetre, which checks the dialog, or after a test of the dialogue field.
FenetreMixageComplet sFenetre;

// Asked again at each use rather than kept, by the layout, the meters, the knobs and the legend.
// After a change of output, the window has to be laid out again for the stored row and segment
// counts to agree with the answer.
Boolean SurroundComplet(void) { return (GetCodeCanauxSortie(nullptr) & 0x730) != 0; }

// Null for any dialog but the open mixer, so callbacks that come late or for another window stop
// at their first test.
FenetreMixageComplet *Fenetre(DialogPtr dlg)
{
    return dlg && sFenetre.dialogue == dlg ? &sFenetre : nullptr;
}

PartitionHdl PartitionFenetre(const FenetreMixageComplet *f)
{
    return f && f->document ? f->document->partitionCourante : nullptr;
}

// The mixer staff of strip i (1..n), null for none.
PorteeHdl PorteeTranche(PartitionHdl partition, int16_t i)
{
    // Strips count mixer staves only. If staves 0 and 2 are mixer staves and staff 1 is not, strip
    // 2 is staff 2. Strip 0 is the master, so it gives null like a strip past the end.
    if (!partition || i < 1)
        return nullptr;
    int16_t k = 0;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl p = GetPortee(partition, j);
        // The counter goes up only when the two tests before it pass; keep it last in the
        // condition.
        if (p && EstPorteeMixage(p) && ++k == i)
            return p;
    }
    return nullptr;
}

// A null staff means the master strip, whose value is the document's output volume. In a score
// with no instrument table the volume and pan knobs stand at 64 and the fader at 0.
int16_t ValeurTranche(const FenetreMixageComplet *f, PorteeHdl p, int16_t genre)
{
    if (!p)
        return f && f->document ? Borne(GetVolumeSortieDocument(f->document)) : 127;
    PartitionHdl partition = (*p)->partition;
    if (!EstPorteeMixageAutonome(p) && (!partition || !(*partition)->instruments))
        return genre == kMixageFader ? 0 : 64;
    return LitValeurMixage(p, genre);
}

// The scroll position counts columns, not strips: with two rows, a value of 3 means that six
// strips have gone off to the left.
int16_t ValeurAscenseur(const FenetreMixageComplet *f)
{
    return f && f->ascenseur ? (int16_t)GetControl32BitValue(f->ascenseur) : 0;
}

// Clearing the pointer makes Metre answer null from here on, and makes a second call harmless.
void LibereMetres(FenetreMixageComplet *f)
{
    free(f->metres);
    f->metres = nullptr;
}

void DessineZone(DialogPtr dlg);

// Lays out every item of the window from the wanted rectangle, then asks for a full redraw. The
// result can be larger than R, because the layout has a least size. The row and segment counts,
// the colours and the zone set here are what the drawing and the hit tests use afterwards, so a
// change that affects them must pass through here.
void Agence(FenetreMixageComplet *f, const Rect &R)
{
    DialogPtr dlg = f->dialogue;
    const Boolean surround = SurroundComplet();
    Rect t, l;
    GetRectItem(dlg, kItemMixageCompletTitre, &t);
    GetRectItem(dlg, kItemMixageCompletLegende, &l);
    // A hidden title takes no height, and everything below it moves up.
    const int16_t h1 = EstItemVisible(dlg, kItemMixageCompletTitre) ? (int16_t)(t.bottom - t.top) : 0;
    const int16_t w5 = (int16_t)(l.right - l.left);
    AgencementMixageComplet a;
    CalculeAgencementMixageComplet((int16_t)(R.right - R.left), (int16_t)(R.bottom - R.top), w5, h1, f->nbTranches,
                                   surround, &a);
    const int16_t W = a.largeur, H = a.hauteur;
    SizeWindow((WindowPtr)dlg, W, H, true);
    if (h1) {
        Rect r = {0, 0, h1, W};
        SetRectItem(dlg, kItemMixageCompletTitre, &r);
    }
    Rect legende = {h1, 0, H, w5};
    SetRectItem(dlg, kItemMixageCompletLegende, &legende);
    // The bar runs from the legend to the size box, 16 pixels high along the bottom. The zone
    // below ends where the bar begins.
    Rect barre = {(int16_t)(H - 16), w5, H, (int16_t)(W - 16)};
    SetRectItem(dlg, kItemMixageCompletAscenseur, &barre);
    if (f->ascenseur) {
        MoveControl(f->ascenseur, barre.left, barre.top);
        SizeControl(f->ascenseur, (int16_t)(barre.right - barre.left), 16);
        SetControl32BitMaximum(f->ascenseur, a.maxDefilement);
        ShowControl(f->ascenseur);
    }
    f->rangees = a.rangees;
    f->segments = a.segments;
    if (f->tailleCouleurs != a.segments) {
        CouleursVuMetreMixage(a.segments, f->couleurs);
        f->tailleCouleurs = a.segments;
    }
    Rect zone = {h1, w5, (int16_t)(H - 16), W};
    SetRectItem(dlg, kItemMixageCompletZone, &zone);
    Rect coin = {(int16_t)(H - 16), (int16_t)(W - 16), H, W};
    SetRectItem(dlg, kItemMixageCompletTaille, &coin);
    // The window is moved only when the asked rectangle passes the screen test. Otherwise it takes
    // its new size where it stands.
    if (RectDansEcran(&R))
        _MoveWindow((WindowPtr)dlg, R.left, R.top, false);
    f->zone = zone;
    WindowPtr fenetre = (WindowPtr)dlg;
    InvalWindowRect(fenetre, &fenetre->port.portRect);
    if (sPaletteComplete) {
        // The palette keeps the size the window really got, so the next layout or resize starts
        // from it. Some callers pass that very rectangle as R, and then R itself changes here:
        // read the asked size before this point.
        Rect garde = R;
        garde.right = (int16_t)(garde.left + W);
        garde.bottom = (int16_t)(garde.top + H);
        sPaletteComplete->rectFenetre = garde;
    }
}

// Binds the window to a document, or to none. The old meters go first, since their number depends
// on the old staff count. The document is only referred to, never freed here, which is why
// OublieDocumentMixageComplet must be called when it goes away.
void Attache(FenetreMixageComplet *f, SDoc *doc)
{
    f->document = doc;
    LibereMetres(f);
    f->nbTranches = 0;
    if (doc && doc->partitionCourante) {
        f->nbPorteesConnu = (*doc->partitionCourante)->nbPortees;
        // One more than the mixer staves, for the master strip. Zeroed memory means no segment has
        // been drawn yet, so the first drawing paints them all. If the allocation fails the window
        // has no strips, rather than strips without meters.
        const int16_t n = (int16_t)(CompteMixageStaves(doc->partitionCourante) + 1);
        f->metres = (EtatVuMetre *)calloc((size_t)n * 4, sizeof(EtatVuMetre));
        f->nbTranches = f->metres ? n : 0;
    } else {
        f->nbPorteesConnu = -1;
    }
    // A scroll position from the old document could lie past the end of the new one.
    if (f->ascenseur)
        SetControl32BitValue(f->ascenseur, 0);
    Agence(f, sPaletteComplete ? sPaletteComplete->rectFenetre : Rect{32, 0, 342, 466});
    char titre[256] = "";
    if (WindowPtr w = doc ? GetFenetreDocument(doc) : nullptr)
        GetWTitle(w, titre);
    SetWTitle((WindowPtr)f->dialogue, titre[0] ? titre : "MixageComplete");
}

// Follows the front document: a new one, or a staff count that changed.
void Suit(FenetreMixageComplet *f)
{
    // With no front document the window keeps showing the one it has.
    SDoc *doc = GetFrontDocument();
    if (!doc)
        return;
    if (doc != f->document ||
        (doc->partitionCourante && (*doc->partitionCourante)->nbPortees != f->nbPorteesConnu))
        Attache(f, doc);
}

EtatVuMetre *Metre(FenetreMixageComplet *f, int16_t i, int16_t k)
{
    // The strip is checked here but k is not; callers must keep it within 0..3.
    return f->metres && i >= 0 && i < f->nbTranches ? &f->metres[i * 4 + k] : nullptr;
}

// The meter rectangles of strip i, from its rectangle.
void PlaceMetres(FenetreMixageComplet *f, int16_t i, const Rect &r)
{
    // Each meter stores the rectangle of its lowest segment, 14 by 3 pixels; the others are drawn
    // upwards from it. Meters 0 and 1 are the left and right of the first pair. In surround,
    // meters 2 and 3 stand at the panel and the first pair in the upper half: with a strip from 0
    // to 400 the bottoms are (400 - 172) / 2 = 114 and 228.
    const Boolean surround = SurroundComplet();
    const int16_t b = r.bottom;
    for (int16_t k = 0; k < 4; k++) {
        EtatVuMetre *m = Metre(f, i, k);
        if (!m)
            return;
        const int16_t x = (int16_t)(r.left + (k % 2 ? 22 : 4));
        int16_t bas = (int16_t)(b - 122);
        if (surround)
            bas = k < 2 ? (int16_t)((r.top + b - 172) / 2) : (int16_t)(b - 172);
        // Outside surround the second pair gets a rectangle without height, which the drawing code
        // takes as no meter.
        if (!surround && k >= 2)
            m->bas = Rect{bas, x, bas, x};
        else
            m->bas = Rect{(int16_t)(bas - 3), x, bas, (int16_t)(x + 14)};
    }
}

// Brings the screen in line with the meter by painting only the segments whose state changed. In
// the array 0 means not drawn yet, 1 off and 2 lit. Anything that paints over the meters must
// clear the array, or the covered segments would stay missing.
void DessineSegments(FenetreMixageComplet *f, EtatVuMetre *m)
{
    if (m->bas.bottom <= m->bas.top || f->tailleCouleurs < 1)
        return;
    const int16_t n = f->segments;
    for (int16_t j = 0; j < n && j < kMaxSegmentsTranche; j++) {
        // The peak is lit on its own above the column: with 3 segments lit and the peak at 7,
        // segments 0, 1, 2 and 7 are on.
        const Boolean allume = j < m->allumes || j == m->crete;
        const uint8_t etat = allume ? 2 : 1;
        if (m->dessine[j] == etat)
            continue;
        m->dessine[j] = etat;
        Rect s = m->bas;
        // Segments are 3 pixels high with a step of 5, hence the division by 5 in the layout.
        _OffsetRect(&s, 0, (int16_t)(-5 * j));
        RGBForeColor(allume ? &f->couleurs[j < f->tailleCouleurs ? j : f->tailleCouleurs - 1] : &kSegmentEteint);
        PaintRect(&s);
    }
    RGBForeColor(&kTexteNoir);
}

// Feeds the four levels to strip i and draws what moved. A negative level asks for a full redraw.
// The window's port must already be set, and PlaceMetres must have run for this layout.
void DessineMetresTranche(FenetreMixageComplet *f, int16_t i, const int16_t niveaux[4])
{
    // Strips scrolled out of view are not fed.
    if (i >= f->nbTranches || i < ValeurAscenseur(f) * f->rangees)
        return;
    const Rect r = GetRectTranche(f->dialogue, i);
    if (r.right <= f->zone.left || r.left >= f->zone.right)
        return;
    RgnHandle avant = NewRgn();
    GetClip(avant);
    ClipRect(&f->zone);
    const uint32_t maintenant = TickCount();
    for (int16_t k = 0; k < 4; k++) {
        EtatVuMetre *m = Metre(f, i, k);
        // Leaving the loop at the first missing meter is enough, since in stereo 2 and 3 are
        // missing together.
        if (!m || (k >= 2 && m->bas.bottom <= m->bas.top))
            break;
        if (AvanceVuMetre(m, niveaux[k], f->segments, maintenant))
            DessineSegments(f, m);
    }
    SetClip(avant);
    DisposeRgn(avant);
}

// Besides filling the panel in dark mode, this colour is the text background of the name in both
// modes, so it should stay close to the pattern MotifPanneau picks. In dark mode the master looks
// like a strip that is not selected.
const RGBColor &CouleurPanneau(PorteeHdl p, int16_t i)
{
    if (ModeSombre())
        return p && i != 0 && (*p)->selectionMixage ? kGrisSelectionSombre : kGrisFondSombre;
    if (i == 0 || !p)
        return kPanneauMaitre;
    return (*p)->selectionMixage ? kPanneauSelection : kPanneauNormal;
}

int16_t MotifPanneau(PorteeHdl p, int16_t i)
{
    if (i == 0 || !p)
        return kMotifMaitre;
    return (*p)->selectionMixage ? kMotifSelection : kMotifLegende;
}

// The panel's pattern with its tiles from the panel's top-left corner, so
// that a knob's background matches the panel around it.
void PeintPanneau(PorteeHdl p, int16_t i, const Rect &b, const Rect &tranche)
{
    if (ModeSombre()) {
        RGBForeColor(&CouleurPanneau(p, i));
        PaintRect(&b);
        return;
    }
    // The tiles start from the panel's top even when only a knob's square is painted. The height
    // has to be the one DessineTranche uses, or the square would show as a patch.
    const int16_t haut = (int16_t)(tranche.bottom - (SurroundComplet() ? kPanneauSurround : kPanneau));
    PeintRectMotif(tranche.left, haut, &b, MotifPanneau(p, i));
}

void FondBouton(PorteeHdl p, int16_t i, const Rect &b)
{
    const Rect t = GetRectTranche(sFenetre.dialogue, i);
    PeintPanneau(p, i, b, t);
}

// The panel is painted under the knob first, so that a moved knob leaves nothing of its old image.
// The value is clamped here because MetAJourVolumeMixage passes on what it was given.
void DessineBouton(PorteeHdl p, int16_t i, const Rect &b, int16_t valeur)
{
    FondBouton(p, i, b);
    DessineBoutonRotatif(&b, Borne(valeur), 0, 128, true);
    RGBForeColor(&kTexteNoir);
}

// The icons are 12-pixel squares along the bottom edge of the strip, under the name. Drawing,
// clicks and help all take them from these two functions.
Rect RectIconeJoue(const Rect &r) { return Rect{(int16_t)(r.bottom - 12), r.left, r.bottom, (int16_t)(r.left + 12)}; }
Rect RectIconeInstrument(const Rect &r)
{
    return Rect{(int16_t)(r.bottom - 12), (int16_t)(r.left + 12), r.bottom, (int16_t)(r.left + 24)};
}

// The instrument icon is there for a staff with an instrument, outside
// the light mode.
Boolean AIconeInstrument(PorteeHdl p) { return p && (*p)->indexInstrument >= 0 && !GetModeLight(); }

Boolean EstChanteeActive(PorteeHdl p) { return p && IsPorteeChantee(p) && EstChantActif(); }

// The plays icon and the instrument icon under strip i.
void DessineIconesTranche(FenetreMixageComplet *f, PorteeHdl p, int16_t i)
{
    if (!p || i < 1)
        return;
    const Rect r = GetRectTranche(f->dialogue, i);
    if (r.right <= f->zone.left || r.left >= f->zone.right)
        return;
    // Sets its own clip because it is also called outside DessineTranche, from the icon refresh;
    // the caller's clip is put back at the end.
    RgnHandle avant = NewRgn();
    GetClip(avant);
    ClipRect(&f->zone);
    const Rect joue = RectIconeJoue(r);
    DessineFondFenetre(&joue, (*p)->lectureActive ? 502 : 501, false, true);
    if (AIconeInstrument(p)) {
        const Rect ins = RectIconeInstrument(r);
        DessineFondFenetre(&ins, EstChanteeActive(p) ? 511 : 505, false, true);
    }
    SetClip(avant);
    DisposeRgn(avant);
}

Rect RectBoutonFamilles(FenetreMixageComplet *f)
{
    if (sModeScene)
        return RectBoutonFamillesScene();
    const Rect m = GetRectTranche(f->dialogue, 0);
    // The button sits in the 14 pixels that GetRectTranche leaves free under each strip. Hanging
    // from strip 0, it scrolls with the master.
    return Rect{m.bottom, m.left, (int16_t)(m.bottom + 14), (int16_t)(m.left + 160)};
}

// The family menu button under the master strip.
void DessineBoutonFamilles(FenetreMixageComplet *f)
{
    if (!f->document || f->nbTranches < 1)
        return;
    const Rect b = RectBoutonFamilles(f);
    DessineBoutonFamillesRect(&b, &f->zone);
}

} // namespace

void DessineBoutonFamillesRect(const Rect *bouton, const Rect *zone)
{
    const Rect b = *bouton;
    RgnHandle avant = NewRgn();
    GetClip(avant);
    Rect clip = b;
    // The text is clipped to the button and to the zone at once, so a button half scrolled out
    // does not write over the legend.
    SectRect(&clip, zone, &clip);
    ClipRect(&clip);
    const RGBColor noir = {0, 0, 0}, texte = {53248, 53248, 53248};
    RGBBackColor(&noir);
    RGBForeColor(&texte);
    EraseRect(&b);
    SetPoliceTailleStyle(3, 1, 9); // bold
    const char *nom = GetChaineApp(723);
    _MoveTo(b.left, (int16_t)(b.bottom - 2));
    _DrawText(nom, 0, (int16_t)strlen(nom));
    DessineFlechePopup(&b);
    // Leaves plain text, black on white, for whatever is drawn next.
    TextFace(0);
    RGBForeColor(&kTexteNoir);
    RGBBackColor(&kClair);
    SetClip(avant);
    DisposeRgn(avant);
}

namespace {

// Paints one whole strip: the meter area, the panel, the name, the knobs, the icons and last the
// meters. A null staff with i = 0 is the master, which has a volume knob only and no icons.
void DessineTranche(FenetreMixageComplet *f, PorteeHdl p, int16_t i)
{
    const Rect r = GetRectTranche(f->dialogue, i);
    // Too low to hold anything. This also catches the rectangle without a real height that
    // GetRectTranche gives when there is no document.
    if (r.bottom - r.top < 20)
        return;
    const Boolean surround = SurroundComplet();
    const int16_t P = surround ? kPanneauSurround : kPanneau;
    RgnHandle avant = NewRgn();
    GetClip(avant);
    Rect clip = r;
    SectRect(&clip, &f->zone, &clip);
    ClipRect(&clip);
    // The meters' area and its edge.
    Rect M = r;
    M.bottom = (int16_t)(r.bottom - P);
    RGBForeColor(&kFondMetres);
    if (surround) {
        // In surround the area is two fields with a gap of two pixels between them, one for each
        // pair of meters.
        const int16_t milieu = (int16_t)((M.top + M.bottom) / 2);
        Rect haut = {M.top, M.left, (int16_t)(milieu + 1), M.right};
        Rect bas = {(int16_t)(milieu + 3), M.left, M.bottom, M.right};
        PaintRect(&haut);
        PaintRect(&bas);
    } else {
        PaintRect(&M);
    }
    RGBForeColor(&kBordMetres);
    _MoveTo(M.left, (int16_t)(M.bottom - 1));
    _LineTo(M.left, M.top);
    _LineTo((int16_t)(M.right - 1), M.top);
    // The knob panel with its relief.
    Rect L = r;
    L.top = (int16_t)(r.bottom - P);
    PeintPanneau(p, i, L, r);
    if (!ModeSombre()) {
        RGBForeColor(&kClair);
        _MoveTo(L.left, (int16_t)(L.bottom - 1));
        _LineTo(L.left, L.top);
        _LineTo((int16_t)(L.right - 1), L.top);
        RGBForeColor(&kSombre);
        _LineTo((int16_t)(L.right - 1), (int16_t)(L.bottom - 1));
        _LineTo(L.left, (int16_t)(L.bottom - 1));
    }
    // The name.
    char nom[512] = "Master";
    if (p)
        GetNomTrancheMixage(p, nom, sizeof nom);
    Rect zoneNom = {(int16_t)(r.bottom - 36), r.left, (int16_t)(r.bottom - 12), r.right};
    RGBForeColor(ModeSombre() ? &kClair : &kTexteNom);
    RGBBackColor(&CouleurPanneau(p, i));
    // A name wider than the strip is set smaller, then shortened with a
    // final "." rather than cut at the strip's edge.
    const int16_t place = (int16_t)(zoneNom.right - zoneNom.left - 2);
    // Tries sizes 9, 8 and 7 in turn. The shortening below works at the last size tried, and the
    // name is centred and drawn at that size too.
    int16_t taille = 9;
    TextSize(taille);
    while (taille > 7 && TextWidth(nom, 0, (int16_t)strlen(nom)) > place)
        TextSize(--taille);
    for (size_t n = strlen(nom); n > 1 && TextWidth(nom, 0, (int16_t)strlen(nom)) > place;) {
        // Back to the start of a character, then the shortening mark.
        do
            n--;
        while (n > 1 && ((uint8_t)nom[n] & 0xC0) == 0x80);
        nom[n - 1] = '.';
        nom[n] = 0;
    }
    // Strips whose staves share an instrument move together: a band of
    // the instrument's colour over the name says so on each of them.
    RGBColor lien;
    // False for the master, as it has no staff. The text colour has to be set again after the
    // band, because the name is drawn below.
    if (GetCouleurInstrumentPartage(p, &lien)) {
        const Rect bande = {(int16_t)(zoneNom.top + 1), (int16_t)(r.left + 3), (int16_t)(zoneNom.top + 4),
                            (int16_t)(r.right - 3)};
        RGBForeColor(&lien);
        PaintRect(&bande);
        RGBForeColor(ModeSombre() ? &kClair : &kTexteNom);
    }
    const int16_t largeurNom = TextWidth(nom, 0, (int16_t)strlen(nom));
    int16_t xNom = (int16_t)((zoneNom.left + zoneNom.right - largeurNom) / 2);
    // A name that fills the strip starts one pixel inside the left edge instead of outside it.
    if (xNom < zoneNom.left + 1)
        xNom = (int16_t)(zoneNom.left + 1);
    _MoveTo(xNom, (int16_t)(zoneNom.bottom - 4));
    _DrawText(nom, 0, (int16_t)strlen(nom));
    // The knobs.
    DessineBouton(p, i, GetRectBoutonTranche(kMixageVolume, &r), ValeurTranche(f, p, kMixageVolume));
    if (p) {
        const Rect pan = GetRectBoutonTranche(kMixagePan, &r);
        DessineBouton(p, i, pan, ValeurTranche(f, p, kMixagePan));
        RGBForeColor(&CouleurTexte());
        _MoveTo((int16_t)(r.left + 6), (int16_t)(pan.top - 2));
        _DrawText("L", 0, 1);
        _MoveTo((int16_t)(r.left + 32), (int16_t)(pan.top - 2));
        _DrawText("R", 0, 1);
        const Rect fader = GetRectBoutonTranche(kMixageFader, &r);
        // Without surround the fader's rectangle has no height, so neither the knob nor its two
        // arrows are drawn.
        if (fader.bottom > fader.top) {
            DessineBouton(p, i, fader, ValeurTranche(f, p, kMixageFader));
            const int16_t t = fader.top, g = r.left;
            RGBForeColor(&CouleurTexte());
            _MoveTo((int16_t)(g + 6), (int16_t)(t + 2));
            _LineTo((int16_t)(g + 6), (int16_t)(t - 8));
            _MoveTo((int16_t)(g + 4), (int16_t)(t - 6));
            _LineTo((int16_t)(g + 6), (int16_t)(t - 8));
            _LineTo((int16_t)(g + 8), (int16_t)(t - 6));
            _MoveTo((int16_t)(g + 36), (int16_t)(t - 8));
            _LineTo((int16_t)(g + 36), (int16_t)(t + 2));
            _MoveTo((int16_t)(g + 34), t);
            _LineTo((int16_t)(g + 36), (int16_t)(t + 2));
            _LineTo((int16_t)(g + 38), t);
        }
    }
    RGBForeColor(&kTexteNoir);
    RGBBackColor(&kClair);
    DessineIconesTranche(f, p, i);
    SetClip(avant);
    DisposeRgn(avant);
    // Every meter of the strip drawn again from nothing.
    static const int16_t kReset[4] = {-1, -1, -1, -1};
    DessineMetresTranche(f, i, kReset);
}

void DessineZone(DialogPtr dlg)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dlg));
    // The document is checked before drawing, so this call may attach another one and lay the
    // window out again. Read the zone and the strip count after it, not before.
    Suit(f);
    if (sModeScene) {
        SetModesSceneMixage(sModeAireFixe, sModeLive);
        DessineZoneScene(dlg, &f->zone, f->document);
        _SetPort(avant);
        return;
    }
    if (ModeSombre()) {
        RGBForeColor(&kGrisFondSombre);
        PaintRect(&f->zone);
    } else if (f->fond.genre != 0 && f->fond.donnees)
        DessineFondImage(true, &f->fond, &f->renduFond, kMotifFond, nullptr, f->zone.left, f->zone.top, &f->zone);
    else
        PeintRectMotif(f->zone.left, f->zone.top, &f->zone, kMotifFond);
    RGBForeColor(&kTexteNoir);
    PartitionHdl partition = PartitionFenetre(f);
    // The meters are placed before any strip is drawn, since DessineTranche ends by painting them.
    for (int16_t i = 0; i < f->nbTranches; i++)
        PlaceMetres(f, i, GetRectTranche(dlg, i));
    for (int16_t i = 1; i < f->nbTranches; i++)
        DessineTranche(f, PorteeTranche(partition, i), i);
    if (f->nbTranches > 0)
        DessineTranche(f, nullptr, 0);
    DessineBoutonFamilles(f);
    DessineBoutonVueScene(&f->zone);
    _SetPort(avant);
}

void DessineZoneItem(WindowRecord *fenetre, int16_t) { DessineZone((DialogPtr)fenetre); }

void DessineRien(WindowRecord *, int16_t) {}

void DessineLegende(WindowRecord *fenetre, int16_t)
{
    DialogPtr dlg = (DialogPtr)fenetre;
    FenetreMixageComplet *f = Fenetre(dlg);
    Rect l;
    GetRectItem(dlg, kItemMixageCompletLegende, &l);
    if (ModeSombre()) {
        // The background is painted before the tests below, so the legend is also covered in the
        // scene view and when no window record matches.
        RGBForeColor(&kGrisFondSombre);
        PaintRect(&l);
    } else {
        PeintRectMotif(l.left, l.top, &l, kMotifLegende);
    }
    // The scene view has no knobs for the legend to name.
    if (!f || sModeScene)
        return;
    TextSize(9);
    RGBForeColor(&CouleurTexte());
    const Boolean surround = SurroundComplet();
    // The same row height as in the zone, which ends 16 pixels above the window's bottom. Rows are
    // counted from the lowest up, and the labels are set from each row's bottom: they must move
    // with the offsets in GetRectBoutonTranche.
    const int16_t pas = (int16_t)((l.bottom - l.top - 16) / (f->rangees > 0 ? f->rangees : 1));
    for (int16_t k = 0; k < f->rangees; k++) {
        const int16_t bas = (int16_t)(l.bottom - 16 - k * pas);
        _MoveTo((int16_t)(l.left + 4), (int16_t)(bas - 66 + 16));
        _DrawText("Volume", 0, 6);
        _MoveTo((int16_t)(l.left + 4), (int16_t)(bas - 102 + 16));
        _DrawText("Pan", 0, 3);
        if (surround) {
            _MoveTo((int16_t)(l.left + 4), (int16_t)(bas - 156 + 16));
            _DrawText("Fader", 0, 5);
        }
    }
}

void ActionAscenseurMixage(ControlHandle c, int16_t partie)
{
    int32_t pas = 0;
    if (partie == kControlUpButtonPart)
        pas = -1;
    else if (partie == kControlDownButtonPart)
        pas = 1;
    else if (partie == kControlPageUpPart)
        pas = -4;
    else if (partie == kControlPageDownPart)
        pas = 4;
    // Arrows move one column and page clicks four. Dragging the thumb gives no step, but the
    // strips still have to be redrawn at the new position.
    if (pas)
        SetValeurAscenseur(c, pas);
    if (sFenetre.dialogue)
        DessineZone(sFenetre.dialogue);
}

OSStatus GereMolette(EventRef evenement, Collection parametres, void *donnees)
{
    int32_t delta = 0;
    Point ou = {0, 0};
    LitMoletteEvenement(parametres, &delta, &ou);
    if (MoletteMixageComplet(delta, ou, (DialogPtr)donnees) == noErr)
        return noErr;
    // Elsewhere the wheel turns the scroll bar as in any dialog.
    return TraiteMoletteDialogue(evenement, parametres, donnees);
}

// The flag is set only when the handler was really installed, so a failure is tried again at the
// next refresh. A new window starts with a fresh record and so gets its own handler.
void InstalleMolette(FenetreMixageComplet *f)
{
    if (f->molette)
        return;
    WindowPtr fenetre = GetDialogWindow(f->dialogue);
    Collection cible = fenetre ? GetWindowEventTarget(fenetre) : nullptr;
    if (!cible)
        return;
    // Replaces the palette's plain dialog wheel, which the handler calls
    // in turn for what it does not take.
    static const EventTypeSpec kMolette = {TELO_FOURCC('m', 'o', 'u', 's'), 10};
    EventHandlerRef ref = nullptr;
    f->molette = InstallEventHandler(cible, GereMolette, 1, &kMolette, f->dialogue, &ref) == noErr;
}

// The decoded image and the data must go before the record is zeroed, because their handles are in
// it. Kind 0 then stands for no image.
void LibereFond(FenetreMixageComplet *f)
{
    LibereOffscreen(&f->renduFond);
    LibereOffscreenGraphique(&f->fond);
    LibereDonneesObjetGraphique(&f->fond);
    memset(&f->fond, 0, sizeof f->fond);
}

Boolean CheminFond(char *chemin, size_t taille)
{
    const char *reglages = GetDossierReglages();
    // The length snprintf answers is the one it needed, so a path that would have been cut is
    // refused rather than used.
    return reglages && (size_t)snprintf(chemin, taille, "%s%s", reglages, kFichierFond) < taille;
}

void SauveModes(void) { SauveModesMixageComplet(); }

// The layout file's block holds the modes, but they are not read back.
Boolean LitCleModes(const char *) { return false; }

void InitComplet(DialogPtr dlg)
{
    if (!dlg)
        return;
    InitBoutonsRotatifs();
    // The old meters are freed while the record still knows them; the next line forgets the
    // pointer. The dialog and the scroll bar are set before Attache, whose layout works on both.
    LibereMetres(&sFenetre);
    sFenetre = FenetreMixageComplet();
    sFenetre.dialogue = dlg;
    DefAfficheItem(dlg, kItemMixageCompletZone, DessineZoneItem);
    DefAfficheItem(dlg, kItemMixageCompletTaille, DessineRien);
    DefAfficheItem(dlg, kItemMixageCompletLegende, DessineLegende);
    sFenetre.ascenseur = CreeControlePerso(dlg, kItemMixageCompletAscenseur, 0, 0, 0, nullptr, ActionAscenseurMixage);
    if (sPaletteComplete && EmptyRect(&sPaletteComplete->rectFenetre))
        sPaletteComplete->rectFenetre = Rect{32, 0, 342, 466};
    LitFondMixage(&sFenetre.fond);
    Attache(&sFenetre, GetFrontDocument());
}

void VerifieDocumentComplet(DialogPtr dlg)
{
    if (FenetreMixageComplet *f = Fenetre(dlg))
        Suit(f);
}

// The periodic step: it follows the document, then moves the meters. A document that is not
// playing is fed zeros, so its meters fall to nothing instead of freezing at their last level.
void RafraichitComplet(DialogPtr dlg)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f)
        return;
    // Once the palette is shown, after its plain dialog wheel was set up.
    InstalleMolette(f);
    Suit(f);
    if (!f->document)
        return;
    PartitionHdl partition = PartitionFenetre(f);
    // Suit does nothing when there is no front document; this catches a changed staff count in the
    // document still shown.
    if (partition && (*partition)->nbPortees != f->nbPorteesConnu)
        Attache(f, f->document);
    // Read again, since the calls above may have attached another document.
    partition = PartitionFenetre(f);
    if (sModeScene) {
        SetModesSceneMixage(sModeAireFixe, sModeLive);
        RafraichitScene(dlg, &f->zone, f->document);
        return;
    }
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dlg));
    const Boolean joue = f->document == GetDocumentJoue();
    for (int16_t i = 1; i < f->nbTranches; i++) {
        int16_t v[4] = {0, 0, 0, 0};
        if (joue)
            GetNiveauxLectureDocument(PorteeTranche(partition, i), v);
        DessineMetresTranche(f, i, v);
    }
    int16_t v[4] = {0, 0, 0, 0};
    if (joue) {
        GetNiveauxLectureDocument(nullptr, v);
        for (int16_t &n : v)
            n = n > 255 ? 255 : n;
    }
    DessineMetresTranche(f, 0, v);
    _SetPort(avant);
}

void FermeComplet(DialogPtr dlg)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f)
        return;
    LibereMetres(f);
    LibereFond(f);
    LibereSceneMixage();
    // After this the strip count is -1 for a closed window, while an open one without a document
    // has 0.
    sFenetre = FenetreMixageComplet();
    sFenetre.nbTranches = -1;
}

// Drags the knob of a kind in strip i (S none for the master strip).
void SuitBoutonTranche(DialogPtr dlg, Point point, PorteeHdl S, int16_t i, int16_t genre)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f)
        return;
    // The knob's place is taken once: the window is not laid out during the drag, and the angle
    // has to be measured from a fixed centre.
    const Rect tranche = GetRectTranche(dlg, i);
    const Rect bouton = GetRectBoutonTranche(genre, &tranche);
    int16_t quart = -1;
    // The reference is the value under the press, not the stored one. A click without a change of
    // value writes nothing, and a group moves only by the difference from here.
    int16_t dernier = ValeurBoutonMixage(&bouton, point, kZoneMorteComplet, nullptr);
    PartitionHdl partition = PartitionFenetre(f);
    Point avant = point;
    // The held-button step: asleep until the mouse may have moved, so a
    // knob held still costs next to nothing.
    while (BoutonEncoreEnfonce()) {
        Point souris;
        GetMouse(&souris);
        if (souris.h == avant.h && souris.v == avant.v) {
            // The loop keeps control while the button is down, so the meters have to be refreshed
            // from inside it.
            RafraichitToutesPalettes();
            continue;
        }
        avant = souris;
        const int16_t v = ValeurBoutonMixage(&bouton, souris, kZoneMorteComplet, &quart);
        if (v == dernier)
            continue;
        const Boolean shift = IsShiftKeyDown(), option = IsOptionKeyDown();
        if (partition && S && (shift || option || (*S)->selectionMixage)) {
            for (int16_t t = 1; t < f->nbTranches; t++) {
                PorteeHdl T = PorteeTranche(partition, t);
                // In a group each strip is moved by the same step, which keeps the differences
                // between them: when the knob goes from 60 to 64, a strip at 100 goes to 104. A
                // strip that meets an end loses its distance: 126 + 4 stops at 127, and 4 back
                // gives 123. A single strip below takes the knob's value itself.
                if (T && EstPorteeSuiviDrag(partition, S, T, shift, option))
                    SetValeurMixage(dlg, genre, T, Borne(LitValeurMixage(T, genre) + (v - dernier)), true);
            }
        } else {
            SetValeurMixage(dlg, genre, S, v, true);
        }
        dernier = v;
    }
}

// The scene view on or off: the window is laid out again for the view.
void ChangeVueMixageComplet(FenetreMixageComplet *f, Boolean scene)
{
    // The mode is set before Attache and DrawDialog, which must both work for the new view. The
    // scene's state is dropped in either direction, so the stage is built afresh each time it is
    // shown.
    sModeScene = scene ? 1 : 0;
    SetLegendeScene(false);
    f->nbPorteesConnu = -1;
    LibereSceneMixage();
    if (f->document)
        Attache(f, f->document);
    DrawDialog(f->dialogue);
}

// Handles a press from the window's edges inwards: view commands, scroll bar, resize, legend, view
// button, scene, and at last the strips. Within a strip the icons come first, then the knobs, and
// what is left toggles the selection. The order settles overlaps, and AideComplet tests the strips
// in the same order so that the help names what a click would do.
void ClicComplet(DialogPtr dlg, int16_t item)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f)
        return;
    Point p;
    GetMouse(&p);
    if (item == kItemVueScene || item == kItemVueTranches) {
        ChangeVueMixageComplet(f, item == kItemVueScene);
        return;
    }
    if (item == kItemMixageCompletAscenseur) {
        if (f->ascenseur)
            TrackControl(f->ascenseur, p, ActionAscenseurMixage);
        return;
    }
    if (item == kItemMixageCompletTaille || item == -8) {
        const Boolean surround = SurroundComplet();
        // The starting rectangle must be a copy, since Agence changes the palette's own on each
        // turn and the new size is worked out from the start.
        const Rect R0 = sPaletteComplete->rectFenetre;
        Point P0 = p;
        LocalToGlobal(&P0);
        const Boolean coin = P0.h >= R0.right - 15 && P0.v >= R0.bottom - 15;
        while (StillDown()) {
            Point q;
            AttendMouvementSouris(&q);
            // The button may have come up during the wait; without this second test the window
            // would take one more step.
            if (!StillDown())
                break;
            GetMouse(&q);
            LocalToGlobal(&q);
            RedimensionnePaletteBords(sPaletteComplete, coin, &R0, P0, q, 15, 64, surround ? 200 : 150);
            Agence(f, sPaletteComplete->rectFenetre);
            DrawDialog(dlg);
        }
        return;
    }
    if (item != kItemMixageCompletZone) {
        if (item == kItemMixageCompletLegende)
            DeplacePalette(sPaletteComplete);
        return;
    }
    const Rect vue = RectBoutonVueScene(&f->zone);
    if (_PtInRect(p, &vue)) {
        // Strips, then the stage, then the family legend, then the strips
        // again.
        if (sModeScene && !EstLegendeScene()) {
            SetLegendeScene(true);
            RedessineFondScene(dlg, &f->zone, f->document);
        } else {
            ChangeVueMixageComplet(f, !sModeScene);
        }
        return;
    }
    if (sModeScene) {
        SetModesSceneMixage(sModeAireFixe, sModeLive);
        if (!ClicScene(dlg, &f->zone, f->document, p)) {
            SetCurseur(7);
            DeplacePalette(sPaletteComplete);
        }
        return;
    }
    PorteeHdl S = nullptr;
    const int16_t i = TrancheSousPoint(dlg, p, &S);
    if (i < 0) {
        const Rect familles = RectBoutonFamilles(f);
        if (f->document && f->nbTranches > 0 && _PtInRect(p, &familles))
            MenuFamillesMixage(dlg);
        else
            DeplacePalette(sPaletteComplete);
        return;
    }
    const Rect r = GetRectTranche(dlg, i);
    if (S) {
        const Rect joue = RectIconeJoue(r), ins = RectIconeInstrument(r);
        if (_PtInRect(p, &joue)) {
            // The clicked strip decides: all the staves concerned take the opposite of its state,
            // rather than each flipping its own. With Shift that is every mixer staff, on a
            // selected strip the selected ones, otherwise this staff alone.
            const Boolean nouveau = !(*S)->lectureActive;
            if (IsShiftKeyDown())
                SetJoueePortees(dlg, nouveau, false);
            else if ((*S)->selectionMixage)
                SetJoueePortees(dlg, nouveau, true);
            else if (EstPaletteOuverte(kPaletteMixageComplete))
                SetJoueePorteeMixage(dlg, S, nouveau);
            RafraichitIconesMixageComplet();
            return;
        }
        if (AIconeInstrument(S) && _PtInRect(p, &ins)) {
            SDoc *doc = f->document;
            if (EstChanteeActive(S)) {
                OuvreReglagesVoix(doc, S);
            } else if (DialogueChoixInstrument(doc, S, 0, 0, nullptr)) {
                MarquePorteeModifiee(S);
                MarqueDocumentModifie(doc, 1);
            }
            return;
        }
    }
    // The height test leaves out the fader when it does not exist. The master has a volume knob
    // only.
    for (int16_t genre = kMixageVolume; genre <= kMixageFader; genre++) {
        if (i == 0 && genre != kMixageVolume)
            break;
        const Rect b = GetRectBoutonTranche(genre, &r);
        if (b.bottom > b.top && _PtInRect(p, &b)) {
            SuitBoutonTranche(dlg, p, S, i, genre);
            if (f->document)
                MarqueDocumentModifie(f->document, 1);
            if (S)
                MarquePorteeModifiee(S);
            return;
        }
    }
    if (!S) {
        DeplacePalette(sPaletteComplete);
        return;
    }
    BasculeSelectionMixage(PartitionFenetre(f), S, IsShiftKeyDown());
    // Selection changes the panel colours, and the new layout invalidates the whole window, so
    // every strip is painted again.
    RecalculeMixageComplet();
    MarquePorteeModifiee(S);
    MarqueDocumentModifie(f->document, 1);
}

void AideComplet(DialogPtr dlg, int16_t)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f) {
        AfficheAideItem(254);
        return;
    }
    Point p;
    GetMouse(&p);
    if (sModeScene) {
        AfficheAideItem(_PtInRect(p, &f->zone) ? AideSceneMixage(&f->zone, p) : 254);
        return;
    }
    PorteeHdl S = nullptr;
    const int16_t i = TrancheSousPoint(dlg, p, &S);
    if (i < 0) {
        const Rect familles = RectBoutonFamilles(f);
        AfficheAideItem(f->document && f->nbTranches > 0 && _PtInRect(p, &familles) ? 323 : 254);
        return;
    }
    const Rect r = GetRectTranche(dlg, i);
    if (S) {
        const Rect joue = RectIconeJoue(r), ins = RectIconeInstrument(r);
        if (_PtInRect(p, &joue)) {
            AfficheAideItem(315);
            return;
        }
        if (AIconeInstrument(S) && _PtInRect(p, &ins)) {
            AfficheAideItem(EstChanteeActive(S) ? 316 : 317);
            return;
        }
    }
    // Indexed by the kind itself, so the kinds must stay within 0..2 in the order of this table.
    static const int16_t kAides[3] = {318, 319, 320};
    for (int16_t genre = kMixageVolume; genre <= kMixageFader; genre++) {
        const Rect b = GetRectBoutonTranche(genre, &r);
        if (b.bottom > b.top && _PtInRect(p, &b)) {
            if (i == 0 && genre == kMixageVolume)
                AfficheAideItem(321);
            else if (i > 0)
                AfficheAideItem(kAides[genre]);
            return;
        }
    }
    if (i > 0)
        AfficheAideItem(322);
}

// FindDItem counts from 0 and answers -1 for none; adding 1 gives the dialog's item number, or 0
// for none.
int16_t ItemSousPointMixage(DialogPtr dlg, int16_t, Point point) { return (int16_t)(FindDItem(dlg, point) + 1); }

} // namespace

// Works out the window's layout from numbers alone, without touching the window. Example in
// stereo: 466 by 310, a legend of 60, no title, and twelve strips that do not fit. The strips have
// 406 pixels, V is -1 - 361 / 44 = -9, and the last scroll position is 12 - 9 = 3. One row is
// used, with (310 - 122 - 16) / 5 = 34 segments, if kMaxSegmentsTranche allows as many.
void CalculeAgencementMixageComplet(int16_t largeur, int16_t hauteur, int16_t w5, int16_t h1, int16_t n,
                                    Boolean surround, AgencementMixageComplet *a)
{
    if (!a)
        return;
    const int16_t W = largeur > 130 ? largeur : 130, H = hauteur > 160 ? hauteur : 160;
    a->largeur = W;
    a->hauteur = H;
    const int32_t A = W - w5;
    const int32_t libre = H - 16 - h1;
    int32_t rangees = 1, max = 0;
    if (A < (int32_t)n * kLargeurTranche) {
        const int32_t V = -1 - (A - 45) / 44;
        // More rows are used only when the strips do not fit in one and the height allows it.
        // Three need both more height and a half of the strips that is still too wide. With
        // several rows the scroll limit counts columns.
        if (libre <= (surround ? 568 : 468)) {
            max = n + V;
        } else {
            rangees = 2;
            int32_t p = n / 2;
            if (A < p * 44 && libre > (surround ? 852 : 702)) {
                rangees = 3;
                p = n / 3;
            }
            max = p + V;
        }
        if (max < 0)
            max = 0;
    }
    a->rangees = (int16_t)rangees;
    a->maxDefilement = (int16_t)max;
    const int32_t P = surround ? kPanneauSurround : kPanneau;
    // What the panels, the scroll bar and the title leave is shared among the rows at 5 pixels a
    // segment. In surround two meters stand one above the other, so each gets half, less one. The
    // result is at least 1, as AvanceVuMetre refuses a meter of no segments.
    int32_t s = (H - rangees * P - 16 - h1) / 5 / rangees;
    if (surround)
        s = s / 2 - 1;
    a->segments = (int16_t)(s < 1 ? 1 : (s > kMaxSegmentsTranche ? kMaxSegmentsTranche : s));
}

// Fills n colours from dark green through yellow and orange to red, with steps that depend on n.
// With n = 10 there are five greens (29000 to 65000), a yellow-green, three yellows and one orange
// at the top. The last red steps are reached only with longer meters. The table must have room for
// n entries.
void CouleursVuMetreMixage(int16_t n, RGBColor *c)
{
    if (!c || n < 1)
        return;
    int16_t k = 0;
    int32_t g = 20000;
    const int32_t pasVert = 90000 / n;
    while (k < n) {
        if (g + pasVert <= 65534) {
            g += pasVert;
            c[k++] = RGBColor{0, (uint16_t)g, 0};
        } else {
            c[k++] = RGBColor{10000, 65535, 0};
            break;
        }
    }
    int32_t r = 10000;
    const int32_t pasRouge = 150000 / n;
    while (k < n) {
        if (r + pasRouge <= 65534) {
            r += pasRouge;
            c[k++] = RGBColor{(uint16_t)r, 65535, 0};
        } else {
            c[k++] = RGBColor{65535, 50000, 0};
            break;
        }
    }
    g = 50000;
    while (k < n) {
        if (g >= 20001) {
            g -= 20000;
            c[k++] = RGBColor{65535, (uint16_t)g, 0};
        } else {
            c[k++] = RGBColor{65535, 0, 0};
        }
    }
}

// One step of a meter: it rises to the level at once and falls one segment a call, so its falling
// speed follows the refresh rate. False means that nothing has to be drawn. A negative level marks
// the segments as undrawn and empties the column, but keeps the peak until its time is up.
Boolean AvanceVuMetre(EtatVuMetre *m, int16_t niveau, int16_t n, uint32_t maintenant)
{
    if (!m || n < 1)
        return false;
    int16_t cible = -1;
    if (niveau < 0) {
        memset(m->dessine, 0, sizeof m->dessine);
        m->allumes = 0;
    } else {
        // Levels of 241 and more reach the top segment. With 34 segments a level of 120 gives 120
        // * 34 / 241 = 16.
        cible = (int16_t)((int32_t)niveau * n / 241);
        if (cible > n - 1)
            cible = (int16_t)(n - 1);
        // A steady column can be skipped only when no peak is waiting above it, since the peak
        // still has to expire.
        if (cible == m->allumes && m->crete < 1)
            return false;
    }
    // The difference is taken as signed, so the test still holds when the tick counter wraps
    // round. An expiry of -1 means that none is running.
    if (m->expiration != -1 && m->crete >= 0 && (int32_t)(maintenant - (uint32_t)m->expiration) > 0) {
        m->expiration = -1;
        m->crete = -1;
    }
    if (cible >= 0)
        m->allumes = m->allumes > cible ? (int16_t)(m->allumes - 1) : cible;
    // Reaching the peak again restarts its time; a lower level leaves it alone until it expires.
    if (cible > 0 && cible >= m->crete) {
        m->crete = cible;
        m->expiration = (int32_t)(maintenant + kCreteTicks);
    }
    return true;
}

// Tells whether strip T moves when S is dragged. Shift takes all strips, Option the staves of the
// score's selection, and no key the selected strips if S is one of them. S itself follows in every
// case.
Boolean EstPorteeSuiviDrag(PartitionHdl partition, PorteeHdl S, PorteeHdl T, Boolean shift, Boolean option)
{
    if (!S || !T)
        return false;
    if (shift)
        return true;
    if (!option)
        return (*S)->selectionMixage ? (*T)->selectionMixage != 0 : T == S;
    int16_t a = -1, b = -1;
    GetPorteesSelection(partition, &a, &b);
    const int16_t s = (*S)->index, t = (*T)->index;
    // With no selection, or with S outside it, Option moves S alone.
    if (a < 0 || b < a || s < a || s > b)
        return T == S;
    return t >= a && t <= b;
}

// The one place that turns a strip number into a rectangle, used by drawing, clicks, help and
// wheel. The result is not clipped: scrolled strips can lie outside the zone, so callers clip or
// test the zone themselves.
Rect GetRectTranche(DialogPtr dlg, int16_t i)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    const Rect z = f ? f->zone : Rect{0, 0, 0, 0};
    // The bottom lies above the top, so no point is inside and DessineTranche draws nothing.
    if (!f || !f->document || f->nbTranches <= 0)
        return Rect{(int16_t)(z.top + 16), z.left, (int16_t)(z.top + 3), (int16_t)(z.left + kLargeurTranche)};
    const int16_t r = f->rangees > 0 ? f->rangees : 1;
    const int16_t h = (int16_t)((z.bottom - z.top) / r);
    // Columns, rounded up. Seven strips in two rows make (2 + 7 - 1) / 2 = 4 columns, so strip 5
    // is in the second row, second column. Scrolled by one, its k is 5 - 2 = 3, and it moves to
    // the first row, fourth column.
    const int16_t q = (int16_t)((r + f->nbTranches - 1) / r);
    const int16_t k = (int16_t)(i - r * ValeurAscenseur(f));
    // Strips scrolled off to the left lie left of the area.
    const int16_t rangee = k >= 0 ? (int16_t)(k / q) : 0;
    const int16_t colonne = k >= 0 ? (int16_t)(k % q) : k;
    const int16_t gauche = (int16_t)(z.left + colonne * kLargeurTranche);
    const int16_t haut = (int16_t)(z.top + rangee * h);
    return Rect{haut, gauche, (int16_t)(haut + h - 14), (int16_t)(gauche + kLargeurTranche)};
}

// The knobs are 36-pixel squares measured from the strip's bottom, so a higher window lengthens
// the meters and leaves the knobs in place. Outside surround the fader comes back with no height,
// and callers have to test for that.
Rect GetRectBoutonTranche(int16_t genre, const Rect *t)
{
    const int16_t x = t->left, b = t->bottom;
    switch (genre) {
    case kMixageVolume:
        return Rect{(int16_t)(b - 72), (int16_t)(x + 4), (int16_t)(b - 36), (int16_t)(x + 40)};
    case kMixagePan:
        return Rect{(int16_t)(b - 112), (int16_t)(x + 4), (int16_t)(b - 76), (int16_t)(x + 40)};
    default:
        if (SurroundComplet())
            return Rect{(int16_t)(b - 162), (int16_t)(x + 4), (int16_t)(b - 126), (int16_t)(x + 40)};
        return Rect{(int16_t)(b - 162), (int16_t)(x + 4), (int16_t)(b - 162), (int16_t)(x + 40)};
    }
}

// The answer is -1 for no strip, 0 for the master and from 1 up for staves. The staff is null for
// both of the first two, so the number has to be tested to tell them apart. The zone is tested
// first because scrolled strips go on under the legend.
int16_t TrancheSousPoint(DialogPtr dlg, Point point, PorteeHdl *portee)
{
    if (portee)
        *portee = nullptr;
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f || !f->document || !_PtInRect(point, &f->zone))
        return -1;
    PartitionHdl partition = PartitionFenetre(f);
    for (int16_t i = 1; i < f->nbTranches; i++) {
        const Rect r = GetRectTranche(dlg, i);
        if (_PtInRect(point, &r)) {
            if (portee)
                *portee = PorteeTranche(partition, i);
            return i;
        }
    }
    const Rect m = GetRectTranche(dlg, 0);
    return f->nbTranches > 0 && _PtInRect(point, &m) ? 0 : -1;
}

// The path for knob drags and the wheel: it changes the value, then both mixers. A null staff is
// the master, which goes to the document's output volume. The modified marks are left to the
// callers, so that a drag sets them once at its end.
void SetValeurMixage(DialogPtr dlg, int16_t genre, PorteeHdl portee, int16_t valeur, Boolean redessine)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f || !f->document)
        return;
    if (!portee) {
        SetVolumeMaitreMixage(f->document, genre, valeur);
        if (genre == kMixageVolume)
            AppliqueVolumeJoue(f->document);
        return;
    }
    PartitionHdl partition = (*portee)->partition;
    SetValeurMixagePortee(partition, portee, genre, valeur, redessine);
    RedessineBoutonMixage(partition, portee, genre, valeur);
}

// Redraws the knobs that show a value which has just changed, without reading it again. It does
// nothing unless the open window shows this very score, so it can be called for any score.
void MetAJourVolumeMixage(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur)
{
    FenetreMixageComplet *f = sFenetre.dialogue ? &sFenetre : nullptr;
    if (!f || !partition || !f->document || f->document->partitionCourante != partition ||
        !EstPaletteOuverte(kPaletteMixageComplete))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(f->dialogue));
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(&f->zone);
    // A staff with its own values redraws its own strip only. So does one without an instrument:
    // its negative index would otherwise match every other strip without one.
    const Boolean propre = portee && (EstPorteeMixageAutonome(portee) || (*portee)->indexInstrument < 0);
    for (int16_t i = portee ? 1 : 0; i < f->nbTranches; i++) {
        PorteeHdl t = PorteeTranche(partition, i);
        Boolean meme = !portee ? i == 0 : false;
        if (portee && t)
            meme = propre ? t == portee
                          : (t == portee || (!EstPorteeMixageAutonome(t) &&
                                             (*t)->indexInstrument == (*portee)->indexInstrument));
        if (!meme)
            continue;
        const Rect r = GetRectTranche(f->dialogue, i);
        const Rect b = GetRectBoutonTranche(genre, &r);
        if (b.bottom > b.top)
            DessineBouton(t, i, b, valeur);
        if (!portee)
            break;
    }
    SetClip(clip);
    DisposeRgn(clip);
    _SetPort(avant);
}

// Adds the wheel's steps to the knob under the mouse. Every case it does not take answers
// eventNotHandledErr, which makes GereMolette pass the event on to the plain dialog wheel.
OSStatus MoletteMixageComplet(int32_t delta, Point ou, DialogPtr dlg)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f || delta == 0 || !f->document)
        return eventNotHandledErr;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // The conversion to local coordinates works on the current port, so the mixer's port has to be
    // set for it and is put back at once.
    _SetPort(CarboniseGetDialogPort(dlg));
    GlobalToLocal(&ou);
    _SetPort(avant);
    PorteeHdl S = nullptr;
    const int16_t i = TrancheSousPoint(dlg, ou, &S);
    if (i < 0)
        return eventNotHandledErr;
    const Rect r = GetRectTranche(dlg, i);
    int16_t genre = -1;
    for (int16_t k = kMixageVolume; k <= (i == 0 ? kMixageVolume : kMixageFader); k++) {
        const Rect b = GetRectBoutonTranche(k, &r);
        if (b.bottom > b.top && _PtInRect(ou, &b))
            genre = k;
    }
    if (genre < 0)
        return eventNotHandledErr;
    if (i == 0) {
        SetValeurMixage(dlg, kMixageVolume, nullptr, Borne(GetVolumeSortieDocument(f->document) + delta), true);
        MarqueDocumentModifie(f->document, 1);
        return noErr;
    }
    PartitionHdl partition = PartitionFenetre(f);
    // With Shift every strip gets the same step on the same kind of knob, each clamped on its own.
    if (IsShiftKeyDown()) {
        for (int16_t t = 1; t < f->nbTranches; t++)
            if (PorteeHdl T = PorteeTranche(partition, t))
                SetValeurMixage(dlg, genre, T, Borne(LitValeurMixage(T, genre) + delta), true);
    } else {
        SetValeurMixage(dlg, genre, S, Borne(LitValeurMixage(S, genre) + delta), true);
    }
    MarquePorteeModifiee(S);
    MarqueDocumentModifie(f->document, 1);
    return noErr;
}

// Must run before the document is freed: the refresh and the drawing follow this pointer. With it
// cleared and the count at -1, the next Suit attaches whatever document is in front.
void OublieDocumentMixageComplet(SDoc *doc)
{
    if (!doc || doc != sFenetre.document)
        return;
    LibereMetres(&sFenetre);
    LibereSceneMixage();
    sFenetre.document = nullptr;
    sFenetre.nbTranches = 0;
    sFenetre.nbPorteesConnu = -1;
    if (sFenetre.dialogue) {
        WindowPtr w = (WindowPtr)sFenetre.dialogue;
        InvalWindowRect(w, &w->port.portRect);
    }
}

// For callers outside the window's own refresh: it sets and restores the port that
// DessineMetresTranche needs.
void DessineVuMetresTrancheMixage(int16_t tranche, const int16_t niveaux[4])
{
    if (!sFenetre.dialogue || !sFenetre.document || !niveaux)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(sFenetre.dialogue));
    DessineMetresTranche(&sFenetre, tranche, niveaux);
    _SetPort(avant);
}

SDoc *GetDocumentMixageComplet(void) { return sFenetre.document; }
int16_t GetNbTranchesMixageComplet(void) { return sFenetre.nbTranches; }
int16_t GetSegmentsMixageComplet(void) { return sFenetre.segments; }

const EtatVuMetre *GetEtatVuMetreTranche(int16_t tranche, int16_t k)
{
    return k >= 0 && k < 4 ? Metre(&sFenetre, tranche, k) : nullptr;
}

void BasculeSelectionMixage(PartitionHdl partition, PorteeHdl S, Boolean shift)
{
    if (!S)
        return;
    // The state is read before the loop clears it, as the loop clears S too. A plain click
    // therefore selects S alone, or leaves nothing selected if S already was. With Shift only S
    // changes.
    const uint8_t avant = (*S)->selectionMixage;
    if (!shift && partition)
        for (int16_t j = 0; j < (*partition)->nbPortees; j++)
            if (PorteeHdl p = GetPortee(partition, j))
                (*p)->selectionMixage = 0;
    (*S)->selectionMixage = avant ? 0 : 1;
}

void SetJoueePorteeMixage(DialogPtr dlg, PorteeHdl portee, Boolean on)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    if (!f || !portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    (*portee)->lectureActive = on ? 1 : 0;
    (*portee)->audible = on ? 1 : 0;
    // The two flags of this staff are set first, then carried to its linked staves and its group,
    // so both calls start from the new state.
    PropageLectureLiees(partition, portee);
    PropageLectureGroupe(partition, portee);
    if (f->document) {
        RedessineBoutonsPortee(f->document, portee);
        MarquePorteeModifiee(portee);
        MarqueDocumentModifie(f->document, 1);
    }
}

void SetJoueePortees(DialogPtr dlg, Boolean on, Boolean selectionSeule)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    PartitionHdl partition = PartitionFenetre(f);
    if (!partition)
        return;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl p = GetPortee(partition, j);
        if (!p || !EstPorteeMixage(p) || (selectionSeule && !(*p)->selectionMixage))
            continue;
        if (EstPaletteOuverte(kPaletteMixageComplete))
            SetJoueePorteeMixage(dlg, p, on);
    }
}

void RafraichitIconesMixageComplet(void)
{
    FenetreMixageComplet *f = sFenetre.dialogue ? &sFenetre : nullptr;
    if (!f || EstModeSpecial() || !EstPaletteOuverte(kPaletteMixageComplete) || !f->document)
        return;
    // Draws only the icons, over the existing panels, so a changed plays switch does not cost a
    // repaint of the strips.
    PartitionHdl partition = PartitionFenetre(f);
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(f->dialogue));
    for (int16_t i = 1; i < f->nbTranches; i++)
        DessineIconesTranche(f, PorteeTranche(partition, i), i);
    _SetPort(avant);
}

void RecalculeMixageComplet(void)
{
    if (!sFenetre.dialogue || !sPaletteComplete || !EstPaletteOuverte(kPaletteMixageComplete))
        return;
    // Uses the rectangle the palette already has. The point is to work out rows, segments and
    // scroll limits again and to have the whole window redrawn.
    Agence(&sFenetre, sPaletteComplete->rectFenetre);
}

void InvalideMixageComplet(SDoc *doc)
{
    if (!doc || !sFenetre.dialogue || sFenetre.document != doc || !EstPaletteOuverte(kPaletteMixageComplete))
        return;
    // Only marks the window: nothing is drawn or freed here. The next refresh or redraw finds the
    // count different and attaches the document again, meters included, once it is in front.
    sFenetre.nbPorteesConnu = -1;
}

// A family takes the names of all its bands, joined by " / ": family 4 covers bands 8 and 9, so it
// gets strings 9 and 10 of the list. Multiplying the band by 800 gives the first sound number of
// that band. A name too long for the buffer is cut and stays terminated.
int16_t GetNomFamilleSon(int16_t famille, char *nom, int16_t taille)
{
    if (!nom || taille < 1)
        return 0;
    nom[0] = 0;
    if (famille == 8 || famille == 9) {
        snprintf(nom, (size_t)taille, "%s", GetChaineApp(famille == 8 ? 497 : 498));
        return (int16_t)strlen(nom);
    }
    for (int16_t c = 0; c < 16; c++) {
        if (FamilleNumeroSon((int32_t)c * 800) != famille)
            continue;
        const size_t l = strlen(nom);
        snprintf(nom + l, (size_t)taille - l, "%s%s", l ? " / " : "", GetIndChaineUTF(1033, (int16_t)(c + 1)));
    }
    return (int16_t)strlen(nom);
}

// Bit n stands for family n; the ten families, 0 to 9, fit in the 16 bits.
uint16_t FamillesPresentesMixage(PartitionHdl partition)
{
    uint16_t masque = 0;
    if (!partition)
        return 0;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl p = GetPortee(partition, j);
        if (p && EstPorteeMixage(p))
            masque = (uint16_t)(masque | (1u << FamilleSon(p)));
    }
    return masque;
}

// Choice 1 takes every mixer staff and choice c the family c - 2, so 6 selects family 4. Without
// Shift the old selection is cleared first, on the staves without a strip as well.
void ChoisitFamilleMixage(PartitionHdl partition, int16_t choix, Boolean shift)
{
    if (!partition || choix < 1)
        return;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl p = GetPortee(partition, j);
        if (!p)
            continue;
        if (!shift)
            (*p)->selectionMixage = 0;
        if (EstPorteeMixage(p) && (choix == 1 || FamilleSon(p) == choix - 2))
            (*p)->selectionMixage = 1;
    }
}

void MenuFamillesMixage(DialogPtr dlg)
{
    FenetreMixageComplet *f = Fenetre(dlg);
    PartitionHdl partition = PartitionFenetre(f);
    if (!partition)
        return;
    const Rect b = RectBoutonFamilles(f);
    MenuHandle menu = CreeMenuTemporaire(&b, 323);
    if (!menu)
        return;
    InsereItemMenuUTF(menu, GetChaineApp(2), 999);
    const uint16_t presentes = FamillesPresentesMixage(partition);
    // Every family gets an item, and an absent one is only disabled. Leaving it out would shift
    // the items after it, and ChoisitFamilleMixage finds the family from the item's position.
    for (int16_t famille = 0; famille < 10; famille++) {
        char nom[512];
        GetNomFamilleSon(famille, nom, sizeof nom);
        InsereItemMenuUTF(menu, nom[0] ? nom : " ", 999);
        if (!(presentes & (1u << famille)))
            DesactiveDernierItemMenu(menu);
    }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix < 1)
        return;
    ChoisitFamilleMixage(partition, choix, IsShiftKeyDown());
    DrawDialog(dlg);
}

// Reads the saved background into the object. On any failure the object is left as it came in; on
// success it owns the new handle, and what it held before is released.
Boolean LitFondMixage(ObjetGraphique *fond)
{
    if (!fond)
        return false;
    char chemin[kLongueurCheminMax];
    if (!CheminFond(chemin, sizeof chemin))
        return false;
    FILE *fichier = fopen(chemin, "rb");
    if (!fichier)
        return false;
    // The kind, the length in host order, then the data; a length that
    // the file cannot hold, or a short read, leaves the default background.
    uint8_t genre = 0;
    uint32_t longueur = 0;
    long taille = -1;
    Boolean ok = fseek(fichier, 0, SEEK_END) == 0 && (taille = ftell(fichier)) >= 5 && fseek(fichier, 0, SEEK_SET) == 0;
    ok = ok && fread(&genre, 1, 1, fichier) == 1 && fread(&longueur, sizeof longueur, 1, fichier) == 1;
    // The length comes from the file, so it is held against the real file size before memory is
    // asked for. The 5 is the header: one byte of kind and four of length. The last test keeps the
    // length within a signed 32-bit size.
    ok = ok && genre != 0 && longueur > 0 && (uint64_t)longueur <= (uint64_t)taille - 5 && longueur < 0x7FFFFFFF;
    Handle donnees = ok ? NewHandleMem((Size)longueur, TELO_FOURCC('p', 'i', 'c', 'c')) : nullptr;
    ok = ok && donnees && fread(*donnees, 1, longueur, fichier) == longueur;
    fclose(fichier);
    if (!ok) {
        if (donnees)
            DisposeHandleMem(donnees);
        return false;
    }
    // The old image goes only now that the new one has been read completely.
    LibereOffscreenGraphique(fond);
    LibereDonneesObjetGraphique(fond);
    memset(fond, 0, sizeof *fond);
    fond->genre = genre;
    fond->donnees = donnees;
    return true;
}

// Writes the same layout LitFondMixage reads; the two must change together. The path is filled in
// by CheminFond within the condition, before the file is opened.
Boolean EcritFondMixage(const ObjetGraphique *fond)
{
    char chemin[kLongueurCheminMax];
    EcritureSure ecriture;
    FILE *f = fond && fond->donnees && CheminFond(chemin, sizeof chemin) ? OuvreEcritureSure(&ecriture, chemin) : nullptr;
    if (!f)
        return false;
    const uint8_t genre = (uint8_t)fond->genre;
    const uint32_t longueur = (uint32_t)GetHandleSize(fond->donnees);
    Boolean ok = fwrite(&genre, 1, 1, f) == 1 && fwrite(&longueur, sizeof longueur, 1, f) == 1;
    ok = ok && fwrite(*fond->donnees, 1, longueur, f) == longueur;
    // A failed write is passed on through ok, and the answer tells whether the file was completed.
    return TermineEcritureSure(&ecriture, ok);
}

Boolean PrendFondMixage(const char *chemin)
{
    if (!sFenetre.dialogue || !EstPaletteOuverte(kPaletteMixageComplete))
        return false;
    ObjetGraphique neuf = {};
    // A null path asks the user for a file. The new image is loaded before the old one is
    // released, so a cancelled choice or an unreadable file leaves the background as it is.
    if (chemin ? !ChargeFichierImage(chemin, &neuf) : !ChoisitFichierImage(&neuf))
        return false;
    LibereFond(&sFenetre);
    // The handles pass to the window's record with this copy, so the local object must not be
    // released.
    sFenetre.fond = neuf;
    const Boolean ecrit = EcritFondMixage(&sFenetre.fond);
    DrawDialog(sFenetre.dialogue);
    // Tells whether the image was saved. It is shown in the window even when the saving failed.
    return ecrit;
}

const ObjetGraphique *GetFondMixageComplet(void) { return sFenetre.dialogue ? &sFenetre.fond : nullptr; }

void RetireFondMixage(void)
{
    // The file is removed even with the window closed, so the image does not come back at the next
    // opening.
    DeleteFichierPrefs(kFichierFond);
    if (!sFenetre.dialogue)
        return;
    LibereFond(&sFenetre);
    if (EstPaletteOuverte(kPaletteMixageComplete))
        DrawDialog(sFenetre.dialogue);
}

void SauveModesMixageComplet(void)
{
    WriteCfgShort("ModeScene", sModeScene);
    WriteCfgShort("ModeAireFixe", sModeAireFixe);
    WriteCfgShort("ModeLive", sModeLive);
}

// Numbers other than 1, 2, 4 and 5 do nothing. Command 4 passes a null path, which brings up the
// file choice.
void CommandeMixage(int16_t n)
{
    if (n == 1)
        BasculePaletteId(kPaletteMixage);
    else if (n == 2)
        BasculePaletteId(kPaletteMixageComplete);
    else if (n == 4)
        PrendFondMixage(nullptr);
    else if (n == 5)
        RetireFondMixage();
}

// Has to run before the window can open: the layout, the resizing and the refresh all rely on the
// descriptor it stores.
void EnregistrePaletteMixageComplete(void)
{
    sPaletteComplete = EnregistrePalette(kPaletteMixageComplete, "MixageComplete", 0, 0, 1, 0, 0, InitComplet,
                                         RafraichitComplet, FermeComplet, VerifieDocumentComplet, ClicComplet,
                                         AideComplet, SauveModes, LitCleModes, nullptr, nullptr);
    if (sPaletteComplete)
        SetSuiviSurvolPalette(sPaletteComplete, ItemSousPointMixage);
}

void SetModesVueSceneMixage(Boolean aireFixe, Boolean live)
{
    sModeAireFixe = aireFixe ? 1 : 0;
    sModeLive = live ? 1 : 0;
    SetModesSceneMixage(aireFixe, live);
    // Makes the next check of the front document attach and lay out again under the new modes.
    sFenetre.nbPorteesConnu = -1;
}

// A resumed play that rebuilt the played score's staves reaches the open
// mixer from before main runs.
static void PorteesJoueesChangees(DocumentModele *document)
{
    // A null document passes a null pane, for which InvalideMixageComplet returns at once. As that
    // call only marks the window, the strips are rebuilt later, at a refresh.
    InvalideMixageComplet(document ? DocumentPane(document) : nullptr);
}
// The comma expression makes the call and then yields true; the variable exists only so that the
// call runs. It runs during static initialisation, in no fixed order with the globals of other
// source files, so the installing function must not count on those.
[[maybe_unused]] static const bool sObservateurInstalle = (InstalleObservateurPorteesJouees(PorteesJoueesChangees), true);
