#pragma once
// Pixel fills for the tests of the 24-bit images.

namespace testsupport
{
// Every pixel of a 24-bit image (anything with m_nWidth, m_nHeight and GetPixelAddress, as
// CDib24 and CPicture) set to blue b, green g and red r.
template <class Image>
void FillSolid(Image& image, unsigned char b, unsigned char g, unsigned char r)
{
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x)
        {
            unsigned char* p = image.GetPixelAddress(x, y);
            p[0] = b;
            p[1] = g;
            p[2] = r;
        }
}
} // namespace testsupport
