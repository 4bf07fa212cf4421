// The cursor and help line of the part under the pointer, and the wheel
// rotation with Option: see the header. The tables below are by part kind;
// a kind they do not name has the default cursor and no help.
#include "RetourPointeur.h"
#include "BrePalettes.h"
#include "BreAffichagePisteNumerique.h"
#include "BREDYNAMICS.h"
#include "BreOutilDynamiques.h"
#include "BrePaletteDuree.h"
#include "BreSymbolesMicrotonaux.h"
#include "DessinGroupes.h"
#include "GroupesPortees.h"
#include "SDESSIN.h"
#include "SMISEPAG.h"
#include "SVUEPAGE.h"

#include "Annulation.h"
#include "AttributsElement.h"
#include "BreAlertes.h"
#include "BreBandeauGrille.h"
#include "BreClavierEtat.h"
#include "BreDocument.h"
#include "BrePaletteAlteration.h"
#include "BrePaletteBarre.h"
#include "BrePaletteDuree.h"
#include "BrePaletteEdite.h"
#include "BrePaletteSilence.h"
#include "HitTestElements.h"
#include "BrePaletteDivers.h"
#include "BreCurseurs.h"
#include "BreDocument.h"
#include "BREDYNAMICS.h"
#include "BreHitPortee.h"
#include "ClicPartition.h"
#include "BREPOBJ.h"
#include "EditionGregorienne.h"
#include "MiseAJourPartition.h"
#include "ObjetsPage.h"
#include "ObjetsPageAffichage.h"
#include "PositionsElements.h"
#include "PositionsElementsFenetre.h"
#include "Portees.h"
#include "TempsElements.h"
#include "TextesPortee.h"
#include "TypesPortees.h"
#include "StringResources.h"

#include <cstdio>
#include <cstring>

// ---------------------------------------------------------------------------
// Cursors

namespace {

// Turns the result of a hit test into feedback: a cursor number, a help line, or a rotation by the
// wheel. The part's kind drives all three, first through cases that depend on the context, then
// through tables searched by kind. Help goes out through sSortie, whose two functions can be
// replaced, and composed lines are built in local buffers first. A rotation finds its record,
// prepares the undo, then finds the record again before writing the angle, so no pointer is kept
// across the undo call.
struct CurseurGenres {
    int16_t curseur;
    // The longest row fills the array with 23 kinds and the terminator. Further kinds for the same
    // cursor go into a second row, as cursor 21 does.
    int16_t genres[24]; // ended by -1
};

// The kinds whose cursor is fixed.
const CurseurGenres kCurseurs[] = {
    {0, {23, 33, 45, 92, 99, 115, -1}},
    {1, {0, 34, -1}},
    {2, {82, 156, -1}},
    {3, {8, 59, 90, 107, 110, -1}},
    {4, {20, -1}},
    {5, {27, 89, 114, 160, -1}},
    {7, {13, 93, -1}},
    {8, {18, 19, -1}},
    {11, {24, 25, 26, 62, -1}},
    {12, {126, 131, 135, 141, 146, 155, -1}},
    {13, {3, -1}},
    {14, {129, -1}},
    {15, {158, -1}},
    {16, {112, -1}},
    {19, {40, 41, 43, -1}},
    {20, {16, -1}},
    {21, {32, 56, 57, 63, 64, 66, 75, 81, 85, 86, 94, 95, 97, 98, 103, 106, 109, 113, 116, 117, 118, 119, 120, -1}},
    {21, {121, 122, 123, 139, -1}},
    {22, {133, -1}},
    {23, {7, 61, 87, -1}},
    {26, {164, -1}},
    {27, {157, -1}},
    {33, {11, -1}},
    {34, {12, -1}},
    {35, {14, -1}},
    {37, {21, -1}},
    {40, {1, 2, 6, 9, 161, -1}},
    {43, {52, 53, -1}},
    {44, {48, 49, -1}},
    {49, {144, -1}},
    {51, {76, 79, 162, -1}},
    {52, {15, 96, -1}},
    {53, {5, 60, 70, 73, 91, 159, -1}},
    {54, {4, 71, 88, -1}},
    {57, {148, -1}},
    {58, {10, -1}},
    {59, {17, -1}},
    {60, {100, 101, 104, -1}},
    {61, {28, -1}},
    {63, {78, -1}},
    {64, {29, -1}},
    {65, {46, -1}},
    {66, {72, -1}},
    {67, {83, -1}},
    {68, {84, -1}},
    {69, {153, -1}},
    {70, {42, 47, -1}},
    {71, {50, 51, -1}},
    {72, {54, 55, -1}},
    {73, {65, -1}},
    {74, {68, -1}},
    {75, {22, 127, 132, 136, 142, 147, 151, -1}},
    {76, {80, -1}},
    {77, {124, -1}},
    {89, {165, -1}},
    {91, {138, -1}},
    {93, {58, 69, 102, 105, 128, 137, 143, 152, -1}},
    {94, {30, 31, -1}},
    {95, {77, -1}},
    {96, {74, -1}},
};

// Kinds 108 and 111: the record's cursor detail picks the cursor.
const int16_t kCurseursDetail[14] = {2, 3, 29, 5, 0, 49, 27, 15, 26, 89, 28, 1, 25, 7};

// The kinds whose cursor is the object's handle cursor.
Boolean EstPoigneeObjet(uint32_t genre)
{
    return genre == 125 || genre == 130 || genre == 134 || genre == 140 || genre == 145;
}

const int16_t kGroupeAucun = -1; // group part 0xFFFF

// The fixed cursors by kind, made once: the tracking asks on every turn of
// the event loop.
const int16_t *CurseursFixes(void)
{
    static int16_t sParGenre[kNbGenresClic];
    static bool sFait = false;
    if (!sFait) {
        // The default is written first, so a kind that no row names keeps it.
        for (int16_t &c : sParGenre)
            c = kCurseurParDefaut;
        // The kinds index sParGenre directly, so a kind added to a row must lie below
        // kNbGenresClic.
        for (const CurseurGenres &p : kCurseurs)
            for (const int16_t *g = p.genres; *g >= 0; g++)
                sParGenre[*g] = p.curseur;
        sFait = true;
    }
    return sParGenre;
}

} // namespace

