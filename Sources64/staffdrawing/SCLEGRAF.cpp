// Staff content drawing: chords of an element list one beam group at a
// time (heads, tied pieces, attachments, dots and accidentals drawn at once,
// stems queued), the passes of the standard staff's element slot with the
// tuplets joined across them, and the grace notes drawn as small runs of
// temporary elements. Main thread only: the stem queue, the head records
// and the beam globals are process-wide; the grace-note drawing is the only
// nested user and saves and restores them.
#include "AccordsPortee.h"
#include "BreAffichagePisteNumerique.h"
#include "BreLiaisonCoule.h"
#include "BreFXs.h"
#include "BreOutilDynamiques.h"
#include "SCLEGRAF.h"
#include "BreApercu.h"

#include "Alterations.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDessinRenvois.h"
#include "BreGroupesLies.h"
#include "BreLiaison.h"
#include "BreTablature.h"
#include "BreTablaturesDessin.h"
#include "ColorManager.h"
#include "CouleursPortee.h"
#include "FiguresNotes.h"
#include "Hampes.h"
#include "BreSelection.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "PlacementPortee.h"
#include "Preferences.h"
#include "DessinMarquesNotes.h"
#include "MarquesMesure.h"
#include "SGRAPHIXDessin.h"
#include "Shapes.h"
#include "BreMarquesEffets.h"
#include "Memory.h"
#include "MetriquesPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SDESSIN.h"
#include "ReglagesGraphiques.h"
#include "PlacementAccords.h"
#include "RepetitionsMesures.h"
#include "BreMarquesElement.h"
#include "DessinDiagrammes.h"
#include "BRETEXT.h"
#include "BreLignesTexte.h"
#include "SIMAGES.h"
#include "SCONTENU.h"
#include "SilencesGroupes.h"
#include "SPOLMUSI.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "SensHampes.h"
#include "TablaturePortee.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TeloAntiAlaisDraw.h"
#include "TetesNotes.h"
#include "TeloTypes.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

enum : uint32_t {
    kTagTetes = TELO_FOURCC('T', '0', '9', '7'),
    kTagElementsPetitesNotes = TELO_FOURCC('T', '0', '9', '6'),
    kTagCopieFile = TELO_FOURCC('T', '0', '9', '5'),
    kTagCopieTetes = TELO_FOURCC('t', 's', 'p', '1'),
    kTagRectsPetitesNotes = TELO_FOURCC('r', 'h', 'a', 'p')
};

enum {
    kPasDeXMesure = -32768,
    kPasDeTetes = 16,
    kHauteurFantome = -2,
    kHauteurRepetitionDeux = -4,
    kHauteurRepetitionQuatre = -5,
    kGlyphePoint = 46,
    kGlypheSilenceMesure = 183,
    kGlypheParentheseOuvrante = 40,
    kGlypheParentheseFermante = 41,
    kGlypheBecarre = 110,
    kGlypheDiese = 35,
    kGlypheBemol = 98,
    kGlypheDoubleDiese = 220,
    kGlypheDoubleBemol = 186,
    kCouleurSilenceCache = 247,
    kLimiteSansMesure = 645120,
    kCarree = 322560,
    kDureePetiteNote = 40320,
    kCodeErreurLiaison = 4,
    kMaxArc = 9999
};

static const float kPlace = 2147483648.0f;

Handle TetesAccord = nullptr;
int16_t CapaciteTetesAccord = 0;
int16_t NbTetesAccord = 0;
uint8_t DessinPetitesNotes = 0;

// The time the grace-note position routine reads its clef at.
static uint32_t sTempsPetitesNotes = 0;

static float U(float v) { return EchelleResolutionFloat(v); }

// Per-chord scratch kept on the stack for chords of ordinary size: the
// chord drawing runs for every chord of a page and nests through grace
// notes, so neither the heap nor one shared buffer will do.
namespace {
template <typename T, size_t N> class TamponAccord {
  public:
    explicit TamponAccord(size_t n = 0)
    {
        if (n > N) {
            grand_.resize(n);
            p_ = grand_.data();
        }
        n_ = n;
    }
    TamponAccord(const TamponAccord &) = delete;
    // Room for n entries, as the constructor gives it, before any is added.
    void Dimensionne(size_t n)
    {
        if (n > N) {
            grand_.resize(n);
            p_ = grand_.data();
        }
        n_ = n;
    }
    TamponAccord &operator=(const TamponAccord &) = delete;
    void Ajoute(const T &v)
    {
        if (p_ == fixe_ && n_ == N) {
            grand_.assign(fixe_, fixe_ + N);
            p_ = nullptr;
        }
        if (p_ != fixe_) {
            grand_.push_back(v);
            p_ = grand_.data();
            n_ = grand_.size();
            return;
        }
        p_[n_++] = v;
    }
    T &operator[](size_t i) { return p_[i]; }
    T *data() { return p_; }

  private:
    T fixe_[N];
    std::vector<T> grand_;
    T *p_ = fixe_;
    size_t n_ = 0;
};
} // namespace

static const ReglagesGraphiques &Reglages() { return ReglagesGraphiquesCourants; }

static int32_t Arrondi(float v) { return (int32_t)(v < 0 ? v - 0.5f : v + 0.5f); }

static void ReleaseTetes(void)
{
    DisposeHandleMem(TetesAccord);
    TetesAccord = nullptr;
    CapaciteTetesAccord = 0;
    NbTetesAccord = 0;
}

static FicheTeteNote *Tetes(void) { return TetesAccord ? (FicheTeteNote *)*TetesAccord : nullptr; }

// A new zeroed head record, or null when memory is short.
static FicheTeteNote *AjouteTete(void)
{
    if (NbTetesAccord >= CapaciteTetesAccord) {
        const int32_t capacite = CapaciteTetesAccord + kPasDeTetes;
        if (capacite > INT16_MAX)
            return nullptr;
        if (!TetesAccord) {
            TetesAccord = NewHandleMem((Size)(capacite * (int32_t)sizeof(FicheTeteNote)), kTagTetes);
            if (!TetesAccord)
                return nullptr;
        } else {
            RetailleHandle(TetesAccord, (Size)(capacite * (int32_t)sizeof(FicheTeteNote)));
            if (MemError() != noErr)
                return nullptr;
        }
        CapaciteTetesAccord = (int16_t)capacite;
    }
    FicheTeteNote *t = &Tetes()[NbTetesAccord++];
    memset(t, 0, sizeof *t);
    return t;
}

// The tied-continuation fault is a file-structure problem that every redraw,
// print and export would meet again: it is reported once per run.
static void SignaleLiaisonSansTete(void)
{
    static Boolean signale = false;
    if (signale)
        return;
    signale = true;
    ErreurFichier("SCLEGRAF", kCodeErreurLiaison);
}

// Bars -----------------------------------------------------------------------

static int32_t GroupesNumerateur(int32_t k)
{
    if (k < 1)
        return 0;
    if (k % 7 == 0)
        return 7;
    if (k % 5 == 0)
        return 5;
    if (k % 4 == 0)
        return 4;
    if (k % 2 == 0)
        return 2;
    if (k % 3 == 0)
        return 3;
    return k;
}

// The beat unit of a bar's displayed signature, halved when it is the beat.
static int32_t UniteBattueMesure(PartitionHdl partition, int32_t mesure)
{
    SignatureMesure s;
    GetSignatureMesure(partition, (int16_t)mesure, &s);
    const int32_t p = s.numerateurAffiche, q = s.ajoutNumerateur, d = s.denominateurAffiche;
    const int32_t duree = d != 0 ? MulDivArrondi(p + q, 161280, d) : GetDureeMesure(partition, (int16_t)mesure);
    const int32_t g = GroupesNumerateur(p) + GroupesNumerateur(q);
    const int32_t temps = g > 0 ? duree / g : duree;
    int32_t b = d != 0 ? 161280 / d : 2 * temps;
    if (b > 0 && temps / b == 1)
        b /= 2;
    return b;
}

// Ticks from t to the start of the first bar after this one and the bars
// joined to it; kPasDeLimite past the last bar.
static int32_t LimiteMesureJointe(PartitionHdl partition, int32_t mesure, uint32_t t)
{
    int32_t j = mesure;
    while (j < kNbMaxMesures && EstMesureJointe(partition, j))
        j++;
    if (j + 1 >= (*partition)->nbMesures)
        return kPasDeLimite;
    const uint32_t fin = GetDebutMesure(partition, j + 1);
    return fin > t ? (int32_t)(fin - t) : 0;
}

static const EltMesure *MesureVue(PartitionHdl partition, int32_t i)
{
    Handle table = GetTabEltMesureVue(partition);
    if (!table || i < 0 || i >= (*partition)->nbTablesMesures)
        return nullptr;
    return &((const EltMesure *)*table)[i];
}

// Elements --------------------------------------------------------------------

// Beamed to the next; inside a tuplet whose beams break, not.
static Boolean LieAvecNolet(const EltPortee *e)
{
    if (!(e->drapeaux & kDrapeauLie))
        return false;
    const int num = e->nolet[0] >> 4, den = e->nolet[0] & 15;
    return !(num >= 2 && den >= 2 && (e->nolet[1] & 0x10));
}

// Linked to the next inside a tuplet whose beams break: the tuplet group
// goes on without a beam.
static Boolean NoletContinueSansBarre(const EltPortee *e)
{
    return (e->drapeaux & kDrapeauLie) && !LieAvecNolet(e);
}

static Boolean BitHampe(const EltPortee *e) { return (e->drapeaux & kDrapeauHampeBas) != 0; }

// Head shape of a note in the shape-note modes: by its degree in the major
// key with the key signature in force.
static int16_t FormeNoteDegre(PorteeHdl portee, const EltPortee *e, int32_t i, uint32_t t, int32_t mode)
{
    static const uint8_t kFormes[6][7] = {
        {8, 0, 5, 8, 0, 5, 2},     {1, 9, 2, 8, 0, 5, 10},     {11, 12, 2, 8, 0, 5, 1},
        {14, 15, 2, 8, 0, 5, 16}, {17, 18, 2, 8, 0, 5, 19}, {20, 21, 2, 8, 0, 5, 11}};
    Tonalite ton;
    memset(&ton, 0, sizeof ton);
    GetTonaliteAuTemps(portee, (int32_t)t, &ton);
    int32_t dieses = 0, bemols = 0;
    for (int k = 0; k < 7; k++) {
        dieses += ton.alterations[k] == 1;
        bemols += ton.alterations[k] == 3;
    }
    // The major tonic moves a fifth up per sharp, a fourth up per flat.
    const int32_t tonique = (4 * dieses + 3 * bemols) % 7;
    int16_t degre = 0;
    uint8_t affichee = 0;
    GetAlterationsEnVigueur(portee, e, &degre, &affichee, i, t);
    const int32_t d = (((degre - tonique) % 7) + 7) % 7;
    return kFormes[mode - 1][d];
}

static void CouleurElement(PorteeHdl portee, const EltPortee *e, RGBColor *c)
{
    const Boolean cache = e->hauteur == kHauteurSilence && (e->drapeaux & 8);
    if (e->drapeaux2 & 4)
        CvtIndexEnRGB(Prefs.CouleurSelectionDiscontinue, c);
    else if ((*portee)->grisee == 1 || cache)
        CvtIndexEnRGB(kCouleurSilenceCache, c);
    else if (CouleurIndexElement(e) >= 1)
        CvtIndexEnRGB(CouleurIndexElement(e), c);
    else
        GetCouleurPortee(portee, c);
}

// Phantom bar rests and repeat signs --------------------------------------------

// Mode 1: a horizontal bar with serifs from x to r at y.
static void DessineBarreSilenceFantome(float x, float r, float y)
{
    const int32_t n = EchelleResolution(5);
    FPenSize(1, 1);
    for (int32_t k = 0; k < n; k++) {
        const float cx = x + (float)k, h = (float)(2 * k + 1);
        FMoveTo(cx, y - h / 2.0f - (float)k);
        FLineTo(cx, y + h / 2.0f - (float)k);
    }
    FPenSize(1, U(2));
    FMoveTo(x + (float)n, y);
    FLineTo(r - 2.0f * (float)n, y);
    FPenSize(1, 1);
    float cx = r - 2.0f * (float)n, cy = y + (float)(1 - n);
    for (int32_t h = 2 * n - 1; h >= 3; h -= 2, cx += 1, cy += 1) {
        FMoveTo(cx, cy - (float)h / 2.0f);
        FLineTo(cx, cy + (float)h / 2.0f);
    }
}

// Where a rest filling its bar is centred: the middle of the room between
// the end of the bar's header and its closing bar line, so that the
// glyph's middle (not its left edge) stands there.
static int32_t XCentrePauseMesure(PartitionHdl partition, int32_t mesure, int32_t xMesure)
{
    return xMesure + (GetFinEnteteMesure(partition, mesure) + GetLargeurMesure(partition, mesure)) / 2;
}

