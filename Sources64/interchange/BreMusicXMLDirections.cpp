// MusicXML directions turned into the score's dynamics records, free texts,
// jump marks and named bar marks.
#include "BreMusicXMLDirections.h"
#include "BreMusicXMLImages.h"

#include "ArithmetiqueMesures.h"
#include "BREDYNAMICS.h"
#include "BRETEXT.h"
#include "BreDessinRenvois.h"
#include "BreDocumentModele.h"
#include "BreMarquesDocument.h"
#include "BreMusicXMLAttributs.h"
#include "BreMusicXMLFormat.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLMesures.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreMusicXMLOrnements.h"
#include "BreMusicXMLParties.h"
#include "BreNuances.h"
#include "BreSwingElements.h"
#include "BreXMLArbre.h"
#include "GroupesPortees.h"
#include "Memory.h"
#include "PorteeTempo.h"
#include "Portees.h"
#include "Renvois.h"
#include "TempsElements.h"
#include "TextesPortee.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// A swing direction: from `temps` on, the second eighth of each beat is
// delayed by `swing` 256ths of a quarter note (0: straight).
struct SwingMusicXML {
    int32_t temps;
    int16_t swing;
};
std::vector<SwingMusicXML> sSwings;

// The swing amount a "sound/swing" element asks: first:second is the ratio
// of the two eighths of a beat (2:1 the triplet swing), so the second is
// delayed by first / (first + second) - 1/2 of a quarter. "straight", or a
// ratio that is not a swing, is 0; -1 when the element says nothing.
int16_t SwingSon(XMLNode *swing)
{
    if (XMLGetChild(swing, "straight", 0))
        return 0;
    const char *type = XMLGetText(XMLGetChild(swing, "swing-type", 0));
    if (type && strcmp(type, "eighth") != 0)
        return -1; // sixteenth swing: not what the rule swings
    const long premier = strtol(XMLGetText(XMLGetChild(swing, "first", 0)) ?: "0", nullptr, 10);
    const long second = strtol(XMLGetText(XMLGetChild(swing, "second", 0)) ?: "0", nullptr, 10);
    if (premier <= 0 || second <= 0 || premier > 1000 || second > 1000)
        return -1;
    if (premier <= second)
        return 0;
    return (int16_t)((premier * 256 + (premier + second) / 2) / (premier + second) - 128);
}

// The amount the words of a direction ask: "swing" the swing command's
// default of 50 percent of an eighth, "straight" 0; -1 for other words.
int16_t SwingMots(const char *mots)
{
    if (!mots)
        return -1;
    if (strcasestr(mots, "swing"))
        return 50 * 128 / 100;
    if (strcasestr(mots, "straight"))
        return 0;
    return -1;
}

void NoteSwing(int32_t temps, int16_t swing)
{
    if (swing >= 0)
        sSwings.push_back(SwingMusicXML{temps, swing});
}

const int32_t kNoire = 40320;
const int32_t kLongueurMarque = 20160;

struct GenreNuance {
    const char *nom;
    int32_t genre;
};
const GenreNuance kGenresNuances[] = {
    {"ppp", 3},     {"pp", 4},      {"p", 5},       {"mp", 6},     {"mf", 7},      {"f", 8},      {"ff", 9},
    {"fff", 10},    {"sf", 11},     {"fz", 12},     {"fp", 13},    {"fpp", 14},    {"sfz", 15},   {"sffz", 16},
    {"sfpp", 17},   {"sfp", 25},    {"pppppp", 26}, {"ppppp", 27}, {"pppp", 28},   {"ffffff", 29}, {"fffff", 30},
    {"ffff", 31},   {"rf", 32},     {"rfz", 33}};

int32_t Entier(const char *t, int32_t defaut)
{
    if (!t)
        return defaut;
    char *fin = nullptr;
    const long v = strtol(t, &fin, 10);
    return fin == t ? defaut : v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

// An attribute read as a finite decimal number within a sane range.
Boolean Decimal(XMLNode *e, const char *nom, double *v)
{
    const char *t = XMLGetAttribute(e, nom);
    if (!t)
        return false;
    char *fin = nullptr;
    const double d = strtod(t, &fin);
    if (fin == t || !(d > -1e6 && d < 1e6))
        return false;
    *v = d;
    return true;
}

int32_t Borne(int64_t v, int32_t bas, int32_t haut) { return v < bas ? bas : v > haut ? haut : (int32_t)v; }

// The record every kind starts from: visible, placed, no link, level 100.
void InitNuance(DynamiquePortee *d, int32_t genre)
{
    memset(d, 0, sizeof *d);
    d->genre = genre;
    d->niveau = d->niveauFin = 100;
    d->visible = 1;
    d->joue = 1;
    d->taille = 100;
    d->ancrageElement = 0x3FFFFFFF;
    // Drawn in its own colour, colour number 0 (black), as the marks the
    // program makes are: a clear byte draws the mark in the grey of
    // inactive staves.
    d->reserve1 = 1;
}

PartitionHdl PartitionDe(DocumentModele *doc) { return doc ? doc->partitionCourante : nullptr; }

float ZoomDocument(DocumentModele *doc)
{
    PartitionHdl p = PartitionDe(doc);
    const float z = p ? (*p)->facteurZoom : 1.0f;
    return z > 0.05f && z < 20 ? z : 1.0f;
}

int32_t AjouteMarqueRenvoi(PartitionHdl partition, int16_t modele, int32_t temps, const char *genreReperes,
                           const char *valeur, Boolean finMesure = false)
{
    const int16_t i = InsereRenvoi(partition, modele, temps, finMesure);
    Renvoi *r = i >= 0 ? GetRenvoi(partition, i) : nullptr;
    if (!r)
        return -1;
    r->texte[0] = 0;
    if (genreReperes)
        r->cible = GetNumeroRepereSautMusicXML(genreReperes, valeur ? valeur : "");
    return i;
}


// The staff number (from 0) of a note element: its "staff", 1 by default.
int32_t PorteeNoteXML(XMLNode *note) { return Entier(XMLGetText(XMLGetChild(note, "staff", 0)), 1) - 1; }

// Octave shifts moved to another staff than the one their direction names:
// their height in the file counts from that other staff.
std::vector<XMLNode *> sOctavesDeplacees;

// Where an octave shift belongs: with the notes it covers, which are those
// of the first note after it in its stream (up to a backup or forward).
// Each voice of a staff is a staff of its own here, and the shift moves
// the written notes of its own staff only: it goes to that note's voice
// when the direction names none (or the same one). A voice that crosses to
// the other staff of its part keeps its octave lines on its home staff in
// the file, where no note of it stands: the shift follows the note to the
// other staff when that voice also has notes on the direction's staff in
// the measure. Otherwise both are left as they are.
void PorteeOctaviation(XMLNode *direction, Boolean voixDonnee, int32_t *numeroPortee, int32_t *voix)
{
    XMLNode *mesure = direction->parent;
    if (!mesure || !mesure->name)
        return;
    int32_t k = 0;
    while (k < mesure->nbChildren && mesure->children[k] != direction)
        k++;
    XMLNode *suivante = nullptr;
    for (k++; k < mesure->nbChildren && !suivante; k++) {
        XMLNode *c = mesure->children[k];
        if (strcmp(c->name, "backup") == 0 || strcmp(c->name, "forward") == 0)
            return;
        if (strcmp(c->name, "note") == 0 && !XMLGetChild(c, "grace", 0))
            suivante = c;
    }
    if (!suivante)
        return;
    const int32_t s = PorteeNoteXML(suivante), v = Entier(XMLGetText(XMLGetChild(suivante, "voice", 0)), 1) - 1;
    if (s < 0 || v < 0 || (voixDonnee && v != *voix))
        return;
    if (s == *numeroPortee) {
        *voix = v;
        return;
    }
    for (int32_t j = 0; j < mesure->nbChildren; j++) {
        XMLNode *c = mesure->children[j];
        if (strcmp(c->name, "note") == 0 && PorteeNoteXML(c) == *numeroPortee &&
            Entier(XMLGetText(XMLGetChild(c, "voice", 0)), 1) - 1 == v) {
            *numeroPortee = s;
            *voix = v;
            return;
        }
    }
}

} // namespace

