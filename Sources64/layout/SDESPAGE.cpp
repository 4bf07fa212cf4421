// Drawing a page of the page layout, and staff names beside systems.
#include "BreLiaisonCoule.h"
#include "SDESPAGE.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreGroupesLies.h"
#include "BreNumerosMesures.h"
#include "Memory.h"
#include "QuickDrawRecords.h"
#include "BRETEXT.h"
#include "ColorManager.h"
#include "DessinGroupes.h"
#include "GroupesPortees.h"
#include "MiseAJourPartition.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "PlacementPortee.h"
#include "Portees.h"
#include "PortText.h"
#include "TextState.h"
#include "QuickDrawText.h"
#include "SCLEGRAF.h"
#include "SCONTENU.h"
#include "BreDocument.h"
#include "Dialogs.h"
#include "DialoguesNoms.h"
#include "PremiereMesurePage.h"
#include "SDESSIN.h"
#include "SENTETES.h"
#include "SRESOLUT.h"
#include "SVUEPAGE.h"
#include "Shapes.h"
#include "TablesMesures.h"
#include "TeloAntiAlaisDraw.h"
#include "TypesPortees.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

// Staff names ---------------------------------------------------------------

const char *GetNomPorteeSysteme(PorteeHdl portee, Boolean premierSysteme, const StyleTexte **style)
{
    if (!portee)
        return nullptr;
    Portee *p = *portee;
    if (premierSysteme || p->nom2[0] == 0) {
        if (style)
            *style = &p->styleNom;
        return p->nom[0] ? p->nom : nullptr;
    }
    if (style)
        *style = &p->styleNom2;
    return p->nom2;
}

void GetRectNomPortee(PorteeHdl portee, const ElementPageMep *systeme, int32_t dy, int8_t justification, Rect *rect,
                      int16_t *rotation)
{
    _SetRect(rect, 0, 0, 0, 0);
    if (rotation)
        *rotation = 0;
    if (!portee || !systeme)
        return;
    const StyleTexte *style = nullptr;
    const char *nom = GetNomPorteeSysteme(portee, systeme->premierSysteme != 0, &style);
    if (!nom)
        return;
    const Boolean court = style == &(*portee)->styleNom2;
    PartitionHdl partition = (*portee)->partition;
    const int16_t index = (*portee)->index;
    const int32_t x =
        systeme->rectEcran2.left - EchelleResolution(LargeurGroupesPortees(partition, systeme, index, index));
    StyleTexte s = *style;
    if (partition)
        s.taille = (int16_t)EchelleTaillePortee(partition, s.taille);
    uint16_t w = 0, h = 0;
    MesureTexteStyleDansPort(nom, (int32_t)strlen(nom), &s, &w, &h, true);
    int32_t gauche;
    if (justification == 0)
        gauche = x - w;
    else if (justification == -1)
        gauche = x;
    else
        gauche = x - w / 2;
    const float c = (float)dy + (float)(*portee)->ligneBaseFenetre -
                    (float)(*portee)->NbInterlignes * 0.5f * (*portee)->interligneFenetre;
    rect->left = (int16_t)gauche;
    rect->right = (int16_t)(gauche + w);
    rect->top = (int16_t)(c - (float)h / 2.0f);
    rect->bottom = (int16_t)(c + (float)h / 2.0f);
    const uint16_t *decalages = court ? (*portee)->positionsNom2 : (*portee)->positionsNom;
    _OffsetRect(rect, (int16_t)EchelleResolution((int16_t)decalages[0]), (int16_t)EchelleResolution((int16_t)decalages[1]));
    if (rotation)
        *rotation = GetRotationNomPortee(portee, court);
}

