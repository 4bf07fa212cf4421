// The staff models wizard and the insertion of a staff model into a score
// (see BreModelesPortees.h).
#include "BreModelesPortees.h"

#include "Annulation.h"
#include "BREPOBJ.h"
#include "BreAccesPortee.h"
#include "BreAlertes.h"
#include "ApercuPage.h"
#include "DialogueProprietesPortee.h"
#include "BreDialogue.h"
#include "BreDossiers.h"
#include "BreGroupesLies.h"
#include "BreItems.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreModelesListeUI.h"
#include "BreNomsPortees.h"
#include "BreOuvreSauve.h"
#include "BreDocumentNatifPane.h"
#include "Paths.h"
#include "Collections.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "QuickDraw.h"
#include "Shapes.h"
#include "GroupesPortees.h"
#include "ImportInstruments.h"
#include "InsertionMesures.h"
#include "SINSTRUM.h"
#include "SMISEPAG.h"
#include "TonalitesCles.h"
#include "TranspositionAttente.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemModeles = 3,
    kItemApercuModele = 4,
    kItemPortees = 5,
    kItemApercuPartition = 6,
    kItemAjoute = 7,
    // The Edit, Delete and Duplicate buttons need consecutive numbers, because MetAJourBoutons
    // enables or dims them by counting from kItemEdite to kItemDuplique.
    kItemEdite = 8,
    kItemSupprime = 9,
    kItemDuplique = 10,
};
enum { kStrPorteeNonVide = 556, kStrAjouteModele = 574 };
enum { kTypePorteeCachee = 4 };
// The backup, the freeing and the copying back on cancel must share this one mask. With different
// masks a part could be freed and not restored.
const int32_t kMasqueSauvegarde = -262145; // every part but 0x40000
const int16_t kMargeApercu = 8;
const char kFichierListe[] = "Staves.cfg";

// State of the one dialog open at a time. The drawing and key callbacks receive no pointer to it,
// so they and the editing functions find the score, the model library and the staves list here.
// Both dialogs fill it when they open and reset it to a blank record as their last step.
struct Assistant {
    // Also the busy mark: while it is set, both dialog functions refuse to start, so a second
    // dialog cannot overwrite this state.
    SDoc *doc = nullptr;
    // Backup taken before the wizard's first change to the score, and copied back on any exit
    // other than OK. It stays null in the replacement dialog, which changes nothing until a model
    // has been accepted.
    PartitionHdl copie = nullptr;
    ListeFichiers modeles{};
    bool avecModeles = false;
    ListHandle portees = nullptr;
    DialogPtr dialogue = nullptr;
    // True while a model has been picked but not added since. OK then asks whether to add it, and
    // AjouteModele clears the mark.
    bool enAttente = false;
};
Assistant sAssistant;

// The library's address, or null while there is none. Callers test this rather than the record
// itself, which exists even when nothing was loaded into it.
ListeFichiers *Modeles() { return sAssistant.avecModeles ? &sAssistant.modeles : nullptr; }

bool Extension(const char *nom, const char *ext)
{
    // Text after the last dot, compared without regard to case: "Trio.v2.MUS" matches "mus", while
    // a name with no dot matches nothing.
    const char *point = strrchr(nom, '.');
    return point && strcasecmp(point + 1, ext) == 0;
}

bool EstModele(const char *nom)
{
    return Extension(nom, "mus") || Extension(nom, "zel") || Extension(nom, "mu3") || Extension(nom, "sta");
}

// A display name cut to the list's room, never inside a character.
void CopieNomAffiche(char *nomAffiche, const char *texte)
{
    size_t n = strlen(texte);
    if (n >= kTailleNomAffiche) {
        n = kTailleNomAffiche - 1;
        // UTF-8 continuation bytes have the form 10xxxxxx. If the first byte left out is one of
        // them, the cut falls inside a character, so it moves back to that character's lead byte,
        // which is then left out too.
        while (n > 0 && ((unsigned char)texte[n] & 0xC0) == 0x80)
            n--;
    }
    memcpy(nomAffiche, texte, n);
    nomAffiche[n] = 0;
}

PartitionHdl Partition() { return sAssistant.doc ? sAssistant.doc->partitionCourante : nullptr; }

// The staves that stay out of models: the hidden kind (the staff record
// has no model-exclusion field of its own).
bool PorteeExclue(PorteeHdl p) { return !p || (*p)->type == kTypePorteeCachee; }

void RetirePorteesExclues(PartitionHdl s)
{
    // Goes from the last staff to the first, because a deletion shifts the indexes of the staves
    // after it and a forward loop would skip the next one.
    for (int16_t i = (int16_t)((*s)->nbPortees - 1); i >= 0; i--)
        if (PorteeExclue(GetPortee(s, i)))
            SupprimePortee(s, i, 0);
}

// Rows of the staves list: one per staff group head.
bool EstTete(PartitionHdl s, int16_t i)
{
    PorteeHdl p = GetPortee(s, i);
    return p && GetTetePorteeGroupe(p) == p;
}

int16_t PorteeDeLigne(PartitionHdl s, int16_t ligne)
{
    // The counter advances on group heads alone, since && skips n++ for other staves. With heads
    // at staves 0, 1 and 3, row 2 gives staff 3. A row of -1, a row past the end or a null score
    // gives -1.
    for (int16_t i = 0, n = 0; s && i < (*s)->nbPortees; i++)
        if (EstTete(s, i) && n++ == ligne)
            return i;
    return -1;
}

