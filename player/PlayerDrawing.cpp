/*
 * Small GDI helpers that copy or stretch a bitmap through a temporary memory context, fill a
 * rectangle given by its corners, and report lack of memory.
 */
#include "player/PlayerDrawing.h"

#include "engine/DrawHelpers.h"
#include "framework/CUiSeam.h"

namespace
{
// A memory context holding the bitmap for one copy; the bitmap is selected out and the
// context deleted at the end of the scope.
class BitmapSource
{
public:
    // With a null dc or bitmap no context is made, and the callers skip the copy.
    BitmapSource(HDC dc, HBITMAP bitmap)
        : m_hDC(dc && bitmap ? CreateCompatibleDC(dc) : NULL), m_hOld(m_hDC ? SelectObject(m_hDC, bitmap) : NULL)
    {
    }
    ~BitmapSource()
    {
        if (!m_hDC)
            return;
        // The bitmap must be released from the context before another one can select it.
        SelectObject(m_hDC, m_hOld);
        DeleteDC(m_hDC);
    }
    HDC Get() const { return m_hDC; }

private:
    // Not defined, because a copy would delete the same context twice.
    BitmapSource(const BitmapSource&);
    BitmapSource& operator=(const BitmapSource&);

    // Must stay declared before m_hOld, whose initialiser uses it.
    HDC m_hDC;
    HGDIOBJ m_hOld;
};
} // namespace

void DrawBitmapPart(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap)
{
    BitmapSource source(dc, bitmap);
    if (source.Get())
        BitBlt(dc, x, y, cx, cy, source.Get(), 0, 0, SRCCOPY);
}

void StretchBitmapPart(HDC dc, int x, int y, int cx, int cy, HBITMAP bitmap, int sourceCx, int sourceCy)
{
    BitmapSource source(dc, bitmap);
    if (source.Get())
        StretchBlt(dc, x, y, cx, cy, source.Get(), 0, 0, sourceCx, sourceCy, SRCCOPY);
}

void FillColorRectCorners(HDC dc, COLORREF colour, int left, int top, int right, int bottom)
{
    FillColorRect(dc, colour, left, top, right - left, bottom - top);
}

void ShowOutOfMemoryMessage()
{
    UiMessageBox(NULL, "Unable to permorme the operation", "Out of memory", MB_ICONEXCLAMATION);
}
