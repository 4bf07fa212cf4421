// Linked group commands (see GroupesLiesCommandes.h). A group is a run of
// staves whose link byte joins each to the next; each member is active
// (role 2, shown and edited) or inactive (role 1).
#include "GroupesLiesCommandes.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BreMenusPopup.h"
#include "Memory.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreDivers.h"
#include "BreGroupesLies.h"
#include "BrePlayKit.h"
#include "BreScrap.h"
#include "BrePalettes.h"
#include "BreDocument.h"
#include "BreChaines.h"
#include "TeloTypes.h"
#include "Windows.h"
#include "ColorManager.h"
#include "GrilleTemps.h"
#include "BreLiaison.h"
#include "GroupesPortees.h"
#include "VuesDocument.h"
#include "MenuItems.h"
#include "Menus.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Offscreen.h"
#include "PlacementPortee.h"
#include "Portees.h"
#include "PreferencesGenerales.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SGRAPHIX.h"
#include "SPOSITIO.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Scrap.h"
#include "TextesPortee.h"
#include "TypesPortees.h"

#include <cstdio>
#include <cstring>

namespace {

const int32_t kMasqueLien = 512;
// Contains the linking bit 512 (0x200) together with 0x40000, which the removal mask below leaves
// out.
const int32_t kMasqueAjout = 0x40200;
const int32_t kMasqueSuppression = (int32_t)0xFFFBFFF7;
enum {
    kActionLie = 120,
    kActionDelie = 121,
    kActionSupprime = 174,
    kActionFusionne = 188,
    kActionAjoute = 220,
    kActionDuplique = 221
};
enum {
    kChaineTousMembres = 2,
    kChaineQuestionLien = 400,
    kChaineAjoute = 545,
    kChaineNomMembre = 546,
    kChaineSupprimeActives = 549,
    kChaineLieSuivante = 626,
    kChaineDelie = 627,
    kChaineDuplique = 628,
    kChaineFusionne = 633,
    kChaineQuestionVide = 719
};
const TypePortee kTypeBatterie = (TypePortee)4;
const TypePortee kTypeAudio = (TypePortee)10;
const TypePortee kTypeTexte = (TypePortee)11;

// The view position remembered across a command: a staff and a time.
int16_t sPorteeVue = -1;
// There is one slot for the whole module, so a save and its restore must not be nested. A negative
// value in either variable means that there is nowhere to return to.
int32_t sPositionVue = -1;

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

SDoc *DocumentDe(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

// Gives null outside the range, so callers can ask for the neighbour at index - 1 or index + 1
// without testing the ends. The score itself must not be null.
PorteeHdl PorteeA(PartitionHdl p, int16_t i) { return i >= 0 && i < (*p)->nbPortees ? (*p)->portees[i] : nullptr; }

void RecalculeMetriques(PorteeHdl portee)
{
    CalculeMetriquesEcranPortee(portee);
    AjusteHauteurMinimalePortee(portee);
}

void Redessine(SDoc *doc)
{
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 0);
}

// Records equal in count and pair by pair.
Boolean MemesMesures(PorteeHdl a, PorteeHdl b)
{
    // Both staves should have been simplified beforehand; otherwise two staves that read alike
    // could differ in their number of records.
    if ((*a)->nbMesuresPortee != (*b)->nbMesuresPortee)
        return false;
    for (int16_t k = 0; k < (*a)->nbMesuresPortee; k++)
        if (!CompareMesuresPortee(&((const MesurePortee *)*(*a)->mesuresPortee)[k],
                                  &((const MesurePortee *)*(*b)->mesuresPortee)[k]))
            return false;
    return true;
}

// The staff takes a copy of the head's bar records (without their marks).
void CopieMesuresTete(PorteeHdl tete, PorteeHdl portee)
{
    // The copy is made before the staff's own records are freed, so a failed copy leaves the staff
    // as it was. A null copy is accepted only when the head has no records either.
    Handle copie = DupliqueMesuresPortee(tete, false);
    if (!copie && (*tete)->mesuresPortee)
        return;
    LibereMesuresPortee(portee);
    (*portee)->mesuresPortee = copie;
    (*portee)->nbMesuresPortee = (*tete)->nbMesuresPortee;
    (*portee)->cacheMesure = -1;
}

// Nothing a user made: no texts, graphic objects, diagrams or dynamics, not
// an audio staff, and no note.
Boolean EstPorteeVide(PorteeHdl portee)
{
    const Portee *p = *portee;
    if (p->nbTextes > 0 || p->nbObjetsGraphiques > 0 || p->nbDiagrammes > 0 || p->nbNuances > 0 ||
        p->type == kTypeAudio)
        return false;
    // A negative pitch does not count as a note, so a staff filled with such elements is still
    // empty.
    for (int32_t i = 0; i < p->nbElements; i++)
        if (((const EltPortee *)*p->elements)[i].hauteur >= 0)
            return false;
    return true;
}

void LibereListe(Handle *h, int16_t *nb)
{
    DisposeHandleMem(*h);
    *h = nullptr;
    *nb = 0;
}

// Empties a new copy: its elements and everything attached to it.
void VideCopie(PorteeHdl portee)
{
    // The staff is dereferenced only after this call, so the pointer below reflects its state once
    // the elements are gone.
    VidePortee(portee);
    Portee *p = *portee;
    // Each text owns a block of its own, which must be freed while the list that points to it
    // still exists.
    if (p->textes)
        for (int16_t k = 0; k < p->nbTextes; k++)
            DisposeHandleMem(((TextePortee *)*p->textes)[k].texte);
    LibereListe(&(*portee)->textes, &(*portee)->nbTextes);
    DisposeGraphiquesPortee(portee);
    LibereListe(&(*portee)->diagrammes, &(*portee)->nbDiagrammes);
    LibereListe(&(*portee)->nuances, &(*portee)->nbNuances);
    LibereListe(&(*portee)->marquesEffets, &(*portee)->nbMarquesEffets);
}

// One member made the only active staff (when shown); the others inactive.
void ActiveMembre(PartitionHdl p, int16_t tete, int16_t fin, int16_t choisi)
{
    // Goes over the whole range, so an earlier choice is always cleared. If the chosen staff is
    // hidden, or lies outside the range, no member ends up active.
    for (int16_t k = tete; k <= fin; k++) {
        PorteeHdl s = PorteeA(p, k);
        if (s)
            (*s)->roleGroupe = (k == choisi && (*s)->visible) ? kRoleActif : kRoleInactif;
    }
}

// Copies the whole of one staff onto another through the clipboard.
void CopieSurPortee(PartitionHdl p, int16_t source, int16_t cible)
{
    // The start of the bar just past the last one is the end of the score, so the selection covers
    // its full length. Both the clipboard and the selection are overwritten, and the paste follows
    // the current copy mode; saving any of these is up to the caller.
    const uint32_t fin = GetDebutMesure(p, (*p)->nbMesures);
    (*p)->selection = {0, (int32_t)fin, source, source};
    CopieSelection(p);
    (*p)->selection = {0, (int32_t)fin, cible, cible};
    ColleSelection(p, 0);
}

} // namespace

