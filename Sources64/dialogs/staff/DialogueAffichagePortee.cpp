// The staff display dialog; see the header.
#include "DialogueAffichagePortee.h"
#include "AccordsPortee.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccordsGuitare.h"
#include "BreRapports.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreEditionTexte.h"
#include "BreItems.h"
#include "BreMenusPopup.h"
#include "BreManches.h"
#include "BreTablature.h"
#include "BreRessources.h"
#include "LignesTexte.h"
#include "EditionLigneTexte2.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SGSTRYTHManches.h"
#include "StringResources.h"
#include "TablaturePortee.h"
#include "TextesPortee.h"

#include <cstring>

namespace {

// Edits how a staff shows its chord line, its chord diagrams and the neck they use.
// LitReglagesAffichagePortee unpacks the staff's fields into a settings record, MontreDialogue
// shows it, LitItems reads the items back and EcritReglagesAffichagePortee packs the result and
// refreshes what depends on it. Most choices wait in the dialog for OK, but the justification
// pop-up and the editing of names reach the staff at once, inside an undo unit that Cancel
// reverts. No item holds the neck's identifier, so sMancheChoisie carries it from the event loop
// to LitItems.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemLigneAccords = 3,
    kItemAutomatiques = 4,
    kItemStyle = 5,
    kItemAfficheDiagrammes = 6,
    kItemStylePremier = 7,   // 7, 8, 9: styles 3, 4, 5
    kItemStyleDernier = 9,
    kItemModePremier = 10,   // 10 to 14: modes 0 to 4
    kItemModeDernier = 14,
    kItemNombreMode0 = 15,
    kItemNombreMode1 = 16,
    kItemEcart = 20,
    kItemManche = 21,
    kItemNomManche = 22,
    kItemOptionNoms = 27,
    kItemEditeNoms = 28,
    kItemCadreNoms = 30,
    kItemCadreDiagrammes = 31,
    kStyleDiagrammesMin = 3,
    kStyleDiagrammesMax = 5,
    kModeDiagrammesMax = 4,
    kActionAffichagePortee = 172,
    kListeJustifications = 1041, // entry n stands for the justification n - 2
    kStrQuestionEditeNoms = 657
};

// Items the dialog does not use: the accompaniment instrument (17, 18),
// spare items, the chord-name options, the chord-name mode pop-up (25)
// and the diagram editor (34).
const int16_t kItemsCaches[] = {17, 18, 19, 23, 24, 25, 26, 27, 29, 32, 33, 34, 35, 36, 37, 38, 39};

// An accordion's chord line has no diagram styles, neck or spacing: its
// dialog takes its smaller form (42 labels the spacing).
const int16_t kItemsAccordeon[] = {30, 7, 8, 9, 25, 32, 21, 22, 23, 24, 20, 19, 42};

// Any family from kFamilleAccordeon upwards counts as an accordion, and a staff without a
// tablature does not.
Boolean EstPorteeAccordeon(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    return t && (*t)->famille >= kFamilleAccordeon;
}

