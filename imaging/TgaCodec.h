#pragma once
#include <stddef.h>

class ImageData;
class ByteBuffer;

// Targa files: reads colour-mapped, true-colour (15, 16, 24, 32 bits) and grey images,
// plain or run-length encoded, in any origin; writes uncompressed 8-bit colour-mapped or
// 24-bit true-colour images.
class TgaCodec
{
public:
    // Targa has no signature: this checks that the header is self-consistent.
    static bool IsTga(const unsigned char* data, size_t size);
    static int Decode(const unsigned char* data, size_t size, ImageData* out);
    static int Encode(const ImageData& image, ByteBuffer* out);
};
