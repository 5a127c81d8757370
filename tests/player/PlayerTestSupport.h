#pragma once
// Shared pieces of the player's tests: the projects the sample tool wrote through the
// editor's project writer, byte patching of their streams, and a player application
// object whose message boxes are recorded instead of shown.
#include "engine/RawFile.h"
#include "framework/CScriptedUiSeam.h"
#include "player/CPlayerApp.h"
#include "player/EmbeddedProjectReader.h"
#include "scripts/ProjectFixture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <string.h>
#include <string>
#include <vector>

namespace playertest
{
// A path of the build (a Unix path when the build ran on the host) as Windows sees it.
inline std::string WindowsPath(std::string p)
{
    if (!p.empty() && p[0] == '/')
        p = "Z:" + p;
    for (char& c : p)
        if (c == '/')
            c = '\\';
    return p;
}

inline std::string BinPath(const char* relative)
{
    return WindowsPath(std::string(VQ_BIN_DIR) + "/" + relative);
}

using testsupport::IntAt;
using testsupport::PutInt;
using testsupport::ReadFileBytes;
using testsupport::WriteFileBytes;

inline std::string TempPath(const char* name)
{
    return testsupport::TempFilePath("player", name);
}

// Positions inside the round-trip stream, counted from the stream's first byte.
inline int SequenceRecordPos(int s)
{
    int pos = fixture::HeaderSize;
    for (int i = 0; i < s; ++i)
        pos += 68 + 16 * fixture::RoundTripSequences[i].dots;
    return pos;
}
inline int ImageCountPos()
{
    return SequenceRecordPos(fixture::RoundTripSequenceCount);
}
inline int ImageTablePos()
{
    return ImageCountPos() + 4;
}

// A player application object (never started) with a recording message-box seam.
class PlayerAppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        seam.Install();
        app = new CPlayerApp;
    }

    void TearDown() override
    {
        delete app;
        CUiSeam::Install(nullptr);
        for (const std::string& f : files)
            DeleteFileA(f.c_str());
    }

    // Reads a program file made of `bytes` as the player does at start-up.
    bool Load(const std::string& bytes)
    {
        std::string path = TempPath(("exe" + std::to_string(files.size())).c_str());
        files.push_back(path);
        EXPECT_TRUE(WriteFileBytes(path, bytes));
        RawFile file;
        if (!file.OpenRead(path.c_str()))
            return false;
        file.Seek(EmbeddedProjectOffset, SEEK_SET);
        bool ok = LoadEmbeddedProject(file);
        EXPECT_FALSE(file.IsOpen()) << "the reader closes the file on every path";
        return ok;
    }

    int FormatErrors() const
    {
        int n = 0;
        for (int i = 0; i < seam.m_nCalls && i < CScriptedUiSeam::MaxCalls; ++i)
        {
            const UiSeamCall& c = seam.m_calls[i];
            if (c.nKind == UiCallMessageBox && strcmp(c.szText, "Unable to load the project") == 0
                && strcmp(c.szCaption, "File format error") == 0 && c.nType == MB_ICONEXCLAMATION)
                ++n;
        }
        return n;
    }

    int Messages() const { return seam.CountOf(UiCallMessageBox); }

    MorphDocument& Doc() { return app->m_Doc; }

    CScriptedUiSeam seam;
    CPlayerApp* app = nullptr;
    std::vector<std::string> files;
};
} // namespace playertest
