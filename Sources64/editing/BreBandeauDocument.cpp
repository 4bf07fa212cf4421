// The bar band of the normal view, its play counter and hit tests. The
// counter remembers what it last drew (bar, seconds, the score's total)
// so that the idle refresh draws only on a change; -1 in any of them asks
// for a redraw. Main thread only.
#include "BreBandeauDocument.h"
#include "BreHorloge.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreClavierEtat.h"
#include "BreEnTete.h"
#include "BreEvenements.h"
#include "BreLongRect.h"
#include "BreNumerosMesures.h"
#include "BreOrdreJeu.h"
#include "BrePaletteJoue.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "BrePositionEntendue.h"
#include "BreSouris.h"
#include "BreStyles.h"
#include "ColorManager.h"
#include "PortText.h"
#include "Portees.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Preferences.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SEDITMEP.h"
#include "SMISEPAG.h"
#include "SPOSITIO.h"
#include "SSELECT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TempoMaps.h"
#include "TextState.h"

#include <cstdio>
#include <cstring>

namespace {

const RGBColor kNoirBandeau = {0, 0, 0};
const RGBColor kBlancBandeau = {0xFFFF, 0xFFFF, 0xFFFF};

struct EtatCompteur {
    int32_t mode = kCompteurMesureTemps;
    int16_t mesure = 0;
    int32_t secondes = 0;
    int32_t total = -1;
    Boolean deuxLignes = false;
};
EtatCompteur sCompteur;
Boolean sIconesMarques = true;

enum { kTailleTexteCompteur = 9, kLargeurCompteurSansEntete = 96 };

// The left margin of the staff area: the zoom icons' column keeps 12
// pixels more when they are shown.
int16_t MargeZoom(void) { return Prefs.IsIconeZoomPortee ? 0 : 12; }

Rect RectVue(SDoc *doc)
{
    const LongRect c = doc->rectContenu;
    Rect r;
    LongRectToRect(&c, &r);
    return r;
}

int16_t LargeurEntete(SDoc *doc)
{
    PartitionHdl partition = doc->partitionCourante;
    return partition ? (int16_t)(*partition)->largeurEnteteGauche : 0;
}

Boolean PointDans(Point p, const Rect &r) { return p.v >= r.top && p.v < r.bottom && p.h >= r.left && p.h < r.right; }

SDoc *DocumentDePartition(PartitionHdl partition) { return partition ? DocumentPane((*partition)->document) : nullptr; }

} // namespace

int16_t GetHauteurBandeauMesures(SDoc *doc) { return doc && doc->bandeauEtat ? kHauteurBandeauMesures : 0; }

void GetRectBandeDocument(SDoc *doc, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{};
    if (!doc)
        return;
    const Rect v = RectVue(doc);
    *rect = Rect{v.top, v.left, (int16_t)(v.top + kHauteurBandeMesures), v.right};
}

void GetRectBandeauMesures(SDoc *doc, Rect *rect, Boolean coupe)
{
    if (!rect)
        return;
    *rect = Rect{};
    if (!doc)
        return;
    const Rect v = RectVue(doc);
    rect->top = v.top;
    rect->left = (int16_t)(v.left + LargeurEntete(doc) + 24 - MargeZoom());
    rect->right = v.right;
    rect->bottom = (int16_t)(v.top + kHauteurBandeMesures - (coupe ? kHauteurPoigneesBandeau : 0));
}

void GetRectCoinBandeau(SDoc *doc, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{};
    if (!doc)
        return;
    const Rect v = RectVue(doc);
    *rect = Rect{v.top, v.left, (int16_t)(v.top + kHauteurBandeMesures), (int16_t)(v.left + kLargeurCoinBandeau)};
}

