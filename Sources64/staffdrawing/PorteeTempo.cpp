// Tempo values and the tempo staff kind. The tempo staff holds at most one
// per score; its segments are elements whose pitch byte says whether they
// set a tempo (0) or are rests (negative), and whose tempo lives in the
// element's two floats. Main thread only, except the value readers.
#include "PorteeTempo.h"
#include "ArithmetiqueMesures.h"
#include "ArithmetiqueMesuresFenetre.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreEnTete.h"
#include "BreNuances.h"
#include "BreStyles.h"
#include "BreTempo.h"
#include "ColorManager.h"
#include "Controls.h"
#include "MetriquesPortee.h"
#include "Offscreen.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "TempsElements.h"
#include "TextState.h"

#include <cmath>
#include <cstdio>
#include <cstring>

// Converts tempos between their stored forms and supplies the operations of a staff that draws its
// elements as bars on a tempo scale. InstalleTypePorteeTempo copies the routines into the staff's
// table. Heights go through YTempo with the scale top from GetMaximumTempoPortee, so one fast
// segment lowers its neighbours' bars, and SetHauteurDepuisPointTempo applies the inverse to a
// clicked point. Drawing on screen uses the staff's bornes, while the layout height, the click and
// the object rectangle use rectLayout. The last two functions act on a whole score: one shows or
// hides the staff, the other adapts it after reading.
static const float kTempoDefaut = 120.0f;
static const float kTicksNoireF = 40320.0f;
static const RGBColor kNoir = {0, 0, 0};
// Floor for the top of the scale. It also keeps the divisor in YTempo above zero when the staff is
// empty or holds only rests.
static const float kMaximumTempoMinimal = 240.0f;
// Rests are drawn as a strip at this tempo.
static const float kTempoSilence = 40.0f;

enum {
    kGenreMarqueTempo = 22,
    kLargeurEnteteTempo = 59,
    kCouleurSegment = 235,
    kCouleurSilence = 227,
    kCouleurAutreSilence = 5,
    kCouleurApercu = 254,
    kCodeSilence = 'c',
    kGrilleMarquesTempo = 10080
};

// ---- Values ----

float GetTempoPartition(PartitionHdl partition)
{
    if (!partition)
        return kTempoDefaut;
    // The sum is done in double and narrowed only on return. A tempo of 120 with fraction 32768
    // gives about 120.5, and a zero or negative sum falls back to the default.
    const double tempo = (double)(*partition)->tempo + (double)(*partition)->tempoFraction / 65535.0;
    return tempo > 0 ? (float)tempo : kTempoDefaut;
}

float GetTempoCentiemes(const DynamiquePortee *m) { return (float)m->niveau + (float)m->niveauFin * 0.01f; }

float GetTempoMarque(const DynamiquePortee *m) { return GetTempoCentiemes(m); }

float GetTempoNoireMarque(const DynamiquePortee *m)
{
    // A mark without a positive beat length counts as quarter notes. A value of 60 with a beat of
    // 20160 ticks gives 30 quarters per minute, and with 80640 ticks it gives 120.
    const int32_t unite = m->uniteTemps > 0 ? m->uniteTemps : (int32_t)kTicksNoireF;
    return GetTempoCentiemes(m) * ((float)unite * (1.0f / kTicksNoireF));
}

void SetTempoCentiemes(DynamiquePortee *m, float tempo)
{
    // Half a hundredth is added because the conversions below truncate. 120.5 becomes 120.505,
    // stored as 120 and 50.
    float t = tempo + 0.005f;
    if (t > 5000.0f)
        t = 5000.0f;
    // Written as a negated test because every comparison with NaN is false, so t < 1 would let NaN
    // through to the integer cast.
    if (!(t >= 1.0f)) // also catches NaN
        t = 1.0f;
    const int16_t entier = (int16_t)t;
    m->niveau = entier;
    m->niveauFin = (int16_t)((t - (float)entier) * 100.0f);
}

float GetTempoElement(const EltPortee *e) { return e->longueurJouee + e->decalageArpege * 0.00003125f; }

void SetTempoElement(EltPortee *e, float tempo)
{
    e->longueurJouee = tempo;
    // The fine part must be cleared too, since GetTempoElement adds both floats and an old
    // remainder would shift the new tempo.
    e->decalageArpege = 0.0f;
}

