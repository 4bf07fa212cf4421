// Stems, flags, beams and tuplet brackets of the stem queue. Records are
// laid out in place (stem ends, offsets, beam y) before anything is drawn, so
// that a pass with dessine = 0 measures exactly what a drawing pass draws.
// Beams go through one pending run that merges segments of equal count into
// a single straight stack. Main thread only.
#include "Hampes.h"

#include "ArithmetiqueMesures.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "CourbesLissees.h"
#include "BreSelection.h"
#include "Memory.h"
#include "Portees.h"
#include "ReglagesGraphiques.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TablaturePortee.h"
#include "TeloAntiAlaisDraw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

enum : uint32_t { kTagListeNolets = TELO_FOURCC('t', 'p', 'l', 'l') };

enum {
    kRunAucun = -1,   // no beam yet in this group
    kRunVide = -2,    // the run was drawn
    kGrisCroix = 0xC000
};

// Music-font glyphs.
enum : uint8_t {
    kCrochetHaut1 = 0x6A,
    kCrochetHaut2 = 0x6B,
    kCrochetHautN = 0xFB,
    kCrochetBas1 = 0x4A,
    kCrochetBas2 = 0x4B,
    kCrochetBasN = 0xF0,
    kDeuxPoints = 0x2E
};
const char kChiffresNolet[10] = {'\xBC', '\xC1', '\xAA', '\xA3', '\xA2', '\xB0', '\xA4', '\xA6', '\xA5', '\xBB'};

// Beam run state.
int16_t gNbBarresRun = kRunAucun;
float gRunX1, gRunY1, gRunX2 = -1, gRunY2 = -1;
uint8_t gRunSens;

inline float U(float v) { return EchelleResolutionFloat(v); }
inline int16_t EpaisseurHampe() { return ReglagesGraphiquesCourants.ReglagesNotes[1]; }
inline int16_t EpaisseurCrochetNolet() { return ReglagesGraphiquesCourants.ReglagesNotes[4]; }
inline Boolean Grisee(PorteeHdl portee) { return portee && (*portee)->grisee == 1; }
inline uint8_t NbNotesNolet(const Nolet &n) { return n.rapport & 15; }

Boolean ValeursLongues(const TablaturePortee *tab)
{
    return tab && (tab->options & 0x21) == 0x21;
}

void Grandit(float x, float y)
{
    HampeXMax = std::max(HampeXMax, x);
    HampeXMin = std::min(HampeXMin, x);
    HampeYMax = std::max(HampeYMax, y);
    HampeYMin = std::min(HampeYMin, y);
}

// Greyed staves draw in colour 247, others in the record's colour.
void CouleurFiche(PorteeHdl portee, const FicheHampe &f)
{
    if (Grisee(portee))
        SetForeColor(kCouleurGrisee);
    else
        RGBForeColor(&f.couleur);
}

void PoliceFiche(PorteeHdl portee, const FicheHampe &f)
{
    SelectPoliceMusique(portee, (int16_t)((float)f.echelle * (float)(*portee)->taillePortee * 0.01f));
}

void Glyphe(uint8_t code, float x, float y)
{
    FMoveTo(x, y);
    DessineSymboleMusique(code);
}

// The stem pen: k wide at the resolution, colour unchanged. A stem thinner
// than a pixel keeps its width: a pen rounded down to none would leave a
// hairline too faint to see at screen resolutions.
float PlumeHampe()
{
    const float k = (float)GetResolution() * (float)EpaisseurHampe() / 288.0f;
    FPenSize(k, 0.0f);
    return k;
}

void Ligne(float x1, float y1, float x2, float y2)
{
    FMoveTo(x1, y1);
    FLineTo(x2, y2);
}

} // namespace

float HampeXMax = -999999.0f, HampeXMin = 999999.0f, HampeYMax = -999999.0f, HampeYMin = 999999.0f;
uint8_t ModeSubdivisionBarres = 0;
int16_t NiveauSubdivisionBarres = 0;
int16_t MinCrochetsGroupe = 0;
float EpaisseurCrochetsDroits = 8.0f;
int16_t EpaisseurBarres = 12;
int16_t EcartBarres = 6;
Handle ListeNolets = nullptr;
int32_t NbNolets = 0;

int16_t GetCodeSensHampe(PorteeHdl portee, int32_t i)
{
    if (!portee || !*portee || i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return 0;
    const EltPortee *e = &((const EltPortee *)*(*portee)->elements)[i];
    if (e->hauteur < 0 || e->duree >= 161280)
        return 0;
    return (e->drapeaux & kDrapeauHampeBas) ? 2 : 1;
}

void ReinitBoiteHampes(void)
{
    HampeXMax = HampeYMax = -999999.0f;
    HampeXMin = HampeYMin = 999999.0f;
}

int16_t GetNiveauSubdivision(int32_t valeur)
{
    static const int32_t kBornes[7] = {40320, 20160, 10080, 5040, 2520, 1260, 630};
    int16_t niveau = 0;
    for (int32_t borne : kBornes)
        if (valeur < borne)
            niveau++;
    return niveau;
}

void PrepareBarresPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    EpaisseurBarres = (int8_t)(*portee)->espacements[1];
    EcartBarres = (int8_t)(*portee)->espacements[2];
    EpaisseurCrochetsDroits = (float)(*portee)->epaisseurCrochetsDroits;
}

