// The picture imports of a sequence (editor only).
#include "engine/SequenceImports.h"

#include "engine/Sequence.h"

SequenceImportHooks g_sequenceImportHooks = { nullptr, nullptr, nullptr, nullptr };

bool Sequence::ImportImage(bool start, CWnd* parent, const char* path)
{
#ifdef VQ_PLAYER
    (void)start;
    (void)parent;
    (void)path;
    return false;
#else
    const SequenceImportHooks& hooks = g_sequenceImportHooks;
    int loaded = -1;
    bool ok;
    if (path)
        ok = hooks.pfnImportImageFile && hooks.pfnImportImageFile(path, &loaded);
    else
        ok = hooks.pfnImportImageDialog && hooks.pfnImportImageDialog(parent, &loaded);
    if (!ok)
        return false;

    int& slot = start ? m_nStartImage : m_nEndImage;
    const int previous = slot;
    slot = loaded;
    if (previous >= 0 && hooks.pfnDeleteImage)
        hooks.pfnDeleteImage(previous);
    // Deletion closes the gap in the image table and renumbers this sequence's
    // references with it, so the new picture's index is read back only now.
    if (hooks.pfnOfferDownscale && slot >= 0)
        hooks.pfnOfferDownscale(slot);
    Retriangulate();
    return true;
#endif
}

bool Sequence::ImportStartImageDialog(CWnd* parent)
{
    return ImportImage(true, parent, nullptr);
}

bool Sequence::ImportEndImageDialog(CWnd* parent)
{
    return ImportImage(false, parent, nullptr);
}

bool Sequence::ImportStartImageFile(const char* path)
{
    return path && ImportImage(true, nullptr, path);
}

bool Sequence::ImportEndImageFile(const char* path)
{
    return path && ImportImage(false, nullptr, path);
}
