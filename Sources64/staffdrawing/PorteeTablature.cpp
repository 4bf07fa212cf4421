// The tablature staff's slots. Everything instrument-specific is the
// record's: these routines only decide when its routines are called and
// with what, and lend the standard staff's routines when the record asks
// for notation above the tablature. Slots 3 and 4 hold the record's
// vertical-position routines except while standard notation is drawn.
// Main thread only.
#include "PorteeTablature.h"
#include "GroupesPortees.h"
#include "BreLignesTexte.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreDessinRenvois.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreGroupesLies.h"
#include "BreDialogueTablature.h"
#include "BreTablature.h"
#include "DialogueTablaturePortee.h"
#include "EditionPorteeStandard.h"
#include "DialogueAffichagePortee.h"
#include "BreChoixPortees.h"
#include "BreMenuDiagrammes.h"
#include "MenuItems.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "LignesTexte.h"
#include "SCLEGRAF.h"
#include "TypesPortees.h"
#include "SCONTENU.h"
#include "SCLEGRAF.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"

#include <algorithm>
#include <cstring>

enum {
    kChaineAffichage = 19,
    kChaineRegroupe = 62,
    kChaineNombres = 303,
    kChaineReglages = 304,
    kChaineOptions = 305,
    kChaineExporte = 378,
    kNbItemsTablature = 6,
    kActionRegroupe = 94,
    kActionReglages = 95,
    kActionOptions = 96,
    kRafraichitTout = 15
};

static TablaturePorteeHdl Record(PorteeHdl portee) { return portee ? GetTablaturePortee(portee) : nullptr; }

static uint8_t Options(TablaturePorteeHdl t) { return t ? (*t)->options : 0; }

static ProcTablature Routine(TablaturePorteeHdl t, int slot) { return t ? (*t)->routines[slot] : nullptr; }

// The record's vertical-position routines into slots 3 and 4. A record whose
// family has not filled them leaves the standard ones: callers never test
// these slots.
static void PositionsDuRecord(PorteeHdl portee, TablaturePorteeHdl t)
{
    ProcTablature y = Routine(t, kTabYElement), yPage = Routine(t, kTabYLayout);
    (*portee)->procs.GetYNote = y ? (ProcTabY)y : GetYNoteStandard;
    (*portee)->procs.GetYNoteMiseEnPage = yPage ? (ProcTabY)yPage : GetYNoteStandardMiseEnPage;
}

// The top of the record's area in window coordinates.
static int16_t YZone(PorteeHdl portee, TablaturePorteeHdl t)
{
    return (int16_t)((*portee)->bornes.top + (int16_t)(*t)->espacementResolution);
}

static void DessineNombresTablature(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t debut,
                                    int32_t fin, int32_t n, int16_t attributs);

void InstalleTypePorteeTablature(PorteeHdl portee)
{
    TablaturePorteeHdl t = Record(portee);
    if (!t)
        return;
    Portee *p = *portee;
    p->type = kPorteeTablature;
    p->NiveauControles = 5;
    p->AnalyseAccords = 1;
    p->NbInterlignes = 3;
    p->MarquesMarge = 1;
    p->octetPopup = 1;
    ProcsTypePortee procs;
    memset(&procs, 0, sizeof procs);
    procs.InitMetriques = InitMetriquesTablature;
    procs.DessineLignes = DessineLignesTablature;
    procs.DessineDebutPortee = DessineDebutPorteeTablature;
    procs.SetHauteurDepuisPoint = SetHauteurDepuisPointStandard;
    procs.DessineObjet = DessineObjetTablature;
    procs.DessineBarreMesure = DessineBarreMesureTablature;
    procs.AjouteItemsMenu = AjouteItemsMenuTablature;
    procs.CliquePortee = CliquePorteeTablature;
    procs.ExecuteItemMenu = ExecuteItemMenuTablature;
    procs.GetRectObjet = GetRectObjetStandard;
    (*portee)->procs = procs;
    PositionsDuRecord(portee, t);
}

void InitMetriquesTablature(PorteeHdl portee) { InitMetriquesStandard(portee); }

