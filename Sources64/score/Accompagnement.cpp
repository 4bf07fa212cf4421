// Accompaniment staves generated from definitions. Generation writes into
// an emptied staff slot by slot; a pattern is replayed cyclically from the
// running offset, and a definition whose generation fails keeps no staff.
#include "Accompagnement.h"

#include "DefinitionsAccordeon.h"
#include "BREGRILL.h"
#include "BreAccordsGuitare.h"
#include "BreManches.h"
#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BREDYNAMICS.h"
#include "BREPOBJ.h"
#include "BreAccords.h"
#include "Durees.h"
#include "BreBandes.h"
#include "BreAccesPortee.h"
#include "BreRapports.h"
#include "BreGroupesLies.h"
#include "BreTablature.h"
#include "CourbesParam.h"
#include "TablaturePortee.h"
#include "Memory.h"
#include "MesuresPortee.h"
#include "MetriquesPortee.h"
#include "MotifsAccompagnement.h"
#include "PresetsFx.h"
#include "Portees.h"
#include "TablesMesures.h"
#include "TempsElements.h"
#include "TonalitesCles.h"
#include "TranspositionAttente.h"
#include "TypesPortees.h"
#include "Alerts.h"

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Pattern pitches of the C chord a block chord takes, by mode: 3, 4 or 5
// notes.
const int16_t kHauteursBloc[5] = {48, 52, 55, 58, 62};
const OSType kTagMarquesEffets = TELO_FOURCC('T', 'F', 'x', '1');
const OSType kTagMarqueCopiee = TELO_FOURCC('T', 'F', 'x', 'C');
// Bonus of each string when a pattern note must move to a fretted one.
const int16_t kPoidsCordes[6] = {3, 4, 5, 6, 5, 4};

// The pointer goes into a relocatable block and may go stale once the staff grows, so loops ask
// for it again at each element.
EltPortee *Elements(PorteeHdl portee) { return (*portee)->elements ? (EltPortee *)*(*portee)->elements : nullptr; }

int16_t IndexDansPartition(PartitionHdl partition, PorteeHdl portee)
{
    for (int16_t k = 0; k < (*partition)->nbPortees; k++)
        if ((*partition)->portees[k] == portee)
            return k;
    return -1;
}

} // namespace

int16_t GetPorteeGeneree(const DefinitionAccordeon *d)
{
    int16_t v;
    memcpy(&v, d->reglage.reserve1, sizeof v);
    return (int16_t)(v - 1); // kept as index + 1 so that a cleared record has none
}

// Staff 3 is kept as 4, and a negative staff as 0, which reads back as -1.
void SetPorteeGeneree(DefinitionAccordeon *d, int16_t portee)
{
    const int16_t v = (int16_t)(portee < 0 ? 0 : portee + 1);
    memcpy(d->reglage.reserve1, &v, sizeof v);
}

// A high limit under kLimiteBasseMin counts as unset and takes the default. The last step then
// guarantees a full octave, so limits of 50 and 55 come out as 50 and 62.
// CalculeTableTransposition needs that span to fold pitches into the range.
void GetLimitesDefinition(const DefinitionAccordeon *d, int16_t *basse, int16_t *haute)
{
    int16_t b = (int16_t)d->reglage.s4, h = (int16_t)d->reglage.s5;
    if (b < kLimiteBasseMin)
        b = kLimiteBasseMin;
    if (h < kLimiteBasseMin)
        h = kLimiteHauteDefaut;
    if (h < b + 12)
        h = (int16_t)(b + 12);
    *basse = b;
    *haute = h;
}

int16_t GetNbDefinitions(PartitionHdl partition)
{
    return partition && (*partition)->definitions ? (*partition)->nbDefinitions : 0;
}

// Null for an index out of range or a null score. The result points into the score's block of
// definitions, so callers fetch it again after work that may move memory.
DefinitionAccordeon *GetDefinition(PartitionHdl partition, int16_t i)
{
    if (i < 0 || i >= GetNbDefinitions(partition))
        return nullptr;
    return &((DefinitionAccordeon *)*(*partition)->definitions)[i];
}

