// A view's per-staff display settings: capture from a staff, putting them
// back, and their native-file coding. Colours are stored as numbers of the
// standard colour table and, in newer files, again in full.
#include "ReglagesVue.h"

#include "BreCodecsTextes.h"
#include "BreDocumentNatif.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Portees.h"

#include <string.h>

// Carries display settings between a staff, a flat ReglagesVue record and the native file.
// ReglagesVueDepuisPortee and AppliqueReglagesVuePortee are mirror images, so a setting added to
// one belongs in the other under the same pairing. EcritReglagesVue and LitReglagesVue form a
// second pair: the file has no field tags, so order and widths must agree exactly, and a single
// byte of difference shifts everything after it. What the file contains depends on the shared
// VersionEcriture and VersionLecture, which must be set before the call.
enum {
    kVersionOptionsNotation = 0x0960, // ten option bytes instead of four
    kVersionCouleursRGB = 0x9930,     // colours again in full at the end
    kNbReservesNotation = 30,
    // Replaces the marker found in the file, whatever its value.
    kMarqueurApresLecture = -2
};

// Bit layout of the option bytes of items 12 and 15.
enum {
    // Bits 1 and 3 of this byte have no name here: they are written as 0 and ignored on reading.
    kBitDrapeauNotation = 1 << 0,
    kBitLigneParoles = 1 << 2,
    kBitLigneTexte2 = 1 << 4,
    kBitOptionLignes = 1 << 0,
    // Inverted: the bit is set when optionLignes2 is off, so a byte of 0 switches that option on.
    kBitSansOptionLignes2 = 1 << 1
};

// Copies at most the smaller of the two sizes less one byte, then terminates, so neither buffer
// needs to hold a full string: a source of 32 bytes without terminator gives 31 characters in a
// target of 64. taille must be at least 1, because 0 - 1 would wrap to a huge length. Bytes after
// the new terminator keep their former content.
template <size_t N> static void CopieTexte(char (&cible)[N], const char *source, size_t taille)
{
    const size_t n = strnlen(source, (taille < N ? taille : N) - 1);
    memcpy(cible, source, n);
    cible[n] = 0;
}

// Takes a snapshot by value of the staff's settings. The handle must not be null. The record is
// cleared first, so a field that receives nothing here is 0.
void ReglagesVueDepuisPortee(PorteeHdl portee, ReglagesVue *r)
{
    memset(r, 0, sizeof *r);
    // A plain pointer into the handle's block: it stays good only while nothing below moves that
    // block, so no allocating call should be added between here and the end.
    const Portee *p = *portee;
    r->hauteur = p->hauteur;
    r->metrique2 = p->metrique3;
    const DefLigneTexte &l = p->ligneTexte1;
    r->numeroLigne1 = l.numero;
    r->stylesLigne1[0] = l.styleA;
    r->stylesLigne1[1] = l.styleB;
    r->stylesLigne1[2] = l.styleB;
    r->positionLigne1 = l.octet1;
    r->valeurPositionLigne1 = (uint16_t)l.valeur32;
    r->drapeauLigne1 = l.drapeau;
    r->octetLigne1 = l.octet2;
    r->modeLigne1 = (int16_t)l.valeur32;
    r->uniteLigne1 = (uint16_t)l.valeur16;
    r->internesLigne1[0] = l.octet3;
    r->internesLigne1[1] = l.octet4;
    CopieTexte(r->nomCharset, p->nomCharset, sizeof p->nomCharset);
    r->marqueur = p->marqueur;
    CopieTexte(r->nom, p->nom, sizeof p->nom);
    // The block copies take their size from the record, so the staff's array must have the same
    // element type and at least as many elements.
    memcpy(r->positionsNom, p->positionsNom, sizeof r->positionsNom);
    r->styleNom = p->styleNom;
    r->drapeauxNom = p->drapeauxNom;
    CopieTexte(r->nom2, p->nom2, sizeof p->nom2);
    memcpy(r->positionsNom2, p->positionsNom2, sizeof r->positionsNom2);
    r->styleNom2 = p->styleNom2;
    r->drapeauxNom2 = p->drapeauxNom2;
    memcpy(r->octetsNom2, p->octetsNom2, sizeof r->octetsNom2);
    r->modeNom = (int16_t)p->modeNom;
    r->taillePortee = p->taillePortee;
    for (int i = 0; i < kNbCouleursVue; i++) {
        r->couleurs[i].utilise = p->couleurs[i].utilise;
        r->couleurs[i].couleur = p->couleurs[i].couleur;
    }
    r->modeCouleur = p->modeCouleur;
    r->champVoix = p->champVoix;
    memcpy(r->affichageElements, p->affichageElements, sizeof r->affichageElements);
    r->drapeauNotation = p->pauseMesureEntiere;
    r->ligneParolesPresente = p->ligneParolesPresente;
    r->ligneTexte2Presente = p->ligneTexte2Presente;
    memcpy(r->drapeauxNotation, p->drapeauxNotation, sizeof r->drapeauxNotation);
    memcpy(r->couches, p->couchesDessinees, sizeof r->couches);
    r->modeNotation = (int16_t)p->modeAffichageNotes;
    r->compteNotation = p->compteNotation;
    memcpy(r->reglagesNotation, p->reglages3, sizeof r->reglagesNotation);
    memcpy(r->lignes, p->lignes, sizeof r->lignes);
    memcpy(r->reglagesLignes, p->reglagesLignes, sizeof r->reglagesLignes);
    // Single cells of the staff's reglages4 and reglages5 arrays go to named fields;
    // AppliqueReglagesVuePortee must put them back at the same indexes.
    r->reglageLignes = p->reglages4[0];
    r->modeLignes = p->modeLignes;
    r->optionLignes = p->reglages4[1];
    r->optionLignes2 = p->reglages5[3];
    memcpy(r->espacements, p->espacements, sizeof r->espacements);
    r->reglageEspacement = p->reglages5[0];
    const ReglagesNumerosMesures &n = p->numerosMesures;
    r->styleNumeros = (int16_t)n.style;
    r->styleTexteNumeros = n.styleTexte;
    // The signed staff values are held unsigned with the same bits: -1 becomes 65535 here and -1
    // again when applied.
    r->premiereMesure = (uint16_t)n.premiereMesure;
    r->decalageNumeros = (uint16_t)n.decalage;
    r->marquesMesures = n.marquesMesures;
    r->prefixeNumeros = n.prefixe;
    r->intervalleNumeros = (uint16_t)n.intervalle;
    r->numerosEncadres = n.encadre;
    r->numerosApresEntete = n.apresEntete;
    r->drapeauExtraNumeros = n.drapeauExtra;
    r->decalageVerticalNumeros = (uint16_t)n.decalageVertical;
}

