// The user palettes: registration, layout and drawing of the shortcut
// boards, clicks and help on shortcuts, the ghost drag that makes, moves
// and deletes them, their section of the layout file, the user-palette
// files and the commands of menus 140 and 155 to 158. Main thread only.
#include "BrePalettesUser.h"

#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreCurseurs.h"
#include "BreDialoguesFichiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreKeywordText.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteApparence.h"
#include "BrePaletteBarre.h"
#include "BrePaletteClef.h"
#include "BrePaletteDivers.h"
#include "BrePaletteDuree.h"
#include "BrePaletteDynamiques.h"
#include "BrePaletteEdite.h"
#include "BrePaletteEnregistre.h"
#include "BrePaletteGregorien.h"
#include "BrePaletteMenu.h"
#include "BrePaletteJoue.h"
#include "BrePaletteMarques.h"
#include "BrePaletteOttava.h"
#include "BrePaletteSilence.h"
#include "BrePaletteTablature.h"
#include "BreLanceur.h"
#include "BrePaletteMicrotonal.h"
#include "BrePalettes.h"
#include "BreDockSaisie.h"
#include "CompatAccessors.h"
#include "CursorMouse.h"
#include "DialogPlacement.h"
#include "EcransFenetres.h"
#include "FichiersImages.h"
#include "Light.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MouseKeys.h"
#include "ColorManager.h"
#include "WindowTracking.h"
#include "QuickDrawRecords.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SDESSIN.h"
#include "ExtendedTE.h"
#include "WindowProc.h"
#include "SkinBrushes.h"
#include "SIMAGES.h"
#include "Dialogs.h"
#include "SGRAPHIX.h"
#include "Shapes.h"
#include "TimeManager.h"
#include "Windows.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The section words are written around the blocks, but reading searches for kBloc directly and
// does not depend on them.
const char kSection[] = "DebutPalettesUser";
const char kFinSection[] = "FinPalettesUser";
const char kBloc[] = "DebutPaletteUser";
const char kFinBloc[] = "FinPaletteUser";
const char kDebutRaccourci[] = "DebutRaccourci";
const char kFinRaccourci[] = "FinRaccourci";
// The section of a full layout file. ChargePalettesUserFichier looks for it when the file holds no
// user block.
const char kAncienneSection[] = "DebugPalette";
const char kAncienneFin[] = "FinPalette";
const char kExtension[] = "use";
const char kNomPropose[] = "User Palette.pal";
const OSType kTypeFichier = TELO_FOURCC('P', 'a', 'l', 'U');
const OSType kTagRaccourcis = TELO_FOURCC('r', 'a', 'c', 'c');
const OSType kTagFond = TELO_FOURCC('f', 'o', 'n', 'd');
const char kNomFichierFond[] = "fonduserpalette.img";

enum {
    kMarge = 10,          // the drag strip when it shows
    kCoteVide = 32,       // a shortcut without an area
    kAimant = 3,          // snapping distance
    // Must stay larger than kAimant. SectRect needs a real overlap: a shortcut 3 pixels away
    // overlaps by 1 once widened by 4, but would merely touch if widened by 3, and that snap would
    // be missed.
    kVoisinage = 4,       // how near another shortcut must lie to snap to it
    kCurseurGlisse = 7,
    kTranslucence = 500,
    kFenetreSansCadre = 6,
    kAideVide = 110,      // help over the empty board
    kMotifFond = 1003,
    kTailleMot = 256,
    kMinimumFenetre = 32,
    kMinimumRetaille = 40,
    kZoneRetaille = 15
};

// Filled at registration or on the first PaletteNumero call. The descriptors come from the palette
// registry and are not freed here.
DescripteurPalette *sPalettes[kNbPalettesUtilisateur];
// A null handle is an empty table, and a non-null one holds at least one record once
// AjouteRaccourci has returned. Deleting the last record therefore frees the handle.
Handle sRaccourcis[kNbPalettesUtilisateur];
// The records of each table in use; its handle holds room for more, grown
// by halves, so that a file of many shortcuts reads in time linear in it.
int16_t sNbRaccourcis[kNbPalettesUtilisateur];
// In the local coordinates of palette sActif. Both are set together by ActiveRaccourci and handed
// out by GetRaccourciActif.
Rect sRectActif;
int16_t sActif = -1; // the user palette of the last shortcut clicked
// The common background image and its rendering, made on first use.
ObjetGraphique sFond;
// Rendered from sFond, so it has to go whenever the image changes; LibereFond drops both.
GrafPtr sRenduFond;

int16_t Largeur(const Rect &r) { return (int16_t)(r.right - r.left); }
int16_t Hauteur(const Rect &r) { return (int16_t)(r.bottom - r.top); }

Boolean IndexValide(int16_t index) { return index >= 0 && index < kNbPalettesUtilisateur; }

// Null and ordinary palettes give -1. GetNbRaccourcis turns that into a count of 0, so loops and
// range tests need no check of their own.
int16_t IndexDe(DescripteurPalette *p)
{
    if (!p || !EstIdPaletteUtilisateur(p->id))
        return -1;
    return IndexPaletteUtilisateur(p->id);
}

// May return null, for an index out of range or a palette that is not registered; callers test it.
DescripteurPalette *PaletteNumero(int16_t index)
{
    if (!IndexValide(index))
        return nullptr;
    if (!sPalettes[index])
        sPalettes[index] = GetPaletteParId((int16_t)(kPremierePaletteUtilisateur + index));
    return sPalettes[index];
}

// The pointer goes straight into the handle's block. It holds until the table grows, loses its
// last record or is cleared, so take a copy of the record before calling code that may edit the
// table.
Raccourci *Table(int16_t index)
{
    return IndexValide(index) && sRaccourcis[index] ? (Raccourci *)*sRaccourcis[index] : nullptr;
}

// The shortcut area's corner in the palette's local coordinates.
Point CoinZone(DescripteurPalette *p)
{
    Point coin = {0, 0};
    if (p && p->dialogue) {
        Rect r;
        GetRectItem(p->dialogue, kItemZoneRaccourcis, &r);
        coin.h = r.left;
        coin.v = r.top;
    }
    return coin;
}

// The area's rectangle and the palette's content in global coordinates.
Boolean ZoneGlobale(DescripteurPalette *p, Rect *zone)
{
    // On false the rectangle is left unset, so it must not be used without testing the result.
    if (!p || !p->dialogue)
        return false;
    Rect contenu;
    CarboniseGetGlobalContRectDialog(p->dialogue, &contenu);
    GetRectItem(p->dialogue, kItemZoneRaccourcis, zone);
    _OffsetRect(zone, contenu.left, contenu.top);
    return true;
}

void InvalideRect(DescripteurPalette *p, const Rect &r)
{
    if (p && p->dialogue)
        CarboniseInvalRectDialog(p->dialogue, &r);
}

void InvalideZone(DescripteurPalette *p)
{
    if (!p || !p->dialogue)
        return;
    Rect r;
    GetRectItem(p->dialogue, kItemZoneRaccourcis, &r);
    InvalideRect(p, r);
}

// The front-most open user palette whose window meets a global rectangle.
int16_t PaletteUserSousRect(const Rect &rect)
{
    // The list runs from front to back and the first hit is returned, so of two overlapping boards
    // the front one takes the drop, even if the rectangle covers more of the other.
    for (WindowPtr w = GetWindowList(); w; w = (WindowPtr)((WindowPeek)w)->nextWindow) {
        DescripteurPalette *p = GetPaletteDeFenetre(w);
        const int16_t index = IndexDe(p);
        if (index < 0 || !p->dialogue || !((WindowPeek)w)->visible)
            continue;
        Rect contenu, inter;
        CarboniseGetGlobalContRectDialog(p->dialogue, &contenu);
        if (SectRect(&contenu, &rect, &inter))
            return index;
    }
    return -1;
}