int16_t LigneDePortee(PartitionHdl s, int16_t portee)
{
    // The reverse of PorteeDeLigne: counts the heads up to and including the staff, then takes one
    // off. With heads at 0, 1 and 3, staff 2 gives row 1, the row of the group it follows. A null
    // score or a negative staff gives -1.
    int16_t n = 0;
    for (int16_t i = 0; s && i <= portee && i < (*s)->nbPortees; i++)
        if (EstTete(s, i))
            n++;
    return (int16_t)(n - 1);
}

// The heading text of a score file: the first line of its first title.
std::string TexteEnTete(SDoc *doc)
{
    std::string t = doc->natif.titres[0].texte;
    const size_t fin = t.find_first_of("\r\n");
    return fin == std::string::npos ? t : t.substr(0, fin);
}

void RemplitListePortees()
{
    ListHandle l = sAssistant.portees;
    PartitionHdl s = Partition();
    if (!l || !s)
        return;
    LDoDraw(false, l);
    // A count of 0 tells the List Manager to delete all the rows, so the list is rebuilt from
    // nothing.
    LDelRow(0, 0, l);
    for (int16_t i = 0; i < (*s)->nbPortees; i++) {
        if (!EstTete(s, i))
            continue;
        PorteeHdl p = GetPortee(s, i);
        char nom[256];
        GetNomPortee(p, nom);
        // A staff without a name shows the label its model gave it, and failing that the "<...>"
        // placeholder, so that no row is blank.
        if (!nom[0] && !LitTexteCollectionPortee(p, kTagLibelleModele, nom, sizeof nom))
            nom[0] = 0;
        std::string ligne = nom[0] ? nom : "<...>";
        // Control characters, such as a line break inside a name, become spaces to keep the name
        // on one row.
        for (char &c : ligne)
            if ((unsigned char)c < 32)
                c = ' ';
        AjouteCelluleFin(l, ligne.c_str());
    }
    LDoDraw(true, l);
    DeselectToutesLignes(l);
    // The rebuild loses the previous selection and falls back to the first row. Callers that want
    // another row call ChoisitLigne afterwards.
    SelectLigne(l, 0);
}

// One row of the staves list selected, the others not.
void ChoisitLigne(int16_t ligne)
{
    if (!sAssistant.portees)
        return;
    // Clears first, so a negative row leaves nothing selected.
    DeselectToutesLignes(sAssistant.portees);
    if (ligne >= 0)
        SelectLigne(sAssistant.portees, ligne);
}

void MetAJourBoutons()
{
    const Boolean choisie = sAssistant.portees && GetLigneSelectionnee(sAssistant.portees) >= 0;
    for (int16_t item = kItemEdite; item <= kItemDuplique; item++)
        ActiveItem(sAssistant.dialogue, item, choisie ? 1 : 0);
}

// Index in the score of the group head behind the selected row, or -1 with no selection.
// InsereModelePortees reads that -1 as "at the end".
int16_t PorteeChoisie() { return PorteeDeLigne(Partition(), sAssistant.portees ? GetLigneSelectionnee(sAssistant.portees) : -1); }

// An off-screen document holding a copy of the document's score.
SDoc *CopieInvisible(SDoc *source)
{
    SDoc *copie = CreeDocumentInvisible();
    // The new document may come without a score; it then gets an empty one, and is freed if that
    // fails. The caller owns the result, which can be null, and must release it with
    // DisposeDocumentInvisible.
    if (copie && !copie->partitionCourante && !NouvellePartition(copie)) {
        DisposeDocumentInvisible(copie);
        return nullptr;
    }
    if (copie)
        CopieReglagesDocument(source, copie, -1);
    return copie;
}

// A page of the document drawn into a dialog item, reduced to fit.
void DessineApercuDocument(DialogPtr dialogue, int16_t item, SDoc *source)
{
    Rect rect;
    GetRectItem(dialogue, item, &rect);
    RGBColor fond = {0xC000, 0xC400, 0xCC00};
    RGBForeColor(&fond);
    PaintRect(&rect);
    ForeColor(33);
    _FrameRect(&rect);
    // The background and frame are already drawn, so a null source or a score without staves
    // leaves an empty box. DessineApercuModeleChoisi relies on this when no model is chosen.
    if (!source || !source->partitionCourante || (*source->partitionCourante)->nbPortees <= 0)
        return;
    // The current port is saved here and set again after the off-screen work, so that the page is
    // drawn in the dialog and the caller finds its port unchanged on each way out.
    GrafPtr port;
    GetPort(&port);
    SDoc *apercu = CopieInvisible(source);
    if (!apercu) {
        _SetPort(port);
        return;
    }
    Rect page;
    int16_t nb = 0;
    // Layout runs on the copy, leaving the source document as it was. It also gives the page
    // rectangle and the number of pages, of which the first is drawn.
    PrepareDocumentInvisible(apercu, &page, &nb);
    _SetPort(port);
    InsetRect(&rect, kMargeApercu, kMargeApercu);
    if (nb > 0)
        DessineApercuPage(apercu, 1, &page, &rect);
    _SetPort(port);
    DisposeDocumentInvisible(apercu);
    _SetPort(port);
}