static void DessineSilenceFantome(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t i,
                                  int32_t fin, uint32_t t, int16_t mesure, uint8_t passeSens, uint8_t passeCouche,
                                  ProcYNote position)
{
    PorteeHdl p = portee;
    PartitionHdl partition = (*p)->partition;
    const int32_t mode = (*p)->modeAffichageNotes;
    if (passeSens != 1 || passeCouche != 0 || EnDessinApercu() || mode == 0 || !partition)
        return;
    EltPortee *e = &elements[i];
    // The preferences' colour; 40 % opaque in page view, where no score
    // asks for them at full strength.
    FRGBForeColor(&Prefs.couleurSilenceFantome, EstModePage(partition) ? (uint16_t)(255 * 40 / 100) : (uint16_t)255);
    auto couleurPortee = [&] {
        RGBColor c;
        GetCouleurPortee(p, &c);
        FRGBForeColor(&c, 255);
    };
    uint8_t code = 0;
    const int32_t y = position ? position(p, t, i, e, &code) : 0;
    const float s = (*p)->interligneFenetre;
    if (mode == 1) {
        const float r = std::max((float)x + (float)TicksToLargeurMesure(partition, (int32_t)e->duree, (int16_t)mesure),
                                 (float)x + U(10));
        DessineBarreSilenceFantome((float)x, r, (float)y + s / 2.0f);
        couleurPortee();
        return;
    }
    const TypePortee type = (*p)->type;
    if ((*p)->grisee == 1 || mesure < 0 || !IsMesureVisible(p, mesure) ||
        (type != kPorteeStandard && type != kPorteeTablature)) {
        couleurPortee();
        return;
    }
    // The multi-bar rest was written by its first bar.
    if (mesure > 0 && EstMesureJointe(partition, mesure - 1) && i > 0 && elements[i - 1].hauteur == kHauteurFantome) {
        couleurPortee();
        return;
    }
    uint32_t total = e->duree;
    const Boolean multi = EstMesureJointe(partition, mesure);
    if (multi) {
        int32_t m = mesure;
        for (int32_t k = i + 1; k < fin && elements[k].hauteur == kHauteurFantome && EstMesureJointe(partition, m);
             k++, m++)
            total += elements[k].duree;
    }
    if (total == 0) {
        couleurPortee();
        return;
    }
    SelectPoliceMusique(p, (int16_t)((*p)->taillePortee * EchelleElement(e) / 100));
    int32_t xr = x;
    if (!multi && t == GetDebutMesure(partition, mesure) && (int32_t)total == GetDureeMesure(partition, mesure)) {
        if ((*p)->drapeauxNotation[kPausesCentrees]) {
            const int32_t milieu = xMesure != kPasDeXMesure
                                       ? XCentrePauseMesure(partition, mesure, xMesure)
                                       : x - GetDebutNotesMesureBrut(partition, (int16_t)mesure) +
                                             GetFinEnteteMesure(partition, mesure) / 2 +
                                             GetLargeurZoneNotes(partition, mesure) / 2;
            xr = milieu - (int32_t)((*p)->largeurTeteFenetre / 2.0f);
        }
        if ((*p)->pauseMesureEntiere && (int32_t)total == GetDureeAfficheeMesure(partition, mesure)) {
            FMoveTo((float)xr, (float)(y + 1));
            DessineSymboleMusique(kGlypheSilenceMesure);
        } else {
            DessineSilencesGroupes(p, t, (int16_t)xr, (int16_t)y, total);
        }
    } else if (mode == 3) {
        DessineSilencesGroupes(p, t, (int16_t)xr, (int16_t)y, total);
    }
    SelectPoliceMusique(p, (int16_t)(*p)->taillePortee);
    couleurPortee();
}

// Chords ------------------------------------------------------------------------

