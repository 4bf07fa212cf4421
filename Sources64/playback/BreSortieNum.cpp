// The digital output's open and close, the voice pool and the sample
// editor's audition. The pool is one zero-filled 'sdbA' block reallocated
// only when NbVoix changes; the audition plays voice 0 of it.
#include "BreSortieNum.h"

#include "ArithmetiqueMesures.h"
#include "BreRapports.h"
#include "BreDriverSortie.h"
#include "BreFormatsNum.h"
#include "BreMixMaitre.h"
#include "BrePlayKit.h"
#include "BreVerrous.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "Memory.h"
#include "SCVTDGIT.h"
#include "ServicesLecture.h"
#include "TimeManager.h"

#include <cstring>

static const OSType kTagPoolVoix = TELO_FOURCC('s', 'd', 'b', 'A');
static const char kAlerteMemoireVoix[] =
    "Not any memory to allocate voices: please reduce the voice number in the Digital Configuration setup.";
static const char kAlerteSortiePCM[] = "Can't initialise digital output (%s) please check your hardware setup.";

struct EtatSortieNumerique {
    uint8_t ouverte;
    VoixNumerique *pool;
    int32_t nbVoix;
    uint8_t debordement;
    uint32_t compteurBlocs;
    VoixNumerique *voixApercu;
    uint32_t finApercu;       // tick count, 0 not fixed yet
    uint8_t apercuAOuvert;    // the audition opened the output itself
    uint8_t boucleApercu;     // the running audition repeats its range
};

static EtatSortieNumerique sSortie;

VoixNumerique *GetPoolVoix(void) { return sSortie.pool; }
int32_t GetNbVoixPool(void) { return sSortie.nbVoix; }
void SetDebordementVoix(void) { sSortie.debordement = 1; }

Boolean LitDebordementVoix(Boolean efface)
{
    const Boolean d = sSortie.debordement != 0;
    if (efface)
        sSortie.debordement = 0;
    return d;
}

uint32_t GetCompteurBlocs(void) { return sSortie.compteurBlocs; }
void SetCompteurBlocs(uint32_t blocs) { sSortie.compteurBlocs = blocs; }
Boolean EstSortieNumeriqueOuverte(void) { return sSortie.ouverte != 0; }

static void LiberePool(void)
{
    if (sSortie.pool)
        DisposePtrMem((Ptr)sSortie.pool);
    sSortie.pool = nullptr;
    sSortie.nbVoix = 0;
    sSortie.voixApercu = nullptr;
}

// Reallocates the pool for the settings' NbVoix when it differs.
static void AjustePool(ConfigNumerique *c)
{
    if (c->NbVoix == sSortie.nbVoix && (sSortie.pool || c->NbVoix <= 0))
        return;
    LiberePool();
    if (c->NbVoix > 0) {
        sSortie.pool = (VoixNumerique *)NewPtrMemClear((Size)c->NbVoix * (Size)sizeof(VoixNumerique), kTagPoolVoix);
        if (sSortie.pool)
            sSortie.nbVoix = c->NbVoix;
    }
    c->NbVoixAllouees = (uint16_t)sSortie.nbVoix;
}

void RetaillePoolVoix(ConfigNumerique *config)
{
    if (!config)
        return;
    AjustePool(config);
    sSortie.debordement = 0;
}

static int16_t FramesParBloc(uint32_t frequence)
{
    switch (frequence) {
    case 0x2B110000u: return 55;
    case 0x56220000u: return 110;
    case 0xAC440000u: return 220;
    case 0xBB800000u: return 240;
    case 0xF0017700u: return 480;
    default: return 220;
    }
}

// Block, period and speaker-map fields of the settings.
static void CalculeFormatSortie(ConfigNumerique *c)
{
    c->FramesParBloc = FramesParBloc(c->SampleRate);
    int32_t octets = c->FramesParBloc;
    c->DecalageHuitBits = 128;
    const int32_t bits = GetNbBitsSortie(c);
    if (bits > 8) {
        c->DecalageHuitBits = 0;
        octets = bits / 8 * c->FramesParBloc;
    }
    c->OctetsParBloc = (int16_t)(octets * GetNbCanauxSortie(c));
    const int32_t tampons = c->NbTampons > 0 ? c->NbTampons : 1;
    c->BlocsParPeriode = c->TailleTampons / (5 * tampons);
    if (c->BlocsParPeriode < 2)
        c->BlocsParPeriode = 2;
    c->FramesParPeriode = c->FramesParBloc * c->BlocsParPeriode;
    c->OctetsParPeriode = c->BlocsParPeriode * c->OctetsParBloc;
    memset(c->CarteHautParleurs, 0xFF, sizeof c->CarteHautParleurs);
    for (int32_t &canal : c->CarteCanaux)
        canal = -1;
    const uint32_t masque = (uint32_t)GetCodeCanauxSortie(c);
    int32_t n = 0;
    for (int32_t d = 0; d < kNbPositionsHautParleurs; d++)
        if (masque & (1u << d)) {
            c->CarteHautParleurs[d] = (uint8_t)n;
            c->CarteCanaux[n] = d;
            n++;
        }
}

