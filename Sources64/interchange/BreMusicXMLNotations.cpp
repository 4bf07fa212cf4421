// MusicXML notations to note marks. See BreMusicXMLNotations.h.
#include "BreMusicXMLNotations.h"

#include "BreMusicXMLAlterations.h"
#include "BreMusicXMLListes.h"
#include "BreMusicXMLMiseEnPage.h"
#include "BreXMLArbre.h"

#include "AttributsElement.h"
#include "BREPOBJ.h"
#include "BreTablature.h"
#include "Hampes.h"
#include "Portees.h"
#include "TempsElements.h"

#include <algorithm>
#include <cmath>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

namespace {

enum : uint8_t { kDessus = 0, kDessous = 64, kDessusPortee = 128, kDessousPortee = 192 };
// An arpeggio stands left of its chord, in the place its own kind gives it.
const uint8_t kGaucheTete = 32;
const uint16_t kMarqueArpegeMusicXML = 98;

Boolean Nom(XMLNode *e, const char *nom) { return e && e->name && strcmp(e->name, nom) == 0; }

XMLNode *Enfant(XMLNode *e, const char *nom)
{
    if (e)
        for (int32_t k = 0; k < e->nbChildren; k++)
            if (Nom(e->children[k], nom))
                return e->children[k];
    return nullptr;
}

int8_t Decalage(double v)
{
    const double tiers = v * 3.0 * GetMillimetresParDixiemeMusicXML();
    return (int8_t)(tiers > 127 ? 127 : tiers < -128 ? -128 : (int32_t)tiers);
}

// Adds a mark of that kind placed from `element`; its index, -1 on failure.
int16_t AjouteMarque(PorteeHdl portee, int32_t i, uint16_t genre, XMLNode *element, uint8_t cote,
                     const char *texte)
{
    MarqueElement m;
    InitMarque(&m, genre);
    m.placement = cote;
    LitPlacementMusicXML(element, portee, i, &m);
    if (texte)
        snprintf((char *)m.donnees, sizeof m.donnees, "%s", texte);
    const int16_t j = AjouteMarqueElement(portee, i, genre, 0, 0, 0, false);
    if (j < 0)
        return -1;
    AttributsElement *a = GetAttributsElementIndex(portee, i);
    if (!a || !a->marques || j >= GetNbMarques(a->marques))
        return -1;
    MarqueElement *cible = &((MarqueElement *)*a->marques)[j];
    cible->placement = m.placement;
    cible->octetA = m.octetA;
    cible->octetB = m.octetB;
    if (texte)
        memcpy(cible->donnees, m.donnees, sizeof m.donnees);
    return j;
}

// The mark j of element i, null when there is none.
MarqueElement *MarqueNote(PorteeHdl portee, int32_t i, int16_t j)
{
    AttributsElement *a = j >= 0 ? GetAttributsElementIndex(portee, i) : nullptr;
    return a && a->marques && j < GetNbMarques(a->marques) ? &((MarqueElement *)*a->marques)[j] : nullptr;
}

// Files write a chord's arpeggio on each of its notes; it is one sign,
// left of the chord, from its top note down past its lowest. The mark goes
// to the chord's highest note (the chord is in pitch order, its notes
// arriving one by one) with the waves that reach the lowest; true when
// note i's arpeggio is placed.
Boolean PoseArpegeAccord(PorteeHdl portee, int32_t i, XMLNode *e)
{
    const int32_t n = portee ? (*portee)->nbElements : 0;
    if (i < 0 || i >= n)
        return false;
    const uint32_t t = GetTempsElement(portee, i);
    int32_t debut = i, fin = i;
    while (debut > 0 && GetTempsElement(portee, debut - 1) == t)
        debut--;
    while (fin + 1 < n && GetTempsElement(portee, fin + 1) == t)
        fin++;
    int32_t haut = i, porteur = -1;
    int16_t positionHaute = GetPositionNoteCleMusicXML(portee, i, nullptr), positionBasse = positionHaute;
    for (int32_t k = debut; k <= fin; k++) {
        const int16_t p = GetPositionNoteCleMusicXML(portee, k, nullptr);
        if (p > positionHaute) {
            positionHaute = p;
            haut = k;
        }
        positionBasse = std::min(positionBasse, p);
        if (GetIndexMarque(GetAttributsElementIndex(portee, k), kMarqueArpegeMusicXML) >= 0)
            porteur = k;
    }
    if (porteur >= 0 && porteur != haut)
        SupprimeMarqueElement(portee, porteur,
                              GetIndexMarque(GetAttributsElementIndex(portee, porteur), kMarqueArpegeMusicXML));
    int16_t j = GetIndexMarque(GetAttributsElementIndex(portee, haut), kMarqueArpegeMusicXML);
    if (j < 0)
        j = AjouteMarque(portee, haut, kMarqueArpegeMusicXML, nullptr, kGaucheTete, nullptr);
    MarqueElement *m = MarqueNote(portee, haut, j);
    AttributsElement *a = GetAttributsElementIndex(portee, haut);
    if (!m || !a)
        return false;
    // Left of the heads whatever the stem, its first wave level with the
    // top note; each wave is 68/60 of a line space long.
    m->creation = 0;
    m->octetA = (uint8_t)(int8_t)-4;
    m->octetB = 15;
    const float espaces = (positionHaute - positionBasse) / 2.0f;
    a->arpegeDernier = (uint16_t)std::max(2, (int)std::ceil((espaces + 0.4f) * 60.0f / 68.0f) + 1);
    const char *d = XMLGetAttribute(e, "direction");
    a->arpegeInverse = (int16_t)(d && strcasecmp(d, "up") != 0);
    return true;
}

// The articulations that stand at the note head: staccato, tenuto and
// their combinations, the accent wedge and staccatissimo.
Boolean ArticulationTete(int16_t genre) { return (genre >= 57 && genre <= 64) || genre == 94 || genre == 101 || genre == 102; }

int16_t GenreTrille(int16_t a) { return a == 1 ? 33 : a == 3 ? 32 : a == 0 ? 34 : 31; }

Boolean Long(XMLNode *e)
{
    const char *l = XMLGetAttribute(e, "long");
    return l && strcasecmp(l, "yes") == 0;
}

int32_t Ornements(XMLNode *ornements, PorteeHdl portee, int32_t i)
{
    int16_t a = 2;
    if (XMLNode *acc = Enfant(ornements, "accidental-mark")) {
        const char *t = XMLGetText(acc);
        if (!t)
            a = 2;
        else if (!strcmp(t, "sharp"))
            a = 1;
        else if (!strcmp(t, "natural"))
            a = 0;
        else if (!strcmp(t, "flat"))
            a = 3;
        else if (!strcmp(t, "double-sharp") || !strcmp(t, "sharp-sharp"))
            a = 4;
        else
            a = GetCodeAlterationMicrotonaleMusicXML(t);
    }
    int32_t n = 0;
    for (int32_t k = 0; k < ornements->nbChildren; k++) {
        XMLNode *c = ornements->children[k];
        int16_t genre = -1;
        if (Nom(c, "trill-mark"))
            genre = GenreTrille(a);
        else if (Nom(c, "turn"))
            genre = 29;
        else if (Nom(c, "delayed-turn"))
            genre = 30;
        else if (Nom(c, "mordent"))
            genre = Long(c) ? 39 : 37;
        else if (Nom(c, "inverted-mordent"))
            genre = Long(c) ? 38 : 36;
        else if (Nom(c, "tremolo")) {
            const char *t = XMLGetText(c);
            genre = t && !strcmp(t, "2") ? 52 : t && !strcmp(t, "3") ? 53 : t && !strcmp(t, "4") ? 54 : 51;
        }
        if (genre >= 0 && AjouteMarque(portee, i, (uint16_t)genre, c, kDessus, nullptr) >= 0)
            n++;
    }
    return n;
}

int32_t Technique(XMLNode *technique, PorteeHdl portee, int32_t i)
{
    int32_t n = 0;
    for (int32_t k = 0; k < technique->nbChildren; k++) {
        XMLNode *c = technique->children[k];
        const char *t = XMLGetText(c);
        int16_t genre = -1;
        const char *texte = nullptr;
        if (Nom(c, "up-bow"))
            genre = 15;
        else if (Nom(c, "down-bow"))
            genre = 44;
        else if (Nom(c, "harmonic"))
            genre = 20;
        else if (Nom(c, "open-string"))
            genre = 22;
        else if (Nom(c, "thumb-position"))
            genre = 83;
        else if (Nom(c, "fingering")) {
            if (t && t[0] >= '0' && t[0] <= '5' && t[1] == 0)
                genre = (int16_t)(22 + (t[0] - '0'));
        } else if (Nom(c, "hammer-on"))
            genre = 1;
        else if (Nom(c, "pull-off"))
            genre = 2;
        else if (Nom(c, "bend"))
            genre = 8;
        else if (Nom(c, "tap"))
            genre = 16;
        else if ((Nom(c, "fret") || (Nom(c, "string") && PossedeTablaturePortee(portee))) && t) {
            // The note's tablature position: the fret as written, the
            // string counted from 0 for the top line.
            const long v = strtol(t, nullptr, 10);
            EltPortee *e = (*portee)->elements && i >= 0 && i < (*portee)->nbElements
                               ? &((EltPortee *)*(*portee)->elements)[i]
                               : nullptr;
            if (e && Nom(c, "fret") && v >= 0 && v <= 100)
                SetCordeCaseElement(e, GetCordeElement(e), (uint8_t)v);
            else if (e && Nom(c, "string") && v >= 1 && v <= kNbCordesTablature)
                SetCordeCaseElement(e, (uint8_t)(v - 1), GetCaseElement(e));
        } else if (Nom(c, "string") && !PossedeTablaturePortee(portee) && t) {
            if (t[0] >= '0' && t[0] <= '6') {
                const long v = strtol(t, nullptr, 10);
                if (v >= 0 && v <= 6)
                    genre = (int16_t)(87 + v);
            } else {
                genre = 112;
                texte = t;
            }
        }
        if (genre >= 0 && AjouteMarque(portee, i, (uint16_t)genre, c, kDessus, texte) >= 0)
            n++;
    }
    return n;
}

int16_t GenreArticulation(XMLNode *c)
{
    const char *type = XMLGetAttribute(c, "type");
    const Boolean bas = type && !strcmp(type, "down");
    if (Nom(c, "accent"))
        return 94;
    if (Nom(c, "strong-accent"))
        return bas ? 56 : 55;
    if (Nom(c, "staccato"))
        return 60;
    if (Nom(c, "tenuto"))
        return 59;
    if (Nom(c, "detached-legato"))
        return 62;
    if (Nom(c, "staccatissimo"))
        return bas ? 102 : 101;
    if (Nom(c, "breath-mark"))
        return 95;
    if (Nom(c, "caesura"))
        return 96;
    return -1;
}

} // namespace

