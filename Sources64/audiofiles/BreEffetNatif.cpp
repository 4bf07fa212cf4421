// Effect records in the native score format. Every activity is stored as a
// 16-bit value; some 8-bit flags are stored as 16-bit values of which the
// reader keeps the low byte. A band count above eleven never comes from this
// writer: the surplus levels are read and dropped so the file stays in step.
#include "BreEffetNatif.h"

#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "PresetsFx.h"

#include <string.h>

// The version thresholds are compared with VersionLecture when reading and VersionEcriture when
// writing. A field group's threshold must stay the same on both sides, or the fields after it are
// read out of step.
enum {
    kVersionEqualizer = 1808,     // equalizer fields
    kVersionDecalages = 2048,     // the record's offsets
    kVersionMultiBande = 2404,    // fadings, multiband gain and levels
    kVersionExtension = 38917,    // extension length and data
    kFadingAncien = -100
};

static int16_t LitS16(void) { return (int16_t)LitI16(); }
static uint8_t LitOctet(void) { return (uint8_t)LitU8(); }
// Consumes two bytes although one is kept; EcritOctetCourt is its counterpart. Using LitOctet
// instead would shift the fields that follow by one byte.
static uint8_t LitOctetBasCourt(void) { return (uint8_t)(LitU16() & 0xFF); }

// The order and width of these reads are the file format and must match WriteParamFx line for
// line. An early return for an old version leaves the later fields as the caller prepared them:
// ReadParamFx starts from the target's present values, ReadObjetFX from zeros.
static void LitParamFxChamps(ParamFx *p)
{
    const uint16_t v = VersionLecture;
    p->activiteResonateur = LitS16();
    p->activiteDistorsion = LitS16();
    p->activiteFlanger = LitS16();
    p->activitePanning = LitS16();
    p->activiteReverb = LitS16();
    p->fixeFrequence = LitS16();
    p->fixeFrequenceLisse = LitOctet();
    p->fixeResonance = LitS16();
    p->fixeResonanceLisse = LitOctet();
    p->fixeGain = LitS16();
    p->lfoFrequence = LitS16();
    p->lfoFrequenceMin = LitS16();
    p->lfoFrequenceMax = LitS16();
    p->lfoResonance = LitS16();
    p->lfoResonanceLisse = LitOctet();
    p->lfoGain = LitS16();
    p->lfoPeriode = LitS16();
    p->lfoSens = LitOctet();
    p->wahFrequenceMin = LitS16();
    p->wahFrequenceMax = LitS16();
    p->wahVolumeMin = LitS16();
    p->wahVolumeMax = LitS16();
    p->wahResonance = LitS16();
    p->wahResonanceLisse = LitOctet();
    p->wahGain = LitS16();
    p->distorsionPuissance = LitS16();
    p->distorsionGain = LitS16();
    p->distorsionTone = LitS16();
    p->overdrivePuissance = LitS16();
    p->overdriveGain = LitS16();
    p->overdriveTone = LitS16();
    p->flangerDelaiMin = LitS16();
    p->flangerDelaiMax = LitS16();
    p->flangerPeriode = LitS16();
    p->flangerPuissance = LitS16();
    p->stereo = LitS16();
    // A flag stored on 16 bits, unlike the neighbouring one-byte flags such as lfoPanningSens.
    p->stereoLisse = LitOctetBasCourt();
    p->lfoStereo = LitS16();
    p->lfoStereoMin = LitS16();
    p->lfoStereoMax = LitS16();
    p->lfoPanningPeriode = LitS16();
    p->lfoPanningSens = LitOctet();
    if (v >= kVersionMultiBande) {
        p->fading = LitS16();
        p->lfoFadingMin = LitS16();
        p->lfoFadingMax = LitS16();
    } else {
        // Older records hold no fading values here, so nothing is read and the three fields take a
        // fixed value instead of keeping what the target held.
        p->fading = kFadingAncien;
        p->lfoFadingMin = kFadingAncien;
        p->lfoFadingMax = kFadingAncien;
    }
    p->delaiTemps = LitS16();
    p->delaiPuissance = LitS16();
    p->delaiPingPong = LitOctet();
    p->delaiMultTemps = LitS16();
    p->delaiMultPuissance = LitS16();
    p->delaiMultPingPong = LitOctetBasCourt();
    p->reverbTemps = LitS16();
    p->reverbPuissance = LitS16();
    p->reverbPingPong = LitOctetBasCourt();
    // The optional groups from here on are in ascending version order, so a record too old for one
    // group has none of the later ones and reading can stop.
    if (v < kVersionEqualizer)
        return;
    p->activiteEqualizer = LitS16();
    p->grave = LitS16();
    p->aigu = LitS16();
    p->graveAiguLisse = LitOctet();
    p->equalizerGain = LitS16();
    p->gainLisse = LitOctet();
    p->limiter = LitS16();
    if (v < kVersionMultiBande)
        return;
    p->multiBandeGain = LitS16();
    // The count is signed: 0 or a negative value skips the loop and leaves the levels zeroed.
    const int32_t n = LitS16();
    // Cleared first, so that a record with fewer bands leaves the remaining levels at 0 and not at
    // the target's former values.
    memset(p->multiBandeNiveaux, 0, sizeof p->multiBandeNiveaux);
    if (n > 0 && !NombreTientDansFichier(n, 2))
        return;
    // Each announced level is read even when there is no room to keep it: with a count of 13 and
    // eleven bands, the last two are consumed and dropped, which leaves the extension length next.
    // The loop also ends as soon as the data runs out.
    for (int32_t k = 0; k < n && !DonneesEpuisees(); k++) {
        const int16_t niveau = LitS16();
        if (k < kNbBandesFx)
            p->multiBandeNiveaux[k] = niveau;
    }
    if (v < kVersionExtension)
        return;
    const int32_t extension = LitI32();
    // A negative length can't be skipped, so the data is declared exhausted, which makes
    // ReadParamFx and ReadObjetFX reject the whole record.
    if (extension < 0) {
        SignaleDonneesEpuisees();
        return;
    }
    // The extension's content is passed over and not stored; a record written again therefore
    // carries an empty one.
    if (extension > 0 && NombreTientDansFichier(extension, 1))
        SauteOctets(extension);
}

