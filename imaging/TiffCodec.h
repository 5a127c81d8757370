#pragma once
#include <stddef.h>

class ImageData;
class ByteBuffer;

// TIFF files: reads the first image of a file strip by strip, a few rows at a time whatever
// the strips' size, uncompressed or compressed with PackBits, LZW or Deflate (with or
// without the horizontal predictor), as grey (1 to 16 bits), palette (1 to 8 bits) or RGB (8
// or 16 bits per sample, extra samples ignored), chunky or planar. Writes uncompressed 8-bit
// palette or 24-bit RGB files.
class TiffCodec
{
public:
    static bool IsTiff(const unsigned char* data, size_t size);
    static int Decode(const unsigned char* data, size_t size, ImageData* out);
    static int Encode(const ImageData& image, ByteBuffer* out);

    // The strip decompressors, exposed for tests. Each writes at most capacity bytes and
    // returns the count written, or -1 for a damaged stream.
    static long UnpackBits(const unsigned char* src, size_t size, unsigned char* dst, size_t capacity);
    static long DecodeLzw(const unsigned char* src, size_t size, unsigned char* dst, size_t capacity);
    static long Inflate(const unsigned char* src, size_t size, unsigned char* dst, size_t capacity);
};
