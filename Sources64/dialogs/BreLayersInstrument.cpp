/*
 * Runs two modal dialogs that edit an instrument record and return true on OK. The first keeps a
 * block of the record's fields, fills its controls from the record and, for a sound test, applies
 * the controls to a temporary copy; OK reads the controls into the record, any other end writes
 * the block back. The second copies the layers' points into one static structure, which the
 * coordinate, hit-test, drag and drawing functions share. Its points go back to the instrument on
 * OK. That structure must be filled before the drawing procedure is installed, and its layer count
 * returns to 0 at closing.
 */
#include "BreLayersInstrument.h"

#include "BrEEditeFxGraphes.h"
#include "BreAudition.h"
#include "BreCurseurs.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreRessources.h"
#include "BreRotatif.h"
#include "BreUserPanes.h"
#include "Dialogs.h"
#include "Memory.h"
#include "SINSTRUM.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "TextState.h"
#include "DrawText.h"
#include "BreSouris.h"
#include "SSELDGIT.h"
#include "TemplatesSon.h"

#include <cstring>

namespace {

// The filter items run from 8 to 27 without a gap, five to a filter; Item and the range test of
// the dialog loop both compute with that layout, so a new item must not be put in between.
enum {
    kItemOKCouches = 1,
    kItemAnnuleCouches = 2,
    kItemEcouteDouce = 3,
    kItemEcouteDure = 4,
    kItemDebutFondu = 5,
    kItemFinFondu = 6,
    kItemSeparation = 7,
    kItemPremierFiltre = 8, // per filter: low-pass, high-pass, amount, cutoff, resonance
    kItemsParFiltre = 5,
    kNbFiltres = 4,
    kNoteAudition = 48,
    kDureeAudition = 40320, // a quarter note
    kCurseurFleche = 0,
};

// The settings the dialog edits, kept to be put back on Cancel.
struct BlocCouches {
    // The array sizes here also set the lengths of the copies in Garde and Remet, so they must
    // match the record's own fields.
    uint16_t valeursModele[6];
    uint8_t octetModele;
    uint8_t variantesVelocite;
    FiltreVarianteInstrument filtresDoux[2];
    FiltreVarianteInstrument filtresDurs[2];
};

// Called before the dialog opens. A field added to the block has to be copied here and in Remet,
// or Cancel would not bring it back.
void Garde(const Instrument *i, BlocCouches *b)
{
    memcpy(b->valeursModele, i->modele.valeursModele, sizeof b->valeursModele);
    b->octetModele = i->modele.octetModele;
    b->variantesVelocite = i->variantesVelocite;
    memcpy(b->filtresDoux, i->filtresDoux, sizeof b->filtresDoux);
    memcpy(b->filtresDurs, i->filtresDurs, sizeof b->filtresDurs);
}

// The mirror of Garde, run when the dialog ends by anything but OK.
void Remet(Instrument *i, const BlocCouches *b)
{
    memcpy(i->modele.valeursModele, b->valeursModele, sizeof b->valeursModele);
    i->modele.octetModele = b->octetModele;
    i->variantesVelocite = b->variantesVelocite;
    memcpy(i->filtresDoux, b->filtresDoux, sizeof b->filtresDoux);
    memcpy(i->filtresDurs, b->filtresDurs, sizeof b->filtresDurs);
}

// Filters 1 and 2 make the soft variant, 3 and 4 the hard one.
FiltreVarianteInstrument *Filtre(Instrument *i, int k) { return k < 2 ? &i->filtresDoux[k] : &i->filtresDurs[k - 2]; }

// Item number of control rang (0 to 4) of filter k (0 to 3): Item(2, 3) is 8 + 2 * 5 + 3 = 21, the
// cutoff of the third filter.
int16_t Item(int k, int rang) { return (int16_t)(kItemPremierFiltre + k * kItemsParFiltre + rang); }

// Draws at once into the current port. The dialog loop calls it with enfonce true before the note
// and false after it, so the button looks pressed while the note plays.
void DessineEcoute(DialogPtr d, int16_t item, Boolean enfonce)
{
    Rect r;
    GetRectItem(d, item, &r);
    DessineBoutonTexte(d, &r, GetIndChaineUTF(kListeCouchesInstrument, item == kItemEcouteDouce ? 1 : 2), enfonce,
                       false, kBoutonNormal);
}

// The form a user item's procedure takes: it has no pressed state to give, so an update draws the
// button released.
void DessineItemEcoute(DialogPtr d, int16_t item) { DessineEcoute(d, item, false); }

} // namespace

