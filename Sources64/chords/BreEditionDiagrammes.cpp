// The chord chooser and the diagram tool of the score window.
#include "BreEditionDiagrammes.h"

#include "Annulation.h"
#include "ColorManager.h"
#include "DiagrammesPiano.h"
#include "SGSTRYTHManches.h"
#include "BrePaletteJoue.h"
#include "BreAudition.h"
#include "BreGrilleCouleurs.h"
#include "BreCurseurs.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreAccordsGuitare.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BreEditeurDoigtes.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreManches.h"
#include "BrePalettes.h"
#include "BreSouris.h"
#include "DessinDiagrammes.h"
#include "Lists.h"
#include "Memory.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "SCONTENU.h"
#include "SRESOLUT.h"
#include "ArithmetiqueMesures.h"
#include "DialogueAffichagePortee.h"
#include "SMISEPAG.h"
#include "SPOSITIO.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

// ---------------------------------------------------------------------------
// The chooser

namespace {

// The dialog's state while it is open (one at a time).
struct EtatChoix {
    Handle liste = nullptr;      // the caller's list
    // Either liste itself or the piano table. The indices in lignes refer to this list, so lignes
    // must be refilled whenever affiche or manche changes.
    Handle affiche = nullptr;    // the list shown: the caller's, or the piano table
    int32_t manche = 0;
    // Entry k belongs to row k of the list control, so the two are filled together in
    // RemplitControle.
    std::vector<int32_t> lignes; // record index of each row
    ListHandle controle = nullptr;
    // The working diagram: chord of the selected row plus the name flag and colours set in the
    // dialogue. The colours live only here until OK copies them out.
    DiagrammeAccord apercu{};
};
// Lets the item drawing procedures and the key filter reach the state, as they receive no pointer
// to it. It is null outside the dialogue, which is why they test it first.
EtatChoix *sChoix = nullptr;

// Asks for the neck's record number 0, 1, 2 and so on until the search answers with a negative
// index. With records 4, 7 and 9 on the neck, lignes becomes {4, 7, 9}.
void RemplitLignes(EtatChoix &e, int32_t manche)
{
    e.lignes.clear();
    for (int32_t n = 0;; n++) {
        const int32_t i = ChercheNiemeAccordMancheExact(e.affiche, manche, n);
        if (i < 0)
            break;
        e.lignes.push_back(i);
    }
}

void DessineApercu(DialogPtr d)
{
    if (!sChoix)
        return;
    Rect r;
    GetRectItem(d, kItemChoixApercu, &r);
    EraseRect(&r);
    _FrameRect(&r);
    // With a negative Majeure, no finger and no mark on the first string there is no chord to
    // draw, so only the empty frame stays.
    if (sChoix->apercu.def.Majeure < 0 && !sChoix->apercu.fingerCount && !sChoix->apercu.stringMarks[0])
        return;
    const DiagrammeAccord &a = sChoix->apercu;
    const RGBColor noir = {0, 0, 0};
    // Colour number 0 means inherited, and the three colours cascade: the grid falls back to
    // black, the points to the grid, the text to the points. With only the grid set to 12, all
    // three are drawn in colour 12.
    RGBColor grille = noir, points, texte;
    if (a.couleurGrille)
        CvtIndexEnRGB(a.couleurGrille, &grille);
    points = grille;
    if (a.couleurPoints)
        CvtIndexEnRGB(a.couleurPoints, &points);
    texte = points;
    if (a.couleurTexte)
        CvtIndexEnRGB(a.couleurTexte, &texte);
    // def.Nom holds the neck's number, not a text; the chord's text is def.nom.
    if (a.def.Nom == kManchePiano) {
        Rect dedans = r;
        InsetRect(&dedans, 8, 8);
        // The piano drawing takes the points as a colour number, with 0 for an inherited one,
        // while the grid and text go in as resolved RGB values.
        DessineDiagrammePiano(&a.def, &dedans, a.afficheNom != 0, false, &grille,
                              a.couleurPoints ? a.couleurPoints : 0, &texte);
        return;
    }
    // A 100-pixel square centred across, raised by 16 from the middle.
    const int16_t cx = (int16_t)((r.left + r.right) / 2), cy = (int16_t)((r.top + r.bottom) / 2 - 16);
    // The fields go top, left, bottom, right. For an item 200 wide and 180 high at the origin, cx
    // is 100 and cy is 90 - 16 = 74, giving 24, 50, 124, 150. Showing the name lengthens the
    // bottom to 148.
    Rect carre = {(int16_t)(cy - 50), (int16_t)(cx - 50), (int16_t)(cy + 50), (int16_t)(cx + 50)};
    if (a.afficheNom)
        carre.bottom = (int16_t)(carre.bottom + 24);
    AccordGuitare g;
    CvtDiagrammeEnAccordGuitare(&a, &g);
    const DoigteDiagramme doigte = GetDoigteDiagramme(&a);
    DessineDiagrammeGuitare(&g.def, &doigte, a.transposition, &carre, a.afficheNom != 0, &grille, &points, &texte, 8);
}

const int16_t kItemsCouleurs[3] = {kItemChoixCouleurGrille, kItemChoixCouleurPoints, kItemChoixCouleurTexte};

// Returns a pointer into the diagram, so writing through it changes the diagram directly. Any item
// other than the grid and points ones yields the text colour, so callers must pass one of the
// three swatch items.
uint16_t *ChampCouleur(DiagrammeAccord &a, int16_t item)
{
    return item == kItemChoixCouleurGrille ? &a.couleurGrille
           : item == kItemChoixCouleurPoints ? &a.couleurPoints
                                             : &a.couleurTexte;
}

// A swatch: the colour in a black frame, black for an inherited one.
void DessineCouleur(WindowRecord *w, int16_t item)
{
    if (!sChoix)
        return;
    RGBColor c = {0, 0, 0};
    // Reads the field's own number without the cascade of DessineApercu: a points swatch stays
    // black even when the preview draws the points in the grid's colour.
    const uint16_t numero = *ChampCouleur(sChoix->apercu, item);
    if (numero)
        CvtIndexEnRGB(numero, &c);
    Rect r;
    GetRectItem((DialogPtr)w, item, &r);
    const RGBColor noir = {0, 0, 0};
    RGBForeColor(&noir);
    _FrameRect(&r);
    // The frame is one pixel thick, so the fill starts one pixel inside to leave it visible.
    InsetRect(&r, 1, 1);
    RGBForeColor(&c);
    PaintRect(&r);
    // Puts the pen colour back to black, otherwise whatever is drawn next in the window would take
    // the swatch's colour.
    RGBForeColor(&noir);
}

void NomManche(DialogPtr d, int32_t manche)
{
    char nom[kTailleNomManche + 4] = "";
    if (manche == kManchePiano) {
        snprintf(nom, sizeof nom, "Piano");
    } else {
        // Necks are stored by number, but their names are read by position in the table, hence the
        // search first.
        const int16_t index = ChercheManche(manche);
        if (index >= 0)
            GetNomManche(index, nom, sizeof nom);
    }
    SetTexteItem(d, kItemChoixManche, nom[0] ? nom : "???");
}

void DessineItemApercu(WindowRecord *w, int16_t) { DessineApercu((DialogPtr)w); }

// Needs sChoix and its control to be set, as it tests neither. Without a valid row the previous
// chord stays in the preview and only the name flag is refreshed.
void SelectionVersApercu(DialogPtr d)
{
    const int16_t ligne = GetLigneSelectionnee(sChoix->controle);
    if (ligne >= 0 && (size_t)ligne < sChoix->lignes.size()) {
        const AccordGuitare *a = GetAccordGuitare(sChoix->affiche, sChoix->lignes[(size_t)ligne]);
        if (a) {
            // The conversion writes into the preview itself, so the name flag and the three
            // colours are saved before it and put back after. Otherwise choosing another row could
            // lose colours picked in this dialogue.
            const DiagrammeAccord garde = sChoix->apercu;
            CvtAccordGuitareEnDiagramme(a, &sChoix->apercu);
            sChoix->apercu.afficheNom = garde.afficheNom;
            sChoix->apercu.couleurGrille = garde.couleurGrille;
            sChoix->apercu.couleurPoints = garde.couleurPoints;
            sChoix->apercu.couleurTexte = garde.couleurTexte;
        }
    }
    // The check box has the last word on the name flag, so a caller that toggles the box only has
    // to call this method.
    sChoix->apercu.afficheNom = GetValeurItem(d, kItemChoixAfficheNom) ? 1 : 0;
    DessineApercu(d);
}

Boolean FiltreChoix(ContexteDialogue *c, EventRecord *e, int16_t *item)
{
    if (!sChoix || !sChoix->controle || !e || (e->what != keyDown && e->what != autoKey))
        return false;
    const char touche = (char)(e->message & 0xFF);
    // Return, Enter (3) and Escape (27) are left to the dialogue and never reach the list's key
    // handling.
    if (touche == '\r' || touche == 3 || touche == 27)
        return false;
    if (TraiteToucheListe(sChoix->controle, e)) {
        SelectionVersApercu(c->dialogue);
        // The key is used up by the list: returning true with no item keeps the dialogue loop from
        // acting on it as well.
        if (item)
            *item = kItemAucun;
        return true;
    }
    return false;
}

} // namespace

