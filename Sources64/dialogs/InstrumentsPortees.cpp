/*
 * Runs the modal dialog that lists a score's staves with the instrument, sound base and output of
 * each, and lets the user hear, choose and rename them. RemplitListe writes the rows and, in step
 * with them, the vector that maps a row to a staff index; the cell drawer, the play indicators and
 * the buttons read rows back through it. The loop in DialogueInstrumentsPortees acts on the
 * selected row and, after a change, regenerates the generated staves before filling the list
 * again. The list, the map and the score are file-wide because the drawing callbacks are not
 * handed the score; they are saved on opening and put back on closing.
 */
#include "InstrumentsPortees.h"
#include "SSELINST.h"

#include "BREPOBJ.h"
#include "BaseSon.h"
#include "BreAlertes.h"
#include "BreAudition.h"
#include "BreCurseurs.h"
#include "BreRepetitionsMesure.h"
#include "Accompagnement.h"
#include "ServicesLecture.h"
#include "SGSTRYTH.h"
#include "AccordsPortee.h"
#include "BreDemandes.h"
#include "BreDialogueLois.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreDriverSortie.h"
#include "BrePlayKit.h"
#include "BrePositionEntendue.h"
#include "ChoixJeuSons.h"
#include "CompatAccessors.h"
#include "EcransFenetres.h"
#include "DialoguesNoms.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "SIMAGES.h"
#include "TextState.h"
#include "Shapes.h"
#include "KitsPercussion.h"
#include "ListeSonsBase.h"
#include "Lists.h"
#include "Portees.h"
#include "SASSINST.h"
#include "DialoguesSorties.h"
#include "SCONTENU.h"
#include "SINSTRUM.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

enum {
    kNbColonnesVisibles = 4,
    kHauteurCellule = 14,
    // TextesInstrumentPortee writes up to this many bytes into each of its three outputs, so a
    // caller's buffers must be at least this long.
    kLongueurTexte = 256,
    kChaineNomInstrumentDemande = 46,
    kChaineNomInstrumentPris = 145,
    kItemTailleInstruments = 9,
    kHauteurMinInstruments = 280,
    // Redimensionne walks items 1 to this number; an item numbered above it would keep its place
    // when the window changes height.
    kNbItemsInstruments = 9,
    // Column 0 leaves room for the origin icon.
    kRetraitColonneNom = 16,
    kRetraitColonne = 4,
    kStyleCondense = 32,
    kIconeLignePercussion = 508,
    kIconeRythmeGuitare = 90,
    kIconeAccordeon = 89,
    kIconeAccompagnement = 509,
    // The staves sounding while the document plays: this icon in a square
    // at the row's right end.
    kIconeJoue = 502,
    // Two pixels more than kHauteurCellule, so the square of one row covers the top of the row
    // below.
    kCoteIndicateur = 16,
    kCurseurAttente = 39,
    kCurseurFleche = 40
};

// Whether the percussion-line staves are listed; kept from one opening to
// the next.
Boolean sToutesPortees = true;

// The module's state while the dialog is open.
ListHandle sListe = nullptr;
std::vector<int16_t> *sPortees = nullptr; // the staff index of each row

// Kinds without a sound of their own: none (-1), 3, 4 and 10.
Boolean TypeJouable(TypePortee type)
{
    const int32_t t = (int32_t)type;
    return t != -1 && t != 3 && t != 4 && t != 10;
}

// The name of the sound base file without its extension.
void NomBaseSansExtension(char *nom, size_t taille)
{
    // A null file name is turned into an empty text.
    snprintf(nom, taille, "%s", GetNomFichierBaseSon() ? GetNomFichierBaseSon() : "");
    // Only the last dot counts: "a.b.c" becomes "a.b", and a name without a dot stays whole.
    if (char *point = strrchr(nom, '.'))
        *point = 0;
}

