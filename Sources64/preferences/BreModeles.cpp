// Document models: the title marks, the list filter, the marks written at
// a save as a model, and documents made from a model.
#include "BreModeles.h"

#include "BREPOBJ.h"
#include "BreAlertes.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreItems.h"
#include "BreDocument.h"
#include "BreDocumentNatif.h"
#include "BreDossiers.h"
#include "BreFenetre.h"
#include "BreFiles.h"
#include "BreNuances.h"
#include "BreOuvreSauve.h"
#include "BreStyles.h"
#include "BreSupprMesures.h"
#include "BreTextData.h"
#include "GroupesPortees.h"
#include "BreModelesListe.h"
#include "MesuresPortee.h"
#include "MiseAJourPartition.h"
#include "ListeSonsBase.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "BreProgression.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "TeloTypes.h"
#include "ReglagesGraphiques.h"
#include "Renvois.h"
#include "SASSINST.h"
#include "SINSTRUM.h"
#include "TranspositionAttente.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"
#include "TablesMesures.h"
#include "TonalitesCles.h"
#include "TranspositionTonalite.h"
#include "TypesPortees.h"
#include "Memory.h"
#include "Paths.h"
#include "TimeManager.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Shared by GetNomDernierModele, which builds the file name from it, and by the list filter, which
// compares its letters without the closing zero (sizeof minus 1).
const char kPrefixeDernierModele[] = "LastDefinedModel";
// Its first letter, T, doubles as the mark's key in a title, so it must differ from the P, N, B,
// A, R, K and digit keys LitMarquesTitre tests; a name starting with P would be read as the order.
const char kNomEdition[] = "Tivane";
// Ticks of a quarter note. 40320 divides evenly by the whole numbers from 2 to 10, so common
// tuplets fall on whole ticks: a third is 13440, a fifth 8064, a seventh 5760.
const int32_t kTicksNoire = 40320;
const int32_t kTicksRonde = 4 * kTicksNoire;
// The genre a tempo entry carries among a staff's nuances; ChargeModeleDocument recognises the
// model's own tempo mark by it.
const int32_t kNuanceTempo = 22;

// The marks dialog.
const int16_t kDialogueMarques = 1112;
enum {
    kItemMarquesOK = 1,
    kItemMarquesAnnuler = 2,
    kItemPremierNom = 3,  // languages 0 to 7 in items 3 to 10
    kItemOrdre = 11,
    kItemK = 12,
    kItemEdition = 13,
    kNbNomsDialogue = 8
};

// Read by FiltreFichierModele: 0 lets the last defined model into the list, 1 lets the edition's
// models in, another value admits neither.
int16_t sModeChoix = 1;
// Reached through GetSurchargesModele, which sets it up on first use; a direct read before that
// would find the tempo entry not yet initialised.
SurchargesModele sSurcharges;
bool sSurchargesPretes = false;

// The value of a mark: from `debut` up to the next '$' or the end.
size_t LongueurValeur(const char *debut) { return strcspn(debut, "$"); }

// Copies at most n bytes of a mark's value and ends nom with a zero, so taille must be at least 1.
void CopieNom(char *nom, size_t taille, const char *debut, size_t n)
{
    // Names stop at a carriage return too, and lose trailing control codes.
    size_t fin = strcspn(debut, "\r");
    // The search for a carriage return ignores '$' and can run into later marks; taking the
    // smaller length keeps them out of the name.
    if (fin < n)
        n = fin;
    // The unsigned cast matters: bytes of 128 and above, as in accented UTF-8 letters, would be
    // negative as signed chars and be trimmed like control codes.
    while (n > 0 && (uint8_t)debut[n - 1] < 32)
        n--;
    if (n > taille - 1)
        n = taille - 1;
    memcpy(nom, debut, n);
    nom[n] = 0;
}

} // namespace

// Scans the title from '$' to '$', the character after each one being the key.
// "$0Valse\r$1Waltz\r$P12\r" gives order 12 and the name "Valse" for language 0, "Waltz" for
// language 3. Unknown keys are skipped. A null text leaves the defaults: order 0, K set, no name.
void LitMarquesTitre(const char *texte, int16_t langue, ModeleTitreMarques *m)
{
    memset(m, 0, sizeof *m);
    m->drapeauK = 1;
    if (!texte)
        return;
    const char *p = strchr(texte, '$');
    while (p) {
        const char cle = p[1];
        // A '$' that ends the text has no key, and p + 2 would point past the terminator.
        if (!cle)
            break;
        const char *valeur = p + 2;
        const size_t n = LongueurValeur(valeur);
        if (cle == 'P') {
            short ordre;
            if (n > 0 && sscanf(valeur, "%hd", &ordre) == 1)
                m->ordre = ordre;
        } else if (cle == kNomEdition[0]) {
            m->edition = 1;
        } else if (cle == 'N') {
            m->notes = 1;
        } else if (cle == 'B') {
            m->batterie = 1;
        } else if (cle == 'A') {
            m->accordeon = 1;
        } else if (cle == 'R') {
            m->rythmes = 1;
        } else if (cle == 'K') {
            if (valeur[0] == '0')
                m->drapeauK = 0;
        } else if (cle >= '0' && cle <= '8') {
            // The name in the asked language overwrites whatever is there, while language 1 fills
            // in only when no name was found yet. The result is the same whichever of the two
            // comes first in the title.
            if (cle - '0' == langue)
                CopieNom(m->nom, sizeof m->nom, valeur, n);
            else if (cle == '1' && !m->nom[0])
                CopieNom(m->nom, sizeof m->nom, valeur, n);
        }
        p = strchr(valeur, '$');
    }
}