namespace {

// The list control filled with the neck's rows, the row of record `courant`
// (when it is the neck's) selected.
void RemplitControle(EtatChoix &e, int32_t courant)
{
    RemplitLignes(e, e.manche);
    // Drawing is off while the rows are replaced, so the list does not repaint once per added
    // cell.
    LDoDraw(false, e.controle);
    // A count of 0 deletes all the rows in the List Manager, not none.
    LDelRow(0, 0, e.controle);
    // Row 0 is the fallback when record `courant` is not among the neck's rows, including a
    // negative index from a failed search.
    int16_t selection = 0;
    for (size_t k = 0; k < e.lignes.size(); k++) {
        const AccordGuitare *a = GetAccordGuitare(e.affiche, e.lignes[k]);
        // A missing record still gets an empty cell, so that row k keeps matching lignes[k].
        AjouteCelluleFinUTF(e.controle, a ? a->def.nom : "");
        if (e.lignes[k] == courant)
            selection = (int16_t)k;
    }
    LDoDraw(true, e.controle);
    if (!e.lignes.empty()) {
        SelectLigne(e.controle, selection);
        LAutoScroll(e.controle);
    }
}

// The neck pop-up: the piano shows the piano table, a guitar neck the
// caller's list once the neck has its chords.
void ChangeManche(DialogPtr d, EtatChoix &e)
{
    const int32_t manche = PopupManches(d, kItemChoixManche, e.manche, 0);
    // A negative result means no neck was chosen. The same neck is ignored too, so the current
    // selection is kept.
    if (manche < 0 || manche == e.manche)
        return;
    e.manche = manche;
    if (manche == kManchePiano) {
        e.affiche = GetTableDiagrammesPiano();
    } else {
        // A neck without its chords gets them made in the dictionary first, then copied into the
        // offered list. Records already there are not added twice.
        if (!IsAccordsMancheGeneres(manche)) {
            PrepareAccordsManche(GetDictionnaireAccords(), manche);
            // Fetched after PrepareAccordsManche, which is given the handle's address and so is
            // able to replace it.
            Handle dictionnaire = *GetDictionnaireAccords();
            for (int32_t i = 0; i < GetNbAccordsGuitare(dictionnaire); i++)
                if (GetAccordGuitare(dictionnaire, i)->def.Nom == manche)
                    AjouteAccordGuitareSiAbsent(&e.liste, GetAccordGuitare(dictionnaire, i));
        }
        e.affiche = e.liste;
    }
    // The first record found for the neck is only a proposal: if it is not one of the rows,
    // RemplitControle selects row 0.
    RemplitControle(e, ChercheNiemeAccordManche(e.affiche, manche, 0));
    NomManche(d, manche);
    DessineListe(d, e.controle);
    SelectionVersApercu(d);
}

// The fingering editor on the offered list, from the selected chord: the
// chord it closes on becomes the selection, its neck the chooser's. The
// list keeps its handle (the caller holds it).
void EditeDepuisChoix(DialogPtr d, EtatChoix &e)
{
    // The piano chords come from a table shared outside this dialogue, and only the caller's list
    // is edited here.
    if (e.manche == kManchePiano || !e.liste)
        return;
    const int16_t ligne = GetLigneSelectionnee(e.controle);
    // A row number is turned into a record index, because the editor works on the whole list and
    // not on this neck's rows.
    const int32_t courant = ligne >= 0 && (size_t)ligne < e.lignes.size() ? e.lignes[(size_t)ligne] : 0;
    // The editor works on a copy (its Cancel swaps the handle it was given
    // for its own backup); what it leaves is copied back.
    Handle h = HandToHandMem(e.liste, TELO_FOURCC('d', 'i', 'a', 'g'));
    if (!h)
        return;
    int32_t manche = e.manche;
    // The default-mark box is hidden and the neck button disabled. The result is a record index in
    // the edited copy, valid in e.liste once the copy is brought back.
    const int32_t r = EditeDiagrammesAccords(&h, e.manche, courant, true, &manche, false);
    if (h) {
        const Size n = GetHandleSize(h);
        // Resizing may move the block, so *e.liste is read again for the copy instead of being
        // held in a pointer across this call.
        SetHandleSize(e.liste, n);
        // The bytes are copied only when the handle really has the new size; without this test a
        // failed growth would let memcpy write past its end.
        if (MemError() == noErr && GetHandleSize(e.liste) == n)
            memcpy(*e.liste, *h, (size_t)n);
        DisposeHandleMem(h);
    }
    e.affiche = e.liste;
    // The neck follows the chord the editor closed on. With no such record the chooser stays on
    // its neck.
    if (const AccordGuitare *a = r >= 0 ? GetAccordGuitare(e.liste, r) : nullptr)
        e.manche = a->def.Nom;
    // The editor may have added, removed or renamed chords, so rows and cells are rebuilt before
    // the preview reads the selection.
    RemplitControle(e, r);
    NomManche(d, e.manche);
    DessineListe(d, e.controle);
    SelectionVersApercu(d);
}

// Plays the selected row only while the transport is at state 0, the same condition that enables
// the Listen button in the dialogue loop.
void Ecoute(EtatChoix &e, PorteeHdl portee)
{
    const int16_t ligne = GetLigneSelectionnee(e.controle);
    if (!portee || ligne < 0 || (size_t)ligne >= e.lignes.size() || GetEtatTransport() != 0)
        return;
    const AccordGuitare *a = GetAccordGuitare(e.affiche, e.lignes[(size_t)ligne]);
    if (!a)
        return;
    int16_t hauteurs[kNbMaxCordesManche + 1];
    GetHauteursAccordGuitare(a, 0, nullptr, hauteurs);
    JoueListeNotesGarde((*portee)->partition, (*portee)->indexInstrument, hauteurs);
}

} // namespace

