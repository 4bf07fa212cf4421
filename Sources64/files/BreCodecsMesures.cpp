// Time-signature, clef and key-signature codings of the native score format.
// Readers take bytes through the bounded helpers so that a truncated file is
// noticed by the block reader that called them.
#include "BreCodecsMesures.h"

#include "ArithmetiqueMesures.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"

#include <string.h>

// Time signatures, clefs and keys are turned into bytes and back one field at a time, so each
// writer must keep the field order of its reader. The readers test VersionLecture to decide which
// fields are present and what replaces absent ones; of the writers, WriteTonalite alone tests
// VersionEcriture. The readers return 1 even when the data end, so a caller has to check that
// state itself before using the record.
enum {
    kVersionDrapeauxSignature = 0x0790,
    kVersionGroupementComplet = 0x0920,
    kVersionMarqueurCle = 0x0800,
    kVersionCleCachee = 0x0850,
    kVersionTonaliteNommee = 0x9940,
    kOctetsReservesSignature = 18,
    kOctetsReservesTonalite = 32,
    kAlterationPerso = 6
};

// A plain 4/4: the only bar that keeps the common-time flag.
static Boolean EstMesure44Simple(const SignatureMesure *s)
{
    // The mask wants the three low bits of the first grouping word set: 0x0F passes, 5 does not.
    return s->numerateur == 4 && s->denominateur == 4 && s->numerateurAffiche == 4 && s->ajoutNumerateur == 0 &&
           s->denominateurAffiche == 4 && (s->groupement[0] & 7) == 7;
}

// A signature that no bar can have (a numerator below 1 or a denominator
// below 1: a damaged file) becomes the 4/4 that bar arithmetic gives such a
// bar anyway, shown as 4/4 when its shown values are no better.
static void CorrigeSignatureImpossible(SignatureMesure *s)
{
    if (s->numerateur >= 1 && s->denominateur >= 1)
        return;
    s->numerateur = 4;
    s->denominateur = 4;
    // Shown values in range are kept: a stored 0/4 shown as 3/4 becomes a 4/4 bar still shown as
    // 3/4.
    if (s->numerateurAffiche < 1 || s->ajoutNumerateur < 0 || s->denominateurAffiche < 1) {
        s->numerateurAffiche = 4;
        s->ajoutNumerateur = 0;
        s->denominateurAffiche = 4;
    }
    memset(s->groupement, 0, sizeof s->groupement);
    CalculeGroupementTemps(s->numerateur, s->groupement);
}

int32_t ReadSignatureMesure(SignatureMesure *s)
{
    const uint16_t v = VersionLecture;
    s->numerateur = (int16_t)LitU16();
    s->ajoutNumerateur = (int16_t)LitU8();
    s->numerateurAffiche = (int16_t)LitU8();
    s->denominateur = (int16_t)LitU16();
    s->denominateurAffiche = (int16_t)LitU16();
    s->affichage[0] = (uint8_t)LitU8();
    if (v >= kVersionDrapeauxSignature) {
        const int32_t drapeaux = LitU8();
        s->affichage[1] = drapeaux & 1;
        s->signatureC = (drapeaux >> 1) & 1;
        if (v < kVersionGroupementComplet) {
            // These versions store one grouping word, which is copied into every entry to give the
            // complete form.
            const uint16_t g = (uint16_t)LitU16();
            for (uint16_t &mot : s->groupement)
                mot = g;
        } else {
            for (uint16_t &mot : s->groupement)
                mot = (uint16_t)LitU16();
            SauteOctets(kOctetsReservesSignature);
        }
    } else {
        // Without a flag byte both flags start set; the test at the end clears signatureC again
        // unless the bar is a plain 4/4.
        s->affichage[1] = 1;
        s->signatureC = 1;
        CalculeGroupementTemps(s->numerateur, s->groupement);
    }
    // The repair must precede the 4/4 test, which would otherwise judge the impossible values and
    // clear the flag of a bar that ends up as 4/4.
    CorrigeSignatureImpossible(s);
    if (!EstMesure44Simple(s))
        s->signatureC = 0;
    return 1;
}