void GetRectCompteurLecture(SDoc *doc, Rect *rect)
{
    if (!rect)
        return;
    *rect = Rect{};
    if (!doc)
        return;
    const Rect v = RectVue(doc);
    const int16_t h = LargeurEntete(doc);
    rect->top = (int16_t)(v.top + 1);
    rect->bottom = (int16_t)(v.top + 14);
    rect->left = (int16_t)(v.left + 24 - MargeZoom());
    rect->right = h ? (int16_t)(v.left + h + 24 - MargeZoom()) : (int16_t)(v.left + kLargeurCompteurSansEntete);
}

void InvalideBandeauDocument(SDoc *doc)
{
    if (!doc)
        return;
    if (FenetreEnModePage(doc)) {
        MetAJourFenetreDocument(doc, 15);
        return;
    }
    InvalideMiseEnPageFenetre(doc);
    Rect r;
    GetRectBandeDocument(doc, &r);
    InvalideRectDocument(doc, &r);
}

int16_t ResetSelectionAffichee(void)
{
    sCompteur.mesure = -1;
    sCompteur.secondes = -1;
    sCompteur.total = -1;
    return -1;
}

int32_t GetModeCompteurLecture(void) { return sCompteur.mode; }

void SetModeCompteurLecture(int32_t mode)
{
    if (mode >= kCompteurMesure && mode <= kCompteurTempsTotal)
        sCompteur.mode = mode;
}

void SetValeurAffichageGlobale(Boolean valeur) { sIconesMarques = valeur ? true : false; }
Boolean GetValeurAffichageGlobale(void) { return sIconesMarques; }

void FormateCompteurLecture(PartitionHdl partition, int16_t mesure, int32_t secondes, char *texte, size_t taille)
{
    if (!texte || !taille)
        return;
    texte[0] = 0;
    if (!partition)
        return;
    if (secondes < 0)
        secondes = 0;
    const int32_t nb = (*partition)->nbMesures;
    if (sCompteur.mode == kCompteurTempsTotal) {
        if (sCompteur.total < 0) {
            const int32_t fin = GetDernierTempsSequence(partition);
            sCompteur.total = fin > 0 ? TicksToMs(partition, (uint32_t)fin, true) / 1000 : 0;
        }
        snprintf(texte, taille, "%02ld:%02ld/%02ld:%02ld", (long)(secondes / 60), (long)(secondes % 60),
                 (long)(sCompteur.total / 60), (long)(sCompteur.total % 60));
        return;
    }
    // A negative bar shows as bar 0.
    const int32_t affichee = mesure < 0 ? 0 : mesure + 1;
    SDoc *doc = DocumentDePartition(partition);
    int16_t rang = -1;
    if ((*partition)->modeJeu == 2 && doc && doc->nbPartitions > 1)
        for (int16_t k = 0; k < doc->nbPartitions; k++)
            if (EstPartitionJouee(doc->listePartitions[k]))
                rang = k;
    int n;
    if (rang >= 0)
        n = snprintf(texte, taille, "<%d/%d>-%d", (int)affichee, (int)nb, rang + 1);
    else
        n = snprintf(texte, taille, "%d/%d", (int)affichee, (int)nb);
    if (sCompteur.mode == kCompteurMesureTemps && n > 0 && (size_t)n < taille)
        snprintf(texte + n, taille - (size_t)n, " %02ld:%02ld", (long)(secondes / 60), (long)(secondes % 60));
}

