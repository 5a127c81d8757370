// An off-screen image compatible with a device context, selected into a
// memory context of its own for as long as the object lives.
#pragma once
#include "framework/CBitmap.h"
#include "framework/CDC.h"

class COXOffscreenImage
{
public:
    COXOffscreenImage(CDC* pDC, int cx, int cy) : m_pOldBitmap(NULL)
    {
        if (m_dc.CreateCompatibleDC(pDC) && m_bitmap.CreateCompatibleBitmap(pDC, cx, cy))
            m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
    }
    ~COXOffscreenImage()
    {
        if (m_pOldBitmap != NULL)
            m_dc.SelectObject(m_pOldBitmap);
    }
    BOOL IsValid() const { return m_pOldBitmap != NULL; }
    CDC* DC() { return &m_dc; }

private:
    COXOffscreenImage(const COXOffscreenImage&);
    COXOffscreenImage& operator=(const COXOffscreenImage&);

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap;
};
