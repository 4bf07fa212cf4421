// The voice-fragment editor's parameters and handles, the spectral
// equaliser and the test singing.
#include "BreParametresFragments.h"

#include "BreChantEssai.h"
#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreChantLecture.h"
#include "BreDialogue.h"
#include "BreDocument.h"
#include "BreHorloge.h"
#include "BreItems.h"
#include "BreLignesTexte.h"
#include "BrePlayKit.h"
#include "BrePotard.h"
#include "BreSouris.h"
#include "BreTexteMesure.h"
#include "ConfigMateriel.h"
#include "CursorMouse.h"
#include "Memory.h"
#include "MiseAJourPartition.h"
#include "ParamVoix.h"
#include "Portees.h"
#include "Preferences.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

namespace {

// Texts longer than 31 characters are cut by snprintf, which still ends them with a zero. Clearing
// the rest matters: until a view has placed the handle its item is 0, which RedessineItemEditeur
// ignores, and its scale is 0, which ValeurPoignee reads as 1.
DescParamFragment Param(const char *court, const char *libelle, const char *unite, uint8_t horizontal, float min,
                        float max, float offMin, float offMax)
{
    DescParamFragment d;
    memset(&d, 0, sizeof d);
    snprintf(d.nomCourt, sizeof d.nomCourt, "%s", court);
    snprintf(d.libelle, sizeof d.libelle, "%s", libelle);
    snprintf(d.unite, sizeof d.unite, "%s", unite);
    d.horizontal = horizontal;
    d.minimum = min;
    d.maximum = max;
    d.offsetMin = offMin;
    d.offsetMax = offMax;
    return d;
}

// The index in this table is the parameter's number, and PlaceParametre, GetValParam and
// ValeurPoignee test those numbers directly, so an entry cannot move without changing them too.
// The last two figures are the offset range a frame lends to parameters 24 and 28 when it is
// chosen; they are 0 from 22 on, where the entries are not frames.
struct TableParams {
    DescParamFragment p[kNbParamsFragment];
    TableParams()
    {
        char c[32], l[32];
        // The formant values lie in three blocks of six, not formant by formant: k = 2 fills F3 at
        // 2, b3 at 8 and a3 at 14.
        for (int k = 0; k < 6; k++) {
            snprintf(c, sizeof c, "F%d", k + 1);
            snprintf(l, sizeof l, "Formant %d freq:", k + 1);
            p[k] = Param(c, l, "Hz", 1, 0, 6000, -400, 400);
            snprintf(c, sizeof c, "b%d", k + 1);
            snprintf(l, sizeof l, "Formant %d bandwith :", k + 1);
            p[6 + k] = Param(c, l, "Hz", 1, 0, 1000, -200, 200);
            snprintf(c, sizeof c, "a%d", k + 1);
            snprintf(l, sizeof l, "Formant %d amp :", k + 1);
            p[12 + k] = Param(c, l, "dB", 0, 0, 70, -20, 20);
        }
        p[18] = Param("av", "Amp. vocalisation", "dB", 0, -1, 70, -20, 20);
        p[19] = Param("Rl", "Rolling", "%", 0, 0, 100, -100, 100);
        p[20] = Param("asp", "Amp. Aspiration", "dB", 0, -1, 70, -20, 20);
        p[21] = Param("af", "Amp. frication", "dB", 0, -1, 70, -20, 20);
        p[22] = Param("du", "duration", "ms", 1, 0, 50, 0, 0);
        p[23] = Param("Ra", "ratioAvant", "%", 0, 0, 100, 0, 0);
        p[24] = Param("Od", "offsetDebut", "", 0, -200, 200, 0, 0);
        p[25] = Param("DtA", "dureeTransitionAvant", "ms", 1, 0, 100, 0, 0);
        p[26] = Param("DtD", "dureeTransitionDebut", "ms", 1, 0, 100, 0, 0);
        p[27] = Param("Ra", "ratioApres", "%", 0, 0, 100, 0, 0);
        p[28] = Param("Of", "offsetFin", "", 0, -200, 200, 0, 0);
        p[29] = Param("DTp", "dureeTransitionApres", "ms", 1, 0, 100, 0, 0);
        p[30] = Param("Dtf", "dureeTransitionFin", "ms", 1, 0, 100, 0, 0);
        p[31] = Param("Dtd", "dureeTransitionDebut", "ms", 0, 0, 200, 0, 0);
        p[32] = Param("Dtf", "dureeTransitionApres", "ms", 0, 0, 200, 0, 0);
        p[33] = Param("VSt", "volume start", "db", 0, 0, 150, 0, 0);
        p[34] = Param("VMax", "volume max", "db", 0, 0, 150, 0, 0);
    }
};

// Offsets of the selected frame's values after Val.
enum { kRaAv = 1, kOfDe, kDurTAv, kDutTDeb, kRaAp, kOfFi, kDurTFi, kDurTAp };

// The frames are one flat array of rows of kValeursParTrame floats. Field 0 of a row is the
// frame's own value and fields 1 to 8 are its transition settings. A row out of range falls back
// to row 0, so the pointer stays inside the array; the field number is not checked.
float *ValeurTrame(FragmentVoix *f, int16_t trame, int16_t champ)
{
    if (trame < 0 || trame >= kNbTramesFormants)
        trame = 0;
    return &f->trames[trame * kValeursParTrame + champ];
}

// Where parameters 0 to 30 live; null for the spectral ones.
float *PlaceParametre(FragmentVoix *f, int16_t p)
{
    const int16_t t = gEditeurFragments.trameChoisie;
    // A frame parameter addresses its own row, whatever frame is selected. Parameters 23 to 30
    // address the selected row, so their values change meaning whenever ChoisitParametre selects
    // another frame.
    if (p >= 0 && p < kNbTramesFormants)
        return ValeurTrame(f, p, 0);
    switch (p) {
    case 22: return &f->Duree;
    case 23: return ValeurTrame(f, t, kRaAv);
    case 24: return ValeurTrame(f, t, kOfDe);
    case 25: return ValeurTrame(f, t, kDurTAv);
    case 26: return ValeurTrame(f, t, kDutTDeb);
    case 27: return ValeurTrame(f, t, kRaAp);
    case 28: return ValeurTrame(f, t, kOfFi);
    case 29: return ValeurTrame(f, t, kDurTFi);
    case 30: return ValeurTrame(f, t, kDurTAp);
    case 33: return &f->PowerStart;
    case 34: return &f->PowerMax;
    // Parameters 31 and 32 end here because BeginTrans and EndTrans are 16-bit integers, which no
    // float pointer can reach. GetValParam and SetValParam treat them before they dereference the
    // result.
    default: return nullptr;
    }
}

// Without a window this does nothing, so the model can be edited with no dialog open. Item 0 marks
// a parameter whose view has not been drawn yet.
void RedessineItemEditeur(int16_t item)
{
    if (gEditeurFragments.dialogue && item > 0)
        RedessineItem(gEditeurFragments.dialogue, item);
}

void AfficheValeurParametre(int16_t p)
{
    DialogPtr d = gEditeurFragments.dialogue;
    if (!d || p < 0 || p >= kNbParamsFragment)
        return;
    SetFloatItem(d, kItemValeurParametre, ValeurParametre(p));
}

RappelFragmentChante sRappel = nullptr;

} // namespace

