// Sung-staff invalidation and the singer's part of the playback start.
#include "BreChantLecture.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreChantPortee.h"
#include "BreDialogueRenvois.h"
#include "BreOrdreJeu.h"
#include "BreOuvreSauve.h"
#include "BrePaletteCantolin.h"
#include "BrePlayKit.h"
#include "BrePosition.h"
#include "BreProgression.h"
#include "CantolinRendu.h"
#include "CantolinRessources.h"
#include "CantolinTaches.h"
#include "Flux.h"
#include "Portees.h"
#include "Preferences.h"
#include "ArithmetiqueMesures.h"
#include "TempoMaps.h"
#include "TempsEchantillons.h"

#include <stdio.h>
#include <string.h>

#include <algorithm>

namespace {

const uint32_t kProprietaire = TELO_FOURCC('C', 'h', 'n', 't');

// True for as long as PrepareChantLecture is at work. A call that arrives during that time answers
// 1 at once, so two renderings cannot be set up inside one another.
Boolean sPreparation = false;

// Sample position, at kFrequenceChant, where entry e of the play order starts. An index past the
// last entry gives the end of the sequence, which lets the caller ask for "two entries further"
// without checking. A negative index or a score without a play order gives 0.
uint32_t DebutEntree(PartitionHdl partition, int32_t e)
{
    if (!(*partition)->ordreJeu || e < 0)
        return 0;
    const int32_t nb = (*partition)->nbOrdreJeu;
    if (e >= nb) {
        const int32_t fin = GetDernierTempsSequence(partition);
        return (uint32_t)TickToEchantillon(partition, kFrequenceChant, (uint32_t)std::max(0, fin));
    }
    const EntreeOrdreJeu *o = (const EntreeOrdreJeu *)*(*partition)->ordreJeu;
    return (uint32_t)TickToEchantillon(partition, kFrequenceChant, (uint32_t)std::max(0, o[e].debutJoue));
}

int32_t PlusGrandSegment(const TacheChant *t)
{
    int32_t m = 0;
    for (int16_t k = 0; k < std::min<int16_t>(t->nbChanteurs, 4); k++)
        m = std::max(m, (int32_t)t->chanteurs[k].segments.used);
    return m;
}

void Legende(int32_t n)
{
    char texte[256];
    if (n == 1)
        snprintf(texte, sizeof texte, "%s", GetChaineCantolin(12));
    else {
        // The caption's one number is the only conversion it may hold.
        const char *format = GetChaineCantolin(13);
        // The format is used only when "%d" is its first percent sign and no other follows. A
        // caption such as "50% of %d" fails the test and is shown as it stands, so snprintf is not
        // asked for an argument it was not given.
        const char *p = strstr(format, "%d");
        if (p && !strchr(p + 2, '%') && strchr(format, '%') == p)
            snprintf(texte, sizeof texte, format, (int)n);
        else
            snprintf(texte, sizeof texte, "%s", format);
    }
    SetTexteProgressionDirect(texte, kProprietaire);
}

} // namespace

Boolean EstChantActif(void) { return Prefs.CantolinActivate != 0; }

void InvalideChantPortee(PorteeHdl portee)
{
    if (!portee)
        return;
    (*portee)->chantRendu = 0;
    (*portee)->chantPerime = 1;
    MarquePorteeModifiee(portee);
}

Boolean InvalideChantPartition(PartitionHdl partition)
{
    if (!partition)
        return false;
    Boolean marquee = false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !(*portee)->chantee)
            continue;
        (*portee)->chantRendu = 0;
        (*portee)->chantPerime = 1;
        MarquePorteeModifiee(portee);
        marquee = true;
    }
    return marquee;
}

Boolean IsPorteeChantEnCours(PorteeHdl portee)
{
    if (!portee || !(*portee)->chantee)
        return false;
    for (int32_t i = 0; i < GetNbTachesChant(); i++)
        if (GetTacheChant(i)->portee == portee)
            return true;
    return false;
}

