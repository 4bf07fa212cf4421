// The accordion labels of a staff segment; see the header.
#include "BreTablaturesDessin.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "Memory.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "QuickDrawRecords.h"
#include "QuickDrawText.h"
#include "ColorManager.h"
#include "Shapes.h"
#include "SCLEGRAF.h"
#include "SGSTRYTHAccordeon.h"
#include "SGSTRYTHHarmonica.h"
#include "SGSTRYTHTablature.h"
#include "SRESOLUT.h"
#include "TempsElements.h"
#include "TextState.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

const OSType kTagEtiquettes = TELO_FOURCC('n', 'a', 'c', 'c');
enum { kCodeLibre = 255, kOptionRythme = 0x10 };

// The labels of the walk in progress and their staff.
Handle sEtiquettes = nullptr;
PorteeHdl sPortee = nullptr;

TablaturePortee *Record(PorteeHdl portee)
{
    TablaturePorteeHdl t = portee ? GetTablaturePortee(portee) : nullptr;
    return t ? *t : nullptr;
}

int32_t Nb(Handle h) { return h && *h ? (int32_t)(GetTailleHandle(h) / (Size)sizeof(EtiquetteAccordeon)) : 0; }

EtiquetteAccordeon *Liste(Handle h) { return h ? (EtiquetteAccordeon *)*h : nullptr; }

int16_t Largeur(const char *texte) { return TextWidth(texte, 0, (int16_t)strlen(texte)); }

int32_t NbRangees(const AccordeonTablature *c)
{
    const int32_t n = c->NbRangeesMainDroite;
    return n < 0 ? 0 : n > kNbRangeesAccordeon ? (int32_t)kNbRangeesAccordeon : n;
}

// The line of a cell (row, pull): one line per row, the first row lowest,
// or the push and pull lines.
int32_t LigneCellule(const TablaturePortee *t, int32_t rangee, Boolean tire)
{
    if (t->accordeon.valeurSignee == 1)
        return tire ? 1 : 0;
    const int32_t n = NbRangees(&t->accordeon);
    return rangee >= 0 && rangee < n ? n - 1 - rangee : -1;
}

// The element a label stands for: the note, or for an ornament the note
// with the ornament's cell.
EltPortee ElementEtiquette(const EtiquetteAccordeon &et)
{
    EltPortee e;
    memcpy(&e, et.element, sizeof e);
    if (et.ornement)
        SetCordeCaseElement(&e, (uint8_t)(et.rangee + (et.tire ? kCodeTireAccordeon : 0)), (uint8_t)(int8_t)et.bouton);
    return e;
}

void Ajoute(Handle h, const EtiquetteAccordeon &et) { TeloAppendPtrToHandle(&et, h, (Size)sizeof et); }

// The labels of one note into h: its own, then one per ornament note.
void AjouteNote(Handle h, PorteeHdl portee, const TablaturePortee *t, int32_t x, int32_t i, const EltPortee *e)
{
    static_assert(sizeof(EltPortee) == sizeof(((EtiquetteAccordeon *)nullptr)->element), "the element copy");
    EtiquetteAccordeon et;
    memset(&et, 0, sizeof et);
    et.indice = i;
    memcpy(et.element, e, sizeof et.element);
    et.xAccord = x;
    const uint8_t code = GetCordeElement(e);
    const int8_t position = (int8_t)GetCaseElement(e);
    et.tire = code != kCodeLibre && (code & kCodeTireAccordeon) ? 1 : 0;
    et.rangee = (int16_t)(code == kCodeLibre ? 0 : code & 15);
    et.bouton = position;
    int32_t ligne = LigneNoteAccordeon(t, e);
    // A note with no cell at all goes on the first line.
    if (ligne < 0 && position < 0)
        ligne = 0;
    et.ligne = (int16_t)ligne;
    et.y = YLigneAccordeon(portee, ligne < 0 ? 0 : ligne);
    et.indexOrnement = -1;
    et.chaine = (e->drapeaux & kDrapeauAccord) ? 1 : 0;
    Ajoute(h, et);

    int16_t avant[4], apres[4];
    int32_t nbAvant = 0, nbApres = 0;
    if (!GetNotesOrnement(portee, e, avant, &nbAvant, apres, &nbApres))
        return;
    // The ornament notes keep the note's bellows.
    const int32_t sens = code == kCodeLibre ? kSouffletAucun : et.tire ? kSouffletTire : kSouffletPousse;
    const AccordeonTablature *c = &t->accordeon;
    for (int32_t k = 0; k < nbAvant + nbApres; k++) {
        const Boolean second = k >= nbAvant;
        const int32_t hauteur = e->hauteur + (second ? apres[k - nbAvant] : avant[k]);
        int32_t b = -1, r = -1, trouve = 0;
        Boolean ok;
        if (second)
            ok = CelluleAccordAccordeon(c, hauteur, sens, &b, &r, &trouve);
        else
            ok = ChercheBoutonAccordeon(c, hauteur, sens, sens, &b, &r, &trouve);
        EtiquetteAccordeon o = et;
        o.ornement = 1;
        o.genreOrnement = second ? 1 : 0;
        o.indexOrnement = (int16_t)k;
        if (ok) {
            o.bouton = (int16_t)(c->BaseNum + b);
            o.rangee = (int16_t)r;
            o.tire = trouve == kSouffletTire ? 1 : 0;
            o.ligne = (int16_t)LigneCellule(t, r, o.tire);
        } else {
            // No cell: "?" on the note's line.
            o.bouton = -1;
        }
        o.y = YLigneAccordeon(portee, o.ligne < 0 ? 0 : o.ligne);
        Ajoute(h, o);
    }
}

