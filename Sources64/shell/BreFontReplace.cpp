// The font substitution list. The dialog reads "FontReplace.txt" of the
// settings folder into records, shows them in a list and, on OK, rewrites
// the file through a temporary file beside it, so a failed save leaves the
// old list. The toolbox reads the same file at start-up as comma-separated
// groups of names.
#include "BreFontReplace.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreFiles.h"
#include "ColorManager.h"
#include "CompatAccessors.h"
#include "EncodedStrings.h"
#include "BreDemandes.h"
#include "Dialogs.h"
#include "Lists.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "TeloTypes.h"
#include "Memory.h"
#include "PhysicalWindows.h"
#include "QuickDraw.h"
#include "DrawText.h"
#include "QuickDrawText.h"
#include "Shapes.h"
#include "TextState.h"
#include "UnicodeInput.h"
#include "Windows.h"

#include <cstdio>
#include <cstring>
#include <string>

// The header's extern declaration gives this constant external linkage; a const at namespace scope
// would otherwise stay private to this file.
const char kFichierSubstitutions[] = "FontReplace.txt";

namespace {

const OSType kTagSubstitutions = TELO_FOURCC('s', 'u', 'b', 't');
const int16_t kDialogueSubstitutions = 1194;
enum { kItemOK = 1, kItemAnnuler = 2, kItemAjouter = 3, kItemRetirer = 4, kItemListe = 5 };
const int16_t kHauteurLigne = 16;
const int32_t kErreurEcriture = -34; // the disk refused the write
const int16_t kPoliceFleche = 14, kTailleFleche = 12;
const char kEnTete[] = "#Fonts substution by names\n#Vers=1.0\n#Font named in a score,font drawn in its place\n";

// Row i of the list is record i. The cell drawing procedure gets no context argument, so it
// reaches the records through this variable, which goes back to null when the dialog ends.
Handle sSubstitutions = nullptr;
ListHandle sListe = nullptr;

// A null handle counts as no records, so loops and range tests need no test of their own.
int32_t Nombre(Handle h) { return h ? (int32_t)(GetTailleHandle(h) / (Size)sizeof(SubstitutionPolice)) : 0; }
// The pointer goes into the handle's block and is stale once that block is resized or moved; take
// it again after such a call. The index is not checked here.
SubstitutionPolice *Enregistrement(Handle h, int32_t i) { return (SubstitutionPolice *)*h + i; }

// Copies at most taille - 1 bytes and ends the copy.
void CopieBornee(char *dst, size_t taille, const char *src, size_t longueur)
{
    // taille must be at least 1, or taille - 1 wraps. A 60-byte name put into a 55-byte field
    // keeps 54 bytes and the terminator.
    if (longueur > taille - 1)
        longueur = taille - 1;
    memcpy(dst, src, longueur);
    dst[longueur] = 0;
}

// The folder and the file name are joined as they are, so the folder must bring its own separator.
// An empty result means no folder: the dialog then starts with no records and reports an error on
// OK.
std::string CheminFichier()
{
    const char *dossier = GetDossierReglages();
    return dossier ? std::string(dossier) + kFichierSubstitutions : std::string();
}

} // namespace

// One index walks the converted text, each pass of the outer loop taking a comment line or a
// record. The caller owns the handle. A null path or a failed open gives null, while text that
// cannot be loaded has length 0 and gives an empty handle.
Handle LitSubstitutionsPolices(const char *chemin)
{
    FILE *f = chemin ? fopen(chemin, "rb") : nullptr;
    if (!f)
        return nullptr;
    int32_t longueur = 0;
    EncodedStr lu = LoadEncodedTextFile(f, -1, kTeloCharsetMacRoman, &longueur);
    fclose(f);
    Handle h = NewHandleMem(0, kTagSubstitutions);
    if (!h) {
        if (lu)
            DisposeEncodedStr(lu);
        return nullptr;
    }
    const uint8_t *t = (const uint8_t *)lu;
    // The converted text ends at its terminator.
    int32_t n = lu ? (int32_t)strnlen((const char *)lu, (size_t)(longueur > 0 ? longueur : 0)) : 0, i = 0;
    while (i < n) {
        // Bytes 1 to 10 include tab and line feed, so this also eats the line end left by the
        // previous pass.
        while (i < n && t[i] >= 1 && t[i] <= 10)
            i++;
        if (i >= n)
            break;
        if (t[i] == '#') {
            while (i < n && t[i] > 10)
                i++;
            continue;
        }
        int32_t debutNom = i;
        while (i < n && t[i] != ',' && t[i] >= 0x20)
            i++;
        SubstitutionPolice s;
        // Clearing the record leaves the substitute empty for a line without a comma and sets the
        // unused bytes to zero.
        memset(&s, 0, sizeof s);
        CopieBornee(s.nom, sizeof s.nom, (const char *)t + debutNom, (size_t)(i - debutNom));
        // Noted before i steps over the byte that ended the name.
        bool virgule = i < n && t[i] == ',';
        // Consuming the stop byte keeps the outer loop moving: a carriage return is neither
        // skipped at the top nor part of a name.
        if (i < n)
            i++;
        // A name without a comma has no substitute: the next line is an
        // entry of its own.
        if (virgule) {
            int32_t debut = i;
            // The scan stops after 255 bytes, of which the copy keeps 254. The next loop drops the
            // rest of the line: "Arial,Helvetica,Geneva" gives Arial and Helvetica.
            while (i < n && t[i] != ',' && t[i] >= 0x20 && i - debut < kTailleNomSubstitut)
                i++;
            CopieBornee(s.substitut, sizeof s.substitut, (const char *)t + debut, (size_t)(i - debut));
            while (i < n && t[i] > 10)
                i++;
        }
        // When memory runs out, the records read so far are still returned.
        if (!TeloAppendPtrToHandle(&s, h, sizeof s))
            break;
    }
    if (lu)
        DisposeEncodedStr(lu);
    return h;
}

