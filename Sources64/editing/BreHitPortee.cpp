// The per-staff hit test: see the header. The probes run in a fixed order,
// each only while the kind is still the staff's background (9); the order
// decides which of two overlapping objects a click takes.
#include "BrePaletteDuree.h"
#include "TempsElementsFenetre.h"
#include "BreLiaison.h"
#include "BRETEXT.h"
#include "BreEnteteLignes.h"
#include "BrePaletteEdite.h"
#include "BreHitPortee.h"
#include "BreDiagramme.h"
#include "BreInterpretation.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDynamiques.h"
#include "SGRAPHIXEdition.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BrePaletteDivers.h"
#include "BREDYNAMICS.h"
#include "BreFXs.h"
#include "BreOutilDynamiques.h"
#include "PresetsFx.h"

#include "BREPOBJ.h"
#include "Alterations.h"
#include "BreClavierEtat.h"
#include "EditionGregorienne.h"
#include "EntetesMesures.h"
#include "EntetesMesuresFenetre.h"
#include "MarquesMesure.h"
#include "MarquesMesureFenetre.h"
#include "MesuresPortee.h"
#include "HitTestElements.h"
#include "Portees.h"
#include "Preferences.h"
#include "SCONTENU.h"
#include "SMARQUES.h"
#include "SVUEPAGE.h"
#include "TempsElements.h"
#include "TypesPortees.h"

#include <cstdlib>

// Part kinds this hit test gives (the dispatcher acts on 0..155).
enum {
    kClicFond = 9,
    kClicEffaceRien = 10,
    kClicElement = 16,
    kClicVide = 17,
    kClicCalque1 = 18,
    kClicCalque2 = 19,
    kClicCourbe = 20,
    kClicPointCourbe = 21,
    kClicEffacePointCourbe = 22,
    kClicEffaceCourbe = 23,
    kClicParoles = 24,
    kClicTexteLigne1 = 25,
    kClicNomsAccords = 26,
    kClicEcoute = 27,
    kClicEcouteRien = 28,
    kClicOutilCourbe18 = 29,
    kClicAudioInsertion = 32,
    kClicAudioEfface = 33,
    kClicAudioModifie = 34,
    kClicDivers1 = 35,
    kClicDivers2 = 36,
    kClicPoigneeLiaison = 37,
    kClicLiaison = 38,
    kClicEffaceLiaison = 39,
    kClicObjetMesureModifie = 44,
    kClicObjetMesure = 45,
    kClicBatterieMesure = 46,
    kClicJoueurRenvoi = 63,
    kClicRenvoi = 64,
    kClicEffaceRenvoi = 65,
    kClicElementModifie = 66,
    kClicMarqueModifie = 67,
    kClicMarque = 68,
    kClicMarqueRedim = 69,
    kClicHampe = 70,
    kClicAlterationModifie = 71,
    kClicAlteration = 72,
    kClicPoutre = 73,
    kClicItemMesure = 74,
    kClicSymboleMobile = 75,
    kClicPetiteNoteElement = 76,
    kClicPetiteNoteAjout = 77,
    kClicPetiteNote = 79,
    kClicEffacePetiteNote = 80,
    kClicNote = 81,
    kClicBatterie = 82,
    kClicEffaceElement = 83,
    kClicObjetPortee = 84,
    kClicGregorienInsertion = 97,
    kClicGregorienModifie = 98,
    kClicGregorienEfface = 99,
    kClicLigneTexte = 100,
    kClicCoinLigneTexte = 103,
    kClicOutilTexte = 124,
    kClicOutilDiagramme = 129,
    kClicOutilGraphique = 133,
    kClicOutilNuance = 138,
    kClicNuanceInsertion = 139,
    kClicOutilEffet = 144,
    kClicOutil148 = 148,
    kClicGraphiqueNote = 156,
    kClicGraphiqueGauche = 157,
    kClicGraphiqueDroite = 158,
    kClicGraphiquePetiteNote = 162,
    kClicGraphiqueCalque = 163,
    kClicGraphique22 = 164,
    kClicGraphique23 = 165
};

// Pitch byte of the raw silences imports leave: never a click target.
static const int8_t kHauteurSilenceBrut = kHauteurBlanc;
// The sixth display flag of a document: staff icons and header boxes in
// page view.
static const uint8_t kAffichageEnTetesPage = 0x20;
// How close to an end of a graphic element a modify click resizes it.
static const int32_t kToleranceBord = 1;

// The pitch byte of element i; a probe's index outside the staff reads as
// a rest.
static int8_t HauteurElement(PorteeHdl portee, int32_t i)
{
    if (i < 0 || i >= (*portee)->nbElements || !(*portee)->elements)
        return kHauteurSilence;
    return ((const EltPortee *)*(*portee)->elements)[i].hauteur;
}

// ----- Probes -----

static int16_t SondeVide(SDoc *, PorteeHdl, ResultatClic *) { return 0; }
// No staff shows a parameter curve until curves are hit-tested.
static int16_t SondeSansCourbe(SDoc *, PorteeHdl, ResultatClic *) { return -1; }

static int16_t SondeElementDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    int32_t i = GetElementSousPoint(doc, portee, &r->position, nullptr);
    if (i < 0)
        i = GetElementAuPointPortee(doc, portee, r->mesure, &r->position, false, nullptr);
    if (i < 0)
        return 0;
    r->element = i;
    return 1;
}