void NomMembreGroupe(const char *nomTete, int32_t n, char *nom, size_t taille)
{
    const char *format = GetChaineApp(kChaineNomMembre);
    // The kit's text is a format: accept it only with one %s then one %d.
    const char *s = format ? strstr(format, "%s") : nullptr;
    // The search starts after the %s, so a text with the two in the other order finds no %d and is
    // refused.
    const char *d = s ? strstr(s + 2, "%d") : nullptr;
    int conversions = 0;
    for (const char *c = format; c && *c; c++)
        if (*c == '%') {
            // A doubled %% is literal text and is stepped over whole. Any other % counts, so "%s
            // %d %s" gives 3 and is refused, as snprintf would read an argument that was not
            // passed.
            if (c[1] == '%')
                c++;
            else
                conversions++;
        }
    if (!s || !d || conversions != 2)
        format = "%s %d";
    // With the fallback format, the name Piano and number 3 give "Piano 3". The result is cut to
    // the buffer size, and a null head name counts as empty.
    snprintf(nom, taille, format, nomTete ? nomTete : "", (int)n);
}

void MemorisePositionVue(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return;
    Rect r;
    GetRectFenetreDocument(doc, &r);
    // The middle of the window is kept as a staff and a musical time rather than as a layout x,
    // since the command that follows may shift the layout.
    const Point centre = {(int16_t)((r.top + r.bottom) / 2), (int16_t)((r.left + r.right) / 2)};
    LongPoint position = {0, 0};
    sPorteeVue = PointFenetreVersPosition(doc, centre, &position, false);
    sPositionVue = PositionXVersTemps(doc->partitionCourante, position.h);
}