Boolean EcritSubstitutionsPolices(const char *chemin, Handle substitutions)
{
    if (!chemin)
        return false;
    std::string temporaire = std::string(chemin) + ".tmp";
    FILE *f = fopen(temporaire.c_str(), "wb");
    if (!f)
        return false;
    bool ok = fputs(kEnTete, f) >= 0;
    for (int32_t i = 0; ok && i < Nombre(substitutions); i++) {
        const SubstitutionPolice *s = Enregistrement(substitutions, i);
        char nom[kTailleNomPolice], substitut[kTailleNomSubstitut];
        // strnlen stops at the field's size, so a field without a terminator is not read past its
        // end.
        CopieBornee(nom, sizeof nom, s->nom, strnlen(s->nom, sizeof s->nom));
        CopieBornee(substitut, sizeof substitut, s->substitut, strnlen(s->substitut, sizeof s->substitut));
        // A row added but left half filled is not saved.
        if (nom[0] && substitut[0])
            ok = fprintf(f, "%s,%s\n", nom, substitut) >= 0;
    }
    // Buffered bytes may fail to reach the disk only now. Both calls stand left of && so that they
    // run even after an earlier failure and the file gets closed.
    ok = fflush(f) == 0 && ok;
    ok = fclose(f) == 0 && ok;
    // The rename comes last, once the new file is complete, so chemin holds either the old list or
    // the whole new one.
    if (ok)
        ok = rename(temporaire.c_str(), chemin) == 0;
    if (!ok)
        remove(temporaire.c_str());
    return ok;
}

void DessineListeSubstitutions(DialogPtr dialogue, int16_t) { DessineListe(dialogue, sListe); }

// The cells themselves hold empty text; the row number picks the record, whose two names fill the
// left and right halves.
void DessineCelluleSubstitution(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                                ListHandle liste)
{
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    if (cellule.v < 0 || cellule.v >= Nombre(sSubstitutions))
        return;
    // A copy on the stack stays put if the drawing calls move the handle's block.
    SubstitutionPolice s = *Enregistrement(sSubstitutions, cellule.v);
    s.nom[kTailleNomPolice - 1] = 0;
    s.substitut[kTailleNomSubstitut - 1] = 0;
    int16_t milieu = (int16_t)((rect->left + rect->right) / 2);
    Rect gauche = *rect, droite = *rect;
    gauche.right = milieu;
    droite.left = milieu;
    DessineTexteCellule(s.nom, &gauche);
    // The port's font and size are put back after the arrow, so the substitute is drawn like the
    // name.
    GrafPtr port = qd.thePort;
    int16_t police = port ? (int16_t)port->txFont : 0;
    float taille = port ? port->txSize : 12;
    TextFont(kPoliceFleche);
    TextSize(kTailleFleche);
    const char fleche[] = "=>";
    int16_t largeur = TextWidth(fleche, 0, 2);
    // The arrow ends 8 pixels left of the middle: with the middle at 150 and a width of 14 it
    // starts at 128.
    _MoveTo((int16_t)(milieu - 8 - largeur), (int16_t)(rect->bottom - 4));
    _DrawText(fleche, 0, 2);
    TextFont(police);
    TextSize(taille);
    DessineTexteCellule(s.substitut, &droite);
}

