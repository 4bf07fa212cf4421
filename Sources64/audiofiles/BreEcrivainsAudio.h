// The uncompressed writers of the audio export: WAV, AIFF and raw sample
// files, each a begin, a block and a finish operation called in that order
// by an export driver, through the current-file layer (the driver opens and
// closes the file). Blocks are interleaved samples in host order at the
// format's rate, size and channel count. Also the codec descriptor of WAV
// data and the conversion of any supported layout to 44100 Hz, 16 bits.
// Main thread; one export writes at a time.
#pragma once

#include "TeloTypes.h"

struct DocumentModele;

// What every writer is told about the data it receives.
struct FormatExportAudio {
    DocumentModele *document; // the rendered document, or null
    uint16_t stereo;       // channels - 1
    uint32_t masqueCanaux; // speaker mask of the output
    uint32_t sampleRate;   // packed (PackSampleRate)
    uint16_t bits;         // bits per sample
    uint32_t qualite;      // 0..4, compressed kinds only
    uint32_t octets;       // data bytes planned
};

#pragma pack(push, 1)
// The codec descriptor of a file's data.
struct DescripteurCodec {
    char version[4];        // "1.0"
    uint8_t reserve[36];
    uint16_t debitNominal;  // kbit/s
    uint16_t debitConstant; // kbit/s, 0 for variable
    uint32_t frequence;     // Hz
    uint16_t bits;
    uint32_t delaiDecodeur; // samples
    uint16_t canaux;
    uint8_t jointStereo;
    uint8_t zero;
};
#pragma pack(pop)
static_assert(sizeof(DescripteurCodec) == 58, "a codec descriptor is 58 bytes");

// WAV: the header of TeloCreateWavHdr for the format; the RIFF and data
// sizes are patched by the finish. A failed header write is reported here.
Boolean EcritEnteteWav(const FormatExportAudio *format);
Boolean EcritBlocWav(const FormatExportAudio *format, const void *donnees, int32_t octets);
Boolean TermineFichierWav(const FormatExportAudio *format, uint32_t octetsDonnees);
// Raw samples: the bytes as they are.
Boolean EcritBlocBrut(const FormatExportAudio *format, const void *donnees, int32_t octets);
// AIFF: 54-byte header, blocks converted in place to big-endian signed
// samples, sizes patched (and the data padded to an even length) at the end.
Boolean EcritEnteteAiff(const FormatExportAudio *format);
Boolean EcritBlocAiff(const FormatExportAudio *format, void *donnees, int32_t octets);
Boolean TermineFichierAiff(const FormatExportAudio *format, uint32_t octetsDonnees);
// The 80-bit extended float of a whole rate, as stored in AIFF.
void EncodeFrequenceAiff(uint32_t hz, uint8_t sortie[10]);

Boolean GetDescripteurWav(int16_t qualite, uint32_t frequence, int16_t bits, int16_t canaux, DescripteurCodec *d);

// The data at 44100 Hz, 16 bits, one or two channels: the input itself when
// it is already so (*sortie the byte count rounded down to even), else a
// new pointer block (tag 'sen1') the caller frees. Null when out of memory.
// The fractional output position is carried from one call to the next so
// that chunks join without a gap.
void *ConvertitEnFormatCD(const FormatExportAudio *format, const void *donnees, int32_t octets, int32_t *sortie);
// Forgets the carried fraction, for a new export.
void RazConversionFormatCD(void);
