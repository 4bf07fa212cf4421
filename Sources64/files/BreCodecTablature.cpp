// Tablature record codec over the current file. String and row counts from
// a file are bounded by the record's room: the entries beyond it are read
// and dropped so that the block stays in step, and by the bytes left.
#include "BreCodecTablature.h"

#include "BreCodecsTextes.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "ColorManager.h"
#include "Portees.h"
#include "TablaturePortee.h"

#include <string.h>

// Reads and writes tablature records field by field, the version tests deciding which fields the
// stream holds. The body reader runs the string, harmonica and accordion readers in stream order,
// so a byte too many or too few in one of them shifts all that follows. The readers offered to
// other files fill a local copy and assign it only if the data did not run out, which leaves the
// caller's record whole after a failure. The writers mirror the same order, so a change to one
// side needs the same change on the other.
enum {
    kV0203 = 0x0203,
    kV0301 = 0x0301,
    kV0322 = 0x0322,
    kV0610 = 0x0610,
    kV0750 = 0x0750,
    kV0800 = 0x0800,
    kV0920 = 0x0920,
    kV9630 = 0x9630,
    kV9810 = 0x9810,
    kV9901 = 0x9901,
    kModelePersonnalise = -1,
    kTailleParDefaut = 12,
    kNbReservesTablature = 13
};

// ---------------------------------------------------------------------------
// Small helpers

static void LitChaine(char *champ, int32_t taille)
{
    // A string that cannot be read marks the data as ended, which makes the outer reader drop its
    // whole copy.
    if (!ReadString(champ, taille))
        SignaleDonneesEpuisees();
}

static int32_t Borne(int32_t v, int32_t max) { return v < 0 ? 0 : (v > max ? max : v); }

// A size of the first style: a u16 before 0x9901, then a float truncated
// toward zero; 0 (or what is no size) is 12.
static int16_t LitTaille(void)
{
    int32_t taille;
    if (VersionLecture >= kV9901) {
        const uint32_t bits = LitU32();
        float f;
        memcpy(&f, &bits, sizeof f);
        // The range is tested before the cast because converting a float outside the integer's
        // range is undefined. NaN fails both comparisons and gives 0. So 11.9 gives 11, while 0.5
        // and 40000 give 0 and end as 12.
        taille = (f >= 1.0f && f < 32768.0f) ? (int32_t)f : 0;
    } else {
        taille = (int16_t)LitU16();
    }
    return (int16_t)(taille == 0 ? kTailleParDefaut : taille);
}

static void EcritTaille(int16_t taille)
{
    if (VersionEcriture >= kV9901)
        WriteFloat((float)taille);
    else
        WriteShort((uint16_t)taille);
}

int32_t ReadTroisOctets(uint8_t octets[3])
{
    // The bytes go through a local array so that data ending at the second one leaves the caller's
    // three untouched. The result is 1 even then; DonneesEpuisees() tells the difference.
    uint8_t lus[3];
    for (uint8_t &o : lus)
        o = (uint8_t)LitU8();
    if (!DonneesEpuisees())
        memcpy(octets, lus, sizeof lus);
    return 1;
}

int32_t WriteTroisOctets(const uint8_t octets[3])
{
    for (int i = 0; i < 3; i++)
        WriteCar(octets[i]);
    return 1;
}

// ---------------------------------------------------------------------------
// Harmonica block

