// One tool of a COXToolTipWnd: a rectangle of a window with its text.
#pragma once
#include "framework/CObject.h"
#include "framework/CString.h"

class COXToolTipRecord : public CObject
{
public:
    UINT nFlags;          // not used; 0
    HWND hWnd;            // the window the tool belongs to
    UINT nID;             // tool id within that window
    RECT rect;            // in the tooltip parent's client coordinates
    int nTextKind;        // 0: strText; -1: asked of the parent each time
    CString strText;
    int nMaxWidth;        // wrapping width in pixels; 0: the widest line
    COLORREF clrText;     // CLR_DEFAULT: the system's tooltip colours
    COLORREF clrBackground;
    LPARAM lParam;

    COXToolTipRecord()
        : nFlags(0), hWnd(NULL), nID(0), nTextKind(0), nMaxWidth(0), clrText(CLR_DEFAULT),
          clrBackground(CLR_DEFAULT), lParam(0)
    {
        ::SetRectEmpty(&rect);
    }
    virtual ~COXToolTipRecord() {}
};
