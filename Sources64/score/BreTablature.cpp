// Tablature records of staves. A staff owns its own record; the record that
// applies to a staff is found by walking its linked group from the head: the
// first member whose record is shared, or the staff's own record. Relays
// installed in a member's record call the routines of the record that
// applies to the group head, passing the member itself. Main thread only.
#include "BreTablature.h"
#include "BreSignauxDocument.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreRapports.h"
#include "Dialogs.h"
#include "BreGroupesLies.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "DrawText.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SCONTENU.h"
#include "PlacementPortee.h"
#include "PreferencesGenerales.h"
#include "SCLEGRAF.h"
#include "SPOSITIO.h"
#include "TableEvth.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "SGSTRYTHTablature.h"
#include "BreTablatures.h"

#include <cstring>

// Manages the life of a staff's tablature record and routes calls through its table of routines.
// CreeTablaturePortee allocates and fills a record, InstalleRoutinesTablature sets its family's
// routines and the staff's procs, and InstalleRelaisTablatureGroupe turns a member's table into
// calls to the head's. The accessors look up the record that applies, take one slot and call it
// with the staff they were given; a missing record or slot gives 0, false or no action.
static const OSType kTagTablature = TELO_FOURCC('t', 'a', 'b', 'l');
static const OSType kTagCopieTablature = TELO_FOURCC('t', 'p', 't', 'b');

enum {
    kStylePrefChiffres = 3, // text style preferences copied into the three styles
    kStylePrefTexte = 1,
    kStylePrefEntete = 4,
    kEspacementTablature = 16, // added to the staff's spacing at creation, unscaled
    kDrapeauSelection = 0x20,
    kDrapeau2CouleurFixe = 4,
    kCouleurFixe = 225,
    kSommeCouleurClaire = 120000, // above it a text gets a black outline
    kContourTexte = 2,
    kChaineRetourStandard = 302,
    kActionTablature = 106,
    kActionCordeCase = 233,
    kCodeEvthTablature = 84 // 'T'
};

// The staff's own record only, as a bare pointer into the handle's block. Take it again after a
// call that may resize, replace or free the record.
static TablaturePortee *Propre(PorteeHdl portee)
{
    return portee && (*portee)->tablature ? (TablaturePortee *)*(*portee)->tablature : nullptr;
}
static TablaturePorteeHdl PropreHdl(PorteeHdl portee)
{
    return portee ? (TablaturePorteeHdl)(*portee)->tablature : nullptr;
}

// ---------------------------------------------------------------------------
// Finding the record

TablaturePorteeHdl GetTablaturePortee(PorteeHdl portee)
{
    if (!portee)
        return nullptr;
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return PropreHdl(portee);
    const int16_t n = (*partition)->nbPortees;
    int16_t i = (*portee)->index;
    if (i < 0 || i >= n)
        return nullptr;
    // The index kept in the staff is checked against the score's list, and the list is searched
    // when they disagree. A staff the list does not hold can only answer with its own record.
    if ((*partition)->portees[i] != portee) {
        i = GetIndexPortee(partition, portee);
        if (i < 0)
            return PropreHdl(portee);
    }
    // The walk starts at the group's first staff and may go past the staff asked about. With
    // staves 2, 3 and 4 linked, a query for 4 gives the record of 3 when that one is shared, even
    // if 4 has its own; when the record of 3 is not shared it is skipped and 4 answers with its
    // own. A lienGroupe of 0 marks the last member.
    for (int16_t k = GetPremierePorteeGroupe(partition, i); k < n; k++) {
        PorteeHdl membre = (*partition)->portees[k];
        const TablaturePortee *t = Propre(membre);
        if (t && (t->partage || k == i))
            return PropreHdl(membre);
        if ((*membre)->lienGroupe == 0)
            break;
    }
    return nullptr;
}

Boolean HasTablaturePortee(PorteeHdl portee) { return GetTablaturePortee(portee) != nullptr; }

Boolean PossedeTablaturePortee(PorteeHdl portee) { return Propre(portee) != nullptr; }

