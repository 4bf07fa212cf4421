// The chord grid of a score: its bars and cells, their upkeep when bars
// change, renaming and transposition of their chords, the 'GRIL' clipboard
// block and the automatic filling from the notes. The filling walks every
// staff once: one cursor per staff moves forward with the cells.
#include "BREGRILL.h"
#include "BreBandeauGrille.h"

#include "ArithmetiqueMesures.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "BreDocument.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "BreNomsNotes.h"
#include "BrePartitionNatif.h"
#include "BrePlayKit.h"
#include "BreScrap.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "Portees.h"
#include "TonalitesCles.h"
#include "TypesPortees.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <strings.h>
#include <utility>
#include <vector>

namespace {

const OSType kTagGrille = TELO_FOURCC('T', '1', '9', '3');
const OSType kTagCopieGrille = TELO_FOURCC('d', 'g', 'a', '1');
const OSType kTagScrapGrilleEcrit = TELO_FOURCC('T', '1', '9', '4');
const OSType kTagScrapGrilleLu = TELO_FOURCC('T', '1', '9', '5');
const OSType kTagCurseurs = TELO_FOURCC('T', '1', '9', '6');

// Semitones of the letters C .. B above C.
const int16_t kDemiTonsLettres[7] = {0, 2, 4, 5, 7, 9, 11};

MesureGrille *Mesures(PartitionHdl partition)
{
    return partition && (*partition)->grilleAccords ? (MesureGrille *)*(*partition)->grilleAccords : nullptr;
}

int16_t NbMesures(PartitionHdl partition) { return Mesures(partition) ? (*partition)->nbMesuresGrille : 0; }

void InitMesure(MesureGrille *m)
{
    memset(m, 0, sizeof *m);
    m->nbCellules = 1;
    for (DefAccord &c : m->cellules)
        InitCelluleGrille(&c);
}

int16_t NbCellules(const MesureGrille *m)
{
    return m->nbCellules < 1 ? 1 : m->nbCellules > kNbMaxCellulesGrille ? (int16_t)kNbMaxCellulesGrille : m->nbCellules;
}

// The pitch class of a chord's root, -1 without one.
int16_t ClasseRacine(const DefAccord *d)
{
    if (d->Majeure < 0 || d->Majeure > 6)
        return -1;
    int16_t c = kDemiTonsLettres[d->Majeure];
    if (d->Alteration == 1)
        c++;
    else if (d->Alteration == 3)
        c--;
    return c;
}

// Where a slash bass starts in a chord name: the first "/" followed by a
// character above "9" ("/9" is a ninth, not a bass); null when none.
char *ChercheBasse(char *nom, size_t taille)
{
    for (size_t k = 0; k + 1 < taille && nom[k]; k++)
        if (nom[k] == '/' && (unsigned char)nom[k + 1] > '9')
            return nom + k;
    return nullptr;
}

void CopieNom(char *dst, size_t taille, const char *src)
{
    snprintf(dst, taille, "%s", src);
}

// The chord playback follows an edit of the grid.
void RafraichitLectureGrille(PartitionHdl partition) { RafraichitLectureAccordeons(partition); }

} // namespace

// ---------------------------------------------------------------- cells

void InitCelluleGrille(DefAccord *c)
{
    CopieNom(c->nom, sizeof c->nom, "...");
    c->Majeure = -1;
    c->Alteration = 2;
    c->Tierce = 0;
    c->Septieme = kToneAbsent;
    c->Cinquieme = 0;
    c->Neuvieme = kToneAbsent;
    c->Octave = 4;
    c->Renversement = 0;
}

Boolean CompareCellulesGrille(const DefAccord *a, const DefAccord *b)
{
    return strncmp(a->nom, b->nom, sizeof a->nom) == 0 && a->Majeure == b->Majeure &&
           a->Alteration == b->Alteration && a->Tierce == b->Tierce && a->Septieme == b->Septieme &&
           a->Cinquieme == b->Cinquieme && a->Neuvieme == b->Neuvieme && a->Exotique == b->Exotique &&
           a->Octave == b->Octave && a->Renversement == b->Renversement;
}