// Flag codes ------------------------------------------------------------------

int16_t GetNbCrochetsHampe(int32_t i, uint8_t valeursLongues)
{
    const FicheHampe &f = FileHampes[i];
    int32_t c = (int16_t)f.nbCrochets;
    const Boolean nolet = NbNotesNolet(f.nolet) != 0;
    if (valeursLongues) {
        if (c >= -10 && c <= 0) {
            const int32_t d = f.valeurBase;
            if (d >= 645120)
                return nolet ? -1 : kCodeValeurLongue3;
            if (d >= 322560)
                return nolet ? -1 : kCodeValeurLongue2;
            if (d >= 161280)
                return nolet ? -1 : kCodeValeurLongue1;
            if (d >= 80640)
                return nolet ? kCodeNoletSansCrochet : 0;
        }
        c++;
    }
    if (c >= 1 || !nolet)
        return (int16_t)c;
    return c == 0 ? (int16_t)kCodeNoletSansCrochet : (int16_t)-1;
}

void GetNbBarresHampe(int32_t premier, int32_t dernier, int32_t i, uint8_t valeursLongues, int16_t *gauche,
                      int16_t *droite)
{
    const int16_t propre = GetNbCrochetsHampe(i, valeursLongues);
    const FicheHampe &f = FileHampes[i];
    int16_t g, d;
    if (i == premier) {
        g = kPasDeBarre, d = propre;
    } else if (i == dernier) {
        g = propre, d = kPasDeBarre;
    } else {
        int16_t avant = GetNbCrochetsHampe(i - 1, valeursLongues);
        int16_t apres = GetNbCrochetsHampe(i + 1, valeursLongues);
        const Boolean sur = f.surSubdivision != 0, surSuivant = FileHampes[i + 1].surSubdivision != 0;
        const int16_t L = NiveauSubdivisionBarres, G = MinCrochetsGroupe;
        const uint8_t mode = ModeSubdivisionBarres;
        if (mode == 1 || mode == 3 || mode == 4) {
            const int16_t v = mode == 1 ? G : mode == 3 ? (int16_t)std::max(G - 1, 1) : (int16_t)1;
            if (sur && L < propre) {
                avant = v;
                if (surSuivant)
                    apres = v;
            } else if (!sur && surSuivant && L < propre) {
                apres = v;
            }
        } else if (mode == 2) {
            if (sur) {
                if (G == propre && G == avant && G >= 2)
                    avant = (int16_t)(G - 1);
                else if (L < propre)
                    avant = G;
            }
            if (surSuivant) {
                if (G == apres && G == propre && G >= 2)
                    apres = (int16_t)(G - 1);
                else if (L < propre)
                    apres = G;
            }
        }
        if (avant >= propre) {
            g = propre, d = std::min(apres, propre);
        } else if (apres >= propre) {
            g = avant, d = propre;
        } else if (avant > apres) {
            g = propre, d = apres;
        } else if (avant < apres || sur) {
            g = avant, d = propre;
        } else if (surSuivant) {
            g = propre, d = apres;
        } else if (FileHampes[i - 1].valeurBase > FileHampes[i + 1].valeurBase) {
            g = avant, d = propre;
        } else {
            g = propre, d = apres;
        }
    }
    if (f.debutLien)
        d = 0;
    if (f.finLien)
        g = 0;
    *gauche = g;
    *droite = d;
}

// One stem ---------------------------------------------------------------------

void DessineHampeQueue(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab)
{
    if (!portee || !FileHampes || i < 0 || i >= NbFichesHampes)
        return;
    const FicheHampe &f = FileHampes[i];
    const Boolean longues = ValeursLongues(tab);
    CouleurFiche(portee, f);
    PoliceFiche(portee, f);
    const int32_t n = (int16_t)f.nbCrochets;
    const int32_t c = n + (longues ? 1 : 0);
    const Boolean nolet = NbNotesNolet(f.nolet) != 0;
    Boolean trace;
    if (longues && n >= -10 && n <= 0 && f.valeurBase >= 161280)
        trace = !nolet;
    else if (longues && n >= -10 && n <= 0 && f.valeurBase >= 80640)
        trace = true;
    else
        trace = !(c >= -996 && c <= -1) && !(c < 0 && nolet);
    if (!trace)
        return;
    const float k = PlumeHampe();
    if (f.versBas)
        DessineHampeDescendante(portee, i, dessine, tab, k);
    else
        DessineHampeMontante(portee, i, dessine, tab, k);
}

