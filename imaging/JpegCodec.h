#pragma once
#include <stddef.h>

class ImageData;
class ByteBuffer;

// JPEG files through libjpeg: baseline and progressive; grey files read as 8-bit grey
// images, colour (and CMYK) files as 24 bits. Writes 24-bit colour files.
class JpegCodec
{
public:
    static bool IsJpeg(const unsigned char* data, size_t size);
    static int Decode(const unsigned char* data, size_t size, ImageData* out);
    // quality 1..100 as libjpeg counts it.
    static int Encode(const ImageData& image, int quality, ByteBuffer* out);
};
