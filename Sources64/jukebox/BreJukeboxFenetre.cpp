// The jukebox window's items, layout, keys, display panel, status line,
// search and menus. The layout is worked out as a record for a window size
// (CalculeMiseEnPageJukebox) and then applied to the dialog's items, so the
// rules for every size can be checked without a window. The viewer panel
// (items 19 to 21: its switch, size box and the panel beside the list) is
// drawn and served by BreJukeboxVisionneuse. Main thread only.
#include "BreJukeboxFenetre.h"

#include "BREPOBJ.h"
#include "BreAide.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFormat.h"
#include "BreItems.h"
#include "BreJukeboxAjout.h"
#include "BreJukeboxCommandes.h"
#include "BreJukeboxDocument.h"
#include "BreJukeboxExport.h"
#include "BreJukeboxLecture.h"
#include "BreJukeboxListe.h"
#include "BreJukeboxTri.h"
#include "BreJukeboxVisionneuse.h"
#include "BreJukeboxVueListe.h"
#include "BreListes.h"
#include "BreMenusPopup.h"
#include "BreMixageComplet.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "BreRessources.h"
#include "BreTextData.h"
#include "BreFiles.h"
#include "BrePositionEntendue.h"
#include "ColorManager.h"
#include "EventWait.h"
#include "TextState.h"
#include "WindowTracking.h"
#include "CompatAccessors.h"
#include "Events.h"
#include "Lists.h"
#include "MouseKeys.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "StringResources.h"
#include "TeloStrings.h"
#include "TempoMaps.h"
#include "Windows.h"

#include <cctype>
#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Pixel sizes for the layout, key codes, and resource and string numbers. Several layout sizes
// depend on each other, so changing one moves the list, the scroll bar and the command row
// together (see CalculeMiseEnPageJukebox).
enum {
    kHauteurCompacte = 135,
    kLargeurPanneau = 299,
    kLargeurMinimale = 32,
    kMargeBasListe = 76,
    kHauteurAscenseur = 16,
    kEcartBoutons = 8,
    kTailleBouton = 32,
    kLargeurBoutonTexte = 64,
    kLargeurRecherche = 120,
    kHauteurRecherche = 30,
    kHauteurEtat = 22,
    kHauteurCommande = 20,
    kLargeurEtat = 220,
    kTailleBoiteTaille = 16,
    kVolumeDefaut = 100,
    kPasVolume = 10,
    // Character codes, compared with the low byte of an event's message. kCodeToucheF1 below is a
    // key code instead and is compared with the byte above it.
    kFlecheHaut = 30,
    kFlecheBas = 31,
    kRetourArriere = 8,
    kSupprime = 127,
    kEchappement = 27,
    kTabulation = 9,
    kCodeToucheF1 = 0x7A,
    kListeOptions = 1081,
    kListeOutils = 1044,
    kChaineOutils = 1,
    kChaineOptions = 2,
    kChaineDuree = 3,
    kChaineTaille = 4,
    // String 5 also titles the option boxes of dialogs: the search field's
    // label is string 9.
    kChaineRecherche = 9,
    kChaineArret = 8,
    kChaineInvitePause = 634,
    kChaineInviteExport = 370,
    kHauteurBarreMenus = 20,
    kTicksDoubleClic = 30
};

const RGBColor kFond = {0x3030, 0x3030, 0x2020};
const RGBColor kPanneau = {0x1818, 0x2828, 0x3030};
const RGBColor kTextePanneau = {0x9999, 0xE6E6, 0xFFFF};
const RGBColor kBouton = {0xDCDC, 0xDCDC, 0xD4D4};
const RGBColor kBoutonEnfonce = {0x9090, 0x9090, 0x8888};
const RGBColor kTexteClair = {0xF0F0, 0xF0F0, 0xE8E8};
const RGBColor kNoir = {0, 0, 0};
const RGBColor kGris = {0x8080, 0x8080, 0x8080};

// The window's whole state, in one static record, so its fields start at zero apart from volume.
// dialogue is null while there is no window, and the drawing code tests it through Visible before
// it touches the port.
struct EtatJukebox {
    DialogPtr dialogue;
    Boolean zoomed;
    // Content rectangle in global coordinates, written when the window is zoomed and read when it
    // is put back, so it means something only while zoomed is true.
    Rect aireAvantZoom;
    char recherche[kTailleRechercheJukebox + 1];
    // Tick at which the search is to run, 0 for none. TacheRechercheJukebox compares it with the
    // clock and clears it.
    uint32_t searchDue;
    std::string message;
    std::string titreDefilant;
    // Pixels by which titreDefilant is shifted to the left. It goes back to 0 whenever the title
    // is prepared, freed or has run out of the panel.
    int16_t decalageTitre;
    int16_t volume = -1; // -1 until the keys set it: each document keeps its own
    int16_t enfonce; // the button drawn pressed, 0 none
};
EtatJukebox sEtat;

// Takes left, top, width and height, while a Rect is stored as top, left, bottom, right. R(8, 60,
// 32, 20) therefore gives {60, 8, 80, 40}.
Rect R(int16_t gauche, int16_t haut, int16_t largeur, int16_t hauteur)
{
    return Rect{haut, gauche, (int16_t)(haut + hauteur), (int16_t)(gauche + largeur)};
}

Boolean Visible(int16_t item) { return sEtat.dialogue && EstItemVisible(sEtat.dialogue, item); }

// Makes the dialog's port current and returns the previous one, which the caller must hand back to
// _SetPort. It dereferences dialogue without a test, so callers check for a window first.
GrafPtr PortJukebox()
{
    GrafPtr ancien;
    GetPort(&ancien);
    _SetPort(&sEtat.dialogue->port);
    return ancien;
}

// Centres across r with v as the baseline; the height of r plays no part. In a rectangle from 120
// to 280, a text 60 wide starts at (400 - 60) / 2 = 170. A text wider than r starts to the left of
// it, so long texts need a clip set by the caller.
void Centre(const Rect &r, int16_t v, const char *texte)
{
    const int16_t w = (int16_t)TeloUTFStringWidth(texte);
    _MoveTo((int16_t)((r.left + r.right - w) / 2), v);
    TeloUTFDrawString(texte);
}

// The transport and command buttons: a face with its glyph.
const char *Glyphe(int16_t item)
{
    // The play button shows the stop square both while the jukebox is busy and while a document is
    // playing, otherwise the triangle. The glyphs are UTF-8, to suit TeloUTFDrawString.
    switch (item) {
    case kItemLectureJukebox:
        return EstJukeboxOccupe() ? "\xE2\x96\xA0" : GetDocumentJoueJukebox() ? "\xE2\x96\xA0" : "\xE2\x96\xB6";
    case kItemPrecedentJukebox: return "\xE2\x97\x80\xE2\x97\x80";
    case kItemSuivantJukebox: return "\xE2\x96\xB6\xE2\x96\xB6";
    case kItemNouvelleListeJukebox: return "New";
    case kItemOuvreListeJukebox: return "Open";
    case kItemSauveListeJukebox: return "Save";
    case kItemAjouteJukebox: return "+";
    case kItemSupprimeJukebox: return "\xE2\x88\x92";
    default: return "";
    }
}

