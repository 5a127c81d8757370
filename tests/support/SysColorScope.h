#pragma once
// One system colour changed for the length of a test, put back at its end: for tests that
// must not depend on the colour scheme of the machine they run on.
#include <windows.h>

class SysColorScope
{
public:
    SysColorScope(int index, COLORREF color) : m_nIndex(index), m_crOld(::GetSysColor(index))
    {
        ::SetSysColors(1, &m_nIndex, &color);
    }
    ~SysColorScope() { ::SetSysColors(1, &m_nIndex, &m_crOld); }
    SysColorScope(const SysColorScope&) = delete;
    SysColorScope& operator=(const SysColorScope&) = delete;

private:
    int m_nIndex;
    COLORREF m_crOld;
};
