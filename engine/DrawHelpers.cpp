/*
 * Draws text, bitmaps, lines and shapes through GDI, with small scope classes doing the clean-up.
 * A drawing function creates its objects, selects them through ScopedSelection and draws; on
 * leaving, destructors run in reverse order of declaration. That order matters: a selection must
 * be declared after the object and the context it uses, so that the old object is back before
 * either is deleted. The outline functions share DrawHollowRect, and the filled shapes share
 * SolidShapeTools.
 */
#include "engine/DrawHelpers.h"

#include <stdlib.h>

namespace
{
// Owns one GDI object and deletes it when it goes.
class OwnedGdiObject
{
public:
    explicit OwnedGdiObject(HGDIOBJ object) : m_hObject(object) {}
    ~OwnedGdiObject()
    {
        if (m_hObject != nullptr)
            DeleteObject(m_hObject);
    }
    HGDIOBJ Get() const { return m_hObject; }

private:
    HGDIOBJ m_hObject;
    // A copy would delete the same handle a second time.
    OwnedGdiObject(const OwnedGdiObject&) = delete;
    OwnedGdiObject& operator=(const OwnedGdiObject&) = delete;
};

// Selects an object into a context for the length of a scope.
class ScopedSelection
{
public:
    // A null object selects nothing and leaves m_hPrevious null, so the destructor then has
    // nothing to put back.
    ScopedSelection(HDC dc, HGDIOBJ object) : m_hDC(dc), m_hPrevious(nullptr)
    {
        if (object != nullptr)
            m_hPrevious = SelectObject(dc, object);
    }
    ~ScopedSelection()
    {
        if (m_hPrevious != nullptr)
            SelectObject(m_hDC, m_hPrevious);
    }

private:
    HDC m_hDC;
    HGDIOBJ m_hPrevious;
    ScopedSelection(const ScopedSelection&) = delete;
    ScopedSelection& operator=(const ScopedSelection&) = delete;
};

// A memory context compatible with another one, deleted with the scope.
class MemoryContext
{
public:
    explicit MemoryContext(HDC dc) : m_hDC(CreateCompatibleDC(dc)) {}
    ~MemoryContext()
    {
        if (m_hDC != nullptr)
            DeleteDC(m_hDC);
    }
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
    MemoryContext(const MemoryContext&) = delete;
    MemoryContext& operator=(const MemoryContext&) = delete;
};

// Pen and brush of one colour selected together: shapes filled and outlined alike.
class SolidShapeTools
{
public:
    // The initialisers run in member order: both objects exist before they are selected. If either
    // creation failed, Ready is false and the callers draw nothing.
    SolidShapeTools(HDC dc, COLORREF colour)
        : m_Pen(CreatePen(PS_SOLID, 1, colour)), m_Brush(CreateSolidBrush(colour)),
          m_PenSelection(dc, m_Pen.Get()), m_BrushSelection(dc, m_Brush.Get())
    {
    }
    bool Ready() const { return m_Pen.Get() != nullptr && m_Brush.Get() != nullptr; }

private:
    OwnedGdiObject m_Pen;
    OwnedGdiObject m_Brush;
    // Declared after the pen and brush so that these are destroyed first; GDI does not delete a
    // pen or brush that is still selected into a context.
    ScopedSelection m_PenSelection;
    ScopedSelection m_BrushSelection;
};

// Takes over the pen, which is deleted on every path, so callers can pass the result of CreatePen
// directly. A null pen draws nothing.
void DrawHollowRect(HDC dc, HPEN pen, int left, int top, int right, int bottom)
{
    OwnedGdiObject ownedPen(pen);
    if (pen == nullptr)
        return;
    ScopedSelection penSelection(dc, pen);
    // The null brush leaves the interior untouched. It is a stock object, so it gets no owner to
    // delete it.
    ScopedSelection brushSelection(dc, GetStockObject(NULL_BRUSH));
    Rectangle(dc, left, top, right, bottom);
}
}

void DrawTextWithFont(bool draw, HDC dc, COLORREF colour, int x, int y, const char* text,
                      const LOGFONTA* font, RECT* out)
{
    // With no text or no font this 100 by 100 square at (x, y) is what the caller gets back;
    // otherwise the measurement replaces its size.
    RECT rect = { x, y, x + 100, y + 100 };
    if (text != nullptr && font != nullptr)
    {
        OwnedGdiObject hFont(CreateFontIndirectA(font));
        ScopedSelection fontSelection(dc, hFont.Get());
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        const COLORREF oldColour = SetTextColor(dc, colour);
        // DT_CALCRECT only measures: it adjusts the rectangle to the text and draws nothing. The
        // font must already be selected.
        DrawTextA(dc, text, -1, &rect, DT_CALCRECT | DT_NOCLIP);
        // lfHeight may be negative, which asks for a character height instead of a cell height,
        // hence abs. For -20 the rectangle grows by 10 when italic and by 2 otherwise.
        const int height = abs(font->lfHeight);
        rect.right += font->lfItalic ? height / 2 : height / 10;
        if (draw)
            DrawTextA(dc, text, -1, &rect, DT_NOCLIP);
        SetTextColor(dc, oldColour);
        SetBkMode(dc, oldMode);
    }
    if (out != nullptr)
        *out = rect;
}

void DrawBitmap(HDC dc, int x, int y, HBITMAP bitmap)
{
    BITMAP info;
    // GetObjectA also supplies the size for the copy; it returns 0 when the handle is not a usable
    // bitmap.
    if (bitmap == nullptr || GetObjectA(bitmap, sizeof(info), &info) == 0)
        return;
    MemoryContext source(dc);
    if (source.Get() == nullptr)
        return;
    ScopedSelection selection(source.Get(), bitmap);
    BitBlt(dc, x, y, info.bmWidth, info.bmHeight, source.Get(), 0, 0, SRCCOPY);
}