// Overwrites the staff's settings with those of the record. It changes the fields only: no redraw
// or recomputation is started here, so that is left to the caller.
void AppliqueReglagesVuePortee(PorteeHdl portee, const ReglagesVue *r)
{
    Portee *p = *portee;
    p->hauteur = r->hauteur;
    p->metrique3 = r->metrique2;
    DefLigneTexte &l = p->ligneTexte1;
    l.numero = r->numeroLigne1;
    l.styleA = r->stylesLigne1[0];
    l.styleB = r->stylesLigne1[1];
    l.octet1 = r->positionLigne1;
    l.valeur32 = r->valeurPositionLigne1;
    l.drapeau = r->drapeauLigne1;
    l.octet2 = r->octetLigne1;
    l.valeur32 = r->modeLigne1;
    l.valeur16 = (int16_t)r->uniteLigne1;
    l.octet3 = r->internesLigne1[0];
    l.octet4 = r->internesLigne1[1];
    CopieTexte(p->nomCharset, r->nomCharset, sizeof r->nomCharset);
    p->marqueur = r->marqueur;
    CopieTexte(p->nom, r->nom, sizeof r->nom);
    memcpy(p->positionsNom, r->positionsNom, sizeof r->positionsNom);
    p->styleNom = r->styleNom;
    p->drapeauxNom = r->drapeauxNom;
    CopieTexte(p->nom2, r->nom2, sizeof r->nom2);
    memcpy(p->positionsNom2, r->positionsNom2, sizeof r->positionsNom2);
    p->styleNom2 = r->styleNom2;
    p->drapeauxNom2 = r->drapeauxNom2;
    memcpy(p->octetsNom2, r->octetsNom2, sizeof r->octetsNom2);
    p->modeNom = r->modeNom;
    p->taillePortee = r->taillePortee;
    // Copied as one block, unlike the capture: the colour entries of the staff must keep the same
    // layout as CouleurChoix.
    memcpy(p->couleurs, r->couleurs, sizeof r->couleurs);
    p->modeCouleur = r->modeCouleur;
    p->champVoix = r->champVoix;
    memcpy(p->affichageElements, r->affichageElements, sizeof r->affichageElements);
    p->pauseMesureEntiere = r->drapeauNotation;
    p->ligneParolesPresente = r->ligneParolesPresente;
    p->ligneTexte2Presente = r->ligneTexte2Presente;
    memcpy(p->drapeauxNotation, r->drapeauxNotation, sizeof r->drapeauxNotation);
    memcpy(p->couchesDessinees, r->couches, sizeof r->couches);
    p->modeAffichageNotes = r->modeNotation;
    p->compteNotation = r->compteNotation;
    memcpy(p->reglages3, r->reglagesNotation, sizeof r->reglagesNotation);
    memcpy(p->lignes, r->lignes, sizeof r->lignes);
    memcpy(p->reglagesLignes, r->reglagesLignes, sizeof r->reglagesLignes);
    // Only the cells that were captured are written; the other cells of reglages4 and reglages5
    // keep the staff's own values.
    p->reglages4[0] = r->reglageLignes;
    p->modeLignes = r->modeLignes;
    p->reglages4[1] = r->optionLignes;
    p->reglages5[3] = r->optionLignes2;
    memcpy(p->espacements, r->espacements, sizeof r->espacements);
    p->reglages5[0] = r->reglageEspacement;
    ReglagesNumerosMesures &n = p->numerosMesures;
    // Widened through int32_t to keep the sign: a style captured as -1 goes back as 0xFFFFFFFF,
    // where a path through uint16_t would give 0x0000FFFF.
    n.style = (uint32_t)(int32_t)r->styleNumeros;
    n.styleTexte = r->styleTexteNumeros;
    n.premiereMesure = (int16_t)r->premiereMesure;
    n.decalage = (int16_t)r->decalageNumeros;
    n.marquesMesures = r->marquesMesures;
    n.prefixe = r->prefixeNumeros;
    n.intervalle = (int16_t)r->intervalleNumeros;
    n.encadre = r->numerosEncadres;
    n.apresEntete = r->numerosApresEntete;
    n.drapeauExtra = r->drapeauExtraNumeros;
    n.decalageVertical = (int16_t)r->decalageVerticalNumeros;
}

