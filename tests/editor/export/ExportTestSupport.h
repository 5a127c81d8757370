#pragma once
// Shared pieces of the export writer tests: a frame source that draws known frames,
// the expected pixels of those frames, temporary files and the independent readers.
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "editor/app/CDib8.h"
#include "editor/export/ExportFrameSource.h"
#include "editor/export/ExportRange.h"
#include "engine/CDib24.h"
#include "tests/support/FileBytes.h"
#include "tests/support/RunHost.h"
#include "tests/support/TempFiles.h"

namespace exporttest
{
// Colour of pixel (x, y) of frame f of sequence s: flat 16 x 16 blocks (whole JPEG
// units, chroma included), so a JPEG of it stays close, and every (s, f) pair gives
// other colours.
inline void FrameColour(int s, int f, int x, int y, unsigned char rgb[3])
{
    const int bx = x / 16, by = y / 16;
    rgb[0] = (unsigned char)(40 + 50 * s + 9 * f + 13 * bx);
    rgb[1] = (unsigned char)(200 - 7 * f + 17 * by);
    rgb[2] = (unsigned char)(60 + 29 * ((bx + by) & 3) + 5 * f);
}

// Palette index of pixel (x, y) of frame f of sequence s in an 8-bit frame.
inline int FrameIndex(int s, int f, int x, int y)
{
    return (x * 7 + y * 13 + s * 31 + f * 17 + ((x * y) >> 2)) & 0xFF;
}

inline void PaletteColour(int i, unsigned char rgb[3])
{
    rgb[0] = (unsigned char)i;
    rgb[1] = (unsigned char)(255 - i);
    rgb[2] = (unsigned char)((i * 7) & 0xFF);
}

inline void SetPalette(CDib8& image)
{
    for (int i = 0; i < 256; ++i)
    {
        unsigned char rgb[3];
        PaletteColour(i, rgb);
        image.m_Palette[i].rgbRed = rgb[0];
        image.m_Palette[i].rgbGreen = rgb[1];
        image.m_Palette[i].rgbBlue = rgb[2];
        image.m_Palette[i].rgbReserved = 0;
    }
}

inline void SetIndex(CDib8& image, int x, int y, int index)
{
    unsigned char* row = (unsigned char*)image.m_pBits + (image.m_nHeight - 1 - y) * image.m_nStride;
    row[x] = (unsigned char)index;
}

inline void DrawFrame24(CDib24& image, int s, int f)
{
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x)
        {
            unsigned char rgb[3];
            FrameColour(s, f, x, y, rgb);
            unsigned char* p = (unsigned char*)image.GetPixelAddress(x, y);
            p[0] = rgb[2];
            p[1] = rgb[1];
            p[2] = rgb[0];
        }
}

inline void DrawFrame8(CDib8& image, int s, int f)
{
    for (int y = 0; y < image.m_nHeight; ++y)
        for (int x = 0; x < image.m_nWidth; ++x)
            SetIndex(image, x, y, FrameIndex(s, f, x, y));
}

// Expected RGB rows (top first, no padding) of a drawn frame.
inline std::vector<unsigned char> ExpectedRgb24(int width, int height, int s, int f)
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char c[3];
            FrameColour(s, f, x, y, c);
            rgb.insert(rgb.end(), c, c + 3);
        }
    return rgb;
}

inline std::vector<unsigned char> ExpectedRgb8(int width, int height, int s, int f)
{
    std::vector<unsigned char> rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            unsigned char c[3];
            PaletteColour(FrameIndex(s, f, x, y), c);
            rgb.insert(rgb.end(), c, c + 3);
        }
    return rgb;
}

// Stands in for the export dialog: records the calls and draws known frames.
class TestFrameSource : public ExportFrameSource
{
public:
    CDib24* pFrame = nullptr;
    CDib8* pFrame8 = nullptr;
    std::vector<std::pair<int, int>> calls;
    std::string errorText = "(not set)";
    int answerNonzeroAtCall = -1;     // call number (from 0) that answers "stop"
    int repaints = 0;
    std::function<void(int call)> afterDrawing;   // lets a test break something mid-export