// Erasing and modifying take an element only where it is drawn: a click
// in the column of a note but away from it (on a dynamic under it, on an
// effect mark over it) is not a click on the note.
static int16_t SondeElementDessineDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    const int32_t i = GetElementAuPointEtendue(doc, portee, &r->position, r->mesure, nullptr);
    if (i < 0)
        return 0;
    r->element = i;
    return 1;
}

static int16_t SondeHampeDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    const int32_t i = GetHampeAuPoint(doc, portee, &r->position, r->mesure);
    if (i < 0)
        return 0;
    r->element = i;
    return 1;
}

static int16_t SondeAlterationDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    const int32_t i = GetAlterationAuPoint(doc, portee, &r->position, r->mesure);
    if (i < 0)
        return 0;
    r->element = i;
    return 1;
}

// A grace note before a note: the note, and the grace note's slot.
static int16_t SondePetiteNoteDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    int16_t petite = -1;
    const int32_t i = GetPetiteNoteAuPoint(doc, portee, &r->position, r->mesure, &petite);
    if (i < 0 || petite < 0)
        return 0;
    r->element = i;
    r->detailElement = petite;
    return 1;
}

static int16_t SondePoutreDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    int32_t premier = -1, dernier = -1;
    if (!GetPoutreAuPoint(doc, portee, &r->position, r->mesure, &premier, &dernier))
        return 0;
    r->element = premier;
    r->element2 = dernier;
    return 1;
}

static int16_t SondeSymboleDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    const int32_t i = ChercheElementProche(doc, portee, r->position.h, r->position.v, r->mesure);
    if (i < 0)
        return 0;
    r->element = i;
    return 1;
}

static int16_t SondeRenvoiDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    int16_t index = (*portee)->index, partie = 0;
    const int16_t m = GetMarqueMesureAuPoint(doc, &index, r->pointFenetre.h, r->pointFenetre.v, &partie,
                                             &r->rectRenvoi);
    if (m < 0)
        return 0;
    r->indexRenvoi = m;
    r->ligneRenvoi = (uint8_t)(partie == 1);
    return 1;
}

// An element mark under the point: the element, the mark's number, the
// part of the mark hit (its handles, 0 the body) and whether it was its
// tablature copy; 2 when Option asks to turn a text mark.
static int16_t SondeMarqueElementDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    int16_t j = -1, poignee = 0;
    uint8_t tablature = 0;
    Boolean option = false;
    LongRect rect = {0, 0, 0, 0};
    const int32_t i =
        ChercheMarqueSousPoint(doc, portee, r->position, r->mesure, &j, &rect, &option, &poignee, &tablature);
    if (i < 0 || j < 0)
        return 0;
    r->element = i;
    r->sousIndex = j;
    r->typeMarque = poignee;
    r->partieElement = tablature;
    r->rectObjet = rect;
    return option ? 2 : 1;
}

// A graphic object of the staff: its index, the picture edges or line
// handle under the point; 2 for a line handle.
static int16_t SondeGraphiqueDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    uint16_t poignee = 0xFFFF;
    uint32_t partie = 0;
    const int16_t i = TesteClicGraphique(doc, portee, r->pointFenetre, r->position, &poignee, &partie);
    if (i < 0)
        return 0;
    r->indexObjetAttache = i;
    r->etatObjetAttache = partie;
    r->partiePoignee = poignee == 0xFFFF ? -1 : (int16_t)poignee;
    return poignee == 0xFFFF ? 1 : 2;
}

// A link under the point (TesteClicLiaison): 0 none, 1 its curve or line,
// 2 one of its handles; the hit record names the link's start element.
static int16_t SondeLien(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    uint16_t partie = 0;
    LongPoint poignee = {-1, -1};
    uint8_t genre = 0;
    const int32_t i = TesteClicLiaison(doc, portee, r->pointFenetre, &partie, &poignee, &genre);
    if (i < 0)
        return 0;
    r->elementLien = i;
    r->partiePoignee = (int16_t)partie;
    r->genreLien = genre;
    return partie ? 2 : 1;
}

static int16_t SondePoigneeLienDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    ResultatClic essai = *r;
    if (SondeLien(doc, portee, &essai) != 2)
        return 0;
    *r = essai;
    return 1;
}

// A text line's label, from the staff through its linked group: 2 on the
// lyrics button at a label's corner in page view, 1 on a label elsewhere.
// The staff whose label it is takes the click.
static int16_t SondeLignesTexteDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    PorteeHdl p = portee;
    if (ChercheBoutonParolesPage(doc, &p, r->pointFenetre)) {
        r->portee = p;
        return 2;
    }
    p = portee;
    if (ChercheEnteteLigneTexte(doc, &p, r->pointFenetre)) {
        r->portee = p;
        return 1;
    }
    return 0;
}

// A click on the verse rows of the staff's lyrics line.
static int16_t SondeTexteLigne1Defaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    return PointSurRangeesLigneTexte(doc, portee, 1, r->pointFenetre) ? 1 : 0;
}

