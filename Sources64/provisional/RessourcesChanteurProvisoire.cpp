// The singer files, until the singers are built: none is installed unless
// the test singers are asked for. Provisional.
#include "RessourcesChanteurProvisoire.h"

#include "ParamVoix.h"
#include "Portees.h"
#include "QuickDraw.h"
#include "ColorManager.h"
#include "Shapes.h"
#include "BreDossiers.h"
#include "Paths.h"
#include "BREPOBJ.h"
#include "BreOrdreJeu.h"
#include "BrePlayKit.h"
#include "BrePositionEntendue.h"
#include "ServicesChantProvisoire.h"

#include <cstdlib>
#include <map>
#include <cstring>

namespace {

int sEssai = -1; // -1: ask the environment
int sUtilisations = 0;
const int16_t kMarqueImageChargee = 64;

Boolean Essai(void)
{
    if (sEssai < 0) {
        const char *v = getenv("BREVANO_CHANTEURS_ESSAI");
        sEssai = v && strcmp(v, "1") == 0 ? 1 : 0;
    }
    return sEssai == 1;
}

ParamVoix *Voix(PorteeHdl portee)
{
    if (!portee)
        return nullptr;
    EnsureParamVoixPortee(portee);
    Handle h = (*portee)->reglagesVoix;
    return h && *h ? (ParamVoix *)*h : nullptr;
}

} // namespace

Boolean OuvreRessourcesChanteur(Boolean)
{
    if (!Essai())
        return false;
    sUtilisations++;
    return true;
}

void LibereRessourcesChanteur(void)
{
    if (sUtilisations > 0)
        sUtilisations--;
}

void ActiveChanteursEssai(Boolean actif) { sEssai = actif ? 1 : 0; }

const char *GetVersionCantolin(void) { return Essai() ? "Test singers" : ""; }

int16_t GetRefRessourcesChanteur(void) { return -1; }

const char *GetTexteMenuChanteur(int16_t n)
{
    static const char *const kTextes[5] = {"Sings", "Edit Picture…", "Choose Picture…", "Voice Settings…",
                                           "Lyrics…"};
    return n >= 1 && n <= 5 ? kTextes[n - 1] : "";
}

uint8_t *GetPixelsImageChanteur(PorteeHdl portee)
{
    ParamVoix *v = Voix(portee);
    return v ? v->masqueIcone : nullptr;
}

uint8_t *GetPaletteImageChanteur(PorteeHdl portee)
{
    ParamVoix *v = Voix(portee);
    return v ? v->imageIcone : nullptr;
}

void ImageChanteurEssai(int16_t n, uint8_t *palette, uint8_t *pixels)
{
    static const uint8_t kHabits[4][3] = {{200, 40, 40}, {40, 90, 210}, {40, 160, 70}, {180, 120, 20}};
    memset(palette, 0, 1024);
    memset(pixels, 0, 32 * 64);
    const uint8_t *habit = kHabits[(n < 0 ? -n : n) % 4];
    const uint8_t couleurs[4][3] = {{0, 0, 0}, {240, 200, 160}, {habit[0], habit[1], habit[2]}, {60, 40, 20}};
    for (int i = 1; i < 4; i++) {
        palette[4 * i] = couleurs[i][0];
        palette[4 * i + 1] = couleurs[i][1];
        palette[4 * i + 2] = couleurs[i][2];
        palette[4 * i + 3] = 1;
    }
    // Index 0 stays unused: the stage shows through it.
    for (int y = 0; y < 64; y++)
        for (int x = 0; x < 32; x++) {
            const int dx = x - 16, dy = y - 11;
            uint8_t c = 0;
            if (dx * dx + dy * dy <= 49)
                c = y < 7 ? 3 : 1;                       // hair, face
            else if (y >= 19 && y < 44 && abs(dx) <= 4 + (y - 19) / 3)
                c = 2;                                   // robe
            else if (y >= 21 && y < 36 && abs(dx) >= 7 && abs(dx) <= 9)
                c = 1;                                   // arms
            else if (y >= 44 && y < 62 && abs(dx) >= 2 && abs(dx) <= 5)
                c = 3;                                   // legs
            pixels[y * 32 + x] = c;
        }
}

