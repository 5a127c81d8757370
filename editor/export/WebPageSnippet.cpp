/*
 * Prints a fixed HTML fragment line by line, filling in the size and the movie name for both the
 * object element and the embed element inside it. The result combines the outcome of every print
 * with the stream's own error flag; the file stays open for the caller.
 */
#include "editor/export/WebPageSnippet.h"

namespace
{
const char kCodeBase[] = "http://download.vectorplayer.example/pub/shockwave/cabs/flash/swflash.cab#3,0,0,0";
const char kPluginsPage[] =
    "http://www.vectorplayer.example/shockwave/download/index.cgi?P1_Prod_Version=ShockwaveFlash";
} // namespace

bool WebPageSnippet::Write(FILE* file, int width, int height, const char* movieName)
{
    // Failures are OR-ed in, so an early one is remembered while the later lines are still tried.
    int failed = 0;
    failed |= fprintf(file, "<!-- Copy the html below into your webpage -->\n") < 0;
    failed |= fprintf(file, "<OBJECT WIDTH=%d HEIGHT=%d CLASSID=\"CLSID:D27CDB6E-AE6D-11CF-96B8-444553540000\"\n",
                      width, height) < 0;
    failed |= fprintf(file, "CODEBASE=\"%s\">\n", kCodeBase) < 0;
    failed |= fprintf(file, "<PARAM NAME=movie VALUE=\"%s\">\n", movieName) < 0;
    failed |= fprintf(file, "<PARAM NAME=bgcolor VALUE=#FFFFFF>\n") < 0;
    failed |= fprintf(file, "<PARAM NAME=quality VALUE=high>\n") < 0;
    failed |= fprintf(file, "<EMBED WIDTH=%d HEIGHT=%d SRC=\"%s\" BGCOLOR=#FFFFFF QUALITY=high\n", width, height,
                      movieName) < 0;
    failed |= fprintf(file, "TYPE=\"application/x-shockwave-flash\"\n") < 0;
    failed |= fprintf(file, "PLUGINSPAGE=\"%s\"></EMBED>\n", kPluginsPage) < 0;
    failed |= fprintf(file, "<NOEMBED>You need flash.</NOEMBED>\n") < 0;
    failed |= fprintf(file, "</OBJECT>\n") < 0;
    // Buffered text may fail only when it reaches the disk, so the flush belongs to the result.
    failed |= fflush(file) != 0;
    return !failed && !ferror(file);
}