void DrawTransparentBitmap(HDC dc, HBITMAP bitmap, int width, int height, int x, int y,
                           COLORREF transparent)
{
    if (bitmap == nullptr || width <= 0 || height <= 0)
        return;
    // One context for each bitmap, because a memory context holds a single bitmap at a time.
    MemoryContext image(dc), mask(dc), inverse(dc), result(dc), picture(dc);
    if (!image.Get() || !mask.Get() || !inverse.Get() || !result.Get() || !picture.Get())
        return;
    // One plane and one bit per pixel: the masks are monochrome, while the two work bitmaps below
    // take the colour format of dc.
    OwnedGdiObject maskBitmap(CreateBitmap(width, height, 1, 1, nullptr));
    OwnedGdiObject inverseBitmap(CreateBitmap(width, height, 1, 1, nullptr));
    OwnedGdiObject resultBitmap(CreateCompatibleBitmap(dc, width, height));
    OwnedGdiObject pictureBitmap(CreateCompatibleBitmap(dc, width, height));
    if (!maskBitmap.Get() || !inverseBitmap.Get() || !resultBitmap.Get() || !pictureBitmap.Get())
        return;
    ScopedSelection imageSelection(image.Get(), bitmap);
    ScopedSelection maskSelection(mask.Get(), maskBitmap.Get());
    ScopedSelection inverseSelection(inverse.Get(), inverseBitmap.Get());
    ScopedSelection resultSelection(result.Get(), resultBitmap.Get());
    ScopedSelection pictureSelection(picture.Get(), pictureBitmap.Get());

    // Mask: white where the image has the transparent colour.
    const COLORREF oldBk = SetBkColor(image.Get(), transparent);
    // Copying colour to monochrome turns pixels equal to the source context's background colour
    // into 1 and all others into 0, so the background colour has to be set before this copy.
    BitBlt(mask.Get(), 0, 0, width, height, image.Get(), 0, 0, SRCCOPY);
    SetBkColor(image.Get(), oldBk);
    // The inverse is 1 where the image is to show.
    BitBlt(inverse.Get(), 0, 0, width, height, mask.Get(), 0, 0, NOTSRCCOPY);

    // Monochrome sources expand to white (1) and black (0) in the colour contexts.
    SetBkColor(result.Get(), RGB(255, 255, 255));
    SetTextColor(result.Get(), RGB(0, 0, 0));
    SetBkColor(picture.Get(), RGB(255, 255, 255));
    SetTextColor(picture.Get(), RGB(0, 0, 0));

    // The picture is composed off screen, starting from what dc already shows. The AND with the
    // mask keeps that background at transparent pixels and blackens the places the image will
    // fill.
    BitBlt(result.Get(), 0, 0, width, height, dc, x, y, SRCCOPY);
    BitBlt(result.Get(), 0, 0, width, height, mask.Get(), 0, 0, SRCAND);
    // The opposite cut: the image keeps its opaque pixels and becomes black where it is
    // transparent.
    BitBlt(picture.Get(), 0, 0, width, height, image.Get(), 0, 0, SRCCOPY);
    BitBlt(picture.Get(), 0, 0, width, height, inverse.Get(), 0, 0, SRCAND);
    // At each pixel one side is now black, so OR merges them unchanged: a transparent pixel gives
    // background OR 0, an opaque one 0 OR image.
    BitBlt(result.Get(), 0, 0, width, height, picture.Get(), 0, 0, SRCPAINT);
    // The destination is written just once, with the finished result, so no intermediate step
    // shows.
    BitBlt(dc, x, y, width, height, result.Get(), 0, 0, SRCCOPY);
}

void DrawLine(HDC dc, COLORREF colour, int penWidth, int x0, int y0, int x1, int y1)
{
    OwnedGdiObject pen(CreatePen(PS_SOLID, penWidth, colour));
    if (pen.Get() == nullptr)
        return;
    ScopedSelection selection(dc, pen.Get());
    MoveToEx(dc, x0, y0, nullptr);
    LineTo(dc, x1, y1);
}

void DrawDottedFrame(HDC dc, int penWidth, int left, int top, int right, int bottom)
{
    DrawHollowRect(dc, CreatePen(PS_DOT, penWidth, RGB(0, 0, 0)), left, top, right, bottom);
}

void DrawOutlineRect(HDC dc, COLORREF colour, int penWidth, int left, int top, int right, int bottom)
{
    DrawHollowRect(dc, CreatePen(PS_SOLID, penWidth, colour), left, top, right, bottom);
}

void FillColorRect(HDC dc, COLORREF colour, int x, int y, int width, int height)
{
    SolidShapeTools tools(dc, colour);
    // Rectangle leaves out the right and bottom edges, so x = 10 with width 5 covers columns 10 to
    // 14, outline included.
    if (tools.Ready())
        Rectangle(dc, x, y, x + width, y + height);
}

void FillEllipseInRect(HDC dc, COLORREF colour, const RECT& rect)
{
    SolidShapeTools tools(dc, colour);
    if (tools.Ready())
        Ellipse(dc, rect.left, rect.top, rect.right, rect.bottom);
}

void FillEllipse(HDC dc, COLORREF colour, int x, int y, int width, int height)
{
    RECT rect = { x, y, x + width, y + height };
    FillEllipseInRect(dc, colour, rect);
}

void FillPolygon(HDC dc, COLORREF colour, int count, const POINT* points)
{
    if (points == nullptr || count < 2)
        return;
    SolidShapeTools tools(dc, colour);
    // Polygon closes the figure itself, so the first point need not be repeated at the end.
    if (tools.Ready())
        Polygon(dc, points, count);
}