MesureGrille *GetMesureGrille(PartitionHdl partition, int16_t b)
{
    MesureGrille *m = Mesures(partition);
    return m && b >= 0 && b < (*partition)->nbMesuresGrille ? m + b : nullptr;
}

void GetTempsCelluleGrille(uint32_t debut, int32_t duree, int16_t c, int16_t i, uint32_t *s, uint32_t *longueur)
{
    const int32_t part = c > 0 && duree > 0 ? duree / c : 0;
    *s = debut + (uint32_t)(i * part);
    *longueur = (uint32_t)part;
}

// ----------------------------------------------------------------- bars

void RafraichitBandeauGrille(PartitionHdl partition)
{
    if (!partition || !(*partition)->grilleAJour)
        return;
    (*partition)->grilleAJour = 0;
    // The band shows the cells filled anew at its next drawing.
    if (SDoc *doc = DocumentPane((*partition)->document))
        InvalideBandeauGrille(doc);
}

void InitMesureGrille(PartitionHdl partition, int16_t b)
{
    MesureGrille *m = GetMesureGrille(partition, b);
    if (m)
        InitMesure(m);
}

Boolean SetNbMesuresGrille(PartitionHdl partition, int16_t n)
{
    if (!partition || n < 0)
        return false;
    Handle h = (*partition)->grilleAccords;
    const int16_t avant = h ? (*partition)->nbMesuresGrille : 0;
    if (h && avant == n)
        return true;
    if (!h) {
        h = NewHandleMemClear((Size)n * (Size)sizeof(MesureGrille), kTagGrille);
        if (!h)
            return false;
        (*partition)->grilleAccords = h;
        (*partition)->nbMesuresGrille = 0;
    } else {
        RetailleHandle(h, (Size)n * (Size)sizeof(MesureGrille));
        if (GetTailleHandle(h) != (Size)n * (Size)sizeof(MesureGrille))
            return false;
    }
    (*partition)->nbMesuresGrille = n;
    for (int16_t b = avant; b < n; b++)
        InitMesureGrille(partition, b);
    return true;
}

void InsereMesuresGrille(PartitionHdl partition, int16_t b, int16_t n)
{
    if (!partition || b < 0 || n < 1)
        return;
    const int16_t avant = NbMesures(partition);
    const int32_t total = (b > avant ? b : avant) + (int32_t)n;
    if (total > INT16_MAX || !SetNbMesuresGrille(partition, (int16_t)total))
        return;
    MesureGrille *m = Mesures(partition);
    if (b < avant)
        memmove(m + b + n, m + b, (size_t)(avant - b) * sizeof *m);
    for (int16_t k = b; k < b + n; k++)
        InitMesure(m + k);
    RafraichitBandeauGrille(partition);
    RafraichitLectureGrille(partition);
}

void SupprimeMesuresGrille(PartitionHdl partition, int16_t b, int16_t n)
{
    const int16_t avant = NbMesures(partition);
    if (b < 0 || n < 1 || b >= avant)
        return;
    if (b + n >= avant) {
        SetNbMesuresGrille(partition, b);
    } else {
        MesureGrille *m = Mesures(partition);
        memmove(m + b, m + b + n, (size_t)(avant - b - n) * sizeof *m);
        SetNbMesuresGrille(partition, (int16_t)(avant - n));
    }
    RafraichitBandeauGrille(partition);
    RafraichitLectureGrille(partition);
}

void SupprimeMesuresGrilleEntre(PartitionHdl partition, int16_t a, int16_t n)
{
    if (a >= 0 && n > 1)
        SupprimeMesuresGrille(partition, (int16_t)(a + 1), (int16_t)(n - 1));
}

