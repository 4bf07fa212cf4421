// Bar tables: growth, numbering, setters and getters of the bar fields.
// Main thread only.
#include "TablesMesures.h"
#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "Memory.h"

// Keeps a score's bars as an array of EltMesure records in tablesMesures[0], with nbTablesMesures
// as the entry count beside it. Setters reach a bar through MesureExistante, which refuses a bar
// that is not there, or through MesureEtendue, which appends bars up to it; those that touch the
// numbering then renumber. AjouteMesuresTable and SetSignatureMesures pass their change to
// AppliqueAuxVues, so that an installed hook can carry it to the document's views. Layout results
// are read from a separate view table through MesureVue. Record pointers lead into resizable
// handles and must be taken again after any growth.
static const OSType kTagsCopie[4] = {TELO_FOURCC('d', 't', 'm', '1'), TELO_FOURCC('d', 't', 'm', '2'),
                                     TELO_FOURCC('d', 't', 'm', '3'), TELO_FOURCC('d', 't', 'm', '4')};

// Copies all four tables or none: the target is touched only once every copy exists. Its previous
// handles are then overwritten without being disposed, so a target that owns tables must be
// released or emptied first. A source without its first table answers false.
Boolean CopieTablesMesures(PartitionHdl source, PartitionHdl cible)
{
    if (!source || !cible || !(*source)->tablesMesures[0])
        return false;
    Handle copies[4] = {nullptr, nullptr, nullptr, nullptr};
    for (int m = 0; m < 4; m++) {
        Handle t = (*source)->tablesMesures[m];
        // A table the source lacks stays null in the target, which is not a failure.
        if (!t)
            continue;
        copies[m] = HandToHandMem(t, kTagsCopie[m]);
        if (!copies[m]) {
            for (int k = 0; k < m; k++)
                DisposeHandleMem(copies[k]);
            return false;
        }
    }
    for (int m = 0; m < 4; m++)
        (*cible)->tablesMesures[m] = copies[m];
    (*cible)->nbTablesMesures = (*source)->nbTablesMesures;
    return true;
}

// Clears the references without freeing the handles, for tables that now belong to someone else
// or, as in LibereTablesMesures, have just been disposed.
void OublieTablesMesures(PartitionHdl partition)
{
    for (int m = 0; m < 4; m++)
        (*partition)->tablesMesures[m] = nullptr;
    (*partition)->nbTablesMesures = 0;
}

void LibereTablesMesures(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int m = 0; m < 4; m++)
        DisposeHandleMem((*partition)->tablesMesures[m]);
    // Clearing the pointers and the count keeps a later call from reaching the disposed handles.
    OublieTablesMesures(partition);
}

#include "ArithmetiqueMesures.h"
#include "BreRapports.h"
#include "BreMemoire.h"
#include "BrePlayKit.h"
#include "MiseAJourPartition.h"
#include "VuePartition.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

static const OSType kTagTableNotee = TELO_FOURCC('T', '1', '1', '0');

// Spacing limits, thousandths of the natural width.
static const int32_t kEspacementMin = 20;
static const int32_t kEspacementMax = 8000;
static const uint16_t kEspacementNaturel = 1000;
static const int16_t kEspaceEnteteNotesDefaut = 16;

// CheckNbMesures runs while this is at least 1.
static int16_t gCompteurVerif = 1;

// Suspensions nest: two of them take the counter from 1 to -1, and it needs two resumptions before
// CheckNbMesures runs again.
void SuspendVerifMesures(void) { gCompteurVerif--; }
void ReprendVerifMesures(void) { gCompteurVerif++; }
int16_t GetCompteurVerifMesures(void) { return gCompteurVerif; }

// The number of entries that can be read: the stored count, cut to what the handle really holds. A
// count of 10 over a handle with room for 8 records gives 8.
static int32_t NbEntrees(PartitionHdl partition)
{
    Handle t = (*partition)->tablesMesures[0];
    if (!t)
        return 0;
    int32_t n = (*partition)->nbTablesMesures;
    int32_t place = GetTailleHandle(t) / (Size)sizeof(EltMesure);
    return n < place ? n : place;
}