// Maps each pattern pitch, written over a C chord, to the chord being played. With tones 2, 5, 9
// (D minor) and octave 4, pitch 52 is an E: its base is 52 - 4 + 2 = 50, the third lies 3 above
// the root, and the table gives 53. An unused pitch class keeps its distance from the root.
int32_t CalculeTableTransposition(const int16_t tons[5], uint8_t table[128], int16_t octave, int16_t basse,
                                  int16_t haute)
{
    const int16_t racine = tons[0];
    if (haute < basse + 12)
        haute = (int16_t)(basse + 12);
    for (int16_t p = 0; p < 128; p++) {
        // Without a root there is nothing to transpose to, and the whole table says so.
        if (racine < 0) {
            table[p] = kPasDeHauteur;
            continue;
        }
        const int16_t c = (int16_t)(p % 12);
        const int32_t base = p - c + (octave - 4) * 12 + racine;
        int16_t ton = -2; // -2: a pitch class that keeps its distance
        switch (c) {
        case 0: ton = tons[0]; break;
        case 4: ton = tons[1]; break;
        case 7: ton = tons[2]; break;
        case 10: ton = tons[3]; break;
        case 2: ton = tons[4]; break;
        default: break;
        }
        // The remainder brings a tone back within an octave of the root, so a ninth 14 above it
        // counts as 2. A missing third, fifth or ninth keeps the interval of the pattern.
        int32_t sortie;
        if (ton >= 0)
            sortie = base + (ton - racine) % 12;
        else if (c == 10 && ton == -1)
            sortie = base + 12; // no seventh: the root an octave up
        else
            sortie = base + c;
        // Tested before the folding below: a pitch that leaves the MIDI range here is dropped,
        // even if octave shifts could have brought it between the limits.
        if (sortie < 0 || sortie > 127) {
            table[p] = kPasDeHauteur;
            continue;
        }
        // With limits 48 and 60, 47 rises to 59 and 61 falls to 49. As the limits are at least an
        // octave apart, the second loop cannot push a pitch back under the low one.
        while (sortie < basse)
            sortie += 12;
        while (sortie > haute)
            sortie -= 12;
        table[p] = (uint8_t)(sortie >= 0 && sortie <= 127 ? sortie : (int32_t)kPasDeHauteur);
    }
    return 1;
}

// Distance decides first, at 100 points a string, and the bonus of at most 6 settles ties. If
// string 2 is wanted but muted, strings 1 and 3 score 504 and 506, so 3 wins. Returns -1 when all
// six are muted.
int16_t ChoisitCordeAccompagnement(const int8_t frettes[6], int16_t corde)
{
    int16_t choisie = -1;
    int32_t meilleur = 0;
    for (int16_t k = 0; k < 6; k++) {
        if (frettes[k] < 0)
            continue;
        const int32_t ecart = k > corde ? k - corde : corde - k;
        const int32_t score = (6 - ecart) * 100 + kPoidsCordes[k];
        if (score > meilleur) {
            meilleur = score;
            choisie = k;
        }
    }
    return choisie;
}

// Inserts one note or rest built from a model, at a given pitch and time, with its own copy of the
// model's attributes. A negative string leaves the model's string as it is; a null source means
// that there are no attributes to copy. The counter grows just on success.
static Boolean InsereCopie(PorteeHdl portee, PorteeHdl source, const EltPortee *modele, int8_t hauteur, uint32_t t,
                           int32_t *compteur, int16_t corde = -1, int16_t frette = 0)
{
    EltPortee e = *modele;
    e.hauteur = hauteur;
    if (corde >= 0) {
        SetCordeCaseElement(&e, (uint8_t)corde, (uint8_t)frette);
        e.drapeaux |= kDrapeauSelection;
    }
    // The chord flag, the start and the attribute index describe the model's place in its own
    // staff, so none of them is carried over.
    e.drapeaux &= (uint8_t)~kDrapeauAccord;
    e.debut = kPasDeDebut;
    e.attributs = kPasDAttribut;
    if (modele->attributs != kPasDAttribut && source) {
        const AttributsElement *a = GetAttributsElement(source, modele);
        const int16_t slot = a ? AlloueAttributsElement(portee) : -1;
        if (slot >= 0) {
            // Read again and copied by value, because allocating the slot may have moved the block
            // the first pointer went into. When no slot can be had, the note goes in without
            // attributes.
            AttributsElement copie = *GetAttributsElement(source, modele);
            RemplaceAttributsElement(portee, slot, &copie);
            e.attributs = (uint16_t)slot;
        }
    }
    const int32_t i = hauteur >= 0 ? InsereNote(portee, &e, t, false)
                                   : InsereElementAuTempsGeneral(portee, &e, t, false, true);
    // The slot was taken before the insertion, so a failed insertion has to give it back.
    if (i < 0) {
        if (e.attributs != kPasDAttribut)
            LibereAttributsElement(portee, (int16_t)e.attributs);
        return false;
    }
    if (compteur)
        (*compteur)++;
    return true;
}

// The pattern's curve points of one repetition starting at `origine`,
// those that fall in [debut, fin), shifted into the staff.
static void CopieCourbesRepetition(PorteeHdl source, PorteeHdl portee, int64_t origine, uint32_t debut, uint32_t fin,
                                   uint32_t longueur)
{
    for (int16_t c = 0; c < GetNombreCourbesParam(source); c++) {
        const CourbeParam modele = *GetCourbeParam(source, c);
        int16_t cible = -1;
        for (int32_t k = 0; k < modele.nbPoints && modele.points; k++) {
            // The points are looked up through the handle at each pass, since inserting into the
            // other staff can move memory.
            const PointCourbe p = ((const PointCourbe *)*GetCourbeParam(source, c)->points)[k];
            const int64_t t = origine + p.temps;
            // The repetition may have begun before the slot, even before time 0, hence the signed
            // 64-bit time. The end is exclusive, so a point on the border of two slots is copied
            // once.
            if (p.temps >= longueur || t < debut || t >= fin)
                continue;
            // The staff's curve is looked up at the first point that falls in the slot; a curve
            // with no such point leaves the staff untouched.
            if (cible < 0)
                cible = ChercheCourbeParam(portee, modele.code);
            if (cible >= 0)
                InserePointCourbe(portee, cible, (uint32_t)t, p.valeur, p.coupure);
        }
    }
}