void InitMesuresGrille(PartitionHdl partition, int16_t premiere, int16_t derniere)
{
    for (int16_t b = premiere < 0 ? 0 : premiere; b <= derniere && b < NbMesures(partition); b++)
        InitMesureGrille(partition, b);
    RafraichitBandeauGrille(partition);
    RafraichitLectureGrille(partition);
}

void SetNbCellulesGrille(PartitionHdl partition, int16_t n)
{
    if (n < 1 || n > kNbMaxCellulesGrille)
        return;
    for (int16_t b = 0; b < NbMesures(partition); b++) {
        MesureGrille *m = GetMesureGrille(partition, b);
        const int16_t avant = NbCellules(m);
        for (int16_t k = avant; k < n; k++)
            m->cellules[k] = m->cellules[avant - 1];
        m->nbCellules = (int8_t)n;
    }
    RafraichitBandeauGrille(partition);
}

void FixeCellulesGrille(PartitionHdl partition, Boolean fixe)
{
    for (int16_t b = 0; b < NbMesures(partition); b++) {
        MesureGrille *m = GetMesureGrille(partition, b);
        if (!fixe) {
            InitMesure(m);
            continue;
        }
        for (int16_t k = 0; k < NbCellules(m); k++)
            m->cellules[k].Exotique = 1;
    }
    RafraichitBandeauGrille(partition);
}

void CheckGrilleAccord(SDoc *doc)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    for (int16_t b = 0; b < NbMesures(partition); b++) {
        const int8_t c = GetMesureGrille(partition, b)->nbCellules;
        if (c < 1 || c > kNbMaxCellulesGrille)
            Collapse("CheckGrilleAccord");
    }
}

int32_t DerniereMesureGrilleFixee(PartitionHdl partition)
{
    for (int16_t b = (int16_t)(NbMesures(partition) - 1); b >= 0; b--) {
        const MesureGrille *m = GetMesureGrille(partition, b);
        for (int16_t k = 0; k < NbCellules(m); k++)
            if (m->cellules[k].Exotique)
                return b;
    }
    return 0;
}

Handle DupliqueGrille(PartitionHdl partition)
{
    return partition && (*partition)->grilleAccords ? HandToHandMem((*partition)->grilleAccords, kTagCopieGrille)
                                                    : nullptr;
}

void EffaceGrille(PartitionHdl partition)
{
    if (!partition)
        return;
    (*partition)->grilleAccords = nullptr;
    (*partition)->nbMesuresGrille = 0;
}

void LibereGrille(PartitionHdl partition)
{
    if (!partition)
        return;
    DisposeHandleMem((*partition)->grilleAccords);
    EffaceGrille(partition);
}

// ---------------------------------------------------- names, transposing

void RenommeAccordsGrille(PartitionHdl partition, Boolean gardeBasse)
{
    if (!partition || !SetNbMesuresGrille(partition, (*partition)->nbMesures))
        return;
    const uint32_t format = (*partition)->formatNomsAccords;
    for (int16_t b = 0; b < NbMesures(partition); b++) {
        Tonalite tonalite;
        GetTonalitePartition(partition, b, &tonalite);
        MesureGrille *m = GetMesureGrille(partition, b);
        for (int16_t k = 0; k < NbCellules(m); k++) {
            DefAccord *c = &m->cellules[k];
            if (!c->Exotique)
                continue;
            char basse[sizeof c->nom] = "";
            const char *b0 = gardeBasse ? ChercheBasse(c->nom, sizeof c->nom) : nullptr;
            if (b0)
                snprintf(basse, sizeof basse, "%.*s", (int)(sizeof c->nom - (size_t)(b0 - c->nom)), b0);
            char nom[kTailleMaxNomAccord];
            c->Exotique = 0;
            FormateNomAccord(c, format, &tonalite, nom);
            c->Exotique = 1;
            // A name formatted with a bass of its own (an inversion onto a
            // slash bass) does not take the typed one a second time.
            if (basse[0] && !ChercheBasse(nom, sizeof nom)) {
                const size_t l = strlen(nom);
                snprintf(nom + l, sizeof nom - l, "%s", basse);
            }
            // Names longer than the cell holds are cut.
            nom[sizeof c->nom - 1] = 0;
            memcpy(c->nom, nom, sizeof c->nom);
        }
    }
}

