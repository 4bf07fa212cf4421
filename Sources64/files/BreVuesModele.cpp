// The views' records without a window: counting, freeing and copying
// them, keeping their bar tables in step with the score, and reading the
// native file's views section into the document record. Main thread only.
#include "BreVuesModele.h"

#include "BREPOBJ.h"
#include "BreDocumentModele.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"
#include "TableEvth.h"
#include "TablesMesures.h"
// The records of the views section.
#include "VuesDocument.h"

#include <string.h>

// Manages arrays of view records held in one handle, whose size alone gives the number of views.
// Each record owns further handles (staff entries with their tables, bar table, groups), so
// freeing goes from the inside out, and copying first takes the bytes, then replaces every
// inherited handle. Reading builds a complete new array before the document's own is given up.
// Synchronising goes the other way, from the current score into the views' bar tables.
static const OSType kTagVuesCopie = TELO_FOURCC('v', 'u', 'e', 's');
static const OSType kTagEntrees = TELO_FOURCC('t', 'v', 'u', 'e');
static const OSType kTagTableVue = TELO_FOURCC('v', 't', 'm', '1');
static const OSType kTagGroupesVue = TELO_FOURCC('d', 'P', 'G', '1');

// The pointer returned leads into the handle's block: it no longer holds once vues is resized or a
// record before it is removed. An index out of range gives null, which LibereContenuVue accepts.
static VueDocument *VueHandle(Handle vues, int16_t i)
{
    return i >= 0 && i < GetNbVuesHandle(vues) ? &((VueDocument *)*vues)[i] : nullptr;
}

static EntreePorteeVue *Entree(const VueDocument *vue, int16_t k) { return &((EntreePorteeVue *)*vue->entrees)[k]; }

// Incrementing before returning makes 1 the first identifier from a zero counter, which keeps 0
// for records not yet assigned one.
uint32_t NouvelIdentifiant(DocumentModele *document) { return ++document->compteurIdentifiants; }

int16_t GetNbVuesHandle(Handle vues)
{
    return vues ? (int16_t)(GetTailleHandle(vues) / (Size)sizeof(VueDocument)) : 0;
}

int16_t GetNbPorteesVue(const VueDocument *vue)
{
    return vue && vue->entrees ? (int16_t)(GetTailleHandle(vue->entrees) / (Size)sizeof(EntreePorteeVue)) : 0;
}

void LiberePorteesVue(VueDocument *vue)
{
    if (!vue || !vue->entrees)
        return;
    // The tables go before the entries, which hold the only handles to them in this record.
    for (int16_t k = 0; k < GetNbPorteesVue(vue); k++)
        DisposeHandleMem(Entree(vue, k)->tableEvth);
    DisposeHandleMem(vue->entrees);
    vue->entrees = nullptr;
}

void LibereMesuresVue(VueDocument *vue)
{
    if (!vue)
        return;
    DisposeHandleMem(vue->tableMesures);
    vue->tableMesures = nullptr;
}

void LibereGroupesVue(VueDocument *vue)
{
    if (!vue)
        return;
    DisposeHandleMem(vue->groupes);
    vue->groupes = nullptr;
}

void LibereContenuVue(VueDocument *vue)
{
    if (!vue)
        return;
    LiberePorteesVue(vue);
    LibereMesuresVue(vue);
    LibereGroupesVue(vue);
}

void SupprimeVueHandle(Handle vues, int16_t i)
{
    const int16_t n = GetNbVuesHandle(vues);
    if (i < 0 || i >= n)
        return;
    LibereContenuVue(VueHandle(vues, i));
    VueDocument *v = (VueDocument *)*vues;
    // The later records move down as bytes, taking ownership of their handles with them. With 4
    // views and i = 1, records 2 and 3 move to 1 and 2, and the resize drops the old last slot
    // without freeing what it pointed to.
    memmove(&v[i], &v[i + 1], (size_t)(n - i - 1) * sizeof *v);
    RetailleHandle(vues, (Size)(n - 1) * (Size)sizeof *v);
}

void DisposeVues(Handle vues)
{
    if (!vues)
        return;
    while (GetNbVuesHandle(vues) > 0)
        SupprimeVueHandle(vues, 0);
    DisposeHandleMem(vues);
}

