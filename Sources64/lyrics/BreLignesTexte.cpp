// Text lines of a staff: verse rows, measuring, repositioning, rebuilding,
// the lyrics switch, point to bar and verse, and the drawing of one bar and
// verse. An item's vertical range is its verse row: top = row x row height
// + 2, bottom = top + row height, in base units below the line's offset.
// Items with a negative top on line 1 (verses without a row) are left
// alone by every repositioning.
#include "BreLignesTexte.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BRETEXT.h"
#include "BreNotationTexte.h"
#include "BreEnTete.h"
#include "BreEnteteLignes.h"
#include "BreOrdreJeu.h"
#include "BreParoles.h"
#include "BrePlaceTexte.h"
#include "BreSyllabes.h"
#include "BreTexteMesure.h"
#include "BreTablature.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "BreAccesPortee.h"
#include "BreChantLecture.h"
#include "CourbesParam.h"
#include "ExtendedTEStyles.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "ReglagesGraphiques.h"
#include "SCONTENU.h"
#include "SDESSIN.h"
#include "SPOSITIO.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "SymbolesAccords.h"
#include "TablaturePortee.h"
#include "TablesMesures.h"
#include "TextState.h"
#include "UTFText.h"
#include "BreLiaisonCoule.h"
#include "DrawText.h"
#include "QuickDrawText.h"
#include "MiseAJourPartition.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

const OSType kTagTampon = TELO_FOURCC('l', 'y', 't', 'i');
const int16_t kCouleurGrisee = 247;
const uint16_t kGrisGuidesFonces = 0xC000, kGrisGuidesClairs = 0xE800, kGrisBarreClaire = 0xE000;
const int32_t kLargeurEtiquetteVide = 32;
// Room the lyrics rows keep above the first row and below the last.
const int32_t kMargeRangees = 4;
const int16_t kFaceSouligne = 4;
const uint16_t kGrisMarqueSaisie = 0x9000;
// Characters of vertical text are turned a quarter turn, reading downward.
const int16_t kAngleVertical = -90;

int16_t NbTextes(PorteeHdl portee)
{
    if (!portee || !(*portee)->textes)
        return 0;
    const Size n = GetTailleHandle((*portee)->textes) / (Size)sizeof(TextePortee);
    return (*portee)->nbTextes < n ? (*portee)->nbTextes : (int16_t)n;
}

TextePortee *Item(PorteeHdl portee, int16_t i) { return (TextePortee *)*(*portee)->textes + i; }

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

SDoc *DocumentDe(PorteeHdl portee)
{
    PartitionHdl p = PartitionDe(portee);
    return p ? DocumentPane((*p)->document) : nullptr;
}

// The font information of the style at a size factor, in the current port.
TeloFontInfo MetriquesStyle(int16_t police, int16_t face, float taille)
{
    TextFont(police);
    TextFace((int16_t)(face & ~kFaceFondTransparent));
    TextSize(taille);
    TeloFontInfo info = {};
    GetFontMetrics(&info);
    return info;
}

// The candidate row height of one style and its baseline offset.
void Candidat(PorteeHdl portee, int16_t police, int16_t face, float taille, int32_t *meilleur, int32_t *decalage)
{
    const TeloFontInfo info = MetriquesStyle(police, face, taille);
    const int32_t extra = portee ? (*portee)->espacementCouplets : 0;
    int32_t h = (int32_t)((float)extra + info.leading + info.descent + info.ascent);
    if (info.ascent / 2 >= (float)h)
        h = (int32_t)(info.ascent / 2 + 1);
    if (h > *meilleur) {
        *meilleur = h;
        *decalage = h - (int32_t)info.ascent;
    }
}

// A note-name (accordion) staff whose record asks for its comma-separated
// labels to be stacked under their slot on the second line.
Boolean EtiquettesEmpilees(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    return t && (*t)->famille >= kFamilleAccordeon && (*t)->accordeon.octet2 != 0;
}

Boolean VueDefilanteOuPage(PartitionHdl partition)
{
    const uint32_t mode = GetModeAffichage(partition);
    return mode == kVuePage || mode == kVueMiseEnPage || mode == kVueMiseEnPageSource;
}

// The settings that size the traits, from the graphic setup in force.
struct ReglagesTraits {
    int32_t epaisseurTiret, epaisseurProlongation; // 1/288 inch
    int32_t longueurTiret, marge, ecart, minimum;  // at the resolution
    int32_t espacement;                            // base units
};

ReglagesTraits LitReglagesTraits(void)
{
    const int16_t *r = ReglagesGraphiquesCourants.ReglagesParoles;
    ReglagesTraits t;
    t.epaisseurTiret = r[0];
    t.epaisseurProlongation = r[1];
    t.longueurTiret = EchelleResolution(r[2]);
    t.marge = EchelleResolution(r[3]);
    t.ecart = EchelleResolution(r[4]);
    t.minimum = EchelleResolution(r[5]);
    t.espacement = r[6] > 0 ? r[6] : 1;
    return t;
}

} // namespace

// ---------------------------------------------------------------------------
// Geometry

int16_t GetDecalageLigneTexte(PorteeHdl portee, int16_t ligne)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return 0;
    if (d->decalageResolution)
        return (int16_t)d->decalageResolution;
    // From the unscaled offsets at the resolution in force: the window
    // copies were scaled for the score's own resolution, and the page view
    // draws at its zoom.
    return (int16_t)EchelleResolution(ligne == 1 ? (*portee)->positionParoles : (*portee)->espacement);
}

int16_t GetCoupletDeRangee(PorteeHdl portee, int16_t mesure, int16_t rangee)
{
    if (rangee < 0)
        return -1;
    if (rangee > 255)
        return rangee;
    for (int16_t v = 0; v < 256; v++) {
        const int16_t r = GetCorrespondanceMesurePortee(portee, mesure, v);
        if (r >= rangee)
            return r == rangee ? v : -1;
    }
    return -1;
}

// The lyrics line reserves its verse rows under the staff: as many as its
// highest item's row, or as the repeats call for, and at least one. The
// staff's lyrics extent covers them, so that the staff's band grows to show
// the rows whole.
static void ReserveRangeesParoles(PorteeHdl portee)
{
    DefLigneTexte *d = GetBlocAffichageOptionnel(portee, 1);
    if (!d)
        return;
    int32_t rangees = std::max<int32_t>(1, (*portee)->nbLignesCouplets);
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n && d->hauteurRangee > 0; i++) {
        const TextePortee *t = Item(portee, i);
        if (t->ligne == 1 && t->haut >= 2)
            rangees = std::max<int32_t>(rangees, (t->haut - 2) / d->hauteurRangee + 1);
    }
    rangees = std::min<int32_t>(rangees, 256);
    d->nbRangees = (uint16_t)rangees;
    (*portee)->etendueParoles = (int16_t)std::min<int32_t>(INT16_MAX, rangees * d->hauteurRangee + kMargeRangees);
}

