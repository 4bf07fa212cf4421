// Lyrics as plain text (see BreParolesTexte.h). The text's syllable format
// belongs to the lyrics layout; this module only moves the whole text
// between the staff, the editing dialog and text files.
#include "BrePaletteCantolin.h"
#include "BreParolesTexte.h"
#include "BreLignesTexte.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAlertes.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BreFiles.h"
#include "BreGroupesLies.h"
#include "BreMenusPopup.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BreDialoguesFichiers.h"
#include "BreParoles.h"
#include "BreParolesEdition.h"
#include "BreAffecteParoles.h"
#include "BreChoixPorteesParoles.h"
#include "BrePlaceTexte.h"
#include "BrePlayKit.h"
#include "BrePalettes.h"
#include "Menus.h"
#include "Windows.h"
#include "BreTextData.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "EncodedStrings.h"
#include "Memory.h"
#include "MenuItems.h"
#include "MiseAJourPartition.h"
#include "MouseKeys.h"
#include "Paths.h"
#include "Portees.h"
#include "TextesPortee.h"
#include "UnicodeInput.h"

#include <stdio.h>
#include <string.h>

#include <string>

namespace {

// Used both to write and to read the text, so an exported file comes back through the import in
// the same encoding.
const int16_t kEncodageUTF8 = 4;
const char kExtensionParoles[] = "txt";
const char kCouleurFondEdition[] = "fdffca";
// Save dialogs that keep naming an existing file under another extension
// are asked again at most this many times.
const int kEssaisNom = 8;

// The values belong to separate numberings: application strings, cursors, undo labels and, for the
// last, an undo kind. That is why they follow no common order.
enum {
    kChaineTitreParoles = 101,
    kChaineTitreAccords = 102,
    kChaineLibelleOption = 737,
    kChaineOption = 738,
    kCurseurAttente = 39,
    kCurseurFin = 40,
    kCurseurFleche = 2,
    kUndoEditeParoles = 81,
    kUndoImporte = 192,
    kUndoLigneParoles = 186,
    kUndoOption1 = 189,
    kUndoSupprime = 107,
    kUndoSyllabes = 110,
    kUndoOption2 = 108,
    kGenreUndoSyllabes = 1536
};

// The items of the staff pop-up, as application strings (0: a separator).
const int16_t kLibellesMenu[kNbItemsMenuParoles] = {0, 333, 129, 128, 334, 340, 337, 701, 338, 339, 335, 0};

// The staff whose text is in the editing dialog. The option callback receives no staff, so it
// finds it here; it is null whenever EditeParolesPortee is not inside its dialog.
PorteeHdl sPorteeEditee = nullptr;

// Gives null for a null staff and for a staff attached to no score, so callers test the result
// before using it.
SDoc *DocumentPortee(PorteeHdl portee)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    return partition ? DocumentPane((*partition)->document) : nullptr;
}

// The staff's text, NUL-terminated whatever the record holds.
std::string TexteDe(Handle h)
{
    if (!h)
        return std::string();
    const Size taille = GetHandleSize(h);
    // The bytes are copied with their exact size first, because the block may lack a terminator.
    // The second string then stops at the first NUL: a block holding "la", NUL, "x" gives "la". An
    // empty block is never dereferenced.
    std::string s(taille > 0 ? *h : "", taille > 0 ? (size_t)taille : 0);
    return std::string(s.c_str());
}

void Modifie(PorteeHdl portee)
{
    SDoc *doc = DocumentPortee(portee);
    if (doc)
        MarqueDocumentModifie(doc, 0);
}

// Options 1, 2 and 3 are not stored in numeric order, so this switch is the one place that maps
// them to bytes. The pointer leads into the staff's own record: use it at once and do not keep it.
uint8_t *OctetOption(PorteeHdl portee, int16_t option)
{
    DefLigneTexte &l = (*portee)->ligneTexte1;
    switch (option) {
    case 1: return &l.octet4;
    case 2: return &l.octet5;
    case 3: return &l.octet3;
    default: return nullptr;
    }
}

} // namespace

// A null staff or an unknown option reads as 0, which callers cannot tell from an option that is
// off.
uint8_t GetOptionParoles(PorteeHdl portee, int16_t option)
{
    uint8_t *o = portee ? OctetOption(portee, option) : nullptr;
    return o ? *o : 0;
}

// Writes the byte and nothing else: preparing the undo and marking the document as modified are
// left to the caller. An unknown option is ignored.
void SetOptionParoles(PorteeHdl portee, int16_t option, uint8_t valeur)
{
    uint8_t *o = portee ? OctetOption(portee, option) : nullptr;
    if (o)
        *o = valeur;
}

