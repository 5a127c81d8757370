#pragma once
// Picture imports of a sequence reach the editor's application helpers (image-open
// dialog, loading a picture file, deleting a picture from the image table, the
// offer to downscale a large picture) through these hooks. The engine is also
// compiled into the player, which never imports and has none of those helpers, so
// the editor's application fills the hooks in at start-up instead of the engine
// linking against it. A hook left null counts as a failed import (or a skipped step).

class CWnd;

struct SequenceImportHooks
{
    // Let the user choose a picture file and load it into a new image-table entry;
    // true with the entry's index in *index.
    bool (*pfnImportImageDialog)(CWnd* parent, int* index);
    // Load a picture file into a new image-table entry; true with its index in *index.
    bool (*pfnImportImageFile)(const char* path, int* index);
    // Delete a picture unless it is still referenced; renumbers the references above it.
    void (*pfnDeleteImage)(int index);
    // Ask whether a picture larger than 1024 pixels is to be scaled down.
    void (*pfnOfferDownscale)(int index);
};

extern SequenceImportHooks g_sequenceImportHooks;
