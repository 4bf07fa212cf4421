// MusicXML attributes: times, keys, clefs and transpositions, applied from
// the bar where they fall; a change inside a bar first splits the bar so
// that it starts a bar of its own.
#include "BreMusicXMLAttributs.h"

#include "ArithmetiqueMesures.h"
#include "BreMusicXMLAlterations.h"
#include "BreMusicXMLListes.h"
#include "BreSignatureDuree.h"
#include "BreXMLArbre.h"
#include "InsertionMesures.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "Portees.h"
#include "Renvois.h"
#include "SINSTRUM.h"

#include <stdio.h>
#include <stdlib.h>
#include <math.h>
#include <string.h>
#include <strings.h>

namespace {

const int32_t kRonde = 161280;
const int32_t kMaxPorteesPartie = 64;

struct DureeType {
    const char *nom;
    int32_t ticks;
};
const DureeType kDureesTypes[] = {{"long", 645120}, {"breve", 322560}, {"whole", 161280}, {"half", 80640},
                                  {"quarter", 40320}, {"eighth", 20160}, {"16th", 10080}, {"32nd", 5040},
                                  {"64th", 2520},     {"128th", 1260},   {"256th", 630}};

const char *Texte(XMLNode *parent, const char *nom)
{
    return XMLGetText(XMLGetChild(parent, nom, 0));
}

// A decimal integer text, or `defaut` when absent or not a number.
int32_t Entier(const char *texte, int32_t defaut)
{
    if (!texte)
        return defaut;
    char *fin = nullptr;
    const long v = strtol(texte, &fin, 10);
    if (fin == texte)
        return defaut;
    return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

int32_t Borne(int32_t v, int32_t bas, int32_t haut) { return v < bas ? bas : v > haut ? haut : v; }

// Step of a note letter (C 0 .. B 6), -1 for anything else.
int16_t DegreLettre(const char *t)
{
    if (!t || !t[0] || t[1])
        return -1;
    static const char kLettres[] = "CDEFGAB";
    const char *p = strchr(kLettres, t[0] & ~0x20);
    return p && t[0] != 0 ? (int16_t)(p - kLettres) : -1;
}

Boolean PrendTonalite(PorteeHdl portee)
{
    return portee && IsPorteeAvecTonalite(portee);
}

// The style bits of the mask at bar b take the values given, on one staff
// or on every staff that takes keys.
void AppliqueStyle(PartitionHdl partition, PorteeHdl portee, int16_t b, uint32_t valeur, uint32_t masque)
{
    if (portee) {
        SetStyleMesurePortee(partition, portee, b, valeur, masque);
        return;
    }
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl q = (*partition)->portees[k];
        if (PrendTonalite(q))
            SetStyleMesurePortee(partition, q, b, valeur, masque);
    }
}

struct Coupure {
    int16_t mesure;
    int16_t numerateur, denominateur;
};

// Bar b keeps its shown numbers and takes the real length of its first
// part; it is marked continued by b + 1, which the numbering skips.
void PoseCoupure(PartitionHdl partition, void *contexte)
{
    const Coupure *c = (const Coupure *)contexte;
    Handle h = (*partition)->tablesMesures[0];
    if (!h || c->mesure + 1 >= (*partition)->nbTablesMesures)
        return;
    EltMesure *t = (EltMesure *)*h;
    t[c->mesure].signature.numerateur = c->numerateur;
    t[c->mesure].signature.denominateur = c->denominateur;
    t[c->mesure].optionsBarre[1] = 1;
    t[c->mesure].numeroCache = 0;
    t[c->mesure].finMesure = 1;
    t[c->mesure + 1].nonComptee = 1;
    RenumeroteMesures(partition);
}

} // namespace

int32_t GetDureeTypeMusicXML(const char *type)
{
    if (type)
        for (const DureeType &d : kDureesTypes)
            if (strcasecmp(type, d.nom) == 0)
                return d.ticks;
    return 1260;
}