PorteeHdl GetPorteeProprietaireTablature(PartitionHdl partition, TablaturePorteeHdl tablature)
{
    if (!partition || !tablature)
        return nullptr;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if (PropreHdl((*partition)->portees[k]) == tablature)
            return (*partition)->portees[k];
    return nullptr;
}

// ---------------------------------------------------------------------------
// Creating, removing, copying

void MetAJourDockTablature(void) { SignaleIconesDockAMettreAJour(); }

void AppliqueStylesPrefTablature(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (!t)
        return;
    // The order is the one AppliqueStyle indexes by: 0 figures, 1 text, 2 heading. The styles land
    // in the record that applies, which can be another member's.
    StyleTexte styles[3];
    GetStylePref(kStylePrefChiffres, &styles[0]);
    GetStylePref(kStylePrefTexte, &styles[1]);
    GetStylePref(kStylePrefEntete, &styles[2]);
    memcpy((*t)->styles, styles, sizeof styles);
}

TablaturePorteeHdl CreeTablaturePortee(PorteeHdl portee, int16_t famille)
{
    if (!portee)
        return nullptr;
    // A record already there is reused and set up again rather than replaced.
    if (!(*portee)->tablature) {
        Handle h = NewHandleMemClear(sizeof(TablaturePortee), kTagTablature);
        if (!h)
            return nullptr;
        (*portee)->tablature = h;
    }
    // The record must hang on the staff first, since the lookup goes through it.
    AppliqueStylesPrefTablature(portee);
    const int16_t espacement = (int16_t)((*portee)->espacementFenetre + EchelleResolution(kEspacementTablature));
    SetEspacementTablature(portee, espacement);
    TablaturePortee *t = Propre(portee);
    // Remembers the type the staff had, so that removing the tablature or switching it off can
    // give it back.
    if ((*portee)->type == kPorteeGraphique)
        t->options |= kOptionTabEtaitType11;
    t->options |= kOptionTabSansMesures;
    switch (famille) {
    case kFamilleFrettes:
        InitTablatureManche(portee);
        break;
    case kFamilleHarmonica:
        CreeTablatureHarmonica(portee);
        break;
    case kFamilleAccordeon:
        CreeTablatureAccordeon(portee);
        break;
    default:
        break;
    }
    // The pointer is taken again because the family's set-up has run in between. The display flags
    // go in last and so stand over what that set-up chose; flag 7 is the one
    // InvalideTablatureSiOption tests.
    t = Propre(portee);
    for (int k = 0; k < 4; k++)
        t->affichage[k] = 1;
    // From here the record can apply to the whole linked group, not to this staff alone.
    t->partage = 1;
    t->affichage[7] = 1;
    t->affichage[8] = 1;
    MetAJourDockTablature();
    return PropreHdl(portee);
}

void ReinitialiseTablature(TablaturePorteeHdl tablature)
{
    if (!tablature)
        return;
    // The defaults are loaded over the record, and the spacing worked out from the staff has to
    // survive them.
    const uint16_t espacement = (*tablature)->espacement;
    ChargeDefautTablature(*tablature);
    (*tablature)->espacement = espacement;
}

void ReinitialiseTablatureFamille(TablaturePorteeHdl tablature, Boolean depuisFichier)
{
    if (!tablature)
        return;
    InitDefautTablature(*tablature, false);
    if (depuisFichier)
        ReinitialiseTablature(tablature);
}

void SupprimeTablaturePortee(PorteeHdl portee)
{
    if (!portee || !(*portee)->tablature)
        return;
    // Lookups test the staff's handle, so it is cleared as soon as the block is freed; a second
    // call then finds nothing to do.
    DisposeHandleMem((*portee)->tablature);
    (*portee)->tablature = nullptr;
}