namespace {

// Applies the tablature stem settings and returns the stem x.
float PrepareDirection(PorteeHdl portee, FicheHampe &f, const TablaturePortee *tab, float k, Boolean bas)
{
    PoliceFiche(portee, f);
    if (tab) {
        if (tab->hampeCentree)
            f.decalageX = -0.5f * f.largeurTete;
        const float o = U((float)tab->decalageHampes) * (bas ? 1.0f : -1.0f);
        f.haut += o, f.bas += o, f.yBarre += o;
    }
    if (!bas)
        f.decalageX = f.largeurTete - k;
    const float X = f.x + f.decalageX;
    Grandit(X, f.haut);
    Grandit(X, f.bas);
    return X;
}

// Draws nothing when the stem is too short; otherwise says whether the stem
// and its flags are drawn (false: only long-value marks) and fills u and s.
Boolean TraceHampe(PorteeHdl portee, const FicheHampe &f, float *u, float *s, Boolean *complete)
{
    *u = U((float)f.echelle * (float)(*portee)->taillePortee) / 7200.0f;
    *s = (float)(*portee)->quinziemeFenetre * (float)f.echelle * 0.01f;
    if (f.bas <= f.haut + 1.0f)
        return false;
    *complete = !((f.debutLien || f.finLien) && f.suiteLien == 0);
    return true;
}

float Allonge(int16_t c, float s) { return c >= 3 ? s + 0.8333334f * s * (float)(std::min<int16_t>(c, 5) - 3) : 0.0f; }

int32_t LargeurCrochetDroit(PorteeHdl portee, const FicheHampe &f)
{
    return EchelleResolution((int32_t)((float)(*portee)->taillePortee * (float)f.echelle * 0.01f));
}

void TraitCrochetDroit(float x, float y, float longueur)
{
    const int32_t hauteur = MulDivArrondi((int32_t)EpaisseurCrochetsDroits, GetResolution(), 288);
    TraceSegmentCourbe(true, 0, x, y, x + longueur, y, 0.0f, (float)hauteur);
}

void Marques(const FicheHampe &f, PorteeHdl portee, int16_t c, float x, float y, Boolean bas)
{
    const int32_t n = c == kCodeValeurLongue1 ? 1 : c == kCodeValeurLongue2 ? 2 : c == kCodeValeurLongue3 ? 3 : 0;
    if (!n)
        return;
    const float a = U((float)f.echelle * (float)(*portee)->taillePortee * 0.01f);
    const float resolution = (float)GetResolution();
    const float epaisseur = (float)ReglagesGraphiquesCourants.ReglagesNotes[1];
    float t = (float)(int32_t)(4.0f * epaisseur);
    if (t * resolution / 288.0f > a / 30.0f)
        t = (float)(int32_t)(288.0f * a / (30.0f * resolution));
    FPenSize(0.0f, t * resolution / 288.0f);
    if (bas) {
        const int32_t A = (int32_t)a;
        const int32_t departs[3] = {0, A / 20, A / 10};
        for (int32_t j = 0; j < n; j++) {
            FMoveTo(x, y - (float)departs[j]);
            FLine((float)(A / 10), (float)(-(A / 20)));
        }
    } else {
        for (int32_t j = 0; j < n; j++) {
            FMoveTo(x, y + 0.05f * a * (float)j);
            FLine(-0.1f * a, 0.05f * a);
        }
    }
}

} // namespace

namespace {

// What both stem directions share: the record laid out, the stem x, the
// font unit, the flag spacing and the flag code; false when nothing is to
// be drawn.
struct Hampe {
    FicheHampe *f;
    float X, u, s;
    Boolean complete;
    int16_t c;
};

Boolean DebutHampe(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab, float k, Boolean bas,
                   Hampe *h)
{
    if (!portee || !FileHampes || i < 0 || i >= NbFichesHampes)
        return false;
    h->f = &FileHampes[i];
    h->X = PrepareDirection(portee, *h->f, tab, k, bas);
    if (!dessine || !TraceHampe(portee, *h->f, &h->u, &h->s, &h->complete))
        return false;
    h->c = GetNbCrochetsHampe(i, ValeursLongues(tab));
    return true;
}

// n straight strokes from (x, y), each next one a flag spacing further in
// the direction pas (-1 up, +1 down).
void CrochetsDroits(PorteeHdl portee, const FicheHampe *fiche, float x, float y, int16_t n, float sens)
{
    if (!portee || !fiche)
        return;
    const float pas = (float)(int32_t)((float)(*portee)->quinziemeFenetre * (float)fiche->echelle * 0.01f);
    const float longueur = (float)LargeurCrochetDroit(portee, *fiche) / 10.0f;
    for (int16_t j = 0; j < n; j++)
        TraitCrochetDroit((float)(int32_t)x, y + sens * (float)j * pas, longueur);
}

} // namespace

