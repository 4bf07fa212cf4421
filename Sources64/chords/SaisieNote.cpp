// The note prompt; see the header.
#include "SaisieNote.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreNomsNotes.h"

#include <string.h>

namespace {

enum {
    kDialogueNote = 1054,
    kItemNomNote = 3,
    kChaineNomNoteIllisible = 309,
    kLecturesParTour = 11
};

void AfficheNote(DialogPtr d, int16_t note)
{
    char nom[16];
    FormateNomNote(note, 2, -1, nom);
    SetTexteItem(d, kItemNomNote, nom);
    SelectTexteItem(d, kItemNomNote);
}

// One turn's input: the first note-on among the pending events names the
// note (the event after it is dropped), so the last key pressed wins.
void LitNoteJouee(DriverEntreeMidi *driver, DialogPtr d)
{
    if (!driver)
        return;
    for (int k = 0; k < kLecturesParTour; k++) {
        EvtEntreeMidi e;
        memset(&e, 0, sizeof e);
        if (!LitEvenementEntreeMidi(driver, &e))
            return;
        if (e.genre == 1) {
            AfficheNote(d, (int16_t)e.d1);
            memset(&e, 0, sizeof e);
            LitEvenementEntreeMidi(driver, &e);
            return;
        }
    }
}

// The pitch the whole field names, spaces around it aside; -1 when the
// field names none or holds more than a note name ("C4zz" is refused, not
// read as C4).
int16_t HauteurChamp(const char *texte)
{
    while (*texte == ' ' || *texte == '\t')
        texte++;
    size_t n = strlen(texte);
    while (n > 0 && (texte[n - 1] == ' ' || texte[n - 1] == '\t'))
        n--;
    char nom[kTailleTexteItem];
    if (n == 0 || n >= sizeof nom)
        return -1;
    memcpy(nom, texte, n);
    nom[n] = 0;
    int16_t lus = 0;
    const int16_t hauteur = CvtNomNoteEnPitch(nom, nullptr, &lus);
    return lus == (int16_t)n ? hauteur : -1;
}

} // namespace

Boolean DialogueSaisieNote(int16_t *note)
{
    if (!note)
        return false;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr d = OuvreDialogue(kDialogueNote, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogDefaultItem(d, 1);
    SetDialogCancelItem(d, 2);
    AfficheNote(d, *note);
    // Without a MIDI input the prompt works from the keyboard alone.
    DriverEntreeMidi *driver = GetDriverEntreeMidi(0, true);
    if (driver && driver->Demarre)
        driver->Demarre(driver);
    Boolean choisie = false;
    for (;;) {
        int16_t item = 0;
        BoucleDialogueModale(&contexte, &item, nullptr, nullptr);
        LitNoteJouee(driver, d);
        if (item == 1) {
            char texte[kTailleTexteItem];
            texte[0] = 0;
            GetTexteItem(d, kItemNomNote, texte);
            const int16_t hauteur = HauteurChamp(texte);
            if (hauteur >= 0 && hauteur <= 127) {
                *note = hauteur;
                choisie = true;
                break;
            }
            AvertissementStrFenetre(kChaineNomNoteIllisible);
        } else if (item == 2 || item == kItemAnnule) {
            break;
        }
    }
    ReleaseDriverEntreeMidi(driver);
    FermeDialogue(&contexte);
    return choisie;
}
