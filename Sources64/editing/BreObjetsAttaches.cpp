// The attached-object list dialog. The rows are rebuilt from the score
// after every change, so a row never points at an object that moved;
// deleting or repairing every row goes from the last row to the first.
#include "BreObjetsAttaches.h"

#include "Annulation.h"
#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BreAccesPortee.h"
#include "BREPOBJ.h"
#include "BreDialogue.h"
#include "BreDialogueDynamique.h"
#include "BreDocument.h"
#include "BreDragObjets.h"
#include "BreFieldCodecs.h"
#include "BreFXs.h"
#include "BrEEditeFx.h"
#include "BreGeometriePortee.h"
#include "BreItems.h"
#include "BreDiagramme.h"
#include "BreManches.h"
#include "BreEditeurDoigtes.h"
#include "BreListes.h"
#include "BreListesClavier.h"
#include "BreMemoire.h"
#include "BreMenusPopup.h"
#include "BreOrdreJeu.h"
#include "BreOutilDynamiques.h"
#include "BreRessources.h"
#include "BreSouris.h"
#include "BRETEXT.h"
#include "BreTempo.h"
#include "BreTextData.h"
#include "ColorManager.h"
#include "Dialogs.h"
#include "Lists.h"
#include "Memory.h"
#include "MouseKeys.h"
#include "Portees.h"
#include "PresetsFx.h"
#include "QuickDraw.h"
#include "QuickDrawText.h"
#include "SCONTENU.h"
#include "SGRAPHIX.h"
#include "SGRAPHIXDessin.h"
#include "SGRAPHIXEdition.h"
#include "FichiersImages.h"
#include "BreStyleObjetGraphique.h"
#include "SRESOLUT.h"
#include "SSELECT.h"
#include "Shapes.h"
#include "StringResources.h"
#include "TextesPortee.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

static const OSType kTagLignes = TELO_FOURCC('s', 'o', 'p', '1');

// Values 1 to 14 are the dialog's item numbers, compared with the item that BoucleDialogueModale
// reports. The kTexte values are positions in the kListeTextesObjets strings, whose entries 1 to 5
// are the column titles, so the numbering has to follow that resource.
enum {
    kItemOK = 1,
    kItemAnnuler = 2,
    kItemAgrandir = 3,
    kItemEditer = 4,
    kItemSupprimer = 5,
    kItemSupprimerTout = 6,
    kItemCorriger = 7,
    kItemCorrigerTout = 8,
    kItemSignales = 9,
    kItemAllerObjet = 10,
    kItemCategorie = 11,
    kItemPortee = 12,
    kItemEntete = 13,
    kItemListe = 14,

    kUndoListeObjets = 194,
    kMasqueUndoPortees = 512,
    kTexteToutesPortees = 10,
    kTexteNiveau = 11,
    kTexteNiveaux = 12,
    kTexteNeJouePas = 13,
    kTexteRelatif = 14,
    kTextePassages = 15,
    kTexteCache = 16,
    kTexteVersTempo = 18,
    kTexteValeur = 17,
    kTexteVersMesure = 19,
    kTexteSignales = 20,
    // First of three consecutive strings, one for each flag bit of a row: TexteColonne reads entry
    // 21 + b for bit b, so the order of the strings must follow the order of the kDrapeauObjet
    // bits.
    kTexteHorsPortee = 21,
    kListeModesDynamiques = 1143,
    kListeStylesLignes = 1094,
    kEchelleUnite = 100, // percent
    kNbColonnes = 5,
    kHauteurLigne = 16,
    // The passes are bits of a mask tested with 1u << k, so this cap also keeps the shift inside
    // 32 bits.
    kMaxPassages = 30,
    // How far before a tempo mark the running tempo is sampled, in the units of the mark's start
    // time, to decide whether the mark changes anything.
    kDistanceTempo = 2520,
    // The tempo a repair writes into a mark whose own value lies outside 5 to 300.
    kTempoRepare = 60,
    kGenreTempoObjet = 22
};

// Process-wide state kept between openings.
static int16_t sFiltrePortee = -1;
// 0 lets every category through. The category menu holds the same value plus one, since its first
// entry is the one without a filter.
static uint32_t sFiltreCategorie = 0;
static int16_t sColonneTri = kColonneTriCategorie;
static Boolean sDescendant = false;
static Boolean sAllerObjet = true;
// Widths of the first four columns; the fifth takes what is left of the row. The defaults put the
// borders at 80, 170, 210 and 290 from the left edge. ClicEntete changes them, and the header and
// the cells both read them through BornesColonne, which keeps them aligned.
static int16_t sLargeurs[kNbColonnes - 1] = {80, 90, 40, 80};

// During a build or a dialog.
static Handle sLignes;
// Number of rows with at least one flag. AjouteLigne raises it and LibereListeObjets clears it
// together with the rows, so it must not be changed elsewhere.
static int32_t sNbSignales;
static ListHandle sListe;
// The document for the drawing procedures, whose parameters carry none. It is set before the
// dialog opens and cleared on each way out after that.
static SDoc *sDoc;

// ---------------------------------------------------------------------------
// Rows

int32_t GetNbEntreesObjets(void)
{
    // The count is derived from the size of the block, so there is no separate counter to keep in
    // step; without a block it is 0.
    return sLignes ? (int32_t)(GetHandleSize(sLignes) / (Size)sizeof(EntreeObjetAttache)) : 0;
}

// The pointer leads into the row block and dies with the next rebuild, which frees that block.
// Code that changes the score therefore copies the row first. An index outside the rows gives
// null, which callers use as "no row".
const EntreeObjetAttache *GetEntreeObjet(int32_t i)
{
    return i >= 0 && i < GetNbEntreesObjets() ? (const EntreeObjetAttache *)*sLignes + i : nullptr;
}

int32_t GetNbObjetsSignales(void) { return sNbSignales; }

// Frees the rows and resets the flagged count with them. Each build starts here, so pointers from
// GetEntreeObjet do not outlive it.
void LibereListeObjets(void)
{
    DisposeHandleMem(sLignes);
    sLignes = nullptr;
    sNbSignales = 0;
}

// A category past the last one becomes 0, that is, no filter. The staff is stored as given:
// PasseFiltrePortee treats a negative one as all staves and lets nothing through for one past the
// end of the score.
void SetFiltresObjets(int16_t portee, uint32_t categorie)
{
    sFiltrePortee = portee;
    sFiltreCategorie = categorie <= kCategorieObjetImage ? categorie : 0;
}

void SetTriObjets(int16_t colonne, Boolean descendant)
{
    sColonneTri = colonne;
    sDescendant = descendant;
}

void GetTriObjets(int16_t *colonne, Boolean *descendant)
{
    if (colonne)
        *colonne = sColonneTri;
    if (descendant)
        *descendant = sDescendant;
}

// Compares two rows on the current sort column and returns -1, 0 or 1. Values are compared rather
// than subtracted, so distant times cannot overflow. Descending order only flips the sign: equal
// rows still give 0 and keep their build order in both directions. Texts are compared byte by
// byte, so capitals come before small letters.
int32_t CompareEntreesObjets(const EntreeObjetAttache *a, const EntreeObjetAttache *b)
{
    int32_t r = 0;
    switch (sColonneTri) {
    case kColonneTriCategorie: r = a->categorie < b->categorie ? -1 : a->categorie > b->categorie ? 1 : 0; break;
    case kColonneTriPortee: r = a->portee < b->portee ? -1 : a->portee > b->portee ? 1 : 0; break;
    case kColonneTriTemps: r = a->temps < b->temps ? -1 : a->temps > b->temps ? 1 : 0; break;
    case kColonneTriTexte: r = strcmp(a->texte, b->texte); r = r < 0 ? -1 : r > 0 ? 1 : 0; break;
    // A column value without a case leaves r at 0, which makes all rows equal and shows them in
    // the order they were built.
    default: break;
    }
    return sDescendant ? -r : r;
}

static PartitionHdl PartitionDoc(SDoc *doc) { return doc ? doc->partitionCourante : nullptr; }