// A click on the row of the staff's chord-name line (its second text
// line), where the chord labels are typed and their menu pops up. Names
// the staff writes from its chords are not a text to edit.
static int16_t SondeNomsAccordsDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    return PointSurRangeesLigneTexte(doc, portee, 2, r->pointFenetre) ? 1 : 0;
}

// An attached object found by its family's own search: its index, its
// selected byte, and 2 when the point lies near one of its edges, where a
// drag resizes it rather than moves it.
static int16_t ObjetAttacheTrouve(ResultatClic *r, int16_t i, uint32_t bords, uint8_t selectionne)
{
    if (i < 0)
        return 0;
    r->indexObjetAttache = i;
    r->etatObjetAttache = selectionne;
    return bords ? 2 : 1;
}

// A free text under the point.
static int16_t SondeBlocTexteDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    uint32_t bords = 0;
    const int16_t i = CherchTexteAuPoint(doc, portee, r->position, &bords);
    uint8_t selectionne = 0;
    if (i >= 0)
        GetEtatSelectTexteLibre(portee, i, &selectionne, nullptr);
    return ObjetAttacheTrouve(r, i, bords, selectionne);
}

// A dynamic, hairpin, octave line, tempo or level mark under the point.
static int16_t SondeNuanceDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    uint32_t bords = 0;
    const int16_t i = TrouveDynamiqueAuPoint(doc, portee, r->position, &bords);
    const DynamiquePortee *d = i >= 0 ? GetDynamiquePortee(portee, i) : nullptr;
    return ObjetAttacheTrouve(r, i, bords, d ? d->selectionne : 0);
}

// An audio-effect mark under the point.
static int16_t SondeMarqueEffetDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    uint32_t bords = 0;
    const int16_t i = TrouveFXAuPoint(doc, portee, r->position, &bords);
    const ObjetFX *fx = i >= 0 ? GetFXPortee(portee, i) : nullptr;
    return ObjetAttacheTrouve(r, i, bords, fx ? fx->selection : 0);
}

// A mark placed on a bar: the bar, the index of the staff's record of that
// bar, the mark's index and the part of it under the point.
static int16_t SondeObjetMesureDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    int16_t j = -1, partie = 0;
    LongRect rect = {0, 0, 0, 0};
    const int16_t mesure = ChercheMarqueMesureAuPoint(doc, portee, r->position, &j, &rect, nullptr, &partie);
    const int16_t k = mesure >= 0 ? ChercheMesurePortee(portee, mesure) : (int16_t)-1;
    if (k < 0 || j < 0)
        return 0;
    r->mesure = mesure;
    r->indexObjet = k;
    r->sousIndex = j;
    r->typeMarque = partie;
    r->rectObjet = rect;
    return 1;
}

// The three header parts drawn at a bar: clef, key signature, time
// signature.
static int16_t SondePartieEntete(SDoc *doc, PorteeHdl portee, ResultatClic *r, int16_t partie)
{
    return PartieEnteteAuPoint(doc, portee, r->position.h) == partie ? 1 : 0;
}
static int16_t SondeCleDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    return SondePartieEntete(doc, portee, r, kPartieEnteteCle);
}
static int16_t SondeArmureDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    return SondePartieEntete(doc, portee, r, kPartieEnteteArmure);
}
static int16_t SondeChiffrageDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    return SondePartieEntete(doc, portee, r, kPartieEnteteChiffrage);
}

// A chord diagram under the point: 1, the hit record naming it.
static int16_t SondeDiagrammeDefaut(SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    const int16_t i = TrouveDiagrammeClic(doc, portee, &r->position);
    if (i < 0)
        return 0;
    r->indexObjetAttache = i;
    r->etatObjetAttache = 0;
    return 1;
}

static SondeClic SondeDefaut(int16_t sonde)
{
    switch (sonde) {
    case kSondeDiagramme:
        return SondeDiagrammeDefaut;
    case kSondePoigneeLiaison:
        return SondePoigneeLienDefaut;
    case kSondeLiaison:
        return SondeLien;
    case kSondeObjetGraphique:
        return SondeGraphiqueDefaut;
    case kSondeCourbe:
        return SondeSansCourbe;
    case kSondeElement:
        return SondeElementDefaut;
    case kSondeElementDessine:
        return SondeElementDessineDefaut;
    case kSondeHampe:
        return SondeHampeDefaut;
    case kSondeAlteration:
        return SondeAlterationDefaut;
    case kSondePoutre:
        return SondePoutreDefaut;
    case kSondePetiteNote:
        return SondePetiteNoteDefaut;
    case kSondeSymboleMobile:
        return SondeSymboleDefaut;
    case kSondeRenvoi:
        return SondeRenvoiDefaut;
    case kSondeMarqueElement:
        return SondeMarqueElementDefaut;
    case kSondeLignesTexte:
        return SondeLignesTexteDefaut;
    case kSondeTexteLigne1:
        return SondeTexteLigne1Defaut;
    case kSondeNomsAccords:
        return SondeNomsAccordsDefaut;
    case kSondeBlocTexte:
        return SondeBlocTexteDefaut;
    case kSondeNuance:
        return SondeNuanceDefaut;
    case kSondeMarqueEffet:
        return SondeMarqueEffetDefaut;
    case kSondeObjetMesure:
        return SondeObjetMesureDefaut;
    case kSondeMarqueMesure1:
        return SondeCleDefaut;
    case kSondeMarqueMesure2:
        return SondeArmureDefaut;
    case kSondeMarqueMesure3:
        return SondeChiffrageDefaut;
    default:
        return SondeVide;
    }
}