// Decides both the grey glyph in DessineFace and whether ClicItemJukebox accepts a command, so a
// button drawn grey also refuses its click or key.
Boolean ItemActif(int16_t item)
{
    const ListeJukebox *liste = GetListeJukebox();
    switch (item) {
    case kItemLectureJukebox:
    case kItemPrecedentJukebox:
    case kItemSuivantJukebox: return liste->count > 0;
    case kItemSupprimeJukebox: return GetLigneSelectionneeJukebox() >= 0;
    default: return true;
    }
}

// Draws in the current port, which the caller must have set. The colour goes back to black at the
// end, but the text size stays as set here, so later drawing sets its own.
void DessineFace(DialogPtr dialogue, int16_t item, const char *texte, Boolean enfonce)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    RGBForeColor(enfonce ? &kBoutonEnfonce : &kBouton);
    PaintRoundRect(&r, 8, 8);
    RGBForeColor(&kGris);
    FrameRoundRect(&r, 8, 8);
    RGBForeColor(ItemActif(item) ? &kNoir : &kGris);
    TextSize(item <= kItemSuivantJukebox ? 12 : 10);
    Centre(r, (int16_t)((r.top + r.bottom) / 2 + 4), texte);
    RGBForeColor(&kNoir);
}

void DessineItemBouton(WindowRecord *d, int16_t item)
{
    DialogPtr dialogue = (DialogPtr)d;
    if (!EstItemVisible(dialogue, item))
        return;
    // The play button also stays pressed for as long as the jukebox is busy, whatever
    // sEtat.enfonce says.
    const Boolean enfonce = sEtat.enfonce == item || (item == kItemLectureJukebox && EstJukeboxOccupe());
    if (item == kItemOptionsJukebox || item == kItemOutilsJukebox) {
        char libelle[256] = "";
        GetChaineJukeboxUTF(item == kItemOptionsJukebox ? kChaineOptions : kChaineOutils, libelle, sizeof libelle);
        // The resource string may be empty, in which case an English word is drawn so that the
        // button is never blank.
        DessineFace(dialogue, item, libelle[0] ? libelle : item == kItemOptionsJukebox ? "Options" : "Tools", false);
        return;
    }
    if (item == kItemAideJukebox) {
        DessineFace(dialogue, item, "?", false);
        return;
    }
    DessineFace(dialogue, item, Glyphe(item), enfonce);
}

void DessineItemAfficheur(WindowRecord *, int16_t) { DessineAfficheurJukebox(); }
void DessineItemEtat(WindowRecord *, int16_t) { DessineLigneEtatJukebox(); }

// The top 12 pixels of the item hold the label and the rest is the text field. ClicItemJukebox
// takes off the same 12 pixels before editing, so the two values must change together.
void DessineItemRecherche(WindowRecord *d, int16_t item)
{
    DialogPtr dialogue = (DialogPtr)d;
    Rect r;
    GetRectItem(dialogue, item, &r);
    char libelle[256] = "";
    GetChaineJukeboxUTF(kChaineRecherche, libelle, sizeof libelle);
    RGBForeColor(&kTexteClair);
    TextSize(9);
    _MoveTo(r.left, (int16_t)(r.top + 9));
    TeloUTFDrawString(libelle[0] ? libelle : "Search");
    const Rect champ = {(int16_t)(r.top + 12), r.left, r.bottom, r.right};
    RGBForeColor(&kTexteClair);
    PaintRect(&champ);
    RGBForeColor(&kGris);
    _FrameRect(&champ);
    RGBForeColor(&kNoir);
    TextSize(10);
    _MoveTo((int16_t)(champ.left + 3), (int16_t)(champ.bottom - 5));
    TeloUTFDrawString(sEtat.recherche);
}

void DessineItemTaille(WindowRecord *d, int16_t item)
{
    Rect r;
    GetRectItem((DialogPtr)d, item, &r);
    RGBForeColor(&kGris);
    // Three parallel diagonals, starting 4, 8 and 12 pixels from the bottom right corner.
    for (int k = 4; k <= 12; k += 4) {
        _MoveTo((int16_t)(r.right - k), (int16_t)(r.bottom - 1));
        _LineTo((int16_t)(r.right - 1), (int16_t)(r.bottom - k));
    }
    RGBForeColor(&kNoir);
}

// The panel's switch: a small face with the arrow of where the panel goes.
void DessineItemBascule(DialogPtr dialogue, int16_t item)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    RGBForeColor(&kBouton);
    PaintRect(&r);
    RGBForeColor(&kNoir);
    _FrameRect(&r);
    Centre(r, (int16_t)(r.bottom - 4), GetListeJukebox()->viewerOpen ? "\xE2\x97\x80" : "\xE2\x96\xB6");
}

// The background is the last item of the list, so the dialog draws it over
// the others: it paints itself, then draws the items that lie on it.
void DessineFondJukebox(WindowRecord *d, int16_t item)
{
    DialogPtr dialogue = (DialogPtr)d;
    Rect r;
    GetRectItem(dialogue, item, &r);
    RGBForeColor(&kFond);
    PaintRect(&r);
    RGBForeColor(&kNoir);
    // The background has just covered everything, so each shown item below it must be drawn again
    // here. This is also where the header, the list, the scroll bars and the panel's switch get
    // drawn, as InstalleItemsJukebox gives them no procedure of their own.
    for (int16_t i = 1; i < kItemFondJukebox; i++) {
        if (!EstItemVisible(dialogue, i))
            continue;
        switch (i) {
        case kItemAfficheurJukebox: DessineAfficheurJukebox(); break;
        case kItemEnTeteJukebox: DessineEnTeteJukebox(dialogue, i); break;
        case kItemListeJukebox:
            DessineListeJukebox(dialogue);
            // The list control may not exist yet, and it may have no vertical scroll bar, so both
            // are tested.
            if (ListHandle l = GetListeControle())
                if ((*l)->vScroll)
                    Draw1Control((*l)->vScroll);
            break;
        case kItemEtatJukebox: DessineLigneEtatJukebox(); break;
        case kItemRechercheJukebox: DessineItemRecherche(d, i); break;
        case kItemTailleJukebox: DessineItemTaille(d, i); break;
        case kItemAscenseurJukebox:
            if (ControlHandle c = GetAscenseurHorizontal())
                Draw1Control(c);
            break;
        case kItemBasculeVisionneuse: DessineItemBascule(dialogue, i); break;
        // Items 20 and 21 belong to the viewer panel and are left to DessineVisionneuse after the
        // loop. Without these cases they would be drawn as buttons.
        case 20:
        case 21: break;
        default: DessineItemBouton(d, i); break;
        }
    }
    DessineVisionneuse(dialogue);
}