// The pointer is only good until the handle is next resized, so callers fetch it after any growth.
static EltMesure *Table(PartitionHdl partition)
{
    Handle t = (*partition)->tablesMesures[0];
    return t ? (EltMesure *)*t : nullptr;
}

void InitSignatureMesure(SignatureMesure *s, int16_t numerateur, int16_t denominateur)
{
    memset(s, 0, sizeof *s);
    s->numerateur = numerateur;
    s->denominateur = denominateur;
    s->numerateurAffiche = numerateur;
    s->denominateurAffiche = denominateur;
    s->affichage[1] = 1;
    // The grouping has to be computed before signatureC, whose test reads its first element.
    CalculeGroupementTemps(numerateur, s->groupement);
    s->signatureC = numerateur == 4 && denominateur == 4 && (s->groupement[0] & 7) == 7;
}

static void MarqueSiLibre(PartitionHdl partition, uint16_t bits)
{
    MarqueMiseAJourPartition(partition, bits);
}

// The bar a new bar copies: the last, or the first bar of the split bar the
// last one continues.
static int32_t IndexModele(const EltMesure *t, int32_t n)
{
    int32_t i = n - 1;
    // With bars 4 and 5 uncounted, and optionsBarre[1] set on bars 3 and 4, the walk goes from 5
    // to 4 to 3 and stops there because bar 3 is counted.
    while (i > 0 && t[i].nonComptee && t[i - 1].optionsBarre[1])
        i--;
    return i;
}

// Appends n bars to this one table without renumbering and without going through AppliqueAuxVues.
// A null score or n below 1 answers 1 with nothing done; 0 means the bars could not be added.
int32_t AjouteMesuresTableCourante(PartitionHdl partition, int16_t n)
{
    if (!partition || n < 1)
        return 1;
    int32_t ancien = NbEntrees(partition);
    // The count is stored in 16 signed bits, so the table stops at 32767 bars.
    if (ancien + n > 32767)
        return 0;
    Handle t = (*partition)->tablesMesures[0];
    if (!t) {
        // The empty handle is attached before it is resized. Should the resize fail, it stays with
        // the score, and NbEntrees still answers 0 for it.
        t = NewHandleMem(0, kTagTableNotee);
        if (!t)
            return 0;
        (*partition)->tablesMesures[0] = t;
    }
    RetailleHandle(t, (Size)(ancien + n) * (Size)sizeof(EltMesure));
    if (MemError() != noErr)
        return 0;
    // Read after the resize, which may have moved the block.
    EltMesure *table = (EltMesure *)*t;
    EltMesure modele;
    // Starting from zero means that new bars inherit only the spacing and signature copied below,
    // not the restart number, the numbering flags or the bar options of their model.
    memset(&modele, 0, sizeof modele);
    uint32_t debut = 0;
    if (ancien > 0) {
        const EltMesure &m = table[IndexModele(table, ancien)];
        modele.espacement = m.espacement;
        modele.espaceEnteteNotes = m.espaceEnteteNotes;
        modele.espaceFin = m.espaceFin;
        modele.signature = m.signature;
        const SignatureMesure &s = m.signature;
        // New bars take the displayed length, not the real one. After a bar that is really 1/4 but
        // displayed as 4/4, they are 4/4; a displayed 3 with an added 2 gives 5. Without a usable
        // displayed signature, the copied real values stay.
        if (s.numerateurAffiche + s.ajoutNumerateur > 0 && s.denominateurAffiche > 0) {
            modele.signature.numerateur = (int16_t)(s.numerateurAffiche + s.ajoutNumerateur);
            modele.signature.denominateur = s.denominateurAffiche;
        }
        // The start follows the last bar of the table, even when the model is an earlier bar of a
        // split group.
        debut = AjouteTemps(table[ancien - 1].debut, GetDureeEltMesure(&table[ancien - 1]));
    } else {
        modele.espacement = kEspacementNaturel;
        modele.espaceEnteteNotes = kEspaceEnteteNotesDefaut;
        InitSignatureMesure(&modele.signature, 4, 4);
    }
    // The new bars share one signature, so a single duration serves to step all their starts.
    const int32_t duree = GetDureeEltMesure(&modele);
    for (int32_t k = 0; k < n; k++) {
        table[ancien + k] = modele;
        table[ancien + k].debut = debut;
        table[ancien + k].facteurNotes = 1.0f;
        debut = AjouteTemps(debut, duree);
    }
    (*partition)->nbTablesMesures = (int16_t)(ancien + n);
    MarqueSiLibre(partition, kMajLayout | kMajTablesVues);
    return 1;
}