// Kinds whose cursor depends on the hit record are settled in the switch, then the handle kinds,
// and what remains is read from the fixed table. A null record or a kind out of range gives the
// default cursor, and that early test also keeps the final table index in range.
int16_t GetCurseurClic(SDoc *doc, const ResultatClic *r)
{
    (void)doc;
    if (!r || r->genre >= (uint32_t)kNbGenresClic)
        return kCurseurParDefaut;
    const Boolean element = r->element >= 0;
    switch (r->genre) {
    case 35:
    case 36:
        // The active tool comes before the kind. With it, an element gives 83 and empty space 82;
        // without it, an element gives 36 for both kinds, and empty space gives 31 for kind 35 and
        // 32 for kind 36.
        if (EstOutilDiversActif())
            return element ? 83 : 82;
        return element ? 36 : r->genre == 35 ? 31 : 32;
    case 37: return r->genreLien == 1 ? 88 : 37;
    case 38: return r->genreLien == 1 ? 83 : 36;
    case 39: return r->genreLien == 1 ? 84 : 68;
    case 44:
    case 67:
        // Mark types 1 to 3 give the same cursor for both kinds. Beyond them, kind 67 gives 12
        // whatever the type, while kind 44 gives 12 for types 4 to 6 and 21 for the rest: type 7
        // shows 12 on kind 67 but 21 on kind 44.
        switch (r->typeMarque) {
        case 1: return 15;
        case 2: return 42;
        case 3: return 13;
        default: break;
        }
        if (r->genre == 67)
            return 12;
        return r->typeMarque >= 4 && r->typeMarque <= 6 ? 12 : 21;
    case 108:
    case 111:
        // The limit 14 is the length of kCurseursDetail and must change with it. Detail 6, for
        // example, gives cursor 27.
        if (r->detailCurseur < 0 || r->detailCurseur >= 14)
            return kCurseurParDefaut;
        return kCurseursDetail[r->detailCurseur];
    case 149:
        if (r->objetPageFixe)
            return 52;
        return GetCurseurPoignee((int16_t)r->etatObjetAttache);
    case 150: return r->objetPageFixe ? 52 : 12;
    case 154: return r->partieGroupe != kGroupeAucun ? 86 : 90;
    case 163: return element ? 53 : 8;
    default: break;
    }
    if (EstPoigneeObjet(r->genre))
        return GetCurseurPoignee((int16_t)r->etatObjetAttache);
    return CurseursFixes()[r->genre];
}

// ---------------------------------------------------------------------------
// Help output

