// The compact mixer palette.
#include "BreMixage.h"

#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListesClavier.h"
#include "BreMixageComplet.h"
#include "BrePalettes.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "BrePositionEntendue.h"
#include "BreSouris.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "ConfigNumerique.h"
#include "DrawText.h"
#include "EventTargets.h"
#include "SDESSIN.h"
#include "SIMAGES.h"
#include "Regions.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "Accessors.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "TimeManager.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

enum {
    kAideHorsLigne = 70,
    kAideVolume = 71,
    kAidePan = 72,
    kAideLigne = 73,
    kTailleBouton = 13,
    kImageBoutons = 1003,
    kZoneMorteMixage = 45
};

DescripteurPalette *sDescripteur = nullptr;
SDoc *sDocument = nullptr;
// Counts all the staves of the score, not only the mixer's, as found by the last Agence; a
// different count triggers a new layout.
int16_t sNbPorteesConnu = -1;
// One meter state per row, owned here and replaced by RealloueLignes; null when there are no rows
// or the allocation failed.
EtatLigneMixage *sLignes = nullptr;
int16_t sNbLignes = 0;
Rect sRectCompteur = {0, 0, 0, 0};
// Positive while a bar number is on screen. The header sets it to -1 after erasing itself and
// Rafraichit to 0 after erasing the counter, so that the next number is drawn.
int32_t sDerniereMesure = -1;
// The -1 lies outside the 0 to 127 of a real volume, so the next comparison in Rafraichit redraws
// the bar.
int16_t sVolumeDessine = -1;
Boolean sSurround = false;

const RGBColor kFond = {20000, 20000, 20000};
const RGBColor kTexteCompteur = {0, 65535, 32768};
const RGBColor kBlanc = {65535, 65535, 65535};
const RGBColor kNoir = {0, 0, 0};

// Takes 32 bits so that a sum is clamped before it is narrowed: 120 + 20 gives 127.
int16_t Borne(int32_t v) { return (int16_t)(v < 0 ? 0 : (v > 127 ? 127 : v)); }

Boolean SurroutSortie(void) { return (GetCodeCanauxSortie(nullptr) & 0x730) != 0; }

DialogPtr Dialogue(void) { return sDescripteur ? GetDialoguePalette(sDescripteur) : nullptr; }

PartitionHdl PartitionMontree(void) { return sDocument ? sDocument->partitionCourante : nullptr; }

// The mixer staff of row r, null past the end.
PorteeHdl PorteeDeLigne(PartitionHdl partition, int16_t r)
{
    if (!partition || r < 0)
        return nullptr;
    // Rows skip the staves that EstPorteeMixage refuses: if staff 1 of three is refused, row 1 is
    // staff 2. Callers walk the rows by raising r until this gives null.
    int16_t k = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = GetPortee(partition, i);
        if (!p || !EstPorteeMixage(p))
            continue;
        if (k++ == r)
            return p;
    }
    return nullptr;
}

// The value a knob of the kind shows for the staff.
int16_t ValeurBouton(PorteeHdl p, int16_t genre)
{
    PartitionHdl partition = (*p)->partition;
    // Without instruments there is no value to read: volume and pan then show 64, the middle, and
    // the fader 0.
    if (!partition || !(*partition)->instruments)
        return genre == kMixageFader ? 0 : 64;
    return LitValeurMixage(p, genre);
}

Rect RectLigne(const Rect &g, int16_t r)
{
    const int16_t haut = (int16_t)(g.top + kHauteurLigneMixage * r);
    return Rect{haut, g.left, (int16_t)(haut + kHauteurLigneMixage), g.right};
}

// The kind serves as column number: 0 starts at 48, where the name's clip ends, 1 at 61 and 2 at
// 74. Drawing, clicks, wheel and help all use this rectangle, so they stay aligned.
Rect RectBouton(const Rect &ligne, int16_t genre)
{
    const int16_t gauche = (int16_t)(ligne.left + 48 + 13 * genre);
    return Rect{ligne.top, gauche, (int16_t)(ligne.top + kTailleBouton), (int16_t)(gauche + kTailleBouton)};
}

