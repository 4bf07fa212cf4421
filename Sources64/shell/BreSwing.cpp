// Swing and humanise (see BreSwing.h). A delay d in 256ths of a quarter note
// is d x 40320 / 256 ticks; the played length stretches the note before a
// delayed one and shortens a delayed note so that it still ends in place.
#include "BreSwing.h"

#include "BreItems.h"
#include "BrePotard.h"
#include "BreUserPanes.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreFenetre.h"
#include "BrePlayKit.h"
#include "BreMenuDurees.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SCONTENU.h"
#include "SIMAGES.h"
#include "SSELECT.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <stdlib.h>

namespace {

// Delays the off-beat notes of the selection, with an optional random amount on top, and takes
// such delays away again. The command gets its amounts from the dialog, AppliqueSwing converts the
// percentage, and AppliqueSurSelection calls back an Action function that hands the element to
// SwingElement or SupprimeSwingElement. These two change only the element's delay and played
// length, not its position or duration. Playback is suspended during the walk; refreshing and
// marking the document is left to the commands, so a direct caller of AppliqueSwing must see to
// it.
const int32_t kNoire = 40320;
const int32_t kCroche = 20160;

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemSwing = 3,
    kPremiereImage = 4,
    kDerniereImage = 9,
    kItemAleatoire = 10,
    kPremierPane = 11,
    kSecondPane = 12
};
// The pictures follow the items in order: item 4 shows 307, item 9 shows 312.
const int16_t kPremiereImageSwing = 307;

// The swing is a percentage, the random amount a number of 256ths of a quarter note. Both change
// only when the dialog ends with OK.
int16_t sDernierSwing = 50;
int16_t sDernierAleatoire = 0;

EltPortee *Element(PorteeHdl portee, int32_t i) { return (EltPortee *)*(*portee)->elements + i; }

// Adapter for AppliqueSurSelection: the integer parameter carries the address of the caller's
// ParametresSwing, which must outlive the walk.
void ActionSwing(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    SwingElement(portee, i, (const ParametresSwing *)parametre, change);
}

void ActionSupprimeSwing(PorteeHdl portee, int32_t i, intptr_t parametre, uint8_t *change, int16_t *)
{
    SupprimeSwingElement(portee, i, (const ParametresSwing *)parametre, change);
}

void DessineImagesSwing(DialogPtr dialogue, int16_t item)
{
    if (item < kPremiereImage || item > kDerniereImage)
        return;
    Rect r;
    TeloGetDialogItemRect(dialogue, item, &r);
    // The current clip is kept so that narrowing it to the item does not affect what is drawn
    // afterwards.
    RgnHandle ancien = NewRgn();
    if (ancien)
        GetClip(ancien);
    ClipRect(&r);
    DessineFondFenetre(&r, (int16_t)(kPremiereImageSwing + item - kPremiereImage), false, true);
    if (ancien) {
        SetClip(ancien);
        DisposeRgn(ancien);
    }
}

// Every pane showing the score gets refreshed and the document marked.
void MarqueDocumentsPartition(PartitionHdl partition)
{
    for (int16_t i = 0; i < GetNbFenetres(); i++) {
        FenetreApp *f = GetFenetre(i);
        if (!f)
            continue;
        for (SDoc *p = f->document; p; p = p->paneSuivante)
            if (p->partitionCourante == partition) {
                MetAJourFenetreDocument(p, 1);
                MarqueDocumentModifie(p, 0);
                return;
            }
    }
}

} // namespace

// Fills both results and returns true on OK; on cancel, or when the dialog cannot open, they are
// left untouched.
Boolean DialogueSwing(int16_t *swing, int16_t *aleatoire)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueSwing, 3, false, false, true, &contexte);
    if (!d)
        return false;
    InstallePotardItem(d, kItemSwing, sDernierSwing);
    InstallePotardItem(d, kItemAleatoire, sDernierAleatoire);
    for (int16_t item = kPremiereImage; item <= kDerniereImage; item++)
        DefAfficheItemSurvol(d, item, (ControlUserItemProcPtr)DessineImagesSwing);
    InstalleUserPane(d, kPremierPane);
    InstalleUserPane(d, kSecondPane);
    static const int16_t kPreselections[] = {0, 25, 34, 50, 75}; // items 5 to 9
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        // Item 4 has a picture but no preset, hence the strict comparison. Item 5 takes index 0
        // and sets 0 percent, item 7 takes index 2 and sets 34.
        if (item > kPremiereImage && item <= kDerniereImage)
            SetValeurControle(d, kItemSwing, kPreselections[item - kPremiereImage - 1]);
    }
    if (item == kItemOK) {
        sDernierSwing = GetShortPotard(d, kItemSwing);
        sDernierAleatoire = GetShortPotard(d, kItemAleatoire);
        *swing = sDernierSwing;
        *aleatoire = sDernierAleatoire;
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}

