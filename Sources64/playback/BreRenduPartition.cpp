// The score-level driver of the voice renderer: what the played score says
// about each block (time, audio staves, automation, the staves' channels
// and volume curves) around the voice renderer, which knows voices and
// channels only.
#include "BreRenduPartition.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAutomation.h"
#include "BreCanalEffets.h"
#include "BreEffetsAudio.h"
#include "BreFormatsNum.h"
#include "BreHorloge.h"
#include "BreMixMaitre.h"
#include "BrePlayKit.h"
#include "BreRenduVoix.h"
#include "BreSortieNum.h"
#include "BreVoix.h"
#include "ConfigNumerique.h"
#include "Portees.h"
#include "ServicesLecture.h"

#include <cstring>

static const OSType kCourbeVolume = TELO_FOURCC('V', 'o', 'l', 'u');
// Track samples are brought to the 18-bit mixing scale.
static const int16_t kDecalagePiste = 18;

static int32_t Borne(int32_t x, int32_t a, int32_t b) { return x < a ? a : (x > b ? b : x); }

int32_t DureeTraineeEffets(void)
{
    MoteurRendu *m = GetMoteurRendu();
    int32_t plus = 0;
    for (int16_t i = 0; m->canaux && i < m->nbCanaux; i++) {
        const CanalEffets &c = m->canaux[i];
        if (c.partage >= 0 || c.effetMarque < 0)
            continue;
        int32_t q = (int32_t)GetQueueEffet((int16_t)c.effetMarque);
        q = q > 1000 ? 1000 : q;
        plus = q > plus ? q : plus;
    }
    return MulDivArrondi(plus, 1000, 200);
}

static int16_t IndexPortee(PorteeHdl portee)
{
    PartitionHdl p = gLecteur.partition;
    if (!p || !portee)
        return -1;
    for (int16_t s = 0; s < (*p)->nbPortees; s++)
        if ((*p)->portees[s] == portee)
            return s;
    return -1;
}

// A voice's staff gives its channel (channel 0 is the one of voices
// without a staff) and its volume curve at the played time.
static LienVoix LienVoixPartition(const VoixNumerique *v, void *)
{
    LienVoix l = {IndexPortee(v->PorteeVoix) + 1, 100};
    if (v->PorteeVoix || gLecteur.partition)
        l.volume = ValeurCourbePortee(gLecteur.partition, v->PorteeVoix, kCourbeVolume, 100);
    return l;
}

void RenduVoixNumeriquesDocument(DocumentModele *document, uint8_t *sortie, int32_t octets)
{
    (void)document;
    if (!sortie || octets <= 0)
        return;
    const ConfigNumerique *c = &gConfigNumerique;
    MoteurRendu *m = GetMoteurRendu();
    const int32_t qualite = Borne(c->Qualite, 0, 3);
    const int32_t k = SurEchantillonne(qualite) ? 2 : 1;
    const int32_t bits = GetNbBitsSortie(c);
    const int32_t canauxSortie = GetNbCanauxSortie(c);
    int32_t frames = octets / canauxSortie / (bits > 8 ? bits / 8 : 1);
    if (frames > m->framesBloc)
        frames = m->framesBloc;
    const int32_t t = GetTempsJoue();
    if (m->tempsJoue > t && m->canaux) {
        // The played time went back: the chains restart and audio tracks
        // restart from there.
        for (int16_t i = 0; i < m->nbCanaux; i++) {
            if (m->canaux[i].partage >= 0)
                continue;
            RelanceCanalEffets(&m->canaux[i]);
            if (m->canaux[i].piste >= 0)
                PreparePisteJeu(m->canaux[i].piste, t);
        }
    }
    m->tempsJoue = t;
    if (m->suspension.load() != 0 || frames <= 0 || !m->canaux) {
        memset(sortie, bits == 8 ? 128 : 0, (size_t)octets);
        return;
    }
    for (int16_t i = 0; i < m->nbCanaux; i++) {
        CanalEffets *ce = &m->canaux[i];
        if (ce->partage >= 0)
            continue;
        ce->voixEcrites = 0;
        if (ce->piste < 0 || !ce->tampon) {
            AvanceAutomationCanal(t, ce);
            continue;
        }
        // An audio staff's recording goes in first, at the staff's volume
        // curve; the voices are added to it.
        PartitionHdl partition = gLecteur.partition;
        PorteeHdl portee = partition && ce->portee >= 0 && ce->portee < (*partition)->nbPortees
                               ? (*partition)->portees[ce->portee]
                               : nullptr;
        const int32_t gain = ValeurCourbePortee(partition, portee, kCourbeVolume, 100);
        if (MixePisteJeu(ce->piste, (int16_t)gain, kDecalagePiste))
            ce->voixEcrites = 1;
        AvanceAutomationCanal(t, ce);
    }
    VoixNumerique *pool = GetPoolVoix();
    int32_t nbVoix = GetNbVoixPool();
    if (c->NbVoix < nbVoix)
        nbVoix = c->NbVoix;
    RendBlocVoix(pool, nbVoix, m->canaux, m->nbCanaux, frames, qualite, UnpackSampleRate(c->SampleRate), LienVoixPartition,
                 nullptr);
    ExecuteChainesEffets(frames, k);
    MixeBlocMaitre(frames, c, sortie);
}
