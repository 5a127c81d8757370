#pragma once
// Status codes, file format numbers and flag values of the imaging layer.
// Status 1 is success; every failure is a negative code.

enum ImagingStatus
{
    IMG_SUCCESS = 1,
    IMG_ERR_NO_MEMORY = -1,
    IMG_ERR_INVALID_PARAMETER = -2,
    IMG_ERR_NOT_ALLOCATED = -3,     // the bitmap holds no image
    IMG_ERR_FILE_NOT_FOUND = -10,
    IMG_ERR_FILE_READ = -11,
    IMG_ERR_FILE_WRITE = -12,
    IMG_ERR_FILE_FORMAT = -13,      // not a format we recognise
    IMG_ERR_FILE_CORRUPT = -14,     // recognised, but damaged or truncated
    IMG_ERR_UNSUPPORTED = -15,      // recognised, but a variant we do not read or write
    IMG_ERR_TOO_LARGE = -16         // image dimensions beyond what we allocate
};

// File format numbers of LFile::SaveFile (and what LFile::GetFormat reports after a load).
enum ImagingFileFormat
{
    FILE_FORMAT_GIF = 2,
    FILE_FORMAT_TIFF = 3,
    FILE_FORMAT_TARGA = 4,
    FILE_FORMAT_BMP = 6,
    FILE_FORMAT_JPEG = 10,
    FILE_FORMAT_PNG = 75
};

// LBitmapBase::ColorRes flags.
enum ColorResFlags
{
    CRF_FIXED_PALETTE = 0x0001,        // the one fixed 256-colour palette
    CRF_OPTIMIZED_PALETTE = 0x0002,    // a palette made for this image
    CRF_BYTE_ORDER_BGR = 0x0004,       // 24-bit pixels blue, green, red
    CRF_FLOYD_STEIN_DITHERING = 0x10000
};

// LFile::SaveFile flags (palette choice when a save reduces to 8 bits or fewer).
enum SaveFlags
{
    SAVE_FLAG_NONE = 0,
    SAVE_FLAG_FIXED_PALETTE = 1,
    SAVE_FLAG_OPTIMIZED_PALETTE = 2
};

// LBitmapBase::Size flags: the resampling quality.
enum SizeFlags
{
    SIZE_NORMAL = 0,        // nearest pixel
    SIZE_RESAMPLE = 2,      // area average when shrinking, else bilinear
    SIZE_BICUBIC = 4        // windowed-sinc (Lanczos 3), higher quality
};

// LBitmapBase::Rotate flags.
enum RotateFlags
{
    ROTATE_RESIZE = 1,      // grow the canvas so the whole turned image fits
    ROTATE_RESAMPLE = 2     // bilinear sampling instead of nearest pixel
};

// View perspectives: where memory row 0 lies.
enum ViewPerspective
{
    TOP_LEFT = 1,
    BOTTOM_LEFT = 4
};

// LBitmapBase::SetDitheringMethod.
enum DitheringMethod
{
    NO_DITHERING = 0,
    FLOYD_STEIN_DITHERING = 1
};

// Colour orders of LFile::LoadBitmapA.
enum ColorOrder
{
    ORDER_RGB = 0,
    ORDER_BGR = 1,
    ORDER_GRAY = 2,
    ORDER_BGRORGRAY = 4
};
