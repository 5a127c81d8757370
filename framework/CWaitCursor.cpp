/*
 * Counts nested wait cursors: going from 0 to 1 saves the cursor being replaced, and going from 1
 * to 0 puts it back.
 */
#include "framework/CWaitCursor.h"

int CWaitCursor::s_nWaitCount = 0;
HCURSOR CWaitCursor::s_hcurRestore = NULL;

CWaitCursor::CWaitCursor()
{
    HCURSOR hcurPrev = ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
    if (s_nWaitCount++ == 0)
        s_hcurRestore = hcurPrev;
}

CWaitCursor::~CWaitCursor()
{
    if (s_nWaitCount > 0 && --s_nWaitCount == 0)
        ::SetCursor(s_hcurRestore);
}

void CWaitCursor::Restore()
{
    if (s_nWaitCount > 0)
        ::SetCursor(::LoadCursorA(NULL, (LPCSTR)IDC_WAIT));
}