// Returns 1 when a chord was chosen, 0 on cancel or when the dialogue or its list cannot be made,
// and -1 when the neck has nothing to offer. *diagramme is written only in the first case.
int16_t DialogueChoixAccordGuitare(SDoc *doc, PorteeHdl portee, Handle liste, DiagrammeAccord *diagramme)
{
    if (!diagramme)
        return 0;
    EtatChoix etat;
    etat.liste = liste;
    etat.manche = diagramme->def.Nom;
    etat.affiche = etat.manche == kManchePiano ? GetTableDiagrammesPiano() : liste;
    // Filled before the window opens, so an empty neck gives an alert instead of an empty
    // dialogue.
    RemplitLignes(etat, etat.manche);
    if (etat.lignes.empty()) {
        AvertissementStr(kChaineAucunAccord);
        return -1;
    }
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueChoixAccordGuitare, 3, false, false, true, &contexte);
    if (!d)
        return 0;
    SetCurseur(40);
    SetDialogCancelItem(d, 2);
    etat.controle = CreeListeItem(d, kItemChoixListe, (TeloDialogItemProc)DessineItemListeEnregistree, nullptr, nullptr, nullptr, 0);
    if (!etat.controle) {
        FermeDialogue(&contexte);
        return 0;
    }
    (*etat.controle)->selFlags = lOnlyOne;
    etat.apercu = *diagramme;
    // Set only once the control and the preview are ready, since the callbacks and
    // SelectionVersApercu read both through it.
    sChoix = &etat;
    // The row is found by the chord's id; an id absent from the list selects the first row.
    RemplitControle(etat, ChercheIdAccordGuitare(etat.affiche, diagramme->id));
    SetValeurItem(d, kItemChoixAfficheNom, diagramme->afficheNom ? 1 : 0);
    // The box means "attached" while the field means "absolute", so the value is inverted here and
    // again on OK.
    SetValeurItem(d, kItemChoixAttache, diagramme->absolu ? 0 : 1);
    NomManche(d, etat.manche);
    DefAfficheItem(d, kItemChoixApercu, DessineItemApercu);
    for (int16_t item : kItemsCouleurs)
        DefAfficheItem(d, item, DessineCouleur);
    SelectionVersApercu(d);
    contexte.filtre = FiltreChoix;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != 1 && item != 2) {
        // Tested on each turn of the loop, because playback can start or stop while the dialogue
        // is open.
        ActiveItem(d, kItemChoixEcoute, doc && portee && GetEtatTransport() == 0 ? 1 : 0);
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemChoixListe) {
            // A single click already updates the preview; a double click then opens the editor on
            // that chord.
            const Boolean doubleClic = ClicListe(etat.controle, kItemChoixListe, false, souris);
            SelectionVersApercu(d);
            if (doubleClic)
                EditeDepuisChoix(d, etat);
        } else if (item == kItemChoixApercu) {
            EditeDepuisChoix(d, etat);
        } else if (item == kItemChoixAfficheNom || item == kItemChoixAttache) {
            InverseCaseItem(d, item);
            SelectionVersApercu(d);
        } else if (item == kItemChoixCouleurGrille || item == kItemChoixCouleurPoints ||
                   item == kItemChoixCouleurTexte) {
            uint16_t *champ = ChampCouleur(etat.apercu, item);
            int16_t couleur = (int16_t)*champ;
            // The field changes only when the colour tracking reports a choice. A negative result
            // is stored as 0, the number for an inherited colour.
            if (SuitSourisCadreGris(128, &couleur)) {
                *champ = (uint16_t)std::max<int16_t>(couleur, 0);
                RedessineItem(d, item);
                DessineApercu(d);
            }
        } else if (item == kItemChoixManche) {
            ChangeManche(d, etat);
        } else if (item == kItemChoixEcoute) {
            Ecoute(etat, portee);
        }
    }
    int16_t resultat = 0;
    const int16_t ligne = GetLigneSelectionnee(etat.controle);
    // OK with no selected row leaves the result at 0, so callers treat it like Cancel.
    if (item == 1 && ligne >= 0 && (size_t)ligne < etat.lignes.size()) {
        const int32_t i = etat.lignes[(size_t)ligne];
        if (const AccordGuitare *a = GetAccordGuitare(etat.affiche, i)) {
            // Starts from the caller's diagram so that what the conversion does not set, and the
            // settings not offered here, come through unchanged.
            DiagrammeAccord d2 = *diagramme;
            CvtAccordGuitareEnDiagramme(a, &d2);
            // This is an index in the list that was shown, cut to 16 bits; it is not a row number.
            d2.indexAccord = (int16_t)i;
            d2.afficheNom = GetValeurItem(d, kItemChoixAfficheNom) ? 1 : 0;
            d2.absolu = GetValeurItem(d, kItemChoixAttache) ? 0 : 1;
            d2.couleurGrille = etat.apercu.couleurGrille;
            d2.couleurPoints = etat.apercu.couleurPoints;
            d2.couleurTexte = etat.apercu.couleurTexte;
            *diagramme = d2;
            resultat = 1;
        }
    }
    // Cleared before the control and the window go, so that a late redraw finds null and not a
    // disposed control.
    sChoix = nullptr;
    DisposeListe(&etat.controle);
    FermeDialogue(&contexte);
    return resultat;
}