void SupprimeTablatureGroupe(PorteeHdl portee)
{
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = partition ? GetIndexPortee(partition, portee) : -1;
    // With k at -1, for a staff outside a score or not in its list, the loop handles the staff
    // alone and stops after one pass.
    int16_t k = i >= 0 ? GetPremierePorteeGroupe(partition, i) : -1;
    for (;;) {
        PorteeHdl membre = k >= 0 ? (*partition)->portees[k] : portee;
        uint8_t options = 0;
        if (Propre(membre)) {
            // Read before the record is freed: the flag decides which type the member returns to.
            // A tablature staff with no record of its own keeps 0 here and becomes a standard
            // staff.
            options = Propre(membre)->options;
            SupprimeTablaturePortee(membre);
        }
        if ((*membre)->type == kPorteeTablature)
            InstalleTypePortee(membre, (options & kOptionTabEtaitType11) ? kPorteeGraphique : kPorteeStandard);
        if (k < 0 || (*membre)->lienGroupe == 0 || ++k >= (*partition)->nbPortees)
            break;
    }
    MetAJourDockTablature();
}

void NettoieTablaturesGroupe(PorteeHdl portee)
{
    if (!portee)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = partition ? GetIndexPortee(partition, portee) : -1;
    int16_t k = i >= 0 ? GetPremierePorteeGroupe(partition, i) : -1;
    Boolean libere = false;
    for (;;) {
        PorteeHdl membre = k >= 0 ? (*partition)->portees[k] : portee;
        // Only members not shown as tablature lose their record. The dock is told only if
        // something was freed.
        if (Propre(membre) && (*membre)->type != kPorteeTablature) {
            SupprimeTablaturePortee(membre);
            libere = true;
        }
        if (k < 0 || (*membre)->lienGroupe == 0 || ++k >= (*partition)->nbPortees)
            break;
    }
    if (libere)
        MetAJourDockTablature();
}

TablaturePorteeHdl DupliqueTablaturePortee(PorteeHdl portee)
{
    // A staff that merely uses the group's record has nothing to copy. The copy is a separate
    // handle that belongs to the caller.
    if (!Propre(portee))
        return nullptr;
    return (TablaturePorteeHdl)HandToHandMem((*portee)->tablature, kTagCopieTablature);
}

void InstalleRoutinesTablature(PorteeHdl portee, int32_t famille)
{
    if (!portee)
        return;
    // The family's routines go in first, because the procs below are copied from the record's
    // slots.
    switch (FamilleTablature(famille)) {
    case kFamilleTabHarmonica:
        InstalleOperationsHarmonica(portee);
        break;
    case kFamilleTabAccordeon:
        InstalleOperationsAccordeon(portee);
        break;
    default:
        InstalleRoutinesTablatureManche(portee);
        break;
    }
    ProcsTypePortee *procs = &(*portee)->procs;
    const TablaturePortee *t = Propre(portee);
    if ((*portee)->type == kPorteeTablature) {
        procs->GetYNote = t ? (ProcTabY)t->routines[kTabYElement] : nullptr;
        procs->GetYNoteMiseEnPage = t ? (ProcTabY)t->routines[kTabYLayout] : nullptr;
        procs->GetRectObjet = t ? (ProcTabLargeur)t->routines[kTabLargeurElement] : nullptr;
    } else {
        // Any other type gets the standard procs back, otherwise a staff switched away from
        // tablature would go on calling the record's routines.
        ProcsTypePortee standard;
        GetProcsTypePortee(kPorteeStandard, &standard);
        procs->GetYNote = standard.GetYNote;
        procs->GetYNoteMiseEnPage = standard.GetYNoteMiseEnPage;
        procs->GetRectObjet = standard.GetRectObjet;
    }
}

// ---------------------------------------------------------------------------
// Group relays: slot k of a member's record calls slot k of the record that
// applies to the group head. A head whose record carries the same relay (a
// group whose only record is the member's own) has nothing to call.