// Dynamics and effect marks of one repetition of the pattern that start in
// [debut, fin), shifted to the repetition's time. Marks keep their length.
static void CopieMarquesRepetition(PorteeHdl source, PorteeHdl portee, int64_t origine, uint32_t debut, uint32_t fin,
                                   uint32_t longueur)
{
    // For a pattern of 1920 begun at 960 and a slot from 1920 to 3840, a mark at 480 lands on 1440
    // and is left out, while one at 960 lands on 1920 and is taken.
    auto Dedans = [&](int64_t temps) {
        const int64_t t = origine + temps;
        return temps >= 0 && temps < (int64_t)longueur && t >= debut && t < fin;
    };
    for (int16_t k = 0; k < (*source)->nbNuances && (*source)->nuances; k++) {
        DynamiquePortee n = ((const DynamiquePortee *)*(*source)->nuances)[k];
        if (!Dedans(n.debut))
            continue;
        // Both ends move by the same amount, so the end may lie beyond the slot.
        n.debut = (int32_t)(origine + n.debut);
        n.fin = (int32_t)(origine + n.fin);
        n.selectionne = 0;
        n.ancrageElement = 0;
        // A staff generated again keeps one copy of each.
        Boolean deja = false;
        for (int16_t j = 0; j < (*portee)->nbNuances && (*portee)->nuances && !deja; j++) {
            const DynamiquePortee &e = ((const DynamiquePortee *)*(*portee)->nuances)[j];
            deja = e.genre == n.genre && e.debut == n.debut && e.fin == n.fin;
        }
        if (!deja)
            AjouteNuancePortee(portee, &n);
    }
    for (int16_t k = 0; k < (*source)->nbMarquesEffets && (*source)->marquesEffets; k++) {
        // A working copy on the heap, to be freed on each way out of the loop body. Without memory
        // the remaining marks are given up.
        ObjetFX *fx = (ObjetFX *)NewPtrMemClear(sizeof(ObjetFX), kTagMarqueCopiee);
        if (!fx)
            return;
        *fx = ((const ObjetFX *)*(*source)->marquesEffets)[k];
        if (Dedans(fx->etendue.left)) {
            const int32_t largeur = fx->etendue.right - fx->etendue.left;
            fx->etendue.left = (int32_t)(origine + fx->etendue.left);
            fx->etendue.right = fx->etendue.left + largeur;
            fx->selection = 0;
            fx->lienExecution = 0;
            Boolean deja = false;
            for (int16_t j = 0; j < (*portee)->nbMarquesEffets && (*portee)->marquesEffets && !deja; j++) {
                const ObjetFX &e = ((const ObjetFX *)*(*portee)->marquesEffets)[j];
                // An effect mark counts as already there when its start and name agree; its length
                // is not compared.
                deja = e.etendue.left == fx->etendue.left && strcmp(e.nom, fx->nom) == 0;
            }
            if (deja) {
                DisposePtrMem((Ptr)fx);
                continue;
            }
            // The block is made for the first mark, and the count grows just when the append
            // succeeded, so the two stay in step.
            if (!(*portee)->marquesEffets)
                (*portee)->marquesEffets = NewHandleMem(0, kTagMarquesEffets);
            if ((*portee)->marquesEffets &&
                TeloAppendPtrToHandle(fx, (*portee)->marquesEffets, sizeof(ObjetFX)))
                (*portee)->nbMarquesEffets++;
        }
        DisposePtrMem((Ptr)fx);
    }
}

// The frets of the fingering the score knows for a chord on the grid's
// neck, six strings from the top one (-1 muted); false when none is known.
static Boolean FrettesDiagrammeAccord(PartitionHdl partition, const DefAccord *accord, int8_t frettes[6])
{
    if (!partition || !accord || accord->Majeure < 0)
        return false;
    DefAccord def = *accord;
    // The search must be for the neck of the grid, whatever neck the chord itself carries. The
    // caller's chord is left alone, as this is a copy.
    def.Nom = (*partition)->mancheGrille;
    int16_t transposition = 0;
    const int32_t index = ChercheAccordGuitarePartition(partition, &def, &transposition, false);
    const AccordGuitare *a = index >= 0 ? GetAccordGuitarePartition(partition, index) : nullptr;
    if (!a)
        return false;
    // This value is a marker for "no transposition" and must not be added to the frets.
    if (transposition == kTranspositionAucune)
        transposition = 0;
    int16_t n = GetNbCordesManche(def.Nom);
    if (n < 1 || n > kNbCordesDiagramme)
        n = kNbCordesDiagramme;
    // Turns the diagram's order round. On six strings k = 0 reads diagram string 5; on a
    // four-string neck it reads string 3, and k = 4 and 5 come out muted.
    for (int16_t k = 0; k < 6; k++) {
        // Diagram strings count from the lowest one.
        const int16_t f = k < n ? GetCaseCordeAccord(a, (int16_t)(n - 1 - k)) : -1;
        // The transposition moves open strings too: fret 0 with a transposition of 2 becomes 2.
        // Muted strings stay at -1.
        frettes[k] = (int8_t)(f < 0 ? -1 : f + transposition);
    }
    return true;
}