PartitionHdl PartitionDePortee(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

// A null staff or a staff without a score gives null, on which DialogueAffichagePortee declines to
// open.
SDoc *DocumentDePortee(PorteeHdl portee)
{
    PartitionHdl p = PartitionDePortee(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

void DessineCadre(DialogPtr dialogue, int16_t item) { DessineItemCadreGrave(dialogue, item); }

// The neck chosen from the pop-up of the open dialog; -1 while the staff's
// own neck stands.
int32_t sMancheChoisie = -1;

// With automatic names the button opens the names' style; without, it
// shows the names' justification and pops up the list of them.
void AfficheBoutonStyle(DialogPtr dialogue, const char *libelleStyle, int8_t justification)
{
    char texte[768] = "";
    // The list counts from 1 and justifications from -1, so -1 reads entry 1 and 1 reads entry 3.
    // If the entry cannot be read, the button falls back to the style label.
    if (GetValeurItem(dialogue, kItemAutomatiques) ||
        !GetIndStringUTF(texte, kListeJustifications, (int16_t)(justification + 2)))
        snprintf(texte, sizeof texte, "%s", libelleStyle);
    SetTexteItem(dialogue, kItemStyle, texte);
}

// The neck's button: "Piano", the neck's name, or "???".
void AfficheManche(DialogPtr dialogue, int32_t manche)
{
    char nom[256] = "";
    // The piano value is handled first, so it is not looked up among the necks.
    if (manche == kMancheDiagrammesPiano)
        snprintf(nom, sizeof nom, "Piano");
    else
        GetNomManche(ChercheManche(manche), nom, sizeof nom);
    if (!nom[0])
        snprintf(nom, sizeof nom, "???");
    SetTexteItem(dialogue, kItemNomManche, nom);
}

void MontreDialogue(DialogPtr dialogue, const ReglagesAffichagePortee &r)
{
    SetValeurItem(dialogue, kItemLigneAccords, r.ligneAccords != 0);
    SetValeurItem(dialogue, kItemAutomatiques, r.accordsAutomatiques != 0);
    SetValeurItem(dialogue, kItemAfficheDiagrammes, r.afficheDiagrammes != 0);
    SetValeurItem(dialogue, kItemManche, r.diagrammesManche != 0);
    // Styles start at 3 and their buttons at item 7, so style 4 selects item 7 + 4 - 3 = 8.
    // LitReglagesAffichagePortee keeps the style within 3 to 5, or this would name an item outside
    // the group.
    SetGroupeRadio(dialogue, kItemStylePremier, kItemStyleDernier,
                   (int16_t)(kItemStylePremier + r.styleDiagrammes - kStyleDiagrammesMin));
    SetGroupeRadio(dialogue, kItemModePremier, kItemModeDernier, (int16_t)(kItemModePremier + r.modeDiagrammes));
    // The staff stores one count but the dialog has two items for it. The item of the current mode
    // shows the count and the other shows 1; in modes 2 to 4 both show 1.
    SetNombreItem(dialogue, kItemNombreMode0, r.modeDiagrammes == 0 ? r.nombreDiagrammes : 1);
    SetNombreItem(dialogue, kItemNombreMode1, r.modeDiagrammes == 1 ? r.nombreDiagrammes : 1);
    SetNombreItem(dialogue, kItemEcart, r.ecartDiagrammes);
    AfficheManche(dialogue, r.mancheDiagrammes);
}

// The counts are enabled with their radio.
void ActiveNombres(DialogPtr dialogue)
{
    ActiveItem(dialogue, kItemNombreMode0, GetValeurItem(dialogue, kItemModePremier) != 0);
    ActiveItem(dialogue, kItemNombreMode1, GetValeurItem(dialogue, kItemModePremier + 1) != 0);
}

// Returns the offset of the first button that is set, so item 12 in the mode group gives 2. With
// none set it gives 0, the first style or mode.
int16_t RadioChoisi(DialogPtr dialogue, int16_t premier, int16_t dernier)
{
    for (int16_t i = premier; i <= dernier; i++)
        if (GetValeurItem(dialogue, i))
            return (int16_t)(i - premier);
    return 0;
}

// Changes a record that must already be filled: the count in modes 2 to 4, and the neck when none
// was chosen, keep the values they came with.
void LitItems(DialogPtr dialogue, ReglagesAffichagePortee *r)
{
    r->ligneAccords = GetValeurItem(dialogue, kItemLigneAccords) != 0;
    r->accordsAutomatiques = GetValeurItem(dialogue, kItemAutomatiques) != 0;
    r->afficheDiagrammes = GetValeurItem(dialogue, kItemAfficheDiagrammes) != 0;
    r->diagrammesManche = GetValeurItem(dialogue, kItemManche) != 0;
    r->styleDiagrammes = (uint8_t)(kStyleDiagrammesMin + RadioChoisi(dialogue, kItemStylePremier, kItemStyleDernier));
    r->modeDiagrammes = (uint8_t)RadioChoisi(dialogue, kItemModePremier, kItemModeDernier);
    // Only the count that belongs to the chosen mode is read; the other item's number is dropped.
    if (r->modeDiagrammes == 0)
        r->nombreDiagrammes = BorneNombreDiagrammes(0, GetNombreItem(dialogue, kItemNombreMode0));
    else if (r->modeDiagrammes == 1)
        r->nombreDiagrammes = BorneNombreDiagrammes(1, GetNombreItem(dialogue, kItemNombreMode1));
    r->ecartDiagrammes = GetNombreItem(dialogue, kItemEcart);
    // A negative value means the pop-up gave no choice, and the staff's own neck stays.
    if (sMancheChoisie >= 0)
        r->mancheDiagrammes = sMancheChoisie;
}

} // namespace

// Keeps a count from 1 up to 8 in mode 0, up to 128 in mode 1, and otherwise up to 32767, the
// largest the return type holds. In mode 0 a count of 12 becomes 8, and -5 becomes 1.
int16_t BorneNombreDiagrammes(int16_t mode, int32_t nombre)
{
    const int32_t maximum = mode == 0 ? 8 : mode == 1 ? 128 : 32767;
    if (nombre < 1)
        return 1;
    return (int16_t)(nombre > maximum ? maximum : nombre);
}

// Values out of range are corrected in the record only, and the staff keeps its own until the
// record is written back. A null staff gives a record of zeros.
void LitReglagesAffichagePortee(PorteeHdl portee, ReglagesAffichagePortee *r)
{
    memset(r, 0, sizeof *r);
    if (!portee)
        return;
    const Portee *p = *portee;
    r->ligneAccords = p->ligneTexte2Presente != 0;
    r->afficheDiagrammes = (p->diagrammes1 & kBitAfficheDiagrammes) != 0;
    r->accordsAutomatiques = (p->diagrammes1 & kBitAccordsAutomatiques) != 0;
    r->diagrammesManche = (p->diagrammes1 & kBitDiagrammesManche) != 0;
    r->styleDiagrammes = p->diagrammes2[0];
    // A stored style of 0, for instance, becomes 3, so that one of the three buttons can be
    // selected.
    if (r->styleDiagrammes < kStyleDiagrammesMin || r->styleDiagrammes > kStyleDiagrammesMax)
        r->styleDiagrammes = kStyleDiagrammesMin;
    r->modeDiagrammes = p->diagrammes2[1] <= kModeDiagrammesMax ? p->diagrammes2[1] : 0;
    // The mode is settled first because it decides the limit. The stored count is unsigned, so
    // anything above 32767 turns negative in the cast and comes out as 1.
    r->nombreDiagrammes = BorneNombreDiagrammes(r->modeDiagrammes, (int16_t)p->diagrammes3[0]);
    r->ecartDiagrammes = (int16_t)p->diagrammes3[1];
    r->mancheDiagrammes = p->identifiantManche;
}

// Writes the record into the staff, then updates the neck's chords, the tablature and the line's
// visibility as needed. It opens no undo unit, so a caller that wants the change undoable must do
// that beforehand.
void EcritReglagesAffichagePortee(PorteeHdl portee, const ReglagesAffichagePortee *r)
{
    if (!portee || !r)
        return;
    Portee *p = *portee;
    // Only the three display bits are cleared and set again; the other bits of the word are
    // preserved.
    uint16_t bits = (uint16_t)(p->diagrammes1 & ~(kBitAfficheDiagrammes | kBitAccordsAutomatiques | kBitDiagrammesManche));
    if (r->afficheDiagrammes)
        bits |= kBitAfficheDiagrammes;
    if (r->accordsAutomatiques)
        bits |= kBitAccordsAutomatiques;
    if (r->diagrammesManche)
        bits |= kBitDiagrammesManche;
    p->diagrammes1 = bits;
    p->diagrammes2[0] = r->styleDiagrammes;
    p->diagrammes2[1] = r->modeDiagrammes;
    p->diagrammes3[0] = (uint16_t)BorneNombreDiagrammes(r->modeDiagrammes, r->nombreDiagrammes);
    p->diagrammes3[1] = (uint16_t)r->ecartDiagrammes;
    // The comparison has to precede the assignment below, which would otherwise make both sides
    // equal.
    const Boolean autreManche = p->identifiantManche != r->mancheDiagrammes;
    p->identifiantManche = r->mancheDiagrammes;
    // A new neck gets its chords, and a tablature staff plays on it.
    if (autreManche)
        PrepareAccordsManche(GetDictionnaireAccords(), r->mancheDiagrammes);
    // The tablature is fetched only when the neck has changed, so the same neck skips both the
    // copy and the geometry.
    TablaturePorteeHdl tablature = autreManche ? GetTablaturePortee(portee) : nullptr;
    if (tablature && CopieMancheTablature(ChercheManche(r->mancheDiagrammes), *tablature)) {
        // The routine table stores a generic pointer that may be null, and this entry takes the
        // staff. It runs after the copy so that it works from the new neck.
        ProcTablature geometrie = (*tablature)->routines[kTabRecalculeGeometrie];
        if (geometrie)
            ((void (*)(PorteeHdl))geometrie)(portee);
    }
    // The staff is a relocatable block and the calls above may have moved it, so the pointer is
    // taken from the handle again.
    p = *portee;
    const Boolean avait = p->ligneTexte2Presente != 0;
    p->ligneTexte2Presente = r->ligneAccords ? 1 : 0;
    // The new flag is stored first, and the call is made only when the line appears or disappears.
    if (avait != (r->ligneAccords != 0))
        AppliqueAffichageOptionnel(portee);
    ResetNomsAccordsGeneres(portee);
    // The chord list is dropped whatever was changed, and its field is then cleared so that no
    // freed handle remains in the staff.
    DisposeHandleMem((*portee)->listeAccords);
    (*portee)->listeAccords = nullptr;
}

// Starts from the staff's present settings, so that what LitItems leaves alone is written back as
// it was. It serves both the editing of names and OK, and may therefore run several times in one
// session.
void LitDialogueAffichagePortee(DialogPtr dialogue, PorteeHdl portee)
{
    ReglagesAffichagePortee r;
    LitReglagesAffichagePortee(portee, &r);
    LitItems(dialogue, &r);
    EcritReglagesAffichagePortee(portee, &r);
}

// Returns true on OK, and false on Cancel or when there is no staff, document or dialog.
Boolean DialogueAffichagePortee(PorteeHdl portee)
{
    SDoc *doc = DocumentDePortee(portee);
    if (!portee || !doc)
        return false;
    ReglagesAffichagePortee r;
    LitReglagesAffichagePortee(portee, &r);
    // Staves of other kinds take their chord names from the music only.
    const Boolean nomsLibres = IsPorteeSansMesuresOuVide(portee);
    // The checkbox for this is hidden below on such staves but still holds its value, so LitItems
    // reads it as ticked and the staff ends up with automatic names.
    if (!nomsLibres)
        r.accordsAutomatiques = 1;
    // The variable outlives the dialog, so a choice must not carry over from one staff to the
    // next.
    sMancheChoisie = -1;
    // The line's label style and justification are edited on copies.
    StyleTexte style = (*portee)->ligneTexte2.styleA;
    uint8_t justification = (*portee)->ligneTexte2.octet1;

    ContexteDialogue contexte;
    DialogPtr dialogue = OuvreDialogue(kDialogueAffichagePortee, 3, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    CacheItemsPresents(dialogue, kItemsCaches);
    // Items numbered above the dialog's own count are skipped in the loops that follow.
    const int16_t nbItems = CountDITL(dialogue);
    for (int16_t item : {kItemCadreNoms, kItemCadreDiagrammes})
        if (item <= nbItems)
            DefAfficheItem(dialogue, item, (ControlUserItemProcPtr)DessineCadre);
    if (!nomsLibres)
        for (int16_t cache : {kItemAutomatiques, kItemOptionNoms})
            MontreItem(dialogue, cache, 0);
    if (EstPorteeAccordeon(portee))
        for (int16_t cache : kItemsAccordeon)
            if (cache <= nbItems)
                MontreItem(dialogue, cache, 0);
    MontreDialogue(dialogue, r);
    ActiveNombres(dialogue);
    char libelleStyle[256] = "";
    // The button's original label is saved before the next call may replace it with a
    // justification, because ticking automatic names has to bring it back. That call also reads
    // the checkbox, so it comes after MontreDialogue.
    GetTexteItem(dialogue, kItemStyle, libelleStyle);
    AfficheBoutonStyle(dialogue, libelleStyle, (int8_t)justification);
    RedimensionneDialogue(dialogue, kDialogueAffichagePortee, false, 0, true, 8);

    // Editing the names by hand changes the staff at once: the undo unit
    // opened for it is also what Cancel takes back.
    Boolean uniteOuverte = false;
    int16_t item = 0;
    do {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemOK || item == kItemAnnuler || item <= 0)
            continue;
        // Using any item after the chord line's own checkbox ticks that box, since the other
        // settings concern what the line shows.
        if (item > kItemLigneAccords && !GetValeurItem(dialogue, kItemLigneAccords))
            SetValeurItem(dialogue, kItemLigneAccords, 1);
        if (item >= kItemStylePremier && item <= kItemStyleDernier) {
            SetGroupeRadio(dialogue, kItemStylePremier, kItemStyleDernier, item);
        } else if (item >= kItemModePremier && item <= kItemModeDernier) {
            SetGroupeRadio(dialogue, kItemModePremier, kItemModeDernier, item);
            ActiveNombres(dialogue);
        } else if (item == kItemLigneAccords || item == kItemAutomatiques || item == kItemAfficheDiagrammes ||
                   item == kItemManche) {
            // Both the button's meaning and its text depend on the automatic names box, so the
            // text is refreshed when that box is toggled.
            InverseCaseItem(dialogue, item);
            if (item == kItemAutomatiques)
                AfficheBoutonStyle(dialogue, libelleStyle, (int8_t)justification);
        } else if (item == kItemStyle && GetValeurItem(dialogue, kItemAutomatiques)) {
            // The text is a mere sample for the style editor and is thrown away; the style and
            // justification come back in local copies that reach the staff on OK.
            char exemple[64] = "C7";
            EditeTexteDialogue("", exemple, &style, &justification, nullptr, sizeof exemple, false, true, true, true,
                               true, nullptr, true, -1, "ffffff");
        } else if (item == kItemStyle) {
            // The justification goes into the staff at once, in the unit
            // that Cancel takes back.
            const int16_t choix = PopupMenuRessource(kListeJustifications, (int16_t)((int8_t)justification + 2));
            if (choix > 0) {
                // The unit is opened once, before the first change, so it holds the staff as it
                // was when the dialog opened. Later edits join it.
                if (!uniteOuverte)
                    uniteOuverte = PrepareUndoPortee(portee, kActionAffichagePortee);
                // The menu counts from 1, so choice 3 stands for justification 1.
                justification = (uint8_t)(int8_t)(choix - 2);
                (*portee)->ligneTexte2.octet1 = justification;
                AfficheBoutonStyle(dialogue, libelleStyle, (int8_t)justification);
            }
        } else if (item == kItemNomManche) {
            // The pop-up opens on the neck chosen last in this dialog, or on the staff's own if
            // there is none yet.
            const int32_t manche = PopupManches(dialogue, item, sMancheChoisie >= 0 ? sMancheChoisie : r.mancheDiagrammes, 1);
            if (manche >= 0) {
                sMancheChoisie = manche;
                AfficheManche(dialogue, manche);
                // Picking a neck also ticks the neck diagrams option.
                SetValeurItem(dialogue, kItemManche, 1);
            }
        } else if (item == kItemEditeNoms) {
            // Automatic names call for a confirmation first, and a refusal goes back to waiting
            // with nothing changed.
            if (GetValeurItem(dialogue, kItemAutomatiques) && !RapportQuestionStr(kStrQuestionEditeNoms))
                continue;
            if (!uniteOuverte)
                uniteOuverte = PrepareUndoPortee(portee, kActionAffichagePortee);
            // The dialog's settings go into the staff first, so that the name editor opens on what
            // the user currently sees. The undo unit must already be open at this point.
            LitDialogueAffichagePortee(dialogue, portee);
            // Once names have been edited by hand the automatic option is unticked, and OK will
            // store it that way.
            if (EditeLigneTexte2(portee))
                SetValeurItem(dialogue, kItemAutomatiques, 0);
        }
    } while (item != kItemOK && item != kItemAnnuler);

    const Boolean ok = item == kItemOK;
    if (ok) {
        // A unit opened during the dialog is used again, so a single undo takes back the edits and
        // the final settings together.
        if (!uniteOuverte)
            PrepareUndoPortee(portee, kActionAffichagePortee);
        // This must precede the reset of sMancheChoisie and the closing of the dialog, as it reads
        // from both.
        LitDialogueAffichagePortee(dialogue, portee);
        SupprimeAccordsAutoInutilises(portee);
        (*portee)->ligneTexte2.styleA = style;
        (*portee)->ligneTexte2.octet1 = justification;
        AjusteHauteurMinimalePortee(portee);
        if (PartitionHdl partition = PartitionDePortee(portee)) {
            MarqueMiseAJourPartition(partition, kMajTablesVues);
            // A playing score hears the chord line as it now stands.
            RegenereAccompagnementAccords(partition);
        }
        MarqueDocumentModifie(doc, 0);
    } else if (uniteOuverte) {
        // What the hand edit changed goes back with its unit.
        AnnuleDerniereAction(doc);
        // Undoing leaves a step that could be redone, and clearing it keeps a cancelled edit from
        // coming back.
        EffaceUnitsRefaire(doc);
    }
    // No neck choice remains pending once the dialog has ended, whichever button closed it.
    sMancheChoisie = -1;
    FermeDialogue(&contexte);
    return ok;
}
