// The text items of a staff: the table, lookup by bar and verse, writing,
// deletion and the adjustments that follow bar changes.
#include "BRETEXT.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreCodecsTextes.h"
#include "BreDocument.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreMemoire.h"
#include "BreScrap.h"
#include "BreSelection.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "CourbesParamProvisoire.h"
#include "EncodedStrings.h"
#include "ExtendedTEStyles.h"
#include "LignesTexte.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "PortText.h"
#include "QuickDraw.h"
#include "SPOLMUSI.h"
#include "TextConversion.h"
#include "TextState.h"
#include "UTFText.h"
#include "TexteLibreProvisoire.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "Scrap.h"
#include "SRESOLUT.h"
#include "VuesDocument.h"

#include <string.h>

#include <algorithm>
#include <vector>

namespace {

const OSType kTagTexte = TELO_FOURCC('T', '2', '5', '3');
const OSType kTagTable = TELO_FOURCC('T', '2', '5', '4');
const char *const kModule = "BRETEXT";

int16_t NbTextes(PorteeHdl portee)
{
    if (!portee || !(*portee)->textes)
        return 0;
    const Size n = GetTailleHandle((*portee)->textes) / (Size)sizeof(TextePortee);
    return (*portee)->nbTextes < n ? (*portee)->nbTextes : (int16_t)n;
}

TextePortee *Texte(PorteeHdl portee, int16_t i) { return (TextePortee *)*(*portee)->textes + i; }

const char *TexteItem(const TextePortee *t) { return t->texte && *t->texte ? *t->texte : ""; }

int32_t HauteurRangee(PorteeHdl portee, int16_t ligne)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    return d ? d->hauteurRangee : 0;
}

PartitionHdl PartitionDe(PorteeHdl portee) { return portee ? (*portee)->partition : nullptr; }

Handle CopieTexte(const char *texte)
{
    const size_t n = (texte ? strlen(texte) : 0) + 1;
    Handle h = NewHandleMem((Size)n, kTagTexte);
    if (h)
        memcpy(*h, texte ? texte : "", n);
    return h;
}

// Keeps the items for which `garde` is true, freeing the others' texts.
template <typename F> void FiltreTextes(PorteeHdl portee, F garde)
{
    const int16_t n = NbTextes(portee);
    int16_t k = 0;
    for (int16_t i = 0; i < n; i++) {
        TextePortee t = *Texte(portee, i);
        if (garde(t, i)) {
            *Texte(portee, k++) = t;
        } else {
            DisposeHandleMem(t.texte);
        }
    }
    if (k == n)
        return;
    (*portee)->nbTextes = k;
    RetailleHandle((*portee)->textes, (Size)k * (Size)sizeof(TextePortee));
}

} // namespace

// ---------------------------------------------------------------------------
// Lookup and reading

int16_t ChercheTexteLigneMesure(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet)
{
    if (!GetBlocAffichageOptionnel(portee, ligne))
        return -1;
    PartitionHdl partition = PartitionDe(portee);
    const int32_t milieu = (int32_t)GetDebutMesure(partition, mesure) + GetDureeMesure(partition, mesure) / 2;
    const int16_t rangee = GetCorrespondanceMesurePortee(portee, mesure, couplet);
    const int16_t y = rangee < 0 ? rangee : (int16_t)(rangee * HauteurRangee(portee, ligne) + 4);
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        const TextePortee *t = Texte(portee, i);
        if (t->ligne == (uint32_t)ligne && t->debut <= milieu && milieu <= t->fin && t->haut <= y && y < t->bas)
            return i;
    }
    return -1;
}

void GetTexteElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                           StyleTexte *style)
{
    texte[0] = 0;
    const int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    if (i < 0)
        return;
    const TextePortee *t = Texte(portee, i);
    const char *brut = GetTexteBrut(TexteItem(t));
    size_t n = strlen(brut);
    if (n > kTailleTexteElement - 1)
        n = kTailleTexteElement - 1;
    memcpy(texte, brut, n);
    texte[n] = 0;
    if (style)
        *style = t->style;
}

void GetTexteElementPorteeSansBalises(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                                      StyleTexte *style)
{
    GetTexteElementPortee(portee, ligne, mesure, couplet, texte, style);
    char *e = texte;
    for (const char *l = texte; *l; l++) {
        if (*l == '[') {
            const char *fin = strchr(l, ']');
            if (fin) {
                l = fin;
                continue;
            }
        }
        if (*l != ']')
            *e++ = *l;
    }
    *e = 0;
}

