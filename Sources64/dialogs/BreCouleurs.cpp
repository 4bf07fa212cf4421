// The colour dialog, its note ranges and its colour file.
#include "BreCouleurs.h"
#include "BREDYNAMICS.h"
#include "BRETEXT.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXEdition.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreDiagramme.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreDocument.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreGrilleCouleurs.h"
#include "BreItems.h"
#include "BreNomsNotes.h"
#include "BreSelection.h"
#include "BreSouris.h"
#include "ColorManager.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SSELECT.h"
#include "Shapes.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Colours the selected parts of a score and runs the dialog that picks the colours. sReglages
// keeps the settings between openings, while the open dialog works on a copy reached through
// sDialogue, because the swatch drawers receive only a dialog and an item number. OK and Apply
// read the controls into that copy, store it in sReglages and pass it to AppliqueReglagesCouleurs,
// which turns range texts into masks of 128 pitches and walks the selection with one small
// callback per kind of element. Saving and loading move only the ranges and their colours. A
// single undo step, taken before the first apply, lets Cancel restore the score.
enum {
    kDialogueCouleurs = 1016,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemAppliquer = 3,
    kItemSilences = 4,
    kItemTextes = 6,
    kItemDiagrammes = 8,
    kItemGraphiques = 10,
    kItemLiaisons = 12,
    kItemNuances = 14,
    kItemNotes = 16,
    kItemUneCouleur = 17,
    kItemParPlages = 18,
    kItemCouleurNotes = 19,
    kItemSauver = 20,
    kItemCharger = 21,
    kItemEffacer = 22,
    kPremiereplage = 23,
    kDernierItemPlages = 46,
    kItemCadrePlages = 47,
    kActionCouleurs = 72,
    kPaletteNotes = 129
};

// At program start each box is checked, the notes take one colour, the colours are all index 0 and
// the ranges are empty texts.
ReglagesCouleurs sReglages = [] {
    ReglagesCouleurs r;
    memset(&r, 0, sizeof r);
    r.silences = r.textes = r.diagrammes = r.graphiques = r.liaisons = r.notes = r.uneCouleur = r.nuances = 1;
    return r;
}();

// Follows a handle inside a handle, so the pointer holds only until one of the blocks moves. The
// callbacks fetch it again for each element and never keep it.
EltPortee *Elts(PorteeHdl p) { return (EltPortee *)*(*p)->elements; }

// Carries a colour and a mask through the single intptr_t argument of a selection callback. The
// mask is borrowed from the caller's stack, so it must outlive the walk that uses it.
struct DonneesPlage {
    int16_t couleur;
    const uint8_t *masque;
};

void ColoreSilences(PorteeHdl portee, int32_t i, intptr_t couleur, uint8_t *change, int16_t *)
{
    EltPortee &e = Elts(portee)[i];
    // A negative hauteur marks a rest, 0 and up a note. Both keep their colour in the same byte,
    // so this test alone keeps rests and notes apart.
    if (e.hauteur < 0) {
        e.octets1[1] = (uint8_t)couleur;
        *change = 1;
    }
}

void ColoreNotes(PorteeHdl portee, int32_t i, intptr_t couleur, uint8_t *change, int16_t *)
{
    EltPortee &e = Elts(portee)[i];
    if (e.hauteur >= 0) {
        e.octets1[1] = (uint8_t)couleur;
        *change = 1;
    }
}

void ColoreNotesPlage(PorteeHdl portee, int32_t i, intptr_t donnees, uint8_t *change, int16_t *)
{
    const DonneesPlage *d = (const DonneesPlage *)donnees;
    EltPortee &e = Elts(portee)[i];
    // The sign test has to come first: a rest's negative hauteur would index in front of the mask.
    if (e.hauteur >= 0 && d->masque[e.hauteur]) {
        e.octets1[1] = (uint8_t)d->couleur;
        *change = 1;
    }
}

// A slur or tie starting or ending at the element: its attachment's arc
// block takes the colour.
void ColoreLiaisons(PorteeHdl portee, int32_t i, intptr_t couleur, uint8_t *change, int16_t *)
{
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    // An end numbered 0 is not in use. With both ends at 0, or no attachment at all, the element
    // is left alone and not reported as changed.
    if (a && (a->coulee.debut.numero != 0 || a->coulee.fin.numero != 0)) {
        a->coulee.couleur = (uint16_t)couleur;
        *change = 1;
    }
}

