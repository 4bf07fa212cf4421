/*
 * Reads a voice file made of keywords into a ParamVoix record. LitFichierParamVoix sets defaults,
 * then has LitCle called for the keys of each parameter block. Plain numbers go through two tables
 * of field offsets, and the other keys are handled by name. Values that depend on several keys
 * wait in a Lecture record and are settled after the file is closed.
 */
#include "CantolinPresets.h"

#include "BreKeywordText.h"
#include "CantolinVoixFichier.h"
#include "Memory.h"
#include "ParamVoix.h"

#include <stddef.h>
#include <string.h>

#define PROVISOIRE __attribute__((weak))

namespace {

// Pairs a keyword with the byte offset of its field. The type of the field is not recorded: the
// table an entry stands in decides how it is written.
struct CleFloat {
    const char *cle;
    size_t position;
};

// The field's name is also its keyword in the file, so renaming a field listed here changes the
// format that is read.
#define CLE(champ) {#champ, offsetof(ParamVoix, champ)}
const CleFloat kClesFloat[] = {
    CLE(RangeVelociteNotes), CLE(PitchAttaque), CLE(timeShiftMax), CLE(F0_Jitter_max), CLE(F0_Jitter_vitesse),
    CLE(F1_Jitter_max), CLE(F1_Jitter_vitesse), CLE(F2_Jitter_max), CLE(F2_Jitter_vitesse), CLE(volume_Jitter_max),
    CLE(volume_Jitter_vitesse), CLE(F0_Drift_pourcentNoteStableMontee), CLE(F0_Drift_pourcentNoteStableDescente),
    CLE(F0_Drift_maxDuree), CLE(F0_Drift_minDuree), CLE(enveloppe_coeff_max), CLE(enveloppe_coeff_consonne),
    CLE(enveloppe_coeff_sustain), CLE(enveloppe_coeff_weak), CLE(enveloppe_attaque_consonne),
    CLE(enveloppe_attaque_voyelle), CLE(enveloppe_chute), CLE(enveloppe_relache), CLE(F0_Vibrato_freqMinVibrato),
    CLE(F0_Vibrato_ratioVibratoFrequence), CLE(F0_Vibrato_delaiAvantVibrato), CLE(F0_Vibrato_dureeMonteeVibrato),
    CLE(F0_Vibrato_puissanceVibrato), CLE(F0_Vibrato_ratioPuissanceFrequenceVibrato), CLE(amplificationVoix),
    CLE(coeffF1), CLE(coeffF2), CLE(coeffF3), CLE(coeffF4), CLE(coeffF5), CLE(coeffF6), CLE(graveAigu),
    CLE(clipping), CLE(open_ratio),
};
// These entries are written as int16_t and those above as float; an entry in the wrong table would
// write the wrong number of bytes.
const CleFloat kClesShort[] = {
    CLE(SingingFormantDureeMontee), CLE(SingingFormantSharpness), CLE(SingingFormantPower), CLE(DureeMinSilence),
};
#undef CLE

struct Lecture {
    ParamVoix *voix;
    float coeffVelociteWeak;
    float efficaciteVelocite;
};

// Cuts toward zero and clamps: -1.9 gives -1 and 40000 gives 32767. The negated test also sends a
// NaN to -32768, so the cast never sees a value out of range.
int16_t Tronque16(float x)
{
    if (!(x > -32768.0f))
        return -32768;
    if (x > 32767.0f)
        return 32767;
    return (int16_t)x;
}

Boolean LitCle(const char *jeton, void *contexte)
{
    Lecture &l = *(Lecture *)contexte;
    ParamVoix *v = l.voix;
    for (const CleFloat &c : kClesFloat)
        if (strcmp(jeton, c.cle) == 0) {
            *(float *)((char *)v + c.position) = ReadCfgFloat();
            return true;
        }
    for (const CleFloat &c : kClesShort)
        if (strcmp(jeton, c.cle) == 0) {
            *(int16_t *)((char *)v + c.position) = ReadCfgShort();
            return true;
        }
    if (strcmp(jeton, "decalageOctave") == 0)
        v->decalageOctave = Tronque16(ReadCfgFloat());
    else if (strcmp(jeton, "decalageDemiTon") == 0)
        v->decalageDemiTon = Tronque16(ReadCfgFloat());
    else if (strcmp(jeton, "CoeffVelociteWeak") == 0)
        l.coeffVelociteWeak = ReadCfgFloat();
    else if (strcmp(jeton, "CoeffVelociteStrong") == 0)
        ReadCfgFloat();
    else if (strcmp(jeton, "EfficaciteVelociteNotes") == 0)
        l.efficaciteVelocite = ReadCfgFloat();
    else if (strcmp(jeton, "TailleChoeur") == 0)
        v->TailleChoeur = (uint8_t)ReadCfgShort();
    else if (strcmp(jeton, "DephasageChoeur") == 0)
        v->DephasageChoeur = (uint8_t)ReadCfgShort();
    else if (strcmp(jeton, "PhonemeSansParole") == 0)
        ReadCfgString(v->PhonemeSansParole, kTaillePhonemeSansParole - 1);
    else if (strcmp(jeton, "Icone") == 0)
        ReadCfgHex(&v->valeurIcone, (int32_t)(offsetof(ParamVoix, finIcone) + sizeof v->finIcone -
                                                offsetof(ParamVoix, valeurIcone)));
    else if (strcmp(jeton, "DebutFragment") == 0) {
        // A fragment is a nested block with its own key reader; it is gathered in a local record
        // and added only if it proves readable.
        FragmentVoix f;
        DebutFragmentVoix(&f);
        FindCfgKeywordCtx("FinFragment", LitCleFragmentVoix, &f);
        if (FragmentVoixLisible(&f)) {
            // The fragment list is created at the first readable fragment, so a voice without any
            // keeps the handle it had.
            if (!v->fragments)
                v->fragments = NewHandleMem(0, TELO_FOURCC('f', 'r', 'a', 'g'));
            AjouteCopieFragment(&f, v->fragments);
        }
        if (!f.tramesFormants)
            LibereSpectresFragment(&f);
    }
    return true;
}

} // namespace

PROVISOIRE Boolean LitFichierParamVoix(const char *nom, ParamVoix *voix)
{
    FILE *f = OuvreFichierChemin(nom, "rb");
    if (!f)
        return false;
    InitParamVoix(voix);
    snprintf(voix->PhonemeSansParole, sizeof voix->PhonemeSansParole, "M");
    // No value below zero is kept: -1 marks the key as absent until the file has been read.
    voix->open_ratio = -1.0f;
    Lecture l{voix, -1.0f, -1.0f};
    // The keyword reader works on one current file, so the caller's file is kept and put back
    // after this one is closed.
    FILE *avant = SetCfgFile(f);
    while (FindCfgKeyword("DebutParamVoix", nullptr))
        FindCfgKeywordCtx("FinParamVoix", LitCle, &l);
    CloseCfgFile();
    SetCfgFile(avant);
    // Without a ratio in the file, the octave shift picks one: -1 gives 90, 0 gives 60 and 1 gives
    // 40.
    if (voix->open_ratio < 0)
        voix->open_ratio = voix->decalageOctave < 0 ? 90.0f : voix->decalageOctave == 0 ? 60.0f : 40.0f;
    if (l.coeffVelociteWeak >= 0)
        voix->RangeVelociteNotes = l.efficaciteVelocite;
    return true;
}