static SondeClic sSondes[kNbSondesClic];

SondeClic GetSondeClic(int16_t sonde)
{
    if (sonde < 0 || sonde >= kNbSondesClic)
        return SondeVide;
    return sSondes[sonde] ? sSondes[sonde] : SondeDefaut(sonde);
}

void SetSondeClic(int16_t sonde, SondeClic s)
{
    if (sonde >= 0 && sonde < kNbSondesClic)
        sSondes[sonde] = s;
}

// ----- The reach of a staff's elements -----

// While a staff is asked for a point beyond it (the nearest-staff search),
// the element tests that cannot reach the point are not run: their answer
// is known to be nothing. Set for one staff for the length of its test.
struct HorsPortee {
    PorteeHdl portee;
    int32_t haut, bas; // what the element tests reach, layout units
    Boolean marques;   // some element carries marks
};
static const HorsPortee *sHorsPortee = nullptr;

static Boolean SondeSansReponse(int16_t sonde, PorteeHdl portee, const ResultatClic *r)
{
    const HorsPortee *h = sHorsPortee;
    if (!h || h->portee != portee || sSondes[sonde])
        return false;
    switch (sonde) {
    case kSondeElementDessine:
    case kSondeAlteration:
    case kSondeHampe:
    case kSondePoutre:
        return r->position.v < h->haut || r->position.v > h->bas;
    case kSondeMarqueElement:
        return !h->marques;
    default:
        return false;
    }
}

static int16_t Sonde(int16_t sonde, SDoc *doc, PorteeHdl portee, ResultatClic *r)
{
    if (SondeSansReponse(sonde, portee, r))
        return 0;
    return GetSondeClic(sonde)(doc, portee, r);
}

namespace {

// A staff's reach as last worked out, with what it was worked out from:
// the score's edit generation (every edit and every layout change gives a
// new one), the staff's elements, attachments and bands, the display mode,
// zoom and resolution.
struct EtenduePortee {
    PorteeHdl portee;
    PartitionHdl partition;
    uint32_t generation;
    Handle elements, attributs;
    int32_t nbElements;
    uint32_t modeAffichage;
    float facteurZoom;
    LongRect rectLayout;
    int16_t resolution;
    TypePortee type;
    float largeurTete, interligne;
    Boolean connue;
    HorsPortee etendue;
};

enum { kNbEtenduesGardees = 64 };
EtenduePortee sEtendues[kNbEtenduesGardees];
int32_t sProchaineEtendue = 0;

EtenduePortee ClefEtendue(PorteeHdl portee)
{
    EtenduePortee e = {};
    e.portee = portee;
    e.partition = (*portee)->partition;
    e.generation = GetGenerationPartition(e.partition);
    e.elements = (*portee)->elements;
    e.attributs = (*portee)->attributs;
    e.nbElements = (*portee)->nbElements;
    e.modeAffichage = e.partition ? (*e.partition)->modeAffichage : 0;
    e.facteurZoom = e.partition ? (*e.partition)->facteurZoom : 0.0f;
    e.rectLayout = (*portee)->rectLayout;
    e.resolution = GetResolution();
    e.type = (*portee)->type;
    e.largeurTete = (*portee)->largeurTete;
    e.interligne = (*portee)->interligneLayout;
    return e;
}

Boolean MemeClef(const EtenduePortee &a, const EtenduePortee &b)
{
    return a.portee == b.portee && a.partition == b.partition && a.generation == b.generation &&
           a.elements == b.elements && a.attributs == b.attributs && a.nbElements == b.nbElements &&
           a.modeAffichage == b.modeAffichage && a.facteurZoom == b.facteurZoom &&
           a.rectLayout.left == b.rectLayout.left && a.rectLayout.right == b.rectLayout.right &&
           a.rectLayout.top == b.rectLayout.top &&
           a.rectLayout.bottom == b.rectLayout.bottom && a.resolution == b.resolution && a.type == b.type &&
           a.largeurTete == b.largeurTete && a.interligne == b.interligne;
}

// The staff's reach, worked out once for each state of the score; null
// when the staff has no known bound.
const HorsPortee *GetEtendue(SDoc *doc, PorteeHdl portee)
{
    const EtenduePortee clef = ClefEtendue(portee);
    for (const EtenduePortee &e : sEtendues)
        if (e.portee && MemeClef(e, clef))
            return e.connue ? &e.etendue : nullptr;
    EtenduePortee &e = sEtendues[sProchaineEtendue];
    sProchaineEtendue = (sProchaineEtendue + 1) % kNbEtenduesGardees;
    e = clef;
    e.etendue.portee = portee;
    e.connue = GetEtendueVerticaleElements(doc, portee, &e.etendue.haut, &e.etendue.bas, &e.etendue.marques);
    return e.connue ? &e.etendue : nullptr;
}

} // namespace

// ----- The per-staff test -----