// Unlike LitMarquesTitre, which keeps one name, this collects the names by language so that the
// marks dialog can show them for editing. Marks that are absent leave an empty name, order 0 and K
// on; a null text does the same for all of them.
void LitMarquesPrecedentes(const char *texte, char noms[kNbLanguesModele][kTailleNomAffiche], int16_t *ordre,
                           Boolean *drapeauK)
{
    for (int i = 0; i < kNbLanguesModele; i++)
        noms[i][0] = 0;
    *ordre = 0;
    *drapeauK = true;
    for (const char *p = texte ? strchr(texte, '$') : nullptr; p && p[1]; p = strchr(p + 2, '$')) {
        const char cle = p[1], *valeur = p + 2;
        if (cle == 'K' && valeur[0] == '0')
            *drapeauK = false;
        else if (cle >= '0' && cle <= '6')
            CopieNom(noms[cle - '0'], kTailleNomAffiche, valeur, strcspn(valeur, "$\r"));
        else if (cle == 'P') {
            short o;
            if (sscanf(valeur, "%hd", &o) == 1)
                *ordre = o;
        }
    }
}

// Whether staves of the kinds asked hold elements: drums (kinds 2 and 8)
// or the others (kind 4, the tempo staff, is never looked at).
static Boolean PorteesAvecElements(PartitionHdl partition, Boolean batterie)
{
    // The null test sits in the loop condition, so no partition simply means no elements and
    // false.
    for (int16_t i = 0; partition && i < (*partition)->nbPortees; i++) {
        PorteeHdl portee = (*partition)->portees[i];
        const int32_t type = (int32_t)(*portee)->type;
        if (type == kPorteeTempo || (*portee)->nbElements <= 0)
            continue;
        const Boolean estBatterie = type == 2 || type == 8;
        if (estBatterie == batterie)
            return true;
    }
    return false;
}

// Needs a valid partition, as it is dereferenced at once. Both results are written in every case,
// so a caller may ignore the return value, which is true when at least one of them is. A count
// without its rhythm data, or the reverse, does not qualify.
static Boolean AAccompagnement(PartitionHdl partition, Boolean *accordeon, Boolean *rythmes)
{
    const Partition *p = *partition;
    *accordeon = p->nbDefinitions != 0 && p->rythmeAccordeon != nullptr;
    *rythmes = p->nbRythmesGuitare != 0 && p->rythmeSecondaire != nullptr;
    return *accordeon || *rythmes;
}

// Writes the marks LitMarquesTitre reads back. Names "Valse" and "Waltz", order 12, K on and
// edition on, with no partition, give "$0Valse\r$1Waltz\r$P12\r$K1\r$Tivane\r". The $P and $K
// marks are written every time; $N, $B, $A and $R are worked out from the score, not taken from
// the caller.
Boolean ConstruitTitreModele(PartitionHdl partition, const char *const noms[kNbLanguesModele], int32_t ordre,
                             Boolean drapeauK, Boolean edition, char *texte, size_t taille)
{
    if (!texte || taille == 0)
        return false;
    if (ordre < 0)
        ordre = 0;
    if (ordre > kOrdreModeleMax)
        ordre = kOrdreModeleMax;
    std::string s;
    for (int i = 0; i < kNbLanguesModele; i++)
        if (noms && noms[i] && noms[i][0]) {
            // A name ends at a carriage return or a '$', which it cannot hold.
            std::string nom(noms[i], strcspn(noms[i], "$\r"));
            if (!nom.empty())
                s += "$" + std::to_string(i) + nom + "\r";
        }
    s += "$P" + std::to_string(ordre) + "\r";
    s += std::string("$K") + (drapeauK ? "1" : "0") + "\r";
    if (partition) {
        if (PorteesAvecElements(partition, false))
            s += "$N\r";
        if (PorteesAvecElements(partition, true))
            s += "$B\r";
        Boolean accordeon, rythmes;
        AAccompagnement(partition, &accordeon, &rythmes);
        if (accordeon)
            s += "$A\r";
        if (rythmes)
            s += "$R\r";
    }
    if (edition)
        s += std::string("$") + kNomEdition + "\r";
    // Equality fails too, because the terminating zero needs a byte of its own. A title that does
    // not fit gives an empty string and false rather than a mark cut in the middle.
    if (s.size() >= taille) {
        texte[0] = 0;
        return false;
    }
    memcpy(texte, s.c_str(), s.size() + 1);
    return true;
}

void SetModeChoixModele(int16_t mode) { sModeChoix = mode; }
int16_t GetModeChoixModele(void) { return sModeChoix; }

void GetNomDernierModele(char *nom, size_t taille)
{
    // The format version is written as at least three hexadecimal digits, so a version of 18 would
    // give "LastDefinedModel012.zel". A new format version therefore gets a file name of its own.
    snprintf(nom, taille, "%s%03lx%s", kPrefixeDernierModele, (unsigned long)kVersionFormatPlusRecente, ".zel");
}

