// The custom items of the fragment recording dialogs.
#include "BreDialogueSamplesVoix.h"

#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDialoguesFichiers.h"
#include "BreItems.h"
#include "BreSamplesVoix.h"
#include "ColorManager.h"
#include "Memory.h"
#include "QuickDraw.h"
#include "Regions.h"
#include "SCVTDGIT.h"
#include "Shapes.h"
#include "SkinBrushes.h"
#include "ExtendedTEDraw.h"
#include "ExtendedTE.h"
#include "Paths.h"
#include "StringResources.h"
#include "TextState.h"
#include "Accessors.h"
#include "Windows.h"

#include <string.h>

namespace {

void Couleur(uint16_t r, uint16_t g, uint16_t b)
{
    const RGBColor c = {r, g, b};
    RGBForeColor(&c);
}

const int16_t kPoliceStatut = 20;

} // namespace

void DessineFormeOnde(const Rect *r, Handle sample)
{
    const int32_t n = NbEchantillonsSample(sample);
    const int32_t w = r->right - r->left;
    if (!sample || w <= 0)
        return;
    const int32_t k = n / w;
    const double echelle = (double)(r->bottom - r->top) / 32767.0;
    const int32_t milieu = (r->top + r->bottom) / 2;
    const int16_t *s = EchantillonsSample(sample);
    _MoveTo(r->left, (int16_t)milieu);
    for (int32_t x = 0; x < w; x++) {
        int32_t haut = 0, bas = 0;
        for (int32_t i = x * k; i < (x + 1) * k && i < n; i++) {
            if (s[i] > haut)
                haut = s[i];
            if (s[i] < bas)
                bas = s[i];
        }
        const int16_t h = (int16_t)(r->left + x);
        _MoveTo(h, (int16_t)(milieu - haut / 2 * echelle));
        _LineTo(h, (int16_t)(milieu - bas / 2 * echelle));
    }
}

void DessineOndeRect(const Rect *r)
{
    RgnHandle clip = NewRgn();
    GetClip(clip);
    ClipRect(r);
    const RGBColor fond = {0, 0, 20480};
    RGBBackColor(&fond);
    EraseRect(r);
    Couleur(65000, 65000, 65000);
    _MoveTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->top + 1));
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->top + 1));
    Couleur(30000, 30000, 30000);
    _LineTo((int16_t)(r->right - 2), (int16_t)(r->bottom - 2));
    _LineTo((int16_t)(r->left + 1), (int16_t)(r->bottom - 2));
    _FrameRect(r);
    const int32_t w = r->right - r->left;
    if (!SampleSaisie) {
        if (SampleReference) {
            Couleur(0, 65535, 0);
            DessineFormeOnde(r, SampleReference);
        }
    } else {
        const int32_t n = NbEchantillonsSample(SampleSaisie);
        const int16_t k = w > 0 ? (int16_t)(n / w) : 0;
        if (EnveloppeSample && k > 0) {
            Couleur(0, 0, 65535);
            const int32_t hauteur = r->bottom - r->top;
            for (int32_t i = 0; i < NbTramesEnveloppe; i++) {
                const int32_t e = EnveloppeSample[i];
                if (e == 0)
                    continue;
                int32_t y = (int32_t)((int64_t)e * hauteur / 110000 + 1);
                if (y > hauteur)
                    y = hauteur;
                Rect b = {(int16_t)(r->bottom - y), (int16_t)(r->left + 256 * i / k), r->bottom,
                          (int16_t)(r->left + 256 * (i + 1) / k)};
                PaintRect(&b);
            }
        }
        Couleur(65535, 0, 0);
        DessineFormeOnde(r, SampleSaisie);
        if (DebutSelection >= 0 && w > 0 && n / w > 0) {
            const int32_t pas = n / w;
            Rect s = {(int16_t)(r->top + 4), (int16_t)(r->left + DebutSelection / pas), (int16_t)(r->bottom - 4),
                      (int16_t)(r->left + FinSelection / pas)};
            _InvertRect(&s);
        }
    }
    SetClip(clip);
    DisposeRgn(clip);
    ForeColor(kTeloBlackColor);
    BackColor(GetCouleurFondStd());
}

void DessineItemOnde(DialogPtr dialogue, int16_t item)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    DessineOndeRect(&r);
    _SetPort(avant);
}