// Builds a temporary merged list for the chooser and passes on its result: 1, 0 or -1. Dictionary
// records come first, so a staff fingering equal to one of them is not listed twice.
int16_t ChoisitAccordGuitare(SDoc *doc, PorteeHdl portee, DiagrammeAccord *diagramme)
{
    if (!diagramme)
        return 0;
    // The dictionary, then the staff's own fingerings.
    Handle liste = nullptr;
    Handle dictionnaire = *GetDictionnaireAccords();
    for (int32_t i = 0; i < GetNbAccordsGuitare(dictionnaire); i++)
        AjouteAccordGuitareSiAbsent(&liste, GetAccordGuitare(dictionnaire, i));
    if (portee) {
        // A diagram whose chord no fingering of the list names joins the
        // staff's own fingerings, so that the chooser offers it.
        Handle propre = (*portee)->optionsDiagrammes;
        for (int32_t i = 0; i < GetNbAccordsGuitare(propre); i++)
            AjouteAccordGuitareSiAbsent(&liste, GetAccordGuitare(propre, i));
        // Only a named guitar chord qualifies: a piano diagram is shown from its own table, and a
        // chord whose name is already in the list can be found there.
        if (diagramme->def.nom[0] && diagramme->def.Nom != kManchePiano &&
            ChercheAccordGuitareNom(liste, &diagramme->def) < 0) {
            AccordGuitare nouveau;
            CvtDiagrammeEnAccordGuitare(diagramme, &nouveau);
            // Computed from the converted record, so it must come after the conversion and before
            // the record is copied into the lists.
            nouveau.id = CalculeIdAccordGuitare(&nouveau);
            if (AjouteAccordGuitareSiAbsent(&(*portee)->optionsDiagrammes, &nouveau) >= 0)
                AjouteAccordGuitareSiAbsent(&liste, &nouveau);
        }
    }
    const int16_t r = DialogueChoixAccordGuitare(doc, portee, liste, diagramme);
    // The list was built here and is freed here. The chooser resizes it in place and keeps the
    // handle, so this variable still designates it.
    DisposeListeAccordsGuitare(&liste);
    return r;
}