static void AjouteEtRenumerote(PartitionHdl partition, void *n)
{
    // The bars already there keep their numbers: only the new ones are
    // numbered, from the number the bars before them reach.
    const int32_t ancien = NbEntrees(partition);
    // If the append fails, the count is unchanged and the renumbering below finds nothing to do.
    AjouteMesuresTableCourante(partition, *(int16_t *)n);
    RenumeroteMesuresDepuis(partition, ancien);
}

static const VuesTablesDocument *sVuesTables = nullptr;

// Keeps the pointer, not a copy, so the structure must live as long as it is installed. The
// previous one is answered so that the caller can put it back; null removes the hook.
const VuesTablesDocument *InstalleVuesTablesDocument(const VuesTablesDocument *vues)
{
    const VuesTablesDocument *avant = sVuesTables;
    sVuesTables = vues;
    return avant;
}

const VuesTablesDocument *GetVuesTablesDocument(void) { return sVuesTables; }

// Runs the change through the installed hook, or directly on the score when there is no document,
// no hook or the hook answers false. A hook must therefore answer false only if it has not applied
// the change, or it would be applied twice.
void AppliqueAuxVues(PartitionHdl partition, ChangementTable change, void *contexte)
{
    DocumentModele *doc = (*partition)->document;
    // In the middle of a change the tables and bar counts may disagree, which CheckNbMesures would
    // report.
    SuspendVerifMesures();
    // Without views the score's table is the document's own copy.
    if (!doc || !sVuesTables || !sVuesTables->appliqueAuxVues ||
        !sVuesTables->appliqueAuxVues(doc, partition, change, contexte))
        change(partition, contexte);
    ReprendVerifMesures();
}

// The answer says only that a score was given; whether the table grew shows in its entry count.
// nbMesures is not changed here.
int32_t AjouteMesuresTable(PartitionHdl partition, int16_t n)
{
    if (!partition)
        return 0;
    SuspendLecture(partition);
    // The bars already there keep their starts: only the new ones are summed.
    const int32_t ancien = NbEntrees(partition);
    AppliqueAuxVues(partition, AjouteEtRenumerote, &n);
    MarqueSiLibre(partition, kMajLayout | kMajTablesVues);
    MarqueDebutsMesuresDepuis(partition, ancien - 1);
    VerifieErreurMemoire();
    ReprendLecture(partition);
    return 1;
}

int32_t AjouteMesuresTableSiPositif(PartitionHdl partition, int16_t n)
{
    return n >= 1 ? AjouteMesuresTable(partition, n) : 0;
}

// Removes entries from this table and renumbers the rest. The starts of the bars moved down, and
// nbMesures, keep their old values. A range running past the end is shortened: with 10 bars,
// removing 5 from bar 8 removes 2.
void SupprimeMesuresTable(PartitionHdl partition, int16_t premiere, int16_t n)
{
    int32_t total = partition ? NbEntrees(partition) : 0;
    if (premiere < 0 || n < 1 || premiere >= total)
        return;
    if (premiere + n > total)
        n = (int16_t)(total - premiere);
    EltMesure *t = Table(partition);
    // The records must be moved down before the handle shrinks, or the tail would be cut off.
    // Source and destination can overlap, hence memmove.
    memmove(&t[premiere], &t[premiere + n], (size_t)(total - premiere - n) * sizeof(EltMesure));
    RetailleHandle((*partition)->tablesMesures[0], (Size)(total - n) * (Size)sizeof(EltMesure));
    (*partition)->nbTablesMesures = (int16_t)(total - n);
    RenumeroteMesures(partition);
}