void DessineApercuPartition(DialogPtr dialogue, int16_t item) { DessineApercuDocument(dialogue, item, sAssistant.doc); }

bool EntreeChoisie(FichierModele *entree)
{
    const int32_t donnee = Modeles() ? GetDonneeLigneSelectionnee(Modeles()) : -1;
    // Row values below kValeurLigneDossier are file indexes and the rest are folders, so this is
    // false for a folder row, for no selection and for no library. The record may be used only
    // after a true result.
    return donnee >= 0 && donnee < kValeurLigneDossier && GetDonneeListeModeles(Modeles(), donnee, entree);
}

void DessineApercuModeleChoisi(DialogPtr dialogue, int16_t item)
{
    FichierModele entree;
    SDoc *modele = nullptr;
    GrafPtr port;
    GetPort(&port);
    if (EntreeChoisie(&entree)) {
        // The model as it would come into this score: its bars, key and
        // time signature.
        modele = CopieInvisible(sAssistant.doc);
        if (modele) {
            // The copy keeps the score's bars, keys and time signatures but loses its staves. The
            // model then goes through the same InsereModelePortees as a real insertion.
            SupprimeToutesPortees(modele->partitionCourante);
            if (InsereModelePortees(modele->partitionCourante, &entree, -1, 1) < 0) {
                // With nothing inserted the copy is dropped, and the null pointer makes the
                // preview an empty box.
                DisposeDocumentInvisible(modele);
                modele = nullptr;
            }
        }
    }
    _SetPort(port);
    DessineApercuDocument(dialogue, item, modele);
    if (modele)
        DisposeDocumentInvisible(modele);
    _SetPort(port);
}

void DessineModeles(DialogPtr, int16_t)
{
    if (Modeles())
        DessineListeFichiers(Modeles());
}

void DessinePortees(DialogPtr dialogue, int16_t) { DessineListeSiExiste(dialogue, sAssistant.portees); }

// Inserts the chosen model after the chosen staff, then shows the new
// staves.
void AjouteModele(int16_t numeroteNoms)
{
    FichierModele entree;
    if (!EntreeChoisie(&entree))
        return;
    // Cleared before the insertion and whatever its result, so OK does not ask again about a model
    // the user has already tried to add.
    sAssistant.enAttente = false;
    const int16_t derniere = InsereModelePortees(Partition(), &entree, PorteeChoisie(), numeroteNoms);
    RemplitListePortees();
    // The result is a staff index, not a row, hence the conversion. After a failure the first row
    // stays selected, as RemplitListePortees left it.
    if (derniere >= 0)
        ChoisitLigne(LigneDePortee(Partition(), derniere));
    RedessineItem(sAssistant.dialogue, kItemPortees);
    RedessineItem(sAssistant.dialogue, kItemApercuPartition);
}

void SupprimePorteeChoisie()
{
    PartitionHdl s = Partition();
    const int16_t i = PorteeChoisie();
    PorteeHdl p = GetPortee(s, i);
    if (!p)
        return;
    // The question is asked only when the staff holds elements; an empty one goes without a word.
    if ((*p)->nbElements > 0 && !AlerteQuestionStr(kStrPorteeNonVide))
        return;
    SupprimePortee(s, i, 1);
    RemplitListePortees();
    // Selects the row of the staff just before the deleted one: after deleting staff 3, the row of
    // staff 2. Deleting staff 0 selects the first row.
    ChoisitLigne((int16_t)(i > 0 ? LigneDePortee(s, (int16_t)(i - 1)) : 0));
    RedessineItem(sAssistant.dialogue, kItemPortees);
    RedessineItem(sAssistant.dialogue, kItemApercuPartition);
}

// A new staff of a duplicated group remembers its name as its model name.
void MemoriseNomPortee(PorteeHdl portee)
{
    // A staff that already has extra data is left alone, so a model name it carries is not
    // overwritten.
    if (!portee || (*portee)->donneesExtra)
        return;
    char nom[256];
    GetNomPortee(portee, nom);
    EcritTexteCollectionPortee(portee, kTagNomModele, nom);
}

void DupliquePorteeChoisie()
{
    PartitionHdl s = Partition();
    const int16_t i = PorteeChoisie();
    if (i < 0)
        return;
    // The whole group is copied, not just the head shown in the list. Copies go after the group's
    // last staff, so the indexes of the originals hold throughout the loop: group 2 to 3 gives
    // copies at 4 and 5.
    const int16_t premiere = GetPremierePorteeGroupe(s, i), derniere = GetDerniereIndexGroupe(s, i);
    const int16_t avant = (*s)->nbPortees;
    for (int16_t k = premiere; k <= derniere; k++) {
        PorteeHdl copie = DupliquePortee(s, GetPortee(s, k), 0);
        if (!copie)
            break;
        (*copie)->identifiant = 0;
        if (!InserePorteeExistante(s, copie, (int16_t)(derniere + 1 + (k - premiere)))) {
            // A copy the score did not take still belongs to this function and must be freed here.
            // Copies inserted earlier stay.
            DisposePortee(copie);
            break;
        }
        MemoriseNomPortee(copie);
    }
    ActualiseApresChangementPortees(s);
    RemplitListePortees();
    // The staff count tells whether at least one copy went in; the first copy sits right after the
    // group.
    if ((*s)->nbPortees > avant)
        ChoisitLigne(LigneDePortee(s, (int16_t)(derniere + 1)));
    RedessineItem(sAssistant.dialogue, kItemPortees);
    RedessineItem(sAssistant.dialogue, kItemApercuPartition);
}