// Guards the ghost drag: with no board open there is nowhere to drop an item.
Boolean UnePaletteOuverte(void)
{
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++)
        if (PaletteNumero(i) && PaletteNumero(i)->dialogue)
            return true;
    return false;
}

// Drawing ------------------------------------------------------------------------------

void DessineZone(WindowRecord *fenetre, int16_t)
{
    DescripteurPalette *p = GetPaletteDeDialogue((DialogPtr)fenetre);
    if (!p || !p->dialogue)
        return;
    Rect zone;
    GetRectItem(p->dialogue, kItemZoneRaccourcis, &zone);
    // The clip is saved and narrowed to the area, so a shortcut placed partly outside does not
    // draw over the drag strip. It must be put back before leaving.
    RgnHandle clipAvant = NewRgn();
    GetClip(clipAvant);
    ClipRect(&zone);
    DessineFondImage(true, &sFond, &sRenduFond, kMotifFond, nullptr, zone.left, zone.top, &zone);
    const int16_t index = IndexDe(p);
    const int16_t nb = GetNbRaccourcis(index);
    // Shortcuts are drawn over the background in table order, so a later one covers an earlier one
    // where they overlap.
    for (int16_t n = 0; n < nb; n++) {
        Rect r;
        if (!RectRaccourci(p, n, &r))
            continue;
        // Fetched again on each turn, so that the pointer is not held across the drawing of an
        // item.
        const Raccourci *t = Table(index);
        DessineItemCible(t[n].fenCible, t[n].itemCible, &r, GetZoomPalette(p));
    }
    SetClip(clipAvant);
    DisposeRgn(clipAvant);
}

void DessinePoignee(WindowRecord *fenetre, int16_t item)
{
    // No handle is shown in light mode, in keeping with Retaille, which refuses to resize there.
    if (GetModeLight())
        return;
    DialogPtr d = (DialogPtr)fenetre;
    Rect r;
    GetRectItem(d, item, &r);
    DessineFondBoutonBiseau(&r);
}

// The layout for a window rectangle (global content).
void CalculeDispositionPaletteUser(DescripteurPalette *p, const Rect &fenetre)
{
    DialogPtr d = p ? p->dialogue : nullptr;
    if (!d)
        return;
    // Neither side goes below 16, so the area keeps a positive width even after the 10-pixel strip
    // is taken off.
    const int16_t largeur = std::max<int16_t>(16, Largeur(fenetre));
    const int16_t hauteur = std::max<int16_t>(16, Hauteur(fenetre));
    const Boolean barre = EstItemVisible(d, kItemBarrePalette);
    const int16_t marge = barre ? kMarge : 0;
    CarboniseSizeDialog(d, largeur, hauteur, true);
    if (barre)
        TailleItem(d, kItemBarrePalette, marge, hauteur);
    // With the strip shown, a 200 by 100 window gives an area of 190 by 100 starting at 10, and
    // the handle at (195, 95). Without the strip the area starts at 0 and is 200 wide.
    DeplaceItem(d, kItemZoneRaccourcis, marge, 0);
    TailleItem(d, kItemZoneRaccourcis, (int16_t)(largeur - marge), hauteur);
    DeplaceItem(d, kItemPoigneeUser, (int16_t)(largeur - 5), (int16_t)(hauteur - 5));
    // A rectangle off the screen, as after a monitor is removed, changes the size but does not
    // move the window.
    if (RectDansEcran(&fenetre))
        CarboniseMoveDialog(d, fenetre.left, fenetre.top, false);
    Rect tout = {0, 0, hauteur, largeur};
    CarboniseInvalRectDialog(d, &tout);
    // The size comes from the bounded values, so the record agrees with the window even when the
    // rectangle passed in was smaller.
    p->rectFenetre = Rect{fenetre.top, fenetre.left, (int16_t)(fenetre.top + hauteur),
                          (int16_t)(fenetre.left + largeur)};
    // The framework zooms a palette from its items' first rectangles and
    // its built size: both become this layout's at 100 %, so that a zoom
    // scales the board the user sized rather than the resource's.
    const int16_t zoom = GetZoomPalette(p);
    // Example: a board 300 high at zoom 150 is recorded as 200, and scaling 200 by 150 gives 300
    // again. The division drops fractions, so some sizes come back one pixel short.
    p->rectConstruit = Rect{0, 0, (int16_t)(hauteur * 100 / zoom), (int16_t)(largeur * 100 / zoom)};
    // The array is indexed by item number. It may be absent, and the second test keeps the loop
    // within the items the palette has.
    if (p->rectItems)
        for (int16_t n = kItemBarrePalette; n <= kItemZoneRaccourcis && n <= p->nbItems; n++) {
            Rect r;
            GetRectItem(d, n, &r);
            TeloMirrorRectInWindow(&r, d);
            p->rectItems[n] = Rect{(int16_t)(r.top * 100 / zoom), (int16_t)(r.left * 100 / zoom),
                                   (int16_t)(r.bottom * 100 / zoom), (int16_t)(r.right * 100 / zoom)};
        }
}

// The background image ------------------------------------------------------------

Boolean CheminFond(char *chemin, size_t taille)
{
    const char *reglages = GetDossierReglages();
    return reglages && (size_t)snprintf(chemin, taille, "%s%s", reglages, kNomFichierFond) < taille;
}

void LibereFond(void)
{
    // Clearing the whole object matters: a null donnees is how the rest of the code knows there is
    // no image.
    LibereOffscreen(&sRenduFond);
    LibereOffscreenGraphique(&sFond);
    LibereDonneesObjetGraphique(&sFond);
    memset(&sFond, 0, sizeof sFond);
}

// The file: the kind in one byte, the length of the data in four (little
// endian), then the data.
Boolean LitFichierFond(void)
{
    // The image in use is replaced after the new one has been read in full, so a missing or
    // damaged file leaves it in place.
    char chemin[kLongueurCheminMax];
    if (!CheminFond(chemin, sizeof chemin))
        return false;
    FILE *f = fopen(chemin, "rb");
    if (!f)
        return false;
    uint8_t entete[5];
    Boolean ok = fread(entete, 1, sizeof entete, f) == sizeof entete;
    // The low byte comes first: length bytes 00 01 00 00 make 256. EcritFichierFond writes them in
    // the same order.
    const uint32_t longueur = (uint32_t)entete[1] | (uint32_t)entete[2] << 8 | (uint32_t)entete[3] << 16 |
                              (uint32_t)entete[4] << 24;
    // A length is taken only when the file holds that many bytes after its
    // header: a damaged one never asks for more memory than its size.
    struct stat etat;
    // A 105-byte file may announce at most 100 bytes of data. The size is compared with the header
    // first because the subtraction is unsigned and would wrap on a shorter file.
    const Boolean tient = fstat(fileno(f), &etat) == 0 && etat.st_size >= (off_t)sizeof entete &&
                          (uint64_t)longueur <= (uint64_t)etat.st_size - sizeof entete;
    Handle donnees = nullptr;
    // A kind of 0 or an empty image is refused, and the upper bound keeps the length within a
    // positive signed 32-bit value.
    if (ok && tient && entete[0] != 0 && longueur > 0 && longueur < 0x7FFFFFFF)
        donnees = NewHandleMem((Size)longueur, kTagFond);
    ok = ok && donnees && fread(*donnees, 1, longueur, f) == longueur;
    fclose(f);
    if (!ok) {
        if (donnees)
            DisposeHandleMem(donnees);
        return false;
    }
    LibereFond();
    sFond.genre = entete[0];
    // The handle now belongs to sFond and is freed by LibereFond.
    sFond.donnees = donnees;
    return true;
}