void DessineHampeDescendante(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab, float k)
{
    Hampe h;
    if (!DebutHampe(portee, i, dessine, tab, k, true, &h))
        return;
    const FicheHampe &f = *h.f;
    const int16_t c = h.c;
    const float s = h.s, u = h.u;
    const float X2 = h.X + k - U(80.0f) * (float)f.echelle * 0.0001f;
    if (h.complete) {
        Ligne(h.X, f.haut + 1.0f, h.X, f.bas + (float)(int32_t)Allonge(c, s));
        if (c >= 1 && (*portee)->crochetsDroits) {
            const float y0 = c <= 2 ? f.bas : c <= 5 ? f.bas + s : f.bas + 2 * s;
            DessineCrochetsDroitsDescendants(portee, &f, X2, (float)(int32_t)y0, c);
        } else if (c == 1 || c == 2) {
            // The music font anchors a single flag at its stem end: drawn
            // at the stem's end it meets the stem (an origin moved 23/72 of
            // the font size towards the head would hang it at the head).
            Glyphe(c == 1 ? kCrochetBas1 : kCrochetBas2, X2, f.bas);
        } else if (c >= 3) {
            const float base = c == 3 ? 19 * u : 15 * u;
            const int16_t j0 = c == 3 ? 2 : 1, j1 = c == 3 ? 4 : c;
            for (int16_t j = j0; j <= j1; j++)
                Glyphe(kCrochetBasN, X2, f.bas - base + (float)j * s);
        }
    }
    Marques(f, portee, c, X2, f.bas, true);
}

void DessineHampeMontante(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab, float k)
{
    Hampe h;
    if (!DebutHampe(portee, i, dessine, tab, k, false, &h))
        return;
    const FicheHampe &f = *h.f;
    const int16_t c = h.c;
    const float s = h.s, u = h.u, X = h.X;
    if (h.complete) {
        Ligne(X, f.haut - Allonge(c, s), X, f.bas);
        if (c >= 1 && c <= 7 && (*portee)->crochetsDroits) {
            const float y0 = c <= 2 ? f.haut : c == 3 ? f.haut - s : c == 4 ? f.haut - 2 * s : f.haut - 3 * s;
            DessineCrochetsDroitsMontants(portee, &f, X, (float)(int32_t)y0, c);
        } else if (c == 1 || c == 2) {
            // Anchored at the stem end, as the down flags.
            Glyphe(c == 1 ? kCrochetHaut1 : kCrochetHaut2, X, f.haut);
        } else if (c >= 3 && c <= 7) {
            const float base = c == 3 ? 19 * u : 15 * u;
            const int16_t j0 = c == 3 ? 2 : c <= 5 ? 1 : 0, j1 = c == 3 ? 4 : c <= 5 ? c : c - 1;
            for (int16_t j = j0; j <= j1; j++)
                Glyphe(kCrochetHautN, X - 0.25f * u, f.haut + base - (float)j * s);
        }
    }
    Marques(f, portee, c, X, f.haut, false);
}

void DessineCrochetsDroitsDescendants(PorteeHdl portee, const FicheHampe *fiche, float x, float y, int16_t n)
{
    CrochetsDroits(portee, fiche, x, y, n, -1.0f);
}

void DessineCrochetsDroitsMontants(PorteeHdl portee, const FicheHampe *fiche, float x, float y, int16_t n)
{
    CrochetsDroits(portee, fiche, x, y, n, 1.0f);
}

// Beams ------------------------------------------------------------------------

float DessineBarresCrochets(int16_t n, uint8_t sens, int16_t epaisseur, int16_t ecart, float x1, float y1, float x2,
                            float y2)
{
    if (n < 0)
        return 0.0f;
    const float r = (float)GetResolution();
    const float w = (float)EpaisseurHampe() * r / 288.0f;
    const float h = (float)epaisseur * r / 288.0f;
    float g = (float)ecart * r / 288.0f;
    // A sloped stack keeps its vertical gap wide enough to clear the stems.
    if (x1 != x2)
        g += 2.0f * std::fabs(y2 - y1) * w / std::fabs(x2 - x1);
    // A stem's x is its left edge and its pen w wide: the stack runs on
    // across the stem at its right end, so that it joins that stem's full
    // width instead of stopping at its edge.
    if (x1 != x2) {
        float &xd = x2 > x1 ? x2 : x1, &yd = x2 > x1 ? y2 : y1;
        yd += (y2 - y1) * w / std::fabs(x2 - x1);
        xd += w;
    }
    if (n == 0) {
        FPenSize(0.0f, r / 144.0f);
        Ligne(x1, y1, x2, y2);
    } else {
        FPenSize(0.0f, h);
        for (int16_t j = 0; j < n; j++) {
            const float dy = (float)j * (h + g) * (sens ? -1.0f : 1.0f);
            Ligne(x1, y1 + dy, x2, y2 + dy);
        }
    }
    FPenSize(1.0f, 1.0f);
    return (float)(n - 1) * g + h * (float)(n - sens);
}

void AjouteSegmentBarres(int16_t nb, uint8_t sens, uint8_t dessine, float x1, float y1, float x2, float y2)
{
    if (x1 > x2 && x2 >= 0) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    if ((uint16_t)nb < 65535 && nb != gNbBarresRun) {
        if (gNbBarresRun >= 0 && dessine)
            DessineBarresCrochets(gNbBarresRun, gRunSens, EpaisseurBarres, EcartBarres, gRunX1, gRunY1, x1, y1);
        gRunX1 = x1;
        gRunY1 = y1;
        gNbBarresRun = nb;
    }
    gRunX2 = x2;
    gRunY2 = y2;
    gRunSens = sens;
}

