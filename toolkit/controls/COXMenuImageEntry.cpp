/*
 * Sizes a menu image from its bounding rectangle in the list's bitmap; info is read only after a
 * successful lookup, otherwise 0 x 0 stands.
 */
#include "toolkit/controls/COXMenuImageEntry.h"
#include "framework/CImageList.h"

SIZE COXMenuImageEntry::GetImageSize() const
{
    SIZE size = { 0, 0 };
    IMAGEINFO info;
    if (pImageList != NULL && pImageList->GetSafeHandle() != NULL &&
        ImageList_GetImageInfo(pImageList->GetSafeHandle(), nImageIndex, &info))
    {
        size.cx = info.rcImage.right - info.rcImage.left;
        size.cy = info.rcImage.bottom - info.rcImage.top;
    }
    return size;
}
