// The tempo mark dialog.
#include "BreDialogueTempoMarque.h"

#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreAscenseurs.h"
#include "BreChampsEdition.h"
#include "BreChantLecture.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BrePaletteTimeSlider.h"
#include "BrePotard.h"
#include "BreTempo.h"
#include "ColorManager.h"
#include "Controls.h"
#include "CourbesLissees.h"
#include "DrawText.h"
#include "MouseKeys.h"
#include "PorteeTempo.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "Shapes.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

// Several items are reached by arithmetic, so their numbers must stay consecutive: the three radio
// choices, the six position fields from kItemDebutMesure on, and the presets from kItemPreset1 to
// kItemPreset6.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemTexte = 3,
    kItemDessinUnite = 4,
    kItemUnite = 5,
    kItemTempo = 6,
    kItemChoix1 = 7,
    kItemChoix3 = 9,
    kItemPanneau = 10,
    kItemOption1 = 11,
    kItemOption2 = 12,
    kItemProgressif = 13,
    kItemTaille = 14,
    kItemDebutMesure = 15,
    kItemFinTicks = 20,
    kItemCourbe = 21,
    kItemPreset1 = 22,
    kItemPreset6 = 27,
    kItemEtiquettesProgressif = 31,
    kItemFinEtiquettes = 36,
    // In ticks: the shortest tempo change FinChangementTempo lets through.
    kDistanceMin = 10,
    kPoliceEtiquettes = 13,
    kGrasEtiquettes = 1,
    kTailleEtiquettes = 12,
    kIconePoint = 267,
    kMajContenu = 1
};

// Sorted from longest to shortest. GetRangUniteTempo depends on that order, and the unit control's
// value is an index into this table.
const int32_t kUnites[kNbUnitesTempo] = {241920, 161280, 120960, 80640, 60480, 40320, 30240,
                                         20160,  15120,  10080,  7560,  5040,  3780,  2520};
// Two curve heights per preset item, in percent, indexed by item - kItemPreset1 both when drawing
// the models and when one is clicked.
const int16_t kPresets[6][2] = {{33, 67}, {65, 35}, {4, 21}, {79, 96}, {10, 90}, {48, 52}};

// The dialog's state while it is open.
struct EtatTempo {
    // May be null; positions are then counted from 0 in beats of kTicksNoire.
    PartitionHdl partition;
    // Heights of the two inner curve points, 0 to 100, measured from the start tempo towards the
    // target. They keep their meaning when the direction flips; the drawing is what gets mirrored.
    int16_t a, b;
    // Both tempos are expressed in the unit chosen in the dialog, so they can be compared
    // directly.
    float depart, cible;
    Boolean ralenti;
    ControlHandle unite;
};
// Shared because the item drawing procedures receive just a dialog and an item number. The dialog
// function saves it on entry and restores it on exit, so an enclosing use gets its values back.
EtatTempo sEtat;

// The control's value is a rank in kUnites; without a control, rank 5 (40320 ticks) is used.
int32_t UniteChoisie()
{
    const int16_t k = sEtat.unite ? (int16_t)GetControl32BitValue(sEtat.unite) : 5;
    return GetUniteTempo(k);
}

void DessineUnite(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineDureeDansRect(&r, UniteChoisie(), true, false);
}

void DessineCourbeCourante(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineCourbeTempo(&r, sEtat.a, sEtat.b, true, sEtat.depart, sEtat.cible, sEtat.ralenti);
}

// Models carry no labels or handles, so the two tempos passed are unused zeros. They do follow the
// current direction, which is why a change of direction needs the whole dialog redrawn.
void DessineCourbeModele(DialogPtr d, int16_t item)
{
    Rect r;
    GetRectItem(d, item, &r);
    const int16_t k = (int16_t)(item - kItemPreset1);
    DessineCourbeTempo(&r, kPresets[k][0], kPresets[k][1], false, 0, 0, sEtat.ralenti);
}

// The length of a beat of bar m: the bar's length over its beat count.
int32_t DureeTemps(PartitionHdl p, int32_t m)
{
    // The length comes from two bar starts. A bar of 161280 ticks with 4 beats gives 40320; a zero
    // or negative length or beat count falls back to kTicksNoire, which also avoids dividing by
    // zero.
    const int32_t duree = (int32_t)GetDebutMesure(p, m + 1) - (int32_t)GetDebutMesure(p, m);
    const int32_t battus = GetUniteBattue(p, (int16_t)m);
    return duree > 0 && battus > 0 ? duree / battus : (int32_t)kTicksNoire;
}

