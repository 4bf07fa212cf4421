// The staff control column and its menu. Kinds without a fold button
// (lyrics-only and audio) and the drum grid shift the button numbers by
// one; the tempo staff has no column.
#include "BreDialogueLois.h"
#include "SSELINST.h"
#include "BreMixage.h"
#include "BoutonsPortee.h"
#include "BreMixageComplet.h"
#include "BreTypePortee.h"
#include "BreInterpretation.h"
#include "BreMenusPopup.h"
#include "BreModelesPortees.h"
#include "SMISEPAG.h"
#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "DialogueNumerosMesures.h"
#include "BreAlertes.h"
#include "BreClavierEtat.h"
#include "BreSelection.h"
#include "CourbesParamEdition.h"
#include "DialoguesNoms.h"
#include "BreNuances.h"
#include "CourbesParam.h"
#include "DialogueProprietesPortee.h"
#include "BreGroupesLies.h"
#include "BrePalettes.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "BrePlayKit.h"
#include "BreTablature.h"
#include "DialogueTablaturePortee.h"
#include "DialogueAffichagePortee.h"
#include "MenuItems.h"
#include "Menus.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "BreDocument.h"
#include "SensHampes.h"

#include <cstdio>
#include <cstring>

// Turns a click in a staff's control column into an action, and builds and runs the two pop-up
// menus opened from it. The height of the click gives a button position, CodeBoutonPortee maps it
// to a code for the staff's kind, and ExecuteBoutonPortee acts on that code. Menu choices are read
// back by item number, so the order in which items are appended must agree with the code that
// interprets the choice. A play change is set on one staff first and then copied to related staves
// by the Propage functions, which read the stored bytes. A static keeps the staff kind while the
// control menu is up, so that help requests can be redirected.
enum {
    kMenuControle = 301,
    kListeControle = 1006,
    kPremiereEntreeType = 16,
    kEntreeLecture = 1,
    kEntreeGroupe = 2,
    kEntreeNom = 3,
    kEntreeReglages = 4,
    kEntreeAnalyse = 5,
    kEntreeSelection = 6,
    kEntreeModeles = 7,
    kEntreeInstrument = 8,
    kEntreeCourbes = 9,
    kEntreeFusion = 11,
    kEntreeHampes = 12,
    kEntreeTablature = 13,
    kEntreeCouches = 14,
    kEntreeTypePortee = 15,
    kActionFusion = 30,
    kActionHampes = 68,
    kActionCouches = 101,
    kActionTablature = 106,
    kAideType2 = 313,
    kAideType3 = 315,
    kAideType7 = 314,
    kAideAutres = 312,
    kAideTempo = 301,
    kListeAffichageCourbes = 1138,
    kListeCommandesCourbes = 1139,
    kListeTypesCourbes = 1140,
    kListeCalquesInterpretation = 1210,
    kIconeCourbeActive = 452,
    kIconeCourbeEteinte = 451,
    kChaineCourbeEteinte = 473,
    kActionSupprimeCourbe = 152
};

// Kind of the staff whose control menu is up, -1 when none.
static int32_t sTypeMenu = -1;

static TypePortee Type(PorteeHdl portee) { return (*portee)->type; }

int16_t CodeBoutonPortee(PorteeHdl portee, int16_t bouton)
{
    if (!portee)
        return -1;
    const TypePortee t = Type(portee);
    // With no fold button the column starts at the menu: positions 0, 1, 2 give menu, play and
    // curves, and lower positions fall back to the menu.
    if (t == kPorteeParoles || t == kPortePisteAudio)
        return bouton > 2 ? (int16_t)kBoutonMenu : (int16_t)(bouton + 1);
    // Only the fold button is missing here, so the whole column moves up by one: position 3 is the
    // instrument button, code 4.
    if (t == kPorteeBatterie)
        return (int16_t)(bouton + 1);
    return bouton;
}

