// The keyboard shortcut editor over the live keyboard map. The rows stand
// for a fixed order of ids (the commands, then a few more, then the notes
// a key can play); a row's cell holds its shortcut text and its label is
// drawn from the language kit. Entries of the map are found by id each
// time: purging moves them. Main thread only.
#include "BreRaccourcis.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreClavierMap.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreDossiers.h"
#include "BreFiles.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreLois.h"
#include "BreNomsNotes.h"
#include "BreRessources.h"
#include "ByteOrder.h"
#include "EntreePasAPas.h"
#include "BreChoixListes.h"
#include "ColorManager.h"
#include "DrawText.h"
#include "CompatAccessors.h"
#include "EventWait.h"
#include "Paths.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "Resources.h"
#include "SPOLMUSI.h"
#include "Shapes.h"
#include "SingleByteText.h"
#include "TetesNotes.h"
#include "TextState.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace {

const OSType kTagTableCreee = TELO_FOURCC('T', '0', '5', '7');
const char kNomFichierDefaut[] = "default.kbd";
const char kNomFichierPropose[] = "keyboard.kbd";
const char kExtensionClavier[] = "kbd";
// The icons of a keyboard file in the file grid (its selected form next).
const int16_t kIconeFichierClavier = 1155;
const OSType kTypeFichierClavier = TELO_FOURCC('C', 'l', 'a', 'v');

// Ids share one number space: 0 and above are notes, negative ids fall into titles, note heads,
// colours, scripts or plain commands. The ranges must not overlap, since LabelId and the cell
// drawing pick their branch from them. The 21 titles are -744 to -724, the 27 heads -791 to -765,
// the 19 colours -764 to -746.
enum {
    kTitrePremier = -744,
    kTitreDernier = -724,
    kFigurePremiere = -791,
    kFigureDerniere = -765,
    kCouleurPremiere = -764,
    kCouleurDerniere = -746,
    kScriptPremier = -2000,
    kScriptDernier = -1001,
    kNotePremiere = 12,
    kNoteDerniere = 119,
    kHauteurCellule = 14,
    kMargeLabel = 8,
    kMargeTexte = 16,
    kLargeurPastille = 24,
    kHauteurMinDialogue = 280,
    kDrainMidiMax = 1024, // events read and dropped in one loop turn at most
    kModCommande = 0x0100
};

// Ids shown after the fixed command table, before the notes.
const int32_t kIdsSupplementaires[] = {-726, -731, -933};

// The index in this vector is the row number in the list, so cell r shows the shortcut of
// sLignes[r]. PrepareLignesRaccourcis rebuilds it at each opening of the dialog.
std::vector<int32_t> sLignes;       // the id of each row
ListHandle sListe = nullptr;        // the open editor's list
DialogPtr sDialogue = nullptr;
Rect sRectDialogue = {0, 0, 0, 0};  // kept from one opening to the next

// The pointer leads into the handle's block and may go stale once the table is resized, so take it
// again after an append, a purge or a removal. Null when there is no table yet.
LiaisonClavier *Table(void)
{
    return TableClavier ? reinterpret_cast<LiaisonClavier *>(*TableClavier) : nullptr;
}

Boolean EstScript(int32_t id) { return id >= kScriptPremier && id <= kScriptDernier; }

// The label of an id (UTF-8), "" when the kit gives none.
void LabelId(int32_t id, char *label)
{
    // The first characters tell the drawing code what the label is: "@" starts a title, "%F" or
    // "%C" plus a letter stands for a note head or a colour. Other labels are plain text.
    label[0] = 0;
    if (id >= 0) {
        FormateNomNote((int16_t)id, 2, -1, label);
        MacRomanToUTF(label);
    } else if (EstTitreRaccourci(id)) {
        // Title ids map to string indexes from 1: -744 gives 1 and -724 gives 21. An empty string
        // leaves the label empty, which later drops the row.
        const char *titre = GetIndChaineUTF(kListeTitresRaccourcis, (int16_t)(id + 745));
        if (titre && titre[0])
            snprintf(label, kTailleTexteRaccourci, "@%s", titre);
    } else if (id >= kFigurePremiere && id <= kFigureDerniere) {
        // The id becomes a letter: -791 + 856 = 65, 'A', for the first head. The drawing code
        // subtracts 65 from label[2] to get the shape number back, so the two constants go
        // together.
        snprintf(label, kTailleTexteRaccourci, "%%F%c", (char)(id + 856));
    } else if (id >= kCouleurPremiere && id <= kCouleurDerniere) {
        // Same scheme for colours: -764 + 829 = 65, 'A', up to -746, which gives 83, 'S'.
        // Subtracting 65 again yields palette numbers 0 to 18.
        snprintf(label, kTailleTexteRaccourci, "%%C%c", (char)(id + 829));
    } else {
        // Two runs of ids share one string list. Below -745 the index is id + 1001, so -1000 gives
        // 1 and -933 gives 68; from -745 up it is id + 956, so -745 gives 211. Script ids would
        // give 0 or less, which is why DemandeRemplaceRaccourci takes their name from the entry.
        const int16_t n = (int16_t)(id < -745 ? id + 1001 : id + 956);
        const char *nom = GetIndChaineUTF(kListeNomsRaccourcis, n);
        if (nom)
            snprintf(label, kTailleTexteRaccourci, "%s", nom);
    }
}