// Fills the slot from debut to fin with a block chord or with the pattern, which is entered at the
// running offset. Having nothing to play counts as success; false means that an insertion failed,
// and the caller then gives up the staff.
Boolean GenereNotesAccompagnement(PorteeHdl portee, const DefinitionAccordeon *definition, uint32_t debut,
                                  uint32_t fin, const uint8_t table[128], const void *accord, int32_t decalage,
                                  int32_t *compteur)
{
    if (!portee || !definition || fin <= debut)
        return true;
    const int16_t mode = ModeDefinition(definition);
    if (mode >= 0 && mode < kModeMotif) {
        EltPortee note;
        InitElement(&note, 60, fin - debut);
        // Mode 0 plays root, third and fifth, and each higher mode adds a tone. With D minor at
        // octave 4, 48, 52 and 55 become 50, 53 and 57 if the limits allow; a tone the table does
        // not provide is skipped.
        for (int16_t k = 0; k < 3 + mode; k++) {
            const uint8_t h = table[kHauteursBloc[k]];
            if (h == 0 || h > 127)
                continue;
            if (!InsereCopie(portee, nullptr, &note, (int8_t)h, debut, compteur))
                return false;
        }
        return true;
    }
    if (mode != kModeMotif)
        return true;
    const MotifAccompagnement *motif = definition->reglage.motif;
    if (!motif || motif->longueur == 0 || !motif->portee || (*motif->portee)->nbElements <= 0 ||
        !(*motif->portee)->elements)
        return true;
    PorteeHdl source = motif->portee;
    const int32_t n = (*source)->nbElements;
    const Boolean batterie = (*portee)->type == kPorteeBatterie;
    // The offset runs on from slot to slot, so its remainder gives the place within the pattern.
    const uint32_t o = (uint32_t)(decalage < 0 ? 0 : decalage) % motif->longueur;
    int8_t frettes[6];
    TablaturePorteeHdl tablature = (*source)->tablature ? GetTablaturePortee(source) : nullptr;
    // The diagram is used when the pattern has a tablature, a chord was supplied and the score
    // knows a fingering for it; otherwise the notes go through the transposition table.
    const Boolean diagramme =
        tablature && accord && FrettesDiagrammeAccord((*portee)->partition, (const DefAccord *)accord, frettes);

    // Find where the offset falls in the pattern.
    uint32_t somme = 0;
    int32_t k = 0;
    // An element with the chord flag shares its time with the next one, so just the unflagged
    // element moves the time on. With four notes of 480 and an offset of 700, the sum stops at 960
    // with k = 2.
    for (int32_t pas = 0; somme < o && pas < n; pas++, k++)
        if (!(Elements(source)[k].drapeaux & kDrapeauAccord))
            somme += Elements(source)[k].duree;
    if (k >= n)
        k = 0;
    // The note already under way at the offset is not played again: with a sum of 960 and an
    // offset of 700, the first note falls 260 after the start of the slot.
    uint32_t t = debut + (somme - o);
    const int32_t premier = (*portee)->nbElements;
    uint32_t debutCycle = t;
    // Curves follow the repetitions that overlap the slot.
    for (int64_t origine = (int64_t)debut - o; origine < fin; origine += motif->longueur) {
        CopieCourbesRepetition(source, portee, origine, debut, fin, motif->longueur);
        CopieMarquesRepetition(source, portee, origine, debut, fin, motif->longueur);
    }
    while (t < fin) {
        // Copied by value, because the insertions below may move memory.
        const EltPortee modele = Elements(source)[k];
        Boolean insere = true;
        // Drum pitches name instruments and not tones of the chord, so they are copied without
        // transposition.
        if (batterie) {
            if (modele.hauteur >= 0)
                insere = InsereCopie(portee, source, &modele, modele.hauteur, t, compteur);
            t += modele.duree;
        } else {
            if (modele.hauteur == kHauteurSilence) {
                // A plain rest just lets the time pass and leaves a gap; one with attributes is
                // inserted so that these are not lost.
                if (modele.attributs != kPasDAttribut)
                    insere = InsereCopie(portee, source, &modele, kHauteurSilence, t, compteur);
            } else if (modele.hauteur >= 0 && diagramme) {
                // The note keeps a string the chord's diagram frets: its own,
                // or the nearest fretted one.
                const int16_t propre = GetCordeElement(&modele);
                const int16_t corde = propre < 6 && frettes[propre] >= 0 ? propre : ChoisitCordeAccompagnement(frettes, propre);
                if (corde >= 0 && corde < (*tablature)->nbCordes) {
                    // The pitch comes from the open string plus the fret, not from the table: a
                    // string tuned to 64 and fretted at 3 sounds 67. The result therefore ignores
                    // the limits of the definition.
                    const int32_t h = (*tablature)->cordes[corde].hauteur + frettes[corde];
                    if (h <= 127)
                        insere = InsereCopie(portee, source, &modele, (int8_t)h, t, compteur, corde, frettes[corde]);
                }
            } else if (modele.hauteur >= 0) {
                // A value above 127 marks a pitch with no counterpart. The note is left out but
                // its time still passes, so the rhythm holds.
                const uint8_t h = table[modele.hauteur];
                if (h <= 127)
                    insere = InsereCopie(portee, source, &modele, (int8_t)h, t, compteur);
            }
            if (!(modele.drapeaux & kDrapeauAccord))
                t += modele.duree;
        }
        if (!insere)
            return false;
        if (++k >= n) {
            k = 0;
            // The pending link numbers are settled at the end of each pass, before the next
            // repetition brings in the same numbers again.
            RelieLiaisonsGenerees(portee, premier);
            // A pattern that takes no time would replay for ever.
            if (t == debutCycle)
                break;
            debutCycle = t;
        }
    }
    return true;
}