float GetUniteEspaceMusicXML(PorteeHdl portee)
{
    // A staff of size 72 spaces its lines 6 units apart; a file that lays
    // out its pages has each staff sized as its scaling says.
    return 6.0f * (portee && GetNbPagesMusicXML() > 0 ? GetEchellePorteeMusicXML(portee) : 1.0f);
}

int32_t GetPlacementMusicXML(XMLNode *e)
{
    const char *p = XMLGetAttribute(e, "placement");
    return p && strcmp(p, "above") == 0 ? 1 : p && strcmp(p, "below") == 0 ? 0 : -1;
}

void GetPositionDirectionMusicXML(XMLNode *e, PorteeHdl portee, int32_t index, int32_t temps, int32_t divisions,
                                  int32_t *tempsSortie, int32_t *vertical, int32_t placement, int32_t *horizontal)
{
    // Staff spaces above the staff's top line: the file's default-y (tenths
    // of a space from the top line), else the note's place or the
    // placement's; relative-y moves it from there.
    double position = placement == 1 ? 2 : placement == 0 ? -6 : (portee && IsPorteeChantee(portee) ? 2 : -6);
    double v;
    if (Decimal(e, "default-y", &v))
        position = v * 0.1;
    else if (index >= 0 && portee && Decimal(e, "relative-y", &v))
        position = GetPositionNoteCleMusicXML(portee, index, nullptr) * 0.5;
    if (Decimal(e, "relative-y", &v))
        position += v * 0.1;
    if (vertical)
        *vertical = Borne((int64_t)llround(-(position + 4) * GetUniteEspaceMusicXML(portee)), -100000, 100000);
    // The offset of the direction holding the element (or of a harmony).
    XMLNode *porteur = nullptr;
    if (e && e->parent && e->parent->name && strcmp(e->parent->name, "direction-type") == 0)
        porteur = e->parent->parent;
    else if (e && e->name && strcmp(e->name, "harmony") == 0)
        porteur = e;
    int64_t t = temps;
    const char *offset = porteur ? XMLGetText(XMLGetChild(porteur, "offset", 0)) : nullptr;
    if (offset && divisions > 0)
        t += (int64_t)Entier(offset, 0) * kNoire / divisions;
    if (tempsSortie)
        *tempsSortie = Borne(t, 0, INT32_MAX);
    if (horizontal) {
        *horizontal = 0;
        if (Decimal(e, "relative-x", &v))
            *horizontal = Borne((int64_t)(v * 0.6 * GetEchellePorteeMusicXML(portee)), -32768, 32767);
    }
}

void GetPositionDefautMusicXML(int32_t page, XMLNode *e, float *x, float *y)
{
    const float echelle = GetMillimetresParDixiemeMusicXML();
    float hauteur = 0;
    GetFormatPageMusicXML(page, nullptr, &hauteur, nullptr, nullptr, nullptr, nullptr);
    double v;
    if (x)
        *x = Decimal(e, "default-x", &v) ? (float)(v * echelle) : 0;
    if (y)
        *y = Decimal(e, "default-y", &v) ? hauteur - (float)(v * echelle) : hauteur;
}

int32_t GetGenreNuanceMusicXML(XMLNode *dynamics, char *texte, size_t taille)
{
    char noms[256] = "";
    size_t n = 0;
    for (int32_t i = 0; dynamics && i < dynamics->nbChildren; i++) {
        const char *nom = dynamics->children[i]->name;
        if (strcmp(nom, "other-dynamics") == 0)
            continue;
        const size_t l = strlen(nom);
        if (n + l >= sizeof noms)
            break;
        memcpy(noms + n, nom, l + 1);
        n += l;
    }
    if (texte && taille)
        texte[0] = 0;
    for (const GenreNuance &g : kGenresNuances)
        if (strcmp(noms, g.nom) == 0)
            return g.genre;
    for (size_t i = 0, w = 0; texte && noms[i] && w + 3 <= taille; i++) {
        texte[w++] = '$';
        texte[w++] = noms[i];
        texte[w] = 0;
    }
    return 7;
}