int16_t LigneDeId(int32_t id)
{
    for (size_t r = 0; r < sLignes.size(); r++)
        if (sLignes[r] == id)
            return (int16_t)r;
    return -1;
}

// The entry of an id, appended (no key, no MIDI note) when it has none;
// -1 when the table cannot grow.
int16_t EntreeOuAjout(int32_t id)
{
    int16_t i = ChercheRaccourciCommande(id);
    if (i >= 0)
        return i;
    if (!TableClavier) {
        TableClavier = NewHandleMem(0, kTagTableCreee);
        NbTouchesClavier = 0;
        if (!TableClavier)
            return -1;
    }
    // The entry starts with -1 for both key and MIDI note. PurgeRaccourcisVides takes a note of 0
    // as empty, not -1, so a fresh entry is not purged before its caller fills it in.
    LiaisonClavier nouvelle = {};
    nouvelle.action = id;
    nouvelle.cle = -1;
    nouvelle.noteMidi = -1;
    if (NbTouchesClavier == INT16_MAX || !TeloAppendPtrToHandle(&nouvelle, TableClavier, sizeof nouvelle))
        return -1;
    // The count goes up once the bytes are in the handle, and the index returned is the old count,
    // which is where the new entry sits.
    return NbTouchesClavier++;
}

void RafraichitId(int32_t id)
{
    // The id of a displaced shortcut may have no row, a script for instance; LigneDeId then gives
    // -1 and there is nothing to redraw.
    const int16_t ligne = LigneDeId(id);
    if (ligne >= 0)
        RafraichitLigneRaccourci(ligne);
}

// ---- The dialog ----

void RemplitListe(void)
{
    if (!sListe)
        return;
    // Drawing is off while the rows are replaced, so the list does not repaint at each added cell.
    // LDelRow with a count of 0 deletes all the rows.
    LDoDraw(false, sListe);
    LDelRow(0, 0, sListe);
    char label[kTailleTexteRaccourci], texte[kTailleTexteRaccourci];
    // Cells are added in the order of sLignes, which keeps row and id in step. The cell stores
    // just the shortcut text; the label is worked out again at drawing time.
    for (int32_t id : sLignes) {
        GetTexteRaccourci(id, label, texte);
        AjouteCelluleFin(sListe, texte);
    }
    LDoDraw(true, sListe);
    if (sDialogue)
        InvalideItem(sDialogue, kItemRaccourciListe);
}

void DessineListeRaccourcis(DialogPtr d, int16_t) { DessineListe(d, sListe); }

// A quarter note whose head is shape `forme`, its head's left edge at x.
void DessineNoireTete(int16_t forme, int16_t x, const Rect *r)
{
    // In a row 14 high with top 0 and bottom 14, y is 9: the head sits there and the stem runs up
    // from it to 1, 7 pixels right of x. The music font stays set in the port, so the caller has
    // to put its own back.
    const int16_t y = (int16_t)((r->top + r->bottom) / 2 + 2);
    FixePoliceMusique(14);
    DessineTeteNote(nullptr, forme, 40320, 0, 100, x, y);
    _MoveTo((int16_t)(x + 7), y);
    _LineTo((int16_t)(x + 7), (int16_t)(r->top + 1));
}

