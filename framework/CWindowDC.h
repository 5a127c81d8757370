// Context of a whole window including its frame (GetWindowDC), released
// with the object. pWnd NULL gives the screen's context.
#pragma once
#include "framework/CDC.h"

class CWindowDC : public CDC
{
    DECLARE_DYNAMIC(CWindowDC)
public:
    explicit CWindowDC(CWnd* pWnd);
    explicit CWindowDC(HWND hWnd);
    ~CWindowDC();

protected:
    HWND m_hWnd;
};
