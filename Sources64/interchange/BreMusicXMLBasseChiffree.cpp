// Figured bass of a MusicXML import.
#include "BreMusicXMLBasseChiffree.h"

#include "ArithmetiqueMesures.h"
#include "AttributsElement.h"
#include "BreDocumentModele.h"
#include "BreMusicXMLListes.h"
#include "BreXMLArbre.h"
#include "Memory.h"
#include "Portees.h"
#include "Resources.h"
#include "TempsElements.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

namespace {

const OSType kTagBasses = TELO_FOURCC('p', 'd', 'f', 'n');
const uint16_t kMarqueBasseChiffree = 99;
// Longest text in bytes without its final null. Ajoute also copies the null, so a full text takes
// 254 bytes.
const int32_t kLimiteTexte = 253;
// One block of records packed end to end, null until the first is added. Its size is the only
// record of how many there are.
Handle sBasses;

int32_t Entier(const char *t, int32_t defaut)
{
    if (!t)
        return defaut;
    char *fin = nullptr;
    const long v = strtol(t, &fin, 10);
    return fin == t ? defaut : v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : (int32_t)v;
}

BasseChiffreeMusicXML *Basses() { return sBasses ? (BasseChiffreeMusicXML *)*sBasses : nullptr; }

// Appends `ajout` when the text stays within its limit.
void Ajoute(char *texte, const char *ajout)
{
    // A piece that doesn't fit is dropped whole, never cut, and later shorter pieces may still go
    // in.
    const size_t n = strlen(texte), m = strlen(ajout);
    if (n + m <= (size_t)kLimiteTexte) {
        memcpy(texte + n, ajout, m + 1);
    }
}

} // namespace

// Gathers one element into a record at the end of the list; nothing reaches the score until
// XMLApplyFiguredBass runs. False means a null element or no memory for the record.
Boolean AjouteBasseChiffreeMusicXML(XMLNode *element, int32_t partie, int32_t temps)
{
    if (!element)
        return false;
    BasseChiffreeMusicXML b;
    memset(&b, 0, sizeof b);
    b.taille = 12;
    b.partie = partie;
    // The file counts staves and voices from 1, the record from 0: staff 2 becomes 1, and a
    // missing staff becomes 0.
    b.portee = Entier(XMLGetText(XMLGetChild(element, "staff", 0)), 1) - 1;
    b.voix = Entier(XMLGetText(XMLGetChild(element, "voice", 0)), 1) - 1;
    if (b.portee < 0)
        b.portee = 0;
    if (b.voix < 0)
        b.voix = 0;
    b.temps = temps;
    const float taille = XMLGetAttributeFloat(element, "font-size");
    // An absent or out of range size leaves the default of 12. Otherwise the scaled size is
    // truncated: 12 gives 15.96, stored as 15.
    if (taille < kXMLSeuilAbsentFloat && taille > 0 && taille < 1000)
        b.taille = (int32_t)(taille * 1.33f);
    const char *placement = XMLGetAttribute(element, "placement");
    b.dessus = placement && strcasecmp(placement, "above") == 0;
    Boolean premiere = true;
    for (int32_t i = 0; i < element->nbChildren; i++) {
        XMLNode *f = element->children[i];
        if (strcmp(f->name, "figure") != 0)
            continue;
        const char *prefixe = "";
        const char *chiffres = "";
        Boolean suite = false;
        for (int32_t k = 0; k < f->nbChildren; k++) {
            XMLNode *c = f->children[k];
            const char *t = c->text ? c->text : "";
            if (strcmp(c->name, "prefix") == 0) {
                if (strcasecmp(t, "flat") == 0)
                    prefixe = "b";
                else if (strcasecmp(t, "sharp") == 0)
                    prefixe = "#";
                else if (strcasecmp(t, "natural") == 0)
                    prefixe = "n";
                else
                    printf("ProcessFiguredBass: unknown prefix [%s]\n", t);
            } else if (strcmp(c->name, "figure-number") == 0)
                chiffres = t;
            else if (strcmp(c->name, "extend") == 0) {
                const char *type = XMLGetAttribute(c, "type");
                // Only the "continue" type marks a continuation; with another type or none, the
                // figure keeps its prefix and number.
                suite = type && strcmp(type, "continue") == 0;
            } else
                printf("ProcessFiguredBass: unknown kind [%s]\n", c->name);
        }
        // A continuation replaces the text gathered so far with a single underscore.
        if (suite) {
            strcpy(b.texte, "_");
            continue;
        }
        // Figures are stacked one per line, with the break placed before each one but the first,
        // so no text ends in an empty line added here.
        if (!premiere)
            Ajoute(b.texte, "\n");
        Ajoute(b.texte, prefixe);
        Ajoute(b.texte, chiffres);
        premiere = false;
    }
    if (!sBasses && !(sBasses = NewHandleMem(0, kTagBasses)))
        return false;
    const Size n = GetHandleSize(sBasses);
    SetHandleSize(sBasses, n + (Size)sizeof b);
    // The size is read back to learn whether the block grew; if not, the record isn't written.
    if (GetHandleSize(sBasses) != n + (Size)sizeof b)
        return false;
    // The handle is dereferenced again after the resize, since growing may have moved the block.
    memcpy(*sBasses + n, &b, sizeof b);
    return true;
}

