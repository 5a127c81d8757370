// The item data word of every owner-drawn item of a bitmap menu: the
// command's image and the item's text as it was before the item became
// owner-drawn ("&" marks the mnemonic, a tab precedes the shortcut text).
#pragma once
#include "framework/CString.h"

struct COXMenuImageEntry;

struct COXMenuItemData
{
    COXMenuImageEntry* pImageEntry;   // may be NULL; never freed here
    CString strText;

    COXMenuItemData(COXMenuImageEntry* pEntry, LPCSTR lpszText) : pImageEntry(pEntry), strText(lpszText) {}
};
