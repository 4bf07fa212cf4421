// The mixers' channel settings (see BreMixageComplet.h).
#include "BreMixageComplet.h"

#include "BreAccesPortee.h"
#include "BreDocument.h"
#include "BreMixMaitre.h"
#include "BrePalettes.h"
#include "BREPOBJ.h"
#include "BrePlayKit.h"
#include "PaletteJoueProvisoire.h"
#include "Portees.h"
#include "SINSTRUM.h"
#include "ServicesLectureProvisoire.h"
#include "TypesPortees.h"

#include <cmath>

namespace {

int16_t Borne(int32_t v) { return (int16_t)(v < 0 ? 0 : (v > 127 ? 127 : v)); }

// The staff's slot in its score's instrument table, null for none.
Instrument *InstrumentMixage(PorteeHdl portee)
{
    if (!portee)
        return nullptr;
    PartitionHdl partition = (*portee)->partition;
    const int16_t i = (*portee)->indexInstrument;
    if (!partition || !(*partition)->instruments || i < 0 || i >= (*partition)->nbInstruments)
        return nullptr;
    return &(*partition)->instruments[i];
}

int16_t *ValeurPortee(PorteeHdl portee, int16_t genre)
{
    Portee *p = *portee;
    return &p->mixagePortee[genre == kMixagePan ? 0 : (genre == kMixageFader ? 1 : 2)];
}

// The values are stored as 16-bit; a slot written by an older file may
// hold anything, read as signed.
int16_t LitInstrument(const Instrument *ins, int16_t genre)
{
    switch (genre) {
    case kMixagePan:
        return ins->panFixe ? Borne((int16_t)ins->pan) : 64;
    case kMixageFader:
        return Borne((int16_t)ins->extra);
    default:
        return ins->volumeFixe ? Borne((int16_t)ins->volume) : 127;
    }
}

void EcritInstrument(Instrument *ins, int16_t genre, int16_t valeur)
{
    switch (genre) {
    case kMixagePan:
        ins->panFixe = 1;
        ins->pan = (uint16_t)valeur;
        break;
    case kMixageFader:
        ins->extraFixe = 1;
        ins->extra = (uint16_t)valeur;
        break;
    default:
        ins->volumeFixe = 1;
        ins->volume = (uint16_t)valeur;
        break;
    }
}

} // namespace

Boolean EstPorteeMixageAutonome(PorteeHdl portee)
{
    if (!portee)
        return false;
    return (*portee)->type == kPortePisteAudio || ((*portee)->chantee && EstChantActif());
}

Boolean EstPorteeAttacheeMixage(PorteeHdl t, PorteeHdl maitre)
{
    if (!t || !maitre || t == maitre)
        return false;
    const uint32_t d = (*t)->dependance;
    const Boolean attachee = d == 6 || d == 8 || (d == 4 && (*t)->exclusionMixage == 1);
    return attachee && (*t)->porteeReference == (*maitre)->index;
}

int16_t LitValeurMixage(PorteeHdl portee, int16_t genre)
{
    const int16_t defaut = genre == kMixagePan ? 64 : (genre == kMixageFader ? 0 : 127);
    if (!portee)
        return defaut;
    if (EstPorteeMixageAutonome(portee))
        return Borne(*ValeurPortee(portee, genre));
    const Instrument *ins = InstrumentMixage(portee);
    return ins ? LitInstrument(ins, genre) : defaut;
}

int16_t GetVolumeMixage(PorteeHdl portee) { return LitValeurMixage(portee, kMixageVolume); }
int16_t GetPanoramiqueMixage(PorteeHdl portee) { return LitValeurMixage(portee, kMixagePan); }
int16_t GetFaderMixage(PorteeHdl portee) { return LitValeurMixage(portee, kMixageFader); }

