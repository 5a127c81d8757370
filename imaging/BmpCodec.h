#pragma once
#include <stddef.h>

class ImageData;
class ByteBuffer;

// Windows bitmap files: reads 1, 4, 8 (also RLE), 16, 24 and 32 bits (also bit fields),
// bottom-up and top-down; writes 8-bit palette or 24-bit bottom-up files.
class BmpCodec
{
public:
    static bool IsBmp(const unsigned char* data, size_t size);
    // Returns an ImagingStatus.
    static int Decode(const unsigned char* data, size_t size, ImageData* out);
    static int Encode(const ImageData& image, ByteBuffer* out);
};
