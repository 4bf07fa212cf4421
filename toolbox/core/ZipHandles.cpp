// Thin routines over zlib. A compressed handle is a bare zlib stream, so its
// uncompressed size is only known once inflated. The inflate loops hand out
// each piece as it comes, so their working buffer bounds memory, not output.
#include "ZipHandles.h"

#include <stdio.h>
#include <string.h>
#include <sys/stat.h>
#include <zlib.h>

#include "Memory.h"
#include "Paths.h"
#include "WinterSysConsole.h"

namespace {

// Compresses a block in one deflate call and inflates in pieces through a single loop. InflateLoop
// hands each filled buffer to a PieceWriter, which either writes to a FILE or forwards to the
// caller's sink; the handle form supplies a sink that appends to a growing handle. Gzip files
// bypass that loop and use zlib's own gz reader. Except for the gzip copy, which has its own
// codes, the routines with an integer result return a zlib status or one of the codes below.
const OSType kTagData = TELO_FOURCC('d', 'a', 't', 'a');
const OSType kTagBuffer = TELO_FOURCC('z', 'b', 'u', 'f');

// These four lie below zlib's own errors, which run from -1 to -6, so a caller can tell the two
// sets apart.
const int32_t kErrShortWrite = -13;
const int32_t kErrOpenSource = -10;
const int32_t kErrCreateDest = -11;
const int32_t kErrNoMemory = -12;
const int32_t kFileBufferSize = 102400;
const int32_t kGunzipPiece = 204800;
// The vector inflater's buffer is 20 × the source, capped: output goes out
// piece by piece, so a smaller buffer only means more pieces.
const uint64_t kMaxVectorBuffer = 16u << 20;

// Returning false stops the inflation. The bytes are valid during the call alone, since the next
// piece reuses the buffer.
typedef bool (*PieceWriter)(void *context, const Bytef *bytes, uInt count);

// The inflate loop shared by every form: sync-flush until the stream ends
// or inflate stops making progress; a writer that fails gives kErrShortWrite.
int32_t InflateLoop(const void *source, uInt sourceLength, Bytef *buffer, uInt bufferSize,
                    PieceWriter write, void *context, uLong *totalOut)
{
    z_stream zs;
    // Zeroed allocator fields make zlib use its default allocator, and inflateInit needs them set
    // beforehand.
    memset(&zs, 0, sizeof zs);
    int err = inflateInit(&zs);
    if (err != Z_OK)
        return err;
    zs.next_in = (Bytef *)source;
    zs.avail_in = sourceLength;
    for (;;) {
        // The whole buffer is offered again on each pass: 250000 bytes through a 102400-byte
        // buffer come out as 102400, 102400 and 45200.
        zs.next_out = buffer;
        zs.avail_out = bufferSize;
        int r = inflate(&zs, Z_SYNC_FLUSH);
        uInt produced = bufferSize - zs.avail_out;
        // Written before the status is looked at, because the call that returns Z_STREAM_END or an
        // error may also have produced bytes.
        if (produced > 0 && !write(context, buffer, produced)) {
            inflateEnd(&zs);
            return kErrShortWrite;
        }
        // Z_OK means progress was made. Truncated input ends the loop too: once nothing more can
        // be read or written, inflate returns Z_BUF_ERROR.
        if (r == Z_OK)
            continue;
        if (totalOut)
            *totalOut = zs.total_out;
        // inflateEnd turns the end of the stream into Z_OK, so success is 0. Input bytes after the
        // end are ignored.
        if (r == Z_STREAM_END)
            return inflateEnd(&zs);
        inflateEnd(&zs);
        return r;
    }
}

bool WriteToStream(void *context, const Bytef *bytes, uInt count)
{
    return fwrite(bytes, 1, count, (FILE *)context) == count;
}

struct SinkForward {
    TeloZipSinkProc sink;
    void *context;
};

bool WriteToSink(void *context, const Bytef *bytes, uInt count)
{
    // A sink returns nothing, so it cannot stop the loop; one that can fail has to record that in
    // its own context, as HandleSink does.
    SinkForward *f = (SinkForward *)context;
    f->sink(f->context, bytes, count);
    return true;
}

struct HandleSink {
    Handle h;
    bool failed;
};

void AppendToHandle(void *context, const void *bytes, uint32_t count)
{
    HandleSink *s = (HandleSink *)context;
    // After one failed append the later pieces are dropped, so the handle never holds data with a
    // gap in it.
    if (!s->failed && !TeloAppendPtrToHandle(bytes, s->h, (Size)count))
        s->failed = true;
}

} // namespace