// ---------------------------------------------------------------------------
// File form

// A text buffer that may lack its terminator is written cut to its size.
template <size_t N> static void EcritTexte(const char (&texte)[N])
{
    char copie[N];
    CopieTexte(copie, texte, N);
    WriteString(copie);
}

// A failed read returns nothing to the caller; it marks the data as ended, which DonneesEpuisees
// then reports. texteLong selects ReadStringTexte, used for the two staff names; the other texts
// go through ReadString.
static void LitTexte(char *buffer, int32_t taille, Boolean texteLong)
{
    if (!(texteLong ? ReadStringTexte(buffer, taille) : ReadString(buffer, taille)))
        SignaleDonneesEpuisees();
}

static void EcritNom(const char (&nom)[kTailleNomPorteeVue], const uint16_t positions[2], const StyleTexte *style,
                     uint16_t drapeaux)
{
    EcritTexte(nom);
    WriteShort(positions[0]);
    WriteShort(positions[1]);
    WriteFontStyle(style);
    WriteShort(drapeaux);
}

static void LitNom(char (&nom)[kTailleNomPorteeVue], uint16_t positions[2], StyleTexte *style, uint16_t *drapeaux)
{
    LitTexte(nom, sizeof nom, true);
    positions[0] = (uint16_t)LitU16();
    positions[1] = (uint16_t)LitU16();
    ReadFontStyle(style);
    *drapeaux = (uint16_t)LitU16();
    // Comes last because it needs the flags, which the file stores after the name they belong to.
    VerifieTexteAffichable(nom, (int16_t)*drapeaux);
}