namespace {

// A tie from one head to the next piece's, split at a bar with a header.
struct CoupeLiaison {
    Boolean active;
    float finBarre;
    float debutSuite;
};

void DessineLiaisonTetes(PorteeHdl portee, float x1, float x2, float y, Boolean dessous, const CoupeLiaison &coupe)
{
    const int16_t *forme = Reglages().ReglagesLiaisons[dessous ? 0 : 1];
    const float s = (*portee)->interligneFenetre;
    const float sens = dessous ? 1.0f : -1.0f;
    auto arc = [&](float a, float b) {
        RgnHandle clip = qd.thePort ? qd.thePort->clipRgn : nullptr;
        if (clip && *clip && (a >= (float)(*clip)->rgnBBox.right || b < (float)(*clip)->rgnBBox.left))
            return;
        if (b <= a || b - a > (float)kMaxArc)
            return;
        const float dy = sens * (s / 2.0f + U((float)forme[2]));
        const float courbure = (float)(forme[1] ? forme[1] : 100) / 100.0f;
        const float hauteur = sens * std::min(s, (b - a) / 6.0f) * courbure;
        DessineArcLiaison(0, (int16_t)Arrondi(a + U((float)forme[3])), (int16_t)Arrondi(y + dy),
                          (int16_t)Arrondi(b - U((float)forme[4])), (int16_t)Arrondi(y + dy),
                          (int16_t)Arrondi((a + b) / 2.0f), (int16_t)Arrondi(y + dy + hauteur),
                          (int16_t)EchelleResolution(forme[0] ? forme[0] : 3), courbure);
    };
    if (coupe.active) {
        arc(x1, coupe.finBarre - U(1));
        arc(coupe.debutSuite, x2);
    } else {
        arc(x1, x2);
    }
}

// Whether the first staff of the element's linked group already holds the
// same note (time, pitch, duration) with its stem down and an ordinary
// head: then that staff draws the dots and this one must not push them
// past the flag.
static Boolean MemeNoteEnTeteDeGroupe(PorteeHdl portee, const EltPortee *e, uint32_t t)
{
    PorteeHdl tete = GetTetePorteeGroupe(portee);
    if (!tete || !e)
        return false;
    for (int32_t k = 0; k < (*tete)->nbElements; k++) {
        const uint32_t tk = GetTempsElement(tete, k);
        if (tk > t)
            break;
        const EltPortee &autre = ((const EltPortee *)*(*tete)->elements)[k];
        if (&autre == e || tk != t)
            continue;
        if (autre.hauteur == e->hauteur && autre.duree == e->duree && (autre.drapeaux & 0x04) && autre.styleTete != 7)
            return true;
    }
    return false;
}

// One chord step in passes over one record. The arguments first; then the
// passes that measure the chord (bar context, extent and beam result, the
// pass it belongs to, its figure and tuplet data); then the figure pieces,
// which place each head (drawn by the head routine under the draw flag),
// queue one stem record a piece and fill the head records; then the dots
// and accidentals placed together from the head records, and drawn from
// them last.
struct ArgumentsAccord {
    PorteeHdl portee;
    int16_t x;
    int16_t xMesure;
    EltPortee *elements;
    int32_t *index;
    int32_t fin;
    uint32_t t;
    int16_t mesure;
    uint8_t dessine;
    uint8_t passeSens;
    uint8_t passeCouche;
    uint8_t decale;
    ProcYNote position;
    int16_t attributs;
    uint8_t listeEtrangere;
    uint8_t precedentLie;
    Handle rects;
    uint8_t tablature;
};

// What the measuring passes find of a chord. The heads' places, their dots
// and accidentals are in the head records (Tetes), with the element of each
// in `elementsTetes`.
struct MesureAccord {
    explicit MesureAccord(const ArgumentsAccord &arguments) : a(arguments) {}
    const ArgumentsAccord &a;
    int32_t i0 = 0;
    PartitionHdl partition = nullptr;
    float s = 0;
    Boolean avecMesure = false, coupeAuxBarres = false;
    int32_t limite = kLimiteSansMesure, unite = 0;
    // The chord's elements, with the members before the index that chain
    // into it; the chain bit of the last one cleared for the drawing.
    int32_t dernier = 0, premierAccord = 0;
    Boolean chaineCoupee = false, suivantFantome = false;
    Boolean resultat = false, continueGroupe = false, unLie = false;
    TamponAccord<uint8_t, 32> lies;
    uint8_t modeFormes = 0;
    float decalageX = 0;
    Nolet noletAccord;
    int32_t denMax = 0, dureeAccord = 0, premierMontant = 0;
    Boolean limiteLevee = false, debutLien = false, finLien = false;
    int16_t taille = 0;
    float echelleSymboles = 0;
    TamponAccord<EltPortee *, 64> elementsTetes;
};

// One figure piece while the heads are placed.
struct MorceauAccord {
    FigureNote f;
    Boolean exact = false;
    int32_t morceau = 0, mesureMorceau = -1, dureeNotee = 0;
    Boolean seContinue = false, suite = false, queue = false;
    uint32_t tp = 0;
    float xCourant = 0;
    CoupeLiaison coupe = {false, 0, 0};
    FicheHampe fiche;
    int32_t indexFiche = -1;
    float haut = 999999.0f, bas = -999999.0f;
};

void MesureContexteMesure(MesureAccord &m)
{
    const ArgumentsAccord &arg = m.a;
    PorteeHdl portee = arg.portee;
    m.partition = (*portee)->partition;
    m.s = (*portee)->interligneFenetre;
    m.avecMesure = arg.mesure >= 0 && m.partition;
    // A staff whose durations are not cut at bar lines draws each value
    // whole.
    m.coupeAuxBarres = !(*portee)->sansCoupure;
    if (m.avecMesure) {
        if (!GetModePetitesNotes())
            m.limite = m.coupeAuxBarres ? LimiteMesureJointe(m.partition, arg.mesure, arg.t) : kPasDeLimite;
        m.unite = UniteBattueMesure(m.partition, arg.mesure);
    }
}

// Special elements, one step each: true when the element was one, with
// the step's result in *resultat.
Boolean EtapeSpecialeAccord(const MesureAccord &m, Boolean *resultat)
{
    const ArgumentsAccord &arg = m.a;
    PorteeHdl portee = arg.portee;
    PartitionHdl partition = m.partition;
    const int32_t i0 = m.i0, fin = arg.fin, mesure = arg.mesure;
    const int16_t x = arg.x;
    EltPortee *e0 = &arg.elements[i0];
    *resultat = false;
    if (e0->hauteur == kHauteurFantome) {
        *arg.index = i0 + 1;
        DessineSilenceFantome(portee, x, arg.xMesure, arg.elements, i0, fin, arg.t, arg.mesure, arg.passeSens,
                              arg.passeCouche, arg.position);
        return true;
    }
    if (e0->hauteur == kHauteurRepetitionDeux || e0->hauteur == kHauteurRepetitionQuatre) {
        *arg.index = i0 + 1;
        if (!arg.dessine || !partition || mesure < 0 || arg.passeSens != 0 || arg.passeCouche != 0)
            return true;
        uint8_t code = 0;
        const float y = (float)(arg.position ? arg.position(portee, arg.t, i0, e0, &code) : 0) + m.s / 2.0f;
        int32_t dx = GetLargeurZoneNotes(partition, mesure) - GetDebutNotesMesureBrut(partition, (int16_t)mesure);
        if (e0->hauteur == kHauteurRepetitionDeux) {
            DessineRepetitionDeuxMesures(portee, (int16_t)(x + dx), (int16_t)y);
        } else {
            dx += GetLargeurZoneNotes(partition, mesure + 1);
            DessineRepetitionQuatreMesures(portee, (int16_t)(x + dx), (int16_t)y);
        }
        return true;
    }
    if (e0->hauteur == kHauteurSilence && (e0->drapeaux & 8) && !OptionAffichageDocument(partition)) {
        *arg.index = i0 + 1;
        *resultat = i0 + 1 < fin && (e0->drapeaux & kDrapeauLie);
        return true;
    }
    return false;
}

void MesureEtendueAccord(MesureAccord &m)
{
    const ArgumentsAccord &arg = m.a;
    EltPortee *elements = arg.elements;
    const int32_t i0 = m.i0, fin = arg.fin;
    const EltPortee *e0 = &elements[i0];
    int32_t dernier = i0;
    while (dernier + 1 < fin && (elements[dernier].drapeaux & kDrapeauAccord) &&
           elements[dernier + 1].duree == e0->duree && elements[dernier + 1].hauteur >= 0)
        dernier++;
    int32_t premierAccord = i0;
    while (!arg.listeEtrangere && premierAccord > 0 && (elements[premierAccord - 1].drapeaux & kDrapeauAccord))
        premierAccord--;
    m.dernier = dernier;
    m.premierAccord = premierAccord;
    m.chaineCoupee = (elements[dernier].drapeaux & kDrapeauAccord) && dernier + 1 >= fin;
    if (m.chaineCoupee)
        elements[dernier].drapeaux &= (uint8_t)~kDrapeauAccord;
    m.suivantFantome = dernier + 1 < fin && elements[dernier + 1].hauteur == kHauteurFantome;
    for (int32_t k = premierAccord; k <= dernier; k++) {
        m.resultat = m.resultat || LieAvecNolet(&elements[k]);
        m.continueGroupe = m.continueGroupe || (elements[k].drapeaux & kDrapeauLie);
    }
    if (m.suivantFantome)
        m.resultat = false;
}

// Whether the chord belongs to this direction and layer pass; the link of
// each member noted.
Boolean DansPasseAccord(MesureAccord &m)
{
    const ArgumentsAccord &arg = m.a;
    EltPortee *elements = arg.elements;
    m.lies.Dimensionne((size_t)(m.dernier - m.premierAccord + 1));
    Boolean dessiner = false;
    uint8_t bit = BitHampe(&elements[m.premierAccord]);
    for (int32_t k = m.premierAccord; k <= m.dernier; k++) {
        if (elements[k].hauteur >= 0)
            bit = BitHampe(&elements[k]);
        const Boolean l = EstAccordLie(arg.portee, elements, k);
        m.lies[(size_t)(k - m.premierAccord)] = l;
        m.unLie = m.unLie || l;
        if (bit == arg.passeSens && (uint8_t)l == arg.passeCouche)
            dessiner = true;
    }
    return dessiner;
}

void MesureDonneesAccord(MesureAccord &m)
{
    const ArgumentsAccord &arg = m.a;
    PorteeHdl portee = arg.portee;
    EltPortee *elements = arg.elements;
    const int32_t i0 = m.i0, dernier = m.dernier;
    const EltPortee *e0 = &elements[i0];
    m.modeFormes = (*portee)->modeNotesFormes;
    if (m.partition && !arg.listeEtrangere)
        m.decalageX = GetDecalageXAccordPosition(m.partition, portee, elements, i0,
                                                 DecalageAccordElement(&elements[dernier]), arg.t, arg.mesure, 0);
    m.noletAccord = NoletElement(e0);
    for (int32_t k = i0; k <= dernier; k++) {
        const int num = elements[k].nolet[0] >> 4, den = elements[k].nolet[0] & 15;
        if (num >= 1 && den > m.denMax) {
            m.denMax = den;
            m.noletAccord = NoletElement(&elements[k]);
        }
    }
    m.dureeAccord = (int32_t)e0->duree;
    if ((int32_t)e0->dureeSecondaire > m.dureeAccord) {
        m.dureeAccord = (int32_t)e0->dureeSecondaire;
        m.limiteLevee = true;
        m.limite = kPasDeLimite;
    }
    int32_t premierMontant = std::min(m.limite, m.dureeAccord);
    for (int32_t k = i0; k <= dernier && premierMontant; k++)
        premierMontant = elements[k].dureeSecondaire ? std::min(premierMontant, (int32_t)elements[k].dureeSecondaire)
                                                     : 0;
    m.premierMontant = premierMontant;
    if (!arg.listeEtrangere) {
        m.debutLien = GetNumeroLienDebut(portee, i0, nullptr, kLienLigature) != 0;
        m.finLien = GetNumeroLienFin(portee, i0, nullptr, kLienLigature) != 0;
    }
    // Beams are not subdivided: no score setting asks for it.
    ModeSubdivisionBarres = 0;
    m.taille = (int16_t)(*portee)->taillePortee;
    m.echelleSymboles =
        ((*portee)->interligneNonEchelle > 0 ? (*portee)->interligneNonEchelle : (float)m.taille / 12.0f);
}

// One member of the chord in a figure piece (n from the stem's end): its
// head or rest placed and drawn, its tie from the previous piece, its hit
// rectangle, the piece's stem record queued by the first member, its
// attachments, and the stem's extent grown.
void PlaceMembreAccord(MesureAccord &m, MorceauAccord &p, int32_t n)
{
    const ArgumentsAccord &arg = m.a;
    PorteeHdl portee = arg.portee;
    PartitionHdl partition = m.partition;
    const uint8_t passeSens = arg.passeSens, passeCouche = arg.passeCouche, dessine = arg.dessine;
    const uint8_t listeEtrangere = arg.listeEtrangere;
    const int16_t xMesure = arg.xMesure;
    const float s = m.s, decalageX = m.decalageX;
    const Boolean avecMesure = m.avecMesure, suite = p.suite;
    const int32_t morceau = p.morceau, mesureMorceau = p.mesureMorceau;
    const uint32_t tp = p.tp;
    FigureNote &f = p.f;
    FicheHampe &fiche = p.fiche;
    const int32_t k = passeSens ? m.i0 + n : m.dernier - n;
    EltPortee *e = &arg.elements[k];
    const Boolean lk = m.lies[(size_t)(k - m.premierAccord)];
    const uint8_t bk = BitHampe(e);
    if (lk ? (!passeCouche || bk != passeSens) : (bk != passeSens && e->hauteur >= 0))
        return;
    const int32_t echelle = e->octet5;
    if (echelle == 0)
        return;
    uint8_t code = kCodeSansAlteration;
    const int32_t y = arg.position ? arg.position(portee, tp, listeEtrangere ? -1 : k, e, &code) : 0;
    RGBColor couleur;
    CouleurElement(portee, e, &couleur);
    RGBForeColor(&couleur);
    int16_t forme = e->styleTete;
    if (forme == 0 && m.modeFormes >= 1 && m.modeFormes <= 6 && e->hauteur >= 0)
        forme = FormeNoteDegre(portee, e, listeEtrangere ? -1 : k, tp, m.modeFormes);
    float w = (*portee)->largeurTeteFenetre * (float)echelle / 100.0f;
    float xh = p.xCourant;
    if (f.valeurBase == kCarree) {
        w *= 1.111f;
        xh -= w / 4.0f;
    } else if (f.valeurBase > kCarree) {
        w *= 1.78f;
    }
    f.largeurTete = w;
    if (e->hauteur == kHauteurSilence && xMesure != kPasDeXMesure && (*portee)->drapeauxNotation[kPausesCentrees] &&
        avecMesure && tp == GetDebutMesure(partition, mesureMorceau) &&
        (int32_t)e->duree == GetDureeBlocMesures(partition, mesureMorceau))
        xh = (float)XCentrePauseMesure(partition, mesureMorceau, xMesure) + decalageX - w / 2.0f;
    uint8_t codeAlteration = (uint8_t)(code & 7);
    Boolean becarre = (code & 64) != 0;
    if ((e->orthographe & 0x20) || suite) {
        codeAlteration = kCodeSansAlteration;
        becarre = false;
    }
    const uint8_t pointsDessous = (e->drapeaux >> 6) & 1, parentheses = (e->drapeaux2 >> 5) & 1;
    int16_t xAlteration = 0;
    float xTete = xh, xHampe = xh;
    Boolean deplacee = false;
    if (e->hauteur < 0) {
        xHampe = DessineFigureNote(portee, mesureMorceau, (int16_t)Arrondi(xh), (int16_t)y, &f, kCodeSansAlteration,
                                   arg.decale, dessine, e->hauteur, (int16_t)echelle, forme, passeSens,
                                   pointsDessous, p.exact, &xAlteration, (int16_t)DecalagePointsXElement(e),
                                   (int16_t)DecalagePointsYElement(e), parentheses);
    } else {
        FicheTeteNote *tete = AjouteTete();
        float autre = passeSens ? xh - w + 1 : xh + w - 1;
        if (e->drapeaux & 8) {
            std::swap(xTete, autre);
            xTete += passeSens ? w / 12.0f : -w / 10.0f;
        }
        for (int16_t h = 0; tete && h < NbTetesAccord - 1; h++) {
            const FicheTeteNote &o = Tetes()[h];
            if (o.morceau == (uint16_t)morceau && o.x == xTete && std::fabs(o.y - (float)y) < 0.75f * s) {
                xTete = autre;
                deplacee = true;
                break;
            }
        }
        if (suite && dessine) {
            const FicheTeteNote *avant = nullptr;
            for (int16_t h = 0; h < NbTetesAccord - 1 && !avant; h++)
                if (Tetes()[h].morceau == (uint16_t)(morceau - 1) && Tetes()[h].y == (float)y)
                    avant = &Tetes()[h];
            if (avant)
                DessineLiaisonTetes(portee, avant->x + w, xTete, (float)y, passeSens == ((e->drapeaux >> 4) & 1),
                                    p.coupe);
            else
                SignaleLiaisonSansTete();
        }
        const int16_t xRetour =
            DessineFigureNote(portee, mesureMorceau, (int16_t)Arrondi(xTete), (int16_t)y, &f, codeAlteration,
                              arg.decale, dessine, e->hauteur, (int16_t)echelle, forme, passeSens, pointsDessous,
                              p.exact, &xAlteration, (int16_t)DecalagePointsXElement(e),
                              (int16_t)DecalagePointsYElement(e), parentheses);
        xHampe = (float)xRetour - (xTete - xh);
        tete = NbTetesAccord > 0 ? &Tetes()[NbTetesAccord - 1] : nullptr;
        if (tete) {
            tete->morceau = (uint16_t)morceau;
            tete->x = xTete;
            tete->y = (float)y;
            tete->points = (uint16_t)f.points;
            tete->xPoints = (float)f.xPoints;
            tete->yPoints = (float)f.yPoints;
            tete->dureeNotee = (uint32_t)p.dureeNotee;
            tete->alteration = codeAlteration;
            tete->xAlteration = (float)xAlteration;
            tete->yAlteration = (float)y;
            tete->becarreAvant = becarre;
            tete->decalageAlteration =
                (int16_t)EchelleResolution(Reglages().ReglagesTetes[0] + DecalageAlterationElement(e));
            tete->alterationParentheses = (e->orthographe & 0x10) != 0;
            tete->echelle = (uint16_t)echelle;
            tete->couleur = couleur;
            m.elementsTetes.Ajoute(e);
        }
    }
    if (arg.rects) {
        Rect r;
        r.right = (int16_t)Arrondi(HampeXMax);
        r.left = (int16_t)Arrondi(HampeXMax - w);
        r.top = (int16_t)Arrondi((float)y - w / 2.0f - 1.0f);
        r.bottom = (int16_t)Arrondi((float)y + w / 2.0f + 1.0f);
        PtrAndHandMem((Ptr)&r, arg.rects, (Size)sizeof r);
    }
    SetXTeteElement(e, (int16_t)Arrondi(xTete), (int16_t)Arrondi(xTete - decalageX));
    e->drapeaux2 = (uint8_t)((e->drapeaux2 & ~1) | (deplacee ? 1 : 0));
    if (p.queue && p.indexFiche < 0) {
        NiveauSubdivisionBarres = m.unite == 0 ? 7 : GetNiveauSubdivision(m.unite);
        const int16_t crochets = (int16_t)f.nbCrochets;
        if (ModeSubdivisionBarres && m.unite > 0 && avecMesure &&
            (crochets >= 3 || (crochets == 2 && ModeSubdivisionBarres == 4)))
            fiche.surSubdivision = (tp - GetDebutMesure(partition, mesureMorceau)) % (uint32_t)m.unite == 0;
        if (crochets < MinCrochetsGroupe)
            MinCrochetsGroupe = crochets;
        fiche.x = xHampe;
        if ((*portee)->decalageHampe)
            fiche.x += passeSens ? w / 2.0f : -w / 2.0f;
        fiche.largeurTete = w;
        fiche.couleur = couleur;
        fiche.echelle = (uint16_t)echelle;
        p.indexFiche = AjouteFicheHampe(&fiche);
    }
    if (dessine && e->hauteur >= 0) {
        const int16_t a = listeEtrangere ? arg.attributs : (int16_t)e->attributs;
        DessineAttachesElement(portee, tp, (int16_t)Arrondi(xTete), xMesure, codeAlteration != kCodeSansAlteration,
                               (int16_t)y, k, e, 0, a, (*portee)->optionMarques, 1);
        SelectPoliceMusique(portee, m.taille);
    }
    if (e->hauteur >= 0) {
        const int32_t octet = ValeurHampeElement(e);
        const int32_t L = octet != 0 ? octet : CalculeLongueurHampe(portee, e, k, arg.tablature);
        const float longueur = (float)(int32_t)((float)L * s * (float)echelle / 620.0f) + U(1);
        float bout = passeSens ? (float)y + longueur : (float)y - longueur;
        const uint8_t milieu =
            GetModePetitesNotes() ? (*portee)->hampesLigneMilieuPetitesNotes : (*portee)->hampesLigneMilieu;
        if (octet == 0 && milieu) {
            const float yMilieu = (float)((*portee)->bornes.top + (*portee)->ligneBaseFenetre) -
                                  (float)(*portee)->NbInterlignes * s / 2.0f;
            if (passeSens ? ((float)y < yMilieu && bout < yMilieu) : ((float)y > yMilieu && bout > yMilieu))
                bout = yMilieu;
        }
        const Boolean ignore = LieAvecNolet(e) && m.debutLien && !fiche.suiteLien;
        if (!ignore) {
            // The attachment offset comes scaled already.
            const float yt =
                (float)y + GetDecalageAttacheTete(forme, bk, ((e->drapeaux >> 3) & 1) | (e->drapeaux2 & 1));
            p.haut = std::min({p.haut, yt, bout});
            p.bas = std::max({p.bas, yt, bout});
        }
        if (octet == 1) {
            p.haut = std::min(p.haut, bout);
            p.bas = std::max(p.bas, bout);
        }
    }
    if (morceau == 0 && !p.seContinue && m.denMax > 1 && !EstNolet(e->nolet[0]))
        memcpy(e->nolet, &m.noletAccord, sizeof m.noletAccord);
    if (xMesure != kPasDeXMesure && partition && arg.mesure >= 0) {
        const int32_t origine = xMesure - GetPositionMesure(partition, arg.mesure);
        const int32_t v = std::min(Arrondi(xTete) - origine, 32000);
        int16_t h0, v0;
        GetPositionDessinElement(e, &h0, &v0);
        SetPositionDessinElement(e, (int16_t)v, v0);
    }
}

// The figure pieces of the chord: each its notated figure, one stem record
// and its members placed, until the chord's duration is written out or a
// bar outside the layout stops it.
void PlaceMorceauxAccord(MesureAccord &m)
{
    const ArgumentsAccord &arg = m.a;
    PartitionHdl partition = m.partition;
    const EltPortee *e0 = &arg.elements[m.i0];
    const Boolean avecMesure = m.avecMesure;
    int32_t reste = m.dureeAccord, mesurePrecedente = arg.mesure, fichePrecedente = -1;
    Boolean decalageEnCours = true;
    float finBarre = avecMesure ? (float)arg.x - (float)(GetPositionTemps(partition, arg.t) -
                                                         GetPositionMesure(partition, arg.mesure))
                                : 0.0f;
    MorceauAccord p;
    p.tp = arg.t;
    p.xCourant = (float)arg.x + m.decalageX;
    for (;;) {
        p.mesureMorceau = avecMesure ? GetMesureAuTemps(partition, p.tp) : -1;
        if (p.morceau > 0 && avecMesure && !m.limiteLevee && !GetModePetitesNotes() && m.coupeAuxBarres)
            m.limite = LimiteMesureJointe(partition, p.mesureMorceau, p.tp);
        const int32_t montant = (p.morceau == 0 && m.premierMontant) ? m.premierMontant : reste;
        FigureNote &f = p.f;
        memset(&f, 0, sizeof f);
        p.exact = false;
        const Nolet noletElement = NoletElement(e0);
        CalculeFigureNote(m.limite, montant, &p.exact, &noletElement, &f, e0->hauteur);
        if (f.dureeNotee <= 0 || f.dureeNotee > reste) {
            f.dureeNotee = reste;
            p.exact = false;
        }
        if (e0->drapeaux & 0x80)
            f.points = 0;
        if (e0->styleTete == 26 && e0->duree >= 80640)
            f.nbCrochets--;
        p.dureeNotee = f.dureeNotee;
        p.seContinue = p.dureeNotee < reste;

        Boolean lieSuivant = m.resultat, groupe = m.continueGroupe && !m.suivantFantome;
        if (avecMesure && p.mesureMorceau != mesurePrecedente)
            lieSuivant = groupe = false;
        FicheHampe &fiche = p.fiche;
        InitFicheHampe(&fiche, 0, 0, f.nbCrochets, f.valeurBase);
        fiche.versBas = arg.passeSens;
        fiche.lieSuivant = lieSuivant;
        fiche.groupeContinue = groupe;
        fiche.debutLien = m.debutLien;
        fiche.finLien = m.finLien;
        if (p.morceau == 0 || m.debutLien)
            fiche.suiteLien = p.seContinue && !m.finLien;
        else if (fichePrecedente >= 0)
            fiche.suiteLien = FileHampes[fichePrecedente].suiteLien;
        fiche.indexElement = (uint32_t)m.i0;
        fiche.element = e0;
        p.indexFiche = -1;
        p.haut = 999999.0f;
        p.bas = -999999.0f;
        p.queue = p.morceau == 0 || (fichePrecedente >= 0 && FileHampes[fichePrecedente].suiteLien);

        for (int32_t n = 0; n <= m.dernier - m.i0; n++)
            PlaceMembreAccord(m, p, n);
        if (p.indexFiche >= 0) {
            FicheHampe &r = FileHampes[p.indexFiche];
            r.haut = p.haut;
            r.bas = p.bas;
            if (m.denMax > 1)
                r.nolet = m.noletAccord;
            else
                r.nolet.rapport &= 0xF0;
        }

        reste -= p.dureeNotee;
        if (reste <= 0)
            break;
        // The next piece's tie is split when this piece ends at a bar line
        // followed by a header.
        p.coupe.active = false;
        if (p.exact && avecMesure) {
            const EltMesure *suivante = MesureVue(partition, p.mesureMorceau + 1);
            if (suivante && suivante->horsLayout != 0)
                break;
            finBarre += (float)GetLargeurMesure(partition, p.mesureMorceau);
            if (suivante && suivante->enteteSysteme) {
                p.coupe.active = true;
                p.coupe.finBarre = finBarre;
                p.coupe.debutSuite = finBarre + U(1) + (float)GetFinEnteteMesure(partition, p.mesureMorceau + 1);
            }
        }
        if (p.indexFiche >= 0) {
            FileHampes[p.indexFiche].lieSuivant = 0;
            FileHampes[p.indexFiche].groupeContinue = 0;
        }
        if (partition)
            p.xCourant += (float)(GetPositionTemps(partition, p.tp + (uint32_t)p.dureeNotee) -
                                  GetPositionTemps(partition, p.tp));
        if (p.exact && decalageEnCours) {
            p.xCourant -= m.decalageX;
            decalageEnCours = false;
        }
        p.tp += (uint32_t)p.dureeNotee;
        p.morceau++;
        p.suite = true;
        mesurePrecedente = p.mesureMorceau;
        fichePrecedente = p.indexFiche;
    }
}

// Dot columns per piece, then collisions.
void PlacePointsAccord(const MesureAccord &m)
{
    const float s = m.s;
    FicheTeteNote *tetes = Tetes();
    const int32_t nb = NbTetesAccord;
    for (int32_t a = 0; a < nb; a++) {
        float xMax = -1e30f;
        for (int32_t b = 0; b < nb; b++)
            if (tetes[b].morceau == tetes[a].morceau && tetes[b].points > 0)
                xMax = std::max(xMax, tetes[b].xPoints);
        if (tetes[a].points > 0)
            tetes[a].xPoints = xMax;
    }
    for (Boolean bouge = true; bouge;) {
        bouge = false;
        for (int32_t a = 0; a < nb && !bouge; a++) {
            if (tetes[a].points == 0 || tetes[a].pointDeplace)
                continue;
            for (int32_t b = 0; b < nb; b++) {
                if (b == a || tetes[b].points == 0)
                    continue;
                if (std::fabs(tetes[a].xPoints - tetes[b].xPoints) <= 2.0f * s && tetes[a].y >= tetes[b].y &&
                    std::fabs(tetes[a].yPoints - tetes[b].yPoints) < 2.0f * s / 3.0f) {
                    tetes[a].pointDeplace = 1;
                    tetes[a].yPoints += s;
                    bouge = true;
                    break;
                }
            }
        }
    }
}

// Accidental columns, relative to the left-most head.
void PlaceAlterationsAccord(const MesureAccord &m)
{
    PorteeHdl portee = m.a.portee;
    FicheTeteNote *tetes = Tetes();
    const int32_t nb = NbTetesAccord;
    if (nb <= 0)
        return;
    float gauche = tetes[0].x;
    for (int32_t a = 1; a < nb; a++)
        gauche = std::min(gauche, tetes[a].x);
    TamponAccord<float, 128> paires((size_t)(2 * nb));
    for (int32_t a = 0; a < nb; a++) {
        const Boolean avec = tetes[a].alteration != kCodeSansAlteration;
        // An accidental stands left of every head of the chord: the head
        // moved to the other side of the stem (a second) would otherwise
        // have its accidental over the heads beside it.
        const float largeur = (*portee)->largeurTeteFenetre * (float)tetes[a].echelle / 100.0f;
        paires[(size_t)(2 * a)] = avec ? std::min(tetes[a].xAlteration - gauche, -std::floor(largeur)) : 0;
        paires[(size_t)(2 * a + 1)] = avec ? tetes[a].yAlteration : kPlace;
    }
    PlaceAlterationsEnColonnes(paires.data(), nb, m.s);
    for (int32_t a = 0; a < nb; a++)
        if (tetes[a].alteration != kCodeSansAlteration)
            tetes[a].xAlteration = paires[(size_t)(2 * a)] + gauche;
}

// The dots and accidentals of all heads, drawn from the head records.
void DessinePointsAlterationsAccord(MesureAccord &m)
{
    const ArgumentsAccord &arg = m.a;
    PorteeHdl portee = arg.portee;
    const int16_t taille = m.taille;
    const FicheTeteNote *tetes = Tetes();
    const int32_t nb = NbTetesAccord;
    const ReglagesGraphiques &g = Reglages();
    const int32_t pourcentPoints = g.ReglagesSymboles[5] ? g.ReglagesSymboles[5] : 100;
    const float u = m.echelleSymboles / 6.0f;
    auto pas = [&](float k) { return (float)EchelleResolution((int32_t)(k * u)); };
    for (int32_t a = 0; a < nb; a++) {
        const FicheTeteNote &h = tetes[a];
        RGBForeColor(&h.couleur);
        SelectPoliceMusique(portee, (int16_t)(taille * h.echelle / 100));
        if (h.points > 0) {
            float xp = h.xPoints;
            if (!arg.precedentLie && !m.resultat && arg.passeSens == 0 && h.dureeNotee < 40320 &&
                !(m.debutLien && arg.passeCouche == 1) &&
                (arg.listeEtrangere || !MemeNoteEnTeteDeGroupe(portee, m.elementsTetes[(size_t)a], arg.t)))
                xp += U(g.ReglagesSymboles[3]) / 3.0f;
            if (pourcentPoints != 100)
                SelectPoliceMusique(portee, (int16_t)(taille * pourcentPoints * h.echelle / 10000));
            const float yp = h.yPoints + U(g.ReglagesSymboles[4]) / 6.0f;
            FMoveTo(xp, yp);
            const Point pen = {(int16_t)Arrondi(yp), (int16_t)Arrondi(xp)};
            SetPositionPointsElement(m.elementsTetes[(size_t)a], pen);
            for (uint16_t d = 0; d < h.points; d++) {
                DessineSymboleMusique(kGlyphePoint);
                FMove(U(g.ReglagesSymboles[2]) / 6.0f, 0);
            }
            SelectPoliceMusique(portee, (int16_t)(taille * h.echelle / 100));
        }
        if (h.alteration != kCodeSansAlteration) {
            FMoveTo(h.xAlteration - (float)h.decalageAlteration, h.yAlteration);
            if (h.alterationParentheses) {
                FMove(pas(h.becarreAvant ? -14 : -8), pas(6));
                DessineSymboleMusique(kGlypheParentheseOuvrante);
                FMove(pas(h.becarreAvant ? 6 : 0), pas(-6));
            }
            if (h.becarreAvant) {
                FMove(pas(-6), 0);
                DessineSymboleMusique(kGlypheBecarre);
                FMove(pas(1), 0);
            }
            switch (h.alteration) {
            case 0: DessineSymboleMusique(kGlypheBecarre); break;
            case 1: DessineSymboleMusique(kGlypheDiese); break;
            case 3: DessineSymboleMusique(kGlypheBemol); break;
            case 4: DessineSymboleMusique(kGlypheDoubleDiese); break;
            case 5:
                FMove(pas(-1), 0);
                DessineSymboleMusique(kGlypheDoubleBemol);
                break;
            default: break;
            }
            if (h.alterationParentheses) {
                FMove(0, pas(6));
                DessineSymboleMusique(kGlypheParentheseFermante);
            }
        }
    }
    SelectPoliceMusique(portee, taille);
    AppliqueCouleurPortee(portee);
}

// The chord's last chain bit put back and the index past the chord.
Boolean TermineAccord(const MesureAccord &m, Boolean r)
{
    if (m.chaineCoupee)
        m.a.elements[m.dernier].drapeaux |= kDrapeauAccord;
    *m.a.index = m.dernier + 1;
    return r;
}

Boolean DessineAccord(const ArgumentsAccord &arg)
{
    if (!arg.portee || !arg.elements || !arg.index || *arg.index >= arg.fin || *arg.index < 0)
        return false;
    MesureAccord m(arg);
    m.i0 = *arg.index;
    NbTetesAccord = 0;
    if (!arg.precedentLie)
        MinCrochetsGroupe = 99;
    MesureContexteMesure(m);
    Boolean special = false;
    if (EtapeSpecialeAccord(m, &special))
        return special;
    MesureEtendueAccord(m);
    if (!DansPasseAccord(m))
        return TermineAccord(m, m.unLie ? false : m.resultat);
    MesureDonneesAccord(m);
    PlaceMorceauxAccord(m);
    PlacePointsAccord(m);
    PlaceAlterationsAccord(m);
    if (arg.dessine)
        DessinePointsAlterationsAccord(m);
    return TermineAccord(m, m.resultat);
}

} // namespace