// Rebuilds the rows and sPortees together; the two must stay the same length and in the same
// order. Both sListe and sPortees must be set. The selection is a row number, not a staff index,
// and one outside the new rows leaves nothing selected.
void RemplitListe(DialogPtr d, PartitionHdl partition, int16_t selection)
{
    // Drawing is off while the rows change, and DessineListe paints the result once at the end.
    LDoDraw(false, sListe);
    // For the List Manager a count of 0 means every row.
    if ((*sListe)->dataBounds.bottom > 0)
        LDelRow(0, 0, sListe);
    sPortees->clear();
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        if (!PorteeListeeInstruments(p, sToutesPortees))
            continue;
        char instrument[kLongueurTexte], base[kLongueurTexte], sortie[kLongueurTexte];
        TextesInstrumentPortee(partition, p, instrument, base, sortie);
        // The size before push_back is the number of the row being added. With staves 0, 1 and 3
        // listed and 2 left out, sPortees becomes {0, 1, 3} and row 2 leads to staff 3.
        const int16_t ligne = (int16_t)sPortees->size();
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 0), (*p)->nom);
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 1), instrument);
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 2), base);
        AjouteCelluleTexte(sListe, CelluleListe(ligne, 3), sortie);
        sPortees->push_back(i);
    }
    LDoDraw(true, sListe);
    if (selection >= 0 && selection < (int16_t)sPortees->size())
        SelectLigneAuto(sListe, selection);
    DessineListe(d, sListe);
}

// The icon of a row's origin: the staves the score generates, each kind
// its own; none for the user's staves.
int16_t IconeOrigine(int16_t code)
{
    // Takes the codes of CodeOriginePortee. The -1 of a user's staff reaches the default case and
    // gives 0, which the cell drawer reads as no icon.
    switch (code) {
    case -3: return kIconeRythmeGuitare;
    case -4: return kIconeAccordeon;
    case -5: return kIconeAccompagnement;
    default: return code >= 0 ? (int16_t)kIconeLignePercussion : (int16_t)0;
    }
}

void ActiveBoutons(DialogPtr d, PartitionHdl partition)
{
    // Without a list the row is -1, and the tests on "choisie" then stop before sPortees is
    // indexed.
    const int16_t ligne = sListe ? GetLigneSelectionnee(sListe) : (int16_t)-1;
    const Boolean choisie = ligne >= 0 && ligne < (int16_t)sPortees->size();
    ActiveItem(d, kItemEcouterInstrument, choisie);
    ActiveItem(d, kItemChoisirInstrument, choisie);
    // A percussion-line staff is named after its line.
    ActiveItem(d, kItemRenommerInstrument,
               choisie && CodeOriginePortee((*partition)->portees[(*sPortees)[(size_t)ligne]]) < 0);
    ActiveItem(d, kItemJeuSonsInstruments, PeutChangerJeuSons(partition));
    ActiveItem(d, kItemToutesPorteesInstruments, PartitionALignesPercussion(partition));
    TeloSetValBouton(d, kItemToutesPorteesInstruments, sToutesPortees ? 1 : 0);
}

// The play indicator of every visible row: the icon while the row's staff
// has notes sounding, an empty square otherwise.
void DessineIndicateursLecture(DialogPtr d, PartitionHdl partition)
{
    // Called on each turn of the dialog loop, so it leaves at once unless this score is the one
    // playing.
    if (!sListe || !sPortees || !EstPartitionJouee(partition))
        return;
    GrafPtr port = nullptr;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    RgnHandle clip = NewRgn();
    GetClip(clip);
    // The clip keeps the squares, taller than a row, inside the list's view; the former clip and
    // port are put back at the end.
    const Rect vue = (*sListe)->rView;
    ClipRect(&vue);
    const int16_t premiere = (*sListe)->visible.top, derniere = (*sListe)->visible.bottom;
    // The visible range can reach past the last row, hence the second bound on the size of
    // sPortees.
    for (int16_t ligne = premiere; ligne < derniere && ligne < (int16_t)sPortees->size(); ligne++) {
        const int16_t i = (*sPortees)[(size_t)ligne];
        // The index dates from the last filling of the list, so it is checked against the score's
        // present number of staves.
        DessineIndicateurLigne(sListe, ligne, i < (*partition)->nbPortees && PorteeSonne((*partition)->portees[i]));
    }
    SetClip(clip);
    DisposeRgn(clip);
    _SetPort(port);
}