Boolean IsPartitionChantEnCours(PartitionHdl partition)
{
    if (!partition)
        return false;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if (IsPorteeChantEnCours((*partition)->portees[i]))
            return true;
    return false;
}

int32_t PrepareChantLecture(PartitionHdl partition, Boolean perimesSeuls)
{
    if (!EstChantActif() || sPreparation || !partition)
        return 1;
    // This first pass changes nothing. It has to come before the size test below, because a long
    // play order stops the playback only when there is something to render, and the marks must
    // still be intact when 0 is returned.
    Boolean aRendre = false;
    for (int16_t i = 0; i < (*partition)->nbPortees && !aRendre; i++) {
        const Portee *p = *(*partition)->portees[i];
        aRendre = p->chantee && (p->chantPerime || (!perimesSeuls && !p->chantRendu));
    }
    if (aRendre && (*partition)->nbOrdreJeu > 2000) {
        if (!GetModeSilencieux() && AlerteQuestionStr(478))
            DialogueRenvois((SDoc *)(*partition)->document, 0);
        return 0;
    }
    SuspendLecture(partition);
    sPreparation = true;
    if (PrepareChantPartition(partition, false))
        RedessinePaletteCantolin();
    // New synthesis steps are turned off first and the step in progress is then waited for. The
    // loop further down disposes of the staves' streams, which must not be in use by then.
    SetChantPret(false);
    while (EstSyntheseChantEnCours()) {
    }
    Boolean progression = false;
    int32_t n = 0;
    SDoc *doc = (SDoc *)(*partition)->document;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        if (!portee || !(*portee)->chantee)
            continue;
        Boolean rendre;
        // The stale mark is consumed here in both modes. With perimesSeuls a staff that is
        // unrendered but not stale is left alone; otherwise a stale staff also loses its rendered
        // mark, and an unrendered one is taken as well.
        if (perimesSeuls) {
            rendre = (*portee)->chantPerime != 0;
            (*portee)->chantPerime = 0;
        } else if ((*portee)->chantPerime) {
            (*portee)->chantPerime = 0;
            (*portee)->chantRendu = 0;
            rendre = true;
        } else
            rendre = !(*portee)->chantRendu;
        if (!rendre)
            continue;
        // The previous synthesis is ended just before a staff is rendered, while n is still 0.
        // Once a staff has added to n this is not called again, which keeps what the earlier
        // staves of this loop have started.
        if (n == 0)
            TermineSyntheseChant();
        if ((*portee)->fluxChant)
            DisposeFlux((*portee)->fluxChant);
        (*portee)->fluxChant = 0;
        n += RenduChantPortee(doc, portee, (*partition)->modeJeu == kModeJeuZone);
    }
    // Must precede the loops below: they run no synthesis step while EstChantPret is false.
    SetChantPret(true);
    if (n > 0) {
        AlloueTamponChant();
        // With no deferral the whole song is synthesised before playback. The progress bar follows
        // the job with the most segments, and a cancellation ends the wait.
        if (Prefs.CantolinDeffered == 0) {
            SetEchantillonDebutChant(0);
            int32_t M = 0, J = 0;
            for (int32_t j = 0; j < GetNbTachesChant(); j++)
                if (PlusGrandSegment(GetTacheChant(j)) > M) {
                    M = PlusGrandSegment(GetTacheChant(j));
                    J = j;
                }
            SetTexteEtProgression(0, (uint32_t)(int16_t)M, kProprietaire);
            Legende(n);
            progression = true;
            while (EstTamponChantAlloue() && EstChantPret()) {
                if (!AvanceSyntheseChant(true))
                    break;
                const TacheChant *t = GetTacheChant(J);
                if (ProgressionAnnulee(t ? (uint32_t)t->curseurSegment : 0, kProprietaire))
                    break;
            }
        } else {
            // Deferred case. E is the play order entry where playback starts and S its sample
            // position, so that the synthesis starts there and not at the top of the score.
            int32_t E = 0;
            uint32_t S = 0;
            const int32_t debut = GetDebutLecture(partition);
            if (debut > 0) {
                int32_t decalage = 0;
                E = std::max<int32_t>(0, GetSegmentJoueAuTemps(partition, (uint32_t)debut, &decalage));
                S = DebutEntree(partition, E);
            }
            SetEchantillonDebutChant(S);
            if (E > 0) {
                // When starting inside the song, the first job is brought up to the start of the
                // second entry after E before the general wait begins.
                const uint32_t T = DebutEntree(partition, E + 2);
                SetTexteEtProgression(0, T, kProprietaire);
                SetTexteProgressionDirect(GetChaineCantolin(14), kProprietaire);
                Boolean continuer = true;
                for (int32_t i = 0; EstTamponChantAlloue() && EstChantPret(); i++) {
                    if (!AvanceSyntheseChant(true) || !continuer)
                        break;
                    const TacheChant *t0 = GetTacheChant(0);
                    if (!t0 || (uint32_t)t0->positionFlux >= T)
                        break;
                    AfficheProgressionChant();
                    // Cancellation is polled once in 32 rounds. A refusal takes effect in the next
                    // round, after one more synthesis step, and ends this phase alone.
                    continuer = i % 32 != 0 || !ProgressionAnnulee((uint32_t)t0->positionFlux, kProprietaire);
                }
                FermeProgression(kProprietaire);
            }
            // D is the length in ms, B the rounds for the full song and N the rounds to wait for.
            // With D 61000, B is 1345; a deferral of 50 gives 672 + 44 = 716 rounds.
            const int32_t D = TicksToMs(partition, (uint32_t)std::max(0, GetDernierTempsSequence(partition)), true);
            const int32_t B = (int32_t)((double)D * 44.1) / 2000;
            const int32_t N = (int32_t)((int32_t)(100 - Prefs.CantolinDeffered) * B * 0.01) + 44;
            SetTexteEtProgression(0, (uint32_t)N, kProprietaire);
            Legende(n);
            progression = true;
            const uint32_t t0 = TickCount();
            Boolean annule = false;
            int32_t i = 0;
            // The counter advances even when there is nothing to synthesise, so the wait ends
            // after N rounds at the latest.
            for (; i < N; i++) {
                if (EstTamponChantAlloue() && EstChantPret())
                    AvanceSyntheseChant(true);
                if (i % 16 == 0 && ProgressionAnnulee((uint32_t)i, kProprietaire)) {
                    annule = true;
                    break;
                }
                AfficheProgressionChant();
            }
            const TacheChant *j0 = GetTacheChant(0);
            if (!annule && j0 && j0->portee && !(*j0->portee)->chantRendu) {
                // The pace so far decides whether to wait longer. R is the time spent, counted as
                // 20 ms a tick, and P the ms of sound made. X is the sound expected during
                // playback at that pace, and Y turns the remainder into rounds. With D 62000, P
                // 20000 and R 40000, X is 30000 and Y is 705. A faster synthesis gives a larger X
                // and a shorter wait.
                const uint32_t dt = TickCount() - t0;
                const int32_t R = dt == 0 ? 20 : (int32_t)(20 * dt);
                const int32_t P = (int32_t)(j0->positionFlux * 0.022675736961451247);
                const int32_t X = MulDivArrondi(D - 2000, P, R);
                const int32_t Y = (int32_t)((D - X) * 0.02205);
                const int32_t N2 = std::min(B, Y);
                if (N2 > N) {
                    SetProgression((uint32_t)N2, kProprietaire);
                    for (; i < N2; i++) {
                        if (EstTamponChantAlloue() && EstChantPret())
                            AvanceSyntheseChant(true);
                        if (ProgressionAnnulee((uint32_t)i, kProprietaire)) {
                            AfficheProgressionChant();
                            break;
                        }
                        AfficheProgressionChant();
                    }
                }
            }
        }
    }
    if (progression)
        FermeProgression(kProprietaire);
    TraiteDemandesChant();
    RedessinePaletteCantolin();
    ReprendLecture(partition);
    sPreparation = false;
    return 1;
}
