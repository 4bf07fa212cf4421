// The Gregorian staff kind. Heights go in diatonic steps of half a line
// space from the clef's reference pitch; the staff's key signature is drawn
// but not applied to entered notes, as in chant books where the only
// accidental is the occasional flat.
#include "EditionPorteeStandard.h"
#include "PorteeGregorienne.h"
#include "BreLignesTexte.h"

#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "ArmuresPortee.h"
#include "DessinMarquesNotes.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreStyles.h"
#include "CouleursPortee.h"
#include "DessineNeumes.h"
#include "BreMenuDiagrammes.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Neumes.h"
#include "PorteeStandard.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SDESSIN.h"
#include "SPOLMUSI.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TeloAntiAlaisDraw.h"
#include "TempsElements.h"
#include "TextState.h"
#include "TonalitesCles.h"

#include <cstring>

// Gives a staff its Gregorian behaviour by filling a table of procedures that the program then
// calls to measure, draw, edit and offer menus for it. Pitch and height are converted both ways
// through the diatonic degree of the clef in force: YNote goes from element to y,
// SetHauteurDepuisPointGregorien from a point back to a pitch. Two sets of geometry run side by
// side, window and layout, and a base line from one must be used with the line spacing of the same
// one. The drawing procedures share the port's pen, colour and font, so they set them again when
// they finish or before the next sign.
enum {
    kLargeurEnteteGregorien = 59,
    kGenreCleFa = 2,
    kGenreCleUt = 3,
    kNbDrapeauxTextes = 7
};

// Base line in window coordinates, to be paired with interligneFenetre. BasLayout is its layout
// twin and goes with interligneLayout; mixing them puts notes off their lines as soon as the two
// scales differ.
static float BasFenetre(PorteeHdl portee) { return (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre); }
static float BasLayout(PorteeHdl portee) { return (float)((*portee)->rectLayout.top + (*portee)->ligneBaseLayout); }

void GetProcsTypePorteeGregorien(ProcsTypePortee *procs)
{
    // Cleared first, so a slot not assigned below stays null instead of holding whatever the
    // caller's memory contained.
    memset(procs, 0, sizeof *procs);
    procs->InitMetriques = InitMetriquesGregorien;
    procs->DessineLignes = DessineLignesGregorien;
    procs->DessineDebutPortee = DessineDebutPorteeGregorien;
    procs->GetYNote = GetYNoteGregorien;
    procs->GetYNoteMiseEnPage = GetYNoteGregorienMiseEnPage;
    procs->SetHauteurDepuisPoint = SetHauteurDepuisPointGregorien;
    procs->DessineObjet = DessineObjetGregorien;
    procs->DessineBarreMesure = DessineBarreMesureGregorien;
    procs->AjouteItemsMenu = AjouteItemsMenuGregorien;
    procs->ExecuteItemMenu = ExecuteItemMenuGregorien;
    procs->GetRectObjet = GetRectObjetGregorien;
}

// Sets the procedures and fixed fields first, then runs the calls that work on the staff as a
// whole. The pointer p is not used after those calls begin: the last line goes through the handle
// again, because a call that allocates memory may move the block.
void InstalleTypePorteeGregorien(PorteeHdl portee)
{
    if (!portee)
        return;
    ProcsTypePortee procs;
    GetProcsTypePorteeGregorien(&procs);
    Portee *p = *portee;
    p->procs = procs;
    p->type = kPorteeGregorienne;
    p->NiveauControles = 3;
    p->AnalyseAccords = 1;
    p->MarquesMarge = 1;
    p->NbInterlignes = 3;
    p->octetPopup = 1;
    // One syllable row under the neumes, with the lyrics line's two flag
    // bytes on as on a lyrics staff.
    p->nbLignesCouplets = 1;
    p->ligneTexte1.octet3 = 1;
    p->ligneTexte1.octet4 = 1;
    // A staff that sings gets its voice record (the Gregorian voice preset
    // is applied by the singing code once its data is installed).
    PrepareVoixPortee(portee);
    RepositionneTextesLigne(portee, 1, 1);
    CalculeTaillesTextesLigne(portee, 1);
    memset((*portee)->couchesDessinees, 1, kNbDrapeauxTextes);
}

