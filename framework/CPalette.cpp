/*
 * Makes the system's halftone palette for a device context and attaches it.
 */
#include "framework/CPalette.h"
#include "framework/CDC.h"

IMPLEMENT_DYNAMIC(CPalette, CGdiObject)

BOOL CPalette::CreateHalftonePalette(CDC* pDC)
{
    return Attach(::CreateHalftonePalette(pDC->GetSafeHdc()));
}