// Walks the bars with a running count. A counted bar uses up its number even when hidden: with the
// second of three bars hidden, they show 1, 0, 3. An uncounted bar leaves the number to the next
// one: with the second uncounted and numeroRepete set, they show 1, 2, 2. A stored 0 means no
// number shown.
void RenumeroteMesures(PartitionHdl partition)
{
    int32_t n = partition ? NbEntrees(partition) : 0;
    if (n <= 0)
        return;
    EltMesure *t = Table(partition);
    int32_t numero = 1;
    // A numeroDepart of 0 means no restart, so the count cannot be restarted at 0.
    if (t[0].numeroDepart != 0) {
        numero = t[0].numeroDepart;
        printf("TabEltMesure->renumerotation:%d=>%d\n", 0, (int)numero);
    }
    for (int32_t i = 0; i < n; i++) {
        EltMesure &m = t[i];
        int32_t suivant = numero + 1;
        if (m.nonComptee) {
            suivant = numero;
            m.numeroAffiche = m.numeroRepete ? (uint16_t)numero : 0;
        } else if (m.numeroCache) {
            m.numeroAffiche = 0;
        } else {
            m.numeroAffiche = (uint16_t)numero;
        }
        numero = suivant;
        // The restart is applied after the advance, so it overrides whatever count the previous
        // bar left.
        if (i + 1 < n && t[i + 1].numeroDepart != 0) {
            numero = t[i + 1].numeroDepart;
            printf("TabEltMesure->renumerotation:%d=>%d\n", (int)(i + 1), (int)numero);
        }
    }
}

// Numbers bars `depuis` on as RenumeroteMesures does, resuming from the
// nearest bar before them whose number is known: one that restarts the
// count, or one that shows its number (a shown number from 1 to 32767 is
// the count itself; larger ones may be a wrapped negative count).
void RenumeroteMesuresDepuis(PartitionHdl partition, int32_t depuis)
{
    const int32_t n = partition ? NbEntrees(partition) : 0;
    // A start at or before bar 0 means a full pass; one past the end leaves nothing to number.
    if (depuis <= 0 || depuis >= n) {
        if (depuis <= 0)
            RenumeroteMesures(partition);
        return;
    }
    EltMesure *t = Table(partition);
    // The count bar k is numbered with, when it is known from k alone.
    auto connu = [&](int32_t k, int32_t *numero) {
        // The restart is tested first because it fixes the count even on a bar that shows nothing.
        if (t[k].numeroDepart != 0) {
            *numero = t[k].numeroDepart;
            return true;
        }
        if (k == 0) {
            *numero = 1;
            return true;
        }
        // An uncounted bar that shows its number also holds the running count, so it serves as a
        // starting point too.
        const Boolean montre = t[k].nonComptee ? t[k].numeroRepete : !t[k].numeroCache;
        if (montre && t[k].numeroAffiche >= 1 && t[k].numeroAffiche <= 32767) {
            *numero = t[k].numeroAffiche;
            return true;
        }
        return false;
    };
    int32_t k = depuis - 1, numero = 1;
    // Ends at bar 0 at the latest, whose count is known from numeroDepart or is 1.
    while (!connu(k, &numero))
        k--;
    // Bars k to depuis - 1 already hold their numbers: only the count moves.
    for (int32_t i = k; i < depuis - 1; i++) {
        // Example for depuis 5, with bar 4 hidden and bar 3 showing 4: the walk stops at k = 3,
        // this loop brings the count to 5 for bar 4, and the next loop steps over bar 4 and gives
        // 6 to bar 5.
        numero = t[i].nonComptee ? numero : numero + 1;
        if (t[i + 1].numeroDepart != 0)
            numero = t[i + 1].numeroDepart;
    }
    // Starts one bar early, without writing to it, so that the advance past that bar and a restart
    // on bar depuis go through the same code as for the later bars.
    for (int32_t i = depuis - 1; i < n; i++) {
        if (i >= depuis) {
            EltMesure &m = t[i];
            if (m.nonComptee)
                m.numeroAffiche = m.numeroRepete ? (uint16_t)numero : 0;
            else if (m.numeroCache)
                m.numeroAffiche = 0;
            else
                m.numeroAffiche = (uint16_t)numero;
        }
        numero = t[i].nonComptee ? numero : numero + 1;
        if (i + 1 < n && t[i + 1].numeroDepart != 0) {
            numero = t[i + 1].numeroDepart;
            printf("TabEltMesure->renumerotation:%d=>%d\n", (int)(i + 1), (int)numero);
        }
    }
}

