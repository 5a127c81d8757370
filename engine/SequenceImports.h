#pragma once
// Picture imports of a sequence reach the editor's application helpers (image-open
// dialog, loading a picture file, deleting a picture from the image table, the
// offer to downscale a large picture) through these hooks. The engine is also
// compiled into the player, which never imports and has none of those helpers, so
// the editor's application fills the hooks in at start-up instead of the engine
// linking against it. A hook left null counts as a failed import (or a skipped step).

class CWnd;

// The animation size an import leaves: KeepAnimationSize, PictureAnimationSize (the
// imported picture's own) or the size given.
struct ImportSizing
{
    int width;
    int height;
};
const ImportSizing KeepAnimationSize = {0, 0};
const ImportSizing PictureAnimationSize = {-1, -1};

// What an import does to the project besides adding its picture, so that the editor can
// refuse, before the picture is made, one that would leave a project too large to open.
struct ImportEffect
{
    // The image reference the new picture takes the place of, or null: the picture it
    // names leaves the table when nothing else uses it.
    const int* pReplacedReference;
    ImportSizing sizing;
};
// A picture that joins the project and takes nothing's place.
const ImportEffect PlainImport = {nullptr, KeepAnimationSize};

struct SequenceImportHooks
{
    // Let the user choose a picture file and load it into a new image-table entry;
    // true with the entry's index in *index.
    bool (*pfnImportImageDialog)(CWnd* parent, int* index, const ImportEffect& effect);
    // Load a picture file into a new image-table entry; true with its index in *index.
    bool (*pfnImportImageFile)(const char* path, int* index, const ImportEffect& effect);
    // Delete a picture unless it is still referenced; renumbers the references above it.
    void (*pfnDeleteImage)(int index);
    // Ask whether a picture larger than 1024 pixels is to be scaled down.
    void (*pfnOfferDownscale)(int index);
};

extern SequenceImportHooks g_sequenceImportHooks;