void AppliquePlumeHampe(Boolean drapeau, float *hauteurPlume, float *quart, int16_t largeur, int16_t taille)
{
    const float r = (float)GetResolution();
    const float w = (float)(drapeau ? 2 : largeur) * r / 288.0f;
    FPenSize((float)EpaisseurHampe() * r / 288.0f, w);
    if (hauteurPlume)
        *hauteurPlume = w;
    if (quart)
        *quart = EchelleResolutionFloat((float)taille) / 4.0f;
}

void LibereListeNolets(void)
{
    DisposeHandleMem(ListeNolets);
    ListeNolets = nullptr;
    NbNolets = 0;
}

namespace {

void AjouteNolet(const FicheHampe &f, Boolean premier, Boolean lie)
{
    if (!ListeNolets) {
        ListeNolets = NewHandleMem(0, kTagListeNolets);
        NbNolets = 0;
        if (!ListeNolets)
            return;
    }
    EntreeNolet e = {};
    e.premier = premier ? 1 : 0;
    e.lie = lie ? 1 : 0;
    e.largeurTete = (int16_t)f.largeurTete;
    e.cote = (f.nolet.drapeaux & kNoletAutreCote) ? 1 : 0;
    e.decalageCrochet = (f.nolet.drapeaux & kNoletCourbe) ? 5 : (int8_t)f.nolet.dessin[kNoletLongueurCrochet];
    e.epaisseurCourbe = f.nolet.dessin[kNoletEpaisseurCourbe];
    e.fiche = f;
    if (TeloAppendPtrToHandle(&e, ListeNolets, (Size)sizeof e))
        NbNolets++;
}

// A single record: its tuplet entry, then its stem and flags.
void DessineFicheSeule(PorteeHdl portee, int32_t i, uint8_t dessine, const TablaturePortee *tab, Boolean nolets)
{
    const FicheHampe &f = FileHampes[i];
    CouleurFiche(portee, f);
    PoliceFiche(portee, f);
    if (nolets && dessine && NbNotesNolet(f.nolet))
        AjouteNolet(f, true, false);
    DessineHampeQueue(portee, i, dessine, tab);
}

// Rests inside a beamed range take the stem ends of the nearest note.
void SilencesDansBarres(int32_t premier, int32_t dernier)
{
    for (int32_t i = std::max(premier - 1, 0); i <= dernier; i++) {
        FicheHampe &f = FileHampes[i];
        if ((int16_t)f.nbCrochets != kCrochetsSilence || (f.element && ValeurHampeElement(f.element) != 0))
            continue;
        int32_t note = -1;
        for (int32_t j = std::max(i + 1, premier); j <= dernier && note < 0; j++)
            if ((int16_t)FileHampes[j].nbCrochets != kCrochetsSilence)
                note = j;
        for (int32_t j = std::min(i - 1, dernier); j >= premier && note < 0; j--)
            if ((int16_t)FileHampes[j].nbCrochets != kCrochetsSilence)
                note = j;
        if (note >= 0) {
            f.haut = FileHampes[note].haut;
            f.bas = FileHampes[note].bas;
        }
    }
}

// Lays out the stem ends of a beamed group g0..g1 along one straight beam.
void AligneGroupe(PorteeHdl portee, int32_t g0, int32_t g1, Boolean longues)
{
    FicheHampe &a = FileHampes[g0];
    FicheHampe &b = FileHampes[g1];
    const Boolean bas = a.versBas != 0;
    const int32_t limite = (*portee)->limitePenteBarres;
    if (limite != 100) {
        const int32_t d = (int32_t)(*portee)->interligneFenetre * (g1 - g0 + 1) * limite / 50;
        if (d >= 0) {
            if (!bas) {
                if (a.haut - b.haut > (float)d)
                    a.haut = b.haut + (float)d;
                else if (b.haut - a.haut > (float)d)
                    b.haut = a.haut + (float)d;
            } else {
                if (b.bas > a.bas + (float)d)
                    a.bas = b.bas - (float)d;
                else if (a.bas > b.bas + (float)d)
                    b.bas = a.bas - (float)d;
            }
        }
    }
    const float y0 = bas ? a.bas : a.haut, y1 = bas ? b.bas : b.haut;
    float p = 0.0f;
    int32_t m = 0;
    for (int32_t j = g0; j <= g1; j++) {
        FicheHampe &f = FileHampes[j];
        const float ligne = a.x == b.x ? (y0 + y1) / 2.0f : y0 + (y1 - y0) * (f.x - a.x) / (b.x - a.x);
        float &fin = bas ? f.bas : f.haut;
        p = std::max(p, bas ? fin - ligne : ligne - fin);
        fin = ligne;
        int32_t c = (int16_t)f.nbCrochets;
        if (longues && (f.valeurBase < 80640 || c > 0))
            c++;
        m = std::max(m, c);
    }
    const float extra = m > 2 ? (float)EchelleResolution(EpaisseurBarres + EcartBarres) * (float)(m - 2) / 4.0f : 0.0f;
    if (bas) {
        if (m > 0)
            p -= (float)EchelleResolution(EpaisseurBarres) / 4.0f;
        p += extra;
        for (int32_t j = g0; j <= g1; j++)
            FileHampes[j].bas += p, FileHampes[j].yBarre = FileHampes[j].bas;
    } else {
        p += extra;
        for (int32_t j = g0; j <= g1; j++) {
            FileHampes[j].haut -= p, FileHampes[j].yBarre = FileHampes[j].haut;
            FileHampes[j].decalageX = FileHampes[j].largeurTete - U((float)EpaisseurHampe()) / 4.0f;
        }
    }
}

void CroixGrise(float x, float y)
{
    FForeColor(kGrisCroix, kGrisCroix, kGrisCroix, 255);
    FPenSize(1.0f, 1.0f);
    const float d = U(1.0f);
    Ligne(x - d, y - d, x + d, y + d);
    Ligne(x - d, y + d, x + d, y - d);
}

// Stems of a beamed group, then its beam segments into the run.
void DessineGroupe(PorteeHdl portee, int32_t g0, int32_t g1, uint8_t dessine, const TablaturePortee *tab)
{
    const Boolean longues = ValeursLongues(tab);
    AligneGroupe(portee, g0, g1, longues);
    PartitionHdl partition = (*portee)->partition;
    for (int32_t j = g0; j <= g1; j++) {
        FicheHampe &f = FileHampes[j];
        const Boolean bas = f.versBas != 0;
        if (tab) {
            if (tab->hampeCentree)
                f.decalageX = (bas ? 0.5f : -0.5f) * f.largeurTete;
            const float o = (float)EchelleResolution(tab->decalageHampes) * (bas ? 1.0f : -1.0f);
            f.haut += o, f.bas += o, f.yBarre += o;
        }
        const float X = f.x + f.decalageX;
        Grandit(X, f.haut);
        Grandit(X, f.bas);
        if ((int16_t)f.nbCrochets >= 0 && dessine && !f.debutLien && !f.finLien) {
            PlumeHampe();
            CouleurFiche(portee, f);
            Ligne(X, f.haut + 1.0f, X, f.bas);
        } else if (partition && !EstModeDeroulant(partition)) {
            CroixGrise(X, f.yBarre);
        }
    }
    RGBColor couleur;
    GetCouleurPortee(portee, &couleur);
    FRGBForeColor(&couleur, 255);
    const float b = (float)EchelleResolution((*portee)->longueurBarrePartielle);
    for (int32_t j = g0; j <= g1; j++) {
        const FicheHampe &f = FileHampes[j];
        int16_t cotes[2];
        GetNbBarresHampe(g0, g1, j, longues, &cotes[0], &cotes[1]);
        const int16_t propre = GetNbCrochetsHampe(j, longues);
        for (int32_t cote = 0; cote < 2; cote++) {
            const Boolean cache = cote == 0 ? f.finLien : f.debutLien;
            if (cotes[cote] < -1 || cache)
                continue;
            const int32_t n = cote == 0 ? j - 1 : j + 1;
            if (n < g0 || n > g1)
                continue;
            const FicheHampe &v = FileHampes[n];
            const float sensX = cote == 0 ? -1.0f : 1.0f;
            const float dx = std::fabs(v.x - f.x);
            const float x1 = f.x + f.decalageX, y1 = f.yBarre;
            const int16_t voisin = GetNbCrochetsHampe(n, longues);
            float x2, y2;
            if (voisin == propre) {
                x2 = x1 + sensX * dx / 2.0f;
                y2 = y1 + (v.yBarre - f.yBarre) / 2.0f;
            } else {
                float L;
                if (propre > voisin)
                    L = std::min(b, dx / 3.0f);
                else
                    L = dx / 3.0f > b ? dx - b : 2.0f * dx / 3.0f;
                x2 = x1 + sensX * L;
                y2 = y1 + (dx > 0 ? (float)MulDivArrondi((int32_t)(v.yBarre - f.yBarre), (int32_t)L, (int32_t)dx)
                                  : 0.0f);
            }
            AjouteSegmentBarres(cotes[cote], f.versBas, dessine, x1, y1, x2, y2);
        }
    }
}

void VideRun(uint8_t dessine)
{
    if (dessine && gNbBarresRun >= 0)
        DessineBarresCrochets(gNbBarresRun, gRunSens, EpaisseurBarres, EcartBarres, gRunX1, gRunY1, gRunX2, gRunY2);
    gNbBarresRun = kRunVide;
    gRunX2 = gRunY2 = -1.0f;
}

} // namespace

