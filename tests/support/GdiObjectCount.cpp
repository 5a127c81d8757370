/*
 * Tallies the GDI objects and image lists the program holds by sending its imported create and
 * delete calls through hooks. PatchImports keeps each real address in the hook's s_ pointer and
 * puts the hook in the import slot. From then on, makers enter their handle and kind in one shared
 * map and deleters take it out, both under a lock. StartGdiObjectCount has to run first, since
 * handles made earlier are unknown to the map; LiveGdiObjects then sums the map by kind.
 */
#include "GdiObjectCount.h"
#include <commctrl.h>
#include <map>
#include <string.h>

namespace
{
// Guards g_pLive, because hooks run on whichever thread makes the GDI call.
CRITICAL_SECTION g_lock;
// Keyed by handle value. It is not freed at the end, so hooks called while static objects are
// destroyed still find it.
std::map<ULONG_PTR, GdiKind>* g_pLive = nullptr;

void Track(const void* handle, GdiKind kind)
{
    // A maker that failed returns null, which is no object to count.
    if (handle == nullptr)
        return;
    EnterCriticalSection(&g_lock);
    (*g_pLive)[(ULONG_PTR)handle] = kind;
    LeaveCriticalSection(&g_lock);
}

// Erasing an unknown handle does nothing, so deleting an object made before the count began leaves
// the totals alone.
void Untrack(const void* handle)
{
    EnterCriticalSection(&g_lock);
    g_pLive->erase((ULONG_PTR)handle);
    LeaveCriticalSection(&g_lock);
}

// One hook per import: calls the real function through the pointer the
// import table held, and records what it made.
#define VQ_MAKER(ret, name, kind, params, args)        \
    decltype(&::name) s_##name = nullptr;              \
    ret WINAPI Hook_##name params                      \
    {                                                  \
        ret r = s_##name args;                         \
        Track(r, kind);                                \
        return r;                                      \
    }

// Each line yields a pair such as s_CreateSolidBrush and Hook_CreateSolidBrush. kImports casts the
// hook to void*, so the compiler does not compare its parameters with the import's: they must
// match the real function exactly. A new maker also needs a row in kImports, or its hook is never
// reached.
VQ_MAKER(HBRUSH, CreateSolidBrush, gdiBrush, (COLORREF c), (c))
VQ_MAKER(HBRUSH, CreateBrushIndirect, gdiBrush, (const LOGBRUSH* p), (p))
VQ_MAKER(HBRUSH, CreatePatternBrush, gdiBrush, (HBITMAP h), (h))
VQ_MAKER(HBRUSH, CreateHatchBrush, gdiBrush, (int i, COLORREF c), (i, c))
VQ_MAKER(HBRUSH, CreateDIBPatternBrushPt, gdiBrush, (const void* p, UINT u), (p, u))
VQ_MAKER(HPEN, CreatePen, gdiPen, (int s, int w, COLORREF c), (s, w, c))
VQ_MAKER(HPEN, CreatePenIndirect, gdiPen, (const LOGPEN* p), (p))
VQ_MAKER(HPEN, ExtCreatePen, gdiPen, (DWORD s, DWORD w, const LOGBRUSH* b, DWORD n, const DWORD* d),
         (s, w, b, n, d))
VQ_MAKER(HFONT, CreateFontIndirectA, gdiFont, (const LOGFONTA* p), (p))
VQ_MAKER(HFONT, CreateFontIndirectW, gdiFont, (const LOGFONTW* p), (p))
VQ_MAKER(HFONT, CreateFontA, gdiFont,
         (int a, int b, int c, int d, int e, DWORD f, DWORD g, DWORD h, DWORD i, DWORD j, DWORD k, DWORD l,
          DWORD m, LPCSTR n),
         (a, b, c, d, e, f, g, h, i, j, k, l, m, n))
VQ_MAKER(HBITMAP, CreateBitmap, gdiBitmap, (int w, int h, UINT p, UINT b, const void* v), (w, h, p, b, v))
VQ_MAKER(HBITMAP, CreateBitmapIndirect, gdiBitmap, (const BITMAP* p), (p))
VQ_MAKER(HBITMAP, CreateCompatibleBitmap, gdiBitmap, (HDC d, int w, int h), (d, w, h))
VQ_MAKER(HBITMAP, CreateDIBSection, gdiBitmap, (HDC d, const BITMAPINFO* i, UINT u, void** b, HANDLE s, DWORD o),
         (d, i, u, b, s, o))
VQ_MAKER(HBITMAP, CreateDIBitmap, gdiBitmap,
         (HDC d, const BITMAPINFOHEADER* h, DWORD f, const void* b, const BITMAPINFO* i, UINT u),
         (d, h, f, b, i, u))
VQ_MAKER(HBITMAP, LoadBitmapA, gdiBitmap, (HINSTANCE h, LPCSTR n), (h, n))
VQ_MAKER(HRGN, CreateRectRgn, gdiRegion, (int a, int b, int c, int d), (a, b, c, d))
VQ_MAKER(HRGN, CreateRectRgnIndirect, gdiRegion, (const RECT* p), (p))
VQ_MAKER(HRGN, CreateEllipticRgn, gdiRegion, (int a, int b, int c, int d), (a, b, c, d))
VQ_MAKER(HRGN, CreateRoundRectRgn, gdiRegion, (int a, int b, int c, int d, int e, int f), (a, b, c, d, e, f))
VQ_MAKER(HRGN, CreatePolygonRgn, gdiRegion, (const POINT* p, int n, int m), (p, n, m))
VQ_MAKER(HRGN, ExtCreateRegion, gdiRegion, (const XFORM* x, DWORD n, const RGNDATA* d), (x, n, d))
VQ_MAKER(HPALETTE, CreatePalette, gdiPalette, (const LOGPALETTE* p), (p))
VQ_MAKER(HPALETTE, CreateHalftonePalette, gdiPalette, (HDC d), (d))
VQ_MAKER(HDC, CreateCompatibleDC, gdiDC, (HDC d), (d))
VQ_MAKER(HDC, CreateDCA, gdiDC, (LPCSTR a, LPCSTR b, LPCSTR c, const DEVMODEA* d), (a, b, c, d))
VQ_MAKER(HIMAGELIST, ImageList_Create, gdiImageList, (int cx, int cy, UINT f, int n, int g), (cx, cy, f, n, g))
VQ_MAKER(HIMAGELIST, ImageList_Duplicate, gdiImageList, (HIMAGELIST h), (h))
VQ_MAKER(HIMAGELIST, ImageList_Merge, gdiImageList, (HIMAGELIST a, int i, HIMAGELIST b, int j, int dx, int dy),
         (a, i, b, j, dx, dy))
VQ_MAKER(HIMAGELIST, ImageList_LoadImageA, gdiImageList,
         (HINSTANCE h, LPCSTR n, int cx, int g, COLORREF m, UINT t, UINT f), (h, n, cx, g, m, t, f))
#undef VQ_MAKER

// Only bitmaps are GDI objects among what these load or copy.
decltype(&::LoadImageA) s_LoadImageA = nullptr;
HANDLE WINAPI Hook_LoadImageA(HINSTANCE h, LPCSTR n, UINT type, int cx, int cy, UINT f)
{
    HANDLE r = s_LoadImageA(h, n, type, cx, cy, f);
    // A shared image belongs to the system and the caller does not delete it, so counting it would
    // look like a leak.
    if (type == IMAGE_BITMAP && !(f & LR_SHARED))
        Track(r, gdiBitmap);
    return r;
}

decltype(&::CopyImage) s_CopyImage = nullptr;
HANDLE WINAPI Hook_CopyImage(HANDLE h, UINT type, int cx, int cy, UINT f)
{
    HANDLE r = s_CopyImage(h, type, cx, cy, f);
    // When the copy fails the source still exists, so its entry stays.
    if (type == IMAGE_BITMAP && r != nullptr)
    {
        // With LR_COPYDELETEORG the system deletes the source itself, without passing through
        // Hook_DeleteObject, so its entry is dropped here. If the same handle came back, it stays
        // counted once.
        if ((f & LR_COPYDELETEORG) && r != h)
            Untrack(h);
        Track(r, gdiBitmap);
    }
    return r;
}

// Deleters: a handle the real function gave back leaves the count.
#define VQ_DELETER(type, name)                         \
    decltype(&::name) s_##name = nullptr;              \
    BOOL WINAPI Hook_##name(type h)                    \
    {                                                  \
        BOOL r = s_##name(h);                          \
        if (r)                                         \
            Untrack(h);                                \
        return r;                                      \
    }

// DeleteObject takes brushes, pens, fonts, bitmaps, regions and palettes alike; the map remembers
// the kind, so the handle is enough.
VQ_DELETER(HGDIOBJ, DeleteObject)
VQ_DELETER(HDC, DeleteDC)
VQ_DELETER(HIMAGELIST, ImageList_Destroy)
#undef VQ_DELETER

struct Import
{
    const char* dll;
    const char* name;
    // Where the real address is stored; it stays null when the program does not import the
    // function.
    void** ppReal;
    void* pHook;
};

// Builds the name and both symbols from one word, so a row cannot pair a function with another's
// hook.
#define VQ_IMPORT(dll, name) { dll, #name, (void**)&s_##name, (void*)&Hook_##name }
// The DLL must be the one the import table names: LoadBitmapA makes a GDI object but is imported
// from user32.
const Import kImports[] = {
    VQ_IMPORT("gdi32.dll", CreateSolidBrush),       VQ_IMPORT("gdi32.dll", CreateBrushIndirect),
    VQ_IMPORT("gdi32.dll", CreatePatternBrush),     VQ_IMPORT("gdi32.dll", CreateHatchBrush),
    VQ_IMPORT("gdi32.dll", CreateDIBPatternBrushPt), VQ_IMPORT("gdi32.dll", CreatePen),
    VQ_IMPORT("gdi32.dll", CreatePenIndirect),      VQ_IMPORT("gdi32.dll", ExtCreatePen),
    VQ_IMPORT("gdi32.dll", CreateFontIndirectA),    VQ_IMPORT("gdi32.dll", CreateFontIndirectW),
    VQ_IMPORT("gdi32.dll", CreateFontA),            VQ_IMPORT("gdi32.dll", CreateBitmap),
    VQ_IMPORT("gdi32.dll", CreateBitmapIndirect),   VQ_IMPORT("gdi32.dll", CreateCompatibleBitmap),
    VQ_IMPORT("gdi32.dll", CreateDIBSection),       VQ_IMPORT("gdi32.dll", CreateDIBitmap),
    VQ_IMPORT("gdi32.dll", CreateRectRgn),          VQ_IMPORT("gdi32.dll", CreateRectRgnIndirect),
    VQ_IMPORT("gdi32.dll", CreateEllipticRgn),      VQ_IMPORT("gdi32.dll", CreateRoundRectRgn),
    VQ_IMPORT("gdi32.dll", CreatePolygonRgn),       VQ_IMPORT("gdi32.dll", ExtCreateRegion),
    VQ_IMPORT("gdi32.dll", CreatePalette),          VQ_IMPORT("gdi32.dll", CreateHalftonePalette),
    VQ_IMPORT("gdi32.dll", CreateCompatibleDC),     VQ_IMPORT("gdi32.dll", CreateDCA),
    VQ_IMPORT("gdi32.dll", DeleteObject),           VQ_IMPORT("gdi32.dll", DeleteDC),
    VQ_IMPORT("user32.dll", LoadBitmapA),           VQ_IMPORT("user32.dll", LoadImageA),
    VQ_IMPORT("user32.dll", CopyImage),             VQ_IMPORT("comctl32.dll", ImageList_Create),
    VQ_IMPORT("comctl32.dll", ImageList_Duplicate), VQ_IMPORT("comctl32.dll", ImageList_Merge),
    VQ_IMPORT("comctl32.dll", ImageList_LoadImageA), VQ_IMPORT("comctl32.dll", ImageList_Destroy),
};
#undef VQ_IMPORT

// Rewrites the program's import table entries of the listed functions.
int PatchImports()
{
    // The executable's own module: calls that DLLs make through their own import tables are not
    // seen.
    BYTE* pBase = (BYTE*)::GetModuleHandleA(nullptr);
    IMAGE_DOS_HEADER* pDos = (IMAGE_DOS_HEADER*)pBase;
    IMAGE_NT_HEADERS* pNt = (IMAGE_NT_HEADERS*)(pBase + pDos->e_lfanew);
    const IMAGE_DATA_DIRECTORY& dir = pNt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
    if (dir.VirtualAddress == 0)
        return 0;
    int nPatched = 0;
    for (IMAGE_IMPORT_DESCRIPTOR* pDesc = (IMAGE_IMPORT_DESCRIPTOR*)(pBase + dir.VirtualAddress); pDesc->Name != 0;
         pDesc++)
    {
        const char* pszDll = (const char*)(pBase + pDesc->Name);
        // Once the program is loaded, FirstThunk holds addresses, and the function names remain
        // only in this second array.
        if (pDesc->OriginalFirstThunk == 0)
            continue;
        IMAGE_THUNK_DATA* pNames = (IMAGE_THUNK_DATA*)(pBase + pDesc->OriginalFirstThunk);
        IMAGE_THUNK_DATA* pSlots = (IMAGE_THUNK_DATA*)(pBase + pDesc->FirstThunk);
        // Both arrays run in step: name i belongs to slot i, and a zero entry ends them.
        for (; pNames->u1.AddressOfData != 0; pNames++, pSlots++)
        {
            // An import by ordinal carries no name to compare.
            if (IMAGE_SNAP_BY_ORDINAL(pNames->u1.Ordinal))
                continue;
            const char* pszName = (const char*)((IMAGE_IMPORT_BY_NAME*)(pBase + pNames->u1.AddressOfData))->Name;
            for (const Import& imp : kImports)
            {
                if (_stricmp(pszDll, imp.dll) != 0 || strcmp(pszName, imp.name) != 0)
                    continue;
                DWORD dwOld = 0;
                // Import slots may be read-only. If one cannot be unlocked it keeps the real
                // function, and the search goes on with the next import.
                if (!::VirtualProtect(&pSlots->u1.Function, sizeof(pSlots->u1.Function), PAGE_READWRITE, &dwOld))
                    break;
                *imp.ppReal = (void*)pSlots->u1.Function;
                // Replaced only after the real address is saved, so a hook cannot run with a null
                // pointer.
                pSlots->u1.Function = (ULONG_PTR)imp.pHook;
                ::VirtualProtect(&pSlots->u1.Function, sizeof(pSlots->u1.Function), dwOld, &dwOld);
                nPatched++;
                break;
            }
        }
    }
    return nPatched;
}
} // namespace