void InitMetriquesGregorien(PorteeHdl portee)
{
    if (!portee)
        return;
    // The common metrics come first, so the header width set afterwards stands whatever that call
    // leaves in the field.
    CalculeMetriquesEcranEtPolice(portee);
    (*portee)->LargeurEntete = (uint16_t)EchelleResolution(kLargeurEnteteGregorien);
}

// ---------------------------------------------------------------------------
// Heights.

static int32_t YNote(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage,
                     float bas, float espace, Boolean layout)
{
    // A negative pitch is a rest, placed without looking at clef or accidentals. It sits two line
    // spaces above the base line, and octet2, read as signed, moves it further up when positive.
    // With a base of 100, a spacing of 8 and an offset of 3 at scale 1, y is 100 - 16 - 3 = 81.
    if (element->hauteur < 0) {
        if (affichage)
            *affichage = 2;
        const int32_t decalage = (int8_t)element->octet2;
        const int32_t d = layout ? EchelleTaillePortee((*portee)->partition, decalage) : EchelleResolution(decalage);
        return (int32_t)(bas - 2.0f * espace - (float)d);
    }
    // R is the degree that falls on the base line. Each degree above it takes off half a space:
    // with R = 35, degree 37, a spacing of 8 and a base of 100, y is 100 - 2 * 4 = 92. The degree
    // comes from the accidental lookup, which also settles what is to be displayed.
    const int32_t R = DegreDiatoniqueHauteur(GetHauteurReferenceCle(portee, (int32_t)t));
    int16_t degre = 0;
    uint8_t affichee = 2;
    GetAlterationsEnVigueur(portee, element, &degre, &affichee, contexte, t);
    if (affichage)
        *affichage = affichee;
    return (int32_t)((float)(R - degre) * 0.5f * espace + bas);
}

int32_t GetYNoteGregorien(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element, uint8_t *affichage)
{
    if (!portee || !element)
        return 0;
    return YNote(portee, t, contexte, element, affichage, BasFenetre(portee), (*portee)->interligneFenetre, false);
}

int32_t GetYNoteGregorienMiseEnPage(PorteeHdl portee, uint32_t t, int32_t contexte, EltPortee *element,
                                    uint8_t *affichage)
{
    if (!portee || !element)
        return 0;
    return YNote(portee, t, contexte, element, affichage, BasLayout(portee), (*portee)->interligneLayout, true);
}

// The reverse of GetYNoteGregorienMiseEnPage, so the point must be in layout coordinates. It
// returns the pitch written to the element, or -1 for a rest and for a null staff or element.
int32_t SetHauteurDepuisPointGregorien(PorteeHdl portee, int64_t point, uint8_t code, EltPortee *element, uint8_t)
{
    if (!portee || !element)
        return -1;
    // This test has to come before the code is masked: 99 & 7 is 3, which would otherwise pass for
    // an ordinary accidental code.
    if (code == kCodeSilenceGregorien) {
        element->hauteur = kHauteurSilence;
        element->orthographe = 2;
        return -1;
    }
    // The point is packed with x in the low 32 bits and y in the high 32; the casts through
    // unsigned types keep the sign of each half.
    const int32_t x = (int32_t)(uint32_t)(uint64_t)point;
    const int32_t y = (int32_t)(uint32_t)((uint64_t)point >> 32);
    PartitionHdl partition = (*portee)->partition;
    const uint32_t t = partition ? PositionXVersTemps(partition, x) : 0;
    const int32_t R = DegreDiatoniqueHauteur(GetHauteurReferenceCle(portee, (int32_t)t));
    const float demi = 0.5f * (*portee)->interligneLayout;
    // With R = 35, a base of 100 and half a space of 4, y = 92 gives 35 + 2 = 37. The cast drops
    // the fraction, so y = 94 gives 36.5 and then 36. A spacing of zero would divide by zero and
    // falls back to the reference degree; degrees below 0 are raised to 0.
    int32_t degre = demi > 0 ? (int32_t)((float)R - ((float)y - BasLayout(portee)) / demi) : R;
    if (degre < 0)
        degre = 0;
    // The pitch is worked out in this neutral key, not in the staff's, which is what keeps the
    // drawn signature from altering entered notes.
    Tonalite doMajeur;
    InitTonalite(0, 1, &doMajeur);
    GetHauteurChromatique(portee, (int16_t)degre, (int32_t)t, (uint8_t)(code & 7), &doMajeur, element);
    return (int32_t)element->hauteur;
}