Boolean EcritFichierFond(void)
{
    char chemin[kLongueurCheminMax];
    EcritureSure ecriture;
    // Nothing is opened when there is no path or no image, so an existing file is left untouched
    // in that case.
    FILE *f = CheminFond(chemin, sizeof chemin) && sFond.donnees ? OuvreEcritureSure(&ecriture, chemin) : nullptr;
    if (!f)
        return false;
    const uint32_t longueur = (uint32_t)GetHandleSize(sFond.donnees);
    const uint8_t entete[5] = {(uint8_t)sFond.genre, (uint8_t)longueur, (uint8_t)(longueur >> 8),
                               (uint8_t)(longueur >> 16), (uint8_t)(longueur >> 24)};
    Boolean ok = fwrite(entete, 1, sizeof entete, f) == sizeof entete;
    ok = ok && fwrite(*sFond.donnees, 1, longueur, f) == longueur;
    // The result of the writes goes along, so the finishing step knows whether the new file is
    // whole.
    return TermineEcritureSure(&ecriture, ok);
}

void RedessineZones(void)
{
    // Closed and unregistered palettes are passed over by InvalideZone itself.
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++)
        InvalideZone(PaletteNumero(i));
}

// Slots ------------------------------------------------------------------------------

void InitPaletteUser(DialogPtr dialogue)
{
    DescripteurPalette *p = GetPaletteDeDialogue(dialogue);
    const int16_t index = IndexDe(p);
    if (index < 0)
        return;
    DefAfficheItem(dialogue, kItemPoigneeUser, DessinePoignee);
    DefAfficheItem(dialogue, kItemZoneRaccourcis, DessineZone);
    // A reference, so the corrections below change the descriptor. A saved rectangle with left 128
    // and right 140 becomes 128 to 160; an empty or reversed one also ends at least 32 wide and
    // high.
    Rect &f = p->rectFenetre;
    if (f.right < f.left + kMinimumFenetre)
        f.right = (int16_t)(f.left + kMinimumFenetre);
    if (f.bottom < f.top + kMinimumFenetre)
        f.bottom = (int16_t)(f.top + kMinimumFenetre);
    // Titles count from 1 while names and file numbers count from 0: "Custom_0" shows as "#1".
    char titre[8];
    snprintf(titre, sizeof titre, "#%d", index + 1);
    SetWTitle(GetDialogWindow(dialogue), titre);
    // A copy, because the layout takes its rectangle by reference and rewrites p->rectFenetre.
    const Rect fenetre = f;
    CalculeDispositionPaletteUser(p, fenetre);
    // The first board to open reads the image; later ones find it already loaded.
    if (!sFond.donnees)
        LitFichierFond();
}

// The image is read again from its file when a palette opens after all
// were closed.
void LibereFondPalettesUser(DialogPtr dialogue)
{
    // The palette being closed can still have its dialog at this point, so it is left out of the
    // search. The image goes when no other board is open.
    DescripteurPalette *ferme = GetPaletteDeDialogue(dialogue);
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++)
        if (PaletteNumero(i) && PaletteNumero(i) != ferme && PaletteNumero(i)->dialogue)
            return;
    LibereFond();
}

// Runs the target of shortcut n of palette p.
void ActiveRaccourci(DescripteurPalette *p, int16_t n)
{
    const int16_t index = IndexDe(p);
    const Raccourci *t = Table(index);
    if (!t || n < 0 || n >= GetNbRaccourcis(index))
        return;
    // A copy, since the target's handler may change the table the pointer leads into.
    const Raccourci r = t[n];
    DescripteurPalette *cible = r.fenCible >= 0 ? GetPaletteParId(r.fenCible) : nullptr;
    ProcItemPalette itemHit = cible ? (ProcItemPalette)cible->slots[kSlotItemHit] : nullptr;
    if (!itemHit)
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // An open target gets its own port. For a closed one the board's port is used and the handler
    // receives a null dialog.
    SetPortPalette(cible->dialogue ? cible : p);
    // Set before the handler runs, so that it can ask GetRaccourciActif where the click took
    // place, for instance to place something beside the shortcut.
    RectRaccourci(p, n, &sRectActif);
    sActif = index;
    itemHit(cible->dialogue, r.itemCible);
    _SetPort(avant);
    // The handler may have closed this board or removed shortcuts, so both are tested again before
    // drawing.
    if (p->dialogue && n < GetNbRaccourcis(index))
        DessineRaccourci(p, n, false);
    // One choice can change the look of other items of the same palette, so every shortcut to it
    // is refreshed, on all the boards.
    RedessineRaccourcisPalette(r.fenCible);
}

void Retaille(DescripteurPalette *p)
{
    if (GetModeLight() || !p->dialogue)
        return;
    Rect depart;
    CarboniseGetGlobalContRectDialog(p->dialogue, &depart);
    Point origine;
    TeloGetMouseGlobal(&origine);
    // With the content ending at (300, 200), a press from 285 across and 185 down counts as the
    // corner. This is settled once, at the press, and holds for the whole drag.
    const Boolean coin = origine.h >= depart.right - kZoneRetaille && origine.v >= depart.bottom - kZoneRetaille;
    while (Button()) {
        Point souris;
        TeloGetMouseGlobal(&souris);
        // Every step starts from the rectangle and pointer of the press, not from the last step,
        // so rounding and limits do not add up during the drag.
        RedimensionnePaletteBords(p, coin, &depart, origine, souris, kZoneRetaille, kMinimumRetaille,
                                  kMinimumRetaille);
        Rect r;
        CarboniseGetGlobalContRectDialog(p->dialogue, &r);
        // The layout follows the rectangle the window really has, after the minimum sizes were
        // applied.
        CalculeDispositionPaletteUser(p, r);
        // This loop keeps control until the button is released, so the redrawing has to be asked
        // for here.
        RafraichitToutesPalettes();
        Delay(1, nullptr);
    }
    // Read once more after the release, so the recorded layout matches the final window even if
    // the loop did not run at all.
    Rect r;
    CarboniseGetGlobalContRectDialog(p->dialogue, &r);
    CalculeDispositionPaletteUser(p, r);
}

void ClicPaletteUser(DialogPtr dialogue, int16_t item)
{
    DescripteurPalette *p = GetPaletteDeDialogue(dialogue);
    if (IndexDe(p) < 0)
        return;
    if (item == kItemZoneRaccourcis) {
        Point souris;
        GetMouse(&souris);
        // A press between shortcuts moves the palette, so the empty board serves as a drag handle
        // too.
        const int16_t n = RaccourciSousPoint(p, souris);
        if (n < 0)
            DeplacePalette(p);
        else
            ActiveRaccourci(p, n);
    } else if (item == kItemPoigneeUser || item == kItemCaseTaille) {
        Retaille(p);
    }
}

void SurvolPaletteUser(DialogPtr dialogue, int16_t item)
{
    DescripteurPalette *p = GetPaletteDeDialogue(dialogue);
    const int16_t index = IndexDe(p);
    if (index < 0 || item != kItemZoneRaccourcis)
        return;
    Point souris;
    GetMouse(&souris);
    const int16_t n = RaccourciSousPoint(p, souris);
    if (n < 0) {
        AfficheAideItem(kAideVide);
        return;
    }
    const Raccourci *t = Table(index);
    // The help comes from the target palette's own hover slot, with a null dialog if that palette
    // is closed. A target without the slot shows nothing new.
    DescripteurPalette *cible = t[n].fenCible >= 0 ? GetPaletteParId(t[n].fenCible) : nullptr;
    if (ProcItemPalette hover = cible ? (ProcItemPalette)cible->slots[kSlotHover] : nullptr)
        hover(cible->dialogue, t[n].itemCible);
}

