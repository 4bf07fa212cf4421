// Harmonica definition files and editor. A file is read into a copy that
// replaces the caller's definition only when the whole file was read, so a
// refused or cut file changes nothing.
#include "DefHarmonica.h"

#include "BreRapports.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "Memory.h"

#include <cstdio>
#include <cstring>

// Loads and saves a harmonica definition as a sequence of 16-bit numbers, a name and single bytes.
// Both functions work on a whole file held in a memory handle, opened as the current stream for
// ReadCar, WriteCar and the like. They must list the fields in the same order, since nothing in
// the data names them.
static const char kFormatInvalide[] = "Invalid file format.";

// Failure is sticky: `ok` is cleared on a negative result and not set again here, so a run of
// calls can be checked once at the end. The byte stored on failure does no harm, because the
// caller then drops its copy.
static Boolean LitOctet(int8_t *octet, Boolean *ok)
{
    const int c = ReadCar();
    if (c < 0)
        *ok = false;
    *octet = (int8_t)c;
    return *ok;
}

Boolean LitFichierHarmonica(const char *fichier, DefHarmonica *def)
{
    if (!fichier || !def)
        return false;
    Handle donnees = ChargeFichierHandle(fichier);
    if (!donnees)
        return false;
    if (!OpenHandleFileRead(donnees)) {
        DisposeHandleMem(donnees);
        return false;
    }
    // Starting from the caller's record keeps the fields the file does not carry, such as
    // reglageBends.
    DefHarmonica d = *def;
    // Six bytes are the three 16-bit numbers read first: the version and two that are skipped.
    Boolean ok = GetTailleHandle(donnees) >= 6;
    const int32_t version = ok ? ReadShort() : 0;
    if (ok && version > kVersionFichierHarmonica) {
        ok = false;
    } else if (ok) {
        ReadShort();
        ReadShort();
        char nom[sizeof d.nom];
        ok = ReadString(nom, sizeof nom);
        memcpy(d.nom, nom, sizeof nom);
        const Boolean avecBends = version == kVersionFichierHarmonica;
        int8_t o = 0;
        LitOctet(&o, &ok);
        // The cast undoes the sign: a byte of 200 is held as -56 in `o` and becomes 200 again.
        d.chromatique = (uint8_t)o;
        if (avecBends) {
            LitOctet(&o, &ok);
            d.bends = (uint8_t)o;
        }
        LitOctet(&o, &ok);
        d.nbTrous = (uint8_t)o;
        LitOctet(&o, &ok);
        d.reglageTrous = (uint8_t)o;
        for (int t = 0; t < kNbTrousHarmonica && ok; t++) {
            LitOctet(&d.souffle[t], &ok);
            LitOctet(&d.aspire[t], &ok);
            LitOctet(&d.coulisseSouffle[t], &ok);
            LitOctet(&d.coulisseAspire[t], &ok);
            // A hole takes 9 bytes in version 258, 4 pitches and 5 bends, and only 4 in older
            // ones.
            if (avecBends)
                for (int b = 0; b < kNbBends; b++)
                    LitOctet(&d.bend[b][t], &ok);
        }
    }
    CloseHandleFileRead();
    DisposeHandleMem(donnees);
    if (!ok) {
        RapportIncoherence("%s", kFormatInvalide);
        return false;
    }
    *def = d;
    return true;
}

Boolean EcritFichierHarmonica(const char *fichier, const DefHarmonica *def)
{
    if (!fichier || !def)
        return false;
    Handle h = NewHandleMem(0, TELO_FOURCC('h', 'a', 'r', 'm'));
    if (!h)
        return false;
    if (!OpenHandleFileWrite(h)) {
        DisposeHandleMem(h);
        return false;
    }
    char nom[sizeof def->nom];
    memcpy(nom, def->nom, sizeof nom);
    // The terminator is forced on a copy, as the caller's record is const and may have all 32
    // bytes filled.
    nom[sizeof nom - 1] = 0;
    Boolean ok = WriteShort(kVersionFichierHarmonica);
    ok = WriteShort(0) && ok;
    ok = WriteShort(0) && ok;
    ok = WriteString(nom) && ok;
    ok = WriteCar(def->chromatique & 0xFF) && ok;
    ok = WriteCar(def->bends) && ok;
    ok = WriteCar(def->nbTrous & 0xFF) && ok;
    ok = WriteCar(def->reglageTrous & 0xFF) && ok;
    for (int t = 0; t < kNbTrousHarmonica; t++) {
        ok = WriteCar((uint8_t)def->souffle[t]) && ok;
        ok = WriteCar((uint8_t)def->aspire[t]) && ok;
        ok = WriteCar((uint8_t)def->coulisseSouffle[t]) && ok;
        ok = WriteCar((uint8_t)def->coulisseAspire[t]) && ok;
        for (int b = 0; b < kNbBends; b++)
            ok = WriteCar((uint8_t)def->bend[b][t]) && ok;
    }
    // The stream's error state is taken before the close, and the file is saved only if the writes
    // all succeeded.
    ok = !GetFileError() && ok;
    CloseHandleFileWrite();
    ok = ok && SauveHandleFichier(fichier, h);
    DisposeHandleMem(h);
    return ok;
}