void LitChiffrageMusicXML(XMLNode *time, SignatureMesure *s)
{
    if (!s)
        return;
    memset(s, 0, sizeof *s);
    const char *symbole = XMLGetAttribute(time, "symbol");
    if (symbole && (strcasecmp(symbole, "common") == 0 || strcasecmp(symbole, "cut") == 0)) {
        const int16_t v = strcasecmp(symbole, "common") == 0 ? 4 : 2;
        s->numerateur = s->numerateurAffiche = s->denominateur = s->denominateurAffiche = v;
        s->signatureC = 1;
        CalculeGroupementTemps(s->numerateur, s->groupement);
        return;
    }
    const Boolean montre = !(symbole && strcasecmp(symbole, "single-number") == 0);
    int32_t b1 = -1, b2 = -1, d = -1;
    for (int32_t i = 0; time && i < time->nbChildren; i++) {
        XMLNode *e = time->children[i];
        if (!e->text)
            continue;
        if (strcmp(e->name, "beats") == 0) {
            if (b1 >= 0)
                b2 = Entier(e->text, 0);
            else if (strchr(e->text, '+')) {
                int a = 0, b = 0;
                const int n = sscanf(e->text, "%d+%d", &a, &b);
                b1 = n >= 1 ? a : 0;
                if (n == 2)
                    b2 = b;
            } else
                b1 = Entier(e->text, 0);
        } else if (strcmp(e->name, "beat-type") == 0 && d < 0)
            d = Entier(e->text, 0);
    }
    // Numbers beyond what a signature shows are kept within its range; a
    // beat-type of 0 (or one that is no number) reads as a quarter.
    if (b1 >= 0)
        b1 = Borne(b1, 1, 999);
    if (b2 >= 0)
        b2 = Borne(b2, 0, 999);
    const Boolean dConnu = d > 0;
    if (d <= 0)
        d = 4;
    d = Borne(d, 1, 128);
    s->numerateurAffiche = (int16_t)(b1 >= 0 ? b1 : 4);
    s->ajoutNumerateur = (int16_t)(b2 >= 0 ? b2 : 0);
    s->numerateur = (int16_t)(b1 >= 0 ? b1 + (b2 >= 0 ? b2 : 0) : 4);
    s->denominateur = (int16_t)d;
    s->denominateurAffiche = (int16_t)(montre && dConnu ? d : -1);
    s->signatureC = 0;
    CalculeGroupementTemps(s->numerateur, s->groupement);
}

void LitTonaliteMusicXML(XMLNode *key, Tonalite *t)
{
    if (!t)
        return;
    memset(t, 0, sizeof *t);
    if (!key)
        return;
    const char *annule = Texte(key, "cancel");
    const int32_t quintes = Entier(Texte(key, "fifths"), 0);
    const char *mode = Texte(key, "mode");
    int32_t m = 1;
    if (mode && strcasecmp(mode, "minor") == 0)
        m = 0;
    else if (mode && strcasecmp(mode, "major") != 0)
        m = 2;
    // Keys of 1..7 sharps are 1..7, of 1..7 flats 8..14; a mode other than
    // minor takes the tonic of the major key.
    const int16_t numero = quintes >= 1 && quintes <= 7 ? (int16_t)quintes
                           : quintes <= -1 && quintes >= -7 ? (int16_t)(7 - quintes)
                                                            : 0;
    InitTonalite(numero, m == 0 ? 0 : 1, t);
    t->mode = m;
    if (m == 2) {
        strncpy(t->nom, mode, sizeof t->nom - 1);
        t->nom[sizeof t->nom - 1] = 0;
    }
    if (annule)
        t->libre = Entier(annule, 0) != 0;

    // Steps spelt one by one override the computed ones.
    int16_t degre = -1;
    int32_t code = 2, accidentel = 52;
    double alteration = 0;
    Boolean accidentelLu = false, accidentelElement = false;
    auto Range = [&]() {
        if (degre < 0)
            return;
        t->alterations[degre] = (uint8_t)code;
        if (code == 6) {
            t->perso[degre].valeur = accidentelElement ? accidentel : 52;
            t->perso[degre].complement = (int16_t)Borne((int32_t)(alteration * 100), -32768, 32767);
        }
    };
    for (int32_t i = 0; i < key->nbChildren; i++) {
        XMLNode *e = key->children[i];
        if (strcmp(e->name, "key-step") == 0) {
            Range();
            degre = DegreLettre(e->text);
            code = 2;
            alteration = 0;
            accidentelLu = false;
        } else if (strcmp(e->name, "key-alter") == 0 && degre >= 0) {
            alteration = e->text ? strtod(e->text, nullptr) : 0;
            if (alteration != alteration || alteration > 1e6 || alteration < -1e6)
                alteration = 0;
            if (!accidentelLu) {
                const long arrondi = lround(alteration);
                code = arrondi == -2 ? 5 : arrondi == -1 ? 3 : arrondi == 0 ? 0 : arrondi == 1 ? 1 : arrondi == 2 ? 4 : 2;
            }
        } else if (strcmp(e->name, "key-accidental") == 0 && degre >= 0) {
            code = 6;
            accidentel = GetCodeAlterationMusicXML(e->text ? e->text : "");
            accidentelLu = accidentelElement = true;
        }
    }
    Range();
}

