// Device context wrapper: one-to-one with the GDI calls on an HDC. A CDC
// made with CreateDC/CreateCompatibleDC deletes its context; an attached
// one deletes it too unless detached; FromHandle wrappers are temporary.
// SelectObject returns the previously selected object as a (temporary)
// wrapper, to be selected back before the context goes away.
#pragma once
#include "framework/AfxDefs.h"
#include "framework/CObject.h"
#include "framework/CPoint.h"
#include "framework/CSize.h"
#include "framework/CRect.h"
#include "framework/CString.h"
#include "framework/CGdiObject.h"
#include "framework/CPen.h"
#include "framework/CBrush.h"
#include "framework/CFont.h"
#include "framework/CBitmap.h"
#include "framework/CRgn.h"
#include "framework/CPalette.h"

// Wraps a GDI context handle so that drawing code works with framework objects instead of raw
// handles. A context comes in through Attach, directly or by way of the create calls, and leaves
// through Detach or DeleteDC; the methods in between forward to GDI and keep no drawing state of
// their own. The output handle and the attribute handle are set and cleared together, so what is
// set through one can be read back through the other. Object selection mostly runs through one
// protected helper that turns the previous handle into a wrapper. Callers select their tools,
// draw, select the old tools back and only then let the context go.
class CWnd;

class CDC : public CObject
{
    DECLARE_DYNAMIC(CDC)
public:
    // Starts with no context: a create call, Attach or a direct handle assignment has to come
    // before drawing. The temporary wrappers start this way too and have both handles filled in
    // afterwards.
    CDC() : m_hDC(NULL), m_hAttribDC(NULL), m_bPrinting(FALSE) {}
    // Runs DeleteDC, so a handle still held here is deleted. Code that only borrows a context must
    // call Detach first; the temporary map does the same by clearing both handles before it
    // deletes a wrapper.
    ~CDC();

    HDC m_hDC;          // output context
    // Most attribute getters and the coordinate conversions read this handle, while drawing and
    // the setters use m_hDC. Attach, Detach and the temporary wrappers keep the two equal; code
    // that made them differ would read back settings from another context than the one it changed.
    HDC m_hAttribDC;    // context queried for attributes (the same here)
    // Nothing in this class changes the flag after construction: StartDoc, EndDoc and Detach leave
    // it as it is, so the owner must also clear it.
    BOOL m_bPrinting;   // set by the owner while the context prints

    operator HDC() const { return this == NULL ? NULL : m_hDC; }
    HDC GetSafeHdc() const { return this == NULL ? NULL : m_hDC; }
    BOOL IsPrinting() const { return m_bPrinting; }
    // Asks the system which window the output context belongs to. Memory and printer contexts have
    // no window behind them.
    CWnd* GetWindow() const;

    // Looks the handle up in the process's temporary map and returns NULL for a NULL handle. The
    // wrapper does not own the context, and the pointer should not be stored, because
    // DeleteTempMap discards such wrappers.
    static CDC* PASCAL FromHandle(HDC hDC);
    static void PASCAL DeleteTempMap();
    // A shared 50% grey checker brush for drag outlines (released at exit).
    static CBrush* PASCAL GetHalftoneBrush();

