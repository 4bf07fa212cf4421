// The video tutorial window (see the header).
#include "BreFenetreVideo.h"

#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDemandes.h"
#include "BreDialogue.h"
#include "BreDockDisposition.h"
#include "BreDockEtat.h"
#include "BreEvenements.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreMenus.h"
#include "BrePalettes.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreTutorielFichier.h"
#include "BreTutorielLecteur.h"
#include "BreTutorielProjet.h"
#include "BreVideoCatalogue.h"
#include "BreVideoTelechargement.h"
#include "SDESSIN.h"
#include "SIMAGES.h"

#include "BreLangue.h"
#include "ColorManager.h"
#include "Lists.h"
#include "MouseKeys.h"
#include "QuickDrawRecords.h"
#include "DrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "ThemeState.h"
#include "WindowTracking.h"
#include "Offscreen.h"
#include "Paths.h"
#include "Polygons.h"
#include "Rasteriser.h"
#include "Regions.h"
#include "QuickDraw.h"
#include "SingleByteText.h"
#include "TeloStrings.h"
#include "WindowProc.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Runs the tutorial window, which is either a catalogue list or a player; sEtat.joue tells the two
// apart. ConstruitListeVideo filters the catalogue into sEtat.lignes, the table that links list
// rows to entries, and both cell drawing and clicks go through it. Clicks, keys and double-clicks
// lead to JoueTutorielVideo, which loads the project and shows the player's items; the idle task
// then advances it until ModeListeVideo releases it and brings the list back. Items must be shown
// or hidden before PlaceBoutonsVideo runs, as it lays out the visible ones. The event and idle
// handlers return at once while sEtat.dialogue is null.
const int16_t kMotifFond = 1002;
const int16_t kImageBoutonActif = 1115;
const int16_t kImageBoutonInactif = 1114;
// The texts of a tutorial row while the application is not in front.
const int16_t kCouleurTexteInactif = 247;
const int16_t kImageBoutonEnfonce = 1116;
const int16_t kIconeTriangleOuvert = 358;
const int16_t kIconeTriangleFerme = 357;
const int16_t kIconeDrapeaux = 400;
const int16_t kIconeTelecharge = 1112;
const int16_t kIconeNonTelecharge = 1111;
const int16_t kIconeVu = 1110;
const int16_t kIconeNonVu = 1109;
const int16_t kIconeEtoile = 82;
// Indexed directly by dialog item number, so item 3 draws icon 1100 and item 4 draws 1101. The
// three leading zeros fill items 0 to 2; renumbering the dialog's items means reordering this
// table too.
const int16_t kIconesBoutons[] = {0, 0, 0, 1100, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 1113, 1110};
const int16_t kLargeurBouton = 32;
const int16_t kEcartBoutons = 48;
// In ticks, so 60 is about one second. It is both the wait before a typed search runs and the
// pause after which a new key starts a new word.
const int32_t kDelaiRecherche = 60;
const int16_t kLargeurMinPouce = 33;
const int16_t kCurseurFlecheVideo = 21;

// State of the single window, kept in static storage because the dialog works with the address of
// contexte from opening to closing. joue selects the mode, and liste may be null if its creation
// failed, hence the tests before its use.
struct EtatFenetreVideo {
    ContexteDialogue contexte;
    DialogPtr dialogue;
    uint8_t joue;
    ListHandle liste;
    // A row number, not a catalogue index: it is compared with the number of rows before being
    // selected again. -1 means that nothing has been played since the window opened.
    int16_t derniereLigne;
    // The frame the slider last drew. -1 matches no displayed frame, so setting it makes the next
    // idle pass redraw the slider.
    int32_t derniereFrameCurseur;
    // Kept in UTF-8, while catalogue titles are Mac Roman; ChercheTutorielVideo converts a copy
    // before comparing.
    char recherche[kTailleRechercheVideo];
    // Deadline of the pending search, in ticks. 0 means none is pending, and 1 is a deadline
    // already past, which makes the next idle pass search at once.
    uint32_t tickRecherche;
    int64_t totalProgression;
    // Must stay in step with the rows of liste: row k of the list shows entry lignes[k].
    std::vector<int32_t> lignes; // the catalogue entry of each row
    // Totals for the shown languages. They include tutorials hidden by the unseen filter or lying
    // under a closed header.
    int32_t nombre, minutes;
    int32_t entreeJouee;
};
EtatFenetreVideo sEtat;

ProjetTutoriel *Projet() { return GetProjetTutoriel(); }

Rect RectItem(DialogPtr d, int16_t item)
{
    Rect r = {0, 0, 0, 0};
    GetRectItem(d, item, &r);
    return r;
}

void FixePort(DialogPtr d) { _SetPort(GetDialogPort(d)); }

// Makes the dialog's port current for the length of a scope and puts the former one back on exit,
// including early returns. With a null dialog it just saves and restores.
struct PortSauve {
    GrafPtr avant = nullptr;
    explicit PortSauve(DialogPtr d)
    {
        GetPort(&avant);
        if (d)
            FixePort(d);
    }
    ~PortSauve() { _SetPort(avant); }
};

int32_t EntreeLigne(int16_t ligne)
{
    // A row outside the table, such as the -1 used for no selection, gives -1, so callers can pass
    // a selection straight in and test the result.
    return ligne >= 0 && ligne < (int16_t)sEtat.lignes.size() ? sEtat.lignes[ligne] : -1;
}

Boolean LangueAffichee(const EntreeTutorielVideo *e)
{
    return gVideoMultiLangue || e->langue == GetLangueInterface();
}

void Montre(DialogPtr d, int16_t premier, int16_t dernier, Boolean montre)
{
    for (int16_t i = premier; i <= dernier; i++)
        MontreItem(d, i, montre);
}

void Traite(DialogPtr d)
{
    if (d)
        DrawDialog(d);
}

// Mac Roman text drawn in the current port.
void Texte(const char *texte, int16_t h, int16_t v)
{
    // Works on a copy, because MacRomanToUTF converts in place and the text passed in often
    // belongs to the catalogue. Text beyond the buffer is cut by snprintf.
    char utf[2048];
    snprintf(utf, sizeof utf, "%s", texte);
    MacRomanToUTF(utf);
    _MoveTo(h, v);
    _DrawText(utf, 0, (int16_t)strlen(utf));
}

// A filled polygon through the points (h, v pairs), relative to (h0, v0).
void Polygone(int16_t h0, int16_t v0, std::initializer_list<int16_t> points)
{
    PolyHandle p = OpenPoly();
    if (!p)
        return;
    // The list must hold at least one pair, since the first is read before the loop. The outline
    // is closed by an explicit line back to that first point.
    const int16_t *q = points.begin();
    _MoveTo((int16_t)(h0 + q[0]), (int16_t)(v0 + q[1]));
    for (size_t i = 2; i + 1 < points.size(); i += 2)
        _LineTo((int16_t)(h0 + q[i]), (int16_t)(v0 + q[i + 1]));
    _LineTo((int16_t)(h0 + q[0]), (int16_t)(v0 + q[1]));
    ClosePoly();
    PaintPoly(p);
    KillPoly(p);
}

// Offsets come in Rect order, top, left, bottom, right, whereas Polygone takes h before v. Mixing
// the two up turns a glyph on its side.
Rect Rel(const Rect &r, int16_t haut, int16_t gauche, int16_t bas, int16_t droite)
{
    return Rect{(int16_t)(r.top + haut), (int16_t)(r.left + gauche), (int16_t)(r.top + bas), (int16_t)(r.left + droite)};
}

