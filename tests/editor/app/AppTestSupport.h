#pragma once
// Shared pieces of the application tests: an editor application object with a
// numbered message table and a recording message-box seam, temporary folders,
// and a check of the document's invariants.
#include "editor/app/CEditorApp.h"
#include "editor/app/LanguageText.h"
#include "engine/CPicture.h"
#include "engine/MorphDocument.h"
#include "engine/Sequence.h"
#include "framework/CScriptedUiSeam.h"
#include "imaging/ImagingConst.h"
#include "imaging/LBitmap.h"
#include "imaging/LFile.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TempFiles.h"

#include <gtest/gtest.h>
#include <shlwapi.h>

#include <stdio.h>
#include <string>

namespace apptest
{
inline std::string MakeTempFolder(const char* tag)
{
    return testsupport::MakeTempFolder((std::string("app_") + tag).c_str());
}

using testsupport::RemoveFolder;
using testsupport::IntAt;
using testsupport::PutInt;
using testsupport::ReadFileBytes;

inline void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    ASSERT_TRUE(testsupport::WriteFileBytes(path, bytes)) << path;
}

// Removes a test's own settings, HKEY_CURRENT_USER\Software\<company>\<profile>, and the
// company's key once nothing else is left under it.
inline void RemoveProfileKey(const char* company, const std::string& profile)
{
    const std::string companyKey = std::string("Software\\") + company;
    SHDeleteKeyA(HKEY_CURRENT_USER, (companyKey + "\\" + profile).c_str());
    HKEY key;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, companyKey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return;
    DWORD subkeys = 0;
    RegQueryInfoKeyA(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, nullptr, nullptr, nullptr,
                     nullptr, nullptr);
    RegCloseKey(key);
    if (subkeys == 0)
        SHDeleteKeyA(HKEY_CURRENT_USER, companyKey.c_str());
}

// Points app's settings at a profile of the test's own under company ("<stem>_<process
// id>", so parallel runs stay apart), emptied first. The profile's name.
inline std::string UseOwnProfile(CEditorApp* app, const char* company, const char* stem)
{
    const std::string profile = std::string(stem) + "_" + std::to_string(GetCurrentProcessId());
    app->SetRegistryKey(company, profile.c_str());
    RemoveProfileKey(company, profile);
    return profile;
}

// Little-endian byte builder for hand-made streams.
struct ByteWriter
{
    std::string b;
    void I32(int v) { b.append(reinterpret_cast<const char*>(&v), 4); }
    void F32(float v) { b.append(reinterpret_cast<const char*>(&v), 4); }
    void F64(double v) { b.append(reinterpret_cast<const char*>(&v), 8); }
    void Raw(const void* p, size_t n) { b.append(static_cast<const char*>(p), n); }
    void Zeros(size_t n) { b.append(n, '\0'); }
};

// The document obeys the invariants every other part of the program relies on.
inline void ExpectConsistent(const MorphDocument& d)
{
    ASSERT_GE(d.m_nImages, 0);
    ASSERT_LE(d.m_nImages, MaxImages);
    for (int j = 0; j < MaxImages; ++j)
    {
        if (j < d.m_nImages)
            EXPECT_NE(d.m_Images[j].m_pPicture, nullptr) << "entry " << j;
        else
            EXPECT_EQ(d.m_Images[j].m_pPicture, nullptr) << "entry " << j;
    }
    ASSERT_GE(d.m_nSequences, 1);
    ASSERT_LE(d.m_nSequences, MaxSequenceSlots);
    for (int i = 0; i < MaxSequenceSlots; ++i)
    {
        if (i < d.m_nSequences)
        {
            ASSERT_NE(d.m_pSequences[i], nullptr) << "slot " << i;
            const Sequence& s = *d.m_pSequences[i];
            EXPECT_TRUE(s.m_nStartImage >= -1 && s.m_nStartImage < d.m_nImages);
            EXPECT_TRUE(s.m_nEndImage >= -1 && s.m_nEndImage < d.m_nImages);
            EXPECT_GE(s.m_nDots, 0);
            EXPECT_LE(s.m_nDots, 999);
        }
        else
        {
            EXPECT_EQ(d.m_pSequences[i], nullptr) << "slot " << i;
        }
    }
    EXPECT_GE(d.m_nCurrentSequence, 0);
    EXPECT_LT(d.m_nCurrentSequence, d.m_nSequences);
    EXPECT_GE(d.m_nWidth, 1);
    EXPECT_GE(d.m_nHeight, 1);
    const OverlaySettings& o = d.m_OverlayLayer.m_Settings;
    const int slots[] = {o.m_nForegroundImage, o.m_nBackgroundImage, o.m_nMaskImage, o.m_nFrameTexture};
    for (int s : slots)
        EXPECT_TRUE(s >= -1 && s < d.m_nImages) << s;
}