void EditePorteeChoisie()
{
    PorteeHdl p = GetPortee(Partition(), PorteeChoisie());
    if (!p || !AppliqueReglagesPortee(sAssistant.doc, p))
        return;
    // The index comes from the staff's handle, so the same staff can be selected again after the
    // list is rebuilt.
    const int16_t i = GetIndexPortee(Partition(), p);
    RemplitListePortees();
    ChoisitLigne(LigneDePortee(Partition(), i));
    ReorganiseMiseEnPage(sAssistant.doc, 0, 0);
    uint8_t un = 1;
    // The collection is created on first need. The one-byte item marks a staff whose settings were
    // edited here, and DialogueModelesPortees removes it at the end when effaceNoms is set.
    Collection c = (*p)->donneesExtra ? (*p)->donneesExtra : ((*p)->donneesExtra = NewCollection());
    if (c)
        AddCollectionItem(c, kTagNomUtilisateur, 1, 1, &un);
    RedessineItem(sAssistant.dialogue, kItemPortees);
    RedessineItem(sAssistant.dialogue, kItemApercuPartition);
}

Boolean FiltreTouches(ContexteDialogue *, EventRecord *evenement, int16_t *)
{
    if (!evenement || (evenement->what != keyDown && evenement->what != autoKey))
        return false;
    // The low byte of a key event's message is the character code: 13 is Return, 3 Enter and 27
    // Escape.
    const uint8_t c = (uint8_t)(evenement->message & 0xFF);
    // Return on a folder row of the models opens or closes the folder.
    if ((c == 13 || c == 3) && Modeles() && GetDonneeLigneSelectionnee(Modeles()) >= kValeurLigneDossier) {
        BasculeDossierSelectionne(Modeles());
        return true;
    }
    // Must follow the folder test above, which takes Return and Enter on a folder row. Otherwise
    // these keys go on to the dialog instead of the list.
    if (c == 13 || c == 3 || c == 27)
        return false;
    // A model chosen with the keys waits to be added, as one clicked once.
    if (Modeles() && TraiteToucheListeFichiers(Modeles(), evenement)) {
        sAssistant.enAttente = true;
        return true;
    }
    return false;
}

} // namespace

// Gives the name a model shows in the list, chosen in this order: the first line of its title, the
// name of its first staff if that line starts with '*', then the file name. False means the
// extension is not a model's; a file that cannot be opened still returns true, with its file name.
Boolean NomModeleFichier(const char *nomFichier, FichierModele *entree, char *nomAffiche)
{
    (void)entree;
    if (!nomFichier || !EstModele(nomFichier))
        return false;
    // An empty name means "none found yet" and is what the last step tests.
    nomAffiche[0] = 0;
    GrafPtr port;
    GetPort(&port);
    SDoc *doc = CreeDocumentInvisible();
    if (doc && OuvreDocumentSansReglages(doc, nomFichier) == 1 && doc->partitionCourante) {
        const std::string entete = TexteEnTete(doc);
        if (!entete.empty() && entete[0] != '*') {
            CopieNomAffiche(nomAffiche, TraduitTexte(entete.c_str()));
        } else if (!entete.empty()) {
            PartitionHdl s = doc->partitionCourante;
            // Hidden staves go first, so that the name comes from a staff that takes part in the
            // model. The document is a throwaway, so nothing is lost.
            RetirePorteesExclues(s);
            if ((*s)->nbPortees > 0) {
                NommePorteeDefaut(s, GetPortee(s, 0));
                char nom[256];
                GetNomPortee(GetPortee(s, 0), nom);
                CopieNomAffiche(nomAffiche, nom);
            }
        }
    }
    if (doc)
        DisposeDocumentInvisible(doc);
    _SetPort(port);
    // Reached when the file did not open, had no title, or had a '*' title but no usable staff
    // name. The last extension alone is removed: "Trio 2.1.mus" gives "Trio 2.1".
    if (!nomAffiche[0]) {
        std::string base = nomFichier;
        const size_t point = base.rfind('.');
        if (point != std::string::npos)
            base.resize(point);
        CopieNomAffiche(nomAffiche, TraduitTexte(base.c_str()));
    }
    return true;
}