// A link number no attachment of the score (or of the staff alone) uses:
// one above the largest in use. Pending numbers (negative) do not count.
static uint32_t NumeroLienLibre(PartitionHdl partition, PorteeHdl portee)
{
    uint32_t plus = 0;
    auto Examine = [&](PorteeHdl p) {
        for (int16_t k = 0; k < (*p)->nbAttributs && (*p)->attributs; k++) {
            const AttributsElement &a = ((const AttributsElement *)*(*p)->attributs)[k];
            const uint32_t liens[4] = {a.coulee.debut.numero, a.coulee.fin.numero, a.ligature.debut.numero, a.ligature.fin.numero};
            for (uint32_t l : liens)
                if ((int32_t)l > 0 && l > plus)
                    plus = l;
        }
    };
    if (partition)
        for (int16_t s = 0; s < (*partition)->nbPortees; s++)
            Examine((*partition)->portees[s]);
    else
        Examine(portee);
    return plus + 1;
}

// Gives the copied slurs their final numbers. A copied start still carries a negative number; it
// is paired with the first later note whose end bears the same number, and both then receive a
// fresh one together with the index of the staff. Elements before `premier` are not looked at.
void RelieLiaisonsGenerees(PorteeHdl portee, int32_t premier)
{
    const int32_t n = (*portee)->nbElements;
    PartitionHdl partition = (*portee)->partition;
    const uint16_t index = partition ? (uint16_t)IndexDansPartition(partition, portee) : 0;
    for (int32_t i = premier < 0 ? 0 : premier; i < n; i++) {
        AttributsElement *a = GetAttributsElementIndex(portee, i);
        if (!a || (int32_t)a->coulee.debut.numero >= 0)
            continue;
        const uint32_t attente = a->coulee.debut.numero;
        int32_t fin = -1;
        for (int32_t j = i + 1; j < n && fin < 0; j++) {
            AttributsElement *b = GetAttributsElementIndex(portee, j);
            if (b && Elements(portee)[j].hauteur >= 0 && b->coulee.fin.numero == attente)
                fin = j;
        }
        // Fetched again because the search went through other attributes since.
        a = GetAttributsElementIndex(portee, i);
        // The end fell outside what was generated, so the start is cleared rather than left
        // pending.
        if (fin < 0) {
            a->coulee.debut.numero = 0;
            continue;
        }
        // Worked out anew for each link: the number just stored raises the maximum, so the next
        // link gets a higher one.
        const uint32_t numero = NumeroLienLibre(partition, portee);
        a->coulee.debut.numero = numero;
        a->coulee.debut.portee = index;
        AttributsElement *b = GetAttributsElementIndex(portee, fin);
        b->coulee.fin.numero = numero;
        b->coulee.fin.portee = index;
    }
}

// A missing definition, or one without a pattern, fits any bar. Otherwise both figures must agree,
// so a 3/4 pattern does not fit a 6/8 bar although the two last equally long.
Boolean SignatureAccompagnementCompatible(PartitionHdl partition, int16_t i, int16_t mesure)
{
    const DefinitionAccordeon *d = GetDefinition(partition, i);
    if (!d || !d->reglage.motif)
        return true;
    SignatureMesure s;
    GetSignatureMesure(partition, mesure, &s);
    return d->reglage.motif->numerateur == s.numerateur && d->reglage.motif->denominateur == s.denominateur;
}

// Root, third, fifth, seventh and ninth of a chord as pitches from the
// root's pitch class up (-1 for a missing tone).
static void TonsAccord(const DefAccord *accord, int16_t tons[5])
{
    int16_t hauteurs[5];
    CvtDefAccordEnHauteurs(accord, hauteurs, false);
    // Pitches 50, 53 and 57 have root class 2 and shift 48, and come out as 2, 5 and 9. Without a
    // root all five tones are -1.
    const int16_t racine = hauteurs[0] >= 0 ? (int16_t)(hauteurs[0] % 12) : (int16_t)-1;
    const int16_t decalage = (int16_t)(hauteurs[0] - racine);
    for (int k = 0; k < 5; k++)
        tons[k] = racine >= 0 && hauteurs[k] >= 0 ? (int16_t)(hauteurs[k] - decalage) : (int16_t)-1;
}

// The chord slots of a bar: its grid cells; a bar the grid does not hold
// has one slot without a chord.
static int16_t NbCasesMesure(PartitionHdl partition, int16_t mesure)
{
    const MesureGrille *m = GetMesureGrille(partition, mesure);
    if (!m)
        return 1;
    // The count is held between 1 and the room of the cell table, as callers divide by it and
    // index the cells with it.
    return m->nbCellules < 1 ? 1 : m->nbCellules > kNbMaxCellulesGrille ? (int16_t)kNbMaxCellulesGrille : m->nbCellules;
}