// Reads a shortcut block up to its "FinRaccourci".
void LitRaccourci(Raccourci *r)
{
    // Keys missing from the block stay at zero. Reading also stops at the end of the text, so a
    // cut block gives a partial record and not an endless loop.
    memset(r, 0, sizeof *r);
    char mot[kTailleMot];
    while (ReadCfgMotTaille(mot, kTailleMot) && mot[0] && strcmp(mot, kFinRaccourci) != 0) {
        if (strcmp(mot, "FenCible") == 0)
            r->fenCible = ReadCfgShort();
        else if (strcmp(mot, "ItemCible") == 0)
            r->itemCible = ReadCfgShort();
        else if (strcmp(mot, "Aire") == 0)
            ReadCfgRect(&r->aire);
        else if (strcmp(mot, "NomScript") == 0)
            ReadCfgString(r->nomScript, (int32_t)sizeof r->nomScript);
    }
    // The name must end within its field whatever the file held, since it is later written back as
    // a string.
    r->nomScript[sizeof r->nomScript - 1] = 0;
    // A record without a target palette loses its size but keeps its corner; RectRaccourci then
    // gives it the default square.
    if (r->fenCible == -1) {
        r->aire.right = r->aire.left;
        r->aire.bottom = r->aire.top;
    }
}

// An older layout file keeps shortcut blocks inside the palette's ordinary
// block; they go to the last user palette. Only a shortcut block is read
// as one: another key would swallow the blocks after it.
Boolean LitRaccourciCle(const char *cle)
{
    // False leaves the value unread. On a match the whole block is read, so its keys are not
    // mistaken for keys of the palette.
    if (!cle || strcmp(cle, kDebutRaccourci) != 0)
        return false;
    Raccourci r;
    LitRaccourci(&r);
    AjouteRaccourci(kNbPalettesUtilisateur - 1, &r);
    return true;
}

// The ghost drag ------------------------------------------------------------------------

// Draws a source into a fresh window of its size.
void RemplitFantome(WindowPtr fantome, int16_t id, int16_t item, int16_t largeur, int16_t hauteur, int16_t zoom)
{
    GrafPtr avant = nullptr;
    GetPort(&avant);
    _SetPort(GetWindowPort(fantome));
    Rect r = {0, 0, hauteur, largeur};
    // Erased first because DessineItemCible may draw nothing; the ghost is then a plain rectangle.
    EraseRect(&r);
    DessineItemCible(id, item, &r, zoom);
    _SetPort(avant);
}

void AimanteSur(Rect *g, const Rect &s)
{
    // The size is taken before any move and restored at the end: snapping shifts the rectangle and
    // does not stretch it.
    const int16_t w = Largeur(*g), h = Hauteur(*g);
    auto pres = [](int16_t a, int16_t b) { return std::abs(a - b) <= kAimant; };
    // Side by side: a rectangle 20 wide at 78 ends at 98, within 3 of a neighbour starting at 100,
    // so it moves to 80 and touches it. Once beside the neighbour, its top or else its bottom is
    // lined up too.
    if (pres(g->right, s.left) || pres(g->left, s.right)) {
        g->left = pres(g->right, s.left) ? (int16_t)(s.left - w) : s.right;
        if (pres(g->top, s.top))
            g->top = s.top;
        else if (pres(g->bottom, s.bottom))
            g->top = (int16_t)(s.bottom - h);
    }
    // The same for one above the other, lining up the right edges first and else the left ones.
    if (pres(g->bottom, s.top) || pres(g->top, s.bottom)) {
        g->top = pres(g->bottom, s.top) ? (int16_t)(s.top - h) : s.bottom;
        if (pres(g->right, s.right))
            g->left = (int16_t)(s.right - w);
        else if (pres(g->left, s.left))
            g->left = s.left;
    }
    g->right = (int16_t)(g->left + w);
    g->bottom = (int16_t)(g->top + h);
}

} // namespace

void AimanteRectPaletteUser(int16_t index, int16_t ignore, Rect *fantome)
{
    // A closed or unknown palette leaves the rectangle as it was.
    DescripteurPalette *p = PaletteNumero(index);
    Rect zone;
    if (!fantome || !ZoneGlobale(p, &zone))
        return;
    Rect contenu;
    CarboniseGetGlobalContRectDialog(p->dialogue, &contenu);
    const int16_t w = Largeur(*fantome), h = Hauteur(*fantome);
    Rect g = *fantome;
    const int16_t nb = GetNbRaccourcis(index);
    for (int16_t n = 0; n < nb; n++) {
        // The dragged shortcut is still in the table; without this it would snap back to the place
        // it is leaving.
        if (n == ignore)
            continue;
        Rect s;
        RectRaccourci(p, n, &s);
        // Shortcut rectangles are local to the palette, while the ghost is in global coordinates.
        _OffsetRect(&s, contenu.left, contenu.top);
        Rect voisin = s, inter;
        InsetRect(&voisin, -kVoisinage, -kVoisinage);
        // Nearness is tested first, so a distant shortcut that happens to share an edge position
        // does not pull the ghost.
        if (SectRect(&voisin, &g, &inter))
            AimanteSur(&g, s);
    }
    auto pres = [](int16_t a, int16_t b) { return std::abs(a - b) <= kAimant; };
    // The area's edges come after the neighbours and so win over them. Left is tested after right
    // and top after bottom, so a ghost about as wide as the board settles on the left.
    if (pres(g.right, zone.right))
        g.left = (int16_t)(zone.right - w);
    if (pres(g.left, zone.left))
        g.left = zone.left;
    if (pres(g.bottom, zone.bottom))
        g.top = (int16_t)(zone.bottom - h);
    if (pres(g.top, zone.top))
        g.top = zone.top;
    g.right = (int16_t)(g.left + w);
    g.bottom = (int16_t)(g.top + h);
    *fantome = g;
}