void DessineLignesTablature(PorteeHdl portee, const Rect *segment, int16_t x, const Rect *maj, uint32_t t,
                            uint8_t debutSysteme)
{
    TablaturePorteeHdl tab = Record(portee);
    if (!tab)
        return;
    // Notes entered or changed since the last assignment get their holes or
    // buttons before anything of the staff is drawn (a fretted neck keeps
    // the strings its notes were given).
    if (!(*tab)->valide && (*tab)->famille >= kFamilleHarmonica) {
        if (ProcTablature assigne = Routine(tab, kTabAssigneCordes)) {
            ((ProcTabPortee)assigne)(portee);
            tab = Record(portee);
            if (!tab)
                return;
            (*tab)->valide = 1;
        }
    }
    if (ProcTablature lignes = Routine(tab, kTabDessineLignes))
        ((ProcTabLignes)lignes)(portee, segment, maj, YZone(portee, tab), debutSysteme);
    if (Options(Record(portee)) & kTabOptionNotation)
        DessineLignesStandard(portee, segment, x, maj, t, debutSysteme);
}

void DessineDebutPorteeTablature(PorteeHdl portee, const Rect *segment, const Rect *maj, uint32_t t,
                                 uint8_t chiffrage)
{
    TablaturePorteeHdl tab = Record(portee);
    if (ProcTablature signes = Routine(tab, kTabDessineEntete))
        ((ProcTabSignes)signes)(portee, segment, t, YZone(portee, tab), chiffrage);
    // The notation above the strings opens every later system (and the
    // header column of a scrolled view) with its clef and key, as a
    // standard staff does; at the score's start its first bar draws them.
    tab = Record(portee);
    if (t > 0 && (Options(tab) & kTabOptionNotation)) {
        (*portee)->procs.GetYNote = GetYNoteStandard;
        (*portee)->procs.GetYNoteMiseEnPage = GetYNoteStandardMiseEnPage;
        DessineDebutPorteeStandard(portee, segment, maj, t, chiffrage);
        PositionsDuRecord(portee, Record(portee));
    }
}

int32_t DessineObjetTablature(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t,
                              int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1, uint8_t)
{
    if (!portee || !elements || i < 0 || i >= n)
        return i + 1;
    // The segment drawing refills the cached head positions.
    SetXTeteElement(&elements[i], 0, 0);
    TablaturePorteeHdl t = Record(portee);
    const uint8_t options = Options(t);
    int32_t suite = i + 1;
    if (options & kTabOptionNotation) {
        (*portee)->procs.GetYNote = GetYNoteStandard;
        (*portee)->procs.GetYNoteMiseEnPage = GetYNoteStandardMiseEnPage;
        suite = DessineElementsPortee(portee, x, xMesure, elements, i, n, mesure, 1, attributs, drapeau1, 0, nullptr);
        PositionsDuRecord(portee, Record(portee));
    }
    // The rhythm of the labels (stems, beams) comes with the option; the
    // labels themselves are always drawn, at the x of each chord member.
    int32_t fin = i + 1;
    while (fin < n && (elements[fin - 1].drapeaux & kDrapeauAccord))
        fin++;
    if (options & kTabOptionNombres) {
        const int32_t sens = !(options & kTabOptionHampes) ? 0 : (options & kTabOptionHampesBas) ? -1 : 1;
        const int32_t rythme = DessineElementsPortee(portee, x, xMesure, elements, i, n, mesure, 0, -1, drapeau1,
                                                     sens, Record(portee));
        if (rythme > fin)
            fin = rythme;
    }
    DessineNombresTablature(portee, x, xMesure, elements, i, fin, n, attributs);
    return fin > suite ? fin : suite;
}

// Each element's label goes on its string through the record's
// per-element routine, at the x its head was placed at when the rhythm
// drawing cached one, else at the element's own x. Only the staff's own
// list: a foreign list has no indices there.
static void DessineNombresTablature(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t debut,
                                    int32_t fin, int32_t n, int16_t attributs)
{
    ProcTablature nombre = Routine(Record(portee), kTabRelais4);
    if (!nombre || !(*portee)->elements || elements != (EltPortee *)*(*portee)->elements)
        return;
    for (int32_t k = debut; k < fin && k < n; k++) {
        EltPortee *e = &((EltPortee *)*(*portee)->elements)[k];
        const int16_t tete = GetXTeteElement(e);
        ((ProcTabRelais4)nombre)(portee, tete ? tete : x, xMesure, k, e, attributs);
    }
}