// The search's texts of an entry: the shown columns of the searchable
// kinds, in capitals; the others count as empty texts.
Boolean EntreeContient(const EntreeJukebox *e, const char *motif)
{
    // Column kinds whose text is searched. A shown column of another kind keeps an empty text,
    // which can match only an empty pattern.
    static const int16_t kGenres[] = {1, 2, 3, 7, 8, 10, 11, 12, 21};
    const ListeJukebox *liste = GetListeJukebox();
    for (const ColonneJukebox &c : liste->columns) {
        if (!c.shown)
            continue;
        Boolean cherche = false;
        for (int16_t g : kGenres)
            cherche |= c.kind == g;
        char texte[kTailleCheminJukebox + 8] = "";
        if (cherche)
            TexteColonneEntree(e, (int16_t)c.kind, false, texte, sizeof texte);
        // The column text is put in capitals to match the pattern, which ChercheLigneJukebox has
        // already converted. With an empty pattern strstr succeeds on the first shown column, so
        // any entry matches as long as one column is shown.
        strupr(texte);
        if (strstr(texte, motif))
            return true;
    }
    return false;
}

int16_t LargeurDialogue(DialogPtr d)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    return (int16_t)(r.right - r.left);
}

int16_t HauteurDialogue(DialogPtr d)
{
    Rect r;
    GetPortBounds(GetDialogPort(d), &r);
    return (int16_t)(r.bottom - r.top);
}

} // namespace

// ---- Strings and state ----

void GetChaineJukebox(int16_t n, char *texte, size_t taille)
{
    // The string is read into a buffer of the size GetIndString needs, then cut to the caller's
    // size, so a small destination gets a shortened but terminated text.
    char s[kTeloIndStringBytes] = "";
    GetIndString(s, kListeChainesJukebox, n);
    snprintf(texte, taille, "%s", s);
}

void GetChaineJukeboxUTF(int16_t n, char *texte, size_t taille)
{
    char s[kTeloIndStringUTFBytes] = "";
    // Same list of strings, delivered as UTF-8. The drawing code of this window uses this form,
    // since TeloUTFDrawString expects it.
    GetIndStringUTF(s, kListeChainesJukebox, n);
    snprintf(texte, taille, "%s", s);
}

// Called with null when the window goes away. That drops the zoom, the message and any pending
// search, while the search text and the volume set by the keys last until the next window.
void FixeDialogueJukebox(DialogPtr dialogue)
{
    sEtat.dialogue = dialogue;
    if (!dialogue) {
        sEtat.zoomed = false;
        sEtat.message.clear();
        sEtat.searchDue = 0;
    }
}

// Gives these items their own drawing procedure, so the dialog can redraw one alone. The
// background procedure draws the rest, and repeats these when it repaints the window.
void InstalleItemsJukebox(DialogPtr dialogue)
{
    for (int16_t item : {kItemLectureJukebox, kItemPrecedentJukebox, kItemSuivantJukebox, kItemNouvelleListeJukebox,
                         kItemOuvreListeJukebox, kItemSauveListeJukebox, kItemAjouteJukebox, kItemSupprimeJukebox,
                         kItemOptionsJukebox, kItemOutilsJukebox, kItemAideJukebox})
        DefAfficheItem(dialogue, item, DessineItemBouton);
    DefAfficheItem(dialogue, kItemAfficheurJukebox, DessineItemAfficheur);
    DefAfficheItem(dialogue, kItemEtatJukebox, DessineItemEtat);
    DefAfficheItem(dialogue, kItemRechercheJukebox, DessineItemRecherche);
    DefAfficheItem(dialogue, kItemTailleJukebox, DessineItemTaille);
    DefAfficheItem(dialogue, kItemFondJukebox, DessineFondJukebox);
}

// The volume set by the keys comes first, then the playing document's own volume, then 100 when
// nothing is playing.
int16_t GetVolumeJukebox(void)
{
    if (sEtat.volume >= 0)
        return sEtat.volume;
    SDoc *doc = GetDocumentJoueJukebox();
    return doc ? GetVolumeSortieDocument(doc) : (int16_t)kVolumeDefaut;
}

// Does nothing until the keys have set a volume, so until then a document keeps its own level.
// Afterwards the set volume is written to the document now playing.
void AppliqueVolumeJukebox(void)
{
    if (sEtat.volume >= 0)
        SetVolumeJukebox(sEtat.volume);
}

void SetVolumeJukebox(int16_t volume)
{
    // Limits the value to 0 through kVolumeJukeboxMax. The lower limit also protects the -1 mark:
    // lowering 5 by 10 would give -5, which GetVolumeJukebox would take for not set, and here it
    // becomes 0.
    sEtat.volume = volume < 0 ? (int16_t)0 : volume > kVolumeJukeboxMax ? (int16_t)kVolumeJukeboxMax : volume;
    // With no document playing the value is simply remembered, ready for the next
    // AppliqueVolumeJukebox.
    if (SDoc *doc = GetDocumentJoueJukebox()) {
        SetVolumeSortieDocument(doc, sEtat.volume);
        AppliqueVolumeJoue(doc);
    }
}

// Null clears the message. A message replaces the titles and the time in the panel until it is
// cleared, but a running countdown still takes precedence over it.
void AfficheMessageJukebox(const char *texte)
{
    sEtat.message = texte ? texte : "";
    DessineAfficheurJukebox();
}

// The pointer belongs to sEtat.message and is good only until the message changes; copy the text
// to keep it longer.
const char *GetMessageJukebox(void) { return sEtat.message.c_str(); }

// ---- Layout ----

void InvalideFenetreJukebox(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    Rect r;
    GetPortBounds(GetDialogPort(dialogue), &r);
    InvalideRectDialogue(dialogue, &r);
}