namespace {

struct Contexte {
    SDoc *doc;
    PorteeHdl portee;
    ResultatClic *r;
    int16_t mode;
    TypePortee type;
    Boolean pageVue;
    Boolean option;
    Boolean commande;
    Boolean trouve; // some probe hit
};

Boolean Fond(const Contexte &c) { return c.r->genre == kClicFond; }

void Donne(Contexte &c, uint32_t genre)
{
    c.r->genre = genre;
    c.r->portee = c.portee;
    c.trouve = true;
}

// Normal view: whether the point lies above the header bands.
Boolean SousBandeaux(const Contexte &c)
{
    if (c.pageVue)
        return true;
    return c.r->pointFenetre.v >= c.doc->rectContenu.top + GetHauteurBandeaux(c.doc);
}

// Step 5: erase, modify, listen and the graphic staff's tools.
void SondesEdition(Contexte &c)
{
    const Boolean efface = c.mode == kModeEfface, modifie = c.mode == kModeModifie;
    if (c.mode != kModeEcoute && Sonde(kSondePoigneeLiaison, c.doc, c.portee, c.r))
        Donne(c, efface ? kClicEffaceLiaison : kClicPoigneeLiaison);
    if (!Fond(c))
        return;
    if (c.type == kPorteeGraphique) {
        if (!Sonde(kSondeElement, c.doc, c.portee, c.r))
            return;
        if (c.mode == kModeGraphique22)
            Donne(c, kClicGraphique22);
        else if (c.mode == kModeGraphique23)
            Donne(c, kClicGraphique23);
        else
            Donne(c, modifie ? kClicElementModifie : kClicEffaceElement);
        if (modifie) {
            // The ends of the element's rectangle resize it.
            LongRect rect = {0, 0, 0, 0};
            if ((*c.portee)->procs.GetRectObjet && (*c.portee)->procs.GetRectObjet(c.portee, c.r->element, &rect)) {
                if (std::abs(c.r->position.h - rect.left) <= kToleranceBord)
                    Donne(c, kClicGraphiqueGauche);
                else if (std::abs(c.r->position.h - rect.right) <= kToleranceBord)
                    Donne(c, kClicGraphiqueDroite);
            }
        }
    } else {
        if (Sonde(kSondeObjetMesure, c.doc, c.portee, c.r))
            Donne(c, modifie ? kClicObjetMesureModifie : kClicObjetMesure);
        const int16_t marque = Sonde(kSondeMarqueElement, c.doc, c.portee, c.r);
        int16_t s;
        if (marque)
            Donne(c, modifie ? (marque == 2 ? kClicMarqueRedim : kClicMarqueModifie) : kClicMarque);
        else if ((s = Sonde(kSondeHampe, c.doc, c.portee, c.r)) != 0) {
            if (s == 2) {
                c.r->elementLien = c.r->element;
                Donne(c, efface ? kClicEffaceLiaison : kClicLiaison);
            } else
                Donne(c, kClicHampe);
        } else if (Sonde(kSondeAlteration, c.doc, c.portee, c.r))
            Donne(c, modifie ? kClicAlterationModifie : kClicAlteration);
        else if (Sonde(kSondePetiteNote, c.doc, c.portee, c.r))
            Donne(c, modifie ? kClicPetiteNote : kClicEffacePetiteNote);
        else if (Sonde(kSondeElementDessine, c.doc, c.portee, c.r)) {
            const int8_t hauteur = HauteurElement(c.portee, c.r->element);
            const Boolean cible =
                hauteur != kHauteurSilenceBrut && !(c.type == kPorteeBatterie && hauteur == kHauteurSilence);
            if (cible)
                Donne(c, modifie ? kClicElementModifie : kClicEffaceElement);
            else
                c.r->element = -1;
        }
        if (Fond(c)) {
            if (Sonde(kSondeItemMesurePortee, c.doc, c.portee, c.r))
                Donne(c, kClicItemMesure);
            else if (Sonde(kSondePoutre, c.doc, c.portee, c.r))
                Donne(c, kClicPoutre);
            else if (Sonde(kSondeSymboleMobile, c.doc, c.portee, c.r))
                Donne(c, kClicSymboleMobile);
        }
    }
    if (c.mode == kModeEcoute && c.trouve)
        c.r->genre = kClicEcoute;
}

struct OutilObjet {
    int16_t sonde;
    int16_t modes[4];
    uint32_t efface, simple, option, poignee;
};

const OutilObjet kOutilsObjets[] = {
    {kSondeBlocTexte, {kModeEfface, kModeModifie, kModeTexte, 0}, 127, 126, 128, 125},
    {kSondeDiagramme, {kModeEfface, kModeModifie, kModeEcoute, kModeDiagramme}, 132, 131, 131, 130},
    {kSondeObjetGraphique, {kModeEfface, kModeModifie, kModeGraphique, kModeNuance}, 136, 135, 137, 134},
    {kSondeNuance, {kModeEfface, kModeModifie, kModeGraphique, kModeNuance}, 142, 141, 143, 140},
    {kSondeMarqueEffet, {kModeEfface, kModeModifie, kModeMarqueEffet, 0}, 147, 146, 146, 145},
};

// Step 11: objects with a tool of their own.
void SondesObjets(Contexte &c)
{
    for (const OutilObjet &o : kOutilsObjets) {
        if (!Fond(c))
            return;
        Boolean sonde = false;
        for (int16_t m : o.modes)
            sonde = sonde || (m && m == c.mode);
        if (!sonde)
            continue;
        const int16_t s = Sonde(o.sonde, c.doc, c.portee, c.r);
        if (!s)
            continue;
        if (o.sonde == kSondeDiagramme && c.mode == kModeEcoute)
            Donne(c, kClicEcoute);
        else if (c.mode == kModeEfface)
            Donne(c, o.efface);
        else if (s == 2)
            Donne(c, o.poignee);
        else
            Donne(c, c.option ? o.option : o.simple);
    }
}

// Step 12: the three bar marks in modify mode.
Boolean SondesMarquesMesureModifie(Contexte &c)
{
    if (c.mode != kModeModifie || !Fond(c))
        return false;
    if (c.type != kPorteeParoles && Sonde(kSondeMarqueMesure1, c.doc, c.portee, c.r)) {
        if (c.type == kPorteeGraphique) {
            c.r->genre = kClicFond;
            return true;
        }
        Donne(c, c.type == kPorteeBatterie ? 46 : 41);
        return false;
    }
    if (c.type == kPorteeBatterie || c.type == kPorteeParoles || c.type == kPorteeGraphique)
        return false;
    if (Sonde(kSondeMarqueMesure2, c.doc, c.portee, c.r))
        Donne(c, 49);
    else if (Sonde(kSondeMarqueMesure3, c.doc, c.portee, c.r))
        Donne(c, 53);
    return false;
}

uint32_t GenreModeGregorien(int16_t mode, Boolean surNeume)
{
    switch (mode) {
    case kModeInsertion: return kClicGregorienInsertion;
    case kModeEfface: return surNeume ? kClicGregorienEfface : kClicEffaceRien;
    case kModeModifie: return kClicGregorienModifie;
    case kModeTexte: return kClicOutilTexte;
    case kModeGraphique: return kClicOutilGraphique;
    case kModeNuance: return kClicOutilNuance;
    case kModeOutilMesure12: return 40;
    case kModeOutilMesure13: return 48;
    case kModeOutilMesure14: return 52;
    case kModeMarqueEffet: return kClicOutilEffet;
    case kModeOutil148: return kClicOutil148;
    case kModeOutilMesure21: return 43;
    default: return kClicFond;
    }
}

// Step 16: insert mode.
void CheminInsertion(Contexte &c)
{
    if (c.type == kPorteeParoles)
        return Donne(c, kClicParoles);
    if (c.type == kPortePisteAudio)
        return Donne(c, kClicAudioInsertion);
    if (c.type == kPorteeBatterie && EstPaletteSilenceActive())
        return Donne(c, kClicBatterie);
    if (GetBarreChoisie())
        return Donne(c, kClicJoueurRenvoi);
    if (GetDynamiqueCourante())
        return Donne(c, kClicNuanceInsertion);
    const uint32_t parType = c.type == kPorteeBatterie ? kClicBatterie
                             : c.type == kPorteeGraphique ? kClicGraphiqueNote
                                                          : kClicNote;
    if (GetDureeCourante() != 0) {
        if (!SousBandeaux(c))
            return;
        return Donne(c, parType);
    }
    if (Sonde(kSondeElement, c.doc, c.portee, c.r))
        return Donne(c, kClicElement);
    if (c.type == kPorteeBatterie || c.type == kPorteeGraphique)
        return Donne(c, parType);
    Donne(c, kClicVide);
}

} // namespace