// The interface's pictures are drawn when the kit's image sets hold them;
// these shapes stand for them otherwise, so that the window is usable with
// the installed sets alone.
void Glyphe(int16_t id, const Rect &r)
{
    // Shapes use the current foreground colour, so the caller sets the ink first. Coordinates are
    // fixed for the size at which the icon is drawn: a 16-pixel square for triangles and the star,
    // 32 for the buttons.
    const int16_t h = r.left, v = r.top;
    Rect a, b;
    switch (id) {
    case kIconeTriangleOuvert: Polygone(h, v, {2, 4, 14, 4, 8, 12}); break;
    case kIconeTriangleFerme: Polygone(h, v, {4, 2, 12, 8, 4, 14}); break;
    case 1100:
        a = Rel(r, 9, 8, 23, 11);
        PaintRect(&a);
        Polygone(h, v, {22, 9, 22, 23, 12, 16});
        break;
    case 1101: Polygone(h, v, {21, 9, 21, 23, 11, 16}); break;
    case 1102: Polygone(h, v, {11, 8, 24, 16, 11, 24}); break;
    case 1103:
        a = Rel(r, 9, 10, 23, 14);
        b = Rel(r, 9, 18, 23, 22);
        PaintRect(&a);
        PaintRect(&b);
        break;
    case 1104: Polygone(h, v, {11, 9, 21, 16, 11, 23}); break;
    case 1105: Polygone(h, v, {8, 13, 13, 13, 19, 8, 19, 24, 13, 19, 8, 19}); break;
    case 1106:
        // Three bars, each 3 pixels high and 6 apart, with their tops at 9, 15 and 21.
        for (int16_t k = 0; k < 3; k++) {
            a = Rel(r, (int16_t)(9 + 6 * k), 8, (int16_t)(12 + 6 * k), 24);
            PaintRect(&a);
        }
        break;
    case 1107:
        a = Rel(r, 8, 8, 24, 24);
        FrameOval(&a);
        Polygone(h, v, {18, 5, 24, 9, 18, 13});
        break;
    case 1108: Polygone(h, v, {12, 6, 20, 6, 20, 15, 25, 15, 16, 25, 7, 15, 12, 15}); break;
    case 1113:
        a = Rel(r, 7, 7, 25, 25);
        FrameOval(&a);
        _MoveTo((int16_t)(h + 7), (int16_t)(v + 16));
        _LineTo((int16_t)(h + 24), (int16_t)(v + 16));
        _MoveTo((int16_t)(h + 16), (int16_t)(v + 7));
        _LineTo((int16_t)(h + 16), (int16_t)(v + 24));
        break;
    case kIconeVu:
    case kIconeNonVu:
    case kIconeTelecharge:
    case kIconeNonTelecharge: {
        // These marks are scaled from the rectangle, as 1110 serves both in a row and on a button.
        // A 16-pixel square gives d = 4 and a disc 8 wide; a 32-pixel one gives 16. Filled means
        // seen or downloaded, hollow the opposite.
        const int16_t c = (int16_t)((r.top + r.bottom) / 2), m = (int16_t)((r.left + r.right) / 2);
        const int16_t d = (int16_t)((r.bottom - r.top) / 4);
        a = Rect{(int16_t)(c - d), (int16_t)(m - d), (int16_t)(c + d), (int16_t)(m + d)};
        if (id == kIconeVu || id == kIconeTelecharge)
            PaintOval(&a);
        else
            FrameOval(&a);
        break;
    }
    case kIconeEtoile: Polygone(h, v, {8, 1, 10, 6, 15, 6, 11, 9, 13, 15, 8, 11, 3, 15, 5, 9, 1, 6, 6, 6}); break;
    default: break;
    }
}

// Whether the image sets hold the image: a missing one paints its
// rectangle, which is tried once on a pixel of its own.
Boolean ImageDisponible(int16_t id)
{
    // The answer is kept for the life of the program, so an image is tried once however often it
    // is drawn. Image sets added later would not change an answer already stored.
    static std::vector<int16_t> sAbsentes, sPresentes;
    for (int16_t a : sAbsentes)
        if (a == id)
            return 0;
    for (int16_t a : sPresentes)
        if (a == id)
            return 1;
    GrafPtr avant = nullptr;
    GetPort(&avant);
    GrafPort *essai = TeloCreatePortOffscreen(1, 1, 32);
    // If the one-pixel port can't be made, the image is taken as present, and that answer is
    // stored too.
    Boolean present = 1;
    if (essai) {
        TeloSetPortOffscreen(essai);
        RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0};
        // The pixel starts white and the foreground is then set to black. A missing image fills
        // its rectangle with that black, so a pixel read back as pure black means absent and
        // another colour means present.
        RGBForeColor(&blanc);
        const Rect tout = {0, 0, 1, 1};
        PaintRect(&tout);
        RGBForeColor(&noir);
        DessineImageId(&tout, id, true);
        RGBColor lu = {0, 0, 0};
        GetCPixel(0, 0, &lu);
        present = !(lu.red == 0 && lu.green == 0 && lu.blue == 0);
        TeloClosePortOffscreen(essai);
    }
    _SetPort(avant);
    (present ? sPresentes : sAbsentes).push_back(id);
    return present;
}

void Icone(int16_t id, int16_t h, int16_t v, int16_t taille)
{
    Rect r = {v, h, (int16_t)(v + taille), (int16_t)(h + taille)};
    if (ImageDisponible(id))
        DessineImageId(&r, id, false);
    else
        Glyphe(id, r);
}