void AfficheCompteurLecture(PartitionHdl partition, int16_t mesure, int32_t secondes, Boolean maintenant)
{
    SDoc *doc = DocumentDePartition(partition);
    if (!partition || !doc || doc->offscreenDocument)
        return;
    sCompteur.mesure = mesure;
    sCompteur.secondes = secondes;
    char texte[64];
    FormateCompteurLecture(partition, mesure, secondes, texte, sizeof texte);

    GrafPtr avant = qd.thePort;
    if (maintenant) {
        SetPortDocument(doc);
        if (!qd.thePort) {
            _SetPort(avant);
            return;
        }
    }
    Rect r;
    GetRectCompteurLecture(doc, &r);
    const int16_t police = qd.thePort->txFont, taille = qd.thePort->txSize;
    const int16_t face = (int16_t)qd.thePort->txFace;
    RGBColor encre, fond;
    GetForeColor(&encre);
    GetBackColor(&fond);
    TextFont(GetPoliceStandard(0));
    TextSize(kTailleTexteCompteur);
    TextFace(0);
    const int16_t largeur = StringWidth(texte);
    const int16_t hauteur = (int16_t)(r.bottom - r.top);
    if (largeur >= r.right - r.left) {
        sCompteur.deuxLignes = true;
        r.bottom = (int16_t)(r.top + 2 * hauteur);
    } else if (sCompteur.deuxLignes) {
        if (!FenetreEnModePage(doc)) {
            Rect seconde = r;
            _OffsetRect(&seconde, 0, hauteur);
            InvalideRectDocument(doc, &seconde);
        }
        sCompteur.deuxLignes = false;
    }
    const Rect v = RectVue(doc);
    EffaceFondFenetre(doc, v.left, v.top, &r);
    RGBForeColor(&kNoirBandeau);
    // Centred, one line or the text's two halves one under the other.
    TeloFontInfo info;
    GetFontInfo(&info);
    const int16_t ligne = (int16_t)(r.top + (hauteur + (int16_t)info.ascent - (int16_t)info.descent) / 2);
    if (r.bottom - r.top > hauteur) {
        const char *espace = strchr(texte, ' ');
        const char *slash = sCompteur.mode == kCompteurTempsTotal ? strchr(texte, '/') : nullptr;
        const char *coupure = espace ? espace : slash;
        const int16_t n1 = coupure ? (int16_t)(coupure - texte) : (int16_t)strlen(texte);
        const char *suite = coupure ? (coupure == espace ? coupure + 1 : coupure) : "";
        const int16_t l1 = TextWidth(texte, 0, n1), l2 = StringWidth(suite);
        _MoveTo((int16_t)(r.left + (r.right - r.left - l1) / 2), ligne);
        TeloDrawText(texte, 0, n1, false);
        _MoveTo((int16_t)(r.left + (r.right - r.left - l2) / 2), (int16_t)(ligne + hauteur));
        DrawString(suite);
    } else {
        _MoveTo((int16_t)(r.left + (r.right - r.left - largeur) / 2), ligne);
        DrawString(texte);
    }
    TextFont(police);
    TextSize(taille);
    TextFace(face);
    RGBForeColor(&encre);
    RGBBackColor(&fond);
    if (maintenant)
        _SetPort(avant);
}

void DessineCompteurBandeau(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return;
    if (EstEnLecture() && EstPartitionJouee(partition))
        AfficheCompteurLecture(partition, sCompteur.mesure, sCompteur.secondes, false);
    else
        AfficheCompteurLecture(partition, -1, -1, false);
}

void MetAJourCompteurLecture(void)
{
    if (GetEtatTransport() == 0 || !EstEnLecture())
        return;
    SDoc *doc = DocumentPane(GetDocumentJoue());
    if (!doc || !EstFenetreScore(doc) || !GetHauteurBandeauMesures(doc) || FenetreEnModePage(doc))
        return;
    PartitionHdl partition = doc->partitionCourante;
    if (!partition || !EstPartitionJouee(partition))
        return;
    int16_t mesure = sCompteur.mesure;
    if (sCompteur.mode != kCompteurTempsTotal)
        mesure = (int16_t)GetMesureLectureCourante();
    if (sCompteur.mode == kCompteurMesure) {
        if (mesure != sCompteur.mesure)
            AfficheCompteurLecture(partition, mesure, sCompteur.secondes, true);
        return;
    }
    const int32_t suivi = GetTempsLectureSuivi();
    int32_t secondes = 0;
    if (suivi > 0)
        secondes = (TicksToMs(partition, (uint32_t)suivi, (*partition)->modeJeu != 1) + 500) / 1000;
    if (mesure != sCompteur.mesure || secondes != sCompteur.secondes)
        AfficheCompteurLecture(partition, mesure, secondes, true);
}

