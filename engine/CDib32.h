#pragma once
#include "engine/CDibSection.h"

// A 32-bit picture (blue, green, red, alpha) in a DIB section with its own memory context:
// the overlay canvas. Rows are stored bottom-up; accessors count y from the top. When the
// section cannot be made the program's out-of-memory message is shown and the object stays
// without bits; every routine here then does nothing.
class CDib32 : public CDibSection
{
public:
    CDib32(int width, int height);
    virtual ~CDib32();

    BYTE* GetPixelAddress(int x, int y) const
    {
        return m_pBits + (m_nHeight - 1 - y) * m_nStride + 4 * x;
    }

    void Fill(COLORREF colour);

private:
    CDib32(const CDib32&) = delete;
    CDib32& operator=(const CDib32&) = delete;
};