int16_t CalculeTaillesTextesLigne(PorteeHdl portee, int16_t ligne)
{
    DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return 0;
    GrafPtr avant = GetPortMesure();
    const float f = FacteurTextesPortee(portee);
    int32_t h = 0, decalage = 0;
    Candidat(portee, d->styleB.police, d->styleB.face, d->styleB.taille * f, &h, &decalage);
    PartitionHdl partition = PartitionDe(portee);
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        const TextePortee t = *Item(portee, i);
        if (t.ligne != (uint32_t)ligne)
            continue;
        const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t.debut + 2);
        if (GetCorrespondanceMesurePortee(portee, mesure, t.couplet) < 0)
            continue;
        if (t.style.taille > 0)
            Candidat(portee, t.style.police, t.style.face, t.style.taille * f, &h, &decalage);
        const char *bloc = t.texte && *t.texte ? *t.texte : nullptr;
        if (bloc && IsTexteStyle(bloc)) {
            const int16_t resolution = GetResolution();
            SetResolution(72);
            ExtendedStylHandle sh = CvtTextDataToStyleHandle(bloc);
            SetResolution(resolution);
            if (sh) {
                for (int16_t k = 0; k < (*sh)->nStyles; k++) {
                    const ExtendedSTElement e = ((const ExtendedSTElement *)*(*sh)->styleTab)[k];
                    Candidat(portee, e.font, e.face, e.size * f, &h, &decalage);
                }
                ExtendedDisposeStylHandle(sh);
            }
        }
    }
    d = GetBlocAffichageOptionnel(portee, ligne);
    d->hauteurRangee = (int16_t)h;
    d->decalageLigneBase = (int16_t)decalage;
    if (ligne == 1)
        ReserveRangeesParoles(portee);
    TextFont(0);
    TextSize(0);
    TextFace(0);
    _SetPort(avant);
    return (int16_t)h;
}

void RepositionneTextesLigne(PorteeHdl portee, int16_t ligne, uint8_t appliqueStyle)
{
    if (!portee)
        return;
    const int16_t nouvelle = CalculeTaillesTextesLigne(portee, ligne);
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    const int16_t n = NbTextes(portee);
    int32_t ancienne = -1;
    for (int16_t i = 0; d && i < n; i++) {
        const TextePortee *t = Item(portee, i);
        if (t->ligne != (uint32_t)ligne)
            continue;
        ancienne = t->bas - t->haut;
        if (ancienne > 1)
            break;
    }
    if (d && ancienne >= 0) {
        const StyleTexte style = d->styleB;
        for (int16_t i = 0; i < n; i++) {
            TextePortee *t = Item(portee, i);
            if (t->ligne != (uint32_t)ligne)
                continue;
            if (appliqueStyle)
                t->style = style;
            t->style.face |= kFaceFondTransparent;
            // An item whose verse has no row in its bar stays where it is
            // (its top is that negative row), on either line.
            if (t->haut < 0)
                continue;
            // Each item's row comes from the height it was placed with: a
            // line measured again between two writes holds items of both
            // heights.
            const int32_t propre = t->bas - t->haut;
            const int32_t hauteur = propre > 1 ? propre : ancienne;
            const int32_t rangee = hauteur > 0 ? (t->haut - 2) / hauteur : 0;
            t->haut = rangee * nouvelle + 2;
            t->bas = t->haut + nouvelle;
        }
        // The verse rows the lyrics reserve are counted from where the
        // items stand now: a taller font must not leave the lower rows
        // outside the staff's band.
        if (ligne == 1)
            ReserveRangeesParoles(portee);
    }
    AjusteHauteurMinimalePortee(portee);
}

void ActualiseTexteLigne(PorteeHdl portee, int16_t ligne)
{
    DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return;
    PartitionHdl partition = PartitionDe(portee);
    if (ligne == 1) {
        ExtendedTEHandle te = ConstruitTexteParoles(portee, 1, true, true, nullptr, 0, 0, 0, false);
        CalculeTaillesTextesLigne(portee, 1);
        if (te) {
            d = GetBlocAffichageOptionnel(portee, 1);
            StyleTexte style = d->styleB;
            char *bloc = CvtExtendedTEToTextData(te, 0, &style);
            ExtendedTEDispose(te);
            if (bloc) {
                PlaceTextePortee(portee, 1, bloc, (int32_t)strlen(bloc), nullptr, false);
                LibereTexteData(bloc);
            }
        }
    } else {
        CalculeTaillesTextesLigne(portee, ligne);
    }
    if (partition)
        CalculePassagesMesures(partition);
    d = GetBlocAffichageOptionnel(portee, ligne);
    if (d && d->drapeau)
        AjusteMesuresLigneTexte(false, portee, ligne);
    AjusteHauteurMinimalePortee(portee);
}

void MiseAJourParolesPortee(PorteeHdl portee, int16_t remetAscenseurs)
{
    if (!portee)
        return;
    PartitionHdl partition = PartitionDe(portee);
    (*portee)->ligneParolesPresente = (uint8_t)!(*portee)->ligneParolesPresente;
    const int16_t n = NbTextes(portee);
    if ((*portee)->ligneParolesPresente) {
        (*portee)->ligneTexte1.drapeau = 1;
        CalculeTaillesTextesLigne(portee, 1);
        const int32_t h = (*portee)->ligneTexte1.hauteurRangee;
        if (partition) {
            // Free texts lying in a verse row of a pass over their bar become
            // that verse's lyrics.
            const int32_t nbMesures = (*partition)->nbMesures;
            std::vector<int16_t> passages((size_t)std::max<int32_t>(nbMesures, 1), 0);
            const int32_t nbOrdre = (*partition)->ordreJeu ? (*partition)->nbOrdreJeu : nbMesures;
            for (int32_t k = 0; k < nbOrdre; k++) {
                const int32_t b = (*partition)->ordreJeu ? GetMesureSequence(partition, k) : k;
                if (b < 0 || b >= nbMesures)
                    continue;
                const int16_t p = passages[(size_t)b]++;
                const int32_t t = (int32_t)GetDebutMesure(partition, b) + 16;
                const int16_t rangee = GetCorrespondanceMesurePortee(portee, (int16_t)b, p);
                if (rangee < 0)
                    continue;
                const int32_t y = rangee * h + 4;
                for (int16_t i = 0; i < n; i++) {
                    TextePortee *x = Item(portee, i);
                    if (x->ligne == 0 && x->debut <= t && t <= x->fin && x->haut <= y && y < x->bas) {
                        x->ligne = 1;
                        x->couplet = p;
                        break;
                    }
                }
            }
        }
        RepositionneTextesLigne(portee, 1, 0);
        ActualiseTexteLigne(portee, 1);
        (*portee)->chantee = 1;
        PrepareVoixPortee(portee);
        (*portee)->chantee = IsVoixDefautChargee() ? 1 : 0;
        InvalideChantPortee(portee);
        AjusteHauteurMinimalePortee(portee);
        if (remetAscenseurs && partition)
            MetAJourAscenseursPartition(partition);
        if (partition)
            MarqueMiseAJourPartition(partition, 3);
    } else {
        for (int16_t i = 0; i < n; i++)
            if (Item(portee, i)->ligne == 1)
                Item(portee, i)->ligne = 0;
        (*portee)->chantee = IsPorteeChantee(portee) ? 1 : 0;
    }
    if (SDoc *doc = DocumentDe(portee))
        MetAJourFenetreDocument(doc, 15);
}