// List cell procedure. It finds its entry from the row number through sEtat.lignes and doesn't
// read the cell's text. The early returns come before the font is saved, so they have nothing to
// restore.
void DessineCelluleVideo(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                         ListHandle liste)
{
    if (message != lDrawMsg && message != lHiliteMsg)
        return;
    const EntreeTutorielVideo *e = EntreeVideo(EntreeLigne(cellule.v));
    if (!e)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    const Rect R = *rect;
    const int16_t c = (int16_t)((R.top + R.bottom) / 2);
    const Boolean sombre = TeloIsDarkMode();
    RGBColor noir = {0, 0, 0};
    // Header rows paint their own background and ignore the selection; tutorial rows below let
    // EffaceFondCellule draw it.
    if (e->genre == kEntreeLangueVideo || e->genre == kEntreeSectionVideo) {
        const Boolean langue = e->genre == kEntreeLangueVideo;
        RGBColor fond = langue ? (sombre ? RGBColor{0, 0, 0xA0A0} : RGBColor{0xFFFF, 0xFFFF, 0xFFFF})
                               : (sombre ? RGBColor{0, 0, 0xD0D0} : RGBColor{0xF0F0, 0xF0F0, 0xF0F0});
        RGBForeColor(&fond);
        PaintRect(&R);
        RGBForeColor(&noir);
        Icone(e->ouvert ? kIconeTriangleOuvert : kIconeTriangleFerme, (int16_t)(R.left + (langue ? 8 : 16)),
              (int16_t)(c - 8), 16);
        if (langue)
            Icone((int16_t)(kIconeDrapeaux + e->langue), (int16_t)(R.left + 24), (int16_t)(c - 16), 32);
        TextSize(langue ? 24 : 20);
        TeloFontInfo fi;
        GetFontInfo(&fi);
        Texte(e->titre, (int16_t)(R.left + 64), (int16_t)(c + fi.ascent / 2));
        PenSize(1, langue ? 2 : 1);
        _MoveTo((int16_t)(R.left + 64), (int16_t)(c + fi.ascent / 2 + 8));
        _LineTo(R.right, (int16_t)(c + fi.ascent / 2 + 8));
        PenSize(1, 1);
    } else {
        EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
        // The inactive colour wins when the application is behind. Otherwise the list's own text
        // colour is used, if the list carries its data record.
        if (!EstApplicationDevant())
            SetForeColor(kCouleurTexteInactif);
        else if (DonneesListe **donnees = (DonneesListe **)(*liste)->userHandle)
            RGBForeColor(&(*donnees)->couleurTexte);
        // h moves along the columns and each step is relative to the last: marks at 16 and 28,
        // reference at 60, stars around 145, length at 166 and title at 214 from the left edge.
        // Changing one step shifts all the columns after it.
        int16_t h = (int16_t)(R.left + 16);
        Icone(e->telecharge ? kIconeTelecharge : kIconeNonTelecharge, h, (int16_t)(c - 8), 16);
        h = (int16_t)(h + 12);
        Icone(e->vu ? kIconeVu : kIconeNonVu, h, (int16_t)(c - 16), 16);
        h = (int16_t)(h + 32);
        TextSize(12);
        Texte(e->reference, h, (int16_t)(R.top + 28));
        h = (int16_t)(h + 85);
        // Offsets of the stars for each level, as h and v pairs. Level 3 puts one star on top and
        // two below; level 0 draws none.
        static const int16_t kEtoiles[5][4][2] = {{},
                                                  {{0, 0}},
                                                  {{-8, 0}, {8, 0}},
                                                  {{0, -8}, {-8, 8}, {8, 8}},
                                                  {{-8, -8}, {8, -8}, {-8, 8}, {8, 8}}};
        for (int16_t i = 0; i < e->niveau && i < 4; i++)
            Icone(kIconeEtoile, (int16_t)(h + kEtoiles[e->niveau][i][0]),
                  (int16_t)(c - 8 + kEtoiles[e->niveau][i][1]), 16);
        h = (int16_t)(h + 21);
        char duree[16];
        snprintf(duree, sizeof duree, "%d mn", e->duree);
        Texte(duree, h, (int16_t)(c + 4));
        TextSize(14);
        Texte(e->titre, (int16_t)(h + 48), (int16_t)(c + 5));
    }
    RestaurePoliceListe(&police);
}

void DessineListeVideo(DialogPtr d, int16_t)
{
    // The list shares its item rectangle with the player's picture, so it must not draw while a
    // tutorial is playing.
    if (sEtat.liste && !sEtat.joue)
        DessineListe(d, sEtat.liste);
}

Boolean EtatBouton(int16_t item)
{
    ProjetTutoriel *p = Projet();
    switch (item) {
    // Play and Pause are pressed in turn from the same pause state, and neither is pressed in list
    // mode.
    case kItemJoueVideo: return sEtat.joue && !EstEnPauseTutoriel(p);
    case kItemPauseVideo: return sEtat.joue && EstEnPauseTutoriel(p);
    case kItemLanguesVideo: return gVideoMultiLangue;
    case kItemNonVusVideo: return gVideoSeulementNonVus;
    default: return 0;
    }
}

void JoueLigne(int16_t ligne)
{
    const int32_t entree = EntreeLigne(ligne);
    if (entree < 0)
        return;
    sEtat.derniereLigne = ligne;
    JoueTutorielVideo(entree);
}

// The first tutorial of the shown languages, its headers opened, played.
void JouePremier(DialogPtr d)
{
    for (int32_t i = 0; i < NombreEntreesVideo(); i++) {
        const EntreeTutorielVideo *e = EntreeVideo(i);
        if (e->genre != kEntreeTutorielVideo || !LangueAffichee(e))
            continue;
        // Rows under a closed header don't exist in the list, so the headers before the entry are
        // opened and the list rebuilt before it is selected. The flag is set on all the earlier
        // entries, which spares a search for the right two headers.
        for (int32_t j = 0; j < i; j++)
            EntreeVideo(j)->ouvert = 1;
        ConstruitListeVideo(d);
        SelectionneEntreeVideo(d, i);
        sEtat.derniereLigne = GetLigneSelectionnee(sEtat.liste);
        JoueTutorielVideo(i);
        return;
    }
}

void JoueSelection(DialogPtr d)
{
    const int16_t ligne = sEtat.liste ? GetLigneSelectionnee(sEtat.liste) : -1;
    const EntreeTutorielVideo *e = EntreeVideo(EntreeLigne(ligne));
    // A header row or no selection at all falls back to the first tutorial, so Play and Return
    // still start something.
    if (e && e->genre == kEntreeTutorielVideo)
        JoueLigne(ligne);
    else
        JouePremier(d);
}

void DessineRechercheSiVisible(DialogPtr d)
{
    if (d && !sEtat.joue) {
        PortSauve port(d);
        DessineBoiteRechercheVideo(d, kItemRechercheVideo);
    }
}

} // namespace

// ---------------------------------------------------------------------------
// The list

void ConstruitListeVideo(DialogPtr d)
{
    // Walks the catalogue once, in order, relying on each language header coming before its
    // sections and each section before its tutorials. With a null dialog it stops after the row
    // table and totals, leaving the title and the list alone.
    sEtat.lignes.clear();
    int32_t nombre = 0, minutes = 0;
    // A section header is held back here until a tutorial under it passes the filters, so a
    // section whose tutorials have all been seen leaves no empty heading when the unseen filter is
    // on.
    int32_t sectionEnAttente = -1;
    Boolean langueOuverte = 0, sectionOuverte = 0;
    const int16_t langue = GetLangueInterface();
    for (int32_t i = 0; i < NombreEntreesVideo(); i++) {
        EntreeTutorielVideo *e = EntreeVideo(i);
        e->liste = 0;
        if (!gVideoMultiLangue && e->langue != langue)
            continue;
        if (e->genre == kEntreeLangueVideo) {
            sEtat.lignes.push_back(i);
            langueOuverte = e->ouvert;
            // Forgets the previous language's section. Without this, the first tutorial of a
            // closed language could bring out a section left waiting from the one before.
            sectionEnAttente = -1;
            sectionOuverte = 0;
        } else if (e->genre == kEntreeSectionVideo) {
            if (langueOuverte) {
                sectionOuverte = e->ouvert;
                sectionEnAttente = i;
            }
        } else {
            // Counted before the unseen filter and whatever the headers' state, so the title gives
            // the size of the whole catalogue in the shown languages.
            nombre++;
            minutes += e->duree;
            if (gVideoSeulementNonVus && e->vu)
                continue;
            // Marks the entry as passing the filters even when a closed header hides its row.
            // ChercheTutorielVideo relies on it to find tutorials under closed headers.
            e->liste = 1;
            if (sectionEnAttente >= 0) {
                sEtat.lignes.push_back(sectionEnAttente);
                sectionEnAttente = -1;
            }
            if (sectionOuverte)
                sEtat.lignes.push_back(i);
        }
    }
    sEtat.nombre = nombre;
    sEtat.minutes = minutes;
    if (!d)
        return;
    char titre[512];
    // The application string is the format and must take three integers: count, hours, minutes.
    // 135 minutes are passed as 2 and 15.
    snprintf(titre, sizeof titre, GetChaineApp(kChaineTitreListeVideo), (int)nombre, (int)(minutes / 60),
             (int)(minutes % 60));
    SetWTitle(GetDialogWindow(d), titre);
    ListHandle l = sEtat.liste;
    if (!l)
        return;
    PortSauve port(d);
    // The scroll position is read before the rows are deleted, then put back further down, so that
    // opening a header doesn't send the list to its top.
    const int16_t haut = (*l)->visible.top;
    // Drawing is turned off while rows are removed and added, and turned on again after the
    // scroll; the single invalidation at the end then repaints the result.
    LDoDraw(false, l);
    // A row count of 0 asks the List Manager to delete all the rows.
    if (GetNbLignesListe(l) > 0)
        LDelRow(0, 0, l);
    for (size_t k = 0; k < sEtat.lignes.size(); k++) {
        char texte[16];
        snprintf(texte, sizeof texte, "%d", (int)sEtat.lignes[k]);
        AjouteCelluleFin(l, texte);
    }
    const int16_t n = GetNbLignesListe(l);
    const int16_t visibles = (int16_t)(((*l)->rView.bottom - (*l)->rView.top) / kHauteurLigneVideo);
    int16_t cible = haut;
    // Keeps the last page full when the list has shrunk. With 20 rows, 12 visible and an old top
    // of 15, the target is 8; with fewer rows than fit, the negative result becomes 0.
    if (cible > n - visibles)
        cible = (int16_t)(n - visibles);
    if (cible < 0)
        cible = 0;
    LScroll(0, (int16_t)(cible - (*l)->visible.top), l);
    LDoDraw(true, l);
    InvalideItem(d, kItemZoneVideo);
}