// One note name from `texte`: its pitch and whether it carries an octave.
bool LitNom(const std::string &texte, int16_t *hauteur, bool *octave)
{
    // `lus` receives the number of characters consumed, and the name counts only when that is the
    // whole text, so a valid name followed by stray characters is refused. The octave is
    // recognised by a final digit: "C4" has one, "C" and "C#" do not.
    int16_t lus = 0;
    const int16_t h = CvtNomNoteEnPitch(texte.c_str(), nullptr, &lus);
    if (h < 0 || lus != (int16_t)texte.size())
        return false;
    *hauteur = h;
    *octave = !texte.empty() && isdigit((unsigned char)texte.back());
    return true;
}

} // namespace

ReglagesCouleurs *GetReglagesCouleurs(void) { return &sReglages; }

Boolean LitPlageNotes(const char *texte, uint8_t masque[128])
{
    // A null text gives an empty mask and true. When false is returned, the mask may already hold
    // the items that came before the unreadable one.
    memset(masque, 0, 128);
    if (!texte)
        return true;
    // Spaces are dropped even inside a name, so "C 4 - E 4" reads like "C4-E4". Other blanks, such
    // as tabs, stay and reach the name reader.
    std::string sansEspaces;
    for (const char *p = texte; *p; p++)
        if (*p != ' ')
            sansEspaces += *p;
    size_t debut = 0;
    // The `<=` allows one pass at the very end of the text, where substr gives an empty item that
    // is skipped. Empty texts, doubled commas and a trailing comma are therefore accepted.
    while (debut <= sansEspaces.size()) {
        size_t fin = sansEspaces.find(',', debut);
        if (fin == std::string::npos)
            fin = sansEspaces.size();
        const std::string item = sansEspaces.substr(debut, fin - debut);
        debut = fin + 1;
        if (item.empty())
            continue;
        // A "-" that is not an octave's sign separates the two names: the
        // first "-" past the first character.
        const size_t tiret = item.find('-', 1) != std::string::npos ? item.find('-', 1) : (item[0] == '-' ? 0 : std::string::npos);
        // These values stand for a missing side and count as carrying an octave: "G5-" keeps haut
        // at 127 and so marks G5 and everything above it, and "-C4" starts from pitch 0.
        int16_t bas = 0, haut = 127;
        bool octaveBas = true, octaveHaut = true;
        if (tiret == std::string::npos) {
            if (!LitNom(item, &bas, &octaveBas))
                return false;
            haut = bas;
            octaveHaut = octaveBas;
        } else {
            const std::string a = item.substr(0, tiret), b = item.substr(tiret + 1);
            if (!a.empty() && !LitNom(a, &bas, &octaveBas))
                return false;
            if (!b.empty() && !LitNom(b, &haut, &octaveHaut))
                return false;
        }
        // Range ends may be given in either order: "E4-C4" marks the same notes as "C4-E4". The
        // octave flags need no swap, since they are only tested together.
        if (bas > haut)
            std::swap(bas, haut);
        // One name without an octave is enough to send the whole range to the pitch-class branch.
        if (octaveBas && octaveHaut) {
            for (int16_t h = bas; h <= haut; h++)
                masque[h] = 1;
        } else {
            // Pitch classes, in every octave.
            const int16_t de = (int16_t)(bas % 12), a = (int16_t)(haut - bas >= 12 ? de + 11 : de + (haut - bas));
            // Classes below `de` are raised by 12 so that a range can run past the octave's end.
            // With bas 59 and haut 61, de is 11 and a is 13: class 11 passes as it is, 0 becomes
            // 12 and 1 becomes 13, so B, C and C# are marked in every octave. A span of 12 or more
            // makes a equal to de + 11 and marks every note.
            for (int16_t h = 0; h < 128; h++) {
                int16_t c = (int16_t)(h % 12);
                if (c < de)
                    c = (int16_t)(c + 12);
                if (c <= a)
                    masque[h] = 1;
            }
        }
    }
    return true;
}