// The labels of the chord holding element i, from its first member.
void AjouteAccord(Handle h, PorteeHdl portee, const TablaturePortee *t, int32_t x, int32_t i)
{
    const EltPortee *liste = (const EltPortee *)*(*portee)->elements;
    const int32_t n = (*portee)->nbElements;
    int32_t k = i;
    while (k > 0 && (liste[k - 1].drapeaux & kDrapeauAccord))
        k--;
    for (; k < n; k++) {
        liste = (const EltPortee *)*(*portee)->elements;
        if (liste[k].hauteur >= 0 && !(LigneNoteAccordeon(t, &liste[k]) < 0 && (int8_t)GetCaseElement(&liste[k]) >= 0))
            AjouteNote(h, portee, t, x, k, &liste[k]);
        liste = (const EltPortee *)*(*portee)->elements;
        if (!(liste[k].drapeaux & kDrapeauAccord))
            break;
    }
}

bool Avant(const EtiquetteAccordeon &a, const EtiquetteAccordeon &b)
{
    if (a.xAccord != b.xAccord)
        return a.xAccord < b.xAccord;
    if (a.genreOrnement != b.genreOrnement)
        return a.genreOrnement < b.genreOrnement;
    if (a.ornement != b.ornement)
        return a.ornement > b.ornement;
    EltPortee ea, eb;
    memcpy(&ea, a.element, sizeof ea);
    memcpy(&eb, b.element, sizeof eb);
    const uint8_t pa = GetCaseElement(&ea), pb = GetCaseElement(&eb);
    if (pa != pb)
        return pa < pb;
    return a.indexOrnement < b.indexOrnement;
}

void Style(PorteeHdl portee, const EtiquetteAccordeon &et, const EltPortee *e)
{
    if (et.ornement)
        AppliqueStyleTexteTablature(portee, e);
    else
        AppliqueStyleChiffresTablature(portee, e);
}

// The label's text without its separator.
void Texte(const TablaturePortee *t, const EtiquetteAccordeon &et, char *texte, size_t taille)
{
    const EltPortee e = ElementEtiquette(et);
    TexteBoutonAccordeon(t, &e, texte, taille);
}

