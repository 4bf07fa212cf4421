// Chord diagram, graphic object, percussion line and dynamics codecs over
// the current file. Counts and lengths from the file are bounded by the
// bytes left and by the record's room; every time that old files counted in
// another unit is scaled with wrapping arithmetic, so hostile values cannot
// overflow.
#include "BreCodecsListesPortee.h"

#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreCodecElements.h"
#include "BreCodecsPartition.h"
#include "BreCodecsTextes.h"
#include "BreAccordsGuitare.h"
#include "BreDiagramme.h"
#include "BreManches.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreLois.h"
#include "Memory.h"
#include "Portees.h"
#include "SGRAPHIX.h"
#include "SPICTCNV.h"

#include <stddef.h>
#include <string.h>

enum {
    kV0203 = 0x0203,
    kV0320 = 0x0320,
    kV0511 = 0x0511,
    kV0750 = 0x0750,
    kV0770 = 0x0770,
    kV0800 = 0x0800,
    kV0850 = 0x0850,
    kV0910 = 0x0910,
    kV0920 = 0x0920,
    kV0960 = 0x0960,
    kV0961 = 0x0961,
    kV0963 = 0x0963,
    kV0964 = 0x0964,
    kV9630 = 0x9630,
    kFacteurTicksAnciens = 420,  // old files counted 96 ticks per quarter note
    kFacteurPositionsAnciennes = 32,
    kOctaveParDefaut = 4,
    kDureeMaxDiagramme = 322560, // two whole bars of 4/4
    kDureeDiagramme = 40320,     // a quarter note
    kLargeurMaxDiagramme = 16000,
    kHauteurDiagramme = 52,
    kIdImageAncien = 9999,
    kDecalageIdImage = 10000,
    kNbReservesGraphique = 13,
    kGenreNiveau100 = 23,
    kGenreNiveau0 = 24,
    kPassagesTous = 0x3FFFFFFF,
    kTailleDynamique = 100,
    kCourbe1Defaut = 33,
    kCourbe2Defaut = 66
};

static const OSType kTagDonneesGraphique = TELO_FOURCC('T', '0', 'G', '5');

// x * k with the wrap of 32-bit arithmetic instead of an overflow.
static int32_t MultiplieEnveloppe(int32_t x, int32_t k) { return (int32_t)((uint32_t)x * (uint32_t)k); }
// x + d (d > 0) held at the largest value: an end that wrapped would come
// before its start.
static int32_t AjouteBorne(int32_t x, int32_t d) { return x > INT32_MAX - d ? INT32_MAX : x + d; }

// A native string into a fixed field, from Mac Roman in files before UTF-8.
static void LitChaineTexte(char *texte, int32_t taille)
{
    if (!ReadString(texte, taille)) {
        SignaleDonneesEpuisees();
        return;
    }
    if (VersionLecture < kV0920 && texte[0])
        MacRomanVersUTF8(texte, taille);
}

// The anchor rectangle the three anchored records share: stored in the
// order start, top, end, bottom, held as start, end, top, bottom.
template <typename R> static void LitRectangle(R *r)
{
    r->debut = LitI32();
    r->haut = LitI32();
    r->fin = LitI32();
    r->bas = LitI32();
}

template <typename R> static void EcritRectangle(const R *r)
{
    WriteLong(r->debut);
    WriteLong(r->haut);
    WriteLong(r->fin);
    WriteLong(r->bas);
}

// ---------------------------------------------------------------------------
// Chord diagrams

static void LitDefAccordFichier(DefAccord *def)
{
    if (VersionLecture >= kV0920) {
        // The neck reader may hand the piano's id back as the default
        // neck; a piano diagram keeps it, or it would reload as a grid.
        const int32_t stocke = LitI32();
        def->Nom = LitSuiteManche(stocke);
        if (stocke == kManchePiano)
            def->Nom = kManchePiano;
    }
    else if (VersionLecture >= kV0511)
        def->Nom = LitI16();
    def->Majeure = (int8_t)LitU8();
    def->Alteration = (uint8_t)LitU8();
    def->Tierce = (int16_t)LitI8();
    def->Septieme = (int16_t)LitI8();
    def->Cinquieme = (int16_t)LitI8();
    def->Neuvieme = (int16_t)LitI8();
    const int32_t v = LitU8();
    def->Exotique = v & 1;
    def->Renversement = (int16_t)(v >> 1);
    def->Octave = (int16_t)LitU8();
    if (def->Octave < 1)
        def->Octave = kOctaveParDefaut;
    if (!ReadString(def->nom, sizeof def->nom))
        SignaleDonneesEpuisees();
}