Boolean LitCleMusicXML(XMLNode *clef, Boolean interieur, Cle *cle, uint8_t *echelle, int32_t *numeroPortee)
{
    const char *signe = Texte(clef, "sign");
    if (!cle || !signe)
        return false;
    memset(cle, 0, sizeof *cle);
    int32_t ligneReference = 0;
    if (strcasecmp(signe, "G") == 0) {
        cle->genre = 1;
        ligneReference = 2;
    } else if (strcasecmp(signe, "F") == 0) {
        cle->genre = 2;
        ligneReference = 4;
    } else if (strcasecmp(signe, "C") == 0) {
        cle->genre = 3;
        ligneReference = 3;
    } else
        cle->genre = 1;
    const char *ligne = Texte(clef, "line");
    if (ligne && ligneReference > 0)
        cle->reserve[0] = (uint8_t)(int8_t)(Borne(Entier(ligne, ligneReference), 1, 5) - ligneReference);
    cle->reserve[1] = (uint8_t)(int8_t)Borne(Entier(Texte(clef, "clef-octave-change"), 0), -3, 3);
    cle->hauteurReference = CalculeHauteurReferenceCle(cle);
    if (echelle)
        *echelle = interieur ? 75 : 100;
    if (numeroPortee) {
        const int32_t n = XMLGetAttributeInt(clef, "number");
        *numeroPortee = n == kXMLAbsentInt || n < 1 ? 0 : n - 1;
    }
    return true;
}

int16_t CoupeMesureAuTempsMusicXML(PartitionHdl partition, Handle mesures, int32_t temps)
{
    if (!partition || temps < 0)
        return -1;
    const int32_t b32 = GetMesureAuTemps(partition, (uint32_t)temps);
    if (b32 < 0)
        return (int16_t)(b32 < -32768 ? -32768 : b32);
    // A time at or past the end of the score has no bar to change.
    if (b32 >= (*partition)->nbMesures || (uint32_t)temps >= GetDebutMesure(partition, (*partition)->nbMesures))
        return -1;
    const int16_t b = (int16_t)b32;
    const int32_t debut = (int32_t)GetDebutMesure(partition, b);
    if (debut == temps)
        return b;
    const int32_t L = (int32_t)GetDebutMesure(partition, b + 1) - debut;
    const int32_t R = (int32_t)GetDebutMesure(partition, b + 1) - temps;
    if (R <= 0 || R >= L)
        return -1;
    SignatureMesure actuelle, suivante;
    GetSignatureMesure(partition, b, &actuelle);
    GetSignatureMesure(partition, (int16_t)(b + 1), &suivante);
    const uint8_t afficheSuivante = GetAfficheSignatureMesure(partition, (int16_t)(b + 1));
    const Boolean derniere = b + 1 >= (*partition)->nbMesures;

    RecSignature seconde = {};
    CalculeSignatureDuree(R, actuelle.denominateurAffiche, &seconde.bloc);
    const int16_t avant = (*partition)->nbMesures;
    DecaleMesuresPartitionEtVues(partition, (int16_t)(b + 1), 1, true, &seconde);
    if ((*partition)->nbMesures <= avant)
        return -1;
    AppliqueStyle(partition, nullptr, (int16_t)(b + 1), 0, 7);
    SignatureMesure premiere;
    CalculeSignatureDuree(L - R, actuelle.denominateurAffiche, &premiere);
    Coupure c = {b, premiere.numerateur, premiere.denominateur};
    AppliqueAuxVues(partition, PoseCoupure, &c);
    SetLongueurMesureResolution(partition, b, 0);
    SetOptionsMesure(partition, (int16_t)(b + 1), 0);
    if (!derniere) {
        // The bar after the split keeps the signature it had.
        RecSignature ancienne = {};
        ancienne.bloc = suivante;
        ChangeSignatureMesure(partition, (int16_t)(b + 2), &ancienne, afficheSuivante, true);
    }
    if (mesures) {
        const int32_t n = (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML));
        MesureMusicXML *m = (MesureMusicXML *)*mesures;
        Boolean suite = false;
        for (int32_t i = 0; i < n; i++) {
            suite = suite || m[i].indexMesure > b;
            if (suite)
                m[i].indexMesure++;
        }
    }
    MarqueMiseAJourPartition(partition, kMajDebutsMesures);
    ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
    return (int16_t)(b + 1);
}

