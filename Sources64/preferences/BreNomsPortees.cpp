// Staff and group names from staff models (see BreNomsPortees.h).
#include "BreNomsPortees.h"

#include "BreAccesPortee.h"
#include "BreLangue.h"
#include "BreRessources.h"
#include "Collections.h"
#include "EncodedStrings.h"
#include "GroupesPortees.h"
#include "ListeSonsBase.h"
#include "SINSTRUM.h"
#include "BreDictionnaires.h"
#include "UnicodeCase.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Names staves and staff groups, shortens the names and numbers the ones that several share. A
// staff's base text comes from its extra-data collection when an item is there, else from its
// current name; it is then translated, stored, and shortened into nom2 by AbregeNom.
// NumeroteNomsPortees runs NommePorteeDefaut over the whole score before counting equal names,
// because the numbers depend on the finished texts. NumeroteNomsGroupes makes the same two passes
// over the groups, taking its base from each group's first staff.
const int16_t kLangueJaponais = 5;

// Tests the lower-cased character, with y counted as a vowel. AbregeNom uses it to drop a vowel
// left at the end of a shortened word.
bool EstVoyelle(UniChar c)
{
    const int32_t u = UnicodeCharMinuscule(c);
    switch (u) {
    case 0x61: case 0x65: case 0x69: case 0x6F: case 0x75: case 0x79:
    case 0xD1: case 0xE6: case 0xFF: case 0x129: case 0x153: case 0x169: case 0x177: case 0x1EBD: case 0x1EF9:
        return true;
    default:
        return (u >= 0xE0 && u <= 0xE4) || (u >= 0xE8 && u <= 0xEF) || (u >= 0xF1 && u <= 0xF6) ||
               (u >= 0xF9 && u <= 0xFD);
    }
}

void Copie(char *dest, size_t taille, const char *source) { snprintf(dest, taille, "%s", source ? source : ""); }

// Writers pass true for cree and so create the collection on first use; readers pass false and
// must accept null from a staff that holds no data.
Collection CollectionPortee(PorteeHdl portee, bool cree)
{
    if (!portee)
        return nullptr;
    if (!(*portee)->donneesExtra && cree)
        (*portee)->donneesExtra = NewCollection();
    return (*portee)->donneesExtra;
}

std::string NomPortee(PorteeHdl portee)
{
    char nom[256];
    GetNomPortee(portee, nom);
    return nom;
}

void DonneNom(PorteeHdl portee, const char *nom)
{
    SetNomPortee(portee, nom);
    char abrege[256];
    AbregeNom(nom, kLongueurMotAbrege, abrege);
    Copie((*portee)->nom2, sizeof (*portee)->nom2, abrege);
}

// The catalogue name of the staff's instrument sound for a '*' base.
std::string NomSonInstrument(PartitionHdl partition, int16_t instrument)
{
    if (!partition || instrument < 0 || instrument >= (*partition)->nbInstruments || !(*partition)->instruments)
        return "";
    char nom[256] = "";
    if (!GetNomSonProche((*partition)->instruments[instrument].numeroSon, nom))
        return "";
    return nom;
}

} // namespace

Boolean LitTexteCollectionPortee(PorteeHdl portee, uint32_t tag, char *texte, size_t taille)
{
    if (taille)
        texte[0] = 0;
    Collection c = CollectionPortee(portee, false);
    int32_t n = 0;
    // The first call, without a buffer, gets the size; the second fills a buffer of that size.
    if (!c || GetCollectionItem(c, tag, 1, &n, nullptr) != noErr || n <= 0)
        return false;
    std::string tampon((size_t)n, '\0');
    if (GetCollectionItem(c, tag, 1, &n, &tampon[0]) != noErr)
        return false;
    Copie(texte, taille, tampon.c_str());
    return true;
}

Boolean EcritTexteCollectionPortee(PorteeHdl portee, uint32_t tag, const char *texte)
{
    Collection c = CollectionPortee(portee, true);
    // The terminating zero is stored with the text. Adding under a tag and id already present
    // replaces the item, so a staff keeps one text per tag.
    return c && AddCollectionItem(c, tag, 1, (int32_t)strlen(texte) + 1, texte) == noErr;
}

void RetireItemCollectionPortee(PorteeHdl portee, uint32_t tag)
{
    Collection c = CollectionPortee(portee, false);
    if (c)
        RemoveCollectionItem(c, tag, 1);
}