// Lays out the labels of h (sorted here) and draws them when `dessine`;
// for the label of element `cible` (the note's own) its offset from its
// chord's x and its width go out.
void Dispose(PorteeHdl portee, Handle h, Boolean dessine, int32_t cible, int32_t *decalage, int32_t *largeur)
{
    const TablaturePortee *t = Record(portee);
    const int32_t n = Nb(h);
    if (!t || n == 0)
        return;
    EtiquetteAccordeon *liste = Liste(h);
    std::stable_sort(liste, liste + n, Avant);
    int32_t xLigne[kNbRangeesAccordeon + 2];
    Boolean occupe[kNbRangeesAccordeon + 2];
    for (int32_t k = 0; k < n; k++) {
        t = Record(portee);
        liste = Liste(h);
        const EtiquetteAccordeon et = liste[k];
        if (k == 0 || et.xAccord != liste[k - 1].xAccord)
            memset(occupe, 0, sizeof occupe);
        if (et.ligne < 0 || et.ligne >= kNbRangeesAccordeon + 2)
            continue;
        const EltPortee e = ElementEtiquette(et);
        const EltPortee *original = nullptr;
        if (et.indice >= 0 && et.indice < (*portee)->nbElements && (*portee)->elements)
            original = &((const EltPortee *)*(*portee)->elements)[et.indice];
        Style(portee, et, original ? original : &e);
        const Boolean premier = !occupe[et.ligne];
        int32_t x;
        if (premier) {
            x = et.xAccord;
            if (et.ornement) {
                // Room for the run of ornament labels on this line.
                int32_t suite = 0;
                for (int32_t j = k; j < n && liste[j].xAccord == et.xAccord && liste[j].ornement; j++)
                    if (liste[j].ligne == et.ligne)
                        suite++;
                x -= suite * Largeur("8.");
            }
        } else {
            x = xLigne[et.ligne];
        }
        char texte[24];
        texte[0] = et.ornement ? '.' : ',';
        Texte(t, et, texte + 1, sizeof texte - 1);
        const char *dessin = premier ? texte + 1 : texte;
        const int16_t l = Largeur(dessin);
        if (!et.ornement && et.indice == cible) {
            if (decalage)
                *decalage = x - et.xAccord;
            if (largeur)
                *largeur = l;
        }
        occupe[et.ligne] = true;
        xLigne[et.ligne] = x + l;
        if (!dessine)
            continue;
        TeloFontInfo info;
        GetFontInfo(&info);
        const int16_t base = (int16_t)(et.y + (info.ascent - info.descent) / 2);
        const RGBColor blanc = {0xFFFF, 0xFFFF, 0xFFFF};
        RGBBackColor(&blanc);
        const Rect fond = {(int16_t)(base - info.ascent), (int16_t)x, (int16_t)(base + info.descent), (int16_t)(x + l)};
        EraseRect(&fond);
        _MoveTo((int16_t)x, base);
        DessineTexteTablature(dessin);
        t = Record(portee);
        // A pulled number is underlined on row lines.
        if (t && t->accordeon.valeurSignee != 1 && et.tire && et.bouton >= 0) {
            const int16_t debut = (int16_t)(x + (premier ? 0 : Largeur(et.ornement ? "." : ",")));
            const int16_t yl = (int16_t)(base + EchelleResolution(1));
            const Rect trait = {yl, debut, (int16_t)(yl + 1), (int16_t)(x + l)};
            PaintRect(&trait);
        }
    }
}

// The staff's own element i, or null for an element given from elsewhere
// (an entry preview, a copy): only the staff's own carry attachments.
EltPortee *ElementPropre(PorteeHdl portee, int32_t i, const EltPortee *e)
{
    if (!(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return nullptr;
    EltPortee *propre = &((EltPortee *)*(*portee)->elements)[i];
    return propre == e ? propre : nullptr;
}

// The attached notation of note i from its point (x, y) on the bands: the
// drawing shared with the fretted tablature, marks and links both on, the
// marks placed by the record's placement slot.
void DessineNotationNote(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, EltPortee *e, int16_t y)
{
    DessineAttachesElement(portee, GetTempsElement(portee, i), x, xMesure, 0, y, i, e, 1, (int16_t)e->attributs, 1,
                           1);
}

// Whether a rest shows on the staff: with the record's rest flag, and on an
// accordion only off a tablature staff.
Boolean SilenceVisible(PorteeHdl portee, const TablaturePortee *t)
{
    if (!(t->options & kOptionRythme))
        return false;
    return t->famille < kFamilleAccordeon || (*portee)->type != kPorteeTablature;
}

// A rest or a bar-level sign of the tablature area on line y.
int32_t DessineObjetZone(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, const EltPortee *e, int16_t y,
                         Boolean silences)
{
    if (e->hauteur == kHauteurSilence) {
        if (!silences)
            return 0;
        DessineSilenceTablature(portee, x, y, e->duree);
        return 1;
    }
    return DessineSigneMesuresTablature(portee, x, xMesure, i, e, y);
}

void Libere()
{
    if (sEtiquettes)
        DisposeHandleMem(sEtiquettes);
    sEtiquettes = nullptr;
    sPortee = nullptr;
}

} // namespace

void DebutMarquesAccordeon(void) { Libere(); }

void DessineMarquesAccordeon(void)
{
    if (sPortee && Nb(sEtiquettes) > 0)
        Dispose(sPortee, sEtiquettes, true, -1, nullptr, nullptr);
    Libere();
}

int32_t NbEtiquettesAccordeon(void) { return Nb(sEtiquettes); }

void AjouteEtiquettesAccordeon(PorteeHdl portee, int16_t x, int32_t i, const EltPortee *e)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !e || e->hauteur < 0)
        return;
    // Labels left by a walk that never finished belong to a staff that may
    // be gone: they are dropped, not drawn.
    if (sPortee && sPortee != portee)
        Libere();
    if (!sEtiquettes)
        sEtiquettes = NewHandleMem(0, kTagEtiquettes);
    if (!sEtiquettes)
        return;
    sPortee = portee;
    // The element may move while the list grows: work on a copy.
    const EltPortee copie = *e;
    AjouteNote(sEtiquettes, portee, t, x, i, &copie);
}