Boolean DessineAccordPortee(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t *index,
                            int32_t fin, uint32_t t, int16_t mesure, uint8_t dessine, uint8_t passeSens,
                            uint8_t passeCouche, uint8_t decale, ProcYNote position, int16_t attributs,
                            uint8_t listeEtrangere, uint8_t precedentLie, Handle rects, uint8_t tablature)
{
    return DessineAccord({portee, x, xMesure, elements, index, fin, t, mesure, dessine, passeSens, passeCouche, decale,
                          position, attributs, listeEtrangere, precedentLie, rects, tablature});
}

// Staff content -------------------------------------------------------------------

int32_t DessineContenuPortee(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t premier,
                             int32_t fin, int16_t mesure, uint8_t dessine, uint8_t passeSens, uint8_t passeCouche,
                             uint8_t sourceY, int16_t attributs, int32_t sensTablature, TablaturePorteeHdl tablature)
{
    if (!portee || !elements || premier >= fin)
        return premier;
    PartitionHdl partition = (*portee)->partition;
    if (partition)
        GetTabEltMesureVue(partition);
    SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
    if (!AlloueFileHampes())
        return fin;
    VideFileHampes();
    const Boolean propre = (*portee)->elements && elements == (EltPortee *)*(*portee)->elements;
    uint32_t temps = propre ? GetTempsElement(portee, premier) : (partition ? GetDebutMesure(partition, mesure) : 0);
    ProcYNote position = sourceY ? (*portee)->procs.GetYNote : GetYElementTablature;

    float xCourant = (float)x, xReference = (float)x;
    int32_t ticks = 0, xBarre = xMesure, barre = mesure;
    int32_t i = premier;
    Boolean lie = false;
    for (;;) {
        lie = DessineAccordPortee(portee, (int16_t)Arrondi(xCourant), (int16_t)xBarre, elements, &i, fin, temps,
                                  (int16_t)barre, dessine, passeSens, passeCouche, 0, position, attributs,
                                  !propre, lie, nullptr, tablature != nullptr);
        const EltPortee &e = elements[i - 1];
        int32_t d = (int32_t)e.duree;
        if (!(e.drapeaux & kDrapeauAccord) && d != 0 && partition && barre >= 0) {
            while (barre < kNbMaxMesures) {
                const uint32_t debutSuivante = GetDebutMesure(partition, barre + 1);
                const int32_t resteBarre = debutSuivante > temps ? (int32_t)(debutSuivante - temps) : 0;
                if (d >= resteBarre) {
                    ticks += resteBarre;
                    d -= resteBarre;
                    temps = GetDebutMesure(partition, barre + 1);
                    if (xBarre != kPasDeXMesure)
                        xBarre += GetPositionMesure(partition, barre + 1) - GetPositionMesure(partition, barre);
                    xReference += (float)(TicksToLargeurMesure(partition, ticks, (int16_t)barre) +
                                          GetEspaceFinMesure(partition, (int16_t)barre) +
                                          GetDebutNotesMesure(partition, barre + 1));
                    barre++;
                    ticks = 0;
                    if (d == 0) {
                        xCourant = xReference;
                        break;
                    }
                } else {
                    ticks += d;
                    temps += (uint32_t)d;
                    xCourant = xReference + (float)TicksToLargeurMesure(partition, ticks, (int16_t)barre);
                    break;
                }
            }
        } else if (!(e.drapeaux & kDrapeauAccord) && d != 0) {
            temps += (uint32_t)d;
        }
        // A tuplet whose beams break still goes on with the next chord of
        // its group, so that the group gets one bracket and one number.
        if ((!lie && !NoletContinueSansBarre(&e)) || i >= fin)
            break;
    }
    PrepareBarresPortee(portee);

    TablaturePortee *tab = tablature ? *tablature : nullptr;
    if (!tablature || sensTablature == 0) {
        if (passeCouche == 0) {
            for (int32_t a = 0; a < NbFichesHampes;) {
                int32_t b = a;
                while (b + 1 < NbFichesHampes && (FileHampes[b].lieSuivant || FileHampes[b].groupeContinue))
                    b++;
                DessineGroupeHampes(portee, a, b, 1, tab);
                a = b + 1;
            }
        } else {
            for (int32_t a = 0; a < NbFichesHampes; a++)
                if ((FileHampes[a].debutLien || FileHampes[a].finLien) && FileHampes[a].suiteLien)
                    DessineGroupeHampes(portee, a, a, 1, tab);
        }
    } else {
        const float sLigne = (*portee)->interligneFenetre;
        float y0 = (float)(*portee)->bornes.top + (float)(*portee)->espacementFenetre;
        if (sensTablature < 0)
            y0 += (float)(tab ? tab->hauteurResolution : 0);
        for (int32_t a = 0; a < NbFichesHampes; a++) {
            FicheHampe &f = FileHampes[a];
            f.haut = sensTablature > 0 ? y0 - 4 * sLigne : y0 + sLigne;
            f.bas = sensTablature > 0 ? y0 - sLigne : y0 + 4 * sLigne;
            f.versBas = sensTablature < 0;
        }
        const ReglagesGraphiques &g = Reglages();
        const int32_t pourcent = g.ReglagesSymboles[5] ? g.ReglagesSymboles[5] : 100;
        for (int32_t a = 0; a < NbFichesHampes;) {
            int32_t b = a;
            while (b + 1 < NbFichesHampes && FileHampes[b].lieSuivant)
                b++;
            DessineGroupeHampes(portee, a, b, 1, tab);
            for (int32_t k = a; k <= b; k++) {
                const FicheHampe &f = FileHampes[k];
                const EltPortee *e = f.element;
                if (!e || e->hauteur < -1 || (e->hauteur == kHauteurSilence && (*portee)->cacheSilences))
                    continue;
                FigureNote fig;
                const Nolet n = NoletElement(e);
                CalculeFigureNote((int32_t)e->duree, (int32_t)e->duree, nullptr, &n, &fig, e->hauteur);
                if (fig.points <= 0)
                    continue;
                const float xp = f.x + f.decalageX + U(NbFichesHampes == 1 ? 12 : 2);
                const float yp = sensTablature > 0 ? y0 - sLigne : y0 + sLigne;
                const int16_t taille = (int16_t)(*portee)->taillePortee;
                if (pourcent != 100)
                    SelectPoliceMusique(portee, (int16_t)(taille * pourcent / 100));
                FMoveTo(xp, yp);
                for (int16_t p = 0; p < fig.points; p++) {
                    DessineSymboleMusique(kGlyphePoint);
                    FMove(U(g.ReglagesSymboles[0]) / 6.0f, 0);
                }
                SelectPoliceMusique(portee, taille);
            }
            a = b + 1;
        }
    }
    ReleaseTetes();
    return i;
}

