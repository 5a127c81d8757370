#pragma once
// Walks the exported sequences, has the export dialog render each frame and writes
// it to an AVI movie once per hold tick, with an auto-return pass backwards.

class CDib24;
class ExportFrameSource;
class ExportRange;

class AviExporter
{
public:
    explicit AviExporter(ExportFrameSource* dialog);

    // The range of the host document (all sequences or the current one).
    bool ExportAvi(const char* path, CDib24* frameImage, bool all);
    bool ExportAvi(const char* path, CDib24* frameImage, const ExportRange& range);

private:
    bool Fail(const char* text);
    bool FailWithCode(const char* text, long code);

    ExportFrameSource* m_pDialog;
};
