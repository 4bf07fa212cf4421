// The click dispatcher of score windows: the frame and the tool of each
// part kind.
#include "BrePaletteCantolin.h"
#include "BreProtection.h"
#include "BreChantLecture.h"
#include "BreDiagramme.h"
#include "BreBandeauGrille.h"
#include "BreLiaison.h"
#include "BREDYNAMICS.h"
#include "BreOutilDynamiques.h"
#include "BreFXs.h"
#include "BreMarquesEffets.h"
#include "BreLiaisonCoule.h"
#include "BreClicPartition.h"
#include "BreDialogueAccord.h"
#include "BreEditionDiagrammes.h"
#include "BreBandeauDocument.h"
#include "BreNumerosMesures.h"
#include "BrePreferences.h"
#include "Preferences.h"

#include "ArithmetiqueMesures.h"
#include "Annulation.h"
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "BreDessinRenvois.h"
#include "BreDialogueRenvois.h"
#include "BreCommandes.h"
#include "BreMenus.h"
#include "BreMenusPopup.h"
#include "CompatAccessors.h"
#include "BreSelection.h"
#include "Menus.h"
#include "TeloTypes.h"
#include "EntetesOutils.h"
#include "BreCurseurs.h"
#include "BreEditSelection.h"
#include "BreSelectionElements.h"
#include "MarquesMesure.h"
#include "MarquesMesureFenetre.h"
#include "BreGlisseMarquesMesure.h"
#include "MouseKeys.h"
#include "ServicesLecture.h"
#include "BRETEXT.h"
#include "BREPOBJ.h"
#include "ModesPane.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "BreClavierEtat.h"
#include "BreClicNotes.h"
#include "BreMarquesElement.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BrePaletteDivers.h"
#include "BreConstructionAccords.h"
#include "BreInterpretation.h"
#include "BreTexteMesure.h"
#include "BreEnteteLignes.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "Windows.h"
#include "BreDragElements.h"
#include "BreEnTete.h"
#include "BreFenetre.h"
#include "BreHooks.h"
#include "BreFenetre.h"
#include "BreNuances.h"
#include "BrePaletteEdite.h"
#include "BrePalettes.h"
#include "BrePanes.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BreRepetitionsMesure.h"
#include "BreSouris.h"
#include "BreTablature.h"
#include "TablaturePortee.h"
#include "BoutonsPortee.h"
#include "CourbesParamEdition.h"
#include "BreAccesPortee.h"
#include "CourbesParam.h"
#include "DessinGroupes.h"
#include "EditionGregorienne.h"
#include "EntetesOutils.h"
#include "InsertionMesures.h"
#include "InsertionMesuresFenetre.h"
#include "PreviewMarques.h"
#include "Portees.h"
#include "SCleBat.h"
#include "SCONTENU.h"
#include "SEDITMEP.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXEdition.h"
#include "SMARQUES.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "DialogueMesuresPortee.h"
#include "SVUEPAGE.h"
#include "SVUEPAGESuivi.h"
#include "TypesPortees.h"
#include "Events.h"
#include "QuickDraw.h"

#include <initializer_list>