void ClicBoutonsPortee(SDoc *doc, Point point, int16_t indexPortee, int32_t)
{
    // Every step tolerates a missing document, score or staff, so a click on an index without a
    // staff ends here.
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = partition ? GetPortee(partition, indexPortee) : nullptr;
    if (!portee || Type(portee) == kPorteeAccords)
        return;
    Rect colonne;
    GetRectBoutonsPortee(doc, portee, 0, &colonne);
    // Rows are 24 or 12 units high by preference, and this must match the height at which the
    // column is drawn. With 24, a click 50 below the top is position 50 / 24 = 2: the play button
    // on a standard staff, the curves button on a drum grid.
    const int16_t taille = Prefs.IsIconeZoomPortee ? 24 : 12;
    const int32_t bouton = (point.v - colonne.top) / taille;
    if (bouton < 0)
        return;
    ExecuteBoutonPortee(doc, point, indexPortee, (int16_t)bouton);
}

// The player's copy follows the new switch: a copy cleared by the play
// range and then inverted would make a switched-off staff sound.
static void DonneLecture(PorteeHdl portee, uint8_t valeur)
{
    (*portee)->lectureActive = valeur;
    (*portee)->audible = valeur;
}

// Flips the switch, then passes it on to the linked staves. The order matters, because
// PropageLectureLiees copies the values it finds stored in this staff.
static void InverseLecture(PartitionHdl partition, PorteeHdl portee)
{
    DonneLecture(portee, (uint8_t)!(*portee)->lectureActive);
    PropageLectureLiees(partition, portee);
}

// The play button. Without Shift the staves drawn in this staff's band
// follow it; Shift gives its new value to every staff that takes part in
// playback, each with its linked staves.
static void BasculeLectureBouton(SDoc *doc, PartitionHdl partition, PorteeHdl portee)
{
    InverseLecture(partition, portee);
    if (!GetEtatShift()) {
        PropageLectureSuivantes(partition, portee);
        RedessineBoutonsPortee(doc, portee);
    } else {
        RedessineBoutonsPortee(doc, portee);
        // Read after the inversion, so the others receive the new value and are not each inverted:
        // staves that were on and off before all end up equal.
        const uint8_t valeur = (*portee)->lectureActive;
        for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
            PorteeHdl p = GetPortee(partition, s);
            // The clicked staff already has its value, and staves that take no part in playback
            // keep theirs unless they are linked to one that does.
            if (!p || p == portee || !PorteeJouable(p))
                continue;
            DonneLecture(p, valeur);
            PropageLectureLiees(partition, p);
            RedessineBoutonsPortee(doc, p);
        }
    }
    RafraichitMixage();
    MetAJourFenetreDocument(doc, 1);
}

// Shift on the curves button: the band settings go to every staff of the
// selected staff range that shows its curves controls (every staff when no
// range is selected).
static void CopieCourbesPlage(PartitionHdl partition, PorteeHdl modele)
{
    // The selection's top and bottom serve as the first and last staff index, both included: 2 and
    // 4 cover staves 2, 3 and 4. A negative top or a bottom above it means no range.
    int32_t premiere = (*partition)->selection.top, derniere = (*partition)->selection.bottom;
    if (premiere < 0 || derniere < premiere) {
        premiere = 0;
        derniere = (*partition)->nbPortees - 1;
    }
    // The second test clips a range that reaches past the last staff.
    for (int32_t s = premiere; s <= derniere && s < (*partition)->nbPortees; s++) {
        PorteeHdl p = GetPortee(partition, (int16_t)s);
        if (!p || p == modele || (*p)->NiveauControles <= 1)
            continue;
        (*p)->ModeCourbes = (*modele)->ModeCourbes;
        (*p)->codeCourbeAffichee = (*modele)->codeCourbeAffichee;
    }
}

void PropageLectureLiees(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return;
    const uint8_t valeur = (*portee)->lectureActive;
    // The audible byte may be off while the switch is on, and linked staves then copy that; with
    // the switch off they get 0 whatever this staff's byte holds.
    const uint8_t copie = valeur ? (*portee)->audible : 0;
    const int16_t index = GetIndexPortee(partition, portee);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = GetPortee(partition, s);
        if (!p || p == portee)
            continue;
        // Only staves that refer directly to this one are reached. A staff linked to one of those
        // is not followed further.
        const uint32_t lien = (*p)->dependance;
        if ((lien == 4 || lien == 6 || lien == 8) && (*p)->porteeReference == index) {
            (*p)->lectureActive = valeur;
            (*p)->audible = copie;
        }
    }
}