// Depends on its arguments alone and fills m without touching a window. Later steps overwrite
// flags and rectangles set by earlier ones, so the order of the blocks is part of the result.
// Items that get no rectangle keep the empty one left by memset.
void CalculeMiseEnPageJukebox(int16_t w, int16_t h, Boolean visionneuse, int16_t largeurListe,
                              MiseEnPageItems *m)
{
    memset(m, 0, sizeof *m);
    // Width of the list part. With the viewer open and a list width of 500, a window 800 wide
    // gives 500, while one 400 wide gives the full 400.
    const int16_t largeur = visionneuse && largeurListe < w ? largeurListe : w;
    // False only when the viewer is open and the list width is 32 or less, that is, when the list
    // has been squeezed away.
    m->partieListe = largeurListe > kLargeurMinimale || !visionneuse;
    if (w > kLargeurMinimale)
        for (int i = 1; i <= 19; i++)
            m->montre[i] = true;
    // Below 135 pixels in height there is no room for the list and the commands, so items 5 to 14
    // and the horizontal scroll bar are hidden. The wide-window test further down may show some
    // items again.
    m->compacte = h < kHauteurCompacte;
    int16_t basCommandes = h;
    if (m->compacte) {
        for (int i = 5; i <= 14; i++)
            m->montre[i] = false;
        m->montre[kItemAscenseurJukebox] = false;
    }
    // The transport and the display panel along the top.
    for (int16_t i = 0; i < 3; i++)
        m->rect[kItemLectureJukebox + i] = R((int16_t)(kEcartBoutons + i * (kTailleBouton + 4)), 8, kTailleBouton,
                                          kTailleBouton);
    // Top of the column header: 8 + 32 + 8 + 12 = 60 pixels, just under the transport buttons.
    const int16_t hautEntete = 8 + kTailleBouton + 8 + 12;
    // Beside the viewer panel the window's top items stay in the list part.
    const int16_t wHaut = visionneuse ? largeur : w;
    // The 256 pixels taken off are the 120 on the left for the transport, then 8, the 120 of the
    // search field and 8 on the right. A narrow window gives a width of 0, not a negative one.
    m->rect[kItemAfficheurJukebox] = R(120, 4, (int16_t)(wHaut - 256 > 0 ? wHaut - 256 : 0), hautEntete - 8);
    if (!m->compacte) {
        m->rect[kItemEnTeteJukebox] = R(0, hautEntete, largeur, kHauteurLigneJukebox);
        const int16_t hautListe = (int16_t)(hautEntete + kHauteurLigneJukebox);
        // Keeps 76 pixels under the list for the scroll bar, the commands and the status line. For
        // h = 400 the list ends at 324, the scroll bar covers 324 to 340 and the commands start at
        // 348.
        const int16_t basListe = (int16_t)(h - kMargeBasListe);
        // In a low window the bottom could come out above the top, so the height is held at 0 to
        // keep the rectangle from turning inside out.
        m->rect[kItemListeJukebox] = Rect{hautListe, 0, (int16_t)(basListe > hautListe ? basListe : hautListe), largeur};
        m->rect[kItemAscenseurJukebox] =
            R(0, m->rect[kItemListeJukebox].bottom, (int16_t)(largeur - kTailleBoiteTaille), kHauteurAscenseur);
        basCommandes = (int16_t)(m->rect[kItemAscenseurJukebox].bottom + kEcartBoutons);
        int16_t x = kEcartBoutons;
        // x runs on from this loop into the next one, so the text buttons start where the square
        // ones end. The item numbers of the row must stay consecutive.
        for (int16_t i = kItemNouvelleListeJukebox; i <= kItemSupprimeJukebox; i++, x = (int16_t)(x + kTailleBouton + 4))
            m->rect[i] = R(x, basCommandes, kTailleBouton, kHauteurCommande);
        // Beside the viewer panel the two text buttons share what the list
        // part leaves them, so that the panel covers none of them.
        int16_t texte = kLargeurBoutonTexte;
        if (visionneuse) {
            // Half of what remains, less the 4-pixel gap after each button. With x = 188 and a
            // list part 300 wide this is (300 - 188 - 8) / 2 - 4 = 48. The width used is then kept
            // between 40 and 64.
            const int16_t reste = (int16_t)((largeur - x - kEcartBoutons) / 2 - 4);
            texte = reste < 40 ? (int16_t)40 : reste < texte ? reste : texte;
        }
        for (int16_t i = kItemOptionsJukebox; i <= kItemOutilsJukebox; i++, x = (int16_t)(x + texte + 4))
            m->rect[i] = R(x, basCommandes, texte, kHauteurCommande);
        // The switch sits at the right end of the header. Its place is set only in a full-height
        // layout; in a compact one its rectangle stays empty at this point.
        m->rect[19] = R((int16_t)(w - 16), hautEntete, 16, 16);
    }
    // Comes after the compact rule on purpose, so a low but wide window still shows the panel, the
    // search and the status line. At 299 pixels or less the panel and the search go, while the
    // status line keeps the flag it already had.
    if (wHaut > kLargeurPanneau) {
        m->montre[kItemAfficheurJukebox] = m->montre[kItemEtatJukebox] = m->montre[kItemRechercheJukebox] = true;
        const Rect &a = m->rect[kItemAfficheurJukebox];
        // Centred on the panel's height: the panel runs from 4 to 56, so the field runs from 15 to
        // 45. With wHaut = 600 the panel ends at 464 and the field covers 472 to 592.
        m->rect[kItemRechercheJukebox] =
            R((int16_t)(a.right + 8), (int16_t)((a.top + a.bottom - kHauteurRecherche) / 2), kLargeurRecherche,
              kHauteurRecherche);
    } else {
        m->montre[kItemAfficheurJukebox] = m->montre[kItemRechercheJukebox] = false;
    }
    m->rect[kItemEtatJukebox] = R((int16_t)((wHaut - kLargeurEtat) / 2), (int16_t)(h - 8 - kHauteurEtat), kLargeurEtat,
                                  kHauteurEtat);
    // In a compact window narrower than 300 the help button moves to the top right; otherwise it
    // stays at the bottom left.
    if (m->compacte && w < 300)
        m->rect[kItemAideJukebox] = R((int16_t)(w - 20 - 16), 4, 16, 16);
    else
        m->rect[kItemAideJukebox] = R(4, (int16_t)(h - 20 - 16), 16, 16);
    // With the viewer open its own size box replaces the window's, so that one of the two is shown
    // at a time. The switch moves from the window's right edge to that of the list part and keeps
    // the top it was given above.
    if (visionneuse) {
        m->rect[kItemTailleVisionneuse] = R((int16_t)(w - 16 - 16), (int16_t)(h - 16 - 16), 16, 16);
        m->montre[kItemTailleVisionneuse] = true;
        m->montre[kItemTailleJukebox] = false;
        m->rect[19] = R((int16_t)(largeur - 16), m->rect[19].top, 16, 16);
    } else
        m->rect[kItemTailleJukebox] = R((int16_t)(w - 8 - 16), (int16_t)(h - 8 - 16), 16, 16);
    // The background is shown at every size, since its procedure draws the items lying on it.
    m->montre[kItemFondJukebox] = true;
    m->rect[kItemFondJukebox] = Rect{0, 0, h, w};
    // At 32 pixels or less nothing but the background and the size box is left, which still lets
    // the user enlarge the window. It must follow the blocks above, because they set some of these
    // flags to true.
    if (w <= kLargeurMinimale) {
        for (int i = 1; i <= 19; i++)
            m->montre[i] = false;
        m->montre[kItemTailleVisionneuse] = true;
        m->rect[kItemTailleVisionneuse] = R((int16_t)(w - 16), (int16_t)(h - 16), 16, 16);
    }
    // Last of all, so that a squeezed list part hides the list and its header whatever the earlier
    // rules decided.
    if (!m->partieListe)
        m->montre[kItemListeJukebox] = m->montre[kItemEnTeteJukebox] = false;
}