void RestaurePositionVue(SDoc *doc)
{
    if (sPorteeVue >= 0 && sPositionVue >= 0)
        DefileVersObjet(doc, sPorteeVue, (uint32_t)sPositionVue);
}

void LiePorteesSelectionnees(SDoc *doc, Boolean annulation)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || (*p)->selection.top < 0)
        return;
    int16_t f = (int16_t)(*p)->selection.top;
    int16_t l = (int16_t)(*p)->selection.bottom;
    // The range is cut to the staves that exist before it is used as an index below.
    if (l >= (*p)->nbPortees)
        l = (int16_t)((*p)->nbPortees - 1);
    // A drum staff cannot be a member: it goes after the group.
    for (int16_t k = f; k <= l;) {
        PorteeHdl s = PorteeA(p, k);
        if (s && (*s)->type == kTypeBatterie) {
            // The drum staff goes to the end of the range, which then shrinks by one. k stays put
            // because the next staff has slid into its place: with staves 2 to 5 and a drum at 3,
            // it moves to 5, the range becomes 2 to 4 and index 3 is examined again.
            DeplacePortee(p, s, l);
            l--;
            (*p)->selection.bottom = l;
        } else {
            k++;
        }
    }
    // A group needs at least two staves once the drums are out.
    if (l <= f)
        return;
    Boolean unite = false;
    // The result tells whether a unit was really opened; it decides below how a refused link is
    // taken back.
    if (annulation)
        unite = PrepareUndo(doc, kMasqueLien, kActionLie);
    // What the staves were, to undo by hand when there is no unit.
    uint8_t liens[2][512];
    const int16_t nb = (int16_t)(l - f + 1 > 256 ? 256 : l - f + 1);
    for (int16_t k = 0; k < nb; k++) {
        liens[0][k] = (*PorteeA(p, (int16_t)(f + k)))->lienGroupe;
        liens[1][k] = (uint8_t)(*PorteeA(p, (int16_t)(f + k)))->roleGroupe;
    }
    PorteeHdl tete = PorteeA(p, f);
    Boolean differentes = false;
    int16_t lies = 0;
    for (int16_t k = f; k <= l; k++) {
        PorteeHdl s = PorteeA(p, k);
        // Simplified before the comparison with the head, so that redundant records do not make
        // two matching staves look different.
        SimplifieMesuresPortee(s);
        if (k == f && f == (*p)->nbPortees - 1)
            continue;
        (*s)->roleGroupe = kRoleActif;
        (*s)->lienGroupe = k == l ? 0 : 1;
        lies++;
        // The differences matter only when the head is not a text staff, since a text head hands
        // its records to the members without asking.
        if (k > f && (*tete)->type != kTypeTexte && !MemesMesures(tete, s))
            differentes = true;
    }
    // Takes the links back when the user refuses. With an undo unit the whole action is undone;
    // otherwise the saved link bytes and roles are put back by hand.
    auto defait = [&]() {
        if (unite) {
            AnnuleDerniereAction(doc);
            return;
        }
        for (int16_t k = 0; k < nb; k++) {
            (*PorteeA(p, (int16_t)(f + k)))->lienGroupe = liens[0][k];
            (*PorteeA(p, (int16_t)(f + k)))->roleGroupe = liens[1][k];
        }
    };
    if (lies < 2) {
        defait();
        return;
    }
    // Saved before types and records change, as the layout it is measured on is about to be
    // replaced.
    MemorisePositionVue(doc);
    if ((*tete)->type == kTypeTexte) {
        // Under a text head every other member becomes a text staff and takes the head's count and
        // bar records. Its element list is rebuilt afterwards, so that it follows those new
        // records, unless etendueActive is set.
        for (int16_t k = (int16_t)(f + 1); k <= l; k++) {
            PorteeHdl s = PorteeA(p, k);
            if ((*s)->type != kTypeTexte)
                InstalleTypePortee(s, kTypeTexte);
            (*s)->compte = (*tete)->compte;
            CopieMesuresTete(tete, s);
            if (!(*s)->etendueActive)
                ReconstruitListeElements(s, false);
        }
    } else if (differentes) {
        // Members of a group share the head's bar records, so linking overwrites those of the
        // others. The user is asked first, and a refusal removes the links just made.
        if (!RapportQuestion(true, GetChaineApp(kChaineQuestionLien))) {
            defait();
            return;
        }
        for (int16_t k = (int16_t)(f + 1); k <= l; k++) {
            PorteeHdl s = PorteeA(p, k);
            // A text staff cannot stay one under a head of another type, so it takes the head's
            // type before receiving the records.
            if ((*s)->type == kTypeTexte)
                InstalleTypePortee(s, (*tete)->type);
            CopieMesuresTete(tete, s);
        }
    }
    NormaliseGroupes(p);
    SignaleVuesEtContenuAMettreAJour(doc);
    // The display is recalculated before the view is restored, so that the scroll lands on the new
    // layout.
    RecalculeAffichageDocument(doc);
    RestaurePositionVue(doc);
    SignaleDocumentModifie(doc, 0);
}