// Older versions placed a name by its plain width and 6 units of margin;
// the styled width the names are now measured with moves them by the
// difference, kept in the stored offset so the name stays where it was.
static void CorrigeDecalageNom(const char *nom, const StyleTexte *style, uint16_t *decalages)
{
    const int32_t longueur = (int32_t)strnlen(nom, 256);
    // The styled engine gives even an empty line its caret pixel.
    uint16_t style16 = 0;
    if (longueur > 0)
        MesureTexteStyleDansPort(nom, longueur, style, &style16, nullptr, true);
    A_TextState etat;
    A_GetTextState(&etat);
    TextFont(style->police);
    TextSize(style->taille);
    TextFace(style->face);
    const int32_t simple = TextWidth(nom, 0, (int16_t)std::min<int32_t>(longueur, 32767));
    A_SetTextState(&etat);
    const int32_t d = (int32_t)style16 - (simple + EchelleResolution(6));
    decalages[0] = (uint16_t)((int16_t)decalages[0] + EchelleResolutionInverse(d));
}

void CorrigeDecalagesNomsPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    Portee *p = *portee;
    CorrigeDecalageNom(p->nom, &p->styleNom, p->positionsNom);
    p = *portee;
    CorrigeDecalageNom(p->nom2, &p->styleNom2, p->positionsNom2);
    p = *portee;
    p->positionsNom2[1] = (uint16_t)((int16_t)p->positionsNom2[1] - 4);
}

// Titles ----------------------------------------------------------------------

int16_t DessineTexteTitre(Boolean dessine, const Rect *contenu, int16_t y, const TexteTitre *titre, Rect *rect)
{
    if (!titre || !rect)
        return 0;
    const int32_t longueur = (int32_t)strnlen(titre->texte, sizeof titre->texte);
    // Justification codes of a title: 0 left, 255 right, other centred;
    // the text kit takes 0 left, -1 right, 1 centred.
    const int16_t justification = titre->justification == 0 ? 0 : titre->justification == 255 ? -1 : 1;
    if (dessine) {
        DessineTexteStyleRotation(titre->texte, longueur, rect, titre->rotation, &titre->style, justification, 0, 1);
        return (int16_t)(rect->bottom - rect->top);
    }
    uint16_t w = 0, t = 0;
    MesureTexteStyleDansPort(titre->texte, longueur, &titre->style, &w, &t, true);
    if (justification == 0) {
        rect->left = contenu->left;
        rect->right = (int16_t)(contenu->left + w);
    } else if (justification == -1) {
        rect->left = (int16_t)(contenu->right - w);
        rect->right = contenu->right;
    } else {
        rect->left = (int16_t)((contenu->left + contenu->right - w) / 2);
        rect->right = (int16_t)(rect->left + w);
    }
    rect->top = y;
    rect->bottom = (int16_t)(y + t);
    return (int16_t)t;
}

// Selection -----------------------------------------------------------------

void DessineSelectionPorteeSysteme(PartitionHdl partition, PorteeHdl portee, int16_t premiereMesure, uint32_t t0,
                                   uint32_t t1)
{
    if (!partition || !portee)
        return;
    const LongRect &s = (*partition)->selection;
    // A start of -2 is the score's start (Select All, whole staves).
    uint32_t debut = (uint32_t)std::max<int32_t>(0, std::min(s.left, s.right));
    uint32_t fin = (uint32_t)std::max<int32_t>(0, std::max(s.left, s.right));
    const int32_t haut = std::min(s.top, s.bottom), bas = std::max(s.top, s.bottom);
    if (fin == debut)
        fin++;
    const int16_t index = (*portee)->index;
    if (index < haut || index > bas || fin <= t0 || debut >= t1)
        return;
    debut = std::max(debut, t0);
    fin = std::min(fin, t1);
    const int32_t x0 = GetPositionMesure(partition, premiereMesure);
    const LongRect &zone = (*portee)->rectPortee;
    int32_t gauche = zone.left + GetPositionTempsVue(partition, debut) - x0;
    int32_t droite = zone.left + GetPositionTempsVue(partition, fin) - x0;
    if (droite <= gauche)
        droite = gauche + 1;
    Rect r = {(int16_t)zone.top, (int16_t)std::max(gauche, zone.left), (int16_t)zone.bottom,
              (int16_t)std::min(droite, zone.right)};
    TeinteRectSelectionBis(&r);
}