namespace {

const EntreeNolet *EntreesNolets(void) { return ListeNolets ? (const EntreeNolet *)*ListeNolets : nullptr; }

uint32_t DebutNolet(const EntreeNolet &e) { return e.fiche.element ? e.fiche.element->debut : 0; }
uint32_t FinNolet(const EntreeNolet &e)
{
    return e.fiche.element ? e.fiche.element->debut + e.fiche.element->duree : 0;
}

int CompareNolets(const void *a, const void *b)
{
    const uint32_t ta = DebutNolet(*(const EntreeNolet *)a), tb = DebutNolet(*(const EntreeNolet *)b);
    return ta < tb ? -1 : ta > tb ? 1 : 0;
}

// Joins the tuplet entries that the passes collected: a run whose last
// chord goes on into a chord drawn in another pass takes that chord in.
void JoinsNolets(void)
{
    EntreeNolet *v = (EntreeNolet *)*ListeNolets;
    const int32_t n = NbNolets;
    for (Boolean joint = true; joint;) {
        joint = false;
        for (int32_t i = 0; i < n - 1 && !joint; i++) {
            if (!v[i].fiche.groupeContinue)
                continue;
            const uint32_t finI = FinNolet(v[i]);
            int32_t j = -1;
            for (int32_t k = i + 1; k < n && j < 0; k++)
                if (!v[k].pris && DebutNolet(v[k]) == finI)
                    j = k;
            if (j < 0)
                continue;
            if (j == i + 1 && !v[j].premier && v[j].fiche.versBas == v[i].fiche.versBas)
                continue;
            EntreeNolet suite = v[j];
            memmove(&v[i + 2], &v[i + 1], (size_t)(j - i - 1) * sizeof *v);
            suite.pris = 1;
            if (suite.premier) {
                suite.fiche.decalageX = (float)suite.largeurTete;
                suite.premier = 0;
            }
            if (suite.fiche.versBas != v[i].fiche.versBas && v[i].cote == 0) {
                const float longueur = suite.fiche.bas - suite.fiche.haut;
                if (suite.fiche.versBas) {
                    suite.fiche.haut -= longueur;
                    suite.fiche.bas -= longueur;
                } else {
                    suite.fiche.haut += longueur;
                    suite.fiche.bas += longueur;
                }
            }
            suite.fiche.versBas = v[i].fiche.versBas;
            suite.cote = v[i].cote;
            suite.lie = 1;
            v[i + 1] = suite;
            joint = true;
        }
    }
}

} // namespace

