// The tablature families and their default files; see the header.
#include "BreTablatures.h"

#include "BREPOBJ.h"
#include "BreClavierAccordeon.h"
#include "BreCodecTablature.h"
#include "BreDossiers.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreManches.h"
#include "BreRessources.h"
#include "BreTablature.h"
#include "BreTablaturesDessin.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "Portees.h"
#include "SGSTRYTHAccordeon.h"
#include "SGSTRYTHHarmonica.h"
#include "SGSTRYTHTablature.h"
#include "SRESOLUT.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>

// The installation's keyboard definitions: the same bytes as the record's
// accordion block after its leading values.
struct DefAccordeon;
Boolean LitAccordeonDef(DefAccordeon *def);

namespace {

// The two version bounds used by LitFichierDefaut are kVersionDefautMinimale and
// kVersionFormatCourante. kTailleStyleDefaut stands in when a record's first style has size 0.
enum {
    kTailleClavierAccordeon = 3204,
    kLignesHarmonica = 3,
    kEcartLignesHarmonica = 4,
    kTailleStyleDefaut = 12,
    kVersionDefautMinimale = 0x0100
};

// CreeTablatureAccordeon copies this many bytes starting at NomFr, so a field added to or removed
// from the block must stop the build rather than shift or overrun that copy.
static_assert(sizeof(AccordeonTablature) - offsetof(AccordeonTablature, NomFr) == kTailleClavierAccordeon,
              "the keyboard fills the accordion block after its leading values");

const OSType kTagDefaut = TELO_FOURCC('t', 'a', 'b', 'd');

// Reads the staff's own handle directly, unlike Applique, which asks GetTablaturePortee for the
// record that applies. Both return a raw pointer into a handle's block, to be fetched again after
// calls that may move it.
TablaturePortee *Propre(PorteeHdl portee)
{
    return portee && (*portee)->tablature ? (TablaturePortee *)*(*portee)->tablature : nullptr;
}

TablaturePortee *Applique(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

int32_t DecalageAccordHarmonica(PorteeHdl) { return 0; }

Boolean CheminDefaut(const char *nom, char *chemin, size_t taille)
{
    const char *dossier = GetDossierReglages();
    // The name is appended as is, so the folder must end with its own separator. snprintf returns
    // the length it needed: a result equal to taille already means a truncated path, and a
    // negative one becomes huge once cast, so both fail.
    return dossier && nom && (size_t)snprintf(chemin, taille, "%s%s", dossier, nom) < taille;
}

// The record of a default file, read from memory at its own level so that
// another file may be current meanwhile.
Boolean LitFichierDefaut(const char *nom, TablaturePortee *tablature)
{
    char chemin[kLongueurCheminMax + 64];
    if (!tablature || !CheminDefaut(nom, chemin, sizeof chemin) || access(chemin, R_OK) != 0)
        return false;
    Handle octets = ChargeFichierHandle(chemin);
    if (!octets)
        return false;
    // The exhausted-data flag is shared with any read already under way. It is noted here, cleared
    // for this file, and raised again at the end if it was set, so the outer read still sees its
    // own state.
    const Boolean epuiseesAvant = DonneesEpuisees();
    Boolean lu = false;
    if (OpenHandleFileRead(octets)) {
        DebutLectureBornee();
        const uint16_t version = (uint16_t)LitU16();
        // A version outside the accepted range ends the load before any of the record is read:
        // 0x00FF is refused, 0x0100 passes.
        if (!DonneesEpuisees() && version >= kVersionDefautMinimale && version <= kVersionFormatCourante) {
            // The reading version is global too; the previous one is put back right after the
            // record, whether or not the read succeeded.
            const uint16_t avant = SetVersionLecture(version);
            // Reading goes into a copy, so a short or bad file leaves the caller's record
            // untouched. Starting from the current values also keeps whatever the reader does not
            // fill.
            TablaturePortee t = *tablature;
            lu = ReadTablatureOption(&t) == 1 && !DonneesEpuisees();
            SetVersionLecture(avant);
            if (lu) {
                // The staff's own bytes stay: its link and valid byte, where
                // its lines start and the routines of its variant.
                t.valide = tablature->valide;
                t.reserve0 = tablature->reserve0;
                t.espacement = tablature->espacement;
                t.yEcran = tablature->yEcran;
                t.yMiseEnPage = tablature->yMiseEnPage;
                t.partage = tablature->partage;
                memcpy(t.OperationsTablature, tablature->OperationsTablature, sizeof t.OperationsTablature);
                *tablature = t;
            }
        }
    }
    // Reached on the failed-open path as well, and placed before the handle holding the bytes is
    // disposed.
    CloseHandleFileRead();
    DebutLectureBornee();
    if (epuiseesAvant)
        SignaleDonneesEpuisees();
    DisposeHandleMem(octets);
    return lu;
}

} // namespace

// Tests the highest threshold first, so each range needs just its lower bound: 1999 is fretted,
// 2000 and 2999 are harmonica, 3000 is accordion. Negative codes fall through to fretted.
int32_t FamilleTablature(int32_t code)
{
    if (code >= kFamilleAccordeon)
        return kFamilleTabAccordeon;
    if (code >= kFamilleHarmonica)
        return kFamilleTabHarmonica;
    return kFamilleTabFrettes;
}

// The same names are spelled out again in the ChargeDefaut functions. Both places must agree, or a
// default saved by EcritDefautTablature would not be the one loaded back.
const char *GetFichierDefautTablature(int32_t code)
{
    switch (FamilleTablature(code)) {
    case kFamilleTabAccordeon:
        return "Accordeon.def";
    case kFamilleTabHarmonica:
        return "Harmonica.def";
    default:
        return "Guitare.def";
    }
}

// ---------------------------------------------------------------------------
// Installers and start values

void InstalleOperationsHarmonica(PorteeHdl portee)
{
    TablaturePortee *t = Propre(portee);
    if (!t)
        return;
    // The order matters: clear the table, let the variant's installer fill it, then set the slots
    // below, which replace anything the installer put there. A staff without a record of its own
    // is left alone.
    memset(t->OperationsTablature, 0, sizeof t->OperationsTablature);
    InstalleRoutinesHarmonica(portee);
    t->OperationsTablature[kTabRelais4] = (ProcTablature)DessineElementTabHarmonica;
    t->OperationsTablature[kTabLargeurElement] = (ProcTablature)GetRectElementTabBandes;
    t->OperationsTablature[kTabRequete] = (ProcTablature)DecalageAccordHarmonica;
    t->OperationsTablature[kTabDialogue] = (ProcTablature)DialogueReglagesHarmonica;
    t->marqueurHarmonica = 0;
}

void InstalleOperationsAccordeon(PorteeHdl portee)
{
    TablaturePortee *t = Propre(portee);
    if (!t)
        return;
    // Same order as for the harmonica. kTabRequete is not set here, so it keeps what
    // InstalleRoutinesAccordeon gave it, or null.
    memset(t->OperationsTablature, 0, sizeof t->OperationsTablature);
    InstalleRoutinesAccordeon(portee);
    t->OperationsTablature[kTabRelais4] = (ProcTablature)DessineElementTabAccordeon;
    t->OperationsTablature[kTabLargeurElement] = (ProcTablature)GetRectElementTabBandes;
    t->OperationsTablature[kTabDialogue] = (ProcTablature)DialogueReglagesAccordeon;
}

void InitTablatureHarmonica(TablaturePortee *t)
{
    if (!t)
        return;
    t->famille = kFamilleHarmonica;
    t->harmonica.modele = 0;
    t->harmonica.valeur1 = 48;   // base note
    t->harmonica.valeur2 = 0;    // breath-mark style
    t->harmonica.valeur3 = 2;    // line layout
    t->harmonica.options[0] = 1; // bends allowed
    t->harmonica.options[1] = 0; // overblows allowed
    t->harmonica.options[2] = 1; // unplayable notes marked
    t->harmonica.options[3] = 1; // lines drawn
}

// Sets the family and the leading values only; the keyboard that follows them in the block is not
// touched.
void InitTablatureAccordeon(TablaturePortee *t)
{
    if (!t)
        return;
    t->famille = kFamilleAccordeon;
    // With 1 instead, LigneCellule places labels on one push line and one pull line, whatever the
    // row.
    t->accordeon.valeurSignee = 0;     // one line per row
    t->accordeon.octet1 = 1;           // lines drawn
    t->accordeon.valeur16 = 0x0101;    // bellows change after a quarter note
    t->accordeon.octet2 = 1;           // stacked labels
    t->accordeon.octet3 = 1;           // left-hand chords recognised
    t->accordeon.valeur32 = -1;        // no left-hand chord window
}

void CreeTablatureHarmonica(PorteeHdl portee)
{
    TablaturePortee *t = Applique(portee);
    if (!t)
        return;
    InitTablatureHarmonica(t);
    InstalleOperationsHarmonica(portee);
    // Fetched again because the installer may have moved the block.
    t = Applique(portee);
    // A style size of 0 counts as 12, giving a spacing of 12 + 4 = 16. Without a score the layout
    // spacing stays 16 and the layout height is 3 * 16 = 48.
    const int32_t taille = (t->styles[0].taille ? (int32_t)t->styles[0].taille : (int32_t)kTailleStyleDefaut) + kEcartLignesHarmonica;
    t->interligneEcran = (float)EchelleResolution(taille);
    t->interligneMiseEnPage =
        (float)((*portee)->partition ? EchelleTaillePortee((*portee)->partition, taille) : taille);
    t->hauteurEcran = (int16_t)(kLignesHarmonica * t->interligneEcran);
    t->hauteurMiseEnPage = (int16_t)(kLignesHarmonica * t->interligneMiseEnPage);
}

void CreeTablatureAccordeon(PorteeHdl portee)
{
    TablaturePortee *t = Applique(portee);
    if (!t)
        return;
    InitTablatureAccordeon(t);
    InstalleOperationsAccordeon(portee);
    // The handle is kept rather than a pointer, and dereferenced at each use, since the calls
    // below may move the record.
    TablaturePorteeHdl h = GetTablaturePortee(portee);
    // Static to keep 3204 bytes off the stack, hence cleared on each call and unfit for concurrent
    // use. If the definitions cannot be read, the record keeps the keyboard it had.
    alignas(8) static unsigned char clavier[kTailleClavierAccordeon];
    memset(clavier, 0, sizeof clavier);
    if (LitAccordeonDef((DefAccordeon *)clavier))
        memcpy((*h)->accordeon.NomFr, clavier, sizeof clavier);
    // The lines follow the keyboard's rows.
    if (ProcTablature metriques = (*h)->OperationsTablature[kTabRecalculeGeometrie])
        ((ProcTabPortee)metriques)(portee);
    // The staff shows the keyboard's left-hand label on its second text
    // line and keeps room above the buttons' lines for it.
    h = GetTablaturePortee(portee);
    if (!h)
        return;
    (*portee)->ligneTexte2Presente = 1;
    // Sized like the text line's name field, so the final copy fills that field exactly.
    char libelle[sizeof(((DefLigneTexte *)nullptr)->nom)];
    const size_t taille = sizeof((*h)->accordeon.LibMainGauche);
    // The label may fill its field with no terminator, so its length is capped at taille - 1 and
    // passed as the precision.
    snprintf(libelle, sizeof libelle, "%.*s", (int)strnlen((*h)->accordeon.LibMainGauche, taille - 1),
             (*h)->accordeon.LibMainGauche);
    ConvertitChaineEnUTF(libelle, sizeof libelle);
    memcpy((*portee)->ligneTexte2.nom, libelle, sizeof libelle);
    if ((*portee)->partition)
        SetEspacementPortee(portee, (int16_t)((*h)->espacementResolution + 40));
    AppliqueAffichageOptionnel(portee);
    ResetNomsAccordsGeneres(portee);
}

// ---------------------------------------------------------------------------
// Default files

Boolean ChargeDefautHarmonica(TablaturePortee *t) { return LitFichierDefaut("Harmonica.def", t); }

Boolean ChargeDefautAccordeon(TablaturePortee *t) { return LitFichierDefaut("Accordeon.def", t); }

Boolean ChargeDefautTablature(TablaturePortee *t)
{
    // The record's family code picks the file, so it must be set before the call.
    if (!t)
        return false;
    switch (FamilleTablature(t->famille)) {
    case kFamilleTabAccordeon:
        return ChargeDefautAccordeon(t);
    case kFamilleTabHarmonica:
        return ChargeDefautHarmonica(t);
    default:
        return LitFichierDefaut("Guitare.def", t);
    }
}

void InitDefautTablature(TablaturePortee *t, Boolean lireFichier)
{
    if (!t)
        return;
    switch (FamilleTablature(t->famille)) {
    case kFamilleTabAccordeon:
        InitTablatureAccordeon(t);
        break;
    case kFamilleTabHarmonica:
        InitTablatureHarmonica(t);
        break;
    default: {
        InitReglagesDoigte(t);
        const int16_t manche = ChercheManche(kMancheStandard);
        // When the standard neck is not found the index is negative, and the record keeps the neck
        // it had.
        if (manche >= 0)
            CopieMancheTablature(manche, t);
        break;
    }
    }
    // The result is ignored on purpose: if the file is missing or refused, the start values set
    // above remain.
    if (lireFichier)
        ChargeDefautTablature(t);
}

// Builds the whole file in memory first and touches the disk only at the end.
Boolean EcritFichierTablature(const TablaturePortee *tablature, const char *chemin)
{
    if (!tablature || !chemin)
        return false;
    Handle octets = NewHandleMem(0, kTagDefaut);
    Handle record = NewHandleMem((Size)sizeof(TablaturePortee), kTagDefaut);
    if (!octets || !record) {
        // One of the two allocations may have succeeded, so both are released.
        DisposeHandleMem(octets);
        DisposeHandleMem(record);
        return false;
    }
    // WriteTablature takes a handle, so the caller's record is copied into one.
    memcpy(*record, tablature, sizeof(TablaturePortee));
    // The level the opener pushes needs its closer even when it failed.
    Boolean ok = OpenHandleFileWrite(octets);
    if (ok) {
        // The version word is taken from VersionEcriture after this call, so it matches the
        // version the record is written with. The earlier value is restored afterwards.
        const uint16_t avant = SetVersionEcriture(0);
        ok = WriteShort(VersionEcriture) && ok;
        WriteTablature(record);
        ok = !GetFileError() && ok;
        SetVersionEcriture(avant);
    }
    // The close stands on the left of && so that it runs even when a write has failed; a result of
    // 0 or less counts as failure.
    ok = CloseHandleFileWrite() > 0 && ok;
    DisposeHandleMem(record);
    // Short-circuits: after any earlier failure the file at chemin is not touched.
    ok = ok && SauveHandleFichier(chemin, octets);
    DisposeHandleMem(octets);
    return ok;
}

Boolean EcritDefautTablature(const TablaturePortee *tablature)
{
    char chemin[kLongueurCheminMax + 64];
    // A path too long for the buffer fails here, before anything is written.
    if (!tablature || !CheminDefaut(GetFichierDefautTablature(tablature->famille), chemin, sizeof chemin))
        return false;
    return EcritFichierTablature(tablature, chemin);
}