void ClicCompteur(SDoc *doc)
{
    sCompteur.secondes = -1;
    sCompteur.total = -1;
    sCompteur.mode = (sCompteur.mode + 1) % 3;
    sCompteur.mesure = -1;
    InvalideBandeauDocument(doc);
}

Boolean TesteClicCoinBandeau(SDoc *doc, Point point)
{
    if (!GetHauteurBandeauMesures(doc) || FenetreEnModePage(doc))
        return false;
    Rect r;
    GetRectCoinBandeau(doc, &r);
    return PointDans(point, r);
}

namespace {

// The page scale taken for a hit test. Rescaling the score for the pages
// and back lays its bars out again, which marks every pane's page layout
// stale: the next redraw would lay the pages out anew for a mere pointer
// move, and draw the music over itself. A hit test changes nothing on the
// page, so the panes keep the layout state they had, unless a change was
// already waiting for its layout.
struct EchelleTest {
    Handle geometrie;
    uint64_t valides; // one bit a pane, in pane order
    Boolean garde;
};

EchelleTest PrendEchelleTest(SDoc *doc)
{
    EchelleTest e = {nullptr, 0, false};
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return e;
    e.garde = ((*partition)->miseAJourEnAttente & (kMajLayout | kMajTablesVues)) == 0;
    int n = 0;
    for (SDoc *p = doc->masterPane ? doc->masterPane : doc; p && n < 64; p = p->paneSuivante, n++)
        if (p->miseEnPageValide)
            e.valides |= (uint64_t)1 << n;
    e.geometrie = PrendEchelleContenuPage(doc);
    return e;
}

void QuitteEchelleTest(SDoc *doc, const EchelleTest &e)
{
    QuitteEchelleContenuPage(doc, e.geometrie);
    if (!e.garde)
        return;
    // Panes past the 64th keep the stale mark: they are laid out again.
    int n = 0;
    for (SDoc *p = doc->masterPane ? doc->masterPane : doc; p && n < 64; p = p->paneSuivante, n++)
        if (e.valides & ((uint64_t)1 << n))
            p->miseEnPageValide = 1;
}

Boolean MesurePageAuPoint(SDoc *doc, Point point, int16_t *mesure);

} // namespace

Boolean TesteClicBandeauMesures(SDoc *doc, Point point, int16_t *mesure)
{
    if (mesure)
        *mesure = -1;
    if (doc && FenetreEnModePage(doc))
        return MesurePageAuPoint(doc, point, mesure);
    if (!GetHauteurBandeauMesures(doc))
        return false;
    Rect r;
    GetRectBandeauMesures(doc, &r, true);
    return PointDans(point, r);
}

Boolean TesteClicCompteur(SDoc *doc, Point point)
{
    if (!GetHauteurBandeauMesures(doc) || FenetreEnModePage(doc))
        return false;
    Rect r;
    GetRectCompteurLecture(doc, &r);
    return PointDans(point, r);
}