void RenommeNotesGrille(PartitionHdl partition)
{
    // The grid keeps the bars the file gave it (none, often): the first
    // filling sizes it to the score.
    if (!partition || ((*partition)->formatNomsAccords & kFormatDegre))
        return;
    for (int16_t b = 0; b < NbMesures(partition); b++) {
        MesureGrille *m = GetMesureGrille(partition, b);
        for (int16_t k = 0; k < NbCellules(m); k++) {
            DefAccord *c = &m->cellules[k];
            if (!c->Exotique || c->Majeure < 0 || c->Majeure > 6)
                continue;
            char lettre[kTailleNomLettre];
            GetNomLettre(lettre, c->Majeure);
            const size_t l = strlen(lettre);
            if (l == 0 || strncasecmp(c->nom, lettre, l) == 0)
                continue;
            char nom[sizeof c->nom + 1];
            memcpy(nom, c->nom, sizeof c->nom);
            nom[sizeof c->nom] = 0;
            const char *reste = nom;
            if (LitLettreNote(&reste) < 0)
                continue; // no root token to replace
            snprintf(c->nom, sizeof c->nom, "%s%s", lettre, reste);
        }
    }
}

int16_t TransposeAccordGrille(const Tonalite *tonalite, DefAccord *def, int16_t demiTons)
{
    const int16_t racine = ClasseRacine(def);
    if (racine < 0)
        return 0;
    int32_t classe = racine + demiTons;
    if (classe >= 12)
        def->Octave++;
    else if (classe < 0)
        def->Octave--;
    classe = ((classe % 12) + 12) % 12;
    int16_t lettre;
    uint8_t alteration;
    EpelleHauteurTonalite((int16_t)classe, tonalite, &lettre, &alteration);
    def->Majeure = (int8_t)lettre;
    def->Alteration = alteration;
    char *basse = ChercheBasse(def->nom, sizeof def->nom);
    if (basse) {
        uint8_t altBasse = 2;
        int16_t lus = 0;
        const int16_t hauteur = CvtNomNoteEnPitch(basse + 1, &altBasse, &lus);
        if (hauteur >= 0) {
            const int16_t nouvelle = (int16_t)((((hauteur % 12) + demiTons) % 12 + 12) % 12);
            EpelleHauteurTonalite(nouvelle, tonalite, &lettre, &alteration);
            char nomLettre[kTailleNomLettre];
            GetNomLettre(nomLettre, lettre);
            const size_t place = sizeof def->nom - (size_t)(basse + 1 - def->nom);
            snprintf(basse + 1, place, "%s%s", nomLettre, alteration == 1 ? "#" : alteration == 3 ? "b" : "");
        }
    }
    return 1;
}

void TransposeGrille(PartitionHdl partition, int16_t premiere, int16_t derniere, int16_t demiTons,
                     const Tonalite *tonalite)
{
    if (!partition)
        return;
    int16_t fin = (int16_t)((NbMesures(partition) < (*partition)->nbMesures ? NbMesures(partition)
                                                                             : (*partition)->nbMesures) -
                            1);
    if (premiere < 0)
        premiere = 0;
    if (derniere > fin)
        derniere = fin;
    if (derniere < premiere)
        return;
    Tonalite cle;
    if (tonalite)
        cle = *tonalite;
    else
        GetTonalitePartition(partition, premiere, &cle);
    for (int16_t b = premiere; b <= derniere; b++) {
        MesureGrille *m = GetMesureGrille(partition, b);
        for (int16_t k = 0; k < NbCellules(m); k++)
            TransposeAccordGrille(&cle, &m->cellules[k], demiTons);
    }
    RenommeAccordsGrille(partition, true);
    RafraichitBandeauGrille(partition);
}