void DessineGroupeHampes(PorteeHdl portee, int32_t premier, int32_t dernier, uint8_t dessine,
                         const TablaturePortee *tab)
{
    if (!portee || !FileHampes || premier < 0 || dernier >= NbFichesHampes || premier > dernier)
        return;
    if (premier == dernier) {
        DessineFicheSeule(portee, premier, dessine, tab, true);
        return;
    }
    SilencesDansBarres(premier, dernier);
    int32_t i = premier;
    while (i <= dernier) {
        if (!FileHampes[i].lieSuivant || i == dernier) {
            DessineFicheSeule(portee, i, dessine, tab, false);
            i++;
            continue;
        }
        int32_t fin = i + 1;
        while (fin < dernier && FileHampes[fin].lieSuivant)
            fin++;
        gNbBarresRun = kRunAucun;
        DessineGroupe(portee, i, fin, dessine, tab);
        VideRun(dessine);
        i = fin + 1;
    }
    // Tuplet runs: consecutive records with one ratio byte.
    for (int32_t a = premier; a <= dernier;) {
        int32_t z = a;
        while (z < dernier && FileHampes[z + 1].nolet.rapport == FileHampes[a].nolet.rapport)
            z++;
        if (NbNotesNolet(FileHampes[a].nolet) && dessine) {
            for (int32_t j = a; j <= z; j++)
                AjouteNolet(FileHampes[j], j == a, true);
            if (z > premier && !FileHampes[z - 1].lieSuivant)
                FileHampes[z].decalageX = (*portee)->largeurTeteFenetre;
        }
        a = z + 1;
    }
}

