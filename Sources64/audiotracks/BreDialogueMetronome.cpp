// The metronome dialog (see the header).
#include "BreDialogueMetronome.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreItems.h"
#include "BreMetronome.h"
#include "ChoixInstrument.h"
#include "BrePlayKit.h"

namespace {

// Runs the metronome dialog modally and writes its values to the score's settings only on OK. The
// check box, mode and note names live in the dialog items until then, while the two chosen
// instruments wait in local variables. Modes keeps the three mode buttons exclusive, both at
// opening and after a click.
enum {
    kDialogueMetronome = 1030,
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemActif = 3,
    kItemMode0 = 4,
    kItemCloche = 5,
    kItemNoteCloche = 6,
    kItemMode1 = 7,
    kItemClic = 8,
    kItemNoteClic = 9,
    kItemMode2 = 10
};

void Modes(DialogPtr d, int16_t choisi)
{
    // Exactly one of the three is on when `choisi` is one of them, as it is in both calls.
    SetValeurItem(d, kItemMode0, choisi == kItemMode0);
    SetValeurItem(d, kItemMode1, choisi == kItemMode1);
    SetValeurItem(d, kItemMode2, choisi == kItemMode2);
}

} // namespace

Boolean DialogueMetronome(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueMetronome, 2, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemAnnuler);
    const ReglagesMetronome *r = GetReglagesMetronome(partition);
    SetValeurItem(d, kItemActif, r->actif ? 1 : 0);
    // A mode that is neither the bell nor the groups shows as the middle button, and OK reads that
    // button back as kMetronomeTemps.
    Modes(d, r->mode == kMetronomeCloche ? kItemMode0 : r->mode == kMetronomeGroupes ? kItemMode2 : kItemMode1);
    SetNomNoteItem(d, kItemNoteCloche, r->hauteurCloche);
    SetNomNoteItem(d, kItemNoteClic, r->hauteurClic);
    int16_t cloche = r->instrumentCloche, clic = r->instrumentClic;
    int16_t item = 0;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        if (item == kItemAnnuler)
            break;
        if (item == kItemActif) {
            InverseCaseItem(d, kItemActif);
        } else if (item == kItemMode0 || item == kItemMode1 || item == kItemMode2) {
            Modes(d, item);
        } else if (item == kItemCloche) {
            cloche = ChoisitInstrument(partition, nullptr, cloche);
        } else if (item == kItemClic) {
            clic = ChoisitInstrument(partition, nullptr, clic);
        } else if (item == kItemOK) {
            // A note name that reads as no note stays to be mended.
            const int16_t hCloche = GetDegreItem(d, kItemNoteCloche), hClic = GetDegreItem(d, kItemNoteClic);
            // Both names are checked before anything is stored, so the settings change together or
            // not at all. When both are wrong, the bell's field is selected first.
            if (hCloche < 0 || hClic < 0) {
                SelectTexteItem(d, hCloche < 0 ? kItemNoteCloche : kItemNoteClic);
                continue;
            }
            ReglagesMetronome *m = GetReglagesMetronome(partition);
            m->actif = GetValeurItem(d, kItemActif) ? 1 : 0;
            m->mode = GetValeurItem(d, kItemMode0)   ? (uint16_t)kMetronomeCloche
                      : GetValeurItem(d, kItemMode2) ? (uint16_t)kMetronomeGroupes
                                                     : (uint16_t)kMetronomeTemps;
            m->instrumentCloche = cloche;
            m->instrumentClic = clic;
            m->hauteurCloche = hCloche;
            m->hauteurClic = hClic;
            MarqueDocumentModifie(doc, 0);
            break;
        }
    }
    FermeDialogue(&contexte);
    // `item` still holds the button that ended the loop, and Cancel needs no redraw.
    if (item == kItemOK)
        RafraichitPorteesTemporaires(partition);
    return item == kItemOK;
}