// A small knob: frame f of picture 1003 (36 frames at a 14-pixel pitch),
// f = value x 35 / 127, shown through the knob's rectangle.
void DessineBouton(const Rect &r, int16_t valeur)
{
    const int16_t image = ImageBoutonMixage(Borne(valeur));
    RGBForeColor(&kNoir);
    RGBBackColor(&kBlanc);
    RgnHandle avant = NewRgn();
    GetClip(avant);
    RgnHandle zone = NewRgn();
    RectRgn(zone, &r);
    // The whole strip of frames is drawn below, so the clip hides all but the wanted one; the
    // intersection keeps the limits already in force.
    SectRgn(zone, avant, zone);
    SetClip(zone);
    EraseRect(&r);
    // Slides the strip left to bring the frame under the knob: value 64 gives frame 64 x 35 / 127
    // = 17, hence 238 pixels. The width of 504 is 36 frames x 14.
    const int16_t gauche = (int16_t)(r.left - 14 * image);
    const Rect cadre = {r.top, gauche, (int16_t)(r.top + 13), (int16_t)(gauche + 504)};
    DessineImage(&cadre, kImageBoutons, true, 100, 100);
    SetClip(avant);
    DisposeRgn(zone);
    DisposeRgn(avant);
    // Leaves the palette's grey as background for the erasing that follows; the foreground stays
    // black, so callers set their own colour again.
    RGBBackColor(&kFond);
}

void DessineCompteurMesures(void)
{
    PartitionHdl partition = PartitionMontree();
    if (!partition)
        return;
    const int32_t b = GetMesureLectureCourante() + 1;
    // Called on each refresh during playback, so it draws only when the bar changes; to force a
    // redraw, reset sDerniereMesure first.
    if (b == sDerniereMesure)
        return;
    sDerniereMesure = b;
    TextSize(9);
    RGBBackColor(&kFond);
    RGBForeColor(&kTexteCompteur);
    EraseRect(&sRectCompteur);
    char texte[32];
    snprintf(texte, sizeof texte, "%d/%d", (int)b, (int)(*partition)->nbMesures);
    DessineTexteRectPalette(sDescripteur, texte, (int32_t)strlen(texte), &sRectCompteur, teJustCenter);
    RGBForeColor(&kNoir);
}

} // namespace

// Moves the row's levels one step and, if they changed, redraws its bars in the current port,
// which must be the palette's. Two bars spread left and right from the middle; in surround, a and
// b take the upper half of the row, c and d the lower.
void DessineVuMetreMixage(int16_t r, int16_t a, int16_t b, int16_t c, int16_t d)
{
    if (!sLignes || r < 0 || r >= sNbLignes)
        return;
    EtatLigneMixage *e = &sLignes[r];
    if (!AvanceVuMetreMixage(e, TickCount(), a, b, c, d))
        return;
    DialogPtr dlg = Dialogue();
    if (!dlg)
        return;
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    const Rect R = RectLigne(g, r);
    const int16_t x0 = (int16_t)(R.left + (sSurround ? 135 : 122));
    // Taken from the state after the step, not from the arguments: a falling bar shows its
    // intermediate height.
    const int16_t niveaux[4] = {e->a, e->b, e->c, e->d};
    const int16_t nbBarres = sSurround ? 4 : 2;
    for (int16_t barre = 0; barre < nbBarres; barre++) {
        const int16_t n = SegmentsVuMetreMixage(niveaux[barre]);
        int16_t haut = (int16_t)(R.top + 1), bas = (int16_t)(R.bottom - 1);
        if (sSurround) {
            const int16_t milieu = (int16_t)((R.top + R.bottom) / 2);
            if (barre < 2)
                bas = milieu;
            else
                haut = milieu;
        }
        int32_t rouge = 0, vert = 65535;
        // The colour goes from green to yellow, then to red: red rises by 5000 a segment up to
        // 60000 at k = 12, then green falls by 20000 a segment, 45535 at k = 13 and 5535 at k =
        // 15.
        for (int16_t k = 0; k < kSegmentsVuMetreMixage; k++) {
            int16_t gauche;
            // Even bars grow leftwards from x0, odd ones rightwards from x0 + 6, in segments of 2
            // pixels on a pitch of 3.
            if (barre % 2 == 0)
                gauche = (int16_t)(x0 - 3 * k - 2);
            else
                gauche = (int16_t)(x0 + 6 + 3 * k);
            Rect s = {haut, gauche, bas, (int16_t)(gauche + 2)};
            // Unlit segments are painted black, which wipes those a falling level leaves behind.
            RGBColor couleur = kNoir;
            if (k < n)
                couleur = RGBColor{(uint16_t)rouge, (uint16_t)vert, 0};
            RGBForeColor(&couleur);
            PaintRect(&s);
            if (rouge <= 59999)
                rouge += 5000;
            else if (vert > 20000)
                vert -= 20000;
        }
    }
    RGBForeColor(&kNoir);
}