void GetTexteElementPorteeEncode(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet, char *texte,
                                 int32_t taille, StyleTexte *style, int32_t charset)
{
    if (!texte || taille < 1)
        return;
    char utf[kTailleTexteElement];
    GetTexteElementPortee(portee, ligne, mesure, couplet, utf, style);
    texte[0] = 0;
    int32_t n = 0;
    char *code = (char *)UTFToStr(utf, charset, &n);
    if (!code)
        return;
    if (n > taille - 1)
        n = taille - 1;
    if (n > 0)
        memcpy(texte, code, (size_t)n);
    texte[n > 0 ? n : 0] = 0;
    DisposeEncodedStr(code);
}

const char *GetTexteDataElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet,
                                      StyleTexte *style)
{
    const int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    if (i < 0)
        return "";
    if (style)
        *style = Texte(portee, i)->style;
    return TexteItem(Texte(portee, i));
}

ExtendedStylHandle GetStyleHandleElementPortee(PorteeHdl portee, int16_t ligne, int16_t mesure, int16_t couplet)
{
    const int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    return i < 0 ? nullptr : CvtTextDataToStyleHandle(TexteItem(Texte(portee, i)));
}

int16_t CompteTextesLigne(PorteeHdl portee, int16_t ligne)
{
    int16_t nb = 0;
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++)
        nb += Texte(portee, i)->ligne == (uint32_t)ligne ? 1 : 0;
    return nb;
}

// ---------------------------------------------------------------------------
// Writing

int16_t EcritTextePortee(PorteeHdl portee, int16_t index, const TextePortee *item, const char *texte)
{
    if (!portee || !item)
        return -1;
    Handle copie = CopieTexte(texte);
    if (!copie)
        return -1;
    if (index < 0 || index >= NbTextes(portee)) {
        // A new item: a zeroed record shown where the staff is shown.
        if (!(*portee)->textes) {
            Handle h = NewHandleMem(0, kTagTable);
            if (!h) {
                DisposeHandleMem(copie);
                return -1;
            }
            (*portee)->textes = h;
        }
        TextePortee neuf = {};
        neuf.vue = (uint32_t)kVueTextePortee;
        RetailleHandle((*portee)->textes, (Size)(NbTextes(portee) + 1) * (Size)sizeof(TextePortee));
        if (GetTailleHandle((*portee)->textes) < (Size)(NbTextes(portee) + 1) * (Size)sizeof(TextePortee)) {
            DisposeHandleMem(copie);
            return -1;
        }
        index = (*portee)->nbTextes++;
        *Texte(portee, index) = neuf;
    }
    TextePortee *t = Texte(portee, index);
    Handle ancien = t->texte;
    *t = *item;
    if ((int32_t)t->vue > 0) {
        SDoc *doc = GetDialogPortee(portee);
        t->vue = doc ? (uint32_t)(int32_t)GetVueFenetre(doc) : (uint32_t)kVueTextePortee;
    }
    DisposeHandleMem(ancien);
    Texte(portee, index)->texte = copie;
    return index;
}

int16_t SetTexteElementPortee(PorteeHdl portee, int16_t mesure, int16_t couplet, int16_t ligne, const char *texte,
                              const StyleTexte *style)
{
    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, ligne);
    if (!d)
        return -1;
    const int32_t hauteur = d->hauteurRangee;
    int16_t i = ChercheTexteLigneMesure(portee, ligne, mesure, couplet);
    if (texte && texte[0]) {
        TextePortee t = {};
        if (i >= 0)
            t = *Texte(portee, i);
        i = EcritTextePortee(portee, i, &t, texte);
        if (i < 0)
            return -1;
        PartitionHdl partition = PartitionDe(portee);
        TextePortee *x = Texte(portee, i);
        x->debut = (int32_t)GetDebutMesure(partition, mesure);
        x->fin = (int32_t)GetDebutMesure(partition, mesure + 1) - 1;
        const int16_t rangee = GetCorrespondanceMesurePortee(portee, mesure, couplet);
        if (rangee < 0) {
            x->etat = 1;
            x->haut = rangee;
            x->bas = rangee + 1;
        } else {
            x->etat = 0;
            x->haut = rangee * hauteur + 2;
            x->bas = x->haut + hauteur;
        }
        if (style)
            x->style = *style;
        x->style.face |= kFaceFondTransparent;
        x->ligne = (uint32_t)ligne;
        x->couplet = couplet;
    } else if (i >= 0) {
        SupprimeTextePortee(portee, i);
    }
    if (ligne == kLigneTexteParoles)
        InvalideChantPortee(portee);
    MarquePorteeModifiee(portee);
    return i;
}