Boolean ReadParamFx(ParamFx *p)
{
    // Read into a copy and assigned only on success, so a truncated record leaves *p untouched.
    ParamFx lu = *p;
    LitParamFxChamps(&lu);
    if (DonneesEpuisees())
        return false;
    *p = lu;
    return true;
}

// The byte is unsigned, so the upper half of the stored value is 0: 200 is written as 0x00C8, and
// the reader's low byte gives 200 back.
static void EcritOctetCourt(uint8_t o) { WriteShort(o); }

Boolean WriteParamFx(const ParamFx *p)
{
    const uint16_t v = VersionEcriture;
    WriteShort((int16_t)p->activiteResonateur);
    WriteShort((int16_t)p->activiteDistorsion);
    WriteShort((int16_t)p->activiteFlanger);
    WriteShort((int16_t)p->activitePanning);
    WriteShort((int16_t)p->activiteReverb);
    WriteShort(p->fixeFrequence);
    WriteCar(p->fixeFrequenceLisse);
    WriteShort(p->fixeResonance);
    WriteCar(p->fixeResonanceLisse);
    WriteShort(p->fixeGain);
    WriteShort(p->lfoFrequence);
    WriteShort(p->lfoFrequenceMin);
    WriteShort(p->lfoFrequenceMax);
    WriteShort(p->lfoResonance);
    WriteCar(p->lfoResonanceLisse);
    WriteShort(p->lfoGain);
    WriteShort(p->lfoPeriode);
    WriteCar(p->lfoSens);
    WriteShort(p->wahFrequenceMin);
    WriteShort(p->wahFrequenceMax);
    WriteShort(p->wahVolumeMin);
    WriteShort(p->wahVolumeMax);
    WriteShort(p->wahResonance);
    WriteCar(p->wahResonanceLisse);
    WriteShort(p->wahGain);
    WriteShort(p->distorsionPuissance);
    WriteShort(p->distorsionGain);
    WriteShort(p->distorsionTone);
    WriteShort(p->overdrivePuissance);
    WriteShort(p->overdriveGain);
    WriteShort(p->overdriveTone);
    WriteShort(p->flangerDelaiMin);
    WriteShort(p->flangerDelaiMax);
    WriteShort(p->flangerPeriode);
    WriteShort(p->flangerPuissance);
    WriteShort(p->stereo);
    EcritOctetCourt(p->stereoLisse);
    WriteShort(p->lfoStereo);
    WriteShort(p->lfoStereoMin);
    WriteShort(p->lfoStereoMax);
    WriteShort(p->lfoPanningPeriode);
    WriteCar(p->lfoPanningSens);
    // Below this version the three values are left out, and a reader of that version sets them to
    // kFadingAncien whatever they were.
    if (v >= kVersionMultiBande) {
        WriteShort(p->fading);
        WriteShort(p->lfoFadingMin);
        WriteShort(p->lfoFadingMax);
    }
    WriteShort(p->delaiTemps);
    WriteShort(p->delaiPuissance);
    WriteCar(p->delaiPingPong);
    WriteShort(p->delaiMultTemps);
    WriteShort(p->delaiMultPuissance);
    EcritOctetCourt(p->delaiMultPingPong);
    WriteShort(p->reverbTemps);
    WriteShort(p->reverbPuissance);
    EcritOctetCourt(p->reverbPingPong);
    WriteShort((int16_t)p->activiteEqualizer);
    WriteShort(p->grave);
    WriteShort(p->aigu);
    WriteCar(p->graveAiguLisse);
    WriteShort(p->equalizerGain);
    WriteCar(p->gainLisse);
    WriteShort(p->limiter);
    if (v >= kVersionMultiBande) {
        WriteShort(p->multiBandeGain);
        // The count precedes the levels because the reader loops on it and not on its own array
        // size.
        WriteShort(kNbBandesFx);
        for (int16_t niveau : p->multiBandeNiveaux)
            WriteShort(niveau);
    }
    // The length field must be present even with no extension, since the reader expects it from
    // this version on.
    if (v >= kVersionExtension)
        WriteLong(0);
    return true;
}