float GetTempoElementPortee(const EltPortee *e) { return GetTempoElement(e); }

void SetTempoElementPortee(EltPortee *e, float tempo, float fin)
{
    e->longueurJouee = tempo;
    e->decalageArpege = fin;
}

float TempoDepuisCodeAncien(const EltPortee *e)
{
    // Read as unsigned, so bytes above 127 do not turn negative. Codes 0 and 1 both give 25, code
    // 64 gives 100 and code 127 gives 400.
    const int32_t code = (uint8_t)e->hauteur;
    if (code == 0)
        return 25.0f;
    // The tempo doubles every 31.5 codes.
    return (float)(25.0 * pow(1.022248561, (double)(code - 1)));
}

int16_t AjouteMarqueTempo(PartitionHdl partition, PorteeHdl portee, uint32_t t, float tempo)
{
    if (!portee) {
        if (!partition || (*partition)->nbPortees < 1)
            return -1;
        portee = GetPortee(partition, 0);
        if (!portee)
            return -1;
    }
    DynamiquePortee d;
    // Fills in the defaults first. The text height used further down comes from the top and bottom
    // that this call sets.
    InitObjetNuance(&d, kGenreMarqueTempo);
    // A mark lasts a quarter, never past the last time a score can hold.
    const int64_t debut = t > (uint32_t)INT32_MAX ? INT32_MAX : (int64_t)t;
    // Added in 64 bits so that a start near the 32-bit limit cannot overflow before the end is
    // clamped.
    const int64_t fin = debut + (int64_t)kTicksNoireF;
    d.debut = (int32_t)debut;
    d.fin = (int32_t)(fin > INT32_MAX ? INT32_MAX : fin);
    d.progressif = 0;
    const int32_t hauteurTexte = d.bas - d.haut;
    d.decalageGauche = -32;
    // The two horizontal offsets end up exactly one text height apart, starting 32 units to the
    // left.
    d.decalageDroite = (int16_t)(hauteurTexte - 32);
    SetTempoCentiemes(&d, tempo);
    return AjouteNuancePortee(portee, &d);
}

// ---- The tempo staff ----

static EltPortee *Elements(PorteeHdl portee) { return (*portee)->elements ? (EltPortee *)*(*portee)->elements : nullptr; }

float GetMaximumTempoPortee(PorteeHdl portee)
{
    float maximum = kMaximumTempoMinimal;
    if (!portee || !(*portee)->elements)
        return maximum;
    const EltPortee *e = Elements(portee);
    // Negative pitches are rests and do not count, whatever their floats hold. A highest tempo of
    // 200 leaves the scale at 240, while 300 raises it to 300.
    for (int32_t i = 0; i < (*portee)->nbElements; i++)
        if (e[i].hauteur >= 0 && GetTempoElement(&e[i]) > maximum)
            maximum = GetTempoElement(&e[i]);
    return maximum;
}

static float TempoDessine(const EltPortee *e) { return e->hauteur < 0 ? kTempoSilence : GetTempoElement(e); }

// The last drawn tick of a segment: three ticks before its end, so that
// neighbouring segments keep a gap; a segment shorter than that ends where
// it starts.
static uint32_t FinDessinee(uint32_t t, uint32_t duree) { return t + (duree > 3 ? duree - 3 : 0); }

static int32_t YTempo(float tempo, int32_t haut, int32_t bas, float maximum)
{
    // Linear, with tempo 0 at the bottom and the maximum at the top. Between 100 and 200 with a
    // maximum of 240, tempo 120 lands on y 150.
    return (int32_t)((float)bas - tempo * (float)(bas - haut) / maximum);
}

void InitMetriquesTempo(PorteeHdl portee)
{
    if (!portee)
        return;
    CalculeMetriquesEcranEtPolice(portee);
    (*portee)->LargeurEntete = (uint16_t)EchelleResolution(kLargeurEnteteTempo);
}

int32_t GetYNoteTempo(PorteeHdl portee, uint32_t, int32_t, EltPortee *element, uint8_t *affichage)
{
    // Set before the null checks, so the caller gets this value even when there is no staff or
    // element.
    if (affichage)
        *affichage = 2;
    if (!portee || !element)
        return 0;
    return YTempo(GetTempoElement(element), (*portee)->bornes.top, (*portee)->bornes.bottom,
                  GetMaximumTempoPortee(portee));
}

