// Weak stand-ins for services owned by modules not written yet; see the
// header. Each does the least its callers need. Main thread only.
#include "TablatureProvisoire.h"

#include "AlsaSeqMidi.h"
#include "BREPOBJ.h"
#include "BreDialogueTablature.h"
#include "BreTablature.h"
#include "CouleursPortee.h"
#include "PorteeTablature.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SRESOLUT.h"
#include "Shapes.h"
#include "TextState.h"
#include "Portees.h"
#include "VuesDocument.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#define PROVISOIRE __attribute__((weak))

static TraceFamillesTablature sTrace = {-1, -1, -1, 0, 0, 0};

TraceFamillesTablature *GetTraceFamillesTablature(void) { return &sTrace; }
void RazTraceFamillesTablature(void) { sTrace = TraceFamillesTablature{-1, -1, -1, 0, 0, 0}; }

// The fretted family's routines: strings as horizontal lines below the
// record's offset from the staff top, fret numbers on them, "TAB" and the
// capo in the header. Strings count from 0, the highest first.
static TablaturePortee *Tab(PorteeHdl portee)
{
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    return t ? *t : nullptr;
}

static int16_t NbLignes(const TablaturePortee *t)
{
    if (t->modeNotation == 4)
        return 1;
    return (int16_t)std::clamp<int32_t>(t->nbCordes, 1, kNbCordesTablature);
}

static void GeometrieFrettes(PorteeHdl portee)
{
    TablaturePortee *t = Tab(portee);
    if (!t)
        return;
    const float interligne = (*portee)->interligneFenetre > 0 ? (*portee)->interligneFenetre : 8.0f;
    t->espacementResolution = (uint16_t)EchelleResolution(t->espacement);
    t->distanceResolution = interligne;
    t->hauteurResolution = (int16_t)(interligne * (float)(NbLignes(t) - 1));
    t->espacementEchelle = t->espacementResolution;
    t->distanceEchelle = interligne;
    t->hauteurEchelle = t->hauteurResolution;
}

static int32_t YZoneFrettes(PorteeHdl portee, const TablaturePortee *t)
{
    return (*portee)->bornes.top + t->espacementResolution;
}

static int32_t YCorde(PorteeHdl portee, const TablaturePortee *t, int32_t corde)
{
    if (NbLignes(t) == 1)
        corde = 0;
    return YZoneFrettes(portee, t) + (int32_t)((float)corde * t->distanceResolution);
}

// Semitones of the capo: in mode 2 it counts steps of the seven-step scale.
static int32_t DemiTonsCapo(const TablaturePortee *t)
{
    if (t->modeNotation != 2)
        return t->capo;
    static const int32_t kDegres[7] = {0, 2, 4, 5, 7, 9, 10};
    return t->capo / 7 * 12 + kDegres[t->capo % 7];
}

static int32_t HauteurCordeCaseFrettes(PorteeHdl portee, int32_t corde, int32_t cas, int32_t)
{
    const TablaturePortee *t = Tab(portee);
    if (!t || corde < 0 || corde >= t->nbCordes || corde >= kNbCordesTablature || cas < 0)
        return -1;
    int32_t h = t->cordes[corde].hauteur + cas + DemiTonsCapo(t);
    if (cas > 0)
        h -= t->cordes[corde].decalage;
    return h >= 0 && h <= 127 ? h : -1;
}

enum { kCaseMaximale = 24 };

// The string that plays the pitch with the lowest fret.
static void CordeCaseHauteurFrettes(PorteeHdl portee, int32_t hauteur, int8_t *corde, int8_t *cas)
{
    *corde = -1;
    *cas = -1;
    const TablaturePortee *t = Tab(portee);
    if (!t || hauteur < 0)
        return;
    int32_t meilleure = kCaseMaximale + 1;
    for (int32_t c = 0; c < t->nbCordes && c < kNbCordesTablature; c++) {
        const int32_t vide = t->cordes[c].hauteur + DemiTonsCapo(t);
        int32_t f = hauteur - vide;
        if (f > 0)
            f += t->cordes[c].decalage;
        if (f >= 0 && f < meilleure) {
            meilleure = f;
            *corde = (int8_t)c;
            *cas = (int8_t)f;
        }
    }
}

