// Times the editor's import of a picture larger than a project may hold, as a dropped file
// goes through it: the main frame opens the file, the question to scale it down is answered
// Yes at once, and the frame and its views are painted. Prints, for a 5000 x 5000 JPEG and
// PNG, the best and the median of several imports of each part:
//   decode     from the drop to the question (reading and decoding the file)
//   answer     from the Yes to the import's return (downscale, image table, triangulation,
//              the frame's update)
//   paint      the frame and every view painted after it
// then the steps of "answer" one by one on the same picture.
// Usage: import_bench.exe [runs]
#include "bench/BenchSupport.h"
#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "editor/ui/CIView.h"
#include "editor/ui/CMView.h"
#include "editor/ui/CMainFrame.h"
#include "engine/CPicture.h"
#include "framework/CUiSeam.h"
#include "imaging/CWorkBitmap.h"
#include "imaging/ImagingConst.h"
#include "imaging/LBitmap.h"
#include "imaging/LFile.h"

#include <cstdlib>
#include <string>

namespace
{
using bench::Now;

const int kSide = 5000;

// Answers every question Yes and notes when.
class AnswerYes : public CUiSeam
{
public:
    int MessageBox(HWND, LPCSTR, LPCSTR, UINT) override
    {
        ++asked;
        answered = Now();
        return IDYES;
    }
    int asked = 0;
    double answered = 0.0;
};

// A photograph-like picture: smooth gradients with some noise, so the JPEG and PNG files
// have the sizes real ones of this size have.
void FillPhoto(LBitmap& bitmap, int side)
{
    std::string row(3 * (size_t)side, '\0');
    unsigned seed = 12345;
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            seed = seed * 1664525u + 1013904223u;
            const int noise = (int)(seed >> 29);
            row[3 * x] = (char)((x * 255 / side) + noise);
            row[3 * x + 1] = (char)((y * 255 / side) + noise);
            row[3 * x + 2] = (char)(((x + y) * 127 / side) + noise);
        }
        bitmap.PutPixelData(row.data(), y, 0, 3 * side);
    }
}

std::string WritePicture(const char* name, int format)
{
    char folder[MAX_PATH];
    GetTempPathA(MAX_PATH, folder);
    const std::string path = std::string(folder) + name;
    LBitmap bitmap;
    bitmap.Create(kSide, kSide, 24, 1);
    FillPhoto(bitmap, kSide);
    LFile file;
    file.SetBitmap(&bitmap);
    file.SetFileName(path.c_str());
    if (file.SaveFile(format, 24, format == FILE_FORMAT_PNG ? 0 : 2, 0) != IMG_SUCCESS)
        return "";
    return path;
}

struct Spread
{
    std::vector<double> times;
    void Add(double t) { times.push_back(t); }
    // The first run is the one a user meets: fresh memory, nothing cached yet.
    void Print(const char* name, const char* format)
    {
        const double first = times[0];
        std::sort(times.begin(), times.end());
        printf("%-5s %-30s first %8.2f ms   median %8.2f ms   best %8.2f ms\n", format, name, first,
               times[times.size() / 2], times[0]);
        fflush(stdout);
    }
};