// ------------------------------------------------------------ clipboard

void CopieGrille(PartitionHdl partition, int16_t premiere, int16_t derniere)
{
    const int16_t n = NbMesures(partition);
    if (n == 0 || premiere < 0)
        return;
    if (derniere > n - 1)
        derniere = (int16_t)(n - 1);
    if (derniere < premiere)
        return;
    // The block always says the current format, whatever a save would write.
    const uint16_t version = SetVersionEcriture(kVersionScrapGrille);
    Handle h = OuvreEcritureScrapComptee(kMagicScrapGrille, kTagScrapGrilleEcrit);
    if (h) {
        for (int16_t b = premiere; b <= derniere; b++) {
            const MesureGrille m = *GetMesureGrille(partition, b);
            EcritGrilleAccords(&m);
        }
        FermeEcritureScrapComptee(h, (uint32_t)(derniere - premiere + 1), kTypeScrapGrille);
    }
    SetVersionEcriture(version);
}

Boolean ColleGrille(PartitionHdl partition, int16_t premiere, int16_t derniere)
{
    if (!partition || premiere < 0 || derniere < premiere)
        return false;
    LectureScrapComptee lecture = {};
    const int32_t annonces = OuvreLectureScrapComptee(&lecture, kTypeScrapGrille, kMagicScrapGrille, kTagScrapGrilleLu);
    if (annonces <= 0)
        return false;
    // The bars announced are read as far as the data go: every bar takes at
    // least its count byte.
    std::vector<MesureGrille> bloc;
    for (int32_t i = 0; i < annonces && !DonneesEpuisees(); i++) {
        MesureGrille m;
        InitMesure(&m);
        if (!LitGrilleAccords(&m) || DonneesEpuisees())
            break;
        bloc.push_back(m);
    }
    FermeLectureScrapComptee(&lecture);
    if (bloc.empty() || derniere + 1 > INT16_MAX)
        return false;
    if (NbMesures(partition) < derniere + 1 && !SetNbMesuresGrille(partition, (int16_t)(derniere + 1)))
        return false;
    size_t k = 0;
    for (int16_t b = premiere; b <= derniere; b++) {
        *GetMesureGrille(partition, b) = bloc[k];
        k = (k + 1) % bloc.size();
    }
    RafraichitBandeauGrille(partition);
    RafraichitLectureGrille(partition);
    return true;
}

// -------------------------------------------------------------- filling