namespace {

enum { kDemiLargeurBarre = 7, kDemiLargeurPoignee = 5 };

// Layout x of the band's left edge: the cells of the bar numbers start
// from it, as the band draws them.
int64_t OrigineBandeau(SDoc *doc)
{
    Rect bande;
    GetRectBandeauMesures(doc, &bande, false);
    return (int64_t)bande.left - GetPositionAscenseurH(doc);
}

// Window cell of bar i's number, the handle strip left out.
Rect CelluleMesure(SDoc *doc, PartitionHdl partition, int64_t x0, int32_t i)
{
    Rect bande;
    GetRectBandeauMesures(doc, &bande, false);
    const LongRect l = {(int32_t)(x0 + GetPositionPremiereNote(partition, i) - GetDebutNotesMesure(partition, i)),
                        (int32_t)(x0 + GetPositionPremiereNote(partition, i + 1) -
                                  GetDebutNotesMesure(partition, i + 1) - 1),
                        bande.top, bande.bottom - kHauteurPoigneesBandeau};
    Rect r;
    LongRectToRect(&l, &r);
    return r;
}

// Page view shows the bar-number cells above its systems when the layout
// settings ask for the bar-number band, and while the layout is edited.
Boolean NumerosPageMontres(SDoc *doc)
{
    const ReglagesPartition *r = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    return (r && r->bandeNumeros) || doc->optionAffichage;
}

// Page view: the bars [premiere, fin) of the shown system whose bar-number
// band holds the point, the band's ends widened by marge; false when the
// point is over no such band.
Boolean SystemePageAuPoint(SDoc *doc, Point point, int16_t marge, int16_t *premiere, int16_t *fin)
{
    PartitionHdl partition = doc->partitionCourante;
    Handle pages = partition ? (*partition)->miseEnPage : nullptr;
    const int16_t nb = pages ? (int16_t)(GetTailleHandle(pages) / (Size)sizeof(PageMiseEnPage)) : 0;
    for (int16_t p = 0; p < nb; p++) {
        PageMiseEnPage *page = GetPageMiseEnPage(partition, p);
        if (!page || !page->montree)
            continue;
        for (int16_t k = 0; k < GetNbElementsPage(page); k++) {
            const ElementPageMep *e = GetElementPage(page, k);
            if (!e || e->genre != kElementSysteme || e->finMesure <= e->premiereMesure)
                continue;
            Rect bande;
            if (!GetRectNumeroMesure(doc, e->premiereMesure, nullptr, &bande, false))
                continue;
            if (point.v < bande.top || point.v >= bande.bottom || point.h < bande.left - marge ||
                point.h > bande.right + marge)
                continue;
            *premiere = e->premiereMesure;
            *fin = e->finMesure;
            return true;
        }
    }
    return false;
}

// Page view: the bar whose number cell, above its handle strip, holds the
// point (kind 85 of the click dispatcher).
Boolean MesurePageAuPoint(SDoc *doc, Point point, int16_t *mesure)
{
    if (!doc->partitionCourante || !NumerosPageMontres(doc))
        return false;
    const EchelleTest echelle = PrendEchelleTest(doc);
    int16_t premiere = 0, fin = 0;
    int16_t trouvee = -1;
    if (SystemePageAuPoint(doc, point, 0, &premiere, &fin))
        for (int16_t i = premiere; i < fin && trouvee < 0; i++) {
            Rect c;
            if (GetRectNumeroMesure(doc, i, &c, nullptr, true) && PointDans(point, c))
                trouvee = i;
        }
    QuitteEchelleTest(doc, echelle);
    if (trouvee < 0)
        return false;
    if (mesure)
        *mesure = trouvee;
    return true;
}

// Which handle of bar i's cell lies under the point (window x h): the note
// start left + A(i), the end space right - E(i), 5 pixels either side.
int16_t PoigneeCellule(PartitionHdl partition, const Rect &c, int32_t i, int16_t h, int32_t *decalage)
{
    const int32_t avant = h - c.left - GetDebutNotesMesure(partition, i);
    if (avant >= -kDemiLargeurPoignee && avant <= kDemiLargeurPoignee) {
        *decalage = avant;
        return kPoigneeDebutNotes;
    }
    const int32_t apres = c.right - h - GetChampLayoutMesure(partition, i);
    *decalage = apres;
    if (apres >= -kDemiLargeurPoignee && apres <= kDemiLargeurPoignee)
        return kPoigneeEspaceFin;
    return kAucunePoignee;
}

// Page view: the handle under the point among the cells of its system; the
// cell that holds the point is asked first, then its neighbours, whose
// handles reach 5 pixels past their edges.
int16_t TestePoigneeMesurePage(SDoc *doc, Point point, int32_t *x, int32_t *decalage, int16_t *mesure)
{
    PartitionHdl partition = doc->partitionCourante;
    if (!NumerosPageMontres(doc))
        return kAucunePoignee;
    int16_t premiere = 0, fin = 0;
    if (!SystemePageAuPoint(doc, point, kDemiLargeurPoignee, &premiere, &fin))
        return kAucunePoignee;
    int16_t dedans = -1;
    for (int16_t i = premiere; i < fin && dedans < 0; i++) {
        Rect c;
        if (GetRectNumeroMesure(doc, i, &c, nullptr, false) && point.h >= c.left && point.h < c.right)
            dedans = i;
    }
    if (dedans < 0) {
        // Past the system's ends: the nearest end bar.
        Rect gauche;
        if (!GetRectNumeroMesure(doc, premiere, &gauche, nullptr, false))
            return kAucunePoignee;
        dedans = point.h < gauche.left ? premiere : (int16_t)(fin - 1);
    }
    const int16_t candidates[3] = {dedans, (int16_t)(dedans - 1), (int16_t)(dedans + 1)};
    for (int16_t b : candidates) {
        Rect c;
        if (b < premiere || b >= fin || !GetRectNumeroMesure(doc, b, &c, nullptr, false))
            continue;
        int32_t d = 0;
        const int16_t poignee = PoigneeCellule(partition, c, b, point.h, &d);
        if (poignee == kAucunePoignee)
            continue;
        // The cell spans the bar's layout width in the page table: the
        // point's layout x is the bar's start plus its distance into it.
        if (x)
            *x = PositionVueVersPositionX(partition, GetPositionMesure(partition, b) + (point.h - c.left));
        if (decalage)
            *decalage = d;
        if (mesure)
            *mesure = b;
        return poignee;
    }
    if (mesure)
        *mesure = dedans;
    return kAucunePoignee;
}

// The same under the page scale already taken.
Boolean PositionXCellulesPage(SDoc *doc, Point point, int32_t *x);

} // namespace

