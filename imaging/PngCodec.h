#pragma once
#include <stddef.h>

class ImageData;
class ByteBuffer;

// PNG files through libpng: palette and grey images (any bit depth, with or without alpha)
// read as 8-bit images, colour images as 24 bits; 16-bit samples keep their high byte,
// alpha is dropped. Writes 8-bit palette or 24-bit colour images.
class PngCodec
{
public:
    static bool IsPng(const unsigned char* data, size_t size);
    static int Decode(const unsigned char* data, size_t size, ImageData* out);
    // compressionLevel 0..9, or -1 for zlib's default.
    static int Encode(const ImageData& image, int compressionLevel, ByteBuffer* out);
};