namespace {

void RemplitListe(int16_t selection)
{
    LDoDraw(false, sListe);
    // For the List Manager a count of 0 deletes all the rows, not none.
    LDelRow(0, 0, sListe);
    for (int32_t i = 0; i < Nombre(sSubstitutions); i++)
        AjouteCelluleTexte(sListe, CelluleListe((int16_t)i, 0), "");
    SelectLigneAuto(sListe, selection);
    LDoDraw(true, sListe);
}

// The half of the list item that holds the click picks the field: right of the middle opens the
// font chooser for the substitute, otherwise the name is edited in place.
void EditeLigne(DialogPtr dialogue, int16_t ligne, Point souris)
{
    if (ligne < 0 || ligne >= Nombre(sSubstitutions))
        return;
    Rect item;
    GetRectItem(dialogue, kItemListe, &item);
    if (souris.h > item.left + (item.right - item.left) / 2) {
        char nom[256];
        SubstitutionPolice *s = Enregistrement(sSubstitutions, ligne);
        CopieBornee(nom, sizeof nom, s->substitut, strnlen(s->substitut, sizeof s->substitut));
        int16_t taille = 12, style = 0;
        float points = 12;
        if (TeloSelectFont(nom, &taille, &style, 1, 6, 20, &points)) {
            // The record is looked up again because the chooser ran in between and the block may
            // have moved.
            s = Enregistrement(sSubstitutions, ligne);
            CopieBornee(s->substitut, sizeof s->substitut, nom, strlen(nom));
        }
    } else {
        Rect cellule;
        LRect(&cellule, Cell{ligne, 0}, sListe);
        // The field stops 32 pixels short of the middle, which leaves the arrow uncovered: a cell
        // from 0 to 400 gives a right edge of 168.
        cellule.right = (int16_t)((cellule.left + cellule.right) / 2 - 32);
        char nom[kTailleNomPolice];
        SubstitutionPolice *s = Enregistrement(sSubstitutions, ligne);
        CopieBornee(nom, sizeof nom, s->nom, strnlen(s->nom, sizeof s->nom));
        // The field's own size bounds the edit, not a larger constant.
        EditeTexteSurPlace(&cellule, false, nom, nullptr, (int16_t)(sizeof nom - 1), true, 0, nullptr);
        nom[sizeof nom - 1] = 0;
        s = Enregistrement(sSubstitutions, ligne);
        CopieBornee(s->nom, sizeof s->nom, nom, strlen(nom));
    }
    // InvalRect works on the current port, so the dialog's port is set for the call and the
    // previous one restored.
    GrafPtr sauve;
    GetPort(&sauve);
    _SetPort(&dialogue->port);
    InvalRect(&item);
    _SetPort(sauve);
}

} // namespace

Boolean DialogueSubstitutionPolices(void)
{
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueSubstitutions, 3, false, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    CarboniseChangeDialogControlSizeKind(dialogue, kDialogueSubstitutions, 1, 1, 1);
    sListe = CreeListeItem(dialogue, kItemListe, DessineListeSubstitutions, DessineCelluleSubstitution, nullptr,
                           nullptr, 0);
    if (sListe) {
        Rect vue = (*sListe)->rView;
        LCellSize(Point{kHauteurLigne, (int16_t)(vue.right - vue.left)}, sListe);
    }
    if (sSubstitutions)
        DisposeHandleMem(sSubstitutions);
    std::string chemin = CheminFichier();
    // A file that cannot be opened is no error: the dialog starts with an empty list.
    sSubstitutions = chemin.empty() ? nullptr : LitSubstitutionsPolices(chemin.c_str());
    if (!sSubstitutions)
        sSubstitutions = NewHandleMem(0, kTagSubstitutions);

    int16_t item = 0;
    int16_t selection = -1;
    bool rafraichir = true;
    do {
        ActiveItem(dialogue, kItemRetirer, GetLigneSelectionnee(sListe) >= 0 ? 1 : 0);
        if (rafraichir && sListe) {
            RemplitListe(selection);
            DessineListeSubstitutions(dialogue, kItemListe);
            rafraichir = false;
        }
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        selection = GetLigneSelectionnee(sListe);
        if (item == kItemRetirer && selection >= 0 && selection < Nombre(sSubstitutions)) {
            int32_t n = Nombre(sSubstitutions);
            // Closes the gap before the handle shrinks. With 5 records and row 1 selected, 3
            // records move down; for the last row nothing moves.
            memmove(Enregistrement(sSubstitutions, selection), Enregistrement(sSubstitutions, selection + 1),
                    (size_t)(n - selection - 1) * sizeof(SubstitutionPolice));
            RetailleHandle(sSubstitutions, (Size)(n - 1) * (Size)sizeof(SubstitutionPolice));
            // The row above becomes the selection; removing row 0 gives -1, the same value as at
            // the start.
            selection = (int16_t)(selection - 1);
            rafraichir = true;
        } else if (item == kItemAjouter && sSubstitutions) {
            SubstitutionPolice vide;
            memset(&vide, 0, sizeof vide);
            if (TeloAppendPtrToHandle(&vide, sSubstitutions, sizeof vide)) {
                selection = (int16_t)(Nombre(sSubstitutions) - 1);
                // The list must have the new row before EditeLigne asks for its cell rectangle.
                RemplitListe(selection);
                EditeLigne(dialogue, selection, souris);
            }
        } else if (item == kItemListe && sListe) {
            if (ClicListe(sListe, kItemListe, false, souris))
                EditeLigne(dialogue, GetLigneSelectionnee(sListe), souris);
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);

    bool ok = item == kItemOK;
    if (ok && (chemin.empty() || !EcritSubstitutionsPolices(chemin.c_str(), sSubstitutions))) {
        ErreurFichier(kFichierSubstitutions, kErreurEcriture);
        ok = false;
    }
    // The list goes before the window it draws in, and the records last, because the cell
    // procedure reads them.
    DisposeListe(&sListe);
    FermeDialogue(&contexte);
    DisposeHandleMem(sSubstitutions);
    sSubstitutions = nullptr;
    return ok;
}