Boolean PositionXBandeauPage(SDoc *doc, Point point, int32_t *x)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !FenetreEnModePage(doc) || !NumerosPageMontres(doc))
        return false;
    const EchelleTest echelle = PrendEchelleTest(doc);
    const Boolean trouve = PositionXCellulesPage(doc, point, x);
    QuitteEchelleTest(doc, echelle);
    return trouve;
}

namespace {

Boolean PositionXCellulesPage(SDoc *doc, Point point, int32_t *x)
{
    PartitionHdl partition = doc->partitionCourante;
    int16_t premiere = 0, fin = 0;
    if (!SystemePageAuPoint(doc, point, kDemiLargeurBarre, &premiere, &fin))
        return false;
    // The cell under the point, else the system's nearest end bar.
    int16_t b = -1;
    Rect c = {};
    for (int16_t i = premiere; i < fin && b < 0; i++)
        if (GetRectNumeroMesure(doc, i, &c, nullptr, false) && point.h >= c.left && point.h < c.right)
            b = i;
    if (b < 0) {
        if (!GetRectNumeroMesure(doc, premiere, &c, nullptr, false))
            return false;
        b = point.h < c.left ? premiere : (int16_t)(fin - 1);
        if (!GetRectNumeroMesure(doc, b, &c, nullptr, false))
            return false;
    }
    if (x)
        *x = PositionVueVersPositionX(partition, GetPositionMesure(partition, b) + (point.h - c.left));
    return true;
}

} // namespace