// Decides whether a file of the models folder is offered, and fills entree and nomAffiche on the
// way; nomAffiche must hold kTailleNomAffiche bytes. Both may have been written even when the
// answer is false, so callers must go by the return value.
Boolean FiltreFichierModele(const char *nomFichier, FichierModele *entree, char *nomAffiche)
{
    if (!nomFichier || !entree || !nomAffiche)
        return false;
    // The last dot counts, so "Valse.v2.zel" is accepted and would show as "Valse.v2" if its title
    // gives no name.
    const char *point = strrchr(nomFichier, '.');
    if (!point || (strcasecmp(point, ".zel") != 0 && strcasecmp(point, ".mus") != 0 && strcasecmp(point, ".mu3") != 0))
        return false;
    entree->ordre = 0;
    entree->edition = entree->notes = entree->batterie = entree->accordeon = entree->rythmes = 0;
    entree->drapeauK = 1;
    char dernier[64];
    GetNomDernierModele(dernier, sizeof dernier);
    if (strcasecmp(nomFichier, dernier) == 0) {
        // The last defined model stays out of the list: the chooser selects
        // the model it came from instead of offering a copy of it.
        snprintf(nomAffiche, kTailleNomAffiche, "%s", GetChaineApp(kStrDernierModele));
        return sModeChoix == 0;
    }
    // The file for the current version was settled just above, so what matches here is a last
    // defined model under another name, such as one carrying another version number. It is refused
    // in every mode.
    if (strncasecmp(nomFichier, kPrefixeDernierModele, sizeof kPrefixeDernierModele - 1) == 0)
        return false;
    nomAffiche[0] = 0;
    char titre[kTailleTexteLong];
    if (LitTitreFichierNatif(nomFichier, titre, sizeof titre)) {
        ModeleTitreMarques m;
        LitMarquesTitre(GetTexteBrut(titre), GetLangueInterface(), &m);
        entree->ordre = m.ordre;
        entree->edition = m.edition;
        entree->notes = m.notes;
        entree->batterie = m.batterie;
        entree->accordeon = m.accordeon;
        entree->rythmes = m.rythmes;
        entree->drapeauK = m.drapeauK;
        snprintf(nomAffiche, kTailleNomAffiche, "%s", m.nom);
    }
    // Reached when the title could not be read or holds no usable name: the file name without its
    // extension stands in, cut to the buffer.
    if (!nomAffiche[0]) {
        size_t n = (size_t)(point - nomFichier);
        if (n > kTailleNomAffiche - 1)
            n = kTailleNomAffiche - 1;
        memcpy(nomAffiche, nomFichier, n);
        nomAffiche[n] = 0;
    }
    // Models carrying the edition mark are listed in mode 1 alone; the others pass in any mode.
    return !entree->edition || sModeChoix == 1;
}

// Edits the marks kept in the document's first title, in place. The title changes only after OK; a
// cancel, a refused question or a dialog that fails to open returns false and leaves it as it was.
Boolean DialogueMarquesModele(SDoc *doc)
{
    if (!doc)
        return false;
    if (!EstDansDossierModeles() && !AlerteQuestionStr(kStrHorsDossierModeles))
        return false;
    char noms[kNbLanguesModele][kTailleNomAffiche];
    int16_t ordre = 0;
    Boolean drapeauK = true;
    char *titre = doc->natif.titres[0].texte;
    LitMarquesPrecedentes(titre, noms, &ordre, &drapeauK);

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueMarques, 3, true, false, true, &contexte);
    if (!dialogue)
        return false;
    SetDialogCancelItem(dialogue, kItemMarquesAnnuler);
    for (int16_t i = 0; i < kNbNomsDialogue; i++)
        SetTexteLongItem(dialogue, (int16_t)(kItemPremierNom + i), noms[i]);
    SetLongItem(dialogue, kItemOrdre, ordre);
    SetValeurItem(dialogue, kItemK, drapeauK ? 1 : 0);
    // The edition box starts at 1 whatever the previous title said, and is read back at OK, so the
    // title receives the edition mark unless the box is toggled.
    SetValeurItem(dialogue, kItemEdition, 1);
    MontreItem(dialogue, kItemK, 0);
    MontreItem(dialogue, kItemEdition, 0);
    int16_t item = 0;
    do {
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemK || item == kItemEdition)
            InverseCaseItem(dialogue, item);
    } while (item != kItemMarquesOK && item != kItemMarquesAnnuler && item != kItemAnnule);
    Boolean ok = item == kItemMarquesOK;
    if (ok) {
        int32_t ordreChoisi = 0;
        GetLongItemBorne(dialogue, kItemOrdre, &ordreChoisi, nullptr, 0, kOrdreModeleMax);
        drapeauK = GetValeurItem(dialogue, kItemK) != 0;
        const Boolean edition = GetValeurItem(dialogue, kItemEdition) != 0;
        char lus[kNbLanguesModele][kTailleTexteItem];
        const char *liste[kNbLanguesModele] = {};
        for (int16_t i = 0; i < kNbNomsDialogue; i++) {
            lus[i][0] = 0;
            GetTexteItemUTF(dialogue, (int16_t)(kItemPremierNom + i), lus[i]);
            liste[i] = lus[i];
        }
        // liste points into lus, not into the title, so the title can be overwritten while the new
        // one is built from the names. A title too long for its field makes the result false even
        // though OK was chosen.
        ok = ConstruitTitreModele(doc->partitionCourante, liste, ordreChoisi, drapeauK, edition, titre,
                                  sizeof doc->natif.titres[0].texte);
    }
    FermeDialogue(&contexte);
    return ok;
}