DescParamFragment gParamsFragment[kNbParamsFragment];
EtatEditeurFragments gEditeurFragments = {};
int16_t gReglagesEgaliseur[kNbReglagesEgaliseur] = {};

namespace {
// Fills the table during static initialisation, before the program's main code can look up a
// parameter. The table stays writable because drawing moves the handles and ChoisitParametre
// changes the ranges of 24 and 28. The duration is the parameter shown at first.
struct InitTable {
    InitTable()
    {
        static const TableParams t;
        memcpy(gParamsFragment, t.p, sizeof gParamsFragment);
        gEditeurFragments.paramAffiche = kParamDuree;
    }
} sInitTable;
} // namespace

// The result points into the block of the fragment list, so it must be fetched again after
// anything that may resize or move that list.
FragmentVoix *FragmentCourantEditeur(void)
{
    const int32_t n = GetNbFragmentsVoix(&gEditeurFragments.voix);
    const int32_t i = gEditeurFragments.courant;
    if (i < 0 || i >= n)
        return nullptr;
    return (FragmentVoix *)*gEditeurFragments.voix.fragments + i;
}

float GetValParam(int16_t parametre)
{
    FragmentVoix *f = FragmentCourantEditeur();
    if (parametre < 25 || parametre > 34) {
        Collapse("GetValParam:bad param");
        return 0;
    }
    if (!f)
        return 0;
    if (parametre == kParamBeginTrans)
        return f->BeginTrans;
    if (parametre == kParamEndTrans)
        return f->EndTrans;
    return *PlaceParametre(f, parametre);
}