// Compares kind by kind, not by total: 3 pens and 2 brushes differ from 2 pens and 3 brushes,
// though both make 5.
bool GdiCounts::operator==(const GdiCounts& other) const
{
    for (int i = 0; i < gdiKindCount; i++)
    {
        if (n[i] != other.n[i])
            return false;
    }
    return true;
}

std::ostream& operator<<(std::ostream& os, const GdiCounts& counts)
{
    // Indexed by GdiKind, so the order must follow that enum.
    static const char* const names[gdiKindCount] = { "bitmaps", "brushes", "pens",      "fonts",
                                                     "regions", "palettes", "DCs", "image lists" };
    for (int i = 0; i < gdiKindCount; i++)
        os << (i ? ", " : "") << counts.n[i] << " " << names[i];
    return os;
}

// Patches once; later calls repeat the first answer. A second pass would save the hooks as the
// real functions, and each would then call itself without end.
bool StartGdiObjectCount()
{
    // -1 means not yet tried; 0 means tried with no slot patched.
    static int s_nPatched = -1;
    if (s_nPatched < 0)
    {
        ::InitializeCriticalSection(&g_lock);
        g_pLive = new std::map<ULONG_PTR, GdiKind>;
        // Comes last, since a patched import may use the lock and the map at once.
        s_nPatched = PatchImports();
    }
    // Without the DeleteObject hook, brushes or bitmaps would enter the count and not leave it, so
    // that is reported as failure.
    return s_nPatched > 0 && s_DeleteObject != nullptr;
}

GdiCounts LiveGdiObjects()
{
    GdiCounts counts;
    // Before the start the lock is not initialised either and must not be entered.
    if (g_pLive == nullptr)
        return counts;
    EnterCriticalSection(&g_lock);
    for (const auto& entry : *g_pLive)
        counts.n[entry.second]++;
    LeaveCriticalSection(&g_lock);
    return counts;
}