// The element's string and fret, from its pitch when its own string is
// not on this instrument.
static Boolean PositionElement(PorteeHdl portee, const TablaturePortee *t, const EltPortee *e, int8_t *corde,
                               int8_t *cas)
{
    if (!e || e->hauteur < 0)
        return false;
    *corde = (int8_t)GetCordeElement(e);
    *cas = (int8_t)GetCaseElement(e);
    if (*corde < 0 || *corde >= t->nbCordes)
        CordeCaseHauteurFrettes(portee, e->hauteur, corde, cas);
    return *corde >= 0 && *cas >= 0;
}

static int32_t YElementFrettes(PorteeHdl portee, uint32_t, int32_t, EltPortee *e, uint8_t *affichage)
{
    const TablaturePortee *t = Tab(portee);
    if (affichage)
        *affichage = 2;
    if (!t)
        return portee ? (*portee)->bornes.top : 0;
    int8_t corde = 0, cas = 0;
    if (!PositionElement(portee, t, e, &corde, &cas))
        corde = 0;
    return YCorde(portee, t, corde);
}

static int32_t HauteurBlocFrettes(PorteeHdl portee, int32_t)
{
    GeometrieFrettes(portee);
    const TablaturePortee *t = Tab(portee);
    return t ? t->hauteurResolution : 0;
}

static void LignesFrettes(PorteeHdl portee, const Rect *segment, const Rect *, int16_t yZone, uint8_t)
{
    const TablaturePortee *t = Tab(portee);
    if (!t || !segment)
        return;
    AppliqueCouleurPortee(portee);
    PenSize(1, 1);
    for (int16_t k = 0; k < NbLignes(t); k++) {
        const int16_t y = (int16_t)(yZone + (int32_t)((float)k * t->distanceResolution));
        _MoveTo(segment->left, y);
        _LineTo(segment->right, y);
    }
}

static void BarreFrettes(PorteeHdl portee, int16_t, int16_t x, int16_t, int16_t)
{
    const TablaturePortee *t = Tab(portee);
    if (!t)
        return;
    const int16_t haut = (int16_t)YZoneFrettes(portee, t);
    AppliqueCouleurPortee(portee);
    PenSize(1, 1);
    _MoveTo(x, haut);
    _LineTo(x, (int16_t)(haut + t->hauteurResolution));
}

// The header: "Capo n" above the lines, the "TAB" letters down the block.
static void SignesFrettes(PorteeHdl portee, const Rect *rect, uint32_t, int16_t yZone, uint8_t)
{
    const TablaturePortee *t = Tab(portee);
    if (!t || !rect)
        return;
    AppliqueStyleEnteteTablature(portee);
    TeloFontInfo info;
    GetFontInfo(&info);
    if (t->affichage[0] && t->capo > 0) {
        char texte[16];
        snprintf(texte, sizeof texte, "Capo %d", (int)t->capo);
        _MoveTo((int16_t)(rect->left + 4), (int16_t)(yZone - 4));
        DessineTexteTablature(texte);
    }
    if (t->enteteTab && NbLignes(t) >= 3) {
        const float pas = (float)t->hauteurResolution / 3.0f;
        for (int k = 0; k < 3; k++) {
            const char lettre[2] = {"TAB"[k], 0};
            const int16_t y = (int16_t)((float)yZone + pas * ((float)k + 0.5f) + info.ascent / 2.0f);
            _MoveTo((int16_t)(rect->left + 4), y);
            DessineTexteTablature(lettre);
        }
    }
}

// One element's fret number on its string, on a cleared patch of the line.
static int32_t NombreFrettes(PorteeHdl portee, int16_t x, int16_t, int32_t i, void *, int16_t)
{
    const TablaturePortee *t = Tab(portee);
    if (!t || !(*portee)->elements || i < 0 || i >= (*portee)->nbElements)
        return 0;
    const EltPortee *e = &((const EltPortee *)*(*portee)->elements)[i];
    int8_t corde = 0, cas = 0;
    if (!PositionElement(portee, t, e, &corde, &cas))
        return 0;
    char texte[8];
    snprintf(texte, sizeof texte, "%d", (int)cas);
    AppliqueStyleChiffresTablature(portee, e);
    TeloFontInfo info;
    GetFontInfo(&info);
    const int16_t n = (int16_t)strlen(texte);
    const int16_t largeur = TextWidth(texte, 0, n);
    const int16_t y = (int16_t)YCorde(portee, t, corde);
    const int16_t a = (int16_t)(info.ascent + 0.5f);
    const Rect fond = {(int16_t)(y - a / 2), (int16_t)(x - largeur / 2 - 1), (int16_t)(y + a / 2 + 1),
                       (int16_t)(x + largeur - largeur / 2 + 1)};
    EraseRect(&fond);
    _MoveTo((int16_t)(x - largeur / 2), (int16_t)(y + a / 2));
    DessineTexteTablature(texte);
    return 1;
}