static void LitHarmonica(HarmonicaTablature *h)
{
    h->modele = LitI16();
    h->valeur1 = (uint16_t)LitU16();
    h->valeur2 = LitI16();
    h->valeur3 = (uint8_t)LitU8();
    // Bits 0 to 5 hold options 3, 4, 2, 0, 1 and then dernier: 0x09 sets options[3] and
    // options[0]. WriteTablatureHarmonica packs them in the same order.
    const int32_t drapeaux = LitU8();
    h->options[3] = drapeaux & 1;
    h->options[4] = (drapeaux >> 1) & 1;
    h->options[2] = (drapeaux >> 2) & 1;
    h->options[0] = (drapeaux >> 3) & 1;
    h->options[1] = (drapeaux >> 4) & 1;
    h->dernier = (drapeaux >> 5) & 1;
    h->options[5] = (uint8_t)LitU8();
    h->options[6] = (uint8_t)LitU8();
    // The block ends here unless the model is -1. The name, the model values and the holes then
    // keep what the record held before, and the writer stops at the same point.
    if (h->modele != kModelePersonnalise)
        return;
    LitChaine(h->nomModele, sizeof h->nomModele);
    // The stream order of the model values is 1, 3, 2, 0, with value 3 present only from 0x9630.
    h->valeursModele[1] = (uint8_t)LitU8();
    if (VersionLecture >= kV9630)
        h->valeursModele[3] = (uint8_t)LitU8();
    h->valeursModele[2] = (uint8_t)LitU8();
    h->valeursModele[0] = (uint8_t)LitU8();
    int32_t utilises = 0;
    for (int i = 0; i < kNbTrousHarmonica; i++) {
        h->trous[0][i] = (uint8_t)LitU8();
        h->trous[1][i] = (uint8_t)LitU8();
        SauteOctets(2);
        if (VersionLecture >= kV0750) {
            h->trous[2][i] = (uint8_t)LitU8();
            h->trous[3][i] = (uint8_t)LitU8();
            SauteOctets(2);
        }
        if (VersionLecture >= kV9630)
            for (auto &rangee : h->rangees)
                rangee[i] = (uint8_t)LitU8();
        // A hole counts as used when at least one of its four values is not zero; the total serves
        // the check after the loop.
        if (h->trous[0][i] || h->trous[1][i] || h->trous[2][i] || h->trous[3][i])
            utilises++;
    }
    // Some files hold the hole count in the third value instead of the first.
    if (h->valeursModele[2] == utilises && h->valeursModele[0] != utilises) {
        // With 4 holes used, a first value of 0 and a third of 4 become 4 and 0. When the first
        // value already equals the count, nothing moves.
        h->valeursModele[2] = h->valeursModele[0];
        h->valeursModele[0] = (uint8_t)utilises;
    }
}

void ReadTablatureHarmonica(TablaturePortee *tablature)
{
    // Starts from the current block, since LitHarmonica leaves some fields unread depending on the
    // model and the version.
    HarmonicaTablature h = tablature->harmonica;
    LitHarmonica(&h);
    if (!DonneesEpuisees())
        tablature->harmonica = h;
}

void WriteTablatureHarmonica(const TablaturePortee *tablature)
{
    const HarmonicaTablature *h = &tablature->harmonica;
    WriteShort((uint16_t)h->modele);
    WriteShort(h->valeur1);
    WriteShort((uint16_t)h->valeur2);
    WriteCar(h->valeur3);
    // The masks keep each option to its own bit: an unmasked value of 2 would set its neighbour's.
    WriteCar((h->options[3] & 1) | (h->options[4] & 1) << 1 | (h->options[2] & 1) << 2 | (h->options[0] & 1) << 3 |
             (h->options[1] & 1) << 4 | (h->dernier & 1) << 5);
    WriteCar(h->options[5]);
    WriteCar(h->options[6]);
    if (h->modele != kModelePersonnalise)
        return;
    WriteChaineChamp(h->nomModele, sizeof h->nomModele);
    WriteCar(h->valeursModele[1]);
    if (VersionEcriture >= kV9630)
        WriteCar(h->valeursModele[3]);
    WriteCar(h->valeursModele[2]);
    WriteCar(h->valeursModele[0]);
    for (int i = 0; i < kNbTrousHarmonica; i++) {
        WriteCar(h->trous[0][i]);
        WriteCar(h->trous[1][i]);
        WriteZeros(2);
        WriteCar(h->trous[2][i]);
        WriteCar(h->trous[3][i]);
        WriteZeros(2);
        if (VersionEcriture >= kV9630)
            for (const auto &rangee : h->rangees)
                WriteCar(rangee[i]);
    }
}