// ---------------------------------------------------------------------------
// Pending changes

SurchargesModele *GetSurchargesModele(void)
{
    // Set up on the first call. The address returned is that of the one static record, so pointers
    // held by several callers see the same pending changes.
    if (!sSurchargesPretes) {
        memset(&sSurcharges, 0, sizeof sSurcharges);
        InitObjetNuance(&sSurcharges.tempo, kNuanceTempo);
        sSurchargesPretes = true;
    }
    return &sSurcharges;
}

// Releases what the record owns, then returns it to its initial state. The frees must come before
// the memset, which would otherwise wipe the last reference to each handle.
void EffaceSurchargesModele(void)
{
    SurchargesModele *s = GetSurchargesModele();
    for (Handle &h : s->textes)
        if (h) {
            DisposeHandleMem(h);
            h = nullptr;
        }
    if (s->signature)
        DisposeHandleMem(s->signature);
    if (s->tonalite)
        DisposeHandleMem(s->tonalite);
    if (s->informations)
        DisposeHandleMem(s->informations);
    if (s->reglages)
        DisposeHandleMem(s->reglages);
    // Passing null disposes of the kept score without keeping another; it too has to run before
    // the memset clears partitionGardee.
    GardePartitionModele(nullptr);
    memset(s, 0, sizeof *s);
    InitObjetNuance(&s->tempo, kNuanceTempo);
}

// Keeps a copy of the document's three titles and its information for the next
// ChargeModeleDocument. The copies are independent, so the document may change or close
// afterwards.
void GardeInformationsModele(const SDoc *doc)
{
    SurchargesModele *s = GetSurchargesModele();
    for (int i = 0; i < 3; i++) {
        const char *texte = doc->natif.titres[i].texte;
        // The search is bounded by the field, so a text that fills it without a terminator is
        // still copied whole; the zero is added in the extra byte allocated below.
        const size_t n = strnlen(texte, sizeof doc->natif.titres[i].texte);
        Handle h = NewHandleMem((Size)(n + 1), TELO_FOURCC('c', 'o', 'm', 'm'));
        // The new handle is obtained before the old one is released, so when memory runs out the
        // text kept earlier survives.
        if (!h)
            continue;
        memcpy(*h, texte, n);
        (*h)[n] = 0;
        if (s->textes[i])
            DisposeHandleMem(s->textes[i]);
        s->textes[i] = h;
    }
    if (!s->informations)
        s->informations = NewHandleMem(sizeof(InformationsModele), TELO_FOURCC('c', 'o', 'm', 'm'));
    if (!s->informations)
        return;
    InformationsModele *i = (InformationsModele *)*s->informations;
    LitInfosDocument(doc, &i->infos);
    memcpy(i->chaine1, doc->natif.chaine1, sizeof i->chaine1);
    memcpy(i->chaine2, doc->natif.chaine2, sizeof i->chaine2);
    memcpy(i->chaine3, doc->natif.chaine3, sizeof i->chaine3);
    i->optionDocument = doc->natif.optionDocument;
}

Boolean PorteeDeModele(PorteeHdl portee)
{
    int32_t taille = 0;
    // The null data pointer asks for no content: the presence of the item is the whole answer.
    // ChargeModeleDocument disposes of these collections on its final load, after which its staves
    // answer false.
    return portee && (*portee)->donneesExtra &&
           GetCollectionItem((*portee)->donneesExtra, kTagNomModelePortee, 1, &taille, nullptr) == noErr;
}

// Replaces the kept score by a duplicate of partition. The old one is disposed of first, so
// partition must not be the kept score itself. The duplicate's document link is cleared, since it
// belongs to no document until ChargeModeleDocument copies it into one.
void GardePartitionModele(PartitionHdl partition)
{
    SurchargesModele *s = GetSurchargesModele();
    if (s->partitionGardee) {
        (*s->partitionGardee)->document = nullptr;
        DisposePartition(s->partitionGardee);
        s->partitionGardee = nullptr;
    }
    if (!partition)
        return;
    s->partitionGardee = DupliquePartition(partition, kToutesParties);
    if (s->partitionGardee)
        (*s->partitionGardee)->document = nullptr;
}

// ---------------------------------------------------------------------------
// Bars

static EltMesure *TableNotee(PartitionHdl partition)
{
    // The pointer leads into the handle's block, so it must be fetched again after the table
    // grows, as EtendMesuresModele does for each added bar.
    Handle t = (*partition)->tablesMesures[0];
    return t ? (EltMesure *)*t : nullptr;
}

// The final bar line that closes the score: a final-bar mark standing at
// the end of the last bar. It belongs to the score's end, not to the bar.
static Boolean FermeLaPartition(PartitionHdl partition, const Renvoi *r)
{
    // The test depends on the current bar count: once a bar is added, the same mark no longer
    // qualifies. EtendMesuresModele therefore collects these marks before it adds bars.
    return r->genre == kRenvoiBarreFinale && r->position == kRenvoiFinMesure &&
           r->mesure == (*partition)->nbMesures - 1;
}

