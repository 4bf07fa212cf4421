// zlib over handles, memory blocks and files: one-shot compression, the
// compressed form of a handle (a bare zlib stream, RFC 1950), inflation into
// a sink, a stream or a file, and gzip files copied into a stream.
#pragma once

#include <stdio.h>

#include "TeloTypes.h"

extern "C" {

typedef void (*TeloZipSinkProc)(void *context, const void *bytes, uint32_t count);

// Returns 0 and the compressed length in *destLength, or a zlib status.
int32_t TeloZipCompress(void *dest, uint32_t *destLength, const void *source, uint32_t sourceLength);
// Compress/inflate a handle's content into a new handle ('data'). The source
// is consumed on success; on failure the zip form hands it back untouched
// (null result, source still the caller's) while the unzip form frees it.
Handle TeloZipHandleAndFree(Handle h);
Handle TeloUnZipHandleAndFree(Handle h);

int32_t ZDecompressOnVector(TeloZipSinkProc sink, void *context, const void *source,
                            uint64_t sourceLength);
int32_t TeloInflateToStream(FILE *out, void *buffer, uint32_t *bufferSize, const void *source,
                            uint32_t sourceLength);
int32_t TeloInflateFileToFile(const char *sourcePath, const char *destPath, int32_t offset);
int32_t TeloGunzipFileToStream(const char *gzipPath, FILE *out);

} // extern "C"