// Numbers below 25 are plain floats that PlaceParametre finds; from 25 on GetValParam answers,
// since it also knows the two integer fields.
float ValeurParametre(int16_t parametre)
{
    FragmentVoix *f = FragmentCourantEditeur();
    if (!f || parametre < 0 || parametre >= kNbParamsFragment)
        return 0;
    return parametre >= 25 ? GetValParam(parametre) : *PlaceParametre(f, parametre);
}

// Works in a fixed order: clamp, round for the integer fields, compare, store, redraw, mark. A
// duration of 73 is stored as 50, and a second attempt at 73 then returns false without a redraw
// or a mark.
Boolean SetValParam(int16_t parametre, float valeur)
{
    FragmentVoix *f = FragmentCourantEditeur();
    if (!f || parametre < 0 || parametre >= kNbParamsFragment)
        return false;
    const DescParamFragment &d = gParamsFragment[parametre];
    if (!(valeur >= d.minimum)) // NaN too
        valeur = d.minimum;
    if (valeur > d.maximum)
        valeur = d.maximum;
    // The fraction is dropped before the comparison below. Otherwise 12.7 would differ from a
    // stored 12 at every call, and a motionless drag would keep reporting a change.
    if (parametre == kParamBeginTrans || parametre == kParamEndTrans)
        valeur = (float)(int16_t)valeur;
    if (ValeurParametre(parametre) == valeur)
        return false;
    if (parametre == kParamBeginTrans)
        f->BeginTrans = (int16_t)valeur;
    else if (parametre == kParamEndTrans)
        f->EndTrans = (int16_t)valeur;
    else
        *PlaceParametre(f, parametre) = valeur;
    RedessineItemEditeur(d.item);
    // The edit mark shows in the list, so the list is redrawn just once, when the mark first
    // appears, and not at each step of a drag. The modified mark below is set for the first
    // fragment as well.
    if (!f->octetEcriture) {
        if (gEditeurFragments.courant > 0) {
            f->octetEcriture = 1;
            if (gEditeurFragments.dialogue)
                InvalideItem(gEditeurFragments.dialogue, kItemListeFragments);
        }
    }
    f->modifie = 1;
    gEditeurFragments.modifie = true;
    return true;
}

void ChoisitParametre(int16_t parametre)
{
    if (parametre < 0 || parametre >= kNbParamsFragment)
        return;
    gEditeurFragments.paramAffiche = parametre;
    const DescParamFragment &d = gParamsFragment[parametre];
    if (parametre < kNbTramesFormants) {
        gEditeurFragments.trameChoisie = parametre;
        // The step is 28 - 24 = 4, so the loop runs twice, for 24 and then 28. Choosing F1 gives
        // both offsets the range -400 to 400 and choosing b1 gives them -200 to 200; offsets
        // already stored are not clamped again here.
        for (int16_t p = kParamOfDe; p <= kParamOfFi; p += kParamOfFi - kParamOfDe) {
            gParamsFragment[p].minimum = d.offsetMin;
            gParamsFragment[p].maximum = d.offsetMax;
        }
    }
    if (DialogPtr dlg = gEditeurFragments.dialogue) {
        RedessineItem(dlg, kItemLibelleParametre);
        AfficheValeurParametre(parametre);
        SetTexteItem(dlg, kItemUniteParametre, d.unite);
    }
}

