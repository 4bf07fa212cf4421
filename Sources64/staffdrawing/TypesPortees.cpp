// Staff-kind installation. Every installer writes, in one go, all thirteen
// slots (a routine or empty), the kind code and the four settings; it never
// reads the previous table. Main thread only.
#include "TypesPortees.h"
#include "BREPOBJ.h"
#include "ColorManager.h"
#include "Portees.h"
#include "PorteeGregorienne.h"
#include "PorteeStandard.h"
#include "PorteeTablature.h"
#include "ArmuresPortee.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "EditionPorteeStandard.h"
#include "LignesTexte.h"
#include "SCLEGRAF.h"
#include "TypesPortees.h"
#include "PorteeNumerique.h"
#include "PorteeTempo.h"
#include "PorteeTexte.h"
#include "SCleBat.h"

#include <cstring>

// The settings row of a kind.
struct ReglagesType {
    // The installers fill this row by position, so the field order is part of their contract:
    // ReglagesType{5, 1, 4} means level 5, chord analysis 1 and 4 spaces, that is, five lines.
    int16_t niveauControles;
    uint8_t analyseAccords;
    int16_t nbInterlignes;
};

// The type code and the table arrive separately and nothing here compares them, so a caller must
// pass the pair that belongs together. The handle must not be null: it is dereferenced at once.
static void EcritType(PorteeHdl portee, TypePortee type, const ProcsTypePortee &procs, const ReglagesType &r)
{
    // One dereference serves the whole routine. That holds while the lines below stay plain
    // assignments; a call that could move the record would need p to be read again.
    Portee *p = *portee;
    p->procs = procs;
    p->type = type;
    p->NiveauControles = r.niveauControles;
    p->AnalyseAccords = r.analyseAccords;
    p->NbInterlignes = r.nbInterlignes;
    p->MarquesMarge = 1;
    // Derived from the kind instead of the settings row: an installer passing kPorteeStandard gets
    // 1, one passing kPorteeRythme gets 0.
    p->octetPopup = (type == kPorteeStandard || type == kPorteeTablature || type == kPorteeGregorienne) ? 1 : 0;
}

// The local table has no initialiser, so a slot left out here would hold an arbitrary value, not
// an empty one. A slot added to ProcsTypePortee needs its line here too.
static ProcsTypePortee ProcsStandard(void)
{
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

// Starts from a copy of the standard table and replaces two slots, so a change to ProcsStandard
// reaches this kind as well.
static ProcsTypePortee ProcsSansCle(void)
{
    ProcsTypePortee procs = ProcsStandard();
    procs.DessineDebutPortee = DessineDebutPorteeSansCle;
    // Slot 5 is one of those that may be empty: code that turns a y into a height has to test it
    // before calling.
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

// When the result is false, *procs has not been written, so the caller must not use it.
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
        GetProcsTypePorteeBatterie(procs);
        return true;
    // The kind constants and the module names differ: kPorteeParoles takes the Texte table, and
    // kPorteeAccords below takes the Tempo one.
    case kPorteeParoles:
        GetProcsTypePorteeTexte(procs);
        return true;
    case kPorteeAccords:
        GetProcsTypePorteeTempo(procs);
        return true;
    case kPortePisteAudio:
        GetProcsTypePorteeNumerique(procs);
        return true;
    case kPorteeGregorienne:
        GetProcsTypePorteeGregorien(procs);
        return true;
    default:
        return false;
    }
}

// The result is 1 for a null staff and for a kind without installer too, so it does not tell
// whether anything was installed.
int32_t InstalleTypePortee(PorteeHdl portee, TypePortee type)
{
    if (!portee)
        return 1;
    // Read before the switch because the installers overwrite the type; both the audio case and
    // the dock test need the earlier one.
    TypePortee avant = (*portee)->type;
    switch (type) {
    case kPorteeStandard:
        InstalleTypePorteeStandard(portee);
        break;
    case kPorteeRythme:
        InstalleTypePorteeSansCle(portee);
        break;
    case kPorteeBatterie:
        InstalleTypePorteeBatterie(portee);
        break;
    case kPorteeParoles:
        InstalleTypePorteeTexte(portee);
        break;
    case kPorteeAccords:
        InstalleTypePorteeTempo(portee);
        break;
    // A frequencePiste of 0 counts as having no track yet, so such a staff goes through the full
    // installer.
    case kPortePisteAudio:
        // A staff that already is an audio track (read from a file, or
        // installed again) keeps its track: only its table is renewed.
        if (avant == kPortePisteAudio && (*portee)->frequencePiste != 0)
            GetProcsTypePorteeNumerique(&(*portee)->procs);
        else
            InstalleTypePorteeNumerique(portee, 0, 0);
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
    // This runs after the switch so that it finds the new table. For kPorteeGraphique, or a kind
    // without installer, the table is still the earlier one and its routine runs.
    if ((*portee)->procs.InitMetriques)
        (*portee)->procs.InitMetriques(portee);
    // Installing the same kind again, as after a file read, leaves the dock alone.
    if (avant != type)
        ActualiseIconeDockPortee();
    return 1;
}

void SupprimeElementPortee(PorteeHdl portee, int32_t i)
{
    if (!portee)
        return;
    if ((*portee)->type == kPorteeBatterie)
        SupprimeEvenementBatterie(portee, i);
    else
        SupprimeElement(portee, i);
}