uint32_t VerifieChangementsMesureMusicXML(PartitionHdl partition, PorteeHdl portee, int16_t b, uint32_t masque)
{
    if (!partition || b < 1)
        return 0;
    uint32_t changes = 0;
    if (masque & 4) {
        SignatureMesure a, s;
        GetSignatureMesure(partition, (int16_t)(b - 1), &a);
        GetSignatureMesure(partition, b, &s);
        if (a.numerateurAffiche != s.numerateurAffiche || a.ajoutNumerateur != s.ajoutNumerateur ||
            a.denominateurAffiche != s.denominateurAffiche || a.signatureC != s.signatureC) {
            changes |= 4;
            SetAfficheSignatureMesure(partition, b, 1);
            SetOptionsMesurePortee(partition, nullptr, b, 4, 4);
        }
    }
    for (int16_t k = 0; k < (*partition)->nbPortees && (masque & 3); k++) {
        PorteeHdl q = (*partition)->portees[k];
        if ((portee && q != portee) || !PrendTonalite(q))
            continue;
        uint32_t ici = 0;
        if (masque & 1) {
            Cle a, c;
            GetClePortee(q, (int16_t)(b - 1), &a);
            GetClePortee(q, b, &c);
            if (!CompareCles(&a, &c))
                ici |= 1;
        }
        if (masque & 2) {
            Tonalite a, t;
            GetTonalitePortee(q, (int16_t)(b - 1), &a);
            GetTonalitePortee(q, b, &t);
            if (!CompareTonalites(&a, &t))
                ici |= 2;
        }
        // A change is marked in the bar record's second word, the one a
        // bar starting a line reads to announce it at the end of the line
        // before; the style word already shows the clef or key drawn here.
        if (ici)
            SetOptionsMesurePortee(partition, q, b, ici, ici);
        changes |= ici;
    }
    return changes;
}

static Boolean sLongueursFixes = false;

void SetLongueursMesuresFixesMusicXML(Boolean fixes) { sLongueursFixes = fixes; }

namespace {

// The bar mark model of the line inside a split bar, the one the clef tool
// places.
enum { kModeleBarreCoupure = 5 };

// A clef or key change inside a bar: the bar is split at the change, as the
// clef tool splits it, and the line between its two parts is the hidden
// bar line of a split bar, so that the bar reads and prints as one bar
// with a small clef inside. The bar holding the change's time, or -1.
int16_t CoupeMesureChangementMusicXML(PartitionHdl partition, Handle mesures, int32_t temps)
{
    const int32_t avant = GetMesureAuTemps(partition, (uint32_t)(temps < 0 ? 0 : temps));
    const Boolean dedans = avant >= 0 && avant < (*partition)->nbMesures &&
                           (int64_t)GetDebutMesure(partition, (int16_t)avant) < (int64_t)temps;
    const int16_t b = CoupeMesureAuTempsMusicXML(partition, mesures, temps);
    if (dedans && b > 0 && (int64_t)GetDebutMesure(partition, b) == (int64_t)temps)
        InsereRenvoi(partition, kModeleBarreCoupure, temps, false);
    return b;
}

} // namespace