int16_t ParametreSousPoint(Point point, int16_t item)
{
    int16_t trouve = -1;
    for (int16_t p = 0; p < kNbParamsFragment; p++) {
        const DescParamFragment &d = gParamsFragment[p];
        // The distance is taken on each axis apart, so the target is a square of 7 by 7 pixels
        // around the place where the handle was last drawn. The item is compared as well because
        // handles of other views may have close coordinates.
        if (d.item == item && abs(d.poigneeH - point.h) <= 3 && abs(d.poigneeV - point.v) <= 3)
            trouve = p;
    }
    return trouve;
}

// Turns a position back into a value: pixels from the reference edge, less the origin, divided by
// pixels per unit, plus the minimum. With the left edge at 100, a point at 160, origin 10, scale
// 0.5 and minimum 0, the value is (60 - 10) / 0.5 = 100. The result is not clamped; SetValParam
// does that.
float ValeurPoignee(int16_t parametre, Point point, const Rect *r)
{
    const DescParamFragment &d = gParamsFragment[parametre];
    float pixels;
    // These two durations grow leftwards from the right edge, while other horizontal parameters
    // grow rightwards from the left one. Vertical ones grow upwards from the bottom.
    if (parametre == 29 || parametre == 30)
        pixels = (float)(r->right - point.h);
    else if (d.horizontal)
        pixels = (float)(point.h - r->left);
    else
        pixels = (float)(r->bottom - point.v);
    const float echelle = d.echelle != 0 ? d.echelle : 1.0f;
    return (pixels - d.origine) / echelle + d.minimum;
}

void SuitPoigneeParametre(Point clic, int16_t item)
{
    const int16_t p = ParametreSousPoint(clic, item);
    if (p < 0)
        return;
    const int16_t avant = gEditeurFragments.paramAffiche;
    ChoisitParametre(p);
    DialogPtr dlg = gEditeurFragments.dialogue;
    // The handle chosen before may belong to another view, which would keep showing it as chosen.
    // The view clicked is redrawn below in either case.
    if (dlg && avant >= 0 && avant < kNbParamsFragment && gParamsFragment[avant].item != item)
        RedessineItem(dlg, gParamsFragment[avant].item);
    RedessineItemEditeur(kItemVueTransition);
    RedessineItemEditeur(item);
    Rect r = {};
    if (dlg)
        GetRectItem(dlg, item, &r);
    // The click may fall up to 3 pixels beside the handle. Keeping that difference through the
    // drag stops the handle from jumping under the pointer at the first movement.
    const int16_t dh = (int16_t)(gParamsFragment[p].poigneeH - clic.h);
    const int16_t dv = (int16_t)(gParamsFragment[p].poigneeV - clic.v);
    Point souris = clic;
    while (BoutonEncoreEnfonce()) {
        AttendMouvementSouris(&souris);
        Point a = {(int16_t)(souris.v + dv), (int16_t)(souris.h + dh)};
        // SetValParam already redraws the parameter's own view when the value changes, so only the
        // number is refreshed here, with the transition view added when the duration changed.
        if (SetValParam(p, ValeurPoignee(p, a, &r))) {
            AfficheValeurParametre(p);
            if (p == kParamDuree)
                RedessineItemEditeur(kItemVueTransition);
        }
    }
    RedessineItemEditeur(item);
}

// --- Equaliser -------------------------------------------------------------------

float FacteurEgaliseur(int16_t reglage)
{
    // The slope differs on the two sides of 0: 20 gives 2.0, while -15 gives 0.5 and -30 falls to
    // about 0. A setting of 0 leaves the values as they are.
    return reglage >= 0 ? 1.0f + reglage * 0.05f : 1.0f + reglage * 0.033333335f;
}

