// The picture imports of a sequence (editor only).
#include "engine/SequenceImports.h"

#include "engine/Sequence.h"

SequenceImportHooks g_sequenceImportHooks = { nullptr, nullptr, nullptr, nullptr };

bool Sequence::ImportImage(bool start, CWnd* parent, const char* path, const ImportSizing& sizing)
{
#ifdef VQ_PLAYER
    (void)start;
    (void)parent;
    (void)path;
    (void)sizing;
    return false;
#else
    const SequenceImportHooks& hooks = g_sequenceImportHooks;
    int& slot = start ? m_nStartImage : m_nEndImage;
    const ImportEffect effect = {&slot, sizing};
    int loaded = -1;
    bool ok;
    if (path)
        ok = hooks.pfnImportImageFile && hooks.pfnImportImageFile(path, &loaded, effect);
    else
        ok = hooks.pfnImportImageDialog && hooks.pfnImportImageDialog(parent, &loaded, effect);
    if (!ok)
        return false;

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

bool Sequence::ImportStartImageDialog(CWnd* parent, const ImportSizing& sizing)
{
    return ImportImage(true, parent, nullptr, sizing);
}

bool Sequence::ImportEndImageDialog(CWnd* parent)
{
    return ImportImage(false, parent, nullptr, KeepAnimationSize);
}

bool Sequence::ImportStartImageFile(const char* path, const ImportSizing& sizing)
{
    return path && ImportImage(true, nullptr, path, sizing);
}

bool Sequence::ImportEndImageFile(const char* path)
{
    return path && ImportImage(false, nullptr, path, KeepAnimationSize);
}