// Writes the record in the layout of VersionEcriture. The result is 1 in every case, so write
// errors must be looked for in the file layer.
int32_t EcritReglagesVue(const ReglagesVue *r)
{
    const uint16_t w = VersionEcriture;
    WriteShort(r->hauteur);
    WriteShort(r->metrique2);
    WriteShort((uint16_t)r->numeroLigne1);
    EcritTexte(r->nomLigne1);
    for (const StyleTexte &s : r->stylesLigne1)
        WriteFontStyle(&s);
    WriteCar(r->positionLigne1);
    WriteShort(r->valeurPositionLigne1);
    WriteCar(r->drapeauLigne1);
    WriteCar(r->octetLigne1);
    // Only the low byte is stored, and it is read back unsigned: 0 to 255 survive, while 256 would
    // come back as 0.
    WriteCar((uint8_t)r->modeLigne1);
    WriteShort(r->uniteLigne1);
    EcritTexte(r->nomCharset);
    WriteShort((uint16_t)r->marqueur);
    EcritNom(r->nom, r->positionsNom, &r->styleNom, r->drapeauxNom);
    EcritNom(r->nom2, r->positionsNom2, &r->styleNom2, r->drapeauxNom2);
    WriteCar(r->octetsNom2[0]);
    WriteCar(r->octetsNom2[1]);
    WriteShort((uint16_t)r->modeNom);
    WriteShort(r->taillePortee);
    // Entries 1, 2 and 3 are written as colour numbers, the third a little further on; entry 0 has
    // its real value only in the full colours at the end.
    WriteCouleurIndex(&r->couleurs[1]);
    WriteCouleurIndex(&r->couleurs[2]);
    WriteCar((uint8_t)r->modeCouleur);
    WriteCar(0);
    WriteCouleurIndex(&r->couleurs[3]);
    WriteShort(r->champVoix);
    for (uint8_t o : r->affichageElements)
        WriteCar(o);
    // Any non-zero field sets its bit: drapeauNotation and ligneTexte2Presente without
    // ligneParolesPresente give 1 + 16 = 17.
    WriteCar((r->drapeauNotation ? kBitDrapeauNotation : 0) | (r->ligneParolesPresente ? kBitLigneParoles : 0) |
             (r->ligneTexte2Presente ? kBitLigneTexte2 : 0));
    WriteCar(0);
    for (uint8_t o : r->drapeauxNotation)
        WriteCar(o);
    if (w >= kVersionOptionsNotation) {
        for (uint8_t o : r->couches)
            WriteCar(o);
        // Stored as one byte and read back signed: -1 is written as 255 and returns as -1, so the
        // range kept is -128 to 127.
        WriteCar((uint8_t)r->modeNotation);
        WriteCar(0); // the background colour as a colour number: never used
        WriteZeros(kNbReservesNotation);
    } else {
        // Older readers give every layer the one byte.
        WriteCar(r->couches[0]);
    }
    WriteShort(r->compteNotation);
    // Index 1 goes before index 0; the reader follows the same order.
    WriteCar(r->reglagesNotation[1]);
    WriteCar(r->reglagesNotation[0]);
    WriteBlock(r->lignes, sizeof r->lignes);
    WriteShort(r->reglagesLignes[0]);
    WriteShort(r->reglagesLignes[1]);
    WriteCar(r->reglageLignes);
    WriteCar((uint8_t)r->modeLignes);
    // With optionLignes on and optionLignes2 off the byte is 1 + 2 = 3; with both on it is 1.
    WriteCar((r->optionLignes ? kBitOptionLignes : 0) | (r->optionLignes2 ? 0 : kBitSansOptionLignes2));
    for (uint8_t o : r->espacements)
        WriteCar(o);
    WriteCar(r->reglageEspacement);
    WriteCar((uint8_t)r->styleNumeros);
    WriteFontStyle(&r->styleTexteNumeros);
    WriteShort(r->premiereMesure);
    WriteShort(r->decalageNumeros);
    WriteCar(r->marquesMesures);
    WriteCar(r->prefixeNumeros);
    WriteShort(r->intervalleNumeros);
    WriteCar(r->numerosEncadres);
    WriteCar(r->numerosApresEntete);
    WriteCar(r->drapeauExtraNumeros);
    WriteShort(r->decalageVerticalNumeros);
    // Stays at the very end, so that the layout before it is the same with or without the full
    // colours.
    if (w >= kVersionCouleursRGB)
        for (const CouleurChoix &c : r->couleurs)
            WriteCouleurRGB(&c);
    return 1;
}