static uint32_t sAlertesOuverture;
uint32_t GetNbAlertesOuvertureSortie(void) { return sAlertesOuverture; }

Boolean OuvreSortieNumerique(PartitionHdl partition, ConfigNumerique *config)
{
    if (sSortie.ouverte)
        return true;
    ConfigNumerique *c = config ? config : &gConfigNumerique;
    AjustePool(c);
    sSortie.debordement = 0;
    if (!sSortie.pool) {
        RapportAvertissement(true, "%s", kAlerteMemoireVoix);
        return false;
    }
    CalculeFormatSortie(c);
    // A failed set-up leaves the output without effect channels.
    PrepareRenduNumerique(partition, c);
    sSortie.ouverte = 1;
    if (!GetRenduEnCours() && !OuvreSortiePCM(c)) {
        // The one alert for this failure: the device layer shows none and
        // the player shows no other for the staff that asked.
        sAlertesOuverture++;
        RapportAvertissement(true, kAlerteSortiePCM, GetErreurSortiePCM());
        FermeSortiePCM(true);
        sSortie.ouverte = 0;
        return false;
    }
    return true;
}

void FermeSortieNumerique(Boolean sansAttente)
{
    if (!sSortie.ouverte)
        return;
    // The PCM task goes first, so that no fill reads what is freed below.
    if (!GetRenduEnCours())
        FermeSortiePCM(sansAttente);
    EntreSectionLecteur();
    LibereCanauxEffets();
    LibereEffetsMaitre();
    LibereTableAccord();
    SortSectionLecteur();
    sSortie.ouverte = 0;
    LiberePool();
    gConfigNumerique.NbVoixAllouees = 0;
}

void DemarreSortieNumerique(void)
{
    if (sSortie.ouverte)
        DemarreSortiePCM(&gConfigNumerique);
}

void PauseSortieNumerique(void)
{
    PauseSortiePCM();
    // Returns only once a fill in progress under the player lock is over.
    EntreSectionLecteur();
    SortSectionLecteur();
}

// ---- Audition ----

static int32_t LongueurEchantillon(Handle h)
{
    if (!h || !*h || GetHandleSize(h) < kEnteteEchantillonDgit)
        return 0;
    return (int32_t)((const EchantillonDgit *)*h)->longueur;
}

// Range, loop and position of the audition voice for a selection. Samples
// are 16-bit whatever the output width, so indices always become byte
// offsets.
static void PlaceSelection(PreEcoute *ecoute, int32_t debut, int32_t fin)
{
    const Boolean boucle = sSortie.boucleApercu != 0;
    VoixNumerique *v = sSortie.voixApercu;
    if (fin <= debut) {
        debut = 0;
        fin = LongueurEchantillon(ecoute->echantillon);
    }
    debut *= 2;
    fin *= 2;
    v->FinBoucle = fin;
    v->LongueurBoucle = boucle ? fin - debut : 0;
    if (!(ecoute->enCours && boucle && v->Position > debut && v->Position <= fin)) {
        v->Position = debut;
        ecoute->enCours = 1;
    }
}

// `frequence` (packed) is the sample's rate, 0 for one sample a frame.
static Boolean DemarreApercu(PreEcoute *ecoute, Boolean boucle, uint32_t frequence)
{
    if (!ecoute)
        return false;
    const Boolean fermee = !sSortie.ouverte;
    static LecteurPortee sLecteurApercu;
    if (!InstalleDriverNumerique(&sLecteurApercu))
        return false;
    sSortie.apercuAOuvert = fermee && sSortie.ouverte;
    if (!sSortie.pool)
        return false;
    VoixNumerique *v = &sSortie.pool[0];
    memset(v, 0, sizeof *v);
    v->IndexInstrument = -1;
    v->IdentInstrument = 0xFFFF;
    v->EtatVoix = kVoixLibre;
    RazEnveloppe(&v->EnvAmplitude);
    v->EnvAmplitude.programme[0] = kNiveauMaxRampe;
    v->EnvAmplitude.programme[1] = 0;
    v->EnvAmplitude.nombre = 2;
    v->Amplitude = kNiveauMaxRampe;
    v->Volume = kNiveauMaxRampe;
    v->Sample = ecoute->echantillon;
    v->NoteCourante = 60;
    v->PasBase = v->Pas = gConfigNumerique.Qualite > 1 ? 0x8000 : 0x10000;
    // The voice reads one source frame per output frame; a sample at
    // another rate steps through its frames at the ratio of the two (the
    // rate the output runs at, above 44100 Hz too), set before the output
    // starts and renders its first periods.
    const uint32_t hz = UnpackSampleRate(frequence), sortie = UnpackSampleRate(gConfigNumerique.SampleRate);
    if (hz > 0 && sortie > 0 && hz != sortie)
        v->PasBase = v->Pas = (uint32_t)((uint64_t)v->Pas * hz / sortie);
    v->BlocsAvantFin = -1;
    sSortie.voixApercu = v;
    sSortie.boucleApercu = boucle ? 1 : 0;
    PlaceSelection(ecoute, ecoute->debutSelection, ecoute->finSelection);
    sSortie.finApercu = 0;
    v->EtatVoix = kVoixJoue;
    if (sSortie.apercuAOuvert && sSortie.ouverte)
        DemarreSortieNumerique();
    return true;
}