// Gives null for an index outside the score, so a row or a filter naming a staff that no longer
// exists is caught here.
static PorteeHdl PorteeIndex(PartitionHdl partition, int16_t i)
{
    if (!partition || i < 0 || i >= (*partition)->nbPortees)
        return nullptr;
    return (*partition)->portees[i];
}

// The first staff of the linked group holding staff i (i itself when it is
// in no group).
static int16_t PorteePrincipale(PartitionHdl partition, int16_t i)
{
    // lienGroupe on a staff ties it to the one after it. With the link set on staves 2 and 3 only,
    // staff 4 walks back to 3, then 2, and stops there because staff 1 has no link.
    while (i > 0 && (*(*partition)->portees[i - 1])->lienGroupe)
        i--;
    return i;
}

// True for the staves of a linked group other than its first; MenuPortee uses it to offer each
// group once.
static Boolean PorteeSecondaire(PartitionHdl partition, int16_t i) { return PorteePrincipale(partition, i) != i; }

static Boolean PasseFiltrePortee(PartitionHdl partition, int16_t i)
{
    if (sFiltrePortee < 0)
        return true;
    if (sFiltrePortee >= (*partition)->nbPortees)
        return false;
    // Group heads are compared rather than the indexes, so choosing one staff of a linked group
    // shows the objects of the whole group.
    return PorteePrincipale(partition, i) == PorteePrincipale(partition, sFiltrePortee);
}

// The result may lie in a static buffer that the next call overwrites, so it has to be used or
// copied before another text is asked for. When the first lookup fails or gives an empty string,
// the second one supplies the text.
static const char *Texte1153(int16_t n)
{
    static char tampon[kTeloIndStringUTFBytes];
    if (GetIndStringUTF(tampon, kListeTextesObjets, n) && tampon[0])
        return tampon;
    return GetIndChaineUTF(kListeTextesObjets, n);
}

// Appends as much of suite as fits, never cutting a UTF-8 character.
static void AjouteTexte(char *texte, size_t taille, const char *suite)
{
    const size_t n = strlen(texte);
    // Only the terminator still fits, so the text is left as it is.
    if (n + 1 >= taille)
        return;
    size_t k = strlen(suite);
    if (k > taille - 1 - n) {
        k = taille - 1 - n;
        // suite[k] is the first byte that would be dropped. While it is a continuation byte
        // (10xxxxxx), the cut falls inside a character and moves back. With room for one byte and
        // "é" (C3 A9) to add, k goes from 1 to 0 and nothing is appended, rather than half a
        // character.
        while (k > 0 && ((unsigned char)suite[k] & 0xC0) == 0x80)
            k--;
    }
    memcpy(texte + n, suite, k);
    texte[n + k] = 0;
}

// Appends string n of the text list with a and b filled in. The string comes from a resource and
// is used as a printf format, so it is checked first: only %% and up to two %d are accepted, and
// anything else empties it.
static void AjouteFormat(char *texte, size_t taille, int16_t n, int32_t a, int32_t b = 0)
{
    char format[kTeloIndStringUTFBytes];
    // Copied at once, because Texte1153 may return its shared buffer.
    snprintf(format, sizeof format, "%s", Texte1153(n));
    // The kit's formats hold at most two integer fields.
    int champs = 0;
    for (const char *p = format; *p; p++)
        if (p[0] == '%') {
            // "%%" prints a percent sign and uses no argument; stepping over its second character
            // keeps it from being read as the start of a field.
            if (p[1] == '%') {
                p++;
                continue;
            }
            if (p[1] != 'd' || ++champs > 2) {
                format[0] = 0;
                break;
            }
        }
    char suite[kTeloIndStringUTFBytes];
    // A format with one field, or none, ignores the surplus arguments, which is why b can default
    // to 0.
    snprintf(suite, sizeof suite, format, a, b);
    AjouteTexte(texte, taille, suite);
}

// Bar position counted from 1. Negative times are taken as 0 first, since the conversion to
// unsigned would turn them into huge ones.
static int32_t NumeroMesure(PartitionHdl partition, int32_t t)
{
    return GetMesureAuTemps(partition, (uint32_t)(t < 0 ? 0 : t)) + 1;
}