// Big bar numbers -------------------------------------------------------------

enum { kPoliceNumerosFond = 13, kGras = 1 };

void DessineNumerosFondMesures(SDoc *doc, const ElementPageMep *systeme, uint32_t t0, uint32_t t1)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !systeme)
        return;
    const int32_t premiere = GetMesureAuTemps(partition, t0), fin = GetMesureAuTemps(partition, t1);
    const int32_t x0 = GetPositionMesure(partition, systeme->premiereMesure);
    TextFont(kPoliceNumerosFond);
    TextFace(kGras);
    // One size for every bar: the smallest any bar needs.
    float taille = 100.0f;
    for (int32_t b = premiere; b < fin; b++) {
        char texte[16];
        snprintf(texte, sizeof texte, "%d", (int)(b + 1));
        const int32_t demi = GetLargeurMesure(partition, b) / 2;
        for (;;) {
            TextSize(taille);
            if (StringWidth(texte) <= demi || taille < 8.0f)
                break;
            taille *= 0.75f;
        }
    }
    TextSize(taille);
    TeloFontInfo info;
    GetFontInfo(&info);
    const int16_t y = (int16_t)((systeme->rectEcran.top + systeme->rectEcran.bottom) / 2 + info.ascent / 2);
    const int16_t ombre = (int16_t)EchelleResolution(3);
    for (int32_t b = premiere; b < fin; b++) {
        char texte[16];
        snprintf(texte, sizeof texte, "%d", (int)(b + 1));
        const int32_t gauche = systeme->rectEcran.left + GetPositionMesure(partition, b) - x0;
        const int16_t x = (int16_t)(gauche + (GetLargeurMesure(partition, b) - StringWidth(texte)) / 2);
        SetRGBForeColorNumber(0x909090);
        _MoveTo((int16_t)(x + ombre), (int16_t)(y + ombre));
        DrawString(texte);
        SetRGBForeColorNumber(0xC4E0D0);
        _MoveTo(x, y);
        DrawString(texte);
    }
    ForeColor(kTeloBlackColor);
    TextFace(0);
}

// Page drawing ----------------------------------------------------------------

enum { kTableMesuresPage = 3 };

static void EntreeVersPortee(PorteeHdl portee, const PorteeSysteme *e, Boolean tete)
{
    SetRectFenetrePortee(portee, e->rectEcran.top, e->rectEcran.left, e->rectEcran.bottom, e->rectEcran.right);
    if (tete)
        (*portee)->ligneBaseFenetre = (int16_t)EchelleResolution(e->ligneBase);
    CalculeLiaisonBarresGroupe(portee);
}

// The lines of the staff over the courtesy area right of the system, when
// the page bar table gives the system's end bar one.
static void DessineCourtoisie(PartitionHdl partition, PorteeHdl portee, const ElementPageMep *systeme,
                              const PorteeSysteme *e)
{
    // The page bar table: the courtesy widths the layout left at system ends.
    const Handle table = (*partition)->tablesMesures[kTableMesuresPage];
    const int32_t n = table ? (int32_t)(GetTailleHandle(table) / (Size)sizeof(EltMesure)) : 0;
    if (systeme->finMesure >= (*partition)->nbMesures || systeme->finMesure >= n)
        return;
    const int32_t largeur = ((const EltMesure *)*table)[systeme->finMesure].largeurAnnonce;
    if (largeur <= 0 || !(*portee)->procs.DessineLignes)
        return;
    const Rect r = {e->rectEcran.top, systeme->rectEcran2.right, e->rectEcran.bottom,
                    (int16_t)(systeme->rectEcran2.right + largeur)};
    (*portee)->procs.DessineLignes(portee, &r, r.left, &r, GetDebutMesure(partition, systeme->finMesure), 0);
}