static void ItemAideDefaut(int16_t n) { AfficheAideItem(n); }
// The default output has no use for the style; a replacement set by SetSortieAide receives it.
static void TexteAideDefaut(const char *texte, int16_t style, Boolean drapeau)
{
    (void)style;
    AfficheTexteAide(texte, true, drapeau);
}

static SortieAide sSortie = {ItemAideDefaut, TexteAideDefaut};

// Each function falls back to its default on its own, so a caller may replace just one, and a null
// argument restores both. The pointers in sSortie are therefore never null, which is why the help
// functions call them without a test.
void SetSortieAide(const SortieAide *sortie)
{
    sSortie.item = sortie && sortie->item ? sortie->item : ItemAideDefaut;
    sSortie.texte = sortie && sortie->texte ? sortie->texte : TexteAideDefaut;
}

// Item n of a list of the language kit in UTF-8, in the caller's buffer:
// the shared buffer of the lookups may hold another part of the same
// line. "" when the kit lacks it.
static const char *ChaineKit(int16_t liste, int16_t n, char (&tampon)[kTeloIndStringUTFBytes])
{
    if (!GetIndStringUTF(tampon, liste, n))
        tampon[0] = 0;
    return tampon;
}

// Appends within the buffer and cuts what does not fit: with 1000 characters in a buffer of 1024,
// 23 more go in before the terminator. The text must already be terminated, since its end is found
// with strlen.
static void Ajoute(char *texte, size_t taille, const char *suite)
{
    const size_t n = strlen(texte);
    if (n < taille)
        snprintf(texte + n, taille - n, "%s", suite);
}

static void TexteAide(const char *texte, int16_t style = 0, Boolean drapeau = false)
{
    sSortie.texte(texte, style, drapeau);
}

// Help string n as a composed text, in a style.
static void ItemAideStyle(int16_t n, int16_t style, Boolean drapeau = false)
{
    // The text lives in this local buffer, so the output function must be done with the pointer,
    // or have copied the characters, when it returns.
    char tampon[kTeloIndStringUTFBytes];
    TexteAide(ChaineKit(kListeAidePointeur, n, tampon), style, drapeau);
}

// ---------------------------------------------------------------------------
// Composed help lines

enum {
    kFormatNoteAide = 19,     // "%s" the note, "%s" the staff
    kFormatNomPortee = 256,   // "%s" the help text, "%s" the staff
    kListeNomsMarques = 1003, // entry (mark kind + 1)
    kChaineAlteration = 571,  // "%s" the note now, "%s" the note it would be
    kPremierSymboleMicrotonal = 1000,
    kDernierSymboleMicrotonal = 1357,
    kStyleAideContexte = 0,
    kStyleAideObjet = 1,
    kStyleAideAccent = 3
};

// Returns a pointer into the block the elements handle holds at this moment. Use it before any
// call that could resize or move the elements. Null covers a missing record or staff, an index
// outside the staff and a staff without elements.
static const EltPortee *ElementClic(const ResultatClic *r)
{
    PorteeHdl portee = r ? r->portee : nullptr;
    if (!portee || r->element < 0 || r->element >= (*portee)->nbElements || !(*portee)->elements)
        return nullptr;
    return &((const EltPortee *)*(*portee)->elements)[r->element];
}

static void NomNote(PorteeHdl portee, const EltPortee &e, char *texte, size_t taille)
{
    // The low three bits of orthographe carry the spelling passed on; the other bits are masked
    // off.
    FormateHauteurTransposee(portee, e.hauteur, (int16_t)(e.orthographe & 7), texte, taille);
}

// The note and staff part of an element's help line: empty unless a note
// is under the pointer on a staff that is not a drum staff.
static void DebutAideNote(const ResultatClic *r, char *texte, size_t taille)
{
    texte[0] = 0;
    const EltPortee *e = ElementClic(r);
    // A pitch of 0 or below counts as no note here, so the line then starts with the help text
    // itself.
    if (!e || e->hauteur < 1 || (*r->portee)->type == kPorteeBatterie)
        return;
    char note[64], nom[300], tampon[kTeloIndStringUTFBytes];
    NomNote(r->portee, *e, note, sizeof note);
    snprintf(nom, sizeof nom, "%s", (*r->portee)->nom);
    ComposeTexteAide(texte, taille, ChaineKit(kListeAidePointeur, kFormatNoteAide, tampon), note, nom);
}

