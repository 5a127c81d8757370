// The data of a shortcut-bar item on the move between lists, in the
// clipboard format "Shortcut bar child window item": the text with its 0
// byte, the item data (32 bits), the count of image records (0 to 2), each
// record {0, kind (0 normal, 1 small), byte count, image-list bytes}, then
// the extra data's byte count and bytes. All numbers are 32-bit little
// endian, so the bytes are the same at both pointer sizes.
#pragma once
#include "framework/AfxDefs.h"

// Registered at start-up.
extern CLIPFORMAT g_cfShortcutBarItem;

const int SHBITEM_MAXIMAGES = 2;
// The one kind of image list an item's icon travels in. A block whose
// lists are of any other kind, or laid out in any other way than the
// system writes this kind, is refused.
const UINT SHBITEM_IMAGEFLAGS = ILC_COLOR24 | ILC_MASK;

class COXSHBItemData
{
public:
    COXSHBItemData();
    ~COXSHBItemData();

    // A new movable block with the item; images[i] NULL are left out.
    // NULL when memory or an image list cannot be written, or when a list
    // is not of the kind SHBITEM_IMAGEFLAGS (Parse would refuse it).
    static HGLOBAL Build(LPCSTR lpszText, DWORD dwData, HIMAGELIST hNormal, HIMAGELIST hSmall,
                        const void* pExtra, DWORD dwExtraSize);

    // Reads a block that may come from another process: everything is
    // checked against the block's size, and the image lists, only of the
    // kind and in the layout the writer gives, are read from streams
    // bounded to their byte counts. FALSE for a malformed block, which
    // leaves nothing behind.
    BOOL Parse(HGLOBAL hData);
    void Clear();

    LPCSTR GetText() const { return m_pszText != NULL ? m_pszText : ""; }
    DWORD GetData() const { return m_dwData; }
    int GetImageCount() const { return m_nImages; }
    int GetImageKind(int i) const { return m_nKinds[i]; }
    // The list stays the object's.
    HIMAGELIST GetImageList(int i) const { return m_hImages[i]; }
    DWORD GetExtraSize() const { return m_dwExtraSize; }
    const BYTE* GetExtra() const { return m_pExtra; }

private:
    char* m_pszText;
    DWORD m_dwData;
    int m_nImages;
    int m_nKinds[SHBITEM_MAXIMAGES];
    HIMAGELIST m_hImages[SHBITEM_MAXIMAGES];
    DWORD m_dwExtraSize;
    BYTE* m_pExtra;

    BOOL ParseBytes(const BYTE* pBytes, SIZE_T nSize);

    COXSHBItemData(const COXSHBItemData&);
    void operator=(const COXSHBItemData&);
};