// Whether a staff group around a staff shows a name on a system: the
// group then names its staves there.
static Boolean GroupeNommeSysteme(PartitionHdl partition, int16_t index, const ElementPageMep *systeme)
{
    const int16_t n = partition ? GetNbGroupes((*partition)->groupesPortees) : 0;
    for (int16_t k = 0; k < n; k++) {
        const GroupePortees *g = GetGroupePortees(partition, k);
        if (!g || index < g->premiere || index > g->derniere)
            continue;
        const char *nom = systeme->premierSysteme ? g->nomLong : g->nomCourt;
        for (; *nom; nom++)
            if (*nom != ' ')
                return true;
    }
    return false;
}

// `tete`: the staff draws its own lines (it heads its chain). A name in
// grey shows the hidden name of a staff line: a staff drawn over its
// chain's head (a second voice) has no line of its own, and one that a
// named group covers is named by the group; neither shows one.
static void DessineNomPortee(PorteeHdl portee, const ElementPageMep *systeme, const PorteeSysteme *e, Boolean tete)
{
    if (EmptyRect(&e->rectNom) || e->texteSeul || !NomsPorteesAffiches((*portee)->partition))
        return;
    if (e->nomGris && (!tete || GroupeNommeSysteme((*portee)->partition, (*portee)->index, systeme)))
        return;
    const StyleTexte *style = nullptr;
    const char *nom = GetNomPorteeSysteme(portee, systeme->premierSysteme != 0, &style);
    if (!nom || !nom[0])
        return;
    StyleTexte s = *style;
    if (e->nomGris)
        s.couleur.red = s.couleur.green = s.couleur.blue = 0xD000;
    DessineTexteStyleRotation(nom, (int32_t)strlen(nom), &e->rectNom, e->rotationNom, &s,
                              GetJustificationNomPortee(portee) == 0 ? -1 : GetJustificationNomPortee(portee) == -1 ? 0 : 1,
                              0, 1);
}