// Overwrites the split and the fade whatever they held, so it belongs on a copy. The fade stays
// one step wide: 126 to 127 with the split at 127 for the soft layer, 0 to 1 with the split at 0
// for the hard one.
void ForceCoucheAudition(Instrument *instrument, Boolean coucheDouce)
{
    if (!instrument)
        return;
    uint16_t *v = instrument->modele.valeursModele;
    v[kValeurSeparation] = coucheDouce ? 127 : 0;
    v[kValeurDebutFondu] = coucheDouce ? 126 : 0;
    v[kValeurFinFondu] = coucheDouce ? 127 : 1;
    instrument->modele.octetModele = 1;
    instrument->variantesVelocite = 1;
}

// Used both for OK and for the audition copy. It reads the live controls, so the dialog must still
// be open and its knobs installed.
void AppliqueDialogueCouches(DialogPtr d, Instrument *instrument)
{
    if (!d || !instrument)
        return;
    uint16_t *v = instrument->modele.valeursModele;
    v[kValeurDebutFondu] = (uint16_t)GetNombreItem(d, kItemDebutFondu);
    v[kValeurFinFondu] = (uint16_t)GetNombreItem(d, kItemFinFondu);
    v[kValeurSeparation] = (uint16_t)GetNombreItem(d, kItemSeparation);
    for (int k = 0; k < kNbFiltres; k++) {
        FiltreVarianteInstrument *f = Filtre(instrument, k);
        // Reading the high-pass button is enough: SetGroupeRadio keeps exactly one of the pair
        // set, so 0 here means low-pass.
        f->type = GetValeurItem(d, Item(k, 1)) ? 1 : 0;
        f->mix = (float)GetShortRotatif(d, Item(k, 2));
        // This knob counts in tenths: position 25 is stored as 2.5, and the opening code turns 2.5
        // back into 25.
        f->rapport = (float)GetShortRotatif(d, Item(k, 3)) * 0.1f;
        f->resonance = (float)GetShortRotatif(d, Item(k, 4));
    }
}

Boolean DialogueCouchesInstrument(Instrument *instrument)
{
    if (!instrument)
        return false;
    BlocCouches garde;
    // Taken before anything can write to the instrument, so that Remet has the state the caller
    // passed in.
    Garde(instrument, &garde);
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueCouchesInstrument, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuleCouches);
    SetCurseur(kCurseurFleche);
    for (int k = 0; k < kNbFiltres; k++) {
        const FiltreVarianteInstrument *f = Filtre(instrument, k);
        // Knobs take whole numbers: mix and resonance go in without their fraction, rapport is
        // multiplied by 10 first to keep one decimal.
        InstalleRotatifItem(d, Item(k, 2), (int16_t)f->mix);
        InstalleRotatifItem(d, Item(k, 3), (int16_t)(f->rapport * 10.0f));
        InstalleRotatifItem(d, Item(k, 4), (int16_t)f->resonance);
        SetGroupeRadio(d, Item(k, 0), Item(k, 1), f->type ? Item(k, 1) : Item(k, 0));
    }
    DefAfficheItemSurvol(d, kItemEcouteDouce, (ControlUserItemProcPtr)DessineItemEcoute);
    DefAfficheItemSurvol(d, kItemEcouteDure, (ControlUserItemProcPtr)DessineItemEcoute);
    const uint16_t *v = instrument->modele.valeursModele;
    SetNombreItem(d, kItemDebutFondu, (int16_t)v[kValeurDebutFondu]);
    SetNombreItem(d, kItemFinFondu, (int16_t)v[kValeurFinFondu]);
    SetNombreItem(d, kItemSeparation, (int16_t)v[kValeurSeparation]);

    // 0 is neither OK nor Cancel, so the loop is entered.
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOKCouches && item != kItemAnnuleCouches) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemEcouteDouce || item == kItemEcouteDure) {
            DessineEcoute(d, item, true);
            // The sound test works on a copy, so the values on screen can be heard while the
            // instrument itself waits for OK.
            Instrument *copie = (Instrument *)NewPtrMemClear(sizeof(Instrument), TELO_FOURCC('I', 'n', 's', 'A'));
            if (copie && CopieInstrument(instrument, copie, false)) {
                // The order matters: the dialog's values bring the filters to be heard, then the
                // split and fade are forced. The other way round, the dialog's own split would
                // replace the forced one.
                AppliqueDialogueCouches(d, copie);
                ForceCoucheAudition(copie, item == kItemEcouteDouce);
                // Played without following the mouse, and stopped before
                // the copy it sounds goes.
                JoueNoteAudition(copie, kNoteAudition, kDureeAudition, true);
                ArreteAuditionNote(true);
                LibereInstrument(copie);
            }
            // The record's memory was allocated here and is given back even when CopieInstrument
            // failed; LibereInstrument runs only after a copy that succeeded.
            if (copie)
                DisposePtrMem((Ptr)copie);
            DessineEcoute(d, item, false);
        } else if (item >= kItemPremierFiltre && item < kItemPremierFiltre + kNbFiltres * kItemsParFiltre) {
            // Undoes Item: item 19 gives (19 - 8) / 5 = 2 and a remainder of 1, the high-pass
            // button of the third filter.
            const int k = (item - kItemPremierFiltre) / kItemsParFiltre;
            const int rang = (item - kItemPremierFiltre) % kItemsParFiltre;
            // Ranks 2 to 4 are the knobs. They need nothing here, as their values are read when
            // the settings are applied.
            if (rang < 2)
                SetGroupeRadio(d, Item(k, 0), Item(k, 1), item);
        }
    }
    const Boolean ok = item == kItemOKCouches;
    // Done before FermeDialogue, since the controls are read from the open dialog.
    if (ok)
        AppliqueDialogueCouches(d, instrument);
    else
        Remet(instrument, &garde);
    FermeDialogue(&contexte);
    return ok;
}