// Opens the model off screen, fits its bars, keys and instrument names to the target, then imports
// its staves one by one, followed by its groups. Returns the index of the last staff inserted, or
// -1 if none was. Past the argument test, each exit applies the target's pending transposition,
// and a new exit must do so too.
int16_t InsereModelePortees(PartitionHdl cible, const FichierModele *entree, int16_t apres, int16_t numeroteNoms)
{
    if (!cible || !entree)
        return -1;
    // The record's file in the wizard's library; a record of no library
    // names its file by its folder's path.
    char trouve[kTailleCheminModele];
    const FichierModele *x = Modeles() ? GetFichierModele(Modeles(), entree->index) : nullptr;
    std::string chemin = std::string(entree->cheminDossier) + entree->nomFichier;
    // An index means something only in the library it came from, so file name and user flag must
    // also match before the library's path is used. Otherwise the path built from the record
    // stands, as when no dialog is open.
    if (x && strcmp(x->nomFichier, entree->nomFichier) == 0 && x->utilisateur == entree->utilisateur &&
        GetCheminFichierModele(Modeles(), entree->index, trouve, sizeof trouve, nullptr))
        chemin = trouve;
    GrafPtr port;
    GetPort(&port);
    SDoc *modele = CreeDocumentInvisible();
    if (!modele) {
        AppliqueTranspositionEnAttente(cible);
        return -1;
    }
    if (OuvreDocumentSansReglages(modele, chemin.c_str()) != 1 || !modele->partitionCourante) {
        DisposeDocumentInvisible(modele);
        _SetPort(port);
        AppliqueTranspositionEnAttente(cible);
        return -1;
    }
    PartitionHdl source = modele->partitionCourante;
    // The model's bars up to the score's count, and the score's key at
    // every bar where it changes.
    if ((*source)->nbMesures < (*cible)->nbMesures)
        InsereMesures(source, (*source)->nbMesures, (int16_t)((*cible)->nbMesures - (*source)->nbMesures), false,
                      nullptr, false, true, kInsereTout, true);
    Tonalite precedente;
    memset(&precedente, 0, sizeof precedente);
    for (int16_t b = 0; b < (*cible)->nbMesures && b < (*source)->nbMesures; b++) {
        Tonalite t;
        memset(&t, 0, sizeof t);
        GetTonalitePartition(cible, b, &t);
        // Bar 0 always gets the key, later bars only at a change. In a score whose key changes at
        // bar 2, the model is touched at bars 0 and 2.
        if (b == 0 || !CompareTonalites(&t, &precedente))
            for (int16_t i = 0; i < (*source)->nbPortees; i++)
                AppliqueTonaliteRecursif(source, GetPortee(source, i), b, &t, 1);
        precedente = t;
    }
    // Must precede the import: from here on, staff i of the model lands at debut + i, which the
    // shift of the groups further down depends on.
    RetirePorteesExclues(source);
    // Goes past the end of the group holding the given staff so as not to split it. A negative
    // value appends after the last staff.
    int16_t position = apres >= 0 ? (int16_t)(GetDerniereIndexGroupe(cible, apres) + 1) : (*cible)->nbPortees;
    const int16_t debut = position;

    // Instruments: a name the score already uses takes the first free
    // "-2", "-3" ...
    for (int16_t i = 0; i < (*source)->nbInstruments && (*source)->instruments; i++) {
        if (!(*source)->instruments[i].alloue)
            continue;
        const std::string base = (*source)->instruments[i].nom;
        std::string candidat = base;
        // The name must be free in the target and among the model's other instruments. If the
        // score has "Piano" and "Piano-2", a model's "Piano" becomes "Piano-3"; the suffix is
        // added to the base name, so "Piano-2-3" does not arise.
        for (int n = 1; ChercheInstrumentParNom(source, candidat.c_str(), i) >= 0 ||
                        ChercheInstrumentParNom(cible, candidat.c_str(), -1) >= 0;) {
            n++;
            candidat = base + "-" + std::to_string(n);
        }
        if (candidat != base)
            SetNomInstrument(source, i, candidat.c_str());
    }
    // Without numeroteNoms, numbering is confined to the model before import, leaving the score's
    // existing names alone. With it, the whole target is numbered after the import.
    if (!numeroteNoms) {
        NumeroteNomsPortees(source);
        NumeroteNomsGroupes(source);
    }
    // Bar numbers: the new staves take the score's settings when at least
    // half its free staves show numbers.
    int compte = 0, avecNumeros = 0;
    PorteeHdl reference = nullptr;
    for (int16_t i = 0; i < (*cible)->nbPortees; i++) {
        PorteeHdl p = GetPortee(cible, i);
        if (!p || ((*p)->roleGroupe != 0 && (*p)->roleGroupe != 2))
            continue;
        compte++;
        if ((*p)->numerosMesures.style != 0) {
            avecNumeros++;
            if (!reference)
                reference = p;
        }
    }
    // Doubling avoids rounding: of 3 staves, 2 with numbers pass (4 >= 3) and 1 does not (2 < 3).
    // A score without staves never passes, which leaves the model's own settings.
    const bool numerosCible = compte > 0 && 2 * avecNumeros >= compte;
    // Read before the import, so the name styles come from the score's last staff and not from a
    // staff just added. In an empty score it is null and the model's styles remain.
    PorteeHdl derniere = (*cible)->nbPortees > 0 ? GetPortee(cible, (int16_t)((*cible)->nbPortees - 1)) : nullptr;

    int16_t resultat = -1, etat = 0;
    for (int16_t i = 0; i < (*source)->nbPortees; i++) {
        PorteeHdl p = GetPortee(source, i);
        PorteeHdl copie = ImportePortee(source, p, cible, &etat);
        // A failed import stops the loop but keeps the staves already placed; the result then
        // names the last of those, or stays -1.
        if (!copie)
            break;
        // The staff remembers its model: the list's label and the name it
        // came with (a collection the model left empty counts as none).
        char existant[256];
        if (!LitTexteCollectionPortee(copie, kTagLibelleModele, existant, sizeof existant) &&
            !LitTexteCollectionPortee(copie, kTagNomModele, existant, sizeof existant)) {
            char libelle[300], nom[256];
            // Letters follow the staff's place in the model: a two-staff "Strings" gives "Strings
            // (a)" and "Strings (b)". They start over at 'a' from the 27th staff.
            snprintf(libelle, sizeof libelle, "%s (%c)", entree->nomAffiche, 'a' + i % 26);
            // Read before the target's names are numbered, so the stored name is the one the model
            // supplied.
            GetNomPortee(copie, nom);
            EcritTexteCollectionPortee(copie, kTagLibelleModele, libelle);
            EcritTexteCollectionPortee(copie, kTagNomModele, nom);
        }
        if (numerosCible && reference && (*p)->roleGroupe != 2)
            (*copie)->numerosMesures = (*reference)->numerosMesures;
        const int16_t ici = GetIndexPortee(cible, copie);
        // The import decides where the staff arrives, so it is moved to its planned place;
        // position then advances by one, which keeps the model's order.
        if (ici != position)
            DeplacePortee(cible, copie, position);
        (*copie)->roleGroupe = (*p)->roleGroupe;
        (*copie)->lienGroupe = (*p)->lienGroupe;
        if (derniere) {
            (*copie)->styleNom = (*derniere)->styleNom;
            (*copie)->styleNom2 = (*derniere)->styleNom2;
        }
        resultat = position++;
    }
    if (numeroteNoms)
        NumeroteNomsPortees(cible);
    // The names' display mode by majority over every staff.
    int modes[3] = {0, 0, 0};
    for (int16_t i = 0; i < (*cible)->nbPortees; i++) {
        const int32_t m = (*GetPortee(cible, i))->modeNom;
        if (m >= 0 && m <= 2)
            modes[m]++;
    }
    // Mode 0 wins only with strictly more staves than each of the others, and a tie between 1 and
    // 2 goes to 2. Counts of 2, 2 and 1 for modes 0, 1 and 2 give mode 1. Values outside 0 to 2
    // are not counted, yet those staves receive the winner too.
    const int32_t mode = modes[0] > std::max(modes[1], modes[2]) ? 0 : (modes[2] >= modes[1] ? 2 : 1);
    for (int16_t i = 0; i < (*cible)->nbPortees; i++)
        (*GetPortee(cible, i))->modeNom = mode;
    // The model's staff groups, moved to where its staves went.
    const int16_t nbGroupes = GetNbGroupes((*source)->groupesPortees);
    for (int16_t g = 0; g < nbGroupes && resultat >= 0; g++) {
        // Copied by value, so that no pointer into the model's group table is held during the
        // calls that follow.
        const GroupePortees groupe = *GetGroupePortees(source, g);
        // Group bounds are staff indexes in the model, so debut is added: if the first staff went
        // to 4, group 0 to 1 becomes 4 to 5.
        const int16_t k = NouveauGroupeNomme(cible, groupe.symbole, groupe.liaison, (int16_t)(groupe.premiere + debut),
                                             (int16_t)(groupe.derniere + debut), groupe.decalage, groupe.nomLong,
                                             groupe.nomCourt);
        if (k >= 0 && groupe.nomLong[0])
            EcritTexteCollectionPortee(GetPortee(cible, (int16_t)(groupe.premiere + debut)), kTagGroupeModele,
                                       groupe.nomLong);
    }
    if (numeroteNoms)
        NumeroteNomsGroupes(cible);
    ActualiseApresChangementPortees(cible);
    DisposeDocumentInvisible(modele);
    _SetPort(port);
    AppliqueTranspositionEnAttente(cible);
    return resultat;
}

