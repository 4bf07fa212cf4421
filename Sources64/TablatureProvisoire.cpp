// Weak stand-ins for services owned by modules not written yet; see the
// header. Each does the least its callers need. Main thread only.
#include "TablatureProvisoire.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "Portees.h"
#include "VuesDocument.h"

#include <cstring>

// Supplies weak bodies for tablature, dock, pitch-input, naming and dialogue services, so that a
// strong definition of the same function elsewhere wins at link time. Several keep what they were
// asked in file statics, which a matching getter reads and a reset or script function sets back.
// Those statics cannot be reached from outside, so functions sharing one must be replaced
// together, or a getter would go on reading state that nothing writes. The trace accessors are
// ordinary functions, not weak ones.
#define PROVISOIRE __attribute__((weak))

static TraceFamillesTablature sTrace = {-1, -1, -1, 0, 0, 0};

TraceFamillesTablature *GetTraceFamillesTablature(void) { return &sTrace; }
void RazTraceFamillesTablature(void) { sTrace = TraceFamillesTablature{-1, -1, -1, 0, 0, 0}; }

// A record's routine table as the provisional families leave it: empty, so
// that callers test every slot as they must.
static void InstalleFamille(PorteeHdl portee, int32_t famille)
{
    // Traced before the test below, so a call on a null staff or one without tablature still
    // counts.
    sTrace.installee = famille;
    sTrace.nbInstallations++;
    if (!portee || !(*portee)->tablature)
        return;
    TablaturePortee *t = (TablaturePortee *)*(*portee)->tablature;
    // Clears the routine slots alone; the other settings in the same record survive.
    memset(t->routines, 0, sizeof t->routines);
}

static void InitialiseFamille(PorteeHdl portee, int32_t famille)
{
    sTrace.initialisee = famille;
    // One initialisation also counts as one installation, since InstalleFamille runs at the end
    // even when the staff yields no record.
    sTrace.nbInitialisations++;
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (t) {
        InitDefautsFamilleTablature(*t, famille);
        (*t)->famille = famille;
    }
    InstalleFamille(portee, famille);
}

PROVISOIRE void InitialiseTablatureFrettes(PorteeHdl portee) { InitialiseFamille(portee, kFamilleFrettes); }
PROVISOIRE void InitialiseTablatureHarmonica(PorteeHdl portee) { InitialiseFamille(portee, kFamilleHarmonica); }
PROVISOIRE void InitialiseTablatureAccordeon(PorteeHdl portee) { InitialiseFamille(portee, kFamilleAccordeon); }
PROVISOIRE void InstalleRoutinesFrettes(PorteeHdl portee) { InstalleFamille(portee, kFamilleFrettes); }
PROVISOIRE void InstalleRoutinesHarmonica(PorteeHdl portee) { InstalleFamille(portee, kFamilleHarmonica); }
PROVISOIRE void InstalleRoutinesAccordeon(PorteeHdl portee) { InstalleFamille(portee, kFamilleAccordeon); }

// Six strings tuned E A D G B E for the fretted family; the other families'
// defaults are their blocks' initial values.
PROVISOIRE void InitDefautsFamilleTablature(TablaturePortee *t, int32_t famille)
{
    if (!t)
        return;
    // The families are told apart by thresholds, so this relies on kFamilleHarmonica being below
    // kFamilleAccordeon: a value under the first gets strings, one at or above the second gets the
    // accordion block.
    if (famille < kFamilleHarmonica) {
        // MIDI pitches from the highest string to the lowest: cordes[0] gets 64 (E4) and cordes[5]
        // gets 40 (E2).
        static const uint16_t kAccord[6] = {64, 59, 55, 50, 45, 40};
        t->nbCordes = 6;
        for (int k = 0; k < 6; k++)
            t->cordes[k].hauteur = kAccord[k];
    } else if (famille < kFamilleAccordeon) {
        t->harmonica.modele = 0;
        t->harmonica.valeur1 = 48;
        t->harmonica.valeur3 = 2;
        t->marqueurHarmonica = 0;
    } else {
        t->accordeon.valeurSignee = 0;
        t->accordeon.octet1 = 1;
        t->accordeon.valeur16 = 0x0101;
        t->accordeon.octet2 = 1;
        t->accordeon.octet3 = 1;
        t->accordeon.valeur32 = -1;
    }
}

PROVISOIRE Boolean ChargeDefautsFamilleTablature(TablaturePortee *, int32_t famille)
{
    // The request is recorded but the table is left untouched, and false tells the caller that no
    // defaults were loaded.
    sTrace.chargee = famille;
    sTrace.nbChargements++;
    return false;
}

static Boolean sModeDock = true;
static int32_t sNbActualisationsDock = 0;
static int32_t sPosCorde = -1, sPosCase = 0;

PROVISOIRE Boolean GetModeDock(void) { return sModeDock; }
PROVISOIRE void SetModeDock(Boolean actif) { sModeDock = actif; }
PROVISOIRE void MetAJourIconeDock(int16_t, Boolean) { sNbActualisationsDock++; }
PROVISOIRE int32_t GetNbActualisationsDock(void) { return sNbActualisationsDock; }
PROVISOIRE void RazActualisationsDock(void) { sNbActualisationsDock = 0; }
PROVISOIRE void SetPosCordeTablature(int32_t corde) { sPosCorde = corde; }
PROVISOIRE void SetPosCaseTablature(int32_t cas) { sPosCase = cas; }
PROVISOIRE int32_t GetPosCordeTablature(void) { return sPosCorde; }
PROVISOIRE int32_t GetPosCaseTablature(void) { return sPosCase; }