int32_t GetYNoteMiseEnPageTempo(PorteeHdl portee, uint32_t, int32_t, EltPortee *element, uint8_t *affichage)
{
    if (affichage)
        *affichage = 2;
    if (!portee || !element)
        return 0;
    // Same calculation as GetYNoteTempo, but between the layout rectangle's edges instead of the
    // screen bounds.
    return YTempo(GetTempoElement(element), (*portee)->rectLayout.top, (*portee)->rectLayout.bottom,
                  GetMaximumTempoPortee(portee));
}

int32_t SetHauteurDepuisPointTempo(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element, uint8_t)
{
    if (!portee || !element)
        return -1;
    // This code turns the element into a rest whatever the point is. The -1 returned is the same
    // result as for a missing staff or element.
    if (code == kCodeSilence) {
        element->orthographe = 2;
        SetTempoElement(element, 0.0f);
        element->hauteur = kHauteurSilence;
        return -1;
    }
    // The y coordinate sits in the upper 32 bits of the packed point. The shift is done unsigned
    // and the cast to int32_t brings back the sign.
    const int32_t y = (int32_t)((uint64_t)point >> 32);
    const int32_t haut = (*portee)->rectLayout.top, bas = (*portee)->rectLayout.bottom;
    // Taken before the element is modified, because its present tempo may be the one that sets the
    // scale.
    const float maximum = GetMaximumTempoPortee(portee);
    element->decalageArpege = 0.0f;
    // Any value but 1 would do for reading back: ConvertitPorteeTempoLue takes a velocity of 1 as
    // an old rest marker.
    element->velocite = 64;
    // Inverse of YTempo: y 150 between 100 and 200 with a maximum of 240 gives 120. A rectangle
    // without height gives 0 instead of a division by zero.
    element->longueurJouee = bas != haut ? (float)(bas - y) / (float)(bas - haut) * maximum : 0.0f;
    element->hauteur = 0;
    return 0;
}

static void CouleurIndex(int32_t n)
{
    RGBColor c;
    CvtIndexEnRGB(n, &c);
    RGBForeColor(&c);
}

void DessineLignesTempo(PorteeHdl portee, const Rect *segment, int16_t, const Rect *, uint32_t, uint8_t)
{
    if (!portee || !segment)
        return;
    // One quarter point wide, as high as a staff line is thick.
    FPenSizeResolution(1, 1.0f, (float)ReglagesGraphiquesCourants.ReglagesLignes[0]);
    PartitionHdl partition = (*portee)->partition;
    (void)partition;
    const int16_t gauche = segment->left;
    RGBForeColor(&kNoir);
    _MoveTo(gauche, segment->top);
    _LineTo(segment->right, segment->top);
    TextFont(GetPoliceStandard(1));
    TextSize(9);
    char texte[16];
    // The label is the scale top cut to a whole number, so 300.7 is written as 300.
    snprintf(texte, sizeof texte, "%d", (int)GetMaximumTempoPortee(portee));
    _MoveTo((int16_t)(gauche - 32), (int16_t)(segment->top + 10));
    DrawString(texte);
    RGBColor gris = {0x8000, 0x8000, 0x8000};
    RGBForeColor(&gris);
    // The grey line marks half the scale, which is 120 when the maximum is 240.
    const int16_t milieu = (int16_t)((segment->top + segment->bottom) / 2);
    _MoveTo(gauche, milieu);
    _LineTo(segment->right, milieu);
    RGBForeColor(&kNoir);
    _MoveTo(gauche, segment->bottom);
    _LineTo(segment->right, segment->bottom);
    _MoveTo((int16_t)(gauche - 32), segment->bottom);
    DrawString("0");
    // Text size and pen go back to their defaults so that later drawing does not inherit the
    // settings made here.
    TextSize(0);
    PenNormal();
}

