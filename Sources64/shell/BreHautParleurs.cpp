// The surround speaker dialog (see BreHautParleurs.h). Places are fractions
// of the drawing's width and height, rounded to whole pixels.
#include "BreHautParleurs.h"

#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreItems.h"
#include "BreDocument.h"
#include "BreHorloge.h"
#include "BrePlayKit.h"
#include "BreLectureDocument.h"
#include "BrePosition.h"
#include "BreMenuDurees.h"
#include "ColorManager.h"
#include "ConfigNumerique.h"
#include "CursorMouse.h"
#include "Events.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "Polygons.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "SINSTRUM.h"
#include "Shapes.h"
#include "TypesPortees.h"

#include <math.h>
#include <string.h>

namespace {

// One speaker's bit in the mask and its box, with gauche and droite as fractions of the drawing's
// width and haut and bas of its height. In a drawing 200 pixels wide the front left speaker goes
// from 40 to 56.
struct PlaceHP {
    uint32_t bit;
    float gauche, haut, droite, bas;
    int16_t couleur; // fill of a speaker that is on
};

// In hit-test order: the front pair, the centres, the low-frequency box,
// the side pair, the back pair.
const PlaceHP kPlaces[kNbHautParleurs] = {
    {kHPAvantGauche, 0.2f, 0.1f, 0.28f, 0.26f, 225},   {kHPAvantDroit, 0.72f, 0.1f, 0.8f, 0.26f, 225},
    {kHPAvantCentre, 0.46f, 0.0f, 0.54f, 0.16f, 3},    {kHPArriereCentre, 0.46f, 0.84f, 0.54f, 1.0f, 254},
    {kHPBasses, 0.42f, 0.2f, 0.58f, 0.36f, 3},         {kHPCoteGauche, 0.0f, 0.42f, 0.08f, 0.58f, 249},
    {kHPCoteDroit, 0.92f, 0.42f, 1.0f, 0.58f, 249},    {kHPArriereGauche, 0.2f, 0.74f, 0.28f, 0.9f, 254},
    {kHPArriereDroit, 0.72f, 0.74f, 0.8f, 0.9f, 254},
};
// The table has to hold exactly this many entries: a missing one would be zero-filled, an empty
// box with no bit.
const int16_t kNbPlaces = kNbHautParleurs;

// Speakers that a click switches together. Those absent from here, the centres and the
// low-frequency box, switch alone.
const uint32_t kPaires[] = {kHPAvantGauche | kHPAvantDroit, kHPCoteGauche | kHPCoteDroit,
                            kHPArriereGauche | kHPArriereDroit};

enum { kItemOK = 1, kItemAnnuler = 2, kItemDessin = 3, kItemTest = 4 };
const int16_t kDialogueDocumentTest = 1003;
const int16_t kCouleurContour = 254, kCouleurContourFin = 247, kCouleurEpaules = 249, kCouleurTete = 254;
const int16_t kCouleurBalle = 205, kCouleurPulsation = 409;
// One turn of the ball in AnimeTest. A bar is thus 161280 units and a quarter note 40320, the
// scale of all the durations below.
const int32_t kTourComplet = 645120; // four 4/4 bars

// The mask being edited. It is shared because the item's drawing procedure receives only the
// dialog and the item number; the dialog loop changes it and the test plays with it.
uint32_t sMasqueCourant = 0;

int16_t Arrondi(float v) { return (int16_t)lroundf(v); }

uint32_t BitsPaire(uint32_t bit)
{
    for (uint32_t p : kPaires)
        if (p & bit)
            return p;
    return bit;
}

// A box under 10 pixels wide has no room for corners of 10, so it gets a square frame. The pen
// size stays changed; DessineHautParleurs resets it at its end.
void CadreHP(const Rect &r, int16_t epaisseurH, int16_t epaisseurV)
{
    PenSize(epaisseurH, epaisseurV);
    if (r.right - r.left < 10)
        _FrameRect(&r);
    else
        FrameRoundRect(&r, 10, 10);
}

// The fractions come as left, top, right, bottom, while a Rect is filled as top, left, bottom,
// right.
void Ovale(const Rect *r, float g, float h, float d, float b, int16_t couleur)
{
    const float w = (float)(r->right - r->left), ht = (float)(r->bottom - r->top);
    Rect o = {(int16_t)(r->top + Arrondi(h * ht)), (int16_t)(r->left + Arrondi(g * w)),
              (int16_t)(r->top + Arrondi(b * ht)), (int16_t)(r->left + Arrondi(d * w))};
    SetForeColor(couleur);
    PaintOval(&o);
}

// The generated test piece: three staves, arpeggios over held notes.
void RemplitPartitionTest(PartitionHdl partition)
{
    // 64 notes of 10080 units last 645120, exactly the four bars of 161280 that each pass adds to
    // the two other staves and one turn of the ball. Changing the number of notes or their
    // duration would make the staves drift apart.
    static const int8_t kArpege[64] = {
        48, 52, 55, 60, 64, 67, 72, 76, 74, 70, 65, 62, 58, 53, 50, 46, 60, 64, 67, 72, 76, 79,
        84, 88, 86, 82, 77, 74, 70, 65, 62, 58, 48, 52, 55, 60, 64, 67, 72, 76, 74, 70, 65, 62,
        58, 53, 50, 46, 36, 40, 43, 48, 52, 55, 60, 64, 62, 58, 53, 50, 46, 41, 38, 34};
    static const TypePortee kTypes[3] = {0, 2, 2};
    static const int32_t kSons[3] = {0, 23160, 23163};
    PorteeHdl portees[3] = {};
    for (int k = 0; k < 3; k++) {
        portees[k] = NouvellePortee(partition, kTypes[k]);
        if (!portees[k])
            return;
        const int32_t i = AttacheInstrumentPortee(portees[k]);
        if (i >= 0 && (*partition)->instruments) {
            Instrument *ins = &(*partition)->instruments[i];
            // The sound base's digital output: a MIDI port code here would
            // raise the missing-port alert in the middle of the test.
            ins->sortie = kSortieObsn;
            ins->numeroSon = kSons[k];
        }
    }
    // The count grows only when the bytes were really appended, so nbElements never exceeds what
    // the handle holds.
    auto ajoute = [](PorteeHdl p, int8_t hauteur, uint32_t duree) {
        EltPortee e;
        InitElement(&e, hauteur, duree);
        if (TeloAppendPtrToHandle(&e, (*p)->elements, sizeof e))
            (*p)->nbElements++;
    };
    // Half a bar put first on the third staff, so that its held notes change in the middle of
    // those of the second.
    ajoute(portees[2], -1, 80640);
    for (int n = 0; n < 25; n++) {
        for (int8_t h : kArpege)
            ajoute(portees[0], h, 10080);
        for (int k = 0; k < 4; k++) {
            ajoute(portees[1], 60, 161280);
            ajoute(portees[2], 72, 161280);
        }
    }
}

// Runs until the mouse button is down, a key waits or the piece ends. Each pass redraws the whole
// picture, which erases the previous ball, and then calls TacheLectureIdle.
void AnimeTest(DialogPtr d, SDoc *doc)
{
    Rect r;
    TeloGetDialogItemRect(d, kItemDessin, &r);
    EventRecord e;
    while (!Button() && EstDocumentJoue(doc) && !EventAvail(keyDownMask, &e)) {
        DessineHautParleurs(&r, sMasqueCourant);
        Rect salle = r;
        const int16_t marge = Arrondi((float)(r.right - r.left) * 0.05f);
        InsetRect(&salle, marge, marge);
        const int32_t t = GetTempsLectureCourant();
        // Starts at the top centre and turns clockwise: at time 0 the angle is a quarter turn, and
        // one bar later it is 0, on the right. The sine is subtracted below because screen
        // ordinates grow downwards.
        const double angle = 6.28 * (0.25 - (double)(t % kTourComplet) / kTourComplet);
        const int16_t cx = (int16_t)((salle.left + salle.right) / 2), cy = (int16_t)((salle.top + salle.bottom) / 2);
        const int16_t x = (int16_t)(cx + (salle.right - salle.left) / 2 * cos(angle));
        const int16_t y = (int16_t)(cy - (salle.bottom - salle.top) / 2 * sin(angle));
        Rect balle = {(int16_t)(y - 10), (int16_t)(x - 10), (int16_t)(y + 10), (int16_t)(x + 10)};
        SetForeColor(kCouleurBalle);
        PaintOval(&balle);
        // A pulse every two quarter notes: the disc shrinks from radius 15 to nothing during the
        // first and is absent during the second. At 20160 the radius is 7.5, cut to 7.
        const int32_t temps = t % 80640;
        if (temps < 40320) {
            const int16_t rayon = (int16_t)((1.0 - temps / 40320.0) * 15);
            const int16_t py = (int16_t)(salle.top + (salle.bottom - salle.top) / 8);
            Rect disque = {(int16_t)(py - rayon), (int16_t)(cx - rayon), (int16_t)(py + rayon),
                           (int16_t)(cx + rayon)};
            SetForeColor(kCouleurPulsation);
            PaintOval(&disque);
        }
        SetForeColor(kTeloBlackColor);
        TacheLectureIdle();
    }
    // The mask covers mouse down, mouse up, key down and key up. EventAvail only looked at the
    // key, so without this the click or key that ended the test would go on to the dialog.
    FlushEvents(0x001E, 0);
    StopLecture(false, false);
    DessineHautParleurs(&r, sMasqueCourant);
}

// Plays the test piece with the edited mask, put into the global configuration for that time only.
// The steps are nested without an early return, so any failure still reaches the lines that
// restore the former mask. CompteCanauxMasque runs after each of the two changes to keep the
// configuration in step with its mask.
void TesteHautParleurs(DialogPtr d)
{
    const uint32_t ancien = gConfigNumerique.SpeakerMask;
    gConfigNumerique.SpeakerMask = sMasqueCourant;
    CompteCanauxMasque(&gConfigNumerique);
    SDoc *doc = (SDoc *)NewPtrMemClear(sizeof(SDoc), TELO_FOURCC('d', 'l', 'o', 'g'));
    if (doc) {
        // -1 as the window to go behind means in front of all the others.
        doc->dialogue = GetNewDialog(kDialogueDocumentTest, nullptr, (WindowPtr)-1);
        if (doc->dialogue) {
            PartitionHdl partition = NouvellePartition(doc);
            if (partition) {
                (*partition)->tempo = 120;
                RemplitPartitionTest(partition);
                FinChangementPartition(partition, true);
                if (JoueDocument(doc))
                    AnimeTest(d, doc);
                // Undone in the reverse order of creation: the score leaves the document before
                // the dialog goes, and the document's memory is released last.
                DetachePartitionDocument(doc, partition);
            }
            DisposeDialog(doc->dialogue);
        }
        DisposePtrMem((Ptr)doc);
    }
    gConfigNumerique.SpeakerMask = ancien;
    CompteCanauxMasque(&gConfigNumerique);
}

} // namespace

