/*
 * Exports short drawn sequences to AVI files and checks them by reading the movie back, through
 * the Video for Windows API or through ffprobe and ffmpeg. The fixture swaps the codec dialog's
 * function pointer for a scripted answer and puts the old one back afterwards. The usual path is
 * an ExportRange handed to Export, which writes what the shared source draws; ReadAvi then returns
 * the samples, to be compared with frames drawn afresh. Some tests drive AviWriter directly to pin
 * its return codes and its state after a failure.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "editor/export/AviExporter.h"
#include "editor/export/AviWriter.h"
#include "tests/editor/export/ExportTestSupport.h"

using namespace exporttest;

namespace
{
int g_dialogCalls = 0;
INT_PTR g_dialogAnswer = TRUE;

// Answers the codec dialog with uncompressed frames, as a user picking "full frames" would.
INT_PTR AnswerUncompressed(HWND, UINT, int streams, PAVISTREAM*, LPAVICOMPRESSOPTIONS* options)
{
    ++g_dialogCalls;
    // An answer other than TRUE goes back unchanged with the options left unfilled, so a test can
    // play a cancel (FALSE) or an AVIERR code.
    if (g_dialogAnswer != TRUE || streams != 1)
        return g_dialogAnswer;
    return AviSaveOptionsUncompressed(nullptr, 0, streams, nullptr, options);
}

struct ReadBack
{
    bool ok = false;
    LONG samples = 0;
    DWORD scale = 0, rate = 0;
    RECT frame = {};
    std::vector<std::vector<unsigned char>> data;
};

// Copies out every sample of the first video stream. Stream and file are released before
// AVIFileExit, so that no handle is left on the path the next export writes. If either can't be
// opened, ok stays false and samples 0.
ReadBack ReadAvi(const std::string& path)
{
    ReadBack r;
    AVIFileInit();
    PAVIFILE file = nullptr;
    if (AVIFileOpenA(&file, path.c_str(), OF_READ, nullptr) == AVIERR_OK)
    {
        PAVISTREAM stream = nullptr;
        if (AVIFileGetStream(file, &stream, streamtypeVIDEO, 0) == AVIERR_OK)
        {
            AVISTREAMINFOA info;
            AVIStreamInfoA(stream, &info, sizeof(info));
            r.scale = info.dwScale;
            r.rate = info.dwRate;
            r.frame = info.rcFrame;
            r.samples = AVIStreamLength(stream);
            r.ok = true;
            for (LONG i = 0; i < r.samples; ++i)
            {
                LONG bytes = 0;
                // A null buffer makes the call report the sample's size; the second call then
                // fetches that many bytes.
                AVIStreamRead(stream, i, 1, nullptr, 0, &bytes, nullptr);
                std::vector<unsigned char> sample(bytes > 0 ? bytes : 0);
                if (bytes > 0 && AVIStreamRead(stream, i, 1, sample.data(), bytes, nullptr, nullptr) != AVIERR_OK)
                    r.ok = false;
                // Pushed even when empty or unreadable, so data[i] is always sample i.
                r.data.push_back(sample);
            }
            AVIStreamRelease(stream);
        }
        AVIFileRelease(file);
    }
    AVIFileExit();
    return r;
}

// The DIB bytes of frame f of sequence s, as the exporter hands them over.
std::vector<unsigned char> DibBytes(int width, int height, int s, int f)
{
    CDib24 image(width, height);
    DrawFrame24(image, s, f);
    // m_nStride times height takes in any row padding, so a comparison covers the padding bytes as
    // well as the pixels.
    return std::vector<unsigned char>(image.m_pBits, image.m_pBits + image.m_nStride * height);
}

class AviExporterTest : public ExportFileTest
{
protected:
    AviExporterTest() : ExportFileTest("avi", "movie.avi") {}
    void SetUp() override
    {
        ExportFileTest::SetUp();
        // TearDown needs the old pointer, or the scripted dialog would stay in force for whatever
        // runs next in this process.
        saved = g_pfnAviSaveOptions;
        g_pfnAviSaveOptions = AnswerUncompressed;
        g_dialogCalls = 0;
        g_dialogAnswer = TRUE;
    }
    void TearDown() override
    {
        g_pfnAviSaveOptions = saved;
        ExportFileTest::TearDown();
    }

    // Source and exporter share one image: the source draws into frame, the exporter writes it
    // out. pFrame is cleared before the local frame dies, so source keeps no dangling pointer.
    bool Export(const ExportRange& range, int width = 20, int height = 12)
    {
        CDib24 frame(width, height);
        source.pFrame = &frame;
        AviExporter exporter(&source);
        const bool ok = exporter.ExportAvi(path.c_str(), &frame, range);
        source.pFrame = nullptr;
        return ok;
    }

    AviSaveOptionsFn saved = nullptr;
};
}

// A frame is written 1 + hold times: the start hold goes to the first frame, the middle hold to
// frame count / 2, the end hold to the last. Two frames with start 1 and end 2 give 2 samples of
// frame 0 and 3 of frame 1; a hold of -1 gives none.
TEST_F(AviExporterTest, SamplesFollowHoldsAndTheReversePass)
{
    struct Case
    {
        const char* name;
        std::vector<SeqCase> seqs;
        bool ret;
        std::vector<std::pair<int, int>> samples;   // (sequence, frame) of every movie frame
    };
    std::vector<std::pair<int, int>> tenThere, tenBack;
    for (int f = 0; f < 10; ++f)
        tenThere.push_back({ 10, f });
    // Ten there and ten back make 20 samples, with frame 9 twice in a row at the turn.
    tenBack = tenThere;
    tenBack.insert(tenBack.end(), tenThere.rbegin(), tenThere.rend());
    const Case cases[] = {
        { "one frame, start hold 3", { { 1, 3, 0, 0 } }, false, { { 10, 0 }, { 10, 0 }, { 10, 0 }, { 10, 0 } } },
        { "two frames, end hold 2", { { 2, 1, 0, 2 } }, false,
          { { 10, 0 }, { 10, 0 }, { 10, 1 }, { 10, 1 }, { 10, 1 } } },
        { "hold -1 writes nothing", { { 3, -1, 0, 0 } }, false, { { 10, 1 }, { 10, 2 } } },
        { "ten frames there and back", { { 10, 0, 0, 0 } }, true, tenBack },
        { "two sequences back", { { 2, 0, 0, 0 }, { 3, 0, 1, 0 } }, true,
          { { 10, 0 }, { 10, 1 }, { 11, 0 }, { 11, 1 }, { 11, 1 }, { 11, 2 },
            { 11, 2 }, { 11, 1 }, { 11, 1 }, { 11, 0 }, { 10, 1 }, { 10, 0 } } },
    };
    for (const Case& c : cases)
    {
        source.calls.clear();
        // Every case writes over the movie of the case before, shorter ones too.
        ASSERT_TRUE(Export(MakeRange(c.seqs, 15, false, c.ret))) << c.name << ": " << source.errorText;
        ReadBack r = ReadAvi(path);
        ASSERT_TRUE(r.ok) << c.name;
        ASSERT_EQ((LONG)c.samples.size(), r.samples) << c.name;
        for (size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_TRUE(r.data[i] == DibBytes(20, 12, c.samples[i].first, c.samples[i].second))
                << c.name << ", movie frame " << i;
    }
}

TEST_F(AviExporterTest, StreamRunsAtTheDocumentRateAndAsksForTheCodecOnce)
{
    ExportRange range;
    range.Add(5, 4, 0, 0, 0);     // only a current sequence that is not the first
    range.SetFramesPerSec(24);
    ASSERT_TRUE(Export(range, 33, 7));
    EXPECT_EQ(1, g_dialogCalls);
    EXPECT_EQ(1, source.repaints);
    EXPECT_EQ(5, source.calls[0].first);
    ReadBack r = ReadAvi(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(1u, r.scale);
    EXPECT_EQ(24u, r.rate);
    EXPECT_EQ(33, r.frame.right - r.frame.left);
    EXPECT_EQ(7, r.frame.bottom - r.frame.top);

    // A rate below 1 counts as 1.
    range.SetFramesPerSec(0);
    // With the old movie gone, the rate read back can't be the 24 of the first export.
    DeleteFileA(path.c_str());
    ASSERT_TRUE(Export(range, 33, 7));
    EXPECT_EQ(1u, ReadAvi(path).rate);
}

TEST_F(AviExporterTest, CancelledCodecDialogIsAQuietFailure)
{
    g_dialogAnswer = FALSE;
    ExportRange range;
    range.Add(0, 3, 0, 0, 0);
    // The way back is asked for too, so the single drawing below also shows that a cancel skips
    // the reverse pass.
    range.m_bReturn = true;
    EXPECT_FALSE(Export(range));
    EXPECT_EQ("", source.errorText);
    EXPECT_EQ(1u, source.calls.size());     // the first frame is rendered before the dialog
}

TEST_F(AviExporterTest, FailuresReturnFalseWithAText)
{
    ExportRange range;
    range.Add(0, 3, 0, 0, 0);
    AviExporter exporter(&source);
    EXPECT_FALSE(exporter.ExportAvi(path.c_str(), nullptr, range));
    EXPECT_NE("(not set)", source.errorText);
    EXPECT_FALSE(FileExists(path));

    CDib24 frame(8, 8);
    source.errorText = "(not set)";
    EXPECT_FALSE(exporter.ExportAvi((dir + "\\missing\\movie.avi").c_str(), &frame, range));
    EXPECT_EQ("Can't open AVI for writing", source.errorText);

    // A codec dialog that fails with a code of its own: reported, not taken for a cancel.
    g_dialogAnswer = AVIERR_MEMORY;
    source.errorText = "(not set)";
    EXPECT_FALSE(exporter.ExportAvi(path.c_str(), &frame, range));
    // AVIERR codes are 0x80044000 plus a number; AVIERR_MEMORY is 103, or 0x67, hence 0x80044067
    // in the text.
    EXPECT_NE(std::string::npos, source.errorText.find("0x80044067")) << source.errorText;
}

TEST_F(AviExporterTest, FailedFrameWriteStopsAtOnceWithItsCode)
{
    CDib24 frame(8, 4);
    // Kept so that the handle can go back into frame before its destructor runs.
    HBITMAP bitmap = frame.m_hBitmap;
    // From the third frame on the frame image is no DIB section any more.
    source.pFrame = &frame;
    source.afterDrawing = [&](int call) {
        // call counts from 0, so 2 is the third drawing: frames 0 and 1 are already written, which
        // is why two samples are read back below.
        if (call == 2)
            frame.m_hBitmap = nullptr;
    };
    ExportRange range;
    range.Add(0, 5, 0, 0, 0);
    range.m_bReturn = true;
    AviExporter exporter(&source);
    EXPECT_FALSE(exporter.ExportAvi(path.c_str(), &frame, range));
    frame.m_hBitmap = bitmap;
    source.pFrame = nullptr;
    // Three drawings out of the ten that there and back would take: nothing is drawn after the
    // failed write. The code 0x8004406A is AVIERR_BADPARAM (106, or 0x6A).
    EXPECT_EQ(3u, source.calls.size());
    EXPECT_NE(std::string::npos, source.errorText.find("0x8004406A")) << source.errorText;
    ReadBack r = ReadAvi(path);
    EXPECT_EQ(2, r.samples);
}

TEST_F(AviExporterTest, WriterCodesAndTheErrorLatch)
{
    CDib24 frame(8, 4);
    EXPECT_EQ(AVIERR_BADHANDLE, AviWriterSetupVideo(nullptr, &frame, nullptr));
    EXPECT_EQ(AVIERR_BADHANDLE, AviWriterAddFrame(nullptr, &frame));
    EXPECT_EQ(AVIERR_BADHANDLE, AviWriterClose(nullptr));

    AviWriter* writer = AviWriterOpen(path.c_str());
    ASSERT_NE(nullptr, writer);
    // A refused argument doesn't latch, nor does the refused second set-up below: the calls after
    // each still succeed.
    EXPECT_EQ(AVIERR_BADPARAM, AviWriterAddFrame(writer, nullptr));
    EXPECT_EQ(AVIERR_OK, AviWriterSetupVideo(writer, &frame, nullptr));
    EXPECT_EQ(AVIERR_COMPRESSOR, AviWriterSetupVideo(writer, &frame, nullptr));
    EXPECT_EQ(AVIERR_OK, AviWriterAddFrame(writer, &frame));
    EXPECT_EQ(AVIERR_OK, AviWriterClose(writer));

    // A cancel latches: every later frame is refused.
    g_dialogAnswer = FALSE;
    writer = AviWriterOpen(path.c_str());
    ASSERT_NE(nullptr, writer);
    EXPECT_EQ(AVIERR_USERABORT, AviWriterSetupVideo(writer, &frame, nullptr));
    EXPECT_EQ(AVIERR_ERROR, AviWriterAddFrame(writer, &frame));
    EXPECT_EQ(AVIERR_ERROR, AviWriterSetupVideo(writer, &frame, nullptr));
    EXPECT_EQ(AVIERR_OK, AviWriterClose(writer));
}

TEST_F(AviExporterTest, FramesWithoutSetUpGoOutUncompressedAtThirtyMilliseconds)
{
    CDib24 frame(6, 5);
    AviWriter* writer = AviWriterOpen(path.c_str());
    ASSERT_NE(nullptr, writer);
    // No set-up call comes first, so AviWriterAddFrame has to create the stream itself, without
    // asking the dialog.
    for (int f = 0; f < 3; ++f)
    {
        DrawFrame24(frame, 0, f);
        EXPECT_EQ(AVIERR_OK, AviWriterAddFrame(writer, &frame));
    }
    AviWriterClose(writer);
    EXPECT_EQ(0, g_dialogCalls);
    ReadBack r = ReadAvi(path);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(3, r.samples);
    // Rate over scale is frames per second: 1000 / 30 is about 33.3, or 30 ms a frame.
    EXPECT_EQ(30u, r.scale);
    EXPECT_EQ(1000u, r.rate);
    EXPECT_TRUE(r.data[2] == DibBytes(6, 5, 0, 2));
}

// An independent reader sees the right frame count, size and rate, and decodes a frame
// equal to the one drawn.
TEST_F(AviExporterTest, IndependentReaderDecodesTheMovie)
{
    ExportRange range;
    // 4 frames and a start hold of 1 make 5 movie frames each way, hence the 10 that ffprobe must
    // count.
    range.Add(3, 4, 1, 0, 0);
    range.SetFramesPerSec(12);
    range.m_bReturn = true;
    const int width = 40, height = 30;
    ASSERT_TRUE(Export(range, width, height));

    const std::string out = dir + "\\frame.rgb";
    std::string output;
    const std::string probe = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                              "stream=width,height,r_frame_rate,nb_read_frames -of compact " +
                              ShellQuote(HostPathOf(path));
    ASSERT_EQ(0, RunHostCommand(probe.c_str(), &output)) << output;
    for (const char* fact : { "width=40", "height=30", "r_frame_rate=12/1", "nb_read_frames=10" })
        EXPECT_NE(std::string::npos, output.find(fact)) << fact << "\n" << output;

    // Movie frame 6 is frame 2 again on the way back (0 0 1 2 3 | 3 2 1 0 0).
    const std::string decode = "ffmpeg -v error -y -i " + ShellQuote(HostPathOf(path)) +
                               " -vf " + ShellQuote("select=eq(n\\,6)") + " -frames:v 1 -f rawvideo -pix_fmt rgb24 " +
                               ShellQuote(HostPathOf(out));
    // ffmpeg counts n from 0 and takes a bare comma as the end of a filter, hence the escaped one.
    // Raw rgb24 has neither header nor row padding, so the file can be compared byte for byte.
    ASSERT_EQ(0, RunHostCommand(decode.c_str(), &output)) << output;
    EXPECT_TRUE(ReadFileBytes(out) == ExpectedRgb24(width, height, 3, 2));
}