// A shown line needs laying out when it was never measured or when one of
// its items does not have the line's row height.
static Boolean LigneADisposer(PorteeHdl portee, int16_t ligne)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return false;
    if (d->hauteurRangee <= 0)
        return true;
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        const TextePortee *t = Item(portee, i);
        if (t->ligne == (uint32_t)ligne && t->haut >= 0 && t->bas - t->haut != d->hauteurRangee)
            return true;
    }
    return false;
}

int32_t RecalculeParolesPartition(PartitionHdl partition)
{
    if (!partition)
        return 1;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        for (int16_t ligne = 1; ligne <= 2; ligne++)
            if (LigneADisposer(portee, ligne))
                RepositionneTextesLigne(portee, ligne, 0);
    }
    return 1;
}

void ActualiseTextesStyles(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        for (int16_t ligne = 1; ligne <= 2; ligne++)
            if (LigneADisposer(portee, ligne))
                CalculeTaillesTextesLigne(portee, ligne);
    }
}

static int16_t RangeeClic(PorteeHdl portee, const DefLigneTexte *d, int16_t ligne, int32_t y)
{
    const int32_t haut = (*portee)->bornes.top + GetDecalageLigneTexte(portee, ligne) + EchelleResolution(2);
    return (int16_t)(EchelleResolutionInverse(y - haut) / d->hauteurRangee);
}

// Page view: the bar and row under a window point on the line's rows of a
// system; false when the point is on none (or outside page view).
static Boolean MesureRangeePage(SDoc *doc, PorteeHdl portee, const DefLigneTexte *d, int16_t ligne, int32_t y,
                                int32_t x, int16_t *mesure, int16_t *rangee)
{
    if (!doc || !FenetreEnModePage(doc))
        return false;
    const Point point = {(int16_t)y, (int16_t)x};
    EntreeLigneTextePage e;
    if (!ChercheEntreeLigneTextePage(doc, portee, ligne, point, &e))
        return false;
    PartitionHdl partition = PartitionDe(portee);
    Handle echelle = PrendEchelleContenuPage(doc);
    // The system's last bar that starts at or left of x, in the view's bar
    // table as the page drawing places them.
    int16_t b = e.premiereMesure;
    while (b + 1 < e.finMesure && e.x0 + GetPositionMesure(partition, b + 1) <= x)
        b++;
    *mesure = b;
    *rangee = d->hauteurRangee ? (int16_t)(EchelleResolutionInverse(y - e.hautRangees) / d->hauteurRangee) : 0;
    QuitteEchelleContenuPage(doc, echelle);
    return true;
}

void GetMesureCoupletClic(SDoc *doc, PorteeHdl portee, int16_t ligne, int32_t y, int32_t x, int16_t *mesure,
                          int16_t *couplet)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d) {
        if (mesure)
            *mesure = -1;
        if (couplet)
            *couplet = -1;
        return;
    }
    int16_t b = 0, rangee = 0;
    if (doc && FenetreEnModePage(doc)) {
        // A point on no system's rows of the line has no bar or verse.
        if (!MesureRangeePage(doc, portee, d, ligne, y, x, &b, &rangee))
            b = rangee = -1;
        if (mesure)
            *mesure = b;
        if (couplet)
            *couplet = b < 0 ? -1 : d->hauteurRangee ? GetCoupletDeRangee(portee, b, rangee) : 0;
        return;
    }
    b = PositionXVersMesure(PartitionDe(portee), x);
    if (mesure)
        *mesure = b;
    if (couplet)
        *couplet = d->hauteurRangee ? GetCoupletDeRangee(portee, b, RangeeClic(portee, d, ligne, y)) : 0;
}

void GetMesureRangClic(SDoc *doc, PorteeHdl portee, int16_t ligne, int32_t y, int32_t x, int16_t *mesure,
                       int16_t *rangee)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d) {
        if (mesure)
            *mesure = -1;
        if (rangee)
            *rangee = -1;
        return;
    }
    if (doc && FenetreEnModePage(doc)) {
        int16_t b = -1, r = -1;
        if (!MesureRangeePage(doc, portee, d, ligne, y, x, &b, &r))
            b = r = -1;
        if (mesure)
            *mesure = b;
        if (rangee)
            *rangee = r;
        return;
    }
    if (mesure)
        *mesure = PositionXVersMesure(PartitionDe(portee), x);
    if (rangee)
        *rangee = d->hauteurRangee ? RangeeClic(portee, d, ligne, y) : 0;
}

// ---------------------------------------------------------------------------
// Small text routines

int32_t CopieCaractereTexte(const char *texte, char *sortie, Boolean utf8)
{
    if (!texte || !texte[0])
        return 0;
    int32_t n = 1;
    if (utf8 && (uint8_t)texte[0] >= 0xC0)
        while (n < 6 && ((uint8_t)texte[n] & 0xC0) == 0x80)
            n++;
    if (sortie) {
        memcpy(sortie, texte, (size_t)n);
        if (utf8)
            sortie[n] = 0;
    }
    return n;
}

int32_t GetCaracterePrecedentTexte(const char *texte, int32_t offset, Boolean utf8)
{
    if (!texte || offset <= 0)
        return 0;
    if (!utf8)
        return offset - 1;
    int32_t i = offset - 1;
    for (int32_t n = 0; i > 0 && n < 128 && ((uint8_t)texte[i] & 0xC0) == 0x80; n++)
        i--;
    return i;
}

int32_t LargeurPremiereSyllabe(int32_t mode, const char *texte, Boolean utf8)
{
    if (!texte)
        return 0;
    GrafPtr port = nullptr;
    GetPort(&port);
    float largeur = 0;
    int32_t i = 0, debut = 0;
    auto mesure = [&](int32_t fin) {
        if (fin > debut) {
            if (utf8)
                largeur = (float)(int32_t)(largeur + UTFTextWidth(port, texte, debut, fin - debut));
            else
                largeur += TextWidth(texte, (int16_t)debut, (int16_t)(fin - debut));
        }
    };
    while (texte[i] && !IsSeparateurSyllabeMode(mode, texte[i])) {
        if (texte[i] == '[') {
            mesure(i);
            const char *fin = strchr(texte + i, ']');
            i = fin ? (int32_t)(fin - texte) + 1 : (int32_t)strlen(texte);
            debut = i;
        } else if (texte[i] == 13 || texte[i] == 10) {
            mesure(i);
            while (texte[i] == 13 || texte[i] == 10)
                i++;
            debut = i;
        } else {
            i++;
        }
    }
    mesure(i);
    return (int32_t)largeur;
}

int32_t GetDecalageJustificationLigne(PorteeHdl portee, int16_t ligne, const char *texte)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d || d->octet1 == 0)
        return 0;
    const int32_t w = LargeurPremiereSyllabe(ligne, texte, d->octet3 || ligne == 1);
    if (d->octet1 == 255)
        return -w;
    if (w == 0)
        return 0;
    if ((*portee)->type == kPorteeGregorienne)
        return -(w / 2);
    return (int32_t)(((*portee)->largeurTeteFenetre - (float)w) * 0.5f);
}

// ---------------------------------------------------------------------------
// Drawing