// Tuplet numbers and brackets -------------------------------------------------------

namespace {

void ChaineNombre(int32_t n, char *s)
{
    if (n >= 10) {
        *s++ = kChiffresNolet[1];
        n %= 10;
    }
    *s++ = kChiffresNolet[n];
    *s = 0;
}

} // namespace

int32_t DessineChiffreNolet(const Nolet *nolet, Rect *rect, float x, float y)
{
    if (!nolet || !NbNotesNolet(*nolet) || (nolet->drapeaux & kNoletSansChiffre))
        return 0;
    char s[3];
    ChaineNombre(NbNotesNolet(*nolet), s);
    const float w = (float)LargeurChaineMusique(s);
    const float haut = y + (float)EchelleResolution(-8);
    if (!(nolet->drapeaux & kNoletRapportMontre)) {
        const float x0 = x - 0.4f * w;
        FMoveTo(x0, y);
        DessineChaineMusique(s);
        if (rect)
            _SetRect(rect, (int16_t)x0, (int16_t)haut, (int16_t)(x0 + w), (int16_t)y);
        return (int32_t)w;
    }
    FMoveTo(x - w - U(1.0f), y);
    DessineChaineMusique(s);
    char s2[3];
    ChaineNombre(nolet->rapport >> 4, s2);
    const float w2 = (float)LargeurChaineMusique(s2);
    FMoveTo(x + (float)EchelleResolution(3), y);
    DessineChaineMusique(s2);
    FMoveTo(x - (float)EchelleResolution(1), y - (float)EchelleResolution(1));
    DessineSymboleMusique(kDeuxPoints);
    FMove(-(float)EchelleResolution(1), -(float)EchelleResolution(4));
    DessineSymboleMusique(kDeuxPoints);
    const float total = w + w2 + (float)EchelleResolution(4);
    if (rect)
        _SetRect(rect, (int16_t)(x - total / 2), (int16_t)haut, (int16_t)(x + total / 2), (int16_t)y);
    return (int32_t)total;
}

void DessineCrochetNolet(Boolean garderX, Boolean dessous, float xExtra, const Nolet *nolet, float x1, float y1,
                         float x2, float y2)
{
    if (!nolet)
        return;
    const Boolean courbe = (nolet->drapeaux & kNoletCourbe) != 0;
    const int32_t k = courbe ? 5 : (int8_t)nolet->dessin[kNoletLongueurCrochet];
    const int32_t o = courbe ? 0 : k - 5;
    if (nolet->dessin[kNoletCoteEcrit]) {
        const float d = dessous ? U(1.0f) : -U(4.0f);
        y1 += d, y2 += d;
    }
    const float xm = (x1 + x2) / 2.0f, ym = (y1 + y2) / 2.0f;
    const float yChiffre = (dessous ? ym + U((float)(o + 15)) : ym - U((float)(5 + o))) +
                           U((float)(int8_t)nolet->dessin[kNoletDecalageChiffre]);
    Rect r = {0, 0, 0, 0};
    const float largeur = (float)DessineChiffreNolet(nolet, &r, xm, yChiffre);
    if (dessous && !garderX)
        x2 += xExtra / 4.0f;
    if (!(nolet->drapeaux & kNoletCrochet))
        return;
    const float resolution = (float)GetResolution();
    if (courbe) {
        const float f = (std::sqrt((float)nolet->dessin[kNoletEpaisseurCourbe] / 100.0f) + 1.0f) * 6.0f;
        const float e = dessous ? 1.0f : -1.0f;
        const int32_t yMilieu = (int32_t)(ym + e * U(dessous ? 20.0f : 16.0f));
        TraceCourbeLisseePoints(true, 20, (int32_t)x1, (int32_t)(y1 + e * U(6.0f)), (int32_t)(U(6.0f) * f),
                                (int32_t)xm, yMilieu, (int32_t)(U(16.0f) * f), (int32_t)x2,
                                (int32_t)(y2 + e * U(6.0f)), (int32_t)(U(6.0f) * f), -32768);
        if (largeur > 0) {
            const int16_t g = (int16_t)U(1.0f);
            InsetRect(&r, (int16_t)-g, (int16_t)-g);
            EraseRect(&r);
            DessineChiffreNolet(nolet, nullptr, xm, yChiffre);
        }
        return;
    }
    const float pen = std::max(1.0f, (float)EpaisseurCrochetNolet() * resolution / 288.0f);
    FPenSize(pen, pen);
    const float ligne = dessous ? U((float)(k + 8)) : -U((float)(k + 5));
    const float crochet = dessous ? U(8.0f) : -U(5.0f);
    const float ly1 = y1 + ligne, ly2 = y2 + ligne;
    const Boolean coupe = !(nolet->drapeaux & kNoletLigneContinue) &&
                          std::abs((int8_t)nolet->dessin[kNoletDecalageChiffre]) <= 7 && largeur > 0;
    if (coupe) {
        const float g1 = xm - largeur / 2.0f - U(1.0f), g2 = xm + largeur / 2.0f + U(1.0f);
        if (g1 <= x1 || g2 >= x2)
            return; // no room for the bracket beside its number
        const auto yA = [&](float x) { return x2 == x1 ? ly1 : ly1 + (ly2 - ly1) * (x - x1) / (x2 - x1); };
        Ligne(x1, ly1, g1, yA(g1));
        Ligne(g2, yA(g2), x2, ly2);
    } else {
        Ligne(x1, ly1, x2, ly2);
    }
    Ligne(x1, ly1, x1, y1 + crochet);
    Ligne(x2, ly2, x2, y2 + crochet);
    FPenSize(1.0f, 1.0f);
}