// Runs the wizard directly on the document's score, so each edit shows at once in the preview;
// leaving by anything but OK puts the backup back. effaceNoms strips the model marks from the
// staves at the end, and numeroteNoms is passed on to each insertion. Returns true for OK.
Boolean DialogueModelesPortees(SDoc *doc, int16_t effaceNoms, int16_t numeroteNoms)
{
    if (!doc || !doc->partitionCourante || sAssistant.doc)
        return false;
    sAssistant = Assistant();
    sAssistant.doc = doc;
    sAssistant.copie = DupliquePartition(doc->partitionCourante, kMasqueSauvegarde);
    if (!sAssistant.copie) {
        sAssistant = Assistant();
        return false;
    }
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueModelesPortees, 3, false, false, true, &contexte);
    if (!dialogue) {
        DisposePartition(sAssistant.copie);
        sAssistant = Assistant();
        return false;
    }
    sAssistant.dialogue = dialogue;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    contexte.filtre = FiltreTouches;
    char installation[kTailleCheminModele] = "", utilisateur[kTailleCheminModele] = "";
    // The installation's folder as it stands now (it can be moved after
    // start-up), and the user's.
    const char *racine = GetDossierInstallation();
    // Adds the separator only when it is needed: "/App" and "/App/" both give "/App/Staves/", and
    // a null or empty root gives "Staves/".
    snprintf(installation, sizeof installation, "%s%sStaves/", racine ? racine : "",
             racine && racine[0] && racine[strlen(racine) - 1] != '/' ? "/" : "");
    GetCheminDossier(kDosPorteesUtilisateur, utilisateur, sizeof utilisateur);
    sAssistant.avecModeles = true;
    if (!CreeListeFichiers(dialogue, kItemModeles, &sAssistant.modeles, DessineModeles, kTeloVolume,
                           RegisterFolderPath(installation), kTeloVolume,
                           utilisateur[0] ? RegisterFolderPath(utilisateur) : 0, NomModeleFichier,
                           TraduitNomDossier, nullptr, true, true, false, false))
        ErreurGrave(nullptr, false, "No models found : please reinstall the program or download the models from our web site.");
    LitListeModeles(&sAssistant.modeles, kFichierListe);
    RemplitListeFichiers(&sAssistant.modeles, 0, false);
    if (ListHandle l = GetListeFichiers(&sAssistant.modeles)) {
        // The first model file selected.
        for (int16_t ligne = 0; ligne < GetNbLignesListe(l); ligne++) {
            const int32_t donnee = GetValeurLigneModeles(&sAssistant.modeles, ligne);
            // Folder rows are passed over, so the wizard opens with a model to preview whenever a
            // file row is showing.
            if (donnee >= 0 && donnee < kValeurLigneDossier) {
                SelectLigne(l, ligne);
                sAssistant.modeles.selection = (int16_t)donnee;
                break;
            }
        }
    }
    PartitionHdl s = doc->partitionCourante;
    // This already changes the document's own score. The backup was taken earlier, so cancelling
    // brings the hidden staves and the old names back.
    RetirePorteesExclues(s);
    if (numeroteNoms)
        NumeroteNomsPortees(s);
    sAssistant.portees = CreeListeItem(dialogue, kItemPortees, DessinePortees, nullptr, nullptr, nullptr, 0);
    if (sAssistant.portees)
        (*sAssistant.portees)->selFlags = lOnlyOne;
    RemplitListePortees();
    DefAfficheItem(dialogue, kItemModeles, (ControlUserItemProcPtr)DessineModeles);
    DefAfficheItem(dialogue, kItemApercuPartition, (ControlUserItemProcPtr)DessineApercuPartition);
    DefAfficheItem(dialogue, kItemApercuModele, (ControlUserItemProcPtr)DessineApercuModeleChoisi);
    MetAJourBoutons();

    int16_t item = 0;
    do {
        Point souris = {0, 0};
        // Remembered so that a selection moved by the keyboard, which comes back without the
        // list's item number, still refreshes the model preview after the switch.
        const int32_t avant = Modeles() ? GetDonneeLigneSelectionnee(Modeles()) : -1;
        item = 0;
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        switch (item) {
        case kItemModeles: {
            Boolean doubleClic = false;
            // Must be set before the click is handled: a double click adds the model, and
            // AjouteModele then clears the mark. Set afterwards, it would make OK ask about a
            // model already added.
            sAssistant.enAttente = true;
            const int32_t index = TraiteClicListeModeles(Modeles(), kItemModeles, souris, &doubleClic);
            if (doubleClic && index >= 0)
                AjouteModele(numeroteNoms);
            RedessineItem(dialogue, kItemApercuModele);
            break;
        }
        case kItemApercuModele:
        case kItemAjoute: AjouteModele(numeroteNoms); break;
        case kItemPortees:
            if (ClicListe(sAssistant.portees, kItemPortees, false, souris))
                EditePorteeChoisie();
            RedessineItem(dialogue, kItemApercuPartition);
            break;
        case kItemEdite: EditePorteeChoisie(); break;
        case kItemSupprime: SupprimePorteeChoisie(); break;
        case kItemDuplique: DupliquePorteeChoisie(); break;
        default: break;
        }
        if (Modeles() && GetDonneeLigneSelectionnee(Modeles()) != avant)
            RedessineItem(dialogue, kItemApercuModele);
        MetAJourBoutons();
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);

    const bool ok = item == kItemOK;
    if (ok) {
        FichierModele entree;
        // The tests run in this order so that the question appears only for a pending choice that
        // is a file; a folder row asks nothing.
        if (sAssistant.enAttente && EntreeChoisie(&entree) && AlerteQuestionStr(kStrAjouteModele))
            AjouteModele(numeroteNoms);
    } else {
        // The contents are freed and refilled inside the existing score, so doc->partitionCourante
        // keeps the same handle.
        LiberePartiesPartition(s, kMasqueSauvegarde);
        CopiePartiesPartition(sAssistant.copie, s, kMasqueSauvegarde);
    }
    DisposePartition(sAssistant.copie);
    if (Modeles()) {
        // Runs after OK and cancel alike, and before the library is freed, since it reads from it.
        SauveListeModeles(Modeles(), dialogue, kFichierListe);
        DisposeListeFichiers(Modeles());
    }
    DisposeListe(&sAssistant.portees);
    FermeDialogue(&contexte);
    // Comes after the restoration, so the marks are removed from the staves that finally remain,
    // whether the user accepted or cancelled.
    if (effaceNoms)
        for (int16_t i = 0; i < (*s)->nbPortees; i++)
            for (uint32_t tag : {kTagNomModele, kTagLibelleModele, kTagGroupeModele, kTagNomUtilisateur})
                RetireItemCollectionPortee(GetPortee(s, i), tag);
    AppliqueTranspositionEnAttente(s);
    // Clears doc, without which no further dialog could open.
    sAssistant = Assistant();
    return ok;
}