void PropageLectureSuivantes(PartitionHdl partition, PorteeHdl portee)
{
    if (!partition || !portee)
        return;
    const uint8_t valeur = (*portee)->lectureActive, copie = (*portee)->audible;
    // The walk ends at the first staff that does not continue the band, so staves beyond it are
    // untouched even if a later one continues another band.
    for (PorteeHdl p = GetPorteeSuivante(portee); p && GetSuiteBandePortee(p); p = GetPorteeSuivante(p)) {
        // Skipped without ending the walk: staves after it in the same band still receive the
        // values.
        if (Type(p) == kPorteeAccords)
            continue;
        (*p)->lectureActive = valeur;
        (*p)->audible = copie;
    }
}

void PropageLectureGroupe(PartitionHdl, PorteeHdl portee)
{
    PorteeHdl tete = portee ? GetTetePorteeGroupe(portee) : nullptr;
    if (!tete)
        return;
    // The head's switch is the source, whichever member was passed in, and only the switch is
    // written, not the audible byte.
    const uint8_t valeur = (*tete)->lectureActive;
    for (PorteeHdl p = GetPorteeSuivanteGroupe(tete); p; p = GetPorteeSuivanteGroupe(p))
        (*p)->lectureActive = valeur;
}

void BasculeCouchesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    Boolean toutes = true;
    for (uint8_t c : (*portee)->couchesDessinees)
        if (!c)
            toutes = false;
    // The size is that of the array member, so all flags are written at once. Flags 1 1 0 1 1 1 1
    // become all 1, and the next call makes them all 0. Writing 1 by bytes works only while each
    // flag is one byte wide.
    memset((*portee)->couchesDessinees, toutes ? 0 : 1, sizeof(*portee)->couchesDessinees);
}

static void Modifie(SDoc *doc)
{
    if (doc)
        doc->modifie = 1;
}

void ExecuteBoutonPortee(SDoc *doc, Point point, int16_t indexPortee, int16_t bouton)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = partition ? GetPortee(partition, indexPortee) : nullptr;
    if (!portee)
        return;
    const int16_t code = CodeBoutonPortee(portee, bouton);
    // The control level gates the lower buttons: instrument from 2, notation from 4, rules and
    // display only at 5. A click on a button above the staff's level does nothing; it does not
    // open the menu instead.
    const int16_t niveau = (*portee)->NiveauControles;
    switch (code) {
    case kBoutonPliage:
        (*portee)->etatPliage = (*portee)->etatPliage ? 0 : 1;
        // The button shows its new state at once, where it stands (a staff
        // keeps its top row folded); then the staves below move, and the
        // whole pane, control columns included, is drawn again with the
        // new heights.
        RedessineBoutonsPortee(doc, portee);
        CalculeRectsPortees(doc);
        {
            // The content rectangle has wider fields than a Rect, hence the conversion of each
            // side.
            const LongRect &c = doc->rectContenu;
            const Rect pane = {(int16_t)c.top, (int16_t)c.left, (int16_t)c.bottom, (int16_t)c.right};
            InvalideRectDocument(doc, &pane);
        }
        break;
    case kBoutonLecture:
        BasculeLectureBouton(doc, partition, portee);
        break;
    case kBoutonCourbes:
        if (MenuCourbesPortee(portee, point)) {
            // Display mode 1 has its curves recomputed before the redraws below, so that they show
            // current values.
            if ((*portee)->ModeCourbes == 1)
                RecalculeCourbesNuances(partition);
            RedessineBoutonsPortee(doc, portee);
            // Copied after the menu has stored its choice in this staff, since the copy takes the
            // mode and the shown curve from it.
            if (GetEtatShift())
                CopieCourbesPlage(partition, portee);
            MetAJourFenetreDocument(doc, 1);
        }
        break;
    case kBoutonInstrument:
        if (niveau >= 2 && DialogueChoixInstrument(doc, portee, 0, 0, nullptr))
            Modifie(doc);
        break;
    case kBoutonNotation:
        if (niveau >= 4 && DialogueTablaturePortee(doc, portee)) {
            Modifie(doc);
            MetAJourFenetreDocument(doc, 1);
        }
        break;
    case kBoutonLois:
        if (niveau == 5)
            DialogueLois(doc, portee);
        break;
    case kBoutonAffichage:
        if (niveau == 5 && DialogueAffichagePortee(portee))
            MetAJourFenetreDocument(doc, 1);
        break;
    // On a drum grid, position 7 becomes code 8 and also arrives here.
    default: // the menu button, and anything below the last button
        MenuControlePortee(doc, portee, point);
        break;
    }
}