// Having no score or no settings counts as success, so false has one meaning: a range text could
// not be read.
Boolean AppliqueReglagesCouleurs(SDoc *doc, const ReglagesCouleurs *r, int16_t *plageFautive)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !r)
        return true;
    // Texts, diagrams, graphics and dynamics each have their own selection test and come before
    // the test on elements, so they are coloured even when no note or rest is selected.
    if (r->textes && ExisteTexteSelection(partition))
        CouleurTextesSelectionnes(partition, r->couleurTextes);
    if (r->diagrammes && DiagrammeSelectionnePartition(partition))
        ColoreDiagrammesSelection(partition, (uint16_t)r->couleurDiagrammes);
    if (r->graphiques && ExisteGraphiqueSelectionne(partition))
        SetCouleurGraphiquesSelection(partition, r->couleurGraphiques);
    if (r->nuances && IsDynamiqueSelectionnee(partition))
        ColoreNuancesSelection(partition, (uint16_t)r->couleurNuances);
    if (!IsSelectionNonVide(partition))
        return true;
    if (r->silences)
        AppliqueSurSelection(partition, ColoreSilences, nullptr, r->couleurSilences, 0, nullptr);
    if (r->liaisons)
        AppliqueSurSelection(partition, ColoreLiaisons, nullptr, r->couleurLiaisons, 0, nullptr);
    if (!r->notes)
        return true;
    if (r->uneCouleur) {
        AppliqueSurSelection(partition, ColoreNotes, nullptr, r->couleurNotes, 0, nullptr);
        return true;
    }
    // Ranges are applied in index order, so a later one wins where two overlap: with "C4-G4" first
    // and "E4" second, E4 ends in the second colour.
    for (int16_t k = 0; k < kNbPlagesCouleurs; k++) {
        if (!r->plages[k][0])
            continue;
        uint8_t masque[128];
        // The ranges are read one at a time between colourings. When this one fails, the work of
        // the earlier ranges and of the other categories stays in the score, and undoing it is up
        // to the caller.
        if (!LitPlageNotes(r->plages[k], masque)) {
            if (plageFautive)
                *plageFautive = k;
            return false;
        }
        const DonneesPlage d = {r->couleursPlages[k], masque};
        AppliqueSurSelection(partition, ColoreNotesPlage, nullptr, (intptr_t)&d, 0, nullptr);
    }
    return true;
}

Boolean EcritFichierCouleurs(const char *chemin, const ReglagesCouleurs *r)
{
    if (!chemin || !r)
        return false;
    // Written whole under another name, then put in place.
    const std::string temporaire = std::string(chemin) + ".tmp";
    if (!OpenFile(temporaire.c_str(), "wb"))
        return false;
    Boolean ok = WriteShort(kVersionFichierCouleurs);
    // `ok` stands last so that the writes are still tried after a failure while the failure is
    // remembered. LitFichierCouleurs depends on this order: each text, then its colour.
    for (int16_t k = 0; k < kNbPlagesCouleurs; k++)
        ok = WriteString(r->plages[k]) && WriteShort(r->couleursPlages[k]) && ok;
    // CloseFile comes first in the expression so that it runs even after a failed write, and its
    // own failure counts too. The rename must wait for it, or an incomplete file could take the
    // place of a good one.
    ok = CloseFile() && ok;
    if (ok && rename(temporaire.c_str(), chemin) != 0)
        ok = false;
    if (!ok)
        remove(temporaire.c_str());
    return ok;
}

