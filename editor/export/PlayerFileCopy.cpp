/*
 * Moves the bytes through one static block until a short read ends the loop, and checks each write
 * before adding it to the count.
 */
#include "editor/export/PlayerFileCopy.h"

#include "engine/RawFile.h"

bool PlayerFileCopy::Copy(RawFile& from, RawFile& to, long* copied)
{
    static char block[BlockSize];   // one thread; too large for the stack of a button handler
    *copied = 0;
    if (!from.IsOpen() || !to.IsOpen())
        return false;
    for (;;)
    {
        const int got = from.Read(block, 1, BlockSize);
        if (got > 0)
        {
            to.Write(block, 1, got);
            if (to.HasError())
                return false;
            *copied += got;
        }
        // End of file and a read error both give a short read; only the stream's error flag tells
        // them apart.
        if (got < BlockSize)
            return ferror(from.m_pFile) == 0;
    }
}
