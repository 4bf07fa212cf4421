// The bar deletion commands; see the header. Each is one undo unit, with
// a playing score suspended around the change.
#include "BreCommandesSupprimeMesures.h"
#include "Annulation.h"
#include "BreChaines.h"
#include "BreChantLecture.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreInterpretation.h"
#include "BreItems.h"
#include "BrePaletteTimeSlider.h"
#include "BreSignauxDocument.h"
#include "BreSupprMesures.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "SDESSIN.h"
#include "TempoMaps.h"
#include "CompatAccessors.h"
#include "SSELECT.h"
#include "ServicesLecture.h"
#include "BreLongRect.h"

enum {
    kMasqueAnnulation = (int32_t)0xFFFBFFF7,
    kActionSupprimeMesure = 28,
    kActionSupprimeMesures = 53
};

// Shared tail of both deletion commands, called once the bars are gone and playback has been
// resumed.
static void Redessine(SDoc *doc)
{
    RedessineSelection(doc, 1);
    SignaleVuesEtContenuAMettreAJour(doc);
    SignaleDocumentModifie(doc, 1);
}

// Deletes one bar without asking. The index is zero-based: in a score of 10 bars, 0 to 9 are
// accepted. Any other value skips the deletion, while the undo, playback and redraw steps around
// it still run.
void SupprimeMesure(SDoc *doc, int16_t mesure)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    // Must come before the deletion, so that the undo unit is opened on the score as it still
    // stands.
    PrepareUndo(doc, kMasqueAnnulation, kActionSupprimeMesure);
    SuspendLecture(partition);
    if (mesure >= 0 && mesure < (*partition)->nbMesures)
        SupprimeMesures(partition, mesure, 1, true, true, kSupprTout, true);
    ReprendLecture(partition);
    Redessine(doc);
}

// When set, this function replaces the dialog: it fills the same values, and its false result
// cancels the command just as the dialog's does.
static ScriptSupprimeMesures sScript;
// Last confirmed states of boxes 7 and 8, kept for the next call while the program runs. The other
// two boxes start checked each time.
static Boolean sDedans = true, sDehors = true;


void SetScriptSupprimeMesures(ScriptSupprimeMesures script) { sScript = script; }

// Dialog 1047, shared with the bar insertion: the items that only the
// insertion uses are hidden. Boxes 7 to 10: selected staves, other staves,
// jump marks, key and clef changes.
enum {
    kDialogueMesures = 1047,
    kItemNombre = 3,
    kItemPremiere = 4,
    kCaseDedans = 7,
    kCaseDehors = 8,
    kCaseRenvois = 9,
    kCaseMesuresPortee = 10,
    kChaineTitre = 666,
    kChaineItem15 = 667,
    kChaineItem16 = 607
};

// Returns true only when item 1 ends the dialog. On cancel or a failed opening, v keeps the values
// it came with.
static Boolean DialogueValeursSupprime(ValeursSupprimeMesures *v)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueMesures, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, 2);
    static const int16_t kCaches[] = {5, 6, 17, 18, 14, 11, 12, 13};
    for (int16_t item : kCaches)
        MontreItem(d, item, 0);
    SetWTitle(GetDialogWindow(d), GetChaineApp(kChaineTitre));
    SetTexteItem(d, 15, GetChaineApp(kChaineItem15));
    SetTexteItem(d, 16, GetChaineApp(kChaineItem16));
    RedimensionneDialogue(d, kDialogueMesures, false, 0, true, 8);
    SetNombreItem(d, kItemNombre, v->nombre);
    SetNombreItem(d, kItemPremiere, v->premiere);
    SelectTexteItem(d, kItemNombre);
    SetValeurItem(d, kCaseDedans, v->dedans);
    SetValeurItem(d, kCaseDehors, v->dehors);
    SetValeurItem(d, kCaseRenvois, v->renvois);
    SetValeurItem(d, kCaseMesuresPortee, v->mesuresPortee);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    // Items 1 and 2 alone end the loop; a hit on a check box flips it and the dialog goes on.
    while (item != 1 && item != 2) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item >= 7 && item <= 13)
            InverseCaseItem(d, item);
    }
    // The controls have to be read here, before the dialog that owns them is closed.
    if (item == 1) {
        v->dedans = GetValeurItem(d, kCaseDedans) == 1;
        v->dehors = GetValeurItem(d, kCaseDehors) == 1;
        v->renvois = GetValeurItem(d, kCaseRenvois) == 1;
        v->mesuresPortee = GetValeurItem(d, kCaseMesuresPortee) == 1;
        v->nombre = GetNombreItem(d, kItemNombre);
        v->premiere = GetNombreItem(d, kItemPremiere);
    }
    FermeDialogue(&contexte);
    return item == 1;
}

Boolean DialogueSupprimeMesures(SDoc *doc)
{
    if (!doc || !doc->partitionCourante)
        return false;
    PartitionHdl partition = doc->partitionCourante;
    int32_t premiere = 0, derniere = 0;
    GetMesuresSpanPartition(partition, &premiere, &derniere, false);
    ValeursSupprimeMesures v = {};
    // The span is zero-based and includes both ends, while the dialog counts bars from 1. A span
    // of 4 to 6 is offered as 3 bars starting at bar 5.
    v.nombre = derniere - premiere + 1;
    v.premiere = premiere + 1;
    v.dedans = sDedans;
    v.dehors = sDehors;
    v.renvois = true;
    v.mesuresPortee = true;
    // Leaving here on cancel comes before PrepareUndo and the box updates, so neither an undo unit
    // nor a remembered choice results.
    if (!(sScript ? sScript(&v) : DialogueValeursSupprime(&v)))
        return false;
    sDedans = v.dedans;
    sDehors = v.dehors;
    // The base content is always deleted; the last two boxes only add their flags to it.
    uint32_t contenu = kSupprContenus;
    if (v.renvois)
        contenu |= kSupprRenvois;
    if (v.mesuresPortee)
        contenu |= kSupprMesuresPortee;
    // Typed values outside 16 bits would wrap into another range of bars.
    const int16_t nombre = Borne16(v.nombre);
    // Back to a zero-based index: a typed 5 becomes 4. Widening to 64 bits before subtracting
    // keeps the lowest 32-bit value from overflowing ahead of the clamp.
    const int16_t debut = Borne16((int64_t)v.premiere - 1);
    PrepareUndo(doc, kMasqueAnnulation, kActionSupprimeMesures);
    SuspendLecture(partition);
    SupprimeMesures(partition, debut, nombre, v.dedans, v.dehors, contenu, true);
    ReprendLecture(partition);
    Redessine(doc);
    InvalideChantPartition(partition);
    MetAJourTimeSlider(partition);
    SignaleContenuAMettreAJour(doc, 1);
    return true;
}