// ---------------------------------------------------------------------------
// Accordion block

static void LitAccordeon(AccordeonTablature *a)
{
    a->valeurSignee = LitI16();
    // The stored bit is the inverse of the field: a byte of 0 gives octet2 = 1. EcritAccordeon
    // inverts it back.
    a->octet2 = (LitU8() & 1) ? 0 : 1;
    if (VersionLecture >= kV9810) {
        a->octet3 = (uint8_t)LitU8();
        a->valeur32 = LitI32();
    } else {
        // Files before 0x9810 lack these two fields, so fixed values replace whatever the caller's
        // record held.
        a->octet3 = 1;
        a->valeur32 = -1;
    }
    a->octet1 = (uint8_t)LitU8();
    a->valeur16 = (uint16_t)LitU16();
    LitChaine(a->NomFr, sizeof a->NomFr);
    LitChaine(a->NomGb, sizeof a->NomGb);
    LitChaine(a->Comment, sizeof a->Comment);
    LitChaine(a->LibPousse, sizeof a->LibPousse);
    LitChaine(a->LibTire, sizeof a->LibTire);
    LitChaine(a->LibMainGauche, sizeof a->LibMainGauche);
    a->BaseNum = (uint16_t)LitU16();
    // The counts stay in locals because the loops need the file's numbers, while the record takes
    // the bounded ones at the end.
    const int32_t droite = LitU16();
    const int32_t gauche = LitU16();
    for (char *nom : a->NomRangee)
        LitChaine(nom, sizeof a->NomRangee[0]);
    // Rows beyond the record's three are read and dropped; a count the data
    // cannot hold marks them ended.
    if (DonneesEpuisees() || !NombreTientDansFichier((int64_t)droite * kNbLignesMainDroite, 4))
        return;
    // The surplus rows come at the end of each line, not of the table: with 5 rows, r = 3 and r =
    // 4 must be consumed before the next line starts.
    for (int ligne = 0; ligne < kNbLignesMainDroite; ligne++)
        for (int32_t r = 0; r < droite && !DonneesEpuisees(); r++) {
            // A button takes 16 bits in the file but only its low byte is kept, so 0xFFFF becomes
            // 0xFF.
            const uint8_t pousse = (uint8_t)LitU16();
            const uint8_t tire = (uint8_t)LitU16();
            if (r < kNbRangeesAccordeon) {
                a->mainDroite[ligne][r][0] = pousse;
                a->mainDroite[ligne][r][1] = tire;
            }
        }
    // Here 4 is the least size of a button, four empty strings of one byte each; for the right
    // hand it was two 16-bit values.
    if (DonneesEpuisees() || !NombreTientDansFichier((int64_t)gauche * kNbLignesMainGauche, 4))
        return;
    for (int ligne = 0; ligne < kNbLignesMainGauche; ligne++)
        for (int32_t r = 0; r < gauche && !DonneesEpuisees(); r++) {
            BoutonMainGauche b;
            memset(&b, 0, sizeof b);
            LitChaine(b.nomPousse, sizeof b.nomPousse);
            LitChaine(b.accordPousse, sizeof b.accordPousse);
            LitChaine(b.nomTire, sizeof b.nomTire);
            LitChaine(b.accordTire, sizeof b.accordTire);
            if (r < kNbRangeesAccordeon)
                a->mainGauche[ligne][r] = b;
        }
    // A file count of 5 is held as 3, the number of rows really stored, so a later write announces
    // only those.
    a->NbRangeesMainDroite = (int16_t)Borne(droite, kNbRangeesAccordeon);
    a->NbRangeesMainGauche = (int16_t)Borne(gauche, kNbRangeesAccordeon);
}

