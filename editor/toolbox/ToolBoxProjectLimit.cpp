#include "editor/toolbox/ToolBoxProjectLimit.h"

#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/ProjectFormat.h"

namespace
{
// The sizes of the table's pictures, one per entry in use (a free entry takes no room);
// returns their count.
int TableSizes(const MorphDocument& doc, int (*sizes)[2])
{
    const int count = doc.m_nImages < 0 ? 0 : (doc.m_nImages < MaxImages ? doc.m_nImages : MaxImages);
    for (int j = 0; j < count; ++j)
    {
        const CPicture* picture = doc.m_Images[j].m_pPicture;
        sizes[j][0] = picture ? picture->m_nWidth : 0;
        sizes[j][1] = picture ? picture->m_nHeight : 0;
    }
    return count;
}
} // namespace

unsigned long long ToolBoxProjectLimit::BytesNow(const MorphDocument& doc)
{
    int sizes[MaxImages][2];
    const int count = TableSizes(doc, sizes);
    return ProjectFormat::ProjectBytes(sizes, count, doc.m_nWidth, doc.m_nHeight);
}

unsigned long long ToolBoxProjectLimit::BytesAfterClose(const MorphDocument& doc, const CPicture* edited, int width,
                                                        int height)
{
    int sizes[MaxImages + 1][2];
    int count = TableSizes(doc, sizes);
    // The edited picture's entry takes the result when nothing else keeps the picture;
    // otherwise the result is one picture more.
    int slot = count;
    for (int j = 0; j < count; ++j)
    {
        if (edited && doc.m_Images[j].m_pPicture == edited && !doc.IsImageReferencedBesides(j, doc.m_nCurrentSequence))
            slot = j;
    }
    sizes[slot][0] = width;
    sizes[slot][1] = height;
    if (slot == count)
        ++count;
    return ProjectFormat::ProjectBytes(sizes, count, doc.m_nWidth, doc.m_nHeight);
}

bool ToolBoxProjectLimit::ResultAllowed(const MorphDocument& doc, const CPicture* edited, int width, int height)
{
    const unsigned long long after = BytesAfterClose(doc, edited, width, height);
    return after <= ProjectFormat::MaxProjectBytes || after <= BytesNow(doc);
}