void AjouteNuanceMusicXML(DocumentModele *, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions,
                          int32_t placement)
{
    if (!portee || !e)
        return;
    DynamiquePortee d;
    char texte[512];
    InitNuance(&d, GetGenreNuanceMusicXML(e, texte, sizeof texte));
    if (d.genre == 7)
        memcpy(d.texte, texte, sizeof d.texte);
    int32_t t = temps, v = 0, h = 0;
    GetPositionDirectionMusicXML(e, portee, index, temps, divisions, &t, &v, placement, &h);
    d.debut = t;
    d.fin = Borne((int64_t)t + kLongueurMarque, 0, INT32_MAX);
    d.haut = v - 8;
    d.bas = v + 8;
    d.decalageGauche = d.decalageDroite = (int16_t)h;
    d.niveau = d.niveauFin = GetNiveauDefautNuance(d.genre);
    AjouteNuancePortee(portee, &d);
}

// The level walk of the hairpins read so far, carried on from one to the
// next (their starts come in order on a staff); forgotten with the import.
static SuiteNiveauNuance sSuiteNiveaux;

void AjouteSouffletMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions,
                            int32_t placement)
{
    if (!portee || !e)
        return;
    const char *type = XMLGetAttribute(e, "type");
    const char *numero = XMLGetAttribute(e, "number");
    if (!type || strcmp(type, "stop") != 0) {
        EltPortee note;
        memset(&note, 0, sizeof note);
        EmpileEntreeEnAttenteMusicXML(kListeSouffletsMusicXML, (int16_t)placement, e, portee, divisions, temps,
                                      nullptr, numero ? numero : "");
        (void)index;
        return;
    }
    EntreeEnAttenteMusicXML debut;
    if (!RetireEntreeEnAttenteMusicXML(kListeSouffletsMusicXML, nullptr, -2, numero ? numero : "", &debut)) {
        SignaleIncoherenceMusicXML("Wedge inconsistency", nullptr);
        return;
    }
    int32_t t0 = debut.temps, v = 0, h0 = 0, t1 = temps, h1 = 0;
    GetPositionDirectionMusicXML(debut.element, debut.portee, -1, debut.temps, debut.divisions, &t0, &v, debut.genre,
                                 &h0);
    GetPositionDirectionMusicXML(e, portee, index, temps, divisions, &t1, nullptr, placement, &h1);
    const char *typeDebut = XMLGetAttribute(debut.element, "type");
    const Boolean crescendo = typeDebut && strcmp(typeDebut, "crescendo") == 0;
    DynamiquePortee d;
    InitNuance(&d, crescendo ? 1 : 2);
    d.debut = t0;
    d.fin = t1 > t0 ? t1 : t0;
    double spread = 0;
    if (!Decimal(crescendo ? e : debut.element, "spread", &spread))
        spread = 0;
    const double ouverture = spread != 0 ? spread * 0.6 / ZoomDocument(doc) : 12;
    d.haut = v;
    d.bas = Borne((int64_t)(v + ouverture), -100000, 100000);
    d.decalageGauche = (int16_t)h0;
    d.decalageDroite = (int16_t)h1;
    const int16_t niveau = GetNiveauNuanceAuTempsSuite(debut.portee, t0, &sSuiteNiveaux);
    if (niveau > 0) {
        d.niveau = niveau;
        d.niveauFin = (int16_t)Borne((int64_t)(niveau * (crescendo ? 1.25 : 0.8)), 1, 32767);
    } else {
        d.niveau = crescendo ? 50 : 100;
        d.niveauFin = crescendo ? 100 : 50;
    }
    AjouteNuancePortee(debut.portee, &d);
}

void AjouteOctaviationMusicXML(DocumentModele *, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index,
                               int32_t divisions, int32_t placement)
{
    if (!portee || !e)
        return;
    const char *type = XMLGetAttribute(e, "type");
    const char *numero = XMLGetAttribute(e, "number");
    if (!type || strcmp(type, "stop") != 0) {
        EmpileEntreeEnAttenteMusicXML(kListeOctaviationsMusicXML, (int16_t)placement, e, portee, divisions, temps,
                                      nullptr, numero ? numero : "");
        (void)index;
        return;
    }
    EntreeEnAttenteMusicXML debut;
    if (!RetireEntreeEnAttenteMusicXML(kListeOctaviationsMusicXML, nullptr, -2, numero ? numero : "", &debut)) {
        SignaleIncoherenceMusicXML("Octave-shift inconsistency", nullptr);
        return;
    }
    int32_t t0 = debut.temps, v = 0;
    GetPositionDirectionMusicXML(debut.element, debut.portee, -1, debut.temps, debut.divisions, &t0, &v, debut.genre,
                                 nullptr);
    const auto deplacee = std::find(sOctavesDeplacees.begin(), sOctavesDeplacees.end(), debut.element);
    if (deplacee != sOctavesDeplacees.end()) {
        // Where a shift stands by default over (or under) its own staff.
        GetPositionDirectionMusicXML(nullptr, debut.portee, -1, debut.temps, debut.divisions, nullptr, &v, debut.genre,
                                     nullptr);
        sOctavesDeplacees.erase(deplacee);
    }
    const char *typeDebut = XMLGetAttribute(debut.element, "type");
    const Boolean haut = typeDebut && strcmp(typeDebut, "up") == 0;
    const Boolean quinze = XMLGetAttributeInt(debut.element, "size") == 15;
    DynamiquePortee d;
    InitNuance(&d, quinze ? (haut ? 21 : 20) : (haut ? 19 : 18));
    d.debut = t0;
    d.fin = temps - 2 > t0 ? temps - 2 : t0;
    d.haut = v;
    d.bas = v + 10;
    AjouteNuancePortee(debut.portee, &d);
}

void AjoutePedaleMusicXML(DocumentModele *, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions,
                          int32_t placement)
{
    if (!portee || !e)
        return;
    int32_t t = temps, vertical = 0, h = 0;
    GetPositionDirectionMusicXML(e, portee, index, temps, divisions, &t, &vertical, placement, &h);
    // The position before its sign change: (position + 4) x 8.
    const int32_t v = -vertical;
    const char *type = XMLGetAttribute(e, "type");
    DynamiquePortee d;
    InitNuance(&d, !type || strcasecmp(type, "start") == 0 ? 23 : 24);
    d.debut = t;
    d.fin = Borne((int64_t)t + kLongueurMarque, 0, INT32_MAX);
    d.haut = -(v + 10);
    d.bas = d.haut + 16;
    d.decalageGauche = d.decalageDroite = (int16_t)h;
    AjouteNuancePortee(portee, &d);
}

void AjouteRepereMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl, int32_t temps, int32_t, int32_t)
{
    PartitionHdl partition = PartitionDe(doc);
    const char *texte = XMLGetText(e);
    if (!partition || !texte)
        return;
    const int32_t b = GetMesureAuTemps(partition, (uint32_t)(temps < 0 ? 0 : temps));
    const int16_t i = AjouteMarqueNommee(doc, (int16_t)(b < 0 ? 0 : b > 32767 ? 32767 : b));
    if (i < 0)
        return;
    MarqueNommee *m = &((MarqueNommee *)*(*partition)->marquesNommees)[i];
    const size_t n = strlen(texte) < sizeof m->nom - 1 ? strlen(texte) : sizeof m->nom - 1;
    memcpy(m->nom, texte, n);
    m->nom[n] = 0;
    m->cachee = 0;
    SetMontreMarques(partition, true);
}

namespace {

// Where the last words of a direction were put: words after them in the
// same direction that give no position of their own go on under them, a
// line lower, not over them ("Solo over form" / "After solos, D.C al
// Coda"; the reader keeps no line break that ends the words).
struct SuiteMotsMusicXML {
    PorteeHdl portee = nullptr;
    int32_t t = 0, v = 0, h = 0;
};

Boolean PositionPropre(XMLNode *e)
{
    for (const char *a : {"default-x", "default-y", "relative-x", "relative-y"})
        if (XMLGetAttribute(e, a))
            return true;
    return false;
}

void AjouteMotsMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index, int32_t divisions,
                        int32_t placement, SuiteMotsMusicXML *suite)
{
    const char *texte = XMLGetText(e);
    if (!portee || !texte)
        return;
    int32_t t = temps, v = 0, h = 0;
    const Boolean suit = suite && suite->portee == portee && !PositionPropre(e);
    if (!suit)
        GetPositionDirectionMusicXML(e, portee, index, temps, divisions, &t, &v, placement, &h);
    int16_t police = 0, taille = 0, face = 0;
    RGBColor couleur = {0, 0, 0};
    LitFormatTexteMusicXML(e, GetStyleMotsMusicXML(), nullptr, nullptr, nullptr, &police, &taille, &face, &couleur,
                           nullptr);
    const float corps = (float)taille / ZoomDocument(doc);
    const int32_t interligne = (int32_t)lroundf(corps * 1.2f);
    if (suit) {
        t = suite->t;
        h = suite->h;
        v = suite->v + interligne;
    }
    // A line break of the words starts a line of its own under the last;
    // the break that ends the words leaves no empty line.
    const std::string mots = texte;
    size_t debut = 0;
    Boolean premiere = true;
    while (debut <= mots.size()) {
        size_t fin = mots.find('\n', debut);
        if (fin == std::string::npos)
            fin = mots.size();
        std::string ligne = mots.substr(debut, fin - debut);
        while (!ligne.empty() && (ligne.back() == '\r' || isspace((unsigned char)ligne.back())))
            ligne.pop_back();
        debut = fin + 1;
        if (ligne.empty() && fin == mots.size() && !premiere)
            break;
        if (!premiere)
            v += interligne;
        premiere = false;
        if (ligne.empty())
            continue;
        const int32_t haut = v - (int32_t)lroundf(corps * 0.8f);
        const int16_t i = CreeTexteLibrePortee(portee, ligne.c_str(), police, corps, face, t, haut, 0);
        if (i < 0 || i >= (*portee)->nbTextes || !(*portee)->textes)
            return;
        TextePortee *item = &((TextePortee *)*(*portee)->textes)[i];
        item->style.couleur = couleur;
        if (h != 0)
            item->decalageGauche = item->decalageDroite = (int16_t)h;
    }
    if (suite) {
        suite->portee = portee;
        suite->t = t;
        suite->v = v;
        suite->h = h;
    }
}

// A jump mark's words as its text: the segno and coda signs of the file
// (SMuFL's or Unicode's) become the music font's, a dollar stays one, and
// the words' line breaks and closing blanks go.
void TexteRenvoiMusicXML(const char *mots, char *texte, size_t taille)
{
    std::string r;
    for (const char *p = mots; *p; p++) {
        const unsigned char *u = (const unsigned char *)p;
        if (u[0] == 0xEE && u[1] == 0x81 && (u[2] == 0x87 || u[2] == 0x88 || u[2] == 0x89 || u[2] == 0x8A)) {
            // U+E047 segno, U+E048 coda, U+E049 square coda, U+E04A serpent segno.
            r += u[2] == 0x88 || u[2] == 0x89 ? "$C" : "$S";
            p += 2;
        } else if (u[0] == 0xF0 && u[1] == 0x9D && u[2] == 0x84 && (u[3] == 0x8B || u[3] == 0x8C)) {
            r += u[3] == 0x8C ? "$C" : "$S";
            p += 3;
        } else if (*p == '$')
            r += "$$";
        else if (*p == '\n' || *p == '\r' || *p == '\t')
            r += ' ';
        else
            r += *p;
    }
    while (!r.empty() && isspace((unsigned char)r.back()))
        r.pop_back();
    // Cut between characters, not inside an escape or a UTF-8 sequence.
    size_t n = std::min(r.size(), taille ? taille - 1 : 0);
    while (n > 0 && n < r.size() && ((unsigned char)r[n] & 0xC0) == 0x80)
        n--;
    size_t dollars = 0;
    for (size_t k = n; k > 0 && r[k - 1] == '$'; k--)
        dollars++;
    if (dollars % 2)
        n--;
    if (taille) {
        memcpy(texte, r.data(), n);
        texte[n] = 0;
    }
}