namespace {

// The selection's pop-up (a string list of the language kit) and the menus
// whose commands it runs.
enum { kMenuSelectionPartition = 1116, kMenuNotes = 130, kMenuSelection = 132 };
// The background's pop-up (a string list of the language kit) and the
// commands it runs: Edit > Score Options, File > Score Settings.
enum { kMenuFond = 1091, kItemOptionsPartition = 6, kItemReglagesPartition = 21 };
enum {
    kItemFondMesure = 1,
    kItemFondOptions = 2,
    kItemFondReglages = 4,
    kItemFondOption1 = 6,
    kItemFondOption2 = 7,
    kItemFondApercu = 9
};
// The warning of a click on a part that has no tool here.
enum { kAlerteSansOutil = 461 };

// Undo actions of the short edits the dispatcher runs itself.
enum {
    kUndoEffaceSelection = 6,
    kUndoEffaceAlteration = 3,
    kUndoBasculeElement = 31,
    kUndoSupprimeEntete = 48,
    kUndoSupprimeMarque = 103,
    kUndoSupprimeAttache = 224,
    kUndoSupprimeGraphique = 215
};
// What the undo unit of a header removal keeps: everything but the
// selection and the view state.
const int32_t kMasqueUndoEntetes = -262153;
// What the undo unit of a staff deletion keeps: everything but the view.
const int32_t kMasqueUndoSuppressionPortee = -9;
// What the undo unit of a removed tie or slur keeps: the staves' contents.
const int32_t kMasqueUndoLiens = 512;
enum { kUndoSupprimeLien = 102, kUndoEffaceObjetPortee = 159 };
enum { kUndoSupprimePortee = 80 };
// Listening to the selection plays its range once.
enum { kModeJeuPlage = 1, kCurseurEcoute = 39 };
// Bit 3 of an element's flags: the element is drawn apart from its voice.
enum { kDrapeauElementBascule = 0x08 };
// The element dialog's pages.
enum { kPageDialogueElement = -1, kPageDialogueMarques = 3, kPageDialoguePetitesNotes = 4 };

// A double click selects the bar up to this many ticks before the next
// bar; a triple click moves both ends this many ticks earlier.
enum { kMargeDoubleClic = 4, kMargeTripleClic = 2 };
// Listening to the selection starts only past this length.
enum { kDureeEcouteMinimale = 4 };

// What the frame knows of the click.
struct Clic {
    SDoc *doc;
    PartitionHdl partition;
    Point point;
    ResultatClic r;
    Boolean shift;  // Shift at the click
    Boolean droit;  // the right button at the click
    int16_t clics;  // 0 single, 1 double, 2 triple ...
};


int16_t IndexPortee(const Clic &c) { return c.r.portee ? (*c.r.portee)->index : (int16_t)-1; }

void Rafraichit(SDoc *doc, int16_t niveau = 15) { MetAJourFenetreDocument(doc, niveau); }

enum { kMenuMesuresSelection = 132, kItemMesuresPortee = 2 };

// The bars-of-the-staff dialog of the clicked staff at the clicked bar.
static void DialogueMesuresAuClic(SDoc *doc, const Clic &c, PorteeHdl portee, LongPoint position)
{
    const int32_t t = PositionXVersTemps(c.partition, position.h);
    SelectionneTempsEtDefile(doc, (uint32_t)(t < 0 ? 0 : t), (*portee)->index, true, false);
    if (DialogueMesuresPortee(doc)) {
        MarqueDocumentModifie(doc, 0);
        Rafraichit(doc);
    }
}

// The pop-up of a bar object: its one item, named as in the Selection
// menu, opens the bars-of-the-staff dialog at the clicked bar.
static void MenuObjetMesure(SDoc *doc, const Clic &c, PorteeHdl portee, LongPoint position)
{
    char texte[256] = "";
    MenuHandle selection = _GetMenu(kMenuMesuresSelection);
    if (selection) {
        CarboniseGetMenuItemTextUTF(selection, kItemMesuresPortee, texte);
        DisposeMenu(selection);
    }
    MenuHandle menu = CreeMenuTemporaireSouris();
    if (!menu)
        return;
    InsereItemMenuUTF(menu, texte[0] ? texte : "Bars of the Staff...", 0);
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    if (choix == 1)
        DialogueMesuresAuClic(doc, c, portee, position);
}

// When no Shift was down and this is a single click, the selection is kept
// before an object tool takes the selection display over; otherwise the
// kept one comes back.
void MemoireSelection(const Clic &c, Boolean doubleCommeSimple)
{
    const Boolean simple = c.clics == 0 || (doubleCommeSimple && c.clics == 1);
    if (!c.shift && simple) {
        MemoriseSelection(c.doc);
        RedessineSelection(c.doc, true);
    } else if (GetDocumentSelectionMemorisee() == c.doc) {
        RedessineSelectionMemorisee(c.doc);
    }
}

// Plays the selection once, then puts the play mode back.
void EcouteSelection(const Clic &c)
{
    StopLecture(true, false);
    const LongRect &s = (*c.partition)->selection;
    if (s.right - s.left <= kDureeEcouteMinimale)
        return;
    const uint8_t mode = (*c.partition)->modeJeu;
    const uint8_t boucle = (*c.partition)->optionJeu;
    (*c.partition)->modeJeu = kModeJeuPlage;
    (*c.partition)->optionJeu = 0;
    SetCurseur(kCurseurEcoute);
    JoueDocument(c.doc);
    (*c.partition)->modeJeu = mode;
    (*c.partition)->optionJeu = boucle;
}

// The selection's pop-up: the Edit menu's clipboard commands, then the
// stem and beam commands of the Notes menu and the tie of the Selection
// menu, which need something selected.
void MenuSelection(const Clic &c)
{
    if (!IsSelectionNonVide(c.partition) && (*c.partition)->genreSelection == 0) {
        for (const int16_t item : {7, 9, 10, 12})
            MemoriseItemDesactive(item);
    }
    const int16_t item = PopupMenuRessource(kMenuSelectionPartition, 0);
    if (item >= 1 && item <= 5)
        DoMenuCommand(kMenuEdition, (int16_t)(item + 10));
    else if (item >= 7 && item <= 9)
        DoMenuCommand(kMenuNotes, (int16_t)(item - 2));
    else if (item == 10 || item == 11)
        DoMenuCommand(kMenuNotes, (int16_t)(item - 7));
    else if (item == 12)
        DoMenuCommand(kMenuSelection, 1);
}

// The pop-up of the score's background: a bar at the end of the score,
// the score's options and settings, the document window's two display
// options and the print preview switch. The display options are part of
// the saved document, so switching one marks the document modified.
void MenuFond(const Clic &c)
{
    uint8_t *options = c.doc->natif.optionsFenetre;
    if (options[0])
        MemoriseItemCoche(kItemFondOption1);
    if (options[1])
        MemoriseItemCoche(kItemFondOption2);
    if (Prefs.ModeAppercu) {
        MemoriseItemCoche(kItemFondApercu);
        MemoriseItemDesactive(kItemFondOption1);
        MemoriseItemDesactive(kItemFondOption2);
    }
    const int16_t item = PopupMenuRessource(kMenuFond, 0);
    switch (item) {
    case kItemFondMesure: AjouteMesureFin(c.doc); break;
    case kItemFondOptions: DoMenuCommand(kMenuEdition, kItemOptionsPartition); break;
    case kItemFondReglages: DoMenuCommand(kMenuFichier, kItemReglagesPartition); break;
    case kItemFondOption1:
    case kItemFondOption2:
        options[item - kItemFondOption1] = !options[item - kItemFondOption1];
        MarqueModifieEtRedessine(c.doc);
        MarqueDocumentModifie(c.doc, 0);
        break;
    case kItemFondApercu:
        Prefs.ModeAppercu = !Prefs.ModeAppercu;
        RedessineTousDocuments();
        SauvePreferences();
        break;
    default: break;
    }
}

// Whether the click lies on the time selection's rectangle.
Boolean DansSelection(const Clic &c)
{
    LongRect selection = (*c.partition)->selection;
    Rect dedans;
    return GetRectSelectionFenetre(c.doc, (*c.partition)->genreSelection, &selection, &dedans) &&
           _PtInRect(c.point, &dedans);
}

// Drags the selection from a point on it: the clicked staff's first
// selected element is the one taken, and the whole range goes with it.
void GlisseSelection(const Clic &c)
{
    int32_t premier = 0, fin = 0;
    PorteeHdl portee = GetSelectionPortee(c.partition, IndexPortee(c), &premier, &fin);
    if (!portee || premier >= fin)
        return;
    DragElementPortee(c.doc, 0, portee, premier, c.r.position, c.point, nullptr, false);
}

// Kinds 9, 10, 17 and 28: several clicks select a bar, a shifted bar or the
// whole staff; one click tracks a selection.
void ClicPortee(const Clic &c)
{
    PartitionHdl partition = c.partition;
    const int16_t k = IndexPortee(c);
    if (c.clics >= 1 && k >= 0) {
        const int16_t mesure = PositionXVersMesure(partition, c.r.position.h);
        const int32_t debut = (int32_t)GetDebutMesure(partition, mesure);
        const int32_t suivante = (int32_t)GetDebutMesure(partition, mesure + 1);
        if (c.clics == 1)
            RedessineZone(c.doc, 0, debut, k, suivante - kMargeDoubleClic, k, true);
        else if (c.clics == 2)
            RedessineZone(c.doc, 0, debut - kMargeTripleClic, k, suivante - kMargeTripleClic, k, true);
        else
            RedessineZone(c.doc, 0, -kMargeTripleClic, k, (int32_t)GetDebutMesure(partition, (*partition)->nbMesures),
                          k, true);
        RafraichitModeLecture(partition);
        return;
    }
    if (IsShiftKeyDown()) {
        // Shift held down on a plain staff: away from the selection the
        // rubber band picks elements; on the shown selection the selection
        // is dragged, when it can be.
        if (c.r.genre == 9 && TeloWaitClickHeld()) {
            if (!(*partition)->selectionAffichee || !DansSelection(c))
                ClicHorsSelection(c.doc, c.point, c.r.position);
            else if (SelectionDeplacable(c.doc))
                GlisseSelection(c);
            return;
        }
        // Otherwise, unless elements are selected (a Shift-click that
        // misses them keeps them), the click goes on as a plain one, whose
        // selection tracking reads Shift to extend the selection.
        if ((*partition)->selectionAlternee)
            return;
    }
    if (!c.droit) {
        MemoriseSelection(c.doc);
        SelectionZoneSouris(c.doc, c.point, c.r.position);
        return;
    }
    if (DansSelection(c))
        MenuSelection(c);
    else
        ClicHorsSelection(c.doc, c.point, c.r.position);
}

// Kind 81, a place for a new note. A right click on a standard staff,
// with a note value chosen and no rest, goes through the chord chooser: a
// chord it holds is built on the pitch under the click, otherwise the new
// note is handed to it. Any other click enters the note alone.
void ClicPlaceNouvelleNote(const Clic &c, PorteeHdl portee, LongPoint position)
{
    SDoc *doc = c.doc;
    const Boolean accord = portee && (*portee)->type == kPorteeStandard && GetModeSpecialDuree() == 0 &&
                           !EstChoixSilenceActif() && c.droit &&
                           !IsShiftKeyDown();
    if (!accord) {
        ClicNotePortee(doc, portee, position, true, true, 1, c.droit);
        return;
    }
    const int16_t index = (*portee)->index;
    const Boolean enAttente = GetAccordChoisiEnAttente();
    SetAccordChoisiEnAttente(false);
    if (enAttente) {
        int32_t accordChoisi = -1;
        const int32_t type = DernierTypeAccord();
        if (auto hauteurDepuisY = (*portee)->procs.GetHauteurDepuisY) {
            EltPortee e = {};
            const int32_t t = PositionXVersTemps(c.partition, position.h);
            const int16_t hauteur = hauteurDepuisY(portee, position.v, (uint32_t)(t < 0 ? 0 : t), 2, &e, 0);
            if (hauteur >= 0 && hauteur <= 127)
                accordChoisi = ChercheAccordChoisi(hauteur, type);
        }
        if (accordChoisi >= 0) {
            const int32_t i = ClicNotePortee(doc, portee, position, true, true, 1, true);
            if (i >= 0 && !CompleteAccordChoisi(accordChoisi, type, doc, index, i, enAttente) &&
                !PlaceAccordChoisi(doc, index, i, enAttente))
                AnnuleDerniereAction(doc);
        }
    } else {
        const int32_t i = ClicNotePortee(doc, portee, position, true, true, 1, true);
        if (i >= 0)
            AccordChoisiSurNote(doc, index, i, enAttente);
    }
    RestaureAccordChoisiEnAttente(enAttente);
}

// Kind 10 after the staff click: the eraser clears what is selected.
void EffaceSelection(const Clic &c)
{
    const LongRect &s = (*c.partition)->selection;
    if (s.right - s.left <= 1 && !(*c.partition)->selectionAlternee)
        return;
    PrepareUndo(c.doc, kMasqueUndoEntetes, kUndoEffaceSelection);
    EffaceSelectionPartition(c.partition);
    MetAJourAscenseursPartition(c.partition);
    MarqueModifieEtRedessine(c.doc);
    MarqueDocumentModifie(c.doc, 0);
}

// After a header part was removed: the bar tables and every view follow.
void SuiteEntetes(const Clic &c)
{
    MarqueMiseAJourPartition(c.partition, 3);
    MarqueModifieEtRedessine(c.doc);
    RedessineToutesPalettes();
    MarqueDocumentModifie(c.doc, 0);
}

// The tools of the three header parts: clef, key signature, time
// signature.
struct OutilsEntete {
    int16_t (*dialogue)(SDoc *doc, PorteeHdl portee, int32_t x);
    void (*menu)(SDoc *doc, PorteeHdl portee, int32_t x);
    void (*supprime)(SDoc *doc, PorteeHdl portee, int32_t x);
};
const OutilsEntete kOutilsEntetes[3] = {
    {DialogueChangementCle, MenuCle, SupprimeCleAuPoint},
    {DialogueChangementTonalite, MenuTonalite, SupprimeTonaliteAuPoint},
    {DialogueChangementSignature, MenuSignature, SupprimeSignatureAuPoint},
};

// The part's tool, or its pop-up with Shift or the right button.
void OutilEntete(const Clic &c, const OutilsEntete &o)
{
    if (c.shift || c.droit)
        o.menu(c.doc, c.r.portee, c.r.position.h);
    else
        o.dialogue(c.doc, c.r.portee, c.r.position.h);
}

// The eraser on a header part: on this staff with Command, else on every
// staff.
void SupprimeEntete(const Clic &c, const OutilsEntete &o, Boolean cettePortee)
{
    PrepareUndo(c.doc, kMasqueUndoEntetes, kUndoSupprimeEntete);
    o.supprime(c.doc, cettePortee ? c.r.portee : nullptr, c.r.position.h);
    SuiteEntetes(c);
}

// The element's dialog on a page; true when it was confirmed. A confirmed
// dialog replaced the score's staves: the clicked one is found again.
Boolean DialogueElement(Clic &c, int32_t page, int32_t item)
{
    const int16_t k = IndexPortee(c);
    if (DialoguePreviewPartition(c.doc, k, c.r.element, 0, page, item, 0, 0) != 1)
        return false;
    c.r.portee = PorteeApresEdition(c.doc, k);
    return c.r.portee != nullptr;
}

EltPortee *ElementClique(const Clic &c)
{
    PorteeHdl portee = c.r.portee;
    if (!portee || c.r.element < 0 || c.r.element >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[c.r.element];
}

void ClicElement(Clic &c)
{
    PorteeHdl portee = c.r.portee;
    if (c.clics >= 1) {
        if ((*portee)->type == kPorteeAccords)
            return;
        EltPortee *e = ElementClique(c);
        if (!e || ((*portee)->type == kPorteeBatterie && e->hauteur < 0))
            return;
        if (c.shift) {
            PrepareUndoPortee(portee, kUndoBasculeElement);
            e = ElementClique(c);
            e->drapeaux ^= kDrapeauElementBascule;
        } else if (DialogueElement(c, kPageDialogueElement, 0)) {
            MajPorteeEtLecture(c.r.portee);
            InvalideChantPortee(c.r.portee);
        }
        Rafraichit(c.doc);
        return;
    }
    if ((c.shift || c.droit) && !TeloWaitClickHeld()) {
        BasculeMarqueElementSelection(c.doc, portee, c.r.element);
        return;
    }
    if (StillDown() && TeloWaitClickHeld())
        DragElementPortee(c.doc, c.r.indexPage, portee, c.r.element, c.r.position, c.point, nullptr,
                          c.shift || c.droit);
}

// Whether a page-view point lies on one of the pages (not on the desk
// around them).
Boolean EstClicVuePage(SDoc *doc, Point point)
{
    ResultatObjetPage trouve;
    if (!FenetreEnModePage(doc) || !ObjetSousSouris(doc, point, &trouve, 0))
        return false;
    const PageMiseEnPage *page = GetPageMiseEnPage(doc->partitionCourante, (int16_t)trouve.page);
    return page && _PtInRect(point, &page->pageEcran);
}

// A click on a page away from the staves: the page's handles, the staff
// handles shown with the display option, then the page item under it
// (titles, header and footer, page objects...) take it.
void ClicFondVuePage(SDoc *doc, Point point) { ClicPoigneesModePage(doc, point); }

// The page-object tool on the object under the point: it becomes the
// selected one, then the click selects, moves, resizes, turns or erases
// it as the object's own click does.
void OutilObjetPage(SDoc *doc, Point point)
{
    PartitionHdl partition = doc->partitionCourante;
    int16_t partie = 0;
    const int32_t i = ChercheObjetPageAuPoint(doc, point, &partie);
    int16_t page = -1, item = -1;
    if (i < 0 || !ChercheItemObjetPage(partition, i, &page, &item))
        return;
    if (!((const ObjetPage *)*(*partition)->objetsPage)[i].selectionne) {
        SelectionneObjetPage(partition, i);
        RedessineFenetre(doc, 1);
    }
    const ElementPageMep *e = GetElementPage(GetPageMiseEnPage(partition, page), item);
    if (e)
        ClicObjetPage(doc, point, e, nullptr);
}

// Clicks outside the staves' contents: the window background, its scroll
// bars and header, the staff itself, the zoom tools and a locked document.
void DispatcheFenetre(Clic &c, uint32_t genre, Boolean *suivi)
{
    SDoc *doc = c.doc;
    switch (genre) {
    case 0:
        if (EstClicVuePage(doc, c.point))
            ClicFondVuePage(doc, c.point);
        else if (c.shift || c.droit)
            MenuFond(c);
        break;
    case 1:
        SuitAscenseurPane(doc, c.point);
        *suivi = false;
        break;
    case 2: SuitControleEnTete(doc, c.point); break;
    case 3: AgranditFenetreDocument(doc->dialogue); break;
    case 6:
        ClicEnTete(doc, c.point);
        *suivi = GetSuiviLecture(GetMasterPane(doc));
        break;
    case 9: ClicPortee(c); break;
    case 10:
        ClicPortee(c);
        EffaceSelection(c);
        break;
    case 11: case 12: case 13: case 14: OutilZoom(doc, (int16_t)genre, c.point); break;
    case 15: DocumentVerrouille(doc, true); break;
    default: break;
    }
}

// The tools on the staves: notes, interpretation and curves, texts and
// chord names, listening, bar repeats, ranges, markers and links.
void DispatcheOutils(Clic &c, uint32_t genre)
{
    SDoc *doc = c.doc;
    PorteeHdl portee = c.r.portee;
    const LongPoint position = c.r.position;
    switch (genre) {
    case 16: ClicNotePortee(doc, portee, position, true, false, 1, c.droit); break;
    case 17: ClicPortee(c); break;
    case 18: case 19: OutilInterpretation(doc, c.point, position); break;
    case 20: case 21: ClicCourbe(doc, c.point, position, false); break;
    case 22: case 23: ClicCourbe(doc, c.point, position, true); break;
    case 24:
    case 25:
        if (c.shift || c.droit)
            MenuCoupletsTexte(doc, portee, c.point.v, c.point.h);
        else
            OutilTexteStyle(doc, portee, 1, c.point, position);
        break;
    case 26: {
        OutilTexteStyle(doc, portee, 2, c.point, position, MenuEtiquetteAccord);
        // An accordion tablature plays its bass buttons from the chord
        // names: it is worked out again from the edited ones.
        TablaturePorteeHdl tablature = GetTablaturePortee(portee);
        if (tablature && (*tablature)->famille >= kFamilleAccordeon)
            InvalideTablaturePortee(portee);
        break;
    }
    case 27: OutilEcoute(doc, portee, c.point, position); break;
    case 28:
        ClicPortee(c);
        EcouteSelection(c);
        break;
    case 29: InsereRepetitionMesure(doc, portee, position, 1); break;
    case 30: InsereRepetitionMesure(doc, portee, position, 2); break;
    case 31: InsereRepetitionMesure(doc, portee, position, 4); break;
    case 32: case 34: OutilSelectionPlage(doc, portee, position); break;
    case 33: OutilEffaceMarqueur(doc, portee, position); break;
    case 35: case 36: ClicOutilLiaison(doc, c.r.element, portee, c.point, position, EstOutilDiversActif() ? kLienLigature : kLienArc); break;
    default: break;
    }
}

// The links, the header signs, the bar marks, the jump marks and the
// elements with their marks, stems, accidentals and grace notes.
void DispatcheElements(Clic &c, uint32_t genre)
{
    SDoc *doc = c.doc;
    PorteeHdl portee = c.r.portee;
    const int16_t k = IndexPortee(c);
    const LongPoint position = c.r.position;
    switch (genre) {
    case 76: ClicNotePortee(doc, portee, position, true, false, 1, c.droit); break;
    case 37:
    case 38:
        if (c.clics >= 1) {
            if (DialoguePreviewPartition(doc, k, c.r.elementLien, 0, c.r.genreLien == 1 ? 6 : 5, 0, 0, 0) == 1 &&
                (c.r.portee = PorteeApresEdition(doc, k)) != nullptr) {
                MajPorteeEtLecture(c.r.portee);
                Rafraichit(doc, 1);
                InvalideChantPortee(c.r.portee);
            }
        } else {
            DeplaceLienPoignee(doc, portee, position, c.r.elementLien, c.r.partiePoignee, c.r.detailCurseur,
                               c.r.genreLien, IsShiftKeyDown() || BoutonDroit());
        }
        break;
    case 39:
        PrepareUndo(doc, kMasqueUndoLiens, kUndoSupprimeLien);
        SupprimeLienElement(doc, portee, c.r.elementLien, c.r.genreLien);
        InvalideTablaturePortee(portee);
        Rafraichit(doc);
        MarqueDocumentModifie(doc, 0);
        break;
    case 40: case 41: OutilEntete(c, kOutilsEntetes[0]); break;
    case 42: case 47: SupprimeEntete(c, kOutilsEntetes[0], genre == 42); break;
    case 43:
        // The bar-marks tool: the marks editor on the staff's record of the
        // clicked bar.
        EditeMarquesMesurePortee(doc, portee, position.h);
        Rafraichit(doc);
        break;
    case 44:
        if (c.clics >= 1) {
            // The editor on the marks of the bar record hit, not on an
            // element of the same index.
            const int16_t r = c.r.indexObjet;
            if (portee && (*portee)->mesuresPortee && r >= 0 && r < (*portee)->nbMesuresPortee) {
                const MesurePortee record = ((const MesurePortee *)*(*portee)->mesuresPortee)[r];
                if (DialoguePreviewPartitionMesure(doc, k, r, 0, kPageDialogueMarques, c.r.sousIndex, 0, &record) ==
                    1)
                    Rafraichit(doc, 1);
            }
        } else if (TeloWaitClickHeld()) {
            GlisseMarqueMesure(doc, portee, c.r.mesure, c.r.indexObjet, c.r.sousIndex, position, c.r.typeMarque);
        }
        break;
    case 45:
        PrepareUndoPortee(portee, kUndoSupprimeMarque);
        // The hit record names the mark by its bar and its place there.
        RetireMarqueMesurePortee(portee, c.r.mesure, c.r.sousIndex);
        Rafraichit(doc);
        MarqueDocumentModifie(doc, 0);
        break;
    case 46: DialogueDivisionsMesureBatterie(doc, portee, position.h); break;
    case 48: case 49: OutilEntete(c, kOutilsEntetes[1]); break;
    case 50: case 51: SupprimeEntete(c, kOutilsEntetes[1], genre == 50); break;
    case 52: case 53: OutilEntete(c, kOutilsEntetes[2]); break;
    case 54: case 55: SupprimeEntete(c, kOutilsEntetes[2], genre == 54); break;
    case 56: ClicCompteur(doc); break;
    case 63: InsereRenvoiAuClic(doc, portee, position); break;
    case 64:
        if (c.clics >= 1)
            DialogueRenvois(doc, c.r.indexRenvoi);
        else if (TeloWaitClickHeld()) {
            // The page view's part of the record first: the drag follows
            // the mark on its page.
            CompleteClicVuePage(doc, nullptr, 66, &c.r);
            DeplaceRenvoiSouris(doc, portee, c.r.indexRenvoi, position, c.r.ligneRenvoi, &c.r.rectRenvoi,
                                (int16_t)((IsOptionKeyDownUnicode() ? 1 : 0) + (IsShiftKeyDown() ? 2 : 0)));
        }
        break;
    case 65: SupprimeRenvoiAuClic(doc, portee, c.r.indexRenvoi); break;
    case 66: ClicElement(c); break;
    case 67:
        if (c.clics >= 1) {
            if (DialogueElement(c, kPageDialogueMarques, c.r.sousIndex)) {
                MajPorteeEtLecture(c.r.portee);
                Rafraichit(doc, 1);
            }
        } else if (TeloWaitClickHeld()) {
            EditeMarque(doc, portee, c.r.element, c.r.sousIndex, position, c.r.typeMarque, c.r.partieElement);
        }
        break;
    case 68:
        PrepareUndoPortee(portee, kUndoSupprimeMarque);
        SetNomDerniereActionElement(portee, c.r.element);
        SupprimeMarqueElement(portee, c.r.element, c.r.sousIndex);
        // A staff that shows its marks in the page layout has the layout
        // made again without the mark.
        if ((*portee)->renvoisEnPage)
            MarqueMiseAJourPartition(c.partition, kMajLayout);
        ActualiseLiaisonsCouleesElement(portee, c.r.element);
        InvalideChantPortee(portee);
        Rafraichit(doc);
        MarqueDocumentModifie(doc, 0);
        break;
    case 69: TourneMarque(doc, portee, c.r.element, c.r.sousIndex); break;
    case 70: TireHampe(doc, portee, c.r.element, c.point); break;
    case 71:
        if (c.droit)
            MenuOrthographeElement(doc, portee, c.r.element);
        else
            TireDecalageAlteration(doc, portee, c.r.element, c.point);
        break;
    case 72:
        PrepareUndoPortee(portee, kUndoEffaceAlteration);
        SupprimeAlterationElement(portee, c.r.element);
        ResetNomsAccordsGeneresEtVue(portee);
        RecalculeApresEditionPortee(doc, portee, 1);
        InvalideChantPortee(portee);
        RecalculeCourbesNuances(c.partition);
        MarqueDocumentModifie(doc, 0);
        break;
    case 73:
        TireHampesGroupe(doc, portee, c.r.element < c.r.element2 ? c.r.element : c.r.element2,
                         c.r.element < c.r.element2 ? c.r.element2 : c.r.element, c.point);
        break;
    case 74:
        if (c.clics >= 1)
            DialogueMesuresAuClic(doc, c, portee, position);
        else if (c.shift || c.droit)
            MenuObjetMesure(doc, c, portee, position);
        break;
    case 75: TireDecalageElement(doc, portee, c.r.element, c.point); break;
    case 77: AjoutePetiteNote(doc, portee, -1, position, true); break;
    case 79:
        if (c.clics >= 1) {
            if (DialogueElement(c, kPageDialoguePetitesNotes, c.r.detailElement))
                Rafraichit(doc);
        } else {
            TirePetiteNote(doc, portee, c.r.element, c.r.detailElement, c.point, true, true);
        }
        break;
    case 80:
        PrepareUndoPortee(portee, kUndoSupprimeAttache);
        SupprimePetiteNoteElement(portee, c.r.element, (int16_t)c.r.detailElement);
        RecalculeApresEditionPortee(doc, portee, 1);
        MarqueDocumentModifie(doc, 0);
        break;
    case 81: ClicPlaceNouvelleNote(c, portee, position); break;
    case 82: ClicPorteeBatterie(c.partition, portee, position, c.droit); break;
    case 83:
        SupprimeElementAvecAnnulation(portee, c.r.element, true, true);
        RecalculeApresEditionPortee(doc, portee, 1);
        Rafraichit(doc);
        break;
    case 84:
        PrepareUndoPortee(portee, kUndoEffaceObjetPortee);
        SetNomDerniereActionElement(portee, c.r.element);
        SupprimeElementTemps(portee, c.r.element);
        MarqueDocumentModifie(doc, 0);
        RecalculeApresEditionPortee(doc, portee, 1);
        break;
    default: break;
    }
}

// The bar strip and the grid, the bar spacing, the staff lines and
// heights, the staves' handles and names, neumes, titles and group names.
void DispatcheBandeauPortees(Clic &c, uint32_t genre)
{
    SDoc *doc = c.doc;
    PorteeHdl portee = c.r.portee;
    const int16_t k = IndexPortee(c);
    const LongPoint position = c.r.position;
    switch (genre) {
    case 85:
    case 89:
        ClicBandeauMesures(doc, c.point, position, c.r.indexObjet);
        if (genre == 89)
            EcouteSelection(c);
        break;
    case 86: MenuCoinBandeau(doc, c.point); break;
    case kGenreBandeauGrille: ClicGrille(doc, c.point, c.r.indexObjet == 1, c.clics, c.r.indexObjet == 2); break;
    case 87: DeplaceEspacementMesure(doc, c.point); break;
    case 88: DeplaceLargeurMesure(doc, c.point); break;
    case 90: TireLignePortee(doc, portee, c.point); break;
    case 91: TireHauteurPortees(doc, k, c.r.mesure, c.point); break;
    case 92:
        // Asked first, so that a refusal leaves no empty undo unit behind.
        // The unit keeps the staves whole, the deleted one with them.
        if (ConfirmeSuppressionPorteeVues(c.partition, k, true)) {
            PrepareUndo(doc, kMasqueUndoSuppressionPortee, kUndoSupprimePortee);
            SupprimePortee(c.partition, k, true);
            VerifieLiaisonsPartition(c.partition);
            RedessinePaletteCantolin();
            RecalculeAffichageDocument(doc);
            MarqueDocumentModifie(doc, 0);
        }
        break;
    case 93: DeplacePorteeSouris(doc, k, c.r.mesure); break;
    case 94: {
        // In page view the staff's name label may take the click first.
        if (FenetreEnModePage(doc) && ClicNomPortee(doc, c.point))
            break;
        if (c.clics >= 1) {
            RedessineZone(doc, 0, -kMargeTripleClic, 0,
                          (int32_t)GetDebutMesure(c.partition, (*c.partition)->nbMesures) - 1,
                          (*c.partition)->nbPortees - 1, true);
        } else {
            SelectionPorteesSouris(doc, c.point, position);
        }
        break;
    }
    case 96: AvertissementStrFenetre(kAlerteSansOutil); break;
    case 97:
        InsereNeume(doc, portee, position);
        MetAJourAscenseursPartition(c.partition);
        break;
    case 98: GlisseNeume(doc, portee, position); break;
    case 99: SupprimeNeume(doc, portee, position); break;
    case 100: EditeEnteteLigneTexte(doc, portee, c.point); break;
    case 101: ClicPoigneesModePage(doc, c.point); break;
    case 102: TourneTexteTitre(doc, c.point); break;
    case 104:
    case 105: ClicNomGroupe(doc, c.point, portee, c.r.mesure, c.r.partieGroupe); break;
    default: break;
    }
}

// The staff buttons, the objects attached to the staves (texts, diagrams,
// graphic objects, dynamics, effects), the page objects and the groups.
void DispatcheObjetsAttaches(Clic &c, uint32_t genre)
{
    SDoc *doc = c.doc;
    PorteeHdl portee = c.r.portee;
    const int16_t k = IndexPortee(c);
    const LongPoint position = c.r.position;
    switch (genre) {
    case 116: case 117: case 118: case 119: case 120: case 121: case 122: case 123:
        ClicBoutonsPortee(doc, c.point, k, c.r.indexObjet);
        break;
    case 124:
    case 125:
    case 126:
        MemoireSelection(c, true);
        ClicOutilTexte(doc, k, c.point, position);
        break;
    case 127:
        PrepareUndoPortee(portee, 39);
        SupprimeTextePortee(portee, c.r.indexObjetAttache);
        MarqueMiseAJourPartition(c.partition, 5);
        RedessineFenetre(doc, 15);
        InvalideChantPortee(portee);
        MarqueDocumentModifie(doc, 0);
        break;
    case 128: TourneTexteAuPoint(doc, k, position); break;
    case 129:
    case 130:
    case 131:
        MemoireSelection(c, false);
        ClicDiagramme(doc, k, position);
        break;
    case 132:
        PrepareUndoPortee(portee, 212);
        SupprimeDiagramme(portee, c.r.indexObjetAttache);
        MarqueDocumentModifie(doc, 0);
        RedessineFenetre(doc, 15);
        break;
    case 133:
    case 134:
    case 135:
        MemoireSelection(c, false);
        if (c.r.partiePoignee >= 0)
            TraquePoigneeGraphique(doc, portee, c.point, position, (uint16_t)c.r.partiePoignee);
        else
            ClicGraphique(doc, k, position, c.point, false);
        break;
    case 136:
        PrepareUndoPortee(portee, kUndoSupprimeGraphique);
        SupprimeGraphique(portee, c.r.indexObjetAttache);
        MarqueDocumentModifie(doc, 0);
        RedessineFenetre(doc, 15);
        break;
    case 137: TourneGraphique(doc, k, position, c.point); break;
    case 138: ClicGraphique(doc, k, position, c.point, true); break;
    case 139:
    case 140:
    case 141:
        if (genre != 139 && c.droit) {
            MenuContextuelDynamique(doc, k, position);
        } else {
            MemoireSelection(c, false);
            SetEtatSelectionAffiche(doc, false);
            ClicDynamique(doc, k, position, c.point, c.droit);
        }
        break;
    case 142:
        PrepareUndo(doc, 512, 218);
        SupprimeDynamiquePortee(portee, c.r.indexObjetAttache, 1);
        MarqueMiseAJourPartition(c.partition, 5);
        RecalculeCourbesNuances(c.partition);
        InvalideChantPartition(c.partition);
        MarqueDocumentModifie(doc, 0);
        RedessineFenetre(doc, 15);
        break;
    case 143: TourneDynamique(doc, k, position); break;
    case 144:
    case 145:
    case 146:
        MemoireSelection(c, false);
        ClicFX(doc, k, position);
        break;
    case 147:
        PrepareUndo(doc, 512, 76);
        SupprimeFXPortee(portee, c.r.indexObjetAttache);
        // Playback finds the marks in start order: keep that order.
        TrieMarquesEffets(c.partition);
        MarqueDocumentModifie(doc, 0);
        RedessineFenetre(doc, 15);
        break;
    case 148:
        if (FenetreEnModePage(doc))
            CreeObjetPageAuClic(doc, 0, LongPoint{c.point.h, c.point.v});
        else
            SetModePane(doc, kVuePage);
        break;
    case 149: case 150: case 151: case 152: OutilObjetPage(doc, c.point); break;
    case 153: SupprimeGroupeDocument(doc, c.r.partieGroupe); break;
    case 154: case 155: ClicGroupe(doc, portee, c.r.mesure, c.r.partieGroupe, c.point); break;
    default: break;
    }
}

void Dispatche(Clic &c, Boolean *suivi)
{
    PorteeHdl portee = c.r.portee;
    const uint32_t genre = c.r.genre;
    // Every kind below 9 and from 85 up needs no staff; the others do.
    if (!portee && genre >= 9 && genre < 85 && genre != 11 && genre != 12 && genre != 13 && genre != 14 &&
        genre != 15)
        return;
    // One answer per group of kinds.
    if (genre < 16)
        DispatcheFenetre(c, genre, suivi);
    else if (genre < 37)
        DispatcheOutils(c, genre);
    else if (genre < 85)
        DispatcheElements(c, genre);
    else if (genre < 116)
        DispatcheBandeauPortees(c, genre);
    else
        DispatcheObjetsAttaches(c, genre);
}

} // namespace

void ClicObjetPartition(SDoc *doc, Point point)
{
    Clic c = {};
    c.shift = IsShiftKeyDown();
    c.droit = BoutonDroitAuClic();
    c.clics = GetNbClics();
    c.point = point;
    SuspendRedessinPalettes();
    GrafPtr ancien;
    GetPort(&ancien);
    const int16_t resolution = GetResolution();
    SDoc *maitre = doc ? GetMasterPane(doc) : nullptr;
    Boolean suivi = false;
    if (doc) {
        SetPortDocument(doc);
        if (doc->partitionCourante)
            SetResolutionPartition(doc->partitionCourante);
        suivi = GetSuiviLecture(maitre);
        SetSuiviLecture(maitre, false);
    }
    c.doc = TesteClicPartition(doc, point, &c.r);
    c.partition = c.doc ? c.doc->partitionCourante : nullptr;
    const Boolean strict = Prefs.EditeMesureStrict;
    if (c.doc && c.partition) {
        ActivePane(c.doc);
        const int16_t jeton = HookDebutEditionObjet(c.partition, c.r.indexPage, nullptr);
        if (c.r.portee && (*c.r.portee)->type == kPorteeGraphique)
            Prefs.EditeMesureStrict = false;
        if (c.r.genre != 35 && c.r.genre != 36)
            AnnuleLienEnCours();
        Dispatche(c, &suivi);
        HookFinEditionObjet(jeton, 0);
    }
    Prefs.EditeMesureStrict = strict;
    MetAJourMenus();
    if (doc)
        SetSuiviLecture(maitre, suivi);
    SetResolution(resolution);
    _SetPort(ancien);
    ReprendRedessinPalettes();
    RedessineToutesPalettes();
}
