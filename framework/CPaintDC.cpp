/*
 * Pairs BeginPaint with EndPaint: both constructors end in Begin, which stores the window handle
 * that the destructor tests before ending the paint.
 */
#include "framework/CPaintDC.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(CPaintDC, CDC)

CPaintDC::CPaintDC(CWnd* pWnd)
{
    Begin(pWnd->GetSafeHwnd());
}

CPaintDC::CPaintDC(HWND hWnd)
{
    Begin(hWnd);
}

void CPaintDC::Begin(HWND hWnd)
{
    m_hWnd = hWnd;
    memset(&m_ps, 0, sizeof(m_ps));
    if (hWnd != NULL)
        Attach(::BeginPaint(hWnd, &m_ps));
}

CPaintDC::~CPaintDC()
{
    if (m_hWnd != NULL)
        ::EndPaint(m_hWnd, &m_ps);
    Detach();
}