// ---------------------------------------------------------------------------
// The layer diagram (dialog 1167)

namespace {

// kPortee is how far, in pixels along either axis, a click may be from a handle and still take it.
enum { kItemOKDiagramme = 1, kItemAnnuleDiagramme = 2, kPortee = 7, kValeurMax = 127 };

// The working values while the dialog is open.
struct Diagramme {
    int16_t n;
    int16_t debutX[kNbLayersDiagramme], debutY[kNbLayersDiagramme];
    int16_t finX[kNbLayersDiagramme], finY[kNbLayersDiagramme];
    // item is the whole user item, trace the plot inside it; sx and sy are pixels per unit of
    // value.
    Rect item, trace;
    float sx, sy;
};
// Static because the drawing procedure receives only a dialog and an item number. One diagram can
// therefore be open at a time.
Diagramme sDiagramme;

// Indexed by layer number, which is why the number of layers shown is capped at
// kNbLayersDiagramme.
const RGBColor kCouleursLayers[kNbLayersDiagramme] = {
    {0xFFFF, 0, 0}, {0, 0xFFFF, 0}, {0xFFFF, 0xFFFF, 0}, {0xFFFF, 0xFFFF, 0xFFFF}};
const RGBColor kCyan = {0, 0xFFFF, 0xFFFF};
const RGBColor kNoirTexte = {0, 0, 0};

int16_t XDiagramme(int16_t v) { return (int16_t)((float)sDiagramme.trace.left + (float)v * sDiagramme.sx); }
// Screen coordinates grow downwards, so the value is subtracted from the bottom: with bottom 200
// and sy 1.5, the value 40 lies at 140.
int16_t YDiagramme(int16_t v) { return (int16_t)((float)sDiagramme.trace.bottom - (float)v * sDiagramme.sy); }

// Clamps to 0..127 and drops the fraction: -3 gives 0, 12.9 gives 12, 300 gives 127.
int16_t Borne127(float v)
{
    if (!(v > 0.0f)) // NaN too
        return 0;
    return v >= (float)kValeurMax ? (int16_t)kValeurMax : (int16_t)v;
}

// The first layer's start sits at the plot's left edge, the last layer's
// end at its right edge, whatever their x values.
Point Poignee(int16_t k)
{
    const Diagramme &g = sDiagramme;
    // Two handles to a layer, even for the start and odd for the end: handle 5 is the end of layer
    // 2. The callers keep k within 0 to 2n - 1.
    const int16_t i = (int16_t)(k / 2);
    Point p;
    if (k % 2 == 0) {
        p.h = i == 0 ? g.trace.left : XDiagramme(g.debutX[i]);
        p.v = YDiagramme(g.debutY[i]);
    } else {
        p.h = i == g.n - 1 ? g.trace.right : XDiagramme(g.finX[i]);
        p.v = YDiagramme(g.finY[i]);
    }
    return p;
}

// Handle k follows the mouse; x never passes the neighbouring layer's
// facing point nor its own layer's other end.
void DeplacePoignee(int16_t k, Point souris)
{
    Diagramme &g = sDiagramme;
    const int16_t i = (int16_t)(k / 2);
    // The inverse of XDiagramme. The test on the scale avoids dividing by zero when the plot has
    // no width.
    int16_t x = g.sx > 0.0f ? Borne127((float)(souris.h - g.trace.left) / g.sx) : 0;
    const int16_t y = g.sy > 0.0f ? Borne127((float)(g.trace.bottom - souris.v) / g.sy) : 0;
    if (k % 2) {
        // The neighbour's limit comes first, the layer's own start second. With a start at 40 and
        // the next layer starting at 60, a mouse value of 90 gives 60 and one of 10 gives 40.
        if (i + 1 < g.n && x > g.debutX[i + 1])
            x = g.debutX[i + 1];
        g.finX[i] = x > g.debutX[i] ? x : g.debutX[i];
        g.finY[i] = y;
    } else {
        // The same limits mirrored: with the previous end at 30 and this end at 80, 10 becomes 30
        // and 100 becomes 80.
        if (i > 0 && x < g.finX[i - 1])
            x = g.finX[i - 1];
        g.debutX[i] = x < g.finX[i] ? x : g.finX[i];
        g.debutY[i] = y;
    }
}

// Draws immediately instead of waiting for an update, because the drag loop does not return to the
// event loop until the button is up.
void RedessineDiagramme(DialogPtr d)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(d));
    DessineDiagrammeLayers(d, kItemDiagrammeLayers);
    _SetPort(avant);
}

} // namespace

