// Staff-kind installation. Every installer writes, in one go, all thirteen
// slots (a routine or empty), the kind code and the four settings; it never
// reads the previous table. Main thread only.
#include "TypesPortees.h"
#include "ColorManager.h"
#include "Portees.h"
#include "PorteeGregorienne.h"
#include "PorteeStandard.h"
#include "PorteeTablature.h"
#include "PorteesProvisoire.h"

#include <cstring>

// The settings row of a kind.
struct ReglagesType {
    // Copied unchanged to the staff's NiveauControles: 5 for the standard and clefless kinds, 3 or
    // less for the provisional ones.
    int16_t niveauControles;
    uint8_t analyseAccords;
    int16_t nbInterlignes;
};

// Replaces the table, the kind code and the settings together, so nothing of these fields survives
// from the previous kind. Colour, instrument index and lyric flags are outside it: an installer
// that needs them sets them itself after this call.
static void EcritType(PorteeHdl portee, TypePortee type, const ProcsTypePortee &procs, const ReglagesType &r)
{
    Portee *p = *portee;
    p->procs = procs;
    p->type = type;
    p->NiveauControles = r.niveauControles;
    p->AnalyseAccords = r.analyseAccords;
    p->NbInterlignes = r.nbInterlignes;
    p->MarquesMarge = 1;
    // Written for every kind, so a staff going from standard to rhythm gets 0 again.
    p->octetPopup = (type == kPorteeStandard || type == kPorteeTablature || type == kPorteeGregorienne) ? 1 : 0;
}

static ProcsTypePortee ProcsStandard(void)
{
    // Starts uninitialised, so a slot added to the table must also be assigned here; a forgotten
    // one would hold a garbage pointer that a test for null lets through.
    ProcsTypePortee procs;
    procs.InitMetriques = InitMetriquesStandard;
    procs.DessineLignes = DessineLignesStandard;
    procs.DessineDebutPortee = DessineDebutPorteeStandard;
    procs.GetYNote = GetYNoteStandard;
    procs.GetYNoteMiseEnPage = GetYNoteStandardMiseEnPage;
    procs.GetHauteurDepuisY = GetHauteurDepuisYStandard;
    procs.SetHauteurDepuisPoint = SetHauteurDepuisPointStandard;
    procs.DessineObjet = DessineObjetStandard;
    procs.DessineBarreMesure = DessineBarreMesureStandard;
    procs.AjouteItemsMenu = AjouteItemsMenuStandard;
    procs.CliquePortee = CliquePorteeStandard;
    procs.ExecuteItemMenu = ExecuteItemMenuStandard;
    procs.GetRectObjet = GetRectObjetStandard;
    return procs;
}

static ProcsTypePortee ProcsSansCle(void)
{
    // Starting from the complete standard table, the eleven other slots follow any change made
    // there. The pitch-from-y slot ends up empty, so code that calls it must test it first.
    ProcsTypePortee procs = ProcsStandard();
    procs.DessineDebutPortee = DessineDebutPorteeSansCle;
    procs.GetHauteurDepuisY = nullptr;
    return procs;
}

void InstalleTypePorteeStandard(PorteeHdl portee)
{
    EcritType(portee, kPorteeStandard, ProcsStandard(), ReglagesType{5, 1, 4});
}

void InstalleTypePorteeSansCle(PorteeHdl portee)
{
    EcritType(portee, kPorteeRythme, ProcsSansCle(), ReglagesType{5, 0, 4});
}

// The kinds whose own modules are not written yet get their settings row
// and no drawing slot.
static void InstalleTypeProvisoire(PorteeHdl portee, TypePortee type)
{
    // With every slot null, these kinds depend on callers testing a slot before the call, as
    // InstalleTypePortee does for InitMetriques.
    ProcsTypePortee vide;
    memset(&vide, 0, sizeof vide);
    switch (type) {
    case kPorteeBatterie:
        EcritType(portee, type, vide, ReglagesType{3, 0, 1});
        (*portee)->couleurPortee.utilisee = 1;
        CvtIndexEnRGB(210, &(*portee)->couleurPortee.couleur);
        break;
    case kPorteeParoles:
        EcritType(portee, type, vide, ReglagesType{1, 0, 1});
        (*portee)->indexInstrument = -1;
        (*portee)->ligneParolesPresente = 1;
        // Sets every byte of the field to 1.
        memset((*portee)->couchesDessinees, 1, sizeof(*portee)->couchesDessinees);
        break;
    case kPorteeAccords:
        EcritType(portee, type, vide, ReglagesType{0, 0, 1});
        (*portee)->indexInstrument = -1;
        break;
    case kPortePisteAudio:
        EcritType(portee, type, vide, ReglagesType{1, 0, 1});
        (*portee)->indexInstrument = -2;
        break;
    default:
        break;
    }
}

// Builds the table without touching a staff, so a kind's operations can be examined without
// installing it. When the answer is false, *procs keeps what it held.
Boolean GetProcsTypePortee(TypePortee type, ProcsTypePortee *procs)
{
    if (!procs)
        return false;
    switch (type) {
    case kPorteeStandard:
        *procs = ProcsStandard();
        return true;
    case kPorteeRythme:
        *procs = ProcsSansCle();
        return true;
    case kPorteeBatterie:
    case kPorteeParoles:
    case kPorteeAccords:
    case kPortePisteAudio:
        memset(procs, 0, sizeof *procs);
        return true;
    case kPorteeGregorienne:
        GetProcsTypePorteeGregorien(procs);
        return true;
    default:
        return false;
    }
}

int32_t InstalleTypePortee(PorteeHdl portee, TypePortee type)
{
    if (!portee)
        return 1;
    // Read before the switch because the installers overwrite the type. The comparison at the end
    // then refreshes the dock icon only when the kind really changed.
    TypePortee avant = (*portee)->type;
    switch (type) {
    case kPorteeStandard:
        InstalleTypePorteeStandard(portee);
        break;
    case kPorteeRythme:
        InstalleTypePorteeSansCle(portee);
        break;
    case kPorteeBatterie:
    case kPorteeParoles:
    case kPorteeAccords:
    case kPortePisteAudio:
        InstalleTypeProvisoire(portee, type);
        break;
    case kPorteeGregorienne:
        InstalleTypePorteeGregorien(portee);
        break;
    case kPorteeTablature:
        InstalleTypePorteeTablature(portee);
        break;
    case kPorteeGraphique:
        (*portee)->type = type; // the kind's own module installs nothing more yet
        break;
    default:
        break; // no installer: the staff keeps its table and kind
    }
    // Runs on the table as it stands after the switch. A drum, lyrics, chord or audio staff has
    // this slot empty, and without the test it would call null.
    if ((*portee)->procs.InitMetriques)
        (*portee)->procs.InitMetriques(portee);
    if (avant != type)
        ActualiseIconeDockPortee();
    return 1;
}