int32_t DecalageAccordAccordeon(PorteeHdl portee, int32_t i, int32_t *largeur)
{
    if (largeur)
        *largeur = 0;
    const TablaturePortee *t = Record(portee);
    if (!t || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return 0;
    // A list of its own: the walk's labels stay as they are.
    Handle h = NewHandleMem(0, kTagEtiquettes);
    if (!h)
        return 0;
    AjouteAccord(h, portee, t, 0, i);
    int32_t decalage = 0;
    Dispose(portee, h, false, i, &decalage, largeur);
    DisposeHandleMem(h);
    return decalage;
}

int32_t DessineElementTabHarmonica(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element,
                                   int16_t attributs)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t || !e)
        return 0;
    if (e->hauteur < 0) {
        const float milieu = (float)((*portee)->bornes.top + t->yEcran) + (float)t->hauteurEcran / 2.0f;
        return DessineObjetZone(portee, x, xMesure, i, e, (int16_t)milieu, SilenceVisible(portee, t));
    }
    if (!DessineElementHarmonica(portee, x, xMesure, i, e, attributs))
        return 0;
    EltPortee *propre = ElementPropre(portee, i, e);
    if (!propre || propre->attributs == kPasDAttribut || GetCaseElement(propre) == kTrouHarmonicaAucun)
        return 1;
    // The marks centre on the hole label, which is centred 3 points right
    // of the note's x; the links leave from the note's label line.
    char libelle[16];
    FormateTrouHarmonica(portee, GetCaseElement(propre), libelle, sizeof libelle);
    AppliqueStyleChiffresTablature(portee, propre);
    const int16_t gauche = (int16_t)((float)x + EchelleResolutionFloat(3.0f) - (float)Largeur(libelle) / 2.0f);
    EltPortee copie = *propre;
    uint8_t affichage = 0;
    const int32_t y = GetYElementHarmonica(portee, GetTempsElement(portee, i), i, &copie, &affichage);
    DessineNotationNote(portee, gauche, xMesure, i, propre, (int16_t)y);
    AppliqueStyleChiffresTablature(portee, nullptr);
    return 1;
}

int32_t DessineElementTabAccordeon(PorteeHdl portee, int16_t x, int16_t xMesure, int32_t i, void *element,
                                   int16_t attributs)
{
    const TablaturePortee *t = Record(portee);
    EltPortee *e = (EltPortee *)element;
    if (!t || !e)
        return 0;
    if (e->hauteur < 0) {
        const float y = (float)((*portee)->bornes.top + t->yEcran) + 1.5f * t->interligneEcran;
        return DessineObjetZone(portee, x, xMesure, i, e, (int16_t)y, SilenceVisible(portee, t));
    }
    if (!DessineElementAccordeon(portee, x, xMesure, i, e, attributs))
        return 0;
    EltPortee *propre = ElementPropre(portee, i, e);
    if (!propre || propre->attributs == kPasDAttribut)
        return 1;
    // The note's label stands at its place in its chord, on its line.
    const int32_t decalage = DecalageAccordAccordeon(portee, i, nullptr);
    propre = &((EltPortee *)*(*portee)->elements)[i];
    EltPortee copie = *propre;
    uint8_t affichage = 0;
    const int32_t y = GetYElementAccordeon(portee, GetTempsElement(portee, i), i, &copie, &affichage);
    DessineNotationNote(portee, (int16_t)(x + decalage), xMesure, i, propre, (int16_t)y);
    return 1;
}

int32_t GetRectElementTabBandes(PorteeHdl portee, int32_t i, LongRect *rect)
{
    const TablaturePortee *t = Record(portee);
    if (!t || !rect || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return 0;
    const EltPortee *e = &((const EltPortee *)*(*portee)->elements)[i];
    if (e->hauteur == kHauteurSilence && !SilenceVisible(portee, t)) {
        *rect = LongRect{-1, -1, -1, -1};
        return 0;
    }
    if (t->famille >= kFamilleAccordeon)
        return GetRectElementAccordeon(portee, i, rect);
    return GetRectElementHarmonica(portee, i, rect);
}