// Makes bar i exist (appending bars); with the count flag the score's bar
// count covers it. Null when the table cannot grow.
static EltMesure *MesureEtendue(PartitionHdl partition, int16_t i, Boolean compte, Boolean *ajoutee)
{
    if (ajoutee)
        *ajoutee = false;
    if (!partition || i < 0)
        return nullptr;
    int32_t n = NbEntrees(partition);
    if (i >= n) {
        // Index 32767 would need 32768 bars, so the append refuses it and the caller gets null.
        if (!AjouteMesuresTableCourante(partition, (int16_t)(i + 1 - n)))
            return nullptr;
        RenumeroteMesures(partition);
        if (ajoutee)
            *ajoutee = true;
        // nbMesures is only ever raised here. Callers passing false can leave the table longer
        // than the score's bar count.
        if (compte && (*partition)->nbMesures < i + 1)
            (*partition)->nbMesures = (int16_t)(i + 1);
    }
    // The table is fetched again because the append may have moved it.
    return &Table(partition)[i];
}

static EltMesure *MesureExistante(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= NbEntrees(partition))
        return nullptr;
    return &Table(partition)[i];
}

void SetLargeurMesure(PartitionHdl partition, int16_t i, int32_t v)
{
    EltMesure *m = MesureExistante(partition, i);
    if (!m)
        return;
    // Limits the value before narrowing it to 16 bits: 5 becomes 20 and 9000 becomes 8000.
    m->espacement = (uint16_t)(v < kEspacementMin ? kEspacementMin : (v > kEspacementMax ? kEspacementMax : v));
}

// Unlike SetLargeurMesure, it creates a bar that is not there and applies no limits: the value is
// cut to 16 bits as given.
void SetLargeurMesureEtend(PartitionHdl partition, int16_t i, int32_t v)
{
    Boolean ajoutee;
    EltMesure *m = MesureEtendue(partition, i, false, &ajoutee);
    if (!m)
        return;
    Boolean change = m->espacement != (uint16_t)v;
    m->espacement = (uint16_t)v;
    if (change || ajoutee)
        MarqueSiLibre(partition, kMajLayout | kMajTablesVues);
}

void SetOptionsMesure(PartitionHdl partition, int16_t i, int32_t x)
{
    if (!partition || i >= (*partition)->nbMesures)
        return;
    int32_t espace = 0;
    if (x != 0) {
        // Shifts the present space by the distance from the present start of the notes to x. With
        // a space of 30 and notes starting at 100, x = 120 gives 50, while x = 60 gives -10,
        // raised to 0. An x of 0 skips this and clears the space.
        espace = GetEspaceEnteteNotes(partition, i) + x - GetDebutNotesMesure(partition, i);
        if (espace < 0)
            espace = 0;
    }
    EltMesure *m = MesureEtendue(partition, i, false, nullptr);
    if (!m)
        return;
    m->espaceEnteteNotes = (int16_t)EchelleResolutionInverse(espace);
    MarqueSiLibre(partition, kMajLayout | kMajTablesVues);
}