Boolean DupliqueContenuVue(VueDocument *vue)
{
    Boolean ok = true;
    auto copie = [&ok](Handle &h, OSType tag) {
        if (!h)
            return;
        // The overwritten handle is not lost: it still belongs to the record this one was copied
        // from.
        h = HandToHandMem(h, tag);
        if (!h)
            ok = false;
    };
    copie(vue->tableMesures, kTagTableVue);
    copie(vue->groupes, kTagGroupesVue);
    // Keeps the inherited handle to tell a view that lists no staff (null before the copy) from a
    // copy that failed (null only after it).
    Handle entrees = vue->entrees;
    copie(vue->entrees, kTagEntrees);
    if (entrees && !vue->entrees)
        return false;
    for (int16_t k = 0; k < GetNbPorteesVue(vue); k++) {
        EntreePorteeVue *e = Entree(vue, k);
        if (!e->tableEvth)
            continue;
        // After a failure the loop goes on, since an entry left as it was would share its table
        // with the source record.
        e->tableEvth = DupliqueTableEvthHandle(e->tableEvth);
        if (!e->tableEvth)
            ok = false;
    }
    return ok;
}

Handle DupliqueVues(Handle vues)
{
    if (!vues)
        return NewHandleMem(0, kTagVuesCopie);
    Handle copie = HandToHandMem(vues, kTagVuesCopie);
    if (!copie)
        return nullptr;
    Boolean ok = true;
    for (int16_t i = 0; i < GetNbVuesHandle(copie); i++)
        if (!DupliqueContenuVue(VueHandle(copie, i)))
            ok = false;
    if (!ok) {
        DisposeVues(copie);
        return nullptr;
    }
    return copie;
}

void SupprimeToutesVues(DocumentModele *document)
{
    if (!document || !document->vues)
        return;
    DisposeVues(document->vues);
    document->vues = nullptr;
    document->vueCourante = kVueAucune;
}

void SynchroniseMesuresVues(DocumentModele *document)
{
    PartitionHdl partition = document ? document->partitionCourante : nullptr;
    const int16_t nbVues = document ? GetNbVuesHandle(document->vues) : 0;
    if (!partition || nbVues == 0 || !(*partition)->tablesMesures[0])
        return;
    const int16_t n = (*partition)->nbTablesMesures;
    for (int16_t i = 0; i < nbVues; i++) {
        VueDocument *vue = VueHandle(document->vues, i);
        // A missing table counts as 0 bars whatever nbMesures says, so that the copy below fills
        // it from the first bar.
        const int16_t avant = vue->tableMesures ? vue->nbMesures : 0;
        if (avant != n || !vue->tableMesures) {
            if (!vue->tableMesures)
                vue->tableMesures = NewHandleMem(0, kTagTableVue);
            if (!vue->tableMesures)
                continue;
            RetailleHandle(vue->tableMesures, (Size)n * (Size)sizeof(EltMesure));
            if (MemError() != noErr)
                continue;
            const EltMesure *source = (const EltMesure *)*(*partition)->tablesMesures[0];
            // Only added bars are copied whole. From 10 bars to 12, records 10 and 11 come from
            // the score and 0 to 9 keep the view's own layout; from 10 to 8 the loop does not run
            // and the resize has cut the end.
            for (int16_t k = avant; k < n; k++)
                ((EltMesure *)*vue->tableMesures)[k] = source[k];
            vue->nbMesures = n;
        }
        // Read again from the handles, as the resize above may have moved the view's table. This
        // pass also runs when the count is unchanged, because a time signature can change without
        // adding a bar.
        const EltMesure *source = (const EltMesure *)*(*partition)->tablesMesures[0];
        EltMesure *cible = (EltMesure *)*vue->tableMesures;
        for (int16_t k = 0; k < n; k++) {
            cible[k].afficheSignature = source[k].afficheSignature;
            cible[k].signature = source[k].signature;
        }
    }
}

Boolean LitVuesDocument(DocumentModele *document)
{
    PartitionHdl partition = document->partitionCourante;
    if (VersionLecture < kVersionVues) {
        document->vueCourante = kVueParDefaut;
        document->vuePageMemorisee = kVueParDefaut;
        return true;
    }
    // These reads follow the order of the file. The values stay in locals until the views are read
    // too, so that a failure leaves the document as it was.
    const uint32_t compteur = LitU32();
    const int16_t indexPage = (int16_t)LitI16();
    const uint32_t defaut = LitU32();
    SauteOctets(kNbReservesVues);
    if (DonneesEpuisees())
        return false;
    Handle vues = LitVues();
    if (!vues)
        return false;
    document->compteurIdentifiants = compteur;
    if (partition && (*partition)->modeAffichage == 1) {
        document->vueCourante = indexPage;
    } else {
        document->vueCourante = kVueParDefaut;
        document->vuePageMemorisee = indexPage;
    }
    document->vueParDefaut.identifiant = defaut;
    DisposeVues(document->vues);
    // An empty array is stored as null, and its handle is freed here because nothing else would
    // keep it.
    document->vues = GetNbVuesHandle(vues) > 0 ? vues : nullptr;
    if (!document->vues)
        DisposeHandleMem(vues);
    return true;
}