// Drawing and clicks both take their boxes from here, so what is hit is what is seen. An index
// outside the table gives an empty box and no bit.
uint32_t RectHautParleur(const Rect *r, int16_t k, Rect *hp)
{
    if (k < 0 || k >= kNbPlaces) {
        *hp = Rect{0, 0, 0, 0};
        return 0;
    }
    const PlaceHP &p = kPlaces[k];
    const float w = (float)(r->right - r->left), h = (float)(r->bottom - r->top);
    *hp = Rect{(int16_t)(r->top + Arrondi(p.haut * h)), (int16_t)(r->left + Arrondi(p.gauche * w)),
               (int16_t)(r->top + Arrondi(p.bas * h)), (int16_t)(r->left + Arrondi(p.droite * w))};
    return p.bit;
}

uint32_t CliqueHautParleurs(const Rect *r, Point p, uint32_t masque)
{
    for (int16_t k = 0; k < kNbPlaces; k++) {
        Rect hp;
        const uint32_t bit = RectHautParleur(r, k, &hp);
        // The exclusive or flips both bits of a pair, so a pair whose bits are equal stays equal.
        // A click outside every box returns the mask unchanged.
        if (_PtInRect(p, &hp))
            return masque ^ BitsPaire(bit);
    }
    return masque;
}