// ---- Replacing staves by a model ---------------------------------------------

namespace {

enum { kDialogueRemplaceModele = 1171, kActionRemplaceModele = 101 };

} // namespace

// Replaces the whole group holding the staff, as one undoable action, and returns 1 on success or
// 0 if nothing was replaced. The staff must belong to the document's current score.
int32_t RemplacePorteesParModele(SDoc *doc, PorteeHdl portee, const FichierModele *entree)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !portee || !entree || (*portee)->partition != partition)
        return 0;
    const int16_t index = GetIndexPortee(partition, portee);
    if (index < 0)
        return 0;
    const int16_t premiere = GetPremierePorteeGroupe(partition, index);
    const int16_t derniere = GetDerniereIndexGroupe(partition, index);
    if (premiere < 0 || derniere < premiere)
        return 0;
    // The undo record must exist before the first change. If the model cannot be inserted it is
    // dropped again, so no empty action stays behind.
    if (!PrepareUndo(doc, kMasqueSauvegarde, kActionRemplaceModele))
        return 0;
    // The model's staves go after the group, then the group goes.
    if (InsereModelePortees(partition, entree, derniere, 0) < 0) {
        OublieDerniereUnit(doc);
        return 0;
    }
    // The new staves sit after the group, so the old indexes still hold, and going backwards keeps
    // them valid. Replacing group 2 to 3 inserts at 4, deletes 3 then 2, and the model ends up
    // starting at 2.
    for (int16_t i = derniere; i >= premiere; i--)
        SupprimePortee(partition, i, 0);
    ActualiseApresChangementPortees(partition);
    MarqueMiseAJourPartition(partition, kMajLayout);
    MarqueDocumentModifie(doc, 0);
    return 1;
}