static Boolean sInstalleHauteur = true, sOuvreHauteur = true;
static int32_t sNbOuvertures = 0, sNbFermetures = 0;

static Boolean OuvreHauteurScript(DriverEntreeMidi *)
{
    sNbOuvertures++;
    return sOuvreHauteur;
}

static Boolean FermeHauteurScript(DriverEntreeMidi *)
{
    sNbFermetures++;
    return true;
}

PROVISOIRE Boolean InstalleDriverEntreeHauteur(DriverEntreeMidi *driver)
{
    // A refusal leaves the driver's Ouvre and Ferme as they were.
    if (!driver || !sInstalleHauteur)
        return false;
    driver->Ouvre = OuvreHauteurScript;
    driver->Ferme = FermeHauteurScript;
    return true;
}

PROVISOIRE void SetScriptEntreeHauteur(Boolean installe, Boolean ouvre)
{
    sInstalleHauteur = installe;
    sOuvreHauteur = ouvre;
    // Counts start again with each script, so they cover the calls made since it was set.
    sNbOuvertures = sNbFermetures = 0;
}

PROVISOIRE int32_t GetNbOuverturesEntreeHauteur(void) { return sNbOuvertures; }
PROVISOIRE int32_t GetNbFermeturesEntreeHauteur(void) { return sNbFermetures; }

enum { kMaxPlages = 64 };
static PlageRecalculee sPlages[kMaxPlages];
static int32_t sNbPlages = 0;

PROVISOIRE void CalculeGroupesPlage(PorteeHdl, int32_t debut, int32_t fin, int16_t, int16_t, uint8_t)
{
    // Past 64 ranges the count goes on but nothing more is stored: after 70 calls sPlages holds
    // the first 64 and sNbPlages is 70.
    if (sNbPlages < kMaxPlages)
        sPlages[sNbPlages] = PlageRecalculee{debut, fin};
    sNbPlages++;
}

PROVISOIRE int32_t GetPlagesRecalculees(PlageRecalculee *plages, int32_t max)
{
    // A null plages just asks for the count. The value returned can exceed both max and the 64
    // stored, so a caller must bound its reading by those limits too.
    for (int32_t k = 0; plages && k < max && k < sNbPlages && k < kMaxPlages; k++)
        plages[k] = sPlages[k];
    return sNbPlages;
}

PROVISOIRE void RazPlagesRecalculees(void) { sNbPlages = 0; }

// Names hold plain UTF-8 until styled-text markup exists.
PROVISOIRE void GetTexteBrut(const char *texte, char *sortie, size_t taille)
{
    if (!sortie || taille == 0)
        return;
    sortie[0] = 0;
    if (texte) {
        strncpy(sortie, texte, taille - 1);
        sortie[taille - 1] = 0;
    }
}

// The first n characters of each word.
PROVISOIRE void AbregeNom(const char *nom, char *abrege, size_t taille, int16_t n)
{
    if (!abrege || taille == 0)
        return;
    size_t k = 0;
    int16_t dansMot = 0;
    // One byte is kept back for the terminator. With n = 3 and enough room, "Violon Alto" becomes
    // "Vio Alt".
    for (const char *c = nom ? nom : ""; *c && k + 1 < taille; c++) {
        if (*c == ' ') {
            // dansMot is 0 until a word starts, so leading spaces are dropped and a run of spaces
            // gives one.
            if (dansMot && k + 1 < taille)
                abrege[k++] = ' ';
            dansMot = 0;
        } else if (dansMot++ < n) {
            abrege[k++] = *c;
        }
    }
    // A name that ends in a space, or is cut right after one, would otherwise keep it.
    while (k > 0 && abrege[k - 1] == ' ')
        k--;
    abrege[k] = 0;
}

PROVISOIRE void VerifieLiaisonsPartition(PartitionHdl) {}

// Shown: visible, not hidden in page view while in a page view, and in the
// current view when the document has views.
PROVISOIRE Boolean PorteeVisibleDansVue(void *, PorteeHdl portee)
{
    if (!portee || !(*portee)->visible)
        return false;
    PartitionHdl partition = (*portee)->partition;
    if (partition && (*partition)->modeAffichage != 0 && (*portee)->cacheeEnModePage)
        return false;
    SDoc *doc = partition ? (*partition)->document : nullptr;
    if (doc && GetNbVues(doc) > 0)
        return GetEntreePorteeVue(doc, -1, portee) >= 0;
    return true;
}


static ScriptDialoguePortee sScript = nullptr;

PROVISOIRE void SetScriptDialoguesPortee(ScriptDialoguePortee script) { sScript = script; }

PROVISOIRE int16_t BoucleDialoguePortee(int16_t id, int16_t annulation, void *etat)
{
    // With no script set, the caller gets back its own cancel value.
    return sScript ? sScript(id, etat) : annulation;
}

PROVISOIRE Boolean PorteeSupprimableParDefinitions(PartitionHdl, int16_t) { return true; }
PROVISOIRE int32_t GetFinPistePortee(PorteeHdl) { return 0; }
