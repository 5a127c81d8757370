// What a frame passes down while it creates its panes.
#pragma once
#include "framework/AfxDefs.h"

struct CRuntimeClass;
class CFrameWnd;
class CView;
class CDocument;
class CDocTemplate;

struct CCreateContext
{
    CRuntimeClass* m_pNewViewClass;     // view to create, or NULL
    CDocument* m_pCurrentDoc;           // document the new views show, or NULL
    CDocTemplate* m_pNewDocTemplate;    // template making the frame, or NULL
    CView* m_pLastView;
    CFrameWnd* m_pCurrentFrame;         // frame the new one copies (New Window), or NULL

    CCreateContext()
        : m_pNewViewClass(NULL), m_pCurrentDoc(NULL), m_pNewDocTemplate(NULL), m_pLastView(NULL),
          m_pCurrentFrame(NULL) {}
};
