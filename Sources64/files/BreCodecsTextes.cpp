// Text style, text item, text frame and colour codings over the current
// file. Readers fill a scratch record and hand it over only when the data
// held it, so a truncated file leaves the caller's record as it was.
#include "BreCodecsTextes.h"

#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "ColorManager.h"
#include "EncodedStrings.h"
#include "FontEquivalence.h"
#include "Memory.h"
#include "RapportPolices.h"
#include "Resources.h"
#include "SingleByteText.h"
#include "TeloStrings.h"
#include "TextesPortee.h"

#include <stdio.h>
#include <string.h>

enum {
    kVersionNomPolice = 0x0512,
    kVersionTailleFlottante = 0x9901,
    kVersionExtraStyle = 0x9961,
    kVersionEmplacementsTexte = 0x0800,
    kVersionLigneTexte = 0x0750,
    kVersionDrapeauParoles = 0x0512,
    kVersionCrochets = 0x0720,
    kVersionTexteUTF8 = 0x0920,
    kVersionEstampille = 0x0940,
    kVersionTempsAnciens = 0x0320,
    kTailleNomPolice = 254,    // str(254)
    kTailleParDefaut = 12,
    kDebutMinimal = -2,
    kFacteurTempsAnciens = 420, // old files counted 96 ticks per quarter note
    kEstampilleAbsente = -2,
    kLigneParoles = 1
};

static const OSType kTagTexteItem = TELO_FOURCC('T', '0', '1', '4');

// ---------------------------------------------------------------------------
// Text style

int16_t ResoutPoliceStockee(int16_t numero, const char *nom)
{
    // The interface's fixed font is a standard number of the font registry,
    // mapped to an installed family on every system: it stands as stored.
    if (numero == kPoliceFixe)
        return numero;
    if (!nom) {
        // Only the number is stored: it stands when this system gives the
        // same number back for the font's name.
        Str255 nomPolice;
        GetFontName(numero, nomPolice);
        int16_t retour = 0;
        GetFNum(nomPolice, &retour);
        return retour == numero ? numero : GetPoliceStandard(0);
    }
    // The classic system fonts have the same numbers everywhere.
    static const int16_t kPolicesFixes[] = {0, 1, 3, 4, 13, 14, 15, 20};
    for (int16_t p : kPolicesFixes)
        if (numero == p)
            return numero;
    int16_t id = 0;
    char choisi[256];
    const int32_t resultat = GetClosestIDFontFromName(nom, &id, choisi);
    if (resultat == 1) {
        char texte[2 * sizeof choisi + 4];
        snprintf(texte, sizeof texte, "%s=>%s", nom, choisi);
        NoteFontSubstituee(texte, kPoliceSubstituee);
    } else if (resultat != 0) {
        NoteFontSubstituee(nom, kPoliceManquante);
    }
    return id;
}

int16_t ReadPoliceNommee(int16_t actuelle)
{
    const int16_t numero = (int16_t)LitU16();
    char nom[kTailleNomPolice];
    if (!ReadString(nom, sizeof nom))
        SignaleDonneesEpuisees();
    return DonneesEpuisees() ? actuelle : ResoutPoliceStockee(numero, nom);
}

void WriteChaineChamp(const char *champ, size_t taille)
{
    char copie[513];
    const size_t n = strnlen(champ, taille < sizeof copie ? taille : sizeof copie - 1);
    memcpy(copie, champ, n);
    copie[n] = 0;
    WriteString(copie);
}

void WriteNomPolice(int16_t police)
{
    Str255 nom;
    GetFontName(police, nom);
    char texte[256];
    memcpy(texte, &nom[1], nom[0]);
    texte[nom[0]] = 0;
    WriteString(texte);
}

// A size stored as a float is truncated toward zero; what does not fit the
// 16-bit field (or is not a number) is no size.
static int16_t TailleDeFlottant(float taille)
{
    return (taille >= 1.0f && taille < 32768.0f) ? (int16_t)taille : 0;
}

int32_t ReadFontStyle(StyleTexte *style)
{
    StyleTexte s;
    memset(&s, 0, sizeof s);
    if (VersionLecture >= kVersionNomPolice)
        s.police = ReadPoliceNommee(0);
    else
        s.police = ResoutPoliceStockee((int16_t)LitU16(), nullptr);
    LitU8();
    s.face = (int16_t)LitU8();
    if (VersionLecture >= kVersionTailleFlottante) {
        const uint32_t bits = LitU32();
        float taille;
        memcpy(&taille, &bits, sizeof taille);
        s.taille = TailleDeFlottant(taille);
    } else {
        s.taille = (int16_t)LitU16();
    }
    if (s.taille == 0)
        s.taille = kTailleParDefaut;
    ReadRGB(&s.couleur);
    if (VersionLecture >= kVersionExtraStyle)
        s.extra = (uint16_t)LitU16();
    if (!DonneesEpuisees())
        *style = s;
    return 1;
}