// The chord tones of one slot for a definition; false when the slot has no
// chord (it then only resets the running offset). accord receives the
// chord used, when there is one.
static Boolean TonsCase(PartitionHdl partition, const DefinitionAccordeon *d, PorteeHdl portee, int16_t mesure,
                        int16_t k, uint32_t s, uint32_t e, int16_t tons[5], DefAccord *accord, Boolean *avecAccord)
{
    // The source selects one of three ways: the chord symbols of the grid, tested first; for other
    // negative values a fixed chord; from 0 up, the staff of that index, whose notes are analysed.
    const int16_t source = SourceDefinition(d);
    *avecAccord = false;
    if (source == kSourceSymbolesAccords) {
        const MesureGrille *m = GetMesureGrille(partition, mesure);
        if (!m || k < 0 || k >= NbCasesMesure(partition, mesure) || m->cellules[k].Majeure < 0)
            return false;
        *accord = m->cellules[k];
        *avecAccord = true;
        TonsAccord(accord, tons);
        return tons[0] >= 0;
    }
    if (source < 0) {
        // A fixed chord: a seventh chord built downwards from the code.
        tons[0] = (int16_t)(46 - source);
        // A source of -2 gives 48, 52, 55 and 58: a major third, a fifth and a minor seventh over
        // the root, without a ninth.
        tons[1] = (int16_t)(50 - source);
        tons[2] = (int16_t)(53 - source);
        tons[3] = (int16_t)(56 - source);
        tons[4] = -1;
        return true;
    }
    if (source >= (*partition)->nbPortees)
        return false;
    PorteeHdl staff = (*partition)->portees[source];
    const int32_t n = (*staff)->nbElements;
    int32_t a = GetElementAuTemps(staff, s);
    if (a < 0 || a >= n || GetTempsElement(staff, a) >= e)
        return false;
    // The element found starts after the slot does, so the one before it is taken into the
    // analysis as well.
    if (GetTempsElement(staff, a) > s && a > 0)
        a--;
    // The end is exclusive; when no element is found there, the range runs to the end of the
    // staff.
    int32_t b = GetElementAuTemps(staff, e);
    if (b < 0 || b > n)
        b = n;
    if (b < n && s > GetTempsElement(staff, b))
        return false;
    if (b <= a)
        return false;
    // The note list of the recognition: pitch, fret and string of each note.
    std::vector<int16_t> notes;
    for (int32_t j = a; j < b; j++) {
        const EltPortee *el = &Elements(staff)[j];
        // Rests have negative pitches and stay out of the analysis.
        if (el->hauteur > 0)
            notes.insert(notes.end(), {DecaleHauteurInstrument(partition, portee, el->hauteur), 0, 0});
    }
    if (notes.empty())
        return false;
    // Closes the list for ReconnaitAccord, which is given no count; a pitch of -1 marks the end.
    notes.insert(notes.end(), {-1, 0, 0});
    Tonalite tonalite;
    GetTonaliteAuTemps(staff, (int32_t)s, &tonalite);
    const int16_t mode = ModeDefinition(d);
    // Block modes ask for as many tones as they will play, 3 + mode; a pattern may use all five.
    const int16_t taille = mode >= 0 && mode < kModeMotif ? (int16_t)(3 + mode) : 5;
    int16_t hauteurs[5];
    if (ReconnaitAccord(&tonalite, 0, taille, notes.data(), nullptr, nullptr, hauteurs, kReconnaissanceChromatique,
                        false) != 0 ||
        hauteurs[0] < 0)
        return false;
    // The chord tones from the root's pitch class up, and the chord heard.
    const int16_t racine = (int16_t)(hauteurs[0] % 12), decalage = (int16_t)(hauteurs[0] - racine);
    for (int k = 0; k < 5; k++)
        tons[k] = hauteurs[k] >= 0 ? (int16_t)(hauteurs[k] - decalage) : (int16_t)-1;
    memset(accord, 0, sizeof *accord);
    InitCelluleGrille(accord);
    CvtHauteursEnDefAccord((*partition)->mancheGrille, &tonalite, hauteurs, accord);
    *avecAccord = true;
    return true;
}