static ProcTablature SlotTete(PorteeHdl portee, int slot, ProcTablature relais)
{
    TablaturePorteeHdl t = GetTablaturePortee(GetTetePorteeGroupe(portee));
    if (!t)
        return nullptr;
    ProcTablature p = (*t)->routines[slot];
    // When a member owns the group's only record, the head's lookup comes back to that same
    // record, and calling the slot would make the relay call itself without end.
    return p == relais ? nullptr : p;
}

static int32_t Relais4(PorteeHdl portee, int16_t a, int16_t b, int32_t c, void *r, int16_t d)
{
    ProcTablature p = SlotTete(portee, kTabRelais4, (ProcTablature)Relais4);
    return p ? ((ProcTabRelais4)p)(portee, a, b, c, r, d) : 0;
}

static Boolean Relais9(PorteeHdl portee, int64_t position, uint32_t v, uint8_t drapeau, void *r)
{
    ProcTablature p = SlotTete(portee, kTabClic, (ProcTablature)Relais9);
    if (!p)
        return false;
    ((ProcTabClic)p)(portee, position, v, drapeau, r);
    // True says only that the head had a routine to call.
    return true;
}

// The head's pitch goes back to the caller: a member staff's click enters
// the pitch the group's record gives it.
static int32_t Relais10(PorteeHdl portee, int64_t point, EltPortee *e)
{
    ProcTablature p = SlotTete(portee, kTabRelais10, (ProcTablature)Relais10);
    // Without a routine the answer is -2, where the other relays that give a number answer 0.
    return p ? ((ProcTabRelais10)p)(portee, point, e) : -2;
}

static int32_t Relais11(PorteeHdl portee, uint32_t t, int32_t c, EltPortee *e, uint8_t *a)
{
    ProcTablature p = SlotTete(portee, kTabYElement, (ProcTablature)Relais11);
    return p ? ((ProcTabY)p)(portee, t, c, e, a) : 0;
}

static int32_t Relais14(PorteeHdl portee, Point pt, void *texte, uint8_t drapeau)
{
    ProcTablature p = SlotTete(portee, kTabInfoSouris, (ProcTablature)Relais14);
    return p ? ((ProcTabInfoSouris)p)(portee, pt, texte, drapeau) : 0;
}

static int32_t Relais16(PorteeHdl portee)
{
    ProcTablature p = SlotTete(portee, kTabGetPosCase, (ProcTablature)Relais16);
    return p ? ((ProcTabValeur)p)(portee) : 0;
}

static void Relais18(PorteeHdl portee, int32_t v)
{
    ProcTablature p = SlotTete(portee, kTabSetPosCase, (ProcTablature)Relais18);
    if (p)
        ((ProcTabFixe)p)(portee, v);
}

static void Relais21(PorteeHdl portee, LongRect *r)
{
    ProcTablature p = SlotTete(portee, kTabZone, (ProcTablature)Relais21);
    if (p)
        ((ProcTabZone)p)(portee, r);
}

static int32_t Relais25(PorteeHdl portee, int16_t x, int16_t xApres, int32_t i, EltPortee *e)
{
    ProcTablature p = SlotTete(portee, kTabRoutine25, (ProcTablature)Relais25);
    return p ? ((ProcTabRoutine25)p)(portee, x, xApres, i, e) : 0;
}

static int32_t Relais26(uint8_t ecran, PorteeHdl portee, const EltPortee *e, const MarqueElement *m, int32_t *x,
                        int32_t *y)
{
    ProcTablature p = SlotTete(portee, kTabRoutine26, (ProcTablature)Relais26);
    return p ? ((ProcTabRoutine26)p)(ecran, portee, e, m, x, y) : 0;
}

Boolean PlaceMarqueSurTablature(Boolean ecran, PorteeHdl portee, const EltPortee *element, const MarqueElement *marque,
                                int32_t *x, int32_t *y)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    ProcTablature p = t ? (*t)->routines[kTabRoutine26] : nullptr;
    return p && ((ProcTabRoutine26)p)(ecran ? 1 : 0, portee, element, marque, x, y) != 0;
}

