#pragma once
#include "imaging/LBase.h"

class LBitmapBase;

// Loads and saves a bitmap as GIF, JPEG, PNG, TIFF, Targa or Windows bitmap. The format
// of a file to load is found from its contents.
class LFile : public LBase
{
public:
    LFile();
    virtual ~LFile();

    void SetBitmap(LBitmapBase* bitmap);
    LBitmapBase* GetBitmap() const { return m_pBitmap; }
    int SetFileName(const char* path);
    const char* GetFileName() const { return m_szPath; }

    // bitsPerPixel 0 keeps the file's depth (8 or 24), 8 or 24 converts; colorOrder and
    // flags are accepted for the callers' sake (pixels are always blue-green-red).
    // The name is what the Windows headers make of LoadBitmap.
    int LoadBitmapA(int bitsPerPixel = 0, int colorOrder = 4, unsigned int flags = 0,
                    void* fileInfo = 0);
    // format: a FILE_FORMAT_* number; bitsPerPixel 8 or 24; qualityFactor 2..255 for
    // JPEG (2 best), 0..9 zlib level for PNG (0 default); flags SAVE_FLAG_*.
    int SaveFile(int format, int bitsPerPixel, int qualityFactor, unsigned int flags,
                 void* saveOptions = 0);

    // Format number of the last file loaded (0 before any).
    int GetFormat() const { return m_nLastFormat; }

private:
    LFile(const LFile&);
    LFile& operator=(const LFile&);

    LBitmapBase* m_pBitmap;
    char m_szPath[260];
    int m_nLastFormat;
};