// The note part, possibly empty, comes first and string n is appended to it, so a hit without a
// note shows string n alone. Without a staff nothing is sent, and the help line stays as it was.
void AfficheAideElement(int16_t n, const ResultatClic *r)
{
    if (!r || !r->portee)
        return;
    char texte[1024], tampon[kTeloIndStringUTFBytes];
    DebutAideNote(r, texte, sizeof texte);
    Ajoute(texte, sizeof texte, ChaineKit(kListeAidePointeur, n, tampon));
    TexteAide(texte);
}

// The name of mark j of the hit element: a microtonal symbol's scale, else
// the kit's mark name.
static void NomMarque(const ResultatClic *r, char *nom, size_t taille)
{
    nom[0] = 0;
    const EltPortee *e = ElementClic(r);
    if (!e || r->sousIndex < 0)
        return;
    AttributsElement *a = GetAttributsElementIndex(r->portee, r->element);
    // The mark index comes from the hit record, so it is checked against the current number of
    // marks before the handle is read.
    if (!a || !a->marques || r->sousIndex >= GetNbMarques(a->marques))
        return;
    const uint16_t genre = ((const MarqueElement *)*a->marques)[r->sousIndex].genre;
    // Microtonal symbols are numbered from 0 in their own table, so mark kind 1003 asks for symbol
    // 3. Other kinds use the string list, which counts from 1: mark kind 0 is entry 1.
    if (genre >= kPremierSymboleMicrotonal && genre <= kDernierSymboleMicrotonal) {
        GetNomSymboleMicrotonal((int32_t)(genre - kPremierSymboleMicrotonal), false, nom, taille);
        return;
    }
    char tampon[kTeloIndStringUTFBytes];
    snprintf(nom, taille, "%s", ChaineKit(kListeNomsMarques, (int16_t)(genre + 1), tampon));
}

void AfficheAideMarque(int16_t n, const ResultatClic *r)
{
    if (!r || !r->portee)
        return;
    char texte[1024], suite[800], nom[256], tampon[kTeloIndStringUTFBytes];
    DebutAideNote(r, texte, sizeof texte);
    NomMarque(r, nom, sizeof nom);
    // String n is a format that receives the mark's name. It is composed apart from the note part,
    // so a percent sign in the note or staff name is not read as a format.
    ComposeTexteAide(suite, sizeof suite, ChaineKit(kListeAidePointeur, n, tampon), nom);
    Ajoute(texte, sizeof texte, suite);
    TexteAide(texte);
}

void AfficheAideNomPortee(int16_t n, const ResultatClic *r)
{
    if (!r || !r->portee) {
        sSortie.item(n);
        return;
    }
    char texte[1024], aide[kTeloIndStringUTFBytes], format[kTeloIndStringUTFBytes], nom[300];
    // The help text is copied out because the format buffer is filled again below with the "%s"
    // line that joins it to the staff name.
    snprintf(aide, sizeof aide, "%s", ChaineKit(kListeAidePointeur, n, format));
    snprintf(nom, sizeof nom, "%s", (*r->portee)->nom);
    ComposeTexteAide(texte, sizeof texte, ChaineKit(kListeAidePointeur, kFormatNomPortee, format), aide, nom);
    TexteAide(texte);
}

// The pitch the staff kind gives at a layout point with an accidental;
// false when it gives none.
static Boolean HauteurAuPoint(PorteeHdl portee, LongPoint position, int16_t alteration, EltPortee *e)
{
    // The element is initialised before the staff's procedure receives it, so its other fields
    // hold values for this staff and the current duration even when no pitch is found.
    InitElementPortee(portee, e, 0, GetDureeCourante());
    auto proc = (*portee)->procs.SetHauteurDepuisPoint;
    if (!proc)
        return false;
    // Accidentals 1 to 7 are passed on as they are; 0, negative values and 8 or more become 2.
    const int32_t h = proc(portee, PointLayout(position.h, position.v),
                           (uint8_t)(alteration > 0 && alteration < 8 ? alteration : 2), e, 0);
    // The range is checked on the 32-bit result, before the narrowing to int8_t could turn a large
    // value into a plausible pitch.
    if (h < 0 || h > 127)
        return false;
    e->hauteur = (int8_t)h;
    return true;
}

void AfficheNoteSouris(const ResultatClic *r)
{
    if (!r || !r->portee)
        return;
    EltPortee e;
    char note[64];
    note[0] = 0;
    if (HauteurAuPoint(r->portee, r->position, GetAlterationCourante(), &e))
        NomNote(r->portee, e, note, sizeof note);
    // The text is sent even when empty, so moving to a point without a pitch clears the note shown
    // before.
    TexteAide(note);
}