void DessineCelluleRaccourci(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t offset,
                             int16_t longueur, ListHandle liste)
{
    // Messages 1 and 2 of a list definition are draw and highlight. Both repaint the whole cell,
    // with the background chosen by the selection state.
    if (message != 1 && message != 2)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    RGBColor c = {0, 0, 0};
    if (DonneesListe **donnees = (DonneesListe **)(*liste)->userHandle)
        c = (*donnees)->couleurTexte;
    RGBForeColor(&c);
    char label[kTailleTexteRaccourci] = "";
    // A row outside sLignes gives INT32_MIN, which falls in none of the id ranges, and the label
    // stays empty: such a cell shows no label.
    const int32_t id = GetIdLigneRaccourci(cellule.v);
    if (cellule.v >= 0 && (size_t)cellule.v < sLignes.size())
        LabelId(id, label);
    const int16_t bas = (int16_t)(rect->bottom - 3);
    if (EstTitreRaccourci(id) && label[0]) {
        TextFace(1);
        _MoveTo((int16_t)(rect->left + 2), bas);
        _DrawText(label + 1, 0, (int16_t)strlen(label + 1));
        TextFace(0);
    } else if (id >= kFigurePremiere && id <= kFigureDerniere) {
        GrafPtr port = nullptr;
        GetPort(&port);
        // Font and size are saved because DessineNoireTete switches the port to the music font;
        // the shortcut text further down is measured and drawn in the list's font.
        const int16_t fonte = port ? port->txFont : 0, taille = port ? port->txSize : 0;
        DessineNoireTete((int16_t)(label[2] - 65), (int16_t)(rect->left + kMargeLabel), rect);
        TextFont(fonte);
        TextSize(taille);
    } else if (id >= kCouleurPremiere && id <= kCouleurDerniere) {
        Rect pastille = {(int16_t)(rect->top + 2), (int16_t)(rect->left + kMargeLabel), (int16_t)(rect->bottom - 2),
                         (int16_t)(rect->left + kMargeLabel + kLargeurPastille)};
        RGBColor couleur;
        CvtIndexEnRGB(GetCouleurPaletteNotes((int16_t)(label[2] - 65)), &couleur);
        RGBForeColor(&couleur);
        PaintRect(&pastille);
        // Back to the text colour, both for the frame of the swatch and for the shortcut text
        // drawn after it.
        RGBForeColor(&c);
        _FrameRect(&pastille);
    } else {
        _MoveTo((int16_t)(rect->left + kMargeLabel), bas);
        _DrawText(label, 0, (int16_t)strlen(label));
    }
    char texte[kTailleTexteRaccourci] = "";
    if (longueur > 0 && (*liste)->cells) {
        // Cell data in a list is a run of bytes without a final zero, so it is copied out, cut to
        // the buffer size less one, and terminated here.
        const int16_t n = longueur < kTailleTexteRaccourci - 1 ? longueur : (int16_t)(kTailleTexteRaccourci - 1);
        memcpy(texte, (const char *)*(*liste)->cells + offset, (size_t)n);
        texte[n] = 0;
    }
    const int16_t largeur = TextWidth(texte, 0, (int16_t)strlen(texte));
    // The shortcut is right-aligned: with the cell's right edge at 300 and a text 50 wide it
    // starts at 300 - 16 - 50 = 234.
    _MoveTo((int16_t)(rect->right - kMargeTexte - largeur), bas);
    _DrawText(texte, 0, (int16_t)strlen(texte));
    RestaurePoliceListe(&police);
}

int16_t Selection(void) { return sListe ? GetLigneSelectionnee(sListe) : -1; }

void SelectionSuivante(int16_t ligne)
{
    const int16_t n = GetNbLignesRaccourcis();
    if (n <= 0)
        return;
    // Moves down one row and stays on the last: with 5 rows, row 3 leads to 4 and row 4 to itself.
    SelectLigneAuto(sListe, (int16_t)(ligne + 1 < n ? ligne + 1 : n - 1));
}

// Every key event of the dialog ends here, whatever becomes of it.
Boolean FiltreTouches(ContexteDialogue *, EventRecord *e, int16_t *item)
{
    if (e->what != keyDown && e->what != autoKey)
        return false;
    *item = kItemAucun;
    // Escape alone cancels the editor, as in every dialog; with a modifier
    // it is a key to assign like the others.
    if ((e->message & 0xFF) == 0x1B && (e->modifiers & 0x1B00) == 0) {
        *item = kItemRaccourciAnnuler;
        return true;
    }
    // With no row selected, or with a modifier word of 0, the key is swallowed and nothing is
    // assigned.
    const int16_t ligne = Selection();
    if (ligne < 0 || e->modifiers == 0)
        return true;
    // Bits 8 to 15 of the message hold the key code, which is what the map stores, not the
    // character in the low byte. The selection moves on only after a successful assignment, so
    // keys can be given to successive rows; a refusal leaves the row selected for another try.
    if (AssigneToucheRaccourci(ligne, (int16_t)((e->message >> 8) & 0xFF), e->modifiers))
        SelectionSuivante(ligne);
    return true;
}