// ---------------------------------------------------------------------------
// The diagram tool

namespace {

LongRect RectDiagramme(PorteeHdl portee, const DiagrammeAccord &d)
{
    const AncreObjet ancre = {d.debut, d.fin, d.haut, d.bas};
    LongRect r;
    CalculeRectAncre(portee, &ancre, d.absolu != 0, d.decalageGauche, d.decalageDroite, &r);
    return r;
}

// The inverse of RectDiagramme: turns a rectangle back into the anchor and the two offsets.
// d->absolu must already hold the wanted mode, because it decides how the anchor is expressed.
void AncreDeRect(PorteeHdl portee, const LongRect *rect, DiagrammeAccord *d)
{
    AncreObjet ancre = {d->debut, d->fin, d->haut, d->bas};
    CalculeAncreDeRect(portee, rect, d->absolu != 0, &ancre, &d->decalageGauche, &d->decalageDroite);
    d->debut = ancre.debut;
    d->fin = ancre.fin;
    d->haut = ancre.haut;
    d->bas = ancre.bas;
}

void SelectionneDiagramme(PorteeHdl portee, int16_t i, uint8_t etat) { SetEtatSelectDiagramme(portee, i, etat); }

void GetRectDiagrammeDrag(PorteeHdl portee, int16_t i, LongRect *rect)
{
    const DiagrammeAccord *d = GetDiagramme(portee, i);
    if (d && rect)
        *rect = RectDiagramme(portee, *d);
}

// Drop callback of the drag: moves diagram i within its staff or over to `cible`.
void DeplaceDiagramme(PorteeHdl source, PorteeHdl cible, int16_t i, const LongRect *rect, uint8_t)
{
    DiagrammeAccord *d = GetDiagramme(source, i);
    if (!d || !rect)
        return;
    DiagrammeAccord copie = *d;
    // The moved diagram becomes the model for the next one placed by a click, with its state
    // reset. It is stored with the anchor it had before the move.
    if (DiagrammeAccord *defaut = GetDiagrammeDefaut()) {
        *defaut = copie;
        defaut->etat = 0;
    }
    if (cible && cible != source) {
        // The new diagram is added to the target before the old one is removed, so a failed
        // addition leaves the original where it was.
        const int16_t j = AjouteDiagramme(cible);
        DiagrammeAccord *nouveau = GetDiagramme(cible, j);
        if (!nouveau)
            return;
        // The anchor is worked out again against the target staff, because the old one was
        // relative to the source.
        AncreDeRect(cible, rect, &copie);
        *nouveau = copie;
        SupprimeDiagramme(source, i);
        return;
    }
    AncreDeRect(source, rect, d);
}

void DessineRetourDiagramme(const LongRect *rect, const ContexteDragObjet *contexte)
{
    DessineLienAncrage(rect, contexte);
}

// Tells the drag whether diagram i exists and how it stands. An invalid index answers 0, with
// state 0xFFFF and not selected.
int32_t EtatDiagramme(PorteeHdl portee, int16_t i, uint8_t *selectionne, uint16_t *etat)
{
    const DiagrammeAccord *d = GetDiagramme(portee, i);
    if (!d || i < 0 || i >= GetNbDiagrammes(portee)) {
        if (etat)
            *etat = 0xFFFF;
        if (selectionne)
            *selectionne = 0;
        return 0;
    }
    if (etat)
        *etat = (uint16_t)d->etat;
    // A diagram in state 1 is reported as not selected, even when its selection flag is set.
    if (selectionne)
        *selectionne = d->selectionne && d->etat != 1 ? 1 : 0;
    return 1;
}

int16_t NombreDiagrammes(PorteeHdl portee) { return GetNbDiagrammes(portee); }

void NommeAnnulation(SDoc *doc, PorteeHdl portee, const DiagrammeAccord &d)
{
    char nom[sizeof (*portee)->nom];
    memcpy(nom, (*portee)->nom, sizeof nom);
    // Forces a terminator, so a name that fills the whole field cannot be read beyond the buffer.
    nom[sizeof nom - 1] = 0;
    // For chord "Gm7" on a staff named "Guitar" this appends " Gm7 Guitar" to the undo label.
    std::string texte = std::string(" ") + d.def.nom + " " + nom;
    AjouteNomDerniereAction(doc, texte.c_str());
}

} // namespace

