// How many bytes a loading archive still has: counts read from stored
// records are checked against it before they size a loop.
#pragma once
#include "framework/CArchive.h"

inline ULONGLONG ArchiveBytesLeft(const CArchive& ar)
{
    CFile* pFile = ar.GetFile();
    if (pFile == NULL || ar.IsError())
        return 0;
    ULONGLONG nLength = pFile->GetLength();
    ULONGLONG nPosition = pFile->GetPosition();
    return nPosition < nLength ? nLength - nPosition : 0;
}