static void EcritAccordeon(const AccordeonTablature *a)
{
    WriteShort((uint16_t)a->valeurSignee);
    WriteCar(a->octet2 ? 0 : 1);
    if (VersionEcriture >= kV9810) {
        WriteCar(a->octet3);
        WriteLong(a->valeur32);
    }
    WriteCar(a->octet1);
    WriteShort(a->valeur16);
    WriteChaineChamp(a->NomFr, sizeof a->NomFr);
    WriteChaineChamp(a->NomGb, sizeof a->NomGb);
    WriteChaineChamp(a->Comment, sizeof a->Comment);
    WriteChaineChamp(a->LibPousse, sizeof a->LibPousse);
    WriteChaineChamp(a->LibTire, sizeof a->LibTire);
    WriteChaineChamp(a->LibMainGauche, sizeof a->LibMainGauche);
    WriteShort(a->BaseNum);
    // The bounded counts are both written and used by the loops, so the announced rows match the
    // rows that follow and stay inside the arrays.
    const int32_t droite = Borne(a->NbRangeesMainDroite, kNbRangeesAccordeon);
    const int32_t gauche = Borne(a->NbRangeesMainGauche, kNbRangeesAccordeon);
    WriteShort((uint16_t)droite);
    WriteShort((uint16_t)gauche);
    for (const char *nom : a->NomRangee)
        WriteChaineChamp(nom, sizeof a->NomRangee[0]);
    for (int ligne = 0; ligne < kNbLignesMainDroite; ligne++)
        for (int32_t r = 0; r < droite; r++) {
            // The int8_t cast extends the sign: a held 0xFF goes out as 0xFFFF, and the reader's
            // low byte gives 0xFF again.
            WriteShort((int8_t)a->mainDroite[ligne][r][0]);
            WriteShort((int8_t)a->mainDroite[ligne][r][1]);
        }
    for (int ligne = 0; ligne < kNbLignesMainGauche; ligne++)
        for (int32_t r = 0; r < gauche; r++) {
            const BoutonMainGauche &b = a->mainGauche[ligne][r];
            WriteChaineChamp(b.nomPousse, sizeof b.nomPousse);
            WriteChaineChamp(b.accordPousse, sizeof b.accordPousse);
            WriteChaineChamp(b.nomTire, sizeof b.nomTire);
            WriteChaineChamp(b.accordTire, sizeof b.accordTire);
        }
}

static void EcritDrapeauAccordeon(const TablaturePortee *t)
{
    // Family codes from kFamilleAccordeon upward get the block. LitCorps reads one only after a
    // flag of exactly 1, so the flag and the block must go together.
    if (t->famille >= kFamilleAccordeon) {
        WriteCar(1);
        EcritAccordeon(&t->accordeon);
    } else {
        WriteCar(0);
    }
}

int32_t WriteTablatureAccordeon(Handle tablature)
{
    // The handle is dereferenced without a test, so the caller must pass one that is not null.
    EcritDrapeauAccordeon((const TablaturePortee *)*tablature);
    return 1;
}

// ---------------------------------------------------------------------------
// Body

static void LitCordes(TablaturePortee *t)
{
    const int32_t n = LitI16();
    // A negative count gives 0 strings: the loops do not run and nbCordes becomes 0.
    const int32_t gardees = Borne(n, kNbCordesTablature);
    // A string takes three 16-bit values from 0x0610, hence 6 bytes, and a single one before,
    // hence 2.
    if (!NombreTientDansFichier(n < 0 ? 0 : n, VersionLecture >= kV0610 ? 6 : 2))
        return;
    if (VersionLecture >= kV0610) {
        for (int32_t i = 0; i < n; i++) {
            CordeTablature c;
            c.reglage = (uint16_t)LitU16();
            c.hauteur = (uint16_t)LitU16();
            c.decalage = (uint16_t)LitU16();
            if (i < gardees)
                t->cordes[i] = c;
        }
    } else {
        // Older files store one reglage ahead of the list for all strings, and it is consumed even
        // when the count is 0. The offset they lack becomes 0.
        const uint16_t reglage = (uint16_t)LitU16();
        for (int32_t i = 0; i < n; i++) {
            const uint16_t hauteur = (uint16_t)LitU16();
            if (i < gardees)
                t->cordes[i] = {hauteur, reglage, 0};
        }
    }
    t->nbCordes = (int16_t)gardees;
}