Boolean LitFichierCouleurs(const char *chemin, ReglagesCouleurs *r)
{
    if (!chemin || !r || !OpenFile(chemin, "rb"))
        return false;
    // Reading goes into a copy that starts from the caller's settings: what the file does not hold
    // is kept, and a failure halfway leaves *r unchanged.
    ReglagesCouleurs lu = *r;
    // Another version clears `ok`, which skips the loop but still reaches CloseFile.
    Boolean ok = ReadShort() == kVersionFichierCouleurs;
    std::vector<char> texte(65540);
    for (int16_t k = 0; ok && k < kNbPlagesCouleurs; k++) {
        ok = ReadString(texte.data(), (int32_t)texte.size());
        if (!ok)
            break;
        // Longer texts are cut to 99 characters.
        memset(lu.plages[k], 0, sizeof lu.plages[k]);
        // strncpy adds no terminator when the text fills the space, so the final zero comes from
        // the memset just above.
        strncpy(lu.plages[k], texte.data(), kTaillePlageCouleurs - 1);
        lu.couleursPlages[k] = (int16_t)ReadShort();
        // ReadShort returns just a value, so a short or damaged file shows only through the file
        // error.
        ok = !GetFileError();
    }
    CloseFile();
    if (ok)
        *r = lu;
    return ok;
}

// ---------------------------------------------------------------------------
// The dialog

namespace {

// CouleurDuSwatch and the two functions that show and read the controls use it without a null
// test, so it must be set before any of them can run.
ReglagesCouleurs *sDialogue; // the dialog's copy while it is open

// Returns where a swatch's colour lives in the dialog's copy, or null for an item that is no
// swatch. From item 23 on, texts and swatches alternate: item 28 gives (28 - 23) / 2 = 2, the
// colour of range 2, whose text is item 27.
int16_t *CouleurDuSwatch(int16_t item)
{
    ReglagesCouleurs &r = *sDialogue;
    switch (item) {
    case 5: return &r.couleurSilences;
    case 7: return &r.couleurTextes;
    case 9: return &r.couleurDiagrammes;
    case 11: return &r.couleurGraphiques;
    case 13: return &r.couleurLiaisons;
    case 15: return &r.couleurNuances;
    case kItemCouleurNotes: return &r.couleurNotes;
    default:
        if (item >= kPremiereplage + 1 && item <= kDernierItemPlages && (item - kPremiereplage) % 2 == 1)
            return &r.couleursPlages[(item - kPremiereplage) / 2];
        return nullptr;
    }
}

int16_t ItemTextePlage(int16_t k) { return (int16_t)(kPremiereplage + 2 * k); }

void DessineEchantillonCouleur(DialogPtr d, int16_t item)
{
    const int16_t *c = CouleurDuSwatch(item);
    Rect r;
    GetRectItem(d, item, &r);
    RGBColor avant, rgb;
    GetForeColor(&avant);
    // An item without a colour is painted with index 0. The port's own colour is put back before
    // the frame is drawn.
    CvtIndexEnRGB(c ? *c : 0, &rgb);
    RGBForeColor(&rgb);
    PaintRect(&r);
    RGBForeColor(&avant);
    DessineCadreGrave(&r);
}

void DessineCadrePlagesCouleurs(DialogPtr d, int16_t item) { DessineItemCadreGrave(d, item); }

void AfficheReglages(DialogPtr d)
{
    const ReglagesCouleurs &r = *sDialogue;
    SetValeurItem(d, kItemSilences, r.silences);
    SetValeurItem(d, kItemTextes, r.textes);
    SetValeurItem(d, kItemDiagrammes, r.diagrammes);
    SetValeurItem(d, kItemGraphiques, r.graphiques);
    SetValeurItem(d, kItemLiaisons, r.liaisons);
    // The box is checked on each refresh whatever the settings hold, so also after a load or a
    // clear.
    SetValeurItem(d, kItemNuances, 1);
    SetValeurItem(d, kItemNotes, r.notes);
    SetGroupeRadio(d, kItemUneCouleur, kItemParPlages, r.uneCouleur ? kItemUneCouleur : kItemParPlages);
    for (int16_t k = 0; k < kNbPlagesCouleurs; k++)
        SetTexteItem(d, ItemTextePlage(k), r.plages[k]);
}

// Reads the boxes and range texts only. The colours are already in the copy, because
// ChoisitCouleur writes them there as they are picked.
void LitReglagesCouleurs(DialogPtr d)
{
    ReglagesCouleurs &r = *sDialogue;
    r.silences = GetValeurItem(d, kItemSilences) == 1;
    r.notes = GetValeurItem(d, kItemNotes) == 1;
    r.liaisons = GetValeurItem(d, kItemLiaisons) == 1;
    r.uneCouleur = GetValeurItem(d, kItemUneCouleur) == 1;
    r.textes = GetValeurItem(d, kItemTextes) == 1;
    r.diagrammes = GetValeurItem(d, kItemDiagrammes) == 1;
    r.graphiques = GetValeurItem(d, kItemGraphiques) == 1;
    r.nuances = GetValeurItem(d, kItemNuances) == 1;
    for (int16_t k = 0; k < kNbPlagesCouleurs; k++) {
        char texte[256] = "";
        GetTexteItem(d, ItemTextePlage(k), texte);
        memset(r.plages[k], 0, sizeof r.plages[k]);
        // At most 99 bytes are copied into a zeroed field, so the range always ends with a zero.
        memcpy(r.plages[k], texte, strnlen(texte, kTaillePlageCouleurs - 1));
    }
}

void ParPlages(DialogPtr d)
{
    SetValeurItem(d, kItemNotes, 1);
    SetGroupeRadio(d, kItemUneCouleur, kItemParPlages, kItemParPlages);
    RedessineItem(d, kItemCadrePlages);
}

// Lets the user pick a colour on a local value, so giving up leaves the swatch as it was and
// returns false. A negative choice is stored as 0.
bool ChoisitCouleur(DialogPtr d, int16_t item, int16_t mode)
{
    int16_t *c = CouleurDuSwatch(item);
    if (!c)
        return false;
    int16_t couleur = *c;
    if (!SuitSourisCadreGris(mode, &couleur))
        return false;
    *c = couleur < 0 ? 0 : couleur;
    RedessineItem(d, item);
    return true;
}

void Sauve(DialogPtr d)
{
    char nom[1024] = "colors.cfg";
    if (!DialogueEnregistrerSous(nom, sizeof nom, TELO_FOURCC('C', 'O', 'L', 'O')))
        return;
    std::string chemin = nom;
    // A dot counts as an extension only when it follows the last slash: "/a.b/colors" becomes
    // "/a.b/colors.cfg", while "set.txt" becomes "set.cfg".
    const size_t point = chemin.rfind('.'), barre = chemin.rfind('/');
    if (point == std::string::npos || (barre != std::string::npos && point < barre))
        chemin += ".cfg";
    else
        chemin = chemin.substr(0, point) + ".cfg";
    // Brings range texts typed since the last read into the copy, so the file holds what the
    // dialog shows. sReglages is not touched.
    LitReglagesCouleurs(d);
    if (!EcritFichierCouleurs(chemin.c_str(), sDialogue))
        Avertissement(nullptr, true, "The colour file could not be written: %s", chemin.c_str());
}

void Charge(DialogPtr d)
{
    char nom[1024] = "";
    if (!DialogueOuvrirFichier(nom, sizeof nom, "cfg", nullptr, TELO_FOURCC('C', 'O', 'L', 'O')))
        return;
    // A file that cannot be read leaves the copy and the display as they were, with no message
    // from here.
    if (!LitFichierCouleurs(nom, sDialogue))
        return;
    AfficheReglages(d);
    ParPlages(d);
    DrawDialog(d);
}

} // namespace