void DessineHautParleurs(const Rect *r, uint32_t masque)
{
    const RGBColor fond = {0xF000, 0xF000, 0xFFFF}, salle = {0xD000, 0xD000, 0xD000};
    const float w = (float)(r->right - r->left), h = (float)(r->bottom - r->top);
    RGBForeColor(&fond);
    PaintRect(r);
    // The walls and lit frames are 2% of the size thick. Below 25 pixels that rounds to 0 and the
    // frame would vanish, hence the minimum of 1.
    int16_t penH = Arrondi(w * 0.02f), penV = Arrondi(h * 0.02f);
    if (penH < 1)
        penH = 1;
    if (penV < 1)
        penV = 1;
    Rect piece = *r;
    // The same 5% of the width on both axes as in AnimeTest, so that the ball travels within the
    // walls drawn here.
    const int16_t marge = Arrondi(w * 0.05f);
    InsetRect(&piece, marge, marge);
    RGBForeColor(&salle);
    PenSize(penH, penV);
    _FrameRect(&piece);
    SetForeColor(kTeloBlackColor);
    PenSize(1, 1);

    // Shoulders first, then the head over them.
    Ovale(r, 0.35f, 0.4625f, 0.65f, 0.5375f, kCouleurEpaules);
    Ovale(r, 0.44375f, 0.44375f, 0.55625f, 0.55625f, kCouleurTete);
    const int16_t cx = (int16_t)(r->left + Arrondi(0.5f * w)), hautTete = (int16_t)(r->top + Arrondi(0.44375f * h));
    // The nose is a triangle standing on the top of the head: for a width of 640 it is 18 pixels
    // wide and 18 high. Between OpenPoly and ClosePoly the lines are recorded, not drawn.
    const int16_t demi = Arrondi(0.0140625f * w), nez = Arrondi(0.028125f * w);
    PolyHandle poly = OpenPoly();
    if (poly) {
        _MoveTo((int16_t)(cx - demi), hautTete);
        _LineTo((int16_t)(cx + demi), hautTete);
        _LineTo(cx, (int16_t)(hautTete - nez));
        _LineTo((int16_t)(cx - demi), hautTete);
        ClosePoly();
        PaintPoly(poly);
        KillPoly(poly);
    }

    for (int16_t k = 0; k < kNbPlaces; k++) {
        Rect hp;
        const uint32_t bit = RectHautParleur(r, k, &hp);
        if (masque & bit) {
            // The fill stops half a pen inside the box and is painted before the frame, which then
            // covers its edge.
            Rect plein = hp;
            InsetRect(&plein, (int16_t)(penH / 2), (int16_t)(penV / 2));
            SetForeColor(kPlaces[k].couleur);
            PaintRect(&plein);
            SetForeColor(kCouleurContour);
            CadreHP(hp, penH, penV);
        } else {
            // A speaker that is off has only a thin outline; the colour changes at the same 10
            // pixels where CadreHP goes from square to rounded.
            SetForeColor(hp.right - hp.left < 10 ? kCouleurContourFin : kCouleurContour);
            CadreHP(hp, 1, 1);
        }
    }
    PenSize(1, 1);
    SetForeColor(kTeloBlackColor);
}

void AfficheItemHautParleurs(DialogPtr dialogue, int16_t item)
{
    Rect r;
    TeloGetDialogItemRect(dialogue, item, &r);
    DessineHautParleurs(&r, sMasqueCourant);
}

// Edits a working copy of the mask: Cancel, or a dialog that cannot be opened, returns the
// argument untouched. The test button plays the copy as it stands, before any OK.
uint32_t DialogueHautParleurs(uint32_t masque)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueHautParleurs, 3, false, false, true, &contexte);
    if (!d)
        return masque;
    DefAfficheItem(d, kItemDessin, (ControlUserItemProcPtr)AfficheItemHautParleurs);
    // Has to be set before the loop, because the drawing procedure reads it whenever the item is
    // drawn.
    sMasqueCourant = masque;
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    while (item != kItemOK && item != kItemAnnuler) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemDessin) {
            Rect r;
            TeloGetDialogItemRect(d, kItemDessin, &r);
            sMasqueCourant = CliqueHautParleurs(&r, souris, sMasqueCourant);
            RedessineItem(d, kItemDessin);
        } else if (item == kItemTest) {
            TesteHautParleurs(d);
        }
    }
    FermeDialogue(&contexte);
    return item == kItemOK ? sMasqueCourant : masque;
}