    int OnExportFrame(int sequence, int frame) override
    {
        const int call = (int)calls.size();
        calls.push_back(std::make_pair(sequence, frame));
        if (call == answerNonzeroAtCall)
            return 1;
        if (pFrame)
            DrawFrame24(*pFrame, sequence, frame);
        if (pFrame8)
            DrawFrame8(*pFrame8, sequence, frame);
        if (afterDrawing)
            afterDrawing(call);
        return 0;
    }
    void SetErrorText(const char* text) override { errorText = text; }
    void RepaintAfterCodecChoice() override { ++repaints; }
};

// A range of sequences given as {frames, start hold, middle hold, end hold}; the
// document index of entry i is 10 + i so tests see which index the writer passes.
struct SeqCase
{
    int frames, holdStart, holdMiddle, holdEnd;
};

inline ExportRange MakeRange(const std::vector<SeqCase>& seqs, int fps, bool loop, bool ret)
{
    ExportRange range;
    int i = 0;
    for (const SeqCase& s : seqs)
        range.Add(10 + i++, s.frames, s.holdStart, s.holdMiddle, s.holdEnd);
    range.SetFramesPerSec(fps);
    range.m_bLoop = loop;
    range.m_bReturn = ret;
    return range;
}

// A fresh, empty folder under the temporary folder, and its removal with everything in it.
inline std::string MakeTempDir(const char* tag)
{
    return testsupport::MakeTempFolder((std::string("export_") + tag).c_str());
}

inline void RemoveTree(const std::string& dir)
{
    testsupport::RemoveFolder(dir);
}

// A fresh folder for each test, removed with everything in it afterwards, the path of
// the movie in it and the frame source.
class ExportFileTest : public ::testing::Test
{
protected:
    ExportFileTest(const char* tag, const char* fileName) : m_tag(tag), m_fileName(fileName) {}
    void SetUp() override
    {
        dir = MakeTempDir(m_tag);
        path = dir + "\\" + m_fileName;
    }
    void TearDown() override { RemoveTree(dir); }

    std::string dir, path;
    TestFrameSource source;

private:
    const char* m_tag;
    const char* m_fileName;
};

inline std::vector<unsigned char> ReadFileBytes(const std::string& path)
{
    std::vector<unsigned char> data;
    testsupport::AppendFileBytes(path, &data);
    return data;
}

inline bool FileExists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

// FNV-1a of a byte string: a pin of a whole file or data stream.
inline unsigned long long Fnv1a64(const std::vector<unsigned char>& bytes)
{
    unsigned long long h = 1469598103934665603ull;
    for (unsigned char b : bytes)
        h = (h ^ b) * 1099511628211ull;
    return h;
}

inline int U16(const std::vector<unsigned char>& d, size_t pos)
{
    return d[pos] | (d[pos + 1] << 8);
}

inline unsigned long U32(const std::vector<unsigned char>& d, size_t pos)
{
    return (unsigned long)U16(d, pos) | ((unsigned long)U16(d, pos + 2) << 16);
}

// The test folder in the source tree, as a Unix path for the host's readers.
inline std::string ScriptPath(const char* name)
{
    return std::string(VQ_SOURCE_DIR) + "/tests/editor/export/" + name;
}

// Runs one of this folder's reader scripts on the host with the given files.
inline int RunReader(const char* script, const std::string& file, const std::string& outDir, std::string* output)
{
    const std::string command = "/usr/bin/python3 " + ShellQuote(ScriptPath(script)) + " " +
                                ShellQuote(HostPathOf(file)) + " " + ShellQuote(HostPathOf(outDir));
    return RunHostCommand(command.c_str(), output);
}
}