// Edges that only touch count as meeting, so an object lying exactly against the staff's area is
// not flagged as outside it.
static Boolean Rencontre(const LongRect &a, const LongRect &b)
{
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

// The block is created with the first row. A flagged row is counted only once it has been
// appended, so sNbSignales matches the rows that exist even when memory runs out.
static void AjouteLigne(const EntreeObjetAttache &e)
{
    if (!sLignes)
        sLignes = NewHandleMem(0, kTagLignes);
    if (sLignes && TeloAppendPtrToHandle(&e, sLignes, sizeof e) && e.drapeaux)
        sNbSignales++;
}

// Builds the row of one dynamic, hairpin, octave, tempo or level mark: its description, its flags
// and its rectangle. It reads a copy of the mark, so nothing below depends on a pointer into the
// staff's storage during the calls it makes.
static void LigneDynamique(SDoc *doc, PartitionHdl partition, PorteeHdl portee, int16_t p, int16_t i,
                           uint32_t categorie)
{
    DynamiquePortee d = *GetDynamiquePortee(portee, i);
    // Ends the text in the copy even when the field is filled to its last byte, since AjouteTexte
    // looks for the terminator.
    d.texte[sizeof d.texte - 1] = 0;
    EntreeObjetAttache e;
    // The zeroes matter: AjouteTexte starts at the terminator already in e.texte, and the flags
    // are added with |=.
    memset(&e, 0, sizeof e);
    e.categorie = categorie;
    e.portee = p;
    // The index counts all the marks of the staff, whatever their category. It is what the
    // deletion, repair and edit calls expect, and it goes stale when a mark before it is removed.
    e.index = (uint32_t)i;
    e.temps = d.debut;
    // 2 is the value that TexteColonne shows as "---", for objects without a type of their own.
    e.type = 2;
    AjouteTexte(e.texte, sizeof e.texte, d.texte);
    switch (categorie) {
    case kCategorieObjetMarque:
    case kCategorieObjetNiveau: AjouteFormat(e.texte, sizeof e.texte, kTexteNiveau, d.niveau); break;
    case kCategorieObjetSoufflet:
        AjouteFormat(e.texte, sizeof e.texte, kTexteNiveaux, d.niveau, d.niveauFin);
        // A hairpin that ends at the level it starts from changes nothing, so it is flagged as
        // useless, and a repair deletes it.
        if (d.niveau == d.niveauFin)
            e.drapeaux |= kDrapeauObjetInutile;
        break;
    case kCategorieObjetOctave: {
        static const char *const kOctaves[] = {"+1", "-1", "+2", "-2"};
        // The four octave kinds index the table from 18, so kind 20 gives "+2"; the test keeps any
        // other value from reading outside it.
        if (d.genre >= 18 && d.genre <= 21)
            AjouteTexte(e.texte, sizeof e.texte, kOctaves[d.genre - 18]);
        AjouteFormat(e.texte, sizeof e.texte, kTexteVersMesure, NumeroMesure(partition, d.fin));
        break;
    }
    case kCategorieObjetTempo: {
        AjouteFormat(e.texte, sizeof e.texte, kTexteNiveau, d.niveau);
        // For a gradual change, the text also gives the tempo in force at its end and the bar
        // where it ends.
        if (d.progressif)
            AjouteFormat(e.texte, sizeof e.texte, kTexteVersTempo, (int32_t)GetTempoMoment(partition, d.fin),
                         NumeroMesure(partition, d.fin));
        // 5 and 300 themselves are accepted.
        if (d.niveau < 5 || d.niveau > 300)
            e.drapeaux |= kDrapeauObjetImpossible;
        const int32_t avant = d.debut - kDistanceTempo;
        // Compares the mark with the tempo in force 2520 units earlier. A mark of 120 where the
        // tempo was 119.5 differs by less than 1 and is useless. A mark starting before 2520 has
        // nothing to compare with and is not tested, so the opening tempo is not flagged by this.
        if (avant >= 0 && std::fabs((float)d.niveau - GetTempoMoment(partition, avant)) < 1.0f)
            e.drapeaux |= kDrapeauObjetInutile;
        if (!d.visible)
            AjouteTexte(e.texte, sizeof e.texte, Texte1153(kTexteCache));
        break;
    }
    default: break;
    }
    // Tempo marks have written their hidden note above and have no play mode or passes in their
    // text, so they skip this whole part.
    if (categorie != kCategorieObjetTempo) {
        if (!d.joue) {
            AjouteTexte(e.texte, sizeof e.texte, Texte1153(kTexteNeJouePas));
        } else {
            if (categorie != kCategorieObjetOctave) {
                AjouteTexte(e.texte, sizeof e.texte, ",");
                // The strings of the mode list are numbered from 1, the modes from 0.
                AjouteTexte(e.texte, sizeof e.texte, GetIndChaineUTF(kListeModesDynamiques, (int16_t)(d.mode + 1)));
            }
            if (categorie == kCategorieObjetMarque || categorie == kCategorieObjetSoufflet) {
                if (d.relatif)
                    AjouteTexte(e.texte, sizeof e.texte, Texte1153(kTexteRelatif));
                AjouteTexte(e.texte, sizeof e.texte, Texte1153(kTextePassages));
                // Lists the passes on which the mark plays, up to the number of times its starting
                // bar is played. With three passes and bits 0 and 2 set, the text gets " 1 3".
                // Bits beyond that number are not shown.
                int32_t n = CountPassagesMesure(partition, GetMesureAuTemps(partition, (uint32_t)d.debut));
                if (n > kMaxPassages)
                    n = kMaxPassages;
                for (int32_t k = 0; k < n; k++)
                    if (d.passages & (1u << k)) {
                        char nombre[16];
                        snprintf(nombre, sizeof nombre, " %d", (int)(k + 1));
                        AjouteTexte(e.texte, sizeof e.texte, nombre);
                    }
            }
        }
        if (!d.visible)
            AjouteTexte(e.texte, sizeof e.texte, Texte1153(kTexteCache));
    }
    GetRectDynamique(portee, i, &e.rect);
    LongRect zone;
    // Without a visible rectangle for the staff there is nothing to compare with, and the object
    // is not flagged.
    if (GetLongRectPorteeVisible(doc, p, &zone) && !Rencontre(e.rect, zone))
        e.drapeaux |= kDrapeauObjetHorsPortee;
    AjouteLigne(e);
}

static void LigneTexte(SDoc *doc, PorteeHdl portee, int16_t p, int16_t i)
{
    const TextePortee t = ((const TextePortee *)*(*portee)->textes)[i];
    // Only texts with ligne 0 make rows. ExisteObjetListable applies the same test, and the two
    // must agree or it would announce a list that turns out empty.
    if (t.ligne != 0)
        return;
    EntreeObjetAttache e;
    memset(&e, 0, sizeof e);
    e.categorie = kCategorieObjetTexte;
    e.portee = p;
    e.index = (uint32_t)i;
    e.temps = t.debut;
    e.type = 2;
    // The text is reached through two levels, and either can be null; both are tested before the
    // raw characters are read.
    const char *brut = t.texte && *t.texte ? GetTexteBrut(*t.texte) : nullptr;
    if (brut)
        AjouteTexte(e.texte, sizeof e.texte, brut);
    // An empty text is flagged as useless, so repairing it deletes it.
    if (!e.texte[0])
        e.drapeaux |= kDrapeauObjetInutile;
    CalculeRectTextePortee(doc, portee, i, &e.rect);
    LongRect zone;
    if (GetLongRectPorteeVisible(doc, p, &zone) && !Rencontre(e.rect, zone))
        e.drapeaux |= kDrapeauObjetHorsPortee;
    AjouteLigne(e);
}

// Appends a space and a Mac Roman field converted to UTF-8. The field may be full with no
// terminator, hence the bounded length. A Mac Roman character takes at most three bytes in UTF-8,
// which gives the size of copie. The bytes copied, at most max, must leave room there for the
// terminator.
static void AjouteMacRoman(char *texte, size_t taille, const char *macRoman, size_t max)
{
    char copie[kTailleNomFx * 3 + 1];
    const size_t n = strnlen(macRoman, max);
    memcpy(copie, macRoman, n);
    copie[n] = 0;
    MacRomanVersUTF8(copie, (int32_t)sizeof copie);
    AjouteTexte(texte, taille, " ");
    AjouteTexte(texte, taille, copie);
}

static void LigneFX(SDoc *doc, PorteeHdl portee, int16_t p, int16_t i)
{
    const ObjetFX *fx = GetFXPortee(portee, i);
    EntreeObjetAttache e;
    memset(&e, 0, sizeof e);
    e.categorie = kCategorieObjetEffet;
    e.portee = p;
    e.index = (uint32_t)i;
    e.temps = fx->etendue.left;
    e.type = 2;
    // The order follows the effect names in the string list: entry k of this table is named by
    // string k + 3, so adding or moving an effect means changing both.
    const int32_t actifs[] = {fx->parametres.activiteResonateur, fx->parametres.activiteDistorsion,
                              fx->parametres.activiteFlanger,    fx->parametres.activiteEqualizer,
                              fx->parametres.activitePanning,    fx->parametres.activiteReverb};
    Boolean premier = true;
    for (int16_t k = 0; k < 6; k++) {
        if (!actifs[k])
            continue;
        if (!premier)
            AjouteTexte(e.texte, sizeof e.texte, ",");
        AjouteTexte(e.texte, sizeof e.texte, GetIndChaineUTF(kListeEffetsObjets, (int16_t)(k + 3)));
        premier = false;
    }
    // No active effect was met, so the object does nothing and is flagged as useless.
    if (premier)
        e.drapeaux |= kDrapeauObjetInutile;
    AjouteMacRoman(e.texte, sizeof e.texte, fx->nom, sizeof fx->nom);
    // Fetched again because fx points into the staff's storage, which the calls above may have
    // moved.
    fx = GetFXPortee(portee, i);
    AjouteMacRoman(e.texte, sizeof e.texte, fx->commentaire, sizeof fx->commentaire);
    GetRectFX(portee, i, &e.rect);
    LongRect zone;
    if (GetLongRectPorteeVisible(doc, p, &zone) && !Rencontre(e.rect, zone))
        e.drapeaux |= kDrapeauObjetHorsPortee;
    AjouteLigne(e);
}

// ---- Chord diagrams and graphic objects --------------------------------

static void RectDiagramme(PorteeHdl portee, int16_t i, LongRect *rect)
{
    *rect = LongRect{0, 0, 0, 0};
    const DiagrammeAccord *d = GetDiagramme(portee, i);
    if (!d)
        return;
    const AncreObjet ancre = {d->debut, d->fin, d->haut, d->bas};
    CalculeRectAncre(portee, &ancre, d->absolu != 0, d->decalageGauche, d->decalageDroite, rect);
}

// The inverse of RectDiagramme: turns a rectangle back into anchor times, heights and the two side
// offsets, with the same absolu setting in both directions.
static void SetRectDiagramme(PorteeHdl portee, int16_t i, const LongRect *rect)
{
    DiagrammeAccord *d = GetDiagramme(portee, i);
    if (!d)
        return;
    AncreObjet ancre = {};
    int16_t gauche = 0, droite = 0;
    CalculeAncreDeRect(portee, rect, d->absolu != 0, &ancre, &gauche, &droite);
    // Fetched again after the conversion, so the values are not written through an outdated
    // pointer.
    d = GetDiagramme(portee, i);
    d->debut = ancre.debut;
    d->fin = ancre.fin;
    d->haut = ancre.haut;
    d->bas = ancre.bas;
    d->decalageGauche = gauche;
    d->decalageDroite = droite;
}

// Flags a row that lies outside its staff's visible area. e->rect must be filled in before the
// call, because a zeroed rectangle would be tested as if it were the object's place.
static void AjouteFlags(SDoc *doc, int16_t p, EntreeObjetAttache *e)
{
    LongRect zone;
    if (GetLongRectPorteeVisible(doc, p, &zone) && !Rencontre(e->rect, zone))
        e->drapeaux |= kDrapeauObjetHorsPortee;
}

static void LigneDiagramme(SDoc *doc, PorteeHdl portee, int16_t p, int16_t i)
{
    const DiagrammeAccord d = *GetDiagramme(portee, i);
    EntreeObjetAttache e;
    memset(&e, 0, sizeof e);
    e.categorie = kCategorieObjetDiagramme;
    e.portee = p;
    e.index = (uint32_t)i;
    e.temps = d.debut;
    e.type = 2;
    // Stays as the label when the diagram's neck is not among the known ones.
    char manche[256] = "???";
    const int16_t k = ChercheManche(d.def.Nom);
    if (k >= 0)
        GetNomManche(k, manche, sizeof manche);
    // One byte longer than the field, so a name that fills it completely still gets a terminator.
    char nom[sizeof d.def.nom + 1];
    memcpy(nom, d.def.nom, sizeof d.def.nom);
    nom[sizeof d.def.nom] = 0;
    AjouteTexte(e.texte, sizeof e.texte, manche);
    AjouteTexte(e.texte, sizeof e.texte, ",");
    AjouteTexte(e.texte, sizeof e.texte, nom);
    RectDiagramme(portee, i, &e.rect);
    AjouteFlags(doc, p, &e);
    AjouteLigne(e);
}

// Line objects make rows of category 9, pictures of category 10.
static uint32_t CategorieGraphique(const ObjetGraphique *o)
{
    return EstLigneGraphique(o) ? kCategorieObjetGraphique : kCategorieObjetImage;
}

static void LigneGraphique(SDoc *doc, PorteeHdl portee, int16_t p, int16_t i)
{
    ObjetGraphique *o = GetGraphique(portee, i);
    EntreeObjetAttache e;
    memset(&e, 0, sizeof e);
    e.categorie = CategorieGraphique(o);
    e.portee = p;
    e.index = (uint32_t)i;
    e.temps = o->debut;
    e.type = (uint32_t)o->genre;
    if (e.categorie == kCategorieObjetGraphique) {
        AjouteTexte(e.texte, sizeof e.texte, GetIndChaineUTF(kListeStylesLignes, (int16_t)(o->styleTrait + 1)));
        AjouteFormat(e.texte, sizeof e.texte, kTexteValeur, o->epaisseur);
    } else {
        Rect taille = {0, 0, 0, 0};
        // When the picture's size can't be read, its text stays empty and the row is still listed.
        if (GetTailleGraphique(o, &taille))
            snprintf(e.texte, sizeof e.texte, "%dpx x %dpx", taille.right - taille.left, taille.bottom - taille.top);
    }
    GetRectGraphiqueAncre(portee, i, &e.rect);
    AjouteFlags(doc, p, &e);
    AjouteLigne(e);
}

// Maps a mark's kind to its row category. 0 means the kind is not listed: LignesCategorie never
// asks for category 0, so such a mark gets no row.
static uint32_t CategorieDynamique(int32_t genre)
{
    switch (GetCategorieDynamique(genre)) {
    case kCategorieDynamiqueMarque: return kCategorieObjetMarque;
    case kCategorieDynamiqueSoufflet: return kCategorieObjetSoufflet;
    case kCategorieDynamiqueOctave: return kCategorieObjetOctave;
    case kCategorieDynamiqueTempo: return kCategorieObjetTempo;
    case kCategorieDynamiqueNiveau: return kCategorieObjetNiveau;
    default: return 0;
    }
}

// Rows of one staff and one category.
static void LignesCategorie(SDoc *doc, PartitionHdl partition, int16_t p, uint32_t c)
{
    // Each branch walks all the objects of its storage and passes on the index in that storage,
    // not a count within the category. Lines and pictures share one storage, as the five kinds of
    // marks share another.
    PorteeHdl portee = PorteeIndex(partition, p);
    if (c >= kCategorieObjetMarque && c <= kCategorieObjetNiveau) {
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++)
            if (CategorieDynamique(GetDynamiquePortee(portee, i)->genre) == c)
                LigneDynamique(doc, partition, portee, p, i, c);
    } else if (c == kCategorieObjetTexte) {
        const int16_t n = (*portee)->textes ? (*portee)->nbTextes : 0;
        // The count alone is not relied on: each entry must also lie wholly inside the block, so a
        // count larger than the block does not read past its end. Without a block, n is 0 and its
        // size is not asked for.
        for (int16_t i = 0; i < n && (Size)(i + 1) * (Size)sizeof(TextePortee) <= GetHandleSize((*portee)->textes);
             i++)
            LigneTexte(doc, portee, p, i);
    } else if (c == kCategorieObjetEffet) {
        for (int16_t i = 0; i < GetNbFXPortee(portee); i++)
            LigneFX(doc, portee, p, i);
    } else if (c == kCategorieObjetDiagramme) {
        for (int16_t i = 0; i < GetNbDiagrammes(portee); i++)
            LigneDiagramme(doc, portee, p, i);
    } else if (c == kCategorieObjetGraphique || c == kCategorieObjetImage) {
        for (int16_t i = 0; i < GetNbGraphiques(portee); i++)
            if (CategorieGraphique(GetGraphique(portee, i)) == c)
                LigneGraphique(doc, portee, p, i);
    }
}