void GlisseItemVersPaletteUser(DescripteurPalette *palette, int16_t item)
{
    if (!palette || !palette->dialogue || !UnePaletteOuverte())
        return;
    // This index decides the whole drag: -1 means an ordinary palette's item, from which a
    // shortcut is made; otherwise a shortcut of that board is moved, copied across or deleted.
    const int16_t source = IndexDe(palette);
    Point souris;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    // GetMouse answers in the current port, so the palette's port is set for the reading and the
    // former one put back.
    SetPortPalette(palette);
    GetMouse(&souris);
    _SetPort(avant);
    Rect local;
    int16_t id = palette->id, itemCible = item, n = -1;
    if (source >= 0) {
        // On a board the item number passed in is not enough: the shortcut under the pointer is
        // what moves, and a press on empty space ends here.
        n = RaccourciSousPoint(palette, souris);
        if (n < 0 || !RectRaccourci(palette, n, &local))
            return;
        id = Table(source)[n].fenCible;
        itemCible = Table(source)[n].itemCible;
    } else {
        GetRectItem(palette->dialogue, item, &local);
    }
    Rect contenu;
    CarboniseGetGlobalContRectDialog(palette->dialogue, &contenu);
    Rect g = local;
    _OffsetRect(&g, contenu.left, contenu.top);
    Point depart;
    TeloGetMouseGlobal(&depart);
    // The distance from the ghost's corner to the pointer. Pressing at 110 on an item starting at
    // 100 gives 10, so with the pointer at 250 the ghost lies at 240 and does not jump.
    const int16_t dh = (int16_t)(depart.h - g.left), dv = (int16_t)(depart.v - g.top);
    SetCurseur(kCurseurGlisse);
    // Created hidden so that it gets its translucence before it is shown. If the window cannot be
    // made, the drag goes on without a visible ghost.
    WindowPtr fantome = NewCWindow(nullptr, &g, "", false, kFenetreSansCadre, (WindowPtr)-1, false, 0);
    if (fantome) {
        TeloSetWindowTranslucentRatio(fantome, kTranslucence);
        _ShowWindow(fantome);
        RemplitFantome(fantome, id, itemCible, Largeur(g), Hauteur(g), GetZoomPalette(palette));
    }
    const int16_t w = Largeur(g), h = Hauteur(g);
    while (Button()) {
        Point m;
        TeloGetMouseGlobal(&m);
        Rect r = {(int16_t)(m.v - dv), (int16_t)(m.h - dh), (int16_t)(m.v - dv + h), (int16_t)(m.h - dh + w)};
        // Snapping works while Command is held. The rectangle is computed afresh from the pointer
        // each time, so releasing the key frees it at once.
        if (IsCommandKeyDown()) {
            const int16_t cible = PaletteUserSousRect(r);
            // The index n means something on its own board alone; on another one no shortcut is
            // left out.
            if (cible >= 0)
                AimanteRectPaletteUser(cible, cible == source ? n : (int16_t)-1, &r);
        }
        if (r.left != g.left || r.top != g.top) {
            g = r;
            if (fantome)
                _MoveWindow(fantome, g.left, g.top, false);
        }
        Delay(1, nullptr);
    }
    if (fantome)
        DisposeWindow(fantome);
    SetCurseur(kCurseurPalette);
    // The drop uses the ghost's last rectangle, snapped or not, and not the pointer itself.
    const int16_t cible = PaletteUserSousRect(g);
    if (cible >= 0) {
        DescripteurPalette *t = PaletteNumero(cible);
        Rect zone;
        ZoneGlobale(t, &zone);
        const int16_t zoom = GetZoomPalette(t);
        // The area is stored relative to the board and at 100 %. With the area starting at 200, a
        // ghost at 275 and a zoom of 150, 75 becomes 50; RectRaccourci turns 50 back into 75.
        Rect aire = g;
        _OffsetRect(&aire, (int16_t)-zone.left, (int16_t)-zone.top);
        aire.left = (int16_t)(aire.left * 100 / zoom);
        aire.top = (int16_t)(aire.top * 100 / zoom);
        aire.right = (int16_t)(aire.right * 100 / zoom);
        aire.bottom = (int16_t)(aire.bottom * 100 / zoom);
        if (cible == source) {
            // Moved within its board, the shortcut keeps its index and thus its place in the
            // drawing order.
            Table(source)[n].aire = aire;
        } else if (source < 0) {
            Raccourci r;
            // Cleared whole so that the script name starts empty.
            memset(&r, 0, sizeof r);
            r.fenCible = id;
            r.itemCible = itemCible;
            r.aire = aire;
            AjouteRaccourci(cible, &r);
        } else {
            Raccourci r = Table(source)[n];
            r.aire = aire;
            // Added to the new board first, and removed from the old one after that succeeded: if
            // memory runs out the shortcut stays where it was.
            if (AjouteRaccourci(cible, &r)) {
                SupprimeRaccourci(source, n);
                InvalideZone(palette);
            }
        }
        InvalideZone(t);
    } else if (source >= 0) {
        // A shortcut dropped away from every board is deleted. An ordinary palette's item dropped
        // there changes nothing.
        SupprimeRaccourci(source, n);
        InvalideZone(palette);
    }
    EnregistreDispositionParDefaut();
}

// Registration ---------------------------------------------------------------------

void EnregistrePalettesUser(void)
{
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++) {
        char nom[16];
        // LitBlocPalette finds the palette by this name in a layout file; changing it would orphan
        // the blocks already saved.
        snprintf(nom, sizeof nom, "Custom_%d", i);
        DescripteurPalette *p = EnregistrePalette((int16_t)(kPremierePaletteUtilisateur + i), nom, 0, 0, 1, 1, 1,
                                                  InitPaletteUser, nullptr, LibereFondPalettesUser, nullptr,
                                                  ClicPaletteUser, SurvolPaletteUser, nullptr, LitRaccourciCle,
                                                  nullptr, nullptr);
        sPalettes[i] = p;
        if (p) {
            // Starting places step down and right by 16: the first board is at 128 and the eighth
            // at 240, each 120 wide and 64 high. A layout read later replaces them.
            const int16_t coin = (int16_t)(128 + 16 * i);
            p->rectFenetre = Rect{coin, coin, (int16_t)(coin + 64), (int16_t)(coin + 120)};
        }
    }
}

// Shortcuts ---------------------------------------------------------------------------

int16_t GetNbRaccourcis(int16_t index)
{
    // An index out of range counts as an empty table, which is what lets callers pass the result
    // of IndexDe directly.
    if (!IndexValide(index) || !sRaccourcis[index])
        return 0;
    return sNbRaccourcis[index];
}

Boolean GetRaccourci(int16_t index, int16_t n, Raccourci *raccourci)
{
    if (!raccourci || n < 0 || n >= GetNbRaccourcis(index))
        return false;
    *raccourci = Table(index)[n];
    return true;
}

// The record passed in must not lie in the same table, since growing may move the block under it;
// the callers here pass a local copy. On failure the existing records and their count are
// unchanged.
Boolean AjouteRaccourci(int16_t index, const Raccourci *raccourci)
{
    if (!IndexValide(index) || !raccourci)
        return false;
    const int16_t nb = GetNbRaccourcis(index);
    // Counts and indexes are 16-bit signed, so the table stops at 32767 records.
    if (nb >= 0x7FFF)
        return false;
    // The capacity is not stored: it follows from the handle's size, while the number in use is in
    // sNbRaccourcis.
    const Size place = sRaccourcis[index] ? GetHandleSize(sRaccourcis[index]) / (Size)sizeof(Raccourci) : 0;
    if (nb + 1 > place) {
        // Capacity goes 4, 10, 19 and so on: from 4, 4 + 2 + 4 gives 10. The upper bound keeps it
        // at the largest count allowed.
        const Size voulue = std::min<Size>(0x7FFF, std::max<Size>(nb + 1, place + place / 2 + 4));
        Boolean grandi = true;
        if (!sRaccourcis[index]) {
            sRaccourcis[index] = NewHandleMem((Size)sizeof(Raccourci) * voulue, kTagRaccourcis);
            if (!sRaccourcis[index])
                return false;
            sNbRaccourcis[index] = 0;
        } else {
            SetHandleSize(sRaccourcis[index], (Size)sizeof(Raccourci) * voulue);
            grandi = MemError() == noErr;
        }
        // The size is checked as well as the error code, so the record is written only into a
        // block known to have room for it.
        if (!grandi || GetHandleSize(sRaccourcis[index]) != (Size)sizeof(Raccourci) * voulue) {
            // An empty table must have no handle, so the one just made is freed again.
            if (nb == 0) {
                DisposeHandleMem(sRaccourcis[index]);
                sRaccourcis[index] = nullptr;
            }
            return false;
        }
    }
    Table(index)[nb] = *raccourci;
    // The name is closed here too, whatever the caller supplied, so stored records can be written
    // as strings.
    Table(index)[nb].nomScript[sizeof raccourci->nomScript - 1] = 0;
    sNbRaccourcis[index] = (int16_t)(nb + 1);
    return true;
}