// Applies the computed layout to the dialog, then to the list control, the horizontal scroll bar
// and the viewer, and asks for a full redraw. Call it after each change of the window's size, the
// list width or the viewer's switch.
void MiseEnPageJukebox(DialogPtr dialogue)
{
    if (!dialogue)
        return;
    const ListeJukebox *liste = GetListeJukebox();
    MiseEnPageItems m;
    CalculeMiseEnPageJukebox(LargeurDialogue(dialogue), HauteurDialogue(dialogue), liste->viewerOpen != 0,
                             liste->listWidth, &m);
    const int16_t n = CountDITL(dialogue);
    // Stops at the dialog's real item count, in case it has fewer items than the record.
    for (int16_t i = 1; i <= kNbItemsJukebox && i <= n; i++) {
        // The layout record holds nothing for the panel itself, so applying it would empty and
        // hide item 21. PrepareVisionneuse is called below for the viewer.
        if (i == 21)
            continue;
        SetRectItem(dialogue, i, &m.rect[i]);
        MontreItem(dialogue, i, m.montre[i]);
    }
    if (ListHandle l = GetListeControle()) {
        // The view leaves 1 pixel on each side for the frame and 16 on the right for the vertical
        // scroll bar. A list 500 wide has 500 - 2 - 16 = 482 for its cells. LSize and LCellSize
        // use that same width, so one cell fills a row; the three expressions must stay in step.
        const Rect &r = m.rect[kItemListeJukebox];
        (*l)->rView = Rect{(int16_t)(r.top + 1), (int16_t)(r.left + 1), (int16_t)(r.bottom - 1),
                           (int16_t)(r.right - 1 - 16)};
        LSize((int16_t)(r.right - r.left - 2 - 16), (int16_t)(r.bottom - r.top - 2), l);
        LCellSize(Point{kHauteurLigneJukebox, (int16_t)(r.right - r.left - 2 - 16)}, l);
        MontreAscenseursListe(l, m.montre[kItemListeJukebox] && !m.compacte);
    }
    PlaceAscenseurHorizontal(&m.rect[kItemAscenseurJukebox]);
    MontreAscenseurHorizontal(m.montre[kItemAscenseurJukebox] && m.partieListe);
    MetAJourAscenseurHorizontal();
    PrepareVisionneuse(dialogue, false);
    InvalideFenetreJukebox(dialogue);
}

// Follows the mouse until the button is released, and lays the window out again at each new size
// so that the contents move with the drag.
void RetailleFenetreJukebox(void)
{
    DialogPtr d = sEtat.dialogue;
    if (!d)
        return;
    GrafPtr ancien = PortJukebox();
    Point depart;
    // Read once the dialog's port is current, so that this point and those read in the loop are in
    // the same local coordinates.
    GetMouse(&depart);
    const int16_t w0 = LargeurDialogue(d), h0 = HauteurDialogue(d);
    while (StillDown()) {
        Point m;
        GetMouse(&m);
        // Each size is worked out from the starting size and the whole movement, not from the
        // previous step. Starting at 600, a mouse 50 pixels to the right gives 650, and going past
        // the minimum and back causes no drift.
        int16_t w = (int16_t)(w0 + m.h - depart.h), h = (int16_t)(h0 + m.v - depart.v);
        // A drag cannot go below 200 by 200.
        if (w < 200)
            w = 200;
        if (h < 200)
            h = 200;
        // Skips the resize and the layout while the mouse is still, which would otherwise redraw
        // the window without pause.
        if (w != LargeurDialogue(d) || h != HauteurDialogue(d)) {
            CarboniseSizeWindow(GetDialogWindow(d), w, h, true);
            MiseEnPageJukebox(d);
        }
    }
    _SetPort(ancien);
    MarqueJukeboxModifie(true);
}

// Switches between the full screen and the rectangle saved on the way in. The flag is flipped
// first, so the saved rectangle is read only after an earlier call has written it.
void ZoomeJukebox(void)
{
    DialogPtr d = sEtat.dialogue;
    if (!d)
        return;
    WindowPtr f = GetDialogWindow(d);
    sEtat.zoomed = !sEtat.zoomed;
    Rect r;
    if (sEtat.zoomed) {
        CarboniseGetGlobalContRectDialog(d, &sEtat.aireAvantZoom);
        r = *TeloGetScreensBound();
        // Leaves the 20 pixels of the menu bar and 32 more free at the top, because r describes
        // the window's content and not its frame.
        r.top = (int16_t)(r.top + kHauteurBarreMenus + 32);
    } else {
        r = sEtat.aireAvantZoom;
    }
    CarboniseMoveWindow(f, r.left, r.top, false);
    CarboniseSizeWindow(f, (int16_t)(r.right - r.left), (int16_t)(r.bottom - r.top), true);
    MiseEnPageJukebox(d);
}

// ---- Drawing ----

void DessineBoutonJukebox(int16_t item, Boolean enfonce)
{
    // Recorded even when the item is hidden, so a full redraw during the press shows the same
    // state. One button at a time can be pressed, and a call with false releases whichever one it
    // was.
    sEtat.enfonce = enfonce ? item : 0;
    // Visible is false without a dialog as well, which is what makes PortJukebox usable here.
    if (Visible(item)) {
        GrafPtr ancien = PortJukebox();
        DessineItemBouton(sEtat.dialogue, item);
        _SetPort(ancien);
    }
}

// Chooses what the panel says, the first that applies: countdown to the next start, message,
// playing document, selected entry. Both buffers must hold at least one byte, since they are
// emptied before anything else; with nothing to show they stay empty.
void TexteAfficheurJukebox(char *ligne1, size_t taille1, char *ligne2, size_t taille2)
{
    ligne1[0] = ligne2[0] = 0;
    const uint32_t depart = GetProchainDepartJukebox();
    const uint32_t maintenant = MaintenantJukebox();
    // The difference is taken as a signed number, so it still works when the tick counter wraps.
    // It is negative before the start and the countdown stays up to 59 ticks after it. With a
    // start at 1000, tick 1030 gives a remainder of -30, shown as 0, and from tick 1060 the other
    // texts return.
    if (depart && (int32_t)(maintenant - depart) <= 59) {
        const int32_t reste = (int32_t)(depart - maintenant);
        snprintf(ligne2, taille2, "%0ld", (long)((reste > 0 ? reste : 0) / kTicksParSecondeJukebox));
        return;
    }
    if (!sEtat.message.empty()) {
        snprintf(ligne1, taille1, "%s", sEtat.message.c_str());
        return;
    }
    const ListeJukebox *liste = GetListeJukebox();
    const EntreeJukebox *e = GetEntreeJukebox(const_cast<ListeJukebox *>(liste), GetLigneSelectionneeJukebox());
    if (SDoc *doc = GetDocumentJoueJukebox()) {
        // The name comes from the selected row, not from the document, so it is empty when no row
        // is selected.
        snprintf(ligne1, taille1, "%s", e ? NomAfficheEntree(e) : "");
        (void)doc;
        // -1 stands for no position while the transport is stopped, and the time is then drawn as
        // dashes.
        const int32_t position = GetEtatTransport() != 0 ? GetTempsLectureSuivi() : -1;
        if (position < 0 || !doc->partitionCourante) {
            snprintf(ligne2, taille2, "--:--");
        } else {
            // Adding 500 rounds to the nearest second: 61600 ms becomes 62 s, shown as 01:02.
            // Minutes are taken modulo 60 and hours are not shown, so 3725 s reads 02:05.
            const int32_t s = (TicksToMs(doc->partitionCourante, (uint32_t)position, true) + 500) / 1000;
            snprintf(ligne2, taille2, "%02ld:%02ld", (long)((s / 60) % 60), (long)(s % 60));
        }
    } else if (e) {
        // An entry without a title shows its display name instead, followed in both cases by the
        // file name in brackets.
        snprintf(ligne1, taille1, "%s (%s)", e->title[0] ? e->title : NomAfficheEntree(e), e->fileName);
        snprintf(ligne2, taille2, "%02ld:%02ld", (long)((e->duration / 60) % 60), (long)(e->duration % 60));
    }
}