namespace {

void DessineVolumeGeneral(void)
{
    DialogPtr dlg = Dialogue();
    if (!dlg)
        return;
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    // Clic and TourneMolette compute this same rectangle for their hit tests: change the three
    // together.
    Rect barre = {(int16_t)(g.bottom - 8), (int16_t)(g.left + 4), (int16_t)(g.bottom - 4), (int16_t)(g.right - 4)};
    RGBForeColor(&kNoir);
    PaintRect(&barre);
    if (!sDocument) {
        sVolumeDessine = -1;
        return;
    }
    const int16_t v = Borne(GetVolumeSortieDocument(sDocument));
    Rect plein = barre;
    // A bar 128 pixels wide is filled over 64 for a volume of 64. ValeurBarreMixage does the
    // reverse with the same 128.
    plein.right = (int16_t)(barre.left + (barre.right - barre.left) * v / 128);
    const RGBColor vert = {0, 57344, 0};
    RGBForeColor(&vert);
    PaintRect(&plein);
    RGBForeColor(&kNoir);
    // Kept so that Rafraichit notices a volume changed elsewhere.
    sVolumeDessine = v;
}

void DessineLigne(const Rect &g, PorteeHdl p, int16_t r)
{
    const Rect R = RectLigne(g, r);
    RGBBackColor(&kFond);
    EraseRect(&R);
    RGBForeColor(&kBlanc);
    char nom[512] = "";
    GetNomTrancheMixage(p, nom, sizeof nom);
    Rect clip = {R.top, R.left, R.bottom, (int16_t)(R.left + 48)};
    // A row whose staff shares its instrument with another row moves with
    // it: a bar of the instrument's colour before the name on each.
    RGBColor lien;
    int16_t xNom = R.left;
    if (GetCouleurInstrumentPartage(p, &lien)) {
        const Rect barre = {(int16_t)(R.top + 2), R.left, (int16_t)(R.bottom - 1), (int16_t)(R.left + 3)};
        RGBForeColor(&lien);
        PaintRect(&barre);
        RGBForeColor(&kBlanc);
        xNom = (int16_t)(R.left + 5);
    }
    RgnHandle avant = NewRgn();
    GetClip(avant);
    // Keeps a long name from running over the knobs, which start at 48.
    ClipRect(&clip);
    _MoveTo(xNom, (int16_t)(R.bottom - 3));
    _DrawText(nom, 0, (int16_t)strlen(nom));
    SetClip(avant);
    DisposeRgn(avant);
    DessineBouton(RectBouton(R, kMixageVolume), ValeurBouton(p, kMixageVolume));
    DessineBouton(RectBouton(R, kMixagePan), ValeurBouton(p, kMixagePan));
    if (sSurround)
        DessineBouton(RectBouton(R, kMixageFader), ValeurBouton(p, kMixageFader));
    if (r < sNbLignes) {
        // The row has just been erased, but AvanceVuMetreMixage reports only changes; -1 differs
        // from the 0 passed next, so the black segments are drawn in full.
        sLignes[r].a = sLignes[r].b = sLignes[r].c = sLignes[r].d = -1;
        DessineVuMetreMixage(r, 0, 0, 0, 0);
    }
}

void DessineLignes(WindowRecord *fenetre, int16_t)
{
    DialogPtr dlg = (DialogPtr)fenetre;
    if (!dlg)
        return;
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    TextSize(9);
    RGBBackColor(&kFond);
    if (PartitionHdl partition = PartitionMontree()) {
        Rect haut = g;
        // Rows get the area above the master bar; each erases its own band before drawing, and the
        // strip of the bar is erased just before DessineVolumeGeneral.
        haut.bottom = (int16_t)(g.bottom - kHauteurBarreMixage);
        EraseRect(&haut);
        for (int16_t r = 0;; r++) {
            PorteeHdl p = PorteeDeLigne(partition, r);
            if (!p)
                break;
            DessineLigne(g, p, r);
        }
        Rect bas = g;
        bas.top = haut.bottom;
        EraseRect(&bas);
    } else {
        EraseRect(&g);
    }
    DessineVolumeGeneral();
}

void DessineEntete(WindowRecord *fenetre, int16_t)
{
    DialogPtr dlg = (DialogPtr)fenetre;
    if (!dlg)
        return;
    Rect h;
    GetRectItem(dlg, kItemMixageEntete, &h);
    TextSize(9);
    RGBBackColor(&kFond);
    EraseRect(&h);
    RGBForeColor(&kBlanc);
    const int16_t y = (int16_t)(h.bottom - 2), x = h.left;
    _MoveTo((int16_t)(x + 44), y);
    _DrawText("V", 0, 1);
    _MoveTo((int16_t)(x + 62), y);
    _DrawText("P", 0, 1);
    // A double-headed vertical arrow over the third knob column, which exists only in surround.
    if (sSurround) {
        _MoveTo((int16_t)(x + 80), h.top);
        _LineTo((int16_t)(x + 80), y);
        _MoveTo((int16_t)(x + 78), (int16_t)(h.top + 2));
        _LineTo((int16_t)(x + 80), h.top);
        _LineTo((int16_t)(x + 82), (int16_t)(h.top + 2));
        _MoveTo((int16_t)(x + 78), (int16_t)(y - 2));
        _LineTo((int16_t)(x + 80), y);
        _LineTo((int16_t)(x + 82), (int16_t)(y - 2));
    }
    // The 13 pixels of difference are the width of the extra knob; DessineVuMetreMixage shifts its
    // bars by the same amount (122 or 135).
    _MoveTo((int16_t)(x + (sSurround ? 95 : 82)), y);
    _DrawText("L", 0, 1);
    _MoveTo((int16_t)(x + (sSurround ? 179 : 166)), y);
    _DrawText("R", 0, 1);
    RGBForeColor(&kNoir);
    // The counter was erased with the header, so it is forgotten here and drawn again only if this
    // document is playing.
    sDerniereMesure = -1;
    if (sDocument && sDocument == GetDocumentJoue())
        DessineCompteurMesures();
}

// Starts from zeroed states, without keeping the old levels; a count of 0 just frees. If the
// allocation fails, sNbLignes is 0 and rows are drawn without meters. Pointers from
// GetEtatLigneMixage are dead after this.
void RealloueLignes(int16_t n)
{
    free(sLignes);
    sLignes = n > 0 ? (EtatLigneMixage *)calloc((size_t)n, sizeof(EtatLigneMixage)) : nullptr;
    sNbLignes = sLignes ? n : 0;
}

// Attaches the palette to a document and fits the window to its number of rows. sSurround must be
// up to date before the call, since it decides the width.
void Agence(SDoc *doc, DialogPtr dlg)
{
    sVolumeDessine = -1;
    const int16_t h1 = EstItemVisible(dlg, kItemMixageTitre) ? 10 : 0;
    sDocument = doc;
    int16_t n = 0;
    if (doc && doc->partitionCourante) {
        sNbPorteesConnu = (*doc->partitionCourante)->nbPortees;
        n = CompteMixageStaves(doc->partitionCourante);
    }
    Rect h;
    GetRectItem(dlg, kItemMixageEntete, &h);
    const int16_t hh = (int16_t)(h.bottom - h.top);
    int16_t W = 0, H = 0;
    TailleMixage(n, hh, h1, sSurround, &W, &H);
    WindowPtr fenetre = (WindowPtr)dlg;
    const Rect port = fenetre->port.portRect;
    // Items and window change only when the size differs; otherwise the rectangles in place are
    // still right.
    if (port.right - port.left != W || port.bottom - port.top != H) {
        if (h1) {
            Rect t = {0, 0, 10, W};
            SetRectItem(dlg, kItemMixageTitre, &t);
        }
        Rect e = {h1, 0, (int16_t)(h1 + hh), W};
        SetRectItem(dlg, kItemMixageEntete, &e);
        Rect g = {(int16_t)(h1 + hh), 0, H, W};
        SetRectItem(dlg, kItemMixageLignes, &g);
        SizeWindow(fenetre, W, H, true);
    }
    // Read again because the header may just have been moved. The counter takes its first 43
    // pixels, just short of the "V" drawn at 44.
    GetRectItem(dlg, kItemMixageEntete, &h);
    sRectCompteur = Rect{h.top, h.left, h.bottom, (int16_t)(h.left + 43)};
    // Comes before the repaint asked for below, which draws the rows and resets their meters.
    RealloueLignes(n);
    InvalWindowRect(fenetre, &fenetre->port.portRect);
}

// The wheel over a knob turns it a step a notch, as in the full mixer;
// over the master bar it moves the output volume; elsewhere it does what
// it does in any dialog.
OSStatus TourneMolette(DialogPtr dlg, int32_t delta, Point ou);

OSStatus MoletteMixage(int32_t delta, Point ou, DialogPtr dlg)
{
    // This result sends the event on to the ordinary dialog handling in GereMolette.
    if (!dlg || delta == 0 || !sDocument)
        return eventNotHandledErr;
    // The wheel comes from the event dispatch: the palette's port is made
    // current for the knobs and the bar redrawn.
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(CarboniseGetDialogPort(dlg));
    // GlobalToLocal converts for the current port, so it has to follow the _SetPort above.
    GlobalToLocal(&ou);
    const OSStatus pris = TourneMolette(dlg, delta, ou);
    _SetPort(avant);
    return pris;
}

// Expects `ou` in the palette's local coordinates. It answers noErr only when a knob or the master
// bar took the notch.
OSStatus TourneMolette(DialogPtr dlg, int32_t delta, Point ou)
{
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    PorteeHdl portee = nullptr;
    const int16_t r = LigneMixageSousPoint(ou, &portee);
    if (r >= 0 && portee) {
        const Rect R = RectLigne(g, r);
        for (int16_t genre = kMixageVolume; genre <= (sSurround ? kMixageFader : kMixagePan); genre++) {
            const Rect b = RectBouton(R, genre);
            if (!_PtInRect(ou, &b))
                continue;
            PartitionHdl partition = (*portee)->partition;
            // Clamped at the ends: 126 with a delta of 3 gives 127.
            const int16_t v = Borne(ValeurBouton(portee, genre) + delta);
            SetValeurMixagePortee(partition, portee, genre, v, false);
            (*portee)->mixagePortee[genre == kMixagePan ? 0 : (genre == kMixageFader ? 1 : 2)] = v;
            MarquePorteeModifiee(portee);
            RedessineBoutonMixage(partition, portee, genre, v);
            MetAJourVolumeMixage(partition, portee, genre, v);
            MarqueDocumentModifie(sDocument, 1);
            return noErr;
        }
        // On a row but beside its knobs: left to the dialog, without testing the master bar.
        return eventNotHandledErr;
    }
    const Rect barre = {(int16_t)(g.bottom - 8), (int16_t)(g.left + 4), (int16_t)(g.bottom - 4), (int16_t)(g.right - 4)};
    if (!_PtInRect(ou, &barre))
        return eventNotHandledErr;
    const int16_t v = Borne(GetVolumeSortieDocument(sDocument) + delta);
    // At the end of the range nothing changes and the document is not marked modified, yet the
    // notch is still consumed.
    if (v != GetVolumeSortieDocument(sDocument)) {
        SetVolumeSortieDocument(sDocument, v);
        AppliqueVolumeJoue(sDocument);
        AppliqueVolumePostTraitement(sDocument);
        MetAJourVolumeMixage(sDocument->partitionCourante, nullptr, kMixageVolume, v);
        MarqueDocumentModifie(sDocument, 1);
        DessineVolumeGeneral();
    }
    return noErr;
}

// `donnees` is the dialog passed at installation. What the mixer does not take goes to the
// standard dialog handler.
OSStatus GereMolette(EventRef evenement, Collection parametres, void *donnees)
{
    int32_t delta = 0;
    Point ou = {0, 0};
    LitMoletteEvenement(parametres, &delta, &ou);
    if (MoletteMixage(delta, ou, (DialogPtr)donnees) == noErr)
        return noErr;
    return TraiteMoletteDialogue(evenement, parametres, donnees);
}

// The window whose wheel handler is installed: the palette's dialog, once
// shown (after its plain dialog wheel was set up).
DialogPtr sMolette = nullptr;

// Called at each refresh, since the palette's own handler may not be there yet; once installed,
// the first test returns at once, and after a failure the next refresh tries again.
void InstalleMolette(DialogPtr dlg)
{
    // Not before the palette's own (which would replace this one).
    if (sMolette == dlg || !sDescripteur || !sDescripteur->suiviMolette)
        return;
    WindowPtr fenetre = GetDialogWindow(dlg);
    Collection cible = fenetre ? GetWindowEventTarget(fenetre) : nullptr;
    if (!cible)
        return;
    // In Carbon, class 'mous' with kind 10 is the mouse wheel event.
    static const EventTypeSpec kMolette = {TELO_FOURCC('m', 'o', 'u', 's'), 10};
    EventHandlerRef ref = nullptr;
    if (InstallEventHandler(cible, GereMolette, 1, &kMolette, dlg, &ref) == noErr)
        sMolette = dlg;
}

// Sets only the drawing and the counter's place; the rows come when VerifieDocument or Rafraichit
// finds a document and calls Agence.
void Init(DialogPtr dlg)
{
    sSurround = SurroutSortie();
    if (!dlg)
        return;
    DefAfficheItem(dlg, kItemMixageLignes, DessineLignes);
    DefAfficheItem(dlg, kItemMixageEntete, DessineEntete);
    Rect h;
    GetRectItem(dlg, kItemMixageEntete, &h);
    sRectCompteur = Rect{h.top, h.left, h.bottom, (int16_t)(h.left + 43)};
}

// Forgets the window and the document, so that the next opening installs the wheel handler on its
// new dialog and lays out again.
void Ferme(DialogPtr)
{
    sMolette = nullptr;
    sDocument = nullptr;
    sNbPorteesConnu = -1;
    RealloueLignes(0);
}

void VerifieDocument(DialogPtr dlg)
{
    if (!dlg)
        return;
    SDoc *doc = GetFrontDocument();
    // Nothing to do for the same document with the same number of staves, or without a score.
    // Unlike Rafraichit, this also follows the change to no document at all.
    if (doc == sDocument && (!doc || !doc->partitionCourante || (*doc->partitionCourante)->nbPortees == sNbPorteesConnu))
        return;
    Agence(doc, dlg);
    sDerniereMesure = 0;
}

// Brings the palette in line with the front document, the output's channels, the playback and the
// volume, in that order: the layout must be right before any row is drawn. The port must be the
// palette's.
void Rafraichit(DialogPtr dlg)
{
    if (!dlg)
        return;
    InstalleMolette(dlg);
    SDoc *doc = GetFrontDocument();
    const Boolean surround = SurroutSortie();
    if (doc && (doc != sDocument || surround != sSurround ||
                (doc->partitionCourante && (*doc->partitionCourante)->nbPortees != sNbPorteesConnu))) {
        sSurround = surround;
        Agence(doc, dlg);
    }
    if (!sDocument) {
        DessineVolumeGeneral();
        return;
    }
    PartitionHdl partition = PartitionMontree();
    // The test above needs a front document; this one catches staves added or removed in the
    // document shown when there is none in front.
    if (partition && (*partition)->nbPortees != sNbPorteesConnu)
        Agence(sDocument, dlg);
    partition = PartitionMontree();
    if (sDocument == GetDocumentJoue()) {
        for (int16_t r = 0; r < sNbLignes; r++) {
            PorteeHdl p = PorteeDeLigne(partition, r);
            if (!p)
                break;
            int16_t v[4] = {0, 0, 0, 0};
            GetNiveauxLectureDocument(p, v);
            DessineVuMetreMixage(r, v[0], v[1], v[2], v[3]);
        }
        DessineCompteurMesures();
    } else {
        // Zero levels let the meters sink gradually over the refreshes after playback stops,
        // rather than vanish.
        for (int16_t r = 0; r < sNbLignes; r++)
            DessineVuMetreMixage(r, 0, 0, 0, 0);
        // Done once: the 0 stored after erasing stops the next refresh from doing it again.
        if (sDerniereMesure > 0) {
            RGBBackColor(&kFond);
            EraseRect(&sRectCompteur);
            sDerniereMesure = 0;
        }
    }
    if (Borne(GetVolumeSortieDocument(sDocument)) != sVolumeDessine)
        DessineVolumeGeneral();
}

// Drags a knob: every move sets S's instrument (and the staves that follow
// it) and S's own value.
void SuitBouton(DialogPtr dlg, PorteeHdl p, int16_t r, int16_t genre)
{
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    const Rect bouton = RectBouton(RectLigne(g, r), genre);
    PartitionHdl partition = (*p)->partition;
    // -1 marks "nothing yet" for both; `quart` is handed back to ValeurBoutonMixage at each move,
    // so it must live outside the loop.
    int16_t quart = -1, derniere = -1;
    // Chosen off any real position, so the first pass is treated as a move.
    Point avant = {-32768, -32768};
    do {
        Point souris;
        GetMouse(&souris);
        if (souris.h == avant.h && souris.v == avant.v) {
            RafraichitToutesPalettes();
            // In a do-while, continue goes to the condition, so the button is still tested when
            // the mouse is at rest.
            continue;
        }
        avant = souris;
        const int16_t v = ValeurBoutonMixage(&bouton, souris, kZoneMorteMixage, &quart);
        if (v == derniere)
            continue;
        derniere = v;
        SetValeurMixagePortee(partition, p, genre, v, false);
        (*p)->mixagePortee[genre == kMixagePan ? 0 : (genre == kMixageFader ? 1 : 2)] = v;
        MarquePorteeModifiee(p);
        RedessineBoutonMixage(partition, p, genre, v);
        MetAJourVolumeMixage(partition, p, genre, v);
    } while (BoutonEncoreEnfonce()); // asleep while the knob is held still
    // Once after release, not at each move.
    if (sDocument)
        MarqueDocumentModifie(sDocument, 1);
}

// Tries the knobs of the row, then the rest of the row, which drags the palette itself, and below
// the rows the master volume bar.
void Clic(DialogPtr dlg, int16_t)
{
    if (!dlg)
        return;
    Point p;
    GetMouse(&p);
    PorteeHdl portee = nullptr;
    const int16_t r = LigneMixageSousPoint(p, &portee);
    if (r >= 0) {
        Rect g;
        GetRectItem(dlg, kItemMixageLignes, &g);
        const Rect R = RectLigne(g, r);
        for (int16_t genre = kMixageVolume; genre <= (sSurround ? kMixageFader : kMixagePan); genre++) {
            const Rect b = RectBouton(R, genre);
            if (_PtInRect(p, &b)) {
                SuitBouton(dlg, portee, r, genre);
                return;
            }
        }
        DeplacePalette(sDescripteur);
        return;
    }
    if (!sDocument)
        return;
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    const Rect barre = {(int16_t)(g.bottom - 8), (int16_t)(g.left + 4), (int16_t)(g.bottom - 4), (int16_t)(g.right - 4)};
    if (!_PtInRect(p, &barre))
        return;
    // Follows only the horizontal position: the pointer may leave the bar, and ValeurBarreMixage
    // holds the value between 0 and 127.
    do {
        RafraichitToutesPalettes();
        GetMouse(&p);
        const int16_t v = ValeurBarreMixage(barre.left, barre.right, p.h);
        if (v != GetVolumeSortieDocument(sDocument)) {
            SetVolumeSortieDocument(sDocument, v);
            AppliqueVolumeJoue(sDocument);
            AppliqueVolumePostTraitement(sDocument);
            MetAJourVolumeMixage(sDocument->partitionCourante, nullptr, kMixageVolume, v);
            MarqueDocumentModifie(sDocument, 1);
            DessineVolumeGeneral();
        }
    } while (BoutonEncoreEnfonce()); // asleep while the bar is held still
}

// Anywhere in a row outside the volume and pan knobs, the fader included, gives the help of the
// row.
void Aide(DialogPtr dlg, int16_t)
{
    if (!dlg)
        return;
    Point p;
    GetMouse(&p);
    PorteeHdl portee = nullptr;
    const int16_t r = LigneMixageSousPoint(p, &portee);
    if (r < 0) {
        AfficheAideItem(kAideHorsLigne);
        return;
    }
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    const Rect R = RectLigne(g, r);
    const Rect v = RectBouton(R, kMixageVolume), pan = RectBouton(R, kMixagePan);
    AfficheAideItem(_PtInRect(p, &v) ? kAideVolume : (_PtInRect(p, &pan) ? kAidePan : kAideLigne));
}

} // namespace