// The end of words followed by dashes: a hairpin written as its word, the
// dashes running on to here (a "dim." or "decresc." a decrescendo).
void FinTiretsMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t divisions)
{
    const char *numero = XMLGetAttribute(e, "number");
    EntreeEnAttenteMusicXML debut;
    if (!RetireEntreeEnAttenteMusicXML(kListeTiretsMusicXML, nullptr, -2, numero ? numero : "1", &debut))
        return;
    const char *mots = XMLGetText(debut.element);
    if (!mots || !debut.portee)
        return;
    int32_t t0 = debut.temps, v = 0, h0 = 0, t1 = temps;
    GetPositionDirectionMusicXML(debut.element, debut.portee, -1, debut.temps, debut.divisions, &t0, &v, debut.genre,
                                 &h0);
    GetPositionDirectionMusicXML(e, portee, -1, temps, divisions, &t1, nullptr, debut.genre, nullptr);
    const Boolean decrescendo = strcasestr(mots, "dim") || strcasestr(mots, "decresc");
    DynamiquePortee d;
    InitNuance(&d, decrescendo ? 2 : 1);
    int16_t police = 0, taille = 0, face = 0;
    RGBColor couleur = {0, 0, 0};
    LitFormatTexteMusicXML(debut.element, GetStyleMotsMusicXML(), nullptr, nullptr, nullptr, &police, &taille, &face,
                           &couleur, nullptr);
    std::string texte = mots;
    while (!texte.empty() && isspace((unsigned char)texte.back()))
        texte.pop_back();
    snprintf(d.texte, sizeof d.texte, "%s", texte.c_str());
    // The words' font, size, slant and colour (an italic "cresc.").
    d.style.police = police;
    d.style.taille = (int16_t)Borne(taille > 0 ? taille : 12, 1, 127);
    d.style.face = face;
    d.style.couleur = couleur;
    d.debut = t0;
    d.fin = t1 > t0 ? t1 : t0;
    // Standing on the words' baseline, as their text would.
    const float corps = (float)(taille > 0 ? taille : d.style.taille) / ZoomDocument(doc);
    d.haut = v - (int32_t)lroundf(corps * 0.8f);
    d.bas = d.haut + (int32_t)lroundf(corps);
    d.decalageGauche = d.decalageDroite = (int16_t)h0;
    const int16_t niveau = GetNiveauNuanceAuTemps(debut.portee, t0);
    if (niveau > 0) {
        d.niveau = niveau;
        d.niveauFin = (int16_t)Borne((int64_t)(niveau * (decrescendo ? 0.8 : 1.25)), 1, 32767);
    } else {
        d.niveau = decrescendo ? 100 : 50;
        d.niveauFin = decrescendo ? 50 : 100;
    }
    AjouteNuancePortee(debut.portee, &d);
}

} // namespace

void AjouteTexteDirectionMusicXML(DocumentModele *doc, XMLNode *e, PorteeHdl portee, int32_t temps, int32_t index,
                                  int32_t divisions, int32_t placement)
{
    AjouteMotsMusicXML(doc, e, portee, temps, index, divisions, placement, nullptr);
}