// The score of the open dialog, for the cell drawer and the indicator.
PartitionHdl sPartition = nullptr;
// The document that was playing when the list was last built: when
// playback starts, stops or moves to another document the generated staves
// change hands, and the list is built again.
SDoc *sDocumentJoueListe = nullptr;

Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    return TraiteToucheListeDialogue(sListe, evenement);
}

// The staves the score generates for playback exist while the dialog is
// open, so that their instruments can be set; a playing document keeps
// its own, which playback owns.
void RegenereGenerees(SDoc *doc, PartitionHdl partition)
{
    if (EstDocumentJoue(doc))
        return;
    SetCurseur(kCurseurAttente);
    RegenerePorteesGenerees(doc);
    ConstruitPorteesInstrumentsDefaut(partition);
    SetCurseur(kCurseurFleche);
}

void DessineListeInstruments(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sListe); }

// The order matters: regenerating can change the staves and their indices, so the list is filled
// after it, and the buttons come last because they read the new selection.
void Reconstruit(DialogPtr d, SDoc *doc, PartitionHdl partition, int16_t selection)
{
    sDocumentJoueListe = DocumentPane(GetDocumentJoue());
    RegenereGenerees(doc, partition);
    if (sListe)
        RemplitListe(d, partition, selection);
    ActiveBoutons(d, partition);
}

// Gives null for a negative row, a row past the end, or an index the score no longer has. The
// handle should be fetched again after Reconstruit, since generated staves are made anew there.
PorteeHdl PorteeLigne(PartitionHdl partition, int16_t ligne)
{
    if (!sPortees || !partition || ligne < 0 || ligne >= (int16_t)sPortees->size())
        return nullptr;
    const int16_t i = (*sPortees)[(size_t)ligne];
    return i < (*partition)->nbPortees ? (*partition)->portees[i] : nullptr;
}

// Item 5: the instrument's name in column 1, the staff's otherwise.
Boolean Renomme(PartitionHdl partition, PorteeHdl portee, Boolean colonneInstrument)
{
    // True makes the caller mark the document modified and rebuild the list; a cancel, or an
    // instrument name left as it was, gives false.
    if (!colonneInstrument) {
        if (!DialogueNomPortee(portee))
            return false;
        // An accompaniment staff is made again under its definition's
        // name, which takes the new one.
        if (CodeOriginePortee(portee) == -4)
            for (int16_t k = 0; k < GetNbDefinitions(partition); k++) {
                DefinitionAccordeon *d = GetDefinition(partition, k);
                const int16_t s = GetPorteeGeneree(d);
                // The loop does not stop at the first match, so every definition that generates
                // this staff takes the name.
                if (s >= 0 && s < (*partition)->nbPortees && (*partition)->portees[s] == portee)
                    snprintf(d->nom, sizeof d->nom, "%.*s", (int)(sizeof d->nom - 1), (*portee)->nom);
            }
        return true;
    }
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments)
        return false;
    // "ancien" keeps the starting name for the comparison, while "nom" holds the typed text
    // through the loop, even after a refusal.
    char ancien[kLongueurNomInstrument], nom[kLongueurNomInstrument];
    snprintf(ancien, sizeof ancien, "%s", GetNomInstrument(partition, i));
    snprintf(nom, sizeof nom, "%s", ancien);
    for (;;) {
        if (!DemandeTexte(GetChaineApp(kChaineNomInstrumentDemande), nom, (int16_t)(kLongueurNomInstrument - 1)))
            return false;
        // An empty name, or the name of another instrument, is asked again;
        // keeping the same name is no change.
        if (!nom[0] || NomInstrumentPris(partition, nom, i)) {
            AvertissementStr(kChaineNomInstrumentPris);
            continue;
        }
        if (!strcmp(nom, ancien))
            return false;
        // The name belongs to the score's instrument slot, so all staves using that slot show the
        // new one.
        SetNomInstrument(partition, i, nom);
        return true;
    }
}