// Centres d on the point with the size of `modele`, then keeps it within the staff's height. Only
// the four anchor fields of d are written.
void PlaceNouveauDiagramme(PorteeHdl portee, const DiagrammeAccord *modele, LongPoint point, DiagrammeAccord *d)
{
    if (!portee || !modele || !d)
        return;
    PartitionHdl partition = (*portee)->partition;
    // Both branches give a width in layout units, from 32nds of a staff unit or from two times.
    // The model and the new diagram can therefore use different anchoring modes.
    const int32_t largeur = modele->absolu
                                ? EchelleTaillePortee(partition, modele->fin - modele->debut) / 32
                                : GetPositionTemps(partition, (uint32_t)modele->fin) -
                                      GetPositionTemps(partition, (uint32_t)modele->debut);
    const int32_t hauteur = modele->bas - modele->haut;
    // A width under 8 is raised to 8: a model 5 wide gives a half of 4, so the diagram runs from
    // point.h - 4 to point.h + 4.
    const int32_t demi = std::max<int32_t>(largeur, 8) / 2;
    if (d->absolu) {
        d->debut = EchelleTaillePorteeInverse(partition, point.h - demi) * 32;
        d->fin = EchelleTaillePorteeInverse(partition, point.h + demi) * 32;
    } else {
        d->debut = (int32_t)PositionXVersTemps(partition, point.h - demi);
        d->fin = (int32_t)PositionXVersTemps(partition, point.h + demi);
    }
    const int32_t H = std::max<int32_t>(hauteur, 8);
    const Portee *p = *portee;
    const int32_t origine = p->rectLayout.top + p->ligneBaseLayout;
    // Heights are stored relative to the staff's base line, so its position is taken off the
    // point, then half the diagram's height to centre it.
    int32_t haut = EchelleTaillePorteeInverse(partition, point.v - origine - EchelleTaillePortee(partition, H) / 2);
    const int32_t dessus = EchelleTaillePorteeInverse(partition, p->ligneBaseLayout);
    const int32_t total = EchelleTaillePorteeInverse(partition, p->rectLayout.bottom - p->rectLayout.top);
    // With a total of 100, 40 above the base line and H = 30, haut is held between -40 and 30.
    haut = std::min<int32_t>(haut, (total - dessus) - H);
    // Applied last so that the top edge wins when the diagram is taller than the staff. With H =
    // 120 in the same example, the line above gives -60 and this one brings it back to -40.
    haut = std::max<int32_t>(haut, -dessus);
    d->haut = haut;
    d->bas = haut + H;
}

