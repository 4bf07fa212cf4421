// The scale list's entries: read from the scale files the file list's
// filter accepts, appended to one handle that lives until the list is
// freed. A row keeps its entry's index in the first two bytes of its
// spare field.
#include "BreListeGammes.h"

#include "BreFiles.h"
#include "BreMicrotonal.h"
#include "Memory.h"

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

const OSType kTagEntrees = TELO_FOURCC('e', 'l', 't', 'r');
Handle sEntrees;

// The longest prefix of texte that fits n bytes and does not end inside a
// UTF-8 sequence.
size_t CoupeUTF8(const char *texte, size_t n)
{
    const size_t l = strlen(texte);
    if (l <= n)
        return l;
    while (n > 0 && ((uint8_t)texte[n] & 0xC0) == 0x80)
        n--;
    return n;
}

} // namespace

void LitNomFichierGamme(const char *nomFichier, int16_t *cleTri, char *nom, size_t taille)
{
    char base[256] = "", extension[256] = "";
    if (nomFichier && strlen(nomFichier) < sizeof base)
        SepareNomExtension(nomFichier, base, extension);
    const double nombre = strtod(base, nullptr);
    if (cleTri)
        *cleTri = (int16_t)(1000.0 - nombre);
    const char *p = base;
    while (isdigit((unsigned char)*p))
        p++;
    if (*p == '-')
        p++;
    if (nom && taille > 0) {
        const size_t n = CoupeUTF8(p, taille - 1);
        memcpy(nom, p, n);
        nom[n] = 0;
    }
}

Boolean ChargeGammeMicrotonale(const char *nomFichier, EntreeListeFichiers *ligne, char *nomAffiche)
{
    if (!nomFichier || !ligne)
        return false;
    memset(ligne, 0, sizeof *ligne);
    EntreeListeGammes e;
    memset(&e, 0, sizeof e);
    int16_t cle = 0;
    LitNomFichierGamme(nomFichier, &cle, e.nomAffiche, sizeof e.nomAffiche);
    ligne->ordre = cle;
    if (nomAffiche) {
        const size_t n = CoupeUTF8(e.nomAffiche, kTailleNomAffiche - 1);
        memcpy(nomAffiche, e.nomAffiche, n);
        nomAffiche[n] = 0;
    }
    LitFichierGammeMicrotonale(nomFichier, &e.tonalite);
    for (int d = 0; d < 7; d++)
        if (e.tonalite.alterations[d] == kEtatDegreMicrotonal)
            return false;
    // The key's name field holds 63 bytes and its terminator.
    LitNomFichierGamme(nomFichier, nullptr, e.tonalite.nom, sizeof e.tonalite.nom);
    if (!sEntrees && !(sEntrees = NewHandleMemClear(0, kTagEntrees)))
        return false;
    const int16_t index = GetNbEntreesGammes();
    if (PtrAndHandMem(&e, sEntrees, sizeof e) != noErr)
        return false;
    memcpy(ligne->reserve, &index, sizeof index);
    return true;
}

Boolean FiltreFichierGammeMicrotonale(const char *nomFichier, EntreeListeFichiers *ligne, char *nomAffiche)
{
    return nomFichier && HasExtension(nomFichier, "mtd") && ChargeGammeMicrotonale(nomFichier, ligne, nomAffiche);
}

int16_t GetIndexEntreeGamme(const EntreeListeFichiers *ligne)
{
    if (!ligne)
        return -1;
    int16_t index = -1;
    memcpy(&index, ligne->reserve, sizeof index);
    return index >= 0 && index < GetNbEntreesGammes() ? index : (int16_t)-1;
}

int16_t GetNbEntreesGammes(void)
{
    return sEntrees ? (int16_t)(GetTailleHandle(sEntrees) / (Size)sizeof(EntreeListeGammes)) : (int16_t)0;
}

Boolean GetEntreeGamme(int16_t index, EntreeListeGammes *entree)
{
    if (!entree || index < 0 || index >= GetNbEntreesGammes())
        return false;
    *entree = ((const EntreeListeGammes *)*sEntrees)[index];
    return true;
}

void DisposeListeGammes(void)
{
    if (sEntrees)
        DisposeHandleMem(sEntrees);
    sEntrees = nullptr;
}