void AppliqueStyleTexteEchelle(PorteeHdl portee, const StyleTexte *style)
{
    if (!style)
        return;
    SetPoliceStyleTexteEchelle(portee, style);
    RGBForeColor(&style->couleur);
}

void CvtHexaEnCouleur(const char *texte, RGBColor *couleur)
{
    if (!couleur)
        return;
    unsigned int v = 0;
    if (!texte || sscanf(texte, "%8x", &v) != 1)
        v = 0;
    couleur->red = (uint16_t)(((v >> 16) & 0xFF) << 8);
    couleur->green = (uint16_t)(((v >> 8) & 0xFF) << 8);
    couleur->blue = (uint16_t)((v & 0xFF) << 8);
}

void DessineTraitSyllabe(int32_t x1, int32_t x2, int32_t x3, int32_t y, int16_t mode, int32_t levee,
                         int32_t minimum, int32_t marge)
{
    const int32_t L = x2 > x1 ? x2 - x1 : x1 - x2;
    if (L < minimum)
        return;
    Point pen;
    GetPen(&pen);
    const ReglagesTraits r = LitReglagesTraits();
    const int32_t resolution = GetResolution();
    int32_t h = r.longueurTiret;
    if (L < h + 2 * marge)
        h = std::max<int32_t>(1, L - 2 * marge);
    if (mode & kTraitProlongation) {
        const int32_t t = r.epaisseurProlongation;
        if (t == 0) {
            _MoveTo((int16_t)x3, (int16_t)y);
        } else if (x3 > x1) {
            const int32_t e = std::max<int32_t>(1, MulDivArrondi(t, resolution, 288));
            const int32_t haut = y - MulDivArrondi(t, resolution, 288);
            const FRect trait = {(float)x1, (float)haut, (float)x3, (float)(haut + e)};
            FPaintRect(&trait);
        }
    }
    if ((mode & kTraitTirets) && h > 0) {
        const int32_t t = r.epaisseurTiret;
        const int32_t e = std::max<int32_t>(1, MulDivArrondi(t, resolution, 288));
        const int32_t yt = y - (int32_t)((float)t / 2 * (float)resolution / 288.0f) - levee;
        auto tiret = [&](int32_t x) {
            const FRect trait = {(float)x, (float)yt, (float)(x + h), (float)(yt + e)};
            FPaintRect(&trait);
        };
        const int32_t gauche = std::min(x1, x2);
        if (mode & kTraitTiretUnique) {
            tiret(x1);
        } else {
            const int32_t n = EchelleResolutionInverse(L) / r.espacement + 1;
            const int32_t pas = L / n;
            const int32_t premier = (pas + 2 * gauche - h) / 2;
            for (int32_t k = 0; k < n; k++)
                tiret(premier + k * pas);
        }
    }
    _MoveTo(pen.h, pen.v);
}

namespace {

// The drawing of one bar and verse: its state lives for one call.
struct DessinLigne {
    PorteeHdl portee;
    PartitionHdl partition;
    const DefLigneTexte *def;
    int16_t ligne;
    int16_t mesure;
    Rect rangee;
    Boolean edition;
    Boolean utf8;
    Boolean traits;     // the line draws hyphens and extenders
    Boolean vertical;   // characters drawn one by one, turned
    ProcSlotLigneTexte rappel;
    int32_t y, levee;
    ReglagesTraits reglages;
    PositionSyllabe slots[kMaxPositionsSyllabes];
    int16_t nb = 0, slot = 0;
    const char *texte = nullptr; // plain text
    int32_t longueur = 0;
    int32_t clip = 0, debutContenu = 0;
    Handle tampon = nullptr;
    // The pending trait.
    Boolean trait = false;
    int16_t modeTrait = 0;
    int32_t debutTrait = 0, finTrait = 0;
    Boolean traitApresSyllabe = false;
    // The pending elision arc.
    Boolean elision = false;
    int32_t debutElision = 0;
    Boolean syllabe = false;        // a character was drawn for the current slot
    Boolean separateurFin = false;  // a separator met after the last slot
    Boolean pasDeTraitFin = false;  // a note-and-rest extender was drawn
    Boolean virgulesEmpilees = false; // "," stacks the values of a slot
    int32_t virgules = 0;             // commas met in the current slot
    int32_t xFinTexte = 0;          // where the text drawn last ends
    // Measured by the set-up: the verse the row shows (-1 none), the
    // score's bar count, the greyed staff's colour and the item's style
    // runs; then the walk's next run and whether it is inside a tag.
    int16_t couplet = -1, nbMesures = 0;
    Boolean grise = false;
    RGBColor gris = {0, 0, 0};
    ExtendedStylHandle styles = nullptr;
    int32_t run = 0;
    Boolean balise = false;

    int32_t PenX()
    {
        Point p;
        GetPen(&p);
        return p.h;
    }

    void Vide()
    {
        if (!tampon)
            return;
        const Size n = GetTailleHandle(tampon);
        if (n <= 0)
            return;
        GrafPtr port = GetQDGlobalsThePort();
        HLock(tampon);
        if (vertical)
            VideVertical(port, *tampon, (int32_t)n);
        else if (utf8 && ligne == 2 && !edition)
            DessineTexteAccords(port, *tampon, (int32_t)n); // chord symbols: their flats and sharps
        else if (utf8)
            UTFDrawText(port, *tampon, 0, (int32_t)n, 0);
        else
            _DrawText(*tampon, 0, (int16_t)n);
        HUnlock(tampon);
        RetailleHandle(tampon, 0);
        xFinTexte = PenX();
    }

    // Vertical text: one character at a time along the baseline. A UTF-8
    // sequence is turned a quarter turn and centred across the baseline, taking
    // its glyph box's height and the leading; a single byte stands upright
    // and takes the font's whole height and the leading; a space its width
    // and the leading.
    void VideVertical(GrafPtr port, const char *b, int32_t n)
    {
        TeloFontInfo info = {};
        GetFontMetrics(&info);
        Point pen;
        GetPen(&pen);
        float x = pen.h;
        for (int32_t i = 0; i < n;) {
            int32_t k = 1;
            if (utf8 && (uint8_t)b[i] >= 0xC0)
                while (i + k < n && k < 6 && ((uint8_t)b[i + k] & 0xC0) == 0x80)
                    k++;
            if (b[i] == ' ') {
                x += TextWidth(b, (int16_t)i, 1) + info.leading;
            } else if (k > 1) {
                FRect boite = {};
                const float w = UTFTextWidthPort(port, b, i, k, &boite);
                // Turned clockwise, the glyph's top faces right and its
                // advance runs down from the origin.
                _MoveTo((int16_t)(x + boite.bottom), (int16_t)(pen.v - w / 2));
                UTFDrawText(port, b, i, k, kAngleVertical);
                x += (boite.bottom - boite.top) + info.leading;
            } else {
                _MoveTo((int16_t)x, pen.v);
                _DrawText(b, (int16_t)i, 1);
                x += info.ascent + info.descent + info.leading;
            }
            i += k;
        }
        _MoveTo((int16_t)x, pen.v);
    }