void GetTotauxListeVideo(int32_t *nombre, int32_t *minutes)
{
    if (nombre)
        *nombre = sEtat.nombre;
    if (minutes)
        *minutes = sEtat.minutes;
}

// Copies at most capacite entries but returns the full number of rows, so a caller can detect a
// short buffer or ask for the size with a capacity of 0.
int32_t GetLignesListeVideo(int32_t *entrees, int32_t capacite)
{
    for (int32_t i = 0; i < capacite && i < (int32_t)sEtat.lignes.size(); i++)
        entrees[i] = sEtat.lignes[i];
    return (int32_t)sEtat.lignes.size();
}

void SelectionneEntreeVideo(DialogPtr d, int32_t index)
{
    if (!d || !sEtat.liste)
        return;
    // Looks the entry up among the current rows. One that is filtered out or under a closed header
    // has no row, and the selection is left as it was.
    for (size_t k = 0; k < sEtat.lignes.size(); k++)
        if (sEtat.lignes[k] == index) {
            PortSauve port(d);
            SelectLigneAuto(sEtat.liste, (int16_t)k);
            return;
        }
}

void ChercheTutorielVideo(DialogPtr d)
{
    if (!sEtat.recherche[0] || NombreEntreesVideo() == 0)
        return;
    char mac[kTailleRechercheVideo * 2];
    snprintf(mac, sizeof mac, "%s", sEtat.recherche);
    UTFToMacRoman(mac);
    const int16_t ligne = sEtat.liste ? GetLigneSelectionnee(sEtat.liste) : -1;
    // The search begins after the selected entry, so repeating it moves to the next match. With no
    // selection it begins at entry 1 and reaches entry 0 last.
    int32_t debut = EntreeLigne(ligne);
    if (debut < 0)
        debut = 0;
    const int32_t n = NombreEntreesVideo();
    // Goes once round the catalogue. With 10 entries and entry 7 selected it tries 8, 9, 0 and so
    // on up to 7 itself, so a single match is found again rather than lost.
    for (int32_t k = 1; k <= n; k++) {
        const int32_t i = (debut + k) % n;
        const EntreeTutorielVideo *e = EntreeVideo(i);
        if (!e->liste || !stristr(e->titre, mac))
            continue;
        // The match may lie under closed headers, so they are opened and the rows rebuilt before
        // it is selected.
        for (int32_t j = 0; j < i; j++)
            EntreeVideo(j)->ouvert = 1;
        ConstruitListeVideo(d);
        SelectionneEntreeVideo(d, i);
        return;
    }
}

// ---------------------------------------------------------------------------
// Modes

void ModeListeVideo(DialogPtr d)
{
    // A frame's score plays on after its frame: the list stops it.
    FermeFichierArrierePlan();
    // Also called when the list is already showing, to apply a changed filter; the project is then
    // left alone. When playing, it is reset before it is released.
    if (sEtat.joue) {
        sEtat.joue = 0;
        RemiseAZeroTutoriel(Projet());
        LibereProjetTutoriel(Projet());
    }
    if (!d)
        return;
    PortSauve port(d);
    // Hides the whole range from the slider on, then shows again what the list needs. This must
    // come before PlaceBoutonsVideo, which spaces out the visible buttons.
    Montre(d, kItemCurseurVideo, kItemFondVideo, false);
    MontreItem(d, kItemJoueVideo, true);
    Montre(d, kItemRafraichitVideo, kItemFondVideo, true);
    if (sEtat.liste)
        MontreAscenseursListe(sEtat.liste, true);
    Rect ecran = qd.screenBits.bounds;
    AjusteRectZoneEcran(&ecran);
    // On a screen area less than 601 pixels high the buttons move up 16 pixels, to the offset the
    // player uses.
    PlaceBoutonsVideo(d, (int16_t)(ecran.bottom - ecran.top < 601 ? -24 : -8));
    ConstruitListeVideo(d);
    if (sEtat.liste) {
        LActivate(true, sEtat.liste);
        // The list may be shorter than when the row was stored, so the number is checked against
        // the new rows.
        if (sEtat.derniereLigne >= 0 && sEtat.derniereLigne < GetNbLignesListe(sEtat.liste))
            SelectLigneAuto(sEtat.liste, sEtat.derniereLigne);
    }
    InvalideItem(d, 0);
    Traite(d);
}

