/*
 * Wraps Video for Windows in a small writer that stores DIB section frames as one video stream.
 * Open creates the file, an optional setup call asks for a codec, AddFrame appends one frame per
 * call, and Close releases everything. If setup was skipped, the first AddFrame builds an
 * uncompressed stream itself. Frames are written to the compressed stream, which passes them to
 * the plain stream beneath it. An error in the AVI calls is latched in bError, after which setup
 * and AddFrame refuse further work and only Close remains useful.
 */
#include "editor/export/AviWriter.h"

#include <stdlib.h>
#include <string.h>

#include "engine/CDib24.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"

namespace
{
INT_PTR SystemSaveOptions(HWND owner, UINT flags, int streams, PAVISTREAM* stream,
                          LPAVICOMPRESSOPTIONS* options)
{
    return AVISaveOptions(owner, flags, streams, stream, options);
}

// The frame's bitmap must be a DIB section: its header and bits go to the codec.
bool GetDibSection(CDib24* frame, DIBSECTION* section)
{
    if (!frame || !frame->m_hBitmap)
        return false;
    memset(section, 0, sizeof(*section));
    return GetObjectA(frame->m_hBitmap, sizeof(DIBSECTION), section) == (int)sizeof(DIBSECTION)
        && section->dsBm.bmBits != nullptr;
}

// A top-down DIB carries a negative biHeight; -240 gives 240 here, as the frame rectangle and the
// size calculation need a positive count.
LONG ImageHeight(const DIBSECTION& section)
{
    return section.dsBmih.biHeight < 0 ? -section.dsBmih.biHeight : section.dsBmih.biHeight;
}

// biSizeImage may be zero for an uncompressed DIB, so the size then comes from the stride: 320 x
// 240 at 24 bits has 960 bytes per row and gives 230400.
LONG ImageSize(const DIBSECTION& section)
{
    if (section.dsBmih.biSizeImage)
        return (LONG)section.dsBmih.biSizeImage;
    return section.dsBm.bmWidthBytes * ImageHeight(section);
}

void FillUncompressed(AVICOMPRESSOPTIONS* options)
{
    memset(options, 0, sizeof(AVICOMPRESSOPTIONS));
    options->fccType = streamtypeVIDEO;
    options->fccHandler = comptypeDIB;
}

// Marks the writer as failed for good and hands the code back, so the first failing call reports
// the real cause and later ones get AVIERR_ERROR from CheckCall.
HRESULT Latch(AviWriter* writer, HRESULT code)
{
    writer->bError = 1;
    return code;
}

// Shared entry check that also fills section for the caller. A bad frame is refused without
// latching, so the next valid frame can still be written.
HRESULT CheckCall(AviWriter* writer, CDib24* frame, DIBSECTION* section)
{
    if (!writer)
        return AVIERR_BADHANDLE;
    if (!GetDibSection(frame, section))
        return AVIERR_BADPARAM;
    if (writer->bError)
        return AVIERR_ERROR;
    return AVIERR_OK;
}

// The playback rate is rate divided by scale: 1 and 25 give 25 frames per second, 30 and 1000 give
// about 33.3.
HRESULT CreateStream(AviWriter* writer, const DIBSECTION& section, DWORD scale, DWORD rate)
{
    AVISTREAMINFOA info;
    memset(&info, 0, sizeof(info));
    info.fccType = streamtypeVIDEO;
    info.fccHandler = 0;
    info.dwScale = scale;
    info.dwRate = rate;
    info.dwSuggestedBufferSize = (DWORD)ImageSize(section);
    SetRect(&info.rcFrame, 0, 0, section.dsBmih.biWidth, ImageHeight(section));
    return AVIFileCreateStreamA(writer->pFile, &writer->pStream, &info);
}

// The compressed stream over the uncompressed one, in the DIB's format. The options'
// memory goes back as soon as the stream is made, whether that worked or not.
HRESULT OpenCompressedStream(AviWriter* writer, DIBSECTION& section, LPAVICOMPRESSOPTIONS options)
{
    HRESULT hr = AVIMakeCompressedStream(&writer->pCompressed, writer->pStream, options, nullptr);
    AVISaveOptionsFree(1, &options);
    if (hr != AVIERR_OK)
    {
        writer->pCompressed = nullptr;
        return Latch(writer, hr);
    }
    // The format has to be set before the first frame is written. Its size covers the header plus
    // the colour table entries counted by biClrUsed.
    hr = AVIStreamSetFormat(writer->pCompressed, 0, &section.dsBmih,
                            section.dsBmih.biSize + section.dsBmih.biClrUsed * sizeof(RGBQUAD));
    return hr == AVIERR_OK ? hr : Latch(writer, hr);
}
}

// Replaceable hook for choosing the codec; AviWriterSetupVideo calls it instead of the system
// dialog directly.
AviSaveOptionsFn g_pfnAviSaveOptions = SystemSaveOptions;