void DessineAfficheurJukebox(void)
{
    if (!Visible(kItemAfficheurJukebox))
        return;
    GrafPtr ancien = PortJukebox();
    Rect r;
    GetRectItem(sEtat.dialogue, kItemAfficheurJukebox, &r);
    RGBForeColor(&kPanneau);
    PaintRoundRect(&r, 12, 12);
    char l1[kTailleCheminJukebox + 16], l2[64];
    TexteAfficheurJukebox(l1, sizeof l1, l2, sizeof l2);
    RGBForeColor(&kTextePanneau);
    TextFace(1);
    TextSize(9);
    Rect coupe = r;
    InsetRect(&coupe, 4, 2);
    // Keeps long names and the moving title inside the panel, since Centre may start a wide text
    // to the left of it.
    ClipRect(&coupe);
    if (l1[0])
        Centre(r, (int16_t)(r.top + 14), l1);
    if (l2[0])
        Centre(r, (int16_t)(r.top + 28), l2);
    TextFace(0);
    if (!sEtat.titreDefilant.empty() && GetDocumentJoueJukebox()) {
        TextSize(10);
        _MoveTo((int16_t)(r.left + 32 - sEtat.decalageTitre), (int16_t)(r.bottom - 6));
        TeloUTFDrawString(sEtat.titreDefilant.c_str());
    }
    // Opens the clip again, as it belongs to the port and would otherwise cut off everything drawn
    // in the window afterwards.
    const Rect tout = {-32000, -32000, 32000, 32000};
    ClipRect(&tout);
    RGBForeColor(&kNoir);
    _SetPort(ancien);
}

void DessineTempsJukebox(void) { DessineAfficheurJukebox(); }

// Builds the text that DefileTitreJukebox moves. The old one is cleared first, so without a
// playing document it stays empty and nothing scrolls.
void PrepareTitreDefilant(void)
{
    sEtat.titreDefilant.clear();
    sEtat.decalageTitre = 0;
    SDoc *doc = GetDocumentJoueJukebox();
    if (!doc)
        return;
    std::string t;
    for (int k = 0; k < 3; k++) {
        const char *part = GetTexteBrut(doc->natif.titres[k].texte);
        // A part that would bring the text to 2048 bytes or more, counting 2 for the separator, is
        // skipped whole, while a shorter one after it may still fit. Titles A and B end up as "A,
        // B. ".
        if (!part || !*part || t.size() + strlen(part) + 2 >= 2048)
            continue;
        if (!t.empty())
            t += ", ";
        t += part;
    }
    if (t.empty())
        t = doc->titre;
    t += ". ";
    // Line ends and tabs become spaces, because the title is drawn on one line. The unsigned cast
    // matters: without it the bytes of accented UTF-8 letters could count as negative and be wiped
    // out.
    for (char &c : t)
        if ((unsigned char)c < 32)
            c = ' ';
    sEtat.titreDefilant = t;
}

void LibereTitreDefilant(void)
{
    sEtat.titreDefilant.clear();
    sEtat.decalageTitre = 0;
}

// Moves the title one pixel per call, so the speed depends on how often it is called.
void DefileTitreJukebox(void)
{
    if (sEtat.titreDefilant.empty())
        return;
    const int16_t largeur = (int16_t)TeloUTFStringWidth(sEtat.titreDefilant.c_str());
    sEtat.decalageTitre = (int16_t)(sEtat.decalageTitre + 1);
    // The title starts 32 pixels inside the panel, so at an offset of width + 32 its end has just
    // reached the panel's left edge. For a width of 300 the offset runs up to 332, then starts
    // again at 0.
    if (sEtat.decalageTitre > largeur + 32)
        sEtat.decalageTitre = 0;
    DessineAfficheurJukebox();
}

void DessineLigneEtatJukebox(void)
{
    if (!Visible(kItemEtatJukebox))
        return;
    const ListeJukebox *liste = GetListeJukebox();
    GrafPtr ancien = PortJukebox();
    Rect r;
    GetRectItem(sEtat.dialogue, kItemEtatJukebox, &r);
    RGBForeColor(&kFond);
    // The old text is painted over first, since the new one may be shorter.
    PaintRect(&r);
    RGBForeColor(&kTexteClair);
    TextSize(10);
    char libelle[256] = "", duree[kTailleTexteFormate] = "", travail[kTailleTexteFormate] = "", texte[1024];
    GetChaineJukeboxUTF(kChaineDuree, libelle, sizeof libelle);
    FormateDuree(liste->totalDuration, duree);
    snprintf(texte, sizeof texte, "%s %s", libelle, duree);
    if (liste->totalWorkTime) {
        FormateDuree(liste->totalWorkTime, travail);
        // Appends after the duration, within what is left of the buffer. The work time is added
        // only when it is not zero.
        const size_t n = strlen(texte);
        snprintf(texte + n, sizeof texte - n, " (%s)", travail);
    }
    Centre(r, (int16_t)(r.bottom - 14), texte);
    char nombre[kTailleTexteFormate] = "", unite[kTailleTexteFormate] = "";
    GetChaineJukeboxUTF(kChaineTaille, libelle, sizeof libelle);
    FormateTailleJukebox(nombre, unite, liste->totalSize);
    snprintf(texte, sizeof texte, "%s %s%s", libelle, nombre, unite);
    Centre(r, (int16_t)(r.bottom - 2), texte);
    RGBForeColor(&kNoir);
    _SetPort(ancien);
}

// The argument is ignored. Nothing is drawn while the viewer is open, because the layout then
// hides this size box.
void DessineBoiteAgrandirJukebox(void *)
{
    if (Visible(kItemTailleJukebox)) {
        GrafPtr ancien = PortJukebox();
        DessineItemTaille(sEtat.dialogue, kItemTailleJukebox);
        _SetPort(ancien);
    }
}

// ---- Interruption and search ----

Boolean TesteInterruptionJukebox(void)
{
    // Asked during long work. If the general abort test says no, an event is looked at while the
    // mouse button is down: Escape, the close box or the play button ask to stop. That event
    // leaves the queue even when it means nothing here.
    Boolean demande = TesteAbandonUtilisateur();
    if (!demande && StillDown()) {
        EventRecord e;
        if (GetNextEvent(mDownMask | keyDownMask, &e, 0)) {
            if (e.what == keyDown && (e.message & 0xFF) == kEchappement)
                demande = true;
            else if (e.what == mouseDown && sEtat.dialogue) {
                WindowPtr w = nullptr;
                const int16_t partie = _FindWindow(e.where, &w);
                if (w == GetDialogWindow(sEtat.dialogue)) {
                    GrafPtr ancien = PortJukebox();
                    Point p = e.where;
                    // The event carries global coordinates and FindDItem needs the dialog's own,
                    // so the port is switched just for the conversion.
                    GlobalToLocal(&p);
                    _SetPort(ancien);
                    // FindDItem counts from 0 and the item constants from 1, hence the + 1.
                    demande = partie == inGoAway || FindDItem(sEtat.dialogue, p) + 1 == kItemLectureJukebox;
                }
            }
        }
    }
    if (!demande)
        return false;
    char question[256] = "";
    GetChaineJukeboxUTF(kChaineArret, question, sizeof question);
    // The user has to confirm, and refusing lets the work go on. Only a confirmed stop clears the
    // busy flag and returns true.
    if (!AlerteQuestion(GetFenetreJukebox(), true, question[0] ? question : "Stop?"))
        return false;
    FixeJukeboxOccupe(false);
    return true;
}