// ---------------------------------------------------------------------------
// Lines, clefs and bar starts.

void DessineLignesGregorien(PorteeHdl portee, const Rect *segment, int16_t, const Rect *maj, uint32_t, uint8_t)
{
    if (!portee || !segment)
        return;
    // Without an update rectangle the whole segment is drawn. With one, only the width of the
    // overlap is used; the heights of the lines still come from the staff.
    Rect zone = *segment;
    if (maj && !SectRect(segment, maj, &zone))
        return;
    // The setting counts in 288ths of the resolution: at 72, a setting of 4 gives 72 * 4 / 288 = 1
    // pixel.
    const float epaisseur =
        (float)GetResolution() * (float)ReglagesGraphiquesCourants.ReglagesLignes[0] / 288.0f;
    const float s = (*portee)->interligneFenetre;
    // Position 0 is the base line and position p lies p spaces above it, so -5 starts five spaces
    // below. The step up must also be taken for hidden positions, or the lines after them would
    // slide down.
    float y = BasFenetre(portee) + 5.0f * s;
    for (int16_t position = -5; position <= 10; position++) {
        if (GetLignePorteeVisible(portee, position))
            DessineLigneSupplementaire(portee, (float)zone.left, (float)(zone.right - zone.left), y, epaisseur);
        y -= s;
    }
}

static void CarreGregorien(float gauche, float haut, float droite, float bas, uint8_t creuxHaut)
{
    FRect f;
    FSetRect(&f, gauche, haut, droite, bas);
    DessineCarreGregorien(&f, creuxHaut);
}

// Leaves the pen at the given width; DessineCleArmureGregorien sets it again once its strokes are
// done.
static void TraitVertical(float x, float y1, float y2, float largeur)
{
    FPenSize(largeur, largeur);
    FMoveTo(x, y1);
    FLineTo(x, y2);
}

void DessineCleArmureGregorien(PorteeHdl portee, const Tonalite *avant, const Tonalite *tonalite, const Cle *cle,
                               int16_t x, int16_t taille, uint8_t avecCle, uint8_t avecTonalite)
{
    if (!portee)
        return;
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    const float s = (*portee)->interligneFenetre;
    const float w = 0.7f * s * 100.0f * 0.01f, h = w / 2.0f;
    const float p = EchelleResolutionFloat(1.0f);
    // The clef's shift counts in line spaces, positive upwards, and moves the whole clef. A null
    // clef draws neither clef nor signature.
    const float decalage = cle ? (float)(int8_t)cle->reserve[0] : 0.0f;
    const float yc = BasFenetre(portee) - decalage * s;
    const float fx = (float)x;
    // With s = 10 and yc = 100, w is 7: the upper square spans 70 to 77 and the lower one 83 to
    // 90, joined on their left edge by a stroke from 73.5 to 86.5. The gap between them is centred
    // on 80, two spaces above yc.
    if (avecCle && cle && cle->genre == kGenreCleUt) {
        const float L = fx + w - h;
        CarreGregorien(L, yc - 3 * s, L + w, yc - 3 * s + w, 0);
        CarreGregorien(L, yc - s - w, L + w, yc - s, 1);
        TraitVertical(L, yc - 3 * s + h, yc - s - h, p);
    } else if (avecCle && cle && cle->genre == kGenreCleFa) {
        const float L = fx + 1.5f * w + p;
        CarreGregorien(L, yc - 4 * s, L + w, yc - 4 * s + w, 0);
        CarreGregorien(L, yc - 2 * s - w, L + w, yc - 2 * s, 1);
        TraitVertical(L, yc - 4 * s + h, yc - 2 * s - h, p);
        CarreGregorien(fx + 0.5f * w, yc - 3 * s - h, fx + 1.5f * w, yc - 3 * s + h, 0);
        TraitVertical(fx + 1.5f * w - p, yc - 3 * s, yc - 2 * s, p);
    }
    FPenSizeResolution(72, 1, 1);
    if (avecTonalite && tonalite && cle)
        DessineArmure(portee, avant, tonalite, cle, (int16_t)(fx + 3 * w), taille);
}