void SetEspaceEnteteNotesMesure(PartitionHdl partition, int16_t i, int32_t espace)
{
    if (!partition || i >= (*partition)->nbMesures)
        return;
    EltMesure *m = MesureEtendue(partition, i, false, nullptr);
    if (!m)
        return;
    m->espaceEnteteNotes = (int16_t)EchelleResolutionInverse(espace > 0 ? espace : 0);
    MarqueSiLibre(partition, kMajLayout | kMajTablesVues);
}

// With no test against nbMesures, a bar beyond the score is appended to the table, but the score's
// bar count stays as it was.
void SetLongueurMesureResolution(PartitionHdl partition, int16_t i, int32_t v)
{
    EltMesure *m = MesureEtendue(partition, i, false, nullptr);
    if (!m)
        return;
    m->espaceFin = (int16_t)EchelleResolutionInverse(v > 0 ? v : 0);
    MarqueSiLibre(partition, kMajLayout | kMajTablesVues);
}

// The answered record lies inside the table, so it must not be kept across a call that can add
// bars.
EltMesure *SetAfficheSignatureMesure(PartitionHdl partition, int16_t i, uint8_t drapeau)
{
    EltMesure *m = MesureEtendue(partition, i, true, nullptr);
    if (m)
        m->afficheSignature = drapeau;
    return m;
}

void SetMesureNonComptee(PartitionHdl partition, int16_t i, uint8_t drapeau)
{
    EltMesure *m = MesureEtendue(partition, i, true, nullptr);
    if (!m)
        return;
    m->nonComptee = drapeau;
    // The flag shifts the count of every bar up to the next restart, so the numbers are redone.
    RenumeroteMesures(partition);
}

// Sets one of the two exclusive numbering flags of bar i: setting it clears
// the other.
static void SetDrapeauNumero(PartitionHdl partition, int16_t i, uint8_t EltMesure::*champ,
                             uint8_t EltMesure::*exclu, uint8_t drapeau)
{
    EltMesure *m = MesureEtendue(partition, i, true, nullptr);
    if (!m)
        return;
    // Clearing a flag leaves the other alone, so both may be 0; setting one forces the other to 0.
    m->*champ = drapeau;
    if (drapeau)
        m->*exclu = 0;
    RenumeroteMesures(partition);
}

void SetNumeroRepeteMesure(PartitionHdl partition, int16_t i, uint8_t drapeau)
{
    SetDrapeauNumero(partition, i, &EltMesure::numeroRepete, &EltMesure::numeroCache, drapeau);
}

void SetNumeroCacheMesure(PartitionHdl partition, int16_t i, uint8_t drapeau)
{
    SetDrapeauNumero(partition, i, &EltMesure::numeroCache, &EltMesure::numeroRepete, drapeau);
}

void SetFinMesure(PartitionHdl partition, int16_t i, uint8_t v)
{
    EltMesure *m = MesureEtendue(partition, i, true, nullptr);
    if (m)
        m->finMesure = v;
}

void SetNumeroDepartMesure(PartitionHdl partition, int16_t i, int16_t numero)
{
    EltMesure *m = MesureEtendue(partition, i, true, nullptr);
    if (!m)
        return;
    // 0 removes the restart, and the count then runs on from the bar before.
    m->numeroDepart = numero;
    RenumeroteMesures(partition);
}

void InitEspacesMesures(PartitionHdl partition, int16_t premiere, int16_t n)
{
    for (int16_t k = 0; k < n; k++) {
        EltMesure *m = MesureExistante(partition, (int16_t)(premiere + k));
        // Stops at the first bar that is not in the table; nothing is appended.
        if (!m)
            break;
        m->espaceEnteteNotes = kEspaceEnteteNotesDefaut;
        m->espaceFin = 0;
    }
    MarqueSiLibre(partition, kMajLayout | kMajTablesVues);
}