static Boolean MemesRenvois(PartitionHdl partition, int16_t a, int16_t b)
{
    // Every mark of bar a has an identical mark in bar b, and the other way
    // (the score's closing final bar left out).
    for (int passe = 0; passe < 2; passe++) {
        // The second pass swaps the bars. With one pass, a mark present in b but not in a would go
        // unnoticed.
        const int16_t x = passe == 0 ? a : b, y = passe == 0 ? b : a;
        for (int16_t i = 0; i < (*partition)->nbRenvois; i++) {
            Renvoi r = *GetRenvoi(partition, i);
            if (r.mesure != x || FermeLaPartition(partition, &r))
                continue;
            Boolean trouve = false;
            for (int16_t j = 0; j < (*partition)->nbRenvois && !trouve; j++) {
                Renvoi s = *GetRenvoi(partition, j);
                if (s.mesure != y || FermeLaPartition(partition, &s))
                    continue;
                // The fields that differ between otherwise equal marks are levelled on the local
                // copy, so the byte comparison sees the rest and the score is untouched.
                s.mesure = r.mesure;
                s.compteur = r.compteur;
                s.selectionne = r.selectionne;
                trouve = memcmp(&r, &s, sizeof r) == 0;
            }
            if (!trouve)
                return false;
        }
    }
    return true;
}

static void AjouteMesureVide(PartitionHdl partition)
{
    const int16_t n = (*partition)->nbMesures;
    if (!AjouteMesuresTable(partition, 1))
        return;
    (*partition)->nbMesures = (int16_t)(n + 1);
    EltMesure *t = TableNotee(partition);
    if (t)
        InitSignatureMesure(&t[n].signature, 4, 4);
}

// Lengthens the score by repeating its ending: the longest repeated group of bars found at the
// end, or failing that the last bar. The total is capped at kNbMaxMesures, and a total not above
// the present count changes nothing.
void EtendMesuresModele(PartitionHdl partition, int16_t total)
{
    if (!partition)
        return;
    if (total > kNbMaxMesures)
        total = kNbMaxMesures;
    const int16_t n = (*partition)->nbMesures;
    if (total <= n)
        return;
    if (n <= 0) {
        // No bar to repeat: empty bars of 4/4.
        while ((*partition)->nbMesures < total)
            AjouteMesureVide(partition);
        RenumeroteMesures(partition);
        return;
    }
    int16_t p = (int16_t)(n - 1);
    // True from 5 bars up, where the range of q below is not empty.
    if (n - n / 2 - 1 >= 2) {
        // Tries each tail [q, n) against the group of the same length just before it, longest tail
        // first. With n = 8, q = 5 compares bars 2 to 4 with 5 to 7, then q = 6 compares 4 and 5
        // with 6 and 7. As q is above n / 2, q - l cannot go below 0.
        for (int16_t q = (int16_t)(n / 2 + 1); q <= n - 2; q++) {
            const int16_t l = (int16_t)(n - q);
            Boolean pareil = true;
            for (int16_t i = 0; i < l && pareil; i++) {
                const EltMesure *t = TableNotee(partition);
                pareil = memcmp(&t[q - l + i].signature, &t[q + i].signature, sizeof(SignatureMesure)) == 0 &&
                         MemesRenvois(partition, (int16_t)(q - l + i), (int16_t)(q + i));
            }
            if (pareil) {
                p = q;
                break;
            }
        }
    }
    // The closing final bar moves to the new end instead of being repeated
    // after every added bar.
    std::vector<int16_t> finales;
    // These are indexes, so they hold only while existing marks keep their places; the sort waits
    // until after their last use.
    for (int16_t i = 0; i < (*partition)->nbRenvois; i++)
        if (FermeLaPartition(partition, GetRenvoi(partition, i)))
            finales.push_back(i);
    for (int16_t k = 0; k < total - n; k++) {
        // Cycles through the repeated group: with n = 8 and p = 6, new bars 8, 9 and 10 copy bars
        // 6, 7 and 6.
        const int16_t source = (int16_t)(p + k % (n - p)), nouvelle = (int16_t)(n + k);
        if (!AjouteMesuresTable(partition, 1))
            break;
        EltMesure *t = TableNotee(partition);
        if (!t)
            break;
        t[nouvelle] = t[source];
        (*partition)->nbMesures = (int16_t)(nouvelle + 1);
        // The count is frozen before copying, so the marks being added are not themselves
        // examined.
        const int16_t nbRenvois = (*partition)->nbRenvois;
        for (int16_t i = 0; i < nbRenvois; i++) {
            if (GetRenvoi(partition, i)->mesure != source ||
                std::find(finales.begin(), finales.end(), i) != finales.end())
                continue;
            const int16_t j = NouveauRenvoi(partition);
            if (j < 0)
                break;
            Renvoi copie = *GetRenvoi(partition, i);
            copie.mesure = nouvelle;
            *GetRenvoi(partition, j) = copie;
        }
    }
    // Uses the count really reached, not total, as the loop above can stop early when the table or
    // the marks cannot grow.
    for (int16_t i : finales)
        GetRenvoi(partition, i)->mesure = (int16_t)((*partition)->nbMesures - 1);
    if (!finales.empty())
        TrieRenvois(partition, -1);
    RecalculeDerniereMesureRenvoi(partition);
    RenumeroteMesures(partition);
}

void FixeMesuresParLigne(PartitionHdl partition, int16_t n)
{
    if (!partition)
        return;
    EltMesure *t = TableNotee(partition);
    // Sets or clears the break flag of every bar, so earlier forced breaks are lost. With n = 4
    // and 12 bars, bars 3 and 7 are flagged; bar 11, the last, is not. An n of 0 or less clears
    // them all, and testing it first avoids a division by zero.
    for (int16_t i = 0; t && i < (*partition)->nbMesures; i++)
        t[i].optionsBarre[0] = n > 0 && (i + 1) % n == 0 && i + 1 < (*partition)->nbMesures ? 1 : 0;
    MarqueMiseAJourPartition(partition, kMajLayout);
}

