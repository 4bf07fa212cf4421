// The named marks' block of the native file.
#include "BreCodecMarques.h"
#include "BreMarquesNommees.h"

#include "BREPOBJ.h"
#include "BreFieldCodecs.h"
#include "BreFiles.h"
#include "BreLectureBornee.h"
#include "Memory.h"

namespace {

// Stores the named marks as a 16-bit count followed by records of one fixed field order, which the
// writer and the reader must keep identical. Reading first weighs the count against the bytes
// left, then grows a handle one kept record at a time. The caller gets either a handle holding at
// least one mark or null.
const OSType kTagMarques = TELO_FOURCC('c', 'i', 'b', 'l');

enum {
    kVersionNomsUTF8 = 2368, // older files hold Mac Roman names
    kReservesMarque = 15,
    // An empty name still takes one byte, so a record needs at least 1 + 2 + 1 + 15 = 19 bytes.
    kTailleMinMarqueFichier = 1 + 2 + 1 + kReservesMarque
};

int16_t Nb(Handle h) { return h ? (int16_t)(GetTailleHandle(h) / (Size)sizeof(MarqueNommee)) : 0; }

MarqueNommee *Marques(Handle h) { return h ? reinterpret_cast<MarqueNommee *>(*h) : nullptr; }

} // namespace


void EcritMarquesNommees(Handle marques)
{
    const int16_t n = Nb(marques);
    WriteShort(n);
    for (int16_t i = 0; i < n; i++) {
        MarqueNommee m = Marques(marques)[i];
        // Ends the copy's name, so that WriteString stops inside the field.
        m.nom[sizeof m.nom - 1] = 0;
        WriteString(m.nom);
        WriteShort(m.mesure);
        WriteBlock(&m.cachee, 1);
        WriteZeros(kReservesMarque);
    }
}

Handle LitMarquesNommees(int16_t nbMesures)
{
    const int32_t n = LitI16();
    if (n <= 0 || !NombreTientDansFichier(n, kTailleMinMarqueFichier))
        return nullptr;
    Handle h = NewHandleMemClear(0, kTagMarques);
    if (!h)
        return nullptr;
    int32_t gardees = 0;
    for (int32_t i = 0; i < n && !DonneesEpuisees(); i++) {
        MarqueNommee m = {};
        if (!ReadString(m.nom, sizeof m.nom))
            SignaleDonneesEpuisees();
        if (VersionLecture < kVersionNomsUTF8)
            MacRomanVersUTF8(m.nom, sizeof m.nom);
        m.mesure = (int16_t)LitI16();
        m.cachee = LitU8() ? 1 : 0;
        SauteOctets(kReservesMarque);
        // Tested after the whole record is consumed, so a rejected mark leaves the next one
        // aligned.
        if (DonneesEpuisees() || m.mesure < 0 || m.mesure >= nbMesures)
            continue;
        if (!AjouteEnregistrementHandle(h, gardees, &m, sizeof m))
            break;
        gardees++;
    }
    TermineEnregistrementsHandle(h, gardees, sizeof(MarqueNommee));
    // A block cut short also loses the marks already kept.
    if (DonneesEpuisees() || gardees == 0) {
        DisposeHandleMem(h);
        return nullptr;
    }
    return h;
}