// Appends string n of the control list and then sets its state. The item must exist before it can
// be checked or disabled, so its number is taken from the count after the append.
static void Entree(MenuHandle menu, int16_t n, Boolean actif, Boolean coche)
{
    AppendMenuItemUTF(menu, GetIndChaineUTF(kListeControle, n));
    const int16_t item = CountMItems(menu);
    if (coche)
        CheckItem(menu, item, true);
    if (!actif)
        DisableItem(menu, item);
}

void RemplitMenuControlePortee(PorteeHdl portee, MenuHandle menu)
{
    if (!portee || !menu)
        return;
    const TypePortee t = Type(portee);
    const Boolean sansNotes = t == kPorteeParoles || t == kPorteeAccords || t == kPortePisteAudio;
    // Merging rests and recomputing stems are refused for these kinds as well as for those without
    // notes.
    const Boolean sansEdition = sansNotes || t == kPorteeBatterie || t == kPorteeGregorienne || t == kPorteeGraphique;
    TablaturePorteeHdl tab = GetTablaturePortee(portee);
    // A tablature staff that shows neither numbers nor notation has no
    // stems to recompute.
    const Boolean sansAffichage = t == kPorteeTablature && tab && !((*tab)->options & 3);
    // The same test as in BasculeCouchesPortee, so a check mark means that choosing the entry will
    // turn all layers off.
    Boolean toutes = true;
    for (uint8_t c : (*portee)->couchesDessinees)
        if (!c)
            toutes = false;
    Entree(menu, 1, true, (*portee)->lectureActive != 0);
    Entree(menu, 2, true, false);
    Entree(menu, 3, true, false);
    Entree(menu, 4, t != kPorteeParoles, false);
    Entree(menu, 5, false, (*portee)->AnalyseAccords != 0);
    Entree(menu, 6, true, false);
    Entree(menu, 7, t != kPorteeAccords, false);
    Entree(menu, 8, !sansNotes, false);
    Entree(menu, 9, !sansNotes, (*portee)->ModeCourbes == 1);
    // The separator is item 10 and has to stay: it keeps the entries after it on the numbers 11 to
    // 15 that ExecuteEntreeControlePortee expects.
    AppendMenuItemUTF(menu, "-");
    DisableItem(menu, CountMItems(menu));
    Entree(menu, 11, !sansEdition, false);
    Entree(menu, 12, !sansEdition && !sansAffichage, false);
    // Available only when the staff has tablature data, and checked while it is displayed as
    // tablature.
    Entree(menu, 13, tab != nullptr, t == kPorteeTablature);
    Entree(menu, 14, true, toutes);
    Entree(menu, kEntreeTypePortee, t != kPorteeAccords, false);
}