// A position as bar + 1, beat + 1 and the ticks left, and back.
void AffichePosition(DialogPtr d, int16_t premier, int32_t t)
{
    PartitionHdl p = sEtat.partition;
    int32_t mesure = 0, temps = 0, reste = t;
    if (p) {
        // The bar lookup takes an unsigned time, so a negative position is raised to 0 first;
        // otherwise it would become a huge value.
        mesure = GetMesureAuTemps(p, (uint32_t)(t < 0 ? 0 : t));
        reste = t - (int32_t)GetDebutMesure(p, mesure);
        const int32_t unite = DureeTemps(p, mesure);
        // With a bar starting at 161280 and beats of 40320, t = 250000 leaves 88720: 2 whole beats
        // and 8080 ticks, shown as beat 3 and 8080.
        temps = reste / unite;
        reste -= temps * unite;
    }
    SetLongItem(d, premier, mesure + 1);
    SetLongItem(d, (int16_t)(premier + 1), temps + 1);
    SetLongItem(d, (int16_t)(premier + 2), reste);
}

// Inverse of AffichePosition. Typed values may be out of range: the bar is clamped, a beat below 1
// counts as the first, and the result is held between 0 and the end of the score.
int32_t LitPosition(DialogPtr d, int16_t premier)
{
    PartitionHdl p = sEtat.partition;
    const int32_t mesure = GetNombreItem(d, premier) - 1, temps = GetNombreItem(d, (int16_t)(premier + 1)) - 1;
    const int32_t ticks = GetNombreItem(d, (int16_t)(premier + 2));
    if (!p)
        return temps * kTicksNoire + ticks;
    // nbMesures itself is accepted: it stands for the end of the score, one past the last bar
    // index.
    const int32_t m = mesure < 0 ? 0 : mesure > (*p)->nbMesures ? (*p)->nbMesures : mesure;
    const int32_t unite = DureeTemps(p, m);
    // Computed in 64 bits so that a very large typed beat cannot overflow before the clamping
    // below. A beat beyond the bar's count simply runs on into the following bars.
    int64_t t = (int64_t)GetDebutMesure(p, m) + (int64_t)(temps < 0 ? 0 : temps) * unite + ticks;
    const int64_t finPartition = GetDebutMesure(p, (*p)->nbMesures);
    if (t < 0)
        t = 0;
    if (t > finPartition)
        t = finPartition;
    return (int32_t)t;
}

// Reads the check box, so it must be called after the box has been set or inverted. It covers the
// position fields, the curve and the presets in one run of item numbers.
void ActiveProgressif(DialogPtr d)
{
    const int16_t actif = GetValeurItem(d, kItemProgressif) == 1 ? 1 : 0;
    for (int16_t item = kItemDebutMesure; item <= kItemPreset6; item++)
        ActiveItem(d, item, actif);
}

// The curve follows the mouse while the button is held.
void SuitCourbe(DialogPtr d, Point souris)
{
    Rect r;
    GetRectItem(d, kItemCourbe, &r);
    // The half where the press began picks the point to move, and the choice holds for the whole
    // drag even if the mouse crosses the middle.
    const bool premier = souris.h < (r.left + r.right) / 2;
    // The body runs before the button is tested, so a plain click also moves the point.
    do {
        Point p;
        GetMouse(&p);
        const int16_t v = ValeurCourbeTempo(p.v, r.top, r.bottom, sEtat.ralenti);
        int16_t &cible = premier ? sEtat.a : sEtat.b;
        if (v != cible) {
            cible = v;
            RedessineItem(d, kItemCourbe);
        }
    } while (StillDown());
}

} // namespace

// Ranks outside the table are clamped to its first or last entry.
int32_t GetUniteTempo(int16_t k) { return kUnites[k < 0 ? 0 : k >= kNbUnitesTempo ? kNbUnitesTempo - 1 : k]; }

// Returns the first entry not longer than ticks: 50000 gives rank 5 (40320). Anything shorter than
// the whole table gets the last rank.
int16_t GetRangUniteTempo(int32_t ticks)
{
    for (int16_t k = 0; k < kNbUnitesTempo; k++)
        if (ticks >= kUnites[k])
            return k;
    return kNbUnitesTempo - 1;
}

// Keeps the real speed: 120 beats of 40320 ticks become 60 beats of 80640. A new unit of zero or
// less leaves the tempo unchanged.
float ConvertitTempoUnite(float tempo, int32_t ancienne, int32_t nouvelle)
{
    return nouvelle > 0 ? tempo * (float)ancienne / (float)nouvelle : tempo;
}