namespace {

struct CurseurPortee {
    Boolean compte;
    int16_t transposition; // of the staff's instrument
    int32_t index;
    uint32_t temps;
    const EltPortee *elements; // nothing the filling calls moves or resizes them
    int32_t nbElements;
};

uint32_t AvanceElement(const EltPortee &e) { return (e.drapeaux & kDrapeauAccord) ? 0 : e.duree; }

// The chords already recognised during one filling. Recognition depends
// only on the key, the notes in their order and the previous degree, and
// scores repeat their chords: a cell that hears what an earlier one heard
// takes its answer instead of scoring every template again. The chord's
// spelling in the key (what CvtHauteursEnDefAccord writes) goes with it.
struct Reconnaissance {
    uint32_t cle; // the key, as CleMesures numbers them
    Tonalite tonalite;
    int16_t degreAvant;
    std::vector<int16_t> hauteurs; // the pitches gathered, in order
    int16_t degreApres;
    char nom[sizeof(DefAccord::nom)];
    int16_t resultat[5];
    DefAccord epelle; // the fields CvtHauteursEnDefAccord sets
};

class MemoireReconnaissance {
  public:
    // The chord the notes make (notes: triples ended by a negative pitch),
    // as ReconnaitAccord gives it, spelt into the cell as
    // CvtHauteursEnDefAccord spells it.
    // `cle` numbers the key: two equal numbers are two equal keys.
    void Reconnait(const Tonalite &tonalite, uint32_t cle, uint32_t format, int16_t mode, int32_t manche,
                   const int16_t *notes, int32_t nb, int16_t *degre, int16_t resultat[5], DefAccord *cellule)
    {
        for (const Reconnaissance &r : entrees_) {
            if ((int32_t)r.hauteurs.size() != nb || r.degreAvant != *degre || r.hauteurs[0] != notes[0])
                continue;
            int32_t k = 1;
            while (k < nb && r.hauteurs[(size_t)k] == notes[k * 3])
                k++;
            if (k < nb || (r.cle != cle && memcmp(&r.tonalite, &tonalite, sizeof tonalite) != 0))
                continue;
            *degre = r.degreApres;
            memcpy(cellule->nom, r.nom, sizeof r.nom);
            memcpy(resultat, r.resultat, sizeof r.resultat);
            Epelle(r.epelle, cellule);
            return;
        }
        Reconnaissance r;
        r.cle = cle;
        r.tonalite = tonalite;
        r.degreAvant = *degre;
        r.hauteurs.resize((size_t)nb);
        for (int32_t k = 0; k < nb; k++)
            r.hauteurs[(size_t)k] = notes[k * 3];
        ReconnaitAccord(&tonalite, format, 5, notes, degre, cellule->nom, resultat, mode, false);
        r.degreApres = *degre;
        memcpy(r.nom, cellule->nom, sizeof r.nom);
        memcpy(r.resultat, resultat, sizeof r.resultat);
        CvtHauteursEnDefAccord(manche, &tonalite, resultat, cellule);
        r.epelle = *cellule;
        // The most recent chords are kept.
        if (entrees_.size() >= kNbEntrees)
            entrees_.erase(entrees_.begin());
        entrees_.push_back(std::move(r));
    }

  private:
    static void Epelle(const DefAccord &de, DefAccord *vers)
    {
        vers->Nom = de.Nom;
        vers->Exotique = de.Exotique;
        vers->Majeure = de.Majeure;
        vers->Alteration = de.Alteration;
        vers->Tierce = de.Tierce;
        vers->Cinquieme = de.Cinquieme;
        vers->Septieme = de.Septieme;
        vers->Neuvieme = de.Neuvieme;
    }
    static const size_t kNbEntrees = 32;
    std::vector<Reconnaissance> entrees_;
};

// The key of the score at a bar (GetTonalitePartition), asked again only
// at a bar where some staff's key record changes. Each key read gets a
// number, the one before when it is the same key.
class CleMesures {
  public:
    const Tonalite &Cle(PartitionHdl partition, int16_t mesure, uint32_t *numero)
    {
        if (!lue_ || mesure < debut_ || mesure >= fin_) {
            Tonalite t;
            GetTonalitePartition(partition, mesure, &t);
            if (!lue_ || memcmp(&t, &cle_, sizeof t) != 0)
                numero_++;
            cle_ = t;
            lue_ = true;
            debut_ = mesure;
            fin_ = FinCle(partition, mesure);
        }
        *numero = numero_;
        return cle_;
    }