// Item 9: the window grows or shrinks vertically only; the list takes the
// new height and the items under it follow the bottom edge.
void Redimensionne(DialogPtr d, Point souris)
{
    const Rect cadre = d->port.portRect;
    Rect ecran;
    GetRectEcranPrincipal(&ecran);
    const int16_t largeur = (int16_t)(cadre.right - cadre.left);
    // The rectangle holds size limits, not a place: top and bottom bound the height, left and
    // right the width. A right side one above the left fixes the width. On a screen 280 high or
    // less the bottom becomes 281, so that the height range is not empty.
    const Rect limites = {kHauteurMinInstruments, largeur, (int16_t)(ecran.bottom > kHauteurMinInstruments ? ecran.bottom
                                                                                                      : kHauteurMinInstruments + 1),
                          (int16_t)(largeur + 1)};
    Point global = souris;
    GrafPtr port = nullptr;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    // The mouse comes in the dialog's local coordinates while growing a window works in global
    // ones; the conversion needs the dialog's port to be current.
    LocalToGlobal(&global);
    _SetPort(port);
    const int32_t taille = CarboniseGrowDialog(d, global, &limites);
    if (!taille)
        return;
    // The high word is the height and the low word the width: 0x01900258 means 400 high and 600
    // wide. Zero, handled above, means no change.
    const int16_t hauteur = (int16_t)(taille >> 16);
    // "cadre" was read before the resizing, so dv is the difference from the old height: from 350
    // to 400 it is 50, and it is negative when the window shrinks.
    const int16_t dv = (int16_t)(hauteur - (cadre.bottom - cadre.top));
    if (dv == 0)
        return;
    CarboniseSizeWindow(GetDialogWindow(d), largeur, hauteur, true);
    for (int16_t item = 1; item <= kNbItemsInstruments; item++) {
        Rect r;
        GetRectItem(d, item, &r);
        if (item == kItemListeInstruments) {
            // The list's top stays in place and only its bottom moves; the List Manager's own view
            // is resized by the same amount to match the item.
            r.bottom = (int16_t)(r.bottom + dv);
            if (sListe) {
                const Rect vue = (*sListe)->rView;
                LSize((int16_t)(vue.right - vue.left), (int16_t)(vue.bottom - vue.top + dv), sListe);
            }
        } else if (item == kItemTailleInstruments) {
            // The size box is placed from the new corner rather than shifted.
            r = {(int16_t)(hauteur - 16), (int16_t)(largeur - 16), hauteur, largeur};
        } else {
            _OffsetRect(&r, 0, dv);
        }
        SetRectItem(d, item, &r);
    }
    // Read again after the resizing, so that the whole new area is erased and queued for
    // redrawing.
    const Rect tout = d->port.portRect;
    GetPort(&port);
    _SetPort(GetDialogPort(d));
    EraseRect(&tout);
    InvalRect(&tout);
    _SetPort(port);
}

} // namespace

// Folds the staff's dependence and line into one number whose sign matters: 0 or more is a
// percussion line, below 0 anything else. A line staff with reglage1 at 3 gives 3, and one at -1
// gives 0. A null staff gives -1, like a user's staff.
int16_t CodeOriginePortee(PorteeHdl portee)
{
    if (!portee)
        return -1;
    switch ((*portee)->dependance) {
    case 0: return -1;
    // A line staff's line; the catch-all of the lines counts as line 0.
    case kDependanceLignes: return (*portee)->reglage1 >= 0 ? (*portee)->reglage1 : (int16_t)0;
    case 1: return -3;
    case 2: return -4;
    case 5: return -5;
    default: return -1;
    }
}