void CommandePorteesPlage139(SDoc *doc, int16_t premiere, int16_t derniere, Boolean annulation)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || premiere < 0 || derniere < premiere)
        return;
    (*p)->selection.top = premiere;
    (*p)->selection.bottom = derniere;
    // The linking works on the selection, so the range is written there first and remains selected
    // afterwards.
    LiePorteesSelectionnees(doc, annulation);
}

void DelieGroupes(SDoc *doc, int16_t premiere, int16_t derniere, Boolean annulation)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || (*p)->nbPortees <= 0)
        return;
    if (annulation)
        PrepareUndo(doc, kMasqueLien, kActionDelie);
    MemorisePositionVue(doc);
    // The range is widened to whole groups at both ends, so no half of a group stays linked. For a
    // group on staves 2 to 5, a call with 3 and 3 unlinks all four.
    const int16_t h = premiere < 0 ? 0 : GetPremierePorteeGroupe(p, premiere);
    int16_t fin = derniere >= (*p)->nbPortees ? (int16_t)((*p)->nbPortees - 1) : GetDerniereIndexGroupe(p, derniere);
    GroupesEtendLienPortee(p, h);
    for (int16_t k = h; k <= fin; k++) {
        PorteeHdl s = PorteeA(p, k);
        if (!s)
            continue;
        (*s)->lienGroupe = 0;
        (*s)->roleGroupe = kRoleHorsGroupe;
        RecalculeMetriques(s);
    }
    // Runs once all the staves are out of their groups, and before the view position is restored.
    ActualiseApresChangementPortees(p);
    SignaleVuesEtContenuAMettreAJour(doc);
    RestaurePositionVue(doc);
    SignaleDocumentModifie(doc, 0);
}