Boolean DialogueCouleurs(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueCouleurs, 3, true, false, true, &contexte);
    if (!d)
        return false;
    ReglagesCouleurs copie = sReglages;
    // Kept so that an outer colour dialog, if there is one, gets its own copy back at the end.
    ReglagesCouleurs *englobant = sDialogue;
    sDialogue = &copie;
    SetDialogDefaultItem(d, kItemOK);
    SetDialogCancelItem(d, kItemAnnuler);
    const int16_t elements = IsSelectionNonVide(partition) ? 1 : 0;
    ActiveItem(d, kItemSilences, elements);
    ActiveItem(d, kItemLiaisons, elements);
    ActiveItem(d, kItemNotes, elements);
    ActiveItem(d, kItemTextes, ExisteTexteSelection(partition) ? 1 : 0);
    ActiveItem(d, kItemGraphiques, ExisteGraphiqueSelectionne(partition) ? 1 : 0);
    ActiveItem(d, kItemNuances, IsDynamiqueSelectionnee(partition) ? 1 : 0);
    ActiveItem(d, kItemDiagrammes, DiagrammeSelectionnePartition(partition) ? 1 : 0);
    AfficheReglages(d);
    DefAfficheItem(d, kItemCadrePlages, (ControlUserItemProcPtr)DessineCadrePlagesCouleurs);
    for (int16_t item = 5; item <= 15; item += 2)
        DefAfficheItemSurvol(d, item, (ControlUserItemProcPtr)DessineEchantillonCouleur);
    DefAfficheItemSurvol(d, kItemCouleurNotes, (ControlUserItemProcPtr)DessineEchantillonCouleur);
    for (int16_t k = 0; k < kNbPlagesCouleurs; k++)
        DefAfficheItemSurvol(d, (int16_t)(ItemTextePlage(k) + 1), (ControlUserItemProcPtr)DessineEchantillonCouleur);
    bool undo = false;
    int16_t item = 0;
    Boolean ok = false;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemAnnuler || item == kItemAnnule)
            break;
        if (item >= kItemSilences && item <= kItemNotes && item % 2 == 0) {
            InverseCaseItem(d, item);
        } else if (item >= 5 && item <= 15 && item % 2 == 1) {
            // Each of these swatches follows its check box, so picking a colour in item 7 checks
            // item 6. Giving up the choice leaves the box alone.
            if (ChoisitCouleur(d, item, kGrilleStandard256))
                SetValeurItem(d, (int16_t)(item - 1), 1);
        } else if (item == kItemCouleurNotes) {
            const int16_t mode = GetEtatShift() || BoutonDroit() ? (int16_t)kPaletteNotes : (int16_t)kGrilleStandard256;
            ChoisitCouleur(d, item, mode);
            // The result of the choice is ignored: a click on this swatch selects the single
            // colour even when no colour was picked.
            SetGroupeRadio(d, kItemUneCouleur, kItemParPlages, kItemUneCouleur);
            RedessineItem(d, kItemCadrePlages);
        } else if (item == kItemUneCouleur || item == kItemParPlages) {
            SetGroupeRadio(d, kItemUneCouleur, kItemParPlages, item);
            RedessineItem(d, kItemCadrePlages);
        } else if (item >= kPremiereplage && item <= kDernierItemPlages) {
            // A click in a range's text is enough to switch to colouring by ranges. An odd
            // distance from the first item means a swatch, which also asks for a colour.
            ParPlages(d);
            if ((item - kPremiereplage) % 2 == 1)
                ChoisitCouleur(d, item, kGrilleStandard256);
        } else if (item == kItemEffacer) {
            memset(copie.plages, 0, sizeof copie.plages);
            memset(copie.couleursPlages, 0, sizeof copie.couleursPlages);
            AfficheReglages(d);
            ParPlages(d);
            DrawDialog(d);
        } else if (item == kItemSauver) {
            Sauve(d);
        } else if (item == kItemCharger) {
            Charge(d);
        } else if (item == kItemOK || item == kItemAppliquer) {
            // The undo step is taken once per dialog, before the first change, so one undo covers
            // several applies.
            if (!undo) {
                PrepareUndo(doc, kPartiePortees, kActionCouleurs);
                undo = true;
            }
            LitReglagesCouleurs(d);
            // Stored before the ranges are checked, so the settings outlast an unreadable range
            // and a later Cancel, which undoes only the score.
            sReglages = copie;
            int16_t fautive = -1;
            const Boolean lu = AppliqueReglagesCouleurs(doc, &copie, &fautive);
            RedessineFenetre(doc, 1);
            // A false result always comes with an index, so `fautive` is valid here. The
            // `continue` keeps the dialog open even after OK, with the faulty text selected.
            if (!lu) {
                Avertissement(nullptr, true, "Illegal data");
                SelectTexteItem(d, ItemTextePlage(fautive));
                DrawDialog(d);
                continue;
            }
            if (item == kItemOK) {
                ok = true;
                break;
            }
        }
    }
    // Cancel after an apply puts the score back.
    if (!ok && undo)
        AnnuleDerniereAction(doc);
    FermeDialogue(&contexte);
    // Put back only after the close, so a swatch drawn until then still finds its settings.
    sDialogue = englobant;
    return ok;
}