void JoueTutorielVideo(int32_t index)
{
    DialogPtr d = sEtat.dialogue;
    EntreeTutorielVideo *e = EntreeVideo(index);
    if (!d || !e || e->genre != kEntreeTutorielVideo)
        return;
    PushPath("JoueTutorielVideo");
    // Asks before downloading, then judges by the entry's flag: a refusal and a failed download
    // both end here, with the window still in its former mode. The entry is fetched again rather
    // than reusing the pointer taken before the download.
    if (!e->telecharge) {
        if (AlerteQuestion(GetFrontNonPaletteWindow(), 1, GetChaineApp(kChaineQuestionTelechargeVideo)))
            TelechargeTutorielVideo(index);
        e = EntreeVideo(index);
        if (!e || !e->telecharge) {
            PopPath("JoueTutorielVideo");
            return;
        }
    }
    PortSauve port(d);
    // Set before the items are redrawn, because the zone's drawing procedure chooses between list
    // and picture by this flag.
    sEtat.joue = 1;
    sEtat.entreeJouee = index;
    Montre(d, kItemCurseurVideo, kItemListeVideo, true);
    // The last item, the background, is shown separately because it is needed in both modes.
    Montre(d, kItemRafraichitVideo, kItemFondVideo - 1, false);
    MontreItem(d, kItemFondVideo, true);
    if (sEtat.liste) {
        MontreAscenseursListe(sEtat.liste, false);
        LActivate(false, sEtat.liste);
    }
    PlaceBoutonsVideo(d, -24);
    InvalideItem(d, 0);
    Traite(d);
    if (!FixeDossierLangueVideo(index)) {
        Avertissement(nullptr, 0, "Error #TU003 : Can't set folder location to '%s' .",
                      NomDossierLangueVideo(e->langue));
        PopPath("JoueTutorielVideo");
        return;
    }
    char titre[kLongueurTitreFenetreVideo + 8];
    TitreFenetreTutorielVideo(e->titre, titre, sizeof titre);
    char utf[sizeof titre * 2];
    snprintf(utf, sizeof utf, "%s", titre);
    MacRomanToUTF(utf);
    SetWTitle(GetDialogWindow(d), utf);
    ProjetTutoriel *p = Projet();
    // Frees whatever project was loaded before, so one tutorial can be started straight after
    // another without passing through the list.
    RemiseAZeroTutoriel(p);
    LibereProjetTutoriel(p);
    if (ChargeProjetTutoriel(p, e->fichier)) {
        CalculeDestinationsCurseur(p);
        RedemarreTutoriel(p);
        PauseTutoriel(p);
        AllerAFrameTutoriel(p, 0);
        ReprendTutoriel(p);
        Rect r = RectItem(d, kItemZoneVideo);
        InsetRect(&r, 1, 1);
        // The picture area lies one pixel inside the item, which leaves room for the frame drawn
        // by DessineZoneVideo.
        p->rectAffichage = r;
        p->limiteFrames = (int16_t)NombreFramesTutoriel(p);
        sEtat.derniereFrameCurseur = -1;
        // Marked as seen as soon as the project loads, not when it has been played to the end.
        if ((e = EntreeVideo(index)) != nullptr)
            e->vu = 1;
    } else if ((e = EntreeVideo(index)) != nullptr) {
        // A file that can't be loaded is no longer counted as downloaded, so the next attempt
        // offers to fetch it again. The window stays in player mode and DessineZoneVideo shows the
        // title in place of a picture.
        e->telecharge = 0;
    }
    InvalideItem(d, 0);
    PopPath("JoueTutorielVideo");
}

void TitreFenetreTutorielVideo(const char *titre, char *sortie, size_t taille)
{
    // The title is cut while still in Mac Roman, where one character is one byte, so a cut can't
    // split a character. The caller converts the result to UTF-8 afterwards and allows 8 extra
    // bytes for the dots and the terminator.
    if (strlen(titre) > kLongueurTitreFenetreVideo)
        snprintf(sortie, taille, "%.*s...", (int)kLongueurTitreFenetreVideo, titre);
    else
        snprintf(sortie, taille, "%s", titre);
}

// ---------------------------------------------------------------------------
// Opening and closing

void OuvreFenetreVideo(void)
{
    // One window at most: a second call brings the open one forward and keeps its mode and search.
    if (sEtat.dialogue) {
        SelectionneFenetreVideo();
        return;
    }
    if (GetModeDock() && AlerteQuestion(GetFrontNonPaletteWindow(), 1, GetChaineApp(kChaineQuestionDockVideo)))
        SauveDock(1);
    memset(&sEtat.contexte, 0, sizeof sEtat.contexte);
    DialogPtr d = OuvreDialogue(kDialogueVideo, 0, false, false, false, &sEtat.contexte);
    if (!d)
        return;
    sEtat.dialogue = d;
    sEtat.joue = 0;
    sEtat.derniereLigne = -1;
    sEtat.recherche[0] = 0;
    sEtat.tickRecherche = 0;
    // Set before the list is created on this item and before the buttons are placed, as
    // PlaceBoutonsVideo measures from this rectangle.
    Rect zone = {19, 19, 521, 691};
    SetRectItem(d, kItemZoneVideo, &zone);
    sEtat.liste = CreeListeItem(d, kItemZoneVideo, nullptr, DessineCelluleVideo, nullptr, nullptr, 0);
    // One cell is as wide as the list's view, which gives a single column of full-width rows.
    if (sEtat.liste)
        LCellSize(Point{kHauteurLigneVideo, (int16_t)((*sEtat.liste)->rView.right - (*sEtat.liste)->rView.left)},
                  sEtat.liste);
    DefAfficheItem(d, kItemZoneVideo, (ControlUserItemProcPtr)DessineZoneVideo);
    DefAfficheItem(d, kItemCurseurVideo, (ControlUserItemProcPtr)DessineCurseurPositionVideo);
    for (int16_t i = kItemPremiereVideo; i <= kItemNonVusVideo; i++)
        DefAfficheItem(d, i, (ControlUserItemProcPtr)DessineBoutonVideo);
    DefAfficheItem(d, kItemRechercheVideo, (ControlUserItemProcPtr)DessineBoiteRechercheVideo);
    DefAfficheItem(d, kItemFondVideo, (ControlUserItemProcPtr)DessineFondVideo);
    // When no catalogue loads, the window is shown and drawn first, so that it is on screen while
    // the catalogue is being updated.
    if (!ChargeCatalogueVideo()) {
        _ShowWindow(GetDialogWindow(d));
        DrawDialog(d);
        TeloSetDeferredShow(GetDialogWindow(d), false);
        MetAJourCatalogueVideo(d, false);
    }
    Rect ecran = qd.screenBits.bounds, commun;
    // The saved place is used if it is set and still touches the screen; otherwise the window
    // stays where the dialog put it. Just the position is restored: the right and bottom edges are
    // worked out again from the window's present size.
    if (!EmptyRect(&gVideoAire) && SectRect(&gVideoAire, &ecran, &commun)) {
        Rect contenu = GetDialogWindow(d)->port.portRect;
        _MoveWindow(GetDialogWindow(d), gVideoAire.left, gVideoAire.top, false);
        gVideoAire.right = (int16_t)(gVideoAire.left + contenu.right - contenu.left);
        gVideoAire.bottom = (int16_t)(gVideoAire.top + contenu.bottom - contenu.top);
    }
    ModeListeVideo(d);
    _ShowWindow(GetDialogWindow(d));
    DrawDialog(d);
    TeloSetDeferredShow(GetDialogWindow(d), false);
    MetAJourMenus();
}

void OuvreTutorielVideo(const char *fichier)
{
    OuvreFenetreVideo();
    // With a null name, or if opening failed, the call ends here and leaves whatever window there
    // is.
    if (!sEtat.dialogue || !fichier)
        return;
    for (int32_t i = 0; i < NombreEntreesVideo(); i++)
        if (strcmp(EntreeVideo(i)->fichier, fichier) == 0) {
            // Returns to the list first, which stops and releases the tutorial being played before
            // the new one starts.
            if (sEtat.joue)
                ModeListeVideo(sEtat.dialogue);
            JoueTutorielVideo(i);
            return;
        }
}