static void EcritDefAccordFichier(const DefAccord *def)
{
    EcritManche(def->Nom);
    WriteCar((uint8_t)def->Majeure);
    WriteCar(def->Alteration);
    WriteCar((uint8_t)def->Tierce);
    WriteCar((uint8_t)def->Septieme);
    WriteCar((uint8_t)def->Cinquieme);
    WriteCar((uint8_t)def->Neuvieme);
    WriteCar(((def->Renversement << 1) | (def->Exotique & 1)) & 0xFF);
    WriteCar((uint8_t)def->Octave);
    WriteChaineChamp(def->nom, sizeof def->nom);
}

// The fingering: six string marks, the base fret and the fingers; a count
// beyond the record's five fingers keeps the first five and skips the rest.
static void LitDoigte(DiagrammeAccord *d)
{
    LitOctets(d->stringMarks, kNbCordesDiagramme);
    d->position = (int8_t)LitU8();
    const int32_t n = LitU8();
    if (!NombreTientDansFichier(n, 3))
        return;
    const int32_t gardes = n < kNbDoigtsDiagramme ? n : kNbDoigtsDiagramme;
    for (int32_t i = 0; i < gardes; i++) {
        d->fingers[i].fret = (int8_t)LitU8();
        d->fingers[i].fromString = (int8_t)LitU8();
        d->fingers[i].toString = (int8_t)LitU8();
    }
    SauteOctets((int64_t)(n - gardes) * 3);
    d->fingerCount = (int8_t)gardes;
}

// Keeps an end within reach of its start and a bottom below its top.
static void CorrigeEtendueDiagramme(DiagrammeAccord *d)
{
    const int64_t duree = (int64_t)d->fin - d->debut;
    if (!d->absolu) {
        if (duree < 0 || duree > kDureeMaxDiagramme)
            d->fin = AjouteBorne(d->debut, kDureeDiagramme);
    } else if (duree < 0 || duree > kLargeurMaxDiagramme) {
        d->fin = AjouteBorne(d->debut, kLargeurMaxDiagramme);
    }
    if (d->bas < d->haut)
        d->bas = AjouteBorne(d->haut, kHauteurDiagramme);
}

int32_t ReadAccordPortee(DiagrammeAccord *diagramme)
{
    DiagrammeAccord d;
    memset(&d, 0, sizeof d);
    LitDefAccordFichier(&d.def);
    LitRectangle(&d);
    if (VersionLecture >= kV0800) {
        d.decalageGauche = (int16_t)LitI16();
        d.decalageDroite = (int16_t)LitI16();
    }
    d.reserve = (uint16_t)LitU16();
    d.afficheNom = (uint8_t)LitU8();
    if (VersionLecture >= kV0203) {
        d.couleurGrille = (uint16_t)LitU8();
        d.couleurPoints = (uint16_t)LitU8();
        d.couleurTexte = (uint16_t)LitU8();
        d.absolu = LitU8() != 0 ? 1 : 0;
    }
    if (VersionLecture >= kV0750)
        d.id = LitU32();
    // Older files leave the fingering to the chord dictionary.
    if (VersionLecture >= kV0920) {
        LitDoigte(&d);
    } else {
        Handle dictionnaire = *GetDictionnaireAccords();
        int16_t transposition = 0;
        const int32_t i = ChercheDoigteAccord(dictionnaire, &d.def, &transposition, false);
        if (const AccordGuitare *a = GetAccordGuitare(dictionnaire, i)) {
            memcpy(d.stringMarks, a->stringMarks, sizeof d.stringMarks);
            d.position = a->position;
            d.fingerCount = a->fingerCount;
            memcpy(d.fingers, a->fingers, sizeof d.fingers);
            d.transposition = transposition;
        }
    }
    if (!d.absolu && VersionLecture < kV0320) {
        d.debut = MultiplieEnveloppe(d.debut, kFacteurTicksAnciens);
        d.fin = MultiplieEnveloppe(d.fin, kFacteurTicksAnciens);
    } else if (d.absolu && VersionLecture < kV0511) {
        d.debut = MultiplieEnveloppe(d.debut, kFacteurPositionsAnciennes);
        d.fin = MultiplieEnveloppe(d.fin, kFacteurPositionsAnciennes);
    }
    CorrigeEtendueDiagramme(&d);
    if (!DonneesEpuisees())
        *diagramme = d;
    return 1;
}