// Has the hook's signature and answers TRUE without showing a dialog, so assigning it lets setup
// run unattended.
INT_PTR AviSaveOptionsUncompressed(HWND, UINT, int streams, PAVISTREAM*, LPAVICOMPRESSOPTIONS* options)
{
    if (streams < 1 || !options)
        return FALSE;
    for (int i = 0; i < streams; ++i)
    {
        if (!options[i])
            return FALSE;
        FillUncompressed(options[i]);
    }
    return TRUE;
}

AviWriter* AviWriterOpen(const char* path)
{
    // Each AVIFileInit needs one AVIFileExit: the failure paths below call it themselves, and on
    // success AviWriterClose does.
    AVIFileInit();
    PAVIFILE file = nullptr;
    if (!path || AVIFileOpenA(&file, path, OF_WRITE | OF_CREATE, nullptr) != AVIERR_OK)
    {
        AVIFileExit();
        return nullptr;
    }
    AviWriter* writer = (AviWriter*)malloc(sizeof(AviWriter));
    if (!writer)
    {
        AVIFileRelease(file);
        AVIFileExit();
        return nullptr;
    }
    // malloc leaves the memory undefined, so every field must be set here; a new field needs its
    // own line.
    writer->pFile = file;
    writer->nPeriod = 30;
    writer->pStream = nullptr;
    writer->pCompressed = nullptr;
    writer->nNextFrame = 0;
    writer->bError = 0;
    const MorphDocument* doc = HostDocument();
    writer->nFramesPerSec = doc ? doc->m_nFramesPerSec : 1;
    return writer;
}

// Call at most once and before the first frame: as soon as a compressed stream exists, chosen here
// or made by AddFrame, it returns AVIERR_COMPRESSOR.
HRESULT AviWriterSetupVideo(AviWriter* writer, CDib24* frame, AVICOMPRESSOPTIONS* options)
{
    DIBSECTION section;
    HRESULT hr = CheckCall(writer, frame, &section);
    if (hr != AVIERR_OK)
        return hr;
    if (writer->pCompressed)
        return AVIERR_COMPRESSOR;

    if (!writer->pStream)
    {
        // A rate of zero or less becomes 1, since a stream rate of zero would be invalid.
        const DWORD rate = writer->nFramesPerSec < 1 ? 1 : (DWORD)writer->nFramesPerSec;
        hr = CreateStream(writer, section, 1, rate);
        if (hr != AVIERR_OK)
            return Latch(writer, hr);
    }

    AVICOMPRESSOPTIONS own;
    memset(&own, 0, sizeof(own));
    LPAVICOMPRESSOPTIONS chosen = options ? options : &own;
    const INT_PTR answer = g_pfnAviSaveOptions(nullptr, 0, 1, &writer->pStream, &chosen);
    if (answer != TRUE)
    {
        AVISaveOptionsFree(1, &chosen);
        // FALSE is the user's cancel; anything else is the dialog's own failure code.
        return Latch(writer, answer == FALSE ? AVIERR_USERABORT : (HRESULT)answer);
    }
    return OpenCompressedStream(writer, section, chosen);
}

HRESULT AviWriterAddFrame(AviWriter* writer, CDib24* frame)
{
    DIBSECTION section;
    HRESULT hr = CheckCall(writer, frame, &section);
    if (hr != AVIERR_OK)
        return hr;

    if (!writer->pCompressed)
    {
        if (!writer->pStream)
        {
            // Without setup the timing comes from nPeriod as milliseconds per frame, and
            // nFramesPerSec is not used.
            hr = CreateStream(writer, section, (DWORD)writer->nPeriod, 1000);
            if (hr != AVIERR_OK)
                return Latch(writer, hr);
        }
        // Nothing of these options is allocated, so giving them back frees nothing.
        AVICOMPRESSOPTIONS uncompressed;
        FillUncompressed(&uncompressed);
        hr = OpenCompressedStream(writer, section, &uncompressed);
        if (hr != AVIERR_OK)
            return hr;
    }

    hr = AVIStreamWrite(writer->pCompressed, writer->nNextFrame, 1, section.dsBm.bmBits,
                        ImageSize(section), AVIIF_KEYFRAME, nullptr, nullptr);
    if (hr != AVIERR_OK)
        return Latch(writer, hr);
    // Advances only after a successful write, so the sample numbers run from 0 without gaps.
    ++writer->nNextFrame;
    return AVIERR_OK;
}

HRESULT AviWriterClose(AviWriter* writer)
{
    if (!writer)
        return AVIERR_BADHANDLE;
    // Releases in reverse order of creation: the compressed stream sits on the plain one, which
    // belongs to the file, and the library is shut down last.
    if (writer->pCompressed)
        AVIStreamRelease(writer->pCompressed);
    if (writer->pStream)
        AVIStreamRelease(writer->pStream);
    if (writer->pFile)
        AVIFileRelease(writer->pFile);
    AVIFileExit();
    free(writer);
    return AVIERR_OK;
}