    // With an underlined style, the stretch between the text drawn last
    // and the pen is filled with no-break spaces, so that the underline
    // runs on under the gap between two syllables.
    void RemplitSouligne()
    {
        GrafPtr port = nullptr;
        GetPort(&port);
        if (!port || !(port->txFace & kFaceSouligne))
            return;
        Point pen;
        GetPen(&pen);
        if (pen.h <= xFinTexte)
            return;
        static const char kEspace[] = "\xC2\xA0";
        const char espace8 = (char)0xA0;
        const float w = utf8 ? UTFTextWidth(port, kEspace, 0, 2) : (float)TextWidth(&espace8, 0, 1);
        if (w < 1)
            return;
        const auto dessine = [&](float x) {
            _MoveTo((int16_t)x, pen.v);
            if (utf8)
                UTFDrawText(port, kEspace, 0, 2, 0);
            else
                _DrawText(&espace8, 0, 1);
        };
        float x = (float)xFinTexte;
        for (; x + w <= pen.h; x += w)
            dessine(x);
        if (x < pen.h)
            dessine((float)pen.h - w);
        _MoveTo(pen.h, pen.v);
    }

    void Ajoute(const char *c, int32_t n)
    {
        if (tampon)
            PtrAndHandMem(c, tampon, n);
    }

    // On a note-name staff the values of a slot stand one under the other,
    // each placed by its own width: only the text up to the next comma is
    // measured.
    int32_t Justification(int32_t offset)
    {
        if (!virgulesEmpilees)
            return GetDecalageJustificationLigne(portee, ligne, texte + offset);
        char valeur[256];
        int32_t n = 0;
        while (n < (int32_t)sizeof valeur - 1 && offset + n < longueur && texte[offset + n] != ',')
            n++;
        memcpy(valeur, texte + offset, (size_t)n);
        valeur[n] = 0;
        return GetDecalageJustificationLigne(portee, ligne, valeur);
    }

    // Row left + a slot's view x - margin + its syllable's justification.
    int32_t DebutSyllabe(int16_t s, int32_t offset)
    {
        return rangee.left + slots[s].xVue - reglages.marge + Justification(offset);
    }

    void DessineTrait(int32_t jusqua)
    {
        if (!trait)
            return;
        trait = false;
        if (!traits)
            return;
        int32_t debut = debutTrait;
        if ((modeTrait & kTraitProlongation) && traitApresSyllabe)
            debut += reglages.ecart;
        DessineTraitSyllabe(debut, jusqua, finTrait, y, modeTrait, levee, reglages.minimum, reglages.marge);
    }

    void Commence(int16_t mode, int32_t debut, int32_t fin, Boolean apresSyllabe)
    {
        trait = true;
        modeTrait = mode;
        debutTrait = debut;
        finTrait = fin;
        traitApresSyllabe = apresSyllabe;
    }

    // Before a character is appended.
    void AvantCaractere(char c)
    {
        if (trait) {
            Vide();
            DessineTrait(PenX());
        }
        if (elision && c != ' ') {
            Vide();
            const int32_t x = PenX();
            const int32_t hauteur = EchelleResolution((*portee)->hauteurElision);
            DessineArcLiaison(0, (int16_t)debutElision, (int16_t)y, (int16_t)x, (int16_t)y,
                              (int16_t)((debutElision + x) / 2), (int16_t)(y + hauteur), 2, 0.5f);
            elision = false;
        }
    }
};

// Where a bar's first syllable may start at the earliest: a wide syllable
// centred on the bar's first note would cross the bar line into the bar
// before, where it reads as part of that bar's last word ("dearfriend,").
// The row starts where the bar's notes do; its bar line stands the room
// before the first note left of that. At a system's start the syllable
// may stand under the clef, not left of the staff.
int32_t DebutTexteMesure(const DessinLigne &d)
{
    const int32_t avantNotes = GetPositionPremiereNote(d.partition, d.mesure) - GetPositionMesure(d.partition, d.mesure);
    return d.rangee.left - std::max<int32_t>(0, avantNotes) + d.reglages.marge;
}

// The drawing in progress, whose pending buffer VideTamponTexteLigne
// flushes: one at a time, on the main thread.
DessinLigne *sDessinCourant = nullptr;

} // namespace

void VideTamponTexteLigne(Boolean utf8)
{
    DessinLigne *d = sDessinCourant;
    if (!d)
        return;
    const Boolean avant = d->utf8;
    d->utf8 = utf8;
    d->Vide();
    d->utf8 = avant;
}