void SetValeurMixagePortee(PartitionHdl partition, PorteeHdl portee, int16_t genre, int16_t valeur, Boolean redessine)
{
    if (!portee)
        return;
    if (EstPorteeMixageAutonome(portee))
        *ValeurPortee(portee, genre) = valeur;
    if (!partition)
        partition = (*portee)->partition;
    // The staff and the staves that follow it, each instrument written
    // once even when several of them share it.
    if (partition) {
        const int16_t n = (*partition)->nbPortees;
        for (int16_t i = 0; i < n; i++) {
            PorteeHdl t = GetPortee(partition, i);
            if (t != portee && !EstPorteeAttacheeMixage(t, portee))
                continue;
            if (Instrument *ins = InstrumentMixage(t))
                EcritInstrument(ins, genre, valeur);
        }
    } else if (Instrument *ins = InstrumentMixage(portee)) {
        EcritInstrument(ins, genre, valeur);
    }
    if (redessine)
        MetAJourVolumeMixage(partition, portee, genre, valeur);
}

void SetVolumeMaitreMixage(SDoc *doc, int16_t genre, int16_t valeur)
{
    if (!doc)
        return;
    SetVolumeSortieDocument(doc, valeur);
    AppliqueVolumePostTraitement(doc);
    MetAJourVolumeMixage(doc->partitionCourante, nullptr, genre, valeur);
}

void AppliqueVolumePostTraitement(SDoc *doc)
{
    if (!doc || doc != GetDocumentJoue())
        return;
    static ReglagesPostTraitement sPost;
    const ReglagesPostTraitement *r = GetPostTraitementJoue();
    if (r)
        sPost = *r;
    else
        InitPostTraitement(&sPost);
    sPost.Volume = GetVolumeSortieDocument(doc);
    FixePostTraitementJoue(&sPost);
}

void MetAJourVolumeMixage(PartitionHdl, PorteeHdl, int16_t, int16_t)
{
    // The full mixer window draws its knobs from the records when it opens;
    // until it is open there is nothing on screen to follow the change.
}

Boolean EstMixageCompletAnime(void)
{
    const DescripteurPalette *p = GetPaletteParId(kPaletteMixageComplete);
    return p && p->ouverte && GetDocumentJoue() != nullptr;
}

int16_t FamilleNumeroSon(int32_t numeroSon)
{
    static const int16_t kFamilles[16] = {2, 7, 2, 1, 0, 5, 5, 3, 4, 4, 2, 5, 5, 7, 7, 6};
    if (numeroSon >= 20000)
        return 8;
    int32_t c = numeroSon < 0 ? 0 : numeroSon / 800;
    if (c > 15)
        c = 15;
    return kFamilles[c];
}

int16_t FamilleSon(PorteeHdl portee)
{
    if (!portee)
        return 8;
    if ((*portee)->type == kPorteeRythme)
        return 8;
    if ((*portee)->fluxPiste != 0)
        return 9;
    const Instrument *ins = InstrumentMixage(portee);
    return FamilleNumeroSon(ins ? ins->numeroSon : 0);
}

int16_t ValeurBoutonMixage(const Rect *bouton, Point souris, int16_t zoneMorte, int16_t *dernierQuart)
{
    const double cx = (bouton->left + bouton->right) / 2.0, cy = (bouton->top + bouton->bottom) / 2.0;
    const double a = std::atan2(cy - souris.v, souris.h - cx);
    double d = 270.0 - a * 57.324840764331206;
    if (d >= 360.0)
        d -= 360.0;
    int16_t q = (int16_t)(d * 0.011111111);
    if (q < 0)
        q = 0;
    if (q > 3)
        q = 3;
    if (dernierQuart) {
        if (*dernierQuart == 0 && q > 1)
            return 0;
        if (*dernierQuart == 3 && q < 2)
            return 127;
        *dernierQuart = q;
    }
    double brut = std::trunc((d - zoneMorte / 2.0) * 10000.0 / (360 - zoneMorte));
    if (brut < 0)
        brut = 0;
    if (brut > 10000)
        brut = 10000;
    return Borne((int32_t)std::floor(brut * 0.012799));
}