static int CompareQsort(const void *a, const void *b)
{
    return (int)CompareEntreesObjets((const EntreeObjetAttache *)a, (const EntreeObjetAttache *)b);
}

// Rebuilds the rows by staff, then category, then index, keeping to the two filters, and then
// sorts them. Every earlier row pointer is invalid afterwards. Without a score the list is simply
// left empty.
void ConstruitListeObjets(SDoc *doc)
{
    LibereListeObjets();
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition)
        return;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        if (!PasseFiltrePortee(partition, p))
            continue;
        for (uint32_t c = 1; c <= kCategorieObjetImage; c++)
            if (sFiltreCategorie == 0 || sFiltreCategorie == c)
                LignesCategorie(doc, partition, p, c);
    }
    const int32_t n = GetNbEntreesObjets();
    // A stable sort: rows equal under the column keep the build's order.
    if (n > 1) {
        // A direct pointer into a relocatable block: nothing inside the sort may allocate memory
        // while it is in use. The comparison only reads the two rows.
        EntreeObjetAttache *t = (EntreeObjetAttache *)*sLignes;
        for (int32_t i = 1; i < n; i++) {
            EntreeObjetAttache v = t[i];
            int32_t j = i - 1;
            // The strict > 0 is what makes the sort stable: an equal row already in place is not
            // passed. Times 4, 2, 2 become 2, 2, 4 with the two 2s in their original order.
            while (j >= 0 && CompareQsort(&t[j], &v) > 0) {
                t[j + 1] = t[j];
                j--;
            }
            t[j + 1] = v;
        }
    }
}

// Looks at the whole score whatever the filters say, and stops at the first object that could make
// a row. A result of 1 therefore does not promise that the filtered list has rows.
int32_t ExisteObjetListable(SDoc *doc)
{
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition)
        return 0;
    for (int16_t p = 0; p < (*partition)->nbPortees; p++) {
        PorteeHdl portee = PorteeIndex(partition, p);
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++)
            if (CategorieDynamique(GetDynamiquePortee(portee, i)->genre))
                return 1;
        if (GetNbFXPortee(portee) > 0 || GetNbDiagrammes(portee) > 0 || GetNbGraphiques(portee) > 0)
            return 1;
        const int16_t n = (*portee)->textes ? (*portee)->nbTextes : 0;
        for (int16_t i = 0; i < n && (Size)(i + 1) * (Size)sizeof(TextePortee) <= GetHandleSize((*portee)->textes);
             i++)
            if (((const TextePortee *)*(*portee)->textes)[i].ligne == 0)
                return 1;
    }
    return 0;
}

// ---------------------------------------------------------------------------
// Acting on a row

static PorteeHdl PorteeEntree(SDoc *doc, const EntreeObjetAttache *e)
{
    return e ? PorteeIndex(PartitionDoc(doc), e->portee) : nullptr;
}