// An editor application object whose message texts read "m<n>", with a seam
// that records message boxes instead of showing them.
class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        seam.Install();
        app = new CEditorApp;
        LanguageText* table = new LanguageText;
        for (int n = 0; n < LanguageText::Messages; ++n)
            sprintf(table->m_Messages[n], "m%d", n);
        app->m_pLanguage = table;
        folder = MakeTempFolder("fx");
    }

    void TearDown() override
    {
        delete app;
        CUiSeam::Install(nullptr);
        RemoveFolder(folder);
    }

    MorphDocument& Doc() { return app->m_Doc; }

    // The English language file that ships beside the program, for tests of what the
    // user reads.
    bool LoadShippedTexts()
    {
        char module[MAX_PATH];
        ::GetModuleFileNameA(nullptr, module, MAX_PATH);
        *strrchr(module, '\\') = 0;
        return app->m_pLanguage->LoadFile((std::string(module) + "\\VQENG.txt").c_str());
    }

    // Captions "c<n>" and dialog texts "d<dialog>.<item>" beside the messages, so every
    // text a dialog shows is traceable.
    void NumberDialogTexts()
    {
        LanguageText* table = app->m_pLanguage;
        for (int n = 0; n < LanguageText::Captions; ++n)
            sprintf(table->m_Captions[n], "c%d", n);
        for (int d = 0; d < LanguageText::Dialogs; ++d)
            for (int i = 0; i < LanguageText::DialogTexts; ++i)
                sprintf(table->m_DialogTexts[d * LanguageText::DialogTexts + i], "d%d.%d", d, i);
    }

    // Message boxes shown so far, as "text/title".
    std::string LastMessage() const
    {
        const UiSeamCall* call = seam.LastCall();
        if (!call || call->nKind != UiCallMessageBox)
            return "";
        return std::string(call->szText) + "/" + call->szCaption;
    }
    int MessageCount() const { return seam.CountOf(UiCallMessageBox); }

    std::string PathIn(const char* name) const { return folder + "\\" + name; }

    // A 24-bit image file of the given size with a pattern, written by the imaging layer;
    // redBase lifts the red channel off black.
    std::string WriteImage(const char* name, int width, int height, int format = FILE_FORMAT_PNG, int redBase = 0)
    {
        LBitmap bitmap;
        bitmap.Create(width, height, 24, 1);
        std::string row(3 * width, '\0');
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                row[3 * x] = (char)(x * 5);
                row[3 * x + 1] = (char)(y * 9);
                row[3 * x + 2] = (char)(x + y + redBase);
            }
            bitmap.PutPixelData(row.data(), y, 0, 3 * width);
        }
        const std::string path = PathIn(name);
        LFile file;
        file.SetBitmap(&bitmap);
        file.SetFileName(path.c_str());
        EXPECT_EQ(file.SaveFile(format, 24, format == FILE_FORMAT_PNG ? 0 : 2, 0), IMG_SUCCESS) << path;
        return path;
    }

    // A picture with a recognisable pattern of the given size, appended to the table.
    int AddPatternImage(int width, int height, int seed)
    {
        int index = app->AddImage(width, height);
        if (index < 0)
            return index;
        CPicture* p = Doc().m_Images[index].m_pPicture;
        for (int y = 0; y < height; ++y)
        {
            unsigned char* row = p->m_pBits + (size_t)y * p->m_nStride;
            for (int x = 0; x < width * 3; ++x)
                row[x] = (unsigned char)(seed * 31 + y * 17 + x * 7);
        }
        sprintf(p->m_szName, "picture_%d.png", seed);
        return index;
    }

    // Two sequences (the second with three dots) over two pictures of odd widths,
    // and an overlay that uses one of them.
    void BuildDocument()
    {
        app->ResetDocument(SequenceMorphing);
        ASSERT_EQ(AddPatternImage(5, 3, 1), 0);
        ASSERT_EQ(AddPatternImage(7, 2, 2), 1);
        Sequence& s0 = *Doc().m_pSequences[0];
        s0.m_nStartImage = 0;
        s0.m_nEndImage = 1;
        app->AddSequence(SequenceWarping, false);
        Sequence& s1 = *Doc().m_pSequences[1];
        s1.m_nFrames = 40;
        s1.m_nHoldMiddle = 3;
        s1.m_bPlayAndReturn = 1;
        // Portions away from the whole picture on a sequence that is not current:
        // reading retriangulates the current one, which moves its dots by rounding.
        s0.m_rcStartPortion = {0.05f, 0.1f, 0.9f, 0.95f};
        s0.m_rcEndPortion = {0.1f, 0.2f, 0.7f, 0.8f};
        const float dots[3][4] = {{0.1f, 0.2f, 0.15f, 0.25f}, {0.5f, 0.5f, 0.55f, 0.45f},
                                  {0.8f, 0.3f, 0.75f, 0.35f}};
        for (int i = 0; i < 3; ++i)
        {
            s1.m_StartPoints[i] = {dots[i][0], dots[i][1]};
            s1.m_EndPoints[i] = {dots[i][2], dots[i][3]};
        }
        s1.m_nDots = 3;
        Doc().m_nFramesPerSec = 17;
        Doc().m_bReturn = 0;
        Doc().m_bLoop = 1;
        Doc().m_bOverlay = 1;
        Doc().m_bPlayAll = 0;
        Doc().m_nCurrentSequence = 1;
        Doc().m_nWidth = 321;
        Doc().m_nHeight = 243;
        OverlaySettings& o = Doc().Overlay();
        o.m_bBackground = 1;
        o.m_bBackgroundImage = 1;
        o.m_nBackgroundImage = 1;
        o.m_nStandardMask = 5;
        o.m_crText = 0x123456;
        o.m_rcForeground = {0.25f, 0.5f, 0.125f, 0.75f};
        strcpy(o.m_szText, "Hello overlay");
        o.m_fTextHeight = -0.2f;
    }

    CScriptedUiSeam seam;
    CEditorApp* app = nullptr;
    std::string folder;
};

inline bool SamePixels(const CPicture* a, const CPicture* b)
{
    if (!a || !b || a->m_nWidth != b->m_nWidth || a->m_nHeight != b->m_nHeight)
        return false;
    for (int y = 0; y < a->m_nHeight; ++y)
    {
        if (memcmp(a->m_pBits + (size_t)y * a->m_nStride, b->m_pBits + (size_t)y * b->m_nStride,
                   (size_t)a->m_nWidth * 3) != 0)
            return false;
    }
    return true;
}
} // namespace apptest