static void TesteContenuPortee(SDoc *doc, ResultatClic *r, PorteeHdl portee, int16_t mesure, Point point,
                               LongPoint position)
{
    if (!r)
        return;
    r->element = -1;
    r->portee = portee;
    r->genre = kClicFond;
    r->mesure = mesure;
    r->pointFenetre = point;
    r->position = position;
    if (!portee || !doc)
        return;
    uint8_t shift = 0, commande = 0, option = 0;
    GetEtatModifiers(&shift, &commande, &option);
    Contexte c = {doc, portee, r, GetModeEditionCourant(), (*portee)->type, FenetreEnModePage(doc) != 0,
                  IsOptionKeyDownUnicode() != 0, commande != 0, false};
    const Boolean efface = c.mode == kModeEfface, modifie = c.mode == kModeModifie;

    // 1. A staff showing a parameter curve takes the click whole.
    const int16_t courbe = Sonde(kSondeCourbe, doc, portee, r);
    if (courbe >= 0) {
        if (modifie)
            r->genre = courbe == 1 ? kClicPointCourbe : kClicFond;
        else if (efface)
            r->genre = courbe == 1 ? kClicEffacePointCourbe : courbe == 2 ? kClicEffaceCourbe : kClicEffaceRien;
        else
            r->genre = courbe == 1 ? kClicPointCourbe : kClicCourbe;
        return;
    }
    // 2. Editing overlays and the curve tools.
    if (c.mode == kModeInsertion && !GetDynamiqueCourante()) {
        const int16_t calque = GetCalqueEditionPortee(portee);
        if (calque == 1) {
            if (c.type == kPorteeGraphique)
                Sonde(kSondeElement, doc, portee, r);
            Donne(c, c.type == kPorteeGraphique ? kClicGraphiqueCalque : kClicCalque1);
        } else if (calque == 2)
            Donne(c, kClicCalque2);
    }
    if (c.mode >= kModeCourbe18 && c.mode <= kModeCourbe20 && Fond(c))
        Donne(c, kClicOutilCourbe18 + (uint32_t)(c.mode - kModeCourbe18));
    // 3. Small notes.
    if (c.mode == kModePetitesNotes && Fond(c)) {
        if (Sonde(kSondePetiteNote, doc, portee, r))
            Donne(c, kClicPetiteNote);
        else
            Sonde(kSondeElement, doc, portee, r);
    }
    // 4. Gregorian staves in listen mode.
    if (c.type == kPorteeGregorienne && c.mode == kModeEcoute && Fond(c)) {
        const int32_t i = GetObjetGregorienPoint(doc, portee, PointLayout(position.h, position.v));
        if (i >= 0)
            r->element = i;
        Donne(c, i >= 0 && HauteurElement(portee, i) >= 0 ? kClicEcoute : kClicEcouteRien);
        return;
    }
    // 5. Erase, modify, listen and the graphic staff's tools.
    if (Fond(c) && c.type != kPorteeGregorienne &&
        (efface || modifie || c.mode == kModeEcoute || c.mode == kModeGraphique22 || c.mode == kModeGraphique23))
        SondesEdition(c);
    // 6. The miscellaneous-objects tool.
    if (Fond(c) && c.mode == kModeDivers && c.type != kPorteeGregorienne) {
        const int16_t outil = GetOutilDivers();
        if (!(EstOutilDiversActif() && Sonde(kSondeHampe, doc, portee, r)))
            Sonde(kSondeElement, doc, portee, r);
        Donne(c, outil == 1 ? kClicDivers1 : kClicDivers2);
    }
    // 7. A slur under the point when no element was found.
    if (Fond(c) && c.mode != kModeInsertion && c.mode != kModeEcoute && r->element < 0) {
        const int16_t s = Sonde(kSondeLiaison, doc, portee, r);
        if (s)
            Donne(c, efface ? kClicEffaceLiaison : s == 2 ? kClicPoigneeLiaison : kClicLiaison);
    }
    // 8. Jump marks.
    if (Fond(c) && c.type != kPorteeBatterie && Sonde(kSondeRenvoi, doc, portee, r))
        Donne(c, efface ? kClicEffaceRenvoi : kClicRenvoi);
    // 9. The text lines' rectangles.
    if (Fond(c)) {
        const int16_t s = Sonde(kSondeLignesTexte, doc, portee, r);
        if (s == 2 && c.pageVue && (doc->optionAffichage & kAffichageEnTetesPage))
            Donne(c, kClicCoinLigneTexte);
        else if (s)
            Donne(c, kClicLigneTexte);
    }
    // 10. The first text line and the chord names.
    if (Fond(c) && (c.mode == kModeTexte || c.mode == kModeInsertion || c.mode == kModeModifie) &&
        Sonde(kSondeTexteLigne1, doc, portee, r))
        Donne(c, kClicTexteLigne1);
    if (Fond(c) &&
        (c.mode == kModeInsertion || c.mode == kModeModifie || c.mode == kModeTexte || c.mode == kModeEcoute) &&
        Sonde(kSondeNomsAccords, doc, portee, r))
        Donne(c, c.mode == kModeEcoute ? kClicEcoute : kClicNomsAccords);
    // 11. Objects with a tool of their own.
    SondesObjets(c);
    // 12. The bar marks in modify mode.
    if (SondesMarquesMesureModifie(c))
        return;
    if (!Fond(c))
        return;
    // 13. Gregorian staves: the mode decides.
    if (c.type == kPorteeGregorienne) {
        const Boolean neume =
            c.mode == kModeEfface && EstObjetGregorienPoint(doc, portee, PointLayout(position.h, position.v));
        const uint32_t g = GenreModeGregorien(c.mode, neume);
        if (g != kClicFond)
            Donne(c, g);
        return;
    }
    // 14. The object tools on other staves, and small notes.
    switch (c.mode) {
    case kModeDiagramme: return Donne(c, kClicOutilDiagramme);
    case kModeTexte: return Donne(c, kClicOutilTexte);
    case kModeGraphique: return Donne(c, kClicOutilGraphique);
    case kModeNuance: return Donne(c, kClicOutilNuance);
    case kModeMarqueEffet: return Donne(c, kClicOutilEffet);
    case kModeOutil148: return Donne(c, kClicOutil148);
    case kModePetitesNotes:
        if (c.type == kPorteeGraphique)
            return Donne(c, c.option ? kClicPetiteNote : kClicGraphiquePetiteNote);
        return Donne(c, r->element >= 0 ? kClicPetiteNoteElement : kClicPetiteNoteAjout);
    default: break;
    }
    // 15. The remaining modes other than insert.
    if (efface && c.type != kPorteeParoles && c.type != kPorteeGraphique) {
        if (c.type == kPortePisteAudio)
            return Donne(c, kClicAudioEfface);
        if (Sonde(kSondeObjetPortee, doc, portee, r))
            return Donne(c, kClicObjetPortee);
        if (Sonde(kSondeMarqueMesure1, doc, portee, r))
            return Donne(c, c.commande ? 42 : 47);
        if (Sonde(kSondeMarqueMesure2, doc, portee, r))
            return Donne(c, c.commande ? 50 : 51);
        if (Sonde(kSondeMarqueMesure3, doc, portee, r))
            return Donne(c, c.commande ? 54 : 55);
    }
    if (modifie && c.type == kPortePisteAudio)
        return Donne(c, kClicAudioModifie);
    if (c.mode == kModeEcoute && c.type != kPorteeParoles)
        return Donne(c, c.trouve ? kClicEcoute : kClicEcouteRien);
    if (c.mode == kModeOutilMesure12 || c.mode == kModeOutilMesure13 || c.mode == kModeOutilMesure14 ||
        c.mode == kModeOutilMesure21) {
        if (c.type == kPorteeParoles)
            return;
        if (c.type == kPorteeGraphique || (c.mode == kModeOutilMesure12 && c.type == kPorteeBatterie))
            return Donne(c, kClicBatterieMesure);
        return Donne(c, c.mode == kModeOutilMesure12   ? 40
                        : c.mode == kModeOutilMesure13 ? 48
                        : c.mode == kModeOutilMesure14 ? 52
                                                       : 43);
    }
    // 16. Insert mode.
    if (c.mode == kModeInsertion)
        return CheminInsertion(c);
    // 17, 18. Select mode.
    if (c.mode == kModeSelection) {
        if (!SousBandeaux(c))
            return;
        return Donne(c, Sonde(kSondeElement, doc, portee, r) ? kClicElement : kClicVide);
    }
    // 19. Erase mode with nothing under the point.
    if (efface)
        r->genre = kClicEffaceRien;
}