// Keys before and at a bar and the clef at it.
static void CleEtTonalites(PorteeHdl portee, int16_t mesure, Tonalite *avant, Tonalite *tonalite, Cle *cle)
{
    GetTonalitePortee(portee, mesure, tonalite);
    // Bar 0 has no bar before it, so its own key stands for the previous one and no change shows.
    if (mesure > 0)
        GetTonalitePortee(portee, (int16_t)(mesure - 1), avant);
    else
        *avant = *tonalite;
    GetClePortee(portee, mesure, cle);
}

void DessineDebutPorteeGregorien(PorteeHdl portee, const Rect *segment, const Rect *, uint32_t t, uint8_t)
{
    if (!portee || !segment || !(*portee)->partition)
        return;
    const int16_t mesure = (int16_t)GetMesureAuTemps((*portee)->partition, t);
    Tonalite avant, tonalite;
    Cle cle;
    CleEtTonalites(portee, mesure, &avant, &tonalite, &cle);
    const int16_t x = (int16_t)(segment->left + EchelleResolution(5));
    // The same sixth of the staff size is used in DessineBarreMesureGregorien for a bar with a
    // header of its own; change both together or the two kinds of header will differ in size.
    const int16_t taille = (int16_t)(EchelleResolution((*portee)->taillePortee) / 6);
    DessineCleArmureGregorien(portee, &avant, &tonalite, &cle, x, taille, 1, 1);
    // Drawing the clef selected the music font, so the standard text font is put back for what is
    // drawn next.
    TextSize(0);
    TextFont(GetPoliceStandard(0));
}

// The element a custos announces: the first one at or after the bar start
// that begins a neume or stands alone; -1 when there is none.
static int32_t ElementCustos(PorteeHdl portee, uint32_t debut)
{
    const int32_t n = (*portee)->nbElements;
    if (n <= 0 || !(*portee)->elements)
        return -1;
    const int32_t cible = GetElementAuTemps(portee, debut);
    int32_t i = 0;
    // The walk starts at element 0 because a neume's extent is known only from its beginning. A
    // neume that straddles the bar is passed whole: if the target is 5 and a neume covers 3 to 6,
    // the result is 7. Rests are passed one by one, and the fallback to i + 1 keeps the loop
    // moving.
    while (i < n && i < cible) {
        EltPortee *elements = (EltPortee *)*(*portee)->elements;
        if (elements[i].hauteur < 1) {
            i++;
            continue;
        }
        Neume neume;
        const int32_t suivant = ConstruitNeume(portee, elements, i, n, 0, &neume);
        i = suivant > i ? suivant : i + 1;
    }
    return i < n ? i : -1;
}

static void DessineCustos(PorteeHdl portee, int16_t mesure, int16_t x)
{
    PartitionHdl partition = (*portee)->partition;
    const uint32_t debut = GetDebutMesure(partition, mesure);
    const int32_t n = (*portee)->nbElements;
    if (n <= 0)
        return;
    // End of the last element. A bar that starts later has nothing left to announce.
    const uint32_t fin = GetTempsElement(portee, n - 1) + ((EltPortee *)*(*portee)->elements)[n - 1].duree;
    if (debut > fin)
        return;
    const int32_t k = ElementCustos(portee, debut);
    if (k < 0)
        return;
    // Copied out of the handle, so the calls below get a pointer that stays valid even if the
    // block moves.
    EltPortee e = ((EltPortee *)*(*portee)->elements)[k];
    if (e.hauteur < 1)
        return;
    uint8_t affichage;
    const int32_t y = GetYNoteGregorienMiseEnPage(portee, GetTempsElement(portee, k), k, &e, &affichage);
    SDoc *doc = DocumentPane((*partition)->document);
    int32_t py;
    // The point is taken one unit before the bar start, on the side of the system that is ending,
    // where the custos stands.
    Point pt;
    if (doc && PositionVersPointFenetre(doc, LongPoint{DebutMesureX(partition, mesure) - 1, y}, &pt, nullptr))
        py = pt.v;
    else // no view: the staff's own layout-to-window offset
        py = y - (*portee)->rectLayout.top + (*portee)->bornes.top;
    Rect r = {(int16_t)(py - EchelleResolution(2)), (int16_t)(x - EchelleResolution(4)),
              (int16_t)(py + EchelleResolution(2)), x};
    AppliqueCouleurIndexPortee(portee, 0);
    PaintRect(&r);
    // The tail is drawn with the staff's pen: its own colour when it has one.
    if ((*portee)->couleurPortee.utilisee)
        AppliqueCouleurPortee(portee);
    const float res = (float)GetResolution();
    FPenSize(2.0f * res / 72.0f, res / 72.0f);
    const float xq = (float)(r.right - EchelleResolution(2));
    FMoveTo(xq, (float)r.bottom);
    FLineTo(xq, (float)r.bottom - (*portee)->interligneFenetre);
    FPenSizeResolution(72, 1, 1);
}