struct ChangementSignature {
    int16_t i;
    const SignatureMesure *signature;
};

// Run once per table by AppliqueAuxVues, so the bar is checked again against the length of the
// table at hand.
static void AppliqueSignature(PartitionHdl partition, void *contexte)
{
    const ChangementSignature *c = (const ChangementSignature *)contexte;
    int32_t n = NbEntrees(partition);
    if (c->i >= n)
        return;
    EltMesure *t = Table(partition);
    // The signature replaces those of all bars to the end of the table, later changes included.
    // Only bar i has its display flag set; the others keep theirs.
    for (int32_t k = c->i; k < n; k++)
        t[k].signature = *c->signature;
    t[c->i].afficheSignature = 1;
    RenumeroteMesures(partition);
}

void SetSignatureMesures(PartitionHdl partition, int16_t i, const SignatureMesure *signature)
{
    if (!partition || i < 0 || i >= NbEntrees(partition))
        return;
    // The context lives on the stack and holds the caller's pointer, so the change has to be
    // finished before this returns.
    ChangementSignature c = {i, signature};
    AppliqueAuxVues(partition, AppliqueSignature, &c);
    // Bar lengths may have changed, so the starts are marked for update as well.
    MarqueSiLibre(partition, kMajLayout | kMajTablesVues | kMajDebutsMesures);
}

uint16_t GetEspacementMesure(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureExistante(partition, i);
    return m ? m->espacement : 0;
}

int16_t GetOptionsMesure(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureExistante(partition, i);
    return m ? m->espaceEnteteNotes : 0;
}

int16_t GetEspaceFinMesure(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureExistante(partition, i);
    return m ? m->espaceFin : 0;
}

// Fills the signature in every case: 4/4 for an empty table, the last bar's beyond the end, the
// first bar's for a negative index. The result is its libre field.
uint8_t GetSignatureMesure(PartitionHdl partition, int16_t i, SignatureMesure *signature)
{
    int32_t n = partition ? NbEntrees(partition) : 0;
    if (n <= 0) {
        InitSignatureMesure(signature, 4, 4);
        return signature->libre;
    }
    int32_t k = i < n ? i : n - 1;
    if (k < 0)
        k = 0;
    *signature = Table(partition)[k].signature;
    return signature->libre;
}

uint8_t GetSignatureMesureInitiale(PartitionHdl partition, SignatureMesure *signature)
{
    return GetSignatureMesure(partition, 0, signature);
}

uint8_t GetAfficheSignatureMesure(PartitionHdl partition, int16_t i)
{
    int32_t n = partition ? NbEntrees(partition) : 0;
    if (n <= 0 || i < 0)
        return 0;
    return Table(partition)[i < n ? i : n - 1].afficheSignature;
}

uint16_t GetNumeroAfficheMesure(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureExistante(partition, i);
    return m ? m->numeroAffiche : 0;
}

// True when the first two bars display the same signature but differ in their real one, such as a
// first bar of 1/4 displayed as 4/4 before a full 4/4 bar. A visible change from 3/4 to 4/4
// answers false, since the displayed values differ.
Boolean EstAnacrouse(PartitionHdl partition)
{
    if (!partition || NbEntrees(partition) < 2)
        return false;
    const SignatureMesure &a = Table(partition)[0].signature;
    const SignatureMesure &b = Table(partition)[1].signature;
    return (a.numerateur != b.numerateur || a.denominateur != b.denominateur) &&
           a.numerateurAffiche == b.numerateurAffiche && a.ajoutNumerateur == b.ajoutNumerateur &&
           a.denominateurAffiche == b.denominateurAffiche;
}

static EltMesure *MesureVue(PartitionHdl partition, int16_t i)
{
    Handle h = GetTabEltMesureVue(partition);
    // The view table has its own handle, whose size may not match the score's count, so both are
    // checked: bar 7 needs a count of at least 8 and room for 8 records.
    if (!h || i < 0 || i >= (*partition)->nbTablesMesures ||
        (Size)(i + 1) * (Size)sizeof(EltMesure) > GetTailleHandle(h))
        return nullptr;
    return &((EltMesure *)*h)[i];
}