// The element the pointer's time falls in: the last one starting at or
// before it, or the first of its chord when the note-values palette asks
// for chords.
static int32_t ElementAuTempsPointeur(SDoc *doc, PorteeHdl portee, LongPoint position)
{
    const int32_t n = (*portee)->elements ? (*portee)->nbElements : 0;
    const int32_t t = ConvertitPositionEnTemps(doc, portee, &position, nullptr);
    if (n <= 0 || t < 0)
        return -1;
    const EltPortee *elements = (const EltPortee *)*(*portee)->elements;
    int32_t i = GetElementAuTemps(portee, (uint32_t)t);
    // GetElementAuTemps may give an element that starts after t, or the end of the list; one step
    // back then lands on the element before it. A time ahead of the first element gives -1 this
    // way.
    if (i >= n || GetTempsElement(portee, i) > (uint32_t)t)
        i--;
    else
        while (i + 1 < n && (elements[i].drapeaux & kEltSansAvance))
            i++;
    if (i < 0)
        return -1;
    if (GetModeSpecialDuree() == 2)
        while (i > 0 && (elements[i - 1].drapeaux & kEltSansAvance))
            i--;
    return i;
}

void AfficheAideAlteration(SDoc *doc, const ResultatClic *r)
{
    char texte[1024];
    texte[0] = 0;
    PorteeHdl portee = r ? r->portee : nullptr;
    const int32_t i = portee ? ElementAuTempsPointeur(doc, portee, r->position) : -1;
    EltPortee nouveau;
    if (i >= 0) {
        // The element is copied, so the calls below do not depend on the elements block staying
        // where it is.
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        if (e.hauteur >= 0 && HauteurAuPoint(portee, r->position, GetAlterationCourante(), &nouveau)) {
            char avant[64], apres[64];
            NomNote(portee, e, avant, sizeof avant);
            NomNote(portee, nouveau, apres, sizeof apres);
            // An empty string from the kit falls back to a built-in format, so the two notes are
            // still shown with an arrow between them.
            const char *format = GetChaineApp(kChaineAlteration);
            ComposeTexteAide(texte, sizeof texte, format[0] ? format : "%s -> %s", avant, apres);
        }
    }
    // Reached in every case: with no element or no pitch at the point, an empty text replaces the
    // previous line.
    TexteAide(texte);
}

// ---------------------------------------------------------------------------
// Help line by kind

