#pragma once
#include <stddef.h>

class ImageData;
class ByteBuffer;

// GIF files: reads the first image of a GIF87a or GIF89a file (interlaced or not, local or
// global colour table) onto its logical screen; writes an 8-bit image as a single-image
// GIF89a file with the image's palette as global colour table.
class GifCodec
{
public:
    static bool IsGif(const unsigned char* data, size_t size);
    static int Decode(const unsigned char* data, size_t size, ImageData* out);
    // image must be 8 bits per pixel.
    static int Encode(const ImageData& image, ByteBuffer* out);
};