void LitAttributsMusicXML(PartitionHdl partition, Handle mesures, const EvenementMesureMusicXML *ev)
{
    if (!partition || !mesures || !ev || !ev->element)
        return;
    const int32_t nbMesures = (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML));
    if (ev->indexMesure < 0 || ev->indexMesure >= nbMesures)
        return;
    const int32_t p = ev->position;
    XMLNode *attributs = ev->element;
    PorteeHdl portees[kMaxPorteesPartie];
    for (int32_t i = 0; i < attributs->nbChildren; i++) {
        XMLNode *e = attributs->children[i];
        // The bar start is read again each time: a split moves the records.
        const int64_t t64 = (int64_t)((MesureMusicXML *)*mesures)[ev->indexMesure].debut + p;
        if (t64 < 0 || t64 > INT32_MAX)
            return;
        const int32_t t = (int32_t)t64;
        if (strcmp(e->name, "key") == 0) {
            const int16_t b = CoupeMesureChangementMusicXML(partition, mesures, t);
            if (b < 0)
                continue;
            Tonalite ton;
            LitTonaliteMusicXML(e, &ton);
            const int32_t n = GetPorteesPartieMusicXML((uint32_t)ev->partie, -1, portees, kMaxPorteesPartie);
            for (int32_t k = 0; k < n && k < kMaxPorteesPartie; k++) {
                if (!PrendTonalite(portees[k]))
                    continue;
                AppliqueStyle(partition, portees[k], b, 2, 2);
                AppliqueTonaliteRecursif(partition, portees[k], b, &ton, 0);
                if (b != 0)
                    VerifieChangementsMesureMusicXML(partition, portees[k], b, 2);
            }
        } else if (strcmp(e->name, "clef") == 0) {
            Cle cle;
            uint8_t echelle = 100;
            int32_t numero = 0;
            if (!LitCleMusicXML(e, p != 0, &cle, &echelle, &numero))
                continue;
            const int16_t b = CoupeMesureChangementMusicXML(partition, mesures, t);
            if (b < 0)
                continue;
            // The clef's size in percent goes in its spare byte, where the
            // clef tool writes the same two values ('K' 75 for a change
            // inside a bar, 'd' 100 at a bar start).
            cle.marqueur = echelle;
            const int32_t n = GetPorteesPartieMusicXML((uint32_t)ev->partie, numero, portees, kMaxPorteesPartie);
            for (int32_t k = 0; k < n && k < kMaxPorteesPartie; k++) {
                if (!PrendTonalite(portees[k]))
                    continue;
                SetTonalitePortee(partition, portees[k], b, &cle, 0);
                AppliqueStyle(partition, portees[k], b, 1, 1);
                if (b != 0)
                    VerifieChangementsMesureMusicXML(partition, portees[k], b, 1);
            }
        } else if (strcmp(e->name, "time") == 0) {
            const int16_t b = CoupeMesureAuTempsMusicXML(partition, mesures, t);
            if (b < 0)
                continue;
            RecSignature nouvelle = {};
            LitChiffrageMusicXML(e, &nouvelle.bloc);
            SignatureMesure actuelle;
            GetSignatureMesure(partition, b, &actuelle);
            const int32_t longueurNouvelle = MulDivArrondi(nouvelle.bloc.numerateur, kRonde, nouvelle.bloc.denominateur);
            const int32_t longueurActuelle =
                actuelle.denominateur > 0 ? MulDivArrondi(actuelle.numerateur, kRonde, actuelle.denominateur) : 0;
            if (longueurNouvelle == longueurActuelle) {
                const uint8_t symbole = nouvelle.bloc.signatureC;
                nouvelle.bloc = actuelle;
                nouvelle.bloc.signatureC = symbole;
            } else if (sLongueursFixes && GetDureeMesure(partition, b) != longueurNouvelle) {
                // The measure pass made this bar as long as its notes (a
                // pickup, a bar the file leaves short or long): it keeps
                // that length and the signature spelled for it.
                continue;
            }
            ChangeSignatureMesure(partition, b, &nouvelle, 1, false);
            AppliqueStyle(partition, nullptr, b, 4, 4);
            if (b != 0)
                VerifieChangementsMesureMusicXML(partition, nullptr, b, 4);
            MarqueMiseAJourPartition(partition, kMajDebutsMesures);
            ExecuteMiseAJourPartition(partition, kMajDebutsMesures);
        } else if (strcmp(e->name, "transpose") == 0) {
            int64_t v = Entier(Texte(e, "chromatic"), 0);
            const char *octaves = Texte(e, "octave-change");
            if (octaves)
                v += 12 * (int64_t)Entier(octaves, 0);
            v = v < -127 ? -127 : v > 127 ? 127 : v;
            const int32_t n = GetPorteesPartieMusicXML((uint32_t)ev->partie, 0, portees, kMaxPorteesPartie);
            for (int32_t k = 0; k < n && k < kMaxPorteesPartie; k++) {
                const int16_t slot = (*portees[k])->indexInstrument;
                if (slot >= 0 && slot < (*partition)->nbInstruments && (*partition)->instruments)
                    (*partition)->instruments[slot].transposition = (int16_t)v;
            }
        }
    }
}
