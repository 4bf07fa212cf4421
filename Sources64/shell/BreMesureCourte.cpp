// Pickup and shortened bars (see BreMesureCourte.h). Durations are ticks,
// 40320 to the quarter note and 161280 to the whole note.
#include "BreMesureCourte.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAscenseurs.h"
#include "BrePalettes.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDivers.h"
#include "BreDocument.h"
#include "BrePlayKit.h"
#include "BreSupprMesures.h"
#include "BreMenuDurees.h"
#include "InsertionMesures.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "TableEvth.h"
#include "TablesMesures.h"

namespace {

const int32_t kRonde = 161280;
// The shortest duration offered, one sixteenth of kRonde. ListeDureesMesureCourte doubles it up to
// the bar's length and then halves its way back down to it.
const int32_t kDoubleCroche = 10080;

enum { kItemOK = 1, kItemAnnuler = 2, kItemMesure = 3, kItemDessinDurees = 4, kItemDurees = 5, kItemLibelle = 6 };
const int16_t kTexteAnnulation = 113;

int32_t Clamp(int32_t v, int32_t bas, int32_t haut) { return v < bas ? bas : (v > haut ? haut : v); }

// The signature with unset real values replaced by the displayed ones.
void SignatureReelle(PartitionHdl partition, int16_t mesure, SignatureMesure *s)
{
    // The real values win and the displayed ones only fill in for zero or negative fields, so the
    // length computed from s is the one the bar actually has.
    GetSignatureMesure(partition, mesure, s);
    if (s->numerateur <= 0)
        s->numerateur = s->numerateurAffiche;
    if (s->denominateur <= 0)
        s->denominateur = s->denominateurAffiche;
}

// Length in ticks of the real signature: 6/8 gives 6 * 161280 / 8 = 120960. A denominator still at
// zero after SignatureReelle gives 0 rather than a division by zero.
int32_t LongueurSignature(const SignatureMesure &s)
{
    return s.denominateur > 0 ? MulDivArrondi(s.numerateur, kRonde, s.denominateur) : 0;
}

} // namespace

// Builds the list from long to short: around each halved note value come its double-dotted, dotted
// and plain forms. For a 3/4 bar of 120960 ticks, without the whole bar, it gives 80640, 70560,
// 60480, 40320, 35280, 30240, 20160, 10080, then -1, and answers 8.
int16_t ListeDureesMesureCourte(int32_t longueur, Boolean mesureEntiere, int32_t *liste, int16_t taille)
{
    int16_t n = 0;
    // One slot is held back for the closing -1, so durations that don't fit are dropped silently.
    // The caller must give a taille of at least 1.
    auto ajoute = [&](int32_t d) {
        if (n < taille - 1)
            liste[n++] = d;
    };
    if (mesureEntiere)
        ajoute(longueur);
    // Finds the largest doubling of the sixteenth that still fits the bar. For 120960 it stops at
    // 80640, because twice that would be too long.
    int32_t d = kDoubleCroche;
    while (d <= longueur / 2)
        d *= 2;
    for (; d >= 2 * kDoubleCroche && d <= longueur; d /= 2) {
        // The comparisons are strict, so a dotted value that exactly fills the bar is left out: in
        // 3/4 the dotted 80640 equals 120960 and is skipped.
        if (longueur > d + 3 * d / 4)
            ajoute(d + 3 * d / 4);
        if (longueur > d + d / 2)
            ajoute(d + d / 2);
        ajoute(d);
    }
    // The sixteenth is added outside the loop, which stops above it. It therefore gets no dotted
    // forms, and it is offered even when the bar length is 0.
    ajoute(kDoubleCroche);
    liste[n] = -1;
    return n;
}

// Keeps the displayed denominator when the duration is a whole number of its units, and otherwise
// doubles it until one fits. Under 4/4, 40320 ticks give 1/4, 60480 give 3/8 and 35280 give 7/32.
void SignatureMesureCourte(const SignatureMesure *s, int32_t duree, SignatureMesure *t)
{
    *t = *s;
    int16_t denominateur = s->denominateurAffiche > 0 ? s->denominateurAffiche : 4;
    int16_t numerateur;
    const int32_t u = kRonde / denominateur;
    if (u > 0 && duree % u == 0) {
        numerateur = (int16_t)(duree / u);
    } else {
        // The bound ends the doubling at 32 for the usual power-of-two denominators. A duration
        // that still doesn't divide is rounded down to whole units by the division that follows.
        while (duree % (kRonde / denominateur) != 0 && denominateur <= 31)
            denominateur = (int16_t)(denominateur * 2);
        numerateur = (int16_t)(duree / (kRonde / denominateur));
        CalculeGroupementTemps(numerateur, t->groupement);
    }
    t->numerateurAffiche = numerateur;
    t->denominateurAffiche = denominateur;
    // The bar's length follows its real values: they must agree with the
    // displayed ones, or the bar would keep the old length.
    t->numerateur = numerateur;
    t->denominateur = denominateur;
    // The numerator just computed covers the whole duration, so an addition copied from s would
    // make the bar too long.
    t->ajoutNumerateur = 0;
    if (!(numerateur == 4 && denominateur == 4))
        t->signatureC = 0;
}

