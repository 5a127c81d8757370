// Context of one WM_PAINT: BeginPaint on construction, EndPaint with the
// object. An empty context (m_hDC NULL) when painting cannot begin.
#pragma once
#include "framework/CDC.h"

class CPaintDC : public CDC
{
    DECLARE_DYNAMIC(CPaintDC)
public:
    explicit CPaintDC(CWnd* pWnd);
    explicit CPaintDC(HWND hWnd);
    ~CPaintDC();

    PAINTSTRUCT m_ps;

protected:
    HWND m_hWnd;

private:
    void Begin(HWND hWnd);
};