int32_t GetHauteurTablature(PorteeHdl portee, int32_t demi)
{
    TablaturePorteeHdl h = Record(portee);
    if (!h)
        return 0;
    const TablaturePortee *t = *h;
    const float espacement = t->distanceResolution;
    int32_t hauteur = t->hauteurResolution;
    if (t->famille < kFamilleHarmonica) {
        if (t->modeNotation == 4)
            hauteur = (int32_t)espacement;
        else if (t->modeNotation == 1)
            hauteur = (int32_t)((float)std::clamp<int32_t>(t->nbCordes - 1, 0, 5) * espacement);
    }
    if (demi)
        hauteur += (int32_t)(espacement / 2.0f);
    return hauteur;
}

int32_t DessineBarreMesureTablature(PorteeHdl portee, int16_t mesure, int16_t x, int16_t haut, uint8_t barre,
                                    uint8_t passe)
{
    TablaturePorteeHdl t = Record(portee);
    if (!t)
        return x;
    PartitionHdl partition = (*portee)->partition;
    const Boolean dansTable = partition && mesure >= 0 && mesure < (*partition)->nbMesures;
    const uint8_t options = Options(t);
    const int16_t yZone = YZone(portee, t);
    if (ProcTablature avant = Routine(t, kTabDessinFrettes); avant && dansTable)
        ((ProcTabAvantBarre)avant)(portee, mesure, (int16_t)x);

    uint8_t report = 0;
    const Boolean speciale = DessineRenvoisMesure(partition, portee, mesure, !barre, &report, x, (int16_t)GetHautRenvoisPortee(portee));
    // As on a standard staff, a marked bar whose special line reports
    // nothing still gets the tablature bar line.
    const Boolean marquee = dansTable && GetMarqueMesureVue(partition, mesure) != 0;
    if ((!speciale || (dansTable && report == 0 && marquee)) && barre) {
        // Without standard notation the bar line spans the tablature's
        // own lines (equal ends ask the record for them).
        const Boolean notation = (options & kTabOptionNotation) != 0;
        const int16_t haut = notation ? (int16_t)(*portee)->bordsBarres[0] : 0;
        const int16_t bas = notation ? (int16_t)(*portee)->bordsBarres[1] : 0;
        if (ProcTablature ligne = Routine(Record(portee), kTabDessineBarre))
            ((ProcTabBarre)ligne)(portee, mesure, x, haut, bas);
    }
    DessineBarreLignesTexte(portee, x);

    if (mesure == 0 || !(options & kTabOptionNotation)) {
        if (ProcTablature signes = Routine(Record(portee), kTabDessineEntete)) {
            Rect r = (*portee)->bornes;
            r.left = x;
            // A bar past the score's last one starts after its end, never
            // at the staff's start.
            uint32_t debut = 0;
            if (partition && dansTable)
                debut = GetDebutMesure(partition, mesure);
            else if (partition && mesure > 0 && (*partition)->nbMesures > 0) {
                const int16_t derniere = (int16_t)((*partition)->nbMesures - 1);
                debut = GetDebutMesure(partition, derniere) + (uint32_t)GetDureeMesure(partition, derniere) + 1;
            }
            // The signs draw the bar's time signature when its style shows one.
            const uint8_t chiffrage = dansTable && (GetStyleMesurePortee(portee, mesure) & kStyleSignature) ? 1 : 0;
            ((ProcTabSignes)signes)(portee, &r, debut, yZone, chiffrage);
        }
        if (!(options & kTabOptionNotation))
            DessineNumeroMesure(portee, x, mesure);
    }
    if (options & kTabOptionNotation) {
        // The standard bar start sees an ordinary staff spanning the group.
        PorteeHdl proprietaire = GetPorteeProprietaireTablature(partition, t);
        if (!proprietaire)
            proprietaire = portee;
        Handle gardeRecord = (*proprietaire)->tablature;
        const TypePortee gardeType = (*proprietaire)->type;
        const float gardeHaut = (*portee)->bordsBarres[0], gardeBas = (*portee)->bordsBarres[1];
        const float haute = GetEtenduGroupePortee(portee, 1), basse = GetEtenduGroupePortee(portee, 2);
        (*proprietaire)->tablature = nullptr;
        (*proprietaire)->type = kPorteeStandard;
        (*portee)->bordsBarres[0] = haute;
        (*portee)->bordsBarres[1] = basse;
        DessineBarreMesureStandard(portee, mesure, x, haut, barre, passe);
        (*portee)->bordsBarres[0] = gardeHaut;
        (*portee)->bordsBarres[1] = gardeBas;
        (*proprietaire)->tablature = gardeRecord;
        (*proprietaire)->type = gardeType;
    }
    if (ProcTablature apres = Routine(Record(portee), kTabHarmonica)) {
        Rect r = (*portee)->bornes;
        const int32_t entete =
            dansTable ? ((EltMesure *)*(*partition)->tablesMesures[0])[mesure].largeurEntete : 0;
        r.left = (int16_t)(x + entete);
        ((ProcTabApresBarre)apres)(portee, &r, mesure);
    }
    return x;
}