void LitPlacementMusicXML(XMLNode *element, PorteeHdl portee, int32_t i, MarqueElement *marque)
{
    if (!element || !marque)
        return;
    if (const char *p = XMLGetAttribute(element, "placement"))
        marque->placement = strcmp(p, "above") == 0 ? kDessus : kDessous;
    const float x = XMLGetAttributeFloat(element, "relative-x");
    if (x < kXMLSeuilAbsentFloat)
        marque->octetA = (uint8_t)Decalage(x);
    float y = XMLGetAttributeFloat(element, "relative-y");
    if (y < kXMLSeuilAbsentFloat) {
        const int16_t sens = portee ? GetCodeSensHampe(portee, i) : 0;
        if (marque->placement == kDessous && sens == 1)
            y -= 5;
        else if (marque->placement == kDessus && sens == 2)
            y += 5;
        marque->octetB = (uint8_t)Decalage(y);
    }
}

int16_t AjouteFermataMusicXML(XMLNode *fermata, PorteeHdl portee, int32_t i)
{
    const char *type = XMLGetAttribute(fermata, "type");
    const Boolean renverse = type && strcmp(type, "inverted") == 0;
    const int16_t j = AjouteMarque(portee, i, renverse ? 50 : 49, fermata, renverse ? kDessous : kDessus, nullptr);
    // A fermata stands over the staff, under it when the file asks (an
    // inverted one, or placed below); it does not follow the stem.
    if (MarqueElement *m = MarqueNote(portee, i, j)) {
        m->placement = m->placement == kDessous ? kDessousPortee : kDessusPortee;
        m->creation = 0;
    }
    return j;
}