// The number of kind entries must be the one counted when this menu was filled, because the
// position of the driver's entries is derived from it.
void ExecuteEntreeControlePortee(SDoc *doc, PorteeHdl portee, int16_t entree, int16_t nbEntreesType)
{
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    switch (entree) {
    case kEntreeLecture:
        InverseLecture(partition, portee);
        PropageLectureGroupe(partition, portee);
        RedessineBoutonsPortee(doc, portee);
        RafraichitMixage();
        MetAJourFenetreDocument(doc, 1);
        return;
    case kEntreeGroupe: {
        // The names dialog opens on the group's head, or on the staff itself when it has none.
        PorteeHdl tete = GetTetePorteeGroupe(portee);
        DialogueNomsPortee(doc, tete ? tete : portee);
        return;
    }
    case kEntreeSelection:
        if (partition) {
            SelectionnePorteeEntiere(partition, GetIndexPortee(partition, portee));
            MetAJourFenetreDocument(doc, 15);
        }
        return;
    case kEntreeTablature:
        if (!GetTablaturePortee(portee))
            return;
        // Undo is prepared before the change, here and in the entries below, so that it captures
        // the state to return to.
        PrepareUndoPortee(portee, kActionTablature);
        // Passes the wanted state, the opposite of the current one: a staff now shown as tablature
        // gets false.
        BasculeAffichageTablature(portee, (*portee)->type != kPorteeTablature);
        Modifie(doc);
        return;
    case kEntreeNom:
        if (AppliqueReglagesPortee(doc, portee))
            ReorganiseMiseEnPage(doc, 1, 0);
        return;
    case kEntreeReglages:
        DialogueParametresPortee(doc, portee, false);
        return;
    case kEntreeModeles:
        DialogueModeles(doc, portee);
        return;
    case kEntreeInstrument:
        if (DialogueChoixInstrument(doc, portee, 0, 0, nullptr))
            Modifie(doc);
        return;
    // A toggle between modes 1 and 0; from mode 2 it goes to 1.
    case kEntreeCourbes:
        (*portee)->ModeCourbes = (*portee)->ModeCourbes == 1 ? 0 : 1;
        MetAJourFenetreDocument(doc, 1);
        return;
    case kEntreeHampes:
        PrepareUndoPortee(portee, kActionHampes);
        CalculeSensHampesPortee(portee);
        Modifie(doc);
        MetAJourFenetreDocument(doc, 1);
        return;
    case kEntreeFusion:
        PrepareUndoPortee(portee, kActionFusion);
        FusionneSilencesPortee(portee);
        Modifie(doc);
        MetAJourFenetreDocument(doc, 1);
        return;
    case kEntreeTypePortee:
        // A staff of another kind may keep its mixer values itself (an
        // audio track): the full mixer is laid out again.
        if (DialogueTypePortee(doc, portee))
            RecalculeMixageComplet();
        return;
    case kEntreeCouches:
        PrepareUndoPortee(portee, kActionCouches);
        BasculeCouchesPortee(portee);
        MetAJourFenetreDocument(doc, 1);
        Modifie(doc);
        return;
    default:
        break;
    }
    // One extra place is for the separator. With 3 kind entries, 16 to 18 are the kind's, 19 the
    // separator and 20 the driver's first, handed over as item 1.
    const int16_t premierDriver = (int16_t)(kPremiereEntreeType + nbEntreesType + 1);
    if (entree >= premierDriver) {
        if ((*portee)->lecteur.driver.ChoixMenuSortie)
            (*portee)->lecteur.driver.ChoixMenuSortie(&(*portee)->lecteur, (int16_t)(entree - premierDriver + 1));
        return;
    }
    // The kind's handler also counts from 1, so entry 16 is its item 1. The window is redrawn only
    // when the handler returns true.
    if (entree >= kPremiereEntreeType && entree < kPremiereEntreeType + nbEntreesType) {
        if ((*portee)->procs.ExecuteItemMenu &&
            (*portee)->procs.ExecuteItemMenu(portee, (int16_t)(entree - kPremiereEntreeType + 1)))
            MetAJourFenetreDocument(doc, 15);
    }
}