void InstalleRelaisTablatureGroupe(PorteeHdl portee)
{
    TablaturePortee *t = Propre(portee);
    if (!t)
        return;
    // The table is saved, cleared and built again: four slots keep the member's own routine, the
    // listed ones become relays and the rest stay null. With kTabLargeurElement null,
    // TeteAvecLargeur turns such a record down. Running this twice changes nothing more, since the
    // four kept slots are saved each time.
    ProcTablature garde[kNbRoutinesTablature];
    memcpy(garde, t->routines, sizeof garde);
    memset(t->routines, 0, sizeof t->routines);
    t->routines[kTabHarmonica] = garde[kTabHarmonica];
    t->routines[kTabYLayout] = garde[kTabYLayout];
    t->routines[kTabGetPosCorde] = garde[kTabGetPosCorde];
    t->routines[kTabSetPosCorde] = garde[kTabSetPosCorde];
    t->routines[kTabRelais4] = (ProcTablature)Relais4;
    t->routines[kTabClic] = (ProcTablature)Relais9;
    t->routines[kTabRelais10] = (ProcTablature)Relais10;
    t->routines[kTabYElement] = (ProcTablature)Relais11;
    t->routines[kTabInfoSouris] = (ProcTablature)Relais14;
    t->routines[kTabGetPosCase] = (ProcTablature)Relais16;
    t->routines[kTabSetPosCase] = (ProcTablature)Relais18;
    t->routines[kTabZone] = (ProcTablature)Relais21;
    t->routines[kTabRoutine25] = (ProcTablature)Relais25;
    t->routines[kTabRoutine26] = (ProcTablature)Relais26;
}

// ---------------------------------------------------------------------------
// Accessors

static ProcTablature Slot(TablaturePorteeHdl t, int slot) { return t ? (*t)->routines[slot] : nullptr; }

void InvalideTablaturePortee(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (t)
        (*t)->valide = 0;
}

void InvalideTablatureSiOption(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (t && (*t)->affichage[7])
        (*t)->valide = 0;
}

static Boolean sSurbrillanceSelection = true;

void SetSurbrillanceSelectionTablature(Boolean active) { sSurbrillanceSelection = active; }
Boolean GetSurbrillanceSelectionTablature(void) { return sSurbrillanceSelection; }

static void AppliqueStyle(PorteeHdl portee, int n, const EltPortee *element)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (!t)
        return;
    // Sizes follow the drawing resolution, as the tablature's line spacing
    // does: the labels keep their place between the lines at every zoom,
    // in page view and in print.
    StyleTexte style = (*t)->styles[n];
    TextFontTailleFace(nullptr, style.police, style.taille ? style.taille : 12, style.face);
    // The order of the cases sets the priority. The heading uses its style colour without the
    // staff's rule; an element flagged for the fixed colour takes it even when selected; then come
    // selection, the element's own colour and the style's. Without an element, figures and text go
    // through two different staff rules.
    if (n == 2) {
        RGBForeColor(&style.couleur);
    } else if (element && (element->drapeaux2 & kDrapeau2CouleurFixe)) {
        SetForeColor(kCouleurFixe);
    } else if (element) {
        // The element's own colour, else the style's, both under the staff's
        // rule (a greyed staff stays grey); a selected element, while the
        // selection is highlighted, takes the selection colour instead.
        RGBColor couleur = style.couleur;
        if (sSurbrillanceSelection && (element->drapeaux & kDrapeauSelection))
            CvtIndexEnRGB(Prefs.CouleurSelectionDiscontinue, &couleur);
        else if (CouleurIndexElement(element) != 0)
            CvtIndexEnRGB(CouleurIndexElement(element), &couleur);
        AppliqueCouleurRGBPortee(portee, &couleur);
    } else if (n == 0) {
        AppliqueCouleurRGBPortee(portee, &style.couleur);
    } else {
        AppliqueCouleurPorteeAvecRGB(portee, &style.couleur);
    }
}

