#pragma once
// Importing pictures from image files into the document, the offer to scale large
// pictures down, and saving the preview's frame as an image file, all through the
// imaging layer's work bitmap.
#include "engine/SequenceImports.h"

class CEditorApp;
class CDib24;

enum
{
    // The downscale offer's longer side.
    DownscaledSide = 1024
};

// Image format codes of the save and the export image types.
enum ImageFormatCode
{
    ImageGif = 0,
    ImageJpeg = 1,
    ImagePng = 2,
    ImageTiff = 3,
    ImageTarga = 4,
    ImageBitmap = 5,
    ImageFormatCount = 6
};

// How a frame is handed to the imaging layer's save.
struct ImageSaveSettings
{
    int nLibraryFormat;
    int nBitsPerPixel;
    int nQualityFactor;
    unsigned int nFlags;
};

// The save settings for a format code and depth; false for an unknown format.
bool ImageSaveSettingsFor(int format, int bitsPerPixel, ImageSaveSettings* settings);

// The longer side becomes 1024, the other keeps the proportion (never below 1).
void DownscaleSize(int width, int height, int* newWidth, int* newHeight);

// Loads an image file into a new picture of the image table; true with its index.
// A file that cannot be loaded gives message 22; a picture above 4000 pixels is offered
// the downscale and, when the offer is declined, refused with a message saying so. A
// picture that, with what effect says the import also does, would take the project past
// its limit is refused with the out-of-memory message before it is made.
bool ImportImageFile(CEditorApp& app, const char* path, int* index, const ImportEffect& effect = PlainImport);

// Message 22 under the program's name with the stop icon: a file that cannot be opened.
void ShowCannotOpenMessage(CEditorApp& app);

// Offers to scale a picture above 1024 pixels down to 1024 on its longer side.
void OfferDownscale(CEditorApp& app, int index);

// Saves the preview's current frame image; false without one or when the save fails.
bool SaveImageFile(CEditorApp& app, const char* path, int format, int bitsPerPixel);
// The same with a given frame image.
bool SaveFrameImage(const CDib24* frame, const char* path, int format, int bitsPerPixel);

// Where SaveImageFile finds the preview's frame image: the editor's window tree sets it
// to a function returning the animation view's CAnimPlayer::GetFrameImage().
extern CDib24* (*g_pfnPreviewFrameImage)();