void MenuControlePortee(SDoc *doc, PorteeHdl portee, Point point)
{
    if (!portee || !(*portee)->procs.AjouteItemsMenu)
        return;
    // The menu is anchored to a rectangle one unit wide and high at the click.
    Rect ancre = {point.v, point.h, (int16_t)(point.v + 1), (int16_t)(point.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuControle);
    if (!menu)
        return;
    // A read-only document gets no menu; the one just created has to be disposed of before
    // leaving.
    if (doc && doc->modeDocument == kModeDocumentLectureSeule) {
        DisposeMenuTemporaire(menu);
        return;
    }
    RemplitMenuControlePortee(portee, menu);
    // The difference in item count around the kind's call tells how many entries it added, which
    // is needed later to tell them from the driver's.
    const int16_t avant = CountMItems(menu);
    (*portee)->procs.AjouteItemsMenu(portee, (Handle)menu);
    const int16_t nbType = (int16_t)(CountMItems(menu) - avant);
    LecteurPortee *lecteur = &(*portee)->lecteur;
    if (lecteur->driver.AjouteMenuSortie) {
        // The driver's entries follow a separator, only when it has any:
        // a scratch menu tells.
        MenuHandle essai = NewMenu(0, "");
        lecteur->driver.AjouteMenuSortie(lecteur, (Handle)essai);
        const Boolean entrees = essai && CountMItems(essai) > 0;
        if (essai)
            DisposeMenu(essai);
        if (entrees) {
            AppendMenuItemUTF(menu, "-");
            DisableItem(menu, CountMItems(menu));
            lecteur->driver.AjouteMenuSortie(lecteur, (Handle)menu);
        }
    }
    // Set only around the pop-up, so that AideItemMenuPortee leaves help requests alone at other
    // times.
    sTypeMenu = (int32_t)Type(portee);
    const int16_t choix = PopupMenuSouris(menu, 0);
    sTypeMenu = -1;
    // The choice is a plain number, so the menu can go before the entry runs, which may open a
    // dialog.
    DisposeMenuTemporaire(menu);
    if (choix > 0)
        ExecuteEntreeControlePortee(doc, portee, choix, nbType);
}

// The curve type that string k of list 1140 names; 0 when none does.
static uint32_t CodeItemCourbe(int16_t k)
{
    // Both the list and the index must match, as the table may name a curve from a different list.
    for (int16_t r = 0; r < kNbTypesCourbes; r++)
        if (kTypesCourbes[r].listeNom == kListeTypesCourbes && kTypesCourbes[r].indexNom == k)
            return kTypesCourbes[r].code;
    return 0;
}

static void AjouteListe(MenuHandle menu, int16_t liste, int16_t nb)
{
    for (int16_t k = 1; k <= nb; k++)
        AppendMenuItemUTF(menu, GetIndChaineUTF(liste, k));
}

Boolean MenuCourbesPortee(PorteeHdl portee, Point point)
{
    if (!portee)
        return false;
    Rect ancre = {point.v, point.h, (int16_t)(point.v + 1), (int16_t)(point.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kListeAffichageCourbes);
    if (!menu)
        return false;
    const int16_t nbAffichage = GetNbChainesSTR(kListeAffichageCourbes);
    const int16_t nbTypes = GetNbChainesSTR(kListeTypesCourbes);
    const int16_t nbCommandes = GetNbChainesSTR(kListeCommandesCourbes);
    // Item order is display modes, separator, curve types, separator, commands. With 3 modes and
    // 10 types, the types are items 5 to 14 and the commands start at 16.
    const int16_t premierType = (int16_t)(nbAffichage + 2), premiereCommande = (int16_t)(premierType + nbTypes + 1);
    const uint32_t montree = (*portee)->codeCourbeAffichee;
    const TypePortee t = Type(portee);

    AjouteListe(menu, kListeAffichageCourbes, nbAffichage);
    AppendMenuItemUTF(menu, "-");
    DisableItem(menu, CountMItems(menu));
    for (int16_t k = 1; k <= nbTypes; k++) {
        const uint32_t code = CodeItemCourbe(k);
        char texte[256];
        snprintf(texte, sizeof texte, "%s", GetIndChaineUTF(kListeTypesCourbes, k));
        // Three states result: no points, no icon; points and active, the active icon; points but
        // switched off, the other icon and a suffix on the name.
        const Boolean points = code != 0 && CourbeAPoints(portee, code);
        const Boolean active = points && CourbeActive(portee, code);
        if (points && !active)
            snprintf(texte + strlen(texte), sizeof texte - strlen(texte), "%s", GetChaineApp(kChaineCourbeEteinte));
        AppendMenuItemUTF(menu, texte);
        const int16_t item = CountMItems(menu);
        if (points)
            SetItemIcon(menu, item, active ? kIconeCourbeActive : kIconeCourbeEteinte);
        // The test for 0 matters: when no curve is shown, every string without a curve type would
        // otherwise match and be checked.
        if (code != 0 && code == montree)
            CheckItem(menu, item, true);
    }
    AppendMenuItemUTF(menu, "-");
    DisableItem(menu, CountMItems(menu));
    AjouteListe(menu, kListeCommandesCourbes, nbCommandes);

    // Mode 1 is item 2 and mode 2 is item 3, the same mapping that the choice below applies in
    // reverse.
    if ((*portee)->ModeCourbes == 1 || (*portee)->ModeCourbes == 2)
        CheckItem(menu, (*portee)->ModeCourbes == 1 ? 2 : 3, true);
    if (t == kPortePisteAudio) {
        DisableItem(menu, 3);
        DisableItem(menu, (int16_t)(premierType + 2));
    } else if (t == kPorteeGraphique)
        DisableItem(menu, 3);
    const int16_t indexMontree = montree ? ChercheCourbeParam(portee, montree) : (int16_t)-1;
    if (!montree)
        DisableItem(menu, (int16_t)(premiereCommande + 2));
    if (!montree || !CourbeAPoints(portee, montree))
        DisableItem(menu, (int16_t)(premiereCommande + 3));

    // The interpretation strips share the staff's band with the curves.
    AppendMenuItemUTF(menu, "-");
    DisableItem(menu, CountMItems(menu));
    // Counted from the menu itself, after the separator, so the two strip entries are found
    // whatever the lengths of the lists above.
    const int16_t premierCalque = (int16_t)(CountMItems(menu) + 1);
    for (int16_t k = 1; k <= 2; k++) {
        AppendMenuItemUTF(menu, GetIndChaineUTF(kListeCalquesInterpretation, k));
        if (GetCalqueEditionPortee(portee) == k)
            CheckItem(menu, CountMItems(menu), true);
        if (t == kPortePisteAudio || t == kPorteeGraphique)
            DisableItem(menu, CountMItems(menu));
    }

    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    // A dismissed menu changes nothing in the staff and tells the caller not to redraw.
    if (choix <= 0)
        return false;
    // The strips come last in the menu, so they are tested first with a lower bound alone.
    if (choix >= premierCalque) {
        const int16_t calque = (int16_t)(choix - premierCalque + 1);
        // Choosing the strip already checked passes 0 and puts it away.
        SetAffichageInterpretationPortee(nullptr, portee, GetCalqueEditionPortee(portee) == calque ? 0 : calque);
        // An open strip takes the place of the shown curve; when the strip was just closed, the
        // curve code is left as it is.
        if (GetCalqueEditionPortee(portee))
            (*portee)->codeCourbeAffichee = 0;
        return true;
    }
    (*portee)->affichageInterpretation = 0;
    // Item 2 stores mode 1, item 3 mode 2 and any other display item mode 0. No single curve stays
    // shown in these modes.
    if (choix <= nbAffichage) {
        (*portee)->codeCourbeAffichee = 0;
        (*portee)->ModeCourbes = choix == 2 ? 1 : (choix == 3 ? 2 : 0);
        return true;
    }
    (*portee)->ModeCourbes = 0;
    // The item's place in the block leads back to the string: with types from item 5, choice 7 is
    // string 3, whose code is stored.
    if (choix >= premierType && choix < premierType + nbTypes) {
        (*portee)->codeCourbeAffichee = CodeItemCourbe((int16_t)(choix - premierType + 1));
        return true;
    }
    // Commands are numbered from 1: with the first at item 16, choice 18 gives 18 - 16 + 1 = 3,
    // the deletion.
    switch (choix - premiereCommande + 1) {
    case 1:
        DialogueTypesCourbes(portee);
        break;
    case 2:
        if (montree)
            DialogueTransformeCourbe(portee, montree);
        break;
    case 3:
        // The index was looked up before the menu opened and is negative when the shown curve was
        // not found; then there is nothing to delete and no undo is prepared.
        if (indexMontree >= 0) {
            PrepareUndoPortee(portee, kActionSupprimeCourbe);
            SupprimeCourbeParam(portee, indexMontree);
            // No document is passed to this function, so the modified mark is reached through the
            // staff's score, either of which may be absent.
            PartitionHdl partition = (*portee)->partition;
            if (partition && (*partition)->document)
                (*partition)->document->modifie = 1;
        }
        break;
    case 4:
        ActiveCourbesParam(portee, true);
        break;
    case 5:
        ActiveCourbesParam(portee, false);
        break;
    default:
        break;
    }
    // Also true when a command's dialog changed nothing: the mode and strip settings were already
    // reset above, so the caller has to redraw.
    return true;
}

void AideItemMenuPortee(int16_t *liste, int16_t *item)
{
    // Fixed entries, below 16, keep the list and item that were passed in.
    if (sTypeMenu < 0 || !liste || !item || *item < kPremiereEntreeType)
        return;
    switch (sTypeMenu) {
    case kPorteeBatterie:
        *liste = kAideType2;
        break;
    case kPorteeParoles:
        *liste = kAideType3;
        break;
    case kPorteeTablature:
        *liste = kAideType7;
        break;
    // This kind changes the list only and returns before the renumbering. For the others the item
    // becomes an offset from 0, so entry 18 is reported as 2.
    case kPorteeAccords:
        *liste = kAideTempo;
        return;
    default:
        *liste = kAideAutres;
        break;
    }
    *item = (int16_t)(*item - kPremiereEntreeType);
}