    // Takes over hDC for both handles after deleting the context held so far. A NULL hDC returns
    // FALSE before anything is deleted, so the old context stays. Do not pass the handle already
    // held, since it would be deleted before being stored again.
    BOOL Attach(HDC hDC);
    // Gives the handle to the caller, who must then delete or release it. Both members become
    // NULL, so the destructor has nothing left to delete.
    HDC Detach();
    // Feeds the new handle straight into Attach. When the system cannot make the context it
    // returns NULL, so the result is FALSE and any context held before is kept.
    BOOL CreateDC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
        { return Attach(::CreateDCA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData)); }
    // An information context answers queries such as GetDeviceCaps without being able to draw. It
    // is kept and deleted like any other context.
    BOOL CreateIC(LPCSTR lpszDriverName, LPCSTR lpszDeviceName, LPCSTR lpszOutput, const void* lpInitData)
        { return Attach(::CreateICA(lpszDriverName, lpszDeviceName, lpszOutput, (const DEVMODEA*)lpInitData)); }
    // Compatible with pDC, or with the screen when pDC is NULL.
    BOOL CreateCompatibleDC(CDC* pDC) { return Attach(::CreateCompatibleDC(pDC->GetSafeHdc())); }
    // Detaches before deleting, so the object never keeps a dead handle and a second call just
    // returns FALSE. A context obtained with ::GetDC or ::BeginPaint must be given back with its
    // matching call instead, so detach it first.
    BOOL DeleteDC();

    int SaveDC() { return ::SaveDC(m_hDC); }
    // A positive number is a value returned by SaveDC; a negative one counts back from the latest
    // save, so -1 restores the most recent state. States saved after the restored one are dropped
    // as well.
    BOOL RestoreDC(int nSavedDC) { return ::RestoreDC(m_hDC, nSavedDC); }
    int GetDeviceCaps(int nIndex) const { return ::GetDeviceCaps(m_hAttribDC, nIndex); }

    // Selection; each returns the previous object, NULL on failure.
    CPen* SelectObject(CPen* pPen) { return (CPen*)SelectGdiObject(pPen->GetSafeHandle()); }
    CBrush* SelectObject(CBrush* pBrush) { return (CBrush*)SelectGdiObject(pBrush->GetSafeHandle()); }
    CFont* SelectObject(CFont* pFont) { return (CFont*)SelectGdiObject(pFont->GetSafeHandle()); }
    CBitmap* SelectObject(CBitmap* pBitmap) { return (CBitmap*)SelectGdiObject(pBitmap->GetSafeHandle()); }
    // Not for regions: GDI answers a region selection with a small number for the region kind,
    // which SelectGdiObject would take for a handle and wrap. Use the CRgn overload for those.
    CGdiObject* SelectObject(CGdiObject* pObject) { return SelectGdiObject(pObject->GetSafeHandle()); }
    // Regions are copied into the context: the result is the region kind.
    int SelectObject(CRgn* pRgn) { return (int)(INT_PTR)::SelectObject(m_hDC, pRgn->GetSafeHandle()); }
    // Works on raw handles, with neither the NULL test nor the wrapper of the pointer overloads.
    HGDIOBJ SelectObject(HGDIOBJ hObject) { return ::SelectObject(m_hDC, hObject); }
    CGdiObject* SelectStockObject(int nIndex) { return SelectGdiObject(::GetStockObject(nIndex)); }
    // Palettes need their own GDI call and cannot go through SelectGdiObject. The selection takes
    // effect on the device only once RealizePalette is called.
    CPalette* SelectPalette(CPalette* pPalette, BOOL bForceBackground)
        { return CPalette::FromHandle(::SelectPalette(m_hDC, (HPALETTE)pPalette->GetSafeHandle(), bForceBackground)); }
    UINT RealizePalette() { return ::RealizePalette(m_hDC); }
    CPen* GetCurrentPen() const { return CPen::FromHandle((HPEN)::GetCurrentObject(m_hDC, OBJ_PEN)); }
    CBrush* GetCurrentBrush() const { return CBrush::FromHandle((HBRUSH)::GetCurrentObject(m_hDC, OBJ_BRUSH)); }
    CFont* GetCurrentFont() const { return CFont::FromHandle((HFONT)::GetCurrentObject(m_hDC, OBJ_FONT)); }
    CBitmap* GetCurrentBitmap() const { return CBitmap::FromHandle((HBITMAP)::GetCurrentObject(m_hDC, OBJ_BITMAP)); }
    CPalette* GetCurrentPalette() const { return CPalette::FromHandle((HPALETTE)::GetCurrentObject(m_hDC, OBJ_PAL)); }

    // Attributes.
    COLORREF GetBkColor() const { return ::GetBkColor(m_hAttribDC); }
    COLORREF SetBkColor(COLORREF crColor) { return ::SetBkColor(m_hDC, crColor); }
    int GetBkMode() const { return ::GetBkMode(m_hAttribDC); }
    int SetBkMode(int nBkMode) { return ::SetBkMode(m_hDC, nBkMode); }
    COLORREF GetTextColor() const { return ::GetTextColor(m_hAttribDC); }
    COLORREF SetTextColor(COLORREF crColor) { return ::SetTextColor(m_hDC, crColor); }
    int GetROP2() const { return ::GetROP2(m_hAttribDC); }
    int SetROP2(int nDrawMode) { return ::SetROP2(m_hDC, nDrawMode); }
    int GetStretchBltMode() const { return ::GetStretchBltMode(m_hAttribDC); }
    // After choosing HALFTONE, set the brush origin again with SetBrushOrg, or the brush pattern
    // may be misaligned.
    int SetStretchBltMode(int nStretchMode) { return ::SetStretchBltMode(m_hDC, nStretchMode); }
    int GetPolyFillMode() const { return ::GetPolyFillMode(m_hAttribDC); }
    int SetPolyFillMode(int nPolyFillMode) { return ::SetPolyFillMode(m_hDC, nPolyFillMode); }
    UINT GetTextAlign() const { return ::GetTextAlign(m_hAttribDC); }
    // With TA_UPDATECP set, the text calls start at the current position and ignore the x and y
    // passed to them.
    UINT SetTextAlign(UINT nFlags) { return ::SetTextAlign(m_hDC, nFlags); }
    int SetTextCharacterExtra(int nCharExtra) { return ::SetTextCharacterExtra(m_hDC, nCharExtra); }
    COLORREF GetNearestColor(COLORREF crColor) const { return ::GetNearestColor(m_hAttribDC, crColor); }
    CPoint GetBrushOrg() const { POINT pt; ::GetBrushOrgEx(m_hDC, &pt); return pt; }
    // The origin applies to the next brush selected, so call this before SelectObject when a
    // pattern has to line up with its surroundings. Returns the previous origin.
    CPoint SetBrushOrg(int x, int y) { POINT pt; ::SetBrushOrgEx(m_hDC, x, y, &pt); return pt; }
    CPoint SetBrushOrg(POINT point) { return SetBrushOrg(point.x, point.y); }

    // Mapping.
    int GetMapMode() const { return ::GetMapMode(m_hAttribDC); }
    int SetMapMode(int nMapMode) { return ::SetMapMode(m_hDC, nMapMode); }
    CPoint GetViewportOrg() const { POINT pt; ::GetViewportOrgEx(m_hAttribDC, &pt); return pt; }
    CPoint SetViewportOrg(int x, int y) { POINT pt; ::SetViewportOrgEx(m_hDC, x, y, &pt); return pt; }
    CPoint SetViewportOrg(POINT point) { return SetViewportOrg(point.x, point.y); }
    CPoint OffsetViewportOrg(int nWidth, int nHeight)
        { POINT pt; ::OffsetViewportOrgEx(m_hDC, nWidth, nHeight, &pt); return pt; }
    CSize GetViewportExt() const { SIZE size; ::GetViewportExtEx(m_hAttribDC, &size); return size; }
    // The extents count only in the MM_ISOTROPIC and MM_ANISOTROPIC modes; the other map modes
    // ignore them. In MM_ISOTROPIC set the window extent first, because GDI adjusts the viewport
    // extent to keep both axes at the same scale.
    CSize SetViewportExt(int cx, int cy) { SIZE size; ::SetViewportExtEx(m_hDC, cx, cy, &size); return size; }
    CSize SetViewportExt(SIZE size) { return SetViewportExt(size.cx, size.cy); }
    CPoint GetWindowOrg() const { POINT pt; ::GetWindowOrgEx(m_hAttribDC, &pt); return pt; }
    CPoint SetWindowOrg(int x, int y) { POINT pt; ::SetWindowOrgEx(m_hDC, x, y, &pt); return pt; }
    CPoint SetWindowOrg(POINT point) { return SetWindowOrg(point.x, point.y); }
    CPoint OffsetWindowOrg(int nWidth, int nHeight)
        { POINT pt; ::OffsetWindowOrgEx(m_hDC, nWidth, nHeight, &pt); return pt; }
    CSize GetWindowExt() const { SIZE size; ::GetWindowExtEx(m_hAttribDC, &size); return size; }
    CSize SetWindowExt(int cx, int cy) { SIZE size; ::SetWindowExtEx(m_hDC, cx, cy, &size); return size; }
    CSize SetWindowExt(SIZE size) { return SetWindowExt(size.cx, size.cy); }
    void DPtoLP(LPPOINT lpPoints, int nCount = 1) const { ::DPtoLP(m_hAttribDC, lpPoints, nCount); }
    // A RECT is laid out as two points, left-top and right-bottom, so both corners convert in one
    // call. In a map mode whose y axis points up the result has top greater than bottom: at one
    // unit per pixel, top 10 and bottom 50 become -10 and -50. Normalize such a rectangle before
    // testing it for emptiness or intersecting it.
    void DPtoLP(LPRECT lpRect) const { ::DPtoLP(m_hAttribDC, (LPPOINT)lpRect, 2); }
    void LPtoDP(LPPOINT lpPoints, int nCount = 1) const { ::LPtoDP(m_hAttribDC, lpPoints, nCount); }
    void LPtoDP(LPRECT lpRect) const { ::LPtoDP(m_hAttribDC, (LPPOINT)lpRect, 2); }

    // Clipping.
    int GetClipBox(LPRECT lpRect) const { return ::GetClipBox(m_hDC, lpRect); }
    // pRgn NULL removes the clipping region.
    int SelectClipRgn(CRgn* pRgn) { return ::SelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
    // Combines pRgn with the present clipping by a RGN_ mode; only RGN_COPY accepts a missing
    // region. Clip regions are in device units, unlike the rectangles given to IntersectClipRect
    // and ExcludeClipRect, which are logical. GDI copies the region, so the caller may delete it
    // afterwards.
    int SelectClipRgn(CRgn* pRgn, int nMode) { return ::ExtSelectClipRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), nMode); }
    int IntersectClipRect(int x1, int y1, int x2, int y2) { return ::IntersectClipRect(m_hDC, x1, y1, x2, y2); }
    int IntersectClipRect(LPCRECT lpRect)
        { return ::IntersectClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int ExcludeClipRect(int x1, int y1, int x2, int y2) { return ::ExcludeClipRect(m_hDC, x1, y1, x2, y2); }
    int ExcludeClipRect(LPCRECT lpRect)
        { return ::ExcludeClipRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    int OffsetClipRgn(int x, int y) { return ::OffsetClipRgn(m_hDC, x, y); }
    BOOL PtVisible(int x, int y) const { return ::PtVisible(m_hDC, x, y); }
    BOOL PtVisible(POINT point) const { return ::PtVisible(m_hDC, point.x, point.y); }
    BOOL RectVisible(LPCRECT lpRect) const { return ::RectVisible(m_hDC, lpRect); }

    // Lines and shapes.
    CPoint GetCurrentPosition() const { POINT pt; ::GetCurrentPositionEx(m_hAttribDC, &pt); return pt; }
    // Returns the position before the move. LineTo starts from the position set here and leaves
    // out its own end pixel.
    CPoint MoveTo(int x, int y) { POINT pt; ::MoveToEx(m_hDC, x, y, &pt); return pt; }
    CPoint MoveTo(POINT point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y) { return ::LineTo(m_hDC, x, y); }
    BOOL LineTo(POINT point) { return ::LineTo(m_hDC, point.x, point.y); }
    BOOL Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
        { return ::Arc(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    BOOL Polyline(const POINT* lpPoints, int nCount) { return ::Polyline(m_hDC, lpPoints, nCount); }
    // lpPolyPoints holds the number of points of each line and nCount the number of lines. Counts
    // of 3 and 2 use five points from lpPoints, in order.
    BOOL PolyPolyline(const POINT* lpPoints, const DWORD* lpPolyPoints, int nCount)
        { return ::PolyPolyline(m_hDC, lpPoints, lpPolyPoints, (DWORD)nCount); }
    // nCount must be one more than a multiple of three: a start point, then two control points and
    // an end point for each curve. Two joined curves take 7 points.
    BOOL PolyBezier(const POINT* lpPoints, int nCount) { return ::PolyBezier(m_hDC, lpPoints, (DWORD)nCount); }
    BOOL Rectangle(int x1, int y1, int x2, int y2) { return ::Rectangle(m_hDC, x1, y1, x2, y2); }
    BOOL Rectangle(LPCRECT lpRect) { return ::Rectangle(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL RoundRect(int x1, int y1, int x2, int y2, int x3, int y3) { return ::RoundRect(m_hDC, x1, y1, x2, y2, x3, y3); }
    BOOL RoundRect(LPCRECT lpRect, POINT point)
        { return ::RoundRect(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom, point.x, point.y); }
    BOOL Ellipse(int x1, int y1, int x2, int y2) { return ::Ellipse(m_hDC, x1, y1, x2, y2); }
    BOOL Ellipse(LPCRECT lpRect) { return ::Ellipse(m_hDC, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom); }
    BOOL Pie(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
        { return ::Pie(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    BOOL Chord(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
        { return ::Chord(m_hDC, x1, y1, x2, y2, x3, y3, x4, y4); }
    BOOL Polygon(const POINT* lpPoints, int nCount) { return ::Polygon(m_hDC, lpPoints, nCount); }
    BOOL PolyPolygon(const POINT* lpPoints, const INT* lpPolyCounts, int nCount)
        { return ::PolyPolygon(m_hDC, lpPoints, lpPolyCounts, nCount); }

    // Filling.
    void FillRect(LPCRECT lpRect, CBrush* pBrush) { ::FillRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
    void FrameRect(LPCRECT lpRect, CBrush* pBrush) { ::FrameRect(m_hDC, lpRect, (HBRUSH)pBrush->GetSafeHandle()); }
    void InvertRect(LPCRECT lpRect) { ::InvertRect(m_hDC, lpRect); }
    // Drawn by inversion, so a second call with the same rectangle removes the focus frame.
    void DrawFocusRect(LPCRECT lpRect) { ::DrawFocusRect(m_hDC, lpRect); }
    BOOL FillRgn(CRgn* pRgn, CBrush* pBrush)
        { return ::FillRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle()); }
    BOOL FrameRgn(CRgn* pRgn, CBrush* pBrush, int nWidth, int nHeight)
        { return ::FrameRgn(m_hDC, (HRGN)pRgn->GetSafeHandle(), (HBRUSH)pBrush->GetSafeHandle(), nWidth, nHeight); }
    BOOL InvertRgn(CRgn* pRgn) { return ::InvertRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
    BOOL PaintRgn(CRgn* pRgn) { return ::PaintRgn(m_hDC, (HRGN)pRgn->GetSafeHandle()); }
    BOOL FloodFill(int x, int y, COLORREF crColor) { return ::FloodFill(m_hDC, x, y, crColor); }
    BOOL ExtFloodFill(int x, int y, COLORREF crColor, UINT nFillType)
        { return ::ExtFloodFill(m_hDC, x, y, crColor, nFillType); }
    // Fill with a colour through the background colour, which stays set
    // to crColor afterwards.
    void FillSolidRect(LPCRECT lpRect, COLORREF crColor);
    // Turns the size into a rectangle whose right and bottom edges are not painted: x 10 with cx 5
    // fills columns 10 to 14.
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF crColor);
    // One-pixel frame: top and left in the first colour, right and bottom
    // in the second.
    void Draw3dRect(LPCRECT lpRect, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Built from four FillSolidRect strips, so the background colour ends up as clrBottomRight.
    // The top-right and bottom-left pixels take the second colour: at 0, 0 with cx 10 and cy 4,
    // the top line covers columns 0 to 8, the left line rows 0 to 2, and column 9 and row 3 are
    // drawn whole in clrBottomRight.
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF clrTopLeft, COLORREF clrBottomRight);
    // Inverts the frame of lpRect (thickness size) with the brush (the
    // halftone brush by default), removing the frame drawn last at
    // lpRectLast in the same call without touching the overlap twice.
    void DrawDragRect(LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast,
                      CBrush* pBrush = NULL, CBrush* pBrushLast = NULL);
    // lpRect is not const because BF_ADJUST in nFlags makes GDI shrink it to the area inside the
    // edge.
    BOOL DrawEdge(LPRECT lpRect, UINT nEdge, UINT nFlags) { return ::DrawEdge(m_hDC, lpRect, nEdge, nFlags); }
    BOOL DrawFrameControl(LPRECT lpRect, UINT nType, UINT nState)
        { return ::DrawFrameControl(m_hDC, lpRect, nType, nState); }
    BOOL DrawIcon(int x, int y, HICON hIcon) { return ::DrawIcon(m_hDC, x, y, hIcon); }
    BOOL DrawIcon(POINT point, HICON hIcon) { return ::DrawIcon(m_hDC, point.x, point.y, hIcon); }
    // The overloads add the DST_ type themselves, so nFlags should carry only DSS_ state bits. The
    // types are plain numbers and not separate bits: DST_TEXT (1) combined with DST_PREFIXTEXT (2)
    // gives 3, which is DST_ICON. The brush is used only with DSS_MONO.
    BOOL DrawState(CPoint pt, CSize size, HBITMAP hBitmap, UINT nFlags, HBRUSH hBrush = NULL)
        { return ::DrawStateA(m_hDC, hBrush, NULL, (LPARAM)hBitmap, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_BITMAP); }
    BOOL DrawState(CPoint pt, CSize size, CBitmap* pBitmap, UINT nFlags, CBrush* pBrush = NULL)
        { return DrawState(pt, size, (HBITMAP)pBitmap->GetSafeHandle(), nFlags, (HBRUSH)pBrush->GetSafeHandle()); }
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, HBRUSH hBrush = NULL)
        { return ::DrawStateA(m_hDC, hBrush, NULL, (LPARAM)hIcon, 0, pt.x, pt.y, size.cx, size.cy, nFlags | DST_ICON); }
    // pBrush has no default here, because a call without a brush would otherwise match this
    // overload and the HBRUSH one equally well.
    BOOL DrawState(CPoint pt, CSize size, HICON hIcon, UINT nFlags, CBrush* pBrush)
        { return DrawState(pt, size, hIcon, nFlags, (HBRUSH)pBrush->GetSafeHandle()); }
    // nTextLen 0: the whole null-terminated text.
    BOOL DrawState(CPoint pt, CSize size, LPCSTR lpszText, UINT nFlags, BOOL bPrefixText = TRUE,
                   int nTextLen = 0, HBRUSH hBrush = NULL)
    {
        return ::DrawStateA(m_hDC, hBrush, NULL, (LPARAM)lpszText, (WPARAM)nTextLen, pt.x, pt.y,
                            size.cx, size.cy, nFlags | (bPrefixText ? DST_PREFIXTEXT : DST_TEXT));
    }
    BOOL DrawState(CPoint pt, CSize size, LPCSTR lpszText, UINT nFlags, BOOL bPrefixText,
                   int nTextLen, CBrush* pBrush)
        { return DrawState(pt, size, lpszText, nFlags, bPrefixText, nTextLen, (HBRUSH)pBrush->GetSafeHandle()); }
    // The callback draws the image, so GDI cannot work out its extent and size must be given. For
    // the other types a zero width or height lets the system measure the image.
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                   HBRUSH hBrush = NULL)
    {
        return ::DrawStateA(m_hDC, hBrush, lpDrawProc, lData, 0, pt.x, pt.y, size.cx, size.cy,
                            nFlags | DST_COMPLEX);
    }
    BOOL DrawState(CPoint pt, CSize size, DRAWSTATEPROC lpDrawProc, LPARAM lData, UINT nFlags,
                   CBrush* pBrush)
        { return DrawState(pt, size, lpDrawProc, lData, nFlags, (HBRUSH)pBrush->GetSafeHandle()); }
    // dwMode decides what pMesh points to: GRADIENT_RECT entries for the two rectangle modes,
    // GRADIENT_TRIANGLE entries for the triangle mode. The entries are indexes into pVertices and
    // nMeshElements counts entries, so one rectangle takes 2 vertices and 1 element.
    BOOL GradientFill(TRIVERTEX* pVertices, ULONG nVertices, void* pMesh, ULONG nMeshElements, DWORD dwMode)
        { return ::GradientFill(m_hDC, pVertices, nVertices, pMesh, nMeshElements, dwMode); }

    // Bits.
    BOOL PatBlt(int x, int y, int nWidth, int nHeight, DWORD dwRop)
        { return ::PatBlt(m_hDC, x, y, nWidth, nHeight, dwRop); }
    BOOL BitBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC, int xSrc, int ySrc, DWORD dwRop)
        { return ::BitBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(), xSrc, ySrc, dwRop); }
    BOOL StretchBlt(int x, int y, int nWidth, int nHeight, CDC* pSrcDC,
                    int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, DWORD dwRop)
    {
        return ::StretchBlt(m_hDC, x, y, nWidth, nHeight, pSrcDC->GetSafeHdc(),
                            xSrc, ySrc, nSrcWidth, nSrcHeight, dwRop);
    }
    // Copies the source pixels except those of colour clrTransparent, stretching when the two
    // sizes differ.
    BOOL TransparentBlt(int xDest, int yDest, int nDestWidth, int nDestHeight, CDC* pSrcDC,
                        int xSrc, int ySrc, int nSrcWidth, int nSrcHeight, UINT clrTransparent)
    {
        return ::TransparentBlt(m_hDC, xDest, yDest, nDestWidth, nDestHeight, pSrcDC->GetSafeHdc(),
                                xSrc, ySrc, nSrcWidth, nSrcHeight, clrTransparent);
    }
    COLORREF GetPixel(int x, int y) const { return ::GetPixel(m_hDC, x, y); }
    COLORREF GetPixel(POINT point) const { return ::GetPixel(m_hDC, point.x, point.y); }
    COLORREF SetPixel(int x, int y, COLORREF crColor) { return ::SetPixel(m_hDC, x, y, crColor); }
    COLORREF SetPixel(POINT point, COLORREF crColor) { return ::SetPixel(m_hDC, point.x, point.y, crColor); }
    // Does not report the colour actually set, which spares GDI the work SetPixel does to return
    // it.
    BOOL SetPixelV(int x, int y, COLORREF crColor) { return ::SetPixelV(m_hDC, x, y, crColor); }
    // Moves the pixels only. The uncovered area comes back through pRgnUpdate and lpRectUpdate and
    // is not invalidated, so the caller has to repaint it.
    BOOL ScrollDC(int dx, int dy, LPCRECT lpRectScroll, LPCRECT lpRectClip, CRgn* pRgnUpdate, LPRECT lpRectUpdate)
    {
        return ::ScrollDC(m_hDC, dx, dy, lpRectScroll, lpRectClip,
                          (HRGN)pRgnUpdate->GetSafeHandle(), lpRectUpdate);
    }

    // Text.
    BOOL TextOut(int x, int y, LPCSTR lpszString, int nCount) { return ::TextOutA(m_hDC, x, y, lpszString, nCount); }
    BOOL TextOut(int x, int y, const CString& str) { return ::TextOutA(m_hDC, x, y, str, str.GetLength()); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, LPCSTR lpszString, UINT nCount, LPINT lpDxWidths)
        { return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, lpszString, nCount, lpDxWidths); }
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT lpRect, const CString& str, LPINT lpDxWidths)
        { return ::ExtTextOutA(m_hDC, x, y, nOptions, lpRect, str, (UINT)str.GetLength(), lpDxWidths); }
    // GDI returns the text size packed in one value, the width in the low word and the height in
    // the high word; the cast to DWORD selects the CSize conversion for such a value. 0x00100040
    // means 64 wide and 16 high.
    CSize TabbedTextOut(int x, int y, LPCSTR lpszString, int nCount, int nTabPositions,
                        LPINT lpnTabStopPositions, int nTabOrigin)
    {
        return (DWORD)::TabbedTextOutA(m_hDC, x, y, lpszString, nCount, nTabPositions,
                                       lpnTabStopPositions, nTabOrigin);
    }
    int DrawText(LPCSTR lpszString, int nCount, LPRECT lpRect, UINT nFormat)
        { return ::DrawTextA(m_hDC, lpszString, nCount, lpRect, nFormat); }
    int DrawText(const CString& str, LPRECT lpRect, UINT nFormat)
        { return ::DrawTextA(m_hDC, str, str.GetLength(), lpRect, nFormat); }
    // Measures with the font selected now, so select the font first. The size starts at zero and a
    // failed call therefore yields 0 by 0.
    CSize GetTextExtent(LPCSTR lpszString, int nCount) const
        { SIZE size = { 0, 0 }; ::GetTextExtentPoint32A(m_hAttribDC, lpszString, nCount, &size); return size; }
    CSize GetTextExtent(const CString& str) const { return GetTextExtent(str, str.GetLength()); }
    // Measures on the output context instead of the attribute context; the two agree as long as
    // both handles are the same.
    CSize GetOutputTextExtent(LPCSTR lpszString, int nCount) const
        { SIZE size = { 0, 0 }; ::GetTextExtentPoint32A(m_hDC, lpszString, nCount, &size); return size; }
    CSize GetOutputTextExtent(const CString& str) const { return GetOutputTextExtent(str, str.GetLength()); }
    BOOL GetTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hAttribDC, lpMetrics); }
    BOOL GetOutputTextMetrics(LPTEXTMETRICA lpMetrics) const { return ::GetTextMetricsA(m_hDC, lpMetrics); }
    int GetTextFace(int nCount, LPSTR lpszFacename) const { return ::GetTextFaceA(m_hAttribDC, nCount, lpszFacename); }
    BOOL GetCharWidth(UINT nFirstChar, UINT nLastChar, LPINT lpBuffer) const
        { return ::GetCharWidthA(m_hAttribDC, nFirstChar, nLastChar, lpBuffer); }

    // Printing.
    int StartDoc(LPDOCINFOA lpDocInfo) { return ::StartDocA(m_hDC, lpDocInfo); }
    // Clearing the structure leaves the output name NULL, so the job goes to the device the
    // context was made for. A result of zero or less means that the job did not start.
    int StartDoc(LPCSTR lpszDocName)
    {
        DOCINFOA info;
        ZeroMemory(&info, sizeof(info));
        info.cbSize = sizeof(info);
        info.lpszDocName = lpszDocName;
        return ::StartDocA(m_hDC, &info);
    }
    // Each page is enclosed by StartPage and EndPage, between StartDoc and EndDoc.
    int StartPage() { return ::StartPage(m_hDC); }
    int EndPage() { return ::EndPage(m_hDC); }
    int EndDoc() { return ::EndDoc(m_hDC); }
    int AbortDoc() { return ::AbortDoc(m_hDC); }
    // Has to be installed before StartDoc. GDI calls it during the job, and a return of FALSE from
    // it cancels printing.
    int SetAbortProc(ABORTPROC lpfn) { return ::SetAbortProc(m_hDC, lpfn); }
    int Escape(int nEscape, int nCount, LPCSTR lpszInData, LPVOID lpOutData)
        { return ::Escape(m_hDC, nEscape, nCount, lpszInData, lpOutData); }

protected:
    // Shared by the pen, brush, font, bitmap and stock selections. A NULL handle returns NULL
    // without calling GDI, so the current selection stays. Otherwise the previous object comes
    // back as a wrapper from FromHandle, which the derived overloads cast to their own type; that
    // holds because GDI returns an object of the same kind as the one selected.
    CGdiObject* SelectGdiObject(HGDIOBJ hObject)
        { return hObject == NULL ? NULL : CGdiObject::FromHandle(::SelectObject(m_hDC, hObject)); }
};