// Entries have the form word=abbreviation, and the '=' must come right after the matched word: an
// entry "Violin=Vln." would answer for "Violin" but not for "Viol", where the next character is
// 'i'. Case counts. A sortie of 256 bytes is enough.
Boolean ChercheAbreviation(const char *nom, int32_t debut, int32_t fin, char *sortie)
{
    const std::string mot(nom + debut, (size_t)(fin - debut));
    const int16_t n = GetNbChainesSTR(kListeAbreviations);
    for (int16_t i = 1; i <= n; i++) {
        const char *entree = GetIndChaineUTF(kListeAbreviations, i);
        if (!entree)
            continue;
        char copie[256];
        Copie(copie, sizeof copie, entree);
        if (strncmp(copie, mot.c_str(), mot.size()) == 0 && copie[mot.size()] == '=') {
            strcpy(sortie, copie + mot.size() + 1);
            return true;
        }
    }
    return false;
}

// Works word by word: a listed abbreviation wins, a word of at most longueurMot characters stays
// whole, and a longer one is cut and given a full stop. With longueurMot 4 and no listed entry,
// "Bassoon 2" gives "Bas. 2". sortie must hold 256 bytes.
void AbregeNom(const char *nom, int16_t longueurMot, char *sortie)
{
    std::string r;
    const size_t n = nom ? strlen(nom) : 0;
    size_t i = 0;
    while (i < n) {
        while (i < n && nom[i] == ' ')
            i++;
        if (i >= n)
            break;
        const size_t debut = i;
        std::vector<size_t> positions; // the start of each character
        std::vector<UniChar> caracteres;
        while (i < n && nom[i] != ' ') {
            positions.push_back(i);
            UniChar u = 0;
            const int32_t pris = UTFCharToUnicode(nom + i, &u, (int32_t)(n - i));
            // A byte that cannot be converted still advances by one, or the loop would not end.
            i += pris > 0 ? (size_t)pris : 1;
            caracteres.push_back(u);
        }
        const size_t fin = i;
        // Words that begin with a lower-case letter are left out.
        if (UnicodeCharMajuscule(caracteres[0]) != caracteres[0])
            continue;
        char exception[256];
        if (ChercheAbreviation(nom, (int32_t)debut, (int32_t)fin, exception)) {
            r += exception;
        } else if ((int)caracteres.size() > longueurMot) {
            size_t garde = longueurMot > 1 ? (size_t)(longueurMot - 1) : 0;
            // One vowel at the cut goes too: with longueurMot 4, "Trumpet" would keep "Tru", then
            // loses the u and gives "Tr.".
            if (longueurMot > 2 && garde > 0 && EstVoyelle(caracteres[garde - 1]))
                garde--;
            // positions turns the character count into a byte offset, so a multi-byte letter is
            // not split.
            r.append(nom + debut, (garde < positions.size() ? positions[garde] : fin) - debut);
            r += '.';
        } else {
            r.append(nom + debut, fin - debut);
        }
        if (fin < n)
            r += ' ';
    }
    Copie(sortie, 256, r.c_str());
}

void NommePorteeDefaut(PartitionHdl partition, PorteeHdl portee)
{
    if (!portee)
        return;
    Collection c = CollectionPortee(portee, false);
    // The presence of this item, whatever it holds, leaves both of the staff's names untouched.
    if (c && GetCollectionItem(c, kTagNomUtilisateur, 1, nullptr, nullptr) == noErr)
        return;
    char base[256];
    if (!LitTexteCollectionPortee(portee, kTagNomModele, base, sizeof base)) {
        Copie(base, sizeof base, NomPortee(portee).c_str());
        // A single trailing number goes: "Violin 2" gives "Violin".
        size_t l = strlen(base);
        // For "Violin 2", l is 8: the space and digit go, l becomes 6 and the n ends the loop.
        // Without this, staves numbered by an earlier run would no longer share a base. The test l
        // >= 3 leaves at least one character.
        while (l >= 3 && (isdigit((unsigned char)base[l - 1]) || base[l - 1] == ' ') && base[l - 2] == ' ') {
            base[l - 2] = 0;
            l -= 2;
        }
    }
    const int16_t instrument = (*portee)->indexInstrument;
    if (GetLangueInterface() == kLangueJaponais && strcasecmp(base, "Bass") == 0 && partition && instrument >= 0 &&
        instrument < (*partition)->nbInstruments && (*partition)->instruments &&
        (*partition)->instruments[instrument].alloue) {
        const uint16_t son = (uint16_t)(*partition)->instruments[instrument].numeroSon;
        // The base is changed before translation, so TraduitTexte receives a different text for
        // this bass; a sung staff keeps "Bass".
        if (son >= 3000 && son <= 3999 && !IsPorteeChantee(portee))
            Copie(base, sizeof base, "Bass(guitar)");
    }
    // A leading '*' stands for the instrument's sound name. When none is found, base becomes empty
    // and the staff keeps its current name below.
    if (base[0] == '*')
        Copie(base, sizeof base, NomSonInstrument(partition, instrument).c_str());
    if (base[0]) {
        char traduit[256];
        Copie(traduit, sizeof traduit, TraduitTexte(base));
        SetNomPortee(portee, traduit);
    }
    char abrege[256];
    AbregeNom(NomPortee(portee).c_str(), kLongueurMotAbrege, abrege);
    Copie((*portee)->nom2, sizeof (*portee)->nom2, abrege);
}