// Draws changes of clef and key, then the custos, then the bar number, and returns x unchanged. A
// bar outside the score draws nothing.
int32_t DessineBarreMesureGregorien(PorteeHdl portee, int16_t mesure, int16_t x, int16_t, uint8_t, uint8_t)
{
    if (!portee || !(*portee)->partition)
        return x;
    PartitionHdl partition = (*portee)->partition;
    if (mesure < 0 || mesure >= (*partition)->nbMesures)
        return x;
    const uint32_t style = GetStyleMesurePortee(portee, mesure);
    // A bar opening a line with a header of its own shows its changes at
    // the header's size; elsewhere a change is drawn at half that size.
    const Boolean changement = GetChangementMesureVue(partition, mesure) != 0;
    if (style || changement) {
        const int16_t couleur = GetCouleurMesure(portee, mesure);
        if (couleur > 0)
            AppliqueCouleurIndexPortee(portee, couleur);
        else
            AppliqueCouleurPortee(portee);
        Tonalite avant, tonalite;
        Cle cle;
        const int16_t xc = (int16_t)(x + EchelleResolution(2));
        const int16_t taille = (int16_t)EchelleResolution((*portee)->taillePortee);
        if (changement) {
            uint8_t changeTonalite = 0, changeCle = 0;
            // This call takes the new key before the previous one, the reverse of the order
            // DessineCleArmureGregorien expects.
            GetChangementsMesure(portee, mesure, &tonalite, &avant, &changeTonalite, &cle, &changeCle);
            DessineCleArmureGregorien(portee, &avant, &tonalite, &cle, xc, (int16_t)(taille / 6), changeCle,
                                      changeTonalite);
        } else if (style & (kStyleCle | kStyleTonalite)) {
            CleEtTonalites(portee, mesure, &avant, &tonalite, &cle);
            DessineCleArmureGregorien(portee, &avant, &tonalite, &cle, xc, (int16_t)(taille / 12),
                                      (style & kStyleCle) != 0, (style & kStyleTonalite) != 0);
        }
    }
    // The bar's own colour applies to the clef and key only. The staff's colour is set again here,
    // and once more after the custos, which changes it.
    AppliqueCouleurPortee(portee);
    Handle table = GetTabEltMesureVue(partition);
    if (mesure > 0 && table && *table && ((EltMesure *)*table)[mesure].debutSysteme)
        DessineCustos(portee, mesure, x);
    AppliqueCouleurPortee(portee);
    DessineNumeroMesure(portee, x, mesure);
    return x;
}

void AjouteItemsMenuGregorien(PorteeHdl portee, Handle menu)
{
    AjouteItemsMenuEdition(portee, menu);
    AjouteItemsMenuDiagramme(portee, menu);
}

Boolean ExecuteItemMenuGregorien(PorteeHdl portee, int16_t item)
{
    // The handlers must run in the order their items were appended. Each takes the item by
    // address, so the next one sees a number counted from its own first item.
    if (ExecuteItemMenuEdition(portee, &item))
        return true;
    return ExecuteItemMenuDiagramme(portee, &item);
}