static void LitCorps(TablaturePortee *t)
{
    LitCordes(t);
    if (VersionLecture >= kV0610) {
        t->octetAffichage = (uint8_t)LitU8();
        t->modeNotation = LitU8();
    } else {
        t->octetAffichage = 0;
        t->modeNotation = 0;
    }
    for (uint16_t &v : t->valeurs)
        v = (uint16_t)LitU16();
    t->valeurs2[1] = (uint16_t)LitU16();
    t->styles[0].taille = LitTaille();
    // This byte is read and dropped to stay in step; EcritCorps writes a 0 in its place.
    LitU8();
    t->styles[0].face = (int16_t)LitU8();
    t->octetValeurs = (uint8_t)LitU8();
    if (VersionLecture >= kV0203) {
        // Two colour entries follow each other: the first goes to the record's colour, the second
        // to the first style.
        const int32_t entree = LitU8();
        t->couleur.utilise = 1;
        CvtIndexEnRGB(entree, &t->couleur.couleur);
        CvtIndexEnRGB(LitU8(), &t->styles[0].couleur);
    }
    t->options = (uint8_t)LitU8();
    if (VersionLecture < kV0301) {
        // These 4 bytes take the place of the spacing, capo and header flags of later files, which
        // also add up to 2 + 1 + 1.
        SauteOctets(4);
    } else {
        t->espacement = (uint16_t)LitU16();
        t->capo = (uint16_t)LitU8();
        const int32_t entete = LitU8();
        t->enteteNoms = entete & 1;
        // Bit 1 is stored inverted, so a header byte of 0 means enteteTab = 1.
        t->enteteTab = (entete & 2) ? 0 : 1;
    }
    t->valeurs2[0] = (uint16_t)LitU16();
    if (VersionLecture >= kV0322)
        LitHarmonica(&t->harmonica);
    // The version test must come first: it keeps LitU8() from taking a byte that older files do
    // not have.
    if (VersionLecture >= kV0750 && LitU8() == 1)
        LitAccordeon(&t->accordeon);
    if (VersionLecture >= kV0800)
        t->affichage[1] = (uint8_t)LitU8();
    if (VersionLecture >= kV0322) {
        const int32_t bits = LitU8();
        t->affichage[3] = bits & 1;
        // Bits 1 and 2 are inverted but bit 0 is not: a byte of 1 sets affichage 3, 0 and 2
        // together.
        t->affichage[0] = (bits & 2) ? 0 : 1;
        t->affichage[2] = (bits & 4) ? 0 : 1;
        t->affichage[4] = (uint8_t)LitU8();
        t->affichage[5] = (uint8_t)LitU8();
        t->affichage[6] = (uint8_t)LitU8();
        t->partage = (uint8_t)LitU8();
        SauteOctets(6);
        t->affichage[7] = (uint8_t)LitU8();
        t->affichage[8] = (uint8_t)LitU8();
        RGBColor couleur;
        couleur.red = (uint16_t)LitU16();
        couleur.green = (uint16_t)LitU16();
        couleur.blue = (uint16_t)LitU16();
        // The full colour is consumed from 0x0322 on but used only from 0x9630; between them the
        // palette entry read earlier stays.
        if (VersionLecture >= kV9630)
            t->styles[0].couleur = couleur;
        SauteOctets(kNbReservesTablature);
    }
    if (VersionLecture >= kV9630) {
        t->styles[0].police = ReadPoliceNommee(t->styles[0].police);
        ReadFontStyle(&t->styles[2]);
        ReadFontStyle(&t->styles[1]);
    } else {
        // Older files kept one style; the header style took the colour entry.
        t->styles[1] = t->styles[0];
        t->styles[2] = t->styles[0];
        // Below 0x0203 no colour entry was read, so this is still the colour of the caller's
        // record.
        t->styles[2].couleur = t->couleur.couleur;
    }
}

void ReadTablature(TablaturePortee *tablature)
{
    TablaturePortee t = *tablature;
    LitCorps(&t);
    if (!DonneesEpuisees())
        *tablature = t;
}