void NumeroteNomsPortees(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t n = (*partition)->nbPortees;
    for (int16_t i = 0; i < n; i++)
        NommePorteeDefaut(partition, GetPortee(partition, i));
    for (int16_t i = 0; i < n; i++) {
        // A copy, since DonneNom changes the names being compared. Violin, Violin, Viola become
        // Violin 1, Violin 2, Viola: both are renamed at i = 0, so at i = 1 the base "Violin 2" is
        // found once and passed over.
        const std::string base = NomPortee(GetPortee(partition, i));
        if (base.empty())
            continue;
        int compte = 0;
        for (int16_t j = 0; j < n; j++)
            compte += NomPortee(GetPortee(partition, j)) == base ? 1 : 0;
        if (compte <= 1)
            continue;
        int numero = 1;
        for (int16_t j = 0; j < n; j++) {
            PorteeHdl p = GetPortee(partition, j);
            if (NomPortee(p) != base)
                continue;
            char nom[300];
            snprintf(nom, sizeof nom, "%s %d", base.c_str(), numero++);
            nom[255] = 0;
            DonneNom(p, nom);
        }
    }
}

void NumeroteNomsGroupes(PartitionHdl partition)
{
    if (!partition)
        return;
    const int16_t n = GetNbGroupes((*partition)->groupesPortees);
    for (int16_t g = 0; g < n; g++) {
        GroupePortees *groupe = GetGroupePortees(partition, g);
        if (!groupe)
            continue;
        PorteeHdl premiere = GetPortee(partition, groupe->premiere);
        char base[256];
        if (!LitTexteCollectionPortee(premiere, kTagGroupeModele, base, sizeof base))
            Copie(base, sizeof base, groupe->nomLong);
        if (base[0] == '*' && premiere)
            Copie(base, sizeof base, NomSonInstrument(partition, (*premiere)->indexInstrument).c_str());
        char traduit[256];
        Copie(traduit, sizeof traduit, TraduitTexte(base));
        // Fetched again rather than kept across the calls above, so the pointer is right even if
        // the groups moved in memory.
        groupe = GetGroupePortees(partition, g);
        Copie(groupe->nomLong, sizeof groupe->nomLong, traduit);
        // A group without a short name stays without one.
        if (groupe->nomCourt[0]) {
            char abrege[256];
            AbregeNom(traduit, kLongueurMotAbrege, abrege);
            groupe = GetGroupePortees(partition, g);
            Copie(groupe->nomCourt, sizeof groupe->nomCourt, abrege);
        }
    }
    for (int16_t g = 0; g < n; g++) {
        const std::string nom = GetGroupePortees(partition, g)->nomLong;
        if (nom.empty())
            continue;
        int compte = 0;
        for (int16_t h = 0; h < n; h++)
            compte += nom == GetGroupePortees(partition, h)->nomLong ? 1 : 0;
        if (compte <= 1)
            continue;
        int numero = 1;
        for (int16_t h = 0; h < n; h++) {
            GroupePortees *autre = GetGroupePortees(partition, h);
            if (nom != autre->nomLong)
                continue;
            // A name too long to take its number keeps its text whole.
            char texte[300];
            // The number is used up even when the name cannot take it, so later groups keep their
            // place in the count.
            const int lg = snprintf(texte, sizeof texte, "%s %d", nom.c_str(), numero++);
            if (lg >= 0 && lg < (int)sizeof autre->nomLong)
                memcpy(autre->nomLong, texte, (size_t)lg + 1);
        }
    }
}