PorteeHdl DupliquePorteeApres(SDoc *doc, PorteeHdl portee, Boolean groupe, Boolean annulation, int16_t action)
{
    enum { kMasqueUndoDuplique = 0x40200 };
    PartitionHdl partition = PartitionDe(portee);
    if (!partition)
        return nullptr;
    if (annulation && doc)
        PrepareUndo(doc, kMasqueUndoDuplique, action);
    const int16_t index = GetIndexPortee(partition, portee);
    int16_t premiere = index, derniere = index;
    // The whole group is copied only when asked for and when the staff belongs to one; a lone
    // staff gives a single copy.
    if (groupe && (*portee)->roleGroupe != kRoleHorsGroupe) {
        premiere = GetPremierePorteeGroupe(partition, index);
        derniere = GetDerniereIndexGroupe(partition, index);
    }
    PorteeHdl derniereCopie = nullptr;
    for (int16_t k = premiere; k <= derniere; k++) {
        PorteeHdl source = (*partition)->portees[k];
        PorteeHdl copie = DupliquePortee(partition, source, 1);
        if (!copie)
            break;
        // The copies go after the last source in the same order: for a group on 2 to 4 they land
        // at 5, 6 and 7. As they are inserted behind the sources, index k still points to the
        // right source on each turn.
        const int16_t position = (int16_t)(derniere + 1 + (k - premiere));
        if (!groupe) {
            // A copy made for a group must not be a second active member, so it starts inactive.
            // An inactive source that ended its group is linked onward, so that the copy behind it
            // belongs to the same group.
            if ((*copie)->roleGroupe == kRoleActif)
                (*copie)->roleGroupe = kRoleInactif;
            if ((*source)->roleGroupe == kRoleInactif && !(*source)->lienGroupe)
                (*source)->lienGroupe = 1;
        }
        PrepareLiensCopiePortee(copie, position);
        if (!InserePorteeExistante(partition, copie, position)) {
            // A copy that could not be inserted still belongs to this function and is freed here.
            // Copies already inserted stay, and the last of them is returned.
            DisposePortee(copie);
            break;
        }
        // The copy is added to the current view as well as to the score.
        if (doc && doc->vueCourante >= 0)
            AjoutePorteeVue(doc, doc->vueCourante, copie);
        derniereCopie = copie;
    }
    RecalculeGeometriePortees(partition);
    return derniereCopie;
}

PorteeHdl AjoutePorteeAuGroupe(SDoc *doc, PorteeHdl portee, Boolean annulation)
{
    PartitionHdl p = PartitionDe(portee);
    if (!portee)
        return nullptr;
    const Boolean groupe = p && (*portee)->roleGroupe != kRoleHorsGroupe;
    // The new name is built from the head of the group, not from the staff being copied, so that
    // the members share one base name.
    PorteeHdl tete = groupe ? GetTetePorteeGroupe(portee) : portee;
    if (!tete)
        tete = portee;
    char nomTete[256];
    GetNomPortee(tete, nomTete);
    // Counted before the copy exists: a group of three gives 4, and a lone staff, which becomes
    // the first member, gives 2.
    const int32_t n = groupe ? GetNbPorteesGroupe(portee) + 1 : 2;
    PorteeHdl copie = DupliquePorteeApres(doc, portee, false, annulation, kActionAjoute);
    if (!copie)
        return nullptr;
    // Duplicating keeps the staff's settings, then its music and attached objects are removed,
    // leaving a blank member.
    VideCopie(copie);
    char nom[256];
    NomMembreGroupe(nomTete, n, nom, sizeof nom);
    snprintf((*copie)->nom, sizeof(*copie)->nom, "%s", nom);
    (*portee)->roleGroupe = kRoleInactif;
    (*portee)->lienGroupe = 1;
    (*copie)->roleGroupe = kRoleActif;
    return copie;
}

Boolean SupprimePorteeGroupe(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    if (!p)
        return false;
    // The question comes before the undo unit, so a refusal leaves no empty unit behind. It is
    // asked only when the staff holds something.
    if (!EstPorteeVide(portee) && !RapportQuestion(true, GetChaineApp(kChaineQuestionVide)))
        return false;
    SDoc *doc = DocumentPane((*p)->document);
    PrepareUndo(doc, kMasqueSuppression, kActionSupprime);
    p = PartitionDe(portee);
    const int16_t index = GetIndexPortee(p, portee);
    const int16_t h = GetPremierePorteeGroupe(p, index);
    // Index, head and role are read now, because the staff can no longer be consulted after the
    // deletion.
    const uint32_t role = (*portee)->roleGroupe;
    SupprimePortee(p, index, 0);
    // Only the loss of the active member calls for a replacement. The staff now at h is the head,
    // or the next member if the head was deleted; the test on the count covers a deletion at the
    // end of the score.
    if (role == kRoleActif && h < (*p)->nbPortees) {
        PorteeHdl t = PorteeA(p, h);
        if (t && (*t)->roleGroupe != kRoleHorsGroupe)
            ActiveMembre(p, h, GetDerniereIndexGroupe(p, h), h);
        // ActiveMembre leaves a hidden staff inactive, so the head is set active here in any case,
        // unless it stands outside a group.
        if (t)
            (*t)->roleGroupe = (*t)->roleGroupe == kRoleHorsGroupe ? kRoleHorsGroupe : kRoleActif;
    }
    return true;
}