// Items 1 to 3 and 5 to 10 keep their distance to the bottom edge, the list
// grows with the dialog's height.
void PlaceItems(DialogPtr d, int16_t ancienBas)
{
    Rect cadre = d->port.portRect;
    // The shift is the change in the bottom edge, so the window must already have its new size
    // when this runs and ancienBas must have been read before the resize.
    const int16_t dv = (int16_t)(cadre.bottom - ancienBas);
    if (dv == 0)
        return;
    // The list is left out because its top stays put and its bottom alone moves, just below. The
    // DITL count guards against a dialog with fewer than 10 items.
    for (int16_t item = 1; item <= 10; item++) {
        if (item == kItemRaccourciListe || item > CountDITL(d))
            continue;
        DecaleItem(d, item, 0, dv);
    }
    Rect liste;
    GetRectItem(d, kItemRaccourciListe, &liste);
    liste.bottom = (int16_t)(liste.bottom + dv);
    SetRectItem(d, kItemRaccourciListe, &liste);
    if (sListe) {
        Point taille = {0, 0};
        GetListCellSize(sListe, &taille);
        // The list takes the item's inside: 2 pixels off for the border and, in width, 15 more for
        // the scroll bar.
        LSize((int16_t)(liste.right - liste.left - 2 - 15), (int16_t)(liste.bottom - liste.top - 2), sListe);
    }
    InvalRect(&cadre);
}

void Redimensionne(DialogPtr d, Point souris)
{
    const Rect *ecrans = TeloGetScreensBound();
    const Rect avant = d->port.portRect;
    const int16_t largeur = (int16_t)(avant.right - avant.left);
    // For window growing the rectangle reads as minimum height, minimum width, maximum height,
    // maximum width. The width range is a single pixel, since only the height may change.
    Rect limites = {kHauteurMinDialogue, largeur, (int16_t)(ecrans ? ecrans->bottom - ecrans->top : 1024),
                    (int16_t)(largeur + 1)};
    GrafPtr port = nullptr;
    GetPort(&port);
    Point global = souris;
    // LocalToGlobal converts from the current port, so the dialog's port is set for the call and
    // the former one put back.
    _SetPort(GetDialogPort(d));
    LocalToGlobal(&global);
    _SetPort(port);
    const int32_t taille = CarboniseGrowDialog(d, global, &limites);
    if (!taille)
        return;
    // The high word of the grow result is the new height. The width in the low word is ignored and
    // the old one passed again, which keeps the width fixed.
    CarboniseSizeWindow(d, largeur, (int16_t)(taille >> 16), true);
    PlaceItems(d, avant.bottom);
}

std::string CheminReglages(const char *nom)
{
    // The name is joined without a separator, so the folder text has to end with a slash.
    const char *dossier = GetDossierReglages();
    return std::string(dossier ? dossier : "") + nom;
}

void Charge(const char *chemin)
{
    // A loaded file changes the shortcuts but not the ids, so the cells are refilled and sLignes
    // stays as it is. When loading fails the list is left alone.
    if (ChargeClavierFichier(chemin))
        RemplitListe();
}

void OuvreFichierClavier(void)
{
    // PreservePath and RestorePath form a pair around the folder change; a cancelled dialog also
    // goes through the restore, and a new early exit would have to do so too.
    PreservePath();
    FixeDossierClaviers();
    char chemin[kLongueurCheminMax] = "";
    if (DialogueOuvrirFichier(chemin, sizeof chemin, kExtensionClavier, nullptr, kTypeFichierClavier))
        Charge(chemin);
    RestorePath();
}

void EnregistreFichierClavier(void)
{
    PreservePath();
    FixeDossierClaviers();
    char chemin[kLongueurCheminMax] = "";
    IncrementeNomFichier(kNomFichierPropose, chemin);
    if (DialogueEnregistrerSous(chemin, sizeof chemin, kTypeFichierClavier)) {
        // The extension is forced.
        const size_t n = strlen(chemin);
        // A dot before the last slash belongs to a folder: "/a.b/keys" has no extension and
        // becomes "/a.b/keys.kbd", while "keys.txt" becomes "keys.txt.kbd". The size of the
        // extension array counts its final zero and the 1 is the dot, so the text is added only
        // when it fits whole.
        const char *point = strrchr(chemin, '.');
        const char *barre = strrchr(chemin, '/');
        if ((!point || (barre && point < barre) || strcmp(point + 1, kExtensionClavier) != 0) &&
            n + 1 + sizeof kExtensionClavier <= sizeof chemin)
            snprintf(chemin + n, sizeof chemin - n, ".%s", kExtensionClavier);
        if (!SauveClavierFichier(chemin))
            Avertissement(nullptr, true, "Fichier '%s' : erreur %d", chemin, -1);
    }
    RestorePath();
}