// A click on empty staff space chooses and places a new diagram; on an existing one it drags or
// edits it. Returns 0 when the click was not handled, 1 otherwise, cancelled choices included.
int16_t ClicDiagramme(SDoc *doc, int16_t indexPortee, LongPoint point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    DiagrammeAccord *defaut = GetDiagrammeDefaut();
    if (!defaut)
        return 0;
    PorteeHdl portee = indexPortee >= 0 && indexPortee < (*partition)->nbPortees
                           ? (*partition)->portees[indexPortee]
                           : nullptr;
    const int16_t i = portee ? TrouveDiagrammeClic(doc, portee, &point) : (int16_t)-1;
    // Common exit of the handled cases: sorts the staff's diagrams, since a placement or drag can
    // change their order, and refreshes the palettes.
    auto fin = [&]() {
        if (portee)
            TrieDiagrammes(portee);
        RedessineToutesPalettes();
        return (int16_t)1;
    };
    if (i < 0) {
        if (!portee)
            return 0;
        // Diagrams are switched on for the staff first, otherwise the new one would be placed on a
        // staff that does not show them.
        if (!((*portee)->diagrammes1 & kBitAfficheDiagrammes)) {
            (*portee)->diagrammes1 |= kBitAfficheDiagrammes;
            MetAJourFenetreDocument(doc, 1);
        }
        DiagrammeAccord copie = *defaut;
        copie.selectionne = 1;
        // Nothing to offer reads as a cancel: no empty diagram is placed.
        if (ChoisitAccordGuitare(doc, portee, &copie) != 1)
            return fin();
        // The undo state is taken after the choice, so a cancel records no step, and before the
        // diagram is added to the staff.
        PrepareUndoPortee(portee, kUndoNouveauDiagramme);
        NommeAnnulation(doc, portee, copie);
        const int16_t j = AjouteDiagramme(portee);
        DiagrammeAccord *d = GetDiagramme(portee, j);
        if (!d)
            return fin();
        // `defaut` supplies the size and so must be read before it is overwritten with the placed
        // copy just below.
        PlaceNouveauDiagramme(portee, defaut, point, &copie);
        // Keeps at least 8 units between the ends: 100 to 107 becomes 100 to 108, while 100 to 108
        // is left alone.
        if (copie.debut + 7 >= copie.fin)
            copie.fin = copie.debut + 8;
        *d = copie;
        *defaut = copie;
        MarqueDocumentModifie(doc, 0);
        InvalideMiseEnPageDocument(doc);
        RedessineFenetre(doc, 15);
        return fin();
    }
    // 0 selects and drags the diagram, a negative value does nothing more, and a positive one
    // opens the chooser on it.
    const int16_t choix = ChoixClicContextuel(false);
    if (choix == 0) {
        SetEtatSelectDiagramme(portee, i, 1);
        const LongRect r = RectDiagramme(portee, *GetDiagramme(portee, i));
        const uint32_t bords = TesteBordsRect(point, &r, 0, 8);
        // The callbacks let the shared drag code handle diagrams without knowing their type. The
        // document is marked modified only when it reports a change.
        if (DragObjetAttache(doc, bords, portee, i, 0, kUndoModifieDiagramme, SelectionneDiagramme,
                             GetRectDiagrammeDrag, DeplaceDiagramme, DessineRetourDiagramme, EtatDiagramme,
                             NombreDiagrammes))
            MarqueDocumentModifie(doc, 0);
        return fin();
    }
    if (choix < 0)
        return fin();
    EditeDiagrammeChoix(doc, portee, i);
    return fin();
}