// Builds the proposed name from the document and staff names. Only the last extension is dropped,
// and the dots left become underscores so that none of them can pass for an extension: "a.b.mus"
// with staff "Alto" gives "a_b-Alto". Without a document name the staff name stands alone. A
// result too long for the buffer is cut and stays terminated.
void NomFichierParoles(const char *nomDocument, const char *nomPortee, char *nom, size_t taille)
{
    if (!nom || !taille)
        return;
    const char *portee = nomPortee ? nomPortee : "";
    if (!nomDocument || !*nomDocument) {
        snprintf(nom, taille, "%s", portee);
        return;
    }
    std::string base = nomDocument;
    const size_t dernier = base.rfind('.');
    if (dernier != std::string::npos)
        base.resize(dernier);
    for (char &c : base)
        if (c == '.')
            c = '_';
    snprintf(nom, taille, "%s-%s", base.c_str(), portee);
}

// Called by the editing dialog with a code: 0 asks for the number of the label string, 1 opens the
// pop-up that toggles option 3. Every other code, or no edited staff, gives 0.
int16_t ChoixOptionParoles(DialogPtr, intptr_t, int16_t code)
{
    if (code == 0)
        return kChaineLibelleOption;
    if (code != 1 || !sPorteeEditee)
        return 0;
    Point souris;
    GetMouse(&souris);
    // An anchor of no height, 40 wide, starting at the mouse, so the menu opens where the user
    // clicked.
    const Rect ancre = {souris.v, souris.h, souris.v, (int16_t)(souris.h + 40)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, 0);
    if (!menu)
        return 0;
    InsMenuItemUTF(menu, GetChaineApp(kChaineOption), 999);
    const uint8_t actif = GetOptionParoles(sPorteeEditee, 3);
    if (PopupMenuSouris(menu, actif ? 1 : 0) == 1)
        SetOptionParoles(sPorteeEditee, 3, actif ? 0 : 1);
    DisposeMenuTemporaire(menu);
    return 0;
}

// Returns 1 once the dialog's text has been placed in the staff, and 0 when the line is of another
// kind, the measures cannot be recomputed, no text can be built or the dialog gives nothing back.
int16_t EditeParolesPortee(PorteeHdl portee, int16_t ligne, int32_t caret)
{
    if (!portee || (ligne != kLigneParoles && ligne != kLigneAccords))
        return 0;
    PartitionHdl partition = (*portee)->partition;
    if (!partition || !RecalculeSequenceMesures(partition, true))
        return 0;
    SetCurseur(kCurseurAttente);
    Handle texte = ConstruitTexteParolesHandle(portee, ligne, true);
    SetCurseur(kCurseurFleche);
    if (!texte)
        return 0;
    // The text is copied so that its handle can be released before the dialog opens; no later
    // return has to free it.
    const std::string contenu = TexteDe(texte);
    DisposeHandle(texte);

    char titre[600];
    // The staff name is limited to 512 bytes, which leaves room in the 600 for the translated
    // prefix.
    snprintf(titre, sizeof titre, "%s: %.512s",
             GetChaineApp(ligne == kLigneParoles ? kChaineTitreParoles : kChaineTitreAccords), (*portee)->nom);
    SDoc *doc = DocumentPortee(portee);
    char nomFichier[kLongueurCheminMax + 1];
    NomFichierParoles(doc ? doc->titre : "", (*portee)->nom, nomFichier, sizeof nomFichier);

    sPorteeEditee = portee;
    Handle nouveau = DialogueEditionParoles(titre, nomFichier, GetTexteBrut(contenu.c_str()), nullptr, caret,
                                            kCouleurFondEdition,
                                            ligne == kLigneParoles ? ChoixOptionParoles : nullptr);
    sPorteeEditee = nullptr;
    // Cancelling leaves here, before playback is stopped and before an undo step is prepared.
    if (!nouveau)
        return 0;
    const std::string edite = TexteDe(nouveau);
    DisposeHandle(nouveau);
    SetCurseur(kCurseurAttente);
    StopLecture(false, false);
    // The undo must be prepared before the text is placed, since it has to keep the staff's
    // earlier state.
    PrepareUndoPortee(portee, kUndoEditeParoles);
    PlaceTextePortee(portee, ligne, edite.c_str(), (int32_t)edite.size(), nullptr, true);
    SetCurseur(kCurseurFin);
    if (ligne == kLigneParoles)
        InvalideChantPortee(portee);
    Modifie(portee);
    return 1;
}