namespace {

struct AideGenres {
    int16_t aide;
    // A row holds at most seven kinds, since the last place is needed for the -1 that ends the
    // search.
    int16_t genres[8]; // ended by -1
};

// Kinds shown by a plain help string.
const AideGenres kAidesSimples[] = {
    {1, {0, -1}},        {2, {117, -1}},      {3, {85, -1}},       {6, {94, -1}},
    {8, {93, -1}},       {11, {130, -1}},     {12, {131, -1}},     {16, {18, -1}},
    {17, {24, -1}},      {18, {82, -1}},      {20, {10, -1}},      {30, {1, -1}},
    {31, {2, -1}},       {32, {3, -1}},       {61, {148, -1}},     {62, {95, -1}},
    {63, {118, -1}},     {64, {119, -1}},     {65, {120, -1}},     {66, {121, -1}},
    {67, {134, 140, 145, 149, -1}},           {68, {135, 141, 146, 150, -1}},
    {78, {86, -1}},      {142, {63, -1}},     {143, {48, -1}},     {160, {52, -1}},
    {162, {40, -1}},     {176, {92, -1}},     {179, {116, -1}},    {185, {33, -1}},
    {188, {87, -1}},     {199, {122, -1}},    {200, {123, -1}},    {201, {19, -1}},
    {203, {9, -1}},      {204, {6, -1}},      {205, {11, 12, 13, 14, -1}},
    {206, {15, -1}},     {207, {25, -1}},     {208, {26, -1}},     {209, {37, 38, -1}},
    {210, {39, -1}},     {211, {42, -1}},     {212, {47, -1}},     {213, {50, -1}},
    {214, {51, -1}},     {215, {54, -1}},     {216, {55, -1}},     {217, {56, -1}},
    {220, {64, -1}},     {221, {65, -1}},     {232, {96, -1}},     {233, {100, -1}},
    {237, {127, 132, 136, 142, 147, 151, -1}},                      {238, {28, -1}},
    {239, {41, -1}},     {240, {49, -1}},     {241, {53, -1}},     {242, {17, -1}},
    {245, {7, 8, -1}},   {246, {4, 5, -1}},   {247, {20, 21, 22, 23, -1}},
    {249, {89, -1}},     {250, {46, -1}},     {271, {103, -1}},    {273, {155, -1}},
    {274, {153, -1}},    {288, {43, -1}},     {307, {157, 158, -1}},
    {308, {160, -1}},    {309, {164, -1}},    {310, {165, -1}},    {312, {163, -1}},
};

// Kinds whose help follows the note under the pointer.
const AideGenres kAidesElement[] = {
    {126, {16, -1}}, {22, {27, -1}},  {140, {35, -1}},         {141, {36, -1}}, {21, {66, -1}},
    {224, {70, -1}}, {225, {71, -1}}, {226, {72, -1}},         {227, {73, -1}}, {291, {75, -1}},
    {228, {76, 78, 162, -1}},         {229, {79, -1}},         {230, {80, -1}}, {20, {83, -1}},
    {231, {84, -1}},
};

const AideGenres kAidesNomPortee[] = {
    {14, {124, -1}}, {13, {129, -1}}, {61, {133, 138, 144, -1}}, {175, {139, -1}},
};

// Help strings shown in a style of their own (style, grow flag).
struct AideStyle {
    // The kind comes first and the help number second, the reverse of AideGenres: the row starting
    // 101, 234 shows string 234 for kind 101.
    int16_t genre, aide, style;
    Boolean drapeau;
};
const AideStyle kAidesStyle[] = {
    {101, 234, kStyleAideObjet, false},
    {104, 272, kStyleAideObjet, false},
    {125, 9, kStyleAideObjet, false},
    {126, 10, kStyleAideObjet, false},
    {57, 218, kStyleAideContexte, true},
    {59, 219, kStyleAideContexte, false},
    {60, 219, kStyleAideContexte, false},
    {61, 277, kStyleAideContexte, false},
    {88, 74, kStyleAideContexte, false},
    {90, 121, kStyleAideContexte, false},
    {91, 33, kStyleAideAccent, false},
};

int16_t Cherche(const AideGenres *table, size_t nb, uint32_t genre)
{
    for (size_t k = 0; k < nb; k++)
        for (const int16_t *g = table[k].genres; *g >= 0; g++)
            if ((uint32_t)*g == genre)
                return table[k].aide;
    // Zero means the kind is not in the table, and callers test for it, so a row cannot use help
    // number 0.
    return 0;
}

// Takes the row count from the array itself, so adding rows needs no change at the calls.
template <size_t N> int16_t Cherche(const AideGenres (&table)[N], uint32_t genre)
{
    return Cherche(table, N, genre);
}

enum { kAideGroupeValide = 270, kAideGroupeAucun = 275 };

} // namespace

// The tables are tried in a fixed order and the first match ends the search, so a kind added to an
// earlier table hides its entry in a later one or in the switch. A kind found nowhere sends
// nothing, and the help line keeps its text.
void AfficheAideClic(SDoc *doc, const ResultatClic *r)
{
    if (!r || r->genre >= (uint32_t)kNbGenresClic)
        return;
    const uint32_t genre = r->genre;
    // The chord grid band shares its kind with the second text block;
    // its help follows the part of the band under the pointer.
    if (genre == kGenreBandeauGrille)
        if (const int16_t n = AideBandeauGrille(doc, r->pointFenetre))
            return sSortie.item(n);
    if (const int16_t n = Cherche(kAidesSimples, genre))
        return sSortie.item(n);
    if (genre == 74) {
        // For kind 74 the string number comes from the hit record instead of a table.
        if (r->portee)
            AfficheAideElement(r->aideTexte, r);
        return;
    }
    if (const int16_t n = Cherche(kAidesElement, genre)) {
        if (r->portee)
            AfficheAideElement(n, r);
        return;
    }
    if (genre == 67 || genre == 68)
        return AfficheAideMarque(genre == 67 ? 222 : 223, r);
    if (const int16_t n = Cherche(kAidesNomPortee, genre))
        return AfficheAideNomPortee(n, r);
    for (const AideStyle &a : kAidesStyle)
        if (a.genre == (int16_t)genre)
            return ItemAideStyle(a.aide, a.style, a.drapeau);
    switch (genre) {
    case 77: return AfficheAideAlteration(doc, r);
    case 81:
    case 156: return AfficheNoteSouris(r);
    case 32:
    case 34:
        // These two kinds show a time computed from the pointer's position, not a string, and need
        // a staff to do so.
        if (r->portee)
            AfficheTempsAideSiValide(GetTempsAudioAuPoint(doc, r->portee, r->position), -1);
        return;
    case 97:
    case 98:
    case 99:
        return AfficheAideGregorien(doc, PointLayout(r->position.h, r->position.v), genre == 97);
    // The group kind has two texts: 275 when the record names no part of a group, 270 otherwise.
    case 154: return sSortie.item(r->partieGroupe == kGroupeAucun ? kAideGroupeAucun : kAideGroupeValide);
    default: return;
    }
}