// Deletes the object that a row points at. False means the staff, the object or the category was
// not found and nothing was deleted. The indexes of other rows on that staff may be out of date
// afterwards, so the caller rebuilds the rows before acting on another one.
Boolean SupprimeObjetListe(SDoc *doc, const EntreeObjetAttache *e)
{
    PorteeHdl portee = PorteeEntree(doc, e);
    if (!portee)
        return false;
    const int16_t i = (int16_t)e->index;
    if (e->categorie >= kCategorieObjetMarque && e->categorie <= kCategorieObjetNiveau) {
        if (!GetDynamiquePortee(portee, i))
            return false;
        if (SupprimeDynamiquePortee(portee, i, 0) == 1)
            RecalculeTempos(PartitionDoc(doc));
        return true;
    }
    if (e->categorie == kCategorieObjetTexte) {
        // The index is checked against the count here, where the other kinds test the result of
        // their accessor.
        if (i < 0 || i >= (*portee)->nbTextes)
            return false;
        SupprimeTextePortee(portee, i);
        return true;
    }
    if (e->categorie == kCategorieObjetEffet) {
        if (!GetFXPortee(portee, i))
            return false;
        SupprimeFXPortee(portee, i);
        return true;
    }
    if (e->categorie == kCategorieObjetDiagramme) {
        if (!GetDiagramme(portee, i))
            return false;
        SupprimeDiagramme(portee, i);
        return true;
    }
    if (e->categorie == kCategorieObjetGraphique || e->categorie == kCategorieObjetImage) {
        if (!GetGraphique(portee, i))
            return false;
        SupprimeGraphique(portee, i);
        return true;
    }
    return false;
}

// The rectangle moved vertically into the staff's area, left and right in
// order.
static Boolean RectDansPortee(SDoc *doc, const EntreeObjetAttache *e, LongRect *r)
{
    LongRect zone;
    if (!GetLongRectPorteeVisible(doc, e->portee, &zone))
        return false;
    *r = e->rect;
    const int32_t h = r->bottom - r->top;
    // Only a rectangle wholly above or below the area is moved, and it keeps its height. With an
    // area from 100 to 200, a rectangle from 40 to 60 goes to 100 to 120, and one from 250 to 270
    // goes to 180 to 200.
    if (r->bottom < zone.top) {
        r->top = zone.top;
        r->bottom = r->top + h;
    } else if (r->top > zone.bottom) {
        r->bottom = zone.bottom;
        r->top = r->bottom - h;
    }
    // Exchanges reversed sides, so 50 to 20 becomes 20 to 50. The horizontal position itself is
    // not changed.
    if (r->left > r->right) {
        const int32_t x = r->left;
        r->left = r->right;
        r->right = x;
    }
    return true;
}

// Applies the repair each flag calls for: an object outside its staff is brought back, an
// impossible tempo is replaced and a useless object is deleted. Moving comes first, because the
// index no longer stands for this object once it has been deleted.
void CorrigeObjetListe(SDoc *doc, const EntreeObjetAttache *e)
{
    PorteeHdl portee = PorteeEntree(doc, e);
    if (!portee || e->categorie < 1 || e->categorie > kCategorieObjetImage)
        return;
    const int16_t i = (int16_t)e->index;
    LongRect r;
    if ((e->drapeaux & kDrapeauObjetHorsPortee) && RectDansPortee(doc, e, &r)) {
        if (e->categorie >= kCategorieObjetMarque && e->categorie <= kCategorieObjetNiveau)
            SetRectDynamique(portee, nullptr, i, &r, 0);
        else if (e->categorie == kCategorieObjetEffet)
            SetRectFX(portee, i, &r);
        else if (e->categorie == kCategorieObjetTexte)
            DeplaceTextePortee(portee, portee, i, &r);
        else if (e->categorie == kCategorieObjetDiagramme)
            SetRectDiagramme(portee, i, &r);
        else if (GetGraphique(portee, i))
            SetRectGraphique(portee, i, &r);
    }
    // A tempo mark both impossible and useless is deleted; one that is only impossible becomes 60.
    // The return matters: falling through would run the deletion below a second time, on whatever
    // mark now has that index.
    if (e->categorie == kCategorieObjetTempo && (e->drapeaux & kDrapeauObjetImpossible)) {
        if (e->drapeaux & kDrapeauObjetInutile) {
            SupprimeObjetListe(doc, e);
        } else if (DynamiquePortee *d = GetDynamiquePortee(portee, i)) {
            d->niveau = kTempoRepare;
            RecalculeTempos(PartitionDoc(doc));
        }
        return;
    }
    if (e->drapeaux & kDrapeauObjetInutile)
        SupprimeObjetListe(doc, e);
}

// The line dialog (category 9) or the picture dialog at scale 1 x 1
// (category 10) on a copy of the object; a confirmed copy replaces it, a
// picture taking the size its new scales give.
static Boolean EditeGraphiqueListe(SDoc *doc, PorteeHdl portee, int16_t i, uint32_t categorie)
{
    if (!GetGraphique(portee, i))
        return false;
    ObjetGraphique copie;
    CopieGraphique(GetGraphique(portee, i), &copie);
    int32_t ex = kEchelleUnite, ey = kEchelleUnite;
    const Boolean ok = categorie == kCategorieObjetGraphique
                           ? DialogueStyleObjetGraphique(PartitionDoc(doc), portee, &copie)
                           : DialogueImageEchelles(&copie, &ex, &ey);
    // The object is looked up again after the dialog. If the dialog was cancelled or the object is
    // gone, the copy still owns its data and has to free it here.
    ObjetGraphique *o = ok ? GetGraphique(portee, i) : nullptr;
    if (!o) {
        LibereOffscreenGraphique(&copie);
        LibereDonneesGraphique(&copie);
        return false;
    }
    LongRect r;
    // Read before the object is replaced, so the resize below starts from the place the picture
    // had.
    GetRectGraphiqueAncre(portee, i, &r);
    // The old data is freed before the structure is overwritten, since the assignment would lose
    // the last reference to it. From then on the staff owns the copy's data, and the copy must not
    // be freed.
    LibereOffscreenGraphique(o);
    LibereDonneesGraphique(o);
    *o = copie;
    // At 100 by 100 percent the rectangle is left alone, so a picture stretched by hand keeps its
    // size when only other settings were confirmed.
    if (categorie == kCategorieObjetImage && (ex != kEchelleUnite || ey != kEchelleUnite)) {
        Rect naturel = {0, 0, 0, 0};
        GetTailleGraphique(GetGraphique(portee, i), &naturel);
        int32_t w = 0, h = 0;
        TailleGraphiqueEdite(naturel.right - naturel.left, naturel.bottom - naturel.top, ex, ey, &w, &h);
        // The top left corner stays in place; the scaled natural size, converted to the staff's
        // scale, sets the right and bottom edges.
        r.right = r.left + EchelleTaillePortee(PartitionDoc(doc), w);
        r.bottom = r.top + EchelleTaillePortee(PartitionDoc(doc), h);
        SetRectGraphique(portee, i, &r);
    }
    return true;
}

// Opens the editor that fits the row. Marks and effects are edited as copies, written back only
// after confirmation and only if the object can still be found, so cancelling leaves the score as
// it was. True means something changed and the rows need rebuilding.
Boolean EditeObjetListe(SDoc *doc, const EntreeObjetAttache *e)
{
    PorteeHdl portee = PorteeEntree(doc, e);
    if (!portee)
        return false;
    const int16_t i = (int16_t)e->index;
    Boolean ok = false;
    if (e->categorie >= kCategorieObjetMarque && e->categorie <= kCategorieObjetNiveau) {
        if (DynamiquePortee *d = GetDynamiquePortee(portee, i)) {
            DynamiquePortee copie = *d;
            ok = EditeDynamique(doc, portee, &copie, false);
            if (ok && (d = GetDynamiquePortee(portee, i)))
                *d = copie;
        }
    } else if (e->categorie == kCategorieObjetEffet) {
        if (ObjetFX *fx = GetFXPortee(portee, i)) {
            ObjetFX copie = *fx;
            ok = EditeObjetFX(PartitionDoc(doc), portee, &copie, nullptr, nullptr);
            if (ok && (fx = GetFXPortee(portee, i)))
                *fx = copie;
        }
    } else if (e->categorie == kCategorieObjetDiagramme) {
        ok = GetDiagramme(portee, i) && EditeDiagrammeListe(doc, portee, i);
    } else if (e->categorie == kCategorieObjetGraphique || e->categorie == kCategorieObjetImage) {
        ok = EditeGraphiqueListe(doc, portee, i, e->categorie);
    }
    // A confirmed edit marks the document here, which is why the dialog's own change flag leaves
    // edits out.
    if (ok)
        MarqueDocumentModifie(doc, 0);
    return ok;
}