// Returns the next matching row, or -1 when there is none, when the list is empty or when no row
// is selected.
int16_t ChercheLigneJukebox(const char *texte)
{
    ListeJukebox *liste = GetListeJukebox();
    const int16_t selection = GetLigneSelectionneeJukebox();
    if (liste->count <= 0 || selection < 0)
        return -1;
    char motif[kTailleRechercheJukebox + 1];
    snprintf(motif, sizeof motif, "%s", texte ? texte : "");
    strupr(motif);
    for (int16_t k = 1; k <= liste->count; k++) {
        // Starts after the selection, wraps at the end and tries the selected row last. With 5
        // rows and row 3 selected the order is 4, 0, 1, 2, 3, so repeating a search steps through
        // the matches.
        const int16_t ligne = (int16_t)((selection + k) % liste->count);
        if (EntreeContient(GetEntreeJukebox(liste, ligne), motif))
            return ligne;
    }
    return -1;
}

void ChercheDansJukebox(void)
{
    const int16_t ligne = ChercheLigneJukebox(sEtat.recherche);
    if (ligne < 0)
        return;
    // Flashes the next button, as a successful search acts like a jump to another entry.
    DessineBoutonJukebox(kItemSuivantJukebox, true);
    DessineBoutonJukebox(kItemSuivantJukebox, false);
    if (SelectionneEntree(ligne))
        JoueEntree(ligne);
}

void SetRechercheJukebox(const char *texte) { snprintf(sEtat.recherche, sizeof sEtat.recherche, "%s", texte ? texte : ""); }

// To be called regularly, as it is what runs a search that was asked for. The signed difference
// copes with a wrapping tick counter.
void TacheRechercheJukebox(void)
{
    if (sEtat.searchDue && (int32_t)(MaintenantJukebox() - sEtat.searchDue) >= 0) {
        // Cleared before the search runs, so one request gives one search even if playing an entry
        // leads back here.
        sEtat.searchDue = 0;
        ChercheDansJukebox();
    }
}

// ---- Menus ----

void MenuOptionsJukebox(DialogPtr)
{
    ListeJukebox *liste = GetListeJukebox();
    const uint32_t coches = (liste->karaoke ? 1u : 0u) | (liste->repeat ? 2u : 0u) | (liste->shuffle ? 4u : 0u) |
                            (liste->intro ? 8u : 0u);
    const int16_t choix = PopupMenuRessourceCoches(kListeOptions, coches);
    uint8_t *options[4] = {&liste->karaoke, &liste->repeat, &liste->shuffle, &liste->intro};
    if (choix >= 1 && choix <= 4) {
        *options[choix - 1] = !*options[choix - 1];
        MarqueJukeboxModifie(true);
        MetAJourTotauxJukebox();
        // The karaoke switch is the one option here after which the list's rows are redrawn.
        if (choix == 1)
            RedessineListeJukebox();
    } else if (choix == 5) {
        int16_t pause = liste->pause;
        // The dialog edits a copy, so a cancelled or unchanged value neither alters the list nor
        // marks it as modified. A negative pause is stored as 0.
        if (EditeShortDialogue(GetChaineApp(kChaineInvitePause), &pause) && pause != liste->pause) {
            liste->pause = pause < 0 ? (int16_t)0 : pause;
            MarqueJukeboxModifie(true);
        }
    }
}

void MenuOutilsJukebox(DialogPtr dialogue)
{
    ListeJukebox *liste = GetListeJukebox();
    const int16_t choix = PopupMenuRessource(kListeOutils, 0);
    switch (choix) {
    case 1: ActualiseToutesEntrees(); break;
    case 2:
        // A list with no file name must be saved first, before its paths are made relative. If
        // that save does not succeed, neither the paths nor the entries are touched.
        if ((liste->fileName[0] || EnregistreListeJukebox(dialogue, false)) && RendCheminsRelatifs(true))
            ActualiseToutesEntrees();
        break;
    case 3: CommandeReconstruitListe(); break;
    case 5: {
        char chemin[4096];
        const char *nom = liste->fileName[0] ? liste->fileName : GetChaineApp(kChaineListeSansNom);
        // Suggests the list's own file name with a txt extension, or the name for an untitled
        // list, or "jukebox" if that string is empty. The dialog then works on the same buffer,
        // which becomes the target of the export.
        snprintf(chemin, sizeof chemin, "%s", nom && *nom ? nom : "jukebox");
        ChangeExtension(chemin, "txt");
        if (DialogueEnregistrerSous(chemin, sizeof chemin, TELO_FOURCC('D', 'I', 'G', 'I'), kChaineInviteExport))
            ExporteListeTexte(chemin);
        break;
    }
    default: break;
    }
    // Runs after every choice, including none, because several of the commands can change
    // durations and sizes.
    MetAJourTotauxJukebox();
    DessineLigneEtatJukebox();
}

// ---- Items and keys ----