int32_t WriteFontStyle(const StyleTexte *style)
{
    WriteShort((uint16_t)style->police);
    if (VersionEcriture >= kVersionNomPolice)
        WriteNomPolice(style->police);
    WriteCar(0);
    WriteCar(style->face & 0xFF);
    // A size of 0 means the default size, which every reader takes as 12:
    // store that, so that a document reads back as it was saved.
    const int16_t taille = style->taille != 0 ? style->taille : (int16_t)kTailleParDefaut;
    if (VersionEcriture >= kVersionTailleFlottante)
        WriteFloat((float)taille);
    else
        WriteShort((uint16_t)taille);
    WriteRGB(&style->couleur);
    if (VersionEcriture >= kVersionExtraStyle)
        WriteShort(style->extra);
    return 1;
}

// ---------------------------------------------------------------------------
// Staff text item

// Converts the text of an old file to what the item holds now; returns the
// text to keep (the same block or a new one, the old one then freed) and its
// length in *n.
static char *ConvertitTexteAncien(char *texte, int32_t *n)
{
    if (VersionLecture < kVersionCrochets)
        SubstChars(texte, "[]", "()");
    if (VersionLecture >= kVersionTexteUTF8 || *n == 0)
        return texte;
    // Converted with its terminator, so the result is terminated too.
    int32_t longueur = 0;
    char *utf = MacRomanTextToUTF(texte, 0, *n + 1, &longueur);
    if (!utf || longueur <= 0)
        return texte;
    DisposeEncodedStr(texte);
    const int32_t lus = (int32_t)strnlen(utf, (size_t)longueur);
    // Old texts used the bytes 1 to 8 as private markers.
    for (int32_t i = 0; i < lus; i++)
        if (utf[i] >= 1 && utf[i] <= 8)
            utf[i] = ' ';
    *n = lus;
    return utf;
}

char *ReadTextePortee(TextePortee *item)
{
    TextePortee t;
    memset(&t, 0, sizeof t);
    t.debut = LitI32();
    if (t.debut < kDebutMinimal)
        t.debut = kDebutMinimal;
    t.haut = LitI32();
    t.fin = LitI32();
    if (t.fin < t.debut)
        t.fin = t.debut;
    t.bas = LitI32();
    // A verse row squeezed to nothing: the verse has no row here.
    if (t.haut < 0 && t.bas <= t.haut + 1)
        t.etat = 1;
    if (VersionLecture >= kVersionEmplacementsTexte) {
        t.decalageGauche = (int16_t)LitI16();
        t.decalageDroite = (int16_t)LitI16();
    }
    if (VersionLecture < kVersionTempsAnciens) {
        // Wrapping, so that hostile times cannot overflow.
        t.debut = (int32_t)((uint32_t)t.debut * kFacteurTempsAnciens);
        t.fin = (int32_t)((uint32_t)t.fin * kFacteurTempsAnciens);
    }
    ReadFontStyle(&t.style);
    int32_t n = LitU16();
    if (DonneesEpuisees() || !NombreTientDansFichier(n, 1))
        return nullptr;
    char *texte = (char *)NewEncodedStr(n + 1, kTagTexteItem);
    if (texte) {
        LitOctets(texte, n);
        texte[n] = 0;
    } else {
        SauteOctets(n);
    }
    int32_t drapeauParoles = -1;
    if (VersionLecture >= kVersionLigneTexte) {
        t.ligne = (uint32_t)LitU8();
    } else if (VersionLecture >= kVersionDrapeauParoles) {
        drapeauParoles = LitU8();
        t.ligne = drapeauParoles != 0 ? kLigneParoles : 0;
    }
    if (VersionLecture >= kVersionTexteUTF8)
        t.angle = (int16_t)LitU16();
    t.vue = (uint32_t)(VersionLecture >= kVersionEstampille ? LitI32() : kEstampilleAbsente);
    if (DonneesEpuisees()) {
        if (texte)
            DisposeEncodedStr(texte);
        return nullptr;
    }
    *item = t;
    if (!texte)
        return nullptr;
    if (drapeauParoles == 1 && n > 0)
        SubstChars(texte, "_", "^");
    texte = ConvertitTexteAncien(texte, &n);
    if (VersionLecture >= kVersionTexteUTF8)
        VerifieTexteAffichable(texte, t.angle);
    return texte;
}