int16_t AjouteTextePortee(PorteeHdl portee, uint32_t ligne, int32_t haut, int32_t debut, int32_t fin,
                          const char *texte)
{
    TextePortee t = {};
    t.vue = (uint32_t)kVueTextePortee;
    t.ligne = ligne;
    t.haut = haut;
    t.bas = haut + 14;
    t.debut = debut;
    t.fin = fin;
    t.style.police = GetPoliceStandard(0);
    t.style.taille = 10;
    t.style.face = kFaceFondTransparent;
    return EcritTextePortee(portee, -1, &t, texte);
}

int16_t CreeTexteLibrePortee(PorteeHdl portee, const char *texte, int16_t police, float taille, int16_t face,
                             int32_t debut, int32_t haut, float angle)
{
    if (!portee || !texte)
        return -1;
    SetPoliceMusiqueTaille(police, taille);
    TeloFontInfo info = {};
    GetFontMetrics(&info);
    TextFace(face);
    int32_t marge = 4;
    if (strstr(texte, "$X"))
        marge = 2 * (GetEpaisseurCadreTexte() / 4 + GetMargeCadreTexte()) + 4;
    GrafPtr port = nullptr;
    GetPort(&port);
    const int32_t largeur = (int32_t)UTFTextWidth(port, texte, 0, (int32_t)strlen(texte)) + marge;
    TextePortee t = {};
    t.vue = (uint32_t)kVueTextePortee;
    t.debut = debut;
    t.fin = debut + LargeurToTicks(PartitionDe(portee), largeur);
    t.haut = haut;
    t.bas = haut + (int32_t)info.ascent + marge;
    t.style.police = police;
    t.style.taille = (int16_t)taille;
    t.style.face = face;
    t.angle = (int16_t)angle;
    t.ligne = kLigneTexteLibre;
    const int16_t i = EcritTextePortee(portee, -1, &t, texte);
    TextFont(0);
    TextSize(0);
    TextFace(0);
    return i;
}

// ---------------------------------------------------------------------------
// Deleting and bulk changes

void SupprimeTextePortee(PorteeHdl portee, int16_t n)
{
    if (n < 0 || n >= NbTextes(portee)) {
        ErreurFichier(kModule, 1);
        return;
    }
    FiltreTextes(portee, [n](const TextePortee &, int16_t i) { return i != n; });
}

void SupprimeLigneTextePortee(PorteeHdl portee, int16_t ligne)
{
    FiltreTextes(portee, [ligne](const TextePortee &t, int16_t) { return t.ligne != (uint32_t)ligne; });
}

void SupprimeTextesVidesPortee(PorteeHdl portee)
{
    FiltreTextes(portee, [](const TextePortee &t, int16_t) { return TexteItem(&t)[0] != 0; });
}

void LibereTextesPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++)
        DisposeHandleMem(Texte(portee, i)->texte);
    DisposeHandleMem((*portee)->textes);
    (*portee)->textes = nullptr;
    (*portee)->nbTextes = 0;
}

void TrieTextesPortee(PorteeHdl portee)
{
    const int16_t n = NbTextes(portee);
    if (n < 2)
        return;
    TextePortee *t = Texte(portee, 0);
    std::stable_sort(t, t + n, [](const TextePortee &a, const TextePortee &b) {
        if (a.debut != b.debut)
            return a.debut < b.debut;
        if (a.haut != b.haut)
            return a.haut < b.haut;
        return a.bas < b.bas;
    });
}

void DecaleTextesInsertionMesures(PorteeHdl portee, int16_t mesure, int16_t nombre, int32_t duree)
{
    PartitionHdl partition = PartitionDe(portee);
    const int32_t debut = (int32_t)GetDebutMesure(partition, mesure);
    if (duree == -1)
        duree = (int32_t)GetDebutMesure(partition, mesure + nombre) - debut;
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->debut >= debut) {
            t->debut += duree;
            t->fin += duree;
        }
    }
}