// Renames each allocated instrument after its sound, adding a number when an earlier instrument
// has that name: three pianos become "Piano", "Piano 2" and "Piano 3". The instrument's own name
// serves as base when the sound gives none.
void RendNomsInstrumentsUniques(PartitionHdl partition)
{
    if (!partition)
        return;
    for (int16_t i = 0; i < (*partition)->nbInstruments; i++) {
        Instrument *ins = &(*partition)->instruments[i];
        if (!ins->alloue)
            continue;
        char base[kLongueurNomInstrument];
        if (!GetNomBaseSonProche(ins->numeroSon, base, sizeof base))
            snprintf(base, sizeof base, "%s", GetNomInstrument(partition, i));
        char nom[kLongueurNomInstrument + 16];
        snprintf(nom, sizeof nom, "%s", base);
        for (int numero = 2;; numero++) {
            Boolean pris = false;
            // Comparing with earlier instruments is enough: their names are final, while later
            // ones are still to be renamed and will avoid this one in turn.
            for (int16_t j = 0; j < i && !pris; j++)
                pris = (*partition)->instruments[j].alloue && strcmp(GetNomInstrument(partition, j), nom) == 0;
            if (!pris)
                break;
            snprintf(nom, sizeof nom, "%s %d", base, numero);
        }
        SetNomInstrument(partition, i, nom);
    }
}

// Bar 0 is an upbeat when its actual numerator is not its nominal one.
static Boolean CommenceParLevee(PartitionHdl partition)
{
    const EltMesure *t = TableNotee(partition);
    if (!t || (*partition)->nbMesures < 1)
        return false;
    const SignatureMesure &s = t[0].signature;
    // With a nominal 4 and nothing added, an actual numerator of 1 makes an upbeat.
    return s.numerateur != s.numerateurAffiche + s.ajoutNumerateur;
}

// Bar 0 made `duree` ticks long, its nominal signature kept.
static void FixeDureeLevee(PartitionHdl partition, int32_t duree)
{
    EltMesure *t = TableNotee(partition);
    if (!t || duree <= 0)
        return;
    SignatureMesure &s = t[0].signature;
    int16_t denominateur = s.denominateur > 0 ? s.denominateur : 4;
    // Doubles the denominator until the duration is a whole number of units. For 60480 ticks from
    // 4: a quarter, 40320, leaves a remainder, an eighth, 20160, fits three times, so the bar
    // becomes 3/8. A duration that still does not fit leaves the bar unchanged.
    while (denominateur < 128 && duree % (kTicksRonde / denominateur) != 0)
        denominateur = (int16_t)(denominateur * 2);
    const int32_t unite = kTicksRonde / denominateur;
    if (duree % unite != 0)
        return;
    // The displayed numerator is not touched; the difference between the two is what lets
    // CommenceParLevee recognise the upbeat.
    s.numerateur = (int16_t)(duree / unite);
    s.denominateur = denominateur;
    MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
}

// ---------------------------------------------------------------------------
// A document from a model