// A text of a fixed buffer that a damaged record may leave unterminated.
static void EcritTexteBorne(const char *texte)
{
    // The whole fixed-size buffer is copied and its last byte forced to 0, so WriteString finds an
    // end within it. A text that was already terminated comes out unchanged.
    char t[kTailleNomFx];
    memcpy(t, texte, sizeof t);
    t[sizeof t - 1] = 0;
    WriteString(t);
}

static void LitTexte(char *texte)
{
    // A failed text is turned into the shared exhausted state, so the caller can test once after
    // several reads.
    if (!ReadString(texte, kTailleNomFx))
        SignaleDonneesEpuisees();
}

Boolean ReadObjetFX(ObjetFX *fx)
{
    ObjetFX lu;
    // Zeroed so that fields absent from older records, such as the offsets before version 2048 or
    // the equalizer before 1808, come out as 0.
    memset(&lu, 0, sizeof lu);
    LitTexte(lu.nom);
    LitTexte(lu.commentaire);
    // Checked here so that the style and the rest are not decoded after a bad text.
    if (DonneesEpuisees())
        return false;
    ReadFontStyle(&lu.style);
    lu.etendue.left = LitI32();
    lu.etendue.top = LitI32();
    lu.etendue.right = LitI32();
    lu.etendue.bottom = LitI32();
    // The offsets sit in the middle of the record, so this test decides where the next field
    // begins as well as whether they are read.
    if (VersionLecture >= kVersionDecalages) {
        lu.decalageX = LitS16();
        lu.decalageY = LitS16();
    }
    lu.affiche = LitOctet();
    LitOctets(lu.icone, sizeof lu.icone);
    LitOctets(lu.couleurs, sizeof lu.couleurs);
    LitParamFxChamps(&lu.parametres);
    // One test covers the reads since the texts, nested parameters included; *fx is assigned only
    // after it and stays as it was on failure.
    if (DonneesEpuisees())
        return false;
    *fx = lu;
    return true;
}

Boolean WriteObjetFX(const ObjetFX *fx)
{
    EcritTexteBorne(fx->nom);
    EcritTexteBorne(fx->commentaire);
    WriteFontStyle(&fx->style);
    LongRect etendue; // the record's copy is only 2-byte aligned
    memcpy(&etendue, &fx->etendue, sizeof etendue);
    WriteLongRect(&etendue);
    WriteShort(fx->decalageX);
    WriteShort(fx->decalageY);
    WriteCar(fx->affiche);
    WriteBlock(fx->icone, sizeof fx->icone);
    WriteBlock(fx->couleurs, sizeof fx->couleurs);
    // The parameters come last, as in ReadObjetFX, and their version-dependent tail ends the
    // record.
    return WriteParamFx(&fx->parametres);
}