// Later shortcuts move down by one, so an index kept from before the call may point to another
// record. The board is not redrawn here; the caller invalidates it.
void SupprimeRaccourci(int16_t index, int16_t n)
{
    const int16_t nb = GetNbRaccourcis(index);
    if (n < 0 || n >= nb)
        return;
    if (nb == 1) {
        DisposeHandleMem(sRaccourcis[index]);
        sRaccourcis[index] = nullptr;
        sNbRaccourcis[index] = 0;
        return;
    }
    Raccourci *t = Table(index);
    // With 5 records and n at 1, the 3 after it move down. The handle keeps its size, and the room
    // is used by the next additions.
    memmove(t + n, t + n + 1, sizeof(Raccourci) * (size_t)(nb - n - 1));
    sNbRaccourcis[index] = (int16_t)(nb - 1);
}

void EffaceRaccourcisPaletteUser(int16_t index)
{
    if (!IndexValide(index))
        return;
    if (sRaccourcis[index]) {
        // The count and the handle are cleared together, and the area is invalidated so that an
        // open board shows itself empty.
        DisposeHandleMem(sRaccourcis[index]);
        sRaccourcis[index] = nullptr;
    }
    sNbRaccourcis[index] = 0;
    InvalideZone(PaletteNumero(index));
}

void EffaceTousRaccourcis(void)
{
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++)
        EffaceRaccourcisPaletteUser(i);
}

Boolean RectRaccourci(DescripteurPalette *palette, int16_t n, Rect *rect)
{
    const int16_t index = IndexDe(palette);
    if (!rect || n < 0 || n >= GetNbRaccourcis(index))
        return false;
    const int16_t zoom = GetZoomPalette(palette);
    const Rect &a = Table(index)[n].aire;
    // Stored areas are at 100 %, and are scaled by the palette's zoom before the corner is added,
    // because that corner is already in screen pixels.
    Rect r = {(int16_t)(a.top * zoom / 100), (int16_t)(a.left * zoom / 100), (int16_t)(a.bottom * zoom / 100),
              (int16_t)(a.right * zoom / 100)};
    // An empty area, as for a record without a target, gets a square of 32 that does not follow
    // the zoom, so the shortcut can still be seen and clicked.
    if (r.right <= r.left || r.bottom <= r.top) {
        r.right = (int16_t)(r.left + kCoteVide);
        r.bottom = (int16_t)(r.top + kCoteVide);
    }
    const Point coin = CoinZone(palette);
    _OffsetRect(&r, coin.h, coin.v);
    *rect = r;
    return true;
}

int16_t RaccourciSousPoint(DescripteurPalette *palette, Point point)
{
    const int16_t nb = GetNbRaccourcis(IndexDe(palette));
    // The first match in table order is returned when shortcuts overlap.
    for (int16_t n = 0; n < nb; n++) {
        Rect r;
        if (RectRaccourci(palette, n, &r) && _PtInRect(point, &r))
            return n;
    }
    return -1;
}

Boolean EstPaletteDessinable(int16_t id)
{
    // This list goes with the switch in DessineItemCible. A palette added there must be added here
    // as well, or its case is not reached.
    static const int16_t kDessinables[] = {kPaletteEdite,  kPaletteJoue,       kPaletteDuree,     kPaletteAlteration,
                                           kPaletteSilence, kPaletteBarLine,   kPaletteDivers,    kPaletteAspect,
                                           kPaletteDoigte, kPaletteMark2,      kPaletteMark3,     kPaletteDynamiques,
                                           kPaletteClef,   kPaletteGregorien,  kPaletteOttava,    kPaletteEnregistre,
                                           kPaletteCibleSaut, kPaletteTablature, kPaletteMenu, kPaletteMicrotonal};
    for (int16_t d : kDessinables)
        if (d == id)
            return true;
    return false;
}

Boolean DessineItemCible(int16_t id, int16_t item, const Rect *rect, int16_t zoom)
{
    // Draws into the current port, which the caller must have set. False tells the caller that
    // nothing was drawn, so it can paint something else.
    if (!rect || !qd.thePort || !EstPaletteDessinable(id))
        return false;
    switch (id) {
    case kPaletteEdite: DessineItemEdite(item, rect); break;
    case kPaletteJoue: DessineBoutonJoue(item, rect); break;
    case kPaletteDuree: DessineBoutonDuree(item, rect, zoom); break;
    case kPaletteAlteration: DessineItemAlteration(item, rect, zoom); break;
    case kPaletteSilence: DessineItemSilence(item, rect, zoom); break;
    case kPaletteBarLine: DessineItemBarre(item, rect, zoom); break;
    case kPaletteDivers: DessineItemDivers(item, rect, zoom); break;
    case kPaletteAspect: DessineItemAspect(item, rect, zoom); break;
    case kPaletteDoigte:
    case kPaletteMark2:
    case kPaletteMark3: DessineItemMarquesId(id, item, rect, zoom); break;
    case kPaletteDynamiques: DessineItemDynamiques(item, rect, zoom); break;
    case kPaletteClef: DessineItemClef(item, rect, zoom); break;
    case kPaletteGregorien: DessineItemGregorien(item, rect, zoom); break;
    case kPaletteMenu: DessineItemMenu(item, rect); break;
    case kPaletteMicrotonal: DessineItemMicrotonalRect(item, rect, zoom); break;
    case kPaletteOttava: DessineBoutonOttava(item, rect, zoom); break;
    case kPaletteEnregistre: DessineBoutonEnregistre(item, rect); break;
    case kPaletteCibleSaut: DessineItemCibleSaut(item, rect, zoom); break;
    case kPaletteTablature: DessineItemTablature(item, rect, zoom); break;
    default: return false;
    }
    return true;
}

void DessineRaccourci(DescripteurPalette *palette, int16_t n, Boolean survol)
{
    // Draws at once, unlike the invalidating calls, so the port and the clip are both saved and
    // put back.
    const int16_t index = IndexDe(palette);
    Rect r;
    if (!palette || !palette->dialogue || !RectRaccourci(palette, n, &r))
        return;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    SetPortPalette(palette);
    Rect zone;
    GetRectItem(palette->dialogue, kItemZoneRaccourcis, &zone);
    RgnHandle clipAvant = NewRgn();
    GetClip(clipAvant);
    Rect coupe;
    // Clipped to the part of the shortcut inside the area: neither the neighbours nor the drag
    // strip are painted over.
    SectRect(&zone, &r, &coupe);
    ClipRect(&coupe);
    const Raccourci &t = Table(index)[n];
    // A target that cannot be drawn gets the background pattern, which also wipes out what was
    // there before.
    if (!DessineItemCible(t.fenCible, t.itemCible, &r, GetZoomPalette(palette)))
        PeintRectMotif(0, 0, &r, kMotifFond);
    if (survol) {
        // The frame is drawn over the item. Pen and colour belong to the port and outlast this
        // call, so they are set back afterwards.
        PenSize(3, 3);
        ForeColor(205);
        _FrameRect(&r);
        PenNormal();
        ForeColor(33);
    }
    SetClip(clipAvant);
    DisposeRgn(clipAvant);
    _SetPort(avant);
}

void RedessineRaccourcisPalette(int16_t id)
{
    if (GetModeDock())
        MetAJourIconeDock(id, 0);
    // The launcher frames the cell of a closed palette that has a choice.
    RedessineLanceur(id);
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++) {
        DescripteurPalette *p = PaletteNumero(i);
        if (!p || !p->dialogue)
            continue;
        const int16_t nb = GetNbRaccourcis(i);
        for (int16_t n = 0; n < nb; n++) {
            Rect r;
            // Only marked for redrawing: the boards are repainted at the next update, background
            // included, and a closed board costs nothing.
            if (Table(i)[n].fenCible == id && RectRaccourci(p, n, &r))
                InvalideRect(p, r);
        }
    }
}

