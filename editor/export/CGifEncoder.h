#pragma once
// Writes the animation as an animated GIF89a: one global 256-colour table (the
// palette of the 8-bit frame, which is the same for every frame), an optional
// looping block, and per frame a graphic control extension whose delay carries the
// frame's hold, followed by the LZW-coded image.
#include "editor/export/GifLzwCoder.h"
#include "engine/RawFile.h"

class CDib8;
class ExportFrameSource;
class ExportRange;

class CGifEncoder
{
public:
    explicit CGifEncoder(ExportFrameSource* dialog);
    virtual ~CGifEncoder();

    // The range of the host document (all sequences or the current one). The dialog's
    // callback renders each frame and reduces it into `image`.
    bool WriteGif(const char* path, CDib8* image, bool all);
    bool WriteGif(const char* path, CDib8* image, const ExportRange& range);

    // Hundredths of a second per frame tick: 100 / frames per second (rate below 1 as 1).
    static int FrameDelay(int framesPerSec);

private:
    void WriteHeader(bool loop);
    void WriteFrame(int delay);
    bool Fail(const char* text);

    static void WriteBytes(void* context, const unsigned char* data, int size);
    static void FlushFile(void* context);

    ExportFrameSource* m_pDialog;
    CDib8* m_pImage;
    RawFile m_File;

    int m_nDisposal;        // written into every graphic control extension
    GifLzwCoder m_Coder;
};
