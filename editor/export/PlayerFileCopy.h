#pragma once
// Copies a player program into the file of a standalone or screen-saver export, in
// blocks, before the project stream is appended behind it.
class RawFile;

class PlayerFileCopy
{
public:
    enum { BlockSize = 65536 };

    // Everything from `from`'s position to its end into `to`; false on a read or write
    // failure. *copied receives the bytes written.
    static bool Copy(RawFile& from, RawFile& to, long* copied);
};