uint16_t GetEspacementMesureVue(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureVue(partition, i);
    // A missing bar answers the natural width of 1000 here, where GetEspacementMesure answers 0.
    return m ? m->espacement : kEspacementNaturel;
}

int32_t GetDebutNotesMesureBrut(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureVue(partition, i);
    return m ? m->debutNotes : 0;
}

int16_t GetEspaceAvantNotes(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureVue(partition, i);
    // What is left before the notes once the two widths are taken off: 120 - 70 - 10 gives 40.
    return m ? (int16_t)(m->debutNotes - m->largeurEntete - m->largeurRenvois) : 0;
}

int32_t GetEspaceFinMesureVue(PartitionHdl partition, int16_t i)
{
    EltMesure *m = MesureVue(partition, i);
    return m ? m->espaceFinEchelle : 0;
}

Boolean EstDebutSysteme(PartitionHdl partition, int16_t i)
{
    // Bar 0 answers false, so callers must treat the start of the score themselves.
    if (!partition || i < 1 || i >= (*partition)->nbMesures)
        return false;
    EltMesure *m = MesureVue(partition, i);
    return m && m->debutSysteme;
}

uint8_t GetMarqueMesureVue(PartitionHdl partition, int32_t i)
{
    // The upper bound is tested before the index is narrowed to 16 bits; 65536 would otherwise
    // turn into bar 0.
    const EltMesure *m = i <= 32767 ? MesureVue(partition, (int16_t)i) : nullptr;
    return m ? m->optionsBarre[2] : 0;
}

uint8_t GetMarqueBisMesureVue(PartitionHdl partition, int32_t i)
{
    const EltMesure *m = i <= 32767 ? MesureVue(partition, (int16_t)i) : nullptr;
    return m ? m->optionsBarre[3] : 0;
}

uint8_t GetChangementMesureVue(PartitionHdl partition, int32_t i)
{
    const EltMesure *m = i >= 0 && i <= 32767 ? MesureVue(partition, (int16_t)i) : nullptr;
    return m ? m->enteteSysteme : 0;
}

int32_t GetGroupementMesureVue(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0)
        return 0;
    const int32_t dernier = (*partition)->nbTablesMesures - 1;
    // A bar past the end answers for the last one. With an empty table the index becomes -1, which
    // MesureVue refuses, giving 0.
    const EltMesure *m = MesureVue(partition, (int16_t)std::min(i, dernier));
    return m ? m->horsLayout : 0;
}

uint8_t GetNoletsParGroupesMesure(PartitionHdl partition, int32_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbTablesMesures)
        return 0;
    // Reads the score's own table, not the view table, as this is a setting and not a layout
    // result.
    EltMesure *t = Table(partition);
    return t ? t[i].dernierOctet : 0;
}

void SetNoletsParGroupesMesure(PartitionHdl partition, int16_t i, uint8_t actif)
{
    EltMesure *m = MesureEtendue(partition, i, true, nullptr);
    if (m)
        m->dernierOctet = actif ? 1 : 0;
}

void CheckNbMesures(PartitionHdl partition)
{
    if (gCompteurVerif < 1 || !partition)
        return;
    const Partition *p = *partition;
    if (p->nbTablesMesures != p->nbMesures)
        RapportIncoherence("CheckNbMesures : incoherence 1");
    // The size must match exactly: spare room at the end of the handle is reported just like
    // missing records.
    Size taille = p->tablesMesures[0] ? GetTailleHandle(p->tablesMesures[0]) : 0;
    if (taille != (Size)p->nbMesures * (Size)sizeof(EltMesure))
        RapportIncoherence("CheckNbMesures : incoherence 2");
    if (p->document && sVuesTables && sVuesTables->verifieVues)
        sVuesTables->verifieVues(p->document, partition);
}