namespace {

// The chord symbols' and lyrics' greyed colour over a style run.
void AppliqueStyleRun(const DessinLigne &d, const StyleTexte *s)
{
    AppliqueStyleTexteEchelle(d.portee, s);
    if (d.grise)
        RGBForeColor(&d.gris);
}

// The row measured before a character is drawn: its style, its plain text
// (kept in `copie`), its syllable slots, the verse it shows, where its bar's
// content starts and ends, and the pen at its first syllable.
void MesureLigne(DessinLigne &d, const char *bloc, const StyleTexte *style, std::string &copie)
{
    PorteeHdl portee = d.portee;
    const DefLigneTexte *def = d.def;
    const int16_t mesure = d.mesure;
    const Rect *rangee = &d.rangee;
    d.grise = (*portee)->grisee == 1;
    CvtIndexEnRGB(kCouleurGrisee, &d.gris);
    StyleTexte styleItem = style ? *style : def->styleB;
    // An item made without a style of its own (an importer's, a script's)
    // is drawn in the line's.
    if (styleItem.taille <= 0) {
        styleItem.police = def->styleB.police;
        styleItem.taille = def->styleB.taille;
    }
    AppliqueStyleRun(d, &styleItem);
    d.tampon = NewHandleMem(0, kTagTampon);
    copie = bloc ? GetTexteBrut(bloc) : "";
    d.texte = copie.c_str();
    d.longueur = (int32_t)copie.size();
    d.nb = GetPositionsSyllabesMesure(d.slots, portee, def->valeur32, def->valeur16, mesure, true, false, true,
                                      false);
    d.nbMesures = (*d.partition)->nbMesures;
    const int32_t hauteur = def->hauteurRangee > 0 ? def->hauteurRangee : 1;
    int16_t &couplet = d.couplet;
    couplet = (int16_t)(EchelleResolutionInverse(rangee->top + 1 - ((*portee)->bornes.top +
                                                                     GetDecalageLigneTexte(portee, d.ligne))) /
                        hauteur);
    if (d.ligne == 1)
        couplet = GetCoupletDeRangee(portee, mesure, couplet);
    d.clip = rangee->right + GetChampLayoutMesure(d.partition, mesure);
    d.debutContenu = d.clip - GetLargeurMesure(d.partition, mesure);
    if (EstDebutSysteme(d.partition, mesure))
        d.debutContenu += GetFinEnteteMesure(d.partition, mesure) - GetPositionMesure(d.partition, mesure);
    const int32_t x0 = rangee->left + (d.nb > 0 ? d.slots[0].xVue : 0);
    _MoveTo((int16_t)std::max<int32_t>(x0 + d.Justification(0), DebutTexteMesure(d)), (int16_t)d.y);
    d.xFinTexte = d.PenX();
    if (d.nb > 0 && d.rappel)
        d.rappel(portee, mesure, 0, d.y);
}

// A row that goes on from the previous bar of the same verse: the hyphens,
// extender or held line that the previous bar's last syllable asks for.
void ContinueMesurePrecedente(DessinLigne &d)
{
    PorteeHdl portee = d.portee;
    const int16_t mesure = d.mesure;
    const Rect *rangee = &d.rangee;
    const int16_t couplet = d.couplet;
    char avant[kTailleTexteElement];
    GetTexteElementPorteeSansBalises(portee, 1, (int16_t)(mesure - 1), couplet, avant, nullptr);
    const size_t n = strlen(avant);
    const char dernier = n ? avant[n - 1] : 0;
    // The scrolling view breaks no system: a word split there by the
    // page layout's break keeps its one run of hyphens.
    const Boolean debutSysteme = VueDefilanteOuPage(d.partition) && EstDebutSysteme(d.partition, mesure);
    if (dernier == '-') {
        if (debutSysteme || d.texte[0] == ' ')
            d.Commence(kTraitTirets, d.PenX() - 2 * d.reglages.marge - d.reglages.longueurTiret, 0, false);
    } else if (dernier == '_') {
        if (d.nb > 0)
            d.Commence(kTraitProlongation | kTraitJusquAuClip, d.debutContenu, d.DebutSyllabe(0, 0), false);
    } else if (VueDefilanteOuPage(d.partition) && debutSysteme && dernier == ' ' && d.texte[0] == ' ') {
        DessineTraitSyllabe(rangee->left - EchelleResolution(GetOptionsMesure(d.partition, mesure)),
                            rangee->left + (int32_t)(*portee)->largeurTeteFenetre,
                            rangee->left + (int32_t)(*portee)->largeurTeteFenetre, d.y, kTraitProlongation,
                            d.levee, d.reglages.minimum, d.reglages.marge);
    }
}

// A syllable separator (space, hyphen, underscore) at character i: the
// line it asks for under the syllable it ends, then the pen at the next
// slot, or on from the last one.
void SeparateurLigne(DessinLigne &d, char c, int32_t i)
{
    PorteeHdl portee = d.portee;
    const int16_t mesure = d.mesure;
    const Rect *rangee = &d.rangee;
    const int16_t nbMesures = d.nbMesures;
    const ProcSlotLigneTexte rappel = d.rappel;
    d.RemplitSouligne();
    VideTamponTexteLigne(d.utf8);
    const int32_t pen = d.PenX();
    const int32_t offsetSuivant = i + 1;
    const Boolean reste = d.slot + 1 < d.nb;
    const PositionSyllabe &s = d.slots[d.slot < d.nb ? d.slot : 0];
    const int32_t finNote =
        rangee->left + s.xVue + s.largeurNote + (int32_t)(*portee)->largeurTeteFenetre;
    if (c == ' ' && d.ligne == 1 && d.nb > 0) {
        if (d.syllabe) {
            const Boolean plusDeTexte = offsetSuivant < d.longueur;
            // Only a held syllable gets its line: one whose next
            // slot is left empty (a second space). A syllable
            // narrower than its note head, "i" or "l", followed by
            // one space is sung on its note alone.
            const Boolean tenue = plusDeTexte && d.texte[offsetSuivant] == ' ';
            if (tenue && s.largeurNote > 0 && !(!reste && plusDeTexte)) {
                int32_t fin = finNote;
                if (VueDefilanteOuPage(d.partition) && !plusDeTexte && mesure + 1 < nbMesures &&
                    EstDebutSysteme(d.partition, (int16_t)(mesure + 1)))
                    fin = std::min(fin, d.clip);
                // Under a syllable narrower than its note the line
                // would stop within the note's width of it and read
                // as a dot, not as a held syllable: it must be at
                // least as long as the note is wide.
                const int32_t minimum = std::max<int32_t>(d.reglages.minimum, s.largeurNote);
                if (fin > pen + d.reglages.ecart)
                    DessineTraitSyllabe(pen + d.reglages.ecart, fin, fin, d.y, kTraitProlongation, d.levee,
                                        minimum, d.reglages.marge);
            }
        } else if (!(d.trait && (d.modeTrait & kTraitTirets))) {
            if (s.genre == kSlotNote) {
                d.Commence(kTraitProlongation, pen, finNote, false);
            } else if (s.genre == kSlotNoteSuivieSilence) {
                const int32_t debut = d.trait ? d.debutTrait : pen;
                DessineTraitSyllabe(debut + (d.slot > 0 ? d.reglages.ecart : 0), finNote, finNote, d.y,
                                    kTraitProlongation, d.levee, d.reglages.minimum, d.reglages.marge);
                d.trait = false;
                d.pasDeTraitFin = true;
            }
        }
    } else if (c == '-' || c == '_') {
        const int32_t fin = reste ? d.DebutSyllabe((int16_t)(d.slot + 1), offsetSuivant) : d.clip;
        if (d.ligne == 2 && d.trait) {
            d.finTrait = fin;
        } else if (c == '-') {
            d.Commence(kTraitTirets, pen, fin, d.syllabe);
        } else if (d.ligne == 1) {
            d.Commence(kTraitProlongation | kTraitJusquAuClip, pen, fin, d.syllabe);
        } else if (d.def->octet4) {
            d.Commence(kTraitProlongation, pen, fin, d.syllabe);
        }
    }
    if (reste) {
        d.slot++;
        _MoveTo((int16_t)(rangee->left + d.slots[d.slot].xVue + d.Justification(offsetSuivant)),
                (int16_t)d.y);
        if (rappel)
            rappel(portee, mesure, d.slot, d.y);
    } else {
        d.separateurFin = true;
        // Words past the last slot go on from the pen; the space
        // that ends the last slot's syllable still parts them from
        // it, as a joined space would ("jah sing", not "jahsing").
        if (c == ' ' && offsetSuivant < d.longueur) {
            GrafPtr port = nullptr;
            GetPort(&port);
            const float w = d.utf8 && port ? UTFTextWidth(port, " ", 0, 1) : (float)TextWidth(" ", 0, 1);
            _MoveTo((int16_t)(pen + (int32_t)w), (int16_t)d.y);
        }
    }
    d.syllabe = false;
    d.virgules = 0;
}

// One step of the walk over the row's characters from character i: the
// style runs that start there, then the character drawn, or the tag, stacked
// value, separator, typing mark or field it starts. The next character.
int32_t DessineCaractereLigne(DessinLigne &d, int32_t i)
{
    PorteeHdl portee = d.portee;
    const DefLigneTexte *def = d.def;
    const Rect *rangee = &d.rangee;
    const Boolean edition = d.edition;
    ExtendedStylHandle styles = d.styles;
    const int32_t nbRuns = styles ? (*styles)->nRuns : 0;
    while (d.run < nbRuns && (int32_t)(*styles)->runs[d.run].start <= i) {
        const int16_t k = (*styles)->runs[d.run].styleIndex;
        if (k >= 0 && k < (*styles)->nStyles) {
            VideTamponTexteLigne(d.utf8);
            StyleTexte s;
            EntreeVersStyleTexte(&((const ExtendedSTElement *)*(*styles)->styleTab)[k], &s);
            AppliqueStyleRun(d, &s);
        }
        d.run++;
    }
    const char c = d.texte[i];
    // Multi-byte characters are copied whole.
    if ((uint8_t)c >= 0x80) {
        const int32_t n = CopieCaractereTexte(d.texte + i, nullptr, true);
        if (!d.balise) {
            d.AvantCaractere(c);
            d.Ajoute(d.texte + i, n);
            d.syllabe = true;
        }
        return i + n;
    }
    if (!edition) {
        if (d.balise) {
            if (c == ']') {
                d.balise = false;
            } else if (c == '%') {
                RGBColor fond;
                CvtHexaEnCouleur(d.texte + i + 1, &fond);
                RGBBackColor(&fond);
                const Rect r = {rangee->top, rangee->left, (int16_t)(rangee->bottom + 1), rangee->right};
                EraseRect(&r);
            }
            return i + 1;
        }
        if (c == '[') {
            d.balise = true;
            return i + 1;
        }
        if (d.virgulesEmpilees && c == ',') {
            // The next value of the slot, one row lower.
            VideTamponTexteLigne(d.utf8);
            d.virgules++;
            const PositionSyllabe &s = d.slots[d.slot < d.nb ? d.slot : 0];
            const int32_t x = rangee->left + (d.nb > 0 ? s.xVue : 0) + d.Justification(i + 1);
            _MoveTo((int16_t)x, (int16_t)(d.y + d.virgules * EchelleResolution(def->hauteurRangee)));
            d.xFinTexte = d.PenX();
            return i + 1;
        }
    }
    if (IsSeparateurSyllabeMode(d.ligne, c) && !d.separateurFin) {
        SeparateurLigne(d, c, i);
        return i + 1;
    }
    // While typing, "^" and "=" show as typed, marked by a grey line
    // one character wide under them.
    if (edition && (c == '^' || (c == '=' && d.ligne == 1))) {
        d.AvantCaractere(c);
        VideTamponTexteLigne(d.utf8);
        const int32_t gauche = d.PenX();
        d.Ajoute(&c, 1);
        VideTamponTexteLigne(d.utf8);
        RGBColor avant;
        GetForeColor(&avant);
        const RGBColor gris = {kGrisMarqueSaisie, kGrisMarqueSaisie, kGrisMarqueSaisie};
        RGBForeColor(&gris);
        const int32_t e = std::max<int32_t>(1, EchelleResolution(1));
        const Rect trait = {(int16_t)(d.y + e), (int16_t)gauche, (int16_t)(d.y + 2 * e), (int16_t)d.PenX()};
        PaintRect(&trait);
        RGBForeColor(&avant);
        d.syllabe = true;
        return i + 1;
    }
    char converti = c;
    if (c == 13) {
        if (edition) {
            VideTamponTexteLigne(d.utf8);
            const int32_t x = d.PenX();
            const int32_t u = EchelleResolution(1);
            _MoveTo((int16_t)x, (int16_t)(d.y - 3 * u));
            Line(0, (int16_t)(3 * u));
            Line((int16_t)(6 * u), 0);
            Line((int16_t)(-8 * u / 4), (int16_t)(-4 * u / 4));
            _MoveTo((int16_t)(x + 6 * u), (int16_t)d.y);
            Line((int16_t)(-8 * u / 4), (int16_t)(4 * u / 4));
            _MoveTo((int16_t)x, (int16_t)d.y);
        }
        return i + 1;
    }
    if (!edition) {
        if (c == '^') {
            converti = ' ';
            if ((*portee)->hauteurElision) {
                VideTamponTexteLigne(d.utf8);
                d.elision = true;
                d.debutElision = d.PenX();
            }
        } else if (c == '=' && d.ligne == 1) {
            converti = '-';
        } else if (c == '{') {
            converti = '[';
        } else if (c == '}') {
            converti = ']';
        } else if (c == '\\') {
            converti = '/';
        } else if (c == '$' && d.texte[i + 1] == '(') {
            const char *fin = strchr(d.texte + i, ')');
            const int32_t j = fin ? (int32_t)(fin - d.texte) + 1 : d.longueur;
            d.AvantCaractere(c);
            VideTamponTexteLigne(d.utf8);
            std::string champ(d.texte + i, (size_t)(j - i));
            DessineChampNotation(champ.c_str(), (float)GetResolution() / 72.0f);
            d.syllabe = true;
            return j;
        }
    }
    d.AvantCaractere(converti);
    d.Ajoute(&converti, 1);
    d.syllabe = true;
    return i + 1;
}

// The end of the bar: the extender or hyphens that go on to the next bar
// or to the row's end.
void TermineMesureLigne(DessinLigne &d)
{
    PorteeHdl portee = d.portee;
    const int16_t mesure = d.mesure;
    const Rect *rangee = &d.rangee;
    const int16_t couplet = d.couplet, nbMesures = d.nbMesures;
    const int32_t pen = d.PenX();
    if (mesure + 1 < nbMesures) {
        char apres[kTailleTexteElement];
        GetTexteElementPorteeSansBalises(portee, d.ligne, (int16_t)(mesure + 1), couplet, apres, nullptr);
        const Boolean suiteTenue = apres[0] == ' ';
        const Boolean debutSuivante =
            VueDefilanteOuPage(d.partition) && EstDebutSysteme(d.partition, (int16_t)(mesure + 1));
        if (!d.trait) {
            if (d.ligne == 1 && suiteTenue && d.longueur > 0)
                DessineTraitSyllabe(pen + (d.syllabe ? d.reglages.ecart : 0), d.clip, d.clip, d.y,
                                    kTraitProlongation | kTraitTiretUnique, d.levee, d.reglages.minimum,
                                    d.reglages.marge);
        } else if ((d.modeTrait & kTraitTirets) && d.traitApresSyllabe) {
            d.trait = false;
            if (debutSuivante && d.separateurFin) {
                DessineTraitSyllabe(pen, pen + d.reglages.longueurTiret + 2 * d.reglages.marge, 0, d.y,
                                    kTraitTirets | kTraitTiretUnique, d.levee, 0, 0);
            } else if (!debutSuivante) {
                PositionSyllabe suivants[kMaxPositionsSyllabes];
                const int16_t n = GetPositionsSyllabesMesure(suivants, portee, d.def->valeur32,
                                                             d.def->valeur16, mesure + 1, true, false, true,
                                                             false);
                // Up to where the next bar's first syllable starts, as
                // that bar places it: its slot's view x counts from the
                // bar's start (the room before its first note included)
                // and its justification moves it. The hyphens then stand
                // midway, not against a wide syllable.
                const int32_t fin = d.clip + (n > 0 ? suivants[0].xVue : 0) - d.reglages.marge +
                                    (n > 0 ? GetDecalageJustificationLigne(portee, d.ligne, apres) : 0);
                DessineTraitSyllabe(pen, fin, fin, d.y, kTraitTirets, d.levee, 0, 0);
            } else {
                DessineTraitSyllabe(pen, d.clip, d.clip, d.y, kTraitTirets, d.levee, 0, 0);
            }
        } else {
            int32_t fin = d.finTrait;
            if (suiteTenue || (d.modeTrait & kTraitJusquAuClip))
                fin = std::max(fin, d.clip);
            d.finTrait = fin;
            d.DessineTrait((d.modeTrait & kTraitTirets) ? std::min<int32_t>(fin, rangee->right) : fin);
        }
    } else if (d.trait) {
        d.finTrait = d.clip;
        d.DessineTrait(d.clip);
    }
}

} // namespace