  private:
    // The first bar after `mesure` at which a staff may read another key.
    static int32_t FinCle(PartitionHdl partition, int16_t mesure)
    {
        int32_t fin = INT16_MAX;
        for (int16_t p = 0; p < (*partition)->nbPortees && fin > mesure + 1; p++) {
            PorteeHdl portee = (*partition)->portees[p];
            if (!portee || (*portee)->type == kPorteeRythme || (*portee)->nbMesuresPortee <= 0)
                continue;
            int32_t f = mesure + 1;
            if (ChercheMesurePorteeCache(portee, mesure) >= 0)
                f = GetFinMesurePortee(portee, mesure);
            if (f <= mesure)
                f = mesure + 1;
            if (f < fin)
                fin = f;
        }
        return fin;
    }
    Boolean lue_ = false;
    uint32_t numero_ = 0;
    int32_t debut_ = 0, fin_ = 0;
    Tonalite cle_;
};

Boolean ChangementCellule(const DefAccord &a, const DefAccord &b)
{
    return a.Majeure != b.Majeure || a.Alteration != b.Alteration || a.Tierce != b.Tierce ||
           a.Septieme != b.Septieme || a.Cinquieme != b.Cinquieme || a.Neuvieme != b.Neuvieme ||
           a.Exotique != b.Exotique || a.Octave != b.Octave || a.Renversement != b.Renversement;
}

} // namespace

