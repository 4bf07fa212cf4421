// Voice presets: the keyword text of a sung staff's voice record
// ("DebutParamVoix" .. "FinParamVoix", with the voice's own fragment
// blocks), the preset files that carry it behind a "#MD5" line, the digest
// that identifies a voice, and the predefined voice of each singer
// instrument. Main thread only.
#pragma once

#include "TeloTypes.h"

struct ParamVoix;
struct Partition;
typedef Partition **PartitionHdl;
struct Portee;
typedef Portee **PorteeHdl;

// The fixed text that follows "#MD5 " in every preset file, before the 32
// hexadecimal digits of the voice's digest.
extern const char kMarqueMD5Preset[8];

// A new text handle (tag 'hndv') holding the record's block: every key, or
// only the own fragments; the icon only when asked. Null when memory is
// short. The handle is left as the current keyword stream.
Handle EcritParamVoix(ParamVoix *voix, uint8_t fragmentsSeuls, uint8_t avecIcone);
// Writes a preset file: "#MD5" line, then the block with its icon, through a
// fresh file renamed over the old one once every write succeeded. False,
// reported, when it could not be written; an existing file is then kept.
Boolean EcritFichierParamVoix(const char *nom, ParamVoix *voix);
// Read every block of the text or file into the record, which starts from
// the default voice (its former list is not freed: callers free it or give
// fresh records). Values are brought into the ranges the singer handles.
// The handle reader answers whether a block was found; the file reader
// false when the file cannot be opened (`nom`: a colon path below the
// current folder, a plain name in it, or an absolute path).
Boolean LitParamVoixHandle(Handle texte, ParamVoix *voix);
Boolean LitFichierParamVoix(const char *nom, ParamVoix *voix);
// The keyword callbacks that read one key of a block into the record given
// as context; the base one knows the keys of the table only.
Boolean LitCleParamVoix(const char *jeton, void *voix);
Boolean LitCleParamVoixBase(const char *jeton, void *voix);
// MD5 digests of the written text (four words that print with "%08x" as the
// usual hexadecimal form): without icon, with it, or of the fragments only.
// The character after the first "Protege " does not count.
void DigestParamVoix(ParamVoix *voix, uint32_t digest[4]);
void DigestParamVoixIcone(ParamVoix *voix, uint32_t digest[4]);
void DigestFragmentsParamVoix(ParamVoix *voix, uint32_t digest[4]);
void DigestTexteProtege(Handle texte, uint32_t digest[4]);
void EffaceDigestParamVoix(ParamVoix *voix);
// The first other sung staff of the score whose voice has that stored
// digest; null when none.
PorteeHdl ChercheVoixIdentique(PartitionHdl partition, PorteeHdl saufPortee, const uint32_t digest[4]);
// True when the voice has own fragments and one of them is spectral.
Boolean ParamVoixAFragmentsSpectraux(const ParamVoix *voix);
// The file of a singer instrument's predefined voice ("Classical/Tenor.prv"
// for 5230); null for another instrument.
const char *GetFichierVoixPredefinie(int32_t instrument);
// Loads the predefined voice of the staff's singer instrument into the
// staff's record and marks its singing stale; other instruments: nothing.
void DoChargePredefVoix(PartitionHdl partition, PorteeHdl portee);
// The default voice of a sung staff: the predefined voice of its singer
// instrument, else a copy of the default voice. True when the staff then
// has a record.
Boolean ChargeVoixDefaut(PartitionHdl partition, PorteeHdl portee);