int32_t DessineObjetTempo(PorteeHdl portee, int16_t x, int16_t, EltPortee *elements, uint32_t t, int32_t i, int32_t,
                          int16_t, int16_t, uint8_t mode, uint8_t)
{
    if (!portee || !elements)
        return i + 1;
    const EltPortee &e = elements[i];
    // Rests have no tempo of their own to show, so TempoDessine places them at the fixed height
    // for 40.
    const int32_t y = YTempo(TempoDessine(&e), (*portee)->bornes.top, (*portee)->bornes.bottom,
                             GetMaximumTempoPortee(portee));
    Rect r;
    r.left = (int16_t)(x + 1);
    r.top = (int16_t)y;
    r.bottom = (*portee)->bornes.bottom;
    PartitionHdl partition = (*portee)->partition;
    // Mode 0 draws the element at its place in the score. Other modes draw a preview in a single
    // colour, whose width comes from the duration alone.
    if (mode == 0) {
        SDoc *doc = partition ? DocumentPane((*partition)->document) : nullptr;
        const uint32_t fin = FinDessinee(t, e.duree);
        // The document's position is preferred, then the score's. With neither, a hundred ticks
        // count as one unit, so a quarter of 40320 ticks is 403 wide.
        const int32_t droite = doc ? GetPositionTempsDocument(doc, fin)
                                   : (partition ? GetPositionTemps(partition, fin) : x + (int32_t)e.duree / 100);
        r.right = (int16_t)(droite - 2);
        CouleurIndex(e.hauteur >= 0 ? kCouleurSegment : (e.hauteur == kHauteurSilence ? kCouleurSilence
                                                                                       : kCouleurAutreSilence));
    } else {
        r.right = (int16_t)(x - 1 + (partition ? TicksToLargeur(partition, (int32_t)e.duree) : 0));
        CouleurIndex(kCouleurApercu);
    }
    // A rest becomes a grey-patterned strip two units high around its y instead of a bar reaching
    // the bottom.
    if (e.hauteur < 0) {
        r.top = (int16_t)(y - 1);
        r.bottom = (int16_t)(y + 1);
        PenPat(&qd.gray);
    }
    // At least one unit is kept in each direction, so very short segments and those at tempo 0
    // remain visible.
    if (r.right <= r.left)
        r.right = (int16_t)(r.left + 1);
    if (r.bottom <= r.top)
        r.bottom = (int16_t)(r.top + 1);
    PaintRect(&r);
    // Bars one or two units wide get no frame, since the black outline would cover their colour.
    if (mode == 0 && e.hauteur >= 0 && r.right - r.left > 2) {
        RGBForeColor(&kNoir);
        _FrameRect(&r);
    }
    RGBForeColor(&kNoir);
    PenPat(&qd.black);
    // The preview returns the same index because it does not advance through the staff's elements.
    return mode == 0 ? i + 1 : i;
}

int32_t DessineBarreMesureTempo(PorteeHdl portee, int16_t, int16_t x, int16_t, uint8_t, uint8_t)
{
    if (!portee)
        return x;
    _MoveTo(x, (*portee)->bornes.top);
    _LineTo(x, (*portee)->bornes.bottom);
    return x;
}

void AjouteItemsMenuTempo(PorteeHdl, Handle) {}

Boolean ExecuteItemMenuTempo(PorteeHdl, int16_t) { return false; }

int32_t GetRectObjetTempo(PorteeHdl portee, int32_t i, LongRect *rect)
{
    if (!portee || !rect || i < 0 || i >= (*portee)->nbElements)
        return false;
    PartitionHdl partition = (*portee)->partition;
    const uint32_t t = GetTempsElement(portee, i);
    // Copied out of the handle's block, so the values hold even if a later call moves that block.
    const EltPortee e = Elements(portee)[i];
    rect->left = partition ? TempsVersPositionX(partition, t) : 0;
    // The same shortened end and 2-unit gap as in DessineObjetTempo, so the rectangle matches the
    // drawn width.
    rect->right = (partition ? TempsVersPositionX(partition, FinDessinee(t, e.duree)) : 0) - 2;
    // A rest's rectangle runs from the height of tempo 40 down to the bottom, taller than the
    // strip that is drawn.
    rect->top = YTempo(TempoDessine(&e), (*portee)->rectLayout.top, (*portee)->rectLayout.bottom,
                       GetMaximumTempoPortee(portee));
    rect->bottom = (*portee)->rectLayout.bottom;
    return true;
}