void ChoisitFichierClavier(void)
{
    const char *installation = GetDossierInstallation();
    const std::string dossier1 = std::string(installation ? installation : "") + "Keyboards/";
    const std::string dossier2 = CheminReglages("Keyboards/");
    char chemin[kLongueurCheminMax] = "";
    // Folders that do not exist are left out of the grid.
    struct stat etat;
    // A reference of 0 stands for a folder that is not there.
    const int32_t ref1 = stat(dossier1.c_str(), &etat) == 0 ? RegisterFolderPath(dossier1.c_str()) : 0;
    const int32_t ref2 = stat(dossier2.c_str(), &etat) == 0 ? RegisterFolderPath(dossier2.c_str()) : 0;
    if (DialogueChoixFichierIcones(kExtensionClavier, kTeloVolume, ref1, kTeloVolume, ref2, kIconeFichierClavier,
                                   kChaineTitreChoixClavier, chemin, sizeof chemin))
        Charge(chemin);
}

void EffaceSelection(void)
{
    const int16_t ligne = Selection();
    const int32_t id = GetIdLigneRaccourci(ligne);
    if (ligne < 0 || EstTitreRaccourci(id))
        return;
    const int16_t i = ChercheRaccourciCommande(id);
    if (i >= 0) {
        LiaisonClavier *l = Table();
        // The entries after i slide down one place before the count and the handle shrink;
        // shrinking first would cut off the last one. With 10 entries and i = 3, 6 are moved; for
        // the last entry, none.
        memmove(&l[i], &l[i + 1], (size_t)(NbTouchesClavier - i - 1) * sizeof(LiaisonClavier));
        NbTouchesClavier--;
        RetailleHandle(TableClavier, (Size)NbTouchesClavier * (Size)sizeof(LiaisonClavier));
        CalculeDrapeauCurseur();
    }
    // A row without an entry also gets here: it is simply redrawn and the selection moves on.
    RafraichitLigneRaccourci(ligne);
    SelectionSuivante(ligne);
}

} // namespace

// ---------------------------------------------------------------------------
// Table services

int16_t GetNbCommandesClavier(void) { return kNbCommandesListe; }

int16_t ChercheRaccourciCommande(int32_t id)
{
    // The index found holds until the table is next purged or shortened. Without a table the loop
    // does not run and the result is -1.
    const LiaisonClavier *l = Table();
    for (int16_t i = 0; l && i < NbTouchesClavier; i++)
        if (l[i].action == id)
            return i;
    return -1;
}

uint16_t GetLettreRaccourciCommande(int32_t id)
{
    const int16_t i = ChercheRaccourciCommande(id);
    if (i < 0)
        return 0;
    char nom[256] = "";
    TeloCvtScanMacToKeyName(Table()[i].cle, nom);
    // The first two bytes of the key's name are packed high byte first: a name starting "F5" gives
    // 0x4635, the one-letter name "A" gives 0x4100. An id without an entry gives 0.
    return (uint16_t)((uint8_t)nom[0] << 8 | (uint8_t)(nom[0] ? nom[1] : 0));
}