int32_t FermeFenetreVideo(void)
{
    FermeFichierArrierePlan();
    DialogPtr d = sEtat.dialogue;
    if (!d)
        return 1;
    Rect contenu = GetDialogWindow(d)->port.portRect;
    {
        PortSauve port(d);
        // portRect is in the window's own coordinates, and its two corners are converted as points
        // with the window's port current. gVideoAire holds screen coordinates, which
        // OuvreFenetreVideo passes to _MoveWindow.
        LocalToGlobal((Point *)&contenu.top);
        LocalToGlobal((Point *)&contenu.bottom);
    }
    gVideoAire = contenu;
    // Saved after the place is updated and before the catalogue is released.
    SauveEtatVideo();
    if (sEtat.joue) {
        RemiseAZeroTutoriel(Projet());
        LibereProjetTutoriel(Projet());
    }
    // The list goes before the dialog that holds it, and both pointers are cleared so that later
    // events and idle calls find no window.
    if (sEtat.liste)
        DisposeListe(&sEtat.liste);
    sEtat.liste = nullptr;
    FermeDialogue(&sEtat.contexte);
    sEtat.dialogue = nullptr;
    sEtat.joue = 0;
    sEtat.lignes.clear();
    LibereCatalogueVideo();
    MetAJourMenus();
    return 1;
}

void RedessineFenetreVideo(void)
{
    if (sEtat.dialogue)
        Traite(sEtat.dialogue);
}

void SelectionneFenetreVideo(void)
{
    if (sEtat.dialogue)
        SelectFenetreEtPalettes(GetDialogWindow(sEtat.dialogue));
}

Boolean IsFenetreVideoOuverte(void) { return sEtat.dialogue != nullptr; }

Boolean EstTutorielVideoEnLecture(void) { return sEtat.dialogue && sEtat.joue; }

Boolean IsFenetreVideo(WindowPtr fenetre) { return fenetre && sEtat.dialogue && fenetre == GetDialogWindow(sEtat.dialogue); }

WindowPtr GetFenetreVideo(void) { return sEtat.dialogue ? GetDialogWindow(sEtat.dialogue) : nullptr; }

// ---------------------------------------------------------------------------
// Events

void ClicFenetreVideo(int16_t item, Point global)
{
    DialogPtr d = sEtat.dialogue;
    if (!d)
        return;
    PortSauve port(d);
    Point local = global;
    GlobalToLocal(&local);
    ProjetTutoriel *p = Projet();
    if (sEtat.joue) {
        switch (item) {
        case kItemCurseurVideo: {
            const Rect r = RectItem(d, item);
            // The click's share of the slider's width becomes the same share of the frames: 168
            // pixels into a width of 672, with 40 frames, goes to frame 10. The width test avoids
            // dividing by zero.
            if (r.right > r.left)
                AllerAFrameTutoriel(p, (int32_t)((double)(local.h - r.left) / (double)(r.right - r.left) *
                                                 NombreFramesTutoriel(p)));
            break;
        }
        case kItemPremiereVideo: AllerAFrameTutoriel(p, 0); break;
        case kItemPrecedenteVideo: AllerAFrameTutoriel(p, NumeroFrameAfficheeTutoriel(p) - 1); break;
        case kItemJoueVideo:
            // While playing, this button restarts the tutorial; while paused, it resumes it. The
            // Pause button resumes as well.
            if (EstEnPauseTutoriel(p))
                ReprendTutoriel(p);
            else
                RedemarreTutoriel(p);
            break;
        case kItemPauseVideo:
            if (EstEnPauseTutoriel(p))
                ReprendTutoriel(p);
            else
                PauseTutoriel(p);
            break;
        case kItemSuivanteVideo: AllerAFrameTutoriel(p, NumeroFrameAfficheeTutoriel(p) + 1); break;
        case kItemSonVideo:
            // Stops the sound being played before starting the frame's own, so the two don't
            // overlap.
            StopLecture(false, false);
            JoueSonFrameTutoriel(p, NumeroFrameAfficheeTutoriel(p));
            break;
        // Returns rather than breaking, because the mode change has already redrawn the window and
        // the player's buttons are now hidden.
        case kItemListeVideo: ModeListeVideo(d); return;
        case kItemFondVideo: DeplaceFenetre(GetDialogWindow(d), global); return;
        default: break;
        }
        // A command can change the pause state or the frame, so the buttons are redrawn to show
        // which is pressed and whether the frame has sound.
        for (int16_t i = kItemPremiereVideo; i <= kItemSonVideo; i++)
            InvalideItem(d, i);
        return;
    }
    switch (item) {
    case kItemZoneVideo: {
        if (!sEtat.liste)
            break;
        const Boolean doubleClic = LClick(local, 0, sEtat.liste);
        const int16_t ligne = GetLigneSelectionnee(sEtat.liste);
        EntreeTutorielVideo *entree = EntreeVideo(EntreeLigne(ligne));
        if (doubleClic && entree && entree->genre == kEntreeTutorielVideo) {
            JoueLigne(ligne);
            return;
        }
        if (entree && entree->genre != kEntreeTutorielVideo) {
            // A click on a header opens or closes it. Only rows below it change, so the same row
            // number still belongs to the header after the rebuild and can be selected again.
            entree->ouvert = !entree->ouvert;
            ConstruitListeVideo(d);
            SelectLigne(sEtat.liste, ligne);
        }
        break;
    }
    case kItemJoueVideo: JoueSelection(d); break;
    case kItemRafraichitVideo:
        SauveEtatVideo();
        MetAJourCatalogueVideo(d, true);
        break;
    case kItemNouveauxVideo: TelechargeNouveauxTutoriels(d); break;
    case kItemLanguesVideo:
        gVideoMultiLangue = !gVideoMultiLangue;
        ModeListeVideo(d);
        break;
    case kItemNonVusVideo:
        gVideoSeulementNonVus = !gVideoSeulementNonVus;
        ModeListeVideo(d);
        break;
    case kItemRechercheVideo: {
        Rect r = RectItem(d, item);
        char texte[kTailleRechercheVideo] = "";
        snprintf(texte, sizeof texte, "%s", sEtat.recherche);
        Point ou = local;
        const int16_t fin = EditeTexteSurPlace(&r, true, texte, &ou, kTailleRechercheVideo - 1, true, 0, nullptr);
        snprintf(sEtat.recherche, sizeof sEtat.recherche, "%s", texte);
        // Cancels a search still waiting from typed keys, since the edit that has just ended
        // decides below whether to search.
        sEtat.tickRecherche = 0;
        // 13, 3 and 9 are Return, Enter and Tab. An edit ending with code 0 also searches if the
        // point lies inside the box.
        if (fin == 13 || fin == 3 || fin == 9 || (fin == 0 && _PtInRect(ou, &r)))
            ChercheTutorielVideo(d);
        DessineBoiteRechercheVideo(d, item);
        break;
    }
    case kItemFondVideo: DeplaceFenetre(GetDialogWindow(d), global); break;
    default: break;
    }
}

