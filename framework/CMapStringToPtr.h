// Map from string to untyped pointer; the map never owns the pointers.
#pragma once
#include "framework/CMap.h"

class CMapStringToPtr : public CMap<CString, LPCSTR, void*, void*>
{
public:
    explicit CMapStringToPtr(INT_PTR nBlockSize = 10)
        : CMap<CString, LPCSTR, void*, void*>(nBlockSize) {}
};