Boolean ChargeModeleDocument(SDoc *doc, const char *chemin, int16_t fin, int16_t installation)
{
    if (!doc || !chemin || !chemin[0])
        return false;
    char complet[kTailleCheminModele + 256];
    if (chemin[0] == '/') {
        snprintf(complet, sizeof complet, "%s", chemin);
    } else {
        char dossier[kTailleCheminModele];
        // The folder and the name are joined with nothing between them, so the folder path has to
        // end with its separator. A path too long fails here rather than being opened truncated.
        if (!GetCheminDossier(kDosModelesInstall, dossier, sizeof dossier) ||
            (size_t)snprintf(complet, sizeof complet, "%s%s", dossier, chemin) >= sizeof complet)
            return false;
    }
    if (!OpenFile(complet, "rb")) {
        CloseFile();
        char texte[kTailleCheminModele + 300];
        snprintf(texte, sizeof texte, "Le modele '%s' est introuvable.", chemin);
        ErreurGrave(nullptr, true, texte);
        return false;
    }
    SurchargesModele *s = GetSurchargesModele();
    // From here on, each way out must call ReprendVerifMesures, as the failed load and the normal
    // end both do.
    SuspendVerifMesures();
    doc->typeDocument = 1;
    doc->chargement = 1;
    const int32_t lu = ChargeDocument(doc, false, true, false);
    doc->chargement = 0;
    CloseFile();
    PartitionHdl partition = doc->partitionCourante;
    if (!lu || !partition) {
        ReprendVerifMesures();
        return false;
    }
    (*partition)->document = doc;
    for (int16_t i = 0; i < (*partition)->nbPortees; i++)
        if ((int32_t)(*(*partition)->portees[i])->type == kPorteeTempo) {
            // Deleting shifts the staves that follow, so the loop stops at once; one tempo staff
            // at most is removed.
            SupprimePortee(partition, i, 0);
            break;
        }

    // An untitled new piece.
    doc->titre[0] = 0;
    doc->cheminDossier[0] = 0;
    const int16_t textes[3] = {kStrTitreNouveau, kStrDroitsNouveau, kStrCommentaireNouveau};
    for (int i = 0; i < 3; i++)
        snprintf(doc->natif.titres[i].texte, sizeof doc->natif.titres[i].texte, "%s", GetChaineApp(textes[i]));
    VerifieSortiesInstruments(doc, true);
    // A model made with another sound base plays the nearest sounds of the
    // one installed here.
    RemplaceSonsAbsents(partition);
    uint32_t maintenant = 0;
    GetDateTime(&maintenant);
    doc->natif.dateCreation = doc->natif.dateModification = maintenant;
    doc->natif.tempsEdition = 0;
    doc->natif.dernierUsage = 0;
    doc->natif.compteurOuvertures = 0;
    EffaceDocumentModifie(doc);
    // The graphic setup of the preferences, but for the model's byte 5.
    ReglagesGraphiques graphiques;
    CopieReglagesDefautDansPartition(&graphiques);
    ((uint8_t *)&graphiques)[5] = ((const uint8_t *)&(*partition)->reglagesGraphiques)[5];
    (*partition)->reglagesGraphiques = graphiques;
    SetModeAffichage(partition, 0);

    Boolean accordeon, rythmes;
    // Worked out once, before the bar count and the kept score alter the partition. The same
    // answer then rules out shortening, a new time signature, an upbeat and a pending tempo.
    const Boolean accompagnement = AAccompagnement(partition, &accordeon, &rythmes);

    // Bar count.
    const int16_t n = (*partition)->nbMesures;
    if (s->nbMesures > 0 && s->nbMesures != n) {
        if (s->nbMesures > n)
            EtendMesuresModele(partition, s->nbMesures);
        else if (!accompagnement)
            SupprimeMesures(partition, 0, (int16_t)(n - s->nbMesures), true, true, kSupprTout, true);
    }

    // The staves the user changed on the preview, with the rest of its score.
    if (s->partitionGardee) {
        // The partition's own parts are released before the copies take their place. The kept
        // score has no document link, so the link is set again just after; installation is forced
        // so that instrument names are made unique below.
        LiberePartiesPartition(partition, kToutesParties);
        CopiePartiesPartition(s->partitionGardee, partition, kToutesParties);
        (*partition)->document = doc;
        installation = 1;
    }

    // Document information: styles, tags and addresses, then the texts whole.
    if (s->informations) {
        const InformationsModele *i = (const InformationsModele *)*s->informations;
        EcritInfosDocument(doc, &i->infos);
        memcpy(doc->natif.chaine1, i->chaine1, sizeof i->chaine1);
        memcpy(doc->natif.chaine2, i->chaine2, sizeof i->chaine2);
        memcpy(doc->natif.chaine3, i->chaine3, sizeof i->chaine3);
        doc->natif.optionDocument = i->optionDocument;
    }
    for (int i = 0; i < 3; i++)
        if (s->textes[i])
            snprintf(doc->natif.titres[i].texte, sizeof doc->natif.titres[i].texte, "%s", (const char *)*s->textes[i]);

    // Key: every staff that takes one moves from the score's key to the
    // one asked, from the first bar, its notes left where they are.
    if (s->tonalite && (*partition)->nbMesures > 0) {
        ExecuteMiseAJourPartition(partition, 7);
        Tonalite ancienne, nouvelle;
        GetTonalitePartition(partition, 0, &ancienne);
        // Copied to a local first, so the loop does not depend on the handle staying in place.
        memcpy(&nouvelle, *s->tonalite, sizeof nouvelle);
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl portee = (*partition)->portees[i];
            if ((*portee)->type != kPorteeStandard)
                continue;
            Tonalite actuelle, changee;
            GetTonalitePortee(portee, 0, &actuelle);
            // Each staff's own key is moved, not replaced by the one asked, so a staff whose key
            // differs from the score's keeps that difference.
            TransposeTonalite(&ancienne, &nouvelle, &actuelle, &changee);
            SetTonaliteMesurePortee(partition, portee, 0, &changee, nullptr, 0, GetStyleMesurePortee(portee, 0), 0,
                                    (int16_t)kPasDAttributs);
        }
        MarqueMiseAJourPartition(partition, kMajLayout);
    }

    // Time signature.
    if (s->signature && accompagnement) {
        DisposeHandleMem(s->signature);
        s->signature = nullptr;
    } else if (s->signature && (*partition)->nbMesures > 0) {
        const SignatureMesure signature = *(const SignatureMesure *)*s->signature;
        EltMesure *t = TableNotee(partition);
        // An upbeat in bar 0 keeps its actual length; only its nominal fields are set below. Going
        // to 3/4, an upbeat of one quarter stays one quarter, now against a nominal 3.
        for (int16_t i = CommenceParLevee(partition) ? 1 : 0; t && i < (*partition)->nbMesures; i++) {
            t[i].signature = signature;
            t[i].afficheSignature = 0;
        }
        if (t) {
            t[0].signature.numerateurAffiche = signature.numerateurAffiche;
            t[0].signature.ajoutNumerateur = signature.ajoutNumerateur;
            t[0].signature.denominateurAffiche = signature.denominateurAffiche;
            t[0].afficheSignature = 7;
        }
        MarqueMiseAJourPartition(partition, kMajLayout | kMajDebutsMesures);
    }

    // Settings and page format.
    if (s->reglages) {
        ReglagesPartition *reglages = GetReglagesPartitionDocument(doc, kReglagesPrincipal);
        // Copies the full structure, so the handle must hold a complete ReglagesPartition.
        if (reglages)
            memcpy(reglages, *s->reglages, sizeof *reglages);
    }
    // An empty page rectangle means no format was chosen, which is the state
    // EffaceSurchargesModele leaves.
    if (!EmptyRect(&s->format.rectPage)) {
        doc->natif.papierPerso = s->format.papierPerso;
        doc->natif.rectPapier = s->format.rectPapier;
        doc->natif.rectPage = s->format.rectPage;
        doc->natif.choixMiseEnPage[0] = s->format.choix[0];
        doc->natif.choixMiseEnPage[1] = s->format.choix[1];
    }

    // Upbeat and tempo.
    Boolean tempoApplique = false;
    if (accompagnement) {
        s->levee = 0;
    } else {
        if (s->levee > 0 && (*partition)->nbMesures > 0) {
            // The model's own upbeat is removed first, so the new one is cut from the bar that
            // followed it. A score of a single bar keeps that bar, which is then resized.
            if (CommenceParLevee(partition) && (*partition)->nbMesures > 1)
                SupprimeMesures(partition, 0, 1, true, true, kSupprTout, true);
            FixeDureeLevee(partition, s->levee);
            TableNotee(partition)[0].nonComptee = 1;
        }
        if (s->tempoFixe && (*partition)->nbPortees > 0) {
            const float tempo = GetTempoCentiemes(&s->tempo);
            // Converts the beat into quarters: 80 to a dotted quarter of 60480 ticks is 80 * 60480
            // / 40320 = 120. The floor of 1 keeps the stored tempo from being zero.
            const int32_t noires = (int32_t)(tempo * (float)s->tempo.uniteTemps / (float)kTicksNoire);
            (*partition)->tempo = (uint16_t)(noires > 0 ? noires : 1);
            PorteeHdl premiere = (*partition)->portees[0];
            // Empties the first staff's nuances, the model's tempo mark included, so that the mark
            // added below is the sole entry.
            if ((*premiere)->nuances)
                SetHandleSize((*premiere)->nuances, 0);
            (*premiere)->nbNuances = 0;
            DynamiquePortee marque = s->tempo;
            marque.debut = 0;
            marque.fin = kTicksRonde;
            marque.haut = -40;
            marque.bas = -27;
            AjouteNuancePortee(premiere, &marque);
            tempoApplique = true;
        }
    }
    if (!tempoApplique) {
        // With no pending tempo applied, the record takes the model's instead, so it matches the
        // loaded score. The number alone comes first; a tempo mark opening the first staff then
        // replaces it whole.
        SetTempoCentiemes(&s->tempo, (float)(*partition)->tempo);
        if ((*partition)->nbPortees > 0) {
            PorteeHdl premiere = (*partition)->portees[0];
            if ((*premiere)->nbNuances > 0 && (*premiere)->nuances &&
                ((DynamiquePortee *)*(*premiere)->nuances)[0].genre == kNuanceTempo)
                s->tempo = ((DynamiquePortee *)*(*premiere)->nuances)[0];
        }
    }

    // Comes after the preferences' setup copied earlier, so an explicit choice wins over it.
    if (s->graphiquesFixes)
        (*partition)->reglagesGraphiques = s->graphiques;
    AppliqueTranspositionEnAttente(partition);
    if (s->mesuresParLigne != 0 || s->sansCoupuresForcees) {
        // A negative count is another way of asking for no forced breaks. It is turned into 0 with
        // the flag set, which makes FixeMesuresParLigne clear the breaks; with both fields at 0
        // the model's own breaks stay.
        if (s->mesuresParLigne < 0) {
            s->mesuresParLigne = 0;
            s->sansCoupuresForcees = 1;
        }
        FixeMesuresParLigne(partition, s->mesuresParLigne);
    }
    if (installation)
        RendNomsInstrumentsUniques(partition);

    // Staff and group names in the staff-name style of the preferences.
    StyleTexte style;
    GetStylePref(2, &style);
    for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
        (*(*partition)->portees[i])->styleNom = style;
        (*(*partition)->portees[i])->styleNom2 = style;
    }
    for (int16_t i = 0; i < GetNbGroupes((*partition)->groupesPortees); i++) {
        GroupePortees *g = GetGroupePortees(partition, i);
        g->styleNomLong = style;
        g->styleNomCourt = style;
    }

    // The bars the model and the bar count gave carry their numbers.
    RenumeroteMesures(partition);
    FinChangementPartition(partition, 1);
    ReorganiseMiseEnPage(doc, 0, 1);
    // A load that is not final keeps the pending changes, so the model can be loaded again with
    // them, and leaves the staves their collections for PorteeDeModele. Nothing may read the
    // record's values after it is cleared here.
    if (fin) {
        EffaceSurchargesModele();
        // The staves' properties (the staff models they came from) stay
        // with the model.
        for (int16_t i = 0; i < (*partition)->nbPortees; i++) {
            PorteeHdl portee = (*partition)->portees[i];
            if ((*portee)->donneesExtra) {
                DisposeCollection((*portee)->donneesExtra);
                (*portee)->donneesExtra = nullptr;
            }
        }
        AjusteTailleFenetreDocument(doc);
    }
    // Repeated because the edits made since the first call would otherwise leave a brand new
    // document marked as changed.
    EffaceDocumentModifie(doc);
    ReprendVerifMesures();
    return true;
}