void DessineCelluleInstrument(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                              ListHandle liste)
{
    // Drawing and highlighting take the same path, since the background is repainted from the
    // selection state in both; the other List Manager messages need nothing here.
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste || cellule.h >= kNbColonnesVisibles)
        return;
    SauvePoliceListe police;
    SauveEtFixePoliceListe(&police);
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    char texte[kMaxTexteCellule + 1];
    GetTexteCellule(liste, CelluleListe(cellule.v, cellule.h), texte);
    Rect r = *rect;
    r.left = (int16_t)(r.left + (cellule.h == 0 ? kRetraitColonneNom : kRetraitColonne));
    // A text wider than its room is drawn condensed rather than cut.
    GrafPtr port = nullptr;
    GetPort(&port);
    // The text face is saved before the condensed style can be set and restored right after the
    // text, so it does not carry over to later cells.
    const uint8_t style = GetPortTextFace(port);
    if (LargeurTexteTheme(texte) > r.right - r.left)
        TextFace(kStyleCondense);
    DessineTexteCellule(texte, &r);
    TextFace(style);
    if (cellule.h == 0) {
        // The callback receives only the list, so the staff is found through sPartition and
        // sPortees.
        const int16_t code = CodeOriginePortee(PorteeLigne(sPartition, cellule.v));
        const int16_t icone = IconeOrigine(code);
        if (icone)
            DessineIcone32(icone, rect->left, (int16_t)(rect->top + (code == -3 || code == -4 ? 2 : 0)));
    }
    RestaurePoliceListe(&police);
}

void NeFaitRienPartition(PartitionHdl) {}

// A staff with percussion lines is left out whatever "toutes" says; it is the staves made from its
// lines that can appear, and only when "toutes" is true.
Boolean PorteeListeeInstruments(PorteeHdl portee, Boolean toutes)
{
    if (!portee || !TypeJouable((*portee)->type) || (*portee)->nbLignesPercussion != 0)
        return false;
    switch ((*portee)->dependance) {
    case 0:
    case 1:
    case kDependanceAccompagnement:
    case 5: return true;
    case kDependanceLignes: return toutes;
    default: return false; // the copies that play written-out repeats, temporary staves
    }
}

// Looks at the score's own staves only, so the answer does not depend on whether the line staves
// have been generated. A null score gives false.
Boolean PartitionALignesPercussion(PartitionHdl partition)
{
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++) {
        PorteeHdl p = (*partition)->portees[i];
        // A rhythm staff counts even with no lines, while a drum staff does not count even with
        // some.
        if (p && (*p)->dependance == 0 && (*p)->type != kPorteeBatterie &&
            ((*p)->nbLignesPercussion > 0 || (*p)->type == kPorteeRythme))
            return true;
    }
    return false;
}

Boolean PorteeSonne(PorteeHdl portee)
{
    if (!portee)
        return false;
    int16_t niveaux[4];
    // One level above zero among the four is enough for the staff to count as sounding.
    GetNiveauxLectureDocument(portee, niveaux);
    return niveaux[0] > 0 || niveaux[1] > 0 || niveaux[2] > 0 || niveaux[3] > 0;
}

// Returns false and leaves the rectangle untouched when the row is scrolled out of view.
Boolean RectIndicateurLecture(ListHandle liste, int16_t ligne, Rect *r)
{
    if (!liste || !r || ligne < (*liste)->visible.top || ligne >= (*liste)->visible.bottom)
        return false;
    const Rect vue = (*liste)->rView;
    const int16_t hauteur = (*liste)->cellSize.v;
    // With the view's top at 40, row 5 shown first and rows 14 high, row 7 starts at 40 + 2 * 14 =
    // 68 and its square runs to 84, or to the view's bottom if that comes first.
    const int16_t haut = (int16_t)(vue.top + (ligne - (*liste)->visible.top) * hauteur);
    // The square ends at the right of the four visible columns.
    const int16_t droite = (int16_t)(vue.left + kNbColonnesVisibles * (*liste)->cellSize.h);
    *r = {haut, (int16_t)(droite - kCoteIndicateur), (int16_t)(haut + kCoteIndicateur), droite};
    if (r->bottom > vue.bottom)
        r->bottom = vue.bottom;
    return true;
}

