#include <gtest/gtest.h>
#include <vector>
#include "framework/Afx.h"
#include "framework/CImageList.h"
#include "tests/support/DibCanvas.h"

// Image lists copied, drawn in part and carried through archives.

namespace {

const COLORREF Red = RGB(255, 0, 0);
const COLORREF Blue = RGB(0, 0, 255);
const COLORREF Green = RGB(0, 255, 0);
const COLORREF White = RGB(255, 255, 255);

// A 32-bit DIB section of cx x cy pixels, its left half one colour and its
// right half another.
HBITMAP MakeHalves(int cx, int cy, COLORREF crLeft, COLORREF crRight)
{
    DWORD* pPixels = NULL;
    HBITMAP hbm = testsupport::CreateDib32(cx, cy, &pPixels);
    for (int y = 0; y < cy; y++)
        for (int x = 0; x < cx; x++)
        {
            COLORREF cr = x < cx / 2 ? crLeft : crRight;
            pPixels[y * cx + x] = (GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr);
        }
    return hbm;
}

// A white canvas to draw images on and read pixels back.
class Canvas : public testsupport::DibCanvas
{
public:
    Canvas() : DibCanvas(32, 32) { m_dc.FillSolidRect(0, 0, 32, 32, White); }
};

// Images: 0 red|blue, 1 green, 2 blue|red.
void Fill(CImageList& list)
{
    ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 3, 1));
    const COLORREF colours[3][2] = { { Red, Blue }, { Green, Green }, { Blue, Red } };
    for (const auto& pair : colours)
    {
        HBITMAP hbm = MakeHalves(16, 16, pair[0], pair[1]);
        EXPECT_GE(list.Add(hbm, (HBITMAP)NULL), 0);
        ::DeleteObject(hbm);
    }
}

// The colour of image nImage's left and right half.
std::pair<COLORREF, COLORREF> Halves(CImageList& list, int nImage)
{
    Canvas canvas;
    list.Draw(&canvas.m_dc, nImage, CPoint(0, 0), ILD_NORMAL);
    return std::make_pair(canvas.At(2, 8), canvas.At(12, 8));
}

std::vector<BYTE> Written(CImageList& list)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(list.Write(&ar));
    }
    std::vector<BYTE> bytes((size_t)file.GetLength());
    file.SeekToBegin();
    file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

BOOL ReadBack(CImageList& list, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), (UINT)bytes.size());
    CArchive ar(&file, CArchive::load);
    return list.Read(&ar);
}

WORD Word(const std::vector<BYTE>& bytes, size_t nOffset)
{
    return (WORD)(bytes[nOffset] | (bytes[nOffset + 1] << 8));
}

TEST(ImageListTest, CopyIsIndependentOfItsSource)
{
    CImageList original;
    Fill(original);
    CImageList copy;
    ASSERT_TRUE(copy.Create(&original));
    EXPECT_NE(original.m_hImageList, copy.m_hImageList);
    original.Remove(0);
    EXPECT_EQ(2, original.GetImageCount());
    ASSERT_EQ(3, copy.GetImageCount());
    EXPECT_EQ(std::make_pair(Red, Blue), Halves(copy, 0));
    EXPECT_EQ(std::make_pair(Blue, Red), Halves(copy, 2));

    // A list copied onto itself stays whole; an empty source copies nothing.
    ASSERT_TRUE(copy.Create(&copy));
    EXPECT_EQ(3, copy.GetImageCount());
    CImageList empty;
    EXPECT_FALSE(copy.Create(&empty));
    EXPECT_EQ(3, copy.GetImageCount());
}

TEST(ImageListTest, DrawIndirectDrawsThePartAsked)
{
    CImageList list;
    Fill(list);
    Canvas canvas;
    // The right half of image 0 at (20, 4).
    ASSERT_TRUE(list.DrawIndirect(&canvas.m_dc, 0, CPoint(20, 4), CSize(8, 16), CPoint(8, 0)));
    EXPECT_EQ(Blue, canvas.At(21, 5));
    EXPECT_EQ(Blue, canvas.At(27, 19));
    EXPECT_EQ(White, canvas.At(28, 5));   // only 8 pixels wide
    EXPECT_EQ(White, canvas.At(19, 5));
    EXPECT_EQ(White, canvas.At(21, 20));   // only 16 pixels high
    EXPECT_FALSE(list.DrawIndirect(NULL, 0, CPoint(0, 0), CSize(0, 0), CPoint(0, 0)));
}

TEST(ImageListTest, WriteAndReadThroughAnArchive)
{
    CImageList list;
    Fill(list);
    std::vector<BYTE> bytes = Written(list);

    // A fixed header of 28 bytes whatever the pointer size, then bitmaps.
    ASSERT_GT(bytes.size(), 30u);
    EXPECT_EQ('I', bytes[0]);
    EXPECT_EQ('L', bytes[1]);
    EXPECT_EQ(3, Word(bytes, 4));    // images
    EXPECT_EQ(16, Word(bytes, 10));  // width
    EXPECT_EQ(16, Word(bytes, 12));  // height
    EXPECT_EQ('B', bytes[28]);
    EXPECT_EQ('M', bytes[29]);
    EXPECT_EQ(bytes, Written(list));
    // Both builds write these very bytes: image and mask bitmaps of a
    // four-image strip (room for one more) at 24 and 1 bits.
    EXPECT_EQ(3344u, bytes.size());

    CImageList loaded;
    ASSERT_TRUE(ReadBack(loaded, bytes));
    ASSERT_EQ(3, loaded.GetImageCount());
    int cx = 0, cy = 0;
    loaded.GetIconSize(cx, cy);
    EXPECT_EQ(16, cx);
    EXPECT_EQ(16, cy);
    EXPECT_EQ(std::make_pair(Red, Blue), Halves(loaded, 0));
    EXPECT_EQ(std::make_pair(Green, Green), Halves(loaded, 1));
    EXPECT_EQ(std::make_pair(Blue, Red), Halves(loaded, 2));

    // The wrong direction of archive is refused.
    CMemFile file;
    CArchive arStore(&file, CArchive::store);
    EXPECT_FALSE(loaded.Read(&arStore));
}

TEST(ImageListTest, DamagedStreamsReadAsNoList)
{
    CImageList list;
    Fill(list);
    std::vector<BYTE> bytes = Written(list);

    std::vector<BYTE> cut(bytes.begin(), bytes.begin() + bytes.size() / 2);
    std::vector<BYTE> headerOnly(bytes.begin(), bytes.begin() + 20);
    std::vector<BYTE> garbage(200, 0x55);
    for (const std::vector<BYTE>* pBytes : { &cut, &headerOnly, &garbage })
    {
        CImageList loaded;
        Fill(loaded);
        EXPECT_FALSE(ReadBack(loaded, *pBytes));
        EXPECT_EQ(nullptr, loaded.m_hImageList);
    }
}

} // namespace