// Decides which staves have a row. Counting, drawing and hit testing all go through it, so that
// row numbers mean the same everywhere. A dependance of 6 or 8 excludes outright, 4 only with
// exclusionMixage at 1; after that the type decides.
Boolean EstPorteeMixage(PorteeHdl portee)
{
    if (!portee)
        return false;
    const Portee *p = *portee;
    const uint32_t d = p->dependance;
    if (d == 6 || d == 8 || (d == 4 && p->exclusionMixage == 1))
        return false;
    switch ((int)p->type) {
    case -1: case 0: case 2: case 3: case 7: case 8: case 9: case 10: case 11:
        return true;
    default:
        return false;
    }
}

int16_t CompteMixageStaves(PartitionHdl partition)
{
    if (!partition)
        return 0;
    int16_t n = 0;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (EstPorteeMixage(GetPortee(partition, i)))
            n++;
    return n;
}

// From frame 0 to 35: 0 gives 0, 64 gives 17, 127 gives 35. Clamping first keeps the frame inside
// the strip.
int16_t ImageBoutonMixage(int16_t valeur) { return (int16_t)(Borne(valeur) * 35 / 127); }

int16_t SegmentsVuMetreMixage(int16_t niveau)
{
    if (niveau <= 0)
        return 0;
    // A level of 15 lights nothing (240 / 241), 16 lights one segment, 120 lights 7, and 241 or
    // more all 16.
    const int32_t n = 16 * (int32_t)niveau / 241;
    return (int16_t)(n > 16 ? 16 : n);
}