// The go-to option: the row's object alone selected and scrolled into view.
static void AfficheObjetSelectionne(SDoc *doc, const EntreeObjetAttache *e)
{
    if (!sAllerObjet || !doc)
        return;
    // Every kind of object is deselected, on every staff, so that the row's object ends up as the
    // only one selected.
    SelectionneDynamiques(doc, 255, false, false);
    SelectionneFX(doc, false, false);
    SelectionneGraphiques(doc, false, false);
    if (PartitionHdl partition = PartitionDoc(doc))
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl p = (*partition)->portees[k];
            for (int16_t i = 0; i < GetNbTextesPortee(p); i++)
                SetSelectTextePortee(p, i, 0);
            for (int16_t i = 0; i < GetNbDiagrammes(p); i++)
                SetEtatSelectDiagramme(p, i, 0);
        }
    PorteeHdl portee = PorteeEntree(doc, e);
    // Without a row, the old selection has been cleared and there is nothing to select or scroll
    // to.
    if (!portee)
        return;
    const int16_t i = (int16_t)e->index;
    if (e->categorie >= kCategorieObjetMarque && e->categorie <= kCategorieObjetNiveau)
        SetEtatSelectDynamique(portee, i, 1);
    else if (e->categorie == kCategorieObjetEffet && GetFXPortee(portee, i))
        SetEtatSelectFX(portee, i, 1);
    else if (e->categorie == kCategorieObjetTexte && i < (*portee)->nbTextes)
        SetEtatSelectTexte(portee, i, 1);
    else if (e->categorie == kCategorieObjetDiagramme)
        SetEtatSelectDiagramme(portee, i, 1);
    else if (e->categorie == kCategorieObjetGraphique || e->categorie == kCategorieObjetImage)
        SetEtatSelectGraphiqueSansControle(portee, i, 1);
    MetAJourFenetreDocument(doc, 15);
    DefileVersObjet(doc, e->portee, (uint32_t)(e->temps < 0 ? 0 : e->temps));
}

// ---------------------------------------------------------------------------
// The dialog's items

int16_t ColonneEnteteObjets(int16_t x, int16_t *bord)
{
    if (bord)
        *bord = -1;
    int16_t droite = 0;
    for (int16_t c = 0; c < kNbColonnes - 1; c++) {
        droite = (int16_t)(droite + sLargeurs[c]);
        // Tested before the column itself, so a border can be grabbed from either side of its
        // line.
        if (std::abs(x - droite) <= 3) {
            if (bord)
                *bord = c;
            return -1;
        }
        if (x < droite)
            return c;
    }
    return kNbColonnes - 1;
}

// The sort column a header column stands for: the type column sorts
// nothing.
static int16_t TriDeColonne(int16_t c)
{
    switch (c) {
    case 0: return kColonneTriCategorie;
    case 1: return kColonneTriPortee;
    case 2: return kColonneTriTemps;
    case 4: return kColonneTriTexte;
    default: return 4;
    }
}

// The cells' texts: control characters dropped, runs of spaces made one.
static void Nettoie(const char *source, char *out, size_t taille)
{
    size_t n = 0;
    Boolean espace = false;
    for (const unsigned char *p = (const unsigned char *)source; *p && n + 1 < taille; p++) {
        if (*p < 32)
            continue;
        if (*p == ' ') {
            if (espace)
                continue;
            espace = true;
        } else {
            espace = false;
        }
        out[n++] = (char)*p;
    }
    out[n] = 0;
}

static void TexteColonne(const EntreeObjetAttache *e, int16_t c, char *out, size_t taille)
{
    out[0] = 0;
    PartitionHdl partition = PartitionDoc(sDoc);
    switch (c) {
    // Entry 1 of the list is the choice without a filter, so category c is named by entry c + 1.
    case 0: snprintf(out, taille, "%s", GetIndChaineUTF(kListeCategoriesObjets, (int16_t)(e->categorie + 1))); break;
    case 1: {
        char nom[512] = "";
        if (PorteeHdl portee = PorteeIndex(partition, e->portee))
            GetNomPortee(portee, nom);
        snprintf(out, taille, "%s", nom);
        break;
    }
    case 2: snprintf(out, taille, "%d", (int)(partition ? NumeroMesure(partition, e->temps) : 0)); break;
    case 3:
        if (e->type == 2)
            snprintf(out, taille, "---");
        else
            snprintf(out, taille, "%s", GetIndChaineUTF(kListeTypesObjets, (int16_t)(e->type + 2)));
        break;
    default: {
        char texte[512];
        Nettoie(e->texte, texte, sizeof texte);
        if (e->drapeaux) {
            // Lists the reasons for the flags after the text. With bits 0 and 2 set, strings 21
            // and 23 are joined by a comma inside the brackets.
            char raisons[256] = "";
            for (int16_t b = 0; b < 3; b++)
                if (e->drapeaux & (1u << b)) {
                    if (raisons[0])
                        AjouteTexte(raisons, sizeof raisons, ",");
                    AjouteTexte(raisons, sizeof raisons, Texte1153((int16_t)(kTexteHorsPortee + b)));
                }
            AjouteTexte(texte, sizeof texte, " [");
            AjouteTexte(texte, sizeof texte, raisons);
            AjouteTexte(texte, sizeof texte, "]");
        }
        snprintf(out, taille, "%s", texte);
        break;
    }
    }
}

// Works out a column's rectangle inside a row. For a row starting at 10 with the default widths,
// column 2 runs from 180 to 220. The last column keeps the row's right edge, and a column widened
// past that edge is cut there.
static void BornesColonne(const Rect *ligne, int16_t c, Rect *r)
{
    *r = *ligne;
    int16_t x = ligne->left;
    for (int16_t k = 0; k < c; k++)
        x = (int16_t)(x + sLargeurs[k]);
    r->left = x;
    if (c < kNbColonnes - 1)
        r->right = (int16_t)(x + sLargeurs[c]);
    if (r->right > ligne->right)
        r->right = ligne->right;
}

static void DessineCelluleObjet(int16_t message, Boolean selectionne, Rect *rect, Cell cellule, int16_t, int16_t,
                                ListHandle liste)
{
    if ((message != lDrawMsg && message != lHiliteMsg) || !rect || !liste)
        return;
    // Both messages redraw the whole cell, starting with its background for the current selection
    // state, so highlighting does not depend on what was drawn before.
    EffaceFondCellule(liste, CelluleListe(cellule.v, cellule.h), selectionne);
    // The list's row number is used directly as the index of the entry, so the list must be filled
    // in the order of the rows.
    const EntreeObjetAttache *e = GetEntreeObjet(cellule.v);
    if (!e)
        return;
    for (int16_t c = 0; c < kNbColonnes; c++) {
        Rect r;
        BornesColonne(rect, c, &r);
        if (c == 0 && e->drapeaux) {
            // The red mark before a flagged row's category.
            const int16_t cote = (int16_t)(r.bottom - r.top - 6);
            Rect marque = {(int16_t)(r.top + 3), (int16_t)(r.left + 2), (int16_t)(r.top + 3 + cote),
                           (int16_t)(r.left + 2 + cote)};
            const RGBColor rouge = {0xC000, 0, 0};
            RGBForeColor(&rouge);
            PaintOval(&marque);
            // Back to black before the text, which would otherwise be drawn in red.
            ForeColor(kTeloBlackColor);
            r.left = (int16_t)(r.left + cote + 4);
        }
        char texte[600];
        TexteColonne(e, c, texte, sizeof texte);
        DessineTexteCelluleCoupe(2, texte, &r, true);
    }
}