int16_t GetNbLayersDiagramme(void) { return sDiagramme.n; }

Boolean GetPoigneeLayer(int16_t k, Point *p)
{
    // With the diagram closed n is 0, so any k is refused.
    if (k < 0 || k >= 2 * sDiagramme.n || !p)
        return false;
    *p = Poignee(k);
    return true;
}

int16_t PoigneeLayerAuPoint(Point p)
{
    const int16_t n = sDiagramme.n;
    int16_t choisie = -1;
    int32_t meilleur = 0;
    for (int16_t k = 0; k < 2 * n; k++) {
        const Point q = Poignee(k);
        const int32_t dx = p.h - q.h, dy = p.v - q.v;
        // A handle is a candidate within a square of 15 by 15 pixels centred on it.
        if (dx > kPortee || dx < -kPortee || dy > kPortee || dy < -kPortee)
            continue;
        // Of two handles at one point, a click to its right takes the
        // later one and a click to its left the earlier one.
        const int32_t cout = ((dx < 0 ? -dx : dx) + (dy < 0 ? -dy : dy)) * (2 * n + 2) + (dx > 0 ? -k : k);
        // With n = 2 and handles 1 and 2 at one point, a click 3 pixels to the right costs 18 - 1
        // = 17 and 18 - 2 = 16, so handle 2 wins; 3 pixels to the left they cost 19 and 20 and
        // handle 1 wins. Equal costs keep the earlier handle.
        if (choisie < 0 || cout < meilleur) {
            choisie = k;
            meilleur = cout;
        }
    }
    return choisie;
}