// Turns a mouse height into a percentage from start to target, the reverse of the mirroring in
// DessineCourbeTempo. Between 100 and 200, v = 130 gives 70 for a rising curve and 30 for a
// slowing one. Outside the rectangle the result stays at 0 or 100.
int16_t ValeurCourbeTempo(int16_t v, int16_t haut, int16_t bas, Boolean ralenti)
{
    const int32_t hauteur = bas - haut;
    if (hauteur <= 0)
        return 0;
    int32_t valeur = ralenti ? (v - haut) * 100 / hauteur : (bas - v) * 100 / hauteur;
    return (int16_t)(valeur < 0 ? 0 : valeur > 100 ? 100 : valeur);
}

// Also repairs an end placed before its start: 1000 and 1004 give 1010, and so do 1000 and 500.
int32_t FinChangementTempo(int32_t debut, int32_t fin) { return fin - debut >= kDistanceMin ? fin : debut + kDistanceMin; }

// Draws the live curve with labels and handles when etiquettes is true, or a bare model when
// false. The caller's foreground colour is saved and put back.
void DessineCourbeTempo(const Rect *rect, int16_t a, int16_t b, Boolean etiquettes, float depart, float cible,
                        Boolean ralenti)
{
    if (!rect)
        return;
    Rect r = *rect;
    RGBColor avant;
    GetForeColor(&avant);
    EraseRect(&r);
    // Light along the left and top, dark along the right and bottom.
    SetRGBForeColor(65000, 65000, 65000);
    _MoveTo((int16_t)(r.left + 1), (int16_t)(r.bottom - 2));
    _LineTo((int16_t)(r.left + 1), (int16_t)(r.top + 1));
    _LineTo((int16_t)(r.right - 2), (int16_t)(r.top + 1));
    SetRGBForeColor(30000, 30000, 30000);
    // Continues from the pen position left by the light strokes, so the order of these lines
    // matters.
    _LineTo((int16_t)(r.right - 2), (int16_t)(r.bottom - 2));
    _LineTo((int16_t)(r.left + 1), (int16_t)(r.bottom - 2));
    SetRGBForeColor(0, 0, 0);
    _FrameRect(&r);
    // Heights below are measured up from the bottom, whereas a slowing curve starts at the top.
    // With a = 30 and a height of 100, 70 up from the bottom is 30 down from the top.
    if (ralenti) {
        a = (int16_t)(100 - a);
        b = (int16_t)(100 - b);
    }
    if (etiquettes) {
        TextFont(kPoliceEtiquettes);
        TextFace(kGrasEtiquettes);
        TextSize(kTailleEtiquettes);
        SetRGBForeColor(0, 20480, 57344);
        char texte[32];
        // The start tempo where the curve starts, the target where it ends.
        snprintf(texte, sizeof texte, "%.2f", depart);
        _MoveTo((int16_t)(r.left + 10), (int16_t)(ralenti ? r.top + 17 : r.bottom - 5));
        _DrawText(texte, 0, (int16_t)strlen(texte));
        snprintf(texte, sizeof texte, "%.2f", cible);
        // StringWidth measures in the current font, so font, face and size must be set before this
        // right alignment.
        _MoveTo((int16_t)(r.right - 10 - StringWidth(texte)), (int16_t)(ralenti ? r.bottom - 5 : r.top + 17));
        _DrawText(texte, 0, (int16_t)strlen(texte));
        TextFace(0);
    }
    // The curve is drawn inside the frame; widths and heights are taken after this inset.
    InsetRect(&r, 4, 4);
    const int32_t l = r.right - r.left, h = r.bottom - r.top;
    const int32_t y0 = ralenti ? r.top : r.bottom, y3 = ralenti ? r.bottom : r.top;
    const int32_t y1 = r.bottom - h * a / 100, y2 = r.bottom - h * b / 100;
    SetRGBForeColor(65535, 65535, 65535);
    // Four points at 0, 1/3, 2/3 and the full width: the ends are fixed by the direction and the
    // inner two by a and b. kFinPointsCourbe closes the list of points.
    TraceCourbeLisseePoints(true, 0, (int32_t)r.left, y0, 30, (int32_t)(r.left + l / 3), y1, 30,
                            (int32_t)(r.left + 2 * l / 3), y2, 30, (int32_t)r.right, y3, 30, (int32_t)kFinPointsCourbe);
    if (etiquettes) {
        SetRGBForeColor(0, 20480, 57344);
        const Rect p1 = {(int16_t)(y1 - 2), (int16_t)(r.left + l / 3 - 2), (int16_t)(y1 + 3), (int16_t)(r.left + l / 3 + 3)};
        const Rect p2 = {(int16_t)(y2 - 2), (int16_t)(r.left + 2 * l / 3 - 2), (int16_t)(y2 + 3),
                         (int16_t)(r.left + 2 * l / 3 + 3)};
        PaintRect(&p1);
        PaintRect(&p2);
    }
    RGBForeColor(&avant);
}