static void DessineItemListe(WindowRecord *fenetre, int16_t) { DessineListe((DialogPtr)fenetre, sListe); }

static void DessineBoutonTexte(DialogPtr dialogue, int16_t item, const char *texte)
{
    Rect r;
    GetRectItem(dialogue, item, &r);
    EraseRect(&r);
    _FrameRect(&r);
    InsetRect(&r, 4, 0);
    DessineTexteCelluleCoupe(2, texte, &r, true);
}

static void DessineBoutonCategorie(WindowRecord *fenetre, int16_t item)
{
    DessineBoutonTexte((DialogPtr)fenetre, item,
                       GetIndChaineUTF(kListeCategoriesObjets, (int16_t)(sFiltreCategorie + 1)));
}

// Shows the "all staves" text both without a filter and when the filtered staff can no longer be
// found.
static void DessineBoutonPortee(WindowRecord *fenetre, int16_t item)
{
    char nom[512] = "";
    PorteeHdl portee = sFiltrePortee >= 0 ? PorteeIndex(PartitionDoc(sDoc), sFiltrePortee) : nullptr;
    if (portee)
        GetNomPortee(portee, nom);
    DessineBoutonTexte((DialogPtr)fenetre, item, portee ? nom : Texte1153(kTexteToutesPortees));
}

static void DessineEnteteListeObjets(WindowRecord *fenetre, int16_t item)
{
    Rect r;
    GetRectItem((DialogPtr)fenetre, item, &r);
    EraseRect(&r);
    for (int16_t c = 0; c < kNbColonnes; c++) {
        Rect colonne;
        BornesColonne(&r, c, &colonne);
        _FrameRect(&colonne);
        char titre[kTeloIndStringUTFBytes + 4];
        snprintf(titre, sizeof titre, "%s%s", Texte1153((int16_t)(c + 1)),
                 TriDeColonne(c) == sColonneTri ? (sDescendant ? " v" : " ^") : "");
        DessineTexteCelluleCoupe(2, titre, &colonne, true);
    }
}

// Fills the list from the rows and selects the one standing for the same object as garde, if it is
// still there. Objects are recognised by category, staff and index. After a deletion, the object
// that took over the index can thus be selected in its place.
static void RemplitListeObjets(DialogPtr dialogue, const EntreeObjetAttache *garde)
{
    if (!sListe)
        return;
    LDoDraw(false, sListe);
    // A count of 0 tells the List Manager to delete every row.
    LDelRow(0, 0, sListe);
    int16_t selection = -1;
    // List cells have 16-bit row numbers, so rows from 32767 on are not shown.
    for (int32_t i = 0; i < GetNbEntreesObjets() && i < 0x7FFF; i++) {
        // The cells draw from the rows; a one-byte text keeps the list's
        // cell data from being empty.
        AjouteCelluleTexte(sListe, CelluleListe((int16_t)i, 0), " ");
        const EntreeObjetAttache *e = GetEntreeObjet(i);
        if (garde && e->categorie == garde->categorie && e->portee == garde->portee && e->index == garde->index)
            selection = (int16_t)i;
    }
    if (selection >= 0)
        SelectLigne(sListe, selection);
    LDoDraw(true, sListe);
    DessineListe(dialogue, sListe);
}

static void MenuCategorie(DialogPtr dialogue)
{
    const int16_t choix = PopupMenuRessource(kListeCategoriesObjets, (int16_t)(sFiltreCategorie + 1));
    // A choice outside the entries, as when the menu is dismissed, keeps the current filter. The
    // first entry gives 0, all categories.
    if (choix >= 1 && choix <= kCategorieObjetImage + 1)
        sFiltreCategorie = (uint32_t)(choix - 1);
    (void)dialogue;
}

static void MenuPortee(DialogPtr dialogue)
{
    PartitionHdl partition = PartitionDoc(sDoc);
    Rect r;
    GetRectItem(dialogue, kItemPortee, &r);
    MenuHandle menu = CreeMenuTemporaire(&r, 0);
    if (!menu || !partition)
        return;
    // Maps menu positions to staff indexes, which differ as soon as a linked staff is skipped.
    // With staff 1 linked under staff 0, the table is -1, 0, 2, and the third choice gives staff
    // 2.
    int16_t reels[512];
    int16_t n = 0, coche = 1;
    InsereItemMenuUTF(menu, Texte1153(kTexteToutesPortees), 0);
    reels[n++] = -1;
    for (int16_t p = 0; p < (*partition)->nbPortees && n < 512; p++) {
        if (PorteeSecondaire(partition, p))
            continue;
        char nom[512] = "";
        GetNomPortee((*partition)->portees[p], nom);
        // n is both the number of items already in the menu and the position to insert after. A
        // staff without a name gets a space, so its item exists and the later positions still
        // match the table.
        InsereItemMenuUTF(menu, nom[0] ? nom : " ", n);
        // The item just added is number n + 1, since n is raised only below. Group heads are
        // compared, so a filter on a linked staff ticks its group's item.
        if (sFiltrePortee >= 0 && PorteePrincipale(partition, sFiltrePortee) == p)
            coche = (int16_t)(n + 1);
        reels[n++] = p;
    }
    const int16_t choix = PopupMenuSouris(menu, coche);
    DisposeMenuTemporaire(menu);
    if (choix >= 1 && choix <= n)
        sFiltrePortee = reels[choix - 1];
}

// A click in the header: a border drags its column's width, elsewhere the
// column sorts (again: the other way).
static void ClicEntete(DialogPtr dialogue, Point souris)
{
    Rect r;
    GetRectItem(dialogue, kItemEntete, &r);
    int16_t bord = -1;
    const int16_t c = ColonneEnteteObjets((int16_t)(souris.h - r.left), &bord);
    if (bord >= 0) {
        int16_t gauche = r.left;
        for (int16_t k = 0; k < bord; k++)
            gauche = (int16_t)(gauche + sLargeurs[k]);
        // Each width is measured from the column's fixed left edge, so the border follows the
        // mouse without adding up small steps. The header and the list are redrawn only when the
        // width changes.
        while (BoutonEncoreEnfonce()) {
            Point p;
            GetMouse(&p);
            int16_t l = (int16_t)(p.h - gauche);
            // Keeps a dragged column at least 2 pixels wide.
            if (l < 2)
                l = 2;
            if (l != sLargeurs[bord]) {
                sLargeurs[bord] = l;
                DessineEnteteListeObjets((WindowRecord *)dialogue, kItemEntete);
                DessineListe(dialogue, sListe);
            }
        }
        return;
    }
    const int16_t tri = TriDeColonne(c);
    // A click on the column already in use turns the order round; another column is sorted in the
    // direction currently set.
    if (tri == sColonneTri)
        sDescendant = !sDescendant;
    else
        sColonneTri = tri;
}

static const EntreeObjetAttache *EntreeSelectionnee(void)
{
    return sListe ? GetEntreeObjet(GetLigneSelectionnee(sListe)) : nullptr;
}

static void MetAJourBoutons(DialogPtr dialogue)
{
    const EntreeObjetAttache *e = EntreeSelectionnee();
    ActiveItem(dialogue, kItemEditer, e ? 1 : 0);
    ActiveItem(dialogue, kItemSupprimer, e ? 1 : 0);
    ActiveItem(dialogue, kItemSupprimerTout, GetNbEntreesObjets() > 0 ? 1 : 0);
    // Repairing one row needs a selected row that carries a flag, while repairing all needs at
    // least one flagged row in the list.
    ActiveItem(dialogue, kItemCorriger, e && e->drapeaux ? 1 : 0);
    ActiveItem(dialogue, kItemCorrigerTout, sNbSignales > 0 ? 1 : 0);
    char texte[kTeloIndStringUTFBytes] = "";
    if (sNbSignales > 0)
        AjouteFormat(texte, sizeof texte, kTexteSignales, sNbSignales);
    // Called on every pass of the dialog's loop: the text is set (and so
    // drawn again) only when it changes, so that the idle dialog sleeps.
    char affiche[kTeloIndStringUTFBytes] = "";
    GetTexteItem(dialogue, kItemSignales, affiche);
    if (strcmp(affiche, texte) != 0)
        SetTexteItem(dialogue, kItemSignales, texte);
}