void LitDirectionMusicXML(DocumentModele *doc, Handle mesures, const EvenementMesureMusicXML *ev, int32_t divisions)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition || !mesures || !ev || !ev->element)
        return;
    const int32_t nb = (int32_t)(GetHandleSize(mesures) / (Size)sizeof(MesureMusicXML));
    if (ev->indexMesure < 0 || ev->indexMesure >= nb)
        return;
    XMLNode *direction = ev->element;
    const int32_t numeroPortee = Entier(XMLGetText(XMLGetChild(direction, "staff", 0)), 1) - 1;
    const int32_t voix = Entier(XMLGetText(XMLGetChild(direction, "voice", 0)), 1) - 1;
    PorteeHdl portee = GetPorteePartieVoixMusicXML((uint32_t)ev->partie, numeroPortee, voix);
    if (!portee)
        return;
    const int32_t placementDefaut = GetPlacementMusicXML(direction);
    const int64_t t64 = (int64_t)((MesureMusicXML *)*mesures)[ev->indexMesure].debut + ev->position;
    if (t64 < 0 || t64 > INT32_MAX)
        return;
    const int32_t temps = (int32_t)t64;
    // A direction after the last note of its measure stands on the closing
    // bar line: a jump there (D.S., D.C., To Coda, Fine) is taken at the end
    // of that measure, not of the next one.
    const MesureMusicXML &m = ((MesureMusicXML *)*mesures)[ev->indexMesure];
    const Boolean finMesure = m.longueur > 0 && ev->position >= m.longueur;

    // Jumps of the first "sound".
    int32_t derniere = -1;
    XMLNode *son = XMLGetChild(direction, "sound", 0);
    if (son) {
        const char *tempsSeul = XMLGetAttribute(son, "time-only");
        const char *segno = XMLGetAttribute(son, "segno");
        const char *coda = XMLGetAttribute(son, "coda");
        if (segno) {
            derniere = AjouteMarqueRenvoi(partition, 11, temps, "SEGN", segno);
            if (coda && derniere >= 0) {
                Renvoi *r = GetRenvoi(partition, (int16_t)derniere);
                r->genre = kRenvoiCoda;
                r->cible = GetNumeroRepereSautMusicXML("CODA", coda);
            }
        } else if (coda)
            derniere = AjouteMarqueRenvoi(partition, 12, temps, "CODA", coda);
        struct {
            const char *attribut, *genre;
            int16_t modele;
        } sauts[] = {{"dalsegno", "SEGN", 16}, {"tocoda", "CODA", 14}, {"dacapo", "CAPO", 15}, {"fine", "FINE", 13}};
        for (auto &s : sauts) {
            const char *v = XMLGetAttribute(son, s.attribut);
            if (!v)
                continue;
            const int32_t i = AjouteMarqueRenvoi(partition, s.modele, temps, s.genre, v, finMesure);
            if (i >= 0) {
                derniere = i;
                if (s.modele == 16)
                    GetRenvoi(partition, (int16_t)i)->armement = 2;
            }
        }
        if (derniere >= 0 && tempsSeul) {
            Renvoi *r = GetRenvoi(partition, (int16_t)derniere);
            r->condition = 2;
            r->nombre = (int16_t)Borne(Entier(tempsSeul, 1), 0, 32767);
        }
    }

    // The tempo: the last metronome, the tempo of the sounds.
    XMLNode *metronome = nullptr;
    double tempoSon = 0;
    XMLNode *sonTempo = nullptr;
    for (int32_t i = 0; i < direction->nbChildren; i++) {
        XMLNode *c = direction->children[i];
        if (strcmp(c->name, "direction-type") == 0) {
            if (XMLNode *m = XMLGetChild(c, "metronome", 0))
                metronome = m;
        } else if (strcmp(c->name, "sound") == 0) {
            double t;
            if (Decimal(c, "tempo", &t) && t > 0) {
                tempoSon = t;
                if (!sonTempo)
                    sonTempo = c;
            }
        }
    }
    XMLNode *marqueTempo = metronome ? metronome : sonTempo;
    // Swing: a "sound/swing" says it exactly; otherwise the words.
    int16_t swing = -1;
    for (int32_t i = 0; i < direction->nbChildren && swing < 0; i++) {
        XMLNode *c = direction->children[i];
        if (strcmp(c->name, "sound") == 0)
            if (XMLNode *s = XMLGetChild(c, "swing", 0))
                swing = SwingSon(s);
    }
    for (int32_t i = 0; i < direction->nbChildren && swing < 0; i++) {
        XMLNode *dt = direction->children[i];
        if (strcmp(dt->name, "direction-type") == 0)
            for (int32_t k = 0; k < dt->nbChildren && swing < 0; k++)
                if (strcmp(dt->children[k]->name, "words") == 0)
                    swing = SwingMots(XMLGetText(dt->children[k]));
    }
    NoteSwing(temps, swing);
    const char *prefixe = nullptr, *suffixe = nullptr;
    XMLNode *motsTempo = nullptr; // the words before the metronome
    SuiteMotsMusicXML suiteMots;
    Boolean motsEnTirets = false;
    // Words followed by dashes ("cresc. - - -") are a worded hairpin, made
    // when its dashes stop; dashes without words are left out.
    XMLNode *tirets = nullptr;
    for (int32_t i = 0; i < direction->nbChildren && !tirets; i++) {
        XMLNode *dt = direction->children[i];
        if (strcmp(dt->name, "direction-type") == 0)
            tirets = XMLGetChild(dt, "dashes", 0);
    }
    if (tirets) {
        const char *type = XMLGetAttribute(tirets, "type");
        if (type && strcmp(type, "stop") == 0)
            FinTiretsMusicXML(doc, tirets, portee, temps, divisions);
        else if (type && strcmp(type, "start") == 0 && !marqueTempo && derniere < 0)
            motsEnTirets = true;
    }

    for (int32_t i = 0; i < direction->nbChildren; i++) {
        XMLNode *dt = direction->children[i];
        if (strcmp(dt->name, "direction-type") != 0)
            continue;
        for (int32_t k = 0; k < dt->nbChildren; k++) {
            XMLNode *e = dt->children[k];
            const int32_t propre = GetPlacementMusicXML(e);
            const int32_t placement = propre >= 0 ? propre : placementDefaut;
            const char *nom = e->name;
            if (strcmp(nom, "dynamics") == 0)
                AjouteNuanceMusicXML(doc, e, portee, temps, -1, divisions, placement);
            else if (strcmp(nom, "wedge") == 0)
                AjouteSouffletMusicXML(doc, e, portee, temps, -1, divisions, placement);
            else if (strcmp(nom, "pedal") == 0)
                AjoutePedaleMusicXML(doc, e, portee, temps, -1, divisions, placement);
            else if (strcmp(nom, "rehearsal") == 0)
                AjouteRepereMusicXML(doc, e, portee, temps, -1, divisions);
            else if (strcmp(nom, "octave-shift") == 0) {
                int32_t numero = numeroPortee, voixLigne = voix;
                const char *type = XMLGetAttribute(e, "type");
                if (!type || strcmp(type, "stop") != 0)
                    PorteeOctaviation(direction, XMLGetChild(direction, "voice", 0) != nullptr, &numero, &voixLigne);
                PorteeHdl cible = numero == numeroPortee && voixLigne == voix
                                      ? portee
                                      : GetPorteePartieVoixMusicXML((uint32_t)ev->partie, numero, voixLigne);
                if (cible && numero != numeroPortee)
                    sOctavesDeplacees.push_back(e);
                AjouteOctaviationMusicXML(doc, e, cible ? cible : portee, temps, -1, divisions, placement);
            }
            else if (strcmp(nom, "image") == 0)
                AjouteImageMusicXML(doc, e, portee, temps, -1, divisions, placement);
            else if (strcmp(nom, "words") == 0) {
                const char *mots = XMLGetText(e);
                if (marqueTempo) {
                    if (!motsTempo)
                        motsTempo = e;
                    if (!prefixe)
                        prefixe = mots ? mots : "";
                    else if (!suffixe)
                        suffixe = mots ? mots : "";
                } else if (derniere >= 0) {
                    Renvoi *r = GetRenvoi(partition, (int16_t)derniere);
                    if (r && mots) {
                        TexteRenvoiMusicXML(mots, r->texte, sizeof r->texte);
                        if (r->genre == kRenvoiDaCapo || r->genre == kRenvoiDalSegno) {
                            if (strcasestr(mots, "fine"))
                                r->armement = 2;
                            if (strcasestr(mots, "coda"))
                                r->armement = 1;
                        }
                    }
                } else if (motsEnTirets && mots && *mots) {
                    const char *numero = XMLGetAttribute(tirets, "number");
                    EmpileEntreeEnAttenteMusicXML(kListeTiretsMusicXML, (int16_t)placement, e, portee, divisions,
                                                  temps, nullptr, numero ? numero : "1");
                    motsEnTirets = false;
                } else
                    AjouteMotsMusicXML(doc, e, portee, temps, -1, divisions, placement, &suiteMots);
            } else if (strcmp(nom, "segno") == 0 || strcmp(nom, "coda") == 0) {
                const Boolean estSegno = nom[0] == 's';
                Renvoi *r = derniere >= 0 ? GetRenvoi(partition, (int16_t)derniere) : nullptr;
                if (!r) {
                    derniere = AjouteMarqueRenvoi(partition, estSegno ? 11 : 12, temps, nullptr, nullptr);
                    r = derniere >= 0 ? GetRenvoi(partition, (int16_t)derniere) : nullptr;
                    if (r)
                        r->cible = -1;
                }
                if (r) {
                    snprintf(r->texte, sizeof r->texte, "%s%s", estSegno ? "$S" : "$C", r->cible > 0 ? "$N" : "");
                    // A sign at the bar's first note ends before it, over the
                    // bar's opening (its clef and key at a system's start), as
                    // printed music has it: the note's chord name and marks
                    // start where the sign ends.
                    if (r->position == 2) {
                        LongRect ligne, rect;
                        CalculeRectsRenvoi(false, false, partition, portee, r, &ligne, &rect);
                        const int32_t largeur = rect.right - rect.left;
                        if (largeur > 0)
                            r->decalageH = (int16_t)-std::min<int32_t>(largeur + largeur / 4, 2000);
                    }
                }
            }
        }
    }

    if (marqueTempo) {
        int32_t t = temps, v = 0, h = 0;
        // Placed where the metronome stands, else where its words do.
        XMLNode *place = metronome ? metronome : motsTempo ? motsTempo : marqueTempo;
        GetPositionDirectionMusicXML(place, portee, -1, temps, divisions, &t, &v, placementDefaut, &h);
        DynamiquePortee d;
        InitNuance(&d, 22);
        if (motsTempo) {
            // The words' weight and slant (bold "Allegretto").
            int16_t police = 0, taille = 0, face = 0;
            LitFormatTexteMusicXML(motsTempo, GetStyleMotsMusicXML(), nullptr, nullptr, nullptr, &police, &taille,
                                   &face, nullptr, nullptr);
            d.style.face = face;
        }
        const char *parentheses = metronome ? XMLGetAttribute(metronome, "parentheses") : nullptr;
        const char *marque = parentheses && strcmp(parentheses, "yes") == 0 ? "($T)" : "$T";
        d.debut = t;
        d.fin = Borne((int64_t)t + kLongueurMarque, 0, INT32_MAX);
        d.haut = v;
        d.bas = v + 16;
        d.decalageGauche = d.decalageDroite = (int16_t)h;
        const char *unite = metronome ? XMLGetText(XMLGetChild(metronome, "beat-unit", 0)) : nullptr;
        const char *parMinute = metronome ? XMLGetText(XMLGetChild(metronome, "per-minute", 0)) : nullptr;
        double tempo = tempoSon;
        if (parMinute) {
            const double pm = strtod(parMinute, nullptr);
            if (pm > 0 && pm < 10000 && (unite || (!prefixe && !suffixe)))
                tempo = pm;
        }
        if (unite) {
            d.uniteTemps = GetDureeTypeMusicXML(unite);
            if (XMLGetChild(metronome, "beat-unit-dot", 0))
                d.uniteTemps += d.uniteTemps / 2;
            // The words' own blanks at the mark's side go: one blank apart.
            std::string avant = prefixe ? prefixe : "", apres = suffixe ? suffixe : "";
            while (!avant.empty() && isspace((unsigned char)avant.back()))
                avant.pop_back();
            while (!apres.empty() && isspace((unsigned char)apres.front()))
                apres.erase(apres.begin());
            snprintf(d.texte, sizeof d.texte, "%s%s%s%s%s", avant.c_str(), avant.empty() ? "" : " ", marque,
                     apres.empty() ? "" : " ", apres.c_str());
        } else {
            d.uniteTemps = kNoire;
            if (!prefixe && !suffixe)
                snprintf(d.texte, sizeof d.texte, "$T");
            else
                snprintf(d.texte, sizeof d.texte, "%s%s%s%s", prefixe ? prefixe : "", prefixe ? " " : "",
                         suffixe ? " " : "", suffixe ? suffixe : "");
        }
        SetTempoCentiemes(&d, (float)(tempo > 0 && tempo < 10000 ? tempo : 120));
        AjouteNuancePortee(portee, &d);
    }
}


