/*
 * Moves pictures between image files and the document, passing each one through the work bitmap
 * that g_imageHost holds. An import decodes a file into that bitmap, brings it to 24 bits, blue
 * first and top row first, asks about scaling if it is too large, and only then makes the picture
 * in the image table. A save runs the other way: the frame is put into the work bitmap and an
 * LFile writes it with settings picked by format and depth. Both directions overwrite the same
 * bitmap, so nothing may rely on its contents across calls.
 */
#include "editor/app/ImageFiles.h"

#include "editor/app/AppHelpers.h"
#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "engine/CDib24.h"
#include "engine/CPicture.h"
#include "engine/ProjectFormat.h"
#include "framework/CUiSeam.h"
#include "framework/CWaitCursor.h"
#include "framework/CWnd.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include "imaging/LFile.h"

#include <stdio.h>
#include <string.h>

// Null until it is set; SaveImageFile then has no frame and returns false.
CDib24* (*g_pfnPreviewFrameImage)() = nullptr;

namespace
{
const int kTextCannotOpen = 22;
const int kTitleLargeImage = 8;
const int kTextLargeImage = 9;
const int kTextLargerThan = 10;
const int kTextReduceQuestion = 11;
const int kTextTooLargeNotImported = 23;
const char kProgramCaption[] = "Velquandrix";
// Indexed by ImageFormatCode, so the order here must follow that enum exactly: entry 2 has to be
// PNG because ImagePng is 2.
const int kLibraryFormats[ImageFormatCount] = {
    FILE_FORMAT_GIF, FILE_FORMAT_JPEG, FILE_FORMAT_PNG, FILE_FORMAT_TIFF, FILE_FORMAT_TARGA, FILE_FORMAT_BMP,
};

// A null result makes the message box ownerless, so messages still appear before the main window
// exists.
HWND MainWindow(CEditorApp& app)
{
    return app.m_pMainWnd != nullptr ? app.m_pMainWnd->m_hWnd : nullptr;
}

// The downscale question for a picture of this size; true for Yes.
bool AskDownscale(CEditorApp& app, int width, int height)
{
    char first[LanguageText::TextLength], second[LanguageText::TextLength], third[LanguageText::TextLength];
    char title[LanguageText::TextLength];
    CopyMessageText(app, kTextLargeImage, first, sizeof(first));
    CopyMessageText(app, kTextLargerThan, second, sizeof(second));
    CopyMessageText(app, kTextReduceQuestion, third, sizeof(third));
    CopyMessageText(app, kTitleLargeImage, title, sizeof(title));
    char text[4 * LanguageText::TextLength];
    snprintf(text, sizeof(text), "%s (%d x %d) %s\n%s", first, width, height, second, third);
    return UiMessageBox(MainWindow(app), text, title, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// A picture neither program could open in a project again, once the offer was declined.
void ShowTooLargeMessage(CEditorApp& app, int width, int height)
{
    char first[LanguageText::TextLength], second[LanguageText::TextLength], title[LanguageText::TextLength];
    CopyMessageText(app, kTextLargeImage, first, sizeof(first));
    CopyMessageText(app, kTextTooLargeNotImported, second, sizeof(second));
    CopyMessageText(app, kTitleLargeImage, title, sizeof(title));
    char text[3 * LanguageText::TextLength];
    snprintf(text, sizeof(text), "%s (%d x %d) %s", first, width, height, second);
    UiMessageBox(MainWindow(app), text, title, MB_ICONEXCLAMATION);
}

// The project as a picture of width x height taken in with effect leaves it: the picture
// added, the one it takes the place of gone unless something else uses it, and the
// animation size it brings.
ProjectFormat::ProjectChange ImportChange(const MorphDocument& doc, const ImportEffect& effect, int width,
                                          int height)
{
    // Starts from the unchanged project, so whatever the import leaves alone keeps the value
    // NoChange gave it.
    ProjectFormat::ProjectChange change = ProjectFormat::NoChange(doc);
    change.addedWidth = width;
    change.addedHeight = height;
    const int* reference = effect.pReplacedReference;
    // The replaced picture counts as removed only if its index lies in the table and no reference
    // other than this one names it. A slot holding -1, or a picture shared with another slot,
    // frees nothing.
    if (reference && *reference >= 0 && *reference < doc.m_nImages
        && !doc.IsImageReferencedBesides(*reference, reference))
        change.removedImage = *reference;
    // PictureAnimationSize is a marker pair and not a real size: it means that the animation takes
    // the picture's own size. It is tested before the plain positive sizes; with neither, the
    // animation size stays as it is.
    if (effect.sizing.width == PictureAnimationSize.width && effect.sizing.height == PictureAnimationSize.height)
    {
        change.animationWidth = width;
        change.animationHeight = height;
    }
    else if (effect.sizing.width > 0 && effect.sizing.height > 0)
    {
        change.animationWidth = effect.sizing.width;
        change.animationHeight = effect.sizing.height;
    }
    return change;
}
}

void ShowCannotOpenMessage(CEditorApp& app)
{
    char text[LanguageText::TextLength];
    CopyMessageText(app, kTextCannotOpen, text, sizeof(text));
    UiMessageBox(MainWindow(app), text, kProgramCaption, MB_ICONSTOP);
}

// A GIF deeper than 8 bits is brought down to 8 with an optimized palette, so GIF at 24 gives 8.
// Otherwise the depth is kept and picks the palette flag: 24 needs none, 1 takes the fixed palette
// and other depths an optimized one. For an unknown format settings is left untouched.
bool ImageSaveSettingsFor(int format, int bitsPerPixel, ImageSaveSettings* settings)
{
    if (format < 0 || format >= ImageFormatCount)
        return false;
    settings->nLibraryFormat = kLibraryFormats[format];
    settings->nBitsPerPixel = bitsPerPixel;
    if (format == ImageGif && bitsPerPixel > 8)
    {
        settings->nBitsPerPixel = 8;
        settings->nFlags = SAVE_FLAG_OPTIMIZED_PALETTE;
    }
    else if (bitsPerPixel == 24)
        settings->nFlags = SAVE_FLAG_NONE;
    else if (bitsPerPixel == 1)
        settings->nFlags = SAVE_FLAG_FIXED_PALETTE;
    else
        settings->nFlags = SAVE_FLAG_OPTIMIZED_PALETTE;
    settings->nQualityFactor = format == ImagePng ? 0 : 2;
    return true;
}

// The longer side is set to 1024 whatever it was, so a smaller picture would grow; the callers
// check the size first. 3000 x 2000 gives 1024 x 682, the fraction being cut off. The product is
// taken in 64 bits since a side above 2097151 times 1024 would overflow an int.
void DownscaleSize(int width, int height, int* newWidth, int* newHeight)
{
    if (width >= height)
    {
        *newWidth = DownscaledSide;
        *newHeight = width > 0 ? (int)((long long)height * DownscaledSide / width) : DownscaledSide;
    }
    else
    {
        *newHeight = DownscaledSide;
        *newWidth = (int)((long long)width * DownscaledSide / height);
    }
    // A thin picture must keep at least one row and column.
    if (*newWidth < 1)
        *newWidth = 1;
    // 5000 x 2 comes out as 1024 x 0 and is raised to 1024 x 1 here.
    if (*newHeight < 1)
        *newHeight = 1;
}

// Works in the order load, normalize, check, create, so that a refusal leaves the image table as
// it was. The index is written only on success. A false result does not always mean a message was
// shown: an empty path and a full table return quietly.
bool ImportImageFile(CEditorApp& app, const char* path, int* index, const ImportEffect& effect)
{
    if (path == nullptr || path[0] == 0)
        return false;
    CWorkBitmap* work = g_imageHost.pWorkBitmap;
    // A path longer than the program's 260-character buffers is treated as unopenable.
    if (work == nullptr || strlen(path) >= MAX_PATH)
    {
        ShowCannotOpenMessage(app);
        return false;
    }
    // The bitmap may still hold the picture of an earlier import or save.
    if (work->IsAllocated())
        work->Free();
    work->Initialize(0, 0, 0);
    LFile file;
    file.SetBitmap(work);
    int loaded = file.SetFileName(path);
    if (loaded == IMG_SUCCESS)
        loaded = file.LoadBitmapA(0, ORDER_BGRORGRAY, 0);
    if (loaded != IMG_SUCCESS)
    {
        if (loaded == IMG_ERR_NO_MEMORY)
            ShowOutOfMemoryMessage();
        else
            ShowCannotOpenMessage(app);
        return false;
    }
    // The steps below count on one layout, whatever the file held: 24 bits per pixel in blue,
    // green, red order, with the top row first.
    work->ColorRes(24, CRF_BYTE_ORDER_BGR);
    if (work->GetViewPerspective() == BOTTOM_LEFT)
        work->ChangeViewPerspective(TOP_LEFT);
    // A full image table refuses silently, before any question about the picture.
    if (app.m_Doc.m_nImages >= MaxImages)
        return false;
    int width = work->GetWidth(), height = work->GetHeight();
    // One side over the limit is enough. 4500 x 3000 is offered as 1024 x 682; declining ends the
    // import.
    if (width > ProjectFormat::MaxPictureSide || height > ProjectFormat::MaxPictureSide)
    {
        // Neither program could open a project holding it again.
        int w, h;
        DownscaleSize(width, height, &w, &h);
        if (!AskDownscale(app, width, height))
        {
            ShowTooLargeMessage(app, width, height);
            return false;
        }
        // The work bitmap itself is scaled, before the table entry exists, so the project check
        // and AddImage below both see the reduced size.
        if (work->Size(w, h, SIZE_RESAMPLE) != IMG_SUCCESS)
        {
            ShowCannotOpenMessage(app);
            return false;
        }
        width = w;
        height = h;
    }
    MorphDocument& doc = app.m_Doc;
    // A picture whose project neither program could open again is not taken in, and its
    // decoded copy is given back at once.
    if (ProjectFormat::PictureSizeValid(width, height) && !app.ProjectFits(ImportChange(doc, effect, width, height)))
    {
        work->Free();
        return false;
    }
    const int added = app.AddImage(width, height);
    if (added < 0)
    {
        // The table has room (checked above): the picture's size or its memory failed.
        if (ProjectFormat::PictureSizeValid(width, height))
            ShowOutOfMemoryMessage();
        else
            ShowCannotOpenMessage(app);
        return false;
    }
    CPicture* picture = doc.m_Images[added].m_pPicture;
    picture->FromLibraryBitmap();
    // The source path becomes the picture's name, cut to the field if it is longer.
    snprintf(picture->m_szName, sizeof(picture->m_szName), "%s", path);
    doc.m_Images[added].m_bNewImage = 1;
    *index = added;
    return true;
}

// Works on a picture already in the table and resizes it in place, so its index and the references
// to it stay good. A picture with both sides at 1024 or less raises no question, and No leaves it
// unchanged.
void OfferDownscale(CEditorApp& app, int index)
{
    CPicture* picture = app.m_Doc.GetImage(index);
    if (picture == nullptr)
        return;
    const int width = picture->m_nWidth, height = picture->m_nHeight;
    if (width <= DownscaledSide && height <= DownscaledSide)
        return;
    if (!AskDownscale(app, width, height))
        return;
    int w, h;
    DownscaleSize(width, height, &w, &h);
    picture->Resize(w, h, 1);
}

// Everything that can be refused without touching the work bitmap is checked first: the frame and
// its pixels, the path's length, the format. After that the steps depend on each other, as LFile
// saves what the work bitmap holds and the frame must be copied there before SaveFile. No message
// is shown; the caller gets false.
bool SaveFrameImage(const CDib24* frame, const char* path, int format, int bitsPerPixel)
{
    ImageSaveSettings settings;
    if (frame == nullptr || frame->m_pBits == nullptr || path == nullptr || path[0] == 0
        || strlen(path) >= MAX_PATH || !ImageSaveSettingsFor(format, bitsPerPixel, &settings))
        return false;
    CWorkBitmap* work = g_imageHost.pWorkBitmap;
    if (work == nullptr)
        return false;
    CWaitCursor wait;
    if (!frame->ToLibraryBitmap())
        return false;
    work->SetDitheringMethod(FLOYD_STEIN_DITHERING);
    LFile file;
    file.SetBitmap(work);
    if (file.SetFileName(path) != IMG_SUCCESS)
        return false;
    return file.SaveFile(settings.nLibraryFormat, settings.nBitsPerPixel, settings.nQualityFactor, settings.nFlags)
           == IMG_SUCCESS;
}

bool SaveImageFile(CEditorApp&, const char* path, int format, int bitsPerPixel)
{
    const CDib24* frame = g_pfnPreviewFrameImage != nullptr ? g_pfnPreviewFrameImage() : nullptr;
    return SaveFrameImage(frame, path, format, bitsPerPixel);
}