int32_t WriteAccordPortee(const DiagrammeAccord *d)
{
    EcritDefAccordFichier(&d->def);
    EcritRectangle(d);
    WriteShort((uint16_t)d->decalageGauche);
    WriteShort((uint16_t)d->decalageDroite);
    WriteShort(d->reserve);
    WriteCar(d->afficheNom);
    WriteCar(d->couleurGrille & 0xFF);
    WriteCar(d->couleurPoints & 0xFF);
    WriteCar(d->couleurTexte & 0xFF);
    WriteCar(d->absolu);
    WriteLong((int32_t)d->id);
    WriteBlock(d->stringMarks, kNbCordesDiagramme);
    WriteCar((uint8_t)d->position);
    const int32_t n = d->fingerCount < 0 ? 0 : (d->fingerCount > kNbDoigtsDiagramme ? (int32_t)kNbDoigtsDiagramme : (int32_t)d->fingerCount);
    WriteCar((uint8_t)n);
    for (int32_t i = 0; i < n; i++) {
        WriteCar((uint8_t)d->fingers[i].fret);
        WriteCar((uint8_t)d->fingers[i].fromString);
        WriteCar((uint8_t)d->fingers[i].toString);
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Graphic objects

// The object's data: a new handle, or none when the length is 0 or memory
// runs out (the bytes are then skipped so that the block stays in step).
static Handle LitDonneesGraphique(void)
{
    const uint32_t n = LitU32();
    if (n == 0 || DonneesEpuisees())
        return nullptr;
    const int32_t avant = GetPos();
    Boolean memoire = false;
    Handle h = LitDonneesHandle(n, kTagDonneesGraphique, nullptr, 0, &memoire);
    if (!h && memoire)
        SauteOctets((int64_t)n - (GetPos() - avant));
    return h;
}

int32_t ReadObjetGraphique(ObjetGraphique *objet)
{
    ObjetGraphique o;
    memset(&o, 0, sizeof o);
    if (VersionLecture >= kV0203) {
        o.effaceFond = (uint8_t)LitU8();
        o.genre = LitU8();
        o.donnees = LitDonneesGraphique();
        if (o.genre == kGenreGraphiquePict && o.donnees && VersionLecture < kV0964)
            ConvertPictureFromOldFormat(o.donnees);
    } else {
        char ignore[255];
        if (!ReadString(ignore, sizeof ignore))
            SignaleDonneesEpuisees();
    }
    const uint16_t idImage = (uint16_t)LitU16();
    o.idImage = (int16_t)(VersionLecture < kV0910 && idImage <= kIdImageAncien ? idImage + (int32_t)kDecalageIdImage : (int32_t)idImage);
    LitRectangle(&o);
    if (VersionLecture >= kV0800) {
        o.decalageDebut = (int16_t)LitI16();
        o.decalageFin = (int16_t)LitI16();
    }
    if (VersionLecture >= kV0203) {
        o.couleur = (int16_t)LitU8();
        o.ancreX = (uint8_t)LitU8();
        if (!o.ancreX && VersionLecture < kV0320) {
            o.debut = MultiplieEnveloppe(o.debut, kFacteurTicksAnciens);
            o.fin = MultiplieEnveloppe(o.fin, kFacteurTicksAnciens);
        } else if (o.ancreX && VersionLecture < kV0511) {
            o.debut = MultiplieEnveloppe(o.debut, kFacteurPositionsAnciennes);
            o.fin = MultiplieEnveloppe(o.fin, kFacteurPositionsAnciennes);
        }
    }
    if (VersionLecture >= kV0910) {
        o.styleTrait = LitI16();
        o.extremites[0] = LitI16();
        o.extremites[1] = LitI16();
        o.epaisseur = (int16_t)LitI16();
        o.decalagesY[0] = (int16_t)LitI16();
        o.decalagesY[1] = (int16_t)LitI16();
        o.longueurCrochet = (int16_t)LitI16();
        o.courbe[0] = (int16_t)LitI16();
        o.courbe[1] = (int16_t)LitI16();
    }
    if (VersionLecture >= kV0960) {
        o.id = LitU32();
        if (VersionLecture >= kV0963 && !ReadStringTexte(o.texte, sizeof o.texte))
            SignaleDonneesEpuisees();
        o.rotation = (int16_t)LitI16();
        o.couche = LitI8();
        SauteOctets(kNbReservesGraphique);
    }
    if (DonneesEpuisees()) {
        DisposeHandleMem(o.donnees);
        return 1;
    }
    *objet = o;
    return 1;
}

int32_t WriteObjetGraphique(const ObjetGraphique *o)
{
    WriteCar(o->effaceFond);
    WriteCar(o->genre & 0xFF);
    const Size n = o->donnees ? GetTailleHandle(o->donnees) : 0;
    WriteLong((int32_t)n);
    if (n > 0)
        WriteBlock(*o->donnees, (int32_t)n);
    WriteShort((uint16_t)o->idImage);
    EcritRectangle(o);
    WriteShort((uint16_t)o->decalageDebut);
    WriteShort((uint16_t)o->decalageFin);
    WriteCar(o->couleur & 0xFF);
    WriteCar(o->ancreX);
    WriteShort((uint16_t)o->styleTrait);
    WriteShort((uint16_t)o->extremites[0]);
    WriteShort((uint16_t)o->extremites[1]);
    WriteShort((uint16_t)o->epaisseur);
    WriteShort((uint16_t)o->decalagesY[0]);
    WriteShort((uint16_t)o->decalagesY[1]);
    WriteShort((uint16_t)o->longueurCrochet);
    WriteShort((uint16_t)o->courbe[0]);
    WriteShort((uint16_t)o->courbe[1]);
    WriteLong((int32_t)o->id);
    if (VersionEcriture >= kV9630)
        WriteChaineChamp(o->texte, sizeof o->texte);
    WriteShort((uint16_t)o->rotation);
    WriteCar(o->couche & 0xFF);
    WriteZeros(kNbReservesGraphique);
    return 1;
}

// ---------------------------------------------------------------------------
// Percussion lines

int32_t ReadLoi(Loi *loi)
{
    Loi l;
    memset(&l, 0, sizeof l);
    LitChaineTexte(l.nom, 255);
    l.tete = (uint16_t)LitU16();
    l.affichageNom = LitI16();
    l.hauteur = (uint16_t)LitU16();
    l.couleur = (uint16_t)LitU16();
    l.instrument = (int16_t)LitI16();
    ReadElementLibre(0, &l.noteModele, nullptr, nullptr);
    ReadParamEffet(nullptr, &l.attributsModele);
    if (VersionLecture >= kV0770) {
        l.instrumentPortee = (uint8_t)LitU8();
        l.toutesOctaves = (uint8_t)LitU8();
        l.relatifTonalite = (uint8_t)LitU8();
        l.testAlteration = (uint8_t)LitU8();
        l.alteration = (uint8_t)LitU8();
    }
    if (VersionLecture >= kV0800) {
        const int32_t drapeaux = LitU8();
        l.cumulative = drapeaux & 1;
        l.drapeau = (drapeaux >> 1) & 1;
        l.testVelocite = (uint8_t)LitU8();
        l.velociteEntree[0] = (int16_t)LitI16();
        l.velociteEntree[1] = (int16_t)LitI16();
        l.velociteSortie[0] = (int16_t)LitI16();
        l.velociteSortie[1] = (int16_t)LitI16();
        l.reference = (uint8_t)LitU8();
        l.relatif = (uint8_t)LitU8();
        // A rule is never both: a relative reference rule would look for
        // its own reference without end.
        if (l.reference)
            l.relatif = 0;
    }
    if (VersionLecture >= kV0850) {
        l.testMarque = (uint8_t)LitU8();
        l.genreMarque = (uint16_t)LitU16();
        l.consommeMarque = (uint8_t)LitU8();
    }
    if (DonneesEpuisees()) {
        LibereMarquesAttributs(&l.attributsModele);
        return 1;
    }
    *loi = l;
    return 1;
}

static const OSType kTagLoiLue = TELO_FOURCC('T', 'l', 'o', 'L');

int32_t ReadLoiPortee(PorteeHdl portee)
{
    Loi *l = (Loi *)NewPtrMemClear(sizeof(Loi), kTagLoiLue);
    if (!l) {
        SignaleDonneesEpuisees();
        return 0;
    }
    const int32_t lu = ReadLoi(l);
    Boolean garde = false;
    if (portee && !DonneesEpuisees()) {
        // The rule read takes the place of a new rule of the staff.
        const int16_t k = AjouteLoi(portee);
        if (k >= 0) {
            Loi *cible = &((Loi *)*(*portee)->lignesPercussion)[k];
            DisposeMarquesModeleLoi(cible);
            *cible = *l;
            cible->porteeJeu = nullptr;
            garde = true;
        }
    }
    if (!garde)
        DisposeMarquesModeleLoi(l);
    DisposePtrMem((Ptr)l);
    return garde ? 1 : (DonneesEpuisees() ? 0 : lu);
}

int32_t WriteLoi(const Loi *l)
{
    WriteChaineChamp(l->nom, sizeof l->nom);
    WriteShort(l->tete);
    WriteShort((uint16_t)l->affichageNom);
    WriteShort(l->hauteur);
    WriteShort(l->couleur);
    WriteShort((uint16_t)l->instrument);
    const EltPortee note = l->noteModele;
    WriteElement(&note, nullptr, 0);
    const AttributsElement attributs = l->attributsModele;
    WriteParamEffet(&attributs);
    WriteCar(l->instrumentPortee);
    WriteCar(l->toutesOctaves);
    WriteCar(l->relatifTonalite);
    WriteCar(l->testAlteration);
    WriteCar(l->alteration);
    WriteCar((l->cumulative ? 1 : 0) | (l->drapeau ? 2 : 0));
    WriteCar(l->testVelocite);
    WriteShort((uint16_t)l->velociteEntree[0]);
    WriteShort((uint16_t)l->velociteEntree[1]);
    WriteShort((uint16_t)l->velociteSortie[0]);
    WriteShort((uint16_t)l->velociteSortie[1]);
    WriteCar(l->reference);
    WriteCar(l->relatif);
    WriteCar(l->testMarque);
    WriteShort(l->genreMarque);
    WriteCar(l->consommeMarque);
    return 1;
}

// ---------------------------------------------------------------------------
// Dynamics

// The mode byte: bit 0 mode 3, bit 3 mode 2, bit 1 mode 0, none of them
// mode 1; bit 2 hidden.
static void LitModeDynamique(DynamiquePortee *d, int32_t octet)
{
    d->visible = (octet & 4) ? 0 : 1;
    if (octet & 1)
        d->mode = 3;
    else if (octet & 8)
        d->mode = 2;
    else if (!(octet & 2))
        d->mode = 1;
    else
        d->mode = 0;
}

static uint8_t OctetModeDynamique(const DynamiquePortee *d)
{
    static const uint8_t kOctets[4] = {2, 0, 8, 1};
    const uint8_t octet = (d->mode >= 0 && d->mode <= 3) ? kOctets[d->mode] : kOctets[1];
    return (uint8_t)(octet | (d->visible ? 0 : 4));
}

int32_t ReadDynamique(DynamiquePortee *dynamique)
{
    DynamiquePortee d;
    memset(&d, 0, sizeof d);
    d.genre = LitI16();
    LitChaineTexte(d.texte, sizeof d.texte);
    ReadFontStyle(&d.style);
    d.joue = (uint8_t)LitU8();
    LitModeDynamique(&d, LitU8());
    const Boolean niveau = d.genre == kGenreNiveau100 || d.genre == kGenreNiveau0;
    if (VersionLecture < kV0961 && niveau)
        d.mode = 0;
    LitRectangle(&d);
    if (VersionLecture >= kV0800) {
        d.decalageGauche = (int16_t)LitI16();
        d.decalageDroite = (int16_t)LitI16();
    }
    d.couleur = (uint16_t)LitU16();
    d.niveau = (int16_t)LitI16();
    d.niveauFin = (int16_t)LitI16();
    d.uniteTemps = LitI32();
    d.affichageTempo = LitI16();
    d.progressif = (uint8_t)LitU8();
    d.optionTempo = (uint8_t)LitU8();
    if (VersionLecture >= kV0850) {
        d.taille = (int16_t)LitI16();
        if (d.taille < 1)
            d.taille = kTailleDynamique;
        d.passages = LitU32();
        d.relatif = (uint8_t)LitU8();
        d.courbe1 = (uint16_t)LitU16();
        d.courbe2 = (uint16_t)LitU16();
    } else {
        if (niveau)
            d.niveau = d.genre == kGenreNiveau100 ? 100 : 0;
        d.passages = kPassagesTous;
        d.taille = kTailleDynamique;
        d.courbe1 = kCourbe1Defaut;
        d.courbe2 = kCourbe2Defaut;
    }
    if (VersionLecture >= kV9630)
        d.angle = (int16_t)LitI16();
    // The format stores the colour number and no own-colour flag: a stored
    // object is drawn in the colour it was saved with.
    d.reserve1 = 1;
    if (!DonneesEpuisees())
        *dynamique = d;
    return 1;
}

int32_t WriteDynamique(const DynamiquePortee *d)
{
    WriteShort((uint16_t)d->genre);
    WriteChaineChamp(d->texte, sizeof d->texte);
    WriteFontStyle(&d->style);
    WriteCar(d->joue);
    WriteCar(OctetModeDynamique(d));
    EcritRectangle(d);
    WriteShort((uint16_t)d->decalageGauche);
    WriteShort((uint16_t)d->decalageDroite);
    WriteShort(d->couleur);
    WriteShort((uint16_t)d->niveau);
    WriteShort((uint16_t)d->niveauFin);
    WriteLong(d->uniteTemps);
    WriteShort((uint16_t)d->affichageTempo);
    WriteCar(d->progressif);
    WriteCar(d->optionTempo);
    WriteShort((uint16_t)d->taille);
    WriteLong((int32_t)d->passages);
    WriteCar(d->relatif);
    WriteShort(d->courbe1);
    WriteShort(d->courbe2);
    if (VersionEcriture >= kV9630)
        WriteShort((uint16_t)d->angle);
    return 1;
}

// Truncation toward zero of a single-precision value into 32 bits; values
// beyond the range stay at its ends.
static int32_t TronqueEntier(float v)
{
    if (!(v == v))
        return 0;
    if (v >= 2147483520.0f)
        return INT32_MAX;
    if (v <= -2147483648.0f)
        return INT32_MIN;
    return (int32_t)v;
}

int32_t ReadDynamiquePortee(PorteeHdl portee, DynamiquePortee *d)
{
    ReadDynamique(d);
    if (VersionLecture < kV0964) {
        // Single precision as the old layout was scaled, but the difference
        // taken in 64 bits and the results held to 32 bits: a damaged
        // record may hold any two values.
        const float k = (float)(*portee)->taillePortee * (1.0f / 72.0f);
        const int32_t haut = TronqueEntier((float)d->haut * k);
        d->bas = TronqueEntier((float)((int64_t)d->bas - d->haut) * k + (float)haut);
        d->haut = haut;
    }
    return 1;
}

void WriteDynamiquePortee(PorteeHdl portee, const DynamiquePortee *dynamique)
{
    DynamiquePortee d = *dynamique;
    const float k = portee ? (float)(*portee)->taillePortee * (1.0f / 72.0f) : 0.0f;
    // Older versions keep positions unscaled by the staff's size; a staff
    // of size 0 has no scale to undo.
    if (VersionEcriture < kV9630 && k > 0.0f) {
        const int32_t haut = TronqueEntier((float)d.haut / k);
        d.bas = TronqueEntier((float)(d.bas - (float)d.haut) / k + (float)haut);
        d.haut = haut;
    }
    WriteDynamique(&d);
}