int32_t DessineElementsPortee(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t premier,
                              int32_t fin, int16_t mesure, uint8_t dessine, int16_t attributs, uint8_t,
                              int32_t sensTablature, TablaturePorteeHdl tablature)
{
    static const uint8_t kPasses[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    int32_t garde = premier;
    for (int p = 0; p < 4; p++) {
        const int32_t r = DessineContenuPortee(portee, x, xMesure, elements, premier, fin, mesure, dessine,
                                               kPasses[p][0], kPasses[p][1], 1, attributs, sensTablature, tablature);
        if (p == 1)
            garde = r;
    }
    if (!ListeNolets)
        return garde;
    if (NbNolets > 1) {
        qsort(*ListeNolets, (size_t)NbNolets, sizeof(EntreeNolet), CompareNolets);
        JoinsNolets();
    }
    // A bracket and number over high stems or under low ones leave the
    // staff's band: above and below they are clipped to the clip the
    // staff's caller set, as arcs are.
    RgnHandle clip = NewRgn();
    RgnHandle appelant = GetClipAppelantPortee();
    if (clip && appelant) {
        GetClip(clip);
        Rect boite = (*clip)->rgnBBox;
        const Rect a = (*appelant)->rgnBBox;
        boite.top = std::min(boite.top, a.top);
        boite.bottom = std::max(boite.bottom, a.bottom);
        if (RgnHandle large = NewRgn()) {
            RectRgn(large, &boite);
            SectRgn(large, appelant, large);
            SetClip(large);
            DisposeRgn(large);
        }
    }
    // The stem queue holds 256 records: a longer run is drawn in chunks,
    // each with its own number and bracket.
    if (portee && AlloueFileHampes()) {
        for (int32_t a = 0; a < NbNolets;) {
            int32_t b = a + 1;
            while (b < NbNolets && !EntreesNolets()[b].premier)
                b++;
            for (int32_t c = a; c < b; c += kNbFichesHampes) {
                const int32_t m = std::min<int32_t>(b - c, kNbFichesHampes);
                const EntreeNolet *v = EntreesNolets();
                for (int32_t k = 0; k < m; k++)
                    FileHampes[k] = v[c + k].fiche;
                NbFichesHampes = (int16_t)m;
                DessineNoletHampes(v[c].lie, (float)v[c].largeurTete, 0, m - 1, v[c].cote,
                                   (float)v[c].decalageCrochet);
            }
            a = b;
        }
        VideFileHampes();
    }
    if (clip) {
        if (appelant)
            SetClip(clip);
        DisposeRgn(clip);
    }
    LibereListeNolets();
    return garde;
}

void DessineRythmeTablature(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, int32_t premier,
                            int32_t fin, int16_t mesure)
{
    if (!portee)
        return;
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    if (!tablature || (*portee)->type == kPorteeTablature)
        return;
    const uint8_t options = (*tablature)->options;
    if (!(options & 1))
        return;
    const int32_t sens = !(options & 4) ? 0 : (options & 8) ? -1 : 1;
    for (uint8_t passe = 0; passe < 2; passe++)
        DessineContenuPortee(portee, x, xMesure, elements, premier, fin, mesure, 0, passe, 0, 0, -1, sens,
                             tablature);
}

int32_t DessineObjetStandard(PorteeHdl portee, int16_t x, int16_t xMesure, EltPortee *elements, uint32_t,
                             int32_t i, int32_t n, int16_t mesure, int16_t attributs, uint8_t drapeau1, uint8_t)
{
    return DessineElementsPortee(portee, x, xMesure, elements, i, n, mesure, 1, attributs, drapeau1, 0, nullptr);
}

// Attachments and grace notes ------------------------------------------------------

void DessineAttachesElement(PorteeHdl portee, uint32_t t, int16_t x, int16_t xMesure, uint8_t alteration, int16_t y,
                            int32_t i, EltPortee *element, uint8_t tablature, int16_t attributs, uint8_t marques,
                            uint8_t liaisons)
{
    if (!portee || !element || attributs < 0)
        return;
    Boolean routine = false;
    if (tablature) {
        // Tablature families have no grace-note routine of their own yet.
        if (!liaisons) {
            if (marques)
                DessineMarquesElement(portee, i, element, tablature, attributs, x, y);
            return;
        }
    } else {
        DessinePetitesNotesElement(portee, t, x, alteration, y, i, element, attributs, nullptr, 0);
    }
    if (liaisons || routine)
        DessineLiaisonsElement(portee, xMesure, i, element, tablature, attributs);
    if (marques)
        DessineMarquesElement(portee, i, element, tablature, attributs, x, y);
}

int32_t DessinePetitesNotesElement(PorteeHdl portee, uint32_t t, int16_t x, uint8_t alteration, int16_t y,
                                   int32_t i, EltPortee *element, int16_t attributs, const Point *point,
                                   uint8_t modeClic)
{
    if (!portee || !element || element->octet5 == 0 || (int16_t)element->attributs < 0 || attributs < 0)
        return -1;
    PetitesNotesAttributs bloc;
    if (!GetPetitesNotesAttributs(portee, attributs, &bloc) || bloc.cachees || !bloc.notes[0].presente)
        return -1;
    const PetitesNotesAttributs *notes = &bloc;
    PetiteNoteGroupe avant[16], apres[16];
    int32_t nAvant = 0, nApres = 0;
    for (int32_t k = 0; k < 16 && notes->notes[k].presente; k++) {
        const PetiteNoteAttributs &p = notes->notes[k];
        PetiteNoteGroupe g;
        memset(&g, 0, sizeof g);
        g.numero = (uint16_t)k;
        g.hauteur = (uint16_t)(element->hauteur + p.decalageHauteur);
        g.decalageDuree = p.decalageDuree;
        g.orthographe = p.orthographe;
        g.accord = p.accord;
        g.drapeaux = p.source2;
        g.couleur = (uint16_t)CouleurIndexElement(element);
        if (p.apres)
            apres[nApres++] = g;
        else
            avant[nAvant++] = g;
    }
    PartitionHdl partition = (*portee)->partition;
    const int16_t espacement = GetEspacementPetitesNotes(partition);
    const float x0 = (float)x - (alteration ? U(6) : 0);
    int32_t resultat = -1;
    if (nAvant > 0) {
        sTempsPetitesNotes = t;
        const int16_t xs = (int16_t)Arrondi(x0 + U(notes->decalage));
        CalculeAlterationsElement(portee, i, 0);
        DessineGroupePetitesNotes(portee, t, notes, xs, element, xs, y, avant, nAvant, 0, 0, nullptr, 0, 0,
                                  espacement);
        const float largeur = HampeXMax - HampeXMin;
        CalculeAlterationsElement(portee, i, 0);
        resultat = DessineGroupePetitesNotes(portee, t, notes, (int16_t)Arrondi((float)xs - largeur), element,
                                             (int16_t)Arrondi((float)xs - U(1)), y, avant, nAvant, 0, 1, point,
                                             modeClic, 1, espacement);
        if (resultat >= 0 || nApres == 0)
            return resultat;
    }
    if (nApres > 0) {
        sTempsPetitesNotes = t + 1;
        const float x1 = x0 +
                         (partition ? (float)(GetPositionTemps(partition, t + element->duree - 2) -
                                              GetPositionTemps(partition, t))
                                    : 0.0f) +
                         U(notes->decalage);
        const int16_t x2 = (int16_t)Arrondi((float)x + (*portee)->largeurTeteFenetre + U(1));
        CalculeAlterationsElement(portee, i, 2);
        DessineGroupePetitesNotes(portee, t, notes, (int16_t)Arrondi(x1), element, x2, y, apres, nApres, 1, 0,
                                  nullptr, 0, 0, espacement);
        const float largeur = HampeXMax - HampeXMin;
        resultat = DessineGroupePetitesNotes(portee, t, notes, (int16_t)Arrondi(x1 - U(2) - largeur), element, x2, y,
                                             apres, nApres, 1, 1, point, modeClic, 1, espacement);
    }
    return resultat;
}

// The grace notes' position routine: a single note read at the group's time.
static int32_t PositionPetiteNote(PorteeHdl portee, uint32_t, int32_t i, EltPortee *element, uint8_t *sortie)
{
    return GetYElementPetiteNote(portee, sTempsPetitesNotes, i, element, sortie);
}

int32_t DessineGroupePetitesNotes(PorteeHdl portee, uint32_t t, const PetitesNotesAttributs *notes, int16_t x,
                                  EltPortee *principal, int16_t x2, int16_t y, PetiteNoteGroupe *groupe, int32_t n,
                                  uint8_t apres, uint8_t passe, const Point *point, uint8_t modeClic,
                                  uint8_t garderX, int16_t espacement)
{
    if (!portee || !notes || !principal || !groupe || n <= 0)
        return -1;
    (void)t;
    (void)y;
    DessinPetitesNotes = 1;
    float xDepart = (float)x;
    if (passe)
        xDepart -= (apres || notes->hampesBas) ? U(2) : U(4);
    ReinitBoiteHampes();

    // Save the shared drawing state.
    const int16_t nbFiches = NbFichesHampes;
    Ptr copieFile = nullptr;
    if (FileHampes && nbFiches > 0) {
        copieFile = NewPtrMem((Size)(nbFiches * (int32_t)sizeof(FicheHampe)), kTagCopieFile);
        if (!copieFile) {
            DessinPetitesNotes = 0;
            return -1;
        }
        memcpy(copieFile, FileHampes, (size_t)nbFiches * sizeof(FicheHampe));
    }
    Handle copieTetes = nullptr;
    const int16_t nbTetes = NbTetesAccord, capaciteTetes = CapaciteTetesAccord;
    if (TetesAccord) {
        copieTetes = NewHandleMem(GetTailleHandle(TetesAccord), kTagCopieTetes);
        if (copieTetes)
            memcpy(*copieTetes, *TetesAccord, (size_t)GetTailleHandle(TetesAccord));
    }
    DisposeHandleMem(TetesAccord);
    TetesAccord = nullptr;
    NbTetesAccord = CapaciteTetesAccord = 0;
    const uint8_t modeAvant = GetModePetitesNotes();
    // Measuring and hit testing go to the scratch port: the stem layout
    // they need marks undrawn stems, which must not reach the caller's port.
    const uint8_t dessine = point ? 0 : passe;
    const GrafPtr portAvant = dessine ? nullptr : GetPortMesure();
    auto restaure = [&](int32_t r) {
        if (!dessine)
            _SetPort(portAvant);
        ReleaseTetes();
        TetesAccord = copieTetes;
        NbTetesAccord = copieTetes ? nbTetes : 0;
        CapaciteTetesAccord = copieTetes ? capaciteTetes : 0;
        if (AlloueFileHampes()) {
            if (copieFile)
                memcpy(FileHampes, copieFile, (size_t)nbFiches * sizeof(FicheHampe));
            NbFichesHampes = nbFiches;
        }
        DisposePtrMem(copieFile);
        SelectPoliceMusique(portee, (int16_t)(*portee)->taillePortee);
        DessinPetitesNotes = 0;
        SetModePetitesNotes(modeAvant);
        PrepareBarresPortee(portee);
        return r;
    };

    // Temporary elements.
    EltPortee *temp = (EltPortee *)NewPtrMemClear((Size)(n * (int32_t)sizeof(EltPortee)), kTagElementsPetitesNotes);
    if (!temp)
        return restaure(-1);
    const int32_t taille = Reglages().ReglagesNotes[0] ? Reglages().ReglagesNotes[0] : 60;
    const int32_t duree = MulDivArrondi(kDureePetiteNote, notes->uniteDuree ? notes->uniteDuree : 32, 64);
    for (int32_t k = 0; k < n; k++) {
        EltPortee &e = temp[k];
        const uint16_t h = groupe[k].hauteur;
        InitElement(&e, (int8_t)(h > 127 ? 127 : h), (uint32_t)duree);
        if (groupe[k].decalageDuree > 0)
            e.duree = (uint32_t)(duree >> std::min<int16_t>(groupe[k].decalageDuree, 16));
        if (e.duree == 0)
            e.duree = 1;
        if (notes->hampesBas)
            e.drapeaux |= kDrapeauHampeBas;
        e.octets1[1] = (uint8_t)groupe[k].couleur;
        e.octet5 = (uint8_t)std::min<int32_t>(255, EchelleElement(principal) * taille / 100);
        if (k < n - 1 && e.duree < (uint32_t)kDureePetiteNote)
            e.drapeaux |= kDrapeauLie;
        e.orthographe = groupe[k].orthographe;
        if (groupe[k].accord & 1)
            e.drapeaux |= kDrapeauAccord;
        if (groupe[k].drapeaux & 1)
            e.drapeaux2 |= 0x20;
    }
    // A chained note keeps its chord's duration and direction.
    for (int32_t k = n - 1; k > 0; k--)
        if (temp[k - 1].drapeaux & kDrapeauAccord) {
            temp[k - 1].duree = temp[k].duree;
            temp[k - 1].drapeaux = (uint8_t)((temp[k - 1].drapeaux & ~kDrapeauLie) | (temp[k].drapeaux & kDrapeauLie));
        }
    SetModePetitesNotes(1);

    AlloueFileHampes();
    VideFileHampes();
    Handle rects = nullptr;
    if (point) {
        rects = NewHandleMem(0, kTagRectsPetitesNotes);
    }
    float xMaxHampe = -999999.0f;
    int32_t groupes = 0, touche = -1; // grace chords drawn
    Boolean lie = false;
    for (int32_t i = 0; i < n;) {
        const int32_t debut = i;
        const uint8_t sens = BitHampe(&temp[i]);
        float xa = xDepart;
        if (garderX)
            xa = xDepart + (float)groupe[i].xGroupe;
        else if (i > 0)
            xa = xMaxHampe + U(espacement + 1);
        if (!garderX) {
            const float xMaxAvant = HampeXMax;
            const int16_t nbAvant = NbFichesHampes;
            int32_t j = i;
            DessineAccordPortee(portee, (int16_t)Arrondi(xa), kPasDeXMesure, temp, &j, n, 0, -1, 0, sens, 0, 1,
                                PositionPetiteNote, -1, 1, lie, nullptr, 0);
            NbFichesHampes = nbAvant;
            HampeXMax = std::max(xMaxAvant, xa);
        }
        const int32_t nRects = rects ? (int32_t)(GetTailleHandle(rects) / (Size)sizeof(Rect)) : 0;
        lie = DessineAccordPortee(portee, (int16_t)Arrondi(xa), kPasDeXMesure, temp, &i, n, 0, -1, dessine, sens, 0,
                                  0, PositionPetiteNote, -1, 1, lie, rects, 0);
        groupes++;
        for (int32_t k = debut; k < i; k++) {
            if (!garderX)
                groupe[k].xGroupe = (uint16_t)std::max(0, Arrondi(xa - xDepart));
            if (rects && point && touche < 0) {
                const int32_t r = nRects + (k - debut);
                if ((int32_t)(GetTailleHandle(rects) / (Size)sizeof(Rect)) > r) {
                    const Rect rc = ((const Rect *)*rects)[r];
                    if (modeClic ? (point->h >= rc.left && point->h < rc.right) : _PtInRect(*point, &rc))
                        touche = groupe[k].numero;
                }
            }
        }
        xMaxHampe = std::max(xMaxHampe, HampeXMax);
    }

    const int16_t b1 = (int8_t)(*portee)->espacements[1], b2 = (int8_t)(*portee)->espacements[2];
    EpaisseurBarres = (int16_t)std::max(1, b1 / 2);
    EcartBarres = (int16_t)std::max(1, b2 / 2);
    const Boolean bas = notes->hampesBas != 0;
    if (n >= 2 && notes->barrees && NbFichesHampes > 0) {
        float haut = 999999.0f, basMax = -999999.0f;
        for (int32_t k = 0; k < NbFichesHampes; k++) {
            haut = std::min(haut, FileHampes[k].haut);
            basMax = std::max(basMax, FileHampes[k].bas);
        }
        for (int32_t k = 0; k < NbFichesHampes; k++) {
            if (bas)
                FileHampes[k].bas = basMax;
            else
                FileHampes[k].haut = haut;
        }
    }
    float hautHampes = 999999.0f, basHampes = -999999.0f;
    for (int32_t k = 0; k < NbFichesHampes; k++) {
        hautHampes = std::min(hautHampes, FileHampes[k].haut);
        basHampes = std::max(basHampes, FileHampes[k].bas);
    }
    for (int32_t a = 0; a < NbFichesHampes;) {
        int32_t b = a;
        while (b + 1 < NbFichesHampes && FileHampes[b].lieSuivant)
            b++;
        DessineGroupeHampes(portee, a, b, dessine, nullptr);
        a = b + 1;
    }
    const float s = (*portee)->interligneFenetre;
    const float tete = (*portee)->largeurTeteFenetre * (float)taille / 100.0f;
    if (dessine && groupes == 1 && notes->barre && NbFichesHampes > 0) {
        // The slash rises to the right across the stem, over the flag's
        // end near the stem's tip (up stems) or its foot (down stems).
        const float trait = std::max(1.0f, 0.1f * s);
        FPenSize(trait, trait);
        // Its right end stays within the flag's reach, clear of the
        // note after it.
        if (!bas) {
            FMoveTo(HampeXMax - 0.9f * tete, hautHampes + 1.4f * s);
            FLineTo(HampeXMax + 0.55f * tete, hautHampes + 0.5f * s);
        } else {
            FMoveTo(HampeXMax - 0.9f * tete, basHampes - 0.3f * s);
            FLineTo(HampeXMax + 0.55f * tete, basHampes - 1.2f * s);
        }
        FPenSize(1, 1);
    }
    if (dessine && notes->liaisonNote && HampeXMax > 0 && NbFichesHampes > 0) {
        const float xm = (HampeXMin + HampeXMax) / 2.0f;
        const float xf = apres ? xm : (float)x2;
        const float xd = apres ? (float)x2 : xm;
        const float yd = bas ? hautHampes - s / 2.0f : basHampes + s / 2.0f;
        const float sens = bas ? -1.0f : 1.0f;
        DessineArcLiaison(0, (int16_t)Arrondi(xd), (int16_t)Arrondi(yd), (int16_t)Arrondi(xf), (int16_t)Arrondi(yd),
                          (int16_t)Arrondi((xd + xf) / 2.0f), (int16_t)Arrondi(yd + sens * s / 2.0f),
                          (int16_t)EchelleResolution(Reglages().ReglagesNotes[5] ? Reglages().ReglagesNotes[5] : 6),
                          1.0f);
    }
    DisposeHandleMem(rects);
    DisposePtrMem((Ptr)temp);
    return restaure(touche);
}

// Staff segments ------------------------------------------------------------------

// The grey of a scrolled view's header (colour table number).
enum { kCouleurEntetePortee = 250 };
static const RGBColor kNoirSegment = {0, 0, 0};

static int32_t XFenetreMesure(PartitionHdl partition, int32_t mesure, int32_t origine, int32_t xs)
{
    return GetPositionMesure(partition, mesure) + origine - xs;
}

static Boolean RectsSeCoupent(const Rect &a, const Rect &b)
{
    Rect c;
    return SectRect(&a, &b, &c);
}

// An element that ends at or before tb is still drawn when what starts at
// it reaches into the segment: a slur to an element ending after tb, else
// a beam to a note ending after tb, or a second-layer link to an element
// starting at or after tb.
static Boolean AtteintSegment(PorteeHdl portee, const EltPortee *elements, int32_t i, int32_t n, uint32_t t,
                              uint32_t tb)
{
    // The end of the link of that kind starting at i, when it lies on this
    // staff.
    auto fin = [&](int16_t genre) {
        PorteeHdl autre = nullptr;
        const uint32_t lien = GetNumeroLienDebut(portee, i, &autre, genre);
        const int32_t k = lien && autre == portee ? ChercheFinLien(portee, lien, portee, genre) : -1;
        return k >= 0 && k < n ? k : -1;
    };
    if (GetNumeroLienDebut(portee, i, nullptr, kLienArc)) {
        const int32_t k = fin(kLienArc);
        if (k >= 0 && GetTempsElement(portee, k) + elements[k].duree > tb)
            return true;
    } else if ((elements[i].drapeaux & kDrapeauLie) && i + 1 < n && elements[i + 1].hauteur >= 0) {
        const uint32_t suivant = (elements[i].drapeaux & kDrapeauAccord) ? t : t + elements[i].duree;
        if (suivant + elements[i + 1].duree > tb)
            return true;
    }
    const int32_t k = fin(kLienLigature);
    return k >= 0 && GetTempsElement(portee, k) >= tb;
}

int32_t StubDessineObjet(PorteeHdl, int16_t, int16_t, EltPortee *, uint32_t, int32_t i, int32_t, int16_t, int16_t,
                         uint8_t, uint8_t)
{
    return i + 1;
}

int32_t StubDessineTablature(PorteeHdl, int16_t, int16_t, int32_t, void *, int16_t) { return 0; }

// Where a staff's walk found the first element of a segment starting at tb:
// an element skipped there ends by tb and reaches no later, so it is
// skipped for any later segment too.
struct RepriseSegment {
    PorteeHdl portee;
    Handle elements;
    int32_t n;
    uint32_t tb;
    int32_t i;
    uint32_t t;
};
static int sParcoursActifs = 0;
static std::vector<RepriseSegment> sReprises;

ParcoursSegmentsPortees::ParcoursSegmentsPortees()
{
    if (sParcoursActifs++ == 0)
        sReprises.clear();
}

ParcoursSegmentsPortees::~ParcoursSegmentsPortees()
{
    if (--sParcoursActifs == 0)
        sReprises.clear();
}

// The staff's place in sReprises (an index: a segment drawn inside another
// may add places), or -1 when no walk is kept.
static int32_t RepriseDe(PorteeHdl portee)
{
    if (sParcoursActifs == 0)
        return -1;
    for (size_t k = 0; k < sReprises.size(); k++)
        if (sReprises[k].portee == portee)
            return (int32_t)k;
    sReprises.push_back({portee, nullptr, 0, 0, 0, 0});
    return (int32_t)sReprises.size() - 1;
}


// The clip the caller of the staff pass in progress set (null outside one).
static RgnHandle sClipAppelant = nullptr;

RgnHandle GetClipAppelantPortee(void) { return sClipAppelant; }

// The clip of a pass over objects that reach past the staff's band: the
// staff's rectangle grown to take them in, within the area asked and the
// caller's clip. The clip to put back after the pass, or null (the zone
// then stays the staff's).
static RgnHandle ElargitClipObjets(const Rect &rect, const Rect &limite, const Rect &etendue, const Rect &zone,
                                   const Rect *zoneDemandee, RgnHandle clipPrecedent, Rect *zoneObjets)
{
    *zoneObjets = zone;
    if (etendue.top >= limite.top && etendue.bottom <= limite.bottom)
        return nullptr;
    Rect large = rect;
    large.top = std::min(large.top, etendue.top);
    large.bottom = std::max(large.bottom, etendue.bottom);
    const Rect demande = zoneDemandee ? *zoneDemandee : large;
    RgnHandle r = NewRgn();
    RgnHandle clipPorte = r ? NewRgn() : nullptr;
    if (clipPorte && SectRect(&large, &demande, zoneObjets)) {
        GetClip(clipPorte);
        RectRgn(r, zoneObjets);
        if (clipPrecedent)
            SectRgn(r, clipPrecedent, r);
        SetClip(r);
    } else {
        *zoneObjets = zone;
        if (clipPorte)
            DisposeRgn(clipPorte);
        clipPorte = nullptr;
    }
    if (r)
        DisposeRgn(r);
    return clipPorte;
}

// One segment of a staff in passes over one record: where the segment
// stands (its zone, rectangle, header column, origin and first bar) is
// measured first; then the hidden bars' clip, the staff lines and header,
// the segment's clip and bar times, and the passes that draw from the
// record: the objects under the notes, the segment's opening, the elements
// with their bar starts, the bar starts left up to the right side, and the
// objects over the notes.
namespace {

struct SegmentPortee {
    PorteeHdl portee;
    const Rect *zoneDemandee;
    uint32_t t0, t1;
    int16_t premiereMesure;
    uint8_t entete, premiereBarre, colonneEntete, modePage, passe;
    PartitionHdl partition = nullptr;
    SDoc *doc = nullptr;
    int32_t nbMesures = 0;
    uint32_t mode = 0;
    TypePortee type{};
    ProcsTypePortee procs{};
    const uint8_t *couches = nullptr;
    Rect zone{}, rect{}, limite{};
    int32_t x = 0, hw = 0, origine = 0, premiere = 0, xs = 0;
    Boolean debutSysteme = false;
    int32_t mesureDebut = 0, mesureFin = 0;
    uint32_t tb = 0, te = 0;
    RgnHandle clipPrecedent = nullptr;
    // The bar-line flag: none at the first bar, the caller's at the
    // segment's first bar start, then always.
    uint8_t drapeauBarre = 0;
};

void MesureSegment(SegmentPortee &g)
{
    PorteeHdl portee = g.portee;
    PartitionHdl partition = g.partition;
    g.nbMesures = (*partition)->nbMesures;
    g.mode = GetModeAffichage(partition);
    g.type = (*portee)->type;
    g.zone = g.zoneDemandee ? *g.zoneDemandee : (*portee)->bornes;
    g.rect = (*portee)->bornes;
    g.x = g.rect.left;
    g.hw = g.colonneEntete ? (*partition)->largeurEnteteGauche : 0;
    g.origine = g.x + g.hw;
    // A segment that opens at its first bar's start (the score's start in
    // the normal view, a system's start in the page view) shows that bar
    // from its start x: its header room, where the staff's opening signs
    // stand, comes before the first note. The page view places its bar
    // lines, selections and hit tests from the same x.
    g.premiere = std::max<int32_t>(g.premiereMesure, 0);
    g.debutSysteme = (g.premiere < g.nbMesures || g.premiere == 0) && g.t0 == GetDebutMesure(partition, g.premiere) &&
                     GetMesureAuTemps(partition, g.t0) == g.premiere;
    g.xs = g.debutSysteme ? GetPositionMesure(partition, g.premiere) : GetPositionTemps(partition, g.t0);
    g.couches = (*portee)->couchesDessinees;
    g.mesureDebut = GetMesureAuTemps(partition, g.t0);
    g.mesureFin = GetMesureAuTemps(partition, g.t1);
    g.procs = (*portee)->procs;
    g.drapeauBarre = g.premiereBarre;
}

// Hidden bars: no staff lines and no header in their span. The clip to put
// back after the lines, or null.
RgnHandle CacheMesuresMasquees(const SegmentPortee &g)
{
    PartitionHdl partition = g.partition;
    const Rect &zone = g.zone, &rect = g.rect;
    RgnHandle clipAvant = nullptr;
    for (int32_t b = g.mesureDebut; b < g.mesureFin && b < g.nbMesures; b++) {
        if (IsMesureVisible(g.portee, (int16_t)b))
            continue;
        if (!clipAvant) {
            clipAvant = NewRgn();
            if (!clipAvant)
                break;
            GetClip(clipAvant);
        }
        int32_t gauche = XFenetreMesure(partition, b, g.origine, g.xs);
        int32_t droite = XFenetreMesure(partition, b + 1, g.origine, g.xs) + 1;
        if (b == g.mesureDebut)
            gauche = zone.left;
        if (b == g.mesureFin - 1)
            droite = zone.right + 1;
        RgnHandle cache = NewRgn(), clip = NewRgn();
        if (cache && clip) {
            _SetRectRgn(cache, (int16_t)std::max<int32_t>(gauche, -32767), rect.top,
                        (int16_t)std::min<int32_t>(droite, 32767), rect.bottom);
            GetClip(clip);
            DiffRgn(clip, cache, clip);
            SetClip(clip);
        }
        if (cache)
            DisposeRgn(cache);
        if (clip)
            DisposeRgn(clip);
    }
    return clipAvant;
}

// Staff lines and header; the segment's rectangle then starts past the
// header column where the header took it.
void DessineLignesEntete(SegmentPortee &g)
{
    PorteeHdl portee = g.portee;
    const ProcsTypePortee &procs = g.procs;
    const Rect &zone = g.zone;
    Rect &rect = g.rect;
    const int32_t x = g.x, hw = g.hw;
    const uint32_t t0 = g.t0;
    if (g.colonneEntete && !g.modePage) {
        const Rect colonne = {rect.top, (int16_t)x, rect.bottom, (int16_t)(x + hw)};
        if (RectsSeCoupent(colonne, zone)) {
            if (t0 == 0 && g.type != kPorteeGraphique) {
                Rect lignes = rect;
                lignes.left = (int16_t)(x + hw);
                if (procs.DessineLignes)
                    procs.DessineLignes(portee, &lignes, (int16_t)x, &zone, t0, 1);
                DessineNomPortee(portee, &zone, true, x, x + hw);
            } else {
                if (procs.DessineLignes)
                    procs.DessineLignes(portee, &rect, (int16_t)x, &zone, t0, 0);
                if (procs.DessineDebutPortee) {
                    RGBColor c;
                    CvtIndexEnRGB(kCouleurEntetePortee, &c);
                    RGBForeColor(&c);
                    // The header shows what holds just before the segment.
                    procs.DessineDebutPortee(portee, &rect, &zone, t0 >= 2 ? t0 - 2 : 0, g.entete);
                }
                rect.left = (int16_t)(x + hw);
                DessineNomPortee(portee, &zone, false, x, x + hw);
            }
        } else if (procs.DessineLignes) {
            if (t0 == 0) {
                Rect lignes = rect;
                lignes.left = (int16_t)(x + hw);
                procs.DessineLignes(portee, &lignes, (int16_t)x, &zone, t0, 1);
            } else {
                procs.DessineLignes(portee, &rect, (int16_t)x, &zone, t0, 0);
            }
        }
    } else if (g.colonneEntete) {
        if (t0 > 0)
            rect.left = (int16_t)(x + hw);
    } else if (!g.modePage && procs.DessineLignes) {
        procs.DessineLignes(portee, &rect, (int16_t)x, &zone, t0, 0);
    }
}

// The clip of the passes below: the staff's band (up to the jump marks'
// texts) inside the caller's clip, kept in g.clipPrecedent to put back;
// the zone cut to the band; the times of the bars the segment meets.
void ClipSegment(SegmentPortee &g)
{
    PartitionHdl partition = g.partition;
    g.clipPrecedent = NewRgn();
    if (g.clipPrecedent)
        GetClip(g.clipPrecedent);
    Rect &limite = g.limite;
    limite = g.rect;
    limite.top = std::max(limite.top, g.zone.top);
    limite.bottom = std::min(limite.bottom, g.zone.bottom);
    // The texts of jump marks stand above the staff's band: the clip goes
    // up to them, inside the clip the caller set.
    Rect coupe = limite;
    coupe.top = (int16_t)std::max<int32_t>(
        std::min<int32_t>(limite.top, GetHautTextesRenvoisPortee(partition, g.portee)), -32000);
    ClipRect(&coupe);
    if (g.clipPrecedent) {
        RgnHandle r = NewRgn();
        if (r) {
            GetClip(r);
            SectRgn(r, g.clipPrecedent, r);
            SetClip(r);
            DisposeRgn(r);
        }
    }
    if (!SectRect(&g.zone, &limite, &g.zone))
        g.zone = Rect{0, 0, 0, 0};
    g.tb = GetDebutMesure(partition, g.mesureDebut);
    g.te = GetDebutMesure(partition, GetMesureAuTemps(partition, g.t1 >= 3 ? g.t1 - 3 : 0) + 1) - 1;
}

// A pass over objects that may reach past the staff's band: clipped to the
// band grown to take in the extent `etendue` finds, within the area asked
// and the caller's clip; `dessine` draws within the zone it is given.
template <class Etendue, class Dessine>
void PasseObjetsDebordants(const SegmentPortee &g, Etendue etendue, Dessine dessine)
{
    Rect zoneObjets = g.zone, e;
    RgnHandle clipPorte = nullptr;
    if (etendue(&e))
        clipPorte = ElargitClipObjets(g.rect, g.limite, e, g.zone, g.zoneDemandee, g.clipPrecedent, &zoneObjets);
    dessine(&zoneObjets);
    if (clipPorte) {
        SetClip(clipPorte);
        DisposeRgn(clipPorte);
    }
}

// The graphic objects, dynamics and effects under the notes, the text line
// labels and the bar marks.
void DessineObjetsSousNotes(const SegmentPortee &g)
{
    PorteeHdl portee = g.portee;
    const uint8_t *couches = g.couches;
    const int32_t xs = g.xs;
    const uint32_t tb = g.tb, te = g.te;
    Rect zone = g.zone;
    if (couches[4])
        DessineObjetsGraphiquesPortee(portee, &zone, xs, tb, te, 0);
    if (couches[5])
        // Marks below or above the staff may reach past its band: clipped
        // as free texts.
        PasseObjetsDebordants(
            g, [&](Rect *e) { return EtendueDynamiquesPortee(portee, xs, (int32_t)tb, (int32_t)te, e); },
            [&](Rect *z) { DessineDynamiquesPortee(portee, z, xs, (int32_t)tb, (int32_t)te); });
    if (couches[6])
        DessineFXPortee(portee, &zone, xs, tb, te);
    // The labels stand where the staff's lines begin, whatever part of the
    // staff this pass redraws: their rectangles are what a click on them
    // is tested against.
    if (couches[0] || couches[1])
        DessineGuidesLignesTexte(portee, &zone, g.modePage ? g.x : g.origine);
    if (g.type != kPorteeParoles)
        DessineMarquesMesures(portee, &zone, xs, tb, te, g.mode == kVueNormale ? g.hw : 0);
}

void BarreMesureSegment(SegmentPortee &g, int32_t mesure, int32_t xm)
{
    if (g.procs.DessineBarreMesure)
        g.procs.DessineBarreMesure(g.portee, (int16_t)mesure, (int16_t)xm, g.rect.top,
                                   mesure == g.premiereMesure ? 0 : g.drapeauBarre, g.passe);
}

void DebutMesureSegment(SegmentPortee &g, int32_t mesure, int32_t xm)
{
    DessineMarqueurFinPage(g.doc, g.portee, (int16_t)mesure, (int16_t)xm);
    BarreMesureSegment(g, mesure, xm);
    g.drapeauBarre = 1;
}

// The line under the staff, the range, the opening signs of a system and
// the first bar's start.
void DessineOuvertureSegment(SegmentPortee &g)
{
    PorteeHdl portee = g.portee;
    PartitionHdl partition = g.partition;
    const int32_t b = g.mesureDebut;
    int32_t xb = XFenetreMesure(partition, b, g.origine, g.xs);
    if (Prefs.LigneSousPortees && OptionAffichageDocument(partition)) {
        RGBForeColor(&Prefs.CouleurLigneSousPortees);
        PenNormal();
        const Rect bornes = (*portee)->bornes;
        _MoveTo(bornes.left, (int16_t)(bornes.bottom - 1));
        _LineTo(bornes.right, (int16_t)(bornes.bottom - 1));
        RGBForeColor(&kNoirSegment);
    }
    if (b == 0 && ReglagesGraphiquesCourants.AfficheAmbitus) {
        const int32_t largeur = EchelleResolution(ReglagesGraphiquesCourants.ReglagesAmbitus[1]);
        if (!g.modePage)
            DessineAmbitus(partition, portee, (int16_t)(xb + largeur / 2));
        xb += largeur;
    }
    // The opening signs of a system: clef and key at every system start,
    // the time signature at the first (header flag). A bar whose own style
    // shows a clef or key change draws them itself at its start.
    if (g.debutSysteme && b == g.premiere && !g.modePage && g.procs.DessineDebutPortee && g.type != kPorteeGraphique &&
        !(GetStyleMesurePortee(portee, (int16_t)b) & (kStyleCle | kStyleTonalite))) {
        Rect debut = g.rect;
        debut.left = (int16_t)std::max<int32_t>(xb, -32767);
        const uint8_t chiffrage =
            g.entete && b == 0 && !(GetStyleMesurePortee(portee, (int16_t)b) & kStyleSignature) ? 1 : 0;
        AppliqueCouleurPortee(portee);
        g.procs.DessineDebutPortee(portee, &debut, &g.zone, g.t0, chiffrage);
    }
    if ((xb + GetLargeurMesure(partition, b) >= 0 || xb >= 0) && !g.modePage)
        DebutMesureSegment(g, b, xb);
}

// Elements, one group per slot-7 call, with the bar starts they pass. The
// bar the walk ended in (the segment's first when it drew none).
int32_t DessineElementsSegment(SegmentPortee &g)
{
    PorteeHdl portee = g.portee;
    PartitionHdl partition = g.partition;
    const ProcsTypePortee &procs = g.procs;
    const int32_t nbMesures = g.nbMesures, origine = g.origine, xs = g.xs;
    const uint32_t tb = g.tb, te = g.te;
    auto groupement = [&](int32_t mesure) { return GetGroupementMesureVue(partition, mesure); };
    int32_t b = g.mesureDebut;
    DebutMarquesAccordeon();
    const int32_t n = (*portee)->nbElements;
    if (n > 0 && (*portee)->elements) {
        EltPortee *dernier = (EltPortee *)*(*portee)->elements + (n - 1);
        uint32_t t = 0;
        int32_t i = 0;
        const int32_t reprise = RepriseDe(portee);
        if (reprise >= 0) {
            const RepriseSegment &r = sReprises[(size_t)reprise];
            if (r.elements == (*portee)->elements && r.n == n && r.tb <= tb) {
                i = r.i;
                t = r.t;
            }
        }
        Boolean premier = true;
        int32_t mesure = 0, dureeMesure = 0, decalage = 0, xMesure = 0;
        while (i < n && t < te) {
            EltPortee *elements = (EltPortee *)*(*portee)->elements;
            if (premier) {
                // A chord member ends with its own duration; only the time
                // advance stops at the chord's last member.
                const EltPortee &e = elements[i];
                const uint32_t finElement = t + e.duree;
                if (finElement <= tb && !AtteintSegment(portee, elements, i, n, t, tb)) {
                    if (!(e.drapeaux & kDrapeauAccord))
                        t = finElement;
                    i++;
                    continue;
                }
                premier = false;
                if (reprise >= 0 && (size_t)reprise < sReprises.size())
                    sReprises[(size_t)reprise] = RepriseSegment{portee, (*portee)->elements, n, tb, i, t};
                mesure = GetMesureAuTemps(partition, t);
                dureeMesure = GetDureeMesure(partition, (int16_t)mesure);
                decalage = (int32_t)(t - GetDebutMesure(partition, mesure));
                xMesure = XFenetreMesure(partition, mesure, origine, xs);
                if (dernier->drapeaux & kDrapeauAccord)
                    dernier->drapeaux &= (uint8_t)~kDrapeauAccord;
            }
            const int32_t xElement = GetPositionTemps(partition, t) + origine - xs;
            int32_t suivant = i + 1;
            if (mesure < nbMesures && groupement(mesure) == 0 && procs.DessineObjet)
                suivant = procs.DessineObjet(portee, (int16_t)xElement, (int16_t)xMesure, elements, t, i, n,
                                             (int16_t)mesure, -1, 0, 0);
            // A slot that does not move on would hold the walk forever.
            if (suivant <= i || suivant > n)
                suivant = i + 1;
            elements = (EltPortee *)*(*portee)->elements;
            DessineRythmeTablature(portee, (int16_t)xElement, (int16_t)xMesure, elements, i, suivant,
                                   (int16_t)mesure);
            for (int32_t k = i; k < suivant && t < te; k++) {
                const EltPortee &e = ((EltPortee *)*(*portee)->elements)[k];
                if (e.drapeaux & kDrapeauAccord)
                    continue;
                t += e.duree;
                decalage += (int32_t)e.duree;
                while (dureeMesure > 0 && decalage >= dureeMesure) {
                    decalage -= dureeMesure;
                    mesure++;
                    dureeMesure = GetDureeMesure(partition, (int16_t)mesure);
                    xMesure = XFenetreMesure(partition, mesure, origine, xs);
                    if (xMesure >= 0 && !g.modePage) {
                        // A bar merged into the one before has no start of
                        // its own.
                        DessineMarqueurFinPage(g.doc, portee, (int16_t)mesure, (int16_t)xMesure);
                        if (groupement(mesure) != 1)
                            BarreMesureSegment(g, mesure, xMesure);
                        g.drapeauBarre = 1;
                    }
                }
            }
            i = suivant;
        }
        if (!premier)
            b = mesure;
    }
    DessineMarquesAccordeon();
    if (g.type == kPortePisteAudio)
        DessinePisteEntreTemps(partition, portee, origine - xs, tb, te);
    return b;
}

// Remaining bar starts after bar b up to the staff's right side, and the
// one there.
void DessineBarresRestantes(SegmentPortee &g, int32_t b)
{
    PorteeHdl portee = g.portee;
    PartitionHdl partition = g.partition;
    const int32_t nbMesures = g.nbMesures;
    auto groupement = [&](int32_t mesure) { return GetGroupementMesureVue(partition, mesure); };
    const int32_t droite = g.rect.right;
    int32_t m = b + 1;
    // Inside a run of merged bars only the run's first start is drawn.
    auto fusionnee = [&](int32_t mesure) {
        return groupement(mesure) == 1 && (mesure == 0 || groupement(mesure - 1) == 1);
    };
    auto precedenteVisible = [&](int32_t mesure) {
        return mesure > 0 && IsMesureVisible(portee, (int16_t)(mesure - 1));
    };
    for (int32_t garde = 0; garde <= kNbMaxMesures; garde++, m++) {
        const int32_t xm = XFenetreMesure(partition, m, g.origine, g.xs);
        // The score ends with its last bar: the start past it closes the
        // staff (when the walk has not drawn it) and no empty bar follows.
        if (nbMesures > 0 && m >= nbMesures) {
            if (m == nbMesures)
                DebutMesureSegment(g, m, xm);
            break;
        }
        if (xm >= droite) {
            // The start at the right side: past the last bar always (it
            // closes the score), inside the table as above.
            if (m >= nbMesures || (xm >= 0 && !fusionnee(m)))
                DebutMesureSegment(g, m, xm);
            break;
        }
        if (m < nbMesures) {
            // A marked bar start keeps its line only after a bar shown on
            // this staff.
            if (xm >= 0 && !fusionnee(m)) {
                DessineMarqueurFinPage(g.doc, portee, (int16_t)m, (int16_t)xm);
                if (GetMarqueMesureVue(partition, m) == 0 || precedenteVisible(m))
                    BarreMesureSegment(g, m, xm);
            }
        } else {
            DessineMarqueurFinPage(g.doc, portee, (int16_t)m, (int16_t)xm);
            if (precedenteVisible(m))
                BarreMesureSegment(g, m, xm);
        }
        g.drapeauBarre = 1;
        if (GetLargeurMesure(partition, m) <= 0)
            break;
    }
}

// The voltas, chord names, texts, diagrams and graphic objects over the
// notes.
void DessineObjetsSurNotes(const SegmentPortee &g)
{
    PorteeHdl portee = g.portee;
    const uint8_t *couches = g.couches;
    const int32_t xs = g.xs;
    const uint32_t tb = g.tb, te = g.te;
    Rect zone = g.zone;
    if (g.type != kPorteeParoles)
        DessineVoltasPortee(portee, g.origine, xs, tb, te);
    EcritNomsAccordsPortee(g.partition, portee);
    if (couches[0])
        // A lyrics line dropped under low notes may reach past the band:
        // clipped as free texts.
        PasseObjetsDebordants(
            g, [&](Rect *e) { return EtendueParolesPortee(portee, xs, tb, te, e); },
            [&](Rect *z) { DessineTextesPortee(portee, z, xs, tb, te, 1); });
    if (couches[1] || couches[2])
        // Free texts may stand far above or below their staff, over the
        // next staves' bands or past them: their pass is clipped to the
        // staff's rectangle grown to take them in, within the area asked
        // and the caller's clip.
        PasseObjetsDebordants(
            g, [&](Rect *e) { return EtendueTextesPortee(portee, xs, tb, te, e); },
            [&](Rect *z) { DessineTextesPortee(portee, z, xs, tb, te, 0); });
    if (couches[3])
        // Chord diagrams stand above their staff, over the band of the
        // staff before when the staves are close: clipped as free texts.
        PasseObjetsDebordants(
            g, [&](Rect *e) { return EtendueDiagrammesPortee(portee, xs, tb, te, e); },
            [&](Rect *z) { DessineDiagrammesPortee(portee, z, xs, tb, te); });
    if (couches[4])
        DessineObjetsGraphiquesPortee(portee, &zone, xs, tb, te, 1);
}

} // namespace

int16_t DessineSegmentPortee(PorteeHdl portee, const Rect *zoneDemandee, uint32_t t0, uint32_t t1,
                             int16_t premiereMesure, uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete,
                             uint8_t modePage, uint8_t passe)
{
    if (!portee)
        return 0;
    PartitionHdl partition = (*portee)->partition;
    if (!partition)
        return (int16_t)(*portee)->hauteurFenetre;
    CopieReglagesGraphiques(partition);
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    if (!GetTabEltMesureVue(partition))
        return (int16_t)(*portee)->hauteurFenetre;
    // From here on the drawing changes no note: each note's spelling,
    // asked for by its head, stem, ledger lines, beams and slurs, is
    // worked out once.
    struct CacheAlterations {
        CacheAlterations() { DebutCacheAlterations(); }
        ~CacheAlterations() { FinCacheAlterations(); }
    } cacheAlterations;
    SegmentPortee g{portee, zoneDemandee, t0, t1, premiereMesure, entete, premiereBarre, colonneEntete, modePage, passe};
    g.partition = partition;
    g.doc = DocumentPane((*partition)->document);
    MesureSegment(g);

    if (g.couches[4])
        DessineObjetsGraphiquesPortee(portee, &g.zone, g.xs, t0, t1, -1);
    RgnHandle clipAvant = CacheMesuresMasquees(g);
    DessineLignesEntete(g);
    if (clipAvant) {
        SetClip(clipAvant);
        DisposeRgn(clipAvant);
    }
    ClipSegment(g);
    // Arcs drawn by this pass may leave the staff's band, within the clip
    // its caller set.
    const RgnHandle appelantAvant = sClipAppelant;
    sClipAppelant = g.clipPrecedent;

    DessineObjetsSousNotes(g);
    DessineOuvertureSegment(g);
    const int32_t b = DessineElementsSegment(g);
    if (!modePage)
        DessineBarresRestantes(g, b);
    DessineObjetsSurNotes(g);

    RGBForeColor(&kNoirSegment);
    sClipAppelant = appelantAvant;
    if (g.clipPrecedent) {
        SetClip(g.clipPrecedent);
        DisposeRgn(g.clipPrecedent);
    }
    return (int16_t)(*portee)->hauteurFenetre;
}

void DessinePorteeAvecClip(PorteeHdl portee, const Rect *zone, uint32_t debut, uint32_t fin, int16_t premiereMesure,
                           uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete, uint8_t passe)
{
    DebutCacheAlterations();
    DessineSegmentPortee(portee, zone, debut, fin, premiereMesure, entete, premiereBarre, colonneEntete, 0, passe);
    FinCacheAlterations();
}

void DessinePorteeMiseEnPage(PorteeHdl portee, const Rect *zone, uint32_t debut, uint32_t fin,
                             int16_t premiereMesure, uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete)
{
    DebutCacheAlterations();
    DessineSegmentPortee(portee, zone, debut, fin, premiereMesure, entete, premiereBarre, colonneEntete, 1, 0);
    FinCacheAlterations();
}

void DessinePorteeVide(PorteeHdl portee, const Rect *zone, uint32_t debut, uint32_t fin, int16_t premiereMesure,
                       uint8_t entete, uint8_t premiereBarre, uint8_t colonneEntete, uint8_t passe)
{
    if (!portee)
        return;
    const auto objet = (*portee)->procs.DessineObjet;
    (*portee)->procs.DessineObjet = StubDessineObjet;
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    ProcTablature parElement = nullptr;
    if (tablature) {
        parElement = (*tablature)->routines[kTabRelais4];
        (*tablature)->routines[kTabRelais4] = (ProcTablature)StubDessineTablature;
    }
    DessineSegmentPortee(portee, zone, debut, fin, premiereMesure, entete, premiereBarre, colonneEntete, 0, passe);
    (*portee)->procs.DessineObjet = objet;
    if (tablature)
        (*tablature)->routines[kTabRelais4] = parElement;
}

// The staff's left margin ----------------------------------------------------------

enum {
    kIconeMenuPortee = 500,
    kIconeMuette = 501,
    kIconeJoue = 502,
    kIconeCourbesAucune = 503,
    kIconeCourbesNuances = 504,
    kIconeInstrument = 505,
    kIconeNotation = 506,
    kIconeDeplie = 507,
    kIconeRegles = 508,
    kIconeAffichage = 509,
    kIconeCourbesAutres = 510,
    kIconePlie = 512,
    kCouleurFondBoutons = 205,
    kSymboleMarquePortee = 96,
    kSymboleMarqueParoles = 124,
    kSymboleMarqueAccords = 125,
    kSymboleMarqueNumeros = 126,
    kSymboleMarqueTablature = 127
};

// Clips to the rectangle inside the clip in force, so that the margin never
// draws where its caller did not mean to draw.
static void ClipDansClip(RgnHandle avant, const Rect *r)
{
    RgnHandle rect = avant ? NewRgn() : nullptr;
    if (!rect) {
        ClipRect(r);
        return;
    }
    RectRgn(rect, r);
    SectRgn(rect, avant, rect);
    SetClip(rect);
    DisposeRgn(rect);
}

void DessineBoutonsPortee(SDoc *doc, PorteeHdl portee, int16_t mode, int16_t etat)
{
    if (!portee)
        return;
    Rect colonne;
    GetRectBoutonsPortee(doc, portee, mode, &colonne);
    RgnHandle avant = NewRgn();
    if (avant)
        GetClip(avant);
    ClipDansClip(avant, &colonne);
    const int16_t taille = Prefs.IsIconeZoomPortee ? 24 : 12;
    int32_t y = colonne.top;
    auto bouton = [&](int16_t icone) {
        const Rect r = {(int16_t)y, colonne.left, (int16_t)(y + taille), (int16_t)(colonne.left + taille)};
        DessineIconeBouton(&r, icone, 0, 1, etat);
        y += taille;
    };
    const int16_t niveau = (*portee)->NiveauControles;
    const TypePortee type = (*portee)->type;
    if (niveau > 0) {
        if (type != kPorteeBatterie && type != kPorteeParoles && type != kPortePisteAudio)
            bouton((*portee)->etatPliage != 0 ? kIconeDeplie : kIconePlie);
        bouton(kIconeMenuPortee);
        bouton((*portee)->lectureActive ? kIconeJoue : kIconeMuette);
    }
    if (niveau > 1)
        bouton((*portee)->codeCourbeAffichee == 0 ? kIconeCourbesAucune : kIconeCourbesNuances);
    if (niveau > 2) {
        bouton(kIconeInstrument);
        bouton(kIconeNotation);
    }
    if (niveau == 5) {
        bouton(kIconeRegles);
        bouton(kIconeAffichage);
    }
    (void)kIconeCourbesAutres;
    const Rect fond = {(int16_t)y, colonne.left, (int16_t)std::max<int32_t>(y, colonne.bottom - 2), colonne.right};
    DessineFondBoutons(&fond, etat);
    RGBColor gris;
    CvtIndexEnRGB(kCouleurFondBoutons, &gris);
    RGBForeColor(&gris);
    const Rect bas = {(int16_t)(colonne.bottom - 2), colonne.left, colonne.bottom, colonne.right};
    PaintRect(&bas);
    RGBForeColor(&kNoirSegment);
    _MoveTo(colonne.left, colonne.top);
    _LineTo((int16_t)(colonne.right - 1), colonne.top);
    if (avant) {
        SetClip(avant);
        DisposeRgn(avant);
    }
}

void RedessineBoutonsPortee(SDoc *doc, PorteeHdl portee)
{
    if (!portee || !(*portee)->partition || !OptionAffichageDocument((*portee)->partition))
        return;
    DessineBoutonsPortee(doc, portee, 0, 0);
}

void DessineMarquesTextes(PorteeHdl portee, int16_t mode)
{
    // A staff folded to its lines shows no text lines to mark.
    if (!portee || (*portee)->etatPliage == 1)
        return;
    Rect colonne;
    GetRectBoutonsPortee(nullptr, portee, mode, &colonne);
    const Rect bornes = (*portee)->bornes;
    RgnHandle avant = NewRgn();
    if (avant)
        GetClip(avant);
    ClipDansClip(avant, &bornes);
    if ((*portee)->ligneParolesPresente)
        DessineIcone32(kSymboleMarqueParoles, colonne.left,
                       (int16_t)(bornes.top + (*portee)->positionParolesFenetre));
    (void)kSymboleMarqueAccords;
    if (avant) {
        SetClip(avant);
        DisposeRgn(avant);
    }
}

void DessineMarquesPortee(PorteeHdl portee, int16_t mode)
{
    if (!portee || !(*portee)->MarquesMarge)
        return;
    Rect colonne;
    GetRectBoutonsPortee(nullptr, portee, mode, &colonne);
    const Rect bornes = (*portee)->bornes;
    RgnHandle avant = NewRgn();
    if (avant)
        GetClip(avant);
    ClipDansClip(avant, &bornes);
    TablaturePorteeHdl tablature = GetTablaturePortee(portee);
    const int32_t bas = bornes.top + (*portee)->ligneBaseFenetre;
    if ((*portee)->type != kPorteeTablature || (tablature && ((*tablature)->options & 2)))
        DessineIcone32(kSymboleMarquePortee, colonne.left, (int16_t)(bas - 4));
    if (tablature)
        DessineIcone32(kSymboleMarqueTablature, colonne.left,
                       (int16_t)(bornes.top + (*tablature)->hauteurResolution - 4));
    (void)kSymboleMarqueNumeros;
    if (avant) {
        SetClip(avant);
        DisposeRgn(avant);
    }
    DessineMarquesTextes(portee, mode);
}