// Levels rise at once and fall by 4 per tick. From 100 towards 50, three ticks later shows 88;
// towards 95 it stops at 95. True means that something must be redrawn.
Boolean AvanceVuMetreMixage(EtatLigneMixage *e, uint32_t maintenant, int16_t a, int16_t b, int16_t c, int16_t d)
{
    if (!e)
        return false;
    if (a == e->a && b == e->b && c == e->c && d == e->d) {
        // The time is kept current even without a change, or a later fall would count the whole
        // still period and drop at once.
        e->dernierTick = maintenant;
        return false;
    }
    // If the clock went back, the fall counts as a single tick.
    if (maintenant < e->dernierTick)
        e->dernierTick = maintenant - 1;
    const int64_t chute = ((int64_t)maintenant - e->dernierTick) * 4;
    int16_t *montres[4] = {&e->a, &e->b, &e->c, &e->d};
    const int16_t nouveaux[4] = {a, b, c, d};
    for (int i = 0; i < 4; i++) {
        int16_t &m = *montres[i];
        const int16_t v = nouveaux[i];
        if (v < m) {
            const int64_t pas = chute < (int64_t)(m - v) ? chute : (int64_t)(m - v);
            m = (int16_t)(m - pas);
        } else {
            m = v;
        }
    }
    e->dernierTick = maintenant;
    return true;
}