void AfficheParolesPartition(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbPortees <= 0)
        return;
    const int16_t nb = (*partition)->nbPortees;
    // One byte per staff, filled by the dialog; a nonzero byte means the staff is chosen. The same
    // count sizes the array and bounds the loop below.
    std::string choisies((size_t)nb, '\0');
    if (!DialogueChoixPortees(doc, (uint8_t *)&choisies[0], nb))
        return;
    Handle tout = NewHandleMem(0, TELO_FOURCC('r', 'a', 'k', 't'));
    if (!tout)
        return;
    for (int16_t k = 0; k < nb; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!choisies[(size_t)k] || !portee || !(*portee)->ligneParolesPresente)
            continue;
        Handle t = ConstruitTexteParolesHandle(portee, kLigneParoles, true);
        const std::string s = TexteDe(t);
        if (t)
            DisposeHandle(t);
        const char *brut = GetTexteBrut(s.c_str());
        // Only the characters are appended, without their terminator, because a NUL in the middle
        // would end the joined text at the first staff. Staves "la" and "do" give "la", newline,
        // "do", newline.
        TeloAppendPtrToHandle(brut, tout, (Size)strlen(brut));
        TeloAppendPtrToHandle("\n", tout, 1);
    }
    // Appends the single NUL that closes the whole text.
    TeloAppendPtrToHandle("", tout, 1);
    AfficheTexteParoles(doc, tout);
    DisposeHandleMem(tout);
}

// May rewrite the name in place, so the buffer needs room for the extension. "song.doc" becomes
// "song.txt", and the answer is false if that file exists; the caller then shows the dialog again
// with the new name.
Boolean NomExportParoles(char *nom)
{
    if (HasExtension(nom, kExtensionParoles))
        return true;
    // The file written must be the one the user agreed to: with its
    // extension changed it may name another file, which is not replaced
    // unasked.
    ChangeExtension(nom, kExtensionParoles);
    return !FichierExiste(nom);
}

Boolean EcritParolesPortee(PorteeHdl portee, int16_t ligne, const char *chemin)
{
    if (!portee || !chemin || !*chemin)
        return false;
    Handle texte = ConstruitTexteParolesHandle(portee, ligne, true);
    if (!texte)
        return false;
    const Boolean ecrit = SauveFichierTexte(chemin, texte, kEncodageUTF8, kEncodageUTF8);
    DisposeHandle(texte);
    return ecrit;
}

// Replaces the staff's line with the file's text. The undo is prepared only once the file has
// loaded, so a failed read leaves the staff and the undo untouched. Marking the document and
// refreshing the sung part are the caller's work.
Boolean LitParolesPortee(PorteeHdl portee, int16_t ligne, const char *chemin)
{
    if (!portee || !chemin)
        return false;
    FILE *f = OuvreFichier(chemin, "rb");
    if (!f)
        return false;
    int32_t longueur = 0;
    // The charset is detected, so that the byte-order mark a saved file
    // starts with is not read as text.
    EncodedStr texte = LoadEncodedTextFile(f, kTeloCharsetDetect, kEncodageUTF8, &longueur);
    fclose(f);
    if (!texte)
        return false;
    // The converted length counts the terminator; the line gets the text.
    const int32_t lg = (int32_t)strnlen((const char *)texte, longueur > 0 ? (size_t)longueur : 0);
    PrepareUndoPortee(portee, kUndoImporte);
    PlaceTextePortee(portee, ligne, (const char *)texte, lg, nullptr, true);
    DisposeEncodedStr(texte);
    return true;
}

Boolean ExporteParolesPortee(PorteeHdl portee, int16_t ligne)
{
    if (!portee)
        return false;
    SDoc *doc = DocumentPortee(portee);
    // Room for the extension on top of the longest name offered.
    char nom[kLongueurCheminMax + 8];
    // The name is kept shorter than the buffer, here and in the dialog, so that changing the
    // extension afterwards cannot overrun it.
    snprintf(nom, kLongueurCheminMax - 4, "%.*s", (int)kLongueurCheminMax - 5,
             doc && doc->titre[0] ? doc->titre : (*portee)->nom);
    ChangeExtension(nom, kExtensionParoles);
    for (int essai = 0; essai < kEssaisNom; essai++) {
        if (!DialogueEnregistrerSous(nom, kLongueurCheminMax - 4, kTypeFichierParoles))
            return false;
        if (NomExportParoles(nom))
            return EcritParolesPortee(portee, ligne, nom);
    }
    // Reached when every attempt ended on a name already taken; nothing has been written.
    return false;
}

Boolean ImporteParolesPortee(PorteeHdl portee, int16_t ligne)
{
    if (!portee)
        return false;
    char nom[kLongueurCheminMax + 1] = {0};
    if (!DialogueOuvrirFichier(nom, sizeof nom, kExtensionParoles, nullptr, kTypeFichierParoles))
        return false;
    return LitParolesPortee(portee, ligne, nom);
}