int16_t RetirePorteeDuGroupe(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    if (!p || (*portee)->roleGroupe == kRoleHorsGroupe)
        return 0;
    const int16_t index = GetIndexPortee(p, portee);
    const int16_t h = GetPremierePorteeGroupe(p, index);
    PorteeHdl avant = PorteeA(p, (int16_t)(index - 1));
    // The staff before closes its part of the group. If it was the head it is now alone and leaves
    // the group; otherwise it still ends a linked run and becomes its active member.
    if (avant && (*avant)->lienGroupe) {
        (*avant)->lienGroupe = 0;
        (*avant)->roleGroupe = index - 1 == h ? kRoleHorsGroupe : kRoleActif;
        RecalculeMetriques(avant);
    }
    PorteeHdl apres = PorteeA(p, (int16_t)(index + 1));
    // Must be read before the staff's own link is cleared just below. In a group on 2 to 5, taking
    // out 3 leaves 2 alone and makes 4 the active head of 4 and 5; taking out 4 leaves 5 alone.
    if ((*portee)->lienGroupe && apres)
        (*apres)->roleGroupe = (*apres)->lienGroupe ? kRoleActif : kRoleHorsGroupe;
    (*portee)->lienGroupe = 0;
    (*portee)->roleGroupe = kRoleHorsGroupe;
    RecalculeMetriques(portee);
    SignaleVuesEtContenuAMettreAJour(GetDialogPortee(portee));
    return 1;
}

int16_t FusionnePorteeDansPortee(SDoc *doc, int16_t i, int16_t j)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    if (!p || i == j || !PorteeA(p, i) || !PorteeA(p, j))
        return 1;
    // Playback, clipboard, selection and copy mode are all disturbed by the copy, so each is put
    // aside here and given back before the end. No undo unit is opened; that is left to the
    // caller.
    SuspendLecture(p);
    Handle scrap = PreserveScrap();
    const LongRect selection = (*p)->selection;
    const uint32_t mode = Prefs.ModeCopierColler;
    Prefs.ModeCopierColler = 255;
    (*p)->etat = 1;
    CopieSurPortee(p, i, j);
    (*PorteeA(p, j))->roleGroupe = (*PorteeA(p, i))->roleGroupe;
    (*p)->selection = selection;
    Prefs.ModeCopierColler = mode;
    // The source is deleted only after its content and role have been passed on, since the
    // deletion shifts the indices of the staves behind it.
    SupprimePortee(p, i, 0);
    RestoreScrap(scrap);
    ReprendLecture(p);
    MarqueMiseAJourPartition(p, 1);
    Redessine(doc);
    return 1;
}

int16_t FusionneGroupe(SDoc *doc, PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    if (!p)
        return 1;
    Handle scrap = PreserveScrap();
    (*p)->etat = 1;
    if ((*portee)->roleGroupe != kRoleHorsGroupe) {
        const int16_t index = GetIndexPortee(p, portee);
        const int16_t h = GetPremierePorteeGroupe(p, index);
        int16_t t = GetDerniereIndexGroupe(p, index);
        // Works from the last member up: each is copied onto the head and then deleted. For a
        // group on 2 to 5, staff 5 goes onto 2, then 4, then 3. Going upward keeps the head and
        // the members still to come at their indices.
        while (t > h && PorteeA(p, t)) {
            CopieSurPortee(p, t, h);
            SupprimePortee(p, t, 0);
            t--;
        }
    }
    RestoreScrap(scrap);
    (void)doc;
    return 1;
}

void FusionneGroupeAvecAnnulation(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    SDoc *doc = DocumentDe(portee);
    if (!p)
        return;
    // Playback stays suspended over the whole merge and resumes only when the score has been
    // marked for redrawing. FusionneGroupe itself neither suspends it nor opens an undo unit.
    SuspendLecture(p);
    Prefs.ModeCopierColler = 65535;
    PrepareUndo(doc, kMasqueAjout, kActionFusionne);
    FusionneGroupe(doc, portee);
    MarqueMiseAJourPartition(p, 1);
    Redessine(doc);
    ReprendLecture(p);
}