Boolean CalculeGrilleAccords(PartitionHdl partition)
{
    if (!partition || !SetNbMesuresGrille(partition, (*partition)->nbMesures))
        return false;
    // Every edit of the document moves the score's generation on: an edit
    // made since the last filling makes the automatic cells stale too.
    const uint32_t generation = (*partition)->generationEdition;
    if ((*partition)->grilleAJour && (*partition)->generationGrille == generation)
        return false;
    (*partition)->grilleAJour = 1;
    (*partition)->generationGrille = generation;
    const int16_t nbPortees = (*partition)->nbPortees;
    if (nbPortees <= 0)
        return false;

    CurseurPortee *curseurs = (CurseurPortee *)NewPtrMemClear((Size)nbPortees * (Size)sizeof(CurseurPortee), kTagCurseurs);
    if (!curseurs) {
        (*partition)->grilleAJour = 0;
        return false;
    }
    for (int16_t p = 0; p < nbPortees; p++) {
        PorteeHdl portee = (*partition)->portees[p];
        // Staves made for playback from the score (accompaniment, rhythm,
        // line staves) repeat what is written: only the written music
        // counts, or the accompaniment would hear its own chords.
        curseurs[p].compte = portee && (*portee)->AnalyseAccords && (*portee)->elements && (*portee)->dependance == 0;
        curseurs[p].transposition = portee ? DecaleHauteurInstrument(partition, portee, 0) : (int16_t)0;
        if (curseurs[p].compte) {
            curseurs[p].elements = (const EltPortee *)*(*portee)->elements;
            curseurs[p].nbElements = (*portee)->nbElements;
        }
    }
    // Each cell hears, staff after staff and in element order, the first
    // kNbMaxNotesCellule notes that sound in it. The notes of a bar are
    // gathered staff by staff into its cells: triples (pitch, fret,
    // string), each cell's list ended by a negative pitch.
    const size_t place = (size_t)(kNbMaxNotesCellule + 1) * 3;
    std::vector<int16_t> notes(place * kNbMaxCellulesGrille, 0);
    int32_t nbNotes[kNbMaxCellulesGrille];
    uint32_t debuts[kNbMaxCellulesGrille], fins[kNbMaxCellulesGrille];
    int16_t precedent[5] = {-1, -1, -1, -1, -1};
    int16_t degre = -1;
    MemoireReconnaissance memoire;
    CleMesures cles;
    Boolean change = false;
    const uint32_t format = (*partition)->formatNomsAccords;
    const int16_t mode = (*partition)->modeReconnaissance;
    const int32_t manche = (*partition)->mancheGrille;

    uint32_t debutMesure = 0;
    for (int16_t b = 0; b < NbMesures(partition); b++) {
        const int32_t duree = GetDureeMesure(partition, b);
        MesureGrille *mesure = GetMesureGrille(partition, b);
        const int16_t c = NbCellules(mesure);
        for (int16_t i = 0; i < c; i++) {
            uint32_t longueur;
            GetTempsCelluleGrille(debutMesure, duree, c, i, &debuts[i], &longueur);
            fins[i] = debuts[i] + longueur;
            // A cell whose chord is typed as it stands hears nothing.
            nbNotes[i] = mesure->cellules[i].Exotique ? kNbMaxNotesCellule : 0;
        }
        const uint32_t finCellules = fins[c - 1];
        for (int16_t p = 0; p < nbPortees; p++) {
            CurseurPortee &cur = curseurs[p];
            if (!cur.compte)
                continue;
            const int32_t n = cur.nbElements;
            const EltPortee *elements = cur.elements;
            int32_t j = cur.index;
            const int32_t debutBarre = j;
            uint32_t t = cur.temps;
            int16_t ouverte = 0;  // the first cell that ends after the walk's time
            int32_t suivant = -1; // the first element that sounds past the cells
            uint32_t tempsSuivant = 0;
            while (t < finCellules && j < n) {
                const EltPortee &el = elements[j];
                const uint32_t fin = t + el.duree;
                if (fin > finCellules && suivant < 0) {
                    suivant = j;
                    tempsSuivant = t;
                }
                // The cells are in time order and the walk's time never goes
                // back: the first cell still open only moves on.
                while (ouverte < c && fins[ouverte] <= t)
                    ouverte++;
                if (el.hauteur >= 0 && ouverte < c) {
                    const int16_t h = (int16_t)(el.hauteur + cur.transposition);
                    // Fret and string stay 0 as the lists were made.
                    if (fin <= fins[ouverte] && debuts[ouverte] < fin) {
                        // Most notes sound in one cell only.
                        if (nbNotes[ouverte] < kNbMaxNotesCellule)
                            notes[place * (size_t)ouverte + (size_t)nbNotes[ouverte]++ * 3] = h;
                    } else {
                        for (int16_t i = ouverte; i < c && debuts[i] < fin; i++)
                            if (nbNotes[i] < kNbMaxNotesCellule)
                                notes[place * (size_t)i + (size_t)nbNotes[i]++ * 3] = h;
                    }
                }
                t += AvanceElement(el);
                j++;
            }
            // Notes that go on into the next bar are found again from the
            // first one of them.
            if (suivant >= 0) {
                cur.index = suivant;
                cur.temps = tempsSuivant;
            } else {
                cur.index = j;
                cur.temps = t;
            }
            // The staves are visited in turn, a bar of each: the next bar's
            // elements of this staff are asked for now, so that they come
            // from memory while the other staves are read. Left to itself
            // the processor fetched them line by line as the walk met them.
            if (j < n) {
                const char *de = (const char *)(elements + j);
                const char *a = (const char *)(elements + (2 * j - debutBarre < n ? 2 * j - debutBarre : n));
                for (; de < a; de += 64)
                    __builtin_prefetch(de);
            }
        }
        for (int16_t i = 0; i < c; i++) {
            DefAccord cellule = mesure->cellules[i];
            const DefAccord avant = cellule;
            if (cellule.Exotique) {
                CvtDefAccordEnHauteurs(&cellule, precedent, false);
                continue;
            }
            const int32_t nb = nbNotes[i];
            if (nb > 0) {
                int16_t *liste = &notes[place * (size_t)i];
                liste[(size_t)nb * 3] = -1;
                uint32_t cle = 0;
                const Tonalite &tonalite = cles.Cle(partition, b, &cle);
                memoire.Reconnait(tonalite, cle, format, mode, manche, liste, nb, &degre, precedent, &cellule);
            } else {
                InitCelluleGrille(&cellule);
                cellule.Exotique = 0;
                cellule.Nom = 0;
                for (int16_t &h : precedent)
                    h = -1;
            }
            if (ChangementCellule(avant, cellule))
                change = true;
            mesure->cellules[i] = cellule;
        }
        debutMesure += (uint32_t)(duree > 0 ? duree : 0);
    }
    DisposePtrMem((Ptr)curseurs);
    if (change)
        (*partition)->porteesGenereesAJour[kAJourAccordeon] = 0;
    return change;
}