void DessineItemStatut(DialogPtr dialogue, int16_t item)
{
    GrafPtr avant;
    GetPort(&avant);
    _SetPort(GetDialogPort(dialogue));
    Rect r;
    GetRectItem(dialogue, item, &r);
    BackColor(GetCouleurFondStd());
    EraseRect(&r);
    TextFont(kPoliceStatut);
    TextSize(24);
    TextBoxUTF(TexteStatut, (int32_t)strlen(TexteStatut), &r, teJustCenter);
    TextFont(0);
    TextSize(9);
    ForeColor(kTeloBlackColor);
    _SetPort(avant);
}

// --- Set-up dialog ----------------------------------------------------------------

namespace {

DialogPtr sDialogueStatut = nullptr;
int16_t sItemStatut = 0;

void RedessineStatut()
{
    if (sDialogueStatut)
        DessineItemStatut(sDialogueStatut, sItemStatut);
}

void SuitStatut(DialogPtr dialogue, int16_t item)
{
    sDialogueStatut = dialogue;
    sItemStatut = item;
    FixeRedessinStatut(dialogue ? RedessineStatut : nullptr);
}

Boolean ContinueMalgreBruit()
{
    char texte[kTeloIndStringUTFBytes];
    if (!GetIndStringUTF(texte, kListeStatutsSamples, kStatutQuestionBruit))
        return false;
    return AlerteQuestion(FrontNonFloatingWindow(), true, texte);
}

// The manual settings; true with a pitch entered.
Boolean DialogueReglageManuel()
{
    if (SpectreBruit)
        DisposePtrMem((Ptr)SpectreBruit);
    SpectreBruit = (float *)NewPtrMemClear(kTailleTrameEnveloppe * (Size)sizeof(float), TELO_FOURCC('s', 'v', 'B', 'r'));
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueReglageManuel, 3, true, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemManuelAnnule);
    ActiveItem(d, kItemManuelEfface, 0);
    SetTexteItem(d, kItemManuelHauteur, "100.0");
    SelectTexteItem(d, kItemManuelHauteur);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    Boolean resultat = false;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemManuelEfface) {
            if (SpectreBruit)
                memset(SpectreBruit, 0, kTailleTrameEnveloppe * sizeof(float));
            ActiveItem(d, kItemManuelEfface, 0);
        } else if (item == kItemManuelBruit) {
            char chemin[kTeloMaxFolderPath + 256];
            if (DialogueOuvrirFichier(chemin, sizeof chemin, nullptr, nullptr, 0)) {
                EffaceSampleSaisie();
                if (LitFichierSample(chemin) && SpectreBruit) {
                    MesureNiveauSample(SampleSaisie);
                    const int32_t blocs = AccumuleSpectreBruit(SampleSaisie, SpectreBruit);
                    if (blocs > 0)
                        for (int32_t i = 0; i < kTailleTrameEnveloppe; i++)
                            SpectreBruit[i] /= (float)blocs;
                    ActiveItem(d, kItemManuelEfface, 1);
                }
                EffaceSampleSaisie();
            }
        } else if (item == kItemManuelOK) {
            FrequenceChanteur = LimiteFrequenceTapee(GetFloatItem(d, kItemManuelHauteur));
            resultat = true;
            break;
        } else if (item == kItemManuelAnnule)
            break;
    }
    FermeDialogue(&contexte);
    return resultat;
}

} // namespace

Boolean DialogueReglageVoix(void)
{
    ContexteDialogue contexte;
    DialogPtr d = OuvreDialogue(kDialogueReglageVoix, 3, false, false, true, &contexte);
    if (!d)
        return false;
    SetDialogCancelItem(d, kItemReglageAnnule);
    // This platform's input offers no level control.
    MontreItem(d, kItemReglageNiveau, 0);
    DefAfficheItem(d, kItemReglageStatut, (ControlUserItemProcPtr)DessineItemStatut);
    SuitStatut(d, kItemReglageStatut);
    AfficheStatut(0);
    int16_t item = 0;
    Point souris = {0, 0};
    EventRecord evenement;
    Boolean resultat = false;
    for (;;) {
        BoucleDialogueModale(&contexte, &item, &souris, &evenement);
        if (item == kItemReglageCalibre) {
            ActiveItem(d, kItemReglageCalibre, 0);
            const Boolean mesure = CalibreVoix(ContinueMalgreBruit);
            ActiveItem(d, kItemReglageCalibre, 1);
            if (mesure) {
                resultat = true;
                break;
            }
        } else if (item == kItemReglageManuel) {
            SuitStatut(nullptr, 0);
            FermeDialogue(&contexte);
            return DialogueReglageManuel();
        } else if (item == kItemReglageAnnule)
            break;
    }
    SuitStatut(nullptr, 0);
    FermeDialogue(&contexte);
    return resultat;
}