void EgaliseTrame(float *v, int32_t taille, const int16_t reglages[kNbReglagesEgaliseur])
{
    if (!v || taille < 1)
        return;
    // Each band starts where the previous one ends, and all are cut at the last value. For 256
    // values the bands cover 0-1, 2-3, 4-7, 8-15, 16-31, 32-63 and 64-254. In a shorter frame the
    // bands that start past the end run no step.
    static const int32_t kBornes[8] = {0, 2, 4, 8, 16, 32, 64, INT32_MAX};
    const int32_t fin = taille - 1;
    for (int b = 0; b < 7; b++) {
        const float facteur = FacteurEgaliseur(reglages[b]);
        const int32_t haut = kBornes[b + 1] < fin ? kBornes[b + 1] : fin;
        for (int32_t i = kBornes[b]; i < haut; i++)
            v[i] *= facteur;
    }
    const float global = FacteurEgaliseur(reglages[7]);
    for (int32_t i = 0; i < fin; i++)
        v[i] *= global;
}

void EgaliseVoix(BaseVoix *voix, int32_t courant, const Boolean choix[3], const int16_t reglages[kNbReglagesEgaliseur])
{
    const int32_t n = GetNbFragmentsVoix(voix);
    for (int32_t i = 0; i < n; i++) {
        FragmentVoix *f = (FragmentVoix *)*voix->fragments + i;
        if (f->tramesFormants || !f->spectres)
            continue;
        const int32_t t = f->TypeFrag;
        // The three choices are joined by "or", so a fragment that matches two of them is still
        // equalised once. TypeFrag decides the group, not the place in the list.
        const Boolean choisi = (choix[0] && i == courant) || (choix[1] && (t == 0 || t == 4 || t == 5)) ||
                               (choix[2] && (t == 1 || t == 2 || t == 3));
        if (!choisi)
            continue;
        // Only the edit mark is set here. The modified mark, which decides what a staff takes
        // over, is left to the caller, as DialogueEgaliseurVoix does for its test copy.
        f->octetEcriture = 1;
        for (int32_t s = 0; s < f->NbSpectre; s++)
            EgaliseTrame(f->spectres + (size_t)s * (size_t)f->TailleSpectre, f->TailleSpectre, reglages);
    }
}

Boolean AppliqueEgaliseurSpectres(DialogPtr dialogue, BaseVoix *voix, int32_t courant)
{
    Boolean choix[3];
    for (int k = 0; k < 3; k++)
        choix[k] = GetValeurItem(dialogue, (int16_t)(3 + k)) == 1;
    // The kept settings are written here and nowhere else in the dialog, so cancelling leaves the
    // sliders of the next opening as they were.
    for (int k = 0; k < kNbReglagesEgaliseur; k++)
        gReglagesEgaliseur[k] = GetShortPotard(dialogue, (int16_t)(9 + k));
    EgaliseVoix(voix, courant, choix, gReglagesEgaliseur);
    return true;
}

namespace {

// A copy of the voice with its own list and spectra blocks; a spectra
// block that cannot be copied leaves that fragment without spectra.
Boolean CopieBaseVoix(const BaseVoix *source, BaseVoix *copie)
{
    *copie = {};
    copie->version = source->version;
    copie->drapeau = source->drapeau;
    const int32_t n = GetNbFragmentsVoix(source);
    for (int32_t i = 0; i < n; i++) {
        FragmentVoix f;
        CopieFragmentVoix((const FragmentVoix *)*source->fragments + i, &f);
        // Once added, the fragment's spectra go with the list and must not be freed here. When the
        // addition fails they still belong to this local fragment, so they are released apart from
        // the partial copy.
        if (AjouteFragmentVoix(&f, copie) < 0) {
            LibereSpectresFragment(&f);
            LibereBaseVoix(copie);
            return false;
        }
    }
    return true;
}

// Sings the text with a voice: with a staff through a copy of its record
// that takes the voice's modified fragments; without, the default voice
// over the voice handed to the engine in memory.
void ChanteAvecVoix(PorteeHdl portee, uint16_t langue, const BaseVoix *voix, char *texte, RappelFragmentChante rappel)
{
    ParamVoix essai;
    memset(&essai, 0, sizeof essai);
    if (portee && (*portee)->reglagesVoix) {
        CopieParamVoix((const ParamVoix *)*(*portee)->reglagesVoix, &essai);
        // The fragments copied with the staff's record are dropped first, so that the test hears
        // the voice being edited and not the changes stored with the staff earlier.
        LibereFragmentsParamVoix(&essai);
        ReprendFragmentsModifies(voix, &essai);
        ChanteTexteEssai(langue, &essai, texte, rappel);
    } else {
        InitParamVoix(&essai);
        essai.voixEssai = 1;
        const BaseVoix *avant = GetBaseVoixChantee();
        // The engine only borrows the voice. The previous one is put back right after the song
        // because this one may be the equaliser's temporary copy, which is freed as soon as the
        // test ends.
        SetBaseVoixChantee(voix);
        ChanteTexteEssai(langue, &essai, texte, rappel);
        SetBaseVoixChantee(avant);
    }
    LibereFragmentsParamVoix(&essai);
}

} // namespace