void AjouteMenuParolesPortee(PorteeHdl portee, MenuHandle menu)
{
    if (!portee || !menu)
        return;
    // The block goes after whatever the menu holds: with 5 items present, premier is 6, and item n
    // of the block sits at premier + n - 1.
    const int16_t premier = (int16_t)(CountMItems(menu) + 1);
    const Boolean paroles = (*portee)->ligneParolesPresente != 0;
    for (int16_t k = 0; k < kNbItemsMenuParoles; k++) {
        const int16_t item = (int16_t)(premier + k);
        AppendMenuItemUTF(menu, kLibellesMenu[k] ? GetChaineApp(kLibellesMenu[k]) : "-");
        // Items 3 to 11 need a lyrics line; the separators are never chosen.
        if (!kLibellesMenu[k] || (k >= 2 && k <= 10 && !paroles))
            DisableItem(menu, item);
        else
            EnableItem(menu, item);
    }
    // The three check marks fall on items 2, 3 and 11 of the block, the toggles that
    // TraiteMenuParolesPortee handles under the same numbers.
    CheckItem(menu, (int16_t)(premier + 1), paroles);
    CheckItem(menu, (int16_t)(premier + 2), GetOptionParoles(portee, 1) != 0);
    CheckItem(menu, (int16_t)(premier + 10), GetOptionParoles(portee, 2) != 0);
}

void TraiteMenuParolesPortee(PorteeHdl portee, int16_t *item)
{
    if (!item)
        return;
    // The number is rebased before any test, so a caller with further items below can go on with
    // it. A choice in this block becomes zero or negative; the third item after the block becomes
    // 3 and is ignored here.
    const int16_t choix = *item;
    *item = (int16_t)(choix - kNbItemsMenuParoles);
    if (!portee || choix < 1 || choix > kNbItemsMenuParoles)
        return;
    PartitionHdl partition = (*portee)->partition;
    SDoc *doc = DocumentPortee(portee);
    // Applies an action to the given staff, then to each following staff of its group until there
    // is none.
    auto groupe = [&](auto action) {
        for (PorteeHdl p = portee; p; p = GetPorteeSuivanteGroupe(p))
            action(p);
    };
    switch (choix) {
    case 2:
        PrepareUndoPortee(portee, kUndoLigneParoles);
        groupe([](PorteeHdl p) { MiseAJourParolesPortee(p, 1); });
        break;
    case 3: {
        PrepareUndoPortee(portee, kUndoOption1);
        // The new value is taken from the first staff alone, so a mixed group ends up uniform:
        // with 1 then 0, both become 0.
        const uint8_t v = GetOptionParoles(portee, 1) ? 0 : 1;
        groupe([v](PorteeHdl p) { SetOptionParoles(p, 1, v); });
        break;
    }
    case 4:
        // Editing prepares its own undo after the dialog is confirmed, as import does after the
        // file is read, so none is prepared here.
        EditeParolesPortee(portee, kLigneParoles, -1);
        break;
    case 5:
        if (partition)
            MarqueMiseAJourPartition(partition, 3);
        PrepareUndoPortee(portee, kUndoSupprime);
        groupe([](PorteeHdl p) {
            SupprimeLigneTextePortee(p, kLigneParoles);
            InvalideChantPortee(p);
        });
        break;
    case 6:
        if (doc)
            PrepareUndo(doc, kGenreUndoSyllabes, kUndoSyllabes);
        groupe([](PorteeHdl p) {
            if (TraiteSyllabesPortee(p, 0))
                Modifie(p);
        });
        break;
    case 7:
    case 8:
        // 7 moves the lyrics to the staff chosen, 8 copies them there.
        AffecteChantPortee(portee, kLigneParoles, choix == 8);
        break;
    case 9:
        ExporteParolesPortee(portee, kLigneParoles);
        break;
    case 10:
        // The sung part and the palette are refreshed only if a file was really read.
        if (ImporteParolesPortee(portee, kLigneParoles)) {
            InvalideChantPortee(portee);
            RedessinePaletteCantolin();
        }
        break;
    case 11: {
        if (doc)
            PrepareUndo(doc, kGenreUndoSyllabes, kUndoOption2);
        const uint8_t v = GetOptionParoles(portee, 2) ? 0 : 1;
        groupe([v](PorteeHdl p) {
            // Read before it is overwritten, because the old value decides the next step: a staff
            // at 0 has its syllables processed, a staff already at 1 does not.
            const uint8_t avant = GetOptionParoles(p, 2);
            SetOptionParoles(p, 2, v);
            if (avant != 1)
                TraiteSyllabesPortee(p, 1);
        });
        break;
    }
    default:
        break;
    }
    Modifie(portee);
}