void SupprimeTempsTextesPortee(PorteeHdl portee, int32_t nouveauDebut, int32_t ancienDebut, Boolean garde)
{
    const int32_t a = nouveauDebut, b = ancienDebut;
    const int16_t n = NbTextes(portee);
    std::vector<bool> supprime((size_t)n, false);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->debut >= b) {
            t->debut -= b - a;
            t->fin -= b - a;
        } else if (t->debut >= a) {
            if (garde) {
                t->fin = a + (t->fin - t->debut);
                t->debut = a;
            } else {
                supprime[(size_t)i] = true;
            }
        }
    }
    FiltreTextes(portee, [&supprime](const TextePortee &, int16_t i) { return !supprime[(size_t)i]; });
}

void SupprimeTextesMesures(PorteeHdl portee, int16_t mesure, int16_t nombre)
{
    PartitionHdl partition = PartitionDe(portee);
    SupprimeTempsTextesPortee(portee, (int32_t)GetDebutMesure(partition, mesure),
                              (int32_t)GetDebutMesure(partition, mesure + nombre), false);
}

void EchelleVerticaleTextesPortee(PorteeHdl portee, float facteur)
{
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->ligne == kLigneTexteParoles)
            continue;
        t->haut = (int32_t)((float)t->haut * facteur);
        t->bas = (int32_t)((float)t->bas * facteur);
    }
}

void ActualiseCoupletsTextesPortee(PorteeHdl portee)
{
    const DefLigneTexte *d = portee ? &(*portee)->ligneTexte1 : nullptr;
    const int32_t hauteur = d ? d->hauteurRangee : 0;
    PartitionHdl partition = PartitionDe(portee);
    const int16_t n = NbTextes(portee);
    for (int16_t i = 0; i < n; i++) {
        TextePortee *t = Texte(portee, i);
        if (t->ligne != kLigneTexteParoles)
            continue;
        const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t->debut);
        const int32_t rangee = t->haut < 0 ? 0 : (hauteur == 0 ? t->haut : t->haut / hauteur);
        const int16_t couplet = GetCoupletCorrespondanceMesurePortee(portee, mesure, (int16_t)rangee);
        Texte(portee, i)->couplet = couplet;
    }
}

void ActualiseCoupletsTextesPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        ActualiseCoupletsTextesPortee((*partition)->portees[k]);
}

void NumeroteElementsPartition(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (!portee || !(*portee)->elements)
            continue;
        const Size place = GetTailleHandle((*portee)->elements) / (Size)sizeof(EltPortee);
        const int32_t n = (*portee)->nbElements < place ? (*portee)->nbElements : (int32_t)place;
        EltPortee *e = (EltPortee *)*(*portee)->elements;
        for (int32_t i = 0; i < n; i++)
            e[i].identifiant = (uint32_t)(i + 1);
    }
}

void PreserveTextesPartition(PartitionHdl partition, Boolean drapeau)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        const int16_t n = NbTextes(portee);
        for (int16_t i = 0; i < n; i++) {
            if (Texte(portee, i)->ligne != kLigneTexteLibre)
                continue;
            int32_t decalage = 0;
            const int32_t ancre =
                CalculeAncrageObjet(partition, portee, false, Texte(portee, i)->debut, drapeau, &decalage);
            Texte(portee, i)->ancrage = (uint32_t)ancre;
            Texte(portee, i)->decalageAncrage = decalage;
        }
    }
}

// Lyrics and line-2 items stay on their bars: only free items follow
// their anchors.
void RestaureTextesPartition(PartitionHdl partition, Boolean drapeau)
{
    if (!partition)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        const int16_t n = NbTextes(portee);
        for (int16_t i = 0; i < n; i++) {
            const TextePortee t = *Texte(portee, i);
            if (t.ligne != kLigneTexteLibre)
                continue;
            int32_t debut = t.debut;
            CalculePositionAncrage(partition, portee, false, drapeau, (int32_t)t.ancrage, t.decalageAncrage, &debut);
            Texte(portee, i)->fin = debut + (t.fin - t.debut);
            Texte(portee, i)->debut = debut;
        }
    }
}

