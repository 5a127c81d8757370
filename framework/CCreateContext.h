// What a frame passes down while it creates its panes.
#pragma once
#include "framework/AfxDefs.h"

struct CRuntimeClass;
class CFrameWnd;
class CView;

struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass;  // view to create, or NULL
    CFrameWnd* m_pCurrentFrame;
    CView* m_pLastView;

    CCreateContext() : m_pNewViewClass(NULL), m_pCurrentFrame(NULL), m_pLastView(NULL) {}
};