int32_t WriteSignatureMesure(const SignatureMesure *s)
{
    WriteShort((uint16_t)s->numerateur);
    WriteCar((uint8_t)s->ajoutNumerateur);
    WriteCar((uint8_t)s->numerateurAffiche);
    WriteShort((uint16_t)s->denominateur);
    WriteShort((uint16_t)s->denominateurAffiche);
    WriteCar(s->affichage[0]);
    // Both flags go out together when the first is set, as older readers expect.
    WriteCar(s->affichage[1] ? 3 : 0);
    for (uint16_t mot : s->groupement)
        WriteShort(mot);
    WriteZeros(kOctetsReservesSignature);
    return 1;
}

// The caller must preset marqueur and cachee: versions below 0x0800 and 0x0850 respectively leave
// them as they were.
int32_t ReadCle(Cle *cle)
{
    cle->genre = (uint32_t)LitU8();
    cle->reserve[0] = (uint8_t)LitU8();
    cle->reserve[1] = (uint8_t)LitU8();
    cle->hauteurReference = (int8_t)LitU8();
    if (VersionLecture >= kVersionMarqueurCle)
        cle->marqueur = (uint8_t)LitU8();
    // Replaces the low byte alone: 0x1200 with a stored 1 gives 0x1201.
    if (VersionLecture >= kVersionCleCachee)
        cle->cachee = (uint16_t)((cle->cachee & 0xFF00) | LitU8());
    return 1;
}

int32_t WriteCle(const Cle *cle)
{
    WriteCar((uint8_t)cle->genre);
    WriteCar(cle->reserve[0]);
    WriteCar(cle->reserve[1]);
    WriteCar((uint8_t)cle->hauteurReference);
    WriteCar(cle->marqueur);
    WriteCar((uint8_t)cle->cachee);
    return 1;
}

int32_t ReadTonalite(Tonalite *t)
{
    for (ValeurPerso &p : t->perso) {
        p.valeur = kSymboleMicrotonalDefaut;
        p.complement = 0;
    }
    if (VersionLecture < kVersionTonaliteNommee)
        for (ValeurPerso &p : t->perso)
            p.complement = kDeviationSymboleDefaut;
    LitOctets(t->alterations, 7);
    t->degreTonique = (uint8_t)LitU8();
    t->alterationTonique = (uint8_t)LitU8();
    t->mode = LitU8();
    t->optionAffichage = LitU8();
    if (VersionLecture >= kVersionTonaliteNommee) {
        if (!ReadString(t->nom, sizeof t->nom))
            SignaleDonneesEpuisees();
        // Pairs are stored just for degrees whose alteration is 6, so two such degrees add 8
        // bytes. WriteTonalite must apply the same test, or what follows the key is read out of
        // step.
        for (int d = 0; d < 7; d++)
            if (t->alterations[d] == kAlterationPerso) {
                t->perso[d].valeur = LitI16();
                t->perso[d].complement = (int16_t)LitU16();
            }
        SauteOctets(kOctetsReservesTonalite);
    }
    return 1;
}

int32_t WriteTonalite(const Tonalite *t)
{
    WriteBlock(t->alterations, 7);
    WriteCar(t->degreTonique);
    WriteCar(t->alterationTonique);
    WriteCar((uint8_t)t->mode);
    WriteCar((uint8_t)t->optionAffichage);
    // Older versions end after the display option, without the name and custom values.
    if (VersionEcriture >= kVersionTonaliteNommee) {
        // The name may fill its field with no closing zero, so the copy has one byte more.
        char nom[sizeof t->nom + 1];
        memcpy(nom, t->nom, sizeof t->nom);
        nom[sizeof t->nom] = 0;
        WriteString(nom);
        for (int d = 0; d < 7; d++)
            if (t->alterations[d] == kAlterationPerso) {
                WriteShort((uint16_t)t->perso[d].valeur);
                WriteShort((uint16_t)t->perso[d].complement);
            }
        WriteZeros(kOctetsReservesTonalite);
    }
    return 1;
}