// ---------------------------------------------------------------------------
// Wheel rotation

enum {
    kActionMarque = 31,
    kActionTexteObjet = 38,
    kActionObjetMiseEnPage = 101,
    kActionObjetPage = 148,
    kActionTexteGroupe = 170,
    kMasqueObjetsPage = 0x8000
};

int16_t TourneAngle(int32_t angle, int32_t delta)
{
    // Any turn, and an angle stored out of range, come back into 0..359.
    const int64_t a = ((int64_t)angle + delta) % 360;
    // The remainder takes the sign of the sum, so a negative one is brought up by a full turn: 10
    // turned by -30 gives -20, then 340, while 350 turned by 20 gives 10. The sum is made in 64
    // bits, so large arguments cannot overflow it.
    return (int16_t)(a < 0 ? a + 360 : a);
}

// Text item i of the staff, null when there is none.
static TextePortee *TexteClic(PorteeHdl portee, int16_t i)
{
    if (!portee || i < 0 || i >= (*portee)->nbTextes || !(*portee)->textes)
        return nullptr;
    return &((TextePortee *)*(*portee)->textes)[i];
}

static Boolean TourneTexteObjet(const ResultatClic &r, int32_t delta)
{
    // The text is looked up before the undo, so a wheel turn over nothing leaves no undo unit, and
    // again after it, so the angle is written to the current record.
    if (!TexteClic(r.portee, r.indexObjetAttache))
        return false;
    PrepareUndoPortee(r.portee, kActionTexteObjet);
    TextePortee *t = TexteClic(r.portee, r.indexObjetAttache);
    if (!t)
        return false;
    t->angle = TourneAngle(t->angle, delta);
    return true;
}

static Boolean TourneDynamique(SDoc *doc, const ResultatClic &r, int32_t delta)
{
    if (!r.portee)
        return false;
    // The dynamic is searched for again at the hit position instead of being read from the record.
    // The index is then checked against the staff before the undo is prepared.
    const int16_t i = TrouveDynamiqueAuPoint(doc, r.portee, r.position, nullptr);
    if (i < 0 || i >= (*r.portee)->nbNuances || !(*r.portee)->nuances)
        return false;
    PrepareUndoPortee(r.portee, kActionTexteObjet);
    DynamiquePortee &d = ((DynamiquePortee *)*(*r.portee)->nuances)[i];
    d.angle = TourneAngle(d.angle, delta);
    return true;
}

// Page objects that turn: texts and pictures.
static Boolean ObjetPageTournable(const ObjetPage &o)
{
    return o.genre == kObjetPageTexte || o.genre == kObjetPageImage;
}

static Boolean TourneObjetPage(SDoc *doc, Point point, int32_t delta)
{
    PartitionHdl partition = doc->partitionCourante;
    // A zero turn stops here, before an undo unit that would change nothing.
    if (delta == 0 || !partition)
        return false;
    const int32_t i = ChercheObjetPageAuPoint(doc, point, nullptr);
    if (i < 0 || i >= GetNbObjetsPage(partition) || !(*partition)->objetsPage ||
        !ObjetPageTournable(((const ObjetPage *)*(*partition)->objetsPage)[i]))
        return false;
    PrepareUndo(doc, kMasqueObjetsPage, kActionObjetPage);
    // The reference is taken after PrepareUndo, so it points into the objects block as it stands
    // once the undo has been saved.
    ObjetPage &o = ((ObjetPage *)*(*partition)->objetsPage)[i];
    o.rotation = TourneAngle(o.rotation, delta);
    LibereImageObjetPage(&o);
    return true;
}

// The system of a page or scrolling view that shows the clicked staff at
// the clicked bar; null in the normal view.
static ElementPageMep *SystemeClic(SDoc *doc, const ResultatClic *r)
{
    if (!FenetreEnModePage(doc) && !FenetreEnModeDeroulant(doc))
        return nullptr;
    return r->portee ? ChercheElementSystemePortee(doc, r->portee, r->mesure) : nullptr;
}

