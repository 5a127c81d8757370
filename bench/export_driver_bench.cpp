// The export dialog's frame driver over whole exports: 100 frames of a 100-dot morph at
// 640 x 480 through the playback controller's software renderer, written as PNG files, a
// GIF, an AVI of full frames ("DIB ") and an SWF. The driver's per-frame work is called as
// the dialog calls it, without the dialog's window.
//   fps      : frames per second of the whole export.
//   render   : the controller's render of each frame (and, for the GIF, the reduction the
//              writer needs), timed alone over the same frames.
//   driver   : what the driver adds around that render, per frame.
//   writer   : the rest: encoding and writing the file.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "editor/app/CDib8.h"
#include "editor/app/ImageFiles.h"
#include "editor/export/AviExporter.h"
#include "editor/export/AviWriter.h"
#include "editor/export/CGifEncoder.h"
#include "editor/export/ExportFrameDriver.h"
#include "editor/export/ExportFrameSource.h"
#include "editor/export/ExportNames.h"
#include "editor/export/ExportRange.h"
#include "editor/export/PlayerFileCopy.h"
#include "editor/export/SwfWriter.h"
#include "engine/CAnimPlayer.h"
#include "engine/CDib24.h"
#include "engine/EngineHost.h"
#include "engine/MorphDocument.h"
#include "engine/RawFile.h"
#include "engine/Sequence.h"
#include "framework/CRect.h"
#include "framework/CWnd.h"
#include "imaging/CWorkBitmap.h"

using bench::Now;

namespace
{
const int kWidth = 640, kHeight = 480, kFrames = 100;

// The dialog's callback without the window: the driver's work, timed, and beside it the
// render (and the GIF's reduction) alone on the same frame. The two take turns going first,
// so the caches the writer left cold cost both the same.
class DriverSource : public ExportFrameSource
{
public:
    explicit DriverSource(CAnimPlayer* player) : driver(player) {}
    int OnExportFrame(int sequence, int frame) override
    {
        const bool driverFirst = (calls++ & 1) != 0;
        if (!driverFirst)
            alone += RenderAlone(sequence, frame);
        const double t = Now();
        const bool ok = driver.RenderFrame(sequence, frame);
        spent += Now() - t;
        if (driverFirst)
            alone += RenderAlone(sequence, frame);
        return ok ? 0 : 1;
    }
    void SetErrorText(const char* text) override
    {
        if (text[0])
            fprintf(stderr, "export error: %s\n", text);
    }
    ExportFrameDriver driver;
    double spent = 0;
    double alone = 0;
    int calls = 0;

private:
    double RenderAlone(int sequence, int frame)
    {
        CAnimPlayer& player = *driver.m_pPlayer;
        const double t = Now();
        player.m_nSequence = sequence;
        player.m_nFrame = frame;
        player.RenderCurrentFrame();
        if (driver.m_pDib8)
            driver.m_pDib8->ReduceFrom(*player.GetFrameImage());
        return Now() - t;
    }
};

// The export's time without the renders done only for the measurement.
void Report(const char* name, double measured, const DriverSource& source)
{
    const double total = measured - source.alone, driverCalls = source.spent, alone = source.alone;
    const double driver = driverCalls > alone ? driverCalls - alone : 0.0;
    printf("%-15s %6.1f fps  render %6.2f ms  driver %6.3f ms  writer %6.2f ms per frame  (outside render and "
           "writer %.2f%%)\n",
           name, kFrames * 1000.0 / total, alone / kFrames, driver / kFrames, (total - driverCalls) / kFrames,
           100.0 * driver / total);
}
} // namespace

