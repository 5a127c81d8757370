/*
 * Makes a pattern brush from a CBitmap's handle; pBitmap must not be NULL.
 */
#include "framework/CBrush.h"
#include "framework/CBitmap.h"

IMPLEMENT_DYNAMIC(CBrush, CGdiObject)

BOOL CBrush::CreatePatternBrush(CBitmap* pBitmap)
{
    return Attach(::CreatePatternBrush((HBITMAP)pBitmap->GetSafeHandle()));
}