// Empties the staff, gives it the name, clef, key and strings of the definition, and then fills
// each range of the band that plays definition i. With `generer` false the staff is set up but
// gets no notes. False means a missing argument, an interruption or a failed insertion;
// CreePorteeAccompagnement then deletes the staff.
Boolean GenereAccompagnement(PartitionHdl partition, int16_t i, PorteeHdl portee, Boolean permanent, Boolean generer)
{
    DefinitionAccordeon *d = GetDefinition(partition, i);
    if (!d || !portee)
        return false;
    VidePortee(portee);
    // Taken before the staff is built and put back once it is finished, so that generating leaves
    // the user's selection as it was.
    const LongRect selection = (*partition)->selection;
    const int16_t index = IndexDansPartition(partition, portee);
    // Recorded before the generation; the failure exits below set it back to -1, so that no
    // definition points to a staff about to go.
    SetPorteeGeneree(d, index);
    // The precision bounds the read to the field, so the name need not end in a zero byte.
    snprintf((*portee)->nom, sizeof (*portee)->nom, "%.*s", (int)kTailleNomDefinition, d->nom);
    (*portee)->montree = 1;
    const MotifAccompagnement *motifStaff = d->reglage.motif;
    if (motifStaff) {
        // The pattern's clef at bar 0, and the key its staff was written in
        // when the pattern names none of its own.
        Cle cle;
        InitEnteteEtatPortee(motifStaff->cle, &cle);
        SetTonalitePortee(partition, portee, 0, &cle, 0);
        if (motifStaff->tonalite == -1 && motifStaff->portee) {
            Tonalite tonalite;
            GetTonalitePortee(motifStaff->portee, 0, &tonalite);
            AppliqueTonaliteRecursif(partition, portee, 0, &tonalite, 0);
        }
    }
    if (motifStaff && motifStaff->portee && (*motifStaff->portee)->tablature && !(*portee)->tablature) {
        // Pattern notes keep strings: the staff needs the pattern's strings.
        TablaturePorteeHdl copie = DupliqueTablaturePortee(motifStaff->portee);
        if (copie)
            (*portee)->tablature = (Handle)copie;
    }
    (*portee)->octetPopup = permanent ? 1 : 0;
    (*portee)->indexInstrument = InstrumentDefinition(d);

    BandeHdl bande = (*partition)->rythmeAccordeon;
    if (generer && index >= 0 && bande) {
        int16_t basse, haute;
        GetLimitesDefinition(d, &basse, &haute);
        const MotifAccompagnement *motif = d->reglage.motif;
        const int32_t repetition = motif ? (int32_t)motif->longueurMesure : 0;
        for (int16_t r = 0; r < (*bande)->nbPlages; r++) {
            // Copied by value, because the block of the band may move while notes are inserted.
            const PlageBande plage = GetPlagesBande(bande)[r];
            // Skips ranges of other definitions and ranges on muted lines. The mask keeps the line
            // index inside the table, provided kNbLignesBande is a power of two.
            if (plage.valeur != i || (*bande)->lignesMuettes[plage.ligne & (kNbLignesBande - 1)])
                continue;
            // A range can start some way into the pattern: a reserve of 2 with a longueurMesure of
            // 1920 starts 3840 in. Without a pattern the offset is 0.
            int32_t decalage = plage.reserve * repetition;
            const int32_t premier = (*portee)->nbElements;
            for (int16_t b = plage.premiereMesure; b <= plage.derniereMesure && b < (*partition)->nbMesures; b++) {
                // Asked once a bar, which keeps a long generation interruptible.
                if (TesteAbandonGeneration()) {
                    SetPorteeGeneree(GetDefinition(partition, i), -1);
                    return false;
                }
                const uint32_t t0 = GetDebutMesure(partition, b);
                const int64_t duree = GetDureeMesure(partition, b);
                const int16_t n = NbCasesMesure(partition, b);
                for (int16_t k = 0; k < n; k++) {
                    // Multiplying before dividing, in 64 bits, makes each slot start where the
                    // last one ended and the final slot end with the bar. A bar of 1920 in 7 slots
                    // is cut at 274, 548 and so on up to 1920.
                    const uint32_t s = t0 + (uint32_t)(duree * k / n);
                    const uint32_t e = t0 + (uint32_t)(duree * (k + 1) / n);
                    int16_t tons[5];
                    DefAccord accord;
                    memset(&accord, 0, sizeof accord);
                    Boolean avecAccord = false;
                    if (!TonsCase(partition, d, portee, b, k, s, e, tons, &accord, &avecAccord)) {
                        // A slot without a chord stays empty, and the pattern starts from its
                        // beginning at the next chord.
                        decalage = 0;
                        continue;
                    }
                    uint8_t table[128];
                    CalculeTableTransposition(tons, table, OctaveDefinition(d), basse, haute);
                    int32_t compteur = 0;
                    if (!GenereNotesAccompagnement(portee, d, s, e, table, avecAccord ? &accord : nullptr, decalage,
                                                   &compteur)) {
                        SetPorteeGeneree(GetDefinition(partition, i), -1);
                        return false;
                    }
                    // The insertions may have moved the definitions, so the pointer is fetched
                    // again before its next use.
                    d = GetDefinition(partition, i);
                    // Carries the pattern across chord changes and bar lines: a pattern of two
                    // bars goes on in the second one with the new chord.
                    decalage += (int32_t)(e - s);
                    if (decalage < 0) {
                        SetPorteeGeneree(d, -1);
                        return false;
                    }
                }
            }
            // Settles the links that span several slots, which the passes inside
            // GenereNotesAccompagnement could not see whole.
            RelieLiaisonsGenerees(portee, premier);
        }
    }
    (*portee)->visible = permanent ? 1 : 0;
    // A permanent staff becomes an ordinary visible one. A temporary one is marked with its origin
    // and its definition, and that mark is what SupprimePorteesAccompagnement deletes by.
    if (permanent) {
        (*partition)->selection = selection;
        // A staff made here has the layout of a new staff: its height from
        // its kind, the score's resolution and staff size.
        AppliqueHauteurParDefautPortee(portee);
        RecalculeGeometriePortees(partition);
    } else {
        (*portee)->dependance = kDependanceAccompagnement;
        (*portee)->indexGenerateur = i;
        (*partition)->selection = selection;
    }
    return true;
}