int16_t EditeDiagrammeChoix(SDoc *doc, PorteeHdl portee, int16_t i)
{
    const DiagrammeAccord *actuel = portee ? GetDiagramme(portee, i) : nullptr;
    DiagrammeAccord *defaut = GetDiagrammeDefaut();
    if (!actuel)
        return 0;
    DiagrammeAccord copie = *actuel;
    // Keeps the anchor and mode from before the dialogue, needed below if the attachment changes.
    const DiagrammeAccord avant = copie;
    copie.selectionne = 1;
    if (ChoisitAccordGuitare(doc, portee, &copie) != 1)
        return 0;
    PrepareUndoPortee(portee, kUndoModifieDiagramme);
    NommeAnnulation(doc, portee, copie);
    // When the mode changes, the rectangle is computed with the old anchor and mode, then
    // converted into the new mode. The diagram thus stays in place although its anchor is
    // expressed differently.
    if (copie.absolu != avant.absolu) {
        const LongRect r = RectDiagramme(portee, avant);
        AncreDeRect(portee, &r, &copie);
    }
    if (copie.debut + 7 >= copie.fin)
        copie.fin = copie.debut + 8;
    // Looked up again instead of reusing `actuel`, as the dialogue and the undo preparation ran in
    // between and may have moved the staff's data.
    if (DiagrammeAccord *d = GetDiagramme(portee, i))
        *d = copie;
    if (defaut)
        *defaut = copie;
    MarqueDocumentModifie(doc, 0);
    InvalideMiseEnPageDocument(doc);
    RedessineFenetre(doc, 15);
    // Sorting comes last because it can change positions, after which i may designate another
    // diagram.
    TrieDiagrammes(portee);
    return 1;
}