void RedessineRaccourcisItem(int16_t id, int16_t item)
{
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++) {
        DescripteurPalette *p = PaletteNumero(i);
        if (!p || !p->dialogue)
            continue;
        const int16_t nb = GetNbRaccourcis(i);
        // Unlike RedessineRaccourcisPalette, this draws immediately and touches just the shortcuts
        // to one item.
        for (int16_t n = 0; n < nb; n++)
            if (Table(i)[n].fenCible == id && Table(i)[n].itemCible == item)
                DessineRaccourci(p, n, false);
    }
}

GrafPtr GetRaccourciActif(Rect *rect)
{
    // The rectangle is given whatever the result. A null port means that no shortcut has been
    // clicked yet or that its board is now closed.
    if (rect)
        *rect = sRectActif;
    DescripteurPalette *p = PaletteNumero(sActif);
    return p && p->dialogue ? GetPortPalette(p) : nullptr;
}

// Files -------------------------------------------------------------------------------------

Boolean EcritPalettesUser(int16_t n)
{
    Boolean ok = WriteCfgBlockStart(kSection);
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++) {
        // A negative n writes all the boards; otherwise a single block is written, still under its
        // own number.
        if (n >= 0 && i != n)
            continue;
        DescripteurPalette *p = PaletteNumero(i);
        Rect f = {0, 0, 0, 0};
        if (p) {
            f = p->rectFenetre;
            // An open board is recorded where its window stands now, since it may have moved after
            // rectFenetre was last set.
            if (p->dialogue)
                CarboniseGetGlobalContRectDialog(p->dialogue, &f);
        }
        ok = WriteCfgBlockStartShort(kBloc, i) && ok;
        ok = WriteCfgShort("Open", p && p->ouverte ? 1 : 0) && ok;
        ok = EcritRectFenetrePalette(&f) && ok;
        const int16_t nb = GetNbRaccourcis(i);
        for (int16_t k = 0; k < nb; k++) {
            const Raccourci r = Table(i)[k];
            ok = WriteCfgBlockStart(kDebutRaccourci) && ok;
            ok = WriteCfgShort("FenCible", r.fenCible) && ok;
            ok = WriteCfgShort("ItemCible", r.itemCible) && ok;
            // The area is already at 100 %, so the board's zoom need not be known to read it back.
            ok = WriteCfgRect("Aire", &r.aire) && ok;
            ok = WriteCfgString("NomScript", r.nomScript) && ok;
            ok = WriteCfgBlockEnd(kFinRaccourci) && ok;
        }
        ok = WriteCfgBlockEnd(kFinBloc) && ok;
    }
    ok = WriteCfgBlockEnd(kFinSection) && ok;
    return ok;
}

void LitClePaletteUser(int16_t index, const char *cle)
{
    DescripteurPalette *p = PaletteNumero(index);
    // The position keys consume their own value. After an unknown key the value stays unread and
    // comes back to the caller's loop as the next word, where it normally matches nothing.
    if (!p || !cle || LitCleRectFenetrePalette(cle, &p->rectFenetre))
        return;
    if (strcmp(cle, "Open") == 0)
        p->ouvrirAuChargement = (uint16_t)(ReadCfgShort() ? 1 : 0);
    else if (strcmp(cle, kDebutRaccourci) == 0) {
        Raccourci r;
        LitRaccourci(&r);
        AjouteRaccourci(index, &r);
    }
}

namespace {

// Reads the keys of one user block up to its end into palette index (-1:
// passed over). A shortcut block is read whole, so its "FinRaccourci" never
// ends the palette's block.
void LitBloc(int16_t index, const char *fin)
{
    char mot[kTailleMot];
    while (ReadCfgMotTaille(mot, kTailleMot) && mot[0] && strcmp(mot, fin) != 0) {
        // For a block that is passed over, shortcut blocks are still read whole, into a record
        // that is thrown away.
        if (index >= 0) {
            LitClePaletteUser(index, mot);
        } else if (strcmp(mot, kDebutRaccourci) == 0) {
            Raccourci r;
            LitRaccourci(&r);
        }
    }
}

// The test on ouverte makes this and FermeUser harmless to repeat, so callers need not know the
// present state.
void OuvreUser(DescripteurPalette *p)
{
    if (p && !p->ouverte)
        OuvrePaletteSiPermise(p, 0, 1, 0);
}

void FermeUser(DescripteurPalette *p)
{
    if (p && p->ouverte)
        FermePalette(p, 1);
}

} // namespace

Boolean ChargePalettesUserFichier(int16_t n, const char *chemin)
{
    // A negative n loads every board in the file; 0 to 7 loads one board into that palette.
    if (n >= kNbPalettesUtilisateur)
        return false;
    Handle texte = chemin ? ChargeFichierHandle(chemin) : nullptr;
    if (!texte)
        return false;
    Handle avant = SetCfgHandle(texte);
    // A file with no user palette block, nor the section of an older
    // layout file, is not a user-palette file: the palettes stay as they are.
    Boolean palettes = FindCfgKeyword(kBloc, nullptr);
    if (!palettes) {
        // Setting the text again takes the reader back to its start, after the first search ran to
        // the end. The same is done below before the real reading.
        SetCfgHandle(texte);
        palettes = FindCfgKeyword(kAncienneSection, nullptr);
    }
    if (!palettes) {
        SetCfgHandle(avant);
        DisposeHandleMem(texte);
        return false;
    }
    SetCfgHandle(texte);
    if (n >= 0) {
        DescripteurPalette *p = PaletteNumero(n);
        // Closed before its rectangle is read, so that reopening it applies the new place and
        // size.
        FermeUser(p);
        EffaceRaccourcisPaletteUser(n);
        Boolean bloc = false;
        // The number in the file is read and ignored: the first block with shortcuts goes into
        // palette n. If the file's first board is empty and its second has 3 shortcuts, both are
        // read and the search stops there.
        while (GetNbRaccourcis(n) == 0 && FindCfgKeyword(kBloc, nullptr)) {
            bloc = true;
            ReadCfgShort();
            LitBloc(n, kFinBloc);
        }
        if (!bloc) {
            // An older layout file: its palette blocks read the same way.
            SetCfgHandle(texte);
            char mot[kTailleMot];
            // Here each word is a palette's name and LitBloc reads its keys. The search ends at
            // the first block that yields shortcuts or at the section's own closing word.
            if (FindCfgKeyword(kAncienneSection, nullptr))
                while (GetNbRaccourcis(n) == 0 && ReadCfgMotTaille(mot, kTailleMot) && mot[0] &&
                       strcmp(mot, kAncienneFin) != 0)
                    LitBloc(n, kAncienneFin);
        }
        // Opened whatever the file says under "Open", since the user has just asked for this
        // board.
        OuvreUser(p);
    } else {
        for (int16_t i = 0; i < kNbPalettesUtilisateur; i++)
            if (DescripteurPalette *p = PaletteNumero(i)) {
                // All boards are closed and their flags cleared, so those that reopen are the ones
                // the file marks as open.
                p->ouvrirAuChargement = 0;
                FermeUser(p);
            }
        while (FindCfgKeyword(kBloc, nullptr)) {
            const int16_t k = ReadCfgShort();
            const Boolean connu = IndexValide(k);
            if (connu)
                EffaceRaccourcisPaletteUser(k);
            // A block with an unknown number is read through with -1 and leaves the boards alone.
            LitBloc(connu ? k : (int16_t)-1, kFinBloc);
        }
        for (int16_t i = 0; i < kNbPalettesUtilisateur; i++)
            if (DescripteurPalette *p = PaletteNumero(i))
                if (p->ouvrirAuChargement)
                    OuvreUser(p);
    }
    // The former text is put back before this one is freed, so the reader is not left on a freed
    // handle.
    SetCfgHandle(avant);
    DisposeHandleMem(texte);
    return true;
}