// Draws in the current port and clip, which the caller must have set.
void DessineIndicateurLigne(ListHandle liste, int16_t ligne, Boolean sonne)
{
    Rect r;
    if (!RectIndicateurLecture(liste, ligne, &r))
        return;
    if (sonne)
        DessineIcone32(kIconeJoue, r.left, r.top);
    else
        EraseRect(&r);
}

// Several definitions may generate the same staff, and each of them takes the instrument;
// definitions of other staves are left alone.
void InstrumentDefinitionsPortee(PartitionHdl partition, int16_t portee, int16_t instrument)
{
    for (int16_t i = 0; partition && i < GetNbDefinitions(partition); i++) {
        DefinitionAccordeon *d = GetDefinition(partition, i);
        if (GetPorteeGeneree(d) == portee)
            SetInstrumentDefinition(d, instrument);
    }
}

// Staff handles and indices taken before this call must not be used after it, since the generated
// staves they may name are removed.
void SupprimeGeneresInstruments(PartitionHdl partition)
{
    if (!partition)
        return;
    SupprimePorteesAccompagnement(partition);
    SupprimePorteesGenerees(partition);
    SupprimePorteesRepetition(partition);
    NeFaitRienPartition(partition);
}

// The score and the staff must not be null. All three texts are emptied first, so a staff whose
// index is out of range or whose slot is not allocated shows blank columns.
void TextesInstrumentPortee(PartitionHdl partition, PorteeHdl portee, char *instrument, char *base, char *sortie)
{
    instrument[0] = base[0] = sortie[0] = 0;
    const int16_t i = (*portee)->indexInstrument;
    if (i < 0 || i >= (*partition)->nbInstruments || !(*partition)->instruments[i].alloue)
        return;
    const Instrument *ins = &(*partition)->instruments[i];
    snprintf(instrument, kLongueurTexte, "%s", GetNomInstrument(partition, i));
    if (ins->sonBase) {
        // Stays a plain "Std" when the sound base is not initialised or does not hold the sound
        // number.
        char texte[kLongueurTexte] = "Std";
        const int32_t numero = ins->numeroSon;
        if (EstBaseSonInitialisee() && ChercheSonBase((uint16_t)numero) >= 0) {
            char jeu[kLongueurNomSon] = "", nomBase[kLongueurTexte];
            // Numbers above kPremierSonPercussion belong to percussion sets of kSonsParSet sounds:
            // an offset from 2 * kSonsParSet to just under 3 * kSonsParSet gives key 2. Other
            // sounds get -1 and no set name.
            const int16_t kit = numero > kPremierSonPercussion
                                    ? ChercheKitCle((int16_t)((numero - kPremierSonPercussion) / kSonsParSet))
                                    : (int16_t)-1;
            if (kit >= 0)
                GetNomKit(kit, jeu);
            NomBaseSansExtension(nomBase, sizeof nomBase);
            // A long set and base name is cut to the column's text.
            if (snprintf(texte, sizeof texte, "Std - %s%s%s", jeu, jeu[0] ? " " : "", nomBase) < 0)
                texte[0] = 0;
        }
        snprintf(base, kLongueurTexte, "%s", texte);
    } else {
        snprintf(base, kLongueurTexte, "%s", GetChaineApp(kChaineSansBaseSon));
    }
    char nomSortie[kLongueurTexte];
    GetNomSortieSon(nomSortie, ins->sortie, ins->port);
    // Channel, program, bank and key are shown only when the output leads to a MIDI port;
    // otherwise the output's name stands alone.
    if (GetPortMidiInstrument(ins->sortie, ins->port) >= 0) {
        char banque[32] = "", cle[32] = "";
        if (ins->selectionBanque)
            snprintf(banque, sizeof banque, " Bnk:%d", ins->banque);
        if (ins->cleBatterie)
            snprintf(cle, sizeof cle, " Key:%d", ins->cleBatterie);
        // The channel is stored from 0 and shown from 1, the program as stored. Channel 9, program
        // 5, bank 2 and key 36 end as "Ch:10 (Prg:5 Bnk:2 Key:36)"; a bank not selected or a key
        // of 0 is left out.
        if (snprintf(sortie, kLongueurTexte, "%s Ch:%d (Prg:%d%s%s)", nomSortie, ins->canalMidi + 1,
                     ins->programmeMidi, banque, cle) < 0)
            sortie[0] = 0;
    } else {
        snprintf(sortie, kLongueurTexte, "%s", nomSortie);
    }
}