void DessineLigneTexteMesure(PorteeHdl portee, const DefLigneTexte *def, int16_t mesure, const Rect *rangee,
                             const char *bloc, const StyleTexte *style, Boolean edition, ProcSlotLigneTexte rappel)
{
    if (!portee || !def || !rangee || !(*portee)->partition)
        return;
    DessinLigne *e = new DessinLigne();
    DessinLigne &d = *e;
    DessinLigne *dessinAvant = sDessinCourant;
    sDessinCourant = e;
    d.portee = portee;
    d.partition = (*portee)->partition;
    d.def = def;
    d.ligne = (int16_t)def->numero;
    d.mesure = mesure;
    d.rangee = *rangee;
    d.edition = edition;
    d.utf8 = true;
    d.traits = d.ligne == 1 || def->octet4;
    // Only the lyrics line stores the vertical-text byte (the measuring of
    // syllables reads line 1's too); line 2's byte of that place means
    // something else and is set on every new staff.
    d.vertical = d.ligne == 1 && def->octet5 != 0;
    d.rappel = rappel;
    d.virgulesEmpilees = d.ligne == 2 && !edition && EtiquettesEmpilees(portee);
    const int16_t resolutionAvant = GetResolution();
    RGBColor fondAvant;
    GetBackColor(&fondAvant);
    if (GetModeAffichage(d.partition) != kVuePage)
        SetResolutionPartition(d.partition);
    SetResolution(72);
    d.styles = bloc && IsTexteStyle(bloc) ? CvtTextDataToStyleHandle(bloc) : nullptr;
    SetResolution(resolutionAvant);
    if (GetModeAffichage(d.partition) != kVuePage)
        SetResolutionPartition(d.partition);
    d.reglages = LitReglagesTraits();
    d.y = rangee->bottom - EchelleResolution(def->decalageLigneBase);
    d.levee = EchelleResolution((def->hauteurRangee - def->decalageLigneBase) * 2 / 7);
    std::string copie;
    MesureLigne(d, bloc, style, copie);
    if (d.ligne == 1 && mesure > 0 && d.couplet >= 0)
        ContinueMesurePrecedente(d);
    // The characters, run by run.
    for (int32_t i = 0; i < d.longueur;)
        i = DessineCaractereLigne(d, i);
    VideTamponTexteLigne(d.utf8);
    if (d.traits && !d.pasDeTraitFin && d.couplet >= 0)
        TermineMesureLigne(d);

    if (d.styles)
        ExtendedDisposeStylHandle(d.styles);
    DisposeHandleMem(d.tampon);
    PenNormal();
    RGBBackColor(&fondAvant);
    SetResolution(resolutionAvant);
    sDessinCourant = dessinAvant;
    delete e;
}