// Ignores its arguments and draws from sDiagramme into the current port, so a caller outside the
// update path sets the port first, as RedessineDiagramme does.
void DessineDiagrammeLayers(DialogPtr, int16_t)
{
    const Diagramme &g = sDiagramme;
    // Keeps thick lines and handles inside the item; the former clip comes back once the drawing
    // is done.
    RgnHandle clip = SauveClipRect(&g.item);
    DessineGrilleFx(&g.item);
    for (int16_t i = 0; i < g.n; i++) {
        // Numbered squares of 14 pixels, 16 apart: the third one spans left + 34 to left + 48.
        const Rect pave = {(int16_t)(g.trace.top + 2), (int16_t)(g.trace.left + 16 * i + 2),
                           (int16_t)(g.trace.top + 16), (int16_t)(g.trace.left + 16 * i + 16)};
        RGBForeColor(&kCouleursLayers[i]);
        PaintRect(&pave);
        RGBForeColor(&kNoirTexte);
        TextFont(13);
        TextSize(14);
        TextFace(1);
        _MoveTo((int16_t)((pave.left + pave.right) / 2 - 4), (int16_t)(pave.bottom - 2));
        DrawChar((int16_t)('1' + i));
        TextFace(0);
    }
    for (int16_t i = 0; i < g.n; i++) {
        const Point debut = Poignee((int16_t)(2 * i)), fin = Poignee((int16_t)(2 * i + 1));
        RGBForeColor(&kCouleursLayers[i]);
        PenSize(4, 4);
        _MoveTo(debut.h, debut.v);
        _LineTo(fin.h, fin.v);
        PenNormal();
        if (i + 1 < g.n) {
            // The thin cyan line links this layer's end to the next one's start. PenNormal has to
            // come before it, or it would be 4 pixels thick too.
            const Point suivant = Poignee((int16_t)(2 * i + 2));
            RGBForeColor(&kCyan);
            _MoveTo(fin.h, fin.v);
            _LineTo(suivant.h, suivant.v);
        }
        // The fixed ends of the whole span (the first start, the last end)
        // take the plain handle.
        DessinePoigneeFx(debut.h, debut.v, i != 0, i != 0);
        DessinePoigneeFx(fin.h, fin.v, i != g.n - 1, i != g.n - 1);
    }
    RGBForeColor(&kNoirTexte);
    RestaureClip(clip);
    BackColor(GetCouleurFondStd());
}

Boolean DialogueLayersInstrument(Instrument *instrument)
{
    if (!instrument)
        return false;
    TrieZonesInstrument(&instrument->modele, 0, true, nullptr);
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueLayersInstrument, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuleDiagramme);
    SetCurseur(kCurseurFleche);
    Diagramme &g = sDiagramme;
    // Clears what an earlier opening left, the layer count included.
    g = Diagramme{};
    GetRectItem(d, kItemDiagrammeLayers, &g.item);
    g.trace = g.item;
    InsetRect(&g.trace, 8, 8);
    // The factor is 1/127, so a plot 254 pixels wide gives 2 pixels per unit and the value 127
    // falls on its right edge.
    g.sx = (float)(g.trace.right - g.trace.left) * 0.007874016f;
    g.sy = (float)(g.trace.bottom - g.trace.top) * 0.007874016f;
    g.n = ParcourtLayersInstrument(instrument);
    // Zones naming a layer past the record's four show the four it holds.
    if (g.n > kNbLayersDiagramme)
        g.n = kNbLayersDiagramme;
    for (int16_t i = 0; i < g.n; i++) {
        uint16_t v[4];
        GetParamLayer(instrument, i, &v[0], &v[1], &v[2], &v[3]);
        g.debutX[i] = Borne127(v[0]);
        g.debutY[i] = Borne127(v[1]);
        g.finX[i] = Borne127(v[2]);
        g.finY[i] = Borne127(v[3]);
    }
    // Installed once the points and scales are ready, since the procedure draws from them.
    DefAfficheItem(d, kItemDiagrammeLayers, (ControlUserItemProcPtr)DessineDiagrammeLayers);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOKDiagramme && item != kItemAnnuleDiagramme) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item != kItemDiagrammeLayers || g.n == 0)
            continue;
        // The handle is chosen once per click and kept until the button is released, even if the
        // mouse passes over another one.
        const int16_t k = PoigneeLayerAuPoint(souris);
        if (k < 0)
            continue;
        Point p = souris;
        // Applied before the first wait, so a click without any movement already brings the handle
        // to the mouse.
        DeplacePoignee(k, p);
        RedessineDiagramme(d);
        while (BoutonEncoreEnfonce()) {
            AttendMouvementSouris(&p);
            DeplacePoignee(k, p);
            RedessineDiagramme(d);
        }
    }
    const Boolean ok = item == kItemOKDiagramme;
    if (ok)
        for (int16_t i = 0; i < g.n; i++)
            SetParamLayer(instrument, i, (uint16_t)g.debutX[i], (uint16_t)g.debutY[i], (uint16_t)g.finX[i],
                          (uint16_t)g.finY[i]);
    FermeDialogue(&contexte);
    // With no layers left, GetPoigneeLayer and PoigneeLayerAuPoint find nothing after the dialog
    // has closed.
    g.n = 0;
    return ok;
}