Boolean ToucheFenetreVideo(const EventRecord *event)
{
    DialogPtr d = sEtat.dialogue;
    // Command combinations are refused here, so the caller can still treat them as menu shortcuts.
    if (!d || !event || (event->modifiers & cmdKey))
        return 0;
    const uint8_t c = (uint8_t)(event->message & 0xFF);
    if (c == 16)
        return 0;
    if (c == 13 || c == 3) {
        if (!sEtat.joue) {
            JoueSelection(d);
        } else if (EstEnPauseTutoriel(Projet())) {
            ReprendTutoriel(Projet());
        } else {
            RedemarreTutoriel(Projet());
        }
        return 1;
    }
    if (c == 8) {
        size_t n = strlen(sEtat.recherche);
        // Removes one whole UTF-8 character: continuation bytes, of the form 10xxxxxx, are passed
        // over, then the lead byte is dropped. For an e with an acute accent, C3 A9, both bytes
        // go; an ASCII letter loses its single byte.
        while (n > 0 && ((uint8_t)sEtat.recherche[n - 1] & 0xC0) == 0x80)
            n--;
        if (n > 0)
            n--;
        sEtat.recherche[n] = 0;
        sEtat.tickRecherche = event->when + kDelaiRecherche;
        DessineRechercheSiVisible(d);
        return 1;
    }
    if (c == 9) {
        // Tab doesn't search here; it sets a deadline already past, and the next idle pass in list
        // mode runs the search if there is text.
        sEtat.tickRecherche = 1;
        return 1;
    }
    if (c == ' ')
        return 1;
    if (c < 33)
        return 0;
    // A key after the deadline starts a new word. A letter at tick 1000 sets the deadline to 1060:
    // one at 1040 is added, one at 1070 replaces the text. Once a search has run the deadline is
    // 0, so the next letter also starts afresh.
    if (event->when > sEtat.tickRecherche)
        sEtat.recherche[0] = 0;
    char car[8] = {(char)c, 0};
    MacRomanToUTF(car);
    // The strict comparison leaves room for the terminator. A character that doesn't fit is
    // dropped whole, though the deadline is still moved.
    if (strlen(sEtat.recherche) + strlen(car) < kTailleRechercheVideo)
        strcat(sEtat.recherche, car);
    sEtat.tickRecherche = event->when + kDelaiRecherche;
    DessineRechercheSiVisible(d);
    return 1;
}

void IdleFenetreVideo(void)
{
    DialogPtr d = sEtat.dialogue;
    if (!d)
        return;
    // Needed for GetMouse, which answers in the coordinates of the current port, as well as for
    // drawing the slider.
    PortSauve port(d);
    if (sEtat.joue) {
        ProjetTutoriel *p = Projet();
        PasTutoriel(p);
        // Checked right after the step, since the return to the list releases the project and
        // nothing below may use it.
        if (EstFiniTutoriel(p)) {
            ModeListeVideo(d);
            return;
        }
        // Idle runs far more often than frames change, so the slider is redrawn only when the
        // frame differs from the one it last showed.
        if (NumeroFrameAfficheeTutoriel(p) != sEtat.derniereFrameCurseur)
            DessineCurseurPositionVideo(d, kItemCurseurVideo);
        return;
    }
    WindowPtr w = GetDialogWindow(d);
    if (GetFrontNonPaletteWindow() == w) {
        Point souris;
        GetMouse(&souris);
        if (_PtInRect(souris, &w->port.portRect)) {
            AideSurvolDialogue(&sEtat.contexte);
            SetCurseur(kCurseurFlecheVideo);
        }
    }
    if (sEtat.tickRecherche && TickCount() > sEtat.tickRecherche && sEtat.recherche[0]) {
        // Cleared before searching, so the search runs once and not on each idle pass.
        sEtat.tickRecherche = 0;
        ChercheTutorielVideo(d);
        DessineBoiteRechercheVideo(d, kItemRechercheVideo);
    }
}

// ---------------------------------------------------------------------------
// Drawing

void PasCurseurPositionVideo(int32_t largeur, int32_t n, int32_t *pouce, double *pas)
{
    // No frames gives a zero thumb and step, and avoids the division below.
    if (n <= 0) {
        *pouce = 0;
        *pas = 0;
        return;
    }
    double p = (double)largeur / n;
    // Each frame gets an equal share of the track, and the thumb is that wide while the share is
    // at least 32 pixels: 670 pixels for 10 frames give 67. For 100 frames the share would be 6.7,
    // so the thumb is fixed at 33 and the step becomes 638 / 100 = 6.38; the last frame then
    // starts at 631 and its thumb ends at 664, still on the track.
    if (p < 32) {
        *pouce = kLargeurMinPouce;
        p = (double)(largeur - 32) / n;
    } else {
        *pouce = (int32_t)p;
    }
    *pas = p;
}

void DessineCurseurPositionVideo(DialogPtr d, int16_t item)
{
    Rect r = RectItem(d, item);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    ProjetTutoriel *p = Projet();
    const int32_t n = NombreFramesTutoriel(p);
    if (n <= 0) {
        RGBColor gris = {32768, 32768, 32768};
        RGBForeColor(&gris);
        PaintRect(&r);
        RGBForeColor(&noir);
        // No frame is shown, so the stored number is made invalid and the slider will be redrawn
        // once frames exist.
        sEtat.derniereFrameCurseur = -1;
        return;
    }
    int32_t pouce = 0;
    double pas = 0;
    PasCurseurPositionVideo(r.right - r.left, n, &pouce, &pas);
    RGBColor piste = {57344, 57344, 65535};
    RGBForeColor(&piste);
    PaintRect(&r);
    const int32_t montree = NumeroFrameAfficheeTutoriel(p);
    // The product is cut to a whole pixel after multiplying, so rounding errors don't build up
    // along the track. With a step of 67, frame 3 starts 201 pixels in.
    const int16_t gauche = (int16_t)(r.left + (int32_t)(montree * pas));
    Rect t = {(int16_t)(r.top + 1), gauche, (int16_t)(r.bottom - 1), (int16_t)(gauche + pouce)};
    RGBColor bleu = {39168, 52224, 65535}, sombre = {13056, 13056, 39168}, clair = {52224, 52224, 52224};
    RGBForeColor(&bleu);
    PaintRect(&t);
    RGBForeColor(&noir);
    _FrameRect(&t);
    RGBForeColor(&sombre);
    _MoveTo((int16_t)(t.left + 1), (int16_t)(t.bottom - 2));
    _LineTo((int16_t)(t.right - 2), (int16_t)(t.bottom - 2));
    _LineTo((int16_t)(t.right - 2), (int16_t)(t.top + 1));
    RGBForeColor(&clair);
    _MoveTo((int16_t)(t.left + 1), (int16_t)(t.top + 1));
    _LineTo((int16_t)(t.right - 3), (int16_t)(t.top + 1));
    RGBForeColor(&noir);
    // Recorded here rather than in the idle task, so a redraw caused by a window update counts as
    // well.
    sEtat.derniereFrameCurseur = montree;
}

void DessineZoneVideo(DialogPtr d, int16_t item)
{
    if (!sEtat.joue) {
        DessineListeVideo(d, item);
        return;
    }
    Rect r = RectItem(d, item);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    _FrameRect(&r);
    InsetRect(&r, 1, 1);
    ProjetTutoriel *p = Projet();
    if (NombreFramesTutoriel(p) <= 0) {
        EraseRect(&r);
        // Shown when the player has no frames, as after a failed load: the area is erased and the
        // title of the chosen entry takes the picture's place.
        if (const EntreeTutorielVideo *e = EntreeVideo(sEtat.entreeJouee)) {
            TextFont(20);
            TextSize(24);
            Texte(e->titre, (int16_t)(r.left + 16), (int16_t)(r.top + 40));
        }
        return;
    }
    RedessineTutoriel(p, &r);
}

