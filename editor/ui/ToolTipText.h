#pragma once
// Answers a toolbar's tooltip request from the language table: combo boxes, which
// the tooltip names by window handle, take their control id.
#include <windows.h>

class ToolTipText
{
public:
    enum { MaxChars = 39 };

    // FALSE when the table has no text for the tool (the request stays unhandled).
    static BOOL Answer(NMHDR* pNMHDR, const HWND* combos, const UINT* comboIds, int comboCount);
    // The id the text is looked up by.
    static UINT ToolId(const NMHDR* pNMHDR, const HWND* combos, const UINT* comboIds, int comboCount);
};