void AppliqueStyleChiffresTablature(PorteeHdl portee, const EltPortee *element) { AppliqueStyle(portee, 0, element); }
void AppliqueStyleTexteTablature(PorteeHdl portee, const EltPortee *element) { AppliqueStyle(portee, 1, element); }
void AppliqueStyleEnteteTablature(PorteeHdl portee) { AppliqueStyle(portee, 2, nullptr); }

void DessineTexteTablature(const char *texte)
{
    if (!texte)
        return;
    const int16_t n = (int16_t)strnlen(texte, 32767);
    RGBColor couleur;
    GetForeColor(&couleur);
    // The three 16-bit channels add up to 196605 at most. Full yellow gives 131070 and gets the
    // outline; full red gives 65535 and does not.
    if ((int32_t)couleur.red + couleur.green + couleur.blue > kSommeCouleurClaire) {
        Point pen;
        GetPen(&pen);
        const RGBColor noir = {0, 0, 0};
        RGBForeColor(&noir);
        // Offsets from -2 to 2 both ways, less the centre, make 24 black copies around the pen.
        // Each one sets the pen anew because drawing moves it, and the coloured text goes on top
        // last.
        for (int dv = -kContourTexte; dv <= kContourTexte; dv++)
            for (int dh = -kContourTexte; dh <= kContourTexte; dh++) {
                if (!dh && !dv)
                    continue;
                _MoveTo((int16_t)(pen.h + dh), (int16_t)(pen.v + dv));
                _DrawText(texte, 0, n);
            }
        RGBForeColor(&couleur);
        _MoveTo(pen.h, pen.v);
    }
    _DrawText(texte, 0, n);
}

Boolean PointDansZoneTablature(PorteeHdl portee, const LongPoint *point)
{
    ProcTablature p = Slot(GetTablaturePortee(portee), kTabZone);
    if (!p || !point)
        return false;
    LongRect r = {0, 0, 0, 0};
    ((ProcTabZone)p)(portee, &r);
    return point->h >= r.left && point->h <= r.right && point->v >= r.top && point->v <= r.bottom;
}

Boolean PointDansCadreTablature(PorteeHdl portee, Point point)
{
    ProcTablature p = Slot(GetTablaturePortee(portee), kTabCadre);
    if (!p)
        return false;
    Rect r = {0, 0, 0, 0};
    ((ProcTabCadre)p)(portee, &r);
    return _PtInRect(point, &r);
}