static void DessineSysteme(SDoc *doc, PartitionHdl partition, const ReglagesPartition *reglages,
                           ElementPageMep *systeme)
{
    VideLiaisonsDifferees();
    const uint32_t t0 = GetDebutMesure(partition, systeme->premiereMesure);
    const uint32_t t1 = GetDebutMesure(partition, systeme->finMesure);
    FPenSizeResolution(288, (float)(*partition)->reglagesGraphiques.ReglagesPortees[0], 0.0f);
    if (reglages && reglages->bandeNumeros) {
        const Rect bande = {systeme->rectEcran.top, systeme->rectEcran.left,
                            (int16_t)(systeme->rectEcran.top + EchelleResolution(20)), systeme->rectEcran.right};
        DessineNumerosMesures(doc, &bande, 0, t0, t1, nullptr, 1, 0);
    }
    if (GetGrosNumerosMesuresDocument(doc))
        DessineNumerosFondMesures(doc, systeme, t0, t1);
    const int16_t n = GetNbEntreesPortee(systeme);
    if (n <= 0) {
        DessineLiaisonsDifferees(partition);
        DessineGroupes(doc, systeme);
        return;
    }
    PorteeSysteme *entrees = (PorteeSysteme *)*systeme->portees;
    const uint8_t plusieurs = n > 1;
    float hautSysteme = 0.0f, basSysteme = 0.0f;
    Boolean hautPris = false;
    PorteeHdl tete = nullptr;
    Boolean premierVu = false;
    // Each staff's place in this system, for the links drawn once every
    // staff is drawn.
    struct Place {
        PorteeHdl portee;
        uint8_t montree;
        LongRect rect;
        Rect bornes;
        int16_t ligneBase;
    };
    std::vector<Place> places;
    for (int16_t k = 0; k < n; k++) {
        PorteeSysteme *e = &entrees[k];
        PorteeHdl portee = GetPortee(partition, e->portee);
        if (!portee)
            continue;
        // A text line does not open the system: the first staff of notes does.
        const Boolean premier = !premierVu && (int32_t)(*portee)->type != kPorteeParoles;
        SetPremierDansSystemePortee(portee, premier);
        premierVu = premierVu || premier;
        const Boolean estTete = e->teteChaine || !tete;
        if (estTete)
            tete = portee;
        const uint8_t montreeAvant = (*portee)->montree;
        const LongRect rectAvant = (*portee)->rectPortee;
        const Rect bornesAvant = (*portee)->bornes;
        const int16_t ligneBaseAvant = (*portee)->ligneBaseFenetre;
        // A staff drawn over the head of its chain takes the head's
        // geometry first, then its own place in this system (the head's
        // window rectangle was put back after the head was drawn).
        if (!estTete && !e->texteSeul)
            CopieGeometriePortee(tete, portee);
        EntreeVersPortee(portee, e, true);
        if (e->texteSeul) {
            DessineTextesPortee(portee, &e->rectEcran, e->rectEcran.left, t0, t1, 0);
        } else if (estTete) {
            // The segment draws the lines, the header and the bar lines of the
            // system's bars itself (its own page form leaves them out). No
            // zone is asked for: the staff's rectangle is its place, and the
            // marks, texts and diagrams that stand past its band stay on
            // the page rather than clipped to the band.
            DessineSegmentPortee(portee, nullptr, t0, t1, systeme->premiereMesure, systeme->premierSysteme, 0, 0,
                                 0, plusieurs);
        } else {
            DessinePorteeMiseEnPage(portee, &e->rectEcran, t0, t1, systeme->premiereMesure,
                                    systeme->premierSysteme, 0, 0);
        }
        if ((*partition)->selectionAffichee && !e->texteSeul)
            DessineSelectionPorteeSysteme(partition, portee, systeme->premiereMesure, t0, t1);
        DessineCourtoisie(partition, portee, systeme, e);
        if (!e->texteSeul) {
            if (!hautPris) {
                hautSysteme = (*portee)->bordsBarres[0];
                hautPris = true;
            }
            basSysteme = (*portee)->bordsBarres[1];
        }
        DessineNomPortee(portee, systeme, e, estTete);
        if (!e->texteSeul)
            places.push_back({portee, (*portee)->montree, (*portee)->rectPortee, (*portee)->bornes,
                              (*portee)->ligneBaseFenetre});
        (*portee)->montree = montreeAvant;
        (*portee)->rectPortee = rectAvant;
        (*portee)->bornes = bornesAvant;
        (*portee)->ligneBaseFenetre = ligneBaseAvant;
    }
    // The links queued while the staves were drawn (beams across staves,
    // slurs to a lower staff) join notes of this system: they are drawn
    // with every staff in its place here, then the places are put back.
    std::vector<Place> avant;
    for (const Place &p : places) {
        PorteeHdl q = p.portee;
        avant.push_back({q, (*q)->montree, (*q)->rectPortee, (*q)->bornes, (*q)->ligneBaseFenetre});
        (*q)->montree = p.montree;
        (*q)->rectPortee = p.rect;
        (*q)->bornes = p.bornes;
        (*q)->ligneBaseFenetre = p.ligneBase;
    }
    DessineLiaisonsDifferees(partition);
    for (auto it = avant.rbegin(); it != avant.rend(); ++it) {
        PorteeHdl q = it->portee;
        (*q)->montree = it->montree;
        (*q)->rectPortee = it->rect;
        (*q)->bornes = it->bornes;
        (*q)->ligneBaseFenetre = it->ligneBase;
    }
    // The line that opens the system, as wide as the layout counted it.
    const float s = (float)EchelleResolution((*partition)->reglagesGraphiques.ReglagesPortees[0]) / 4.0f;
    const float w1 = (float)(*partition)->reglagesGraphiques.ReglagesMesures[1] * GetResolution() / 288.0f;
    if (w1 > 0.0f && hautPris) {
        FPenSize(w1, 0);
        const float x = (float)systeme->rectEcran.left - w1 / 2.0f + w1 / 2.0f;
        FMoveTo(x, hautSysteme - s / 2.0f);
        FLineTo(x, basSysteme + s / 2.0f);
    }
    // The line that closes the system, inside its right edge, when the
    // graphic setup gives it a width (none by default: a system then ends
    // with the bar line its last bar start draws).
    const float w2 = (float)(*partition)->reglagesGraphiques.ReglagesLignes[2] * GetResolution() / 288.0f;
    if (w2 > 0.0f && hautPris) {
        FPenSize(w2, 0);
        const float x = (float)systeme->rectEcran.right - w2;
        FMoveTo(x, hautSysteme - s / 2.0f);
        FLineTo(x, basSysteme + s / 2.0f);
    }
    // Group symbols on the staves placed on this system.
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl portee = GetPortee(partition, entrees[k].portee);
        if (portee)
            EntreeVersPortee(portee, &entrees[k], entrees[k].teteChaine || k == 0);
    }
    DessineGroupes(doc, systeme);
    PenNormal();
}

