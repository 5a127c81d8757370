#pragma once
// The HTML snippet of a web-page export: an object element with an embed element
// inside that shows the SWF movie written beside the page.
#include <stdio.h>

class WebPageSnippet
{
public:
    enum { LineCount = 11 };

    // Writes the eleven lines, each ended by a line feed, naming the movie by
    // `movieName` (no folder); false when any write failed.
    static bool Write(FILE* file, int width, int height, const char* movieName);
};
