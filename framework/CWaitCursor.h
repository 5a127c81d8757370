// Hourglass for the life of the object. Nested wait cursors share one
// count; the cursor shown before the first comes back after the last.
// Windows that set their own cursor on WM_SETCURSOR should keep the
// hourglass while IsWaiting().
#pragma once
#include "framework/AfxDefs.h"

class CWaitCursor
{
public:
    CWaitCursor();
    ~CWaitCursor();

    // Shows the hourglass again, after something (a dialog) replaced it.
    void Restore();
    static BOOL IsWaiting() { return s_nWaitCount > 0; }

private:
    static int s_nWaitCount;
    static HCURSOR s_hcurRestore;

    CWaitCursor(const CWaitCursor&);
    void operator=(const CWaitCursor&);
};