static void ZoneFrettes(PorteeHdl portee, LongRect *r)
{
    const TablaturePortee *t = Tab(portee);
    if (!t || !r)
        return;
    const int32_t demi = (int32_t)(t->distanceResolution / 2.0f);
    const int32_t haut = YZoneFrettes(portee, t);
    *r = LongRect{haut - demi, (*portee)->bornes.left, haut + t->hauteurResolution + demi, (*portee)->bornes.right};
}

static void CadreFrettes(PorteeHdl portee, Rect *r)
{
    LongRect l = {0, 0, 0, 0};
    ZoneFrettes(portee, &l);
    if (r)
        *r = Rect{(int16_t)l.top, (int16_t)l.left, (int16_t)l.bottom, (int16_t)l.right};
}

// Strings and frets for every note of the staves the record applies to.
static void AssigneCordesFrettes(PorteeHdl portee)
{
    TablaturePorteeHdl h = GetTablaturePortee(portee);
    if (!h)
        return;
    PartitionHdl partition = (*portee)->partition;
    const int16_t n = partition ? (*partition)->nbPortees : 1;
    for (int16_t k = 0; k < n; k++) {
        PorteeHdl s = partition ? (*partition)->portees[k] : portee;
        if (GetTablaturePortee(s) != h || !(*s)->elements)
            continue;
        for (int32_t i = 0; i < (*s)->nbElements; i++) {
            EltPortee *e = &((EltPortee *)*(*s)->elements)[i];
            int8_t corde = -1, cas = -1;
            if (e->hauteur >= 0)
                CordeCaseHauteurFrettes(s, e->hauteur, &corde, &cas);
            if (corde >= 0 && cas >= 0)
                SetCordeCaseElement(e, (uint8_t)corde, (uint8_t)cas);
        }
    }
    (*h)->valide = 1;
}

static void InstalleFamille(PorteeHdl portee, int32_t famille)
{
    sTrace.installee = famille;
    sTrace.nbInstallations++;
    if (!portee || !(*portee)->tablature)
        return;
    TablaturePortee *t = (TablaturePortee *)*(*portee)->tablature;
    memset(t->routines, 0, sizeof t->routines);
    if (famille >= kFamilleHarmonica)
        return; // the other families have no routines until they exist
    ProcTablature *r = t->routines;
    r[kTabDessineEntete] = (ProcTablature)SignesFrettes;
    r[kTabDessineLignes] = (ProcTablature)LignesFrettes;
    r[kTabDessineBarre] = (ProcTablature)BarreFrettes;
    r[kTabRelais4] = (ProcTablature)NombreFrettes;
    r[kTabRecalculeGeometrie] = (ProcTablature)GeometrieFrettes;
    r[kTabHauteurBloc] = (ProcTablature)HauteurBlocFrettes;
    r[kTabAssigneCordes] = (ProcTablature)AssigneCordesFrettes;
    r[kTabYElement] = (ProcTablature)YElementFrettes;
    r[kTabYLayout] = (ProcTablature)YElementFrettes;
    r[kTabZone] = (ProcTablature)ZoneFrettes;
    r[kTabCadre] = (ProcTablature)CadreFrettes;
    r[kTabHauteurCordeCase] = (ProcTablature)HauteurCordeCaseFrettes;
    r[kTabCordeCaseHauteur] = (ProcTablature)CordeCaseHauteurFrettes;
    r[kTabDialogue] = (ProcTablature)DialogueTablature;
}