void GenereAccompagnementSurPortee(PartitionHdl partition, int16_t i, PorteeHdl portee, Boolean permanent,
                                   Boolean generer)
{
    GenereAccompagnement(partition, i, portee, permanent, generer);
}

// Returns the new staff, or null when it could not be made; after a failed generation the staff is
// deleted again, so the score keeps no half-filled one.
PorteeHdl CreePorteeAccompagnement(PartitionHdl partition, int16_t i, Boolean permanent, Boolean generer)
{
    PorteeHdl portee = NouvellePortee(partition, kPorteeStandard);
    if (!portee)
        return nullptr;
    if (!GenereAccompagnement(partition, i, portee, permanent, generer)) {
        SupprimePortee(partition, IndexDansPartition(partition, portee), 0);
        return nullptr;
    }
    if (permanent && (*portee)->type != 11 && (*portee)->type != kPorteeBatterie)
        RecalculeGroupesElements(portee, 0);
    return portee;
}

Boolean SynchronisePorteesAccordeons(PartitionHdl partition, Boolean permanent, Boolean generer)
{
    if (!partition)
        return 1;
    // Done first, because TonsCase reads its chords from the grid.
    CalculeGrilleAccords(partition);
    (*partition)->drapeauDefinitions = 1; // synchronised since the last move
    // All links are cleared before any staff is made, so a definition that the band does not play
    // ends up with none.
    for (int16_t i = 0; i < GetNbDefinitions(partition); i++)
        SetPorteeGeneree(GetDefinition(partition, i), -1);
    BandeHdl bande = (*partition)->rythmeAccordeon;
    for (int16_t i = 0; i < GetNbDefinitions(partition); i++)
        if (bande && BandeJoueValeur(bande, i))
            CreePorteeAccompagnement(partition, i, permanent, generer);
    // Comes after the loop, so that the new staves are already in the score. A definition whose
    // staff failed is passed over, and the answer is 1 all the same.
    AppliqueTranspositionEnAttente(partition);
    return 1;
}

void SupprimePorteesAccompagnement(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < GetNbDefinitions(partition); i++) {
        DefinitionAccordeon *d = GetDefinition(partition, i);
        const int16_t s = GetPorteeGeneree(d);
        // Done before the deletion, while the stored indexes still match the staves. A permanent
        // staff whose dependance is 0 keeps its link.
        if (s >= 0 && s < (*partition)->nbPortees && (*(*partition)->portees[s])->dependance != 0)
            SetPorteeGeneree(d, -1);
    }
    SupprimePorteesDeSource(partition, kDependanceAccompagnement);
}

// To be called while the staff still exists, since its name is shown in the alert. True lets the
// deletion go ahead, with the staff numbers in the definitions already adjusted for it.
Boolean ConfirmeSuppressionSourceAccompagnement(PartitionHdl partition, int16_t index)
{
    if (!partition || index < 0 || index >= (*partition)->nbPortees)
        return true;
    char nom[256];
    snprintf(nom, sizeof nom, "%s", (*(*partition)->portees[index])->nom);
    for (int16_t i = 0; i < GetNbDefinitions(partition);) {
        if (SourceDefinition(GetDefinition(partition, i)) != index) {
            i++;
            continue;
        }
        ParamText(nom, "", "", "");
        // Asked for each definition that listens to the staff: button 1 refuses the deletion, 3
        // removes the definition, and another answer keeps it. After a removal i stays put,
        // because the next definition has taken its place.
        const int16_t bouton = RapportAlerteAttention(kAlerteSourceAccompagnement);
        if (bouton == 1)
            return false;
        if (bouton == 3)
            SupprimeMotifAccompagnement(partition, i);
        else
            i++;
    }
    // Reached just when nothing was refused. Deleting staff 2 turns a source of 5 into 4; negative
    // sources are not staff numbers and cannot exceed the index.
    for (int16_t i = 0; i < GetNbDefinitions(partition); i++) {
        DefinitionAccordeon *d = GetDefinition(partition, i);
        if (SourceDefinition(d) > index)
            SetSourceDefinition(d, (int16_t)(SourceDefinition(d) - 1));
    }
    return true;
}

void DeplaceSourceAccompagnement(PartitionHdl partition, int16_t depuis, int16_t vers)
{
    for (int16_t i = 0; i < GetNbDefinitions(partition); i++) {
        DefinitionAccordeon *d = GetDefinition(partition, i);
        const int16_t v = SourceDefinition(d);
        if (v < 0)
            continue;
        if (v == depuis) {
            SetSourceDefinition(d, vers);
            continue;
        }
        // Treats the move as a removal followed by an insertion. Moving staff 1 to 3 turns source
        // 2 into 1 and 3 into 2, while 4 drops to 3 and comes back to 4.
        int16_t w = (int16_t)(v - (v > depuis ? 1 : 0));
        w = (int16_t)(w + (w >= vers ? 1 : 0));
        SetSourceDefinition(d, w);
    }
}

Boolean TesteAbandonGeneration(void) { return TesteAbandonUtilisateur(); }