void FormateRaccourci(int16_t cle, uint16_t modifiers, int16_t noteMidi, char *texte)
{
    // The buffer must hold kTailleTexteRaccourci bytes. A key named "A" with 0x0200 and 0x0800 set
    // reads "A+Shft+Alt"; when 0x2000 is set too, right shift wins and the text is "A+RShft+Alt".
    if (!texte)
        return;
    texte[0] = 0;
    size_t n = 0;
    if (cle != -1) {
        char nom[256] = "";
        TeloCvtScanMacToKeyName(cle, nom);
        MacRomanToUTF(nom);
        n = (size_t)snprintf(texte, kTailleTexteRaccourci, "%s%s%s%s%s", nom,
                             (modifiers & 0x2000) ? "+RShft" : (modifiers & 0x0200) ? "+Shft" : "",
                             (modifiers & 0x0800) ? "+Alt" : "", (modifiers & 0x1000) ? "+Ctrl" : "",
                             (modifiers & 0x0100) ? "+Ctrl" : "");
        // snprintf returns the length it wanted, not the length written. Without this cut, the
        // offset for the MIDI part could pass the end of the buffer and the remaining size would
        // wrap round to a huge value.
        if (n >= kTailleTexteRaccourci)
            n = kTailleTexteRaccourci - 1;
    }
    // Both 0 and -1 mean no MIDI note in an entry, hence the test for above 0.
    if (noteMidi > 0) {
        char note[32] = "";
        FormateNomNote(noteMidi, 2, -1, note);
        MacRomanToUTF(note);
        snprintf(texte + n, kTailleTexteRaccourci - n, ", Midi: %s", note);
    }
}

void GetTexteRaccourci(int32_t id, char *label, char *texte)
{
    if (label)
        LabelId(id, label);
    if (!texte)
        return;
    texte[0] = 0;
    // Titles are section headings and have no shortcut, so the map is not searched for them.
    const int16_t i = EstTitreRaccourci(id) ? -1 : ChercheRaccourciCommande(id);
    if (i >= 0)
        FormateRaccourci(Table()[i].cle, (uint16_t)Table()[i].modifiers, Table()[i].noteMidi, texte);
}

void PurgeRaccourcisVides(void)
{
    LiaisonClavier *l = Table();
    if (!l)
        return;
    // Kept entries are packed towards the front in their order: from A, empty, B, the entry B is
    // copied to index 1 and garde ends at 2. Indexes and references taken before this call may
    // then point at another entry.
    int16_t garde = 0;
    for (int16_t i = 0; i < NbTouchesClavier; i++)
        if (!(l[i].cle == -1 && l[i].noteMidi == 0)) {
            if (garde != i)
                l[garde] = l[i];
            garde++;
        }
    if (garde != NbTouchesClavier) {
        NbTouchesClavier = garde;
        RetailleHandle(TableClavier, (Size)garde * (Size)sizeof(LiaisonClavier));
    }
    // The flag is worked out again whenever the table may have changed, here even if nothing was
    // removed.
    CalculeDrapeauCurseur();
}

Boolean DemandeRemplaceRaccourci(int16_t index)
{
    if (index < 0 || index >= NbTouchesClavier)
        return false;
    const LiaisonClavier &l = Table()[index];
    char label[kTailleTexteRaccourci] = "";
    // A script has no label in the kit; its own text in the entry names it, cut to 255 characters.
    if (EstScript(l.action))
        snprintf(label, sizeof label, "%.255s", l.script);
    else
        LabelId(l.action, label);
    // The kit's text takes the label at its "%s"; it is no format of ours.
    std::string texte = GetChaineApp(kChaineQuestionRaccourci);
    const size_t place = texte.find("%s");
    if (place != std::string::npos)
        texte.replace(place, 2, label);
    return AlerteQuestion(sDialogue, true, texte.c_str());
}

void RafraichitLigneRaccourci(int16_t ligne)
{
    // Does nothing when the editor is closed or the row is outside the list, so the assignment
    // functions can call it without checking.
    if (!sListe || ligne < 0 || ligne >= GetNbLignesListe(sListe))
        return;
    char texte[kTailleTexteRaccourci];
    GetTexteRaccourci(GetIdLigneRaccourci(ligne), nullptr, texte);
    LSetCell(texte, (int16_t)strlen(texte), Cell{ligne, 0}, sListe);
}

// ---------------------------------------------------------------------------
// Rows

Boolean EstTitreRaccourci(int32_t id) { return id >= kTitrePremier && id <= kTitreDernier; }

void PrepareLignesRaccourcis(void)
{
    sLignes.clear();
    std::vector<int32_t> ordre;
    for (int16_t i = 0; i < kNbCommandesListe; i++)
        ordre.push_back(GetCommandeListeClavier(i));
    for (int32_t id : kIdsSupplementaires)
        ordre.push_back(id);
    for (int32_t note = kNotePremiere; note <= kNoteDerniere; note++)
        ordre.push_back(note);
    char label[kTailleTexteRaccourci];
    // An id with an empty label gets no row. Row numbers therefore depend on the language kit:
    // keep ids, not rows, for anything that outlives the dialog.
    for (int32_t id : ordre) {
        LabelId(id, label);
        if (label[0])
            sLignes.push_back(id);
    }
}