static void InitialiseFamille(PorteeHdl portee, int32_t famille)
{
    sTrace.initialisee = famille;
    sTrace.nbInitialisations++;
    TablaturePorteeHdl t = GetTablaturePortee(portee);
    if (t) {
        InitDefautsFamilleTablature(*t, famille);
        (*t)->famille = famille;
    }
    InstalleFamille(portee, famille);
    GeometrieFrettes(portee);
}

PROVISOIRE void InitialiseTablatureFrettes(PorteeHdl portee) { InitialiseFamille(portee, kFamilleFrettes); }
PROVISOIRE void InitialiseTablatureHarmonica(PorteeHdl portee) { InitialiseFamille(portee, kFamilleHarmonica); }
PROVISOIRE void InitialiseTablatureAccordeon(PorteeHdl portee) { InitialiseFamille(portee, kFamilleAccordeon); }
PROVISOIRE void InstalleRoutinesFrettes(PorteeHdl portee) { InstalleFamille(portee, kFamilleFrettes); }
PROVISOIRE void InstalleRoutinesHarmonica(PorteeHdl portee) { InstalleFamille(portee, kFamilleHarmonica); }
PROVISOIRE void InstalleRoutinesAccordeon(PorteeHdl portee) { InstalleFamille(portee, kFamilleAccordeon); }

// Six strings tuned E A D G B E for the fretted family; the other families'
// defaults are their blocks' initial values.
PROVISOIRE void InitDefautsFamilleTablature(TablaturePortee *t, int32_t famille)
{
    if (!t)
        return;
    if (famille < kFamilleHarmonica) {
        static const uint16_t kAccord[6] = {64, 59, 55, 50, 45, 40};
        t->nbCordes = 6;
        for (int k = 0; k < 6; k++)
            t->cordes[k].hauteur = kAccord[k];
        t->options |= kTabOptionNombres;
        t->enteteTab = 1;
    } else if (famille < kFamilleAccordeon) {
        t->harmonica.modele = 0;
        t->harmonica.valeur1 = 48;
        t->harmonica.valeur3 = 2;
        t->marqueurHarmonica = 0;
    } else {
        t->accordeon.valeurSignee = 0;
        t->accordeon.octet1 = 1;
        t->accordeon.valeur16 = 0x0101;
        t->accordeon.octet2 = 1;
        t->accordeon.octet3 = 1;
        t->accordeon.valeur32 = -1;
    }
}

// The fretted family's default is the user's "Guitare.def"; the other
// families have no default file yet.
PROVISOIRE Boolean ChargeDefautsFamilleTablature(TablaturePortee *t, int32_t famille)
{
    sTrace.chargee = famille;
    sTrace.nbChargements++;
    return famille < kFamilleHarmonica && ChargeTablatureDefaut(t);
}


static Boolean sInstalleHauteur = true, sOuvreHauteur = true;
static int32_t sNbOuvertures = 0, sNbFermetures = 0;

static Boolean OuvreHauteurScript(DriverEntreeMidi *)
{
    sNbOuvertures++;
    return sOuvreHauteur;
}

static Boolean FermeHauteurScript(DriverEntreeMidi *)
{
    sNbFermetures++;
    return true;
}

PROVISOIRE Boolean InstalleDriverEntreeHauteur(DriverEntreeMidi *driver)
{
    if (!driver || !sInstalleHauteur)
        return false;
    driver->Ouvre = OuvreHauteurScript;
    driver->Ferme = FermeHauteurScript;
    return true;
}

PROVISOIRE void SetScriptEntreeHauteur(Boolean installe, Boolean ouvre)
{
    sInstalleHauteur = installe;
    sOuvreHauteur = ouvre;
    sNbOuvertures = sNbFermetures = 0;
}

PROVISOIRE int32_t GetNbOuverturesEntreeHauteur(void) { return sNbOuvertures; }
PROVISOIRE int32_t GetNbFermeturesEntreeHauteur(void) { return sNbFermetures; }

PROVISOIRE int32_t GetDecalageBarreMesureVue(PartitionHdl, int32_t) { return 0; }

PROVISOIRE Boolean PorteeSupprimableParDefinitions(PartitionHdl, int16_t) { return true; }
PROVISOIRE int32_t GetFinPistePortee(PorteeHdl) { return 0; }
