// The fit-to-pages dialog and the Ogg export settings. The dialog runs on
// the main thread; the settings are filled on any thread.
#include "AjustePages.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "Memory.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// Item numbers of the dialog's controls. OK and Cancel end the modal loop; the check box is
// toggled inside it.
enum { kDialogueAjustePages = 1166, kItemOK = 1, kItemAnnuler = 2, kItemNbPages = 3, kItemAjustePortees = 4 };
// Two message strings and the label number given to the undo step.
enum { kChainePagesNonAtteintes = 576, kChaineEchelleChangee = 748, kAnnulationAjustePages = 157 };
// Every part of the document but the views.
const int32_t kMasqueAnnulation = (int32_t)0xFFFBFFFF;
// The page-break byte of a bar record.
const int kSautDePage = 2;
// A scale moved by less than this is the same scale.
const float kToleranceEchelle = 0.01f;

// The check box keeps its last state for the rest of the run.
uint8_t sAjustePortees = 1;

// A language kit's text used as a format only when it asks for exactly the
// two numbers it is given.
Boolean FormatDeuxEntiers(const char *format)
{
    // Counts "%d" and skips "%%". Anything else after a percent sign rejects the text: "%d of %d
    // (100%%)" passes with n = 2, while "%s" or "%2d" fails.
    int n = 0;
    for (const char *p = format; *p; p++) {
        if (*p != '%')
            continue;
        // On a percent sign that ends the text, p[1] is the closing zero, so the test falls to the
        // rejecting branch and nothing is read past the end.
        if (p[1] == '%') {
            p++;
        } else if (p[1] == 'd') {
            n++;
            p++;
        } else {
            return false;
        }
    }
    return n == 2;
}

// Takes the requested count first and the reached count second; a translated text has to name them
// in that order.
void SignalePagesNonAtteintes(int16_t voulues, int16_t atteintes)
{
    const char *format = GetChaineApp(kChainePagesNonAtteintes);
    if (!format || !FormatDeuxEntiers(format))
        format = "The score could not be fitted into %d pages: it takes %d pages.";
    char texte[512];
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    // A long translation is cut at 511 characters. The result then travels as an argument of "%s",
    // so percent signs left in it are not interpreted again.
    snprintf(texte, sizeof texte, format, (int)voulues, (int)atteintes);
#pragma GCC diagnostic pop
    Information(nullptr, true, "%s", texte);
}

// Clears the break byte of bars 0 to fin - 1, or to the end of the table if that comes first. With
// fin at 0 nothing changes.
void EffaceSautsDePage(PartitionHdl partition, int16_t fin)
{
    Handle table = (*partition)->tablesMesures[0];
    if (!table)
        return;
    const int32_t n = (int32_t)(GetHandleSize(table) / (Size)sizeof(EltMesure));
    // A raw pointer into the handle's block, valid because the loop makes no call that could move
    // it.
    EltMesure *mesures = (EltMesure *)*table;
    for (int32_t i = 0; i < n && i < fin; i++)
        mesures[i].optionsBarre[kSautDePage] = 0;
}

} // namespace

Boolean DialogueAjustePages(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueAjustePages, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetNombreItem(d, kItemNbPages, GetNbPages(partition));
    SetValeurItem(d, kItemAjustePortees, sAjustePortees);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemAjustePortees)
            InverseCaseItem(d, kItemAjustePortees);
    }
    // The box and the number are read before the dialog closes. The box state is kept after Cancel
    // as well; the document is touched only past the test for OK.
    sAjustePortees = GetValeurItem(d, kItemAjustePortees) == 1 ? 1 : 0;
    const int16_t n = GetNombreItem(d, kItemNbPages);
    FermeDialogue(&contexte);
    if (item != kItemOK)
        return false;

    ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    // Kept from before the layout runs, to be compared with the scale it leaves.
    const float echelle = reglages ? reglages->echelle : 0;
    // The undo state has to be taken before the first change, whichever branch follows.
    PrepareUndo(doc, kMasqueAnnulation, kAnnulationAjustePages);
    if (n <= 0) {
        EffaceSautsDePage(partition, reglages ? reglages->finMiseEnPage : 0);
        ReappliqueModeAffichage(partition);
        MarqueModifieEtRedessine(doc);
        MarqueDocumentModifie(doc, 0);
    } else {
        AjustePartitionNbPages(doc, sAjustePortees, reglages, 0, 0, 0, n);
        ReappliqueModeAffichage(partition);
        MarqueModifieEtRedessine(doc);
        MarqueDocumentModifie(doc, 0);
        // Counted again once the layout is applied, since the fit may end on another number of
        // pages than n.
        const int16_t atteintes = GetNbPages(partition);
        if (atteintes != n)
            SignalePagesNonAtteintes(n, atteintes);
    }
    // A scale going from 0.75 to 0.755 stays silent; from 0.75 to 0.80 it is reported.
    if (reglages && std::fabs(reglages->echelle - echelle) > kToleranceEchelle)
        InformationStr(kChaineEchelleChangee);
    return true;
}

int16_t RemplitReglagesOgg(int16_t qualite, uint32_t frequence, uint16_t bits, int16_t canaux, ReglagesOgg *r)
{
    static const uint16_t kDebits[] = {48, 96, 128, 192, 320};
    if (!r)
        return 1;
    // Four bytes: the three characters and their closing zero.
    memcpy(r->version, "1.0", 4);
    // Guards the index into kDebits, which has five entries.
    if (qualite < 0 || qualite > 4) {
        Collapse("Invalid OGG quality");
        return 1;
    }
    r->debit1 = r->debit2 = kDebits[qualite];
    r->frequence = frequence;
    r->bits = bits;
    // Six channels become 2; one stays 1.
    r->canaux = canaux > 2 ? 2 : canaux;
    r->mode = 0;
    return 1;
}