static EltPortee *ElementIndex(PorteeHdl portee, int32_t i)
{
    // Null past either end, which is also how the element loops in this file stop. The pointer
    // goes into the elements' block, so ask again by index after a call that may move it.
    if (!portee || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    return &((EltPortee *)*(*portee)->elements)[i];
}

int32_t GetYElementTablatureIndex(PorteeHdl portee, int32_t i)
{
    ProcTablature p = Slot(GetTablaturePortee(portee), kTabYElement);
    EltPortee *e = ElementIndex(portee, i);
    if (!p || !e)
        return 0;
    return ((ProcTabY)p)(portee, e->debut, i, e, nullptr);
}

// The record that applies to the staff's group head, when it has slot 20.
static TablaturePorteeHdl TeteAvecLargeur(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(GetTetePorteeGroupe(portee));
    // The width slot is the condition for a layout position: a table made of relays leaves it null
    // and gives none.
    return Slot(t, kTabLargeurElement) ? t : nullptr;
}

int32_t GetYLayoutElementTablature(PorteeHdl portee, int32_t i)
{
    ProcTablature p = Slot(TeteAvecLargeur(portee), kTabYLayout);
    EltPortee *e = ElementIndex(portee, i);
    if (!p || !e)
        return 0;
    return ((ProcTabY)p)(portee, e->debut, i, e, nullptr);
}

int32_t GetYLayoutTablature(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage)
{
    ProcTablature p = Slot(TeteAvecLargeur(portee), kTabYLayout);
    return p ? ((ProcTabY)p)(portee, t, contexte, element, affichage) : 0;
}

int32_t GetLargeurElementTablature(PorteeHdl portee, int32_t i, LongRect *rect)
{
    ProcTablature p = Slot(GetTablaturePortee(GetTetePorteeGroupe(portee)), kTabLargeurElement);
    return p ? ((ProcTabLargeur)p)(portee, i, rect) : 0;
}

Boolean InfoSourisTablature(PorteeHdl portee, const LongPoint *point, void *texte, uint8_t drapeau)
{
    // The first byte of texte is read as signed: -1 and above go on, -2 and below refuse the call.
    // Passing the zone test also proves that a record applies, so t below is not null.
    if (!point || !texte || !PointDansZoneTablature(portee, point) || *(const int8_t *)texte < -1)
        return false;
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    PartitionHdl partition = (*portee)->partition;
    // From here the answer is true whatever happens, because the point is in the zone even if no
    // text is written.
    if (!partition)
        return true;
    // The bar under the point, with the line spacing the view gives the
    // tablature there (its layout adjustments included).
    const int16_t mesure = PositionXVersMesure(partition, point->h);
    // The bar's adjustment is added to the stored spacing and a sum below 0 counts as 0: 16 with
    // -20 gives 0. The result is written into the record and stays there after the call.
    const int32_t espacement = (int32_t)(*t)->espacement + GetValeurEvth(portee, kCodeEvthTablature, mesure, mesure);
    (*t)->espacementResolution = (uint16_t)EchelleResolution(espacement < 0 ? 0 : espacement);
    if (!GetRectSystemePortee(portee, mesure, false, nullptr, nullptr))
        return true;
    ProcTablature p = Slot(t, kTabInfoSouris);
    if (p) {
        Point local;
        local.h = (int16_t)point->h;
        local.v = (int16_t)point->v;
        ((ProcTabInfoSouris)p)(portee, local, texte, drapeau);
    }
    return true;
}

void MarqueFlagSelectionElement(PorteeHdl portee, EltPortee *element)
{
    // The flag is not set on a tablature staff through here, while clearing works on staves of
    // every type.
    if (element && !(portee && (*portee)->type == kPorteeTablature))
        element->drapeaux |= kDrapeauSelection;
}

void EffaceFlagSelectionElement(PorteeHdl, EltPortee *element)
{
    if (element)
        element->drapeaux &= (uint8_t)~kDrapeauSelection;
}

void EffaceSelectionElementsPortee(PorteeHdl portee)
{
    for (int32_t i = 0; ElementIndex(portee, i); i++)
        ElementIndex(portee, i)->drapeaux &= (uint8_t)~kDrapeauSelection;
}

// The two bytes are addressed one by one, fret first and string second, so the layout does not
// depend on the machine's byte order. String 3 with fret 5 is stored as 5, 3; SetCordeCaseElement
// must keep the same order.
uint8_t GetCaseElement(const EltPortee *e) { return ((const uint8_t *)&e->positionTablature)[0]; }
uint8_t GetCordeElement(const EltPortee *e) { return ((const uint8_t *)&e->positionTablature)[1]; }
void SetCordeCaseElement(EltPortee *e, uint8_t corde, uint8_t cas)
{
    ((uint8_t *)&e->positionTablature)[0] = cas;
    ((uint8_t *)&e->positionTablature)[1] = corde;
}

// ---------------------------------------------------------------------------
// Switching and the settings dialog

void BasculeAffichageTablature(PorteeHdl portee, Boolean montre)
{
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    // The switch acts on the staff that owns the record, which may be another member of the group.
    // A null staff, score or record also ends here, since none of them leads to an owner.
    PorteeHdl proprietaire = GetPorteeProprietaireTablature(partition, t);
    if (!proprietaire)
        return; // no record applies: nothing to switch
    const TypePortee avant = (*proprietaire)->type;
    if (avant == kPorteeTablature && !montre) {
        TypePortee type = kPorteeStandard;
        Boolean change = true;
        // A staff that was of the graphic type goes back without a question. Any other one is
        // asked about when it holds elements; a refusal keeps the type, but the routines, the
        // height and the redraw below still run.
        if ((*t)->options & kOptionTabEtaitType11)
            type = kPorteeGraphique;
        else if ((*proprietaire)->nbElements > 0 && !RapportQuestionStrFenetre(kChaineRetourStandard))
            change = false;
        if (change)
            InstalleTypePortee(proprietaire, type);
    } else if (avant != kPorteeTablature && montre) {
        // The options are only added to here: the former type is noted so that a later switch can
        // return to it.
        InstalleTypePortee(proprietaire, kPorteeTablature);
        TablaturePorteeHdl applique = GetTablaturePortee(proprietaire);
        if (applique)
            (*applique)->options |=
                avant == kPorteeGraphique ? (kOptionTabEtaitType11 | kOptionTabSansMesures) : kOptionTabSansMesures;
    }
    // Must follow the type change, because the procs installed depend on the staff's type.
    InstalleRoutinesTablature(proprietaire, (*t)->famille);
    // A staff that becomes a tablature staff gives its strings a band of
    // their own under its notation.
    if (avant != kPorteeTablature && montre)
        PlaceTablatureSousNotation(proprietaire);
    AjusteHauteurMinimalePortee(proprietaire);
    SignaleContenuAMettreAJour((*partition)->document, 15);
}

void CreeTablatureFamille(PorteeHdl portee, int16_t famille)
{
    // The undo state is taken before anything is created. A failed creation gives null, which
    // ReinitialiseTablature ignores.
    PrepareUndoPortee(portee, kActionTablature);
    ReinitialiseTablature(CreeTablaturePortee(portee, famille));
}

void AppliqueReglagesTablature(PartitionHdl courante, PorteeHdl cible, TablaturePorteeHdl t, TypePortee typeAvant)
{
    // Strings are assigned before the pitches are worked out below, because those come from each
    // element's string and fret.
    if (typeAvant != kPorteeTablature) {
        if (Slot(t, kTabAssigneCordes))
            ((ProcTabPortee)Slot(t, kTabAssigneCordes))(cible);
        EffaceSelectionElementsPortee(cible);
    }
    ProcTablature hauteur = Slot(t, kTabHauteurCordeCase);
    for (int16_t k = 0; hauteur && k < (*courante)->nbPortees; k++) {
        PorteeHdl s = (*courante)->portees[k];
        // Covers each staff the record applies to, linked members included, not just cible.
        if (GetTablaturePortee(s) != t)
            continue;
        for (int32_t i = 0; ElementIndex(s, i); i++) {
            const EltPortee e = *ElementIndex(s, i);
            // Elements with a negative pitch are passed over, and a negative answer from the
            // routine leaves the pitch as it was.
            if (e.hauteur < 0)
                continue;
            const int32_t h = ((ProcTabHauteurCordeCase)hauteur)(s, GetCordeElement(&e), GetCaseElement(&e), i);
            if (h >= 0)
                ElementIndex(s, i)->hauteur = (int8_t)h;
        }
    }
}

void AppliqueCordeCaseSelection(PorteeHdl portee, const EltPortee *modele)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    PartitionHdl partition = portee ? (*portee)->partition : nullptr;
    if (!t || !modele || !partition)
        return;
    const int32_t famille = (*t)->famille;
    PrepareUndo((*partition)->document, kPartiePortees, kActionCordeCase);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl s = (*partition)->portees[k];
        TablaturePorteeHdl ts = GetTablaturePortee(s);
        if (!ts || (*ts)->famille != famille)
            continue;
        for (int32_t i = 0; ElementIndex(s, i); i++) {
            EltPortee *e = ElementIndex(s, i);
            // Only selected notes of the model's pitch take its position, so that position and
            // pitch keep agreeing: with a model at 64, a selected 64 changes and a 65 is left.
            if ((e->drapeaux & kDrapeauSelection) && e->hauteur == modele->hauteur)
                e->positionTablature = modele->positionTablature;
        }
    }
    ResetNomsAccordsGeneresSiActif(portee);
}