void AjouteItemsMenuTablature(PorteeHdl portee, Handle menu)
{
    MenuHandle m = (MenuHandle)menu;
    if (!portee || !m)
        return;
    AppendMenuItemUTF(m, GetChaineApp(kChaineAffichage));
    AppendMenuItemUTF(m, GetChaineApp(kChaineRegroupe));
    AppendMenuItemUTF(m, GetChaineApp(kChaineNombres));
    if (Options(Record(portee)) & kTabOptionNombres)
        CheckItem(m, CountMItems(m), true);
    AppendMenuItemUTF(m, GetChaineApp(kChaineReglages));
    AppendMenuItemUTF(m, GetChaineApp(kChaineOptions));
    AppendMenuItemUTF(m, GetChaineApp(kChaineExporte));
    if (!EstPorteeSansNiveau(portee))
        DisableItem(m, CountMItems(m));
    AjouteItemsMenuEdition(portee, menu);
    AjouteItemsMenuDiagramme(portee, menu);
}

int32_t CliquePorteeTablature(PorteeHdl portee, const LongRect *point, int32_t i, uint8_t commande,
                              EltPortee *element, uint8_t *, uint16_t *marque, uint32_t)
{
    if (marque)
        *marque = 0;
    ProcTablature clic = Routine(Record(portee), kTabClic);
    if (!clic || !point)
        return 0;
    return ((ProcTabClic)clic)(portee, PointLayout(point->left, point->top), (uint32_t)i, commande, element) ? 1 : 0;
}

Boolean ExecuteItemMenuTablature(PorteeHdl portee, int16_t item)
{
    if (!portee)
        return false;
    PartitionHdl partition = (*portee)->partition;
    SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
    TablaturePorteeHdl t = Record(portee);
    switch (item) {
    case 1:
        DialogueAffichagePortee(portee);
        break;
    case 2:
        PrepareUndoPortee(portee, kActionRegroupe);
        RecalculeGroupesElements(portee, 1);
        break;
    case 3:
        if (t)
            (*t)->options ^= kTabOptionNombres;
        break;
    case 4:
        PrepareUndoPortee(portee, kActionReglages);
        if (doc && DialogueTablaturePortee(doc, portee)) {
            if (ProcTablature prepare = Routine(Record(portee), kTabAssigneCordes))
                ((ProcTabPortee)prepare)(portee);
            MarqueDocumentModifie(doc, 1);
        }
        break;
    case 5:
        PrepareUndoPortee(portee, kActionOptions);
        if (DialogueTablatureSimple(doc, portee))
            MetAJourFenetreDocument(doc, kRafraichitTout);
        break;
    case 6:
        ExporteTablaturePortee(portee);
        break;
    default: {
        if (item <= 0)
            return false;
        int16_t reste = (int16_t)(item - kNbItemsTablature);
        if (ExecuteItemMenuEdition(portee, &reste))
            return true;
        return ExecuteItemMenuDiagramme(portee, &reste);
    }
    }
    return true;
}