int32_t AjouteNotationsMusicXML(XMLNode *note, PorteeHdl portee, int32_t i)
{
    if (!note || !portee || i < 0 || i >= (*portee)->nbElements)
        return 0;
    int32_t n = 0;
    for (int32_t k = 0; k < note->nbChildren; k++) {
        XMLNode *notations = note->children[k];
        if (!Nom(notations, "notations"))
            continue;
        for (int32_t c = 0; c < notations->nbChildren; c++) {
            XMLNode *e = notations->children[c];
            if (Nom(e, "ornaments"))
                n += Ornements(e, portee, i);
            else if (Nom(e, "technical"))
                n += Technique(e, portee, i);
        }
        for (int32_t c = 0; c < notations->nbChildren; c++) {
            XMLNode *e = notations->children[c];
            if (!Nom(e, "articulations"))
                continue;
            int16_t accent = -1, pres = -1;
            for (int32_t a = 0; a < e->nbChildren; a++) {
                const int16_t genre = GenreArticulation(e->children[a]);
                const int16_t j = genre >= 0 ? AjouteMarque(portee, i, (uint16_t)genre, e->children[a], kDessus, nullptr) : -1;
                if (j < 0)
                    continue;
                n++;
                // A mark that follows the stem keeps its side relative to
                // it: the head side is "below" for a stem-up note and stays
                // at the head when the program turns the stem down. Files
                // write these marks at the head; they stay there whatever
                // stem the note gets.
                MarqueElement *m = MarqueNote(portee, i, j);
                if (m && ArticulationTete(genre) && m->creation)
                    m->placement = kDessous;
                if (genre == 94)
                    accent = j;
                else if (ArticulationTete(genre))
                    pres = j;
            }
            // A staccato or tenuto stays at the head, the accent stands a
            // line space further out (a negative offset moves a mark at the
            // head side away from the head).
            MarqueElement *m = accent >= 0 && pres >= 0 ? MarqueNote(portee, i, accent) : nullptr;
            if (m && m->placement == kDessous && (int8_t)m->octetB == 0)
                m->octetB = (uint8_t)(int8_t)-7;
        }
        for (int32_t c = 0; c < notations->nbChildren; c++) {
            XMLNode *e = notations->children[c];
            if (Nom(e, "fermata") && AjouteFermataMusicXML(e, portee, i) >= 0)
                n++;
        }
        for (int32_t c = 0; c < notations->nbChildren; c++) {
            XMLNode *e = notations->children[c];
            if (Nom(e, "arpeggiate") && PoseArpegeAccord(portee, i, e))
                n++;
        }
        for (int32_t c = 0; c < notations->nbChildren; c++) {
            XMLNode *e = notations->children[c];
            if (!Nom(e, "accidental-mark"))
                continue;
            const char *t = XMLGetText(e);
            const char *texte = !t ? "" : !strcmp(t, "sharp") ? "#" : !strcmp(t, "natural") ? "n" : !strcmp(t, "flat") ? "b" : "";
            if (AjouteMarque(portee, i, kMarqueTexte, e, kDessus, texte) >= 0)
                n++;
        }
        for (int32_t c = 0; c < notations->nbChildren; c++) {
            XMLNode *e = notations->children[c];
            if (Nom(e, "other-notation") && AjouteMarque(portee, i, kMarqueTexte, e, kDessus, XMLGetText(e)) >= 0)
                n++;
        }
    }
    return n;
}