// Fills the record from the current file in the order of EcritReglagesVue. The result is 1 even
// when the data ran out, so the caller must ask DonneesEpuisees before it uses the record.
int32_t LitReglagesVue(ReglagesVue *r)
{
    const uint16_t v = VersionLecture;
    memset(r, 0, sizeof *r);
    r->hauteur = (uint16_t)LitU16();
    r->metrique2 = (uint16_t)LitU16();
    r->numeroLigne1 = (int16_t)LitI16();
    LitTexte(r->nomLigne1, sizeof r->nomLigne1, false);
    for (StyleTexte &s : r->stylesLigne1)
        ReadFontStyle(&s);
    r->positionLigne1 = (uint8_t)LitU8();
    r->valeurPositionLigne1 = (uint16_t)LitU16();
    r->drapeauLigne1 = (uint8_t)LitU8();
    r->octetLigne1 = (uint8_t)LitU8();
    r->modeLigne1 = (int16_t)LitU8();
    r->uniteLigne1 = (uint16_t)LitU16();
    // These two are not in the file; they get 1 rather than the 0 left by the memset.
    r->internesLigne1[0] = 1;
    r->internesLigne1[1] = 1;
    LitTexte(r->nomCharset, sizeof r->nomCharset, false);
    // The stored marker is read only to move past it.
    LitU16();
    r->marqueur = kMarqueurApresLecture;
    LitNom(r->nom, r->positionsNom, &r->styleNom, &r->drapeauxNom);
    LitNom(r->nom2, r->positionsNom2, &r->styleNom2, &r->drapeauxNom2);
    r->octetsNom2[0] = (uint8_t)LitU8();
    r->octetsNom2[1] = (uint8_t)LitU8();
    r->modeNom = (int16_t)LitI16();
    r->taillePortee = (uint16_t)LitU16();
    ReadCouleurIndex(&r->couleurs[1]);
    ReadCouleurIndex(&r->couleurs[2]);
    r->modeCouleur = (uint16_t)LitU8();
    // Steps over the filler byte the writer puts between the colour mode and the third colour.
    LitU8();
    ReadCouleurIndex(&r->couleurs[3]);
    r->champVoix = (uint16_t)LitU16();
    for (uint8_t &o : r->affichageElements)
        o = (uint8_t)LitU8();
    const int32_t options = LitU8();
    r->drapeauNotation = (options & kBitDrapeauNotation) ? 1 : 0;
    r->ligneParolesPresente = (options & kBitLigneParoles) ? 1 : 0;
    r->ligneTexte2Presente = (options & kBitLigneTexte2) ? 1 : 0;
    LitU8();
    for (uint8_t &o : r->drapeauxNotation)
        o = (uint8_t)LitU8();
    if (v >= kVersionOptionsNotation) {
        for (uint8_t &o : r->couches)
            o = (uint8_t)LitU8();
        // Files before 0x0960 do not have this byte, and the field then stays 0 from the memset.
        r->modeNotation = (int16_t)LitI8();
        ReadCouleurIndex(&r->couleurs[0]);
        SauteOctets(kNbReservesNotation);
    } else {
        // The older layout has one byte for all the layers: a value of 1 sets every element of
        // couches to 1.
        memset(r->couches, LitU8(), sizeof r->couches);
    }
    r->compteNotation = (uint16_t)LitU16();
    r->reglagesNotation[1] = (uint8_t)LitU8();
    r->reglagesNotation[0] = (uint8_t)LitU8();
    LitOctets(r->lignes, sizeof r->lignes);
    r->reglagesLignes[0] = (uint16_t)LitU16();
    r->reglagesLignes[1] = (uint16_t)LitU16();
    r->reglageLignes = (uint8_t)LitU8();
    r->modeLignes = (uint16_t)LitU8();
    const int32_t lignes = LitU8();
    r->optionLignes = (lignes & kBitOptionLignes) ? 1 : 0;
    // The inverted bit again: a byte of 3 gives optionLignes 1 and optionLignes2 0, a byte of 0
    // gives 0 and 1.
    r->optionLignes2 = (lignes & kBitSansOptionLignes2) ? 0 : 1;
    for (uint8_t &o : r->espacements)
        o = (uint8_t)LitU8();
    r->reglageEspacement = (uint8_t)LitU8();
    r->styleNumeros = (int16_t)LitI8();
    ReadFontStyle(&r->styleTexteNumeros);
    r->premiereMesure = (uint16_t)LitU16();
    r->decalageNumeros = (uint16_t)LitU16();
    r->marquesMesures = (uint8_t)LitU8();
    r->prefixeNumeros = (uint8_t)LitU8();
    r->intervalleNumeros = (uint16_t)LitU16();
    r->numerosEncadres = (uint8_t)LitU8();
    r->numerosApresEntete = (uint8_t)LitU8();
    r->drapeauExtraNumeros = (uint8_t)LitU8();
    r->decalageVerticalNumeros = (uint16_t)LitU16();
    // Read into the same entries as the colour numbers above, entry 0 included, so in these files
    // the full colours have the last word. Older files keep what the numbers gave.
    if (v >= kVersionCouleursRGB)
        for (CouleurChoix &c : r->couleurs)
            ReadCouleurRGB(&c);
    return 1;
}