Boolean ChargeImageChanteur(PorteeHdl portee)
{
    ParamVoix *v = Voix(portee);
    if (!v)
        return false;
    if (v->valeurIcone != kMarqueImageChargee) {
        ImageChanteurEssai((int16_t)((*portee)->index), v->imageIcone, v->masqueIcone);
        v = Voix(portee);
        v->valeurIcone = kMarqueImageChargee;
    }
    return true;
}

void SetRectEtiquetteChanteur(PorteeHdl portee, const Rect *r)
{
    if (ParamVoix *v = Voix(portee))
        v->rectPalette = *r;
}

Rect GetRectEtiquetteChanteur(PorteeHdl portee)
{
    const ParamVoix *v = Voix(portee);
    return v ? v->rectPalette : Rect{0, 0, 0, 0};
}

Boolean ChargeImageIndexeeIcone(int16_t, int16_t, int16_t, uint8_t *, uint8_t *) { return false; }

Boolean DessineIconeChanteur(int16_t id, const Rect *r)
{
    if (!Essai() || !r || (id != 10044 && id != 10045))
        return false;
    // An eighth note: a round head at the bottom left, its stem and flag;
    // lit yellow for 10044, dim olive for 10045.
    const RGBColor allume = {0xFFFF, 0xE000, 0x2000}, eteint = {0x6000, 0x5800, 0x2000};
    RGBColor avant;
    GetForeColor(&avant);
    RGBForeColor(id == 10044 ? &allume : &eteint);
    const int16_t x = r->left, y = r->top;
    const Rect tete = {(int16_t)(y + 10), (int16_t)(x + 2), (int16_t)(y + 16), (int16_t)(x + 9)};
    PaintOval(&tete);
    const Rect hampe = {(int16_t)(y + 1), (int16_t)(x + 7), (int16_t)(y + 13), (int16_t)(x + 9)};
    PaintRect(&hampe);
    const Rect crochet = {(int16_t)(y + 1), (int16_t)(x + 9), (int16_t)(y + 5), (int16_t)(x + 14)};
    PaintRect(&crochet);
    RGBForeColor(&avant);
    return true;
}

Handle GetTexteChanteur(int16_t id)
{
    if (!Essai() || id != 10000)
        return nullptr;
    PushPath("TexteChanteur");
    Handle h = FixeDossierRsrc() == noErr ? TeloReadFileDansHandle("ctinfo.txt") : nullptr;
    PopPath("TexteChanteur");
    return h;
}

static std::map<PorteeHdl, uint16_t> sOptionsFaSoLa;

uint16_t GetOptionFaSoLaPortee(PorteeHdl portee)
{
    const auto i = sOptionsFaSoLa.find(portee);
    return i == sOptionsFaSoLa.end() ? 0 : i->second;
}

void SetOptionFaSoLaPortee(PorteeHdl portee, uint16_t option)
{
    if (!portee)
        return;
    if (option)
        sOptionsFaSoLa[portee] = option;
    else
        sOptionsFaSoLa.erase(portee);
}

void TacheRenduChanteursEssai(SDoc *doc)
{
    static Boolean sEnCours = false;
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    // Only for the singers of the environment: a test that turns the test
    // singers on keeps the progress record in its own hands.
    const char *v = getenv("BREVANO_CHANTEURS_ESSAI");
    const Boolean environnement = v && strcmp(v, "1") == 0;
    if (!environnement || !Essai() || !partition || !EstDocumentJoue(doc)) {
        if (sEnCours)
            FinProgressionChant();
        sEnCours = false;
        return;
    }
    PorteeHdl premiere = nullptr;
    for (int16_t j = 0; j < (*partition)->nbPortees; j++) {
        PorteeHdl T = (*partition)->portees[j];
        if (!T || !IsPorteeChantee(T) || !(*T)->chantee)
            continue;
        (*T)->chantPerime = 0;
        if (!premiere)
            premiere = T;
    }
    const int32_t duree = GetDernierTempsSequence(partition) + 1;
    if (!premiere || duree <= 0)
        return;
    int32_t t = GetTempsLectureSuivi();
    t = t < 0 ? 0 : t;
    const int64_t faits = (int64_t)t * 100 / duree + 20;
    if (faits >= 100) {
        if (sEnCours)
            FinProgressionChant();
        sEnCours = false;
        return;
    }
    const ProgressionChant p = {(int16_t)faits, 100, duree, premiere};
    SetProgressionChant(&p);
    sEnCours = true;
}