// The other voices of a staff under its octave line (the staves linked to
// it): their notes move to their written octave as the line's own staff's
// did, since playback raises the whole linked group under the line.
static void DescendVoixOctaviation(PartitionHdl partition, int16_t k, DynamiquePortee d)
{
    static const int16_t kOctaves[4] = {1, -1, 2, -2};
    const int16_t nb = (*partition)->nbPortees;
    int16_t tete = k;
    while (tete > 0 && (*(*partition)->portees[tete - 1])->lienGroupe)
        tete--;
    for (int16_t q = tete; q < nb; q++) {
        if (q != k)
            TransposeOctaviationMusicXML(partition, (*partition)->portees[q], &d, kOctaves[d.genre - 18]);
        if (!(*(*partition)->portees[q])->lienGroupe)
            break;
    }
}

// The staff's top and bottom lines in the frame of a dynamics object
// (anchor units downwards, the top line four spaces above 0).
static void LignesPorteeNuances(PorteeHdl portee, int32_t *dessus, int32_t *dessous)
{
    const int32_t interlignes = (*portee)->NbInterlignes > 0 && (*portee)->NbInterlignes < 64 ? (*portee)->NbInterlignes : 4;
    const float unite = GetUniteEspaceMusicXML(portee);
    *dessus = -(int32_t)lroundf(4 * unite);
    *dessous = *dessus + (int32_t)lroundf(interlignes * unite);
}

// The staff's middle line in the same frame.
static int32_t MilieuPorteeNuances(PorteeHdl portee)
{
    int32_t dessus = 0, dessous = 0;
    LignesPorteeNuances(portee, &dessus, &dessous);
    return (dessus + dessous) / 2;
}

// The elements that can still sound at a time start at the first whose
// entry passes it.
std::vector<int64_t> FinsNotesMusicXML(PorteeHdl portee)
{
    const int32_t n = (*portee)->nbElements;
    std::vector<int64_t> fins((size_t)(n > 0 ? n : 0));
    int64_t fin = 0;
    for (int32_t i = 0; i < n; i++) {
        fin = std::max(fin, (int64_t)GetTempsElement(portee, i) + ((const EltPortee *)*(*portee)->elements)[i].duree);
        fins[(size_t)i] = fin;
    }
    return fins;
}