int32_t WriteTextePortee(const TextePortee *item)
{
    WriteLong(item->debut);
    WriteLong(item->haut);
    WriteLong(item->fin);
    WriteLong(item->bas);
    WriteShort((uint16_t)item->decalageGauche);
    WriteShort((uint16_t)item->decalageDroite);
    WriteFontStyle(&item->style);
    // The length field holds 16 bits; the text stops at its terminator or
    // at the end of its block.
    size_t n = 0;
    if (item->texte && *item->texte) {
        const Size taille = GetTailleHandle(item->texte);
        n = strnlen(*item->texte, taille > 0 ? (size_t)taille : 0);
    }
    if (n > 0xFFFF)
        n = 0xFFFF;
    WriteShort((uint16_t)n);
    if (n > 0)
        WriteBlock(*item->texte, (int32_t)n);
    WriteCar((uint8_t)item->ligne);
    WriteShort((uint16_t)item->angle);
    WriteLong((int32_t)item->vue);
    return 1;
}

// ---------------------------------------------------------------------------
// Text frame

int32_t LitCadreTexte(EnteteBasDePage *cadre)
{
    EnteteBasDePage c;
    memset(&c, 0, sizeof c);
    c.actif = cadre->actif;
    for (char *texte : c.commandes) {
        if (!ReadStringTexte(texte, kTailleCommandeEntete))
            SignaleDonneesEpuisees();
        texte[kTailleCommandeEntete - 1] = 0;
    }
    for (StyleTexte &style : c.styles)
        ReadFontStyle(&style);
    c.alterne = (uint8_t)LitU8();
    c.pasSurPremierePage = (uint8_t)LitU8();
    const int32_t traits = LitU8();
    c.traitDessus = traits & 1;
    c.traitDessous = (traits >> 1) & 1;
    c.margeVerticale = (int16_t)LitU16();
    c.margeGauche = (int16_t)LitU16();
    c.margeDroite = (int16_t)LitU16();
    if (!DonneesEpuisees())
        *cadre = c;
    return 1;
}

int32_t EcritCadreTexte(const EnteteBasDePage *cadre)
{
    // At most 511 bytes of each command: the last byte of the field is
    // always its terminator.
    for (const char *texte : cadre->commandes)
        WriteChaineChamp(texte, kTailleCommandeEntete - 1);
    for (const StyleTexte &style : cadre->styles)
        WriteFontStyle(&style);
    WriteCar(cadre->alterne);
    WriteCar(cadre->pasSurPremierePage);
    WriteCar((cadre->traitDessus ? 1 : 0) | (cadre->traitDessous ? 2 : 0));
    WriteShort((uint16_t)cadre->margeVerticale);
    WriteShort((uint16_t)cadre->margeGauche);
    WriteShort((uint16_t)cadre->margeDroite);
    return 1;
}

// ---------------------------------------------------------------------------
// Colours

int32_t ReadRGB(RGBColor *rgb)
{
    RGBColor c;
    c.red = (uint16_t)LitU16();
    c.green = (uint16_t)LitU16();
    c.blue = (uint16_t)LitU16();
    if (!DonneesEpuisees())
        *rgb = c;
    return 1;
}

int32_t WriteRGB(const RGBColor *rgb)
{
    WriteShort(rgb->red);
    WriteShort(rgb->green);
    WriteShort(rgb->blue);
    return 1;
}

int32_t ReadCouleurIndex(CouleurChoix *couleur)
{
    const int32_t n = LitU8();
    if (DonneesEpuisees())
        return 1;
    couleur->utilise = n > 0 ? 1 : 0;
    if (n > 0)
        CvtIndexEnRGB(n, &couleur->couleur);
    return 1;
}

int32_t WriteCouleurIndex(const CouleurChoix *couleur)
{
    WriteCar(couleur->utilise ? (uint8_t)CvtRGBEnIndexProche(&couleur->couleur) : 0);
    return 1;
}

int32_t ReadCouleurRGB(CouleurChoix *couleur)
{
    const uint8_t utilise = (uint8_t)LitU8();
    RGBColor rgb = couleur->couleur;
    ReadRGB(&rgb);
    if (DonneesEpuisees())
        return 1;
    // Field by field: the record's padding stays as the caller had it.
    couleur->utilise = utilise;
    couleur->couleur = rgb;
    return 1;
}

int32_t WriteCouleurRGB(const CouleurChoix *couleur)
{
    WriteCar(couleur->utilise);
    WriteRGB(&couleur->couleur);
    return 1;
}

// ---------------------------------------------------------------------------

static Boolean sChargementModele;

void SetChargementModele(Boolean chargement) { sChargementModele = chargement ? 1 : 0; }
Boolean GetChargementModele(void) { return sChargementModele; }