void PumpMessages()
{
    MSG msg;
    while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE))
    {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Whole imports through the main frame.
void BenchImport(CMainFrame* frame, AnswerYes& seam, const std::string& path, const char* format, int runs)
{
    Spread decode, answer, paint, total;
    for (int i = 0; i < runs; ++i)
    {
        PumpMessages();
        const int asked = seam.asked;
        const double t0 = Now();
        frame->OpenFile(path.c_str());
        const double returned = Now();
        RedrawWindow(frame->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        const double painted = Now();
        if (seam.asked != asked + 1)
        {
            printf("%s: the import asked %d questions, not one\n", format, seam.asked - asked);
            return;
        }
        decode.Add(seam.answered - t0);
        answer.Add(returned - seam.answered);
        paint.Add(painted - returned);
        total.Add(painted - seam.answered);
    }
    decode.Print("decode (drop to question)", format);
    answer.Print("answer to import's return", format);
    paint.Print("paint of the frame and views", format);
    total.Print("answer to painted view", format);
}

// The steps behind "answer", one at a time.
void BenchSteps(CMainFrame* frame, const std::string& path, int runs)
{
    LBitmap loaded;
    LFile file;
    file.SetBitmap(&loaded);
    file.SetFileName(path.c_str());
    if (file.LoadBitmapA(0, ORDER_BGRORGRAY, 0) != IMG_SUCCESS)
        return;
    Spread size, picture, update;
    for (int i = 0; i < runs; ++i)
    {
        LBitmap work;
        work.Create(kSide, kSide, 24, 1);
        memcpy(work.Image().Pixels(), loaded.Image().Pixels(), (size_t)loaded.Image().Stride() * kSide);
        double t0 = Now();
        work.Size(1024, 1024, SIZE_RESAMPLE);
        size.Add(Now() - t0);
        g_imageHost.pWorkBitmap->Adopt(work.Image());
        CPicture target(1024, 1024);
        t0 = Now();
        target.FromLibraryBitmap();
        picture.Add(Now() - t0);
        t0 = Now();
        frame->UpdateAll(true);
        update.Add(Now() - t0);
    }
    // One more import, its paint taken apart: each view on its own, then the rest.
    frame->OpenFile(path.c_str());
    struct
    {
        const char* name;
        CWnd* view;
    } views[] = { { "paint of the start view", frame->StartView() },
                  { "paint of the end view", frame->EndView() },
                  { "paint of the animation view", frame->AnimationView() } };
    for (const auto& v : views)
    {
        Spread one;
        const double t0 = Now();
        if (v.view != nullptr)
            RedrawWindow(v.view->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
        one.Add(Now() - t0);
        one.Print(v.name, "step");
    }
    Spread rest, again;
    double t0 = Now();
    RedrawWindow(frame->m_hWnd, NULL, NULL, RDW_UPDATENOW | RDW_ALLCHILDREN);
    rest.Add(Now() - t0);
    rest.Print("paint of the rest of the frame", "step");
    // The same frame once more: what the first paint after the import adds to a plain one.
    if (CWnd* animation = frame->AnimationView())
    {
        t0 = Now();
        RedrawWindow(animation->m_hWnd, NULL, NULL, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        again.Add(Now() - t0);
        again.Print("animation view painted again", "step");
    }
    size.Print("downscale 5000 -> 1024", "step");
    picture.Print("library bitmap to picture", "step");
    update.Print("frame update (UpdateAll)", "step");
}
}

int main(int argc, char** argv)
{
    const int runs = argc > 1 ? atoi(argv[1]) : 5;
    AnswerYes seam;
    CUiSeam::Install(&seam);
    CEditorApp app;
    LanguageText* texts = new LanguageText;
    for (int n = 0; n < LanguageText::Messages; ++n)
        sprintf(texts->m_Messages[n], "m%d", n);
    app.m_pLanguage = texts;
    app.m_nScreenWidth = 1280;
    app.m_nScreenHeight = 1024;
    app.m_bLoadLast = 0;
    app.m_bUseOpenGL = 0;
    CMainFrame* frame = new CMainFrame;
    app.m_pMainFrame = frame;
    app.m_pMainWnd = frame;
    if (!frame->LoadFrame(125, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, NULL, NULL))
    {
        printf("the main frame did not load\n");
        return 1;
    }
    SetWindowPos(frame->m_hWnd, NULL, 0, 0, 1280, 1000, SWP_NOZORDER | SWP_SHOWWINDOW);
    PumpMessages();
    app.m_bImportToStart = 1;
    const struct
    {
        const char* name;
        const char* file;
        int format;
    } formats[] = { { "JPEG", "vq_import_bench.jpg", FILE_FORMAT_JPEG },
                    { "PNG", "vq_import_bench.png", FILE_FORMAT_PNG } };
    std::string jpeg;
    for (const auto& f : formats)
    {
        const std::string path = WritePicture(f.file, f.format);
        if (path.empty())
        {
            printf("%s: could not write the picture\n", f.name);
            continue;
        }
        BenchImport(frame, seam, path, f.name, runs);
        if (f.format == FILE_FORMAT_JPEG)
            jpeg = path;
        else
            DeleteFileA(path.c_str());
    }
    if (!jpeg.empty())
    {
        BenchSteps(frame, jpeg, runs);
        DeleteFileA(jpeg.c_str());
    }
    frame->DestroyWindow();
    CUiSeam::Install(nullptr);
    return 0;
}