void TesteClicContenuPortee(SDoc *doc, ResultatClic *r, PorteeHdl portee, int16_t mesure, Point point,
                            LongPoint position)
{
    // The probes spell the same notes over and over (heads, accidentals,
    // stems, marks), each time from the start of the bar; nothing changes
    // the staves meanwhile, so each spelling is worked out once.
    DebutCacheAlterations();
    TesteContenuPortee(doc, r, portee, mesure, point, position);
    FinCacheAlterations();
}

void TesteClicContenuPorteeVoisine(SDoc *doc, ResultatClic *r, PorteeHdl portee, int16_t mesure, Point point,
                                   LongPoint position)
{
    DebutCacheAlterations();
    const HorsPortee *etendue = portee && doc ? GetEtendue(doc, portee) : nullptr;
    const HorsPortee *avant = sHorsPortee;
    sHorsPortee = etendue;
    TesteContenuPortee(doc, r, portee, mesure, point, position);
    sHorsPortee = avant;
    FinCacheAlterations();
}

Boolean EstGenreClicDecisif(const ResultatClic *r)
{
    switch (r->genre) {
    case 0:
    case kClicFond:
    case kClicEffaceRien:
    case kClicVide:
    case kClicEcouteRien:
    case kClicAudioModifie:
    case 78:
        return false;
    case kClicDivers1:
    case kClicDivers2:
        return r->element >= 0;
    default:
        return true;
    }
}