int main()
{
    CWorkBitmap work;
    g_imageHost.pWorkBitmap = &work;
    g_engineHost.bExportDialogOpen = 1;   // the export renders at double size, as with the dialog open

    MorphDocument doc;
    g_engineHost.pDocument = &doc;
    bench::SetTwoPictures(doc, kWidth, kHeight, bench::FillGradient);
    bench::MakeSequence(doc, SequenceMorphing, 100, kFrames);
    doc.m_nFramesPerSec = 25;

    CWnd parent;
    parent.CreateEx(0, AfxRegisterWndClass(0), "bench", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0);
    CAnimPlayer player;
    player.SetParentWnd(&parent);
    player.BeginOffscreenRendering();
    ExportFrameDriver::SizeRendererToAnimation(player, kWidth, kHeight);
    player.m_nFrame = 0;
    player.RenderCurrentFrame();

    char folder[MAX_PATH];
    GetTempPathA(sizeof(folder), folder);
    const std::string dir = std::string(folder) + "vq_driver_bench";
    CreateDirectoryA(dir.c_str(), nullptr);
    ExportRange range;
    range.FromDocument(&doc, false);

    {   // Image sequence: what the dialog's own loop does per frame.
        DriverSource source(&player);
        const std::string path = dir + "\\frame.png";
        char name[MAX_PATH];
        const double t = Now();
        for (int f = 0; f < kFrames; ++f)
        {
            ExportNames::NumberedName(path.c_str(), f + 1, name, sizeof(name));
            source.OnExportFrame(0, f);
            SaveFrameImage(player.GetFrameImage(), name, ImagePng, 24);
        }
        const double total = Now() - t;
        Report("image sequence", total, source);
    }
    {
        DriverSource source(&player);
        CDib8 dib8(kWidth, kHeight);
        dib8.ReduceFrom(*player.GetFrameImage());
        source.driver.m_pDib8 = &dib8;
        const double t = Now();
        CGifEncoder(&source).WriteGif((dir + "\\movie.gif").c_str(), &dib8, range);
        const double total = Now() - t;
        Report("gif", total, source);
    }
    {
        AviSaveOptionsFn saved = g_pfnAviSaveOptions;
        g_pfnAviSaveOptions = AviSaveOptionsUncompressed;
        DriverSource source(&player);
        const double t = Now();
        AviExporter(&source).ExportAvi((dir + "\\movie.avi").c_str(), player.GetFrameImage(), range);
        const double total = Now() - t;
        Report("avi DIB", total, source);
        g_pfnAviSaveOptions = saved;
    }
    {
        DriverSource source(&player);
        const double t = Now();
        SwfWriter(&source).ExportSwf((dir + "\\movie.swf").c_str(), player.GetFrameImage(), range);
        const double total = Now() - t;
        Report("swf", total, source);
    }
    {   // The standalone copy of a player-sized file.
        const std::string from = dir + "\\player.bin", to = dir + "\\copy.bin";
        std::vector<char> bytes(0x79000, 'p');
        RawFile file;
        file.OpenWrite(from.c_str());
        file.Write(bytes.data(), 1, (int)bytes.size());
        file.Close();
        double best = 1e30;
        for (int run = 0; run < 5; ++run)
        {
            RawFile in, out;
            in.OpenRead(from.c_str());
            out.OpenWrite(to.c_str());
            long copied = 0;
            const double t = Now();
            PlayerFileCopy::Copy(in, out, &copied);
            out.Close();
            best = std::min(best, Now() - t);
        }
        printf("player copy     %6.2f ms for %d bytes\n", best, (int)bytes.size());
    }

    for (const char* name : {"movie.gif", "movie.avi", "movie.swf", "player.bin", "copy.bin"})
        DeleteFileA((dir + "\\" + name).c_str());
    for (int f = 1; f <= kFrames; ++f)
    {
        char name[MAX_PATH];
        ExportNames::NumberedName((dir + "\\frame.png").c_str(), f, name, sizeof(name));
        DeleteFileA(name);
    }
    RemoveDirectoryA(dir.c_str());
    player.EndOffscreenRendering();
    player.DestroyRenderers();
    parent.DestroyWindow();
    doc.FreeContents();
    g_engineHost.pDocument = nullptr;
    g_imageHost.pWorkBitmap = nullptr;
    return 0;
}