// Edits a copy of the mark's values in the controls and sEtat; the mark is written on OK alone.
// Returns false on Cancel, on a null mark or if the dialog cannot be opened.
Boolean DialogueReglagesValeurs(PartitionHdl partition, DynamiquePortee *marque, Boolean progressif,
                                Boolean rafraichit)
{
    if (!marque)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueTempoMarque, 3, true, false, true, &contexte);
    if (!d)
        return false;
    // Taken after the last early return, so every path that changes sEtat also restores it.
    const EtatTempo englobant = sEtat;
    sEtat = {};
    sEtat.partition = partition;
    sEtat.a = (int16_t)(marque->courbe1 > 100 ? 100 : marque->courbe1);
    sEtat.b = (int16_t)(marque->courbe2 > 100 ? 100 : marque->courbe2);
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    CreeChampEdition(d, kItemTexte, marque->texte, &marque->style, true, true, false, sizeof marque->texte, 0);
    ActiveChampEdition(d, kItemTexte);
    const int32_t uniteMarque = marque->uniteTemps > 0 ? marque->uniteTemps : kTicksNoire;
    // A unit missing from the table opens on the next shorter entry.
    sEtat.unite = CreeControleStandard(d, kItemUnite, GetRangUniteTempo(uniteMarque), 0, kNbUnitesTempo - 1);
    DefAfficheItem(d, kItemDessinUnite, (ControlUserItemProcPtr)DessineUnite);
    // A stored choice outside 0 to 2 selects the first radio button.
    SetGroupeRadio(d, kItemChoix1, kItemChoix3,
                   (int16_t)(kItemChoix1 + (marque->affichageTempo < 0 || marque->affichageTempo > 2 ? 0
                                                                                                   : marque->affichageTempo)));
    DefAfficheItem(d, kItemPanneau, (ControlUserItemProcPtr)DessineItemCadreGrave);
    CreeChampEditionFloat(d, kItemTempo, GetTempoCentiemes(marque));
    SetValeurItem(d, kItemProgressif, marque->progressif ? 1 : 0);
    SetValeurItem(d, kItemOption1, marque->optionTempo ? 1 : 0);
    SetValeurItem(d, kItemOption2, marque->visible ? 1 : 0);
    InstallePotardItem(d, kItemTaille, marque->taille > 0 ? marque->taille : 100);
    AffichePosition(d, kItemDebutMesure, marque->debut);
    AffichePosition(d, (int16_t)(kItemDebutMesure + 3), marque->fin);
    DefAfficheItem(d, kItemCourbe, (ControlUserItemProcPtr)DessineCourbeCourante);
    for (int16_t item = kItemPreset1; item <= kItemPreset6; item++)
        DefAfficheItem(d, item, (ControlUserItemProcPtr)DessineCourbeModele);
    // Without the gradual change option, its items are hidden and the dialog is resized; the OK
    // branch then leaves the mark's progressif, debut and fin alone.
    if (!progressif) {
        MontreItem(d, kItemProgressif, 0);
        MontreListeItems(d, 0, kItemDebutMesure, kItemPreset6 + 1);
        MontreListeItems(d, 0, kItemEtiquettesProgressif, kItemFinEtiquettes + 1);
        RedimensionneDialogue(d, kDialogueTempoMarque, false, 0, true, 12);
    } else {
        ActiveProgressif(d);
    }
    // The unit in which the number in the tempo field is currently expressed; it must change
    // together with that field.
    int32_t uniteCourante = UniteChoisie();
    float cibleVue = -1;
    int16_t item = 0;
    do {
        // Runs before each wait for an event, so the curve reflects what the previous event
        // changed.
        if (progressif && GetValeurItem(d, kItemProgressif) == 1) {
            const int32_t debut = LitPosition(d, kItemDebutMesure);
            // Looks one tick before the start, to get the tempo in force before the change rather
            // than the one at its own position. Without a score, 120 is assumed.
            const float avant = partition ? GetTempoMoment(partition, debut > 0 ? debut - 1 : 0) : 120.0f;
            // Brings the earlier tempo from beats of kTicksNoire to the chosen unit: if that unit
            // is twice as long, 120 becomes 60.
            sEtat.depart = avant * (float)kTicksNoire / (float)UniteChoisie();
            sEtat.cible = (float)GetFloatChampEdition(d, kItemTempo);
            // Equal tempos count as not slowing.
            const Boolean ralenti = sEtat.depart > sEtat.cible;
            if (ralenti != sEtat.ralenti) {
                sEtat.ralenti = ralenti;
                // The direction mirrors the six models as well as the main curve, so redrawing the
                // curve item alone would leave them facing the wrong way.
                DrawDialog(d);
            } else if (sEtat.cible != cibleVue) {
                RedessineItem(d, kItemCourbe);
            }
            cibleVue = sEtat.cible;
        }
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        switch (item) {
        case kItemUnite: {
            // The bar follows the mouse while the button is held.
            SuitControleAction(d, kItemDessinUnite, souris);
            const int32_t nouvelle = UniteChoisie();
            // Compared with the unit before the drag, so the field is converted once, and not at
            // all if the control comes back to its starting value.
            if (nouvelle != uniteCourante) {
                SetFloatChampEdition(d, kItemTempo, ConvertitTempoUnite((float)GetFloatChampEdition(d, kItemTempo), uniteCourante, nouvelle));
                uniteCourante = nouvelle;
                RedessineItem(d, kItemDessinUnite);
            }
            break;
        }
        case kItemChoix1:
        case kItemChoix1 + 1:
        case kItemChoix3: SetGroupeRadio(d, kItemChoix1, kItemChoix3, item); break;
        case kItemOption1:
        case kItemOption2: InverseCaseItem(d, item); break;
        case kItemProgressif:
            InverseCaseItem(d, item);
            ActiveProgressif(d);
            break;
        case kItemCourbe: SuitCourbe(d, souris); break;
        default:
            if (item >= kItemPreset1 && item <= kItemPreset6) {
                // Presets change the working copy; the mark keeps its own curve until OK.
                sEtat.a = kPresets[item - kItemPreset1][0];
                sEtat.b = kPresets[item - kItemPreset1][1];
                RedessineItem(d, kItemCourbe);
            }
            break;
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);
    const Boolean ok = item == kItemOK;
    // The fields and controls must be read here, before they are disposed of and the dialog is
    // closed.
    if (ok) {
        LitTexteChampEdition(d, kItemTexte, marque->texte, (int32_t)sizeof marque->texte, &marque->style);
        marque->courbe1 = (uint16_t)sEtat.a;
        marque->courbe2 = (uint16_t)sEtat.b;
        for (int16_t k = 0; k < 3; k++)
            if (GetValeurItem(d, (int16_t)(kItemChoix1 + k)) == 1)
                marque->affichageTempo = k;
        marque->uniteTemps = UniteChoisie();
        SetTempoCentiemes(marque, (float)GetFloatChampEdition(d, kItemTempo));
        marque->optionTempo = GetValeurItem(d, kItemOption1) == 1 ? 1 : 0;
        marque->visible = GetValeurItem(d, kItemOption2) == 1 ? 1 : 0;
        marque->taille = GetShortPotard(d, kItemTaille);
        if (progressif) {
            marque->progressif = GetValeurItem(d, kItemProgressif) == 1 ? 1 : 0;
            // With the box unchecked, the stored start and end stay as they were.
            if (marque->progressif) {
                marque->debut = LitPosition(d, kItemDebutMesure);
                // Uses the start just stored, so the end is at least kDistanceMin ticks after it.
                marque->fin = FinChangementTempo(marque->debut, LitPosition(d, (int16_t)(kItemDebutMesure + 3)));
            }
        }
    }
    DisposeChampsEdition(d);
    FermeDialogue(&contexte);
    // Restored after closing, since the dialog's drawing procedures read sEtat while it is open.
    sEtat = englobant;
    // After Cancel, or without a score, nothing is refreshed. Otherwise the document window, if
    // there is one, is updated, then the score's chant and the time slider, which do not need a
    // document.
    if (ok && partition) {
        (void)rafraichit;
        if ((*partition)->document)
            MetAJourFenetreDocument(DocumentPane((*partition)->document), kMajContenu);
        InvalideChantPartition(partition);
        MetAJourTimeSlider(partition);
    }
    return ok;
}