int32_t GetNbBassesChiffreesMusicXML(void)
{
    return sBasses ? (int32_t)(GetHandleSize(sBasses) / (Size)sizeof(BasseChiffreeMusicXML)) : 0;
}

// The pointer leads into the block itself, so it must not be kept across another addition or the
// release of the list. An index out of range gives null.
const BasseChiffreeMusicXML *GetBasseChiffreeMusicXML(int32_t i)
{
    return i >= 0 && i < GetNbBassesChiffreesMusicXML() ? &Basses()[i] : nullptr;
}

// Turns the records of one part into marks on notes. The records stay in the list, so a second
// call for the same part adds the marks again. With touteVoix, voice 0 is asked for instead of the
// record's own.
void XMLApplyFiguredBass(DocumentModele *doc, int32_t partie, Boolean touteVoix)
{
    PartitionHdl partition = doc ? doc->partitionCourante : nullptr;
    int16_t police = 0;
    // The name is a Pascal string: the octal 017 is its length, 15 characters, and must change
    // with the name.
    GetFNum((ConstStr255Param) "\017My figured bass", &police);
    for (int32_t k = 0; k < GetNbBassesChiffreesMusicXML(); k++) {
        // A copy, so the record stays valid even if the block moves during the calls below.
        const BasseChiffreeMusicXML b = Basses()[k];
        if (b.partie != partie)
            continue;
        PorteeHdl portee = GetPorteeVoixMusicXML((uint32_t)partie, (uint32_t)b.portee, touteVoix ? 0 : b.voix, -1);
        if (!portee)
            continue;
        // The bar number serves only the messages.
        const int32_t mesure = partition ? GetMesureAuTemps(partition, (uint32_t)b.temps) : 0;
        // The element beginning at the time, the first of a chord; where no
        // note begins then, the one that begins next.
        int32_t i = GetElementAuTemps(portee, (uint32_t)b.temps);
        if (i >= 0 && i < (*portee)->nbElements) {
            const uint32_t debut = GetTempsElement(portee, i);
            while (i > 0 && GetTempsElement(portee, i - 1) == debut)
                i--;
        }
        if (i < 0 || i >= (*portee)->nbElements) {
            printf("XMLApplyFiguredBass no staff found for [%s] bar %d\n", b.texte, (int)mesure);
            continue;
        }
        const int16_t deja = CompteMarquesElement(portee, i, kMarqueBasseChiffree);
        int32_t lignes = 0;
        for (const char *c = b.texte; *c; c++)
            lignes += *c == '\n';
        // Each mark of this kind already on the element pushes the next one 12 further: -8, then
        // 4, then 16.
        const int32_t dx = deja * 12 - 8;
        // Above the staff the offset grows with the line breaks: three stacked figures hold two
        // breaks and give 24. Below, it is a fixed -12.
        const int32_t dy = b.dessus ? 12 * lignes : -12;
        // Offsets are stored as signed bytes, so they are clamped before the cast; a thirteenth
        // mark would need 136 and gets 127.
        const int16_t j = AjouteMarqueElement(portee, i, kMarqueBasseChiffree, (uint8_t)(int8_t)(dx < -128 ? -128 : dx > 127 ? 127 : dx),
                                              (uint8_t)(int8_t)(dy < -128 ? -128 : dy > 127 ? 127 : dy),
                                              b.dessus ? 128 : 0, false);
        // The attributes are fetched after the mark is added, and j is checked against the mark
        // count before it serves as an index.
        AttributsElement *a = j >= 0 ? GetAttributsElementIndex(portee, i) : nullptr;
        if (!a || !a->marques || j >= GetNbMarques(a->marques)) {
            printf("XMLApplyFiguredBass no target found for [%s] bar %d\n", b.texte, (int)mesure);
            continue;
        }
        MarqueElement *m = &((MarqueElement *)*a->marques)[j];
        m->police = (uint16_t)police;
        // The field has 16 bits; a tiny font size that was truncated to 0 becomes 1.
        m->valeur = (uint16_t)(b.taille < 1 ? 1 : b.taille > 0xFFFF ? 0xFFFF : b.taille);
        // The copy below leaves out the final null, so this zero fill is what ends the text.
        memset(m->donnees, 0, sizeof m->donnees);
        memcpy(m->donnees, b.texte, strlen(b.texte));
    }
}

// Clearing the handle lets the next addition start a new list, and makes a second call do nothing.
void LibereBassesChiffreesMusicXML(void)
{
    if (sBasses)
        DisposeHandleMem(sBasses);
    sBasses = nullptr;
}