// ---------------------------------------------------------------------------
// The selection's texts and their clipboard flavour

namespace {

const OSType kTagScrapEcrit = TELO_FOURCC('T', '2', '5', '5');
const OSType kTagScrapLu = TELO_FOURCC('T', '2', '5', '6');

Boolean SelectionMesures(PartitionHdl partition) { return (*partition)->selection.top >= 0; }

// Whether the selection takes item i of staff k.
Boolean TexteDansSelection(PartitionHdl partition, int16_t k, const TextePortee *t)
{
    if (!SelectionMesures(partition))
        return t->selectionne != 0;
    const LongRect s = (*partition)->selection;
    if (k < s.top || k > s.bottom || s.right - s.left <= 1)
        return false;
    static const uint32_t kFiltreLigne[] = {kFiltreTextesLibres, kFiltreParoles, kFiltreNomsAccords};
    if (t->ligne > kLigneTexte2 || !(Prefs.ModeCopierColler & kFiltreLigne[t->ligne]))
        return false;
    const int32_t a = s.left + 2, b = s.right - 3;
    return (t->debut >= a && t->debut <= b) || (t->fin >= a && t->fin <= b) ||
           (a >= t->debut && a <= t->fin && a <= b);
}

void InvalideTextes(PartitionHdl partition)
{
    if ((*partition)->document)
        InvalideMiseEnPageFenetre((*partition)->document);
}

} // namespace

Boolean ExisteTexteSelection(PartitionHdl partition)
{
    if (!partition)
        return false;
    const Boolean mesures = SelectionMesures(partition);
    const LongRect s = (*partition)->selection;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        if (mesures && (k < s.top || k > s.bottom))
            continue;
        for (int16_t i = 0; i < NbTextes(portee); i++) {
            const TextePortee *t = Texte(portee, i);
            if (mesures ? t->debut <= s.right && t->fin >= s.left : t->selectionne != 0)
                return true;
        }
    }
    return false;
}

void EtendueTextesSelectionnes(PartitionHdl partition, LongRect *rect)
{
    if (!partition || !rect)
        return;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (int16_t i = 0; i < NbTextes(portee); i++) {
            const TextePortee *t = Texte(portee, i);
            if (!t->selectionne)
                continue;
            const LongRect r = {t->debut, t->fin, k, k + 1};
            if (rect->right <= rect->left || rect->bottom <= rect->top) {
                *rect = r;
                continue;
            }
            rect->left = std::min(rect->left, r.left);
            rect->right = std::max(rect->right, r.right);
            rect->top = std::min(rect->top, r.top);
            rect->bottom = std::max(rect->bottom, r.bottom);
        }
    }
}

int32_t CopieTextesSelectionnes(PartitionHdl partition)
{
    if (!partition)
        return 1;
    int16_t reference = 0;
    int32_t tReference = 0;
    GetPositionCollageObjet(partition, &reference, &tReference);
    Handle h = NewHandleMem(0, kTagScrapEcrit);
    if (!h)
        return 1;
    if (!OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        return 1;
    }
    WriteLong(0);
    WriteLong((int32_t)kMagicScrapTextes);
    WriteShort(VersionEcriture);
    int32_t n = 0;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        for (int16_t i = 0; i < NbTextes(portee); i++) {
            if (!TexteDansSelection(partition, k, Texte(portee, i)))
                continue;
            TextePortee t = *Texte(portee, i);
            if (t.ligne == kLigneTexteParoles) {
                const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, kLigneTexteParoles);
                if (d) {
                    const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t.debut);
                    const int32_t rangee = t.haut < 0 ? 0 : (d->hauteurRangee ? t.haut / d->hauteurRangee : t.haut);
                    t.couplet = GetCoupletCorrespondanceMesurePortee(portee, mesure, (int16_t)rangee);
                } else {
                    t.ligne = kLigneTexteLibre;
                }
            }
            t.debut -= tReference;
            t.fin -= tReference;
            WriteShort(k < reference ? 0 : CompteePorteesVisibles(partition, reference, k));
            WriteTextePortee(&t);
            WriteCar(t.selectionne);
            WriteShort(t.couplet);
            n++;
        }
    }
    const int32_t longueur = CloseHandleFileWrite();
    if (n > 0 && longueur >= 10 && GetTailleHandle(h) == longueur) {
        uint8_t *b = (uint8_t *)*h;
        b[0] = (uint8_t)((uint32_t)n >> 24);
        b[1] = (uint8_t)((uint32_t)n >> 16);
        b[2] = (uint8_t)((uint32_t)n >> 8);
        b[3] = (uint8_t)n;
        PutScrapHandle(h, kTypeScrapTextes);
    }
    DisposeHandleMem(h);
    return 1;
}

