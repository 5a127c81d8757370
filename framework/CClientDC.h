// Context of a window's client area (GetDC), released with the object.
// pWnd NULL gives the screen's context. Empty (m_hDC NULL) on failure.
#pragma once
#include "framework/CDC.h"

class CClientDC : public CDC
{
    DECLARE_DYNAMIC(CClientDC)
public:
    explicit CClientDC(CWnd* pWnd);
    explicit CClientDC(HWND hWnd);
    ~CClientDC();

protected:
    HWND m_hWnd;
};