int16_t GetNbLignesRaccourcis(void) { return (int16_t)sLignes.size(); }

int32_t GetIdLigneRaccourci(int16_t ligne)
{
    // INT32_MIN lies below every id range above, so an invalid row is taken for neither a title
    // nor a script. Callers still test the row, because "not a title" alone would let it through.
    return ligne >= 0 && (size_t)ligne < sLignes.size() ? sLignes[(size_t)ligne] : INT32_MIN;
}

// ---------------------------------------------------------------------------
// Assignments

Boolean AssigneToucheRaccourci(int16_t ligne, int16_t cle, uint16_t modifiers)
{
    const int32_t id = GetIdLigneRaccourci(ligne);
    if (ligne < 0 || (size_t)ligne >= sLignes.size() || EstTitreRaccourci(id))
        return false;
    if (modifiers & kModCommande) {
        AvertissementStrFenetre(kChaineRaccourciCommande);
        return false;
    }
    // Modifier bits outside kModifiersRaccourci are dropped before both the search and the
    // storing, so the two compare alike.
    const uint16_t masque = (uint16_t)(modifiers & kModifiersRaccourci);
    const int16_t k = ChercheRaccourciClavier(cle, masque, false);
    if (k >= 0) {
        // The row already has this very shortcut: nothing changes, but true lets the selection
        // move on.
        if (Table()[k].action == id)
            return true;
        if (!DemandeRemplaceRaccourci(k))
            return false;
        LiaisonClavier &autre = Table()[k];
        // The displaced entry loses its key and its MIDI note together, which makes it empty for
        // the purge below.
        autre.cle = -1;
        autre.noteMidi = 0;
        autre.modifiers = 0;
        // The id is copied out first: the purge moves entries, and the reference would then
        // designate another one or lie past the end.
        const int32_t idAutre = autre.action;
        PurgeRaccourcisVides();
        RafraichitId(idAutre);
    }
    // Looked up after the purge, since an index taken earlier could have shifted. The row's own
    // entry keeps its MIDI note.
    const int16_t i = EntreeOuAjout(id);
    if (i < 0)
        return false;
    LiaisonClavier &l = Table()[i];
    l.action = id;
    l.cle = cle;
    l.modifiers = (int16_t)masque;
    if (!EstScript(id))
        l.script[0] = 0;
    CalculeDrapeauCurseur();
    RafraichitLigneRaccourci(ligne);
    return true;
}

Boolean AssigneMidiRaccourci(int16_t ligne, int16_t note)
{
    const int32_t id = GetIdLigneRaccourci(ligne);
    // A note of 0 is refused because 0 marks an entry without a note.
    if (ligne < 0 || (size_t)ligne >= sLignes.size() || EstTitreRaccourci(id) || note <= 0)
        return false;
    const int16_t k = ChercheRaccourciMidi(note);
    if (k >= 0) {
        if (!DemandeRemplaceRaccourci(k))
            return false;
        // Unlike a displaced key, just the note goes: an entry that still has a key survives the
        // purge and its row is redrawn with the key alone.
        Table()[k].noteMidi = 0;
        const int32_t idAutre = Table()[k].action;
        PurgeRaccourcisVides();
        RafraichitId(idAutre);
    }
    const int16_t i = EntreeOuAjout(id);
    if (i < 0)
        return false;
    Table()[i].noteMidi = note;
    CalculeDrapeauCurseur();
    RafraichitLigneRaccourci(ligne);
    return true;
}

int16_t TraiteMidiRaccourcis(DriverEntreeMidi *driver, int16_t ligne)
{
    if (!driver || !driver->LitEvenement)
        return ligne;
    EvtEntreeMidi e = {};
    // One event at most is used per call, and only if its genre is 1; d1 is then the note. With
    // ligne at -1 the assignment fails and the row comes back unchanged.
    if (driver->LitEvenement(driver, &e) && e.genre == 1 && AssigneMidiRaccourci(ligne, e.d1)) {
        const int16_t n = GetNbLignesRaccourcis();
        ligne = (int16_t)(ligne + 1 < n ? ligne + 1 : n - 1);
    }
    // What is still waiting is thrown away, so a chord or notes played while the question was up
    // do not spill onto the next rows. The limit keeps a steady stream of events from holding the
    // dialog.
    for (int32_t k = 0; k < kDrainMidiMax && driver->LitEvenement(driver, &e); k++) {
    }
    return ligne;
}

// ---------------------------------------------------------------------------
// The dialog