int32_t CollerTextes(PartitionHdl partition)
{
    if (!partition)
        return 1;
    Handle h = NewHandleMem(0, kTagScrapLu);
    if (!h)
        return 1;
    int32_t decalage = 0;
    if (GetScrap(h, kTypeScrapTextes, &decalage) < 10 || GetTailleHandle(h) < 10 || !OpenHandleFileRead(h)) {
        DisposeHandleMem(h);
        return 1;
    }
    const uint16_t versionAvant = VersionLecture;
    DebutLectureBornee();
    const int32_t annonces = (int32_t)LitU32();
    const uint32_t magic = LitU32();
    const uint16_t version = (uint16_t)LitU16();
    if (magic == kMagicScrapTextes && annonces > 0 && !DonneesEpuisees()) {
        SetVersionLecture(version);
        int16_t insertion = 0;
        uint32_t tInsertion = 0;
        GetPorteeTempsInsertion(partition, &insertion, &tInsertion);
        for (int32_t n = 0; n < annonces; n++) {
            const int16_t relative = (int16_t)LitI16();
            TextePortee t = {};
            char *texte = ReadTextePortee(&t);
            const uint8_t selectionne = (uint8_t)LitU8();
            const int16_t couplet = (int16_t)LitI16();
            if (!texte || DonneesEpuisees()) {
                if (texte)
                    DisposeEncodedStr(texte);
                break;
            }
            const int16_t cible = GetPorteeVisibleSuivante(partition, insertion, relative);
            PorteeHdl portee = cible >= 0 && cible < (*partition)->nbPortees ? (*partition)->portees[cible] : nullptr;
            if (portee) {
                t.debut += (int32_t)tInsertion;
                t.fin += (int32_t)tInsertion;
                t.selectionne = selectionne;
                t.couplet = couplet;
                t.texte = nullptr;
                if (t.ligne == kLigneTexteParoles) {
                    const DefLigneTexte *d = GetBlocAffichageOptionnel(portee, kLigneTexteParoles);
                    if (!d) {
                        t.ligne = kLigneTexteLibre;
                    } else {
                        const int16_t mesure = (int16_t)GetMesureAuTemps(partition, (uint32_t)t.debut);
                        const int16_t rangee = GetCorrespondanceMesurePortee(portee, mesure, couplet);
                        if (rangee >= 0) {
                            t.haut = rangee * d->hauteurRangee + 2;
                            t.bas = t.haut + d->hauteurRangee;
                        }
                    }
                }
                EcritTextePortee(portee, -1, &t, texte);
                if (t.ligne == kLigneTexteParoles)
                    InvalideChantPortee(portee);
            }
            DisposeEncodedStr(texte);
        }
        InvalideTextes(partition);
    }
    CloseHandleFileRead();
    SetVersionLecture(versionAvant);
    DisposeHandleMem(h);
    return 1;
}

int32_t SupprimeTextesSelectionnes(PartitionHdl partition)
{
    if (!partition)
        return 1;
    Boolean supprime = false;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        InvalideChantPortee(portee);
        const int16_t avant = NbTextes(portee);
        FiltreTextes(portee,
                     [partition, k](const TextePortee &t, int16_t) { return !TexteDansSelection(partition, k, &t); });
        supprime = supprime || NbTextes(portee) != avant;
    }
    if (supprime)
        InvalideTextes(partition);
    return 1;
}

// ---------------------------------------------------------------------------
// Text state

void AppliqueStyleTexte(const StyleTexte *style)
{
    if (!style)
        return;
    TextFontTailleFace(nullptr, style->police, style->taille, (int16_t)(style->face & ~kFaceFondTransparent));
    RGBForeColor(&style->couleur);
}

void AppliqueStyleTexteDefaut(void)
{
    StyleTexte s = {};
    s.police = GetPoliceStandard(0);
    s.taille = 10;
    AppliqueStyleTexte(&s);
}