int32_t ReadTablatureOption(TablaturePortee *tablature)
{
    const int32_t drapeau = LitU8();
    // Between 0x0301 and 0x074F the family and body follow whatever the flag.
    const Boolean corps = drapeau != 0 || (VersionLecture >= kV0301 && VersionLecture < kV0750);
    if (!corps || DonneesEpuisees())
        return drapeau;
    // The family code grew from 16 to 32 bits at 0x0920; the wrong width would shift the whole
    // body by two bytes.
    const int32_t famille = VersionLecture >= kV0920 ? LitI32() : LitI16();
    TablaturePortee t = *tablature;
    t.famille = famille;
    LitCorps(&t);
    if (!DonneesEpuisees())
        *tablature = t;
    return drapeau;
}

static void EcritCorps(const TablaturePortee *t)
{
    // The strings go out in the layout LitCordes expects from 0x0610, three values each, whatever
    // VersionEcriture is.
    const int32_t n = Borne(t->nbCordes, kNbCordesTablature);
    WriteShort((uint16_t)n);
    for (int32_t i = 0; i < n; i++) {
        WriteShort(t->cordes[i].reglage);
        WriteShort(t->cordes[i].hauteur);
        WriteShort(t->cordes[i].decalage);
    }
    WriteCar(t->octetAffichage);
    WriteCar((uint8_t)t->modeNotation);
    for (uint16_t v : t->valeurs)
        WriteShort(v);
    WriteShort(t->valeurs2[1]);
    EcritTaille(t->styles[0].taille);
    WriteCar(0);
    WriteCar(t->styles[0].face & 0xFF);
    WriteCar(t->octetValeurs);
    // Only the index of a near palette colour is stored, so the colour read back may differ from
    // the one held.
    WriteCar((uint8_t)CvtRGBEnIndexProche(&t->couleur.couleur));
    WriteCar(0); // the first style's colour travels in full below
    WriteCar(t->options);
    WriteShort(t->espacement);
    WriteCar((uint8_t)t->capo);
    WriteCar((t->enteteNoms & 1) | (t->enteteTab ? 0 : 2));
    WriteShort(t->valeurs2[0]);
    WriteTablatureHarmonica(t);
    EcritDrapeauAccordeon(t);
    WriteCar(t->affichage[1]);
    WriteCar((t->affichage[3] & 1) | (t->affichage[0] ? 0 : 2) | (t->affichage[2] ? 0 : 4));
    WriteCar(t->affichage[4]);
    WriteCar(t->affichage[5]);
    WriteCar(t->affichage[6]);
    WriteCar(t->partage);
    WriteZeros(6);
    WriteCar(t->affichage[7]);
    WriteCar(t->affichage[8]);
    WriteRGB(&t->styles[0].couleur);
    WriteZeros(kNbReservesTablature);
    // Below 0x9630 the body stops before the fonts, and LitCorps then derives the other two styles
    // from the first.
    if (VersionEcriture >= kV9630) {
        // The first style's font as a style stores it: number and name.
        WriteShort((uint16_t)t->styles[0].police);
        WriteNomPolice(t->styles[0].police);
        WriteFontStyle(&t->styles[2]);
        WriteFontStyle(&t->styles[1]);
    }
}

void WriteTablature(Handle tablature)
{
    const TablaturePortee *t = (const TablaturePortee *)*tablature;
    WriteCar(1);
    // ReadTablatureOption takes a family code of this width from 0x0920 on.
    WriteLong(t->famille);
    EcritCorps(t);
}

int32_t WriteTablatureOption(Handle tablature, Boolean ecrit)
{
    // A null handle counts as no record even when ecrit is set, which keeps WriteTablature from
    // dereferencing it.
    if (ecrit && tablature)
        WriteTablature(tablature);
    else
        WriteCar(0);
    return 1;
}

int32_t WriteTablatureDePortee(PorteeHdl portee)
{
    return WriteTablatureOption((*portee)->tablature, (*portee)->tablature != nullptr);
}