static Boolean EncreNotesDepuis(PorteeHdl portee, int32_t premier, int64_t debut, int64_t fin, float unite,
                                int32_t *haut, int32_t *bas)
{
    Boolean trouve = false;
    const int32_t n = (*portee)->nbElements;
    for (int32_t i = premier; i < n; i++) {
        const EltPortee e = ((const EltPortee *)*(*portee)->elements)[i];
        const int64_t t = GetTempsElement(portee, i);
        if (t > fin)
            break;
        if (e.hauteur < 0 || t + (int64_t)e.duree <= debut)
            continue;
        // Half spaces above the top line.
        const int32_t position = GetPositionNoteCleMusicXML(portee, i, nullptr);
        const Boolean versLeBas = e.hampeForcee == 1 || (e.hampeForcee != 2 && position >= -4);
        const float tete = -(position * 0.5f + 4.0f) * unite;
        // A tuplet's bracket and figure stand a further two spaces out.
        const float nolet = e.nolet[0] != 0 && e.nolet[0] != 0x11 ? 2.0f : 0.0f;
        const int32_t h = (int32_t)floorf(tete - unite * ((versLeBas ? 0.5f : 4.0f) + nolet));
        const int32_t b = (int32_t)ceilf(tete + unite * ((versLeBas ? 4.0f : 0.5f) + nolet));
        *haut = trouve ? std::min(*haut, h) : h;
        *bas = trouve ? std::max(*bas, b) : b;
        trouve = true;
    }
    return trouve;
}

Boolean EncreNotesMusicXML(PorteeHdl portee, int64_t debut, int64_t fin, float unite, int32_t *haut, int32_t *bas)
{
    return EncreNotesDepuis(portee, 0, debut, fin, unite, haut, bas);
}

Boolean EncreNotesMusicXML(PorteeHdl portee, const std::vector<int64_t> &fins, int64_t debut, int64_t fin, float unite,
                           int32_t *haut, int32_t *bas)
{
    const int32_t premier = (int32_t)(std::upper_bound(fins.begin(), fins.end(), debut) - fins.begin());
    return EncreNotesDepuis(portee, premier, debut, fin, unite, haut, bas);
}

// A mark of the file set below the staff stands clear under the bottom
// line and the notes it spans, one set above clear over the top line and
// the notes: where the file's position reaches into them, the mark moves
// out by what it lacks, a space apart below, half a space above.
static void DegageNuanceMusicXML(PorteeHdl portee, const std::vector<int64_t> &fins, DynamiquePortee *d)
{
    if (d->genre >= 18 && d->genre <= 21)
        return; // an octave line belongs over its notes
    const float unite = GetUniteEspaceMusicXML(portee);
    int32_t dessus = 0, dessous = 0;
    LignesPorteeNuances(portee, &dessus, &dessous);
    const int32_t marge = (int32_t)lroundf(unite * 0.5f);
    const Boolean enDessous = (int64_t)d->haut + d->bas > (int64_t)dessus + dessous;
    int32_t haut = enDessous ? dessous : dessus, bas = haut;
    int32_t h = 0, b = 0;
    const int32_t premier = (int32_t)(std::upper_bound(fins.begin(), fins.end(), (int64_t)d->debut) - fins.begin());
    if (EncreNotesDepuis(portee, premier, d->debut, std::max(d->debut, d->fin), unite, &h, &b)) {
        haut = std::min(haut, h);
        bas = std::max(bas, b);
    }
    int32_t decalage = 0;
    // Under the notes a space: the tall letters of a mark (the f of "f",
    // "mf", "sf") rise over its box by half a space.
    if (enDessous && d->haut < bas + 2 * marge)
        decalage = bas + 2 * marge - d->haut;
    else if (!enDessous && d->bas > haut - marge)
        decalage = haut - marge - d->bas;
    d->haut += decalage;
    d->bas += decalage;
}

void PlaceNuancesMusicXML(DocumentModele *doc)
{
    PartitionHdl partition = PartitionDe(doc);
    if (!partition)
        return;
    const int16_t nbGroupes = GetNbGroupes((*partition)->groupesPortees);
    for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
        PorteeHdl portee = (*partition)->portees[k];
        // The brace holding the staff, when it spans several staves.
        const GroupePortees *accolade = nullptr;
        for (int16_t g = 0; g < nbGroupes && !accolade; g++) {
            const GroupePortees *groupe = GetGroupePortees(partition, g);
            if (groupe && groupe->symbole == kGroupeAccolade && groupe->premiere < groupe->derniere &&
                groupe->premiere <= k && k <= groupe->derniere)
                accolade = groupe;
        }
        const int32_t milieu = MilieuPorteeNuances(portee);
        // Octave lines move pitches, never times: the ends stay.
        const std::vector<int64_t> fins =
            GetNbDynamiquesPortee(portee) > 0 ? FinsNotesMusicXML(portee) : std::vector<int64_t>();
        for (int16_t i = 0; i < GetNbDynamiquesPortee(portee); i++) {
            DynamiquePortee *d = GetDynamiquePortee(portee, i);
            if (!d)
                continue;
            int32_t mode = 1;
            // An octave line moves the notes of its own staff, wherever it
            // stands: only dynamics between the staves serve the brace.
            const Boolean octave = d->genre >= 18 && d->genre <= 21;
            if (accolade && !octave) {
                if (k == accolade->premiere)
                    mode = d->haut >= milieu ? 2 : 1;
                else if (k == accolade->derniere)
                    mode = d->haut < milieu ? 2 : 1;
                else
                    mode = 2;
            }
            d->mode = mode;
            DegageNuanceMusicXML(portee, fins, d);
            if (octave)
                DescendVoixOctaviation(partition, k, *d);
        }
    }
}

void OublieSwingsMusicXML(void)
{
    std::vector<SwingMusicXML>().swap(sSwings);
    sSuiteNiveaux = SuiteNiveauNuance();
}

void AppliqueSwingsMusicXML(PartitionHdl partition)
{
    if (partition && !sSwings.empty()) {
        // A direction given on several parts counts once; the last one at
        // a time decides.
        std::stable_sort(sSwings.begin(), sSwings.end(),
                         [](const SwingMusicXML &a, const SwingMusicXML &b) { return a.temps < b.temps; });
        for (int16_t k = 0; k < (*partition)->nbPortees; k++) {
            PorteeHdl portee = (*partition)->portees[k];
            if (!portee)
                continue;
            size_t j = 0;
            int16_t swing = 0;
            for (int32_t i = 0; i < (*portee)->nbElements; i++) {
                const int64_t t = GetTempsElement(portee, i);
                while (j < sSwings.size() && sSwings[j].temps <= t)
                    swing = sSwings[j++].swing;
                if (swing > 0) {
                    const ParametresSwing p = {swing, 0};
                    SwingElement(portee, i, &p, nullptr);
                }
            }
        }
    }
    OublieSwingsMusicXML();
}