// ---------------------------------------------------------------------------
// Labels, guides and bar separators

void DessineEnteteLigneTexte(PorteeHdl portee, int32_t x, int32_t y, int16_t ligne)
{
    DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return;
    Rect r;
    r.left = (int16_t)(x + 5);
    r.top = (int16_t)(y + GetDecalageLigneTexte(portee, ligne));
    r.bottom = (int16_t)(r.top + EchelleResolution(d->hauteurRangee));
    int32_t largeur = EchelleResolution(kLargeurEtiquetteVide);
    if (d->nom[0]) {
        const StyleTexte style = d->styleA;
        TextStyleResolution(&style, style.taille);
        GrafPtr port = nullptr;
        GetPort(&port);
        largeur = std::max<int32_t>((int32_t)UTFTextWidth(port, d->nom, 0, (int32_t)strlen(d->nom)), largeur);
        r.right = (int16_t)(r.left + largeur);
        DessineTexteStyleRotation(d->nom, (int32_t)strlen(d->nom), &r, 0, &style, 0, 0, 1);
    }
    d = GetBlocAffichageOptionnel(portee, ligne);
    r.right = (int16_t)(r.left + largeur);
    d->rectEtiquette = r;
}

void DessineGuidesLignesTexte(PorteeHdl portee, const Rect *rect)
{
    if (rect)
        DessineGuidesLignesTexte(portee, rect, rect->left);
}

void DessineGuidesLignesTexte(PorteeHdl portee, const Rect *rect, int32_t xEtiquettes)
{
    if (!portee || !rect)
        return;
    PartitionHdl partition = PartitionDe(portee);
    for (int16_t ligne = 1; ligne <= 2; ligne++) {
        const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
        if (!d || !(*portee)->guidesLignesTexte[ligne - 1] || d->hauteurRangee <= 0)
            continue;
        if (!d->octet2 && !(partition && OptionAffichageDocument(partition)))
            continue;
        const uint16_t g = d->octet2 ? kGrisGuidesFonces : kGrisGuidesClairs;
        const RGBColor gris = {g, g, g};
        RGBForeColor(&gris);
        int32_t y = (*portee)->bornes.top + GetDecalageLigneTexte(portee, ligne) + EchelleResolution(2);
        const int32_t pas = std::max<int32_t>(1, EchelleResolution(d->hauteurRangee));
        for (int32_t k = 0; k <= d->nbRangees && y < rect->bottom; k++, y += pas) {
            _MoveTo(rect->left, (int16_t)y);
            _LineTo(rect->right, (int16_t)y);
        }
        PenNormal();
        const RGBColor noir = {0, 0, 0};
        RGBForeColor(&noir);
    }
    DessineEnteteLigneTexte(portee, xEtiquettes, (*portee)->bornes.top, 1);
    DessineEnteteLigneTexte(portee, xEtiquettes, (*portee)->bornes.top, 2);
}

void DessineBarreLignesTexte(PorteeHdl portee, int16_t x)
{
    if (!portee)
        return;
    PartitionHdl partition = PartitionDe(portee);
    for (int16_t ligne = 1; ligne <= 2; ligne++) {
        const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
        if (!d || !(*portee)->guidesLignesTexte[ligne - 1] || d->hauteurRangee <= 0)
            continue;
        if (!d->octet2 && !(partition && OptionAffichageDocument(partition)))
            continue;
        const uint16_t g = d->octet2 ? kGrisGuidesFonces : kGrisBarreClaire;
        const RGBColor gris = {g, g, g};
        RGBForeColor(&gris);
        const int32_t y = (*portee)->bornes.top + GetDecalageLigneTexte(portee, ligne) + EchelleResolution(2);
        int32_t h = d->nbRangees * EchelleResolution(d->hauteurRangee);
        if (ligne == 1)
            h = std::min<int32_t>(h, (*portee)->bornes.bottom - y);
        if (h > 0) {
            _MoveTo(x, (int16_t)y);
            _LineTo(x, (int16_t)(y + h));
        }
        const RGBColor noir = {0, 0, 0};
        RGBForeColor(&noir);
    }
}