void ClicItemJukebox(int16_t item, const EventRecord *evenement)
{
    // Common path for mouse clicks and for keys translated by TraduitToucheJukebox. For a key
    // evenement is null, and the position is then 0, 0.
    DialogPtr d = sEtat.dialogue;
    if (!d)
        return;
    // These buttons are refused when inactive and drawn pressed for the length of their action.
    // The test goes by ranges, so the item numbers in each must stay consecutive.
    const Boolean commande = (item >= kItemLectureJukebox && item <= kItemSuivantJukebox) ||
                             (item >= kItemNouvelleListeJukebox && item <= kItemSupprimeJukebox);
    if (commande && !ItemActif(item))
        return;
    if (commande)
        DessineBoutonJukebox(item, true);
    Point ou = evenement ? evenement->where : Point{0, 0};
    if (evenement) {
        GrafPtr ancien = PortJukebox();
        GlobalToLocal(&ou);
        _SetPort(ancien);
    }
    switch (item) {
    case kItemLectureJukebox:
        // The button stops the jukebox during the wait between two entries as well. The pending
        // start is cleared before the stop, so that it cannot set off the next entry afterwards.
        if (GetDocumentJoueJukebox() || GetProchainDepartJukebox()) {
            EffaceProchainDepartJukebox();
            ArreteJukebox();
        } else {
            DemarreJukebox();
        }
        break;
    case kItemPrecedentJukebox: JouePrecedent(); break;
    case kItemSuivantJukebox: JoueSuivant(); break;
    case kItemEnTeteJukebox: ClicEnTeteJukebox(d, item, ou, evenement); break;
    case kItemListeJukebox: {
        const Boolean joue = ClicListeJukebox(d, true, ou, evenement);
        if (joue)
            DemarreJukebox();
        break;
    }
    case kItemNouvelleListeJukebox: NouvelleListeJukebox(); break;
    case kItemOuvreListeJukebox:
        // Playback ends before the dialog opens, because the list being played may be replaced.
        ArreteJukebox();
        OuvreListeDialogue(d);
        break;
    case kItemSauveListeJukebox: EnregistreListeJukebox(d, false); break;
    case kItemAjouteJukebox: AjouteFichiersDialogue(); break;
    case kItemSupprimeJukebox: SupprimeEntreeJukebox(GetLigneSelectionneeJukebox(), true); break;
    case kItemOptionsJukebox: MenuOptionsJukebox(d); break;
    case kItemOutilsJukebox: MenuOutilsJukebox(d); break;
    case kItemAideJukebox: OuvrePageAide("jukebox.htm"); break;
    case kItemRechercheJukebox: {
        Rect r;
        GetRectItem(d, item, &r);
        r.top = (int16_t)(r.top + 12);
        char texte[kTailleRechercheJukebox + 1];
        // Edits a copy that starts from the present text. SetRechercheJukebox stores the result
        // however the editing ended.
        snprintf(texte, sizeof texte, "%s", sEtat.recherche);
        Point p = ou;
        GrafPtr ancien = PortJukebox();
        const int16_t fin = EditeTexteSurPlace(&r, true, texte, &p, kTailleRechercheJukebox, true, 0, nullptr);
        _SetPort(ancien);
        SetRechercheJukebox(texte);
        // The search starts if the editor returned a non-zero code or if p lies inside the field.
        // Otherwise the text is kept and nothing is searched.
        if (fin != 0 || (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom))
            ChercheDansJukebox();
        InvalideItem(d, item);
        break;
    }
    case kItemTailleJukebox:
    case kItemTailleVisionneuse: RetailleFenetreJukebox(); break;
    case kItemBasculeVisionneuse: BasculeVisionneuse(d); break;
    case kItemAscenseurJukebox: ClicAscenseurHorizontal(d, ou); break;
    case kItemZoomJukebox: ZoomeJukebox(); break;
    default: break;
    }
    // Releases the button after the action. If the action closed the window this draws nothing,
    // since Visible tests the dialog first.
    if (commande)
        DessineBoutonJukebox(item, false);
    DessineLigneEtatJukebox();
}

// Sends a press to what lies under it, in order of precedence: the viewer, the panel's switch,
// then the first visible item. A press on the bare background does nothing.
void ClicFenetreJukebox(const EventRecord *evenement)
{
    DialogPtr d = sEtat.dialogue;
    if (!d || !evenement)
        return;
    GrafPtr ancien = PortJukebox();
    Point p = evenement->where;
    GlobalToLocal(&p);
    // The viewer comes first and ends the handling if it takes the press. The port is restored on
    // both ways out.
    if (ClicVisionneuse(d, p)) {
        _SetPort(ancien);
        return;
    }
    _SetPort(ancien);
    // The panel's switch lies over the header's right end.
    if (EstItemVisible(d, kItemBasculeVisionneuse)) {
        Rect r;
        GetRectItem(d, kItemBasculeVisionneuse, &r);
        if (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom) {
            ClicItemJukebox(kItemBasculeVisionneuse, evenement);
            return;
        }
    }
    // Items 1 to 21 lie over the background item 22: the first one found
    // under the point that is shown.
    for (int16_t i = 1; i < kItemFondJukebox; i++) {
        if (!EstItemVisible(d, i))
            continue;
        Rect r;
        GetRectItem(d, i, &r);
        if (p.h >= r.left && p.h < r.right && p.v >= r.top && p.v < r.bottom) {
            if (i == kItemListeJukebox) {
                // A second press soon after the first, on the same row, is a
                // double click.
                static uint32_t sDernier;
                // Place of the last press, kept between calls together with its time.
                static Point sOu;
                // Both the time, 30 ticks at most, and the place must fit: less than half a row
                // vertically and less than 4 pixels sideways.
                const Boolean double_ = evenement->when - sDernier <= kTicksDoubleClic &&
                                        abs(p.v - sOu.v) < kHauteurLigneJukebox / 2 && abs(p.h - sOu.h) < 4;
                // After a double click the time is forgotten, so a third press starts a new pair.
                // With presses at ticks 1000, 1020 and 1035, the second is a double click and the
                // third a single one.
                sDernier = double_ ? 0 : evenement->when;
                sOu = p;
                if (ClicListeJukebox(d, !double_, p, evenement))
                    DemarreJukebox();
                DessineLigneEtatJukebox();
                // The panel shows the row now selected.
                if (GetListeJukebox()->viewerOpen) {
                    GrafPtr avant = PortJukebox();
                    DessineVisionneuse(d);
                    _SetPort(avant);
                }
                return;
            }
            ClicItemJukebox(i, evenement);
            return;
        }
    }
}

// Returns the item the key stands for, to be handled like a click on it, or 0 when the key was
// dealt with here or has no meaning. The low byte of the message is the character and the next one
// the key code.
int16_t TraduitToucheJukebox(DialogPtr, const EventRecord *e)
{
    const int c = (int)(e->message & 0xFF);
    const int code = (int)((e->message >> 8) & 0xFF);
    if (c == kRetourArriere || c == kSupprime)
        return kItemSupprimeJukebox;
    if (code == kCodeToucheF1)
        return kItemAideJukebox;
    if (c == kFlecheHaut || c == kFlecheBas) {
        // With no selection s is -1, so the down arrow asks for row 0.
        const int16_t s = GetLigneSelectionneeJukebox();
        const Boolean joue = SelectionneEntree((int16_t)(c == kFlecheHaut ? s - 1 : s + 1));
        return joue ? kItemLectureJukebox : 0;
    }
    if (c == ' ')
        return kItemLectureJukebox;
    if (c == '*') {
        // The first press starts from the playing document's own volume. From then on the value is
        // the jukebox's, and AppliqueVolumeJukebox passes it on to other documents.
        SetVolumeJukebox((int16_t)(GetVolumeJukebox() + kPasVolume));
        return 0;
    }
    if (c == '/') {
        SetVolumeJukebox((int16_t)(GetVolumeJukebox() - kPasVolume));
        return 0;
    }
    if (c == 'a' || c == 'A')
        return kItemAjouteJukebox;
    return 0;
}

// Returns false only for an empty list or a missing event; the shortcuts for adding files and for
// help are then ignored too. Otherwise every key counts as handled, even one without a meaning.
Boolean ToucheJukebox(const EventRecord *evenement)
{
    if (GetListeJukebox()->count <= 0 || !evenement)
        return false;
    if ((evenement->message & 0xFF) == kTabulation) {
        // A tick long past, so the search is due at the next call of TacheRechercheJukebox instead
        // of running inside the key handling.
        sEtat.searchDue = 1;
        return true;
    }
    const int16_t item = TraduitToucheJukebox(sEtat.dialogue, evenement);
    if (item > 0)
        ClicItemJukebox(item, nullptr);
    return true;
}