// ----- Header columns -----

// The staff at the point's height; the normal view's staff rectangles are
// in window units, which the point is in too.
static PorteeHdl PorteeALaPosition(SDoc *doc, Point point)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition)
        return nullptr;
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        const LongRect &r = (*(*partition)->portees[k])->rectPortee;
        if (point.v >= r.top && point.v < r.bottom)
            return (*partition)->portees[k];
    }
    return nullptr;
}

static Boolean TesteColonne(SDoc *doc, Point point, LongPoint position, int32_t debut, int32_t fin,
                            PorteeHdl *portee, int16_t *mesure)
{
    const int32_t dx = point.h - doc->rectContenu.left;
    if (dx < debut || dx >= fin)
        return false;
    (void)position;
    PorteeHdl p = PorteeALaPosition(doc, point);
    if (!p)
        return false;
    if (portee)
        *portee = p;
    if (mesure)
        *mesure = 0;
    return true;
}

Boolean TesteColonneIconesPortee(SDoc *doc, Point point, LongPoint position, PorteeHdl *portee, int16_t *mesure)
{
    if (!doc || !doc->partitionCourante)
        return false;
    if (FenetreEnModePage(doc))
        return (doc->optionAffichage & kAffichageEnTetesPage) &&
               ChercheMargePortee(doc, point, portee, mesure);
    return TesteColonne(doc, point, position, 0, GetLargeurRegle(), portee, mesure);
}

Boolean TesteColonneNomsPortee(SDoc *doc, Point point, LongPoint position, PorteeHdl *portee, int16_t *mesure)
{
    if (!doc || !doc->partitionCourante)
        return false;
    if (FenetreEnModePage(doc)) {
        if (mesure)
            *mesure = 0;
        return ChercheNomPorteePage(doc, point, portee, nullptr, nullptr, nullptr);
    }
    const int32_t icones = GetLargeurRegle();
    return TesteColonne(doc, point, position, icones, icones + (*doc->partitionCourante)->largeurEnteteGauche, portee,
                        mesure);
}

Boolean EstClicDeplacementPortee(SDoc *doc, Point point, LongPoint position)
{
    return IsCommandKeyDown() && TesteColonneNomsPortee(doc, point, position, nullptr, nullptr);
}