void DessineBoutonVideo(DialogPtr d, int16_t item)
{
    Rect r = RectItem(d, item);
    PeintRectMotif(0, 0, &r, kMotifFond);
    int16_t image = EtatBouton(item) ? kImageBoutonEnfonce : kImageBoutonActif;
    // The sound button ignores EtatBouton: it looks enabled when the displayed frame has a sound
    // and disabled when it has none or there is no frame.
    if (item == kItemSonVideo) {
        ProjetTutoriel *p = Projet();
        const FrameTutoriel *f = FrameTutorielA(p, NumeroFrameAfficheeTutoriel(p));
        image = f && FrameASon(f) ? kImageBoutonActif : kImageBoutonInactif;
    }
    if (ImageDisponible(image)) {
        DessineImageId(&r, image, false);
    } else {
        // A bevelled key: pressed darker, disabled lighter.
        RGBColor fond = image == kImageBoutonEnfonce ? RGBColor{0xA000, 0xB800, 0xE000}
                        : image == kImageBoutonInactif ? RGBColor{0xE800, 0xE800, 0xE800}
                                                       : RGBColor{0xF8F8, 0xF8F8, 0xF8F8};
        RGBForeColor(&fond);
        PaintRect(&r);
        RGBColor cadre = {0x4000, 0x4000, 0x4000};
        RGBForeColor(&cadre);
        _FrameRect(&r);
    }
    // The ink is set even when the button's picture exists, because Glyphe may still draw the icon
    // in the foreground colour. Black is put back at the end for whatever draws next.
    RGBColor encre = image == kImageBoutonInactif ? RGBColor{0x9000, 0x9000, 0x9000} : RGBColor{0x1000, 0x1000, 0x4000};
    RGBForeColor(&encre);
    if (item >= 0 && item < (int16_t)(sizeof kIconesBoutons / sizeof kIconesBoutons[0]))
        Icone(kIconesBoutons[item], r.left, r.top, kLargeurBouton);
    RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
}

void DessineBoiteRechercheVideo(DialogPtr d, int16_t item)
{
    Rect r = RectItem(d, item);
    PeintRectMotif(0, 0, &r, kMotifFond);
    RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF}, noir = {0, 0, 0};
    RGBForeColor(&blanc);
    PaintRect(&r);
    RGBForeColor(&noir);
    _FrameRect(&r);
    TextSize(12);
    _MoveTo((int16_t)(r.left + 4), (int16_t)(r.bottom - 5));
    // Drawn without conversion, as the search text is already in UTF-8, unlike the titles that go
    // through Texte.
    _DrawText(sEtat.recherche, 0, (int16_t)strlen(sEtat.recherche));
}

void DessineFondVideo(DialogPtr d, int16_t)
{
    // The window less its visible items.
    const Rect tout = GetDialogWindow(d)->port.portRect;
    RgnHandle fond = NewRgn(), item = NewRgn(), clip = NewRgn();
    if (!fond || !item || !clip) {
        DisposeRgn(fond);
        DisposeRgn(item);
        DisposeRgn(clip);
        return;
    }
    RectRgn(fond, &tout);
    // Cuts the visible items out of the window's area, so painting the background doesn't wipe
    // them. Hidden items are skipped and so get covered, which clears their old image after a
    // change of mode.
    for (int16_t i = kItemZoneVideo; i < kItemFondVideo; i++) {
        if (!EstItemVisible(d, i))
            continue;
        const Rect r = RectItem(d, i);
        RectRgn(item, &r);
        DiffRgn(fond, item, fond);
    }
    // The former clip is kept and put back, or later drawing in this port would be confined to the
    // background.
    GetClip(clip);
    SetClip(fond);
    PeintRectMotif(0, 0, &tout, kMotifFond);
    SetClip(clip);
    DisposeRgn(fond);
    DisposeRgn(item);
    DisposeRgn(clip);
}

// Spreads the visible buttons evenly and centres them under the zone. decalage moves the row
// vertically: with the zone's bottom at 521, -24 puts the button tops at 529 and -8 at 545.
void PlaceBoutonsVideo(DialogPtr d, int16_t decalage)
{
    const Rect zone = RectItem(d, kItemZoneVideo);
    std::vector<int16_t> visibles;
    for (int16_t i = kItemPremiereVideo; i <= kItemNonVusVideo; i++)
        if (EstItemVisible(d, i))
            visibles.push_back(i);
    // Five buttons take 4 * 48 + 32 = 224 pixels. For a zone from 19 to 691 the centre is 355, so
    // the first starts at 243. No button at all gives 0.
    const int16_t largeur = (int16_t)(visibles.empty() ? 0 : (visibles.size() - 1) * kEcartBoutons + kLargeurBouton);
    int16_t h = (int16_t)((zone.left + zone.right) / 2 - largeur / 2);
    const int16_t v = (int16_t)(zone.bottom + 32 + decalage);
    for (int16_t i : visibles) {
        Rect r = {v, h, (int16_t)(v + kLargeurBouton), (int16_t)(h + kLargeurBouton)};
        SetRectItem(d, i, &r);
        h = (int16_t)(h + kEcartBoutons);
    }
    // The search box takes the place after the last button and isn't counted in the centring:
    // after five buttons starting at 243 it begins at 483.
    Rect recherche = {v, h, (int16_t)(v + 24), (int16_t)(h + 160)};
    if (EstItemVisible(d, kItemRechercheVideo))
        SetRectItem(d, kItemRechercheVideo, &recherche);
    // The slider under the buttons (placed only when shown).
    Rect curseur = {(int16_t)(v + kLargeurBouton + 6), zone.left, (int16_t)(v + kLargeurBouton + 20), zone.right};
    if (EstItemVisible(d, kItemCurseurVideo))
        SetRectItem(d, kItemCurseurVideo, &curseur);
}

// ---------------------------------------------------------------------------
// The loader's progress display

void DebutProgressionTutoriel(const char *, int64_t total) { sEtat.totalProgression = total; }

void ProgressionTutoriel(int64_t position)
{
    DialogPtr d = sEtat.dialogue;
    // A total of zero or less means there is nothing to measure against, and stopping here also
    // avoids a division by zero.
    if (!d || sEtat.totalProgression <= 0)
        return;
    PortSauve port(d);
    const Rect zone = RectItem(d, kItemZoneVideo);
    Rect r = {(int16_t)(zone.bottom - 64), (int16_t)(zone.left + 16), (int16_t)(zone.bottom - 32),
              (int16_t)(zone.right - 32)};
    RGBColor noir = {0, 0, 0}, bleu = {0, 0, 0xDDDD};
    RGBForeColor(&noir);
    _FrameRect(&r);
    InsetRect(&r, 2, 2);
    // Limits the position to the total, so the bar can't run past its frame if more is reported
    // than was announced.
    const int64_t p = position < sEtat.totalProgression ? position : sEtat.totalProgression;
    Rect plein = r;
    // Multiplies in 64 bits before dividing, which keeps the fraction and the range for large
    // files. A bar 620 pixels wide at 50 out of 200 is filled for 155.
    plein.right = (int16_t)(r.left + (int64_t)(r.right - r.left) * p / sEtat.totalProgression);
    RGBForeColor(&bleu);
    PaintRect(&plein);
    RGBForeColor(&noir);
}

void FinProgressionTutoriel(void) {}

int64_t GetTotalProgressionTutoriel(void) { return sEtat.totalProgression; }