// 50 percent becomes 64, that is 10080 ticks or a sixteenth note. The division truncates, so 34
// percent gives 43. The random amount is passed on unconverted.
int16_t AppliqueSwing(PartitionHdl partition, int16_t swingPourcent, int16_t aleatoire)
{
    // 100 percent delays by an eighth note: 128/256 of a quarter.
    ParametresSwing p = {(int16_t)(swingPourcent * 128 / 100), aleatoire};
    SuspendLecture(partition);
    AppliqueSurSelection(partition, ActionSwing, nullptr, (intptr_t)&p, 0, nullptr);
    ReprendLecture(partition);
    return 1;
}

int16_t CommandeSwing(PartitionHdl partition)
{
    int16_t swing = 0, aleatoire = 0;
    if (!DialogueSwing(&swing, &aleatoire))
        return 1;
    AppliqueSwing(partition, swing, aleatoire);
    MarqueDocumentsPartition(partition);
    return 1;
}

int16_t CommandeSupprimeSwing(PartitionHdl partition)
{
    // Present only because the callback takes a parameter; SupprimeSwingElement ignores it.
    ParametresSwing p = {0, 0};
    SuspendLecture(partition);
    AppliqueSurSelection(partition, ActionSupprimeSwing, nullptr, (intptr_t)&p, 0, nullptr);
    ReprendLecture(partition);
    MarqueDocumentsPartition(partition);
    return 1;
}

// Ticks from the start of the measure that holds the element; a negative measure number falls back
// to measure 0.
uint32_t PositionDansMesure(PartitionHdl partition, PorteeHdl portee, int32_t i)
{
    uint32_t t = GetTempsElement(portee, i);
    int32_t mesure = GetMesureAuTemps(partition, t);
    return t - GetDebutMesure(partition, mesure < 0 ? 0 : mesure);
}

int16_t SwingElement(PorteeHdl portee, int32_t i, const ParametresSwing *parametres, uint8_t *drapeau)
{
    InvalideChantPortee(portee);
    const TypePortee type = (*portee)->type;
    if (type != kPorteeParoles && type != kPorteeAccords && type != kPortePisteAudio) {
        PartitionHdl partition = (*portee)->partition;
        // Counting from the measure start keeps the beat test right after measures that are not a
        // whole number of quarters long. Without a partition the staff time is used instead.
        const int64_t t = partition ? PositionDansMesure(partition, portee, i) : GetTempsElement(portee, i);
        const int32_t s = parametres->swing, r = parametres->aleatoire;
        // True halfway through a quarter note, at 20160, 60480 and so on; elsewhere only the
        // random part can delay the note.
        int32_t delai = (t + kCroche) % kNoire == 0 ? s : 0;
        // Adds 0 to r, drawn anew for each element. The mask keeps rand within 0 to 32767 whatever
        // its range, and abs makes the random part a delay, never an advance.
        delai += abs((int32_t)(((int64_t)(rand() & 0x7FFF) * r) / 32767));
        EltPortee *e = Element(portee, i);
        const int64_t d = e->duree;
        // Replaces the previous value, so applying swing twice does not add up.
        e->decalageArpege = (float)delai;
        float longueur = 100.0f;
        // Zero-length elements exist: they keep their length.
        if (d > 0) {
            // The note ends where an off-beat begins, so it is stretched to reach the delayed
            // note: an eighth on the beat with s = 64 gets 100 + 10080 * 100 / 20160 = 150
            // percent. Only the swing counts here, not the random part.
            if ((t + d + kCroche) % kNoire == 0) {
                longueur = (float)(100 + (int64_t)MulDivArrondi(s, kNoire, 256) * 100 / d);
            } else if (delai != 0) {
                int64_t l = 100 - (int64_t)MulDivArrondi(delai, kNoire, 256) * 100 / d;
                // A delay as long as the note or longer would give zero or less: a sixteenth of
                // 10080 ticks delayed by 128 comes to -100 and is held at 1 percent.
                longueur = (float)(l < 1 ? 1 : l);
            }
        }
        e->longueurJouee = longueur;
    }
    if (drapeau)
        *drapeau = 0;
    return 0;
}

// Unlike SwingElement, this resets the element whatever the type of its staff.
int16_t SupprimeSwingElement(PorteeHdl portee, int32_t i, const ParametresSwing *, uint8_t *drapeau)
{
    InvalideChantPortee(portee);
    EltPortee *e = Element(portee, i);
    e->longueurJouee = 100.0f;
    e->decalageArpege = 0.0f;
    if (drapeau)
        *drapeau = 0;
    return 0;
}