int16_t TestePoigneeMesure(SDoc *doc, Point point, int32_t *x, int32_t *decalage, int16_t *mesure)
{
    if (x)
        *x = 0;
    if (decalage)
        *decalage = 0;
    if (mesure)
        *mesure = -1;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures <= 0)
        return kAucunePoignee;
    if (FenetreEnModePage(doc)) {
        // The cells' geometry at the scale the pages are drawn at.
        const EchelleTest echelle = PrendEchelleTest(doc);
        const int16_t poignee = TestePoigneeMesurePage(doc, point, x, decalage, mesure);
        QuitteEchelleTest(doc, echelle);
        return poignee;
    }
    // The layout x under the point, read the way the band places its cells.
    const int32_t px = (int32_t)(point.h - OrigineBandeau(doc));
    int16_t b = PositionXVersMesure(partition, px);
    if (b < 0)
        b = 0;
    if (x)
        *x = px;
    if (mesure)
        *mesure = b;
    const int32_t debut = GetPositionMesure(partition, b), suivante = GetPositionMesure(partition, b + 1);
    const int32_t avant = px - debut - GetDebutNotesMesure(partition, b);
    if (avant >= -kDemiLargeurPoignee && avant <= kDemiLargeurPoignee) {
        if (decalage)
            *decalage = avant;
        return kPoigneeDebutNotes;
    }
    const int32_t apres = suivante - px - GetChampLayoutMesure(partition, b);
    if (decalage)
        *decalage = apres;
    // The end space of the last bar but one meets the next bar's note
    // start: the bar the point lies in keeps its own note-start handle.
    if (apres >= -kDemiLargeurPoignee && apres <= kDemiLargeurPoignee)
        return kPoigneeEspaceFin;
    // Left of a bar start the point may still be on the end-space handle of
    // the bar before.
    if (b > 0) {
        const int32_t fin = debut - px - GetChampLayoutMesure(partition, b - 1);
        if (fin >= -kDemiLargeurPoignee && fin <= kDemiLargeurPoignee) {
            if (mesure)
                *mesure = (int16_t)(b - 1);
            if (decalage)
                *decalage = fin;
            return kPoigneeEspaceFin;
        }
    }
    return kAucunePoignee;
}

Boolean TesteClicPoigneeMesure(SDoc *doc, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return false;
    if (FenetreEnModePage(doc)) {
        // The lowest 4 pixels of a bar's number cell.
        if (!NumerosPageMontres(doc))
            return false;
        const EchelleTest echelle = PrendEchelleTest(doc);
        int16_t premiere = 0, fin = 0;
        Rect c = {};
        const Boolean bande = SystemePageAuPoint(doc, point, 0, &premiere, &fin) &&
                              GetRectNumeroMesure(doc, premiere, nullptr, &c, false) &&
                              point.v >= c.bottom - kHauteurPoigneesBandeau;
        const Boolean poignee =
            bande && TestePoigneeMesurePage(doc, point, nullptr, nullptr, nullptr) != kAucunePoignee;
        QuitteEchelleTest(doc, echelle);
        return poignee;
    }
    if (!GetHauteurBandeauMesures(doc))
        return false;
    Rect r;
    GetRectBandeauMesures(doc, &r, false);
    if (!PointDans(point, r) || point.v < r.bottom - kHauteurPoigneesBandeau)
        return false;
    return TestePoigneeMesure(doc, point, nullptr, nullptr, nullptr) != kAucunePoignee;
}

Boolean TesteClicBarreMesure(SDoc *doc, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures <= 0)
        return false;
    const int32_t nb = (*partition)->nbMesures;
    if (FenetreEnModePage(doc)) {
        // The whole cell's height, handle strip included.
        if (!NumerosPageMontres(doc))
            return false;
        const EchelleTest echelle = PrendEchelleTest(doc);
        int16_t premiere = 0, fin = 0;
        Boolean barre = false;
        if (SystemePageAuPoint(doc, point, kDemiLargeurBarre, &premiere, &fin))
            for (int16_t i = premiere; i < fin && i < nb && !barre; i++) {
                Rect c;
                barre = GetRectNumeroMesure(doc, i, &c, nullptr, false) && point.v >= c.top && point.v < c.bottom &&
                        point.h >= c.right - kDemiLargeurBarre && point.h <= c.right + kDemiLargeurBarre;
            }
        QuitteEchelleTest(doc, echelle);
        return barre;
    }
    if (!GetHauteurBandeauMesures(doc))
        return false;
    Rect bande;
    GetRectBandeauMesures(doc, &bande, false);
    if (!PointDans(point, bande))
        return false;
    const int64_t x0 = OrigineBandeau(doc);
    // Only the bars near the point: the first one whose right edge lies
    // within reach of it.
    int32_t i = PositionXVersMesure(partition, (int32_t)(point.h - x0 - kDemiLargeurBarre - 1)) - 1;
    if (i < 0)
        i = 0;
    for (; i < nb; i++) {
        const Rect c = CelluleMesure(doc, partition, x0, i);
        if (c.left > point.h + kDemiLargeurBarre)
            break;
        if (point.v >= c.top && point.v < c.bottom && point.h >= c.right - kDemiLargeurBarre &&
            point.h <= c.right + kDemiLargeurBarre)
            return true;
    }
    return false;
}