void PosePastillesMembresGroupe(MenuHandle menu, PartitionHdl p, int16_t premiere, int16_t derniere,
                                int16_t premierItem)
{
    for (int16_t k = premiere; p && k <= derniere; k++) {
        PorteeHdl s = PorteeA(p, k);
        if (!s || (*s)->type == kPorteeGraphique)
            continue;
        RGBColor couleur;
        // The colour follows the member's place in the group, not its index in the score.
        Index2Color(GetValeurCycleHuit(p, k - premiere), &couleur);
        GrafPtr pastille = CreePastilleCouleur(kTaillePastilleMembre, &couleur);
        if (!pastille)
            continue;
        // The menu keeps its own copy of the image.
        SetItemOffscreen(menu, (int16_t)(premierItem + k - premiere), pastille);
        TeloClosePortOffscreen(pastille);
    }
}

void MenuGroupePortee(SDoc *doc, Point point, int16_t index)
{
    PartitionHdl p = doc ? doc->partitionCourante : nullptr;
    PorteeHdl portee = p ? PorteeA(p, index) : nullptr;
    if (!portee)
        return;
    const Boolean groupe = (*portee)->roleGroupe != kRoleHorsGroupe;
    // A lone staff is treated as a range of one, so the commands below can use g and fin in both
    // cases.
    const int16_t g = groupe ? GetPremierePorteeGroupe(p, index) : index;
    const int16_t fin = groupe ? GetDerniereIndexGroupe(p, index) : index;
    const Rect ancre = {point.v, point.h, point.v, (int16_t)(point.h + 1)};
    MenuHandle menu = CreeMenuTemporaire(&ancre, kMenuGroupePortee);
    if (!menu)
        return;
    char nomTete[256];
    GetNomPortee(PorteeA(p, g), nomTete);
    int16_t nbMembres = 0;
    if (groupe) {
        // Item 1 stands for all members, so the members themselves start at item 2.
        AppendMenuItemUTF(menu, GetChaineApp(kChaineTousMembres));
        for (int16_t k = g; k <= fin; k++) {
            PorteeHdl s = PorteeA(p, k);
            char nom[256];
            GetNomPortee(s, nom);
            // A name may hold line breaks, which would not fit a one-line menu item, so they
            // become spaces.
            for (char *c = nom; *c; c++)
                if (*c == '\r' || *c == '\n')
                    *c = ' ';
            // An unnamed member is shown under the head's name and its rank. A leading hyphen
            // would make the menu draw a dividing line instead of the name, so it is replaced by a
            // space.
            if (!nom[0])
                NomMembreGroupe(nomTete, k - g + 1, nom, sizeof nom);
            else if (nom[0] == '-')
                nom[0] = ' ';
            AppendMenuItemUTF(menu, nom);
            nbMembres++;
            if ((*s)->roleGroupe == kRoleActif)
                CheckItem(menu, CountMItems(menu), true);
        }
        if (GetCycleCouleursPartition(p) & 1)
            PosePastillesMembresGroupe(menu, p, g, fin, 2);
        AppendMenuItemUTF(menu, "-");
        DisableItem(menu, CountMItems(menu));
    }
    // The number of items before the commands, so that choix - base gives 1 to 6 in the order of
    // kCommandes. A group of three has 1 + 3 + 1 = 5 items first, so item 10 is command 5,
    // duplicating. For a lone staff the base is 0.
    const int16_t base = CountMItems(menu);
    static const int16_t kCommandes[] = {kChaineAjoute,  kChaineLieSuivante, kChaineSupprimeActives,
                                         kChaineDelie,   kChaineDuplique,    kChaineFusionne};
    for (int16_t c : kCommandes)
        AppendMenuItemUTF(menu, GetChaineApp(c));
    // Linking to the next staff makes no sense when this range already ends at the last one.
    if (fin >= (*p)->nbPortees - 1)
        DisableItem(menu, (int16_t)(base + 2));
    // Deleting the active members, unlinking and merging need a group; adding a member and
    // duplicating also work on a lone staff.
    if (!groupe) {
        DisableItem(menu, (int16_t)(base + 3));
        DisableItem(menu, (int16_t)(base + 4));
        DisableItem(menu, (int16_t)(base + 6));
    }
    const int16_t choix = PopupMenuSouris(menu, 0);
    DisposeMenuTemporaire(menu);
    // Leaving the menu without a choice returns before the selection is adjusted and the document
    // marked as changed.
    if (choix <= 0)
        return;
    if (groupe && choix == 1) {
        for (int16_t k = g; k <= fin; k++)
            (*PorteeA(p, k))->roleGroupe = (*PorteeA(p, k))->visible ? kRoleActif : kRoleInactif;
    } else if (groupe && choix >= 2 && choix < 2 + nbMembres) {
        // Item 2 is the head itself: with the head at staff 4, item 3 selects staff 5.
        ActiveMembre(p, g, fin, (int16_t)(g + choix - 2));
    } else {
        switch (choix - base) {
        case 1: {
            PorteeHdl nouvelle = nullptr;
            // The last member is the one copied, so the new staff lands at the end of the group
            // and g still designates its head. A text staff gets no new member.
            if ((*PorteeA(p, g))->type != kTypeTexte)
                nouvelle = AjoutePorteeAuGroupe(doc, PorteeA(p, fin), true);
            p = doc->partitionCourante;
            const int16_t g2 = GetPremierePorteeGroupe(p, g);
            ActiveMembre(p, g2, GetDerniereIndexGroupe(p, g2), nouvelle ? GetIndexPortee(p, nouvelle) : (int16_t)0);
            break;
        }
        case 2: {
            int16_t derniere = (int16_t)(fin + 1);
            PorteeHdl suivante = PorteeA(p, derniere);
            // If the next staff belongs to a group, that whole group is taken in. A drum staff at
            // its end is left out, as it cannot be a member.
            if (suivante && (*suivante)->roleGroupe != kRoleHorsGroupe) {
                derniere = GetDerniereIndexGroupe(p, derniere);
                if ((*PorteeA(p, derniere))->type == kTypeBatterie && derniere > fin + 1)
                    derniere--;
            }
            (*p)->selection.top = g;
            (*p)->selection.bottom = derniere;
            LiePorteesSelectionnees(doc, true);
            break;
        }
        case 3:
            PrepareUndo(doc, kMasqueSuppression, kActionSupprime);
            p = doc->partitionCourante;
            // Goes from the last staff down, so that a deletion does not move the members still to
            // be examined.
            for (int16_t k = fin; k >= g; k--)
                if ((*PorteeA(p, k))->roleGroupe == kRoleActif) {
                    (*PorteeA(p, k))->roleGroupe = kRoleInactif;
                    SupprimePortee(p, k, 0);
                }
            // When the staff now at g heads a run of at least two linked staves, it becomes
            // active, so that the run is not left without a shown member.
            if (PorteeA(p, g) && (*PorteeA(p, g))->roleGroupe != kRoleHorsGroupe &&
                GetDerniereIndexGroupe(p, g) > g)
                (*PorteeA(p, g))->roleGroupe = kRoleActif;
            break;
        case 4:
            // Passing the head alone is enough, because DelieGroupes widens the range to the whole
            // group.
            DelieGroupes(doc, g, g, true);
            break;
        case 5:
            DupliquePorteeApres(doc, PorteeA(p, g), true, true, kActionDuplique);
            break;
        case 6:
            FusionneGroupeAvecAnnulation(PorteeA(p, g));
            break;
        default:
            break;
        }
    }
    // The commands above may have changed the score, so it is fetched again before its staves are
    // counted.
    p = doc->partitionCourante;
    if (p && (*p)->nbPortees > 0) {
        const int16_t premiere = (int16_t)((*p)->selection.top < 0 ? 0 : (*p)->selection.top);
        const int16_t derniere = (int16_t)((*p)->selection.bottom < premiere ? premiere : (*p)->selection.bottom);
        // The selection must not rest on an inactive member, so both ends are moved to the active
        // staves of their groups, provided that they still lie within the score.
        if (premiere < (*p)->nbPortees)
            (*p)->selection.top = GetIndexPorteeActiveGroupe(p, premiere);
        if (derniere < (*p)->nbPortees)
            (*p)->selection.bottom = GetDerniereIndexActiveGroupe(p, derniere);
    }
    Redessine(doc);
    SignaleContenuAMettreAJour(doc, 15);
}