// The angle a part's record holds: the staff name block shown at the point
// (102: the long name on a first system and in the normal view, else the
// short one) or the staff-group name under the point (105, likewise).
static int16_t *AngleObjetClic(SDoc *doc, const ResultatClic *r)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    if (!partition || !r)
        return nullptr;
    ElementPageMep *systeme = SystemeClic(doc, r);
    // No system means the normal view, which counts as a first system and so selects the long
    // name.
    const Boolean premier = !systeme || systeme->premierSysteme;
    switch (r->genre) {
    case 102:
        if (!r->portee)
            return nullptr;
        // The angle of the long name is kept in drapeauxNom and that of the short name in
        // drapeauxNom2. The pointer lets the getter and the setter share this choice.
        return (int16_t *)(premier ? &(*r->portee)->drapeauxNom : &(*r->portee)->drapeauxNom2);
    case 105: {
        const int16_t n = GetNbGroupes((*partition)->groupesPortees);
        for (int16_t k = 0; k < n; k++) {
            Rect boite;
            int16_t rotation = 0;
            // Groups are tried in index order and the first one under the point wins. The test
            // uses the name's rotation, so a turned name is hit where it is drawn and not in its
            // upright box.
            if (GetRectNomGroupe(doc, systeme, k, &boite, &rotation) &&
                PtDansFormeRect(r->pointFenetre, &boite, rotation)) {
                GroupePortees *g = GetGroupePortees(partition, k);
                return g ? (premier ? &g->rotationNomLong : &g->rotationNomCourt) : nullptr;
            }
        }
        return nullptr;
    }
    default:
        // The marks (44, 69) and the layout view (58) keep no angle.
        return nullptr;
    }
}

Boolean GetAngleObjetClic(SDoc *doc, const ResultatClic *resultat, int16_t *angle)
{
    // A null angle pointer is allowed: the call then just tells whether the part has an angle.
    const int16_t *a = AngleObjetClic(doc, resultat);
    if (!a)
        return false;
    if (angle)
        *angle = *a;
    return true;
}

void SetAngleObjetClic(SDoc *doc, const ResultatClic *resultat, int16_t angle)
{
    int16_t *a = AngleObjetClic(doc, resultat);
    if (a)
        *a = angle;
}

// The parts whose angle the score tables do not hold here.
static Boolean TourneAngleObjet(SDoc *doc, const ResultatClic &r, int32_t delta)
{
    int16_t angle = 0;
    // Reading the angle first also tells whether there is one, so a part without an angle returns
    // before an undo is prepared.
    if (!GetAngleObjetClic(doc, &r, &angle))
        return false;
    switch (r.genre) {
    case 44:
    case 69:
        if (r.portee)
            PrepareUndoPortee(r.portee, kActionMarque);
        break;
    case 102: PrepareUndo(doc, kMasqueMiseEnPage, kActionObjetMiseEnPage); break;
    case 105: PrepareUndo(doc, kMasqueMiseEnPage, kActionTexteGroupe); break;
    default: break; // the layout angles have no undo
    }
    // The setter finds the record again instead of using a pointer from before the undo. The new
    // angle comes from the value read above, brought back into 0..359.
    SetAngleObjetClic(doc, &r, TourneAngle(angle, delta));
    return true;
}

// Returns 1 when something turned and 0 otherwise, which includes a wheel turn without Option, a
// point that does not hit this document and a part that cannot turn.
int16_t TourneObjetMolette(SDoc *doc, Point point, int32_t delta)
{
    if (!doc || !IsOptionKeyDown())
        return 0;
    ResultatClic r;
    if (TesteClicPane(doc, point, &r, false) != doc || !doc->partitionCourante)
        return 0;
    // The score update runs before the handlers, which look up their records themselves and so
    // find them as they stand after it.
    ExecuteMiseAJourPartition(doc->partitionCourante, 2);
    Boolean tourne = false;
    switch (r.genre) {
    case 44:
    case 69:
    case 58:
    case 102:
    case 105: tourne = TourneAngleObjet(doc, r, delta); break;
    case 128: tourne = TourneTexteObjet(r, delta); break;
    case 143: tourne = TourneDynamique(doc, r, delta); break;
    // Page objects are searched for from the window point, so this handler takes the point itself
    // where the others take the hit record.
    case 152: tourne = TourneObjetPage(doc, point, delta); break;
    default: break;
    }
    return tourne ? 1 : 0;
}
