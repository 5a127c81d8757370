/*
 * Decides whether a button press turns into a drag, and then answers OLE's questions while the
 * drag runs. OnBeginDrag must come first: it records which button drops, which one cancels and
 * whether the drag started, and QueryContinueDrag relies on all three. The inner XDropSource
 * passes OLE's calls on to the virtual methods, so a derived class can change the rules.
 */
#include "framework/COleDropSource.h"
#include "framework/CWnd.h"

IMPLEMENT_DYNAMIC(COleDropSource, COleComObject)

int COleDropSource::nDragMinDist = DD_DEFDRAGMINDIST;
UINT COleDropSource::nDragDelay = DD_DEFDRAGDELAY;

COleDropSource::COleDropSource()
    : m_bDragStarted(FALSE), m_dwButtonCancel(0), m_dwButtonDrop(0), m_xDropSource(this)
{
    // The thresholds are static and shared, so the first object constructed reads them for all.
    // Values assigned before that are overwritten; values assigned later stay.
    static BOOL s_bThresholdsRead = FALSE;
    if (!s_bThresholdsRead)
    {
        nDragMinDist = (int)::GetProfileIntA("windows", "DragMinDist", DD_DEFDRAGMINDIST);
        nDragDelay = ::GetProfileIntA("windows", "DragDelay", DD_DEFDRAGDELAY);
        s_bThresholdsRead = TRUE;
    }
}

BOOL COleDropSource::OnBeginDrag(CWnd* pWnd)
{
    m_bDragStarted = FALSE;
    m_dwButtonDrop = m_dwButtonCancel = 0;
    // A negative GetKeyState means the key is down. The left button is tested first, so it becomes
    // the dragging button when both are held.
    if (::GetKeyState(VK_LBUTTON) < 0)
    {
        m_dwButtonDrop = MK_LBUTTON;
        m_dwButtonCancel = MK_RBUTTON;
    }
    else if (::GetKeyState(VK_RBUTTON) < 0)
    {
        m_dwButtonDrop = MK_RBUTTON;
        m_dwButtonCancel = MK_LBUTTON;
    }
    HWND hWnd = pWnd->GetSafeHwnd();
    if (m_dwButtonDrop == 0 || hWnd == NULL)
        return FALSE;

    DWORD dwStart = ::GetTickCount();
    ::SetCapture(hWnd);
    BOOL bCancelled = FALSE;
    // Losing the capture to another window also ends the wait, and the result is then FALSE.
    while (!m_bDragStarted && !bCancelled && ::GetCapture() == hWnd)
    {
        MSG msg;
        // Mouse messages are taken before keyboard ones, and both are removed without being
        // dispatched, so no window reacts to them during the wait.
        if (::PeekMessageA(&msg, NULL, WM_MOUSEFIRST, WM_MOUSELAST, PM_REMOVE) ||
            ::PeekMessageA(&msg, NULL, WM_KEYFIRST, WM_KEYLAST, PM_REMOVE))
        {
            switch (msg.message)
            {
            case WM_LBUTTONUP:
            case WM_RBUTTONUP:
            case WM_LBUTTONDOWN:
            case WM_RBUTTONDOWN:
                bCancelled = TRUE;
                break;
            case WM_MOUSEMOVE:
                // msg.pt is in screen coordinates, like the rectangle.
                if (!m_rectStartDrag.PtInRect(msg.pt))
                    m_bDragStarted = TRUE;
                break;
            case WM_KEYDOWN:
                if (msg.wParam == VK_ESCAPE)
                    bCancelled = TRUE;
                break;
            }
            // Waiting input is handled before the delay is looked at again.
            continue;
        }
        DWORD dwElapsed = ::GetTickCount() - dwStart;
        // This test also keeps the subtraction below from wrapping. With a delay of 200 ms and 150
        // elapsed, the wait lasts 50 ms at most and ends sooner on input.
        if (dwElapsed >= nDragDelay)
            m_bDragStarted = TRUE;
        else
            ::MsgWaitForMultipleObjects(0, NULL, FALSE, nDragDelay - dwElapsed, QS_INPUT);
    }
    if (::GetCapture() == hWnd)
        ::ReleaseCapture();
    return m_bDragStarted;
}

// For a left-button drag, MK_LBUTTON | MK_RBUTTON cancels, MK_LBUTTON alone goes on, and neither
// button drops. If an override of OnBeginDrag leaves m_dwButtonDrop at 0, the button counts as
// released at the first call, and m_bDragStarted alone chooses between drop and cancel.
SCODE COleDropSource::QueryContinueDrag(BOOL bEscapePressed, DWORD dwKeyState)
{
    if (bEscapePressed || (dwKeyState & m_dwButtonCancel) != 0)
    {
        m_bDragStarted = FALSE;
        return DRAGDROP_S_CANCEL;
    }
    if ((dwKeyState & m_dwButtonDrop) == 0)
        return m_bDragStarted ? DRAGDROP_S_DROP : DRAGDROP_S_CANCEL;
    return S_OK;
}

// Leaves the cursor to OLE, which picks a standard one for the effect.
SCODE COleDropSource::GiveFeedback(DROPEFFECT)
{
    return DRAGDROP_S_USEDEFAULTCURSORS;
}

STDMETHODIMP COleDropSource::XDropSource::QueryContinueDrag(BOOL fEscapePressed, DWORD grfKeyState)
{
    return static_cast<COleDropSource*>(m_pOwner)->QueryContinueDrag(fEscapePressed, grfKeyState);
}

STDMETHODIMP COleDropSource::XDropSource::GiveFeedback(DWORD dwEffect)
{
    return static_cast<COleDropSource*>(m_pOwner)->GiveFeedback(dwEffect);
}