// Bars are numbered from 1 on screen and from 0 in *mesure. With a null mesure the bar field is
// hidden and bar 0 supplies the signature. After a cancel *mesure is untouched, but *duree may
// already hold the full bar length, so callers must test the answer first.
Boolean DialogueMesureCourte(SDoc *doc, int16_t *mesure, int32_t *duree, Boolean mesureEntiere)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueMesureCourte, 3, false, false, true, &contexte);
    if (!d)
        return false;
    const int16_t dernier = (int16_t)((*partition)->nbMesures > 0 ? (*partition)->nbMesures - 1 : 0);
    int16_t b = 0;
    if (mesure) {
        b = (int16_t)Clamp(*mesure, 0, dernier);
        SetNombreItem(d, kItemMesure, b + 1);
    } else {
        HideDItem(d, kItemMesure);
        HideDItem(d, kItemLibelle);
    }
    SignatureMesure s;
    SignatureReelle(partition, b, &s);
    *duree = LongueurSignature(s);
    int32_t liste[kMaxDureesMesureCourte];
    ListeDureesMesureCourte(*duree, mesureEntiere, liste, kMaxDureesMesureCourte);
    InstalleMenuDurees(d, kItemDurees, liste);
    DefAfficheItem(d, kItemDessinDurees, (ControlUserItemProcPtr)DessineItemDureeNote);
    SetMenuDurees(s.denominateurAffiche > 0 ? MulDivArrondi(s.numerateurAffiche, kRonde, s.denominateurAffiche)
                                            : *duree);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemDurees)
            SuitControleAction(d, kItemDessinDurees, souris);
    }
    if (item == kItemOK) {
        if (mesure)
            *mesure = (int16_t)Clamp(GetNombreItem(d, kItemMesure) - 1, 0, dernier);
        *duree = GetMenuDurees();
    }
    FermeDialogue(&contexte);
    return item == kItemOK;
}

// Inserts one bar at b, gives the pushed bar at b + 1 its signature back, then trims the score to
// exactly one bar more than before.
void InsereMesureCourte(SDoc *doc, int16_t b, int32_t duree)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || duree <= 0)
        return;
    // Callers outside the dialog may hold a stale bar index.
    b = (int16_t)Clamp(b, 0, (*partition)->nbMesures > 0 ? (*partition)->nbMesures - 1 : 0);
    // Read before the insertion, since afterwards index b names the new bar and the pushed bar's
    // own signature could no longer be found there.
    SignatureMesure s;
    SignatureReelle(partition, b, &s);
    RecSignature t = {};
    SignatureMesureCourte(&s, duree, &t.bloc);

    const int16_t n = (*partition)->nbMesures;
    if (!InsereMesures(partition, b, 1, true, &t, true, true, kInsereTout, true))
        return;
    SetAfficheSignatureMesure(partition, b, b == 0 ? 1 : 0);
    MarqueMiseAJourPartition(partition, 7);

    // Adjustments that started at the pushed bar now start at the new one.
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !(*portee)->tableEvth)
            continue;
        for (int32_t r = GetNombreEvth(portee) - 1; r >= 0; r--) {
            // SetValeurEvth can change the table during the walk, so the handle and the count are
            // checked again at each step, and the entry is copied out by value rather than pointed
            // to.
            if (!(*portee)->tableEvth || r >= GetNombreEvth(portee))
                continue;
            const EltEvth e = ((const EltEvth *)*(*portee)->tableEvth)[r];
            if (e.mesure == b + 1)
                SetValeurEvth(portee, e.code, b, (int16_t)(b + 1), e.valeur);
        }
    }

    RecSignature ancienne = {};
    ancienne.bloc = s;
    ChangeSignatureMesure(partition, (int16_t)(b + 1), &ancienne, 0, true);
    // Restoring the signature may leave extra bars at the end. With 12 bars before, 13 must
    // remain: if there are 15, the two from index 13 on are deleted.
    if ((*partition)->nbMesures > n + 1)
        SupprimeMesures(partition, (int16_t)(n + 1), (int16_t)((*partition)->nbMesures - (n + 1)), true, true,
                        0xFFFFFFFF, true);
    ExecuteMiseAJourPartition(partition, 7);
}

// The undo state is taken only once the dialog is accepted, so a cancel records nothing, and
// before the first change. Playback stays suspended while the bars move.
Boolean CommandeMesureCourte(SDoc *doc, int16_t mesure)
{
    int32_t duree = 0;
    int16_t b = mesure;
    if (!DialogueMesureCourte(doc, &b, &duree, false))
        return false;
    PartitionHdl partition = doc->partitionCourante;
    PrepareUndo(doc, (int32_t)0xFFFBFFF7, kTexteAnnulation);
    SuspendLecture(partition);
    InsereMesureCourte(doc, b, duree);
    ReprendLecture(partition);
    MarqueDocumentModifie(doc, 0);
    RedessineToutesPalettes();
    RecalculeAffichageDocument(doc);
    return true;
}