void TailleMixage(int16_t n, int16_t hh, int16_t h1, Boolean surround, int16_t *largeur, int16_t *hauteur)
{
    if (largeur)
        *largeur = surround ? kLargeurMixageSurround : kLargeurMixage;
    if (hauteur)
        *hauteur = (int16_t)(kHauteurLigneMixage * n + hh + h1 + kHauteurBarreMixage);
}

int16_t ValeurBarreMixage(int16_t gauche, int16_t droite, int16_t h)
{
    const int32_t largeur = droite - gauche;
    // Avoids dividing by zero. With a bar from 4 to 132, h = 68 gives 64 x 128 / 128 = 64.
    if (largeur <= 0)
        return 0;
    return Borne((int32_t)(h - gauche) * 128 / largeur);
}

void RedessineBoutonMixage(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur)
{
    DialogPtr dlg = Dialogue();
    if (!dlg || !portee || partition != PartitionMontree() || !EstPaletteOuverte(kPaletteMixage))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(sDescripteur);
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    // A staff of its own changes only its row. Otherwise the staves sharing its instrument move
    // too: with two staves on instrument 3, turning one knob redraws both, except a staff that is
    // autonomous.
    const Boolean propre = EstPorteeMixageAutonome(portee) || (*portee)->indexInstrument < 0;
    for (int16_t r = 0;; r++) {
        PorteeHdl t = PorteeDeLigne(partition, r);
        if (!t)
            break;
        const Boolean meme = propre ? t == portee
                                    : (t == portee || (!EstPorteeMixageAutonome(t) &&
                                                       (*t)->indexInstrument == (*portee)->indexInstrument));
        if (meme)
            DessineBouton(RectBouton(RectLigne(g, r), genre), valeur);
    }
    _SetPort(avant);
}