void DialogueRaccourcisClavier(void)
{
    // The former state is kept and put back on both ways out, including when the dialog cannot be
    // opened.
    const Boolean entreeAvant = SetEntreeMidiActive(true);
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueRaccourcis, 3, false, false, true, &contexte);
    if (!d) {
        SetEntreeMidiActive(entreeAvant);
        return;
    }
    sDialogue = d;
    SetDialogDefaultItem(d, 0);
    contexte.filtre = FiltreTouches;
    // The rows must exist before RemplitListe, which walks sLignes to create the cells.
    PrepareLignesRaccourcis();
    sListe = CreeListeItem(d, kItemRaccourciListe, DessineListeRaccourcis, DessineCelluleRaccourci, nullptr, nullptr,
                           0);
    if (sListe) {
        Rect r;
        GetRectItem(d, kItemRaccourciListe, &r);
        LCellSize(Point{kHauteurCellule, (int16_t)(r.right - r.left - 16)}, sListe);
    }
    RemplitListe();
    // The rectangle is all zero until the dialog has been closed once, so the first opening keeps
    // the size of the resource.
    if (sRectDialogue.bottom > sRectDialogue.top) {
        // The bottom edge is read before the resize; PlaceItems needs the old value to know how
        // far to shift the items.
        const int16_t bas = d->port.portRect.bottom;
        CarboniseMoveWindow(d, sRectDialogue.left, sRectDialogue.top, false);
        CarboniseSizeWindow(d, (int16_t)(d->port.portRect.right - d->port.portRect.left),
                   (int16_t)(sRectDialogue.bottom - sRectDialogue.top), true);
        PlaceItems(d, bas);
    }
    DriverEntreeMidi *driver = GetDriverEntreeMidi(0, 1);
    if (driver && driver->Demarre)
        driver->Demarre(driver);

    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemRaccourciOK || item == kItemRaccourciAnnuler)
            break;
        switch (item) {
        case kItemRaccourciTaille: Redimensionne(d, souris); break;
        case kItemRaccourciListe: {
            const int16_t avant = Selection();
            if (sListe)
                ClicListe(sListe, kItemRaccourciListe, false, souris);
            const int16_t apres = Selection();
            // The row is selected again only if the click really changed it.
            if (apres != avant && apres >= 0)
                SelectLigneAuto(sListe, apres);
            break;
        }
        case kItemRaccourciImprime: ImprimeClavier(); break;
        case kItemRaccourciEfface: EffaceSelection(); break;
        case kItemRaccourciOuvre: OuvreFichierClavier(); break;
        case kItemRaccourciEnregistre: EnregistreFichierClavier(); break;
        case kItemRaccourciChoisit: ChoisitFichierClavier(); break;
        default: break;
        }
        // Read again after the item was handled, as a click or an erase may have moved the
        // selection; the MIDI note goes to the row selected now.
        const int16_t ligne = Selection();
        if (driver) {
            const int16_t apres = TraiteMidiRaccourcis(driver, ligne);
            if (apres != ligne)
                SelectLigneAuto(sListe, apres);
        }
    }

    if (item == kItemRaccourciOK) {
        // The edits were made in the live map as they came, so OK has only to write it to the
        // settings folder and redraw the documents.
        const std::string chemin = CheminReglages(kNomFichierDefaut);
        if (!SauveClavierFichier(chemin.c_str()))
            Avertissement(nullptr, true, "Fichier '%s' : erreur %d", chemin.c_str(), -1);
        CalculeDrapeauCurseur();
        RedessineTousDocuments();
    } else {
        // For the same reason cancelling cannot just close: the default map is loaded again to
        // replace the edited one, files opened in the meantime included.
        ChargeClavierDefaut();
    }
    ReleaseDriverEntreeMidi(driver);
    // Read while the window still exists; the next opening takes its position and height from it.
    CarboniseGetGlobalContRectDialog(d, &sRectDialogue);
    DisposeListe(&sListe);
    // Cleared before the dialog closes, so that later calls do not address a window that is gone.
    sDialogue = nullptr;
    FermeDialogue(&contexte);
    // The two string lists that LabelId reads its titles and names from are let go with the
    // dialog.
    LibereRessource(TELO_FOURCC('S', 'T', 'R', '#'), kListeTitresRaccourcis);
    LibereRessource(TELO_FOURCC('S', 'T', 'R', '#'), kListeNomsRaccourcis);
    SetEntreeMidiActive(entreeAvant);
}
