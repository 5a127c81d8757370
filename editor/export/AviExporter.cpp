/*
 * Turns a range of sequence steps into an AVI file. For each step the dialog is asked to render
 * into the shared frame image, which then goes to the AviWriter as many times as the step holds.
 * The writer lives only inside one ExportAvi call and is closed on each path once opened. Errors
 * reach the user as text through the dialog, while callers see just true or false.
 */
#include "editor/export/AviExporter.h"

#include <stdio.h>

#include "editor/export/AviWriter.h"
#include "editor/export/ExportFrameSource.h"
#include "editor/export/ExportRange.h"
#include "engine/CDib24.h"
#include "engine/EngineHost.h"

namespace
{
// The frame once per hold tick; stops at the first failed write.
HRESULT WriteTicks(AviWriter* writer, CDib24* frame, int ticks)
{
    for (int i = 0; i < ticks; ++i)
    {
        const HRESULT hr = AviWriterAddFrame(writer, frame);
        if (hr != AVIERR_OK)
            return hr;
    }
    return AVIERR_OK;
}
}

AviExporter::AviExporter(ExportFrameSource* dialog) : m_pDialog(dialog)
{
}

// Returns false in every case, so a caller can report and leave in one statement; without a dialog
// the text is dropped.
bool AviExporter::Fail(const char* text)
{
    if (m_pDialog)
        m_pDialog->SetErrorText(text);
    return false;
}

bool AviExporter::FailWithCode(const char* text, long code)
{
    char message[200];
    snprintf(message, sizeof(message), "%s (error 0x%08lX)", text, (unsigned long)code);
    return Fail(message);
}

bool AviExporter::ExportAvi(const char* path, CDib24* frameImage, bool all)
{
    ExportRange range;
    if (!range.FromDocument(HostDocument(), all))
        return Fail("No sequence to export");
    return ExportAvi(path, frameImage, range);
}

bool AviExporter::ExportAvi(const char* path, CDib24* frameImage, const ExportRange& range)
{
    if (!frameImage || !frameImage->m_hBitmap || !frameImage->m_pBits)
        return Fail("No frame image to export");
    AviWriter* writer = AviWriterOpen(path);
    if (!writer)
        return Fail("Can't open AVI for writing");
    // Must come before AviWriterSetupVideo, which reads the rate when it creates the stream; this
    // replaces the document's rate set by AviWriterOpen.
    writer->nFramesPerSec = range.m_nFramesPerSec;

    HRESULT failure = AVIERR_OK;
    const int steps = range.Steps();
    for (int n = 0; n < steps && failure == AVIERR_OK; ++n)
    {
        int s, f;
        // s is a position in the range's own list, so the document's sequence number has to be
        // looked up through nIndex.
        range.StepAt(n, &s, &f);
        // A nonzero answer ends the loop with failure still AVIERR_OK: the frames written so far
        // stay in the file and the export returns true.
        if (m_pDialog && m_pDialog->OnExportFrame(range.m_Sequences[s].nIndex, f) != 0)
            break;
        // Setup waits for the first rendered frame because the stream takes its size and format
        // from that bitmap.
        if (n == 0)
        {
            const HRESULT hr = AviWriterSetupVideo(writer, frameImage, nullptr);
            if (hr != AVIERR_OK)
            {
                AviWriterClose(writer);
                // The user's cancel of the codec dialog is no failure to report.
                if (hr == AVIERR_USERABORT)
                    return Fail("");
                return FailWithCode("Can't set up the AVI video stream", hr);
            }
            if (m_pDialog)
                m_pDialog->RepaintAfterCodecChoice();
        }
        failure = WriteTicks(writer, frameImage, range.TicksOf(s, f));
    }

    AviWriterClose(writer);
    if (failure != AVIERR_OK)
        return FailWithCode("Error writing the AVI file", failure);
    return true;
}