Boolean DemarrePreEcoute(PreEcoute *ecoute)
{
    return DemarreApercu(ecoute, gConfigNumerique.BoucleSample != 0, 0);
}

void ChangeSelectionPreEcoute(PreEcoute *ecoute, int32_t debut, int32_t fin)
{
    if (!ecoute)
        return;
    if (sSortie.voixApercu)
        PlaceSelection(ecoute, debut, fin);
    ecoute->debutSelection = debut;
    ecoute->finSelection = fin;
}

int32_t PositionPreEcoute(PreEcoute *ecoute)
{
    if (!sSortie.voixApercu || !ecoute || !ecoute->enCours)
        return -1;
    const int32_t p = sSortie.voixApercu->Position / 2;
    return p < 0 ? -1 : p;
}

Boolean PreEcouteFinie(void)
{
    const VoixNumerique *v = sSortie.voixApercu;
    if (v && (v->EtatVoix == kVoixJoue || v->EtatVoix == kVoixRelacheEnAttente))
        return false;
    if (sSortie.finApercu == 0) {
        sSortie.finApercu = TickCount() + (uint32_t)MulDivArrondi(gConfigNumerique.DeltaTime, 60, 1000);
        if (sSortie.finApercu == 0)
            sSortie.finApercu = 1;
        return false;
    }
    return (int32_t)(TickCount() - sSortie.finApercu) > 0;
}

Boolean StopPreEcoute(PreEcoute *ecoute)
{
    if (ecoute)
        ecoute->enCours = 0;
    VoixNumerique *v = sSortie.voixApercu;
    if (v && v->IndexInstrument == -1) {
        // The caller frees the samples next: the renderer must be out of
        // them before the voice lets them go.
        EntreSectionLecteur();
        sSortie.voixApercu = nullptr;
        v->EtatVoix = kVoixLibre;
        SortSectionLecteur();
        if (sSortie.apercuAOuvert) {
            FermeSortieNumerique(false);
            PauseSortieNumerique();
            sSortie.apercuAOuvert = 0;
        }
    }
    sSortie.voixApercu = nullptr;
    sSortie.finApercu = 0;
    return true;
}

// ---- The sample-set page's preview channel ----

static uint8_t sBoucleEcouteSample;

uint8_t GetBoucleEcouteSample(void) { return sBoucleEcouteSample; }
void SetBoucleEcouteSample(uint8_t boucle) { sBoucleEcouteSample = boucle; }

int32_t ConvertitPositionFrequence(int32_t position, uint32_t frequenceSource, uint32_t frequenceCible)
{
    const uint32_t de = UnpackSampleRate(frequenceSource), vers = UnpackSampleRate(frequenceCible);
    if (de == 0)
        return 0;
    const int64_t p = (int64_t)position * vers / de;
    return (int32_t)(p > INT32_MAX ? INT32_MAX : p < INT32_MIN ? INT32_MIN : p);
}

Boolean LanceEcoute(PreEcoute *canal, uint32_t frequence, int16_t bits)
{
    if (!canal || bits != 16 || LongueurEchantillon(canal->echantillon) <= 0)
        return false;
    return DemarreApercu(canal, (sBoucleEcouteSample & 1) != 0, frequence);
}

void FixeZoneEcoute(PreEcoute *canal, int32_t debut, int32_t fin)
{
    if (!canal)
        return;
    if (canal->enCours && sSortie.voixApercu) {
        EntreSectionLecteur();
        ChangeSelectionPreEcoute(canal, debut, fin);
        SortSectionLecteur();
    } else {
        canal->debutSelection = debut;
        canal->finSelection = fin;
    }
}

int32_t PositionEcoute(PreEcoute *canal)
{
    return PositionPreEcoute(canal);
}

void ArreteEcoute(PreEcoute *canal)
{
    if (canal)
        StopPreEcoute(canal);
}

Boolean EcouteFinie(PreEcoute *canal)
{
    if (!canal || !canal->enCours)
        return true;
    return PreEcouteFinie();
}