void GetProcsTypePorteeTempo(ProcsTypePortee *procs)
{
    // Clearing first leaves the slots not assigned below null rather than holding another kind's
    // routines.
    memset(procs, 0, sizeof *procs);
    procs->InitMetriques = InitMetriquesTempo;
    procs->DessineLignes = DessineLignesTempo;
    procs->GetYNote = GetYNoteTempo;
    procs->GetYNoteMiseEnPage = GetYNoteMiseEnPageTempo;
    procs->SetHauteurDepuisPoint = SetHauteurDepuisPointTempo;
    procs->DessineObjet = DessineObjetTempo;
    procs->DessineBarreMesure = DessineBarreMesureTempo;
    procs->AjouteItemsMenu = AjouteItemsMenuTempo;
    procs->ExecuteItemMenu = ExecuteItemMenuTempo;
    procs->GetRectObjet = GetRectObjetTempo;
}

void InstalleTypePorteeTempo(PorteeHdl portee)
{
    if (!portee)
        return;
    Portee *p = *portee;
    GetProcsTypePorteeTempo(&p->procs);
    p->type = kPorteeTempo;
    p->indexInstrument = -1;
    p->NiveauControles = 0;
    p->AnalyseAccords = 0;
    p->NbInterlignes = 1;
    p->MarquesMarge = 1;
    p->octetPopup = 0;
}

// ---- Showing and reading ----

void AfficheLigneTempo(SDoc *doc, Boolean montre)
{
    if (!doc || !doc->partitionCourante)
        return;
    PartitionHdl partition = doc->partitionCourante;
    PorteeHdl tempo = GetPorteeTempo(partition);
    // The staff is created only on showing. Hiding one that does not exist, or failing to create
    // it, leaves the document's flag unchanged.
    if (!tempo && montre)
        tempo = CreePorteeTempo(partition);
    if (!tempo)
        return;
    doc->natif.afficheType4 = montre ? 1 : 0;
    (*tempo)->visible = montre ? 1 : 0;
    if (montre && doc->ascenseurV && !EstModePage(partition)) {
        // The scroll bars are brought up to date before the value is set, and the value then moves
        // the view to the staff's top.
        MetAJourAscenseursPartition(partition);
        SetControl32BitValue(doc->ascenseurV, (*tempo)->bornes.top);
    }
}

void ConvertitPorteeTempoLue(PartitionHdl partition)
{
    if (!partition)
        return;
    PorteeHdl tempo = GetPorteeTempo(partition);
    if (!tempo)
        return;
    EltPortee *e = Elements(tempo);
    for (int32_t i = 0; e && i < (*tempo)->nbElements; i++)
        if (e[i].velocite == 1) {
            // Stored in a signed byte, 255 is -1, a negative pitch and therefore a rest. The
            // velocity is reset so that the marker is not found again.
            e[i].hauteur = (int8_t)255;
            e[i].velocite = 64;
        }
    LibereTempoMaps(partition);
    if ((*partition)->document)
        MetAJourFenetreDocument(DocumentPane((*partition)->document), 1);
    for (int16_t s = 0; s < (*partition)->nbPortees; s++) {
        PorteeHdl p = GetPortee(partition, s);
        if (!p || p == tempo || !(*p)->nuances)
            continue;
        for (int16_t k = 0; k < (*p)->nbNuances; k++) {
            const DynamiquePortee m = ((DynamiquePortee *)*(*p)->nuances)[k];
            if (m.genre != kGenreMarqueTempo)
                continue;
            // Both ends are rounded down to the grid: tick 25000 becomes 20160, and a tick already
            // on a multiple of 10080 stays.
            const uint32_t debut = (uint32_t)(m.debut / kGrilleMarquesTempo * kGrilleMarquesTempo);
            const uint32_t fin = (uint32_t)(m.fin / kGrilleMarquesTempo * kGrilleMarquesTempo);
            const int32_t a = GetElementAuTemps(tempo, debut);
            const int32_t b = GetElementAuTemps(tempo, fin);
            // Fetched again for each mark rather than keeping a pointer into the handle's block
            // across the calls above.
            e = Elements(tempo);
            // The element found at the mark's end is silenced too. A negative first index starts
            // at 0, and a negative last index changes nothing. Existing rests keep their own
            // negative pitch, on which their colour depends.
            for (int32_t i = a < 0 ? 0 : a; e && i <= b && i < (*tempo)->nbElements; i++)
                if (e[i].hauteur >= 0)
                    e[i].hauteur = kHauteurSilence;
        }
    }
}