void ChanteVoixEditeur(PorteeHdl portee, uint16_t langue, const BaseVoix *voix, char *texte,
                       RappelFragmentChante rappel)
{
    ChanteAvecVoix(portee, langue, voix, texte, rappel);
}

Boolean DialogueEgaliseurVoix(PorteeHdl portee, uint16_t langue, BaseVoix *voix, int32_t courant)
{
    ContexteDialogue contexte;
    // Centred on the screen's usable area, over the editor.
    DialogPtr d = OuvreDialogue(kDialogueEgaliseur, 1, true, false, true, &contexte);
    if (!d)
        return false;
    // The sliders of the seven bands and of the whole gain, 'POTA' 10110 on.
    for (int k = 0; k < kNbReglagesEgaliseur; k++)
        InstallePotard(d, (int16_t)(9 + k), gReglagesEgaliseur[k], (int16_t)(kPotardsEgaliseur + k));
    // The dialog opens with the current fragment alone selected, so OK does not touch whole groups
    // of fragments until their boxes are ticked.
    SetValeurItem(d, 3, 1);
    int16_t item = 0;
    Point souris;
    EventRecord evenement;
    Boolean ok = false;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == 1) {
            ok = AppliqueEgaliseurSpectres(d, voix, courant);
            break;
        }
        if (item == 2 || item == kItemAnnule)
            break;
        if (item >= 3 && item <= 5)
            InverseCaseItem(d, item);
        else if (item == 7) {
            BaseVoix copie;
            // The test equalises a copy with local settings. Several tests in a row therefore
            // start from the same spectra instead of adding up, and Cancel has nothing to undo. If
            // the copy fails the dialog stays open and nothing is sung.
            if (!CopieBaseVoix(voix, &copie))
                continue;
            int16_t reglages[kNbReglagesEgaliseur];
            Boolean choix[3];
            for (int k = 0; k < 3; k++)
                choix[k] = GetValeurItem(d, (int16_t)(3 + k)) == 1;
            for (int k = 0; k < kNbReglagesEgaliseur; k++)
                reglages[k] = GetShortPotard(d, (int16_t)(9 + k));
            EgaliseVoix(&copie, courant, choix, reglages);
            // The equalised fragments count as changed for the staff's copy.
            const int32_t n = GetNbFragmentsVoix(&copie);
            // EgaliseVoix sets the edit mark alone, and a copy of a staff's record takes over
            // modified fragments; without this loop the staff's test would sing the unequalised
            // sound.
            for (int32_t i = 0; i < n; i++) {
                FragmentVoix *f = (FragmentVoix *)*copie.fragments + i;
                if (f->octetEcriture)
                    f->modifie = 1;
            }
            char texte[kTailleTexteItem + 2] = "";
            GetTexteItemTaille(d, 6, texte, kTailleTexteItem - 1);
            ChanteAvecVoix(portee, langue, &copie, texte, nullptr);
            LibereBaseVoix(&copie);
        } else if (item == 8) {
            // Putting the sliders back to 0 gives each band and the whole gain a factor of 1. The
            // voice itself does not change, since it is equalised on OK.
            for (int k = 0; k < kNbReglagesEgaliseur; k++)
                SetValeurControle(d, (int16_t)(9 + k), 0);
        }
    }
    FermeDialogue(&contexte);
    return ok;
}

// --- Test singing ------------------------------------------------------------------

RappelFragmentChante GetRappelFragmentChante(void) { return sRappel; }

void SetRappelFragmentChante(RappelFragmentChante rappel) { sRappel = rappel; }
