// The image of one menu command: which list holds it, which image is drawn
// normally and which while the item is selected. The frame menu manager
// owns the entries; bitmap menus and menu skins only read them.
#pragma once
#include "framework/AfxDefs.h"

class CImageList;

struct COXMenuImageEntry
{
    CImageList* pImageList;
    int nImageIndex;
    BOOL bCheckOnly;   // a check-mark image: drawn only while the item is checked
    int nHotIndex;     // -1: the normal image also while selected

    COXMenuImageEntry(CImageList* pList, int nIndex, BOOL bCheck, int nHot)
        : pImageList(pList), nImageIndex(nIndex), bCheckOnly(bCheck), nHotIndex(nHot) {}

    // Width and height of the normal image; 0 x 0 without a list or image.
    SIZE GetImageSize() const;
};
