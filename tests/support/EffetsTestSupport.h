// Effect records with every stored field set to a value of its own, for the
// codecs of effect marks and instrument effect settings.
#pragma once

#include "BreStyles.h"
#include "PresetsFx.h"

#include <cstdio>
#include <cstring>

// Every parameter gets a distinct value derived from `graine`. With
// `portable` the fields that files before 2404 cannot hold (the three
// fadings and the multiband equalizer) keep what such a file gives them
// (-100 and 0), so the block reads back equal in every saveable version.
inline ParamFx ParamFxExemple(int graine, bool portable = false)
{
    ParamFx p;
    memset(&p, 0, sizeof p);
    int16_t v = (int16_t)(100 * graine);
    auto s = [&v]() { return ++v; };
    auto o = [&v]() { return (uint8_t)(++v & 0x7F); };
    p.activiteResonateur = 3;
    p.fixeFrequence = s(); p.fixeFrequenceLisse = o(); p.fixeResonance = s(); p.fixeResonanceLisse = o();
    p.fixeGain = s(); p.lfoFrequence = s(); p.lfoFrequenceMin = s(); p.lfoFrequenceMax = s();
    p.lfoResonance = s(); p.lfoResonanceLisse = o(); p.lfoGain = s(); p.lfoPeriode = s(); p.lfoSens = o();
    p.wahFrequenceMin = s(); p.wahFrequenceMax = s(); p.wahVolumeMin = s(); p.wahVolumeMax = s();
    p.wahResonance = s(); p.wahResonanceLisse = o(); p.wahGain = s();
    p.activiteDistorsion = -2; // sign-extended from its 16 bits
    p.distorsionPuissance = s(); p.distorsionGain = s(); p.distorsionTone = s();
    p.overdrivePuissance = s(); p.overdriveGain = s(); p.overdriveTone = s();
    p.activiteFlanger = 1;
    p.flangerDelaiMin = s(); p.flangerDelaiMax = s(); p.flangerPeriode = s(); p.flangerPuissance = s();
    p.activiteEqualizer = 3;
    p.graveAiguLisse = o(); p.gainLisse = o(); p.equalizerGain = s(); p.grave = s(); p.aigu = s();
    p.limiter = s();
    p.activitePanning = 2;
    p.stereo = s(); p.stereoLisse = o(); p.lfoStereo = s(); p.lfoStereoMin = s(); p.lfoStereoMax = s();
    p.lfoPanningPeriode = s(); p.lfoPanningSens = o();
    p.activiteReverb = 4;
    p.delaiTemps = s(); p.delaiPuissance = s(); p.delaiPingPong = o();
    p.delaiMultTemps = s(); p.delaiMultPuissance = s(); p.delaiMultPingPong = o();
    p.reverbTemps = s(); p.reverbPuissance = s(); p.reverbPingPong = o();
    if (portable) {
        p.fading = p.lfoFadingMin = p.lfoFadingMax = -100;
    } else {
        p.fading = s(); p.lfoFadingMin = (int16_t)-s(); p.lfoFadingMax = s();
        p.multiBandeGain = s();
        for (int16_t &n : p.multiBandeNiveaux)
            n = (int16_t)-s();
    }
    return p;
}

inline ObjetFX ObjetFXExemple(int graine, bool portable = false)
{
    ObjetFX fx;
    memset(&fx, 0, sizeof fx);
    snprintf(fx.nom, sizeof fx.nom, "Wah %d", graine);
    snprintf(fx.commentaire, sizeof fx.commentaire, "%s", "lent, \xC3\xA0 gauche");
    GetStylePref(11, &fx.style);
    fx.etendue.left = 960 * graine;
    fx.etendue.right = 960 * graine + 10080;
    fx.etendue.top = -59;
    fx.etendue.bottom = -27;
    fx.decalageX = (int16_t)(-3 - graine);
    fx.decalageY = 7;
    fx.affiche = 1;
    for (int k = 0; k < kTailleIconeFx; k++)
        fx.icone[k] = (uint8_t)(k * 7 + graine);
    for (int k = 0; k < kTailleCouleursFx; k++)
        fx.couleurs[k] = (uint8_t)(k * 13 + graine);
    fx.parametres = ParamFxExemple(graine, portable);
    return fx;
}