namespace {

EltPortee *ElementModifiable(const FicheHampe &f) { return const_cast<EltPortee *>(f.element); }

// One beamed group of flagged notes: a bracket there would repeat the beam.
Boolean GroupeCrocheUnique(int32_t premier, int32_t dernier)
{
    for (int32_t j = premier; j <= dernier; j++) {
        if ((int16_t)FileHampes[j].nbCrochets < 1)
            return false;
        if (j < dernier && !FileHampes[j].lieSuivant)
            return false;
    }
    return true;
}

} // namespace

void DessineNoletHampes(Boolean garderX, float xExtra, int32_t premier, int32_t dernier, Boolean autreCote,
                        float decalageY)
{
    if (!FileHampes || premier < 0 || dernier >= NbFichesHampes || premier > dernier)
        return;
    FicheHampe &a = FileHampes[premier];
    if (!NbNotesNolet(a.nolet))
        return;
    if (premier == dernier) {
        const uint8_t cote = (a.nolet.drapeaux & kNoletAutreCote) ? 1 : 0;
        a.nolet.dessin[kNoletCoteEcrit] = cote;
        if (EltPortee *e = ElementModifiable(a)) {
            e->nolet[2 + kNoletCoteEcrit] = cote;
            e->nolet[2 + kNoletPremier] = 1;
            e->nolet[2 + kNoletDernier] = 1;
        }
        const float x = (garderX ? 0.0f : xExtra) + (float)EchelleResolution((int8_t)a.nolet.dessin[kNoletDecalageX]) +
                        a.x + a.decalageX;
        const float dy = (float)EchelleResolution((int8_t)a.nolet.dessin[kNoletDecalageY]);
        const uint8_t s = (uint8_t)((a.versBas ? 1 : 0) ^ cote);
        const float y = s == 0 ? a.haut + dy - 2.0f * U(decalageY) : a.bas + dy + 3.0f * U(decalageY);
        DessineChiffreNolet(&a.nolet, nullptr, x, y);
        return;
    }
    const FicheHampe &z = FileHampes[dernier];
    float x1 = a.x + (float)EchelleResolution((int8_t)a.nolet.dessin[kNoletDecalageX]);
    float x2 = z.x + (float)EchelleResolution((int8_t)z.nolet.dessin[kNoletDecalageX]);
    if (GroupeCrocheUnique(premier, dernier) && !autreCote) {
        if (!a.versBas)
            x1 += a.largeurTete, x2 += a.largeurTete;
    } else {
        x2 += z.largeurTete;
    }
    const Boolean dessous = ((a.versBas ? 1 : 0) ^ (autreCote ? 1 : 0)) != 0;
    const float y1 = (dessous ? a.bas : a.haut) + (float)EchelleResolution((int8_t)a.nolet.dessin[kNoletDecalageY]);
    const float y2 = (dessous ? z.bas : z.haut) + (float)EchelleResolution((int8_t)z.nolet.dessin[kNoletDecalageY]);
    DessineCrochetNolet(garderX, dessous, xExtra, &a.nolet, x1, y1, x2, y2);
    for (int32_t j = premier; j <= dernier; j++) {
        EltPortee *e = ElementModifiable(FileHampes[j]);
        if (!e)
            continue;
        e->nolet[2 + kNoletPremier] = j == premier ? 1 : 0;
        e->nolet[2 + kNoletCoteEcrit] = autreCote ? 1 : 0;
        e->nolet[2 + kNoletDernier] = j == dernier ? 1 : 0;
    }
}