int16_t LigneMixageSousPoint(Point point, PorteeHdl *portee)
{
    if (portee)
        *portee = nullptr;
    DialogPtr dlg = Dialogue();
    PartitionHdl partition = PartitionMontree();
    if (!dlg || !partition)
        return -1;
    Rect g;
    GetRectItem(dlg, kItemMixageLignes, &g);
    // The top must be tested here: division truncates towards zero, so a point just above would
    // fall in row 0. The bottom is left to PorteeDeLigne, which gives null past the last row; that
    // is how the master bar answers -1.
    if (point.h < g.left || point.h >= g.right || point.v < g.top)
        return -1;
    const int16_t r = (int16_t)((point.v - g.top) / kHauteurLigneMixage);
    PorteeHdl p = PorteeDeLigne(partition, r);
    if (!p)
        return -1;
    if (portee)
        *portee = p;
    return r;
}

// After this call the palette holds no pointer to the document. The full mixer is told first,
// whichever document the compact one shows.
void OublieDocumentMixage(SDoc *doc)
{
    OublieDocumentMixageComplet(doc);
    if (!doc || doc != sDocument)
        return;
    sDocument = nullptr;
    sNbPorteesConnu = -1;
    RealloueLignes(0);
    if (DialogPtr dlg = Dialogue()) {
        WindowPtr f = (WindowPtr)dlg;
        InvalWindowRect(f, &f->port.portRect);
    }
}