// Lets the user pick a model, then hands the replacement to RemplacePorteesParModele. The score is
// not touched while the dialog runs, so unlike the wizard it needs no backup.
int32_t RemplacePorteesDepuisModele(SDoc *doc, PorteeHdl portee)
{
    if (!doc || !doc->partitionCourante || !portee || sAssistant.doc)
        return 0;
    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueRemplaceModele, 3, false, false, true, &contexte);
    if (!dialogue)
        return 0;
    sAssistant = Assistant();
    sAssistant.doc = doc;
    sAssistant.dialogue = dialogue;
    SetDialogCancelItem(dialogue, kItemAnnuler);
    SetTitreDialogueTextData(dialogue, (*portee)->nom);
    char installation[kTailleCheminModele] = "", utilisateur[kTailleCheminModele] = "";
    const char *racine = GetDossierInstallation();
    snprintf(installation, sizeof installation, "%s%sStaves/", racine ? racine : "",
             racine && racine[0] && racine[strlen(racine) - 1] != '/' ? "/" : "");
    GetCheminDossier(kDosPorteesUtilisateur, utilisateur, sizeof utilisateur);
    // The result becomes the flag behind Modeles(): if the library could not be created, the later
    // steps that use it are skipped and OK finds no chosen file.
    sAssistant.avecModeles = CreeListeFichiers(dialogue, kItemModeles, &sAssistant.modeles, DessineModeles,
                                               kTeloVolume, RegisterFolderPath(installation), kTeloVolume,
                                               utilisateur[0] ? RegisterFolderPath(utilisateur) : 0,
                                               NomModeleFichier, TraduitNomDossier, nullptr, true, true, false,
                                               false);
    if (sAssistant.avecModeles) {
        LitListeModeles(&sAssistant.modeles, kFichierListe);
        RemplitListeFichiers(&sAssistant.modeles, 0, false);
    }
    DefAfficheItem(dialogue, kItemModeles, (ControlUserItemProcPtr)DessineModeles);

    int16_t item = 0;
    do {
        Point souris = {0, 0};
        item = 0;
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        if (item == kItemModeles && Modeles()) {
            Boolean doubleClic = false;
            const int32_t index = TraiteClicListeModeles(Modeles(), kItemModeles, souris, &doubleClic);
            if (doubleClic && index >= 0)
                item = kItemOK;
        }
    } while (item != kItemOK && item != kItemAnnuler);

    int32_t resultat = 0;
    FichierModele entree;
    if (item == kItemOK && EntreeChoisie(&entree)) {
        // Must come before the library is disposed of, because InsereModelePortees looks up the
        // model's path through it.
        resultat = RemplacePorteesParModele(doc, portee, &entree);
    }
    if (Modeles()) {
        SauveListeModeles(Modeles(), dialogue, kFichierListe);
        DisposeListeFichiers(Modeles());
    }
    FermeDialogue(&contexte);
    if (resultat)
        AppliqueTranspositionEnAttente(doc->partitionCourante);
    sAssistant = Assistant();
    return resultat;
}

void DialogueModeles(SDoc *doc, PorteeHdl)
{
    // Opens the wizard with the model marks kept and the names numbered; the staff argument is not
    // used.
    if (doc)
        DialogueModelesPortees(doc, 0, 1);
}