// Returns once the dialog is closed. Each change is applied to the score as it is made, so closing
// confirms nothing and undoes nothing.
void DialogueInstrumentsPortees(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition) {
        ErreurFichier("SEDPORTE", 3);
        return;
    }
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueInstrumentsPortees, 3, false, false, true, &contexte);
    if (!d)
        return;
    // Cancelling is the same as closing.
    SetDialogCancelItem(d, kItemFermerInstruments);
    sDocumentJoueListe = DocumentPane(GetDocumentJoue());
    // Done before the list is created, so that the first filling already finds the generated
    // staves.
    RegenereGenerees(doc, partition);
    std::vector<int16_t> portees;
    // The former values are kept so that a dialog already using this state finds it unchanged
    // afterwards.
    ListHandle listeAvant = sListe;
    std::vector<int16_t> *porteesAvant = sPortees;
    sPortees = &portees;
    PartitionHdl partitionAvant = sPartition;
    sPartition = partition;
    // Created after sPortees and sPartition are set, because the drawing callbacks read them.
    sListe = CreeListeItem(d, kItemListeInstruments, DessineListeInstruments, DessineCelluleInstrument, nullptr,
                           nullptr, 0);
    contexte.filtre = FiltreTouches;
    if (sListe) {
        (*sListe)->selFlags = lOnlyOne;
        Rect r;
        GetRectItem(d, kItemListeInstruments, &r);
        // Four equal columns: an item 416 wide gives (416 - 16) / 4 = 100 each. A Point holds the
        // height first, then the width.
        const Point taille = {kHauteurCellule, (int16_t)((r.right - r.left - 16) / kNbColonnesVisibles)};
        LCellSize(taille, sListe);
        RemplitListe(d, partition, 0);
    }
    ActiveBoutons(d, partition);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    memset(&evenement, 0, sizeof evenement);
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // A list that could not be created ends the dialog at the first event.
        if (item == kItemFermerInstruments || !sListe)
            break;
        // After every event: the list follows the document being played,
        // and the sounding staves are marked.
        if (GetDocumentJoue() != sDocumentJoueListe)
            Reconstruit(d, doc, partition, GetLigneSelectionnee(sListe));
        DessineIndicateursLecture(d, partition);
        // Read after the possible rebuild above, so the row and the staff match the present list.
        const int16_t ligne = GetLigneSelectionnee(sListe);
        PorteeHdl portee = PorteeLigne(partition, ligne);
        Boolean reconstruit = false;
        Cell cellule = {0, 0};
        // The search starts at cell (0, 0); the column of the cell found decides what renaming
        // acts on.
        LGetSelect(true, &cellule, sListe);
        if (item == kItemListeInstruments) {
            // A double-click renames in the names column and chooses the
            // instrument elsewhere.
            if (ClicListe(sListe, kItemListeInstruments, false, souris) && GetLigneSelectionnee(sListe) >= 0) {
                // The click may have selected another row, so the cell and the staff are read
                // again.
                LGetSelect(true, &cellule, sListe);
                portee = PorteeLigne(partition, GetLigneSelectionnee(sListe));
                // Changing the item sends the double-click into the same case as the matching
                // button.
                item = cellule.h == 0 ? (int16_t)kItemRenommerInstrument : (int16_t)kItemChoisirInstrument;
            }
        }
        switch (item) {
        case kItemEcouterInstrument:
            if (portee) {
                // A test note is played only when this document is not playing; during playback
                // the staff's playback is refreshed instead.
                if (!EstDocumentJoue(doc))
                    JoueNoteInstrument(partition, (*portee)->indexInstrument, kNoteEcouteInstrument, false);
                else
                    RafraichitLecturePortee(partition, portee);
            }
            break;
        case kItemChoisirInstrument:
            if (portee) {
                // The former instrument is noted before the choice, which writes the new one into
                // the staff; the rhythm patterns need both to replace one with the other.
                const int16_t code = CodeOriginePortee(portee), avant = (*portee)->indexInstrument;
                if (code >= 0) {
                    // A percussion line's staff plays the instrument of its
                    // line of the source staff.
                    const int16_t s = (*portee)->porteeReference;
                    PorteeHdl source = s >= 0 && s < (*partition)->nbPortees ? (*partition)->portees[s] : nullptr;
                    const int16_t choisi = ChoisitInstrumentLigne(source, portee, (*portee)->reglage1);
                    // A negative answer means no choice; that or the same instrument leaves the
                    // document unmodified.
                    if (choisi < 0 || choisi == avant)
                        break;
                    (*portee)->indexInstrument = choisi;
                    MarqueDocumentModifie(doc, 0);
                    reconstruit = true;
                    break;
                }
                if (!DialogueChoixInstrument(doc, portee, 1, 1, nullptr))
                    break;
                // A generated staff is made again from what it plays, which
                // takes the instrument: the accordion definitions, the
                // source staff's chord labels, the strokes of the rhythm
                // patterns played on this staff.
                const int16_t choisi = (*portee)->indexInstrument;
                // Without this step the rebuild below would make the staff again with its former
                // instrument.
                if (code == -4) {
                    InstrumentDefinitionsPortee(partition, (*sPortees)[(size_t)ligne], choisi);
                } else if (code == -5) {
                    const ReglageInstrumentAccords r = {(*portee)->porteeReference, choisi};
                    SetInstrumentAccordsPortee(partition, &r);
                } else if (code == -3) {
                    ChangeInstrumentRythmes(partition, avant, choisi);
                }
                MarqueDocumentModifie(doc, 0);
                reconstruit = true;
            }
            break;
        case kItemRenommerInstrument:
            // Only a selection in column 1 renames the instrument; columns 0, 2 and 3 rename the
            // staff.
            if (portee && Renomme(partition, portee, cellule.h == 1)) {
                MarqueDocumentModifie(doc, 0);
                reconstruit = true;
            }
            break;
        case kItemSortiesMidi:
            reconstruit = DialogueAffectationSorties(partition);
            if (reconstruit)
                MarqueDocumentModifie(doc, 0);
            break;
        case kItemJeuSonsInstruments:
            ChangeJeuSonsPartition(doc);
            reconstruit = true;
            break;
        case kItemToutesPorteesInstruments:
            // Rows appear or vanish with this switch, so the same row number can stand for another
            // staff after the rebuild.
            sToutesPortees = !sToutesPortees;
            reconstruit = true;
            break;
        case kItemTailleInstruments: Redimensionne(d, souris); break;
        default: break;
        }
        if (reconstruit)
            Reconstruit(d, doc, partition, ligne);
        ActiveBoutons(d, partition);
        // Cleared so that an action is not repeated should the next event bring no item.
        item = 0;
    }
    // Suspending here and resuming at the end enclose the removal of the staves.
    SuspendLecture(partition);
    DisposeListe(&sListe);
    sListe = listeAvant;
    // Must happen before returning, since "portees" is local and sPortees would otherwise point to
    // a destroyed vector.
    sPortees = porteesAvant;
    sPartition = partitionAvant;
    FermeDialogue(&contexte);
    // While the document plays, the generated staves are left in place for playback.
    if (!EstDocumentJoue(doc))
        SupprimeGeneresInstruments(partition);
    MetAJourFenetreDocument(doc, 15);
    ReprendLecture(partition);
}

void AnnuleAssignationCanaux(SDoc *doc)
{
    // A null document, or one without a current score, is left alone.
    if (doc && doc->partitionCourante)
        RedistribueCanauxMidi(doc, false);
}

void RegenerePorteesGenerees(SDoc *doc) { RegenerePorteesGenereesDocument(doc); }