SDoc *GetDocumentMixage(void) { return sDocument; }

const EtatLigneMixage *GetEtatLigneMixage(int16_t ligne)
{
    // Valid only until the next layout or closing, which frees the array.
    return sLignes && ligne >= 0 && ligne < sNbLignes ? &sLignes[ligne] : nullptr;
}

void MenuMixage(int16_t item) { CommandeMixage(item); }

void RafraichitMixage(void)
{
    if (DialogPtr dlg = EstPaletteOuverte(kPaletteMixage) ? Dialogue() : nullptr) {
        GrafPtr avant = nullptr;
        GetPort(&avant);
        // Rafraichit draws directly and relies on the current port, which this entry cannot
        // assume.
        _SetPort(CarboniseGetDialogPort(dlg));
        Rafraichit(dlg);
        _SetPort(avant);
    }
    RafraichitIconesMixageComplet();
}

void EnregistrePaletteMixage(void)
{
    // Until this has run, sDescripteur is null, so Dialogue() gives null and the public functions
    // find no window to draw in.
    sDescripteur = EnregistrePalette(kPaletteMixage, "Mixage", 0, 0, 0, 0, 0, Init, Rafraichit, Ferme, VerifieDocument,
                                     Clic, Aide, nullptr, nullptr, nullptr, nullptr);
}
