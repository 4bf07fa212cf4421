// Bit streams over interchangeable byte sources (a FILE*, a growing Handle, a
// fixed memory block, or a caller's own operations), read and written most
// significant bit first, and the MLAP lossless codec for 16-bit sample data
// built on them. The codec keeps its error flag and checksum in module state:
// one compression or decompression runs at a time (main thread).
#pragma once

#include "TeloTypes.h"

#include <stdio.h>

struct FluxBits;

typedef int32_t (*FluxLitOctet)(FluxBits *flux);                  // 0..255, negative at the end or on error
typedef Boolean (*FluxEcritOctet)(uint8_t octet, FluxBits *flux);
typedef Boolean (*FluxLitBloc)(void *tampon, uint32_t n, FluxBits *flux);
typedef Boolean (*FluxEcritBloc)(const void *tampon, uint32_t n, FluxBits *flux);
typedef void (*FluxSeek)(FluxBits *flux, uint32_t offset);
typedef uint32_t (*FluxGetSize)(FluxBits *flux);
typedef void (*FluxClose)(FluxBits *flux);

// One stream; allocated zeroed with tag 'pksf', owned by its creator.
struct FluxBits {
    void *source;      // FILE*, Handle, first byte of a block, or a caller's context
    uint32_t position; // byte offset of the next byte read or written
    uint32_t taille;   // size of a memory block source; 0 for the other kinds
    uint8_t ecriture;  // 1 when written, 0 when read
    uint8_t masque;    // bit used next; writing: 128 = current byte empty; reading: 0 = fetch a byte
    uint8_t octet;     // writing: bits collected; reading: last byte fetched
    FluxLitOctet ReadByte;
    FluxEcritOctet WriteByte;
    FluxLitBloc ReadBlock;
    FluxEcritBloc WriteBlock;
    FluxSeek Seek;
    FluxGetSize GetSize;
    FluxClose Close;
};

FluxBits *NewFluxBits(void *source, uint32_t taille, FluxLitOctet lit, FluxEcritOctet ecrit, FluxLitBloc litBloc,
                      FluxEcritBloc ecritBloc, FluxSeek seek, FluxGetSize getSize, FluxClose close, uint32_t debut,
                      Boolean ecriture);
FluxBits *NewFluxBitsFichier(FILE *fichier, uint32_t debut, Boolean ecriture);
// Writing grows the handle in steps of 4096 bytes; disposing trims it to the
// last byte written. Reading past its end gives -1.
FluxBits *NewFluxBitsHandle(Handle h, uint32_t debut, Boolean ecriture);
// Neither reads nor writes go past the `taille` bytes of the block: reads
// there give -1 (false for blocks), writes fail.
FluxBits *NewFluxBitsMemoire(void *bloc, uint32_t taille, uint32_t debut, Boolean ecriture);
// Runs Close, then frees the record; a pending partial byte is not written.
void DisposeFluxBits(FluxBits *flux);
void SeekFluxBits(FluxBits *flux, uint32_t offset);
// Writes a pending partial byte, then empties the bit state.
void ViderBitsFluxBits(FluxBits *flux);
void RazBitsFluxBits(FluxBits *flux);
uint32_t LitOctetFluxBits(FluxBits *flux);

// Reads n bytes through the input's ReadBlock and writes the MLAP stream
// byte-aligned at the output's position; true when no read or write failed.
Boolean CompresseMLAP(FluxBits *entree, uint32_t n, FluxBits *sortie);
// Decodes an MLAP stream, handing each block to the output's WriteBlock.
// False for a bad magic, version, zero total length, a header whose block
// length or order this reader does not take, a failed read or write, or a
// checksum that differs (the blocks were written all the same).
Boolean DecompresseMLAP(FluxBits *entree, FluxBits *sortie);