int16_t MiseEnPagePage(SDoc *doc, int16_t n, int16_t premiereMontree, int16_t derniereMontree)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return 0;
    ExecuteMiseAJourPartition(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
    const int16_t nbPages = GetNbPages(partition);
    const int16_t resultat = n < nbPages ? (int16_t)(n + 1) : (int16_t)-nbPages;
    if (n < 1 || n > nbPages)
        return resultat;
    const int16_t index = (int16_t)(n - 1);
    const uint32_t mode = GetModeAffichage(partition);
    if (mode == kVueMiseEnPage || mode == kVueMiseEnPageSource)
        for (int16_t i = 0; i < nbPages; i++)
            GetPageMiseEnPage(partition, i)->montree = i == index;
    ReglagesPartition *principal = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
    if (principal)
        doc->zoomFenetre = principal->echelle;
    // In page view the music is drawn at the scale of the page's content,
    // as the placement gave the items and entries their rectangles; the
    // view's own scale comes back afterwards.
    Handle geometrie = PrendEchelleContenuPage(doc);
    (*partition)->pageEnDessin = 1;
    const uint16_t attente = (*partition)->miseAJourEnAttente;
    (*partition)->miseAJourEnAttente = 0;
    PageMiseEnPage *page = GetPageMiseEnPage(partition, index);
    ReglagesPartition *reglages = page->format ? page->format : principal;
    const TexteTitre *titres = doc->natif.titres;
    for (int16_t k = 0; k < GetNbElementsPage(page); k++) {
        ElementPageMep *e = GetElementPage(page, k);
        switch (e->genre) {
        case kElementSysteme: DessineSysteme(doc, partition, reglages, e); break;
        case kElementTitre:
        case kElementCompositeur:
        case kElementRemarques:
            DessineTexteTitre(true, &page->contenuEcran, 0, &titres[e->genre - kElementTitre], &e->rectEcran);
            break;
        case kElementEntete:
        case kElementBasDePage:
            if (reglages)
                DessineEnteteBasDePage(doc, e->genre == kElementEntete ? &reglages->entete : &reglages->basDePage,
                                       principal ? principal->pagesBlanches : 0, premiereMontree, derniereMontree, n,
                                       nbPages, &e->rectEcran);
            break;
        case kElementObjetPage: DessineObjetPage(doc, index, nullptr, e); break;
        default: break;
        }
    }
    (*partition)->miseAJourEnAttente = attente;
    (*partition)->pageEnDessin = 0;
    QuitteEchelleContenuPage(doc, geometrie);
    return resultat;
}