namespace {

// Bars are selected from 2 ticks before their start to 2 ticks before the
// next bar's start, as the selection's bar span reads them.
int32_t DebutSelectionMesure(PartitionHdl partition, int32_t i)
{
    return (int32_t)GetDebutMesure(partition, i) - 2;
}

int32_t BorneMesure(PartitionHdl partition, int32_t i)
{
    const int32_t nb = (*partition)->nbMesures;
    if (i >= nb)
        i = nb - 1;
    return i < 0 ? 0 : i;
}

} // namespace

int16_t ClicBandeauMesures(SDoc *doc, Point point, LongPoint position, int16_t mesure)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || (*partition)->nbMesures <= 0)
        return 1;
    const LongRect avant = (*partition)->selection;
    const int32_t b = BorneMesure(partition, mesure >= 0 ? mesure : PositionXVersMesure(partition, position.h));
    int32_t derniereVisible = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*(*partition)->portees[k])->visible)
            derniereVisible = k;
    // The command and option keys and the right button open the bar's menu
    // and select nothing.
    if (IsCommandKeyDown() || IsOptionKeyDown() || BoutonDroitAuClic()) {
        MenuMesure(doc, point, (int16_t)b);
        return 1;
    }
    if (IsShiftKeyDown()) {
        int32_t premiere = 0, derniere = 0;
        GetMesuresSpanPartition(partition, &premiere, &derniere, false);
        if (premiere > b)
            RedessineZone(doc, 1, DebutSelectionMesure(partition, b), avant.top, avant.right, avant.bottom, false);
        else
            RedessineZone(doc, 1, avant.left, avant.top, (int32_t)GetDebutMesure(partition, b + 1) + 1, avant.bottom,
                          false);
    } else {
        GrafPtr port = qd.thePort;
        SetPortDocument(doc);
        int32_t derniereVue = -1;
        Boolean defile = false;
        do {
            LongPoint ici = position;
            SuitSourisDansDocument(doc, &ici);
            int32_t c = BorneMesure(partition, PositionXVersMesure(partition, ici.h));
            if (FenetreEnModePage(doc)) {
                // The cell under the mouse; between cells the last one.
                Point souris;
                GetMouse(&souris);
                int16_t sous = -1;
                c = MesurePageAuPoint(doc, souris, &sous) ? sous : derniereVue < 0 ? b : derniereVue;
            }
            if (c != derniereVue) {
                const int32_t a = c < b ? c : b, z = c < b ? b : c;
                RedessineZone(doc, 1, DebutSelectionMesure(partition, a), 0, DebutSelectionMesure(partition, z + 1),
                              derniereVisible, true);
                derniereVue = c;
            }
            Point souris;
            GetMouse(&souris);
            defile = AutoDefilementFenetre(doc, souris, true, false);
        } while (BoutonEncoreEnfonceApres(defile));
        _SetPort(port);
    }
    const LongRect apres = (*partition)->selection;
    if (LongEqualRect(&avant, &apres))
        RedessineSelection(doc, 1);
    return 1;
}

// Each idle turn of the playing service brings the play counter up to
// date, from before main runs.
[[maybe_unused]] static const bool sServiceInstalle =
    (InstalleServiceInterfaceLecture(kServiceCompteurLecture, MetAJourCompteurLecture), true);
