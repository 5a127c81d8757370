/*
 * Works out how large a project gets once an edited picture's result is stored, and whether that
 * size is acceptable. Each question becomes a ProjectFormat change record, either an empty one or
 * one built by CloseChange, so the reported size and the verdict rest on the same description. The
 * document is only read.
 */
#include "editor/toolbox/ToolBoxProjectLimit.h"

#include "engine/MorphDocument.h"
#include "engine/ProjectFormat.h"

namespace
{
// Close puts the result into the table; the edited picture's entry leaves it only when nothing
// outside the current sequence keeps the picture.
ProjectFormat::ProjectChange CloseChange(const MorphDocument& doc, const CPicture* edited, int width, int height)
{
    ProjectFormat::ProjectChange change = ProjectFormat::NoChange(doc);
    change.addedWidth = width;
    change.addedHeight = height;
    // The second bound keeps the index inside the image table whatever count the document carries.
    // If several entries qualify, the last one is recorded.
    for (int j = 0; j < doc.m_nImages && j < MaxImages; ++j)
    {
        if (edited && doc.m_Images[j].m_pPicture == edited
            && !doc.IsImageReferencedBesides(j, nullptr, doc.m_nCurrentSequence))
            change.removedImage = j;
    }
    return change;
}
} // namespace

unsigned long long ToolBoxProjectLimit::BytesNow(const MorphDocument& doc)
{
    return ProjectFormat::ProjectBytesAfter(doc, ProjectFormat::NoChange(doc));
}

unsigned long long ToolBoxProjectLimit::BytesAfterClose(const MorphDocument& doc, const CPicture* edited, int width,
                                                        int height)
{
    return ProjectFormat::ProjectBytesAfter(doc, CloseChange(doc, edited, width, height));
}

bool ToolBoxProjectLimit::ResultAllowed(const MorphDocument& doc, const CPicture* edited, int width, int height)
{
    return ProjectFormat::ChangeFits(doc, CloseChange(doc, edited, width, height));
}