static void Reconstruit(DialogPtr dialogue)
{
    EntreeObjetAttache garde;
    const EntreeObjetAttache *e = EntreeSelectionnee();
    // Copied before the rebuild frees the row that e points at. After that, e only tells whether
    // there was a selection and is not read through.
    if (e)
        garde = *e;
    ConstruitListeObjets(sDoc);
    RemplitListeObjets(dialogue, e ? &garde : nullptr);
    DessineEnteteListeObjets((WindowRecord *)dialogue, kItemEntete);
    DessineBoutonCategorie((WindowRecord *)dialogue, kItemCategorie);
    DessineBoutonPortee((WindowRecord *)dialogue, kItemPortee);
    MetAJourBoutons(dialogue);
}

// Deletes or repairs every row, from the last to the first, rebuilding the
// rows after each so later rows never point at moved objects.
static void AgitSurTout(DialogPtr dialogue, Boolean corrige)
{
    // Only the rows that pass the current filters exist, so objects the filters hide are left
    // untouched.
    for (int32_t i = GetNbEntreesObjets() - 1; i >= 0; i--) {
        const EntreeObjetAttache *e = GetEntreeObjet(i);
        // After a rebuild the list can be shorter than i; the loop then goes on down until it
        // reaches an existing row.
        if (!e)
            continue;
        // The rebuild below frees the row, and the deletion or repair needs it whole until then.
        const EntreeObjetAttache copie = *e;
        if (corrige)
            CorrigeObjetListe(sDoc, &copie);
        else
            SupprimeObjetListe(sDoc, &copie);
        ConstruitListeObjets(sDoc);
        RemplitListeObjets(dialogue, nullptr);
    }
}

// Runs the dialog and returns true only when it is closed with OK. Changes are made to the score
// directly while it is open; any other ending undoes them through the undo state prepared below.
Boolean DialogueObjetsAttaches(SDoc *doc)
{
    PartitionHdl partition = PartitionDoc(doc);
    if (!partition)
        return false;
    OuvreRessourcesFx();
    // The filter outlives the dialog, so it may come from a score with more staves; it then falls
    // back to all staves.
    if (sFiltrePortee >= (*partition)->nbPortees)
        sFiltrePortee = -1;
    // Must come before the first change, since cancelling relies on this state to put the score
    // back.
    PrepareUndo(doc, kMasqueUndoPortees, kUndoListeObjets);
    sDoc = doc;

    ContexteDialogue contexte;
    memset(&contexte, 0, sizeof contexte);
    DialogPtr dialogue = OuvreDialogue(kDialogueObjetsAttaches, 3, false, false, true, &contexte);
    if (!dialogue) {
        FermeRessourcesFx();
        sDoc = nullptr;
        return false;
    }
    SetDialogCancelItem(dialogue, kItemAnnuler);
    DefAfficheItem(dialogue, kItemCategorie, DessineBoutonCategorie);
    DefAfficheItem(dialogue, kItemPortee, DessineBoutonPortee);
    DefAfficheItem(dialogue, kItemEntete, DessineEnteteListeObjets);
    sListe = CreeListeItem(dialogue, kItemListe, (TeloDialogItemProc)DessineItemListe, DessineCelluleObjet, nullptr,
                           nullptr, 0);
    if (sListe) {
        const Rect vue = (*sListe)->rView;
        // Makes each cell as wide as the view: the list has a single column of cells, and
        // DessineCelluleObjet divides it into the five visible ones.
        LCellSize(Point{kHauteurLigne, (int16_t)(vue.right - vue.left)}, sListe);
    }
    SetValeurItem(dialogue, kItemAllerObjet, sAllerObjet ? 1 : 0);
    Reconstruit(dialogue);
    AfficheObjetSelectionne(doc, EntreeSelectionnee());

    int16_t item = 0;
    Boolean change = false;
    bool dejaMontre = EntreeSelectionnee() != nullptr;
    EntreeObjetAttache ligneMontree = {};
    if (dejaMontre)
        ligneMontree = *EntreeSelectionnee();
    do {
        MetAJourBoutons(dialogue);
        Point souris = {0, 0};
        BoucleDialogueModale(&contexte, &item, &souris, nullptr);
        const EntreeObjetAttache *e = EntreeSelectionnee();
        EntreeObjetAttache ligne;
        // The actions get this copy, because they can lead to the row behind e being freed. It is
        // filled only when a row is selected, and the cases that use it test e first.
        if (e)
            ligne = *e;
        Boolean reconstruit = false;
        switch (item) {
        case kItemEditer:
            reconstruit = e && EditeObjetListe(doc, &ligne);
            break;
        case kItemSupprimer:
            reconstruit = e && SupprimeObjetListe(doc, &ligne);
            break;
        case kItemSupprimerTout:
            AgitSurTout(dialogue, false);
            reconstruit = true;
            break;
        case kItemCorriger:
            if (e) {
                CorrigeObjetListe(doc, &ligne);
                // The repair reports no result, so the rows are rebuilt in any case.
                reconstruit = true;
            }
            break;
        case kItemCorrigerTout:
            AgitSurTout(dialogue, true);
            reconstruit = true;
            break;
        case kItemAllerObjet:
            sAllerObjet = !sAllerObjet;
            SetValeurItem(dialogue, kItemAllerObjet, sAllerObjet ? 1 : 0);
            if (!sAllerObjet) {
                SelectionneDynamiques(doc, 255, false, false);
                SelectionneFX(doc, false, false);
            }
            break;
        case kItemCategorie:
            MenuCategorie(dialogue);
            reconstruit = true;
            break;
        case kItemPortee:
            MenuPortee(dialogue);
            reconstruit = true;
            break;
        case kItemEntete:
            ClicEntete(dialogue, souris);
            reconstruit = true;
            break;
        case kItemListe:
            // The click may have changed the selection, so the row is read again before it is
            // edited.
            if (sListe && ClicListe(sListe, kItemListe, false, souris) && (e = EntreeSelectionnee())) {
                ligne = *e;
                reconstruit = EditeObjetListe(doc, &ligne);
            }
            break;
        default: break;
        }
        // Deletions and repairs are remembered, and the document is marked only when OK is chosen.
        // Filter, sort and width changes also rebuild the rows but do not count as changes to the
        // score.
        if (item == kItemSupprimer || item == kItemSupprimerTout || item == kItemCorriger ||
            item == kItemCorrigerTout)
            change = change || reconstruit;
        if (reconstruit)
            Reconstruit(dialogue);
        // After each action, and when the selected row changed: a pass
        // that took no event shows nothing again (the window would be
        // redrawn on every pass and the dialog never sleep).
        const EntreeObjetAttache *montre = EntreeSelectionnee();
        // Rows are compared by category, staff and index, since their addresses change with every
        // rebuild. Going from a selected row to none, or the reverse, counts as a change too.
        const bool autreLigne = (montre != nullptr) != dejaMontre ||
                                (montre && (montre->categorie != ligneMontree.categorie ||
                                            montre->portee != ligneMontree.portee ||
                                            montre->index != ligneMontree.index));
        if (item != kItemOK && item != kItemAnnuler && (item != kItemAucun || autreLigne)) {
            AfficheObjetSelectionne(doc, montre);
            dejaMontre = montre != nullptr;
            if (montre)
                ligneMontree = *montre;
        }
    } while (item != kItemOK && item != kItemAnnuler && item != kItemAnnule);

    const Boolean ok = item == kItemOK;
    if (ok) {
        if (change)
            MarqueDocumentModifie(doc, 0);
        RedessineVuesDocument(doc);
    }
    else
        AnnuleDerniereAction(doc);
    // The list goes before the rows its cells are drawn from, and sDoc is cleared last because the
    // drawing procedures read it while the dialog is open.
    DisposeListe(&sListe);
    LibereListeObjets();
    FermeDialogue(&contexte);
    FermeRessourcesFx();
    sDoc = nullptr;
    return ok;
}