// Returns 0 on success, else an error number to show to the user.
int SauvePalettesUserFichier(int16_t n, const char *chemin)
{
    if (!chemin || !chemin[0])
        return EINVAL;
    EcritureSure ecriture;
    errno = 0;
    FILE *f = OuvreEcritureSure(&ecriture, chemin);
    if (!f)
        return errno ? errno : EIO;
    FILE *avant = SetCfgFile(f);
    errno = 0;
    const Boolean ok = EcritPalettesUser(n);
    // Taken at once, because putting the writer back and finishing the file may change errno.
    const int erreur = errno;
    SetCfgFile(avant);
    errno = 0;
    if (TermineEcritureSure(&ecriture, ok))
        return 0;
    // The first error met while writing comes first, then one from finishing the file. EIO stands
    // in when neither set a number, so a failure is never reported as 0.
    return erreur ? erreur : errno ? errno : EIO;
}

void ChargePalettesUser(int16_t n)
{
    char chemin[kLongueurCheminMax] = "";
    // A cancelled dialog ends the test early, so the message appears just for a file that was
    // chosen and refused.
    if (DialogueOuvrirFichierType(chemin, sizeof chemin, kExtension) && !ChargePalettesUserFichier(n, chemin)) {
        const char *barre = strrchr(chemin, '/');
        Message(nullptr, true,
                "\"%s\" holds no user palette: it is damaged or is not a user-palette file. The palettes are "
                "left as they were.",
                barre ? barre + 1 : chemin);
    }
}

void SauvePalettesUser(int16_t n)
{
    char chemin[kLongueurCheminMax];
    IncrementeNomFichier(kNomPropose, chemin);
    // The extension is set before the dialog to propose a fitting name, "User Palette.use" in
    // place of ".pal", and again afterwards in case the user typed another.
    ChangeExtension(chemin, kExtension);
    if (!DialogueEnregistrerSous(chemin, sizeof chemin, kTypeFichier))
        return;
    ChangeExtension(chemin, kExtension);
    if (const int erreur = SauvePalettesUserFichier(n, chemin))
        Message(nullptr, true, "Fichier '%s' : erreur %d", chemin, erreur);
}

// Menus -------------------------------------------------------------------------------------

Boolean ChoisitFondPalettesUser(const char *chemin)
{
    ObjetGraphique nouveau;
    memset(&nouveau, 0, sizeof nouveau);
    // A null path asks the user for the image. A cancelled choice or an unreadable file returns
    // before the present background is touched.
    if (!(chemin ? ChargeFichierImage(chemin, &nouveau) : ChoisitFichierImage(&nouveau)))
        return false;
    LibereFond();
    sFond.genre = nouveau.genre;
    // The data passes to sFond without being copied, so nouveau must not free it.
    sFond.donnees = nouveau.donnees;
    // A copy goes to the settings folder, where the next session reads it; the image the user
    // picked is no longer needed.
    EcritFichierFond();
    RedessineZones();
    return true;
}

void RetireFondPalettesUser(void)
{
    LibereFond();
    char chemin[kLongueurCheminMax];
    // The file has to go too, or InitPaletteUser would load the image again when the next board
    // opens.
    if (CheminFond(chemin, sizeof chemin))
        unlink(chemin);
    RedessineZones();
}

Boolean EstFondPalettesUser(void) { return sFond.donnees != nullptr; }

void MenuPalettesUtilisateur(int16_t item)
{
    if (item == kItemChoisitFond) {
        ChoisitFondPalettesUser(nullptr);
        return;
    }
    if (item == kItemRetireFond) {
        RetireFondPalettesUser();
        return;
    }
    if (item != 1)
        return;
    // A closed board without shortcuts is preferred, so a new board starts empty. Failing that,
    // the first closed one is opened with what it holds; with all of them open nothing happens.
    int16_t choix = -1;
    for (int16_t i = 0; i < kNbPalettesUtilisateur && choix < 0; i++)
        if (PaletteNumero(i) && !PaletteNumero(i)->ouverte && GetNbRaccourcis(i) == 0)
            choix = i;
    for (int16_t i = 0; i < kNbPalettesUtilisateur && choix < 0; i++)
        if (PaletteNumero(i) && !PaletteNumero(i)->ouverte)
            choix = i;
    if (choix < 0)
        return;
    OuvreUser(PaletteNumero(choix));
    EnregistreDispositionParDefaut();
}

void MenuPalettesUtilisateur155(int16_t item)
{
    // Items 1 to 8 toggle one board; 10 opens and 11 closes them all. The layout is saved in every
    // case.
    if (item >= 1 && item <= kNbPalettesUtilisateur) {
        DescripteurPalette *p = PaletteNumero((int16_t)(item - 1));
        if (p && p->ouverte)
            FermeUser(p);
        else
            OuvreUser(p);
    } else if (item == 10 || item == 11) {
        for (int16_t i = 0; i < kNbPalettesUtilisateur; i++) {
            if (item == 10)
                OuvreUser(PaletteNumero(i));
            else
                FermeUser(PaletteNumero(i));
        }
    }
    EnregistreDispositionParDefaut();
}

void MenuPalettesUtilisateur156(int16_t item)
{
    if (item >= 1 && item <= kNbPalettesUtilisateur)
        EffaceRaccourcisPaletteUser((int16_t)(item - 1));
    else if (item == 10)
        EffaceTousRaccourcis();
    EnregistreDispositionParDefaut();
}

void MenuPalettesUtilisateur157(int16_t item)
{
    // Item numbers start at 1 and palette numbers at 0. Item 10 passes -1, which means all the
    // boards.
    if (item >= 1 && item <= kNbPalettesUtilisateur)
        ChargePalettesUser((int16_t)(item - 1));
    else if (item == 10)
        ChargePalettesUser(-1);
    EnregistreDispositionParDefaut();
}

void MenuPalettesUtilisateur158(int16_t item)
{
    // Unlike the other three menus this one does not save the layout, as writing a file changes
    // nothing on the boards.
    if (item >= 1 && item <= kNbPalettesUtilisateur)
        SauvePalettesUser((int16_t)(item - 1));
    else if (item == 10)
        SauvePalettesUser(-1);
}

void MetAJourMenusPalettesUser(void)
{
    MenuHandle ouvre = GetMHandle(kMenuOuvrePalettesUser), efface = GetMHandle(kMenuEffacePalettesUser);
    MenuHandle sauve = GetMHandle(kMenuSauvePalettesUser), menu = GetMHandle(kMenuPalettesUser);
    Boolean uneFermee = false;
    for (int16_t i = 0; i < kNbPalettesUtilisateur; i++) {
        DescripteurPalette *p = PaletteNumero(i);
        const Boolean ouverte = p && p->ouverte;
        // Item 1 of the main menu opens a closed board, so it is enabled as long as one exists.
        uneFermee = uneFermee || (p && !ouverte);
        const int16_t item = (int16_t)(i + 1);
        if (ouvre)
            CheckItem(ouvre, item, ouverte);
        // Clearing is offered for open boards, and saving for boards with at least one shortcut,
        // open or not. A menu that is absent is passed over.
        if (efface)
            ouverte ? EnableItem(efface, item) : DisableItem(efface, item);
        if (sauve)
            GetNbRaccourcis(i) > 0 ? EnableItem(sauve, item) : DisableItem(sauve, item);
    }
    if (menu) {
        uneFermee ? EnableItem(menu, 1) : DisableItem(menu, 1);
        EstFondPalettesUser() ? EnableItem(menu, kItemRetireFond) : DisableItem(menu, kItemRetireFond);
    }
}