extern "C" {

int32_t TeloZipCompress(void *dest, uint32_t *destLength, const void *source, uint32_t sourceLength)
{
    z_stream zs;
    memset(&zs, 0, sizeof zs);
    int err = deflateInit(&zs, Z_DEFAULT_COMPRESSION);
    if (err != Z_OK)
        return err;
    zs.next_in = (Bytef *)source;
    zs.avail_in = sourceLength;
    zs.next_out = (Bytef *)dest;
    zs.avail_out = *destLength;
    err = deflate(&zs, Z_FINISH);
    // The whole input is given at once and must finish in this one call. Z_OK here means the
    // output space ran out, so it is turned into an error, and *destLength keeps its old value.
    if (err != Z_STREAM_END) {
        deflateEnd(&zs);
        return err == Z_OK ? Z_BUF_ERROR : err;
    }
    *destLength = (uint32_t)zs.total_out;
    return deflateEnd(&zs);
}

Handle TeloZipHandleAndFree(Handle h)
{
    if (!h)
        return nullptr;
    uint32_t size = (uint32_t)GetTailleHandle(h);
    uLong bound = compressBound(size);  // room for even incompressible data
    if (bound > INT32_MAX)
        return nullptr;
    Handle out = NewHandleMem((Size)bound, kTagData);
    if (!out)
        return nullptr;
    uint32_t length = (uint32_t)bound;
    int32_t err = TeloZipCompress(*out, &length, *h, size);
    if (err != Z_OK) {
        SystemDependantLogConsole("TeloZipHandleAndFree :  error %d", err);
        DisposeHandleMem(out);
        return nullptr;  // the source stays the caller's: nothing is lost
    }
    RetailleHandle(out, (Size)length);
    if (GetTailleHandle(out) != (Size)length) {
        DisposeHandleMem(out);
        return nullptr;  // a handle with stale bytes after the stream is no result
    }
    DisposeHandleMem(h);
    return out;
}

Handle TeloUnZipHandleAndFree(Handle h)
{
    if (!h)
        return nullptr;
    // The handle starts empty because the inflated size is unknown. The preset error covers a
    // failed allocation.
    HandleSink sink = {NewHandleMem(0, kTagData), false};
    int32_t err = Z_MEM_ERROR;
    if (sink.h) {
        err = ZDecompressOnVector(AppendToHandle, &sink, *h, (uint32_t)GetTailleHandle(h));
        // Inflation can succeed while an append failed, so the flag must be checked as well.
        if (err == Z_OK && sink.failed)
            err = Z_MEM_ERROR;
    }
    DisposeHandleMem(h);
    if (err != Z_OK) {
        printf("ZipDecodeHandle err %d\n", err);
        if (sink.h)
            DisposeHandleMem(sink.h);
        return nullptr;
    }
    return sink.h;
}

int32_t ZDecompressOnVector(TeloZipSinkProc sink, void *context, const void *source,
                            uint64_t sourceLength)
{
    // zlib counts the input in 32 bits.
    if (sourceLength > 0xFFFFFFFFu)
        return Z_BUF_ERROR;
    if (!sink)
        return Z_STREAM_ERROR;
    // 1000 source bytes get a 20000-byte buffer, while 1 MiB would ask for 20 MiB and is capped at
    // 16. An empty source still gets one byte, so that inflate runs and reports Z_BUF_ERROR.
    uint64_t size = sourceLength * 20;
    if (size > kMaxVectorBuffer)
        size = kMaxVectorBuffer;
    if (size == 0)
        size = 1;
    Ptr buffer = NewPtrMem((Size)size, kTagBuffer);
    if (!buffer)
        return Z_MEM_ERROR;
    SinkForward forward = {sink, context};
    int32_t err = InflateLoop(source, (uInt)sourceLength, (Bytef *)buffer, (uInt)size, WriteToSink,
                              &forward, nullptr);
    DisposePtrMem(buffer);
    return err;
}

int32_t TeloInflateToStream(FILE *out, void *buffer, uint32_t *bufferSize, const void *source,
                            uint32_t sourceLength)
{
    // *bufferSize is the buffer's capacity on entry and is replaced by the output total on return;
    // that total is 0 after a failed write.
    if (!out || !buffer || !bufferSize || *bufferSize == 0)
        return Z_STREAM_ERROR;
    uLong total = 0;
    int32_t err = InflateLoop(source, sourceLength, (Bytef *)buffer, *bufferSize, WriteToStream,
                              out, &total);
    *bufferSize = (uint32_t)total;  // bytes written to the stream
    return err;
}

int32_t TeloInflateFileToFile(const char *sourcePath, const char *destPath, int32_t offset)
{
    // A source named in another case is found as the toolbox finds any file.
    FILE *in = sourcePath ? Telofopen(sourcePath, "rb") : nullptr;
    if (!in)
        return kErrOpenSource;
    struct stat st;
    if (fstat(fileno(in), &st) != 0 || st.st_size > 0xFFFFFFFFll) {
        fclose(in);
        return kErrOpenSource;
    }
    // Offset 100 in a 1000-byte file leaves 900 bytes to inflate; a negative offset, or one at or
    // past the end, leaves 0.
    int64_t length = offset >= 0 && offset < st.st_size ? st.st_size - offset : 0;
    Ptr data = NewPtrMem((Size)(length > 0 ? length : 1), kTagBuffer);
    if (!data || length > INT32_MAX) {
        if (data)
            DisposePtrMem(data);
        fclose(in);
        return kErrNoMemory;
    }
    // Reading one item of the full length makes the read all or nothing.
    if (length > 0 && (fseeko(in, offset, SEEK_SET) != 0 || fread(data, (size_t)length, 1, in) != 1))
        length = 0;  // unreadable: inflate then reports the missing input
    fclose(in);

    // The source is already in memory and closed, so truncating the destination here does no harm
    // even when both paths name one file.
    FILE *out = destPath ? fopen(destPath, "wb") : nullptr;
    if (!out) {
        DisposePtrMem(data);
        return kErrCreateDest;
    }
    Ptr buffer = NewPtrMem(kFileBufferSize, kTagBuffer);
    if (!buffer) {
        DisposePtrMem(data);
        fclose(out);
        return kErrNoMemory;
    }
    int32_t err = InflateLoop(data, (uInt)length, (Bytef *)buffer, kFileBufferSize, WriteToStream,
                              out, nullptr);
    DisposePtrMem(buffer);
    DisposePtrMem(data);
    // Buffered bytes may reach the disk only at the close, so a full disk can first show here. An
    // earlier error is kept.
    if (fclose(out) != 0 && err == Z_OK)
        err = kErrShortWrite;
    return err;
}

int32_t TeloGunzipFileToStream(const char *gzipPath, FILE *out)
{
    // Past this test the stream belongs to this function, which closes it on success and failure
    // alike. It returns 0, -1 for an open, memory or read failure, -2 for a write failure and -3
    // for a bad end of the gzip data.
    if (!out)
        return -1;
    gzFile gz = gzipPath ? gzopen(gzipPath, "rb") : nullptr;
    Ptr buffer = gz ? NewPtrMem(kGunzipPiece, kTagBuffer) : nullptr;
    if (!buffer) {
        if (gz)
            gzclose(gz);
        fclose(out);
        return -1;
    }
    int32_t result = 0;
    for (;;) {
        // gzread passes a file without a gzip header through unchanged.
        int n = gzread(gz, buffer, kGunzipPiece);
        if (n < 0) {
            result = -1;
            break;
        }
        if (n == 0)
            break;
        if (fwrite(buffer, 1, (size_t)n, out) != (size_t)n) {
            result = -2;
            break;
        }
    }
    DisposePtrMem(buffer);
    // gzclose reports a gzip stream that broke off in the middle, which the reads alone may not
    // show.
    if (gzclose(gz) != Z_OK && result == 0)
        result = -3;
    if (fclose(out) != 0 && result == 0)
        result = -2;
    return result;
}

} // extern "C"
